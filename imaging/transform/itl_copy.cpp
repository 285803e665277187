// Copying a rectangle of one image into a rectangle of another: plain,
// nearest neighbour or bilinear, with 24 to 16 bit conversion.
#include <algorithm>
#include <cstring>

#include "imaging/transform/itl_image.h"
#include "imaging/transform/itl_pixels.h"

using itl::PixelAt;

namespace {

template <class F>
int32_t CopyPlain(const itlImage *src, itlImage *dst, itlRect *s, itlRect *d)
{
  if (!itlCheckRects(src, dst, s, d)) return 0;
  // Equal sizes after clipping; the smaller of the two keeps a plain copy
  // of unequal rectangles inside both.
  const int32_t w = std::min(s->width, d->width), h = std::min(s->height, d->height);
  for (int32_t row = 0; row < h; ++row) {
    const uint8_t *sp = PixelAt(src, s->x, s->y + row);
    uint8_t *dp = PixelAt(dst, d->x, d->y + row);
    if (F::kSrc == F::kDst) {
      std::memcpy(dp, sp, (size_t)w * F::kSrc);
    } else {
      for (int32_t j = 0; j < w; ++j) F::Copy(dp + j * F::kDst, sp + j * F::kSrc);
    }
  }
  return 1;
}

// Scale steps of the clipped rectangles, 18-bit fractions.
struct Steps {
  int64_t x, y;
};

Steps StepsOf(const itlRect *s, const itlRect *d)
{
  return Steps{((int64_t)s->width << 18) / d->width, ((int64_t)s->height << 18) / d->height};
}

// Destination pixel j of a row takes source column s.x + (j x step) >> 18:
// no half-pixel offset, so pixel 0 samples s.x exactly.
template <class F>
int32_t CopyNear(const itlImage *src, itlImage *dst, itlRect *s, itlRect *d)
{
  if (!itlCheckRects(src, dst, s, d)) return 0;
  const Steps st = StepsOf(s, d);
  for (int32_t i = 0; i < d->height; ++i) {
    const int64_t r = s->y + ((i * st.y) >> 18);
    uint8_t *dp = PixelAt(dst, d->x, d->y + i);
    const uint8_t *row = PixelAt(src, 0, r);
    int64_t acc = 0;
    for (int32_t j = 0; j < d->width; ++j, acc += st.x, dp += F::kDst)
      F::Copy(dp, row + (s->x + (acc >> 18)) * F::kSrc);
  }
  return 1;
}

// Bilinear: the sample's eighths choose the packed weights; at the last
// source column or row only the pixels inside the image contribute.
template <class F>
int32_t CopyLinear(const itlImage *src, itlImage *dst, itlRect *s, itlRect *d)
{
  if (!itlCheckRects(src, dst, s, d)) return 0;
  const Steps st = StepsOf(s, d);
  for (int32_t i = 0; i < d->height; ++i) {
    const int64_t py = i * st.y;
    const int64_t r = s->y + (py >> 18);
    const uint32_t fy = r >= src->height - 1 ? 0 : (uint32_t)(py >> 15) & 7;
    uint8_t *dp = PixelAt(dst, d->x, d->y + i);
    int64_t px = 0;
    for (int32_t j = 0; j < d->width; ++j, px += st.x, dp += F::kDst) {
      const int64_t c = s->x + (px >> 18);
      const uint32_t fx = c >= src->width - 1 ? 0 : (uint32_t)(px >> 15) & 7;
      F::Blend(dp, itl::Neighbours<F>(src, c, r, fx, fy), gBiLin[fy * 8 + fx]);
    }
  }
  return 1;
}

}  // namespace

#define ITL_COPY(name, fmt, copy) \
  int32_t name(const itlImage *src, itlImage *dst, itlRect *s, itlRect *d) { return copy<itl::fmt>(src, dst, s, d); }
ITL_COPY(itlCopyImage_16to16, Fmt16to16, CopyPlain)
ITL_COPY(itlCopyImage_16to16Near, Fmt16to16, CopyNear)
ITL_COPY(itlCopyImage_16to16Linear, Fmt16to16, CopyLinear)
ITL_COPY(itlCopyImage_24to16, Fmt24to16, CopyPlain)
ITL_COPY(itlCopyImage_24to16Near, Fmt24to16, CopyNear)
ITL_COPY(itlCopyImage_24to16Linear, Fmt24to16, CopyLinear)
ITL_COPY(itlCopyImage_24to24, Fmt24to24, CopyPlain)
ITL_COPY(itlCopyImage_24to24Near, Fmt24to24, CopyNear)
ITL_COPY(itlCopyImage_24to24Linear, Fmt24to24, CopyLinear)
#undef ITL_COPY

int32_t itlCopyImage(const itlImage *srcImage, itlImage *dstImage, const itlRect *srcRect, const itlRect *dstRect,
                     int32_t method)
{
  itlRect s, d;
  if (srcRect)
    s = *srcRect;
  else
    itlSetRect(&s, 0, 0, srcImage->width, srcImage->height);
  if (dstRect)
    d = *dstRect;
  else
    itlSetRect(&d, 0, 0, dstImage->width, dstImage->height);
  // A plain copy only for equal sizes: asked of rectangles of different
  // sizes it would run past the destination, so it samples the nearest.
  if (s.width == d.width && s.height == d.height)
    method = ITL_PLAIN;
  else if (method == ITL_PLAIN)
    method = ITL_NEAREST;

  using Variant = int32_t (*)(const itlImage *, itlImage *, itlRect *, itlRect *);
  static constexpr struct {
    int32_t key;
    Variant fn;
  } kVariants[] = {
      {0x20200, itlCopyImage_16to16Near}, {0x20201, itlCopyImage_16to16Linear}, {0x20202, itlCopyImage_16to16},
      {0x30200, itlCopyImage_24to16Near}, {0x30201, itlCopyImage_24to16Linear}, {0x30202, itlCopyImage_24to16},
      {0x30300, itlCopyImage_24to24Near}, {0x30301, itlCopyImage_24to24Linear}, {0x30302, itlCopyImage_24to24},
  };
  const int32_t key = method + (dstImage->bytesPerPixel << 8) + (srcImage->bytesPerPixel << 16);
  for (const auto &v : kVariants)
    if (v.key == key) return v.fn(srcImage, dstImage, &s, &d);
  return 0;
}
