/*
 * Checks how sys_ResolvePath puts the directory from PLOTTER_ROOT in front of a path. The variable
 * belongs to the whole process, so each test unsets it at its end to keep it from later tests.
 */
#include "kernel/sys_path.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(SysPath, RootIsPutInFrontOfAbsolutePathsOnly)
{
  struct Case { const char *root; const char *path; const char *want; };
  const Case cases[] = {
    {nullptr, "/dev/fb", "/dev/fb"},
    {"/", "/dev/fb", "/dev/fb"},
    {"/tmp/tree", "/dev/fb", "/tmp/tree/dev/fb"},
    {"/tmp/tree/", "/mnt/CF/log", "/tmp/tree/mnt/CF/log"},
    {"/tmp/tree", "relative/file", "relative/file"},
  };
  for (const Case &c : cases) {
    if (c.root) setenv("PLOTTER_ROOT", c.root, 1); else unsetenv("PLOTTER_ROOT");
    char out[64];
    ASSERT_EQ(0, sys_ResolvePath(c.path, out, sizeof out)) << c.path;
    EXPECT_STREQ(c.want, out) << (c.root ? c.root : "(unset)");
  }
  unsetenv("PLOTTER_ROOT");
}

TEST(SysPath, TooSmallBufferIsRefusedAndLeftEmpty)
{
  setenv("PLOTTER_ROOT", "/a/long/host/tree", 1);
  char out[8] = "junk";
  // The joined path needs 25 bytes with its terminator, and out holds 8.
  EXPECT_EQ(-1, sys_ResolvePath("/dev/fb", out, sizeof out));
  EXPECT_STREQ("", out);
  unsetenv("PLOTTER_ROOT");
}
