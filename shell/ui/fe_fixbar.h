// The fix status bar above the chart: hidden, or a message about the input
// and the fix (no input, no fix, invalid fix) over the chart's width.
#pragma once

#include <cstdint>

#include "frontend/task/fe_context.h"
#include "gui/gui.h"

// The bar's message words (fixBarMessage).
enum : int32_t { FE_FIXBAR_BLANK = 1, FE_FIXBAR_NO_INPUT = 2, FE_FIXBAR_NO_FIX = 3, FE_FIXBAR_INVALID = 4 };
extern ToolkitWindow FixStatusBarWD;
// The bar hidden, its message blank (at front-end start).
QMX_Status fe_StatusBarInit(FrontEndDB *ctx);
// Shows, changes or removes the bar from the input status and fix state.
QMX_Status fe_FixStatusBarUpdate(FrontEndDB *ctx);
// The window alone: hidden, given a width (height 20), shown.
QMX_Status fe_CloseFixBarWindow(void);
QMX_Status fe_SetFixBarWidth(int32_t width);
QMX_Status fe_ShowFixBarWindow(void);
