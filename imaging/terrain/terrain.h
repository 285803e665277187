// Terrain datasets: a `.dds` dataset file with `.dam` (one tile a file) or
// `.tdm` (tiles packed by supertile) tile files, read for the 3D view and the
// chart's depth contours. One dataset is open at a time; the library keeps its
// state in a few globals, starts no thread and takes no lock, so callers in
// several threads must take turns.
//
//   dam::InitDamLib(3145728, nullptr, 2000, 4096, nullptr);
//   if (dam::OpenDataset("/mnt/CF/3D/area.dds")) {
//     int32_t tiles[16];
//     dam::DamRect r = {x0, y0, x1, y1};                  // world metres
//     int32_t n = dam::GetTilesInRect(&r, 0, tiles, 16);
//     if (n > 0 && dam::LoadTile(tiles[0])) { ... dam::ReleaseTile(tiles[0]); }
//     dam::CloseDataset();
//   }
//   dam::ShutDownDamLib();
//
// Coordinates: world metres (x east, y north) as the caller passes them; the
// dataset frame is world minus the dataset origin. Integer lengths and
// heights are "eighths" (metres x 8, the _Fix variants).
//
// Results: operations that succeed or fail give 1/0; operations that can fail
// in several ways give 0 or one of the negative codes below. Every operation
// that takes a tile number checks it first and gives its neutral result (0,
// -1 or nothing written) for a bad one.
#pragma once

#include <cstdint>

namespace dam {

enum : int32_t {
  DAM_ERR_MEMORY = -1,       // out of memory; unknown coordinate kind; outside every tile
  DAM_ERR_TILE_FILE = -2,    // tile file not opened; a tile failed to load (contours)
  DAM_ERR_TILE_HEADER = -3,  // tile header not read or not usable
  DAM_ERR_NOT_LOADED = -6,   // tile not loaded (block read)
  DAM_ERR_RECT = -9,         // contour rectangle or grid ratio
  DAM_ERR_LEVELS = -11,      // too many levels; validity map did not inflate
  DAM_ERR_RANGE = -14,       // block or stage number out of range
  DAM_ERR_NO_SLOT = -19,     // no free block slot
  DAM_ERR_BLOCK_FILE = -21,  // tile file not opened (block read)
  DAM_ERR_SHORT_READ = -22,  // short read, or a block length the cache cannot hold
  DAM_ERR_MAP_SIZE = -23,    // compressed validity map larger than 32768 bytes
  DAM_ERR_GRID_SIZE = -24,   // contour work grid not one cell larger than the image
  DAM_ERR_GRID_CELL = -25,   // contour work grid (or image) not 2 bytes a cell
};

enum : int32_t {
  DAM_MAX_TILES = 16384,  // a dataset holds fewer tiles than this
  DAM_MAX_SUPERTILES = 4096,
  DAM_MAX_BLOCKS = 1023,  // blocks of one tile
  DAM_MAX_LEVELS = 23,    // level count plus scale level
  DAM_PATH_SIZE = 260,
};

// A rectangle in world or dataset metres: minimum x, minimum y, maximum x,
// maximum y (the layout the dataset file stores).
struct DamRect {
  double x0;
  double y0;
  double x1;
  double y1;
};

// A picture the library reads or writes: width x height cells, rows packed,
// bytesPerPixel bytes a cell. `lead` is set to 0 by producers, read by none.
struct DamTexture {
  int32_t lead;
  int32_t width;
  int32_t height;
  uint8_t *data;
  uint8_t bytesPerPixel;
};

// Reads one block of a loaded tile into its cache slot: 0 or a negative code.
using DamLoadBlockFn = int32_t (*)(int32_t tile, int32_t block);

// ---- Lifecycle ----------------------------------------------------------

// Sets up the library: a load buffer of loadSize bytes (loadMemory, or
// allocated when null) and a block cache of blockCount slots of blockSize
// bytes (blockMemory, or allocated). 1, or 0 when already initialised, for
// more than 32766 blocks, a zero load size or memory that cannot be had.
int32_t InitDamLib(int32_t loadSize, void *loadMemory, int32_t blockCount, int32_t blockSize, void *blockMemory);
// Closes the dataset and the texture link index and frees the cache and the
// load buffer. The camera keeps its values.
void ShutDownDamLib(void);

// ---- Coordinate frames, in place on (x, y) --------------------------------
void WorldToDataset(double *x, double *y);
void DatasetToWorld(double *x, double *y);
void DatasetToW3D(double *x, double *y);
void W3DToDataset(double *x, double *y);
void WorldToW3D(double *x, double *y);
void W3DToWorld(double *x, double *y);

// ---- Camera ---------------------------------------------------------------
void SetCameraPos(float x, float y, float z);  // dataset metres
void GetCameraPos(float *x, float *y, float *z);
void SetCameraPos_Fix(int32_t x, int32_t y, int32_t z);  // eighths
void GetCameraPos_Fix(int32_t *x, int32_t *y, int32_t *z);
void SetCameraViewDirection(float x, float y, float z);
void GetCameraViewDirection(float *x, float *y, float *z);
// Half-angles and projection distance, only when both angles lie strictly
// between 0 and 170 degrees.
void SetFieldOfViewParams(float horizontal, float vertical, int32_t imageWidth);
void SetScreenError(float pixels);
float GetScreenError(void);
void SetVerticalExageration(float e);  // 0.1 or less means 1.0
float GetVerticalExageration(void);
void SetLightDir(float x, float y, float z);
// Whether the tile's box lies inside the view (limit: a distance in metres
// beyond which nothing is visible; 0 or less for none).
int32_t TileIsInViewFrustum(int32_t tile, float limit);
// The visible tiles in scan order, at most max; the number written.
int32_t GetTilesInViewFrustum(float limit, int32_t out[], int32_t max);

// ---- Dataset ----------------------------------------------------------------
// Opens the dataset file (board path; the tiles are looked for beside it).
// Nonzero on success; 0 when the library is not initialised or the file is
// missing, not a dataset of version XKT200a0 or later, or damaged.
int32_t OpenDataset(const char *path);
void CloseDataset(void);
int32_t DatasetIsOpen(void);
// The extents of any dataset file, without touching the open one: 1/0.
int32_t ReadDatasetExtents(const char *path, DamRect *out);
// The folder of the tile files, ending in "/" (copied; at most 259 chars).
void SetDataPath(const char *path);
void GetDataPath(char *buffer);  // DAM_PATH_SIZE bytes
void GetDatasetExtents(DamRect *out);
void GetDatasetOrigin(double *x, double *y);
void GetDatasetMinMaxZ(double *min, double *max);
double GetDatasetResolution(void);
// Kind 1: flags-1 bit 8; kind 2: flags-1 bit 1; kinds 4, 8, 16: that mask
// of flags 2. 0/1.
int32_t GetDatasetFormatInfo(int32_t kind);
int32_t GetDatasetTileNum(void);
int32_t GetTileNum(void);
int32_t GetTileStatus(int32_t tile);  // 1 loaded, 0 not, -1 bad number
// Tiles of the open dataset refused at load (file missing or damaged; each
// counted and logged once while the dataset is open).
int32_t GetRefusedTileCount(void);
int32_t GetTileName(int32_t tile, char *buffer);      // 24 bytes
int32_t GetTileFileName(int32_t tile, char *buffer);  // DAM_PATH_SIZE bytes
int32_t GetTileExtents(int32_t tile, DamRect *out);   // dataset metres
int32_t GetTileExtents_Fix(int32_t tile, int32_t out[4]);
int32_t GetTileMinMaxZ(int32_t tile, double *min, double *max);
int32_t GetTileMinMaxZ_Fix(int32_t tile, int32_t *min, int32_t *max);
int32_t GetTileGridSize(int32_t tile);
double GetTileGridStep(int32_t tile);
int32_t GetTileDataSize(int32_t tile);
int32_t GetTileStageNum(int32_t tile);
// The loaded tiles in ascending order (at most max written); the number of
// loaded tiles.
int32_t GetLoadedTiles(int32_t out[], int32_t max);
// Tiles overlapping the rectangle (kind 0 world, 1 dataset; else -1), at most
// max; touching edges do not overlap. The number written.
int32_t GetTilesInRect(const DamRect *rect, int32_t kind, int32_t out[], int32_t max);
// 1 when the tile is loaded (already or now), 0 for a bad number or a tile
// that cannot be loaded.
int32_t LoadTile(int32_t tile);
// 1 when the tile is not loaded (any more); 0 while a stage is being loaded.
int32_t ReleaseTile(int32_t tile);

// ---- Blocks -------------------------------------------------------------------
int32_t GetLoadedBlocks(void);
int32_t DiscardUnusedBlocks(int32_t max);
void BeginNewRefinement(void);
DamLoadBlockFn SetLoadBlockCallback(DamLoadBlockFn fn);  // the previous one
int32_t DiscardAllTileBlocks(int32_t tile);
int32_t GetTileLoadedBlocks(int32_t tile);
int32_t GetTileBlocks(int32_t tile);
// Reads one block of a loaded tile into the cache (the default callback).
int32_t DoLoadBlock(int32_t tile, int32_t block);

// ---- Tiles' own data ----------------------------------------------------------
// The validity map as one cell a pixel (image (g-1) x (g-1), 1, 2 or 3
// bytes a pixel): 1/0.
int32_t GetValidityMap(int32_t tile, DamTexture *image);
int32_t TileHasInvalidPoints(int32_t tile);
int32_t LoadTileStage(int32_t tile, int32_t stage);
int32_t ReleaseTileStage(int32_t tile, int32_t stage);
int32_t GetTileLoadedStages(int32_t tile);
int32_t DoLoadStage(int32_t tile, int32_t stage);
int32_t GetTileTexture(int32_t tile);
int32_t SetTileTexture(int32_t tile, int32_t handle);

// ---- Heights and the height colour map ---------------------------------------------
// The height (metres) under a point (kind 0 world, 1 dataset, 3 W3D): 1
// found, 0 when its tile is not loaded or yields nothing (height FLT_MAX,
// depth 0), -1 outside every tile or for another kind. depth and tile may be
// null.
int32_t GetZValue(double x, double y, int32_t kind, float *height, float *depth, int32_t *tile);
// n heights sampled evenly along a polyline of count world points: mode 0
// floats in metres (-99999.0 where there is none), 2 int32 metres in 16.16,
// else int32 eighths (16777216 where there is none); outXs/outYs (both or
// neither) the sampled points. Tiles the walk loads are released again.
// 0, or -1 without memory.
int32_t GetZProfile(const double xs[], const double ys[], int32_t count, int32_t n, int32_t mode, void *values,
                    double outXs[], double outYs[]);
// The height range of the tile's embedded height map: 1/0.
int32_t GetHMapMinMax(int32_t tile, float *lowest, float *highest);
// The 768-byte colour map (256 RGB triplets, the highest heights first):
// from a file (white where it is short; 0 when it cannot be opened), from
// bytes, or from n + 1 ascending height stops (heights[0] < 0 < heights[n],
// n + 1 <= 257) with n + 1 colours, of which the last is never drawn.
int32_t LoadHeightMap(const char *path);
int32_t SetHeightMapBits(const uint8_t *bytes);
int32_t SetHeightMap(int32_t n, const float heights[], const uint8_t colours[]);

// ---- Contours ----------------------------------------------------------------------
// Draws the contour lines of the dataset under a world rectangle into a
// 16-bit image of the same aspect: intervals (metres, finest first,
// ascending) and their RGB565 colours, the coarser drawn over the finer.
// grid: a work grid of (width + 1) x (height + 1) cells of 2 bytes, and
// vertices: a buffer of capacity vertices (3 int32 each); either may be null
// to have one allocated for the call. 0 when drawn or when no tile lies
// under the rectangle; -1 without memory, -2 when a tile does not load,
// -9 when the rectangle does not fit the image, the cells are no power of
// two of the tile grid or the intervals do not ascend, -24 for a grid of
// another size, -25 for one of another cell size.
int32_t GetContourLines(const DamRect *rect, DamTexture *image, int32_t count, const float intervals[],
                        const uint16_t colours[], int32_t vertices[], int32_t capacity, DamTexture *grid);

// Band grids and contour images (cells of 2 bytes; the grid one cell larger
// than the image each way; 0x8080 marks a cell without terrain).
// Triangles: 3 vertices of (column, row, height in eighths), the right-angle
// vertex first, right isosceles. The band scale of an interval (metres) is
// truncate(16384 / interval + 0.5); band = (scale x z) >> 17.
int32_t DamTexture_BandScale(float interval);
void DamTexture_DrawContourBandsRect(DamTexture *grid, const int32_t *triangles, int32_t vertexCount, float interval);
void DamTexture_DrawContourBands(DamTexture *grid, const int32_t *triangles, int32_t vertexCount, float interval);
void DamTexture_RasterizeTriangleInside(DamTexture *grid, const int32_t p0[3], const int32_t p1[3], const int32_t p2[3],
                                        int32_t scale);
void DamTexture_RasterizeTriangle(DamTexture *grid, const int32_t p0[3], const int32_t p1[3], const int32_t p2[3],
                                  int32_t scale);
// Marks the lower side of every band boundary, one interval after the other
// (the grid requantized in place): 0, or -9 when the intervals are not
// positive and ascending. The Invert variant knows no empty cells and
// writes the rows bottom up.
int32_t DamTexture_DrawContourLines(DamTexture *grid, DamTexture *image, int32_t count, const float intervals[],
                                    const uint16_t colours[]);
int32_t DamTexture_DrawContourLinesInvert(DamTexture *grid, DamTexture *image, int32_t count, const float intervals[],
                                          const uint16_t colours[]);
void DamTexture_DrawBandBounds(const DamTexture *grid, DamTexture *image, int16_t noData, uint16_t colour);
void DamTexture_DrawBandBoundsInvert(const DamTexture *grid, DamTexture *image, uint16_t colour);
// Bands (and *value when given) to a scale ratio (>= 1) times coarser.
void DamTexture_Requantize(DamTexture *grid, float ratio, int16_t *value);
// A width x height texture of 3 bytes a pixel, white: 0, -4 for a side that
// is 0 or no power of two, -1 without memory.
int32_t InitDamTexture(DamTexture *texture, int32_t width, int32_t height);
void ReleaseDamTexture(DamTexture *texture);

// ---- Embedded tile textures ------------------------------------------------------
// A tile may carry three square images: kind 0 the colour texture (3 bytes a
// pixel), 1 the height map and 2 the shading (1 byte each); kind 3 is a
// colour texture made of the height map through the height colour map,
// darkened by the shading (3 bytes, when both are there).
struct DamTextureInfo {
  int32_t width;
  int32_t height;  // equal to the width
  int32_t bytesPerPixel;
  int32_t present;  // 1 when the kind is available
};

// What the caller wants: the side (the stored one or that divided by a
// power of two), the kind's bytes a pixel and width x width x bytesPerPixel
// bytes to write. The tile and height fields are not used.
struct DamTextureRequest {
  int32_t tile;
  int32_t width;
  int32_t height;
  uint8_t *pixels;
  uint8_t bytesPerPixel;
};

// 1 for kinds 0 to 3 of a loaded tile (info cleared, filled when the kind is
// there), 0 for another kind or a tile not loaded.
int32_t GetTextureInfo(int32_t tile, int32_t kind, DamTextureInfo *info);
// 1 when the image was decoded into the request's pixels. 0 when the kind is
// missing, the request does not match it, the stored image is not square,
// has other components or cannot give the side by a power-of-two reduction
// (the pixels untouched), or when the file or the stream is damaged.
int32_t ReadTexture(int32_t tile, int32_t kind, DamTextureRequest *request);

// ---- Texture link index ----------------------------------------------------------
// A `.d2t` index beside the dataset: for each tile and resolution (1 to 5)
// the texture file (a name without extension) that holds its image and the
// image's rectangle in it (pixels). One index is open at a time; an index
// with more than 5 resolutions or with tables past its end is refused.
enum : int32_t { DAM_TXL_MAX_RESOLUTIONS = 5 };
int32_t OpenTextureLinkFile(const char *path);  // 1/0
void CloseTextureLinkFile(void);
// 1 with the entry (name terminated after at most 16 characters), 0 without
// an open index or for a resolution or tile outside it.
int32_t GetTextureLink(int32_t tile, int32_t resolution, char name[17], int32_t *x, int32_t *y, int32_t *width,
                       int32_t *height);
// The part of the tile's image for the sub-tile of a rectangle in eighths
// (the tile must be loaded); with rect null as GetTextureLink.
int32_t GetSubTileTextureLink(int32_t tile, int32_t resolution, char name[17], const int32_t rect[4], int32_t *x,
                              int32_t *y, int32_t *width, int32_t *height);

// ---- Tile meshes ----------------------------------------------------------------
// Level-of-detail meshes of a loaded tile for the camera (screen error,
// exaggeration, field of view set before): the number of vertices written,
// 0 for a tile not loaded or a sub-tile outside it. Fixed variants write
// (W3D x, height, -north) int32 eighths, float variants (east, north,
// height) metres; water (optional) the water depth a vertex, texcoords
// (optional) two values a vertex (0..0xFFFF or 0..1); mode 1 spans the
// texture over the sub-tile, else over the tile. Strip variants write three
// indices a triangle and their number in *indexCount. The rectangle picks a
// sub-tile of the tile's 2^l x 2^l division (dataset metres or eighths).
int32_t RefineTileMesh(int32_t tile, float *vertices, void *reserved, float *water, float *texcoords, int32_t capacity);
int32_t RefineTileStrip(int32_t tile, float *vertices, void *reserved, float *water, float *texcoords, int32_t capacity,
                        int32_t *indices, int32_t indexCapacity, int32_t *indexCount);
int32_t RefineTileMesh_Fix(int32_t tile, int32_t *vertices, int32_t *water, int32_t *texcoords, int32_t capacity);
int32_t RefineTileStrip_Fix(int32_t tile, int32_t *vertices, int32_t *water, int32_t *texcoords, int32_t capacity,
                            int32_t *indices, int32_t indexCapacity, int32_t *indexCount);
int32_t RefineSubTileMesh(int32_t tile, const DamRect *rect, float *vertices, void *reserved, float *water,
                          float *texcoords, int32_t mode, int32_t capacity);
int32_t RefineSubTileStrip(int32_t tile, const DamRect *rect, float *vertices, void *reserved, float *water,
                           float *texcoords, int32_t mode, int32_t capacity, int32_t *indices, int32_t indexCapacity,
                           int32_t *indexCount);
int32_t RefineSubTileMesh_Fix(int32_t tile, const int32_t rect[4], int32_t *vertices, int32_t *water,
                              int32_t *texcoords, int32_t mode, int32_t capacity);
int32_t RefineSubTileStrip_Fix(int32_t tile, const int32_t rect[4], int32_t *vertices, int32_t *water,
                               int32_t *texcoords, int32_t mode, int32_t capacity, int32_t *indices,
                               int32_t indexCapacity, int32_t *indexCount);

}  // namespace dam
