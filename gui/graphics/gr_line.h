// Points, lines, arcs, arrows and patterns.
//
// Lines end at their end point without writing it (the pen moves there);
// lines are clipped, and a figure partly outside the clip draws its inside
// part and returns GR_CLIPPED. With the brush tool and a pen size above 1,
// points and unpatterned lines are drawn with a square brush of side
// 2 * penSize - 1. A line pattern runs through the bits of the selected
// pattern, each bit lasting patZoomX pixels; pattern 15 of slot 0 draws
// patterned lines as a wavy line instead.
#pragma once

#include "gui/graphics/gr_context.h"

struct GrPoint {
  int32_t x, y;
};

// An arrow from the pen to (endX, endY): style 0 open head, 1 shaft and
// filled head, 2 filled head only.
struct ArrowShape {
  int32_t endX, endY;
  int32_t headLength;
  int32_t headWidth;
  int32_t style;  // read as its low byte
};

extern double gl_sin[200];
extern double gl_cos[200];

// ---- Entry operations (logical coordinates; GR_ERR_DISPLAY on the display) -------

QMX_Status gr_SetPixel(GrContext *ctx, int32_t x, int32_t y);
QMX_Status gr_DrawAbsLine(GrContext *ctx, int32_t x, int32_t y);
QMX_Status gr_DrawRelLine(GrContext *ctx, int32_t dx, int32_t dy);
// Clips only when clip is 1; the pattern counts as on only when
// patternStatus is exactly 1.
QMX_Status gr_ClipAndDrawAbsLine(GrContext *ctx, int32_t x, int32_t y, int32_t clip);
// A solid one-pixel line independent of the pen, tool and pattern; clip 1
// clips it first (GR_CLIPPED when nothing is left).
QMX_Status gr_SmartDrawLine(GrContext *ctx, int32_t clip, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// Arc about the pen moved by (dx, dy), counter-clockwise from start to end
// (radians) in chords of 1.8 degrees.
QMX_Status gr_DrawArc(GrContext *ctx, int32_t dx, int32_t dy, double start, double end, int32_t radius);
QMX_Status gr_DrawArrow(GrContext *ctx, const ArrowShape *shape);

// ---- Raster primitives (rows) -------------------------------------------------------

// Span through the two-dimensional fill pattern, aligned to column 0, row 0.
void gf_HorLineWithPattern(GrContext *ctx, int32_t x, int32_t row, int32_t len);
// True when the fill pattern's bit for (x, row) is set.
bool gf_PatternBit(const GrContext *ctx, int32_t x, int32_t row);
// Advances the line-pattern phase and returns its bit (1 with patterns off).
int gf_CheckPattern(GrContext *ctx);
void gf_ResetPattern(GrContext *ctx);
QMX_Status gf_DrawAbsLine(GrContext *ctx, int32_t x, int32_t row);
QMX_Status gf_DrawRelLine(GrContext *ctx, int32_t dx, int32_t drow);
QMX_Status gf_DrawSolidLine(GrContext *ctx, int32_t x0, int32_t row0, int32_t x1, int32_t row1, int32_t clip);
QMX_Status gf_DrawPttrnLine(GrContext *ctx, int32_t x0, int32_t row0, int32_t x1, int32_t row1, int32_t clip);
QMX_Status gf_DrawBrushLine(GrContext *ctx, int32_t x0, int32_t row0, int32_t x1, int32_t row1);
QMX_Status gf_DrawUndulatedLine(GrContext *ctx, int32_t x0, int32_t row0, int32_t x1, int32_t row1);
QMX_Status gf_PutBrushPixel(GrContext *ctx, int32_t x, int32_t row, int32_t sx, int32_t sy);
// Cuts the segment to the clip rectangle. Returns false when nothing is
// left; startMoved / endMoved say which ends were replaced.
bool gf_ClipLine(const GrContext *ctx, int32_t *x0, int32_t *row0, int32_t *x1, int32_t *row1, bool *startMoved,
                 bool *endMoved);
QMX_Status gf_DrawArrow(GrContext *ctx, const ArrowShape *shape);
QMX_Status gf_DrawTriangle(GrContext *ctx, int32_t xa, int32_t ra, int32_t xb, int32_t rb, int32_t xc, int32_t rc);
