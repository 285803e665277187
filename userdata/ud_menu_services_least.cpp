// Least forms of what the menus use of routes, marks and tracks (replaced
// when those are built): the item windows open nothing, the focus moves
// into the route, track and mark menus, exits go one level up.
#include "userdata/ud_menu_services.h"

#include "frontend/fe_context.h"
#include "menus/mm_dialog.h"
#include "menus/mm_submenus.h"

int32_t CurrRteDel = 0;
int32_t ColorFlag = 0;

QMX_Status mm_SubRoute1SelectOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status mm_SubRoute1Move(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_ProcessRouteMenuSelectEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status mm_SubRoute2Move(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_SubTrack2SelectEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_Set_TXList_Highlight(FrontEndDB *, int32_t) { return QMX_SUCCESS; }
QMX_Status fe_Set_TXList_DeSelects(FrontEndDB *, int32_t) { return QMX_SUCCESS; }
QMX_Status mm_SubRoute2WinLeave(FrontEndDB *ctx)
{
  ctx->dialog.id = 95;
  return QMX_SUCCESS;
}

// Left and right step the option of row 0.
QMX_Status fe_SubTrack1Move(FrontEndDB *ctx)
{
  const int32_t move = ctx->dialog.moveDir;
  if (move != 3 && move != 4) return QMX_SUCCESS;
  int32_t element = 0;
  mm_SUBW_GetElem(&TrackMenuWD, 0, &element);
  element = (element + (move == 4 ? 1 : 2)) % 3;
  return mm_SUBW_SetElem(&TrackMenuWD, 0, element);
}

// ENTER: "Current" opens the track sub-menu.
QMX_Status fe_SubTrack1SelectEvent(FrontEndDB *ctx)
{
  int32_t element = 0;
  mm_SUBW_GetElem(&TrackMenuWD, 0, &element);
  return element == 1 ? mm_SubTrack1SelectOptEvent(ctx) : QMX_SUCCESS;
}

