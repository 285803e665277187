// The power-of-two reduction a tiled reader decodes at before the final
// resampling into the caller's image, and the geometry both tiled readers
// share: the tile squares under a source rectangle and where a part of the
// source lands in the destination.
#pragma once

#include <cstdint>

#include "imaging/transform/itl_image.h"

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

// The squares of side tileSide, on the grid from the image's corner, that
// cover src (full-size pixels).
void iitTileBounds(int32_t tileSide, const itlRect *src, itlRect *bounds);

// Where the source span [start, start + length) lands along one axis when
// [srcStart, + srcLength) is drawn into [dstStart, + dstLength): shifted
// when the lengths are equal, else scaled and rounded, and cut at the
// image's side.
void iitMapSpan(int32_t start, int32_t length, int32_t srcStart, int32_t srcLength, int32_t dstStart, int32_t dstLength,
                int32_t imageSide, int32_t *to, int32_t *toLength);
