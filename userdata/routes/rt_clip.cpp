// Cohen-Sutherland clipping of a segment in Mercator metres on the view
// rectangle, for legs whose far end's pixel would not fit in 32 bits.
#include <cmath>
#include <cstdio>

#include "userdata/routes/rt_route.h"

int32_t wx1 = 0, wy1 = 0, wx2 = 0, wy2 = 0;
int32_t Left = 0, Right = 1, Top = 2, Bottom = 3;

namespace {

int32_t Truncate(double v)
{
  if (!(v > -2147483648.0)) return INT32_MIN;
  if (v >= 2147483647.0) return INT32_MAX;
  return (int32_t)std::trunc(v);
}

}  // namespace

int32_t rt_ClipOnLine(int32_t *x, int32_t *y, int32_t lineX, int32_t lineY, int32_t otherX, int32_t otherY);

int32_t getCode(int32_t x, int32_t y)
{
  int32_t code = 0;
  if (x < wx1)
    code |= 1 << Left;
  else if (x > wx2)
    code |= 1 << Right;
  if (y < wy1)
    code |= 1 << Bottom;
  else if (y > wy2)
    code |= 1 << Top;
  return code;
}

// The slope is taken in double precision from the two ends and every cut
// is computed from the original end, so that a cut far from the view stays
// within a metre of the true line; only the stored ends are truncated.
int32_t Clip(int32_t *x, int32_t *y, int32_t otherX, int32_t otherY)
{
  return rt_ClipOnLine(x, y, otherX, otherY, otherX, otherY);
}

// Clip with the line through the end and (lineX, lineY) and the out-code of
// the other end (otherX, otherY).
int32_t rt_ClipOnLine(int32_t *x, int32_t *y, int32_t lineX, int32_t lineY, int32_t otherX, int32_t otherY)
{
  const double x0 = *x, y0 = *y;
  const double dx = (double)lineX - x0, dy = (double)lineY - y0;
  const int32_t otherCode = getCode(otherX, otherY);
  int32_t cx = *x, cy = *y;
  int32_t code = getCode(cx, cy);
  if (code == 0) return 0;
  for (int pass = 0; pass < 4 && code != 0; ++pass) {
    if (code & (1 << Left)) {
      if (dx == 0) break;
      cy = Truncate(y0 + dy * ((double)wx1 - x0) / dx);
      cx = wx1;
      code = getCode(cx, cy);
    }
    if (code & (1 << Right)) {
      if (dx == 0) break;
      cy = Truncate(y0 + dy * ((double)wx2 - x0) / dx);
      cx = wx2;
      code = getCode(cx, cy);
    }
    if (code & (1 << Top)) {
      if (dy == 0) break;
      cx = Truncate(x0 + dx * ((double)wy2 - y0) / dy);
      cy = wy2;
      code = getCode(cx, cy);
    }
    if (code & (1 << Bottom)) {
      if (dy == 0) break;
      cx = Truncate(x0 + dx * ((double)wy1 - y0) / dy);
      cy = wy1;
      code = getCode(cx, cy);
    }
    if (code & otherCode) break;
  }
  *x = cx;
  *y = cy;
  return code == 0 ? 1 : 0;
}

int32_t Clip_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t left, int32_t bottom, int32_t right,
                  int32_t top, int32_t *ox1, int32_t *oy1, int32_t *ox2, int32_t *oy2)
{
  wx1 = left;
  wy1 = bottom;
  wx2 = right;
  wy2 = top;
  *ox1 = x1;
  *oy1 = y1;
  *ox2 = x2;
  *oy2 = y2;
  const int32_t c1 = getCode(x1, y1), c2 = getCode(x2, y2);
  if (c1 == 0 && c2 == 0) return 0;
  if (c1 & c2) return -1;
  if (y1 == y2) {
    *ox1 = wx1;
    *ox2 = wx2;
    return -1;
  }
  if (x1 == x2) {
    *oy1 = wy1;
    *oy2 = wy2;
    return -1;
  }
  const int32_t first = Clip(ox1, oy1, x2, y2);
  // The second end is cut on the same line, through the first end as given.
  const int32_t second = rt_ClipOnLine(ox2, oy2, x1, y1, *ox1, *oy1);
  return (second ? 2 : 0) + (first ? 1 : 0);
}
