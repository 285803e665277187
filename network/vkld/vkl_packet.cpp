// The handlers of hello and upload packets, the neighbour table's ageing,
// the server election and the messages to the file-sync thread.
#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/msg.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "kernel/devices/sys_path.h"
#include "network/vkld/vkl_client.h"
#include "network/vkld/vkl_ipc.h"
#include "network/vkld/vkl_log.h"
#include "network/vkld/vkl_net.h"
#include "network/vkld/vkl_peers.h"
#include "userdata/routes/rt_share_format.h"

namespace {

// Returns a string by value, so a caller can pass `Dotted(x).c_str()` as a log argument: the
// temporary lives until the end of that call.
std::string Dotted(uint32_t address)
{
  char text[INET_ADDRSTRLEN] = {};
  in_addr a{};
  a.s_addr = address;
  inet_ntop(AF_INET, &a, text, sizeof text);
  return text;
}

// Copies `n` bytes into a zeroed MSG and queues it at the fixed size VKL_MSG_BUF_SIZE, so the
// receiver finds zeros behind a short body. `n` is not checked here: a caller must keep its body
// within au8Msg.
ERRORTYPE Send(const uint8_t *body, size_t n)
{
  MSG msg{};
  // System V queues accept only a message type above zero; msgsnd fails with EINVAL otherwise.
  msg.u32MsgType = 1;
  std::memcpy(msg.au8Msg, body, n);
  // Never blocks: a full queue must not stop the network loop.
  if (msgsnd(gs32MsgQID, &msg, VKL_MSG_BUF_SIZE, IPC_NOWAIT) != 0) {
    vklLogError(VKL_LOG_LEVEL_LEVEL1, "%s:%d: SysCall Errno %d.\n", __func__, __LINE__, errno);
    vklLogError(VKL_LOG_LEVEL_LEVEL1, "%s : %d Message send fail\n", __func__, __LINE__);
    return VKL_ERROR_MSG_SND_FAIL;
  }
  return VKL_ERROR_NO_ERROR;
}

// `function` is the caller's __func__, so the log names the handler whose unlock failed. Callers
// return this code in preference to their own result.
ERRORTYPE Unlock(const char *function)
{
  if (vklSemUnlock(gs32SemID) != 0) {
    vklLogError(VKL_LOG_LEVEL_LEVEL1, "%s:%d: Semaphore Unlock failed \n", function, __LINE__);
    return VKL_ERROR_SEM_UNLOCK_FAIL;
  }
  return VKL_ERROR_NO_ERROR;
}

// A directory of the tree opened without following a link at its end.
int OpenDir(const std::string &board)
{
  return open(sys_HostPath(board.c_str()).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The received file TEMP/<name> (`in` the folder) read whole and checked
// as a route-sharing file: its length word and the shape of its records.
bool ReceivedFileOk(int in, const char *name)
{
  const int fd = openat(in, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  // One byte more than the largest file: a longer file is refused.
  uint8_t bytes[RT_SHARE_MAX + 4 + 1];
  size_t length = 0;
  // read may deliver less than asked, so it is repeated until the end of the file or a full
  // buffer. An interrupted read is retried; another error ends the loop like an end of file, and
  // the bytes read so far go to the length check.
  while (length < sizeof bytes) {
    const ssize_t n = read(fd, bytes + length, sizeof bytes - length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    length += (size_t)n;
  }
  close(fd);
  // Negative when fewer than 4 bytes were read, the length word promises more than is there, or
  // the body exceeds RT_SHARE_MAX. A 104-byte file gives 100 whether its word says 100 (the body)
  // or 104 (the whole file).
  const int32_t body = vklAlignedLength(bytes, length, RT_SHARE_MAX);
  return body >= 0 && rt_ShareFileShapeOk(bytes + 4, body);
}

// Moves TEMP/<name> to ROUTES/<name>: 0, 12 (a link, folder or device
// there, or a file that is not a route-sharing file) or 46 (missing, or the
// move failed).
ERRORTYPE MoveReceived(const char *name)
{
  const std::string dir = std::string(VKL_DIR);
  const int in = OpenDir(dir + VKL_FTP_IN_DIR);
  const int out = OpenDir(dir + VKL_FTP_DIR);
  ERRORTYPE r = VKL_ERROR_NO_ERROR;
  struct stat st {};
  if (in < 0 || out < 0) {
    r = VKL_ERROR_FILE_COPY_FAILED;
  } else if (fstatat(in, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
    r = VKL_ERROR_FILE_COPY_FAILED;
  } else if (!S_ISREG(st.st_mode)) {
    // The type is tested before ReceivedFileOk opens the name: opening a FIFO for reading would
    // wait for a writer while the upload handler holds the semaphore.
    r = VKL_ERROR_INVALID_FILE_NAME;
  } else if (!ReceivedFileOk(in, name)) {
    vklLogLimited(VKL_LOGKIND_BAD_FILE, VKL_LOG_LEVEL_LEVEL2, "%s:%d: Received file %s refused: not a route file.\n",
                  __func__, __LINE__, name);
    r = VKL_ERROR_INVALID_FILE_NAME;
  } else if (renameat(in, name, out, name) != 0) {
    // The rename replaces a file of the same name in ROUTES in one step, so a reader there sees
    // the old or the new file, never a half-written one.
    r = VKL_ERROR_FILE_COPY_FAILED;
  }
  // Both folders are opened before either is tested, so one may be open while the other failed;
  // each is closed on its own.
  if (in >= 0) close(in);
  if (out >= 0) close(out);
  return r;
}

}  // namespace

// The character set has no '/', so a name cannot lead out of its folder. The limit of 82 also fits
// the database field: 10 characters of VKL_DIR, 11 of VKL_FTP_DIR and 82 of name make 103, leaving
// one byte for the terminator.
bool vklReceivedNameOk(const char *name, size_t n)
{
  if (name == nullptr || n < 1 || n > (size_t)VKL_MAX_RECEIVED_NAME) return false;
  // Refusing a leading dot also rules out "." and "..", which the character set alone would let
  // through.
  if (name[0] == '-' || name[0] == '.') return false;
  for (size_t i = 0; i < n; ++i) {
    const char c = name[i];
    const bool ok =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

uint32_t vklLowestConnected(const PLOTTERDB *db)
{
  // The invalid marker doubles as the start value, so the scan relies on it ordering above the
  // valid addresses.
  uint32_t best = VKL_INVALID_IP_ADDR;
  for (int i = 0; i < VKL_MAX_PLOTTERS; ++i) {
    const NeighbourInfo &e = db->strNeighbourList[i];
    if (e.eConnected != CONNECTED) continue;
    const uint32_t owner = e.strPlotter.u32OwnerIPAddress;
    if (vklValidAddress(owner) && vklRawOrder(owner) < vklRawOrder(best)) best = owner;
  }
  return best;
}

ERRORTYPE vklHelloPktProc(const uint8_t *pkt, uint32_t sender)
{
  if (pkt == nullptr) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Invalid pointer passed.\n", __func__, __LINE__);
    return VKL_ERROR_INVALID_ADDRESS;
  }
  if (!vklValidAddress(sender)) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Invalid IP Addr passed.\n", __func__, __LINE__);
    return VKL_ERROR_INVALID_IP_ADDR;
  }
  // A host joins the table only once it has shown it is a plotter; until
  // then its hellos only ask for the check.
  if (!vklPeerHeard(sender, gpstrPlotterDB->u32PlotterAddress)) return VKL_ERROR_NO_ERROR;
  // vklPeerHeard has released the peer table's mutex by now, so it is not held while waiting for
  // the semaphore. vklPeriodicFuncProcess nests them the other way, taking that mutex with the
  // semaphore held.
  ERRORTYPE r = vklSemLock(gs32SemID);
  if (r != 0) return r;
  PLOTTERDB *db = gpstrPlotterDB;
  NeighbourInfo *entry = nullptr;
  bool created = false;
  // The whole table is searched for the sender before a free slot is taken; otherwise a host
  // behind a freed slot would get a second entry.
  for (int i = 0; i < VKL_MAX_PLOTTERS && entry == nullptr; ++i)
    if (db->strNeighbourList[i].strPlotter.u32OwnerIPAddress == sender) entry = &db->strNeighbourList[i];
  if (entry != nullptr) {
    entry->s8AgeCount = VKL_NEIGHBOUR_EXPIRY_TIMEOUT;
    entry->eConnected = CONNECTED;
  } else {
    for (int i = 0; i < VKL_MAX_PLOTTERS && entry == nullptr; ++i) {
      // A slot is free when its owner is VKL_INVALID_IP_ADDR, not when eConnected says so; code
      // that drops an entry must therefore reset the address too. With no free slot the hello is
      // ignored and the result is still 0.
      if (db->strNeighbourList[i].strPlotter.u32OwnerIPAddress != VKL_INVALID_IP_ADDR) continue;
      entry = &db->strNeighbourList[i];
      std::memset(&entry->strPlotter, 0, sizeof entry->strPlotter);
      entry->strPlotter.u32OwnerIPAddress = sender;
      entry->eConnected = CONNECTED;
      entry->s8AgeCount = VKL_NEIGHBOUR_EXPIRY_TIMEOUT;
      created = true;
    }
  }
  if (entry != nullptr) {
    entry->strPlotter.reserved0 = 0;
    std::memset(entry->strPlotter.reserved, 0, sizeof entry->strPlotter.reserved);
    // Only the server greets a newcomer: it sends a hello at once instead of at the next periodic
    // run, and tells the file-sync thread of the new plotter. A failure of either leaves the entry
    // in place and the result unchanged.
    if (created && db->u32PlotterAddress == db->u32ServerIPAddress) {
      vklHelloPktTx();
      vklNewEntryMsgSend(sender);
    }
  }
  return Unlock(__func__);
}

// Holds the semaphore from the name check to the last database write, and changes the database
// only after the file has been moved. `pkt` must be a full zero-filled buffer of VKL_MAX_PKT_SIZE
// bytes, since the name's length is searched up to its end.
ERRORTYPE vklFileUpldPktProc(const uint8_t *pkt)
{
  if (pkt == nullptr) return VKL_ERROR_INVALID_ADDRESS;
  ERRORTYPE r = vklSemLock(gs32SemID);
  if (r != 0) return r;
  PLOTTERDB *db = gpstrPlotterDB;
  uint32_t server;
  std::memcpy(&server, pkt + 2, 4);
  // The count is taken as a signed byte: L = 16 gives a 12-byte name, L = 4 gives 0, L = 2 gives
  // -2 and L = 200 gives -60; the last three are refused below.
  const int n = (int8_t)(uint8_t)(pkt[1] - 4);
  const char *name = reinterpret_cast<const char *>(pkt + 6);
  // The counted length must equal the distance to the first zero byte. This refuses a name with a
  // zero inside and ensures a terminator behind it, so `name` can be used as a C string from here
  // on.
  if (n <= 0 || (size_t)n != strnlen(name, VKL_MAX_PKT_SIZE - 6) || !vklReceivedNameOk(name, (size_t)n)) {
    vklLogLimited(VKL_LOGKIND_BAD_NAME, VKL_LOG_LEVEL_LEVEL2, "%s:%d: Invalid file received for update.\n", __func__,
                  __LINE__);
    r = VKL_ERROR_INVALID_FILE_NAME;
  } else {
    r = MoveReceived(name);
    if (r == VKL_ERROR_INVALID_FILE_NAME) {
      vklLogLimited(VKL_LOGKIND_BAD_NAME, VKL_LOG_LEVEL_LEVEL2, "%s:%d: Invalid file received for update.\n", __func__,
                    __LINE__);
    } else if (r != 0) {
      vklLogLimited(VKL_LOGKIND_RENAME, VKL_LOG_LEVEL_LEVEL2, "%s:%d: Received file could not be moved.\n", __func__,
                    __LINE__);
    }
  }
  if (r == 0) {
    const std::string final = std::string(VKL_DIR) + VKL_FTP_DIR + name;
    // The sender's word on the server stands only when it agrees with the
    // table: the lowest connected plotter.
    const uint32_t lowest = vklLowestConnected(db);
    if (server == lowest) {
      db->u32ServerIPAddress = server;
    } else {
      // Only the server field is ignored; the file has already been moved and is still recorded
      // below.
      vklLogLimited(VKL_LOGKIND_SERVER_FIELD, VKL_LOG_LEVEL_LEVEL2,
                    "%s:%d: Server %s named by the upload ignored: lowest plotter is %s.\n", __func__, __LINE__,
                    Dotted(server).c_str(), Dotted(lowest).c_str());
    }
    std::memset(db->au8SyncFileName, 0, VKL_MAX_FILE_NAME_LEN);
    std::memset(db->au8LastAlignFile, 0, VKL_MAX_FILE_NAME_LEN);
    std::memcpy(db->au8SyncFileName, final.c_str(), final.size());
    std::memcpy(db->au8LastAlignFile, final.c_str(), final.size());
    // Decided after the server field may have changed above. Plotters other than the server just
    // record the file name; the server also queues the distribution.
    if (db->u32PlotterAddress == db->u32ServerIPAddress) {
      // Raised before the message is queued: raised afterwards, it could stop the distribution of
      // this very file.
      gbVklNewUpdateAvail = VKL_TRUE;
      std::memset(db->au8UpdateSyncFileName, 0, VKL_MAX_FILE_NAME_LEN);
      std::memcpy(db->au8UpdateSyncFileName, final.c_str(), final.size());
      if (vklAlignFileMsgSend(final.c_str()) != 0) {
        vklLogError(VKL_LOG_LEVEL_LEVEL1, "%s:%d: AlignFileMsg Send failed.\n", __func__, __LINE__);
        r = VKL_ERROR_MSG_SND_FAIL;
      }
    }
    // This is the acknowledgement UpdateSyncFile waits for: it polls the flag and reports
    // VKL_ERROR_UPDATE_ERROR when it stays set too long.
    if (db->bUpdateSyncInitFlg == VKL_TRUE) db->bUpdateSyncInitFlg = VKL_FALSE;
  }
  const ERRORTYPE u = Unlock(__func__);
  return u != 0 ? u : r;
}

ERRORTYPE vklNeighbourDrop(uint32_t address)
{
  PLOTTERDB *db = gpstrPlotterDB;
  ERRORTYPE r = VKL_ERROR_NO_ERROR;
  for (int i = 0; i < VKL_MAX_PLOTTERS; ++i) {
    NeighbourInfo &e = db->strNeighbourList[i];
    if (e.eConnected != CONNECTED || e.strPlotter.u32OwnerIPAddress != address) continue;
    e.eConnected = NOTCONNECTED;
    e.s8AgeCount = 0;
    e.strPlotter.reserved0 = 0;
    std::memset(e.strPlotter.reserved, 0, sizeof e.strPlotter.reserved);
    e.strPlotter.u32OwnerIPAddress = VKL_INVALID_IP_ADDR;
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Plotter %s passed over: it failed a plotter's work.\n", __func__,
                __LINE__, Dotted(address).c_str());
    // The entry is already cleared here, so the election cannot choose the dropped plotter again.
    if (address == db->u32ServerIPAddress) r = vklServerElect();
  }
  return r;
}

// Runs under the caller's lock. Each run takes one off an entry's count, which a hello sets back
// to the full value; an entry goes when the count falls below zero. From a count of 3, three runs
// leave 2, 1 and 0, and the fourth drops it.
ERRORTYPE vklUpdateNeighboursList(void)
{
  PLOTTERDB *db = gpstrPlotterDB;
  ERRORTYPE r = VKL_ERROR_NO_ERROR;
  for (int i = 0; i < VKL_MAX_PLOTTERS; ++i) {
    NeighbourInfo &e = db->strNeighbourList[i];
    if (e.eConnected != CONNECTED) continue;
    e.s8AgeCount = (int8_t)(e.s8AgeCount - 1);
    if (e.s8AgeCount >= 0) continue;
    // Kept before the slot is cleared, for the log and the comparison with the server.
    const uint32_t owner = e.strPlotter.u32OwnerIPAddress;
    e.eConnected = NOTCONNECTED;
    e.s8AgeCount = 0;
    e.strPlotter.reserved0 = 0;
    std::memset(e.strPlotter.reserved, 0, sizeof e.strPlotter.reserved);
    e.strPlotter.u32OwnerIPAddress = VKL_INVALID_IP_ADDR;
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Plotter %s gone.\n", __func__, __LINE__, Dotted(owner).c_str());
    // The election may pick a plotter further down the table that is itself about to expire; when
    // the loop reaches it, it is the server and a new election follows.
    if (owner == db->u32ServerIPAddress) r = vklServerElect();
  }
  return r;
}

ERRORTYPE vklServerElect(void)
{
  PLOTTERDB *db = gpstrPlotterDB;
  uint32_t candidate = db->strNeighbourList[0].strPlotter.u32OwnerIPAddress;
  if (db->strNeighbourList[0].eConnected != CONNECTED) candidate = VKL_INVALID_IP_ADDR;
  for (int i = 1; i < VKL_MAX_PLOTTERS; ++i) {
    const NeighbourInfo &e = db->strNeighbourList[i];
    if (e.eConnected == CONNECTED && vklRawOrder(e.strPlotter.u32OwnerIPAddress) < vklRawOrder(candidate))
      candidate = e.strPlotter.u32OwnerIPAddress;
  }
  // Stored before the file message is tried, so the election stands even if this function returns
  // an error. With no plotter connected the invalid marker is stored.
  db->u32ServerIPAddress = candidate;
  vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Server elected: %s.\n", __func__, __LINE__, Dotted(candidate).c_str());
  // When this plotter wins, it queues its current sync file for distribution. An empty name makes
  // vklAlignFileMsgSend return VKL_ERROR_INVALID_FILE_NAME, which the caller sees as the
  // election's code.
  if (vklValidAddress(candidate) && candidate == db->u32PlotterAddress) {
    char name[VKL_MAX_FILE_NAME_LEN];
    vklDbSafeName(db->au8SyncFileName, name);
    return vklAlignFileMsgSend(name);
  }
  return VKL_ERROR_NO_ERROR;
}

ERRORTYPE vklPeriodicFuncProcess(void)
{
  ERRORTYPE r = vklSemLock(gs32SemID);
  if (r != 0) return r;
  // Counts runs up to the first election. From 0, nine runs only count; the tenth reaches 10, sets
  // the timer to 20 and elects. As 20 is above the limit, this block is then skipped.
  if (gs32ServerAlignTimer <= VKL_WAIT_FOR_SERVER_ALIGN_TIMEOUT) {
    ++gs32ServerAlignTimer;
    if (gs32ServerAlignTimer >= VKL_WAIT_FOR_SERVER_ALIGN_TIMEOUT) {
      gs32ServerAlignTimer = VKL_SERVER_ALIGN_DONE;
      if (vklServerElect() != 0)
        vklLogError(VKL_LOG_LEVEL_LEVEL1, "%s:%d:Error occured in ServerElect.\n", __func__, __LINE__);
    }
  }
  if (vklUpdateNeighboursList() != 0)
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Error occured during updating.\n", __func__, __LINE__);
  // A server that did not take or answer this plotter's update is passed
  // over until it has shown again that it is a plotter.
  const uint32_t failed = vklDbFailedServer(gpstrPlotterDB);
  if (failed != 0) {
    // Cleared first so that one report, written by UpdateSyncFile, is acted on once. This
    // plotter's own address is never passed over.
    vklDbSetFailedServer(gpstrPlotterDB, 0);
    if (vklValidAddress(failed) && failed != gpstrPlotterDB->u32PlotterAddress) {
      // Both steps are needed: the drop frees the table entry, and the refused state keeps the
      // host's next hello from putting it straight back.
      vklPeerFailed(failed);
      vklNeighbourDrop(failed);
    }
  }
  // Once the first election is done, the server follows the table: a
  // lower plotter heard since, or a server that is not the lowest (taken
  // from an upload packet), is set right here.
  if (gs32ServerAlignTimer == VKL_SERVER_ALIGN_DONE &&
      gpstrPlotterDB->u32ServerIPAddress != vklLowestConnected(gpstrPlotterDB)) {
    if (vklServerElect() != 0)
      vklLogError(VKL_LOG_LEVEL_LEVEL1, "%s:%d:Error occured in ServerElect.\n", __func__, __LINE__);
  }
  // From here `r` is the hello's result, which becomes the return value; election and ageing
  // errors above are only logged.
  r = vklHelloPktTx();
  if (r != 0)
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Hello packet tx failed with errno %ld.\n", __func__, __LINE__, (long)r);
  const ERRORTYPE u = Unlock(__func__);
  return u != 0 ? u : r;
}

ERRORTYPE vklNewEntryMsgSend(uint32_t address)
{
  if (!vklValidAddress(address)) return VKL_ERROR_INVALID_IP_ADDR;
  uint8_t body[5] = {VKL_MSGQ_PLOTTER_ENTRY_MSG};
  // The address is copied byte for byte as stored, without a change of byte order, behind the
  // one-byte message kind.
  std::memcpy(body + 1, &address, 4);
  return Send(body, sizeof body);
}

ERRORTYPE vklAlignFileMsgSend(const char *path)
{
  if (path == nullptr) return VKL_ERROR_INVALID_ADDRESS;
  if (path[0] == '\0') {
    vklLogError(VKL_LOG_LEVEL_LEVEL1, "%s : %d Invalid File name to align\n", __func__, __LINE__);
    return VKL_ERROR_INVALID_FILE_NAME;
  }
  uint8_t body[1 + VKL_MAX_FILE_NAME_LEN] = {VKL_MSGQ_FILE_ALIGN_MSG};
  // Copies at most VKL_MAX_FILE_NAME_LEN - 1 characters, so the last byte of the zeroed body
  // remains as terminator; a longer path is cut.
  const size_t n = strnlen(path, VKL_MAX_FILE_NAME_LEN - 1);
  std::memcpy(body + 1, path, n);
  return Send(body, sizeof body);
}
