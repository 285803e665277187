// The table of calls up of the chart drawing, and the state it shares with
// the front end.
#include "chartdraw/drch_host.h"

#include <atomic>

pthread_mutex_t pltkFEDrchMutex = PTHREAD_ERRORCHECK_MUTEX_INITIALIZER_NP;
pthread_mutex_t gSplitMutex = PTHREAD_ERRORCHECK_MUTEX_INITIALIZER_NP;

int32_t WhichTBox = 0;

namespace {

const DrchHost kEmptyHost{};
// Set at start, read by the drawing task and the front end.
std::atomic<const DrchHost *> gHost{&kEmptyHost};

}  // namespace

void drch_SetHost(const DrchHost *host) { gHost.store(host != nullptr ? host : &kEmptyHost); }

const DrchHost *drch_Host(void) { return gHost.load(); }

uint16_t drch_LandColour(void)
{
  const DrchHost *host = drch_Host();
  return host->landColour != nullptr ? host->landColour() : 0x8400;
}

uint16_t drch_DryingColour(void)
{
  const DrchHost *host = drch_Host();
  return host->dryingColour != nullptr ? host->dryingColour() : 0x0400;
}

uint16_t drch_ShallowColour(void)
{
  const DrchHost *host = drch_Host();
  return host->shallowColour != nullptr ? host->shallowColour() : 0x0410;
}

uint16_t drch_LightDepthColour(void)
{
  const DrchHost *host = drch_Host();
  return host->lightDepthColour != nullptr ? host->lightDepthColour() : 0x07FF;
}
