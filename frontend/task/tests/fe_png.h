// Writes an RGB565 picture (rows top first) as a PNG file, for a person to
// look at what a test drew.
#pragma once

#include <cstdint>
#include <string>

#include "tools/common/tl_png.h"

inline void fe_test_SavePng(const uint16_t *pixels, int32_t width, int32_t height, const std::string &path)
{
  tl_png_Write(path.c_str(), width, height, [&](int32_t x, int32_t y) { return pixels[y * width + x]; });
}
