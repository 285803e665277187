// The tiled-JPEG (TPG) decoder: opens a TPG file, reports its size and
// tiling, and decodes any rectangle of it at full size or reduced by 2, 4
// or 8 into a 24-bit image, reading only the tiles that cover it.
//
// One file is open at a time (gTpgDecomp); the image toolkit's callers
// hold ut_LockIIT around a whole open, decode and close.
//
//   if (TpgOpen(path)) {
//     TpgImageInfo info;
//     TpgGetInfo(&info);
//     itlImage half = {pixels, 128, 128, 3, 128 * 128 * 3};
//     itlRect region = {0, 0, 256, 256};      // full-size pixels
//     int32_t anyData;
//     TpgDecompress(&half, &region, 2, &anyData);
//     TpgClose();
//   }
//
// The glue routines (TpgOpen, TpgGetInfo, TpgDecompress) give 1 for success
// and 0 for failure; the Tpg_ routines give TPG_OK or one of the TPG_ERR_
// codes of tpg_format.h.
#pragma once

#include <cstdint>
#include <cstdio>

#include "imaging/transform/itl_image.h"
#include "imaging/tpg/tpg_format.h"

// Limits of a file this decoder accepts.
constexpr uint32_t TPG_MAX_TILE_SIDE = 4096;
constexpr uint32_t TPG_MAX_IMAGE_SIDE = 1u << 24;

// The open file.
struct TpgDecomp {
  FILE *file;
  int32_t width;
  int32_t height;
  int32_t tilesAcross;
  int32_t tilesDown;
  int32_t tileSide;
  TpgTileEntry *directory;  // tilesAcross x tilesDown entries, owned
  uint8_t *tileBuffer;      // tileSide x tileSide x 3 bytes of tileStore while open
  uint32_t sharedHeaderLength;
  uint8_t *sharedHeader;  // owned copy, or null
  uint32_t dataBase;      // added to every tile data offset
  uint64_t fileSize;      // bytes in the file, measured at the start
  // The tile buffer's storage, kept from one file to the next (one up to
  // TPG_KEPT_TILE_BYTES; a larger one is freed when its file closes).
  uint8_t *tileStore;
  size_t tileStoreSize;
};
constexpr size_t TPG_KEPT_TILE_BYTES = 256 * 256 * 3;
extern TpgDecomp gTpgDecomp;

struct TpgImageInfo {
  int32_t width;
  int32_t height;
  int32_t components;  // always 3
  int32_t tileSide;
  int32_t tilesAcross;
  int32_t tilesDown;
};

// Opens the file (closing one still open) and reads its header, shared
// header and directory; 1, or 0 with nothing open.
int32_t TpgOpen(const char *path);
// 0 when nothing is open, else 1 with info filled.
int32_t TpgGetInfo(TpgImageInfo *info);
// Decodes region (full-size pixels) at 1/factor into image, a 24-bit image
// of exactly the region's size divided by factor; factor 1, 2, 4 or 8.
// anyData is 1 when a covering tile held data; parts of the image under
// tiles without data keep their pixels. 1, or 0 on any failure.
int32_t TpgDecompress(itlImage *image, const itlRect *region, int32_t factor, int32_t *anyData);
// Releases the decoder's buffers and closes the file; the close's result,
// or 0 when nothing was open.
int32_t TpgClose(void);

// Reads the header, the shared header and the directory of decomp->file
// and allocates the buffers; every field is checked against the file
// before it is used. 0, TPG_ERR_READ, TPG_ERR_FORMAT or TPG_ERR_MEMORY;
// nothing stays allocated on failure.
int32_t Tpg_Decompress_Start(TpgDecomp *decomp);
// Releases directory, tile buffer and shared header; harmless twice.
void Tpg_Decompress_End(TpgDecomp *decomp);
// The work of TpgDecompress: 0, TPG_ERR_NOT_OPEN, TPG_ERR_ARGUMENT,
// TPG_ERR_MEMORY or a tile's error.
int32_t Tpg_DecodeRegion(TpgDecomp *decomp, const itlRect *region, itlImage *image, int32_t factor, int32_t *anyData);
// Decodes tile (column, row) at 1/factor into pixels, which hold at least
// tileSide x tileSide x 3 bytes; rows are the tile's width / factor rounded
// up. 0 (hasData 0 for a tile without data), TPG_ERR_ARGUMENT,
// TPG_ERR_READ or TPG_ERR_JPEG.
int32_t Tpg_DecodeTile(TpgDecomp *decomp, int32_t column, int32_t row, uint8_t *pixels, int32_t factor,
                       int32_t *hasData);

// The directory entry of (column, row); null outside the grid or when
// nothing is open.
const TpgTileEntry *Tpg_TileEntry(const TpgDecomp *decomp, int32_t column, int32_t row);
// A tile's rectangle from the directory; 0, or TPG_ERR_ARGUMENT outside
// the grid.
int32_t Tpg_GetTileRect(const TpgDecomp *decomp, int32_t column, int32_t row, itlRect *rect);
// 1 when (column, row) is inside the grid and its tile holds data.
int32_t Tpg_TileContainsData(const TpgDecomp *decomp, int32_t column, int32_t row);
// Width, height and tile side from the header of the file at path,
// without opening it for decoding; 0, TPG_ERR_OPEN or TPG_ERR_READ.
int32_t Tpg_GetImageInfo(const char *path, int32_t *width, int32_t *height, int32_t *tileSide);
