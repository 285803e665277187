// Palette, stored colour indices and bitmap recolouring.
#include <gtest/gtest.h>

#include <vector>

#include "frontend/settings/fe_colours.h"
#include "frontend/defaults/fe_colour_config.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/settings/fe_scheme.h"

// Checks the 16-colour palette, the bitmap conversions built on it and the object colours of the
// display modes. Bitmaps are small byte arrays whose results are decoded by Pixel16 and Nibble, so
// the packing order is tested along with the colours. The last test sets a mode in a local
// settings record, applies it with COL_SetObjectsColorConfig and reads the colours back; the
// transparent colour it checks is shared state outside that record.
TEST(Palette, IndexAndColour)
{
  // The last two colours are not in the palette and give index 0, the same as black.
  struct Case {
    uint16_t rgb;
    int32_t index;
  } cases[] = {{0x0000, 0}, {0x000E, 4}, {0xF800, 9}, {0xFFFF, 15}, {0x8412, 8}, {0x1234, 0}, {0xFFFE, 0}};
  for (const Case &c : cases) EXPECT_EQ(fe_GetColorIndex(c.rgb), c.index) << std::hex << c.rgb;
  EXPECT_EQ(fe_GetColorvalue(4), 0x000E);
  EXPECT_EQ(fe_GetColorvalue(16 + 9), 0xF800) << "index taken modulo 16";
  // -1 counts as index 15, white. The % operator of C++ would leave it at -1, outside the palette.
  EXPECT_EQ(fe_GetColorvalue(-1), 0xFFFF);
  // red (9) XOR white (15) = 6
  EXPECT_EQ(fe_ComposeXoredColors(0xF800, 0xFFFF), 0x87DF);
}

TEST(Palette, PropertiesWordKeepsItsLowBits)
{
  // The index fills the top four bits: 0x07E0 has index 10, so 0xA000 is joined to the kept
  // 0x05C3.
  const uint16_t stored = fe_SetColorIndexInProperties(0xA5C3, 0x07E0);
  EXPECT_EQ(stored, (0xA5C3 & 0x0FFF) | (10 << 12));
  EXPECT_EQ(fe_GetColorIndexOfProperties(stored), 10);
}

TEST(Palette, TransparentColour)
{
  fe_SetTransparentColor(0x1234);
  EXPECT_EQ(fe_GetTransparentColor(), 0x1234);
}

namespace {

// The high byte comes first, whatever the order of the host.
uint16_t Pixel16(const std::vector<uint8_t> &b, int i) { return static_cast<uint16_t>(b[2 * i] << 8 | b[2 * i + 1]); }
// Even pixels are in the high half of the byte: 0x5F holds 5 and then 15.
int Nibble(const std::vector<uint8_t> &b, int i) { return i & 1 ? b[i / 2] & 15 : b[i / 2] >> 4; }

}  // namespace

TEST(Bitmaps, FourBitRecolouring)
{
  const std::vector<uint8_t> in = {0x09, 0x5F, 0x90};  // pixels 0 9 5 15 9 0
  std::vector<uint8_t> out(3);
  // The first filter leaves 0 alone and turns the rest into 3 ^ 5 = 6. The second makes 9 to 0 and
  // everything else, 0 included, to 2. The third replaces 9 and copies the other pixels.
  struct Case {
    const char *name;
    void (*run)(const uint8_t *, uint8_t *);
    int expected[6];
  } cases[] = {
      {"filter with colour 3^5",
       [](const uint8_t *i, uint8_t *o) { fe_FilterBitmapWithColor(i, o, 6, 3, 5); },
       {0, 6, 6, 6, 6, 0}},
      {"filter: 9 clears, others 2",
       [](const uint8_t *i, uint8_t *o) { COL_FilterBitmap(i, o, 6, 2, 9); },
       {2, 0, 2, 2, 0, 2}},
      {"change 9 to 12",
       [](const uint8_t *i, uint8_t *o) { COL_ChangeBitmapColor(i, o, 6, 12, 9); },
       {0, 12, 5, 15, 12, 0}},
  };
  for (const Case &c : cases) {
    c.run(in.data(), out.data());
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Nibble(out, i), c.expected[i]) << c.name << " pixel " << i;
  }
}

TEST(Bitmaps, FourToSixteenBits)
{
  const std::vector<uint8_t> in = {0x09, 0x5F};  // 0 9 5 15
  std::vector<uint8_t> out(8);
  // Pixels other than 0 become 0xF800 ^ 0xFFFE = 0x07FE.
  fe_FilterBitmapWithColorValue(in.data(), out.data(), 4, 0xF800, 0xFFFE);
  EXPECT_EQ(Pixel16(out, 0), 0);
  EXPECT_EQ(Pixel16(out, 1), 0x07FE);
  EXPECT_EQ(out[2], 0x07) << "high byte first";
  // Only index 9 takes the given colour; the others go through the palette, so index 5 becomes
  // 0x8010.
  COL_ChangeBitmapColorValue(in.data(), out.data(), 4, 0x1234, 9);
  EXPECT_EQ(Pixel16(out, 1), 0x1234);
  EXPECT_EQ(Pixel16(out, 2), 0x8010);
  EXPECT_EQ(Pixel16(out, 0), 0x0000);
  // Index 9 is 0xF800 in the palette, and 0xF800 ^ 0x00FF = 0xF8FF.
  COL_XORBitmapColorValue(in.data(), out.data(), 4, 0x00FF, 0xFFFF);
  EXPECT_EQ(Pixel16(out, 1), 0xF8FF);
  EXPECT_EQ(Pixel16(out, 3), 0xFFFF) << "the kept colour is not XOR-ed";
}

TEST(Bitmaps, OneBitExpansion)
{
  // 8-byte header, then one row of 8 pixels: 1010 0001.
  std::vector<uint8_t> in = {0, 0, 0, 0, 0, 0, 0, 0, 0xA1};
  std::vector<uint8_t> out(4);
  // Each bit becomes a 4-bit pixel, so one byte grows to four: set bits give 9 and clear bits 0.
  fe_ExpandBitmapToColor(in.data(), out.data(), 9, 1, 1);
  EXPECT_EQ(out, (std::vector<uint8_t>{0x90, 0x90, 0x00, 0x09}));
  // Here clear bits get a colour too: 4 for the set ones and 15 for the others.
  COL_ExpandBitmap(in.data(), out.data(), 4, 15, 1, 1);
  EXPECT_EQ(out, (std::vector<uint8_t>{0x4F, 0x4F, 0xFF, 0xF4}));
}

TEST(Bitmaps, SixteenBitChangesAndGreyOut)
{
  constexpr int W = 6, H = 4;
  // Every pixel is 0x1111 except the first, 0xABCD. None has the grey 0x8412, so finding it in the
  // output means that the pixel was greyed.
  std::vector<uint8_t> in(W * H * 2, 0x11);
  in[0] = 0xAB;
  in[1] = 0xCD;
  std::vector<uint8_t> out(in.size());
  COL_Change16BitmapColorValue(in.data(), out.data(), W * H, 0x0F0F, 0xABCD);
  EXPECT_EQ(Pixel16(out, 0), 0x0F0F);
  EXPECT_EQ(Pixel16(out, 1), 0x1111);

  COL_GrayOut16Bitmap(in.data(), out.data(), W, H, 0x8412);
  // Row 1 (odd): pixels 1 and 3 grey; row 2 (even): pixels 2 and 4 grey;
  // the first and last rows and the last column are copied.
  const char *expect[H] = {"......", ".g.g..", "..g.g.", "......"};
  // Inside the border a pixel is grey when row plus column is even, as at 1+1, 1+3, 2+2 and 2+4.
  // Row 2, column 0 also has an even sum but stays as it was.
  for (int r = 0; r < H; ++r)
    for (int x = 0; x < W; ++x) EXPECT_EQ(Pixel16(out, r * W + x) == 0x8412, expect[r][x] == 'g') << r << "," << x;
}

TEST(DisplayMode, ObjectAndSchemeColoursFollowTheMode)
{
  ConstDB db{};
  ASSERT_EQ(fe_ResetObjectsColorConfig(&db), QMX_SUCCESS);
  fe_PCONST_PresentationINT(&db);
  // Mode 7 expects the same colours as mode 3, while mode 1 differs from them only in brown.
  struct Case {
    uint32_t mode;
    uint16_t coast, names, route, brown;
  } cases[] = {{2, 0xFFE0, 0xFFFF, 0x07E0, 0x62C1},
               {3, 0x0000, 0x0000, 0x000E, 0xF784},
               {1, 0x0000, 0x0000, 0x000E, 0xC406},
               {7, 0x0000, 0x0000, 0x000E, 0xF784}};
  for (const Case &c : cases) {
    fe_PCONST_SetDispMode(&db, c.mode);
    // A sea colour that no mode uses, set again in each round, so that the 0xFFFE below must come
    // from the call that follows.
    fe_PCONST_SetSeaColor(&db, 0x1234);
    ASSERT_EQ(COL_SetObjectsColorConfig(&db), QMX_SUCCESS);
    EXPECT_EQ(fe_PCONST_GetCoastColor(&db), c.coast) << c.mode;
    EXPECT_EQ(fe_PCONST_GetGeoNamesColor(&db), c.names) << c.mode;
    EXPECT_EQ(fe_PCONST_GetRouteColor(&db), c.route) << c.mode;
    EXPECT_EQ(__getbrown(), c.brown) << c.mode;
    EXPECT_EQ(fe_PCONST_GetSeaColor(&db), 0xFFFE);
    EXPECT_EQ(fe_GetTransparentColor(), 0xFFFE) << "the sea colour is the transparent one";
  }
  fe_PCONST_PresentationUS(&db);
  fe_PCONST_SetDispMode(&db, 1);
  // Brown is read without the record, so the call is needed again after the presentation or the
  // mode changes; in mode 1 it goes from 0xC406 to 0xAC67.
  COL_SetObjectsColorConfig(&db);
  EXPECT_EQ(__getbrown(), 0xAC67);
}
