// The navigation data set: its waypoint form (speed, range, time to go and
// bearing to the target, the route end) and its generic form (speed,
// course, clock); with the navigation arithmetic they share.
#include <cstdio>
#include <cstring>

#include "backend/engine/be_answer.h"
#include "menus/datawindows/mm_range_group.h"
#include "frontend/task/fe_ids.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_fix.h"
#include "frontend/task/fe_ctx_follow.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_nav.h"
#include "frontend/task/fe_ctx_pointers.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/status/fe_status_services.h"
#include "frontend/format/fe_time.h"
#include "kernel/utilities/ut_calendar.h"
#include "menus/mm_chart_view.h"
#include "menus/datawindows/mm_datawin_internal.h"

// Three data windows are shown in one of two forms, and this flag records which one is open.
// Opening chooses the form from the route and the follow mode; updating and closing go by the
// flag, so a route change in between does not mix the two sets of windows. The waypoint form takes
// its figures from the navigation engine or works them out from the ship's position, with the
// route locked while its points are read. Speed, course and clock are compared with what their
// windows already show, so that they are redrawn only on a change.
int32_t NavWptWinFlag = 0;

namespace {

constexpr FontRecord kFont4{4, 1, 1, 0};
constexpr FontRecord kFont5{5, 1, 1, 0};

// The ship's Mercator position; false while it has none.
bool ShipPos(const FrontEndDB *ctx, MeterPos *pos)
{
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  const DegrPos d{ptrs->ship.latitude, ptrs->ship.longitude};
  // Only when all four stored coordinates are zero does the ship count as having no position.
  if (d.latitude == 0.0 && d.longitude == 0.0 && ptrs->ship.x == 0 && ptrs->ship.y == 0) return false;
  // If the conversion does not succeed, the stored x and y serve instead.
  if (nv_DegrToMeter(&d, pos) == QMX_SUCCESS) return true;
  *pos = MeterPos{ptrs->ship.x, ptrs->ship.y};
  return true;
}

int16_t RouteCount(void)
{
  RTMPage *page = mdw_RoutePage();
  if (!page) return 0;
  // A lock that fails gives 0, the same as an empty route, so callers cannot tell the two apart.
  if (qmx_IsFatal(mdw_LockRoute())) return 0;
  int16_t count = 0;
  if (rtm_GetCountOfLine(page, &count) != QMX_SUCCESS) count = 0;
  mdw_UnlockRoute();
  return count;
}

// What the target-waypoint window shows.
struct WptValues {
  int32_t target = 0;  // 1 with a target
  double range = 0, bearing = 0, ttg = 0, closing = 0;
  // The marks start as bad, so every early return from TargetValues leaves figures that are shown
  // as missing.
  int32_t rangeBad = 1, ttgBad = 1, bearingBad = 1;
  char name[12] = "";
};

QMX_Status TargetValues(FrontEndDB *ctx, double sog, int32_t sogValid, WptValues *v)
{
  const FeCtxFollow *follow = fe_CtxFollow(ctx);
  const FeCtxNav *nav = fe_CtxNav(ctx);
  RTMPage *page = mdw_RoutePage();
  if (!page) return QMX_SUCCESS;
  // The lock covers only the reading of the route. The target's index and position are copied out
  // so that the rest can work after the unlock.
  MDW_TRY(mdw_LockRoute());
  int16_t count = 0, index = 0;
  MeterPos pos{};
  QMX_Status st = rtm_GetCountOfLine(page, &count);
  RTMShapePoint *target = nullptr;
  if (st == QMX_SUCCESS && count > 0) {
    target = follow->route.RouteTarget;
    // With no target chosen, the last point of the route stands in for it.
    if (!target) st = rtm_GetLastOfLine(page, &target);
    // Fatal errors are carried in st and not returned at once, because the unlock below must still
    // be reached.
    if (!qmx_IsFatal(st)) st = rtm_SHPH_GetSequentialIndex(page, target, &index);
    if (!qmx_IsFatal(st)) st = rtm_SHPH_GetPosition(page, target, &pos);
  }
  const QMX_Status unlock = mdw_UnlockRoute();
  if (qmx_IsFatal(st)) return st;
  MDW_TRY(unlock);
  // An empty route is not an error: v keeps its defaults, with an empty name and all figures bad.
  if (!target || index == 0) return QMX_SUCCESS;
  v->target = 1;
  std::snprintf(v->name, sizeof v->name, "WP%d", index);
  v->closing = mdw_Wcv(ctx);
  const UsualNavBody &usual = nav->nav.last[BE_KIND_USUAL_NAV].usualNav;
  // In this mode the engine's own answer is used, and each figure is judged by its own flag. A
  // range of 0 counts as bad even when its flag is set.
  if (follow->followMode == 2 && nav->nav.lastValid[BE_KIND_USUAL_NAV]) {
    v->range = usual.rng;
    v->bearing = usual.brg;
    v->ttg = mdw_Hhmmss(usual.ttg.hours, usual.ttg.minutes, usual.ttg.seconds);
    v->rangeBad = usual.rngFlag == 1 && v->range > 0 ? 0 : 1;
    v->bearingBad = usual.brgFlag == 1 ? 0 : 1;
    v->ttgBad = usual.ttgFlag == 1 ? 0 : 1;
    return QMX_SUCCESS;
  }
  MeterPos ship;
  // Without a ship position the target is still named, but range, bearing and time stay bad.
  if (!ShipPos(ctx, &ship)) return QMX_SUCCESS;
  RangeBearing rb{};
  TimeToGoParts t{};
  int32_t valid = 0;
  // An invalid speed goes in as 0, and whether a time came out is told by valid.
  MDW_TRY(fe_CalcsDistAndTimeToGo(&ship, &pos, sogValid ? sog : 0.0, &rb, &t, &valid));
  v->range = rb.range;
  v->bearing = rb.bearing;
  v->ttg = mdw_Hhmmss(t.hours, t.minutes, t.seconds);
  v->rangeBad = rb.range > 0 ? 0 : 1;
  v->bearingBad = 0;
  v->ttgBad = valid ? 0 : 1;
  return QMX_SUCCESS;
}

// The values a data window's key of what it shows was last made from, and
// that key. The key is a function of them (the window's field formats stay
// until the window is built anew, which empties what it shows), so while
// they are the same and the window still shows that key, the key need not
// be made again: the time comes with every pass of the navigation engine,
// the speed and course once a second.
template <typename Values>
struct MadeFrom {
  Values values{};
  // It has the same size as the window's own record of what it shows, so a key that fits one fits
  // the other.
  char key[sizeof MmDataWin::shown] = "";
  bool set = false;

  // Equal values alone are not enough: the window may have been rebuilt or drawn with something
  // else, so its present key is checked too.
  bool Shows(const MmDataWin *w, const Values &now) const { return set && values == now && mdw_ShowsAlready(w, key); }
  void Note(const Values &now, const char *made)
  {
    values = now;
    std::snprintf(key, sizeof key, "%s", made);
    // An empty key means none could be made. It leaves set false, so the next pass tries again.
    set = made[0] != '\0';
  }
};

// Whatever the key depends on must be a field here, or a change in it would go unnoticed and the
// old text would stay.
struct SpeedValues {
  double sog;
  int32_t unit, bad, language;
  bool operator==(const SpeedValues &) const = default;
};

struct CourseValues {
  double cog, variation;
  int32_t mode, bad, language;
  bool operator==(const CourseValues &) const = default;
};

struct ClockValues {
  int32_t label, refresh, language, noInput, valid, time, date, offset;
  bool operator==(const ClockValues &) const = default;
};

MadeFrom<SpeedValues> gSpeedShown;
MadeFrom<CourseValues> gCourseShown;
MadeFrom<ClockValues> gClockShown;

// The speed window, drawn when what it shows changes.
QMX_Status ShowSpeedWindow(FrontEndDB *ctx, MmDataWin *w)
{
  int32_t valid = 0;
  const double sog = mdw_Sog(ctx, &valid);
  const int32_t unit = mdw_SpeedUnit(ctx), bad = fe_CtxFix(ctx)->inputStatus == 3 || !valid ? 1 : 0;
  const SpeedValues values{sog, unit, bad, (int32_t)cl_GetLanguage()};
  // mdw_ShowWaypoint can pass other speed windows too, while gSpeedShown remembers only VmgSogWD,
  // so the shortcut is limited to that one.
  if (w == &VmgSogWD && gSpeedShown.Shows(w, values)) return QMX_SUCCESS;
  const WuSpeedDescr d{&w->win, sog, unit, 0, 19, 21, 20, 0, WU_LABEL_TEXT};
  double shown = 0;
  int32_t labelId = -1;
  char key[sizeof w->shown];
  // The number and label are worked out before anything is drawn, so that the key can be compared
  // with the one on show.
  if (wu_SpeedValue(&d, bad, &shown, &labelId) == QMX_SUCCESS) {
    mdw_FieldKey(w, 0, shown, labelId, bad, key, sizeof key);
    // Noted before the comparison below, so the next pass with the same values can leave early
    // even if nothing is drawn now.
    if (w == &VmgSogWD) gSpeedShown.Note(values, key);
    if (mdw_ShowsAlready(w, key)) return QMX_SUCCESS;
  } else {
    // Without a key there is nothing to compare, so the window is drawn on every pass.
    key[0] = '\0';
  }
  MDW_TRY(WN_WinRefresh(&w->win, 0, &scrfull));
  MDW_TRY(mdw_ShowSpeed(&w->win, 0, 0, sog, unit, bad));
  MDW_TRY(WN_WinRefresh(&w->win, 1, &scrfull));
  // Recorded only after the drawing calls, so a draw that ends early is not taken for one that is
  // on show.
  mdw_SetShown(w, key);
  return QMX_SUCCESS;
}

QMX_Status OpenForm(FrontEndDB *ctx, MmDataWin *a, MmDataWin *b, MmDataWin *c)
{
  MDW_TRY(mdw_Open(a));
  MDW_TRY(mdw_Open(b));
  MDW_TRY(mdw_Open(c));
  return fe_ShuttleRescaling(ctx, 0, 80, 0, 0);
}

QMX_Status CloseForm(FrontEndDB *ctx, MmDataWin *a, MmDataWin *b, MmDataWin *c)
{
  MDW_TRY(mdw_Close(a));
  MDW_TRY(mdw_Close(b));
  MDW_TRY(mdw_Close(c));
  return fe_ShuttleRescaling(ctx, 0, 0, 0, 0);
}

}  // namespace

// ---- Arithmetic ----------------------------------------------------------------------------------

QMX_Status fe_CalcsDistAndTimeToGo(const MeterPos *from, const MeterPos *to, double speed, RangeBearing *rb,
                                   TimeToGoParts *time, int32_t *valid)
{
  *valid = 0;
  *time = TimeToGoParts{};
  MDW_TRY(nv_CalcRngBrg(from, to, 0.0, rb));
  // A time that cannot be worked out is not an error. The range and bearing still stand, valid
  // stays 0, and the parts are cleared.
  if (nv_CalcTimeToGo(&rb->range, speed, time) == QMX_SUCCESS)
    *valid = 1;
  else
    *time = TimeToGoParts{};
  return QMX_SUCCESS;
}

// Adds up the legs from the given point to the end of the route; the way from the ship to that
// point is not included. Legs of 2 and 3 give 5, and the last point or a null one gives 0. The
// caller holds the route lock, as fe_UpdateNavArrWindow does.
QMX_Status fe_SUB_CalcsEteRange(RTMPage *page, const RTMShapePoint *point, double *range)
{
  *range = 0.0;
  if (!point) return QMX_SUCCESS;
  MeterPos from{};
  MDW_TRY(rtm_SHPH_GetPosition(page, point, &from));
  for (;;) {
    RTMShapePoint *next = nullptr;
    MDW_TRY(rtm_SHPH_GetNext(page, point, &next));
    if (!next) return QMX_SUCCESS;
    MeterPos to{};
    MDW_TRY(rtm_SHPH_GetPosition(page, next, &to));
    RangeBearing rb{};
    MDW_TRY(nv_CalcRngBrg(&from, &to, 0.0, &rb));
    *range += rb.range;
    // The end of this leg is the start of the next, so each position is read only once.
    from = to;
    point = next;
  }
}

QMX_Status fe_CalcLocalTimeAndDate(FrontEndDB *ctx, char timeText[9], char dateText[12])
{
  // Both texts start as dashes and keep them when there is no usable time. The digits later
  // overwrite everything but the two colons.
  std::strcpy(timeText, "--:--:--");
  std::strcpy(dateText, "-- -- --");
  int32_t time = 0, date = 0;
  if (fe_CtxFix(ctx)->inputStatus == 3 || !mdw_UtcTime(ctx, &time, &date)) return QMX_SUCCESS;
  const int32_t offset = mdw_TimeOffset(ctx);
  int32_t localTime = time, localDate = date, days = 0;
  // Without a date, or when the full conversion fails, only the time is shifted and the date stays
  // dashes. If that fails as well, the UTC time is shown unshifted.
  if (date == 0 || ut_localtimeanddate(time, date, offset, &localTime, &localDate) != 1) {
    if (ut_calctime(time, offset, &localTime, &days) != 1) localTime = time;
    localDate = 0;
  }
  // The time is packed as hours, minutes and seconds in decimal: 93015 splits into 9, 30 and 15
  // and is written as 09:30:15.
  const int32_t fields[3] = {localTime / 10000 % 100, localTime / 100 % 100, localTime % 100};
  for (int32_t i = 0; i < 3; ++i) {
    timeText[i * 3] = static_cast<char>('0' + fields[i] / 10 % 10);
    timeText[i * 3 + 1] = static_cast<char>('0' + fields[i] % 10);
  }
  if (localDate != 0) ut_dateasc(localDate, dateText, 2);
  return QMX_SUCCESS;
}

QMX_Status fe_RefreshViewRange(FrontEndDB *ctx, int32_t force) { return wm_RefreshRange(ctx, force); }

// ---- Navigation data set -----------------------------------------------------------------------

int32_t wm_GetNavWptWinOpenStatus(FrontEndDB *ctx)
{
  // The waypoint form needs at least one route point and a follow mode other than 3.
  return RouteCount() > 0 && fe_CtxFollow(ctx)->followMode != 3 ? 1 : 0;
}

QMX_Status wm_SLCFGWNDEND_Open(FrontEndDB *ctx)
{
  if (wm_GetNavWptWinOpenStatus(ctx)) {
    MDW_TRY(wm_OpenNavWptData(ctx));
  } else {
    MDW_TRY(wm_OpenNavGenericData(ctx));
  }
  return fe_DisplayRangeOVZ(nullptr, 1);
}

QMX_Status wm_SLCFGWNDEND_Close(FrontEndDB *ctx)
{
  // The open form is closed by the flag and not by asking again, since the route may have been
  // emptied after opening.
  if (NavWptWinFlag) {
    MDW_TRY(wm_CloseNavWptData(ctx));
  } else {
    MDW_TRY(wm_CloseNavGenericData(ctx));
  }
  return fe_DisplayRangeOVZ(nullptr, 0);
}

QMX_Status wm_SLCFGWNDEND_Update(FrontEndDB *ctx)
{
  // An update does not switch forms; that takes a close and a new open.
  if (NavWptWinFlag) {
    MDW_TRY(wm_UpdateNavWptData(ctx, 0));
    return fe_UpdateNavArrWindow(ctx);
  }
  return wm_UpdateNavGenericData(ctx, 1);
}

QMX_Status wm_OpenNavWptData(FrontEndDB *ctx)
{
  MDW_TRY(OpenForm(ctx, &VmgSogWD, &WindWptWD, &WindendWD));
  // Set only after the three windows have opened, so a failed opening is not recorded as the
  // waypoint form.
  NavWptWinFlag = 1;
  // Forces the remaining route length to be added up afresh, as the stored sum may belong to an
  // earlier route or target.
  fe_CtxFollow(ctx)->route.RouteRangeRecalc = 1;
  MDW_TRY(wm_UpdateNavWptData(ctx, 0));
  return fe_UpdateNavArrWindow(ctx);
}

QMX_Status wm_CloseNavWptData(FrontEndDB *ctx)
{
  NavWptWinFlag = 0;
  return CloseForm(ctx, &VmgSogWD, &WindWptWD, &WindendWD);
}

QMX_Status wm_UpdateNavWptData(FrontEndDB *ctx, int32_t) { return mdw_ShowWaypoint(ctx, &VmgSogWD, &WindWptWD, 1); }

QMX_Status mdw_ShowWaypoint(FrontEndDB *ctx, MmDataWin *speedWin, MmDataWin *wptWin, int32_t withBearing)
{
  // Both windows must exist before any drawing; otherwise the call does nothing and succeeds.
  if (!speedWin->created || !wptWin->created) return QMX_SUCCESS;
  MDW_TRY(ShowSpeedWindow(ctx, speedWin));
  int32_t sogValid = 0, varValid = 0;
  const double sog = mdw_Sog(ctx, &sogValid);
  const double variation = mdw_MagVar(ctx, &varValid);
  WptValues v;
  MDW_TRY(TargetValues(ctx, sog, sogValid, &v));
  ToolkitWindow *w = &wptWin->win;
  MDW_TRY(WN_WinRefresh(w, 0, &scrfull));
  // This call takes no bad mark, so a missing time is passed on as a closing speed of 0.
  MDW_TRY(wu_UpdateTimeToGo(v.ttg, v.ttgBad ? 0.0 : v.closing, w, 1, 1, 2));
  MDW_TRY(wu_UpdateDistance(v.range, fe_GetCurrentDistUnit(ctx), 1, w, 0, 0, WU_LABEL_TEXT, v.rangeBad));
  if (withBearing) MDW_TRY(mdw_ShowBearing(w, 2, 0, v.bearing, variation, mdw_AngleMode(ctx), v.bearingBad));
  // The arrow's picture has a black ground.
  MDW_TRY(mdw_DrawIcon(w, 1, PointRecord{0, -2}, BitmapBytes{4, 1, 1, 1}, 0x0000));
  MDW_TRY(wu_UpdateWptName(w, 0, v.name, kFont4, 0, PointRecord{10, 2}, 0));
  return WN_WinRefresh(w, 1, &scrfull);
}

// Shows the arrival time, distance and time to go for the route's end. The route stays locked from
// the count to the last drawing call, so errors are collected in st, and every path after the lock
// passes through an unlock.
QMX_Status fe_UpdateNavArrWindow(FrontEndDB *ctx)
{
  FeCtxFollow *follow = fe_CtxFollow(ctx);
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  const FeCtxNav *nav = fe_CtxNav(ctx);
  RTMPage *page = mdw_RoutePage();
  if (!page || !WindendWD.created) return QMX_SUCCESS;
  MDW_TRY(mdw_LockRoute());
  int16_t count = 0;
  QMX_Status st = rtm_GetCountOfLine(page, &count);
  // An empty route leaves the window as it was, but the lock still has to be given back.
  if (qmx_IsFatal(st) || count <= 0) {
    const QMX_Status unlock = mdw_UnlockRoute();
    return qmx_IsFatal(st) ? st : unlock;
  }
  int32_t sogValid = 0;
  const double sog = mdw_Sog(ctx, &sogValid);
  double distance = 0, closing = mdw_Wcv(ctx);
  TimeToGoParts t{};
  // Arrival starts as bad and is cleared only in the branch with a target, so in follow mode 1 it
  // is shown as missing.
  int32_t ttgValid = 0, arrivalBad = 1;
  double arrival = 0;
  ToolkitWindow *w = &WindendWD.win;
  RTMShapePoint *last = nullptr;
  st = rtm_GetLastOfLine(page, &last);
  MeterPos lastPos{}, ship{};
  if (!qmx_IsFatal(st)) st = rtm_SHPH_GetPosition(page, last, &lastPos);
  if (!qmx_IsFatal(st) && follow->followMode == 1) {
    // No target: straight from the ship to the route's end, at the speed
    // over ground.
    closing = sogValid ? sog : 0.0;
    if (ShipPos(ctx, &ship)) {
      RangeBearing rb{};
      st = fe_CalcsDistAndTimeToGo(&ship, &lastPos, closing, &rb, &t, &ttgValid);
      distance = rb.range;
    }
  } else if (!qmx_IsFatal(st)) {
    // Adding up the legs walks the whole rest of the route, so the sum is kept in routeEndRange
    // and renewed only when asked for.
    if (follow->route.RouteRangeRecalc == 1) {
      follow->route.RouteRangeRecalc = 0;
      st = fe_SUB_CalcsEteRange(page, follow->route.RouteTarget ? follow->route.RouteTarget : last,
                                &wins->routeEndRange);
    }
    const UsualNavBody &usual = nav->nav.last[BE_KIND_USUAL_NAV].usualNav;
    // The stored sum begins at the target, so the engine's range from ship to target is added: 2
    // to the target and 5 beyond make 7. Without a valid range only the stored part is shown.
    const double toTarget = nav->nav.lastValid[BE_KIND_USUAL_NAV] && usual.rngFlag == 1 ? double(usual.rng) : 0.0;
    distance = wins->routeEndRange + toTarget;
    ttgValid = nv_CalcTimeToGo(&distance, sogValid ? sog : 0.0, &t) == QMX_SUCCESS ? 1 : 0;
    if (!ttgValid) t = TimeToGoParts{};
    const double ttg = mdw_Hhmmss(t.hours, t.minutes, t.seconds);
    int32_t utc = 0, date = 0, days = 0;
    // An arrival time needs a valid time to go that is not practically zero, a positive closing
    // speed and a known UTC time.
    if (ttgValid && ttg >= 0.0005 && closing > 0 && mdw_UtcTime(ctx, &utc, &date)) {
      arrivalBad = TD_ClockCounter(utc, mdw_TimeOffset(ctx), ttg, &arrival, &days) == QMX_SUCCESS ? 0 : 1;
    }
  }
  if (!qmx_IsFatal(st)) st = WN_WinRefresh(w, 0, &scrfull);
  if (!qmx_IsFatal(st)) {
    if (arrivalBad)
      st = WN_UFBadValue(w, 0, &scrfull);
    else {
      UpdValue value{};
      value.d = arrival;
      st = WN_UFUpdate(w, 0, &value, &scrfull);
    }
  }
  if (!qmx_IsFatal(st)) st = wu_UpdateDistance(distance, fe_GetCurrentDistUnit(ctx), 1, w, 1, 0, WU_LABEL_TEXT, 0);
  // Here too, a time that is not valid is expressed by a closing speed of 0.
  if (!qmx_IsFatal(st))
    st = wu_UpdateTimeToGo(mdw_Hhmmss(t.hours, t.minutes, t.seconds), ttgValid ? closing : 0.0, w, 2, 1, 2);
  if (!qmx_IsFatal(st)) st = WN_WinRefresh(w, 1, &scrfull);
  const QMX_Status unlock = mdw_UnlockRoute();
  // A fatal error from the work above takes precedence over the result of the unlock.
  return qmx_IsFatal(st) ? st : unlock;
}

QMX_Status wm_OpenNavGenericData(FrontEndDB *ctx)
{
  NavWptWinFlag = 0;
  MDW_TRY(OpenForm(ctx, &VmgSogWD, &WindcorsWD, &WindtimeWD));
  return wm_UpdateNavGenericData(ctx, 1);
}

QMX_Status wm_CloseNavGenericData(FrontEndDB *ctx) { return CloseForm(ctx, &VmgSogWD, &WindcorsWD, &WindtimeWD); }

QMX_Status wm_UpdateNavGenericData(FrontEndDB *ctx, int32_t refresh)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  if (!VmgSogWD.created || !WindcorsWD.created || !WindtimeWD.created) return QMX_SUCCESS;
  MDW_TRY(ShowSpeedWindow(ctx, &VmgSogWD));
  // The course and the time windows, each drawn when what it shows changes.
  int32_t cogValid = 0, varValid = 0;
  const double cog = mdw_Cog(ctx, &cogValid);
  const double variation = mdw_MagVar(ctx, &varValid);
  // The course is good only with both a position fix and a valid course value.
  const int32_t mode = mdw_AngleMode(ctx), cogBad = mdw_HasFix(ctx) && cogValid ? 0 : 1;
  ToolkitWindow *w = &WindcorsWD.win;
  const WuAngleDescr angle{w, cog, variation, mode, 0, 711, 712, 1, WU_LABEL_LANG};
  const int32_t language = (int32_t)cl_GetLanguage();
  const CourseValues course{cog, variation, mode, cogBad, language};
  char key[sizeof WindcorsWD.shown] = "";
  if (!gCourseShown.Shows(&WindcorsWD, course)) {
    double shown = 0;
    int32_t labelId = -1;
    // A bad course always gets the key of 0.0 and label -1, so a figure that wanders while bad
    // does not cause redrawing. If no value can be made, the key stays empty and the window is
    // drawn.
    if (wu_AngleValue(&angle, &shown, &labelId) == QMX_SUCCESS)
      mdw_FieldKey(&WindcorsWD, 0, cogBad ? 0.0 : shown, cogBad ? -1 : labelId, cogBad, key, sizeof key);
    gCourseShown.Note(course, key);
    if (key[0] == '\0' || !mdw_ShowsAlready(&WindcorsWD, key)) {
      MDW_TRY(WN_WinRefresh(w, 0, &scrfull));
      MDW_TRY(mdw_ShowBearing(w, 0, 1, cog, variation, mode, cogBad));
      MDW_TRY(WN_WinRefresh(w, 1, &scrfull));
      mdw_SetShown(&WindcorsWD, key);
    }
  }
  w = &WindtimeWD.win;
  const bool local = hdr->constDB && fe_PCONST_GetTimeMode(hdr->constDB) == 2;
  const int32_t timeLabel = local ? MDW_TXT_TIME : 110;
  // What the clock's text is made from (fe_CalcLocalTimeAndDate).
  ClockValues clock{timeLabel, refresh, language, fe_CtxFix(ctx)->inputStatus == 3 ? 1 : 0,
                    0,         0,       0,        mdw_TimeOffset(ctx)};
  // Time and date are filled in before the comparison, because they are among the values compared.
  clock.valid = mdw_UtcTime(ctx, &clock.time, &clock.date);
  if (gClockShown.Shows(&WindtimeWD, clock)) return QMX_SUCCESS;
  char timeText[9], dateText[12];
  MDW_TRY(fe_CalcLocalTimeAndDate(ctx, timeText, dateText));
  // Cut after the minutes, 09:30:15 becomes 09:30. The values differ every second, but the key
  // made from this text changes only with the minute, and so does the window.
  timeText[5] = '\0';
  std::snprintf(key, sizeof key, "%d %d %d %s", (int)timeLabel, (int)refresh, language, timeText);
  gClockShown.Note(clock, key);
  if (mdw_ShowsAlready(&WindtimeWD, key)) return QMX_SUCCESS;
  MDW_TRY(WN_LLSetLangCode(w, 0, timeLabel, &scrfull));
  MDW_TRY(wu_UpdateTime(w, 0, timeText, kFont5, 0, refresh));
  mdw_SetShown(&WindtimeWD, key);
  return QMX_SUCCESS;
}

namespace {

// Writes three neighbouring entries, so the caller's list must have room up to index + 2. The
// handles are stored as pointers into the windows themselves.
void Widgets(WidgetHandle **list, int32_t index, MmDataWin *a, MmDataWin *b, MmDataWin *c)
{
  list[index] = &a->win.handle;
  list[index + 1] = &b->win.handle;
  list[index + 2] = &c->win.handle;
}

}  // namespace

void wm_GetNavWptWidgets(WidgetHandle **list, int32_t index)
{
  Widgets(list, index, &VmgSogWD, &WindWptWD, &WindendWD);
}
void wm_GetNavGenericWidgets(WidgetHandle **list, int32_t index)
{
  Widgets(list, index, &VmgSogWD, &WindcorsWD, &WindtimeWD);
}
