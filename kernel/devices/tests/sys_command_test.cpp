// The command runner: argument vectors, the host tree's network marker, the
// fgets-like pieces of output with their blanks for control bytes, and the
// time limit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "kernel/devices/sys_command.h"
#include "kernel/devices/tests/sys_test_tree.h"

namespace {

std::string OwnNamespace()
{
  // readlink adds no terminator, so the string is built from the returned length. An unreadable
  // link gives an empty string.
  char link[128] = {};
  const ssize_t n = readlink("/proc/self/ns/net", link, sizeof link - 1);
  return n > 0 ? std::string(link, static_cast<size_t>(n)) : std::string();
}

// Every piece until the end of the output (waiting while the command runs).
std::vector<std::string> Pieces(sys_Command *cmd)
{
  std::vector<std::string> got;
  char piece[SYS_CMD_PIECE + 1];
  // A bound instead of an endless loop: 2000 rounds with 5 ms pauses end after about ten seconds,
  // even if the command never does.
  for (int i = 0; i < 2000; ++i) {
    // Below 0 is the end of the output, 1 is a piece, and anything else means nothing has come
    // yet.
    const int r = sys_CommandReadPiece(cmd, piece);
    if (r < 0) break;
    if (r == 1)
      got.emplace_back(piece);
    else
      usleep(5000);
  }
  return got;
}

TEST(Command, RunsOnlyWhereTheTreeNamesThisNamespace)
{
  TestTree tree;
  // The program receives a backslash and an n and makes the line end itself, which is why the skip
  // message shows them as two characters.
  const char *argv[] = {"printf", "x\\n", nullptr};
  sys_Command cmd;
  struct Case {
    const char *what;
    std::string marker;  // empty: no marker file
    int result;
  } cases[] = {
      {"no marker", "", SYS_CMD_SKIPPED},
      {"another namespace", "net:[1]", SYS_CMD_SKIPPED},
      {"this namespace", OwnNamespace() + "\n", SYS_CMD_STARTED},
  };
  for (const Case &c : cases) {
    // Markers stay in the tree from case to case, so the case without one has to come first.
    if (!c.marker.empty()) tree.write("/etc/plotter-netns", c.marker);
    testing::internal::CaptureStderr();
    EXPECT_EQ(c.result, sys_CommandStart(argv, 5, &cmd)) << c.what;
    const std::string log = testing::internal::GetCapturedStderr();
    if (c.result == SYS_CMD_SKIPPED) {
      EXPECT_NE(std::string::npos, log.find("\"printf x\\n\" skipped")) << c.what << ": " << log;
      EXPECT_TRUE(Pieces(&cmd).empty()) << c.what << ": a skipped command reads as one without output";
    } else {
      EXPECT_EQ(std::vector<std::string>{"x\n"}, Pieces(&cmd)) << c.what;
    }
  }
}

TEST(Command, PiecesAreAtMost66CharactersWithControlBytesBlanked)
{
  TestTree tree;
  // Written without a line end here and with one in the test above; both forms must match.
  tree.write("/etc/plotter-netns", OwnNamespace());
  const std::string hundred(100, 'a');
  // The arguments reach the program as they are: no shell sees them.
  const std::string script = "printf '" + hundred + "\\n\\nab\\0c\\tz\\n;$(x)'";
  const char *argv[] = {"sh", "-c", script.c_str(), nullptr};
  sys_Command cmd;
  ASSERT_EQ(SYS_CMD_STARTED, sys_CommandStart(argv, 5, &cmd));
  // The 101 bytes up to the first line end split into 66 and 34 + 1. The empty line is a piece of
  // its own, the zero byte and the tab become blanks while line ends stay, and the last piece ends
  // with the output.
  const std::vector<std::string> want = {std::string(66, 'a'), std::string(34, 'a') + "\n", "\n", "ab c z\n", ";$(x)"};
  EXPECT_EQ(want, Pieces(&cmd));
  // A shell would run the echo inside the brackets; the text has to come back unchanged.
  const char *literal[] = {"printf", "%s", "$(echo no); echo no", nullptr};
  ASSERT_EQ(SYS_CMD_STARTED, sys_CommandStart(literal, 5, &cmd));
  EXPECT_EQ(std::vector<std::string>{"$(echo no); echo no"}, Pieces(&cmd));
}

TEST(Command, TheTimeLimitEndsAHangingCommand)
{
  TestTree tree;
  tree.write("/etc/plotter-netns", OwnNamespace());
  // With exec, sleep takes the place of the shell, so the process that was started is the one that
  // hangs and holds the output open.
  const char *argv[] = {"sh", "-c", "echo started; exec sleep 30", nullptr};
  sys_Command cmd;
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_EQ(SYS_CMD_STARTED, sys_CommandStart(argv, 1, &cmd));
  EXPECT_EQ(std::vector<std::string>{"started\n"}, Pieces(&cmd));
  const auto took = std::chrono::steady_clock::now() - t0;
  // Far below the 30 seconds of the sleep, yet with room for a slow machine.
  EXPECT_LT(took, std::chrono::seconds(5));
  EXPECT_EQ(0, sys_CommandRunning(&cmd));
  const char *missing[] = {"no-such-program-here", nullptr};
  testing::internal::CaptureStderr();
  // A program that does not exist is reported by the start itself, and reading afterwards gives
  // the end at once.
  EXPECT_EQ(SYS_CMD_FAILED, sys_CommandStart(missing, 1, &cmd));
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(Pieces(&cmd).empty());
}

}  // namespace
