// 3D chart view: what the rest of the plotter may use.
#pragma once

#include "view3d/i3d_contours.h"
#include "view3d/i3d_view.h"
