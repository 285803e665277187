// The plan-status windows: the ship-to-cursor window (range, time to go,
// bearing and speed from the ship, or the route being drawn, to the
// cursor) and the help windows of inserting and of moving or deleting a
// route point.
#include <cstring>

#include "frontend/task/fe_ctx_fix.h"
#include "frontend/task/fe_ctx_follow.h"
#include "frontend/task/fe_ctx_pointers.h"
#include "frontend/task/fe_ctx_route_edit.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/task/fe_ids.h"
#include "menus/datawindows/mm_datawin_internal.h"
#include "userdata/routes/rt_route.h"

namespace {

// Fills three windows from the front-end context and the current route page. Opening a window also
// runs its update, and an update draws nothing and returns success unless its window has been
// created. Route names and positions are read first, under the route lock, and the lock is given
// back before drawing starts. Drawing then happens with the window's refresh held off, so the new
// content appears at once when it is turned on again. The ship-to-cursor update also leaves its
// range in the context.
constexpr int32_t kRouteBeingDrawn = 2;

// The point the ship-to-cursor window measures from; false: nothing is
// measured.
QMX_Status StartPoint(FrontEndDB *ctx, MeterPos *start, bool *found)
{
  // While a route is being drawn its last point is the start; a route of one point gives that
  // point even when it is not being drawn. Otherwise the ship is the start, if there is a fix.
  const FeCtxFix *fix = fe_CtxFix(ctx);
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  *found = false;
  int16_t count = 0;
  RTMPage *page = mdw_RoutePage();
  const bool drawing = fe_CtxRouteEdit(ctx)->routeEditState == kRouteBeingDrawn;
  if (page) {
    MDW_TRY(mdw_LockRoute());
    QMX_Status st = rtm_GetCountOfLine(page, &count);
    if (st == QMX_SUCCESS && count > 0 && (count == 1 || drawing)) {
      // Without a fix a route point still counts while drawing, provided fixState is 6 or
      // inputStatus is 3.
      const bool usable = mdw_HasFix(ctx) || (drawing && (fix->fixState == 6 || fix->inputStatus == 3));
      if (usable) {
        // Indexes start at 0: with 5 points drawn so far the start is index 4.
        st = rtm_SHSI_GetPosition(page, count == 1 ? 0 : static_cast<int16_t>(count - 1), start);
        if (st == QMX_SUCCESS) *found = true;
      }
    }
    // Unlocked before any status is acted on, so a failed read cannot leave the route locked. A
    // read that fails without being fatal leaves *found false, and the ship is tried next.
    const QMX_Status unlock = mdw_UnlockRoute();
    if (qmx_IsFatal(st)) return st;
    MDW_TRY(unlock);
    if (*found) return QMX_SUCCESS;
  }
  if (!mdw_HasFix(ctx)) return QMX_SUCCESS;
  const DegrPos d{ptrs->ship.latitude, ptrs->ship.longitude};
  // If the conversion fails, the ship's stored x and y stand in for the converted position.
  if (nv_DegrToMeter(&d, start) != QMX_SUCCESS) *start = MeterPos{ptrs->ship.x, ptrs->ship.y};
  *found = true;
  return QMX_SUCCESS;
}

}  // namespace

QMX_Status wm_OpenPlanGenericWindow(FrontEndDB *ctx)
{
  MDW_TRY(mdw_Open(&ManShipCurWD));
  return fe_UpdatePlanGenericWindow(ctx);
}

QMX_Status wm_ClosePlanGenericWindow(void) { return mdw_Close(&ManShipCurWD); }

QMX_Status fe_UpdatePlanGenericWindow(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  // On this early return shipCursorRange keeps the value of the last full update.
  if ((wins->navWinId != FE_PAGE_PLANNING_BASE && wins->planWinId != FE_PAGE_PLANNING_BASE) || !ManShipCurWD.created)
    return QMX_SUCCESS;
  MeterPos start{};
  bool found = false;
  MDW_TRY(StartPoint(ctx, &start, &found));
  int32_t sogValid = 0, varValid = 0;
  const double sog = mdw_Sog(ctx, &sogValid);
  const double variation = mdw_MagVar(ctx, &varValid);
  RangeBearing rb{};
  TimeToGoParts t{};
  int32_t ttgValid = 0;
  if (found) {
    const MeterPos cursor{ptrs->cursor.x, ptrs->cursor.y};
    MDW_TRY(fe_CalcsDistAndTimeToGo(&start, &cursor, sogValid ? sog : 0.0, &rb, &t, &ttgValid));
  }
  wins->shipCursorRange = found ? rb.range : 0.0;
  // The distance needs only a start point, but bearing and speed need a fix as well. A route drawn
  // without a fix therefore shows its distance while both others are flagged bad.
  const int32_t fixBad = found && mdw_HasFix(ctx) ? 0 : 1;
  ToolkitWindow *w = &ManShipCurWD.win;
  MDW_TRY(WN_WinRefresh(w, 0, &scrfull));
  MDW_TRY(wu_UpdateTimeToGo(mdw_Hhmmss(t.hours, t.minutes, t.seconds), found && ttgValid && sogValid ? sog : 0.0, w, 1,
                            1, 2));
  MDW_TRY(wu_UpdateDistance(rb.range, fe_GetCurrentDistUnit(ctx), 1, w, 0, 0, WU_LABEL_TEXT, found ? 0 : 1));
  MDW_TRY(mdw_ShowBearing(w, 2, 6, rb.bearing, variation, mdw_AngleMode(ctx), fixBad));
  MDW_TRY(mdw_ShowSpeed(w, 3, 3, sog, mdw_SpeedUnit(ctx), fixBad || !sogValid ? 1 : 0));
  return WN_WinRefresh(w, 1, &scrfull);
}

QMX_Status wm_OpenInsertWPWindow(FrontEndDB *ctx)
{
  MDW_TRY(mdw_Open(&HelpInsWpWD));
  return fe_UpdateInsertWPWindow(ctx);
}
QMX_Status wm_CloseInsertWPWindow(void) { return mdw_Close(&HelpInsWpWD); }

QMX_Status fe_UpdateInsertWPWindow(FrontEndDB *ctx)
{
  const FeCtxFollow *follow = fe_CtxFollow(ctx);
  RTMPage *page = mdw_RoutePage();
  if (!page || !follow->route.PickedRoutePoint || !HelpInsWpWD.created) return QMX_SUCCESS;
  char first[12] = "", second[12] = "";
  MeterPos a{}, b{};
  RTMShapePoint *next = nullptr;
  MDW_TRY(mdw_LockRoute());
  // next stays null when no point follows the picked one; second then stays empty and b is not
  // read. A fatal status skips the remaining reads, while a lesser one is replaced by the status
  // of the next read.
  QMX_Status st = rtm_SHPH_GetNext(page, follow->route.PickedRoutePoint, &next);
  if (!qmx_IsFatal(st)) st = rtm_SHPH_GetPosition(page, follow->route.PickedRoutePoint, &a);
  if (!qmx_IsFatal(st)) st = fe_GetWaypointName(page, follow->route.PickedRoutePoint, first, 6, 0, 1);
  if (!qmx_IsFatal(st) && next) st = fe_GetWaypointName(page, next, second, 6, 0, 1);
  if (!qmx_IsFatal(st) && next) st = rtm_SHPH_GetPosition(page, next, &b);
  const QMX_Status unlock = mdw_UnlockRoute();
  if (qmx_IsFatal(st)) return st;
  MDW_TRY(unlock);
  ToolkitWindow *w = &HelpInsWpWD.win;
  const int32_t n1 = static_cast<int32_t>(std::strlen(first)), n2 = static_cast<int32_t>(std::strlen(second));
  // Counts 9 pixels per character. For two names of 3 characters x is (100 - 54) / 2 - 3 = 20, the
  // bitmap starts at 20 + 27 = 47 and the second name 24 pixels further, at 71.
  const int32_t x = (100 - 9 * (n1 + n2)) / 2 - 3;
  const FontRecord font{4, 1, 1, 0};
  MDW_TRY(WN_WinRefresh(w, 0, &scrfull));
  MDW_TRY(wu_UpdateWptName(w, 0, first, font, 0xDEDB, PointRecord{x, 2}, 0));
  const TranspRecord on{1, 0xDEDB}, off{0, 0xDEDB};
  MDW_TRY(WN_DASetTransparency(w, 0, &on));
  const PointRecord at{x + 9 * n1, 0};
  const BitmapBytes bitmap{4, 1, 1, 1};
  MDW_TRY(WN_DADrawBitmap(w, 0, &at, &bitmap, &scrfull));
  const PointRecord secondAt{x + 9 * n1 + 24, 2};
  MDW_TRY(WN_DAPrintString(w, 0, &font, &secondAt, second, &scrfull));
  MDW_TRY(WN_DASetTransparency(w, 0, &off));
  RangeBearing rb{};
  if (next) MDW_TRY(nv_CalcRngBrg(&a, &b, 0.0, &rb));
  // With no following point rb is still zero, so the distance is flagged bad instead of being
  // shown as 0.
  MDW_TRY(wu_UpdateDistance(rb.range, fe_GetCurrentDistUnit(ctx), 1, w, 0, 0, WU_LABEL_TEXT, next ? 0 : 1));
  return WN_WinRefresh(w, 1, &scrfull);
}

QMX_Status wm_OpenDelMoveWPWindow(FrontEndDB *ctx)
{
  MDW_TRY(mdw_Open(&HelpDelMoveWpWD));
  return fe_UpdateDelMoveWPWindow(ctx);
}
QMX_Status wm_CloseDelMoveWPWindow(void) { return mdw_Close(&HelpDelMoveWpWD); }

QMX_Status fe_UpdateDelMoveWPWindow(FrontEndDB *ctx)
{
  const FeCtxFollow *follow = fe_CtxFollow(ctx);
  RTMPage *page = mdw_RoutePage();
  if (!page || !follow->route.PickedRoutePoint || !HelpDelMoveWpWD.created) return QMX_SUCCESS;
  // The stored name whole up to a marker name's 8 characters (a goto target
  // carries its marker's name: cut to 6, MARK0001 and MARK0002 would both
  // show as MARK00); 8 characters of the font still fit the 100-pixel area.
  char name[12] = "";
  MDW_TRY(mdw_LockRoute());
  const QMX_Status st = fe_GetWaypointName(page, follow->route.PickedRoutePoint, name, 8, 0, 0);
  // The unlock comes before the check of st, so a failed name read still releases the route.
  MDW_TRY(mdw_UnlockRoute());
  MDW_TRY(st);
  // Centres the name at 11 pixels per character: 8 characters take 88 of the 100 pixels, so x is
  // 6.
  const int32_t x = (100 - 11 * static_cast<int32_t>(std::strlen(name))) / 2;
  ToolkitWindow *w = &HelpDelMoveWpWD.win;
  MDW_TRY(WN_WinRefresh(w, 0, &scrfull));
  MDW_TRY(wu_UpdateWptName(w, 0, name, FontRecord{14, 1, 1, 0}, 0, PointRecord{x, 0}, 0));
  return WN_WinRefresh(w, 1, &scrfull);
}
