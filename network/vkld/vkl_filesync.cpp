// The daemon's file-sync thread and the ftp upload; see vkl_filesync.h.
#include "network/vkld/vkl_filesync.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/msg.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "kernel/devices/sys_path.h"
#include "network/vkld/vkl_daemon.h"
#include "network/vkld/vkl_ipc.h"
#include "network/vkld/vkl_log.h"
#include "network/vkld/vkl_login.h"
#include "network/vkld/vkl_net.h"
#include "network/vkld/vkl_peers.h"
#include "network/vklftp/ftp.h"

namespace {

// Distributes this plotter's sync file to its peers over ftp. Each pass of the thread loop first
// checks a few waiting hosts, then, if the database names this plotter as the server, takes a
// queue message and dispatches it by its first byte. The two handlers copy what they need out of
// the shared database under its semaphore, release it, upload with retries, and then send an
// upload packet naming the server. The ftp calls take no session handle, so a session is run
// through to ftpClose before another starts. The database, semaphore and queue must be set up
// before the thread runs.
std::string Dotted(uint32_t address)
{
  char text[INET_ADDRSTRLEN] = {};
  in_addr a{};
  a.s_addr = address;
  inet_ntop(AF_INET, &a, text, sizeof text);
  return text;
}

// Runs `work` on the daemon's database under its semaphore; false when the
// lock could not be taken.
template <typename Work>
bool Locked(Work work)
{
  // The lock waits without a time limit and the semaphore counts to one, so `work` must not call
  // Locked again: it would wait for itself.
  if (gpstrPlotterDB == nullptr || vklSemLock(gs32SemID) != 0) return false;
  work(gpstrPlotterDB);
  // A false from here still means that `work` ran; only the release failed.
  if (vklSemUnlock(gs32SemID) != 0) {
    vklLogError(VKL_LOG_LEVEL_LEVEL1, "%s:%d: Semaphore Unlock failed \n", __func__, __LINE__);
    return false;
  }
  return true;
}

void SleepMs(int ms)
{
  // Split because tv_nsec must stay below one second: 1500 ms becomes 1 s and 500000000 ns.
  timespec t{ms / 1000, (long)(ms % 1000) * 1000000L};
  // nanosleep writes the time left back into t, so a sleep broken by a signal goes on for the rest
  // instead of starting over.
  while (nanosleep(&t, &t) != 0 && errno == EINTR) {}
}

// Up to VKL_MAX_RETRY_CNT attempts while only the put failed. A plotter
// whose ftp server no longer takes the login is passed over until it has
// shown again that it is a plotter.
ERRORTYPE UploadWithRetries(uint32_t address, const char *path)
{
  // Starting at the retryable code lets the first attempt run. Any other result ends the loop: 14,
  // 14, 0 returns 0 after three attempts, while 13 returns after one.
  ERRORTYPE r = VKL_ERROR_FTP_PUT_FAILED;
  for (int attempt = 0; attempt < VKL_MAX_RETRY_CNT && r == VKL_ERROR_FTP_PUT_FAILED; ++attempt) {
    vklLogError(VKL_LOG_LEVEL_LEVEL3, "%s:%d: Uploading %s. \n", __func__, __LINE__, path);
    r = vklFtpUpload(address, path);
  }
  if (r == VKL_ERROR_FTP_NOT_CONNECTED) {
    vklPeerFailed(address);
    Locked([&](PLOTTERDB *) { vklNeighbourDrop(address); });
  }
  return r;
}

// Checks the hosts that wait to show they are plotters, a few a pass.
void CheckWaitingHosts()
{
  uint32_t address;
  // Each check is a whole ftp login, so a pass makes at most four; the hosts left over wait for
  // the next pass.
  for (int i = 0; i < 4 && vklPeerNextCheck(&address); ++i) vklPeerChecked(address, vklPeerCheck(address));
}

}  // namespace

ERRORTYPE vklFtpPut(const char *host, const char *path)
{
  if (host == nullptr || path == nullptr) return VKL_ERROR_INVALID_ADDRESS;
  ftpInit();
  vklFtpLoginLoad();
  if (ftpLogin(host) != 0) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s :%d Plotter %s not connected to the network\n", __func__, __LINE__, host);
    // This early return skips the common ftpClose below, so it needs its own.
    ftpClose();
    return VKL_ERROR_FTP_NOT_CONNECTED;
  }
  ftpBin();
  ERRORTYPE r = VKL_ERROR_NO_ERROR;
  const char *slash = std::strrchr(path, '/');
  // "/a/b/c.x" gives base "c.x" and dir "/a/b/", with its slash. "c.x" alone gives an empty dir,
  // which leaves the local directory as it is, and "/a/" gives an empty base, which ends in 12.
  const std::string base = slash != nullptr ? slash + 1 : path;
  const std::string dir = slash != nullptr ? std::string(path, (size_t)(slash - path + 1)) : std::string();
  // The first step that fails decides the code and skips the rest. Both directories are set before
  // the put, which is why it gets only the base name.
  if (ftpChangeDir(VKL_FTP_IN_DIR) != 0) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d:Failed to chdir \n", __func__, __LINE__);
    r = VKL_ERROR_FTP_PUT_FAILED;
  } else if (base.empty()) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Filename is invalid.\n", __func__, __LINE__);
    r = VKL_ERROR_INVALID_FILE_NAME;
  } else if (!dir.empty() && ftplcd(sys_HostPath(dir.c_str()).c_str()) != 0) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d:Invalid path name\n", __func__, __LINE__);
    r = VKL_ERROR_FTP_PUT_FAILED;
  } else if (ftpPut(base.c_str()) != 0) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s : %d :Could not transfer %s \n", __func__, __LINE__, base.c_str());
    r = VKL_ERROR_FTP_PUT_FAILED;
  }
  ftpClose();
  return r;
}

bool vklPeerCheck(uint32_t address)
{
  const std::string host = Dotted(address);
  ftpInit();
  vklFtpLoginLoad();
  // The directory change is tried only after the login succeeded; the session is closed either
  // way.
  const bool plotter = ftpLogin(host.c_str()) == 0 && ftpChangeDir(VKL_FTP_IN_DIR) == 0;
  ftpClose();
  if (plotter) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Host %s is a plotter: its ftp server took the login.\n", __func__,
                __LINE__, host.c_str());
  } else {
    vklLogLimited(VKL_LOGKIND_NOT_A_PLOTTER, VKL_LOG_LEVEL_LEVEL2,
                  "%s:%d: Host %s sends hellos but is not a plotter: its ftp server refused the login.\n", __func__,
                  __LINE__, host.c_str());
  }
  return plotter;
}

ERRORTYPE vklFtpUpload(uint32_t address, const char *path)
{
  if (!vklValidAddress(address)) return VKL_ERROR_INVALID_IP_ADDR;
  if (path == nullptr) return VKL_ERROR_INVALID_ADDRESS;
  // Opened only to prove it can be read, before any connection is made. A missing file thus costs
  // no login, and its code 12 is not retried.
  const int fd = open(sys_HostPath(path).c_str(), O_RDONLY);
  if (fd < 0) {
    vklLogError(VKL_LOG_LEVEL_LEVEL1, "%s:%d: SysCall Errno %d.\n", __func__, __LINE__, errno);
    return VKL_ERROR_INVALID_FILE_NAME;
  }
  if (close(fd) != 0) vklLogError(VKL_LOG_LEVEL_LEVEL1, "%s:%d: SysCall Errno %d.\n", __func__, __LINE__, errno);
  return vklFtpPut(Dotted(address).c_str(), path);
}

ERRORTYPE vklNewPlotterMsgProc(const uint8_t *payload)
{
  if (payload == nullptr) {
    vklLogError(VKL_LOG_LEVEL_LEVEL3, "%s:%d: Invalid message contents  \n", __func__, __LINE__);
    return VKL_ERROR_INVALID_ADDRESS;
  }
  uint32_t address;
  // Copied bytewise because the payload starts one byte into the message text and need not be
  // aligned for a 32-bit read.
  std::memcpy(&address, payload, 4);
  vklLogError(VKL_LOG_LEVEL_LEVEL3, "%s:%d: %s plotter entered the network\n", __func__, __LINE__,
              Dotted(address).c_str());
  char name[VKL_MAX_FILE_NAME_LEN] = {};
  uint32_t server = VKL_INVALID_IP_ADDR;
  Locked([&](PLOTTERDB *db) {
    if (vklRawOrder(address) < vklRawOrder(db->u32ServerIPAddress)) {
      db->u32ServerIPAddress = address;
      vklLogError(VKL_LOG_LEVEL_LEVEL3, "%s:%d: New Server is %s \n", __func__, __LINE__, Dotted(address).c_str());
    }
    vklDbSafeName(db->au8SyncFileName, name);
  });
  // Empty when the name was unset or rejected by vklDbSafeName, and also when the lock could not
  // be taken.
  if (name[0] == '\0') {
    vklLogError(VKL_LOG_LEVEL_LEVEL1, "%s:%d: Sync File not present \n", __func__, __LINE__);
    return VKL_ERROR_INVALID_FILE_NAME;
  }
  if (UploadWithRetries(address, name) != 0) {
    // Counts once per plotter, after the retries are used up, not once per attempt.
    Locked(vklDbCountMissedUpload);
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Ftp upload failed \n", __func__, __LINE__);
    return VKL_ERROR_ALIGN_FAIL;
  }
  // Read again because the lock was free during the upload and the server may have changed since.
  Locked([&](PLOTTERDB *db) { server = db->u32ServerIPAddress; });
  const ERRORTYPE r = vklUpldPktTx(address, server, name);
  if (r != 0) vklLogError(VKL_LOG_LEVEL_LEVEL3, "%s:%d: UpldPktTx returned error  %lx \n", __func__, __LINE__, (long)r);
  return r;
}

ERRORTYPE vklAlignFileMsgProc(const uint8_t *payload)
{
  // Cleared before the loop, so a value left by an earlier update cannot stop this distribution at
  // its first plotter.
  gbVklNewUpdateAvail = VKL_FALSE;
  if (payload == nullptr) {
    vklLogError(VKL_LOG_LEVEL_LEVEL3, "%s:%d: Invalid message contents  \n", __func__, __LINE__);
    return VKL_ERROR_INVALID_ADDRESS;
  }
  char path[VKL_MAX_FILE_NAME_LEN + 1] = {};
  // Copies all 104 bytes whatever the name's length, so the payload must hold that many; the next
  // line cuts the name to 103 characters.
  std::memcpy(path, payload, VKL_MAX_FILE_NAME_LEN);
  path[VKL_MAX_FILE_NAME_LEN - 1] = '\0';
  if (path[0] == '\0') {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Invalid file name  \n", __func__, __LINE__);
    return VKL_ERROR_INVALID_FILE_NAME;
  }
  ERRORTYPE r = VKL_ERROR_NO_ERROR;
  for (int i = 0; i < VKL_MAX_PLOTTERS; ++i) {
    if (gbVklNewUpdateAvail == VKL_TRUE) {
      vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Aborting ongoing align.\n", __func__, __LINE__);
      break;
    }
    uint32_t owner = VKL_INVALID_IP_ADDR;
    bool take = false;
    // The lock is taken anew for each slot, so the walk sees plotters that joined or left during
    // earlier uploads. If the lock fails, `take` stays false and the slot is passed over.
    Locked([&](PLOTTERDB *db) {
      const NeighbourInfo &e = db->strNeighbourList[i];
      owner = e.strPlotter.u32OwnerIPAddress;
      take = e.eConnected == CONNECTED && owner != db->u32PlotterAddress;
    });
    if (!take) continue;
    vklLogError(VKL_LOG_LEVEL_LEVEL3, "%s:%d: Plotter %s connected\n", __func__, __LINE__, Dotted(owner).c_str());
    r = UploadWithRetries(owner, path);
    if (r != 0) {
      Locked(vklDbCountMissedUpload);
      vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: File upload to plotter %s failed\n", __func__, __LINE__,
                  Dotted(owner).c_str());
      // One plotter's failure does not keep the file from the others.
      continue;
    }
    uint32_t server = VKL_INVALID_IP_ADDR;
    Locked([&](PLOTTERDB *db) { server = db->u32ServerIPAddress; });
    r = vklUpldPktTx(owner, server, path);
    if (r != 0)
      vklLogError(VKL_LOG_LEVEL_LEVEL3, "%s:%d: UpldPktTx returned error  %lx for plotter %s \n", __func__, __LINE__,
                  (long)r, Dotted(owner).c_str());
  }
  return r;
}

void vklFileSyncDispatch(const uint8_t *text)
{
  // Byte 0 is the kind and the payload starts at byte 1. The handlers' results are dropped here,
  // as they log their own failures.
  if (text[0] == VKL_MSGQ_PLOTTER_ENTRY_MSG) {
    vklNewPlotterMsgProc(text + 1);
  } else if (text[0] == VKL_MSGQ_FILE_ALIGN_MSG) {
    vklAlignFileMsgProc(text + 1);
  } else {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s : %d Invalid message rcvd\n", __func__, __LINE__);
  }
}

// How often the server's thread looks at the empty queue. Short, because
// every route change waits for it once on its way to the other plotters.
constexpr int kQueuePollMs = 20;

void *vklFileSyncThread(void *)
{
  const int idleMs = vklHelloIntervalMs() < VKL_HELLO_INTERVAL * 1000 ? vklHelloIntervalMs() : 5000;
  while (!gbNetUsrModuleClose) {
    CheckWaitingHosts();
    bool server = false;
    Locked([&](PLOTTERDB *db) {
      // The validity test matters because a reset database holds VKL_INVALID_IP_ADDR as server; an
      // unset own address would otherwise compare equal to it.
      server = vklValidAddress(db->u32PlotterAddress) && db->u32PlotterAddress == db->u32ServerIPAddress;
    });
    if (!server) {
      // The queue is not read here, so messages stay in it while another plotter is the server.
      SleepMs(idleMs);
      continue;
    }
    MSG msg{};
    // Type 0 takes the oldest message of any type. IPC_NOWAIT keeps the loop free to see the stop
    // flag and a change of server, and the size counts the text without the leading long.
    const ssize_t n = msgrcv(gs32MsgQID, &msg, VKL_MSG_BUF_SIZE, 0, MSG_NOERROR | IPC_NOWAIT);
    if (n < 0) {
      if (errno == ENOMSG || errno == EINTR) {
        // Nothing queued: look again soon (a queued file waits at most
        // this long before its distribution starts), and whether this
        // plotter is still the server.
        SleepMs(idleMs < kQueuePollMs ? idleMs : kQueuePollMs);
        continue;
      }
      vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s: %dMessage receive error\n", __func__, __LINE__);
      if (errno == EINVAL || errno == EIDRM) break;
      continue;
    }
    vklFileSyncDispatch(msg.au8Msg);
  }
  // Reached through the stop flag and through the break alike, so the flag reports either end of
  // the thread.
  gbFileSyncThreadClose = true;
  return nullptr;
}
