// The redraw state shared by the overlay drawers, the full chart redraw and
// the rounding of view ranges.
#include <cmath>

#include "chart/maps/ctk2r_context.h"
#include "chartdraw/objinfo/xp_infowin.h"
#include "frontend/settings/fe_colours.h"
#include "frontend/fe_services.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/chartscreen/fe_ship.h"
#include "frontend/status/fe_status_services.h"
#include "frontend/task/fe_context.h"
#include "gui/gui.h"
#include "frontend/hooks/fe_hooks.h"

namespace {

struct RedrawInfoRec {
  int32_t stage;
  int32_t pending;
  int32_t cursorMoving;
  int32_t refreshLocked;
  int32_t landDrawn;
};

RedrawInfoRec RedrawInfo;
int32_t bMergeRequired = 0;

#define FE_TRY(call)                  \
  do {                                \
    QMX_Status st_ = (call);          \
    if (qmx_IsFatal(st_)) return st_; \
  } while (0)

}  // namespace

QMX_Status fe_Init_RedrawStatus(void)
{
  RedrawInfo = RedrawInfoRec{};
  fe_GetChartLayoutGC();  // the merge contexts exist from the start
  return QMX_SUCCESS;
}

void REDRAW_SetPending(void) { RedrawInfo.pending = 1; }
void REDRAW_SetFinished(void) { RedrawInfo.pending = 0; }
int32_t REDRAW_IsPending(void) { return RedrawInfo.pending; }
void REDRAW_SetStatus(int32_t stage) { RedrawInfo.stage = stage; }
int32_t REDRAW_GetStatus(void) { return RedrawInfo.stage; }
void REDRAW_SetLandDrawn(int32_t on) { RedrawInfo.landDrawn = on; }
int32_t REDRAW_IsLandDrawn(void) { return RedrawInfo.landDrawn; }
void REDRAW_SetCursorMoving(int32_t on) { RedrawInfo.cursorMoving = on; }
int32_t REDRAW_GetCursorMoving(void) { return RedrawInfo.cursorMoving; }
void REDRAW_SetLockRefreshFlag(int32_t on) { RedrawInfo.refreshLocked = on; }
int32_t REDRAW_GetLockRefreshFlag(void) { return RedrawInfo.refreshLocked; }
int32_t REDRAW_IsRefreshLocked(void) { return RedrawInfo.refreshLocked; }
int32_t fe_GetMergeRequired(void) { return bMergeRequired; }
void fe_SetMergeRequired(int32_t on) { bMergeRequired = on; }

QMX_Status fe_Redraw(FrontEndDB *ctx, int32_t viewMode, char command, int32_t send)
{
  // 1. What the old picture carries by XOR or of its own.
  FE_TRY(fe_CancelNorthArrow(ctx));
  FE_TRY(fe_RemoveManualCursor(ctx));
  FE_TRY(fe_HookRun(FE_HOOK_REDRAW_CLEAR, ctx, 0));
  FE_TRY(fe_HookRun(FE_HOOK_SHIP_CANCELLED, ctx, 0));
  FE_TRY(fe_CancelShipCursor(ctx));

  // 2. The port names of the old picture's pop-up go; rotation, with the
  // origin back at (0, 0).
  Ports_PopUpWinInitializeArray();
  int32_t changed = 0;
  FE_TRY(fe_SetChartRotStatus(ctx, &changed));
  fe_SetChartRotateOrig(0, 0);

  // 3. A pending change of the display size.
  if (ctx->displaySizeChange == 2) {
    const uint32_t large = fe_PCONST_GetOldEyes(ctx->constDB);
    FE_TRY(fe_setChartAreaDim(large, 1));
    fe_UpdateRotCharVar((int32_t)large);
    ctx->displaySizeChange = 1;
  }

  // 4.
  FE_TRY(fe_ClearChartLayoutWin(&scrfull, fe_GetTransparentColor()));
  fe_ForgetShipCursor();
  (void)fe_HookRun(FE_HOOK_REDRAW_FORGET, ctx, 0);

  // 5. A centre outside the drawn chart always asks for a new chart.
  QMX_Status st = fe_CenterViewPoints(ctx, viewMode);
  if (qmx_IsFatal(st)) return st;
  if (st == FE_VIEW_OUTSIDE) {
    command = 'A';
    send = 1;
  }

  // 6-8.
  FE_TRY(fe_MoveCursorOnPoint(ctx, viewMode, 0));
  ctx->outlinesDrawn = 0;
  return cdt_DrawAll(ctx, &ctx->event, send, command);
}

double fe_RoundActualRange(double r) { return ch2_SnapRange(r); }
