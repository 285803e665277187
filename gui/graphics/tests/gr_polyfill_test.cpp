#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "gui/graphics/tests/gr_test_util.h"

namespace {

// A mask fill of the size of a picture; the context is large, so it lives
// on the heap.
struct MaskFill {
  std::unique_ptr<PolyFillContext> pf = std::make_unique<PolyFillContext>();
  std::vector<uint32_t> mask;
  int32_t width, height;

  MaskFill(int32_t w, int32_t h) : mask(static_cast<size_t>(h) * ((w + 31) / 32), 0xDEADBEEF), width(w), height(h)
  {
    gr_PolyFillInit(pf.get(), w, h, mask.data());
  }
  bool bit(int32_t x, int32_t y) const { return (mask[(height - 1 - y) * pf->wordsPerRow + x / 32] >> (x % 32)) & 1; }
  int count() const
  {
    int n = 0;
    for (int32_t y = 0; y < height; ++y)
      for (int32_t x = 0; x < width; ++x) n += bit(x, y);
    return n;
  }
  QMX_Status add(std::initializer_list<GrPoint> ring)
  {
    std::vector<GrPoint> pts(ring);
    return gr_PolyFillAddVertices(pf.get(), pts.data(), static_cast<int32_t>(pts.size()));
  }
};

}  // namespace

TEST(GrPolyFill, SquareRingFillsItsInsideAndBuildsItsBox)
{
  MaskFill m(40, 20);
  EXPECT_EQ(0, m.count());  // init clears the mask
  gr_PolyFillStart(m.pf.get(), nullptr, 1);
  EXPECT_EQ(GR_BOX_BUILD, m.pf->boxState);
  m.add({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  EXPECT_EQ(QMX_SUCCESS, gr_PolyFillProcess(m.pf.get()));
  for (int32_t y = 0; y < 20; ++y)
    for (int32_t x = 0; x < 40; ++x) EXPECT_EQ(x <= 9 && y <= 9, m.bit(x, y)) << x << "," << y;
  EXPECT_EQ(0, m.pf->boxX0);
  EXPECT_EQ(10, m.pf->boxX1);
  EXPECT_EQ(0, m.pf->boxY0);
  EXPECT_EQ(9, m.pf->boxY1);
  EXPECT_EQ(0, m.pf->edgeCount);

  TestPicture p(40, 20, 0x1234);
  gr_SetGMode(&p.gc, GR_MODE_XOR);
  gr_SetColor(&p.gc, 0x0F0F);
  EXPECT_EQ(QMX_SUCCESS, gr_PolyFillDraw(m.pf.get(), &p.gc, 0xFFFF));
  EXPECT_EQ(100, p.count(0x1234 ^ 0xFFFF));
  EXPECT_EQ(0x0F0F, p.gc.colour);
  gr_PolyFillDraw(m.pf.get(), &p.gc, 0xFFFF);
  EXPECT_EQ(800, p.count(0x1234));

  EXPECT_EQ(QMX_SUCCESS, gr_PolyFillClearContext(m.pf.get()));
  EXPECT_EQ(0, m.count());
  EXPECT_EQ(GR_POLYFILL_EMPTY, gr_PolyFillClearContext(m.pf.get()));
  EXPECT_EQ(GR_POLYFILL_EMPTY, gr_PolyFillDraw(m.pf.get(), &p.gc, 0xFFFF));

  TestPicture screen(40, 20);
  gr_SetVideoGraphMode(&screen.gc);
  screen.gc.pixels = nullptr;  // as the display context is set up
  gr_PolyFillStart(m.pf.get(), nullptr, 1);
  m.add({{0, 0}, {10, 0}, {10, 10}, {0, 0}});
  gr_PolyFillProcess(m.pf.get());
  EXPECT_EQ(GR_ERR_DISPLAY, gr_PolyFillDraw(m.pf.get(), &screen.gc, 0xFFFF));
}

TEST(GrPolyFill, RingsCombineByTheEvenOddRule)
{
  MaskFill m(30, 30);
  gr_PolyFillStart(m.pf.get(), nullptr, 1);
  m.add({{2, 2}, {20, 2}, {20, 20}, {2, 20}, {2, 2}});
  m.add({{8, 8}, {12, 8}, {12, 12}, {8, 12}, {8, 8}});  // an island
  gr_PolyFillProcess(m.pf.get());
  EXPECT_TRUE(m.bit(5, 5));
  EXPECT_FALSE(m.bit(10, 10));
  EXPECT_EQ(18 * 18 - 4 * 4, m.count());

  // The same ring processed again without clearing toggles its bits back.
  gr_PolyFillStart(m.pf.get(), nullptr, 0);
  m.add({{8, 8}, {12, 8}, {12, 12}, {8, 12}, {8, 8}});
  gr_PolyFillProcess(m.pf.get());
  EXPECT_EQ(18 * 18, m.count());
  gr_PolyFillStart(m.pf.get(), nullptr, 0);
  m.add({{2, 2}, {20, 2}, {20, 20}, {2, 20}, {2, 2}});
  gr_PolyFillProcess(m.pf.get());
  EXPECT_EQ(0, m.count());
}

TEST(GrPolyFill, PartsSeparatedByAnEmptyBandAreAllFilled)
{
  MaskFill m(20, 30);
  gr_PolyFillStart(m.pf.get(), nullptr, 1);
  m.add({{1, 1}, {6, 1}, {6, 5}, {1, 5}, {1, 1}});
  m.add({{10, 15}, {15, 15}, {15, 25}, {10, 25}, {10, 15}});
  EXPECT_EQ(QMX_SUCCESS, gr_PolyFillProcess(m.pf.get()));
  EXPECT_EQ(5 * 4 + 5 * 10, m.count());
  EXPECT_TRUE(m.bit(12, 20));
  EXPECT_EQ(24, m.pf->boxY1);
}

TEST(GrPolyFill, BoxStatesAndTheEdgeLimit)
{
  MaskFill m(64, 16);
  PolyFillBox outside = {70, 0, 90, 10};
  gr_PolyFillStart(m.pf.get(), &outside, 1);
  EXPECT_EQ(GR_BOX_OUTSIDE, m.pf->boxState);
  EXPECT_EQ(QMX_SUCCESS, m.add({{0, 0}, {10, 0}, {10, 10}, {0, 0}}));
  EXPECT_EQ(0, m.pf->edgeCount);
  EXPECT_EQ(GR_POLYFILL_EMPTY, gr_PolyFillProcess(m.pf.get()));
  TestPicture p(64, 16);
  EXPECT_EQ(GR_POLYFILL_EMPTY, gr_PolyFillDraw(m.pf.get(), &p.gc, 0xFFFF));

  PolyFillBox part = {-5, 2, 20, 40};
  gr_PolyFillStart(m.pf.get(), &part, 1);
  EXPECT_EQ(GR_BOX_CLIPPED, m.pf->boxState);
  EXPECT_EQ(0, m.pf->boxX0);
  EXPECT_EQ(15, m.pf->boxY1);
  m.add({{-5, 2}, {20, 2}, {20, 40}, {-5, 40}, {-5, 2}});
  gr_PolyFillProcess(m.pf.get());
  EXPECT_EQ(20 * 14, m.count());

  PolyFillBox inside = {1, 1, 5, 5};
  gr_PolyFillStart(m.pf.get(), &inside, 1);
  EXPECT_EQ(GR_BOX_INSIDE, m.pf->boxState);
  EXPECT_EQ(0, m.count());  // the clear covered the previous box

  std::vector<GrPoint> many(10000, GrPoint{1, 1});
  EXPECT_EQ(GR_ERR_TOO_MANY_VERTICES, gr_PolyFillAddVertices(m.pf.get(), many.data(), 10000));
  EXPECT_EQ(0, m.pf->edgeCount);
  for (int32_t i = 0; i < 10000; ++i) many[i] = {i % 2, i};
  EXPECT_EQ(QMX_SUCCESS, gr_PolyFillAddVertices(m.pf.get(), many.data(), 5000));
  EXPECT_EQ(GR_ERR_TOO_MANY_VERTICES, gr_PolyFillAddVertices(m.pf.get(), many.data(), 5001));
  EXPECT_EQ(4999, m.pf->edgeCount);  // the refused call added nothing
  EXPECT_EQ(QMX_SUCCESS, gr_PolyFillAddVertices(m.pf.get(), many.data(), 5000));
}

TEST(GrPolyFill, SpanReachingTheRightBorderCoversTheLastColumn)
{
  MaskFill m(40, 4);
  gr_PolyFillStart(m.pf.get(), nullptr, 1);
  m.add({{30, 0}, {60, 0}, {60, 4}, {30, 4}, {30, 0}});
  gr_PolyFillProcess(m.pf.get());
  EXPECT_FALSE(m.bit(39, 0));  // toggled spans stop before the area's last column
  TestPicture p(40, 4);
  gr_PolyFillDraw(m.pf.get(), &p.gc, 0xFFFF);
  EXPECT_EQ(std::string(30, '.') + std::string(10, '#'), p.text()[0]);
}

TEST(GrPolyFill, FarOffVerticesNeitherOverflowNorCrawl)
{
  // A half-plane below the diagonal, with corners millions of pixels away.
  MaskFill m(50, 40);
  gr_PolyFillStart(m.pf.get(), nullptr, 1);
  m.add({{-3000000, -3000000}, {3000000, 3000000}, {3000000, -3000000}, {-3000000, -3000000}});
  EXPECT_EQ(QMX_SUCCESS, gr_PolyFillProcess(m.pf.get()));
  for (int32_t y = 0; y < 40; ++y)
    for (int32_t x = 0; x < 49; ++x)
      if (std::abs(x - y) > 1) {
        EXPECT_EQ(x > y, m.bit(x, y)) << x << "," << y;
      }

  MaskFill all(50, 40);
  gr_PolyFillStart(all.pf.get(), nullptr, 1);
  all.add({{-2100000000, -2100000000},
           {2100000000, -2100000000},
           {2100000000, 2100000000},
           {-2100000000, 2100000000},
           {-2100000000, -2100000000}});
  gr_PolyFillProcess(all.pf.get());
  EXPECT_EQ(49 * 40, all.count());  // all but the area's last column
}

TEST(GrPolyFill, DrawKeepsToTheClipRowsAndUsesThePattern)
{
  MaskFill m(16, 6);
  gr_PolyFillStart(m.pf.get(), nullptr, 1);
  m.add({{0, 0}, {12, 0}, {12, 6}, {0, 6}, {0, 0}});
  gr_PolyFillProcess(m.pf.get());
  TestPicture p(16, 6);
  gr_SetClipArea(&p.gc, 0, 1, 16, 3);
  gr_SetPatternType(&p.gc, 0);
  gr_SetPatternIndex(&p.gc, 1);  // AA: odd columns
  gr_SetPatternStatus(&p.gc, 1);
  EXPECT_EQ(QMX_SUCCESS, gr_PolyFillDraw(m.pf.get(), &p.gc, 0xFFFF));
  EXPECT_EQ((Rows{"................", "................", ".#.#.#.#.#.#....", ".#.#.#.#.#.#....", ".#.#.#.#.#.#....",
                  "................"}),
            p.text());
}

namespace {

// The scan conversion done the plain way: every line, the edges that cover
// it are collected afresh, each crossing computed from the edge's ends
// (22.10 fixed point, rounded down), sorted by x and taken in pairs.
// A box given as inside lets spans run to the column past the last.
std::vector<uint32_t> ReferenceMask(int32_t w, int32_t h, const std::vector<std::vector<GrPoint>> &rings,
                                    bool insideBox = false)
{
  struct Edge {
    GrPoint a, b;
  };
  std::vector<Edge> edges;
  for (const auto &ring : rings)
    for (size_t i = 0; i + 1 < ring.size(); ++i) {
      GrPoint a = ring[i], b = ring[i + 1];
      if (a.y == b.y) continue;
      if (a.y > b.y) std::swap(a, b);
      edges.push_back({a, b});
    }
  auto crossing = [](const Edge &e, int32_t y) {
    const __int128 num = static_cast<__int128>(int64_t{e.b.x} - e.a.x) * 1024 * (int64_t{y} - e.a.y);
    const int64_t dy = int64_t{e.b.y} - e.a.y;
    __int128 q = num / dy;
    if (num % dy != 0 && num < 0) q -= 1;
    return int64_t{e.a.x} * 1024 + static_cast<int64_t>(q);
  };
  const int32_t wpr = (w + 31) / 32;
  std::vector<uint32_t> mask(static_cast<size_t>(h) * wpr, 0);
  for (int32_t y = 0; y < h; ++y) {
    std::vector<int64_t> xs;
    for (const Edge &e : edges)
      if (e.a.y <= y && y < e.b.y) xs.push_back(crossing(e, y));
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      int64_t xa = std::clamp<int64_t>((xs[i] + 512) / 1024, 0, w - 1);
      int64_t xb = std::min<int64_t>((xs[i + 1] + 512) / 1024, insideBox ? w : w - 1);
      if ((xs[i] + 512) / 1024 > w - 1 || xb < 0) continue;
      for (int64_t x = xa; x < xb; ++x) mask[(h - 1 - y) * wpr + x / 32] ^= 1u << (x % 32);
    }
  }
  return mask;
}

}  // namespace

TEST(GrPolyFill, TangledRingsMatchAPlainScanConversion)
{
  // Random rings cross themselves and each other all over, so that the
  // order of the active edges changes on many lines; some reach outside
  // the area and some edges begin many at a time on one line.
  uint32_t seed = 12345;
  auto next = [&seed](int32_t lo, int32_t hi) {
    seed = seed * 1103515245u + 12345u;
    return lo + static_cast<int32_t>((seed >> 8) % static_cast<uint32_t>(hi - lo + 1));
  };
  // Every third trial the box is given as the whole area, with a width of
  // whole mask words, so that spans end just past the row's last word.
  for (int trial = 0; trial < 12; ++trial) {
    const bool inside = trial % 3 == 2;
    const int32_t w = inside ? 32 * next(1, 6) : next(20, 200), h = next(10, 120);
    std::vector<std::vector<GrPoint>> rings(static_cast<size_t>(next(1, 3)));
    for (auto &ring : rings) {
      const int32_t n = trial < 6 ? next(3, 40) : next(100, 400);
      const int32_t y0 = next(-20, h);
      for (int32_t i = 0; i < n; ++i) ring.push_back({next(-30, w + 30), i % 5 == 0 ? y0 : next(-30, h + 30)});
      ring.push_back(ring.front());
    }
    MaskFill m(w, h);
    const PolyFillBox whole{0, 0, w - 1, h - 1};
    gr_PolyFillStart(m.pf.get(), inside ? &whole : nullptr, 1);
    for (const auto &ring : rings)
      ASSERT_EQ(QMX_SUCCESS, gr_PolyFillAddVertices(m.pf.get(), ring.data(), static_cast<int32_t>(ring.size())));
    gr_PolyFillProcess(m.pf.get());
    ASSERT_EQ(ReferenceMask(w, h, rings, inside), m.mask) << "trial " << trial;
  }
}

TEST(GrPolyFill, EdgesFromFarAwayMeetTheAreaWhereTheyTrulyCrossIt)
{
  // Zoomed far into a coarse coastline: a strip of land a few pixels wide
  // between two sea wedges, every edge coming from millions of lines
  // below; slopes rounded to 1/1024 pixel a line would put the crossings
  // thousands of pixels off and swap land and sea.
  const std::vector<std::vector<GrPoint>> rings = {{{-700001, -3000017}, {130, 200}, {140, 200}, {-700001, -3000017}},
                                                   {{-650003, -2900011}, {190, 200}, {175, 200}, {-650003, -2900011}},
                                                   {{5000000, 100}, {-4000000, 107}, {-4000000, 109}, {5000000, 100}}};
  MaskFill m(240, 120);
  gr_PolyFillStart(m.pf.get(), nullptr, 1);
  for (const auto &ring : rings)
    ASSERT_EQ(QMX_SUCCESS, gr_PolyFillAddVertices(m.pf.get(), ring.data(), static_cast<int32_t>(ring.size())));
  gr_PolyFillProcess(m.pf.get());
  EXPECT_EQ(ReferenceMask(240, 120, rings), m.mask);
  // The first wedge holds x = 130 + (y - 200) * 700131 / 3000217 at
  // line 10: column 85 or 86.
  EXPECT_TRUE(m.bit(86, 10));
  EXPECT_FALSE(m.bit(80, 10));
  EXPECT_FALSE(m.bit(100, 10));
}

namespace {

// The mask drawn run by run, each run a span of its own, as the pattern
// path still draws it.
void ReferenceDraw(const PolyFillContext *pf, GrContext *gc, uint16_t colour)
{
  const int32_t rows = std::min(pf->maskHeight, gc->height);
  const int32_t r0 = std::max({pf->maskHeight - 1 - pf->boxY1, gc->clipRow0, 0});
  const int32_t r1 = std::min({pf->maskHeight - 1 - pf->boxY0, gc->clipRow1, rows - 1});
  const int32_t w0 = std::max({pf->boxX0, gc->clipX0, 0}) / 32;
  const int32_t w1 = std::min({pf->boxX1 / 32, gc->clipX1 / 32, pf->wordsPerRow - 1});
  const uint16_t saved = gc->colour;
  gc->colour = colour;
  for (int32_t r = r0; r <= r1; ++r) {
    const uint32_t *line = pf->mask + r * pf->wordsPerRow;
    int32_t start = -1;
    for (int32_t c = w0 * 32; c <= (w1 + 1) * 32; ++c) {
      const bool set = c < (w1 + 1) * 32 && ((line[c / 32] >> (c % 32)) & 1);
      if (set && start < 0) start = c;
      if (!set && start >= 0) {
        int32_t len = c - start + (c == gc->width - 1 ? 1 : 0);
        len = std::min(len, gc->width - start);
        if (len > 0) gf_HorLine(gc, start, r, len);
        start = -1;
      }
    }
  }
  gc->colour = saved;
}

}  // namespace

TEST(GrPolyFill, DrawWritesTheSamePixelsAsSpanByRun)
{
  // Random masks (whole words, empty words and scattered bits) drawn in
  // every mode, on widths that do and do not fill their last mask word,
  // through clip rectangles cutting rows and columns.
  uint32_t seed = 99;
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return seed >> 4;
  };
  const uint8_t modes[] = {GR_MODE_COPY, GR_MODE_AND, GR_MODE_OR, GR_MODE_XOR};
  for (int32_t width : {96, 95, 65, 64, 33, 31, 2}) {
    for (int trial = 0; trial < 24; ++trial) {
      const int32_t height = 9;
      MaskFill m(width, height);
      for (uint32_t &w : m.mask) {
        const uint32_t kind = next() % 4;
        w = kind == 0 ? 0u : kind == 1 ? 0xFFFFFFFFu : next() ^ (next() << 7);
      }
      m.pf->boxState = GR_BOX_BUILD;
      m.pf->boxX0 = static_cast<int32_t>(next() % width);
      m.pf->boxX1 = m.pf->boxX0 + static_cast<int32_t>(next() % (width - m.pf->boxX0 + 1));
      m.pf->boxY0 = static_cast<int32_t>(next() % height);
      m.pf->boxY1 = height - 1;
      TestPicture fast(width, height, 0x5A5A), slow(width, height, 0x5A5A);
      const int32_t cx = static_cast<int32_t>(next() % width), cy = static_cast<int32_t>(next() % height);
      for (GrContext *gc : {&fast.gc, &slow.gc}) {
        gr_SetGMode(gc, modes[trial % 4]);
        if (trial % 3) gr_SetClipArea(gc, cx, cy, width, height);
      }
      const uint16_t colour = static_cast<uint16_t>(next());
      ASSERT_EQ(QMX_SUCCESS, gr_PolyFillDraw(m.pf.get(), &fast.gc, colour));
      ReferenceDraw(m.pf.get(), &slow.gc, colour);
      ASSERT_EQ(slow.words, fast.words) << "width " << width << " trial " << trial;
      EXPECT_EQ(0xFFFF, fast.gc.colour);
    }
  }
}
