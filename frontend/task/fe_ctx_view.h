// The view words of the front end's context record, with the drawing state
// of the tracks and the zoom request.
//
// A part of FrontEndDB (frontend/task/fe_context.h), reached from a record
// with fe_CtxView(ctx); only the front-end task writes it.
#pragma once

#include <cstdint>

#include "frontend/task/fe_ctx.h"

// The drawing state of the tracks and the automatic track: the rubber band
// from the last kept point to the ship, and the decimation state (anchor,
// last point offered, movement not yet drawn) of the newest end and of the
// oldest end (the begin tail) of the track, in chart pixels.
struct FeTrackDraw {
  int32_t bandState;     // 2 a rubber band is drawn
  int32_t bandX, bandY;  // ship position it was drawn to, Mercator metres
  int32_t anchorX, anchorY;
  int32_t lastX, lastY;
  int32_t remX, remY;
  int32_t tailAnchorX, tailAnchorY;
  int32_t tailLastX, tailLastY;
  int32_t tailRemX, tailRemY;
};

struct FeCtxView {
  int32_t viewWords[12];
  int32_t viewSetWord;  // 1 at start
  int32_t trackRedraw;  // track-redraw request
  FeTrackDraw trackDraw;
  int32_t selectedTrack;  // the track the track-info menu works on
  int32_t zoomRequest;    // 1 none, 2 ZOOM-, 3 ZOOM+
};

[[gnu::const]] FeCtxView *fe_CtxView(FrontEndDB *ctx);
[[gnu::const]] const FeCtxView *fe_CtxView(const FrontEndDB *ctx);
