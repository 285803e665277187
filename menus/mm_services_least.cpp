// Least forms of the menu and data-window services.
#include "menus/mm_services.h"

#include "frontend/fe_context.h"
#include "userdata/mk_editor.h"

namespace {
uint32_t gDistanceCount = 0;
double gLastDistance = 0.0;
}  // namespace

QMX_Status mm_OverZoomBlinking(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status mm_InitIPAddressFields(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status wm_SLNXL_InitData(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status UpdateListTarWin(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status wu_UpdateDistance(double value, uint32_t)
{
  ++gDistanceCount;
  gLastDistance = value;
  return QMX_SUCCESS;
}
// Picks the marker under the cursor (spot state 4); after a marker was
// placed or edited, markers are ignored until the cursor stands on none.
QMX_Status fe_SearchingForItems(FrontEndDB *ctx, int32_t x, int32_t y)
{
  RTMShapePoint *marker = nullptr;
  const QMX_Status st = mk_MarkerAt(x, y, &marker);
  if (qmx_IsFatal(st)) return st;
  if (marker == nullptr || MarkerPickingOff) {
    if (marker == nullptr) MarkerPickingOff = 0;
    if (ctx->spotState == 4) ctx->spotState = 1;
    PickedMarker = nullptr;
    return QMX_SUCCESS;
  }
  if (ctx->spotState == 1 || ctx->spotState == 4) {
    ctx->spotState = 4;
    PickedMarker = marker;
  }
  return QMX_SUCCESS;
}
QMX_Status fe_DrawSpotTCIcons(FrontEndDB *, int32_t) { return QMX_SUCCESS; }
QMX_Status en_EBL_GetStatus(void) { return FE_NOTHING_TO_DO; }
uint32_t wu_GetUpdateDistanceCount(void) { return gDistanceCount; }
double wu_GetLastDistance(void) { return gLastDistance; }
