// The windows described by small tables of widgets (the tide, current and
// Set Date windows are made so) live with the window toolkit; this name is
// kept for the code that includes them from here.
#pragma once

#include "gui/api/tcw_window_desc.h"
