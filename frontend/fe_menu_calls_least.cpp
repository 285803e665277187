// Least forms of the front-end calls of the menus (replaced when the page
// selection window and the car-navigation link are built).
#include "frontend/fe_menu_calls.h"

#include "frontend/fe_context.h"
#include "menus/mm_dialog.h"

QMX_Status fe_OpenCarNavigMenuItemWin(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_SelectOptOnCarNavigMenuItemWin(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_MoveOptOnCarNavigMenuItemWin(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_OpenSelectionWin(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_CloseSelectionWin(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_ActivateSelectionWin(FrontEndDB *ctx, int32_t)
{
  ctx->dialog.id = 166;
  return QMX_SUCCESS;
}
QMX_Status fe_ProcessSelectionWinSelectOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_ProcessSelectionWinLeaveOptEvent(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status fe_ProcessSelectionWinMoveOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
void fe_EnableEblVrmFlag(void) {}
