// Conversions between Mercator metres, absolute map pixels of the selected
// map of a MapContext and view-relative screen pixels, their degree forms,
// the tests of points and segments against the view window, and the
// handling of segments that cross the 180-degree meridian.
//
//   PixelPos px, screen;
//   if (!qmx_IsFatal(ch2_MeterToPixel(&map, &ship, &px)))
//     ch2_RelativePixels(&map, &px, &screen);   // screen.y grows upwards
//
// A map whose western edge lies east of its eastern edge (x2 < x1) crosses
// the 180-degree meridian; its x distances are taken through nv_AllAround.
#pragma once

#include <cstdint>

#include "chart/maps/ch2_mapdir.h"  // CH2_ERR_LATITUDE
#include "chart/maps/ctk2r_context.h"
#include "kernel/navmaths/nv_position.h"

enum : QMX_Status {
  CH2_ERR_LONGITUDE_LIMIT = 0x8106u,  // |x| beyond half a turn
  CH2_PIXEL_SATURATED = 0x1000810Fu,  // the x pixel did not fit in 32 bits
};

// Mercator metres to absolute map pixels, rounded half up. 0x8105 / 0x8106
// (pixels 0) beyond the limits; 0x10008104 outside the map (the pixels are
// still given); 0x1000810F when x had to be saturated.
QMX_Status ch2_MeterToPixel(const MapContext *map, const MeterPos *metres, PixelPos *pixels);
// Absolute map pixels to Mercator metres, wrapped into one turn.
// 0x10008104 outside the map (the metres are still given).
QMX_Status ch2_PixelToMeter(const MapContext *map, const PixelPos *pixels, MeterPos *metres);
// Absolute map pixels to view-relative screen pixels and back. Always success.
QMX_Status ch2_RelativePixels(const MapContext *map, const PixelPos *absolute, PixelPos *relative);
QMX_Status ch2_AbsolutePixels(const MapContext *map, const PixelPos *relative, PixelPos *absolute);

// Degrees and degrees-minutes-seconds through the navigation maths.
QMX_Status ch2_DegrToPixel(const MapContext *map, const DegrPos *degrees, PixelPos *pixels);
QMX_Status ch2_PixelToDegr(const MapContext *map, const PixelPos *pixels, DegrPos *degrees);
QMX_Status ch2_GeographicToPixel(const MapContext *map, const GeoDegMinSec *position, PixelPos *pixels);
QMX_Status ch2_PixelToGeographic(const MapContext *map, GeoDegMinSec *position, const PixelPos *pixels);

// *inside := 1 when the absolute pixel lies in the view window shrunk by
// `margin` on every side (edges included). Always success.
QMX_Status ch2_IsPointInsideView(const MapContext *map, const PixelPos *pixel, int32_t margin, int32_t *inside);
// *outside := 1 when both ends lie beyond the same edge of the view window
// shrunk by `margin`. Always success.
QMX_Status ch2_IsSegmentOutsideView(const MapContext *map, const PixelPos *a, const PixelPos *b, int32_t margin,
                                    int32_t *outside);
// Where the line y = slope x + intercept (absolute map pixels) crosses the
// edges of the view window: up to two points. Always success.
QMX_Status ch2_ViewIntersection(const MapContext *map, double slope, double intercept, PixelPos *first,
                                PixelPos *second);
// Both ends of a segment in metres to map pixels so that the segment does
// not run the long way round the earth.
QMX_Status ch2_MeterToPixelOnSegment(const MapContext *map, const MeterPos *a, const MeterPos *b, PixelPos *pixelA,
                                     PixelPos *pixelB);
// The same correction for a segment in view-relative screen pixels.
QMX_Status ch2_AdjustViewCoordsOnSegment(const MapContext *map, PixelPos *a, PixelPos *b);
