// The Navigation setup page: position calibration, anchor alarm and
// cross-track alarm. The anchor radius takes effect at each step (only
// with a three-dimensional fix); calibration and the cross-track alarm are
// applied by ENTER.
#include "frontend/alarms/fe_alarms.h"
#include "frontend/status/fe_coding.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_anchor.h"
#include "frontend/task/fe_ctx_fix.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_nav.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/settings/fe_main.h"
#include "gui/gui.h"
#include "menus/menubar/mm_handlers.h"
#include "menus/menubar/mm_menubar.h"
#include "menus/menubar/mm_setup.h"
#include "menus/menubar/mm_setup_internal.h"
#include "menus/menubar/mm_setup_items.h"
#include "menus/mm_status_services.h"
#include "menus/mm_window.h"
#include "menus/menubar/mm_dialog.h"
#include "userdata/tracks/trk_track.h"

namespace {

constexpr int32_t kNavigationPage = 2;
constexpr int32_t kAlarmNo3DFix = 71;

int32_t NavigationRow(int32_t dialog)
{
  switch (dialog) {
  case FE_DLG_CALIBRATION: return 0;
  case FE_DLG_ANCHOR_ALARM: return 1;
  case FE_DLG_XTD_ALARM: return 2;
  default: return -1;
  }
}

bool ThreeDimensionalFix(const FrontEndDB *ctx)
{
  return fe_CtxNav(ctx)->nav.last[BE_KIND_SIGNAL_QUALITY].signalQuality.fixMode == '3' && fe_CtxFix(ctx)->fixState != 5;
}

}  // namespace

QMX_Status mm_InitNavigSetupWindow(FrontEndDB *ctx)
{
  MM_TRY(mm_InitSetupPage(ctx, kNavigationPage));
  const uint8_t r = fe_CtxAnchor(ctx)->anchorRadius;
  return mm_SetListElem(&SetupAnchorAlarmWD, r == 15 ? 1 : r == 30 ? 2 : r == 50 ? 3 : 0);
}

QMX_Status mm_ChangeAnchorAlarmCL(FrontEndDB *ctx)
{
  int32_t choice = 0;
  MM_TRY(mm_GetListElem(&SetupAnchorAlarmWD, &choice));
  const uint32_t unit = fe_PCONST_GetMDistUnit(fe_CtxHeader(ctx)->constDB);
  // Feet units show 50, 100 and 165 ft for the radii of 15, 30 and 50 m.
  static const int32_t kFeet[4] = {48, 691, 692, 693}, kMetres[4] = {48, 688, 689, 690};
  const int32_t *ids = unit == 1 || unit == 3 ? kFeet : kMetres;
  ChoiceListObject &list = SetupAnchorAlarmWD.choiceListObject;
  for (int32_t i = 0; i < 4 && i < list.itemCount; ++i) {
    list.itemIds[i] = ids[i];
    list.itemStrings[i] = cl_GetLangString(ids[i]);
  }
  // The list takes its texts again from the new ids.
  if (SetupAnchorAlarmWD.win.core.state >= WidgetState::DrawnOnScreen) {
    MM_TRY(wtk_ProcessEvent(&SetupAnchorAlarmWD.win, ToolkitEvent::LangChange, nullptr, nullptr, &scrfull));
    if (fe_CtxWindows(ctx)->dialog.id == FE_DLG_ANCHOR_ALARM) MM_TRY(mm_MENU_DrawHilightBorder(20, choice, 1));
  }
  return fe_AnchorInfo_SetDistance(ctx, choice, 0);
}

QMX_Status fe_NavigationSubWinMoveOptEvent(FrontEndDB *ctx)
{
  const FeCtxWindows *wins = fe_CtxWindows(ctx);
  const int32_t row = NavigationRow(wins->dialog.id);
  const int32_t move = wins->dialog.moveDir;
  if (row < 0) return QMX_SUCCESS;
  if (move == 3) return fe_NavigationSubWinLeaveOptEvent(ctx);
  if (move != 1 && move != 2) return QMX_SUCCESS;
  // The anchor watch needs a three-dimensional fix: without one the choice
  // and the radius stay.
  if (row == 1 && !ThreeDimensionalFix(ctx)) return fe_SetAlarmToShow(kAlarmNo3DFix);
  int32_t before = 0, after = 0;
  MM_TRY(mm_StepPageItem(ctx, kNavigationPage, row, &before, &after));
  if (row == 1) return fe_AnchorInfo_SetDistance(ctx, after, 1);
  return QMX_SUCCESS;
}

QMX_Status fe_NavigationSubWinLeaveOptEvent(FrontEndDB *ctx)
{
  if (NavigationRow(fe_CtxWindows(ctx)->dialog.id) < 0) {
    MM_TRY(mm_InitNavigSetupWindow(ctx));
    return mm_LeaveOneLevel(ctx);
  }
  MM_TRY(mm_ReturnToSetupPage(ctx));
  return mm_InitNavigSetupWindow(ctx);
}

QMX_Status fe_XTDOnOFFSelectOptEvent(FrontEndDB *ctx)
{
  int32_t element = 0;
  MM_TRY(mm_GetListElem(&XTDOnOffWD, &element));
  CDBXTDLimit *xtd = fe_PCONST_GetXTDLimPtr(fe_CtxHeader(ctx)->constDB);
  // "On..." switches the alarm on at the stored limit; the limit itself is
  // the XTD dialog's to change.
  if (element == 0)
    fe_PXTDLIM_SetXTDLimON(xtd);
  else
    fe_PXTDLIM_SetXTDLimOFF(xtd);
  MM_TRY(fe_SetXTEAlarmVal(fe_PXTDLMT_GetXTDLimValue(xtd), element == 0 ? 1 : 0));
  return fe_NavigationSubWinLeaveOptEvent(ctx);
}

QMX_Status mm_CalibOnOffSelectOptEvent(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  int32_t element = 0;
  MM_TRY(mm_GetListElem(&SetupCalibrationWD, &element));
  MM_TRY(mm_MENU_DrawHilightBorder(19, element, 0));
  if (element == 0) {
    MM_TRY(fe_CloseSubMenuWindow(ctx, fe_GetMenuItem()));
    MM_TRY(mm_CloseMenuBarWindow());
    MM_TRY(mm_CloseWindow(mm_Window(&SetupNavgWD)));
    MM_TRY(mm_CloseWindow(mm_Window(&SetupCalibrationWD)));
  } else {
    MM_TRY(mm_SetHilightOnSetupSubMenuWin(ctx));
    wins->dialog.id = FE_DLG_NAVIGATION_PAGE;
    wins->dialog.subState = FE_DLG_CALIBRATION;
  }
  MM_TRY(fe_FlashBackup(0));
  return mm_CalibrationSet(ctx, element);
}

QMX_Status fd_ResetCalibOnSetupMenu(FrontEndDB *)
{
  // Set without drawing: the page is not on screen.
  SetupCalibrationWD.choiceListObject.currentItem = 1;
  SetupCalibrationWD.choiceListObject.confirmedItem = 1;
  return QMX_SUCCESS;
}
