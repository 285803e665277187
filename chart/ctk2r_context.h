// The map context: the state of one chart view, owned by its caller.
//
// Only its initialisation and the first view of the base map are here yet:
// the view choice keeps the asked range on the first map holding the centre;
// the zoom and view-window computations come with the view code.
#pragma once

#include <cstdint>

#include "chart/ch2_mapdir.h"
#include "chart/ch2_record.h"

enum : QMX_Status { CH2_ERR_NO_MAP = 0x810Fu };

struct MapPoint {
  int32_t x, y;  // Mercator metres
};

struct MapContext {
  RecordContext cursor;
  MapHeader header;  // chart id and index -1 when no map is selected
  // Zoom block.
  int32_t zoomShift;
  int32_t coarseTile;
  int32_t viewWidth, viewHeight;  // map pixels
  double metresPerPixelX, metresPerPixelY;
  double pixelScale;
  double westLongitude, degreesPerPixelX, eastLongitude;
  // Map view.
  int32_t originX, originY;
  int32_t windowWest, windowSouth, windowEast, windowNorth;
  int32_t centreX, centreY;
  int32_t metresWest, metresSouth, metresEast, metresNorth;
  double range;
  double gridLatitude, gridLongitude, gridStep, distanceCorrection;
  // Chart view.
  int32_t chartZoomLevel;
  int32_t storedShift;
  int32_t storedOriginX, storedOriginY;
  int32_t storedWidth, storedHeight;
  uint16_t layerCount, layerNumber;
  uint32_t layerCursor;
  uint32_t layerMask[8];
  int32_t depth[4];
  int32_t screenWidth, screenHeight;
};

// Clears the context, all layers on, zoom shift 14, the screen size and a
// view of at least 512 x 512. 0x80000000.
QMX_Status ctk2r_InitMapContext(MapContext *map, int32_t width, int32_t height);
// Selects the first map of `dir` whose extent holds the first point (else the
// first map) at `range`. 0x810F when the directory holds no map.
QMX_Status ctk2r_ChooseView(MapContext *map, const MapDirectory *dir, const MapPoint *points,
                            int32_t n, double range);
// The view's range; 0x810F when no map is selected.
QMX_Status ctk2r_GetViewRange(const MapContext *map, double *range);
