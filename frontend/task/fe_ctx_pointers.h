// The pointers of the front end's context record: the cursor and the ship
// as drawn, and the cursor movement the key coder asked for.
//
// A part of FrontEndDB (frontend/task/fe_context.h), reached from a record
// with fe_CtxPointers(ctx); only the front-end task writes it.
#pragma once

#include <cstdint>

#include "frontend/task/fe_ctx.h"

// A pointer on the chart: the cursor or the ship.
struct PointingRecord {
  double latitude, longitude;  // degrees
  int32_t x, y;                // Mercator metres
  int32_t screenX, screenY;    // pixels of the chart area
  int32_t state[5];            // pointer state words, initially 2, 1, 3, 5, 1
};

struct FeCtxPointers {
  PointingRecord cursor;
  PointingRecord ship;
  int32_t cursorDir;   // 1 none, 2-9
  int32_t cursorStep;  // 1, 3, 7, 12, 16
};

[[gnu::const]] FeCtxPointers *fe_CtxPointers(FrontEndDB *ctx);
[[gnu::const]] const FeCtxPointers *fe_CtxPointers(const FrontEndDB *ctx);

// Puts the cursor on the ship: its position in degrees, Mercator metres and
// chart-area pixels (the cursor keeps its own state words).
inline void fe_PutCursorOnShip(FeCtxPointers *pointers)
{
  pointers->cursor.latitude = pointers->ship.latitude;
  pointers->cursor.longitude = pointers->ship.longitude;
  pointers->cursor.x = pointers->ship.x;
  pointers->cursor.y = pointers->ship.y;
  pointers->cursor.screenX = pointers->ship.screenX;
  pointers->cursor.screenY = pointers->ship.screenY;
}
