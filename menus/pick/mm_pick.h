// Picking on the chart: what lies under the cursor after each cursor move,
// new chart or chart draw (route points and legs, ports, tide and current
// stations, photos, navaid labels, marks, tracks, the automatic track, AIS
// targets), and the spot window that describes the picked item.
//
// The picked kind is the context's spotState; its handle is the route
// point (route.PickedRoutePoint) for kinds 2 and 3, the mark (PickedMarker)
// for kind 4 and spotHandle for the others. Every search runs in the
// front-end task and locks the route, marks and tracks pages only around
// its own walk.
//
//   SearchEnable = 1;
//   fe_SearchingForItems(ctx, fe_CtxPointers(ctx)->cursor.screenX, fe_CtxPointers(ctx)->cursor.screenY);
#pragma once

#include <cstdint>

#include "gui/gui.h"
#include "kernel/utilities/qmx_status.h"
#include "frontend/task/fe_ctx_pointers.h"

struct FrontEndDB;
struct RTMShapePoint;

// SpotItemKind.
enum : int32_t {
  SPOT_NONE = 1,
  SPOT_ROUTE_LEG = 2,
  SPOT_WAYPOINT = 3,
  SPOT_MARK = 4,
  SPOT_PORT = 5,
  SPOT_TIDE = 6,
  SPOT_CURRENT = 7,
  SPOT_TRACK = 8,
  SPOT_TRACK_LEG = 9,
  SPOT_AUTO_TRACK_LEG = 10,
  SPOT_AIS = 11,
  SPOT_PHOTO = 12,
};

// Pick tolerance of the pointing device, pixels (strict).
constexpr int32_t MM_PICK_TOLERANCE = 2;

// A pick: the kind and its handle.
struct SpotPick {
  int32_t kind;
  RTMShapePoint *point;  // kinds 2, 3
  RTMShapePoint *mark;   // kind 4
  int32_t handle;        // the other kinds
};
SpotPick mm_CurrentPick(const FrontEndDB *ctx);

// MMSI of the picked AIS target.
extern int32_t ArpaIdx;
// 1 while DynamicTCSpotWD shows a tide or a current station.
extern int32_t DTCSptTideWinOpen, DTCSptCurrWinOpen;

QMX_Status fe_SearchingForItems(FrontEndDB *ctx, int32_t x, int32_t y);
QMX_Status fe_SearchingForWaypoint(FrontEndDB *ctx, int32_t x, int32_t y, int32_t *found);
QMX_Status fe_SearchingForRouteLeg(FrontEndDB *ctx, int32_t x, int32_t y, int32_t *found);
QMX_Status fe_SearchingForPort(FrontEndDB *ctx, int32_t x, int32_t y, int32_t *found);
QMX_Status fe_SearchingForTide(FrontEndDB *ctx, int32_t x, int32_t y, int32_t *found);
QMX_Status fe_SearchingForCurrent(FrontEndDB *ctx, int32_t x, int32_t y, int32_t *found);
QMX_Status fe_SearchingForMarker(FrontEndDB *ctx, int32_t x, int32_t y, int32_t *found);
QMX_Status fe_SearchingForTrackStart(FrontEndDB *ctx, int32_t x, int32_t y, int32_t *found);
QMX_Status fe_SearchingForTrackLeg(FrontEndDB *ctx, int32_t x, int32_t y, int32_t *found);
QMX_Status fe_SearchingForAutoTrackLeg(FrontEndDB *ctx, int32_t x, int32_t y, int32_t *found);
// The first route point (from the start) whose disc holds (x, y); either
// output may be null.
QMX_Status fe_SUB_SearchWaypoints(int32_t x, int32_t y, RTMShapePoint **handle, int32_t *index, int32_t *found);
// Before a waypoint is cleared: a waypoint under the cursor releases the
// waypoint hold.
QMX_Status fe_UpdateSearchStatusForWp(FrontEndDB *ctx);
// Icons of feTideInfoList (kind 6) or feCurrInfoList (kind 7).
QMX_Status fe_SUB_SearchTCPorts(FrontEndDB *ctx, int32_t x, int32_t y, int32_t kind, int32_t *index, int32_t *found);
QMX_Status fe_SearchArpaTarget(FrontEndDB *ctx, int32_t x, int32_t y, int32_t *ordinal, int32_t *found, int32_t *mmsi);

// ---- geometry (view pixels) ----
// 1 when (x, y) lies in the 19-row disc around (cx, cy).
int32_t fe_SUB_InPointDisc(int32_t cx, int32_t cy, int32_t x, int32_t y);
// 1 rejected, 0 a candidate.
int32_t fe_SUB_RejectLeg(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t px, int32_t py, int32_t tolerance);
// Perpendicular distance in whole pixels.
void fe_SUB_CalcLegDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t px, int32_t py, int32_t *distance);
// Lowers *index by one when the first end is at least as near as the second.
void fe_CalcNearest(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t px, int32_t py, int32_t *index);

// ---- spot windows ----
QMX_Status fe_OpenSpotWindow(FrontEndDB *ctx);
// Closes the window of the pick given (the current one without it); the
// picked kind is not changed.
QMX_Status fe_CloseSpotWindow(FrontEndDB *ctx, const SpotPick *pick);
QMX_Status fe_CloseSpotWindow(FrontEndDB *ctx);
QMX_Status fe_CloseEditSpotWindow(FrontEndDB *ctx);
QMX_Status fe_DisableItemSelection(FrontEndDB *ctx);
// The window's change after a pick, from the kept pick to the current one.
QMX_Status mm_SpotTransition(FrontEndDB *ctx, const SpotPick *old);
// Top-left screen corner of a window of w x (h + extra) beside the cursor.
QMX_Status fe_GetSpotWindowPosition(FrontEndDB *ctx, int32_t w, int32_t h, int32_t extra, GrPoint *position);
// The same, placed as in `status` (the ship in navigation, the cursor
// otherwise) whatever the status now is.
QMX_Status fe_GetSpotWindowPositionFor(FrontEndDB *ctx, int32_t status, int32_t w, int32_t h, int32_t extra,
                                       GrPoint *position);
// The tide (6) or current (7) pop-up.
QMX_Status fe_DrawSpotTCIcons(FrontEndDB *ctx, int32_t kind);
// The pop-up opened beside the cursor when the station has a prediction
// to show (kind 6 or 7); closed with mm_CloseTCSpot.
QMX_Status mm_OpenTCSpot(FrontEndDB *ctx, int32_t kind);
QMX_Status mm_CloseTCSpot(void);
// The pop-up's draw area as drawn last (tests).
ToolkitWindow *mm_TCSpotWindow(void);
