// The windows of the pages that the model keeps and the features draw in:
// the separators of the split screens and the depth graph page's graph,
// last-value and water-temperature windows.
#pragma once

#include "gui/gui.h"

extern ToolkitWindow winSPLIT1, winSPLIT2, winSPLIT3, winSPLIT4;
extern ToolkitWindow ESGraphWD, ESLastValWD, WaterTempWD;
