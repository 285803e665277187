// Polygon fill through a bit mask: edge table, scan conversion and drawing.
#include "gui/gr_polyfill.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

static bool gr_SUB_BoxEmpty(const PolyFillContext *ctx)
{
  return ctx->boxX0 < 0 || ctx->boxX0 > ctx->boxX1 || ctx->boxY0 > ctx->boxY1;
}

static void gr_SUB_EmptyBox(PolyFillContext *ctx)
{
  ctx->boxX0 = ctx->boxY0 = ctx->boxX1 = ctx->boxY1 = -1;
}

QMX_Status gr_PolyFillInit(PolyFillContext *ctx, int32_t width, int32_t height, uint32_t *mask)
{
  ctx->mask = mask;
  ctx->bitsPerWord = 32;
  ctx->wordsPerRow = (width + 31) / 32;
  ctx->maskHeight = height;
  ctx->maskBytes = height * ctx->wordsPerRow * 4;
  ctx->areaX0 = 0;
  ctx->areaY0 = 0;
  ctx->areaX1 = width - 1;
  ctx->areaY1 = height - 1;
  std::memset(mask, 0, static_cast<size_t>(ctx->maskBytes));
  gr_SUB_EmptyBox(ctx);
  ctx->boxState = GR_BOX_OUTSIDE;
  return gr_PolyFillReset(ctx);
}

QMX_Status gr_PolyFillReset(PolyFillContext *ctx)
{
  ctx->edgeCount = 0;
  ctx->nextEdge = 0;
  ctx->activeCount = 0;
  return QMX_SUCCESS;
}

int32_t gr_CompOutCode(int32_t x, int32_t y, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
  return (y > y1 ? 1 : 0) | (y < y0 ? 2 : 0) | (x > x1 ? 4 : 0) | (x < x0 ? 8 : 0);
}

QMX_Status gr_PolyFillClearContext(PolyFillContext *ctx)
{
  if (gr_SUB_BoxEmpty(ctx)) return GR_POLYFILL_EMPTY;
  const int32_t w0 = std::max(ctx->boxX0, 0) / 32;
  const int32_t w1 = std::min(ctx->boxX1 / 32, ctx->wordsPerRow - 1);
  const int32_t r0 = std::max(ctx->maskHeight - 1 - ctx->boxY1, 0);
  const int32_t r1 = std::min(ctx->maskHeight - 1 - ctx->boxY0, ctx->maskHeight - 1);
  if (w0 <= w1)
    for (int32_t r = r0; r <= r1; ++r)
      std::memset(ctx->mask + r * ctx->wordsPerRow + w0, 0, static_cast<size_t>(w1 - w0 + 1) * 4);
  gr_SUB_EmptyBox(ctx);
  return QMX_SUCCESS;
}

QMX_Status gr_PolyFillStart(PolyFillContext *ctx, const PolyFillBox *box, int32_t clear)
{
  if (clear == 1) gr_PolyFillClearContext(ctx);
  gr_PolyFillReset(ctx);
  if (!box) {
    ctx->boxState = GR_BOX_BUILD;
    // Without clearing, the box keeps covering what the mask already holds.
    if (gr_SUB_BoxEmpty(ctx)) {
      ctx->boxX0 = ctx->areaX1;
      ctx->boxY0 = ctx->areaY1;
      ctx->boxX1 = ctx->areaX0;
      ctx->boxY1 = ctx->areaY0;
    }
    return QMX_SUCCESS;
  }
  const int32_t c0 = gr_CompOutCode(box->x0, box->y0, ctx->areaX0, ctx->areaY0, ctx->areaX1, ctx->areaY1);
  const int32_t c1 = gr_CompOutCode(box->x1, box->y1, ctx->areaX0, ctx->areaY0, ctx->areaX1, ctx->areaY1);
  if (c0 & c1) {
    ctx->boxState = GR_BOX_OUTSIDE;
    gr_SUB_EmptyBox(ctx);
  } else if (c0 | c1) {
    ctx->boxState = GR_BOX_CLIPPED;
    ctx->boxX0 = std::max(box->x0, ctx->areaX0);
    ctx->boxY0 = std::max(box->y0, ctx->areaY0);
    ctx->boxX1 = std::min(box->x1, ctx->areaX1);
    ctx->boxY1 = std::min(box->y1, ctx->areaY1);
  } else {
    ctx->boxState = GR_BOX_INSIDE;
    ctx->boxX0 = box->x0;
    ctx->boxY0 = box->y0;
    ctx->boxX1 = box->x1;
    ctx->boxY1 = box->y1;
  }
  return QMX_SUCCESS;
}

QMX_Status gr_PolyFillAddVertices(PolyFillContext *ctx, const GrPoint *points, int32_t n)
{
  if (n > 0 && ctx->edgeCount + n > GR_POLYFILL_EDGES_MAX) return GR_ERR_TOO_MANY_VERTICES;
  if (n < 2 || ctx->boxState == GR_BOX_OUTSIDE) return QMX_SUCCESS;
  for (int32_t i = 0; i + 1 < n; ++i) {
    GrPoint a = points[i], b = points[i + 1];
    if (a.y == b.y) continue;
    if (a.y > b.y) std::swap(a, b);
    const int32_t e = ctx->edgeCount++;
    ctx->edgeYMin[e] = a.y;
    ctx->edgeYMax[e] = b.y;
    ctx->edgeX[e] = static_cast<int64_t>(a.x) * 1024;
    // The change per line as a floored quotient and its remainder.
    const int64_t dx = (static_cast<int64_t>(b.x) - a.x) * 1024, dy = static_cast<int64_t>(b.y) - a.y;
    int64_t q = dx / dy, r = dx % dy;
    if (r < 0) {
      q -= 1;
      r += dy;
    }
    ctx->edgeSlope[e] = q;
    ctx->edgeRem[e] = 0;
    ctx->edgeRemStep[e] = r;
  }
  return QMX_SUCCESS;
}

// ---- Heap sort of the edge arrays (moved together) by one key -------------------------

static void gr_SUB_SwapEdges(PolyFillContext *ctx, int32_t i, int32_t j)
{
  std::swap(ctx->edgeYMin[i], ctx->edgeYMin[j]);
  std::swap(ctx->edgeYMax[i], ctx->edgeYMax[j]);
  std::swap(ctx->edgeX[i], ctx->edgeX[j]);
  std::swap(ctx->edgeSlope[i], ctx->edgeSlope[j]);
  std::swap(ctx->edgeRem[i], ctx->edgeRem[j]);
  std::swap(ctx->edgeRemStep[i], ctx->edgeRemStep[j]);
}

// Moves edge i on by `lines` lines (at most its height): the whole part
// of the change and the gathered fraction, in 128 bits, so that an edge
// taller than the picture many times over still meets each line where it
// truly crosses it.
static void gr_SUB_Advance(PolyFillContext *ctx, int32_t i, int64_t lines)
{
  if (lines == 0) return;  // an edge activated on its own first line
  const int64_t dy = static_cast<int64_t>(ctx->edgeYMax[i]) - ctx->edgeYMin[i];
  // 0 <= remStep, rem < dy: the product fits in 64 bits unless both are large.
  int64_t small;
  if (!__builtin_mul_overflow(ctx->edgeRemStep[i], lines, &small) && small <= INT64_MAX - ctx->edgeRem[i]) {
    small += ctx->edgeRem[i];
    ctx->edgeX[i] += ctx->edgeSlope[i] * lines + small / dy;
    ctx->edgeRem[i] = small % dy;
    return;
  }
  const __int128 acc = static_cast<__int128>(ctx->edgeRemStep[i]) * lines + ctx->edgeRem[i];
  ctx->edgeX[i] += ctx->edgeSlope[i] * lines + static_cast<int64_t>(acc / dy);
  ctx->edgeRem[i] = static_cast<int64_t>(acc % dy);
}

// Edges [base, base + count) are sorted; indices below are relative to base.
template <typename Key>
static void gr_SUB_SiftDown(PolyFillContext *ctx, int32_t base, int32_t root, int32_t count, Key key)
{
  for (;;) {
    int32_t child = 2 * root + 1;
    if (child >= count) return;
    if (child + 1 < count && key(base + child + 1) > key(base + child)) ++child;
    if (key(base + root) >= key(base + child)) return;
    gr_SUB_SwapEdges(ctx, base + root, base + child);
    root = child;
  }
}

template <typename Key>
static void gr_MakeHeap(PolyFillContext *ctx, int32_t base, int32_t count, Key key)
{
  for (int32_t i = count / 2 - 1; i >= 0; --i) gr_SUB_SiftDown(ctx, base, i, count, key);
}

template <typename Key>
static void gr_SortHeap(PolyFillContext *ctx, int32_t base, int32_t count, Key key)
{
  gr_MakeHeap(ctx, base, count, key);
  for (int32_t end = count - 1; end > 0; --end) {
    gr_SUB_SwapEdges(ctx, base, base + end);
    gr_SUB_SiftDown(ctx, base, 0, end, key);
  }
}

// Orders the edge table by first line for the scan. Only the lines of the
// area are told apart: edges that begin below it come first, those that
// begin above it last (they are never scanned), each group in any order. The
// edges are moved into their line's bucket in place, in one pass; a very
// tall area falls back to the heap sort.
static void gr_SUB_SortByFirstLine(PolyFillContext *ctx)
{
  enum { MAX_BUCKETS = 4096 };
  const int32_t lines = ctx->areaY1 - ctx->areaY0 + 1;
  if (lines < 1 || lines + 2 > MAX_BUCKETS) {
    gr_SortHeap(ctx, 0, ctx->edgeCount, [ctx](int32_t i) { return static_cast<int64_t>(ctx->edgeYMin[i]); });
    return;
  }
  const int32_t buckets = lines + 2;
  auto bucketOf = [ctx, lines](int32_t i) {
    const int64_t k = static_cast<int64_t>(ctx->edgeYMin[i]) - ctx->areaY0 + 1;
    return static_cast<int32_t>(k < 0 ? 0 : k > lines + 1 ? lines + 1 : k);
  };
  int32_t next[MAX_BUCKETS], end[MAX_BUCKETS];
  for (int32_t b = 0; b < buckets; ++b) end[b] = 0;
  for (int32_t i = 0; i < ctx->edgeCount; ++i) ++end[bucketOf(i)];
  int32_t at = 0;
  for (int32_t b = 0; b < buckets; ++b) {
    next[b] = at;
    at += end[b];
    end[b] = at;
  }
  for (int32_t b = 0; b < buckets; ++b) {
    while (next[b] < end[b]) {
      const int32_t k = bucketOf(next[b]);
      if (k == b) ++next[b];
      else gr_SUB_SwapEdges(ctx, next[b], next[k]++);
    }
  }
}

// ---- Active edges kept in x order ----------------------------------------------------------
//
// The active edges are a list of indices into the edge table, so keeping
// them in order moves one word an edge, not the edge's six fields.

// Insertion sort of act[from, to) by x: linear when they are almost in
// order, as the active edges are from one line to the next (only edges that
// cross move).
static void gr_SUB_InsertionSortX(const PolyFillContext *ctx, int32_t *act, int32_t from, int32_t to)
{
  for (int32_t i = from + 1; i < to; ++i) {
    const int32_t e = act[i];
    const int64_t x = ctx->edgeX[e];
    if (ctx->edgeX[act[i - 1]] <= x) continue;
    int32_t j = i;
    do {
      act[j] = act[j - 1];
      --j;
    } while (j > from && ctx->edgeX[act[j - 1]] > x);
    act[j] = e;
  }
}

// Brings the active edges into x order: the first `kept` of them were in
// order on the previous line, the rest were activated on this one. The old
// ones are mended by insertion, the new ones sorted among themselves and
// merged in from the back.
static void gr_SUB_SortActive(const PolyFillContext *ctx, int32_t *act, int32_t count, int32_t kept)
{
  gr_SUB_InsertionSortX(ctx, act, 0, kept);
  if (kept == count) return;
  auto byX = [ctx](int32_t l, int32_t r) { return ctx->edgeX[l] < ctx->edgeX[r]; };
  std::sort(act + kept, act + count, byX);
  // From the back: each new edge's place among the old ones is searched for,
  // and the old ones after it move up in one block.
  thread_local std::vector<int32_t> fresh;
  fresh.assign(act + kept, act + count);
  int32_t end = kept;
  for (int32_t b = count - kept - 1; b >= 0; --b) {
    const int64_t x = ctx->edgeX[fresh[b]];
    const int32_t at = static_cast<int32_t>(
        std::upper_bound(act, act + end, x, [ctx](int64_t v, int32_t e) { return v < ctx->edgeX[e]; }) - act);
    std::memmove(act + at + b + 1, act + at, static_cast<size_t>(end - at) * sizeof *act);
    act[at + b] = fresh[b];
    end = at;
  }
}

// ---- Scan conversion --------------------------------------------------------------------

// Toggles the bits xa .. xb - 1 of one mask row.
static inline void gr_SUB_ToggleSpan(uint32_t *row, int32_t xa, int32_t xb)
{
  if (xa >= xb) return;
  const int32_t last = xb - 1, w0 = xa >> 5, w1 = last >> 5;
  const uint32_t first = 0xFFFFFFFFu << (xa & 31);
  const uint32_t end = 0xFFFFFFFFu >> (31 - (last & 31));
  if (w0 == w1) {
    row[w0] ^= first & end;
    return;
  }
  row[w0] ^= first;
  for (int32_t w = w0 + 1; w < w1; ++w) row[w] = ~row[w];
  row[w1] ^= end;
}

void gr_TraceHorizontal(PolyFillContext *ctx, int32_t y, int32_t xa, int32_t xb)
{
  gr_SUB_ToggleSpan(ctx->mask + (ctx->maskHeight - 1 - y) * ctx->wordsPerRow, xa, xb);
}

// Spans of line y from the active edges, taken in pairs.
static void gr_SUB_ScanLine(PolyFillContext *ctx, const int32_t *act, int32_t count, int32_t y)
{
  const bool build = ctx->boxState == GR_BOX_BUILD;
  if (build) {
    ctx->boxY0 = std::min(ctx->boxY0, y);
    ctx->boxY1 = std::max(ctx->boxY1, y);
  }
  // Spans are kept to the area in every state; a box given as inside that
  // was not could otherwise write past the mask.
  const int64_t left = ctx->areaX0, areaRight = ctx->areaX1;
  const int64_t right = ctx->boxState == GR_BOX_INSIDE ? areaRight + 1 : areaRight;
  const int64_t *edgeX = ctx->edgeX;
  uint32_t *row = ctx->mask + (ctx->maskHeight - 1 - y) * ctx->wordsPerRow;
  int32_t boxX0 = ctx->boxX0, boxX1 = ctx->boxX1;
  for (int32_t i = 0; i + 1 < count; i += 2) {
    int64_t xa = (edgeX[act[i]] + 512) / 1024, xb = (edgeX[act[i + 1]] + 512) / 1024;
    if (xa > areaRight || xb < left) continue;
    xa = std::max<int64_t>(xa, left);
    xb = std::min<int64_t>(xb, right);
    if (build) {
      boxX0 = std::min(boxX0, static_cast<int32_t>(xa));
      boxX1 = std::max(boxX1, static_cast<int32_t>(xb));
    }
    gr_SUB_ToggleSpan(row, static_cast<int32_t>(xa), static_cast<int32_t>(xb));
  }
  if (build) {
    ctx->boxX0 = boxX0;
    ctx->boxX1 = boxX1;
  }
}

QMX_Status gr_PolyFillProcess(PolyFillContext *ctx)
{
  if (ctx->edgeCount == 0) return GR_POLYFILL_EMPTY;
  gr_SUB_SortByFirstLine(ctx);
  thread_local std::vector<int32_t> order;
  order.resize(static_cast<size_t>(ctx->edgeCount));
  int32_t *act = order.data();
  int32_t count = 0;
  ctx->nextEdge = 0;
  ctx->activeCount = 0;
  int32_t y = ctx->edgeYMin[0];
  // After a line is scanned its edges are moved on and those ending on the
  // next line dropped in the same pass; only after a jump must every active
  // edge be checked again.
  bool checkAll = true;
  for (;;) {
    // Activate the edges that begin on or before this line (after a jump,
    // their x is moved on to it), then drop those that ended. The edges
    // active before stay in front, in their order.
    const int32_t before = count;
    while (ctx->nextEdge < ctx->edgeCount && ctx->edgeYMin[ctx->nextEdge] <= y) {
      const int32_t e = ctx->nextEdge++;
      act[count++] = e;
      gr_SUB_Advance(ctx, e, static_cast<int64_t>(y) - ctx->edgeYMin[e]);
    }
    int32_t kept = checkAll ? 0 : before, keptBefore = kept;
    for (int32_t i = kept; i < count; ++i) {
      if (ctx->edgeYMax[act[i]] <= y) continue;
      act[kept++] = act[i];
      if (i < before) keptBefore = kept;
    }
    count = kept;
    checkAll = false;
    if (count == 0) {
      // A band without edges: go on at the next edge's first line.
      if (ctx->nextEdge >= ctx->edgeCount) break;
      y = ctx->edgeYMin[ctx->nextEdge];
      continue;
    }
    if (y > ctx->areaY1) break;  // nothing above the area is drawn
    if (y < ctx->areaY0) {
      // Lines below the area are not walked one by one; after the jump the
      // order is made afresh.
      const int64_t d = static_cast<int64_t>(ctx->areaY0) - y;
      for (int32_t i = 0; i < count; ++i) gr_SUB_Advance(ctx, act[i], d);
      std::sort(act, act + count, [ctx](int32_t l, int32_t r) { return ctx->edgeX[l] < ctx->edgeX[r]; });
      y = ctx->areaY0;
      checkAll = true;
      continue;
    }
    gr_SUB_SortActive(ctx, act, count, keptBefore);
    gr_SUB_ScanLine(ctx, act, count, y);
    int32_t next = 0;
    for (int32_t i = 0; i < count; ++i) {
      const int32_t e = act[i];
      if (ctx->edgeYMax[e] <= y + 1) continue;
      ctx->edgeX[e] += ctx->edgeSlope[e];
      ctx->edgeRem[e] += ctx->edgeRemStep[e];
      if (ctx->edgeRem[e] >= static_cast<int64_t>(ctx->edgeYMax[e]) - ctx->edgeYMin[e]) {
        ctx->edgeRem[e] -= static_cast<int64_t>(ctx->edgeYMax[e]) - ctx->edgeYMin[e];
        ctx->edgeX[e] += 1;
      }
      act[next++] = e;
    }
    count = next;
    ++y;
  }
  ctx->activeCount = count;
  return gr_PolyFillReset(ctx);
}

// ---- Drawing ------------------------------------------------------------------------------

QMX_Status gr_PolyFillDraw(PolyFillContext *ctx, GrContext *gc, uint16_t colour)
{
  if (gc->isDisplay) return GR_ERR_DISPLAY;  // its buffer is not the screen's
  if (ctx->boxState == GR_BOX_OUTSIDE || gr_SUB_BoxEmpty(ctx)) return GR_POLYFILL_EMPTY;
  const int32_t rows = std::min(ctx->maskHeight, gc->height);
  const int32_t r0 = std::max({ctx->maskHeight - 1 - ctx->boxY1, gc->clipRow0, 0});
  const int32_t r1 = std::min({ctx->maskHeight - 1 - ctx->boxY0, gc->clipRow1, rows - 1});
  const int32_t w0 = std::max({ctx->boxX0, gc->clipX0, 0}) / 32;
  const int32_t w1 = std::min({ctx->boxX1 / 32, gc->clipX1 / 32, ctx->wordsPerRow - 1});
  const uint16_t saved = gc->colour;
  gc->colour = colour;
  const bool pattern = gc->patternStatus != 0;
  if (!pattern) {
    // Plain colour: the mask's words are written straight into the rows.
    // A run ending just before the last column of gc covers that column
    // too (the toggled spans never set it).
    const int32_t last = gc->width - 1, lo = w0 * 32, hi = (w1 + 1) * 32;
    auto bit = [](const uint32_t *line, int32_t c) { return (line[c >> 5] >> (c & 31)) & 1u; };
    if (w0 <= w1) {
      gf_MaskRows(gc, r0, r1, ctx->mask, ctx->wordsPerRow, w0, w1);
      // The mask rows never write that column when its own bit is clear.
      if (last - 1 >= lo && last - 1 < hi)
        for (int32_t r = r0; r <= r1; ++r) {
          const uint32_t *line = ctx->mask + r * ctx->wordsPerRow;
          if (bit(line, last - 1) && (last < hi ? !bit(line, last) : last == hi)) gf_PutPixel(gc, last, r);
        }
    }
    gc->colour = saved;
    return QMX_SUCCESS;
  }
  auto emit = [&](int32_t row, int32_t s, int32_t e) {
    int32_t len = e - s;
    if (e == gc->width - 1) ++len;  // figures reaching the right border cover it
    if (s + len > gc->width) len = gc->width - s;
    if (len <= 0) return;
    gf_HorLineWithPattern(gc, s, row, len);
  };
  for (int32_t r = r0; r <= r1; ++r) {
    const uint32_t *line = ctx->mask + r * ctx->wordsPerRow;
    int32_t runStart = -1;
    for (int32_t w = w0; w <= w1; ++w) {
      const uint32_t bits = line[w];
      if (runStart < 0 ? bits == 0 : bits == 0xFFFFFFFFu) continue;
      int32_t pos = 0;
      while (pos < 32) {
        if (runStart < 0) {
          const uint32_t m = bits >> pos;
          if (!m) break;
          pos += __builtin_ctz(m);
          runStart = w * 32 + pos;
        } else {
          const uint32_t m = ~bits >> pos;
          if (!m) break;
          pos += __builtin_ctz(m);
          emit(r, runStart, w * 32 + pos);
          runStart = -1;
        }
      }
    }
    if (runStart >= 0) emit(r, runStart, (w1 + 1) * 32);
  }
  gc->colour = saved;
  return QMX_SUCCESS;
}
