// Bitmaps: the colour correspondence tables and the bitmap printing.
#include <cstring>

#include "gui/graphics/gr_text.h"

// These tables map a pixel's index to its 16-bit colour, one table per depth. They are global, so
// a change affects every bitmap of that depth printed afterwards, in whichever context.
uint32_t BmpCorrespandanceTable1bpp[2];
uint32_t BmpCorrespandanceTable2bpp[4];
uint32_t BmpCorrespandanceTable4bpp[16];
uint32_t BmpCorrespandanceTable8bpp[256];

// The entry count picks the table: 2, 4, 16 or 256 entries belong to 1, 2, 4 or 8 bits per pixel.
// Another count changes nothing and still returns success. The caller must supply count readable
// entries.
QMX_Status gf_SetBmpCorresponceTable(const uint32_t *entries, int32_t count)
{
  uint32_t *table = nullptr;
  switch (count) {
  case 2: table = BmpCorrespandanceTable1bpp; break;
  case 4: table = BmpCorrespandanceTable2bpp; break;
  case 16: table = BmpCorrespandanceTable4bpp; break;
  case 256: table = BmpCorrespandanceTable8bpp; break;
  default: return QMX_SUCCESS;
  }
  std::memcpy(table, entries, sizeof(uint32_t) * count);
  return QMX_SUCCESS;
}

// The getters hand out the live table, not a copy, so writing through the pointer changes later
// decoding.
void gf_GetBmpCorresponceTable1bpp(uint32_t **out) { *out = BmpCorrespandanceTable1bpp; }
void gf_GetBmpCorresponceTable2bpp(uint32_t **out) { *out = BmpCorrespandanceTable2bpp; }
void gf_GetBmpCorresponceTable4bpp(uint32_t **out) { *out = BmpCorrespandanceTable4bpp; }
void gf_GetBmpCorresponceTable8bpp(uint32_t **out) { *out = BmpCorrespandanceTable8bpp; }
void gf_ResetBmpCorresponceTable(void) {}

// The colour of pixel i of an image row.
static uint16_t gf_SUB_Decode(const uint8_t *row, int32_t i, int32_t depth)
{
  switch (depth) {
  // The leftmost pixel sits in the highest bits of its byte. At 1 bit per pixel, pixel 10 is bit 5
  // of byte 1; at 4 bits, pixel 0 is the high nibble of byte 0.
  case 1: return static_cast<uint16_t>(BmpCorrespandanceTable1bpp[(row[i >> 3] >> (7 - (i & 7))) & 1]);
  case 2: return static_cast<uint16_t>(BmpCorrespandanceTable2bpp[(row[i >> 2] >> (6 - 2 * (i & 3))) & 3]);
  case 4: return static_cast<uint16_t>(BmpCorrespandanceTable4bpp[(row[i >> 1] >> (4 - 4 * (i & 1))) & 15]);
  case 8: return static_cast<uint16_t>(BmpCorrespandanceTable8bpp[row[i]]);
  // Sixteen-bit pixels bypass the tables and are stored high byte first, so they are put together
  // byte by byte, whatever the machine's byte order.
  case 16: return static_cast<uint16_t>((row[2 * i] << 8) | row[2 * i + 1]);
  default: return 0;
  }
}

// Prints an image of the slot already in bitmapType, which must be a valid index, with its
// bottom-left pixel at the pen. The pen does not move. Index and image pointer are updated even
// when the depth is then refused.
QMX_Status gf_PrintBitmap(GrContext *ctx, int32_t image)
{
  const BitmapDescriptor &bmp = BitmapInfo[ctx->bitmapType];
  ctx->bitmapIndex = static_cast<uint8_t>(image);
  ctx->bitmapImage = bmp.data ? bmp.data + image * bmp.bytesPerImage : nullptr;
  if (bmp.depth > 16) return GR_ERR_BITMAP_DEPTH;
  if (!ctx->bitmapImage) return QMX_SUCCESS;
  // A zoom of 0 counts as 1; otherwise the pixel loops would not run at all.
  const int32_t zx = ctx->bitmapZoomX ? ctx->bitmapZoomX : 1, zy = ctx->bitmapZoomY ? ctx->bitmapZoomY : 1;
  const int32_t px = ctx->penX, prow = ctx->penRow;
  bool clipped = false;
  for (int32_t j = 0; j < bmp.height; ++j) {
    const uint8_t *row = ctx->bitmapImage + j * bmp.bytesPerRow;
    for (int32_t k = 0; k < zy; ++k) {
      const int32_t line = j * zy + k;
      for (int32_t i = 0; i < bmp.width; ++i) {
        const uint16_t colour = gf_SUB_Decode(row, i, bmp.depth);
        // The test uses the decoded colour, not the raw index, so every index that maps to the
        // transparent colour is skipped.
        if (ctx->transparent && colour == ctx->transpColour) continue;
        for (int32_t l = 0; l < zx; ++l) {
          const int32_t pos = i * zx + l;
          int32_t c, r;
          // pos runs along an image row and line runs across the rows. By default rows go right
          // and stack upward. Directions 1, 2 and 3 turn that clockwise by 90, 180 and 270
          // degrees, so in direction 1 rows run down the screen and stack to the right.
          switch (ctx->bitmapDirection) {
          case 1:
            c = px + line;
            r = prow + pos;
            break;
          case 2:
            c = px - pos;
            r = prow + line;
            break;
          case 3:
            c = px - line;
            r = prow - pos;
            break;
          default:
            c = px + pos;
            r = prow - line;
            break;
          }
          // Clipping is decided per pixel; the visible part is still drawn and the loss is
          // reported once at the end.
          if (gf_InClip(ctx, c, r))
            gf_PutPixelColour(ctx, c, r, colour);
          else
            clipped = true;
        }
      }
    }
  }
  return clipped ? GR_CLIPPED : QMX_SUCCESS;
}

QMX_Status gr_PrintBitmapWithType(GrContext *ctx, int32_t slot, int32_t image)
{
  if (ctx->isDisplay) return GR_ERR_DISPLAY;
  if (slot < 0 || slot >= GR_BITMAP_SLOTS) return GR_ERR_BITMAP_SLOT;
  ctx->bitmapType = static_cast<uint8_t>(slot);
  return gf_PrintBitmap(ctx, image);
}

// Rotates by three successive shears about the centre in rot, then turns the result by whole
// quadrants. Bitmap zoom and bitmapDirection play no part here.
QMX_Status gr_PrintRotatedBitmap(GrContext *ctx, RotContext *rot, int32_t slot, int32_t image)
{
  if (ctx->isDisplay) return GR_ERR_DISPLAY;
  if (slot < 0 || slot >= GR_BITMAP_SLOTS) return GR_ERR_BITMAP_SLOT;
  ctx->bitmapType = static_cast<uint8_t>(slot);
  const BitmapDescriptor &bmp = BitmapInfo[slot];
  ctx->bitmapIndex = static_cast<uint8_t>(image);
  ctx->bitmapImage = bmp.data ? bmp.data + image * bmp.bytesPerImage : nullptr;
  // Deeper pixels cannot be decoded; refuse them rather than read garbage.
  if (bmp.depth > 16) return GR_ERR_BITMAP_DEPTH;
  if (!ctx->bitmapImage) return QMX_SUCCESS;
  const int32_t t = rot->shearTan1024, s = rot->shearSin1024;
  const int32_t px = ctx->penX, prow = ctx->penRow;
  bool clipped = false;
  for (int32_t j = 0; j < bmp.height; ++j) {
    const uint8_t *row = ctx->bitmapImage + j * bmp.bytesPerRow;
    for (int32_t i = 0; i < bmp.width; ++i) {
      const uint16_t colour = gf_SUB_Decode(row, i, bmp.depth);
      if (ctx->transparent && colour == ctx->transpColour) continue;
      const int32_t d = j - rot->centreY;
      // The order matters, since each shear uses the result of the one before. With centre (0, 0),
      // t = 256 and s = 512, pixel i = 10, j = 8 gives u = 12, then v = 14, then u = 15; the
      // divisions drop fractions towards zero.
      int32_t u = i + t * d / 1024 - rot->centreX;
      const int32_t v = d + s * u / 1024;
      u = u + t * v / 1024;
      int32_t c, r;
      // Quadrants 2, 3 and 4 add 90, 180 and 270 degrees anticlockwise; any other value adds none.
      switch (rot->quadrant) {
      case 2:
        c = px - v;
        r = prow - u;
        break;
      case 3:
        c = px - u;
        r = prow + v;
        break;
      case 4:
        c = px + v;
        r = prow + u;
        break;
      default:
        c = px + u;
        r = prow - v;
        break;
      }
      // Records the last position computed, even one outside the clip; transparent pixels leave it
      // alone.
      rot->lastX = c;
      rot->lastRow = r;
      if (gf_InClip(ctx, c, r))
        gf_PutPixelColour(ctx, c, r, colour);
      else
        clipped = true;
    }
  }
  return clipped ? GR_CLIPPED : QMX_SUCCESS;
}
