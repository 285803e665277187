// The pixel walk shared by the rasteriser's lines and polygon edges.
#pragma once

#include <cstdint>
#include <cstdlib>

// Visits the L + 1 pixels of the line from (x0, y0) to (x1, y1) in order,
// L the major length; the major axis is x when dx > dy, else y (a diagonal
// steps along y). visit(x, y) is called for each pixel.
template <typename Visit>
void Tre_WalkLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Visit &&visit)
{
  const int64_t dx = std::llabs(int64_t{x1} - x0), dy = std::llabs(int64_t{y1} - y0);
  const int32_t sx = x1 < x0 ? -1 : 1, sy = y1 < y0 ? -1 : 1;
  const bool xMajor = dx > dy;
  const int64_t major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
  int64_t error = 2 * minor - major;
  int32_t x = x0, y = y0;
  for (int64_t i = 0; i <= major; i++) {
    visit(x, y);
    if (error >= 0) {
      x += sx;
      y += sy;
      error += 2 * (minor - major);
    } else {
      if (xMajor)
        x += sx;
      else
        y += sy;
      error += 2 * minor;
    }
  }
}
