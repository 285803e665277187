// The anchor watch: alarm 60 once per anchoring when the boat drifts
// farther than the chosen radius from where it was anchored.
#include "frontend/alarms/fe_alarms.h"
#include "kernel/navmaths/nv_units.h"
#include "kernel/tasks/qmx.h"
#include "userdata/tracks/trk_track.h"
#include "frontend/task/fe_ctx_anchor.h"
#include "frontend/task/fe_ctx_fix.h"
#include "frontend/task/fe_ctx_nav.h"
#include "frontend/task/fe_ctx_pointers.h"

// Anchoring stores the ship's position in the context and the current tick in BaseTime; the
// periodic check later measures how far the ship has moved from there. A raised flag in the
// context stops further checks until the next anchoring clears it.
uint32_t BaseTime = 0;

namespace {

constexpr int32_t kAlarmAnchor = 60;
constexpr int32_t kAlarm3DFix = 71;
constexpr int32_t kAlarmSilence = 1;
constexpr uint32_t kSettleTicks = 1030;

bool ThreeDFix(const FrontEndDB *ctx)
{
  const SignalQualityBody &q = fe_CtxNav(ctx)->nav.last[BE_KIND_SIGNAL_QUALITY].signalQuality;
  return q.fixMode == '3' && fe_CtxFix(ctx)->fixState != 5;
}

}  // namespace

QMX_Status fe_AnchorInfo_AsgNewPosition(FrontEndDB *ctx)
{
  FeCtxAnchor *anchor = fe_CtxAnchor(ctx);
  FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  anchor->anchorLatitude = ptrs->ship.latitude;
  anchor->anchorLongitude = ptrs->ship.longitude;
  BaseTime = Qmx_Retrieve_Clock();
  QMX_Status st = QMX_SUCCESS;
  // Alarm 1 goes out only when the watch had raised its own alarm. The flag is cleared before the
  // status is examined, so a fatal result still leaves the new anchoring armed.
  if (anchor->anchorAlarmRaised == 1) st = fe_SetAlarmToShow(kAlarmSilence);
  anchor->anchorAlarmRaised = 0;
  if (qmx_IsFatal(st)) return st;
  // The position is already stored here, so alarm 71 only warns and does not refuse the anchoring.
  if (!ThreeDFix(ctx)) return fe_SetAlarmToShow(kAlarm3DFix);
  return st;
}

QMX_Status fe_AnchorInfo_SetDistance(FrontEndDB *ctx, int32_t choice, int32_t reanchor)
{
  FeCtxAnchor *anchor = fe_CtxAnchor(ctx);
  static const uint8_t radius[4] = {0, 15, 30, 50};
  // A choice outside 0-3 changes nothing and still returns success.
  if (choice < 0 || choice > 3) return QMX_SUCCESS;
  anchor->anchorRadius = radius[choice];
  if (reanchor == 0 || choice == 0) return QMX_SUCCESS;
  const QMX_Status st = fe_AnchorInfo_AsgNewPosition(ctx);
  if (st == QMX_SUCCESS) anchor->anchorAlarmRaised = 0;
  return st;
}

QMX_Status fe_AnchorInfo_PeriodicCheck(FrontEndDB *ctx)
{
  FeCtxAnchor *anchor = fe_CtxAnchor(ctx);
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  // Strictly more than 1030 ticks must pass: anchored at tick 5000, the first comparison comes at
  // 6031.
  if (Qmx_Retrieve_Clock() - BaseTime <= kSettleTicks || anchor->anchorAlarmRaised) return QMX_SUCCESS;
  const double radiusKm = anchor->anchorRadius / 1000.0;
  const DegrPos anchorPos = {anchor->anchorLatitude, anchor->anchorLongitude};
  const DegrPos ship = {ptrs->ship.latitude, ptrs->ship.longitude};
  double course = 0.0, miles = 0.0;
  QMX_Status st = nv_GeoRouteAngle(&anchorPos, &ship, &course);
  if (qmx_IsFatal(st)) return st;
  st = nv_CalcDistance(&anchorPos, &ship, course, &miles);
  if (qmx_IsFatal(st)) return st;
  // Both sides are kilometres, so choice 2 gives 0.03. A ship exactly on the circle already counts
  // as outside.
  if (radiusKm > nv_NMilesKilometers(miles, 0)) return QMX_SUCCESS;
  st = fe_SetAlarmToShow(kAlarmAnchor);
  // Set only on success, so an alarm that could not be raised is tried again at the next check.
  if (st == QMX_SUCCESS) anchor->anchorAlarmRaised = 1;
  return st;
}
