// What the menu bar and the dialog dispatch use of routes, marks and
// tracks: the handlers of their dialogs, the opening and closing of the
// windows of the menu items L/L, Near, Route, Track, Marker and R&B, the
// card store and recall, and the counters the sub-menus read.
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"
#include "frontend/task/fe_ctx_windows.h"

struct FrontEndDB;

// Number of track segments in memory.
extern int16_t TrackCount;
// 1 when the track data changed in the track sub-menu.
extern int32_t TkNewValueFlag;
// 1 after the route was deleted from its sub-menu.
extern int32_t CurrRteDel;
// The card recall window is open; the palette menu is open.
extern int32_t RecallOpenFlag;
extern int32_t ColorFlag;
// The goto-track word of the Track item.
extern int32_t GotoTrkInfo;

// ---- Dialog handlers (context; the record is fe_CtxWindows(ctx)->dialog) ----
QMX_Status gm_MARK_Confirm(FrontEndDB *ctx);
QMX_Status gm_MARK_Move(FrontEndDB *ctx);
QMX_Status gm_TRACK_Confirm(FrontEndDB *ctx);
QMX_Status gm_TRACK_Move(FrontEndDB *ctx);
QMX_Status fd_GotoNearestMoveOptEvent(FrontEndDB *ctx);
QMX_Status gm_RandB_Confirm(FrontEndDB *ctx);
QMX_Status gm_RandB_Exit(FrontEndDB *ctx);
QMX_Status gm_RandB_Move(FrontEndDB *ctx);
QMX_Status gm_LATLON_Confirm(FrontEndDB *ctx);
QMX_Status gm_LATLON_Exit(FrontEndDB *ctx);
QMX_Status gm_LATLON_Move(FrontEndDB *ctx);
QMX_Status fd_RouteInfoMoveOptEvent(FrontEndDB *ctx);
QMX_Status mm_InputSpeedConfirm(FrontEndDB *ctx);
QMX_Status mm_InputSpeedAbort(FrontEndDB *ctx);
QMX_Status mm_InputSpeedMove(FrontEndDB *ctx);
QMX_Status mm_InputPowerConfirm(FrontEndDB *ctx);
QMX_Status mm_InputPowerAbort(FrontEndDB *ctx);
QMX_Status mm_InputPowerMove(FrontEndDB *ctx);
QMX_Status mm_InputCapacityMove(FrontEndDB *ctx);
QMX_Status fd_StoreCatLeaveEvent(FrontEndDB *ctx);
QMX_Status fd_RecallCatLeaveEvent(FrontEndDB *ctx);
QMX_Status fd_ProcessStRcMoveOptEvent(FrontEndDB *ctx);
QMX_Status fd_PaletteMenuSelOptEvent(FrontEndDB *ctx);
QMX_Status fd_PaletteMenuLeaveEvent(FrontEndDB *ctx);
QMX_Status fd_PaletteMenuMoveOptEvent(FrontEndDB *ctx);
QMX_Status fe_GNSelectIconEvent(FrontEndDB *ctx);
QMX_Status fe_GNProcessLeaveEvent(FrontEndDB *ctx);
QMX_Status fe_GNChangeSelectedIcon(FrontEndDB *ctx);
QMX_Status fd_GotoWpSelectEvent(FrontEndDB *ctx);
QMX_Status fd_GotoWpLeaveEvent(FrontEndDB *ctx);
QMX_Status fd_GotoWpMoveOptEvent(FrontEndDB *ctx);
QMX_Status fe_ProcessLeaveToNear(FrontEndDB *ctx);
QMX_Status fe_OtherServNoCFEvent(FrontEndDB *ctx);
QMX_Status fe_OtherServMoveOpt(FrontEndDB *ctx);
QMX_Status mm_TimeTrackConfirm(FrontEndDB *ctx);
QMX_Status mm_TimeTrackAbort(FrontEndDB *ctx);
QMX_Status mm_DistTrackConfirm(FrontEndDB *ctx);
QMX_Status mm_DistTrackAbort(FrontEndDB *ctx);
QMX_Status mm_TrackDensityMove(FrontEndDB *ctx);
QMX_Status mm_AutoTrackConfirm(FrontEndDB *ctx);
QMX_Status fd_TDensityMenuLeaveEvent(FrontEndDB *ctx);
QMX_Status fd_TDensityMenuMoveOptEvent(FrontEndDB *ctx);
QMX_Status fe_RTMMenuSelectEvent(FrontEndDB *ctx);
QMX_Status fe_RTMMenuMoveEvent(FrontEndDB *ctx);
QMX_Status mm_SubRoute1SelectOptEvent(FrontEndDB *ctx);
QMX_Status mm_SubRoute1Move(FrontEndDB *ctx);
QMX_Status fe_ProcessRouteMenuSelectEvent(FrontEndDB *ctx);
QMX_Status mm_SubRoute2Move(FrontEndDB *ctx);
QMX_Status mm_SubRoute2WinLeave(FrontEndDB *ctx);
QMX_Status fe_SubTrack1SelectEvent(FrontEndDB *ctx);
QMX_Status fe_SubTrack1Move(FrontEndDB *ctx);
QMX_Status fe_SubTrack2SelectEvent(FrontEndDB *ctx);
QMX_Status fd_DeleteCatSelOptEvent(FrontEndDB *ctx);
QMX_Status fd_DeleteCatLeaveEvent(FrontEndDB *ctx);
QMX_Status fd_CloseRecallMarks(FrontEndDB *ctx);

// ---- Steps of the dispatcher's own cases ----
QMX_Status wm_DeselectGotoMark(FrontEndDB *ctx);
// Puts the focus back on the route (5), track (6) or mark (7) menu.
QMX_Status fe_SetFocusToSaveAll(FrontEndDB *ctx, int32_t item);
QMX_Status fe_DisplaySelectBar(FrontEndDB *ctx);
QMX_Status fe_rtInfo_RemoveFocus(FrontEndDB *ctx);
// *otherServices := 1 when the chosen goto-nearest entry leads to the
// other-services list.
QMX_Status fe_CheckforOtherServ(FrontEndDB *ctx, int32_t *otherServices);
QMX_Status fe_OpenOtherService(FrontEndDB *ctx);
QMX_Status fe_GotoNearestSelectOptEvent(FrontEndDB *ctx);
// Stores the route, tracks or marks on the card under the confirmed name.
QMX_Status fd_StoreCatSelOptEvent(FrontEndDB *ctx);
// Recalls the route, track or marks chosen in the card list.
QMX_Status fd_RecallCatSelOptEvent(FrontEndDB *ctx);
// Lists the card's mark files.
QMX_Status fd_Marks_GetFromCF(FrontEndDB *ctx);
// 1 when the automatic track holds points.
int32_t fe_Check_AutoTrackPresence(void);

// ---- Windows of the menu items ----
QMX_Status gm_LATLON_Open(FrontEndDB *ctx);
QMX_Status gm_LATLON_Close(FrontEndDB *ctx);
QMX_Status gm_LATLON_SetFocus(FrontEndDB *ctx);
QMX_Status fe_OpenGotoNearestWindow(FrontEndDB *ctx);
QMX_Status fe_CloseGotoNearestWindow(FrontEndDB *ctx);
QMX_Status fd_DrawRouteInfo(FrontEndDB *ctx);
QMX_Status fd_RouteInfoLeaveEvent(FrontEndDB *ctx);
// The route (5), track (6) or mark (7) menu beside the bar: open 1, close 0.
QMX_Status fe_ShowRTMMenu(FrontEndDB *ctx, int32_t item, int32_t open);
QMX_Status fe_RTM_SetFocus(FrontEndDB *ctx, int32_t item);
QMX_Status gm_TRACK_Open(FrontEndDB *ctx);
QMX_Status gm_TRACK_Close(FrontEndDB *ctx, int32_t moveCode);
QMX_Status gm_MARK_Open(FrontEndDB *ctx);
QMX_Status gm_MARK_Close(FrontEndDB *ctx, int32_t moveCode);
QMX_Status gm_MARK_SetFocus(FrontEndDB *ctx);
QMX_Status gm_RandB_Open(FrontEndDB *ctx);
QMX_Status gm_RandB_Close(FrontEndDB *ctx);
QMX_Status gm_RandB_SetFocus(FrontEndDB *ctx);
QMX_Status mm_CloseRecallWindow(FrontEndDB *ctx);
QMX_Status fd_CloseRecallTracks(FrontEndDB *ctx);
QMX_Status fd_ClosePaletteMenu2(FrontEndDB *ctx);
// The goto-mark (1) or goto-track (2) sort bar closed when it is shown.
QMX_Status fd_SortBarClose(int32_t list);
// The go-to-waypoint start from the route information.
QMX_Status fd_GetWayPoint(FrontEndDB *ctx, int32_t *index);
QMX_Status fd_GotoWpInit(FrontEndDB *ctx);
QMX_Status fd_RouteInfoSelOptEvent(FrontEndDB *ctx, int32_t index);
// The plan-status data window after a dialog: route planning while a route
// is drawn, else the plan data window.
QMX_Status fe_ChooseWhichWindowToSwap(FrontEndDB *ctx);

// ---- Windows the mark and track sub-menus open ----
QMX_Status fd_OpenDefaultMarkerName(FrontEndDB *ctx);
QMX_Status fd_CloseDefaultMarkerName(FrontEndDB *ctx);
QMX_Status fd_OpenDefaultTrackName(FrontEndDB *ctx);
QMX_Status fd_CloseDefaultTrackName(FrontEndDB *ctx);
QMX_Status fd_OpenPaletteMenu(FrontEndDB *ctx);
QMX_Status fd_ClosePaletteMenu(FrontEndDB *ctx);
QMX_Status fe_OpenTrackDensity(FrontEndDB *ctx);
QMX_Status fd_CloseTDensityMenu(FrontEndDB *ctx);
// Row 0 of the density window selected (the focus goes into it).
QMX_Status fd_SelectTDensityMenu(FrontEndDB *ctx);
// The route sub-menu's window: open 1 (from dialog 95 with nothing
// selected), close 0.
QMX_Status fe_ShowSubRouteWindow(FrontEndDB *ctx, int32_t open);
// The track sub-menus by the open dialog: opening from the track list (2)
// shows both and makes 98 the dialog, from the menu bar (81) the first and
// from 97 the second, with nothing selected; closing from 98 hides the
// second (back to 97), from 81 or 97 the first (the second while its
// "Current" item is the current one).
QMX_Status fe_ShowSubTrackWindow(FrontEndDB *ctx, int32_t open);
QMX_Status fe_Set_TXList_Highlight(FrontEndDB *ctx, int32_t on);
QMX_Status fe_Set_TXList_DeSelects(FrontEndDB *ctx, int32_t on);
// Text field 0 of the name window set to element 0 and selected, for a
// store on the card.
QMX_Status fd_SelectNameField(FrontEndDB *ctx);
// The typed or default name of the name window (at least 9 bytes).
QMX_Status fd_GetConfirmedName(FrontEndDB *ctx, char *name, int32_t size);

// ---- The goto-nearest services list ----
// 1 when the service is listed for the open charts.
int32_t GN_IsServicePresent(int32_t service);
// 1 when other services are present.
int32_t fe_OtherServicePresent(void);
// The length of the goto-nearest list, and its shortening.
int32_t GN_ServicesListLength(void);
void GN_SetServicesListLength(int32_t length);
