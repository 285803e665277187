// The start-up mapping of the frame buffer and the copy through it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "kernel/kernel.h"
#include "kernel/startup/tests/startup_host_tree.h"

namespace {

// Checks the frame-buffer mapping against a plain file in a temporary host tree. SetUp points
// PLOTTER_ROOT at a new tree, so "/dev/fb" resolves to a file there; a test sizes it with Screen,
// calls Smartcpy_Init and reads the result back with ReadScreen. The mapped frame buffer is global
// state shared by the tests, so TearDown resets it.
class FrameBufferMap : public ::testing::Test {
 protected:
  void SetUp() override
  {
    root_ = startup_NewTree("plotter-fb");
    ASSERT_FALSE(root_.empty());
    setenv("PLOTTER_ROOT", root_.c_str(), 1);
  }
  void TearDown() override
  {
    // The fatal test expects null pixels, so a mapping left by an earlier test in the same process
    // must not remain.
    Smartcpy_SetFrameBuffer(nullptr, 0, 0, 0);
    unsetenv("PLOTTER_ROOT");
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  // A frame-buffer file of the given mode.
  void Screen(int w, int h, int bpp)
  {
    std::ofstream(root_ + "/dev/fb.mode") << w << " " << h << " " << bpp << "\n";
    // The size must match the mode or the mapping is refused: 64 x 20 at 16 bits is 2560 bytes.
    // The file must already exist to be resized.
    std::filesystem::resize_file(root_ + "/dev/fb", (uintmax_t)w * h * bpp / 8);
  }
  std::vector<uint16_t> ReadScreen() const
  {
    std::ifstream in(root_ + "/dev/fb", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<uint16_t> px(bytes.size() / 2);
    std::memcpy(px.data(), bytes.data(), px.size() * 2);
    return px;
  }

  std::string root_;
};

}  // namespace

TEST_F(FrameBufferMap, TheTreesScreenIsMappedAndCopiesReachIt)
{
  Screen(64, 20, 16);
  std::ofstream(root_ + "/dev/fb", std::ios::binary) << std::string(64 * 20 * 2, '\x5A');  // the last run's picture
  ASSERT_EQ(QMX_SUCCESS, Smartcpy_Init());
  EXPECT_EQ(64, FrameBufferXRES);
  EXPECT_EQ(20, FrameBufferYRES);
  EXPECT_EQ(16, FrameBufferBPP);
  EXPECT_EQ(-1, FrameBuffer.fd) << "the descriptor is closed once mapped";

  // A 3 x 2 rectangle of a 10-pixel-wide source to column 5, row 7.
  std::vector<uint16_t> src(10 * 4);
  for (size_t i = 0; i < src.size(); i++) src[i] = (uint16_t)(0x1000 + i);
  // Both corners are inclusive: columns 2 to 4, rows 1 to 2, with a source row of 20 bytes. Screen
  // column 5, row 7 thus gets src[12], 0x100C, and column 7, row 8 gets src[24], 0x1018. No source
  // pixel is 0, so none can pass for the dark background.
  SmartcpyArea area = {2, 1, 4, 2, 10 * 2, src.data(), 5, 7};
  _Smartcpy_Copy(&area);

  std::vector<uint16_t> screen = ReadScreen();  // through the file, not the mapping
  ASSERT_EQ(64u * 20u, screen.size());
  for (int row = 0; row < 20; row++) {
    for (int col = 0; col < 64; col++) {
      bool inside = row >= 7 && row <= 8 && col >= 5 && col <= 7;
      uint16_t want = inside ? src[(row - 7 + 1) * 10 + (col - 5 + 2)] : 0;  // a dark screen round it
      ASSERT_EQ(want, screen[row * 64 + col]) << row << "," << col;
    }
  }
}

TEST_F(FrameBufferMap, AScreenThatCannotBeMappedIsFatal)
{
  struct Case {
    const char *what;
    int bytes;
  };
  // A size of -1 leaves the file absent, so the open fails; the other two get past the open and
  // the mode query and fail at the mapping.
  for (const Case &c : {Case{"missing", -1}, Case{"short file", 100}, Case{"empty file", 0}}) {
    std::filesystem::remove(root_ + "/dev/fb");
    if (c.bytes >= 0) {
      std::ofstream(root_ + "/dev/fb").flush();
      std::filesystem::resize_file(root_ + "/dev/fb", c.bytes);
    }
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(0x0800000Bu, Smartcpy_Init()) << c.what;
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(c.bytes < 0 ? "Fb open call failed\n" : "Fb mmap call failed\n", out) << c.what;
    EXPECT_EQ(nullptr, FrameBuffer.pixels) << c.what;
  }

  // The last case left an empty file to resize. At full size, only the unreadable mode can stop
  // the start-up.
  Screen(64, 20, 16);
  std::ofstream(root_ + "/dev/fb.mode") << "no mode here\n";
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(0x0800000Bu, Smartcpy_Init());
  EXPECT_EQ("ioctl call to get vinfo failed\n", ::testing::internal::GetCapturedStdout());
}
