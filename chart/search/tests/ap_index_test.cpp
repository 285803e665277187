// Aerial-photo index: zoom levels, batches of ten, area records that prune
// their photos, the two area tests, the date line, broken indexes and photo
// files on the card.
#include <gtest/gtest.h>

#include <string>

#include "chart/search/ap_index.h"
#include "chart/tests/card_fixture.h"
#include "chart/tests/chart_test_util.h"
#include "chart/tests/chart_writer_portdb.h"

using apwriter::AreaNode;
using apwriter::Photo;
using apwriter::PhotoNode;

namespace {

// The default levels 0 to 30 include level 3, that of range 1.0, so in tests using that range the
// zoom does not decide the result.
Photo P(const std::string &name, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t lowest = 0,
        int32_t highest = 30)
{
  Photo p;
  p.name = name;
  p.x1 = x1, p.y1 = y1, p.x2 = x2, p.y2 = y2;
  p.lowest = lowest;
  p.highest = highest;
  return p;
}

// Gives the current batch only, in the order reported, so comparisons check order as well as
// content.
std::vector<std::string> Names(const TopDownPhotoList &list)
{
  std::vector<std::string> out;
  for (int k = 0; k < list.count; ++k) out.push_back(list.photo[k].name);
  return out;
}

// Searches chart 0, the base map loaded by each test. A call with first = 0 continues from the
// state of the call before, so both must get the same state.
QMX_Status InView(int32_t first, double range, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                  TopDownSearchState *state, TopDownPhotoList *list)
{
  return ap_GetBestTopdownPhotosInfoInView(0, first, range, x1, y1, x2, y2, state, list);
}

}  // namespace

TEST(ApIndex, ZoomLevelsDecideWhichPhotosShow)
{
  // The level is the base-2 logarithm of the range plus 3: 128 = 2^7 gives 10 and 4096 = 2^12
  // gives 15. Range 0 has no logarithm and gets -1000, below any level used here.
  struct {
    double range;
    int32_t level;
  } levels[] = {{1.0, 3}, {4096.0, 15}, {128.0, 10}, {2048.0, 14}, {64.0, 9}, {0.0, -1000}};
  for (auto c : levels) EXPECT_EQ(ap_ZoomLevel(c.range), c.level) << c.range;

  apwriter::Index ix;
  Photo p = P("zoomed.jpg", 0, 0, 1000, 1000, 10, 14);
  p.skipped = 2;  // 32 bytes before the name
  p.width = 1024;
  p.height = 768;
  ix.tree = {PhotoNode(p)};
  LoadAsBaseMap(apwriter::BuildIndex(ix));
  static TopDownPhotoList list;
  TopDownSearchState state;
  // These ranges are levels 10, 12 and 14: both ends of the photo's span and its middle, so the
  // limits count as inside. The checks after the loop read the list left by range 2048.
  for (double range : {128.0, 512.0, 2048.0}) {
    ASSERT_EQ(InView(1, range, 0, 0, 500, 500, &state, &list), QMX_SUCCESS) << range;
    ASSERT_EQ(list.count, 1);
  }
  EXPECT_EQ(Names(list), (std::vector<std::string>{"zoomed.jpg"}));
  EXPECT_EQ(list.photo[0].width, 1024u);
  EXPECT_EQ(list.photo[0].height, 768u);
  EXPECT_EQ(list.photo[0].lowest, 10);
  EXPECT_EQ(list.photo[0].highest, 14);
  EXPECT_EQ(list.photo[0].x2, 1000);
  // Levels 9 and 15, one step outside the span at either end.
  for (double range : {64.0, 4096.0}) EXPECT_EQ(InView(1, range, 0, 0, 500, 500, &state, &list), AP_NONE);
  // Without the zoom test it is found at any range.
  EXPECT_EQ(ap_GetTopdownPhotosInfoInView(0, 1, 0, 0, 500, 500, &state, &list), QMX_SUCCESS);
}

TEST(ApIndex, BatchesOfTenAndHandles)
{
  // Photo k covers x from 100k to 100k + 50, so the last ends at 2450 and all 25 meet a view
  // reaching to 10000. The distant one does not, but it still counts when handles are listed.
  apwriter::Index ix;
  for (int k = 0; k < 25; ++k)
    ix.tree.push_back(PhotoNode(P("p" + std::to_string(k) + ".jpg", k * 100, 0, k * 100 + 50, 50)));
  ix.tree.push_back(PhotoNode(P("far.jpg", 9000000, 0, 9000100, 50)));
  LoadAsBaseMap(apwriter::BuildIndex(ix));
  static TopDownPhotoList list;
  TopDownSearchState state;
  EXPECT_EQ(InView(1, 1.0, 0, 0, 10000, 100, &state, &list), AP_MORE);
  EXPECT_EQ(list.count, 10);
  EXPECT_EQ(InView(0, 1.0, 0, 0, 10000, 100, &state, &list), AP_MORE);
  EXPECT_EQ(list.photo[0].name, std::string("p10.jpg"));
  // The 25 photos come as 10, 10 and 5; the last batch returns success instead of AP_MORE, while
  // state.found keeps the running total.
  EXPECT_EQ(InView(0, 1.0, 0, 0, 10000, 100, &state, &list), QMX_SUCCESS);
  EXPECT_EQ(list.count, 5);
  EXPECT_EQ(state.found, 25);

  // The third argument caps the total, not the batch: 12 handles come as 10 and 2.
  EXPECT_EQ(ap_GetAllTopDownHandles(0, 1, 12, &state, &list), AP_MORE);
  EXPECT_EQ(ap_GetAllTopDownHandles(0, 0, 12, &state, &list), QMX_SUCCESS);
  EXPECT_EQ(list.count, 2);
  // A cap above the stock yields all 26 photos, the distant one included, as 10, 10 and 6.
  EXPECT_EQ(ap_GetAllTopDownHandles(0, 1, 100, &state, &list), AP_MORE);
  EXPECT_EQ(ap_GetAllTopDownHandles(0, 0, 100, &state, &list), AP_MORE);
  EXPECT_EQ(ap_GetAllTopDownHandles(0, 0, 100, &state, &list), QMX_SUCCESS);
  EXPECT_EQ(list.count, 6);
}

TEST(ApIndex, AreasAndPhotosAgainstTheView)
{
  apwriter::Index ix;
  // An area apart from the view hides a photo that would meet it.
  ix.tree.push_back(AreaNode(50000, 50000, 60000, 60000, {PhotoNode(P("hidden.jpg", 0, 0, 100000, 100000))}));
  // Both nested areas meet the view, so their photos are tested one by one; "apart" then fails on
  // its own box.
  ix.tree.push_back(AreaNode(0, 0, 20000, 20000,
                             {PhotoNode(P("large.jpg", -50000, -50000, 50000, 50000)),
                              AreaNode(0, 0, 5000, 5000, {PhotoNode(P("small.jpg", 1100, 1100, 1200, 1200))}),
                              PhotoNode(P("apart.jpg", 9000, 9000, 9500, 9500))}));
  // Across the date line.
  ix.tree.push_back(PhotoNode(P("dateline.jpg", 20000000, -1000, -20000000, 1000)));
  // This box and the next one meet the view, so only the names, with a slash or two leading dots,
  // can keep these photos out of the result.
  ix.tree.push_back(PhotoNode(P("bad/name.jpg", 0, 0, 3000, 3000)));
  ix.tree.push_back(PhotoNode(P("..name.jpg", 0, 0, 3000, 3000)));
  LoadAsBaseMap(apwriter::BuildIndex(ix));
  static TopDownPhotoList list;
  TopDownSearchState state;
  // The view lies inside "large" (first test) and holds "small" (second test).
  ASSERT_EQ(InView(1, 1.0, 1000, 1000, 2000, 2000, &state, &list), QMX_SUCCESS);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"large.jpg", "small.jpg"}));

  // The photo runs east from x = 20,000,000 over the date line to -20,000,000. This view lies on
  // its eastern-hemisphere part and the next on the western one; both must find it.
  ASSERT_EQ(InView(1, 1.0, 20010000, -500, 20020000, 500, &state, &list), QMX_SUCCESS);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"dateline.jpg"}));
  ASSERT_EQ(InView(1, 1.0, -20030000, -500, -20020000, 500, &state, &list), QMX_SUCCESS);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"dateline.jpg"}));

  const int32_t inside[4] = {1, 1, 2, 2}, outer[4] = {0, 0, 10, 10}, left[4] = {-20, 0, -10, 10},
                crossing[4] = {5, 5, 15, 15};
  // 2 means the first box lies inside the second, 0 that it is wholly to one side, and 1 anything
  // else.
  EXPECT_EQ(ap_AreaAgainstArea(inside, outer), 2);
  EXPECT_EQ(ap_AreaAgainstArea(left, outer), 0);
  EXPECT_EQ(ap_AreaAgainstArea(crossing, outer), 1);
  EXPECT_EQ(ap_Outcode(5, 20, 0, 0, 10, 10), 1u);
  // Codes add up: right of the box (4) and below it (2) make 6.
  EXPECT_EQ(ap_Outcode(20, -5, 0, 0, 10, 10), 6u);
  EXPECT_EQ(ap_Outcode(-5, 5, 0, 0, 10, 10), 8u);
}

TEST(ApIndex, BrokenIndexesAreWarnings)
{
  apwriter::Index ix;
  ix.tree = {AreaNode(50000, 50000, 60000, 60000, {PhotoNode(P("a.jpg", 0, 0, 10, 10))})};
  // Kept intact as the base: each damaged index is a changed copy or a new build, so one fault is
  // tested at a time.
  std::vector<uint8_t> good = apwriter::BuildIndex(ix);
  static TopDownPhotoList list;
  TopDownSearchState state;

  // The area's subtree end points back at the area itself: a loop.
  std::vector<uint8_t> loop = good;
  uint32_t area = 4 + 130 + 3 + 4;  // after the information and directory records
  // Guards the computed offset: if the writer's layout changes, the test stops here instead of
  // overwriting some other record.
  ASSERT_EQ(loop[area] & 0x3F, 19);
  // The offset is 141 and fits one byte, so the low byte holds it all and the other three are
  // cleared.
  loop[area + 3 + 16] = static_cast<uint8_t>(area);
  loop[area + 3 + 17] = loop[area + 3 + 18] = loop[area + 3 + 19] = 0;
  LoadAsBaseMap(loop);
  // The view is apart from the area, so the search skips to the subtree's end and would come back
  // here forever unless the loop is noticed.
  EXPECT_EQ(InView(1, 1.0, 0, 0, 10, 10, &state, &list), AP_BAD_INDEX);

  // Cut short inside the photo record.
  std::vector<uint8_t> cut(good.begin(), good.end() - 12);
  LoadAsBaseMap(cut);
  // This view meets the area, so the search goes into it and reaches the truncated photo record.
  EXPECT_EQ(InView(1, 1.0, 50000, 50000, 60000, 60000, &state, &list), AP_BAD_INDEX);

  ix.withDirectory = false;
  LoadAsBaseMap(apwriter::BuildIndex(ix));
  EXPECT_EQ(InView(1, 1.0, 0, 0, 10, 10, &state, &list), AP_BAD_INDEX);

  ChartInfo info;
  // The undamaged index must pass both checks first, which ties the later failures to the changes
  // made.
  LoadAsBaseMap(good);
  EXPECT_EQ(ap_ChartPresence(0), QMX_SUCCESS);
  EXPECT_EQ(ap_ChartInfo(0, &info), QMX_SUCCESS);
  // The directory is put back so that the short length is the only defect.
  ix.withDirectory = true;
  ix.infoLength = 129;
  LoadAsBaseMap(apwriter::BuildIndex(ix));
  EXPECT_EQ(ap_ChartInfo(0, &info), AP_SHORT_INFO);
  std::vector<uint8_t> notIndex = good;
  notIndex[4] ^= 0xFF;
  LoadAsBaseMap(notIndex);
  EXPECT_EQ(ap_ChartInfo(0, &info), AP_NOT_AN_INDEX);
}

TEST_F(CardTest, PhotosOfTheCompanionWhoseFilesAreOnTheCard)
{
  WriteChart("HARBOUR.kt2", Chart("Harbour", "H"));
  apwriter::Index ix;
  // Three photos meet the view, but only two get a file below; the difference tells the two kinds
  // of search apart.
  ix.tree = {PhotoNode(P("here.jpg", 0, 0, 100, 100)), PhotoNode(P("missing.jpg", 0, 0, 100, 100)),
             PhotoNode(P("also.jpg", 50, 50, 80, 80))};
  WriteBytes("HARBOUR.ap", apwriter::BuildIndex(ix));
  std::filesystem::create_directories(tree_.path("/mnt/CF/OSTRANDI/CHARTS/TOPDOWN"));
  for (const char *f : {"here.jpg", "also.jpg"})
    tree_.write(std::string("/mnt/CF/OSTRANDI/CHARTS/TOPDOWN/") + f, "jpeg");
  ASSERT_EQ(cha_OpenChartFile("HARBOUR", 0), QMX_SUCCESS);
  // Opening the chart by name also loaded the .ap file of the same name, as chart 201.
  ASSERT_EQ(cha_IsChartLoaded(201), 1);

  static TopDownPhotoList list;
  TopDownSearchState state;
  ASSERT_EQ(ap_GetBestTopdownPhotosInfoInViewInDevice(201, 1, 1.0, 0, 0, 100, 100, &state, &list), QMX_SUCCESS);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"here.jpg", "also.jpg"}));
  ASSERT_EQ(ap_GetTopdownPhotosInfoInViewInDevice(201, 1, 0, 0, 100, 100, &state, &list), QMX_SUCCESS);
  EXPECT_EQ(list.count, 2);
  // The limit of 5 is not reached: the photo without a file is left out of the handles too.
  ASSERT_EQ(ap_GetTopDownHandlesInDevice(201, 1, 5, &state, &list), QMX_SUCCESS);
  EXPECT_EQ(list.count, 2);
  // The plain search does not look for files, so it reports all three.
  ASSERT_EQ(ap_GetBestTopdownPhotosInfoInView(201, 1, 1.0, 0, 0, 100, 100, &state, &list), QMX_SUCCESS);
  EXPECT_EQ(list.count, 3);
}
