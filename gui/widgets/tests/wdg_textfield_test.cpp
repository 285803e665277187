// Text field: the key examples replayed as tables (value and keys in, text
// and cursor out), kinds, limits and the refused lengths.
#include <string>

#include "gui/widgets/tests/wdg_test_util.h"

namespace {

using namespace wdg_test;
namespace K = TextFieldKind;

// Drives text fields in small windows through their setters and keys, and compares the confirmed
// text, the cursor and, in one test, the pixels drawn. The table test runs each row in a fixed
// order: create, character set, limits, value, cursor, keys, confirm. The other tests check what
// an abort goes back to, which calls are refused and which lengths are allowed. kDeg is joined on
// as a string of its own, since a hex escape inside a literal would run on into the digits after
// it.
const std::string kDeg(1, '\x7f');

// Whatever is not set here is zero. months matters to dates: 0 gives a numeric one such as
// 10/04/09, kJanuary one with names such as 28 Feb 09.
TextFieldInitRecord Field(uint8_t kind, int32_t length, int32_t decimals = 0, int32_t months = 0)
{
  TextFieldInitRecord r{};
  r.head = Head(2, 2, 120, 12, 0);
  r.font = 0;
  r.word1 = 0x101;
  r.kind = kind;
  r.length = length;
  r.decimals = decimals;
  r.monthNamesId = months;
  r.cursorColour = 0xFFFF;
  r.cursorTextColour = 0x0000;
  return r;
}

// One row of the table. valueKind picks which of iv, dv and tv is set as the value; the other two
// are ignored. upper and lower count only when limits is true.
struct KeyCase {
  const char *name;
  TextFieldInitRecord init;
  enum { Int, Dbl, Txt } valueKind;
  int32_t iv;
  double dv;
  const char *tv;
  bool limits;
  double upper, lower;
  int32_t cursor;  // -1: leave it
  const char *charSet;
  const char *keys;  // U up, D down, L left, R right
  std::string text;  // text after the keys
  int32_t endCursor;
};

class TextFieldTest : public WidgetTest {};

TEST_F(TextFieldTest, KeyExamples)
{
  // A Decimal of length 5 with 1 decimal counts the point, so 12.34 becomes 012.3 and 1234.5 stops
  // at 999.9. With an upper limit of 150, Up on the hundreds gives 112.3; the next step would be
  // 212.3, so it wraps to 012.3. Dates are integers read as day, month, year: 10109 is 01 Jan 09,
  // and 310109 with the month stepped up is cut to 28 Feb 09. The set AZ09 is two ranges joined in
  // a ring: Z goes up to 0 and 9 up to A.
  const KeyCase cases[] = {
      {"decimal clamps and formats", Field(K::Decimal, 5, 1), KeyCase::Dbl, 0, 12.34, nullptr, false, 0, 0, -1, nullptr,
       "", "012.3", 0},
      {"decimal above its digits", Field(K::Decimal, 5, 1), KeyCase::Dbl, 0, 1234.5, nullptr, false, 0, 0, -1, nullptr,
       "", "999.9", 0},
      {"hundreds digit within 150", Field(K::Decimal, 5, 1), KeyCase::Dbl, 0, 12.34, nullptr, true, 150, 0, 0, nullptr,
       "U", "112.3", 0},
      {"second step wraps past the limit", Field(K::Decimal, 5, 1), KeyCase::Dbl, 0, 12.34, nullptr, true, 150, 0, 0,
       nullptr, "UU", "012.3", 0},
      {"cursor skips the point", Field(K::Decimal, 5, 1), KeyCase::Dbl, 0, 12.34, nullptr, false, 0, 0, 2, nullptr, "R",
       "012.3", 4},
      {"integer zero-padded, cursor wraps", Field(K::Integer, 4), KeyCase::Int, 42, 0, nullptr, false, 0, 0, 3, nullptr,
       "RU", "1042", 0},
      {"bearing 3 digits within 359", Field(K::Bearing, 3), KeyCase::Dbl, 0, 259.0, nullptr, false, 0, 0, 0, nullptr,
       "U", "359", 0},
      {"bearing hundreds wraps to 0", Field(K::Bearing, 3), KeyCase::Dbl, 0, 300.0, nullptr, false, 0, 0, 0, nullptr,
       "U", "000", 0},
      {"latitude south", Field(K::Latitude, 0), KeyCase::Dbl, 0, -45.5, nullptr, false, 0, 0, -1, nullptr, "",
       "45" + kDeg + "30.000'S", 0},
      {"latitude stops 1 to 3", Field(K::Latitude, 0), KeyCase::Dbl, 0, -45.5, nullptr, false, 0, 0, 1, nullptr, "R",
       "45" + kDeg + "30.000'S", 3},
      {"latitude stops 8 to 10", Field(K::Latitude, 0), KeyCase::Dbl, 0, -45.5, nullptr, false, 0, 0, 8, nullptr, "R",
       "45" + kDeg + "30.000'S", 10},
      {"latitude 85 up is 05", Field(K::Latitude, 0), KeyCase::Dbl, 0, 85.0, nullptr, false, 0, 0, 0, nullptr, "U",
       "05" + kDeg + "00.000'N", 0},
      {"hemisphere S to N", Field(K::Latitude, 0), KeyCase::Dbl, 0, -45.0, nullptr, false, 0, 0, 10, nullptr, "U",
       "45" + kDeg + "00.000'N", 10},
      {"hemisphere kept by limit 40", Field(K::Latitude, 0), KeyCase::Dbl, 0, -45.0, nullptr, true, 40, 90, 10, nullptr,
       "U", "45" + kDeg + "00.000'S", 10},
      {"tens of minutes modulo 6", Field(K::Latitude, 0), KeyCase::Dbl, 0, 10.0 + 50.0 / 60, nullptr, false, 0, 0, 3,
       nullptr, "U", "10" + kDeg + "00.000'N", 3},
      {"longitude west", Field(K::Longitude, 0), KeyCase::Dbl, 0, -123.25, nullptr, false, 0, 0, 11, nullptr, "",
       "123" + kDeg + "15.000'W", 11},
      {"longitude 170 up to 180, then 100", Field(K::Longitude, 0), KeyCase::Dbl, 0, 170.0, nullptr, false, 0, 0, 1,
       nullptr, "UU", "100" + kDeg + "00.000'E", 1},
      {"clock 23:30 up", Field(K::ClockTime, 0), KeyCase::Dbl, 0, 233000.0, nullptr, false, 0, 0, -1, nullptr, "U",
       "00:00", 3},
      {"clock back down", Field(K::ClockTime, 0), KeyCase::Dbl, 0, 233000.0, nullptr, false, 0, 0, -1, nullptr, "UD",
       "23:30", 3},
      {"clock left stays", Field(K::ClockTime, 0), KeyCase::Dbl, 0, 233000.0, nullptr, false, 0, 0, -1, nullptr, "L",
       "23:30", 3},
      {"month names Jan to Feb", Field(K::Date, 0, 0, kJanuary), KeyCase::Int, 310109, 0, nullptr, false, 0, 0, 3,
       nullptr, "U", "28 Feb 09", 3},
      {"29 Feb 08 to 28 Feb 09", Field(K::Date, 0, 0, kJanuary), KeyCase::Int, 290208, 0, nullptr, false, 0, 0, 8,
       nullptr, "U", "28 Feb 09", 8},
      {"month name stop", Field(K::Date, 0, 0, kJanuary), KeyCase::Int, 10109, 0, nullptr, false, 0, 0, 1, nullptr,
       "RR", "01 Jan 09", 7},
      {"numeric date day within month", Field(K::Date, 0), KeyCase::Int, 300409, 0, nullptr, false, 0, 0, 0, nullptr,
       "U", "10/04/09", 0},
      {"day 30 of April stays", Field(K::Date, 0), KeyCase::Int, 300409, 0, nullptr, false, 0, 0, 1, nullptr, "U",
       "30/04/09", 1},
      {"numeric date stops", Field(K::Date, 0), KeyCase::Int, 300409, 0, nullptr, false, 0, 0, 1, nullptr, "RR",
       "30/04/09", 4},
      {"minutes and seconds", Field(K::MinSec, 0), KeyCase::Dbl, 0, 1259.0, nullptr, false, 0, 0, 4, nullptr, "U",
       "12'50\"", 4},
      {"text Z up is a", Field(K::Text, 4), KeyCase::Txt, 0, 0, "Z9", false, 0, 0, 0, nullptr, "U", "a9", 0},
      {"text 9 up is space", Field(K::Text, 4), KeyCase::Txt, 0, 0, "Z9", false, 0, 0, 1, nullptr, "U", "Z ", 1},
      {"text beyond its end", Field(K::Text, 4), KeyCase::Txt, 0, 0, "A", false, 0, 0, 2, nullptr, "U", "A A", 2},
      {"set: Z up is 0", Field(K::Text, 4), KeyCase::Txt, 0, 0, "Z9A", false, 0, 0, 0, "AZ09", "U", "09A", 0},
      {"set: 9 up is A", Field(K::Text, 4), KeyCase::Txt, 0, 0, "Z9A", false, 0, 0, 1, "AZ09", "U", "ZAA", 1},
      {"set: A down is 9", Field(K::Text, 4), KeyCase::Txt, 0, 0, "Z9A", false, 0, 0, 2, "AZ09", "D", "Z99", 2},
      {"set: outside goes to first", Field(K::Text, 4), KeyCase::Txt, 0, 0, "z", false, 0, 0, 0, "AZ09", "U", "A", 0},
  };
  for (const KeyCase &c : cases) {
    SCOPED_TRACE(c.name);
    // A new window for each row keeps the limits, character set and cursor of one row from
    // reaching the next. A failed ASSERT below ends the whole test, while the EXPECT checks let
    // later rows run.
    Win w(160, 20);
    w.Add(WidgetClass::TextField, c.init);
    ASSERT_FALSE(qmx_IsFatal(w.Create()));
    ToolkitWindow *win = &w.win;
    if (c.charSet) {
      ASSERT_EQ(QMX_SUCCESS, WN_TFSetCharSet(win, 0, c.charSet, nullptr));
    }
    if (c.limits) {
      // Upper comes first in the record. In the latitude row with 40 and 90, stepping 45 S to 45 N
      // would pass 40 north, so the hemisphere stays S.
      const LimitRecord lim = {c.upper, c.lower};
      ASSERT_EQ(QMX_SUCCESS, WN_TFSetLimitValue(win, 0, &lim, nullptr));
    }
    QMX_Status st;
    // The address must fit the field's kind: int32_t for integers and dates, double for decimals,
    // angles and times, and for a text the address of the char pointer, not of the characters.
    if (c.valueKind == KeyCase::Int)
      st = WN_TFSetValue(win, 0, &c.iv, nullptr);
    else if (c.valueKind == KeyCase::Dbl)
      st = WN_TFSetValue(win, 0, &c.dv, nullptr);
    else
      st = WN_TFSetValue(win, 0, &c.tv, nullptr);
    ASSERT_EQ(QMX_SUCCESS, st);
    // Placed after the value, so the keys start from the row's cursor. It may lie past the end of
    // a short text: with A and cursor 2, Up fills the gap with a space and gives "A A".
    if (c.cursor >= 0) {
      ASSERT_EQ(QMX_SUCCESS, WN_TFSetElem(win, 0, c.cursor, nullptr));
    }
    for (const char *k = c.keys; *k; ++k) {
      switch (*k) {
      case 'U': st = WN_TFKbdUp(win, 0, nullptr); break;
      case 'D': st = WN_TFKbdDown(win, 0, nullptr); break;
      case 'L': st = WN_TFKbdLeft(win, 0, nullptr); break;
      default: st = WN_TFKbdRight(win, 0, nullptr); break;
      }
      ASSERT_FALSE(qmx_IsFatal(st)) << *k;
    }
    // No row expects ? as its text or -1 as its cursor, so a call that writes nothing shows up as
    // a mismatch.
    char text[WTF_TEXT_SIZE] = "?";
    ASSERT_EQ(QMX_SUCCESS, WN_TFKbdConfirm(win, 0, text, nullptr));
    EXPECT_EQ(c.text, text);
    int32_t cursor = -1;
    WN_TFGetElem(win, 0, &cursor, nullptr);
    EXPECT_EQ(c.endCursor, cursor);
  }
}

// Follows one 3-digit field through the text an abort goes back to: empty at first, then 005 once
// confirmed. r is reused, so each check reads what the latest event wrote.
TEST_F(TextFieldTest, AbortConfirmAndSelection)
{
  Win w(160, 20);
  w.Add(WidgetClass::TextField, Field(K::Integer, 3));
  ASSERT_FALSE(qmx_IsFatal(w.Create()));
  const int32_t v = 5;
  ASSERT_EQ(QMX_SUCCESS, WN_TFSetValue(&w.win, 0, &v, nullptr));
  // Set once, to the last digit. Setting the value again and confirming leave the cursor there,
  // which is why Up later turns 005 into 006 and not 105.
  ASSERT_EQ(QMX_SUCCESS, WN_TFSetElem(&w.win, 0, 2, nullptr));
  TextKeyResult r{};
  // Setting a text keeps the one before it for KbdAbort; a confirmation
  // makes the shown text the one to go back to.
  ASSERT_EQ(QMX_SUCCESS, w.Send(WidgetClass::TextField, 0, ToolkitEvent::KbdAbort, nullptr, &r));
  EXPECT_STREQ("", r.text);
  ASSERT_EQ(QMX_SUCCESS, WN_TFSetValue(&w.win, 0, &v, nullptr));
  ASSERT_EQ(QMX_SUCCESS, w.Send(WidgetClass::TextField, 0, ToolkitEvent::KbdConfirm, nullptr, &r));
  EXPECT_EQ(WDG_KEY_CONFIRMED, r.code);
  ASSERT_EQ(QMX_SUCCESS, w.Send(WidgetClass::TextField, 0, ToolkitEvent::KbdUp, nullptr, &r));
  EXPECT_EQ(WDG_KEY_CHANGED, r.code);
  EXPECT_STREQ("006", r.text);
  ASSERT_EQ(QMX_SUCCESS, w.Send(WidgetClass::TextField, 0, ToolkitEvent::KbdAbort, nullptr, &r));
  EXPECT_EQ(WDG_KEY_ABORTED, r.code);
  EXPECT_STREQ("005", r.text);

  // Out of range element, unselected keys, unknown colour, limits refused by kind.
  EXPECT_EQ(WTK_ERR_INDEX, WN_TFSetElem(&w.win, 0, 3, nullptr));
  ASSERT_EQ(QMX_SUCCESS, WN_TFSelect(&w.win, 0, 0, nullptr));
  EXPECT_EQ(WTK_ERR_STATE, WN_TFKbdLeft(&w.win, 0, nullptr));
  ColorRecord bad = {2, 0x1234};
  EXPECT_EQ(WTK_ERR_COLOUR, w.Send(WidgetClass::TextField, 0, ToolkitEvent::SetColor, &bad));

  Win t(160, 20);
  t.Add(WidgetClass::TextField, Field(K::Date, 0));
  ASSERT_FALSE(qmx_IsFatal(t.Create()));
  const LimitRecord lim = {1, 0};
  EXPECT_EQ(WTK_ERR_STATE, WN_TFSetLimitValue(&t.win, 0, &lim, nullptr));
}

TEST_F(TextFieldTest, NumericLengthsTheFormatterCannotPrintAreRefused)
{
  // 9 is accepted below, so 10 is the first length too long; 15 is fine for a text but not for a
  // number. The refusal comes at Create, not at the first value.
  for (int32_t length : {10, 15, 0}) {
    SCOPED_TRACE(length);
    Win w(160, 20);
    w.Add(WidgetClass::TextField, Field(K::Decimal, length, 2));
    EXPECT_EQ(WTK_ERR_LAYOUT, w.Create());
  }
  Win ok(160, 20);
  ok.Add(WidgetClass::TextField, Field(K::Decimal, 9, 2));
  ASSERT_FALSE(qmx_IsFatal(ok.Create()));
  // Far more than fits: 9 characters less the point and 2 decimals leave 6 digits, so the field
  // shows 999999.99, and the call still succeeds.
  const double big = 1e12;
  ASSERT_EQ(QMX_SUCCESS, WN_TFSetValue(&ok.win, 0, &big, nullptr));
  char text[WTF_TEXT_SIZE];
  WN_TFKbdConfirm(&ok.win, 0, text, nullptr);
  EXPECT_STREQ("999999.99", text);
  // Texts are kept to 15 characters.
  Win tx(160, 20);
  tx.Add(WidgetClass::TextField, Field(K::Text, 15));
  ASSERT_FALSE(qmx_IsFatal(tx.Create()));
  ASSERT_EQ(QMX_SUCCESS, WN_TFSetTextString(&tx.win, 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", nullptr));
  WN_TFKbdConfirm(&tx.win, 0, text, nullptr);
  EXPECT_STREQ("ABCDEFGHIJKLMNO", text);
}

TEST_F(TextFieldTest, CursorBoxFollowsTheCursor)
{
  Win w(160, 20);
  TextFieldInitRecord r = Field(K::Integer, 3);
  r.head.colour0 = 0x0000;
  r.cursorColour = 0xF800;
  w.Add(WidgetClass::TextField, r);
  ASSERT_FALSE(qmx_IsFatal(w.Create()));
  const int32_t v = 123;
  WN_TFSetValue(&w.win, 0, &v, nullptr);
  // Cell i's box starts at x + 1 + i * (6 + 3) and is 8 wide.
  auto boxPixels = [&](int i) { return w.Count(2 + 1 + i * 9, 3, 8, 9, 0xF800); };
  // A new field is already selected with its cursor at 0, so the box is there without a
  // WN_TFSelect call.
  EXPECT_GT(boxPixels(0), 0);
  EXPECT_EQ(0, boxPixels(1));
  WN_TFKbdRight(&w.win, 0, nullptr);
  EXPECT_EQ(0, boxPixels(0));
  EXPECT_GT(boxPixels(1), 0);
  WN_TFSelect(&w.win, 0, 0, nullptr);
  EXPECT_EQ(0, boxPixels(1));
}

}  // namespace
