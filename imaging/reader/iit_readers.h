// The tiled readers behind iitReadImage and iitGetImageInfo (JPEG 2000 and
// TPG) and the parts of their decoders' glue that the entry points call.
// Each reader takes the reader's own copies of the two rectangles and clips
// them in place; results as in iit_reader.h.
#pragma once

#include <cstdint>

#include "imaging/reader/iit_reader.h"
#include "imaging/transform/itl_image.h"

// JPEG 2000: -3 when the file cannot be opened, read, queried or is not
// compatible; -17 when an uncached region does not fit in the load buffer;
// -11 when a region or a tile cannot be decoded.
int32_t ReadJP2Image(const char *path, itlImage *image, itlRect *srcRect, itlRect *dstRect);
// TPG: -2 when the file cannot be opened or is no TPG file, -3 when its
// information cannot be queried; -17 or -11 for a cached tile's failure;
// -128 when an uncached tile cannot be decoded.
int32_t ReadTpgImage(const char *path, itlImage *image, itlRect *srcRect, itlRect *dstRect);
// A TPG file's size (components 3): 0, or -11 when it cannot be opened or
// queried.
int32_t ReadTpgInfo(const char *path, iitImageInfo *info);

// The TPG decoder's open file: released and closed; 0 when none was open.
int32_t TpgClose(void);
