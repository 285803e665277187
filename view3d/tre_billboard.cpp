// Billboards: the current texture drawn screen-aligned at a projected world
// point, at that point's depth, unscaled or scaled by nearest texel.
#include <algorithm>

#include "view3d/tre_raster.h"

namespace {

// Which texels of a sprite count as transparent.
enum class TreSpriteKeying { Key, MaskOrNone, MaskOrKey };

// The sprite's anchor on screen and its depth-buffer value; false when the
// point is not in front of the near plane.
bool Tre_SpriteAnchor(int32_t x, int32_t y, int32_t z, int64_t *sx, int64_t *sy, uint32_t *depth)
{
  gUserVertBuffer[0] = {x, y, z};
  gUserVertCount = 1;
  Tre_WorldToCameraArray(gUserVertBuffer, 1);
  if (gVertexCount < 1 || !(gVertexBuffer[0].z < gTreCamera.nearPlane)) return false;
  Tre_ProjectOnScreen();
  *sx = gVertexBuffer[0].x;
  *sy = gVertexBuffer[0].y;
  *depth = static_cast<uint32_t>(-int64_t{gVertexBuffer[0].z} * 3);
  return true;
}

// Draws a drawnW x drawnH sprite whose top-left corner is (left, top);
// texel (row, column) of covered pixel (r, c) comes from `texelAt`. The
// anchor stays in 64 bits, so a far-off point never wraps onto the screen.
template <typename TexelAt>
int32_t Tre_DrawSprite(int64_t left, int64_t top, int64_t drawnW, int64_t drawnH, uint32_t depth,
                       TreSpriteKeying keying, uint16_t key, bool strict, TexelAt texelAt)
{
  const int64_t width = gFrameBuffer.width, height = gFrameBuffer.height;
  if (left >= width || left + drawnW < 0 || top >= height || top + drawnH < 0) return 0;
  const int64_t cs = left <= 0 ? -left : 0, rs = top <= 0 ? -top : 0;
  const int64_t firstCol = left + cs, firstRow = top + rs;
  int64_t cw = drawnW - cs, rh = drawnH - rs;
  if (firstCol + cw > width - 1) cw = width - 1 - firstCol;
  if (firstRow + rh > height - 1) rh = height - 1 - firstRow;
  const TreTexture *t = gTreLibState.texture;
  if (gFrameBuffer.pixels == nullptr) return 1;
  for (int64_t r = 0; r < rh; r++) {
    const int64_t row = firstRow + r;
    for (int64_t c = 0; c < cw; c++) {
      const int64_t i = row * width + firstCol + c;
      const int64_t texel = texelAt(rs + r, cs + c);
      const uint16_t value = t->texels[texel];
      bool opaque;
      if (keying == TreSpriteKeying::Key)
        opaque = value != key;
      else if (t->mask)
        opaque = t->mask[texel] != 0;
      else
        opaque = keying == TreSpriteKeying::MaskOrNone || value != key;
      // Masked sprites and key-coloured unscaled ones pass on equal depth.
      const bool passes = strict && !t->mask ? depth < gZBuffer[i] : depth <= gZBuffer[i];
      if (opaque && passes) {
        gFrameBuffer.pixels[i] = value;
        gZBuffer[i] = depth;
      }
    }
  }
  return 1;
}

bool Tre_HasTexture()
{
  const TreTexture *t = gTreLibState.texture;
  return t && t->texels && t->width > 0 && t->height > 0;
}

int32_t Tre_DrawScaled(int32_t x, int32_t y, int32_t z, uint16_t key, float scale, int32_t dx, int32_t dy,
                       TreSpriteKeying keying)
{
  if (!(scale >= 0.001f && scale <= 8.0f)) return 0;
  if (!Tre_HasTexture()) return 0;
  const int32_t k = static_cast<int32_t>(scale * 32768.0f);
  const int32_t r = static_cast<int32_t>((1.0f / scale) * 65536.0f);
  int64_t sx, sy;
  uint32_t depth;
  if (!Tre_SpriteAnchor(x, y, z, &sx, &sy, &depth)) return 0;
  const TreTexture *t = gTreLibState.texture;
  const int64_t w = t->width, h = t->height;
  const int64_t drawnW = ((w * k) & 0x7FFFFFFF) >> 15, drawnH = ((h * k) & 0x7FFFFFFF) >> 15;
  const int64_t left = sx + dx - ((w * k) >> 16), top = sy + dy - ((h * k) >> 16);
  return Tre_DrawSprite(left, top, drawnW, drawnH, depth, keying, key, true, [&](int64_t row, int64_t col) {
    return std::min((row * r) >> 16, h - 1) * w + std::min((col * r) >> 16, w - 1);
  });
}

}  // namespace

int32_t Tre_DrawBillBoardWithTrasp(int32_t x, int32_t y, int32_t z, uint16_t key, int32_t dx, int32_t dy)
{
  if (!Tre_HasTexture()) return 0;
  int64_t sx, sy;
  uint32_t depth;
  if (!Tre_SpriteAnchor(x, y, z, &sx, &sy, &depth)) return 0;
  const TreTexture *t = gTreLibState.texture;
  const int64_t w = t->width, h = t->height;
  return Tre_DrawSprite(sx + dx - (w >> 1), sy + dy - (h >> 1), w, h, depth, TreSpriteKeying::Key, key, false,
                        [&](int64_t row, int64_t col) { return row * w + col; });
}

int32_t Tre_DrawBillBoard(int32_t x, int32_t y, int32_t z, float scale, int32_t dx, int32_t dy)
{
  return Tre_DrawScaled(x, y, z, 0, scale, dx, dy, TreSpriteKeying::MaskOrNone);
}

int32_t Tre_DrawBillBoardScaledWithTrasp(int32_t x, int32_t y, int32_t z, uint16_t key, float scale, int32_t dx,
                                         int32_t dy)
{
  return Tre_DrawScaled(x, y, z, key, scale, dx, dy, TreSpriteKeying::MaskOrKey);
}
