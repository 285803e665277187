// The window that shows, before the restart, which mode a chord armed.
#include <gtest/gtest.h>

#include <filesystem>

#include "backend/testmodes/dc_testmode.h"
#include "frontend/task/tests/fe_screen_fixture.h"

namespace {

using ChordMessage = FeScreen;

TEST_F(ChordMessage, ThreeLinesInTheFramedWindow)
{
  const char *const lines[3] = {"", "Replay will start", "Please Release Keys ...    "};
  ASSERT_EQ(QMX_SUCCESS, dc_OpenDisplayMsgWindow(lines));
  std::filesystem::create_directories(PLOTTER_TEST_PICTURES);
  Save(PLOTTER_TEST_PICTURES "/chord-message.png");
  EXPECT_STREQ("Replay will start", dc_MessageLines[1]);
  EXPECT_STREQ("Please Release Keys ...    ", dc_MessageLines[2]);
  // The window (120, 42) 240 x 150 with y from the bottom: rows 42-191 from
  // the top. Its corners are the background, the frame a line of ink.
  const int32_t top = H - 42 - 150;
  EXPECT_EQ(0xDEDB, Fb(125, top + 5));
  EXPECT_EQ(0xDEDB, Fb(354, top + 144));
  EXPECT_EQ(0x0000, Fb(0, 0)) << "the screen outside stays";
  EXPECT_GT(Count(120 + 13, top + 150 - 15 - 121, 214, 1, 0x0000), 200) << "top of the frame";
  // The draw area starts 18 up from the window's bottom; a line printed at
  // y sits in the rows above that. The first line is empty: nothing there.
  const int32_t areaBottom = top + 150 - 18;
  auto inkInLine = [&](int32_t y) { return Count(120 + 16, areaBottom - y - 14, 208, 14, 0x0000); };
  EXPECT_EQ(0, inkInLine(91));
  EXPECT_GT(inkInLine(66), 40);
  EXPECT_GT(inkInLine(41), 40);

  ASSERT_EQ(QMX_SUCCESS, dc_CloseDisplayMsgWindow());
  EXPECT_EQ(QMX_SUCCESS, dc_CloseDisplayMsgWindow()) << "a second close does nothing";
}

TEST_F(ChordMessage, AMissingLineEndsThePrinting)
{
  const char *const lines[3] = {"", nullptr, "never shown"};
  ASSERT_EQ(QMX_SUCCESS, dc_OpenDisplayMsgWindow(lines));
  EXPECT_STREQ("", dc_MessageLines[2]);
  const int32_t top = H - 42 - 150;
  EXPECT_EQ(0, Count(120 + 16, top + 20, 208, 110, 0x0000));
  ASSERT_EQ(QMX_SUCCESS, dc_CloseDisplayMsgWindow());
}

}  // namespace
