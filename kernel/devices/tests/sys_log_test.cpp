// The diagnostics line: its form, and debug lines only when asked for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kernel/devices/sys_log.h"

namespace {

// Sends one fixed message through sys_Log with PLOTTER_DEBUG set or unset and returns what reached
// stderr, so that whole lines can be compared; the variable is cleared afterwards to keep it from
// later tests.
std::string Logged(int level, const char *debug)
{
  if (debug)
    setenv("PLOTTER_DEBUG", debug, 1);
  else
    unsetenv("PLOTTER_DEBUG");
  testing::internal::CaptureStderr();
  sys_Log(level, "table %s %d", "full", 150);
  std::string out = testing::internal::GetCapturedStderr();
  unsetenv("PLOTTER_DEBUG");
  return out;
}

TEST(SysLog, OneLineEachAndDebugOnlyWhenAskedFor)
{
  EXPECT_EQ("plotter: table full 150\n", Logged(SYS_LOG_WARNING, nullptr));
  EXPECT_EQ("plotter: table full 150\n", Logged(SYS_LOG_ERROR, "0"));
  EXPECT_EQ("", Logged(SYS_LOG_DEBUG, nullptr));
  // The value "0" counts as not asked for, the same as an unset variable.
  EXPECT_EQ("", Logged(SYS_LOG_DEBUG, "0"));
  EXPECT_EQ("plotter: table full 150\n", Logged(SYS_LOG_DEBUG, "1"));
}

}  // namespace
