// The engine tests' callbacks: they keep what they are given. They are the
// engine's table from before the first test on (the table the program may
// have been given as it loaded is replaced).
#include <gtest/gtest.h>
#include <pthread.h>

#include <cstdio>

#include "fishfinder/engine/tests/ff_callback_record.h"

namespace {
// Guards gRecord, which the engine's threads may write through the callbacks while a test reads
// it.
pthread_mutex_t gRecordLock = PTHREAD_MUTEX_INITIALIZER;
FFCallbackRecord gRecord = {};

struct Hold {
  Hold() { pthread_mutex_lock(&gRecordLock); }
  ~Hold() { pthread_mutex_unlock(&gRecordLock); }
};

uint32_t RecordError(int32_t code, const char *text)
{
  {
    Hold hold;
    // A code outside 0-7 has no counter and is only printed.
    if (code >= 0 && code < 8) ++gRecord.errors[code];
  }
  // Printed after the lock is released, so slow output does not hold up the other callbacks.
  std::fprintf(stderr, "ffFFError: %d - %s\n", code, text != nullptr ? text : "");
  return 0x80000000u;
}

uint32_t RecordAlarm(int32_t kind)
{
  Hold hold;
  if (kind >= 0 && kind < 3) ++gRecord.alarms[kind];
  return 0x80000000u;
}

uint32_t RecordBoatSpeed(float *speed)
{
  // The speed is 0 until a test sets it.
  Hold hold;
  *speed = gRecord.boatSpeed;
  return 0x80000000u;
}

uint32_t RecordDepth(float depth)
{
  Hold hold;
  // Count and value change under one lock, so a copy never pairs a new count with an old depth.
  ++gRecord.depthCalls;
  gRecord.lastDepth = depth;
  return 0x80000000u;
}

uint32_t RecordTemperature(float temperature)
{
  Hold hold;
  ++gRecord.tempCalls;
  gRecord.lastTemp = temperature;
  return 0x80000000u;
}

const FfUpcalls kRecordUpcalls = {
    .error = RecordError,
    .alarm = RecordAlarm,
    .boatSpeed = RecordBoatSpeed,
    .setDepth = RecordDepth,
    .setTemperature = RecordTemperature,
};

class RecordUpcalls : public ::testing::Environment {
 public:
  void SetUp() override { ff_SetUpcalls(&kRecordUpcalls); }
};

// Registered while the program loads, so no main of its own is needed; googletest takes ownership
// of the object.
[[maybe_unused]] ::testing::Environment *const gRecordUpcalls = ::testing::AddGlobalTestEnvironment(new RecordUpcalls);

}  // namespace

FFCallbackRecord ff_CallbackRecord(void)
{
  Hold hold;
  // The copy is made before `hold` unlocks.
  return gRecord;
}

void ff_CallbackReset(void)
{
  Hold hold;
  // This zeroes the boat speed as well, so set the speed after a reset.
  gRecord = FFCallbackRecord{};
}

void ff_CallbackSetBoatSpeed(float metresPerSecond)
{
  Hold hold;
  gRecord.boatSpeed = metresPerSecond;
}
