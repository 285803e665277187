// The calls the front end's model makes up to the features above it: the
// fishfinder's window, state and first-start answers; the user data's
// route count and target, card store, anchor watch, its drawing at the
// chart's overlay stages and its pages made anew; the menus' data windows,
// search under the cursor, over-zoom label, bearing lines, range ring,
// man-overboard shape and AIS placings; the go-to-port list; the tide
// windows' objects and the chart's tide icons; and the calls that the
// model and the features make to the controller with the shell: event
// coding, page opening, status changes, the selection window, the fix bar
// and the 3D page. The front end owns this table; the shell fills it at
// start (shell/startup/sh_hosts.h), before any task runs.
//
// A slot left empty (a test that runs the front end without a feature)
// takes what the front end alone does, as said at each slot.
//
//   static const FeHost host = {.routePointCount = fe_GetRoutePointCount};
//   fe_SetHost(&host);   // used in place: the table must outlive its use
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

#include "gui/toolkit/wtk_core.h"
#include "kernel/navmaths/nv_position.h"

struct BitmapBytes;
struct CurrStationInfo;
struct FeRouteTarget;
struct FrontEndDB;
struct RTMPage;
struct SerrindexContext;
struct TideStationInfo;

struct FeHost {
  // The data windows beside the chart take the palette of a display mode.
  // Empty: no data windows, success.
  QMX_Status (*dataWindowsPalette)(uint32_t displayMode);
  // Not 0 while the fishfinder's engine is in a critical error. Empty: 0.
  int32_t (*fishfinderInError)(void);
  // Makes the fishfinder's page window once at start. Empty: no window,
  // success.
  QMX_Status (*createFishfinderWindow)(void);
  // The fishfinder's answers to its first-start questions, and its default
  // display mode. Empty: nothing asked, success.
  QMX_Status (*fishfinderSimulationAnswer)(FrontEndDB *ctx, int32_t confirmed);
  QMX_Status (*fishfinderRestoreAnswer)(FrontEndDB *ctx, int32_t confirmed);
  QMX_Status (*fishfinderDefaultDisplayMode)(FrontEndDB *ctx);
  // Refreshes the fishfinder's configuration window after an alarm has
  // closed. Empty: success.
  QMX_Status (*fishfinderUpdateConfigWindow)(FrontEndDB *ctx);
  // Makes the tide and current windows' objects at start. Empty: success.
  QMX_Status (*initTideObjects)(void);
  // *count := the points of the current route. Empty: 0, success.
  QMX_Status (*routePointCount)(int32_t *count);
  // Stores the route, tracks and marks on the card in folder `dir` under
  // `path`. Empty: no user data to store, success.
  QMX_Status (*storeToCard)(FrontEndDB *ctx, int32_t dir, const char *path);
  // The anchor watch takes the ship's position as its new centre. Empty:
  // no anchor watch, success.
  QMX_Status (*anchorNewPosition)(FrontEndDB *ctx);
  // The chart items (ports, marks, route points) under the screen point.
  // Empty: none found, success.
  QMX_Status (*searchItems)(FrontEndDB *ctx, int32_t x, int32_t y);
  // The over-zoom label follows the view. Empty: no label, success.
  QMX_Status (*overZoomStatus)(FrontEndDB *ctx);
  // The bearing line and the range ring follow the ship. Empty: neither
  // shown, success.
  QMX_Status (*eblUpdate)(FrontEndDB *ctx);
  QMX_Status (*vrmUpdate)(FrontEndDB *ctx);
  // The AIS targets placed on the last picture are forgotten before a
  // redraw. Empty: none placed.
  void (*forgetAisPlaced)(void);
  // A course, speed or heading value smoothed by the filter of the data
  // windows (`factor` the settings' filter value, `type` its kind). Empty:
  // the new value as it is.
  double (*filterValue)(double newValue, double oldValue, int32_t factor, int32_t type);
  // A depth added to the depth graph page. Empty: no graph.
  void (*addDepthToGraph)(double depth);

  // ---- The controller (the shell) ------------------------------------------------------------
  // The event of one message of front-end queue `queue`, taken while the
  // chart is drawn (fe_EventCoding). Empty: no event (1).
  int32_t (*codeEvent)(int32_t queue, const void *message, FrontEndDB *ctx);
  // The alarm event handled at once, and the machine of the current status
  // run on ctx->event (PLMOD_ProcessEvent). Empty: nothing done, success.
  QMX_Status (*processAlarmEvent)(FrontEndDB *ctx);
  QMX_Status (*processEvent)(FrontEndDB *ctx);
  // The tide, current and service icons of the view drawn over the chart
  // (Display_Dynamic_T_C). Empty: none drawn, success.
  QMX_Status (*drawTideCurrentIcons)(FrontEndDB *ctx);
  // The page opening: the current display page opened and closed, the
  // data window of the plan status opened (page `id`) and closed, the
  // navigation page reopened for a route or for none. Empty: nothing
  // opened or closed, success.
  QMX_Status (*openCurrentNavWindow)(FrontEndDB *ctx);
  QMX_Status (*closeCurrentNavWindow)(FrontEndDB *ctx);
  QMX_Status (*openPlanWindow)(FrontEndDB *ctx, int32_t id);
  QMX_Status (*closePlanWindow)(FrontEndDB *ctx);
  QMX_Status (*switchToRouteWindows)(FrontEndDB *ctx);
  QMX_Status (*switchToNoRouteWindows)(FrontEndDB *ctx);
  // The page selection window of the "Win" item opened, closed, given the
  // focus (`mode`) and opened on a change of page. Empty: no window,
  // success.
  QMX_Status (*openSelectionWin)(FrontEndDB *ctx);
  QMX_Status (*closeSelectionWin)(FrontEndDB *ctx);
  QMX_Status (*activateSelectionWin)(FrontEndDB *ctx, int32_t mode);
  QMX_Status (*openSelectWinInTransition)(FrontEndDB *ctx);
  // The fix status bar closed and shown again (on top). Empty: no bar,
  // success.
  QMX_Status (*closeFixBar)(void);
  QMX_Status (*showFixBar)(void);
  // Changes of UI status: back to plan, and from navigation without a fix
  // to plan (fe_transitions.h). Empty: the status stays, success.
  QMX_Status (*planStatusTransition)(FrontEndDB *ctx);
  QMX_Status (*checkForNoFix)(FrontEndDB *ctx);
  // The standard window's and the 3D page's data brought up to date, the
  // standard window closed. Empty: nothing shown, success.
  QMX_Status (*standardWindowUpdate)(FrontEndDB *ctx);
  QMX_Status (*standardWindowClose)(void);
  QMX_Status (*newData3D)(FrontEndDB *ctx);
  // The 3D page: its window not made yet (at start), and the route sent
  // to the 3D view again when it changed (`force`: even when its kind did
  // not). Empty: no 3D page, success.
  void (*forget3DWindow)(void);
  QMX_Status (*route3DChanged)(FrontEndDB *ctx, int32_t force);
  // The range window shows the view's range again (`force` 1: even when it
  // did not change). Empty: no range window, success.
  QMX_Status (*refreshViewRange)(FrontEndDB *ctx, int32_t force);
  // Every bearing line cleared, the range ring switched off, before the
  // chart is drawn anew. Empty: none shown, success.
  QMX_Status (*eblClearAll)(FrontEndDB *ctx);
  QMX_Status (*vrmDisable)(FrontEndDB *ctx);
  // The man-overboard shape blinks on the chart (place: toggled while in
  // man-overboard status; cancel: taken off). Empty: no shape, success.
  QMX_Status (*placeMobShape)(FrontEndDB *ctx);
  QMX_Status (*cancelMobShape)(FrontEndDB *ctx);
  // The automatic track drawn at its overlay stage. Empty: none, success.
  QMX_Status (*displayAutoTrack)(FrontEndDB *ctx);
  // The route being edited drawn again from the ship (`recompute` 1: its
  // rubber band computed anew). Empty: no route editing, success.
  QMX_Status (*drawRouteEditFromShip)(FrontEndDB *ctx, int32_t recompute);
  // The target of the followed route. Empty: none (out->set 0), success.
  QMX_Status (*routeTarget)(FeRouteTarget *out);
  // Distance (NM) and time to go from `from` to `to` at the boat's speed;
  // *valid 1 when the time could be computed. Empty: 0, not valid.
  QMX_Status (*distAndTimeToGo)(FrontEndDB *ctx, const MeterPos *from, const MeterPos *to, double *distance,
                                int32_t *hours, int32_t *minutes, int32_t *valid);
  // Not 0 while an AIS target is in the table (`position` may be null).
  // Empty: 0.
  int32_t (*aisTargetExists)(MeterPos *position);
  // The AIS targets placed on the chart, taken off when the AIS input
  // stops, and the target's details left when they were open. Empty: no
  // AIS on the chart, success.
  QMX_Status (*placeAisCursor)(FrontEndDB *ctx);
  QMX_Status (*cancelAisCursor)(FrontEndDB *ctx);
  QMX_Status (*leaveAisTargetInfo)(FrontEndDB *ctx);
  // Every bearing line and the range ring drawn again on the chart.
  // Empty: none shown, success.
  QMX_Status (*eblDisplayAll)(FrontEndDB *ctx);
  QMX_Status (*vrmEnable)(FrontEndDB *ctx);
  // The user data at the chart's overlay stages: the temporary route from
  // a target point, the route (mode 0: as it is), the connections of the
  // point being edited, the marks (`check` 1: only those in view), the
  // tracks, and the start of the nearest-search result's blinking. Empty:
  // nothing drawn, success.
  QMX_Status (*drawTemporaryRoute)(FrontEndDB *ctx, int32_t index);
  QMX_Status (*drawRoute)(FrontEndDB *ctx, int32_t mode);
  QMX_Status (*drawEditingConnections)(FrontEndDB *ctx);
  QMX_Status (*redrawMarkers)(FrontEndDB *ctx, int32_t check);
  QMX_Status (*displayTrack)(FrontEndDB *ctx);
  QMX_Status (*nearestBlinkStart)(FrontEndDB *ctx);
  // A route edit in progress abandoned as the chart changes. Empty: none,
  // success.
  QMX_Status (*routeEditAbort)(FrontEndDB *ctx);
  // The port under the cursor picked for the port guide. Empty: none,
  // success.
  QMX_Status (*searchPort)(FrontEndDB *ctx);
  // The dynamic picture of a tide or current station's icon. Empty: the
  // icon as it is, success.
  QMX_Status (*tideStationIcon)(FrontEndDB *ctx, TideStationInfo *station, BitmapBytes *icon);
  QMX_Status (*currentStationIcon)(FrontEndDB *ctx, CurrStationInfo *station, BitmapBytes *icon);
  // The time of the next refresh of the tide and current icons set anew.
  // Empty: no refresh, success.
  QMX_Status (*tideIconsRefreshTime)(void);
  // As the cursor moves: the plan data window and the route-planning
  // window updated, the calibration window updated, the edited route drawn
  // again, the moved waypoint set at (x, y), the spot window closed.
  // Empty: nothing shown, success.
  QMX_Status (*updatePlanDataWindow)(FrontEndDB *ctx);
  QMX_Status (*updateRoutePlanningWindow)(FrontEndDB *ctx);
  void (*updateCalibWindow)(FrontEndDB *ctx);
  QMX_Status (*drawRouteEdit)(FrontEndDB *ctx);
  QMX_Status (*setMiddleWaypoint)(FrontEndDB *ctx, int32_t x, int32_t y);
  QMX_Status (*closeSpotWindow)(FrontEndDB *ctx);
  // A chart's port database selected: the go-to-port list's scroll bars
  // and the nearest-services list made for it, and the tide stations'
  // local time offset (hhmmss) set on the port database's context. Empty:
  // no list, no tides, success.
  QMX_Status (*portScrollBarsInit)(FrontEndDB *ctx);
  QMX_Status (*loadServicesList)(FrontEndDB *ctx);
  QMX_Status (*tideLocalOffset)(SerrindexContext *db, int32_t offsetHhmmss);
  // The settings made anew: a route, marks or tracks page formatted with
  // one line of `kind` and the line's `properties`; the marks' information
  // and added information, the track points' information cleared; the
  // automatic track's page made ready. Empty: no user data, success.
  QMX_Status (*formatLinePage)(RTMPage *page, uint32_t size, uint32_t kind, uint16_t properties);
  void (*clearMarkerInfo)(void);
  void (*clearMarkerAddInfo)(void);
  void (*clearTrackPointInfo)(void);
  QMX_Status (*initAutoTrackPage)(void);
  // The manual cursor's neighbours: 1 when the point (x, y) lies under the
  // range window (`chart` 1: a chart-area pixel, 0: a window's place on the
  // screen); the track-point window while it is open (else null); the item
  // selection highlight removed; the page on screen and the plan windows
  // updated (`a`, `b` passed on); the plan window closed and the one the
  // route edit needs opened; the plan window `id` opened. Empty: no range
  // window (0), no track-point window, nothing shown, success.
  int32_t (*cursorUnderRangeWindow)(FrontEndDB *ctx, int32_t x, int32_t y, int32_t chart);
  QMX_Status (*trackPointWindow)(ToolkitWindow **out);
  QMX_Status (*disableItemSelection)(FrontEndDB *ctx);
  QMX_Status (*updatePlanWindows)(FrontEndDB *ctx, int32_t a, int32_t b);
  QMX_Status (*swapPlanWindow)(FrontEndDB *ctx);
  QMX_Status (*openCurrentPlanWindow)(FrontEndDB *ctx, int32_t id);
  // 1 while the range window is open, its place's y in *y. Empty: 0.
  int32_t (*rangeWindowY)(int32_t *y);
};

// Sets the table the front end calls through (null: every slot empty). The
// table is used in place, not copied, and may be set again while tasks run.
void fe_SetHost(const FeHost *host);
// The table in use; never null (an empty one when none was set).
const FeHost *fe_GetHost(void);

// Each calls its slot, or does what the slot says when it is empty.
QMX_Status fe_HostDataWindowsPalette(uint32_t displayMode);
int32_t fe_HostFishfinderInError(void);
QMX_Status fe_HostCreateFishfinderWindow(void);
QMX_Status fe_HostFishfinderSimulationAnswer(FrontEndDB *ctx, int32_t confirmed);
QMX_Status fe_HostFishfinderRestoreAnswer(FrontEndDB *ctx, int32_t confirmed);
QMX_Status fe_HostFishfinderDefaultDisplayMode(FrontEndDB *ctx);
QMX_Status fe_HostFishfinderUpdateConfigWindow(FrontEndDB *ctx);
QMX_Status fe_HostInitTideObjects(void);
QMX_Status fe_HostRoutePointCount(int32_t *count);
QMX_Status fe_HostStoreToCard(FrontEndDB *ctx, int32_t dir, const char *path);
QMX_Status fe_HostAnchorNewPosition(FrontEndDB *ctx);
QMX_Status fe_HostSearchItems(FrontEndDB *ctx, int32_t x, int32_t y);
QMX_Status fe_HostOverZoomStatus(FrontEndDB *ctx);
QMX_Status fe_HostEblUpdate(FrontEndDB *ctx);
QMX_Status fe_HostVrmUpdate(FrontEndDB *ctx);
void fe_HostForgetAisPlaced(void);
double fe_HostFilterValue(double newValue, double oldValue, int32_t factor, int32_t type);
void fe_HostAddDepthToGraph(double depth);
int32_t fe_HostCodeEvent(int32_t queue, const void *message, FrontEndDB *ctx);
QMX_Status fe_HostProcessAlarmEvent(FrontEndDB *ctx);
QMX_Status fe_HostProcessEvent(FrontEndDB *ctx);
QMX_Status fe_HostDrawTideCurrentIcons(FrontEndDB *ctx);
QMX_Status fe_HostOpenCurrentNavWindow(FrontEndDB *ctx);
QMX_Status fe_HostCloseCurrentNavWindow(FrontEndDB *ctx);
QMX_Status fe_HostOpenPlanWindow(FrontEndDB *ctx, int32_t id);
QMX_Status fe_HostClosePlanWindow(FrontEndDB *ctx);
QMX_Status fe_HostSwitchToRouteWindows(FrontEndDB *ctx);
QMX_Status fe_HostSwitchToNoRouteWindows(FrontEndDB *ctx);
QMX_Status fe_HostOpenSelectionWin(FrontEndDB *ctx);
QMX_Status fe_HostCloseSelectionWin(FrontEndDB *ctx);
QMX_Status fe_HostActivateSelectionWin(FrontEndDB *ctx, int32_t mode);
QMX_Status fe_HostOpenSelectWinInTransition(FrontEndDB *ctx);
QMX_Status fe_HostCloseFixBar(void);
QMX_Status fe_HostShowFixBar(void);
QMX_Status fe_HostPlanStatusTransition(FrontEndDB *ctx);
QMX_Status fe_HostCheckForNoFix(FrontEndDB *ctx);
QMX_Status fe_HostStandardWindowUpdate(FrontEndDB *ctx);
QMX_Status fe_HostStandardWindowClose(void);
QMX_Status fe_HostNewData3D(FrontEndDB *ctx);
void fe_HostForget3DWindow(void);
QMX_Status fe_HostRoute3DChanged(FrontEndDB *ctx, int32_t force);
QMX_Status fe_HostRefreshViewRange(FrontEndDB *ctx, int32_t force);
QMX_Status fe_HostEblClearAll(FrontEndDB *ctx);
QMX_Status fe_HostVrmDisable(FrontEndDB *ctx);
QMX_Status fe_HostPlaceMobShape(FrontEndDB *ctx);
QMX_Status fe_HostCancelMobShape(FrontEndDB *ctx);
QMX_Status fe_HostDisplayAutoTrack(FrontEndDB *ctx);
QMX_Status fe_HostDrawRouteEditFromShip(FrontEndDB *ctx, int32_t recompute);
QMX_Status fe_HostRouteTarget(FeRouteTarget *out);
QMX_Status fe_HostDistAndTimeToGo(FrontEndDB *ctx, const MeterPos *from, const MeterPos *to, double *distance,
                                  int32_t *hours, int32_t *minutes, int32_t *valid);
int32_t fe_HostAisTargetExists(MeterPos *position);
QMX_Status fe_HostPlaceAisCursor(FrontEndDB *ctx);
QMX_Status fe_HostCancelAisCursor(FrontEndDB *ctx);
QMX_Status fe_HostLeaveAisTargetInfo(FrontEndDB *ctx);
QMX_Status fe_HostEblDisplayAll(FrontEndDB *ctx);
QMX_Status fe_HostVrmEnable(FrontEndDB *ctx);
QMX_Status fe_HostDrawTemporaryRoute(FrontEndDB *ctx, int32_t index);
QMX_Status fe_HostDrawRoute(FrontEndDB *ctx, int32_t mode);
QMX_Status fe_HostDrawEditingConnections(FrontEndDB *ctx);
QMX_Status fe_HostRedrawMarkers(FrontEndDB *ctx, int32_t check);
QMX_Status fe_HostDisplayTrack(FrontEndDB *ctx);
QMX_Status fe_HostNearestBlinkStart(FrontEndDB *ctx);
QMX_Status fe_HostRouteEditAbort(FrontEndDB *ctx);
QMX_Status fe_HostSearchPort(FrontEndDB *ctx);
QMX_Status fe_HostTideStationIcon(FrontEndDB *ctx, TideStationInfo *station, BitmapBytes *icon);
QMX_Status fe_HostCurrentStationIcon(FrontEndDB *ctx, CurrStationInfo *station, BitmapBytes *icon);
QMX_Status fe_HostTideIconsRefreshTime(void);
QMX_Status fe_HostUpdatePlanDataWindow(FrontEndDB *ctx);
QMX_Status fe_HostUpdateRoutePlanningWindow(FrontEndDB *ctx);
void fe_HostUpdateCalibWindow(FrontEndDB *ctx);
QMX_Status fe_HostDrawRouteEdit(FrontEndDB *ctx);
QMX_Status fe_HostSetMiddleWaypoint(FrontEndDB *ctx, int32_t x, int32_t y);
QMX_Status fe_HostCloseSpotWindow(FrontEndDB *ctx);
QMX_Status fe_HostPortScrollBarsInit(FrontEndDB *ctx);
QMX_Status fe_HostLoadServicesList(FrontEndDB *ctx);
QMX_Status fe_HostTideLocalOffset(SerrindexContext *db, int32_t offsetHhmmss);
QMX_Status fe_HostFormatLinePage(RTMPage *page, uint32_t size, uint32_t kind, uint16_t properties);
void fe_HostClearMarkerInfo(void);
void fe_HostClearMarkerAddInfo(void);
void fe_HostClearTrackPointInfo(void);
QMX_Status fe_HostInitAutoTrackPage(void);
int32_t fe_HostCursorUnderRangeWindow(FrontEndDB *ctx, int32_t x, int32_t y, int32_t chart);
// The open track-point window, or null.
ToolkitWindow *fe_HostTrackPointWindow(void);
QMX_Status fe_HostDisableItemSelection(FrontEndDB *ctx);
QMX_Status fe_HostUpdatePlanWindows(FrontEndDB *ctx, int32_t a, int32_t b);
QMX_Status fe_HostSwapPlanWindow(FrontEndDB *ctx);
QMX_Status fe_HostOpenCurrentPlanWindow(FrontEndDB *ctx, int32_t id);
int32_t fe_HostRangeWindowY(int32_t *y);
