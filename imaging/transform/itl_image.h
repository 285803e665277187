// The image record and the transform library under the image toolkit.
//
// An itlImage is a block of 16-bit RGB565 or 24-bit RGB pixels; the library
// copies a rectangle of one image into a rectangle of another (clipped,
// scaled by nearest neighbour or bilinear sampling, converted from 24 to 16
// bits where the depths differ), rotates an image and applies a general
// 2 x 2 linear transformation about chosen centres. Every per-pixel loop is
// integer fixed point (the board has no floating-point unit): the scale
// steps are 18-bit fractions, the rotation 12-bit, the transformation
// 14-bit, and bilinear weights come from the 8 x 8 table that itlInit fills.
//
// There is no 16-bit to 24-bit variant of any operation: such a pair does
// nothing. No state but the weight tables, no locks: callers that share an
// image serialise themselves.
//
//   itlInit();
//   itlImage src, dst;
//   itlAllocateImage(&src, 640, 480, 3, 1);
//   itlAllocateImage(&dst, 320, 240, 2, 1);
//   itlCopyImage(&src, &dst, nullptr, nullptr, ITL_BILINEAR);  // halve it
//   itlDeallocateImage(&src);
//   itlDeallocateImage(&dst);
#pragma once

#include <cstddef>
#include <cstdint>

#include "gui/graphics/gr_image_records.h"

// Interpolation methods. ITL_PLAIN is chosen by itlCopyImage itself when
// both rectangles have the same size; passed for rectangles of different
// sizes it samples the nearest pixel.
enum : int32_t { ITL_NEAREST = 0, ITL_BILINEAR = 1, ITL_PLAIN = 2 };

// Bilinear weights by sub-pixel position fy x 8 + fx (eighths): the pixel
// itself, its right, lower and diagonal neighbours; each entry's four add
// up to 32. gBiLin packs them one a byte, LT in the lowest.
extern uint32_t gLT[64];
extern uint32_t gRT[64];
extern uint32_t gLB[64];
extern uint32_t gRB[64];
extern uint32_t gBiLin[64];

// Fills the weight tables; must run before any bilinear operation, again
// is harmless.
void itlInit(void);

// The toolkit's one allocation pair (plain heap).
void *itlMalloc(size_t size);
void itlFree(void *pointer);

// Sets the image's size fields and allocates its pixels (zero-filled when
// clear is non-zero); 1, or 0 with pixels null when allocation failed.
int32_t itlAllocateImage(itlImage *image, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t clear);
// Releases pixels a former itlAllocateImage gave (pixels null, size 0).
void itlDeallocateImage(itlImage *image);

itlRect *itlSetRect(itlRect *rect, int32_t x, int32_t y, int32_t width, int32_t height);
// out = a and b's overlap (written in every case); 1 when it is not empty.
int32_t itlRectIntersect(const itlRect *a, const itlRect *b, itlRect *out);
// Clips the source rectangle to the source image, then the destination
// rectangle to the destination image, each time shrinking the other side
// by the scale between them; 1 when something is left to copy, else 0.
int32_t itlCheckRects(const itlImage *srcImage, const itlImage *dstImage, itlRect *srcRect, itlRect *dstRect);

// Copies srcRect of srcImage into dstRect of dstImage, scaled by method
// (ITL_NEAREST or ITL_BILINEAR; a plain copy when the sizes are equal). A
// null rectangle is the whole image; the caller's rectangles are not
// changed. 0 when nothing was left after clipping or the depths have no
// variant, 1 when something was copied.
int32_t itlCopyImage(const itlImage *srcImage, itlImage *dstImage, const itlRect *srcRect, const itlRect *dstRect,
                     int32_t method);

// Rotates srcImage by angle degrees about its centre into dstImage about
// its centre; destination pixels with no source stay as they were. 1 when
// the depths and method have a variant, else 0.
int32_t itlRotateImage(const itlImage *srcImage, itlImage *dstImage, int32_t srcCentreX, int32_t srcCentreY,
                       int32_t dstCentreX, int32_t dstCentreY, float angle, int32_t method);
// matrix[0..3] maps destination offsets (u, v) from dstCentre to source
// offsets from srcCentre: (m0 u + m1 v, m2 u + m3 v). Result as above.
int32_t itlTransformImage(const itlImage *srcImage, itlImage *dstImage, int32_t srcCentreX, int32_t srcCentreY,
                          int32_t dstCentreX, int32_t dstCentreY, const float *matrix, int32_t method);
// Scales by scaleX, scaleY (above 1 enlarges) and rotates by angle degrees
// through itlTransformImage.
int32_t itlScaleRotateImage(const itlImage *srcImage, itlImage *dstImage, int32_t srcCentreX, int32_t srcCentreY,
                            int32_t dstCentreX, int32_t dstCentreY, float scaleX, float scaleY, float angle,
                            int32_t method);

// The variants behind the three dispatchers; the copies take rectangles
// they clip in place.
int32_t itlCopyImage_16to16(const itlImage *src, itlImage *dst, itlRect *s, itlRect *d);
int32_t itlCopyImage_16to16Near(const itlImage *src, itlImage *dst, itlRect *s, itlRect *d);
int32_t itlCopyImage_16to16Linear(const itlImage *src, itlImage *dst, itlRect *s, itlRect *d);
int32_t itlCopyImage_24to16(const itlImage *src, itlImage *dst, itlRect *s, itlRect *d);
int32_t itlCopyImage_24to16Near(const itlImage *src, itlImage *dst, itlRect *s, itlRect *d);
int32_t itlCopyImage_24to16Linear(const itlImage *src, itlImage *dst, itlRect *s, itlRect *d);
int32_t itlCopyImage_24to24(const itlImage *src, itlImage *dst, itlRect *s, itlRect *d);
int32_t itlCopyImage_24to24Near(const itlImage *src, itlImage *dst, itlRect *s, itlRect *d);
int32_t itlCopyImage_24to24Linear(const itlImage *src, itlImage *dst, itlRect *s, itlRect *d);

#define ITL_ROTATE_ARGS                                                                                               \
  const itlImage *src, itlImage *dst, int32_t srcCentreX, int32_t srcCentreY, int32_t dstCentreX, int32_t dstCentreY, \
      float angle
void itlRotateImage_16to16Near(ITL_ROTATE_ARGS);
void itlRotateImage_16to16Linear(ITL_ROTATE_ARGS);
void itlRotateImage_24to16Near(ITL_ROTATE_ARGS);
void itlRotateImage_24to16Linear(ITL_ROTATE_ARGS);
void itlRotateImage_24to24Near(ITL_ROTATE_ARGS);
void itlRotateImage_24to24Linear(ITL_ROTATE_ARGS);
#undef ITL_ROTATE_ARGS

#define ITL_TRANSFORM_ARGS                                                                                            \
  const itlImage *src, itlImage *dst, int32_t srcCentreX, int32_t srcCentreY, int32_t dstCentreX, int32_t dstCentreY, \
      const float *matrix
void itlTransformImage_16to16Near(ITL_TRANSFORM_ARGS);
void itlTransformImage_16to16Linear(ITL_TRANSFORM_ARGS);
void itlTransformImage_24to16Near(ITL_TRANSFORM_ARGS);
void itlTransformImage_24to16Linear(ITL_TRANSFORM_ARGS);
void itlTransformImage_24to24Near(ITL_TRANSFORM_ARGS);
void itlTransformImage_24to24Linear(ITL_TRANSFORM_ARGS);
#undef ITL_TRANSFORM_ARGS
