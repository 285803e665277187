// The navigation subsystem's table of calls up.
#include "backend/be_host.h"

#include <atomic>

namespace {

const BeHost kEmptyHost{};
// Set at start, read by the tasks of the subsystem.
std::atomic<const BeHost *> gHost{&kEmptyHost};

}  // namespace

void be_SetHost(const BeHost *host) { gHost.store(host != nullptr ? host : &kEmptyHost); }

const BeHost *be_GetHost(void) { return gHost.load(); }
