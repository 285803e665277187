// The navigation subsystem's table of calls up.
#include "backend/testmodes/be_host.h"

#include "kernel/utilities/ut_host_table.h"

namespace {

// Set at start, read by the tasks of the subsystem.
constinit UtHostTable<BeHost> gHost;

}  // namespace

void be_SetHost(const BeHost *host) { gHost.Set(host); }

const BeHost *be_GetHost(void) { return gHost.Get(); }
