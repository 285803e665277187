// Meshes and heights of encoded tiles: analytic surfaces, full grids,
// sub-tiles, texture coordinates, water depths, budgets, polylines, damaged
// streams, and two pictures of refined meshes.
#include <cmath>
#include <filesystem>
#include <map>
#include <random>

#include "gui/graphics/gr_context.h"
#include "gui/graphics/gr_line.h"
#include "imaging/terrain/tests/terrain_encoder.h"
#include "imaging/terrain/tests/terrain_fixture.h"
#include "tools/common/tl_png.h"

namespace {

using namespace dam;

// One tile of side `side` metres and grid g at the dataset origin, its
// heights (eighths) from f(x, y) in grid units.
template <typename F>
tw::DatasetSpec Surface(uint16_t g, double side, F f, std::vector<int32_t> *heights = nullptr)
{
  tw::DatasetSpec d = tw::GridDataset(1, 1, side, g, 0, 0);
  std::vector<int32_t> z(static_cast<size_t>(g) * g);
  for (int32_t y = 0; y < g; y++)
    for (int32_t x = 0; x < g; x++) z[static_cast<size_t>(x + y * g)] = f(x, y);
  tw::EncodeHeights(&d.tiles[0], z);
  if (heights != nullptr) *heights = z;
  return d;
}

class MeshTest : public TerrainTest {
 protected:
  int32_t CacheSlots() const override { return 512; }

  DamTile *Load(const tw::DatasetSpec &d)
  {
    EXPECT_NE(0, OpenDataset(Write(d).c_str()));
    if (LoadTile(0) != 1) return nullptr;
    return gDatasetMgr.loaded[0];
  }

  // Height at a point in eighths of a grid unit: tree 0, then tree 1.
  static bool Height(DamTile *t, int32_t x, int32_t y, int32_t *z, int32_t *water = nullptr, int32_t face[9] = nullptr)
  {
    return DamTree_GetMeshValue(t->tree0, x, y, z, water, face) || DamTree_GetMeshValue(t->tree1, x, y, z, water, face);
  }
};

TEST_F(MeshTest, PlaneHeightsAreExact)
{
  // z = 2.5 x - 1.25 y + 10 metres over grid units.
  DamTile *t = Load(Surface(33, 3200, [](int32_t x, int32_t y) { return 20 * x - 10 * y + 80; }));
  ASSERT_NE(nullptr, t);
  std::mt19937 random(7);
  for (int32_t k = 0; k < 500; k++) {
    const int32_t x = static_cast<int32_t>(random() % (32 * 8 + 1)), y = static_cast<int32_t>(random() % (32 * 8 + 1));
    int32_t z;
    ASSERT_TRUE(Height(t, x, y, &z)) << x << "," << y;
    const double expected = (20.0 * x - 10.0 * y) / 8.0 + 80;
    EXPECT_NEAR(expected, z, 1.0) << x << "," << y;
  }
}

TEST_F(MeshTest, ParaboloidHeightsInterpolateTheFinestTriangle)
{
  std::vector<int32_t> grid;
  DamTile *t = Load(Surface(
      17, 1600, [](int32_t x, int32_t y) { return (x - 7) * (x - 7) * 8 + (y - 9) * (y - 9) * 5 - 300; }, &grid));
  ASSERT_NE(nullptr, t);
  std::mt19937 random(11);
  for (int32_t k = 0; k < 400; k++) {
    const int32_t x = static_cast<int32_t>(random() % 129), y = static_cast<int32_t>(random() % 129);
    int32_t z, face[9];
    ASSERT_TRUE(Height(t, x, y, &z, nullptr, face));
    // The face is a finest triangle of the grid holding the point.
    double c[3][3];
    for (int32_t i = 0; i < 3; i++) {
      c[i][0] = face[3 * i] / 8.0;
      c[i][1] = face[3 * i + 1] / 8.0;
      c[i][2] = face[3 * i + 2];
      EXPECT_EQ(grid[static_cast<size_t>(face[3 * i] / 8 + face[3 * i + 1] / 8 * 17)], face[3 * i + 2]);
      EXPECT_LE(std::abs(c[i][0] - c[0][0]) + std::abs(c[i][1] - c[0][1]), 1.0);
    }
    const double px = x / 8.0, py = y / 8.0;
    const double det = (c[1][1] - c[2][1]) * (c[0][0] - c[2][0]) + (c[2][0] - c[1][0]) * (c[0][1] - c[2][1]);
    const double l0 = ((c[1][1] - c[2][1]) * (px - c[2][0]) + (c[2][0] - c[1][0]) * (py - c[2][1])) / det;
    const double l1 = ((c[2][1] - c[0][1]) * (px - c[2][0]) + (c[0][0] - c[2][0]) * (py - c[2][1])) / det;
    const double l2 = 1 - l0 - l1;
    EXPECT_GE(std::min({l0, l1, l2}), -1e-9) << x << "," << y;
    EXPECT_NEAR(l0 * c[0][2] + l1 * c[1][2] + l2 * c[2][2], z, 1.0) << x << "," << y;
  }
  // A point on the diagonal is answered by the first tree.
  int32_t z;
  EXPECT_EQ(1, DamTree_GetMeshValue(t->tree0, 8 * 5, 8 * 11, &z, nullptr, nullptr));
  EXPECT_EQ(grid[5 + 11 * 17], z);
}

struct EdgeKey {
  int32_t x0, y0, x1, y1;
  bool operator<(const EdgeKey &o) const { return std::tie(x0, y0, x1, y1) < std::tie(o.x0, o.y0, o.x1, o.y1); }
};

TEST_F(MeshTest, ScreenErrorZeroGivesTheWatertightFullGrid)
{
  const int32_t g = 33;
  DamTile *t = Load(Surface(g, 3200, [](int32_t x, int32_t y) { return (x * 37 + y * 11) % 50; }));
  ASSERT_NE(nullptr, t);
  SetScreenError(0);
  struct Sub {
    int32_t level, column, row;
  } subs[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 0, 1}, {1, 1, 1}, {2, 2, 1}};
  for (const Sub &s : subs) {
    std::vector<int32_t> v(3 * 20000), idx(60000);
    int32_t count = 0, n;
    const int32_t cells = (g - 1) >> s.level, side8 = cells * t->scale;
    if (s.level == 0) {
      n = RefineTileStrip_Fix(0, v.data(), nullptr, nullptr, 20000, idx.data(), 60000, &count);
    } else {
      const int32_t r[4] = {t->x0 + s.column * side8, t->y0 + s.row * side8, t->x0 + (s.column + 1) * side8,
                            t->y0 + (s.row + 1) * side8};
      n = RefineSubTileStrip_Fix(0, r, v.data(), nullptr, nullptr, 0, 20000, idx.data(), 60000, &count);
    }
    ASSERT_GT(n, 0);
    EXPECT_EQ(cells * cells * 2 * 3, count) << s.level << " " << s.column << " " << s.row;
    std::map<EdgeKey, int32_t> edges;
    for (int32_t k = 0; k < count; k += 3)
      for (int32_t e = 0; e < 3; e++) {
        const int32_t a = idx[static_cast<size_t>(k + e)], b = idx[static_cast<size_t>(k + (e + 1) % 3)];
        ASSERT_LT(a, n);
        EdgeKey key = {v[3 * a], v[3 * a + 2], v[3 * b], v[3 * b + 2]};
        if (std::tie(key.x1, key.y1) < std::tie(key.x0, key.y0)) key = {key.x1, key.y1, key.x0, key.y0};
        edges[key]++;
      }
    for (int32_t k = 0; k < n; k++) {
      // Inside the sub-tile (x east; the third value is minus north).
      EXPECT_GE(v[3 * k], s.column * side8);
      EXPECT_LE(v[3 * k], (s.column + 1) * side8);
      EXPECT_GE(-v[3 * k + 2], s.row * side8);
      EXPECT_LE(-v[3 * k + 2], (s.row + 1) * side8);
    }
    int32_t boundary = 0;
    for (const auto &[key, uses] : edges) {
      ASSERT_LE(uses, 2);
      if (uses == 1) boundary++;
    }
    EXPECT_EQ(4 * cells + (s.level == 0 ? 0 : 0), boundary) << "only the outline is used once";
  }
  // The triangle list gives the same triangles, three vertices each.
  std::vector<int32_t> v(3 * 20000);
  EXPECT_EQ((g - 1) * (g - 1) * 2 * 3, RefineTileMesh_Fix(0, v.data(), nullptr, nullptr, 20000));
}

TEST_F(MeshTest, SubTileIndicesOfA257Tile)
{
  DamTile *t = Load(Surface(257, 2560, [](int32_t, int32_t) { return 0; }));
  ASSERT_NE(nullptr, t);
  const int32_t s = t->scale;
  struct Case {
    int32_t x0, y0, x1;  // grid cells
    int32_t level, column, row;
  } cases[] = {
      {0, 0, 128, 1, 0, 0},  {0, 128, 128, 1, 0, 1}, {128, 128, 256, 1, 1, 1}, {0, 0, 256, 0, 0, 0},
      {66, 0, 130, 2, 1, 0}, {64, 64, 128, 2, 1, 1}, {8, 0, 16, 5, 1, 0},      {0, 0, 2, 7, 0, 0},
  };
  for (const Case &c : cases) {
    const int32_t r[4] = {c.x0 * s, c.y0 * s, c.x1 * s, 0};
    int32_t level, column, row;
    ASSERT_EQ(1, DamTile_GetSubTileIndices(t, r, &level, &column, &row));
    EXPECT_EQ(c.level, level) << c.x0 << "," << c.y0 << "," << c.x1;
    EXPECT_EQ(c.column, column) << c.x0 << "," << c.y0 << "," << c.x1;
    EXPECT_EQ(c.row, row) << c.x0 << "," << c.y0 << "," << c.x1;
  }
  // Lower-left quarter: tree 0 only; upper-left: on the diagonal, both.
  SetScreenError(0);
  std::vector<int32_t> v(3 * 70000), idx(200000);
  int32_t count;
  const int32_t lowerLeft[4] = {0, 0, 128 * s, 128 * s};
  EXPECT_EQ(
      128 * 128 * 2 * 3,
      (RefineSubTileStrip_Fix(0, lowerLeft, v.data(), nullptr, nullptr, 0, 70000, idx.data(), 200000, &count), count));
  // Texture coordinates over the whole tile reach 0xFFFF at the far edge.
  std::vector<int32_t> uv(2 * 70000);
  const int32_t upperRight[4] = {128 * s, 128 * s, 256 * s, 256 * s};
  int32_t n = RefineSubTileStrip_Fix(0, upperRight, v.data(), nullptr, uv.data(), 0, 70000, idx.data(), 200000, &count);
  ASSERT_GT(n, 0);
  int32_t maxU = 0, minU = 0x10000;
  for (int32_t k = 0; k < n; k++) {
    maxU = std::max(maxU, uv[2 * k]);
    minU = std::min(minU, uv[2 * k]);
  }
  EXPECT_EQ(0xFFFF, maxU);
  EXPECT_EQ(0x8000, minU);
  // Mode 1 spans the sub-tile.
  n = RefineSubTileStrip_Fix(0, upperRight, v.data(), nullptr, uv.data(), 1, 70000, idx.data(), 200000, &count);
  minU = 0x10000;
  for (int32_t k = 0; k < n; k++) minU = std::min(minU, uv[2 * k]);
  EXPECT_EQ(0, minU);
  // A sub-tile outside the tile gives nothing.
  const int32_t outside[4] = {300 * s, 0, 428 * s, 128 * s};
  EXPECT_EQ(0, RefineSubTileStrip_Fix(0, outside, v.data(), nullptr, nullptr, 0, 70000, idx.data(), 200000, &count));
}

TEST_F(MeshTest, WaterDepthsAndBudgets)
{
  // Heights -10 m and +2 m; water level 0 at every corner.
  tw::DatasetSpec d = Surface(9, 800, [](int32_t x, int32_t) { return x < 4 ? -80 : 16; });
  d.tiles[0].aux = {tw::WaterLevels(0, 0, 0, 0)};
  ASSERT_NE(nullptr, Load(d));
  SetScreenError(0);
  std::vector<int32_t> v(3 * 1000), water(1000);
  const int32_t n = RefineTileMesh_Fix(0, v.data(), water.data(), nullptr, 1000);
  ASSERT_GT(n, 0);
  std::vector<float> fv(3 * 1000), fwater(1000);
  const int32_t fn = RefineTileMesh(0, fv.data(), nullptr, fwater.data(), nullptr, 1000);
  ASSERT_EQ(n, fn);
  for (int32_t k = 0; k < n; k++) {
    const int32_t height = v[3 * k + 1] * 8 / gDamCamera.exaggeration;
    EXPECT_EQ(height == -80 ? 80 : (height == 16 ? 0 : water[k]), water[k]) << k;
    EXPECT_FLOAT_EQ(water[k] / 8.0f, fwater[k]);
  }
  EXPECT_NE(std::find(water.begin(), water.begin() + n, 80), water.begin() + n);
  EXPECT_NE(std::find(fwater.begin(), fwater.begin() + n, 10.0f), fwater.begin() + n);
  // A budget of 3 vertices: nothing fits.
  EXPECT_EQ(0, RefineTileMesh_Fix(0, v.data(), nullptr, nullptr, 3));
  int32_t count = 99;
  std::vector<int32_t> idx(100);
  EXPECT_EQ(0, RefineTileStrip_Fix(0, v.data(), nullptr, nullptr, 3, idx.data(), 100, &count));
  EXPECT_EQ(0, count);
  // A small index buffer ends the mesh with what fits.
  EXPECT_GT(RefineTileStrip_Fix(0, v.data(), nullptr, nullptr, 1000, idx.data(), 10, &count), 0);
  EXPECT_LE(count, 10);
}

TEST_F(MeshTest, RectangleMeshAndErrorBounds)
{
  DamTile *t = Load(Surface(17, 1600, [](int32_t x, int32_t y) { return (x * x + y * 3) % 40; }));
  ASSERT_NE(nullptr, t);
  std::vector<int32_t> v(3 * 5000);
  const int32_t all[4] = {t->x0, t->y0, t->x1, t->y1};
  // Error bound 0: every stored level, flat parts (error 0) as whole
  // triangles; together they cover the tile once.
  const int32_t full = DamTile_GetTileMesh_Fix(t, all, 0, v.data(), 5000);
  EXPECT_LE(full, 16 * 16 * 2 * 3);
  int64_t twiceArea = 0;
  for (int32_t k = 0; k < full; k += 3) {
    const int32_t *p = &v[3 * static_cast<size_t>(k)];
    twiceArea += std::llabs(static_cast<int64_t>(p[3] - p[0]) * (p[7] - p[1]) -
                            static_cast<int64_t>(p[6] - p[0]) * (p[4] - p[1]));
  }
  EXPECT_EQ(2 * 16 * 16, twiceArea);
  // An error bound above the root's: the two root triangles.
  EXPECT_EQ(6, DamTile_GetTileMesh_Fix(t, all, 1 << 20, v.data(), 5000));
  EXPECT_EQ(0, DamTile_GetTileMesh_Fix(t, all, 0, v.data(), 3));
  // A rectangle in one corner takes fewer triangles, all near it.
  const int32_t corner[4] = {t->x0, t->y0, t->x0 + 4 * t->scale, t->y0 + 4 * t->scale};
  const int32_t n = DamTile_GetTileMesh_Fix(t, corner, 0, v.data(), 5000);
  EXPECT_GT(n, 0);
  EXPECT_LT(n, 16 * 16 * 3);
  const int32_t outside[4] = {t->x1 + 8, t->y0, t->x1 + 800, t->y1};
  EXPECT_EQ(0, DamTile_GetTileMesh_Fix(t, outside, 0, v.data(), 5000));
}

TEST_F(MeshTest, DamagedStreamsGiveCoarserMeshes)
{
  tw::DatasetSpec d = Surface(9, 800, [](int32_t x, int32_t y) { return x * y; });
  tw::TileSpec &tile = d.tiles[0];
  tile.levelCount = 22;  // with scale level 1: the most a tile may have
  // Tree 0: a root that refers to itself (an endless chain); tree 1: inline
  // children that run past the block.
  tile.blocks = {{0x35, 0, 0, 0x00, 0x00, 0x00}, {0x33, 0, 0, 0xFF, 0x7F, 0x31, 0, 0}};
  tile.tree0Blocks = 1;
  tile.layout = 0;
  DamTile *t = Load(d);
  ASSERT_NE(nullptr, t);
  SetScreenError(0);
  std::vector<int32_t> v(3 * 100000), idx(300000);
  int32_t count;
  const int32_t n = RefineTileStrip_Fix(0, v.data(), nullptr, nullptr, 100000, idx.data(), 300000, &count);
  EXPECT_GT(n, 0);
  EXPECT_LE(n, 100000);
  int32_t z;
  Height(t, 20, 20, &z);
  const int32_t all[4] = {t->x0, t->y0, t->x1, t->y1};
  EXPECT_GT(DamTile_GetTileMesh_Fix(t, all, 0, v.data(), 100000), 0);
}

TEST(TerrainPolyline, Resampling)
{
  double x[6], y[6];
  const double lx[2] = {0, 10}, ly[2] = {0, 0};
  ASSERT_EQ(0, InterpPolyLine(lx, ly, 2, x, y, 6));
  for (int32_t k = 0; k < 6; k++) EXPECT_NEAR(2.0 * k, x[k], 1e-5);
  ASSERT_EQ(0, InterpPolyLine(lx, ly, 2, x, y, 2));
  EXPECT_EQ(10, x[1]);
  // An L-shaped line of 20: points every 4 along it.
  const double px[3] = {0, 10, 10}, py[3] = {0, 0, 10};
  InterpPolyLine(px, py, 3, x, y, 6);
  EXPECT_NEAR(8, x[2], 1e-5);
  EXPECT_NEAR(2, y[3], 1e-5);
  // A line of no length comes back as its points.
  const double zx[3] = {5, 5, 5}, zy[3] = {7, 7, 7};
  ASSERT_EQ(0, InterpPolyLine(zx, zy, 3, x, y, 6));
  for (int32_t k = 0; k < 6; k++) EXPECT_EQ(5, x[k]);
  int32_t ix[6], iy[6];
  const int32_t fx[2] = {0, 80}, fy[2] = {0, 60};
  ASSERT_EQ(0, InterpPolyLine_Fix(fx, fy, 2, ix, iy, 6));
  EXPECT_EQ((std::vector<int32_t>{0, 16, 32, 48, 64, 80}), std::vector<int32_t>(ix, ix + 6));
  const int32_t zfx[2] = {3, 3};
  ASSERT_EQ(0, InterpPolyLine_Fix(zfx, zfx, 2, ix, iy, 4));
  EXPECT_EQ(3, ix[2]);
}

TEST(TerrainFrustum, StraightDownAndSideways)
{
  ASSERT_EQ(1, InitDamLib(4096, nullptr, 4, 4096, nullptr));
  SetCameraPos_Fix(0, 0, 8000);
  SetCameraViewDirection(0, 0, -1);
  for (int32_t k = 0; k < 4; k++) {
    const int32_t *plane = gDamCamera.planes[k];
    EXPECT_EQ(0, plane[0]);
    EXPECT_EQ(0, plane[1]);
    EXPECT_EQ((64 * (k < 2 ? sinTable[43] : sinTable[21])) >> 8, plane[2]);
  }
  const int32_t below[3] = {100000, -50000, 0};
  EXPECT_EQ(1, DamCamera_BoxIsInViewFrustum(&gDamCamera, below, 80, 80, 0, 0));
  // Looking north (half-angles 43 and 21 steps, about 30 and 15 degrees),
  // boxes well inside and well outside the double-precision frustum.
  SetCameraViewDirection(0, 1, 0);
  const double h = 43 * 2 * M_PI / 512, v = 21 * 2 * M_PI / 512;
  struct Box {
    double x, y, z;
  } boxes[] = {{0, 10000, 0},    {5000, 10000, 0},  {6500, 10000, 0}, {-6500, 10000, 0},
               {0, 10000, 3000}, {0, 10000, -4000}, {0, -10000, 0},   {20000, 10000, 0}};
  for (const Box &b : boxes) {
    const bool inside = std::abs(b.x) < b.y * std::tan(h) && std::abs(b.z) < b.y * std::tan(v) && b.y > 0;
    const int32_t c[3] = {static_cast<int32_t>(b.x * 8), static_cast<int32_t>(b.y * 8),
                          static_cast<int32_t>(8000 + b.z * 8)};
    EXPECT_EQ(inside, DamCamera_BoxIsInViewFrustum(&gDamCamera, c, 8, 8, 0, 0) == 1) << b.x << "," << b.y << "," << b.z;
  }
  // A distance limit rejects far boxes inside the planes.
  const int32_t far[3] = {0, 80000, 8000};
  EXPECT_EQ(1, DamCamera_BoxIsInViewFrustum(&gDamCamera, far, 8, 8, 0, 90000));
  EXPECT_EQ(0, DamCamera_BoxIsInViewFrustum(&gDamCamera, far, 8, 8, 0, 70000));
  EXPECT_EQ(0, DamCamera_BoxIsInViewFrustum(&gDamCamera, far, 0, 8, 0, 0));
  // A damaged tile's box, heights near 2^31 over a width of one: its radius
  // is held to a bound (in view whatever the distance), never overflowing.
  const int32_t behind[3] = {0, -80000, 8000};
  EXPECT_EQ(1, DamCamera_BoxIsInViewFrustum(&gDamCamera, behind, 1, 1, INT32_MAX, 70000));
  EXPECT_EQ(0, DamCamera_BoxIsInViewFrustum(&gDamCamera, behind, -1, 1, INT32_MAX, 0));
  ShutDownDamLib();
}

// Draws a mesh from above (x east, y north) into a picture.
void DrawMesh(const std::string &name, const std::vector<int32_t> &v, const std::vector<int32_t> &idx, int32_t count,
              double scale, const std::vector<std::pair<int32_t, int32_t>> &frustum)
{
  const int32_t w = 520, hgt = 520;
  std::vector<uint32_t> pixels(static_cast<size_t>((w + 1) / 2) * hgt, 0);
  GrContext gc{};
  gr_InitGC(&gc, w, hgt, pixels.data());
  auto px = [&](int32_t k) { return static_cast<int32_t>(v[3 * k] * scale) + 4; };
  auto py = [&](int32_t k) { return static_cast<int32_t>(-v[3 * k + 2] * scale) + 4; };
  gr_SetColor(&gc, 0x07E0);
  for (int32_t k = 0; k < count; k += 3)
    for (int32_t e = 0; e < 3; e++) {
      const int32_t a = idx[static_cast<size_t>(k + e)], b = idx[static_cast<size_t>(k + (e + 1) % 3)];
      gr_SmartDrawLine(&gc, 1, px(a), py(a), px(b), py(b));
    }
  gr_SetColor(&gc, 0xF800);
  for (size_t k = 1; k < frustum.size(); k++)
    gr_SmartDrawLine(
        &gc, 1, static_cast<int32_t>(frustum[0].first * scale) + 4, static_cast<int32_t>(frustum[0].second * scale) + 4,
        static_cast<int32_t>(frustum[k].first * scale) + 4, static_cast<int32_t>(frustum[k].second * scale) + 4);
  const std::string dir = std::string(PLOTTER_TEST_PICTURES) + "/../imaging";
  std::filesystem::create_directories(dir);
  tl_png_Write((dir + "/" + name).c_str(), w, hgt, [&](int32_t x, int32_t y) { return gf_GetPixel(&gc, x, y); });
}

TEST_F(MeshTest, PicturesOfRefinedMeshes)
{
  const int32_t g = 65;
  DamTile *t = Load(Surface(g, 6400, [](int32_t x, int32_t y) {
    return static_cast<int32_t>(800 * std::sin(x / 6.0) * std::cos(y / 9.0)) - 200;
  }));
  ASSERT_NE(nullptr, t);
  std::vector<int32_t> v(3 * 30000), idx(90000);
  int32_t count;
  const double scale = 512.0 / (t->x1 - t->x0);
  SetScreenError(0);
  RefineTileStrip_Fix(0, v.data(), nullptr, nullptr, 30000, idx.data(), 90000, &count);
  EXPECT_EQ((g - 1) * (g - 1) * 6, count);
  DrawMesh("mesh-full.png", v, idx, count, scale, {});
  // A camera at the south-west corner, 300 m up, looking north-east.
  SetFieldOfViewParams(60, 30, 480);
  SetScreenError(2.0f);
  SetCameraPos(200, 200, 300);
  SetCameraViewDirection(0.6f, 1.0f, -0.25f);
  const int32_t n = RefineTileStrip_Fix(0, v.data(), nullptr, nullptr, 30000, idx.data(), 90000, &count);
  EXPECT_GT(n, 0);
  EXPECT_LT(count, (g - 1) * (g - 1) * 6);
  const double a = std::atan2(1.0, 0.6), half = 30 * M_PI / 180;
  const int32_t cx = 200 * 8, cy = 200 * 8, reach = 6400 * 8 * 2;
  DrawMesh(
      "mesh-view.png", v, idx, count, scale,
      {{cx, cy},
       {cx + static_cast<int32_t>(reach * std::cos(a + half)), cy + static_cast<int32_t>(reach * std::sin(a + half))},
       {cx + static_cast<int32_t>(reach * std::cos(a - half)), cy + static_cast<int32_t>(reach * std::sin(a - half))}});
}

}  // namespace
