// Dynamic depth contours on the 2D chart.
#include "view3d/i3d_contours.h"

namespace {

constexpr QMX_Status kBadStep = 0x10001090;

bool ValidStep(int32_t step)
{
  switch (step) {
    case 5: case 10: case 20: case 30: case 50: case I3D_CONTOUR_NONE: return true;
    default: return false;
  }
}

}  // namespace

int32_t i3d_GetOpenDatasetCount(void)
{
  return 0;
}

QMX_Status fe_DrawContours(const MapContext *map, GrContext *gc, uint16_t /*colour*/, int32_t step)
{
  if (!ValidStep(step)) return kBadStep;
  if (map == nullptr || gc == nullptr || step == I3D_CONTOUR_NONE) return QMX_SUCCESS;
  // Contours come only from open datasets that cover the view.
  if (i3d_GetOpenDatasetCount() == 0) return QMX_SUCCESS;
  return QMX_SUCCESS;
}
