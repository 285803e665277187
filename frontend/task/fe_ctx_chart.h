// The chart screen's words in the front end's context record: the standard
// window, the chart detail, depth contour and marker display, the range
// change, the fast-zoom slot and the automatic zoom.
//
// A part of FrontEndDB (frontend/task/fe_context.h), reached from a record
// with fe_CtxChart(ctx); only the front-end task writes it.
#pragma once

#include <cstdint>

#include "frontend/task/fe_ctx.h"

struct FeCtxChart {
  int32_t stdWinRequest;
  int32_t leavingForStdWin;
  int32_t stdWinDisplay;
  int32_t chartDetail;  // 1 standard, 2 full, 3 user
  uint8_t depthContour;
  int32_t markerDisplay;     // 1 off, 2 on
  int32_t rangeChanged;      // 1 once the range changed (range window)
  int32_t fzSlot;            // fast-zoom slot of the current range
  int32_t autoZoom;          // 1 automatic zoom on
  int32_t autoZoomQuestion;  // 1 while "Autozoom?" is asked
};

[[gnu::const]] FeCtxChart *fe_CtxChart(FrontEndDB *ctx);
[[gnu::const]] const FeCtxChart *fe_CtxChart(const FrontEndDB *ctx);
