// The windows of the display pages that the features draw into: the depth
// graph page's three windows and the separators of the split screens. The
// page opening (with the shell) makes, shows and hides them.
#include "frontend/pages/fe_page_windows.h"

ToolkitWindow ESGraphWD, ESLastValWD, WaterTempWD;
ToolkitWindow winSPLIT1, winSPLIT2, winSPLIT3, winSPLIT4;
