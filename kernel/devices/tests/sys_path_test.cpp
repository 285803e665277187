/*
 * Checks how PLOTTER_ROOT moves the program from the board's own paths to a tree on a host: path
 * resolution, the start line, the queue key base and the tree lock. The variable belongs to the
 * whole process, so the tests unset it again before they end. An unset root stands for the board,
 * and for paths and keys "/" does too.
 */
#include "kernel/devices/sys_path.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

TEST(SysPath, RootIsPutInFrontOfAbsolutePathsOnly)
{
  struct Case {
    const char *root;
    const char *path;
    const char *want;
  };
  // A slash at the end of the root must not be doubled: "/tmp/tree/" with "/mnt/CF/log" gives one
  // slash at the joint, and "/" adds nothing.
  const Case cases[] = {
      {nullptr, "/dev/fb", "/dev/fb"},
      {"/", "/dev/fb", "/dev/fb"},
      {"/tmp/tree", "/dev/fb", "/tmp/tree/dev/fb"},
      {"/tmp/tree/", "/mnt/CF/log", "/tmp/tree/mnt/CF/log"},
      {"/tmp/tree", "relative/file", "relative/file"},
  };
  for (const Case &c : cases) {
    if (c.root)
      setenv("PLOTTER_ROOT", c.root, 1);
    else
      unsetenv("PLOTTER_ROOT");
    char out[64];
    ASSERT_EQ(0, sys_ResolvePath(c.path, out, sizeof out)) << c.path;
    EXPECT_STREQ(c.want, out) << (c.root ? c.root : "(unset)");
  }
  unsetenv("PLOTTER_ROOT");
}

TEST(SysPath, TooSmallBufferIsRefusedAndLeftEmpty)
{
  setenv("PLOTTER_ROOT", "/a/long/host/tree", 1);
  // The result would need 17 + 7 characters and a terminator, 25 bytes in a room of 8. The old
  // content shows that the call itself empties the buffer.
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

  // The slash at the end is deliberate: the line is expected to name the tree without it.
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

TEST(SysPath, QueueKeysDifferBetweenTreesAndStayTheNumbersOnTheBoard)
{
  unsetenv("PLOTTER_ROOT");
  EXPECT_EQ(0u, sys_TreeKeyBase());
  setenv("PLOTTER_ROOT", "/", 1);
  EXPECT_EQ(0u, sys_TreeKeyBase());
  setenv("PLOTTER_ROOT", "/tmp/tree-a", 1);
  const uint32_t a = sys_TreeKeyBase();
  setenv("PLOTTER_ROOT", "/tmp/tree-a/", 1);
  EXPECT_EQ(a, sys_TreeKeyBase()) << "the same tree, the same keys";
  setenv("PLOTTER_ROOT", "/tmp/tree-b", 1);
  const uint32_t b = sys_TreeKeyBase();
  EXPECT_NE(a, b);
  for (uint32_t base : {a, b}) {
    EXPECT_EQ(0u, base & 0xFu) << "the low bits carry the queue number";
    // The cast makes a base with the top bit set negative, so it would fail here.
    EXPECT_GT((int32_t)base, 8) << "positive and apart from the board's keys";
  }
  unsetenv("PLOTTER_ROOT");
}

TEST(SysPath, ASecondHoldOfOneTreeIsRefusedWithTheHoldersProcess)
{
  char dir[] = "/tmp/sys-lock-XXXXXX";
  ASSERT_NE(nullptr, mkdtemp(dir));
  setenv("PLOTTER_ROOT", dir, 1);
  long holder = -1;
  ASSERT_TRUE(sys_LockHostTree(&holder));
  // A second call from the same process is refused too, which is why the holder reported is this
  // very process.
  EXPECT_FALSE(sys_LockHostTree(&holder)) << "the tree is held";
  EXPECT_EQ((long)getpid(), holder);
  unsetenv("PLOTTER_ROOT");
  EXPECT_TRUE(sys_LockHostTree(&holder)) << "nothing to hold on the board";
  // The lock stays with this process until it ends.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
