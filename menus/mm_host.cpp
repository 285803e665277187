// The menus' table of calls up.
#include "menus/mm_host.h"

#include <atomic>

namespace {

const MmHost kEmptyHost{};
// Set at start, read by the front-end task.
std::atomic<const MmHost *> gHost{&kEmptyHost};

}  // namespace

void mm_SetHost(const MmHost *host) { gHost.store(host != nullptr ? host : &kEmptyHost); }

const MmHost *mm_GetHost(void) { return gHost.load(); }
