// Returns a fatal status from the calling function at once:
//   FE_TRY(fe_SetChartAreaMode(window, GR_MODE_XOR));
#pragma once

#include "kernel/utilities/qmx_status.h"

#ifndef FE_TRY
#define FE_TRY(call)                  \
  do {                                \
    QMX_Status st_ = (call);          \
    if (qmx_IsFatal(st_)) return st_; \
  } while (0)
#endif
