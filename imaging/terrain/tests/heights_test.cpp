// Heights under points and along polylines, and the height colour map.
#include <cfloat>
#include <cstring>
#include <vector>

#include "imaging/terrain/tests/terrain_encoder.h"
#include "imaging/terrain/tests/terrain_fixture.h"

namespace {

using namespace dam;

constexpr double kOriginX = 500000.0, kOriginY = 4000000.0;
constexpr double kSide = 800.0;  // 9 x 9 grid, 100 m a step

// Eighths of the plane at dataset metres: 0.2 m a metre east, 0.1 m north.
int32_t Plane(double x, double y) { return static_cast<int32_t>(1.6 * x + 0.8 * y) + 40; }

// columns x 1 tiles of the plane.
tw::DatasetSpec PlaneDataset(int32_t columns)
{
  tw::DatasetSpec d = tw::GridDataset(columns, 1, kSide, 9, kOriginX, kOriginY);
  for (tw::TileSpec &t : d.tiles) {
    std::vector<int32_t> z(81);
    for (int32_t y = 0; y < 9; y++)
      for (int32_t x = 0; x < 9; x++) z[static_cast<size_t>(x + 9 * y)] = Plane(t.x0 + 100 * x, t.y0 + 100 * y);
    tw::EncodeHeights(&t, z);
  }
  d.minZ = -100;
  d.maxZ = 1000;
  return d;
}

class HeightsTest : public TerrainTest {
 protected:
  int32_t CacheSlots() const override { return 512; }  // two blocks a tile
  void SetUp() override
  {
    TerrainTest::SetUp();
    std::memset(gHeightColorMap, 0, sizeof gHeightColorMap);
  }
};

TEST_F(HeightsTest, PointHeightsByKind)
{
  ASSERT_NE(0, OpenDataset(Write(PlaneDataset(2)).c_str()));
  float h = 0, depth = 5;
  int32_t tile = -7;
  // Not loaded: 0, no height, depth 0, the tile still named.
  EXPECT_EQ(0, GetZValue(kOriginX + 900, kOriginY + 100, 0, &h, &depth, &tile));
  EXPECT_EQ(FLT_MAX, h);
  EXPECT_EQ(0.0f, depth);
  EXPECT_EQ(1, tile);
  ASSERT_EQ(1, LoadTile(1));
  struct Case {
    double x, y;
    int32_t kind, result;
  } cases[] = {
      {kOriginX + 912.5, kOriginY + 337.5, 0, 1},  // world
      {1200.0, 50.0, 1, 1},                        // dataset
      {1200.0, 50.0, 3, 1},                        // W3D at scale 1
      {1200.0, 50.0, 2, -1},                       // no such kind
      {-5.0, 50.0, 1, -1},                         // in no tile
      {100.0, 100.0, 1, 0},                        // tile 0, not loaded
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " kind " << c.kind);
    h = 0;
    EXPECT_EQ(c.result, GetZValue(c.x, c.y, c.kind, &h, nullptr, nullptr));
    if (c.result == 1) {
      const double dx = c.kind == 0 ? c.x - kOriginX : c.x, dy = c.kind == 0 ? c.y - kOriginY : c.y;
      EXPECT_NEAR(Plane(dx, dy) / 8.0, h, 0.25);
    }
  }
  // The tile query's kinds agree on one point; another kind finds nothing.
  DamTile *t = gDatasetMgr.loaded[1];
  int32_t z1, z2, z3;
  ASSERT_TRUE(DamTile_GetMeshValue(t, 1200 * 8, 400 * 8, 1, &z1, nullptr, nullptr));
  ASSERT_TRUE(DamTile_GetMeshValue(t, 400 * 8, 400 * 8, 2, &z2, nullptr, nullptr));
  ASSERT_TRUE(DamTile_GetMeshValue(t, 4 * 8, 4 * 8, 3, &z3, nullptr, nullptr));
  EXPECT_EQ(Plane(1200, 400), z1);
  EXPECT_EQ(z1, z2);
  EXPECT_EQ(z1, z3);
  EXPECT_EQ(0, DamTile_GetMeshValue(t, 0, 0, 4, &z1, nullptr, nullptr));
  // The face of a point: a finest triangle around it, its edges closing.
  float f[16];
  ASSERT_EQ(1, DamTile_GetFace2D(t, 4 * 8 + 3, 4 * 8 + 2, f));
  EXPECT_FLOAT_EQ(0.0f, f[6] + f[8] + f[10]);
  EXPECT_FLOAT_EQ(0.0f, f[7] + f[9] + f[11]);
  EXPECT_LE(f[12], 4.375f);
  EXPECT_GE(f[14], 4.375f);
  EXPECT_LE(f[13], 4.25f);
  EXPECT_GE(f[15], 4.25f);
  EXPECT_FLOAT_EQ(1.0f, f[14] - f[12]);  // a grid cell across
}

TEST_F(HeightsTest, ProfilesAcrossTilesAndOutside)
{
  ASSERT_NE(0, OpenDataset(Write(PlaneDataset(3)).c_str()));
  ASSERT_EQ(1, LoadTile(2));  // loaded before: stays loaded
  const double xs[] = {kOriginX + 100, kOriginX + 2300}, ys[] = {kOriginY + 400, kOriginY + 400};
  const int32_t n = 23;  // every 100 m
  std::vector<float> metres(n);
  std::vector<double> px(n), py(n);
  ASSERT_EQ(0, GetZProfile(xs, ys, 2, n, 0, metres.data(), px.data(), py.data()));
  for (int32_t k = 0; k < n; k++) {
    EXPECT_NEAR(kOriginX + 100 + 100 * k, px[k], 1e-3);
    EXPECT_NEAR(Plane(100 + 100 * k, 400) / 8.0, metres[k], 0.25) << k;
  }
  EXPECT_EQ(0, GetTileStatus(0));
  EXPECT_EQ(0, GetTileStatus(1));
  EXPECT_EQ(1, GetTileStatus(2));
  // Eighths and 16.16 metres.
  std::vector<int32_t> eighths(n), fixed(n);
  ASSERT_EQ(0, GetZProfile(xs, ys, 2, n, 1, eighths.data(), nullptr, nullptr));
  ASSERT_EQ(0, GetZProfile(xs, ys, 2, n, 2, fixed.data(), nullptr, nullptr));
  for (int32_t k = 0; k < n; k++) EXPECT_EQ(eighths[k] * 8192, fixed[k]);
  // Outside the dataset: the marker in every form.
  const double ox[] = {kOriginX - 500, kOriginX - 100}, oy[] = {kOriginY + 400, kOriginY - 900};
  ASSERT_EQ(0, GetZProfile(ox, oy, 2, 5, 0, metres.data(), nullptr, nullptr));
  for (int32_t k = 0; k < 5; k++) EXPECT_EQ(-99999.0f, metres[k]);
  ASSERT_EQ(0, GetZProfile(ox, oy, 2, 5, 1, eighths.data(), nullptr, nullptr));
  ASSERT_EQ(0, GetZProfile(ox, oy, 2, 5, 2, fixed.data(), nullptr, nullptr));
  for (int32_t k = 0; k < 5; k++) {
    EXPECT_EQ(16777216, eighths[k]);
    EXPECT_EQ(16777216, fixed[k]);
  }
}

TEST_F(HeightsTest, ProfileStopsAtATileThatDoesNotLoad)
{
  tw::DatasetSpec d = PlaneDataset(3);
  Write(d);
  std::remove(Host(Board("T0001.dam")).c_str());
  ASSERT_NE(0, OpenDataset(Board("area.dds").c_str()));
  const double xs[] = {100, 2300}, ys[] = {400, 400};
  std::vector<int32_t> v(23, -5);
  // Through the worker, so that untouched values show.
  std::vector<double> px(23), py(23);
  ASSERT_EQ(0, InterpPolyLine(xs, ys, 2, px.data(), py.data(), 23));
  EXPECT_EQ(0, DatasetMgr_GetZProfile(&gDatasetMgr, px.data(), py.data(), 23, v.data()));
  for (int32_t k = 0; k < 7; k++) EXPECT_EQ(Plane(100 + 100 * k, 400), v[static_cast<size_t>(k)]) << k;
  for (int32_t k = 8; k < 23; k++) EXPECT_EQ(-5, v[static_cast<size_t>(k)]) << k;
  EXPECT_EQ(0, GetTileStatus(0));  // released
}

TEST_F(HeightsTest, ProfileKeepsAtMost64TilesLoaded)
{
  // 70 tiles in a row; the walk releases the oldest before the 65th.
  tw::DatasetSpec d = tw::GridDataset(70, 1, 80, 3, 0, 0);
  for (tw::TileSpec &t : d.tiles) tw::EncodeHeights(&t, std::vector<int32_t>(9, 16));
  ASSERT_NE(0, OpenDataset(Write(d).c_str()));
  const double xs[] = {40, 70 * 80 - 40}, ys[] = {40, 40};
  std::vector<int32_t> v(70);
  ASSERT_EQ(0, GetZProfile(xs, ys, 2, 70, 1, v.data(), nullptr, nullptr));
  for (int32_t k = 0; k < 70; k++) EXPECT_EQ(16, v[static_cast<size_t>(k)]) << k;
  EXPECT_EQ(0, GetLoadedTiles(nullptr, 0));
}

TEST_F(HeightsTest, ColourMapFromStops)
{
  const uint8_t P[3] = {1, 2, 3}, Q[3] = {4, 5, 6}, R[3] = {7, 8, 9};
  uint8_t colours[9];
  std::memcpy(colours, P, 3);
  std::memcpy(colours + 3, Q, 3);
  std::memcpy(colours + 6, R, 3);
  const float h3[] = {-100, 0, 100};
  ASSERT_EQ(1, SetHeightMap(2, h3, colours));
  for (int32_t e = 0; e < 256; e++)
    EXPECT_EQ(0, std::memcmp(gHeightColorMap + 3 * e, e >= 128 ? P : Q, 3)) << e;  // R never drawn

  // 257 stops accepted, 258 refused; the deepest must lie below sea level
  // and the highest above it.
  std::vector<float> h(258);
  std::vector<uint8_t> c(3 * 258);
  for (size_t k = 0; k < h.size(); k++) {
    h[k] = static_cast<float>(k) - 128.0f;
    c[3 * k] = static_cast<uint8_t>(k);
  }
  EXPECT_EQ(1, SetHeightMap(256, h.data(), c.data()));
  EXPECT_EQ(0, SetHeightMap(257, h.data(), c.data()));
  const float atZero[] = {0, 50, 100}, flat[] = {-100, -50, 0};
  EXPECT_EQ(0, SetHeightMap(2, atZero, colours));
  EXPECT_EQ(0, SetHeightMap(2, flat, colours));
  // Bits and files.
  EXPECT_EQ(0, SetHeightMapBits(nullptr));
  std::vector<uint8_t> bits(768, 0x42);
  EXPECT_EQ(1, SetHeightMapBits(bits.data()));
  EXPECT_EQ(0x42, gHeightColorMap[767]);
  WriteBytes(Board("short.map"), std::vector<uint8_t>(100, 7));
  EXPECT_EQ(1, LoadHeightMap(Board("short.map").c_str()));
  for (int32_t k = 0; k < 768; k++) ASSERT_EQ(k < 100 ? 7 : 0xFF, gHeightColorMap[k]) << k;
  EXPECT_EQ(0, LoadHeightMap(Board("none.map").c_str()));
  for (int32_t k = 0; k < 768; k++) ASSERT_EQ(0xFF, gHeightColorMap[k]) << k;
}

TEST_F(HeightsTest, HeightMapRange)
{
  tw::DatasetSpec d = PlaneDataset(2);
  d.tiles[0].heightMap = {std::vector<uint8_t>(16, 1), 64, 2};
  d.tiles[0].heightLow = -20;
  d.tiles[0].heightHigh = 35;
  d.tiles[1].heightMap = {std::vector<uint8_t>(16, 1), 64, 2};
  d.tiles[1].heightLow = d.tiles[1].heightHigh = 5;  // no range
  ASSERT_NE(0, OpenDataset(Write(d).c_str()));
  float lo = 0, hi = 0;
  EXPECT_EQ(0, GetHMapMinMax(0, &lo, &hi));  // not loaded
  ASSERT_EQ(1, LoadTile(0));
  ASSERT_EQ(1, LoadTile(1));
  EXPECT_EQ(1, GetHMapMinMax(0, &lo, &hi));
  EXPECT_EQ(-20.0f, lo);
  EXPECT_EQ(35.0f, hi);
  EXPECT_EQ(0, GetHMapMinMax(1, &lo, &hi));
  EXPECT_EQ(0, GetHMapMinMax(9, &lo, &hi));
}

}  // namespace
