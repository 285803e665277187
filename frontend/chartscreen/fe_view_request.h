// The front end's view request and the chart-screen pieces the chart
// context glue draws on.
//
// The front end's view code fills wkCdtViewCtx before every cdt_SelectMap
// (chart/cdt_context.h); the map outlines are drawn into ChartAreaGC, the
// 1024 x 1024 context on which the chart screen's overlays are drawn.
#pragma once

#include <cstdint>

#include "gui/graphics/gr_context.h"
#include "gui/graphics/gr_line.h"
#include "gui/toolkit/wtk_core.h"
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
  StoredDouble minimumRange;            // smallest range of an automatic zoom
  int32_t overZoom;                 // over-zoom request, passed to every choice
  int32_t freeSide;                 // screen pixels for the automatic zoom
  StoredDouble course;                  // screen-amplifier direction, degrees
  int32_t centreMode;               // 2-6
  StoredDouble range;                   // nautical miles
  int32_t selector;                 // plain choice mode; mode 6: below 2 asks for it
};
static_assert(sizeof(ViewRequest) == 100, "ViewRequest layout");

extern ViewRequest wkCdtViewCtx;

// The chart layout window, on whose chart area the overlays are drawn (it
// is built by the front end's chart screen and never shown itself).
extern ToolkitWindow ChartLayoutWin;

enum : int32_t { FE_CHART_AREA_SIZE = 1024 };
extern GrContext ChartAreaGC;
extern uint32_t ChartAreaVS[FE_CHART_AREA_SIZE * FE_CHART_AREA_SIZE / 2];

// Turns a list of chart-area points to the chart's rotation and display
// scale in place (direction 1: straight chart to the rotated picture).
QMX_Status fe_ManageVectorialData(GrPoint *points, int32_t count, int32_t direction);
