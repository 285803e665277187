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
  // Args is deduced from the slot and Given from the call, so the types may differ: an int32_t
  // given for a uint32_t parameter converts here, where one shared pack would fail to deduce. The
  // slot comes in by value, so the test and the call use the same pointer. The arguments are
  // copied as well, so a result can come back only through a pointer.
  return slot != nullptr ? slot(args...) : QMX_SUCCESS;
}

// A slot's call that returns nothing; empty: nothing done.
template <typename... Args, typename... Given>
void CallPlain(void (*slot)(Args...), Given... args)
{
  // With no status to return, a filled slot and an empty one look the same to the caller.
  if (slot != nullptr) slot(args...);
}

}  // namespace

// The wrappers below fetch the table again on each call and keep no slot of their own, so a newly
// set table is used from the next call on.
void fe_SetHost(const FeHost *host) { gHost.Set(host); }

// The wrappers read their slot straight through this pointer without a null test. Only the slots
// may be empty; the table pointer itself has to be valid whenever a wrapper runs.
const FeHost *fe_GetHost(void) { return gHost.Get(); }

QMX_Status fe_HostDataWindowsPalette(uint32_t displayMode)
{
  return CallOrSucceed(gHost.Get()->dataWindowsPalette, displayMode);
}

int32_t fe_HostFishfinderInError(void)
{
  // The table is fetched once, so the test and the call look at the same one. This form is used
  // where an empty slot needs an answer other than plain success; here it is 0, not in error.
  const FeHost *host = gHost.Get();
  return host->fishfinderInError != nullptr ? host->fishfinderInError() : 0;
}

QMX_Status fe_HostCreateFishfinderWindow(void) { return CallOrSucceed(gHost.Get()->createFishfinderWindow); }

// The answer is passed on whether confirmed is zero or not, so the hook has to deal with a refusal
// as well.
QMX_Status fe_HostFishfinderSimulationAnswer(FrontEndDB *ctx, int32_t confirmed)
{
  return CallOrSucceed(gHost.Get()->fishfinderSimulationAnswer, ctx, confirmed);
}

QMX_Status fe_HostFishfinderRestoreAnswer(FrontEndDB *ctx, int32_t confirmed)
{
  return CallOrSucceed(gHost.Get()->fishfinderRestoreAnswer, ctx, confirmed);
}

QMX_Status fe_HostFishfinderDefaultDisplayMode(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.Get()->fishfinderDefaultDisplayMode, ctx);
}

QMX_Status fe_HostFishfinderUpdateConfigWindow(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.Get()->fishfinderUpdateConfigWindow, ctx);
}

QMX_Status fe_HostInitTideObjects(void) { return CallOrSucceed(gHost.Get()->initTideObjects); }

// The count is written even when the slot is empty: success alone would let the caller go on with
// an unset number. With a filled slot nothing is preset here, so after a fatal status the count is
// whatever the hook left.
QMX_Status fe_HostRoutePointCount(int32_t *count)
{
  const FeHost *host = gHost.Get();
  if (host->routePointCount != nullptr) return host->routePointCount(count);
  *count = 0;
  return QMX_SUCCESS;
}

// Success does not prove that a file was written, as an empty slot gives the same status.
QMX_Status fe_HostStoreToCard(FrontEndDB *ctx, int32_t dir, const char *path)
{
  return CallOrSucceed(gHost.Get()->storeToCard, ctx, dir, path);
}

QMX_Status fe_HostAnchorNewPosition(FrontEndDB *ctx) { return CallOrSucceed(gHost.Get()->anchorNewPosition, ctx); }

QMX_Status fe_HostSearchItems(FrontEndDB *ctx, int32_t x, int32_t y)
{
  return CallOrSucceed(gHost.Get()->searchItems, ctx, x, y);
}

QMX_Status fe_HostOverZoomStatus(FrontEndDB *ctx) { return CallOrSucceed(gHost.Get()->overZoomStatus, ctx); }

QMX_Status fe_HostEblUpdate(FrontEndDB *ctx) { return CallOrSucceed(gHost.Get()->eblUpdate, ctx); }

QMX_Status fe_HostVrmUpdate(FrontEndDB *ctx) { return CallOrSucceed(gHost.Get()->vrmUpdate, ctx); }

void fe_HostForgetAisPlaced(void) { CallPlain(gHost.Get()->forgetAisPlaced); }

// An empty slot means no smoothing: with a new value of 12.4 and an old one of 12.0 the result is
// 12.4, and the old value, factor and type are ignored.
double fe_HostFilterValue(double newValue, double oldValue, int32_t factor, int32_t type)
{
  const FeHost *host = gHost.Get();
  return host->filterValue != nullptr ? host->filterValue(newValue, oldValue, factor, type) : newValue;
}

void fe_HostAddDepthToGraph(double depth) { CallPlain(gHost.Get()->addDepthToGraph, depth); }

int32_t fe_HostCodeEvent(int32_t queue, const void *message, FrontEndDB *ctx)
{
  const FeHost *host = gHost.Get();
  // The cast gives both arms of the choice the type int32_t. With an empty slot the message is not
  // looked at and codes to no event.
  return host->codeEvent != nullptr ? host->codeEvent(queue, message, ctx) : (int32_t)ME_NONE;
}

// The status cannot tell a handled event from an empty slot. The wrapper leaves the context alone,
// so any clearing of the event is up to the hook or the caller.
QMX_Status fe_HostProcessAlarmEvent(FrontEndDB *ctx) { return CallOrSucceed(gHost.Get()->processAlarmEvent, ctx); }
QMX_Status fe_HostProcessEvent(FrontEndDB *ctx) { return CallOrSucceed(gHost.Get()->processEvent, ctx); }
QMX_Status fe_HostDrawTideCurrentIcons(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.Get()->drawTideCurrentIcons, ctx);
}
QMX_Status fe_HostOpenCurrentNavWindow(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.Get()->openCurrentNavWindow, ctx);
}
QMX_Status fe_HostCloseCurrentNavWindow(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.Get()->closeCurrentNavWindow, ctx);
}
QMX_Status fe_HostOpenPlanWindow(FrontEndDB *ctx, int32_t id)
{
  return CallOrSucceed(gHost.Get()->openPlanWindow, ctx, id);
}
QMX_Status fe_HostClosePlanWindow(FrontEndDB *ctx) { return CallOrSucceed(gHost.Get()->closePlanWindow, ctx); }
QMX_Status fe_HostSwitchToRouteWindows(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.Get()->switchToRouteWindows, ctx);
}
QMX_Status fe_HostSwitchToNoRouteWindows(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.Get()->switchToNoRouteWindows, ctx);
}
QMX_Status fe_HostOpenSelectionWin(FrontEndDB *ctx) { return CallOrSucceed(gHost.Get()->openSelectionWin, ctx); }
QMX_Status fe_HostCloseSelectionWin(FrontEndDB *ctx) { return CallOrSucceed(gHost.Get()->closeSelectionWin, ctx); }
QMX_Status fe_HostActivateSelectionWin(FrontEndDB *ctx, int32_t mode)
{
  return CallOrSucceed(gHost.Get()->activateSelectionWin, ctx, mode);
}
QMX_Status fe_HostOpenSelectWinInTransition(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.Get()->openSelectWinInTransition, ctx);
}
// Neither fix bar call takes the context, so the hook has to find the bar by its own means.
QMX_Status fe_HostCloseFixBar(void) { return CallOrSucceed(gHost.Get()->closeFixBar); }
QMX_Status fe_HostShowFixBar(void) { return CallOrSucceed(gHost.Get()->showFixBar); }
QMX_Status fe_HostPlanStatusTransition(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.Get()->planStatusTransition, ctx);
}
QMX_Status fe_HostCheckForNoFix(FrontEndDB *ctx) { return CallOrSucceed(gHost.Get()->checkForNoFix, ctx); }
QMX_Status fe_HostStandardWindowUpdate(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.Get()->standardWindowUpdate, ctx);
}
QMX_Status fe_HostStandardWindowClose(void) { return CallOrSucceed(gHost.Get()->standardWindowClose); }
QMX_Status fe_HostNewData3D(FrontEndDB *ctx) { return CallOrSucceed(gHost.Get()->newData3D, ctx); }

void fe_HostForget3DWindow(void) { CallPlain(gHost.Get()->forget3DWindow); }

QMX_Status fe_HostRoute3DChanged(FrontEndDB *ctx, int32_t force)
{
  // The force value goes through unchanged and has no effect while the slot is empty.
  return CallOrSucceed(gHost.Get()->route3DChanged, ctx, force);
}

QMX_Status fe_HostRefreshViewRange(FrontEndDB *ctx, int32_t force)
{
  return CallOrSucceed(gHost.Get()->refreshViewRange, ctx, force);
}

QMX_Status fe_HostEblClearAll(FrontEndDB *ctx) { return CallOrSucceed(gHost.Get()->eblClearAll, ctx); }

QMX_Status fe_HostVrmDisable(FrontEndDB *ctx) { return CallOrSucceed(gHost.Get()->vrmDisable, ctx); }

QMX_Status fe_HostPlaceMobShape(FrontEndDB *ctx) { return CallOrSucceed(gHost.Get()->placeMobShape, ctx); }

QMX_Status fe_HostCancelMobShape(FrontEndDB *ctx) { return CallOrSucceed(gHost.Get()->cancelMobShape, ctx); }

QMX_Status fe_HostDisplayAutoTrack(FrontEndDB *ctx) { return CallOrSucceed(gHost.Get()->displayAutoTrack, ctx); }

QMX_Status fe_HostDrawRouteEditFromShip(FrontEndDB *ctx, int32_t recompute)
{
  return CallOrSucceed(gHost.Get()->drawRouteEditFromShip, ctx, recompute);
}

// With an empty slot the whole record is replaced by a value-initialised one, so no field of an
// earlier target is left in the caller's copy.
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
  // A filled slot takes over all four results. Otherwise they are all cleared below, and valid = 0
  // is what tells the caller that a distance of 0.0 and a time of 0:00 are not a real arrival.
  if (host->distAndTimeToGo != nullptr) return host->distAndTimeToGo(ctx, from, to, distance, hours, minutes, valid);
  *distance = 0.0;
  *hours = *minutes = *valid = 0;
  return QMX_SUCCESS;
}

// The position is left untouched when the slot is empty, so a caller should read it only after a
// non-zero answer.
int32_t fe_HostAisTargetExists(MeterPos *position)
{
  const FeHost *host = gHost.Get();
  return host->aisTargetExists != nullptr ? host->aisTargetExists(position) : 0;
}

QMX_Status fe_HostPlaceAisCursor(FrontEndDB *ctx) { return CallOrSucceed(gHost.Get()->placeAisCursor, ctx); }

QMX_Status fe_HostCancelAisCursor(FrontEndDB *ctx) { return CallOrSucceed(gHost.Get()->cancelAisCursor, ctx); }

QMX_Status fe_HostLeaveAisTargetInfo(FrontEndDB *ctx) { return CallOrSucceed(gHost.Get()->leaveAisTargetInfo, ctx); }

QMX_Status fe_HostEblDisplayAll(FrontEndDB *ctx) { return CallOrSucceed(gHost.Get()->eblDisplayAll, ctx); }

QMX_Status fe_HostVrmEnable(FrontEndDB *ctx) { return CallOrSucceed(gHost.Get()->vrmEnable, ctx); }

QMX_Status fe_HostDrawEditingConnections(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.Get()->drawEditingConnections, ctx);
}

QMX_Status fe_HostDisplayTrack(FrontEndDB *ctx) { return CallOrSucceed(gHost.Get()->displayTrack, ctx); }

QMX_Status fe_HostNearestBlinkStart(FrontEndDB *ctx) { return CallOrSucceed(gHost.Get()->nearestBlinkStart, ctx); }

QMX_Status fe_HostRouteEditAbort(FrontEndDB *ctx) { return CallOrSucceed(gHost.Get()->routeEditAbort, ctx); }

QMX_Status fe_HostSearchPort(FrontEndDB *ctx) { return CallOrSucceed(gHost.Get()->searchPort, ctx); }

QMX_Status fe_HostUpdatePlanDataWindow(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.Get()->updatePlanDataWindow, ctx);
}

QMX_Status fe_HostUpdateRoutePlanningWindow(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.Get()->updateRoutePlanningWindow, ctx);
}

QMX_Status fe_HostDrawRouteEdit(FrontEndDB *ctx) { return CallOrSucceed(gHost.Get()->drawRouteEdit, ctx); }

QMX_Status fe_HostCloseSpotWindow(FrontEndDB *ctx) { return CallOrSucceed(gHost.Get()->closeSpotWindow, ctx); }

QMX_Status fe_HostPortScrollBarsInit(FrontEndDB *ctx) { return CallOrSucceed(gHost.Get()->portScrollBarsInit, ctx); }

QMX_Status fe_HostLoadServicesList(FrontEndDB *ctx) { return CallOrSucceed(gHost.Get()->loadServicesList, ctx); }

QMX_Status fe_HostDrawTemporaryRoute(FrontEndDB *ctx, int32_t index)
{
  return CallOrSucceed(gHost.Get()->drawTemporaryRoute, ctx, index);
}

QMX_Status fe_HostDrawRoute(FrontEndDB *ctx, int32_t mode) { return CallOrSucceed(gHost.Get()->drawRoute, ctx, mode); }

QMX_Status fe_HostRedrawMarkers(FrontEndDB *ctx, int32_t check)
{
  return CallOrSucceed(gHost.Get()->redrawMarkers, ctx, check);
}

// An empty slot gives success but leaves the icon as it was passed in. The caller has to
// initialise it first if it is going to draw from it.
QMX_Status fe_HostTideStationIcon(FrontEndDB *ctx, TideStationInfo *station, BitmapBytes *icon)
{
  return CallOrSucceed(gHost.Get()->tideStationIcon, ctx, station, icon);
}

// As with the tide icon, success does not mean that the icon was filled in.
QMX_Status fe_HostCurrentStationIcon(FrontEndDB *ctx, CurrStationInfo *station, BitmapBytes *icon)
{
  return CallOrSucceed(gHost.Get()->currentStationIcon, ctx, station, icon);
}

QMX_Status fe_HostTideIconsRefreshTime(void) { return CallOrSucceed(gHost.Get()->tideIconsRefreshTime); }

void fe_HostUpdateCalibWindow(FrontEndDB *ctx) { CallPlain(gHost.Get()->updateCalibWindow, ctx); }

QMX_Status fe_HostSetMiddleWaypoint(FrontEndDB *ctx, int32_t x, int32_t y)
{
  return CallOrSucceed(gHost.Get()->setMiddleWaypoint, ctx, x, y);
}

// The offset is passed on as it stands; any conversion from its packed form is left to the hook.
QMX_Status fe_HostTideLocalOffset(SerrindexContext *db, int32_t offsetHhmmss)
{
  return CallOrSucceed(gHost.Get()->tideLocalOffset, db, offsetHhmmss);
}

// With an empty slot the page keeps its old contents although the status is success, so the slot
// has to be filled before code relies on a formatted page.
QMX_Status fe_HostFormatLinePage(RTMPage *page, uint32_t size, uint32_t kind, uint16_t properties)
{
  return CallOrSucceed(gHost.Get()->formatLinePage, page, size, kind, properties);
}

void fe_HostClearMarkerInfo(void) { CallPlain(gHost.Get()->clearMarkerInfo); }

void fe_HostClearMarkerAddInfo(void) { CallPlain(gHost.Get()->clearMarkerAddInfo); }

void fe_HostClearTrackPointInfo(void) { CallPlain(gHost.Get()->clearTrackPointInfo); }

QMX_Status fe_HostInitAutoTrackPage(void) { return CallOrSucceed(gHost.Get()->initAutoTrackPage); }

int32_t fe_HostCursorUnderRangeWindow(FrontEndDB *ctx, int32_t x, int32_t y, int32_t chart)
{
  const FeHost *host = gHost.Get();
  // An empty slot answers 0, so the cursor counts as clear of the window whatever its coordinates.
  return host->cursorUnderRangeWindow != nullptr ? host->cursorUnderRangeWindow(ctx, x, y, chart) : 0;
}

ToolkitWindow *fe_HostTrackPointWindow(void)
{
  // Starting from null covers both an empty slot and a hook that returns without setting a window.
  ToolkitWindow *window = nullptr;
  const FeHost *host = gHost.Get();
  // The slot is tested first, so the hook is not called through a null pointer. A fatal status
  // gives null even if the hook had already stored a window; any other status, including one that
  // is not plain success, lets the stored window through.
  if (host->trackPointWindow != nullptr && qmx_IsFatal(host->trackPointWindow(&window))) return nullptr;
  // The status is dropped at this point, so null is the only sign of failure and callers must test
  // for it.
  return window;
}

QMX_Status fe_HostDisableItemSelection(FrontEndDB *ctx)
{
  return CallOrSucceed(gHost.Get()->disableItemSelection, ctx);
}

// The two numbers are handed on in the same order and without a range check.
QMX_Status fe_HostUpdatePlanWindows(FrontEndDB *ctx, int32_t a, int32_t b)
{
  return CallOrSucceed(gHost.Get()->updatePlanWindows, ctx, a, b);
}

QMX_Status fe_HostSwapPlanWindow(FrontEndDB *ctx) { return CallOrSucceed(gHost.Get()->swapPlanWindow, ctx); }

QMX_Status fe_HostOpenCurrentPlanWindow(FrontEndDB *ctx, int32_t id)
{
  return CallOrSucceed(gHost.Get()->openCurrentPlanWindow, ctx, id);
}

int32_t fe_HostRangeWindowY(int32_t *y)
{
  const FeHost *host = gHost.Get();
  // Unlike the route point count, the result place is not cleared for an empty slot: y keeps its
  // old value and the answer is 0. Callers must test the answer before using y, or set y
  // beforehand.
  return host->rangeWindowY != nullptr ? host->rangeWindowY(y) : 0;
}
