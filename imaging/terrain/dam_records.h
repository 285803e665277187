// The terrain library's own records and workers: the dataset manager, the
// block cache, the tile object and its two triangle trees, the camera and
// the owned string. Only the library and its tests include this.
#pragma once

#include <cstdint>
#include <cstdio>

#include "imaging/terrain/terrain.h"

namespace dam {

// ---- Dataset file records (parsed field by field; see dam_dataset.cpp) ----

struct DamDatasetHeader {
  DamRect extents;  // world
  char magic[8];    // "XKT" and five version characters
  double originX;   // world
  double originY;
  float minZ;
  float maxZ;
  double resolution;
  int32_t tileCount;
  uint16_t formatFlags1;
  uint16_t formatFlags2;
  uint16_t supertileColumns;
  uint16_t supertileRows;
  int32_t tileRecordsOffset;
  int32_t tileIndexOffset;
  int32_t supertileRecordsOffset;
};
constexpr int32_t kDatasetHeaderSize = 112;

struct DamTileRecord {
  char name[24];          // always terminated in memory
  double x0, y0, x1, y1;  // dataset frame
  float minZ, maxZ;
  double gridStep;
  uint16_t gridSize;
  uint16_t stageCount;
  int32_t dataSize;
};
constexpr int32_t kTileRecordSize = 80;

struct DamTileIndexEntry {
  uint16_t unused;
  uint16_t supertile;
  uint32_t offset;  // of the tile header in its supertile file
};
constexpr int32_t kTileIndexEntrySize = 8;

struct DamSupertileRecord {
  double x0, y0, x1, y1;  // dataset frame
  char name[8];           // not terminated when all 8 are used
  float minZ, maxZ;
  uint16_t firstTileOffset;
  uint16_t tileCount;
  int32_t firstTileBase;
};
constexpr int32_t kSupertileRecordSize = 64;

struct DamExtentFix {
  int32_t x0, y0, x1, y1;  // eighths
  int32_t minZ, maxZ;      // eighths
  uint8_t ready;
};

struct DamTile;

struct DatasetMgr {
  int32_t open;
  char dataPath[DAM_PATH_SIZE];
  int32_t tileCount;
  DamTileRecord tiles[DAM_MAX_TILES];
  DamExtentFix tileFix[DAM_MAX_TILES];
  DamTile *loaded[DAM_MAX_TILES];
  int32_t loadedCount;
  DamDatasetHeader header;
  int32_t originFixX;
  int32_t originFixY;
  DamTileIndexEntry index[DAM_MAX_TILES];
  DamSupertileRecord supertiles[DAM_MAX_SUPERTILES];
  DamExtentFix supertileFix[DAM_MAX_SUPERTILES];
  int32_t supertileCount;
  uint8_t refused[DAM_MAX_TILES];  // 1: the tile's file part could not be used
  int32_t refusedCount;            // tiles refused since the dataset opened
};

extern DatasetMgr gDatasetMgr;
extern char gDatasetFileName[DAM_PATH_SIZE];

// ---- Block cache ------------------------------------------------------------

enum : int32_t { BLOCK_UNUSABLE = 0, BLOCK_FREE = 1, BLOCK_READING = 2, BLOCK_LOADED = 3 };

struct DamBlock {
  int32_t slot;
  DamBlock *prev;  // toward the head (most recently used)
  DamBlock *next;  // toward the tail
  uint8_t *data;
  DamTile *owner;
  int16_t block;
  int32_t state;
};

struct DamBlockCache {
  uint8_t *data;
  int32_t ownsData;
  DamBlock *blocks;
  int32_t *freeStack;
  int32_t slotCount;
  int32_t usedCount;
  int32_t blockSize;
  int32_t listCount;
  DamBlock head;
  DamBlock tail;
  DamBlock marker;
};

extern DamBlockCache gBlockCache;
extern DamBlock gNullBlock;
extern uint8_t *gLoadBuffer;
extern int32_t gLoadBufferSize;
extern int32_t gOwnsLoadBuffer;
extern DamLoadBlockFn gLoadBlockCallback;
constexpr int32_t kBlockScratchSize = 16384;

int32_t InitBlockCache(int32_t count, int32_t size, void *memory);
void ReleaseBlockCache(void);
int32_t InitLoadBuffer(int32_t size, void *memory);
void ReleaseLoadBuffer(void);
// The tile's descriptor of a block, acquired when it has none (gNullBlock
// when every slot is taken). The block number must be checked by the caller.
DamBlock *DamBlock_Acquire(DamTile *tile, int32_t block);
// Moves the descriptor right after the head.
void DamBlock_Touch(DamBlock *b);
void DamTile_DiscardBlock(DamBlock *b);
void DamTile_DiscardAllBlocks(DamTile *tile);
int32_t DamTile_LoadBlock(DamTile *tile, int32_t block);
int32_t DamTile_ReleaseUnusedBlocks(int32_t max);
// zlib's uncompress; *destLength holds the capacity on entry.
int32_t Zipper_DecodeData(const uint8_t *src, int32_t length, uint8_t *dest, int32_t *destLength);

// ---- Triangle trees -----------------------------------------------------------

struct DamTree;

struct DamNode {
  uint32_t path;
  DamNode *parent;
  DamTree *tree;
  int32_t gridStep;  // eighths a grid unit
  int32_t midZ;
  int32_t error;
  int32_t apexX, apexY, v0X, v0Y, v1X, v1Y;  // grid units; v0-v1 the hypotenuse
  int32_t apexZ, v0Z, v1Z;
  int32_t midWater, apexWater, v0Water, v1Water;
  uint16_t apexNormal, v0Normal, v1Normal, midNormal;
  int32_t midX, midY;
  int32_t radius;
  uint8_t flags;
  const uint8_t *child0;
  const uint8_t *child1;
  uint16_t level;
  int32_t child0Offset, child1Offset;
  int16_t child0Block, child1Block;
  const uint8_t *blockEnd;  // end of the block the node's bytes lie in
};

constexpr int32_t kNodeStackSize = 25;
constexpr int32_t kMaxStages = 16;

struct DamTree {
  DamTile *tile;
  uint16_t levelCount;
  uint16_t rootNormals[3];
  uint8_t *treeData;
  int32_t ownsTreeData;
  int32_t treeDataSize;
  uint8_t *stageData[kMaxStages];
  int32_t stageSize[kMaxStages];
  uint16_t blockCount;
  int32_t firstBlock;
  DamNode nodes[kNodeStackSize];
  int32_t depth;
  int32_t zeroCorner;
};

void DamNode_DamNode(DamNode *node);
// Decodes a node from its parent (null for the root) and its bytes, which
// lie before `end` (the end of their block). Nodes at the tree's deepest
// level, or whose fields or children would lie outside the block, are
// leaves.
void DamNode_InitBlockNode(DamNode *node, DamNode *parent, int32_t child, const uint8_t *bytes, const uint8_t *end);
// The tree's first block, fetched through the cache (loaded synchronously
// when `wait`, else requested through the load callback): its data or null.
const uint8_t *DamTree_FetchBlock(DamTree *tree, int32_t block, bool wait);
// Sets a child's data address when it is stored in another block that is
// loaded (or, with `wait`, can be loaded now): 1 when the child has data.
int32_t DamNode_FetchChild(DamNode *node, int32_t child, bool wait);
// Decodes the tree's root from its first block into nodes[1]: 1, or 0 when
// the block is not loaded (its load requested, or done with `wait`).
int32_t DamTree_StartTraversal(DamTree *tree, bool wait);

// The end of the block a child's bytes lie in.
const uint8_t *DamNode_ChildEnd(const DamNode *n, int32_t child);
// Decodes a child that has data into `into`: 1, or 0 without data.
int32_t DamNode_DecodeChild(DamNode *n, int32_t child, DamNode *into);

extern DamNode *DamNode_sDamNodes;

// ---- Screen-error refinement ----------------------------------------------------

// Where a refinement writes and what it may use. Vertices are (x x 8, y x 8,
// z) in grid units and eighths; indices count from the counters' reset.
struct DamRefineOut {
  int32_t *vertices;
  uint16_t *normals;  // optional
  int32_t *water;     // optional
  int32_t *indices;   // null for a triangle list
  int32_t indexCapacity;
  int32_t vertexCapacity;  // absolute, from the reset
};

extern int32_t DamNode_sVertexCount;
extern int32_t DamNode_sIdxCount;
extern int32_t DamNode_sZeroCorner;

void DamNode_ResetCounters(void);
int32_t DamTree_RefineTreeScreenIdx(DamTree *tree, int32_t a, int32_t i, int32_t j, const int32_t camera[3],
                                    int32_t screenError, int32_t K, const DamRefineOut *out, int32_t budget);
int32_t DamTree_RefineTreeScreen(DamTree *tree, int32_t a, int32_t i, int32_t j, const int32_t camera[3],
                                 int32_t screenError, int32_t K, const DamRefineOut *out, int32_t budget);

// ---- Height queries and rectangle meshes --------------------------------------------

struct DamFaceCorner {
  int32_t x, y;   // grid units
  int32_t z;      // eighths
  int32_t water;  // eighths
};

// The height (eighths) under a point in eighths of a grid unit: 1 when the
// point lies in the tree, with the water depth and the face when asked.
int32_t DamTree_GetMeshValue(DamTree *tree, int32_t x, int32_t y, int32_t *z, int32_t *waterDepth, int32_t face[9]);
int32_t DamNode_Contains(const DamNode *node, int32_t x, int32_t y);
int32_t DamNode_GetFaceValue(const DamFaceCorner face[3], int32_t x, int32_t y, int32_t *waterDepth);
// The mesh down to an error bound, inside a rectangle of grid units (or
// everywhere): vertices (x, y, z) in grid units and eighths.
int32_t DamTree_GetTreeMesh(DamTree *tree, const int32_t *rect, int32_t errorBound, int32_t *vertices, int32_t budget);

// n points resampled into m evenly spaced ones (the ends kept): 0, or -1
// without memory. A line of no length gives its start point everywhere.
int32_t InterpPolyLine(const double *xs, const double *ys, int32_t n, double *outX, double *outY, int32_t m);
int32_t InterpPolyLine_Fix(const int32_t *xs, const int32_t *ys, int32_t n, int32_t *outX, int32_t *outY, int32_t m);

// ---- Heights ------------------------------------------------------------------------

extern uint8_t gHeightColorMap[768];
int32_t DamTile_GetMeshValue(DamTile *t, int32_t x, int32_t y, int32_t kind, int32_t *height, int32_t *depth,
                             int32_t triangle[9]);
int32_t DamTile_GetFace2D(DamTile *t, int32_t x, int32_t y, float face[16]);
// Heights of points i, i + 1, ... while the tile holds them: the first point
// it does not hold.
int32_t DamTile_GetZProfile(DamTile *t, const double *xs, const double *ys, int32_t n, int32_t *values, int32_t i);
int32_t DatasetMgr_GetZProfile(DatasetMgr *m, const double *xs, const double *ys, int32_t n, int32_t *values);

// ---- Tile meshes ----------------------------------------------------------------------

int32_t DamTile_GetSubTileIndices(const DamTile *tile, const int32_t rect[4], int32_t *level, int32_t *column,
                                  int32_t *row);
int32_t DamTile_GetTileMesh_Fix(DamTile *tile, const int32_t rect[4], int32_t errorBound, int32_t *vertices,
                                int32_t capacity);
void DamTree_DamTree(DamTree *tree, DamTile *tile, int32_t zeroCorner);
void DamTree_InitDamTree(DamTree *tree);
int32_t DamTree_ReserveStageData(DamTree *tree, int32_t stage, int32_t size);
void DamTree_ReleaseStage(DamTree *tree, int32_t stage);
void DamTree_ReleaseDamTree(DamTree *tree);
void DamTree_Destructor(DamTree *tree);

// ---- Tile object ----------------------------------------------------------------

constexpr int32_t kTileHeaderSize = 192;
constexpr int32_t kStageRecordSize = 28;
constexpr int32_t kMaxValidityMapSize = 32768;

enum : int32_t { STAGE_NOT_LOADED = 0, STAGE_LOADING = 1, STAGE_LOADED = 2 };

enum : uint8_t { LAYOUT_FIXED = 1, LAYOUT_ZLIB = 2 };

struct DamStageRecord {
  int32_t first0, unused0, count0;
  int32_t first1, unused1, count1;
  int32_t unused2;
};

struct DamImageDesc {
  int32_t position;
  int32_t size;
  uint16_t width;
  uint16_t format;  // 0 none, 1 JPEG 2000, 2 JPEG
};

struct DamTile {
  int32_t number;
  uint16_t gridSize;
  uint16_t levelCount;
  int32_t normalFlag;
  int32_t x0, y0, x1, y1;  // eighths
  int32_t scale;           // grid step, eighths
  int32_t minZ, maxZ;
  int32_t centreX, centreY, centreZ;
  DamTree *tree0;
  DamTree *tree1;
  DamStageRecord *stages;
  int32_t *stageStates;
  uint16_t stageCount;
  int16_t lastUsedStage;
  int32_t loadedBlocks;
  int32_t blockTable;  // block-0 position (fixed) or table position (variable)
  int32_t *positions;  // 1024 block positions (variable layout)
  uint8_t layout;
  uint16_t blockSize;
  uint16_t blockCount;
  int16_t slots[1024];
  uint8_t *validity;
  int32_t radius[24];
  int32_t texture;
  DamImageDesc rgb;
  DamImageDesc heightMap;
  float heightLow, heightHigh;
  DamImageDesc shading;
  int32_t validityPosition;
  int32_t validitySize;
  // Where the tile lies in its file (kept so that blocks and images can be
  // read without asking the dataset manager again).
  int32_t headerOffset;
};

void DamTile_DamTile(DamTile *tile, int32_t number);
void DamTile_Destructor(DamTile *tile);
int32_t DamTile_ReadTileHeader(const char *path, int32_t offset, uint8_t *buffer);
int32_t DamTile_LoadDamData(DamTile *tile, const char *path, int32_t offset, int32_t scaleLevel,
                            const DamExtentFix *extents);
int32_t DamTile_LoadAuxiliaryData(DamTile *tile, FILE *file, int32_t offset, int32_t position);
int32_t DamTile_LoadCornerWaterLevel(DamTile *tile, FILE *file, int64_t position);
void DamTile_SetRadii(DamTile *tile, int32_t scaleLevel);
int32_t DamTile_LoadValidityMap(DamTile *tile);
int32_t DamTile_IsValidPoint(DamTile *tile, int32_t x, int32_t y);
int32_t DamTile_GetValidityMap(DamTile *tile, DamTexture *image);
void DamTile_ReleaseValidityMap(DamTile *tile);
void DamTile_InitStageInfo(DamTile *tile, int32_t count);
void DamTile_ReleaseStageInfo(DamTile *tile);
void DamTile_ReleaseTreeData(DamTile *tile);
int32_t DamTile_ReleaseStage(DamTile *tile, int32_t stage);
int32_t DamTile_StageBeingLoaded(const DamTile *tile);

// ---- Dataset manager workers ---------------------------------------------------

void DatasetMgr_DatasetMgr(DatasetMgr *m);
void DatasetMgr_Destructor(DatasetMgr *m);
int32_t DatasetMgr_OpenDataset(DatasetMgr *m, const char *path);
void DatasetMgr_CloseDataset(DatasetMgr *m);
int32_t DatasetMgr_ReadDatasetBounds(const char *path, DamRect *out);
void DatasetMgr_InitTileInfoFix(DatasetMgr *m, int32_t tile);
void DatasetMgr_InitSupertileInfoFix(DatasetMgr *m, int32_t supertile);
int32_t DatasetMgr_FindTileByPos(const DatasetMgr *m, double x, double y);
int32_t DatasetMgr_GetTilesInRect(DatasetMgr *m, const DamRect *rect, int32_t kind, int32_t out[], int32_t max);
int32_t DatasetMgr_GetTileFileInfo(const DatasetMgr *m, int32_t tile, char *path, int32_t *offset);
int32_t DatasetMgr_GetTileSuperTileId(const DatasetMgr *m, int32_t tile);
int32_t DatasetMgr_LoadTile(DatasetMgr *m, int32_t tile);
int32_t DatasetMgr_ReleaseTile(DatasetMgr *m, int32_t tile);
void DatasetMgr_ReleaseAllTileInfo(DatasetMgr *m);
int32_t DatasetMgr_DiscardAllTileBlocks(DatasetMgr *m, int32_t tile);
int32_t DatasetMgr_LoadTileStage(DatasetMgr *m, int32_t tile, int32_t stage);
int32_t DatasetMgr_ReleaseTileStage(DatasetMgr *m, int32_t tile, int32_t stage);
int32_t DatasetMgr_GetTileLoadedStages(DatasetMgr *m, int32_t tile);
int32_t DatasetMgr_GetTileLoadedSize(DatasetMgr *m, int32_t tile);
int32_t DatasetMgr_GetTileLastUsedStage(DatasetMgr *m, int32_t tile);
// The loaded tile object of a valid tile number, or null.
DamTile *DatasetMgr_LoadedTile(const DatasetMgr *m, int32_t tile);
inline bool DatasetMgr_ValidTile(const DatasetMgr *m, int32_t tile) { return tile >= 0 && tile < m->tileCount; }

// ---- Camera ---------------------------------------------------------------------

struct DamCamera {
  int32_t posX, posY, posZ;  // eighths
  int32_t relX, relY, relZ;  // position minus the refined tile's origin
  int32_t dirX, dirY, dirZ;  // sixty-fourths
  int32_t halfH, halfV;      // angle steps of 512 a turn
  int32_t planes[4][3];      // left, right, top, bottom; normals x 16
  int32_t exaggeration;      // eighths
  int32_t screenError;       // eighths
  int32_t projection;        // eighths
  float light[3];
  int32_t worldScale;  // 256 means 1.0
};

extern DamCamera gDamCamera;
extern int32_t sinTable[512];
extern int32_t cosTable[512];

void InitCosSinTables(void);
void DamCamera_DamCamera(DamCamera *c);
void DamCamera_SetViewDirection(DamCamera *c, float x, float y, float z);
void DamCamera_SetLightDir(DamCamera *c, float x, float y, float z);
int32_t DamCamera_BoxIsInViewFrustum(const DamCamera *c, const int32_t centre[3], int32_t hx, int32_t hy, int32_t hz,
                                     int32_t limit);
int32_t DamCamera_TileIsInViewFrustum(const DamCamera *c, int32_t tile, int32_t limit);
int32_t DamCamera_SuperTileIsInViewFrustum(const DamCamera *c, int32_t supertile, int32_t limit);
int32_t DamCamera_GetTilesInViewFrustum(const DamCamera *c, int32_t limit, int32_t out[], int32_t max);

// ---- Owned string ----------------------------------------------------------------

struct LString {
  char *s;
};

void LString_LString(LString *l);
void LString_LString2(LString *l, const char *text);
void LString_Destructor(LString *l);
void LString_Set(LString *l, const char *text);
int32_t LString_Length(const LString *l);
void LString_SetNullStr(LString *l);
const char *LString_StrPtr(const LString *l);
int32_t LString_IsEqualString(const LString *a, const LString *b);
int32_t LString_OffsetCharEnd(const LString *l, char c);
void LString_CopyChars(const LString *src, int32_t first, int32_t last, LString *dest);
void LString_GetExtension(const LString *l, LString *dest);
void LString_SplitFilePath(const LString *path, LString *dir, LString *name);

// ---- Contours ----------------------------------------------------------------------

// How a rectangle (width and height in eighths) is rasterised for a W x H
// image over a tile grid of G metres: the shifts, the sub-grid's cells and
// the cell size (metres, and in grid steps). 0 when it cannot be.
struct DamContourPlan {
  int32_t s1, s2;
  int64_t cols, rows;
  float cell, ratio2;
};
int32_t DamContour_Plan(int64_t width, int64_t height, int32_t W, int32_t H, double G, DamContourPlan *plan);
int32_t DatasetMgr_GetContourLines(DatasetMgr *m, const DamRect *rect, DamTexture *image, int32_t count,
                                   const float intervals[], const uint16_t colours[], int32_t vertices[],
                                   int32_t capacity, DamTexture *grid);

// ---- Embedded tile textures ------------------------------------------------------

int32_t DamTile_GetTextureInfo(DamTile *t, int32_t kind, DamTextureInfo *info);
int32_t DamTile_ReadTexture(DamTile *t, int32_t kind, DamTextureRequest *r);
int32_t DamTile_ReadRGBTexture(DamTile *t, DamTextureRequest *r);
int32_t DamTile_ReadHeightMap(DamTile *t, DamTextureRequest *r);
int32_t DamTile_ReadShading(DamTile *t, DamTextureRequest *r);
int32_t DamTile_ReadCompositeTexture(DamTile *t, DamTextureRequest *r);

// ---- Texture link index ----------------------------------------------------------

struct DamTxlHeader {
  int32_t resolutions;
  int32_t entries;                          // one a tile
  int32_t tables[DAM_TXL_MAX_RESOLUTIONS];  // file positions, 0 beyond the count
};

struct DamTxlMgr {
  DamTxlHeader header;
  FILE *file;
};

extern DamTxlMgr gTxtLinkMgr;

// Mode 0 reading, 1 reading and updating: 1/0 (any open index closed first).
int32_t DamTxl_OpenTxlMgr(DamTxlMgr *m, const char *path, int32_t mode);
void DamTxl_CloseTxlMgr(DamTxlMgr *m);
// The 32-byte entry: 1, or 0 outside the index or on a short read.
int32_t DamTxl_GetEntry(DamTxlMgr *m, int32_t resolution, int32_t tile, uint8_t entry[32]);
int32_t DamTxl_UpdateEntry(DamTxlMgr *m, int32_t resolution, int32_t tile, const uint8_t entry[32]);
// Tools: a new index of zeroed entries; more resolutions (zeroed) for one.
int32_t DamTxl_CreateIndexFile(const char *path, int32_t resolutions, int32_t entries);
int32_t DamTxl_ResizeResolutionCount(const char *path, int32_t count);

// ---- Library state ------------------------------------------------------------------

extern int32_t gDamLibInitialised;

}  // namespace dam
