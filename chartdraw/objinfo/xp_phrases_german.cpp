// German phrase constructors. They keep the English word order; the light
// characters are whole nouns ("Blitzfeuer"), so the phrases with a character
// leave out the word for light, and the period and range follow the
// character without a joining word: "weissem-rotem Blitzfeuer alle 5 Sekunden
// sichtbar auf 10 Meilen".
#include "chartdraw/objinfo/xp_phrase_builder.h"

namespace {

using namespace xp_phrase;

// [colours] [character] [period] [range]: slots 3-6.
void CharacterLight(const ObjectInfoRecord *r, char *out, bool period, bool range)
{
  Phrase p;
  Light l(r);
  p.ColoursSpace(r, B_LIGHT, XP_LIGHTS);
  Character(p, l);
  if (period) {
    p.Space();
    Period(p, l);
  }
  if (range) {
    p.Space();
    Range(p, l);
  }
  p.CopyTo(out);
}

// [character + blank] [period]: slots 17 and 18.
void CharacterNoColours(const ObjectInfoRecord *r, char *out, bool period)
{
  Phrase p;
  Light l(r);
  if (Character(p, l)) p.Space();
  if (period) Period(p, l);
  p.CopyTo(out);
}

}  // namespace

void ger00(const ObjectInfoRecord *r, char *out) { eng00(r, out); }
void ger01(const ObjectInfoRecord *r, char *out) { eng01(r, out); }
void ger02(const ObjectInfoRecord *r, char *out) { eng02(r, out); }
void ger03(const ObjectInfoRecord *r, char *out) { CharacterLight(r, out, true, true); }
void ger04(const ObjectInfoRecord *r, char *out) { CharacterLight(r, out, true, false); }
void ger05(const ObjectInfoRecord *r, char *out) { CharacterLight(r, out, false, true); }
void ger06(const ObjectInfoRecord *r, char *out) { CharacterLight(r, out, false, false); }

void ger07(const ObjectInfoRecord *r, char *out)
{
  Phrase p;
  Light l(r);
  p.ColoursSpace(r, B_FIXED, XP_LIGHTS);
  p.Word(W_FIXED_LIGHT);
  p.Space();
  Range(p, l);
  p.CopyTo(out);
}

void ger08(const ObjectInfoRecord *r, char *out) { eng08(r, out); }
void ger09(const ObjectInfoRecord *r, char *out) { eng09(r, out); }
void ger10(const ObjectInfoRecord *r, char *out) { eng10(r, out); }
void ger11(const ObjectInfoRecord *r, char *out) { eng11(r, out); }
void ger12(const ObjectInfoRecord *r, char *out) { eng12(r, out); }
void ger13(const ObjectInfoRecord *r, char *out) { eng13(r, out); }

// Both joining words of the master/slave sentences are "mit".
void ger14(const ObjectInfoRecord *, char *out)
{
  Phrase p;
  p.Word(W_WITH);
  p.CopyTo(out);
}
void ger15(const ObjectInfoRecord *r, char *out) { ger14(r, out); }

void ger16(const ObjectInfoRecord *r, char *out) { eng16(r, out); }
void ger17(const ObjectInfoRecord *r, char *out) { CharacterNoColours(r, out, true); }
void ger18(const ObjectInfoRecord *r, char *out) { CharacterNoColours(r, out, false); }
void ger19(const ObjectInfoRecord *r, char *out) { eng19(r, out); }
void ger20(const ObjectInfoRecord *r, char *out) { eng20(r, out); }
void ger21(const ObjectInfoRecord *r, char *out) { eng21(r, out); }
