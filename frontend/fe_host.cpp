// The front end's table of calls up.
#include "frontend/fe_host.h"

#include "kernel/utilities/ut_host_table.h"

namespace {

// Set at start, read by the front-end task and the tasks it serves.
constinit UtHostTable<FeHost> gHost;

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
