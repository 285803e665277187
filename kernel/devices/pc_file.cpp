// Descriptor and path calls of the DOS-style file interface.
#include "kernel/devices/pc_file.h"

#include <fcntl.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <string>

#include "kernel/devices/sys_path.h"

namespace {

// nanosleep writes the time still left back into ts, so a signal only splits the wait: the loop
// goes on with the rest instead of starting a new 10 ms. Any other error ends it.
void pause_10ms()
{
  struct timespec ts = {0, 10 * 1000 * 1000};
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {}
}

}  // namespace

// ---- Descriptors ------------------------------------------------------------

int po_open(const char *path, int flags, int mode)
{
  if (path == nullptr) return -1;
  std::string p = sys_HostPath(path);
  return open(p.c_str(), flags & 0xFFFF, static_cast<mode_t>(mode & 0xFFFF));
}

int po_read(int fd, void *buffer, int count)
{
  // A negative count becomes 0, because converted to size_t it would turn into a huge request. A
  // read of 0 bytes that gives 0 prints the message below just as end of file does.
  ssize_t n = read(fd, buffer, count < 0 ? 0 : static_cast<size_t>(count));
  int result = static_cast<int>(n);
  if (result == 0 || result == -1) {
    std::printf("\n\r ERROR from read : bytes read %d\n\r", result);
    std::fflush(stdout);
    pause_10ms();
  }
  return result;
}

int po_pread(int fd, void *buffer, int count, long offset)
{
  // pread takes its own offset, so po_read and po_lseek calls on the same descriptor are not
  // disturbed.
  ssize_t n = pread(fd, buffer, count < 0 ? 0 : static_cast<size_t>(count), static_cast<off_t>(offset));
  int result = static_cast<int>(n);
  if (result == 0 || result == -1) {
    std::printf("\n\r ERROR from read : bytes read %d\n\r", result);
    std::fflush(stdout);
    pause_10ms();
  }
  return result;
}

int po_write(int fd, const void *bytes, int count)
{
  return static_cast<int>(write(fd, bytes, count < 0 ? 0 : static_cast<size_t>(count)));
}

long po_lseek(int fd, long offset, int whence) { return static_cast<long>(lseek(fd, offset, whence & 0xFFFF)); }

int po_close(int fd) { return close(fd); }

int po_flush(void) { return 1; }

void pc_fsync(int fd)
{
  // Success returns at once; a fifth failure ends the loop without telling the caller, after about
  // 50 ms of pauses.
  for (int attempt = 1; attempt <= 5; ++attempt) {
    if (fsync(fd) == 0) return;
    std::printf("sync fail...%d", attempt);
    std::fflush(stdout);
    pause_10ms();
  }
}

int pc_fstat(int fd, struct stat *status)
{
  // The local copy keeps the other fields of status as the caller left them, and a failed fstat
  // changes nothing.
  struct stat st;
  if (status == nullptr || fstat(fd, &st) != 0) return -1;
  status->st_size = st.st_size;
  return 0;
}

// ---- Paths ---------------------------------------------------------------------

int pc_stat(const char *path, struct stat *status)
{
  if (path == nullptr || status == nullptr) return -1;
  std::string p = sys_HostPath(path);
  int fd = open(p.c_str(), O_RDONLY);
  if (fd < 0) return -1;
  // The result is held in r so that the descriptor is closed whether the query worked or not.
  int r = pc_fstat(fd, status);
  close(fd);
  return r;
}

int pc_isdir(const char *path)
{
  if (path == nullptr) return 0;
  struct stat st;
  return stat(sys_HostPath(path).c_str(), &st) == 0 ? 1 : 0;
}

int pc_mkdir(const char *path)
{
  if (path == nullptr) return 0;
  // An existing directory or a missing parent also makes mkdir fail and gives 0.
  return mkdir(sys_HostPath(path).c_str(), 0777) == 0 ? 1 : 0;
}

int pc_rmdir(const char *path)
{
  if (path == nullptr) return 0;
  return rmdir(sys_HostPath(path).c_str()) == 0 ? 1 : 0;
}

int pc_unlink(const char *path)
{
  if (path == nullptr) return 0;
  return unlink(sys_HostPath(path).c_str()) == 0 ? 1 : 0;
}

int32_t pc_free(const char *path)
{
  if (path == nullptr) return -1;
  struct statfs fs;
  if (statfs(sys_HostPath(path).c_str(), &fs) != 0) return -1;
  // Both factors are widened before multiplying, so a large card does not overflow 32 bits:
  // 4096-byte blocks with 1000000 free give 4096000000, which is above INT32_MAX and comes back as
  // 2147483647.
  unsigned long long bytes = static_cast<unsigned long long>(fs.f_bsize) * static_cast<unsigned long long>(fs.f_bfree);
  if (bytes > static_cast<unsigned long long>(INT32_MAX)) return INT32_MAX;
  return static_cast<int32_t>(bytes);
}

int pc_system_init(void) { return 1; }

void pc_system_close(int) {}
