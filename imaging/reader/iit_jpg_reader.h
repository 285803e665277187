// The JPEG region reader: a JPEG cannot be decoded in parts, so the whole
// file is decoded once at full size into the load buffer, cut into square
// tiles of the toolkit's first tile cache (side T, keyed by the path and
// the tile's full-size x, y on a grid from the top-left corner) and later
// rectangles of the same file come from those tiles without decoding.
// Reached through iitReadImage and iitGetImageInfo, under ut_LockIIT.
#pragma once

#include <cstdint>

#include "imaging/toolkit/iit_cache.h"
#include "imaging/transform/itl_image.h"
#include "imaging/jpeg/jpg_glue.h"

// The file's width, height and components into desc: 0, or -2 when the
// file cannot be opened or has no readable header.
int32_t ReadJPGInfo(const char *path, JpegImageDesc *desc);
// srcRect of the file (full-size pixels) scaled into dstRect of image; both
// rectangles are the caller's copies, clipped in place. 0; -20 the header
// cannot be read; -17 the decoded image does not fit in the load buffer;
// -11 the decode failed (or the image is neither colour nor grey). A file
// with more tiles than the cache has slots is drawn but not cached, with a
// warning on standard error.
int32_t ReadJPGImage(const char *path, itlImage *image, itlRect *srcRect, itlRect *dstRect);
// Stores the tiles of the decoded 24-bit image: 0; -17 when it has more
// tiles than the cache has slots (nothing is stored); -11 when the cache
// has no slot to take.
int32_t CopyImageToCache(const char *path, const itlImage *decoded, TileCache *cache);
// Draws srcRect of the file from its cached tiles into dstRect of image;
// 0, or -18 when a tile was missing (the others are still drawn).
int32_t CopyImageFromCache(const char *path, itlImage *image, const itlRect *srcRect, const itlRect *dstRect,
                           TileCache *cache);
// 1 when every tile under rect is cached for path, else 0.
int32_t CheckCacheImages(const char *path, const itlRect *rect, TileCache *cache);
