// Small images for the transform library's tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "imaging/transform/itl_image.h"

// An image over a vector it owns; 16-bit pixels given as words, 24-bit as
// red, green, blue bytes.
struct TestImage {
  // The image's pixels pointer points into this vector, so code that replaces or copies the vector
  // must set the pointer again.
  std::vector<uint8_t> bytes;
  itlImage im{};

  TestImage(int32_t w, int32_t h, int32_t bpp) : bytes((size_t)(w * h * bpp), 0)
  {
    im = itlImage{bytes.data(), w, h, bpp, w * h * bpp};
  }
  // px may hold fewer than w * h words, and the rest stay 0, but never more.
  static TestImage Words(int32_t w, int32_t h, const std::vector<uint16_t> &px)
  {
    TestImage t(w, h, 2);
    std::memcpy(t.bytes.data(), px.data(), px.size() * 2);
    return t;
  }
  static TestImage Rgb(int32_t w, int32_t h, const std::vector<uint8_t> &px)
  {
    TestImage t(w, h, 3);
    t.bytes = px;
    t.bytes.resize((size_t)(w * h * 3));
    // Assigning and resizing can move the vector's storage.
    t.im.pixels = t.bytes.data();
    return t;
  }
  // A memberwise copy would leave the pointer on the other image's bytes.
  TestImage(const TestImage &o) : bytes(o.bytes), im(o.im) { im.pixels = bytes.data(); }
  TestImage &operator=(const TestImage &) = delete;

  void Fill16(uint16_t w)
  {
    for (int32_t i = 0; i < im.width * im.height; ++i) std::memcpy(&bytes[(size_t)i * 2], &w, 2);
  }
  uint16_t At16(int32_t x, int32_t y) const
  {
    uint16_t w;
    std::memcpy(&w, &bytes[(size_t)(y * im.width + x) * 2], 2);
    return w;
  }
  std::vector<uint16_t> Words16() const
  {
    std::vector<uint16_t> v((size_t)(im.width * im.height));
    std::memcpy(v.data(), bytes.data(), v.size() * 2);
    return v;
  }
};

// The parts aren't masked, so red and blue must be 0 to 31 and green 0 to 63. Rgb565(1, 2, 3) is
// 2048 + 64 + 3 = 2115.
inline uint16_t Rgb565(int r5, int g6, int b5) { return (uint16_t)((r5 << 11) | (g6 << 5) | b5); }
