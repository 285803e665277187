// The address of the plotter's network interface: the first IPv4 entry of
// the system's interface list that is not the loop-back address.
#include <arpa/inet.h>
#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kernel/devices/sys_command.h"
#include "network/vkld/vkl_conf.h"
#include "network/vkld/vkl_log.h"

namespace {

// Reads or changes the IPv4 address of the first interface that is not loop-back, through ioctl
// calls on a datagram socket that carries no traffic. Both public functions take the same path:
// open the socket, fetch the interface list into a heap buffer, pick an entry, use it, then free
// the buffer and close the socket. The picked entry points into that buffer, so it must be used
// before the free.
constexpr const char *VKL_LOOP_BACK_ADDR = "127.0.0.1";

// The interface list of socket `fd` (the caller frees it): 0, 3 or 5.
ERRORTYPE InterfaceList(int fd, ifconf *list)
{
  list->ifc_len = 0;
  list->ifc_buf = nullptr;
  // With a null buffer Linux only reports the size needed in ifc_len; the second call below fills
  // the buffer.
  if (ioctl(fd, SIOCGIFCONF, list) != 0) return VKL_ERROR_IFCONF_FAILED;
  if (list->ifc_len <= 0) return VKL_ERROR_IFCONF_FAILED;
  list->ifc_buf = static_cast<char *>(std::calloc(1, (size_t)list->ifc_len));
  if (list->ifc_buf == nullptr) return VKL_ERROR_MALLOC_FAILED;
  // Sets ifc_len to the bytes really stored. On failure the buffer stays in `list`, where the
  // caller's free finds it.
  if (ioctl(fd, SIOCGIFCONF, list) != 0) return VKL_ERROR_IFCONF_FAILED;
  return VKL_ERROR_NO_ERROR;
}

// The first entry that is IPv4 and not the loop-back address, or null.
ifreq *FirstInterface(ifconf *list)
{
  in_addr loop{};
  inet_pton(AF_INET, VKL_LOOP_BACK_ADDR, &loop);
  // Visits whole entries only: with 40-byte entries and ifc_len 80, `at` takes 0 and 40 and stops
  // at 80.
  for (int at = 0; at + (int)sizeof(ifreq) <= list->ifc_len; at += (int)sizeof(ifreq)) {
    ifreq *entry = reinterpret_cast<ifreq *>(list->ifc_buf + at);
    if (entry->ifr_addr.sa_family != AF_INET) continue;
    sockaddr_in a;
    std::memcpy(&a, &entry->ifr_addr, sizeof a);
    // Both sides are in network order, so they compare without conversion.
    if (a.sin_addr.s_addr == loop.s_addr) continue;
    return entry;
  }
  return nullptr;
}

}  // namespace

ERRORTYPE vklIfAddrGet(struct sockaddr_in *out)
{
  if (out == nullptr) return VKL_ERROR_INVALID_ADDRESS;
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Error creating socket.\n", __func__, __LINE__);
    return VKL_ERROR_SOCK_CREAT_FAILED;
  }
  // Zeroed so that the free at the end gets a null pointer, which does nothing, when no buffer was
  // allocated.
  ifconf list{};
  ERRORTYPE r = InterfaceList(fd, &list);
  if (r == VKL_ERROR_MALLOC_FAILED) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s : %d: Memory allocation for ifconf struct failed.\n", __func__, __LINE__);
  } else if (r != 0) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s : %d: IFCONF failed.\n", __func__, __LINE__);
  } else if (ifreq *entry = FirstInterface(&list)) {
    // `out` is written only here, so a failed call leaves it unchanged.
    std::memcpy(out, &entry->ifr_addr, sizeof *out);
  } else {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s : %d No interface found with IP address.\n", __func__, __LINE__);
    // The list itself was read without error, so r is still 0 and must be set.
    r = VKL_ERROR_IFCONF_FAILED;
  }
  std::free(list.ifc_buf);
  close(fd);
  return r;
}

ERRORTYPE vklIfAddrSet(uint32_t address)
{
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return VKL_ERROR_SOCK_CREAT_FAILED;
  ifconf list{};
  ERRORTYPE r = InterfaceList(fd, &list);
  if (r == VKL_ERROR_MALLOC_FAILED) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "vklIfAddrSet: Memory allocation for ifconf struct failed.\n");
  } else if (r != 0) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "vklIfAddrSet: IFCONF failed.\n");
  } else if (ifreq *entry = FirstInterface(&list)) {
    ifreq request;
    // The whole entry is copied because SIOCSIFADDR finds the interface by the name in it; only
    // the address is replaced.
    std::memcpy(&request, entry, sizeof request);
    sockaddr_in a;
    std::memcpy(&a, &request.ifr_addr, sizeof a);
    // `address` is already in network order, so it is stored as it is.
    a.sin_addr.s_addr = address;
    std::memcpy(&request.ifr_addr, &a, sizeof a);
    // Without a network namespace of its own, the change would hit the host's interface. The skip
    // leaves r at 0, so the caller sees success.
    if (!sys_OwnsNetwork()) {
      char text[INET_ADDRSTRLEN] = {};
      inet_ntop(AF_INET, &a.sin_addr, text, sizeof text);
      std::fprintf(stderr,
                   "vkld: address %s for %.*s skipped: the host tree does not give this plotter a network "
                   "namespace of its own\n",
                   text, IFNAMSIZ, request.ifr_name);
    } else if (ioctl(fd, SIOCSIFADDR, &request) == 0) {
      vklLogError(VKL_LOG_LEVEL_LEVEL3, "%s:%d: Successfully set the IP address.", __func__, __LINE__);
    } else {
      vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Failed to set the IP address.", __func__, __LINE__);
      // Linux refuses this change to a process without network administration rights, which ends
      // here with 33.
      r = VKL_ERROR_IP_ADDR_SET_FAILED;
    }
  } else {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "vklIfAddrSet : No interface found with IP address.\n");
    r = VKL_ERROR_IFCONF_FAILED;
  }
  std::free(list.ifc_buf);
  close(fd);
  return r;
}
