// Navaid signs of the 3D view: the chart's navaid symbols and object names
// as billboards standing on the terrain round the place the camera looks at.
// A table of the chart objects of a square window is sorted into 8 x 8 sign
// tiles; only the signs of a zone of the sign range round the check point
// get billboards (from a pool of 512), each with its picture made once and
// its height asked of the terrain. Only the main 3D thread uses it.
//
//   InitNavSigns(1024, 1.0f); SetNavSignsOrigin(x0, y0); SetVisibleNavSigns(3);
//   CheckForUpdates(x, y, right, bottom, left, top);   // every pass, refiner idle
//   DrawNavSigns();                                     // after the terrain
#pragma once

#include <cstdint>

#include "view3d/chartdata/ut_chartdata.h"
#include "view3d/tre_raster.h"

enum : int32_t {
  SIGN_TILES = 8,
  SIGN_TILE_SIGNS = 512,
  SIGN_POOL = 512,
  SIGN_TABLE = 7000,
  SIGN_PICTURE_PIXELS = 2048,
  SIGN_NONE = 0x7FFFFFFF,
};
constexpr int32_t SIGN_HEIGHT_UNKNOWN = INT32_MIN;

struct SignBillboard {
  int32_t x, y, z;  // eighths: x east, y height (unknown at first), z = -north
  TreTexture texture;
  int32_t mode;
  int32_t dx, dy;  // screen offsets
  uint16_t transparent;
};

// A tile's rows of the sign table and their billboards, apart from the
// tile's bounds: laying out the grid writes only the bounds, so the slots
// of tiles that hold no sign take no memory.
struct SignTileSlots {
  int32_t index[SIGN_TILE_SIGNS];
  SignBillboard *billboard[SIGN_TILE_SIGNS];
};

struct SignTile {
  int32_t x0, y0, width, height;  // relative metres
  int32_t count;
  int32_t *index;             // SIGN_TILE_SIGNS entries, in the tile's slots
  SignBillboard **billboard;  // SIGN_TILE_SIGNS entries, in the tile's slots
};

struct SignsMgr {
  int32_t originX, originY;
  int32_t tilesPerSide;
  int32_t tileSize;  // metres
  int32_t range;     // metres
  float rangeFactor;
  int32_t enabled;
  int32_t tableCentreX, tableCentreY;
  int32_t windowX0, windowY0, windowWidth, windowHeight;
  int32_t zoneRight, zoneLeft, zoneTop, zoneBottom;
  int32_t firstColumn, firstRow, endColumn, endRow;  // visible tiles, ends exclusive
  int32_t mode;                                      // 0 none, 1 navaids, 2 names, 3 both
  Object3dRecord *table;
  int32_t count;
  int32_t pendingHeights;
  SignTile tiles[SIGN_TILES * SIGN_TILES];
  SignBillboard *ring[SIGN_POOL];
  int32_t freeIndex;
  int32_t inUse;
  SignBillboard *records;
  uint16_t *pictures;
};

extern SignsMgr gSignsMgr;

// 0, or -1 when the pool cannot be allocated.
int32_t InitNavSigns(int32_t tileSize, float rangeFactor);
void SetNavSignsOrigin(int32_t x, int32_t y);
void ResetNavSigns(void);
void SetVisibleNavSigns(int32_t mode);
int32_t GetVisibleNavSigns(void);
int32_t GetNavSignsRangeMeter(void);
// (x, y) the check point and the bounds of the resident terrain, metres
// from the origin: 0, or -1 when not enabled.
int32_t CheckForUpdates(int32_t x, int32_t y, int32_t right, int32_t bottom, int32_t left, int32_t top);
void DrawNavSigns(void);
void BillBoardDraw(const SignBillboard *sign);
void FillSignsTable(int32_t x, int32_t y);
void FillSignsTiles(void);
void UpdateSignsZones(int32_t right, int32_t bottom, int32_t left, int32_t top);
void RemoveVisibleSigns(int32_t firstColumn, int32_t endColumn, int32_t firstRow, int32_t endRow);
void ReleaseAllBillBoards(void);
int32_t SetSignsTilesPerSide(int32_t n);
int32_t SetSignsTilesDim(int32_t size);
// The pool: a free record (none when all are in use) and its return.
SignBillboard *SignPoolTake(void);
void SignPoolGive(SignBillboard *record);
