// The daemon's log library. Only the daemon process initialises it; in any
// other process the calls write nothing and answer
// VKL_ERROR_LOGLIB_NOT_INIT.
//
//   vklLogLibInit(file, VKL_LOG_LEVEL_LEVEL2);
//   vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Bind falied.\n", __func__, __LINE__);
//   // the file gets "LEVEL2: vklNetworkResourceInit:123: Bind falied."
#pragma once

#include <cstdint>
#include <cstdio>

enum VKL_LOG_LEVEL {
  VKL_LOG_LEVEL_MIN_LEVEL = 0,
  VKL_LOG_LEVEL_LEVEL1 = 1,  // system-call failures
  VKL_LOG_LEVEL_LEVEL2 = 2,  // operational errors
  VKL_LOG_LEVEL_LEVEL3 = 3,  // trace
  VKL_LOG_LEVEL_MAX_LEVEL = 4,
};

enum VKL_ERROR_LOGLIB_TYPE {
  VKL_ERROR_LOGLIB_NO_ERROR = 0,
  VKL_ERROR_LOGLIB_NOT_INIT = 1,
  VKL_ERROR_LOGLIB_INVALID_LEVEL = 2,
  VKL_ERROR_LOGLIB_LOG_DISABLED = 3,
  VKL_ERROR_LOGLIB_LOG_FAILED = 4,
  VKL_ERROR_LOGLIB_ALREADY_INIT = 5,
};

constexpr int VKL_LOG_MSG_LEN = 128;
constexpr const char *VKL_LOG_FILE = "/var/log/vkld.log";
// The log file never grows past this many bytes: a line that would pass it
// first drops the older half of the file, leaving a line that says so.
constexpr long VKL_LOG_MAX_BYTES = 256 * 1024;
// The cap in effect: VKL_LOG_MAX_BYTES, or on a host tree a smaller one
// (at least 1024) named by PLOTTER_VKL_LOG_BYTES (tests).
long vklLogCapBytes(void);

// Starts logging on `stream` at `level` (1-3): the stream gets
// "Initialized VKL Log Library". Lines go out whole (the stream is line
// buffered), so a daemon that is killed leaves its last lines behind.
int vklLogLibInit(FILE *stream, int level);
int vklLogLibTerminate(void);
int vklLogError(int level, const char *format, ...) __attribute__((format(printf, 2, 3)));

// Kinds of line that outside input can repeat at will (refused datagrams):
// each kind is written once when a burst of it starts; the burst ends
// after VKL_LOG_BURST_QUIET_MS without one, and a line then says how many
// were left out (written by vklLogLimitFlush, or before the first line of
// the next burst).
enum VklLogKind {
  VKL_LOGKIND_SHORT_PKT,
  VKL_LOGKIND_OUT_OF_RANGE,
  VKL_LOGKIND_UNKNOWN_TYPE,
  VKL_LOGKIND_BAD_NAME,
  VKL_LOGKIND_SERVER_FIELD,
  VKL_LOGKIND_RENAME,
  VKL_LOGKIND_BAD_FILE,
  VKL_LOGKIND_PACKET_ERROR,
  VKL_LOGKIND_NOT_A_PLOTTER,
  VKL_LOGKIND_COUNT
};

// As vklLogError, for a line of the given kind (see above).
int vklLogLimited(VklLogKind kind, int level, const char *format, ...) __attribute__((format(printf, 3, 4)));

constexpr int VKL_LOG_BURST_QUIET_MS = 2000;

// Ends the bursts that have been quiet long enough (the network loop calls
// it on every pass).
void vklLogLimitFlush(void);

// The daemon's monotonic clock, in milliseconds.
int64_t vklNowMs(void);

// Forgets the repeat counts (tests).
void vklLogLimitReset(void);
