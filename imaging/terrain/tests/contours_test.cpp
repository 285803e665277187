// Contour bands and lines: band numbers, requantizing, boundary marking, the
// contour operation's checks and grid scaling, and the lines of a cone and
// an inclined plane against an independent iso-line tracer.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <fstream>
#include <sstream>

#include "imaging/terrain/tests/terrain_encoder.h"
#include "imaging/terrain/tests/terrain_fixture.h"
#include "tools/common/tl_png.h"

namespace {

using namespace dam;

constexpr int16_t kNoData = static_cast<int16_t>(0x8080);

struct Grid16 {
  std::vector<int16_t> cells;
  DamTexture t;
  Grid16(int32_t w, int32_t h, int16_t fill = 0) : cells(static_cast<size_t>(w * h), fill)
  {
    t = {0, w, h, reinterpret_cast<uint8_t *>(cells.data()), 2};
  }
  int16_t &at(int32_t x, int32_t y) { return cells[static_cast<size_t>(x + y * t.width)]; }
};

TEST(ContourBands, BandsOfHeights)
{
  EXPECT_EQ(3277, DamTexture_BandScale(5.0f));
  struct Case {
    float interval;
    int32_t z;
    int16_t band;
  } cases[] = {{5, 40, 1}, {5, 39, 0}, {5, -1, -1}, {5, 0, 0}, {5, 80, 2}, {5, -41, -2}, {0.5f, 4, 1}, {0.5f, -4, -1}};
  for (const Case &c : cases) {
    Grid16 g(1, 1, 99);
    const int32_t p[3] = {0, 0, c.z};
    DamTexture_RasterizeTriangleInside(&g.t, p, p, p, DamTexture_BandScale(c.interval));
    EXPECT_EQ(c.band, g.at(0, 0)) << c.interval << " " << c.z;
  }
}

TEST(ContourBands, TrianglesFillTheirCellsClipped)
{
  // A plane z = 8 x + 16 y eighths (1 m and 2 m a cell) over an 8 x 8
  // square cut into the two kinds of right triangles, half outside the grid.
  Grid16 g(6, 6, kNoData);
  auto z = [](int32_t x, int32_t y) { return 8 * x + 16 * y; };
  const int32_t tri[] = {// legs along the axes: right angle at (0, 0)
                         0, 0, z(0, 0), 8, 0, z(8, 0), 0, 8, z(0, 8),
                         // hypotenuse along the axes: (8, 0)-(0, 8) is not, so take the apex
                         // (4, 4) over the hypotenuse (8, 8)-(8, 0) ... split at its midpoint
                         4, 4, z(4, 4), 8, 8, z(8, 8), 8, 0, z(8, 0),
                         // and the rest of the square: right angle at (8, 8)
                         8, 8, z(8, 8), 0, 8, z(0, 8), 8, 0, z(8, 0)};
  DamTexture_DrawContourBandsRect(&g.t, tri, 9, 1.0f);
  for (int32_t y = 0; y < 6; y++)
    for (int32_t x = 0; x < 6; x++) EXPECT_EQ(x + 2 * y, g.at(x, y)) << x << "," << y;
}

TEST(ContourBands, Requantizing)
{
  struct Case {
    float ratio;
    int16_t in, out;
  } cases[] = {
      {2.0f, 7, 3},   {2.0f, -7, -4}, {2.0f, kNoData, static_cast<int16_t>(kNoData >> 1)},
      {3.0f, 31, 10}, {3.0f, 29, 9},  {1.5f, 30, 20},
      {1.5f, 31, 20}, {4.0f, 17, 4},  {1.0f, 5, 5},
  };
  for (const Case &c : cases) {
    Grid16 g(2, 1, c.in);
    int16_t value = c.in;
    DamTexture_Requantize(&g.t, c.ratio, &value);
    EXPECT_EQ(c.out, g.at(0, 0)) << c.ratio << " " << c.in;
    EXPECT_EQ(c.out, value) << c.ratio << " " << c.in;
  }
  // 10 m to 30 m: multiply by 5461, shift by 14.
  Grid16 g(1, 1, 1000);
  DamTexture_Requantize(&g.t, 3.0f, nullptr);
  EXPECT_EQ((5461 * 1000 + 1) >> 14, g.at(0, 0));
  // A finer scale has nothing to go to: left alone.
  DamTexture_Requantize(&g.t, 0.5f, nullptr);
  EXPECT_EQ((5461 * 1000 + 1) >> 14, g.at(0, 0));
}

TEST(ContourBands, BoundsMarkTheLowerSide)
{
  // Grid 5 x 4 for an image 4 x 3: band 0 on the left, 1 on the right of
  // column 2, and a no-data cell at (0, 0).
  Grid16 g(5, 4);
  for (int32_t y = 0; y < 4; y++)
    for (int32_t x = 0; x < 5; x++) g.at(x, y) = x >= 2 ? 1 : 0;
  g.at(0, 0) = kNoData;
  Grid16 image(4, 3, 0x1111);
  const float one[] = {1.0f};
  const uint16_t red[] = {0xF800};
  ASSERT_EQ(0, DamTexture_DrawContourLines(&g.t, &image.t, 1, one, red));
  for (int32_t y = 0; y < 3; y++)
    for (int32_t x = 0; x < 4; x++)
      EXPECT_EQ(x == 1 ? static_cast<int16_t>(0xF800) : 0x1111, image.at(x, y)) << x << "," << y;
  // A single band marks nothing; intervals that do not ascend are refused
  // before anything is drawn.
  Grid16 flat(5, 4, 3), blank(4, 3, 0x1111);
  const float two[] = {5.0f, 10.0f}, down[] = {10.0f, 5.0f}, zero[] = {0.0f};
  const uint16_t colours[] = {1, 2};
  EXPECT_EQ(0, DamTexture_DrawContourLines(&flat.t, &blank.t, 2, two, colours));
  EXPECT_EQ(DAM_ERR_RECT, DamTexture_DrawContourLines(&g.t, &blank.t, 2, down, colours));
  EXPECT_EQ(DAM_ERR_RECT, DamTexture_DrawContourLines(&g.t, &blank.t, 1, zero, colours));
  for (int16_t v : blank.cells) EXPECT_EQ(0x1111, v);
  // The inverted variant: rows bottom up, no empty cells.
  Grid16 inv(4, 3, 0x1111);
  g.at(0, 0) = 0;
  ASSERT_EQ(0, DamTexture_DrawContourLinesInvert(&g.t, &inv.t, 1, one, red));
  for (int32_t y = 0; y < 3; y++)
    for (int32_t x = 0; x < 4; x++)
      EXPECT_EQ(x == 1 ? static_cast<int16_t>(0xF800) : 0x1111, inv.at(x, y)) << x << "," << y;
}

TEST(ContourBands, Textures)
{
  DamTexture t = {7, 0, 0, nullptr, 0};
  EXPECT_EQ(-4, InitDamTexture(&t, 100, 64));
  EXPECT_EQ(-4, InitDamTexture(&t, 64, 0));
  ASSERT_EQ(0, InitDamTexture(&t, 64, 32));
  EXPECT_EQ(0, t.lead);
  EXPECT_EQ(3, t.bytesPerPixel);
  EXPECT_EQ(0xFF, t.data[64 * 32 * 3 - 1]);
  ReleaseDamTexture(&t);
  EXPECT_EQ(nullptr, t.data);
  EXPECT_EQ(0, t.width);
  ReleaseDamTexture(&t);
}

TEST(ContourPlan, ShiftsAndCells)
{
  struct Case {
    int64_t w, h;
    int32_t W, H;
    double G;
    int32_t ok, s1, s2;
    int64_t cols, rows;
  } cases[] = {
      {640 * 8, 640 * 8, 64, 64, 10, 1, 0, 0, 65, 65},    // a pixel a grid step
      {2400 * 8, 2400 * 8, 80, 80, 10, 1, 2, 2, 61, 61},  // 3 steps a pixel: s1 = 2, cells of 4
      {640 * 8, 320 * 8, 128, 64, 10, 1, 1, 1, 129, 65},  // half a step: cells of 5 m
      {640 * 8, 640 * 8, 64, 64, 0, 0, 0, 0, 0, 0},       // no grid step
      {4, 4, 64, 64, 10, 0, 0, 0, 0, 0},                  // below a step
  };
  for (const Case &c : cases) {
    DamContourPlan p = {};
    SCOPED_TRACE(testing::Message() << c.w / 8 << " m over " << c.W);
    ASSERT_EQ(c.ok, DamContour_Plan(c.w, c.h, c.W, c.H, c.G, &p));
    if (!c.ok) continue;
    EXPECT_EQ(c.s1, p.s1);
    EXPECT_EQ(c.s2, p.s2);
    EXPECT_EQ(c.cols, p.cols);
    EXPECT_EQ(c.rows, p.rows);
  }
}

// ---- The contour operation ------------------------------------------------

constexpr double kOX = 300000.0, kOY = 6000000.0;

// columns x rows tiles of 64 grid steps of 10 m, heights (eighths) from
// f(x, y) in dataset metres.
template <typename F>
tw::DatasetSpec Terrain(int32_t columns, int32_t rows, F f)
{
  tw::DatasetSpec d = tw::GridDataset(columns, rows, 640, 65, kOX, kOY);
  for (tw::TileSpec &t : d.tiles) {
    std::vector<int32_t> z(65 * 65);
    for (int32_t y = 0; y < 65; y++)
      for (int32_t x = 0; x < 65; x++) z[static_cast<size_t>(x + 65 * y)] = f(t.x0 + 10 * x, t.y0 + 10 * y);
    tw::EncodeHeights(&t, z);
  }
  d.minZ = -1000;
  d.maxZ = 1000;
  return d;
}

// The apex lies off every level.
int32_t Cone(double x, double y) { return static_cast<int32_t>(8 * (41 - 0.12 * std::hypot(x - 320, y - 320))); }
int32_t Incline(double x, double y) { return static_cast<int32_t>(8 * (0.05 * x + 0.02 * y - 10)); }

class ContourTest : public TerrainTest {
 protected:
  int32_t CacheSlots() const override { return 512; }
};

TEST_F(ContourTest, ChecksAndResults)
{
  ASSERT_NE(0, OpenDataset(Write(Terrain(2, 1, Incline)).c_str()));
  Grid16 image(100, 50, 0x1234), grid(101, 51), small(100, 50);
  const float interval[] = {5.0f};
  const uint16_t colour[] = {0xF800};
  struct Case {
    const char *what;
    double w, h;
    DamTexture *grid;
    uint8_t gridBytes;
    int32_t result;
  } cases[] = {
      {"200 x 103 m", 200, 103, &grid.t, 2, DAM_ERR_RECT},
      {"200 x 101 m", 200, 101, &grid.t, 2, 0},
      {"own grid", 200, 100, nullptr, 2, 0},
      {"grid 100 x 50", 200, 100, &small.t, 2, DAM_ERR_GRID_SIZE},
      {"grid of bytes", 200, 100, &small.t, 1, DAM_ERR_GRID_CELL},  // the byte test first
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    if (c.grid != nullptr) c.grid->bytesPerPixel = c.gridBytes;
    const DamRect r = {kOX + 100, kOY + 100, kOX + 100 + c.w, kOY + 100 + c.h};
    EXPECT_EQ(c.result, GetContourLines(&r, &image.t, 1, interval, colour, nullptr, 0, c.grid));
  }
  // Over no tile: 0 and the image untouched.
  Grid16 untouched(100, 50, 0x1234);
  const DamRect away = {kOX - 5000, kOY, kOX - 4800, kOY + 100};
  EXPECT_EQ(0, GetContourLines(&away, &untouched.t, 1, interval, colour, nullptr, 0, nullptr));
  for (int16_t v : untouched.cells) ASSERT_EQ(0x1234, v);
  // Intervals that do not ascend.
  const float down[] = {10.0f, 5.0f};
  const uint16_t two[] = {1, 2};
  const DamRect r = {kOX + 100, kOY + 100, kOX + 300, kOY + 200};
  EXPECT_EQ(DAM_ERR_RECT, GetContourLines(&r, &untouched.t, 2, down, two, nullptr, 0, nullptr));
  EXPECT_EQ(0, GetLoadedTiles(nullptr, 0));  // the tiles it loaded released
}

TEST_F(ContourTest, ATileThatDoesNotLoad)
{
  Write(Terrain(2, 1, Incline));
  std::remove(Host(Board("T0001.dam")).c_str());
  ASSERT_NE(0, OpenDataset(Board("area.dds").c_str()));
  Grid16 image(128, 64, 0x1234);
  const float interval[] = {5.0f};
  const uint16_t colour[] = {0xF800};
  const DamRect r = {kOX, kOY, kOX + 1280, kOY + 640};
  EXPECT_EQ(DAM_ERR_TILE_FILE, GetContourLines(&r, &image.t, 1, interval, colour, nullptr, 0, nullptr));
  EXPECT_EQ(0, GetTileStatus(0));
  for (int16_t v : image.cells) ASSERT_EQ(0x1234, v);
}

// Iso-lines of a height grid (metres, row 0 at the top) traced by
// skimage.measure.find_contours: segments (r0, c0, r1, c1) a level, or
// nothing when the module is missing.
bool TraceIsoLines(const std::string &dir, const std::vector<double> &heights, int32_t w, int32_t h,
                   const std::vector<double> &levels, std::vector<std::vector<double>> *segments)
{
  // The system's Python, which has the Debian modules.
  const std::string python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  if (std::system((python + " -c 'import skimage.measure' >/dev/null 2>&1").c_str()) != 0) return false;
  {
    std::ofstream f(dir + "/heights.txt");
    f.precision(10);
    for (int32_t r = 0; r < h; r++) {
      for (int32_t c = 0; c < w; c++) f << heights[static_cast<size_t>(c + r * w)] << ' ';
      f << '\n';
    }
  }
  std::ostringstream levelList;
  for (double l : levels) levelList << l << ',';
  const std::string script =
      "import numpy, skimage.measure\n"
      "g = numpy.loadtxt('" +
      dir +
      "/heights.txt', ndmin=2)\n"
      "with open('" +
      dir +
      "/lines.txt', 'w') as out:\n"
      "  for level in [" +
      levelList.str() +
      "]:\n"
      "    for line in skimage.measure.find_contours(g, level):\n"
      "      for a, b in zip(line[:-1], line[1:]):\n"
      "        out.write('%r %r %r %r\\n' % (a[0], a[1], b[0], b[1]))\n";
  std::ofstream(dir + "/trace.py") << script;
  if (std::system((python + " " + dir + "/trace.py").c_str()) != 0) return false;
  std::ifstream in(dir + "/lines.txt");
  std::vector<double> s(4);
  while (in >> s[0] >> s[1] >> s[2] >> s[3]) segments->push_back(s);
  return true;
}

double SegmentDistance(double r, double c, const std::vector<double> &s)
{
  const double dr = s[2] - s[0], dc = s[3] - s[1], len = dr * dr + dc * dc;
  double t = len > 0 ? ((r - s[0]) * dr + (c - s[1]) * dc) / len : 0;
  t = std::max(0.0, std::min(1.0, t));
  return std::hypot(r - (s[0] + t * dr), c - (s[1] + t * dc));
}

void SavePicture(const std::string &name, const Grid16 &image)
{
  const std::string dir = std::string(PLOTTER_TEST_PICTURES) + "/../imaging";
  std::filesystem::create_directories(dir);
  tl_png_Write((dir + "/" + name).c_str(), image.t.width, image.t.height,
               [&](int32_t x, int32_t y) {
                 return static_cast<uint16_t>(image.cells[static_cast<size_t>(x + y * image.t.width)]);
               },
               2);
}

// The lines of a surface over one tile drawn pixel for grid point, against
// the traced iso-lines; the picture with 5 m and 10 m lines.
template <typename F>
void CheckAgainstTracer(const std::string &root, const std::string &dds, F f, const std::string &name)
{
  const int32_t W = 64, H = 64;

  ASSERT_NE(0, OpenDataset(dds.c_str()));
  const DamRect r = {kOX, kOY, kOX + 640, kOY + 640};
  const float fine[] = {5.0f};
  const uint16_t mark[] = {0xFFFF};
  Grid16 image(W, H, 0), grid(W + 1, H + 1);
  std::vector<int32_t> vertices(3 * 60000);
  ASSERT_EQ(0, GetContourLines(&r, &image.t, 1, fine, mark, vertices.data(), 60000, &grid.t));
  // Grid cell (row, column) holds the band of the ground at (10 column,
  // 640 - 10 row) metres: exact.
  std::vector<double> metres(static_cast<size_t>((W + 1) * (H + 1)));
  for (int32_t row = 0; row <= H; row++)
    for (int32_t col = 0; col <= W; col++) {
      const int32_t z = f(10 * col, 640 - 10 * row);
      metres[static_cast<size_t>(col + row * (W + 1))] = z / 8.0;
      ASSERT_EQ((3277 * z) >> 17, grid.at(col, row)) << col << "," << row;
    }
  std::vector<double> levels;
  for (int32_t k = -20; k <= 20; k++) levels.push_back(5.0 * k);
  std::vector<std::vector<double>> segments;
  if (!TraceIsoLines(root, metres, W + 1, H + 1, levels, &segments)) {
    std::cout << "skimage (python3-skimage) is not installed: iso-lines not compared\n";
  } else {
    ASSERT_FALSE(segments.empty());
    int32_t marked = 0;
    for (int32_t row = 0; row < H; row++)
      for (int32_t col = 0; col < W; col++) {
        if (image.at(col, row) == 0) continue;
        marked++;
        double best = 1e9;
        for (const auto &s : segments) best = std::min(best, SegmentDistance(row, col, s));
        EXPECT_LE(best, 1.5) << "marked pixel " << col << "," << row;
      }
    EXPECT_GT(marked, 0);
    for (const auto &s : segments) {
      if (s[0] > H - 1 || s[1] > W - 1) continue;  // the grid's last row and column have no pixel
      double best = 1e9;
      for (int32_t row = 0; row < H; row++)
        for (int32_t col = 0; col < W; col++)
          if (image.at(col, row) != 0) best = std::min(best, std::hypot(row - s[0], col - s[1]));
      EXPECT_LE(best, 1.5) << "crossing " << s[0] << "," << s[1];
    }
  }
  // The picture: 5 m lines in blue, 10 m in red over them.
  Grid16 drawn(W * 4, H * 4, static_cast<int16_t>(0xFFFF)), big((W * 4) + 1, (H * 4) + 1);
  const float both[] = {5.0f, 10.0f};
  const uint16_t colours[] = {0x001F, 0xF800};
  ASSERT_EQ(0, GetContourLines(&r, &drawn.t, 2, both, colours, nullptr, 0, &big.t));
  SavePicture(name, drawn);
}

TEST_F(ContourTest, ConeAgainstIsoLineTracer)
{
  CheckAgainstTracer(root, Write(Terrain(1, 1, Cone)), Cone, "contours-cone.png");
}
TEST_F(ContourTest, InclineAgainstIsoLineTracer)
{
  CheckAgainstTracer(root, Write(Terrain(1, 1, Incline)), Incline, "contours-plane.png");
}

}  // namespace
