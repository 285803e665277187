// Registration of the language tables, fonts and bitmaps at start.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "frontend/bitmaps/generated/fe_bitmaps.h"
#include "frontend/settings/fe_tables.h"
#include "gui/gui.h"

namespace {

std::string Lang(int32_t id)
{
  const uint8_t *s = cl_GetLangString(id);
  return s ? std::string(reinterpret_cast<const char *>(s + 1), s[0]) : "<none>";
}

class Tables : public ::testing::Test {
 protected:
  void SetUp() override
  {
    cl_Reset();
    ASSERT_EQ(fe_CreateAllTables(0), QMX_SUCCESS);
  }
};

}  // namespace

TEST_F(Tables, LanguagesAndCodeTable)
{
  EXPECT_EQ(cl_GetInstalledLangs(), WTK_LANGUAGES);
  EXPECT_EQ(cl_GetLanguage(), 0);
  EXPECT_EQ(Lang(2), "WARNING !");
  EXPECT_EQ(Lang(350), "No Wind Input");
  EXPECT_EQ(Lang(499), "Press any key to close");
  EXPECT_EQ(Lang(3).substr(0, 22), "The electronic chart i");
  // The same ids must now give the texts of language 3, so the lookup depends on the current
  // language and not only on the id.
  ASSERT_EQ(cl_SetLanguage(3), QMX_SUCCESS);
  EXPECT_EQ(Lang(2), "ACHTUNG !");
  EXPECT_EQ(Lang(3).substr(0, 15), "Die elektronisc");
  cl_SetLanguage(0);
  const uint8_t *code = cl_GetCodeString(5);
  ASSERT_NE(code, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(code + 1), code[0]), "ENTER");
}

TEST_F(Tables, EveryAlarmTextAndDisclaimerLineIsThereInEveryLanguage)
{
  for (int32_t language = 0; language < WTK_LANGUAGES; ++language) {
    ASSERT_EQ(cl_SetLanguage(language), QMX_SUCCESS);
    for (int32_t id = 2; id <= 12; ++id) EXPECT_FALSE(Lang(id).empty()) << language << " " << id;
    for (int32_t id : {82, 350, 351, 765, 776, 695, 747}) EXPECT_FALSE(Lang(id).empty()) << id;
  }
  cl_SetLanguage(0);
}

TEST_F(Tables, FontsAndTheirLatinTwins)
{
  // Slots 11 to 15 repeat the names of slots 2, 3, 4, 5 and 7: they are the Latin twins.
  const char *names[FE_FONT_SLOTS] = {"Ostrandis03x05", "Ostrandis06x09", "Ostrandis06x11",      "Ostrandis07x13",
                                      "Ostrandis09x15", "Ostrandis11x18", "Ostrandis12x21_OldE", "Ostrandis18x31",
                                      "Ostrandis19x25", "Ostrandis25x38", "Ostrandis36x45",      "Ostrandis06x11",
                                      "Ostrandis07x13", "Ostrandis09x15", "Ostrandis11x18",      "Ostrandis18x31"};
  for (int32_t slot = 0; slot < FE_FONT_SLOTS; ++slot) {
    ASSERT_NE(FontsRack[slot], nullptr) << slot;
    EXPECT_STREQ(FontsRack[slot]->name, names[slot]) << slot;
  }
  EXPECT_STREQ(FontsRack[2]->name, "Ostrandis06x11");
  // Installing again with this flag swaps the font in slot 2 but leaves its twin in slot 11.
  ASSERT_EQ(fe_InstallAllFonts(FE_LANGUAGE_ALT_GLYPHS), QMX_SUCCESS);
  EXPECT_STREQ(FontsRack[2]->name, "Ostrandis06x11_gr");
  EXPECT_STREQ(FontsRack[11]->name, "Ostrandis06x11") << "the Latin twin stays";
  EXPECT_EQ(fe_LatinFontOf(5), 14);
  EXPECT_EQ(fe_LatinFontOf(4), 13);
  EXPECT_EQ(fe_LatinFontOf(2), 11);
}

TEST_F(Tables, BitmapSlotsSizesAndDepths)
{
  for (int32_t slot = 0; slot < FE_BITMAP_SLOTS; ++slot) {
    const FeBitmapSlot &b = fe_BitmapSlots[slot];
    ASSERT_EQ(b.slot, slot);
    const BitmapDescriptor &d = BitmapInfo[slot];
    EXPECT_EQ(d.data, b.data) << slot;
    EXPECT_EQ(d.width, b.width) << slot;
    EXPECT_EQ(d.bytesPerImage, b.bytes) << slot;
    // Slots 0 to 28 hold 4-bit pictures, except 13, which like those from 29 up holds 16-bit ones.
    const int32_t depth = slot <= 28 && slot != 13 ? 4 : 16;
    EXPECT_EQ(d.depth, depth) << slot;
    EXPECT_EQ(b.bytes, b.bytesPerRow * b.height) << slot;
    // A row may be padded but must hold all its pixels: 24 pixels at 4 bits need 96 bits, so at
    // least 12 bytes.
    EXPECT_GE(b.bytesPerRow * 8, b.width * depth) << slot;
  }
  // The pictures the chart screen draws are there.
  EXPECT_GE(fe_BitmapSlots[9].pictures, 23) << "cursor 1, north arrows 5-22";
  // Pictures count from 0, so drawing number 30 needs at least 31 of them.
  EXPECT_GE(fe_BitmapSlots[6].pictures, 31) << "ship symbols 12, 14-29 and 30";
  EXPECT_GE(fe_BitmapSlots[4].pictures, 46) << "current arrows 14-45";
  EXPECT_EQ(sizeof Bitmap_24x24Tr, 16u * 288);
}

TEST_F(Tables, PicturesAreDrawnAroundTheirAnchors)
{
  // A pixel at (x, y) from the lower-left corner of picture n.
  auto at = [](int32_t slot, int32_t n, int32_t x, int32_t y) {
    const FeBitmapSlot &b = fe_BitmapSlots[slot];
    // Two pixels share a byte, the even x in the high half, and the bottom row is stored first.
    // Pixel (10, 4) is the high half of byte 5 in the fifth row. This holds only for 4-bit slots
    // such as 9 and 15.
    const uint8_t byte = b.data[n * b.bytes + y * b.bytesPerRow + x / 2];
    return x & 1 ? byte & 15 : byte >> 4;
  };
  // The cursor's tip is 9 right and 2 up from its corner.
  EXPECT_NE(at(9, 1, 10, 4), 0);
  EXPECT_EQ(at(9, 1, 7, 1), 0);
  EXPECT_EQ(at(9, 1, 31, 31), 0);
  // The north arrow for 0 degrees points up; the one for 180 down.
  EXPECT_NE(at(9, 5, 16, 27), 0);
  EXPECT_EQ(at(9, 5, 16, 1), 0);
  // Eighteen arrows, 5 to 22, cover the circle in steps of 20 degrees, so 180 degrees is picture 5
  // + 9 = 14.
  EXPECT_NE(at(9, 14, 16, 5), 0);
  EXPECT_EQ(at(9, 14, 16, 30), 0);
  // The port template carries the colour that the chart replaces (5).
  bool five = false;
  for (int32_t y = 0; y < 21; ++y)
    for (int32_t x = 0; x < 21; ++x) five |= at(15, 0, x, y) == 5;
  EXPECT_TRUE(five);
}
