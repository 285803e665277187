// The image reader's TPG side: a rectangle of a tiled-JPEG file drawn,
// scaled, into a rectangle of the caller's image. The reader decodes only
// the tiles under the source rectangle, at the power-of-two reduction that
// brings them nearest the destination's scale, and keeps them as RGB565 in
// the tile cache whose side matches, so panning or drawing again decodes
// nothing twice. Runs under the caller's ut_LockIIT.
#include <algorithm>
#include <cstring>

#include "imaging/reader/iit_readers.h"
#include "imaging/reader/iit_scale.h"
#include "imaging/toolkit/iit_toolkit.h"
#include "imaging/tpg/tpg_decoder.h"

namespace {

// The decoder reduces by at most 8 (libjpeg's DCT scaling); what is left
// of a larger reduction is done by the final resampling.
constexpr int32_t kMaxLevel = 3;

// Chooses the reduction for drawing src into dst, the cache whose side is
// the tile side at that reduction (null when no cache has it) and the tile
// squares covering src, in full-size pixels.
void Tpg_GetCacheAndBounds(int32_t tileSide, const itlRect *src, const itlRect *dst, iitScaleInfo *scale,
                           TileCache **cache, itlRect *bounds)
{
  iitChooseScale(src, dst, kMaxLevel, scale);
  int32_t reducedSide = tileSide >> scale->level;
  *cache = reducedSide > 0 ? iitCacheBySide(reducedSide) : nullptr;
  iitTileBounds(tileSide, src, bounds);
}

// Decodes the reduced tile (x, y, w, h) into the load buffer as a 24-bit
// image; 0 with *anyData, -17 when it does not fit the buffer, -11 when it
// cannot be decoded.
int32_t DecodeIntoLoadBuffer(const itlRect *reduced, const iitScaleInfo *scale, itlImage *decoded, int32_t *anyData)
{
  *anyData = 0;
  int64_t bytes = (int64_t)reduced->width * reduced->height * 3;
  if (gIITLoadBuffer == nullptr || bytes > gIITLoadBufferSize) return IIT_ERR_BUFFER;
  *decoded = {gIITLoadBuffer, reduced->width, reduced->height, 3, (int32_t)bytes};
  int32_t f = scale->factor;
  itlRect region = {reduced->x * f, reduced->y * f, reduced->width * f, reduced->height * f};
  return TpgDecompress(decoded, &region, f, anyData) ? 0 : IIT_ERR_DECODE;
}

// Delivers a reduced tile through the cache: *tile is the cached RGB565
// tile, or null for a tile that holds no data. 0, -17 or -11.
int32_t LoadTpgTile(TileCache *cache, const char *path, const itlRect *reduced, const iitScaleInfo *scale,
                    const itlImage **tile)
{
  *tile = nullptr;
  TileCacheSlot *slot = iitCacheFind(cache, path, reduced->x, reduced->y);
  if (slot != nullptr) {
    iitCacheTouch(cache, slot);
    *tile = &slot->tileImage;
    return 0;
  }
  slot = iitCacheTake(cache);
  if (slot == nullptr) return IIT_ERR_BUFFER;
  itlImage decoded;
  int32_t anyData;
  int32_t result = DecodeIntoLoadBuffer(reduced, scale, &decoded, &anyData);
  if (result != 0 || !anyData) {
    iitCachePutBack(cache, slot);
    return result;
  }
  // A tile that fills the slot overwrites every pixel; only an edge tile
  // leaves a part of the slot to clear.
  if (reduced->width < slot->tileImage.width || reduced->height < slot->tileImage.height)
    memset(slot->tileImage.pixels, 0, (size_t)slot->tileImage.size);
  itlRect whole = {0, 0, reduced->width, reduced->height};
  itlRect into = whole;
  itlCopyImage_24to16(&decoded, &slot->tileImage, &whole, &into);
  // A path too long for the slot is not kept, but the tile serves this read.
  iitCacheFillInsert(cache, slot, path, reduced->x, reduced->y);
  *tile = &slot->tileImage;
  return 0;
}

}  // namespace

int32_t ReadTpgImage(const char *path, itlImage *image, itlRect *srcRect, itlRect *dstRect)
{
  if (!TpgOpen(path)) return IIT_ERR_OPEN;
  TpgImageInfo info;
  if (!TpgGetInfo(&info)) {
    TpgClose();
    return IIT_ERR_TYPE;
  }
  itlImage file = {nullptr, info.width, info.height, 3, 0};
  itlRect &src = *srcRect, &dst = *dstRect;
  if (!itlCheckRects(&file, image, &src, &dst)) {
    TpgClose();
    return 0;
  }
  iitScaleInfo scale;
  TileCache *cache;
  itlRect bounds;
  int32_t t = info.tileSide;
  Tpg_GetCacheAndBounds(t, &src, &dst, &scale, &cache, &bounds);
  int32_t l = scale.level;

  int32_t result = 0;
  for (int32_t ty = bounds.y; result == 0 && ty < bounds.y + bounds.height; ty += t) {
    for (int32_t tx = bounds.x; result == 0 && tx < bounds.x + bounds.width; tx += t) {
      itlRect reduced = {tx >> l, ty >> l, (std::min(tx + t, info.width) - tx) >> l,
                         (std::min(ty + t, info.height) - ty) >> l};
      // An edge tile narrower than the reduction has nothing to show.
      if (reduced.width < 1 || reduced.height < 1) continue;
      const itlImage *tile;
      itlImage decoded;
      if (cache != nullptr) {
        result = LoadTpgTile(cache, path, &reduced, &scale, &tile);
        if (result != 0) break;
      } else {
        int32_t anyData;
        int32_t decode = DecodeIntoLoadBuffer(&reduced, &scale, &decoded, &anyData);
        if (decode == IIT_ERR_DECODE) {
          result = IIT_ERR_TILE_DECODE;
          break;
        }
        tile = decode == 0 && anyData ? &decoded : nullptr;
      }
      if (tile == nullptr) continue;

      int32_t x = std::max(src.x, tx), y = std::max(src.y, ty);
      int32_t w = std::min(src.x + src.width, tx + t) - x;
      int32_t h = std::min(src.y + src.height, ty + t) - y;
      itlRect to, from = {(x - tx) >> l, (y - ty) >> l, w >> l, h >> l};
      iitMapSpan(x, w, src.x, src.width, dst.x, dst.width, image->width, &to.x, &to.width);
      iitMapSpan(y, h, src.y, src.height, dst.y, dst.height, image->height, &to.y, &to.height);
      itlCopyImage(tile, image, &from, &to, gIITInterpMethod);
    }
  }
  TpgClose();
  return result;
}

int32_t ReadTpgInfo(const char *path, iitImageInfo *info)
{
  TpgImageInfo tpg;
  if (!TpgOpen(path)) return IIT_ERR_DECODE;
  if (!TpgGetInfo(&tpg)) {
    TpgClose();
    return IIT_ERR_DECODE;
  }
  TpgClose();
  info->width = tpg.width;
  info->height = tpg.height;
  info->components = 3;
  return 0;
}
