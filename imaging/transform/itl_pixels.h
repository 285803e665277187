// Pixel formats of the transform library: how one pixel is copied and how
// four neighbours are blended with packed bilinear weights, for each of the
// three depth pairs. Internal to the library's .cpp files.
#pragma once

#include <cstdint>
#include <cstring>

#include "imaging/transform/itl_image.h"

namespace itl {

inline uint16_t Load16(const uint8_t *p)
{
  uint16_t w;
  std::memcpy(&w, p, 2);
  return w;
}

inline void Store16(uint8_t *p, uint16_t w) { std::memcpy(p, &w, 2); }

// 24-bit red, green, blue to RGB565 by truncation.
inline uint16_t Rgb565(const uint8_t *p) { return (uint16_t)(((p[0] >> 3) << 11) | ((p[1] >> 2) << 5) | (p[2] >> 3)); }

// Weight k (0 top-left, 1 right, 2 below, 3 diagonal) of a packed entry.
inline uint32_t Weight(uint32_t packed, int k) { return (packed >> (8 * k)) & 0xFF; }

// The four neighbours of a bilinear sample; the ones whose weight is 0 may
// be the pixel itself, so nothing outside the image is read.
struct Quad {
  const uint8_t *p[4];
};

// 16 to 16: each neighbour spread into one word (blue bits 0-4, green
// 10-15, red 22-26), weighted and summed; the weights add up to 32, so no
// channel carries into the next.
struct Fmt16to16 {
  static constexpr int kSrc = 2, kDst = 2;
  static void Copy(uint8_t *d, const uint8_t *s) { std::memcpy(d, s, 2); }
  static uint32_t Spread(uint16_t w) { return (w & 0x1Fu) | ((w & 0x7E0u) << 5) | ((w & 0xF800u) << 11); }
  static void Blend(uint8_t *d, const Quad &q, uint32_t w)
  {
    uint32_t acc = 0;
    for (int k = 0; k < 4; ++k) acc += Spread(Load16(q.p[k])) * Weight(w, k);
    Store16(d, (uint16_t)(((acc >> 5) & 0x1F) | (((acc >> 15) & 0x3F) << 5) | (((acc >> 27) & 0x1F) << 11)));
  }
};

// 24 to 16: each neighbour first reduced to 5, 6 and 5 bits, spread with
// red in bits 0-4, green 10-15, blue 22-26.
struct Fmt24to16 {
  static constexpr int kSrc = 3, kDst = 2;
  static void Copy(uint8_t *d, const uint8_t *s) { Store16(d, Rgb565(s)); }
  static uint32_t Spread(const uint8_t *p)
  {
    return (uint32_t)(p[0] >> 3) | ((uint32_t)(p[1] >> 2) << 10) | ((uint32_t)(p[2] >> 3) << 22);
  }
  static void Blend(uint8_t *d, const Quad &q, uint32_t w)
  {
    uint32_t acc = 0;
    for (int k = 0; k < 4; ++k) acc += Spread(q.p[k]) * Weight(w, k);
    Store16(d, (uint16_t)((((acc >> 5) & 0x1F) << 11) | (((acc >> 15) & 0x3F) << 5) | ((acc >> 27) & 0x1F)));
  }
};

// 24 to 24: red alone, green and blue together (green bits 0-15, blue from
// bit 16).
struct Fmt24to24 {
  static constexpr int kSrc = 3, kDst = 3;
  static void Copy(uint8_t *d, const uint8_t *s) { std::memcpy(d, s, 3); }
  static void Blend(uint8_t *d, const Quad &q, uint32_t w)
  {
    uint32_t red = 0, gb = 0;
    for (int k = 0; k < 4; ++k) {
      uint32_t wk = Weight(w, k);
      red += q.p[k][0] * wk;
      gb += (q.p[k][1] | ((uint32_t)q.p[k][2] << 16)) * wk;
    }
    d[0] = (uint8_t)(red >> 5);
    d[1] = (uint8_t)((gb >> 5) & 0xFF);
    d[2] = (uint8_t)(gb >> 21);
  }
};

inline uint8_t *PixelAt(const itlImage *im, int64_t x, int64_t y)
{
  return im->pixels + ((int64_t)im->width * y + x) * im->bytesPerPixel;
}

// The neighbours of (c, r) for sub-pixel position (fx, fy): a neighbour
// whose weight is 0 (fx or fy 0) is replaced by the pixel itself.
template <class F>
inline Quad Neighbours(const itlImage *src, int64_t c, int64_t r, uint32_t fx, uint32_t fy)
{
  const uint8_t *p = PixelAt(src, c, r);
  const int64_t dx = fx ? F::kSrc : 0;
  const int64_t dy = fy ? (int64_t)src->width * F::kSrc : 0;
  return Quad{{p, p + dx, p + dy, p + dx + dy}};
}

}  // namespace itl
