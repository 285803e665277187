// Navaid icon pictures and the card's dataset list.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "chart/card/cfa_card.h"
#include "chartdraw/presentation/pl_icons.h"
#include "kernel/devices/pc_file.h"
#include "kernel/devices/tests/sys_test_tree.h"
#include "kernel/tasks/qmx.h"
#include "kernel/startup/startup.h"
#include "view3d/chartdata/ut_chartdata.h"

namespace {

// Two free tests check ut_DrawNavaid, one for sizes and buffer bounds, the other pixel by pixel
// against the raw icon table. The DatasetListTest fixture builds a chart folder in a test tree and
// marks the card mounted. Its tests create files with Touch and read the names back with List,
// which wraps ut_Available3DDatasets. CF_Status is global, so SetUp sets it again before each
// test.
constexpr uint16_t kBackground = 0xBDD7;

TEST(DrawNavaid, SizesAndBuffers)
{
  const struct {
    int32_t table, index, capacity, width, height;
  } cases[] = {
      {57, 14, 2048, 0, 0},                             // past the last light
      {57, 13, 2048, 18, 18}, {53, 178, 2048, 32, 28},  // 896 pixels: the whole icon
      {53, 3, 500, 17, 28},                             // narrowed to 500 / 28 columns
      {60, 0, 2048, 24, 15},  {64, 11, 2048, 21, 33},  {65, 5, 2048, 22, 37},
      {65, 6, 2048, 0, 0},    {54, 0, 2048, 0, 0},  // no such table
      {53, -1, 2048, 0, 0},
  };
  for (const auto &c : cases) {
    // Sixteen guard pixels after the capacity hold 0x1234, so that a write beyond the stated
    // capacity shows.
    std::vector<uint16_t> pixels(static_cast<size_t>(c.capacity) + 16, 0x1234);
    // No expected size is -1, so outputs left unset fail in the 0 x 0 cases too.
    int32_t w = -1, h = -1;
    ut_DrawNavaid(c.table, c.index, kBackground, pixels.data(), c.capacity, &w, &h);
    EXPECT_EQ(c.width, w) << c.table << "/" << c.index;
    EXPECT_EQ(c.height, h) << c.table << "/" << c.index;
    // The rest of the capacity keeps the background; nothing beyond it is written.
    for (int32_t i = w * h; i < c.capacity; ++i) ASSERT_EQ(kBackground, pixels[static_cast<size_t>(i)]) << i;
    for (size_t i = static_cast<size_t>(c.capacity); i < pixels.size(); ++i) ASSERT_EQ(0x1234, pixels[i]);
  }
}

TEST(DrawNavaid, PixelsComeUprightFromTheTable)
{
  // Icon 3 of the navaids: 16 bytes a row, rows stored bottom up.
  std::vector<uint16_t> pixels(2048);
  int32_t w = 0, h = 0;
  ut_DrawNavaid(53, 3, kBackground, pixels.data(), 2048, &w, &h);
  const uint8_t *icon = Icon_Table_Navaids + 3 * 16 * 28;
  int32_t opaque = 0;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      // Picture row 0 comes from stored row 27. Within a row, pixel 4 is the high half of byte 2
      // and pixel 5 its low half.
      const uint8_t byte = icon[(27 - y) * 16 + x / 2];
      const uint16_t colour = pl_IconPalette[x % 2 ? byte & 15 : byte >> 4];
      const uint16_t want = colour == 0xDEDB ? kBackground : colour;
      ASSERT_EQ(want, pixels[static_cast<size_t>(y * w + x)]) << x << "," << y;
      opaque += colour != 0xDEDB;
    }
  // A nearly blank icon would match in any row order and prove nothing.
  EXPECT_GT(opaque, 20);
}

class DatasetListTest : public ::testing::Test {
 protected:
  TestTree tree_;
  std::string charts_;

  void SetUp() override
  {
    tree_.write("/dev/hda", "");
    charts_ = tree_.path("/mnt/CF/OSTRANDI/CHARTS");
    std::filesystem::create_directories(charts_);
    Create_QMX_Semaphore(CFINT_SEM, "CFINT_SEM", 0);
    cfa_Init();
    CF_Status = CFA_MOUNTED;
  }
  void Touch(const std::string &name) { tree_.write("/mnt/CF/OSTRANDI/CHARTS/" + name, "x"); }

  std::vector<std::string> List(int32_t maximum)
  {
    // The slots are reused by the next call; the names are copied into strings before returning.
    static char slots[100][32];
    char *names[100];
    for (int i = 0; i < 100; ++i) names[i] = slots[i];
    uint8_t count = 0xFF;
    ut_Available3DDatasets(names, &count, maximum);
    return std::vector<std::string>(names, names + count);
  }
};

TEST_F(DatasetListTest, NamesOfTheDatasetFiles)
{
  for (const char *f : {"GENOA.dds", "ELBA.dds", "GENOA.kt2", "NOTES.txt"}) Touch(f);
  std::vector<std::string> got = List(31);
  std::sort(got.begin(), got.end());
  EXPECT_EQ((std::vector<std::string>{"ELBA", "GENOA"}), got);
  // The 100-slot list of the 3D view is asked for 31 at most.
  for (int i = 0; i < 40; ++i) Touch("D" + std::to_string(i) + ".dds");
  // By now 42 datasets exist, ELBA, GENOA and D0 to D39, so the maximum decides the count.
  EXPECT_EQ(31u, List(31).size());
  CF_Status = 0;
  EXPECT_TRUE(List(31).empty());
}

TEST_F(DatasetListTest, LongBaseNameEndsTheScan)
{
  for (const char *f : {"AAAA.dds", "BBBB.dds", "LONGNAME9.dds", "CCCC.dds"}) Touch(f);
  // The scan's order is the file system's: the names before the long one.
  PcFindData entry{};
  std::vector<std::string> order;
  ASSERT_TRUE(pc_gfirst(&entry, "/mnt/CF/OSTRANDI/CHARTS/*.dds"));
  do order.push_back(std::string(entry.name));
  while (pc_gnext(&entry));
  pc_gdone(&entry);
  // The scan record cuts LONGNAME9 to 8 characters. No LONGNAME.dds exists, so the function stops
  // at this entry.
  const auto longAt = std::find(order.begin(), order.end(), "LONGNAME");
  ASSERT_NE(order.end(), longAt);
  // Depending on the folder's order, this is anything from no names to three.
  EXPECT_EQ(std::vector<std::string>(order.begin(), longAt), List(31));
}

}  // namespace
