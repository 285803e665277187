// The program's diagnostics: every line a part of the system writes for its
// developers or the person running it on a host goes through sys_Log, one
// line at a time on standard error, "plotter: " in front.
//
//   sys_Log(SYS_LOG_WARNING, "settings: tracking time %d out of range", t);
//   sys_Log(SYS_LOG_DEBUG, "ais: table full, entry %d replaced", n);
//
// Debug lines are dropped unless PLOTTER_DEBUG is set in the environment, so
// a busy input path may keep its tracing without growing a log for ever.
#pragma once

enum SysLogLevel : int { SYS_LOG_DEBUG = 0, SYS_LOG_WARNING = 1, SYS_LOG_ERROR = 2 };

// Formats as printf and writes the line (a newline is added; the text is cut
// at 400 bytes).
[[gnu::format(printf, 2, 3)]] void sys_Log(int level, const char *format, ...);

// True when lines of that level are written.
bool sys_LogEnabled(int level);
