// The port-object hint window: one line at the top left of the chart area
// (or where no coordinate window covers it) that tells what ENTER does for
// the item picked under the cursor (2 port, 3 tide station, 4 current
// station, 6 AIS target).
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;

// Opens the window with the hint of the kind, or changes its hint when it
// is shown already.
QMX_Status fe_OpenHlpPortServWindow(FrontEndDB *ctx, int32_t kind);
// Closes the window when it is shown.
QMX_Status fe_CloseHlpPortServWindow(FrontEndDB *ctx, int32_t kind);
// 1 while shown, and the language string it shows.
int32_t krm_HintShown(void);
int32_t krm_HintText(void);
// Where it stands (lower-left corner) and its width; zeros while closed.
void krm_HintRect(int32_t *x, int32_t *y, int32_t *width);
// Moves the shown window dy pixels up (negative: down).
QMX_Status krm_MoveHint(int32_t dy);
