// A small picture with its context, and a way to read it as text rows
// ('.' black, '#' white, 'o' any other colour) for exact comparisons.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/gui.h"

struct TestPicture {
  std::vector<uint32_t> words;
  GrContext gc{};

  TestPicture(int32_t width, int32_t height, uint16_t fill = 0)
      : words(static_cast<size_t>(height) * ((width + 1) / 2), fill | (static_cast<uint32_t>(fill) << 16))
  {
    gr_InitGC(&gc, width, height, words.data());
  }

  uint16_t at(int32_t x, int32_t row) const { return gf_GetPixel(&gc, x, row); }
  // The pixel at logical (x, y).
  uint16_t atXY(int32_t x, int32_t y) const { return at(x, gc.height - 1 - y); }

  std::vector<std::string> text() const
  {
    std::vector<std::string> out;
    for (int32_t r = 0; r < gc.height; ++r) {
      std::string line;
      for (int32_t x = 0; x < gc.width; ++x) {
        uint16_t p = at(x, r);
        line += p == 0 ? '.' : (p == 0xFFFF ? '#' : 'o');
      }
      out.push_back(line);
    }
    return out;
  }

  int count(uint16_t colour) const
  {
    int n = 0;
    for (int32_t r = 0; r < gc.height; ++r)
      for (int32_t x = 0; x < gc.width; ++x) n += at(x, r) == colour;
    return n;
  }
};

using Rows = std::vector<std::string>;
