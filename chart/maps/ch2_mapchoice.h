// Map choice, ranges and zoom.
//
// A range is the display range in nautical miles. A map with reference
// length ref0 at zoom 0 shows range R(z) = single(ref0 / 3704.54) x 2^z at
// zoom shift z; z = 14 shows its data 1:1 (one screen pixel per stored
// unit), its coarsest shift `zmax` shows the whole map. The choice takes,
// among the maps holding every position, the most detailed one able to show
// the range at z >= 14; failing that an alternative (mode 0: a map at its
// coarsest range below the request; mode 1: a map at z = 14 above it) or a
// fallback (a map that can only show the range below z = 14).
#pragma once

#include <cstdint>

#include "chart/maps/ctk2r_context.h"
#include "kernel/navmaths/nv_position.h"

enum : QMX_Status {
  CH2_ERR_RATIO = 0x810Bu,         // map without size, or a ratio by 0
  CH2_ERR_NO_POSITIONS = 0x810Cu,  // fewer than one position
  CH2_ERR_STEP = 0x810Eu,          // rounding step of 0 or less
  CH2_ZOOM_ABOVE = 0x10008101u,    // zoom shift above the map's allowed shifts
  CH2_ZOOM_BELOW = 0x10008102u,    // zoom shift below 0
  CH2_ALTERNATIVE_MAP = 0x10008106u,
  CH2_FALLBACK_MAP = 0x10008107u,
  CH2_NO_MAP_FOR_POSITIONS = 0x10008108u,
  CH2_SAME_POSITIONS = 0x1000810Eu,  // the positions coincide
};

inline constexpr double CH2_RANGE_FACTOR = 3704.54;  // metres of reference length per mile of range
inline constexpr double CH2_LN2 = 0.69314718;

// Map choice for `n` positions at a range. mode 0 allows a more detailed
// map at its coarsest range, mode 1 a map at zoom shift 14, others neither;
// `zoom` is the view's current zoom shift. *index and *chosenRange: the map
// and the range to show it at. 0x80000000, 0x10008106 alternative,
// 0x10008107 fallback, 0x10008108 no map holds the positions, 0x810C n < 1.
QMX_Status ch2_ChooseTheMap(const MapDirectory *dir, const MeterPos *points, int32_t n, double range, int32_t mode,
                            int32_t zoom, int32_t *index, double *chosenRange);
// 1 when the position lies in the map (edges included), else 0.
int32_t ch2_IsInsideMap(const MapHeader *header, int32_t x, int32_t y);
// Nautical miles from a position to the nearest edge of the map.
QMX_Status ch2_DistanceFromBoundary(const MapHeader *header, const MeterPos *position, double *distance);

// The zoom shift for a range on the selected map (written in every case):
// 0x10008101 above the smaller of 20 and zmax, 0x10008102 below 0.
QMX_Status ch2_CalcScale(const MapContext *map, double range, int32_t *zoom);
// The same on a map header.
QMX_Status ch2_CalcScaleOnHeader(const MapHeader *header, double range, int32_t *zoom);
// Sets the zoom block for a zoom shift and a screen size (0 means 512).
// 0x810B map without size; 0x10008101 / 0x10008102 as ch2_CalcScale (the
// block is set all the same).
QMX_Status ch2_CalcMapZoom(MapContext *map, int32_t zoom, int32_t width, int32_t height);

// South-west and north-east corners of the positions' box and its middle.
QMX_Status ch2_CalcCorners(const MeterPos *points, int32_t n, MeterPos *min, MeterPos *max, MeterPos *middle);
// Rhumb-line distance in nautical miles; positions in metres when inMetres
// is 1, else absolute map pixels of the map.
QMX_Status ch2_LinearDistance(const MapContext *map, const MeterPos *a, const MeterPos *b, int32_t inMetres,
                              double *distance);
// The power of two at or above the range.
QMX_Status ch2_RoundRange(double range, double *rounded);
// The range that fits the box between two corners into `pixels` screen
// pixels, at least `minimum`. 0x1000810E (range = minimum) for one point.
QMX_Status ch2_AutoRange(const MeterPos *southWest, const MeterPos *northEast, double minimum, int32_t pixels,
                         double *range);
QMX_Status ch2_RoundToMileFrac(double value, double step, double *rounded);
QMX_Status ch2_CalcRatio(double value, double divisor, double *ratio);
