// The go-to-waypoint dialog (dialog 29): the user picks the route point to
// steer to next on a temporary route. The route is copied aside when the
// dialog opens; every way out but ENTER (leave key, time-out, loss of fix,
// another key) rebuilds it from the copy and sends the followed leg again.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "frontend/alarms/fe_alarms.h"
#include "frontend/fe_upcalls.h"
#include "frontend/task/fe_ctx_fix.h"
#include "frontend/task/fe_ctx_follow.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_nav.h"
#include "frontend/task/fe_ctx_pointers.h"
#include "frontend/task/fe_ctx_route_edit.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/settings/fe_main.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/pages/fe_pages.h"
#include "frontend/status/fe_status.h"
#include "frontend/status/fe_status_services.h"
#include "gui/gui.h"
#include "userdata/windows/mk_window.h"
#include "kernel/navmaths/nv_units.h"
#include "kernel/tasks/qmx.h"
#include "kernel/tasks/qmx_page.h"
#include "userdata/routes/mk_goto.h"
#include "userdata/marks/mk_goto_waypoint.h"
#include "userdata/routes/rt_route.h"
#include "userdata/ud_chart_overlays.h"
#include "userdata/ud_frontend_calls.h"
#include "userdata/ud_upcalls.h"
#include "userdata/ud_menu_services.h"
#include "userdata/ud_status_services.h"

namespace {

#define MK_TRY(expr)                  \
  do {                                \
    QMX_Status st_ = (expr);          \
    if (qmx_IsFatal(st_)) return st_; \
  } while (0)

constexpr int32_t kWidth = 160, kHeight = 40, kFont = 4;
// The data column at the right of the chart (ship to cursor, route
// planning) that the dialog opens left of.
constexpr int32_t kColumnWidth = 80;

MkDrawWindow gWindow;

GotoWpState gState = {0, 0, 0, 0, 0, 0, 1, FE_PAGE_NONE};

RTMPage *RoutePage() { return static_cast<RTMPage *>(QMX_Pages_Table[QMX_PAGE_ROUTE].data); }

int32_t PointCount()
{
  QMX_Page *page = &QMX_Pages_Table[QMX_PAGE_ROUTE];
  int16_t count = 0;
  if (qmx_IsFatal(qmx_LockPage(page))) return 0;
  if (page->data != nullptr && rtm_SUB_CheckPage(RoutePage()) == QMX_SUCCESS) rtm_GetCountOfLine(RoutePage(), &count);
  qmx_UnlockPage(page);
  return count;
}

// The chosen point's position and name.
bool ChosenPoint(MeterPos *position, char *name)
{
  QMX_Page *page = &QMX_Pages_Table[QMX_PAGE_ROUTE];
  if (qmx_IsFatal(qmx_LockPage(page))) return false;
  RTMShapePoint *p = nullptr;
  const bool found =
      page->data != nullptr && rtm_SHSI_GetPointHandle(RoutePage(), (int16_t)gState.chosen, &p) == QMX_SUCCESS;
  if (found) {
    *position = p->position;
    // The name the route shows: "WP" and the number for the automatic name
    // (and a point without a name), else the user's name.
    if (fe_GetWaypointName(RoutePage(), p, name, 11, 0, p->name[0] == '\0' ? 1 : 0) != QMX_SUCCESS)
      std::snprintf(name, 12, "%.11s", p->name);
  }
  qmx_UnlockPage(page);
  return found;
}

QMX_Status Make() { return mk_MakeDrawWindow(&gWindow, kWidth, kHeight); }

QMX_Status Print(int32_t x, int32_t y, const char *text) { return mk_PrintOnDrawWindow(&gWindow, kFont, x, y, text); }

// The chosen point's name (and the distance and time to go).
QMX_Status DrawWindow(FrontEndDB *ctx)
{
  if (!gWindow.shown) return QMX_SUCCESS;
  MK_TRY(WN_DAClearAll(&gWindow.win, 0, &scrfull));
  MeterPos position{};
  char name[12] = {};
  ChosenPoint(&position, name);
  MK_TRY(Print(7, 22, name));
  MK_TRY(fe_UpdateGotoWptWindow(ctx));
  return WN_WinRefresh(&gWindow.win, 1, &scrfull);
}

QMX_Status Show(int32_t open)
{
  if (open) {
    MK_TRY(Make());
    if (!gWindow.shown) {
      // Near the top right of the chart, left of a data window beside it.
      int32_t left = 0, bottom = 0, right = 0, top = 0;
      fe_GetVisibleChartArea(&left, &bottom, &right, &top);
      const int32_t x = std::max(0, std::min(310, right - kWidth - 2));
      MK_TRY(WN_WinOpen(&gWindow.win, x, 150, &scrfull));
    }
    gWindow.shown = 1;
    return QMX_SUCCESS;
  }
  if (!gWindow.shown) return QMX_SUCCESS;
  gWindow.shown = 0;
  return WN_WinClose(&gWindow.win, 310, 150, &scrfull);
}

void RestartTimeOut()
{
  gState.spent = 0;
  gState.lastKey = Qmx_Retrieve_Clock();
}

// The temporary route moved to point n and drawn there; the chart panned.
QMX_Status MoveTo(FrontEndDB *ctx, int32_t n)
{
  MK_TRY(fe_DrawTemporaryRoute(ctx, gState.chosen));
  gState.chosen = n;
  MK_TRY(fe_ModifyTemporaryRoute(ctx, n));
  MK_TRY(fe_DrawTemporaryRoute(ctx, n));
  MK_TRY(fe_PanScrollRequest(ctx, 1, 0));  // a view warning only leaves the view
  RestartTimeOut();
  return DrawWindow(ctx);
}

// Back to the status the dialog came from.
QMX_Status RestoreStatus(FrontEndDB *ctx)
{
  FeCtxHeader *hdr = fe_CtxHeader(ctx);
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  const FeCtxFix *fix = fe_CtxFix(ctx);
  MK_TRY(Show(0));
  gState.open = 0;
  hdr->status = hdr->prevStatus;
  hdr->prevStatus = FE_ST_DIALOG;
  wins->dialog.id = FE_DLG_NONE;
  const int32_t page = gState.savedPage;
  gState.savedPage = FE_PAGE_NONE;
  // Without a page the chart had the ship-to-cursor (or route-planning)
  // column beside it, which the dialog left open: the chart keeps the rest
  // of the screen. Otherwise it gets the whole width back first, and the
  // page opened again takes its own part of the screen beside it.
  const bool column =
      page <= FE_PAGE_NONE && (wins->planWinId == FE_PAGE_PLANNING_BASE || wins->planWinId == FE_PAGE_PLANNING);
  MK_TRY(fe_ShuttleRescaling(ctx, 0, column ? kColumnWidth : 0, 0, 0));
  if (fix->fixState == 4 || fix->fixState == 5) {
    if (page > FE_PAGE_NONE) {
      // The page the dialog closed, as the user left it.
      wins->navWinId = page;
      MK_TRY(fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_NAV_PAGE_OPEN, 0));
      MK_TRY(ud_UpdateNavWindows(ctx, 1));
    } else {
      // The screen shown before the dialog: the column with the values of
      // now, or the chart alone.
      MK_TRY(ud_UpdatePlanGenericWindow(ctx));
      MK_TRY(fd_UpdateRoutePlanningWindow(ctx));
    }
  } else {
    MK_TRY(fe_ChooseWhichWindowToSwap(ctx));
  }
  MK_TRY(fe_PanScrollRequest(ctx, fe_GetCurrentNavMode(ctx), 0));
  return QMX_SUCCESS;
}

}  // namespace

const GotoWpState *fd_GotoWpGetState(void) { return &gState; }

QMX_Status fd_GotoWpCheckInit(FrontEndDB *ctx, int32_t *answer)
{
  *answer = PointCount() == 0 || fe_CtxFix(ctx)->fixState == 6 ? 2 : 1;
  return QMX_SUCCESS;
}

QMX_Status fd_GotoWpInit(FrontEndDB *ctx)
{
  FeCtxHeader *hdr = fe_CtxHeader(ctx);
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  int32_t savedPage = FE_PAGE_NONE;
  MK_TRY(fe_EnableAutoZoom(ctx));
  if (hdr->status == FE_ST_DIALOG && hdr->prevStatus == FE_ST_PLAN) {
    hdr->status = FE_ST_PLAN;
    hdr->prevStatus = FE_ST_DIALOG;
  }
  if (hdr->status == FE_ST_PLAN) {
    fe_CtxRouteEdit(ctx)->spotState = 1;
    hdr->status = FE_ST_NAVIGATION;
    if (hdr->prevStatus == FE_ST_CALIBRATION) hdr->prevStatus = FE_ST_WELCOME;
  } else if (hdr->status == FE_ST_NAVIGATION && wins->navWinId != FE_PAGE_NONE) {
    savedPage = wins->navWinId;
    MK_TRY(fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_NAV_PAGE_CLOSE, 0));
  }
  // The ship-to-cursor column beside the dialog (uncovered by the page or
  // the menu just closed) shows the values of now, not those of when it
  // was covered. A column not on the screen stays as it is.
  MK_TRY(ud_UpdatePlanGenericWindow(ctx));
  hdr->prevStatus = hdr->status;
  hdr->status = FE_ST_DIALOG;
  wins->dialog.id = FE_DLG_GOTO_WAYPOINT;
  gState.timeOut = FD_GOTO_WP_TIMEOUT;
  RestartTimeOut();
  MK_TRY(fe_RemAlarm(5));

  FeRouteTarget target{};
  MK_TRY(fe_GetRouteTarget(&target));
  gState.savedTarget = target.set == 1 ? target.index : -1;
  gState.savedFollow = fe_CtxFollow(ctx)->followMode;
  gState.chosen = target.set == 1 && target.index >= 1 ? target.index : 1;
  gState.open = 1;
  gState.savedPage = savedPage;
  // The chart leaves the right of the screen first, so that the window
  // opens left of the data column there.
  MK_TRY(fe_ShuttleRescaling(ctx, 0, kColumnWidth, 0, 0));
  MK_TRY(Show(1));
  MK_TRY(DrawWindow(ctx));

  MK_TRY(fe_RouteManagement(ctx, 0, 7, nullptr));
  fe_LockSaveRoute();
  MK_TRY(fe_DrawRoute(ctx, 0));
  MK_TRY(fe_ModifyTemporaryRoute(ctx, gState.chosen));
  MK_TRY(fe_DrawTemporaryRoute(ctx, gState.chosen));
  return fe_UpdateBackendRoute(nullptr, 3);
}

QMX_Status fd_GotoWpStart(FrontEndDB *ctx) { return fd_GotoWpInit(ctx); }

QMX_Status fd_GotoWpMoveOptEvent(FrontEndDB *ctx)
{
  const int32_t move = fe_CtxWindows(ctx)->dialog.moveDir;
  if (move != 1 && move != 2) return fd_GotoWpLeaveEvent(ctx);
  const int32_t count = PointCount();
  const bool drawn = REDRAW_GetStatus() > 12;
  if (drawn && move == 1 && gState.chosen < count - 1) return MoveTo(ctx, gState.chosen + 1);
  if (drawn && move == 2 && gState.chosen > 1) return MoveTo(ctx, gState.chosen - 1);
  RestartTimeOut();
  return QMX_SUCCESS;
}

QMX_Status fd_GotoWpSelectEvent(FrontEndDB *ctx)
{
  if (!gState.open) return QMX_SUCCESS;
  MK_TRY(fe_DrawTemporaryRoute(ctx, gState.chosen));
  fe_UnlockSaveRoute();
  MK_TRY(fe_StartNewRouteFromSelItem(ctx, gState.chosen));
  return RestoreStatus(ctx);
}

QMX_Status fd_GotoWpLeaveEvent(FrontEndDB *ctx)
{
  // Not opened here: the menus leave it one level up as any other dialog.
  if (!gState.open) return ud_LeaveOneLevel(ctx);
  MK_TRY(fe_DrawTemporaryRoute(ctx, gState.chosen));
  MK_TRY(fe_RouteManagement(ctx, 3, 1, nullptr));
  fe_UnlockSaveRoute();
  // The leg followed before the dialog goes to the navigation engine again.
  RTMShapePoint *target = nullptr;
  QMX_Page *page = &QMX_Pages_Table[QMX_PAGE_ROUTE];
  if (gState.savedTarget >= 0 && !qmx_IsFatal(qmx_LockPage(page))) {
    if (page->data != nullptr) rtm_SHSI_GetPointHandle(RoutePage(), (int16_t)gState.savedTarget, &target);
    qmx_UnlockPage(page);
  }
  MK_TRY(fe_UpdateBackendRoute(target, target != nullptr ? gState.savedFollow : 1));
  return RestoreStatus(ctx);
}

QMX_Status fd_GotoWpCheckTimeOut(FrontEndDB *ctx)
{
  const uint32_t now = Qmx_Retrieve_Clock();
  gState.spent += now - gState.lastKey;
  gState.lastKey = now;
  if (gState.timeOut != 0 && gState.spent >= gState.timeOut && fe_CtxWindows(ctx)->dialog.id == FE_DLG_GOTO_WAYPOINT)
    return fd_GotoWpLeaveEvent(ctx);
  return QMX_SUCCESS;
}

QMX_Status fd_GotoManageNoFix(FrontEndDB *ctx)
{
  return fe_CtxWindows(ctx)->dialog.id == FE_DLG_GOTO_WAYPOINT ? fd_GotoWpLeaveEvent(ctx) : QMX_SUCCESS;
}

QMX_Status fd_RouteInfoSelOptEvent(FrontEndDB *ctx, int32_t index)
{
  if (REDRAW_GetStatus() <= 12) return QMX_SUCCESS;
  return MoveTo(ctx, index);
}

QMX_Status fe_UpdateGotoWptWindow(FrontEndDB *ctx)
{
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  const FeCtxNav *nav = fe_CtxNav(ctx);
  if (!gWindow.shown || fe_CtxFix(ctx)->fixState == 6) return QMX_SUCCESS;
  MeterPos to{};
  char name[12];
  if (!ChosenPoint(&to, name)) return QMX_SUCCESS;
  const MeterPos from = {ptrs->ship.x, ptrs->ship.y};
  RangeBearing rb{};
  nv_CalcRngBrg(&from, &to, 0.0, &rb);
  const double speed = nav->nav.lastValid[BE_KIND_FIX] ? (double)nav->nav.last[BE_KIND_FIX].fix.sog : 0.0;
  TimeToGoParts ttg{};
  // The distance in the distance unit of the settings.
  double distance = rb.range;
  int32_t unitLabel = 16;  // "NM"
  switch (ud_DistanceUnit(ctx)) {
  case 3:
    distance = nv_NMilesTMiles(rb.range, 0);
    unitLabel = 18;
    break;  // "Mi"
  case 4:
    distance = nv_NMilesKilometers(rb.range, 0);
    unitLabel = 17;
    break;  // "km"
  default: break;
  }
  char unit[8];
  mk_CodeText(unitLabel, unit, sizeof unit);
  char text[40];
  if (nv_CalcTimeToGo(&rb.range, speed, &ttg) == QMX_SUCCESS)
    std::snprintf(text, sizeof text, "%.2f %s %d:%02d", distance, unit, (int)ttg.hours, (int)ttg.minutes);
  else
    std::snprintf(text, sizeof text, "%.2f %s --:--", distance, unit);
  return Print(7, 4, text);
}
