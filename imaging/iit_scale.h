// The power-of-two reduction a tiled reader decodes at before the final
// resampling into the caller's image.
#pragma once

#include <cstdint>

#include "imaging/itl_image.h"

struct iitScaleInfo {
  int32_t factor;  // 1, 2, 4, ...
  int32_t level;   // log2 of factor
  float ratioX;    // destination over source width, 1.0 when not a reduction
  float ratioY;
};

// The reduction for drawing src into dst (both clipped): when dst is both
// narrower and shorter than src, the larger of the two ratios is doubled,
// and the factor with it, while it is below gIITResamplingThresh, and at
// most maxLevel times; otherwise no reduction.
void iitChooseScale(const itlRect *src, const itlRect *dst, int32_t maxLevel, iitScaleInfo *scale);
