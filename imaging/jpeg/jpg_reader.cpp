// The image reader's JPEG group: files and memory streams decoded with
// block smoothing (the JPEG region reader, the 3D texture loader).
#include "imaging/jpeg/jpg_decode.h"

namespace {

constexpr JpgSettings kFull = {JPG_CHECK_EXACT, JPG_SCALE_FULL, true, false};
constexpr JpgSettings kFileScaled = {JPG_CHECK_COMPONENTS, JPG_SCALE_REQUEST, true, false};
constexpr JpgSettings kMemScaled = {JPG_CHECK_EXACT, JPG_SCALE_REQUEST, true, false};

}  // namespace

int JpegFileDecompress(const char *path, JpegImageDesc *desc)
{
  return path == nullptr ? 0 : jpg_Decode(path, desc, &kFull, 1, 1);
}

int JpegFileDecompressScale(const char *path, JpegImageDesc *desc, int num, int den)
{
  return path == nullptr ? 0 : jpg_Decode(path, desc, &kFileScaled, num, den);
}

int JpegGetFileInfo(const char *path, JpegImageDesc *desc) { return path == nullptr ? 0 : jpg_ReadInfo(path, desc); }

int JpegMemDecompress(JpegImageDesc *desc) { return jpg_Decode(nullptr, desc, &kFull, 1, 1); }

int JpegMemDecompressScale(JpegImageDesc *desc, int num, int den)
{
  return jpg_Decode(nullptr, desc, &kMemScaled, num, den);
}

int JpegMemGetInfo(JpegImageDesc *desc) { return jpg_ReadInfo(nullptr, desc); }
