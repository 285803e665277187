// The general-information window: date, time, the ship's position, sun and
// moon at the ship and the tide curve interpolated from the two nearest
// tide stations of all loaded charts by the inverse of their distances.
#include "tides/windows/wm_general_info.h"

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "chart/slots/cha_files.h"
#include "chart/files/cha_reader.h"
#include "chart/ports/sx_sites.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_fix.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_pointers.h"
#include "frontend/task/fe_ctx_portdb.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/status/fe_status.h"
#include "frontend/format/fe_time.h"
#include "kernel/navmaths/nv_position.h"
#include "kernel/utilities/ut_calendar.h"
#include "tides/stations/tc_portcode.h"
#include "tides/windows/tca_windows.h"

namespace {

// Draws and refreshes a full-screen page with the clock, the ship's coordinates, sun and moon
// times and a 24-hour tide curve around the present moment. Opening resets the shared state, draws
// the fixed parts and runs the first update; later updates compare the clock, date and position
// with remembered values to decide whether the curve and the sun and moon need redoing. When the
// curve is due, a search fills two station slots with predicted heights and the drawing step
// blends them. Updates do nothing until the window is open. A fatal status ends a step at once;
// other statuses are passed over by the macro here.
#define GI_TRY(expr)                  \
  do {                                \
    const QMX_Status st_ = (expr);    \
    if (qmx_IsFatal(st_)) return st_; \
  } while (0)

constexpr uint16_t kBack = 0xF72F, kWhite = 0xFFFF, kDark = 0x000E, kBlack = 0x0000;
// Heights per station: a 24-hour curve at half-hour spacing.
constexpr int32_t kHeights = 48;
// Positions in the draw-area list of GInfoWD; reordering that list means changing these too. The
// sun's area, the seventh entry, is addressed as a plain 6 when the window opens.
enum { kCurveArea = 0, kHourArea = 1, kMoonArea = 3, kLatMark = 4, kLonMark = 5 };
// Positions in the update-field list of GInfoWD. The four rise and set fields must stay
// consecutive, because DefaultMoon loops from kMoonrise to kSunset.
enum { kLatField = 0, kLonField = 1, kMoonrise = 2, kMoonset = 3, kSunrise = 4, kSunset = 5 };

constexpr TcwItem L(int32_t x, int32_t y, int32_t w, int32_t h, int32_t font, int32_t id, uint16_t colour = kBlack,
                    int32_t back = -1)
{
  return TcwItem{x, y, w, h, font, id, 0, 0, 0, colour, back};
}
// The display format goes in the slot where L puts the language string.
constexpr TcwItem Field(int32_t x, int32_t y, int32_t w, int32_t h, int32_t font, int32_t format)
{
  return TcwItem{x, y, w, h, font, format, 0, 0, 0, kBlack, kWhite};
}
constexpr TcwItem A(int32_t x, int32_t y, int32_t w, int32_t h, int32_t back = -1)
{
  return TcwItem{x, y, w, h, 0, 0, 0, 0, 0, kBlack, back};
}
// A filled rectangle carries its fill in the slot that is the text colour for the other items.
constexpr TcwItem R(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t fill)
{
  return TcwItem{x, y, w, h, 0, 0, 0, 0, 0, fill, -1};
}

}  // namespace

// Items are addressed by their place in each list, so new ones belong at the end of a list. The
// curve area covers columns 29-220 and rows 90-187, and the four lines frame it one pixel outside.
// The hour area starts one column further left than the curve, which DrawHourScale makes up for.
TcaWindow GInfoWD(
    {0,
     0,
     480,
     234,
     kBack,
     {L(244, 39, 160, 15, 4, TCA_TXT_LOCAL_TIME, kWhite, kDark), L(244, 96, 160, 15, 4, TCA_TXT_DATE, kWhite, kDark),
      L(105, 28, 40, 15, 3, TCA_TXT_RISE), L(105, 6, 40, 15, 3, TCA_TXT_SET),
      L(0, 218, 240, 16, 4, TCA_TXT_INTERPOLATED, kWhite, kDark), L(69, 190, 18, 11, 2, TCA_TXT_NOW),
      L(110, 50, 40, 13, 3, TCA_TXT_SHORT_TIME), L(2, 178, 26, 11, 2, TCA_TXT_HIGH), L(2, 90, 26, 11, 2, TCA_TXT_LOW)},
     {},
     {A(244, 2, 216, 32, kWhite), A(244, 56, 216, 32, kWhite)},
     {A(29, 90, 192, 98, kWhite), A(28, 66, 197, 22), A(0, 0, 1, 1), A(205, 10, 32, 32), A(461, 198, 10, 29, kWhite),
      A(461, 144, 10, 29, kWhite), A(7, 10, 35, 35)},
     {},
     {TcwItem{28, 89, 194, 1}, TcwItem{28, 188, 194, 1}, TcwItem{28, 89, 1, 100}, TcwItem{221, 89, 1, 100}},
     {R(240, 0, 240, 234, kWhite), R(240, 37, 240, 17, kDark), R(240, 94, 240, 17, kDark)},
     {Field(244, 198, 216, 33, 15, 5), Field(244, 144, 216, 33, 15, 6), Field(150, 28, 48, 18, 4, 13 | WUF_PAD_ZEROS),
      Field(150, 6, 48, 18, 4, 13 | WUF_PAD_ZEROS), Field(48, 28, 48, 18, 4, 13 | WUF_PAD_ZEROS),
      Field(47, 6, 48, 18, 4, 13 | WUF_PAD_ZEROS)},
     {}});

namespace {

struct ClosestStation {
  int32_t state;  // 0 none, 1 to search again, 2 prediction loaded, 3 used for the curve
  int32_t code;
  MeterPos pos;
  double weight;
  // Distance from the ship, from which the blend weights are worked out.
  double range;
  // Predicted heights from the start of the curve onwards; meaningful only while state is 2 or 3.
  double height[kHeights];
};

ClosestStation ClosestTide[2];
// StartDate is the date the sun and moon were last worked out for, 0 to force them again;
// StartTime is the clock value at the last station search.
double StartDate = 0.0, StartTime = 0.0;
// FirstTime forces both coordinates to be drawn; BeginDate limits the Set Date request and the
// missing-stations alarm to the first update after opening. GraphPresent tells whether a curve is
// on the screen, and Open guards the update and the window calls of closing.
int32_t FirstTime = 0, BeginDate = 0, GraphPresent = 0, Open = 0;
int32_t StartMinutes = 0;  // start of the curve, minutes of the day
// 1000 degrees is no real coordinate, so the first comparison with a fix counts as a move.
double ShownLat = 1000.0, ShownLon = 1000.0;
int32_t utDateValue = 0, utTimeValue = 0;

ToolkitWindow *Win() { return &GInfoWD.win; }

// The settings' local offset in seconds (time mode 2), else 0.
int32_t OffsetSeconds(const FrontEndDB *f, int32_t *hhmmss)
{
  const FeCtxHeader *hdr = fe_CtxHeader(f);
  *hhmmss = 0;
  if (!hdr->constDB || fe_PCONST_GetTimeMode(hdr->constDB) != 2) return 0;
  const double o = cdb_GetDouble(hdr->constDB, CDB_LOCAL_TIME_OFFSET);
  const int32_t v = static_cast<int32_t>(o);
  *hhmmss = v;
  const int32_t a = v < 0 ? -v : v;
  // For -33000 the parts are 3 hours and 30 minutes, 10800 + 1800 = 12600, returned as -12600.
  const int32_t s = a / 10000 * 3600 + a / 100 % 100 * 60 + a % 100;
  return v < 0 ? -s : s;
}

QMX_Status PrintText(int32_t area, const char *text)
{
  // Printing leaves the background alone while transparency is on, so the old text has to be
  // cleared first or the new one would overprint it.
  ToolkitWindow *w = Win();
  GI_TRY(WN_TAClearAll(w, area, &scrfull));
  const TranspRecord on{1, 0}, off{0, 0};
  GI_TRY(WN_TASetTransparency(w, area, &on));
  const FontRecord font{7, 1, 1, 0};
  const PointRecord at{0, 0};
  GI_TRY(WN_TAPrintString(w, area, &font, &at, text, &scrfull));
  return WN_TASetTransparency(w, area, &off);
}

// The asterisk stands beside a coordinate while position calibration is switched on; otherwise the
// area is just cleared.
QMX_Status Mark(int32_t area, bool shown)
{
  ToolkitWindow *w = Win();
  GI_TRY(WN_DAClearAll(w, area, &scrfull));
  if (!shown) return QMX_SUCCESS;
  const TranspRecord on{1, 0}, off{0, 0};
  GI_TRY(WN_DASetTransparency(w, area, &on));
  const FontRecord font{4, 1, 1, 0};
  const PointRecord at{0, 0};
  GI_TRY(WN_DAPrintString(w, area, &font, &at, "*", &scrfull));
  return WN_DASetTransparency(w, area, &off);
}

// Redraws a coordinate only when it differs from the one shown or on the first update. The result
// in `moved` also drives the caller's new station search and new sun and moon times.
QMX_Status RefreshLatLon(FrontEndDB *f, bool *moved)
{
  const FeCtxPointers *ptrs = fe_CtxPointers(f);
  const FeCtxHeader *hdr = fe_CtxHeader(f);
  ToolkitWindow *w = Win();
  *moved = false;
  // Without a usable position both fields show the bad-value form and `moved` stays false, so the
  // last shown coordinates are kept for the next comparison.
  if (fe_CtxFix(f)->fixState == 6) {
    GI_TRY(WN_UFBadValue(w, kLatField, &scrfull));
    GI_TRY(WN_UFBadValue(w, kLonField, &scrfull));
    GI_TRY(Mark(kLatMark, false));
    return Mark(kLonMark, false);
  }
  const bool latChanged = ptrs->ship.latitude != ShownLat, lonChanged = ptrs->ship.longitude != ShownLon;
  *moved = latChanged || lonChanged;
  CDBCalib *calib = hdr->constDB ? fe_PCONST_GetCalibDataPtr(hdr->constDB) : nullptr;
  const bool calibrated = calib && fe_PCALIB_GetCalibOnOff(calib) == 2;
  if (latChanged || FirstTime) {
    UpdValue v{};
    v.d = ptrs->ship.latitude;
    GI_TRY(WN_UFUpdate(w, kLatField, &v, &scrfull));
    GI_TRY(Mark(kLatMark, calibrated));
    ShownLat = ptrs->ship.latitude;
  }
  if (lonChanged || FirstTime) {
    UpdValue v{};
    v.d = ptrs->ship.longitude;
    GI_TRY(WN_UFUpdate(w, kLonField, &v, &scrfull));
    GI_TRY(Mark(kLonMark, calibrated));
    ShownLon = ptrs->ship.longitude;
  }
  return QMX_SUCCESS;
}

// Shows the bad-value form both when the event does not occur and when its time fails to convert.
QMX_Status ShowTime(int32_t field, bool has, int32_t hhmmss)
{
  double d = -1.0;
  if (!has || ut_timetof(hhmmss, &d) != 1) return WN_UFBadValue(Win(), field, &scrfull);
  UpdValue v{};
  v.d = d;
  return WN_UFUpdate(Win(), field, &v, &scrfull);
}

// The sun and moon part for a page without a valid date: blank times and the same picture
// wm_MoonIcon falls back on.
QMX_Status DefaultMoon(void)
{
  ToolkitWindow *w = Win();
  for (int32_t f = kMoonrise; f <= kSunset; ++f) GI_TRY(WN_UFBadValue(w, f, &scrfull));
  GI_TRY(WN_DAClearAll(w, kMoonArea, &scrfull));
  const TranspRecord on{1, 0xFFFF}, off{0, 0};
  GI_TRY(WN_DASetTransparency(w, kMoonArea, &on));
  const BitmapBytes icon{TCA_BMP_SUN_MOON, 25, 1, 1};
  const PointRecord at{0, 0};
  GI_TRY(WN_DADrawBitmap(w, kMoonArea, &at, &icon, &scrfull));
  return WN_DASetTransparency(w, kMoonArea, &off);
}

}  // namespace

// Date and time are on the clock that `offset` describes. Picture 25 is the answer when they form
// no valid instant or no later quarter is found.
int32_t wm_MoonIcon(int32_t offset, int32_t date, int32_t time)
{
  // The tide window's reckoning (the next quarter and the days to it, 0 on
  // its own date, else rounded up), so both windows show one moon for one
  // day; the small picture of the same phase as the tide window's large one.
  static const int32_t kSmallOfPicture[9] = {24, 25, 26, 23, 25, 31, 32, 34, 33};
  ut_DateTime instant{};
  if (ut_mkdatetime(&instant, date, time) != 0) return 25;
  int32_t kind = 0, days = 0;
  if (!tca_NextMoonQuarter(offset, instant, &kind, &days)) return 25;
  return kSmallOfPicture[tca_MoonPicture(kind, days)];
}

namespace {

// Sun and moon at the ship for the shown date.
QMX_Status RefreshSunMoon(FrontEndDB *f)
{
  const FeCtxPointers *ptrs = fe_CtxPointers(f);
  ToolkitWindow *w = Win();
  int32_t hhmmss = 0;
  const int32_t offset = OffsetSeconds(f, &hhmmss);
  int32_t date = 0, time = 0;
  if (ut_ftodate(feDateValue, &date) != 1) return TCA_YEAR_OUTSIDE;
  if (ut_ftotime(feTimeValue, &time) != 1) time = 0;
  const double lat = ptrs->ship.latitude, lon = ptrs->ship.longitude;
  int32_t rise = 0, set = 0;
  // The status tells which of the two times is usable: with moonset on another day only the rise
  // is shown, with moonrise on another day only the set, and with any other result but TC_OK
  // neither.
  QMX_Status s = tc_GetMoonriseMoonset(offset, date, lat, lon, &rise, &set);
  GI_TRY(ShowTime(kMoonrise, s == TC_OK || s == TC_MOONSET_OTHER_DAY, rise));
  GI_TRY(ShowTime(kMoonset, s == TC_OK || s == TC_MOONRISE_OTHER_DAY, set));
  const int32_t icon = wm_MoonIcon(offset, date, time);
  GI_TRY(WN_DAClearAll(w, kMoonArea, &scrfull));
  const TranspRecord on{1, 0xFFFF}, off{0, 0};
  GI_TRY(WN_DASetTransparency(w, kMoonArea, &on));
  const BitmapBytes moon{TCA_BMP_SUN_MOON, static_cast<uint8_t>(icon), 1, 1};
  const PointRecord at{0, 0};
  GI_TRY(WN_DADrawBitmap(w, kMoonArea, &at, &moon, &scrfull));
  GI_TRY(WN_DASetTransparency(w, kMoonArea, &off));
  // Remembers the date worked out, so the next update skips this work unless the date changes or
  // the ship moves.
  StartDate = feDateValue;
  rise = set = 0;
  s = tc_GetSunriseSunset(offset, date, lat, lon, &rise, &set);
  GI_TRY(ShowTime(kSunrise, s == TC_OK || s == TC_NO_SUNSET, rise));
  return ShowTime(kSunset, s == TC_OK || s == TC_NO_SUNRISE, set);
}

// The port database of a loaded chart in the given context.
bool BindChart(SerrindexContext *sx, int32_t chart)
{
  const int32_t companion = chart % CHA_CHARTS_PER_LEVEL + 150;
  const int32_t id = cha_IsChartLoaded(companion) ? companion : chart;
  return cha_IsChartLoaded(id) && sx_ReadSXTableAddr(sx, id) == QMX_SUCCESS;
}

struct Candidate {
  MeterPos pos;
  char name[20];
  double range;
};

// Fills ClosestTide with up to two stations and their heights, going through the loaded charts one
// by one. A chart or station that fails at some step is skipped, so finding nothing still returns
// success and the caller has to look at the states.
QMX_Status Search(FrontEndDB *f, int32_t date, int32_t time)
{
  const FeCtxPointers *ptrs = fe_CtxPointers(f);
  // The starting range of 100 is also the search limit: a station at 100 or more never wins a
  // slot.
  Candidate cand[2] = {{{0, 0}, " ", 100.0}, {{0, 0}, " ", 100.0}};
  ClosestTide[0].state = ClosestTide[1].state = 0;
  int32_t startDate = 0, startTime = 0;
  if (!wm_PredictionStart(date, time, &startDate, &startTime)) return TCA_YEAR_OUTSIDE;
  // The hour scale needs the start as minutes of the day: 083000 gives 8 * 60 + 30 = 510.
  StartMinutes = startTime / 10000 * 60 + startTime / 100 % 100;
  ut_DateTime start{};
  if (ut_mkdatetime(&start, startDate, startTime) != 0) return TCA_YEAR_OUTSIDE;
  int32_t hhmmss = 0;
  OffsetSeconds(f, &hhmmss);
  // A copy of the front end's context: its own selection stays untouched.
  static SerrindexContext sx;
  const MeterPos ship{ptrs->ship.x, ptrs->ship.y};
  const int32_t charts = fe_GetNumLoadedCharts();
  for (int32_t chart = 1; chart <= charts; ++chart) {
    // Copied afresh for each chart, so the binding of the chart before does not carry over; the
    // offset and the filter are therefore set again below.
    std::memcpy(&sx, &fe_CtxPortDb(f)->sxDraw, sizeof sx);
    if (!BindChart(&sx, chart)) continue;
    tc_SetLocalTimeOffset(&sx, hhmmss);
    sx_SetFilterQualifier(&sx, TCA_QUAL_TIDE);
    int32_t codes[3] = {0, 0, 0};  // count, then the codes nearest first
    if (sx_SmartGetClosestPortCodes(&sx, ship.x, ship.y, codes, 2) != QMX_SUCCESS) continue;
    for (int32_t k = 1; k <= codes[0] && k <= 2; ++k) {
      const int32_t code = codes[k];
      if (code <= 0) continue;
      Candidate c{};
      if (sx_GetPortCoord(&sx, code, &c.pos.x, &c.pos.y) != QMX_SUCCESS) continue;
      sx_GetPortName(&sx, code, c.name, sizeof c.name);
      // Overlapping charts can hold the same station, which must not take both slots. Comparing
      // with the two current candidates is enough for displaced ones: a displaced station is no
      // nearer than either one kept, so the strict range tests reject it.
      bool seen = false;
      for (const Candidate &k : cand)
        seen = seen || (k.pos.x == c.pos.x && k.pos.y == c.pos.y && std::strcmp(k.name, c.name) == 0);
      if (seen) continue;
      RangeBearing rb{};
      if (nv_CalcRngBrg(&ship, &c.pos, 0.0, &rb) != QMX_SUCCESS) continue;
      c.range = rb.range;
      int32_t slot = -1;
      // A station nearer than both replaces the farther one: with 3 and 6 held, a new 1 goes to
      // the second slot, leaving 3 and 1. Stations met in the order 1, 3, 6 fill slots 0 and 1,
      // and the last is dropped.
      if (c.range < cand[0].range && c.range < cand[1].range)
        slot = cand[0].range < cand[1].range ? 1 : 0;
      else if (c.range < cand[0].range)
        slot = 0;
      else if (c.range < cand[1].range)
        slot = 1;
      if (slot < 0) continue;
      static TideValue day[kHeights];
      sx_SetFilterQualifier(&sx, TCA_QUAL_TIDE);
      // Predicted before the slot is touched, so a station without a prediction does not push out
      // one that has it.
      if (tc_GetTidesByPortCode(&sx, code, start, 24, 10, day) != TC_OK) continue;
      ClosestStation &r = ClosestTide[slot];
      r.state = 2;
      r.code = code;
      r.pos = c.pos;
      r.range = c.range;
      for (int32_t i = 0; i < kHeights; ++i) r.height[i] = day[i].height;
      cand[slot] = c;
    }
  }
  return QMX_SUCCESS;
}

// Uses StartMinutes as Search left it, so it must run after the search that produced the curve.
QMX_Status DrawHourScale(void)
{
  ToolkitWindow *w = Win();
  GI_TRY(WN_DAClearAll(w, kHourArea, &scrfull));
  const ColorRecord black{10, 0x0000};
  GI_TRY(WN_DASetColor(w, kHourArea, &black, &scrfull));
  const TranspRecord on{1, 0}, off{0, 0};
  GI_TRY(WN_DASetTransparency(w, kHourArea, &on));
  const FontRecord font{2, 1, 1, 0};
  // On the curve's own axis: 8 pixels an hour from the start of the
  // prediction, a tick each hour, the hour every second one.
  const int32_t firstHour = (StartMinutes + 59) / 60;
  for (int32_t k = firstHour; k <= firstHour + 24; ++k) {
    // The 1 lines the tick up with the curve's first column. For a start at 08:30, hour 9 falls at
    // 1 + 30 * 8 / 60 = 5.
    const int32_t x = 1 + (k * 60 - StartMinutes) * 8 / 60;
    if (x > 192) break;
    const DrawLineRecord tick{x, 16, 0, (k % 2 == 0) ? 6 : 3};
    GI_TRY(WN_DADrawLine(w, kHourArea, &tick, &scrfull));
    if (k % 2 != 0) continue;
    // Hours past midnight run on in k, so 26 is labelled 2.
    const int32_t hour = k % 24;
    char text[4];
    std::snprintf(text, sizeof text, "%d", hour);
    // Centred on its tick, but never cut by the area's left edge.
    const PointRecord at{std::max(0, hour >= 10 ? x - 5 : x - 2), 3};
    GI_TRY(WN_DAPrintString(w, kHourArea, &font, &at, text, &scrfull));
  }
  return WN_DASetTransparency(w, kHourArea, &off);
}

// Needs at least one station in state 2 or 3. Two stations are blended by weight, a single one is
// drawn as it is, and those used move to state 3.
QMX_Status DrawCurve(FrontEndDB *f)
{
  const FeCtxHeader *hdr = fe_CtxHeader(f);
  ToolkitWindow *w = Win();
  GraphImage *g = &GInfoGphImage;
  const bool bothUsed = ClosestTide[0].state == 3 && ClosestTide[1].state == 3;
  // Static, so that the blended heights are still there when both stations are already marked as
  // used.
  static double heights[kHeights];
  if (!bothUsed) {
    tca_ResetValGraph(g);
    const bool two = ClosestTide[0].state >= 2 && ClosestTide[1].state >= 2;
    if (two) {
      double w1 = 0.5, w2 = 0.5;
      wm_TideWeights(ClosestTide[0].range, ClosestTide[1].range, &w1, &w2);
      ClosestTide[0].weight = w1;
      ClosestTide[1].weight = w2;
      for (int32_t i = 0; i < kHeights; ++i) heights[i] = w1 * ClosestTide[0].height[i] + w2 * ClosestTide[1].height[i];
      ClosestTide[0].state = ClosestTide[1].state = 3;
    } else {
      ClosestStation &one = ClosestTide[0].state >= 2 ? ClosestTide[0] : ClosestTide[1];
      std::memcpy(heights, one.height, sizeof heights);
      one.state = 3;
    }
    for (int32_t i = 0; i < kHeights; ++i) tca_AddValGraph(f, heights[i], g);
    tca_AddInterValGraph(g);
  } else {
    // The stored curve again: its range back in base units.
    tca_ResetValGraph(g);
    for (int32_t i = 0; i < kHeights; ++i) tca_AddValGraph(f, heights[i], g);
    tca_AddInterValGraph(g);
  }
  GI_TRY(WN_DAClearAll(w, kCurveArea, &scrfull));
  uint32_t unit = hdr->constDB ? fe_PCONST_GetDepthUnit(hdr->constDB) : 1;
  if (unit < 1 || unit > 3) unit = 1;  // a damaged setting: metres
  // Settings 1 to 3 map onto consecutive unit constants starting at metres.
  GI_TRY(tca_UpdateWinGraph(TCA_UNIT_METRES + static_cast<int32_t>(unit) - 1, w, &scrfull, g));
  GI_TRY(DrawHourScale());
  // Six hours at 8 pixels an hour: the curve starts about six hours back, so the cursor marks the
  // present, above the fixed 'now' label.
  g->cursorIndex = 48;
  g->cursorShown = 1;
  GraphPresent = 1;
  return tca_LineCursor(w, g, &scrfull);
}

}  // namespace

// Goes back six hours and rounds the minutes to the nearest half hour: 14:10 gives 08:00, 14:20
// gives 08:30 and 14:50 gives 09:00. Early times reach into the previous day, 02:00 giving 20:00.
// Returns 0, outputs not to be used, when the date or time is invalid or cannot be converted.
int32_t wm_PredictionStart(int32_t date, int32_t time, int32_t *startDate, int32_t *startTime)
{
  int32_t s = 0;
  if (ut_dateisvalid(date) != 0 || ut_timeisvalid(time) != 0 || ut_date2time(0, date, time, &s) != UT_TIME_OK) return 0;
  s -= 21600;
  const int32_t m = time / 100 % 100;
  const int32_t rounded = m < 15 ? 0 : (m < 45 ? 30 : 60);
  s += (rounded - m) * 60;
  return ut_time2date(s, startDate, startTime, 0) == UT_TIME_OK ? 1 : 0;
}

// Each weight is the other station's share of the summed distance, which equals inverse-distance
// weighting: ranges 1 and 3 give 0.75 and 0.25. The weights add up to 1, so the blend stays
// between the two heights.
void wm_TideWeights(double r1, double r2, double *w1, double *w2)
{
  // Two stations at the ship itself share the curve evenly.
  *w1 = r1 + r2 > 0.0 ? r2 / (r1 + r2) : 0.5;
  *w2 = 1.0 - *w1;
}

// Makes the next update with a valid date work out sun and moon again, even for the same day and
// place.
QMX_Status wm_ResetStartDate(void)
{
  StartDate = 0.0;
  return QMX_SUCCESS;
}

QMX_Status wm_ResetValGraph(void)
{
  tca_ResetValGraph(&GInfoGphImage);
  GInfoGphImage.cursorIndex = GInfoGphImage.cursorShown = GInfoGphImage.nowSlot = GInfoGphImage.nowShown = 0;
  return QMX_SUCCESS;
}

// The remembered values are reset before the first update, so that it draws everything anew. The
// sun picture is drawn here once, as updates leave its area alone.
QMX_Status wm_OpenGeneralInfo(FrontEndDB *frontEnd)
{
  FirstTime = BeginDate = 1;
  ClosestTide[0].state = ClosestTide[1].state = 0;
  GraphPresent = 0;
  StartDate = 0.0;
  ShownLat = ShownLon = 1000.0;
  GI_TRY(tcw_Create(&GInfoWD));
  GI_TRY(WN_WinOpen(Win(), 0, 0, &scrfull));
  GI_TRY(tca_DrawSun(Win(), 6));
  // Must be set before the update below, which returns at once while it is 0.
  Open = 1;
  if (fe_GetNumLoadedCharts() <= 0) GI_TRY(fe_SetAlarmToShow(TCA_ALARM_NO_TIDE_ESTIMATE));
  return wm_UpdateGeneralInfo(frontEnd);
}

// May be called while the window is closed: the graph and the stations are still reset, but no
// window call is made.
QMX_Status wm_CloseGeneralInfo(FrontEndDB *)
{
  wm_ResetValGraph();
  for (ClosestStation &r : ClosestTide) r.state = r.code = 0, r.pos = {0, 0}, r.weight = 0.0;
  if (!Open) return QMX_SUCCESS;
  GI_TRY(WN_DAClearAll(Win(), kCurveArea, &scrfull));
  GI_TRY(fe_RemAlarm(TCA_ALARM_NO_TIDE_ESTIMATE));
  Open = 0;
  return WN_WinClose(Win(), -1, -1, &scrfull);
}

// Brings the page up to date; may be called at any time, as a closed window makes it return at
// once. The one-shot flags are cleared only at the end, so an update cut short by a fatal status
// is repeated in full.
QMX_Status wm_UpdateGeneralInfo(FrontEndDB *frontEnd)
{
  FeCtxHeader *hdr = fe_CtxHeader(frontEnd);
  if (!Open) return QMX_SUCCESS;
  ToolkitWindow *w = Win();
  double date = 0.0;
  GI_TRY(wm_FETimeDate(frontEnd, &date, &feTimeValue));
  if (date == 0.0) {
    // With no date from the front end and none kept from before, the user is asked for one through
    // the Set Date dialog, once per opening. A date kept earlier stays in use.
    if (feDateValue == 0.0 && BeginDate == 1) {
      hdr->event = ME_OPEN_DIALOG;
      tca_SUB_SetReturnDialog(0);
      fe_CtxWindows(frontEnd)->dialog.id = FE_DLG_SET_DATE;
    }
  } else {
    feDateValue = date;
  }
  // Besides testing the values, this fills the packed date and time used further down, so it has
  // to come before them.
  const bool valid =
      feDateValue != 0.0 && ut_ftodate(feDateValue, &utDateValue) == 1 && ut_ftotime(feTimeValue, &utTimeValue) == 1;
  bool moved = false;
  GI_TRY(RefreshLatLon(frontEnd, &moved));
  if (!valid) {
    GI_TRY(DefaultMoon());
    GI_TRY(WN_WinRefresh(w, 1, &scrfull));
    FirstTime = BeginDate = 0;
    return QMX_SUCCESS;
  }
  GI_TRY(WN_WinRefresh(w, 0, &scrfull));
  const bool local = hdr->constDB && fe_PCONST_GetTimeMode(hdr->constDB) == 2;
  GI_TRY(WN_LLSetLangCode(w, 0, local ? TCA_TXT_LOCAL_TIME : TCA_TXT_GMT, &scrfull));
  char timeText[16], dateText[24];
  // This input state shows dashes for the time, while the date, curve and sun and moon still use
  // the stored values.
  if (fe_CtxFix(frontEnd)->inputStatus == 3) {
    std::strcpy(timeText, "--:--:--");
  } else {
    const int32_t t = utTimeValue;
    std::snprintf(timeText, sizeof timeText, "%02d:%02d:%02d", t / 10000, t / 100 % 100, t % 100);
  }
  wm_GeneralInfoDateText(frontEnd, dateText, sizeof dateText);
  GI_TRY(PrintText(0, timeText));
  GI_TRY(PrintText(1, dateText));
  if (fe_GetNumLoadedCharts() > 0) {
    const bool both = ClosestTide[0].state != 0 && ClosestTide[1].state != 0;
    const int32_t nowMinutes = utTimeValue / 10000 * 60 + utTimeValue / 100 % 100;
    const int32_t startMinutes =
        static_cast<int32_t>(StartTime) / 10000 * 60 + static_cast<int32_t>(StartTime) / 100 % 100;
    // The search is skipped only when both stations are held, the ship has not moved and less than
    // half an hour has passed. With one station or none, each update searches again.
    bool search = true;
    if (both && !moved) {
      // Adding a day before the modulo carries the difference over midnight: from 23:50 to 00:10
      // it is (10 - 1430 + 1440) % 1440 = 20 minutes, so the curve stays.
      const int32_t since = (nowMinutes - startMinutes + 24 * 60) % (24 * 60);
      if (since < 30)
        search = false;
      else
        for (ClosestStation &r : ClosestTide)
          if (r.state == 3) r.state = 2;
    } else {
      for (ClosestStation &r : ClosestTide)
        if (r.state == 3) r.state = 1;
    }
    if (search) {
      // Noted even if the search then finds nothing; the half-hour count starts here.
      StartTime = feTimeValue;
      if (!(ClosestTide[0].state == 3 && ClosestTide[1].state == 3)) GI_TRY(Search(frontEnd, utDateValue, utTimeValue));
    }
    if (ClosestTide[0].state >= 2 || ClosestTide[1].state >= 2) {
      if (search || !GraphPresent) GI_TRY(WN_LLSetLangCode(w, 5, TCA_TXT_NOW, &scrfull));
      if (search || !GraphPresent) GI_TRY(DrawCurve(frontEnd));
    } else if (GraphPresent == 1 || BeginDate == 1) {
      // Reached when a curve has just been lost or on the first update, so later updates that
      // still find no station do not raise the alarm again.
      GI_TRY(fe_SetAlarmToShow(TCA_ALARM_NO_TIDE_ESTIMATE));
      GraphPresent = 0;
      GI_TRY(WN_LLSetLangCode(w, 5, TCA_TXT_BLANK, &scrfull));
      GI_TRY(WN_DAClearAll(w, kCurveArea, &scrfull));
    }
  } else {
    GI_TRY(WN_LLSetLangCode(w, 5, TCA_TXT_BLANK, &scrfull));
  }
  // Sun and moon need only the ship and a date.
  if (moved || feDateValue != StartDate) GI_TRY(RefreshSunMoon(frontEnd));
  GI_TRY(WN_WinRefresh(w, 1, &scrfull));
  FirstTime = BeginDate = 0;
  return QMX_SUCCESS;
}
