// French, Spanish and Italian phrase constructors. They put the noun first
// and the colours after it: kind, shape, colours, name for buoys and beacons,
// "light", character, colours for lights. French and Spanish are built alike
// slot for slot and differ only in their words; Italian joins the period and
// the range with its own word ("di") and opens the belongings with "con".
#include "chartdraw/objinfo/xp_phrase_builder.h"

namespace {

using namespace xp_phrase;

// Chooses just the joining word in front of the period and the range. The opening article is a
// separate flag of CharacterLight.
enum Language { kFrenchSpanish, kItalian };

// The word that introduces the period and the range: "avec", "con" / "di".
int32_t Joining(Language lang) { return lang == kItalian ? W_ARTICLE : W_WITH; }

// w3 [character] [colours]: the start of the light phrases with a character.
void LightCharacterColours(Phrase &p, const ObjectInfoRecord *r, const Light &l)
{
  // No Space() is called between the parts: the noun stands first, so a blank belongs only in
  // front of a part that follows it, and the two calls below take care of that themselves.
  p.Word(W_LIGHT);
  SpaceCharacter(p, l);
  p.SpaceColours(r, B_LIGHT, XP_LIGHTS);
}

// " <join> <period>", " <join> <range>" or " <join> <period> <and> <range>".
void PeriodAndRange(Phrase &p, const Light &l, Language lang, bool period, bool range)
{
  // At least one flag must be true, because the joining word goes out before the flags are tested.
  // Callers that may want neither part have to skip the call.
  p.Space();
  p.Word(Joining(lang));
  p.Space();
  if (period) Period(p, l);
  // The joining word stands once in front of both parts: Italian slot 3 gives "di", the period,
  // W_AND and the range, without a second "di".
  if (period && range) {
    p.Space();
    p.Word(W_AND);
    p.Space();
  }
  if (range) Range(p, l);
}

// Serves all three languages, since the words are chosen by id and the order is shared; Spanish
// arrives through fre01. The colours follow the shape here, where eng01 writes them first.
void Buoy(const ObjectInfoRecord *r, char *out)
{
  Phrase p;
  uint32_t c = ClassOf(r);
  // Classes 12 to 16 give words 129 to 133, the same ids as in eng01, so a change to the word
  // numbering touches both places.
  p.Word(static_cast<int32_t>(c) + 117);
  p.ValueWord(r, c, XP_BOYSHP, 149, 1, 8, true);
  p.SpaceColours(r, B_BUOY, c);
  p.Name(r, c);
  p.CopyTo(out);
}

void Beacon(const ObjectInfoRecord *r, char *out)
{
  Phrase p;
  uint32_t c = ClassOf(r);
  // Classes 6 to 9 give words 135 to 138, as in eng02.
  p.Word(static_cast<int32_t>(c) + 129);
  p.ValueWord(r, c, XP_BCNSHP, 157, 1, 7, true);
  p.SpaceColours(r, B_BEACON, c);
  p.Name(r, c);
  p.CopyTo(out);
}

// Slots 3-6: the light with a character, its period and its range. French
// and Spanish open slot 3 with the article ("un", "una").
void CharacterLight(const ObjectInfoRecord *r, char *out, Language lang, bool article, bool period, bool range)
{
  Phrase p;
  Light l(r);
  // W_ARTICLE is also the word Italian uses to join the period and the range, so the Italian slots
  // pass false here; with true their phrase would open with "di".
  if (article) {
    p.Word(W_ARTICLE);
    p.Space();
  }
  LightCharacterColours(p, r, l);
  // Slot 6 asks for neither part, and skipping the call keeps a dangling joining word off its end.
  if (period || range) PeriodAndRange(p, l, lang, period, range);
  p.CopyTo(out);
}

void FixedLightRange(const ObjectInfoRecord *r, char *out, Language lang)
{
  Phrase p;
  Light l(r);
  p.Word(W_FIXED_LIGHT);
  p.SpaceColours(r, B_FIXED, XP_LIGHTS);
  // The range is asked for alone and the joining word is written without a check that there is
  // one. The light rule keeps this in order by picking slot 7 just when both colours and range
  // were found, and slot 8 when the range is missing.
  PeriodAndRange(p, l, lang, false, true);
  p.CopyTo(out);
}

void FixedLight(const ObjectInfoRecord *r, char *out)
{
  Phrase p;
  p.Word(W_FIXED_LIGHT);
  p.SpaceColours(r, B_FIXED, XP_LIGHTS);
  p.CopyTo(out);
}

void FogSignal(const ObjectInfoRecord *r, char *out)
{
  int32_t i = 0, found = 0;
  xp_search_attrib_code(XP_FOGSIG, XP_CATFOG, r, &i, &found);
  // Nothing is written without a category, so a caller that doesn't test for it first needs an
  // initialised buffer. The fog signal rule tests it and takes slot 21 instead.
  if (!found) return;
  Phrase p;
  p.Word(W_FOG_SIGNAL);
  p.ValueWord(r, XP_FOGSIG, XP_CATFOG, 117, 1, 10, true);
  p.CopyTo(out);
}

void Topmark(const ObjectInfoRecord *r, char *out)
{
  Phrase p;
  p.Word(W_TOPMARK);
  p.SpaceColours(r, B_TOPMARK, XP_TOPMAR);
  p.ValueWord(r, XP_TOPMAR, XP_TOPSHP, 164, 1, 33);
  // Ends its own sentence, because the master sentences put the topmark last with nothing after
  // it.
  p.Word(W_PERIOD_END);
  p.CopyTo(out);
}

void Daymark(const ObjectInfoRecord *r, char *out)
{
  Phrase p;
  p.Word(W_DAYMARK);
  p.SpaceColours(r, B_DAYMARK, XP_DAYMAR);
  p.Name(r, XP_DAYMAR);
  p.CopyTo(out);
}

// Slots 12 and 13: kind, quadrant, name.
void Cardinal(const ObjectInfoRecord *r, char *out, int32_t kind, uint32_t k)
{
  // The two arguments must name the same object: k is the class under which the quadrant and the
  // name are looked up, kind is the noun, so W_CARDINAL_BUOY goes with XP_BOYCAR.
  Phrase p;
  p.Word(kind);
  p.ValueWord(r, k, XP_CATCAM, 138, 1, 4, true);
  p.Name(r, k);
  p.CopyTo(out);
}

// Needs no record, so the slot functions that call it leave theirs unnamed.
void OneWord(char *out, int32_t id)
{
  Phrase p;
  p.Word(id);
  p.CopyTo(out);
}

// Slots 17 and 18: the light with a character and no colours.
void CharacterNoColours(const ObjectInfoRecord *r, char *out, Language lang, bool period)
{
  Phrase p;
  Light l(r);
  p.Word(W_LIGHT);
  SpaceCharacter(p, l);
  // The range is never asked for: slot 17 tells the period alone, and slot 18 stops after the
  // character, without a joining word.
  if (period) PeriodAndRange(p, l, lang, true, false);
  p.CopyTo(out);
}

}  // namespace

// French: "un feu à éclats blanc-rouge avec une période de 5 secondes ..."
void fre00(const ObjectInfoRecord *r, char *out) { eng00(r, out); }
void fre01(const ObjectInfoRecord *r, char *out) { Buoy(r, out); }
void fre02(const ObjectInfoRecord *r, char *out) { Beacon(r, out); }
// The one French slot that opens with the article; slots 4 to 6 start with the noun.
void fre03(const ObjectInfoRecord *r, char *out) { CharacterLight(r, out, kFrenchSpanish, true, true, true); }
void fre04(const ObjectInfoRecord *r, char *out) { CharacterLight(r, out, kFrenchSpanish, false, true, false); }
void fre05(const ObjectInfoRecord *r, char *out) { CharacterLight(r, out, kFrenchSpanish, false, false, true); }
void fre06(const ObjectInfoRecord *r, char *out) { CharacterLight(r, out, kFrenchSpanish, false, false, false); }
void fre07(const ObjectInfoRecord *r, char *out) { FixedLightRange(r, out, kFrenchSpanish); }
void fre08(const ObjectInfoRecord *r, char *out) { FixedLight(r, out); }
void fre09(const ObjectInfoRecord *r, char *out) { FogSignal(r, out); }
void fre10(const ObjectInfoRecord *r, char *out) { Topmark(r, out); }
void fre11(const ObjectInfoRecord *r, char *out) { Daymark(r, out); }
void fre12(const ObjectInfoRecord *r, char *out) { Cardinal(r, out, W_CARDINAL_BUOY, XP_BOYCAR); }
void fre13(const ObjectInfoRecord *r, char *out) { Cardinal(r, out, W_CARDINAL_BEACON, XP_BCNCAR); }
void fre14(const ObjectInfoRecord *, char *out) { OneWord(out, W_HAVING); }
void fre15(const ObjectInfoRecord *, char *out) { OneWord(out, W_AND); }
// The English constructor holds a word id and no English text, so it serves here too. The same
// goes for slots 19 to 21.
void fre16(const ObjectInfoRecord *r, char *out) { eng16(r, out); }
void fre17(const ObjectInfoRecord *r, char *out) { CharacterNoColours(r, out, kFrenchSpanish, true); }
void fre18(const ObjectInfoRecord *r, char *out) { CharacterNoColours(r, out, kFrenchSpanish, false); }
void fre19(const ObjectInfoRecord *r, char *out) { eng19(r, out); }
void fre20(const ObjectInfoRecord *r, char *out) { eng20(r, out); }
void fre21(const ObjectInfoRecord *r, char *out) { eng21(r, out); }

// Spanish takes the French constructors with its own words.
void spa00(const ObjectInfoRecord *r, char *out) { fre00(r, out); }
// Each Spanish slot forwards to the French one of the same number, so a change to a French slot
// changes the Spanish phrase as well. A phrase that has to differ in Spanish needs a body of its
// own here.
void spa01(const ObjectInfoRecord *r, char *out) { fre01(r, out); }
void spa02(const ObjectInfoRecord *r, char *out) { fre02(r, out); }
void spa03(const ObjectInfoRecord *r, char *out) { fre03(r, out); }
void spa04(const ObjectInfoRecord *r, char *out) { fre04(r, out); }
void spa05(const ObjectInfoRecord *r, char *out) { fre05(r, out); }
void spa06(const ObjectInfoRecord *r, char *out) { fre06(r, out); }
void spa07(const ObjectInfoRecord *r, char *out) { fre07(r, out); }
void spa08(const ObjectInfoRecord *r, char *out) { fre08(r, out); }
void spa09(const ObjectInfoRecord *r, char *out) { fre09(r, out); }
void spa10(const ObjectInfoRecord *r, char *out) { fre10(r, out); }
void spa11(const ObjectInfoRecord *r, char *out) { fre11(r, out); }
void spa12(const ObjectInfoRecord *r, char *out) { fre12(r, out); }
void spa13(const ObjectInfoRecord *r, char *out) { fre13(r, out); }
void spa14(const ObjectInfoRecord *r, char *out) { fre14(r, out); }
void spa15(const ObjectInfoRecord *r, char *out) { fre15(r, out); }
void spa16(const ObjectInfoRecord *r, char *out) { fre16(r, out); }
void spa17(const ObjectInfoRecord *r, char *out) { fre17(r, out); }
void spa18(const ObjectInfoRecord *r, char *out) { fre18(r, out); }
void spa19(const ObjectInfoRecord *r, char *out) { fre19(r, out); }
void spa20(const ObjectInfoRecord *r, char *out) { fre20(r, out); }
void spa21(const ObjectInfoRecord *r, char *out) { fre21(r, out); }

// Italian: "luce lampeggiante bianca-rossa di periodo 5 secondi e portata ..."
void ita00(const ObjectInfoRecord *r, char *out) { eng00(r, out); }
void ita01(const ObjectInfoRecord *r, char *out) { Buoy(r, out); }
void ita02(const ObjectInfoRecord *r, char *out) { Beacon(r, out); }
// The article flag is false in the Italian slots 3 to 6, so these phrases start with W_LIGHT and
// differ just in the period and range flags.
void ita03(const ObjectInfoRecord *r, char *out) { CharacterLight(r, out, kItalian, false, true, true); }
void ita04(const ObjectInfoRecord *r, char *out) { CharacterLight(r, out, kItalian, false, true, false); }
void ita05(const ObjectInfoRecord *r, char *out) { CharacterLight(r, out, kItalian, false, false, true); }
void ita06(const ObjectInfoRecord *r, char *out) { CharacterLight(r, out, kItalian, false, false, false); }
void ita07(const ObjectInfoRecord *r, char *out) { FixedLightRange(r, out, kItalian); }
void ita08(const ObjectInfoRecord *r, char *out) { FixedLight(r, out); }
void ita09(const ObjectInfoRecord *r, char *out) { FogSignal(r, out); }
void ita10(const ObjectInfoRecord *r, char *out) { Topmark(r, out); }
void ita11(const ObjectInfoRecord *r, char *out) { Daymark(r, out); }
void ita12(const ObjectInfoRecord *r, char *out) { Cardinal(r, out, W_CARDINAL_BUOY, XP_BOYCAR); }
void ita13(const ObjectInfoRecord *r, char *out) { Cardinal(r, out, W_CARDINAL_BEACON, XP_BCNCAR); }
// W_WITH is named directly, not taken from Joining, which gives W_ARTICLE for Italian. French and
// Spanish use W_HAVING in this slot.
void ita14(const ObjectInfoRecord *, char *out) { OneWord(out, W_WITH); }
void ita15(const ObjectInfoRecord *, char *out) { OneWord(out, W_AND); }
void ita16(const ObjectInfoRecord *r, char *out) { eng16(r, out); }
void ita17(const ObjectInfoRecord *r, char *out) { CharacterNoColours(r, out, kItalian, true); }
void ita18(const ObjectInfoRecord *r, char *out) { CharacterNoColours(r, out, kItalian, false); }
void ita19(const ObjectInfoRecord *r, char *out) { eng19(r, out); }
void ita20(const ObjectInfoRecord *r, char *out) { eng20(r, out); }
void ita21(const ObjectInfoRecord *r, char *out) { eng21(r, out); }
