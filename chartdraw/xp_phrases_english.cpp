// English phrase constructors: the noun phrases of buoys, beacons, lights,
// fog signals, topmarks and daymarks, built from the object's attributes,
// and the joining words of the sentences.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "chartdraw/xp_chart_texts.h"
#include "chartdraw/xp_lang_tables.h"
#include "chartdraw/xp_objinfo.h"

namespace {

// Word ids of the phrase-word table.
enum : int32_t {
  W_PERIOD_END = 1, W_LIGHT = 3, W_PERIOD = 4, W_SECONDS = 5, W_RANGE = 6, W_MILES = 7,
  W_FIXED_LIGHT = 8, W_FOG_SIGNAL = 9, W_DAYMARK = 10, W_TOPMARK = 11, W_HAVING = 12,
  W_WITH = 13, W_AND = 14, W_CARDINAL_BUOY = 128, W_CARDINAL_BEACON = 134,
};

// Colour blocks: fixed lights, lights, buoys, beacons, topmarks, daymarks.
enum : int32_t { B_FIXED = 1, B_LIGHT = 2, B_BUOY = 3, B_BEACON = 4, B_TOPMARK = 5, B_DAYMARK = 6 };

// The value ranges the word table has words for; other values give no word.
bool InRange(uint32_t v, uint32_t lo, uint32_t hi) { return v >= lo && v <= hi; }

// A phrase under construction: parts are appended in order; a word that does
// not fit its copy ends the phrase with the parts built so far.
class Phrase {
 public:
  Phrase() { std::memset(buf_, 0, sizeof buf_); }

  void Word(int32_t id)
  {
    if (ended_) return;
    char w[XP_TEXT_LIMIT];
    const uint8_t *e = xp_GetLangString(id & 0xFF);
    if (e == nullptr || qmx_IsFatal(xp_NullEndedString(e, w, XP_TEXT_LIMIT))) {
      ended_ = true;
      return;
    }
    xp_Append(buf_, w);
  }
  void Text(const char *t)
  {
    if (!ended_) xp_Append(buf_, t);
  }
  void Space() { Text(" "); }

  // The colour words of block b for the COLOUR list of class k, joined by
  // "-"; true when at least one word was written.
  bool Colours(const ObjectInfoRecord *r, int32_t b, uint32_t k)
  {
    int32_t i = 0, found = 0;
    xp_search_attrib_code(k, XP_COLOUR, r, &i, &found);
    if (!found) return false;
    const AttributeValue &v = r->values[i];
    uint32_t n = v.value < uint32_t{XP_LIST_VALUES} ? v.value : uint32_t{XP_LIST_VALUES};
    bool any = false;
    for (uint32_t j = 0; j < n; ++j) {
      if (!InRange(v.bytes[j], 1, 13)) continue;
      if (any) Text("-");
      Word(13 * (b - 1) + 15 + v.bytes[j]);
      any = true;
    }
    return any;
  }
  // Colours followed by a blank when there are any.
  void ColoursSpace(const ObjectInfoRecord *r, int32_t b, uint32_t k)
  {
    if (Colours(r, b, k)) Space();
  }

  // A blank and the object's name of class k in double quotes.
  void Name(const ObjectInfoRecord *r, uint32_t k)
  {
    int32_t i = 0, found = 0;
    xp_search_attrib_code(k, XP_OBJNAM, r, &i, &found);
    if (!found) return;
    char name[XP_SENTENCE] = {};
    xp_GetResourceText(k, r->values[i].value, name);
    Text(" \"");
    Text(name);
    Text("\"");
  }

  // The word of an enumerated attribute of class k at word id value + base,
  // when the value lies in lo..hi; true when written.
  bool ValueWord(const ObjectInfoRecord *r, uint32_t k, uint16_t attribute, int32_t base,
                 uint32_t lo, uint32_t hi, bool spaceBefore = false)
  {
    int32_t i = 0, found = 0;
    xp_search_attrib_code(k, attribute, r, &i, &found);
    uint32_t v = r->values[i].value & 0xFF;
    if (!found || !InRange(v, lo, hi)) return false;
    if (spaceBefore) Space();
    Word(static_cast<int32_t>(v) + base);
    return true;
  }

  void Number(double x)
  {
    char n[48];
    xp_FormatPhraseNumber(x, n);
    Text(n);
  }

  void CopyTo(char *out) const { std::memcpy(out, buf_, XP_SENTENCE); }

 private:
  char buf_[XP_SENTENCE];
  bool ended_ = false;
};

struct Light {
  int32_t litchrFound = 0, colourFound = 0, sigperFound = 0, valnmrFound = 0;
  uint32_t litchr = 0;
  AttributeValue colour{};
  double sigper = 0.0, valnmr = 0.0;
  explicit Light(const ObjectInfoRecord *r)
  {
    xp_get_light_attrib_values(&litchrFound, &litchr, &colourFound, &colour, &sigperFound, &sigper,
                               &valnmrFound, &valnmr, r);
  }
};

// The light character word: LITCHR 2-20 and 21-24 at value + 92, 25-29 at
// value + 88; true when written.
bool Character(Phrase &p, const Light &l)
{
  uint32_t v = l.litchr & 0xFF;
  if (!l.litchrFound || !InRange(v, 2, 29)) return false;
  p.Word(static_cast<int32_t>(v) + (v <= 24 ? 92 : 88));
  return true;
}

// "... with a period of N seconds"
void Period(Phrase &p, const Light &l)
{
  p.Word(W_PERIOD);
  if (l.sigperFound) {
    p.Space();
    p.Number(l.sigper);
  }
  p.Space();
  p.Word(W_SECONDS);
}

// "... a range of N miles"
void Range(Phrase &p, const Light &l)
{
  p.Word(W_RANGE);
  if (l.valnmrFound) {
    p.Space();
    p.Number(l.valnmr);
  }
  p.Space();
  p.Word(W_MILES);
}

// " with a period of N seconds and a range of N miles", either part left out.
void WithPeriodAndRange(Phrase &p, const Light &l, bool period, bool range)
{
  p.Space();
  p.Word(W_WITH);
  p.Space();
  if (period) Period(p, l);
  if (period && range) {
    p.Space();
    p.Word(W_AND);
    p.Space();
  }
  if (range) Range(p, l);
}

// Colours, character and "light": the start of slots 3-6.
void CharacterLight(Phrase &p, const ObjectInfoRecord *r, const Light &l)
{
  p.ColoursSpace(r, B_LIGHT, XP_LIGHTS);
  if (Character(p, l)) p.Space();
  p.Word(W_LIGHT);
}

uint32_t ClassOf(const ObjectInfoRecord *r) { return r->codes[0] & 0xFF; }

}  // namespace

void xp_FormatPhraseNumber(double x, char *out)
{
  if (!std::isfinite(x) || std::fabs(x) >= 1e15) {
    std::snprintf(out, 48, "%.0f", std::isfinite(x) ? x : 0.0);
    return;
  }
  if (x == std::trunc(x)) {
    std::snprintf(out, 48, "%lld", static_cast<long long>(x));
    return;
  }
  long long tenths = static_cast<long long>(std::floor(std::fabs(x) * 10.0 + 0.5));
  char digits[48];
  std::snprintf(digits, sizeof digits, "%s%lld.%lld", x < 0 ? "-" : "", tenths / 10, tenths % 10);
  std::snprintf(out, 48, "%3s", digits);
}

void eng00(const ObjectInfoRecord *r, char *out)
{
  char buf[XP_SENTENCE] = {};
  xp_Append(buf, xp_ch2_GetS57CodeTextShortDescription(ClassOf(r)));
  std::memcpy(out, buf, XP_SENTENCE);
}

void eng01(const ObjectInfoRecord *r, char *out)
{
  Phrase p;
  uint32_t c = ClassOf(r);
  p.ColoursSpace(r, B_BUOY, c);
  p.Word(static_cast<int32_t>(c) + 117);
  p.ValueWord(r, c, XP_BOYSHP, 149, 1, 8, true);
  p.Name(r, c);
  p.CopyTo(out);
}

void eng02(const ObjectInfoRecord *r, char *out)
{
  Phrase p;
  uint32_t c = ClassOf(r);
  p.ColoursSpace(r, B_BEACON, c);
  p.Word(static_cast<int32_t>(c) + 129);
  p.ValueWord(r, c, XP_BCNSHP, 157, 1, 7, true);
  p.Name(r, c);
  p.CopyTo(out);
}

void eng03(const ObjectInfoRecord *r, char *out)
{
  Phrase p;
  Light l(r);
  CharacterLight(p, r, l);
  WithPeriodAndRange(p, l, true, true);
  p.CopyTo(out);
}

void eng04(const ObjectInfoRecord *r, char *out)
{
  Phrase p;
  Light l(r);
  CharacterLight(p, r, l);
  WithPeriodAndRange(p, l, true, false);
  p.CopyTo(out);
}

void eng05(const ObjectInfoRecord *r, char *out)
{
  Phrase p;
  Light l(r);
  CharacterLight(p, r, l);
  WithPeriodAndRange(p, l, false, true);
  p.CopyTo(out);
}

void eng06(const ObjectInfoRecord *r, char *out)
{
  Phrase p;
  Light l(r);
  CharacterLight(p, r, l);
  p.CopyTo(out);
}

void eng07(const ObjectInfoRecord *r, char *out)
{
  Phrase p;
  Light l(r);
  p.ColoursSpace(r, B_FIXED, XP_LIGHTS);
  p.Word(W_FIXED_LIGHT);
  WithPeriodAndRange(p, l, false, true);
  p.CopyTo(out);
}

void eng08(const ObjectInfoRecord *r, char *out)
{
  Phrase p;
  p.ColoursSpace(r, B_FIXED, XP_LIGHTS);
  p.Word(W_FIXED_LIGHT);
  p.CopyTo(out);
}

void eng09(const ObjectInfoRecord *r, char *out)
{
  int32_t i = 0, found = 0;
  xp_search_attrib_code(XP_FOGSIG, XP_CATFOG, r, &i, &found);
  if (!found) return;
  Phrase p;
  p.ValueWord(r, XP_FOGSIG, XP_CATFOG, 117, 1, 10);
  p.Space();
  p.Word(W_FOG_SIGNAL);
  p.CopyTo(out);
}

void eng10(const ObjectInfoRecord *r, char *out)
{
  Phrase p;
  p.ColoursSpace(r, B_TOPMARK, XP_TOPMAR);
  p.Word(W_TOPMARK);
  p.ValueWord(r, XP_TOPMAR, XP_TOPSHP, 164, 1, 33);
  p.Word(W_PERIOD_END);
  p.CopyTo(out);
}

void eng11(const ObjectInfoRecord *r, char *out)
{
  Phrase p;
  p.ColoursSpace(r, B_DAYMARK, XP_DAYMAR);
  p.Word(W_DAYMARK);
  p.Name(r, XP_DAYMAR);
  p.CopyTo(out);
}

void eng12(const ObjectInfoRecord *r, char *out)
{
  Phrase p;
  p.ValueWord(r, XP_BOYCAR, XP_CATCAM, 138, 1, 4);
  p.Space();
  p.Word(W_CARDINAL_BUOY);
  p.Name(r, XP_BOYCAR);
  p.CopyTo(out);
}

void eng13(const ObjectInfoRecord *r, char *out)
{
  Phrase p;
  p.ValueWord(r, XP_BCNCAR, XP_CATCAM, 138, 1, 4);
  p.Space();
  p.Word(W_CARDINAL_BEACON);
  p.Name(r, XP_BCNCAR);
  p.CopyTo(out);
}

void eng14(const ObjectInfoRecord *, char *out)
{
  Phrase p;
  p.Word(W_HAVING);
  p.CopyTo(out);
}

void eng15(const ObjectInfoRecord *, char *out)
{
  Phrase p;
  p.Word(W_AND);
  p.CopyTo(out);
}

void eng16(const ObjectInfoRecord *, char *out)
{
  Phrase p;
  p.Word(W_PERIOD_END);
  p.CopyTo(out);
}

void eng17(const ObjectInfoRecord *r, char *out)
{
  Phrase p;
  Light l(r);
  if (Character(p, l)) p.Space();
  p.Word(W_LIGHT);
  WithPeriodAndRange(p, l, true, false);
  p.CopyTo(out);
}

void eng18(const ObjectInfoRecord *r, char *out)
{
  Phrase p;
  Light l(r);
  if (Character(p, l)) p.Space();
  p.Word(W_LIGHT);
  p.CopyTo(out);
}

void eng19(const ObjectInfoRecord *, char *out)
{
  Phrase p;
  p.Word(W_FIXED_LIGHT);
  p.CopyTo(out);
}

void eng20(const ObjectInfoRecord *, char *out)
{
  Phrase p;
  p.Word(W_LIGHT);
  p.CopyTo(out);
}

void eng21(const ObjectInfoRecord *, char *out)
{
  Phrase p;
  p.Word(W_FOG_SIGNAL);
  p.CopyTo(out);
}
