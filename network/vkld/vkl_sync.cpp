// The route sharing file calls of the client interface (main program only);
// see vkl_client.h.
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "kernel/devices/sys_path.h"
#include "network/vkld/vkl_client.h"
#include "network/vkld/vkl_filesync.h"
#include "network/vkld/vkl_ipc.h"
#include "network/vkld/vkl_net.h"

namespace {

// Received files larger than this are not read further: a route file is
// at most 5120 bytes.
constexpr size_t kReadLimit = 1 << 20;

// A name of 1 to 103 characters (the database field keeps its terminator)
// that opens for reading.
ERRORTYPE CheckName(const char *name)
{
  if (name == nullptr) return VKL_ERROR_INVALID_ADDRESS;
  const size_t n = strnlen(name, VKL_MAX_FILE_NAME_LEN);
  if (n < 1 || n >= (size_t)VKL_MAX_FILE_NAME_LEN) return VKL_ERROR_INVALID_FILE_NAME;
  FILE *f = std::fopen(sys_HostPath(name).c_str(), "rb");
  if (f == nullptr) return VKL_ERROR_INVALID_FILE_NAME;
  std::fclose(f);
  return VKL_ERROR_NO_ERROR;
}

void Store(char *field, const char *name)
{
  std::memset(field, 0, VKL_MAX_FILE_NAME_LEN);
  std::memcpy(field, name, strnlen(name, VKL_MAX_FILE_NAME_LEN - 1));
}

bool ReadAll(const char *path, std::string *out)
{
  const int fd = open(path, O_RDONLY);
  if (fd < 0) return false;
  char buf[4096];
  ssize_t n;
  while (out->size() < kReadLimit && (n = read(fd, buf, sizeof buf)) > 0) out->append(buf, (size_t)n);
  close(fd);
  return true;
}

}  // namespace

uint32_t GetServerIPAddress(void)
{
  uint32_t server = VKL_INVALID_IP_ADDR;
  if (vklWithDatabase(
          __func__, [&](PLOTTERDB *db) { server = db->u32ServerIPAddress; }, false) != 0)
    return VKL_INVALID_IP_ADDR;
  return server;
}

ERRORTYPE GetMissedUploads(uint32_t *pCount)
{
  if (pCount == nullptr) return VKL_ERROR_INVALID_ADDRESS;
  *pCount = 0;
  return vklWithDatabase(
      __func__, [&](PLOTTERDB *db) { *pCount = vklDbMissedUploads(db); }, false);
}

ERRORTYPE SetSyncFile(const char *FileName)
{
  const ERRORTYPE r = CheckName(FileName);
  if (r != 0) return r;
  return vklWithDatabase(
      __func__, [&](PLOTTERDB *db) { Store(db->au8SyncFileName, FileName); }, true);
}

ERRORTYPE UpdateSyncFile(const char *FileName)
{
  ERRORTYPE r = CheckName(FileName);
  if (r != 0) return r;
  uint32_t server = VKL_INVALID_IP_ADDR;
  r = vklWithDatabase(
      __func__,
      [&](PLOTTERDB *db) {
        Store(db->au8UpdateSyncFileName, FileName);
        server = db->u32ServerIPAddress;
      },
      false);
  if (r != 0) return r;
  r = vklFtpUpload(server, FileName);
  if (r == VKL_ERROR_FTP_NOT_CONNECTED || r == VKL_ERROR_FTP_PUT_FAILED) {
    // The server did not take the file: the daemon passes it over.
    vklWithDatabase(
        __func__, [&](PLOTTERDB *db) { vklDbSetFailedServer(db, server); }, true);
  }
  if (r != 0) return r;
  r = vklShMemInit();
  if (r != 0) return r;
  PLOTTERDB *db = gpstrAPIPlotterDB;
  db->bUpdateSyncInitFlg = VKL_TRUE;
  r = vklUpldPktTx(server, server, FileName);
  // The daemon clears the flag when the server's upload packet for this
  // file comes back; it is looked at ten times a second.
  bool acknowledged = false;
  for (int tick = 0; tick < VKL_WAIT_FOR_UPDATE_ACK * 10 && r == 0; ++tick) {
    const timespec step{0, 100 * 1000 * 1000};
    nanosleep(&step, nullptr);
    if (db->bUpdateSyncInitFlg == VKL_FALSE) {
      acknowledged = true;
      break;
    }
  }
  if (r == 0 && !acknowledged) r = VKL_ERROR_UPDATE_ERROR;
  vklShmClose();
  if (r == VKL_ERROR_UPDATE_ERROR)
    vklWithDatabase(
        __func__, [&](PLOTTERDB *d) { vklDbSetFailedServer(d, server); }, true);
  return r;
}

int32_t vklAlignedLength(const uint8_t *bytes, size_t length, uint32_t room)
{
  if (bytes == nullptr || length < 4) return -1;
  const uint32_t n = (uint32_t)bytes[0] | (uint32_t)bytes[1] << 8 | (uint32_t)bytes[2] << 16 | (uint32_t)bytes[3] << 24;
  const size_t after = length - 4;
  size_t deliver;
  if (n <= after) {
    deliver = n;  // the count of what follows (bytes behind it ignored)
  } else if (n == length) {
    deliver = after;  // the whole file's length, as a new file's writer puts it
  } else {
    return -1;  // cut short
  }
  if (deliver > room) return -2;
  return (int32_t)deliver;
}

ERRORTYPE AlignSyncFile(uint8_t *pBuffer, uint32_t *pSize)
{
  if (pSize == nullptr) return VKL_ERROR_INVALID_ADDRESS;
  const uint32_t room = *pSize;
  *pSize = 0;
  if (pBuffer == nullptr) return VKL_ERROR_INVALID_ADDRESS;
  return vklWithDatabase(
      __func__,
      [&](PLOTTERDB *db) {
        char name[VKL_MAX_FILE_NAME_LEN];
        if (!vklDbSafeName(db->au8LastAlignFile, name)) return;
        std::string bytes;
        if (!ReadAll(sys_HostPath(name).c_str(), &bytes)) return;
        const int32_t n = vklAlignedLength(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size(), room);
        if (n == -2) return;  // kept for a larger buffer
        if (n < 0) {
          std::fprintf(stderr, "%s:%d: received file %s refused: shorter than its length word\n", __func__, __LINE__,
                       name);
        } else {
          std::memcpy(pBuffer, bytes.data() + 4, (size_t)n);
          *pSize = (uint32_t)n;
        }
        db->au8LastAlignFile[0] = '\0';
      },
      false);
}
