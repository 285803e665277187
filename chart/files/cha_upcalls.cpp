// The chart's table of calls up.
#include "chart/files/cha_upcalls.h"

#include "kernel/utilities/ut_upcall_table.h"

namespace {

// Set at start, read by every task that reaches the chart.
constinit UtUpcallTable<ChaUpcalls> gUpcalls;

}  // namespace

void cha_SetUpcalls(const ChaUpcalls *upcalls) { gUpcalls.Set(upcalls); }

const ChaUpcalls *cha_GetUpcalls(void) { return gUpcalls.Get(); }
