// Phrases worded the same in every description language: the class text,
// the object's name in double quotes and attribute values in brackets.
#include <cstring>

#include "chartdraw/objinfo/xp_chart_texts.h"
#include "chartdraw/objinfo/xp_lang_tables.h"
#include "chartdraw/objinfo/xp_objinfo.h"

namespace {

// A working text of 256 bytes with bounded appends.
struct Text {
  // Zeroed at the start, so appending can begin at once and Out copies no stray bytes.
  char buf[XP_SENTENCE] = {};
  void Add(const char *s) { xp_Append(buf, s); }
  void ClassText(uint32_t c) { Add(xp_ch2_GetS57CodeTextShortDescription(c)); }
  // The class text and the name part: the start of most phrases.
  void Head(const XP_PhraseInput *in)
  {
    ClassText(in->objectClass);
    Name(in);
  }
  // " (" value ")" of input slot k when present.
  void Bracketed(const XP_PhraseInput *in, int32_t k)
  {
    if (!in->found[k]) return;
    Add(" (");
    Value(in, k);
    Add(")");
  }
  void Name(const XP_PhraseInput *in)
  {
    // An object without a name gets no quotes at all.
    if (in->name == nullptr) return;
    Add(" \"");
    Add(in->name);
    Add("\"");
  }
  // The value text of input slot k.
  void Value(const XP_PhraseInput *in, int32_t k)
  {
    // Slot k points into the record through index[k], so the callers test found[k] first.
    char v[XP_SENTENCE] = {};
    xp_getstring_from_attrib_value(in->objectClass, in->code[k], &in->record->values[in->index[k]], v);
    Add(v);
  }
  // The converted value of input slot k; its unit into `unit`.
  QMX_Status Converted(const XP_PhraseInput *in, int32_t k, char *unit)
  {
    char number[64] = {};
    // The number is appended whatever the status, and the status goes back to the caller to pass
    // on.
    QMX_Status s = xp_ConvertUnits(in->record, in->index[k], number, unit);
    Add(number);
    return s;
  }
  // extended name ":" value " " unit
  QMX_Status Measured(const XP_PhraseInput *in, int32_t k)
  {
    Add(xp_GetExtendS57AttributeEncodingText(in->code[k]));
    Add(":");
    char unit[16] = {};
    QMX_Status s = Converted(in, k, unit);
    Add(" ");
    Add(unit);
    return s;
  }
  // Copies the full XP_SENTENCE bytes, not just the text, so `out` must have room for all of them.
  // The status passes through unchanged.
  QMX_Status Out(char *out, QMX_Status s = QMX_SUCCESS)
  {
    std::memcpy(out, buf, XP_SENTENCE);
    return s;
  }
};

// Keeps the first status that is not QMX_SUCCESS; a later one does not replace it.
QMX_Status Worst(QMX_Status a, QMX_Status b) { return b != QMX_SUCCESS && a == QMX_SUCCESS ? b : a; }

}  // namespace

// Slots 0 and 2 are plain values, slot 1 a measured one with its name and unit. The phrase is
// written even when the conversion reports a status.
QMX_Status xp_lang_idependent_phrase01(const XP_PhraseInput *in, char *out)
{
  Text t;
  QMX_Status s = QMX_SUCCESS;
  t.Head(in);
  t.Add(" (");
  if (in->found[0]) t.Value(in, 0);
  if (in->found[1]) {
    t.Add(", ");
    s = Worst(s, t.Measured(in, 1));
  }
  if (in->found[2]) {
    t.Add(", ");
    t.Value(in, 2);
  }
  t.Add(")");
  return t.Out(out, s);
}

// Both slots are measured values, each with its own name and unit.
QMX_Status xp_lang_idependent_phrase02(const XP_PhraseInput *in, char *out)
{
  Text t;
  QMX_Status s = QMX_SUCCESS;
  t.Head(in);
  t.Add(" (");
  if (in->found[0]) s = Worst(s, t.Measured(in, 0));
  if (in->found[1]) {
    t.Add(", ");
    s = Worst(s, t.Measured(in, 1));
  }
  t.Add(")");
  return t.Out(out, s);
}

QMX_Status xp_lang_idependent_phrase03(const XP_PhraseInput *in, char *out)
{
  Text t;
  QMX_Status s = QMX_SUCCESS;
  // The unit is printed once, at the end, and comes from slot 0; unit2 merely takes what the
  // second conversion delivers. Values 3 and 5 in m with a slot 2 text w give " (3-5 w m)".
  char unit[16] = {}, unit2[16] = {};
  t.Head(in);
  t.Add(" (");
  if (in->found[0]) s = Worst(s, t.Converted(in, 0, unit));
  if (in->found[1]) {
    t.Add("-");
    s = Worst(s, t.Converted(in, 1, unit2));
  }
  if (in->found[2]) {
    t.Add(" ");
    t.Value(in, 2);
  }
  t.Add(" ");
  t.Add(unit);
  t.Add(")");
  return t.Out(out, s);
}

// The value stands in place of the class text, followed by the name.
QMX_Status xp_lang_idependent_phrase04(const XP_PhraseInput *in, char *out)
{
  Text t;
  if (in->found[0]) t.Value(in, 0);
  t.Name(in);
  return t.Out(out);
}

// Uses Bracketed, so the brackets disappear along with a missing value, whereas phrase 06 writes
// them in any case.
QMX_Status xp_lang_idependent_phrase05(const XP_PhraseInput *in, char *out)
{
  Text t;
  t.Head(in);
  t.Bracketed(in, 0);
  return t.Out(out);
}

QMX_Status xp_lang_idependent_phrase06(const XP_PhraseInput *in, char *out)
{
  Text t;
  t.Head(in);
  t.Add(" (");
  if (in->found[0]) t.Value(in, 0);
  if (in->found[1]) {
    t.Add(", ");
    t.Value(in, 1);
  }
  t.Add(")");
  return t.Out(out);
}

// The unit is held back until after the slot 1 text: 3 in m with the text w gives " (3 w m)".
QMX_Status xp_lang_idependent_phrase07(const XP_PhraseInput *in, char *out)
{
  Text t;
  QMX_Status s = QMX_SUCCESS;
  char unit[16] = {};
  t.Head(in);
  t.Add(" (");
  if (in->found[0]) s = t.Converted(in, 0, unit);
  if (in->found[1]) {
    t.Add(" ");
    t.Value(in, 1);
  }
  t.Add(" ");
  t.Add(unit);
  t.Add(")");
  return t.Out(out, s);
}

QMX_Status xp_lang_idependent_phrase08(const XP_PhraseInput *, char *out)
{
  // Writes the terminator alone and leaves the rest of `out` untouched, unlike the phrases that
  // end in Out.
  out[0] = '\0';
  return QMX_SUCCESS;
}

QMX_Status xp_lang_idependent_phrase09(const XP_PhraseInput *in, char *out)
{
  Text t;
  t.ClassText(in->objectClass);
  if (in->name != nullptr) {
    // The name is cut so that the closing quote still fits in 255 characters.
    t.Add(" \"");
    size_t at = std::strlen(t.buf);
    // The name's last character can stand at index 253, which leaves 254 for the quote and 255 for
    // the terminator. Name makes no such reserve, so the copy is done here.
    for (const char *p = in->name; *p != '\0' && at < 254; ++p) t.buf[at++] = *p;
    t.buf[at] = '\0';
    t.Add("\"");
  }
  return t.Out(out);
}

// Like phrase 04, with slot 1 added in brackets when present.
QMX_Status xp_lang_idependent_phrase10(const XP_PhraseInput *in, char *out)
{
  Text t;
  if (in->found[0]) t.Value(in, 0);
  t.Name(in);
  t.Bracketed(in, 1);
  return t.Out(out);
}

QMX_Status xp_lang_idependent_phrase11(const XP_PhraseInput *in, char *out)
{
  Text t;
  // Reads the fixed text straight into the buffer; on a fatal status the function returns before
  // `out` is written.
  QMX_Status s = xp_NullEndedString(xp_GetLangSystemTextResourcesString(XP_TEXT_ROCKS), t.buf, XP_SENTENCE);
  if (qmx_IsFatal(s)) return s;
  if (in->found[0]) {
    uint32_t v = in->record->values[in->index[0]].value & 0xFF;
    // Values 3 to 5 alone are put in brackets: 4 adds its text, 2 leaves the fixed text by itself.
    if (v >= 3 && v <= 5) t.Bracketed(in, 0);
  }
  return t.Out(out);
}

// The bare value without class text or name; a missing slot 0 gives an empty phrase.
QMX_Status xp_lang_idependent_phrase12(const XP_PhraseInput *in, char *out)
{
  Text t;
  if (in->found[0]) t.Value(in, 0);
  return t.Out(out);
}
