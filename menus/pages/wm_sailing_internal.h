// What the sailing page's files share.
#pragma once

#include <cstdint>

#include "gui/gui.h"

// The next-leg window while it shows its next-leg form, else null.
ToolkitWindow *wm_SLNXL_Window(void);
