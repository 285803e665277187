// Progress bar, text list and choice list: the key examples as tables of
// keys in and value or item out, and the bar's drawing.
#include <algorithm>
#include <string>

#include "gui/widgets/tests/wdg_test_util.h"

namespace {

using namespace wdg_test;
namespace TE = ToolkitEvent;

// Drives progress bars, text lists and choice lists through keys and application calls and
// compares the resulting value, item, status and pixels. The table tests build a fresh window for
// each case, send the key string one letter at a time through KeyEvent, and then read the widget's
// state back with a separate call. The tables pin down the shared key rules: moves wrap at the
// ends, confirm fixes the current choice, abort returns to the last fixed one, and a key with no
// meaning for the layout answers WTK_ERR_STATE. The other tests count pixels of a known colour to
// see what was drawn.
class SelectTest : public WidgetTest {};

// The bar fills in white on black with a red border, so a count of 0xFFFF pixels measures the
// filled part alone. The attribute joins the fill direction with the border code.
ProgBarInitRecord Bar(uint32_t attribute, int32_t w, int32_t h, int32_t max, int32_t min, int32_t step)
{
  ProgBarInitRecord r{};
  r.head = Head(0, 0, w, h, attribute, 0x0000, 0xFFFF);
  r.maxValue = max;
  r.minValue = min;
  r.step = step;
  r.borderColour = 0xF800;
  return r;
}

// Keys: U D L R, C confirm, A abort, S select.
int32_t KeyEvent(char k)
{
  // Any letter not listed counts as select, so a mistyped key in a table is sent as KbdSelect and
  // not reported.
  switch (k) {
  case 'U': return TE::KbdUp;
  case 'D': return TE::KbdDown;
  case 'L': return TE::KbdLeft;
  case 'R': return TE::KbdRight;
  case 'C': return TE::KbdConfirm;
  case 'A': return TE::KbdAbort;
  default: return TE::KbdSelect;
  }
}

// The range is 0 to 11 in steps of 1. The key pointing the way the bar fills raises the value and
// the opposite one lowers it, wrapping at both ends: 11 goes up to 0, and 0 goes down to 11. In
// "UUCUA" the value runs 5, 6, 7, is confirmed, reaches 8 and is aborted back to 7. Left means
// nothing to a vertical bar.
TEST_F(SelectTest, ProgressBarSteps)
{
  struct Case {
    uint32_t direction;
    int32_t start;
    const char *keys;
    int32_t value;
    int32_t lastCode;
    QMX_Status lastStatus;
  } cases[] = {
      {WPB_FROM_BOTTOM, 11, "U", 0, WDG_KEY_CHANGED, QMX_SUCCESS},
      {WPB_FROM_BOTTOM, 0, "D", 11, WDG_KEY_CHANGED, QMX_SUCCESS},
      {WPB_FROM_TOP, 5, "D", 6, WDG_KEY_CHANGED, QMX_SUCCESS},
      {WPB_FROM_RIGHT, 5, "L", 6, WDG_KEY_CHANGED, QMX_SUCCESS},
      {WPB_FROM_LEFT, 5, "L", 4, WDG_KEY_CHANGED, QMX_SUCCESS},
      {WPB_FROM_BOTTOM, 5, "UUUA", 5, WDG_KEY_ABORTED, QMX_SUCCESS},
      {WPB_FROM_BOTTOM, 5, "UUCUA", 7, WDG_KEY_ABORTED, QMX_SUCCESS},
      {WPB_FROM_BOTTOM, 5, "L", 5, 0, WTK_ERR_STATE},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.keys);
    // A new window for each case, so no confirmed value carries over from the one before.
    Win w(40, 40);
    w.Add(WidgetClass::ProgBar, Bar(c.direction | 0x04, 10, 30, 11, 0, 1));
    ASSERT_FALSE(qmx_IsFatal(w.Create()));
    // The value set here is also the one abort returns to when nothing was confirmed: "UUUA"
    // climbs to 8 and ends at 5.
    ASSERT_EQ(QMX_SUCCESS, WN_PBSetValue(&w.win, 0, c.start, nullptr));
    KeyResult r{0, -1};
    QMX_Status st = QMX_SUCCESS;
    for (const char *k = c.keys; *k; ++k) {
      // Cleared before each key, so the code checked after the loop can only come from the last
      // one.
      r = {0, -1};
      st = w.Send(WidgetClass::ProgBar, 0, KeyEvent(*k), nullptr, &r);
    }
    EXPECT_EQ(c.lastStatus, st);
    EXPECT_EQ(c.lastCode, r.code);
    int32_t value = -1;
    w.Send(WidgetClass::ProgBar, 0, TE::GetValue, nullptr, &value);
    EXPECT_EQ(c.value, value);
  }
}

TEST_F(SelectTest, ProgressBarValuesAndDrawing)
{
  Win w(70, 20);
  w.Add(WidgetClass::ProgBar, Bar(WPB_FROM_LEFT | 0x04, 60, 10, 60, 0, 1));  // no border
  ProgBarInitRecord framed = Bar(WPB_FROM_LEFT | 0x08, 60, 8, 60, 0, 1);
  // The first bar takes rows 0 to 9; starting at 11 keeps a free row between the two.
  framed.head.y = 11;
  w.Add(WidgetClass::ProgBar, framed);
  ASSERT_FALSE(qmx_IsFatal(w.Create()));
  ASSERT_EQ(QMX_SUCCESS, WN_PBSetValue(&w.win, 0, 30, nullptr));
  EXPECT_EQ(30, w.Count(0, 5, 60, 1, 0xFFFF));
  ASSERT_EQ(QMX_SUCCESS, WN_PBSetValue(&w.win, 1, 30, nullptr));
  // Counted from x = 1 over 58 columns to leave out the border; the value is scaled to this inner
  // width and not to the full 60.
  EXPECT_EQ(29, w.Count(1, 15, 58, 1, 0xFFFF));  // 30 x 58 / 60 + 0.5, truncated
  ASSERT_EQ(QMX_SUCCESS, WN_PBSetValue(&w.win, 0, 0, nullptr));
  EXPECT_EQ(0, w.Count(0, 5, 60, 1, 0xFFFF));
  // An out-of-range value is reported but still takes effect, limited to the range: 75 becomes 60,
  // and -3 becomes 0 under the same status.
  EXPECT_EQ(WTK_TOO_LARGE, WN_PBSetValue(&w.win, 0, 75, nullptr));
  int32_t value = -1;
  w.Send(WidgetClass::ProgBar, 0, TE::GetValue, nullptr, &value);
  EXPECT_EQ(60, value);
  EXPECT_EQ(WTK_TOO_LARGE, WN_PBSetValue(&w.win, 0, -3, nullptr));
  w.Send(WidgetClass::ProgBar, 0, TE::GetValue, nullptr, &value);
  EXPECT_EQ(0, value);
  value = 99;
  // Up has no meaning for a bar that fills from the left. The 99 put in beforehand shows whether a
  // refused key writes to the result.
  EXPECT_EQ(WTK_ERR_STATE, WN_PBKbdUp(&w.win, 0, &value, nullptr));
  EXPECT_EQ(99, value);  // left alone
}

// Items take consecutive language ids from kItem, which has 12 texts, so count must not exceed 12.
// The blue highlight appears nowhere else in the list, and the tests find the current item's box
// by it.
TextListInitRecord List(int32_t rows, int32_t cols, int32_t count)
{
  TextListInitRecord r{};
  r.head = Head(0, 0, 100, 60, 0x80000004u);
  r.itemCount = count;
  r.rows = rows;
  r.columns = cols;
  r.stringCellWidth = 40;
  r.stringCellHeight = 9;
  for (int32_t i = 0; i < count; ++i) r.itemIds[i] = kItem + i;
  r.highlightColour = 0x001F;
  r.highlightTextColour = 0xFFFF;
  return r;
}

// Items fill the grid row by row: with 3 x 3 cells and 7 items, column 1 holds just items 1 and 4,
// so up from 1 wraps to 4. Left and right run through all items in order, from 6 on to 0 and from
// 0 back to 6. A single column refuses them. In "DCDA" item 3 is confirmed, so the abort returns
// from 4 to 3 and not to 2.
TEST_F(SelectTest, TextListMoves)
{
  struct Case {
    int32_t rows, cols, count, start;
    const char *keys;
    int32_t item;
    QMX_Status lastStatus;
  } cases[] = {
      {6, 1, 6, 5, "D", 0, QMX_SUCCESS}, {6, 1, 6, 0, "U", 5, QMX_SUCCESS},   {6, 1, 6, 0, "L", 0, WTK_ERR_STATE},
      {3, 3, 7, 1, "U", 4, QMX_SUCCESS}, {3, 3, 7, 4, "D", 1, QMX_SUCCESS},   {3, 3, 7, 6, "R", 0, QMX_SUCCESS},
      {3, 3, 7, 0, "L", 6, QMX_SUCCESS}, {6, 1, 6, 2, "DDA", 2, QMX_SUCCESS}, {6, 1, 6, 2, "DCDA", 3, QMX_SUCCESS},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << "x" << c.cols << " " << c.keys);
    Win w(120, 70);
    w.Add(WidgetClass::TextList, List(c.rows, c.cols, c.count));
    ASSERT_FALSE(qmx_IsFatal(w.Create()));
    ASSERT_EQ(QMX_SUCCESS, WN_TXSetElem(&w.win, 0, c.start, nullptr));
    QMX_Status st = QMX_SUCCESS;
    for (const char *k = c.keys; *k; ++k) {
      // The key's own result is not compared here; the item is read with WN_TXGetElem after the
      // last key.
      KeyResult r{};
      st = w.Send(WidgetClass::TextList, 0, KeyEvent(*k), nullptr, &r);
    }
    EXPECT_EQ(c.lastStatus, st);
    int32_t item = -1;
    WN_TXGetElem(&w.win, 0, &item, nullptr);
    EXPECT_EQ(c.item, item);
  }
}

TEST_F(SelectTest, TextListSelectionAndTheApplicationCalls)
{
  Win w(120, 70);
  w.Add(WidgetClass::TextList, List(6, 1, 6));
  ASSERT_FALSE(qmx_IsFatal(w.Create()));
  int32_t item = -1;
  EXPECT_EQ(QMX_SUCCESS, WN_TXKbdDown(&w.win, 0, &item, nullptr));
  EXPECT_EQ(1, item);
  // A refused key still answers success with item 0.
  item = -1;
  // The same key sent as a raw event answers WTK_ERR_STATE, as the table above shows; the
  // application call hides that. The current item stays 1.
  EXPECT_EQ(QMX_SUCCESS, WN_TXKbdLeft(&w.win, 0, &item, nullptr));
  EXPECT_EQ(0, item);
  // The highlight box of the current item is drawn and moved.
  const int before = w.Count(0, 0, 100, 60, 0x001F);
  EXPECT_GT(before, 0);
  // Turns the selection off, which removes the highlight; doing it a second time is accepted and
  // changes nothing.
  ASSERT_EQ(QMX_SUCCESS, WN_TXSelect(&w.win, 0, 0, nullptr));
  EXPECT_EQ(0, w.Count(0, 0, 100, 60, 0x001F));
  EXPECT_EQ(QMX_SUCCESS, WN_TXSelect(&w.win, 0, 0, nullptr));
  EXPECT_EQ(0, w.Count(0, 0, 100, 60, 0x001F));
  item = -1;
  // With the selection off the key is refused, and the 0 is the answer to a refused key. A real
  // move down from item 1 would have given 2.
  EXPECT_EQ(QMX_SUCCESS, WN_TXKbdDown(&w.win, 0, &item, nullptr));
  EXPECT_EQ(0, item);
  // Six items have the indices 0 to 5, so 6 is the first one out of range.
  EXPECT_EQ(WTK_ERR_INDEX, WN_TXSetElem(&w.win, 0, 6, nullptr));
}

// Four rows of 9-pixel cells in a bordered list as high as the rows, the
// gaps and the border need (4 x 9 + 3 + 2), in a font of 7 rows: every
// item lies whole inside its cell, a row clear of the cell's floor and
// ceiling, the lowest as well as the highest (the highlighted one too).
TEST_F(SelectTest, TextListRowsAreDrawnWhole)
{
  Win w(120, 70);
  TextListInitRecord r = List(4, 1, 4);
  r.head = Head(10, 10, 60, 4 * 9 + 3 + 2, 0x80000008u, 0x0000, 0xFFFF);
  // A text colour of its own for the highlighted row lets the scan tell its ink from that of the
  // other rows.
  r.highlightTextColour = 0xFFE0;
  w.Add(WidgetClass::TextList, r);
  ASSERT_FALSE(qmx_IsFatal(w.Create()));
  ASSERT_EQ(QMX_SUCCESS, WN_TXSetElem(&w.win, 0, 3, nullptr));
  for (int32_t row = 0; row < 4; ++row) {
    // Cell of row 0 at the top: 11 + (3 - row) x 10, 9 rows high.
    const int32_t floor = 11 + (3 - row) * 10, ceiling = floor + 8;
    const uint16_t ink = row == 3 ? 0xFFE0 : 0xFFFF;
    // Start values beyond any row of the window: if no ink is found, high - low + 1 is negative
    // and the checks fail.
    int32_t low = 999, high = -1;
    // Scans one row past the cell on either side to catch text that spills over. For row 3 the
    // cell is 11 to 19, and its 7 rows of ink must lie at 12 to 18.
    for (int32_t y = floor - 1; y <= ceiling + 1; ++y)
      if (w.Count(11, y, 58, 1, ink) > 0) low = std::min(low, y), high = std::max(high, y);
    SCOPED_TRACE(testing::Message() << "row " << row);
    EXPECT_EQ(7, high - low + 1);
    EXPECT_EQ(floor + 1, low);
    EXPECT_EQ(ceiling - 1, high);
  }
}

// All three ids are filled in whatever the count; itemCount alone decides how many the list
// offers.
ChoiceListInitRecord Choice(uint32_t layout, int32_t count)
{
  ChoiceListInitRecord r{};
  r.head = Head(0, 0, 80, 40, layout | 0x04);
  r.itemCount = count;
  r.itemWidth = 30;
  r.itemHeight = 9;
  r.itemSpacing = 2;
  r.itemIds[0] = kOn;
  r.itemIds[1] = kOff;
  r.itemIds[2] = kAuto;
  r.highlightColour = 0x07E0;
  r.highlightTextColour = 0x0000;
  return r;
}

// Each list starts at item 0. Even in a column layout, left and right move as well as up and down.
// An arrow move reports code 0, while select steps on and reports WDG_KEY_CHANGED at once. In
// "RCLA" item 1 is confirmed, left goes to 0, and abort returns to 1. With a single item there is
// nowhere to go, so keys are refused.
TEST_F(SelectTest, ChoiceListKeys)
{
  struct Case {
    int32_t count;
    const char *keys;
    int32_t item;
    int32_t lastCode;
    QMX_Status lastStatus;
  } cases[] = {
      {2, "D", 1, 0, QMX_SUCCESS},
      {2, "DD", 0, 0, QMX_SUCCESS},
      {3, "SSS", 0, WDG_KEY_CHANGED, QMX_SUCCESS},
      {3, "RA", 0, WDG_KEY_ABORTED, QMX_SUCCESS},
      {3, "RCLA", 1, WDG_KEY_ABORTED, QMX_SUCCESS},
      {3, "U", 2, 0, QMX_SUCCESS},
      {1, "D", 0, 0, WTK_ERR_STATE},
      {1, "S", 0, 0, WTK_ERR_STATE},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " " << c.keys);
    Win w(100, 50);
    w.Add(WidgetClass::ChoiceList, Choice(WCL_COLUMN, c.count));
    ASSERT_FALSE(qmx_IsFatal(w.Create()));
    QMX_Status st = QMX_SUCCESS;
    KeyResult r{};
    for (const char *k = c.keys; *k; ++k) {
      r = {};
      st = w.Send(WidgetClass::ChoiceList, 0, KeyEvent(*k), nullptr, &r);
    }
    EXPECT_EQ(c.lastStatus, st);
    EXPECT_EQ(c.lastCode, r.code);
    int32_t item = -1;
    WN_CLGetElem(&w.win, 0, &item, nullptr);
    EXPECT_EQ(c.item, item);
  }
}

TEST_F(SelectTest, ChoiceListHighlightAndLayouts)
{
  Win w(100, 50);
  w.Add(WidgetClass::ChoiceList, Choice(WCL_COLUMN, 2));
  ASSERT_FALSE(qmx_IsFatal(w.Create()));
  // Column: item 0 on top (its box from y = 11), item 1 below.
  auto green = [&](int32_t y) { return w.Count(0, y, 32, 11, 0x07E0); };
  // One item takes 9 rows plus 2 of spacing, so the two boxes are 11 apart and can be counted
  // separately.
  EXPECT_GT(green(11), 0);
  EXPECT_EQ(0, green(0));
  ASSERT_EQ(QMX_SUCCESS, WN_CLSetElem(&w.win, 0, 1, nullptr));
  EXPECT_EQ(0, green(11));
  EXPECT_GT(green(0), 0);
  // Refused because the list has two items, although the record's third id is filled in.
  EXPECT_EQ(WTK_ERR_INDEX, WN_CLSetElem(&w.win, 0, 2, nullptr));

  Win bad(100, 50);
  // The missing layout does not make creation fatal, so the drawing call has to be made directly
  // to see its status.
  bad.Add(WidgetClass::ChoiceList, Choice(0, 2));
  ASSERT_FALSE(qmx_IsFatal(bad.Create()));
  // No layout bits: nothing is drawn.
  EXPECT_EQ(WTK_ERR_LAYOUT,
            wgl_DrawOnChoiceList(&bad.handles[WidgetClass::ChoiceList - 2][0], &bad.win.handle, nullptr));
}

}  // namespace
