// The waypoint marker pictures and the disc mask, drawn once on first use.
#include <cmath>
#include <mutex>

#include "view3d/route/r3d_route.h"

namespace {

constexpr uint16_t kBlue = 0x0010, kWhite = 0xFFFF;

// Digits of 3 x 5 pixels, a row a byte of three bits, the leftmost high.
constexpr uint8_t kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

uint16_t gPictures[R3D_POINTS][R3D_MARKER_PIXELS];
int16_t gMask[R3D_MARKER_PIXELS];
std::once_flag gDrawn;

// Distance of a pixel's centre from the disc's centre (7.5, 8).
double FromCentre(int32_t x, int32_t y) { return std::hypot(x + 0.5 - 8.0, y + 0.5 - 8.5); }

void Digit(uint16_t *p, int32_t d, int32_t x0)
{
  for (int32_t r = 0; r < 5; ++r)
    for (int32_t c = 0; c < 3; ++c)
      if (kDigits[d][r] & (4 >> c)) p[(6 + r) * R3D_MARKER_WIDTH + x0 + c] = kBlue;
}

void Draw()
{
  for (int32_t y = 0; y < R3D_MARKER_HEIGHT; ++y)
    for (int32_t x = 0; x < R3D_MARKER_WIDTH; ++x)
      gMask[y * R3D_MARKER_WIDTH + x] = (y >= 1 && y <= 15 && FromCentre(x, y) < 7.0) ? -1 : 0;
  for (int32_t i = 1; i < R3D_POINTS; ++i) {
    uint16_t *p = gPictures[i];
    for (int32_t y = 0; y <= 16; ++y)
      for (int32_t x = 0; x < R3D_MARKER_WIDTH; ++x) {
        const double d = FromCentre(x, y);
        if (gMask[y * R3D_MARKER_WIDTH + x])
          p[y * R3D_MARKER_WIDTH + x] = kWhite;
        else if (d < 8.3)
          p[y * R3D_MARKER_WIDTH + x] = kBlue;
      }
    // The pin, narrowing to its foot.
    for (int32_t y = 17; y <= 27; ++y)
      for (int32_t x = 7 - (y < 21); x <= 8 + (y < 21); ++x) p[y * R3D_MARKER_WIDTH + x] = kBlue;
    if (i < 10) {
      Digit(p, i, 6);
    } else {
      Digit(p, i / 10, 4);
      Digit(p, i % 10, 9);
    }
  }
  // Picture 0: a cross.
  for (int32_t k = 2; k < 14; ++k)
    for (int32_t w = 0; w < 2; ++w) {
      gPictures[0][(k + 2) * R3D_MARKER_WIDTH + k + w - (w && k == 13)] = kBlue;
      gPictures[0][(k + 2) * R3D_MARKER_WIDTH + 15 - k - w + (w && k == 13)] = kBlue;
    }
}

}  // namespace

const uint16_t *R3DMarkerPicture(int32_t i)
{
  std::call_once(gDrawn, Draw);
  return gPictures[i < 0 || i >= R3D_POINTS ? 0 : i];
}

const int16_t *R3DMarkerInvMask(void)
{
  std::call_once(gDrawn, Draw);
  return gMask;
}
