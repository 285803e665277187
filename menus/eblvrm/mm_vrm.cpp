// The range marker: its record, the radius kept inside the view, the arc
// drawn in XOR on the chart layout window, and the waypoint or mark placed
// at its bearing point.
#include "frontend/task/fe_types.h"
#include "menus/eblvrm/mm_vrm.h"

#include <cmath>
#include <vector>

#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_fix.h"
#include "frontend/task/fe_ctx_follow.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_pointers.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/chartscreen/fe_cursor.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/status/fe_status.h"
#include "frontend/chartscreen/fe_view_request.h"
#include "gui/gui.h"
#include "kernel/navmaths/nv_position.h"
#include "menus/eblvrm/mm_ebl.h"
#include "menus/eblvrm/mm_ebl_vrm_window.h"
#include "userdata/marks/mk_marks.h"
#include "userdata/routes/rt_route.h"
#include "userdata/ud_status_services.h"

// Leaves the calling function on a fatal status alone; any other answer is dropped and the work
// goes on. Where a non-fatal answer matters, the caller keeps it in a local instead.
#define VRM_TRY(expr)                         \
  do {                                        \
    const QMX_Status vrm_st_ = (expr);        \
    if (qmx_IsFatal(vrm_st_)) return vrm_st_; \
  } while (0)

// The one marker that all operations below share. It is all zero until en_VRM_Reset gives it its
// colour and radii.
VrmInfo VrmStatus;

namespace {

constexpr QMX_Status kNothing = FE_NOTHING_TO_DO;
constexpr QMX_Status kMarkRefused = 0x14000096u;
// Passed from en_VRM_SetPolar to en_VRM_SetData, which answers it by trying a smaller arc.
constexpr QMX_Status kOutsideMap = 0x10008104u;
constexpr double kPi = 3.14159265358979323846;

bool Allowed() { return REDRAW_GetStatus() > 11; }

double Radians(double degrees) { return degrees * kPi / 180.0; }

// The point at the arc's radius from its centre pixel in the bearing's
// screen direction (y grows upward).
void BearingPixel(const VrmInfo *r, double bearing, int32_t *x, int32_t *y)
{
  // The angle runs clockwise from the top of the screen, hence sine for x and cosine for y: radius
  // 34 at a screen angle of 90 gives x + 34 and y unchanged.
  const double a = Radians(fe_GetDirectionAngle(bearing));
  *x = r->arcs[0].x + (int32_t)std::lround(r->arcs[0].radius * std::sin(a));
  *y = r->arcs[0].y + (int32_t)std::lround(r->arcs[0].radius * std::cos(a));
}

QMX_Status ToolkitOp(int32_t event, void *in)
{
  if (!fe_ChartWindowsReady()) return QMX_SUCCESS;
  return WN_Send(&ChartLayoutWin, WidgetClass::ChartArea, 0, event, in, &scrfull);
}

// One arc of 40 degrees centred on the bearing, as a polyline of chords
// of at most 2 degrees from its first point.
QMX_Status DrawOneArc(int32_t cx, int32_t cy, int32_t radius, double bearing)
{
  // en_VRM_DrawArc also asks for radius - 2, so a small marker arrives here with zero or less and
  // that stroke is left out.
  if (radius < 1) return QMX_SUCCESS;
  // The arc is drawn on whole degrees, 45.7 as 45, while the record keeps the fraction.
  const double b = std::trunc(bearing);
  const double screen = fe_GetDirectionAngle(b);
  // Counter-clockwise from the arc's right end (bearing + 20) to its left
  // end (bearing - 20), in the mathematical sense.
  const double start = 90.0 - (screen + 20.0);
  std::vector<int32_t> words;
  int32_t px = cx + (int32_t)std::lround(radius * std::cos(Radians(start)));
  int32_t py = cy + (int32_t)std::lround(radius * std::sin(Radians(start)));
  // The first point is given in absolute pixels; the pairs added after it are steps from the point
  // before.
  words.insert(words.end(), {0, 0, 0, px, py});
  // Twenty steps of 2 degrees: at a screen angle of 90 they run from -20 to +20, either side of
  // due right.
  for (int32_t k = 1; k <= 20; ++k) {
    const double a = Radians(start + 2.0 * k);
    const int32_t x = cx + (int32_t)std::lround(radius * std::cos(a));
    const int32_t y = cy + (int32_t)std::lround(radius * std::sin(a));
    if (x == px && y == py) continue;  // a zero step would open a move
    // Steps are taken between rounded points, so rounding errors do not add up along the arc.
    words.push_back(x - px);
    words.push_back(y - py);
    px = x;
    py = y;
  }
  PolylineRecord line = {(int32_t)words.size(), words.data(), 0, 0};
  return ToolkitOp(ToolkitEvent::DrawPolyline, &line);
}

}  // namespace

// Resets the record without touching the layout; a drawn arc has to be taken off with
// en_VRM_Cancel first.
void en_VRM_Reset(void)
{
  VrmStatus = VrmInfo{};
  for (VrmArc &a : VrmStatus.arcs) a.radius = VRM_START_RADIUS;
  VrmStatus.colour = 0x07E0;
}

// Answers the active flag, 0 or 1, in the status type.
QMX_Status en_VRM_GetStatus(void) { return VrmStatus.active; }

// ---- geometry ----------------------------------------------------------------------------------

QMX_Status en_VRM_SetCircle(VrmInfo *r, int32_t x, int32_t y, int32_t radius)
{
  r->centreX = x;
  r->centreY = y;
  MeterPos pixel{};
  VRM_TRY(fe_MercMeterToViewPixel(x, y, &pixel));
  // Three neighbouring radii, for example 34, 33 and 32, held at 0 for a very small marker.
  for (int32_t i = 0; i < 3; ++i) {
    const int32_t ri = radius - i;
    r->arcs[i] = {pixel.x, pixel.y, ri < 0 ? 0 : ri};
  }
  return QMX_SUCCESS;
}

// Works from the centre pixel and radius in arcs[0], so en_VRM_SetCircle must have run for the
// same placement. Outside the map, the old bearing, point and range stay.
QMX_Status en_VRM_SetPolar(VrmInfo *r, double bearing)
{
  int32_t x = 0, y = 0;
  BearingPixel(r, bearing, &x, &y);
  MeterPos point{};
  const QMX_Status st = fe_ViewPixelToGeoCoord(x, y, &point, nullptr);
  if (qmx_IsFatal(st)) return st;
  if (st != QMX_SUCCESS) return kOutsideMap;
  r->bearing = bearing;
  r->bearingX = point.x;
  r->bearingY = point.y;
  const MeterPos centre = {r->centreX, r->centreY};
  RangeBearing rb{};
  // The range is measured back from the rounded pixel point, so it matches the arc on the screen.
  VRM_TRY(nv_CalcRngBrg(&centre, &point, 0.0, &rb));
  r->range = rb.range;
  return QMX_SUCCESS;
}

QMX_Status en_VRM_SetData(VrmInfo *r, int32_t x, int32_t y, int32_t radius, double bearing)
{
  if (r->active != 1) return kNothing;
  // An unchanged radius means the ship moved or the bearing turned: the range is kept and the
  // point is worked out from it. Any other radius takes the loop below, which derives a new range
  // from the pixels.
  if (radius == r->arcs[0].radius) {
    const MeterPos centre = {x, y};
    MeterPos point{};
    const QMX_Status st = nv_PolarToGeographic(&centre, r->range, bearing, &point);
    // These answers leave the record as it was and count as done.
    if (st >= 0x2001u && st <= 0x2004u) return QMX_SUCCESS;
    if (qmx_IsFatal(st)) return st;
    r->bearing = bearing;
    r->bearingX = point.x;
    r->bearingY = point.y;
    return en_VRM_SetCircle(r, x, y, radius);
  }
  for (;;) {
    MeterPos pixel{};
    VRM_TRY(fe_MercMeterToViewPixel(x, y, &pixel));
    // With the centre at x = 500 a radius of 120 is cut to 534 - 500 = 34.
    if (pixel.x + radius > VRM_MAX_PIXEL) radius = VRM_MAX_PIXEL - pixel.x;
    if (pixel.y + radius > VRM_MAX_PIXEL) radius = VRM_MAX_PIXEL - pixel.y;
    // Needed for a centre at a negative pixel, where the two sums above can pass with too large a
    // radius.
    if (radius > VRM_MAX_PIXEL) radius = VRM_MAX_PIXEL;
    // A centre at or beyond the limit, or a bearing point that stays off
    // the map however small the arc: the marker cannot be placed.
    if (radius < 1) return kNothing;
    VRM_TRY(en_VRM_SetCircle(r, x, y, radius));
    const QMX_Status st = en_VRM_SetPolar(r, bearing);
    if (st != kOutsideMap) return st;
    // Halving ends the loop: 34, 17, 8, 4, 2, 1, then 0, which is refused above.
    radius /= 2;
  }
}

// ---- drawing -----------------------------------------------------------------------------------

QMX_Status en_VRM_DrawArc(FrontEndDB *ctx)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  const VrmInfo &r = VrmStatus;
  // XOR with the sea colour mixed in gives the marker's own colour over sea. The erasing draw must
  // find the same sea colour and eye setting as the first, or traces remain.
  const uint16_t colour = (uint16_t)(fe_PCONST_GetSeaColor(hdr->constDB) ^ r.colour);
  VRM_TRY(fe_SetChartAreaColour(&ChartLayoutWin, WDA_DRAW, colour));
  VRM_TRY(fe_SetChartAreaMode(&ChartLayoutWin, GR_MODE_XOR));
  const int32_t count = fe_PCONST_GetOldEyes(hdr->constDB) == 2 ? 3 : 2;
  for (int32_t i = 0; i < count; ++i) {
    const VrmArc &a = r.arcs[i];
    VRM_TRY(DrawOneArc(a.x, a.y, a.radius, r.drawnBearing));
    // With two rings at radius 34 the strokes fall on 34 and 32, then 33 and 31.
    VRM_TRY(DrawOneArc(a.x, a.y, a.radius - 2, r.drawnBearing));
  }
  fe_SetMergeRequired(1);
  return fe_SetChartAreaMode(&ChartLayoutWin, GR_MODE_COPY);
}

QMX_Status en_VRM_Place(FrontEndDB *ctx, int32_t allowed)
{
  if (VrmStatus.active != 1) return kNothing;
  // A second draw would erase the arc, so one already on the layout is left alone.
  if (allowed != 1 || VrmStatus.drawn == 1) return QMX_SUCCESS;
  VRM_TRY(en_VRM_DrawArc(ctx));
  VrmStatus.drawn = 1;
  return QMX_SUCCESS;
}

// Erases by drawing again from arcs and drawnBearing, so it must run before either is changed.
QMX_Status en_VRM_Cancel(FrontEndDB *ctx, int32_t allowed)
{
  if (VrmStatus.active != 1) return kNothing;
  if (allowed != 1 || VrmStatus.drawn != 1) return QMX_SUCCESS;
  VRM_TRY(en_VRM_DrawArc(ctx));
  VrmStatus.drawn = 0;
  return QMX_SUCCESS;
}

QMX_Status en_VRM_Enable(FrontEndDB *ctx)
{
  VrmInfo &r = VrmStatus;
  if (r.active != 1) return kNothing;
  const MeterPos centre = {r.centreX, r.centreY};
  MeterPos point{};
  VRM_TRY(nv_PolarToGeographic(&centre, r.range, r.bearing, &point));
  r.bearingX = point.x;
  r.bearingY = point.y;
  MeterPos c{}, p{};
  VRM_TRY(fe_MercMeterToViewPixel(centre.x, centre.y, &c));
  VRM_TRY(fe_MercMeterToViewPixel(point.x, point.y, &p));
  // The radius follows from the kept range in the current view: half the range on the same view
  // gives about 17 instead of 34. The arc must be off the layout before this, as its old radius is
  // lost here.
  const int32_t radius = (int32_t)std::lround(std::hypot((double)(p.x - c.x), (double)(p.y - c.y)));
  VRM_TRY(en_VRM_SetCircle(&r, centre.x, centre.y, radius));
  return en_VRM_Place(ctx, 1);
}

QMX_Status en_VRM_Disable(FrontEndDB *ctx) { return en_VRM_Cancel(ctx, 1); }

// ---- operations --------------------------------------------------------------------------------

QMX_Status en_VRM_Start(FrontEndDB *ctx, double bearing)
{
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  VrmInfo &r = VrmStatus;
  if (fe_CtxFix(ctx)->fixState == 6) return kNothing;
  // A start with the marker on switches between range and bearing mode. The radius passed is the
  // kept one, so the range stays.
  if (r.active == 1) {
    r.editMode = r.editMode == 0 ? 1 : 0;
    VRM_TRY(en_VRM_SetData(&r, r.centreX, r.centreY, r.arcs[0].radius, bearing));
    return en_RNGWIN_SetFocus(r.editMode == 1 ? 0 : 1);
  }
  r.active = 1;
  r.editMode = 0;
  VRM_TRY(en_RNGWIN_SetFocus(1));
  // A radius other than the kept one: the full placement, which keeps the
  // arc inside the view.
  r.arcs[0].radius = -1;
  QMX_Status st = en_VRM_SetData(&r, ptrs->ship.x, ptrs->ship.y, VRM_START_RADIUS, bearing);
  if (st != QMX_SUCCESS) {
    // A ship at pixel 534 leaves no room for an arc; the marker is then switched off again.
    r.active = 0;
    return qmx_IsFatal(st) ? st : kNothing;
  }
  // The arc is drawn with this bearing, so it is set before placing.
  r.drawnBearing = bearing;
  VRM_TRY(en_VRM_Place(ctx, Allowed() ? 1 : 0));
  return en_RNGWIN_Update(ctx, fe_CtxWindows(ctx)->navWinId);
}

QMX_Status en_VRM_Refresh(FrontEndDB *ctx, int32_t change)
{
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  // Below stage 12 the record stays unchanged too, so it still matches what is on the layout.
  if (!Allowed()) return QMX_SUCCESS;
  VrmInfo &r = VrmStatus;
  VRM_TRY(en_VRM_Cancel(ctx, 1));
  // A change of 0 keeps the range. Otherwise the sum is limited: 24 + 30 = 54 goes back to 34 with
  // the centre at x = 500.
  const QMX_Status st = en_VRM_SetData(&r, ptrs->ship.x, ptrs->ship.y, r.arcs[0].radius + change, r.bearing);
  if (qmx_IsFatal(st)) return st;
  if (r.drawnBearing != r.bearing) r.drawnBearing = r.bearing;
  VRM_TRY(en_VRM_Place(ctx, 1));
  VRM_TRY(en_RNGWIN_Update(ctx, fe_CtxWindows(ctx)->navWinId));
  // A non-fatal refusal is reported after the arc has been placed again.
  return st;
}

QMX_Status en_VRM_Change(FrontEndDB *ctx, int32_t steps)
{
  VrmInfo &r = VrmStatus;
  if (fe_HasFix(ctx) && r.active == 1 && r.editMode == 0) return en_VRM_Refresh(ctx, steps);
  if (r.active == 1) {
    const double bearing = nv_RoundTo360(r.bearing + steps);
    // Turns the record and the window only; the arc keeps drawnBearing until en_VRM_Refresh erases
    // and redraws it.
    VRM_TRY(en_VRM_SetData(&r, r.centreX, r.centreY, r.arcs[0].radius, bearing));
    VRM_TRY(en_RNGWIN_Update(ctx, fe_CtxWindows(ctx)->navWinId));
  }
  // The key coder turns (or starts) the bearing line by the same steps;
  // that redraws the marker with the new bearing.
  return kNothing;
}

QMX_Status en_VRM_Update(FrontEndDB *ctx)
{
  if (!fe_HasFix(ctx) || VrmStatus.active != 1) return kNothing;
  return en_VRM_Refresh(ctx, 0);
}

QMX_Status en_VRM_Clear(FrontEndDB *ctx)
{
  VrmInfo &r = VrmStatus;
  if (r.active != 1) return kNothing;
  VRM_TRY(en_RNGWIN_Close());
  // Must come before active is cleared, since en_VRM_Cancel does nothing for a marker that is off.
  VRM_TRY(en_VRM_Cancel(ctx, Allowed() ? 1 : 0));
  r.active = 0;
  r.editMode = 0;
  return QMX_SUCCESS;
}

QMX_Status en_VRM_AddWpt(FrontEndDB *ctx)
{
  VrmInfo &r = VrmStatus;
  if (r.active != 1) return kNothing;
  const QMX_Status st = fd_GenerateNewWaypoint(ctx, r.bearingX, r.bearingY);
  // The marker goes only on plain success, while any non-fatal answer flags the route length as
  // changed.
  if (st == QMX_SUCCESS) VRM_TRY(en_VRM_Clear(ctx));
  if (!qmx_IsFatal(st)) fe_CtxFollow(ctx)->route.RouteLengthChanged = 1;
  return st;
}

QMX_Status en_VRM_AddMrk(FrontEndDB *ctx)
{
  VrmInfo &r = VrmStatus;
  if (r.active != 1) return kNothing;
  MeterPos pixel{};
  VRM_TRY(fe_MercMeterToViewPixel(r.bearingX, r.bearingY, &pixel));
  // A refusal leaves the marker on, so it can be moved and tried again.
  if (fe_CheckInsertMark(ctx, pixel.x, pixel.y) == 0) return kMarkRefused;
  VRM_TRY(fe_AddNewMarker(ctx, r.bearingX, r.bearingY));
  return en_VRM_Clear(ctx);
}
