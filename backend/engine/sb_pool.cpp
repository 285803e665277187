// The sensor-box pool: set-up, pending commands, log reset and getters.
#include "backend/engine/sb_pool.h"

#include <cstring>

namespace {

// Fills a sensor-box pool with its starting state, notes commands that wait to be sent, and hands
// stored values back. A number and its status word are kept as a pair, and a getter copies the
// number whatever the status says, so the caller must test the returned word before using it.
// sb_InitStruct has to run first, because plain zeroed memory would not carry SB_NEVER_SET. The
// setters send nothing; they only leave a flag in the pool.
void Clear(SensorValue *v)
{
  v->value = 0;
  v->status = SB_NEVER_SET;
}

QMX_Status Get(const SensorValue &v, int32_t *out)
{
  *out = v.value;
  return v.status;
}

}  // namespace

QMX_Status sb_InitStruct(SensorBoxPool *pool)
{
  // Zero is the right start for flags and texts but not for a status word, so each value is
  // cleared again below; a value added to the pool needs its own line here.
  std::memset(pool, 0, sizeof *pool);
  for (SensorValue &v : pool->hpa) Clear(&v);
  Clear(&pool->baroAltitude);
  Clear(&pool->pressure);
  Clear(&pool->weather);
  Clear(&pool->pitch);
  Clear(&pool->roll);
  Clear(&pool->compassCalib);
  return sb_ResetBarometerLogData(pool);
}

QMX_Status sb_SetSesorFrequency(SensorBoxPool *pool, int32_t sensor, int32_t rate)
{
  if (sensor < 0 || sensor >= SB_SENSORS) return QMX_SUCCESS;
  pool->rate[sensor].rate = rate;
  pool->rate[sensor].send = 1;
  return QMX_SUCCESS;
}

QMX_Status sb_SetHDAFields(SensorBoxPool *pool, int32_t altitude, uint32_t unit)
{
  pool->hdaAltitude = altitude;
  pool->hdaUnit = unit;
  pool->hdaSend = 1;
  return QMX_SUCCESS;
}

QMX_Status sb_SetSensorRequest(SensorBoxPool *pool, int32_t n)
{
  // A flag, not a counter: two requests made before the first is sent merge into one.
  if (n >= 0 && n < SB_REQUESTS) pool->request[n] = 1;
  return QMX_SUCCESS;
}

QMX_Status sb_ResetBarometerLogData(SensorBoxPool *pool)
{
  Clear(&pool->logTotal);
  Clear(&pool->logStringId);
  pool->logTime = SensorLogTime{};
  pool->logTimeStatus = SB_NEVER_SET;
  pool->logDate = SensorLogDate{};
  pool->logDateStatus = SB_NEVER_SET;
  for (int i = 0; i < SB_LOG_RECORDS; i++) {
    pool->logRecord[i] = 0;
    pool->logRecordStatus[i] = SB_NEVER_SET;
  }
  return QMX_SUCCESS;
}

QMX_Status sb_GetAltitude(const SensorBoxPool *pool, int32_t *value) { return Get(pool->hpa[0], value); }
QMX_Status sb_GetPressureData(const SensorBoxPool *pool, int32_t *value) { return Get(pool->pressure, value); }
QMX_Status sb_GetWeatherCondition(const SensorBoxPool *pool, int32_t *value) { return Get(pool->weather, value); }
QMX_Status sb_GetBarometerAltitude(const SensorBoxPool *pool, int32_t *value) { return Get(pool->baroAltitude, value); }
QMX_Status sb_GetPitchData(const SensorBoxPool *pool, int32_t *value) { return Get(pool->pitch, value); }
QMX_Status sb_GetRollData(const SensorBoxPool *pool, int32_t *value) { return Get(pool->roll, value); }
QMX_Status sb_GetCompassCalibStatus(const SensorBoxPool *pool, int32_t *value)
{
  return Get(pool->compassCalib, value);
}
QMX_Status sb_GetLogTotalNumberOfStrings(const SensorBoxPool *pool, int32_t *value)
{
  // A plain count, not hundredths: sb_DecodeBDL divides by 100 before storing, so 15 strings read
  // as 15.
  return Get(pool->logTotal, value);
}
QMX_Status sb_GetLogStringID(const SensorBoxPool *pool, int32_t *value) { return Get(pool->logStringId, value); }

QMX_Status sb_GetLogAcqTime(const SensorBoxPool *pool, SensorLogTime *value)
{
  *value = pool->logTime;
  return pool->logTimeStatus;
}

QMX_Status sb_GetLogAcqDate(const SensorBoxPool *pool, SensorLogDate *value)
{
  *value = pool->logDate;
  return pool->logDateStatus;
}

QMX_Status sb_GetLogPressRec(const SensorBoxPool *pool, int32_t *value, int32_t index)
{
  if (index < 0 || index >= SB_LOG_RECORDS) {
    *value = 0;
    return SB_NEVER_SET;
  }
  *value = pool->logRecord[index];
  return pool->logRecordStatus[index];
}
