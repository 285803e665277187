// Lines, the simulation label and text on the engine's image.
#include <algorithm>
#include <cstring>

#include "fishfinder/engine/ff_chart.h"
#include "view3d/ut_draw_text.h"

namespace {

// "Simul" in 35 x 11 pixels ('#' red, the rest transparent).
const char *const kSimul[11] = {
    " ####  ##                    ##    ", "##  ##                       ##    ", "##     ##  ### ##  ##   ##   ##    ",
    " ####  ##  ## # ## ##   ##   ##    ", "    ## ##  ## # ## ##   ##   ##    ", "##  ## ##  ## # ## ##   ##   ##    ",
    " ####  ##  ## # ##  #####    ##    ", "                                   ", "                                   ",
    "                                   ", "                                   ",
};

}  // namespace

// The ends may come in either order: x0 50 and x1 10 paint columns 10 to 49. A y outside the image
// is moved to the nearest row, so the line shows at the edge instead of vanishing. A null or empty
// image is ignored.
void DrawHLine(int32_t x0, int32_t x1, int32_t y, uint16_t colour, _DrawContext *image)
{
  if (image == nullptr || image->pixels == nullptr || image->width <= 0 || image->height <= 0) return;
  const int32_t from = std::max(std::min(x0, x1), 0);
  const int32_t to = std::min(std::max(x0, x1), image->width - 1);
  if (from >= to) return;
  y = std::clamp(y, 0, image->height - 1);
  uint16_t *row = image->pixels + static_cast<size_t>(y) * static_cast<size_t>(image->width);
  std::fill(row + from, row + to, colour);
}

void DrawVLine(int32_t y0, int32_t y1, int32_t x, uint16_t colour, _DrawContext *image)
{
  if (image == nullptr || image->pixels == nullptr || image->width <= 0 || image->height <= 0) return;
  // With equal ends, or both off the same side of the image, `from` is not below `to` and the loop
  // paints nothing.
  const int32_t from = std::max(std::min(y0, y1), 0);
  const int32_t to = std::min(std::max(y0, y1), image->height - 1);
  x = std::clamp(x, 0, image->width - 1);
  for (int32_t y = from; y < to; ++y)
    image->pixels[static_cast<size_t>(y) * static_cast<size_t>(image->width) + static_cast<size_t>(x)] = colour;
}

void DrawSimulText(int32_t x, int32_t y, _DrawContext *image)
{
  // Pixels are tested one by one, so a label partly off the image is cut, also at a negative x or
  // y. The image pointer is not tested and must be valid.
  for (int32_t r = 0; r < 11; ++r) {
    const int32_t yy = y + r;
    if (yy < 0 || yy >= image->height) continue;
    for (int32_t c = 0; c < 35; ++c) {
      const int32_t xx = x + c;
      if (kSimul[r][c] != '#' || xx < 0 || xx >= image->width) continue;
      image->pixels[static_cast<size_t>(yy) * static_cast<size_t>(image->width) + static_cast<size_t>(xx)] = 0xF800;
    }
  }
}

int32_t FFWriteStringOnBuffer(_DrawContext *image, const char *text, int32_t x, int32_t y, uint16_t colour,
                              uint16_t transparent, int32_t font)
{
  // The casts turn a negative x or y into a huge number, so one comparison per axis refuses both
  // sides.
  if (static_cast<uint32_t>(x) >= static_cast<uint32_t>(image->width) ||
      static_cast<uint32_t>(y) >= static_cast<uint32_t>(image->height))
    return 0;
  uint16_t work[4800];
  int32_t w = 0, h = 0;
  ut_DrawText(text, font, colour, transparent, work, 4800, &w, &h);
  const int32_t rows = std::min(h, image->height - y);
  const int32_t cols = std::min(w, image->width - x);
  for (int32_t r = 0; r < rows; ++r) {
    uint16_t *out =
        image->pixels + static_cast<size_t>(y + r) * static_cast<size_t>(image->width) + static_cast<size_t>(x);
    const uint16_t *in = work + static_cast<size_t>(r) * static_cast<size_t>(w);
    // Skipped pixels keep the picture beneath. If `colour` equals `transparent`, nothing is
    // written, yet the result is still 1.
    for (int32_t c = 0; c < cols; ++c)
      if (in[c] != transparent) out[c] = colour;
  }
  return 1;
}

const char *ff_UnitText(int32_t unit, const char *other)
{
  switch (unit) {
  case 0: return "ft";
  case 1: return "m";
  case 2: return "fa";
  default: return other;
  }
}

bool ff_BoxIsFree(const FFTakenBoxes &taken, const TmplRect<int32_t> &box)
{
  // The edges belong to the boxes, so sharing a single pixel counts as meeting: in the same rows,
  // a right edge of 20 meets a left edge of 20 but not one of 21.
  for (const TmplRect<int32_t> &t : taken)
    if (box.left <= t.right && t.left <= box.right && box.top <= t.bottom && t.top <= box.bottom) return false;
  return true;
}

int32_t ff_PlaceLabel(_DrawContext *image, const char *text, int32_t x, int32_t y, uint16_t colour, uint16_t paper,
                      int32_t font, FFTakenBoxes *taken)
{
  if (image == nullptr || image->pixels == nullptr || text == nullptr) return 0;
  uint16_t work[4800];
  int32_t w = 0, h = 0;
  // Rendered on a paper of the other colour, so that a text pixel is known
  // whatever the two colours are.
  const uint16_t blank = static_cast<uint16_t>(~colour);
  ut_DrawText(text, font, colour, blank, work, 4800, &w, &h);
  if (w <= 0 || h <= 0) return 0;
  // A text 30 wide at x 10 takes columns 9 to 40, margin included. A box wholly off the image ends
  // up with left above right: x 330 on 320 columns gives 329 and 319.
  const TmplRect<int32_t> box = {std::max(x - 1, 0), std::max(y - 1, 0), std::min(x + w, image->width - 1),
                                 std::min(y + h, image->height - 1)};
  if (box.left > box.right || box.top > box.bottom) return 0;
  // Tested before the first pixel is written, so a refused label leaves the image untouched.
  // Without `taken` the label is neither tested nor recorded.
  if (taken != nullptr && !ff_BoxIsFree(*taken, box)) return 0;
  for (int32_t yy = box.top; yy <= box.bottom; ++yy) {
    uint16_t *out = image->pixels + static_cast<size_t>(yy) * static_cast<size_t>(image->width);
    for (int32_t xx = box.left; xx <= box.right; ++xx) {
      // In the margin r is -1 or h, or c is -1 or w; the range tests keep such pixels from
      // indexing `work` and make them paper.
      const int32_t r = yy - y, c = xx - x;
      const bool ink = r >= 0 && r < h && c >= 0 && c < w &&
                       work[static_cast<size_t>(r) * static_cast<size_t>(w) + static_cast<size_t>(c)] != blank;
      out[xx] = ink ? colour : paper;
    }
  }
  if (taken != nullptr) taken->push_back(box);
  return 1;
}
