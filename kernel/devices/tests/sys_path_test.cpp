#include "kernel/devices/sys_path.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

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
  EXPECT_EQ(-1, sys_ResolvePath("/dev/fb", out, sizeof out));
  EXPECT_STREQ("", out);
  unsetenv("PLOTTER_ROOT");
}

TEST(SysPath, StartLineNamesTheTreeTheInputAndTheTools)
{
  unsetenv("PLOTTER_ROOT");
  EXPECT_EQ("", sys_HostStartLine(true)) << "no line on the board";
  EXPECT_FALSE(sys_HostLineToCome());

  setenv("PLOTTER_ROOT", "/home/me/tree/", 1);
  std::string sim = sys_HostStartLine(true);
  std::string serial = sys_HostStartLine(false);
  unsetenv("PLOTTER_ROOT");
  for (const std::string &line : {sim, serial}) {
    EXPECT_EQ(0u, line.find("plotter: host tree /home/me/tree;")) << line;
    EXPECT_EQ(std::string::npos, line.find('\n')) << "one line";
    EXPECT_NE(std::string::npos, line.find("PLOTTER_ROOT=/home/me/tree,")) << line;
    EXPECT_NE(std::string::npos, line.find("/fbshot OUT.png takes a screenshot")) << line;
    EXPECT_NE(std::string::npos, line.find("/keypress key:CODE sends a key")) << line;
  }
  EXPECT_NE(std::string::npos, sim.find("input from the NMEA simulator")) << sim;
  EXPECT_NE(std::string::npos, serial.find("input from serial ports 1, 3 and 4")) << serial;
}
