// The guide's photo opener: a port photo read from the card into a caller's
// pixel buffer through the image reader, scaled to a box, with the
// information of the last photo remembered so that showing the same photo
// again does not read its header twice.
//
// The caller holds the image toolkit's lock around the call:
//
//   KrmImageData req = {};            // path, box, mode, pixels
//   itlRect rect = {0, 0, 0, 0};      // x, y, width, height of the photo
//   iitImageInfo info;
//   if (ut_LockIIT() == 0) {
//     st = Open_Image(&req, &rect, &info);
//     ut_UnlockIIT();
//   }
#pragma once

#include <cstdint>

#include "imaging/reader/iit_reader.h"
#include "imaging/transform/itl_image.h"
#include "kernel/utilities/qmx_status.h"

constexpr QMX_Status KRM_IMAGE_ERROR = 0x18000105u;  // the photo cannot be read

// Fit modes of a request.
enum : uint8_t { KRM_IMAGE_FIT = 1, KRM_IMAGE_ONE_TO_ONE = 2 };

// A photo request. pixels holds width x height pixels of two bytes (RGB565),
// row after row with no padding.
struct KrmImageData {
  char path[256];
  int32_t width;
  int32_t height;
  uint8_t mode;
  uint16_t *pixels;
};

// Reads the photo at req->path into req->pixels. rect is the region of the
// photo {x, y, width, height} in full-size pixels. In fit mode the whole
// photo is taken (rect becomes {0, 0, photo width, photo height}) and
// scaled into the largest box of the photo's proportions that fits
// width x height, at the buffer's top-left corner; the rest of the buffer
// is left as it was. In any other mode rect is scaled into the whole
// buffer (one-to-one when it has the buffer's size). The photo's
// information goes to *info. QMX_SUCCESS; KRM_IMAGE_ERROR when the photo
// cannot be read, with "Image error" and the reader's result on standard
// output.
QMX_Status Open_Image(KrmImageData *req, itlRect *rect, iitImageInfo *info);

// Forgets the remembered photo (the next request reads its header again).
void krm_ForgetImageInfo(void);
