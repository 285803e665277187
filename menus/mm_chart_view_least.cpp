// Least forms of the menu services the chart screen calls: nothing drawn,
// no time to go.
#include "menus/mm_chart_view.h"

QMX_Status fe_SearchingForPort(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_CalcsDistAndTimeToGo(FrontEndDB *, const MeterPos *, const MeterPos *, double *distance,
                                   int32_t *hours, int32_t *minutes, int32_t *valid)
{
  *distance = 0.0;
  *hours = *minutes = 0;
  *valid = 0;
  return QMX_SUCCESS;
}
