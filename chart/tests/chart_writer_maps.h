// Map helpers of the chart writer for multi-map charts: maps laid out over
// boxes of degrees with a chosen coarsest zoom shift and square pixels, grids
// of maps, and a chart with many maps.
//
//   ChartSpec spec;
//   spec.maps.push_back(chartwriter::MapOverDegrees(43, 5, 44, 6, 16));
//   LoadAsBaseMap(chartwriter::BuildChart(spec));
#pragma once

#include <cmath>
#include <vector>

#include "chart/tests/chart_writer.h"
#include "kernel/navmaths/nv_position.h"

namespace chartwriter {

inline MeterPos Metres(double latitude, double longitude)
{
  DegrPos d = {latitude, longitude};
  MeterPos m = {0, 0};
  nv_DegrToMeter(&d, &m);
  return m;
}

// A map over Mercator metres whose coarsest zoom shift is `zmax` (at least
// 5): 2^(zmax - 5) units of 16,384 pixels high, and as many units wide as
// keep its pixels square (x2 < x1 crosses the 180-degree meridian).
inline MapSpec MapOverMetres(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int zmax)
{
  int32_t height = 1 << (zmax - 5);
  double dx = x2 >= x1 ? double(x2) - x1 : double(x2) + 40076600.0 - x1;
  double dy = double(y2) - y1;
  int32_t width = static_cast<int32_t>(std::lround(height * dx / dy));
  return {x1, y1, x2, y2, width < 1 ? 1 : width, height};
}

// The same over a box of degrees (east < west crosses the meridian).
inline MapSpec MapOverDegrees(double south, double west, double north, double east, int zmax)
{
  MeterPos sw = Metres(south, west), ne = Metres(north, east);
  return MapOverMetres(sw.x, sw.y, ne.x, ne.y, zmax);
}

// rows x columns maps of `size` degrees from (south, west), each with `zmax`.
inline std::vector<MapSpec> MapGrid(double south, double west, double size, int rows, int columns, int zmax)
{
  std::vector<MapSpec> maps;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      maps.push_back(
          MapOverDegrees(south + r * size, west + c * size, south + (r + 1) * size, west + (c + 1) * size, zmax));
  return maps;
}

}  // namespace chartwriter
