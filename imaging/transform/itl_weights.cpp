// The bilinear weight tables of the transform library.
#include "imaging/transform/itl_image.h"

uint32_t gLT[64];
uint32_t gRT[64];
uint32_t gLB[64];
uint32_t gRB[64];
uint32_t gBiLin[64];

void itlInit(void)
{
  // Sub-pixel positions in eighths; the parity terms make the four weights
  // of every entry add up to exactly 32 after the halving.
  for (uint32_t fy = 0; fy < 8; ++fy) {
    for (uint32_t fx = 0; fx < 8; ++fx) {
      const uint32_t i = fy * 8 + fx;
      gLT[i] = ((8 - fx) * (8 - fy) + (fx & 1)) >> 1;
      gRT[i] = (fx * (8 - fy)) >> 1;
      gLB[i] = (fy * (8 - fx)) >> 1;
      gRB[i] = (fx * fy + (fy & 1)) >> 1;
      gBiLin[i] = gLT[i] | (gRT[i] << 8) | (gLB[i] << 16) | (gRB[i] << 24);
    }
  }
}
