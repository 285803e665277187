// The barometer page: pressure, forecast, date and the pressure log graph.
#include "menus/datawindows/mm_barometer.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "backend/engine/be_engine.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/task/fe_ctx_nav.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/task/fe_live_data.h"
#include "frontend/pages/fe_pages.h"
#include "frontend/task/fe_ids.h"
#include "gui/gui.h"
#include "gui/toolkit/wtk_lang.h"
#include "kernel/tasks/qmx.h"
#include "kernel/tasks/qmx_queue.h"
#include "kernel/utilities/ut_calendar.h"
#include "menus/datawindows/mm_datawin_internal.h"

// Fills the barometer page: pressure, forecast symbol, date, and a graph of the half-hourly
// pressure log. Opening the page forces a redraw, fills the window before showing it, then asks
// the back end for data through the command queue. Later updates read the front end's live data,
// redraw the graph only when the log or time offset calls for it, and repeat the request
// periodically. Drawing takes two steps: the log is first reduced to axes, then every point is
// mapped through them to pixels. This clock value is shared by opening and updating, so that they
// don't both send a request.
uint32_t LastUpdatedTime = 0;

namespace {

constexpr uint16_t kBlack = 0x0000, kGrid = 0x8412, kMidnight = 0x001F, kDateBack = 0xFFE0;
// Indices into the draw areas of BarometerWD, so they must follow the order of that list.
constexpr int32_t kForecastArea = 0, kGraphArea = 1, kDateArea = 2;
constexpr int32_t kNoData = 32, kRequestTicks = 30900;
// The plot's frame in the graph area, with y growing upwards: hours are printed below it at y 10,
// dates above it at 184. kMaxX is kLeft + kWidth and kMaxY is kBottom + kHeight, so change them
// together. DrawGraph's 25 pixel step is kHeight / 6.
constexpr int32_t kLeft = 46, kBottom = 30, kWidth = 320, kHeight = 150, kMaxX = 366, kMaxY = 180;
constexpr int32_t kForecastTable = 41;

// Captions "DATE", "BAROMETER", "mbar", "Forecast"; the pressure; the
// forecast symbol, the graph and the date.
MmDataWin BarometerWD({"BarometerWD",
                       0,
                       0,
                       480,
                       234,
                       {MdwItem{392, 214, 86, 16, 3, 290, 0, 0}, MdwItem{392, 164, 86, 16, 3, 312, 0, 0},
                        MdwItem{392, 116, 86, 14, 3, 314, 0, 0}, MdwItem{392, 12, 86, 16, 3, 313, 0, 0}},
                       {},
                       {MdwItem{390, 134, 86, 28, 8, 2, 4, 0}},
                       {MdwItem{393, 30, 84, 82, 0, 0, 0, 0}, MdwItem{0, 0, 385, 200, 0, 0, 0, 0},
                        MdwItem{390, 184, 90, 27, 0, 0, 0, 0}},
                       {}});

// Axes of the last graph whose log could be scaled. DrawGraph reads them from here, so they are
// set before it is called.
PressureAxes gAxes;
// Time offset the graph was last handled with; a different one shifts the hours and midnights and
// so forces a redraw.
int32_t gDrawnOffset = 0;

QMX_Status Send(uint32_t id, uint32_t a, uint32_t b, int32_t count)
{
  BackEndCommandMsg m{};
  m.type = 1;
  m.id = id;
  m.p[0] = a;
  // With a count of 1 the second parameter stays zero from the initialisation, and b is ignored.
  if (count > 1) m.p[1] = b;
  return Send_To_Queue(QMX_QUEUE_COMMAND, &m, -1);
}

ToolkitWindow *Win() { return &BarometerWD.win; }

QMX_Status Colour(int32_t area, uint16_t colour)
{
  const ColorRecord c = {WDA_DRAW, colour};
  return WN_DASetColor(Win(), area, &c, &scrfull);
}

QMX_Status Print(int32_t area, int32_t font, int32_t x, int32_t y, const char *text)
{
  const FontRecord f = {font, 1, 1, 0};
  const PointRecord at = {x, y};
  const QMX_Status st = WN_DAPrintString(Win(), area, &f, &at, text, &scrfull);
  return st == 0x10000401u ? QMX_SUCCESS : st;  // clipped
}

QMX_Status Line(int32_t x, int32_t y, int32_t dx, int32_t dy)
{
  const DrawLineRecord r = {x, y, dx, dy};
  return WN_DADrawLine(Win(), kGraphArea, &r, &scrfull);
}

QMX_Status LineType(uint8_t index)
{
  LinetypeRecord r = {index, 1, 1};
  // The line type goes as a raw event to the focused widget, so the graph area must take the focus
  // first.
  MDW_TRY(WN_SetFocus(Win(), FOCUS_WIDGET, WidgetClass::DrawArea, kGraphArea));
  return wtk_ProcessEvent(Win(), ToolkitEvent::SetLinetype, &r, nullptr, &scrfull);
}

QMX_Status Refresh() { return WN_WinRefresh(Win(), 1, &scrfull); }

// Goes through seconds so that the calendar handles month and year ends. A date that can't be
// converted comes back unchanged.
int32_t AddDays(int32_t date, int32_t days)
{
  int32_t secs = 0;
  if (ut_date2time(0, date, 120000, &secs) != UT_TIME_OK) return date;
  int32_t out = date, time = 0;
  return ut_time2date(secs + days * 86400, &out, &time, 0) == UT_TIME_OK ? out : date;
}

QMX_Status DateCentred(int32_t date, int32_t x)
{
  char text[16];
  MDW_TRY(fe_PressureGraphFormatDate(date, text));
  return Print(kGraphArea, 3, x - static_cast<int32_t>(std::strlen(text)) * 7 / 2, 184, text);
}

QMX_Status DrawGraph(const FePressureGraph &g)
{
  const PressureAxes &a = gAxes;
  MDW_TRY(WN_DAClearAll(Win(), kGraphArea, &scrfull));
  const TranspRecord transparent = {1, 0x0000};
  MDW_TRY(WN_DASetTransparency(Win(), kGraphArea, &transparent));
  MDW_TRY(WN_DASetGMode(Win(), kGraphArea, GR_MODE_COPY, &scrfull));
  MDW_TRY(LineType(0));
  // Pressure lines and labels.
  for (int32_t k = 0; k <= 6; ++k) {
    const int32_t y = kBottom + 25 * k;
    MDW_TRY(Colour(kGraphArea, kGrid));
    MDW_TRY(Line(kLeft, y, kWidth, 0));
    // Only every second line is labelled, which leaves out the top and bottom ones. The text is
    // set right-aligned at 9 pixels a character: "1006" starts at 46 - 36 - 2 = 8.
    if (k % 2 == 1) {
      char text[16];
      std::snprintf(text, sizeof text, "%3.0f", a.bottom + k * a.perDivision);
      MDW_TRY(Colour(kGraphArea, kBlack));
      MDW_TRY(Print(kGraphArea, 4, kLeft - 9 * static_cast<int32_t>(std::strlen(text)) - 2, y - 7, text));
    }
  }
  // Time lines and hours.
  int32_t hour = a.startHour;
  for (int32_t d = 0; d <= 6; ++d) {
    PressurePoint p{};
    fe_PressureGraphGetPixelPos(a.bottom, d * a.hoursPerDivision * 60.0, &p, a);
    MDW_TRY(Colour(kGraphArea, kGrid));
    MDW_TRY(Line(p.x, kBottom, 0, kHeight));
    if (d % 2 == 0) {
      char text[8];
      std::snprintf(text, sizeof text, "%02d", hour);
      MDW_TRY(Colour(kGraphArea, kBlack));
      MDW_TRY(Print(kGraphArea, 4, p.x - 18, 10, text));
      MDW_TRY(Print(kGraphArea, 3, p.x - 2, 10, ":00"));
    }
    // A division can be longer than a day, hence a loop rather than one subtraction.
    hour += a.hoursPerDivision;
    while (hour > 23) hour -= 24;
  }
  // The curve from the oldest reading towards the newest, readings of
  // status 1 only.
  MDW_TRY(Colour(kGraphArea, kBlack));
  // Index 0 is the newest reading and g.current the oldest, so the curve runs down the indices to
  // go from left to right.
  const int32_t last = g.current;
  PressurePoint from{};
  fe_PressureGraphGetPixelPos(g.sample[last], a.startMinute, &from, a);
  int32_t drawn = 1;
  for (int32_t i = last - 1; i >= 0; --i) {
    // A skipped reading leaves no gap: the next line joins its two neighbours. Time comes from the
    // index, so the later points keep their places.
    if (g.marker[i] != 1) continue;
    PressurePoint to{};
    fe_PressureGraphGetPixelPos(g.sample[i], a.startMinute + (last - i) * 30.0, &to, a);
    MDW_TRY(Line(from.x, from.y, to.x - from.x, to.y - from.y));
    from = to;
    ++drawn;
  }
  // A lone reading gives no line to draw, so a small circle marks it.
  if (drawn == 1) {
    const CircleRecord c = {from.x, from.y, 1};
    MDW_TRY(WN_SetFocus(Win(), FOCUS_WIDGET, WidgetClass::DrawArea, kGraphArea));
    MDW_TRY(wtk_ProcessEvent(Win(), ToolkitEvent::DrawCircle, const_cast<CircleRecord *>(&c), nullptr, &scrfull));
  }
  // Midnights.
  MDW_TRY(Colour(kGraphArea, kMidnight));
  MDW_TRY(WN_DAUsePattern(Win(), kGraphArea, 1));
  MDW_TRY(LineType(4));
  // Hours from the left edge to the first midnight, and the date that begins there. A start at 21
  // gives 3 and the next day's date; a start at 0 puts the start date on the edge itself.
  int32_t midnight = a.startHour == 0 ? 0 : 24 - a.startHour;
  int32_t date = a.startHour == 0 ? a.startDate : AddDays(a.startDate, 1);
  if (a.totalHours < midnight) {
    // No midnight falls within the graph, so the start date stands at the middle of the plot: 46 +
    // 320 / 2 = 206.
    MDW_TRY(DateCentred(a.startDate, 206));
  } else {
    for (; midnight <= a.totalHours; midnight += 24) {
      PressurePoint p{};
      fe_PressureGraphGetPixelPos(a.bottom, midnight * 60.0, &p, a);
      MDW_TRY(Line(p.x, kBottom, 0, kHeight));
      MDW_TRY(DateCentred(date, p.x));
      date = AddDays(date, 1);
    }
  }
  MDW_TRY(WN_DAUsePattern(Win(), kGraphArea, 0));
  return LineType(0);
}

QMX_Status ShowDate(FrontEndDB *ctx)
{
  int32_t time = 0, date = 0;
  mdw_UtcTime(ctx, &time, &date);
  char text[16] = "-- -- --";
  // A date of 0 means none is known, and the dashes stay.
  if (date != 0) MDW_TRY(fe_PressureGraphFormatDate(date, text));
  MDW_TRY(WN_DAClearAll(Win(), kDateArea, &scrfull));
  const TranspRecord transparent = {1, kDateBack};
  MDW_TRY(WN_DASetTransparency(Win(), kDateArea, &transparent));
  MDW_TRY(Colour(kDateArea, kBlack));
  return Print(kDateArea, 5, 7, 2, text);
}

}  // namespace

const PressureAxes &fe_PressureGraphLastAxes(void) { return gAxes; }

QMX_Status fe_SUB_ActivateBarometer(FrontEndDB *)
{
  MDW_TRY(Send(BE_CMD_SENSOR_REQUEST, 0, 0, 1));
  return Send(BE_CMD_SENSOR_REQUEST, 1, 0, 1);
}

QMX_Status fe_DeActivateSensor(FrontEndDB *)
{
  for (uint32_t sensor : {1u, 0u, 2u, 3u}) MDW_TRY(Send(BE_CMD_SENSOR_INIT, sensor, 0, 2));
  return QMX_SUCCESS;
}

// Fails on an index out of range, a log without a reading of status 1, or a time that can't be
// converted; *axes is then left untouched.
bool fe_PressureGraphAxes(const FePressureGraph &g, int32_t timeOffset, PressureAxes *axes)
{
  const int32_t last = g.current;
  if (last < 0 || last >= FE_PRESSURE_SAMPLES) return false;
  PressureAxes a{};
  bool any = false;
  for (int32_t i = 0; i <= last; ++i) {
    if (g.marker[i] != 1) continue;
    if (!any || g.sample[i] > a.maximum) a.maximum = g.sample[i];
    if (!any || g.sample[i] < a.minimum) a.minimum = g.sample[i];
    any = true;
  }
  if (!any) return false;
  // Whole mbar per division, so that the labels are whole numbers. Readings from 1003.2 to 1019.6
  // give ceil(17 / 6) = 3, an axis from 1003 to 1021 and 0.12 mbar a pixel. The minimum of 1 keeps
  // a constant pressure from giving a zero scale, by which the pixel mapping would divide.
  a.perDivision = std::ceil((std::ceil(a.maximum) - std::floor(a.minimum)) / 6.0);
  if (a.perDivision < 1.0) a.perDivision = 1.0;
  a.bottom = std::floor(a.minimum);
  a.top = a.bottom + 6.0 * a.perDivision;
  a.mbarPerPixel = (a.top - a.bottom) / kHeight;
  // The oldest reading in local time.
  int32_t newest = 0;
  const int32_t date = static_cast<int32_t>(g.date), time = static_cast<int32_t>(g.time);
  if (ut_date2time(0, date, time, &newest) != UT_TIME_OK) return false;
  // The log's date and time belong to the newest reading; the oldest lies 1800 seconds earlier for
  // each index.
  const int32_t oldest = newest + ut_timeofstosecs(timeOffset) - last * 1800;
  int32_t startDate = 0, startTime = 0;
  if (ut_time2date(oldest, &startDate, &startTime, 0) != UT_TIME_OK) return false;
  a.startDate = startDate;
  a.startHour = startTime / 10000;
  a.startMinute = startTime / 100 % 100;
  const int32_t spanMinutes = last * 30;
  int32_t hours = spanMinutes / 60;
  if (spanMinutes % 60 != 0 || a.startMinute != 0) ++hours;
  // Rounds up to whole hours per division. With last = 20 and a start at minute 15, 600 minutes
  // count as 11 hours, giving 2 hours a division, 12 in all and 2.25 minutes a pixel.
  a.hoursPerDivision = (std::max(hours, 1) + 5) / 6;
  a.totalHours = 6 * a.hoursPerDivision;
  a.minutesPerPixel = a.hoursPerDivision * 360.0 / kWidth;
  a.timeOffset = timeOffset;
  *axes = a;
  return true;
}

// Minutes count from the full hour at the left edge, not from the oldest reading. Only the upper
// ends are clamped. On a 2.25 minute scale, 615 minutes give x = 273 + 46 = 319.
void fe_PressureGraphGetPixelPos(double pressure, double minutes, PressurePoint *point, const PressureAxes &a)
{
  int32_t x = static_cast<int32_t>(minutes / a.minutesPerPixel + kLeft);
  int32_t y = static_cast<int32_t>((pressure - a.bottom) / a.mbarPerPixel + kBottom);
  point->x = x > kMaxX ? kMaxX : x;
  point->y = y > kMaxY ? kMaxY : y;
}

// Takes the date as ddmmyy and needs room for 16 characters in text. 50324 gives day 5, language
// text 18 and year 24; the blank after a one-digit day keeps the width equal. A month outside 1 to
// 12 shows as three blanks.
QMX_Status fe_PressureGraphFormatDate(int32_t date, char *text)
{
  const int32_t day = date / 10000, month = date / 100 % 100, year = date % 100;
  char month3[4] = "   ";
  const uint8_t *s = month >= 1 && month <= 12 ? cl_GetLangString(15 + month) : nullptr;
  if (s != nullptr) {
    // Longer month texts are cut to three characters.
    const int32_t n = s[0] < 3 ? s[0] : 3;
    for (int32_t i = 0; i < n; ++i) month3[i] = static_cast<char>(s[1 + i]);
  }
  std::snprintf(text, 16, "%d%s%s%02d", day, day < 10 ? " " : "", month3, year);
  return QMX_SUCCESS;
}

QMX_Status fe_DrawWeatherCoditionBitmap(int32_t condition)
{
  // The bitmaps run opposite to the conditions: 1 takes index 5 and 5 takes index 1. Other values
  // take index 0, which the update also uses when there is no valid forecast.
  const int32_t index = condition >= 1 && condition <= 5 ? 6 - condition : 0;
  MDW_TRY(WN_DAClearAll(Win(), kForecastArea, &scrfull));
  MDW_TRY(WN_DASetGMode(Win(), kForecastArea, GR_MODE_COPY, &scrfull));
  const PointRecord at = {20, 10};
  const BitmapBytes bitmap = {kForecastTable, static_cast<uint8_t>(index), 1, 1};
  return WN_DADrawBitmap(Win(), kForecastArea, &at, &bitmap, &scrfull);
}

QMX_Status wm_UpdateBarometerWindow(FrontEndDB *ctx, int32_t withValues)
{
  FeCtxNav *nav = fe_CtxNav(ctx);
  MDW_TRY(mdw_Create(&BarometerWD));
  const FeLiveData &v = nav->live;
  // Without withValues, an invalid pressure leaves the earlier value and symbol standing; with it,
  // the field is marked bad.
  if (v.pressureValid == 1 || withValues != 0) {
    if (v.pressureValid == 1) {
      UpdValue value{};
      value.d = std::floor(v.pressure + 0.5);
      MDW_TRY(WN_UFUpdate(Win(), 0, &value, &scrfull));
    } else {
      MDW_TRY(WN_UFBadValue(Win(), 0, &scrfull));
    }
    MDW_TRY(fe_DrawWeatherCoditionBitmap(v.weatherValid == 1 ? v.weather : 0));
    MDW_TRY(Refresh());
  }
  FePressureGraph &g = nav->live.pressureGraph;
  const int32_t offset = mdw_TimeOffset(ctx);
  if (g.logState == 2 && (g.drawnState != 1 || offset != gDrawnOffset)) {
    gDrawnOffset = offset;
    PressureAxes axes{};
    if (!fe_PressureGraphAxes(g, offset, &axes)) {
      MDW_TRY(WN_DAClearAll(Win(), kGraphArea, &scrfull));
      MDW_TRY(fe_SetAlarmToShow(kNoData));
    } else {
      MDW_TRY(fe_RemAlarm(kNoData));
      gAxes = axes;
      MDW_TRY(DrawGraph(g));
      MDW_TRY(Refresh());
    }
    // Set after the no-data case too, so the alarm isn't raised again on each update.
    g.drawnState = 1;
  }
  const uint32_t now = Qmx_Retrieve_Clock();
  // The unsigned difference stays right when the clock wraps round. The time is stored only after
  // both requests were sent, so a failed one is tried again at the next update.
  if (now - LastUpdatedTime > kRequestTicks) {
    MDW_TRY(fe_SUB_ActivateBarometer(ctx));
    LastUpdatedTime = now;
  }
  MDW_TRY(Refresh());
  return ShowDate(ctx);
}

QMX_Status wm_OpenBarometerWindow(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  // Opening the page again while it is current must not make it its own return page.
  if (wins->navWinId != FE_PAGE_BAROMETER) {
    wins->returnWinId = wins->navWinId;
    wins->navWinId = FE_PAGE_BAROMETER;
  }
  MDW_TRY(mdw_Create(&BarometerWD));
  fe_CtxNav(ctx)->live.pressureGraph.drawnState = 2;  // the graph is drawn on the page afresh
  // The log is asked for once below, not by the update as well.
  LastUpdatedTime = Qmx_Retrieve_Clock();
  MDW_TRY(wm_UpdateBarometerWindow(ctx, 1));
  MDW_TRY(mdw_Open(&BarometerWD));
  MDW_TRY(fe_SUB_ActivateBarometer(ctx));
  // Stamped again so that the interval runs from the request just sent.
  LastUpdatedTime = Qmx_Retrieve_Clock();
  return QMX_SUCCESS;
}

// Also clears the no-data alarm, which belongs to this page. The sensors are not stopped here;
// fe_DeActivateSensor is a separate call.
QMX_Status wm_CloseBarometerWindow(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  wins->navWinId = FE_PAGE_NONE;
  wins->returnWinId = FE_PAGE_BAROMETER;
  MDW_TRY(fe_RemAlarm(kNoData));
  return mdw_Close(&BarometerWD);
}
