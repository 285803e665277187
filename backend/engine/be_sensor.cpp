// The sensor-box step of the navigation engine: kinds 11 (sensor-box
// values, once a second while any is valid) and 12 (barometric log) are
// switched on while page 6 has new data for them.
#include "backend/engine/be_engine.h"

namespace {

// The acquisition time and date of the last log delivered.
SensorLogTime LastBDLAcqTime = {};
SensorLogDate LastBDLAcqDate = {};

bool SameLog(const SensorLogTime &t, const SensorLogDate &d)
{
  return t.hours == LastBDLAcqTime.hours && t.minutes == LastBDLAcqTime.minutes &&
         t.seconds == LastBDLAcqTime.seconds && d.day == LastBDLAcqDate.day && d.month == LastBDLAcqDate.month &&
         d.year == LastBDLAcqDate.year;
}

QMX_Status Decide(const SensorBoxPool *pool, NavEngineContext *c)
{
  int32_t v;
  DataRequestEntry *box = &c->request[BE_KIND_SENSOR_BOX];
  box->on = 0;
  QMX_Status st[3] = {sb_GetAltitude(pool, &v), sb_GetPressureData(pool, &v), sb_GetWeatherCondition(pool, &v)};
  for (QMX_Status s : st) {
    if (qmx_IsFatal(s)) return s;
    if (s == SB_VALID) box->on = 1;
  }
  // The values change slowly: sent at a period, not in every pass (each
  // sending costs the pass a pause).
  if (box->period < BE_SENSOR_BOX_PERIOD) box->period = BE_SENSOR_BOX_PERIOD;

  DataRequestEntry *log = &c->request[BE_KIND_BAROMETRIC_LOG];
  log->on = 0;
  SensorLogTime time;
  SensorLogDate date;
  QMX_Status s = sb_GetLogAcqTime(pool, &time);
  if (qmx_IsFatal(s)) return s;
  s = sb_GetLogAcqDate(pool, &date);
  if (qmx_IsFatal(s)) return s;
  if (SameLog(time, date) && GetBDLReqFlag() == 0) return QMX_SUCCESS;  // delivered

  int32_t total, last;
  QMX_Status a = sb_GetLogTotalNumberOfStrings(pool, &total);
  QMX_Status b = sb_GetLogStringID(pool, &last);
  if (qmx_IsFatal(a)) return a;
  if (qmx_IsFatal(b)) return b;
  if (a != SB_VALID || b != SB_VALID) return QMX_SUCCESS;
  if (total == last) {  // the last string of the log has arrived
    log->on = 1;
    LastBDLAcqTime = time;
    LastBDLAcqDate = date;
    SetBDLReqFlag(0);
  }
  return QMX_SUCCESS;
}

}  // namespace

QMX_Status SensorManager(QMX_Page *page6, NavEngineContext *c, uint32_t)
{
  QMX_Status st = qmx_LockPage(page6);
  if (qmx_IsFatal(st)) return st;
  st = Decide(&((const NmeaPoolPage *)page6->data)->sensorPool, c);
  QMX_Status unlock = qmx_UnlockPage(page6);
  return qmx_IsFatal(st) ? st : unlock;
}
