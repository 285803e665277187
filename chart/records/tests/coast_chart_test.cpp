// The coast charts of the default card (chart/data/coast, made from the
// GSHHG shorelines by tools/coast/make-coast.sh) against their source: at
// every level, each sample point of the source shoreline that the generator
// kept (samples.txt) lies within one pixel at the level's own range (one
// stored unit at zoom shift 14) of the level's shoreline as the chart
// reader decodes it. Rings the level leaves out as smaller than three of its
// pixels are not asked for. The charts and samples are committed, so the
// test needs no GMT.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "chart/files/cha_reader.h"
#include "chart/slots/cdt_context.h"
#include "chart/records/ch2_layer.h"
#include "chart/maps/ch2_mapdir.h"
#include "chart/records/ch2_vector.h"
#include "chart/slots/ctk2r_view.h"
#include "chart/tests/card_fixture.h"
#include "chart/tests/chart_test_util.h"
#include "chart/tests/chart_view_fixture.h"
#include "chart/tests/content_test_util.h"
#include "kernel/navmaths/nv_position.h"

namespace {

const std::string kDir = std::string(PLOTTER_SOURCE_DIR) + "/chart/data/coast";

struct Sample {
  double x, y;    // Mercator metres
  double extent;  // metres, of the source ring
};

std::vector<Sample> ReadSamples()
{
  std::ifstream in(kDir + "/samples.txt");
  std::vector<Sample> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ls(line);
    double lon = 0, lat = 0, extent = 0;
    ls >> lon >> lat >> extent;
    DegrPos d{lat, lon};
    MeterPos m{};
    if (nv_DegrToMeter(&d, &m) == QMX_SUCCESS) out.push_back({double(m.x), double(m.y), extent});
  }
  return out;
}

struct Segment {
  double ax, ay, bx, by;
};

// One map's shoreline in stored units, bucketed by squares of 64 units.
struct MapShore {
  MapHeader header;
  double unit = 0;   // metres a stored unit
  int32_t size = 0;  // stored units a side
  std::map<std::pair<int32_t, int32_t>, std::vector<Segment>> buckets;

  void Add(const contenttest::XY &a, const contenttest::XY &b)
  {
    const Segment s{double(a.x), double(a.y), double(b.x), double(b.y)};
    for (int32_t bx = std::min(a.x, b.x) / 64 - 1; bx <= std::max(a.x, b.x) / 64 + 1; ++bx)
      for (int32_t by = std::min(a.y, b.y) / 64 - 1; by <= std::max(a.y, b.y) / 64 + 1; ++by)
        buckets[{bx, by}].push_back(s);
  }

  // The distance in units from (x, y) to the nearest shoreline within the
  // point's bucket, or a large value.
  double Distance(double x, double y) const
  {
    auto it = buckets.find({int32_t(x) / 64, int32_t(y) / 64});
    double best = 1e9;
    if (it == buckets.end()) return best;
    for (const Segment &s : it->second) {
      const double dx = s.bx - s.ax, dy = s.by - s.ay, len2 = dx * dx + dy * dy;
      double t = len2 > 0 ? std::clamp(((x - s.ax) * dx + (y - s.ay) * dy) / len2, 0.0, 1.0) : 0.0;
      best = std::min(best, std::hypot(x - s.ax - t * dx, y - s.ay - t * dy));
    }
    return best;
  }
};

std::vector<MapShore> ReadLevel(const std::vector<uint8_t> &bytes)
{
  LoadAsBaseMap(bytes);
  static MapDirectory dir;
  ch2_ClearMapDirectory(&dir);
  int32_t count = 0;
  ch2_LoadMapDirectory(0, &dir, &count);
  std::vector<MapShore> maps;
  for (int32_t i = 0; i < count; ++i) {
    MapShore shore;
    shore.header = dir.map[i];
    shore.size = dir.map[i].width / 16384;
    shore.unit = (double(dir.map[i].x2) - dir.map[i].x1) / shore.size;
    MapContext map;
    chartview::SetView(&map, dir.map[i], 14, 0, 0, shore.size, shore.size, 5);
    LayerInfo layer;
    FeatureInfo feature{};
    for (QMX_Status s = ch2_GetLayer(&map, &layer, 1); s == QMX_SUCCESS; s = ch2_GetLayer(&map, &layer, 0)) {
      if (layer.code != 173) continue;
      while (ch2_GetFeature(&map, &layer, &feature, 0) == QMX_SUCCESS) {
        contenttest::Outline o = contenttest::Decode(&map, &layer, &feature);
        for (const auto &part : o.parts)
          for (size_t k = 1; k < part.size(); ++k) shore.Add(part[k - 1], part[k]);
      }
    }
    maps.push_back(std::move(shore));
  }
  return maps;
}

TEST(CoastChart, EveryLevelsShorelineLiesWithinAPixelOfTheSource)
{
  const std::vector<Sample> samples = ReadSamples();
  ASSERT_GT(samples.size(), 1000u) << "samples.txt missing or short";
  const char *files[] = {"LIG001", "LIG002", "LIG004", "LIG008", "LIG016", "LIG032", "LIG064", "LIG256"};
  double lastUnit = 0;
  for (const char *name : files) {
    std::ifstream in(kDir + "/" + name + ".kt2", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty()) << name;
    ASSERT_LE(bytes.size(), 512000u) << name;
    const std::vector<MapShore> maps = ReadLevel(bytes);
    ASSERT_FALSE(maps.empty()) << name;
    EXPECT_GT(maps[0].unit, lastUnit * 1.8) << name << ": each level twice as coarse as the one before";
    lastUnit = maps[0].unit;
    size_t checked = 0, far = 0;
    double worst = 0;
    for (const Sample &s : samples) {
      if (s.extent < 3 * maps[0].unit) continue;
      double best = 1e9;
      bool held = false;
      for (const MapShore &m : maps) {
        const double x = (s.x - m.header.x1) / m.unit, y = (s.y - m.header.y1) / m.unit;
        if (x < 2 || y < 2 || x > m.size - 2 || y > m.size - 2) continue;
        held = true;
        best = std::min(best, m.Distance(x, y));
      }
      if (!held) continue;
      ++checked;
      worst = std::max(worst, best);
      if (best > 1.0) ++far;
    }
    EXPECT_GT(checked, samples.size() / 4) << name;
    EXPECT_EQ(0u, far) << name << ": " << far << " of " << checked << " points farther than a pixel, worst " << worst;
    std::printf("%s: %zu maps, %zu points checked, farthest %.2f pixels\n", name, maps.size(), checked, worst);
  }
}

// The charts on a card beside the world base map: at the simulator's start
// off Genoa each level is the map chosen at its own range (the widest one
// at 512 NM too), the world base map at its own 97 NM (it wins the tie at
// 128 NM) and beyond 512 NM, and every view is centred on the position, so
// the zoom keys walk from the world down to 1 NM without a gap.
class CoastCardTest : public CardTest {};

TEST_F(CoastCardTest, EachLevelIsChosenAtItsOwnRange)
{
  std::filesystem::copy_file(std::string(PLOTTER_SOURCE_DIR) + "/chart/data/plani.kt2",
                             tree_.path("/mnt/NAND/plani.kt2"), std::filesystem::copy_options::overwrite_existing);
  cha_CloseChartFile();
  cha_InitChartFile();
  double start = 0;
  ASSERT_EQ(cha_InitView(480, 234, &start), QMX_SUCCESS);
  const char *files[] = {"LIG001", "LIG002", "LIG004", "LIG008", "LIG016", "LIG032", "LIG064", "LIG256"};
  for (const char *name : files) {
    std::filesystem::copy_file(kDir + "/" + name + ".kt2", ChartPath(std::string(name) + ".kt2"));
    ASSERT_EQ(cha_OpenChartFile(name, 0), QMX_SUCCESS) << name;
  }
  DegrPos d{44.0 + 23.3 / 60.0, 8.0 + 56.0 / 60.0};
  MeterPos at{};
  ASSERT_EQ(nv_DegrToMeter(&d, &at), QMX_SUCCESS);
  const struct {
    double range;
    int chart;  // 1-8 the files in order, 0 the world base map
    double shown;
    bool centred = true;  // at 512 NM the view is nearly the whole map and stays inside it
  } cases[] = {{1, 1, 1},      {2, 2, 2},      {4, 3, 4},      {8, 4, 8},     {16, 5, 16},
               {32, 6, 32},    {64, 7, 64},    {128, 0, 97.3}, {256, 8, 256}, {512, 8, 512, false},
               {1024, 0, 778}, {4096, 0, 3113}};
  for (const auto &c : cases) {
    int32_t centred = 0;
    const QMX_Status st = ctk2r_ChooseView(&KT2MapContext, &KT2MapDirectory, &at, 1, c.range, 0, 0, &centred);
    EXPECT_TRUE(st == QMX_SUCCESS || st == CH2_VIEW_UNCHANGED) << c.range << ": " << std::hex << st;
    EXPECT_EQ(c.chart, KT2MapContext.header.chart) << c.range;
    double shown = 0;
    ASSERT_EQ(ctk2r_GetViewRange(&KT2MapContext, &shown), QMX_SUCCESS);
    EXPECT_NEAR(c.shown, shown, c.shown * 0.05) << c.range;
    if (c.centred) {
      EXPECT_EQ(1, centred) << c.range;
    }
  }
}

TEST_F(CoastCardTest, TheBaseMapWritesOnlyThePagesItNeeds)
{
  // The base map's memory as at start: never written.
  const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t first = (reinterpret_cast<uintptr_t>(PlaniMem) + page - 1) / page * page;
  const uintptr_t end = (reinterpret_cast<uintptr_t>(PlaniMem) + CHA_PLANI_SIZE) / page * page;
  ASSERT_EQ(madvise(reinterpret_cast<void *>(first), end - first, MADV_DONTNEED), 0);

  // A long file that is no base map, then the real one: the bytes the
  // first left past the second are cleared, the pages past both untouched.
  const size_t longer = 300000;
  {
    std::ofstream bad(tree_.path("/mnt/NAND/plani.kt2"), std::ios::binary | std::ios::trunc);
    bad << std::string(longer, '\x55');
  }
  cha_CloseChartFile();
  cha_InitChartFile();
  double start = 0;
  cha_InitView(480, 234, &start);
  std::filesystem::copy_file(std::string(PLOTTER_SOURCE_DIR) + "/chart/data/plani.kt2",
                             tree_.path("/mnt/NAND/plani.kt2"), std::filesystem::copy_options::overwrite_existing);
  ASSERT_EQ(cha_InitView(480, 234, &start), QMX_SUCCESS);
  const size_t length = std::filesystem::file_size(tree_.path("/mnt/NAND/plani.kt2"));
  ASSERT_LT(length, longer);
  EXPECT_TRUE(std::all_of(PlaniMem + length, PlaniMem + longer, [](uint8_t b) { return b == 0; }));
  const uintptr_t after = (reinterpret_cast<uintptr_t>(PlaniMem) + longer + page - 1) / page * page;
  std::vector<unsigned char> resident((end - after) / page);
  ASSERT_EQ(mincore(reinterpret_cast<void *>(after), end - after, resident.data()), 0);
  EXPECT_EQ(std::count_if(resident.begin(), resident.end(), [](unsigned char r) { return (r & 1) != 0; }), 0);
}

}  // namespace
