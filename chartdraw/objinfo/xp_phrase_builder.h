// Building blocks of the phrase constructors of every description language:
// a phrase under construction with its bounded word copy, colour lists,
// names and numbers, the light attributes and the light character word.
// The constructors of each language put these parts in their own order.
#pragma once

#include <cstdint>
#include <cstring>

#include "chartdraw/objinfo/xp_chart_texts.h"
#include "chartdraw/objinfo/xp_lang_tables.h"
#include "chartdraw/objinfo/xp_objinfo.h"

namespace xp_phrase {

// Word ids of the phrase-word table.
enum : int32_t {
  W_PERIOD_END = 1,
  W_LIGHT = 3,
  W_PERIOD = 4,
  W_SECONDS = 5,
  W_RANGE = 6,
  W_MILES = 7,
  W_FIXED_LIGHT = 8,
  W_FOG_SIGNAL = 9,
  W_DAYMARK = 10,
  W_TOPMARK = 11,
  W_HAVING = 12,
  W_WITH = 13,
  W_AND = 14,
  W_ARTICLE = 15,
  W_CARDINAL_BUOY = 128,
  W_CARDINAL_BEACON = 134,
};

// Colour blocks: fixed lights, lights, buoys, beacons, topmarks, daymarks.
enum : int32_t { B_FIXED = 1, B_LIGHT = 2, B_BUOY = 3, B_BEACON = 4, B_TOPMARK = 5, B_DAYMARK = 6 };

// The value ranges the word table has words for; other values give no word.
inline bool InRange(uint32_t v, uint32_t lo, uint32_t hi) { return v >= lo && v <= hi; }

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
  // A blank followed by the colours, when there are any.
  void SpaceColours(const ObjectInfoRecord *r, int32_t b, uint32_t k)
  {
    if (!HasColours(r, k)) return;
    Space();
    Colours(r, b, k);
  }
  static bool HasColours(const ObjectInfoRecord *r, uint32_t k)
  {
    int32_t i = 0, found = 0;
    xp_search_attrib_code(k, XP_COLOUR, r, &i, &found);
    if (!found) return false;
    const AttributeValue &v = r->values[i];
    uint32_t n = v.value < uint32_t{XP_LIST_VALUES} ? v.value : uint32_t{XP_LIST_VALUES};
    for (uint32_t j = 0; j < n; ++j)
      if (InRange(v.bytes[j], 1, 13)) return true;
    return false;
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
  bool ValueWord(const ObjectInfoRecord *r, uint32_t k, uint16_t attribute, int32_t base, uint32_t lo, uint32_t hi,
                 bool spaceBefore = false)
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
    xp_get_light_attrib_values(&litchrFound, &litchr, &colourFound, &colour, &sigperFound, &sigper, &valnmrFound,
                               &valnmr, r);
  }
};

// The light character word: LITCHR 2-20 and 21-24 at value + 92, 25-29 at
// value + 88; true when written.
inline bool Character(Phrase &p, const Light &l)
{
  uint32_t v = l.litchr & 0xFF;
  if (!l.litchrFound || !InRange(v, 2, 29)) return false;
  p.Word(static_cast<int32_t>(v) + (v <= 24 ? 92 : 88));
  return true;
}

// A blank and the light character word, when the light has one.
inline void SpaceCharacter(Phrase &p, const Light &l)
{
  if (!l.litchrFound || !InRange(l.litchr & 0xFF, 2, 29)) return;
  p.Space();
  Character(p, l);
}

inline uint32_t ClassOf(const ObjectInfoRecord *r) { return r->codes[0] & 0xFF; }

// w4 [N] w5: "a period of N seconds"
inline void Period(Phrase &p, const Light &l)
{
  p.Word(W_PERIOD);
  if (l.sigperFound) {
    p.Space();
    p.Number(l.sigper);
  }
  p.Space();
  p.Word(W_SECONDS);
}

// w6 [N] w7: "a range of N miles"
inline void Range(Phrase &p, const Light &l)
{
  p.Word(W_RANGE);
  if (l.valnmrFound) {
    p.Space();
    p.Number(l.valnmr);
  }
  p.Space();
  p.Word(W_MILES);
}

}  // namespace xp_phrase

// Constructors of the French, Spanish, German and Italian tables.
#define XP_DECLARE_CONSTRUCTORS(p)              \
  void p##00(const ObjectInfoRecord *, char *); \
  void p##01(const ObjectInfoRecord *, char *); \
  void p##02(const ObjectInfoRecord *, char *); \
  void p##03(const ObjectInfoRecord *, char *); \
  void p##04(const ObjectInfoRecord *, char *); \
  void p##05(const ObjectInfoRecord *, char *); \
  void p##06(const ObjectInfoRecord *, char *); \
  void p##07(const ObjectInfoRecord *, char *); \
  void p##08(const ObjectInfoRecord *, char *); \
  void p##09(const ObjectInfoRecord *, char *); \
  void p##10(const ObjectInfoRecord *, char *); \
  void p##11(const ObjectInfoRecord *, char *); \
  void p##12(const ObjectInfoRecord *, char *); \
  void p##13(const ObjectInfoRecord *, char *); \
  void p##14(const ObjectInfoRecord *, char *); \
  void p##15(const ObjectInfoRecord *, char *); \
  void p##16(const ObjectInfoRecord *, char *); \
  void p##17(const ObjectInfoRecord *, char *); \
  void p##18(const ObjectInfoRecord *, char *); \
  void p##19(const ObjectInfoRecord *, char *); \
  void p##20(const ObjectInfoRecord *, char *); \
  void p##21(const ObjectInfoRecord *, char *);
XP_DECLARE_CONSTRUCTORS(fre)
XP_DECLARE_CONSTRUCTORS(spa)
XP_DECLARE_CONSTRUCTORS(ger)
XP_DECLARE_CONSTRUCTORS(ita)
