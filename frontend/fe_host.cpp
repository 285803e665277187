// The front end's table of calls up.
#include "frontend/fe_host.h"

#include "frontend/task/fe_route_fields.h"

namespace {

FeHost gHost;

// A slot that takes only the context; empty: success.
QMX_Status CallOnContext(QMX_Status (*slot)(FrontEndDB *), FrontEndDB *ctx)
{
  return slot != nullptr ? slot(ctx) : QMX_SUCCESS;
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

QMX_Status fe_HostRefreshViewRange(FrontEndDB *ctx, int32_t force)
{
  return gHost.refreshViewRange != nullptr ? gHost.refreshViewRange(ctx, force) : QMX_SUCCESS;
}

QMX_Status fe_HostEblClearAll(FrontEndDB *ctx)
{
  return CallOnContext(gHost.eblClearAll, ctx);
}

QMX_Status fe_HostVrmDisable(FrontEndDB *ctx)
{
  return CallOnContext(gHost.vrmDisable, ctx);
}

QMX_Status fe_HostPlaceMobShape(FrontEndDB *ctx)
{
  return CallOnContext(gHost.placeMobShape, ctx);
}

QMX_Status fe_HostCancelMobShape(FrontEndDB *ctx)
{
  return CallOnContext(gHost.cancelMobShape, ctx);
}

QMX_Status fe_HostDisplayAutoTrack(FrontEndDB *ctx)
{
  return CallOnContext(gHost.displayAutoTrack, ctx);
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
  return CallOnContext(gHost.placeAisCursor, ctx);
}

QMX_Status fe_HostCancelAisCursor(FrontEndDB *ctx)
{
  return CallOnContext(gHost.cancelAisCursor, ctx);
}

QMX_Status fe_HostLeaveAisTargetInfo(FrontEndDB *ctx)
{
  return CallOnContext(gHost.leaveAisTargetInfo, ctx);
}

QMX_Status fe_HostEblDisplayAll(FrontEndDB *ctx)
{
  return CallOnContext(gHost.eblDisplayAll, ctx);
}

QMX_Status fe_HostVrmEnable(FrontEndDB *ctx)
{
  return CallOnContext(gHost.vrmEnable, ctx);
}

QMX_Status fe_HostDrawEditingConnections(FrontEndDB *ctx)
{
  return CallOnContext(gHost.drawEditingConnections, ctx);
}

QMX_Status fe_HostDisplayTrack(FrontEndDB *ctx)
{
  return CallOnContext(gHost.displayTrack, ctx);
}

QMX_Status fe_HostNearestBlinkStart(FrontEndDB *ctx)
{
  return CallOnContext(gHost.nearestBlinkStart, ctx);
}

QMX_Status fe_HostRouteEditAbort(FrontEndDB *ctx)
{
  return CallOnContext(gHost.routeEditAbort, ctx);
}

QMX_Status fe_HostSearchPort(FrontEndDB *ctx)
{
  return CallOnContext(gHost.searchPort, ctx);
}

QMX_Status fe_HostUpdatePlanDataWindow(FrontEndDB *ctx)
{
  return CallOnContext(gHost.updatePlanDataWindow, ctx);
}

QMX_Status fe_HostUpdateRoutePlanningWindow(FrontEndDB *ctx)
{
  return CallOnContext(gHost.updateRoutePlanningWindow, ctx);
}

QMX_Status fe_HostDrawRouteEdit(FrontEndDB *ctx)
{
  return CallOnContext(gHost.drawRouteEdit, ctx);
}

QMX_Status fe_HostCloseSpotWindow(FrontEndDB *ctx)
{
  return CallOnContext(gHost.closeSpotWindow, ctx);
}

QMX_Status fe_HostPortScrollBarsInit(FrontEndDB *ctx)
{
  return CallOnContext(gHost.portScrollBarsInit, ctx);
}

QMX_Status fe_HostLoadServicesList(FrontEndDB *ctx)
{
  return CallOnContext(gHost.loadServicesList, ctx);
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
