// The daemon's log library; see vkl_log.h.
#include "network/vkld/vkl_log.h"

#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstring>
#include <cstdlib>
#include <mutex>
#include <string>

#include "kernel/devices/sys_path.h"

namespace {

// These four values and the stream are set together by vklLogLibInit and undone by
// vklLogLibTerminate. The flag is raised last in the start-up, so Write refuses with
// VKL_ERROR_LOGLIB_NOT_INIT until the stream, level and cap are all in place.
bool gbVklLogLibInitialized = false;
FILE *gs32VklLogFd = nullptr;
int geVklLogLevel = VKL_LOG_LEVEL_MIN_LEVEL;

// Every thread writes through this lock: a line and the trimming of the
// file never interleave.
std::mutex gWriteMutex;
long gCapBytes = VKL_LOG_MAX_BYTES;
long gFileBytes = -1;  // size of the log file; -1 when the stream is not a file

// Keeps the newest half of the file behind a line saying that the older
// lines were dropped. Called with gWriteMutex held, before a line that
// would pass the cap.
void Trim()
{
  // Text still held by the stream must reach the file first, or it would be missing from the size
  // read below and land after the truncation.
  std::fflush(gs32VklLogFd);
  const int fd = fileno(gs32VklLogFd);
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0) return;
  // With a cap of 262144 and a file of 262100 bytes, keep is 131072 and reading starts at byte
  // 131028.
  const long keep = gCapBytes / 2;
  const long from = st.st_size > keep ? (long)st.st_size - keep : 0;
  std::string tail((size_t)(st.st_size - from), '\0');
  const ssize_t got = pread(fd, &tail[0], tail.size(), from);
  tail.resize(got > 0 ? (size_t)got : 0);
  // Whole lines only.
  const size_t cut = tail.find('\n');
  // The read mostly starts inside a line, so everything up to the first line feed goes. A tail
  // without a line feed is dropped whole.
  tail.erase(0, cut == std::string::npos ? tail.size() : cut + 1);
  char said[VKL_LOG_MSG_LEN];
  const int n = std::snprintf(
      said, sizeof said, "LEVEL2: vklLogTrim: older lines dropped (the log is kept under %ld bytes).\n", gCapBytes);
  // On failure the file is still untouched and gFileBytes unchanged, so the next line that would
  // pass the cap tries again.
  if (ftruncate(fd, 0) != 0) return;
  // The stream appends: both writes land at the new end.
  std::string head(said, (size_t)n);
  head += tail;
  size_t done = 0;
  while (done < head.size()) {
    const ssize_t w = write(fd, head.data() + done, head.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) break;
    done += (size_t)w;
  }
  // Counts what was really written, so the cap check stays right after a partial write.
  gFileBytes = (long)done;
}

// Writes one line: "LEVEL<n>: " and the caller's text.
int Write(int level, const char *format, va_list args)
{
  if (!gbVklLogLibInitialized) return VKL_ERROR_LOGLIB_NOT_INIT;
  if (level <= VKL_LOG_LEVEL_MIN_LEVEL || level >= VKL_LOG_LEVEL_MAX_LEVEL) return VKL_ERROR_LOGLIB_INVALID_LEVEL;
  // A larger number means more detail: at level 2, lines of level 3 are dropped.
  if (level > geVklLogLevel) return VKL_ERROR_LOGLIB_LOG_DISABLED;
  char line[VKL_LOG_MSG_LEN];
  std::snprintf(line, sizeof line, "LEVEL%d: %s", level, format);
  char text[4 * VKL_LOG_MSG_LEN];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  int n = std::vsnprintf(text, sizeof text, line, args);
#pragma GCC diagnostic pop
  if (n <= 0) return VKL_ERROR_LOGLIB_LOG_FAILED;
  // vsnprintf answers the length it wanted, not what fitted. With the 512-byte buffer a text of
  // 600 becomes n = 511, and text[510] is made the line feed so that the next line starts on its
  // own.
  if ((size_t)n >= sizeof text) {
    n = (int)sizeof text - 1;
    text[n - 1] = '\n';
  }
  std::lock_guard<std::mutex> hold(gWriteMutex);
  // Uses the size before this line: at a cap of 1024, 1000 bytes plus a line of 40 trims first. A
  // size of -1 switches the trimming off.
  if (gFileBytes >= 0 && gFileBytes + n > gCapBytes) Trim();
  if (std::fwrite(text, 1, (size_t)n, gs32VklLogFd) != (size_t)n) return VKL_ERROR_LOGLIB_LOG_FAILED;
  if (gFileBytes >= 0) gFileBytes += n;
  return VKL_ERROR_LOGLIB_NO_ERROR;
}

// What a burst of each kind is, for the line that ends it.
const char *const kKindNames[VKL_LOGKIND_COUNT] = {
    "datagrams of a wrong length",
    "datagrams from outside the plotter range",
    "datagrams of an unknown type",
    "uploads with a bad name",
    "uploads naming another server",
    "received files that could not be moved",
    "received files that are not route files",
    "datagrams that failed",
    "datagrams from hosts not known as plotters",
};

// The state of one kind of repeated line. `lastMs` is the time of the latest line, written or left
// out, and `left` counts only those left out. Guarded by gBurstMutex.
struct Burst {
  bool on = false;
  int64_t lastMs = 0;
  uint32_t left = 0;
};
std::mutex gBurstMutex;
Burst gBursts[VKL_LOGKIND_COUNT];

// Ends the burst of `kind` (gBurstMutex held): says how many lines it left
// out, when any.
void EndBurst(int kind)
{
  Burst &b = gBursts[kind];
  if (b.on && b.left > 0)
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: %u more lines for %s left out.\n", "vklLogLimited", __LINE__, b.left,
                kKindNames[kind]);
  b = Burst();
}

}  // namespace

int vklLogLibInit(FILE *stream, int level)
{
  if (gbVklLogLibInitialized) return VKL_ERROR_LOGLIB_ALREADY_INIT;
  if (level <= VKL_LOG_LEVEL_MIN_LEVEL || level >= VKL_LOG_LEVEL_MAX_LEVEL) return VKL_ERROR_LOGLIB_INVALID_LEVEL;
  if (stream == nullptr) return VKL_ERROR_LOGLIB_LOG_FAILED;
  // setvbuf has to come before any output on the stream, hence before the greeting.
  std::setvbuf(stream, nullptr, _IOLBF, 0);
  if (std::fprintf(stream, "Initialized VKL Log Library\n") <= 0) return VKL_ERROR_LOGLIB_LOG_FAILED;
  gs32VklLogFd = stream;
  geVklLogLevel = level;
  gCapBytes = vklLogCapBytes();
  struct stat st {};
  // The greeting has already been flushed by its line feed, so the size includes it. A terminal or
  // pipe gets -1 and is never trimmed.
  gFileBytes = fstat(fileno(stream), &st) == 0 && S_ISREG(st.st_mode) ? (long)st.st_size : -1;
  gbVklLogLibInitialized = true;
  return VKL_ERROR_LOGLIB_NO_ERROR;
}

int64_t vklNowMs(void)
{
  // The monotonic clock does not jump when the date is set, so quiet times measured with it hold.
  // 12 s and 345678901 ns give 12345.
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (int64_t)ts.tv_sec * 1000 + ts.tv_nsec / 1000000;
}

long vklLogCapBytes(void)
{
  const char *setting = std::getenv("PLOTTER_VKL_LOG_BYTES");
  if (setting != nullptr && !sys_RootDir().empty()) {
    const long bytes = std::strtol(setting, nullptr, 10);
    // Text that is not a number reads as 0 and, like 500, falls through to the full cap; 4096 is
    // taken.
    if (bytes >= 1024 && bytes <= VKL_LOG_MAX_BYTES) return bytes;
  }
  return VKL_LOG_MAX_BYTES;
}

// Only forgets the stream; closing it stays with the caller of vklLogLibInit.
int vklLogLibTerminate(void)
{
  if (!gbVklLogLibInitialized) return VKL_ERROR_LOGLIB_NOT_INIT;
  std::lock_guard<std::mutex> hold(gWriteMutex);
  gs32VklLogFd = nullptr;
  geVklLogLevel = VKL_LOG_LEVEL_MIN_LEVEL;
  gbVklLogLibInitialized = false;
  gFileBytes = -1;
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
  {
    std::lock_guard<std::mutex> hold(gBurstMutex);
    Burst &b = gBursts[kind];
    const int64_t now = vklNowMs();
    // Each line left out moves the quiet time on. Lines at 0, 1500 and 3000 ms are one burst: the
    // first is written, two are counted, and it can end at 5000 ms at the earliest.
    if (b.on && now - b.lastMs < VKL_LOG_BURST_QUIET_MS) {
      ++b.left;
      b.lastMs = now;
      return VKL_ERROR_LOGLIB_LOG_DISABLED;
    }
    // Reports the former burst's count before the new burst starts, as EndBurst clears the entry.
    EndBurst(kind);
    b.on = true;
    b.lastMs = now;
  }
  va_list args;
  va_start(args, format);
  const int r = Write(level, format, args);
  va_end(args);
  return r;
}

void vklLogLimitFlush(void)
{
  std::lock_guard<std::mutex> hold(gBurstMutex);
  const int64_t now = vklNowMs();
  // Uses the same limit as vklLogLimited, so a burst found quiet here is one that a new line would
  // have ended too.
  for (int kind = 0; kind < VKL_LOGKIND_COUNT; ++kind)
    if (gBursts[kind].on && now - gBursts[kind].lastMs >= VKL_LOG_BURST_QUIET_MS) EndBurst(kind);
}

void vklLogLimitReset(void)
{
  std::lock_guard<std::mutex> hold(gBurstMutex);
  for (Burst &b : gBursts) b = Burst();
}
