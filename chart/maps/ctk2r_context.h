// The map context: the state of one chart view, owned by its caller.
//
// A MapContext says which map of which chart is shown, at which zoom shift,
// where the view lies on that map, at which range, with which layers on, and
// holds the read cursor of the layer and feature walks. The front end keeps
// one per chart level (cdt_context.h), the drawing task and the 3D view keep
// copies, the object searches keep their own.
//
//   MapContext map;
//   ctk2r_InitMapContext(&map, 480, 234);
//   int32_t centred;
//   MeterPos ship = {x, y};
//   ctk2r_ChooseView(&map, &dir, &ship, 1, 2.0, 0, 0, &centred);   // ctk2r_view.h
//
// Coordinates: Mercator metres (MeterPos); absolute map pixels of the
// selected map, (0, 0) its south-west corner, y northwards; view-relative
// screen pixels, (absolute - view origin) / 2^zoom shift.
#pragma once

#include <cstdint>

#include "chart/maps/ch2_mapdir.h"
#include "chart/files/ch2_record.h"
#include "kernel/navmaths/nv_position.h"

enum : QMX_Status {
  CH2_ERR_NO_MAP = 0x810Fu,          // no map selected
  CH2_CENTRE_OUTSIDE = 0x10008104u,  // centre (or position) outside the map
};

// A point in map pixels (absolute or view-relative).
struct PixelPos {
  int32_t x, y;
};

struct MapContext {
  RecordContext cursor;
  MapHeader header;  // chart id and index -1 when no map is selected
  // Zoom block (ch2_GetMapZoom / ch2_SetMapZoom).
  int32_t zoomShift;
  int32_t coarseTile;             // 256 << 14
  int32_t viewWidth, viewHeight;  // map pixels
  double metresPerPixelX, metresPerPixelY;
  double pixelScale;  // 2^zoomShift
  double westLongitude, degreesPerPixelX, eastLongitude;
  // Map view (ch2_GetMapView / ch2_SetMapView).
  int32_t originX, originY;                                  // absolute map pixels of the view's south-west corner
  int32_t windowWest, windowSouth, windowEast, windowNorth;  // absolute map pixels
  int32_t centreX, centreY;
  int32_t metresWest, metresSouth, metresEast, metresNorth;  // Mercator metres
  double range;                                              // nautical miles
  double gridLatitude, gridLongitude;                        // minutes of arc, rounded down to the step
  double gridStep;                                           // minutes of arc
  double distanceCorrection;
  // Chart view.
  int32_t chartZoomLevel;                // log2 of the range rounded, plus 3
  int32_t storedShift;                   // zoom shift - 14
  int32_t storedOriginX, storedOriginY;  // view origin >> 14
  int32_t storedWidth, storedHeight;     // view size >> 14
  uint16_t layerCount, layerNumber;
  uint32_t layerCursor;
  uint32_t layerMask[8];  // bit (code % 32) of word (code / 32): layer on
  int32_t depth[4];
  int32_t screenWidth, screenHeight;  // pixels
};

// The zoom block of a MapContext, copied as a whole.
struct MapZoom {
  int32_t zoomShift;
  int32_t coarseTile;
  int32_t viewWidth, viewHeight;
  double metresPerPixelX, metresPerPixelY;
  double pixelScale;
  double westLongitude, degreesPerPixelX, eastLongitude;
};

// The map-view block of a MapContext, copied as a whole.
struct MapView {
  int32_t originX, originY;
  int32_t windowWest, windowSouth, windowEast, windowNorth;
  int32_t centreX, centreY;
  int32_t metresWest, metresSouth, metresEast, metresNorth;
  double range;
  double gridLatitude, gridLongitude, gridStep, distanceCorrection;
};

// The kernel's own default contexts, used by the ctk2_ twins (one thread).
extern MapContext stkMapContext;
extern MapDirectory stkMapDirectory;

// ---- Initialisation and the blocks of the context --------------------------------

// Clears header, zoom block, map view and chart view (no map, pixel scale
// 1.0, zoom shift 14), all layers on, screen size := (width, height), view
// size := at least 512 x 512. 0x80000000.
QMX_Status ctk2r_InitMapContext(MapContext *map, int32_t width, int32_t height);
QMX_Status ctk2_InitMapContext(int32_t width, int32_t height);

QMX_Status ch2_GetMapHeader(const MapContext *map, MapHeader *header);
QMX_Status ch2_SetMapHeader(MapContext *map, const MapHeader *header);
// Chart id and index -1, the rest of the header 0, layer count and number 0.
QMX_Status ch2_ClearMapHeader(MapContext *map);

QMX_Status ch2_GetMapZoom(const MapContext *map, MapZoom *zoom);
QMX_Status ch2_SetMapZoom(MapContext *map, const MapZoom *zoom);
// Everything 0 except the pixel scale, 1.0.
QMX_Status ch2_ClearMapZoom(MapContext *map);

QMX_Status ch2_GetMapView(const MapContext *map, MapView *view);
QMX_Status ch2_SetMapView(MapContext *map, const MapView *view);
QMX_Status ch2_ClearMapView(MapContext *map);
QMX_Status ch2_ClearChartView(MapContext *map);

// View size := trunc(max(width, 512) x pixel scale) by trunc(max(height, 512)
// x pixel scale) map pixels.
QMX_Status ch2_SetScreenSize(MapContext *map, int32_t width, int32_t height);

// ---- The view on the map ------------------------------------------------------------

// One axis of the view: origin := c - size / 2 kept within 0..maximum; at the
// map's coarsest zoom shift always 0. Returns 1 when the origin had to be
// moved, else 0.
int32_t ch2_GetOriginGivenCenterPoint(const MapContext *map, int32_t c, int32_t maximum, int32_t size, int32_t *origin);
// Sets the map view around an absolute map-pixel centre with a margin in
// screen pixels: origin, window, centre, window in metres, range, grid step
// and grid position, distance correction. *centred := 1 when the view could
// be centred there. 0x10008104 when the centre lies east or north of the map.
QMX_Status ch2_CalcMapView(MapContext *map, const PixelPos *centre, int32_t margin, int32_t *centred);
// The grid step (minutes of arc) for a range.
double ch2_RoundGridStep(double range);
// A map-view range as the user sees it: 1/32 ... 1 NM within a tolerance of
// each, else the nearest whole number; a range between two steps under half
// a mile takes the nearer step, so a positive range never shows as 0.
double ch2_SnapRange(double range);
// Chart zoom level, stored-unit shift, origin and view size from the zoom
// block and the map view.
QMX_Status ch2_CalcChartView(MapContext *map);

// The range as the user sees it: 1/32, 1/16, 1/8, 1/4, 1/2 and 1 snapped,
// whole miles above. 0x810F when no map is selected.
QMX_Status ctk2r_GetViewRange(const MapContext *map, double *range);
QMX_Status ctk2_GetViewRange(double *range);
// The view size in screen pixels: the map's size at the zoom shift, at most
// the screen size.
QMX_Status ctk2r_GetViewSize(const MapContext *map, int32_t *width, int32_t *height);
QMX_Status ctk2_GetViewSize(int32_t *width, int32_t *height);
