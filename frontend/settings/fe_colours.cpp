// The palette, the transparent colour and the bitmap recolouring.
#include "frontend/settings/fe_colours.h"

// Maps between RGB565 values and the sixteen palette indices, and recolours bitmaps pixel by
// pixel. Each bitmap function walks a pixel index and leaves the packing to the fe_SUB helpers, so
// nibble and byte order are settled in one place. The 4-bit sources go through Col_16 when the
// output needs real palette colours. Callers supply output buffers large enough for all pixels; no
// size is checked. The only changing state is the transparent colour, which the recolouring
// functions do not consult.
const uint16_t Col_16[FE_PALETTE_COLOURS] = {
    0x0000, 0x8000, 0x5488, 0xF784, 0x000E, 0x8010, 0x87DF, 0xDEDB,
    0x8412, 0xF800, 0x07E0, 0xFFE0, 0x001F, 0xF81F, 0x39E7, 0xFFFF,
};

static uint16_t transpColor = 0xFFFE;

// The mask wraps any index into the table: 17 gives entry 1 and -1 gives entry 15.
uint16_t fe_GetColorvalue(int32_t index) { return Col_16[index & 15]; }

int32_t fe_GetColorIndex(uint16_t rgb)
{
  for (int32_t i = 0; i < FE_PALETTE_COLOURS; ++i)
    if (Col_16[i] == rgb) return i;
  // Index 0 is also the true index of 0x0000, so a caller cannot tell black from a colour outside
  // the palette.
  return 0;
}

uint16_t fe_ComposeXoredColors(uint16_t rgbA, uint16_t rgbB)
{
  // Works on indices, not on RGB bits: 0xF800 with 0xFFFF is 9 ^ 15 = 6, which gives 0x87DF. Two
  // indices below 16 always XOR to another one.
  return fe_GetColorvalue(fe_GetColorIndex(rgbA) ^ fe_GetColorIndex(rgbB));
}

uint16_t fe_SetColorIndexInProperties(uint16_t properties, uint16_t rgb)
{
  // For example, properties 0x1234 with colour 0xF800 (index 9) become 0x9234.
  return static_cast<uint16_t>((properties & 0x0FFF) | (fe_GetColorIndex(rgb) << 12));
}

int32_t fe_GetColorIndexOfProperties(uint16_t properties) { return properties >> 12; }

void fe_SetTransparentColor(uint16_t rgb) { transpColor = rgb; }
uint16_t fe_GetTransparentColor(void) { return transpColor; }

// ---- Pixel access --------------------------------------------------------------------------

static int32_t fe_SUB_Nibble(const uint8_t *bitmap, int32_t i)
{
  const uint8_t byte = bitmap[i >> 1];
  return (i & 1) ? (byte & 15) : (byte >> 4);
}

static void fe_SUB_PutNibble(uint8_t *bitmap, int32_t i, int32_t value)
{
  // The byte is read and rewritten so that the neighbouring pixel survives; after an odd number of
  // pixels the last low nibble keeps its old content.
  uint8_t &byte = bitmap[i >> 1];
  if (i & 1)
    byte = static_cast<uint8_t>((byte & 0xF0) | (value & 15));
  else
    byte = static_cast<uint8_t>((byte & 0x0F) | ((value & 15) << 4));
}

static uint16_t fe_SUB_Get16(const uint8_t *bitmap, int32_t i)
{
  return static_cast<uint16_t>((bitmap[2 * i] << 8) | bitmap[2 * i + 1]);
}

static void fe_SUB_Put16(uint8_t *bitmap, int32_t i, uint16_t rgb)
{
  bitmap[2 * i] = static_cast<uint8_t>(rgb >> 8);
  bitmap[2 * i + 1] = static_cast<uint8_t>(rgb);
}

// ---- 1-bit sources -------------------------------------------------------------------------

static void fe_SUB_Expand(const uint8_t *bitmap, uint8_t *out, int32_t fg, int32_t bg, int32_t rows,
                          int32_t bytesPerRow)
{
  const uint8_t *bits = bitmap + 8;
  // Padding bits at the end of a row are expanded too: 16 rows of 2 bytes give 256 pixels, or 128
  // output bytes.
  const int32_t n = rows * bytesPerRow * 8;
  for (int32_t i = 0; i < n; ++i) {
    // Pixel 10 is in byte 1, shifted down by 7 - 2 = 5.
    const bool set = (bits[i >> 3] >> (7 - (i & 7))) & 1;
    fe_SUB_PutNibble(out, i, set ? fg : bg);
  }
}

void fe_ExpandBitmapToColor(const uint8_t *bitmap, uint8_t *out, int32_t index, int32_t rows, int32_t bytesPerRow)
{
  fe_SUB_Expand(bitmap, out, index, 0, rows, bytesPerRow);
}

void COL_ExpandBitmap(const uint8_t *bitmap, uint8_t *out, int32_t fg, int32_t bg, int32_t rows, int32_t bytesPerRow)
{
  fe_SUB_Expand(bitmap, out, fg, bg, rows, bytesPerRow);
}

// ---- 4-bit sources -------------------------------------------------------------------------

void fe_FilterBitmapWithColor(const uint8_t *in, uint8_t *out, int32_t n, int32_t b, int32_t c)
{
  for (int32_t i = 0; i < n; ++i) fe_SUB_PutNibble(out, i, fe_SUB_Nibble(in, i) != 0 ? ((b ^ c) & 15) : 0);
}

void COL_FilterBitmap(const uint8_t *in, uint8_t *out, int32_t n, int32_t a, int32_t b)
{
  // A b outside 0 to 15 matches no pixel, so the whole output becomes a.
  for (int32_t i = 0; i < n; ++i) fe_SUB_PutNibble(out, i, fe_SUB_Nibble(in, i) == b ? 0 : a);
}

void COL_ChangeBitmapColor(const uint8_t *in, uint8_t *out, int32_t n, int32_t a, int32_t b)
{
  for (int32_t i = 0; i < n; ++i) {
    const int32_t p = fe_SUB_Nibble(in, i);
    fe_SUB_PutNibble(out, i, p == b ? a : p);
  }
}

void fe_FilterBitmapWithColorValue(const uint8_t *in, uint8_t *out, int32_t n, uint16_t b, uint16_t c)
{
  // XORs the raw RGB565 bits, unlike fe_ComposeXoredColors, so the result need not be a palette
  // colour.
  const uint16_t colour = static_cast<uint16_t>(b ^ c);
  for (int32_t i = 0; i < n; ++i) fe_SUB_Put16(out, i, fe_SUB_Nibble(in, i) != 0 ? colour : 0);
}

void COL_ChangeBitmapColorValue(const uint8_t *in, uint8_t *out, int32_t n, uint16_t rgb, int32_t b)
{
  for (int32_t i = 0; i < n; ++i) {
    const int32_t p = fe_SUB_Nibble(in, i);
    // Output takes four times the input's space, so it cannot share the input buffer: writing
    // pixel 0 would already overwrite pixels 1 to 3.
    fe_SUB_Put16(out, i, p == b ? rgb : Col_16[p]);
  }
}

void COL_XORBitmapColorValue(const uint8_t *in, uint8_t *out, int32_t n, uint16_t x, uint16_t keep)
{
  for (int32_t i = 0; i < n; ++i) {
    const uint16_t colour = Col_16[fe_SUB_Nibble(in, i)];
    // keep is compared before the XOR: with x 0xFFFF, 0x07E0 becomes 0xF81F unless keep is 0x07E0.
    fe_SUB_Put16(out, i, colour == keep ? colour : static_cast<uint16_t>(colour ^ x));
  }
}

// ---- 16-bit sources ------------------------------------------------------------------------

void COL_Change16BitmapColorValue(const uint8_t *in, uint8_t *out, int32_t n, uint16_t rgb, uint16_t key)
{
  for (int32_t i = 0; i < n; ++i) {
    const uint16_t p = fe_SUB_Get16(in, i);
    fe_SUB_Put16(out, i, p == key ? rgb : p);
  }
}

void COL_GrayOut16Bitmap(const uint8_t *in, uint8_t *out, int32_t width, int32_t height, uint16_t rgb)
{
  for (int32_t row = 0; row < height; ++row) {
    const int32_t first = (row & 1) ? 1 : 2;
    for (int32_t x = 0; x < width; ++x) {
      const int32_t i = row * width + x;
      // Leaves a one-pixel frame and builds a checkerboard inside it: at width 6, row 1 greys
      // pixels 1 and 3, row 2 pixels 2 and 4. With a width or height below 3 the result is a plain
      // copy.
      const bool grey = row >= 1 && row <= height - 2 && x >= first && x <= width - 2 && ((x - first) & 1) == 0;
      fe_SUB_Put16(out, i, grey ? rgb : fe_SUB_Get16(in, i));
    }
  }
}
