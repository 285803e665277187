// What the chart is centred on and which points a view must show: the
// ship, the ship pushed back by the screen amplifier, the cursor, the
// go-to-nearest results or the points of the automatic zoom; the shuttle
// slid over the drawn chart, and resized around side windows.
#include <algorithm>
#include <cmath>

#include "chart/slots/cha_files.h"
#include "chart/files/cha_reader.h"
#include "chart/slots/cdt_context.h"
#include "chart/maps/ch2_convert.h"
#include "chart/maps/ch2_mapchoice.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/chartscreen/fe_cursor.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/status/fe_status_services.h"
#include "frontend/task/fe_context.h"
#include "frontend/task/fe_route_fields.h"
#include "gui/gui.h"
#include "frontend/fe_upcalls.h"
#include "frontend/hooks/fe_answers.h"
#include "frontend/task/fe_ctx_nav.h"
#include "kernel/navmaths/nv_units.h"

namespace {

namespace TE = ToolkitEvent;

// The range and free side that the last automatic zoom worked out. When both come out the same
// again, fe_CenterViewPoints accepts the present range; setting OldRange to 0 drops that memory.
double OldRange = 0.0;
int32_t OldMinScrSize = 0;
// Bearing from the ship to the waypoint after the target, written when fe_SUB_LoadAutoZoomArgs
// adds that waypoint and read by fe_SUB_ComputeFreeScreenSide for a view of three points.
double BrgToNextTgt = 0.0;

// The cache of the free screen side.
struct FreeSideCache {
  // Start values that no real area size or bearing matches, so the first call has to compute.
  int32_t width = -1, height = -1;
  double bearing = 10000.0;
  int32_t result = 0;
} gFree;

// Passes on fatal statuses only; a warning is dropped, so code that needs one must keep the status
// itself.
#define FE_TRY(call)                  \
  do {                                \
    QMX_Status st_ = (call);          \
    if (qmx_IsFatal(st_)) return st_; \
  } while (0)

MeterPos At(int32_t x, int32_t y) { return MeterPos{x, y}; }

// The size of the drawn picture: the level-0 map's view, which may be
// narrower than the screen when the map is; under a card chart the world
// base map fills the rest of the chart area, so the whole area is drawn.
// Before any map is chosen (a start without a usable world base map) the
// first picture is yet to come: it gets the whole area, not none.
void DrawnViewSize(int32_t *width, int32_t *height)
{
  const MapContext &map = KT2MapContext;
  const int32_t chart = map.header.chart;
  if (chart < 0 || (chart > 0 && chart < CHA_CHARTS_PER_LEVEL && cha_IsChartLoaded(0))) {
    *width = map.screenWidth;
    *height = map.screenHeight;
    return;
  }
  // A failed size query counts as 512 by 512, which fe_ShuttleRescaling then cuts to the screen's
  // 480 by 234.
  if (qmx_IsFatal(ctk2r_GetViewSize(&map, width, height))) *width = *height = 512;
}

bool LargeDisplay() { return fe_PCONST_GetOldEyes(fe_GetConstDB()) == 2; }

// Clockwise from north, since atan2 gets the easting first: a point due west gives -90, returned
// as 270. Working in double keeps the difference of two far apart coordinates from overflowing.
double BearingTo(const MeterPos &from, const MeterPos &to)
{
  const double b = std::atan2((double)to.x - from.x, (double)to.y - from.y) * 180.0 / M_PI;
  return b < 0.0 ? b + 360.0 : b;
}

QMX_Status FocusArea(ToolkitWindow *w) { return WN_SetFocus(w, FOCUS_WIDGET, WidgetClass::ChartArea, 0); }

// Chart-area pixel of a position (the position itself when it cannot be
// converted: the caller tests the view first).
GrPoint PixelOf(const MeterPos &p)
{
  GrPoint px = {-1, -1};
  fe_SUB_MeterToRelPixel(&p, &px);
  return px;
}

// A failed test counts as outside, which makes the centring ask for a new view.
bool Inside(const MeterPos &p)
{
  int32_t inside = 0;
  return !qmx_IsFatal(fe_IsInsideCurrentView(&p, &inside)) && inside == 1;
}

// The time to go from `from` to `to` at the last fix's speed over ground;
// *valid 0 without a valid speed or when the time cannot be computed.
QMX_Status TimeToGo(FrontEndDB *ctx, const MeterPos &from, const MeterPos &to, TimeToGoParts *time, int32_t *valid)
{
  // Takes the speed from the last fix message, not from the live value that fe_GetSOG returns.
  const FeCtxNav *nav = fe_CtxNav(ctx);
  const bool sogValid = nav->nav.lastValid[BE_KIND_FIX] && nav->nav.last[BE_KIND_FIX].fix.sogFlag == 1;
  const double sog = sogValid ? static_cast<double>(nav->nav.last[BE_KIND_FIX].fix.sog) : 0.0;
  RangeBearing rb{};
  FE_TRY(nv_CalcRngBrg(&from, &to, 0.0, &rb));
  *valid = sogValid && nv_CalcTimeToGo(&rb.range, sog, time) == QMX_SUCCESS ? 1 : 0;
  return QMX_SUCCESS;
}

}  // namespace

// An inclusive range test, so it depends on the order of the status values from FE_ST_PLAN to
// FE_ST_MOB.
int32_t fe_GNSearchOpen(const FrontEndDB *ctx)
{
  return ctx->gn.searchFrom >= FE_ST_PLAN && ctx->gn.searchFrom <= FE_ST_MOB ? 1 : 0;
}

double fe_GetCOG(const FrontEndDB *ctx) { return ctx->live.cogValid ? ctx->live.cog : 0.0; }

// An invalid speed reads as 0, which is below the 2.5 at which the screen amplifier lets go.
double fe_GetSOG(const FrontEndDB *ctx) { return ctx->live.sogValid ? ctx->live.sog : 0.0; }

// ---- View mode and the screen amplifier ---------------------------------------------------

QMX_Status fe_GetCurrentNavMode(FrontEndDB *ctx, int32_t *viewMode)
{
  *viewMode = 4;
  // An open search comes first and needs no fix; it leaves the amplifier's state as it is.
  if (fe_GNSearchOpen(ctx)) {
    *viewMode = 3;
    return QMX_SUCCESS;
  }
  // Without a fix state of 4 or 5 the answer stays 4, the plain view on the ship.
  if (ctx->fixState != 4 && ctx->fixState != 5) return QMX_SUCCESS;
  if (ctx->autoZoom == 1) {
    FeRouteTarget target{};
    FE_TRY(fe_Ask(FE_ASK_ROUTE_TARGET, ctx, 0, &target));
    // Automatic zoom needs something to zoom to. With no followed target, route target or MOB, the
    // choice goes on to the amplifier although autoZoom is still 1.
    if (ctx->aisFollowed == 1 || target.set == 1 || ctx->mobActive == 1) {
      *viewMode = 1;
      return QMX_SUCCESS;
    }
  }
  FeScrAmp &amp = ctx->scrAmp;
  const double sog = fe_GetSOG(ctx), cog = fe_GetCOG(ctx);
  // State 2 has the amplifier on and state 3 has it off, with a gap between the limits: on from
  // 3.5, off at 2.5. A speed of 3.0 therefore keeps the present state and the view does not
  // flicker between the two.
  switch (amp.state) {
  case 1:
    amp.course = cog;
    amp.state = sog >= 3.5 ? 2 : 3;
    FE_TRY(fe_SUB_SetScrAmpProjections(ctx, &amp));
    break;
  case 4: break;
  case 3:
    if (sog < 3.5) break;
    // A speed that has just reached 3.5 cannot meet the 2.5 test below, so the course and
    // projections are brought up to date in the same call.
    amp.state = 2;
    [[fallthrough]];
  case 2:
    if (amp.state == 2 && sog <= 2.5) {
      amp.state = 3;
      break;
    } else {
      // The course follows in steps, so small swings do not shift the chart. With course 30 and
      // cog 47 the difference is 17 and the course becomes 45; across north, 350 against 5 is
      // folded from 345 to 15 and gives 0.
      double d = std::fabs(cog - amp.course);
      if (d > 180.0) d = 360.0 - d;
      if (d >= 15.0) amp.course = std::floor(cog / 15.0) * 15.0;
      // Done even when the course is kept, because the free side it depends on may have changed.
      FE_TRY(fe_SUB_SetScrAmpProjections(ctx, &amp));
    }
    break;
  default: return FE_ERR_CENTRE_MODE;
  }
  *viewMode = amp.state == 2 ? 2 : 4;
  return QMX_SUCCESS;
}

// Not a plain query: it runs the full choice and so may move the amplifier to another state. A
// fatal status becomes the plain ship view, 4.
int32_t fe_GetCurrentNavMode(FrontEndDB *ctx)
{
  int32_t mode = 4;
  return qmx_IsFatal(fe_GetCurrentNavMode(ctx, &mode)) ? 4 : mode;
}

QMX_Status fe_EnableAutoZoom(FrontEndDB *ctx)
{
  int32_t points = 0;
  int32_t targets = 0;
  FE_TRY(fe_Ask(FE_ASK_ROUTE_POINTS, ctx, 0, &points));
  FE_TRY(fe_Ask(FE_ASK_ZOOM_TARGET, ctx, 0, &targets));
  // With no route points, no zoom target and no active MOB, a request to enable switches automatic
  // zoom off.
  ctx->autoZoom = points > 0 || targets != 0 ? 1 : (ctx->mobActive == 1 ? 1 : 0);
  return QMX_SUCCESS;
}

QMX_Status fe_DisableAutoZoom(FrontEndDB *ctx)
{
  ctx->autoZoom = 0;
  return QMX_SUCCESS;
}

// The offset is a third of the free side along the course: a side of 234 gives r = 78, and course
// 0 then gives projX 0 and projY 78.
QMX_Status fe_SUB_SetScrAmpProjections(FrontEndDB *ctx, FeScrAmp *amp)
{
  const int32_t c = fe_SUB_ComputeFreeScreenSide(ctx, 2, 2);
  const int32_t r = c / 3;
  const double angle = amp->course * M_PI / 180.0;
  amp->projX = (int32_t)(r * std::sin(angle));
  amp->projY = (int32_t)(r * std::cos(angle));
  return QMX_SUCCESS;
}

int32_t fe_SUB_ComputeFreeScreenSide(FrontEndDB *ctx, int32_t viewMode, int32_t count)
{
  int32_t x, y, w, h;
  fe_GetMergedChartArea(&x, &y, &w, &h);
  // The cached side belongs to one area size; another size throws it away.
  if (w != gFree.width || h != gFree.height) {
    gFree = FreeSideCache{w, h, 10000.0, 0};
  }
  double e = viewMode == 2 ? fe_GetCOG(ctx) : (double)ctx->nav.last[BE_KIND_USUAL_NAV].usualNav.brg;
  e = std::trunc(fe_GetDirectionAngle(e));
  if (viewMode == 3) e = 0.0;
  double f = e;
  bool force = false;
  // The cache knows only the bearing e. A three-point view also depends on BrgToNextTgt, so it is
  // computed each time.
  if (viewMode == 1 && count == 3) {
    f = BrgToNextTgt;
    force = true;
  }
  // The comparison is with the bearing of the last computation, so a slow drift still adds up to a
  // new one. A step across north looks large and merely computes again.
  if (force || std::fabs(e - gFree.bearing) > 2.0) {
    // v is the angle of the area's diagonal. For 480 by 234 it is 64, so bearings from 64 to below
    // 116 and from 244 to below 296 run across the width. The width is used only if both bearings
    // do.
    const double v = std::trunc(std::atan((double)w / (double)h) * 180.0 / M_PI);
    auto across = [v](double b) { return (b >= v && b < 180.0 - v) || (b >= 180.0 + v && b < 360.0 - v); };
    gFree.result = across(e) && across(f) ? w : h;
    gFree.bearing = e;
  }
  int32_t side = gFree.result;
  const bool large = LargeDisplay();
  // Margins come off after the cache, which holds the bare side: 234 becomes 184 in views other
  // than 2, or (234 - 62) / 2 = 86 on the large display.
  if (viewMode != 2) side -= large ? 62 : 50;
  if (large) side /= 2;
  return side;
}

QMX_Status fe_SUB_LoadScrAmpArgs(FrontEndDB *ctx, MeterPos *points, int32_t *count)
{
  *count = BadScreenAmpView == 1 ? NrViewPoints : 2;
  points[0] = At(ctx->ship.x, ctx->ship.y);
  // After a failed amplified view NrViewPoints is 1, and the ship alone is used.
  if (*count < 2) return QMX_SUCCESS;
  PixelPos pixel;
  QMX_Status st = ch2_MeterToPixel(&KT2MapContext, &points[0], &pixel);
  if (qmx_IsFatal(st)) return st;
  if (st == QMX_SUCCESS) {
    pixel.x += ctx->scrAmp.projX;
    pixel.y += ctx->scrAmp.projY;
    st = ch2_PixelToMeter(&KT2MapContext, &pixel, &points[1]);
    if (qmx_IsFatal(st)) return st;
    if (st != CH2_PIXEL_SATURATED && st != 0x10008104u) return QMX_SUCCESS;
  }
  // The pushed-back point could not be worked out. The flag keeps later calls on the ship alone
  // until fe_CenterViewPoints centres for another view mode and clears it.
  BadScreenAmpView = 1;
  NrViewPoints = 1;
  *count = 1;
  return st;
}

// Appends to the list, so the caller starts *count at 0. Points past FE_VIEW_POINTS are dropped.
QMX_Status fe_SUB_LoadAutoZoomArgs(FrontEndDB *ctx, int32_t viewMode, MeterPos *points, int32_t *count)
{
  auto add = [&](const MeterPos &p) {
    if (*count < FE_VIEW_POINTS) points[(*count)++] = p;
  };
  if (viewMode == 1) {
    const MeterPos ship = At(ctx->ship.x, ctx->ship.y);
    add(ship);
    // Only one goal is shown with the ship: an active MOB goes before a followed AIS target, and
    // that before the route target.
    if (ctx->mobActive == 1) {
      add(At(ctx->mobX, ctx->mobY));
    } else if (ctx->aisFollowed == 1) {
      add(At(ctx->aisX, ctx->aisY));
    } else {
      FeRouteTarget target{};
      FE_TRY(fe_Ask(FE_ASK_ROUTE_TARGET, ctx, 0, &target));
      if (target.set == 1) {
        add(target.target);
        if (target.hasNext == 1) {
          TimeToGoParts time{};
          int32_t valid = 0;
          FE_TRY(TimeToGo(ctx, ship, target.target, &time, &valid));
          // The next waypoint joins when the target is between one minute and one hour away: 0:45
          // and 1:00 add it, while 0:00 and 1:01 do not.
          if (valid == 1 && ((time.hours == 1 && time.minutes == 0) || (time.hours == 0 && time.minutes >= 1))) {
            add(target.next);
            BrgToNextTgt = BearingTo(ship, target.next);
          }
        }
      }
    }
  } else if (viewMode == 3) {
    for (int32_t i = 0; i < ctx->gn.count && i < FE_GN_FOUND; ++i) add(At(ctx->gn.foundX[i], ctx->gn.foundY[i]));
    add(At(ctx->gn.originX, ctx->gn.originY));
  } else if (viewMode == 5) {
    if (ctx->gotoKind == 4) {
      add(At(ctx->gotoX, ctx->gotoY));
    } else if (ctx->gotoKind == 2 || ctx->gotoKind == 3) {
      add(At(ctx->gotoX, ctx->gotoY));
      if (ctx->gotoHasPrev == 1) add(At(ctx->gotoPrevX, ctx->gotoPrevY));
    }
  }
  // After a failed automatic view the list is cut to its first NrViewPoints entries, at least one.
  // The order of adding is thus a priority: in view 1 the ship is the last to go.
  if (BadAutoZoomView == 1 && *count > NrViewPoints) *count = std::max(NrViewPoints, 1);
  return QMX_SUCCESS;
}

// The result selects the branch in fe_CenterViewPoints: 1 leaves the shuttle in place, 3 centres
// on the cursor, 5 on the selected search result, 2 and 6 on the ship without and with the
// amplifier, 4 on the automatic points, and 7 is an error.
int32_t fe_SUB_GetCenterMode(int32_t status, int32_t prev, int32_t searchFrom, int32_t centreOnSelection,
                             int32_t viewMode)
{
  if (searchFrom == FE_ST_PLAN || searchFrom == FE_ST_NAVIGATION || searchFrom == FE_ST_MOB) {
    if (centreOnSelection == 1) return 5;
    return viewMode != 3 ? 1 : 4;
  }
  if (viewMode == 1 || viewMode == 5) return 4;
  if (viewMode == 2 || viewMode == 4) {
    const int32_t ship = viewMode == 2 ? 6 : 2;
    switch (status) {
    // A dialog lies over another status, so the status before it decides.
    case FE_ST_DIALOG:
      if (prev == FE_ST_PLAN || prev == FE_ST_CALIBRATION) return 3;
      if (prev == FE_ST_NAVIGATION) return ship;
      break;
    case FE_ST_DEMO:
    case FE_ST_PLAN:
    case FE_ST_CALIBRATION: return 3;
    case FE_ST_MOB: return FrontEndDBase.mobActive == 1 ? ship : 3;
    case FE_ST_NAVIGATION: return ship;
    default: break;
    }
  }
  return 7;
}

// ---- Inside tests -------------------------------------------------------------------

QMX_Status fe_IsInsideCurrentView(const MeterPos *point, int32_t *inside)
{
  *inside = 0;
  PixelPos pixel;
  QMX_Status st = ch2_MeterToPixel(&KT2MapContext, point, &pixel);
  // Before a map is chosen the point is simply outside, not an error, so that a first view can be
  // asked for.
  if (qmx_IsFatal(st)) return KT2MapContext.header.chart < 0 ? QMX_Status{QMX_SUCCESS} : st;
  return ch2_IsPointInsideView(&KT2MapContext, &pixel, 0, inside);
}

QMX_Status fe_IsInsideCurrentShuttle(const MeterPos *point, int32_t *inside)
{
  *inside = 0;
  // Both edges count as inside: with x = 0 and w = 480, pixel 480 still passes.
  GrPoint p;
  FE_TRY(fe_SUB_MeterToRelPixel(point, &p));
  int32_t x, y, w, h;
  fe_GetMergedChartArea(&x, &y, &w, &h);
  *inside = p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h ? 1 : 0;
  return QMX_SUCCESS;
}

QMX_Status fe_CalcsShipPosition(FrontEndDB *ctx, int32_t *inside)
{
  *inside = 0;
  // Without a fix the ship is reported outside and its old screen position stays.
  if (ctx->fixState != 4 && ctx->fixState != 5) return QMX_SUCCESS;
  const MeterPos ship = At(ctx->ship.x, ctx->ship.y);
  FE_TRY(fe_IsInsideCurrentView(&ship, inside));
  // The screen position is renewed even when the ship lies outside the view.
  const GrPoint p = PixelOf(ship);
  ctx->ship.screenX = p.x;
  ctx->ship.screenY = p.y;
  return QMX_SUCCESS;
}

// ---- Centring ---------------------------------------------------------------------------

QMX_Status fe_CenterViewPoints(FrontEndDB *ctx, int32_t viewMode)
{
  const int32_t mode =
      fe_SUB_GetCenterMode(ctx->status, ctx->prevStatus, ctx->gn.searchFrom, ctx->gn.centreOnSelection, viewMode);
  if (mode == 7) return FE_ERR_CENTRE_MODE;
  GrPoint centre = {0, 0};
  bool needNew = false;
  int32_t moved = 0;

  if (mode == 3) {
    const bool shown = ctx->manualCursor == 2;
    // The cursor is taken off before its screen position changes and put back at the new one.
    if (shown) FE_TRY(fe_RemoveManualCursor(ctx));
    centre = PixelOf(At(ctx->cursor.x, ctx->cursor.y));
    ctx->cursor.screenX = centre.x;
    ctx->cursor.screenY = centre.y;
    if (shown) FE_TRY(fe_CreateManualCursor(ctx));
    FE_TRY(fe_ChangeChartRotateOrig(&centre, &moved));
  } else if (mode == 5) {
    // Keeps the index within the result table whatever the selection holds.
    const int32_t i = std::clamp(ctx->gn.selected, 0, FE_GN_FOUND - 1);
    centre = PixelOf(At(ctx->gn.foundX[i], ctx->gn.foundY[i]));
    FE_TRY(fe_ChangeChartRotateOrig(&centre, &moved));
  } else if (mode != 1) {
    MeterPos points[FE_VIEW_POINTS];
    int32_t count = 0;
    const MeterPos ship = At(ctx->ship.x, ctx->ship.y);
    if (viewMode == 2) {
      BadAutoZoomView = 0;
      OldRange = 0.0;
      QMX_Status st = fe_SUB_LoadScrAmpArgs(ctx, points, &count);
      if (qmx_IsFatal(st)) return st;
      // The view must show the ship and the pushed-back point. The centre is then the last point,
      // which is the ship itself when only one was loaded.
      bool all = true;
      for (int32_t i = 0; i < count; ++i) all = all && Inside(points[i]);
      if (all) {
        centre = PixelOf(points[count - 1]);
      } else {
        centre = PixelOf(ship);
        wkCdtViewCtx.points[0] = ship;
        needNew = true;
      }
    } else if (viewMode == 4) {
      // Clearing both flags lets the next automatic or amplified view try its full list of points
      // again.
      BadAutoZoomView = BadScreenAmpView = 0;
      OldRange = 0.0;
      points[count++] = ship;
      centre = PixelOf(ship);
      if (!Inside(ship)) needNew = true;
    } else {
      // BadAutoZoomView is left alone here, because fe_SUB_LoadAutoZoomArgs reads it to shorten
      // the list.
      BadScreenAmpView = 0;
      FE_TRY(fe_SUB_LoadAutoZoomArgs(ctx, viewMode, points, &count));
      // The corners and points[0] below need at least one point.
      if (count < 1) points[count++] = ship;
      MeterPos sw, ne, middle;
      FE_TRY(ch2_CalcCorners(points, count, &sw, &ne, &middle));
      // Must follow the loading of the points, which sets the count and the bearing to the next
      // waypoint.
      const int32_t side = fe_SUB_ComputeFreeScreenSide(ctx, viewMode, count);
      FeRouteTarget target{};
      FE_TRY(fe_Ask(FE_ASK_ROUTE_TARGET, ctx, 0, &target));
      const bool targetIsLast = target.set == 1 && target.hasNext == 0;
      // View 1 does not zoom in below 1.0 unless a MOB is active or the route target is the last
      // one; those cases and the other views may go down to FE_RANGE_MIN.
      const double minimum = viewMode == 1 && ctx->mobActive != 1 && !targetIsLast ? 1.0 : FE_RANGE_MIN;
      double autoRange = 0.0;
      FE_TRY(ch2_AutoRange(&sw, &ne, minimum, side, &autoRange));
      const double current = fe_RoundActualRange(ctx->nav.range);
      // An automatic range of 4 accepts present ranges from 3 to 7. An unchanged result is
      // accepted too, so the same range is not requested again and again when the one shown stays
      // outside that band.
      const bool acceptable = (0.75 * autoRange <= current && current <= 1.75 * autoRange) ||
                              (std::fabs(autoRange - OldRange) <= FE_RANGE_EPS && side == OldMinScrSize);
      OldRange = autoRange;
      OldMinScrSize = side;
      if (acceptable && Inside(sw) && Inside(ne)) {
        centre = PixelOf(middle);
      } else {
        // The list's first point becomes the centre until the new view comes: the ship in view 1,
        // the first result in a search.
        centre = PixelOf(points[0]);
        needNew = true;
      }
    }
    for (int32_t i = 0; i < count; ++i) {
      GrPoint p = PixelOf(points[i]);
      int32_t m = 0;
      FE_TRY(fe_ChangeChartRotateOrig(&p, &m));
      moved = moved || m;
    }
    // Only the modes that load points ask for a new view after a move; the cursor and the selected
    // result just have their positions translated below.
    if (moved) needNew = true;
  }

  int32_t shipInside = 0;
  // Comes before the translation below, which starts from the ship's fresh screen position.
  FE_TRY(fe_CalcsShipPosition(ctx, &shipInside));
  QMX_Status result = QMX_SUCCESS;
  if (mode != 1) {
    if (moved) {
      GrPoint ship = {ctx->ship.screenX, ctx->ship.screenY}, cursor = {ctx->cursor.screenX, ctx->cursor.screenY};
      // Once the chart has moved, the centre, ship and cursor must shift together, or the shuttle
      // and symbols would be placed by the former origin.
      FE_TRY(fe_TranslatePointOnChartArea(&centre, 1));
      FE_TRY(fe_TranslatePointOnChartArea(&ship, 1));
      FE_TRY(fe_TranslatePointOnChartArea(&cursor, 1));
      ctx->ship.screenX = ship.x;
      ctx->ship.screenY = ship.y;
      ctx->cursor.screenX = cursor.x;
      ctx->cursor.screenY = cursor.y;
    }
    result = fe_ShuttleCentering(ctx, centre.x, centre.y);
    if (qmx_IsFatal(result)) return result;
  }
  // The shuttle has already been moved as far as it goes; the need for a new view outranks its own
  // status.
  return needNew ? FE_VIEW_OUTSIDE : result;
}

QMX_Status fe_ShuttleCentering(FrontEndDB *, int32_t x, int32_t y)
{
  if (!fe_ChartWindowsReady()) return QMX_SUCCESS;
  FE_TRY(FocusArea(&MergedChAreaWD));
  PointRecord point = {x, y};
  int32_t onArea = 0;
  // Tested before the origin changes, so the answer concerns the picture now drawn.
  QMX_Status check = wtk_ProcessEvent(&MergedChAreaWD, TE::CheckPoint, &point, &onArea, nullptr);
  if (qmx_IsFatal(check)) return check;
  // A point of the picture outside the present shuttle still lies on the
  // drawn chart.
  const bool drawn = check != WTK_OUTSIDE;
  int32_t flag = 1;
  FE_TRY(wtk_ProcessEvent(&MergedChAreaWD, TE::SetShowInvFlag, &flag, nullptr, nullptr));
  int32_t sx, sy, w, h;
  fe_GetMergedChartArea(&sx, &sy, &w, &h);
  // A ship far off the chart sits at the integer limit: the origin is
  // worked out wide and kept within range (the toolkit refuses it then).
  auto corner = [](int32_t centre, int32_t size) {
    const int64_t v = static_cast<int64_t>(centre) - size / 2;
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
  };
  PointRecord origin = {corner(x, w), corner(y, h)};
  QMX_Status st = wtk_ProcessEvent(&MergedChAreaWD, TE::SetShuttleOrig, &origin, nullptr, nullptr);
  // The flag goes back to 0 before the status of the origin is examined, so a failure does not
  // leave it set.
  flag = 0;
  QMX_Status back = wtk_ProcessEvent(&MergedChAreaWD, TE::SetShowInvFlag, &flag, nullptr, nullptr);
  if (qmx_IsFatal(st)) return st;
  if (qmx_IsFatal(back)) return back;
  // A centre off the drawn chart is reported ahead of an origin that was only refused at the edge.
  if (!drawn) return FE_VIEW_OUTSIDE;
  if (st == WTK_OUTSIDE) return FE_VIEW_EDGE;
  return st;
}

QMX_Status fe_ShuttleRescaling(FrontEndDB *ctx, int32_t left, int32_t right, int32_t top, int32_t bottom)
{
  // A new area size makes the remembered automatic range useless, so the next automatic view is
  // judged by its range band.
  OldRange = 0.0;
  if (!fe_ChartWindowsReady()) return QMX_SUCCESS;
  int32_t ox, oy, ow, oh;
  fe_GetMergedChartArea(&ox, &oy, &ow, &oh);
  int32_t wx = 0, wy = 0;
  const WindowCore &core = MergedChAreaWD.core;
  wx = core.x;
  wy = core.y;
  if (left == -1) left = wx;
  // A right margin of -1 keeps the present width: ow = 280 with left = 0 gives 200, and 480 - 200
  // is 280 again. The 200 for a 2D page is added only to a margin that was given.
  if (right == -1)
    right = 480 - ow - left;
  else if (ctx->splitWinId[0] == FE_PAGE_2D || ctx->splitWinId[1] == FE_PAGE_2D)
    right += 200;
  int32_t viewW = 0, viewH = 0;
  DrawnViewSize(&viewW, &viewH);
  const int32_t width = std::min(viewW, 480) - left - right;
  const int32_t height = std::min(viewH, 234) - top - bottom;
  // With size and place unchanged the shuttle is left alone, and only the redraw request and the
  // coordinate windows are renewed.
  if (width == ow && height == oh && left == wx && top == wy) {
    ctx->redrawRequest |= 0x10;
    return fe_RefreshCoordsWindows(ctx);
  }
  FE_TRY(FocusArea(&MergedChAreaWD));
  int32_t size[2] = {width, height};
  FE_TRY(wtk_ProcessEvent(&MergedChAreaWD, TE::SetShuttleDim, size, nullptr, nullptr));
  // The position belongs to the window and the size and origin to the chart area, so the focus
  // changes over and back between these events.
  FocusCommandRecord window = {FOCUS_WINDOW, nullptr};
  FE_TRY(wtk_ProcessEvent(&MergedChAreaWD, TE::FocusCommand, &window, nullptr, nullptr));
  PointRecord pos = {left, top};
  FE_TRY(wtk_ProcessEvent(&MergedChAreaWD, TE::SetPosition, &pos, nullptr, &scrfull));
  FE_TRY(FocusArea(&MergedChAreaWD));
  // Opening a left window of 200 on a 480 wide area with ox = 100 gives 100 + 240 + 100 - 140 =
  // 300. Picture column 300 was at screen column 200 before, so the visible chart stays still.
  PointRecord origin = {ox + ow / 2 + (left - wx) / 2 - width / 2, oy + oh / 2 + (top - wy) / 2 - height / 2};
  QMX_Status st = wtk_ProcessEvent(&MergedChAreaWD, TE::SetShuttleOrig, &origin, nullptr, nullptr);
  if (qmx_IsFatal(st)) return st;
  ctx->redrawRequest |= 0x10;
  // The coordinate windows follow the chart area's new edges.
  return fe_RefreshCoordsWindows(ctx);
}

QMX_Status fe_MoveCursorOnPoint(FrontEndDB *ctx, int32_t viewMode, int32_t move)
{
  // View 5 acts in plan status, or in any status when move is 0; view 3 acts only when the status
  // before was plan.
  const bool acts =
      (viewMode == 5 && (move == 0 || ctx->status == FE_ST_PLAN)) || (viewMode == 3 && ctx->prevStatus == FE_ST_PLAN);
  if (!acts) return QMX_SUCCESS;
  // In view 5 with move 0 the position is stored without touching the drawn cursor.
  const bool erased = viewMode == 3 || move == 1;
  if (erased) FE_TRY(fe_RemoveManualCursor(ctx));
  // Kept from before the move, since searchItems is given the old place.
  const int32_t oldX = ctx->cursor.screenX, oldY = ctx->cursor.screenY;
  if (ctx->gotoKind == 2 || ctx->gotoKind == 3 || ctx->gotoKind == 4) {
    const MeterPos p = At(ctx->gotoX, ctx->gotoY);
    DegrPos d;
    // If the conversion fails, latitude and longitude keep their old values while the metre and
    // screen positions still change.
    if (nv_MeterToDegr(&p, &d) == QMX_SUCCESS) {
      ctx->cursor.latitude = d.latitude;
      ctx->cursor.longitude = d.longitude;
    }
    ctx->cursor.x = p.x;
    ctx->cursor.y = p.y;
    const GrPoint px = PixelOf(p);
    ctx->cursor.screenX = px.x;
    ctx->cursor.screenY = px.y;
  }
  if (erased) {
    FE_TRY(fe_CreateManualCursor(ctx));
    if (viewMode == 5) FE_TRY(fe_Upcall(&FeUpcalls::searchItems, ctx, oldX, oldY));
  }
  return QMX_SUCCESS;
}
