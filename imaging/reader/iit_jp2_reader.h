// The image reader's JPEG 2000 side: a rectangle of a JPEG 2000 file drawn,
// scaled, into a rectangle of the caller's RGB565 image. Only the tiles
// under the source rectangle are decoded, at the power-of-two reduction
// nearest the destination's scale, and kept in the tile cache whose side
// matches, so drawing the same part again decodes nothing. Runs under
// ut_LockIIT; ReadJP2Image is in iit_readers.h.
#pragma once

#include <cstdint>

#include "imaging/toolkit/iit_cache.h"
#include "imaging/reader/iit_readers.h"
#include "imaging/reader/iit_scale.h"
#include "imaging/transform/itl_image.h"
#include "imaging/jpeg2000/jp2_glue.h"

// The reduction for drawing src into dst (both clipped) and, for an image
// of square tiles, the cache of the reduced tile side with the tile squares
// covering src in bounds (full-size pixels); null when there is no such
// cache and the source is decoded as one region.
TileCache *GetCacheAndBounds(const LwImageInfo *info, const itlRect *src, const itlRect *dst, iitScaleInfo *scale,
                             itlRect *bounds);
