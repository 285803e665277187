// The view pipeline: the view request, the chart layer's choice of maps
// and view, the fast-zoom test, zoom, pan and the correct view after a
// chart change.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "chart/slots/cdt_context.h"
#include "chart/maps/ch2_mapchoice.h"
#include "chart/maps/ch2_convert.h"
#include "chartdraw/task/drch_chartarea.h"
#include "chartdraw/task/drch_fastzoom.h"
#include "frontend/chartscreen/fe_portdb.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/chartscreen/fe_chart_services.h"
#include "frontend/format/fe_format.h"
#include "frontend/task/fe_locks.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/status/fe_status_services.h"
#include "frontend/task/fe_context.h"
#include "frontend/chartscreen/fe_view_request.h"
#include "frontend/task/fe_route_fields.h"
#include "kernel/kernel.h"
#include "frontend/hooks/fe_answers.h"
#include "frontend/hooks/fe_hooks.h"

// Turns a wanted range or position into a map choice, a stored range and a redraw. Zoom, pan and
// the correction after a chart change share fe_FindNewView: fe_ChooseNewView fills the shared
// request wkCdtViewCtx and has cdt_SelectMap work out KT2MapContext, then a redraw command is
// picked. 'Z' means the fast-zoom cache holds the view, 'A' that it is not used, 'N' that no new
// view was found. On a new view the callers read back the range the map really shows, keep it
// through StoreRange and hand the command to fe_Redraw.
int32_t BadScreenAmpView = 0, BadAutoZoomView = 0, NrViewPoints = 0;

namespace {

// Set only while fe_PanScrollRequest runs fe_FindNewView; a mode 2 view then takes 'A' without a
// look at the cache.
int32_t PanScrollFlg = 0;
// Starts at 1 so that the first fast-zoom test to get its semaphore fails. That failure clears it,
// and later tests depend on the cache alone.
int32_t ForceDrawAll = 1;

// Returns from the enclosing function on a fatal status only; other statuses are dropped. A call
// whose non-fatal result matters, such as fe_FindNewView, must keep its status in a variable
// instead.
#define FE_TRY(call)                  \
  do {                                \
    QMX_Status st_ = (call);          \
    if (qmx_IsFatal(st_)) return st_; \
  } while (0)

MeterPos At(int32_t x, int32_t y) { return MeterPos{x, y}; }

// The range shown by the level-0 map context, rounded; `fallback` when no
// map is selected.
double ShownRange(double fallback)
{
  double range = fallback;
  // The fallback is set again on failure, so nothing the failed call may have written is used.
  if (ctk2r_GetViewRange(&KT2MapContext, &range) != QMX_SUCCESS) range = fallback;
  return fe_RoundActualRange(range);
}

// Stores a rounded range that differs from the current one.
QMX_Status StoreRange(FrontEndDB *ctx, double range)
{
  // A difference within FE_RANGE_EPS returns before anything is written, so neither the request's
  // range nor fzSlot is refreshed here.
  if (std::fabs(range - ctx->nav.range) <= FE_RANGE_EPS) return QMX_SUCCESS;
  ctx->nav.range = range;
  ctx->rangeChanged = 1;
  wkCdtViewCtx.range = range;
  ctx->fzSlot = drch_ConvertZoomRangeToZoomLevel(range);
  // Run last, so that the hook finds the range, the request and the slot already in step.
  return fe_HookRun(FE_HOOK_RANGE_CHANGED, ctx, 1);
}

// The cursor in plan status or while the manual cursor is on, else the ship.
MeterPos ReferencePoint(const FrontEndDB *ctx)
{
  // At 2 the manual cursor is drawn on the chart; at 1 it is not, and outside the plan status the
  // ship is then used.
  if (ctx->status == FE_ST_PLAN || ctx->manualCursor == 2) return At(ctx->cursor.x, ctx->cursor.y);
  return At(ctx->ship.x, ctx->ship.y);
}

// The most detailed map of the level-0 directory under the point, or none.
const MapHeader *MostDetailedMap(const MeterPos &p)
{
  const MapHeader *best = nullptr;
  double bestRange = 0.0;
  for (int32_t i = 0; i < KT2MapDirectory.count; ++i) {
    const MapHeader &h = KT2MapDirectory.map[i];
    if (!PointInMap(&h, &p)) continue;
    // The range at zoom shift 0 ranks the maps: smaller is more detailed. The strict comparison
    // below keeps the first of two equal maps.
    const double r = h.lengthAtZero / CH2_RANGE_FACTOR;
    if (best == nullptr || r < bestRange) {
      best = &h;
      bestRange = r;
    }
  }
  return best;
}

bool IsRouteFollowed(FrontEndDB *ctx)
{
  // Stays 0 when the question gets no answer, so the route then counts as not followed.
  int32_t points = 0;
  fe_Ask(FE_ASK_ROUTE_POINTS, ctx, 0, &points);
  return ctx->followMode != 1 && points > 1;
}

}  // namespace

// The stored range, within the limits a view can be chosen for.
static double CurrentRange(const FrontEndDB *ctx) { return std::clamp(ctx->nav.range, FE_RANGE_MIN, FE_RANGE_MAX); }

int32_t PointInMap(const MapHeader *map, const MeterPos *p)
{
  // All four edges belong to the map, so a point on a common border lies in both neighbours.
  return map->x1 <= p->x && p->x <= map->x2 && map->y1 <= p->y && p->y <= map->y2 ? 1 : 0;
}

// Each code doubles the range: -2 gives 0.03125, 3 gives 1.0 and 15 gives 4096. A code outside -2
// to 15 gives 0.0.
double fe_ScaleCodeRange(int32_t scale)
{
  if (scale < -2 || scale > 15) return 0.0;
  return std::ldexp(1.0, scale - 3);
}

// ---- View choice ------------------------------------------------------------------------

QMX_Status fe_ChooseNewView(FrontEndDB *ctx, int32_t viewMode, double range, int32_t choice)
{
  // A reference to the shared request, not a copy: FastZoomReady later reads the points and count
  // left here.
  ViewRequest &r = wkCdtViewCtx;
  r.overZoom = fe_GetOverZoomReq(ctx);
  const int32_t mode =
      fe_SUB_GetCenterMode(ctx->status, ctx->prevStatus, ctx->gn.searchFrom, ctx->gn.centreOnSelection, viewMode);
  BadAutoZoomView = NrViewPoints = BadScreenAmpView = 0;
  r.centreMode = mode;
  switch (mode) {
  case 3:
    r.points[0] = At(ctx->cursor.x, ctx->cursor.y);
    r.count = 1;
    break;
  case 4: {
    int32_t count = 0;
    FE_TRY(fe_SUB_LoadAutoZoomArgs(ctx, viewMode, r.points, &count));
    r.count = count;
    r.freeSide = fe_SUB_ComputeFreeScreenSide(ctx, viewMode, count);
    FeRouteTarget target{};
    // The target is cleared beforehand, so without an answer it reads as not set and cannot count
    // as the last one.
    FE_TRY(fe_Ask(FE_ASK_ROUTE_TARGET, ctx, 0, &target));
    const bool targetIsLast = target.set == 1 && target.hasNext == 0;
    r.minimumRange = viewMode == 1 && !ctx->mobActive && !ctx->aisFollowed && !targetIsLast ? 1.0 : FE_RANGE_MIN;
    break;
  }
  case 5: {
    const int32_t i = ctx->gn.selected;
    if (i >= 0 && i < FE_GN_FOUND) r.points[0] = At(ctx->gn.foundX[i], ctx->gn.foundY[i]);
    r.count = 1;
    break;
  }
  case 2:
  case 6:
    r.points[0] = At(ctx->ship.x, ctx->ship.y);
    r.count = 1;
    r.course = fe_GetCOG(ctx);
    break;
  default: break;
  }
  // Auto zoom may load no points, and a mode without a case keeps the count of the previous
  // request; at least one point is passed on.
  if (r.count < 1) r.count = 1;
  r.range = range;
  // Callers pass 0 for a smaller range, 1 for a larger one and 2 when the range is not being
  // changed.
  r.selector = choice;

  // A view the maps cannot form leaves the previous one as it was.
  FeDrawLock lock;
  // Copied under the lock, which is held until return, so the choice and its undoing are one step
  // for whoever takes the same lock. Only the map context is put back; the request keeps the
  // failed values.
  const MapContext saved = KT2MapContext;
  QMX_Status st = cdt_SelectMap(&r, &BadScreenAmpView, &BadAutoZoomView, &NrViewPoints);
  if (st == CH2_ERR_NO_MAP) {
    KT2MapContext = saved;
    return FE_VIEW_FAILED;
  }
  return st;
}

QMX_Status fe_FindNewView(FrontEndDB *ctx, int32_t viewMode, double range, int32_t choice, int32_t force, char *command)
{
  QMX_Status st = fe_ChooseNewView(ctx, viewMode, range, choice);
  if (qmx_IsFatal(st)) return st;
  // An alternative map counts as a new view, and force or the startup status makes any non-fatal
  // result one. All of these end in QMX_SUCCESS, so callers need to test for that alone; otherwise
  // the status of the choice is passed on.
  const bool isNew = st == QMX_SUCCESS || st == CH2_ALTERNATIVE_MAP || st == 0x10008107u || force == 1 ||
                     ctx->prevStatus == FE_ST_STARTUP;
  if (!isNew) {
    *command = 'N';
    return st;
  }
  int32_t changed = 0;
  FE_TRY(fe_SetChartRotStatus(ctx, &changed));
  ctx->fzSlot = drch_ConvertZoomRangeToZoomLevel(ShownRange(range));

  // FastZoomReady is not called on this path, so the chosen contexts are not replaced by cached
  // ones.
  if (force == 1 || (viewMode == 2 && PanScrollFlg == 1)) {
    *command = 'A';
  } else {
    MapContext *map = nullptr;
    ResourceContext *rc = nullptr;
    fe_GetMapContext(&map, 0);
    fe_GetResourceContext(&rc, 0);
    *command = FastZoomReady(&wkCdtViewCtx, map, rc, range) ? 'Z' : 'A';
  }

  const int32_t chart = KT2MapContext.header.chart;
  if (chart >= 0) FE_TRY(fe_initDrawSXContext(ctx, chart));
  FE_TRY(Obtain_Semaphore(PCAS_FL, -1));
  drch_SetPublicChartAreaStatus(0);
  FE_TRY(Release_Semaphore(PCAS_FL));
  return QMX_SUCCESS;
}

// More than a test: on success it also overwrites the three map and three resource contexts with
// the cached ones. A semaphore that cannot be obtained counts as not ready.
int32_t FastZoomReady(const ViewRequest *request, MapContext *map, ResourceContext *, double range)
{
  const int32_t slot = drch_ConvertZoomRangeToZoomLevel(range);
  if (qmx_IsFatal(Obtain_Semaphore(FZ_STR, -1))) return 0;
  const FastZoom &fz = FastZoomStruct[slot];
  bool ready = (fz.valid == DRCH_FZ_PARTIAL || fz.valid == DRCH_FZ_COMPLETE) && ForceDrawAll == 0 &&
               drch_GetDouble(fz.angle) == RotInfo.angle;
  // Every view point must lie inside the cached picture, which is why a partial one is acceptable
  // above. A fatal status counts as outside.
  for (int32_t i = 0; ready && i < request->count && i < FE_VIEW_POINTS; ++i) {
    int32_t inside = 0;
    ready = !qmx_IsFatal(drch_IsPointInsideFastZoom(slot, &request->points[i], &inside)) && inside == 1;
  }
  // Slot and angle alone do not identify a picture: the level-0 map, its zoom shift and its origin
  // must match too, or the cache would show another place.
  const MapContext &cached = fz.map[0];
  ready = ready && cached.header.chart == map->header.chart && cached.header.index == map->header.index &&
          cached.zoomShift == map->zoomShift && cached.originX == map->originX && cached.originY == map->originY;
  // The cached contexts are taken under FZ_STR and handed to the front end's
  // under the presentation lock, one lock at a time.
  MapContext cachedMaps[3];
  ResourceContext cachedTexts[3];
  if (ready) {
    for (int i = 0; i < 3; ++i) {
      cachedMaps[i] = fz.map[i];
      cachedTexts[i] = fz.resources[i];
    }
  } else {
    ForceDrawAll = 0;
  }
  Release_Semaphore(FZ_STR);
  if (ready) {
    // The order must be that of the cache's arrays: KT2 at 0, PP at 1, KRM at 2.
    MapContext *maps[3] = {&KT2MapContext, &PPMapContext, &KRMMapContext};
    ResourceContext *texts[3] = {&KT2ResourceContext, &PPResourceContext, &KRMResourceContext};
    FeDrawLock lock;
    for (int i = 0; i < 3; ++i) {
      *maps[i] = cachedMaps[i];
      *texts[i] = cachedTexts[i];
    }
  }
  return ready ? 1 : 0;
}

// ---- Zoom -------------------------------------------------------------------------------

QMX_Status fe_ZoomUpDownRequest(FrontEndDB *ctx, int32_t viewMode, double range)
{
  // Set before the early return, because fe_ChooseNewView passes it to the centre mode choice on
  // later requests as well.
  ctx->gn.centreOnSelection = fe_GNSearchOpen(ctx) ? 1 : 0;
  if (range == ctx->nav.range) return QMX_SUCCESS;
  // Values close to an end are set to the limit too. Halving 0.0625 gives 0.03125, which becomes
  // FE_RANGE_MIN; doubling 4096 gives 8192, which becomes FE_RANGE_MAX.
  if (range < 0.03175) range = FE_RANGE_MIN;
  if (range > 4095.9995) range = FE_RANGE_MAX;

  char command = 'N';
  const int32_t choice = range >= ctx->nav.range ? 1 : 0;
  QMX_Status st = fe_FindNewView(ctx, viewMode, range, choice, 0, &command);
  if (qmx_IsFatal(st)) return st;

  const double shown = ShownRange(range);
  // The request still holds the range asked for. It and the slot are set here because StoreRange
  // leaves both alone when the shown range equals the stored one.
  wkCdtViewCtx.range = shown;
  ctx->fzSlot = drch_ConvertZoomRangeToZoomLevel(shown);

  bool redraw = st == QMX_SUCCESS;
  QMX_Status result = FE_VIEW_CHANGED;
  if (!redraw) {
    if (ctx->prevStatus == FE_ST_STARTUP) {
      redraw = true;
      if (command == 'N') command = 'A';
      ctx->prevStatus = ctx->status;
    } else {
      return st == CH2_VIEW_UNCHANGED ? FE_VIEW_SAME : FE_VIEW_FAILED;
    }
  } else if (ctx->prevStatus == FE_ST_STARTUP) {
    // Ends the startup phase; left standing, it would make fe_FindNewView treat each later choice
    // as new.
    ctx->prevStatus = ctx->status;
  }
  FE_TRY(StoreRange(ctx, shown));
  REDRAW_SetLockRefreshFlag(0);
  FE_TRY(fe_HookRun(FE_HOOK_VIEW_CHANGED, ctx, 0));
  FE_TRY(fe_Redraw(ctx, viewMode, command, 1));
  return result;
}

QMX_Status fe_ProcessZoomRange(FrontEndDB *ctx)
{
  ctx->event = ME_NONE;
  FE_TRY(fe_ClosePopUpWindows(ctx));
  const int32_t direction = ctx->zoomRequest;
  double range = ctx->nav.range;
  // Request 2 doubles the range and 3 halves it: 4.0 becomes 8.0 or 2.0.
  if (direction == 2)
    range *= 2.0;
  else if (direction == 3)
    range /= 2.0;
  FE_TRY(fe_DisableAutoZoom(ctx));

  int32_t viewMode = 4;
  if (ctx->status == FE_ST_NAVIGATION || ctx->status == FE_ST_DIALOG || ctx->status == FE_ST_MOB) {
    viewMode = fe_GetCurrentNavMode(ctx);
    // A dialog keeps only navigation mode 3; its other modes are replaced by 4.
    if (ctx->status == FE_ST_DIALOG && viewMode != 3) viewMode = 4;
  }
  const double before = ctx->nav.range;
  QMX_Status st = fe_ZoomUpDownRequest(ctx, viewMode, range);
  if (qmx_IsFatal(st)) return st;
  // The chart may take the request only to centre the view again at the
  // range it already shows (the map has no further zoom level): the view
  // is drawn anew, yet the range could not change.
  if (st == FE_VIEW_CHANGED && std::fabs(ctx->nav.range - before) > FE_RANGE_EPS) return st;

  // Reached when the range did not change. A refused zoom in, with a route followed in navigation
  // or MOB active, raises the auto-zoom question with alarm 3; other cases show alarm 2.
  if (direction == 3 && ((ctx->status == FE_ST_NAVIGATION && IsRouteFollowed(ctx)) || ctx->mobActive == 1)) {
    ctx->autoZoomQuestion = 1;
    FE_TRY(fe_SetAlarmToShow(3));
  } else {
    FE_TRY(fe_SetAlarmToShow(2));
  }
  if (ctx->outlinesDrawn == 0) {
    // The outlines of the maps there are show where more detail lies.
    ctx->outlineMode = 2;
    FE_TRY(fe_Redraw(ctx, viewMode, 'N', 0));
  }
  return st;
}

QMX_Status fe_ChooseCorrectView(FrontEndDB *ctx, int32_t force)
{
  char command = 'N';
  QMX_Status st = fe_FindNewView(ctx, 4, CurrentRange(ctx), 2, force, &command);
  if (qmx_IsFatal(st)) return st;
  // Without a new view nothing is redrawn, yet the hook below still runs and its status is
  // returned, so the caller cannot tell the two cases apart.
  if (st == QMX_SUCCESS) {
    const double shown = ShownRange(ctx->nav.range);
    wkCdtViewCtx.range = shown;
    FE_TRY(StoreRange(ctx, shown));
    st = fe_Redraw(ctx, 4, command, 1);
    if (qmx_IsFatal(st)) return st;
  }
  return fe_HookRun(FE_HOOK_VIEW_CHANGED, ctx, 0);
}

QMX_Status fe_PanScrollRequest(FrontEndDB *ctx, int32_t viewMode, int32_t moveCursor)
{
  char command = 'N';
  PanScrollFlg = 1;
  QMX_Status st = fe_FindNewView(ctx, viewMode, CurrentRange(ctx), 2, 0, &command);
  // Cleared before the status is tested, so that a fatal return cannot leave it set for a later
  // zoom.
  PanScrollFlg = 0;
  if (qmx_IsFatal(st)) return st;

  if (st == CH2_VIEW_UNCHANGED) {
    // The chosen view is the same, so centring the points may be enough. With moveCursor set,
    // centring is skipped and the full redraw below is taken.
    QMX_Status c = moveCursor ? FE_VIEW_OUTSIDE : fe_CenterViewPoints(ctx, viewMode);
    if (qmx_IsFatal(c)) return c;
    if (c != FE_VIEW_OUTSIDE) {
      FE_TRY(fe_MoveCursorOnPoint(ctx, viewMode, 1));
      REDRAW_SetLockRefreshFlag(0);
      return FE_VIEW_SAME;
    }
    // fe_FindNewView left 'N' for the unchanged view; command and status are both replaced so that
    // the common path below draws it.
    command = 'A';
    st = QMX_SUCCESS;
  }
  if (st != QMX_SUCCESS) {
    REDRAW_SetLockRefreshFlag(0);
    return FE_VIEW_FAILED;
  }
  const double shown = ShownRange(ctx->nav.range);
  FE_TRY(StoreRange(ctx, shown));
  if (ctx->keys.cursorState == 1 && (ctx->status == FE_ST_PLAN || ctx->status == FE_ST_CALIBRATION))
    REDRAW_SetCursorMoving(1);
  FE_TRY(fe_Redraw(ctx, viewMode, command, 1));
  FE_TRY(fe_HookRun(FE_HOOK_VIEW_CHANGED, ctx, 0));
  return FE_VIEW_CHANGED;
}

// ---- Further zoom levels ----------------------------------------------------------------

QMX_Status IsNextRangeAvailable(FrontEndDB *ctx, int32_t *available)
{
  const MeterPos p = ReferencePoint(ctx);
  const MapHeader *h = MostDetailedMap(p);
  if (h == nullptr) h = &KT2MapContext.header;
  // The map's scale code from its smallest range, the range at zoom shift
  // 14 (one stored unit a screen pixel); the range at shift 0 gave codes
  // near -11, outside the codes a map has, so no closer range was ever
  // offered and every card chart but the finest showed "OVZ".
  const double finest = h->lengthAtZero / CH2_RANGE_FACTOR * 16384.0;
  // Written as a negation so that NaN is turned away along with zero and negative values, before
  // the logarithm.
  if (!(finest > 0.0)) return QMX_SUCCESS;
  // Inverse of fe_ScaleCodeRange, rounded to the nearest code. A finest range of 1.0 gives code 3:
  // from range 4.0 the next is 2.0, not below 1.0, so available; from 1.0 it would be 0.5, so not.
  const int32_t scale = (int32_t)std::lround(std::log2(finest)) + 3;
  if (scale < -2 || scale > 15) return QMX_SUCCESS;
  *available = ctx->nav.range / 2.0 >= fe_ScaleCodeRange(scale) ? 1 : 0;
  return QMX_SUCCESS;
}

// With an allowance of 2, shift -1 still gives 1, while shift -2 gives 0.
QMX_Status IsNextOvzAvailable(int32_t *available)
{
  *available = KT2MapContext.zoomShift > -KT2MapContext.header.zoomOutAllowance ? 1 : 0;
  return QMX_SUCCESS;
}

QMX_Status fe_GetMapIndexAtDevicePoint(FrontEndDB *ctx, MapHeader *header)
{
  MeterPos p = ReferencePoint(ctx);
  // In this dialog the selected entry replaces the cursor or ship, provided its index lies within
  // the found list.
  if (ctx->dialog.id == FE_DLG_GOTO_NEAREST && ctx->gn.selected >= 0 && ctx->gn.selected < FE_GN_FOUND)
    p = At(ctx->gn.foundX[ctx->gn.selected], ctx->gn.foundY[ctx->gn.selected]);
  const MapHeader *h = MostDetailedMap(p);
  // With no map under the point, the header of the level-0 map context is copied instead; the
  // status is the same in both cases.
  std::memcpy(header, h != nullptr ? h : &KT2MapContext.header, sizeof *header);
  return QMX_SUCCESS;
}
