// General 2 x 2 linear transformation of an image about chosen centres,
// 14-bit fixed point, and scaling with rotation through it.
#include <cmath>

#include "imaging/transform/itl_affine.h"
#include "imaging/transform/itl_image.h"

namespace {

// Both samplings accept one column and one row less than the source has.
itl::Affine TransformOf(int32_t sx, int32_t sy, int32_t dx, int32_t dy, const float *m)
{
  itl::Affine a{{0, 0, 0, 0}, 14, sx, sy, dx, dy, 1};
  // Scales to 15 fraction bits, then adds 1 and halves, which rounds to 14 bits: 0.5 gives 16384,
  // then 16385 >> 1 = 8192. The shift rounds down, so -1.0 gives -32767 >> 1 = -16384 exactly.
  for (int i = 0; i < 4; ++i) a.m[i] = ((int64_t)std::trunc((double)m[i] * 32768.0) + 1) >> 1;
  return a;
}

}  // namespace

ITL_AFFINE_VARIANT(itlTransformImage_16to16Near, Fmt16to16, AffineNear, const float *, TransformOf)
ITL_AFFINE_VARIANT(itlTransformImage_16to16Linear, Fmt16to16, AffineLinear, const float *, TransformOf)
ITL_AFFINE_VARIANT(itlTransformImage_24to16Near, Fmt24to16, AffineNear, const float *, TransformOf)
ITL_AFFINE_VARIANT(itlTransformImage_24to16Linear, Fmt24to16, AffineLinear, const float *, TransformOf)
ITL_AFFINE_VARIANT(itlTransformImage_24to24Near, Fmt24to24, AffineNear, const float *, TransformOf)
ITL_AFFINE_VARIANT(itlTransformImage_24to24Linear, Fmt24to24, AffineLinear, const float *, TransformOf)

int32_t itlTransformImage(const itlImage *srcImage, itlImage *dstImage, int32_t srcCentreX, int32_t srcCentreY,
                          int32_t dstCentreX, int32_t dstCentreY, const float *matrix, int32_t method)
{
  // The entries carry no key, so their position alone tells them apart: depth pair first, nearest
  // before bilinear, the same order as the table itlRotateImage hands to this dispatcher.
  static constexpr itl::AffineVariant<const float *> kVariants[6] = {
      itlTransformImage_16to16Near,   itlTransformImage_16to16Linear, itlTransformImage_24to16Near,
      itlTransformImage_24to16Linear, itlTransformImage_24to24Near,   itlTransformImage_24to24Linear};
  return itl::AffineDispatch(kVariants, srcImage, dstImage, srcCentreX, srcCentreY, dstCentreX, dstCentreY, matrix,
                             method);
}

int32_t itlScaleRotateImage(const itlImage *srcImage, itlImage *dstImage, int32_t srcCentreX, int32_t srcCentreY,
                            int32_t dstCentreX, int32_t dstCentreY, float scaleX, float scaleY, float angle,
                            int32_t method)
{
  const float rad = itl::Radians(angle);
  const float c = std::cos(rad), s = std::sin(rad);
  // The matrix leads from destination back to source, so the scales divide: with scaleX 2 and
  // angle 0, m0 is 0.5 and destination offset 10 reads source offset 5, which enlarges. Each row
  // is divided by its own scale, so scaleX and scaleY act along the source's axes. Neither scale
  // may be 0, as TransformOf could not convert an infinite entry to an integer.
  const float matrix[4] = {c / scaleX, -s / scaleX, s / scaleY, c / scaleY};
  return itlTransformImage(srcImage, dstImage, srcCentreX, srcCentreY, dstCentreX, dstCentreY, matrix, method);
}
