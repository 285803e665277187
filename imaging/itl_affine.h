// The walk shared by rotation and the general transformation: every
// destination pixel's offset from the destination centre is mapped through
// a fixed-point 2 x 2 matrix to a source offset, and the pixel is sampled
// there when the source position passes the bounds test; other pixels keep
// their value. Internal to the library's .cpp files.
#pragma once

#include <cstdint>

#include "imaging/itl_image.h"
#include "imaging/itl_pixels.h"

namespace itl {

struct Affine {
  int64_t m[4];    // p = m0 u + m1 v, q = m2 u + m3 v
  int frac;        // fraction bits of m
  int32_t sx, sy;  // source centre
  int32_t dx, dy;  // destination centre
  int slack;       // columns and rows short of the source's far edges that nearest sampling refuses
};

// Nearest: the position rounded to the nearest pixel.
template <class F>
void AffineNear(const itlImage *src, itlImage *dst, const Affine &a)
{
  const int64_t maxX = (int64_t)src->width - a.slack, maxY = (int64_t)src->height - a.slack;
  for (int32_t row = 0; row < dst->height; ++row) {
    const int64_t v = row - a.dy;
    int64_t p = a.m[0] * -(int64_t)a.dx + a.m[1] * v;
    int64_t q = a.m[2] * -(int64_t)a.dx + a.m[3] * v;
    uint8_t *dp = PixelAt(dst, 0, row);
    for (int32_t col = 0; col < dst->width; ++col, p += a.m[0], q += a.m[2], dp += F::kDst) {
      const int64_t c = a.sx + (((p >> (a.frac - 1)) + 1) >> 1);
      const int64_t r = a.sy + (((q >> (a.frac - 1)) + 1) >> 1);
      if (c >= 0 && c < maxX && r >= 0 && r < maxY) F::Copy(dp, PixelAt(src, c, r));
    }
  }
}

// Bilinear: the position's floor and eighths; only positions whose four
// neighbours lie inside the source are drawn.
template <class F>
void AffineLinear(const itlImage *src, itlImage *dst, const Affine &a)
{
  const int64_t maxX = (int64_t)src->width - 1, maxY = (int64_t)src->height - 1;
  for (int32_t row = 0; row < dst->height; ++row) {
    const int64_t v = row - a.dy;
    int64_t p = a.m[0] * -(int64_t)a.dx + a.m[1] * v;
    int64_t q = a.m[2] * -(int64_t)a.dx + a.m[3] * v;
    uint8_t *dp = PixelAt(dst, 0, row);
    for (int32_t col = 0; col < dst->width; ++col, p += a.m[0], q += a.m[2], dp += F::kDst) {
      const int64_t c = a.sx + (p >> a.frac);
      const int64_t r = a.sy + (q >> a.frac);
      if (c < 0 || c >= maxX || r < 0 || r >= maxY) continue;
      const uint32_t fx = (uint32_t)(p >> (a.frac - 3)) & 7;
      const uint32_t fy = (uint32_t)(q >> (a.frac - 3)) & 7;
      F::Blend(dp, Neighbours<F>(src, c, r, fx, fy), gBiLin[fy * 8 + fx]);
    }
  }
}

// The index of the variant for key method + destination depth x 2^8 +
// source depth x 2^16 in the order 16 to 16 nearest, bilinear, 24 to 16
// nearest, bilinear, 24 to 24 nearest, bilinear; -1 when there is none.
inline int AffineVariant(const itlImage *src, const itlImage *dst, int32_t method)
{
  static constexpr int32_t kKeys[6] = {0x20200, 0x20201, 0x30200, 0x30201, 0x30300, 0x30301};
  const int32_t key = method + (dst->bytesPerPixel << 8) + (src->bytesPerPixel << 16);
  for (int i = 0; i < 6; ++i)
    if (kKeys[i] == key) return i;
  return -1;
}

// Degrees to radians as the library does it: in single precision.
inline float Radians(float degrees) { return degrees * 3.1415925f / 180.0f; }

}  // namespace itl
