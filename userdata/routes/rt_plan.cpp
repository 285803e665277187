// Route planning in the plan status: the rubber band from the last point
// (or the ship) to the cursor, a waypoint at each ENTER, the plan windows
// beside the chart and the route-planning window's values.
#include <cstdio>
#include <cstring>

#include "frontend/alarms/fe_alarms.h"
#include "frontend/fe_upcalls.h"
#include "frontend/format/fe_value_fields.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/settings/fe_main.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/status/fe_status.h"
#include "frontend/status/fe_status_services.h"
#include "gui/toolkit/wtk_lang.h"
#include "kernel/navmaths/nv_units.h"
#include "userdata/routes/rt_internal.h"
#include "userdata/routes/rt_plan_window.h"
#include "userdata/ud_upcalls.h"
#include "userdata/ud_menu_services.h"
#include "userdata/ud_status_services.h"
#include "frontend/task/fe_ctx_fix.h"
#include "frontend/task/fe_ctx_follow.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_nav.h"
#include "frontend/task/fe_ctx_pointers.h"
#include "frontend/task/fe_ctx_route_edit.h"
#include "frontend/task/fe_ctx_targets.h"
#include "frontend/task/fe_ctx_windows.h"

// The name last recorded by fd_UpdateRoutePlanCoreWindow, also while no window is open; a name
// equal to it isn't drawn again unless a full fill is asked for.
char OldWptName[16] = "";
TimeToGoParts RoutePlanTimeToGo = {};

namespace {

enum { ALARM_ROUTE_FULL = 21, ALARM_POSITION_USED = 22 };

// The plan windows that keep their place when planning starts.
bool KeepsPlanWindow(const FrontEndDB *ctx)
{
  const FeCtxWindows *wins = fe_CtxWindows(ctx);
  const int32_t w = wins->planWinId;
  // An activeHalf other than 0 or 1 counts as no page, which also keeps the index inside
  // splitWinId.
  const int32_t half =
      wins->activeHalf >= 0 && wins->activeHalf < 2 ? wins->splitWinId[wins->activeHalf] : FE_PAGE_NONE;
  return w == FE_PAGE_SATELLITES || w == FE_PAGE_SHIP_INFO || w == FE_PAGE_TIDE_INFO || w == FE_PAGE_RUNWAY ||
         w == FE_PAGE_3D || w == FE_PAGE_FISHFINDER || w == FE_PAGE_BAROMETER || half == FE_PAGE_3D ||
         half == FE_PAGE_FISHFINDER || wins->dialog.id == FE_DLG_STORE_ROUTE;
}

// The band is XOR drawn, so the same call shows it and erases it. Calls must come in pairs around
// a change of the point it starts from, or a stale line stays on the chart.
QMX_Status Band(FrontEndDB *ctx)
{
  int32_t from = 0;
  return fe_DisplayRubberBand(ctx, 0, &from);
}

}  // namespace

QMX_Status fd_SUB_ActivateRubberBanding(FrontEndDB *ctx)
{
  FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  // In this fix state the ship pointer is put on the cursor, in metres and in screen pixels alike,
  // so the band starts at the cursor with no length.
  if (fe_CtxFix(ctx)->fixState == 6) {
    ptrs->ship.x = ptrs->cursor.x;
    ptrs->ship.y = ptrs->cursor.y;
    ptrs->ship.screenX = ptrs->cursor.screenX;
    ptrs->ship.screenY = ptrs->cursor.screenY;
  }
  RT_TRY(Band(ctx));
  if (KeepsPlanWindow(ctx)) return QMX_SUCCESS;
  return fe_SwapToPlanWindow(ctx, 3);
}

// Enters planning only from edit state 1, with an empty route and a fix. Otherwise nothing changes
// and success is returned, so callers can't tell from the status whether planning began.
QMX_Status fd_StartRoutePlanningMode(FrontEndDB *ctx)
{
  FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  if (edit->routeEditState != 1 || rt_PointCount() != 0 || !fe_HasFix(ctx)) return QMX_SUCCESS;
  edit->routeEditState = 2;
  edit->prevRouteEditState = 1;
  return fd_SUB_ActivateRubberBanding(ctx);
}

QMX_Status fd_RestartRoutePlanningMode(FrontEndDB *ctx)
{
  FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  // The state has to be 2 before fd_GenerateNewWaypoint runs, because that is one of the two
  // states in which it erases and redraws the band.
  edit->routeEditState = 2;
  edit->prevRouteEditState = 1;
  RT_TRY(fd_SUB_ActivateRubberBanding(ctx));
  // With at least one leg already there, a waypoint is placed at the cursor at once. A full route
  // doesn't count as a failure here; its alarm has been raised by then.
  if (rt_PointCount() >= 2) {
    const QMX_Status st = fd_GenerateNewWaypoint(ctx, ptrs->cursor.x, ptrs->cursor.y);
    if (st != RT_ROUTE_FULL) RT_TRY(st);
  }
  return QMX_SUCCESS;
}

// Leaves planning only while the route is still empty; once a point exists the call does nothing.
// The band is toggled off before the state changes.
QMX_Status fd_ExitRoutePlanningMode(FrontEndDB *ctx)
{
  FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  if (edit->routeEditState != 2 || rt_PointCount() != 0) return QMX_SUCCESS;
  RT_TRY(Band(ctx));
  const int32_t w = fe_CtxWindows(ctx)->planWinId;
  if (!(KeepsPlanWindow(ctx) || w == FE_PAGE_SPLIT_3DFF)) RT_TRY(fe_SwapToPlanWindow(ctx, FE_PAGE_PLANNING_BASE));
  edit->routeEditState = 1;
  edit->prevRouteEditState = 2;
  return QMX_SUCCESS;
}

QMX_Status fd_AbortRoutePlanning(FrontEndDB *ctx)
{
  FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  // The old spot state is read before it is reset to 1, since it decides whether the band is
  // toggled: after 2 or 3 it is left alone.
  const int32_t spot = edit->spotState;
  edit->spotState = 1;
  if (spot == 2 || spot == 3) return QMX_SUCCESS;
  return Band(ctx);
}

// Appends a waypoint at (x, y), preceded by the ship position when the route is empty. The band is
// erased first and drawn again at the end, so that it then starts from the new last point. Each
// early return after the erase has to redraw it too, and the page lock is released by its scope on
// every return.
QMX_Status fd_GenerateNewWaypoint(FrontEndDB *ctx, int32_t x, int32_t y)
{
  FeCtxFollow *follow = fe_CtxFollow(ctx);
  const FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  const FeCtxTargets *targets = fe_CtxTargets(ctx);
  FeRouteFields &r = follow->route;
  RT_LOCK(lock);
  int32_t count = rt_PointCount();
  // Tested before the band is touched, so this return needs no redraw. An empty route gets two
  // points below, which fits since the limit is 100.
  if (count >= RT_MAX_POINTS) {
    RT_TRY(fe_SetAlarmToShow(ALARM_ROUTE_FULL));
    r.WaypointPlacedFlag = 0;
    return RT_ROUTE_FULL;
  }
  const bool band = edit->routeEditState == 2 || edit->routeEditState == 5;
  if (band) RT_TRY(Band(ctx));
  RTMShapePoint *p = nullptr;
  const uint8_t none = 0;
  // The first waypoint needs a start for its leg: point 0 is stored at the ship and (x, y) then
  // becomes point 1. A waypoint on the ship itself is refused, as its leg would have no length.
  if (count == 0) {
    if (ptrs->ship.x == x && ptrs->ship.y == y) {
      RT_TRY(fe_SetAlarmToShow(ALARM_POSITION_USED));
      if (band) RT_TRY(Band(ctx));
      return RT_AT_SHIP;
    }
    RT_TRY(rtm_SHPH_AppendPoint(rt_RoutePage(), ptrs->ship.x, ptrs->ship.y, nullptr, nullptr, &none, nullptr, "", &p));
    RT_TRY(rt_Stamp(ctx, p));
    RT_TRY(fd_AddRouteLenghtAtLast(ctx, p));
    RT_TRY(rt_DrawPoint(ctx, 0));
    count = 1;
  } else if (rt_LastPoint()->position.x == x && rt_LastPoint()->position.y == y) {
    RT_TRY(fe_SetAlarmToShow(ALARM_POSITION_USED));
    if (band) RT_TRY(Band(ctx));
    return QMX_SUCCESS;
  }
  RT_TRY(rtm_SHPH_AppendPoint(rt_RoutePage(), x, y, nullptr, nullptr, &none, nullptr, "WP", &p));
  RT_TRY(rt_Stamp(ctx, p));
  // Follows the append because the leg is measured from the point's predecessor in the page.
  RT_TRY(fd_AddRouteLenghtAtLast(ctx, p));
  // Here count is the number of points before this append, so 1 means the new point ends the first
  // leg and becomes the target. In follow mode 1 a later point becomes the target as well, and
  // following starts on the leg that leads to it.
  if (count == 1 || follow->followMode == 1) {
    r.RouteTarget = p;
    if (follow->followMode == 1) {
      follow->followMode = fe_CtxFix(ctx)->fixState == 6 ? 3 : 2;
      if (follow->followMode == 2) {
        // Following the route ends steering along a bearing line.
        RT_TRY(ud_EblStop(ctx));
        RouteChanged = 1;
      }
    }
    // Follow state 2 needs a previous point for its leg; there is one, as the route holds at least
    // two points by now.
    RT_TRY(fe_UpdateBackendRoute(p, follow->followMode));
  }
  // The count from before the append is the index of the new point: with 3 points there, the new
  // one is point 3.
  RT_TRY(rt_DrawPoint(ctx, count));
  if (band) RT_TRY(Band(ctx));
  // The route is marked for sharing unless searchFrom differs from 1 and kind is 0x7FFD or 0x7FFE.
  // A mark set above when following started stays set.
  if (!(targets->gn.searchFrom != 1 && (targets->gn.kind == 0x7FFD || targets->gn.kind == 0x7FFE))) RouteChanged = 1;
  r.RouteRangeRecalc = 1;
  return fe_FlashBackup(FE_BKP_ROUTE);
}

// Places a waypoint at the cursor. A full route or a cursor on the ship ends the call quietly,
// with placedX, placedY and the window left as they were. A cursor on the last point returns
// success from fd_GenerateNewWaypoint, so it still gets here to the full refill.
QMX_Status fd_ConfirmRoutePlanning(FrontEndDB *ctx)
{
  FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  FeCtxFollow *follow = fe_CtxFollow(ctx);
  const QMX_Status st = fd_GenerateNewWaypoint(ctx, ptrs->cursor.x, ptrs->cursor.y);
  if (st == RT_ROUTE_FULL || st == RT_AT_SHIP) return QMX_SUCCESS;
  RT_TRY(st);
  follow->route.placedX = ptrs->cursor.x;
  follow->route.placedY = ptrs->cursor.y;
  return fd_UpdateRoutePlanCoreWindow(ctx, 0, 1);
}

// ---- route-planning window values --------------------------------------------

// The speed the time to go is reckoned at: the boat speed of the settings,
// or, while none is set, the ship's speed over ground.
double rt_PlanningSpeed(const FrontEndDB *ctx)
{
  const double set = fe_PCONST_GetBoatSpeed(fe_CtxHeader(ctx)->constDB);
  if (set >= 0.1) return set;
  const FeLiveData &v = fe_CtxNav(ctx)->live;
  // With no usable speed over ground the setting is returned even though it is below 0.1, so
  // callers must expect a speed of or near 0.
  return v.sogValid && v.sog >= 0.1 ? v.sog : set;
}

namespace {
// The speed last written to the window; the negative start makes the first real speed count as
// new. It is updated only when the field is written, so a change made while the window is closed
// is still noticed later.
double ShownSpeed = -1.0;
}  // namespace

QMX_Status fd_UpdateRoutePlanCoreWindow(FrontEndDB *ctx, int32_t speedChanged, int32_t full)
{
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  FeRouteFields &r = fe_CtxFollow(ctx)->route;
  const double boatSpeed = rt_PlanningSpeed(ctx);
  // A new speed over ground is a new speed: shown, and the time to go with it.
  const bool speedMoved = boatSpeed != ShownSpeed;
  if (speedMoved) speedChanged = 1;
  // Without any route point the band starts at the ship.
  MeterPos from{ptrs->ship.x, ptrs->ship.y};
  char name[16] = {0};
  {
    // The lock covers only the copying of the last point's position and name; the window is filled
    // from these copies after it is released.
    RT_LOCK(lock);
    if (const RTMShapePoint *last = rt_LastPoint()) {
      from = last->position;
      RT_TRY(fe_GetWaypointName(rt_RoutePage(), last, name, 7, 0, 1));
    }
  }
  // No name means no route point yet, and the text comes from the language table. Its first byte
  // is the length and the characters follow; a length of 9 is cut to 6, and a missing string gives
  // an empty name.
  if (name[0] == 0) {
    const uint8_t *s = cl_GetLangString(43);
    std::snprintf(name, sizeof name, "%.*s", s ? (s[0] < 6 ? s[0] : 6) : 0, s ? (const char *)(s + 1) : "");
  }
  // The fields are written while the window is open; the values are kept
  // in any case.
  ToolkitWindow *w = ud_RoutePlanWindow();
  // 1. The band's leg; field 3 when it changed.
  const double leg = rt_Range(ctx, from, MeterPos{ptrs->cursor.x, ptrs->cursor.y});
  r.RubberLegChanged = leg != r.RubberLegLength ? 1 : 0;
  r.RubberLegLength = leg;
  const uint32_t unit = fe_PCONST_GetMDistUnit(hdr->constDB);
  if (w && (full || r.RubberLegChanged))
    RT_TRY(ud_UpdateDistance(leg, unit, 1, w, WM_RP_FIELD_LEG, WM_RP_LABEL_LEG, WU_LABEL_TEXT, 0));
  // 2. Field 0, the route with the band, and field 2, its time to go at
  // the boat speed.
  const bool shown = fe_CtxWindows(ctx)->planWinId == FE_PAGE_PLANNING || r.secondDataPage == FE_PAGE_PLANNING;
  // RouteLengthChanged is cleared only in here, so a change made while the planning page isn't
  // shown stays pending until it is.
  if (shown && (full || speedMoved || r.RouteLengthChanged || r.RubberLegChanged)) {
    const double total = r.RouteLength + r.RubberLegLength;
    TimeToGoParts ttg{};
    RT_TRY(nv_CalcTimeToGo(&total, boatSpeed, &ttg));
    RoutePlanTimeToGo = ttg;
    r.RouteLengthChanged = 0;
    if (w) {
      RT_TRY(ud_UpdateDistance(total, unit, 1, w, WM_RP_FIELD_TOTAL, WM_RP_LABEL_TOTAL, WU_LABEL_TEXT, 0));
      // Packs the time into one decimal number: 1 h 23 min 45 s becomes 10000 + 2300 + 45 = 12345.
      const double hhmmss = ttg.hours * 10000.0 + ttg.minutes * 100.0 + ttg.seconds;
      RT_TRY(ud_UpdateTimeToGo(hhmmss, boatSpeed, w, WM_RP_FIELD_TTG, WM_RP_LABEL_TTG, WM_RP_LABEL_TTG + 1));
    }
  }
  // 3. Field 1, the boat speed in the speed unit.
  if (w && (full || speedChanged)) {
    const WuSpeedDescr speed{w,
                             boatSpeed,
                             (int32_t)fe_PCONST_GetSpeedUnit(hdr->constDB),
                             WM_RP_FIELD_SPEED,
                             19,
                             21,
                             20,
                             WM_RP_LABEL_SPEED,
                             WU_LABEL_TEXT};
    RT_TRY(ud_UpdateSpeed(&speed, 0));
    ShownSpeed = boatSpeed;
  }
  // 4. The name the band starts from, only when it changed (always when
  // the window is filled anew).
  if (std::strcmp(name, OldWptName) != 0 || (w && full)) {
    std::snprintf(OldWptName, sizeof OldWptName, "%s", name);
    if (w) {
      const FontRecord font{4, 1, 1, 0};
      RT_TRY(ud_UpdateWptName(w, WM_RP_AREA_NAME, name, font, 0xFFFF, PointRecord{4, 0}, 1));
    }
  }
  return w ? WN_WinRefresh(w, 1, &scrfull) : QMX_SUCCESS;
}

QMX_Status fd_ActivateRoutePlanningWindow(FrontEndDB *ctx)
{
  RT_TRY(ud_OpenRoutePlanWindow(ctx));
  RT_TRY(fe_ShuttleRescaling(ctx, 0, WM_RP_WIDTH, 0, 0));
  return QMX_SUCCESS;
}

// Refreshes only what changed, and only while the planning page is the plan window or the second
// data page. Statuses that aren't fatal are turned into success.
QMX_Status fd_UpdateRoutePlanningWindow(FrontEndDB *ctx)
{
  if (fe_CtxWindows(ctx)->planWinId != FE_PAGE_PLANNING && fe_CtxFollow(ctx)->route.secondDataPage != FE_PAGE_PLANNING)
    return QMX_SUCCESS;
  const QMX_Status st = fd_UpdateRoutePlanCoreWindow(ctx, 0, 0);
  return qmx_IsFatal(st) ? st : (QMX_Status)QMX_SUCCESS;
}

// ---- plan windows ------------------------------------------------------------

QMX_Status fe_OpenCurrentPlanWindow(FrontEndDB *ctx, int32_t id)
{
  const FeCtxWindows *wins = fe_CtxWindows(ctx);
  FeCtxFollow *follow = fe_CtxFollow(ctx);
  const int32_t half =
      wins->activeHalf >= 0 && wins->activeHalf < 2 ? wins->splitWinId[wins->activeHalf] : FE_PAGE_NONE;
  // The planning pages aren't opened while the active split half shows the 3D or fishfinder page.
  // The status is a refusal, which fe_SwapToPlanWindow turns into success.
  if ((id == FE_PAGE_PLANNING_BASE || id == FE_PAGE_PLANNING) && (half == FE_PAGE_3D || half == FE_PAGE_FISHFINDER))
    return 0x140000B3u;
  if (id == FE_PAGE_PLANNING) {
    follow->route.RouteLengthChanged = 1;
    follow->route.RubberLegChanged = 1;
  }
  // Read before the request, since wins points at the live context, whose window id the request
  // may change. Only a different window that was really open is remembered as the previous one.
  const int32_t old = wins->planWinId;
  RT_TRY(fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_PLAN_PAGE_OPEN, id));
  if (old != FE_PAGE_NONE && old != id) follow->route.prevPlanWinId = old;
  if (id == FE_PAGE_PLANNING) RT_TRY(fd_UpdateRoutePlanCoreWindow(ctx, 1, 1));
  return QMX_SUCCESS;
}

// With current 0 only the second data page is forgotten and no request is sent. Otherwise the open
// plan window is closed, and its id is kept as prevPlanWinId once the request has gone through.
QMX_Status fe_CloseCurrentPlanWindow(FrontEndDB *ctx, int32_t current)
{
  FeCtxFollow *follow = fe_CtxFollow(ctx);
  if (!current) {
    follow->route.secondDataPage = FE_PAGE_NONE;
    return QMX_SUCCESS;
  }
  const int32_t old = fe_CtxWindows(ctx)->planWinId;
  if (old == FE_PAGE_NONE) return QMX_SUCCESS;
  RT_TRY(fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_PLAN_PAGE_CLOSE, 0));
  follow->route.prevPlanWinId = old;
  return QMX_SUCCESS;
}

QMX_Status fe_SwapToPlanWindow(FrontEndDB *ctx, int32_t id)
{
  const FeCtxWindows *wins = fe_CtxWindows(ctx);
  // A page already on display isn't opened again; the planning page just gets all its values
  // written anew.
  if (id == wins->planWinId || id == fe_CtxFollow(ctx)->route.secondDataPage) {
    if (id == FE_PAGE_PLANNING) return fd_UpdateRoutePlanCoreWindow(ctx, 0, 1);
    return QMX_SUCCESS;
  }
  // The old window is closed before the new one is opened, and the close records it as the
  // previous window.
  if (wins->planWinId != FE_PAGE_NONE) RT_TRY(fe_CloseCurrentPlanWindow(ctx, 1));
  const QMX_Status st = fe_OpenCurrentPlanWindow(ctx, id);
  return st == 0x140000B3u ? (QMX_Status)QMX_SUCCESS : st;
}

// Edit state 2 is route planning, so the choice follows the state at the time of the call; callers
// set routeEditState first.
QMX_Status fe_ChooseWhichWindowToSwap(FrontEndDB *ctx)
{
  return fe_SwapToPlanWindow(ctx, fe_CtxRouteEdit(ctx)->routeEditState == 2 ? 3 : 2);
}

QMX_Status rt_ChoosePlanWindow(FrontEndDB *ctx)
{
  // Outside the plan status an edit leaves the plan window as it is, and success is returned.
  if (fe_CtxHeader(ctx)->status != FE_ST_PLAN) return QMX_SUCCESS;
  return fe_ChooseWhichWindowToSwap(ctx);
}
