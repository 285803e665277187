// Console mode, LCD power and the frame buffer as a plain file whose mode
// the host tree states.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kernel/devices/sys_board.h"
#include "kernel/devices/tests/sys_test_tree.h"

namespace {

// Runs the sys_ display calls against plain files in a temporary tree and compares the return
// codes with the bytes left in those files. A fresh fixture gives every test an empty console, a
// zeroed 480 x 234 frame buffer of 16-bit pixels and empty power files, which the tests then
// rewrite or remove to provoke refusals. The open frame buffer is state outside the fixture, so
// TearDown closes it before the tree is deleted.
class Lcd : public testing::Test {
 protected:
  void SetUp() override
  {
    tree.write("/dev/tty0", "");
    tree.write("/dev/fb", std::string(480 * 234 * 2, '\0'));
    tree.write("/sys/class/backlight/nav-bl/power", "");
    tree.write("/sys/devices/platform/s3c2410-lcd/power/state", "");
  }
  void TearDown() override { sys_FB_Close(); }
  // Frame-buffer file as 16-bit pixels.
  std::vector<uint16_t> fb_pixels()
  {
    std::string bytes = tree.read("/dev/fb");
    std::vector<uint16_t> px(bytes.size() / 2);
    std::memcpy(px.data(), bytes.data(), px.size() * 2);
    return px;
  }
  TestTree tree;
};

TEST_F(Lcd, ConsoleModeOfAPlainFileIsKept)
{
  // Neither expected mode is -1, so a getter that returned 0 without storing anything would be
  // caught.
  int mode = -1;
  EXPECT_EQ(sys_Set_LCD_mode(1), 0);
  EXPECT_EQ(sys_Get_LCD_mode(&mode), 0);
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(sys_Set_LCD_mode(0), 0);
  EXPECT_EQ(sys_Get_LCD_mode(&mode), 0);
  EXPECT_EQ(mode, 0);
  // The file is still empty, so the mode read back above did not come from its content.
  EXPECT_EQ(tree.read("/dev/tty0"), "");
  tree.remove("/dev/tty0");
  EXPECT_EQ(sys_Set_LCD_mode(1), 13);
  EXPECT_EQ(sys_Get_LCD_mode(&mode), 13);
}

TEST_F(Lcd, PowerSwitchesPanelAndBacklight)
{
  EXPECT_EQ(sys_LCD_On_Off(0), 0);
  // Argument and files are inverted: 0 leaves "1" in both files, and 1 leaves "0".
  EXPECT_EQ(tree.read("/sys/devices/platform/s3c2410-lcd/power/state"), "1");
  EXPECT_EQ(tree.read("/sys/class/backlight/nav-bl/power"), "1");
  EXPECT_EQ(sys_LCD_On_Off(1), 0);
  EXPECT_EQ(tree.read("/sys/devices/platform/s3c2410-lcd/power/state"), "0");
  EXPECT_EQ(tree.read("/sys/class/backlight/nav-bl/power"), "0");
  // The backlight file is still there, so a missing panel folder alone is enough for code 13.
  tree.remove("/sys/devices/platform/s3c2410-lcd");
  EXPECT_EQ(sys_LCD_On_Off(1), 13);
  EXPECT_EQ(sys_LCD_On_Off(0), 13);
}

TEST_F(Lcd, FrameBufferFileMapsLikeTheDevice)
{
  // The nines differ from the expected values, so a field the call leaves untouched fails its
  // check.
  sys_LCDInformation info = {9, 9, 9, 9, 9};
  EXPECT_EQ(sys_GetLCDInformation(&info), 0);
  EXPECT_EQ(info.width, 480u);
  EXPECT_EQ(info.height, 234u);
  EXPECT_EQ(info.bpp, 16u);
  EXPECT_EQ(info.reserved, 0u);
  EXPECT_EQ(info.rotation, 0);

  EXPECT_EQ(sys_LCD_Clear(), 13);
  uint16_t *pixels = reinterpret_cast<uint16_t *>(1);
  EXPECT_EQ(sys_FB_Open(480, 234, 16, 0, 0, &pixels), 0);
  ASSERT_NE(pixels, nullptr);
  // Starting from a non-null value shows that the refused second open itself sets the pointer to
  // null.
  uint16_t *again = reinterpret_cast<uint16_t *>(1);
  EXPECT_EQ(sys_FB_Open(480, 234, 16, 0, 0, &again), 11);
  EXPECT_EQ(again, nullptr);

  std::vector<uint16_t> picture(480 * 234);
  // The values wrap at 65536, so pixel 9362 holds 65534 and pixel 9363 holds 5. Neighbours differ,
  // which makes a shifted copy visible.
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint16_t>(i * 7);
  EXPECT_EQ(sys_FB_Write(480, 234, 16, 0, 0, picture.data()), 0);
  EXPECT_EQ(fb_pixels(), picture);  // the file holds what was written

  // Each of these calls departs from the accepted one in a single argument: depth, height,
  // rotation or, last, the alignment of the source.
  EXPECT_EQ(sys_FB_Write(480, 234, 32, 0, 0, picture.data()), 12);
  EXPECT_EQ(sys_FB_Write(480, 232, 16, 0, 0, picture.data()), 12);
  EXPECT_EQ(sys_FB_Write(480, 234, 16, 0, 1, picture.data()), 12);
  const char *odd = reinterpret_cast<const char *>(picture.data()) + 1;
  EXPECT_EQ(sys_FB_Write(480, 234, 16, 0, 0, odd), 12);

  EXPECT_EQ(sys_LCD_Clear(), 0);
  EXPECT_EQ(fb_pixels(), std::vector<uint16_t>(480 * 234, 0));
  EXPECT_EQ(sys_FB_Close(), 0);
  // TearDown closes once more after this and ignores the result, so a test may close the buffer
  // itself.
  EXPECT_EQ(sys_FB_Close(), 11);
  EXPECT_EQ(sys_FB_Write(480, 234, 16, 0, 0, picture.data()), 11);
}

TEST_F(Lcd, BadFrameBuffersAreRefused)
{
  uint16_t *pixels = nullptr;
  EXPECT_EQ(sys_FB_Open(800, 600, 16, 0, 0, &pixels), 12);
  EXPECT_EQ(sys_FB_Open(480, 234, 32, 0, 0, &pixels), 12);
  tree.write("/dev/fb", "only a few bytes");
  EXPECT_EQ(sys_FB_Open(480, 234, 16, 0, 0, &pixels), 11);  // too short to map
  tree.write("/dev/fb.mode", "wide and tall\n");
  EXPECT_EQ(sys_FB_Open(480, 234, 16, 0, 0, &pixels), 11);
  sys_LCDInformation info;
  EXPECT_EQ(sys_GetLCDInformation(&info), 13);
  tree.remove("/dev/fb");
  EXPECT_EQ(sys_FB_Open(480, 234, 16, 0, 0, &pixels), 11);
  EXPECT_EQ(pixels, nullptr);
  EXPECT_EQ(sys_GetLCDInformation(&info), 13);
}

TEST_F(Lcd, ModeFileAndRotations)
{
  // A 4 x 3 display; source pixel (row i, column j) holds 10 i + j.
  tree.write("/dev/fb.mode", "4 3 16\n");
  tree.write("/dev/fb", std::string(4 * 3 * 2, '\0'));
  const uint16_t src[12] = {0, 1, 2, 3, 10, 11, 12, 13, 20, 21, 22, 23};
  const uint16_t F = 0xFFFF;
  struct Case {
    int rotation;
    std::vector<uint16_t> want;
  } cases[] = {
      {0, {0, 1, 2, 3, 10, 11, 12, 13, 20, 21, 22, 23}},
      {1, {F, 20, 10, 0, F, 21, 11, 1, F, 22, 12, 2}},
      {2, {23, 22, 21, 20, 13, 12, 11, 10, 3, 2, 1, 0}},
      {3, {2, 12, 22, F, 1, 11, 21, F, 0, 10, 20, F}},
  };
  for (const Case &c : cases) {
    uint16_t *pixels = nullptr;
    ASSERT_EQ(sys_FB_Open(4, 3, 16, 0, c.rotation, &pixels), 0);
    // The fill marks pixels the write does not reach; they stay 0xFFFF, the F in the tables. In
    // rotation 1 source pixel (i, j) lands in row j, column 3 - i, so 20 (i = 2, j = 0) goes to
    // row 0, column 1. Column 0 stays unwritten, and source column 3 (3, 13, 23) has no row to
    // land in.
    std::memset(pixels, 0xFF, 4 * 3 * 2);
    EXPECT_EQ(sys_FB_Write(4, 3, 16, 0, c.rotation, src), 0);
    EXPECT_EQ(fb_pixels(), c.want) << "rotation " << c.rotation;
    sys_LCDInformation info;
    EXPECT_EQ(sys_GetLCDInformation(&info), 0);
    EXPECT_EQ(info.rotation, c.rotation);
    EXPECT_EQ(info.width, 4u);
    // Without this close the next round's open would be refused with 11, as a buffer is already
    // open.
    sys_FB_Close();
  }
}

}  // namespace
