// The answers to the questions that change data.
#include "shell/ui/fe_warning_answers.h"

#include "chartdraw/objinfo/xp_infowin.h"
#include "frontend/alarms/fe_alarm_table.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/keys/fe_steering.h"
#include "frontend/settings/fe_backup_generations.h"
#include "menus/menubar/mm_menubar.h"
#include "menus/pick/mm_pick.h"
#include "shell/ui/fe_manual_steering.h"
#include "userdata/marks/mk_marks.h"
#include "userdata/menu/cat_catalogue.h"
#include "userdata/routes/rt_route.h"
#include "userdata/routes/ud_route_follow.h"
#include "userdata/ud_menu_services.h"

namespace {

#define ANS_TRY(expr)                 \
  do {                                \
    const QMX_Status st_ = (expr);    \
    if (qmx_IsFatal(st_)) return st_; \
  } while (0)

// The kind of item the cursor picked when it is a mark.
constexpr int32_t kSpotMarker = 4;

}  // namespace

QMX_Status fe_AnswerAutozoom(FrontEndDB *ctx)
{
  ctx->autoZoomQuestion = 0;
  return fe_EnableAutoZoom(ctx);
}

QMX_Status fe_AnswerDeleteRoute(FrontEndDB *ctx)
{
  ANS_TRY(fe_RemAlarm(FE_ALARM_XTE));
  fe_SetRouteChanged();
  ANS_TRY(fe_RouteManagement(ctx, 2, 1, nullptr));
  switch (ctx->status) {
  case FE_ST_NAVIGATION: ANS_TRY(fe_DisableAutoZoom(ctx)); return fe_SwitchToNoRouteWindows(ctx);
  case FE_ST_DIALOG:
    ANS_TRY(fe_DisableAutoZoom(ctx));
    // Without a fix the band of a route being planned hangs on the cursor,
    // which stands for the ship: it starts there again.
    if (ctx->routeEditState == 2 && ctx->fixState == 6) ANS_TRY(fd_SUB_ActivateRubberBanding(ctx));
    return fe_CloseDialogMenu(ctx, 1);
  case FE_ST_PLAN:
    ANS_TRY(fe_DisableItemSelection(ctx));
    CurrRteDel = 1;
    return fe_SearchingForItems(ctx, ctx->cursor.screenX, ctx->cursor.screenY);
  default: return QMX_SUCCESS;
  }
}

QMX_Status fe_AnswerDeleteAllMarkers(FrontEndDB *ctx)
{
  if (ctx->spotState == kSpotMarker) ANS_TRY(fe_DisableItemSelection(ctx));
  return fe_DeleteAllMarkers(ctx);
}

QMX_Status fe_AnswerOverwrite(FrontEndDB *ctx)
{
  const int32_t d = ctx->dialog.id;
  if (d != FE_DLG_STORE_ROUTE && d != FE_DLG_STORE_TRACKS && d != FE_DLG_STORE_MARKS) return QMX_SUCCESS;
  return fd_StoreCatSelOptEvent(ctx);
}

QMX_Status fe_AnswerDeleteFile(FrontEndDB *ctx)
{
  ANS_TRY(fd_DeleteMetaFile(ctx));
  fe_EnableEblVrmFlag();
  return fe_CloseDialogMenu(ctx, 1);
}

QMX_Status fe_AnswerRecallOver(FrontEndDB *ctx)
{
  // The recall closes the menu: the kind is taken first.
  const int32_t d = ctx->dialog.id;
  if (d != FE_DLG_RECALL_ROUTE && d != FE_DLG_RECALL_TRACK && d != FE_DLG_RECALL_MARKS) return QMX_SUCCESS;
  ANS_TRY(fe_AlarmManager(ctx));
  // The notice while the card is written; the recall shows its own.
  ANS_TRY(OperationInProgress_OpenInCenter());
  const QMX_Status st = fe_CurrentRTMBackup(ctx);
  const QMX_Status closed = OperationInProgress_Close();
  ANS_TRY(st);
  ANS_TRY(closed);
  ANS_TRY(fd_RecallCatSelOptEvent(ctx));
  return d == FE_DLG_RECALL_ROUTE   ? fe_RecallBackupRoute(ctx)
         : d == FE_DLG_RECALL_TRACK ? fe_RecallBackupTrack(ctx)
                                    : fe_RecallBackupMarker(ctx);
}
