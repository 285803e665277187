// Window class and System object: frame, title and language, colours,
// resize within the pixel memory, the System's own events.
#include "gui/toolkit/tests/wtk_test_util.h"

namespace {

using wtk_test::CodeFont;
using wtk_test::TestWin;
using wtk_test::ToolkitTest;

// Each test starts with the language tables registered and a test font in slot 1. Both go in
// through System events, which are sent with a null widget handle, so set-up already depends on
// that dispatch path working.
class WindowClass : public ToolkitTest {
 protected:
  CodeFont font;

  void SetUp() override
  {
    // The base set-up runs first, before the System receives its tables and font.
    ToolkitTest::SetUp();
    for (const uint8_t *table : LanguageTables) {
      LangTableRecord r = {table, WTK_LANG_STRINGS};
      ASSERT_EQ(QMX_SUCCESS, wtk_ProcessEvent(nullptr, ToolkitEvent::AddLangTable, &r, nullptr, nullptr));
    }
    // The record itself lives on the stack for this call, but the font descriptor it points to
    // belongs to the fixture and lasts for the whole test.
    AddFontRecord f = {1, &font.desc};
    ASSERT_EQ(QMX_SUCCESS, wtk_ProcessEvent(nullptr, ToolkitEvent::AddFont, &f, nullptr, nullptr));
  }
  void TearDown() override
  {
    // The font is a member of this fixture, so its rack slot is emptied before the object goes
    // away. A pointer left there would dangle into the next test.
    FontsRack[1] = nullptr;
    ToolkitTest::TearDown();
  }

  // A window with a plain title bar showing language string `id` in font 1.
  TestWin &Titled(int32_t x, int32_t y, int32_t titleId = 2, int32_t border = 1)
  {
    // The vector holds owning pointers, so a reference returned earlier stays valid when a later
    // call makes the vector grow. Tests rely on this when they keep several titled windows at
    // once.
    wins.push_back(std::make_unique<TestWin>(x, y, 50, 20, 0x0101));
    TestWin &t = *wins.back();
    t.init.borderStyle = border;
    t.init.titleStyle = 1;
    t.init.titleId = titleId;
    t.init.titleFont = 1;
    t.init.colours[2] = 0x0707;  // title background
    t.init.colours[3] = 0xFFFF;  // title text
    // This helper returns a reference, so a fatal assertion, which needs a void function, cannot
    // be used. Non-fatal statuses from creation are accepted.
    EXPECT_FALSE(qmx_IsFatal(t.Create()));
    return t;
  }

  // Compares the windows' own pixel memory, so a hidden window can serve as the reference picture
  // for a shown one.
  static bool SamePicture(const TestWin &a, const TestWin &b) { return a.pixels == b.pixels; }

  QMX_Status SystemLangChange(uint8_t lang, ScreenContext *s)
  {
    return wtk_ProcessEvent(nullptr, ToolkitEvent::LangChange, &lang, nullptr, s);
  }
};

TEST_F(WindowClass, TitleFollowsTheLanguage)
{
  // Both windows are created alike before the language changes, so the hidden one keeps the old
  // picture for comparison.
  TestWin &shown = Titled(2, 2);
  TestWin &english = Titled(2, 2);
  ASSERT_EQ(QMX_SUCCESS, shown.Show(&scr));
  ASSERT_TRUE(SamePicture(shown, english));
  EXPECT_EQ(0x0707, shown.Pixel(2, 17));  // inside the bar, left of the text

  // The System's language change redraws the title of every shown window.
  ASSERT_EQ(QMX_SUCCESS, SystemLangChange(3, &scr));
  EXPECT_EQ(3, cl_GetLanguage());
  // Created after the change, this window gets its title in the new language from the start and is
  // the reference for the redrawn one.
  TestWin &german = Titled(2, 2);
  EXPECT_TRUE(SamePicture(shown, german));
  EXPECT_FALSE(SamePicture(shown, english));
  EXPECT_EQ(0, Differences({&shown}));

  // A hidden window drawn in English shows German when drawn again.
  english.Focus(WidgetClass::Window);
  ASSERT_EQ(QMX_SUCCESS, english.Send(ToolkitEvent::Draw));
  EXPECT_TRUE(SamePicture(english, german));

  // The same language again changes nothing, even for windows drawn in
  // another language.
  ASSERT_EQ(QMX_SUCCESS, cl_SetLanguage(0));
  ASSERT_EQ(QMX_SUCCESS, SystemLangChange(0, &scr));
  EXPECT_TRUE(SamePicture(shown, german));
  EXPECT_EQ(3, shown.win.core.lastLang);
  // A language that was never registered is refused.
  EXPECT_EQ(WTK_ERR_INDEX, SystemLangChange(11, &scr));
}

TEST_F(WindowClass, ShowingAWindowDrawnInAnotherLanguageTranslatesIt)
{
  TestWin &t = Titled(0, 0);
  ASSERT_EQ(QMX_SUCCESS, cl_SetLanguage(1));
  // Created after the switch to language 1, this is the reference that the older window must match
  // once it is shown.
  TestWin &french = Titled(0, 0);
  ASSERT_EQ(QMX_SUCCESS, t.Show(&scr));
  EXPECT_TRUE(SamePicture(t, french));
  EXPECT_EQ(0, Differences({&t}));
}

TEST_F(WindowClass, SetTitle)
{
  TestWin &t = Titled(0, 0);
  ASSERT_EQ(QMX_SUCCESS, t.Show(&scr));
  // Without the mark, the first field is itself the title id. A refused id must leave the old id 2
  // in place.
  SetTitleRecord r = {841, 0, 0};
  EXPECT_EQ(WTK_ERR_LANG_ID, t.Send(ToolkitEvent::SetTitle, &r, nullptr, &scr));
  EXPECT_EQ(2, t.win.core.titleId);
  // With the mark in the first field, the id is taken from the third, here 1. The second field
  // accepts 0 and 1 in this test, while 2 is refused with a class error.
  r = {WTK_TITLE_MARK, 0, 1};
  EXPECT_EQ(QMX_SUCCESS, t.Send(ToolkitEvent::SetTitle, &r, nullptr, &scr));
  EXPECT_EQ(1, t.win.core.titleId);
  EXPECT_EQ(0, Differences({&t}));
  TestWin &other = Titled(0, 0, 1);
  EXPECT_TRUE(SamePicture(t, other));
  r = {WTK_TITLE_MARK, 2, 0};
  EXPECT_EQ(WTK_ERR_CLASS, t.Send(ToolkitEvent::SetTitle, &r, nullptr, &scr));

  // A window without a title bar keeps none.
  TestWin &plain = Make(0, 0, 10, 10, 0x0101);
  r = {WTK_TITLE_MARK, 1, 2};
  EXPECT_EQ(QMX_SUCCESS, plain.Send(ToolkitEvent::SetTitle, &r));
  EXPECT_EQ(0, plain.win.core.titleStyle);
  // SetTitle reaches windows only.
  TestWin &withBox = Make(0, 0, 10, 10, 0, {{0, 0, 2, 2, 0, 0, 0}});
  withBox.Focus(WidgetClass::Rectangle, 0);
  r = {1, 0, 0};
  // Calling the handler directly with a rectangle's handle bypasses the class dispatch, so the
  // refusal must come from the handler itself.
  EXPECT_EQ(WTK_ERR_CLASS, win_WindowSetTitle(&withBox.boxHandles[0], &r, nullptr, nullptr));
}

TEST_F(WindowClass, Colours)
{
  TestWin &t = Titled(0, 0, 2, 2);
  ASSERT_EQ(QMX_SUCCESS, t.Show(&scr));
  const std::vector<uint32_t> before = t.pixels;
  // Selectors 2 and 9 are refused for a window, and a refused colour must leave the pixels as they
  // were.
  ColorRecord c = {2, 0xF800};
  EXPECT_EQ(WTK_ERR_COLOUR, t.Send(ToolkitEvent::SetColor, &c, nullptr, &scr));
  c.selector = 9;
  EXPECT_EQ(WTK_ERR_COLOUR, t.Send(ToolkitEvent::SetColor, &c, nullptr, &scr));
  EXPECT_EQ(before, t.pixels);
  c = {7, 0x001F};  // title background, redrawn at once
  EXPECT_EQ(QMX_SUCCESS, t.Send(ToolkitEvent::SetColor, &c, nullptr, &scr));
  EXPECT_EQ(0x001F, t.Pixel(3, 16));
  // The window sits at the screen origin, so window and frame buffer coordinates agree and the
  // same point can be checked in both.
  EXPECT_EQ(0x001F, Fb(3, 16));
  // Border colours of style 2 (two-pixel bevel): bottom and right in
  // colour 3, left and top in colour 1.
  EXPECT_EQ(t.win.core.borderColour3, t.Pixel(10, 0));
  // Row 0 is the bottom. With a width of 50, the two-pixel right border covers columns 48 and 49,
  // so this samples its inner column; row 19 is the top of a window 20 high.
  EXPECT_EQ(t.win.core.borderColour3, t.Pixel(48, 10));
  EXPECT_EQ(t.win.core.borderColour1, t.Pixel(0, 10));
  EXPECT_EQ(t.win.core.borderColour1, t.Pixel(10, 19));
  EXPECT_EQ(0x0101, t.Pixel(10, 4));
}

TEST_F(WindowClass, ResizeStaysWithinThePixelMemory)
{
  TestWin &bg = Make(0, 0, W, H, 0x0202);
  TestWin &t = Make(5, 5, 30, 20, 0x0303, {{2, 2, 4, 4, 0, 0x0A0A, 0}});
  ASSERT_EQ(QMX_SUCCESS, bg.Show(&scr));
  ASSERT_EQ(QMX_SUCCESS, t.Show(&scr));
  // The pixel memory was sized for 30 by 20 at creation. One pixel more in either direction is
  // refused, as are zero and negative sizes, all with the same status and with the old size kept.
  const int32_t refused[][2] = {{31, 20}, {30, 21}, {0, 10}, {10, -1}};
  for (const auto &size : refused) {
    int32_t s[2] = {size[0], size[1]};
    EXPECT_EQ(WTK_TOO_LARGE, t.Send(ToolkitEvent::SetDimension, s, nullptr, &scr));
    EXPECT_EQ(30, t.win.core.width);
    EXPECT_EQ(20, t.win.core.height);
  }
  int32_t smaller[2] = {12, 9};
  ASSERT_EQ(QMX_SUCCESS, t.Send(ToolkitEvent::SetDimension, smaller, nullptr, &scr));
  EXPECT_EQ(12, t.win.core.width);
  EXPECT_EQ(WidgetState::ShownOwnGC, t.win.core.state);
  EXPECT_EQ(WidgetState::DrawnInWindow, t.boxes[0].state);
  // Comparing both windows with the screen also checks that the background reappears where the
  // smaller window no longer covers it.
  EXPECT_EQ(0, Differences({&bg, &t}));
  // Growing back to exactly the size at creation is allowed, since the limit is the original
  // memory and not the current size.
  int32_t full[2] = {30, 20};
  ASSERT_EQ(QMX_SUCCESS, t.Send(ToolkitEvent::SetDimension, full, nullptr, &scr));
  EXPECT_EQ(0, Differences({&bg, &t}));
}

TEST_F(WindowClass, RefreshModeReachesTheWidgets)
{
  TestWin &t = Make(0, 0, 20, 20, 0x0101, {{0, 0, 2, 2, 0, 1, 0}, {4, 4, 2, 2, 0, 2, 0}});
  // Pending starts at -1 so that an event which failed to write its answer would show up.
  int32_t mode = 0, pending = -1;
  ASSERT_EQ(QMX_SUCCESS, t.Send(ToolkitEvent::SetRefreshMode, &mode));
  EXPECT_EQ(0, t.boxes[0].refreshMode);
  EXPECT_EQ(0, t.boxes[1].refreshMode);
  ASSERT_EQ(QMX_SUCCESS, t.Show(&scr));
  EXPECT_EQ(0x0101, Fb(10, 10));  // shown: the copy does not depend on the mode
  // In mode 0 a refresh request is recorded as pending. Going back to mode 1 clears the record.
  t.Send(ToolkitEvent::Refresh, nullptr, nullptr, &scr);
  t.Send(ToolkitEvent::RefreshReq, nullptr, &pending);
  EXPECT_EQ(1, pending);
  mode = 1;
  ASSERT_EQ(QMX_SUCCESS, t.Send(ToolkitEvent::SetRefreshMode, &mode));
  t.Send(ToolkitEvent::RefreshReq, nullptr, &pending);
  EXPECT_EQ(0, pending);
  int32_t flag = 0;
  ASSERT_EQ(QMX_SUCCESS, t.Send(ToolkitEvent::UsePttrnFlag, &flag));
  EXPECT_EQ(WTK_ATTR_PATTERNS_OFF, t.boxes[1].attribute);
}

TEST_F(WindowClass, AttachAndDetachContext)
{
  TestWin &t = Make(0, 0, 20, 20, 0x0101, {{0, 0, 2, 2, 0, 1, 0}});
  GrContext *gc = nullptr;
  ASSERT_EQ(QMX_SUCCESS, t.Send(ToolkitEvent::DetachGC, nullptr, &gc));
  // Detaching hands back the window's own context, and its widget remains attached to the window
  // meanwhile. Repeating a detach or an attach is refused because the state no longer fits.
  EXPECT_EQ(&t.win.gc, gc);
  EXPECT_EQ(WidgetState::Detached, t.win.core.state);
  EXPECT_EQ(WidgetState::InWindow, t.boxes[0].state);
  EXPECT_EQ(WTK_ERR_STATE, t.Send(ToolkitEvent::DetachGC));
  ASSERT_EQ(QMX_SUCCESS, t.Send(ToolkitEvent::AttachGC, gc));
  EXPECT_EQ(WidgetState::OwnGC, t.win.core.state);
  EXPECT_EQ(WTK_ERR_STATE, t.Send(ToolkitEvent::AttachGC, gc));
}

TEST_F(WindowClass, SystemPolygonCommands)
{
  PolygonCommand cmd{};
  // The command is captured by reference, so the polygon inside it gathers vertices from one call
  // to the next: command 0 starts it and two calls of command 1 give a count of 2.
  auto send = [&](int32_t command, int32_t x, int32_t y) {
    cmd.command = command;
    cmd.vertex = {x, y};
    return wtk_ProcessEvent(nullptr, ToolkitEvent::PolygonOp, &cmd, nullptr, nullptr);
  };
  EXPECT_EQ(QMX_SUCCESS, send(0, 0, 0));
  EXPECT_EQ(QMX_SUCCESS, send(1, 3, 4));
  EXPECT_EQ(QMX_SUCCESS, send(1, 5, 6));
  EXPECT_EQ(2, cmd.polygon.count);
  EXPECT_EQ(WTK_ERR_POLYGON_SYSTEM, send(2, 0, 0));
  EXPECT_EQ(WTK_ERR_POLYGON_SYSTEM, send(7, 0, 0));
  // The comma expression sets the command and then yields the same object for its address. Called
  // directly, the handler reports its own error code, whereas the System event above reports
  // another.
  EXPECT_EQ(WTK_ERR_POLYGON_CMD, win_ProcessPolygonCmd(nullptr, &(cmd.command = 7, cmd), nullptr));
}

}  // namespace
