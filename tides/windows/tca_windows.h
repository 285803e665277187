// The tide window, the current window and the Set Date window: one station
// of the port database for one day (the graph with its cursor and 'now'
// line, the day's high and low waters or current maxima and slacks, the
// value at the cursor, sun and moon), opened from the go-to-nearest list
// or the plan status and driven by the dialog status (dialogs 42, 43, 44).
// Everything runs in the front-end task.
//
//   tca_STATION_SetSiteQual(5);
//   tca_STATION_SetSiteCode(code);
//   tca_OpenStation(ctx, 28);     // from the go-to-nearest list
#pragma once

#include <cstdint>

#include "chart/ports/sx_context.h"
#include "frontend/task/fe_ids.h"
#include "gui/gui.h"
#include "kernel/utilities/qmx_status.h"
#include "kernel/utilities/ut_calendar.h"
#include "tides/prediction/tc_bridge.h"
#include "tides/windows/tca_graph.h"
#include "userdata/nearest/tca_station.h"
#include "tides/windows/tca_window_desc.h"

struct FrontEndDB;
struct FeDialog;

enum : int32_t { TCA_QUAL_TIDE = 5, TCA_QUAL_CURRENT = 6 };

inline constexpr QMX_Status TCA_BAD_DATE = 0x0400000Fu;
inline constexpr QMX_Status TCA_YEAR_OUTSIDE = 0x140000A7u;
inline constexpr QMX_Status TCA_TIME_INVALID = 0x140000A8u;
inline constexpr QMX_Status TCA_NO_DATA = 0x10010017u;

// Alarms raised here.
enum : int32_t { TCA_ALARM_NO_DATA = 32, TCA_ALARM_NO_TIDE_ESTIMATE = 33 };

// Language strings of the windows.
enum : int32_t {
  TCA_TXT_BLANK = 15,
  TCA_TXT_JANUARY = 16,
  TCA_TXT_CURSOR = 46,
  TCA_TXT_METRES = 234,
  TCA_TXT_FEET = 235,
  TCA_TXT_FATHOMS = 236,
  TCA_TXT_KNOTS = 53,
  TCA_TXT_GMT = 110,
  TCA_TXT_TIME = 283,
  TCA_TXT_ANGLE = 284,
  TCA_TXT_FLOOD = 285,
  TCA_TXT_EBB = 286,
  TCA_TXT_SLACK = 287,
  TCA_TXT_HEIGHT = 288,
  TCA_TXT_DATE = 290,
  TCA_TXT_NOW = 292,
  TCA_TXT_MAX = 297,
  TCA_TXT_RISE = 300,
  TCA_TXT_SET = 301,
  TCA_TXT_LOCAL_TIME = 360,
  TCA_TXT_HIGH_WATER = 373,
  TCA_TXT_LOW_WATER = 374,
  TCA_TXT_KMH = 423,
  TCA_TXT_MPH = 424,
  TCA_TXT_INTERPOLATED = 498,
  TCA_TXT_SPEED = 561,
  TCA_TXT_IN = 725,
  TCA_TXT_DAY = 726,
  TCA_TXT_DAYS = 727,
  TCA_TXT_TODAY = 728,
  TCA_TXT_AT = 762,
  TCA_TXT_HIGH = 606,
  TCA_TXT_LOW = 607,
  TCA_TXT_MOON_PHASE = 608,
  TCA_TXT_NEW = 609,
  TCA_TXT_FIRST_QUARTER = 610,
  TCA_TXT_FULL = 633,
  TCA_TXT_LAST_QUARTER = 694,
  TCA_TXT_SHORT_TIME = 40,
};

// Bitmap types of the pictures.
enum : uint8_t { TCA_BMP_ARROWS = 4, TCA_BMP_SUN_MOON = 9, TCA_BMP_TREND = 23, TCA_BMP_MOON_PHASE = 27 };

extern TcaWindow TideWD, CurrentWD, SetDateWD;
// The windows' own copy of the front end's port-database context.
extern SerrindexContext TCSerrindexContext;

// A language string as a C string, cut to the buffer (empty when absent).
void tca_LangText(int32_t id, char *out, int32_t size);

// The sun icon, drawn in a draw area of 35 x 35 pixels.
QMX_Status tca_DrawSun(ToolkitWindow *window, int32_t area);

// ---- Creation -------------------------------------------------------------------------------------
// Makes the Set Date window. The tide and current windows, a whole-screen
// picture each, are made when they are first shown.
QMX_Status tca_InitAllObjects(void);
// The window and graph of the station's qualifier; 0x04000012 otherwise
// (outputs untouched).
QMX_Status tca_GetCurrGraphStructs(ToolkitWindow **window, GraphImage **graph);
GraphImage *tca_GetTideGraph(void);
GraphImage *tca_GetCurrentGraph(void);

// ---- Opening and closing --------------------------------------------------------------------------
QMX_Status tca_SUB_CheckDataPresent(FrontEndDB *frontEnd, int32_t *present);
QMX_Status tca_OpenFirstTideCurrentWindow(FrontEndDB *frontEnd, ToolkitWindow *window);
QMX_Status tca_ShowTideCurrentWindow(ToolkitWindow *window);
QMX_Status tca_SUB_CloseTideCurrentWindow(ToolkitWindow *window);
// The caller's whole sequence for the chosen station: the presence test,
// alarm 32 when there is no data (the dialog id is then 0), Set Date first
// when the fix date lies outside 2002-2037, else the window (dialog 42 or
// 43). `fromDialog`: 28 the go-to-nearest list, 0 the plan status.
QMX_Status tca_OpenStation(FrontEndDB *frontEnd, int32_t fromDialog);
// Leaves the goto-nearest display towards a station's window: the display
// closed and restored, the status Dialog over the one the search started
// from, the chosen entry's chart database selected.
QMX_Status tca_LeaveGotoNearest(FrontEndDB *frontEnd);
// Selects again the port database of the chart on display.
QMX_Status tca_SelectShownChartDatabase(FrontEndDB *frontEnd);

// ---- Handlers of dialogs 42 and 43 ---------------------------------------------------------------
QMX_Status tca_NewData(FrontEndDB *frontEnd);
QMX_Status tca_OperateOnTidePrediction(FrontEndDB *frontEnd, const FeDialog *dialog);
QMX_Status tca_ManageHelp(FrontEndDB *frontEnd);
QMX_Status tca_ProcessLeaveTideCurrentEvent(FrontEndDB *frontEnd);
QMX_Status tca_MoveCursorTideCurrentGraph(FrontEndDB *frontEnd);
QMX_Status tca_ManageFix(FrontEndDB *frontEnd);
QMX_Status tca_ManageNoFix(FrontEndDB *frontEnd);
QMX_Status tca_PrevDayTideCurrentEvent(FrontEndDB *frontEnd);
QMX_Status tca_NextDayTideCurrentEvent(FrontEndDB *frontEnd);

// ---- Fields ---------------------------------------------------------------------------------------
QMX_Status tca_UpdateTideOrCurrent(FrontEndDB *frontEnd);
// The tide window's table lists the day's high and low waters top row
// first in time order, each row labelled with its kind.
QMX_Status tca_UpdateTideFields(FrontEndDB *frontEnd);
enum { TCA_TIDE_ROWS = 4 };
// The language label and the time field (the height is the next field) of
// table row 0-3 counted from the top; -1 for another row.
int32_t tca_TideRowLabel(int32_t row);
int32_t tca_TideRowField(int32_t row);
QMX_Status tca_UpdateCurrentFields(FrontEndDB *frontEnd);
QMX_Status tca_UpdateTimeHeight(FrontEndDB *frontEnd);
QMX_Status tca_UpdateTimeSpeedAngle(FrontEndDB *frontEnd);
// The cursor fields of the window the graph belongs to (0x04000094 for
// another window).
QMX_Status tca_SUB_RefreshCursorFields(FrontEndDB *frontEnd, ToolkitWindow *window);
QMX_Status tca_RefreshTime(void);
QMX_Status tca_UpdateSunMoonFields(FrontEndDB *frontEnd, ToolkitWindow *window);
QMX_Status tca_UpdateMoonphase(FrontEndDB *frontEnd);
QMX_Status tca_SUB_UpdateInvalidMoonphase(void);
QMX_Status tca_UpdatePortName(void);
QMX_Status tca_UpdateDate(void);
QMX_Status tca_NoValidWindow(FrontEndDB *frontEnd);
QMX_Status tca_InvalidTimeHeight(void);
QMX_Status tca_InvalidTimeSpeedAngle(void);
QMX_Status tca_UpdateNoValidGraph(ToolkitWindow *window, GraphImage *graph, ScreenContext *screen);
// An event time HHMMSS (past 24:00 allowed) as the time of day it falls on.
QMX_Status tca_ConversionTime(int32_t time, double *out);

// The pure choices of the fields.
// Trend level of a height between the day's low and high: 0-3 (1 for a
// zero or unknown range).
int32_t tca_TrendLevel(double value, double low, double high);
// The moon-phase text and picture for the next quarter (kind 0 new, 1
// first quarter, 2 full, 3 last quarter) `days` whole days ahead.
void tca_MoonPhaseText(int32_t nextKind, int32_t days, char *text, int32_t size, int32_t *picture);
// The moon picture (bitmap table 27, 0-8) for the next quarter's kind and
// the days to it, as tca_NextMoonQuarter gives them.
int32_t tca_MoonPicture(int32_t nextKind, int32_t days);
// The next quarter after `instant` (local date and time, `offset` seconds
// from GMT) and the days to it: 0 when it falls on the instant's date, else
// rounded up. False when it cannot be found or is not later.
bool tca_NextMoonQuarter(int32_t offset, const ut_DateTime &instant, int32_t *kind, int32_t *days);
// The slack and maximum rows of a day of currents: field per record index
// (-1 none) and the counts; see the current window's table.
struct TcaCurrentRows {
  int32_t floods, ebbs, slackFlood, slackEbb;
  int32_t row[11];       // 1-4 for the record's row, 0 not shown
  int32_t slackCol[11];  // 1 the record is a slack shown in its row's slack column
};
void tca_CurrentRows(const CurrentValue *day, int32_t count, TcaCurrentRows *rows);

// ---- Set Date -------------------------------------------------------------------------------------
QMX_Status tca_ProcessDialogEvent(FrontEndDB *frontEnd);
QMX_Status tca_OpenSetDateWindow(FrontEndDB *frontEnd, int32_t forGeneralInfo);
QMX_Status tca_ProcessSetDateMoveOptEvent(FrontEndDB *frontEnd, const FeDialog *dialog);
QMX_Status tca_ProcessSetDateSelectOptEvent(FrontEndDB *frontEnd);
QMX_Status tca_ProcessLeaveSetDateEvent(FrontEndDB *frontEnd);
QMX_Status tca_SUB_CloseSetDateWindow(void);
QMX_Status tca_SUB_ManageCloseSetDateWindow(FrontEndDB *frontEnd, int32_t confirmed);
// 1 when the date text (DD Mmm YY) parses to a calendar date.
int32_t tca_SUB_UnformatDate(const char *text, int32_t *date, double *dateValue);
// The year a Set Date key gives for the year element (7 tens, 8 units),
// or -1 when the step would leave 2002-2037.
int32_t tca_SetDateYearStep(int32_t year, int32_t element, int32_t up);
// The tide or current window under the Set Date window, when Set Date is
// the open dialog over one (null otherwise): the status bar takes both off
// the screen and shows them again after it.
ToolkitWindow *tca_WindowUnderSetDate(const FrontEndDB *frontEnd);
void tca_SUB_SetReturnDialog(int32_t id);
