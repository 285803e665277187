// Least forms of the menu services the chart screen calls: nothing drawn,
// no AIS target followed, no time to go.
#include "menus/mm_chart_view.h"

QMX_Status mm_SetOverZoomStatus(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status AIS_PlaceCursor(FrontEndDB *) { return QMX_SUCCESS; }
int32_t get_ais_target_exists(void) { return 0; }
QMX_Status fe_SearchingForPort(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_CalcsDistAndTimeToGo(FrontEndDB *, const MeterPos *, const MeterPos *, double *distance,
                                   int32_t *hours, int32_t *minutes, int32_t *valid)
{
  *distance = 0.0;
  *hours = *minutes = 0;
  *valid = 0;
  return QMX_SUCCESS;
}
