// Update field: the formats as a table of value in, text and status out;
// bad values kept within the field; XOR replacement on the window.
#include <string>

#include "gui/widgets/tests/wdg_test_util.h"

namespace {

using namespace wdg_test;

// Checks the text an update field stores for a value, then its dash texts for bad values, its date
// errors, its format changes and its redrawing by XOR. Each test creates a window with one field,
// sends it values, and reads the result from the object itself or counts pixels. The format number
// and the padding flag share one byte, which is why the rows combine them with a bitwise or.
const std::string kDeg(1, '\x7f');
constexpr uint8_t kSpaces = 0x00, kZeros = WUF_PAD_ZEROS;

UpdFieldInitRecord Field(uint8_t format, int32_t width = 4, int32_t decimals = 0, int32_t base = kJanuary)
{
  UpdFieldInitRecord r{};
  r.head = Head(4, 4, 100, 9, 0, 0x0000, 0xFFFF);
  r.word1 = 0x101;
  r.format = format;
  r.stringBase = base;
  r.width = width;
  r.decimals = decimals;
  return r;
}

// The format decides which member is read, so a row must use the helper that fits it: 42 for
// format 0 goes in through I, 359.6 for format 4 through D.
UpdValue I(int32_t v)
{
  UpdValue u{};
  u.i = v;
  return u;
}
UpdValue D(double v)
{
  UpdValue u{};
  u.d = v;
  return u;
}

struct FormatCase {
  uint8_t format;
  int32_t width, decimals;
  UpdValue value;
  std::string text;
  QMX_Status status;
};

class UpdFieldTest : public WidgetTest {};

TEST_F(UpdFieldTest, Formats)
{
  const QMX_Status OK = QMX_SUCCESS, BAD = WTK_VALUE_CLIPPED;
  // Format 3 gives up decimals to stay 4 wide: 3.14, 31.4, then 314 behind a space. Format 4
  // rounds 359.6 to 360 and does not turn it into 0. Format 13 holds the hours of 1234500 at 99
  // and keeps the 45 minutes. Month 13 in 51309 gives dashes and WTK_VALUE_CLIPPED, whereas 101 in
  // format 20 gives dashes with success.
  const FormatCase cases[] = {
      {0 | kSpaces, 4, 0, I(42), "  42", OK},
      {0 | kSpaces, 4, 0, I(-7), "  -7", OK},
      {0 | kSpaces, 4, 0, I(123456), "----", BAD},
      {1 | kZeros, 3, 0, I(7), "007", OK},
      {2 | kSpaces, 5, 2, D(-3.14159), "-3.14", OK},
      {3 | kSpaces, 4, 0, D(3.14159), "3.14", OK},
      {3 | kSpaces, 4, 0, D(31.4159), "31.4", OK},
      {3 | kSpaces, 4, 0, D(314.159), " 314", OK},
      {4, 0, 0, D(359.6), "360" + kDeg, OK},
      {4, 0, 0, D(-0.6), "", BAD},
      {10 | kZeros, 0, 0, D(7.5), "008" + kDeg, OK},
      {5 | kSpaces, 0, 0, D(45.5), "45" + kDeg + "30.000'N", OK},
      {5 | kSpaces, 0, 0, D(-0.25), " 0" + kDeg + "15.000'S", OK},
      {6 | kZeros, 0, 0, D(-8.5), "008" + kDeg + "30.000'W", OK},
      {7, 0, 0, D(0.25), "1/4", OK},
      {7, 0, 0, D(0.0), "1/64", OK},
      {7, 0, 0, D(2.7), "2", OK},
      {9 | kSpaces, 0, 0, D(12.34), "12.3", OK},
      {9 | kSpaces, 0, 0, D(123.4), "123", OK},
      {11 | kSpaces, 0, 0, D(1530.0), "15 30", OK},
      {11 | kSpaces, 0, 0, D(11530.0), " 1 15", OK},
      {11, 0, 0, D(1575.0), "-- --", BAD},
      {12 | kSpaces, 0, 0, I(50309), " 5 Mar 09", OK},
      {12, 0, 0, I(51309), "-- --- --", BAD},
      {13 | kZeros, 0, 0, D(1234500.0), "99:45", OK},
      {14 | kZeros, 0, 0, I(7), "07", OK},
      {16, 0, 0, I(1), "Feb", OK},
      {19, 0, 0, I(8), "September", OK},
      {20 | kSpaces, 0, 0, I(55), " 55", OK},
      {20, 3, 0, I(101), "---", OK},
      {21 | kSpaces, 0, 0, D(-3.25), "3.3W", OK},
      {21, 0, 0, D(200.0), "-.--", BAD},
      {22 | kZeros, 0, 0, D(42.0), "0042", OK},
      {23 | kSpaces, 5, 0, D(-5.25), "-5.3", OK},
      {23 | kSpaces, 5, 0, D(1234.0), "1234", OK},
      {24 | kSpaces, 0, 0, D(-45.4), " -45" + kDeg, OK},
      {25 | kSpaces, 0, 0, I(310299), "31/ 2/99", OK},
      {26 | kZeros, 0, 0, I(251208), "12/25/08", OK},
  };
  for (const FormatCase &c : cases) {
    SCOPED_TRACE(std::to_string(c.format & 0x3F) + " -> " + c.text);
    Win w(120, 20);
    w.Add(WidgetClass::UpdField, Field(c.format, c.width, c.decimals));
    ASSERT_FALSE(qmx_IsFatal(w.Create()));
    EXPECT_EQ(c.status, WN_UFUpdate(&w.win, 0, &c.value, nullptr));
    const UpdFieldObject *o = w.Obj<UpdFieldObject>(WidgetClass::UpdField);
    // For a bad row with an empty text the status alone is checked.
    if (c.status == BAD && c.text.empty()) continue;
    EXPECT_EQ(c.text, o->text);
  }
}

TEST_F(UpdFieldTest, BadValueTextsStayWithinTheField)
{
  struct Case {
    uint8_t format;
    int32_t width, decimals;
    std::string text;
  } cases[] = {
      {5, 0, 0, "--" + kDeg + "--.---'-"}, {6, 0, 0, "---" + kDeg + "--.---'-"}, {2, 6, 2, "---.--"}, {0, 4, 0, "----"},
      {2, 20, 3, "----------------.---"},   // 20 characters wanted
      {2, 40, 30, "-.------------------"},  // decimals beyond the width
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    Win w(120, 20);
    w.Add(WidgetClass::UpdField, Field(c.format, c.width, c.decimals));
    ASSERT_FALSE(qmx_IsFatal(w.Create()));
    ASSERT_EQ(QMX_SUCCESS, WN_UFBadValue(&w.win, 0, nullptr));
    const UpdFieldObject *o = w.Obj<UpdFieldObject>(WidgetClass::UpdField);
    // The rows hold the full dash text, while the object keeps at most WUF_MAX_TEXT characters, so
    // the expectation is cut the same way. Shorter texts pass through substr whole.
    EXPECT_EQ(c.text.substr(0, WUF_MAX_TEXT), o->text);
    EXPECT_EQ(1, o->badValue);
  }
}

TEST_F(UpdFieldTest, DatesAndFormatChanges)
{
  Win w(120, 20);
  w.Add(WidgetClass::UpdField, Field(25 | kZeros));
  ASSERT_FALSE(qmx_IsFatal(w.Create()));
  UpdValue v = I(251208);
  ASSERT_EQ(QMX_SUCCESS, WN_UFUpdate(&w.win, 0, &v, nullptr));
  const UpdFieldObject *o = w.Obj<UpdFieldObject>(WidgetClass::UpdField);
  // Day 32 is refused with an error and the former text stays, unlike the bad month under format
  // 12 in the table, which is shown as dashes.
  UpdValue bad = I(320199);
  EXPECT_EQ(WTK_ERR_DATE, WN_UFUpdate(&w.win, 0, &bad, nullptr));
  EXPECT_STREQ("25/12/08", o->text);
  ChangeFormatRecord change = {I(251208), 26};
  EXPECT_EQ(QMX_SUCCESS, w.Send(WidgetClass::UpdField, 0, ToolkitEvent::ChangeFormat, &change));
  EXPECT_STREQ("12/25/08", o->text);
  // The record named 26 alone; the padding flag of the former format is kept.
  EXPECT_EQ(26 | kZeros, o->format);
  // Formats 25 and 26 read the same integer date, but 13 reads a double, and this change is
  // refused.
  change.format = 13;
  EXPECT_EQ(WTK_ERR_FORMAT, w.Send(WidgetClass::UpdField, 0, ToolkitEvent::ChangeFormat, &change));
  Win f(120, 20);
  // Format 27 gets past Create; the update is what reports WTK_ERR_LAYOUT.
  f.Add(WidgetClass::UpdField, Field(27));
  ASSERT_FALSE(qmx_IsFatal(f.Create()));
  EXPECT_EQ(WTK_ERR_LAYOUT, WN_UFUpdate(&f.win, 0, &v, nullptr));
}

TEST_F(UpdFieldTest, TextIsReplacedByXorWithoutFillingTheBackground)
{
  Win w(120, 20, 0x001F);
  UpdFieldInitRecord r = Field(0 | kSpaces, 3);
  r.head.colour0 = 0x001F;
  r.head.colour1 = 0xFFE0;
  w.Add(WidgetClass::UpdField, r);
  ASSERT_FALSE(qmx_IsFatal(w.Create()));
  // 888 lights more pixels than 111, which lets the counts tell the two texts apart.
  UpdValue a = I(111), b = I(888);
  ASSERT_EQ(QMX_SUCCESS, WN_UFUpdate(&w.win, 0, &a, nullptr));
  const int ones = w.Count(4, 4, 100, 9, 0xFFE0);
  EXPECT_GT(ones, 0);
  ASSERT_EQ(QMX_SUCCESS, WN_UFUpdate(&w.win, 0, &b, nullptr));
  const int eights = w.Count(4, 4, 100, 9, 0xFFE0);
  EXPECT_GT(eights, ones);
  // Only the two colours remain: the old glyphs were removed.
  EXPECT_EQ(120 * 20 - eights, w.Count(0, 0, 120, 20, 0x001F));
  // Drawing the same text twice by XOR would wipe it out, so an unchanged count shows that a
  // repeated value stays visible.
  ASSERT_EQ(QMX_SUCCESS, WN_UFUpdate(&w.win, 0, &b, nullptr));
  EXPECT_EQ(eights, w.Count(4, 4, 100, 9, 0xFFE0));
}

}  // namespace
