// The JPEG region reader: whole-file decodes kept as RGB565 tiles.
#include "imaging/reader/iit_jpg_reader.h"

#include <algorithm>
#include <cstdio>

#include "imaging/reader/iit_reader.h"
#include "imaging/toolkit/iit_toolkit.h"

namespace {

// The first of the grid's tile positions that a span from pos of len
// pixels touches, and the end of the span.
struct TileSpan {
  int32_t first, end;
};

TileSpan SpanOf(int32_t pos, int32_t len, int32_t side) { return TileSpan{(pos / side) * side, pos + len}; }

// The width and height of a tile's part inside its image, kept with the
// tile so that draws from the cache never show the tile's margin.
int32_t ExtentOf(int32_t x, int32_t y, const itlImage *decoded, int32_t side)
{
  const int32_t w = std::min(side, decoded->width - x), h = std::min(side, decoded->height - y);
  return (w << 16) | h;
}

// Spreads a grey image in the load buffer into red, green and blue, from
// the end backwards so nothing is overwritten before it is read.
void GreyToRgb(uint8_t *pixels, int64_t count)
{
  for (int64_t i = count - 1; i >= 0; --i) {
    const uint8_t v = pixels[i];
    pixels[3 * i] = pixels[3 * i + 1] = pixels[3 * i + 2] = v;
  }
}

TileCache *FirstCache(void) { return gTileCacheArrCount > 0 ? &gTileCacheArr[0] : nullptr; }

// A photo too large to decode whole: only the rows and columns of srcRect,
// at the coarsest of the decoder's scales 1/1, 1/2, 1/4, 1/8 that still
// gives the destination at least one decoded pixel per pixel, or coarser
// when that region does not fit in the load buffer. Nothing is cached.
int32_t ReadLargeJPG(const char *path, const JpegImageDesc &info, itlImage *image, const itlRect *srcRect,
                     const itlRect *dstRect)
{
  const int64_t rowsOf = info.components;  // bytes a decoded pixel takes before spreading
  int32_t d = 1;
  while (d < 8 && (int64_t)srcRect->width >= (int64_t)dstRect->width * d * 2 &&
         (int64_t)srcRect->height >= (int64_t)dstRect->height * d * 2)
    d *= 2;
  for (;; d *= 2) {
    // The region in scaled pixels: every scaled pixel srcRect touches.
    const int32_t sw = (info.width + d - 1) / d, sh = (info.height + d - 1) / d;
    const int32_t x0 = srcRect->x / d, y0 = srcRect->y / d;
    const int32_t x1 = std::min(sw, (srcRect->x + srcRect->width + d - 1) / d);
    const int32_t y1 = std::min(sh, (srcRect->y + srcRect->height + d - 1) / d);
    const int64_t region = (int64_t)(x1 - x0) * (y1 - y0) * 3;
    const int64_t scratch = (int64_t)sw * rowsOf;
    if (region + scratch <= gIITLoadBufferSize) {
      JpegImageDesc desc = info;
      desc.output = gIITLoadBuffer;
      desc.outputSize = (uint32_t)gIITLoadBufferSize;
      const JpegRegion r = {d, x0, y0, x1 - x0, y1 - y0};
      if (!JpegFileDecompressRegion(path, &desc, &r)) return IIT_ERR_DECODE;
      const int64_t pixels = (int64_t)r.width * r.height;
      if (info.components == 1) GreyToRgb(gIITLoadBuffer, pixels);
      const itlImage decoded{gIITLoadBuffer, r.width, r.height, 3, (int32_t)(pixels * 3)};
      // srcRect in the decoded region's pixels, at least one pixel.
      itlRect s;
      itlSetRect(&s, srcRect->x / d - x0, srcRect->y / d - y0, std::max(1, srcRect->width / d),
                 std::max(1, srcRect->height / d));
      itlRect dst = *dstRect;
      itlCopyImage(&decoded, image, &s, &dst, gIITInterpMethod);
      return 0;
    }
    if (d == 8) {
      std::fprintf(stderr,
                   "jpg %s: a region of %d x %d pixels needs %lld bytes even at 1/8, "
                   "more than the load buffer's %d\n",
                   path, srcRect->width, srcRect->height, (long long)(region + scratch), (int)gIITLoadBufferSize);
      return IIT_ERR_BUFFER;
    }
  }
}

}  // namespace

int32_t ReadJPGInfo(const char *path, JpegImageDesc *desc) { return JpegGetFileInfo(path, desc) ? 0 : IIT_ERR_OPEN; }

int32_t CheckCacheImages(const char *path, const itlRect *rect, TileCache *cache)
{
  const int32_t t = cache->tileSide;
  const TileSpan xs = SpanOf(rect->x, rect->width, t), ys = SpanOf(rect->y, rect->height, t);
  for (int32_t y = ys.first; y < ys.end; y += t)
    for (int32_t x = xs.first; x < xs.end; x += t)
      if (iitCacheFind(cache, path, x, y) == nullptr) return 0;
  return 1;
}

int32_t CopyImageToCache(const char *path, const itlImage *decoded, TileCache *cache)
{
  const int32_t t = cache->tileSide;
  const int64_t cols = (decoded->width + t - 1) / t, rows = (decoded->height + t - 1) / t;
  if (cols * rows > cache->slotCount) return IIT_ERR_BUFFER;
  for (int32_t row = 0; row < rows; ++row) {
    for (int32_t col = 0; col < cols; ++col) {
      const int32_t x = col * t, y = row * t;
      if (TileCacheSlot *found = iitCacheFind(cache, path, x, y)) {
        iitCacheTouch(cache, found);
        continue;
      }
      TileCacheSlot *slot = iitCacheTake(cache);
      if (slot == nullptr) return IIT_ERR_DECODE;
      // Equal sizes: a plain 24 to 16 bit copy; the part of the tile
      // outside the image is clipped away.
      itlRect r;
      itlCopyImage(decoded, &slot->tileImage, itlSetRect(&r, x, y, t, t), nullptr, gIITInterpMethod);
      if (iitCacheFillInsert(cache, slot, path, x, y)) slot->extent = ExtentOf(x, y, decoded, t);
    }
  }
  return 0;
}

int32_t CopyImageFromCache(const char *path, itlImage *image, const itlRect *srcRect, const itlRect *dstRect,
                           TileCache *cache)
{
  if (srcRect->width < 1 || srcRect->height < 1) return 0;
  const int32_t t = cache->tileSide;
  const float xs = (float)dstRect->width / (float)srcRect->width;
  const float ys = (float)dstRect->height / (float)srcRect->height;
  const TileSpan xspan = SpanOf(srcRect->x, srcRect->width, t);
  const TileSpan yspan = SpanOf(srcRect->y, srcRect->height, t);
  int32_t result = 0;
  for (int32_t ty = yspan.first; ty < yspan.end; ty += t) {
    for (int32_t tx = xspan.first; tx < xspan.end; tx += t) {
      const TileCacheSlot *slot = iitCacheFind(cache, path, tx, ty);
      if (slot == nullptr) {
        result = IIT_ERR_TILE_MISSING;
        continue;
      }
      // The part of srcRect inside the tile, and inside the image.
      const int32_t tw = slot->extent ? slot->extent >> 16 : t;
      const int32_t th = slot->extent ? slot->extent & 0xFFFF : t;
      const int32_t x = std::max(srcRect->x, tx), y = std::max(srcRect->y, ty);
      const int32_t w = std::min(xspan.end, tx + tw) - x, h = std::min(yspan.end, ty + th) - y;
      if (w < 1 || h < 1) continue;
      // Both edges of the tile's part scaled, the region's far edges to the
      // destination's own: neighbouring tiles meet without a gap and the
      // last row and column are drawn.
      const int32_t dx0 = (int32_t)((float)(x - srcRect->x) * xs);
      const int32_t dy0 = (int32_t)((float)(y - srcRect->y) * ys);
      const int32_t dx1 = x + w == xspan.end ? dstRect->width : (int32_t)((float)(x + w - srcRect->x) * xs);
      const int32_t dy1 = y + h == yspan.end ? dstRect->height : (int32_t)((float)(y + h - srcRect->y) * ys);
      itlRect d, s;
      itlSetRect(&d, dx0 + dstRect->x, dy0 + dstRect->y, dx1 - dx0, dy1 - dy0);
      itlSetRect(&s, x - tx, y - ty, w, h);
      itlCopyImage(&slot->tileImage, image, &s, &d, gIITInterpMethod);
    }
  }
  return result;
}

int32_t ReadJPGImage(const char *path, itlImage *image, itlRect *srcRect, itlRect *dstRect)
{
  TileCache *cache = FirstCache();
  if (cache != nullptr && CheckCacheImages(path, srcRect, cache)) {
    CopyImageFromCache(path, image, srcRect, dstRect, cache);
    return 0;
  }
  JpegImageDesc desc = {};
  if (!JpegGetFileInfo(path, &desc)) return IIT_ERR_HEADER;
  const itlImage whole{nullptr, desc.width, desc.height, desc.components, 0};
  if (!itlCheckRects(&whole, image, srcRect, dstRect)) return 0;
  // Colour is drawn as it is and grey spread into colour; other kinds of
  // JPEG have no copy into the 16-bit tiles and the caller's image.
  if (desc.components != 3 && desc.components != 1) return IIT_ERR_DECODE;
  const int64_t pixels = (int64_t)desc.width * desc.height;
  if (pixels * 3 > gIITLoadBufferSize) return ReadLargeJPG(path, desc, image, srcRect, dstRect);
  desc.output = gIITLoadBuffer;
  desc.outputSize = (uint32_t)gIITLoadBufferSize;
  if (!JpegFileDecompress(path, &desc)) return IIT_ERR_DECODE;
  if (desc.components == 1) GreyToRgb(gIITLoadBuffer, pixels);
  const itlImage decoded{gIITLoadBuffer, desc.width, desc.height, 3, (int32_t)(pixels * 3)};
  int32_t result = 0;
  if (cache != nullptr) {
    result = CopyImageToCache(path, &decoded, cache);
    if (result == IIT_ERR_BUFFER) {
      std::fprintf(stderr, "Warning: jpg %s exceeds cache size\n", path);
      result = 0;
    }
  }
  itlCopyImage(&decoded, image, srcRect, dstRect, gIITInterpMethod);
  return result;
}
