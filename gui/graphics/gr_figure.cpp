// Rectangles, borders, rounded figures, circles, seed fill and polygons.
#include "gui/graphics/gr_figure.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Keeps the more serious of two results: a fatal one wins, the first before the second, and
// otherwise any warning beats success.
static inline QMX_Status gr_SUB_Worse(QMX_Status a, QMX_Status b)
{
  if (qmx_IsFatal(a)) return a;
  if (qmx_IsFatal(b)) return b;
  return a != QMX_SUCCESS ? a : b;
}

// The logical rectangle as columns l..r and rows t..b, cut to the clip.
// False when no part lies inside; *cut when a side was moved.
static bool gr_SUB_ClipRect(const GrContext *ctx, int32_t x, int32_t y, int32_t w, int32_t h, int32_t *l, int32_t *t,
                            int32_t *r, int32_t *b, bool *cut)
{
  // y is the bottom line, so the top row comes from y + h: at height 100, y = 10 and h = 20 give
  // rows 70 to 89.
  const int32_t L = x, R = x + w - 1, T = ctx->height - y - h, B = ctx->height - 1 - y;
  // A width or height of 0 or less also ends here, because it puts L past R or T past B. The
  // outputs are then left unset, so callers must not read them.
  if (R < ctx->clipX0 || L > ctx->clipX1 || B < ctx->clipRow0 || T > ctx->clipRow1 || L > R || T > B) return false;
  *l = std::max(L, ctx->clipX0);
  *r = std::min(R, ctx->clipX1);
  *t = std::max(T, ctx->clipRow0);
  *b = std::min(B, ctx->clipRow1);
  *cut = *l != L || *r != R || *t != T || *b != B;
  return true;
}

// ---- Raster helpers -------------------------------------------------------------------

void gf_DrawRectWithPttrn(GrContext *ctx, int32_t x, int32_t row, int32_t dx, int32_t drow)
{
  // dx and drow are distances to the last column and row, not counts, hence the + 1 and the
  // inclusive loop.
  for (int32_t r = row; r <= row + drow; ++r) gf_HorLineWithPattern(ctx, x, r, dx + 1);
}

// Inset of a rounded corner on its i-th row counted from the outer row.
static inline int32_t gf_SUB_Inset(int32_t i) { return i < 4 ? (i == 0 ? 4 : i == 1 ? 2 : 1) : 0; }

// Walks the rows from top to bottom and hands each one's inclusive column range to span. The
// filled and the patterned figure share it, so their outlines agree.
template <typename Span>
static void gf_SUB_RoundRows(int32_t x, int32_t row, int32_t dx, int32_t drow, int32_t corners, Span span)
{
  const int32_t T = row, B = row + drow, L = x, R = x + dx;
  for (int32_t r = T; r <= B; ++r) {
    const int32_t fromTop = r - T, fromBottom = B - r;
    // The larger inset wins, which matters in figures so low that the top and bottom corner zones
    // overlap.
    int32_t left = 0, right = 0;
    if (corners & GR_CORNER_TOP_LEFT) left = std::max(left, gf_SUB_Inset(fromTop));
    if (corners & GR_CORNER_BOTTOM_LEFT) left = std::max(left, gf_SUB_Inset(fromBottom));
    if (corners & GR_CORNER_TOP_RIGHT) right = std::max(right, gf_SUB_Inset(fromTop));
    if (corners & GR_CORNER_BOTTOM_RIGHT) right = std::max(right, gf_SUB_Inset(fromBottom));
    // Rows whose insets meet are left out without calling span. With L = 10, R = 29 and both top
    // corners rounded, the first row covers columns 14 to 25.
    if (L + left <= R - right) span(L + left, r, R - right);
  }
}

void gf_DrawRoundRectangle(GrContext *ctx, int32_t x, int32_t row, int32_t dx, int32_t drow, int32_t corners)
{
  gf_SUB_RoundRows(x, row, dx, drow, corners,
                   [ctx](int32_t a, int32_t r, int32_t b) { gf_HorLine(ctx, a, r, b - a + 1); });
}

// Draws pixel by pixel, keeping its place in the pattern in the context's phase fields, which are
// left changed afterwards.
void gf_DrawRoundRectWithPttrn(GrContext *ctx, int32_t x, int32_t row, int32_t dx, int32_t drow, int32_t corners)
{
  const PatternDescriptor &p = PatternInfo[ctx->patternType];
  // Sizes and zooms of 0 get usable defaults, since they serve as divisors and limits below.
  const int32_t height = p.height > 0 ? p.height : 8, width = p.width > 0 ? p.width : 8;
  const int32_t bytes = p.bytesPerPattern > 0 ? p.bytesPerPattern : 8;
  const uint8_t zoomX = ctx->patZoomX ? ctx->patZoomX : 1, zoomY = ctx->patZoomY ? ctx->patZoomY : 1;
  int32_t patternRow = 0;
  gf_ResetPattern(ctx);
  // Runs once per drawn row. Each row begins again at bit 0, so the pattern is laid from that
  // row's own left end.
  gf_SUB_RoundRows(x, row, dx, drow, corners, [&](int32_t a, int32_t r, int32_t b) {
    int32_t byte = patternRow * (width / 8);
    if (byte >= bytes) byte = 0;
    ctx->patByte = static_cast<uint8_t>(byte);
    ctx->patBit = 0;
    ctx->patZoomCount = 0;
    for (int32_t c = a; c <= b; ++c) {
      // Bits are taken lowest first, and a null pattern paints every pixel. With zoomX = 2, bit 0
      // decides the first two pixels and bit 1 the next two.
      if (!ctx->pattern || ((ctx->pattern[ctx->patByte] >> ctx->patBit) & 1)) gf_PutPixel(ctx, c, r);
      ctx->patZoomCount = static_cast<uint8_t>((ctx->patZoomCount + 1) % zoomX);
      if (ctx->patZoomCount == 0) ctx->patBit = (ctx->patBit + 1) & 7;
    }
    ctx->patRowCount = static_cast<uint8_t>(ctx->patRowCount + 1);
    // A pattern row is repeated for zoomY drawn rows before the next one is taken, wrapping at the
    // pattern's height.
    if (ctx->patRowCount >= zoomY) {
      ctx->patRowCount = 0;
      patternRow = (patternRow + 1) % height;
    }
  });
}

// ---- Rectangles and borders ------------------------------------------------------------

QMX_Status gr_DrawRectangle(GrContext *ctx, int32_t x, int32_t y, int32_t w, int32_t h)
{
  if (ctx->isDisplay) return GR_ERR_DISPLAY;
  int32_t l, t, r, b;
  bool cut;
  if (!gr_SUB_ClipRect(ctx, x, y, w, h, &l, &t, &r, &b, &cut)) return GR_CLIPPED;
  // The helper takes distances, so r - l and b - t are passed without adding 1.
  gf_DrawRectangle(ctx, l, t, r - l, b - t);
  return QMX_SUCCESS;
}

// Borrows the context's colour and mode to write 0 in copy mode, and puts both back whatever the
// status. On the display context it does nothing and reports success.
QMX_Status gr_ClearArea(GrContext *ctx, int32_t x, int32_t y, int32_t w, int32_t h)
{
  if (ctx->isDisplay) return QMX_SUCCESS;
  const uint16_t colour = ctx->colour;
  const uint8_t mode = ctx->gMode;
  ctx->colour = 0;
  ctx->gMode = GR_MODE_COPY;
  QMX_Status status = gr_DrawRectangle(ctx, x, y, w, h);
  ctx->colour = colour;
  ctx->gMode = mode;
  return status;
}

QMX_Status gr_DrawRectWithPttrn(GrContext *ctx, int32_t x, int32_t y, int32_t w, int32_t h)
{
  if (ctx->isDisplay) return GR_ERR_DISPLAY;
  int32_t l, t, r, b;
  bool cut;
  if (!gr_SUB_ClipRect(ctx, x, y, w, h, &l, &t, &r, &b, &cut)) return GR_CLIPPED;
  // With patternStatus 0 the area is filled solid; otherwise the selected pattern is used.
  if (ctx->patternStatus)
    gf_DrawRectWithPttrn(ctx, l, t, r - l, b - t);
  else
    gf_DrawRectangle(ctx, l, t, r - l, b - t);
  return cut ? GR_CLIPPED : QMX_SUCCESS;
}

QMX_Status gr_DrawBorder(GrContext *ctx, int32_t x, int32_t y, int32_t w, int32_t h)
{
  if (ctx->isDisplay) return GR_ERR_DISPLAY;
  gf_ResetPattern(ctx);
  ctx->penX = x;
  ctx->penRow = gr_RowOf(ctx, y);
  // Steps are in rows, so up is negative. From the bottom-left corner they go up, right, down and
  // left and add up to zero. The pen is set only once, so each line has to leave it at its end for
  // the next.
  const int32_t steps[4][2] = {{0, -(h - 1)}, {w - 1, 0}, {0, h - 1}, {-(w - 1), 0}};
  QMX_Status status = QMX_SUCCESS;
  for (const auto &s : steps) {
    status = gf_DrawRelLine(ctx, s[0], s[1]);
    if (qmx_IsFatal(status)) break;
  }
  return status;
}

// One point of a figure with the current tool and pattern (rows).
static QMX_Status gr_SUB_Point(GrContext *ctx, int32_t x, int32_t row)
{
  // The pen moves even when the point is clipped.
  ctx->penX = x;
  ctx->penRow = row;
  if (!gf_InClip(ctx, x, row)) return GR_CLIPPED;
  // Asked only for points inside the clip; a point the pattern leaves out still counts as success.
  if (!gf_CheckPattern(ctx)) return QMX_SUCCESS;
  // The brush is used only when it is wider than one pixel and no pattern is active; everything
  // else is a single pixel.
  if (ctx->drawingTool == GR_TOOL_BRUSH && ctx->penSize > 1 && ctx->patternStatus == 0)
    return gf_PutBrushPixel(ctx, x, row, 0, 0);
  gf_PutPixel(ctx, x, row);
  return QMX_SUCCESS;
}

// Draws the corner dots first, then the straight edges, which stop 4 pixels short of each rounded
// corner. The pen ends up wherever the last edge leaves it.
QMX_Status gr_DrawRoundBorder(GrContext *ctx, int32_t x, int32_t y, int32_t w, int32_t h, int32_t corners)
{
  if (ctx->isDisplay) return GR_ERR_DISPLAY;
  gf_ResetPattern(ctx);
  const int32_t T = ctx->height - y - h, B = ctx->height - 1 - y, L = x, R = x + w - 1;
  const bool tl = corners & GR_CORNER_TOP_LEFT, tr = corners & GR_CORNER_TOP_RIGHT;
  const bool bl = corners & GR_CORNER_BOTTOM_LEFT, br = corners & GR_CORNER_BOTTOM_RIGHT;
  // Corner dots are plain pixels whatever the tool or pattern, and those outside the clip are
  // dropped without being reported.
  auto dot = [ctx](int32_t c, int32_t r) {
    if (gf_InClip(ctx, c, r)) gf_PutPixel(ctx, c, r);
  };
  // The dots join the edge ends at (L, T + 4) and (L + 4, T) and follow the same 4, 2, 1, 1 insets
  // as the filled figure, so border and fill line up. The other corners mirror this one.
  if (tl) {
    dot(L + 1, T + 3);
    dot(L + 1, T + 2);
    dot(L + 2, T + 1);
    dot(L + 3, T + 1);
  }
  if (tr) {
    dot(R - 3, T + 1);
    dot(R - 2, T + 1);
    dot(R - 1, T + 2);
    dot(R - 1, T + 3);
  }
  if (bl) {
    dot(L + 1, B - 3);
    dot(L + 1, B - 2);
    dot(L + 2, B - 1);
    dot(L + 3, B - 1);
  }
  if (br) {
    dot(R - 3, B - 1);
    dot(R - 2, B - 1);
    dot(R - 1, B - 2);
    dot(R - 1, B - 3);
  }
  // Edges including both their ends: top, left, right, bottom.
  const int32_t edges[4][4] = {{L + (tl ? 4 : 0), T, R - (tr ? 4 : 0), T},
                               {L, T + (tl ? 4 : 0), L, B - (bl ? 4 : 0)},
                               {R, T + (tr ? 4 : 0), R, B - (br ? 4 : 0)},
                               {L + (bl ? 4 : 0), B, R - (br ? 4 : 0), B}};
  QMX_Status status = QMX_SUCCESS;
  for (const auto &e : edges) {
    // In small figures the shortened edge can vanish: a width of 8 with both top corners rounded
    // leaves L + 4 to L + 3, which is skipped.
    if (e[0] > e[2] || e[1] > e[3]) continue;
    ctx->penX = e[0];
    ctx->penRow = e[1];
    status = gf_DrawAbsLine(ctx, e[2], e[3]);
    if (qmx_IsFatal(status)) return status;
    // The end point is added separately, except for an edge of a single pixel, whose start and end
    // are the same.
    if (e[0] != e[2] || e[1] != e[3]) status = gr_SUB_Worse(status, gr_SUB_Point(ctx, e[2], e[3]));
  }
  return status;
}

QMX_Status gr_DrawRoundRectWithPttrn(GrContext *ctx, int32_t x, int32_t y, int32_t w, int32_t h, int32_t corners)
{
  if (ctx->isDisplay) return GR_ERR_DISPLAY;
  int32_t l, t, r, b;
  bool cut;
  if (!gr_SUB_ClipRect(ctx, x, y, w, h, &l, &t, &r, &b, &cut)) return GR_CLIPPED;
  // Rounding is applied to the rectangle left after clipping, so the corners sit on the visible
  // part.
  if (ctx->patternStatus)
    gf_DrawRoundRectWithPttrn(ctx, l, t, r - l, b - t, corners);
  else
    gf_DrawRoundRectangle(ctx, l, t, r - l, b - t, corners);
  return cut ? GR_CLIPPED : QMX_SUCCESS;
}

// ---- Circles ---------------------------------------------------------------------------

QMX_Status gr_DrawCircle(GrContext *ctx, int32_t dx, int32_t dy, int32_t radius)
{
  if (ctx->isDisplay) return GR_ERR_DISPLAY;
  if (radius < 1) return QMX_SUCCESS;
  gf_ResetPattern(ctx);
  const int32_t cx = ctx->penX + dx, crow = ctx->penRow - dy;
  bool clipped = false;
  // Takes its offsets by value, so the aspect correction applies to one point only and never
  // disturbs the loop's x and y. Clipped points are noted and the rest of the circle goes on.
  auto put = [&](int32_t ox, int32_t oy) {
    gr_CorrectAspect(&ox, &oy);
    const int32_t c = cx + ox, r = crow - oy;
    if (gf_InClip(ctx, c, r))
      gf_PutPixel(ctx, c, r);
    else
      clipped = true;
  };
  // The four axis points are drawn apart from the loop, because mirroring a point with x = 0 would
  // plot it twice, which in XOR mode erases it.
  if (gf_CheckPattern(ctx)) {
    put(0, radius);
    put(0, -radius);
    put(radius, 0);
    put(-radius, 0);
  }
  // e holds x * x + y * y - radius * radius and j holds 2 * y - 1, the amount e drops when y goes
  // down by one. Squares are thus followed with additions only.
  int32_t x = 0, y = radius, j = 2 * radius - 1, e = 0;
  for (;;) {
    e += 2 * x + 1;
    // Steps y down when that brings the point nearer the circle. Radius 5 yields (1, 5), (2, 5)
    // and (3, 4), then stops as x passes y.
    if (2 * e > j) {
      --y;
      e -= j;
      j -= 2;
    }
    ++x;
    if (x > y) break;
    // The pattern is asked once per step, so all mirrored points of that step are shown or left
    // out together.
    if (!gf_CheckPattern(ctx)) continue;
    put(x, y);
    put(-x, y);
    put(x, -y);
    put(-x, -y);
    // On the diagonal the swapped points equal those just drawn, so they are skipped to avoid
    // plotting them twice.
    if (x < y) {
      put(y, x);
      put(-y, x);
      put(y, -x);
      put(-y, -x);
    }
  }
  return clipped ? GR_CLIPPED : QMX_SUCCESS;
}

// ---- Seed fill -------------------------------------------------------------------------

namespace {
// A run waiting to be filled, with the row it was found from and the columns filled there, so the
// search does not turn straight back.
struct SeedSpan {
  int32_t x, row, len;
  int32_t parentRow, parentX0, parentX1;
};
constexpr size_t GR_SEED_PENDING_MAX = 999;
}  // namespace

// Fills outward from the seed until it meets pixels of the context's colour or the clip. Each
// popped run is widened both ways and drawn, and the open runs in the rows above and below are
// pushed.
QMX_Status gr_FillSeed(GrContext *ctx, int32_t x, int32_t y)
{
  if (ctx->isDisplay) return GR_ERR_DISPLAY;
  const int32_t seedRow = gr_RowOf(ctx, y);
  if (!gf_InClip(ctx, x, seedRow)) return GR_CLIPPED;
  const uint16_t c = ctx->colour;
  const uint16_t v = gf_GetPixel(ctx, x, seedRow);
  // A seed already in the fill colour has nothing to fill, and one holding 0x00FF is left alone.
  // The second value is tested at the seed only and does not stop the spread.
  if (v == 0x00FF || v == c) return QMX_SUCCESS;

  std::vector<SeedSpan> stack;
  stack.reserve(GR_SEED_PENDING_MAX);
  // The parent range 0 to -1 is empty, so the first run excludes nothing.
  stack.push_back({x, seedRow, 1, -1, 0, -1});
  // Every pass fills at least one pixel in copy mode; the budget only stops
  // a fill in another mode whose pixels never become the colour.
  int64_t budget = 4 * static_cast<int64_t>(ctx->clipX1 - ctx->clipX0 + 1) * (ctx->clipRow1 - ctx->clipRow0 + 1) + 16;
  while (!stack.empty()) {
    const SeedSpan s = stack.back();
    stack.pop_back();
    // Either limit returns the same status and leaves what was filled so far in place.
    if (--budget < 0) return GR_SEED_STACK_FULL;
    // In copy mode runs are filled from end to end, so the first pixel speaks for the whole run.
    if (gf_GetPixel(ctx, s.x, s.row) == c) continue;  // filled meanwhile
    int32_t l = s.x, r = s.x + s.len - 1;
    while (r + 1 <= ctx->clipX1 && gf_GetPixel(ctx, r + 1, s.row) != c) ++r;
    while (l - 1 >= ctx->clipX0 && gf_GetPixel(ctx, l - 1, s.row) != c) --l;
    gf_HorLine(ctx, l, s.row, r - l + 1);
    for (int32_t nr : {s.row - 1, s.row + 1}) {
      if (nr < ctx->clipRow0 || nr > ctx->clipRow1) continue;
      const uint32_t *line = ctx->pixels + nr * ctx->pitch;
      int32_t runStart = -1;
      // Goes one column past r so that a run reaching the end is closed as well; col <= r is
      // tested first, so that extra pixel is not read. With l = 4, r = 9 and column 6 already
      // coloured, the runs pushed are 4 to 5 and 7 to 9.
      for (int32_t col = l; col <= r + 1; ++col) {
        bool open = col <= r && static_cast<uint16_t>(line[col >> 1] >> ((col & 1) * 16)) != c &&
                    !(nr == s.parentRow && col >= s.parentX0 && col <= s.parentX1);
        if (open && runStart < 0) runStart = col;
        if (!open && runStart >= 0) {
          if (stack.size() >= GR_SEED_PENDING_MAX) return GR_SEED_STACK_FULL;
          stack.push_back({runStart, nr, col - runStart, s.row, l, r});
          runStart = -1;
        }
      }
    }
  }
  return QMX_SUCCESS;
}

// Fills only when no neighbour of the seed inside the clip has the fill colour or 0x00FF.
// Otherwise it draws nothing and still returns success. The seed pixel itself is checked by
// gr_FillSeed.
QMX_Status gr_SafeFillSeed(GrContext *ctx, int32_t x, int32_t y)
{
  if (ctx->isDisplay) return GR_ERR_DISPLAY;
  const int32_t row = gr_RowOf(ctx, y);
  if (!gf_InClip(ctx, x, row)) return GR_CLIPPED;
  for (int32_t dr = -1; dr <= 1; ++dr)
    for (int32_t dc = -1; dc <= 1; ++dc) {
      if ((dr == 0 && dc == 0) || !gf_InClip(ctx, x + dc, row + dr)) continue;
      const uint16_t p = gf_GetPixel(ctx, x + dc, row + dr);
      if (p == 0x00FF || p == ctx->colour) return QMX_SUCCESS;
    }
  return gr_FillSeed(ctx, x, y);
}

// ---- Polygons --------------------------------------------------------------------------

QMX_Status gr_PolygonReset(Polygon *poly)
{
  poly->count = 0;
  poly->minX = poly->minY = poly->maxX = poly->maxY = 0;
  return QMX_SUCCESS;
}

// Keeps the bounding box in step with the vertices; gr_PolygonDraw relies on it for its row range.
// A vertex beyond the limit is refused and the polygon stays unchanged.
QMX_Status gr_PolygonAddVertex(Polygon *poly, GrPoint point)
{
  if (poly->count >= GR_POLYGON_MAX) return GR_ERR_TOO_MANY_VERTICES;
  if (poly->count == 0) {
    poly->minX = poly->maxX = point.x;
    poly->minY = poly->maxY = point.y;
  } else {
    poly->minX = std::min(poly->minX, point.x);
    poly->maxX = std::max(poly->maxX, point.x);
    poly->minY = std::min(poly->minY, point.y);
    poly->maxY = std::max(poly->maxY, point.y);
  }
  poly->vertices[poly->count++] = point;
  return QMX_SUCCESS;
}

QMX_Status gr_PolygonTranslate(const Polygon *src, Polygon *dst, int32_t dx, int32_t dy)
{
  *dst = *src;
  for (int32_t i = 0; i < dst->count; ++i) {
    dst->vertices[i].x += dx;
    dst->vertices[i].y += dy;
  }
  // Moving the box by the same amounts keeps it exact without going through the vertices again.
  dst->minX += dx;
  dst->maxX += dx;
  dst->minY += dy;
  dst->maxY += dy;
  return QMX_SUCCESS;
}

QMX_Status gr_PolygonDrawBorder(GrContext *ctx, const Polygon *poly)
{
  if (ctx->isDisplay) return GR_ERR_DISPLAY;
  for (int32_t i = 0; i < poly->count; ++i) {
    // The modulo closes the figure by joining the last vertex to the first.
    const GrPoint &a = poly->vertices[i], &b = poly->vertices[(i + 1) % poly->count];
    ctx->penX = a.x;
    ctx->penRow = gr_RowOf(ctx, a.y);
    QMX_Status status = gf_DrawAbsLine(ctx, b.x, gr_RowOf(ctx, b.y));
    // Only a fatal status stops the border; warnings from single edges are not passed on.
    if (qmx_IsFatal(status)) return status;
  }
  return QMX_SUCCESS;
}

QMX_Status gr_PointsSetAddPoint(PointsSet *set, int32_t x, int32_t row)
{
  if (set->count >= GR_CROSSINGS_MAX) return GR_ERR_TOO_MANY_CROSSINGS;
  set->points[set->count][0] = x;
  set->points[set->count][1] = row;
  ++set->count;
  return QMX_SUCCESS;
}

// Fills row by row: collects where the edges cross the row, sorts the crossings by column and
// draws between each pair. Every row therefore needs an even number of crossings.
QMX_Status gr_PolygonDraw(GrContext *ctx, const Polygon *poly)
{
  if (ctx->isDisplay) return GR_ERR_DISPLAY;
  const int32_t n = poly->count;
  if (n <= 0) return QMX_SUCCESS;
  auto rowOf = [ctx, poly](int32_t i) { return gr_RowOf(ctx, poly->vertices[i].y); };
  // Rows count downward, so the highest y gives the first row. Rows outside the clip are never
  // computed.
  const int32_t first = std::max(gr_RowOf(ctx, poly->maxY), ctx->clipRow0);
  const int32_t last = std::min(gr_RowOf(ctx, poly->minY), ctx->clipRow1);
  for (int32_t row = first; row <= last; ++row) {
    PointsSet set;
    set.count = 0;
    bool firstFromEdge0 = false;
    int32_t firstX = 0;
    for (int32_t j = 0; j < n; ++j) {
      const int32_t k = (j + 1) % n;
      int32_t xa = poly->vertices[j].x, ra = rowOf(j), xb = poly->vertices[k].x, rb = rowOf(k);
      // Horizontal edges have no single crossing; the edges on either side supply their end
      // points.
      if (ra == rb) continue;
      if (ra > rb) {
        std::swap(xa, xb);
        std::swap(ra, rb);
      }
      // Both ends of an edge count, so a vertex is met by two edges. The tests below decide
      // whether it counts once or twice.
      if (row < ra || row > rb) continue;
      const double fx = xa + static_cast<double>(xb - xa) * (row - ra) / (rb - ra);
      // Rounds halves away from zero. The cast cuts towards zero, so negative values need -0.5:
      // -2.7 becomes -3.2 and then -3.
      const int32_t x = static_cast<int32_t>(fx >= 0 ? fx + 0.5 : fx - 0.5);
      bool keep = true;
      if (set.count == 0) {
        if (j == 0) {
          firstFromEdge0 = true;
          firstX = x;
        }
      } else if (j == n - 1 && firstFromEdge0 && x == firstX) {
        // The last edge meets edge 0 at vertex 0, whose crossing was stored first, so it is
        // compared with firstX and not with the previous entry.
        keep = static_cast<int64_t>(rowOf(1 % n) - rowOf(0)) * (rowOf(0) - rowOf(n - 1)) <= 0;
      } else if (x == set.points[set.count - 1][0]) {
        // A vertex the outline passes straight through counts once, while a peak or dip counts
        // twice and keeps the pairing even. For vertices (0, row 10), (10, row 5), (0, row 0), row
        // 5 meets x = 10 twice; both edges go up, so one is dropped and the pair is 0 and 10.
        keep = static_cast<int64_t>(rowOf(k) - rowOf(j)) * (rowOf(j) - rowOf((j + n - 1) % n)) <= 0;
      }
      if (keep && gr_PointsSetAddPoint(&set, x, row) != QMX_SUCCESS) return GR_ERR_TOO_MANY_CROSSINGS;
    }
    for (int32_t i = 1; i < set.count; ++i)  // at most 40: insertion sort by x
      for (int32_t m = i; m > 0 && set.points[m - 1][0] > set.points[m][0]; --m) {
        std::swap(set.points[m - 1][0], set.points[m][0]);
        std::swap(set.points[m - 1][1], set.points[m][1]);
      }
    // An error here ends the fill, but the rows above have already been drawn.
    if (set.count % 2) return GR_ERR_ODD_CROSSINGS;
    if (set.count / 2 > 20) return GR_ERR_TOO_MANY_SPANS;
    for (int32_t i = 0; i < set.count; i += 2) {
      // Each pair is drawn as a line from the pen, so the caller's pen position is lost.
      ctx->penX = set.points[i][0];
      ctx->penRow = row;
      QMX_Status status = gf_DrawAbsLine(ctx, set.points[i + 1][0], row);
      if (qmx_IsFatal(status)) return status;
    }
  }
  return QMX_SUCCESS;
}
