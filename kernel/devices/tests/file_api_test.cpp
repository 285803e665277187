// Descriptor and path calls of the DOS-style file interface, on a host tree.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>

#include "kernel/devices/pc_file.h"
#include "kernel/devices/tests/sys_test_tree.h"

namespace {

TEST(FileApi, OpenWriteSeekReadThroughTheTree)
{
  TestTree tree;
  // Flags are raw Linux open values: 577 is 512 + 64 + 1, that is truncate, create and write-only.
  int fd = po_open("/mnt/CF/ROUTE.rut", 577, 0600);  // write, create, truncate
  ASSERT_GE(fd, 0);
  EXPECT_EQ(po_write(fd, "abcdef", 6), 6);
  EXPECT_EQ(po_close(fd), 0);
  EXPECT_EQ(tree.read("/mnt/CF/ROUTE.rut"), "abcdef");

  // 1089 is 1024 + 64 + 1. Without the truncate bit the six bytes stay and "gh" lands behind them,
  // which gives the eight bytes that the seek from the end and the size check below count on.
  fd = po_open("/mnt/CF/ROUTE.rut", 1089, 0600);  // append
  ASSERT_GE(fd, 0);
  EXPECT_EQ(po_write(fd, "gh", 2), 2);
  po_close(fd);

  fd = po_open("/mnt/CF/ROUTE.rut", 0, 0);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(po_lseek(fd, 2, 0), 2);
  char buf[8] = {};
  EXPECT_EQ(po_read(fd, buf, 3), 3);
  EXPECT_STREQ(buf, "cde");
  // Whence 2 counts from the end: 8 - 1 = 7.
  EXPECT_EQ(po_lseek(fd, -1, 2), 7);
  // Flags and whence are cut to 16 bits.
  EXPECT_EQ(po_lseek(fd, 0, 0x10000), 0);
  struct stat st;
  std::memset(&st, 0, sizeof st);
  EXPECT_EQ(pc_fstat(fd, &st), 0);
  EXPECT_EQ(st.st_size, 8);
  po_close(fd);

  EXPECT_EQ(po_open("/mnt/CF/MISSING", 0, 0), -1);
  EXPECT_EQ(po_flush(), 1);
}

TEST(FileApi, ReadAtEndPrintsAndReturnsZero)
{
  TestTree tree;
  tree.write("/mnt/NAND/empty", "");
  int fd = po_open("/mnt/NAND/empty", 0, 0);
  ASSERT_GE(fd, 0);
  char c;
  // The capture must start before the read, because the message goes to standard output during the
  // call. Even a plain end of file prints it, with the returned count at its end.
  testing::internal::CaptureStdout();
  EXPECT_EQ(po_read(fd, &c, 1), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n\r ERROR from read : bytes read 0\n\r");
  po_close(fd);

  testing::internal::CaptureStdout();
  EXPECT_EQ(po_read(-1, &c, 1), -1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n\r ERROR from read : bytes read -1\n\r");
}

TEST(FileApi, PathCalls)
{
  TestTree tree;
  tree.write("/mnt/CF/log/simul.cnf", "12345");
  struct stat st;
  std::memset(&st, 0, sizeof st);
  EXPECT_EQ(pc_stat("/mnt/CF/log/simul.cnf", &st), 0);
  EXPECT_EQ(st.st_size, 5);
  EXPECT_EQ(pc_stat("/mnt/CF/log/none", &st), -1);

  EXPECT_EQ(pc_isdir("/mnt/CF/log/simul.cnf"), 1);  // files count too
  EXPECT_EQ(pc_isdir("/mnt/CF/log"), 1);
  EXPECT_EQ(pc_isdir("/mnt/CF/none"), 0);

  // These path calls give 1 for success and 0 for failure, unlike pc_stat above with its 0 and -1.
  EXPECT_EQ(pc_mkdir("/mnt/CF/USER"), 1);
  EXPECT_EQ(pc_mkdir("/mnt/CF/USER"), 0);
  // The order matters: the folder still holds simul.cnf here, so its removal is refused, and it
  // succeeds only after the unlink below.
  EXPECT_EQ(pc_rmdir("/mnt/CF/log"), 0);  // not empty
  EXPECT_EQ(pc_unlink("/mnt/CF/log/simul.cnf"), 1);
  EXPECT_EQ(pc_unlink("/mnt/CF/log/simul.cnf"), 0);
  EXPECT_EQ(pc_rmdir("/mnt/CF/log"), 1);
  EXPECT_FALSE(tree.exists("/mnt/CF/log"));

  EXPECT_EQ(pc_system_init(), 1);
  pc_system_close(0);
}

TEST(FileApi, FreeSpaceNeverWrapsBelowZero)
{
  TestTree tree;
  struct statfs fs;
  ASSERT_EQ(statfs(tree.root().c_str(), &fs), 0);
  // Multiplied in 64 bits, since the product can exceed 32: 1,000,000 free blocks of 4096 bytes
  // are 4,096,000,000, which is then cut to INT32_MAX, 2,147,483,647.
  unsigned long long bytes = static_cast<unsigned long long>(fs.f_bsize) * fs.f_bfree;
  int32_t expected = bytes > INT32_MAX ? INT32_MAX : static_cast<int32_t>(bytes);
  EXPECT_EQ(pc_free("/mnt/CF"), expected);
  EXPECT_GE(pc_free("/mnt/CF"), 0);
  EXPECT_EQ(pc_free("/mnt/nowhere"), -1);
}

TEST(FileApi, FsyncGivesUpAfterFiveNumberedAttempts)
{
  testing::internal::CaptureStdout();
  // Descriptor -1 makes each attempt fail, so the whole numbered series appears, without
  // separators or a final line end.
  pc_fsync(-1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "sync fail...1sync fail...2sync fail...3sync fail...4sync fail...5");

  TestTree tree;
  // 66 is 64 + 2, create and read-write.
  int fd = po_open("/mnt/NAND/f", 66, 0600);
  ASSERT_GE(fd, 0);
  testing::internal::CaptureStdout();
  pc_fsync(fd);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  po_close(fd);
}

TEST(FileApi, DosNames)
{
  // The name is cut to 8 characters and the extension to 3, and a blank ends either one. A name
  // that is empty or starts with a blank gives an empty result, even with an extension.
  struct Case {
    const char *name, *ext, *want;
  } cases[] = {
      {"ABC     ", "TXT", "ABC.TXT"},
      {"ABC     ", "   ", "ABC"},
      {"LONGFILENAME", "EXTENSION", "LONGFILE.EXT"},
      {"", "TXT", ""},
      {" ABC", "TXT", ""},
      {"A", "B C", "A.B"},
  };
  for (const Case &c : cases) {
    char out[13];
    // The filler makes a missing terminator show up in the string comparison. 13 bytes hold 8 + 1
    // + 3 and the terminator.
    std::memset(out, 'x', sizeof out);
    EXPECT_EQ(pc_mfile(out, c.name, c.ext), out);
    EXPECT_STREQ(out, c.want) << c.name << "|" << c.ext;
  }

  // A backslash is put between the parts unless the directory already ends in one, and the
  // directory stops at its first blank.
  struct PathCase {
    const char *dir, *name, *want;
  } paths[] = {
      {"", "F", "\\F"},
      {"A:\\CHARTS", "X.KT2", "A:\\CHARTS\\X.KT2"},
      {"A:\\CHARTS\\", "X.KT2", "A:\\CHARTS\\X.KT2"},
      {"A:\\DIR JUNK", "F", "A:\\DIR\\F"},
  };
  for (const PathCase &c : paths) {
    char out[64];
    EXPECT_EQ(pc_mpath(out, c.dir, c.name), out);
    EXPECT_STREQ(out, c.want) << c.dir;
  }
}

}  // namespace
