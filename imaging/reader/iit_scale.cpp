// The reduction of a tiled read.
#include "imaging/reader/iit_scale.h"

#include "imaging/toolkit/iit_toolkit.h"

// Plans a tiled read with plain arithmetic: how far to reduce, which tiles to visit, and where
// each visible part lands. It touches no file or cache, and its one outside input is
// gIITResamplingThresh. Rectangles must already be clipped, as the tile division rounds towards
// zero.
void iitChooseScale(const itlRect *src, const itlRect *dst, int32_t maxLevel, iitScaleInfo *scale)
{
  scale->factor = 1;
  scale->level = 0;
  scale->ratioX = scale->ratioY = 1.0f;
  float ratio = 1.0f;
  if (dst->width < src->width && dst->height < src->height && src->width > 0 && src->height > 0) {
    scale->ratioX = static_cast<float>(dst->width) / static_cast<float>(src->width);
    scale->ratioY = static_cast<float>(dst->height) / static_cast<float>(src->height);
    ratio = scale->ratioX > scale->ratioY ? scale->ratioX : scale->ratioY;
  }
  while (ratio < gIITResamplingThresh && scale->level < maxLevel) {
    scale->factor *= 2;
    scale->level++;
    // With a threshold of 1.0, 100 pixels into 30 go 0.3, 0.6, 1.2 and stop at factor 4, level 2.
    ratio *= 2.0f;
  }
}

void iitTileBounds(int32_t tileSide, const itlRect *src, itlRect *bounds)
{
  const int32_t t = tileSide;
  bounds->x = src->x / t * t;
  bounds->y = src->y / t * t;
  // The last covered pixel decides, hence the - 1: side 64, x 100, width 50 ends at pixel 149,
  // giving bounds 64 to 192.
  bounds->width = t * ((src->x + src->width - 1) / t + 1) - bounds->x;
  bounds->height = t * ((src->y + src->height - 1) / t + 1) - bounds->y;
}

void iitMapSpan(int32_t start, int32_t length, int32_t srcStart, int32_t srcLength, int32_t dstStart, int32_t dstLength,
                int32_t imageSide, int32_t *to, int32_t *toLength)
{
  if (srcLength == dstLength) {
    *to = start + dstStart - srcStart;
    *toLength = length;
    return;
  }
  const float s = static_cast<float>(dstLength) / static_cast<float>(srcLength);
  const float offset = static_cast<float>(dstStart) - s * static_cast<float>(srcStart);
  *to = static_cast<int32_t>(offset + 0.5f + s * static_cast<float>(start));
  // The end is rounded like a start, so neighbouring spans meet without gap or overlap: 100 into
  // 33 puts 0-32 at 0-11 and 32-64 at 11-21.
  const int32_t end = static_cast<int32_t>(offset + 0.5f + s * static_cast<float>(start + length));
  *toLength = end > imageSide ? imageSide - *to : end - *to;
}
