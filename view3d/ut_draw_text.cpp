/*
 * Renders a string into the caller's 16-bit pixel array with a bitmap font from FontsRack, giving
 * each character a cell of the font's maximum width. The array is filled with the background
 * first, so an unusable font or null text leaves it blank with a reported size of 0 by 0.
 * Otherwise rows are packed at the reported width.
 */
#include "view3d/ut_draw_text.h"

#include <cstring>

const FontDescriptor *ut_ArrayDefinedFont(int32_t index)
{
  if (index < 0 || index >= UT_TEXT_FONTS) return nullptr;
  return FontsRack[UT_TEXT_FIRST_SLOT + index];
}

void ut_DrawText(const char *text, int32_t font, uint16_t colour, uint16_t background, uint16_t *pixels,
                 int32_t capacity, int32_t *width, int32_t *height)
{
  if (pixels != nullptr)
    for (int32_t i = 0; i < capacity; ++i) pixels[i] = background;
  *width = 0;
  *height = 0;
  const FontDescriptor *f = ut_ArrayDefinedFont(font);
  if (f == nullptr || text == nullptr || pixels == nullptr || capacity <= 0) return;
  if (f->height <= 0 || f->maxWidth <= 0 || f->glyphs == nullptr) return;
  const int32_t glyphWidth = f->maxWidth;
  const int32_t h = f->height;
  const int32_t length = static_cast<int32_t>(std::strlen(text));
  int64_t w = static_cast<int64_t>(length) * glyphWidth;
  // A small array cuts the width, not the height: capacity 1000 with h = 16 gives w = 62.
  if (static_cast<int64_t>(capacity) < w * h) w = capacity / h;
  *width = static_cast<int32_t>(w);
  *height = h;
  const int32_t rowBytes = (glyphWidth + 7) / 8;
  // Glyph offsets count bytes from the start of the offset table itself.
  const uint8_t *base = reinterpret_cast<const uint8_t *>(f->glyphs);
  for (int32_t i = 0; i < length; ++i) {
    const int32_t x0 = i * glyphWidth;
    if (x0 >= w) break;
    const uint8_t code = static_cast<uint8_t>(text[i]);
    // Codes outside the font leave a blank cell.
    if (code < f->firstCode || code > f->lastCode) continue;
    // Glyph record: one width byte, then the rows, bottom row first.
    const uint8_t *glyph = base + f->glyphs[code - f->firstCode] + 1;
    for (int32_t j = 0; j < h; ++j) {
      const uint8_t *row = glyph + j * rowBytes;
      uint16_t *out = pixels + static_cast<int64_t>(h - 1 - j) * w;
      for (int32_t x = 0; x < glyphWidth && x0 + x < w; ++x)
        if (row[x / 8] & (1u << (x % 8))) out[x0 + x] = colour;
    }
  }
}
