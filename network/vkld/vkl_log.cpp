// The daemon's log library; see vkl_log.h.
#include "network/vkld/vkl_log.h"

#include <time.h>

#include <atomic>
#include <cstdarg>
#include <cstring>
#include <mutex>

namespace {

bool gbVklLogLibInitialized = false;
FILE *gs32VklLogFd = nullptr;
int geVklLogLevel = VKL_LOG_LEVEL_MIN_LEVEL;

// Writes one line: "LEVEL<n>: " and the caller's text.
int Write(int level, const char *format, va_list args)
{
  if (!gbVklLogLibInitialized) return VKL_ERROR_LOGLIB_NOT_INIT;
  if (level <= VKL_LOG_LEVEL_MIN_LEVEL || level >= VKL_LOG_LEVEL_MAX_LEVEL) return VKL_ERROR_LOGLIB_INVALID_LEVEL;
  if (level > geVklLogLevel) return VKL_ERROR_LOGLIB_LOG_DISABLED;
  char line[VKL_LOG_MSG_LEN];
  std::snprintf(line, sizeof line, "LEVEL%d: %s", level, format);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  const int n = std::vfprintf(gs32VklLogFd, line, args);
#pragma GCC diagnostic pop
  return n <= 0 ? VKL_ERROR_LOGLIB_LOG_FAILED : VKL_ERROR_LOGLIB_NO_ERROR;
}

struct Repeats {
  int64_t lastMs = -1000000;
  uint32_t suppressed = 0;
};
std::mutex gRepeatMutex;
Repeats gRepeats[VKL_LOGKIND_COUNT];

int64_t NowMs()
{
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (int64_t)ts.tv_sec * 1000 + ts.tv_nsec / 1000000;
}

}  // namespace

int vklLogLibInit(FILE *stream, int level)
{
  if (gbVklLogLibInitialized) return VKL_ERROR_LOGLIB_ALREADY_INIT;
  if (level <= VKL_LOG_LEVEL_MIN_LEVEL || level >= VKL_LOG_LEVEL_MAX_LEVEL) return VKL_ERROR_LOGLIB_INVALID_LEVEL;
  if (stream == nullptr) return VKL_ERROR_LOGLIB_LOG_FAILED;
  std::setvbuf(stream, nullptr, _IOLBF, 0);
  if (std::fprintf(stream, "Initialized VKL Log Library\n") <= 0) return VKL_ERROR_LOGLIB_LOG_FAILED;
  gs32VklLogFd = stream;
  geVklLogLevel = level;
  gbVklLogLibInitialized = true;
  return VKL_ERROR_LOGLIB_NO_ERROR;
}

int vklLogLibTerminate(void)
{
  if (!gbVklLogLibInitialized) return VKL_ERROR_LOGLIB_NOT_INIT;
  gs32VklLogFd = nullptr;
  geVklLogLevel = VKL_LOG_LEVEL_MIN_LEVEL;
  gbVklLogLibInitialized = false;
  return VKL_ERROR_LOGLIB_NO_ERROR;
}

int vklLogError(int level, const char *format, ...)
{
  va_list args;
  va_start(args, format);
  const int r = Write(level, format, args);
  va_end(args);
  return r;
}

int vklLogLimited(VklLogKind kind, int level, const char *format, ...)
{
  uint32_t left = 0;
  {
    std::lock_guard<std::mutex> hold(gRepeatMutex);
    Repeats &r = gRepeats[kind];
    const int64_t now = NowMs();
    if (now - r.lastMs < 1000) {
      ++r.suppressed;
      return VKL_ERROR_LOGLIB_LOG_DISABLED;
    }
    left = r.suppressed;
    r.suppressed = 0;
    r.lastMs = now;
  }
  if (left > 0) vklLogError(level, "%s:%d: %u lines like the next one left out.\n", __func__, __LINE__, left);
  va_list args;
  va_start(args, format);
  const int r = Write(level, format, args);
  va_end(args);
  return r;
}

void vklLogLimitReset(void)
{
  std::lock_guard<std::mutex> hold(gRepeatMutex);
  for (Repeats &r : gRepeats) r = Repeats();
}
