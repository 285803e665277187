// Choosing the view of a MapContext: fitting positions at a range, zooming
// automatically to fit them, moving the view ahead of a position, and the
// outlines of all maps of a directory in view pixels.
//
// Every choice works on a copy of the caller's context and writes it back
// only when it succeeds (0x80000000 or a warning other than 0x10008108 and
// 0x1000810A), so a failed choice leaves the caller's view as it was.
// `kind` is the front end's over-zoom request: what to do when only a
// fallback map can show the range (1: keep the requested range; 2: zoom in
// no further than the screen allows; other: keep the fallback's range and
// answer 0x10008106).
#pragma once

#include <cstdint>

#include "chart/records/ch2_layer.h"  // CH2_MORE_FOLLOWS
#include "chart/maps/ch2_mapdir.h"
#include "chart/maps/ctk2r_context.h"
#include "kernel/navmaths/nv_position.h"

enum : QMX_Status {
  CH2_ERR_AMPLIFIER_DISTANCE = 0x8107u,  // negative distance
  CH2_ERR_AMPLIFIER_ANGLE = 0x8108u,     // angle outside 0-360
  CH2_ERR_NO_MAPS = 0x810Au,             // no maps to list
  CH2_ERR_RANGE = 0x810Eu,               // range below 1/32
  CH2_ERR_PIXELS = 0x8111u,              // pixel count below 1
  CH2_VIEW_UNCHANGED = 0x10008109u,
  CH2_AMPLIFIER_FAILED = 0x1000810Au,  // the amplified view cannot hold both points
  CH2_POSITION_OUTSIDE = 0x1000810Bu,  // the position lies outside the selected map
};

enum : int32_t { CH2_CORNER_BATCH = 31 };

// Outlines of maps in view-relative screen pixels: `count` rectangles
// (x1, y1, x2, y2), south-west then north-east corner.
struct MapCornerBatch {
  int32_t count;
  int32_t corner[CH2_CORNER_BATCH][4];
};

// Fits the bounding box of `n` positions at `range` (at least 1/32), centred
// on its middle; `mode` as ch2_ChooseTheMap. *centred := 1 when the view
// could be centred. 0x810C n < 1, 0x810E range below 1/32; the choice's
// statuses; 0x10008109 when the view did not change.
QMX_Status ctk2r_ChooseView(MapContext *map, const MapDirectory *dir, const MeterPos *points, int32_t n, double range,
                            int32_t mode, int32_t kind, int32_t *centred);
QMX_Status ctk2_ChooseView(const MeterPos *points, int32_t n, double range, int32_t mode, int32_t kind,
                           int32_t *centred);

// Fits the positions at the range they need on `pixels` screen pixels, at
// least `minimum`; keeps map and zoom when the current range is close and
// the positions are on screen. 0x8111 pixels below 1.
QMX_Status ctk2r_AutoZoom(MapContext *map, const MapDirectory *dir, const MeterPos *points, int32_t n, double minimum,
                          int32_t kind, int32_t pixels, int32_t *centred);
QMX_Status ctk2_AutoZoom(const MeterPos *points, int32_t n, double minimum, int32_t kind, int32_t pixels,
                         int32_t *centred);

// Centres the view `distance` screen pixels from the position in the
// direction `angle` (degrees clockwise from north). 0x8108, 0x8107, 0x810F
// no map, 0x1000810B position outside the map, 0x1000810A no view holds both.
QMX_Status ctk2r_ScreenAmplifier(MapContext *map, const MapDirectory *dir, const MeterPos *position, int32_t distance,
                                 double angle, int32_t kind, int32_t *centred);
QMX_Status ctk2_ScreenAmplifier(const MeterPos *position, int32_t distance, double angle, int32_t kind,
                                int32_t *centred);

// The next batch of up to 31 map outlines of the directory in view pixels;
// first = 1 starts at the first map. 0x10008103 while more follow, success
// with the last batch; 0x810A empty directory, 0x810F no map selected.
// One listing at a time per entry point.
QMX_Status ctk2r_GetMapCorners(const MapContext *map, const MapDirectory *dir, int32_t first, MapCornerBatch *batch);
QMX_Status ctk2_GetMapCorners(int32_t first, MapCornerBatch *batch);
