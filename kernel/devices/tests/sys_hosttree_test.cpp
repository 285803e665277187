// The host tree laid out by tools/make-host-tree carries every device the
// start-up opens, and the host tools (keypress, fbshot) work on it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "kernel/kernel.h"
#include "kernel/devices/tests/sys_test_clock.h"
#include "kernel/startup/tests/test_pictures.h"

namespace {

namespace fs = std::filesystem;

// A program built next to this test program.
std::string built_tool(const char *name)
{
  char self[PATH_MAX] = {};
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  // An empty path fails the callers' access check, so their tests are skipped instead of failing.
  if (n <= 0) return "";
  return (fs::path(std::string(self, static_cast<size_t>(n))).parent_path() / name).string();
}

class HostTree : public testing::Test {
 protected:
  void SetUp() override
  {
    // An array and not a pointer to a literal, because mkdtemp writes the final name over the X
    // characters.
    char pattern[] = "/tmp/plotter-hosttree-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    std::string cmd = std::string(PLOTTER_SOURCE_DIR) + "/tools/make-host-tree " + root + " >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // Set only after the tree is complete and before a device is opened, since the device paths
    // are looked up below this folder.
    setenv("PLOTTER_ROOT", root.c_str(), 1);
  }
  void TearDown() override
  {
    // Everything is closed whether or not the test opened it, and the results are ignored. This
    // comes before the tree is removed, so no open device is carried into the next test.
    sys_KB_Close();
    sys_Encoder_Close();
    sys_FB_Close();
    sys_SB_Close();
    for (int port = 0; port < SD_PORT_COUNT; ++port) sys_SD_Close(port);
    unsetenv("PLOTTER_ROOT");
    std::error_code ec;
    // The error code variant does not throw, so a failed removal cannot break the clean-up.
    fs::remove_all(root, ec);
  }
  std::string root;
};

TEST_F(HostTree, EveryStartUpDeviceOpens)
{
  struct stat st;
  ASSERT_EQ(stat((root + "/dev/keypad").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  ASSERT_EQ(stat((root + "/dev/fb").c_str(), &st), 0);
  // 480 by 234 pixels of two bytes, 224,640 bytes in all.
  EXPECT_EQ(st.st_size, 480 * 234 * 2);

  EXPECT_EQ(sys_Removable_Card_Presence(), 1);
  EXPECT_EQ(sys_SB_Open(), 0);
  EXPECT_EQ(sys_Set_LCD_mode(1), 0);
  // Makes the port locks that Write_Port takes further down.
  EXPECT_EQ(SD_Initialize(), QMX_SUCCESS);
  EXPECT_EQ(sys_FF_Enable(0, 1), 0);
  EXPECT_EQ(sys_SD_Open(1, 4800, 48, 0, 0, 0, 1, '\n'), 0);
  EXPECT_EQ(sys_SD_Open(3, 4800, 48, 0, 0, 0, 1, '\n'), 0);
  EXPECT_EQ(sys_SD_Open(4, 9600, 48, 0, 0, 0, 1, '\n'), 0);
  EXPECT_EQ(sys_KB_Open(), 0);
  EXPECT_EQ(sys_Encoder_Open(), 0);
  uint16_t *pixels = nullptr;
  EXPECT_EQ(sys_FB_Open(480, 234, 16, 0, 0, &pixels), 0);
  EXPECT_EQ(sys_LCD_BackLight(128), 0);
  EXPECT_EQ(sys_LCD_On_Off(1), 0);
  uint32_t interval = 0;
  EXPECT_EQ(sys_KB_GetInterval(&interval), 0);
  EXPECT_EQ(sys_KB_SingleKeySetup(8, 300, 100), 0);
  EXPECT_EQ(sys_KB_LightSet(1), 0);
  EXPECT_EQ(sys_BD_Open(), 0);
  EXPECT_EQ(sys_Set_BD_BeepT(2730, 8, 3, 1), 0);
  EXPECT_EQ(sys_BD_Close(), 0);
  uint8_t mac[6];
  EXPECT_EQ(sys_GetMacAddr(mac), 0);

  // A port with no instrument is a quiet line: the read runs into its limit.
  EXPECT_EQ(Write_Port(1, "$GPRMB\r\n", 8), QMX_SUCCESS);
  TestTicks ticks;
  char line[32];
  // Starts as success, so the check at the end passes only if the read really stored its time-out.
  QMX_Status s = QMX_SUCCESS;
  // The read blocks on the stepped clock, so it needs a thread of its own while this one moves the
  // time.
  std::thread reader([&] { s = Read_Port(1, line, sizeof line); });
  // 100 ticks of 10 ms are the 1000 ms limit of Read_Port.
  EXPECT_TRUE(ticks.step(100));
  // The join also makes the reader's result visible here before it is checked.
  reader.join();
  EXPECT_EQ(s, QMX_NOTHING);
}

TEST_F(HostTree, KeypressToolFeedsKeypadAndEncoder)
{
  std::string tool = built_tool("keypress");
  if (access(tool.c_str(), X_OK) != 0) GTEST_SKIP() << "keypress not built";
  // Both devices are opened before the tool runs, so the FIFOs have a reader and keep what the
  // tool sends.
  ASSERT_EQ(sys_KB_Open(), 0);
  ASSERT_EQ(sys_Encoder_Open(), 0);
  ASSERT_EQ(std::system((tool + " key:8 repeat:3 turn:-2").c_str()), 0);

  sys_KeyTransition k;
  // key gives a press and a release, repeat only another report of the key as down.
  const std::pair<int, uint32_t> keys[] = {{8, 0}, {8, 1}, {3, 0}};
  for (const auto &want : keys) {
    // A limit of 0 is enough, because the tool has ended and its events already wait in the FIFO.
    ASSERT_EQ(sys_KB_Read_Char(&k, 0), 0);
    EXPECT_EQ(k.code, want.first);
    EXPECT_EQ(k.released, want.second);
  }
  EXPECT_EQ(sys_KB_Read_Char(&k, 0), 5);  // nothing more
  ASSERT_EQ(sys_Encoder_Read_Char(&k, 0), 0);
  // A step to the left is -1, which reads as 255 in one byte.
  EXPECT_EQ(k.code, 255);
  EXPECT_EQ(k.released, 0u);

  // A key number of 0 and an unknown word must both end the tool with an error.
  EXPECT_NE(std::system((tool + " key:0 >/dev/null 2>&1").c_str()), 0);
  EXPECT_NE(std::system((tool + " jump:1 >/dev/null 2>&1").c_str()), 0);
}

TEST_F(HostTree, FbshotWritesThePictureAsPng)
{
  std::string tool = built_tool("fbshot");
  if (access(tool.c_str(), X_OK) != 0) GTEST_SKIP() << "fbshot not built";
  uint16_t *pixels = nullptr;
  ASSERT_EQ(sys_FB_Open(480, 234, 16, 0, 0, &pixels), 0);
  for (int i = 0; i < 480 * 234; ++i) pixels[i] = 0xF800;  // red
  // The picture goes into a folder that fbshot makes itself.
  std::string folder = test_PicturePath("fbshot");
  fs::remove_all(folder);
  std::string png = folder + "/shot.png";
  ASSERT_EQ(std::system((tool + " " + png).c_str()), 0);

  std::ifstream in(png, std::ios::binary);
  // 24 bytes cover the 8-byte signature, the length and name of the first chunk, and the width and
  // height.
  std::vector<unsigned char> head(24);
  in.read(reinterpret_cast<char *>(head.data()), 24);
  ASSERT_TRUE(in.good());
  EXPECT_EQ(0, std::memcmp(head.data(), "\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(0, std::memcmp(head.data() + 12, "IHDR", 4));
  // PNG stores numbers with the high byte first: 480 is 0, 0, 1, 224, as 256 + 224. The shifts
  // give the same on any machine.
  EXPECT_EQ((head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19], 480);
  EXPECT_EQ((head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23], 234);

  // The picture comes from this file, so without it the tool must report failure, even though an
  // earlier picture still exists.
  fs::remove(root + "/dev/fb");
  EXPECT_NE(std::system((tool + " " + png + " 2>/dev/null").c_str()), 0);
}

}  // namespace

namespace {

TEST(HostTools, ChartviewMakesItsOutputFolder)
{
  std::string tool = built_tool("chartview");
  if (access(tool.c_str(), X_OK) != 0) GTEST_SKIP() << "chartview not built";
  std::string folder = test_PicturePath("chartview/views");
  // Removes the parent as well, so the tool has to make two levels of folders.
  fs::remove_all(fs::path(folder).parent_path());
  // The source folder is a string literal and joins with its neighbours at compile time, hence no
  // plus signs around it.
  std::string cmd = tool + " " PLOTTER_SOURCE_DIR "/chart/data/plani.kt2 " + folder + " >/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  for (const char *view : {"world.png", "channel.png", "capehorn.png"}) {
    // A missing file makes file_size throw, which fails the test too; the limit of 1000 bytes
    // rules out an empty picture.
    EXPECT_GT(fs::file_size(folder + "/" + view), 1000u) << view;
  }
}

}  // namespace
