// The tiled-JPEG decoder's group: one tile's stream at a time, without
// block smoothing.
#include "imaging/jpeg/jpg_decode.h"

namespace {

// Room is checked against the stream's full size before scaling, so a 64 x 64 colour tile needs
// 12,288 output bytes even at 1/8.
constexpr JpgSettings kTileScaled = {JPG_CHECK_STREAM_SIZE, JPG_SCALE_REQUEST, false, true};
constexpr JpgSettings kTileFull = {JPG_CHECK_EXACT, JPG_SCALE_FULL, false, true};
// Unlike kTileScaled, desc's width and height must match too, and they are the stream's full size,
// not the scaled one.
constexpr JpgSettings kTileChecked = {JPG_CHECK_TILE, JPG_SCALE_REQUEST, false, true};

}  // namespace

int TJpegDecompressScale(JpegImageDesc *desc, int num, int den)
{
  return jpg_Decode(nullptr, desc, &kTileScaled, num, den);
}

int TJpegDecompressTile(JpegImageDesc *desc, int num, int den)
{
  return jpg_Decode(nullptr, desc, &kTileChecked, num, den);
}

int TJpegDecompress(JpegImageDesc *desc) { return jpg_Decode(nullptr, desc, &kTileFull, 1, 1); }

int TJpegGetInfo(JpegImageDesc *desc) { return jpg_ReadInfo(nullptr, desc); }
