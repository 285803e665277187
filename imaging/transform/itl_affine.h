// The walk shared by rotation and the general transformation: every
// destination pixel's offset from the destination centre is mapped through
// a fixed-point 2 x 2 matrix to a source offset, and the pixel is sampled
// there when the source position passes the bounds test; other pixels keep
// their value. Internal to the library's .cpp files.
#pragma once

#include <cstdint>

#include "imaging/transform/itl_image.h"
#include "imaging/transform/itl_pixels.h"

namespace itl {

struct Affine {
  int64_t m[4];    // p = m0 u + m1 v, q = m2 u + m3 v
  int frac;        // fraction bits of m
  int32_t sx, sy;  // source centre
  int32_t dx, dy;  // destination centre
  int slack;       // columns and rows short of the source's far edges that nearest sampling refuses
};

// Walks the destination row by row from the top-left, handing each pixel
// with its mapped source position (p, q) (fixed point, relative to the
// source centre) to sample.
template <int kDst, class Sample>
void AffineWalk(itlImage *dst, const Affine &a, Sample sample)
{
  for (int32_t row = 0; row < dst->height; ++row) {
    const int64_t v = row - a.dy;
    int64_t p = a.m[0] * -(int64_t)a.dx + a.m[1] * v;
    int64_t q = a.m[2] * -(int64_t)a.dx + a.m[3] * v;
    uint8_t *dp = PixelAt(dst, 0, row);
    for (int32_t col = 0; col < dst->width; ++col, p += a.m[0], q += a.m[2], dp += kDst) sample(dp, p, q);
  }
}

// Nearest: the position rounded to the nearest pixel.
template <class F>
void AffineNear(const itlImage *src, itlImage *dst, const Affine &a)
{
  const int64_t maxX = (int64_t)src->width - a.slack, maxY = (int64_t)src->height - a.slack;
  AffineWalk<F::kDst>(dst, a, [&](uint8_t *dp, int64_t p, int64_t q) {
    const int64_t c = a.sx + (((p >> (a.frac - 1)) + 1) >> 1);
    const int64_t r = a.sy + (((q >> (a.frac - 1)) + 1) >> 1);
    if (c >= 0 && c < maxX && r >= 0 && r < maxY) F::Copy(dp, PixelAt(src, c, r));
  });
}

// Bilinear: the position's floor and eighths; only positions whose four
// neighbours lie inside the source are drawn.
template <class F>
void AffineLinear(const itlImage *src, itlImage *dst, const Affine &a)
{
  const int64_t maxX = (int64_t)src->width - 1, maxY = (int64_t)src->height - 1;
  AffineWalk<F::kDst>(dst, a, [&](uint8_t *dp, int64_t p, int64_t q) {
    const int64_t c = a.sx + (p >> a.frac);
    const int64_t r = a.sy + (q >> a.frac);
    if (c < 0 || c >= maxX || r < 0 || r >= maxY) return;
    const uint32_t fx = (uint32_t)(p >> (a.frac - 3)) & 7;
    const uint32_t fy = (uint32_t)(q >> (a.frac - 3)) & 7;
    F::Blend(dp, Neighbours<F>(src, c, r, fx, fy), gBiLin[fy * 8 + fx]);
  });
}

// The six variants of an operation whose last argument is of type Arg
// (the angle or the matrix), in the order 16 to 16 nearest, bilinear, 24 to
// 16 nearest, bilinear, 24 to 24 nearest, bilinear; the one for key method
// + destination depth x 2^8 + source depth x 2^16 runs. 1 when there is
// one, else 0 (nothing is drawn).
template <class Arg>
using AffineVariant = void (*)(const itlImage *, itlImage *, int32_t, int32_t, int32_t, int32_t, Arg);

template <class Arg>
int32_t AffineDispatch(const AffineVariant<Arg> (&variants)[6], const itlImage *src, itlImage *dst, int32_t sx,
                       int32_t sy, int32_t dx, int32_t dy, Arg arg, int32_t method)
{
  static constexpr int32_t kKeys[6] = {0x20200, 0x20201, 0x30200, 0x30201, 0x30300, 0x30301};
  const int32_t key = method + (dst->bytesPerPixel << 8) + (src->bytesPerPixel << 16);
  for (int i = 0; i < 6; ++i) {
    if (kKeys[i] == key) {
      variants[i](src, dst, sx, sy, dx, dy, arg);
      return 1;
    }
  }
  return 0;
}

// Defines a named variant: walk (AffineNear or AffineLinear) over the pixel
// format fmt with the Affine that make builds from sx, sy, dx, dy and arg.
#define ITL_AFFINE_VARIANT(name, fmt, walk, Arg, make)                                                   \
  void name(const itlImage *src, itlImage *dst, int32_t sx, int32_t sy, int32_t dx, int32_t dy, Arg arg) \
  {                                                                                                      \
    itl::walk<itl::fmt>(src, dst, make(sx, sy, dx, dy, arg));                                            \
  }

// Degrees to radians as the library does it: in single precision.
inline float Radians(float degrees) { return degrees * 3.1415925f / 180.0f; }

}  // namespace itl
