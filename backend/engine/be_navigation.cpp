// The navigation manager: the data of the followed route leg and of the
// followed bearing line on page 7, and the arrival alarms.
#include <cmath>

#include "backend/engine/be_engine.h"
#include "kernel/navmaths/nv_steering.h"
#include "kernel/navmaths/nv_units.h"

namespace {

constexpr double kDegPerRad = 57.29577951308232;
// The comparison is strict: 24 s to go raises the proximity flag, 25 s does not.
constexpr double kProximitySeconds = 25.0;

MeterPos Point(int32_t x, int32_t y) { return MeterPos{x, y}; }

// Copies the part out under the lock so that the calculations run without holding page 7. This
// relies on the engine being the only writer: nothing else changes the part before it is written
// back.
QMX_Status ReadFollowPart(QMX_Page *page7, NavFollowPart *out)
{
  QMX_Status st = qmx_LockPage(page7);
  if (qmx_IsFatal(st)) return st;
  *out = ((const NavDataBkendDB *)page7->data)->follow;
  return qmx_UnlockPage(page7);
}

QMX_Status ReadManualPart(QMX_Page *page7, NavManualPart *out)
{
  QMX_Status st = qmx_LockPage(page7);
  if (qmx_IsFatal(st)) return st;
  *out = ((const NavDataBkendDB *)page7->data)->manual;
  return qmx_UnlockPage(page7);
}

// Nav_Alarm_Manager receives only the entry, so the leg has to be copied into it before the call.
void FillArrivalAlarm(NavAlarmEntry *e, const FollowRequest *f)
{
  e->targetIndex = f->targetIndex;
  e->prevX = f->prevX;
  e->prevY = f->prevY;
  e->targetX = f->targetX;
  e->targetY = f->targetY;
}

// A new leg: target data, then the navigation part.
QMX_Status BuildFollowPart(const FixStatusRecord *fix, const GpsTrim *trim, const FollowRequest *f, NavFollowPart *fp)
{
  *fp = NavFollowPart{};
  // The target fields are computed here once per leg. Later passes take them from page 7 and renew
  // only the navigation fields.
  fp->fdActive = 1;
  fp->tdWptId = f->targetIndex;
  const MeterPos prev = Point(f->prevX, f->prevY), target = Point(f->targetX, f->targetY);
  DegrPos t;
  QMX_Status st = nv_MeterToDegr(&target, &t);
  if (qmx_IsFatal(st)) return st;
  fp->tdLatitude = t.latitude;
  fp->tdLongitude = t.longitude;
  RangeBearing leg{};
  st = Calc_RngBrg(&prev, &target, fix, trim, 1, &leg);
  if (qmx_IsFatal(st)) return st;
  fp->tdBod = leg.bearing;
  fp->tdRod = leg.range;
  return Calcs_Navig_Data(fix, trim, f, fp);
}

void FollowPass(QMX_Page *page7, NavEngineContext *c, const FixStatusRecord *fix)
{
  FollowRequest *f = &c->follow;
  NavFollowPart fp;
  switch (f->phase) {
  case BE_PHASE_NEW:
    // With shown back at 0, an enabled arrival alarm counts as changed again and can be sent for
    // the new leg.
    for (int i = 0; i < 3; i++) c->navAlarm[i].shown = 0;
    if (f->mode == 1) {
      f->phase = BE_PHASE_FOLLOWING;
      // A target index of 0 or below, or a fatal calculation, leaves page 7 as it was.
      if (f->targetIndex > 0 && !qmx_IsFatal(BuildFollowPart(fix, &c->trim, f, &fp))) Update_Follow_Data(page7, &fp);
    } else {
      f->phase = BE_PHASE_IDLE;
      // Ending the leg writes a zeroed part: active becomes 0 while validity becomes 1, so readers
      // see a valid record with no leg.
      fp = NavFollowPart{};
      Update_Follow_Data(page7, &fp);
    }
    return;
  case BE_PHASE_FOLLOWING: {
    // Calcs_Navig_Data does not set the active flag, the target point or its BOD and ROD, so they
    // must come from the page or the write-back would lose them.
    if (qmx_IsFatal(ReadFollowPart(page7, &fp))) return;
    if (qmx_IsFatal(Calcs_Navig_Data(fix, &c->trim, f, &fp))) return;
    const bool arrived = fp.ndPrxFlag == 1 || fp.ndOvsFlag == 1;
    QMX_Status st = QMX_SUCCESS;
    if (fp.ndPrxFlag == 1) {
      FillArrivalAlarm(&c->navAlarm[0], f);
      st = Nav_Alarm_Manager(&c->navAlarm[0]);
    }
    if (fp.ndOvsFlag == 1) {
      FillArrivalAlarm(&c->navAlarm[1], f);
      st = Nav_Alarm_Manager(&c->navAlarm[1]);
    }
    if (!arrived) {
      Update_Follow_Data(page7, &fp);
    } else if (!qmx_IsFatal(st)) {
      // The leg ends only when the alarm call did not fail fatally; otherwise the phase stays and
      // the next pass tries again. Once idle, the page keeps these last values, with the arrival
      // flag set, until a new request.
      f->phase = BE_PHASE_IDLE;  // the leg is finished
      Update_Follow_Data(page7, &fp);
    }
    return;
  }
  default: return;
  }
}

QMX_Status ManualPass(QMX_Page *page7, NavEngineContext *c, const FixStatusRecord *fix)
{
  ManualRequest *m = &c->manual;
  NavManualPart mp;
  QMX_Status st;
  switch (m->phase) {
  case BE_PHASE_NEW:
    mp = NavManualPart{};
    if (m->on == 1) {
      m->phase = BE_PHASE_FOLLOWING;
      mp.mdActive = 1;
      mp.mdBod = m->bearing;
      if (qmx_IsFatal(Calcs_Manual_Data(fix, &c->trim, m, &mp))) return QMX_SUCCESS;
    } else {
      m->phase = BE_PHASE_IDLE;
    }
    return Update_Manual_Data(page7, &mp);
  case BE_PHASE_FOLLOWING: {
    st = ReadManualPart(page7, &mp);
    if (qmx_IsFatal(st)) return st;
    // The bearing is the one on the page.
    ManualRequest line = *m;
    // The bearing goes into a local copy, so the request itself stays unchanged.
    line.bearing = mp.mdBod;
    if (qmx_IsFatal(Calcs_Manual_Data(fix, &c->trim, &line, &mp))) return QMX_SUCCESS;
    return Update_Manual_Data(page7, &mp);
  }
  case BE_PHASE_IDLE: return QMX_SUCCESS;
  default: return BE_ERR_BAD_PHASE;
  }
}

}  // namespace

// Runs the leg first, then the bearing line; each moves through its own phases from new to
// following or idle. Failures on the leg are not passed up, so the returned status is that of the
// line. The wait for a fix tests the last reported state, which trails the current one by the
// report delay, and a request to stop following does not itself wait.
QMX_Status Navigation_Manager(QMX_Page *page7, NavEngineContext *c, const FixStatusRecord *fix)
{
  // A new request waits for a fix; everything else goes on from the last
  // known position.
  if (fix->lastReported == BE_FIX_NONE && ((c->follow.mode == 1 && c->follow.phase == BE_PHASE_NEW) ||
                                           (c->manual.on == 1 && c->manual.phase == BE_PHASE_NEW)))
    return QMX_SUCCESS;
  FollowPass(page7, c, fix);
  return ManualPass(page7, c, fix);
}

QMX_Status Calcs_Navig_Data(const FixStatusRecord *fix, const GpsTrim *trim, const FollowRequest *f, NavFollowPart *d)
{
  const MeterPos prev = Point(f->prevX, f->prevY), target = Point(f->targetX, f->targetY);
  const DegrPos shipDeg = {fix->latitude, fix->longitude};
  MeterPos ship;
  QMX_Status st = Extract_Ship_MeterPos(&shipDeg, &ship);
  if (qmx_IsFatal(st)) return st;

  RangeBearing toTarget{}, fromPrev{}, leg{};
  st = Calc_RngBrg(&ship, &target, fix, trim, 1, &toTarget);
  if (qmx_IsFatal(st)) return st;
  st = Calc_RngBrg(&prev, &ship, fix, trim, 1, &fromPrev);
  if (qmx_IsFatal(st)) return st;
  double factor;
  // Mercator metres stretch with latitude (about twofold at 60 degrees), so a factor taken at the
  // middle of the leg corrects the steering distances.
  st = Calcs_Klat_Of_ActLeg(&prev, &target, &factor);
  if (qmx_IsFatal(st)) return st;
  double xte, prxDist;
  int32_t overshoot;
  st = nv_CalcSteeringData(prev.x, prev.y, target.x, target.y, ship.x, ship.y, factor, &xte, &prxDist, &overshoot);
  if (qmx_IsFatal(st)) return st;
  st = Calc_RngBrg(&prev, &target, fix, trim, 1, &leg);
  if (qmx_IsFatal(st)) return st;
  double wcv, smg;
  st = nv_GetComponentsOfSOG(leg.bearing, toTarget.bearing, fix->cog, fix->sog, &wcv, &smg);
  if (qmx_IsFatal(st)) return st;
  TimeToGoParts ttg;
  // Time to go uses the speed towards the target, not the full SOG: 10 knots at 60 degrees off the
  // target bearing closes at only 5.
  const QMX_Status ttgStatus = nv_CalcTimeToGo(&toTarget.range, wcv, &ttg);
  if (qmx_IsFatal(ttgStatus)) return ttgStatus;

  // Results are stored only after the last fatal check, so a failed calculation leaves the
  // caller's part untouched.
  d->ndRng = toTarget.range;
  d->ndBrg = toTarget.bearing;
  d->ndCmg = fromPrev.bearing;
  d->ndXte = xte;
  d->ndPrxDist = prxDist;
  d->ndOvsFlag = (uint32_t)overshoot;
  d->ndWcv = wcv;
  d->ndSmg = smg;
  // A warning here means there is no usable time to go. The proximity flag is cleared explicitly
  // because -1 in each field would total below 25 s and raise it.
  if (ttgStatus != QMX_SUCCESS) {
    d->ndTtg = NavTime{-1, -1, -1};
    d->ndPrxFlag = 0;
  } else {
    d->ndTtg = NavTime{ttg.hours, (int8_t)ttg.minutes, (int8_t)ttg.seconds};
    d->ndPrxFlag = Convert_Time_In_Seconds(&d->ndTtg) < kProximitySeconds ? 1 : 0;
  }
  // Target bearing 10 with COG 350 gives -340, which becomes 20.
  d->ndHts = nv_RoundTo360(toTarget.bearing - fix->cog);
  return ttgStatus;
}

QMX_Status Calcs_Manual_Data(const FixStatusRecord *fix, const GpsTrim *trim, const ManualRequest *m, NavManualPart *d)
{
  const DegrPos shipDeg = {fix->latitude, fix->longitude};
  MeterPos ship;
  QMX_Status st = Extract_Ship_MeterPos(&shipDeg, &ship);
  if (qmx_IsFatal(st)) return st;
  const MeterPos origin = Point(m->originX, m->originY);
  RangeBearing rb{};
  st = Calc_RngBrg(&origin, &ship, fix, trim, 1, &rb);
  if (qmx_IsFatal(st)) return st;
  double xte;
  // The bearing runs from the line's origin to the ship. For a line of 90, a ship bearing 80 at
  // range 10 gives sin(10) x 10, about 1.74; the value is positive with the ship left of the line
  // and negative to the right.
  nv_CalcXte(m->bearing, rb.bearing, rb.range, &xte);
  d->mdXte = xte;
  d->mdHts = nv_RoundTo360(m->bearing - fix->cog);
  return QMX_SUCCESS;
}

QMX_Status Calc_RngBrg(const MeterPos *from, const MeterPos *to, const FixStatusRecord *fix, const GpsTrim *,
                       int trueBearing, RangeBearing *out)
{
  RangeBearing rb{};
  // A variation of 0 keeps the bearing true. The result is copied out only on plain success, so
  // after a warning the caller keeps its own initial value, which is why callers start from a
  // zeroed RangeBearing.
  QMX_Status st = nv_CalcRngBrg(from, to, trueBearing == 1 ? 0.0 : fix->magVar, &rb);
  if (st == QMX_SUCCESS) *out = rb;
  return st;
}

QMX_Status Calcs_Klat_Of_ActLeg(const MeterPos *a, const MeterPos *b, double *out)
{
  MeterPos middle;
  QMX_Status st = nv_MiddleMMPosition(a, b, &middle);
  if (qmx_IsFatal(st)) return st;
  DegrPos d;
  st = nv_MeterToDegr(&middle, &d);
  if (qmx_IsFatal(st)) return st;
  return nv_DistCorrection(d.latitude, out);
}

QMX_Status Extract_Ship_MeterPos(const DegrPos *degrees, MeterPos *out)
{
  MeterPos m;
  QMX_Status st = nv_DegrToMeter(degrees, &m);
  if (st == QMX_SUCCESS) *out = m;
  return st;
}

QMX_Status nv_CalcXte(double bearingA, double bearingB, double range, double *out)
{
  *out = std::sin((bearingA - bearingB) / kDegPerRad) * range;
  return QMX_SUCCESS;
}

QMX_Status Update_Follow_Data(QMX_Page *page7, const NavFollowPart *follow)
{
  QMX_Status st = qmx_LockPage(page7);
  if (qmx_IsFatal(st)) return st;
  NavDataBkendDB *p = (NavDataBkendDB *)page7->data;
  p->follow = *follow;
  // Validity must be set after the copy, which would otherwise overwrite it with the 0 of a
  // freshly built part. Both happen under one lock, so a reader never sees half of an update.
  FD_SetValidity(p, 1);
  return qmx_UnlockPage(page7);
}

QMX_Status Update_Manual_Data(QMX_Page *page7, const NavManualPart *manual)
{
  QMX_Status st = qmx_LockPage(page7);
  if (qmx_IsFatal(st)) return st;
  NavDataBkendDB *p = (NavDataBkendDB *)page7->data;
  // Replaces only the manual part; the leg's data on the same page is not touched.
  p->manual = *manual;
  MD_SetValidity(p, 1);
  return qmx_UnlockPage(page7);
}
