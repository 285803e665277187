// Least forms of what the status machines use here (replaced when this part
// is built); the pilot-book window's dialogs 34, 37 and 38 are taken by
// portguide/pilot/.
#include "portguide/krm_status_services.h"

#include "frontend/task/fe_context.h"
#include "portguide/pilot/pg_pilot.h"

QMX_Status krm_OpenKRMIIIMenu(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status krm_OpenPhoto(FrontEndDB *) { return QMX_SUCCESS; }

QMX_Status krm_SelectEvent(FrontEndDB *ctx)
{
  switch (ctx->dialog.id) {
  case 34: return krm_KRMIIIPilotMenuSelect(ctx, &ctx->dialog);
  case 37: return krm_PilotIndexItemSelect(ctx, &ctx->dialog);
  case 38: return krm_GotoSelectedHyperLink();
  default: return QMX_SUCCESS;
  }
}

QMX_Status krm_LeaveEvent(FrontEndDB *ctx, int32_t close)
{
  switch (ctx->dialog.id) {
  case 37: return close ? krm_PilotSubDlgProcessLeave(ctx, &ctx->dialog) : krm_PilotIndexLeave(ctx, &ctx->dialog);
  case 38:
    return close ? krm_PilotSubDlgProcessLeave(ctx, &ctx->dialog) : krm_PilotBookProcessLeaveEvt(ctx, &ctx->dialog);
  default: return QMX_SUCCESS;
  }
}

QMX_Status krm_MoveOptEvent(FrontEndDB *ctx, int32_t)
{
  switch (ctx->dialog.id) {
  case 34: return krm_KRMIIIPilotMoveEvt(ctx, &ctx->dialog);
  case 37: case 38: return krm_KRMIIIPilotBookMoveEvt(ctx, &ctx->dialog);
  default: return QMX_SUCCESS;
  }
}
