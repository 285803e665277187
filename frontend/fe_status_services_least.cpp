// Least forms of what the status machines use here (replaced when this part
// is built).
#include "frontend/fe_status_services.h"

#include "frontend/fe_coding.h"
#include "frontend/fe_status.h"
#include "frontend/fe_transitions.h"
#include "menus/mm_datawin.h"

// Answers the status machines' calls: most do nothing and report success, while the plan window
// pair opens and closes a window by its id. Opening records the id in planWinId, and closing reads
// it back to choose the matching close call.
QMX_Status fe_MoveCursorToStartPosition(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_CloseDetailsWindows(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status wm_SwitchSplitWindow(FrontEndDB *) { return QMX_SUCCESS; }
int32_t fe_AutoZoomWanted(FrontEndDB *) { return 0; }
QMX_Status fe_OpenPlanWindow(FrontEndDB *ctx, int32_t id)
{
  // Recorded before the dispatch, so it stays set even when opening fails.
  ctx->planWinId = id;
  switch (id) {
  case 21: return wm_SLCFGWNDEND_Open(ctx);
  case 22: return wm_OpenTripData(ctx);
  default: return QMX_SUCCESS;
  }
}
QMX_Status fe_ClosePlanWindow(FrontEndDB *ctx)
{
  QMX_Status st = QMX_SUCCESS;
  switch (ctx->planWinId) {
  case 21: st = wm_SLCFGWNDEND_Close(ctx); break;
  case 22: st = wm_CloseTripData(ctx); break;
  default: break;
  }
  // 1 matches neither case above, so a second close does nothing and succeeds.
  ctx->planWinId = 1;
  return st;
}
void fe_SetDynamicTCIcons(int32_t) {}
void fe_KeepOverZoomStatus(FrontEndDB *) {}
