// The reduction of a tiled read.
#include "imaging/iit_scale.h"

#include "imaging/iit_toolkit.h"

// Picks how often to halve a source before resampling; ratioX and ratioY keep their values from
// before the halving.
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
  // For 4000 to 480 the ratio is 0.12; a threshold of 0.5 would give 0.24, 0.48, 0.96: factor 8.
  while (ratio < gIITResamplingThresh && scale->level < maxLevel) {
    scale->factor *= 2;
    scale->level++;
    ratio *= 2.0f;
  }
}
