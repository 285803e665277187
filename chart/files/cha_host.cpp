// The chart's table of calls up.
#include "chart/files/cha_host.h"

#include "kernel/utilities/ut_host_table.h"

namespace {

// Set at start, read by every task that reaches the chart.
constinit UtHostTable<ChaHost> gHost;

}  // namespace

void cha_SetHost(const ChaHost *host) { gHost.Set(host); }

const ChaHost *cha_GetHost(void) { return gHost.Get(); }
