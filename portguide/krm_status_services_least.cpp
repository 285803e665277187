// Least forms of what the status machines use here (replaced when this part
// is built); the pilot-book window's dialogs 34, 37 and 38 are taken by
// portguide/pilot/, the photo index (33) and viewer (36) by portguide/photos/.
#include "portguide/krm_status_services.h"

#include "frontend/task/fe_context.h"
#include "portguide/photos/pg_photos.h"
#include "portguide/pilot/pg_pilot.h"

QMX_Status krm_OpenKRMIIIMenu(FrontEndDB *) { return QMX_SUCCESS; }
// ENTER on a photo marker of the chart.
QMX_Status krm_OpenPhoto(FrontEndDB *ctx)
{
  ctx->dialog.id = 0;
  return krm_OpenPhotoInMode(ctx, &ctx->dialog, 1);
}

QMX_Status krm_SelectEvent(FrontEndDB *ctx)
{
  switch (ctx->dialog.id) {
  case 33: return krm_OpenPhotoInMode(ctx, &ctx->dialog, 1);
  case 34: return krm_KRMIIIPilotMenuSelect(ctx, &ctx->dialog);
  case 37: return krm_PilotIndexItemSelect(ctx, &ctx->dialog);
  case 38: return krm_GotoSelectedHyperLink();
  default: return QMX_SUCCESS;
  }
}

QMX_Status krm_LeaveEvent(FrontEndDB *ctx, int32_t close)
{
  switch (ctx->dialog.id) {
  case 36:
    return close || ctx->dialog.subState == 0 ? krm_ProcLeaveEvOnPhoto(ctx, &ctx->dialog)
                                              : krm_GotoKRMIIIMainMenu(ctx, &ctx->dialog);
  case 37: return close ? krm_PilotSubDlgProcessLeave(ctx, &ctx->dialog) : krm_PilotIndexLeave(ctx, &ctx->dialog);
  case 38:
    return close ? krm_PilotSubDlgProcessLeave(ctx, &ctx->dialog) : krm_PilotBookProcessLeaveEvt(ctx, &ctx->dialog);
  default: return QMX_SUCCESS;
  }
}

QMX_Status krm_MoveOptEvent(FrontEndDB *ctx, int32_t)
{
  switch (ctx->dialog.id) {
  case 33: return krm_PPhIdxsMoveEvent(ctx, &ctx->dialog);
  case 34: return krm_KRMIIIPilotMoveEvt(ctx, &ctx->dialog);
  case 36: return krm_ProcessEventOnPhotoWin(ctx, &ctx->dialog);
  case 37: case 38: return krm_KRMIIIPilotBookMoveEvt(ctx, &ctx->dialog);
  default: return QMX_SUCCESS;
  }
}
