// The front end's table of calls up.
#include "frontend/fe_host.h"

namespace {

FeHost gHost;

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
