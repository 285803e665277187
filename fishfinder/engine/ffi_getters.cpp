// The getters: copies of the records taken under their locks.
#include <cstring>

#include "fishfinder/engine/ff_engine.h"

namespace {
struct Locked {
  explicit Locked(pthread_mutex_t *m) : m(m) { pthread_mutex_lock(m); }
  ~Locked() { pthread_mutex_unlock(m); }
  pthread_mutex_t *m;
};
}  // namespace

uint32_t FFI_GetBlackboxStatus(FF_BlackboxStatus *out)
{
  if (!FFI_IsInitialized() || out == nullptr) return FFI_ERROR;
  Locked hold(&gBBMutex);
  // The module gives its range in tenths of the depth unit, as RU and RL
  // take it; the parser has already divided by ten, so words 2 and 3 are
  // in the depth unit that FFI_SetRange takes and go out as they are.
  *out = gBBStatus;
  return FFI_OK;
}

uint32_t FFI_GetBlackboxLimits(int32_t which, FF_BlackboxStatus *out)
{
  if (!FFI_IsInitialized() || out == nullptr || (which != 0 && which != 1)) return FFI_ERROR;
  const FF_BlackboxStatus &limits = which == 0 ? gBBLowerLimit : gBBUpperLimit;
  for (int i = 0; i < 24; ++i)
    if (i != FFBB_WATER_TEMP) out->w[i] = limits.w[i];
  const int32_t unit = gBBRequestedDepthUnit.load();
  out->w[FFBB_RANGE_UPPER].f = FeetToUnit(unit, limits.w[FFBB_RANGE_UPPER].f);
  out->w[FFBB_RANGE_LOWER].f = FeetToUnit(unit, limits.w[FFBB_RANGE_LOWER].f);
  out->w[FFBB_VALID].i = 1;
  return FFI_OK;
}

uint32_t FFI_GetDisplayStatus(FF_DisplayStatus *out)
{
  if (!FFI_IsInitialized() || out == nullptr) return FFI_ERROR;
  Locked hold(&gDisplayMutex);
  *out = gDisplayStatus;
  return FFI_OK;
}

uint32_t FFI_GetDisplayLimits(int32_t which, FF_DisplayStatus *out)
{
  if (!FFI_IsInitialized() || out == nullptr || (which != 0 && which != 1)) return FFI_ERROR;
  *out = which == 0 ? gDisplayLowerLimit : gDisplayUpperLimit;
  return FFI_OK;
}

uint32_t FFI_GetAlarmStatus(FF_AlarmStatus *out)
{
  if (!FFI_IsInitialized() || out == nullptr) return FFI_ERROR;
  Locked hold(&gAlarmMutex);
  std::memcpy(out->w, gAlarmStatus.w, 6 * sizeof(FF_Word));
  return FFI_OK;
}

uint32_t FFI_GetAlarmLimits(int32_t which, FF_AlarmStatus *out)
{
  if (!FFI_IsInitialized() || out == nullptr || (which != 0 && which != 1)) return FFI_ERROR;
  std::memcpy(out->w, (which == 0 ? gAlarmLowerLimit : gAlarmUpperLimit).w, 6 * sizeof(FF_Word));
  return FFI_OK;
}

uint32_t FFI_GetMeasure(int32_t kind, FF_Measure *out)
{
  if (!FFI_IsInitialized() || out == nullptr) return FFI_ERROR;
  if (kind < 0 || kind > 3) return FFI_OK;
  Locked hold(&gMeasureDBMutex);
  out->valid = gMeasureDB.w[kind].i;
  out->value = gMeasureDB.w[4 + kind].f;
  return FFI_OK;
}

uint32_t FFI_GetSWVersion(char *bbVersion, char *sensorVersion)
{
  if (bbVersion != nullptr) std::memcpy(bbVersion, gBBSWVersion, FF_VERSION_SIZE);
  if (sensorVersion != nullptr) std::memcpy(sensorVersion, gSensSWVersion, FF_VERSION_SIZE);
  return FFI_OK;
}

uint32_t FFI_GetSensorInfo(void) { return FFI_IsInitialized() ? FFI_OK : FFI_ERROR; }
