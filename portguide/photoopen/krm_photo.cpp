// The guide's photo opener.
#include "portguide/photoopen/krm_photo.h"

#include <cstdio>
#include <cstring>

namespace {

char gLastPhoto[256];  // the last path whose information was read, "" for none
iitImageInfo gLastInfo;

QMX_Status ImageError(int32_t result)
{
  std::printf("\n\r Image error %d \n\r", (int)result);
  std::fflush(stdout);
  return KRM_IMAGE_ERROR;
}

}  // namespace

void krm_ForgetImageInfo(void) { gLastPhoto[0] = '\0'; }

QMX_Status Open_Image(KrmImageData *req, itlRect *rect, iitImageInfo *info)
{
  // A request refused here leaves the remembered photo as it was.
  if (req == nullptr || rect == nullptr || req->pixels == nullptr || req->width < 1 || req->height < 1)
    return ImageError(IIT_ERR_OPEN);
  char path[sizeof req->path];
  std::memcpy(path, req->path, sizeof path);
  // A path that fills all 256 bytes loses its last character here, so strcmp and the reader get a
  // terminated string.
  path[sizeof path - 1] = '\0';

  if (path[0] != '\0' && std::strcmp(path, gLastPhoto) == 0) {
    std::printf("+ Open_Image: using cache imgInfo\n");
    std::fflush(stdout);
  } else {
    iitImageInfo read{};
    const int32_t st = iitGetImageInfo(path, &read);
    if (st < 0 || read.width < 1 || read.height < 1) {
      // The name goes on failure, so even the photo that was remembered before has its header read
      // again next time.
      gLastPhoto[0] = '\0';
      return ImageError(st < 0 ? st : IIT_ERR_DECODE);
    }
    std::memcpy(gLastPhoto, path, sizeof gLastPhoto);
    gLastInfo = read;
  }
  // Filled before the pixels are read, so the caller has the information even when iitReadImage
  // then fails.
  if (info != nullptr) *info = gLastInfo;

  itlRect dst = {0, 0, req->width, req->height};
  if (req->mode == KRM_IMAGE_FIT) {
    *rect = {0, 0, gLastInfo.width, gLastInfo.height};
    const float sx = (float)req->width / (float)gLastInfo.width;
    const float sy = (float)req->height / (float)gLastInfo.height;
    // The smaller scale wins. A 1000x500 photo in a 400x300 box has sx 0.4 and sy 0.6, so the
    // width stays 400 and the height becomes 0.4 * 500 = 200.
    if (sx > sy)
      dst.width = (int32_t)((float)gLastInfo.width * sy);
    else
      dst.height = (int32_t)(sx * (float)gLastInfo.height);
  }

  itlImage image{reinterpret_cast<uint8_t *>(req->pixels), req->width, req->height, 2, req->width * req->height * 2};
  const int32_t st = iitReadImage(path, &image, rect, &dst);
  if (st < 0) return ImageError(st);
  return QMX_SUCCESS;
}
