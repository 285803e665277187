/*
 * Draws text and bitmaps into small pictures and compares them with pictures written out as rows
 * of characters. The text tests use a five-code font that is encoded here from such rows and
 * registered in font slot 3 for the length of each test; a picture has to select that slot before
 * it prints or measures. The bitmap tests fill slots of the shared BitmapInfo table instead,
 * directly or through gr_InitBitmap(). Pen positions are set with y counted from the bottom, while
 * penRow and the expected rows count from the top.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "gui/graphics/tests/gr_test_util.h"

namespace {

// A tiny font built here: glyphs given as rows top first, '#' set.
struct TestFont {
  std::vector<uint32_t> table;  // offsets, then the glyph records
  FontDescriptor desc{};

  // Encodes the glyphs as one block: a 4-byte offset for each code, then for each code a record of
  // one width byte and its rows. The map must not be empty, first must not exceed last, and all
  // glyphs need the height of the map's first one, because that height is used to index the rows
  // of each.
  TestFont(uint8_t first, uint8_t last, int32_t maxWidth, const std::map<uint8_t, std::vector<std::string>> &glyphs)
  {
    const int32_t height = static_cast<int32_t>(glyphs.begin()->second.size());
    const size_t count = last - first + 1;
    std::vector<uint8_t> bytes(count * 4);
    // The loop ends by the break at its bottom: with last at 255 a test of c <= last would hold
    // for every uint8_t and never stop.
    for (uint8_t c = first;; ++c) {
      auto it = glyphs.find(c);
      // A code without a glyph gets the one with the lowest key. Here '@' has none and is given
      // the rows of '?'.
      const std::vector<std::string> &rows = it != glyphs.end() ? it->second : glyphs.begin()->second;
      // The record starts where the block ends now, so the offset, counted in bytes from the start
      // of the table, must be taken before anything is appended.
      const uint32_t offset = static_cast<uint32_t>(bytes.size());
      std::memcpy(&bytes[(c - first) * 4], &offset, 4);
      const int32_t w = static_cast<int32_t>(rows[0].size());
      // The width byte keeps the full width while the rows are cut to maxWidth. 'C' is 6 wide: it
      // stores 6, but n is 4 and each row takes one byte.
      const int32_t n = std::min(w, maxWidth), per = (n + 7) / 8;
      bytes.push_back(static_cast<uint8_t>(w));
      for (int32_t r = height - 1; r >= 0; --r)  // bottom row first
        for (int32_t b = 0; b < per; ++b) {
          uint8_t v = 0;
          // The leftmost pixel goes into bit 0. The 'A' becomes 3, then 0x05, 0x05, 0x07, 0x05,
          // 0x02 from its bottom row up.
          for (int32_t j = 0; j < 8 && 8 * b + j < n; ++j)
            if (rows[r][8 * b + j] == '#') v |= 1 << j;
          bytes.push_back(v);
        }
      if (c == last) break;
    }
    // Rounded up to whole words so that the last bytes fit: 20 bytes of offsets and five records
    // of 6 bytes make 50 bytes, or 13 words.
    table.resize((bytes.size() + 3) / 4);
    std::memcpy(table.data(), bytes.data(), bytes.size());
    // The descriptor only borrows the table's storage, so the table must not be resized after this
    // and must live as long as the font is in use.
    desc.glyphs = table.data();
    desc.maxWidth = maxWidth;
    desc.height = height;
    desc.firstCode = first;
    desc.lastCode = last;
    desc.descender = 1;
  }
};

// '?' (63) to 'C' (67); 'C' is wider than the maximum width of 4.
const std::map<uint8_t, std::vector<std::string>> kGlyphs = {
    {'?', {"##.", "..#", ".#.", "...", ".#."}},
    {'A', {".#.", "#.#", "###", "#.#", "#.#"}},
    {'B', {"##..", "#.#.", "##..", "#.#.", "##.."}},
    {'C', {"######", "#.....", "#.....", "#.....", "######"}},
};

// Puts the font into slot 3 before each test and empties the slot afterwards, since the descriptor
// dies with the fixture.
class GrText : public ::testing::Test {
 protected:
  TestFont font{'?', 'C', 4, kGlyphs};
  void SetUp() override { gr_AddFont(&font.desc, 3); }
  void TearDown() override { gr_AddFont(nullptr, 3); }
  // A failed ASSERT leaves only this helper, not the test that called it; the test is marked as
  // failed but runs on.
  void Select(TestPicture &p) { ASSERT_EQ(QMX_SUCCESS, gr_SetFontType(&p.gc, 3)); }
};

}  // namespace

TEST_F(GrText, CharactersAreDrawnFromTheBottomLeftAndAdvance)
{
  TestPicture p(12, 6);
  Select(p);
  gr_SetAbsPenPos(&p.gc, 1, 0);
  EXPECT_EQ(QMX_SUCCESS, gr_PrintString(&p.gc, "AB"));
  EXPECT_EQ((Rows{"............", "..#.##......", ".#.##.#.....", ".#####......", ".#.##.#.....", ".#.###......"}),
            p.text());
  // The pen starts at column 1 and moves by each glyph's own width: 1 + 3 for 'A' + 4 for 'B'. No
  // extra gap is added between characters.
  EXPECT_EQ(8, p.gc.penX);
  EXPECT_EQ(4, p.gc.lastGlyphWidth);
}

TEST_F(GrText, CodesOutsideTheFontDrawTheReplacement)
{
  TestPicture p(8, 5), q(8, 5);
  Select(p);
  Select(q);
  // 'z' lies above the last code and 0x01 below the first, so both ends of the range are tried.
  gr_PrintChar(&p.gc, 'z');
  gr_PrintChar(&q.gc, 0x01);
  TestPicture want(8, 5);
  Select(want);
  gr_PrintChar(&want.gc, '?');
  EXPECT_EQ(want.text(), p.text());
  EXPECT_EQ(want.text(), q.text());
  EXPECT_EQ(3, p.gc.penX);
  int32_t dim[2];
  // Measuring replaces codes too: 0x7f counts as a '?', 3 + 3.
  gr_StringPixelDim(&p.gc, "\x7f?", dim);
  EXPECT_EQ(6, dim[0]);
}

TEST_F(GrText, WideGlyphIsCutToTheMaximumButMeasuredWhole)
{
  TestPicture p(10, 5);
  Select(p);
  gr_SetAbsPenPos(&p.gc, 0, 0);
  EXPECT_EQ(QMX_SUCCESS, gr_PrintChar(&p.gc, 'C'));
  EXPECT_EQ((Rows{"####......", "#.........", "#.........", "#.........", "####......"}), p.text());
  // The pen moves by the 4 columns drawn, although measuring the same character gives its full 6.
  // Text with such glyphs therefore measures longer than it prints.
  EXPECT_EQ(4, p.gc.penX);
  EXPECT_EQ(6, gr_GetPStrLen(&p.gc, "C", 'S'));
}

TEST_F(GrText, MeasuringAndItsRefusals)
{
  TestPicture p(10, 10);
  Select(p);
  gr_SetFontZoom(&p.gc, 2, 2);
  int32_t dim[2];
  EXPECT_EQ(QMX_SUCCESS, gr_StringPixelDim(&p.gc, "AB", dim));
  // Width (3 + 4) * 2 and height 5 * 2: these dimensions include the zoom.
  EXPECT_EQ(14, dim[0]);
  EXPECT_EQ(10, dim[1]);
  // This kind of string starts with its length instead of ending in a zero. 'C' counts with its
  // full width: (4 + 6) * 2 = 20.
  const uint8_t lang[] = {2, 'B', 'C'};
  EXPECT_EQ(QMX_SUCCESS, gr_LangStringPixelDim(&p.gc, lang, dim));
  EXPECT_EQ(20, dim[0]);
  EXPECT_EQ(-1, gr_GetPStrLen(&p.gc, "AB", 'X'));
  // The zoom is still 2, yet the result is 4 + 6: this function measures without it. The letter
  // tells the kind of string, 'S' or 'l' in these tests, and an unknown one gives -1.
  EXPECT_EQ(10, gr_GetPStrLen(&p.gc, lang, 'l'));
  // The dimensions are refused for a turned font as well as for an inclined printing direction, so
  // the font direction is put back before the second is tried.
  gr_SetFontDirection(&p.gc, 1);
  EXPECT_EQ(GR_ERR_DIRECTION, gr_StringPixelDim(&p.gc, "AB", dim));
  gr_SetFontDirection(&p.gc, 0);
  gr_SetPrintingDirection(&p.gc, 10);
  EXPECT_EQ(GR_ERR_DIRECTION, gr_LangStringPixelDim(&p.gc, lang, dim));
  EXPECT_EQ(3, gr_GetFontWidth(3) - 1);
  EXPECT_EQ(5, gr_GetFontHeight(3));
  EXPECT_EQ(1, gr_GetFontDescender(3));
}

TEST_F(GrText, ZoomAndTurnedDirections)
{
  TestPicture z(8, 10);
  Select(z);
  gr_SetFontZoom(&z.gc, 2, 2);
  gr_SetAbsPenPos(&z.gc, 0, 0);
  gr_PrintChar(&z.gc, 'A');
  EXPECT_EQ((Rows{"..##....", "..##....", "##..##..", "##..##..", "######..", "######..", "##..##..", "##..##..",
                  "##..##..", "##..##.."}),
            z.text());
  EXPECT_EQ(6, z.gc.penX);

  // Direction 2: turned 90 degrees counter-clockwise, text running upward.
  TestPicture up(6, 8);
  Select(up);
  gr_SetFontDirection(&up.gc, 2);
  gr_SetAbsPenPos(&up.gc, 5, 0);
  gr_PrintChar(&up.gc, 'A');
  // The glyph's left column, read upward, runs left from the pen along the bottom row. The pen
  // climbs by the glyph's width, from row 7 to row 4.
  EXPECT_EQ((Rows{"......", "......", "......", "......", "......", "..####", ".#.#..", "..####"}), up.text());
  EXPECT_EQ(4, up.gc.penRow);

  // Direction 3: turned clockwise, text running downward.
  TestPicture down(6, 8);
  Select(down);
  gr_SetFontDirection(&down.gc, 3);
  gr_SetAbsPenPos(&down.gc, 0, 7);
  gr_PrintChar(&down.gc, 'A');
  // The mirror case: the left column runs right from the pen along the top row, and the pen goes
  // down from row 0 to row 3.
  EXPECT_EQ((Rows{"####..", "..#.#.", "####..", "......", "......", "......", "......", "......"}), down.text());
  EXPECT_EQ(3, down.gc.penRow);
}

TEST_F(GrText, BlackTextWithTransparencyDependsOnDirection)
{
  for (uint8_t dir : {0, 1, 2, 3}) {
    TestPicture p(10, 10, 0x1111);
    Select(p);
    gr_SetColor(&p.gc, 0);
    gr_SetTranspAttr(&p.gc, 1, 0);
    gr_SetFontDirection(&p.gc, dir);
    gr_SetAbsPenPos(&p.gc, 5, 5);
    gr_PrintChar(&p.gc, 'A');
    // The glyph has 10 set pixels. Directions 0 and 1 draw them although black is also the
    // transparent colour; directions 2 and 3 skip them like any pixel of that colour.
    EXPECT_EQ(dir < 2 ? 10 : 0, p.count(0)) << int(dir);
  }
  TestPicture opaque(10, 10, 0x1111);
  Select(opaque);
  gr_SetAbsPenPos(&opaque.gc, 0, 0);
  gr_PrintChar(&opaque.gc, 'A');
  // The cell is 3 x 5, so beside the 10 set pixels 5 are clear.
  EXPECT_EQ(5, opaque.count(0));  // clear bits drawn black without transparency
}

TEST_F(GrText, RightToLeftPrintingDirectionReversesTheString)
{
  TestPicture p(14, 6), q(14, 6);
  Select(p);
  Select(q);
  gr_SetPrintingDirection(&p.gc, 180);
  gr_SetAbsPenPos(&p.gc, 10, 0);
  gr_PrintString(&p.gc, "AB");
  gr_SetAbsPenPos(&q.gc, 10, 0);  // "AB" still reads left to right
  gr_PrintChar(&q.gc, 'B');
  // The string is drawn from its end. After 'B' the pen steps left by that glyph's width, 10 - 4 =
  // 6, so 'A' fills columns 6 to 8 and column 9 stays empty. The step after 'A' takes the pen to
  // 3.
  q.gc.penX = 10 - 4;
  gr_PrintChar(&q.gc, 'A');
  EXPECT_EQ(q.text(), p.text());
  EXPECT_EQ(3, p.gc.penX);

  TestPicture r(14, 14);
  Select(r);
  gr_SetPrintingDirection(&r.gc, 90);  // one cell height upward per character
  gr_SetAbsPenPos(&r.gc, 0, 0);
  gr_PrintString(&r.gc, "AA");
  EXPECT_EQ(0, r.gc.penX);
  EXPECT_EQ(13 - 10, r.gc.penRow);
}

TEST(GrTextAdvance, InclinedStepReachesTheCellBorder)
{
  struct Case {
    uint32_t angle;
    int32_t dx, dy;
  };
  // The cell is 3 x 5 at zoom 2, so 6 x 10, and the step follows the angle until it meets a side
  // of it. At 30 degrees that is the right side, with 6 * tan 30 = 3.46, rounded to 3; at 80
  // degrees it is the top, with 10 / tan 80 = 1.76, rounded to 2.
  const Case cases[] = {{0, 6, 0},  {90, 0, 10}, {180, -6, 0}, {270, 0, -10},
                        {30, 6, 3}, {45, 6, 6},  {80, 2, 10},  {135, -6, 6}};
  for (const Case &c : cases) {
    int32_t dx, dy;
    gf_ComputeNewCurPosInHorMode(c.angle, 3, 5, 2, 2, &dx, &dy);
    EXPECT_EQ(c.dx, dx) << c.angle;
    EXPECT_EQ(c.dy, dy) << c.angle;
  }
}

TEST_F(GrText, CenteredLangString)
{
  TestPicture p(20, 10);
  Select(p);
  const uint8_t lang[] = {2, 'A', 'A'};
  EXPECT_EQ(QMX_SUCCESS, gr_PrintCenteredLangString(&p.gc, 0, 0, 20, 10, lang));
  EXPECT_EQ(7 + 6, p.gc.penX);  // started at (20 - 6) / 2
  // The line is centred in height as well: (10 - 5) / 2 = 2 is the bottom of the cell, where 'A'
  // has its lower left pixel set.
  EXPECT_EQ(0xFFFF, p.atXY(7, 2));
  gr_SetPrintingDirection(&p.gc, 90);
  EXPECT_EQ(GR_ERR_DIRECTION, gr_PrintCenteredLangString(&p.gc, 0, 0, 20, 10, lang));
}

TEST(GrBitmap, PackedDepthsGoThroughTheTables)
{
  uint32_t table4[16], table1[2] = {0x0000, 0x07E0}, table8[256];
  for (int i = 0; i < 16; ++i) table4[i] = 0x100 + i;
  for (int i = 0; i < 256; ++i) table8[i] = 0x2000 + i;
  // The number of entries picks the table: 2, 16 and 256 for 1, 4 and 8 bits a pixel.
  gf_SetBmpCorresponceTable(table4, 16);
  gf_SetBmpCorresponceTable(table1, 2);
  gf_SetBmpCorresponceTable(table8, 256);
  gf_SetBmpCorresponceTable(table8, 3);  // no such table: nothing happens
  uint32_t *t;
  gf_GetBmpCorresponceTable4bpp(&t);
  EXPECT_EQ(0x10Fu, t[15]);

  // The high half of a byte is the left pixel, so 0x01 gives entries 0 and 1. In the one-bit row
  // the top bit comes first: 0xA0 reads 1, 0, 1.
  const uint8_t four[] = {0x01, 0x23, 0x45, 0x67};
  const uint8_t one[] = {0xA0};
  const uint8_t eight[] = {7, 200};
  // Pixels of 16 bits use no table and have their high byte first.
  const uint8_t sixteen[] = {0xF8, 0x00, 0x00, 0x1F};
  struct Case {
    const uint8_t *data;
    int32_t width, depth, bytes;
    std::vector<uint16_t> want;
  };
  const Case cases[] = {
      {four, 8, 4, 4, {0x100, 0x101, 0x102, 0x103, 0x104, 0x105, 0x106, 0x107}},
      {one, 3, 1, 1, {0x07E0, 0, 0x07E0}},
      {eight, 2, 8, 2, {0x2007, 0x20C8}},
      {sixteen, 2, 16, 4, {0xF800, 0x001F}},
  };
  for (const Case &c : cases) {
    TestPicture p(8, 1);
    BitmapInfo[5] = {c.data, c.width, 1, c.depth, c.bytes, c.bytes};
    p.gc.bitmapZoomX = p.gc.bitmapZoomY = 1;
    EXPECT_EQ(QMX_SUCCESS, gr_PrintBitmapWithType(&p.gc, 5, 0));
    for (int32_t x = 0; x < c.width; ++x) EXPECT_EQ(c.want[x], p.at(x, 0)) << c.depth << " " << x;
  }
  // An unsupported depth must be refused before anything is drawn, so all 8 pixels stay black.
  BitmapInfo[5].depth = 24;
  TestPicture deep(8, 1);
  EXPECT_EQ(GR_ERR_BITMAP_DEPTH, gr_PrintBitmapWithType(&deep.gc, 5, 0));
  EXPECT_EQ(8, deep.count(0));
  EXPECT_EQ(GR_ERR_BITMAP_SLOT, gr_PrintBitmapWithType(&deep.gc, 100, 0));
}

namespace {

// A 3 x 2 image of 16-bit pixels, bottom row first: colours 1 2 3 (bottom)
// and 4 5 6 (top); image 1 of the slot holds colours + 10.
const uint8_t kImages[2 * 12] = {0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 11, 0, 12, 0, 13, 0, 14, 0, 15, 0, 16};

// Like TestPicture::text(), but tells the colours apart: 1 to 9 become digits and 11 to 19 the
// letters from 'a', so image 1 shows as "abc" below "def".
std::vector<std::string> Digits(const TestPicture &p)
{
  std::vector<std::string> out;
  for (int32_t r = 0; r < p.gc.height; ++r) {
    std::string line;
    for (int32_t x = 0; x < p.gc.width; ++x) {
      uint16_t v = p.at(x, r);
      line += v == 0 ? '.' : (v < 10 ? char('0' + v) : (v < 20 ? char('a' + v - 11) : '?'));
    }
    out.push_back(line);
  }
  return out;
}

}  // namespace

TEST(GrBitmap, FourDirectionsZoomAndTransparency)
{
  struct Case {
    uint8_t dir;
    int32_t x, y;
    Rows want;
  };
  // In each direction the image's bottom-left pixel, colour 1, stays on the pen and the rest turns
  // around it. With the pen at (3, 3), direction 2 puts the 1 in column 3 of row 1 and runs left
  // and down from there.
  const Case cases[] = {
      {0, 1, 1, {".....", ".....", ".456.", ".123.", "....."}},
      {1, 1, 3, {".....", ".14..", ".25..", ".36..", "....."}},  // 90 clockwise
      {2, 3, 3, {".....", ".321.", ".654.", ".....", "....."}},  // 180, pen top-right
      {3, 3, 1, {".....", "..63.", "..52.", "..41.", "....."}},  // 90 counter-clockwise
  };
  for (const Case &c : cases) {
    TestPicture p(5, 5);
    gr_InitBitmap(&p.gc, kImages, 7, 3, 2, 12);
    gr_SetBitmapDirection(&p.gc, c.dir);
    gr_SetAbsPenPos(&p.gc, c.x, c.y);
    EXPECT_EQ(QMX_SUCCESS, gr_PrintBitmapWithType(&p.gc, 7, 0));
    EXPECT_EQ(c.want, Digits(p)) << int(c.dir);
    // Unlike text, a bitmap leaves the pen where it was.
    EXPECT_EQ(c.x, p.gc.penX);
  }

  TestPicture z(8, 5);
  gr_InitBitmap(&z.gc, kImages, 7, 3, 2, 12);
  gr_SetBitmapZoom(&z.gc, 2, 2);
  gr_SetTranspAttr(&z.gc, 1, 15);  // colour 15 (image 1, top middle) is skipped
  gr_SetAbsPenPos(&z.gc, 1, 0);
  EXPECT_EQ(QMX_SUCCESS, gr_PrintBitmapWithType(&z.gc, 7, 1));
  // Each pixel becomes a 2 x 2 block. Colour 15 would be 'e', and its block stays black between
  // 'd' and 'f'.
  EXPECT_EQ((Rows{"........", ".dd..ff.", ".dd..ff.", ".aabbcc.", ".aabbcc."}), Digits(z));
  EXPECT_EQ(1, z.gc.bitmapIndex);
}

TEST(GrBitmap, RotatedPrintTurnsAboutTheCentre)
{
  RotContext rot;
  gr_ResetRotationContext(&rot);
  // The centre is counted from the image's bottom-left pixel, so (1, 0) is the pixel of colour 2.
  // It lands on the pen at (2, 2) in both prints below, whatever the angle.
  gr_SetCenterOfRotation(&rot, 1, 0);
  TestPicture straight(5, 5), turned(5, 5);
  gr_InitBitmap(&straight.gc, kImages, 7, 3, 2, 12);
  gr_SetAbsPenPos(&straight.gc, 2, 2);
  EXPECT_EQ(QMX_SUCCESS, gr_PrintRotatedBitmap(&straight.gc, &rot, 7, 0));
  EXPECT_EQ((Rows{".....", ".456.", ".123.", ".....", "....."}), Digits(straight));

  gr_SetRotationAngle(&rot, 90);
  gr_SetAbsPenPos(&turned.gc, 2, 2);
  EXPECT_EQ(QMX_SUCCESS, gr_PrintRotatedBitmap(&turned.gc, &rot, 7, 0));
  EXPECT_EQ((Rows{".....", ".63..", ".52..", ".41..", "....."}), Digits(turned));
  // The turned image reaches one column left of the pen and one row below it, so from the corner a
  // part is cut off and the call reports it.
  gr_SetAbsPenPos(&turned.gc, 0, 0);
  EXPECT_EQ(GR_CLIPPED, gr_PrintRotatedBitmap(&turned.gc, &rot, 7, 0));
}
