// Polygon fill through a bit mask: edge table, scan conversion and drawing.
#include "gui/graphics/gr_polyfill.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

static bool gr_SUB_BoxEmpty(const PolyFillContext *ctx)
{
  return ctx->boxX0 < 0 || ctx->boxX0 > ctx->boxX1 || ctx->boxY0 > ctx->boxY1;
}

static void gr_SUB_EmptyBox(PolyFillContext *ctx) { ctx->boxX0 = ctx->boxY0 = ctx->boxX1 = ctx->boxY1 = -1; }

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

// ---- The order of the scan ----------------------------------------------------------------

// Writes into `order` the edge indices in the order of their first lines
// for the scan. Only the lines of the area are told apart: edges that begin
// below it come first, those that begin above it last (they are never
// scanned), each group in any order. The edge table itself stays as it was
// built: a counting sort over the buckets between the lowest and the
// highest first line (a small figure spans a few lines of the area) gives
// the order in two passes; a very tall area is sorted by comparison.
static void gr_SUB_SortByFirstLine(const PolyFillContext *ctx, int32_t *order)
{
  enum { MAX_BUCKETS = 4096 };
  const int32_t n = ctx->edgeCount;
  const int32_t lines = ctx->areaY1 - ctx->areaY0 + 1;
  if (lines < 1 || lines + 2 > MAX_BUCKETS) {
    for (int32_t i = 0; i < n; ++i) order[i] = i;
    std::sort(order, order + n, [ctx](int32_t l, int32_t r) { return ctx->edgeYMin[l] < ctx->edgeYMin[r]; });
    return;
  }
  auto bucketOf = [ctx, lines](int32_t i) {
    const int64_t k = static_cast<int64_t>(ctx->edgeYMin[i]) - ctx->areaY0 + 1;
    return static_cast<int32_t>(k < 0 ? 0 : k > lines + 1 ? lines + 1 : k);
  };
  int32_t low = lines + 1, high = 0;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t k = bucketOf(i);
    low = std::min(low, k);
    high = std::max(high, k);
  }
  if (low >= high) {
    for (int32_t i = 0; i < n; ++i) order[i] = i;
    return;
  }
  int32_t start[MAX_BUCKETS];
  const int32_t buckets = high - low + 1;
  for (int32_t b = 0; b < buckets; ++b) start[b] = 0;
  for (int32_t i = 0; i < n; ++i) ++start[bucketOf(i) - low];
  int32_t at = 0;
  for (int32_t b = 0; b < buckets; ++b) {
    const int32_t c = start[b];
    start[b] = at;
    at += c;
  }
  for (int32_t i = 0; i < n; ++i) order[start[bucketOf(i) - low]++] = i;
}

// ---- Active edges kept in x order ----------------------------------------------------------
//
// While a polygon is scanned its active edges are copied out of the edge
// table into records kept in x order, so that each line reads and writes
// them front to back. Each line the records are moved on into a second
// buffer, and the edges that begin on the next line are merged in on the
// way; the few that cross another are then put back in order by insertion.

struct GrActiveEdge {
  int64_t x, slope, rem, remStep;
  int64_t dy;    // the edge's height in lines
  int32_t yMax;  // exclusive
};

static GrActiveEdge gr_SUB_ActiveEdge(const PolyFillContext *ctx, int32_t e)
{
  return {ctx->edgeX[e],
          ctx->edgeSlope[e],
          ctx->edgeRem[e],
          ctx->edgeRemStep[e],
          static_cast<int64_t>(ctx->edgeYMax[e]) - ctx->edgeYMin[e],
          ctx->edgeYMax[e]};
}

// Moves an edge on by `lines` lines (at most its height): the whole part
// of the change and the gathered fraction, in 128 bits, so that an edge
// taller than the picture many times over still meets each line where it
// truly crosses it.
static void gr_SUB_Advance(GrActiveEdge *a, int64_t lines)
{
  if (lines == 0) return;  // an edge activated on its own first line
  // 0 <= remStep, rem < dy: the product fits in 64 bits unless both are large.
  int64_t small;
  if (!__builtin_mul_overflow(a->remStep, lines, &small) && small <= INT64_MAX - a->rem) {
    small += a->rem;
    a->x += a->slope * lines + small / a->dy;
    a->rem = small % a->dy;
    return;
  }
  const __int128 acc = static_cast<__int128>(a->remStep) * lines + a->rem;
  a->x += a->slope * lines + static_cast<int64_t>(acc / a->dy);
  a->rem = static_cast<int64_t>(acc % a->dy);
}

static bool gr_SUB_ByX(const GrActiveEdge &l, const GrActiveEdge &r) { return l.x < r.x; }

// Insertion sort of a[0, n) by x: linear when they are almost in order, as
// the active edges are from one line to the next (only edges that cross move).
static void gr_SUB_InsertionSortX(GrActiveEdge *a, int32_t n)
{
  for (int32_t i = 1; i < n; ++i) {
    if (a[i - 1].x <= a[i].x) continue;
    const GrActiveEdge e = a[i];
    int32_t j = i;
    do {
      a[j] = a[j - 1];
      --j;
    } while (j > 0 && a[j - 1].x > e.x);
    a[j] = e;
  }
}

// The records of the edges from nextEdge on that begin on or before line y,
// moved on to y, those ended by then left out; sorted by x.
static int32_t gr_SUB_TakeFresh(PolyFillContext *ctx, const int32_t *order, int32_t y, GrActiveEdge *fresh)
{
  int32_t n = 0;
  while (ctx->nextEdge < ctx->edgeCount && ctx->edgeYMin[order[ctx->nextEdge]] <= y) {
    const int32_t e = order[ctx->nextEdge++];
    if (ctx->edgeYMax[e] <= y) continue;
    fresh[n] = gr_SUB_ActiveEdge(ctx, e);
    gr_SUB_Advance(&fresh[n], static_cast<int64_t>(y) - ctx->edgeYMin[e]);
    ++n;
  }
  if (n > 1) std::sort(fresh, fresh + n, gr_SUB_ByX);
  return n;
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

// Spans of line y from the active edges, taken in pairs. A span toggles
// the bits from its start up to its end; that is the same as marking both
// ends in a row of flags and toggling every bit whose flags before it and at
// it are odd in number, which costs one bit an edge however the spans fall
// and then a pass over the words the spans touched.
static void gr_SUB_ScanLine(PolyFillContext *ctx, const GrActiveEdge *act, int32_t count, int32_t y, uint32_t *flag)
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
  // `flag` has one word more than a row: a span may end just past the last
  // column. Every word is left cleared for the next line and the next mask.
  // The edges are in x order, so the spans' starts and ends are too: the
  // first span kept starts leftmost and the last one ends rightmost.
  int32_t lo = INT32_MAX, hi = -1;
  for (int32_t i = 0; i + 1 < count; i += 2) {
    int64_t xa = (act[i].x + 512) / 1024, xb = (act[i + 1].x + 512) / 1024;
    if (xa > areaRight || xb < left) continue;
    const int32_t a = static_cast<int32_t>(std::max<int64_t>(xa, left));
    const int32_t b = static_cast<int32_t>(std::min<int64_t>(xb, right));
    lo = std::min(lo, a);
    hi = b;
    flag[a >> 5] ^= 1u << (a & 31);
    flag[b >> 5] ^= 1u << (b & 31);
  }
  if (hi < 0) return;
  if (build) {
    ctx->boxX0 = std::min(ctx->boxX0, lo);
    ctx->boxX1 = std::max(ctx->boxX1, hi);
  }
  uint32_t *row = ctx->mask + (ctx->maskHeight - 1 - y) * ctx->wordsPerRow;
  const int32_t last = hi >> 5, stop = std::min(last, ctx->wordsPerRow - 1);
  uint32_t odd = 0;  // all ones while the flags so far are odd in number
  for (int32_t w = lo >> 5; w <= stop; ++w) {
    uint32_t v = flag[w];
    flag[w] = 0;
    v ^= v << 1;
    v ^= v << 2;
    v ^= v << 4;
    v ^= v << 8;
    v ^= v << 16;
    v ^= odd;
    row[w] ^= v;
    odd = static_cast<uint32_t>(static_cast<int32_t>(v) >> 31);
  }
  if (last > stop) flag[last] = 0;
}

QMX_Status gr_PolyFillProcess(PolyFillContext *ctx)
{
  if (ctx->edgeCount == 0) return GR_POLYFILL_EMPTY;
  thread_local std::vector<GrActiveEdge> bufA, bufB, bufFresh;
  thread_local std::vector<uint32_t> flags;
  thread_local std::vector<int32_t> orderBuf;
  const size_t need = static_cast<size_t>(ctx->edgeCount);
  for (auto *buf : {&bufA, &bufB, &bufFresh})
    if (buf->size() < need) buf->resize(need);
  if (orderBuf.size() < need) orderBuf.resize(need);
  int32_t *order = orderBuf.data();
  gr_SUB_SortByFirstLine(ctx, order);
  if (flags.size() < static_cast<size_t>(ctx->wordsPerRow) + 1)
    flags.assign(static_cast<size_t>(ctx->wordsPerRow) + 1, 0);
  GrActiveEdge *act = bufA.data(), *out = bufB.data(), *fresh = bufFresh.data();
  uint32_t *flag = flags.data();
  int32_t count = 0;
  ctx->nextEdge = 0;
  ctx->activeCount = 0;
  int32_t y = ctx->edgeYMin[order[0]];
  for (;;) {
    // Edges that begin on or before this line and were not taken on the
    // line before (the first line of a band, or after the jump into the
    // area) join the active ones.
    if (ctx->nextEdge < ctx->edgeCount && ctx->edgeYMin[order[ctx->nextEdge]] <= y) {
      const int32_t nFresh = gr_SUB_TakeFresh(ctx, order, y, fresh);
      std::merge(act, act + count, fresh, fresh + nFresh, out, gr_SUB_ByX);
      count += nFresh;
      std::swap(act, out);
    }
    if (count == 0) {
      // A band without edges: go on at the next edge's first line.
      if (ctx->nextEdge >= ctx->edgeCount) break;
      y = ctx->edgeYMin[order[ctx->nextEdge]];
      continue;
    }
    if (y > ctx->areaY1) break;  // nothing above the area is drawn
    if (y < ctx->areaY0) {
      // Lines below the area are not walked one by one; after the jump the
      // order is made afresh.
      const int64_t d = static_cast<int64_t>(ctx->areaY0) - y;
      int32_t kept = 0;
      for (int32_t i = 0; i < count; ++i) {
        if (act[i].yMax <= ctx->areaY0) continue;
        act[kept] = act[i];
        gr_SUB_Advance(&act[kept++], d);
      }
      count = kept;
      std::sort(act, act + count, gr_SUB_ByX);
      y = ctx->areaY0;
      continue;
    }
    gr_SUB_ScanLine(ctx, act, count, y, flag);
    // On to the next line in one pass: each edge still running is moved on
    // and written out, the edges that begin on that line merged in by x.
    const int32_t next = y + 1;
    const bool starting = ctx->nextEdge < ctx->edgeCount && ctx->edgeYMin[order[ctx->nextEdge]] <= next;
    const int32_t nFresh = starting ? gr_SUB_TakeFresh(ctx, order, next, fresh) : 0;
    int32_t n = 0, f = 0;
    bool ordered = true;
    int64_t lastX = INT64_MIN;
    for (int32_t i = 0; i < count; ++i) {
      GrActiveEdge e = act[i];
      if (e.yMax <= next) continue;
      // Written without a branch: whether the fraction carries is as good
      // as random from one edge to the next.
      e.rem += e.remStep;
      const int64_t carry = e.rem >= e.dy;
      e.rem -= carry * e.dy;
      e.x += e.slope + carry;
      while (f < nFresh && fresh[f].x < e.x) out[n++] = fresh[f++];
      ordered &= e.x >= lastX;
      lastX = e.x;
      out[n++] = e;
    }
    while (f < nFresh) out[n++] = fresh[f++];
    if (!ordered) gr_SUB_InsertionSortX(out, n);
    std::swap(act, out);
    count = n;
    y = next;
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
