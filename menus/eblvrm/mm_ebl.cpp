// The bearing line: its two records, their strokes and XOR drawing, the
// manual-route command to the navigation engine and the freezing of the
// planned route while a line is followed.
#include "frontend/task/fe_types.h"
#include "menus/eblvrm/mm_ebl.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "backend/engine/be_engine.h"
#include "menus/datawindows/mm_range_group.h"
#include "frontend/fe_upcalls.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_fix.h"
#include "frontend/task/fe_ctx_follow.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_pointers.h"
#include "frontend/task/fe_ctx_route_edit.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/settings/fe_main.h"
#include "frontend/chartscreen/fe_overlay_draw.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/status/fe_status.h"
#include "frontend/keys/fe_steering.h"
#include "frontend/chartscreen/fe_view_request.h"
#include "kernel/navmaths/nv_position.h"
#include "kernel/tasks/qmx_page.h"
#include "kernel/tasks/qmx_queue.h"
#include "kernel/utilities/ut_double.h"
#include "menus/eblvrm/mm_ebl_vrm_window.h"
#include "menus/eblvrm/mm_vrm.h"
#include "userdata/routes/rt_route.h"
#include "userdata/ud_chart_overlays.h"
#include "userdata/routes/ud_route_follow.h"

// Keeps two bearing lines, one the user is turning and one being followed, and draws them over the
// chart in XOR so that drawing again removes them. Starting, moving and confirming work on the
// first record; confirming hands its bearing to the second, which freezes the planned route and
// puts the engine in manual mode. Stopping or suspending the followed line undoes both. A line
// must be cancelled before its strokes are recomputed, and its state must not be EBL_OFF when
// en_EBL_Set, en_EBL_Place or en_EBL_Cancel is to act on it.
#define EBL_TRY(expr)                         \
  do {                                        \
    const QMX_Status ebl_st_ = (expr);        \
    if (qmx_IsFatal(ebl_st_)) return ebl_st_; \
  } while (0)

// Index 0 is the line being set and index 1 the followed one; the index arguments of the functions
// below use the same numbering.
ManRoute ManRoutes[2];

namespace {

// The code relies on this status not being fatal: EBL_TRY lets it pass, so cancelling a line that
// is off does not end the caller.
constexpr QMX_Status kNothing = FE_NOTHING_TO_DO;
constexpr uint16_t kColour[2] = {0x07E0, 0xF81F};
constexpr double kPi = 3.14159265358979323846;

ManRoute &Setting() { return ManRoutes[0]; }
ManRoute &Followed() { return ManRoutes[1]; }

// Callers pass the result to en_EBL_Cancel and en_EBL_Place, which leave the chart and the drawn
// flag alone when it is false.
bool Allowed() { return REDRAW_GetStatus() > 11; }

// The route page is held for the whole freeze or restart and always given
// back.
class RoutePageLock {
 public:
  // A constructor cannot return a status, so users must test st right after creating the lock.
  RoutePageLock() : st(qmx_LockPage(&QMX_Pages_Table[QMX_PAGE_ROUTE])) {}
  ~RoutePageLock()
  {
    // Unlocks only what was locked; any early return through EBL_TRY comes by here as well.
    if (!qmx_IsFatal(st)) qmx_UnlockPage(&QMX_Pages_Table[QMX_PAGE_ROUTE]);
  }
  // A copy would unlock the page a second time.
  RoutePageLock(const RoutePageLock &) = delete;
  RoutePageLock &operator=(const RoutePageLock &) = delete;
  QMX_Status st;
};

QMX_Status SendManualMode(uint32_t on, double bearing, int32_t x, int32_t y)
{
  BackEndCommandMsg m{};
  m.type = 1;
  m.id = BE_CMD_MANUAL_MODE;
  m.p[0] = on;
  // The message carries 32-bit words, so the bearing takes two of them and the signed coordinates
  // travel as their bit patterns.
  ut_DoubleToWords(bearing, &m.p[1], &m.p[2]);
  m.p[3] = (uint32_t)x;
  m.p[4] = (uint32_t)y;
  return Send_To_Queue(QMX_QUEUE_COMMAND, &m, -1);
}

QMX_Status SendOff() { return SendManualMode(0, 0.0, 0, 0); }

// With the standard window current, the range windows go back beside the
// chart once the EBL/VRM window closes.
QMX_Status CloseBearingWindow(FrontEndDB *ctx)
{
  EBL_TRY(en_BODWIN_Close());
  if (fe_CtxWindows(ctx)->navWinId != FE_PAGE_STANDARD) return QMX_SUCCESS;
  EBL_TRY(fe_DisplayRangeOVZ(nullptr, 0));
  return fe_DisplayRangeOVZ(nullptr, 1);
}

QMX_Status SetAtShip(FrontEndDB *ctx, ManRoute *line, double bearing)
{
  // The origin is the ship's position at this moment; the line does not move with the ship until
  // it is set again.
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  return en_EBL_Set(line, ptrs->ship.x, ptrs->ship.y, bearing);
}

// The target's icon drawn again (its look depends on the follow state) and
// the leg ending at it drawn heavy or thin, unless a leg is picked under
// the cursor.
QMX_Status RedrawTargetIcon(FrontEndDB *ctx, const RTMShapePoint *target, int32_t index)
{
  MeterPos pixel{};
  EBL_TRY(fe_GetWaypointPos(target, &pixel));
  return fe_ChooseIconOfWaypoint(ctx, target, &pixel, index);
}

}  // namespace

void en_EBL_Reset(void)
{
  for (int32_t i = 0; i < 2; ++i) {
    // Clears the drawn flag without touching the chart, so a line still visible would no longer be
    // erased. The bearing -1.0 stands for none, as in en_EBL_GetBod.
    ManRoutes[i] = ManRoute{};
    ManRoutes[i].bearing = -1.0;
    ManRoutes[i].colour = kColour[i];
  }
}

// The result is the followed line's EBL_ state carried in a status type, not the outcome of a
// call.
QMX_Status en_EBL_GetStatus(void) { return Followed().state; }

int32_t en_EBL_StatusOf(int32_t n) { return n == 0 || n == 1 ? (int32_t)ManRoutes[n].state : 0; }

double en_EBL_GetBod(int32_t n) { return n == 0 || n == 1 ? ManRoutes[n].bearing : -1.0; }

// ---- geometry and drawing ----------------------------------------------------------------------

QMX_Status en_EBL_Set(ManRoute *line, int32_t x, int32_t y, double bearing)
{
  if (line->state == EBL_OFF) return kNothing;
  line->originX = x;
  line->originY = y;
  line->bearing = bearing;
  MeterPos pixel{};
  const QMX_Status st = fe_MercMeterToViewPixel(x, y, &pixel);
  if (qmx_IsFatal(st)) return st;
  const double angle = fe_GetDirectionAngle(bearing);
  // Direction as integers scaled by 10000: an angle of 90 gives sine 10000 and cosine 0.
  const int32_t sine = (int32_t)(std::sin(angle * kPi / 180.0) * 10000.0);
  const int32_t cosine = (int32_t)(std::cos(angle * kPi / 180.0) * 10000.0);
  // Lines close to east-west are thickened up and down, the others sideways.
  const bool vertical = (angle >= 45.0 && angle <= 135.0) || (angle >= 225.0 && angle <= 315.0);
  // The order matters because Draw uses the first three or all five strokes: -1, 0, 1 make a line
  // three pixels wide, and -2 and 2 widen it to five.
  static const int32_t kOffsets[5] = {-1, 0, 1, -2, 2};
  // An origin far off the chart saturates to the end of the pixel range:
  // held two pixels inside it, so the thickening cannot overflow.
  constexpr int32_t kLow = std::numeric_limits<int32_t>::min() + 2;
  // The largest offset is 2, so a pixel at 2147483647 is held at 2147483645 and the outer stroke
  // just reaches the limit.
  constexpr int32_t kHigh = std::numeric_limits<int32_t>::max() - 2;
  const int32_t px = std::clamp(pixel.x, kLow, kHigh), py = std::clamp(pixel.y, kLow, kHigh);
  for (int32_t i = 0; i < 5; ++i) {
    const int32_t dx = vertical ? 0 : kOffsets[i], dy = vertical ? kOffsets[i] : 0;
    line->lines[i] = {px + dx, py + dy, sine, cosine};
  }
  return QMX_SUCCESS;
}

QMX_Status en_EBL_DrawLine(FrontEndDB *ctx, uint16_t colour, const EblStroke *strokes, int32_t count)
{
  (void)ctx;
  EBL_TRY(fe_SetChartAreaColour(&ChartLayoutWin, WDA_DRAW, colour));
  EBL_TRY(fe_SetChartAreaMode(&ChartLayoutWin, GR_MODE_XOR));
  for (int32_t i = 0; i < count; ++i) {
    const DrawLineRecord r = {strokes[i].x, strokes[i].y, strokes[i].sine, strokes[i].cosine};
    EBL_TRY(fe_DrawLineOnChartArea(&ChartLayoutWin, &r));
  }
  // The chart area is shared, so copy mode is restored for whatever draws next.
  return fe_SetChartAreaMode(&ChartLayoutWin, GR_MODE_COPY);
}

namespace {

QMX_Status Draw(FrontEndDB *ctx, ManRoute *line)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  // XOR with the sea colour S cancels out over sea: S ^ (S ^ 0x07E0) = 0x07E0, so the line shows
  // there in its own colour. Erasing repeats the same drawing, so the sea colour and the stroke
  // count must not change while a line is visible.
  const uint16_t colour = (uint16_t)(fe_PCONST_GetSeaColor(hdr->constDB) ^ line->colour);
  const int32_t count = fe_PCONST_GetOldEyes(hdr->constDB) == 2 ? 5 : 3;
  return en_EBL_DrawLine(ctx, colour, line->lines, count);
}

}  // namespace

QMX_Status en_EBL_Place(FrontEndDB *ctx, ManRoute *line, int32_t allowed)
{
  if (line->state == EBL_OFF) return kNothing;
  // The drawn flag is what keeps XOR drawing in step: a second drawing of a visible line would
  // erase it.
  if (allowed != 1 || line->drawn == 1) return QMX_SUCCESS;
  EBL_TRY(Draw(ctx, line));
  line->drawn = 1;
  return QMX_SUCCESS;
}

QMX_Status en_EBL_Cancel(FrontEndDB *ctx, ManRoute *line, int32_t allowed)
{
  if (line->state == EBL_OFF) return kNothing;
  // Erases with the strokes stored at the last en_EBL_Set, which is why cancelling has to come
  // before any new position.
  if (allowed != 1 || line->drawn != 1) return QMX_SUCCESS;
  EBL_TRY(Draw(ctx, line));
  line->drawn = 0;
  return QMX_SUCCESS;
}

QMX_Status en_EBL_DisplayAll(FrontEndDB *ctx)
{
  for (ManRoute &line : ManRoutes) {
    if (line.state != EBL_SHOWN) continue;
    // Strokes are recomputed from the stored origin to suit the present chart view. A line still
    // marked as drawn would get new strokes but no drawing, so en_EBL_ClearAll belongs before the
    // view changes.
    EBL_TRY(en_EBL_Set(&line, line.originX, line.originY, line.bearing));
    EBL_TRY(en_EBL_Place(ctx, &line, 1));
  }
  return QMX_SUCCESS;
}

QMX_Status en_EBL_ClearAll(FrontEndDB *ctx)
{
  for (ManRoute &line : ManRoutes) EBL_TRY(en_EBL_Cancel(ctx, &line, 1));
  return QMX_SUCCESS;
}

// ---- the line being set ------------------------------------------------------------------------

QMX_Status en_EBL_Start(FrontEndDB *ctx, int32_t degrees)
{
  ManRoute &line = Setting();
  if (fe_CtxFix(ctx)->fixState == 6 || line.state == EBL_SUSPENDED) return kNothing;
  EBL_TRY(en_EBL_Cancel(ctx, &line, Allowed() ? 1 : 0));
  double bearing;
  if (line.state == EBL_OFF) {
    // The state changes first because en_EBL_Set refuses a line that is off. A new line begins on
    // the course over ground, and degrees is ignored on that first call.
    line.state = EBL_SHOWN;
    bearing = fe_GetCOG(ctx);
  } else {
    bearing = nv_RoundTo360(line.bearing + degrees);
  }
  EBL_TRY(SetAtShip(ctx, &line, bearing));
  EBL_TRY(en_EBL_Place(ctx, &line, Allowed() ? 1 : 0));
  EBL_TRY(en_BODWIN_Update(ctx, fe_CtxWindows(ctx)->navWinId));
  const QMX_Status st = en_VRM_Update(ctx);
  // Non-fatal results of the range ring's update are turned into success, so the caller sees that
  // the line was handled.
  return qmx_IsFatal(st) ? st : (QMX_Status)QMX_SUCCESS;
}

QMX_Status en_EBL_Update(FrontEndDB *ctx)
{
  ManRoute &line = Setting();
  if (!fe_HasFix(ctx) || line.state != EBL_SHOWN) return kNothing;
  // Read once, so that erasing and drawing follow the same decision.
  const int32_t allowed = Allowed() ? 1 : 0;
  EBL_TRY(en_EBL_Cancel(ctx, &line, allowed));
  EBL_TRY(SetAtShip(ctx, &line, line.bearing));
  EBL_TRY(en_EBL_Place(ctx, &line, allowed));
  return en_BODWIN_Update(ctx, fe_CtxWindows(ctx)->navWinId);
}

QMX_Status en_EBL_Clear(FrontEndDB *ctx)
{
  ManRoute &line = Setting();
  if (line.state == EBL_OFF) return kNothing;
  EBL_TRY(CloseBearingWindow(ctx));
  // Must come before the state is set to off, since en_EBL_Cancel does nothing for a line that is
  // off.
  EBL_TRY(en_EBL_Cancel(ctx, &line, Allowed() ? 1 : 0));
  line.state = EBL_OFF;
  return QMX_SUCCESS;
}

// ---- the followed line -------------------------------------------------------------------------

namespace {

QMX_Status Follow(FrontEndDB *ctx, int32_t x, int32_t y, double bearing)
{
  ManRoute &line = Followed();
  const int32_t allowed = Allowed() ? 1 : 0;
  // An earlier followed line is erased here, so a new bearing simply replaces it. en_EBL_FreezeRte
  // then does nothing if the route is already frozen.
  EBL_TRY(en_EBL_Cancel(ctx, &line, allowed));
  line.state = EBL_SHOWN;
  EBL_TRY(en_EBL_Set(&line, x, y, bearing));
  EBL_TRY(en_EBL_Place(ctx, &line, allowed));
  EBL_TRY(en_EBL_FreezeRte(ctx));
  EBL_TRY(SendManualMode(1, line.bearing, line.originX, line.originY));
  return fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_NO_ROUTE_PAGES, 0);
}

}  // namespace

QMX_Status en_EBL_Confirm(FrontEndDB *ctx)
{
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  ManRoute &line = Setting();
  if (line.state != EBL_SHOWN || Followed().state == EBL_SUSPENDED) return kNothing;
  // Without a fix there is no origin to follow from; the line stays as it is and can be confirmed
  // later.
  if (!fe_HasFix(ctx)) return QMX_SUCCESS;
  EBL_TRY(CloseBearingWindow(ctx));
  EBL_TRY(en_EBL_Cancel(ctx, &line, Allowed() ? 1 : 0));
  line.state = EBL_OFF;
  if (fe_CtxFollow(ctx)->followMode == 3 && Followed().state == EBL_SHOWN) EBL_TRY(fe_SetStartPoint(ctx));
  // Turning the line off kept its bearing, so it can still be handed over here.
  EBL_TRY(Follow(ctx, ptrs->ship.x, ptrs->ship.y, line.bearing));
  fe_SetRouteChanged();
  return QMX_SUCCESS;
}

QMX_Status en_EBL_UpdateRemote(FrontEndDB *ctx, int32_t x, int32_t y, double bearing)
{
  const FeCtxFollow *follow = fe_CtxFollow(ctx);
  if (Followed().state == EBL_SUSPENDED) return kNothing;
  if (!fe_HasFix(ctx)) return QMX_SUCCESS;
  // Origin and bearing come from the caller instead of the ship and the line being set, and that
  // line is left untouched.
  if ((follow->followMode == 3 && Followed().state == EBL_SHOWN) || follow->followMode == 2)
    EBL_TRY(fe_SetStartPoint(ctx));
  return Follow(ctx, x, y, bearing);
}

QMX_Status en_EBL_Stop(FrontEndDB *ctx)
{
  ManRoute &line = Followed();
  if (line.state == EBL_OFF) return kNothing;
  EBL_TRY(en_BODWIN_Close());
  EBL_TRY(en_EBL_Cancel(ctx, &line, Allowed() ? 1 : 0));
  line.state = EBL_OFF;
  // Manual mode is switched off before en_EBL_RestartRte sends the planned route to the engine
  // again.
  EBL_TRY(SendOff());
  return en_EBL_RestartRte(ctx);
}

QMX_Status en_EBL_Suspend(FrontEndDB *ctx, int32_t index)
{
  if (index != 0 && index != 1) return kNothing;
  ManRoute &line = ManRoutes[index];
  if (line.state != EBL_SHOWN) return QMX_SUCCESS;
  EBL_TRY(en_BODWIN_Close());
  // Erased whatever Allowed says. Origin and bearing stay in the record for en_EBL_Resume.
  EBL_TRY(en_EBL_Cancel(ctx, &line, 1));
  line.state = EBL_SUSPENDED;
  if (index == 0) return QMX_SUCCESS;
  EBL_TRY(SendOff());
  return en_EBL_RestartRte(ctx);
}

QMX_Status en_EBL_Resume(FrontEndDB *ctx, int32_t index)
{
  if (index != 0 && index != 1) return kNothing;
  ManRoute &line = ManRoutes[index];
  if (line.state != EBL_SUSPENDED) return QMX_SUCCESS;
  line.state = EBL_SHOWN;
  // The view may have changed during the suspension, so the strokes are computed anew from the
  // stored origin.
  EBL_TRY(en_EBL_Set(&line, line.originX, line.originY, line.bearing));
  EBL_TRY(en_EBL_Place(ctx, &line, Allowed() ? 1 : 0));
  if (index == 0) return QMX_SUCCESS;
  EBL_TRY(en_EBL_FreezeRte(ctx));
  EBL_TRY(SendManualMode(1, line.bearing, line.originX, line.originY));
  return fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_NO_ROUTE_PAGES, 0);
}

// ---- the planned route -------------------------------------------------------------------------

QMX_Status en_EBL_FreezeRte(FrontEndDB *ctx)
{
  FeCtxFollow *follow = fe_CtxFollow(ctx);
  RoutePageLock lock;
  EBL_TRY(lock.st);
  RTMShapePoint *target = follow->route.RouteTarget;
  // Only a route being followed (mode 2) that has a target is frozen; the change to mode 3 is what
  // en_EBL_RestartRte later looks for.
  if (follow->followMode != 2 || target == nullptr) return QMX_SUCCESS;
  FeRouteTarget where{};
  EBL_TRY(fe_GetRouteTarget(&where));
  EBL_TRY(fe_DisableAutoZoom(ctx));
  // The icon is drawn once under the old mode and once under the new one, so both calls must stay
  // on their sides of the assignment.
  EBL_TRY(RedrawTargetIcon(ctx, target, where.index));
  follow->followMode = 3;
  EBL_TRY(RedrawTargetIcon(ctx, target, where.index));
  if (fe_CtxRouteEdit(ctx)->spotState != 2) EBL_TRY(fe_ChangeSegmentThickness(ctx, target, 0));
  // The return expression is evaluated before the lock is destroyed, so the backup runs with the
  // page still held.
  return fe_FlashBackup(FE_BKP_ROUTE);
}

QMX_Status en_EBL_RestartRte(FrontEndDB *ctx)
{
  FeCtxFollow *follow = fe_CtxFollow(ctx);
  RoutePageLock lock;
  EBL_TRY(lock.st);
  RTMShapePoint *target = follow->route.RouteTarget;
  // Without a fix the route stays frozen in mode 3, and a later call can still restart it.
  if (follow->followMode != 3 || target == nullptr || !fe_HasFix(ctx)) return QMX_SUCCESS;
  FeRouteTarget where{};
  EBL_TRY(fe_GetRouteTarget(&where));
  EBL_TRY(fe_EnableAutoZoom(ctx));
  if (fe_CtxRouteEdit(ctx)->spotState != 2) EBL_TRY(fe_ChangeSegmentThickness(ctx, target, 1));
  EBL_TRY(RedrawTargetIcon(ctx, target, where.index));
  follow->followMode = 2;
  EBL_TRY(RedrawTargetIcon(ctx, target, where.index));
  EBL_TRY(fe_UpdateBackendRoute(target, 2));
  return fe_FlashBackup(FE_BKP_ROUTE);
}

QMX_Status en_EBL_ChangeTgt(FrontEndDB *ctx)
{
  FeCtxFollow *follow = fe_CtxFollow(ctx);
  if (Followed().state == EBL_OFF) return kNothing;
  RoutePageLock lock;
  EBL_TRY(lock.st);
  if (follow->followMode == 3) {
    RTMShapePoint *next = nullptr;
    if (follow->route.RouteTarget != nullptr) {
      const QMX_Status st = rtm_SHPH_GetNext(rt_RoutePage(), follow->route.RouteTarget, &next);
      if (qmx_IsFatal(st)) return st;
      // A non-fatal status other than success means there is no next point, and the target becomes
      // null.
      if (st != QMX_SUCCESS) next = nullptr;
    }
    follow->route.RouteTarget = next;
    // Past the last point there is nothing left to restart: mode 1 makes a later en_EBL_RestartRte
    // return without action.
    if (next == nullptr) follow->followMode = 1;
  }
  return fe_UpdateBackendRoute(follow->route.RouteTarget, follow->followMode);
}
