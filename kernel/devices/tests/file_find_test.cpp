// Directory scans: matching, 8.3 names and the DOS date and time packing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <ctime>
#include <map>
#include <string>

#include "kernel/devices/pc_file.h"
#include "kernel/devices/tests/sys_test_tree.h"

namespace {

time_t local_time(int year, int month, int day, int hour, int minute, int second)
{
  struct tm t = {};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  // -1 lets mktime find out whether summer time applies, so the file's local time reads back as
  // the hour given here.
  t.tm_isdst = -1;
  return mktime(&t);
}

void set_mtime(const std::string &host_path, time_t when)
{
  // The first entry is the access time, the second the modification time. Both are set, in whole
  // seconds.
  struct timespec times[2] = {{when, 0}, {when, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, host_path.c_str(), times, 0), 0);
}

struct Entry {
  std::string ext;
  uint16_t date, time;
  uint32_t size;
};

// Runs a whole scan and returns what it found, keyed by base name.
std::map<std::string, Entry> scan(const char *pattern)
{
  // Names that become equal after the cut to 8 characters would share one entry, so the size
  // checks below rely on distinct base names.
  std::map<std::string, Entry> found;
  PcFindData f;
  // Junk instead of zeros, so that a field or terminator the scan fails to write is noticed.
  std::memset(&f, 0xCC, sizeof f);
  if (pc_gfirst(&f, pattern)) {
    do {
      // Both names must be terminated inside their fields.
      EXPECT_NE(std::memchr(f.name, '\0', sizeof f.name), nullptr);
      EXPECT_NE(std::memchr(f.ext, '\0', sizeof f.ext), nullptr);
      found[f.name] = Entry{f.ext, f.date, f.time, f.size};
    } while (pc_gnext(&f));
  }
  // Called also when pc_gfirst found nothing, so it has to cope with a scan that never opened.
  pc_gdone(&f);
  return found;
}

class FileFind : public testing::Test {
 protected:
  void SetUp() override
  {
    tree.write("/mnt/CF/PLANI.kt2", "0123456789");
    tree.write("/mnt/CF/ITALY.kt2", "abc");
    tree.write("/mnt/CF/A.KT2", "");              // case differs: no match
    tree.write("/mnt/CF/B.KT2.kt2x", "x");        // substring anywhere
    tree.write("/mnt/CF/LONGCHARTNAME.kt2", "");  // base name beyond 8
    tree.write("/mnt/CF/NODOTATALLHERE", "");
    tree.write("/mnt/CF/ROUTE1.rut", "");
    // The times are set after all files are written, because a later write would replace them.
    set_mtime(tree.path("/mnt/CF/PLANI.kt2"), local_time(2010, 7, 9, 14, 35, 27));
    set_mtime(tree.path("/mnt/CF/ITALY.kt2"), local_time(1999, 12, 31, 23, 59, 58));
  }
  TestTree tree;
};

TEST_F(FileFind, ExtensionPatternIsACaseSensitiveSubstring)
{
  auto found = scan("/mnt/CF/*.kt2");
  ASSERT_EQ(found.size(), 4u);
  EXPECT_EQ(found.count("PLANI"), 1u);
  EXPECT_EQ(found.count("ITALY"), 1u);
  // For B.KT2.kt2x the base name ends at the first dot, while the extension starts after the last
  // one and is cut from kt2x to kt2.
  EXPECT_EQ(found.count("B"), 1u);
  EXPECT_EQ(found.count("LONGCHAR"), 1u);
  EXPECT_EQ(found["PLANI"].ext, "kt2");
  EXPECT_EQ(found["PLANI"].size, 10u);
  EXPECT_EQ(found["B"].ext, "kt2");  // from the last dot
  EXPECT_EQ(found["LONGCHAR"].ext, "kt2");
}

TEST_F(FileFind, ModificationTimesPackTheDosWay)
{
  auto found = scan("/mnt/CF/*.kt2");
  // Hours times 2048, minutes times 32, and seconds halved: 27 / 2 gives 13, so odd seconds are
  // lost.
  EXPECT_EQ(found["PLANI"].time, 14 * 2048 + 35 * 32 + 13);
  // Years count from 1980, so 2010 is 30; month and day count from 1.
  EXPECT_EQ(found["PLANI"].date, 30 * 512 + 7 * 32 + 9);
  EXPECT_EQ(found["ITALY"].time, 23 * 2048 + 59 * 32 + 29);
  EXPECT_EQ(found["ITALY"].date, 19 * 512 + 12 * 32 + 31);

  struct tm early = {};
  // Year 70 is 1970, which the years-from-1980 field cannot hold. The month stays 0, which is
  // January in struct tm.
  early.tm_year = 70;
  early.tm_mday = 1;
  uint16_t date = 0, time = 0;
  pc_PackDosTime(&early, &date, &time);
  EXPECT_EQ(date, 1 * 32 + 1);  // clamped to 1 January 1980
  EXPECT_EQ(time, 0);
}

TEST_F(FileFind, StarDotStarListsEveryEntryButDotAndDotDot)
{
  tree.write("/mnt/CF/sub/x", "");
  auto found = scan("/mnt/CF/*.*");
  // The seven files of SetUp and the directory sub, which is listed like a file.
  EXPECT_EQ(found.size(), 8u);
  EXPECT_EQ(found.count("NODOTATA"), 1u);
  EXPECT_EQ(found["NODOTATA"].ext, "");
  EXPECT_EQ(found.count("sub"), 1u);
  // As base names end at the first dot, the entries . and .. would appear under an empty key.
  EXPECT_EQ(found.count(""), 0u);
}

TEST_F(FileFind, BadPatternsAndMissingDirectoriesFindNothing)
{
  // 8 + 130 = 138 characters, over the limit of 127.
  std::string long_dir = "/mnt/CF/" + std::string(130, 'd');
  // Kept in a variable of its own, because the array below stores only a pointer into it.
  std::string long_pattern = long_dir + "/*.kt2";
  const char *patterns[] = {
      "/mnt/CF/*kt2",        // no dot
      "/mnt/CF/*.kt2xx",     // extension pattern of 5 characters
      long_pattern.c_str(),  // directory beyond 127 characters
      ".kt2",                // nothing before the dot
      "/mnt/XX/*.kt2",       // no such directory (no card)
      "/mnt/CF/*.dds",       // nothing matches
  };
  for (const char *p : patterns) {
    PcFindData f;
    // A failed pc_gfirst must itself leave the record marked as not open; over this junk, the
    // pc_gdone calls below could not otherwise tell.
    std::memset(&f, 0xCC, sizeof f);
    EXPECT_EQ(pc_gfirst(&f, p), 0) << p;
    pc_gdone(&f);
    EXPECT_EQ(pc_gdone(&f), -1);  // nothing open: left alone
  }
  PcFindData f;
  // With the directory gone, the whole sequence first, next, done has to end quietly on a scan
  // that never started.
  tree.remove("/mnt/CF");
  EXPECT_EQ(pc_gfirst(&f, "/mnt/CF/*.kt2"), 0);
  EXPECT_EQ(pc_gnext(&f), 0);
  EXPECT_EQ(pc_gdone(&f), -1);
}

}  // namespace
