// Least forms of the route, track and go-to-nearest drawing the chart
// screen calls: no route target, nothing drawn.
#include "userdata/ud_chart_overlays.h"

QMX_Status fe_GetRouteTarget(FeRouteTarget *out)
{
  *out = FeRouteTarget{};
  return QMX_SUCCESS;
}
QMX_Status fe_DrawRoute(FrontEndDB *, int32_t) { return QMX_SUCCESS; }
QMX_Status fe_DrawEditingConnections(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_DrawTemporaryRoute(FrontEndDB *, int32_t) { return QMX_SUCCESS; }
QMX_Status fe_GNBlinkingIconStart(FrontEndDB *) { return QMX_SUCCESS; }
