// The tile resource manager: the state of the square world of B x B
// sub-tiles around a point ahead of the camera (which sub-tiles are wanted,
// being loaded, in the world or being released, the pending texture
// request of each, how many sub-tiles use each loaded dataset tile, where
// each sub-tile's texture comes from) and the per-level texture tables.
//
//   TileResMgr_Init(8192, 2, "/mnt/CF/3D/Topdown", "g1", 0, 5, names, 1);
//   InitTileTxtCachesFromMemory(memory, size, &B);
//   TileResMgr_SetupResParam(8192, 4710, B);
//   ... a dataset opens ...
//   TileResMgr_AlignToDataset();
//
// Lengths and positions are eighths of a metre in dataset coordinates
// unless named metres.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <cstdint>

#include "view3d/tiles/txt_cache.h"
#include "view3d/tiles/virtual_tab.h"

constexpr int TRM_PATH_SIZE = 260;
constexpr int TRM_FOLDER_SIZE = 9;  // 8 characters and the terminator

struct TileResMgrList {
  int32_t count;
  int32_t *keys;  // list capacity entries
  VirtualTab table;
};

struct TileResMgr {
  int32_t focusX, focusY;
  int32_t centreX, centreY;  // on the sub-tile grid
  int32_t oddX, oddY;        // the dataset is an odd number of sub-tiles wide / high
  int32_t step;              // centre grid step = sub-tile side
  int32_t threshold;         // recentre threshold
  int32_t radius;            // R, half the world's side
  int32_t subtileSide;
  int32_t subtilesPerSide;  // n = 2^b
  int32_t subdivShift;      // b
  int32_t worldDim;         // B, odd; 0 before setup
  int32_t forcedUpdate;
  int32_t listCapacity;    // 2 B (B + 1)
  TileResMgrList wanted;   // value 1 for a wanted sub-tile
  TileResMgrList loading;  // value 1 while a tile request is out
  TileResMgrList world;    // tileTable: key -> in-world TxtItem
  pthread_mutex_t worldLock;
  TileResMgrList releasing;  // key -> TxtItem being released
  pthread_mutex_t releaseLock;
  pthread_mutex_t referenceLock;
  VirtualTab tileRefTable;  // tile index -> sub-tiles or loads holding it
  int32_t pendingTxtCount;
  VirtualTab loadTxtTable;             // key -> pending texture request TxtItem
  VirtualTab sourceTable;              // key -> source << 16 | highest usable level (gLoaderMutex)
  int32_t metresPerTexel[TXT_LEVELS];  // 32 .. 1
  int32_t txtSide[TXT_LEVELS];         // (sub-tile side >> 3) / metres per texel
  int32_t levels;
  int32_t embeddedKind;  // 0 RGB, 3 height colours with shading
  int32_t useTpg;
  int32_t textureType;  // 0 external, 1 embedded
  int32_t levelFolders;
  char txtPath[TRM_PATH_SIZE];
  char txtExt[4];
  char levelFolder[TXT_LEVELS][TRM_FOLDER_SIZE];
  int32_t boundMaxX, boundMinX, boundMaxY, boundMinY;  // metres
  int32_t cameraX, cameraY, cameraZ;                   // 0x7FFFFFFF until the loop sets them
};

extern TileResMgr gTileResMgr;

// Work arrays, list capacity entries each (sDamTilesInRect B (B + 2)).
extern int32_t *gCompArr1, *gCompArr2, *gCompArr3, *gCompArr4;
extern int32_t *sSortVisible, *sSortHidden, *sSortDistVisible, *sSortDistHidden;
extern int32_t *gRefinerTilesToRefArr;
extern int32_t *sDamTilesInRect;
extern int32_t sDamTilesInRectCount;

extern int32_t gAverageTerrainHeight;  // eighths; 0x80000000 unknown
extern int32_t gAverageTerrainHeightDirty;

// Fills the configuration fields. names: the level folder names in order
// (levels 1..textureLevels); each copy keeps at most 8 characters.
void TileResMgr_Init(int32_t subtileSide, int32_t b, const char *path, const char *ext, int32_t levelFolders,
                     int32_t textureLevels, const char *const *names, int32_t useTpg);
// The sub-tile side (eighths) and division shift that the 3D
// configuration (TILESIZE, SUBTILE_FACTOR in gConfigData) gives: 0, or -1
// when the tile size gives no side that fits 32 bits.
int32_t TileResMgr_ConfigSubtile(int32_t *side, int32_t *shift);
// Whether the 3D configuration's sub-tiles and texture levels can be
// carved out of `size` bytes of texture memory: 0, or -1 with the reason
// in `error` (always terminated).
int32_t TileResMgr_ConfigFits(uint32_t size, char *error, size_t errorSize);
// Sizes every list and table for world dimension B; the same B as before
// keeps all entries. 0, or -9 when memory runs out (all released).
int32_t TileResMgr_SetupResParam(int32_t step, int32_t threshold, int32_t B);
// The odd flags and the first centre from the open dataset's extents.
void TileResMgr_AlignToDataset(void);
// Snaps the world's centre to the grid for a focus (eighths), without the
// recentre threshold: with the odd flag the nearest multiple of the step,
// else the middle of the step cell (halves away from zero). 1 when the
// centre moved.
int32_t TileResMgr_CalcResCenter(int32_t x, int32_t y);
// The snapping of one coordinate.
int32_t TileResMgr_SnapCentre(int32_t v, int32_t odd, int32_t step);
// Recomputes gAverageTerrainHeight: the mean over the world's sub-tiles
// whose dataset tile gives a height range of (minimum + maximum) >> 1;
// 0x80000000 when none does. Clears the dirty flag. The caller holds the
// terrain library's turn.
void TileResMgr_UpdateAverageHeight(void);
// The recentre threshold passed with a sub-tile side.
int32_t TileResMgr_Threshold(int32_t subtileSide);
// Releases every list, table and work array (kept configuration).
void TileResMgr_ReleaseTables(void);
// Destroys the world, release and reference locks.
void TileResMgr_Destroy(void);

// The default source value: texture type << 16 | (levels - 1), or 0x10002
// for embedded textures.
uint32_t TileResMgr_SourceDefault(void);
// The source table, which the 3D loop and the loader both change (a read
// refreshes the key's recency): these take gLoaderMutex; the _Locked forms
// are for callers that hold it.
uint32_t TileResMgr_SourceGet(uint32_t key);
void TileResMgr_SourceSet(uint32_t key, uint32_t value);
uint32_t TileResMgr_SourceGet_Locked(uint32_t key);
void TileResMgr_SourceSet_Locked(uint32_t key, uint32_t value);
