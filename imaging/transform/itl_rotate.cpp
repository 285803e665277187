// Rotation of an image about chosen centres, 12-bit fixed point.
#include <cmath>

#include "imaging/transform/itl_affine.h"
#include "imaging/transform/itl_image.h"

namespace {

// cos and sin of the angle as 12-bit fractions, rounded; the matrix maps
// destination offsets to source offsets.
itl::Affine RotationOf(int32_t sx, int32_t sy, int32_t dx, int32_t dy, float angle)
{
  const double rad = itl::Radians(angle);
  const int64_t c = ((int64_t)std::trunc(std::cos(rad) * 8192.0) + 1) >> 1;
  const int64_t s = ((int64_t)std::trunc(std::sin(rad) * 8192.0) + 1) >> 1;
  // Nearest sampling accepts the whole source, bilinear one column and row
  // less (its neighbours must exist).
  return itl::Affine{{c, -s, s, c}, 12, sx, sy, dx, dy, 0};
}

}  // namespace

ITL_AFFINE_VARIANT(itlRotateImage_16to16Near, Fmt16to16, AffineNear, float, RotationOf)
ITL_AFFINE_VARIANT(itlRotateImage_16to16Linear, Fmt16to16, AffineLinear, float, RotationOf)
ITL_AFFINE_VARIANT(itlRotateImage_24to16Near, Fmt24to16, AffineNear, float, RotationOf)
ITL_AFFINE_VARIANT(itlRotateImage_24to16Linear, Fmt24to16, AffineLinear, float, RotationOf)
ITL_AFFINE_VARIANT(itlRotateImage_24to24Near, Fmt24to24, AffineNear, float, RotationOf)
ITL_AFFINE_VARIANT(itlRotateImage_24to24Linear, Fmt24to24, AffineLinear, float, RotationOf)

int32_t itlRotateImage(const itlImage *srcImage, itlImage *dstImage, int32_t srcCentreX, int32_t srcCentreY,
                       int32_t dstCentreX, int32_t dstCentreY, float angle, int32_t method)
{
  static constexpr itl::AffineVariant<float> kVariants[6] = {itlRotateImage_16to16Near, itlRotateImage_16to16Linear,
                                                             itlRotateImage_24to16Near, itlRotateImage_24to16Linear,
                                                             itlRotateImage_24to24Near, itlRotateImage_24to24Linear};
  return itl::AffineDispatch(kVariants, srcImage, dstImage, srcCentreX, srcCentreY, dstCentreX, dstCentreY, angle,
                             method);
}
