// The bitmap fonts: descriptors, coverage of the character codes, and text
// drawn by the graphics library (written as a picture for a look by eye).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "chartdraw/fonts/fnt_fonts.h"
#include "chartdraw/presentation/tests/png_writer.h"
#include "kernel/startup/tests/test_pictures.h"
#include "gui/graphics/gr_figure.h"
#include "gui/graphics/gr_text.h"

namespace {

// Checks the bitmap fonts against a table of expected measures and character codes, then prints
// with them. Range (both ends included), Latin1 and the + operator build the code sets, and
// Fonts() joins them with each font's init function. The first test follows every glyph offset of
// every descriptor; the printing tests register descriptors in numbered slots of the graphics
// library, select a slot on a Picture and count the pixels that took the text colour.
std::set<int> Range(int a, int b)
{
  std::set<int> s;
  for (int c = a; c <= b; ++c) s.insert(c);
  return s;
}
// The left set is taken by value, so the union grows in a copy and the shared constants stay
// unchanged.
std::set<int> operator+(std::set<int> a, const std::set<int> &b)
{
  a.insert(b.begin(), b.end());
  return a;
}

std::set<int> Latin1(int first)
{
  return std::set<int>{first, 138, 140, 154, 156} + Range(161, 165) + std::set<int>{167, 169, 176, 177, 181, 182} +
         Range(191, 255);
}
const std::set<int> kDigits = std::set<int>{43, 45, 46, 127} + Range(48, 58);
const std::set<int> kText = std::set<int>{24, 25} + Range(33, 127) + Latin1(130);
const std::set<int> kText131 = std::set<int>{24, 25} + Range(33, 127) + Latin1(131);
const std::set<int> kGreek = Range(128, 154) + std::set<int>{185, 186};
// Latin1 always brings its first code along, so 130 is put in and then erased to keep just the
// rest.
const std::set<int> kBig = [] {
  std::set<int> s = std::set<int>{33, 34, 127} + Range(39, 63) + Range(65, 94) + Range(97, 122) + Latin1(130);
  s.erase(130);
  return s;
}();

struct FontCase {
  int32_t (*init)(FontDescriptor *);
  const char *name;  // as registered
  // A row is the width rounded up to whole bytes, and a record is one width byte plus the rows:
  // the font 9 wide and 15 high has 2 bytes a row and 1 + 15 * 2 = 31 a record.
  int32_t width, height, record, row, first, last, descender;
  // Codes with a glyph of their own; the font's other codes must share the blank record.
  std::set<int> drawn;
};

const std::vector<FontCase> &Fonts()
{
  static const std::vector<FontCase> fonts = {
      {fnt_INIT_Ostrandis03x05, "Ostrandis03x05", 4, 6, 7, 1, 0, 255, 6,
       Range(33, 63) + Range(65, 93) + Range(96, 123) + Range(125, 127) +
           std::set<int>{133, 150, 176, 201, 202, 205, 209, 216, 218, 220, 223, 248} + Range(192, 199) +
           Range(211, 214) + Range(228, 230)},
      {fnt_INIT_Ostrandis06x09, "Ostrandis06x09", 6, 9, 10, 1, 0, 255, 2, kDigits},
      {fnt_INIT_Ostrandis06x11, "Ostrandis06x11", 6, 11, 12, 1, 0, 255, 2, kText},
      {fnt_INIT_Ostrandis07x13, "Ostrandis07x13", 7, 13, 14, 1, 0, 255, 3, kText},
      {fnt_INIT_Ostrandis09x15, "Ostrandis09x15", 9, 15, 31, 2, 0, 255, 3, kText},
      {fnt_INIT_Ostrandis11x18, "Ostrandis11x18", 11, 18, 37, 2, 0, 255, 4, kText131},
      {fnt_INIT_Ostrandis18x31, "Ostrandis18x31", 18, 31, 94, 3, 0, 255, 7, kText131},
      {fnt_INIT_Ostrandis19x25, "Ostrandis19x25", 19, 25, 76, 3, 32, 127, 5,
       std::set<int>{33, 34, 39, 127} + Range(43, 58)},
      {fnt_INIT_Ostrandis25x38, "Ostrandis25x38", 25, 38, 153, 4, 0, 255, 8, kBig},
      {fnt_INIT_Ostrandis36x45, "Ostrandis36x45", 36, 45, 226, 5, 32, 127, 13,
       std::set<int>{33, 43, 45, 46, 127} + Range(48, 58)},
      {fnt_INIT_Ostrandis12x17_OldEy, "Ostrandis12x17_OldE", 12, 17, 35, 2, 0, 255, 4, kDigits},
      {fnt_INIT_Ostrandis12x21_OldEy, "Ostrandis12x21_OldE", 12, 21, 43, 2, 0, 255, 4, kText},
      {fnt_INIT_Ostrandis18x29_OldEy, "Ostrandis18x29_OldE", 18, 29, 88, 3, 0, 255, 6, kText},
      {fnt_INIT_Ostrandis06x11_gr, "Ostrandis06x11_gr", 6, 11, 12, 1, 0, 255, 2, kText + kGreek},
      {fnt_INIT_Ostrandis07x13_gr, "Ostrandis07x13_gr", 7, 13, 14, 1, 0, 255, 3, kText + kGreek},
      {fnt_INIT_Ostrandis09x15_gr, "Ostrandis09x15_gr", 9, 15, 31, 2, 0, 255, 3, kText + kGreek},
      {fnt_INIT_Ostrandis11x18_gr, "Ostrandis11x18_gr", 11, 18, 37, 2, 0, 255, 4, kText131 + kGreek},
      {fnt_INIT_Ostrandis18x31_gr, "Ostrandis18x31_gr", 18, 31, 94, 3, 0, 255, 7, kText131 + kGreek},
      {fnt_INIT_Ostrandis25x38_gr, "Ostrandis25x38_gr", 25, 38, 153, 4, 0, 255, 8,
       kBig + std::set<int>{124, 143, 185, 186}},
  };
  return fonts;
}

// The glyph table starts with 32-bit offsets, counted in bytes from the start of the table itself,
// one for each code from firstCode on. In a font that starts at 32, code 48 uses entry 16. The
// code must lie within the font's range, as nothing here checks it.
const uint8_t *Glyph(const FontDescriptor &d, int code)
{
  return reinterpret_cast<const uint8_t *>(d.glyphs) + d.glyphs[code - d.firstCode];
}

bool HasInk(const FontDescriptor &d, int code)
{
  const uint8_t *g = Glyph(d, code);
  // Byte 0 is the glyph's width, not part of its bitmap, so the search starts at 1.
  for (int32_t i = 1; i < d.bytesPerGlyph; ++i)
    if (g[i]) return true;
  return false;
}

TEST(Fonts, DescriptorsOffsetsAndCoverageFollowTheFontTable)
{
  for (const FontCase &f : Fonts()) {
    SCOPED_TRACE(f.name);
    FontDescriptor d;
    ASSERT_EQ(0, f.init(&d));
    EXPECT_STREQ(f.name, d.name);
    EXPECT_EQ(f.width, d.maxWidth);
    EXPECT_EQ(f.height, d.height);
    EXPECT_EQ(f.record, d.bytesPerGlyph);
    EXPECT_EQ(f.row, d.bytesPerRow);
    EXPECT_EQ(f.first, d.firstCode);
    EXPECT_EQ(f.last, d.lastCode);
    EXPECT_EQ(f.descender, d.descender);
    const int n = f.last - f.first + 1;
    // An end mark follows the n offsets, hence the n + 1 words before the blank record: with codes
    // 0 to 255 it starts at byte 4 * 257 = 1028, with codes 32 to 127 at 388.
    EXPECT_EQ(0xFFFFFFFFu, d.glyphs[n]);
    // The blank record is the first after the offsets; every record is a
    // whole record further and as wide as the font.
    const uint32_t blank = 4u * (n + 1);
    std::set<int> drawn;
    for (int c = f.first; c <= f.last; ++c) {
      const uint32_t off = d.glyphs[c - f.first];
      ASSERT_EQ(0u, (off - blank) % f.record) << c;
      EXPECT_EQ(f.width, Glyph(d, c)[0]) << c;
      if (off != blank) {
        drawn.insert(c);
        EXPECT_TRUE(HasInk(d, c)) << c;
      }
    }
    // Comparing whole sets catches both a missing glyph and one that the table does not expect.
    EXPECT_EQ(f.drawn, drawn);
  }
}

TEST(Fonts, NullDescriptorIsRefused)
{
  for (const FontCase &f : Fonts()) EXPECT_EQ(1, f.init(nullptr)) << f.name;
}

struct Picture {
  std::vector<uint32_t> pixels;
  GrContext gc;
  // Two 16-bit pixels share a word and each row fills whole words, so a width of 5 takes 3 words.
  // The pixels are declared before gc because members are built in that order and gr_InitGC needs
  // the buffer.
  Picture(int32_t w, int32_t h) : pixels(h * ((w + 1) / 2)) { gr_InitGC(&gc, w, h, pixels.data()); }
  int Count(uint16_t colour) const
  {
    int n = 0;
    for (int32_t r = 0; r < gc.height; ++r)
      for (int32_t c = 0; c < gc.width; ++c) n += gf_GetPixel(&gc, c, r) == colour;
    return n;
  }
};

TEST(Fonts, LetterInADigitFontPrintsTheBlankGlyph)
{
  FontDescriptor d;
  fnt_INIT_Ostrandis06x09(&d);
  ASSERT_EQ(QMX_SUCCESS, gr_AddFont(&d, 16));
  Picture p(40, 20);
  gr_SetFontType(&p.gc, 16);
  gr_SetColor(&p.gc, 0xFFFF);
  gr_SetAbsPenPos(&p.gc, 2, 2);
  ASSERT_EQ(QMX_SUCCESS, gr_PrintString(&p.gc, "A"));
  EXPECT_EQ(0, p.Count(0xFFFF));
  int32_t pos[2];
  gr_GetLogicPosition(&p.gc, pos);
  // The blank glyph still moves the pen by its width: from 2 by 6 to 8.
  EXPECT_EQ(8, pos[0]);
  ASSERT_EQ(QMX_SUCCESS, gr_PrintString(&p.gc, "7"));
  EXPECT_GT(p.Count(0xFFFF), 5);
}

// Every font's characters through the graphics library's text printing,
// written to fonts.png among the test pictures.
TEST(Fonts, SampleOfEveryFontIsDrawn)
{
  // One descriptor for each case of Fonts(), which has 19; a new case needs a larger array, since
  // the loop below does not check its index.
  static FontDescriptor descriptors[19];
  int32_t height = 8;
  for (const FontCase &f : Fonts()) height += (f.height + 2) * 4;
  // Wide enough for 32 characters of the widest font, 32 * 36 = 1152 pixels, after the pen's start
  // at 4.
  Picture p(32 * 37 + 16, height);
  gr_SetColor(&p.gc, 0xFFFF);  // text prints its cell's background in 0 (black)
  int32_t y = height - 4;
  int slot = 30;
  for (size_t i = 0; i < Fonts().size(); ++i) {
    const FontCase &f = Fonts()[i];
    f.init(&descriptors[i]);
    ASSERT_EQ(QMX_SUCCESS, gr_AddFont(&descriptors[i], slot));
    ASSERT_EQ(QMX_SUCCESS, gr_SetFontType(&p.gc, slot));
    ++slot;
    std::vector<int> codes(f.drawn.begin(), f.drawn.end());
    for (size_t k = 0; k < codes.size(); k += 32) {
      y -= f.height + 2;
      gr_SetAbsPenPos(&p.gc, 4, y);
      std::string line;
      // The string ends at a zero byte, so this relies on code 0 being in none of the drawn sets.
      for (size_t j = k; j < codes.size() && j < k + 32; ++j) line += static_cast<char>(codes[j]);
      const QMX_Status s = gr_PrintString(&p.gc, line.c_str());
      EXPECT_FALSE(qmx_IsFatal(s));
    }
    y -= 4;
  }
  EXPECT_GT(p.Count(0xFFFF), 1000);
  EXPECT_TRUE(pngw::WriteContext(p.gc, test_PicturePath("fonts.png")));
}

}  // namespace
