// The standard display configuration of the standard window (page 35).
#include "shell/ui/fe_standard_display.h"

#include "frontend/settings/fe_constdb.h"
#include "frontend/status/fe_status_services.h"
#include "frontend/task/fe_try.h"
#include "userdata/ud_status_services.h"

namespace {

// Overrides display fields of the context while the standard window is up and later refills them
// from the stored settings. stdWinDisplay is 1 in between, which makes a repeated apply or restore
// do nothing. The stored settings are only read, so they serve as the saved values; the chart
// boundary is remembered in a flag instead.
int32_t ChartBoundariesFlag = 0;
int32_t DontReset = 0;

}  // namespace

int32_t fe_GetChartBoundariesFlag(void) { return ChartBoundariesFlag; }
int32_t fe_GetDontReset(void) { return DontReset; }
void fe_SetDontReset(int32_t on) { DontReset = on; }

QMX_Status fe_SetSTWDisplayConfig(FrontEndDB *ctx)
{
  if (ctx->stdWinDisplay == 1) return QMX_SUCCESS;
  ctx->chartDetail = 1;
  const uint32_t contour = fe_PCONST_GetDepthContour(ctx->constDB);
  // Contours 5, 10 and 30 stay; others are replaced by unit. A contour of 20 becomes 30 in unit 2,
  // 5 in unit 3 and otherwise 10.
  if (contour != 5 && contour != 10 && contour != 30) {
    const uint32_t unit = fe_PCONST_GetDepthUnit(ctx->constDB);
    ctx->depthContour = unit == 2 ? 30 : unit == 3 ? 5 : 10;
  }
  fe_SetFullChartDisplay(1);
  if (ctx->chartBoundary == 2) {
    ctx->chartBoundary = 1;
    ChartBoundariesFlag = 1;
  }
  ctx->redrawRequest |= 0x10;
  fe_SetDynamicTCIcons(0);
  if (ctx->stdWinMode == 1) {
    const bool markers = fe_PCONST_GetMarkersDispOn(ctx->constDB) == 2;
    if (markers) {
      FE_TRY(fe_RedrawMarkers(ctx, 1));
      FE_TRY(fe_RedrawRoute(ctx));
    }
    ctx->markerDisplay = 3;
    if (markers) FE_TRY(fe_RedrawRoute(ctx));
  }
  ctx->stdWinDisplay = 1;
  return QMX_SUCCESS;
}

QMX_Status fe_ResetSTWDisplayConfig(FrontEndDB *ctx)
{
  // The flag is used up by one skipped restore; stdWinDisplay stays 1, so a later call still
  // restores.
  if (ctx->stdWinMode == 2 && DontReset) {
    DontReset = 0;
    return QMX_SUCCESS;
  }
  if (ctx->stdWinDisplay != 1) return QMX_SUCCESS;
  ctx->chartDetail = static_cast<int32_t>(fe_PCONST_GetChartDetail(ctx->constDB));
  ctx->depthContour = static_cast<uint8_t>(fe_PCONST_GetDepthContour(ctx->constDB));
  fe_SetFullChartDisplay(2);
  // Set only when a boundary value of 2 was overridden, so other values are left alone.
  if (ChartBoundariesFlag) {
    ChartBoundariesFlag = 0;
    ctx->chartBoundary = 2;
    ctx->boundaryRedraw = 1;  // the boundaries are drawn again
  }
  ctx->redrawRequest |= 0x10;
  fe_SetDynamicTCIcons(1);
  const int32_t markers = static_cast<int32_t>(fe_PCONST_GetMarkersDispOn(ctx->constDB));
  if (ctx->stdWinMode == 1 && ctx->markerDisplay != markers) {
    if (markers == 2) {
      FE_TRY(fe_RedrawRoute(ctx));
      ctx->markerDisplay = 2;
      FE_TRY(fe_RedrawMarkers(ctx, 0));
      FE_TRY(fe_RedrawRoute(ctx));
    } else {
      ctx->markerDisplay = 1;
    }
  }
  ctx->stdWinDisplay = 0;
  return QMX_SUCCESS;
}
