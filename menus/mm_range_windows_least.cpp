// Least forms of the range, over-zoom and datum-unknown windows: nothing is
// drawn until the data windows are built.
#include "menus/mm_range_windows.h"

QMX_Status wm_OpenRangeWindow(int32_t, int32_t, int32_t) { return QMX_SUCCESS; }
QMX_Status wm_CloseRangeWindow(int32_t) { return QMX_SUCCESS; }
QMX_Status wm_ShowDatumUnknownWindow(int32_t) { return QMX_SUCCESS; }
