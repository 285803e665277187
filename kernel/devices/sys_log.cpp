// One line per call on standard error; debug lines only with PLOTTER_DEBUG.
#include "kernel/devices/sys_log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

bool sys_LogEnabled(int level)
{
  if (level > SYS_LOG_DEBUG) return true;
  const char *debug = std::getenv("PLOTTER_DEBUG");
  return debug != nullptr && *debug != '\0' && *debug != '0';
}

void sys_Log(int level, const char *format, ...)
{
  if (!sys_LogEnabled(level)) return;
  char text[400];
  va_list ap;
  va_start(ap, format);
  std::vsnprintf(text, sizeof text, format, ap);
  va_end(ap);
  // One write per line, so lines of several tasks do not mix.
  std::fprintf(stderr, "plotter: %s\n", text);
}
