// The view request the chart's view choice answers (cdt_SelectMap,
// chart/slots/cdt_context.h): the front end's view code fills one before
// every choice.
#pragma once

#include <cstdint>

#include "kernel/navmaths/nv_position.h"
#include "kernel/utilities/ut_double.h"

enum : int32_t { FE_VIEW_POINTS = 7 };

// Centre modes of a view request.
enum : int32_t {
  FE_CENTRE_AUTO_ZOOM = 4,
  FE_CENTRE_AMPLIFIER = 6,
};

struct ViewRequest {
  MeterPos points[FE_VIEW_POINTS];  // the first is the amplifier's centre
  int32_t count;                    // 1-7; the auto-zoom retry lowers it
  StoredDouble minimumRange;        // smallest range of an automatic zoom
  int32_t overZoom;                 // over-zoom request, passed to every choice
  int32_t freeSide;                 // screen pixels for the automatic zoom
  StoredDouble course;              // screen-amplifier direction, degrees
  int32_t centreMode;               // 2-6
  StoredDouble range;               // nautical miles
  int32_t selector;                 // plain choice mode; mode 6: below 2 asks for it
};
static_assert(sizeof(ViewRequest) == 100, "ViewRequest layout");
