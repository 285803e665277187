// The image reader's entry points: the type by extension, reading a
// rectangle, a file's size, closing the decoders' files.
#include "imaging/reader/iit_reader.h"

#include <strings.h>

#include <cstring>

#include "imaging/reader/iit_jpg_reader.h"
#include "imaging/reader/iit_readers.h"
#include "imaging/jpeg/jpg_glue.h"
#include "imaging/jpeg2000/jp2_glue.h"

// Dispatches on the path's extension alone: the file's contents play no part, so a name of no
// known type is refused before any file is opened. iitReadImage and iitGetImageInfo pass the
// readers' results through, and iitGetImage wraps iitReadImage with an image of its own. The
// decoders keep their open file between calls as shared state, which is why the caller must hold
// ut_LockIIT.
int32_t TypeFromExtension(const char *path)
{
  if (path == nullptr) return IIT_TYPE_NONE;
  // The last dot may belong to a folder: "maps.jpg/photo" leaves "jpg/photo", which matches no
  // entry and ends as IIT_TYPE_NONE.
  const char *dot = std::strrchr(path, '.');
  if (dot == nullptr) return IIT_TYPE_NONE;
  static constexpr struct {
    const char *ext;
    int32_t type;
  } kTypes[] = {{"g1", IIT_TYPE_JPEG}, {"jpeg", IIT_TYPE_JPEG}, {"jpg", IIT_TYPE_JPEG},
                {"g2", IIT_TYPE_JP2},  {"jp2", IIT_TYPE_JP2},   {"tpg", IIT_TYPE_TPG}};
  for (const auto &t : kTypes)
    if (strcasecmp(dot + 1, t.ext) == 0) return t.type;
  return IIT_TYPE_NONE;
}

int32_t iitReadImage(const char *path, itlImage *image, const itlRect *srcRect, const itlRect *dstRect)
{
  // The readers clip their rectangles in place, so they get copies and the caller's stay
  // unchanged.
  itlRect s = *srcRect, d = *dstRect;
  switch (TypeFromExtension(path)) {
  case IIT_TYPE_JPEG: return ReadJPGImage(path, image, &s, &d);
  case IIT_TYPE_JP2: return ReadJP2Image(path, image, &s, &d);
  case IIT_TYPE_TPG: return ReadTpgImage(path, image, &s, &d);
  default: return IIT_ERR_TYPE;
  }
}

namespace {

int32_t Jp2Info(const char *path, iitImageInfo *info)
{
  if (!LwMemOpen(path)) return IIT_ERR_OPEN;
  LwImageInfo lw = {};
  // A failed query closes the decoder itself.
  if (!LwGetInfo(&lw)) return IIT_ERR_DECODE;
  // The answer is kept until after the close, so an image that is not shown releases the decoder
  // too.
  const bool shown = LwCompatible(&lw) != 0;
  LwMemClose();
  if (!shown) return IIT_ERR_DECODE;
  *info = iitImageInfo{lw.width, lw.height, lw.components};
  return 0;
}

}  // namespace

int32_t iitGetImageInfo(const char *path, iitImageInfo *info)
{
  switch (TypeFromExtension(path)) {
  case IIT_TYPE_JPEG: {
    JpegImageDesc desc = {};
    const int32_t st = ReadJPGInfo(path, &desc);
    if (st == 0) *info = iitImageInfo{desc.width, desc.height, desc.components};
    return st;
  }
  case IIT_TYPE_JP2: return Jp2Info(path, info);
  case IIT_TYPE_TPG: {
    const int32_t st = ReadTpgInfo(path, info);
    if (st == 0) info->components = 3;
    return st;
  }
  default: return IIT_ERR_TYPE;
  }
}

int32_t iitForceFileClose(void)
{
  TpgClose();
  LwFileClose();
  // Only the JPEG side's result reaches the caller; those of the other two closes are dropped.
  return CloseJPGFile();
}

itlImage *iitGetImage(const char *path, const itlRect *rect, int32_t width, int32_t height, int32_t bytesPerPixel)
{
  if (TypeFromExtension(path) == IIT_TYPE_NONE) return nullptr;
  itlImage *image = static_cast<itlImage *>(itlMalloc(sizeof(itlImage)));
  if (image == nullptr) return nullptr;
  if (itlAllocateImage(image, width, height, bytesPerPixel, 1)) {
    itlRect whole;
    if (iitReadImage(path, image, rect, itlSetRect(&whole, 0, 0, width, height)) >= 0) return image;
  }
  // A failed read and a failed pixel allocation both end here; the pixels go first, since the
  // struct freed next describes them.
  itlDeallocateImage(image);
  itlFree(image);
  return nullptr;
}
