// The boat in the 3D view: a small sailing-boat model (hull, deck,
// mainsail, jib, mast) with a flat arrow ahead of the bow along the course
// over ground, floating on the water above the terrain. Near the camera a
// yellow line runs down to the bottom with the water depth beside it in the
// user's depth unit, green when deeper than the safety depth and red
// otherwise. Without a fix the model is grey and a red "NOFIX" stands below
// it.
//
//   GpsIconInit(&gGpsIcon);                       // at 3D initialisation
//   GpsIconUpdatePos(x3, y3, z3, cog, fix, delta); // the 3D loop
//   GpsIconSetZValue(fix, depth, height, found);
//   GpsIconDraw(fix);                  // renderer, before the depth clear
//   GpsIconPostClearZBufferDraw(fix);  // after it
//
// Coordinates are world units of the 3D view: eighths of a metre, x east,
// y up, z = -north. Only the main 3D thread uses the icon.
#pragma once

#include <cstdint>

#include "view3d/tre_raster.h"

struct GpsIconMesh {
  int32_t vertexCount, indexCount;
  TreVec3 *vertices;       // model, relative to the icon's origin
  TreVec3 *normals;        // Q9
  TreVec3 *transVertices;  // rewritten at every draw
  TreVec3 *transNormals;
  int32_t *indices;  // three per triangle
  float ambient;
  uint16_t colourFix, colourNoFix;  // RGB565
};

constexpr int32_t GPS_ICON_MESHES = 6;
constexpr int32_t GPS_ICON_NO_LINE = 0x0FFFFFFF;  // no depth line and label
// Beyond this Manhattan distance between camera and icon (world units) the
// camera transform no longer fits 32 bits: the icon is not drawn at all.
constexpr int32_t GPS_ICON_SAFE_RANGE = 1400000;
// Up to this Manhattan distance the depth line and the labels are drawn.
constexpr int32_t GPS_ICON_LABEL_RANGE = 23999;

struct GpsIconState {
  int32_t x, y, z;  // y: the water surface under the boat
  float course;     // degrees last applied; 268435456.0 at start
  TreTransform transform;
  int32_t depthLine;  // offset down to the bottom, <= 0, or GPS_ICON_NO_LINE
  float safetyDepth;  // metres
  int32_t depthUnit;  // 1 metres, 2 feet, 3 fathoms
  float waterDepth;   // metres
  TreTexture labelTexture;
  uint16_t labelPixels[2048];
  TreTexture noFixTexture;
  uint16_t noFixPixels[1024];
  int32_t meshCount;
  GpsIconMesh *meshes;
};

extern GpsIconState gGpsIcon;
extern GpsIconMesh ActualGpsMeshes[GPS_ICON_MESHES];

void GpsIconInit(GpsIconState *icon);
// Moves and turns the icon (nothing without a fix); delta receives the move
// when the position changed.
void GpsIconUpdatePos(int32_t x, int32_t y, int32_t z, float course, int32_t fix, int32_t delta[3]);
// The terrain under the boat (metres, as the terrain library gives them):
// 1 when the depth line or the unit differs from the previous call.
int32_t GpsIconSetZValue(int32_t fix, float depth, float height, int32_t found);
void GpsIconSetUnit(int32_t unit);
// s: a whole number in the current unit.
void GpsIconSetSafetyInCurrentUnit(int32_t safety);
void GpsIconDraw(int32_t fix);
void GpsIconPostClearZBufferDraw(int32_t fix);
// Flat normals of a triangle list (a tool; nothing calls it). Mode 1 gives
// each vertex the mean of the normals of the triangles that use it.
void GpsIconNormalCalculate(int32_t triangles, const int32_t *indices, const float *vertices, float *normals,
                            TreVec3 *q9Normals, int32_t mode);

// The rounding of the icon: halves away from zero.
int32_t GpsIconRound(double v);
int32_t GpsIconRoundF(float v);
