// Reading a JPEG 2000 file through the tile caches. The file lies at the
// end of the load buffer for the whole read and the decoder reads it again
// for every region, so decoded samples go only into the room before it.
#include "imaging/reader/iit_jp2_reader.h"

#include <algorithm>
#include <cstring>

#include "imaging/toolkit/iit_toolkit.h"

namespace {

// No limit of our own: the file's resolution levels bound the reduction.
constexpr int32_t kMaxLevel = 30;

int32_t jp2_Reduced(int32_t size, int32_t level)
{
  return static_cast<int32_t>((int64_t{size} + (int64_t{1} << level) - 1) >> level);
}

// Spreads grey samples into red, green and blue, in place from the end.
void jp2_GreyToRgb(uint8_t *p, int64_t count)
{
  for (int64_t i = count - 1; i >= 0; --i) {
    uint8_t v = p[i];
    p[3 * i] = p[3 * i + 1] = p[3 * i + 2] = v;
  }
}

// Decodes region (reduced coordinates) of the open file into the start of
// the load buffer as a 24-bit image: 0; -17 when it does not fit before the
// file; -11 when it cannot be decoded.
int32_t jp2_DecodeRegion(const itlRect *region, int32_t factor, int32_t components, itlImage *out)
{
  const int64_t pixels = int64_t{region->width} * region->height;
  const int64_t room = int64_t{gIITLoadBufferSize} - gDecompMemInput.length;
  if (pixels <= 0 || pixels * 3 > room) return IIT_ERR_BUFFER;
  *out = itlImage{gIITLoadBuffer, region->width, region->height, components, static_cast<int32_t>(pixels * components)};
  if (!LwDecompress(out, region, factor)) return IIT_ERR_DECODE;
  if (components == 1) {
    jp2_GreyToRgb(gIITLoadBuffer, pixels);
    out->bytesPerPixel = 3;
    out->size = static_cast<int32_t>(pixels * 3);
  }
  return 0;
}

// The tile at the reduced rectangle, from the cache or decoded into it:
// 0 with *tile set, or the decoding's failure with the slot put back.
int32_t LoadJP2Tile(TileCache *cache, const char *path, const itlRect *reduced, int32_t factor, int32_t components,
                    const itlImage **tile)
{
  TileCacheSlot *slot = iitCacheFind(cache, path, reduced->x, reduced->y);
  if (slot != nullptr) {
    iitCacheTouch(cache, slot);
    *tile = &slot->tileImage;
    return 0;
  }
  slot = iitCacheTake(cache);
  if (slot == nullptr) return IIT_ERR_DECODE;
  itlImage decoded;
  int32_t result = jp2_DecodeRegion(reduced, factor, components, &decoded);
  if (result != 0) {
    iitCachePutBack(cache, slot);
    return result;
  }
  std::memset(slot->tileImage.pixels, 0, static_cast<size_t>(slot->tileImage.size));
  const itlRect whole = {0, 0, reduced->width, reduced->height};
  itlCopyImage(&decoded, &slot->tileImage, &whole, &whole, gIITInterpMethod);
  iitCacheFillInsert(cache, slot, path, reduced->x, reduced->y);
  *tile = &slot->tileImage;
  return 0;
}

int32_t jp2_ReadTiles(const char *path, itlImage *image, const itlRect &src, const itlRect &dst,
                      const LwImageInfo &info, const iitScaleInfo &scale, TileCache *cache, const itlRect &bounds)
{
  const int32_t T = info.tileWidth, l = scale.level;
  int32_t result = 0;
  for (int32_t ty = bounds.y; ty < bounds.y + bounds.height; ty += T) {
    for (int32_t tx = bounds.x; tx < bounds.x + bounds.width; tx += T) {
      const itlRect reduced = {tx >> l, ty >> l, jp2_Reduced(std::min(tx + T, info.width) - tx, l),
                               jp2_Reduced(std::min(ty + T, info.height) - ty, l)};
      const itlImage *tile = nullptr;
      if (LoadJP2Tile(cache, path, &reduced, scale.factor, info.components, &tile) != 0) {
        result = IIT_ERR_DECODE;
        break;  // the rest of this row
      }
      const int32_t X = std::max(src.x, tx), Wp = std::min(src.x + src.width, tx + T) - X;
      const int32_t Y = std::max(src.y, ty), Hp = std::min(src.y + src.height, ty + T) - Y;
      itlRect d;
      iitMapSpan(X, Wp, src.x, src.width, dst.x, dst.width, image->width, &d.x, &d.width);
      iitMapSpan(Y, Hp, src.y, src.height, dst.y, dst.height, image->height, &d.y, &d.height);
      const itlRect s = {(X - tx) >> l, (Y - ty) >> l, Wp >> l, Hp >> l};
      itlCopyImage(tile, image, &s, &d, gIITInterpMethod);
    }
  }
  return result;
}

// Without a cache the whole source is decoded as one region.
int32_t jp2_ReadWhole(itlImage *image, const itlRect &src, const itlRect &dst, const LwImageInfo &info,
                      const iitScaleInfo &scale)
{
  const int32_t l = scale.level;
  itlRect region = {src.x >> l, src.y >> l, std::max(1, src.width >> l), std::max(1, src.height >> l)};
  region.width = std::min(region.width, jp2_Reduced(info.width, l) - region.x);
  region.height = std::min(region.height, jp2_Reduced(info.height, l) - region.y);
  itlImage out;
  int32_t result = jp2_DecodeRegion(&region, scale.factor, info.components, &out);
  if (result != 0) return result;
  itlCopyImage(&out, image, nullptr, &dst, gIITInterpMethod);
  return 0;
}

}  // namespace

TileCache *GetCacheAndBounds(const LwImageInfo *info, const itlRect *src, const itlRect *dst, iitScaleInfo *scale,
                             itlRect *bounds)
{
  iitChooseScale(src, dst, kMaxLevel, scale);
  const int32_t T = info->tileWidth;
  if (T != info->tileHeight || T <= 0 || (T >> scale->level) == 0) return nullptr;
  TileCache *cache = iitCacheBySide(T >> scale->level);
  if (cache != nullptr) iitTileBounds(T, src, bounds);
  return cache;
}

int32_t ReadJP2Image(const char *path, itlImage *image, itlRect *srcRect, itlRect *dstRect)
{
  if (path == nullptr || image == nullptr || srcRect == nullptr || dstRect == nullptr) return IIT_ERR_TYPE;
  LwImageInfo info;
  if (!LwMemOpen(path)) return IIT_ERR_TYPE;
  if (!LwGetInfo(&info)) return IIT_ERR_TYPE;
  // Grey samples are spread to colour; other counts have no 24-bit form.
  if (!LwCompatible(&info) || (info.components != 1 && info.components != 3)) {
    LwMemClose();
    return IIT_ERR_TYPE;
  }
  itlRect &src = *srcRect, &dst = *dstRect;
  const itlImage file = {nullptr, info.width, info.height, 3, 0};
  int32_t result = 0;
  if (itlCheckRects(&file, image, &src, &dst)) {
    iitScaleInfo scale;
    itlRect bounds;
    TileCache *cache = GetCacheAndBounds(&info, &src, &dst, &scale, &bounds);
    result = cache != nullptr ? jp2_ReadTiles(path, image, src, dst, info, scale, cache, bounds)
                              : jp2_ReadWhole(image, src, dst, info, scale);
  }
  LwMemClose();
  return result;
}
