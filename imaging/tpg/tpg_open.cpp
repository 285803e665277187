// Opening and closing a TPG file: the header, the shared JPEG header and the
// tile directory, each checked against the file before it is trusted.
#include <cstdlib>
#include <cstring>
#include <string>

#include "imaging/tpg/tpg_decoder.h"
#include "imaging/tpg/tpg_metadata.h"
#include "imaging/toolkit/iit_libwarn.h"
#include "kernel/devices/sys_path.h"

// Opens one TPG file at a time into the global gTpgDecomp and answers questions about its tiles.
// Opening takes the file size, the header, the shared JPEG header and the directory in that order;
// later steps rely on numbers the earlier ones stored, and an error releases what was allocated
// for the file. Tpg_Decompress_Start and Tpg_Decompress_End manage the per-file memory but leave
// the FILE itself to TpgOpen and TpgClose. The tile storage may outlive a file so that the next
// one can use it again.
TpgDecomp gTpgDecomp;

namespace {

// Subtracts instead of adding so that a huge offset plus length cannot wrap: in a 100-byte file,
// offset 90 takes length 10 but not 11.
bool InsideFile(const TpgDecomp *decomp, uint64_t offset, uint64_t length)
{
  return offset <= decomp->fileSize && length <= decomp->fileSize - offset;
}

// Rounds up so that a partial tile at the edge counts: 1000 pixels in tiles of 256 give 1255 / 256
// = 4.
uint32_t TilesFor(uint32_t side, uint32_t tileSide) { return (side + tileSide - 1) / tileSide; }

// The sizes and counts of a header must agree with each other: a tile side
// of 0 would divide by zero and a grid smaller than the image would let a
// region index beyond the directory.
bool HeaderConsistent(const TpgHeader *header)
{
  uint32_t side = header->tileSide;
  if (side < 1 || side > TPG_MAX_TILE_SIDE) return false;
  if (header->width < 1 || header->width > TPG_MAX_IMAGE_SIDE) return false;
  if (header->height < 1 || header->height > TPG_MAX_IMAGE_SIDE) return false;
  if (header->tilesAcross != TilesFor(header->width, side)) return false;
  if (header->tilesDown != TilesFor(header->height, side)) return false;
  // The default shared header is exactly 10 bytes long.
  if (header->sharedHeaderOffset == 0 && header->sharedHeaderLength != 0 &&
      header->sharedHeaderLength != TPG_DEFAULT_HEADER_LENGTH)
    return false;
  return true;
}

// A tile with data lies inside the image, is no larger than a tile, and its
// data, after the shared header, fit the tile buffer and lie in the file.
int32_t CheckEntry(const TpgDecomp *decomp, const TpgTileEntry *entry)
{
  // Passes whatever the other fields hold, since Tpg_DecodeTile returns before using them when
  // dataSize is 0.
  if (entry->dataSize == 0) return TPG_OK;
  uint32_t side = (uint32_t)decomp->tileSide;
  if (entry->width < 1 || entry->width > side || entry->height < 1 || entry->height > side) return TPG_ERR_FORMAT;
  if ((uint64_t)entry->x + entry->width > (uint64_t)decomp->width ||
      (uint64_t)entry->y + entry->height > (uint64_t)decomp->height)
    return TPG_ERR_FORMAT;
  // Tpg_DecodeTile puts the shared header and the data one after the other in this buffer; tiles
  // of side 256 allow 196608 bytes for the two.
  if ((uint64_t)decomp->sharedHeaderLength + entry->dataSize > (uint64_t)side * side * 3) return TPG_ERR_READ;
  if (!InsideFile(decomp, (uint64_t)decomp->dataBase + entry->dataOffset, entry->dataSize)) return TPG_ERR_READ;
  return TPG_OK;
}

// An offset of 0 selects the built-in gCommonHeader. HeaderConsistent must have run first: it ties
// that case to TPG_DEFAULT_HEADER_LENGTH, the amount copied into a buffer of the header's stated
// length. A buffer left by a failed read is freed by Tpg_Decompress_End.
int32_t ReadSharedHeader(TpgDecomp *decomp, const TpgHeader *header)
{
  uint32_t length = header->sharedHeaderLength;
  if (length == 0) return TPG_OK;
  uint64_t offset = (uint64_t)header->sharedHeaderOffset + decomp->dataBase;
  if (header->sharedHeaderOffset != 0 && !InsideFile(decomp, offset, length)) return TPG_ERR_READ;
  decomp->sharedHeader = (uint8_t *)malloc(length);
  if (decomp->sharedHeader == nullptr) return TPG_ERR_MEMORY;
  decomp->sharedHeaderLength = length;
  if (header->sharedHeaderOffset == 0) {
    memcpy(decomp->sharedHeader, gCommonHeader, TPG_DEFAULT_HEADER_LENGTH);
    return TPG_OK;
  }
  return Tpg_ReadAt(decomp->file, offset, decomp->sharedHeader, length) ? TPG_OK : TPG_ERR_READ;
}

// The tile buffer from the kept storage, which grows when a file needs more.
uint8_t *TileBuffer(TpgDecomp *decomp, size_t bytes)
{
  if (decomp->tileStore != nullptr && decomp->tileStoreSize >= bytes) return decomp->tileStore;
  free(decomp->tileStore);
  decomp->tileStore = (uint8_t *)malloc(bytes);
  decomp->tileStoreSize = decomp->tileStore != nullptr ? bytes : 0;
  return decomp->tileStore;
}

int32_t ReadDirectory(TpgDecomp *decomp, const TpgHeader *header)
{
  uint64_t count = (uint64_t)header->tilesAcross * header->tilesDown;
  uint64_t bytes = count * TPG_TILE_ENTRY_SIZE;
  // Checked before allocating, so a header claiming a vast grid fails on the file's size, not on
  // memory.
  if (!InsideFile(decomp, header->directoryOffset, bytes)) return TPG_ERR_READ;
  uint8_t *raw = (uint8_t *)malloc(bytes);
  decomp->directory = (TpgTileEntry *)malloc(count * sizeof(TpgTileEntry));
  decomp->tileBuffer = TileBuffer(decomp, (size_t)decomp->tileSide * decomp->tileSide * 3);
  int32_t result = TPG_OK;
  // The three allocations are judged together; raw is freed below in every case, and the other two
  // stay in decomp for Tpg_Decompress_End.
  if (raw == nullptr || decomp->directory == nullptr || decomp->tileBuffer == nullptr)
    result = TPG_ERR_MEMORY;
  else if (!Tpg_ReadAt(decomp->file, header->directoryOffset, raw, bytes))
    result = TPG_ERR_READ;
  else
    TpgTileEntry_ParseAll(raw, (uint32_t)count, decomp->directory);
  free(raw);
  for (uint64_t i = 0; result == TPG_OK && i < count; i++) result = CheckEntry(decomp, &decomp->directory[i]);
  return result;
}

int32_t StartFromHeader(TpgDecomp *decomp)
{
  FILE *file = decomp->file;
  if (!Tpg_FileSize(file, &decomp->fileSize)) return TPG_ERR_READ;

  uint8_t raw[TPG_HEADER_SIZE];
  if (!Tpg_ReadAt(file, 0, raw, sizeof raw)) return TPG_ERR_READ;
  TpgHeader header;
  TpgHeader_Parse(raw, &header);
  if (!TpgHeader_VersionAccepted(&header) || !HeaderConsistent(&header)) return TPG_ERR_FORMAT;

  decomp->width = (int32_t)header.width;
  decomp->height = (int32_t)header.height;
  decomp->tilesAcross = (int32_t)header.tilesAcross;
  decomp->tilesDown = (int32_t)header.tilesDown;
  decomp->tileSide = (int32_t)header.tileSide;

  // CheckEntry adds sharedHeaderLength to each tile's size, so the shared header has to come
  // before the directory.
  int32_t result = ReadSharedHeader(decomp, &header);
  if (result == TPG_OK) result = ReadDirectory(decomp, &header);
  return result;
}

}  // namespace

// Needs decomp->file open. The pointers are cleared without being freed, so an earlier file must
// have been ended first; tileStore is not touched and carries over.
int32_t Tpg_Decompress_Start(TpgDecomp *decomp)
{
  decomp->dataBase = 0;
  decomp->directory = nullptr;
  decomp->tileBuffer = nullptr;
  decomp->sharedHeader = nullptr;
  decomp->sharedHeaderLength = 0;
  int32_t result = StartFromHeader(decomp);
  if (result != TPG_OK) Tpg_Decompress_End(decomp);
  return result;
}

// Can run after a partial start or twice in a row, as free accepts null and each freed pointer is
// reset. tileBuffer only points at tileStore's memory, so it is cleared and not freed itself.
void Tpg_Decompress_End(TpgDecomp *decomp)
{
  free(decomp->directory);
  if (decomp->tileStoreSize > TPG_KEPT_TILE_BYTES) {
    free(decomp->tileStore);
    decomp->tileStore = nullptr;
    decomp->tileStoreSize = 0;
  }
  free(decomp->sharedHeader);
  decomp->directory = nullptr;
  decomp->tileBuffer = nullptr;
  decomp->sharedHeader = nullptr;
  decomp->sharedHeaderLength = 0;
}

int32_t TpgOpen(const char *path)
{
  // One file at a time: a file left open is closed rather than leaked.
  if (gTpgDecomp.file != nullptr) TpgClose();
  gTpgDecomp.directory = nullptr;
  gTpgDecomp.tileBuffer = nullptr;
  gTpgDecomp.sharedHeader = nullptr;
  if (path == nullptr) return 0;
  gTpgDecomp.file = fopen(sys_HostPath(path).c_str(), "rb");
  if (gTpgDecomp.file == nullptr) return 0;
  // The tiles are decoded from memory: library messages name this file.
  iit_SetWarnSource(path);
  if (Tpg_Decompress_Start(&gTpgDecomp) != TPG_OK) {
    // Tpg_Decompress_Start has already released its memory, which leaves the stream and the
    // warning name to undo.
    fclose(gTpgDecomp.file);
    gTpgDecomp.file = nullptr;
    iit_SetWarnSource(nullptr);
    return 0;
  }
  return 1;
}

int32_t TpgGetInfo(TpgImageInfo *info)
{
  if (gTpgDecomp.file == nullptr || gTpgDecomp.directory == nullptr) return 0;
  info->width = gTpgDecomp.width;
  info->height = gTpgDecomp.height;
  info->components = 3;
  info->tileSide = gTpgDecomp.tileSide;
  info->tilesAcross = gTpgDecomp.tilesAcross;
  info->tilesDown = gTpgDecomp.tilesDown;
  return 1;
}

// Returns fclose's result, or 0 when no file was open.
int32_t TpgClose(void)
{
  iit_SetWarnSource(nullptr);
  Tpg_Decompress_End(&gTpgDecomp);
  if (gTpgDecomp.file == nullptr) return 0;
  int32_t result = fclose(gTpgDecomp.file);
  gTpgDecomp.file = nullptr;
  return result;
}

// Entries are stored row by row: with 4 tiles across, column 1 of row 2 is entry 9. The pointer
// lasts until Tpg_Decompress_End frees the directory.
const TpgTileEntry *Tpg_TileEntry(const TpgDecomp *decomp, int32_t column, int32_t row)
{
  if (decomp->directory == nullptr || column < 0 || row < 0 || column >= decomp->tilesAcross ||
      row >= decomp->tilesDown)
    return nullptr;
  return &decomp->directory[column + row * decomp->tilesAcross];
}

int32_t Tpg_GetTileRect(const TpgDecomp *decomp, int32_t column, int32_t row, itlRect *rect)
{
  const TpgTileEntry *entry = Tpg_TileEntry(decomp, column, row);
  if (entry == nullptr) return TPG_ERR_ARGUMENT;
  itlSetRect(rect, (int32_t)entry->x, (int32_t)entry->y, (int32_t)entry->width, (int32_t)entry->height);
  return TPG_OK;
}

// A position outside the grid answers 0, the same as an empty tile.
int32_t Tpg_TileContainsData(const TpgDecomp *decomp, int32_t column, int32_t row)
{
  const TpgTileEntry *entry = Tpg_TileEntry(decomp, column, row);
  return entry != nullptr && entry->dataSize != 0;
}

int32_t Tpg_GetImageInfo(const char *path, int32_t *width, int32_t *height, int32_t *tileSide)
{
  return TpgMetadata_GetImageInfo(path, width, height, tileSide);
}
