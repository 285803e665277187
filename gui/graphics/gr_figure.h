// Rectangles, borders, rounded figures, circles, the seed fill and the small
// polygons of the draw area.
//
// Rectangles are logical (x, y, w, h) with (x, y) the bottom-left pixel.
// Corner flags of the rounded figures: 4 top-left, 8 top-right, 1
// bottom-left, 2 bottom-right.
#pragma once

#include "gui/graphics/gr_line.h"

enum : int32_t {
  GR_CORNER_BOTTOM_LEFT = 1,
  GR_CORNER_BOTTOM_RIGHT = 2,
  GR_CORNER_TOP_LEFT = 4,
  GR_CORNER_TOP_RIGHT = 8,
};
enum { GR_POLYGON_MAX = 20, GR_CROSSINGS_MAX = 40 };

// A polygon under construction (logical coordinates) and its bounding box.
struct Polygon {
  int32_t count;
  GrPoint vertices[GR_POLYGON_MAX];
  int32_t minX, minY, maxX, maxY;
};

// The crossings of one scan row (x, row).
struct PointsSet {
  int32_t count;
  int32_t points[GR_CROSSINGS_MAX][2];
};

// Fills the part inside the clip (GR_CLIPPED when no part is).
QMX_Status gr_DrawRectangle(GrContext *ctx, int32_t x, int32_t y, int32_t w, int32_t h);
// The same in colour 0 and copy mode, the context's colour and mode kept.
// Does nothing (success) on the display context.
QMX_Status gr_ClearArea(GrContext *ctx, int32_t x, int32_t y, int32_t w, int32_t h);
// Through the fill pattern when patterns are on; GR_CLIPPED when any part
// was cut away.
QMX_Status gr_DrawRectWithPttrn(GrContext *ctx, int32_t x, int32_t y, int32_t w, int32_t h);
// Four relative lines from (x, y): up, right, down, left. The pen ends on
// the start corner.
QMX_Status gr_DrawBorder(GrContext *ctx, int32_t x, int32_t y, int32_t w, int32_t h);
QMX_Status gr_DrawRoundBorder(GrContext *ctx, int32_t x, int32_t y, int32_t w, int32_t h, int32_t corners);
QMX_Status gr_DrawRoundRectWithPttrn(GrContext *ctx, int32_t x, int32_t y, int32_t w, int32_t h, int32_t corners);
// Outline about the pen moved by (dx, dy), with the pixel aspect correction.
QMX_Status gr_DrawCircle(GrContext *ctx, int32_t dx, int32_t dy, int32_t radius);
// Fills the 4-connected region of pixels differing from the colour around
// (x, y), bounded by the colour and the clip. Meant for copy mode.
// GR_SEED_STACK_FULL when more than 999 spans were pending (partly filled).
QMX_Status gr_FillSeed(GrContext *ctx, int32_t x, int32_t y);
// As gr_FillSeed, but fills nothing when a neighbour of the seed inside the
// clip has the value 0x00FF or the colour.
QMX_Status gr_SafeFillSeed(GrContext *ctx, int32_t x, int32_t y);

QMX_Status gr_PolygonReset(Polygon *poly);
QMX_Status gr_PolygonAddVertex(Polygon *poly, GrPoint point);  // full: GR_ERR_TOO_MANY_VERTICES
QMX_Status gr_PolygonTranslate(const Polygon *src, Polygon *dst, int32_t dx, int32_t dy);
QMX_Status gr_PolygonDrawBorder(GrContext *ctx, const Polygon *poly);
QMX_Status gr_PolygonDraw(GrContext *ctx, const Polygon *poly);
QMX_Status gr_PointsSetAddPoint(PointsSet *set, int32_t x, int32_t row);

// Raster helpers: rows, inclusive extents.
void gf_DrawRectangle(GrContext *ctx, int32_t x, int32_t row, int32_t dx, int32_t drow);
void gf_DrawRectWithPttrn(GrContext *ctx, int32_t x, int32_t row, int32_t dx, int32_t drow);
void gf_DrawRoundRectangle(GrContext *ctx, int32_t x, int32_t row, int32_t dx, int32_t drow, int32_t corners);
void gf_DrawRoundRectWithPttrn(GrContext *ctx, int32_t x, int32_t row, int32_t dx, int32_t drow, int32_t corners);
