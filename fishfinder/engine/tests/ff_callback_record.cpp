// The engine tests' callbacks: they keep what they are given.
#include <pthread.h>

#include <cstdio>

#include "fishfinder/engine/tests/ff_callback_record.h"

namespace {
pthread_mutex_t gRecordLock = PTHREAD_MUTEX_INITIALIZER;
FFCallbackRecord gRecord = {};

struct Hold {
  Hold() { pthread_mutex_lock(&gRecordLock); }
  ~Hold() { pthread_mutex_unlock(&gRecordLock); }
};
}  // namespace

uint32_t feFFError(int32_t code, const char *text)
{
  {
    Hold hold;
    if (code >= 0 && code < 8) ++gRecord.errors[code];
  }
  std::fprintf(stderr, "ffFFError: %d - %s\n", code, text != nullptr ? text : "");
  return 0x80000000u;
}

uint32_t feFFAlarm(int32_t kind)
{
  Hold hold;
  if (kind >= 0 && kind < 3) ++gRecord.alarms[kind];
  return 0x80000000u;
}

uint32_t feGetBoatSpeed(float *speed)
{
  Hold hold;
  *speed = gRecord.boatSpeed;
  return 0x80000000u;
}

uint32_t feSetDepthNMEADB(float depth)
{
  Hold hold;
  ++gRecord.depthCalls;
  gRecord.lastDepth = depth;
  return 0x80000000u;
}

uint32_t feSetTempNMEADB(float temperature)
{
  Hold hold;
  ++gRecord.tempCalls;
  gRecord.lastTemp = temperature;
  return 0x80000000u;
}

FFCallbackRecord ff_CallbackRecord(void)
{
  Hold hold;
  return gRecord;
}

void ff_CallbackReset(void)
{
  Hold hold;
  gRecord = FFCallbackRecord{};
}

void ff_CallbackSetBoatSpeed(float metresPerSecond)
{
  Hold hold;
  gRecord.boatSpeed = metresPerSecond;
}
