// The hit tests of the cursor picking, in view pixels.
#include <cmath>
#include <cstdlib>

#include "menus/pick/mm_pick.h"

namespace {
// Allowed horizontal half-widths of the point disc, rows 9 above to 9 below.
constexpr int32_t kDisc[19] = {3, 5, 6, 7, 8, 8, 9, 9, 9, 9, 9, 9, 9, 8, 8, 7, 6, 5, 3};
}  // namespace

int32_t fe_SUB_InPointDisc(int32_t cx, int32_t cy, int32_t x, int32_t y)
{
  // Row 0 lies nine pixels above the centre: y = cy - 9 gives row 0, where x may differ by at most
  // 3. The range check must come before the table read.
  const int32_t row = y - cy + 9;
  if (row < 0 || row > 18) return 0;
  return std::abs(x - cx) <= kDisc[row] ? 1 : 0;
}

int32_t fe_SUB_RejectLeg(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t px, int32_t py, int32_t tolerance)
{
  const bool vertical = x1 == x2, horizontal = y1 == y2;
  // The compare is strict, so a tolerance of 2 lets offsets 0 and 1 through.
  if (vertical && std::abs(px - x1) >= tolerance) return 1;
  if (horizontal && std::abs(py - y1) >= tolerance) return 1;
  const bool inX = px >= std::min(x1, x2) && px <= std::max(x1, x2);
  const bool inY = py >= std::min(y1, y2) && py <= std::max(y1, y2);
  if (vertical) return inY ? 0 : 1;
  if (horizontal) return inX ? 0 : 1;
  // A slanted leg is held only to its bounding box, without tolerance; the caller still has to
  // compare the distance.
  return inX && inY ? 0 : 1;
}

// The fraction is dropped: for leg (0,0)-(10,10) and point (5,3), k is 0.4, the foot (4,4), and
// 1.41 becomes 1.
void fe_SUB_CalcLegDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t px, int32_t py, int32_t *distance)
{
  const double dx = (double)x2 - x1, dy = (double)y2 - y1;
  const double ex = (double)px - x1, ey = (double)py - y1;
  const double dd = dx * dx + dy * dy;
  double fx = 0.0, fy = 0.0;
  // Coincident ends would divide by zero; the foot then stays on the first end.
  if (dd > 0.0) {
    // k is not clamped to 0..1, so the foot may lie beyond either end.
    const double k = (ex * dx + ey * dy) / dd;
    fx = dx != 0.0 ? dx * k : 0.0;
    fy = dy != 0.0 ? dy * k : 0.0;
  }
  *distance = (int32_t)std::hypot(fx - ex, fy - ey);
}

void fe_CalcNearest(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t px, int32_t py, int32_t *index)
{
  const double a = std::hypot((double)px - x1, (double)py - y1);
  const double b = std::hypot((double)px - x2, (double)py - y2);
  // A tie counts for the first end.
  if (index != nullptr && a <= b) --*index;
}
