// The fix manager: the engine's view of the GPS, the fix state and its
// alarms; with the GPS trim, the course by variation mode and the time
// conversion shared by the fix and data paths.
#include "backend/engine/be_engine.h"
#include "kernel/tasks/qmx_queue.h"
#include "kernel/utilities/ut_string.h"

namespace {

bool NoData(QMX_Status st) { return st == NM_EMPTY || st == NM_NEVER; }

// A status character of the database into 1 (the bad character) or 2; an
// invalid group keeps the old value. False with *fatal set for a fatal
// getter status.
bool ReadStatusChar(QMX_Status st, char value, char bad, uint32_t *field, QMX_Status *fatal)
{
  if (qmx_IsFatal(st)) {
    *fatal = st;
    return false;
  }
  if (st == NM_VALID)
    *field = value == bad ? 1 : 2;
  else if (NoData(st))
    *field = 2;
  return true;
}

// Reads page 6 into the record; the caller holds the lock.
QMX_Status ReadFix(const NmeaPoolPage *pg, const GpsTrim *trim, FixStatusRecord *fix)
{
  const NmeaDB *db = &pg->db;
  QMX_Status fatal = QMX_SUCCESS;
  char gga = 0, rmc = 0, gll = 0;
  QMX_Status ggaSt = nm_GetGPSQI(db, &gga);
  QMX_Status rmcSt = nm_GetRMCStatus(db, &rmc);
  QMX_Status gllSt = nm_GetGLLStatus(db, &gll);
  if (!ReadStatusChar(ggaSt, gga, '0', &fix->ggaStatus, &fatal)) return fatal;
  if (!ReadStatusChar(rmcSt, rmc, 'V', &fix->rmcStatus, &fatal)) return fatal;
  if (!ReadStatusChar(gllSt, gll, 'V', &fix->gllStatus, &fatal)) return fatal;

  char datum[5] = {};
  QMX_Status st = nm_GetLocalDatumCode(db, datum);
  if (qmx_IsFatal(st)) return st;
  if (st == NM_VALID)
    fix->datumStatus = ut_strcmp(datum, "W84") == 0 ? 2 : 0;
  else if (NoData(st))
    fix->datumStatus = 2;

  // A position present but out of range is no usable position: the fix
  // must not be reported valid on the last good one.
  DegrPos pos;
  st = nm_GetShipPosition(db, &pos.latitude, &pos.longitude);
  if (qmx_IsFatal(st)) return st;
  if (st == NM_VALID) {
    fix->positionStatus = 2;
    Add_Ship_Offsets(trim, &pos);
    fix->latitude = pos.latitude;
    fix->longitude = pos.longitude;
  } else {
    fix->positionStatus = 0;
  }

  st = Get_Angle(pg, nm_GetTrueCOG, nm_GetTrueCOG, trim, &fix->cog);
  if (qmx_IsFatal(st)) return st;

  double knots, kmh;
  st = nm_GetSOG(db, &knots, &kmh);
  if (qmx_IsFatal(st)) return st;
  if (st == NM_VALID) fix->sog = knots;

  double var = 0.0;
  st = nm_GetMagVar(db, &var);
  if (qmx_IsFatal(st)) return st;
  fix->magVar = var;
  return QMX_SUCCESS;
}

void Enter(FixStatusRecord *fix, uint32_t state, uint32_t code, uint32_t delay, uint32_t now)
{
  fix->state = state;
  fix->alarmCode = code;
  fix->delay = delay;
  fix->timeOfEntry = now;
}

void DecideState(FixStatusRecord *fix, uint32_t now)
{
  if (fix->datumStatus == 0) {
    if (fix->state != BE_FIX_NONE) Enter(fix, BE_FIX_NONE, BE_ALARM_WRONG_DATUM, BE_FIX_LOST_DELAY, now);
  } else if (fix->positionStatus == 0) {
    if (fix->state != BE_FIX_NONE) Enter(fix, BE_FIX_NONE, BE_ALARM_NO_FIX, BE_FIX_LOST_DELAY, now);
  } else if (fix->rmcStatus == 1 || fix->gllStatus == 1 || fix->ggaStatus == 1) {
    if (fix->state != BE_FIX_BAD) Enter(fix, BE_FIX_BAD, BE_ALARM_BAD_FIX, BE_FIX_BAD_DELAY, now);
  } else if (fix->state != BE_FIX_VALID) {
    // A valid fix clears the alarm last reported, at once.
    Enter(fix, BE_FIX_VALID, fix->lastReported == BE_FIX_BAD ? BE_ALARM_BAD_FIX : BE_ALARM_NO_FIX, 0, 0);
  }
}

}  // namespace

QMX_Status Add_Ship_Offsets(const GpsTrim *trim, DegrPos *position)
{
  if (trim->latOffset != 0.0) {
    position->latitude += trim->latOffset;
    if (position->latitude > 90.0) position->latitude = 90.0;
    if (position->latitude < -90.0) position->latitude = -90.0;
  }
  if (trim->lonOffset != 0.0) position->longitude = nv_Coangle(position->longitude + trim->lonOffset);
  return QMX_SUCCESS;
}

QMX_Status Get_Angle(const NmeaPoolPage *page6, NmeaAngleGetter first, NmeaAngleGetter second, const GpsTrim *trim,
                     double *out)
{
  if (trim->varMode > 2) return BE_ERR_BAD_SWITCH;
  double angle = 0.0;
  QMX_Status st = (trim->varMode == 1 ? second : first)(&page6->db, &angle);
  if (st != NM_VALID) return st;
  *out = trim->varMode == 2 ? nv_MagHead(angle, trim->magVar) : angle;
  return st;
}

double Convert_Time_In_Seconds(const NavTime *time)
{
  return time->hours * 3600.0 + time->minutes * 60.0 + time->seconds;
}

QMX_Status Fix_Manager(QMX_Page *page6, NavEngineContext *context, FixStatusRecord *fix, uint32_t now)
{
  QMX_Status st = qmx_LockPage(page6);
  if (qmx_IsFatal(st)) return st;
  st = ReadFix((const NmeaPoolPage *)page6->data, &context->trim, fix);
  QMX_Status unlock = qmx_UnlockPage(page6);
  if (qmx_IsFatal(st)) return st;
  if (qmx_IsFatal(unlock)) return unlock;

  if (fix->state > BE_FIX_VALID) return BE_ERR_BAD_SWITCH;
  DecideState(fix, now);

  // The first report after start-up goes out at once; later ones only
  // for a state that has lasted its delay.
  if (context->previousState != BE_STATE_NOT_STARTED &&
      !(fix->state != fix->lastReported && now > fix->timeOfEntry + fix->delay))
    return QMX_SUCCESS;
  fix->lastReported = fix->state;
  AlarmMsg alarm = {};
  alarm.code = fix->alarmCode;
  st = Send_Alarm(alarm, fix->state == BE_FIX_VALID ? 0 : 1);
  if (qmx_IsFatal(st)) return st;
  context->previousState = 1;
  return QMX_SUCCESS;
}
