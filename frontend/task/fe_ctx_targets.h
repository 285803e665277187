// The targets of the chart screen in the front end's context record: the
// man-overboard point, the followed AIS target, the go-to target and the
// go-to-nearest search.
//
// A part of FrontEndDB (frontend/task/fe_context.h), reached from a record
// with fe_CtxTargets(ctx); only the front-end task writes it.
#pragma once

#include <cstdint>

#include "frontend/task/fe_ctx.h"

// The go-to-nearest block: the search and its found positions.
enum { FE_GN_FOUND = 20 };
struct FeGotoNearest {
  int32_t searchFrom;                                // status the search was opened from, 1 none
  int32_t centreOnSelection;                         // 1: the view centres on the selected result
  int32_t selected;                                  // index of the selected result
  int32_t count;                                     // found positions
  int32_t kind;                                      // 0x7FFF ports, 0x7FFD tides, 0x7FFE currents, else a service
  int32_t foundX[FE_GN_FOUND], foundY[FE_GN_FOUND];  // Mercator metres
  int32_t originX, originY;                          // where the search was made
  int32_t item;                                      // service item beside the kind
  int32_t changed;                                   // 0 after every change of the selection
  int32_t blink;                                     // 0 icon normal, 1 highlighted, 2 blinking stopped
  uint32_t blinkClock;                               // tick of the last blink
  int32_t codes[FE_GN_FOUND];                        // site codes of the found positions
  int32_t charts[FE_GN_FOUND];                       // chart of the database holding each
};

struct FeCtxTargets {
  int32_t mobActive;    // 1 while a man-overboard point is set
  int32_t mobX, mobY;   // its position, Mercator metres
  int32_t aisFollowed;  // 1 while an AIS target is followed
  int32_t aisX, aisY;
  int32_t gotoKind;      // 2, 3 a route point, 4 a position, else none
  int32_t gotoX, gotoY;  // the go-to target
  int32_t gotoHasPrev;   // route point: 1 when a point comes before it
  int32_t gotoPrevX, gotoPrevY;
  FeGotoNearest gn;
};

[[gnu::const]] FeCtxTargets *fe_CtxTargets(FrontEndDB *ctx);
[[gnu::const]] const FeCtxTargets *fe_CtxTargets(const FrontEndDB *ctx);
