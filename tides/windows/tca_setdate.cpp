// The Set Date window: the day of the tide and current windows, and the
// day of the general-information window when the fix gives none.
#include <cstdio>
#include <cstring>

#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_fix.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_nav.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/status/fe_status.h"
#include "frontend/status/fe_status_services.h"
#include "frontend/status/fe_coding.h"
#include "frontend/format/fe_time.h"
#include "gui/toolkit/wtk_lang.h"
#include "kernel/utilities/ut_calendar.h"
#include "menus/pages/wm_time_date.h"
#include "tides/windows/tca_windows.h"
#include "userdata/routes/rt_route.h"

// Takes a day from a nine-character date field and hands it to the tide and current windows or,
// for general information, to the navigation status. Opening notes who asked and the state of the
// fix; the move and select handlers then read the field's text back, since the edited date is held
// nowhere else. Confirming a tide day stores it with the station, returns to the window beneath or
// opens the one for the station's kind, and updates it. Leaving stores nothing and gives back the
// earlier dialog or status.
TcaWindow SetDateWD({129,
                     79,
                     222,
                     76,
                     0xFFFF,
                     {TcwItem{89, 50, 44, 18, 5, TCA_TXT_DATE}},
                     {},
                     {},
                     {},
                     {},
                     {TcwItem{10, 11, 202, 1}, TcwItem{10, 48, 202, 1}, TcwItem{10, 11, 1, 38},
                      TcwItem{211, 11, 1, 38}},
                     {},
                     {},
                     {TcwItem{11, 12, 200, 36, 7, TextFieldKind::Date, 9, 0, TCA_TXT_JANUARY}}});

namespace {

// Returns from the calling function on a fatal status only; a warning is dropped and the next step
// runs. The do-while form makes it one statement, so it can follow an if without braces.
#define TCA_TRY(expr)                 \
  do {                                \
    const QMX_Status st_ = (expr);    \
    if (qmx_IsFatal(st_)) return st_; \
  } while (0)

// 1 while the window serves general information: confirming then leaves the station's day alone
// and no tide window is opened afterwards.
int32_t GInfoValue = 0;
// Compared on closing, so that a fix gained or lost while the dialog was up still reaches the
// graph.
int32_t FixOnSetDateOpen = 0;
// The dialog to go back to; 0 means that Set Date was opened from no dialog.
int32_t ReturnDialog = 0;
// Character position in the field: 0 and 1 are the day, 3 to 5 the month, 7 and 8 the year.
int32_t CurrentElement = 0;
int32_t SetDateOpen = 0;
// Month abbreviations of the language in use: three letters and a zero.
char MonthsTable[12][4];

ToolkitWindow *Win() { return &SetDateWD.win; }

void FillMonthsTable(void)
{
  // The names are fetched by counting up from January, so the twelve text numbers must stay
  // consecutive. The table is filled again for each parse, which lets it follow a change of
  // language.
  for (int32_t m = 0; m < 12; ++m) {
    char name[16];
    tca_LangText(TCA_TXT_JANUARY + m, name, sizeof name);
    // Cut to three letters and padded with blanks, as the field shows it.
    int32_t n = 0;
    for (; n < 3 && name[n]; ++n) MonthsTable[m][n] = name[n];
    for (; n < 3; ++n) MonthsTable[m][n] = ' ';
    MonthsTable[m][3] = '\0';
  }
}

// Reads two characters without looking at the length, so the caller must have checked it. Anything
// but two digits gives -1, which cannot be mistaken for the value 0.
int32_t Digits(const char *t, int32_t at)
{
  const char a = t[at], b = t[at + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
  return (a - '0') * 10 + (b - '0');
}

// Runs a fatal-stopping call with the status words swapped: the called
// function acts for the status the dialog was opened from.
template <typename F>
QMX_Status AsPrevious(FrontEndDB *f, F call)
{
  FeCtxHeader *hdr = fe_CtxHeader(f);
  std::swap(hdr->status, hdr->prevStatus);
  const QMX_Status st = call();
  // Swapped back before the result is returned, so a fatal status also leaves the two words in
  // their proper places.
  std::swap(hdr->status, hdr->prevStatus);
  return st;
}

}  // namespace

// Needed before tca_OpenSetDateWindow when the caller does not come through
// tca_ProcessDialogEvent, which notes the dialog itself.
void tca_SUB_SetReturnDialog(int32_t id) { ReturnDialog = id; }

ToolkitWindow *tca_WindowUnderSetDate(const FrontEndDB *frontEnd)
{
  if (fe_CtxHeader(frontEnd)->status != FE_ST_DIALOG || fe_CtxWindows(frontEnd)->dialog.id != FE_DLG_SET_DATE ||
      !SetDateOpen)
    return nullptr;
  if (ReturnDialog == FE_DLG_TIDE) return &TideWD.win;
  if (ReturnDialog == FE_DLG_CURRENT) return &CurrentWD.win;
  return nullptr;
}

int32_t tca_SUB_UnformatDate(const char *text, int32_t *date, double *dateValue)
{
  FillMonthsTable();
  *date = 0;
  *dateValue = 0.0;
  // The year is read at positions 7 and 8, so a shorter text must be turned away first.
  if (std::strlen(text) < 9) return 0;
  const int32_t day = Digits(text, 0), year = Digits(text, 7);
  int32_t month = 1;
  for (int32_t m = 0; m < 12; ++m)
    if (std::strncmp(text + 3, MonthsTable[m], 3) == 0) {
      month = m + 1;
      break;
    }
  if (day < 0 || year < 0) return 0;
  *dateValue = TD_BuildDate(day, month, year);
  int32_t d = 0;
  // The value is already stored when the calendar check fails: 31 February gives 0 and a zero
  // date, yet dateValue keeps what was built. The move handler tells the two cases apart by the
  // zero date.
  if (ut_ftodate(*dateValue, &d) != 1) return 0;
  *date = d;
  return 1;
}

// Steps one digit of the year and gives -1 when the result leaves 2 to 37. Tens up turns 12 into
// 22, but 35 would become 45 and is refused.
int32_t tca_SetDateYearStep(int32_t year, int32_t element, int32_t up)
{
  int32_t y = -1;
  if (element == 7)
    y = up ? (year + 10) % 100 : year - 10;
  else if (element == 8) {
    const int32_t u = year % 10;
    // The units turn round within their ten: 19 goes up to 10, and 10 goes down to 19.
    y = year - u + (up ? (u + 1) % 10 : (u == 0 ? 9 : u - 1));
  }
  return y >= 2 && y <= 37 ? y : -1;
}

QMX_Status tca_OpenSetDateWindow(FrontEndDB *frontEnd, int32_t forGeneralInfo)
{
  const FeCtxNav *nav = fe_CtxNav(frontEnd);
  const FeCtxHeader *hdr = fe_CtxHeader(frontEnd);
  GInfoValue = forGeneralInfo;
  if (forGeneralInfo == 1) ReturnDialog = 0;
  TCA_TRY(tcw_Create(&SetDateWD));
  int32_t date = 0;
  if (ut_ftodate(nav->utcDate, &date) != 1) date = 0;
  // Dates are numbers of the form DDMMYY, so the remainder by 100 is the year. A failed conversion
  // left 0, which this test also rejects.
  const bool known = date % 100 >= 2 && date % 100 <= 37;
  if (!known) {
    // The station's day changes only when the user confirms a date.
    date = 10102;
  } else if (hdr->constDB && fe_PCONST_GetTimeMode(hdr->constDB) == 2) {
    double ld = 0.0, lt = 0.0;
    const double offset = cdb_GetDouble(hdr->constDB, CDB_LOCAL_TIME_OFFSET);
    int32_t local = 0;
    // The local day replaces the UTC day only if it stays in range: 31 December 2037 with a local
    // time already in 2038 keeps the UTC day.
    if (TD_CalcLocalTimeAndDate(nav->utcDate, nav->utcTime, offset, &ld, &lt) == QMX_SUCCESS &&
        ut_ftodate(ld, &local) == 1 && local % 100 >= 2 && local % 100 <= 37)
      date = local;
  }
  ToolkitWindow *w = Win();
  TCA_TRY(WN_SetFocus(w, 3, WidgetClass::TextField, 0));
  TCA_TRY(WN_TFSetValue(w, 0, &date, &scrfull));
  TCA_TRY(WN_TFSetElem(w, 0, 0, &scrfull));
  CurrentElement = 0;
  TCA_TRY(WN_TFSelect(w, 0, 1, &scrfull));
  FixOnSetDateOpen = fe_CtxFix(frontEnd)->fixState;
  TCA_TRY(WN_WinOpen(w, 129, 79, &scrfull));
  // Set only after the window has opened, so a failed opening leaves nothing for the close routine
  // to close.
  SetDateOpen = 1;
  return QMX_SUCCESS;
}

QMX_Status tca_ProcessDialogEvent(FrontEndDB *frontEnd)
{
  FeCtxWindows *wins = fe_CtxWindows(frontEnd);
  fe_CtxHeader(frontEnd)->event = ME_NONE;
  // Saved before the next line overwrites the identifier; otherwise closing could not find its way
  // back.
  ReturnDialog = wins->dialog.id;
  wins->dialog.id = FE_DLG_SET_DATE;
  CurrentElement = 0;
  return tca_OpenSetDateWindow(frontEnd, 0);
}

QMX_Status tca_ProcessSetDateMoveOptEvent(FrontEndDB *frontEnd, const FeDialog *dialog)
{
  fe_CtxHeader(frontEnd)->event = ME_NONE;
  TCA_TRY(tcw_Create(&SetDateWD));
  ToolkitWindow *w = Win();
  char text[WTF_TEXT_SIZE] = {};
  TCA_TRY(WN_TFKbdConfirm(w, 0, text, &scrfull));
  int32_t date = 0;
  double value = 0.0;
  tca_SUB_UnformatDate(text, &date, &value);
  const int32_t shown = static_cast<int32_t>(value);
  const int32_t year = shown % 100;
  switch (dialog->moveDir) {
  case 1:
  case 2: {
    const bool up = dialog->moveDir == 1;
    const int32_t e = CurrentElement;
    // Day and month are stepped by the toolkit; the year digits are handled below, where the range
    // can be kept.
    if (e == 0 || e == 1 || e == 3) return up ? WN_TFKbdUp(w, 0, &scrfull) : WN_TFKbdDown(w, 0, &scrfull);
    if (e != 7 && e != 8) return QMX_SUCCESS;
    const int32_t y = tca_SetDateYearStep(year, e, up);
    if (y < 0 || date == 0) return QMX_SUCCESS;
    // The new year set as a whole: no carry into the tens.
    int32_t day = shown / 10000;
    const int32_t month = shown / 100 % 100;
    // Dividing by 4 is enough for 2002 to 2037. Stepping 290212 to year 13 gives 280213 instead of
    // a day that does not exist.
    if (month == 2 && day == 29 && y % 4 != 0) day = 28;
    int32_t next = day * 10000 + month * 100 + y;
    TCA_TRY(WN_TFSetValue(w, 0, &next, &scrfull));
    return WN_TFSetElem(w, 0, e, &scrfull);
  }
  case 3:
  case 4:
    TCA_TRY(dialog->moveDir == 3 ? WN_TFKbdLeft(w, 0, &scrfull) : WN_TFKbdRight(w, 0, &scrfull));
    // The toolkit decides where the cursor lands, so the position is read back for the next up or
    // down key.
    return WN_TFGetElem(w, 0, &CurrentElement, &scrfull);
  default:
    // A key this dialog does not take: ignored.
    return QMX_SUCCESS;
  }
}

QMX_Status tca_SUB_CloseSetDateWindow(void)
{
  TCA_TRY(tcw_Create(&SetDateWD));
  TCA_TRY(WN_TFSelect(Win(), 0, 0, &scrfull));
  if (!SetDateOpen) return QMX_SUCCESS;
  // Cleared before the close, so a second call ends above without closing the window twice.
  SetDateOpen = 0;
  return WN_WinClose(Win(), -1, -1, &scrfull);
}

QMX_Status tca_ProcessSetDateSelectOptEvent(FrontEndDB *frontEnd)
{
  FeCtxHeader *hdr = fe_CtxHeader(frontEnd);
  hdr->event = ME_NONE;
  TCA_TRY(tcw_Create(&SetDateWD));
  ToolkitWindow *w = Win();
  char text[WTF_TEXT_SIZE] = {};
  TCA_TRY(WN_TFKbdConfirm(w, 0, text, &scrfull));
  int32_t date = 0;
  double value = 0.0;
  // A text that is no calendar date changes nothing: the window stays.
  if (!tca_SUB_UnformatDate(text, &date, &value)) return QMX_SUCCESS;
  TCA_TRY(WN_TFSelect(w, 0, 0, &scrfull));
  if (GInfoValue != 1) tca_STATION_SetDate(date);
  feDateValue = value;
  feTimeValue = 0.0;
  if (GInfoValue == 1) {
    hdr->event = ME_TO_NAVIGATION;
    TCA_TRY(tca_SUB_CloseSetDateWindow());
    hdr->status = hdr->prevStatus;
    hdr->prevStatus = FE_ST_DIALOG;
    fe_CtxWindows(frontEnd)->dialog.id = FE_DLG_NONE;
    return QMX_SUCCESS;
  }
  return tca_SUB_ManageCloseSetDateWindow(frontEnd, 1);
}

QMX_Status tca_ProcessLeaveSetDateEvent(FrontEndDB *frontEnd)
{
  FeCtxHeader *hdr = fe_CtxHeader(frontEnd);
  FeCtxWindows *wins = fe_CtxWindows(frontEnd);
  hdr->event = ME_NONE;
  if (GInfoValue != 1) return tca_SUB_ManageCloseSetDateWindow(frontEnd, 0);
  TCA_TRY(tca_SUB_CloseSetDateWindow());
  if (wins->navWinId == FE_PAGE_TIDE_INFO) {
    hdr->event = ME_TO_NAVIGATION;
  } else {
    hdr->status = hdr->prevStatus;
    hdr->prevStatus = FE_ST_DIALOG;
  }
  wins->dialog.id = FE_DLG_NONE;
  return QMX_SUCCESS;
}

QMX_Status tca_SUB_ManageCloseSetDateWindow(FrontEndDB *frontEnd, int32_t confirmed)
{
  FeCtxWindows *wins = fe_CtxWindows(frontEnd);
  FeCtxHeader *hdr = fe_CtxHeader(frontEnd);
  const FeCtxFix *fix = fe_CtxFix(frontEnd);
  TCA_TRY(tca_SUB_CloseSetDateWindow());
  const int32_t back = ReturnDialog;
  // Leaving without a date only puts the earlier dialog back; with none, the status from before
  // the dialog returns.
  if (!confirmed) {
    wins->dialog.id = back;
    if (back == 0) {
      hdr->status = hdr->prevStatus;
      hdr->prevStatus = FE_ST_DIALOG;
    }
    return QMX_SUCCESS;
  }
  // The tide or current window was never closed beneath this one, so its identifier is enough and
  // only its contents need the update below.
  if (back == FE_DLG_TIDE || back == FE_DLG_CURRENT) {
    wins->dialog.id = back;
  } else {
    if (hdr->prevStatus == FE_ST_PLAN)
      TCA_TRY(AsPrevious(frontEnd, [frontEnd] { return fe_DisableCoordsWindows(frontEnd); }));
    if (back == 0) {
      TCA_TRY(fe_CloseCurrentPlanWindow(frontEnd, 1));
      TCA_TRY(fe_SelectBackEndDataMessages(FE_ST_PLAN, FE_ST_DIALOG));
      if (hdr->prevStatus == FE_ST_NAVIGATION) TCA_TRY(fe_RouteManagement(frontEnd, 3, 1, nullptr));
    } else {
      // The goto-nearest display is left (its leave already rebuilds the
      // route of the navigation status) and the chosen entry's chart
      // database selected.
      TCA_TRY(tca_LeaveGotoNearest(frontEnd));
    }
    const int32_t q = tca_STATION_GetSiteQual();
    wins->dialog.id = q == TCA_QUAL_TIDE ? FE_DLG_TIDE : FE_DLG_CURRENT;
    if (q != TCA_QUAL_TIDE && q != TCA_QUAL_CURRENT) return TCA_BAD_WINDOW;
    TCA_TRY(tca_ShowTideCurrentWindow(q == TCA_QUAL_TIDE ? &TideWD.win : &CurrentWD.win));
  }
  TCA_TRY(tca_UpdateTideOrCurrent(frontEnd));
  if (fix->fixState != FixOnSetDateOpen) {
    if (fix->fixState == 6) return tca_ManageNoFix(frontEnd);
    if (fix->fixState == 4) return tca_ManageFix(frontEnd);
  }
  return QMX_SUCCESS;
}
