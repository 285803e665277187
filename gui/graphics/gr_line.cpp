// Points, lines (solid, patterned, brush, wavy), clipping, arcs, arrows and
// the pattern look-ups.
#include "gui/graphics/gr_line.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

// Entry k belongs to the angle k * 1.8 degrees, so k = 50 is a quarter turn with sine 1 and cosine
// 0. gr_DrawArc reads these tables. They are filled during static initialisation, so another
// source file's static initialiser may still see zeros.
double gl_sin[200];
double gl_cos[200];

// Fills the arc tables: sin and cos of 2 pi k / 200 to six decimals.
static const bool gl_TablesReady = [] {
  for (int k = 0; k < 200; ++k) {
    double a = 2.0 * M_PI * k / 200.0;
    // The rounding also removes floating-point residue: cos(pi/2) comes out near 6e-17 and is
    // stored as 0, so the axis points of an arc fall exactly on the axis.
    gl_sin[k] = std::round(std::sin(a) * 1e6) / 1e6;
    gl_cos[k] = std::round(std::cos(a) * 1e6) / 1e6;
  }
  return true;
}();

// Merges the results of several drawing steps. A fatal status wins, a before b; otherwise the
// first status that is not success is kept, so one clipped part marks the whole figure as clipped.
static inline QMX_Status gr_SUB_Worse(QMX_Status a, QMX_Status b)
{
  if (qmx_IsFatal(a)) return a;
  if (qmx_IsFatal(b)) return b;
  return a != QMX_SUCCESS ? a : b;
}

// Writes one pixel when it lies inside the clip; false when it does not.
static inline bool gf_SUB_PutClipped(GrContext *ctx, int32_t x, int32_t row)
{
  if (!gf_InClip(ctx, x, row)) return false;
  gf_PutPixel(ctx, x, row);
  return true;
}

// ---- Patterns -------------------------------------------------------------------------

int gf_CheckPattern(GrContext *ctx)
{
  // With patterns off or no pattern set, the answer is 1 and the position does not move. Otherwise
  // each call first advances the position and then reads the bit, so call it exactly once per
  // pixel of a line or the dashes shift.
  if (ctx->patternStatus == 0 || !ctx->pattern) return 1;
  const uint8_t zoom = ctx->patZoomX ? ctx->patZoomX : 1;
  // A bit is held for patZoomX calls. With a zoom of 3 the counter runs 1, 2, 0, and only the 0
  // moves on to the next bit.
  ctx->patZoomCount = static_cast<uint8_t>((ctx->patZoomCount + 1) % zoom);
  if (ctx->patZoomCount == 0) {
    ctx->patBit = (ctx->patBit + 1) & 7;
    if (ctx->patBit == 0) {
      int32_t bytes = PatternInfo[ctx->patternType].bytesPerPattern;
      // A descriptor without a usable length is taken as 8 bytes. The byte index wraps to 0 at the
      // end, so the pattern repeats.
      if (bytes <= 0) bytes = 8;
      ctx->patByte = static_cast<uint8_t>(ctx->patByte + 1 >= bytes ? 0 : ctx->patByte + 1);
    }
  }
  return (ctx->pattern[ctx->patByte] >> ctx->patBit) & 1;
}

// Rewinds the running position of gf_CheckPattern. The line functions don't do this themselves, so
// dashes carry on from one line to the next; gr_DrawArc calls it to begin each arc alike.
void gf_ResetPattern(GrContext *ctx) { ctx->patByte = ctx->patBit = ctx->patRowCount = ctx->patZoomCount = 0; }

// Looks the bit up by position rather than by the running state, so the pattern is anchored at (0,
// 0) and adjoining fills match up. x and row must not be negative, because % keeps the sign.
bool gf_PatternBit(const GrContext *ctx, int32_t x, int32_t row)
{
  if (!ctx->pattern) return true;
  const PatternDescriptor &p = PatternInfo[ctx->patternType];
  const int32_t W = p.width > 0 ? p.width : 8, H = p.height > 0 ? p.height : 8;
  const int32_t r = row % H;
  int32_t e = x % W;
  // Rows whose width is not a multiple of 8 have their padding in the low bits of the first byte.
  // In a 12 x 12 pattern, x = 0 and row = 3 give e = 4 and byte 3 * 2 + 0 = 6, so bit 4 of byte 6
  // is read.
  if (W % 8) e += 8 - W % 8;
  const int32_t byte = (H % 8 == 0) ? (H * r + e) / 8 : r * (H / 8 + 1) + e / 8;
  return (ctx->pattern[byte] >> (e % 8)) & 1;
}

void gf_HorLineWithPattern(GrContext *ctx, int32_t x, int32_t row, int32_t len)
{
  // len is a signed pixel count that includes the start pixel: from x = 10, a len of 5 covers 10
  // to 14 and -5 covers 6 to 10. There is no clip test here, so the caller passes a span already
  // cut to the clip.
  if (len == 0) return;
  const int32_t x0 = len > 0 ? x : x + len + 1;
  const int32_t x1 = len > 0 ? x + len - 1 : x;
  for (int32_t c = x0; c <= x1; ++c)
    if (gf_PatternBit(ctx, c, row)) gf_PutPixel(ctx, c, row);
}

// ---- Clipping --------------------------------------------------------------------------

bool gf_ClipLine(const GrContext *ctx, int32_t *x0, int32_t *row0, int32_t *x1, int32_t *row1, bool *startMoved,
                 bool *endMoved)
{
  *startMoved = *endMoved = false;
  // The ends are changed in place, and the flags tell which end was cut. A false result means
  // there is nothing to draw, and the ends are then unchanged.
  const bool in0 = gf_InClip(ctx, *x0, *row0), in1 = gf_InClip(ctx, *x1, *row1);
  if (in0 && in1) return true;
  auto code = [ctx](int32_t x, int32_t r) {
    return (r > ctx->clipRow1 ? 1 : 0) | (r < ctx->clipRow0 ? 2 : 0) | (x > ctx->clipX1 ? 4 : 0) |
           (x < ctx->clipX0 ? 8 : 0);
  };
  // A shared bit means both ends lie beyond the same edge, so the segment cannot cross the
  // rectangle.
  if (code(*x0, *row0) & code(*x1, *row1)) return false;

  auto clampTo = [](int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); };
  // Clamping is enough here: the fixed coordinate must be inside the clip, or both ends would have
  // shared a bit above. It also keeps zero differences away from the divisions below.
  if (*x0 == *x1 || *row0 == *row1) {
    // Vertical and horizontal segments are cut at the edges they cross.
    int32_t nx0 = clampTo(*x0, ctx->clipX0, ctx->clipX1), nx1 = clampTo(*x1, ctx->clipX0, ctx->clipX1);
    int32_t nr0 = clampTo(*row0, ctx->clipRow0, ctx->clipRow1);
    int32_t nr1 = clampTo(*row1, ctx->clipRow0, ctx->clipRow1);
    *startMoved = nx0 != *x0 || nr0 != *row0;
    *endMoved = nx1 != *x1 || nr1 != *row1;
    *x0 = nx0;
    *row0 = nr0;
    *x1 = nx1;
    *row1 = nr1;
    return true;
  }

  // Intersections with the four edge lines that lie on the rectangle and on
  // the segment, by their place t along it.
  const double X0 = *x0, R0 = *row0, X1 = *x1, R1 = *row1;
  const double L = ctx->clipX0, Rt = ctx->clipX1, T = ctx->clipRow0, B = ctx->clipRow1;
  // The tolerance keeps a crossing at a corner from being lost to rounding; such a crossing may
  // then be recorded for both edges that meet there.
  const double eps = 1e-9;
  struct Hit {
    double t, x, r;
  } hits[4];
  int n = 0;
  for (double ex : {L, Rt}) {
    double t = (ex - X0) / (X1 - X0);
    double r = R0 + (ex - X0) * (R1 - R0) / (X1 - X0);
    if (t >= -eps && t <= 1 + eps && r >= T - eps && r <= B + eps) hits[n++] = {t, ex, r};
  }
  for (double er : {T, B}) {
    double t = (er - R0) / (R1 - R0);
    double x = X0 + (er - R0) * (X1 - X0) / (R1 - R0);
    if (t >= -eps && t <= 1 + eps && x >= L - eps && x <= Rt + eps) hits[n++] = {t, x, er};
  }
  if (n == 0) return false;
  // Finds the crossings nearest to the start and to the end. An outside start moves to the first
  // and an outside end to the second, so the direction of the line is kept.
  int lo = 0, hi = 0;
  for (int i = 1; i < n; ++i) {
    if (hits[i].t < hits[lo].t) lo = i;
    if (hits[i].t > hits[hi].t) hi = i;
  }
  // Both ends are outside and all crossings coincide: the line only touches a corner and counts as
  // invisible.
  if (!in0 && !in1 && hits[hi].t - hits[lo].t < eps) return false;
  // The cast drops the fraction, so 9.9999999 at an edge of 10 would become 9, one pixel outside;
  // the clamp brings it back to 10.
  if (!in0) {
    *x0 = clampTo(static_cast<int32_t>(hits[lo].x), ctx->clipX0, ctx->clipX1);
    *row0 = clampTo(static_cast<int32_t>(hits[lo].r), ctx->clipRow0, ctx->clipRow1);
    *startMoved = true;
  }
  if (!in1) {
    *x1 = clampTo(static_cast<int32_t>(hits[hi].x), ctx->clipX0, ctx->clipX1);
    *row1 = clampTo(static_cast<int32_t>(hits[hi].r), ctx->clipRow0, ctx->clipRow1);
    *endMoved = true;
  }
  return true;
}

// ---- Lines -----------------------------------------------------------------------------

// Bresenham from (x0, row0) toward (x1, row1), calling visit(x, row, sx, sy)
// for every pixel before the end point with the step that reached it.
template <typename Visit>
static void gf_SUB_Walk(int32_t x0, int32_t row0, int32_t x1, int32_t row1, Visit visit)
{
  // From (0, 0) to (5, 2) err starts at -1 and the visits are (0, 0), (1, 0), (2, 1), (3, 1), (4,
  // 2). The end is left out so that a line continuing from there does not set it twice. Equal end
  // points give no visit at all.
  const int32_t dx = std::abs(x1 - x0), dy = std::abs(row1 - row0);
  const int32_t sx = x1 > x0 ? 1 : (x1 < x0 ? -1 : 0), sy = row1 > row0 ? 1 : (row1 < row0 ? -1 : 0);
  const bool xMajor = dx >= dy;
  const int32_t major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
  int32_t err = 2 * minor - major;
  int32_t x = x0, row = row0, stepX = 0, stepY = 0;
  for (int32_t i = 0; i < major; ++i) {
    // The first visit gets the step (0, 0). A diagonal move reports both parts at once, which
    // gf_PutBrushPixel needs to find the new edges of the brush.
    visit(x, row, stepX, stepY);
    stepX = stepY = 0;
    if (err < 0) {
      err += 2 * minor;
    } else {
      if (xMajor)
        stepY = sy;
      else
        stepX = sx;
      err += 2 * (minor - major);
    }
    if (xMajor)
      stepX = sx;
    else
      stepY = sy;
    x += stepX;
    row += stepY;
  }
}

QMX_Status gf_DrawSolidLine(GrContext *ctx, int32_t x0, int32_t row0, int32_t x1, int32_t row1, int32_t clip)
{
  // The pen goes to the requested end before any cutting, so a relative line that follows starts
  // at the right place even when this one is clipped or invisible.
  ctx->penX = x1;
  ctx->penRow = row1;
  // A line of at most one step is just its start pixel, and so is one of zero length. This pixel
  // is tested against the clip even when clip is 0.
  if (std::abs(x1 - x0) <= 1 && std::abs(row1 - row0) <= 1)
    return gf_SUB_PutClipped(ctx, x0, row0) ? QMX_SUCCESS : GR_CLIPPED;
  bool startMoved = false, endMoved = false;
  if (clip && !gf_ClipLine(ctx, &x0, &row0, &x1, &row1, &startMoved, &endMoved)) return GR_CLIPPED;
  const bool moved = startMoved || endMoved;
  if (x0 == x1) {
    gf_VertLine(ctx, x0, row0, row1 - row0);
  } else if (row0 == row1) {
    gf_HorLine(ctx, x0, row0, x1 - x0);
  } else {
    // A sloped line cut only at its start leaves out the cut start pixel; its end is set below
    // instead.
    const bool skipStart = startMoved && !endMoved;
    gf_SUB_Walk(x0, row0, x1, row1, [&](int32_t x, int32_t row, int32_t, int32_t) {
      if (skipStart && x == x0 && row == row0) return;
      gf_PutPixel(ctx, x, row);
    });
  }
  // Only a cut line sets its last pixel here. An uncut line leaves its end to whatever is drawn on
  // from there.
  if (moved) gf_PutPixel(ctx, x1, row1);
  return moved ? GR_CLIPPED : QMX_SUCCESS;
}

QMX_Status gf_DrawPttrnLine(GrContext *ctx, int32_t x0, int32_t row0, int32_t x1, int32_t row1, int32_t clip)
{
  // This one pattern selects the wavy line, which tests every pixel against the clip and therefore
  // needs no clip argument.
  if (ctx->patternType == 0 && ctx->patternIndex == 15) return gf_DrawUndulatedLine(ctx, x0, row0, x1, row1);
  ctx->penX = x1;
  ctx->penRow = row1;
  if (std::abs(x1 - x0) <= 1 && std::abs(row1 - row0) <= 1) {
    if (!gf_InClip(ctx, x0, row0)) return GR_CLIPPED;
    if (!gf_CheckPattern(ctx)) return GR_CLIPPED;
    gf_PutPixel(ctx, x0, row0);
    return QMX_SUCCESS;
  }
  bool startMoved = false, endMoved = false;
  if (clip && !gf_ClipLine(ctx, &x0, &row0, &x1, &row1, &startMoved, &endMoved)) return GR_CLIPPED;
  const bool moved = startMoved || endMoved;
  // Straight lines also go through the walk here, so the slope has to be tested to give them the
  // same start pixel rule as gf_DrawSolidLine.
  const bool skipStart = startMoved && !endMoved && x0 != x1 && row0 != row1;
  gf_SUB_Walk(x0, row0, x1, row1, [&](int32_t x, int32_t row, int32_t, int32_t) {
    // The pattern must advance before the skip test, so that the skipped pixel still counts in the
    // dashes. The part cut away by the clip is not walked and does not advance it.
    const int bit = gf_CheckPattern(ctx);
    if (skipStart && x == x0 && row == row0) return;
    if (bit) gf_PutPixel(ctx, x, row);
  });
  if (moved) gf_PutPixel(ctx, x1, row1);
  return moved ? GR_CLIPPED : QMX_SUCCESS;
}

QMX_Status gf_PutBrushPixel(GrContext *ctx, int32_t x, int32_t row, int32_t sx, int32_t sy)
{
  // The brush is a square of side 2 * penSize - 1 about the pixel: penSize 3 gives hs = 2 and a 5
  // x 5 square.
  const int32_t hs = ctx->penSize - 1;
  bool clipped = false;
  auto put = [&](int32_t c, int32_t r) {
    if (!gf_SUB_PutClipped(ctx, c, r)) clipped = true;
  };
  // On the pen position the whole square is stamped. Elsewhere only the row and column newly
  // reached by the step are drawn, because the previous stamp covers the rest.
  if (x == ctx->penX && row == ctx->penRow) {
    for (int32_t r = row - hs; r <= row + hs; ++r)
      for (int32_t c = x - hs; c <= x + hs; ++c) put(c, r);
  } else {
    if (sy != 0) {
      const int32_t r = sy > 0 ? row + hs : row - hs;
      // On a diagonal step the new row and the new column share a corner. The row leaves it out so
      // that it is set once; INT32_MIN matches no column when there is no sideways step.
      const int32_t skip = sx > 0 ? x + hs : (sx < 0 ? x - hs : INT32_MIN);
      for (int32_t c = x - hs; c <= x + hs; ++c)
        if (c != skip) put(c, r);
    }
    if (sx != 0) {
      const int32_t c = sx > 0 ? x + hs : x - hs;
      for (int32_t r = row - hs; r <= row + hs; ++r) put(c, r);
    }
  }
  return clipped ? GR_CLIPPED : QMX_SUCCESS;
}

QMX_Status gf_DrawBrushLine(GrContext *ctx, int32_t x0, int32_t row0, int32_t x1, int32_t row1)
{
  if (x0 == x1 && row0 == row1) return QMX_SUCCESS;
  // The pen must stay on the start during the walk: gf_PutBrushPixel recognises the first pixel by
  // it and stamps the full square there. It moves to the end only afterwards.
  ctx->penX = x0;
  ctx->penRow = row0;
  QMX_Status status = QMX_SUCCESS;
  gf_SUB_Walk(x0, row0, x1, row1, [&](int32_t x, int32_t row, int32_t sx, int32_t sy) {
    status = gr_SUB_Worse(status, gf_PutBrushPixel(ctx, x, row, sx, sy));
  });
  ctx->penX = x1;
  ctx->penRow = row1;
  return status;
}

// The radius-2 circle in turning order, as (column, row) offsets.
static const int8_t gf_Ring[12][2] = {{2, 0},  {2, 1},   {1, 2},   {0, 2},  {-1, 2}, {-2, 1},
                                      {-2, 0}, {-2, -1}, {-1, -2}, {0, -2}, {1, -2}, {2, -1}};
// The smaller and the larger part of a step, indexed by 3 * minor / major. Index 3 occurs only on
// exact diagonals. Apart from its signs each pair must be an entry of gf_Ring, or the search in
// gf_DrawArc finds no start.
static const int32_t gf_S1[4] = {0, 1, 1, 2}, gf_S2[4] = {2, 2, 2, 1};

// Step of length about 2 from A toward E.
static void gf_FindArc(int32_t ax, int32_t arow, int32_t ex, int32_t erow, int32_t *sx, int32_t *sy)
{
  const int32_t dx = ex - ax, dy = erow - arow, adx = std::abs(dx), ady = std::abs(dy);
  if (adx == 0 && ady == 0) {
    *sx = 2;
    *sy = 0;
    return;
  }
  // For a distance of (10, -4) the index is 12 / 10 = 1, which gives (2, 1) and, after the signs,
  // the step (2, -1).
  if (adx > ady) {
    const int32_t i = 3 * ady / adx;
    *sx = gf_S2[i];
    *sy = gf_S1[i];
  } else {
    const int32_t i = 3 * adx / ady;
    *sx = gf_S1[i];
    *sy = gf_S2[i];
  }
  if (dx < 0) *sx = -*sx;
  if (dy < 0) *sy = -*sy;
}

// Half circle of radius 2 about A + step, from A to A + 2 step, turning to
// one side or the other.
static bool gf_DrawArc(GrContext *ctx, int32_t ax, int32_t arow, int32_t ex, int32_t erow, int side)
{
  int32_t sx, sy;
  gf_FindArc(ax, arow, ex, erow, &sx, &sy);
  // Finds the ring entry opposite the step, which is A itself as seen from the centre. Seven
  // entries from there reach the opposite point: with A = (10, 10) and step (2, 0) the arc ends on
  // (14, 10).
  int k = 0;
  while (k < 12 && !(gf_Ring[k][0] == -sx && gf_Ring[k][1] == -sy)) ++k;
  bool inside = true;
  // Adding 11 modulo 12 goes one entry back, so the arc bulges to the other side.
  const int turn = side ? 11 : 1;
  for (int i = 0; i <= 6; ++i, k = (k + turn) % 12)
    if (!gf_SUB_PutClipped(ctx, ax + sx + gf_Ring[k][0], arow + sy + gf_Ring[k][1])) inside = false;
  return inside;
}

QMX_Status gf_DrawUndulatedLine(GrContext *ctx, int32_t x0, int32_t row0, int32_t x1, int32_t row1)
{
  ctx->patternStatus = 0;
  ctx->penX = x1;
  ctx->penRow = row1;
  bool inside = true;
  if (x0 == x1 && row0 == row1) {
    inside = gf_SUB_PutClipped(ctx, x0, row0);
  } else {
    const int32_t adx = std::abs(x1 - x0), ady = std::abs(row1 - row0);
    const bool xMajor = adx > ady;
    // Drawing runs left to right or top to bottom, so a line and its reverse get the same waves.
    // The pen was set before the swap and stays on the requested end.
    if (xMajor ? x0 > x1 : row0 > row1) {
      std::swap(x0, x1);
      std::swap(row0, row1);
    }
    // On long slanted lines four steps can cover clearly more than the 4 pixels an arc spans, so
    // the distance is checked as well: after three diagonal steps it is 9 + 9 = 18 > 16 and the
    // next arc starts early.
    const bool far = adx > 20 && ady > 20 && adx != ady;
    int side = 0, count = 0;
    int32_t lastX = x0, lastRow = row0;
    gf_SUB_Walk(x0, row0, x1, row1, [&](int32_t x, int32_t row, int32_t, int32_t) {
      if (x == x0 && row == row0) {
        inside &= gf_DrawArc(ctx, x, row, x1, row1, side);
        return;
      }
      ++count;
      const int32_t ddx = x - lastX, ddy = row - lastRow;
      if (count == 4 || (far && ddx * ddx + ddy * ddy > 16)) {
        // Alternating the side makes the wave. The &= still calls gf_DrawArc after an earlier arc
        // was clipped, so the rest of the line is drawn.
        side ^= 1;
        inside &= gf_DrawArc(ctx, x, row, x1, row1, side);
        lastX = x;
        lastRow = row;
        count = 0;
      }
    });
  }
  // Leaves the status at 1 whatever it was on entry; gr_ClipAndDrawAbsLine tests for exactly this
  // value.
  ctx->patternStatus = 1;
  return inside ? QMX_SUCCESS : GR_CLIPPED;
}

QMX_Status gf_DrawAbsLine(GrContext *ctx, int32_t x, int32_t row)
{
  // An active pattern takes precedence over the brush, so patterned lines are one pixel wide. The
  // brush line has no cutting step because it tests each pixel it sets.
  if (ctx->drawingTool == GR_TOOL_BRUSH && ctx->penSize > 1 && ctx->patternStatus == 0)
    return gf_DrawBrushLine(ctx, ctx->penX, ctx->penRow, x, row);
  if (ctx->patternStatus != 0) return gf_DrawPttrnLine(ctx, ctx->penX, ctx->penRow, x, row, 1);
  return gf_DrawSolidLine(ctx, ctx->penX, ctx->penRow, x, row, 1);
}

// Works in rows, so a positive drow goes down, whereas a positive dy in gr_DrawRelLine goes up.
QMX_Status gf_DrawRelLine(GrContext *ctx, int32_t dx, int32_t drow)
{
  return gf_DrawAbsLine(ctx, ctx->penX + dx, ctx->penRow + drow);
}

QMX_Status gr_SetPixel(GrContext *ctx, int32_t x, int32_t y)
{
  if (ctx->isDisplay) return GR_ERR_DISPLAY;
  ctx->penX = x;
  ctx->penRow = gr_RowOf(ctx, y);
  // The pen has already moved at this point. With its centre outside the clip nothing is drawn,
  // even if the brush would reach inside, and the pattern does not advance.
  if (!gf_InClip(ctx, ctx->penX, ctx->penRow)) return GR_CLIPPED;
  if (!gf_CheckPattern(ctx)) return QMX_SUCCESS;
  if (ctx->drawingTool == GR_TOOL_BRUSH && ctx->penSize > 1) return gf_PutBrushPixel(ctx, ctx->penX, ctx->penRow, 0, 0);
  gf_PutPixel(ctx, ctx->penX, ctx->penRow);
  return QMX_SUCCESS;
}

QMX_Status gr_DrawAbsLine(GrContext *ctx, int32_t x, int32_t y)
{
  if (ctx->isDisplay) return GR_ERR_DISPLAY;
  return gf_DrawAbsLine(ctx, x, gr_RowOf(ctx, y));
}

QMX_Status gr_DrawRelLine(GrContext *ctx, int32_t dx, int32_t dy)
{
  if (ctx->isDisplay) return GR_ERR_DISPLAY;
  return gf_DrawAbsLine(ctx, ctx->penX + dx, ctx->penRow - dy);
}

QMX_Status gr_ClipAndDrawAbsLine(GrContext *ctx, int32_t x, int32_t y, int32_t clip)
{
  if (ctx->isDisplay) return GR_ERR_DISPLAY;
  const int32_t row = gr_RowOf(ctx, y);
  const bool pattern = ctx->patternStatus == 1;
  if (ctx->drawingTool == GR_TOOL_BRUSH && ctx->penSize > 1 && !pattern)
    return gf_DrawBrushLine(ctx, ctx->penX, ctx->penRow, x, row);
  // Any value but 1 turns the cutting off, and the caller must then keep both ends inside the
  // clip. The brush line above ignores this argument.
  const int32_t c = clip == 1 ? 1 : 0;
  if (pattern) return gf_DrawPttrnLine(ctx, ctx->penX, ctx->penRow, x, row, c);
  return gf_DrawSolidLine(ctx, ctx->penX, ctx->penRow, x, row, c);
}

QMX_Status gr_SmartDrawLine(GrContext *ctx, int32_t clip, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
  // Unlike the other line calls, this one neither uses nor moves the pen and ignores pattern and
  // brush. A partly visible line returns success; GR_CLIPPED means nothing was drawn.
  if (ctx->isDisplay) return GR_ERR_DISPLAY;
  int32_t r0 = gr_RowOf(ctx, y0), r1 = gr_RowOf(ctx, y1);
  if (clip == 1) {
    const double L = ctx->clipX0, Rt = ctx->clipX1, T = ctx->clipRow0, B = ctx->clipRow1;
    auto code = [&](double x, double r) {
      return (r > B ? 1 : 0) | (r < T ? 2 : 0) | (x > Rt ? 4 : 0) | (x < L ? 8 : 0);
    };
    double X0 = x0, R0 = r0, X1 = x1, R1 = r1;
    int c0 = code(X0, R0), c1 = code(X1, R1);
    // Each round moves one outside end onto an edge it lies beyond. With clip columns from 0, the
    // line (-10, 0) to (10, 20) gets its start moved to (0, 10). The guard ends the loop should
    // rounding keep an end outside.
    for (int guard = 0; c0 | c1; ++guard) {
      if ((c0 & c1) || guard > 8) return GR_CLIPPED;
      const int c = c0 ? c0 : c1;
      double x, r;
      // The divisor cannot be zero: the other end is not beyond this edge, or the shared bit would
      // have ended the loop.
      if (c & 1) {
        r = B;
        x = X0 + (X1 - X0) * (B - R0) / (R1 - R0);
      } else if (c & 2) {
        r = T;
        x = X0 + (X1 - X0) * (T - R0) / (R1 - R0);
      } else if (c & 4) {
        x = Rt;
        r = R0 + (R1 - R0) * (Rt - X0) / (X1 - X0);
      } else {
        x = L;
        r = R0 + (R1 - R0) * (L - X0) / (X1 - X0);
      }
      if (c == c0) {
        X0 = x;
        R0 = r;
        c0 = code(X0, R0);
      } else {
        X1 = x;
        R1 = r;
        c1 = code(X1, R1);
      }
    }
    auto clampTo = [](int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); };
    x0 = clampTo(static_cast<int32_t>(X0), ctx->clipX0, ctx->clipX1);
    x1 = clampTo(static_cast<int32_t>(X1), ctx->clipX0, ctx->clipX1);
    r0 = clampTo(static_cast<int32_t>(R0), ctx->clipRow0, ctx->clipRow1);
    r1 = clampTo(static_cast<int32_t>(R1), ctx->clipRow0, ctx->clipRow1);
  }
  if (x0 == x1) {
    gf_VertLine(ctx, x0, r0, r1 - r0);
  } else if (r0 == r1) {
    gf_HorLine(ctx, x0, r0, x1 - x0);
  } else {
    // Both directions of a sloped line set the same pixels. The one left out is the right or lower
    // end, even where the caller gave it as the start.
    if (std::abs(x1 - x0) > std::abs(r1 - r0) ? x0 > x1 : r0 > r1) {
      std::swap(x0, x1);
      std::swap(r0, r1);
    }
    gf_SUB_Walk(x0, r0, x1, r1, [&](int32_t x, int32_t row, int32_t, int32_t) { gf_PutPixel(ctx, x, row); });
  }
  return QMX_SUCCESS;
}

// ---- Arcs ------------------------------------------------------------------------------

static int32_t gr_SUB_RoundAway(double v) { return static_cast<int32_t>(v >= 0 ? v + 0.5 : v + 0.5 - 1.0); }

static int32_t gr_SUB_ArcIndex(double angle, double bias)
{
  // Turns radians into table steps, 100 to half a turn. A bias of 0.5 gives the nearest step and
  // 1.5 the one after it; the extra -1 makes the cast round negative angles the same way. An angle
  // of -1.5707963 gives -50 and wraps to 150.
  double v = angle * 100.0 / 3.1415926 + bias;
  if (angle < 0) v -= 1.0;
  int32_t k = static_cast<int32_t>(v) % 200;
  return k < 0 ? k + 200 : k;
}

QMX_Status gr_DrawArc(GrContext *ctx, int32_t dx, int32_t dy, double start, double end, int32_t radius)
{
  if (ctx->isDisplay) return GR_ERR_DISPLAY;
  if (radius < 1) return QMX_SUCCESS;
  gf_ResetPattern(ctx);
  const int32_t cx = ctx->penX + dx, crow = ctx->penRow - dy;
  const int32_t s = gr_SUB_ArcIndex(start, 0.5), e = gr_SUB_ArcIndex(end, 1.5);
  // e is one past the last step, and the sum keeps the count within 1 to 200 even when the arc
  // passes step 0. From 0 to a quarter turn, s = 0 and e = 51 give 51 points, steps 0 to 50.
  const int32_t count = (e - s - 1 + 400) % 200 + 1;
  QMX_Status status = QMX_SUCCESS;
  int32_t px = 0, prow = 0;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t k = (s + i) % 200;
    int32_t ox = gr_SUB_RoundAway(radius * gl_cos[k]), oy = gr_SUB_RoundAway(radius * gl_sin[k]);
    gr_CorrectAspect(&ox, &oy);
    px = cx + ox;
    prow = crow - oy;
    // The first point only places the pen; each later line starts where the previous one left it.
    if (i == 0) {
      ctx->penX = px;
      ctx->penRow = prow;
      continue;
    }
    status = gr_SUB_Worse(status, gf_DrawAbsLine(ctx, px, prow));
    if (qmx_IsFatal(status)) return status;
  }
  ctx->penX = px;
  ctx->penRow = prow;
  // The lines leave out their end pixels, so the last point of the arc is set here.
  if (!gf_SUB_PutClipped(ctx, px, prow)) status = gr_SUB_Worse(status, GR_CLIPPED);
  return status;
}

// ---- Arrows ----------------------------------------------------------------------------

QMX_Status gf_DrawTriangle(GrContext *ctx, int32_t xa, int32_t ra, int32_t xb, int32_t rb, int32_t xc, int32_t rc)
{
  int32_t v[3][2] = {{xa, ra}, {xb, rb}, {xc, rc}};
  // Sorts the corners by row, so that the edge from top to bot spans every row and mid splits the
  // other side in two.
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2 - i; ++j)
      if (v[j][1] > v[j + 1][1]) std::swap(v[j], v[j + 1]);
  const int32_t(&top)[2] = v[0], (&mid)[2] = v[1], (&bot)[2] = v[2];
  auto xAt = [](const int32_t(&p)[2], const int32_t(&q)[2], int32_t row) {
    // p and q must lie on different rows; the branches below call it only for edges where that
    // holds.
    return static_cast<int32_t>(p[0] + static_cast<double>(q[0] - p[0]) * (row - p[1]) / (q[1] - p[1]));
  };
  QMX_Status status = QMX_SUCCESS;
  const int32_t first = top[1] < ctx->clipRow0 ? ctx->clipRow0 : top[1];
  const int32_t last = bot[1] > ctx->clipRow1 ? ctx->clipRow1 : bot[1];
  if (top[1] < ctx->clipRow0 || bot[1] > ctx->clipRow1) status = GR_CLIPPED;
  for (int32_t row = first; row <= last; ++row) {
    int32_t a, b;
    if (top[1] == bot[1]) {
      a = std::min({top[0], mid[0], bot[0]});
      b = std::max({top[0], mid[0], bot[0]});
    } else {
      a = xAt(top, bot, row);
      if (row < mid[1])
        b = xAt(top, mid, row);
      else if (mid[1] != bot[1])
        b = xAt(mid, bot, row);
      else
        b = mid[0] < bot[0] ? (a < mid[0] ? bot[0] : mid[0]) : (a < bot[0] ? mid[0] : bot[0]);
    }
    if (a > b) std::swap(a, b);
    if (b < ctx->clipX0 || a > ctx->clipX1) {
      status = GR_CLIPPED;
      continue;
    }
    if (a < ctx->clipX0) {
      a = ctx->clipX0;
      status = GR_CLIPPED;
    }
    if (b > ctx->clipX1) {
      b = ctx->clipX1;
      status = GR_CLIPPED;
    }
    // The span call stops before b, so the last pixel is set on its own. This also draws rows
    // where a equals b.
    gf_HorLine(ctx, a, row, b - a);
    gf_PutPixel(ctx, b, row);
  }
  return status;
}

QMX_Status gf_DrawArrow(GrContext *ctx, const ArrowShape *shape)
{
  const int32_t x0 = ctx->penX, r0 = ctx->penRow;
  const int32_t x1 = shape->endX, r1 = gr_RowOf(ctx, shape->endY);
  double cs, sn;
  int32_t len;
  // cs and sn are the direction from tail to tip, with rows growing downwards. Vertical and
  // horizontal arrows are handled apart because the general case divides by the column difference
  // and by sn.
  if (x1 == x0) {
    cs = 0;
    sn = r1 >= r0 ? 1 : -1;
    len = std::abs(r1 - r0);
  } else if (r1 == r0) {
    cs = x1 > x0 ? 1 : -1;
    sn = 0;
    len = std::abs(x1 - x0);
  } else {
    // atan covers only the right half plane, so arrows to the left need half a turn added. A tip
    // 30 columns right and 40 rows down has sn = 0.8 and len = 40 / 0.8 = 50.
    double theta = std::atan(static_cast<double>(r1 - r0) / (x1 - x0));
    if (x1 < x0)
      theta += M_PI;
    else if (r1 < r0)
      theta += 2 * M_PI;
    cs = std::cos(theta);
    sn = std::sin(theta);
    len = static_cast<int32_t>((r1 - r0) / sn + 0.5);
  }
  if (shape->headLength > len + 1) return GR_ERR_ARROW_LENGTH;
  // k is the distance from the tail to the base of the head. With len 50 and headLength 10 it is
  // 41, so the head takes the ten positions 41 to 50.
  const int32_t k = len - shape->headLength + 1, w = shape->headWidth / 2;
  const double bx = x0 + k * cs, br = r0 + k * sn;
  auto rnd = [](double v) { return static_cast<int32_t>(v + 0.5); };
  const int32_t baseX = rnd(bx), baseRow = rnd(br);
  // The base corners lie w to either side, at right angles to the shaft. For an arrow to the right
  // they share the base column, w rows below and above it.
  const int32_t c1x = rnd(bx - w * sn), c1r = rnd(br + w * cs);
  const int32_t c2x = rnd(bx + w * sn), c2r = rnd(br - w * cs);
  QMX_Status status = QMX_SUCCESS;
  // Style 0 is a shaft with an open head, 1 a shaft with a filled head, and the remaining case the
  // filled head alone. The pen ends on the tip, on the head's base or where it was, in that order.
  switch (shape->style & 0xFF) {
  case 0:
    status = gf_DrawSolidLine(ctx, x0, r0, x1, r1, 1);
    status = gr_SUB_Worse(status, gf_DrawSolidLine(ctx, c1x, c1r, x1, r1, 1));
    status = gr_SUB_Worse(status, gf_DrawSolidLine(ctx, c2x, c2r, x1, r1, 1));
    // Three lines meet at the tip and each may leave out its end, so the tip is set separately.
    if (!gf_SUB_PutClipped(ctx, x1, r1)) status = GR_CLIPPED;
    break;
  case 1:
    status = gf_DrawSolidLine(ctx, x0, r0, baseX, baseRow, 1);
    status = gr_SUB_Worse(status, gf_DrawTriangle(ctx, c1x, c1r, c2x, c2r, x1, r1));
    break;
  default: status = gf_DrawTriangle(ctx, c1x, c1r, c2x, c2r, x1, r1); break;
  }
  return status;
}

QMX_Status gr_DrawArrow(GrContext *ctx, const ArrowShape *shape)
{
  if (ctx->isDisplay) return GR_ERR_DISPLAY;
  // All checks on the shape's style and minimum sizes come before any drawing. Only the low byte
  // of the style counts, and a width of at least 2 gives a half width of at least 1.
  if ((shape->style & 0xFF) > 2) return GR_ERR_ARROW_STYLE;
  if (shape->headWidth < 2) return GR_ERR_ARROW_WIDTH;
  if (shape->headLength < 2) return GR_ERR_ARROW_LENGTH;
  return gf_DrawArrow(ctx, shape);
}
