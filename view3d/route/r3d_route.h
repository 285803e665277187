// The active route in the 3D view: a blue polyline at the water height with
// a numbered marker standing on every waypoint and a cross on the start;
// the leg to the target waypoint drawn twice as thick and the target's
// marker inverted inside a frame. The drawer keeps its own copy of the
// points in 3D coordinates (eighths of a metre, x east, z = -north, from
// the dataset origin) and clips the legs to the rectangle of resident
// terrain. Only the main 3D thread uses it.
//
//   R3DInit();
//   R3DSetRoute(points, n);  R3DSetBounds(maxX, minZ, minX, maxZ);
//   R3DSetStatus(1); R3DSetTarget(3);
//   R3DDrawRoute(fix);        // after the terrain and the boat
#pragma once

#include <cstdint>

#include "view3d/tre_raster.h"

enum : int32_t {
  R3D_POINTS = 100,
  R3D_MARKER_WIDTH = 16,
  R3D_MARKER_HEIGHT = 32,
  R3D_MARKER_PIXELS = R3D_MARKER_WIDTH * R3D_MARKER_HEIGHT,
  R3D_STATUS_TARGET = 1,
  R3D_STATUS_NONE = 2,
};

// Outcode bits of a point against the rectangle.
enum : uint8_t { R3D_OUT_MIN_Z = 1, R3D_OUT_MAX_Z = 2, R3D_OUT_MAX_X = 4, R3D_OUT_MIN_X = 8 };

struct R3DLeg {
  TreVec3 end[2];
};

struct Route3D {
  TreVec3 points[R3D_POINTS];
  int32_t count;
  int32_t status;  // R3D_STATUS_*
  int32_t initialised;
  int32_t target;
  int32_t minZ, maxZ, maxX, minX;  // eighths
  TreTexture markers[R3D_POINTS];
  TreTexture targetTexture;
  uint16_t targetPicture[R3D_MARKER_PIXELS];
  uint8_t outcodes[R3D_POINTS];
  R3DLeg legs[R3D_POINTS];
  uint8_t legVisible[R3D_POINTS - 1];
};

extern Route3D gRoute3D;

// The marker pictures: 100 of 16 x 32 RGB565 pixels, row by row. Picture i
// (1..99) the number i in dark blue on a white disc with a dark blue
// outline (rows 0-16) over a dark blue pin (rows 17-27); picture 0 a dark
// blue cross; 0 is background.
const uint16_t *R3DMarkerPicture(int32_t i);
// -1 on the disc's interior (rows 1-15), 0 elsewhere.
const int16_t *R3DMarkerInvMask(void);

// 0: clears the route, the target and the rectangle, status 2, and makes
// the marker textures and the target picture of target 0.
int32_t R3DInit(void);
// Copies min(n, 100) points (none for n <= 0) and clips every leg.
void R3DSetRoute(const TreVec3 *points, int32_t n);
// The rectangle of resident terrain in metres.
void R3DSetBounds(int32_t maxX, int32_t minZ, int32_t minX, int32_t maxZ);
void R3DChangeRouteHeight(int32_t height);
void R3DSetStatus(int32_t status);
void R3DSetTarget(int32_t index);
void R3DGoToNext(void);
void R3DCreateTargetTxt(void);
void R3DClipRoute(void);
uint8_t R3DOutcode(const TreVec3 *p);
void R3DDrawRoute(int32_t fix);

// The feeder from the 3D data record: takes a changed (or, with force, any)
// route and target and hands them to the drawer, the points at
// `routeHeight` eighths; 1 when either was applied.
int32_t GetCurrentRoute(int32_t originX, int32_t originY, int32_t force, int32_t routeHeight);
