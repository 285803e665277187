// The 3D demonstration card read back by the terrain library: the default
// card's coast where the card's coast chart draws it, the simulator's start
// at sea, the sample grid's heights at
// its points, and the sample grid reader's refusals.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "chart/maps/ch2_mapchoice.h"
#include "chart/tests/content_test_util.h"
#include "chartdraw/presentation/tests/pl_draw_fixture.h"
#include "chartdraw/presentation/tests/png_writer.h"
#include "frontend/settings/fe_scheme.h"
#include "imaging/terrain/terrain.h"
#include "imaging/terrain/tests/terrain_writer.h"
#include "kernel/navmaths/nv_position.h"
#include "tools/common/tl_terrain_card.h"

namespace {

constexpr const char *kCharts = "/mnt/CF/OSTRANDI/CHARTS";
constexpr const char *kSampleGrid = "/usr/share/matplotlib/mpl-data/sample_data/topobathy.npz";

std::vector<uint8_t> Slurp(const std::string &path)
{
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class MakeTerrainTest : public ::testing::Test {
 protected:
  std::string root;

  void SetUp() override
  {
    char pattern[] = "/tmp/make-terrain-XXXXXX";
    root = mkdtemp(pattern);
    setenv("PLOTTER_ROOT", root.c_str(), 1);
    ASSERT_EQ(1, dam::InitDamLib(0x300000, nullptr, 4000, 4096, nullptr));
  }
  void TearDown() override
  {
    dam::ShutDownDamLib();
    unsetenv("PLOTTER_ROOT");
    std::filesystem::remove_all(root);
  }

  // Writes the card and opens its dataset with every tile loaded.
  void Open(const TlTerrainCard &card)
  {
    std::string error;
    ASSERT_TRUE(tl_terrain_Write(root, card, &error)) << error;
    const std::string charts = std::string(kCharts) + "/";
    for (const char *file : {".dds", ".d2t", ".kt2"})
      EXPECT_TRUE(std::filesystem::exists(root + charts + card.name + file)) << file;
    for (const char *level : {"1", "2", "3"})
      EXPECT_TRUE(std::filesystem::exists(root + charts + "Topdown/" + card.name + level + ".tpg")) << level;
    EXPECT_EQ(768u, std::filesystem::file_size(root + charts + "3D/hmap.raw"));
    ASSERT_NE(0, dam::OpenDataset((charts + card.name + ".dds").c_str()));
    dam::SetDataPath((charts + "3D/").c_str());
    ASSERT_EQ(64, dam::GetDatasetTileNum());
    for (int32_t t = 0; t < 64; ++t) ASSERT_EQ(1, dam::LoadTile(t)) << t;
  }

  // Every tile's embedded height map as the 3D view reads it (the first
  // rows for the tile's southern part), against the heights: a byte b
  // stands for low + b (high - low) / 255. Read north-up, the tiles across
  // the coast showed land at sea in the height colours.
  static void ExpectEmbeddedHeightMapsFollowTheHeights(const TlTerrainCard &card)
  {
    const auto range = std::minmax_element(card.heights.begin(), card.heights.end());
    const float low = std::floor(*range.first) - 1, high = std::ceil(*range.second) + 1;
    std::vector<uint8_t> image(512 * 512);
    const int32_t perTile = TL_TERRAIN_POINTS - 1;
    for (int32_t t = 0; t < TL_TERRAIN_TILES * TL_TERRAIN_TILES; ++t) {
      dam::DamTextureRequest request{t, 512, 512, image.data(), 1};
      ASSERT_EQ(1, dam::ReadTexture(t, 1, &request)) << t;
      int32_t far = 0;
      for (int32_t j = 8; j < 512; j += 16)
        for (int32_t i = 8; i < 512; i += 16) {
          const double x = (t % TL_TERRAIN_TILES) * perTile + (i + 0.5) * perTile / 512.0;
          const double y = (t / TL_TERRAIN_TILES) * perTile + (j + 0.5) * perTile / 512.0;
          const double expected = (Height(card, x, y) - low) / (high - low) * 255;
          far += std::fabs(image[static_cast<size_t>(i + j * 512)] - expected) > 6;
        }
      EXPECT_LT(far, 20) << "tile " << t << ": " << far << " of 1024 samples";
    }
  }

  // The library's height at grid point (x, y) of the card.
  static float Height(const TlTerrainCard &card, double x, double y)
  {
    float h = 0;
    EXPECT_EQ(1, dam::GetZValue(card.originX + x * TL_TERRAIN_STEP, card.originY + y * TL_TERRAIN_STEP, 0, &h, nullptr,
                                nullptr));
    return h;
  }
};

TEST_F(MakeTerrainTest, DefaultCoastLiesOnTheCoastChartsCoast)
{
  const std::string coast = PLOTTER_SOURCE_DIR "/chart/data/coast/LIG001.kt2";
  TlTerrainCard card;
  std::string error;
  ASSERT_TRUE(tl_terrain_Genoa(coast, &card, &error)) << error;
  Open(card);
  const std::vector<uint8_t> land = tl_terrain_ChartLand(coast, card.originX, card.originY);
  ASSERT_EQ(card.heights.size(), land.size());
  auto isLand = [&](int32_t x, int32_t y) { return land[static_cast<size_t>(x + y * TL_TERRAIN_SIDE)] != 0; };
  // Places of the square: the simulator's start off the harbour and the
  // sea south of it, the city and the hills behind it.
  const struct {
    double latitude, longitude;
    bool land;
  } places[] = {{44 + 23.3 / 60, 8 + 56.0 / 60, false},
                {44 + 20.0 / 60, 8 + 56.0 / 60, false},
                {44 + 25.5 / 60, 8 + 56.5 / 60, true},
                {44 + 27.0 / 60, 9 + 1.0 / 60, true}};
  for (const auto &p : places) {
    DegrPos d{p.latitude, p.longitude};
    MeterPos m{};
    ASSERT_EQ(QMX_SUCCESS, nv_DegrToMeter(&d, &m));
    const double x = double(m.x - card.originX) / TL_TERRAIN_STEP, y = double(m.y - card.originY) / TL_TERRAIN_STEP;
    EXPECT_EQ(p.land, Height(card, x, y) > 0) << p.latitude << " " << p.longitude << ": " << Height(card, x, y);
  }
  // Across every step where the chart goes from land to sea, the height
  // read back changes sign on that very step.
  int32_t crossings = 0, lands = 0;
  float lowest = 0, highest = 0;
  for (int32_t y = 0; y < TL_TERRAIN_SIDE; ++y)
    for (int32_t x = 0; x < TL_TERRAIN_SIDE; ++x) {
      const float h = card.heights[static_cast<size_t>(x + y * TL_TERRAIN_SIDE)];
      lowest = std::min(lowest, h), highest = std::max(highest, h);
      lands += isLand(x, y);
      for (auto [nx, ny] : {std::pair{x + 1, y}, std::pair{x, y + 1}}) {
        if (nx >= TL_TERRAIN_SIDE || ny >= TL_TERRAIN_SIDE || isLand(x, y) == isLand(nx, ny)) continue;
        ++crossings;
        const float here = Height(card, x, y), there = Height(card, nx, ny);
        ASSERT_EQ(isLand(x, y), here > 0) << x << "," << y << " " << here;
        ASSERT_EQ(isLand(nx, ny), there > 0) << nx << "," << ny << " " << there;
      }
    }
  EXPECT_GT(crossings, 500);
  ExpectEmbeddedHeightMapsFollowTheHeights(card);
  EXPECT_GT(lands, TL_TERRAIN_SIDE * TL_TERRAIN_SIDE / 5);
  EXPECT_LT(lands, TL_TERRAIN_SIDE * TL_TERRAIN_SIDE * 4 / 5);
  EXPECT_LT(lowest, -1200);
  EXPECT_GT(highest, 900);
  EXPECT_LT(highest, 1400);
}

// The card's chart round the simulator's start, as the drawing task walks
// it: land areas where the heights are above 0 m, and a pause before the
// coastline (where the dynamic depth contours are drawn). A chart of points
// only never paused there, so no contours were drawn round the start.
TEST(MakeTerrainChart, LandAndCoastlineRoundTheStart)
{
  TlTerrainCard card;
  std::string error;
  ASSERT_TRUE(tl_terrain_Genoa(PLOTTER_SOURCE_DIR "/chart/data/coast/LIG001.kt2", &card, &error)) << error;
  const MapHeader h = contenttest::LoadChart(tl_terrain_Chart(card));
  pltest::ChartArea ca;
  ca.Bind(3);
  // Views of 512 pixels of about 5, 10 and 20 m centred on the start.
  constexpr int32_t kWindow = TL_TERRAIN_TILES * TL_TERRAIN_TILE_METRES;
  const int32_t cx = kWindow / 2, cy = kWindow * 5 / 8;
  const double unit = double(h.x2 - h.x1) / h.width;  // metres of a map pixel
  // Its map shows whole range steps: 1/8 NM at zoom shift 14 (its 1 m units
  // showed 0.099, 0.198 and 0.396 NM, which the range window rounded to 0).
  EXPECT_NEAR(0.125, h.lengthAtZero / CH2_RANGE_FACTOR * 16384, 0.0005);
  int32_t land = 0, sea = 0;
  for (int32_t zoom : {16, 17, 18}) {
    const double metres = std::ldexp(unit, zoom), half = 256 * metres;
    MapContext map;
    chartview::SetView(&map, h, zoom, static_cast<int32_t>(std::lround((card.originX + cx - half - h.x1) / unit)),
                       static_cast<int32_t>(std::lround((card.originY + cy - half - h.y1) / unit)), 512, 512, 10);
    ch2_CountLayers(&map);
    EXPECT_EQ(4, map.layerCount) << zoom;
    plt_SetLayerOnOff(&map, PL_DETAIL_FULL, ca.settings.userGroups);
    ca.Clear();
    const pltest::DrawResult r = ca.Draw(&map);
    ASSERT_EQ(QMX_SUCCESS, r.status);
    EXPECT_EQ(std::vector<int>{173}, r.pauses) << zoom;
    // Land and sea at the grid points of the view, away from the coast.
    int32_t wrong = 0;
    for (int32_t py = 8; py < 504; py += 8)
      for (int32_t px = 8; px < 504; px += 8) {
        const auto gx = static_cast<int32_t>((cx - half + px * metres) / TL_TERRAIN_STEP);
        const auto gy = static_cast<int32_t>((cy - half + py * metres) / TL_TERRAIN_STEP);
        const float z = card.heights[static_cast<size_t>(gx + gy * TL_TERRAIN_SIDE)];
        if (std::fabs(z) < 40) continue;
        const bool brown = ca.At(px, py) == __getbrown();
        (z > 0 ? land : sea) += 1;
        wrong += brown != (z > 0);
      }
    EXPECT_EQ(0, wrong) << zoom;
    if (zoom == 18) {
      std::filesystem::create_directories(PLOTTER_TEST_PICTURES);
      EXPECT_TRUE(pngw::WriteContext(ca.gc, PLOTTER_TEST_PICTURES "/make-terrain-chart.png"));
    }
  }
  EXPECT_GT(land, 300);
  EXPECT_GT(sea, 300);
}

TEST_F(MakeTerrainTest, SampleGridHeightsAtItsPoints)
{
  const std::vector<uint8_t> npz = Slurp(kSampleGrid);
  if (npz.empty()) GTEST_SKIP() << kSampleGrid << " missing";
  TlTerrainCard card;
  std::string error;
  ASSERT_TRUE(tl_terrain_Grid(npz, &card, &error)) << error;
  Open(card);
  TlTopoGrid grid;
  ASSERT_TRUE(tl_terrain_ReadNpz(npz, &grid, &error));
  int32_t points = 0;
  for (int32_t r = 0; r < grid.rows; ++r)
    for (int32_t c = 0; c < grid.columns; ++c) {
      DegrPos d = {grid.latitude[static_cast<size_t>(r)], grid.longitude[static_cast<size_t>(c)] - 360.0};
      MeterPos m{};
      if (nv_DegrToMeter(&d, &m) != QMX_SUCCESS) continue;
      const double x = double(m.x - card.originX) / TL_TERRAIN_STEP, y = double(m.y - card.originY) / TL_TERRAIN_STEP;
      if (x < 1 || y < 1 || x > TL_TERRAIN_SIDE - 2 || y > TL_TERRAIN_SIDE - 2) continue;
      ++points;
      EXPECT_NEAR(grid.topo[static_cast<size_t>(r * grid.columns + c)], Height(card, x, y), 1.0) << r << "," << c;
    }
  EXPECT_GT(points, 50);
}

// A stored zip of named .npy members.
std::vector<uint8_t> Zip(const std::vector<std::pair<std::string, std::vector<uint8_t>>> &members, uint16_t method = 0)
{
  terrainwriter::Bytes b;
  for (const auto &[name, data] : members) {
    b.u32(0x04034B50).u16(20).u16(0).u16(method).u16(0).u16(0).u32(0);
    b.u32(static_cast<uint32_t>(data.size())).u32(static_cast<uint32_t>(data.size()));
    b.u16(static_cast<uint32_t>(name.size())).u16(0).chars(name, name.size()).raw(data);
  }
  return b.b;
}

std::vector<uint8_t> Npy(const std::string &shape, const std::vector<float> &values, const char *descr = "<f4")
{
  std::string header = std::string("{'descr': '") + descr + "', 'fortran_order': False, 'shape': " + shape + ", }";
  header.resize(118, ' ');
  header += '\n';
  terrainwriter::Bytes b;
  b.u8(0x93).chars("NUMPY", 5).u8(1).u8(0).u16(static_cast<uint32_t>(header.size())).chars(header, header.size());
  for (float v : values) b.f32(v);
  return b.b;
}

TEST(SampleGridReader, ReadsAndRefuses)
{
  const auto topo = Npy("(2, 3)", {1, 2, 3, 4, 5, 6}), lon = Npy("(3,)", {10, 11, 12}), lat = Npy("(2,)", {40, 41});
  TlTopoGrid grid;
  std::string error;
  ASSERT_TRUE(
      tl_terrain_ReadNpz(Zip({{"topo.npy", topo}, {"longitude.npy", lon}, {"latitude.npy", lat}}), &grid, &error))
      << error;
  EXPECT_EQ(2, grid.rows);
  EXPECT_EQ(3, grid.columns);
  double h = 0;
  ASSERT_TRUE(tl_terrain_GridHeight(grid, 41, 11, &h));
  EXPECT_DOUBLE_EQ(5, h);
  EXPECT_FALSE(tl_terrain_GridHeight(grid, 39.9, 11, &h));

  std::vector<uint8_t> cut = Zip({{"topo.npy", topo}, {"longitude.npy", lon}, {"latitude.npy", lat}});
  cut.erase(cut.end() - 3, cut.end());
  const struct {
    const char *what;
    std::vector<uint8_t> bytes;
  } bad[] = {
      {"deflated member", Zip({{"topo.npy", topo}, {"longitude.npy", lon}, {"latitude.npy", lat}}, 8)},
      {"member cut short", cut},
      {"latitude missing", Zip({{"topo.npy", topo}, {"longitude.npy", lon}})},
      {"shapes disagree", Zip({{"topo.npy", topo}, {"longitude.npy", Npy("(2,)", {10, 11})}, {"latitude.npy", lat}})},
      {"big-endian",
       Zip({{"topo.npy", Npy("(2, 3)", {1, 2, 3, 4, 5, 6}, ">f4")}, {"longitude.npy", lon}, {"latitude.npy", lat}})},
      {"shorter than its shape",
       Zip({{"topo.npy", Npy("(2, 3)", {1, 2})}, {"longitude.npy", lon}, {"latitude.npy", lat}})},
      {"axis descending",
       Zip({{"topo.npy", topo}, {"longitude.npy", Npy("(3,)", {12, 11, 10})}, {"latitude.npy", lat}})},
  };
  for (const auto &b : bad) EXPECT_FALSE(tl_terrain_ReadNpz(b.bytes, &grid, &error)) << b.what;
}

}  // namespace
