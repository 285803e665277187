// The value fields of the data windows: one value in an update field with
// its unit label, converted into the user's unit, or the field's bad-value
// marker; and short texts in draw areas.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_header.h"
#include "kernel/navmaths/nv_position.h"
#include "kernel/navmaths/nv_units.h"
#include "menus/datawindows/mm_datawin_internal.h"
#include "userdata/routes/rt_route.h"

namespace {

// Puts navigation values into window fields, choosing the number and unit label that fit the
// user's setting. Angles and speeds pass through a converter that picks value and label id, then
// through ValAndLabel, which writes the field and its label; distances and times choose their
// labels themselves and join the same path. The wu_ and fe_ entry points share this code and
// differ in how they treat a bad value. Names and clock texts go through PrintInArea instead. No
// state is kept between calls.
constexpr int32_t kBlankLabel = 15;
constexpr int32_t kHours = 13, kMinutes = 14, kSeconds = 36;

// Value, then label; `keepLangWhenBad` makes the fe_ twin.
QMX_Status ValAndLabel(ToolkitWindow *w, int32_t field, int32_t label, double value, int32_t labelId, int32_t labelKind,
                       int32_t bad, bool keepLangWhenBad)
{
  // A negative field or label index skips that part. The field's own non-fatal status reaches the
  // caller only when no label is written after it; otherwise the label's status replaces it.
  QMX_Status st = QMX_SUCCESS;
  if (field >= 0) {
    // The wu_ form shows the marker only for bad == 1, so another non-zero value still shows the
    // number but blanks a language label. The fe_ form shows the marker for any non-zero value and
    // leaves a language label as it is.
    if (bad == 1 || (keepLangWhenBad && bad != 0)) {
      st = WN_UFBadValue(w, field, &scrfull);
    } else {
      UpdValue v{};
      v.d = value;
      st = WN_UFUpdate(w, field, &v, &scrfull);
    }
    if (qmx_IsFatal(st)) return st;
  }
  if (label < 0) return st;
  if (labelKind == WU_LABEL_LANG) {
    if (bad != 0 && keepLangWhenBad) return st;
    return WN_LLSetLangCode(w, label, bad != 0 ? kBlankLabel : labelId, &scrfull);
  }
  return WN_TLSetTextCode(w, label, labelId, &scrfull);
}

// Angle and speed: a value and its label id, or false for an unknown mode
// or unit (the field is then left as it was).
bool AngleValue(const WuAngleDescr *d, int32_t bad, double *value, int32_t *labelId)
{
  // Mode 1 gives the magnetic heading from angle and variation, mode 2 the angle unchanged. A bad
  // angle becomes 0.0 in mode 1, so the conversion never runs on it.
  if (d->angleMode == 1) {
    *value = bad ? 0.0 : nv_RoundTo360(nv_MagHead(d->angle, d->variation));
    *labelId = d->magLabelId;
    return true;
  }
  if (d->angleMode == 2) {
    *value = d->angle;
    *labelId = d->trueLabelId;
    return true;
  }
  return false;
}

bool SpeedValue(const WuSpeedDescr *d, int32_t bad, double *value, int32_t *labelId)
{
  // The speed comes in knots: unit 1 shows it as it is, 2 in statute miles and 3 in kilometres per
  // hour. For any other unit the outputs stay unset.
  switch (d->speedUnit) {
  case 1:
    *value = d->speed;
    *labelId = d->knotsLabelId;
    return true;
  case 2:
    *value = bad ? 0.0 : nv_NMilesTMiles(d->speed, 0);
    *labelId = d->mphLabelId;
    return true;
  case 3:
    *value = bad ? 0.0 : nv_NMilesKilometers(d->speed, 0);
    *labelId = d->kmhLabelId;
    return true;
  default: return false;
  }
}

QMX_Status ShowAngle(const WuAngleDescr *d, int32_t bad, bool keepLangWhenBad)
{
  double value;
  int32_t id;
  // value and id have no contents until the converter succeeds, so this return must stay ahead of
  // their use.
  if (!AngleValue(d, bad, &value, &id)) return WU_UNKNOWN_UNIT;
  return ValAndLabel(d->window, d->fieldIndex, d->labelIndex, value, id, d->labelKind, bad, keepLangWhenBad);
}

QMX_Status ShowSpeed(const WuSpeedDescr *d, int32_t bad, bool keepLangWhenBad)
{
  double value;
  int32_t id;
  if (!SpeedValue(d, bad, &value, &id)) return WU_UNKNOWN_UNIT;
  return ValAndLabel(d->window, d->fieldIndex, d->labelIndex, value, id, d->labelKind, bad, keepLangWhenBad);
}

QMX_Status PrintInArea(ToolkitWindow *w, int32_t area, const char *text, const FontRecord &font, uint16_t transparent,
                       PointRecord position, bool refresh)
{
  // The old text is cleared first because the new one is printed with transparency on, and the
  // setting is put back to off for later drawing. Without refresh, WN_DARefresh is left to the
  // caller.
  QMX_Status st = WN_DAClearAll(w, area, &scrfull);
  if (qmx_IsFatal(st)) return st;
  const TranspRecord on{1, transparent}, off{0, transparent};
  st = WN_DASetTransparency(w, area, &on);
  if (qmx_IsFatal(st)) return st;
  st = WN_DAPrintString(w, area, &font, &position, text, &scrfull);
  if (qmx_IsFatal(st)) return st;
  st = WN_DASetTransparency(w, area, &off);
  if (qmx_IsFatal(st) || !refresh) return st;
  return WN_DARefresh(w, area, &scrfull);
}

}  // namespace

QMX_Status wu_UpdateValAndLabel(ToolkitWindow *w, int32_t field, int32_t label, double value, int32_t labelId,
                                int32_t labelKind, int32_t bad)
{
  return ValAndLabel(w, field, label, value, labelId, labelKind, bad, false);
}

QMX_Status fe_UpdateValAndLabel(ToolkitWindow *w, int32_t field, int32_t label, double value, int32_t labelId,
                                int32_t labelKind, int32_t bad)
{
  return ValAndLabel(w, field, label, value, labelId, labelKind, bad, true);
}

QMX_Status wu_UpdateTimeToGo(double timeToGo, double closingSpeed, ToolkitWindow *w, int32_t field, int32_t label,
                             int32_t secondLabel)
{
  // The time is a packed hhmmss number, so dividing by 10000 leaves the hours: 12345 gives 1 and
  // the labels for hours and minutes, 4530 gives 0 and those for minutes and seconds.
  const int32_t hours = static_cast<int32_t>(static_cast<float>(static_cast<int32_t>(timeToGo)) / 10000.0f);
  const int32_t first = hours != 0 ? kHours : kMinutes;
  const int32_t second = hours != 0 ? kMinutes : kSeconds;
  // With hardly any closing speed, or a negative time, there is no arrival to show; the labels are
  // still set.
  const int32_t bad = closingSpeed <= 0.0005 || timeToGo < 0 ? 1 : 0;
  QMX_Status st = wu_UpdateValAndLabel(w, field, label, timeToGo, first, WU_LABEL_TEXT, bad);
  if (qmx_IsFatal(st)) return st;
  return WN_TLSetTextCode(w, secondLabel, second, &scrfull);
}

QMX_Status wu_UpdateDistance(double distanceNm, uint32_t distanceUnit, int32_t valid, ToolkitWindow *w, int32_t field,
                             int32_t label, int32_t labelKind, int32_t bad)
{
  // Without a valid distance, field and label keep what they last showed, which differs from bad,
  // where the marker is drawn.
  if (valid != 1) return QMX_SUCCESS;
  double value = distanceNm;
  int32_t labelId;
  switch (distanceUnit) {
  case 1:
  // Units 1 and 2 both show nautical miles, so the value needs no conversion.
  case 2: labelId = 16; break;
  case 3:
    value = nv_NMilesTMiles(distanceNm, 0);
    labelId = 18;
    break;
  case 4:
    value = nv_NMilesKilometers(distanceNm, 0);
    labelId = 17;
    break;
  default: return WU_UNKNOWN_UNIT;
  }
  const QMX_Status st = wu_UpdateValAndLabel(w, field, label, value, labelId, labelKind, bad);
  // A value clipped by the field counts as shown, so callers do not see it as a special result.
  return st == WTK_VALUE_CLIPPED ? QMX_SUCCESS : st;
}

QMX_Status wu_AngleValue(const WuAngleDescr *d, double *value, int32_t *labelId)
{
  // Passing 0 for bad means the angle is always converted; the caller has to know that it is
  // valid.
  return AngleValue(d, 0, value, labelId) ? QMX_SUCCESS : WU_UNKNOWN_UNIT;
}

QMX_Status wu_SpeedValue(const WuSpeedDescr *d, int32_t bad, double *value, int32_t *labelId)
{
  return SpeedValue(d, bad, value, labelId) ? QMX_SUCCESS : WU_UNKNOWN_UNIT;
}

QMX_Status wu_UpdateAngle(const WuAngleDescr *d, int32_t bad) { return ShowAngle(d, bad, false); }
QMX_Status fe_UpdateAngle(const WuAngleDescr *d, int32_t bad) { return ShowAngle(d, bad, true); }
QMX_Status wu_UpdateSpeed(const WuSpeedDescr *d, int32_t bad) { return ShowSpeed(d, bad, false); }
QMX_Status fe_UpdateSpeed(const WuSpeedDescr *d, int32_t bad) { return ShowSpeed(d, bad, true); }

QMX_Status wu_UpdateWptName(ToolkitWindow *w, int32_t area, const char *name, FontRecord font, uint16_t transparent,
                            PointRecord position, int32_t refresh)
{
  return PrintInArea(w, area, name, font, transparent, position, refresh == 1);
}

QMX_Status wu_UpdateTime(ToolkitWindow *w, int32_t area, const char *text, FontRecord font, uint16_t transparent,
                         int32_t refresh)
{
  return PrintInArea(w, area, text, font, transparent, PointRecord{5, 0}, refresh == 1);
}

QMX_Status fe_RefreshWptName(ToolkitWindow *w, int32_t area, const FontRecord *font, const RTMShapePoint *point,
                             PointRecord position)
{
  // Shown when there is no point.
  char name[12] = "----";
  if (point) {
    QMX_Status st = mdw_LockRoute();
    if (qmx_IsFatal(st)) return st;
    st = fe_GetWaypointName(mdw_RoutePage(), point, name, 6, 0, 1);
    // The page is given back before the name's status is looked at, so a failed lookup cannot
    // leave it locked. The name is a local copy by then, and printing needs no lock.
    const QMX_Status unlock = mdw_UnlockRoute();
    if (qmx_IsFatal(st)) return st;
    st = unlock;
    if (qmx_IsFatal(st)) return st;
  }
  return PrintInArea(w, area, name, *font, 0, position, false);
}

uint32_t fe_GetCurrentDistUnit(const FrontEndDB *frontEnd)
{
  const FeCtxHeader *hdr = fe_CtxHeader(frontEnd);
  // Without settings the unit falls back to 1, nautical miles.
  return hdr->constDB ? fe_PCONST_GetMDistUnit(hdr->constDB) : 1;
}
