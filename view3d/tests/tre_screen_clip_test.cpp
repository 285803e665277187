// Projected polygons clipped to the drawing area, and the wireframe outline.
#include <set>
#include <utility>
#include <vector>

#include "view3d/tests/tre_fixture.h"

// Points are written {x, y, z} where the rest does not matter.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

constexpr int32_t kW = 40, kH = 30;

class TreScreen : public TreLib {
 protected:
  void SetUp() override
  {
    TreLib::SetUp();
    ASSERT_EQ(1, Tre_SetFrameBufferDim(kW, kH));
  }
};

TEST_F(TreScreen, ColumnClipOfASegment)
{
  const struct {
    TreEdgePoint a, b;
    int32_t kept, ax, bx, replacedFirst;
  } cases[] = {
      {{-1, 5, -100}, {1, 7, -300}, 1, 0, 1, 1},       // one halving
      {{0, 5, -100}, {-9, 7, -300}, 1, 0, 0, 0},       // inside end on column 0 kept
      {{-9, 5, -100}, {-1, 7, -300}, 0, 0, 0, 0},      // wholly left
      {{kW, 5, -100}, {kW + 9, 7, -300}, 0, 0, 0, 0},  // wholly right
      {{3, 5, -100}, {kW + 20, 7, -300}, 1, 3, kW - 1, 0}, {{kW + 20, 5, -100}, {-20, 7, -300}, 1, kW - 1, 0, 1},
  };
  for (const auto &c : cases) {
    TreEdgePoint a = c.a, b = c.b, *pa = &a, *pb = &b;
    int32_t replacedFirst = -1;
    ASSERT_EQ(c.kept, Tre_Line2DXClip_TxtOff_ShdOff(&pa, &pb, &replacedFirst)) << c.a.x << " " << c.b.x;
    if (!c.kept) continue;
    EXPECT_EQ(c.ax, pa->x) << c.a.x << " " << c.b.x;
    EXPECT_EQ(c.bx, pb->x) << c.a.x << " " << c.b.x;
    EXPECT_EQ(c.replacedFirst, replacedFirst) << c.a.x << " " << c.b.x;
    // Untextured: z comes out of the halving between the ends.
    EXPECT_TRUE(pa->z <= -100 && pa->z >= -300 && pb->z <= -100 && pb->z >= -300);
  }
  TreEdgePoint a = {-1, 5, -100}, b = {1, 7, -300}, *pa = &a, *pb = &b;
  int32_t flag = 0;
  Tre_Line2DXClip_TxtOff_ShdOff(&pa, &pb, &flag);
  EXPECT_EQ(6, pa->y);
  EXPECT_EQ(-200, pa->z);
}

TEST_F(TreScreen, TexturedCrossingIsPerspectiveCorrect)
{
  // The outside end twice as far as the inside one, the border half way on
  // screen: the crossing is a third of the way from the inside u.
  for (int32_t shaded = 0; shaded < 2; shaded++) {
    TreEdgePoint out = {-10, 4, -2000, 30000, 900, 0x30000}, in = {10, 4, -1000, 0, 900, 0};
    TreEdgePoint *pa = &out, *pb = &in;
    int32_t flag = 0;
    ASSERT_EQ(1, shaded ? Tre_Line2DXClip_TxtOn_ShdOn(&pa, &pb, &flag) : Tre_Line2DXClip_TxtOn_ShdOff(&pa, &pb, &flag));
    EXPECT_EQ(0, pa->x);
    EXPECT_NEAR(10000, pa->u, 40);
    EXPECT_EQ(900, pa->v);
    EXPECT_NEAR(-1333, pa->z, 3);  // 1/depth is linear on screen
    if (shaded) {
      EXPECT_NEAR(0x10000, pa->shade, 200);
    }
  }
  // The same along rows, at the bottom border.
  TreEdgePoint in = {4, kH - 11, -1000, 0, 0, 0}, out = {4, kH + 9, -2000, 0, 30000, 0};
  TreEdgePoint *pa = &in, *pb = &out;
  ASSERT_EQ(1, Tre_Line2DYClip_TxtOn_ShdOff(&pa, &pb));
  EXPECT_EQ(kH - 1, pb->y);
  EXPECT_NEAR(10000, pb->v, 40);
}

// Every edge end inside the drawing area.
void ExpectInside(const TreEdgeList &list)
{
  for (int32_t i = 0; i < list.count; i++) {
    EXPECT_TRUE(list.points[i].x >= 0 && list.points[i].x < kW) << list.points[i].x;
    EXPECT_TRUE(list.points[i].y >= 0 && list.points[i].y < kH) << list.points[i].y;
  }
}

TEST_F(TreScreen, PolygonClip)
{
  const struct {
    const char *what;
    std::vector<TreEdgePoint> corners;
    int32_t count;
  } cases[] = {
      {"on screen up to the last column", {{kW - 1, 2, -500}, {5, 20, -500}, {30, 25, -500}}, 6},
      {"one column beyond", {{kW, 2, -500}, {5, 20, -500}, {30, 25, -500}}, 8},
      {"past the left edge", {{-20, 10, -500}, {20, 5, -500}, {20, 25, -500}}, 8},
      {"past the top edge", {{10, -30, -500}, {5, 20, -500}, {30, 20, -500}}, 6},
      {"past the bottom edge", {{10, 5, -500}, {5, 90, -500}, {30, 90, -500}}, 4},
      {"wholly left", {{-30, 10, -500}, {-5, 5, -500}, {-5, 25, -500}}, 0},
      {"wholly below", {{10, kH, -500}, {5, kH + 20, -500}, {30, kH + 3, -500}}, 0},
      {"around all four corners", {{-50, -50, -500}, {-50, 90, -500}, {90, 90, -500}, {90, -50, -500}}, 4},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const TreQuadIdx q = TreProjectedPolygon(c.corners);
    TreEdgeList list;
    Tre_QuadIdxClip_TxtOff_ShdOn(&q, &list);
    EXPECT_EQ(c.count, list.count);
    ExpectInside(list);
  }
  // Around the corners: the two edges run along the left and right borders.
  TreEdgeList list;
  const TreQuadIdx q = TreProjectedPolygon(cases[7].corners);
  Tre_QuadIdxClip_TxtOn_ShdOn(&q, &list);
  ASSERT_EQ(4, list.count);
  std::set<std::pair<int32_t, int32_t>> ends;
  for (int32_t i = 0; i < 4; i++) ends.insert({list.points[i].x, list.points[i].y});
  EXPECT_EQ((std::set<std::pair<int32_t, int32_t>>{{0, 0}, {0, kH - 1}, {kW - 1, 0}, {kW - 1, kH - 1}}), ends);
}

TEST_F(TreScreen, WireframeDrawsTheOutlineInTheColourOverAnything)
{
  Tre_SetBkgColor(0);
  Tre_ClearBuffer(TRE_CLEAR_PIXELS);
  // Depths nearer than the outline's: the outline ignores them.
  for (int32_t i = 0; i < kW * kH; i++) gZBuffer[i] = 0;
  Tre_SetColor(0xF800);
  const TreQuadIdx q = TreProjectedPolygon({{2, 2, -500}, {2, 12, -500}, {12, 2, -500}});
  Tre_QuadIdxDrawWire(&q);
  // A right triangle past the right edge, clipped.
  const TreQuadIdx clipped = TreProjectedPolygon({{30, 20, -500}, {30, 25, -500}, {kW + 10, 20, -500}});
  Tre_QuadIdxDrawWire(&clipped);
  std::set<std::pair<int32_t, int32_t>> want;
  for (int32_t i = 2; i <= 12; i++) {
    want.insert({i, 2});
    want.insert({2, i});
    want.insert({i, 14 - i});
  }
  for (int32_t x = 30; x < kW; x++) want.insert({x, 20});
  for (int32_t y = 20; y <= 25; y++) want.insert({30, y});
  std::set<std::pair<int32_t, int32_t>> drawn;
  for (int32_t y = 0; y < kH; y++)
    for (int32_t x = 0; x < kW; x++)
      if (gFrameBuffer.pixels[y * kW + x] == 0xF800) drawn.insert({x, y});
  // The slanted clipped edge: some pixels between the two right-hand rows.
  std::set<std::pair<int32_t, int32_t>> extra;
  for (const auto &p : drawn)
    if (!want.count(p)) extra.insert(p);
  for (const auto &p : want) EXPECT_TRUE(drawn.count(p)) << p.first << "," << p.second;
  for (const auto &p : extra) {
    EXPECT_GT(p.first, 30);
    EXPECT_GT(p.second, 20);
    EXPECT_LE(p.second, 25);
  }
  EXPECT_FALSE(extra.empty());
}

}  // namespace
