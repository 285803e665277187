// Fill patterns of the area symbols, one bit a pixel: type 1 16 x 16 (12
// patterns), type 2 16 x 20 (1), type 3 105 x 105 (12, a small sign in a
// wide cell), type 4 64 x 64 (3). They are drawn here once, at the first
// registration, through the graphics library's addressing of pattern bits.
#include <cstring>

#include "chartdraw/presentation/pl_area.h"
#include "gui/graphics/gr_context.h"

namespace {

uint8_t gPattern16x16[12 * 32];
uint8_t gPattern16x20[64];  // 40 bytes a pattern; rows are read 3 bytes apart
uint8_t gPattern105x105[12 * 1470];
uint8_t gPattern64x64[3 * 512];
bool gDrawn = false;

// Sets the bit the graphics library reads for (x, row) of a W x H pattern.
void SetBit(uint8_t *p, int32_t w, int32_t h, int32_t x, int32_t row)
{
  const int32_t r = ((row % h) + h) % h;
  int32_t e = ((x % w) + w) % w;
  if (w % 8) e += 8 - w % 8;
  const int32_t byte = (h % 8 == 0) ? (h * r + e) / 8 : r * (h / 8 + 1) + e / 8;
  p[byte] |= static_cast<uint8_t>(1u << (e % 8));
}

// Small signs of the wide patterns, 7 x 7, '#' set, top row first.
const char *const kSigns[12][7] = {
    {"...#...", "..###..", "...#...", "...#...", "#..#..#", ".#.#.#.", "..###.."},  // anchor
    {"#.....#", ".#...#.", "..#.#..", "...#...", "..#.#..", ".#...#.", "#.....#"},
    {"...#...", "..#.#..", ".#...#.", "#.....#", ".#...#.", "..#.#..", "...#..."},
    {"...#...", "...#...", "...#...", "#######", "...#...", "...#...", "...#..."},  // no anchoring
    {"#######", "#.....#", "#.....#", "#.....#", "#.....#", "#.....#", "#######"},
    {"#######", "...#...", "...#...", "...#...", "...#...", "...#...", "...#..."},
    {"..###..", ".#...#.", "#.....#", "#.....#", "#.....#", ".#...#.", "..###.."},
    {"#.....#", "##...##", "#.#.#.#", "#..#..#", "#.....#", "#.....#", "#.....#"},
    {"#######", "#......", "#......", "#####..", "#......", "#......", "#######"},
    {"#...#..", ".#...#.", "..#...#", "#...#..", ".#...#.", "..#...#", "#...#.."},
    {"..#....", ".###...", "#####..", "..#....", "..#....", "..#....", "..#...."},
    {"#.#.#.#", ".......", "#.#.#.#", ".......", "#.#.#.#", ".......", "#.#.#.#"},
};

void Draw()
{
  // 16 x 16: hatchings, lines and dots.
  for (int32_t i = 0; i < 12; ++i) {
    uint8_t *p = gPattern16x16 + i * 32;
    for (int32_t r = 0; r < 16; ++r)
      for (int32_t x = 0; x < 16; ++x) {
        bool on = false;
        switch (i) {
        case 0: on = (x + r) % 8 == 0; break;
        case 1: on = (x - r + 16) % 8 == 0; break;
        case 2: on = (x + r) % 8 == 0 || (x - r + 16) % 8 == 0; break;
        case 3: on = r % 8 == 0; break;
        case 4: on = x % 8 == 0; break;
        case 5: on = (x + r) % 16 == 0 || (x + r) % 16 == 1; break;
        case 6: on = x % 8 == 0 && r % 8 == 0; break;
        case 7: on = x % 4 == 0 && r % 4 == 0; break;
        case 8: on = x % 8 == 4 && r % 8 == 4; break;
        case 9: on = x % 16 == 2 && r % 16 == 2; break;
        case 10: on = x % 16 == 8 && r % 16 == 7; break;
        case 11: on = x % 16 == 13 && r % 16 == 12; break;
        default: break;
        }
        if (on) SetBit(p, 16, 16, x, r);
      }
  }
  // 16 x 20: short vertical strokes.
  for (int32_t r = 0; r < 20; ++r)
    if (r % 10 < 4) SetBit(gPattern16x20, 16, 20, 8, r);
  // 105 x 105: one sign in the middle of the cell.
  for (int32_t i = 0; i < 12; ++i) {
    uint8_t *p = gPattern105x105 + i * 1470;
    for (int32_t r = 0; r < 7; ++r)
      for (int32_t x = 0; x < 7; ++x)
        if (kSigns[i][r][x] == '#') SetBit(p, 105, 105, 49 + x, 49 + r);
  }
  // 64 x 64: fish stakes (small circles) and two kinds of timber strokes.
  for (int32_t r = 0; r < 64; ++r)
    for (int32_t x = 0; x < 64; ++x) {
      const int32_t dx = x % 32 - 16, dy = r % 32 - 16;
      if (dx * dx + dy * dy >= 9 && dx * dx + dy * dy <= 16) SetBit(gPattern64x64, 64, 64, x, r);
      if (r % 16 == 8 && x % 32 >= 4 && x % 32 < 14) SetBit(gPattern64x64 + 512, 64, 64, x, r);
      if ((x + r) % 32 == 0 && r % 16 < 8) SetBit(gPattern64x64 + 1024, 64, 64, x, r);
    }
  gDrawn = true;
}

}  // namespace

QMX_Status pl_RegisterAreaPatterns(void)
{
  if (!gDrawn) Draw();
  gr_InitPattern(gPattern16x16, 1, 16, 16, 32);
  gr_InitPattern(gPattern16x20, 2, 16, 20, 40);
  gr_InitPattern(gPattern105x105, 3, 105, 105, 1470);
  gr_InitPattern(gPattern64x64, 4, 64, 64, 512);
  return QMX_SUCCESS;
}
