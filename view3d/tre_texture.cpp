// Texture records of the rasteriser and the current texture.
#include <cstdlib>

#include "view3d/tre_raster.h"

// Index of the highest set bit, -1 for 0. Sides that are not powers of two round down: 64 and 100
// both give 6.
static int32_t Tre_HighestBit(uint32_t v)
{
  int32_t bit = -1;
  for (; v != 0; v >>= 1) bit++;
  return bit;
}

TreTexture *Tre_CreateTexture(uint16_t width, uint16_t height, uint16_t *texels, uint8_t *mask)
{
  // A side of 0 has no texel to address.
  if (width == 0 || height == 0 || width > TRE_MAX_TEXTURE_SIDE || height > TRE_MAX_TEXTURE_SIDE || !texels)
    return nullptr;
  TreTexture *t = static_cast<TreTexture *>(std::malloc(sizeof(TreTexture)));
  if (!t) return nullptr;
  t->width = width;
  t->height = height;
  t->widthBits = Tre_HighestBit(width);
  t->heightBits = Tre_HighestBit(height);
  // The record keeps these pointers without copying. The texels must come from malloc, since
  // Tre_DestroyTexture passes them to std::free; when creation returns nullptr they stay with the
  // caller.
  t->texels = texels;
  t->mask = mask;
  return t;
}

void Tre_DestroyTexture(TreTexture *texture, int32_t freeMask)
{
  if (!texture) return;
  if (freeMask && texture->mask) std::free(texture->mask);
  std::free(texture->texels);
  // Cleared before the record is freed, so the library state never keeps a pointer to it.
  if (gTreLibState.texture == texture) gTreLibState.texture = nullptr;
  std::free(texture);
}

void Tre_SetTexture(TreTexture *texture) { gTreLibState.texture = texture; }
TreTexture *Tre_GetTexture(void) { return gTreLibState.texture; }
void Tre_SetFlipTextureCoordY(int32_t flag) { gTreLibState.flipTexY = flag; }
