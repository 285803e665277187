// The one line a plotter on a host tree prints when it starts.
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kernel/devices/sys_path.h"

namespace {

std::atomic<bool> announced{false};
std::atomic<bool> realTimeRefused{false};

// The folder of the running program, where the host tools are built too.
std::string ProgramFolder()
{
  char self[PATH_MAX] = {};
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return std::string();
  std::string path(self, static_cast<size_t>(n));
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

std::string sys_HostStartLine(bool simulation)
{
  std::string root = sys_RootDir();
  if (root.empty()) return std::string();
  std::string tools = ProgramFolder();
  std::string line = "plotter: host tree " + root + "; ";
  line += simulation ? "input from the NMEA simulator (mnt/CF/log/simul.cnf)"
                     : "input from serial ports 1, 3 and 4 (dev/ttySAC1, dev/ext_uart, dev/ext_uart2)";
  line += "; with PLOTTER_ROOT=" + root + ", " + tools + "fbshot OUT.png takes a screenshot and " + tools +
          "keypress key:CODE sends a key";
  if (realTimeRefused.load()) {
    line += "; the host refused real-time priorities, so tasks run with default scheduling";
  }
  return line;
}

void sys_AnnounceHost(bool simulation)
{
  std::string line = sys_HostStartLine(simulation);
  if (line.empty() || announced.exchange(true)) return;
  std::fprintf(stderr, "%s\n", line.c_str());
}

bool sys_HostLineToCome() { return !announced.load() && !sys_RootDir().empty(); }

void sys_HostNoteRealTimeRefused() { realTimeRefused.store(true); }

uint32_t sys_TreeKeyBase()
{
  const std::string root = sys_RootDir();
  if (root.empty()) return 0;
  char real[PATH_MAX] = {};
  const std::string path = realpath(root.c_str(), real) != nullptr ? std::string(real) : root;
  uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : path) {
    h ^= c;
    h *= 16777619u;
  }
  // Positive, never 0 (a private queue), apart from the small keys of the
  // board and the network daemon; the low four bits carry the queue number.
  return (h & 0x3FFFFFF0u) | 0x40000000u;
}

bool sys_LockHostTree(long *holder)
{
  *holder = 0;
  const std::string root = sys_RootDir();
  if (root.empty()) return true;
  const std::string folder = root + "/var";
  mkdir(folder.c_str(), 0755);
  const std::string path = folder + "/plotter.lock";
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return true;  // a read-only tree: nothing to guard
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    char text[32] = {};
    if (pread(fd, text, sizeof text - 1, 0) > 0) *holder = std::strtol(text, nullptr, 10);
    close(fd);
    return false;
  }
  // Kept open (and locked) for the life of the process.
  char text[32];
  const int n = std::snprintf(text, sizeof text, "%ld\n", (long)getpid());
  if (ftruncate(fd, 0) == 0 && pwrite(fd, text, (size_t)n, 0) != n) {
    // The process id is only a help for the message of a second plotter.
  }
  return true;
}
