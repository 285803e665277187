// The one PNG writer of the tools and of the tests' pictures: RGB565 pixels
// written as an 8-bit RGB picture, each channel expanded as the frame-buffer
// tools show it.
//
//   tl_png_Write(path, gc.width, gc.height,
//                [&](int32_t x, int32_t y) { return gf_GetPixel(&gc, x, y); });
#pragma once

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "tools/common/tl_framebuffer.h"

// The RGB565 value of the pixel at column x, row y (row 0 at the top).
using TlPngPixel = std::function<uint16_t(int32_t x, int32_t y)>;

// Writes the width x height picture at `path`, every pixel enlarged to a
// scale x scale block; false when the file cannot be made or written.
inline bool tl_png_Write(const char *path, int32_t width, int32_t height, const TlPngPixel &pixel, int32_t scale = 1)
{
  if (width <= 0 || height <= 0 || scale <= 0) return false;
  const int32_t w = width * scale, h = height * scale;
  std::vector<png_byte> row(static_cast<size_t>(w) * 3);
  FILE *f = std::fopen(path, "wb");
  if (f == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) tl_RGB565Expand(pixel(x / scale, y / scale), &row[3 * static_cast<size_t>(x)]);
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}
