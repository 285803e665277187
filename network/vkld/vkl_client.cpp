// The network-identity calls of the client interface; see vkl_client.h.
#include "network/vkld/vkl_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <time.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

#include "kernel/devices/sys_command.h"
#include "network/vkld/vkl_conf.h"
#include "network/vkld/vkl_ipc.h"

namespace {

bool Inside(uint32_t a, uint32_t first, uint32_t last) { return ntohl(first) <= ntohl(a) && ntohl(a) <= ntohl(last); }

// Runs a command to its end, its output dropped. SYS_CMD_STARTED,
// SYS_CMD_SKIPPED (not this plotter's network) or SYS_CMD_FAILED.
int RunToEnd(const char *const *argv, int32_t limitSeconds)
{
  sys_Command cmd;
  const int r = sys_CommandStart(argv, limitSeconds, &cmd);
  if (r != SYS_CMD_STARTED) return r;
  char piece[SYS_CMD_PIECE + 1];
  for (;;) {
    // A negative count ends the loop, zero means nothing to read yet, and a positive count reads
    // on at once without the 20 ms sleep.
    const int got = sys_CommandReadPiece(&cmd, piece);
    if (got < 0) break;
    if (got == 0) {
      const timespec step{0, 20 * 1000 * 1000};
      nanosleep(&step, nullptr);
    }
  }
  sys_CommandStop(&cmd);
  // The command's own exit status is not passed on: a ping that got no reply still gives
  // SYS_CMD_STARTED.
  return SYS_CMD_STARTED;
}

// Whether the daemon's absence has been said. The calls come again and
// again (a route waiting to be shared is tried on every pass), so the line
// is said when the daemon is first found missing and once more when a call
// finds it again.
std::atomic<bool> gDaemonMissingSaid{false};

ERRORTYPE LockSaid(ERRORTYPE r, const char *caller, int line, bool shortLine)
{
  if (r != 0) {
    // exchange hands back the old value, so when several threads fail together just one of them
    // prints.
    if (!gDaemonMissingSaid.exchange(true))
      std::fprintf(stderr, shortLine ? "%s:%d: VKL Daemon not initialised\n" : "%s:%d: VKL Daemon not initialised \n",
                   caller, line);
  } else if (gDaemonMissingSaid.exchange(false)) {
    std::fprintf(stderr, "%s:%d: VKL Daemon initialised\n", caller, line);
  }
  return r;
}

}  // namespace

// On 0 the caller holds the database semaphore and must release it with vklAPISemUnlock; on
// another result it holds nothing.
ERRORTYPE vklAPILockSaid(const char *caller, int line, bool shortLine)
{
  return LockSaid(vklAPISemLock(), caller, line, shortLine);
}

ERRORTYPE vklLockKeptDatabase(const char *caller, int line, bool shortLine, PLOTTERDB **db)
{
  ERRORTYPE r = vklShMemKept(db);
  if (r != 0) return r;
  r = LockSaid(vklAPISemLockKept(), caller, line, shortLine);
  if (r != 0) return r;
  // Asked again under the lock, because the pointer fetched before the wait may be out of date by
  // now. If this fails the lock is given back, so an error never leaves it held.
  r = vklShMemKept(db);
  if (r != 0) vklAPISemUnlock();
  return r;
}

ERRORTYPE SetIPAddressRange(uint32_t First, uint32_t Last)
{
  if (!vklValidAddress(First) || !vklValidAddress(Last)) return VKL_ERROR;
  // The file comes first: a range it refuses never reaches the shared database.
  ERRORTYPE r = vklIpAddrWriteToFlash(VKL_PLOTTER_ADDR_RANGE, First, Last);
  if (r != 0) return r;
  return vklWithDatabase(
      __func__,
      [&](PLOTTERDB *db) {
        db->strPlotterAddressRange.u32FirstPlotterAddr = First;
        db->strPlotterAddressRange.u32LastPlotterAddr = Last;
      },
      false);
}

ERRORTYPE vklArpTableHolds(const char *table, size_t length, uint32_t address)
{
  char want[VKL_MAX_IP_ADDR_SIZE] = {};
  in_addr a{};
  a.s_addr = address;
  inet_ntop(AF_INET, &a, want, sizeof want);
  size_t at = 0;
  bool header = true;
  while (at < length) {
    size_t end = at;
    while (end < length && table[end] != '\n') ++end;
    std::string line(table + at, end - at);
    // Steps over the line feed. A last line without one ends at length and is still examined.
    at = end + 1;
    if (header) {  // the column titles
      header = false;
      continue;
    }
    char ip[64] = {}, hwType[32] = {}, flags[32] = {}, hw[64] = {};
    // Each width is one less than its array, leaving room for the terminator. Lines with fewer
    // than four fields are passed over.
    if (std::sscanf(line.c_str(), "%63s %31s %31s %63s", ip, hwType, flags, hw) != 4) continue;
    if (std::strcmp(ip, want) != 0) continue;
    // An entry still waiting for its answer ("<incomplete>") is no station.
    const bool incomplete = std::strtoul(flags, nullptr, 16) == 0 || std::strcmp(hw, "00:00:00:00:00:00") == 0;
    return incomplete ? VKL_ERROR_NO_ERROR : VKL_ERROR_DUPLICATE_IP_ADDR;
  }
  return VKL_ERROR_NO_ERROR;
}

// The ping is there to make the kernel resolve the address; the verdict comes from the ARP table
// read afterwards, so the order matters. A station that ignores echo requests but answers ARP is
// still found.
ERRORTYPE vklUniqueIPAddrCheck(uint32_t address)
{
  // Another plotter's network would give another plotter's answers.
  if (!sys_OwnsNetwork()) return VKL_ERROR_NO_ERROR;
  char text[VKL_MAX_IP_ADDR_SIZE] = {};
  in_addr a{};
  a.s_addr = address;
  inet_ntop(AF_INET, &a, text, sizeof text);
  ERRORTYPE r = VKL_ERROR_NO_ERROR;
  // Two requests and at most 3 s, which ends before the 4 s limit given to RunToEnd.
  const char *ping[] = {"ping", "-c", "2", "-w", "3", "-q", text, nullptr};
  if (RunToEnd(ping, VKL_PING_SECONDS) == SYS_CMD_FAILED) r = VKL_ERROR_PING_FAILED;
  FILE *f = std::fopen("/proc/net/arp", "r");
  if (f == nullptr) {
    std::fprintf(stderr, "failed to open the file.\n");
    return VKL_ERROR_ARP_LOOKUP_FAILED;
  }
  std::string table;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) table.append(buf, n);
  std::fclose(f);
  const ERRORTYPE found = vklArpTableHolds(table.data(), table.size(), address);
  // A duplicate found in the table outranks a ping that failed to run.
  return found != 0 ? found : r;
}

ERRORTYPE SetIPAddress(uint32_t a)
{
  if (!vklValidAddress(a)) return VKL_ERROR_INVALID_IP_ADDR;
  uint32_t first = VKL_INVALID_IP_ADDR, last = VKL_INVALID_IP_ADDR, own = VKL_INVALID_IP_ADDR;
  ERRORTYPE r = vklIpAddrReadFromFlash(&first, &last, &own);
  // An own address not yet set is no obstacle here, since the range is still delivered with that
  // code.
  if (r != 0 && r != VKL_ERROR_IP_ADDR_NOT_SET) return r;
  if (!vklValidAddress(first) || !vklValidAddress(last)) return VKL_ERROR_RANGE_NOT_SET;
  if (r == 0 && a == own) return VKL_ERROR_NO_ERROR;
  if (!Inside(a, first, last)) return VKL_ERROR_OUT_OF_RANGE;
  r = vklUniqueIPAddrCheck(a);
  if (r != 0) return r;
  // Opened before anything is changed, so a failure here leaves interface, route and file as they
  // were. From here on each path must reach vklShmClose.
  r = vklShMemInit();
  if (r != 0) return r;
  r = vklIfAddrSet(a);
  if (r == 0) {
    const char *route[] = {"ip", "route", "replace", "default", "dev", "eth0", nullptr};
    // SYS_CMD_SKIPPED is not an error: the remaining steps still run.
    if (RunToEnd(route, VKL_PING_SECONDS) == SYS_CMD_FAILED) r = VKL_ERROR_ROUTE_ADD_FAILED;
  }
  // The writer checks the address against this process's range globals, which the read at the top
  // of this method has filled.
  if (r == 0) r = vklIpAddrWriteToFlash(VKL_PLOTTER_IP_ADDR, a, 0);
  if (r == 0) {
    r = vklAPILockSaid(__func__, __LINE__, false);
    if (r == 0) {
      gpstrAPIPlotterDB->u32PlotterAddress = a;
      r = vklAPISemUnlock();
    }
  }
  vklShmClose();
  return r;
}

ERRORTYPE GetIPAddressRange(uint32_t *pFirst, uint32_t *pLast)
{
  if (pFirst == nullptr || pLast == nullptr) return VKL_ERROR_INVALID_ADDRESS;
  ERRORTYPE r = vklShMemInit();
  if (r != 0) return r;
  uint32_t first = 0, last = 0;
  // With null for the own address, the reader does not report an unset one as an error.
  r = vklIpAddrReadFromFlash(&first, &last, nullptr);
  if (r == 0) {
    *pFirst = first;
    *pLast = last;
  }
  vklShmClose();
  return r;
}

ERRORTYPE GetIPAddress(uint32_t *p)
{
  if (p == nullptr) return VKL_ERROR_INVALID_ADDRESS;
  sockaddr_in in{};
  ERRORTYPE r = vklIfAddrGet(&in);
  if (r != 0) {
    std::fprintf(stderr, "Get Ip address returned error %ld.\n", (long)r);
    return r;
  }
  uint32_t first = 0, last = 0;
  r = vklIpAddrReadFromFlash(&first, &last, nullptr);
  if (r == VKL_ERROR_RANGE_NOT_SET) return r;
  // Other read errors become an empty range, so a failed checksum (28) is answered below as 19.
  if (r != 0) first = last = 0;
  const uint32_t a = in.sin_addr.s_addr;
  if (first == 0 || !Inside(a, first, last)) return VKL_ERROR_IP_ADDR_NOT_SET;
  *p = a;
  uint32_t own = VKL_INVALID_IP_ADDR;
  r = vklIpAddrReadFromFlash(nullptr, nullptr, &own);
  // Written only when the file differs from the interface, which spares the flash on repeated
  // calls.
  if (r == 0 && own != a) r = vklIpAddrWriteToFlash(VKL_PLOTTER_IP_ADDR, a, 0);
  if (r != 0) return r;
  return vklWithDatabase(
      __func__, [&](PLOTTERDB *db) { db->u32PlotterAddress = a; }, false);
}

// Connected neighbours are packed to the front: with list entries 0 and 3 connected and size 25,
// vector[0] and vector[1] are filled, the other 23 are marked NOTCONNECTED and the result is 2. If
// the lock fails the result is 0 and the vector is untouched.
int32_t GetPresences(PRESENCEVECTOR *vector, uint16_t size)
{
  PLOTTERDB *db = nullptr;
  if (vector == nullptr || vklLockKeptDatabase(__func__, __LINE__, false, &db) != 0) return 0;
  int32_t written = 0;
  for (int i = 0; i < VKL_MAX_PLOTTERS && written < size; ++i) {
    // A reference into shared memory, to be used only until the unlock below.
    const NeighbourInfo &e = db->strNeighbourList[i];
    if (e.eConnected != CONNECTED) continue;
    vector[written].u32IPAddress = e.strPlotter.u32OwnerIPAddress;
    vector[written].ePresence = CONNECTED;
    ++written;
  }
  for (int i = written; i < size; ++i) vector[i].ePresence = NOTCONNECTED;
  vklAPISemUnlock();
  return written;
}

uint8_t NETUSRID_LocalAddress(void)
{
  uint32_t own = VKL_INVALID_IP_ADDR;
  if (vklWithDatabase(
          __func__, [&](PLOTTERDB *db) { own = db->u32PlotterAddress; }, true) != 0)
    return 255;
  // In network order the fourth byte in memory is the last part of the address: 10 for
  // 192.168.1.10.
  return reinterpret_cast<const uint8_t *>(&own)[3];
}

ERRORTYPE vklShutdown(void)
{
  ERRORTYPE r = vklShMemInit();
  if (r != 0) return r;
  // Only raises the flag, without taking the semaphore; the call returns without waiting for the
  // daemon to end.
  gpstrAPIPlotterDB->bVklDaemonShutDown = VKL_TRUE;
  vklShmClose();
  return VKL_ERROR_NO_ERROR;
}

ERRORTYPE NotifyEndConnection(void) { return VKL_ERROR_NO_ERROR; }
ERRORTYPE FILESYNCHRONY_Init(void) { return VKL_ERROR_NO_ERROR; }
void NETUSRID_Receive_Msg(uint8_t, uint8_t *, uint16_t) {}
