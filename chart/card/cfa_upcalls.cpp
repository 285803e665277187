// The card's table of calls up.
#include "chart/card/cfa_upcalls.h"

#include "kernel/utilities/ut_upcall_table.h"

namespace {

// Set at start, read by the task that polls the card.
constinit UtUpcallTable<CfaUpcalls> gUpcalls;

}  // namespace

void cfa_SetUpcalls(const CfaUpcalls *upcalls) { gUpcalls.Set(upcalls); }

const CfaUpcalls *cfa_GetUpcalls(void) { return gUpcalls.Get(); }
