// Text field: kinds, formatting, cursor stops and digit-wise editing.
#include "gui/widgets/wdg_textfield.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "gui/graphics/gr_figure.h"
#include "gui/graphics/gr_text.h"
#include "gui/toolkit/wtk_lang.h"
#include "kernel/utilities/ut_string.h"

namespace TE = ToolkitEvent;
namespace K = TextFieldKind;

namespace {

// Character code that stands between degrees and minutes. It is also the end of the last symbol
// range in the fixed cycle of wtf_SUB_Cycle.
constexpr uint8_t kDegreeSign = 127;

TextFieldObject *wtf_SUB_Obj(WidgetHandle *h) { return wdg_Object<TextFieldObject>(h); }

// The kinds whose text is a plain zero-padded number: wtf_SUB_FormatDecimal writes them and
// wtf_SUB_StepDecimal edits them.
bool wtf_SUB_IsDecimalKind(uint8_t kind)
{
  return kind == K::Integer || kind == K::Bearing || kind == K::Decimal || kind == K::Decimal2;
}

// ---- Formatting -------------------------------------------------------------------------------

// One number with a format of the formatter, appended to `out` (capacity
// WTF_TEXT_SIZE); the formatter's own buffer is large enough for any value.
void wtf_SUB_Append(char *out, const char *format, double value)
{
  char buffer[64];
  // A result of zero or less from the formatter counts as empty text, so nothing is appended and
  // `out` stays terminated.
  if (ut_sprintf(buffer, format, value) <= 0) buffer[0] = '\0';
  const size_t used = std::strlen(out);
  wdg_CopyText(out + used, buffer, static_cast<int32_t>(WTF_TEXT_SIZE - used));
}

void wtf_SUB_AppendText(char *out, const char *text)
{
  const size_t used = std::strlen(out);
  wdg_CopyText(out + used, text, static_cast<int32_t>(WTF_TEXT_SIZE - used));
}

// The position of the decimal point of a decimal kind, or -1.
int32_t wtf_SUB_PointPos(const TextFieldObject *o)
{
  // Length 6 with 2 decimals gives 6 - 2 - 1 = 3, the index of the point in 012.34.
  return (wtf_SUB_IsDecimalKind(o->kind) && o->decimals > 0) ? o->length - o->decimals - 1 : -1;
}

// Writes the value zero-padded to the full length, so that every digit keeps a fixed position for
// the cursor.
void wtf_SUB_FormatDecimal(const TextFieldObject *o, double value, char *out)
{
  // Bounding comes first, because a width in a format is a minimum and a larger number would run
  // past the field.
  win_BoundNumericValue(o->length, o->decimals, 0, &value);
  // Width and decimals are put in as one character each, so neither may exceed 9. Length 6 with 2
  // decimals builds %06.2f, which turns 12.3 into 012.30.
  char format[8] = {'%', '0', static_cast<char>('0' + o->length), '.', static_cast<char>('0' + o->decimals), 'f', '\0'};
  out[0] = '\0';
  wtf_SUB_Append(out, format, value);
}

// Builds DD°MM.mmm'N (11 characters) or DDD°MM.mmm'E (12 characters). The stops of wtf_SUB_IsStop
// and the digit tables of wtf_SUB_StepPosition rely on exactly these positions.
void wtf_SUB_FormatPosition(const TextFieldObject *o, double value, char *out)
{
  // Truncation goes towards zero, so degrees and minutes carry the same sign: -33.5 splits into
  // -33 and -30.
  const double degrees = std::trunc(value), minutes = (value - degrees) * 60.0;
  double d, m;
  // Rounding is done before printing, since 59.9996 minutes printed with three decimals would read
  // 60.000.
  win_RoundsDegMin(degrees, minutes, 3, &d, &m);
  // The minutes have to be tested as well: -0.5 has degrees of minus zero, which is not below 0,
  // but minutes of -30.
  const bool negative = degrees < 0 || minutes < 0;
  out[0] = '\0';
  wtf_SUB_Append(out, o->kind == K::Latitude ? "%02.0f" : "%03.0f", d);
  const char sign[2] = {static_cast<char>(kDegreeSign), '\0'};
  wtf_SUB_AppendText(out, sign);
  wtf_SUB_Append(out, "%06.3f", m);
  wtf_SUB_AppendText(out, "'");
  if (o->kind == K::Latitude)
    wtf_SUB_AppendText(out, negative ? "S" : "N");
  else
    wtf_SUB_AppendText(out, negative ? "W" : "E");
}

// The three letters of a month name, or "---".
void wtf_SUB_MonthName(const TextFieldObject *o, int32_t month, char name[4])
{
  // A month outside 1..12 leaves the pointer null, which gives the dashes below.
  const uint8_t *s = (month >= 1 && month <= 12) ? cl_GetLangString(o->monthNamesId + month - 1) : nullptr;
  int32_t n = 0;
  // The first byte of a language string is its length and the characters follow from index 1. A
  // name shorter than three is padded with spaces, so the date keeps its fixed length.
  for (; s && n < 3 && n < s[0]; ++n) name[n] = static_cast<char>(s[1 + n]);
  for (; n < 3; ++n) name[n] = s ? ' ' : '-';
  name[3] = '\0';
}

// Gives 05 Mar 24 (9 characters) when month names are set, else 05/03/24 (8 characters).
// wtf_SUB_StepDate reads the parts back from these positions.
void wtf_SUB_FormatDate(const TextFieldObject *o, int32_t day, int32_t month, int32_t year, char *out)
{
  out[0] = '\0';
  wtf_SUB_Append(out, "%02.0f", day);
  if (o->monthNamesId != 0) {
    char name[4];
    wtf_SUB_MonthName(o, month, name);
    wtf_SUB_AppendText(out, " ");
    wtf_SUB_AppendText(out, name);
    wtf_SUB_AppendText(out, " ");
  } else {
    wtf_SUB_AppendText(out, "/");
    wtf_SUB_Append(out, "%02.0f", month);
    wtf_SUB_AppendText(out, "/");
  }
  wtf_SUB_Append(out, "%02.0f", year);
}

void wtf_SUB_FormatPair(double first, const char *between, double second, const char *after, char *out)
{
  out[0] = '\0';
  wtf_SUB_Append(out, "%02.0f", first);
  wtf_SUB_AppendText(out, between);
  wtf_SUB_Append(out, "%02.0f", second);
  wtf_SUB_AppendText(out, after);
}

// The kind decides what `value` must point at: an int32_t for Integer and Date, a pointer to the
// characters for Text, a double for the others. An unknown kind returns before `out` is written,
// so the caller must check the status first.
QMX_Status wtf_SUB_Format(const TextFieldObject *o, const void *value, char *out)
{
  switch (o->kind) {
  case K::Integer: wtf_SUB_FormatDecimal(o, *static_cast<const int32_t *>(value), out); break;
  case K::Bearing:
  case K::Decimal:
  case K::Decimal2: wtf_SUB_FormatDecimal(o, *static_cast<const double *>(value), out); break;
  // Here `value` is the address of a string pointer, not of the characters themselves.
  case K::Text: wdg_CopyText(out, *static_cast<const char *const *>(value), WTF_TEXT_SIZE); break;
  case K::Latitude:
  case K::Longitude: wtf_SUB_FormatPosition(o, *static_cast<const double *>(value), out); break;
  case K::ClockTime: {
    // The number is read as HHMMSS: 134559 gives 13 and 4559 / 100 = 45, shown as 13:45. The
    // seconds are dropped.
    const int64_t v = static_cast<int64_t>(*static_cast<const double *>(value));
    wtf_SUB_FormatPair(static_cast<double>(v / 10000), ":", static_cast<double>((v % 10000) / 100), "", out);
    break;
  }
  case K::MinSec: {
    // Same HHMMSS reading, but the hours are dropped: 134559 shows 45 minutes and 59 seconds.
    const int64_t v = static_cast<int64_t>(*static_cast<const double *>(value));
    wtf_SUB_FormatPair(static_cast<double>((v % 10000) / 100), "'", static_cast<double>(v % 100), "\"", out);
    break;
  }
  case K::Date: {
    // The number is read as DDMMYY: 50324 gives day 5, month 503 % 100 = 3 and year 24.
    const int32_t d = *static_cast<const int32_t *>(value);
    wtf_SUB_FormatDate(o, d / 10000, d / 100 % 100, d % 100, out);
    break;
  }
  default: return WTK_ERR_LAYOUT;
  }
  return QMX_SUCCESS;
}

// ---- Cursor stops -----------------------------------------------------------------------------

bool wtf_SUB_IsStop(const TextFieldObject *o, int32_t pos)
{
  // Tells whether the cursor may rest at `pos` when moved by key. The positions follow the layouts
  // built by the formatting functions and must change together with them.
  switch (o->kind) {
  case K::Integer:
  case K::Text: return true;
  case K::Bearing:
  case K::Decimal:
  case K::Decimal2: return pos != wtf_SUB_PointPos(o);
  // In 33°30.000'S index 2 is the degree sign, 5 the point and 9 the apostrophe. The hemisphere
  // letter at 10 is a stop. Longitude has one more degree digit, so its indices are one higher.
  case K::Latitude: return pos != 2 && pos != 5 && pos != 9;
  case K::Longitude: return pos != 3 && pos != 6 && pos != 10;
  // A single stop is enough, because wtf_SUB_KbdChange moves the time in half hours and carries
  // into the hour itself.
  case K::ClockTime: return pos == 3;
  case K::Date:
    // Index 3 stands for the whole month name, which is changed as one unit; 7 and 8 are the year
    // digits.
    if (o->monthNamesId != 0) return pos == 0 || pos == 1 || pos == 3 || pos == 7 || pos == 8;
    return pos != 2 && pos != 5;
  case K::MinSec: return pos == 0 || pos == 1 || pos == 3 || pos == 4;
  default: return false;
  }
}

// Walks from the cursor in direction `step` and wraps at both ends. In a latitude field a step
// right from 1 skips the degree sign and stops at 3.
int32_t wtf_SUB_NextStop(const TextFieldObject *o, int32_t step)
{
  int32_t pos = o->cursor;
  for (int32_t i = 0; i < o->length; ++i) {
    // Adding the length keeps the remainder from going negative: from 0 a step of -1 gives length
    // - 1. The length must be at least 1.
    pos = (pos + step + o->length) % o->length;
    if (wtf_SUB_IsStop(o, pos)) return pos;
  }
  // After one full round without a stop the cursor stays where it is.
  return o->cursor;
}

// ---- Character changes ------------------------------------------------------------------------

inline bool wtf_SUB_Digit(char c) { return c >= '0' && c <= '9'; }

// Digits text[from..to) as a number; -1 when one is not a digit.
int64_t wtf_SUB_Number(const char *text, int32_t from, int32_t to)
{
  // An empty range gives 0.
  int64_t v = 0;
  for (int32_t i = from; i < to; ++i) {
    if (!wtf_SUB_Digit(text[i])) return -1;
    v = v * 10 + (text[i] - '0');
  }
  return v;
}

// Steps the digit at `pos` by `dir` until the number text[from..to) lies
// in lo..hi; after ten steps without success the digit keeps its value.
void wtf_SUB_StepWithin(char *text, int32_t pos, int32_t dir, int32_t from, int32_t to, int64_t lo, int64_t hi)
{
  const char old = text[pos];
  // A separator or letter under the cursor is left alone.
  if (!wtf_SUB_Digit(old)) return;
  for (int i = 0; i < 10; ++i) {
    // Adding 10 keeps the remainder from going negative, so stepping 0 down gives 9.
    text[pos] = static_cast<char>('0' + (text[pos] - '0' + dir + 10) % 10);
    const int64_t v = wtf_SUB_Number(text, from, to);
    // The other digits stay as they are. For a day 31 with limits 1..31, stepping the 3 up refuses
    // 41 to 91 and accepts 01.
    if (v >= lo && v <= hi) return;
  }
  text[pos] = old;
}

// Edits a digit of a decimal kind in place. The digits before and after the point are separate
// numbers, each held to the matching part of the limits, and a step never carries from one to the
// other.
void wtf_SUB_StepDecimal(TextFieldObject *o, int32_t dir)
{
  const int32_t point = wtf_SUB_PointPos(o), pos = o->cursor;
  if (pos == point) return;
  const double scale = std::pow(10.0, o->decimals);
  auto fraction = [&](double limit) { return static_cast<int64_t>(limit * scale - std::trunc(limit) * scale); };
  if (point < 0 || pos < point) {
    const int32_t end = point < 0 ? o->length : point;
    // With an upper limit of 359.9 the whole part is held to 359: stepping the 3 of 312.3 up
    // passes over 412 to 912 and ends at 012.3.
    wtf_SUB_StepWithin(o->text, pos, dir, 0, end, static_cast<int64_t>(std::trunc(o->lowerLimit)),
                       static_cast<int64_t>(std::trunc(o->upperLimit)));
  } else {
    wtf_SUB_StepWithin(o->text, pos, dir, point + 1, o->length, fraction(o->lowerLimit), fraction(o->upperLimit));
  }
}

// Edits a latitude or longitude in place. The digits on both sides of the separators are compared
// with the limit as one number, so a change of degrees also takes the minutes into account.
void wtf_SUB_StepPosition(TextFieldObject *o, int32_t dir)
{
  const bool lat = o->kind == K::Latitude;
  const int32_t hemi = lat ? 10 : 11, tensOfMinutes = lat ? 3 : 4;
  // Indices of the digits in the text, leaving out the degree sign, the point, the apostrophe and
  // the hemisphere letter.
  static const int32_t kLatDigits[7] = {0, 1, 3, 4, 6, 7, 8};
  static const int32_t kLonDigits[8] = {0, 1, 2, 4, 5, 7, 8, 9};
  const int32_t *dp = lat ? kLatDigits : kLonDigits;
  const int32_t n = lat ? 7 : 8;
  char *t = o->text;
  // An incomplete text, such as the empty one after initialisation, is not edited; the indices
  // used below would lie beyond its end.
  if (static_cast<int32_t>(std::strlen(t)) < o->length) return;
  for (int32_t i = 0; i < n; ++i)
    if (!wtf_SUB_Digit(t[dp[i]])) return;
  // The digits read as one number: DDMMmmm or DDDMMmmm.
  auto numberAt = [&]() {
    // 33°30.000' reads as 3330000.
    int64_t v = 0;
    for (int32_t i = 0; i < n; ++i) v = v * 10 + (t[dp[i]] - '0');
    return v;
  };
  // The limits are magnitudes: the lower one applies to S and W, the upper one to N and E. A limit
  // of 90 becomes 9000000, which is 90°00.000' in the form of numberAt.
  auto limitOf = [&](char hemisphere) {
    const bool southWest = hemisphere == 'S' || hemisphere == 'W';
    return static_cast<int64_t>((southWest ? o->lowerLimit : o->upperLimit) * 100000.0);
  };
  const int32_t pos = o->cursor;
  // The letter has two values, so the direction does not matter. The change is refused when the
  // digits exceed the limit of the other hemisphere.
  if (pos == hemi) {
    const char other = lat ? (t[hemi] == 'N' ? 'S' : 'N') : (t[hemi] == 'E' ? 'W' : 'E');
    if (numberAt() <= limitOf(other)) t[hemi] = other;
    return;
  }
  if (!wtf_SUB_Digit(t[pos])) return;
  // The tens of minutes run from 0 to 5, the other digits from 0 to 9.
  const int32_t m = pos == tensOfMinutes ? 6 : 10;
  const int64_t limit = limitOf(t[hemi]);
  const int32_t d = t[pos] - '0';
  if (dir > 0) {
    // A step past the limit restarts at 0: with a limit of 90, stepping the 8 of 85° up would give
    // 95°, so it becomes 05°.
    t[pos] = static_cast<char>('0' + (d + 1) % m);
    if (numberAt() > limit) t[pos] = '0';
  } else {
    int32_t nd = (d - 1 + m) % m;
    t[pos] = static_cast<char>('0' + nd);
    // Going down from 0 wraps to the highest digit that fits: the first digit of 080°00.000' tries
    // 9, then lower ones, until 180°00.000' is within 180.
    if (d == 0)
      while (numberAt() > limit && nd > 0) t[pos] = static_cast<char>('0' + --nd);
    if (numberAt() > limit) t[pos] = '0';
  }
}

// Two-digit years divisible by 4 count as leap years. A month outside 1..12 gets 31 days, so it
// does not restrict the day.
int32_t wtf_SUB_MonthLength(int32_t month, int32_t year)
{
  static const int32_t days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 31;
  return (month == 2 && year % 4 == 0) ? 29 : days[month - 1];
}

// The reverse of wtf_SUB_MonthName. It compares with names cut and padded by that same function,
// so short names match too. The first match wins, so the names must differ in their first three
// letters. An unknown name, the dashes included, counts as month 1.
int32_t wtf_SUB_MonthOfName(const TextFieldObject *o, const char *name)
{
  for (int32_t m = 1; m <= 12; ++m) {
    char n[4];
    wtf_SUB_MonthName(o, m, n);
    if (std::strncmp(n, name, 3) == 0) return m;
  }
  return 1;
}

// Declared ahead because wtf_SUB_StepDate passes its result to it.
QMX_Status wtf_SUB_SetText(WidgetHandle *h, const char *text, ScreenContext *s);

// Splits the text into day, month and year, steps the part under the cursor and writes the whole
// date anew. Working on a copy lets wtf_SUB_SetText save the old text before it is replaced.
QMX_Status wtf_SUB_StepDate(WidgetHandle *h, int32_t dir, ScreenContext *s)
{
  TextFieldObject *o = wtf_SUB_Obj(h);
  char t[WTF_TEXT_SIZE];
  std::memcpy(t, o->text, WTF_TEXT_SIZE);
  const bool names = o->monthNamesId != 0;
  if (static_cast<int32_t>(std::strlen(t)) < o->length) return QMX_SUCCESS;
  const int32_t yearAt = names ? 7 : 6;
  int32_t day = static_cast<int32_t>(wtf_SUB_Number(t, 0, 2));
  int32_t month = names ? wtf_SUB_MonthOfName(o, t + 3) : static_cast<int32_t>(wtf_SUB_Number(t, 3, 5));
  int32_t year = static_cast<int32_t>(wtf_SUB_Number(t, yearAt, yearAt + 2));
  // A part holding a non-digit was read as -1; the date is then left unchanged.
  if (day < 0 || month < 0 || year < 0) return QMX_SUCCESS;
  const int32_t pos = o->cursor;
  if (pos <= 1) {
    // The day stays within the length of the month shown, so the month and year must be read
    // before this step.
    wtf_SUB_StepWithin(t, pos, dir, 0, 2, 1, wtf_SUB_MonthLength(month, year));
    day = static_cast<int32_t>(wtf_SUB_Number(t, 0, 2));
  } else if (pos >= yearAt) {
    wtf_SUB_StepWithin(t, pos, dir, yearAt, yearAt + 2, 0, 99);
    year = static_cast<int32_t>(wtf_SUB_Number(t, yearAt, yearAt + 2));
    // Leaving a leap year pulls 29 February back to the 28th.
    if (month == 2 && day == 29 && year % 4 != 0) day = 28;
  } else {
    if (names)
      month = (month - 1 + dir + 12) % 12 + 1;
    else {
      wtf_SUB_StepWithin(t, pos, dir, 3, 5, 1, 12);
      month = static_cast<int32_t>(wtf_SUB_Number(t, 3, 5));
    }
    // A day too high for the new month is lowered to its last: 31 January 24 stepped up becomes 29
    // February 24.
    if (day > wtf_SUB_MonthLength(month, year)) day = wtf_SUB_MonthLength(month, year);
  }
  char out[WTF_TEXT_SIZE];
  wtf_SUB_FormatDate(o, day, month, year, out);
  return wtf_SUB_SetText(h, out, s);
}

// The fixed cycle of characters of a text field without a character set.
const char *wtf_SUB_Cycle(int32_t *count)
{
  // Filled on the first call and kept. The ranges below add up to exactly 96 characters with no
  // room for a terminator, so callers must use the count.
  static char cycle[96];
  static int32_t n = 0;
  if (n == 0) {
    auto add = [](int a, int b) {
      for (int c = a; c <= b; ++c) cycle[n++] = static_cast<char>(c);
    };
    // The order of these calls is the order the user steps through: space, capitals, small
    // letters, symbols, digits. Up from space gives A, down from space gives 9.
    add(32, 32);
    add(65, 90);
    add(97, 122);
    add(33, 47);
    add(58, 64);
    add(91, 96);
    add(123, 127);
    add(48, 57);
  }
  *count = n;
  return cycle;
}

// Gives the character after or before `c`. The set is a list of pairs, each the lowest and highest
// character of a range; a null or empty set means the fixed cycle.
char wtf_SUB_StepChar(const char *set, char c, int32_t dir)
{
  // Compared as unsigned, so that codes above 127 do not turn negative and fall outside their
  // range.
  const uint8_t u = static_cast<uint8_t>(c);
  if (!set || !set[0]) {
    int32_t n;
    const char *cycle = wtf_SUB_Cycle(&n);
    int32_t i = 0;
    while (i < n && cycle[i] != c) ++i;
    // A character missing from the cycle is treated like the space at index 0.
    if (i == n) i = 0;
    return cycle[(i + dir + n) % n];
  }
  int32_t pairs = 0;
  while (pairs < 256 && set[2 * pairs] && set[2 * pairs + 1]) ++pairs;
  if (pairs == 0) return c;
  auto lo = [set](int32_t k) { return static_cast<uint8_t>(set[2 * k]); };
  auto hi = [set](int32_t k) { return static_cast<uint8_t>(set[2 * k + 1]); };
  for (int32_t k = 0; k < pairs; ++k) {
    if (u < lo(k) || u > hi(k)) continue;
    // The end of a range leads to the start of the next, and the last range to the first. With the
    // set AZ09, up from Z gives 0, up from 9 gives A and down from A gives 9.
    if (dir > 0) return static_cast<char>(u < hi(k) ? u + 1 : lo((k + 1) % pairs));
    return static_cast<char>(u > lo(k) ? u - 1 : hi((k + pairs - 1) % pairs));
  }
  // A character outside all ranges becomes the first character of the set, whatever the direction.
  return static_cast<char>(lo(0));
}

// ---- Drawing ---------------------------------------------------------------------------------

enum class Paint { All, Move, CursorCell, KeyCell };

// Redraws one character position, background included, either as the cursor or as plain text. The
// font of the field must already be set in the context; wtf_SUB_Paint does this.
void wtf_SUB_Cell(GrContext *gc, const WdgTarget &t, const TextFieldObject *o, int32_t i, bool cursor)
{
  const int32_t fw = gr_GetFontWidth(o->font), fh = gr_GetFontHeight(o->font);
  const bool outline = (o->core.attribute & 0x30000000u) == 0x20000000u;
  // Positions are font width + 3 apart and the box is width + 2, which leaves one pixel between
  // boxes. With a width of 8, box 2 starts at t.x + 1 + 22.
  const int32_t bx = t.x + 1 + i * (fw + 3), by = t.y + 1 + o->cursorDrop;
  // The drop is subtracted because it already moved the top edge. So cursorDrop shifts the top
  // alone and cursorRise the bottom alone.
  const int32_t bw = fw + 2, bh = fh + o->cursorRise - o->cursorDrop + 2;
  gr_SetTranspAttr(gc, 0, gc->transpColour);
  gr_SetGMode(gc, GR_MODE_COPY);
  gr_SetColor(gc, cursor ? o->cursorColour : o->core.colour0);
  if (outline) {
    // The inside is cleared before the border is drawn, as the character is printed again below.
    // Without the cursor the border in colour0 wipes out the cursor's frame.
    if (cursor) {
      gr_SetColor(gc, o->core.colour0);
      gr_DrawRectangle(gc, bx, by, bw, bh);
      gr_SetColor(gc, o->cursorColour);
    }
    gr_DrawBorder(gc, bx, by, bw, bh);
  } else {
    gr_DrawRectangle(gc, bx, by, bw, bh);
  }
  gr_SetTranspAttr(gc, 1, gc->transpColour);
  // Beyond the end of the text the box stays empty; the cursor may stand there.
  if (i < static_cast<int32_t>(std::strlen(o->text))) {
    gr_SetColor(gc, cursor ? o->cursorTextColour : o->core.colour1);
    gr_SetAbsPenPos(gc, t.x + 2 + i * (fw + 3), t.y + 2);
    gr_PrintChar(gc, static_cast<uint8_t>(o->text[i]));
  }
}

// The one drawing routine of the field; `data` points at the Paint value that selects how much is
// redrawn. All repaints everything, the others touch single positions and rely on the rest being
// on screen already.
QMX_Status wtf_SUB_Paint(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen, void *data)
{
  TextFieldObject *o = wtf_SUB_Obj(h);
  const Paint what = *static_cast<const Paint *>(data);
  WdgTarget t;
  if (!wdg_Target(h, window, screen, &t)) return QMX_SUCCESS;
  GrContext *gc = t.gc;
  // The context's font is put back at the end. Failures inside the switch leave it by break for
  // that reason, so they pass the restoring steps too.
  const int32_t oldFont = gc->fontType;
  QMX_Status s = gr_SetFontType(gc, o->font);
  if (qmx_IsFatal(s)) return s;
  const bool selected = o->selected == 1;
  switch (what) {
  case Paint::All: {
    gr_SetGMode(gc, GR_MODE_COPY);
    gr_SetColor(gc, o->core.colour0);
    s = gr_DrawRectangle(gc, t.x, t.y, t.w, t.h);
    if (qmx_IsFatal(s)) break;
    const int32_t fw = gr_GetFontWidth(o->font);
    gr_SetTranspAttr(gc, 1, gc->transpColour);
    for (int32_t i = 0; i < o->length && o->text[i]; ++i) {
      // The cursor position needs its own box and colours, so wtf_SUB_Cell draws it in place of
      // the plain character.
      if (selected && i == o->cursor) {
        wtf_SUB_Cell(gc, t, o, i, true);
        continue;
      }
      gr_SetColor(gc, o->core.colour1);
      gr_SetAbsPenPos(gc, t.x + 2 + i * (fw + 3), t.y + 2);
      gr_PrintChar(gc, static_cast<uint8_t>(o->text[i]));
    }
    // The loop ends with the text, so a cursor beyond it has to be drawn separately.
    if (selected && o->cursor >= static_cast<int32_t>(std::strlen(o->text))) wtf_SUB_Cell(gc, t, o, o->cursor, true);
    break;
  }
  case Paint::Move:
    if (selected) {
      // The old position is drawn first. If both are the same, the cursor is still visible
      // afterwards.
      wtf_SUB_Cell(gc, t, o, o->drawnCursor, false);
      wtf_SUB_Cell(gc, t, o, o->cursor, true);
    }
    break;
  case Paint::CursorCell: wtf_SUB_Cell(gc, t, o, o->cursor, selected); break;
  case Paint::KeyCell:
    if (selected) wtf_SUB_Cell(gc, t, o, o->cursor, true);
    break;
  }
  // Remembers where the cursor was painted, so the next Move knows which position to clear.
  o->drawnCursor = o->cursor;
  gr_SetTranspAttr(gc, 0, gc->transpColour);
  gr_SetFontType(gc, oldFont);
  if (qmx_IsFatal(s)) return s;
  return wdg_Propagate(h, window, screen);
}

QMX_Status wtf_SUB_Redraw(WidgetHandle *h, ScreenContext *s, Paint what)
{
  return win_UpdRefreshWithData(h, s, wtf_SUB_Paint, &what);
}

// Replaces the whole text and redraws the field. The text it replaces goes to savedText, from
// where wtf_SUB_KbdAbort takes it back.
QMX_Status wtf_SUB_SetText(WidgetHandle *h, const char *text, ScreenContext *s)
{
  TextFieldObject *o = wtf_SUB_Obj(h);
  std::memcpy(o->savedText, o->text, WTF_TEXT_SIZE);
  wdg_CopyText(o->text, text, WTF_TEXT_SIZE);
  return wtf_SUB_Redraw(h, s, Paint::All);
}

// ---- Handlers --------------------------------------------------------------------------------

QMX_Status wtf_SUB_SetColor(WidgetHandle *h, void *in, void *, ScreenContext *)
{
  TextFieldObject *o = wtf_SUB_Obj(h);
  return wdg_SetColour(
      in, {{0, &o->core.colour0}, {1, &o->core.colour1}, {11, &o->cursorColour}, {12, &o->cursorTextColour}});
}

QMX_Status wtf_SUB_SetOffset(WidgetHandle *h, void *in, void *, ScreenContext *s)
{
  if (!in) return WTK_ERR_CLASS;
  TextFieldObject *o = wtf_SUB_Obj(h);
  // The input is two int32_t in a row, rise first and drop second.
  o->cursorRise = static_cast<const int32_t *>(in)[0];
  o->cursorDrop = static_cast<const int32_t *>(in)[1];
  return wtf_SUB_Redraw(h, s, Paint::All);
}

QMX_Status wtf_SUB_SetCharSet(WidgetHandle *h, void *in, void *, ScreenContext *s)
{
  // The pointer itself is stored, so the caller's string must stay valid while the field uses it.
  // Null selects the fixed cycle.
  wtf_SUB_Obj(h)->charSet = static_cast<const char *>(in);
  return wtf_SUB_Redraw(h, s, Paint::All);
}

QMX_Status wtf_SUB_SetLimitValues(WidgetHandle *h, void *in, void *, ScreenContext *)
{
  TextFieldObject *o = wtf_SUB_Obj(h);
  const LimitRecord *r = static_cast<const LimitRecord *>(in);
  if (o->kind > K::MinSec) return WTK_ERR_LAYOUT;
  // These kinds take no limits from the application. For Latitude and Longitude both limits are
  // magnitudes, as wtf_SUB_StepPosition reads them. The text shown is not checked against new
  // limits here.
  if (o->kind == K::Text || o->kind == K::ClockTime || o->kind == K::Date || o->kind == K::MinSec) return WTK_ERR_STATE;
  if (!r) return WTK_ERR_CLASS;
  o->upperLimit = r->upper;
  o->lowerLimit = r->lower;
  return QMX_SUCCESS;
}

QMX_Status wtf_SUB_SetTextString(WidgetHandle *h, void *in, void *, ScreenContext *s)
{
  return wtf_SUB_SetText(h, static_cast<const char *>(in), s);
}

QMX_Status wtf_SUB_SetTextFromVal(WidgetHandle *h, void *in, void *, ScreenContext *s)
{
  TextFieldObject *o = wtf_SUB_Obj(h);
  if (o->kind > K::MinSec) return WTK_ERR_LAYOUT;
  if (!in) return WTK_ERR_CLASS;
  // Formatted into a local buffer first, so a failure leaves the field's text and savedText
  // unchanged.
  char text[WTF_TEXT_SIZE];
  QMX_Status st = wtf_SUB_Format(o, in, text);
  if (qmx_IsFatal(st)) return st;
  return wtf_SUB_SetText(h, text, s);
}

QMX_Status wtf_SUB_Select(WidgetHandle *h, void *in, void *, ScreenContext *s)
{
  const QMX_Status taken = wdg_TakeSelect(in, &wtf_SUB_Obj(h)->selected);
  // The text does not change with the selection, so repainting the cursor position is enough.
  return taken == WDG_SELECT_CHANGED ? wtf_SUB_Redraw(h, s, Paint::CursorCell) : taken;
}

QMX_Status wtf_SUB_GetElement(WidgetHandle *h, void *, void *out, ScreenContext *)
{
  return wdg_PutElement(wtf_SUB_Obj(h)->cursor, out);
}

QMX_Status wtf_SUB_SetElement(WidgetHandle *h, void *in, void *, ScreenContext *s)
{
  if (!in) return WTK_ERR_CLASS;
  TextFieldObject *o = wtf_SUB_Obj(h);
  const int32_t pos = *static_cast<const int32_t *>(in);
  if (pos < 0 || pos >= o->length) return WTK_ERR_INDEX;
  o->cursor = pos;
  if (o->selected == 1) return wtf_SUB_Redraw(h, s, Paint::Move);
  // An unselected field shows no cursor, so nothing is drawn and the painted position simply
  // follows.
  o->drawnCursor = pos;
  return QMX_SUCCESS;
}

void wtf_SUB_Result(const TextFieldObject *o, void *out, int32_t code)
{
  // The result carries a pointer to the field's own text, not a copy: later edits show through it.
  // A null `out` is allowed.
  if (out) *static_cast<TextKeyResult *>(out) = {code, o->cursor, o->text};
}

template <int32_t Step>
QMX_Status wtf_SUB_KbdMove(WidgetHandle *h, void *, void *out, ScreenContext *s)
{
  TextFieldObject *o = wtf_SUB_Obj(h);
  if (o->kind > K::MinSec) return WTK_ERR_LAYOUT;
  if (o->selected != 1) return WTK_ERR_STATE;
  // The time has a single stop, so there is nowhere to go. `out` is not filled in this case.
  if (o->kind == K::ClockTime) return QMX_SUCCESS;
  o->cursor = wtf_SUB_NextStop(o, Step);
  wtf_SUB_Result(o, out, WDG_KEY_CHANGED);
  return wtf_SUB_Redraw(h, s, Paint::Move);
}

template <int32_t Dir>
QMX_Status wtf_SUB_KbdChange(WidgetHandle *h, void *, void *out, ScreenContext *s)
{
  TextFieldObject *o = wtf_SUB_Obj(h);
  QMX_Status st = QMX_SUCCESS;
  // Set when a branch went through wtf_SUB_SetText, which has already redrawn the whole field. The
  // other branches edit the text in place and need just the cursor position repainted.
  bool whole = false;
  switch (o->kind) {
  case K::Integer:
  case K::Bearing:
  case K::Decimal:
  case K::Decimal2: wtf_SUB_StepDecimal(o, Dir); break;
  case K::Latitude:
  case K::Longitude: wtf_SUB_StepPosition(o, Dir); break;
  case K::ClockTime: {
    if (o->cursor != 3) break;
    int64_t hh = wtf_SUB_Number(o->text, 0, 2), mm = wtf_SUB_Number(o->text, 3, 5);
    if (hh < 0 || mm < 0) break;
    // Half-hour steps that carry into the hour: 13:45 goes up to 14:15 and down to 13:15, 23:45
    // goes up to 00:15, and 00:10 goes down to 23:40.
    if (mm >= 30) {
      mm -= 30;
      if (Dir > 0) hh = (hh + 1) % 24;
    } else {
      mm += 30;
      if (Dir < 0) hh = (hh + 23) % 24;
    }
    char text[WTF_TEXT_SIZE];
    wtf_SUB_FormatPair(static_cast<double>(hh), ":", static_cast<double>(mm), "", text);
    st = wtf_SUB_SetText(h, text, s);
    whole = true;
    break;
  }
  case K::Date:
    st = wtf_SUB_StepDate(h, Dir, s);
    whole = true;
    break;
  case K::MinSec: {
    char text[WTF_TEXT_SIZE];
    std::memcpy(text, o->text, WTF_TEXT_SIZE);
    if (static_cast<int32_t>(std::strlen(text)) < o->length) break;
    if (o->cursor <= 1)
      wtf_SUB_StepWithin(text, o->cursor, Dir, 0, 2, 0, 99);
    else
      wtf_SUB_StepWithin(text, o->cursor, Dir, 3, 5, 0, 59);
    st = wtf_SUB_SetText(h, text, s);
    whole = true;
    break;
  }
  case K::Text: {
    // Positions beyond the text are filled with spaces first.
    for (int32_t i = static_cast<int32_t>(std::strlen(o->text)); i <= o->cursor && i < WTF_MAX_LENGTH; ++i) {
      // With the text AB and the cursor at 4, positions 2 to 4 become spaces. Otherwise the
      // terminator at 2 would hide the character set at 4.
      o->text[i] = ' ';
      o->text[i + 1] = '\0';
    }
    o->text[o->cursor] = wtf_SUB_StepChar(o->charSet, o->text[o->cursor], Dir);
    break;
  }
  default: return WTK_ERR_LAYOUT;
  }
  if (qmx_IsFatal(st)) return st;
  wtf_SUB_Result(o, out, WDG_KEY_CHANGED);
  if (whole) return st;
  return wtf_SUB_Redraw(h, s, Paint::KeyCell);
}

QMX_Status wtf_SUB_KbdConfirm(WidgetHandle *h, void *, void *out, ScreenContext *)
{
  TextFieldObject *o = wtf_SUB_Obj(h);
  // The confirmed text becomes the one a later abort returns to.
  std::memcpy(o->savedText, o->text, WTF_TEXT_SIZE);
  wtf_SUB_Result(o, out, WDG_KEY_CONFIRMED);
  return QMX_SUCCESS;
}

QMX_Status wtf_SUB_KbdAbort(WidgetHandle *h, void *, void *out, ScreenContext *s)
{
  TextFieldObject *o = wtf_SUB_Obj(h);
  // Brings back the text alone; the cursor stays where it is.
  std::memcpy(o->text, o->savedText, WTF_TEXT_SIZE);
  wtf_SUB_Result(o, out, WDG_KEY_ABORTED);
  return wtf_SUB_Redraw(h, s, Paint::All);
}

// Derives length, decimals and limits from the kind, then takes over the record. The text starts
// empty, so position, date and minute fields ignore change keys until a text is set.
QMX_Status wtf_SUB_Init(WidgetHandle *h, WidgetHandle *window, void *object, const void *init)
{
  TextFieldObject *o = static_cast<TextFieldObject *>(object);
  const TextFieldInitRecord *r = static_cast<const TextFieldInitRecord *>(init);
  *o = {};
  o->selected = 1;
  o->cursorColour = 0xFFFF;
  h->cls = WidgetClass::TextField;
  h->object = o;
  if (r->kind > K::MinSec) return WTK_ERR_LAYOUT;
  int32_t length = r->length, decimals = 0;
  double lower = 0.0, upper = 0.0;
  switch (r->kind) {
  case K::Integer:
    // An unusable length falls back to the maximum here, while Bearing and the Decimal kinds
    // refuse it. A length of 3 gives an upper limit of 999.
    if (length < 1 || length > WTF_MAX_NUMERIC_LENGTH) length = WTF_MAX_NUMERIC_LENGTH;
    upper = std::pow(10.0, length) - 1.0;
    break;
  case K::Text:
    if (length < 1 || length > WTF_MAX_LENGTH) length = WTF_MAX_LENGTH;
    break;
  case K::Latitude:
    length = 11;
    // Both limits are positive because the hemisphere letter carries the sign.
    lower = upper = 90.0;
    break;
  case K::Longitude:
    length = 12;
    lower = upper = 180.0;
    break;
  case K::Bearing:
    // The formatter takes one width digit: at most 9 positions.
    if (length < 1 || length > WTF_MAX_NUMERIC_LENGTH) return WTK_ERR_LAYOUT;
    // The length decides the decimals: 5 positions hold 359.9, 6 hold 359.99, and other lengths
    // show whole degrees.
    decimals = length == 5 ? 1 : (length == 6 ? 2 : 0);
    upper = decimals == 1 ? 359.9 : (decimals == 2 ? 359.99 : 359.0);
    break;
  case K::Decimal:
  case K::Decimal2: {
    if (length < 1 || length > WTF_MAX_NUMERIC_LENGTH) return WTK_ERR_LAYOUT;
    // Decimals are kept only if a digit remains before the point: length 5 with 3 decimals can
    // hold 9.999, while length 4 with 3 falls back to none. At most 6 are used.
    if (r->decimals > 0 && length > r->decimals + 1) decimals = r->decimals <= 6 ? r->decimals : 6;
    if (decimals > 0 && length <= decimals + 1) decimals = 0;
    // A value too large for any field is cut down to the largest that fits. The same function
    // bounds values in wtf_SUB_FormatDecimal, so limit and display agree.
    double v = 1e30;
    win_BoundNumericValue(length, decimals, 0, &v);
    upper = v;
    break;
  }
  case K::ClockTime:
    length = 5;
    // Position 3 is the only stop of this kind, so the cursor has to start there.
    o->cursor = o->drawnCursor = 3;
    break;
  case K::Date: length = r->monthNamesId != 0 ? 9 : 8; break;
  case K::MinSec:
    length = 6;
    o->cursor = o->drawnCursor = 3;
    upper = 99.0;
    break;
  }
  QMX_Status s = win_WidgetInitCommon(h, WidgetClass::TextField, window, &o->core, &r->head);
  if (qmx_IsFatal(s)) return s;
  o->kind = r->kind;
  o->font = r->font;
  o->word1 = r->word1;
  o->word2 = r->word2;
  o->monthNamesId = r->monthNamesId;
  o->length = length;
  o->decimals = decimals;
  o->lowerLimit = lower;
  o->upperLimit = upper;
  o->cursorColour = r->cursorColour;
  o->cursorTextColour = r->cursorTextColour;
  return s;
}

const WtkEventTable kTextFieldTable = [] {
  WtkEventTable t = wdg_BaseTable();
  wdg_SetDrawSlots<wgl_DrawOnTextField, 0x11004000u>(t);
  t[TE::SetColor - 1] = wtf_SUB_SetColor;
  t[TE::SetOffset - 1] = wtf_SUB_SetOffset;
  t[TE::SetCharSet - 1] = wtf_SUB_SetCharSet;
  t[TE::SetLimitValues - 1] = wtf_SUB_SetLimitValues;
  t[TE::SetTextString - 1] = wtf_SUB_SetTextString;
  t[TE::SetTextFromVal - 1] = wtf_SUB_SetTextFromVal;
  t[TE::Select - 1] = wtf_SUB_Select;
  // The two template arguments give the direction: 1 and -1 step the character up and down for
  // KbdChange, -1 and 1 move the cursor left and right for KbdMove.
  wdg_SetKeySlots(t, {wtf_SUB_GetElement, wtf_SUB_SetElement, wtf_SUB_KbdChange<1>, wtf_SUB_KbdChange<-1>,
                      wtf_SUB_KbdMove<-1>, wtf_SUB_KbdMove<1>, wtf_SUB_KbdConfirm, wtf_SUB_KbdAbort});
  return t;
}();

}  // namespace

// Full redraw for the toolkit, through the same routine as the partial ones, so drawnCursor is
// brought up to date here as well.
QMX_Status wgl_DrawOnTextField(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen)
{
  Paint all = Paint::All;
  return wtf_SUB_Paint(h, window, screen, &all);
}

const WidgetClassDef TextFieldClass = {kTextFieldTable.data(),
                                       wtf_SUB_Init,
                                       sizeof(TextFieldObject),
                                       sizeof(TextFieldInitRecord),
                                       wgl_DrawOnTextField,
                                       nullptr,
                                       nullptr};
