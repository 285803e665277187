// Least form of the chart-screen part not built yet: the manual steering
// coding.
#include "frontend/fe_screen.h"

QMX_Status fe_ManualModeCoding(const FeKeyEvent *, FrontEndDB *, int32_t *) { return FE_NOT_MINE; }
