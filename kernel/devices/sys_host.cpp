// The one line a plotter on a host tree prints when it starts.
#include <limits.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>

#include "kernel/tasks/qmx.h"
#include "kernel/devices/sys_path.h"

namespace {

std::atomic<bool> announced{false};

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
  line += "; with PLOTTER_ROOT=" + root + ", " + tools + "fbshot OUT.png takes a screenshot and " +
          tools + "keypress key:CODE sends a key";
  if (qmx_RealTimeRefused()) {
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

bool sys_HostLineToCome()
{
  return !announced.load() && !sys_RootDir().empty();
}
