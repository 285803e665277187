// The new-chart event: a card inserted or pulled, or a chart loaded, closes
// what depends on the card, chooses the view again and warns about an
// unknown horizontal datum.
#include "shell/controller/fe_chart_event.h"
#include "menus/datawindows/mm_range_group.h"

#include "chart/files/ch2_record.h"
#include "chart/slots/cha_files.h"
#include "chart/card/cfa_card.h"
#include "chartdraw/presentation/pl_collect.h"
#include "frontend/alarms/fe_alarm_table.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/settings/fe_backlight.h"
#include "frontend/bedata/fe_bedata.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/status/fe_status.h"
#include "frontend/status/fe_status_services.h"
#include "frontend/task/fe_try.h"
#include "frontend/keys/fe_steering.h"
#include "menus/menubar/mm_dialog.h"
#include "menus/menubar/mm_menubar.h"
#include "menus/menubar/mm_handlers.h"
#include "menus/datawindows/mm_range_windows.h"
#include "menus/mm_services.h"
#include "menus/mm_status_services.h"
#include "portguide/guide/krm_details.h"
#include "portguide/guide/krm_guide.h"
#include "portguide/krm_guide_control.h"
#include "portguide/krm_status_services.h"
#include "portguide/photos/pg_photos.h"
#include "portguide/pilot/pg_pilot.h"
#include "shell/controller/fe_fix_status.h"
#include "tides/tca_status_services.h"
#include "userdata/ud_menu_services.h"
#include "userdata/ud_status_services.h"

namespace {

constexpr int32_t kWorkDatum = 2;
// A dialog that does not close after this many leave calls is left alone.
constexpr int32_t kLeaveTries = 8;

// Leaves the open dialog through the menus until none is open; a leave
// that fails or does not close anything ends the loop.
QMX_Status LeaveMenus(FrontEndDB *ctx)
{
  for (int32_t i = 0; i < kLeaveTries && ctx->dialog.id != FE_DLG_NONE; ++i) {
    const int32_t before = ctx->dialog.id;
    const QMX_Status st = fe_MenuProcessLeaveEvent(ctx);
    if (qmx_IsFatal(st)) return st;
    if (st != QMX_SUCCESS || ctx->dialog.id == before) break;
  }
  return QMX_SUCCESS;
}

// The port and goto-nearest items (dialogs 3 and 4, or the bar on them)
// show what the loaded charts hold: their window is made again.
QMX_Status ReopenMenuItem(FrontEndDB *ctx)
{
  const int32_t item = fe_GetMenuItem();
  FE_TRY(fe_CloseSubMenuWindow(ctx, item));
  FE_TRY(fe_OpenSubMenuWindow(ctx, item));
  if (ctx->dialog.subState == FE_DLG_MENU_BAR) {
    FE_TRY(fe_PDLOGWID_SetType(&ctx->dialog.subState, FE_DLG_MENU_BAR));
    FE_TRY(fe_UpdateMenuList(item, 1, 1));
  }
  return QMX_SUCCESS;
}

// The port guide's dialogs and the other-services list, each left through
// its own handler; 1 in *handled when the dialog is one of them. With
// `thenGuide` the service details go on to close the guide as well.
QMX_Status LeaveGuideDialog(FrontEndDB *ctx, bool thenGuide, bool *handled)
{
  *handled = true;
  switch (ctx->dialog.id) {
  case FE_DLG_GUIDE_MENU:
  case FE_DLG_GUIDE_PORTS:
  case FE_DLG_GUIDE_PILOT_MENU:
  case FE_DLG_GUIDE_TYPES: return krm_CloseKRMIIIMenu(ctx);
  case FE_DLG_GUIDE_PHOTO_INDEX:
  case FE_DLG_GUIDE_CATEGORIES: return krm_ProcessLeaveKRMIIIMenu(ctx);
  case FE_DLG_GUIDE_PHOTO: return krm_ProcLeaveEvOnPhoto(ctx, &ctx->dialog);
  case FE_DLG_GUIDE_PILOT_INDEX:
  case FE_DLG_GUIDE_PILOT_PAGE: return krm_PilotSubDlgProcessLeave(ctx, &ctx->dialog);
  case FE_DLG_GUIDE_DETAILS: FE_TRY(krm_CloseDetail(ctx, 1)); return thenGuide ? krm_CloseKRMIIIMenu(ctx) : QMX_SUCCESS;
  case FE_DLG_OTHER_SERVICES: return fe_OtherServNoCFEvent(ctx);
  default: *handled = false; return QMX_SUCCESS;
  }
}

}  // namespace

QMX_Status fe_CloseDialogForChartEvent(FrontEndDB *ctx)
{
  switch (ctx->dialog.id) {
  case FE_DLG_NEW_MARKER:
  case FE_DLG_EDIT_MARKER: return fe_ProcessMarkerLeaveEvent(ctx);
  case FE_DLG_PORT_SERVICES: return fe_ProcessLeavePortServEvent(ctx);
  case FE_DLG_TIDE:
  case FE_DLG_CURRENT: return tca_ProcessLeaveTideCurrentEvent(ctx);
  case FE_DLG_SET_DATE: return tca_ProcessLeaveSetDateEvent(ctx);
  default: {
    bool handled = false;
    FE_TRY(LeaveGuideDialog(ctx, false, &handled));
    return handled ? QMX_SUCCESS : LeaveMenus(ctx);
  }
  }
}

QMX_Status fe_ProcessNewChartEvent(FrontEndDB *ctx)
{
  FE_TRY(fe_ClosePopUpWindows(ctx));
  // The labels the pop-ups were found in belong to the old charts.
  FE_TRY(pl_InitializeNavaidAbbrvInfoArray(0, PL_COLLECT_SLOTS - 1));
  FE_TRY(pl_InitializePhotoInfoArray(0, PL_COLLECT_SLOTS - 1));
  FE_TRY(fe_OpenProgressWindow(ctx));
  if (cfa_IsPresent() != 1) {
    FE_TRY(wm_LCDSET_Close());
    if (ctx->dialog.id == FE_DLG_EDIT_MARKER) FE_TRY(fe_ProcessMarkerLeaveEvent(ctx));
    if (ctx->status == FE_ST_PLAN) FE_TRY(fe_SearchingForItems(ctx, ctx->cursor.screenX, ctx->cursor.screenY));
    FE_TRY(fe_CheckOpenedWindows(ctx));
    const int32_t d = ctx->dialog.id;
    if ((d >= FE_DLG_STORE_ROUTE && d <= FE_DLG_RECALL_MARKS) || d == FE_DLG_RTM_MENU || d == FE_DLG_MENU_SPARE)
      FE_TRY(LeaveMenus(ctx));
    const int32_t shown = fe_GetShownModalWarning();
    for (int32_t id : {44, 45, 46, 47, 76, 77, 78})
      if (shown == id) FE_TRY(fe_RemAlarm(id));
    FE_TRY(fe_ClosePopUpWindows(ctx));
    FE_TRY(fe_CloseDetailsWindows(ctx));
  }
  if (ctx->dialog.id == FE_DLG_LOAD_CHART_LIST) FE_TRY(mm_LodiChartAbort(ctx));
  if (ctx->dialog.id == FE_DLG_LOAD_CHART) {
    FE_TRY(wm_LDCHA_Close(ctx));
    ctx->status = ctx->prevStatus;
    ctx->prevStatus = FE_ST_DIALOG;
  }
  if (ctx->navWinId == FE_PAGE_TIDE_INFO) {
    FE_TRY(fe_SUB_ShowNavPage(ctx, FE_PAGE_NAVIGATION));
  }
  if (ctx->status == FE_ST_DIALOG) {
    switch (ctx->dialog.id) {
    case FE_DLG_GOTO_PORT:
    case FE_DLG_NEAREST_MENU: FE_TRY(ReopenMenuItem(ctx)); break;
    case FE_DLG_MENU_BAR:
      if (fe_GetMenuItem() == MM_ITEM_PORT || fe_GetMenuItem() == MM_ITEM_NEAR) FE_TRY(ReopenMenuItem(ctx));
      break;
    case FE_DLG_GOTO_NEAREST: FE_TRY(fe_GNProcessLeaveEvent(ctx)); break;
    case FE_DLG_PORT_SERVICES: FE_TRY(fe_ProcessLeavePortServEvent(ctx)); break;
    case FE_DLG_TIDE:
    case FE_DLG_CURRENT: FE_TRY(tca_ProcessLeaveTideCurrentEvent(ctx)); break;
    case FE_DLG_SET_DATE: FE_TRY(tca_ProcessLeaveSetDateEvent(ctx)); break;
    default: {
      bool handled = false;
      FE_TRY(LeaveGuideDialog(ctx, true, &handled));
      break;
    }
    }
  }
  FE_TRY(fe_ChooseCorrectView(ctx, REDRAW_IsPending() ? 0 : 1));
  int32_t datum = 0;
  if (fe_ChartPresent(&datum) == 1 && datum != kWorkDatum) FE_TRY(fe_SetAlarmToShow(FE_ALARM_UNKNOWN_DATUM));
  FE_TRY(fe_CloseProgressWindow(ctx));
  FE_TRY(fe_CloseDetailsWindows(ctx));
  const int32_t s = ctx->status;
  if (s == FE_ST_PLAN || s == FE_ST_NAVIGATION || s == FE_ST_MOB || s == FE_ST_CALIBRATION)
    FE_TRY(fe_OpenDatumUnknownWindow(ctx, 1));
  return QMX_SUCCESS;
}
