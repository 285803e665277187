// Least form of the status machines (the key and status module replaces this
// file): the welcome status ends at once on event 6 (start-up commands,
// data requests 1 to 2, entry status); the entry status goes to start-up
// on event 10; the start-up status goes to navigation on new data with a
// fix; every other event is consumed without effect.
#include "frontend/fe_status.h"

#include "frontend/fe_coding.h"
#include "kernel/qmx.h"

static void Change(FrontEndDB *ctx, int32_t to)
{
  Handle_Error(fe_SelectBackEndDataMessages(ctx->status, to));
  ctx->prevStatus = ctx->status;
  ctx->status = to;
}

QMX_Status PLMOD_ProcessEvent(FrontEndDB *ctx)
{
  QMX_Status st = QMX_SUCCESS;
  switch (ctx->status) {
  case FE_ST_WELCOME:
    if (ctx->event == ME_START) {
      st = fe_BackEndStartupMessages(ctx);
      Change(ctx, FE_ST_ENTRY);
    }
    break;
  case FE_ST_ENTRY:
    if (ctx->event == ME_LEAVE_ENTRY) Change(ctx, FE_ST_STARTUP);
    break;
  case FE_ST_STARTUP:
    if (ctx->event == ME_NEW_DATA && (ctx->fixState == 4 || ctx->fixState == 5)) {
      Change(ctx, FE_ST_NAVIGATION);
    }
    break;
  default:
    break;
  }
  ctx->event = ME_NONE;
  return st;
}

QMX_Status fe_Transfromplan(FrontEndDB *) { return QMX_SUCCESS; }
