// Decoding tiles and regions of the open TPG file.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "imaging/jpeg/jpg_glue.h"
#include "imaging/tpg/tpg_decoder.h"

namespace {

bool FactorValid(int32_t factor) { return factor == 1 || factor == 2 || factor == 4 || factor == 8; }

// libjpeg's output side at 1/factor: the side divided, rounded up.
int32_t ScaledSide(uint32_t side, int32_t factor) { return (int32_t)((side + factor - 1) / factor); }

// Floor division, so that columns left of the image count as negative.
int32_t TileIndex(int64_t position, int32_t tileSide)
{
  return (int32_t)(position >= 0 ? position / tileSide : -((-position + tileSide - 1) / tileSide));
}

// Copies the tile's share of region from the decoded tile into image.
void CopyTileShare(const itlImage *tile, const itlRect *tileRect, const itlRect *region, itlImage *image,
                   int32_t factor)
{
  itlRect share;
  if (!itlRectIntersect(tileRect, region, &share)) return;
  itlRect source, destination;
  if (factor < 2) {
    itlSetRect(&source, share.x - tileRect->x, share.y - tileRect->y, share.width, share.height);
    itlSetRect(&destination, share.x - region->x, share.y - region->y, share.width, share.height);
  } else {
    int32_t width = share.width / factor, height = share.height / factor;
    itlSetRect(&source, share.x / factor - tileRect->x / factor, share.y / factor - tileRect->y / factor, width,
               height);
    itlSetRect(&destination, share.x / factor - region->x / factor, share.y / factor - region->y / factor, width,
               height);
  }
  itlCopyImage_24to24(tile, image, &source, &destination);
}

// A tile's data, read at its place in the file in one call without moving
// the stream (the file is only read while it is open: its buffer holds
// nothing to write, and every other read positions the stream first).
bool ReadTileData(FILE *file, uint64_t offset, uint8_t *buffer, size_t length)
{
  const int fd = fileno(file);
  while (length > 0) {
    const ssize_t n = pread(fd, buffer, length, (off_t)offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    buffer += n;
    offset += (uint64_t)n;
    length -= (size_t)n;
  }
  return true;
}

}  // namespace

int32_t Tpg_DecodeTile(TpgDecomp *decomp, int32_t column, int32_t row, uint8_t *pixels, int32_t factor,
                       int32_t *hasData)
{
  *hasData = 0;
  const TpgTileEntry *entry = Tpg_TileEntry(decomp, column, row);
  if (entry == nullptr || decomp->tileBuffer == nullptr || !FactorValid(factor)) return TPG_ERR_ARGUMENT;
  if (entry->dataSize == 0) return TPG_OK;

  // The directory was checked at the start: the shared header and the
  // data fit the tile buffer and the data lie inside the file.
  uint32_t shared = decomp->sharedHeaderLength;
  if (shared != 0) memcpy(decomp->tileBuffer, decomp->sharedHeader, shared);
  if (!ReadTileData(decomp->file, (uint64_t)entry->dataOffset + decomp->dataBase, decomp->tileBuffer + shared,
                    entry->dataSize))
    return TPG_ERR_READ;
  *hasData = 1;

  uint32_t side = (uint32_t)decomp->tileSide;
  JpegImageDesc desc = {};
  desc.data = decomp->tileBuffer;
  desc.dataLength = shared + entry->dataSize;
  // The stream must be the tile the directory describes: its decoded rows
  // are laid out at the tile's width, and no larger tile fits the caller's
  // pixels.
  desc.width = (int32_t)entry->width;
  desc.height = (int32_t)entry->height;
  desc.components = 3;
  desc.output = pixels;
  desc.outputSize = side * side * 3;
  return TJpegDecompressTile(&desc, 1, factor < 2 ? 1 : factor) ? TPG_OK : TPG_ERR_JPEG;
}

int32_t Tpg_DecodeRegion(TpgDecomp *decomp, const itlRect *region, itlImage *image, int32_t factor, int32_t *anyData)
{
  *anyData = 0;
  if (decomp->file == nullptr || decomp->directory == nullptr) return TPG_ERR_NOT_OPEN;
  if (!FactorValid(factor) || image == nullptr || image->pixels == nullptr || image->bytesPerPixel != 3 ||
      region->width < 1 || region->height < 1 || region->width != (int64_t)factor * image->width ||
      region->height != (int64_t)factor * image->height)
    return TPG_ERR_ARGUMENT;

  int32_t side = decomp->tileSide;
  // Tiles outside the grid hold nothing: their part of the image stays.
  int32_t firstColumn = TileIndex(region->x, side);
  int32_t lastColumn = TileIndex((int64_t)region->x + region->width - 1, side);
  int32_t firstRow = TileIndex(region->y, side);
  int32_t lastRow = TileIndex((int64_t)region->y + region->height - 1, side);
  if (firstColumn < 0) firstColumn = 0;
  if (firstRow < 0) firstRow = 0;
  if (lastColumn >= decomp->tilesAcross) lastColumn = decomp->tilesAcross - 1;
  if (lastRow >= decomp->tilesDown) lastRow = decomp->tilesDown - 1;

  // One whole tile straight into the image.
  if (firstColumn == lastColumn && firstRow == lastRow && region->width == side && region->height == side) {
    const TpgTileEntry *entry = Tpg_TileEntry(decomp, firstColumn, firstRow);
    if (entry->width == (uint32_t)side && entry->height == (uint32_t)side && entry->x == (uint32_t)region->x &&
        entry->y == (uint32_t)region->y)
      return Tpg_DecodeTile(decomp, firstColumn, firstRow, image->pixels, factor, anyData);
  }

  // The scratch tile holds what the decoder is told it may write: a whole
  // tile at full size.
  itlImage tile = {};
  tile.bytesPerPixel = 3;
  tile.size = side * side * 3;
  tile.pixels = (uint8_t *)itlMalloc((size_t)tile.size);
  if (tile.pixels == nullptr) return TPG_ERR_MEMORY;
  for (int32_t row = firstRow; row <= lastRow; row++) {
    for (int32_t column = firstColumn; column <= lastColumn; column++) {
      int32_t hasData;
      int32_t result = Tpg_DecodeTile(decomp, column, row, tile.pixels, factor, &hasData);
      if (result != TPG_OK) {
        itlFree(tile.pixels);
        return result;
      }
      if (!hasData) continue;
      *anyData = 1;
      const TpgTileEntry *entry = Tpg_TileEntry(decomp, column, row);
      tile.width = ScaledSide(entry->width, factor);
      tile.height = ScaledSide(entry->height, factor);
      itlRect tileRect;
      Tpg_GetTileRect(decomp, column, row, &tileRect);
      CopyTileShare(&tile, &tileRect, region, image, factor);
    }
  }
  itlFree(tile.pixels);
  return TPG_OK;
}

int32_t TpgDecompress(itlImage *image, const itlRect *region, int32_t factor, int32_t *anyData)
{
  int32_t ignored;
  if (anyData == nullptr) anyData = &ignored;
  if (region == nullptr) return 0;
  return Tpg_DecodeRegion(&gTpgDecomp, region, image, factor, anyData) == TPG_OK;
}
