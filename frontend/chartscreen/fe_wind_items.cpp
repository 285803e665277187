// The wind arrow, its barbs and the lay line around the ship on the sailing
// page, drawn and erased in XOR mode from saved copies.
#include <cmath>

#include "frontend/chartscreen/fe_overlay_draw.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/chartscreen/fe_wind.h"
#include "frontend/task/fe_context.h"
#include "frontend/task/fe_try.h"
#include "kernel/navmaths/nv_position.h"

// Works out the wind arrow, its barbs and the dashed lay line from the stored wind and the ship's
// position, and paints them in XOR mode so that painting the same shapes again takes them off.
// fe_AddWindData stores the wind, fe_PlaceWindItems computes and draws, and fe_RemoveWindItems
// erases. Each draw saves a copy of what it painted, and the erase works from that copy, so the
// geometry may change in between. The states 2 and 3 turn away a second draw or a second erase,
// which would flip the pixels back. Items already on the picture must therefore be removed before
// a new placing can show.
WindItemsRecord WindItems;

namespace {

constexpr double kPi = 3.141592654;
constexpr double kRad = kPi / 180.0;

// The pen is the XOR of the two colours, so painting swaps one for the other. With 14 and 0xFFFF
// the pen is 0xFFF1: a 0xFFFF pixel becomes 14, and the second painting makes it 0xFFFF again.
QMX_Status XorColour(ToolkitWindow *window, const uint16_t colour[2])
{
  FE_TRY(fe_SetChartAreaMode(window, GR_MODE_XOR));
  return fe_SetChartAreaColour(window, WDA_DRAW, (uint16_t)(colour[0] ^ colour[1]));
}

// Thickens the arrow by drawing it three times, the second and third shifted by one pixel to
// either side. Pixels hit twice cancel out in XOR mode, but the erase repeats the same three
// strokes and so still restores the picture.
QMX_Status DrawArrows(ToolkitWindow *window, uint16_t colour, const ArrowRecord &arrow)
{
  FE_TRY(fe_DrawArrowOnChartArea(window, &scrfull, colour, &arrow));
  PointRecord a0, a1, b0, b1;
  fe_SUB_GetTripleSegment(arrow.startX, arrow.startY, arrow.endX, arrow.endY, &a0, &a1, &b0, &b1);
  ArrowRecord side = arrow;
  side.startX = a0.x, side.startY = a0.y, side.endX = a1.x, side.endY = a1.y;
  FE_TRY(fe_DrawArrowOnChartArea(window, &scrfull, colour, &side));
  side.startX = b0.x, side.startY = b0.y, side.endX = b1.x, side.endY = b1.y;
  return fe_DrawArrowOnChartArea(window, &scrfull, colour, &side);
}

}  // namespace

void fe_InitWindData(WindItemsRecord *r)
{
  *r = WindItemsRecord{};
  for (WindSegment &b : r->barbs) b = {0, 0, 10, 10};
  for (WindSegment &b : r->drawnBarbs) b = {0, 0, 10, 10};
  // The zeroed state would match neither a draw nor an erase, and nothing would ever be painted; 2
  // allows the first draw.
  r->windState = 2;
  r->layState = 2;
  r->windColour[0] = r->layColour[0] = 14;
  r->windColour[1] = r->layColour[1] = 0xFFFF;
  r->layShown = 0;
}

QMX_Status fe_InitWindData(FrontEndDB *)
{
  fe_InitWindData(&WindItems);
  return QMX_SUCCESS;
}

void fe_AddWindData(WindItemsRecord *r, WindValues *v)
{
  if (v->speed == r->wind.speed && v->direction == r->wind.direction && v->angle == r->wind.angle) {
    v->changed = 0;
    return;
  }
  // Set before the copy, so that the stored record carries the 1 that fe_PlaceWindItems waits for.
  // Later unchanged values leave that stored flag alone.
  v->changed = 1;
  r->wind = *v;
}

void fe_SUB_GetTripleSegment(int32_t x0, int32_t y0, int32_t x1, int32_t y1, PointRecord *a0, PointRecord *a1,
                             PointRecord *b0, PointRecord *b1)
{
  *a0 = *b0 = {x0, y0};
  *a1 = *b1 = {x1, y1};
  if (x0 == x1 && y0 == y1) return;
  // The slope is rounded to the nearest multiple of 45 degrees, and the neighbours are shifted
  // across that direction. For dx 10, dy 4 the angle is 21.8, k is 0 and the neighbours lie one
  // pixel above and below; for dx 10, dy 5 it is 26.6, k is 45 and they shift by (-1, 1) and (1,
  // -1). A vertical segment keeps 90, which avoids dividing by zero.
  int32_t k = 90;
  if (x1 != x0) {
    const double deg = std::atan((double)(y1 - y0) / (double)(x1 - x0)) / kRad;
    k = (int32_t)std::floor(deg / 45.0 + 0.5) * 45;
  }
  int32_t ax = 0, ay = 0, bx = 0, by = 0;
  switch (k) {
  case 0: ay = 1, by = -1; break;
  case 45: ax = -1, ay = 1, bx = 1, by = -1; break;
  case -45: ax = -1, ay = -1, bx = 1, by = 1; break;
  default: ax = -1, bx = 1; break;  // 90 and -90
  }
  *a0 = {x0 + ax, y0 + ay};
  *a1 = {x1 + ax, y1 + ay};
  *b0 = {x0 + bx, y0 + by};
  *b1 = {x1 + bx, y1 + by};
}

QMX_Status fe_SUB_DrawTripleLineSegment(ToolkitWindow *window, const WindSegment *s)
{
  PointRecord a0, a1, b0, b1;
  fe_SUB_GetTripleSegment(s->x, s->y, s->x + s->dx, s->y + s->dy, &a0, &a1, &b0, &b1);
  // Both ends of a neighbour are shifted alike, so dx and dy hold for all three lines and only the
  // start points differ.
  const DrawLineRecord lines[3] = {{s->x, s->y, s->dx, s->dy}, {a0.x, a0.y, s->dx, s->dy}, {b0.x, b0.y, s->dx, s->dy}};
  for (const DrawLineRecord &l : lines) FE_TRY(fe_DrawLineOnChartArea(window, &l));
  return QMX_SUCCESS;
}

QMX_Status fe_SUB_DrawCancelWindVector(ToolkitWindow *window, int32_t mode, WindItemsRecord *r)
{
  const bool draw = mode == 1 && r->windState == 2, erase = mode == 2 && r->windState == 3;
  if (!draw && !erase) return QMX_SUCCESS;
  FE_TRY(XorColour(window, r->windColour));
  const uint16_t colour = (uint16_t)(r->windColour[0] ^ r->windColour[1]);
  const ArrowRecord &arrow = draw ? r->arrow : r->drawnArrow;
  const WindSegment *barbs = draw ? r->barbs : r->drawnBarbs;
  FE_TRY(DrawArrows(window, colour, arrow));
  for (int32_t i = 0; i < 4; ++i) FE_TRY(fe_SUB_DrawTripleLineSegment(window, &barbs[i]));
  FE_TRY(fe_SetChartAreaMode(window, GR_MODE_COPY));
  // The state and the saved copy change only after the strokes are done, so they describe what is
  // on the picture.
  if (draw) {
    r->windState = 3;
    r->drawnArrow = r->arrow;
    for (int32_t i = 0; i < 4; ++i) r->drawnBarbs[i] = r->barbs[i];
  } else {
    r->windState = 2;
  }
  return QMX_SUCCESS;
}

QMX_Status fe_SUB_DrawCancelLayLineVector(ToolkitWindow *window, int32_t mode, WindItemsRecord *r)
{
  const bool draw = mode == 1 && r->layState == 2, erase = mode == 2 && r->layState == 3;
  if (!draw && !erase) return QMX_SUCCESS;
  FE_TRY(XorColour(window, r->layColour));
  FE_TRY(fe_SetChartAreaPattern(window, 1));
  const LinetypeRecord dashed = {4, 1, 1};
  FE_TRY(fe_SetChartAreaLinetype(window, &dashed));
  FE_TRY(fe_SUB_DrawTripleLineSegment(window, draw ? &r->lay : &r->drawnLay));
  FE_TRY(fe_SetChartAreaPattern(window, 0));
  FE_TRY(fe_SetChartAreaMode(window, GR_MODE_COPY));
  if (draw) {
    r->layState = 3;
    r->drawnLay = r->lay;
  } else {
    r->layState = 2;
  }
  return QMX_SUCCESS;
}

QMX_Status fe_PlaceWindItems(WindItemsRecord *r, ToolkitWindow *window, double course, int32_t x, int32_t y)
{
  if (r->wind.changed != 1) return QMX_SUCCESS;
  r->course = course;
  r->shipX = x;
  r->shipY = y;
  // Angles run from the y axis: sine gives x and cosine gives y.
  const double d = fe_GetDirectionAngle(r->wind.direction) * kRad;
  const double s = std::sin(d), c = std::cos(d);
  // The arrow passes through the ship, 72 pixels to each side. With d = 0 and the ship at (100,
  // 100) it starts at (100, 172) and ends at (100, 28).
  r->arrow = {(int32_t)(x + 72 * s), (int32_t)(y + 72 * c), (int32_t)(x - 72 * s), (int32_t)(y - 72 * c), 21, 14, 0};
  // The barbs are 10 pixels long and lean 30 degrees to either side of the line. For d = 0
  // truncation gives (-5, 8) and (5, 8), pointing away from the ship.
  const WindSegment left = {0, 0, (int32_t)(10 * std::sin(d - 30 * kRad)), (int32_t)(10 * std::cos(d - 30 * kRad))};
  const WindSegment right = {0, 0, (int32_t)(10 * std::sin(d + 30 * kRad)), (int32_t)(10 * std::cos(d + 30 * kRad))};
  const int32_t at[2][2] = {{(int32_t)(x + 72 * s), (int32_t)(y + 72 * c)},
                            {(int32_t)(x + 60 * s), (int32_t)(y + 60 * c)}};
  for (int32_t i = 0; i < 2; ++i) {
    r->barbs[2 * i] = {at[i][0], at[i][1], left.dx, left.dy};
    r->barbs[2 * i + 1] = {at[i][0], at[i][1], right.dx, right.dy};
  }
  // The angle is cut to whole degrees before the test, so 130.5 counts as 130 and shows no lay
  // line, while 59.9 counts as 59 and does.
  const int32_t w = (int32_t)std::fabs(r->wind.angle);
  if (w < 60 || w > 130) {
    // On the other tack the wind comes from the other side at the same angle. With course 10 and
    // wind angle 45 the wind is at 55, and the lay line runs at 55 + 45 = 100, which is the course
    // plus twice the angle.
    r->layAngle = (int32_t)nv_RoundTo360(course + 2.0 * r->wind.angle);
    r->layShown = 1;
  } else {
    r->layAngle = 0;
    r->layShown = 0;
  }
  const double a = r->layAngle * kRad;
  r->lay = {x, y, (int32_t)(600 * std::sin(a)), (int32_t)(600 * std::cos(a))};
  FE_TRY(fe_SUB_DrawCancelWindVector(window, 1, r));
  if (r->layShown == 1) FE_TRY(fe_SUB_DrawCancelLayLineVector(window, 1, r));
  return QMX_SUCCESS;
}

QMX_Status fe_RemoveWindItems(WindItemsRecord *r, ToolkitWindow *window)
{
  // The lay line is erased by its own state and not by layShown, which may have changed since it
  // was drawn.
  FE_TRY(fe_SUB_DrawCancelWindVector(window, 2, r));
  return fe_SUB_DrawCancelLayLineVector(window, 2, r);
}
