// The table of calls up of the chart drawing, and the state it shares with
// the front end.
#include "chartdraw/host/drch_host.h"

#include "kernel/utilities/ut_host_table.h"

pthread_mutex_t pltkFEDrchMutex = PTHREAD_ERRORCHECK_MUTEX_INITIALIZER_NP;
pthread_mutex_t gSplitMutex = PTHREAD_ERRORCHECK_MUTEX_INITIALIZER_NP;

int32_t WhichTBox = 0;

namespace {

// Set at start, read by the drawing task and the front end.
constinit UtHostTable<DrchHost> gHost;

}  // namespace

void drch_SetHost(const DrchHost *host) { gHost.Set(host); }

const DrchHost *drch_GetHost(void) { return gHost.Get(); }

uint16_t drch_LandColour(void) { return ut_CallSlot(gHost.Get()->landColour, 0x8400); }
uint16_t drch_DryingColour(void) { return ut_CallSlot(gHost.Get()->dryingColour, 0x0400); }
uint16_t drch_ShallowColour(void) { return ut_CallSlot(gHost.Get()->shallowColour, 0x0410); }
uint16_t drch_LightDepthColour(void) { return ut_CallSlot(gHost.Get()->lightDepthColour, 0x07FF); }
