// Manual steering with the knob and the knob keys of the dialogs.
#include "frontend/task/fe_types.h"
#include "shell/ui/fe_manual_steering.h"
#include "frontend/keys/fe_steering.h"

#include "frontend/alarms/fe_alarms.h"
#include "frontend/status/fe_coding.h"
#include "frontend/settings/fe_main.h"
#include "shell/ui/fe_page_open.h"
#include "frontend/pages/fe_pages.h"
#include "frontend/status/fe_status.h"
#include "frontend/status/fe_status_services.h"
#include "frontend/task/fd_heap.h"
#include "kernel/tasks/qmx.h"
#include "kernel/tasks/qmx_page.h"
#include "kernel/tasks/qmx_queue.h"
#include "menus/mm_page_services.h"
#include "menus/mm_status_services.h"
#include "menus/eblvrm/mm_ebl.h"
#include "menus/eblvrm/mm_vrm.h"
#include "menus/eblvrm/mm_ebl_vrm_window.h"
#include "userdata/ud_chart_overlays.h"
#include "userdata/routes/rt_route.h"
#include "userdata/routes/ud_route_follow.h"

namespace {

// The en_VRM and en_EBL calls answer with this status when they have nothing to act on.
// NavigationKey uses it to pass a key on to the next candidate, so it must not be confused with a
// failure or with success.
constexpr QMX_Status kNothing = FE_NOTHING_TO_DO;
constexpr QMX_Status kRouteFull = 0x14000093u;
constexpr int32_t kAlarmRouteFull = 21;
constexpr int32_t kMaxRoutePoints = 100;

// Tick of the last knob step; zero means there is none, so the first step after a reset passes
// through unscaled. Delta, the current factor, is meaningful only together with it, and both are
// cleared together.
uint32_t LastTime = 0;
int32_t Delta = 0;

bool ModalShown() { return fe_GetShownModalWarning() != 1; }
bool TimedShown() { return fe_GetShownTimedWarning() != 1; }

bool ActiveHalfShows(const FrontEndDB *ctx, int32_t view)
{
  // The range test must come first, because activeHalf indexes splitWinId; a value outside 0 and 1
  // means that no half is active and gives false.
  return ctx->activeHalf >= 0 && ctx->activeHalf <= 1 && ctx->splitWinId[ctx->activeHalf] == view;
}

// FE_NOT_MINE leaves the key to the coders tried afterwards, while another status means that the
// key was used up here. The step matters only to KI_ENCODER.
QMX_Status NavigationKey(const FeKeyEvent *key, int32_t step, FrontEndDB *ctx)
{
  switch (key->index) {
  case KI_CLR: {
    if (key->state != KEY_PRESSED || ModalShown()) return FE_NOT_MINE;
    // One CLR undoes one thing: the VRM first, then the EBL, then manual steering itself. The
    // chain stops at the first call that answers anything but kNothing, a fatal status included.
    QMX_Status st = en_VRM_Clear(ctx);
    if (st == kNothing) st = en_EBL_Clear(ctx);
    if (st == kNothing) st = fe_SwitchToFollowMode(ctx);
    if (st == kNothing) return FE_NOT_MINE;
    ctx->keys.swallowClr = 1;  // holding CLR does not also ask to delete the route
    return st;
  }
  case KI_ENTER: {
    if (ModalShown()) {
      fe_EnableEblVrmFlag();
      return FE_NOT_MINE;
    }
    if (key->state == KEY_PRESSED) return FE_NOT_MINE;
    // A raised flag costs one ENTER: it is lowered and the key passed on, so only the next one
    // reaches the VRM and EBL calls below. EblVrmEnableFlag works the same way and is looked at
    // only when this flag is down.
    if (fe_GetEblVrmFlag() != 0) {
      fe_ClearEblVrmFlag();
      return FE_NOT_MINE;
    }
    if (EblVrmEnableFlag != 0) {
      EblVrmEnableFlag = 0;
      return FE_NOT_MINE;
    }
    // A point added at the VRM ends the bearing line and refreshes the route pages. With no VRM to
    // use, ENTER confirms the EBL instead. A full route counts as a handled key, so ENTER does not
    // go on to another coder.
    QMX_Status st = en_VRM_AddWpt(ctx);
    if (st == QMX_SUCCESS) {
      st = en_EBL_Clear(ctx);
      if (!qmx_IsFatal(st)) st = fe_SwitchToRouteWindows(ctx);
    } else if (st == kNothing) {
      st = en_EBL_Confirm(ctx);
    } else if (st == kRouteFull) {
      st = QMX_SUCCESS;
    }
    if (st == kNothing) return FE_NOT_MINE;
    EblVrmEnableFlag = 0;
    return st;
  }
  case KI_ENCODER: {
    if (key->state != KEY_PRESSED || ModalShown() || TimedShown()) return FE_NOT_MINE;
    // Only the step of this message is accelerated. Steps still waiting in the queue are added
    // afterwards at face value, so one call turns the line for all of them together.
    step = fe_SUB_AccelerateKnob(step, Qmx_Retrieve_Clock());
    QMX_Status st = fe_SUB_DrainKnobSteps(&step);
    if (qmx_IsFatal(st)) return st;
    st = en_VRM_Change(ctx, step);
    // Without a VRM to change, the same step turns the bearing line, which also starts manual
    // steering if it is not running yet.
    if (st == kNothing) st = fe_SwitchToManualMode(ctx, step);
    return st;
  }
  case KI_KNOB: {
    // A knob press starts a VRM only while EBL 0 has status 2, and the VRM takes over the bearing
    // of that line.
    if (key->state != KEY_PRESSED || ModalShown() || en_EBL_StatusOf(0) != 2) return FE_NOT_MINE;
    const QMX_Status st = en_VRM_Start(ctx, en_EBL_GetBod(0));
    return st == kNothing ? FE_NOT_MINE : st;
  }
  default: return FE_NOT_MINE;
  }
}

QMX_Status DialogKey(const FeKeyEvent *key, int32_t step, FrontEndDB *ctx, int32_t *event)
{
  const int32_t id = ctx->dialog.id;
  if (id == FE_DLG_TIDE || id == FE_DLG_CURRENT || id == FE_DLG_TRACK_DATA) return FE_NOT_MINE;
  const EncDialogEntry *e = en_DIALOG_Entry(id);
  if (e == nullptr) return FE_NOT_MINE;
  switch (key->index) {
  case KI_ENCODER:
    if (key->state != KEY_PRESSED || ModalShown() || TimedShown()) return FE_NOT_MINE;
    // An entry whose change is 0 has a fixed direction, so it is put back before each step. With
    // change 1 the direction last chosen by a knob press is kept.
    if (e->change == 0) en_SetEncoderDir(e->atOpening);
    // The move kinds pair up as in en_MOVE_SetDir: 1 and 2 belong to encoder direction 1, 3 and 4
    // to direction 0. A positive step gives 1 or 4, the rest 2 or 3, while the event depends on
    // the sign alone.
    if (en_GetEncoderDir() == 1) {
      ctx->dialog.moveDir = step > 0 ? 1 : 2;
    } else {
      ctx->dialog.moveDir = step > 0 ? 4 : 3;
    }
    *event = step > 0 ? ME_OPTION_DOWN : ME_OPTION_UP;
    return QMX_SUCCESS;
  case KI_KNOB:
    if (ModalShown() || TimedShown()) return FE_NOT_MINE;
    if (id == FE_DLG_FF_SONAR_FEATURES || id == FE_DLG_SELECTION) *event = ME_SELECT;
    if (e->change == 1) {
      en_SetEncoderDir(en_GetEncoderDir() == 0 ? 1 : 0);
      return QMX_SUCCESS;
    }
    return FE_NOT_MINE;
  default:
    // Cursor keys leave the encoder direction as it is; other keys set it to the entry's
    // afterKeys. Neither kind is used up here, so the dialog's own coder still gets the key.
    if (kb_IsCursorKey(key->index)) return FE_NOT_MINE;
    if (key->index == KI_ENTER && key->state == KEY_PRESSED && ctx->navWinId == FE_PAGE_NEAREST) fe_EnableEblVrmFlag();
    en_SetEncoderDir(e->afterKeys);
    return FE_NOT_MINE;
  }
}

RTMPage *RoutePage() { return reinterpret_cast<RTMPage *>(QMXPage_RTMRoutePageID); }

// Holds the route page for one scope. The constructor cannot report a failure, so the user must
// test st before touching the page; the destructor unlocks only what was really locked.
struct RouteLock {
  QMX_Status st;
  RouteLock() : st(qmx_LockPage(&QMX_Pages_Table[QMX_PAGE_ROUTE])) {}
  ~RouteLock()
  {
    if (!qmx_IsFatal(st)) qmx_UnlockPage(&QMX_Pages_Table[QMX_PAGE_ROUTE]);
  }
};

// Any status other than plain success, warnings included, reads as an empty route.
int16_t PointCount(RTMPage *route)
{
  int16_t n = 0;
  if (rtm_GetCountOfLine(route, &n) != QMX_SUCCESS) return 0;
  return n;
}

// Index -1 selects the given position, which must then not be null. For any other index the route
// point is read and the given pointer is not touched, so callers may pass nullptr.
QMX_Status End(RTMPage *route, int32_t index, const MeterPos *given, MeterPos *out)
{
  if (index == -1) {
    *out = *given;
    return QMX_SUCCESS;
  }
  return rtm_SHSI_GetPosition(route, (int16_t)index, out);
}

QMX_Status Range(const MeterPos *a, const MeterPos *b, double *nm)
{
  RangeBearing rb{};
  const QMX_Status st = nv_CalcRngBrg(a, b, 0.0, &rb);
  *nm = rb.range;
  return qmx_IsFatal(st) ? st : QMX_SUCCESS;
}

}  // namespace

// Kinds 5 and 6 are valid but keep the encoder direction as it stands; only kinds outside 1 to 6
// are refused.
QMX_Status en_MOVE_SetDir(FrontEndDB *, int32_t kind)
{
  switch (kind) {
  case 1:
  case 2: en_SetEncoderDir(1); return QMX_SUCCESS;
  case 3:
  case 4: en_SetEncoderDir(0); return QMX_SUCCESS;
  case 5:
  case 6: return QMX_SUCCESS;
  default: return FE_BAD_MOVE;
  }
}

// Steps at most 10 ticks apart raise the factor by 2, and a longer pause sets it back to 1. After
// a reset, quick steps are multiplied by 1, 2, 4 and so on up to 20; after a pause the row is 1,
// 3, 5 up to 21, since 19 is still below the limit. The unsigned difference stays right when the
// tick counter wraps.
int32_t fe_SUB_AccelerateKnob(int32_t step, uint32_t now)
{
  if (LastTime != 0) {
    if (now - LastTime > 10)
      Delta = 1;
    else if (Delta < 20)
      Delta += 2;
    step *= Delta;
  }
  LastTime = now;
  return step;
}

void fe_SUB_ResetKnob(void)
{
  LastTime = 0;
  Delta = 0;
}

// Directions are summed with their sign, so turns to and fro cancel out: a step of 4 followed by
// +1, +1 and -1 becomes 5. The first foreign key ends the loop and is held, which keeps the order
// of the keys.
QMX_Status fe_SUB_DrainKnobSteps(int32_t *step)
{
  for (;;) {
    FeKbdMsg msg{};
    const QMX_Status st = FEQ_ReceiveFromSpecificQueue(QMX_QUEUE_KBD, &msg, 0);
    if (st == QMX_NOTHING || st == 0x14000003u) return QMX_SUCCESS;
    if (st != QMX_SUCCESS) return st;
    const uint8_t code = msg.code;
    if (code == KC_STEP_UP || code == KC_STEP_DOWN) {
      *step += msg.direction;
    } else if (code == (KC_STEP_UP | KC_RELEASED) || code == (KC_STEP_DOWN | KC_RELEASED)) {
      // the release of a step moves nothing
    } else {
      // Any other key is left for its own coder.
      return FEQ_HoldKbMessage(&msg);
    }
  }
}

QMX_Status fe_ManualModeCoding(const FeKeyEvent *key, const FeKbdMsg *msg, FrontEndDB *ctx, int32_t *event)
{
  const int32_t step = msg != nullptr ? msg->direction : 0;
  *event = ME_NONE;
  const int32_t page = ctx->navWinId;
  if (page == FE_PAGE_DEPTH_GRAPH || page == FE_PAGE_TRIP || page == FE_PAGE_SHIP_INFO || page == FE_PAGE_TIDE_INFO ||
      page == FE_PAGE_RUNWAY || page == FE_PAGE_3D || page == FE_PAGE_BAROMETER)
    return FE_NOT_MINE;
  // The satellites page keeps the knob to itself except while the chart-loading dialog is open,
  // which needs the steps to move its option.
  if (page == FE_PAGE_SATELLITES && ctx->dialog.id != FE_DLG_LOAD_CHART) return FE_NOT_MINE;
  if (ActiveHalfShows(ctx, FE_PAGE_3D)) return FE_NOT_MINE;
  switch (ctx->status) {
  case FE_ST_ENTRY:
  case FE_ST_STARTUP:
    // During entry and startup a knob step is always used up, even without the dialog, so it
    // cannot reach the status coder; all other keys pass on.
    if (key->index != KI_ENCODER || key->state != KEY_PRESSED) return FE_NOT_MINE;
    if (ctx->dialog.id == FE_DLG_LOAD_CHART) {
      ctx->dialog.moveDir = step < 0 ? 2 : 1;
      *event = step < 0 ? ME_OPTION_UP : ME_OPTION_DOWN;
    }
    return QMX_SUCCESS;
  case FE_ST_NAVIGATION:
    if (page == FE_PAGE_FISHFINDER || ActiveHalfShows(ctx, FE_PAGE_FISHFINDER)) return FE_NOT_MINE;
    return NavigationKey(key, step, ctx);
  case FE_ST_DIALOG: return DialogKey(key, step, ctx, event);
  default: return FE_NOT_MINE;
  }
}

QMX_Status MNMOD_OpenWindows(FrontEndDB *ctx)
{
  QMX_Status st = en_BODWIN_Update(ctx, ctx->event);
  if (qmx_IsFatal(st)) return st;
  return en_RNGWIN_Update(ctx, ctx->event);
}

QMX_Status MNMOD_CloseWindows(void)
{
  QMX_Status st = en_BODWIN_Close();
  if (qmx_IsFatal(st)) return st;
  return en_RNGWIN_Close();
}

namespace {

// The close call must name the slot that holds the page: 0 for the second data page, 1 for the
// main one. A sailing page is also replaced by the navigation page.
QMX_Status ReopenNavigation(FrontEndDB *ctx)
{
  const bool second = ctx->route.secondDataPage == FE_PAGE_SAILING || ctx->route.secondDataPage == FE_PAGE_NAVIGATION;
  QMX_Status st = fe_CloseNavPage(ctx, second ? 0 : 1);
  if (qmx_IsFatal(st)) return st;
  return fe_OpenNavPage(ctx, FE_PAGE_NAVIGATION);
}

bool NavigationPageShown(const FrontEndDB *ctx)
{
  return ctx->navWinId == FE_PAGE_SAILING || ctx->navWinId == FE_PAGE_NAVIGATION ||
         ctx->route.secondDataPage == FE_PAGE_SAILING || ctx->route.secondDataPage == FE_PAGE_NAVIGATION;
}

}  // namespace

QMX_Status fe_SwitchToRouteWindows(FrontEndDB *ctx)
{
  // Unlike fe_SwitchToNoRouteWindows, this reopens the page only while followMode is 2.
  if (ctx->followMode != 2 || !NavigationPageShown(ctx)) return QMX_SUCCESS;
  return ReopenNavigation(ctx);
}

QMX_Status fe_SwitchToNoRouteWindows(FrontEndDB *ctx)
{
  if (!NavigationPageShown(ctx)) return QMX_SUCCESS;
  return ReopenNavigation(ctx);
}

QMX_Status fe_SwitchToManualMode(FrontEndDB *ctx, int32_t degrees)
{
  const QMX_Status st = en_EBL_Start(ctx, degrees);
  // The start point is recorded only after the line has started with plain success and while a
  // route is followed; it is what the later rejoin works from.
  if (st != QMX_SUCCESS || ctx->followMode != 2) return st;
  return fe_SetStartPoint(ctx);
}

QMX_Status fe_SUB_CheckNullLeg(RTMPage *route, int32_t a, const MeterPos *pa, int32_t b, const MeterPos *pb,
                               int32_t *out)
{
  MeterPos from{}, to{};
  QMX_Status st = End(route, a, pa, &from);
  if (qmx_IsFatal(st)) return st;
  if (qmx_IsFatal(st = End(route, b, pb, &to))) return st;
  double nm = 0.0;
  if (qmx_IsFatal(st = Range(&from, &to, &nm))) return st;
  *out = nm <= 0.1 ? 1 : 0;
  return QMX_SUCCESS;
}

// Adds up the legs between neighbours: from 2 to 5 takes legs 2-3, 3-4 and 4-5. With `from` not
// below `to` the result is 0, and after a fatal status *out holds only the legs added so far.
QMX_Status fe_SUB_CalcsSubRouteLength(RTMPage *route, int32_t from, int32_t to, double *out)
{
  *out = 0.0;
  for (int32_t i = from; i < to; ++i) {
    MeterPos a{}, b{};
    QMX_Status st = rtm_SHSI_GetPosition(route, (int16_t)i, &a);
    if (qmx_IsFatal(st)) return st;
    if (qmx_IsFatal(st = rtm_SHSI_GetPosition(route, (int16_t)(i + 1), &b))) return st;
    double nm = 0.0;
    if (qmx_IsFatal(st = Range(&a, &b, &nm))) return st;
    *out += nm;
  }
  return QMX_SUCCESS;
}

// The caller holds the route page lock. Example with start 2 and target 5: points 3 and 4 are
// removed and the target becomes 3; leave then goes in at 3 and rejoin at 4, which pushes the
// target point to 5. A negative start or target in the record means that there is nothing to
// rejoin.
QMX_Status fe_SUB_RejoinRoute(FrontEndDB *ctx, RTMPage *route, int32_t target, int32_t *inserted)
{
  *inserted = 0;
  FollowStatusRec &f = FollowStatus;
  if (f.start < 0 || f.target < 0) return QMX_SUCCESS;
  QMX_Status st = fe_DrawRoute(ctx, 0);  // erased from the start on
  if (qmx_IsFatal(st)) return st;
  double before = 0.0;
  // The old length has to be measured before any point is removed, because it is subtracted from
  // the route length further down.
  if (qmx_IsFatal(st = fe_SUB_CalcsSubRouteLength(route, f.start, target, &before))) return st;
  // Every point strictly between the start and the target goes.
  while (target - f.start > 1) {
    // The removal index stays the same, since the later points move down by one each time; the
    // target index follows them.
    if (qmx_IsFatal(st = rtm_SHPH_RemovePoint(route, (int16_t)(f.start + 1), nullptr, nullptr, nullptr, nullptr,
                                              nullptr, nullptr)))
      return st;
    --target;
  }
  f.target = target;
  MeterPos prev{};
  if (qmx_IsFatal(st = rtm_SHSI_GetPosition(route, (int16_t)(target - 1), &prev))) return st;
  // If the point before the target already lies exactly at the rejoin position, another point
  // there would only add an empty leg.
  if (prev.x != f.rejoin.x || prev.y != f.rejoin.y) {
    int32_t startLegNull = 0, rejoinLegNull = 0;
    if (qmx_IsFatal(st = fe_SUB_CheckNullLeg(route, f.start, nullptr, -1, &f.leave, &startLegNull))) return st;
    if (qmx_IsFatal(st = fe_SUB_CheckNullLeg(route, -1, &f.leave, -1, &f.rejoin, &rejoinLegNull))) return st;
    const int32_t n = PointCount(route);
    MeterPos points[2];
    int32_t count = 0;
    // Both points need room for two, so at most 98 may be present after the removals. With 99
    // points, or with one of the legs null, a single point goes in: rejoin as a rule, leave when
    // the leg from leave to rejoin is the null one. At 100 nothing is inserted and the alarm is
    // raised.
    if (!startLegNull && !rejoinLegNull && n <= kMaxRoutePoints - 2) {
      points[count++] = f.leave;
      points[count++] = f.rejoin;
    } else if (n >= kMaxRoutePoints) {
      st = fe_SetAlarmToShow(kAlarmRouteFull);
      if (qmx_IsFatal(st)) return st;
    } else {
      points[count++] = rejoinLegNull ? f.leave : f.rejoin;
    }
    uint8_t now[3] = {}, today[3] = {};
    fe_GetDateTime(ctx, now, today);
    const RTMDate date = {today[0], today[1], today[2]};
    const RTMTime time = {now[0], now[1], now[2]};
    for (int32_t i = 0; i < count; ++i) {
      st = rtm_SHPH_InsertPoint(route, (int16_t)(f.start + 1 + i), points[i].x, points[i].y, &date, &time, nullptr,
                                nullptr, "WP", nullptr);
      if (qmx_IsFatal(st)) return st;
    }
    *inserted = count;
    if (count > 0) {
      double after = 0.0;
      // f.target is still the index from before the insertion, so count is added to reach the same
      // target point and make both lengths cover the same stretch.
      if (qmx_IsFatal(st = fe_SUB_CalcsSubRouteLength(route, f.start, f.target + count, &after))) return st;
      ctx->route.RouteLength = ctx->route.RouteLength - before + after;
    }
  }
  return fe_DrawRoute(ctx, 0);  // drawn again from the start on
}

QMX_Status fe_SwitchToFollowMode(FrontEndDB *ctx)
{
  QMX_Status st = en_EBL_Stop(ctx);
  // Any answer but success ends the switch, also when no bearing line was running; NavigationKey
  // relies on this to pass CLR on.
  if (st != QMX_SUCCESS) return st;
  FeRouteTarget target{};
  {
    RouteLock lock;
    if (qmx_IsFatal(lock.st)) return lock.st;
    if (qmx_IsFatal(st = fe_GetRouteTarget(&target))) return st;
    // A start with target -1 is a record whose rejoin is still open. It is completed with the
    // current route target and the ship's position: target index 4 gives start 3. Index 0 has no
    // point before it, so the record is cleared instead.
    if (ctx->followMode == 2 && FollowStatus.start >= 0 && FollowStatus.target == -1) {
      if (target.set == 1 && target.index >= 1) {
        FollowStatus.start = target.index - 1;
        FollowStatus.target = target.index;
        FollowStatus.rejoin = {ctx->ship.x, ctx->ship.y};
      } else {
        // No target to come back to: nothing is inserted.
        FollowStatus = {-1, -1, {0, 0}, {0, 0}};
      }
    }
  }
  fe_SetRouteChanged();
  {
    // The page is locked a second time because fe_SetRouteChanged runs between the two blocks
    // without the lock. The inner scope also releases it before the backend update and the page
    // reopening.
    RouteLock lock;
    if (qmx_IsFatal(lock.st)) return lock.st;
    if (ctx->followMode == 2 && FollowStatus.start >= 0 && FollowStatus.target >= 0) {
      int32_t inserted = 0;
      if (qmx_IsFatal(st = fe_SUB_RejoinRoute(ctx, RoutePage(), FollowStatus.target, &inserted))) return st;
    }
  }
  st = fe_UpdateBackendRoute(ctx->route.RouteTarget, ctx->followMode);
  if (qmx_IsFatal(st) && st != 0x04000010u && st != 0x04000093u) return st;  // no leg to send is no halt
  if (qmx_IsFatal(st = fe_SwitchToRouteWindows(ctx))) return st;
  return fe_FlashBackup(1);
}
