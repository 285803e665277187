// The rest of the chart screen in the front end's context record: the screen
// amplifier, the map outlines, the display size, the manual cursor, the full
// chart display and the ports drawn on the chart.
//
// A part of FrontEndDB (frontend/task/fe_context.h), reached from a record
// with fe_CtxScreen(ctx); only the front-end task writes it.
#pragma once

#include <cstdint>

#include "frontend/task/fe_ctx.h"

// The screen amplifier: state 1 to be initialised, 2 active, 3 inactive,
// 4 idle; the course it projects along and the projection in map pixels.
struct FeScrAmp {
  int32_t state;
  double course;
  int32_t projX, projY;
};

// The ports drawn on the chart, for the cursor picking.
enum { FE_DRAWN_PORTS = 100 };
struct FeDrawnPorts {
  int32_t count;
  struct {
    int32_t code;
    int32_t x, y;  // icon position, chart-area pixels
  } entry[FE_DRAWN_PORTS];
};

struct FeCtxScreen {
  FeScrAmp scrAmp;
  int32_t outlineMode;        // 2 the map outlines are asked for
  int32_t outlinesDrawn;      // 1 once drawn on the current picture
  int32_t displaySizeChange;  // 2 while a large-display change is pending
  int32_t manualCursor;       // 2 while the manual cursor is shown
  int32_t fullChartDisplay;   // 2 full chart, 1 standard-window configuration
  FeDrawnPorts drawnPorts;
};

[[gnu::const]] FeCtxScreen *fe_CtxScreen(FrontEndDB *ctx);
[[gnu::const]] const FeCtxScreen *fe_CtxScreen(const FrontEndDB *ctx);
