// Writes an RGB565 picture (rows top first) as a PNG file, for a person to
// look at what a test drew.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Each pixel is widened to 8-bit red, green and blue and written row by row through libpng. The
// rows must follow each other without padding, and a file that can't be opened is skipped
// silently, so the folder has to exist beforehand.
inline void fe_test_SavePng(const uint16_t *pixels, int32_t width, int32_t height,
                            const std::string &path)
{
  FILE *f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(width * 3);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const uint16_t p = pixels[y * width + x];
      // Scaling by 255 / 31 maps the full 5-bit value 31 to 255, which a plain shift by 3 would
      // leave at 248.
      row[x * 3] = static_cast<png_byte>((p >> 11) * 255 / 31);
      row[x * 3 + 1] = static_cast<png_byte>(((p >> 5) & 63) * 255 / 63);
      row[x * 3 + 2] = static_cast<png_byte>((p & 31) * 255 / 31);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
}
