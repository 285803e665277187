// Rectangles of the transform library and their clipping with scale.
#include <algorithm>

#include "imaging/transform/itl_image.h"

itlRect *itlSetRect(itlRect *rect, int32_t x, int32_t y, int32_t width, int32_t height)
{
  rect->x = x;
  rect->y = y;
  rect->width = width;
  rect->height = height;
  return rect;
}

int32_t itlRectIntersect(const itlRect *a, const itlRect *b, itlRect *out)
{
  const int32_t x = std::max(a->x, b->x);
  const int32_t y = std::max(a->y, b->y);
  out->width = std::min(a->x + a->width, b->x + b->width) - x;
  out->height = std::min(a->y + a->height, b->y + b->height) - y;
  out->x = x;
  out->y = y;
  return out->width >= 1 && out->height >= 1;
}

namespace {

constexpr int64_t kOne = 0x40000;  // 1.0 in 18-bit fractions

// v x r / 2^18 rounded half up; r = 1.0 leaves v as it is. The ratios and
// products are 64-bit, so sides of 8192 pixels and more clip correctly.
int64_t Scale(int64_t v, int64_t r)
{
  if (r == kOne) return v;
  return ((((uint64_t)v * (uint64_t)r) >> 17) + 1) >> 1;
}

// Clips the span (pos, len) against 0..limit and moves the other span
// (opos, olen) by the ratio r between them; false when a span empties.
bool ClipSpan(int64_t &pos, int64_t &len, int64_t limit, int64_t &opos, int64_t &olen, int64_t r)
{
  if (pos < 0) {
    len += pos;
    if (len < 1) return false;
    const int64_t k = Scale(-pos, r);
    opos += k;
    olen -= k;
    if (olen < 1) return false;
    pos = 0;
  }
  if (pos + len > limit) {
    len = limit - pos;
    if (len < 1) return false;
    olen = Scale(len, r);
    // A span scaled down to nothing is nothing to copy (and no ratio to
    // divide by afterwards).
    if (olen < 1) return false;
  }
  return true;
}

}  // namespace

int32_t itlCheckRects(const itlImage *srcImage, const itlImage *dstImage, itlRect *srcRect, itlRect *dstRect)
{
  if (srcRect->width < 1 || srcRect->height < 1 || dstRect->width < 1 || dstRect->height < 1) return 0;
  int64_t sx = srcRect->x, sy = srcRect->y, sw = srcRect->width, sh = srcRect->height;
  int64_t dx = dstRect->x, dy = dstRect->y, dw = dstRect->width, dh = dstRect->height;
  bool ok = true;
  // The source first, with the destination-to-source ratios as passed ...
  ok = ok && ClipSpan(sx, sw, srcImage->width, dx, dw, (dw << 18) / sw);
  ok = ok && ClipSpan(sy, sh, srcImage->height, dy, dh, (dh << 18) / sh);
  // ... then the destination, with ratios of the clipped rectangles.
  ok = ok && ClipSpan(dx, dw, dstImage->width, sx, sw, (sw << 18) / dw);
  ok = ok && ClipSpan(dy, dh, dstImage->height, sy, sh, (sh << 18) / dh);
  itlSetRect(srcRect, (int32_t)sx, (int32_t)sy, (int32_t)sw, (int32_t)sh);
  itlSetRect(dstRect, (int32_t)dx, (int32_t)dy, (int32_t)dw, (int32_t)dh);
  return ok ? 1 : 0;
}
