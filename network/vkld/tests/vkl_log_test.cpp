// The daemon's log library: its codes, the levels written, the line form.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "network/vkld/tests/vkl_test_tree.h"
#include "network/vkld/vkl_log.h"

namespace {

// Walks the library through its states in order: not started, started, terminated. The file is
// compared only at the end, so a refused call that still wrote something shows up there as an
// extra line.
TEST(Log, LevelsCodesAndLineForm)
{
  ScratchTree tree;
  const std::string path = tree + "/var/log/vkld.log";
  EXPECT_EQ(VKL_ERROR_LOGLIB_NOT_INIT, vklLogError(2, "%s:%d: early.\n", "f", 1));
  EXPECT_EQ(VKL_ERROR_LOGLIB_NOT_INIT, vklLogLibTerminate());
  FILE *f = std::fopen(path.c_str(), "a+");
  ASSERT_NE(nullptr, f);
  // A refused start must leave the library unstarted, or the valid start below would get
  // ALREADY_INIT.
  EXPECT_EQ(VKL_ERROR_LOGLIB_INVALID_LEVEL, vklLogLibInit(f, 4));
  EXPECT_EQ(VKL_ERROR_LOGLIB_INVALID_LEVEL, vklLogLibInit(f, 0));
  ASSERT_EQ(VKL_ERROR_LOGLIB_NO_ERROR, vklLogLibInit(f, VKL_LOG_LEVEL_LEVEL2));
  EXPECT_EQ(VKL_ERROR_LOGLIB_ALREADY_INIT, vklLogLibInit(f, VKL_LOG_LEVEL_LEVEL2));
  EXPECT_EQ(0, vklLogError(1, "%s:%d: SysCall Errno %d.\n", "vklThing", 12, 4));
  EXPECT_EQ(0, vklLogError(2, "%s:%d: Bind falied.\n", "vklOther", 34));
  // With the limit at level 2, level 3 is valid but switched off, while 4 and 0 are no levels at
  // all; the codes differ.
  EXPECT_EQ(VKL_ERROR_LOGLIB_LOG_DISABLED, vklLogError(3, "%s:%d: trace.\n", "vklTrace", 56));
  EXPECT_EQ(VKL_ERROR_LOGLIB_INVALID_LEVEL, vklLogError(4, "x\n"));
  EXPECT_EQ(VKL_ERROR_LOGLIB_INVALID_LEVEL, vklLogError(0, "x\n"));
  EXPECT_EQ(VKL_ERROR_LOGLIB_NO_ERROR, vklLogLibTerminate());
  // Terminating leaves the stream open, so closing it is the caller's job.
  std::fclose(f);
  EXPECT_EQ(
      "Initialized VKL Log Library\n"
      "LEVEL1: vklThing:12: SysCall Errno 4.\n"
      "LEVEL2: vklOther:34: Bind falied.\n",
      Slurp(path));
}

}  // namespace

namespace {

// Splits at newlines and drops them; text after the last newline is left out, so "a\nb" gives only
// "a".
std::vector<std::string> Lines(const std::string &text)
{
  std::vector<std::string> v;
  size_t at = 0;
  for (size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1) v.push_back(text.substr(at, nl - at));
  return v;
}

TEST(Log, TheFileStaysUnderItsCapKeepingTheNewestLines)
{
  ScratchTree tree;
  setenv("PLOTTER_VKL_LOG_BYTES", "4096", 1);
  const std::string path = tree + "/var/log/vkld.log";
  // 3001 bytes, still under the cap, so the run's own lines have to push this one out.
  Spill(path, std::string(3000, 'o') + "\n");  // left by an earlier run
  FILE *f = std::fopen(path.c_str(), "a+");
  ASSERT_NE(nullptr, f);
  ASSERT_EQ(VKL_ERROR_LOGLIB_NO_ERROR, vklLogLibInit(f, VKL_LOG_LEVEL_LEVEL2));
  // A line takes 28 to 31 bytes, about 60,000 in all, so the file must be trimmed many times over.
  for (int i = 0; i < 2000; ++i) {
    EXPECT_EQ(0, vklLogError(2, "%s:%d: line %d.\n", "vklFlood", 7, i));
    ASSERT_LE(Slurp(path).size(), 4096u) << "after line " << i;
  }
  vklLogLibTerminate();
  std::fclose(f);
  unsetenv("PLOTTER_VKL_LOG_BYTES");
  const std::vector<std::string> lines = Lines(Slurp(path));
  // Also shows that a trim keeps a good part of the file, and makes the indexing below valid.
  ASSERT_GT(lines.size(), 40u);
  EXPECT_EQ("LEVEL2: vklLogTrim: older lines dropped (the log is kept under 4096 bytes).", lines[0]);
  // Then whole lines, the newest of them, in order, ending with the last.
  int first = -1;
  // Where the cut fell is read from the file; a line cut in its middle would not match.
  ASSERT_EQ(1, std::sscanf(lines[1].c_str(), "LEVEL2: vklFlood:7: line %d.", &first)) << lines[1];
  for (size_t i = 1; i < lines.size(); ++i)
    EXPECT_EQ("LEVEL2: vklFlood:7: line " + std::to_string(first + (int)i - 1) + ".", lines[i]);
  EXPECT_EQ("LEVEL2: vklFlood:7: line 1999.", lines.back());
}

TEST(Log, ALimitedLineIsSaidOncePerBurstAndItsEndCountsTheRest)
{
  ScratchTree tree;
  const std::string path = tree + "/var/log/vkld.log";
  FILE *f = std::fopen(path.c_str(), "a+");
  ASSERT_NE(nullptr, f);
  ASSERT_EQ(VKL_ERROR_LOGLIB_NO_ERROR, vklLogLibInit(f, VKL_LOG_LEVEL_LEVEL2));
  vklLogLimitReset();
  // The two kinds alternate, so each needs a count of its own.
  const auto flood = [](int n) {
    for (int i = 0; i < n; ++i) {
      vklLogLimited(VKL_LOGKIND_SHORT_PKT, 2, "%s:%d: Complete packet is not read.\n", "vklPeek", 1);
      vklLogLimited(VKL_LOGKIND_OUT_OF_RANGE, 2, "%s:%d: outside.\n", "vklRange", 2);
      vklLogLimitFlush();  // the loop's pass: the burst goes on
    }
  };
  // Per kind, the first of 500 is written and 499 are counted.
  flood(500);
  // The burst is over once it has been quiet for its whole quiet time.
  std::this_thread::sleep_for(std::chrono::milliseconds(VKL_LOG_BURST_QUIET_MS + 100));
  vklLogLimitFlush();
  // Has nothing left to report: the counts appear once in the expected text.
  vklLogLimitFlush();
  // A new burst, so its first lines are written again; the library ends before a quiet time
  // passes, so no count follows.
  flood(3);
  vklLogLibTerminate();
  std::fclose(f);
  // The source line number inside vklLogLimited is masked, so edits there don't break the
  // comparison.
  EXPECT_EQ(
      "Initialized VKL Log Library\n"
      "LEVEL2: vklPeek:1: Complete packet is not read.\n"
      "LEVEL2: vklRange:2: outside.\n"
      "LEVEL2: vklLogLimited:NN: 499 more lines for datagrams of a wrong length left out.\n"
      "LEVEL2: vklLogLimited:NN: 499 more lines for datagrams from outside the plotter range left out.\n"
      "LEVEL2: vklPeek:1: Complete packet is not read.\n"
      "LEVEL2: vklRange:2: outside.\n",
      std::regex_replace(Slurp(path), std::regex("Limited:[0-9]+:"), "Limited:NN:"));
}

}  // namespace
