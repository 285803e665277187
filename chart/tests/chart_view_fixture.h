// A view on a map for the content tests, benchmarks and tools: fills the
// zoom, map-view and chart-view members of a MapContext directly from a map
// header, a zoom shift, a view origin in map pixels and a screen size, the
// way the view choice leaves them, without choosing a map.
#pragma once

#include <algorithm>
#include <cmath>

#include "chart/records/ch2_layer.h"
#include "chart/maps/ctk2r_context.h"
#include "kernel/navmaths/nv_position.h"

namespace chartview {

inline int32_t PixelToMetreX(const MapContext &m, int64_t px)
{
  double x = px * m.metresPerPixelX + m.header.x1 + (px >= 0 ? 0.5 : -0.5);
  int64_t v = static_cast<int64_t>(std::trunc(x));
  while (v > NV_MERC_X_MAX) v -= NV_MERC_TURN;
  while (v < -NV_MERC_X_MAX) v += NV_MERC_TURN;
  return static_cast<int32_t>(v);
}
inline int32_t PixelToMetreY(const MapContext &m, int64_t py)
{
  // Views far outside a hostile map saturate instead of overflowing.
  const double y = std::trunc(py * m.metresPerPixelY + m.header.y1 + (py >= 0 ? 0.5 : -0.5));
  return static_cast<int32_t>(std::clamp(y, double{INT32_MIN}, double{INT32_MAX}));
}

// Selects `header` at zoom shift z with the view's south-west corner at
// (originX, originY) map pixels on a width x height screen; chartZoom is the
// chart zoom level compared with the features' zoom bytes.
inline void SetView(MapContext *m, const MapHeader &header, int32_t z, int32_t originX, int32_t originY, int32_t width,
                    int32_t height, int32_t chartZoom)
{
  ctk2r_InitMapContext(m, width, height);
  m->header = header;
  m->cursor.chart = header.chart;
  m->zoomShift = z;
  m->pixelScale = std::ldexp(1.0, z);
  m->viewWidth = static_cast<int32_t>(std::ldexp(width, z));
  m->viewHeight = static_cast<int32_t>(std::ldexp(height, z));
  double dx =
      header.x2 < header.x1 ? double(nv_AllAround(header.x2)) - nv_AllAround(header.x1) : double(header.x2) - header.x1;
  m->metresPerPixelX = header.width > 0 ? static_cast<float>(dx / header.width) : 0;
  m->metresPerPixelY = header.height > 0 ? static_cast<float>((double(header.y2) - header.y1) / header.height) : 0;
  m->originX = originX;
  m->originY = originY;
  m->windowWest = originX;
  m->windowSouth = originY;
  m->windowEast = originX + m->viewWidth;
  m->windowNorth = originY + m->viewHeight;
  m->centreX = originX + m->viewWidth / 2;
  m->centreY = originY + m->viewHeight / 2;
  m->metresWest = PixelToMetreX(*m, m->windowWest);
  m->metresEast = PixelToMetreX(*m, m->windowEast);
  m->metresSouth = PixelToMetreY(*m, m->windowSouth);
  m->metresNorth = PixelToMetreY(*m, m->windowNorth);
  m->chartZoomLevel = chartZoom;
  m->storedShift = z - 14;
  m->storedOriginX = originX >> 14;
  m->storedOriginY = originY >> 14;
  m->storedWidth = m->viewWidth >> 14;
  m->storedHeight = m->viewHeight >> 14;
}

}  // namespace chartview
