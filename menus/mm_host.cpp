// The menus' table of calls up.
#include "menus/mm_host.h"

#include "kernel/utilities/ut_host_table.h"

namespace {

// Set at start, read by the front-end task.
constinit UtHostTable<MmHost> gHost;

}  // namespace

void mm_SetHost(const MmHost *host) { gHost.Set(host); }

const MmHost *mm_GetHost(void) { return gHost.Get(); }
