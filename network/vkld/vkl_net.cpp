// The network thread's sockets, loop and hello timer; see vkl_net.h.
#include "network/vkld/vkl_net.h"

#include <arpa/inet.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <sys/times.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "kernel/devices/sys_path.h"
#include "network/vkld/vkl_conf.h"
#include "network/vkld/vkl_ipc.h"
#include "network/vkld/vkl_log.h"
#include "network/vkld/vkl_peers.h"

// The first socket receives on VKL_UDP_SERVER_PORT, the second sends the hellos. Both are opened
// by vklNetworkResourceInit, used by vklServerLoop and what it calls, and closed by
// vklServerSockClose; -1 means not open.
int gs32VklServerSockFd = -1;
int gs32VklSendSockFd = -1;
// Set to VKL_SERVER_ALIGN_DONE by vklIpPktDispatch once an upload announcement has been handled,
// whatever its result.
int gs32ServerAlignTimer = 0;
std::atomic<BOOL> gbVklNewUpdateAvail{VKL_FALSE};

namespace {

fd_set gstrVklFdReadSet;
int gs32SelectWidth = 0;
// The hello timer: an interval in clock ticks, and the tick count at which the running interval
// began. Both hold only once gbVklIsTimerInitialized is set.
clock_t gTicksPerHelloInterval = 0;
clock_t gVklTimeRef = 0;
bool gbVklIsTimerInitialized = false;

// times() counts ticks from an arbitrary point, so only differences mean anything. Its -1 is the
// failure answer and is reported through `ok`, apart from the count.
clock_t Ticks(bool *ok)
{
  tms t;
  const clock_t now = times(&t);
  *ok = now != (clock_t)-1;
  return now < 0 ? -now : now;
}

}  // namespace

// Joins the group on the interface that has this address. The membership belongs to
// gs32VklServerSockFd, so that socket must be open already, and the membership ends when it is
// closed.
ERRORTYPE vklMcastGrpJoin(const struct in_addr *ifaddr)
{
  if (ifaddr == nullptr) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s: %d  Null pointer passed \n", __func__, __LINE__);
    return VKL_ERROR_INVALID_ADDRESS;
  }
  if (!vklValidAddress(ifaddr->s_addr)) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s: %d  The address passed is not an IP address.\n", __func__, __LINE__);
    return VKL_ERROR_INVALID_IP_ADDR;
  }
  ip_mreq request{};
  inet_pton(AF_INET, VKL_ALL_PLOTTERS, &request.imr_multiaddr);
  request.imr_interface = *ifaddr;
  if (setsockopt(gs32VklServerSockFd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &request, sizeof request) != 0) {
    vklLogError(VKL_LOG_LEVEL_LEVEL1, "%s:%d: SysCall Errno %d.\n", __func__, __LINE__, errno);
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s: %d Failed to join VKL_ALL_PLOTTERS IP Mcast group.\n", __func__, __LINE__);
    return VKL_ERROR_JOIN_MCAST_FAILED;
  }
  return VKL_ERROR_NO_ERROR;
}

// Opens the socket that vklHelloPktTx sends on. It is left unbound, so the system picks its source
// port.
ERRORTYPE vklHelloPktTxInit(void)
{
  gs32VklSendSockFd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (gs32VklSendSockFd < 0) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Failed to create socket\n.", __func__, __LINE__);
    return VKL_ERROR_SOCK_CREAT_FAILED;
  }
  // The multicast time to live limits how many routers a hello may pass; it does not affect
  // datagrams to a single host.
  const unsigned char ttl = VKL_IP_MCAST_TTL;
  if (setsockopt(gs32VklSendSockFd, IPPROTO_IP, IP_MULTICAST_TTL, &ttl, sizeof ttl) != 0) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: set TTL option failed.\n", __func__, __LINE__);
    return VKL_ERROR_IP_MCAST_TTL_SET_FAILED;
  }
  return VKL_ERROR_NO_ERROR;
}

// The order matters: the receiving socket must exist before the group join, and the join needs the
// interface address. Each step's failure ends the start with that step's code.
ERRORTYPE vklNetworkResourceInit(void)
{
  gs32VklServerSockFd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (gs32VklServerSockFd < 0) {
    vklLogError(VKL_LOG_LEVEL_LEVEL1, "%s:%d: SysCall Errno %d.\n", __func__, __LINE__, errno);
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d:Socket creation failed\n", __func__, __LINE__);
    return VKL_ERROR_SOCK_CREAT_FAILED;
  }
  sockaddr_in own{};
  ERRORTYPE r = vklIfAddrGet(&own);
  if (r != 0) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Interface not found.\n", __func__, __LINE__);
    return r;
  }
  r = vklMcastGrpJoin(&own.sin_addr);
  if (r != 0) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: mcast group join falied.\n", __func__, __LINE__);
    return r;
  }
  sockaddr_in any{};
  any.sin_family = AF_INET;
  any.sin_port = htons(VKL_UDP_SERVER_PORT);
  // Bound to any address, the socket takes both the hellos sent to the group and the upload
  // announcements sent to this plotter's own address.
  any.sin_addr.s_addr = htonl(INADDR_ANY);
  if (bind(gs32VklServerSockFd, reinterpret_cast<sockaddr *>(&any), sizeof any) != 0) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Bind falied.\n", __func__, __LINE__);
    return VKL_ERROR_BIND_FAILED;
  }
  r = vklHelloPktTxInit();
  if (r != 0)
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: HelloPktTxInit returned errno %ld.\n", __func__, __LINE__, (long)r);
  return r;
}

ERRORTYPE vklHelloTimerInitalize(void)
{
  // A second call keeps the running interval instead of starting it again.
  if (gbVklIsTimerInitialized) return VKL_ERROR_NO_ERROR;
  const long rate = sysconf(_SC_CLK_TCK);
  if (rate <= 0) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Failed to current ticks per second system time.\n", __func__, __LINE__);
    return VKL_ERROR_TCKRTGET_FAILED;
  }
  // Multiplied before dividing to keep short intervals: 100 ticks a second and 2500 ms give 250
  // ticks.
  gTicksPerHelloInterval = (clock_t)(rate * vklHelloIntervalMs() / 1000);
  // An interval shorter than a tick, such as 5 ms at 100 ticks a second, would come out as 0 and
  // expire on every pass.
  if (gTicksPerHelloInterval < 1) gTicksPerHelloInterval = 1;
  bool ok = false;
  const clock_t now = Ticks(&ok);
  if (!ok) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Failed to get current tick count.", __func__, __LINE__);
    return VKL_ERROR_TCKCNTGET_FAILED;
  }
  // The first interval starts here, so the first periodic work comes one full interval after the
  // start.
  gVklTimeRef = now;
  gbVklIsTimerInitialized = true;
  return VKL_ERROR_NO_ERROR;
}

// Answering true also starts the next interval, so it may be asked only once per pass, by the one
// caller that does the periodic work.
bool vklIsHelloIntervalExpired(void)
{
  if (!gbVklIsTimerInitialized) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Hello-Timer not init\n", __func__, __LINE__);
    return false;
  }
  bool ok = false;
  const clock_t now = Ticks(&ok);
  if (!ok) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Failed to get current time.\n", __func__, __LINE__);
    return false;
  }
  // The distance is taken either way round, so a tick count that has jumped back cannot make the
  // difference negative.
  const clock_t gap = now > gVklTimeRef ? now - gVklTimeRef : gVklTimeRef - now;
  if (gap < gTicksPerHelloInterval) return false;
  // Counts on from now, not from when the interval was due: with 1000 ticks and a start at 5000, a
  // check at 6030 expires and the next is due at 7030. Missed intervals are not made up.
  gVklTimeRef = now;
  return true;
}

// Looks at the next datagram without taking it, so the caller must still read it. The result tells
// a failed read from a datagram of the wrong length.
ERRORTYPE vklServerSockDataPeek(uint8_t *buf)
{
  if (buf == nullptr) return VKL_ERROR_INVALID_ADDRESS;
  ssize_t n;
  do {
    // MSG_TRUNC makes the answer the datagram's real length, even beyond the buffer, so an
    // oversized one fails the length check. MSG_DONTWAIT keeps the loop from blocking when select
    // reported data that is no longer there.
    n = recv(gs32VklServerSockFd, buf, VKL_MAX_PKT_SIZE, MSG_PEEK | MSG_TRUNC | MSG_DONTWAIT);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Socket read failed.\n", __func__, __LINE__);
    return VKL_ERROR_SOCK_READ_FAILED;
  }
  // Byte 1 holds the length after the first two bytes. A hello has 0 there and is 2 bytes long; 14
  // means 16 bytes. Values 254 and 255 wrap to 0 and 1 and never match, as n is at least 2.
  if (n < 2 || (size_t)n != ((size_t)buf[1] + 2) % 256) {
    vklLogLimited(VKL_LOGKIND_SHORT_PKT, VKL_LOG_LEVEL_LEVEL2, "%s:%d: Complete packet is not read.\n", __func__,
                  __LINE__);
    return VKL_ERROR_FULL_PKT_READ_FAILED;
  }
  return VKL_ERROR_NO_ERROR;
}

// Checks in the order length, sender's range, type, so nothing past the first two bytes is used
// before the length is known to agree. `sender` is in network byte order, as recvfrom gives it.
ERRORTYPE vklIpPktDispatch(const uint8_t *pkt, size_t length, uint32_t sender)
{
  if (pkt == nullptr) return VKL_ERROR_INVALID_ADDRESS;
  if (length < 2 || length != ((size_t)pkt[1] + 2) % 256) {
    vklLogLimited(VKL_LOGKIND_SHORT_PKT, VKL_LOG_LEVEL_LEVEL2, "%s:%d: Complete packet is not read.\n", __func__,
                  __LINE__);
    return VKL_ERROR_FULL_PKT_READ_FAILED;
  }
  // The range may change under a client's lock: read it once.
  const uint32_t low = vklRawOrder(gpstrPlotterDB->strPlotterAddressRange.u32FirstPlotterAddr);
  const uint32_t high = vklRawOrder(gpstrPlotterDB->strPlotterAddressRange.u32LastPlotterAddr);
  const uint32_t from = vklRawOrder(sender);
  // Both ends belong to the range. All three addresses go through vklRawOrder first, so that they
  // compare in the same order.
  if (from < low || from > high) {
    vklLogError(VKL_LOG_LEVEL_LEVEL3, "%s:%d: range %x-%x, sender %x\n", __func__, __LINE__, low, high, from);
    vklLogLimited(VKL_LOGKIND_OUT_OF_RANGE, VKL_LOG_LEVEL_LEVEL2,
                  "%s : %d Received a packet from outside the plotter address range\n", __func__, __LINE__);
    return VKL_ERROR_OUT_OF_RANGE;
  }
  ERRORTYPE r = VKL_ERROR_NO_ERROR;
  // A hello needs only a sender within the range, while an upload must also pass vklPeerIsPlotter.
  if (pkt[0] == VKL_HELLO_PKT_TYPE) {
    r = vklHelloPktProc(pkt, sender);
  } else if (pkt[0] == VKL_UPLD_PKT_TYPE && !vklPeerIsPlotter(sender, gpstrPlotterDB->u32PlotterAddress)) {
    // Only a plotter may announce a file: anyone else's is left where it lies.
    vklLogLimited(VKL_LOGKIND_NOT_A_PLOTTER, VKL_LOG_LEVEL_LEVEL2,
                  "%s:%d: Upload announced by a host not known as a plotter refused.\n", __func__, __LINE__);
    r = VKL_ERROR_OUT_OF_RANGE;
  } else if (pkt[0] == VKL_UPLD_PKT_TYPE) {
    r = vklFileUpldPktProc(pkt);
    gs32ServerAlignTimer = VKL_SERVER_ALIGN_DONE;
  } else {
    vklLogLimited(VKL_LOGKIND_UNKNOWN_TYPE, VKL_LOG_LEVEL_LEVEL2, "%s:%d:Invalid packet received.\n", __func__,
                  __LINE__);
  }
  return r;
}

ERRORTYPE vklIpPktProcess(void)
{
  uint8_t *buffer = static_cast<uint8_t *>(std::calloc(1, VKL_MAX_PKT_SIZE));
  if (buffer == nullptr) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Malloc failed.\n", __func__, __LINE__);
    return VKL_ERROR_MALLOC_FAILED;
  }
  ERRORTYPE r = vklServerSockDataPeek(buffer);
  // Here no datagram was seen, so there is none to take from the socket. A wrong length goes on,
  // to be read and thrown away.
  if (r == VKL_ERROR_SOCK_READ_FAILED || r == VKL_ERROR_INVALID_ADDRESS) {
    std::free(buffer);
    return r;
  }
  // Read the datagram even when it is refused: left in the socket it would
  // make every wait return at once.
  sockaddr_in source{};
  socklen_t size = sizeof source;
  // Clears what the peek left, so the bytes after a short datagram are zero.
  std::memset(buffer, 0, VKL_MAX_PKT_SIZE);
  ssize_t n;
  do {
    n = recvfrom(gs32VklServerSockFd, buffer, VKL_MAX_PKT_SIZE, MSG_TRUNC | MSG_DONTWAIT,
                 reinterpret_cast<sockaddr *>(&source), &size);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: sock read failed.\n", __func__, __LINE__);
    r = VKL_ERROR_SOCK_READ_FAILED;
  } else if (r == VKL_ERROR_NO_ERROR) {
    r = vklIpPktDispatch(buffer, (size_t)n, source.sin_addr.s_addr);
  }
  std::free(buffer);
  return r;
}

// Runs until the shutdown flag, a select error or a failed semaphore unlock. The sockets must be
// open and gpstrPlotterDB attached before the call.
ERRORTYPE vklServerLoop(void)
{
  ERRORTYPE result = vklHelloTimerInitalize();
  if (result != 0) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Error occured while initilzing hello timer.\n", __func__, __LINE__);
    vklServerSockClose();
    return result;
  }
  const int intervalMs = vklHelloIntervalMs();
  for (;;) {
    // select overwrites the set and, on Linux, the timeout too, so both are built anew on every
    // pass.
    FD_ZERO(&gstrVklFdReadSet);
    FD_SET(gs32VklServerSockFd, &gstrVklFdReadSet);
    gs32SelectWidth = gs32VklServerSockFd + 1;
    timeval wait{};
    wait.tv_sec = intervalMs / 1000;
    // An interval of 2500 ms becomes 2 s and 500000 microseconds.
    wait.tv_usec = (intervalMs % 1000) * 1000;
    const int ready = select(gs32SelectWidth, &gstrVklFdReadSet, nullptr, nullptr, &wait);
    // Tested after every wait and before any datagram is read, so a shutdown is noticed within
    // about one hello interval even on a quiet network.
    if (gpstrPlotterDB->bVklDaemonShutDown == VKL_TRUE) {
      vklLogError(VKL_LOG_LEVEL_LEVEL1, "Terminating VKL daemon.\n");
      result = VKL_ERROR_NO_ERROR;
      break;
    }
    vklLogLimitFlush();
    // An interrupted wait is not an error: no datagram is read, but the hello timer is still
    // checked.
    if (ready < 0 && errno != EINTR) {
      vklLogError(VKL_LOG_LEVEL_LEVEL1, "%s:%d: SysCall Errno %d.\n", __func__, __LINE__, errno);
      vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Select returned ERROR.\n", __func__, __LINE__);
      result = VKL_ERROR_SELECT_ERROR;
      break;
    }
    if (ready > 0) {
      // One datagram per pass, so that a steady stream of them cannot keep the hello timer from
      // being checked.
      const ERRORTYPE r = vklIpPktProcess();
      // A failed unlock may leave the database locked for every process that uses it, so the loop
      // ends instead of carrying on; the periodic work below follows the same rule.
      if (r == VKL_ERROR_SEM_UNLOCK_FAIL) {
        result = r;
        break;
      }
      // Refused datagrams are logged where they are refused; the other
      // failures once a burst, as a burst of datagrams can make them as
      // often as it likes.
      if (r != 0 && r != VKL_ERROR_FULL_PKT_READ_FAILED && r != VKL_ERROR_OUT_OF_RANGE &&
          r != VKL_ERROR_INVALID_FILE_NAME)
        vklLogLimited(VKL_LOGKIND_PACKET_ERROR, VKL_LOG_LEVEL_LEVEL2, "%s:%d: Error occured while processing IP pkt.\n",
                      __func__, __LINE__);
    }
    if (vklIsHelloIntervalExpired()) {
      const ERRORTYPE r = vklPeriodicFuncProcess();
      if (r == VKL_ERROR_SEM_UNLOCK_FAIL) {
        result = r;
        break;
      }
      if (r != 0)
        vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Error occured while processing periodic function.\n", __func__,
                    __LINE__);
    }
  }
  vklServerSockClose();
  return result;
}

ERRORTYPE vklHelloPktTx(void)
{
  if (gs32VklSendSockFd < 0) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d:send sock not initialized\n", __func__, __LINE__);
    return VKL_ERROR_SEND_SOCK_NOT_INIT;
  }
  // The second byte counts the bytes that follow it, here none. The receiver takes the sender's
  // address from the datagram itself.
  const uint8_t hello[2] = {VKL_HELLO_PKT_TYPE, 0};
  sockaddr_in group{};
  group.sin_family = AF_INET;
  group.sin_port = htons(VKL_UDP_SERVER_PORT);
  inet_pton(AF_INET, VKL_ALL_PLOTTERS, &group.sin_addr);
  if (sendto(gs32VklSendSockFd, hello, sizeof hello, 0, reinterpret_cast<sockaddr *>(&group), sizeof group) !=
      (ssize_t)sizeof hello) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Sendto failed.\n", __func__, __LINE__);
    return VKL_ERROR_SEND_TO_FAILED;
  }
  return VKL_ERROR_NO_ERROR;
}

// Announces a file to one plotter: type, length byte, the server's address in 4 bytes, then the
// bare file name. Both addresses are in network byte order and are copied as they are.
ERRORTYPE vklUpldPktTx(uint32_t dst, uint32_t server, const char *path)
{
  if (path == nullptr) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: pointer is invalid.\n", __func__, __LINE__);
    return VKL_ERROR_INVALID_ADDRESS;
  }
  if (path[0] == '\0') {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Filename is invalid.\n", __func__, __LINE__);
    return VKL_ERROR_INVALID_FILE_NAME;
  }
  if (!vklValidAddress(dst)) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: IP Addr is invalid.\n", __func__, __LINE__);
    return VKL_ERROR_INVALID_IP_ADDR;
  }
  if (!vklValidAddress(server)) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Server IP Addr is invalid.\n", __func__, __LINE__);
    return VKL_ERROR_INVALID_IP_ADDR;
  }
  // Only the part after the last slash is sent: "/a/b/route1.dat" goes out as "route1.dat".
  const char *slash = std::strrchr(path, '/');
  const char *base = slash != nullptr ? slash + 1 : path;
  const size_t n = strnlen(base, VKL_MAX_FILE_NAME_LEN);
  // A path ending in a slash leaves an empty name, and a name that fills the whole field would
  // leave no room for its end; both are refused.
  if (n == 0 || n >= VKL_MAX_FILE_NAME_LEN) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Filename is invalid.\n", __func__, __LINE__);
    return VKL_ERROR_INVALID_FILE_NAME;
  }
  // A socket of its own for each call, so this works without vklHelloPktTxInit and shares nothing
  // with the hello socket.
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Failed to create socket.\n", __func__, __LINE__);
    return VKL_ERROR_SOCK_CREAT_FAILED;
  }
  uint8_t pkt[6 + VKL_MAX_FILE_NAME_LEN] = {};
  pkt[0] = VKL_UPLD_PKT_TYPE;
  // The 4 address bytes and the name: "route1.dat" has n = 10, so the byte is 14 and the datagram
  // is 16 bytes, as the receiver's length check expects.
  pkt[1] = (uint8_t)(n + 4);
  std::memcpy(pkt + 2, &server, 4);
  std::memcpy(pkt + 6, base, n);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(VKL_UDP_SERVER_PORT);
  to.sin_addr.s_addr = dst;
  ERRORTYPE r = VKL_ERROR_NO_ERROR;
  // The name goes without a closing zero, as its length follows from byte 1. A sent datagram says
  // nothing about its arrival.
  if (sendto(fd, pkt, n + 6, 0, reinterpret_cast<sockaddr *>(&to), sizeof to) != (ssize_t)(n + 6)) {
    vklLogError(VKL_LOG_LEVEL_LEVEL3, "%s:%d: Sendto failed.\n", __func__, __LINE__);
    r = VKL_ERROR_SEND_TO_FAILED;
  }
  if (close(fd) != 0) vklLogError(VKL_LOG_LEVEL_LEVEL1, "%s:%d: SysCall Errno %d.\n", __func__, __LINE__, errno);
  return r;
}

// Closed sockets are skipped and each one closed is set to -1, so a second call does nothing and
// vklHelloPktTx then answers that its socket is not open.
void vklServerSockClose(void)
{
  for (int *fd : {&gs32VklServerSockFd, &gs32VklSendSockFd}) {
    if (*fd < 0) continue;
    if (close(*fd) != 0) vklLogError(VKL_LOG_LEVEL_LEVEL1, "%s:%d: SysCall Errno %d.\n", __func__, __LINE__, errno);
    *fd = -1;
  }
}
