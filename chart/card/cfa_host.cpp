// The card's table of calls up.
#include "chart/card/cfa_host.h"

#include "kernel/utilities/ut_host_table.h"

namespace {

// Set at start, read by the task that polls the card.
constinit UtHostTable<CfaHost> gHost;

}  // namespace

void cfa_SetHost(const CfaHost *host) { gHost.Set(host); }

const CfaHost *cfa_GetHost(void) { return gHost.Get(); }
