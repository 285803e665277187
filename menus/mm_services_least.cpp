// Least forms of the menu and data-window services.
#include "menus/mm_services.h"

#include "frontend/task/fe_context.h"

namespace {
uint32_t gDistanceCount = 0;
double gLastDistance = 0.0;
}  // namespace

QMX_Status wu_UpdateDistance(double value, uint32_t)
{
  ++gDistanceCount;
  gLastDistance = value;
  return QMX_SUCCESS;
}
uint32_t wu_GetUpdateDistanceCount(void) { return gDistanceCount; }
double wu_GetLastDistance(void) { return gLastDistance; }
