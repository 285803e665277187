// The terrain library's JPEG group: a texture embedded in a terrain tile,
// decoded at the side the library wants.
#include "imaging/jpeg/jpg_decode.h"

namespace {

constexpr JpgSettings kTexture = {JPG_CHECK_DESC_SIZE, JPG_SCALE_DESC_WIDTH, true, true};

}  // namespace

int JpegDecompress(JpegImageDesc *desc) { return jpg_Decode(nullptr, desc, &kTexture, 0, 0); }

int JpegGetInfo(JpegImageDesc *desc) { return jpg_ReadInfo(nullptr, desc); }
