// The track data window and the track-point windows beside the cursor.
#include "frontend/task/fe_ids.h"
#include "userdata/tracks/tk_windows.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "frontend/format/fe_value_fields.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_pointers.h"
#include "frontend/task/fe_ctx_route_edit.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/format/fe_format.h"
#include "frontend/format/fe_time.h"
#include "gui/gui.h"
#include "kernel/navmaths/nv_units.h"
#include "userdata/windows/mk_window.h"
#include "userdata/tracks/tk_list.h"
#include "userdata/tracks/trk_internal.h"
#include "userdata/ud_upcalls.h"

// Turns track and track-point records into text in the units of the settings and paints them in
// one small window beside the cursor. The open functions copy a record, or build one from an
// automatic-track slot, format it, and hand a title and label/value lines to Show, which makes,
// places and draws the window. Track data and points share that window, so opening one replaces
// the other. TkWinInfo records whose content it holds; updates and fe_GetTrackPointInfWD depend on
// it, and fe_CloseTrackPointInf resets it.
int32_t TkWinInfo = -1;

namespace {

// Leaves the calling function on a fatal status and goes on after any other. It must not stand
// between tk_Lock and tk_Unlock, as the early return would keep the lock.
#define TW_TRY(expr)                  \
  do {                                \
    const QMX_Status st_ = (expr);    \
    if (qmx_IsFatal(st_)) return st_; \
  } while (0)

constexpr QMX_Status kBadUnit = 0x04000012u;
constexpr int32_t kFont = 2, kWidth = 190, kLine = 14;
constexpr uint16_t kPaper = 0xFFFF, kInk = 0x0000, kTitle = 0x000E;
constexpr const char *kNoValue = "---";
constexpr int32_t kSpeedCode[4] = {19, 19, 21, 20};
// Labels: mean speed, maximum speed, length, moving time, time, date,
// depth, water temperature, wind direction, wind speed, course, speed.
constexpr int32_t kMean = 683, kMax = 684, kLength = 685, kMoving = 686, kDate = 687, kDepth = 649, kTemp = 664,
                  kWindDir = 665, kWindSpeed = 666, kCourse = 667, kSpeed = 677;

MkDrawWindow gWin;

QMX_Status ShowPoint(FrontEndDB *ctx, const TrackPointInfo &point);

// Takes knots and converts them for units 2 and 3. Other units stay in knots, and one above 3
// takes the name of unit 1 to match. With unit 1, 12.6 prints as 13 and the unit's name.
void SpeedText(double knots, const ConstDB *db, char *out)
{
  const uint32_t unit = fe_PCONST_GetSpeedUnit(db);
  double v = knots;
  if (unit == 2) v = nv_NMilesTMiles(knots, 0);
  if (unit == 3) v = nv_NMilesKilometers(knots, 0);
  char name[8];
  tk_CodeText(kSpeedCode[unit <= 3 ? unit : 1], name, sizeof name);
  std::snprintf(out, 16, "%.0f %s", v, name);
}

// A recorded angle (degrees true) as the data windows show angles: in the
// angle mode of the settings, magnetic through the settings' variation,
// with its "M" or "T" mark.
void AngleText(uint16_t degrees, const ConstDB *db, char *out)
{
  const WuAngleDescr d{nullptr,
                       static_cast<double>(degrees % 360u),
                       fe_PCONST_GetMagVar(db),
                       static_cast<int32_t>(fe_PCONST_GetAngleMode(db)),
                       -1,
                       711,
                       712,
                       -1,
                       WU_LABEL_TEXT};
  double value = 0.0;
  int32_t label = 0;
  // The missing mark is tested first, so the remainder already put in the descriptor is never
  // converted for it.
  if (degrees == TK_NO_VALUE || ud_AngleValue(&d, &value, &label) != QMX_SUCCESS) {
    std::snprintf(out, 16, "%s", kNoValue);
    return;
  }
  char mark[8];
  tk_LangText(label, mark, sizeof mark);
  // The remainder after rounding keeps 360 off the display: 359.6 rounds to 360 and prints as 000.
  std::snprintf(out, 16, "%03d\xB0%s", static_cast<int32_t>(std::lround(value)) % 360, mark);
}

// The value is only pointed to, so the caller's text buffers must live until Show returns.
struct Line {
  int32_t label;
  const char *value;
};

// The window beside the cursor with a title and label/value lines.
QMX_Status Show(FrontEndDB *ctx, const char *title, const Line *lines, int32_t count)
{
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  const int32_t height = kLine * (count + 1) + 4;
  // A window of another height is not reused. It is closed while its record still exists;
  // resetting the record then also clears shown, so that the new window is opened below.
  if (gWin.made && gWin.init.height != height) {
    if (gWin.shown) TW_TRY(WN_WinClose(&gWin.win, -1, -1, &scrfull));
    gWin = MkDrawWindow{};
  }
  TW_TRY(mk_MakeDrawWindow(&gWin, kWidth, height));
  // Stands 12 pixels right of the cursor, or left of it where the window would pass 480: at cursor
  // x 300, 312 + 190 is 502, so x becomes 98.
  int32_t x = ptrs->cursor.screenX + 12, y = ptrs->cursor.screenY - height / 2;
  if (x + kWidth > 480) x = ptrs->cursor.screenX - 12 - kWidth;
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  if (y + height > 216) y = 216 - height;
  // The position counts only on opening; a shown window of the same height is repainted where it
  // stands.
  if (!gWin.shown) TW_TRY(WN_WinOpen(&gWin.win, x, y, &scrfull));
  gWin.shown = 1;
  TW_TRY(WN_DAClearAll(&gWin.win, 0, &scrfull));
  ColorRecord c = {WDA_DRAW, kTitle};
  TW_TRY(WN_DASetColor(&gWin.win, 0, &c, &scrfull));
  const RectRecord band = {0, height - kLine - 2, kWidth, kLine + 2};
  TW_TRY(WN_DADrawRectangle(&gWin.win, 0, &band, &scrfull));
  c.colour = kPaper;
  TW_TRY(WN_DASetColor(&gWin.win, 0, &c, &scrfull));
  TW_TRY(mk_PrintOnDrawWindow(&gWin, kFont, 4, height - kLine, title));
  c.colour = kInk;
  TW_TRY(WN_DASetColor(&gWin.win, 0, &c, &scrfull));
  for (int32_t i = 0; i < count; ++i) {
    // Rows step down in y from the title: at height 74 the title is at 60 and the lines at 44, 30,
    // 16 and 2.
    const int32_t ly = height - kLine * (i + 2) - 2;
    char label[32];
    tk_LangText(lines[i].label, label, sizeof label);
    TW_TRY(mk_PrintOnDrawWindow(&gWin, kFont, 4, ly, label));
    TW_TRY(mk_PrintOnDrawWindow(&gWin, kFont, 100, ly, lines[i].value));
  }
  // Drawn last because the title band fills the whole width and would cover the frame's edge.
  const RectRecord frame = {0, 0, kWidth, height};
  TW_TRY(WN_DADrawHollowRect(&gWin.win, 0, &frame, &scrfull));
  return WN_WinRefresh(&gWin.win, 1, &scrfull);
}

// Serves both opening and updating. A track outside the tables is no error: nothing is drawn and
// success is returned.
QMX_Status TrackData(FrontEndDB *ctx, int32_t track, int32_t open)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  char name[16] = {}, mean[16], max[16], length[24], moving[16];
  {
    TW_TRY(tk_Lock());
    if (track < 0 || track >= TrackCount || track >= RTM_TRACK_INFO_COUNT || tk_Extra() == nullptr) {
      tk_Unlock();
      return QMX_SUCCESS;
    }
    // Copied under the lock, so the formatting below, with its early returns, can run after the
    // unlock.
    const TrackInfo info = tk_Extra()->tracks[track];
    tk_Unlock();
    std::memcpy(name, info.name, sizeof info.name);
    // Rates are stored as knots times 100, the maximum in rate[0] and the mean in rate[1]: 1200
    // means 12 knots.
    SpeedText(info.rate[1] / 100, hdr->constDB, mean);
    SpeedText(info.rate[0] / 100, hdr->constDB, max);
    if (info.segment[1] == 0xFFFFu)
      std::snprintf(length, sizeof length, "%s", kNoValue);
    else
      TW_TRY(gm_TRACK_LengthText(info.segment[1], fe_PCONST_GetMDistUnit(hdr->constDB), length));
    // All ones marks an unknown moving time, as fe_Add_AutoTrackPoints stores it; times above the
    // limit show as dashes too.
    const bool known = info.segment[0] != 0xFFFFFFFFu && info.segment[0] <= TK_MOVING_TIME_MAX;
    Wn_TimeText(known ? fe_ConvertSecsInTimeFormat(info.segment[0]) : 0.0, known, moving);
  }
  const Line lines[] = {{kMean, mean}, {kMax, max}, {kLength, length}, {kMoving, moving}};
  // An update draws only while the window holds track data, so it neither replaces a point window
  // nor reopens a closed one.
  if (open) {
    TkWinInfo = 4;
    fe_CtxWindows(ctx)->dialog.id = FE_DLG_TRACK_DATA;
  } else if (TkWinInfo != 4) {
    return QMX_SUCCESS;
  }
  return Show(ctx, name, lines, 4);
}

}  // namespace

void Wn_TimeText(double time, int32_t valid, char *out)
{
  if (!valid) {
    std::snprintf(out, 16, "--:--:--");
    return;
  }
  const int32_t t = static_cast<int32_t>(time);
  // Splits the packed number into pairs: 93007 gives 9, 30 and 7, so 09:30:07.
  std::snprintf(out, 16, "%02d:%02d:%02d", t / 10000 % 100, t / 100 % 100, t % 100);
}

QMX_Status tk_TrackPointTexts(const TrackPointInfo &p, const ConstDB *db, TkPointTexts *out)
{
  *out = TkPointTexts{};
  const uint32_t depthUnit = fe_PCONST_GetDepthUnit(db), tempUnit = fe_PCONST_GetTempUnit(db);
  if (depthUnit < 1 || depthUnit > 3 || tempUnit < 1 || tempUnit > 2) return kBadUnit;
  const bool depth = p.depth != TK_NO_DEPTH;
  // Stored unsigned but read as signed: 0xFF38 is -200, which is -2.0 degrees Celsius.
  const bool temperature = static_cast<int16_t>(p.waterTemperature) != TK_NO_TEMPERATURE;
  const bool wind = p.windDirection != TK_NO_VALUE || p.windSpeed != TK_NO_VALUE;
  out->variant = (depth || temperature) ? (wind ? 0 : 1) : (wind ? 2 : 3);
  // Depth.
  static const int32_t kDepthLabel[4] = {50, 50, 51, 52};
  tk_LangText(kDepthLabel[depthUnit], out->depthUnit, sizeof out->depthUnit);
  if (depth) {
    double m = p.depth / 100.0;
    if (depthUnit == 2) m = nv_FeetMeters(m, 0);
    if (depthUnit == 3) m = nv_FathomsMeters(m, 0);
    std::snprintf(out->depth, sizeof out->depth, "%.2f", m);
  } else {
    std::snprintf(out->depth, sizeof out->depth, "%s", kNoValue);
  }
  tk_CodeText(tempUnit == 1 ? 59 : 58, out->temperatureUnit, sizeof out->temperatureUnit);
  if (temperature) {
    double c = static_cast<int16_t>(p.waterTemperature) / 100.0;
    if (tempUnit == 1) c = fe_CelsiusFahrenheit(c, 1);
    std::snprintf(out->temperature, sizeof out->temperature, "%.1f", c);
  } else {
    std::snprintf(out->temperature, sizeof out->temperature, "%s", kNoValue);
  }
  AngleText(p.windDirection, db, out->windDirection);
  if (p.windSpeed == TK_NO_VALUE)
    std::snprintf(out->windSpeed, sizeof out->windSpeed, "%s", kNoValue);
  else
    SpeedText(p.windSpeed, db, out->windSpeed);
  AngleText(p.course, db, out->course);
  if (p.speed == TK_NO_VALUE)
    std::snprintf(out->speed, sizeof out->speed, "%s", kNoValue);
  else
    SpeedText(p.speed, db, out->speed);
  // Time and date, local in time mode 2.
  if (p.time == TK_NO_TIME) {
    Wn_TimeText(0.0, 0, out->time);
    std::snprintf(out->date, sizeof out->date, "--/--/--");
    return QMX_SUCCESS;
  }
  const time_t t = static_cast<time_t>(p.time);
  struct tm utc {};
  gmtime_r(&t, &utc);
  double date = TD_BuildDate(utc.tm_mday, utc.tm_mon + 1, utc.tm_year % 100);
  double clock = TD_BuildTime(utc.tm_hour, utc.tm_min, utc.tm_sec);
  if (fe_PCONST_GetTimeMode(db) == 2) {
    // Preset to UTC, so whatever the conversion leaves unwritten still has a value. The date goes
    // along because the offset can cross midnight.
    double localDate = date, localTime = clock;
    TD_CalcLocalTimeAndDate(date, clock, cdb_GetDouble(db, CDB_LOCAL_TIME_OFFSET), &localDate, &localTime);
    date = localDate;
    clock = localTime;
  }
  Wn_TimeText(clock, 1, out->time);
  const int32_t d = static_cast<int32_t>(date);
  std::snprintf(out->date, sizeof out->date, "%02d/%02d/%02d", d / 10000 % 100, d / 100 % 100, d % 100);
  return QMX_SUCCESS;
}

QMX_Status wm_TRAK_OpenTrackInfo(FrontEndDB *ctx, int32_t track) { return TrackData(ctx, track, 1); }

QMX_Status wm_TRAK_UpdateTrackInfo(FrontEndDB *ctx, int32_t track) { return TrackData(ctx, track, 0); }

QMX_Status fe_OpenTrackPointInf(FrontEndDB *ctx)
{
  TrackPointInfo point{};
  const int32_t picked = fe_CtxRouteEdit(ctx)->spotHandle;
  {
    TW_TRY(tk_Lock());
    const bool ok = tk_Extra() != nullptr && picked >= 0 && static_cast<uint32_t>(picked) < tk_Extra()->pointCount &&
                    picked < RTM_TRACK_POINT_INFO_COUNT;
    if (ok) point = tk_Extra()->points[picked];
    tk_Unlock();
    if (!ok) return QMX_SUCCESS;
  }
  return ShowPoint(ctx, point);
}

QMX_Status tk_AutoTrackPoint(int32_t ordinal, TrackPointInfo *point)
{
  const AutoTrackPage *ring = tk_Auto();
  // An inconsistent ring is refused here, not emptied as Ring does in the automatic-track code.
  if (ring == nullptr || ring->count > RTM_AUTO_TRACK_SLOTS || ring->oldest >= RTM_AUTO_TRACK_SLOTS || ordinal < 0 ||
      static_cast<uint32_t>(ordinal) >= ring->count)
    return QMX_NOTHING;
  // Wraps at the end of the ring: with 600 slots, oldest 598 and ordinal 5 give slot 3.
  const AutoTrackSlot &slot = ring->slots[(ring->oldest + static_cast<uint32_t>(ordinal)) % RTM_AUTO_TRACK_SLOTS];
  *point = TrackPointInfo{};
  const int32_t seconds = fe_ConverDateAndTimeInSecs(slot.date, slot.time);
  point->time = seconds < 0 ? TK_NO_TIME : static_cast<uint32_t>(seconds);
  // A slot records neither depth, temperature nor wind. Zero would pass for a measured value, so
  // the missing marks are set, which leads to variant 3.
  point->depth = TK_NO_DEPTH;
  point->waterTemperature = static_cast<uint16_t>(TK_NO_TEMPERATURE);
  point->windDirection = TK_NO_VALUE;
  point->windSpeed = TK_NO_VALUE;
  point->speed = slot.value[0] >= TK_NO_VALUE ? TK_NO_VALUE : static_cast<uint16_t>(slot.value[0]);
  point->course = slot.value[1] >= TK_NO_VALUE ? TK_NO_VALUE : static_cast<uint16_t>(slot.value[1]);
  return QMX_SUCCESS;
}

QMX_Status fe_OpenAutoTrackPointInf(FrontEndDB *ctx)
{
  TrackPointInfo point{};
  if (tk_AutoTrackPoint(fe_CtxRouteEdit(ctx)->spotHandle, &point) != QMX_SUCCESS) return QMX_SUCCESS;
  return ShowPoint(ctx, point);
}

namespace {

QMX_Status ShowPoint(FrontEndDB *ctx, const TrackPointInfo &point)
{
  TkPointTexts t;
  TW_TRY(tk_TrackPointTexts(point, fe_CtxHeader(ctx)->constDB, &t));
  char depth[24], temperature[24];
  std::snprintf(depth, sizeof depth, "%s %s", t.depth, t.depthUnit);
  std::snprintf(temperature, sizeof temperature, "%s %s", t.temperature, t.temperatureUnit);
  Line lines[8];
  int32_t n = 0;
  lines[n++] = {kDate, t.date};
  if (t.variant <= 1) {
    lines[n++] = {kDepth, depth};
    lines[n++] = {kTemp, temperature};
  }
  if (t.variant == 0 || t.variant == 2) {
    lines[n++] = {kWindDir, t.windDirection};
    lines[n++] = {kWindSpeed, t.windSpeed};
  }
  lines[n++] = {kCourse, t.course};
  lines[n++] = {kSpeed, t.speed};
  // Replacing a 4 here also stops track data updates from painting over the point.
  TkWinInfo = t.variant;
  return Show(ctx, t.time, lines, n);
}

}  // namespace

// Closes the track data window as well, since both use gWin. The flags are cleared even when the
// close fails, and the window record stays for reuse at the same height.
QMX_Status fe_CloseTrackPointInf(void)
{
  TkWinInfo = -1;
  if (!gWin.shown) return QMX_SUCCESS;
  gWin.shown = 0;
  return WN_WinClose(&gWin.win, -1, -1, &scrfull);
}

// Track data (4) yields null although it is drawn in the same window.
QMX_Status fe_GetTrackPointInfWD(ToolkitWindow **out)
{
  *out = gWin.shown && TkWinInfo >= 0 && TkWinInfo <= 3 ? &gWin.win : nullptr;
  return QMX_SUCCESS;
}
