// The nearest-service search: the three sites nearest to the ship or the
// cursor that offer the chosen service, shown as blinking icons with a goto
// leg to the selected one (dialog 28); ENTER steers there, leaving restores
// the route, the view and the status.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "chart/card/cfa_card.h"
#include "chart/slots/cdt_context.h"
#include "chart/ports/sx_sites.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/fe_upcalls.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_fix.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ids.h"
#include "frontend/task/fe_ctx_nav.h"
#include "frontend/task/fe_ctx_pointers.h"
#include "frontend/task/fe_ctx_portdb.h"
#include "frontend/task/fe_ctx_route_edit.h"
#include "frontend/task/fe_ctx_targets.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/settings/fe_main.h"
#include "frontend/chartscreen/fe_view_request.h"
#include "frontend/chartscreen/fe_portdb.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/status/fe_status_services.h"
#include "frontend/task/fe_types.h"
#include "gui/toolkit/wtk_lang.h"
#include "kernel/tasks/qmx.h"
#include "userdata/nearest/gn_services.h"
#include "userdata/nearest/tca_station.h"
#include "userdata/routes/mk_goto.h"
#include "userdata/windows/mk_window.h"
#include "userdata/routes/rt_internal.h"
#include "userdata/ud_upcalls.h"
#include "userdata/ud_menu_services.h"
#include "userdata/ud_status_services.h"

// Results of the open search, nearest to the leg's start first. Their positions, codes and charts
// are copied to the shared context in the same order, so one selected index fits both.
GNSearchCtx GN_SearchCtx;
// The view range when the search opened, kept so that Abort can return to it.
double GNRange = 0.0;
// The cursor before the search. It is stored when the search did not start from navigation, and
// Abort puts it back for plan status.
MeterPos GNCursPos = {0, 0};

namespace {

// Leaves the calling function on fatal codes only. Other results pass through, so code that must
// tell them apart keeps the status in a variable first.
#define GS_TRY(expr)                  \
  do {                                \
    QMX_Status st_ = (expr);          \
    if (qmx_IsFatal(st_)) return st_; \
  } while (0)

constexpr int32_t kLegKind = 6, kPanMode = 3, kCentreMode = 4;
constexpr uint32_t kBlinkTicks = 103;
// Pan and zoom requests can answer with this code; the callers here then centre or redraw the view
// themselves.
constexpr QMX_Status kNoSimpleView = 0x140000A0u;
constexpr int32_t kWinX = 400, kWinY = 0, kWinWidth = 80, kWinHeight = 100;
constexpr uint16_t kPaper = 0xFFFF, kInk = 0x0000;

MkDrawWindow gWindow;

// Fix states 4 and 5 count as a valid position; without one the ship cannot start a leg or give a
// time to go.
bool HasFix(const FrontEndDB *ctx)
{
  const FeCtxFix *fix = fe_CtxFix(ctx);
  return fix->fixState == 4 || fix->fixState == 5;
}

MeterPos Ship(const FrontEndDB *ctx)
{
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  return {ptrs->ship.x, ptrs->ship.y};
}

bool IsStation(int32_t kind) { return kind == GN_KIND_TIDE || kind == GN_KIND_CURRENT; }

// Where the search looks from: the cursor (or the route's end) from plan
// status, the ship from nav status.
QMX_Status SearchOrigin(FrontEndDB *ctx, int32_t from, MeterPos *origin)
{
  // The last route point, if there is one, takes precedence over the cursor, since a new leg would
  // continue the route from there.
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  if (from != FE_ST_PLAN) {
    *origin = Ship(ctx);
    return QMX_SUCCESS;
  }
  *origin = {ptrs->cursor.x, ptrs->cursor.y};
  // rt_LastPoint hands out a pointer into the route, so the lock is held until the position has
  // been copied.
  RT_LOCK(lock);
  if (const RTMShapePoint *last = rt_LastPoint()) *origin = last->position;
  return QMX_SUCCESS;
}

// The sites of one chart's database for the entry's record.
QMX_Status SearchChart(FrontEndDB *ctx, const GNServiceRecord &r, const MeterPos &origin, GNSearchCtx *search)
{
  // Adds one chart's candidates to the list in search. Three kinds of query are used: stations
  // through the separate search context, plain ports by distance, and everything else by service
  // group and item.
  FeCtxPortDb *portDb = fe_CtxPortDb(ctx);
  GS_TRY(fe_initDrawSXContext(ctx, r.chart));
  // Element 0 receives the number of codes and the codes follow from element 1, hence the extra
  // place.
  int32_t list[1 + GN_MAX_RESULTS] = {};
  SerrindexContext *sx = &portDb->sxDraw;
  QMX_Status st;
  if (IsStation(r.item) && r.group == 0) {
    // The tide context is loaded again only when it holds another chart.
    if (portDb->sxSearch.chart != r.chart) GS_TRY(fe_LoadTCsxContext(ctx, r.chart));
    // A chart without a tide database adds nothing but is no error, so the search goes on with the
    // next record.
    if (portDb->tcDbPresent != 2) return QMX_SUCCESS;
    sx = &portDb->sxSearch;
    sx_SetSiteFilters(sx, r.item == GN_KIND_TIDE ? SX_QUALIFIER_TIDES : SX_QUALIFIER_CURRENTS, SX_SITE_ALL, nullptr);
    st = sx_SmartGetClosestPortCodes(sx, origin.x, origin.y, list, GN_MAX_RESULTS);
  } else if (r.item == GN_KIND_PORT && r.group == 0) {
    st = sx_SmartGetClosestPortCodes(sx, origin.x, origin.y, list, GN_MAX_RESULTS);
  } else {
    st = sx_SmartGetPortCodesByService(sx, origin.x, origin.y, r.group, r.item, list, GN_MAX_RESULTS);
  }
  if (qmx_IsFatal(st)) return st;
  // The count is used only on plain success, and it is limited to the size of the array before it
  // drives the loop.
  const int32_t n = st == QMX_SUCCESS ? std::clamp(list[0], 0, static_cast<int32_t>(GN_MAX_RESULTS)) : 0;
  for (int32_t k = 1; k <= n; ++k) {
    GNResult site{};
    site.code = list[k];
    site.chart = r.chart;
    // A site whose position or distance cannot be found is passed over; the others are still
    // considered.
    if (sx_GetPortCoord(sx, site.code, &site.position.x, &site.position.y) != QMX_SUCCESS) continue;
    sx_GetPortName(sx, site.code, site.name, sizeof site.name);
    RangeBearing rb{};
    if (nv_CalcRngBrg(&origin, &site.position, 0.0, &rb) != QMX_SUCCESS) continue;
    site.range = rb.range;
    GN_KeepResult(search, &site);
  }
  // The search context outlives this call, so its filter goes back to ports for its other users.
  if (sx == &portDb->sxSearch) sx_SetFilterQualifier(sx, SX_QUALIFIER_PORTS);
  return QMX_SUCCESS;
}

// SearchChart moves the drawing context from chart to chart. This brings it back to the chart of
// the current map, if there is one.
QMX_Status SelectCurrentChart(FrontEndDB *ctx)
{
  const int32_t chart = KT2MapContext.header.chart;
  return chart > 0 ? fe_initDrawSXContext(ctx, chart) : QMX_SUCCESS;
}

// The clamp keeps the index inside the array even when the shared selection is out of range. It
// does not check that a result is present, so callers make sure the count is above 0.
const GNResult &Selected()
{
  return GN_SearchCtx.result[std::clamp(fe_CtxTargets(fe_GetFrontendDB())->gn.selected, 0, GN_MAX_RESULTS - 1)];
}

// The leg from the leg origin to the selected result, unnamed.
QMX_Status BuildLeg(FrontEndDB *ctx)
{
  // The start of the leg goes into gotoX and gotoY and its end into target. Both must be set
  // before the route call. A leg built earlier is removed by the callers, not here.
  FeCtxTargets *targets = fe_CtxTargets(ctx);
  const GNResult &r = Selected();
  GotoTargetPoint target{};
  target.x = r.position.x;
  target.y = r.position.y;
  targets->gotoX = targets->gn.originX;
  targets->gotoY = targets->gn.originY;
  return fe_RouteManagement(ctx, 5, kLegKind, &target);
}

QMX_Status PanToSelection(FrontEndDB *ctx)
{
  const QMX_Status pan = fe_PanScrollRequest(ctx, kPanMode, 0);
  GS_TRY(pan);
  // When a simple pan was enough nothing more is needed; otherwise the view is centred and the
  // service icons are drawn again.
  if (pan != kNoSimpleView) return QMX_SUCCESS;
  GS_TRY(fe_CenterViewPoints(ctx, kPanMode));
  return fe_GNDrawServiceIcons(ctx);
}

// The icon of the selected result drawn once more in exclusive-or.
QMX_Status DrawHighlight(FrontEndDB *ctx)
{
  // Exclusive-or makes drawing and erasing the same call: a second one at the same place restores
  // the chart. The blink state must therefore match the screen, and the selection may change only
  // after StopBlinking.
  const FeCtxTargets *targets = fe_CtxTargets(ctx);
  const int32_t i = targets->gn.selected;
  if (i < 0 || i >= targets->gn.count) return QMX_SUCCESS;
  const MeterPos p = {targets->gn.foundX[i], targets->gn.foundY[i]};
  GrPoint px{};
  int32_t inside = 0;
  GS_TRY(fe_ConvMeterToRelPixel(&p, &px, &inside));
  if (!inside) return QMX_SUCCESS;
  // The large-display setting picks the bigger set of bitmaps.
  const bool large = fe_PCONST_GetOldEyes(fe_CtxHeader(ctx)->constDB) == 2;
  BitmapBytes bitmap;
  switch (targets->gn.kind) {
  case GN_KIND_PORT: bitmap = {(uint8_t)(large ? 16 : 15), 0, 1, 1}; break;
  case GN_KIND_TIDE: bitmap = {(uint8_t)(large ? 19 : 17), 0, 1, 1}; break;
  case GN_KIND_CURRENT: bitmap = {(uint8_t)(large ? 19 : 17), 1, 1, 1}; break;
  default: bitmap = {5, 1, 1, 1}; break;
  }
  GS_TRY(fe_SetChartAreaMode(&ChartLayoutWin, GR_MODE_XOR));
  GS_TRY(fe_SetChartAreaTransparency(&ChartLayoutWin, 1, 0xDEDB));
  const QMX_Status st = fe_DrawBitmapOnChartArea(&ChartLayoutWin, &scrfull, &bitmap, px.x, px.y);
  // Mode and transparency are put back even when the drawing failed, because later chart drawing
  // shares them; the drawing's status is returned afterwards.
  fe_SetChartAreaTransparency(&ChartLayoutWin, 0, 0xDEDB);
  fe_SetChartAreaMode(&ChartLayoutWin, GR_MODE_COPY);
  return st;
}

// State 1 means the highlight is on the screen, 0 that it is off for the moment, and 2 that
// blinking is stopped. In state 1 one more draw erases it, but only while the redraw status is
// above 6, the same condition under which it is drawn.
QMX_Status StopBlinking(FrontEndDB *ctx)
{
  FeCtxTargets *targets = fe_CtxTargets(ctx);
  targets->gn.blinkClock = 0;
  if (targets->gn.blink == 1 && REDRAW_GetStatus() > 6) {
    targets->gn.blink = 0;
    GS_TRY(DrawHighlight(ctx));
  }
  targets->gn.blink = 2;
  return QMX_SUCCESS;
}

QMX_Status Print(int32_t font, int32_t x, int32_t y, const char *text)
{
  ColorRecord c = {WDA_DRAW, kInk};
  GS_TRY(WN_DASetColor(&gWindow.win, 0, &c, &scrfull));
  return mk_PrintOnDrawWindow(&gWindow, font, x, y, text);
}

// The goto-nearest window: the name on two lines, the distance and the
// time to go, from the top down, each value under its label. A draw
// area counts its rows from the foot: these are the lines' feet.
enum : int32_t { kName1Y = 84, kName2Y = 68, kDistLabelY = 51, kDistY = 35, kTimeLabelY = 18, kTimeY = 2 };
// Fills the window anew from the selected result. Distance and time are worked out on each call
// from the leg's start, so they follow the ship once fe_GNUpdateShipPos has moved that start.
QMX_Status DrawWindow(FrontEndDB *ctx)
{
  const FeCtxTargets *targets = fe_CtxTargets(ctx);
  GS_TRY(mk_MakeDrawWindow(&gWindow, kWinWidth, kWinHeight));
  ColorRecord c = {WDA_DRAW, kPaper};
  GS_TRY(WN_DASetColor(&gWindow.win, 0, &c, &scrfull));
  const RectRecord all = {0, 0, kWinWidth, kWinHeight};
  GS_TRY(WN_DADrawRectangle(&gWindow.win, 0, &all, &scrfull));
  // Framed: the window stands over the chart.
  c.colour = kInk;
  GS_TRY(WN_DASetColor(&gWindow.win, 0, &c, &scrfull));
  GS_TRY(WN_DADrawHollowRect(&gWindow.win, 0, &all, &scrfull));
  char first[16], second[16];
  GN_SplitName(Selected().name, first, second);
  GS_TRY(Print(4, 3, kName1Y, first));
  GS_TRY(Print(4, 3, kName2Y, second));

  const MeterPos origin = {targets->gn.originX, targets->gn.originY};
  RangeBearing rb{};
  const double variation = HasFix(ctx) ? 0.0 : fe_CtxNav(ctx)->live.magVar;
  nv_CalcRngBrg(&origin, &Selected().position, variation, &rb);
  const uint32_t unit = fe_PCONST_GetMDistUnit(fe_CtxHeader(ctx)->constDB);
  // Ranges are in nautical miles; the factor converts to statute miles or kilometres. With unit 4,
  // a range of 2.5 is printed as 2.5 * 1.852 = 4.63.
  const double factor = unit == 3 ? 1.150779 : unit == 4 ? 1.852 : 1.0;
  const int32_t unitText = unit == 3 ? 18 : unit == 4 ? 17 : 16;
  char label[24], value[32], unitName[8];
  mk_LangText(38, label, sizeof label);
  mk_CodeText(unitText, unitName, sizeof unitName);
  std::snprintf(value, sizeof value, "%.2f%s", rb.range * factor, unitName);
  GS_TRY(Print(4, 3, kDistLabelY, label));
  GS_TRY(Print(4, 3, kDistY, value));
  mk_LangText(40, label, sizeof label);
  const double speed = fe_GetSOG(ctx);
  // Without a fix, or almost at rest, there is no meaningful time; the threshold also keeps the
  // division below away from zero.
  if (!HasFix(ctx) || speed <= 0.0005) {
    std::snprintf(value, sizeof value, "--:--");
  } else {
    const double hours = rb.range / speed;
    // The cap limits the printed hours to 9999 and keeps the rounding within range. A range of 5
    // at speed 4 is 1.25 hours, 75 minutes, printed as 1:15.
    const long minutes = std::lround(std::min(hours, 9999.0) * 60.0);
    std::snprintf(value, sizeof value, "%ld:%02ld", minutes / 60, minutes % 60);
  }
  GS_TRY(Print(4, 3, kTimeLabelY, label));
  GS_TRY(Print(4, 3, kTimeY, value));
  return WN_WinRefresh(&gWindow.win, 1, &scrfull);
}

// The contents are drawn before the window opens. A window already open is just refreshed, so it
// is never opened twice.
QMX_Status OpenWindow(FrontEndDB *ctx)
{
  GS_TRY(DrawWindow(ctx));
  if (!gWindow.shown) GS_TRY(WN_WinOpen(&gWindow.win, kWinX, kWinY, &scrfull));
  gWindow.shown = 1;
  return WN_WinRefresh(&gWindow.win, 1, &scrfull);
}

QMX_Status CloseWindow()
{
  if (!gWindow.shown) return QMX_SUCCESS;
  gWindow.shown = 0;
  return WN_WinClose(&gWindow.win, -1, -1, &scrfull);
}

// The display closed: window, dialog, status back to where the search
// started, blinking stopped.
QMX_Status CloseDisplay(FrontEndDB *ctx)
{
  // Needs gn.searchFrom as the search stored it, so it has to run before Abort or
  // fe_GNSelectIconEvent resets that field to 1.
  FeCtxHeader *hdr = fe_CtxHeader(ctx);
  GS_TRY(CloseWindow());
  fe_CtxWindows(ctx)->dialog.id = FE_DLG_NONE;
  hdr->status = fe_CtxTargets(ctx)->gn.searchFrom;
  hdr->prevStatus = FE_ST_DIALOG;
  // The highlight is erased before the rescaling, while its pixel position still matches the view.
  // The zeros then give the chart back the strip the window had reserved.
  GS_TRY(StopBlinking(ctx));
  return fe_ShuttleRescaling(ctx, 0, 0, 0, 0);
}

int32_t CursorInside(FrontEndDB *ctx)
{
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  const MeterPos p = {ptrs->cursor.x, ptrs->cursor.y};
  int32_t inside = 0;
  fe_IsInsideCurrentView(&p, &inside);
  return inside;
}

// Plan status again around the cursor: centred on it when it is in view,
// the items under it picked, the side and coordinate windows back.
QMX_Status BackToPlan(FrontEndDB *ctx, int32_t *inside)
{
  // Reports through inside whether the cursor was in view; the callers use this to decide on a
  // full redraw.
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  *inside = CursorInside(ctx);
  if (*inside) {
    GS_TRY(fe_MoveCursorOnPoint(ctx, kCentreMode, 0));
    GS_TRY(ud_SearchItems(ctx, ptrs->cursor.x, ptrs->cursor.y));
  }
  GS_TRY(fe_ChooseWhichWindowToSwap(ctx));
  return fe_EnableCoordsWindows(ctx);
}

// Without a fix navigation cannot be resumed, so plan status is set up instead.
QMX_Status BackToNav(FrontEndDB *ctx)
{
  if (!HasFix(ctx)) return fe_SettingForPlanStatus(ctx);
  GS_TRY(fe_EnableAutoZoom(ctx));
  fe_CtxWindows(ctx)->navWinId = FE_PAGE_NAVIGATION;
  return fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_NAV_PAGE_OPEN, 0);
}

// The route, the followed leg, the view and the range as before the search.
QMX_Status Abort(FrontEndDB *ctx)
{
  // Undoes what fe_GotoNearestSelectOptEvent set up. The temporary leg is removed while route
  // saving is still locked, and the lock is released afterwards, so the search leaves no trace in
  // the saved route.
  FeCtxTargets *targets = fe_CtxTargets(ctx);
  FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  GS_TRY(fe_RouteManagement(ctx, 6, kLegKind, nullptr));
  fe_UnlockSaveRoute();
  // Read before the reset in the next line, because the branches below depend on it.
  const int32_t status = targets->gn.searchFrom;
  targets->gn.searchFrom = 1;
  int32_t inside = 0;
  if (status == FE_ST_NAVIGATION) {
    GS_TRY(fe_RouteManagement(ctx, 3, 1, nullptr));
    GS_TRY(BackToNav(ctx));
  } else if (status == FE_ST_PLAN) {
    // The cursor is restored first, since BackToPlan tests and centres on it.
    ptrs->cursor.x = GNCursPos.x;
    ptrs->cursor.y = GNCursPos.y;
    GS_TRY(BackToPlan(ctx, &inside));
  }
  if (fe_CtxNav(ctx)->nav.range != GNRange) {
    // The request is given a neighbouring value, not GNRange itself: 0.125 passes 0.25, while 4
    // passes 2.
    const QMX_Status zoom = fe_ZoomUpDownRequest(ctx, kCentreMode, GNRange <= 0.125 ? 2.0 * GNRange : GNRange / 2.0);
    GS_TRY(zoom);
    if ((zoom == kNoSimpleView || inside) && cfa_IsPresent() == 1)
      GS_TRY(fe_Redraw(ctx, fe_GetCurrentNavMode(ctx), 'A', 1));
  }
  return QMX_SUCCESS;
}

// After a change of the selection: the leg to the new result, the icons,
// the window, the view.
QMX_Status Reselect(FrontEndDB *ctx)
{
  // The old leg must go before the new one is built, or the route would hold both. Callers stop
  // the blinking beforehand, since the icons are drawn again here.
  GS_TRY(fe_RouteManagement(ctx, 6, kLegKind, nullptr));
  GS_TRY(BuildLeg(ctx));
  GS_TRY(fe_GNDrawServiceIcons(ctx));
  GS_TRY(DrawWindow(ctx));
  fe_CtxTargets(ctx)->gn.changed = 0;
  REDRAW_SetLockRefreshFlag(1);
  return fe_PanScrollRequest(ctx, kPanMode, 0);
}

}  // namespace

// Inserts a site into a list kept sorted by range and returns 1, or 0 when it is a duplicate or
// too far away. With room for three and ranges 2, 5 and 9 stored, a site at 4 goes to index 1 and
// 9 drops out.
int32_t GN_KeepResult(GNSearchCtx *search, const GNResult *site)
{
  for (int32_t k = 0; k < search->count; ++k) {
    const GNResult &r = search->result[k];
    // The same site can come from several charts. It counts as one when the name matches, ignoring
    // case, and the position is identical.
    if (strcasecmp(r.name, site->name) == 0 && r.position.x == site->position.x && r.position.y == site->position.y)
      return 0;
  }
  int32_t at = 0;
  while (at < search->count && search->result[at].range < site->range) ++at;
  // Reached only when the list is full and no stored site is as far away as the new one.
  if (at >= GN_MAX_RESULTS) return 0;
  // The highest index to fill: a list with one entry grows to index 1, a full one overwrites its
  // last place.
  const int32_t last = std::min(search->count, GN_MAX_RESULTS - 1);
  for (int32_t k = last; k > at; --k) search->result[k] = search->result[k - 1];
  search->result[at] = *site;
  search->count = std::min(search->count + 1, static_cast<int32_t>(GN_MAX_RESULTS));
  for (int32_t k = 0; k < search->count; ++k) search->result[k].order = k;
  return 1;
}

// Sorts again by distance from the leg's start, which can differ from the point the search ran
// from. The new distances are kept in a local array, so the range field of the results still
// refers to the search origin.
void GN_SortByRange(GNSearchCtx *search, const MeterPos *origin)
{
  double range[GN_MAX_RESULTS] = {};
  for (int32_t k = 0; k < search->count; ++k) {
    RangeBearing rb{};
    nv_CalcRngBrg(origin, &search->result[k].position, 0.0, &rb);
    range[k] = rb.range;
  }
  for (int32_t k = 1; k < search->count; ++k)
    for (int32_t j = k; j > 0 && range[j] < range[j - 1]; --j) {
      std::swap(range[j], range[j - 1]);
      std::swap(search->result[j], search->result[j - 1]);
    }
  for (int32_t k = 0; k < search->count; ++k) search->result[k].order = k;
}

// Breaks a name into two lines of at most 8 characters; both buffers need 9 bytes. "SAN MARINO
// BAY" is cut at the space and gives "SAN" and "MARINO B"; what does not fit the second line is
// dropped.
void GN_SplitName(const char *name, char *first, char *second)
{
  const int32_t length = static_cast<int32_t>(std::strlen(name));
  first[0] = second[0] = '\0';
  if (length <= 8) {
    std::snprintf(first, 9, "%s", name);
    return;
  }
  int32_t cut = 8;
  // A space right after the eighth character allows a full first line. Otherwise the last space
  // before it is used, and without one the word is cut at 8. Index 0 is not tried, so the first
  // line is not left empty.
  if (name[8] != ' ') {
    for (int32_t k = 7; k > 0; --k)
      if (name[k] == ' ') {
        cut = k;
        break;
      }
  }
  std::snprintf(first, 9, "%.*s", cut, name);
  const char *rest = name + cut;
  if (*rest == ' ') ++rest;
  std::snprintf(second, 9, "%.8s", rest);
}

// All records of the entry feed one result list, so the sites kept are the nearest across its
// charts and not per chart.
QMX_Status GN_SearchNearest(FrontEndDB *ctx, const GNServiceEntry *entry, const MeterPos *origin, GNSearchCtx *search)
{
  *search = GNSearchCtx{};
  for (int32_t r = 0; r < entry->records; ++r) GS_TRY(SearchChart(ctx, entry->record[r], *origin, search));
  return SelectCurrentChart(ctx);
}

// Runs the search for the selected service and, if it finds something, turns the screen over to
// the result display. Status, range and cursor are noted on the way so that Abort can restore
// them.
QMX_Status fe_GotoNearestSelectOptEvent(FrontEndDB *ctx)
{
  FeCtxHeader *hdr = fe_CtxHeader(ctx);
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  // The menu is itself a dialog, so the status to return to is the previous one.
  const int32_t from = hdr->prevStatus;
  const int32_t entryIndex = GN_SelectedEntry();
  if (entryIndex < 0 || entryIndex >= GN_ServicesList.count) return QMX_SUCCESS;
  const GNServiceEntry entry = GN_ServicesList.entry[entryIndex];

  MeterPos origin{};
  GS_TRY(SearchOrigin(ctx, from, &origin));
  // The search fills a local list; GN_SearchCtx is replaced only when something was found.
  GNSearchCtx search{};
  GS_TRY(GN_SearchNearest(ctx, &entry, &origin, &search));
  if (search.count == 0) {
    // Nothing found: the menu is closed, the status goes back.
    hdr->status = from;
    hdr->prevStatus = FE_ST_DIALOG;
    return SX_NO_SITE;
  }

  GN_SearchCtx = search;
  FeGotoNearest &gn = fe_CtxTargets(ctx)->gn;
  gn.searchFrom = from;
  gn.count = search.count;
  // Tide and current records have group 0, so their item number tells them apart; other records
  // use their group. DrawHighlight and fe_GNSelectIconEvent rely on this value.
  gn.kind =
      entry.record[0].group == 0 && entry.record[0].item >= GN_KIND_TIDE ? entry.record[0].item : entry.record[0].group;
  gn.item = entry.record[0].item;
  MeterPos leg = origin;
  // In plan status the search looks around the cursor, but with a fix and no route the leg begins
  // at the ship. That changes which site is nearest, hence the sorting that follows.
  if (from == FE_ST_PLAN && HasFix(ctx) && fe_IsRouteEmpty()) leg = Ship(ctx);
  gn.originX = leg.x;
  gn.originY = leg.y;
  GN_SortByRange(&GN_SearchCtx, &leg);
  for (int32_t k = 0; k < GN_SearchCtx.count; ++k) {
    gn.foundX[k] = GN_SearchCtx.result[k].position.x;
    gn.foundY[k] = GN_SearchCtx.result[k].position.y;
    gn.codes[k] = GN_SearchCtx.result[k].code;
    gn.charts[k] = GN_SearchCtx.result[k].chart;
  }
  // Blinking stays off until fe_GNBlinkingIconStart is called.
  gn.blink = 2;
  gn.selected = 0;
  gn.changed = 0;
  fe_CtxRouteEdit(ctx)->spotState = 1;

  hdr->status = FE_ST_DIALOG;
  hdr->prevStatus = from;
  fe_CtxWindows(ctx)->dialog.id = FE_DLG_GOTO_NEAREST;
  GS_TRY(OpenWindow(ctx));
  // Reserves the window's 80 pixels beside the chart; CloseDisplay releases them with zeros.
  GS_TRY(fe_ShuttleRescaling(ctx, 0, kWinWidth, 0, 0));

  GS_TRY(fe_RouteManagement(ctx, 0, kLegKind, nullptr));
  // Held for as long as the temporary leg exists; Abort and fe_GNSelectIconEvent release it.
  fe_LockSaveRoute();
  // Taken before the view is panned to the result, so it is still the user's own range.
  GNRange = fe_CtxNav(ctx)->nav.range;
  if (from == FE_ST_NAVIGATION)
    GS_TRY(fe_RouteManagement(ctx, 1, kLegKind, nullptr));
  else
    GNCursPos = {ptrs->cursor.x, ptrs->cursor.y};
  GS_TRY(BuildLeg(ctx));
  return PanToSelection(ctx);
}

QMX_Status fe_GNChangeSelectedIcon(FrontEndDB *ctx)
{
  FeGotoNearest &gn = fe_CtxTargets(ctx)->gn;
  if (!fe_GNSearchOpen(ctx) || gn.count <= 0) return QMX_SUCCESS;
  // The old highlight is erased while selected still points to it.
  GS_TRY(StopBlinking(ctx));
  switch (fe_CtxWindows(ctx)->dialog.moveDir) {
  case 1:
  // Both directions wrap. With three results, 2 goes to 0 here; the other way 0 gives (0 + 3 - 1)
  // % 3 = 2, and adding the count avoids a negative remainder.
  case 3: gn.selected = (gn.selected + 1) % gn.count; break;
  case 2:
  case 4: gn.selected = (gn.selected + gn.count - 1) % gn.count; break;
  default: break;  // encoder steps: the same selection, its leg built again
  }
  return Reselect(ctx);
}

// Keeps the leg starting at the moving ship. A search from plan status has a fixed start and is
// left alone.
QMX_Status fe_GNUpdateShipPos(FrontEndDB *ctx)
{
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  FeGotoNearest &gn = fe_CtxTargets(ctx)->gn;
  if (gn.searchFrom != FE_ST_NAVIGATION || fe_CtxWindows(ctx)->dialog.id != FE_DLG_GOTO_NEAREST) return QMX_SUCCESS;
  GS_TRY(fe_RouteManagement(ctx, 1, kLegKind, nullptr));
  gn.originX = ptrs->ship.x;
  gn.originY = ptrs->ship.y;
  return BuildLeg(ctx);
}

// Refreshes distance and time only; it reads the leg's start as last stored, so the ship's
// position has to be updated first.
QMX_Status fe_GNUpdateRouteValueWindow(FrontEndDB *ctx)
{
  if (!fe_GNSearchOpen(ctx) || fe_CtxWindows(ctx)->dialog.id != FE_DLG_GOTO_NEAREST) return QMX_SUCCESS;
  return DrawWindow(ctx);
}

// The order matters: CloseDisplay still reads where the search began, and Abort overwrites it.
QMX_Status fe_GNCloseExitForTideCurrent(FrontEndDB *ctx)
{
  if (!fe_GNSearchOpen(ctx)) return QMX_SUCCESS;
  GS_TRY(CloseDisplay(ctx));
  return Abort(ctx);
}

// Like the tide exit, but it also clears the plan page; with no search open the general leave
// handling applies.
QMX_Status fe_GNProcessLeaveEvent(FrontEndDB *ctx)
{
  if (!fe_GNSearchOpen(ctx)) return ud_LeaveOneLevel(ctx);
  GS_TRY(CloseDisplay(ctx));
  fe_CtxWindows(ctx)->planWinId = FE_PAGE_NONE;
  return Abort(ctx);
}

// Accepts the selected site. A tide or current station leads to its own window, while any other
// site becomes the goto target and the temporary leg is kept as the route.
QMX_Status fe_GNSelectIconEvent(FrontEndDB *ctx)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  FeGotoNearest &gn = fe_CtxTargets(ctx)->gn;
  if (!fe_GNSearchOpen(ctx) || gn.count <= 0) return QMX_SUCCESS;
  // A copy, since the site is still needed after the display has been closed.
  const GNResult site = Selected();
  GS_TRY(fe_initDrawSXContext(ctx, site.chart));

  if (IsStation(gn.kind)) {
    // The tide windows check the station's data (alarm 32, the display
    // stays), ask for the date first when the fix date is outside their
    // years, and leave this display when the window opens.
    tca_STATION_SetSiteQual(gn.kind == GN_KIND_CURRENT ? 6 : 5);
    tca_STATION_SetSiteCode(site.code);
    return ud_OpenTideCurrent(ctx, FE_DLG_GOTO_NEAREST);
  }

  // The port goes to the top of the go-to-port list's newest ports.
  GS_TRY(ud_AddNewestPort(ctx, nullptr, site.code));
  const int32_t from = gn.searchFrom;
  GS_TRY(CloseDisplay(ctx));
  if (from == FE_ST_NAVIGATION && !HasFix(ctx)) GS_TRY(fe_SettingForPlanStatus(ctx));
  {
    // The leg's end is the route's last point. It takes the site's name here, and the lock ends
    // with this block, before the route calls below.
    RT_LOCK(lock);
    if (RTMShapePoint *target = rt_LastPoint()) {
      target->properties = 0;
      std::snprintf(target->name, sizeof target->name, "%.8s", site.name);  // names in records: 8 characters
    }
  }
  fe_UnlockSaveRoute();
  // Abort passes 6 at this point and drops the leg; here 4 is passed and the leg stays in the
  // route.
  GS_TRY(fe_RouteManagement(ctx, 4, kLegKind, nullptr));
  gn.searchFrom = 1;
  int32_t inside = 0;
  // Tests the present status, not the saved one, because the missing-fix case above may have
  // changed it to plan.
  if (hdr->status == FE_ST_PLAN) {
    GS_TRY(BackToPlan(ctx, &inside));
  } else if (hdr->status == FE_ST_NAVIGATION) {
    GS_TRY(fe_EnableAutoZoom(ctx));
    fe_CtxWindows(ctx)->navWinId = FE_PAGE_NAVIGATION;
    GS_TRY(fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_NAV_PAGE_OPEN, 0));
  }
  const QMX_Status pan = fe_PanScrollRequest(ctx, fe_GetCurrentNavMode(ctx), 0);
  GS_TRY(pan);
  // A full redraw is needed when the simple pan was not possible or when the view was centred on
  // the cursor.
  if (pan == kNoSimpleView || inside) GS_TRY(fe_Redraw(ctx, fe_GetCurrentNavMode(ctx), 'A', 1));
  return QMX_SUCCESS;
}

// Draws the highlight for the first time and marks it as visible. It must not be on the screen
// already, or the exclusive-or would remove it.
QMX_Status fe_GNBlinkingIconStart(FrontEndDB *ctx)
{
  FeCtxTargets *targets = fe_CtxTargets(ctx);
  if (!fe_GNSearchOpen(ctx) || REDRAW_GetStatus() <= 6) return QMX_SUCCESS;
  targets->gn.blinkClock = Qmx_Retrieve_Clock();
  targets->gn.blink = 1;
  return DrawHighlight(ctx);
}

// Meant to be called repeatedly: it does nothing until 103 clock ticks have passed, then flips
// state and picture together.
QMX_Status fe_GNBlinkSelectedIcon(FrontEndDB *ctx)
{
  FeGotoNearest &gn = fe_CtxTargets(ctx)->gn;
  if (!fe_GNSearchOpen(ctx) || REDRAW_GetStatus() <= 6 || gn.blink == 2) return QMX_SUCCESS;
  const uint32_t now = Qmx_Retrieve_Clock();
  // The unsigned difference stays right when the clock wraps: from 0xFFFFFFF0 to 5 it is 21.
  if (now - gn.blinkClock < kBlinkTicks) return QMX_SUCCESS;
  gn.blinkClock = now;
  gn.blink = gn.blink == 1 ? 0 : 1;
  return DrawHighlight(ctx);
}
