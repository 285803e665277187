// The fields of the route-planning window (the window itself is the data
// windows', menus/datawindows/mm_route_plan_window.h) that route planning
// fills: its update fields, unit labels, the draw area of the name and the
// width the chart gives up for it.
#pragma once

#include <cstdint>

enum : int32_t {
  WM_RP_FIELD_TOTAL = 0,
  WM_RP_FIELD_SPEED = 1,
  WM_RP_FIELD_TTG = 2,
  WM_RP_FIELD_LEG = 3,
  WM_RP_LABEL_LEG = 0,
  WM_RP_LABEL_TOTAL = 1,
  WM_RP_LABEL_TTG = 2,  // and 3, the second unit of the time
  WM_RP_LABEL_SPEED = 4,
  WM_RP_AREA_NAME = 0,
  WM_RP_WIDTH = 80
};
