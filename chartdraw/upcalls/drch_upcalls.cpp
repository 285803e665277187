// The table of calls up of the chart drawing, and the state it shares with
// the front end.
#include "chartdraw/upcalls/drch_upcalls.h"

#include "kernel/utilities/ut_upcall_table.h"

pthread_mutex_t pltkFEDrchMutex = PTHREAD_ERRORCHECK_MUTEX_INITIALIZER_NP;
pthread_mutex_t gSplitMutex = PTHREAD_ERRORCHECK_MUTEX_INITIALIZER_NP;

int32_t WhichTBox = 0;

namespace {

// Set at start, read by the drawing task and the front end.
constinit UtUpcallTable<DrchUpcalls> gUpcalls;

}  // namespace

void drch_SetUpcalls(const DrchUpcalls *upcalls) { gUpcalls.Set(upcalls); }

const DrchUpcalls *drch_GetUpcalls(void) { return gUpcalls.Get(); }

uint16_t drch_LandColour(void) { return ut_CallSlot(gUpcalls.Get()->landColour, 0x8400); }
uint16_t drch_DryingColour(void) { return ut_CallSlot(gUpcalls.Get()->dryingColour, 0x0400); }
uint16_t drch_ShallowColour(void) { return ut_CallSlot(gUpcalls.Get()->shallowColour, 0x0410); }
uint16_t drch_LightDepthColour(void) { return ut_CallSlot(gUpcalls.Get()->lightDepthColour, 0x07FF); }
