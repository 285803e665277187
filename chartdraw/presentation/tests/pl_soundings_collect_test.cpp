// Spot soundings, navaid abbreviations and photo markers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "chartdraw/presentation/pl_collect.h"
#include "chartdraw/presentation/pl_soundings.h"

namespace {

// Calls the sounding and collection functions directly with literal inputs and compares their
// results, with no chart loaded or drawn. The sounding tests keep no state; the label and photo
// tests add to global per-slot lists and read them back by position, so they run on a fixture that
// empties the lists first.
TEST(PlSoundings, ConversionsAndFlags)
{
  // The parts are cut, not rounded: 10 m is 5.468 fathoms and gives 5 and 4. The sign goes only
  // into the drying flag, and tenths may be non-zero beside the no-fraction flag, as for 35.6. The
  // 1e12 row expects the parts of 4294967.295, the largest 32-bit count of thousandths.
  const struct {
    double depth;
    uint16_t from, to;
    int32_t whole, tenths;
    uint8_t flags;
  } cases[] = {
      {12.34, PL_SOUNDING_METRES, PL_SOUNDING_METRES, 12, 3, 0},
      {12.04, PL_SOUNDING_METRES, PL_SOUNDING_METRES, 12, 0, PL_SOUNDING_NO_FRACTION},
      {35.6, PL_SOUNDING_METRES, PL_SOUNDING_METRES, 35, 6, PL_SOUNDING_NO_FRACTION},
      {-1.2, PL_SOUNDING_METRES, PL_SOUNDING_METRES, 1, 2, PL_SOUNDING_DRYING},
      {-0.0, PL_SOUNDING_METRES, PL_SOUNDING_METRES, 0, 0, PL_SOUNDING_NO_FRACTION},
      {10.0, PL_SOUNDING_FEET, PL_SOUNDING_METRES, 3, 0, PL_SOUNDING_NO_FRACTION},
      {10.0, PL_SOUNDING_METRES, PL_SOUNDING_FEET, 32, 8, 0},
      {10.0, PL_SOUNDING_METRES, PL_SOUNDING_FATHOMS, 5, 4, 0},
      {100.0, PL_SOUNDING_METRES, PL_SOUNDING_FEET, 328, 0, PL_SOUNDING_NO_FRACTION},
      // Both reasons for dropping the fraction: still only the fraction flag.
      {40.0, PL_SOUNDING_METRES, PL_SOUNDING_METRES, 40, 0, PL_SOUNDING_NO_FRACTION},
      {35.03, PL_SOUNDING_METRES, PL_SOUNDING_METRES, 35, 0, PL_SOUNDING_NO_FRACTION},
      {-40.0, PL_SOUNDING_METRES, PL_SOUNDING_METRES, 40, 0, PL_SOUNDING_NO_FRACTION | PL_SOUNDING_DRYING},
      {1e12, PL_SOUNDING_METRES, PL_SOUNDING_METRES, 4294967, 2, PL_SOUNDING_NO_FRACTION},
  };
  for (const auto &c : cases) {
    // Preset to values no row expects, so an output left unwritten fails.
    int32_t whole = -1, tenths = -1;
    uint8_t flags = 0xFF;
    EXPECT_EQ(QMX_SUCCESS, ConvertSpotSoundings(c.depth, c.from, c.to, &whole, &tenths, &flags));
    EXPECT_EQ(c.whole, whole) << c.depth;
    EXPECT_EQ(c.tenths, tenths) << c.depth;
    EXPECT_EQ(c.flags, flags) << c.depth;
  }
}

TEST(PlSoundings, LayoutCentresTheDigitsAndLowersTheFraction)
{
  PlSoundingLayout l;
  // Three characters of width 6 centre on x = 100: 100 - 18 / 2 = 91, and the fraction follows two
  // digits at 91 + 12 = 103.
  pl_LayOutSounding(100, 50, 12, 3, 6, 11 - 2, &l);
  EXPECT_EQ(2, l.digits);
  EXPECT_EQ(91, l.startX);
  EXPECT_EQ(46, l.startY);
  EXPECT_EQ(103, l.fractionX);
  EXPECT_EQ(44, l.fractionY);
  // Tenths of -1 mean no fraction, so one digit alone is centred: 100 - 6 / 2 = 97.
  pl_LayOutSounding(100, 50, 7, -1, 6, 9, &l);
  EXPECT_EQ(97, l.startX);
}

class PlCollect : public ::testing::Test {
 protected:
  void SetUp() override
  {
    // The lists are globals that outlive a test, and additions go to the slot this index names.
    presentDrawingIndex = 0;
    pl_InitializeNavaidAbbrvInfoArray(0, PL_COLLECT_SLOTS - 1);
    pl_InitializePhotoInfoArray(0, PL_COLLECT_SLOTS - 1);
  }
};

TEST_F(PlCollect, LabelsAreFoundWithinEightPixelsAndCutAtTwentyCharacters)
{
  pl_AddNavaidAbbrv(100, 100, "Fl(2)R.10s");
  pl_AddNavaidAbbrv(200, 100, "Q(9)15s and a long tail beyond twenty");
  char text[PL_LABEL_CHARS + 1];
  int32_t found = -1;
  // Filled with non-zero bytes so that the search must write the terminator itself.
  std::memset(text, 'x', sizeof text);
  // Exactly 8 pixels off on both axes still matches; 9 on one axis does not, and a miss empties
  // the text.
  pl_SearchNavaidAbbrvString(108, 92, &found, text, 0);
  EXPECT_EQ(1, found);
  EXPECT_STREQ("Fl(2)R.10s", text);
  pl_SearchNavaidAbbrvString(109, 100, &found, text, 0);
  EXPECT_EQ(0, found);
  EXPECT_STREQ("", text);
  pl_SearchNavaidAbbrvString(200, 100, &found, text, 0);
  EXPECT_EQ(1, found);
  EXPECT_EQ(std::string("Q(9)15s and a long t"), text);
  pl_SearchNavaidAbbrvString(200, 100, &found, text, 1);
  EXPECT_EQ(0, found);
}

TEST_F(PlCollect, ListsStopAtTheirCapacityAndEmptyBySlot)
{
  // One more than fits: the extra label is dropped and the counter stays at capacity.
  for (int i = 0; i < PL_NAVAID_LABELS + 1; ++i) pl_AddNavaidAbbrv(i * 20, 0, i == 500 ? "last" : "x");
  EXPECT_EQ(PL_NAVAID_LABELS, pl_NavaidAbbrvCounter[0]);
  PhotoInfo p{};
  for (int i = 0; i < PL_PHOTOS; ++i) EXPECT_TRUE(pl_AddPhoto(&p));
  EXPECT_FALSE(pl_AddPhoto(&p));
  presentDrawingIndex = 3;
  pl_AddNavaidAbbrv(0, 0, "y");
  // Both bounds are inclusive, so this empties slot 0 alone and slot 3 keeps its label.
  pl_InitializeNavaidAbbrvInfoArray(0, 0);
  pl_InitializePhotoInfoArray(0, 0);
  EXPECT_EQ(0, pl_NavaidAbbrvCounter[0]);
  EXPECT_EQ(0, pl_PhotoCounter[0]);
  EXPECT_EQ(1, pl_NavaidAbbrvCounter[3]);
}

TEST_F(PlCollect, PhotoSearchNamesAndPaths)
{
  PhotoInfo a{}, b{};
  a.x = 50, a.y = 50, b.x = 300, b.y = 60;
  pl_AddPhoto(&a);
  pl_AddPhoto(&b);
  int32_t index = -1;
  EXPECT_EQ(1, pl_SearchForPhoto(295, 67, &index, 0));
  EXPECT_EQ(1, index);
  // A miss sets the index to 0, also the first photo's index, so only the return value tells them
  // apart.
  EXPECT_EQ(0, pl_SearchForPhoto(200, 60, &index, 0));
  EXPECT_EQ(0, index);

  char names[3][PL_PHOTO_NAME];
  pl_SplitPhotoNames("Harbour;Pier;Light;Beach", names);
  EXPECT_STREQ("Harbour", names[0]);
  EXPECT_STREQ("Light", names[2]);
  // An overlong name is cut at 49 characters and its rest does not spill into the next name.
  pl_SplitPhotoNames(std::string(70, 'n').c_str(), names);
  EXPECT_EQ(49u, std::strlen(names[0]));
  EXPECT_STREQ("", names[1]);

  char path[PL_PHOTO_PATH];
  pl_MakePhotoPath("photos\\port1\\", 12, path);
  EXPECT_STREQ("PHOTOS/PORT1/12", path);
  pl_MakePhotoPath(nullptr, -1, path);
  EXPECT_STREQ("", path);
  // The 128 letters take indexes 0 to 127, so the number's first digit lands at 128.
  pl_MakePhotoPath(std::string(128, 'a').c_str(), 4294967295LL, path);
  EXPECT_EQ(static_cast<size_t>(PL_PHOTO_PATH - 1), std::strlen(path));
  EXPECT_EQ('4', path[128]);
}

}  // namespace
