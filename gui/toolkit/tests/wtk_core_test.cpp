// Toolkit core: dispatch by event number, window creation from static
// descriptions, focus, GC control and the widget states.
#include "gui/toolkit/tests/wtk_test_util.h"

namespace {

using wtk_test::TestWin;
using wtk_test::ToolkitTest;

using ToolkitCore = ToolkitTest;

TEST(ToolkitEvents, NumbersFollowTheNames)
{
  const struct {
    int32_t event;
    const char *name;
  } cases[] = {{ToolkitEvent::AddFont, "AddFont"},          {ToolkitEvent::AttachChartGC, "AttachChartGC"},
               {ToolkitEvent::AttachGC, "AttachGC"},        {ToolkitEvent::Init, "Init"},
               {ToolkitEvent::LangChange, "LangChange"},    {ToolkitEvent::SetVideoMode, "SetVideoMode"},
               {ToolkitEvent::UsePttrnFlag, "UsePttrnFlag"}};
  for (const auto &c : cases) EXPECT_STREQ(c.name, ToolkitEventNames[c.event - 1]);
  EXPECT_EQ(95, ToolkitEvent::UsePttrnFlag);
}

TEST_F(ToolkitCore, CreationFromAStaticDescription)
{
  TestWin t(3, 4, 20, 10, 0x0404,
            {{1, 1, 4, 4, 0, 0xAAAA, 0}, {8, 2, 5, 5, 0x1000000, 0xBBBB, 0}, {0, 0, 2, 2, 0x80000000, 0, 0}});
  ASSERT_EQ(WTK_ATTR_DROPPED,  // the last box's attribute has bits outside the class mask
            wtk_ProcessEvent(&t.win, ToolkitEvent::Init, &t.info, nullptr, nullptr));
  EXPECT_EQ(WidgetState::OwnGC, t.win.core.state);
  EXPECT_EQ(&t.win.gc, t.win.core.gc);
  EXPECT_EQ(&t.win.handle, t.win.focus);
  EXPECT_EQ(WidgetClass::Window, t.win.focusClass);
  // The widget list in array order, every widget in its window.
  const WidgetHandle *g = t.win.core.widgets;
  for (int i = 0; i < 3; ++i, g = g->next) {
    ASSERT_EQ(&t.boxHandles[i], g);
    EXPECT_EQ(WidgetState::InWindow, t.boxes[i].state);
    EXPECT_EQ(&t.win.handle, t.boxes[i].window);
  }
  EXPECT_EQ(nullptr, g);
  EXPECT_EQ(0u, t.boxes[2].attribute);

  // GC control draws the window and its widgets into the pixel memory only.
  ASSERT_EQ(QMX_SUCCESS, wtk_ProcessEvent(&t.win, ToolkitEvent::GetGCControl, nullptr, nullptr, &scr));
  EXPECT_EQ(WidgetState::DrawnInWindow, t.boxes[0].state);
  EXPECT_EQ(0x0404, t.Pixel(0, 9));
  EXPECT_EQ(0xAAAA, t.Pixel(2, 2));
  EXPECT_EQ(0xBBBB, t.Pixel(10, 5));
  EXPECT_EQ(kScreenColour, Fb(5, 6));
  EXPECT_EQ(WTK_GC_ALREADY, wtk_ProcessEvent(&t.win, ToolkitEvent::GetGCControl, nullptr, nullptr, &scr));

  ASSERT_EQ(QMX_SUCCESS, t.Show(&scr));
  EXPECT_EQ(WidgetState::ShownOwnGC, t.win.core.state);
  EXPECT_EQ(0xAAAA, Fb(3 + 2, 4 + 2));
  EXPECT_EQ(0, Differences({&t}));
}

// Two windows described the way the subsystems describe theirs: static
// init records, handle and object arrays, pixel memory and runtime window.
namespace statics {
uint32_t menuPixels[24 * (40 / 2)];
const WinInit menuInit = {2, 20, 40, 24, 1, 0, 0, 0, 0, 0, 1, {0x0101, 0xFFFF, 0xFFFF, 0, 0, 0, 0x0F0F, 0xFFFF}};
const WidgetInit menuBoxInits[2] = {{2, 2, 10, 6, 0, 0x0A0A, 0}, {14, 2, 10, 6, 0, 0x0B0B, 0}};
WidgetHandle menuBoxHandles[2];
ControlCore menuBoxes[2];
const WindowInfo menuInfo = {
    {0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0},
    menuPixels,
    &menuInit,
    {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, menuBoxInits},
    {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, menuBoxHandles},
    {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, menuBoxes},
};
ToolkitWindow menuWin;

uint32_t barPixels[8 * (64 / 2)];
const WinInit barInit = {0, 0, 64, 8, 0, 0, 0, 0, 0, 0, 1, {0x0202, 0xFFFF, 0xFFFF, 0, 0, 0, 0, 0}};
const WindowInfo barInfo = {{}, barPixels, &barInit, {}, {}, {}};
ToolkitWindow barWin;
}  // namespace statics

TEST_F(ToolkitCore, WindowsFromStaticDescriptions)
{
  using namespace statics;
  for (auto [win, info] : {std::pair{&menuWin, &menuInfo}, std::pair{&barWin, &barInfo}}) {
    ASSERT_EQ(QMX_SUCCESS, wtk_ProcessEvent(win, ToolkitEvent::Init, const_cast<WindowInfo *>(info), nullptr, nullptr));
    ASSERT_EQ(QMX_SUCCESS, wtk_ProcessEvent(win, ToolkitEvent::GetGCControl, nullptr, nullptr, nullptr));
    ASSERT_EQ(QMX_SUCCESS, wtk_ProcessEvent(win, ToolkitEvent::Show, nullptr, nullptr, &scr));
  }
  EXPECT_EQ(0x0A0A, Fb(2 + 3, 20 + 3));
  EXPECT_EQ(0x0B0B, Fb(2 + 15, 20 + 3));
  EXPECT_EQ(0x0F0F, Fb(2, 20));  // one-pixel border in border colour 2
  EXPECT_EQ(0x0101, Fb(2 + 13, 20 + 3));
  EXPECT_EQ(0x0202, Fb(30, 4));
  ASSERT_EQ(QMX_SUCCESS, wtk_ProcessEvent(&menuWin, ToolkitEvent::Hide, nullptr, nullptr, &scr));
  EXPECT_EQ(0x0101, Fb(2 + 13, 20 + 3));  // nothing under the menu: its pixels stay
  EXPECT_EQ(&barWin.handle, scr.shown);
  EXPECT_EQ(nullptr, scr.shown->next);
}

// A frame has a 14th class, MenuList, created last.
TEST_F(ToolkitCore, FrameWithMenuList)
{
  std::vector<uint32_t> pixels(10 * 10);
  const WinInit init = {30, 4, 20, 10, 0, 0, 0, 0, 0, 0, 1, {0x0606, 0, 0, 0, 0, 0, 0, 0}};
  MenuListInitRecord menuInit[1] = {};
  menuInit[0].head = {1, 1, 8, 4, 0x33F0003C, 0, 0};
  menuInit[0].rows = menuInit[0].columns = 1;
  WidgetHandle menuHandles[1];
  MenuListObject menus[1];
  WidgetInit boxInit[1] = {{0, 0, 2, 2, 0, 0x0909, 0}};
  WidgetHandle boxHandles[1];
  ControlCore boxes[1];
  WinFrameInfo info{};
  info.pixels = pixels.data();
  info.init = &init;
  info.counts[WidgetClass::MenuList - 2] = 1;
  info.inits[WidgetClass::MenuList - 2] = menuInit;
  info.handles[WidgetClass::MenuList - 2] = menuHandles;
  info.objects[WidgetClass::MenuList - 2] = menus;
  info.counts[wtk_test::kBoxIndex] = 1;
  info.inits[wtk_test::kBoxIndex] = boxInit;
  info.handles[wtk_test::kBoxIndex] = boxHandles;
  info.objects[wtk_test::kBoxIndex] = boxes;
  static WinFrame frame;
  ASSERT_EQ(QMX_SUCCESS, wfr_ProcessEvent(&frame, ToolkitEvent::Init, &info, nullptr, nullptr));
  EXPECT_EQ(&boxHandles[0], frame.core.widgets);  // rectangles first, menu lists last
  EXPECT_EQ(&menuHandles[0], frame.core.widgets->next);
  FocusTarget t = {WidgetClass::MenuList, 0};
  FocusCommandRecord f = {FOCUS_WIDGET, &t};
  ASSERT_EQ(QMX_SUCCESS, wfr_ProcessEvent(&frame, ToolkitEvent::FocusCommand, &f, nullptr, nullptr));
  int32_t size[2] = {0, 0};
  ASSERT_EQ(QMX_SUCCESS, wfr_ProcessEvent(&frame, ToolkitEvent::GetDimension, nullptr, size, nullptr));
  EXPECT_EQ(8, size[0]);
  t.cls = WidgetClass::Window;
  ASSERT_EQ(QMX_SUCCESS, wfr_ProcessEvent(&frame, ToolkitEvent::FocusCommand, &f, nullptr, nullptr));
  ASSERT_EQ(QMX_SUCCESS, wfr_ProcessEvent(&frame, ToolkitEvent::GetGCControl, nullptr, nullptr, nullptr));
  ASSERT_EQ(QMX_SUCCESS, wfr_ProcessEvent(&frame, ToolkitEvent::Show, nullptr, nullptr, &scr));
  EXPECT_EQ(0x0909, Fb(30, 4));
  EXPECT_EQ(0x0606, Fb(40, 8));
  EXPECT_EQ(WTK_ERR_STATE, wfr_ProcessEvent(&frame, ToolkitEvent::Init, &info, nullptr, nullptr));
  ASSERT_EQ(QMX_SUCCESS, wfr_ProcessEvent(&frame, ToolkitEvent::Hide, nullptr, nullptr, &scr));
  EXPECT_EQ(QMX_SUCCESS, wfr_ProcessEvent(&frame, ToolkitEvent::Init, &info, nullptr, nullptr));
}

TEST_F(ToolkitCore, DescriptionsNeedPixelMemory)
{
  TestWin t(0, 0, 8, 8, 0);
  t.info.pixels = nullptr;
  EXPECT_EQ(WTK_ERR_CLASS, wtk_ProcessEvent(&t.win, ToolkitEvent::Init, &t.info, nullptr, nullptr));
}

// A screen whose video mode was never set shows nothing and does not hang.
TEST_F(ToolkitCore, ScreenWithoutVideoMode)
{
  ScreenContext bare{};
  TestWin &t = Make(0, 0, 8, 8, 0x0505);
  EXPECT_EQ(QMX_SUCCESS, t.Show(&bare));
  EXPECT_EQ(QMX_SUCCESS, t.Hide(&bare));
  EXPECT_EQ(kScreenColour, Fb(1, 1));
}

TEST_F(ToolkitCore, WindowWithoutWidgets)
{
  TestWin &t = Make(0, 0, 8, 8, 0x0505);
  EXPECT_EQ(nullptr, t.win.core.widgets);
  EXPECT_EQ(&t.win.handle, t.win.focus);
  EXPECT_EQ(0x0505, t.Pixel(7, 7));
}

TEST_F(ToolkitCore, DispatchByNumber)
{
  TestWin &t = Make(0, 0, 16, 16, 0, {{0, 0, 4, 4, 0, 1, 0}});
  ASSERT_EQ(QMX_SUCCESS, t.Focus(WidgetClass::Rectangle, 0));
  // Events the class does not handle, and numbers outside 1-95.
  for (int32_t event : {int32_t(ToolkitEvent::PrintString), int32_t(ToolkitEvent::SetTitle), 0, 96, -3})
    EXPECT_EQ(WTK_ERR_EVENT, t.Send(event)) << event;
  // The same events on the window itself.
  ASSERT_EQ(QMX_SUCCESS, t.Focus(WidgetClass::Window));
  EXPECT_EQ(WTK_ERR_EVENT, t.Send(ToolkitEvent::ClearAll));
  int32_t size[2] = {0, 0};
  EXPECT_EQ(QMX_SUCCESS, t.Send(ToolkitEvent::GetDimension, nullptr, size));
  EXPECT_EQ(16, size[0]);
  int32_t word = 7;
  EXPECT_EQ(WTK_KEY_IGNORED, t.Send(ToolkitEvent::KbdIgnore, nullptr, &word));
  EXPECT_EQ(0, word);
  // A widget class with no file of its own answers the shared events.
  WidgetHandle list{};
  ControlCore listCore{};
  WidgetInit listInit = {0, 0, 6, 3, 0, 0, 0};
  ASSERT_EQ(QMX_SUCCESS, win_WidgetInitCommon(&list, WidgetClass::TextList, nullptr, &listCore, &listInit));
  EXPECT_EQ(WTK_ERR_EVENT, win_ProcessEventOnTextList(&list, ToolkitEvent::ClearAll, nullptr, nullptr, nullptr));
  EXPECT_EQ(QMX_SUCCESS, win_ProcessEventOnTextList(&list, ToolkitEvent::GetDimension, nullptr, size, nullptr));
  EXPECT_EQ(6, size[0]);
  // A class dispatcher takes only handles of its class.
  EXPECT_EQ(WTK_ERR_CLASS,
            win_ProcessEventOnWindow(&t.boxHandles[0], ToolkitEvent::GetDimension, nullptr, size, nullptr));
  // The System answers only its own events.
  EXPECT_EQ(WTK_ERR_EVENT, wtk_ProcessEvent(nullptr, ToolkitEvent::Draw, nullptr, nullptr, nullptr));
  EXPECT_EQ(WTK_ERR_CLASS, wtk_ProcessEvent(nullptr, ToolkitEvent::GetGCControl, nullptr, nullptr, nullptr));
}

TEST_F(ToolkitCore, InitWithoutWindowResetsTablesAndPatterns)
{
  LangTableRecord r = {EnglishTable, WTK_LANG_STRINGS};
  ASSERT_EQ(QMX_SUCCESS, wtk_ProcessEvent(nullptr, ToolkitEvent::AddLangTable, &r, nullptr, nullptr));
  ASSERT_NE(nullptr, cl_GetLangString(1));
  PatternInfo[0] = {};
  ASSERT_EQ(QMX_SUCCESS, wtk_ProcessEvent(nullptr, ToolkitEvent::Init, nullptr, nullptr, nullptr));
  EXPECT_EQ(nullptr, cl_GetLangString(1));
  EXPECT_EQ(0, cl_GetInstalledLangs());
  EXPECT_EQ(pattern8x8, PatternInfo[0].data);
  EXPECT_EQ(8, PatternInfo[0].bytesPerPattern);
}

TEST_F(ToolkitCore, FocusCommands)
{
  TestWin &t = Make(0, 0, 16, 16, 0, {{0, 0, 2, 2, 0, 1, 0}, {4, 4, 2, 2, 0, 2, 0}});
  auto cmd = [&](int32_t command, int32_t cls, int32_t index) {
    FocusTarget target = {cls, index};
    FocusCommandRecord r = {command, &target};
    return t.Send(ToolkitEvent::FocusCommand, &r);
  };
  auto where = [&]() {
    FocusTarget out = {-1, -1};
    FocusCommandRecord r = {FOCUS_GET, nullptr};
    t.Send(ToolkitEvent::FocusCommand, &r, &out);
    return std::make_pair(out.cls, out.index);
  };
  EXPECT_EQ(WTK_FOCUS_CLASS, cmd(FOCUS_NEXT, 0, 0));  // on the window
  EXPECT_EQ(QMX_SUCCESS, cmd(FOCUS_WIDGET, WidgetClass::Rectangle, 0));
  EXPECT_EQ(WTK_FOCUS_INDEX, cmd(FOCUS_PREVIOUS, 0, 0));
  EXPECT_EQ(QMX_SUCCESS, cmd(FOCUS_NEXT, 0, 0));
  EXPECT_EQ(std::make_pair(int32_t(WidgetClass::Rectangle), 1), where());
  EXPECT_EQ(&t.boxHandles[1], t.win.focus);
  EXPECT_EQ(WTK_FOCUS_INDEX, cmd(FOCUS_NEXT, 0, 0));  // last of its class
  EXPECT_EQ(&t.boxHandles[1], t.win.focus);
  EXPECT_EQ(QMX_SUCCESS, cmd(FOCUS_WINDOW, WidgetClass::Rectangle, 0));  // not class 1: unchanged
  EXPECT_EQ(&t.boxHandles[1], t.win.focus);
  EXPECT_EQ(QMX_SUCCESS, cmd(FOCUS_WINDOW, WidgetClass::Window, 0));
  EXPECT_EQ(&t.win.handle, t.win.focus);
  EXPECT_EQ(WTK_FOCUS_CLASS, cmd(FOCUS_WIDGET, WidgetClass::System, 0));
  // Beyond the class's count, or a class the window has none of.
  EXPECT_EQ(WTK_FOCUS_INDEX, cmd(FOCUS_WIDGET, WidgetClass::Rectangle, 2));
  EXPECT_EQ(WTK_FOCUS_INDEX, cmd(FOCUS_WIDGET, WidgetClass::TextLabel, 0));
  EXPECT_EQ(WTK_FOCUS_INDEX, cmd(FOCUS_WIDGET, WidgetClass::MenuList, 0));
  EXPECT_EQ(WTK_FOCUS_COMMAND, cmd(5, 0, 0));
  EXPECT_EQ(std::make_pair(int32_t(WidgetClass::Window), 0), where());
}

// Two windows sharing one pixel memory: the one holding it has GC control.
TEST_F(ToolkitCore, SharedPixelMemory)
{
  TestWin a(0, 0, 10, 10, 0x0A0A), b(20, 0, 10, 10, 0x0B0B);
  b.info.pixels = a.pixels.data();
  ASSERT_FALSE(qmx_IsFatal(wtk_ProcessEvent(&a.win, ToolkitEvent::Init, &a.info, nullptr, nullptr)));
  ASSERT_FALSE(qmx_IsFatal(wtk_ProcessEvent(&b.win, ToolkitEvent::Init, &b.info, nullptr, nullptr)));
  a.win.gcLink1 = &b.win;
  b.win.gcLink1 = &a.win;
  ASSERT_EQ(QMX_SUCCESS, a.Send(ToolkitEvent::GetGCControl));
  ASSERT_EQ(QMX_SUCCESS, a.Show(&scr));
  // B takes the memory from a shown window.
  EXPECT_EQ(WTK_GC_TAKEN_SHOWN, b.Send(ToolkitEvent::GetGCControl));
  EXPECT_EQ(0, a.win.gcControl);
  EXPECT_EQ(1, b.win.gcControl);
  EXPECT_EQ(0x0B0B, a.Pixel(5, 5));
  // A cannot be drawn again while shown.
  EXPECT_EQ(WTK_ERR_STATE, a.Send(ToolkitEvent::GetGCControl));
}

TEST_F(ToolkitCore, StateDrivenDrawing)
{
  TestWin &t = Make(2, 2, 20, 20, 0x0101, {{1, 1, 6, 6, 0, 0x0A0A, 0}});
  // A widget refreshed while its window is hidden is redrawn into the
  // window's memory only.
  t.boxes[0].colour0 = 0x0C0C;
  ASSERT_EQ(QMX_SUCCESS, t.Focus(WidgetClass::Rectangle, 0));
  ASSERT_EQ(QMX_SUCCESS, t.Send(ToolkitEvent::Refresh, nullptr, nullptr, &scr));
  EXPECT_EQ(0x0C0C, t.Pixel(3, 3));
  EXPECT_EQ(kScreenColour, Fb(5, 5));

  // Draw of a shown window is refused; of a hidden one allowed.
  ASSERT_EQ(QMX_SUCCESS, t.Show(&scr));
  EXPECT_EQ(WTK_ERR_STATE, t.Send(ToolkitEvent::Draw, nullptr, nullptr, &scr));
  ASSERT_EQ(QMX_SUCCESS, t.Hide(&scr));
  EXPECT_EQ(QMX_SUCCESS, t.Send(ToolkitEvent::Draw));

  // The helpers' tables for a detached widget (drawn on the screen).
  WidgetHandle h{};
  ControlCore core{};
  WidgetInit init = {0, 0, 2, 2, 0, 0, 0};
  win_WidgetInitCommon(&h, WidgetClass::Rectangle, nullptr, &core, &init);
  EXPECT_EQ(WidgetState::Detached, core.state);
  static int calls;
  calls = 0;
  auto count = [](WidgetHandle *, WidgetHandle *w, ScreenContext *s) -> QMX_Status {
    ++calls;
    return (w || s) ? QMX_SUCCESS : QMX_SUCCESS;
  };
  EXPECT_EQ(QMX_SUCCESS, win_DrawObject(&h, &scr, count));
  EXPECT_EQ(WidgetState::DrawnOnScreen, core.state);
  EXPECT_EQ(WTK_ERR_STATE, win_DrawObject(&h, &scr, count));
  EXPECT_EQ(1, calls);
  // A drawing straight onto the display is refused by the graphics library
  // and leaves the state.
  core.state = WidgetState::Detached;
  EXPECT_EQ(GR_ERR_DISPLAY, win_DrawObject(&h, &scr, wtk_test::BoxDraw));
  EXPECT_EQ(WidgetState::Detached, core.state);
}

}  // namespace
