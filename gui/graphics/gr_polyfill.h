// Polygon fill through a bit mask, for chart areas of many vertices and
// rings.
//
// The rings are scan-converted into a one-bit mask of the target picture's
// size (edge table, active edges in 22.10 fixed point, even-odd rule: every
// span toggles its bits), and the mask is then drawn into the picture as
// horizontal runs. The mask keeps a bounding box of its content so that
// only that box is cleared and drawn. Coordinates are logical (y upward);
// line y is mask row height - 1 - y. Mask column c of a row is bit c % 32 of
// word c / 32.
//
// Per filled area:
//   gr_PolyFillStart(&pf, &box, 1);              // or no box
//   gr_PolyFillAddVertices(&pf, ring, n);        // once per ring, ring closed
//   gr_PolyFillProcess(&pf);
//   gr_PolyFillDraw(&pf, &picture, colour);
#pragma once

#include "gui/graphics/gr_line.h"

enum { GR_POLYFILL_EDGES = 10000, GR_POLYFILL_EDGES_MAX = 9999 };

// Box states: nothing will be drawn, inside the area, cut to the area, or
// built while scanning (no box given).
enum : int32_t { GR_BOX_OUTSIDE = 0, GR_BOX_INSIDE = 1, GR_BOX_CLIPPED = 2, GR_BOX_BUILD = 3 };

struct PolyFillBox {
  int32_t x0, y0, x1, y1;  // logical, inclusive
};

struct PolyFillContext {
  uint32_t *mask;       // caller's memory: maskBytes bytes
  int32_t bitsPerWord;  // 32
  int32_t maskBytes;
  int32_t areaX0, areaY0, areaX1, areaY1;
  int32_t wordsPerRow;
  int32_t maskHeight;
  int32_t boxX0, boxY0, boxX1, boxY1;  // content; all -1 when empty
  int32_t edgeYMin[GR_POLYFILL_EDGES];
  int32_t edgeYMax[GR_POLYFILL_EDGES];  // exclusive
  // x on the current line and the whole part of its change per line, 22.10
  // fixed point; 64 bits so that vertices far outside the picture cannot
  // overflow. The fraction of the change left over (edgeRemStep, in parts
  // of the edge's height) is gathered in edgeRem, so x stays exact however
  // many lines an edge runs before it reaches the area.
  int64_t edgeX[GR_POLYFILL_EDGES];
  int64_t edgeSlope[GR_POLYFILL_EDGES];
  int64_t edgeRem[GR_POLYFILL_EDGES];
  int64_t edgeRemStep[GR_POLYFILL_EDGES];
  int32_t edgeCount;
  int32_t nextEdge;
  int32_t activeCount;
  int32_t boxState;
};

// The mask is width x height bits at `mask` (ceil(width / 32) words a row);
// clears it and leaves the context empty.
QMX_Status gr_PolyFillInit(PolyFillContext *ctx, int32_t width, int32_t height, uint32_t *mask);
// Begins a fill: with clear 1 the mask's content is cleared first; the edge
// table is emptied; `box` (null for none) bounds the fill.
QMX_Status gr_PolyFillStart(PolyFillContext *ctx, const PolyFillBox *box, int32_t clear);
// Adds the open polyline of n points as edges (a ring repeats its first
// point at its end). GR_ERR_TOO_MANY_VERTICES when the edge table would pass
// 9999 (nothing added).
QMX_Status gr_PolyFillAddVertices(PolyFillContext *ctx, const GrPoint *points, int32_t n);
// Scan-converts the stored edges into the mask (GR_POLYFILL_EMPTY when
// there were none). A band of lines without edges between parts of the
// area is passed over; lines outside the mask's area are not walked.
QMX_Status gr_PolyFillProcess(PolyFillContext *ctx);
// Draws the mask's set bits into gc in `colour` (through gc's fill pattern
// when its pattern status is on) with gc's mode; gc's colour is restored.
// The display context is refused (GR_ERR_DISPLAY).
QMX_Status gr_PolyFillDraw(PolyFillContext *ctx, GrContext *gc, uint16_t colour);
// Clears the mask words under the bounding box and empties it.
QMX_Status gr_PolyFillClearContext(PolyFillContext *ctx);

// Internal steps.
QMX_Status gr_PolyFillReset(PolyFillContext *ctx);
int32_t gr_CompOutCode(int32_t x, int32_t y, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// Toggles mask columns xa..xb-1 on line y.
void gr_TraceHorizontal(PolyFillContext *ctx, int32_t y, int32_t xa, int32_t xb);
