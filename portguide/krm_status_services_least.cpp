// The guide's dialogs as the status machines reach them: moves, ENTER and
// the ways out, by dialog id. The photo index and viewer (33, 36) and the
// pilot book (34, 37, 38) take every event without effect until they are
// built.
#include "frontend/task/fe_context.h"
#include "portguide/guide/krm_details.h"
#include "portguide/guide/krm_guide.h"
#include "portguide/guide/krm_info.h"
#include "portguide/krm_status_services.h"

QMX_Status krm_OpenPhoto(FrontEndDB *) { return QMX_SUCCESS; }

QMX_Status krm_SelectEvent(FrontEndDB *ctx)
{
  switch (ctx->dialog.id) {
  case 32: return krm_GotoKRMIIIPort(ctx);
  case 39: return krm_CheckService(ctx);
  case 40: return krm_GotoKRMIIISelectedService(ctx);
  default: return QMX_SUCCESS;
  }
}

// close 0: the leave key; 1: the standard window, or the chart removed or
// changed (the whole guide is left).
QMX_Status krm_LeaveEvent(FrontEndDB *ctx, int32_t close)
{
  switch (ctx->dialog.id) {
  case 31:
  case 39:
    return close ? krm_CloseKRMIIIMenu(ctx) : krm_ProcessLeaveKRMIIIMenu(ctx);
  case 32: return krm_CloseKRMIIIMenu(ctx);
  case 35: return krm_ProcessLeaveKRMIIIMenu(ctx);
  case 40: {
    if (!close) return krm_CloseDetail(ctx, 1);
    const QMX_Status st = krm_CloseDetail(ctx, 0);
    return qmx_IsFatal(st) ? st : krm_ProcessLeaveKRMIIIMenu(ctx);
  }
  default: return QMX_SUCCESS;
  }
}

QMX_Status krm_MoveOptEvent(FrontEndDB *ctx, int32_t)
{
  switch (ctx->dialog.id) {
  case 31: return krm_KRMIIIMenuMove(ctx);
  case 32: return krm_KRMIIIPortMoveOptEvent(ctx);
  case 35: return krm_EventsOnServiceBmps(ctx);
  case 39: return krm_EventsOnServiceTypes(ctx);
  case 40: return krm_EventsOnDetail(ctx);
  default: return QMX_SUCCESS;
  }
}
