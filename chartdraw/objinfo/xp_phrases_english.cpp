// English phrase constructors: the noun phrases of buoys, beacons, lights,
// fog signals, topmarks and daymarks, built from the object's attributes,
// and the joining words of the sentences.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "chartdraw/objinfo/xp_phrase_builder.h"

namespace {

using namespace xp_phrase;

// " with a period of N seconds and a range of N miles", either part left out.
void WithPeriodAndRange(Phrase &p, const Light &l, bool period, bool range)
{
  // At least one of the two flags must be true: the joining word and its blanks are written before
  // either flag is looked at, so with both false the phrase would end in a bare "with".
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
  // The blank depends on Character reporting true, so a light without a character gets no extra
  // blank in front of W_LIGHT.
  if (Character(p, l)) p.Space();
  p.Word(W_LIGHT);
}

}  // namespace

// Below 1e15, a whole number is written without decimals and any other with one, so 12.0 gives
// "12" and 2.25 gives "2.3". out must hold 48 characters.
void xp_FormatPhraseNumber(double x, char *out)
{
  // NaN and the infinities come out as "0". Values of 1e15 and more skip the casts below, since
  // casting a double that long long can't hold is undefined.
  if (!std::isfinite(x) || std::fabs(x) >= 1e15) {
    std::snprintf(out, 48, "%.0f", std::isfinite(x) ? x : 0.0);
    return;
  }
  if (x == std::trunc(x)) {
    std::snprintf(out, 48, "%lld", static_cast<long long>(x));
    return;
  }
  // Rounds the magnitude half away from zero: 2.25 gives 22.5 + 0.5 = 23 tenths, and 2.96 gives
  // 30, which carries over to "3.0".
  long long tenths = static_cast<long long>(std::floor(std::fabs(x) * 10.0 + 0.5));
  char digits[48];
  // The sign is written as text because the integer part can't carry it: -0.5 gives 5 tenths, and
  // 5 / 10 is plain 0.
  std::snprintf(digits, sizeof digits, "%s%lld.%lld", x < 0 ? "-" : "", tenths / 10, tenths % 10);
  std::snprintf(out, 48, "%3s", digits);
}

void eng00(const ObjectInfoRecord *r, char *out)
{
  char buf[XP_SENTENCE] = {};
  xp_Append(buf, xp_ch2_GetS57CodeTextShortDescription(ClassOf(r)));
  // Copies the full XP_SENTENCE bytes, not just the text, so out must have room for that many.
  std::memcpy(out, buf, XP_SENTENCE);
}

void eng01(const ObjectInfoRecord *r, char *out)
{
  Phrase p;
  uint32_t c = ClassOf(r);
  p.ColoursSpace(r, B_BUOY, c);
  // The word id follows the class: classes 12 to 16, which the sentence rules send here, give
  // words 129 to 133.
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
  // Classes 6 to 9 give words 135 to 138.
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
  // Leaves out as it was when the category is missing; the fog signal rule picks slot 21 in that
  // case.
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
  // The topmark phrase brings its own end mark, so the master sentences put no END after it.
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
  // The light rule picks this slot for a light without colours whether or not a range was found,
  // and the range is left unsaid.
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
