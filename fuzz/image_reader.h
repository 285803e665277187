// The image reader's entry points on one photo file of the card: its size,
// the whole picture scaled into a small screen rectangle (twice: the
// second time from the tile cache), a piece at full size, a piece
// enlarged, and a new image of a rectangle. Used by the jpeg and jp2
// targets with their file names.
#pragma once

#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "imaging/reader/iit_files.h"
#include "imaging/reader/iit_reader.h"
#include "imaging/toolkit/iit_toolkit.h"
#include "imaging/transform/itl_image.h"

inline void fuzz_ReadPhoto(const char *path, const uint8_t *data, size_t size)
{
  static const bool ready = [] {
    mkdir((fuzz_HostTree() + "/mnt/CF/Photos").c_str(), 0755);
    InitializeIIToolkit();
    return true;
  }();
  (void)ready;
  fuzz_WriteFile(path, data, size);

  // A picture far larger than any photo of the card costs time and memory
  // the reader would refuse on the board anyway (its load buffer is 3 MB);
  // the decoders' paths are the same for a small one.
  constexpr int32_t kMaxSide = 512;
  static uint8_t pixels[160 * 120 * 3];
  itlImage screen = {pixels, 160, 120, 3, (int32_t)sizeof pixels};

  ut_LockIIT();
  iitImageInfo info{};
  if (iitGetImageInfo(path, &info) == 0 && info.width > 0 && info.height > 0 && info.width <= kMaxSide &&
      info.height <= kMaxSide) {
    const itlRect whole = {0, 0, info.width, info.height};
    const itlRect all = {0, 0, 160, 120};
    iitReadImage(path, &screen, &whole, &all);
    iitReadImage(path, &screen, &whole, &all);
    const itlRect piece = {info.width / 3, info.height / 3, 64, 48};
    const itlRect same = {8, 8, 64, 48};
    iitReadImage(path, &screen, &piece, &same);
    const itlRect small = {0, 0, 8, 6};
    iitReadImage(path, &screen, &small, &all);
    if (itlImage *copy = iitGetImage(path, &piece, 32, 24, 3)) {
      itlDeallocateImage(copy);
      itlFree(copy);
    }
  }
  iitForceFileClose();
  ut_UnlockIIT();
}
