// The drawing of a fishfinder window's value in one of its draw areas.
#pragma once

#include <cstdint>

#include "gui/gui.h"
#include "kernel/utilities/qmx_status.h"

// A whole number: yellow on a box when highlighted, else dark blue; the
// window's default value in green.
QMX_Status ff_UpdateValueForInt(ToolkitWindow *win, int32_t area, int32_t value, int32_t highlight);
// A decimal with 1 or 2 decimals: white on a black box of `boxDigits`
// digits when highlighted, else black.
QMX_Status ff_UpdateValueForFloat(ToolkitWindow *win, int32_t area, double value, int32_t highlight, int32_t boxDigits,
                                  int32_t decimals);
