// The Other tab of the fishfinder menu (dialog 138): the simulation switch
// (163), the restore of the factory settings and the version window (71).
// Starting the simulation and the restore are asked through question
// alarms 81 and 79; the front end hands their answers back here.
#include <cstring>

#include "fishfinder/ff_dialog_services.h"
#include "fishfinder/ff_page.h"
#include "fishfinder/ff_settings.h"
#include "fishfinder/menu/ff_menu.h"
#include "fishfinder/menu/ff_menu_windows.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/defaults/fe_nvram.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_windows.h"
#include "menus/menubar/mm_dialog.h"
#include "menus/menubar/mm_menubar.h"
#include "menus/menubar/mm_setup.h"
#include "menus/mm_window.h"

namespace {

// The values are row indices and must follow the order of the ids in ffotherwindowWD.
enum : int32_t { kSimulationItem = 0, kRestoreItem = 1, kVersionItem = 2, kItems = 3 };
// These are list elements. They equal the 0 and 1 kept in FFDB_SIMULATION_OFF, but
// FFI_ActivateSimulation takes the opposite sense, 1 for on.
enum : int32_t { kSimOn = 0, kSimOff = 1 };
constexpr int32_t kFrameSimulation = 55;
constexpr int32_t kAlarmRestore = 79, kAlarmSimulation = 81;
constexpr int32_t kVersionSize = 256, kFirstLine = 35;

// Declared ahead because kTab stores its address while its body reads kTab.
QMX_Status OpenCloseSub(FrontEndDB *ctx, int32_t open);
const FfmTab kTab = {&ffotherwindowWD, FFM_FRAME_OTHER, kItems, 1, OpenCloseSub};

ToolkitWindow *Tab() { return mm_Window(kTab.win); }

// Works on the item the tab list stands on at the moment of the call, and does nothing for the two
// items without a sub-window. Before opening, the list is set from the database so that it appears
// with the stored choice.
QMX_Status OpenCloseSub(FrontEndDB *ctx, int32_t open)
{
  if (ffm_TabItem(kTab) != kSimulationItem) return QMX_SUCCESS;
  if (!open) return mm_CloseWindow(mm_Window(&ffsimulationwindowWD));
  MM_TRY(ff_InitOthersSubWin(ctx, 0, 0));
  return mm_OpenWindow(mm_Window(&ffsimulationwindowWD), -1, -1);
}

// Puts the focus on a tab row: list element, selection, arrows and frame first, then the dialog id
// and word4. The ways back from the simulation list, the restore question and the version window
// all end here.
QMX_Status HighlightItem(FrontEndDB *ctx, int32_t item)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  MM_TRY(WN_TXSetElem(Tab(), 0, item, &scrfull));
  MM_TRY(WN_TXSelect(Tab(), 0, 1, &scrfull));
  MM_TRY(ffm_TabArrows(kTab));
  MM_TRY(mm_MENU_DrawHilightBorder(FFM_FRAME_OTHER, item, 1));
  wins->dialog.id = FFM_DLG_OTHER;
  wins->dialog.word4 = item;
  return QMX_SUCCESS;
}

QMX_Status BackFromSimulation(FrontEndDB *ctx)
{
  int32_t element = 0;
  MM_TRY(mm_GetListElem(&ffsimulationwindowWD, &element));
  // The last argument 0 removes a frame and 1 draws it, so the element must be the one framed at
  // present.
  MM_TRY(mm_MENU_DrawHilightBorder(kFrameSimulation, element, 0));
  return HighlightItem(ctx, kSimulationItem);
}

}  // namespace

// With which 0 the simulation list is brought in line with the database; with 1 the focus returns
// to the restore item, provided the menu is still open on this tab. Other values are ignored, and
// withHighlight matters for 0 alone.
QMX_Status ff_InitOthersSubWin(FrontEndDB *ctx, int32_t which, int32_t withHighlight)
{
  if (which == 1) {
    if (!ff_IsMenuOpen() || ff_GetCurrentMenu() != FFM_TAB_OTHER) return QMX_SUCCESS;
    return HighlightItem(ctx, kRestoreItem);
  }
  if (which != 0) return QMX_SUCCESS;
  // Any stored value other than 1 counts as simulation on.
  const int32_t element = ffm_Get(ctx, FFDB_SIMULATION_OFF) == 1 ? kSimOff : kSimOn;
  int32_t shown = 0;
  MM_TRY(mm_GetListElem(&ffsimulationwindowWD, &shown));
  // The old frame has to go before mm_SetListElem moves the list, since shown still names the
  // framed row here.
  if (withHighlight == 1 && ff_IsMenuOpen()) MM_TRY(mm_MENU_DrawHilightBorder(kFrameSimulation, shown, 0));
  MM_TRY(mm_SetListElem(&ffsimulationwindowWD, element));
  if (withHighlight == 1 && ff_IsMenuOpen()) MM_TRY(mm_MENU_DrawHilightBorder(kFrameSimulation, element, 1));
  return QMX_SUCCESS;
}

QMX_Status ffm_EnterOtherTab(FrontEndDB *ctx)
{
  fe_CtxWindows(ctx)->dialog.mode = 2;
  // Must come before OpenCloseSub, which looks up the current item and opens a window for the
  // simulation row alone.
  MM_TRY(HighlightItem(ctx, kSimulationItem));
  return OpenCloseSub(ctx, 1);
}

QMX_Status ff_OtherWinMovOptEvent(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  switch (wins->dialog.moveDir) {
  case 1:
  case 2: return ffm_WalkTab(ctx, kTab);
  // Moves the focus into the simulation list. The new dialog id marks the change of window, and
  // word5 carries the element that now has the frame.
  case 4: {
    if (ffm_TabItem(kTab) != kSimulationItem) return QMX_SUCCESS;
    MM_TRY(mm_MENU_DrawHilightBorder(FFM_FRAME_OTHER, kSimulationItem, 0));
    int32_t element = 0;
    MM_TRY(mm_GetListElem(&ffsimulationwindowWD, &element));
    MM_TRY(mm_MENU_DrawHilightBorder(kFrameSimulation, element, 1));
    wins->dialog.word5 = element;
    wins->dialog.id = FFM_DLG_SIMULATION;
    return QMX_SUCCESS;
  }
  default: return QMX_SUCCESS;
  }
}

// Selecting the simulation item does nothing, as that choice is made in its own list. Restore
// merely raises the question; ff_AnswerRestoreQuestion does the work. The frame taken off here is
// drawn again by HighlightItem.
QMX_Status ff_OtherWinSelectOptEvent(FrontEndDB *ctx)
{
  const int32_t item = ffm_TabItem(kTab);
  if (item == kSimulationItem) return QMX_SUCCESS;
  MM_TRY(mm_MENU_DrawHilightBorder(FFM_FRAME_OTHER, item, 0));
  if (item == kRestoreItem) return fe_SetAlarmToShow(kAlarmRestore);
  return ff_OpenVersionInfoWin(ctx);
}

QMX_Status ff_OtherWinLeaveOptEvent(FrontEndDB *ctx)
{
  // Sub-window and frame are both found through the current tab item, so they are cleared before
  // ffm_CloseAll.
  MM_TRY(OpenCloseSub(ctx, 0));
  MM_TRY(mm_MENU_DrawHilightBorder(FFM_FRAME_OTHER, ffm_TabItem(kTab), 0));
  MM_TRY(WN_TXSelect(Tab(), 0, 0, &scrfull));
  return ffm_CloseAll(ctx);
}

QMX_Status ff_SimulationWinMovOptEvent(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  switch (wins->dialog.moveDir) {
  case 1:
  case 2: {
    int32_t element = 0;
    MM_TRY(mm_GetListElem(&ffsimulationwindowWD, &element));
    MM_TRY(mm_MENU_DrawHilightBorder(kFrameSimulation, element, 0));
    // With two rows, up and down come to the same thing: each step flips the choice.
    element = element == kSimOn ? kSimOff : kSimOn;
    MM_TRY(mm_SetListElem(&ffsimulationwindowWD, element));
    MM_TRY(mm_MENU_DrawHilightBorder(kFrameSimulation, element, 1));
    wins->dialog.word5 = element;
    // "On" only asks; the answer comes back through the alarm's keys.
    if (element == kSimOn) return fe_SetAlarmToShow(kAlarmSimulation);
    // Switching off takes effect at once. The clutter values become 6 and 16, replacing the zeros
    // written when the simulation was confirmed; values the user had before that are not brought
    // back.
    ffm_Set(ctx, FFDB_SIMULATION_OFF, 1);
    FFM_SEND(FFI_ActivateSimulation, 0);
    ffm_Set(ctx, FFDB_DEPTH_CLUTTER, 16);
    ffm_Set(ctx, FFDB_CLUTTER, 6);
    ffm_Note("fe_sendRestoreFFsettings");
    return fe_sendRestoreFFsettings();
  }
  case 3: return BackFromSimulation(ctx);
  default: return QMX_SUCCESS;
  }
}

QMX_Status ff_SimulationWinLeaveOptEvent(FrontEndDB *ctx, int32_t) { return BackFromSimulation(ctx); }

// ---- The answers to the two questions ------------------------------------------------------------

QMX_Status ff_AnswerSimulationQuestion(FrontEndDB *ctx, int32_t confirmed)
{
  // On a refusal the list already shows "On" while the database still says off, so setting it
  // again from the database moves list and frame back.
  if (confirmed != 1) return ff_InitOthersSubWin(ctx, 0, 1);
  // Both clutter values are zeroed in the database and the engine before the simulation starts.
  ffm_Set(ctx, FFDB_CLUTTER, 0);
  FFM_SEND(FFI_SetClutter, 0);
  ffm_Set(ctx, FFDB_DEPTH_CLUTTER, 0);
  FFM_SEND(FFI_SetDepthClutter, 0);
  ffm_Set(ctx, FFDB_SIMULATION_OFF, 0);
  FFM_SEND(FFI_ActivateSimulation, 1);
  return QMX_SUCCESS;
}

// Only 1 restores and only 0 records a refusal; any other answer just puts the focus back on the
// restore item.
QMX_Status ff_AnswerRestoreQuestion(FrontEndDB *ctx, int32_t confirmed)
{
  if (confirmed == 1) {
    // A running simulation is stopped in the engine before the settings are set up again.
    if (ffm_Get(ctx, FFDB_SIMULATION_OFF) == 0) FFM_SEND(FFI_ActivateSimulation, 0);
    MM_TRY(ff_InitFishFinderComponent(fe_CtxHeader(ctx)->constDB));
    MM_TRY(ff_InitFFWindows(ctx));
    ffm_Set(ctx, FFDB_RESTORE_DONE, 0);
    FFM_SEND(FFI_ResetFishFinder, 1);
    ffm_Note("fe_sendRestoreFFsettings");
    MM_TRY(fe_sendRestoreFFsettings());
    // The page's range and gain labels follow the factory modes.
    MM_TRY(ff_UpdateModeInfo(ctx, 0));
    MM_TRY(ff_UpdateModeInfo(ctx, 1));
  } else if (confirmed == 0) {
    ffm_Set(ctx, FFDB_RESTORE_CHOICE, 1);
    ffm_Set(ctx, FFDB_RESTORE_DONE, 1);
  }
  return ff_InitOthersSubWin(ctx, 1, 1);
}

// ---- The version window ---------------------------------------------------------------------------

QMX_Status ff_OpenVersionInfoWin(FrontEndDB *ctx)
{
  fe_CtxWindows(ctx)->dialog.id = FE_DLG_FF_VERSION;
  char module[kVersionSize] = {}, sensor[kVersionSize] = {};
  FFI_GetSWVersion(module, sensor);
  // Guarantees an end for the strlen calls below, however much of the buffer was filled.
  sensor[kVersionSize - 1] = 0;
  MM_TRY(mdw_Create(&ffVersionInfoWD));
  ToolkitWindow *w = &ffVersionInfoWD.win;
  MM_TRY(WN_WinRefresh(w, 0, &scrfull));
  MM_TRY(WN_DAClearAll(w, 0, &scrfull));
  const ColorRecord paper = {WDA_DRAW, 0xFFFF}, ink = {WDA_DRAW, 0x0000};
  const RectRecord all = {0, 0, ffVersionInfoWD.w, ffVersionInfoWD.h};
  // Filling the whole area with the paper colour wipes the text of an earlier opening.
  MM_TRY(WN_DASetColor(w, 0, &paper, &scrfull));
  MM_TRY(WN_DADrawRectangle(w, 0, &all, &scrfull));
  MM_TRY(WN_DASetColor(w, 0, &ink, &scrfull));
  const TranspRecord transparent = {1, 0xFFFF};
  MM_TRY(WN_DASetTransparency(w, 0, &transparent));
  const FontRecord font = {4, 1, 1, 0};
  // The sensor's text on two lines: its first 35 characters, then what
  // follows the 36th.
  char first[kFirstLine + 1] = {};
  const size_t length = std::strlen(sensor);
  // At most 35 characters are copied into a zeroed buffer of 36, so the text stays terminated.
  std::memcpy(first, sensor, length < kFirstLine ? length : kFirstLine);
  const PointRecord top = {15, 20}, bottom = {3, 4};
  MM_TRY(WN_DAPrintString(w, 0, &font, &top, first, &scrfull));
  // The character at index 35 is dropped as the break between the lines. A text of 40 characters
  // shows indices 0 to 34 above and 36 to 39 below; with 36 or fewer the second line stays blank.
  const char *rest = std::strlen(sensor) > kFirstLine + 1 ? sensor + kFirstLine + 1 : "";
  MM_TRY(WN_DAPrintString(w, 0, &font, &bottom, rest, &scrfull));
  const TranspRecord opaque = {0, 0xFFFF};
  MM_TRY(WN_DASetTransparency(w, 0, &opaque));
  MM_TRY(WN_WinRefresh(w, 1, &scrfull));
  return mdw_Open(&ffVersionInfoWD);
}

// HighlightItem draws the frame again that ff_OtherWinSelectOptEvent removed, and gives the dialog
// id back to the tab.
QMX_Status ff_CloseVersionInfoWin(FrontEndDB *ctx)
{
  MM_TRY(mdw_Close(&ffVersionInfoWD));
  return HighlightItem(ctx, kVersionItem);
}
