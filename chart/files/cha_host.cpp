// The chart's table of calls up.
#include "chart/files/cha_host.h"

#include <atomic>

namespace {

const ChaHost kEmptyHost{};
// Set at start, read by every task that reaches the chart.
std::atomic<const ChaHost *> gHost{&kEmptyHost};

}  // namespace

void cha_SetHost(const ChaHost *host) { gHost.store(host != nullptr ? host : &kEmptyHost); }

const ChaHost *cha_GetHost(void) { return gHost.load(); }
