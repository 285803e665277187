// Least forms of the route, track and go-to-nearest drawing the chart
// screen calls: no route target, nothing drawn.
#include "userdata/ud_chart_overlays.h"

QMX_Status fe_DisplayTrack(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_GNBlinkingIconStart(FrontEndDB *) { return QMX_SUCCESS; }
