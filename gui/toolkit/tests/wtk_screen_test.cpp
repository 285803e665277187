// Shown list and screen refresh: what reaches the frame buffer always equals
// the remaining windows painted from scratch.
#include <algorithm>
#include <numeric>

#include "gui/toolkit/tests/wtk_test_util.h"

namespace {

using wtk_test::TestWin;
using wtk_test::ToolkitTest;

using ShownList = ToolkitTest;

TEST_F(ShownList, VideoModeLeavesOneBareRectangle)
{
  auto rects = Rects();
  ASSERT_EQ(1u, rects.size());
  EXPECT_EQ(0, rects[0].x);
  EXPECT_EQ(0, rects[0].y);
  EXPECT_EQ(W, rects[0].width);
  EXPECT_EQ(H, rects[0].height);
  EXPECT_EQ(nullptr, rects[0].top);
  EXPECT_EQ(nullptr, scr.shown);
  EXPECT_EQ(1u, scr.gc.isDisplay);
}

TEST_F(ShownList, SmallWindowOverFullScreenWindowAndBack)
{
  TestWin &a = Make(0, 0, W, H, 0x0101);
  TestWin &b = Make(10, 8, 20, 12, 0x0202);
  ASSERT_EQ(QMX_SUCCESS, a.Show(&scr));
  ASSERT_EQ(1u, Rects().size());
  EXPECT_EQ(&a.win.handle, Rects()[0].top);
  EXPECT_EQ(nullptr, Rects()[0].under);
  EXPECT_EQ(0, Differences({&a}));

  ASSERT_EQ(QMX_SUCCESS, b.Show(&scr));
  EXPECT_EQ(0, Differences({&a, &b}));
  EXPECT_TRUE(RectsTileScreen());
  int onTopOfA = 0;
  for (const ScreenRect &r : Rects()) {
    if (r.top == &b.win.handle) {
      EXPECT_EQ(&a.win.handle, r.under);
      EXPECT_EQ(r.x - 10, r.topX);
      EXPECT_EQ(r.x, r.underX);  // A lies at 0, 0
    } else {
      EXPECT_EQ(&a.win.handle, r.top);
      ++onTopOfA;
    }
  }
  EXPECT_GE(onTopOfA, 1);
  EXPECT_LE(onTopOfA, 4);

  ASSERT_EQ(QMX_SUCCESS, b.Hide(&scr));
  EXPECT_EQ(0, Differences({&a}));
  ASSERT_EQ(1u, Rects().size());
  EXPECT_EQ(&a.win.handle, Rects()[0].top);
  EXPECT_EQ(WidgetState::OwnGC, b.win.core.state);
}

TEST_F(ShownList, HidingTheOnlyWindowKeepsItsPixels)
{
  TestWin &b = Make(5, 5, 10, 10, 0x0303);
  ASSERT_EQ(QMX_SUCCESS, b.Show(&scr));
  ASSERT_EQ(QMX_SUCCESS, b.Hide(&scr));
  EXPECT_EQ(0x0303, Fb(7, 7));
  EXPECT_EQ(kScreenColour, Fb(20, 20));
  EXPECT_EQ(nullptr, scr.shown);
}

TEST_F(ShownList, ShowingTwiceIsRefusedAndListedOnce)
{
  TestWin &a = Make(0, 0, W, H, 0x0101);
  ASSERT_EQ(QMX_SUCCESS, a.Show(&scr));
  EXPECT_EQ(WTK_ERR_STATE, a.Show(&scr));
  // A refresh of a shown window copies it again without listing it twice.
  a.Focus(WidgetClass::Window);
  int32_t mode = 1;
  a.Send(ToolkitEvent::SetRefreshMode, &mode);
  EXPECT_EQ(QMX_SUCCESS, wgl_RefreshOnWidget(&a.win.handle, nullptr, &scr, 1));
  EXPECT_EQ(&a.win.handle, scr.shown);
  EXPECT_EQ(nullptr, scr.shown->next);
}

// Three overlapping windows over a background, shown and hidden in every
// order: after each step the frame buffer equals a repaint from scratch.
TEST_F(ShownList, OverlappingWindowsInEveryOrder)
{
  TestWin &bg = Make(0, 0, W, H, 0x0101);
  TestWin &a = Make(4, 4, 30, 20, 0x0202, {{2, 2, 6, 6, 0, 0xA0A0, 0}});
  TestWin &b = Make(20, 10, 30, 25, 0x0303, {{1, 1, 5, 5, 0, 0xB0B0, 0}});
  TestWin &c = Make(10, 18, 40, 26, 0x0404, {{3, 3, 4, 4, 0, 0xC0C0, 0}});
  std::vector<TestWin *> three = {&a, &b, &c};
  std::vector<int> showOrder = {0, 1, 2};
  int cases = 0;
  do {
    std::vector<int> hideOrder = {0, 1, 2};
    do {
      SCOPED_TRACE(testing::Message() << "case " << cases);
      ASSERT_EQ(QMX_SUCCESS, bg.Show(&scr));
      std::vector<TestWin *> shown = {&bg};
      for (int i : showOrder) {
        ASSERT_EQ(QMX_SUCCESS, three[i]->Show(&scr));
        shown.push_back(three[i]);
        ASSERT_EQ(0, Differences(shown));
        ASSERT_TRUE(RectsTileScreen());
      }
      for (int i : hideOrder) {
        ASSERT_EQ(QMX_SUCCESS, three[i]->Hide(&scr));
        shown.erase(std::find(shown.begin(), shown.end(), three[i]));
        ASSERT_EQ(0, Differences(shown));
        ASSERT_TRUE(RectsTileScreen());
      }
      ASSERT_EQ(QMX_SUCCESS, bg.Hide(&scr));
      ++cases;
    } while (std::next_permutation(hideOrder.begin(), hideOrder.end()));
  } while (std::next_permutation(showOrder.begin(), showOrder.end()));
  EXPECT_EQ(36, cases);
}

TEST_F(ShownList, DrawingInACoveredWindowReachesOnlyItsVisibleParts)
{
  TestWin &bg = Make(0, 0, W, H, 0x0101);
  TestWin &a = Make(4, 4, 30, 20, 0x0202, {{0, 0, 30, 20, 0, 0xA0A0, 0}});
  TestWin &b = Make(20, 10, 30, 25, 0x0303);
  ASSERT_EQ(QMX_SUCCESS, bg.Show(&scr));
  ASSERT_EQ(QMX_SUCCESS, a.Show(&scr));
  ASSERT_EQ(QMX_SUCCESS, b.Show(&scr));
  ASSERT_EQ(0, Differences({&bg, &a, &b}));

  // Immediate refresh: the new colour shows where A is on top, B stays.
  ASSERT_EQ(QMX_SUCCESS, a.Paint(0, 0x0F0F, &scr));
  EXPECT_EQ(0x0F0F, a.Pixel(25, 15));  // under B, in A's memory
  EXPECT_EQ(0x0F0F, Fb(6, 6));
  EXPECT_EQ(0x0303, Fb(25, 15));
  EXPECT_EQ(0, Differences({&bg, &a, &b}));

  // Deferred refresh: nothing reaches the screen until the refresh.
  int32_t mode = 0, pending = 0;
  a.Focus(WidgetClass::Window);
  a.Send(ToolkitEvent::SetRefreshMode, &mode);
  ASSERT_EQ(QMX_SUCCESS, a.Paint(0, 0x0E0E, &scr));
  EXPECT_EQ(0x0F0F, Fb(6, 6));
  a.Focus(WidgetClass::Rectangle, 0);
  a.Send(ToolkitEvent::RefreshReq, nullptr, &pending);
  EXPECT_EQ(1, pending);
  mode = 1;
  a.Focus(WidgetClass::Window);
  a.Send(ToolkitEvent::SetRefreshMode, &mode);
  ASSERT_EQ(QMX_SUCCESS, a.Send(ToolkitEvent::Refresh, nullptr, nullptr, &scr));
  EXPECT_EQ(0x0E0E, Fb(6, 6));
  EXPECT_EQ(0, Differences({&bg, &a, &b}));
}

TEST_F(ShownList, MovingAWindowRepaintsWhatItUncovers)
{
  TestWin &bg = Make(0, 0, W, H, 0x0101);
  TestWin &a = Make(4, 4, 20, 15, 0x0202);
  TestWin &b = Make(14, 10, 20, 15, 0x0303);
  ASSERT_EQ(QMX_SUCCESS, bg.Show(&scr));
  ASSERT_EQ(QMX_SUCCESS, a.Show(&scr));
  ASSERT_EQ(QMX_SUCCESS, b.Show(&scr));
  const int32_t moves[][2] = {{30, 20}, {-5, 30}, {40, -3}, {0, 0}};
  for (const auto &m : moves) {
    SCOPED_TRACE(testing::Message() << m[0] << "," << m[1]);
    ASSERT_EQ(QMX_SUCCESS, a.Move(m[0], m[1], &scr));
    EXPECT_EQ(0, Differences({&bg, &a, &b}));
    EXPECT_TRUE(RectsTileScreen());
  }
  // A closed window moves without touching the screen.
  ASSERT_EQ(QMX_SUCCESS, b.Hide(&scr));
  ASSERT_EQ(QMX_SUCCESS, b.Move(1, 1, &scr));
  EXPECT_EQ(0, Differences({&bg, &a}));
  ASSERT_EQ(QMX_SUCCESS, b.Show(&scr));
  EXPECT_EQ(0, Differences({&bg, &a, &b}));
}

// Crossing bars cut the screen into far more than 100 rectangles: the screen
// falls back to whole repaints and still shows exactly the shown windows,
// and returns to rectangles once few windows are left.
TEST_F(ShownList, RectanglePoolExhaustionFallsBackToWholeRepaint)
{
  TestWin &bg = Make(0, 0, W, H, 0x0101);
  ASSERT_EQ(QMX_SUCCESS, bg.Show(&scr));
  std::vector<TestWin *> shown = {&bg};
  std::vector<TestWin *> bars;
  for (int i = 0; i < 9; ++i) {
    bars.push_back(&Make(0, 2 + 5 * i, W, 2, static_cast<uint16_t>(0x2000 + i),
                         {{0, 0, 8, 2, 0, static_cast<uint16_t>(0x2100 + i), 0}}));
    bars.push_back(&Make(3 + 7 * i, 0, 2, H, static_cast<uint16_t>(0x3000 + i)));
  }
  bool fellBack = false;
  for (TestWin *t : bars) {
    ASSERT_EQ(QMX_SUCCESS, t->Show(&scr));
    shown.push_back(t);
    fellBack = fellBack || scr.fullRepaint;
    ASSERT_EQ(0, Differences(shown));
    ASSERT_LE(scr.rectCount, WTK_SCREEN_RECTS);
  }
  EXPECT_TRUE(fellBack);
  EXPECT_EQ(1, scr.fullRepaint);

  // A drawing in a covered bar, a move and a hide in the fallback mode.
  ASSERT_EQ(QMX_SUCCESS, bars[0]->Paint(0, 0x0F0F, &scr));
  EXPECT_EQ(0, Differences(shown));
  ASSERT_EQ(QMX_SUCCESS, bars[4]->Move(1, 20, &scr));
  EXPECT_EQ(0, Differences(shown));
  for (size_t i = 0; i + 2 < bars.size(); ++i) {
    ASSERT_EQ(QMX_SUCCESS, bars[i]->Hide(&scr));
    shown.erase(std::find(shown.begin(), shown.end(), bars[i]));
    ASSERT_EQ(0, Differences(shown));
  }
  EXPECT_EQ(0, scr.fullRepaint);
  EXPECT_TRUE(RectsTileScreen());
}

TEST(ScreenRects, Helpers)
{
  const WtkRect a = {0, 0, 10, 10}, b = {5, 3, 10, 4}, c = {10, 0, 3, 3};
  WtkRect n, pieces[4];
  EXPECT_TRUE(wgl_RectContainPoint(&a, 9, 9));
  EXPECT_FALSE(wgl_RectContainPoint(&a, 10, 9));
  EXPECT_FALSE(wgl_RectsOverlap(&a, &c));  // touching is not overlapping
  ASSERT_TRUE(wgl_GetRectsInters(&a, &b, &n));
  EXPECT_EQ(5, n.x);
  EXPECT_EQ(3, n.y);
  EXPECT_EQ(5, n.width);
  EXPECT_EQ(4, n.height);
  // Band above, strip on the left, band below (nothing right of b in a).
  ASSERT_EQ(3, wgl_RectRemaining(&a, &b, pieces));
  EXPECT_EQ(7, pieces[0].y);
  EXPECT_EQ(3, pieces[0].height);
  EXPECT_EQ(5, pieces[1].width);
  EXPECT_EQ(0, pieces[2].y);
  EXPECT_EQ(3, pieces[2].height);
}

}  // namespace
