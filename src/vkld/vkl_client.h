// The network daemon's client calls the front end uses at start. Least
// forms: they check their arguments and never change the host's network. Addresses in network byte order; results 0 or an error
// code of the daemon.
#pragma once

#include <cstdint>

uint32_t SetIPAddressRange(uint32_t first, uint32_t last);
uint32_t SetIPAddress(uint32_t address);
// Number of SetIPAddressRange and SetIPAddress calls so far (tests).
uint32_t vkl_GetClientCallCount(void);
