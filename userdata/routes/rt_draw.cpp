// Drawing of the route on the chart layout window: waypoint icons with
// their numbers, the legs (heavy for the active one), the rubber band of
// planning and the two-leg figure of a point being edited. Everything is
// drawn in XOR with the route colour XOR the sea colour, so that drawing a
// figure twice restores the chart; nothing is drawn before the overlay
// redraw reaches the route stage.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "chart/slots/cdt_context.h"
#include "chart/maps/ch2_convert.h"
#include "frontend/chartscreen/fe_cursor.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/chartscreen/fe_screen.h"
#include "gui/graphics/gr_context.h"
#include "gui/widgets/wdg_drawarea.h"
#include "gui/toolkit/wtk_core.h"
#include "userdata/routes/rt_internal.h"
#include "userdata/ud_chart_overlays.h"
#include "frontend/task/fe_ctx_chart.h"
#include "frontend/task/fe_ctx_follow.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_pointers.h"
#include "frontend/task/fe_ctx_route_edit.h"

namespace TE = ToolkitEvent;

namespace {

// Half the Mercator world in metres; twice its pixel width is one turn round the globe in Leg.
constexpr double kHalfWorld = 20038300.0;
// Lines are cut to this pixel frame before they reach the toolkit, so that
// no pixel arithmetic overflows.
constexpr double kFrame = 16384.0;

bool Allowed(void) { return REDRAW_GetStatus() >= 13; }
bool Large(const FrontEndDB *ctx) { return fe_PCONST_GetOldEyes(fe_CtxHeader(ctx)->constDB) == 2; }
// Over sea the pen gives sea ^ (route ^ sea) = route, so the line shows in the route colour there;
// over other colours it shows differently. With route 5 and sea 3 the pen is 6: 3 ^ 6 = 5, and a
// second pass, 5 ^ 6, gives 3 back.
uint16_t Colour(const FrontEndDB *ctx)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  return (uint16_t)(fe_PCONST_GetRouteColor(hdr->constDB) ^ fe_PCONST_GetSeaColor(hdr->constDB));
}

QMX_Status Op(int32_t event, void *in) { return fe_ChartAreaOp(&ChartLayoutWin, event, in); }

QMX_Status Pen(const FrontEndDB *ctx)
{
  int32_t mode = GR_MODE_XOR;
  RT_TRY(Op(TE::SetGMode, &mode));
  ColorRecord c = {WDA_DRAW, Colour(ctx)};
  return Op(TE::SetColor, &c);
}

// Liang-Barsky cut of a segment to the pixel frame; false when nothing is left.
bool CutToFrame(double &x0, double &y0, double &x1, double &y1)
{
  // The segment is start + t * (dx, dy). An edge crossed inward (p < 0) raises t0, one crossed
  // outward lowers t1, and nothing is left once t0 passes t1. A level line from x = -20000 to 0
  // has p = -20000 and q = -3616 at the left edge, so t0 = 0.1808 and the new start is x = -16384.
  double t0 = 0, t1 = 1;
  const double dx = x1 - x0, dy = y1 - y0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 + kFrame, kFrame - x0, y0 + kFrame, kFrame - y0};
  for (int i = 0; i < 4; ++i) {
    // Parallel to this edge: the segment lies wholly beyond it, or the edge sets no limit on t.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0)
      t0 = r > t0 ? r : t0;
    else
      t1 = r < t1 ? r : t1;
    if (t0 > t1) return false;
  }
  // The new start is kept aside, because the new end is still computed from the original x0 and
  // y0.
  const double ax = x0 + t0 * dx, ay = y0 + t0 * dy;
  x1 = x0 + t1 * dx;
  y1 = y0 + t1 * dy;
  x0 = ax;
  y0 = ay;
  return true;
}

QMX_Status Line(int64_t ax, int64_t ay, int64_t bx, int64_t by)
{
  double x0 = (double)ax, y0 = (double)ay, x1 = (double)bx, y1 = (double)by;
  const bool inside =
      std::fabs(x0) < kFrame && std::fabs(y0) < kFrame && std::fabs(x1) < kFrame && std::fabs(y1) < kFrame;
  if (!inside && !CutToFrame(x0, y0, x1, y1)) return QMX_SUCCESS;
  const int32_t sx = (int32_t)std::lround(x0), sy = (int32_t)std::lround(y0);
  // The record takes a start and an offset. The offset comes from the rounded ends, so the line
  // finishes on the rounded end pixel and equal input repeats the same pixels, which erasing by
  // XOR relies on.
  DrawLineRecord r = {sx, sy, (int32_t)std::lround(x1) - sx, (int32_t)std::lround(y1) - sy};
  if (r.dx == 0 && r.dy == 0) return QMX_SUCCESS;
  return Op(TE::DrawLine, &r);
}

// Half the world width in chart pixels, doubled with the large display,
// from the level-0 map's metres a pixel at its zoom: exact, where a width
// measured across the view in whole pixels is off by up to a pixel, which
// a world away puts a leg's far end on the wrong side of the other.
double HalfWorldPixels(const FrontEndDB *ctx)
{
  const MapContext &m = KT2MapContext;
  // Without a map scale the result is 0, which Leg and fe_AdjustViewCoordsOnSegment take as no
  // date-line correction.
  if (!(m.metresPerPixelX > 0)) return 0;
  const int32_t z = std::clamp(m.zoomShift, 0, 31);
  // Each zoom step doubles the metres a pixel: 100 at zoomShift 2 makes 400, so half the world is
  // about 50096 pixels, or 100192 on the large display.
  return kHalfWorld / std::ldexp(m.metresPerPixelX, z) * (Large(ctx) ? 2 : 1);
}

// One leg from A to B: date-line correction, trim, then `count` parallel lines.
QMX_Status Leg(FrontEndDB *ctx, MeterPos a, MeterPos b, int32_t trim, int32_t count)
{
  if (!Allowed()) return QMX_SUCCESS;
  const double half = HalfWorldPixels(ctx);
  int64_t ax = a.x, ay = a.y, bx = b.x, by = b.y;
  // Ends more than half a world apart are nearer each other across the date line, so one is moved
  // by a whole world: B when it is off the screen, otherwise A. With a world of 1000 and a screen
  // of 480, A at 100 and B at 900 are 800 apart; B moves to -100 and the leg is 200 long.
  if (half > 0 && std::fabs((double)(bx - ax)) > half) {
    const int32_t w = KT2MapContext.screenWidth > 0 ? KT2MapContext.screenWidth : 480;
    const int64_t world = (int64_t)std::llround(2 * half);
    auto outside = [&](int64_t x) { return x < 0 || x > w; };
    if (outside(bx))
      bx += bx > ax ? -world : world;
    else
      ax += ax > bx ? -world : world;
  }
  double dx = (double)(bx - ax), dy = (double)(by - ay);
  const double length = std::sqrt(dx * dx + dy * dy);
  if (length == 0) return QMX_SUCCESS;
  // Slightly more than the icon radius in fe_ChooseIconOfWaypoint (14 large, 9 otherwise), so that
  // a trimmed leg stops outside the circle instead of crossing it in XOR.
  const int32_t trimLength = Large(ctx) ? 16 : 10;
  int64_t tx = 0, ty = 0;
  if (trim != 0) {
    if (length <= trimLength) return QMX_SUCCESS;
    if (length >= 2.220446e-16) {
      tx = (int64_t)(dx * trimLength / length);
      ty = (int64_t)(dy * trimLength / length);
    }
  }
  // Trim 1 shortens the leg at B, 2 at A, 3 at both ends and 0 at neither.
  if (trim == 2 || trim == 3) {
    ax += tx;
    ay += ty;
  }
  if (trim == 1 || trim == 3) {
    bx -= tx;
    by -= ty;
  }
  RT_TRY(Pen(ctx));
  // True for a leg that is mostly horizontal, whose parallel lines are stacked vertically. Shifted
  // along the leg instead, a level leg's lines would overlap and cancel each other in XOR.
  const bool vertical = std::fabs(dx) >= std::fabs(dy);
  for (int32_t k = 0; k < count; ++k) {
    // The offsets run 0, 1, -1, 2, -2, so an odd count is centred on the leg.
    const int32_t off = (k + 1) / 2 * (k % 2 ? 1 : -1);
    const int64_t ox = vertical ? 0 : off, oy = vertical ? off : 0;
    RT_TRY(Line(ax + ox, ay + oy, bx + ox, by + oy));
  }
  return QMX_SUCCESS;
}

// The pixels of a leg's ends; a far end (x beyond 32 bits) is replaced by
// the pixel of the leg cut at the view in metres.
QMX_Status LegPixels(const MeterPos &a, const MeterPos &b, MeterPos *pa, MeterPos *pb)
{
  const QMX_Status sa = fe_MercMeterToViewPixel(a.x, a.y, pa);
  const QMX_Status sb = fe_MercMeterToViewPixel(b.x, b.y, pb);
  RT_TRY(sa);
  RT_TRY(sb);
  const bool farA = sa == CH2_PIXEL_SATURATED, farB = sb == CH2_PIXEL_SATURATED;
  // Two near ends need no cut, and two far ends keep their saturated pixels. With one far end the
  // cut is made in metres, because a saturated pixel has lost the true direction of the leg.
  if (farA == farB) return QMX_SUCCESS;
  const MapContext &m = KT2MapContext;
  int32_t x1, y1, x2, y2;
  // The result adds 1 when the first end was cut and 2 when the second was; 0 and -1 leave both
  // pixels as converted.
  const int32_t r =
      Clip_line(a.x, a.y, b.x, b.y, m.metresWest, m.metresSouth, m.metresEast, m.metresNorth, &x1, &y1, &x2, &y2);
  if (r == 1 && farA) return fe_MercMeterToViewPixel(x1, y1, pa);
  if (r == 2 && farB) return fe_MercMeterToViewPixel(x2, y2, pb);
  if (r == 3) {
    RT_TRY(fe_MercMeterToViewPixel(x1, y1, pa));
    return fe_MercMeterToViewPixel(x2, y2, pb);
  }
  return QMX_SUCCESS;
}

QMX_Status LegBetween(FrontEndDB *ctx, const MeterPos &a, const MeterPos &b, int32_t trim, int32_t count)
{
  MeterPos pa{}, pb{};
  RT_TRY(LegPixels(a, b, &pa, &pb));
  return Leg(ctx, pa, pb, trim, count);
}

// True when the point is the target being followed, or when its properties are 2, the value that
// also suppresses its icon.
bool Heavy(const FrontEndDB *ctx, const RTMShapePoint *p)
{
  const FeCtxFollow *follow = fe_CtxFollow(ctx);
  return (p == follow->route.RouteTarget && follow->followMode == 2) || p->properties == 2;
}

// All counts are odd, which keeps the bundle centred in Leg.
int32_t Lines(const FrontEndDB *ctx, bool heavy) { return heavy ? (Large(ctx) ? 7 : 3) : (Large(ctx) ? 5 : 1); }

// The leg ending at P, from its previous point Q; kind is the caller's trim.
QMX_Status SegmentToWaypoint(FrontEndDB *ctx, const RTMShapePoint *q, const RTMShapePoint *p, int32_t kind)
{
  // A point with properties 2 has no icon, so its end of the leg needs no trim and only the other
  // end is shortened. When p is point 1, q is the start of the route, whose cross is not kept
  // clear either, so trim becomes 0.
  int32_t trim = kind;
  if (q->properties == 2)
    trim = 1;
  else if (p->properties == 2)
    trim = rt_IndexOf(p) == 1 ? 0 : 2;
  return LegBetween(ctx, q->position, p->position, trim, Lines(ctx, Heavy(ctx, p)));
}

// The leg highlighted by cursor picking, or null.
const RTMShapePoint *Highlighted = nullptr;

}  // namespace

// The result holds pixels, although its type is the one used for metres. A fatal conversion still
// returns a side: x is pinned to the 32-bit limit matching the sign of the metre x, y is 0, and
// the status is the one LegPixels reads as a far end.
QMX_Status fe_MercMeterToViewPixel(int32_t x, int32_t y, MeterPos *pixel)
{
  const MeterPos m{x, y};
  PixelPos abs{}, rel{};
  QMX_Status st = ch2_MeterToPixel(&KT2MapContext, &m, &abs);
  if (qmx_IsFatal(st)) {
    *pixel = MeterPos{x < 0 ? INT32_MIN : INT32_MAX, 0};
    return CH2_PIXEL_SATURATED;
  }
  ch2_RelativePixels(&KT2MapContext, &abs, &rel);
  GrPoint p = {rel.x, rel.y}, out = p;
  // A saturated pixel skips the chart area step and keeps its relative position, since out starts
  // as a copy of p.
  if (st != CH2_PIXEL_SATURATED) RT_TRY(fe_ManagePointOnChartArea(&p, 1, &out));
  *pixel = MeterPos{out.x, out.y};
  return st;
}

QMX_Status fe_GetWaypointPos(const RTMShapePoint *point, MeterPos *pixel)
{
  RT_LOCK(lock);
  return fe_MercMeterToViewPixel(point->position.x, point->position.y, pixel);
}

// The same date-line rule as in Leg, on 32-bit pixels and with the caller's world width and view.
// A width of 0 or less leaves both ends alone.
QMX_Status fe_AdjustViewCoordsOnSegment(int32_t worldPixels, int32_t viewLeft, int32_t viewRight, MeterPos *a,
                                        MeterPos *b)
{
  // The difference is widened to 64 bits first, because ends near opposite 32-bit limits would
  // overflow.
  if (worldPixels <= 0 || std::abs((int64_t)b->x - a->x) <= worldPixels / 2) return QMX_SUCCESS;
  auto outside = [&](int32_t x) { return x < viewLeft || x > viewRight; };
  if (outside(b->x))
    b->x += b->x > a->x ? -worldPixels : worldPixels;
  else
    a->x += a->x > b->x ? -worldPixels : worldPixels;
  return QMX_SUCCESS;
}

// Places the two ends where Leg would put them for the present map and display size, before any
// trim.
QMX_Status rt_AdjustLegOnView(const FrontEndDB *ctx, MeterPos *a, MeterPos *b)
{
  const int32_t world = (int32_t)std::llround(2 * HalfWorldPixels(ctx));
  const int32_t w = KT2MapContext.screenWidth > 0 ? KT2MapContext.screenWidth : 480;
  return fe_AdjustViewCoordsOnSegment(world, 0, w, a, b);
}

QMX_Status fe_ChooseIconOfWaypoint(FrontEndDB *ctx, const RTMShapePoint *point, const MeterPos *pixel, int32_t index)
{
  const FeCtxFollow *follow = fe_CtxFollow(ctx);
  if (!Allowed() || point->properties == 2) return QMX_SUCCESS;
  if (std::abs(pixel->x) > (int32_t)kFrame || std::abs(pixel->y) > (int32_t)kFrame) return QMX_SUCCESS;
  const bool large = Large(ctx);
  const int32_t r = large ? 14 : 9;
  const int32_t x = pixel->x, y = pixel->y;
  RT_TRY(Pen(ctx));
  // The start of the route is a diagonal cross and gets no number.
  if (index == 0) {
    RT_TRY(Line(x - r, y - r, x + r + 1, y + r + 1));
    RT_TRY(Line(x - r, y + r, x + r + 1, y - r - 1));
  } else if (point == follow->route.RouteTarget && follow->followMode == 2) {
    // The active target is a square filled row by row; the circle drawn over it in the same XOR
    // pen shows as a ring of the background.
    for (int32_t row = -r; row <= r; ++row) RT_TRY(Line(x - r, y + row, x + r + 1, y + row));
    CircleRecord c = {x, y, r - 2};
    RT_TRY(Op(TE::DrawCircle, &c));
  } else {
    CircleRecord c = {x, y, r};
    RT_TRY(Op(TE::DrawCircle, &c));
  }
  // Properties 1 hides the number while markerDisplay is 2; fe_DrawWptNumber brings it back.
  if (index == 0 || (point->properties == 1 && fe_CtxChart(ctx)->markerDisplay == 2)) return QMX_SUCCESS;
  char text[4];
  // Two digits at most are printed, so point 112 shows as 12.
  std::snprintf(text, sizeof text, "%d", index % 100);
  const int32_t digits = index >= 10 ? 2 : 1;
  FontRecord font = {0, (uint8_t)(large ? 2 : 1), (uint8_t)(large ? 2 : 1), 0};
  // Half the text width is taken off x to centre the number: two large digits are 24 wide and
  // start 12 to the left.
  const int32_t w = (large ? 12 : 6) * digits;
  return fe_PrintStringOnChartArea(&ChartLayoutWin, &scrfull, x - w / 2, y - (large ? 8 : 4), &font, text);
}

// Draws the icon and the leg leading to it, not the leg after it. A second call with nothing
// changed erases both.
QMX_Status rt_DrawPoint(FrontEndDB *ctx, int32_t index)
{
  if (!Allowed()) return QMX_SUCCESS;
  RT_LOCK(lock);
  const RTMShapePoint *p = rt_Point(index);
  if (p == nullptr) return QMX_SUCCESS;
  MeterPos pixel{};
  RT_TRY(fe_GetWaypointPos(p, &pixel));
  RT_TRY(fe_ChooseIconOfWaypoint(ctx, p, &pixel, index));
  if (const RTMShapePoint *q = rt_PrevOf(p)) RT_TRY(SegmentToWaypoint(ctx, q, p, index == 1 ? 1 : 3));
  return QMX_SUCCESS;
}

// Draws each icon from n on and the leg leaving it. The leg into point n is not touched, so a
// redraw that must include it has to start at n - 1.
QMX_Status fe_DrawRoute(FrontEndDB *ctx, int32_t n)
{
  if (!Allowed()) return QMX_SUCCESS;
  RT_LOCK(lock);
  const int32_t count = rt_PointCount();
  for (int32_t i = n < 0 ? 0 : n; i < count; ++i) {
    const RTMShapePoint *p = rt_Point(i);
    MeterPos pixel{};
    RT_TRY(fe_GetWaypointPos(p, &pixel));
    RT_TRY(fe_ChooseIconOfWaypoint(ctx, p, &pixel, i));
    if (const RTMShapePoint *next = rt_NextOf(p)) RT_TRY(SegmentToWaypoint(ctx, p, next, i == 0 ? 1 : 3));
  }
  return QMX_SUCCESS;
}

// All icons are drawn, but the start is joined straight to point t and the points between have no
// legs. With 5 points and t = 3 the legs are 0 to 3 and 3 to 4.
QMX_Status fe_DrawTemporaryRoute(FrontEndDB *ctx, int32_t t)
{
  if (!Allowed()) return QMX_SUCCESS;
  RT_LOCK(lock);
  const int32_t count = rt_PointCount();
  if (count == 0) return QMX_SUCCESS;
  // Raised first and capped second, so a lone point ends with t = 0 and leaves at the count test
  // below.
  if (t < 1) t = 1;
  if (t > count - 1) t = count - 1;
  for (int32_t i = 0; i < count; ++i) {
    const RTMShapePoint *p = rt_Point(i);
    MeterPos pixel{};
    RT_TRY(fe_GetWaypointPos(p, &pixel));
    RT_TRY(fe_ChooseIconOfWaypoint(ctx, p, &pixel, i));
  }
  if (count < 2) return QMX_SUCCESS;
  RT_TRY(SegmentToWaypoint(ctx, rt_Point(0), rt_Point(t), 1));
  for (int32_t i = t; i + 1 < count; ++i) RT_TRY(SegmentToWaypoint(ctx, rt_Point(i), rt_Point(i + 1), 3));
  return QMX_SUCCESS;
}

QMX_Status fe_ChangeSegmentThickness(FrontEndDB *ctx, const RTMShapePoint *point, int32_t heavy)
{
  const FeCtxFollow *follow = fe_CtxFollow(ctx);
  RT_LOCK(lock);
  const RTMShapePoint *next = rt_NextOf(point);
  if (point == nullptr || next == nullptr) return QMX_SUCCESS;
  // The active leg is already heavy, so highlighting it would change nothing to be seen.
  if (next == follow->route.RouteTarget && follow->followMode == 2) return QMX_SUCCESS;
  // Only a highlighted leg is drawn back; only an ordinary one highlighted.
  if ((heavy != 0) == (Highlighted == point)) return QMX_SUCCESS;
  // One leg is remembered at a time, so the caller has to draw the former one back before
  // highlighting another.
  Highlighted = heavy ? point : nullptr;
  if (!Allowed()) return QMX_SUCCESS;
  const int32_t trim = rt_IndexOf(point) == 0 ? 1 : 3;
  const int32_t ordinary = Lines(ctx, false), thick = Lines(ctx, true);
  // The old lines are drawn again to erase them before the new count goes in. Drawing 3 lines
  // straight over 1 would cancel the middle one and leave the outer two.
  RT_TRY(LegBetween(ctx, point->position, next->position, trim, heavy ? ordinary : thick));
  return LegBetween(ctx, point->position, next->position, trim, heavy ? thick : ordinary);
}

// Tells through from where the band starts: 2 for the last route point, 1 for the ship when the
// route is empty, 0 when drawing is not allowed yet. To erase a band, repeat the call with the
// same ends and the same recompute, as converted pixels can differ from the stored ones.
QMX_Status fe_DisplayRubberBand(FrontEndDB *ctx, int32_t recompute, int32_t *from)
{
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  *from = 0;
  if (!Allowed()) return QMX_SUCCESS;
  const MeterPos cursor{ptrs->cursor.x, ptrs->cursor.y};
  MeterPos pa{}, pc{};
  RT_LOCK(lock);
  const RTMShapePoint *last = rt_LastPoint();
  const int32_t lines = Lines(ctx, false);
  if (last != nullptr) {
    RT_TRY(LegPixels(last->position, cursor, &pa, &pc));
    *from = 2;
    // Trim 2 keeps the band clear of the last point's icon and lets it reach the cursor.
    return Leg(ctx, pa, pc, 2, lines);
  }
  const MeterPos ship{ptrs->ship.x, ptrs->ship.y};
  RT_TRY(LegPixels(ship, cursor, &pa, &pc));
  if (!recompute) {
    // The ship and cursor pixels of the context, unless the ship is far out.
    if (std::abs(pa.x) < (int32_t)kFrame) pa = MeterPos{ptrs->ship.screenX, ptrs->ship.screenY};
    pc = MeterPos{ptrs->cursor.screenX, ptrs->cursor.screenY};
  }
  *from = 1;
  return Leg(ctx, pa, pc, 0, lines);
}

// Draws both legs at p and its icon with the same trims as fe_DrawRoute, so one call takes just
// this part out of a drawn route, and another after the point has moved puts it back in.
QMX_Status fe_SUB_DrawThreePointsSystem(FrontEndDB *ctx, const RTMShapePoint *p)
{
  if (!Allowed()) return QMX_SUCCESS;
  RT_LOCK(lock);
  const int32_t i = rt_IndexOf(p);
  if (i < 0) return QMX_SUCCESS;
  if (const RTMShapePoint *q = rt_PrevOf(p)) RT_TRY(SegmentToWaypoint(ctx, q, p, i == 1 ? 1 : 3));
  if (const RTMShapePoint *n = rt_NextOf(p)) RT_TRY(SegmentToWaypoint(ctx, p, n, i == 0 ? 1 : 3));
  MeterPos pixel{};
  RT_TRY(fe_GetWaypointPos(p, &pixel));
  return fe_ChooseIconOfWaypoint(ctx, p, &pixel, i);
}

QMX_Status fe_DrawRouteEditGraphic(FrontEndDB *ctx)
{
  const FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  const int32_t s = edit->routeEditState;
  if (s == 2) {
    // Spot states 2 and 3 get no band here, whereas fe_DrawEditingConnections draws it whatever
    // the spot state.
    if (edit->spotState == 2 || edit->spotState == 3) return QMX_SUCCESS;
    int32_t from = 0;
    return fe_DisplayRubberBand(ctx, 0, &from);
  }
  // A null picked point has index -1 and draws nothing.
  if (s == 3 || s == 4) return fe_SUB_DrawThreePointsSystem(ctx, fe_CtxFollow(ctx)->route.PickedRoutePoint);
  return QMX_SUCCESS;
}

QMX_Status fe_DrawEditingConnections(FrontEndDB *ctx)
{
  if (fe_CtxRouteEdit(ctx)->routeEditState != 2) return QMX_SUCCESS;
  int32_t from = 0;
  return fe_DisplayRubberBand(ctx, 0, &from);
}

QMX_Status fe_DrawRouteEditGraphicFromShip(FrontEndDB *ctx, int32_t recompute)
{
  // Any stored point would make the band start there instead of at the ship.
  if (fe_CtxRouteEdit(ctx)->routeEditState == 1 || rt_PointCount() != 0) return QMX_SUCCESS;
  int32_t from = 0;
  return fe_DisplayRubberBand(ctx, recompute, &from);
}

QMX_Status fe_ChangeCursorGraphics(FrontEndDB *ctx, int32_t bitmap)
{
  // Compared before the call below, which may store the new bitmap in this field. An unchanged
  // bitmap must not redraw, as XOR would then remove the band.
  const bool changed = fe_CtxFollow(ctx)->route.cursorBitmap != bitmap;
  RT_TRY(fe_SUB_ChangeCursorBitmap(ctx, &ChartLayoutWin, bitmap));
  // An insert or a move confirmed while planning hands the cursor back to
  // the band, which the edit had hidden behind its two-leg figure.
  if (!changed || fe_CtxRouteEdit(ctx)->routeEditState != 2) return QMX_SUCCESS;
  return fe_DrawRouteEditGraphic(ctx);
}

// Gives points with properties 1 their number back: all of them, or the first one lying exactly at
// x, y in Mercator metres.
QMX_Status fe_DrawWptNumber(FrontEndDB *ctx, int32_t x, int32_t y, int32_t all)
{
  RT_LOCK(lock);
  const int32_t count = rt_PointCount();
  for (int32_t i = 0; i < count; ++i) {
    RTMShapePoint *p = rt_Point(i);
    if (p->properties != 1 || (!all && (p->position.x != x || p->position.y != y))) continue;
    // Icon without number out, icon with number in.
    MeterPos pixel{};
    RT_TRY(fe_GetWaypointPos(p, &pixel));
    // This pass must come while properties is still 1, so that it matches the icon on the chart
    // and erases it; the pass after the change draws the icon with its number. When markerDisplay
    // is not 2 the two passes are alike and leave the picture as it was.
    RT_TRY(fe_ChooseIconOfWaypoint(ctx, p, &pixel, i));
    RT_TRY(rtm_SHPH_SetProperties(rt_RoutePage(), p, 0, p->attribute));
    RT_TRY(fe_ChooseIconOfWaypoint(ctx, p, &pixel, i));
    if (!all) break;
  }
  return QMX_SUCCESS;
}
