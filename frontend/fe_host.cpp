// The front end's table of calls up.
#include "frontend/fe_host.h"

#include "kernel/utilities/ut_host_table.h"
#include "frontend/task/fe_types.h"
#include "frontend/task/fe_route_fields.h"

namespace {

// Set at start, read by the front-end task and the tasks it serves.
constinit UtHostTable<FeHost> gHost;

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

void fe_SetHost(const FeHost *host) { gHost.Set(host); }

const FeHost *fe_GetHost(void) { return gHost.Get(); }

QMX_Status fe_HostDataWindowsPalette(uint32_t displayMode)
{
  const FeHost *host = gHost.Get();
  return host->dataWindowsPalette != nullptr ? host->dataWindowsPalette(displayMode) : QMX_SUCCESS;
}

int32_t fe_HostFishfinderInError(void)
{
  const FeHost *host = gHost.Get();
  return host->fishfinderInError != nullptr ? host->fishfinderInError() : 0;
}

QMX_Status fe_HostCreateFishfinderWindow(void)
{
  const FeHost *host = gHost.Get();
  return host->createFishfinderWindow != nullptr ? host->createFishfinderWindow() : QMX_SUCCESS;
}

QMX_Status fe_HostFishfinderSimulationAnswer(FrontEndDB *ctx, int32_t confirmed)
{
  const FeHost *host = gHost.Get();
  return host->fishfinderSimulationAnswer != nullptr ? host->fishfinderSimulationAnswer(ctx, confirmed) : QMX_SUCCESS;
}

QMX_Status fe_HostFishfinderRestoreAnswer(FrontEndDB *ctx, int32_t confirmed)
{
  const FeHost *host = gHost.Get();
  return host->fishfinderRestoreAnswer != nullptr ? host->fishfinderRestoreAnswer(ctx, confirmed) : QMX_SUCCESS;
}

QMX_Status fe_HostFishfinderDefaultDisplayMode(FrontEndDB *ctx)
{
  const FeHost *host = gHost.Get();
  return host->fishfinderDefaultDisplayMode != nullptr ? host->fishfinderDefaultDisplayMode(ctx) : QMX_SUCCESS;
}

QMX_Status fe_HostInitTideObjects(void)
{
  const FeHost *host = gHost.Get();
  return host->initTideObjects != nullptr ? host->initTideObjects() : QMX_SUCCESS;
}

QMX_Status fe_HostRoutePointCount(int32_t *count)
{
  const FeHost *host = gHost.Get();
  if (host->routePointCount != nullptr) return host->routePointCount(count);
  *count = 0;
  return QMX_SUCCESS;
}

QMX_Status fe_HostStoreToCard(FrontEndDB *ctx, int32_t dir, const char *path)
{
  const FeHost *host = gHost.Get();
  return host->storeToCard != nullptr ? host->storeToCard(ctx, dir, path) : QMX_SUCCESS;
}

QMX_Status fe_HostAnchorNewPosition(FrontEndDB *ctx)
{
  const FeHost *host = gHost.Get();
  return host->anchorNewPosition != nullptr ? host->anchorNewPosition(ctx) : QMX_SUCCESS;
}

QMX_Status fe_HostSearchItems(FrontEndDB *ctx, int32_t x, int32_t y)
{
  const FeHost *host = gHost.Get();
  return host->searchItems != nullptr ? host->searchItems(ctx, x, y) : QMX_SUCCESS;
}

QMX_Status fe_HostOverZoomStatus(FrontEndDB *ctx)
{
  const FeHost *host = gHost.Get();
  return host->overZoomStatus != nullptr ? host->overZoomStatus(ctx) : QMX_SUCCESS;
}

QMX_Status fe_HostEblUpdate(FrontEndDB *ctx)
{
  const FeHost *host = gHost.Get();
  return host->eblUpdate != nullptr ? host->eblUpdate(ctx) : QMX_SUCCESS;
}

QMX_Status fe_HostVrmUpdate(FrontEndDB *ctx)
{
  const FeHost *host = gHost.Get();
  return host->vrmUpdate != nullptr ? host->vrmUpdate(ctx) : QMX_SUCCESS;
}

void fe_HostForgetAisPlaced(void)
{
  const FeHost *host = gHost.Get();
  if (host->forgetAisPlaced != nullptr) host->forgetAisPlaced();
}

double fe_HostFilterValue(double newValue, double oldValue, int32_t factor, int32_t type)
{
  const FeHost *host = gHost.Get();
  return host->filterValue != nullptr ? host->filterValue(newValue, oldValue, factor, type) : newValue;
}

void fe_HostAddDepthToGraph(double depth)
{
  const FeHost *host = gHost.Get();
  if (host->addDepthToGraph != nullptr) host->addDepthToGraph(depth);
}

int32_t fe_HostCodeEvent(int32_t queue, const void *message, FrontEndDB *ctx)
{
  const FeHost *host = gHost.Get();
  return host->codeEvent != nullptr ? host->codeEvent(queue, message, ctx) : (int32_t)ME_NONE;
}

QMX_Status fe_HostProcessAlarmEvent(FrontEndDB *ctx) { return CallOrSucceed(gHost.Get()->processAlarmEvent, ctx); }
QMX_Status fe_HostProcessEvent(FrontEndDB *ctx) { return CallOrSucceed(gHost.Get()->processEvent, ctx); }
QMX_Status fe_HostDrawTideCurrentIcons(FrontEndDB *ctx)
{
  const FeHost *host = gHost.Get();
  return CallOrSucceed(host->drawTideCurrentIcons, ctx);
}
QMX_Status fe_HostOpenCurrentNavWindow(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.Get()->openCurrentNavWindow, ctx);
}
QMX_Status fe_HostCloseCurrentNavWindow(FrontEndDB *ctx)
{
  const FeHost *host = gHost.Get();
  return CallOrSucceed(host->closeCurrentNavWindow, ctx);
}
QMX_Status fe_HostOpenPlanWindow(FrontEndDB *ctx, int32_t id)
{
  return CallOrSucceed(gHost.Get()->openPlanWindow, ctx, id);
}
QMX_Status fe_HostClosePlanWindow(FrontEndDB *ctx) { return CallOrSucceed(gHost.Get()->closePlanWindow, ctx); }
QMX_Status fe_HostSwitchToRouteWindows(FrontEndDB *ctx)
{
  const FeHost *host = gHost.Get();
  return CallOrSucceed(host->switchToRouteWindows, ctx);
}
QMX_Status fe_HostSwitchToNoRouteWindows(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.Get()->switchToNoRouteWindows, ctx);
}
QMX_Status fe_HostOpenSelectionWin(FrontEndDB *ctx) { return CallOrSucceed(gHost.Get()->openSelectionWin, ctx); }
QMX_Status fe_HostCloseSelectionWin(FrontEndDB *ctx) { return CallOrSucceed(gHost.Get()->closeSelectionWin, ctx); }
QMX_Status fe_HostActivateSelectionWin(FrontEndDB *ctx, int32_t mode)
{
  const FeHost *host = gHost.Get();
  return CallOrSucceed(host->activateSelectionWin, ctx, mode);
}
QMX_Status fe_HostOpenSelectWinInTransition(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.Get()->openSelectWinInTransition, ctx);
}
QMX_Status fe_HostCloseFixBar(void) { return CallOrSucceed(gHost.Get()->closeFixBar); }
QMX_Status fe_HostShowFixBar(void) { return CallOrSucceed(gHost.Get()->showFixBar); }
QMX_Status fe_HostPlanStatusTransition(FrontEndDB *ctx)
{
  const FeHost *host = gHost.Get();
  return CallOrSucceed(host->planStatusTransition, ctx);
}
QMX_Status fe_HostCheckForNoFix(FrontEndDB *ctx) { return CallOrSucceed(gHost.Get()->checkForNoFix, ctx); }
QMX_Status fe_HostStandardWindowUpdate(FrontEndDB *ctx)
{
  const FeHost *host = gHost.Get();
  return CallOrSucceed(host->standardWindowUpdate, ctx);
}
QMX_Status fe_HostStandardWindowClose(void) { return CallOrSucceed(gHost.Get()->standardWindowClose); }
QMX_Status fe_HostNewData3D(FrontEndDB *ctx) { return CallOrSucceed(gHost.Get()->newData3D, ctx); }

void fe_HostForget3DWindow(void)
{
  const FeHost *host = gHost.Get();
  if (host->forget3DWindow != nullptr) host->forget3DWindow();
}

QMX_Status fe_HostRoute3DChanged(FrontEndDB *ctx, int32_t force)
{
  const FeHost *host = gHost.Get();
  return CallOrSucceed(host->route3DChanged, ctx, force);
}

QMX_Status fe_HostRefreshViewRange(FrontEndDB *ctx, int32_t force)
{
  const FeHost *host = gHost.Get();
  return host->refreshViewRange != nullptr ? host->refreshViewRange(ctx, force) : QMX_SUCCESS;
}

QMX_Status fe_HostEblClearAll(FrontEndDB *ctx)
{
  const FeHost *host = gHost.Get();
  return CallOrSucceed(host->eblClearAll, ctx);
}

QMX_Status fe_HostVrmDisable(FrontEndDB *ctx)
{
  const FeHost *host = gHost.Get();
  return CallOrSucceed(host->vrmDisable, ctx);
}

QMX_Status fe_HostPlaceMobShape(FrontEndDB *ctx)
{
  const FeHost *host = gHost.Get();
  return CallOrSucceed(host->placeMobShape, ctx);
}

QMX_Status fe_HostCancelMobShape(FrontEndDB *ctx)
{
  const FeHost *host = gHost.Get();
  return CallOrSucceed(host->cancelMobShape, ctx);
}

QMX_Status fe_HostDisplayAutoTrack(FrontEndDB *ctx)
{
  const FeHost *host = gHost.Get();
  return CallOrSucceed(host->displayAutoTrack, ctx);
}

QMX_Status fe_HostDrawRouteEditFromShip(FrontEndDB *ctx, int32_t recompute)
{
  const FeHost *host = gHost.Get();
  return host->drawRouteEditFromShip != nullptr ? host->drawRouteEditFromShip(ctx, recompute) : QMX_SUCCESS;
}

QMX_Status fe_HostRouteTarget(FeRouteTarget *out)
{
  const FeHost *host = gHost.Get();
  if (host->routeTarget != nullptr) return host->routeTarget(out);
  *out = FeRouteTarget{};
  return QMX_SUCCESS;
}

QMX_Status fe_HostDistAndTimeToGo(FrontEndDB *ctx, const MeterPos *from, const MeterPos *to, double *distance,
                                  int32_t *hours, int32_t *minutes, int32_t *valid)
{
  const FeHost *host = gHost.Get();
  if (host->distAndTimeToGo != nullptr) return host->distAndTimeToGo(ctx, from, to, distance, hours, minutes, valid);
  *distance = 0.0;
  *hours = *minutes = *valid = 0;
  return QMX_SUCCESS;
}

int32_t fe_HostAisTargetExists(MeterPos *position)
{
  const FeHost *host = gHost.Get();
  return host->aisTargetExists != nullptr ? host->aisTargetExists(position) : 0;
}

QMX_Status fe_HostPlaceAisCursor(FrontEndDB *ctx)
{
  const FeHost *host = gHost.Get();
  return CallOrSucceed(host->placeAisCursor, ctx);
}

QMX_Status fe_HostCancelAisCursor(FrontEndDB *ctx)
{
  const FeHost *host = gHost.Get();
  return CallOrSucceed(host->cancelAisCursor, ctx);
}

QMX_Status fe_HostLeaveAisTargetInfo(FrontEndDB *ctx)
{
  const FeHost *host = gHost.Get();
  return CallOrSucceed(host->leaveAisTargetInfo, ctx);
}

QMX_Status fe_HostEblDisplayAll(FrontEndDB *ctx)
{
  const FeHost *host = gHost.Get();
  return CallOrSucceed(host->eblDisplayAll, ctx);
}

QMX_Status fe_HostVrmEnable(FrontEndDB *ctx)
{
  const FeHost *host = gHost.Get();
  return CallOrSucceed(host->vrmEnable, ctx);
}

QMX_Status fe_HostDrawEditingConnections(FrontEndDB *ctx)
{
  const FeHost *host = gHost.Get();
  return CallOrSucceed(host->drawEditingConnections, ctx);
}

QMX_Status fe_HostDisplayTrack(FrontEndDB *ctx)
{
  const FeHost *host = gHost.Get();
  return CallOrSucceed(host->displayTrack, ctx);
}

QMX_Status fe_HostNearestBlinkStart(FrontEndDB *ctx)
{
  const FeHost *host = gHost.Get();
  return CallOrSucceed(host->nearestBlinkStart, ctx);
}

QMX_Status fe_HostRouteEditAbort(FrontEndDB *ctx)
{
  const FeHost *host = gHost.Get();
  return CallOrSucceed(host->routeEditAbort, ctx);
}

QMX_Status fe_HostSearchPort(FrontEndDB *ctx)
{
  const FeHost *host = gHost.Get();
  return CallOrSucceed(host->searchPort, ctx);
}

QMX_Status fe_HostUpdatePlanDataWindow(FrontEndDB *ctx)
{
  const FeHost *host = gHost.Get();
  return CallOrSucceed(host->updatePlanDataWindow, ctx);
}

QMX_Status fe_HostUpdateRoutePlanningWindow(FrontEndDB *ctx)
{
  const FeHost *host = gHost.Get();
  return CallOrSucceed(host->updateRoutePlanningWindow, ctx);
}

QMX_Status fe_HostDrawRouteEdit(FrontEndDB *ctx)
{
  const FeHost *host = gHost.Get();
  return CallOrSucceed(host->drawRouteEdit, ctx);
}

QMX_Status fe_HostCloseSpotWindow(FrontEndDB *ctx)
{
  const FeHost *host = gHost.Get();
  return CallOrSucceed(host->closeSpotWindow, ctx);
}

QMX_Status fe_HostPortScrollBarsInit(FrontEndDB *ctx)
{
  const FeHost *host = gHost.Get();
  return CallOrSucceed(host->portScrollBarsInit, ctx);
}

QMX_Status fe_HostLoadServicesList(FrontEndDB *ctx)
{
  const FeHost *host = gHost.Get();
  return CallOrSucceed(host->loadServicesList, ctx);
}

QMX_Status fe_HostDrawTemporaryRoute(FrontEndDB *ctx, int32_t index)
{
  const FeHost *host = gHost.Get();
  return host->drawTemporaryRoute != nullptr ? host->drawTemporaryRoute(ctx, index) : QMX_SUCCESS;
}

QMX_Status fe_HostDrawRoute(FrontEndDB *ctx, int32_t mode)
{
  const FeHost *host = gHost.Get();
  return host->drawRoute != nullptr ? host->drawRoute(ctx, mode) : QMX_SUCCESS;
}

QMX_Status fe_HostRedrawMarkers(FrontEndDB *ctx, int32_t check)
{
  const FeHost *host = gHost.Get();
  return host->redrawMarkers != nullptr ? host->redrawMarkers(ctx, check) : QMX_SUCCESS;
}

QMX_Status fe_HostTideStationIcon(FrontEndDB *ctx, TideStationInfo *station, BitmapBytes *icon)
{
  const FeHost *host = gHost.Get();
  return host->tideStationIcon != nullptr ? host->tideStationIcon(ctx, station, icon) : QMX_SUCCESS;
}

QMX_Status fe_HostCurrentStationIcon(FrontEndDB *ctx, CurrStationInfo *station, BitmapBytes *icon)
{
  const FeHost *host = gHost.Get();
  return host->currentStationIcon != nullptr ? host->currentStationIcon(ctx, station, icon) : QMX_SUCCESS;
}

QMX_Status fe_HostTideIconsRefreshTime(void)
{
  const FeHost *host = gHost.Get();
  return host->tideIconsRefreshTime != nullptr ? host->tideIconsRefreshTime() : QMX_SUCCESS;
}

void fe_HostUpdateCalibWindow(FrontEndDB *ctx)
{
  const FeHost *host = gHost.Get();
  if (host->updateCalibWindow != nullptr) host->updateCalibWindow(ctx);
}

QMX_Status fe_HostSetMiddleWaypoint(FrontEndDB *ctx, int32_t x, int32_t y)
{
  const FeHost *host = gHost.Get();
  return host->setMiddleWaypoint != nullptr ? host->setMiddleWaypoint(ctx, x, y) : QMX_SUCCESS;
}

QMX_Status fe_HostTideLocalOffset(SerrindexContext *db, int32_t offsetHhmmss)
{
  const FeHost *host = gHost.Get();
  return host->tideLocalOffset != nullptr ? host->tideLocalOffset(db, offsetHhmmss) : QMX_SUCCESS;
}

QMX_Status fe_HostFormatLinePage(RTMPage *page, uint32_t size, uint32_t kind, uint16_t properties)
{
  const FeHost *host = gHost.Get();
  return host->formatLinePage != nullptr ? host->formatLinePage(page, size, kind, properties) : QMX_SUCCESS;
}

void fe_HostClearMarkerInfo(void)
{
  const FeHost *host = gHost.Get();
  CallPlain(host->clearMarkerInfo);
}

void fe_HostClearMarkerAddInfo(void)
{
  const FeHost *host = gHost.Get();
  CallPlain(host->clearMarkerAddInfo);
}

void fe_HostClearTrackPointInfo(void)
{
  const FeHost *host = gHost.Get();
  CallPlain(host->clearTrackPointInfo);
}

QMX_Status fe_HostInitAutoTrackPage(void)
{
  const FeHost *host = gHost.Get();
  return host->initAutoTrackPage != nullptr ? host->initAutoTrackPage() : QMX_SUCCESS;
}
