// Heading and speed smoothing.
#include "frontend/bedata/fe_filter.h"

#include "kernel/navmaths/nv_position.h"

double fe_FilterValue(double newValue, double oldValue, int32_t factor, int32_t type)
{
  if (type == 2) {
    const double v = nv_RoundTo360(newValue);
    if (factor == 0) return v;
    // The shorter turn is taken: from 350 to 10 with factor 2, d is -340, becomes 20, and a third
    // of it gives about 356.7.
    double d = v - oldValue;
    if (d > 180.0) d -= 360.0;
    if (d < -180.0) d += 360.0;
    return nv_RoundTo360(oldValue + d / (1.5 * factor));
  }
  if (type == 3 && factor != 0) return oldValue + (newValue - oldValue) / (1.5 * factor);
  return newValue;
}
