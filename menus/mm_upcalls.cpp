// The menus' table of calls up.
#include "menus/mm_upcalls.h"

#include "kernel/utilities/ut_upcall_table.h"

namespace {

// Set at start, read by the front-end task.
constinit UtUpcallTable<MmUpcalls> gUpcalls;

}  // namespace

void mm_SetUpcalls(const MmUpcalls *upcalls) { gUpcalls.Set(upcalls); }

const MmUpcalls *mm_GetUpcalls(void) { return gUpcalls.Get(); }
