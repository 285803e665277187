// Update field: 27 formats, bad values and XOR replacement of the text.
#include "gui/widgets/wdg_updfield.h"

#include <cmath>
#include <cstring>

#include "gui/graphics/gr_text.h"
#include "gui/toolkit/wtk_lang.h"
#include "kernel/utilities/ut_calendar.h"
#include "kernel/utilities/ut_string.h"

namespace TE = ToolkitEvent;

namespace {

// Turns a value into a short text by a format number and keeps that text on the screen.
// wuf_SUB_Update and wuf_SUB_ChangeFormat call wuf_Format, which builds the text in a local buffer
// and passes on either that or the dashes of wuf_BadValueText. wuf_SUB_Replace then prints
// shownText again in XOR to remove it, prints the new text and copies it to shownText. This works
// only while shownText is exactly what stands on the screen, so a full draw empties it first. A
// value out of range is reported as WTK_VALUE_CLIPPED and, on an update, noted in badValue.
constexpr char kDegreeSign = static_cast<char>(127);

// A text being built, never beyond WUF_MAX_TEXT characters.
struct Out {
  // Borrowed from the caller, with room for WUF_TEXT_SIZE bytes. Clear has to come before the
  // first Add, which looks for the terminator.
  char *text;
  void Clear() { text[0] = '\0'; }
  void Add(const char *s)
  {
    const size_t used = std::strlen(text);
    wdg_CopyText(text + used, s, static_cast<int32_t>(WUF_TEXT_SIZE - used));
  }
  void AddChar(char c)
  {
    const char s[2] = {c, '\0'};
    Add(s);
  }
  // One number; the formatter writes into a buffer large enough for any
  // value, and the field keeps what fits.
  void Num(const char *format, double v)
  {
    char buffer[64];
    // A failed conversion adds nothing instead of leaving stray bytes in the text.
    if (ut_sprintf(buffer, format, v) <= 0) buffer[0] = '\0';
    Add(buffer);
  }
};

// "%" + pad + width digit + "." + decimals digit.
struct Fmt {
  char s[8];
  Fmt(bool zeros, int32_t width, int32_t decimals)
  {
    // The pattern has one digit for each number, so both are held to 0-9. Zeros with width 5 and 2
    // decimals give "%05.2f".
    width = width < 0 ? 0 : (width > 9 ? 9 : width);
    decimals = decimals < 0 ? 0 : (decimals > 9 ? 9 : decimals);
    s[0] = '%';
    s[1] = zeros ? '0' : ' ';
    s[2] = static_cast<char>('0' + width);
    s[3] = '.';
    s[4] = static_cast<char>('0' + decimals);
    s[5] = 'f';
    s[6] = '\0';
  }
};

// Formats that read the value's integer member. Format 8 reads the text and the others the double.
bool wuf_SUB_IntFormat(uint8_t f)
{
  return f == 0 || f == 1 || f == 12 || f == 14 || f == 15 || f == 16 || f == 19 || f == 20 || f == 25 || f == 26;
}

// Halves go away from zero on both sides: 2.5 becomes 3 and -2.5 becomes -3.
double wuf_SUB_RoundAway(double v) { return v >= 0 ? std::floor(v + 0.5) : -std::floor(-v + 0.5); }

// Language string `id` as a terminated text of at most `max` characters;
// false when there is none or it is longer.
bool wuf_SUB_LangText(int32_t id, int32_t max, char *out, bool longIsBad)
{
  const uint8_t *s = cl_GetLangString(id);
  if (!s) return false;
  if (longIsBad && s[0] > max) return false;
  const int32_t n = s[0] < max ? s[0] : max;
  std::memcpy(out, s + 1, static_cast<size_t>(n));
  out[n] = '\0';
  return true;
}

QMX_Status wuf_SUB_Date(const UpdFieldObject *o, uint8_t f, bool zeros, int32_t value, Out &out)
{
  char digits[64];
  // The value is DDMMYY with leading zeros lost, so it is padded to six digits before the check; a
  // longer number fails on its length.
  if (ut_sprintf(digits, "%06.0f", value) != 6 || !ut_ValidDate(digits, 1)) return WTK_ERR_DATE;
  // 50724 splits into day 5, month 7 and year 24. With zero padding, format 25 shows 05/07/24 and
  // format 26 shows 07/05/24.
  const int32_t day = value / 10000, month = value / 100 % 100, year = value % 100;
  const Fmt pad(zeros, 2, 0);
  out.Clear();
  out.Num(pad.s, f == 26 ? month : day);
  out.Add("/");
  out.Num(pad.s, f == 26 ? day : month);
  out.Add("/");
  out.Num("%02.0f", year);
  (void)o;
  return QMX_SUCCESS;
}

}  // namespace

void wuf_BadValueText(const UpdFieldObject *o, uint8_t format, char *text)
{
  Out out{text};
  out.Clear();
  // These formats have a fixed shape, and their dashes stand where the digits would. The others
  // fall through to dashes built from width and decimals.
  switch (format & WUF_FORMAT_MASK) {
  case 5:
    out.Add("--");
    out.AddChar(kDegreeSign);
    out.Add("--.---'-");
    return;
  case 6:
    out.Add("---");
    out.AddChar(kDegreeSign);
    out.Add("--.---'-");
    return;
  case 11: out.Add("-- --"); return;
  case 12: out.Add("-- --- --"); return;
  case 13: out.Add("--:--"); return;
  case 21: out.Add("-.--"); return;
  case 25:
  case 26: out.Add("--/--/--"); return;
  default: break;
  }
  // w - d - 1 dashes, "." and d dashes; the field keeps at most 15 characters.
  int32_t w = o->width > 20 ? 20 : o->width;
  // Decimals are held to w - 2, which leaves at least one dash before the point. Width 6 with 2
  // decimals gives "---.--"; width 1 pushes d below 0 and gives a single dash.
  int32_t d = o->decimals;
  if (o->width > 20)
    d = d > 18 ? 18 : d;
  else if (d > w - 2)
    d = w - 2;
  if (w < 0) w = 0;
  // Holds the longest case, 20 characters and the terminator.
  char dashes[24];
  int32_t n = 0;
  if (d > 0) {
    for (int32_t i = 0; i < w - d - 1; ++i) dashes[n++] = '-';
    dashes[n++] = '.';
    for (int32_t i = 0; i < d; ++i) dashes[n++] = '-';
  } else {
    for (int32_t i = 0; i < w; ++i) dashes[n++] = '-';
  }
  dashes[n] = '\0';
  out.Add(dashes);
}

// Writes `text` only at the end, so an unknown format or an invalid date returns an error with the
// old text still in place. `text` must hold WUF_TEXT_SIZE bytes.
QMX_Status wuf_Format(const UpdFieldObject *o, uint8_t format, const UpdValue *value, char *text)
{
  const uint8_t f = format & WUF_FORMAT_MASK;
  if (f >= WUF_FORMATS) return WTK_ERR_LAYOUT;
  const bool zeros = (format & WUF_PAD_MASK) == WUF_PAD_ZEROS;
  const char *pad3 = zeros ? "%03.0f" : "% 3.0f";
  const char *pad2 = zeros ? "%02.0f" : "% 2.0f";
  char result[WUF_TEXT_SIZE];
  Out out{result};
  out.Clear();
  bool bad = false;
  QMX_Status status = QMX_SUCCESS;
  // Each format reads just its own member of the value; for format 8 both numbers are 0 and
  // unused.
  const int32_t iv = wuf_SUB_IntFormat(f) ? value->i : 0;
  double v = (!wuf_SUB_IntFormat(f) && f != 8) ? value->d : static_cast<double>(iv);
  // Tests a copy, so that a value adjusted by the check never reaches the text. NaN and infinity
  // are refused beforehand.
  auto bound = [&](int32_t width, int32_t decimals, int32_t signedValue) {
    if (!std::isfinite(v)) return false;
    double c = v;
    return win_BoundNumericValue(width, decimals, signedValue, &c) == QMX_SUCCESS;
  };
  const int32_t width = o->width < 0 ? 0 : (o->width > 9 ? 9 : o->width);
  switch (f) {
  case 0:
  case 1:
    if (!bound(width + 1, 0, 1))
      bad = true;
    else
      out.Num(Fmt(zeros, width, 0).s, v);
    break;
  case 2:
    if (!bound(width + 1, o->decimals, 1))
      bad = true;
    else
      out.Num(Fmt(zeros, width, o->decimals).s, v);
    break;
  case 3: {
    if (!bound(width, 0, 0)) {
      bad = true;
      break;
    }
    // Decimals give way as the number grows, to stay within the width. With width 4, 7.25 is shown
    // with two, 72.5 with one and 725 with none.
    int32_t dec = 0;
    if (v < 10)
      dec = width > 3 ? 2 : (width == 3 ? 1 : 0);
    else if (v < 100)
      dec = width > 3 ? 1 : 0;
    out.Num(Fmt(zeros, width, dec).s, v);
    break;
  }
  case 4:
  case 10: {
    // Rounded before the range test: 360.4 still shows as 360, while 360.5 becomes 361 and gives
    // dashes.
    const double r = wuf_SUB_RoundAway(v);
    if (!std::isfinite(v) || r < 0 || r > 360)
      bad = true;
    else {
      out.Num(pad3, r);
      out.AddChar(kDegreeSign);
    }
    break;
  }
  case 5:
  case 6: {
    if (!std::isfinite(v)) {
      bad = true;
      break;
    }
    // Truncation gives both parts the same sign: -12.5 splits into -12 degrees and -30 minutes.
    const double deg = std::trunc(v), min = (v - deg) * 60.0;
    double d, m;
    win_RoundsDegMin(deg, min, 3, &d, &m);
    // Checked after rounding, against the two or three digit places that the format has for
    // degrees.
    if (d > (f == 5 ? 99 : 999) || m >= 100.0) {
      bad = true;
      break;
    }
    // Both parts are needed for the sign: -0.5 has zero degrees, and only its -30 minutes tell
    // south from north.
    const bool negative = deg < 0 || min < 0;
    out.Num(f == 5 ? pad2 : pad3, d);
    out.AddChar(kDegreeSign);
    out.Num("%06.3f", m);
    out.Add("'");
    out.Add(f == 5 ? (negative ? "S" : "N") : (negative ? "W" : "E"));
    break;
  }
  case 7: {
    // The fractions are compared with a tolerance. Other values above 1/64 lose their fraction, so
    // 3.7 shows as 3.
    const double eps = 2.2e-16;
    const double parts[5] = {0.5, 0.25, 0.125, 0.0625, 0.03125};
    const char *names[5] = {"1/2", "1/4", "1/8", "1/16", "1/32"};
    int k = 0;
    while (k < 5 && std::fabs(v - parts[k]) > eps) ++k;
    if (k < 5)
      out.Add(names[k]);
    else if (v < 0.015625 + eps)
      out.Add("1/64");
    else if (!bound(10, 0, 0))
      bad = true;
    else
      out.Num("%01.0f", std::trunc(v));
    break;
  }
  case 8: wdg_CopyText(result, value->text, WUF_TEXT_SIZE); break;
  case 9:
    if (!bound(3, 0, 0))
      bad = true;
    else
      out.Num(v < 100 ? (zeros ? "%02.1f" : "% 2.1f") : pad3, v);
    // One decimal below 100, none from there on: 99.5 stays 99.5, and 123.4 becomes 123.
    break;
  case 11:
  case 13: {
    // Must come before the conversion to an integer, which is undefined for NaN and for values
    // that don't fit.
    if (!std::isfinite(v) || std::fabs(v) > 2e9) {
      bad = true;
      break;
    }
    const int64_t t = static_cast<int64_t>(v);
    // The digits are HHMMSS: 12345 splits into 1 hour, 23 minutes and 45 seconds.
    int64_t hh = t / 10000, mm = t % 10000 / 100, ss = t % 100;
    if (f == 13) {
      // Format 13 forces the hours into 0-99 where format 11 refuses the value.
      hh = hh < 0 ? 0 : (hh > 99 ? 99 : hh);
      out.Num(pad2, static_cast<double>(hh));
      out.Add(":");
      out.Num("%02.0f", static_cast<double>(mm < 0 ? 0 : mm));
      break;
    }
    if (mm > 59 || ss > 59 || hh > 98 || hh < 0 || mm < 0 || ss < 0) {
      bad = true;
      break;
    }
    // Shows the two leading units: 12345 gives hours and minutes, "1 23" before padding, and 2345,
    // with no hours, gives minutes and seconds, "23 45".
    out.Num(pad2, static_cast<double>(hh != 0 ? hh : mm));
    out.Add(" ");
    out.Num("%02.0f", static_cast<double>(hh != 0 ? mm : ss));
    break;
  }
  case 12: {
    const int32_t day = iv / 10000, month = iv / 100 % 100, year = iv % 100;
    char name[8];
    // The month names are twelve consecutive language strings from stringBase, so the month is
    // checked before it becomes an id. 50724 takes stringBase + 6.
    if (month < 1 || month > 12 || iv < 0 || !wuf_SUB_LangText(o->stringBase + month - 1, 3, name, false)) {
      bad = true;
      break;
    }
    out.Num(pad2, day);
    out.Add(" ");
    out.Add(name);
    out.Add(" ");
    out.Num("%02.0f", year);
    break;
  }
  case 14:
  case 15:
    if (!bound(2, 0, 0))
      bad = true;
    else
      out.Num(pad2, v);
    break;
  case 16:
  case 19: {
    char s[WUF_TEXT_SIZE];
    // Format 16 cuts the string to three characters; format 19 shows it whole or, if it is too
    // long, as dashes.
    if (!wuf_SUB_LangText(iv + o->stringBase, f == 16 ? 3 : WUF_MAX_TEXT, s, f == 19))
      bad = true;
    else
      out.Add(s);
    break;
  }
  case 17:
  case 18:
    // Formats 17 and 18 differ only in the sign argument of the range check.
    if (!bound(4, 0, f == 18 ? 1 : 0))
      bad = true;
    else
      out.Num(v < 100 ? (zeros ? "%02.1f" : "% 2.1f") : pad3, v);
    break;
  case 20:
    if (iv > 100) {
      bad = true;
      // A value above 100 shows dashes but reports success, so wuf_SUB_Update leaves badValue at
      // 0. A negative one is reported as clipped.
      status = QMX_SUCCESS;  // a full percentage shows dashes without a warning
    } else if (iv < 0) {
      bad = true;
    } else {
      out.Num(pad3, v);
    }
    break;
  case 21:
    if (!std::isfinite(v) || std::fabs(v) > 180)
      bad = true;
    else {
      // The sign moves into the letter: -7.5 shows as 7.5W, and zero counts as E.
      const double m = std::fabs(v);
      out.Num(m <= 9.999 ? (zeros ? "%03.1f" : "% 3.1f") : pad3, m);
      out.Add(v < 0 ? "W" : "E");
    }
    break;
  case 22:
    if (!bound(4, 0, 0))
      bad = true;
    else
      out.Num(zeros ? "%04.0f" : "% 4.0f", v);
    break;
  case 23: {
    if (!bound(width + 1, 0, 1)) {
      bad = true;
      break;
    }
    const char *fmt;
    // Widths follow the size of the number, with one decimal only between -10 and 10. Negative
    // numbers get a place for the minus sign: -5 becomes -5.0 and -25 stays -25.
    if (v >= 10000)
      fmt = zeros ? "%05.0f" : "% 5.0f";
    else if (v >= 1000)
      fmt = zeros ? "%04.0f" : "% 4.0f";
    else if (v >= 100)
      fmt = pad3;
    else if (v >= 10)
      fmt = pad2;
    else if (v >= 0)
      fmt = zeros ? "%03.1f" : "% 3.1f";
    else if (v > -10)
      fmt = zeros ? "%04.1f" : "% 4.1f";
    else if (v > -100)
      fmt = pad3;
    else
      fmt = zeros ? "%04.0f" : "% 4.0f";
    out.Num(fmt, v);
    break;
  }
  case 24: {
    const double r = wuf_SUB_RoundAway(v);
    if (!std::isfinite(v) || r < -180 || r > 180)
      bad = true;
    else {
      // A negative value gets a fourth place for its sign: with zero padding, -45 gives -045 and
      // 45 gives 045.
      out.Num(r >= 0 ? pad3 : (zeros ? "%04.0f" : "% 4.0f"), r);
      out.AddChar(kDegreeSign);
    }
    break;
  }
  case 25:
  case 26: {
    const QMX_Status s = wuf_SUB_Date(o, f, zeros, iv, out);
    // An invalid date leaves here without dashes; wuf_SUB_ChangeFormat puts them in itself.
    if (s != QMX_SUCCESS) return s;
    break;
  }
  }
  if (bad) {
    wuf_BadValueText(o, format, text);
    return f == 20 && iv > 100 ? status : WTK_VALUE_CLIPPED;
  }
  std::memcpy(text, result, WUF_TEXT_SIZE);
  return QMX_SUCCESS;
}

namespace {

UpdFieldObject *wuf_SUB_Obj(WidgetHandle *h) { return wdg_Object<UpdFieldObject>(h); }

// Removing a text means printing it a second time, so font, offset and colour must come out the
// same as when it was drawn. They are worked out anew from the object on each call.
QMX_Status wuf_SUB_Print(GrContext *gc, const WdgTarget &t, const UpdFieldObject *o, const char *text)
{
  if (!text[0]) return QMX_SUCCESS;
  const int32_t oldFont = gc->fontType;
  const uint8_t oldMode = gc->gMode;
  QMX_Status s = gr_SetFontType(gc, o->font);
  if (qmx_IsFatal(s)) return s;
  const uint32_t align = o->core.attribute & WTK_ALIGN_MASK;
  int32_t offset = wgl_ComputeXAlignOffset(gc, text, t.w, WTK_STR_TERMINATED, align);
  // A negative altFont means none. An offset of 0 in the main font makes the text be measured
  // again and printed in the other one.
  if (o->altFont >= 0 && offset == 0) {
    s = gr_SetFontType(gc, o->altFont);
    if (qmx_IsFatal(s)) return s;
    offset = wgl_ComputeXAlignOffset(gc, text, t.w, WTK_STR_TERMINATED, align);
  }
  gr_SetColor(
      gc, wgl_AdjColForFastCharPrint(o->core.colour0, o->core.colour1, static_cast<int32_t>(o->core.attribute & 3u)));
  gr_SetAbsPenPos(gc, t.x + offset, t.y);
  gr_SetGMode(gc, GR_MODE_XOR);
  s = gr_PrintString(gc, text);
  gr_SetGMode(gc, oldMode);
  gr_SetFontType(gc, oldFont);
  return s;
}

// The shown text is printed again (removing it), then the new one.
QMX_Status wuf_SUB_Replace(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen)
{
  UpdFieldObject *o = wuf_SUB_Obj(h);
  WdgTarget t;
  // With no target the screen is unchanged, so shownText must not be updated either.
  if (!wdg_Target(h, window, screen, &t)) return QMX_SUCCESS;
  gr_SetTranspAttr(t.gc, 0, t.gc->transpColour);
  QMX_Status s = wuf_SUB_Print(t.gc, t, o, o->shownText);
  if (qmx_IsFatal(s)) return s;
  s = wuf_SUB_Print(t.gc, t, o, o->text);
  if (qmx_IsFatal(s)) return s;
  // Only after both prints went through, since the next call removes exactly this text.
  std::memcpy(o->shownText, o->text, WUF_TEXT_SIZE);
  return wdg_Propagate(h, window, screen);
}

QMX_Status wuf_SUB_DrawFn(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen)
{
  // For a field whose old text is no longer on the screen: printing it again would draw it instead
  // of removing it.
  wuf_SUB_Obj(h)->shownText[0] = '\0';
  return wuf_SUB_Replace(h, window, screen);
}

QMX_Status wuf_SUB_Update(WidgetHandle *h, void *in, void *, ScreenContext *s)
{
  UpdFieldObject *o = wuf_SUB_Obj(h);
  if (!in) return WTK_ERR_CLASS;
  o->badValue = 0;
  const QMX_Status f = wuf_Format(o, o->format, static_cast<const UpdValue *>(in), o->text);
  // On a fatal status the field isn't repainted, and the old text stays on the screen.
  if (qmx_IsFatal(f)) return f;
  if (f == WTK_VALUE_CLIPPED) o->badValue = 1;
  const QMX_Status d = win_UpdRefreshNoData(h, s, wuf_SUB_Replace);
  // A failed repaint takes precedence; otherwise the caller gets the format's status and can see
  // that the value was clipped.
  return qmx_IsFatal(d) ? d : f;
}

QMX_Status wuf_SUB_SetBadValue(WidgetHandle *h, void *, void *, ScreenContext *s)
{
  UpdFieldObject *o = wuf_SUB_Obj(h);
  o->badValue = 1;
  wuf_BadValueText(o, o->format, o->text);
  return win_UpdRefreshNoData(h, s, wuf_SUB_Replace);
}

QMX_Status wuf_SUB_ChangeFormat(WidgetHandle *h, void *in, void *, ScreenContext *s)
{
  UpdFieldObject *o = wuf_SUB_Obj(h);
  const ChangeFormatRecord *r = static_cast<const ChangeFormatRecord *>(in);
  if (!r) return WTK_ERR_CLASS;
  const uint8_t from = o->format & WUF_FORMAT_MASK, to = r->format & WUF_FORMAT_MASK;
  // Only changes between the three date formats 12, 25 and 26 are taken, and only to a different
  // one.
  const bool dates = (from == 12 || from == 25 || from == 26) && (to == 12 || to == 25 || to == 26);
  if (!dates || from == to) return WTK_ERR_FORMAT;
  // Takes the new format number but keeps the field's own padding bits; those in the record are
  // ignored.
  o->format = static_cast<uint8_t>((o->format & WUF_PAD_MASK) | to);
  QMX_Status f = wuf_Format(o, o->format, &r->value, o->text);
  if (f == WTK_ERR_DATE) {
    // Uses the format already switched, so the dashes have the new layout, for example --/--/--
    // after a change from 12 to 25.
    wuf_BadValueText(o, o->format, o->text);
    f = WTK_VALUE_CLIPPED;
  }
  o->badValue = f == QMX_SUCCESS ? 0 : 1;
  const QMX_Status d = win_UpdRefreshNoData(h, s, wuf_SUB_Replace);
  return qmx_IsFatal(d) ? d : f;
}

QMX_Status wuf_SUB_AppendFont(WidgetHandle *h, void *in, void *, ScreenContext *)
{
  if (!in) return WTK_ERR_CLASS;
  // Takes effect at the next print; nothing is repainted here.
  wuf_SUB_Obj(h)->altFont = *static_cast<const int32_t *>(in);
  return QMX_SUCCESS;
}

QMX_Status wuf_SUB_Init(WidgetHandle *h, WidgetHandle *window, void *object, const void *init)
{
  UpdFieldObject *o = static_cast<UpdFieldObject *>(object);
  const UpdFieldInitRecord *r = static_cast<const UpdFieldInitRecord *>(init);
  *o = {};
  // Zero would count as a font number in wuf_SUB_Print, so "none" has to be set explicitly after
  // the zeroing.
  o->altFont = -1;
  QMX_Status s = win_WidgetInitCommon(h, WidgetClass::UpdField, window, &o->core, &r->head);
  if (qmx_IsFatal(s)) return s;
  o->font = r->font;
  o->word1 = r->word1;
  o->word2 = r->word2;
  o->format = r->format;
  o->stringBase = r->stringBase;
  o->width = r->width;
  o->decimals = r->decimals;
  // Both texts are still empty here, so a draw prints nothing until a value or a bad value has
  // been set.
  return s;
}

const WtkEventTable kUpdFieldTable = [] {
  WtkEventTable t = wdg_BaseTable();
  wdg_SetDrawSlots<wuf_SUB_DrawFn, 0x01200001u>(t);
  // The slot index is the event number less 1, as events count from 1.
  t[TE::SetColor - 1] = win_GenCtrlSetColorHandler;
  t[TE::UpdateField - 1] = wuf_SUB_Update;
  t[TE::SetBadValue - 1] = wuf_SUB_SetBadValue;
  t[TE::ChangeFormat - 1] = wuf_SUB_ChangeFormat;
  t[TE::AppendFont - 1] = wuf_SUB_AppendFont;
  return t;
}();

}  // namespace

QMX_Status wgl_DrawOnUpdField(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen)
{
  return wuf_SUB_DrawFn(h, window, screen);
}

const WidgetClassDef UpdFieldClass = {kUpdFieldTable.data(),
                                      wuf_SUB_Init,
                                      sizeof(UpdFieldObject),
                                      sizeof(UpdFieldInitRecord),
                                      wgl_DrawOnUpdField,
                                      nullptr,
                                      nullptr};
