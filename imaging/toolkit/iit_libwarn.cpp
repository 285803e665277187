// Library messages into the log, once per file.
#include "imaging/toolkit/iit_libwarn.h"

#include <cstring>
#include <mutex>
#include <string>
#include <unordered_set>

#include "kernel/devices/sys_log.h"

namespace {

// Files told so far; a card with more damaged files than this starts the
// record again rather than grow it without end.
constexpr size_t kMaxFiles = 4096;

std::mutex sLock;
std::unordered_set<std::string> sTold;
thread_local std::string tSource;

}  // namespace

void iit_LibraryWarning(const char *library, const char *file, const char *text)
{
  std::string name = file != nullptr ? file : tSource.empty() ? "(image in memory)" : tSource;
  {
    std::lock_guard<std::mutex> hold(sLock);
    if (sTold.count(name) != 0) return;
    if (sTold.size() >= kMaxFiles) sTold.clear();
    sTold.insert(name);
  }
  std::string line = text != nullptr ? text : "";
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  sys_Log(SYS_LOG_WARNING, "%s: %s: %s", library, name.c_str(), line.c_str());
}

void iit_SetWarnSource(const char *file) { tSource = file != nullptr ? file : ""; }

void iit_ForgetLibraryWarnings(void)
{
  std::lock_guard<std::mutex> hold(sLock);
  sTold.clear();
}
