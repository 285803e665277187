// Least forms of what the menus use of routes, marks and tracks (replaced
// when those are built): the item windows open nothing, the focus moves
// into the route, track and mark menus, exits go one level up.
#include "userdata/ud_menu_services.h"

#include "frontend/fe_context.h"
#include "menus/mm_dialog.h"
#include "menus/mm_submenus.h"

int32_t CurrRteDel = 0;
int32_t ColorFlag = 0;
int32_t GotoTrkInfo = 0;

QMX_Status gm_TRACK_Confirm(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status gm_TRACK_Move(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fd_PaletteMenuSelOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fd_PaletteMenuLeaveEvent(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status fd_PaletteMenuMoveOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status mm_TimeTrackConfirm(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status mm_TimeTrackAbort(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status mm_DistTrackConfirm(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status mm_DistTrackAbort(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status mm_TrackDensityMove(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status mm_AutoTrackConfirm(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fd_TDensityMenuLeaveEvent(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status fd_TDensityMenuMoveOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_RTMMenuSelectEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_RTMMenuMoveEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status mm_SubRoute1SelectOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status mm_SubRoute1Move(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_ProcessRouteMenuSelectEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status mm_SubRoute2Move(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_SubTrack2SelectEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_SetFocusToSaveAll(FrontEndDB *, int32_t) { return QMX_SUCCESS; }
QMX_Status fe_DisplaySelectBar(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status gm_TRACK_Open(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status gm_TRACK_Close(FrontEndDB *, int32_t) { return QMX_SUCCESS; }
QMX_Status fd_ClosePaletteMenu2(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fd_OpenPaletteMenu(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fd_ClosePaletteMenu(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_OpenTrackDensity(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fd_CloseTDensityMenu(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_Set_TXList_Highlight(FrontEndDB *, int32_t) { return QMX_SUCCESS; }
QMX_Status fe_Set_TXList_DeSelects(FrontEndDB *, int32_t) { return QMX_SUCCESS; }
QMX_Status fd_SelectTDensityMenu(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status mm_SubRoute2WinLeave(FrontEndDB *ctx)
{
  ctx->dialog.id = 95;
  return QMX_SUCCESS;
}

// The focus from the bar into the route (95), track (97) or mark (93) menu.
QMX_Status fe_RTM_SetFocus(FrontEndDB *ctx, int32_t item)
{
  switch (item) {
  case 5: ctx->dialog.id = 95; break;
  case 6: ctx->dialog.id = MM_DLG_TRACK_MENU; break;
  case 7: ctx->dialog.id = MM_DLG_MARK_LIST_LEVEL; break;
  default: return QMX_SUCCESS;
  }
  ctx->dialog.word4 = 0;
  return QMX_SUCCESS;
}

// The track menu's first level (row 0: "Stop", "Current" or "Old...") and
// the track sub-menu beside it.
QMX_Status fe_ShowRTMMenu(FrontEndDB *, int32_t item, int32_t open)
{
  if (item != 6) return QMX_SUCCESS;
  QMX_Status st = mm_SUBW_Show(&TrackMenuWD, open);
  if (!qmx_IsFatal(st)) st = mm_SUBW_Show(&TrackMenuWD1, open);
  if (qmx_IsFatal(st) || !open) return st;
  return mm_SUBW_SetElem(&TrackMenuWD, 0, 1);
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

