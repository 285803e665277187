// The IP configuration file: the input is the file. It is read with every
// combination of wanted fields; then an own address and a range are
// written over it, and a write that reads back must read back as written.
#include <arpa/inet.h>

#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "network/vkld/vkl_conf.h"

extern "C" int FUZZ_ENTRY(const uint8_t *data, size_t size)
{
  fuzz_HostTree();
  gu32FirstIPAddress = gu32LastIPAddress = gu32PlotterIPAddress = VKL_INVALID_IP_ADDR;
  fuzz_WriteFile(VKL_IPADDR_CONF_FILE, data, size);
  uint32_t first = 0, last = 0, own = 0;
  vklIpAddrReadFromFlash(nullptr, nullptr, &own);
  fuzz_WriteFile(VKL_IPADDR_CONF_FILE, data, size);
  vklIpAddrReadFromFlash(&first, &last, nullptr);
  fuzz_WriteFile(VKL_IPADDR_CONF_FILE, data, size);
  const ERRORTYPE read = vklIpAddrReadFromFlash(&first, &last, &own);

  // An own address inside whatever range was read, then a fixed range.
  if (read == 0 || read == 19) {
    const uint32_t a = first;
    if (vklIpAddrWriteToFlash(2, a, 0) == 0) {
      uint32_t f, l, o;
      if (vklIpAddrReadFromFlash(&f, &l, &o) == 0 && o != a) std::abort();
    }
  }
  fuzz_WriteFile(VKL_IPADDR_CONF_FILE, data, size);
  const uint32_t low = inet_addr("192.168.1.1"), high = inet_addr("192.168.1.254");
  if (vklIpAddrWriteToFlash(1, low, high) != 0) std::abort();
  const ERRORTYPE back = vklIpAddrReadFromFlash(&first, &last, &own);
  if ((back == 0 || back == 19) && (first != low || last != high)) std::abort();
  return 0;
}
