// The engine's table of calls up to the front end.
#include "fishfinder/engine/ff_callbacks.h"

#include "kernel/utilities/ut_upcall_table.h"

namespace {

// Set at start, read by the engine's threads.
constinit UtUpcallTable<FfUpcalls> gUpcalls;

}  // namespace

// Passes the engine's reports and its speed query to the table set here, skipping empty slots and
// ignoring the status the calls return.
void ff_SetUpcalls(const FfUpcalls *upcalls) { gUpcalls.Set(upcalls); }

const FfUpcalls *ff_GetUpcalls(void) { return gUpcalls.Get(); }

void ff_ReportError(int32_t code, const char *text)
{
  // The table is fetched once, so the test and the call use the same one even if another thread
  // sets a new table between them.
  const FfUpcalls *upcalls = ff_GetUpcalls();
  if (upcalls->error != nullptr) upcalls->error(code, text);
}

void ff_ReportAlarm(int32_t kind)
{
  const FfUpcalls *upcalls = ff_GetUpcalls();
  if (upcalls->alarm != nullptr) upcalls->alarm(kind);
}

float ff_BoatSpeed(void)
{
  // Stays 0 if the slot is empty.
  float speed = 0.0f;
  const FfUpcalls *upcalls = ff_GetUpcalls();
  if (upcalls->boatSpeed != nullptr) upcalls->boatSpeed(&speed);
  return speed;
}

void ff_ReportDepth(float depth)
{
  const FfUpcalls *upcalls = ff_GetUpcalls();
  if (upcalls->setDepth != nullptr) upcalls->setDepth(depth);
}

void ff_ReportTemperature(float temperature)
{
  const FfUpcalls *upcalls = ff_GetUpcalls();
  if (upcalls->setTemperature != nullptr) upcalls->setTemperature(temperature);
}
