// Text into a picture buffer: size, upright glyphs, the fill of the whole
// capacity, cutting at the capacity and characters the font lacks.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "view3d/ut_draw_text.h"

namespace {

// A 6 x 8 font of two glyphs: 'A' a bar on its top row, 'B' on its bottom
// row. Glyph records: the width byte, then 8 rows bottom row first.
struct TwoGlyphs {
  TwoGlyphs()
  {
    std::memset(bytes, 0, sizeof bytes);
    offsets[0] = 8;
    offsets[1] = 17;
    uint8_t *a = bytes + 8, *b = bytes + 17;
    a[0] = b[0] = 6;
    a[1 + 7] = 0x3F;  // top row
    b[1 + 0] = 0x21;  // bottom row: leftmost and rightmost pixels
    std::memcpy(bytes, offsets, sizeof offsets);
    font = {};
    std::strcpy(font.name, "test6x8");
    font.glyphs = reinterpret_cast<const uint32_t *>(bytes);
    font.maxWidth = 6;
    font.height = 8;
    font.bytesPerRow = 1;
    font.firstCode = 'A';
    font.lastCode = 'B';
  }
  uint32_t offsets[2];
  alignas(uint32_t) uint8_t bytes[32];
  FontDescriptor font;
};

TEST(DrawText, UprightSizedCutAndFilled)
{
  static TwoGlyphs glyphs;
  FontsRack[UT_TEXT_FIRST_SLOT + 1] = &glyphs.font;
  std::vector<uint16_t> pixels(200, 0x1111);
  int32_t w = 0, h = 0;
  ut_DrawText("AB", 1, 0xFFFF, 0x0000, pixels.data(), 200, &w, &h);
  EXPECT_EQ(w, 12);
  EXPECT_EQ(h, 8);
  for (int x = 0; x < 6; ++x) EXPECT_EQ(pixels[static_cast<size_t>(x)], 0xFFFF) << "A's top row on row 0";
  EXPECT_EQ(pixels[7 * 12 + 6], 0xFFFF) << "B's bottom row on row 7";
  EXPECT_EQ(pixels[7 * 12 + 11], 0xFFFF);
  EXPECT_EQ(pixels[7 * 12 + 7], 0x0000);
  EXPECT_EQ(pixels[199], 0x0000) << "the whole capacity takes the background";

  ut_DrawText("AB", 1, 0xFFFF, 0x0000, pixels.data(), 80, &w, &h);
  EXPECT_EQ(w, 10) << "80 pixels hold 10 columns of 8 rows";
  ut_DrawText("A\xE9", 1, 0xFFFF, 0x0000, pixels.data(), 200, &w, &h);
  EXPECT_EQ(w, 12);
  EXPECT_EQ(pixels[7 * 12 + 6], 0x0000) << "a character outside the font stays blank";
  ut_DrawText("A", 7, 0xFFFF, 0x0000, pixels.data(), 200, &w, &h);
  EXPECT_EQ(w, 0) << "no such font";
  FontsRack[UT_TEXT_FIRST_SLOT + 1] = nullptr;
}

}  // namespace
