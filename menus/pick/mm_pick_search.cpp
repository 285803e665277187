// The pick after a cursor move: the searches over the route, the drawn
// ports, the tide and current stations, the photo and navaid-label lists,
// the marks and the AIS targets, in their fixed order (the track searches
// are in mm_pick_tracks.cpp).
#include <pthread.h>

#include <cstdlib>
#include <cstring>

#include "chartdraw/presentation/pl_collect.h"
#include "chartdraw/objinfo/xp_infowin.h"
#include "frontend/status/fe_coding.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_chart.h"
#include "frontend/task/fe_ctx_fix.h"
#include "frontend/task/fe_ctx_follow.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_nav.h"
#include "frontend/task/fe_ctx_pointers.h"
#include "frontend/task/fe_ctx_portdb.h"
#include "frontend/task/fe_ctx_route_edit.h"
#include "frontend/task/fe_ctx_screen.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/chartscreen/fe_cursor.h"
#include "frontend/task/fe_locks.h"
#include "menus/mm_chart_view.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/status/fe_status.h"
#include "kernel/navmaths/nv_position.h"
#include "kernel/tasks/qmx_page.h"
#include "menus/pick/mm_pick.h"
#include "menus/pick/mm_pick_internal.h"
#include "menus/mm_upcalls.h"
#include "userdata/marks/mk_editor.h"
#include "userdata/routes/rt_route.h"

int32_t ArpaIdx = 0;

namespace {

// The route point and the mark handles belong to their own kinds only.
void Record(FrontEndDB *ctx, int32_t kind, int32_t handle)
{
  FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  edit->spotState = kind;
  edit->spotHandle = handle;
  if (kind != SPOT_ROUTE_LEG && kind != SPOT_WAYPOINT) fe_CtxFollow(ctx)->route.PickedRoutePoint = nullptr;
  if (kind != SPOT_MARK) PickedMarker = nullptr;
}

// A pixel of the view; false when the point cannot be placed.
bool ViewPixel(const RTMShapePoint *p, MeterPos *pixel, QMX_Status *fatal)
{
  const QMX_Status st = fe_GetWaypointPos(p, pixel);
  if (qmx_IsFatal(st)) *fatal = st;
  return st == QMX_SUCCESS;
}

}  // namespace

SpotPick mm_CurrentPick(const FrontEndDB *ctx)
{
  const FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  SpotPick p{edit->spotState, nullptr, nullptr, edit->spotHandle};
  if (p.kind == SPOT_ROUTE_LEG || p.kind == SPOT_WAYPOINT) p.point = fe_CtxFollow(ctx)->route.PickedRoutePoint;
  if (p.kind == SPOT_MARK) p.mark = PickedMarker;
  return p;
}

// ---- route -----------------------------------------------------------------------------------

QMX_Status fe_SUB_SearchWaypoints(int32_t x, int32_t y, RTMShapePoint **handle, int32_t *index, int32_t *found)
{
  *found = 0;
  PkPageLock lock(QMX_PAGE_ROUTE);
  PK_TRY(lock.status());
  const int32_t count = rt_PointCount();
  for (int32_t i = 0; i < count; ++i) {
    RTMShapePoint *p = rt_Point(i);
    MeterPos pixel{};
    QMX_Status fatal = QMX_SUCCESS;
    const bool placed = ViewPixel(p, &pixel, &fatal);
    PK_TRY(fatal);
    if (!placed || !fe_SUB_InPointDisc(pixel.x, pixel.y, x, y)) continue;
    *found = 1;
    if (handle) *handle = p;
    if (index) *index = i;
    break;
  }
  return QMX_SUCCESS;
}

QMX_Status fe_SearchingForWaypoint(FrontEndDB *ctx, int32_t x, int32_t y, int32_t *found)
{
  FeCtxFollow *follow = fe_CtxFollow(ctx);
  *found = 0;
  if (!pk_Recording(ctx)) return QMX_SUCCESS;
  RTMShapePoint *p = nullptr;
  PK_TRY(fe_SUB_SearchWaypoints(x, y, &p, nullptr, found));
  if (follow->route.WaypointPlacedFlag == 1) {
    // The point ENTER just placed stays unpicked until the cursor leaves it.
    if (!*found) follow->route.WaypointPlacedFlag = 0;
    Record(ctx, SPOT_NONE, 0);
    return QMX_SUCCESS;
  }
  if (*found) {
    Record(ctx, SPOT_WAYPOINT, 0);
    follow->route.PickedRoutePoint = p;
  } else {
    Record(ctx, SPOT_NONE, 0);
  }
  return QMX_SUCCESS;
}

QMX_Status fe_UpdateSearchStatusForWp(FrontEndDB *ctx)
{
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  FeCtxFollow *follow = fe_CtxFollow(ctx);
  int32_t found = 0;
  PK_TRY(fe_SUB_SearchWaypoints(ptrs->cursor.screenX, ptrs->cursor.screenY, nullptr, nullptr, &found));
  if (found && follow->route.WaypointPlacedFlag == 1) follow->route.WaypointPlacedFlag = 0;
  return QMX_SUCCESS;
}

QMX_Status fe_SearchingForRouteLeg(FrontEndDB *ctx, int32_t x, int32_t y, int32_t *found)
{
  *found = 0;
  if (!pk_Recording(ctx)) return QMX_SUCCESS;
  RTMShapePoint *best = nullptr;
  int32_t bestDistance = 0x7FFFFFFF;
  {
    PkPageLock lock(QMX_PAGE_ROUTE);
    PK_TRY(lock.status());
    const int32_t count = rt_PointCount();
    MeterPos a{}, b{};
    bool aPlaced = false;
    for (int32_t i = 0; i < count; ++i) {
      QMX_Status fatal = QMX_SUCCESS;
      const bool bPlaced = ViewPixel(rt_Point(i), &b, &fatal);
      PK_TRY(fatal);
      // A leg with an end that cannot be placed is not picked; an end off
      // the view keeps its unclipped pixel.
      // A leg over the date line runs the short way, as it is drawn.
      MeterPos from = a, to = b;
      if (i > 0 && aPlaced && bPlaced) PK_TRY(rt_AdjustLegOnView(ctx, &from, &to));
      if (i > 0 && aPlaced && bPlaced && !fe_SUB_RejectLeg(from.x, from.y, to.x, to.y, x, y, MM_PICK_TOLERANCE)) {
        int32_t d = 0;
        fe_SUB_CalcLegDistance(from.x, from.y, to.x, to.y, x, y, &d);
        if (d < bestDistance) {
          bestDistance = d;
          best = rt_Point(i - 1);
        }
      }
      a = b;
      aPlaced = bPlaced;
    }
  }
  *found = best != nullptr && bestDistance < MM_PICK_TOLERANCE ? 1 : 0;
  if (*found) {
    Record(ctx, SPOT_ROUTE_LEG, 0);
    fe_CtxFollow(ctx)->route.PickedRoutePoint = best;
  } else {
    Record(ctx, SPOT_NONE, 0);
  }
  return QMX_SUCCESS;
}

// ---- ports, tide and current stations ------------------------------------------------------------

QMX_Status fe_SearchingForPort(FrontEndDB *ctx, int32_t x, int32_t y, int32_t *found)
{
  const FeCtxScreen *screen = fe_CtxScreen(ctx);
  *found = 0;
  int32_t bestX = 1000, bestY = 1000, best = -1;
  const int32_t count = std::min<int32_t>(screen->drawnPorts.count, FE_DRAWN_PORTS);
  for (int32_t i = 0; i < count; ++i) {
    const int32_t dx = x - screen->drawnPorts.entry[i].x, dy = y - screen->drawnPorts.entry[i].y;
    if (dx < 0 || dx > 23 || dy < 0 || dy > 23) continue;
    if (dx < bestX && dy < bestY) bestX = dx, bestY = dy, best = i;
  }
  if (best >= 0) {
    fe_CtxRouteEdit(ctx)->pickedPort = best;
    *found = 1;
  }
  if (pk_Recording(ctx)) Record(ctx, *found ? SPOT_PORT : SPOT_NONE, *found ? best : 0);
  return QMX_SUCCESS;
}

// The pick while the port guide is open: the port icon under the cursor.
QMX_Status fe_SearchingForPort(FrontEndDB *ctx)
{
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  int32_t found = 0;
  return fe_SearchingForPort(ctx, ptrs->cursor.screenX, ptrs->cursor.screenY, &found);
}

QMX_Status fe_SUB_SearchTCPorts(FrontEndDB *ctx, int32_t x, int32_t y, int32_t kind, int32_t *index, int32_t *found)
{
  *found = 0;
  const bool tide = kind == SPOT_TIDE;
  const int32_t count = tide ? feTideInfoList.count : feCurrInfoList.count;
  // Dynamic icons (close range with a fix) are larger, or anchored
  // further up and left in the large-display mode.
  int32_t box = 24, shiftX = 0, shiftY = 0;
  if (fe_CtxNav(ctx)->nav.range <= 1.0 && fe_CtxFix(ctx)->fixState != 6) {
    if (fe_PCONST_GetOldEyes(fe_CtxHeader(ctx)->constDB) == 2) {
      shiftX = tide ? 25 : 48;
      shiftY = tide ? 16 : 48;
    } else {
      box = tide ? 34 : 46;
    }
  }
  int32_t bestX = 1000, bestY = 1000, best = -1;
  for (int32_t i = 0; i < count && i < DRCH_MAX_STATIONS; ++i) {
    const int32_t ex = tide ? feTideInfoList.entry[i].x : feCurrInfoList.entry[i].x;
    const int32_t ey = tide ? feTideInfoList.entry[i].y : feCurrInfoList.entry[i].y;
    const int32_t dx = x - (ex - shiftX), dy = y - (ey - shiftY);
    if (dx < 0 || dx >= box || dy < 0 || dy >= box) continue;
    if (dx < bestX && dy < bestY) bestX = dx, bestY = dy, best = i;
  }
  if (best >= 0 && bestX < box && bestY < box) {
    *found = 1;
    if (index) *index = best;
  }
  return QMX_SUCCESS;
}

namespace {

QMX_Status SearchStation(FrontEndDB *ctx, int32_t x, int32_t y, int32_t kind, int32_t *found)
{
  int32_t index = 0;
  PK_TRY(fe_SUB_SearchTCPorts(ctx, x, y, kind, &index, found));
  if (!pk_Recording(ctx)) return QMX_SUCCESS;
  if (!*found) {
    Record(ctx, SPOT_NONE, 0);
    return QMX_SUCCESS;
  }
  Record(ctx, kind, index);
  int32_t code = 0;
  if (kind == SPOT_TIDE) {
    feTideInfoList.unused = index;
    code = feTideInfoList.entry[index].siteCode;
  } else {
    feCurrInfoList.unused = index;
    code = feCurrInfoList.entry[index].siteCode;
  }
  // The station kept for the tide windows (none without them).
  ut_CallSlot(mm_GetUpcalls()->pickStation, kind == SPOT_TIDE ? 5 : 6, code);
  return QMX_SUCCESS;
}

}  // namespace

QMX_Status fe_SearchingForTide(FrontEndDB *ctx, int32_t x, int32_t y, int32_t *found)
{
  return SearchStation(ctx, x, y, SPOT_TIDE, found);
}

QMX_Status fe_SearchingForCurrent(FrontEndDB *ctx, int32_t x, int32_t y, int32_t *found)
{
  return SearchStation(ctx, x, y, SPOT_CURRENT, found);
}

// ---- marks and AIS targets ---------------------------------------------------------------------

QMX_Status fe_SearchingForMarker(FrontEndDB *ctx, int32_t x, int32_t y, int32_t *found)
{
  *found = 0;
  if (!pk_Recording(ctx)) return QMX_SUCCESS;
  RTMShapePoint *mark = nullptr;
  PK_TRY(mk_MarkerAt(x, y, &mark));
  *found = mark != nullptr ? 1 : 0;
  if (MarkerPickingOff == 1) {
    // After a mark was placed or edited, marks count again once the
    // cursor left it.
    if (!*found) MarkerPickingOff = 0;
    Record(ctx, SPOT_NONE, 0);
    return QMX_SUCCESS;
  }
  Record(ctx, *found ? SPOT_MARK : SPOT_NONE, 0);
  if (*found) PickedMarker = mark;
  return QMX_SUCCESS;
}

QMX_Status fe_SearchArpaTarget(FrontEndDB *ctx, int32_t x, int32_t y, int32_t *ordinal, int32_t *found, int32_t *mmsi)
{
  *found = 0;
  if (fe_CtxFix(ctx)->fixState == 6 || fe_PCONST_GetAisActivateOn(fe_CtxHeader(ctx)->constDB) != 2) return QMX_SUCCESS;
  // The nearest target in the box. Two close targets often share a pixel
  // row or column; a rule that asked for both offsets to shrink would keep
  // the first one met even when the other lies right under the cursor. At
  // a wide range they share the very pixel: the target picked already (in
  // the target list, say) stays picked then.
  int32_t best = 1000 * 1000, counted = 0;
  for (int32_t i = 0; i < FE_AIS_TARGETS; ++i) {
    const aisTargetINFO &t = fe_CtxNav(ctx)->live.ais[i].info;
    if (t.inUse != 1) continue;
    const DegrPos d{t.latitude, t.longitude};
    MeterPos m{}, pixel{};
    if (nv_DegrToMeter(&d, &m) != QMX_SUCCESS) continue;
    const QMX_Status st = fe_MercMeterToViewPixel(m.x, m.y, &pixel);
    if (qmx_IsFatal(st) || (st & 0xFFFFu) == 0x8105u || (st & 0xFFFFu) == 0x8106u || st == 0x1000810Fu) continue;
    const int32_t n = counted++;
    const int32_t dx = std::abs(x - pixel.x), dy = std::abs(y - pixel.y);
    const int32_t distance = dx * dx + dy * dy;
    const bool stays = distance == best && static_cast<int32_t>(t.mmsi) == ArpaIdx;
    if (dx > 9 || dy > 9 || (distance >= best && !stays)) continue;
    best = distance;
    *found = 1;
    if (ordinal) *ordinal = n;
    if (mmsi) *mmsi = (int32_t)t.mmsi;
  }
  return QMX_SUCCESS;
}

// ---- the pick ------------------------------------------------------------------------------------

namespace {

// Photos and navaid labels of the last chart draw, read under the lock the
// drawing task fills them under.
struct DrawListLock {
  DrawListLock() { pthread_mutex_lock(&pltkFEDrchMutex); }
  ~DrawListLock() { pthread_mutex_unlock(&pltkFEDrchMutex); }
};

// The text pop-up a search found (a port's name or a navaid's label): it
// opens once the spot windows have followed the pick, whose closing of the
// old item's windows would otherwise take it away at once.
struct PendingPopUp {
  int32_t kind = 0;  // 0 none, 1 port name, 2 navaid label
  XP_Point at{};
  char text[64] = "";
};

QMX_Status SearchPortLabel(int32_t x, int32_t y, int32_t *found, PendingPopUp *popUp)
{
  char name[64] = "";
  int32_t label = 0;
  const QMX_Status st = Ports_PopUPWin_Search(x, y, &label, name);
  if (qmx_IsFatal(st)) return QMX_SUCCESS;  // a bad port database picks nothing
  if (label) {
    PK_TRY(AbbrvStingWin_Close());
    Ports_PaddSpacesToName(name);
    *popUp = PendingPopUp{1, XP_Point{x, y}, ""};
    std::memcpy(popUp->text, name, sizeof popUp->text - 1);
  } else {
    PK_TRY(Ports_PopUPWin_Close());
  }
  *found = label ? 1 : 0;
  return QMX_SUCCESS;
}

QMX_Status SearchAll(FrontEndDB *ctx, int32_t x, int32_t y, int32_t *found, PendingPopUp *popUp)
{
  const FeCtxChart *chart = fe_CtxChart(ctx);
  PK_TRY(fe_SearchingForWaypoint(ctx, x, y, found));
  if (*found) return QMX_SUCCESS;
  PK_TRY(fe_SearchingForRouteLeg(ctx, x, y, found));
  if (*found) return QMX_SUCCESS;
  if (fe_CtxPortDb(ctx)->portDbPresent == 2) {
    PK_TRY(fe_SearchingForPort(ctx, x, y, found));
    if (pk_Recording(ctx)) PK_TRY(SearchPortLabel(x, y, found, popUp));
    if (*found) return QMX_SUCCESS;
    PK_TRY(fe_SearchingForTide(ctx, x, y, found));
    if (*found) return QMX_SUCCESS;
    PK_TRY(fe_SearchingForCurrent(ctx, x, y, found));
    if (*found) return QMX_SUCCESS;
  }
  if (pk_Recording(ctx)) {
    int32_t index = 0;
    {
      DrawListLock lock;
      *found = pl_SearchForPhoto(x, y, &index, chart->fzSlot);
    }
    Record(ctx, *found ? SPOT_PHOTO : SPOT_NONE, *found ? index : 0);
    if (*found) {
      fe_CtxRouteEdit(ctx)->pickedPhoto = index;
      return QMX_SUCCESS;
    }
    if (REDRAW_IsPending() == 0) {
      char text[24] = "";
      QMX_Status st;
      {
        DrawListLock lock;
        st = pl_SearchNavaidAbbrvString(x, y, found, text, chart->fzSlot);
      }
      PK_TRY(st);
      if (*found) {
        // The label's text is shown; the pick stays at nothing.
        text[20] = 0;
        *popUp = PendingPopUp{2, XP_Point{x, y}, ""};
        std::memcpy(popUp->text, text, 21);
        return QMX_SUCCESS;
      }
      PK_TRY(AbbrvStingWin_Close());
    }
  }
  if (chart->markerDisplay != 1) {
    PK_TRY(fe_SearchingForMarker(ctx, x, y, found));
    if (*found) return QMX_SUCCESS;
  }
  PK_TRY(fe_SearchingForTrackStart(ctx, x, y, found));
  if (*found) return QMX_SUCCESS;
  PK_TRY(fe_SearchingForTrackLeg(ctx, x, y, found));
  if (*found) return QMX_SUCCESS;
  return fe_SearchingForAutoTrackLeg(ctx, x, y, found);
}

}  // namespace

QMX_Status fe_SearchingForItems(FrontEndDB *ctx, int32_t x, int32_t y)
{
  if (SearchEnable != 1) {
    if (REDRAW_IsPending() == 0) SearchEnable = 1;
    return QMX_SUCCESS;
  }
  const SpotPick old = mm_CurrentPick(ctx);
  const int32_t nav = fe_CtxWindows(ctx)->navWinId;
  if (nav == FE_PAGE_SATELLITES || nav == FE_PAGE_3D || nav == FE_PAGE_FISHFINDER || nav == FE_PAGE_BAROMETER ||
      fe_CtxHeader(ctx)->status == FE_ST_DIALOG)
    return QMX_SUCCESS;
  int32_t found = 0;
  PendingPopUp popUp;
  PK_TRY(SearchAll(ctx, x, y, &found, &popUp));
  fe_CtxRouteEdit(ctx)->itemUnderCursor = found;
  if (!found) {
    int32_t ordinal = 0, mmsi = 0, hit = 0;
    PK_TRY(fe_SearchArpaTarget(ctx, x, y, &ordinal, &hit, &mmsi));
    if (pk_Recording(ctx)) {
      Record(ctx, hit ? SPOT_AIS : SPOT_NONE, hit ? ordinal : 0);
      if (hit) ArpaIdx = mmsi;
    }
  }
  if (!pk_Recording(ctx)) return QMX_SUCCESS;
  PK_TRY(mm_SpotTransition(ctx, &old));
  if (popUp.kind == 1) return Ports_PopUPWin_Open(popUp.at, popUp.text);
  if (popUp.kind == 2) return AbbrvStingWin_Open(popUp.at, popUp.text);
  return QMX_SUCCESS;
}
