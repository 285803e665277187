// The engine's table of calls up to the front end.
#include "fishfinder/engine/ff_callbacks.h"

#include "kernel/utilities/ut_host_table.h"

namespace {

// Set at start, read by the engine's threads.
constinit UtHostTable<FfHost> gHost;

}  // namespace

void ff_SetHost(const FfHost *host) { gHost.Set(host); }

const FfHost *ff_GetHost(void) { return gHost.Get(); }

void ff_ReportError(int32_t code, const char *text)
{
  const FfHost *host = ff_GetHost();
  if (host->error != nullptr) host->error(code, text);
}

void ff_ReportAlarm(int32_t kind)
{
  const FfHost *host = ff_GetHost();
  if (host->alarm != nullptr) host->alarm(kind);
}

float ff_BoatSpeed(void)
{
  float speed = 0.0f;
  const FfHost *host = ff_GetHost();
  if (host->boatSpeed != nullptr) host->boatSpeed(&speed);
  return speed;
}

void ff_ReportDepth(float depth)
{
  const FfHost *host = ff_GetHost();
  if (host->setDepth != nullptr) host->setDepth(depth);
}

void ff_ReportTemperature(float temperature)
{
  const FfHost *host = ff_GetHost();
  if (host->setTemperature != nullptr) host->setTemperature(temperature);
}
