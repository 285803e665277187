// The map context: initialisation and the first view.
#include "chart/ctk2r_context.h"

#include <cstring>

// Brings a map context to a defined state with no map selected, then places the first view in it.
// The chart id -1 is written after the clearing because 0 is the base map's own id. Until
// ctk2r_ChooseView copies a directory header over it, ctk2r_GetViewRange answers CH2_ERR_NO_MAP.
QMX_Status ctk2r_InitMapContext(MapContext *map, int32_t width, int32_t height)
{
  std::memset(map, 0, sizeof *map);
  SetRecordContext(&map->cursor, -1, 0);
  map->header.chart = -1;
  map->header.index = -1;
  map->pixelScale = 1.0;
  map->zoomShift = 14;
  for (uint32_t &w : map->layerMask) w = 0xFFFFFFFFu;
  map->screenWidth = width;
  map->screenHeight = height;
  map->viewWidth = static_cast<int32_t>((width > 512 ? width : 512) * map->pixelScale);
  map->viewHeight = static_cast<int32_t>((height > 512 ? height : 512) * map->pixelScale);
  return QMX_SUCCESS;
}

QMX_Status ctk2r_ChooseView(MapContext *map, const MapDirectory *dir, const MapPoint *points,
                            int32_t n, double range)
{
  if (dir->count <= 0) return CH2_ERR_NO_MAP;
  int32_t chosen = 0;
  // Without points the loop does not run and map 0 stands. Extents include their edges, and where
  // maps overlap the lowest index wins.
  for (int32_t i = 0; n > 0 && i < dir->count; ++i) {
    const MapHeader &h = dir->map[i];
    if (points[0].x >= h.x1 && points[0].x <= h.x2 && points[0].y >= h.y1 && points[0].y <= h.y2) {
      chosen = i;
      break;
    }
  }
  map->header = dir->map[chosen];
  map->range = range;
  if (n > 0) {
    map->centreX = points[0].x;
    map->centreY = points[0].y;
  }
  return QMX_SUCCESS;
}

QMX_Status ctk2r_GetViewRange(const MapContext *map, double *range)
{
  if (map->header.chart < 0) return CH2_ERR_NO_MAP;
  *range = map->range;
  return QMX_SUCCESS;
}
