// The front end's table of calls up.
#include "frontend/fe_host.h"

#include "frontend/task/fe_types.h"
#include "frontend/task/fe_route_fields.h"

namespace {

FeHost gHost;

// A slot's call, or success when it is empty.
template <typename... Args, typename... Given>
QMX_Status CallOrSucceed(QMX_Status (*slot)(Args...), Given... args)
{
  return slot != nullptr ? slot(args...) : QMX_SUCCESS;
}

// A slot that takes nothing and returns nothing; empty: nothing done.
void CallPlain(void (*slot)(void))
{
  if (slot != nullptr) slot();
}

}  // namespace

void fe_SetHost(const FeHost *host)
{
  gHost = host != nullptr ? *host : FeHost{};
}

const FeHost *fe_GetHost(void)
{
  return &gHost;
}

QMX_Status fe_HostDataWindowsPalette(uint32_t displayMode)
{
  return gHost.dataWindowsPalette != nullptr ? gHost.dataWindowsPalette(displayMode) : QMX_SUCCESS;
}

int32_t fe_HostFishfinderInError(void)
{
  return gHost.fishfinderInError != nullptr ? gHost.fishfinderInError() : 0;
}

QMX_Status fe_HostCreateFishfinderWindow(void)
{
  return gHost.createFishfinderWindow != nullptr ? gHost.createFishfinderWindow() : QMX_SUCCESS;
}

QMX_Status fe_HostFishfinderSimulationAnswer(FrontEndDB *ctx, int32_t confirmed)
{
  return gHost.fishfinderSimulationAnswer != nullptr ? gHost.fishfinderSimulationAnswer(ctx, confirmed) : QMX_SUCCESS;
}

QMX_Status fe_HostFishfinderRestoreAnswer(FrontEndDB *ctx, int32_t confirmed)
{
  return gHost.fishfinderRestoreAnswer != nullptr ? gHost.fishfinderRestoreAnswer(ctx, confirmed) : QMX_SUCCESS;
}

QMX_Status fe_HostFishfinderDefaultDisplayMode(FrontEndDB *ctx)
{
  return gHost.fishfinderDefaultDisplayMode != nullptr ? gHost.fishfinderDefaultDisplayMode(ctx) : QMX_SUCCESS;
}

QMX_Status fe_HostInitTideObjects(void)
{
  return gHost.initTideObjects != nullptr ? gHost.initTideObjects() : QMX_SUCCESS;
}

QMX_Status fe_HostRoutePointCount(int32_t *count)
{
  if (gHost.routePointCount != nullptr) return gHost.routePointCount(count);
  *count = 0;
  return QMX_SUCCESS;
}

QMX_Status fe_HostStoreToCard(FrontEndDB *ctx, int32_t dir, const char *path)
{
  return gHost.storeToCard != nullptr ? gHost.storeToCard(ctx, dir, path) : QMX_SUCCESS;
}

QMX_Status fe_HostAnchorNewPosition(FrontEndDB *ctx)
{
  return gHost.anchorNewPosition != nullptr ? gHost.anchorNewPosition(ctx) : QMX_SUCCESS;
}

QMX_Status fe_HostSearchItems(FrontEndDB *ctx, int32_t x, int32_t y)
{
  return gHost.searchItems != nullptr ? gHost.searchItems(ctx, x, y) : QMX_SUCCESS;
}

QMX_Status fe_HostOverZoomStatus(FrontEndDB *ctx)
{
  return gHost.overZoomStatus != nullptr ? gHost.overZoomStatus(ctx) : QMX_SUCCESS;
}

QMX_Status fe_HostEblUpdate(FrontEndDB *ctx)
{
  return gHost.eblUpdate != nullptr ? gHost.eblUpdate(ctx) : QMX_SUCCESS;
}

QMX_Status fe_HostVrmUpdate(FrontEndDB *ctx)
{
  return gHost.vrmUpdate != nullptr ? gHost.vrmUpdate(ctx) : QMX_SUCCESS;
}

void fe_HostForgetAisPlaced(void)
{
  if (gHost.forgetAisPlaced != nullptr) gHost.forgetAisPlaced();
}

double fe_HostFilterValue(double newValue, double oldValue, int32_t factor, int32_t type)
{
  return gHost.filterValue != nullptr ? gHost.filterValue(newValue, oldValue, factor, type) : newValue;
}

void fe_HostAddDepthToGraph(double depth)
{
  if (gHost.addDepthToGraph != nullptr) gHost.addDepthToGraph(depth);
}

int32_t fe_HostCodeEvent(int32_t queue, const void *message, FrontEndDB *ctx)
{
  return gHost.codeEvent != nullptr ? gHost.codeEvent(queue, message, ctx) : (int32_t)ME_NONE;
}

QMX_Status fe_HostProcessAlarmEvent(FrontEndDB *ctx) { return CallOrSucceed(gHost.processAlarmEvent, ctx); }
QMX_Status fe_HostProcessEvent(FrontEndDB *ctx) { return CallOrSucceed(gHost.processEvent, ctx); }
QMX_Status fe_HostDrawTideCurrentIcons(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.drawTideCurrentIcons, ctx);
}
QMX_Status fe_HostOpenCurrentNavWindow(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.openCurrentNavWindow, ctx);
}
QMX_Status fe_HostCloseCurrentNavWindow(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.closeCurrentNavWindow, ctx);
}
QMX_Status fe_HostOpenPlanWindow(FrontEndDB *ctx, int32_t id)
{
  return CallOrSucceed(gHost.openPlanWindow, ctx, id);
}
QMX_Status fe_HostClosePlanWindow(FrontEndDB *ctx) { return CallOrSucceed(gHost.closePlanWindow, ctx); }
QMX_Status fe_HostSwitchToRouteWindows(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.switchToRouteWindows, ctx);
}
QMX_Status fe_HostSwitchToNoRouteWindows(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.switchToNoRouteWindows, ctx);
}
QMX_Status fe_HostOpenSelectionWin(FrontEndDB *ctx) { return CallOrSucceed(gHost.openSelectionWin, ctx); }
QMX_Status fe_HostCloseSelectionWin(FrontEndDB *ctx) { return CallOrSucceed(gHost.closeSelectionWin, ctx); }
QMX_Status fe_HostActivateSelectionWin(FrontEndDB *ctx, int32_t mode)
{
  return CallOrSucceed(gHost.activateSelectionWin, ctx, mode);
}
QMX_Status fe_HostOpenSelectWinInTransition(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.openSelectWinInTransition, ctx);
}
QMX_Status fe_HostCloseFixBar(void) { return CallOrSucceed(gHost.closeFixBar); }
QMX_Status fe_HostShowFixBar(void) { return CallOrSucceed(gHost.showFixBar); }
QMX_Status fe_HostPlanStatusTransition(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.planStatusTransition, ctx);
}
QMX_Status fe_HostCheckForNoFix(FrontEndDB *ctx) { return CallOrSucceed(gHost.checkForNoFix, ctx); }
QMX_Status fe_HostStandardWindowUpdate(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.standardWindowUpdate, ctx);
}
QMX_Status fe_HostStandardWindowClose(void) { return CallOrSucceed(gHost.standardWindowClose); }
QMX_Status fe_HostNewData3D(FrontEndDB *ctx) { return CallOrSucceed(gHost.newData3D, ctx); }

void fe_HostForget3DWindow(void)
{
  if (gHost.forget3DWindow != nullptr) gHost.forget3DWindow();
}

QMX_Status fe_HostRoute3DChanged(FrontEndDB *ctx, int32_t force)
{
  return CallOrSucceed(gHost.route3DChanged, ctx, force);
}

QMX_Status fe_HostRefreshViewRange(FrontEndDB *ctx, int32_t force)
{
  return gHost.refreshViewRange != nullptr ? gHost.refreshViewRange(ctx, force) : QMX_SUCCESS;
}

QMX_Status fe_HostEblClearAll(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.eblClearAll, ctx);
}

QMX_Status fe_HostVrmDisable(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.vrmDisable, ctx);
}

QMX_Status fe_HostPlaceMobShape(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.placeMobShape, ctx);
}

QMX_Status fe_HostCancelMobShape(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.cancelMobShape, ctx);
}

QMX_Status fe_HostDisplayAutoTrack(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.displayAutoTrack, ctx);
}

QMX_Status fe_HostDrawRouteEditFromShip(FrontEndDB *ctx, int32_t recompute)
{
  return gHost.drawRouteEditFromShip != nullptr ? gHost.drawRouteEditFromShip(ctx, recompute) : QMX_SUCCESS;
}

QMX_Status fe_HostRouteTarget(FeRouteTarget *out)
{
  if (gHost.routeTarget != nullptr) return gHost.routeTarget(out);
  *out = FeRouteTarget{};
  return QMX_SUCCESS;
}

QMX_Status fe_HostDistAndTimeToGo(FrontEndDB *ctx, const MeterPos *from, const MeterPos *to, double *distance,
                                  int32_t *hours, int32_t *minutes, int32_t *valid)
{
  if (gHost.distAndTimeToGo != nullptr) return gHost.distAndTimeToGo(ctx, from, to, distance, hours, minutes, valid);
  *distance = 0.0;
  *hours = *minutes = *valid = 0;
  return QMX_SUCCESS;
}

int32_t fe_HostAisTargetExists(MeterPos *position)
{
  return gHost.aisTargetExists != nullptr ? gHost.aisTargetExists(position) : 0;
}

QMX_Status fe_HostPlaceAisCursor(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.placeAisCursor, ctx);
}

QMX_Status fe_HostCancelAisCursor(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.cancelAisCursor, ctx);
}

QMX_Status fe_HostLeaveAisTargetInfo(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.leaveAisTargetInfo, ctx);
}

QMX_Status fe_HostEblDisplayAll(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.eblDisplayAll, ctx);
}

QMX_Status fe_HostVrmEnable(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.vrmEnable, ctx);
}

QMX_Status fe_HostDrawEditingConnections(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.drawEditingConnections, ctx);
}

QMX_Status fe_HostDisplayTrack(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.displayTrack, ctx);
}

QMX_Status fe_HostNearestBlinkStart(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.nearestBlinkStart, ctx);
}

QMX_Status fe_HostRouteEditAbort(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.routeEditAbort, ctx);
}

QMX_Status fe_HostSearchPort(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.searchPort, ctx);
}

QMX_Status fe_HostUpdatePlanDataWindow(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.updatePlanDataWindow, ctx);
}

QMX_Status fe_HostUpdateRoutePlanningWindow(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.updateRoutePlanningWindow, ctx);
}

QMX_Status fe_HostDrawRouteEdit(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.drawRouteEdit, ctx);
}

QMX_Status fe_HostCloseSpotWindow(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.closeSpotWindow, ctx);
}

QMX_Status fe_HostPortScrollBarsInit(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.portScrollBarsInit, ctx);
}

QMX_Status fe_HostLoadServicesList(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.loadServicesList, ctx);
}

QMX_Status fe_HostDrawTemporaryRoute(FrontEndDB *ctx, int32_t index)
{
  return gHost.drawTemporaryRoute != nullptr ? gHost.drawTemporaryRoute(ctx, index) : QMX_SUCCESS;
}

QMX_Status fe_HostDrawRoute(FrontEndDB *ctx, int32_t mode)
{
  return gHost.drawRoute != nullptr ? gHost.drawRoute(ctx, mode) : QMX_SUCCESS;
}

QMX_Status fe_HostRedrawMarkers(FrontEndDB *ctx, int32_t check)
{
  return gHost.redrawMarkers != nullptr ? gHost.redrawMarkers(ctx, check) : QMX_SUCCESS;
}

QMX_Status fe_HostTideStationIcon(FrontEndDB *ctx, TideStationInfo *station, BitmapBytes *icon)
{
  return gHost.tideStationIcon != nullptr ? gHost.tideStationIcon(ctx, station, icon) : QMX_SUCCESS;
}

QMX_Status fe_HostCurrentStationIcon(FrontEndDB *ctx, CurrStationInfo *station, BitmapBytes *icon)
{
  return gHost.currentStationIcon != nullptr ? gHost.currentStationIcon(ctx, station, icon) : QMX_SUCCESS;
}

QMX_Status fe_HostTideIconsRefreshTime(void)
{
  return gHost.tideIconsRefreshTime != nullptr ? gHost.tideIconsRefreshTime() : QMX_SUCCESS;
}

void fe_HostUpdateCalibWindow(FrontEndDB *ctx)
{
  if (gHost.updateCalibWindow != nullptr) gHost.updateCalibWindow(ctx);
}

QMX_Status fe_HostSetMiddleWaypoint(FrontEndDB *ctx, int32_t x, int32_t y)
{
  return gHost.setMiddleWaypoint != nullptr ? gHost.setMiddleWaypoint(ctx, x, y) : QMX_SUCCESS;
}

QMX_Status fe_HostTideLocalOffset(SerrindexContext *db, int32_t offsetHhmmss)
{
  return gHost.tideLocalOffset != nullptr ? gHost.tideLocalOffset(db, offsetHhmmss) : QMX_SUCCESS;
}

QMX_Status fe_HostFormatLinePage(RTMPage *page, uint32_t size, uint32_t kind, uint16_t properties)
{
  return gHost.formatLinePage != nullptr ? gHost.formatLinePage(page, size, kind, properties) : QMX_SUCCESS;
}

void fe_HostClearMarkerInfo(void)
{
  CallPlain(gHost.clearMarkerInfo);
}

void fe_HostClearMarkerAddInfo(void)
{
  CallPlain(gHost.clearMarkerAddInfo);
}

void fe_HostClearTrackPointInfo(void)
{
  CallPlain(gHost.clearTrackPointInfo);
}

QMX_Status fe_HostInitAutoTrackPage(void)
{
  return gHost.initAutoTrackPage != nullptr ? gHost.initAutoTrackPage() : QMX_SUCCESS;
}
