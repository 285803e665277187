// Units of the 3D view: its rounding and the date-line rule.
#include "view3d/state/i3d_state.h"

int32_t I3D_Round(double v) { return static_cast<int32_t>((v > 0.0 ? v + 1.0 : v) - 0.5); }

int32_t I3D_DateLineX(int32_t x)
{
  if (gDatasetType == 360 && x < 0) return x + I3D_WORLD_WIDTH;
  if (gDatasetType == -360 && x > 0) return x - I3D_WORLD_WIDTH;
  return x;
}
