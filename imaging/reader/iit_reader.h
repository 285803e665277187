// The image reader: rectangles of JPEG, JPEG 2000 and tiled-JPEG (TPG)
// files, chosen by the file's extension, read scaled into a rectangle of a
// caller's image, the size of such a file, and the closing of whatever file
// the decoders hold open.
//
// Every use runs under the toolkit's lock (ut_LockIIT, iit_toolkit.h):
//
//   itlRect src = {0, 0, info.width, info.height}, dst = {0, 0, 480, 234};
//   ut_LockIIT();
//   int32_t st = iitReadImage(path, &screen, &src, &dst);  // < 0: failed
//   ut_UnlockIIT();
#pragma once

#include <cstdint>

#include "imaging/reader/iit_files.h"
#include "imaging/transform/itl_image.h"

// Results of the readers: 0 success, any negative value a failure.
enum : int32_t {
  IIT_ERR_OPEN = -2,           // the file or its header cannot be read
  IIT_ERR_TYPE = -3,           // no image type by that name, or a JPEG 2000 file that cannot be opened
  IIT_ERR_DECODE = -11,        // decoding failed, or an image this toolkit does not show
  IIT_ERR_BUFFER = -17,        // too large for the load buffer or the cache
  IIT_ERR_TILE_MISSING = -18,  // a tile was not in the cache
  IIT_ERR_HEADER = -20,        // a JPEG's header cannot be read
  IIT_ERR_TILE_DECODE = -128,  // an uncached TPG tile cannot be decoded
};

// Image types by extension.
enum : int32_t { IIT_TYPE_NONE = 0, IIT_TYPE_JPEG = 1, IIT_TYPE_JP2 = 2, IIT_TYPE_TPG = 3 };

struct iitImageInfo {
  int32_t width;
  int32_t height;
  int32_t components;
};

// The type of the text after the path's last ".", case ignored: "jpg",
// "jpeg", "g1" JPEG; "jp2", "g2" JPEG 2000; "tpg" TPG; anything else
// (also a null or empty path or one without ".") IIT_TYPE_NONE.
int32_t TypeFromExtension(const char *path);

// Reads srcRect of the file (full-size pixels) scaled into dstRect of
// image; both rectangles are required and stay unchanged. 0, -3 for a name
// of no image type, or the type's reader's failure.
int32_t iitReadImage(const char *path, itlImage *image, const itlRect *srcRect, const itlRect *dstRect);
// Width, height and components of the file: 0; -3 for no image type; for
// JPEG -2 when the file or its header cannot be read; for JPEG 2000 -2 when
// the file cannot be read into the load buffer, -11 when its properties
// cannot be read or it is not an image the toolkit shows; for TPG -11 when
// the file cannot be opened or is no TPG file (components are always 3).
int32_t iitGetImageInfo(const char *path, iitImageInfo *info);
// A new image of width x height x bytesPerPixel (zero-filled) holding rect
// of the file; null on any failure. The caller releases it with
// itlDeallocateImage and itlFree.
itlImage *iitGetImage(const char *path, const itlRect *rect, int32_t width, int32_t height, int32_t bytesPerPixel);
