// Least forms of the daemon client calls: the range and the
// address are only kept; nothing of the host's network is touched.
#include "src/vkld/vkl_client.h"

#include <arpa/inet.h>

namespace {
uint32_t gFirst = 0, gLast = 0, gCalls = 0, gAddress = 0;
}  // namespace

uint32_t SetIPAddressRange(uint32_t first, uint32_t last)
{
  ++gCalls;
  if (first == 0 || last == 0 || ntohl(first) > ntohl(last)) return 0xFFFFFFFFu;
  gFirst = first;
  gLast = last;
  return 0;
}

uint32_t SetIPAddress(uint32_t address)
{
  ++gCalls;
  if (gFirst == 0) return 17;
  if (address == 0) return 20;
  if (ntohl(address) < ntohl(gFirst) || ntohl(address) > ntohl(gLast)) return 29;
  gAddress = address;
  return 0;
}

uint32_t vkl_GetClientCallCount(void) { return gCalls; }

// The address SetIPAddress accepted last (0 none).
uint32_t vkl_SetAddress(void) { return gAddress; }
