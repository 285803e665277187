// Menu list in a window frame: grid and scrolling navigation, element
// setting, selection, item texts (bounded two-line split) and language.
#include <string>

#include "gui/widgets/tests/wdg_test_util.h"

namespace {

using namespace wdg_test;
namespace TE = ToolkitEvent;

// Builds the record the tests start from: a grid of rows by cols cells, each column 50 wide, with
// count items that all take their text from the language table. The arrays are filled without a
// bound check, so callers must keep cols and count within the record's capacity.
MenuListInitRecord Menu(int32_t rows, int32_t cols, int32_t count)
{
  MenuListInitRecord r{};
  r.head = Head(0, 0, 100, 60, 0x12800004u, 0x0000, 0xFFFF);
  r.itemCount = count;
  r.rows = rows;
  r.columns = cols;
  for (int32_t j = 0; j < cols; ++j) r.columnWidths[j] = 50;
  for (int32_t i = 0; i < count; ++i) {
    r.itemKinds[i] = WML_ITEM_LANG;
    // Twelve text ids are reused in turn, so item 12 shows the same text as item 0.
    r.itemIds[i] = kItem + (i % 12);
  }
  r.textPadX = r.textPadY = 1;
  // With automatic sizing the 100 x 60 of the head gives way to the computed size; a 3 x 2 list
  // ends up 100 x 33.
  r.autoSize = 1;
  r.highlightColour = 0x001F;
  r.highlightTextColour = 0xFFE0;
  r.gridColour = 0x8410;
  return r;
}

// A frame holding one menu list.
struct Frame {
  // Pixels are 16 bits wide and two share a word, hence the division by 2.
  std::vector<uint32_t> pixels = std::vector<uint32_t>(160 * 120 / 2, 0);
  WinInit init{0, 0, 160, 120, 0, 0, 0, 0, 0, 0, 0, {0x0000, 0xFFFF, 0xFFFF, 0, 0, 0, 0xFFFF, 0xFFFF}};
  MenuListInitRecord record;
  MenuListObject object{};
  WidgetHandle handle{};
  WinFrameInfo info{};
  WinFrame frame{};

  // The info record points at this object's own members, so a Frame must stay where it was
  // constructed; a copy would still refer to the first one's memory.
  explicit Frame(const MenuListInitRecord &r) : record(r)
  {
    const int i = WidgetClass::MenuList - 2;
    info.counts[i] = 1;
    info.pixels = pixels.data();
    info.init = &init;
    info.inits[i] = &record;
    info.handles[i] = &handle;
    info.objects[i] = &object;
  }
  QMX_Status Create()
  {
    QMX_Status s = wfr_ProcessEvent(&frame, TE::Init, &info, nullptr, nullptr);
    if (qmx_IsFatal(s)) return s;
    return wfr_ProcessEvent(&frame, TE::GetGCControl, nullptr, nullptr, nullptr);
  }
  // Events reach the list through the frame's focus, so each send focuses list 0 first. A fatal
  // focus status is returned and the event is then not sent.
  QMX_Status Send(int32_t event, void *in = nullptr, void *out = nullptr)
  {
    FocusTarget t = {WidgetClass::MenuList, 0};
    FocusCommandRecord f = {FOCUS_WIDGET, &t};
    QMX_Status s = wfr_ProcessEvent(&frame, TE::FocusCommand, &f, nullptr, nullptr);
    if (qmx_IsFatal(s)) return s;
    return wfr_ProcessEvent(&frame, event, in, out, nullptr);
  }
  // Any letter other than U, D or L is sent as right.
  QMX_Status Key(char k)
  {
    KeyResult r{};
    const int32_t e = k == 'U' ? TE::KbdUp : k == 'D' ? TE::KbdDown : k == 'L' ? TE::KbdLeft : TE::KbdRight;
    return Send(e, nullptr, &r);
  }
  // Scans the whole frame, so the window's own pixels of that colour count too.
  int Count(uint16_t c) const
  {
    int n = 0;
    for (int32_t y = 0; y < 120; ++y)
      for (int32_t x = 0; x < 160; ++x) n += gf_GetPixel(&frame.gc, x, y) == c;
    return n;
  }
};

class MenuListTest : public WidgetTest {};

TEST_F(MenuListTest, Navigation)
{
  // Grids wrap within a column and skip empty cells: in 3 x 3 with 8 items, up from 2 gives 5,
  // because slot 8 is empty. A single column or row scrolls instead: in 4 x 1, down from 3 gives
  // item 4 with item 1 now first. Keys across its direction are refused and move nothing.
  struct Case {
    int32_t rows, cols, count, start;
    const char *keys;
    int32_t item, first, slot;
    QMX_Status last;
  } cases[] = {
      {3, 3, 8, 7, "D", 1, 0, 1, QMX_SUCCESS},  {3, 3, 8, 1, "U", 7, 0, 7, QMX_SUCCESS},
      {3, 3, 8, 2, "U", 5, 0, 5, QMX_SUCCESS},  {3, 3, 8, 7, "R", 0, 0, 0, QMX_SUCCESS},
      {4, 1, 10, 3, "D", 4, 1, 3, QMX_SUCCESS}, {4, 1, 10, 0, "U", 9, 6, 3, QMX_SUCCESS},
      {4, 1, 10, 9, "D", 0, 0, 0, QMX_SUCCESS}, {4, 1, 10, 0, "L", 0, 0, 0, WTK_ERR_STATE},
      {1, 3, 6, 2, "R", 3, 1, 2, QMX_SUCCESS},  {1, 3, 6, 2, "D", 2, 0, 2, WTK_ERR_STATE},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << "x" << c.cols << " from " << c.start << " " << c.keys);
    Frame f(Menu(c.rows, c.cols, c.count));
    ASSERT_FALSE(qmx_IsFatal(f.Create()));
    int32_t start = c.start;
    ASSERT_EQ(QMX_SUCCESS, f.Send(TE::SetElement, &start));
    QMX_Status st = QMX_SUCCESS;
    for (const char *k = c.keys; *k; ++k) st = f.Key(*k);
    EXPECT_EQ(c.last, st);
    // In every case the item equals the first visible one plus the slot, such as 6 + 3 = 9.
    EXPECT_EQ(c.item, f.object.currentItem);
    EXPECT_EQ(c.first, f.object.firstVisible);
    EXPECT_EQ(c.slot, f.object.currentSlot);
  }
}

TEST_F(MenuListTest, ElementsSelectionAndAbort)
{
  Frame f(Menu(4, 1, 10));
  ASSERT_FALSE(qmx_IsFatal(f.Create()));
  int32_t item = 9;
  ASSERT_EQ(QMX_SUCCESS, f.Send(TE::SetElement, &item));
  // Item 9 lies below the visible 0 to 3, so the list scrolls just far enough to show it last: 6
  // to 9.
  EXPECT_EQ(6, f.object.firstVisible);
  EXPECT_EQ(9, f.object.lastVisible);
  item = 2;
  ASSERT_EQ(QMX_SUCCESS, f.Send(TE::SetElement, &item));
  // Item 2 lies above 6 to 9 and becomes the first visible one, in slot 0.
  EXPECT_EQ(2, f.object.firstVisible);
  EXPECT_EQ(0, f.object.currentSlot);
  item = 10;
  EXPECT_EQ(WTK_ERR_INDEX, f.Send(TE::SetElement, &item));
  // Abort goes back to the item highlighted before the last move.
  ASSERT_EQ(QMX_SUCCESS, f.Key('D'));
  KeyResult r{};
  ASSERT_EQ(QMX_SUCCESS, f.Send(TE::KbdAbort, nullptr, &r));
  EXPECT_EQ(WDG_KEY_ABORTED, r.code);
  EXPECT_EQ(2, f.object.currentItem);
  // The highlight shows while selected; unselected lists take no keys.
  EXPECT_GT(f.Count(0x001F), 0);
  int32_t on = 1;
  ASSERT_EQ(QMX_SUCCESS, f.Send(TE::Select, &on));
  on = 0;
  ASSERT_EQ(QMX_SUCCESS, f.Send(TE::Select, &on));
  EXPECT_EQ(0, f.Count(0x001F));
  EXPECT_EQ(WTK_ERR_STATE, f.Key('D'));
  // The item is still 10, which gave WTK_ERR_INDEX above; an unselected list reports its state
  // before the index is looked at.
  EXPECT_EQ(WTK_ERR_STATE, f.Send(TE::SetElement, &item));
}

TEST_F(MenuListTest, ItemTextsAndLanguage)
{
  MenuListInitRecord r = Menu(2, 1, 2);
  r.twoLine = 1;
  r.lineGap = 2;
  Frame f(r);
  ASSERT_FALSE(qmx_IsFatal(f.Create()));
  // Only a difference from this count matters, as it includes white pixels outside the item texts.
  const int plain = f.Count(0xFFFF);
  // A text given by the application, split in two lines at "//".
  MenuItemRecord set = {1, 0, "AB//CD"};
  ASSERT_EQ(QMX_SUCCESS, f.Send(TE::SetMenuItem, &set));
  EXPECT_EQ(WML_ITEM_TEXT, f.object.itemKinds[1]);
  EXPECT_NE(plain, f.Count(0xFFFF));
  // The language change leaves it alone and refetches the other.
  ASSERT_EQ(QMX_SUCCESS, cl_SetLanguage(1));
  ASSERT_EQ(QMX_SUCCESS, f.Send(TE::LangChange));
  EXPECT_EQ(cl_GetLangString(kItem), f.object.itemLang[0]);
  // The stored text keeps its separator.
  EXPECT_STREQ("AB//CD", f.object.itemText[1]);
  // A text far beyond a line buffer is cut to what a line holds.
  const std::string longText = std::string(300, 'X') + "//" + std::string(300, 'Y');
  MenuItemRecord big = {1, 0, longText.c_str()};
  EXPECT_EQ(QMX_SUCCESS, f.Send(TE::SetMenuItem, &big));
  // A null text with a language id makes the item take its text from the language table.
  MenuItemRecord lang = {0, kOn, nullptr};
  ASSERT_EQ(QMX_SUCCESS, f.Send(TE::SetMenuItem, &lang));
  EXPECT_EQ(WML_ITEM_LANG, f.object.itemKinds[0]);
  EXPECT_EQ(cl_GetLangString(kOn), f.object.itemLang[0]);
}

TEST_F(MenuListTest, LayoutAndRefusedDescriptions)
{
  Frame f(Menu(3, 2, 6));
  ASSERT_FALSE(qmx_IsFatal(f.Create()));
  // Auto-size without gaps: two columns of 50; rows of the font's 7 + 4.
  EXPECT_EQ(100, f.object.core.width);
  EXPECT_EQ(3 * 11, f.object.core.height);
  // Item 2 opens the second row of a two-column list, and y falls from one row to the next.
  EXPECT_EQ(11, f.object.cellY[0] - f.object.cellY[2]);
  // With one-pixel gaps the cells move apart.
  MenuListInitRecord gaps = Menu(3, 2, 6);
  gaps.head.attribute = 0x02000004u;
  Frame g(gaps);
  ASSERT_FALSE(qmx_IsFatal(g.Create()));
  // Two columns of 50 and one gap make 101; three rows of 11 and two gaps make 35.
  EXPECT_EQ(101, g.object.core.width);
  EXPECT_EQ(3 * 11 + 2, g.object.core.height);
  EXPECT_EQ(12, g.object.cellY[0] - g.object.cellY[2]);
  Frame tooMany(Menu(9, 5, 40));
  EXPECT_EQ(WTK_ERR_LAYOUT, tooMany.Create());
}

}  // namespace
