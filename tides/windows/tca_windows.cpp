// The tide and current windows: their descriptions, the station they show,
// opening for a chosen station and the handlers of dialogs 42 and 43.
#include "tides/windows/tca_windows.h"

#include <cstring>

#include "chart/slots/cdt_context.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/fe_upcalls.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_chart.h"
#include "frontend/task/fe_ctx_fix.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_nav.h"
#include "frontend/task/fe_ctx_portdb.h"
#include "frontend/task/fe_ctx_targets.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/chartscreen/fe_portdb.h"
#include "frontend/status/fe_status.h"
#include "frontend/status/fe_status_services.h"
#include "frontend/status/fe_coding.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/format/fe_time.h"
#include "kernel/tasks/qmx_page.h"
#include "kernel/utilities/ut_calendar.h"
#include "menus/datawindows/mm_datawin.h"
#include "tides/stations/tc_portcode.h"
#include "userdata/nearest/gn_services.h"
#include "userdata/routes/rt_route.h"
#include "userdata/memory/rtm_page.h"
#include "userdata/ud_status_services.h"

namespace {

// Shows the tide or current graph of one station in one of two fixed windows, picked by the
// station's kind. Opening checks the year and the data first: a year outside the tables leads to
// the Set Date window, missing data to an alarm, and otherwise the window is shown and then filled
// by tca_UpdateTideOrCurrent. Keys then change the day or move the cursor, while the fix handlers
// keep the 'now' line in step with the position fix. Leaving closes the window and restores the
// chart's database and the earlier status. The station's kind, code and day are shared through the
// tca_STATION calls.
#define TCA_TRY(expr)                 \
  do {                                \
    const QMX_Status st_ = (expr);    \
    if (qmx_IsFatal(st_)) return st_; \
  } while (0)

// Labels and fields lying on a filled rectangle name that rectangle's colour as their back: kRow
// for the low-water and ebb rows, kBox for the cursor box. Change the two together.
constexpr uint16_t kWhite = 0xFFFF, kBlack = 0x0000, kDark = 0x000E, kRow = 0x87DF, kBox = 0xDEDB;
constexpr int32_t kSmall = 2, kMid = 3;
// Update-field formats.
constexpr int32_t kNumber = 2, kWhole = 0, kTime = 13 | WUF_PAD_ZEROS, kDate = 12 | WUF_PAD_ZEROS;

// The height follows the font: 11 for the small one, 13 for the other. A back of -1 is used where
// no coloured rectangle lies beneath.
constexpr TcwItem L(int32_t x, int32_t y, int32_t w, int32_t id, int32_t font = kSmall, int32_t back = -1)
{
  return TcwItem{x, y, w, font == kSmall ? 11 : 13, font, id, 0, 0, 0, kBlack, back};
}
constexpr TcwItem Time(int32_t x, int32_t y, int32_t back = -1)
{
  return TcwItem{x, y, 35, 12, kSmall, kTime, 0, 0, 0, kBlack, back};
}
constexpr TcwItem Num(int32_t x, int32_t y, int32_t w, int32_t digits, int32_t back = -1)
{
  return TcwItem{x, y, w, 12, kSmall, kNumber, digits, 2, 0, kBlack, back};
}
constexpr TcwItem Angle(int32_t x, int32_t y, int32_t back = -1)
{
  return TcwItem{x, y, 35, 12, kSmall, kWhole, 3, 0, 0, kBlack, back};
}
// Lies in the dark header bar, hence white on kDark. It starts at 400, where the header's text
// area ends, and its 80 columns reach the right edge of the 480-wide window.
constexpr TcwItem DayField() { return TcwItem{400, 218, 80, 16, kMid, kDate, 0, 0, TCA_TXT_JANUARY, kWhite, kDark}; }
constexpr TcwItem A(int32_t x, int32_t y, int32_t w, int32_t h, int32_t back = -1)
{
  return TcwItem{x, y, w, h, 0, 0, 0, 0, 0, kBlack, back};
}
constexpr TcwItem R(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t fill)
{
  return TcwItem{x, y, w, h, 0, 0, 0, 0, 0, fill, -1};
}
// The kind of picture goes where a label has its text number, and the picture's number into the
// place that follows.
constexpr TcwItem Bmp(int32_t x, int32_t y, int32_t type, int32_t picture)
{
  return TcwItem{x, y, 35, 35, 0, type, picture, 0, 0, kBlack, -1};
}
constexpr TcwItem Text(int32_t x, int32_t y, int32_t id)
{
  return TcwItem{x, y, 8, 11, kSmall, id, 0, 0, 0, kBlack, -1};
}

// The frame of the graph and the rules of the value table.
#define TCA_GRAPH_LINES                                                                                    \
  TcwItem{277, 84, 195, 1}, TcwItem{277, 200, 195, 1}, TcwItem{277, 84, 1, 117}, TcwItem{471, 84, 1, 117}, \
      TcwItem{3, 128, 216, 1}, TcwItem                                                                     \
  {                                                                                                        \
    3, 60, 216, 1                                                                                          \
  }
// The port-name header, the cursor box and (tide) the low-water rows.
#define TCA_HEADER_RECT R(0, 218, 480, 16, kDark)
// These come first in both windows, so area numbers 0 to 2 mean the same in each. The second is
// the inside of the graph frame: from 278 it is 193 wide and stops just before the line at 471, so
// drawing there leaves the frame whole.
#define TCA_COMMON_AREAS A(405, 2, 50, 45), A(278, 85, 193, 115), A(278, 63, 200, 20)
#define TCA_TEXT_AREAS \
  TcwItem{0, 218, 400, 16, 0, 0, 0, 0, 0, kWhite, kDark}, TcwItem { 278, 202, 193, 12, 0, 0, 0, 0, 0, kBlack, -1 }

}  // namespace

// The place in each list is the number by which the code addresses a widget, so new entries must
// not shift the old ones. Label 0 is the one tca_ShowTideCurrentWindow rewords, and area 6, the
// last, receives the sun. High water has the rows at 112 and 82, low water the shaded ones at 98
// and 68.
TcaWindow TideWD(
    {0,
     0,
     480,
     234,
     kWhite,
     {L(5, 183, 80, TCA_TXT_LOCAL_TIME, kMid, kBox), L(146, 183, 60, TCA_TXT_HEIGHT, kSmall, kBox),
      L(4, 113, 78, TCA_TXT_HIGH_WATER), L(4, 98, 78, TCA_TXT_LOW_WATER, kSmall, kRow), L(98, 131, 40, TCA_TXT_TIME),
      L(142, 131, 44, TCA_TXT_HEIGHT), L(86, 24, 34, TCA_TXT_RISE), L(86, 10, 34, TCA_TXT_SET),
      L(250, 24, 150, TCA_TXT_MOON_PHASE), L(228, 207, 46, TCA_TXT_HEIGHT), L(436, 50, 40, TCA_TXT_TIME),
      L(190, 164, 14, TCA_TXT_METRES, kSmall, kBox), L(190, 112, 14, TCA_TXT_METRES), L(190, 82, 14, TCA_TXT_METRES),
      L(190, 98, 14, TCA_TXT_METRES, kSmall, kRow), L(190, 68, 14, TCA_TXT_METRES, kSmall, kRow),
      L(4, 83, 78, TCA_TXT_HIGH_WATER), L(4, 68, 78, TCA_TXT_LOW_WATER, kSmall, kRow)},
     {},
     {TCA_TEXT_AREAS},
     {TCA_COMMON_AREAS, A(228, 84, 48, 117), A(250, 10, 150, 12), A(110, 164, 24, 40, kBox), A(2, 10, 35, 35)},
     {Bmp(175, 10, TCA_BMP_SUN_MOON, 24)},
     {TCA_GRAPH_LINES},
     {TCA_HEADER_RECT, R(3, 161, 216, 40, kBox), R(3, 96, 216, 15, kRow), R(3, 66, 216, 15, kRow)},
     {Num(136, 164, 50, 7, kBox), Time(84, 112), Num(137, 112, 50, 7), Time(84, 82), Num(137, 82, 50, 7),
      Time(84, 98, kRow), Num(137, 98, 50, 7, kRow), Time(84, 68, kRow), Num(137, 68, 50, 7, kRow), Time(130, 24),
      Time(130, 10), Time(40, 24), Time(40, 10), DayField(), Time(6, 164, kBox)},
     {}});

// Label 0 and area 6 have the same use as in the tide window. The value rows start at field 2 and
// take four fields each: time, speed, angle and slack time. The third row therefore begins at
// field 2 + 2 * 4 = 10, which is the time at height 81.
TcaWindow CurrentWD({0,
                     0,
                     480,
                     234,
                     kWhite,
                     {L(4, 182, 78, TCA_TXT_LOCAL_TIME, kMid, kBox),
                      L(82, 182, 44, TCA_TXT_SPEED, kSmall, kBox),
                      L(178, 182, 40, TCA_TXT_ANGLE, kSmall, kBox),
                      L(4, 113, 44, TCA_TXT_FLOOD),
                      L(4, 97, 44, TCA_TXT_EBB, kSmall, kRow),
                      L(4, 81, 44, TCA_TXT_FLOOD),
                      L(4, 65, 44, TCA_TXT_EBB, kSmall, kRow),
                      L(4, 142, 40, TCA_TXT_MAX),
                      L(50, 142, 36, TCA_TXT_TIME),
                      L(89, 142, 36, TCA_TXT_SPEED),
                      L(128, 142, 36, TCA_TXT_ANGLE),
                      L(167, 142, 40, TCA_TXT_SLACK),
                      L(169, 131, 30, TCA_TXT_AT),
                      L(86, 24, 34, TCA_TXT_RISE),
                      L(86, 10, 34, TCA_TXT_SET),
                      L(250, 24, 150, TCA_TXT_MOON_PHASE),
                      L(222, 207, 50, TCA_TXT_SPEED),
                      L(436, 50, 40, TCA_TXT_TIME),
                      L(92, 128, 30, TCA_TXT_KNOTS),
                      L(86, 197, 4, 83, kSmall, kBox)},
                     {Text(147, 197, 1), Text(147, 163, 2), Text(165, 180, 3), Text(129, 180, 4)},
                     {TCA_TEXT_AREAS},
                     {TCA_COMMON_AREAS, A(221, 84, 55, 117), A(250, 10, 150, 12), A(137, 173, 26, 24, kBox),
                      A(2, 10, 35, 35)},
                     {Bmp(175, 10, TCA_BMP_SUN_MOON, 24)},
                     {TCA_GRAPH_LINES},
                     {TCA_HEADER_RECT, R(3, 161, 216, 50, kBox), R(3, 95, 216, 15, kRow), R(3, 63, 216, 15, kRow)},
                     {Num(81, 163, 44, 5, kBox),
                      Angle(172, 163, kBox),
                      Time(50, 113),
                      Num(89, 113, 35, 5),
                      Angle(128, 113),
                      Time(167, 113),
                      Time(50, 97, kRow),
                      Num(89, 97, 35, 5, kRow),
                      Angle(128, 97, kRow),
                      Time(167, 97, kRow),
                      Time(50, 81),
                      Num(89, 81, 35, 5),
                      Angle(128, 81),
                      Time(167, 81),
                      Time(50, 65, kRow),
                      Num(89, 65, 35, 5, kRow),
                      Angle(128, 65, kRow),
                      Time(167, 65, kRow),
                      Time(130, 24),
                      Time(130, 10),
                      Time(40, 24),
                      Time(40, 10),
                      DayField(),
                      Time(6, 163, kBox)},
                     {}});

// A copy of the drawing context, taken each time a tide or current window is shown.
SerrindexContext TCSerrindexContext;

namespace {

// Null for any other kind. The leave handler takes that as having no window to close, and
// tca_ShowTideCurrentWindow refuses it.
ToolkitWindow *WindowOfQual(int32_t q)
{
  return q == TCA_QUAL_TIDE ? &TideWD.win : q == TCA_QUAL_CURRENT ? &CurrentWD.win : nullptr;
}

// The local date of the fix as DDMMYY (0 when there is none).
int32_t LocalFixDate(FrontEndDB *frontEnd, double *time)
{
  double d = 0.0, t = 0.0;
  fe_LocalDateTime(frontEnd, &d, &t);
  int32_t date = 0;
  // 0 is no possible DDMMYY date, so callers can use it as the sign of failure. The time is still
  // handed over in that case.
  if (ut_ftodate(d, &date) != 1) date = 0;
  if (time) *time = t;
  return date;
}

}  // namespace

QMX_Status tca_DrawSun(ToolkitWindow *window, int32_t area)
{
  TCA_TRY(WN_DAClearAll(window, area, &scrfull));
  const ColorRecord rays{10, 0xFC00}, disc{10, 0xFFE0};
  TCA_TRY(WN_DASetColor(window, area, &rays, &scrfull));
  // Each record is a start point and an extent, not two end points: {5, 29, 23, -23} runs from (5,
  // 29) to (28, 6).
  const DrawLineRecord lines[] = {{17, 1, 0, 32}, {1, 17, 32, 0}, {5, 5, 23, 23}, {5, 29, 23, -23}};
  for (const DrawLineRecord &l : lines) TCA_TRY(WN_DADrawLine(window, area, &l, &scrfull));
  // The colour changes after the rays are drawn, so the disc covers the place where they cross.
  TCA_TRY(WN_DASetColor(window, area, &disc, &scrfull));
  // The disc as rows of a circle of radius 8 round (17, 17).
  for (int32_t dy = -8; dy <= 8; ++dy) {
    // Half becomes the largest whole number that stays inside the circle. For dy = 5 it is 6,
    // since 36 + 25 = 61 fits and 49 + 25 = 74 does not, so the row runs from 11 to 23.
    int32_t half = 0;
    while ((half + 1) * (half + 1) + dy * dy <= 64) ++half;
    const DrawLineRecord row{17 - half, 17 + dy, 2 * half, 0};
    TCA_TRY(WN_DADrawLine(window, area, &row, &scrfull));
  }
  return QMX_SUCCESS;
}

// Only the Set Date window is made here; the tide and current windows are made when they are
// shown.
QMX_Status tca_InitAllObjects(void) { return tcw_Create(&SetDateWD); }

QMX_Status tca_GetCurrGraphStructs(ToolkitWindow **window, GraphImage **graph)
{
  // For an unknown kind neither pointer is written. The fix handlers end quietly on that answer,
  // while the key handlers pass it through TCA_TRY.
  switch (tca_STATION_GetSiteQual()) {
  case TCA_QUAL_TIDE: *window = &TideWD.win, *graph = &TideGraph; return QMX_SUCCESS;
  case TCA_QUAL_CURRENT: *window = &CurrentWD.win, *graph = &CurrentGraph; return QMX_SUCCESS;
  default: return TCA_BAD_CODE;
  }
}

GraphImage *tca_GetTideGraph(void) { return &TideGraph; }
GraphImage *tca_GetCurrentGraph(void) { return &CurrentGraph; }

// Also moves the station to the UTC day of the fix, but only after the year has passed the check.
// The answer is written only on success, so the caller has to set it beforehand.
QMX_Status tca_SUB_CheckDataPresent(FrontEndDB *frontEnd, int32_t *present)
{
  int32_t date = 0;
  if (ut_ftodate(fe_CtxNav(frontEnd)->utcDate, &date) != 1) date = 0;
  const int32_t year = date % 100;
  if (year < 2 || year > 37) return TCA_YEAR_OUTSIDE;
  tca_STATION_SetDate(date);
  const int32_t q = tca_STATION_GetSiteQual();
  if (q != TCA_QUAL_TIDE && q != TCA_QUAL_CURRENT) return TCA_BAD_WINDOW;
  SerrindexContext *sx = &fe_CtxPortDb(frontEnd)->sxDraw;
  // The drawing context is shared, so its filter is changed for this one question and put back
  // before the result is examined, even when that result is fatal.
  const int32_t saved = sx->qualifier;
  sx_SetFilterQualifier(sx, q);
  // Asked of the station's own kind: only "no data" answers count as none.
  int32_t offset = 0;
  const QMX_Status s = tc_GetTimeMeridian(sx, tca_STATION_GetSiteCode(), q == TCA_QUAL_CURRENT, &offset);
  sx->qualifier = saved;
  if (tc_IsFatal(s)) return s;
  *present = s == TC_NO_DATA || s == 0x10010014u ? 0 : 1;
  return QMX_SUCCESS;
}

QMX_Status tca_ShowTideCurrentWindow(ToolkitWindow *window)
{
  FrontEndDB *fe = fe_GetFrontendDB();
  const FeCtxHeader *hdr = fe_CtxHeader(fe);
  // Whoever comes from the goto-nearest list must have left it before this copy, because leaving
  // selects the database of the chosen entry.
  std::memcpy(&TCSerrindexContext, &fe_CtxPortDb(fe)->sxDraw, sizeof TCSerrindexContext);
  int32_t label = TCA_TXT_CURSOR;
  // Without a fix there is no present time to show, so the label names the cursor; otherwise it
  // names the kind of time in use.
  if (fe_CtxFix(fe)->fixState != 6)
    label = hdr->constDB && fe_PCONST_GetTimeMode(hdr->constDB) == 2 ? TCA_TXT_LOCAL_TIME : TCA_TXT_GMT;
  // Tested before the choice below, which would take every pointer other than the tide window for
  // the current window.
  if (window != &TideWD.win && window != &CurrentWD.win) return TCA_BAD_WINDOW;
  TCA_TRY(tcw_Create(window == &TideWD.win ? &TideWD : &CurrentWD));
  TCA_TRY(WN_LLSetLangCode(window, 0, label, &scrfull));
  TCA_TRY(WN_SetFocus(window, 2, WidgetClass::Window, 0));
  TCA_TRY(WN_WinOpen(window, -1, -1, &scrfull));
  // The window comes up with labels and sun only; the caller must run tca_UpdateTideOrCurrent to
  // fill in the values.
  return tca_DrawSun(window, 6);
}

QMX_Status tca_SUB_CloseTideCurrentWindow(ToolkitWindow *window) { return WN_WinClose(window, -1, -1, &scrfull); }

QMX_Status tca_OpenFirstTideCurrentWindow(FrontEndDB *frontEnd, ToolkitWindow *window)
{
  fe_CtxHeader(frontEnd)->event = ME_NONE;
  TCA_TRY(fe_DisableCoordsWindows(frontEnd));
  TCA_TRY(tca_ShowTideCurrentWindow(window));
  return tca_UpdateTideOrCurrent(frontEnd);
}

QMX_Status tca_OpenStation(FrontEndDB *frontEnd, int32_t fromDialog)
{
  FeCtxWindows *wins = fe_CtxWindows(frontEnd);
  int32_t present = 0;
  const QMX_Status st = tca_SUB_CheckDataPresent(frontEnd, &present);
  // Handled before the general test because it is a normal way on: the user picks a day, and
  // confirming it opens the station's window from the Set Date code.
  if (st == TCA_YEAR_OUTSIDE) {
    wins->dialog.id = FE_DLG_SET_DATE;
    tca_SUB_SetReturnDialog(fromDialog);
    return tca_OpenSetDateWindow(frontEnd, 0);
  }
  TCA_TRY(st);
  // The dialog the user came from stays in charge, so with a search list open another entry can be
  // chosen.
  if (!present) {
    wins->dialog.id = fromDialog;
    return fe_SetAlarmToShow(TCA_ALARM_NO_DATA);
  }
  if (fromDialog == FE_DLG_GOTO_NEAREST) TCA_TRY(tca_LeaveGotoNearest(frontEnd));
  const int32_t q = tca_STATION_GetSiteQual();
  wins->dialog.id = q == TCA_QUAL_TIDE ? FE_DLG_TIDE : FE_DLG_CURRENT;
  if (fromDialog == 0) TCA_TRY(fe_CloseCurrentPlanWindow(frontEnd, 1));
  return tca_OpenFirstTideCurrentWindow(frontEnd, WindowOfQual(q));
}

QMX_Status tca_LeaveGotoNearest(FrontEndDB *frontEnd)
{
  FeCtxHeader *hdr = fe_CtxHeader(frontEnd);
  TCA_TRY(fe_GNCloseExitForTideCurrent(frontEnd));
  // The close gave back the status the search started from: the window
  // opens over it as a dialog.
  hdr->prevStatus = hdr->status;
  // Must follow the line above: in the other order both words would say dialog and the status to
  // return to would be lost.
  hdr->status = FE_ST_DIALOG;
  const int32_t n = GN_SearchCtx.count > 0 ? fe_CtxTargets(frontEnd)->gn.selected : -1;
  // The selection is checked against both the number found and the size of the table before it is
  // used as an index. With nothing selected the database stays as it is.
  if (n < 0 || n >= GN_SearchCtx.count || n >= GN_MAX_RESULTS) return QMX_SUCCESS;
  return fe_initDrawSXContext(frontEnd, GN_SearchCtx.result[n].chart);
}

QMX_Status tca_SelectShownChartDatabase(FrontEndDB *frontEnd)
{
  MapContext *map = nullptr;
  // No chart on display is no error here: the leave handler has to be able to finish.
  if (fe_GetMapContext(&map, 0) != QMX_SUCCESS || map == nullptr) return QMX_SUCCESS;
  return fe_initDrawSXContext(frontEnd, map->header.chart);
}

QMX_Status tca_ProcessLeaveTideCurrentEvent(FrontEndDB *frontEnd)
{
  FeCtxHeader *hdr = fe_CtxHeader(frontEnd);
  FeCtxWindows *wins = fe_CtxWindows(frontEnd);
  const FeCtxFix *fix = fe_CtxFix(frontEnd);
  hdr->event = ME_NONE;
  // Kept in a local because the header's word is overwritten further down, while the choices after
  // that still depend on it.
  const int32_t previous = hdr->prevStatus;
  // Leaving always leaves: a station of no known kind has no window to
  // hide, and the key must not stop the system.
  ToolkitWindow *w = WindowOfQual(tca_STATION_GetSiteQual());
  if (w) TCA_TRY(tca_ResetAllValGraph());
  TCA_TRY(fe_SelectBackEndDataMessages(FE_ST_DIALOG, previous));
  TCA_TRY(fe_Upcall(&FeUpcalls::request, frontEnd, FE_REQ_STANDARD_PAGE_CLOSE, 0));
  // A window that was never made has nothing to close, as when leaving comes before the first
  // showing.
  if (w && (w == &TideWD.win ? TideWD.created : CurrentWD.created)) TCA_TRY(tca_SUB_CloseTideCurrentWindow(w));
  // A station chosen in the goto-nearest list may have selected another
  // chart's database: the chart on display gets its own back.
  TCA_TRY(tca_SelectShownChartDatabase(frontEnd));
  hdr->status = previous;
  hdr->prevStatus = FE_ST_DIALOG;
  wins->dialog.id = FE_DLG_NONE;
  bool plan = previous == FE_ST_PLAN;
  if (previous == FE_ST_NAVIGATION) {
    if (fix->fixState == 6) {
      TCA_TRY(fe_CancelShipCursor(frontEnd));
      TCA_TRY(fe_Upcall(&FeUpcalls::request, frontEnd, FE_REQ_PLAN_STATUS, 0));
      // The request may or may not change the status, so the header is read again. Only a real
      // change to planning goes on to open a plan window.
      plan = hdr->status == FE_ST_PLAN;
      if (!plan) return QMX_SUCCESS;
    } else {
      if (fe_CtxChart(frontEnd)->autoZoom == 1) TCA_TRY(fe_EnableAutoZoom(frontEnd));
      wins->navWinId = FE_PAGE_NAVIGATION;
      TCA_TRY(fe_Upcall(&FeUpcalls::request, frontEnd, FE_REQ_NAV_PAGE_OPEN, 0));
    }
  }
  if (plan) {
    QMX_Page *page = &QMX_Pages_Table[QMX_PAGE_ROUTE];
    TCA_TRY(qmx_LockPage(page));
    int16_t count = 0;
    // A route page without data counts as an empty route: the count stays 0 and the status is
    // success.
    QMX_Status st = page->data ? rtm_GetCountOfLine(static_cast<const RTMPage *>(page->data), &count) : QMX_SUCCESS;
    if (!qmx_IsFatal(st)) {
      const bool hasFix = fix->fixState == 4 || fix->fixState == 5;
      // With a fix and no route lines yet, route planning is started first; every other case opens
      // the base planning page.
      if (hasFix && count == 0) {
        st = fd_StartRoutePlanningMode(frontEnd);
        if (!qmx_IsFatal(st)) st = fe_OpenCurrentPlanWindow(frontEnd, FE_PAGE_PLANNING);
      } else {
        st = fe_OpenCurrentPlanWindow(frontEnd, FE_PAGE_PLANNING_BASE);
      }
    }
    // Errors above are collected in st instead of returned, so the page is unlocked on every way
    // out of the block. The first error is reported ahead of one from the unlock.
    const QMX_Status unlock = qmx_UnlockPage(page);
    TCA_TRY(st);
    TCA_TRY(unlock);
  }
  // The coordinate windows were switched off on opening, and only navigation and planning get them
  // back here.
  if (previous != FE_ST_NAVIGATION && previous != FE_ST_PLAN) return QMX_SUCCESS;
  TCA_TRY(fe_EnableCoordsWindows(frontEnd));
  return fe_RefreshViewRange(frontEnd, 1);
}

namespace {

QMX_Status ChangeDay(FrontEndDB *frontEnd, int32_t days)
{
  fe_CtxHeader(frontEnd)->event = ME_NONE;
  // A day key without a valid day shown is ignored with a warning.
  double d = 0.0;
  if (ut_datetof(tca_STATION_GetDate(), &d) != 1) return TCA_TIME_INVALID;
  // The step is made on the calendar value, not on the DDMMYY number, so month and year ends
  // carry: one day after 311203 is 10104.
  fe_ApplyDaysToDate(&d, days);
  int32_t date = 0;
  if (ut_ftodate(d, &date) != 1) return TCA_TIME_INVALID;
  // The tables hold 2002-2037: the first and last days stay where they are.
  if (date == 311201 || date == 10138) {
    // A step of one day can only get here from the first or last day, so the day set is the one
    // already shown and the graph needs no update.
    tca_STATION_SetDate(date == 311201 ? 10102 : 311237);
    return QMX_SUCCESS;
  }
  tca_STATION_SetDate(date);
  return tca_UpdateTideOrCurrent(frontEnd);
}

}  // namespace

QMX_Status tca_PrevDayTideCurrentEvent(FrontEndDB *frontEnd) { return ChangeDay(frontEnd, -1); }
QMX_Status tca_NextDayTideCurrentEvent(FrontEndDB *frontEnd) { return ChangeDay(frontEnd, 1); }

QMX_Status tca_OperateOnTidePrediction(FrontEndDB *frontEnd, const FeDialog *dialog)
{
  ToolkitWindow *w = nullptr;
  GraphImage *g = nullptr;
  switch (dialog->moveDir) {
  case 1: return tca_NextDayTideCurrentEvent(frontEnd);
  case 2: return tca_PrevDayTideCurrentEvent(frontEnd);
  case 3:
  case 4:
    TCA_TRY(tca_GetCurrGraphStructs(&w, &g));
    return tca_MoveCursor(frontEnd, w, &scrfull, g, dialog->moveDir == 3 ? TCA_STEP_LEFT : TCA_STEP_RIGHT);
  // Other keys change nothing; they only report whether the station has a known kind.
  default: return tca_GetCurrGraphStructs(&w, &g);
  }
}

QMX_Status tca_MoveCursorTideCurrentGraph(FrontEndDB *frontEnd)
{
  fe_CtxHeader(frontEnd)->event = ME_NONE;
  ToolkitWindow *w = nullptr;
  GraphImage *g = nullptr;
  TCA_TRY(tca_GetCurrGraphStructs(&w, &g));
  return tca_MoveCursor(frontEnd, w, &scrfull, g, TCA_STEP_RIGHT);
}

QMX_Status tca_ManageHelp(FrontEndDB *frontEnd)
{
  ToolkitWindow *w = nullptr;
  GraphImage *g = nullptr;
  TCA_TRY(tca_GetCurrGraphStructs(&w, &g));
  // The cursor goes only while the 'now' line is there as well, so the graph is not left without
  // any line.
  if (!g->cursorShown || !g->nowShown) return QMX_SUCCESS;
  TCA_TRY(tca_DeleteCursor(frontEnd, w, g, &scrfull));
  return WN_WinRefresh(w, 1, &scrfull);
}

QMX_Status tca_ManageFix(FrontEndDB *frontEnd)
{
  if (fe_CtxNav(frontEnd)->live.dateValid != 1) return QMX_SUCCESS;
  ToolkitWindow *w = nullptr;
  GraphImage *g = nullptr;
  if (tca_GetCurrGraphStructs(&w, &g) != QMX_SUCCESS) return QMX_SUCCESS;
  const int32_t date = LocalFixDate(frontEnd, nullptr);
  if (date == 0) return TCA_TIME_INVALID;
  // The 'now' line belongs to today alone: with another day on show, a new fix leaves the graph as
  // it is.
  if (date != tca_STATION_GetDate()) return QMX_SUCCESS;
  if (g->cursorShown) TCA_TRY(tca_DrawEvenNow(frontEnd, w, &scrfull, g));
  return WN_WinRefresh(w, 1, &scrfull);
}

QMX_Status tca_ManageNoFix(FrontEndDB *frontEnd)
{
  ToolkitWindow *w = nullptr;
  GraphImage *g = nullptr;
  if (tca_GetCurrGraphStructs(&w, &g) != QMX_SUCCESS || !g->nowShown) return QMX_SUCCESS;
  TCA_TRY(tca_DeleteNow(w, g, &scrfull));
  // With the 'now' line gone and no cursor up, one is put in, so the graph still has a line to
  // read values from.
  if (!g->cursorShown) TCA_TRY(tca_UpdateCursorNow(frontEnd, w, &scrfull, g, 0));
  return WN_WinRefresh(w, 1, &scrfull);
}

QMX_Status tca_NewData(FrontEndDB *frontEnd)
{
  ToolkitWindow *w = nullptr;
  GraphImage *g = nullptr;
  TCA_TRY(tca_GetCurrGraphStructs(&w, &g));
  if (!g->nowShown) return QMX_SUCCESS;
  double t = 0.0;
  const int32_t date = LocalFixDate(frontEnd, &t);
  const int32_t now = fe_FETimeMins(t), line = fe_FETimeMins(g->nowTime);
  double station = 0.0;
  if (ut_datetof(tca_STATION_GetDate(), &station) != 1) return TCA_BAD_DATE;
  if (date != tca_STATION_GetDate()) {
    // Past midnight: the old day keeps no 'now' line.
    TCA_TRY(tca_DeleteNow(w, g, &scrfull));
    return WN_WinRefresh(w, 1, &scrfull);
  }
  // The line moves only when it is at least 15 minutes out, in either direction: drawn for minute
  // 600 it stays at 614 and moves at 615. This spares a redraw for each new position.
  if (now - line <= 14 && line - now <= 14) return QMX_SUCCESS;
  TCA_TRY(tca_MoveNow(frontEnd, w, &scrfull, g));
  TCA_TRY(tca_UpdateMoonphase(frontEnd));
  return WN_WinRefresh(w, 1, &scrfull);
}

// ---- The names the status machines call --------------------------------------------------------

QMX_Status tca_HelpEvent(FrontEndDB *ctx) { return tca_ManageHelp(ctx); }
QMX_Status tca_MoveGraphCursor(FrontEndDB *ctx) { return tca_MoveCursorTideCurrentGraph(ctx); }
// The 1 marks the date as meant for general information, so confirming it does not touch the
// station's day.
QMX_Status tca_OpenSetDate(FrontEndDB *ctx) { return tca_OpenSetDateWindow(ctx, 1); }
QMX_Status tca_SelectEvent(FrontEndDB *ctx) { return tca_ProcessSetDateSelectOptEvent(ctx); }
// The second argument is ignored: the direction comes from the dialog record, and the dialog's
// identifier decides which window gets the key.
QMX_Status tca_MoveOptEvent(FrontEndDB *ctx, int32_t)
{
  const FeCtxWindows *wins = fe_CtxWindows(ctx);
  if (wins->dialog.id == FE_DLG_SET_DATE) return tca_ProcessSetDateMoveOptEvent(ctx, &wins->dialog);
  return tca_OperateOnTidePrediction(ctx, &wins->dialog);
}
QMX_Status tca_OpenTideCurrent(FrontEndDB *ctx, int32_t from)
{
  // Any origin other than the goto-nearest list is passed on as 0, which makes tca_OpenStation
  // close the current plan window first.
  return tca_OpenStation(ctx, from == FE_DLG_GOTO_NEAREST ? FE_DLG_GOTO_NEAREST : 0);
}
