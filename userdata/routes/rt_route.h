// The current route: editing (insert, move, remove, reverse, delete and the
// numbered route operations), the route length kept along, following (the
// follow-mode command to the navigation engine and the stepping of the
// target), planning point by point in the plan status with its keys, and
// the drawing of the route on the chart.
//
// Everything runs in the front-end task. The route page (page 8) is locked
// around every access; its mutex is recursive, so the calls here may call
// each other. Every change follows the pattern: erase the affected part of
// the route (XOR drawing), change the page, draw it again.
//
//   fe_RouteManagement(ctx, 0, 1, nullptr);   // copy the route aside
//   fe_RouteManagement(ctx, 3, 1, nullptr);   // rebuild it from the copy
#pragma once

#include <cstdint>

#include "kernel/navmaths/nv_position.h"
#include "kernel/navmaths/nv_units.h"
#include "kernel/utilities/qmx_status.h"
#include "userdata/memory/rtm_page.h"

struct FrontEndDB;

enum : QMX_Status {
  RT_ROUTE_FULL = 0x14000093u,         // 100 points: nothing added
  RT_AT_SHIP = 0x14000095u,            // the first waypoint at the ship position
  RT_POSITION_USED = 0x14000096u,      // a point of the route already lies there
  RT_ERR_BAD_LEG = 0x04000010u,        // following a target without a leg
  RT_ERR_BAD_FOLLOW = 0x04000093u,     // a follow state outside 1-3
  RT_ERR_BAD_OPERATION = 0x04000012u,  // a route operation outside 0-6
};

enum { RT_MAX_POINTS = 100 };

// Set by every change of the route, so that the route-sharing file is
// written again.
extern int32_t RouteChanged;

// The goto point of route operation 5.
struct GotoTargetPoint {
  char name[12];
  int32_t x, y;  // Mercator metres
};

// The route fields of the context at start: nothing picked, no target,
// append state idle, the saved copy for route editing.
void rt_InitRouteFields(FrontEndDB *ctx);

// ---- route page ---------------------------------------------------------
RTMPage *rt_RoutePage(void);
// Points in the route (the page locked). 0 on a page that is not formatted.
int32_t rt_PointCount(void);
// Handle of point i, null outside the route.
RTMShapePoint *rt_Point(int32_t index);
// Sequential index of a point handle, -1 for none.
int32_t rt_IndexOf(const RTMShapePoint *point);

// ---- editing -------------------------------------------------------------
// Operations: 0 copy into SavedRoute, 1 delete, 2 delete and back up, 3
// rebuild from the copy, 4 finish a goto, 5 append a goto point, 6 undo the
// last goto append; kind: 1 route editing, 3 marker, 5 port, 6 nearest
// service, 7 go-to-waypoint dialog. Any other operation: 0x04000012.
QMX_Status fe_RouteManagement(FrontEndDB *ctx, int32_t operation, int32_t kind, const GotoTargetPoint *point);
QMX_Status fe_ActivateEditLegRubberBand(FrontEndDB *ctx);
QMX_Status fe_ActivateEditWpRubberBand(FrontEndDB *ctx);
QMX_Status fe_SetMiddleWaypointPosition(FrontEndDB *ctx, int32_t x, int32_t y);
QMX_Status fe_SUB_ResetEditingPhase(FrontEndDB *ctx, int32_t hard);
QMX_Status fe_SUB_RemoveMiddleWaypoint(FrontEndDB *ctx, int32_t index);
QMX_Status fe_SUB_ClearLastWaypointInView(FrontEndDB *ctx, int32_t rubber);
QMX_Status fe_ClearSelectedWaypoint(FrontEndDB *ctx, int32_t index);
QMX_Status fe_ReverseRoute(FrontEndDB *ctx);
// Display name of a point: "START" for point 0; numbered: "WP" and the
// index in a field of 2, cut to length; padded: "WP", blanks and the index
// filling length; neither: the stored name, or "WP" and the index for the
// automatic name.
QMX_Status fe_GetWaypointName(RTMPage *page, const RTMShapePoint *point, char *out, int32_t length, int32_t padded,
                              int32_t numbered);
// The local time and date of the last fix, or three 'N' bytes each.
QMX_Status fe_GetDateTime(FrontEndDB *ctx, uint8_t time[3], uint8_t date[3]);
// 0x14000096 and alarm 22 when (x, y) is a point of SavedRoute.
QMX_Status fe_CheckNewWaypointPosition(FrontEndDB *ctx, int32_t x, int32_t y);

// ---- route length -----------------------------------------------------------
QMX_Status fd_AddRouteLenghtAtLast(FrontEndDB *ctx, const RTMShapePoint *point);
QMX_Status fd_AddRouteLenghtAtMiddle(FrontEndDB *ctx, const RTMShapePoint *point, const MeterPos *position);
QMX_Status fd_RouteLenghtEditWpt(FrontEndDB *ctx, const RTMShapePoint *point);
QMX_Status fd_RouteLenghtEditLeg(FrontEndDB *ctx, const RTMShapePoint *point);
QMX_Status fd_SubRouteLenghtAtLast(FrontEndDB *ctx, int32_t count);
QMX_Status fd_SubRouteLenghtAtMiddle(FrontEndDB *ctx, const RTMShapePoint *point);
// Rhumb-line range in nautical miles with the context's variation.
double rt_Range(const FrontEndDB *ctx, const MeterPos &from, const MeterPos &to);

// ---- following ---------------------------------------------------------------
// Sends the follow-mode command: follow state 2 the leg to the target,
// 1 or 3 none. 0x04000010 for state 2 without a target or a previous point,
// 0x04000093 for another state.
QMX_Status fe_UpdateBackendRoute(const RTMShapePoint *target, int32_t followState);
QMX_Status fe_SUB_SetTargetWpFromPrevRoute(FrontEndDB *ctx, int32_t editedIndex);
QMX_Status fe_StartNewRouteFromSelItem(FrontEndDB *ctx, int32_t n);
QMX_Status fe_ModifyTemporaryRoute(FrontEndDB *ctx, int32_t n);

// ---- planning -----------------------------------------------------------------
QMX_Status fd_ExitRoutePlanningMode(FrontEndDB *ctx);
QMX_Status fd_AbortRoutePlanning(FrontEndDB *ctx);
QMX_Status fd_GenerateNewWaypoint(FrontEndDB *ctx, int32_t x, int32_t y);
QMX_Status fd_ConfirmRoutePlanning(FrontEndDB *ctx);
QMX_Status fd_SUB_ActivateRubberBanding(FrontEndDB *ctx);
// The plan windows beside the chart (ids of the data windows).
QMX_Status fe_OpenCurrentPlanWindow(FrontEndDB *ctx, int32_t id);
QMX_Status fe_CloseCurrentPlanWindow(FrontEndDB *ctx, int32_t current);
QMX_Status fe_SwapToPlanWindow(FrontEndDB *ctx, int32_t id);
// The route-planning window's values: the band's leg (field 3), the route
// length with it (field 0) and its time to go at the boat speed (field 2),
// and the name the band starts from (OldWptName, "START" before the first
// point), each only when it changed or with full.
QMX_Status fd_UpdateRoutePlanCoreWindow(FrontEndDB *ctx, int32_t speedChanged, int32_t full);
// The speed of the planning window's time to go: the settings' boat speed,
// the speed over ground while that is not set.
double rt_PlanningSpeed(const FrontEndDB *ctx);
extern char OldWptName[16];
extern TimeToGoParts RoutePlanTimeToGo;

// ---- drawing (nothing below overlay stage 13) -----------------------------
// Mercator metres to a chart-area pixel; 0x10008104 outside the map,
// 0x1000810F when x does not fit in 32 bits (the pixel saturated).
QMX_Status fe_MercMeterToViewPixel(int32_t x, int32_t y, MeterPos *pixel);
QMX_Status fe_GetWaypointPos(const RTMShapePoint *point, MeterPos *pixel);
QMX_Status fe_ChooseIconOfWaypoint(FrontEndDB *ctx, const RTMShapePoint *point, const MeterPos *pixel, int32_t index);
QMX_Status fe_ChangeSegmentThickness(FrontEndDB *ctx, const RTMShapePoint *point, int32_t heavy);
QMX_Status fe_DisplayRubberBand(FrontEndDB *ctx, int32_t recompute, int32_t *from);
QMX_Status fe_DrawRouteEditGraphic(FrontEndDB *ctx);
QMX_Status fe_DrawRouteEditGraphicFromShip(FrontEndDB *ctx, int32_t recompute);
QMX_Status fe_ChangeCursorGraphics(FrontEndDB *ctx, int32_t bitmap);
QMX_Status fe_SUB_DrawThreePointsSystem(FrontEndDB *ctx, const RTMShapePoint *point);
QMX_Status fe_DrawWptNumber(FrontEndDB *ctx, int32_t x, int32_t y, int32_t all);
// The date-line correction of a leg in chart-area pixels.
QMX_Status fe_AdjustViewCoordsOnSegment(int32_t worldPixels, int32_t viewLeft, int32_t viewRight, MeterPos *a,
                                        MeterPos *b);
// The same correction at the chart's current scale, for a leg whose ends
// came from fe_GetWaypointPos: the end off the view is brought next to the
// other, so the leg runs the short way, as it is drawn.
QMX_Status rt_AdjustLegOnView(const FrontEndDB *ctx, MeterPos *a, MeterPos *b);

// ---- point attributes (reset when the route is stored) ----------------------------
// Every point of the route with properties and attribute 0.
QMX_Status fd_ResetRouteAttrib(FrontEndDB *ctx);
// The route erased, its attributes reset and drawn again.
QMX_Status fd_SUB_RedrawRouteAfterSave(FrontEndDB *ctx);

// ---- line clipping -----------------------------------------------------------
// The clip window of the last Clip_line call and the out-code bit positions.
extern int32_t wx1, wy1, wx2, wy2;
extern int32_t Left, Right, Top, Bottom;
int32_t getCode(int32_t x, int32_t y);
int32_t Clip(int32_t *x, int32_t *y, int32_t otherX, int32_t otherY);
// 0 both ends inside (outputs = inputs); -1 outside or axis-parallel;
// else 2 when the second end moved plus 1 when the first end moved.
int32_t Clip_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t wx1, int32_t wy1, int32_t wx2, int32_t wy2,
                  int32_t *ox1, int32_t *oy1, int32_t *ox2, int32_t *oy2);
