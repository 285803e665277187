// Generic control handlers, borders, aligned strings and numeric helpers.
#include <cmath>

#include "gui/graphics/tests/gr_test_util.h"
#include "gui/toolkit/tests/wtk_test_util.h"

namespace {

using wtk_test::CodeFont;
using wtk_test::TestWin;
using wtk_test::ToolkitTest;

using GenericControls = ToolkitTest;

TEST_F(GenericControls, AttachAndDetachWindow)
{
  TestWin &t = Make(0, 0, 20, 20, 0x0101, {{0, 0, 4, 4, 0, 1, 0}});
  WidgetHandle h{};
  ControlCore core{};
  WidgetInit init = {1, 1, 3, 3, 0, 0x0F0F, 0};
  ASSERT_EQ(QMX_SUCCESS, win_WidgetInitCommon(&h, WidgetClass::Rectangle, nullptr, &core, &init));
  // Not a window: refused, still detached.
  EXPECT_EQ(WTK_ERR_CLASS,
            win_ProcessEventOnRectangle(&h, ToolkitEvent::AttachWin, &t.boxHandles[0], nullptr, nullptr));
  EXPECT_EQ(WidgetState::Detached, core.state);
  ASSERT_EQ(QMX_SUCCESS, win_ProcessEventOnRectangle(&h, ToolkitEvent::AttachWin, &t.win.handle, nullptr, nullptr));
  EXPECT_EQ(WidgetState::InWindow, core.state);
  EXPECT_EQ(&h, t.win.core.widgets->next);
  // Drawn widgets must be hidden before they leave.
  EXPECT_EQ(WTK_ERR_STATE,
            win_ProcessEventOnRectangle(&t.boxHandles[0], ToolkitEvent::DetachWin, nullptr, nullptr, nullptr));
  EXPECT_EQ(QMX_SUCCESS, win_ProcessEventOnRectangle(&h, ToolkitEvent::DetachWin, nullptr, nullptr, nullptr));
  EXPECT_EQ(WidgetState::Detached, core.state);
  EXPECT_EQ(nullptr, t.win.core.widgets->next);
  // Own contexts.
  GrContext gc{};
  EXPECT_EQ(QMX_SUCCESS, win_ProcessEventOnRectangle(&h, ToolkitEvent::AttachGC, &gc, nullptr, nullptr));
  EXPECT_EQ(WidgetState::OwnGC, core.state);
  EXPECT_EQ(WTK_ERR_STATE, win_ProcessEventOnRectangle(&h, ToolkitEvent::AttachGC, &gc, nullptr, nullptr));
  GrContext *out = nullptr;
  EXPECT_EQ(QMX_SUCCESS, win_ProcessEventOnRectangle(&h, ToolkitEvent::DetachGC, nullptr, &out, nullptr));
  EXPECT_EQ(&gc, out);
  EXPECT_EQ(WidgetState::Detached, core.state);
}

// Three drawn boxes of a shown window, each over the one before it.
TEST_F(GenericControls, HideAndShowAWidgetRedrawsTheOthers)
{
  TestWin &t = Make(4, 4, 30, 20, 0x0101,
                    {{2, 2, 10, 10, 0, 0x0A0A, 0}, {6, 6, 10, 10, 0, 0x0B0B, 0}, {10, 4, 10, 10, 0, 0x0C0C, 0}});
  ASSERT_EQ(QMX_SUCCESS, t.Show(&scr));
  EXPECT_EQ(0x0B0B, Fb(4 + 9, 4 + 12));
  ASSERT_EQ(QMX_SUCCESS, t.Focus(WidgetClass::Rectangle, 1));
  ASSERT_EQ(QMX_SUCCESS, t.Send(ToolkitEvent::Hide, nullptr, nullptr, &scr));
  EXPECT_EQ(WidgetState::InWindow, t.boxes[1].state);
  EXPECT_EQ(WidgetState::DrawnInWindow, t.boxes[2].state);
  // The others are drawn again; the frame is not, so the hidden box's
  // pixels stay where no other box covers them.
  EXPECT_EQ(0x0A0A, t.Pixel(8, 8));
  EXPECT_EQ(0x0C0C, t.Pixel(12, 12));
  EXPECT_EQ(0x0B0B, t.Pixel(9, 15));
  EXPECT_EQ(0, Differences({&t}));
  // Shown again: drawn, with the box after it in the list over it again.
  ASSERT_EQ(QMX_SUCCESS, t.Send(ToolkitEvent::Show, nullptr, nullptr, &scr));
  EXPECT_EQ(WidgetState::DrawnInWindow, t.boxes[1].state);
  EXPECT_EQ(0x0B0B, t.Pixel(8, 8));
  EXPECT_EQ(0x0C0C, t.Pixel(12, 12));
  EXPECT_EQ(0, Differences({&t}));
  EXPECT_EQ(WTK_ERR_STATE, t.Send(ToolkitEvent::Show, nullptr, nullptr, &scr));
}

// A widget with a context of its own shows its picture through its window.
TEST_F(GenericControls, OwnContextWidgetInAWindow)
{
  TestWin &shown = Make(0, 0, 30, 20, 0x0101, {{4, 4, 6, 5, 0, 0, 0}});
  TestWin &hidden = Make(32, 0, 30, 20, 0x0202, {{4, 4, 6, 5, 0, 0, 0}});
  ASSERT_EQ(QMX_SUCCESS, shown.Show(&scr));
  std::vector<uint32_t> mem1(5 * 3), mem2(5 * 3);
  GrContext gc1{}, gc2{};
  wtk_InitGC(&gc1, 6, 5, mem1.data());
  wtk_InitGC(&gc2, 6, 5, mem2.data());
  for (auto [t, gc] : {std::pair{&shown, &gc1}, std::pair{&hidden, &gc2}}) {
    ASSERT_EQ(QMX_SUCCESS, t->Focus(WidgetClass::Rectangle, 0));
    // Drawn widgets take no context; a widget back in state 3 does.
    t->boxes[0].state = WidgetState::InWindow;
    ASSERT_EQ(QMX_SUCCESS, t->Send(ToolkitEvent::AttachGC, gc));
    ASSERT_EQ(WidgetState::OwnGCInWindow, t->boxes[0].state);
    ASSERT_EQ(QMX_SUCCESS, t->Paint(0, 0x0A0A, &scr));
    EXPECT_EQ(0x0A0A, gf_GetPixel(gc, 0, 0));
    ASSERT_EQ(QMX_SUCCESS, t->Send(ToolkitEvent::Show, nullptr, nullptr, &scr));
    EXPECT_EQ(WidgetState::ShownInWindow, t->boxes[0].state);
    EXPECT_EQ(0x0A0A, t->Pixel(5, 5));
  }
  EXPECT_EQ(0x0A0A, Fb(5, 5));
  EXPECT_EQ(kScreenColour, Fb(37, 5));  // the hidden window stays off the screen
  EXPECT_EQ(&shown.win.handle, scr.shown);
  EXPECT_EQ(nullptr, scr.shown->next);
  EXPECT_EQ(0, Differences({&shown}));
}

TEST_F(GenericControls, MoveAWidget)
{
  TestWin &t = Make(0, 0, 30, 20, 0x0101, {{2, 2, 4, 4, 0, 0x0A0A, 0}});
  ASSERT_EQ(QMX_SUCCESS, t.Show(&scr));
  ASSERT_EQ(QMX_SUCCESS, t.Focus(WidgetClass::Rectangle, 0));
  int32_t pos[2] = {20, 10}, got[2] = {0, 0};
  ASSERT_EQ(QMX_SUCCESS, t.Send(ToolkitEvent::SetPosition, pos, nullptr, &scr));
  t.Send(ToolkitEvent::GetPosition, nullptr, got);
  EXPECT_EQ(20, got[0]);
  EXPECT_EQ(0x0A0A, Fb(21, 11));
  EXPECT_EQ(0, Differences({&t}));
  // The same position changes nothing, even for a detached widget.
  WidgetHandle h{};
  ControlCore core{};
  WidgetInit init = {1, 1, 3, 3, 0, 0, 0};
  win_WidgetInitCommon(&h, WidgetClass::Rectangle, nullptr, &core, &init);
  int32_t same[2] = {1, 1};
  EXPECT_EQ(QMX_SUCCESS, win_GenCtrlSetPosition(&h, same, nullptr, &scr));
  EXPECT_EQ(WidgetState::Detached, core.state);
}

TEST_F(GenericControls, AttributesKeepTheClassMask)
{
  ControlCore core{};
  const struct {
    int32_t cls;
    uint32_t in, kept;
    QMX_Status status;
  } cases[] = {
      {WidgetClass::TextLabel, 0x03300003u, 0x03300003u, QMX_SUCCESS},
      {WidgetClass::TextLabel, 0x03300007u, 0x03300003u, WTK_ATTR_DROPPED},
      {WidgetClass::Line, 0x0F000001u, 0x0F000000u, WTK_ATTR_DROPPED},
      {WidgetClass::TextList, 0xC3CC07FCu, 0xC3CC07FCu, QMX_SUCCESS},
      {WidgetClass::MenuList, 0xFFFFFFFFu, 0x33F0003Cu, WTK_ATTR_DROPPED},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(c.status, win_CtrlCoreSetAttrib(&core, c.cls, c.in)) << c.cls;
    EXPECT_EQ(c.kept, core.attribute) << c.cls;
  }
}

TEST(ControlDrawing, BorderThickness)
{
  const int32_t codes[][2] = {{4, 0}, {8, 1}, {12, 2}, {16, 2}, {20, 3}, {24, 2}, {28, 1}, {32, 2}, {36, 1}, {99, 1}};
  for (const auto &c : codes) {
    EXPECT_EQ(c[1], wgl_GetBorderWidth(c[0])) << c[0];
    EXPECT_EQ(c[1], wgl_GetBorderHeight(c[0])) << c[0];
  }
}

TEST(ControlDrawing, RectanglesWithBorders)
{
  const uint16_t f = 0x1000, g = 0x2000, h = 0x3000, l = 0x4000, m = 0x5000;
  TestPicture pic(10, 8);
  // One-pixel outline in h.
  wgl_DrawRectAreaWithBorder(&pic.gc, 0, 0, 10, 8, 8, WTK_SHAPE_RECT, WTK_ATTR_PATTERNS_OFF, 0, 0, 0, f, g, h, l, m);
  EXPECT_EQ(h, pic.atXY(0, 0));
  EXPECT_EQ(h, pic.atXY(9, 7));
  EXPECT_EQ(f, pic.atXY(1, 1));
  // Three-pixel bevel: outer bottom m, inner bottom l, outer left l, inner left g.
  wgl_DrawRectAreaWithBorder(&pic.gc, 0, 0, 10, 8, 20, WTK_SHAPE_RECT, WTK_ATTR_PATTERNS_OFF, 0, 0, 0, f, g, h, l, m);
  EXPECT_EQ(m, pic.atXY(5, 0));
  EXPECT_EQ(l, pic.atXY(5, 1));
  EXPECT_EQ(l, pic.atXY(5, 2));
  EXPECT_EQ(l, pic.atXY(0, 4));
  EXPECT_EQ(g, pic.atXY(1, 4));
  EXPECT_EQ(f, pic.atXY(4, 4));
  // Fill pattern index 8: no fill; border pattern index 8: no border.
  TestPicture empty(6, 6, 0x0707);
  wgl_DrawRectAreaWithBorder(&empty.gc, 0, 0, 6, 6, 8, WTK_SHAPE_RECT, WTK_ATTR_PATTERNS_ON, 8, 0, 8, f, g, h, l, m);
  EXPECT_EQ(36, empty.count(0x0707));
  // The drawing leaves copy mode and patterns off.
  EXPECT_EQ(GR_MODE_COPY, empty.gc.gMode);
  EXPECT_EQ(0, empty.gc.patternStatus);
}

TEST(ControlDrawing, AlignedStrings)
{
  CodeFont font;
  FontsRack[3] = &font.desc;
  TestPicture pic(40, 10, 0x1111);
  gr_SetFontType(&pic.gc, 0);
  EXPECT_EQ(0, wgl_ComputeXAlignOffset(&pic.gc, "AB", 40, WTK_STR_TERMINATED, 0));
  gr_SetFontType(&pic.gc, 3);
  EXPECT_EQ(32, wgl_ComputeXAlignOffset(&pic.gc, "AB", 40, WTK_STR_TERMINATED, WTK_ALIGN_RIGHT));
  EXPECT_EQ(16, wgl_ComputeXAlignOffset(&pic.gc, "AB", 40, WTK_STR_TERMINATED, WTK_ALIGN_CENTRE));
  EXPECT_EQ(0, wgl_ComputeXAlignOffset(&pic.gc, "ABCDEFGHIJK", 40, WTK_STR_TERMINATED, WTK_ALIGN_CENTRE));
  EXPECT_EQ(40, wgl_ComputeXAlignOffset(&pic.gc, "AB", 40, 7, WTK_ALIGN_RIGHT));  // unknown kind: width 0

  // Filled, right-aligned, in 0x00FF over 0x0F00: only those two colours
  // appear, and the text sits in the rightmost 8 columns.
  gr_SetFontType(&pic.gc, 0);
  const uint8_t text[] = {2, 'A', 'B'};
  ASSERT_EQ(QMX_SUCCESS,
            wgl_PrintGenericString(&pic.gc, text, 0, 2, 40, 8, 3, 1, WTK_ALIGN_RIGHT, 1, 0x0F00, 0x00FF, WTK_STR_LANG));
  int fg = 0, leftFg = 0;
  for (int32_t y = 2; y < 10; ++y)
    for (int32_t x = 0; x < 40; ++x) {
      const uint16_t p = pic.atXY(x, y);
      EXPECT_TRUE(p == 0x0F00 || p == 0x00FF) << x << "," << y;
      fg += p == 0x00FF;
      leftFg += p == 0x00FF && x < 32;
    }
  EXPECT_GT(fg, 0);
  EXPECT_EQ(0, leftFg);
  EXPECT_EQ(0x1111, pic.atXY(0, 0));
  // Font, mode and colour are restored.
  EXPECT_EQ(0, pic.gc.fontType);
  EXPECT_EQ(GR_MODE_COPY, pic.gc.gMode);
  FontsRack[3] = nullptr;
}

TEST(NumericHelpers, BoundValues)
{
  const struct {
    int32_t width, decimals, sign;
    double in, out;
    QMX_Status status;
  } cases[] = {
      {4, 0, 0, 12345, 9999, WTK_VALUE_CLIPPED},
      {4, 0, 0, -3, 0, WTK_VALUE_CLIPPED},
      {4, 0, 0, 42, 42, QMX_SUCCESS},
      {6, 2, 0, 1000, 999.99, WTK_VALUE_CLIPPED},
      {6, 2, 1, -1000, -99.99, WTK_VALUE_CLIPPED},
      {1, 2, 1, 5, 0, WTK_VALUE_CLIPPED},
  };
  for (const auto &c : cases) {
    double v = c.in;
    EXPECT_EQ(c.status, win_BoundNumericValue(c.width, c.decimals, c.sign, &v)) << c.in;
    EXPECT_NEAR(c.out, v, 1e-9) << c.in;
  }
}

TEST(NumericHelpers, AnglesAndDegreeMinutes)
{
  const int32_t angles[][2] = {{-10, 350}, {725, 5}, {360, 0}, {0, 0}, {-360, 0}, {-725, 355}};
  for (const auto &a : angles) EXPECT_EQ(a[1], win_CondAngle0To359(a[0])) << a[0];

  double d, m;
  win_RoundsDegMin(10, 59.996, 2, &d, &m);
  EXPECT_EQ(11.0, d);
  EXPECT_EQ(0.0, m);
  // Only a fraction that rounds up to a whole minute carries.
  win_RoundsDegMin(10, 30.994, 2, &d, &m);
  EXPECT_EQ(30.0, std::floor(m));
  win_RoundsDegMin(10, 30.9952, 2, &d, &m);
  EXPECT_EQ(31.0, m);
  win_RoundsDegMin(-10, 12.9999, 2, &d, &m);  // signs are the caller's
  EXPECT_EQ(10.0, d);
  EXPECT_EQ(13.0, m);
}

TEST(NumericHelpers, PointAndRectangleTests)
{
  const int32_t pos[2] = {0, 0}, size[2] = {10, 10};
  int32_t out[2], inside = -1;
  const int32_t in[2] = {10, 10}, outside[2] = {11, 3};
  EXPECT_EQ(QMX_SUCCESS, win_CheckPoint(pos, size, nullptr, 0, in, out, &inside));
  EXPECT_EQ(1, inside);
  EXPECT_EQ(WTK_OUTSIDE, win_CheckPoint(pos, size, nullptr, 0, outside, out, &inside));
  EXPECT_EQ(0, inside);
  EXPECT_EQ(11, out[0]);

  int32_t flags[4];
  const int32_t rp[2] = {2, 2}, rs[2] = {3, 3}, far[2] = {8, 8};
  EXPECT_EQ(QMX_SUCCESS, win_CheckRectArea(pos, size, nullptr, 0, rp, rs, flags));
  EXPECT_EQ(1, flags[2]);
  // Corners at or beyond the far edge are not tested and count as outside.
  EXPECT_EQ(WTK_OUTSIDE, win_CheckRectArea(pos, size, nullptr, 0, far, rs, flags));
  EXPECT_EQ(1, flags[0]);
  EXPECT_EQ(0, flags[1]);
  EXPECT_EQ(0, flags[2]);
  EXPECT_EQ(0, flags[3]);
}

}  // namespace
