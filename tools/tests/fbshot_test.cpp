// The screenshot tool's wait for a colour: the frame in which the pixel
// turns is written, a colour that never comes is a failure with nothing
// written, and bad arguments are refused.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tools/tests/x_display.h"

namespace {

using namespace xtest;

// A tree of a 4 x 2 frame buffer, all pixels 0.
class TinyScreen {
 public:
  TinyScreen()
  {
    char pattern[] = "/tmp/fbshot-test-XXXXXX";
    const char *dir = mkdtemp(pattern);
    root = dir != nullptr ? dir : "";
    std::filesystem::create_directories(root + "/dev");
    std::ofstream(root + "/dev/fb.mode") << "4 2 16\n";
    std::ofstream(root + "/dev/fb", std::ios::binary) << std::string(16, '\0');
  }
  ~TinyScreen()
  {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  void Set(int x, int y, uint16_t colour) const
  {
    std::fstream fb(root + "/dev/fb", std::ios::binary | std::ios::in | std::ios::out);
    fb.seekp((y * 4 + x) * 2);
    const char bytes[2] = {static_cast<char>(colour & 0xFF), static_cast<char>(colour >> 8)};
    fb.write(bytes, 2);
  }
  // fbshot started with the arguments on this tree.
  pid_t Start(const std::vector<std::string> &args) const
  {
    std::vector<std::string> v = {"env", "PLOTTER_ROOT=" + root, BuiltProgram("fbshot")};
    v.insert(v.end(), args.begin(), args.end());
    return Spawn(v);
  }
  std::string root;
};

}  // namespace

TEST(FbShot, WaitsForTheColourAndWritesThatFrame)
{
  TinyScreen s;
  const std::string out = s.root + "/caught.png";
  const pid_t pid = s.Start({"--until", "2", "1", "0x000E", "20", out});
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(-1, WaitExit(pid, 0)) << "ended before the colour came";
  s.Set(2, 1, 0x000E);
  ASSERT_EQ(0, WaitExit(pid, 10000));
  ASSERT_TRUE(std::filesystem::exists(out));
  // The picture holds the colour (RGB 0, 0, 115) at (2, 1) only.
  if (!OnPath({"convert"})) GTEST_SKIP() << "no convert to read the picture";
  int status = 0;
  EXPECT_EQ("0,0,0 0,0,0 0,0,0 0,0,0 0,0,0 0,0,0 0,0,115 0,0,0 ",
            Shell("convert " + out + " -depth 8 txt:- | awk 'NR>1{print $2}' | tr -d '()' | tr '\\n' ' '", &status));
  EXPECT_EQ(0, status);
}

TEST(FbShot, AColourThatNeverComesOrBadArgumentsFail)
{
  TinyScreen s;
  const std::string out = s.root + "/never.png";
  EXPECT_EQ(1, WaitExit(s.Start({"--until", "0", "0", "FFFF", "1", out}), 10000));
  EXPECT_FALSE(std::filesystem::exists(out));
  const struct {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{"--until", "4", "0", "FFFF", "1", out}, 2},   // off the screen
      {{"--until", "0", "0", "1FFFF", "1", out}, 2},  // not a 16-bit colour
      {{"--until", "0", "x", "FFFF", "1", out}, 2},  {{"--until", "0", "0", "FFFF", out}, 2}, {{}, 2},
  };
  for (const auto &c : cases) EXPECT_EQ(c.status, WaitExit(s.Start(c.args), 10000)) << c.args.size();
  EXPECT_FALSE(std::filesystem::exists(out));
}

// Without a frame buffer the message names the tree that was read and how
// to name the plotter's: unset, PLOTTER_ROOT is what to set; set, its value.
TEST(FbShot, AMissingFrameBufferNamesTheTreeItLookedIn)
{
  TinyScreen s;
  std::filesystem::remove(s.root + "/dev/fb");
  const std::string tool = BuiltProgram("fbshot");
  const std::string out = s.root + "/none.png";
  int status = 0;
  const std::string unset = Shell("env -u PLOTTER_ROOT " + tool + " " + out, &status);
  EXPECT_NE(0, status);
  EXPECT_NE(std::string::npos, unset.find("PLOTTER_ROOT is not set")) << unset;
  EXPECT_NE(std::string::npos, unset.find("PLOTTER_ROOT=$PWD/hosttree")) << unset;
  const std::string set = Shell("env PLOTTER_ROOT=" + s.root + " " + tool + " " + out, &status);
  EXPECT_NE(0, status);
  EXPECT_NE(std::string::npos, set.find("PLOTTER_ROOT=" + s.root)) << set;
  EXPECT_FALSE(std::filesystem::exists(out));
}
