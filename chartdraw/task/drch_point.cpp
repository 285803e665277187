// Points on the drawing task's chart area.
#include "chartdraw/task/drch_point.h"

#include "chartdraw/presentation/pl_geometry.h"

MapContext CurrentMapContext2[3];
RotContext drch_ChRotContext;

QMX_Status drch_ManagePointOnChartArea(const GrPoint *point, int32_t /*slot*/, int32_t direction, GrPoint *out)
{
  const bool turned = pl_RotationDegrees(&drch_ChRotContext) != 0;
  GrPoint p = *point;
  if (direction == 1) {
    plt_OldEyesPointOnChartArea(&p);
    *out = p;
    if (turned) return gr_RotatePointFromCenter(&drch_ChRotContext, p.x, p.y, &out->x, &out->y);
    return QMX_SUCCESS;
  }
  // Back to the chart: the turn is undone at the size it was made at, and
  // only then is the point halved.
  if (turned) gr_PutStraightPointToCenter(&drch_ChRotContext, p.x, p.y, &p.x, &p.y);
  plt_ReverseOldEyesPointOnChartArea(&p);
  *out = p;
  return QMX_SUCCESS;
}

QMX_Status drch_ConvMeterToRelPixel(const MeterPos *position, GrPoint *out, int32_t slot, int32_t insideOnly,
                                    int32_t *inside)
{
  const MapContext *map = &CurrentMapContext2[0];
  PixelPos pixel{};
  QMX_Status status = ch2_MeterToPixel(map, position, &pixel);
  if (status == 0x10008104u || status == 0x1000810Fu) {
    if (insideOnly) {
      *inside = 0;
      return QMX_SUCCESS;
    }
  } else if (status != QMX_SUCCESS) {
    return status;
  }
  ch2_IsPointInsideView(map, &pixel, 0, inside);
  if (insideOnly && !*inside) {
    *out = {-1, -1};
    return QMX_SUCCESS;
  }
  PixelPos relative{};
  ch2_RelativePixels(map, &pixel, &relative);
  const GrPoint p = {relative.x, relative.y};
  return drch_ManagePointOnChartArea(&p, slot, 1, out);
}
