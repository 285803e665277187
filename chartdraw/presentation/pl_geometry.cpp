// Chart-area geometry: large-symbol scaling, chart-area size and rotation.
#include "chartdraw/presentation/pl_geometry.h"

#include <algorithm>
#include <cmath>

#include "chartdraw/presentation/plu_utils.h"

// Carries points from a map's view pixels to the chart area in a fixed order: placement, rotation,
// then doubling in large-symbol mode. The mode, the area sizes and the rotation context live in
// plReOeData, the optional placement in two file-local variables. Rotation is done at the normal
// size, so in large mode the Manage functions switch the area down and back up around it. Without
// a rotation context points pass through unrotated.
PlReOeData plReOeData = {nullptr, nullptr, nullptr, 512, 512, 1024, 1024, PL_LARGE_SYMBOLS_OFF, 2};

// Replaces the whole record, mode and update request included. The pointers are taken over as they
// are, so the contexts and the mask must outlive their use here.
void plt_initPlReOeData(const PlReOeData *record) { plReOeData = *record; }
void plt_SetOldEyes(int32_t mode) { plReOeData.largeSymbols = mode; }
int32_t plt_GetOldEyes(void) { return plReOeData.largeSymbols; }
void plt_SetchArUpdateReq(int32_t value) { plReOeData.updateRequest = value; }
int32_t plt_GetchArUpdateReq(void) { return plReOeData.updateRequest; }

namespace {

PlMapPlacement placement;
bool placed = false;

int32_t Place(double scale, double offset, int32_t v)
{
  // Far beyond any chart area: kept where the drawing's clipping copes.
  constexpr double kLimit = 1 << 24;
  // Clamped while still a double, so a large scale cannot overflow the conversion; even doubled,
  // the limit fits in 32 bits. With scale 0.5 and offset 100, 11 gives 105.5 and rounds to 106.
  const double p = std::clamp(scale * v + offset, -kLimit, kLimit);
  return static_cast<int32_t>(std::lround(p));
}

}  // namespace

// The placement is copied, so the caller's record need not stay alive; null only clears the flag.
void pl_SetMapPlacement(const PlMapPlacement *p)
{
  placed = p != nullptr;
  if (p) placement = *p;
}

void pl_PlaceVectorialData(int32_t *points, int32_t count)
{
  if (!placed) return;
  for (int32_t i = 0; i < count; ++i) {
    points[2 * i] = Place(placement.scaleX, placement.offsetX, points[2 * i]);
    points[2 * i + 1] = Place(placement.scaleY, placement.offsetY, points[2 * i + 1]);
  }
}

void pl_PlaceBox(int32_t *x1, int32_t *y1, int32_t *x2, int32_t *y2)
{
  if (!placed) return;
  // A negative scale swaps the corners: with scale -1 and offset 100, 10 to 30 becomes 90 to 70,
  // hence the sorting below.
  int32_t box[4] = {*x1, *y1, *x2, *y2};
  pl_PlaceVectorialData(box, 2);
  *x1 = std::min(box[0], box[2]);
  *x2 = std::max(box[0], box[2]);
  *y1 = std::min(box[1], box[3]);
  *y2 = std::max(box[1], box[3]);
}

static bool pl_SUB_Large(void) { return plReOeData.largeSymbols == PL_LARGE_SYMBOLS_ON; }

QMX_Status plt_OldEyesPointOnChartArea(GrPoint *point)
{
  if (pl_SUB_Large()) {
    point->x *= 2;
    point->y *= 2;
  }
  return QMX_SUCCESS;
}

QMX_Status plt_ReverseOldEyesPointOnChartArea(GrPoint *point)
{
  if (pl_SUB_Large()) {
    point->x /= 2;
    point->y /= 2;
  }
  return QMX_SUCCESS;
}

QMX_Status plt_OldEyesVectorialData(int32_t *points, int32_t count)
{
  if (pl_SUB_Large())
    for (int32_t i = 0; i < 2 * count; ++i) points[i] *= 2;
  return QMX_SUCCESS;
}

QMX_Status plt_setChartAreaDim(int32_t mode, int32_t initialise)
{
  const bool large = mode == PL_LARGE_SYMBOLS_ON;
  const int32_t w = large ? plReOeData.largeWidth : plReOeData.normalWidth;
  const int32_t h = large ? plReOeData.largeHeight : plReOeData.normalHeight;
  RotContext *rot = plReOeData.rotation;
  // The origin is scaled relative to its present value, so calls with initialise 0 must alternate
  // between large and normal. Two large calls in a row would multiply it by four. Going down and
  // up again gives back even origins exactly.
  if (initialise == 0 && rot) {
    if (large) {
      rot->dstOrgX *= 2;
      rot->dstOrgY *= 2;
    } else {
      rot->dstOrgX /= 2;
      rot->dstOrgY /= 2;
    }
  }
  const QMX_Status status = plu_SetChartAreaDimension(w, h, initialise == 1);
  if (qmx_IsFatal(status)) return status;
  // The centre follows the size: (256, 256) for a 512 x 512 area, (512, 512) for 1024 x 1024.
  if (rot) {
    gr_SetCenterOfRotation(rot, w / 2, h / 2);
    gr_SetRotationAreaDim(rot, w, h);
  }
  // Later size switches leave the fill context as it was initialised.
  if (initialise == 1 && plReOeData.polyFill && plReOeData.polyFillMask)
    return gr_PolyFillInit(plReOeData.polyFill, w, h, plReOeData.polyFillMask);
  return QMX_SUCCESS;
}

int32_t pl_RotationDegrees(const RotContext *rotation)
{
  if (!rotation) return 0;
  // The angle is in radians; the cast drops the fraction, so 0.9 and -0.9 degrees both count as 0.
  return static_cast<int32_t>(rotation->angle * 180.0 / M_PI);
}

QMX_Status pl_RotatePointOnChartArea(const GrPoint *point, int32_t direction, GrPoint *out)
{
  const RotContext *rot = plReOeData.rotation;
  if (!rot) {
    *out = *point;
    return QMX_SUCCESS;
  }
  if (direction == 1) return gr_RotatePointFromCenter(rot, point->x, point->y, &out->x, &out->y);
  return gr_PutStraightPointToCenter(rot, point->x, point->y, &out->x, &out->y);
}

QMX_Status pl_RotateVectorialData(const RotContext *rotation, int32_t *points, int32_t count, int32_t direction)
{
  // The rotation argument only decides whether to turn at all; the turning itself uses the context
  // in plReOeData.
  if (pl_RotationDegrees(rotation) == 0) return QMX_SUCCESS;
  for (int32_t i = 0; i < count; ++i) {
    GrPoint p = {points[2 * i], points[2 * i + 1]}, q;
    const QMX_Status status = pl_RotatePointOnChartArea(&p, direction, &q);
    // A fatal status leaves the points before this one rotated and the rest unrotated.
    if (qmx_IsFatal(status)) return status;
    points[2 * i] = q.x;
    points[2 * i + 1] = q.y;
  }
  return QMX_SUCCESS;
}

QMX_Status pl_ManagePointOnChartArea(const GrPoint *point, int32_t direction, GrPoint *out, int32_t resize)
{
  const bool switchSize = pl_SUB_Large() && resize;
  GrPoint in = *point;
  // Placement applies only on the way to the screen; the other direction ends in chart-area
  // pixels, not in those of a placed map.
  if (direction == 1) {
    int32_t xy[2] = {in.x, in.y};
    pl_PlaceVectorialData(xy, 1);
    in = {xy[0], xy[1]};
  }
  if (switchSize) plt_setChartAreaDim(PL_LARGE_SYMBOLS_OFF, 0);
  const QMX_Status status = pl_RotatePointOnChartArea(&in, direction, out);
  // The large size is restored before the status is tested, so a failed rotation cannot leave the
  // area small.
  if (switchSize) plt_setChartAreaDim(PL_LARGE_SYMBOLS_ON, 0);
  if (qmx_IsFatal(status)) return status;
  return direction == 1 ? plt_OldEyesPointOnChartArea(out) : plt_ReverseOldEyesPointOnChartArea(out);
}

QMX_Status pl_ManageVectorialData(const RotContext *rotation, int32_t *points, int32_t count, int32_t direction)
{
  if (direction == 1) pl_PlaceVectorialData(points, count);
  // Below one whole degree the size switches are skipped too, since pl_RotateVectorialData would
  // change nothing.
  if (pl_RotationDegrees(rotation) != 0) {
    const bool large = pl_SUB_Large();
    if (large) plt_setChartAreaDim(PL_LARGE_SYMBOLS_OFF, 0);
    const QMX_Status status = pl_RotateVectorialData(rotation, points, count, direction);
    if (large) plt_setChartAreaDim(PL_LARGE_SYMBOLS_ON, 0);
    if (qmx_IsFatal(status)) return status;
  }
  return plt_OldEyesVectorialData(points, count);
}
