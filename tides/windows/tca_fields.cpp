// The fields of the tide and current windows: port name, day, the day's
// events, the value at the cursor with its trend or arrow, sun, moon and
// the moon phase, and the day's graph.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "frontend/alarms/fe_alarms.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_fix.h"
#include "frontend/task/fe_ctx_header.h"
#include "chart/ports/sx_sites.h"
#include "gui/toolkit/wtk_lang.h"
#include "kernel/navmaths/nv_position.h"
#include "kernel/navmaths/nv_units.h"
#include "kernel/utilities/ut_calendar.h"
#include "menus/pages/wm_time_date.h"
#include "tides/stations/tc_portcode.h"
#include "tides/windows/tca_windows.h"

namespace {

// Only a fatal status leaves the calling function; any other is dropped and the work goes on. The
// do/while makes the macro a single statement, which the unbraced if/else uses below depend on.
#define TCA_TRY(expr)                 \
  do {                                \
    const QMX_Status st_ = (expr);    \
    if (qmx_IsFatal(st_)) return st_; \
  } while (0)
// The same for prediction calls, with tc_IsFatal as the test. Callers that must tell TC_OK from a
// soft refusal store the status first and test it again afterwards.
#define TCA_TRY_TC(expr)             \
  do {                               \
    const QMX_Status st_ = (expr);   \
    if (tc_IsFatal(st_)) return st_; \
  } while (0)

const TranspRecord kTranspOff{0, 0};

// Tide window fields.
enum : int32_t { TF_CURSOR_HEIGHT = 0, TF_DATE = 13, TF_CURSOR_TIME = 14, TF_MOONRISE = 9, TF_SUNRISE = 11 };
// Current window fields.
enum : int32_t {
  CF_CURSOR_SPEED = 0,
  CF_CURSOR_DIR = 1,
  CF_DATE = 22,
  // This is also the highest field number of the window: tca_NoValidWindow blanks up to it, so a
  // field added after it would not be cleared.
  CF_CURSOR_TIME = 23,
  // The setting time has the next number: moonset is 19 and sunset 21. tca_UpdateSunMoonFields
  // relies on that.
  CF_MOONRISE = 18,
  CF_SUNRISE = 20
};
// Drawing areas with the same numbers in both windows: the moon picture, the phase text, and the
// trend or arrow icon.
enum { kMoonArea = 0, kPhaseArea = 4, kIconArea = 5 };

bool IsTide(void) { return tca_STATION_GetSiteQual() == TCA_QUAL_TIDE; }

// Any qualifier other than the tide one selects the current window here, while
// tca_UpdateTideOrCurrent refuses unknown ones.
ToolkitWindow *Win(void) { return IsTide() ? &TideWD.win : &CurrentWD.win; }

// A double value of an update field; the bad-value marker for a missing
// one.
QMX_Status Show(ToolkitWindow *w, int32_t field, double v, bool bad = false)
{
  if (bad) return WN_UFBadValue(w, field, &scrfull);
  UpdValue u{};
  u.d = v;
  return WN_UFUpdate(w, field, &u, &scrfull);
}
QMX_Status ShowInt(ToolkitWindow *w, int32_t field, int32_t v)
{
  UpdValue u{};
  u.i = v;
  return WN_UFUpdate(w, field, &u, &scrfull);
}
// Negative times stand for a missing value; EventTime and the sun and moon code use -1.0 for it.
QMX_Status ShowTime(ToolkitWindow *w, int32_t field, double t) { return Show(w, field, t, t < 0.0); }

// The user's height and speed units. A value outside the known set (a
// damaged setting) shows metres and knots rather than stopping the system.
int32_t DepthUnit(const FrontEndDB *f)
{
  const FeCtxHeader *hdr = fe_CtxHeader(f);
  const uint32_t u = hdr->constDB ? fe_PCONST_GetDepthUnit(hdr->constDB) : 1;
  // The result indexes the unit text tables and is added to the graph's unit codes, so it must
  // stay within 1-3.
  return u >= 1 && u <= 3 ? static_cast<int32_t>(u) : 1;
}
int32_t SpeedUnit(const FrontEndDB *f)
{
  const FeCtxHeader *hdr = fe_CtxHeader(f);
  const uint32_t u = hdr->constDB ? fe_PCONST_GetSpeedUnit(hdr->constDB) : 1;
  return u >= 1 && u <= 3 ? static_cast<int32_t>(u) : 1;
}
double Height(int32_t unit, double metres)
{
  return unit == 2 ? nv_FeetMeters(metres, 0) : unit == 3 ? nv_FathomsMeters(metres, 0) : metres;
}
double Speed(int32_t unit, double knots)
{
  return unit == 2 ? nv_NMilesTMiles(knots, 0) : unit == 3 ? nv_NMilesKilometers(knots, 0) : knots;
}

// The station's predictions, with the site filter of the windows' context
// set to the station's qualifier for the call and restored after it.
struct Filter {
  int32_t saved;
  Filter() : saved(TCSerrindexContext.qualifier)
  {
    sx_SetFilterQualifier(&TCSerrindexContext, tca_STATION_GetSiteQual());
  }
  // Being a destructor, this also runs on the early returns inside TCA_TRY_TC, so a fatal
  // prediction status cannot leave the station's qualifier set.
  ~Filter() { TCSerrindexContext.qualifier = saved; }
};

QMX_Status DayStart(ut_DateTime *at)
{
  // ut_mkdatetime reports success as 0, unlike ut_timetof and ut_ftotime, which report it as 1.
  return ut_mkdatetime(at, tca_STATION_GetDate(), 0) == 0 ? QMX_SUCCESS : TCA_YEAR_OUTSIDE;
}

QMX_Status DayTides(TideValue *out)
{
  ut_DateTime at{};
  if (DayStart(&at) != QMX_SUCCESS) return TCA_NO_DATA;
  Filter f;
  // 24 hours at step 5, in units of 3 minutes, give 24 x 20 / 5 = 96 records, one every 15
  // minutes. The caller's array must hold them all, and minutes / 15 is the index of a record.
  return tc_GetTidesByPortCode(&TCSerrindexContext, tca_STATION_GetSiteCode(), at, 24, 5, out);
}
QMX_Status DayCurrents(CurrentValue *out)
{
  ut_DateTime at{};
  if (DayStart(&at) != QMX_SUCCESS) return TCA_NO_DATA;
  Filter f;
  return tc_GetCurrentsByPortCode(&TCSerrindexContext, tca_STATION_GetSiteCode(), at, 24, 5, out);
}
QMX_Status DailyTides(TideValue out[5])
{
  Filter f;
  return tc_DailyTidesByPortCode(&TCSerrindexContext, tca_STATION_GetSiteCode(), tca_STATION_GetDate(), out);
}
QMX_Status DailyCurrents(CurrentValue out[11])
{
  Filter f;
  // Unused entries carry a kind outside 0-3, so callers go by the kind and not by a count.
  return tc_DailyCurrentsByPortCode(&TCSerrindexContext, tca_STATION_GetSiteCode(), tca_STATION_GetDate(), out);
}

// A predicted time (HHMMSS) as a time of day; -1.0 when it cannot be.
double EventTime(int32_t t)
{
  double d = -1.0;
  return tca_ConversionTime(t, &d) == QMX_SUCCESS ? d : -1.0;
}

int32_t TimeMinutes(double hhmmss)
{
  // Seconds are dropped: 134530 gives 13 x 60 + 45 = 825.
  const int32_t t = static_cast<int32_t>(hhmmss);
  return t / 10000 * 60 + t / 100 % 100;
}

}  // namespace

void tca_LangText(int32_t id, char *out, int32_t size)
{
  out[0] = '\0';
  const uint8_t *s = cl_GetLangString(id);
  if (!s || size < 1) return;
  int32_t n = cl_LangStringLen(s);
  // Text that is too long is cut to leave room for the terminator. The characters start one byte
  // after the pointer, hence s + 1 in the copy.
  if (n > size - 1) n = size - 1;
  std::memcpy(out, s + 1, static_cast<size_t>(n));
  out[n] = '\0';
}

QMX_Status tca_ConversionTime(int32_t time, double *out)
{
  if (time < 0) return TCA_TIME_INVALID;
  // Going through seconds carries overlarge parts and wraps at midnight: 127500 becomes 131500,
  // 240000 becomes 0 and 250130 becomes 010130.
  const int32_t seconds = time / 10000 * 3600 + time / 100 % 100 * 60 + time % 100;
  const int32_t s = seconds % 86400;
  const int32_t t = s / 3600 * 10000 + s / 60 % 60 * 100 + s % 60;
  return ut_timetof(t, out) == 1 ? QMX_SUCCESS : TCA_TIME_INVALID;
}

// Gives the quarter of the range from low to high that holds the value, 0 to 3. With low 1, high 5
// and value 3.5, the quotient is 2.5 and the level 2; a value equal to high gives 4 and is held at
// 3.
int32_t tca_TrendLevel(double value, double low, double high)
{
  const double span = high - low;
  // An empty range, as when the day has no events, gives level 1. Written as a negation, the test
  // catches a NaN span as well.
  if (!(span > 0.0) || !std::isfinite(value)) return 1;
  const double q = std::trunc((value - low) / (span * 0.25));
  if (q < 0.0) return 0;
  return q > 3.0 ? 3 : static_cast<int32_t>(q);
}

int32_t tca_MoonPicture(int32_t nextKind, int32_t days)
{
  // The picture shows the moon as it stands between the quarters.
  static const int32_t kNear[4] = {3, 2, 2, 2};
  // Indexed by the coming quarter: 0 new, 1 first quarter, 2 full, 3 last quarter. With full moon
  // 2 days away the picture is 1, with 3 days it is 2; a new moon counts as near up to 3 days
  // ahead.
  static const int32_t kPictureNear[4] = {3, 5, 1, 6}, kPictureFar[4] = {8, 7, 2, 0};
  const int32_t k = nextKind & 3;
  return days <= kNear[k] ? kPictureNear[k] : kPictureFar[k];
}

void tca_MoonPhaseText(int32_t nextKind, int32_t days, char *text, int32_t size, int32_t *picture)
{
  // The text names the quarter that comes next and when.
  static const int32_t kName[4] = {TCA_TXT_NEW, TCA_TXT_FIRST_QUARTER, TCA_TXT_FULL, TCA_TXT_LAST_QUARTER};
  const int32_t k = nextKind & 3;
  *picture = tca_MoonPicture(nextKind, days);
  char name[32], word[32];
  tca_LangText(kName[k], name, sizeof name);
  // Zero means the quarter falls on the same date, and the word order changes: the word for today
  // comes before the name instead of a count after it.
  if (days == 0) {
    tca_LangText(TCA_TXT_TODAY, word, sizeof word);
    std::snprintf(text, static_cast<size_t>(size), "%s %s ", word, name);
    return;
  }
  char in[16], unit[16];
  tca_LangText(TCA_TXT_IN, in, sizeof in);
  tca_LangText(days == 1 ? TCA_TXT_DAY : TCA_TXT_DAYS, unit, sizeof unit);
  std::snprintf(text, static_cast<size_t>(size), "%s %s %d %s ", name, in, days, unit);
}

// Assigns the day's events to four rows: 1 and 3 for the floods, 2 and 4 for the ebbs. Row 0 means
// the event is not shown, which happens to a third flood or ebb. The events must come in time
// order, since the counters decide the row.
void tca_CurrentRows(const CurrentValue *day, int32_t count, TcaCurrentRows *r)
{
  *r = TcaCurrentRows{};
  for (int32_t i = 0; i < count && i < 11; ++i) {
    switch (day[i].kind) {
    case 0:
      if (r->floods < 2) r->row[i] = ++r->floods == 1 ? 1 : 3;
      break;
    case 1:
      if (r->ebbs < 2) r->row[i] = ++r->ebbs == 1 ? 2 : 4;
      break;
    case 2:
      if (r->slackFlood < 2) {
        // A slack belongs in the row of the flood it precedes. If the day opens with a flood, the
        // first slack before flood leads to the second one, so the counter jumps from 0 to 2 and
        // the slack goes to row 3, leaving the slack time of row 1 blank.
        r->slackFlood = r->slackFlood == 0 && r->floods == 1 ? 2 : r->slackFlood + 1;
        r->row[i] = r->slackFlood == 1 ? 1 : 3;
        r->slackCol[i] = 1;
      }
      break;
    case 3:
      if (r->slackEbb < 2) {
        // The same pairing for ebbs: a first slack that follows one ebb goes to row 4.
        r->slackEbb = r->slackEbb == 0 && r->ebbs == 1 ? 2 : r->slackEbb + 1;
        r->row[i] = r->slackEbb == 1 ? 2 : 4;
        r->slackCol[i] = 1;
      }
      break;
    default: break;
    }
  }
}

QMX_Status tca_UpdateTideOrCurrent(FrontEndDB *frontEnd)
{
  switch (tca_STATION_GetSiteQual()) {
  case TCA_QUAL_TIDE: return tca_UpdateTideFields(frontEnd);
  case TCA_QUAL_CURRENT: return tca_UpdateCurrentFields(frontEnd);
  default: return TCA_BAD_WINDOW;
  }
}

QMX_Status tca_InvalidTimeHeight(void) { return WN_UFBadValue(&TideWD.win, TF_CURSOR_HEIGHT, &scrfull); }

QMX_Status tca_InvalidTimeSpeedAngle(void)
{
  TCA_TRY(WN_UFBadValue(&CurrentWD.win, CF_CURSOR_SPEED, &scrfull));
  return WN_UFBadValue(&CurrentWD.win, CF_CURSOR_DIR, &scrfull);
}

QMX_Status tca_NoValidWindow(FrontEndDB *)
{
  const bool tide = IsTide();
  ToolkitWindow *w = Win();
  // This covers field 0, and field 1 of the current window; the loop below blanks the rest up to
  // the cursor time.
  TCA_TRY(tide ? tca_InvalidTimeHeight() : tca_InvalidTimeSpeedAngle());
  TCA_TRY(WN_DAClearAll(w, 1, &scrfull));
  TCA_TRY(WN_TAClearAll(w, 1, &scrfull));
  const int32_t last = tide ? int32_t{TF_CURSOR_TIME} : int32_t{CF_CURSOR_TIME};
  for (int32_t i = 1; i <= last; ++i) TCA_TRY(WN_UFBadValue(w, i, &scrfull));
  return QMX_SUCCESS;
}

QMX_Status tca_UpdatePortName(void)
{
  ToolkitWindow *w = Win();
  char name[40];
  // The name is fetched before the area is cleared, so a fatal lookup leaves the area untouched.
  TCA_TRY(sx_GetPortName(&TCSerrindexContext, tca_STATION_GetSiteCode(), name, sizeof name));
  TCA_TRY(WN_TAClearAll(w, 0, &scrfull));
  const FontRecord font{13, 1, 1, 0};
  const TranspRecord on{1, 0};
  TCA_TRY(WN_TASetTransparency(w, 0, &on));
  const ColorRecord white{10, 0xFFFF};
  TCA_TRY(WN_TASetColor(w, 0, &white, &scrfull));
  const PointRecord at{3, 1};
  TCA_TRY(WN_TAPrintString(w, 0, &font, &at, name, &scrfull));
  return WN_TASetTransparency(w, 0, &kTranspOff);
}

QMX_Status tca_UpdateDate(void)
{
  const int32_t date = tca_STATION_GetDate();
  // Zero is the valid answer of ut_dateisvalid.
  if (ut_dateisvalid(date) != 0) return TCA_BAD_DATE;
  return ShowInt(Win(), IsTide() ? int32_t{TF_DATE} : int32_t{CF_DATE}, date);
}

QMX_Status tca_RefreshTime(void)
{
  const int32_t q = tca_STATION_GetSiteQual();
  if (q == TCA_QUAL_TIDE) return Show(&TideWD.win, TF_CURSOR_TIME, TideGraph.cursorTime);
  if (q == TCA_QUAL_CURRENT) return Show(&CurrentWD.win, CF_CURSOR_TIME, CurrentGraph.cursorTime);
  return TCA_BAD_WINDOW;
}

QMX_Status tca_SUB_RefreshCursorFields(FrontEndDB *frontEnd, ToolkitWindow *window)
{
  if (window == &TideWD.win) return tca_UpdateTimeHeight(frontEnd);
  if (window == &CurrentWD.win) return tca_UpdateTimeSpeedAngle(frontEnd);
  return TCA_BAD_WINDOW;
}

// Redraws the cursor time, the trend icon and the height at the cursor. The trend comes from a
// fresh prediction of the day and its events, the height from the value held in TideGraph.
QMX_Status tca_UpdateTimeHeight(FrontEndDB *frontEnd)
{
  ToolkitWindow *w = &TideWD.win;
  TCA_TRY(tca_RefreshTime());
  const int32_t unit = DepthUnit(frontEnd);
  const double t = TideGraph.cursorTime;
  // Stated as what is allowed and then negated, so a NaN time is refused too.
  if (!(t >= 0.0 && t < 240000.0)) return TCA_TIME_INVALID;
  const int32_t minutes = TimeMinutes(t);
  int32_t slot = minutes / 15;
  // A minutes part above 59 could pass the last slot: 239900 gives 1479 minutes and slot 98.
  if (slot > TCA_DAY_SLOTS - 1) slot = TCA_DAY_SLOTS - 1;
  static TideValue day[TCA_DAY_SLOTS];
  const QMX_Status s = DayTides(day);
  TCA_TRY_TC(s);
  // State 1 is no known trend, 2 rising and 3 falling.
  int32_t state = 1;
  double v = 0.0, high = 0.0, low = 0.0;
  if (s != TCA_NO_DATA && s == TC_OK) {
    // Both limits start at the present height, so the range contains it even when no event does,
    // and the level below always has a defined value.
    v = high = low = day[slot].height;
    TideValue ev[5];
    const QMX_Status d = DailyTides(ev);
    TCA_TRY_TC(d);
    int32_t last = -1, next = -1;
    const int32_t cursor = static_cast<int32_t>(t);
    // Finds the last event before the cursor and the first at or after it. An event exactly at the
    // cursor counts as next. Kind 0 is high water, 1 low water; a coming high or a past low means
    // rising.
    for (int32_t i = 0; d == TC_OK && i < 5; ++i) {
      if (ev[i].kind != 0 && ev[i].kind != 1) continue;
      if (ev[i].time < cursor)
        last = ev[i].kind;
      else if (next < 0)
        next = ev[i].kind;
      if (ev[i].kind == 0 && ev[i].height > high) high = ev[i].height;
      if (ev[i].kind == 1 && ev[i].height < low) low = ev[i].height;
    }
    if (next == 0 || last == 1)
      state = 2;
    else if (next == 1 || last == 0)
      state = 3;
  }
  const int32_t q = tca_TrendLevel(v, low, high);
  // Rising uses pictures 0-3 with arrow 5, the other states pictures 1-4 with arrow 6. Level 2
  // therefore draws picture 2 when rising and 3 when falling. An unknown trend is drawn like a
  // falling one.
  const BitmapBytes level{TCA_BMP_TREND, static_cast<uint8_t>(state == 2 ? q : q + 1), 1, 1};
  const BitmapBytes arrow{TCA_BMP_TREND, static_cast<uint8_t>(state == 2 ? 5 : 6), 1, 1};
  TCA_TRY(WN_DAClearAll(w, kIconArea, &scrfull));
  const TranspRecord on{1, 0x8412};
  TCA_TRY(WN_DASetTransparency(w, kIconArea, &on));
  const PointRecord a{2, 0}, b{14, 0};
  TCA_TRY(WN_DADrawBitmap(w, kIconArea, &a, &level, &scrfull));
  TCA_TRY(WN_DADrawBitmap(w, kIconArea, &b, &arrow, &scrfull));
  TCA_TRY(WN_DASetTransparency(w, kIconArea, &kTranspOff));
  TCA_TRY(WN_DARefresh(w, kIconArea, &scrfull));
  const double c = TideGraph.cursorValue;
  if (c == TCA_MISSING) return tca_InvalidTimeHeight();
  // Rounds to whole centimetres before the unit conversion, halves away from zero: -1.236 gives
  // 124 and then -1.24.
  const double rounded = std::copysign(std::floor(std::fabs(c) * 100.0 + 0.5) / 100.0, c);
  return Show(w, TF_CURSOR_HEIGHT, Height(unit, rounded));
}

QMX_Status tca_UpdateTimeSpeedAngle(FrontEndDB *frontEnd)
{
  ToolkitWindow *w = &CurrentWD.win;
  TCA_TRY(tca_RefreshTime());
  const int32_t unit = SpeedUnit(frontEnd);
  // Ebb speeds are held as negative values in the graph, so the magnitude is taken for display;
  // the direction field and the arrow tell which way the water runs.
  const double cv = CurrentGraph.cursorValue;
  if (cv == TCA_MISSING)
    TCA_TRY(tca_InvalidTimeSpeedAngle());
  else
    TCA_TRY(Show(w, CF_CURSOR_SPEED, Speed(unit, std::floor(std::fabs(cv) * 100.0 + 0.5) / 100.0)));
  const double t = CurrentGraph.cursorTime;
  if (!(t >= 0.0 && t < 240000.0)) return TCA_TIME_INVALID;
  int32_t slot = TimeMinutes(t) / 15;
  if (slot > TCA_DAY_SLOTS - 1) slot = TCA_DAY_SLOTS - 1;
  static CurrentValue day[TCA_DAY_SLOTS];
  const QMX_Status s = DayCurrents(day);
  TCA_TRY_TC(s);
  int32_t state = 1;
  double direction = 0.0;
  if (s == TC_OK) {
    const CurrentValue c = day[slot];
    direction = c.direction;
    CurrentValue ev[11];
    const QMX_Status d = DailyCurrents(ev);
    TCA_TRY_TC(d);
    const int32_t cursor = static_cast<int32_t>(t);
    const CurrentValue *last = nullptr, *next = nullptr;
    for (int32_t i = 0; d == TC_OK && i < 11; ++i) {
      // Only the maxima, 0 and 1, and the slacks, 2 and 3, take part.
      if (ev[i].kind == 8 || ev[i].kind > 3) continue;
      if (ev[i].time < cursor)
        last = &ev[i];
      else if (!next)
        next = &ev[i];
    }
    // State 2 means the current is gaining speed, 3 that it is losing it. After a slack it gains,
    // and before one it loses. Next to a maximum, the present speed is compared with that event's
    // speed. The event before the cursor decides; the next one is used only when there is none.
    auto slack = [](const CurrentValue *e) { return e->kind == 2 || e->kind == 3; };
    if (last)
      state = slack(last) ? 2 : (std::fabs(last->speed) < std::fabs(c.speed) ? 2 : 3);
    else if (next)
      state = slack(next) ? 3 : (std::fabs(next->speed) < std::fabs(c.speed) ? 3 : 2);
  }
  // Sixteen sectors of 22.5 degrees, each centred on its compass point by the added 11.25: 100
  // gives 4.94 and sector 4 (east), 350 gives 16.06, which the remainder turns into sector 0
  // (north).
  const int32_t sector = static_cast<int32_t>(std::trunc((direction + 11.25) / 22.5)) % 16;
  // The arrows come in two sets of sixteen: 30-45 for a current gaining speed, 14-29 otherwise.
  const int32_t index = (state == 2 ? 30 : 14) + sector;
  TCA_TRY(WN_DAClearAll(w, kIconArea, &scrfull));
  const TranspRecord on{1, 0x8412};
  TCA_TRY(WN_DASetTransparency(w, kIconArea, &on));
  const BitmapBytes arrow{TCA_BMP_ARROWS, static_cast<uint8_t>(index), 1, 1};
  const PointRecord at{1, 1};
  TCA_TRY(WN_DADrawBitmap(w, kIconArea, &at, &arrow, &scrfull));
  TCA_TRY(WN_DASetTransparency(w, kIconArea, &kTranspOff));
  TCA_TRY(WN_DARefresh(w, kIconArea, &scrfull));
  // cursorExtra is the direction added beside each speed sample by tca_UpdateCurrentFields.
  if (CurrentGraph.cursorExtra == TCA_MISSING) return WN_UFBadValue(w, CF_CURSOR_DIR, &scrfull);
  return ShowInt(w, CF_CURSOR_DIR, static_cast<int32_t>(std::floor(CurrentGraph.cursorExtra)));
}

QMX_Status tca_SUB_UpdateInvalidMoonphase(void)
{
  ToolkitWindow *w = Win();
  TCA_TRY(WN_DAClearAll(w, kPhaseArea, &scrfull));
  TCA_TRY(WN_DAClearAll(w, kMoonArea, &scrfull));
  // An empty frame takes the place of the moon picture.
  const RectRecord frame{0, 0, 50, 45};
  return WN_DADrawHollowRect(w, kMoonArea, &frame, &scrfull);
}

bool tca_NextMoonQuarter(int32_t offset, const ut_DateTime &instant, int32_t *kind, int32_t *days)
{
  // The call below reads its starting instant from this copy and replaces it with the instant of
  // the quarter.
  ut_DateTime next = instant;
  int k = 0, now = 0;
  if (tc_GetNextMoonPhase(offset, &next, &k) != TC_OK) return false;
  tc_GetMoonPhase(offset, instant, &now);
  // Both instants become seconds, and the difference is rounded up to whole days: 36 hours give
  // (129600 + 86399) / 86400 = 2. A quarter two hours ahead but past midnight counts as 1 day, one
  // on the same date as 0.
  int32_t a = 0, b = 0;
  if (ut_date2time(0, instant.date, instant.time, &a) != UT_TIME_OK ||
      ut_date2time(0, next.date, next.time, &b) != UT_TIME_OK || b <= a)
    return false;
  *kind = k;
  *days = next.date == instant.date ? 0 : (b - a + 86399) / 86400;
  return true;
}

QMX_Status tca_UpdateMoonphase(FrontEndDB *frontEnd)
{
  ToolkitWindow *w = Win();
  int32_t offset = 0;
  {
    Filter f;
    TCA_TRY_TC(tc_GetTimeMeridian(&TCSerrindexContext, tca_STATION_GetSiteCode(), !IsTide(), &offset));
  }
  double d = 0.0, t = 0.0;
  wm_FETimeDate(frontEnd, &d, &t);
  int32_t time = 0;
  ut_DateTime instant{};
  // The phase is worked out for the station's day at the present time of day; the date from
  // wm_FETimeDate is not used.
  if (ut_ftotime(t, &time) != 1 || ut_mkdatetime(&instant, tca_STATION_GetDate(), time) != 0)
    return tca_SUB_UpdateInvalidMoonphase();
  int32_t kind = 0, days = 0;
  if (!tca_NextMoonQuarter(offset, instant, &kind, &days)) return tca_SUB_UpdateInvalidMoonphase();
  char text[64];
  int32_t picture = 0;
  tca_MoonPhaseText(kind, days, text, sizeof text, &picture);
  TCA_TRY(WN_DAClearAll(w, kPhaseArea, &scrfull));
  const TranspRecord on{1, 0xFFFF};
  TCA_TRY(WN_DASetTransparency(w, kPhaseArea, &on));
  const FontRecord font{3, 1, 1, 0};
  const PointRecord at{4, 0}, origin{0, 0};
  TCA_TRY(WN_DAPrintString(w, kPhaseArea, &font, &at, text, &scrfull));
  TCA_TRY(WN_DASetTransparency(w, kPhaseArea, &kTranspOff));
  TCA_TRY(WN_DAClearAll(w, kMoonArea, &scrfull));
  TCA_TRY(WN_DASetTransparency(w, kMoonArea, &on));
  const BitmapBytes moon{TCA_BMP_MOON_PHASE, static_cast<uint8_t>(picture), 1, 1};
  TCA_TRY(WN_DADrawBitmap(w, kMoonArea, &origin, &moon, &scrfull));
  return WN_DASetTransparency(w, kMoonArea, &kTranspOff);
}

QMX_Status tca_UpdateSunMoonFields(FrontEndDB *, ToolkitWindow *window)
{
  int32_t moonField = 0, sunField = 0;
  if (window == &TideWD.win)
    moonField = TF_MOONRISE, sunField = TF_SUNRISE;
  else if (window == &CurrentWD.win)
    moonField = CF_MOONRISE, sunField = CF_SUNRISE;
  else
    return TCA_BAD_WINDOW;
  const int32_t code = tca_STATION_GetSiteCode();
  int32_t offset = 0;
  {
    Filter f;
    const QMX_Status s = tc_GetTimeMeridian(&TCSerrindexContext, code, !IsTide(), &offset);
    TCA_TRY_TC(s);
    // Without a meridian, no rise or set can be given in local time; the fields keep the marker
    // that Begin put there, and the window carries on.
    if (s != TC_OK) return QMX_SUCCESS;
  }
  MeterPos m{};
  TCA_TRY(sx_GetPortCoord(&TCSerrindexContext, code, &m.x, &m.y));
  DegrPos p{};
  TCA_TRY(nv_MeterToDegr(&m, &p));
  const int32_t date = tca_STATION_GetDate();
  int32_t rise = 0, set = 0;
  // Starting from -1.0, each entry the calls below do not fill in is shown as missing.
  double times[4] = {-1.0, -1.0, -1.0, -1.0};  // moonrise, moonset, sunrise, sunset
  QMX_Status s = tc_GetMoonriseMoonset(offset, date, p.latitude, p.longitude, &rise, &set);
  // The rise is shown even when only the set falls on another day, and the next line does the
  // reverse. The sun statuses are split in the same way.
  if (s == TC_OK || s == TC_MOONSET_OTHER_DAY) ut_timetof(rise, &times[0]);
  if (s == TC_OK || s == TC_MOONRISE_OTHER_DAY) ut_timetof(set, &times[1]);
  rise = set = 0;
  s = tc_GetSunriseSunset(offset, date, p.latitude, p.longitude, &rise, &set);
  if (s == TC_OK || s == TC_NO_SUNSET) ut_timetof(rise, &times[2]);
  if (s == TC_OK || s == TC_NO_SUNRISE) ut_timetof(set, &times[3]);
  TCA_TRY(ShowTime(window, moonField, times[0]));
  TCA_TRY(ShowTime(window, moonField + 1, times[1]));
  TCA_TRY(ShowTime(window, sunField, times[2]));
  return ShowTime(window, sunField + 1, times[3]);
}

QMX_Status tca_UpdateNoValidGraph(ToolkitWindow *window, GraphImage *graph, ScreenContext *screen)
{
  TCA_TRY(tca_ClearGraph(window, graph, screen));
  // With the graph gone there is no value at the cursor either, so its fields are marked as well.
  return window == &TideWD.win ? tca_InvalidTimeHeight() : tca_InvalidTimeSpeedAngle();
}

namespace {

// Whether the station's day is the fix's local day, with a fix.
int32_t Today(FrontEndDB *frontEnd)
{
  if (fe_CtxFix(frontEnd)->fixState != 4) return 0;
  double d = 0.0, t = 0.0;
  wm_FETimeDate(frontEnd, &d, &t);
  int32_t date = 0;
  // The result is handed on to tca_UpdateCursorNow, which takes it as a flag for the present day.
  return ut_ftodate(d, &date) == 1 && date == tca_STATION_GetDate() ? 1 : 0;
}

QMX_Status Begin(FrontEndDB *frontEnd, ToolkitWindow *w)
{
  // This call with 0 has its counterpart in the call with 1 that ends both field updates. Blanking
  // must come before the port name and the day, because the date field lies in the range that
  // tca_NoValidWindow clears.
  TCA_TRY(WN_WinRefresh(w, 0, &scrfull));
  TCA_TRY(tca_NoValidWindow(frontEnd));
  TCA_TRY(tca_UpdatePortName());
  return tca_UpdateDate();
}

QMX_Status End(FrontEndDB *frontEnd, ToolkitWindow *w)
{
  TCA_TRY(tca_UpdateSunMoonFields(frontEnd, w));
  return tca_UpdateMoonphase(frontEnd);
}

// The day's high and low waters, top row first in time order, each row
// labelled with its kind; rows left over keep the bad-value marker and the
// kind that would come next.
QMX_Status ShowTideRows(ToolkitWindow *w, int32_t unit, const TideValue ev[5])
{
  TideValue rows[5];
  int32_t n = 0;
  // Packs the real events to the front, so n counts them; entries of another kind are dropped.
  for (int32_t i = 0; i < 5; ++i)
    if (ev[i].kind == 0 || ev[i].kind == 1) rows[n++] = ev[i];
  std::stable_sort(rows, rows + n, [](const TideValue &a, const TideValue &b) { return a.time < b.time; });
  // The label follows the event's kind and alternates once the events run out. With high, low,
  // high the fourth row is labelled low water; without any event the first row is labelled high
  // water.
  int32_t kind = n > 0 ? rows[0].kind : 0;
  for (int32_t r = 0; r < TCA_TIDE_ROWS; ++r) {
    if (r < n)
      kind = rows[r].kind;
    else if (r > 0)
      kind = 1 - kind;
    TCA_TRY(WN_LLSetLangCode(w, tca_TideRowLabel(r), kind == 0 ? TCA_TXT_HIGH_WATER : TCA_TXT_LOW_WATER, &scrfull));
    // Only the label is set for a leftover row. Its time and height keep the marker from Begin.
    if (r >= n) continue;
    const int32_t field = tca_TideRowField(r);
    TCA_TRY(ShowTime(w, field, EventTime(rows[r].time)));
    TCA_TRY(Show(w, field + 1, Height(unit, rows[r].height)));
  }
  return QMX_SUCCESS;
}

}  // namespace

int32_t tca_TideRowLabel(int32_t row)
{
  static const int32_t kLabel[TCA_TIDE_ROWS] = {2, 3, 16, 17};
  return row >= 0 && row < TCA_TIDE_ROWS ? kLabel[row] : -1;
}

int32_t tca_TideRowField(int32_t row)
{
  // Field numbers do not run down the screen: the rows start at 1, 5, 3 and 7, and each height is
  // one above its time, which fills 1-8.
  static const int32_t kField[TCA_TIDE_ROWS] = {1, 5, 3, 7};
  return row >= 0 && row < TCA_TIDE_ROWS ? kField[row] : -1;
}

// Begin blanks the window before anything is filled in, so whatever is skipped later stays marked
// as missing. The event rows and the graph depend on separate predictions, and either can be
// absent while the other is shown.
QMX_Status tca_UpdateTideFields(FrontEndDB *frontEnd)
{
  ToolkitWindow *w = &TideWD.win;
  TCA_TRY(Begin(frontEnd, w));
  const int32_t unit = DepthUnit(frontEnd);
  // Units run from 1 to 3; entry 0 only fills the place.
  static const int32_t kUnitText[4] = {0, TCA_TXT_METRES, TCA_TXT_FEET, TCA_TXT_FATHOMS};
  for (int32_t i = 11; i <= 15; ++i) TCA_TRY(WN_LLSetLangCode(w, i, kUnitText[unit], &scrfull));
  TideValue ev[5];
  const QMX_Status d = DailyTides(ev);
  TCA_TRY_TC(d);
  if (d == TC_OK) TCA_TRY(ShowTideRows(w, unit, ev));
  TCA_TRY(End(frontEnd, w));
  static TideValue day[TCA_DAY_SLOTS];
  const QMX_Status s = DayTides(day);
  TCA_TRY_TC(s);
  // Done before the status is tested, so that no samples of the previous day remain in either
  // branch.
  tca_ResetValGraph(&TideGraph);
  if (s == TC_OK) {
    for (const TideValue &v : day) tca_AddValGraph(frontEnd, v.height, &TideGraph);
    // The heights stay in metres in the graph and the unit is passed along as a code. The cursor
    // is placed next, and tca_UpdateTimeHeight comes last because it reads the cursor's time and
    // value from TideGraph.
    TCA_TRY(tca_UpdateWinGraph(TCA_UNIT_METRES + unit - 1, w, &scrfull, &TideGraph));
    TCA_TRY(tca_UpdateCursorNow(frontEnd, w, &scrfull, &TideGraph, Today(frontEnd)));
    TCA_TRY(tca_UpdateTimeHeight(frontEnd));
  } else {
    TCA_TRY(tca_UpdateNoValidGraph(w, &TideGraph, &scrfull));
    TCA_TRY(fe_SetAlarmToShow(TCA_ALARM_NO_DATA));
  }
  TCA_TRY(WN_SetFocus(w, 2, WidgetClass::Window, 0));
  return WN_WinRefresh(w, 1, &scrfull);
}

QMX_Status tca_UpdateCurrentFields(FrontEndDB *frontEnd)
{
  ToolkitWindow *w = &CurrentWD.win;
  TCA_TRY(Begin(frontEnd, w));
  const int32_t unit = SpeedUnit(frontEnd);
  static const int32_t kUnitText[4] = {0, TCA_TXT_KNOTS, TCA_TXT_MPH, TCA_TXT_KMH};
  TCA_TRY(WN_LLSetLangCode(w, 18, kUnitText[unit], &scrfull));
  CurrentValue ev[11];
  const QMX_Status d = DailyCurrents(ev);
  TCA_TRY_TC(d);
  if (d == TC_OK) {
    TcaCurrentRows rows{};
    tca_CurrentRows(ev, 11, &rows);
    // First field of each row (time, speed, direction, slack time).
    static const int32_t kRowField[5] = {0, 2, 6, 10, 14};
    for (int32_t i = 0; i < 11; ++i) {
      if (rows.row[i] == 0) continue;
      // Each row owns four fields in sequence: row 1 has 2-5, row 2 has 6-9, row 3 has 10-13 and
      // row 4 has 14-17, ending just below CF_MOONRISE.
      const int32_t f = kRowField[rows.row[i]];
      // A slack fills only the fourth field of its row; the maximum fills the first three.
      if (rows.slackCol[i]) {
        TCA_TRY(ShowTime(w, f + 3, EventTime(ev[i].time)));
        continue;
      }
      TCA_TRY(ShowTime(w, f, EventTime(ev[i].time)));
      TCA_TRY(Show(w, f + 1, Speed(unit, std::fabs(ev[i].speed))));
      TCA_TRY(ShowInt(w, f + 2, static_cast<int32_t>(std::floor(ev[i].direction))));
    }
  }
  TCA_TRY(End(frontEnd, w));
  ut_DateTime at{};
  static CurrentValue day[TCA_DAY_SLOTS];
  // The day is tested here as well because DayCurrents would report a bad one as TCA_NO_DATA, and
  // the alarm below is meant for that status alone.
  QMX_Status s = DayStart(&at) == QMX_SUCCESS ? DayCurrents(day) : TCA_YEAR_OUTSIDE;
  TCA_TRY_TC(s);
  tca_ResetValGraph(&CurrentGraph);
  if (s == TC_OK) {
    for (const CurrentValue &v : day) {
      // The sign in the graph follows the kind, not the sign of the prediction: ebbs go below
      // zero, everything else above.
      const bool ebb = v.kind == 1 || v.kind == 5;
      tca_AddValGraph(frontEnd, ebb ? -std::fabs(v.speed) : std::fabs(v.speed), &CurrentGraph);
      // Added once per speed sample, so that both series share the same index.
      tca_AddExtraValGraph(v.direction, &CurrentGraph);
    }
    TCA_TRY(tca_UpdateWinGraph(TCA_UNIT_KNOTS + unit - 1, w, &scrfull, &CurrentGraph));
    TCA_TRY(tca_UpdateCursorNow(frontEnd, w, &scrfull, &CurrentGraph, Today(frontEnd)));
    TCA_TRY(tca_UpdateTimeSpeedAngle(frontEnd));
  } else {
    TCA_TRY(tca_ResetAllValGraph());
    TCA_TRY(tca_UpdateNoValidGraph(w, &CurrentGraph, &scrfull));
    // The tide window raises this alarm for each soft status; here a day outside the calendar
    // clears the graph without it.
    if (s == TCA_NO_DATA) TCA_TRY(fe_SetAlarmToShow(TCA_ALARM_NO_DATA));
  }
  TCA_TRY(WN_SetFocus(w, 2, WidgetClass::Window, 0));
  return WN_WinRefresh(w, 1, &scrfull);
}
