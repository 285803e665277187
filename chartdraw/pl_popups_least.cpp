// Least forms of the pop-up windows over the chart.
#include "chartdraw/pl_popups.h"

QMX_Status OperationInProgress_OpenInCenter(void) { return QMX_SUCCESS; }
QMX_Status OperationInProgress_Close(void) { return QMX_SUCCESS; }
