// The Other and AIS setup pages: the GPS receiver, the depth and water
// temperature sources (NMEA instruments or the fishfinder), the welcome
// message switch; AIS target processing and its CPA and TCPA alarms.
#include "frontend/status/fe_coding.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_windows.h"
#include "gui/gui.h"
#include "kernel/tasks/qmx.h"
#include "kernel/tasks/qmx_event.h"
#include "menus/menubar/mm_handlers.h"
#include "menus/menubar/mm_setup.h"
#include "menus/menubar/mm_setup_internal.h"
#include "menus/menubar/mm_setup_items.h"
#include "menus/mm_upcalls.h"
#include "menus/mm_window.h"
#include "menus/menubar/mm_dialog.h"
#include "frontend/task/fe_dialog_ids.h"

namespace {

// Handles the cursor keys, ENTER and leaving in the value windows of the Other and AIS pages. The
// dialog id in the shared state tells which window has the focus, and a handler erases that
// window's frame, frames the row one level up and then changes the id. GPS, depth and temperature
// sources take effect at each step, while the welcome and AIS choices wait for ENTER. The Input
// row has one level more: its list picks depth or temperature, and a source window beside it holds
// the choice.
constexpr int32_t kOtherPage = 4, kAisPage = 5;
constexpr int32_t kArrowCode = 12;
constexpr int32_t kInputFrame = 30;
constexpr uint32_t kFromNmea = 1, kFromFishfinder = 2;

// The source window of Input row `row` (0 depth, 1 temperature), its frame
// window and its dialog id.
MmSetupWin *SourceWin(int32_t row) { return row == 0 ? &OthersDepthsourcewindowWD : &OthersTempsourcewindowWD; }
int32_t SourceFrame(int32_t row) { return row == 0 ? 28 : 29; }
int32_t SourceDialog(int32_t row) { return row == 0 ? 132 : 133; }

QMX_Status InputRow(int32_t *row) { return mm_GetListElem(&OthersInpWD, row); }

// Stores the source and tells the running program about it. Element 1 is the fishfinder; another
// value is stored as given but signalled as NMEA, which matches how mm_InitOthersWindow reads it
// back.
QMX_Status SetSource(FrontEndDB *ctx, int32_t element, uint32_t field, int group)
{
  cdb_SetU32(fe_CtxHeader(ctx)->constDB, CDB_FISHFINDER + field, static_cast<uint32_t>(element));
  const bool depth = group == DEPTHSOURCE_EVT;
  // The group is cleared first, so that the flags of both sources are not set together after a
  // change.
  Handle_Error(Reset_Events(group));
  Handle_Error(Set_Event(group, element == 1 ? kFromFishfinder : kFromNmea));
  ut_CallSlot(mm_GetUpcalls()->useFishfinderSource, depth ? 1 : 0, element == 1 ? 1 : 0);
  return QMX_SUCCESS;
}

// Back to the page from a value window of the AIS page after ENTER, the
// page frame on `row`.
QMX_Status AisBackToPage(FrontEndDB *ctx, int32_t frame, int32_t element, int32_t item)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  MM_TRY(mm_MENU_DrawHilightBorder(frame, element, 0));
  // Needs the value window's id still in dialog.id to find the page frame, so the id changes on
  // the next line and not before.
  MM_TRY(mm_SetHilightOnSetupSubMenuWin(ctx));
  wins->dialog.id = MM_DLG_AIS_PAGE;
  wins->dialog.subState = item;
  return QMX_SUCCESS;
}

}  // namespace

QMX_Status mm_SetDepthSource(FrontEndDB *ctx, int32_t element)
{
  return SetSource(ctx, element, FFDB_DEPTH_SOURCE, DEPTHSOURCE_EVT);
}

QMX_Status mm_SetTempSource(FrontEndDB *ctx, int32_t element)
{
  return SetSource(ctx, element, FFDB_TEMP_SOURCE, TEMPSOURCE_EVT);
}

// mm_InitSetupPage passes over the Input row, so the two source windows are set here. The
// comparison gives element 1 for the fishfinder and 0 for any other stored value.
QMX_Status mm_InitOthersWindow(FrontEndDB *ctx)
{
  MM_TRY(mm_InitSetupPage(ctx, kOtherPage));
  const ConstDB *db = fe_CtxHeader(ctx)->constDB;
  MM_TRY(mm_SetListElem(&OthersDepthsourcewindowWD, cdb_GetU32(db, CDB_FISHFINDER + FFDB_DEPTH_SOURCE) == 1));
  return mm_SetListElem(&OthersTempsourcewindowWD, cdb_GetU32(db, CDB_FISHFINDER + FFDB_TEMP_SOURCE) == 1);
}

QMX_Status mm_InitAISWindow(FrontEndDB *ctx) { return mm_InitSetupPage(ctx, kAisPage); }

// The Input row's value window opened or closed with the source window of
// its current row.
QMX_Status mm_OthersInputOpened(FrontEndDB *, int32_t open)
{
  int32_t row = 0;
  MM_TRY(InputRow(&row));
  if (!open) {
    // Both windows are closed without asking which one is showing.
    MM_TRY(mm_CloseWindow(mm_Window(SourceWin(0))));
    return mm_CloseWindow(mm_Window(SourceWin(1)));
  }
  MM_TRY(WN_TXSelect(mm_Window(&OthersInpWD), 0, 1, &scrfull));
  MM_TRY(WN_TLSetTextCode(mm_Window(&OthersInpWD), 0, kArrowCode, &scrfull));
  return mm_OpenWindow(mm_Window(SourceWin(row)), -1, -1);
}

QMX_Status fe_OthersSubWinMoveOptEvent(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  const int32_t id = wins->dialog.id, move = wins->dialog.moveDir;
  int32_t before = 0, after = 0;
  if (id == FE_DLG_GPS_SOURCE || id == FE_DLG_WELCOME_ON_OFF) {
    if (move == 3) return fe_OthersSubWinLeaveOptEvent(ctx);
    if (move != 1 && move != 2) return QMX_SUCCESS;
    // GPS is row 0 of the page and the welcome switch row 3.
    MM_TRY(mm_StepPageItem(ctx, kOtherPage, id == FE_DLG_GPS_SOURCE ? 0 : 3, &before, &after));
    // The welcome step changes just the list; ENTER acts on it in fe_WelcomeOnOffSelectOptEvent.
    if (id == FE_DLG_WELCOME_ON_OFF) return QMX_SUCCESS;
    ConstDB *db = fe_CtxHeader(ctx)->constDB;
    // Element 0 is stored as mode 1 and element 1 as mode 3; StoredElement turns 3 back into
    // element 1. The tags keep the element itself.
    const uint32_t mode = after == 0 ? 1 : 3;
    fe_PCONST_SetOtherGpsMode(db, mode);
    fe_PCONST_SetSelectedOtherGpsTag(db, static_cast<uint8_t>(after));
    fe_PCONST_SetFstOtherGpsTag(db, static_cast<uint8_t>(after));
    return fe_SetGpsSource(static_cast<int32_t>(mode));
  }
  if (id != FE_DLG_INPUT_SOURCE) return QMX_SUCCESS;
  int32_t row = 0;
  MM_TRY(InputRow(&row));
  // Moves the focus from the Input list into the source window already open beside it: the frame
  // passes from the row to that window's current choice, and subState remembers where it came
  // from.
  if (move == 4) {
    int32_t element = 0;
    MM_TRY(mm_GetListElem(SourceWin(row), &element));
    MM_TRY(mm_MENU_DrawHilightBorder(kInputFrame, row, 0));
    MM_TRY(mm_MENU_DrawHilightBorder(SourceFrame(row), element, 1));
    wins->dialog.id = SourceDialog(row);
    wins->dialog.subState = FE_DLG_INPUT_SOURCE;
    return QMX_SUCCESS;
  }
  if (move != 1 && move != 2) return QMX_SUCCESS;
  // Two rows: either key switches between "Depth" and "Temp".
  const int32_t next = 1 - row;
  ToolkitWindow *w = mm_Window(&OthersInpWD);
  // Old row first: the frame is erased before the list steps, and the old source window is closed
  // before the other one opens.
  MM_TRY(mm_MENU_DrawHilightBorder(kInputFrame, row, 0));
  MM_TRY(mm_SetListElem(&OthersInpWD, next));
  MM_TRY(WN_TLSetTextCode(w, 0, kArrowCode, &scrfull));
  MM_TRY(WN_TLSetTextCode(w, 1, kArrowCode, &scrfull));
  MM_TRY(mm_MENU_DrawHilightBorder(kInputFrame, next, 1));
  MM_TRY(mm_CloseWindow(mm_Window(SourceWin(row))));
  return mm_OpenWindow(mm_Window(SourceWin(next)), -1, -1);
}

// Keys in a source window. Left goes back to the Input list and keeps the choice, since each step
// has already been stored and signalled.
QMX_Status fe_OthersInputSubWinMoveOptEvent(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  const int32_t id = wins->dialog.id, move = wins->dialog.moveDir;
  if (id != FE_DLG_OTHER_INPUT_1 && id != FE_DLG_OTHER_INPUT_2) return QMX_SUCCESS;
  const int32_t row = id == FE_DLG_OTHER_INPUT_1 ? 0 : 1;
  MmSetupWin *w = SourceWin(row);
  if (move == 3) {
    int32_t element = 0;
    MM_TRY(mm_GetListElem(w, &element));
    MM_TRY(mm_MENU_DrawHilightBorder(SourceFrame(row), element, 0));
    MM_TRY(mm_SetHilightOnSetupSubMenuWin(ctx));
    wins->dialog.id = FE_DLG_INPUT_SOURCE;
    wins->dialog.subState = id;
    return QMX_SUCCESS;
  }
  if (move != 1 && move != 2) return QMX_SUCCESS;
  int32_t element = 0;
  MM_TRY(mm_GetListElem(w, &element));
  MM_TRY(mm_MENU_DrawHilightBorder(SourceFrame(row), element, 0));
  // Two choices, so either key flips 0 to 1 and 1 to 0.
  element = 1 - element;
  MM_TRY(mm_SetListElem(w, element));
  MM_TRY(mm_MENU_DrawHilightBorder(SourceFrame(row), element, 1));
  return row == 0 ? mm_SetDepthSource(ctx, element) : mm_SetTempSource(ctx, element);
}

// Leaves the window named by dialog.id by one level: a source window goes to the Input list, a
// value window to the page, and the page itself to the level above. The windows are set from the
// settings again on each of these ways.
QMX_Status fe_OthersSubWinLeaveOptEvent(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  const int32_t id = wins->dialog.id;
  int32_t element = 0;
  switch (id) {
  case FE_DLG_GPS_SOURCE: break;
  case FE_DLG_INPUT_SOURCE: {
    int32_t row = 0;
    MM_TRY(InputRow(&row));
    MM_TRY(mm_CloseWindow(mm_Window(SourceWin(row))));
    MM_TRY(WN_TXSelect(mm_Window(&OthersInpWD), 0, 0, &scrfull));
    MM_TRY(WN_TLSetTextCode(mm_Window(&OthersInpWD), row, kArrowCode, &scrfull));
    MM_TRY(mm_ReturnToSetupPage(ctx));
    // Done after mm_ReturnToSetupPage, which erases the frame at the current row; the list then
    // starts on "Depth" the next time.
    MM_TRY(mm_SetListElem(&OthersInpWD, 0));
    return mm_InitOthersWindow(ctx);
  }
  case FE_DLG_OTHER_INPUT_1:
  case FE_DLG_OTHER_INPUT_2: {
    const int32_t row = id == FE_DLG_OTHER_INPUT_1 ? 0 : 1;
    MM_TRY(mm_GetListElem(SourceWin(row), &element));
    MM_TRY(mm_MENU_DrawHilightBorder(SourceFrame(row), element, 0));
    MM_TRY(mm_SetHilightOnSetupSubMenuWin(ctx));
    // A source window returns to the Input list, so the source windows stay open here.
    wins->dialog.id = FE_DLG_INPUT_SOURCE;
    wins->dialog.subState = id;
    return mm_InitOthersWindow(ctx);
  }
  case FE_DLG_WELCOME_ON_OFF:
    MM_TRY(mm_GetListElem(&WelcomeOnOffWD, &element));
    MM_TRY(mm_MENU_DrawHilightBorder(56, element, 0));
    // The frame is erased at the old element first, then the list falls back to "Off", the element
    // this window opens on.
    MM_TRY(mm_SetListElem(&WelcomeOnOffWD, 1));
    break;
  default: MM_TRY(mm_InitOthersWindow(ctx)); return mm_LeaveOneLevel(ctx);
  }
  MM_TRY(mm_ReturnToSetupPage(ctx));
  return mm_InitOthersWindow(ctx);
}

QMX_Status fe_WelcomeOnOffSelectOptEvent(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  int32_t element = 0;
  MM_TRY(mm_GetListElem(&WelcomeOnOffWD, &element));
  MM_TRY(mm_MENU_DrawHilightBorder(56, element, 0));
  // "On" hands over to the welcome text; the focus does not go back to the page here as it does
  // for "Off".
  if (element == 0) return mm_InitWelcomeMsg(ctx);
  MM_TRY(mm_SetHilightOnSetupSubMenuWin(ctx));
  wins->dialog.id = FE_DLG_OTHER_PAGE;
  wins->dialog.subState = FE_DLG_WELCOME_ON_OFF;
  return QMX_SUCCESS;
}

// ---- AIS ----------------------------------------------------------------------------------------

QMX_Status fe_AISSubWinMoveOptEvent(FrontEndDB *ctx)
{
  const FeCtxWindows *wins = fe_CtxWindows(ctx);
  const int32_t id = wins->dialog.id, move = wins->dialog.moveDir;
  if (id < FE_DLG_AIS_ACTIVATE || id > FE_DLG_AIS_TCPA) return QMX_SUCCESS;
  if (move == 3) return fe_AISSubWinLeaveOptEvent(ctx);
  int32_t before = 0, after = 0;
  // Dialog ids 171, 172 and 173 are rows 0, 1 and 2 of the page. The step changes what is shown
  // and stores nothing; the ENTER handlers below do that.
  return mm_StepPageItem(ctx, kAisPage, id - 171, &before, &after);
}

QMX_Status fe_AISSubWinLeaveOptEvent(FrontEndDB *ctx)
{
  const FeCtxWindows *wins = fe_CtxWindows(ctx);
  // An id outside the three value windows means the page itself is being left.
  if (wins->dialog.id < FE_DLG_AIS_ACTIVATE || wins->dialog.id > FE_DLG_AIS_TCPA) {
    MM_TRY(mm_InitAISWindow(ctx));
    return mm_LeaveOneLevel(ctx);
  }
  // An unconfirmed choice shows the stored state again.
  return mm_ReturnToSetupPage(ctx);
}

QMX_Status fe_AISActivateOnOFFSelectOptEvent(FrontEndDB *ctx)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  int32_t element = 0;
  // Read before AisBackToPage, which needs the element to erase the frame at the right place.
  // Element 0 is "On" in the three AIS lists.
  MM_TRY(mm_GetListElem(&AISActWinMenuWD, &element));
  MM_TRY(AisBackToPage(ctx, 60, element, 171));
  if (element == 0)
    fe_PCONST_AisActivateOn(hdr->constDB);
  else
    fe_PCONST_AisActivateOff(hdr->constDB);
  return QMX_SUCCESS;
}

// "On" of the CPA and TCPA items switches the alarm on with its stored
// limit; the limit is the limit dialog's to change.
QMX_Status fe_AISSetCpaOnOFFSelectOptEvent(FrontEndDB *ctx)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  int32_t element = 0;
  // The same sequence as for AIS processing, with frame 61 and dialog 172: read the choice, return
  // to the page, then store.
  MM_TRY(mm_GetListElem(&AISSetCpaMenuWD, &element));
  MM_TRY(AisBackToPage(ctx, 61, element, 172));
  if (element == 0)
    fe_PCONST_AisSetCpaOn(hdr->constDB);
  else
    fe_PCONST_AisSetCpaOff(hdr->constDB);
  return QMX_SUCCESS;
}

QMX_Status fe_AISSetTCpaOnOFFSelectOptEvent(FrontEndDB *ctx)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  int32_t element = 0;
  // Frame 62 and dialog 173 belong to the TCPA window; the choice is stored after the focus is
  // back on the page.
  MM_TRY(mm_GetListElem(&AISSetTCpaMenuWD, &element));
  MM_TRY(AisBackToPage(ctx, 62, element, 173));
  if (element == 0)
    fe_PCONST_AisSetTcpaOn(hdr->constDB);
  else
    fe_PCONST_AisSetTcpaOff(hdr->constDB);
  return QMX_SUCCESS;
}
