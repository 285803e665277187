// The frame of the 3D view: the terrain refined into indexed triangle
// meshes by a thread of its own (the refiner) while the main 3D thread
// draws the previous result, and the drawing of one frame: sky, terrain,
// route, boat, signs and compass.
//
// The geometry double buffer joins the two threads. The refiner writes the
// half gRefinerGeoDataPtr points to, the renderer reads the other; one
// token passes between them: gRefinerReadySem (the refiner is idle) or
// gRefinerGoSem (a refinement is asked for). The halves are swapped only
// while the main thread holds the idle token:
//
//   GeoBuffer_Init(gTileResMgr.listCapacity); Refiner_Init();
//   mtThread_Create(&gRefinerTid, 2, 15, Refiner_ThreadFunc, nullptr);
//   RendererInit();
//   ... each frame:
//   sem_wait(&gRefinerReadySem); Refiner_SwapHalves();
//   ... set the terrain camera ...; sem_post(&gRefinerGoSem);
//   RendererPerFrameOps(fix);          // under g3dFrameBuffer.mutex
#pragma once

#include <semaphore.h>

#include <cstdint>

#include "view3d/tre_raster.h"

constexpr int32_t GEO_MAX_VERTICES = 30000;
constexpr int32_t GEO_MAX_INDICES = 90000;

// One refined sub-tile inside a half of the double buffer.
struct GeoTileItem {
  TreVec3 *vertices;
  int32_t vertexCount;
  TreTexCoord *texCoords;
  int32_t *indices;
  int32_t indexCount;
  uint32_t key;  // tile index in the low 16 bits, sub-tile number above
};

struct GeoDataBuffer {
  TreVec3 vertices[GEO_MAX_VERTICES];  // x3, y3, z3
  int32_t vertexCount;
  TreTexCoord texCoords[GEO_MAX_VERTICES];
  int32_t indices[GEO_MAX_INDICES];
  int32_t indexCount;
  int32_t itemCapacity;  // the tile resource manager's list capacity
  GeoTileItem *items;
  int32_t itemCount;
};

extern GeoDataBuffer gGeoDataBuffDouble[2];
extern GeoDataBuffer *gRefinerGeoDataPtr;
extern GeoDataBuffer *gRendererGeoDataPtr;
extern sem_t gRefinerGoSem;     // 0 at start
extern sem_t gRefinerReadySem;  // 1 at start: the idle token
extern int32_t gWireOn;         // white wire-frame terrain

// Sizes the item arrays of both halves (emptied); 0, or -9 without memory
// (both halves left without items).
int32_t GeoBuffer_Init(int32_t itemCapacity);
void GeoBuffer_Release(void);
// Sets the three counts of both halves to 0; the caller holds the idle
// token (or the refiner thread is not running).
void GeoBuffer_EmptyHalves(void);
// Exchanges the halves; the caller holds the idle token.
void Refiner_SwapHalves(void);

// ---- Refiner -----------------------------------------------------------------

// The two semaphores; 0, or -19 after a level-3 report.
int32_t Refiner_Init(void);
// The refiner thread: waits for gRefinerGoSem, refines, posts
// gRefinerReadySem, for ever.
void *Refiner_ThreadFunc(void *unused);
// One pass of the thread between the two semaphores: the world's sub-tiles
// without a pending release, refined into the refiner's half; then the
// in-use marks of the tiles waiting for release cleared.
void Refiner_Pass(void);
// Refines the listed sub-tiles (the loaded ones) into the buffer.
void Refiner_DoRefine(const int32_t *keys, int32_t count, GeoDataBuffer *buffer);
// Clears the refiner-in-use mark of every sub-tile waiting for release.
void Refiner_ValidateReleasingTiles(void);
void Refiner_ShutDown(void);

// ---- Renderer ----------------------------------------------------------------

// 0, or -20 when the rasteriser cannot start.
int32_t RendererInit(void);
void RendererShutDown(void);
// The vertex count of the last frame's terrain (a diagnostic).
extern int32_t gRendererVertexCount;
// One frame into the frame buffer; the caller holds its mutex.
void RendererPerFrameOps(int32_t fix);
// The sky above the horizon of the rasteriser camera, the background below.
void RendererDrawSky(void);
// The same with the horizon at row a.
void RendererDrawSkyAt(int32_t a);
// The row of the horizon for the rasteriser camera (may lie outside).
int32_t RendererHorizonRow(void);

// The night display mode: RENDER_DAY draws the frame as it is; in
// RENDER_NIGHT the sky and the terrain are brought down to the night
// scheme's brightness after the terrain is drawn (the boat, route, signs and
// compass keep their colours); RENDER_NIGHT_SKY dims the sky only, for
// terrain already coloured by the scheme's night colours (the safety map).
enum { RENDER_DAY = 0, RENDER_NIGHT = 1, RENDER_NIGHT_SKY = 2 };
void RendererSetNight(int32_t night);
// One colour brought down to the night brightness.
uint16_t RendererNightColour(uint16_t colour);

// ---- Compass -----------------------------------------------------------------

struct CompassData {
  TreVec3 arrow[4];
  int32_t triangles[6];
  TreVec3 arrowRotated[4];
  TreVec3 circle[25];
  TreVec3 circleRotated[25];
  int32_t width, height, focal;
  float fov;
};
extern CompassData gCompassData;

void Compass3DInit(void);
void CompassSetFbParms(int32_t width, int32_t height, float fov, int32_t focal);
void Compass3DDraw(void);
