// Opens a photo fitted into a box as the port guide's photo viewer does
// (Open_Image in fit mode) and writes the drawn part as a binary PPM, the
// two-byte pixels widened to eight bits a channel:
//
//   photo-fit PHOTO WIDTH HEIGHT OUT.ppm
//
// Used by tools/pillow-fit-check to compare the fitted photo with an
// independent resize.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "imaging/toolkit/iit_toolkit.h"
#include "portguide/photoopen/krm_photo.h"

int main(int argc, char **argv)
{
  if (argc != 5) {
    std::fprintf(stderr, "usage: photo-fit PHOTO WIDTH HEIGHT OUT.ppm\n");
    return 2;
  }
  const int32_t width = std::atoi(argv[2]), height = std::atoi(argv[3]);
  if (width < 1 || height < 1 || width > 4096 || height > 4096) {
    std::fprintf(stderr, "photo-fit: a box of 1 to 4096 pixels a side\n");
    return 2;
  }
  if (InitializeIIToolkit() != QMX_SUCCESS) {
    std::fprintf(stderr, "photo-fit: the image reader did not start\n");
    return 1;
  }
  std::vector<uint16_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFFFF);
  KrmImageData req = {};
  std::snprintf(req.path, sizeof req.path, "%s", argv[1]);
  req.width = width;
  req.height = height;
  req.mode = KRM_IMAGE_FIT;
  req.pixels = pixels.data();
  itlRect rect = {0, 0, width, height};
  iitImageInfo info = {};
  QMX_Status st = KRM_IMAGE_ERROR;
  if (ut_LockIIT() == 0) {
    st = Open_Image(&req, &rect, &info);
    ut_UnlockIIT();
  }
  ShutdownIIT();
  if (st != QMX_SUCCESS) {
    std::fprintf(stderr, "photo-fit: %s not read (%08x)\n", argv[1], st);
    return 1;
  }
  // The fitted box, as the opener sizes it.
  int32_t w = width, h = height;
  const float sx = (float)width / (float)info.width, sy = (float)height / (float)info.height;
  if (sx > sy)
    w = (int32_t)((float)info.width * sy);
  else
    h = (int32_t)(sx * (float)info.height);
  std::FILE *out = std::fopen(argv[4], "wb");
  if (out == nullptr) {
    std::fprintf(stderr, "photo-fit: cannot write %s\n", argv[4]);
    return 1;
  }
  std::fprintf(out, "P6\n%d %d\n255\n", w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const uint16_t p = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
      const int r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
      const unsigned char rgb[3] = {(unsigned char)(r << 3 | r >> 2), (unsigned char)(g << 2 | g >> 4),
                                    (unsigned char)(b << 3 | b >> 2)};
      std::fwrite(rgb, 1, 3, out);
    }
  const bool ok = std::fclose(out) == 0;
  std::printf("%s: %dx%d fitted into %dx%d as %dx%d\n", argv[1], info.width, info.height, width, height, w, h);
  return ok ? 0 : 1;
}
