// Sentence rules: which phrase describes an object of a class with the
// attributes it carries, and the sentence of a master object with its
// light, fog signal and topmark.
#include <cstring>

#include "chartdraw/objinfo/xp_lang_tables.h"
#include "chartdraw/objinfo/xp_objinfo.h"

namespace {

// Attribute codes the rules read.
enum : uint16_t {
  // None of these codes is 0, which leaves 0 free to mean "no attribute" in Lookup and in Input.
  CALSGN = 5,
  CAT_TS = 6,
  CATACH = 7,
  CATAIR = 8,
  CATBUA = 10,
  CATCAN = 12,
  CATCHP = 14,
  CATCOA = 15,
  CATCON = 16,
  CATCRN = 18,
  CATCTR = 19,
  CATDAM = 20,
  CATDIS = 21,
  CATDOC = 22,
  CATDPG = 23,
  CATFIF = 24,
  CATGAT = 29,
  CATHAF = 30,
  CATHLK = 31,
  CATICE = 32,
  CATLMK = 36,
  CATLND = 37,
  CATMFA = 38,
  CATMOR = 39,
  CATMPA = 40,
  CATNAV = 41,
  CATOBS = 42,
  CATOFP = 43,
  CATOLB = 44,
  CATPIL = 45,
  CATPLE = 47,
  CATPRA = 48,
  CATPYL = 49,
  CATRAS = 51,
  CATREA = 52,
  CATRSC = 54,
  CATRTB = 55,
  CATRUN = 56,
  CATSCF = 57,
  CATSEA = 58,
  CATSIL = 59,
  CATSIT = 60,
  CATSIW = 61,
  CATSLC = 62,
  CATSLO = 63,
  CATVEG = 67,
  CATWAT = 68,
  CATWED = 69,
  CATWRK = 70,
  DUNITS = 84,
  ELEVAT = 85,
  FUNCTN = 89,
  HORCLR = 92,
  HUNITS = 96,
  JRSDTN = 99,
  NATION = 106,
  NATSUR = 108,
  RESTRN = 120,
  VALDCO = 138,
  VALSOU = 143,
  VERCLR = 146,
  ZIPCDE = 202,
  TELNUM = 221,
  STRNAM = 223,
  CITYNM = 224,
  COUNTY = 225,
  STANAM = 226,
};

// One row of the rule tables below. The class fits in a byte because xp_IdentifyTextStringRule
// keeps just the low byte of the class code.
struct ClassAttribute {
  uint8_t objectClass;
  uint16_t attribute;
};

// This table and kRule32 also decide which classes take the rule, since both are asked after the
// switch in xp_IdentifyTextStringRule. A row for a class that already has a case there would have
// no effect.
const ClassAttribute kRule31[] = {{4, CATAIR},   {18, CATBUA},  {39, CATDAM},  {43, CATDIS},  {44, CATDPG},
                                  {59, CATFIF},  {62, CATGAT},  {65, CATHAF},  {66, CATHLK},  {67, CATICE},
                                  {107, CATPRA}, {108, CATPYL}, {112, CATRAS}, {123, CATRSC}, {124, CATRTB},
                                  {125, CATRUN}, {128, CATSIL}, {129, CATSIT}, {130, CATSIW}, {134, CATSCF}};
// Asked after kRule31, so a class listed in both would take rule 31.
const ClassAttribute kRule32[] = {
    {2, CATACH},   {3, JRSDTN},   {22, CATCAN},  {24, RESTRN},  {28, CATCHP},  {29, CATCOA},  {30, CATCON},
    {33, CATCRN},  {35, CATCTR},  {45, CATDOC},  {52, RESTRN},  {68, RESTRN},  {69, RESTRN},  {77, CATLND},
    {95, CATNAV},  {98, CATOLB},  {100, CATPIL}, {102, RESTRN}, {106, RESTRN}, {118, CALSGN}, {126, NATSUR},
    {127, CATSEA}, {132, CATSLO}, {133, CATSLO}, {137, RESTRN}, {144, CAT_TS}, {148, RESTRN}, {149, RESTRN},
    {150, RESTRN}, {155, CATVEG}, {157, CATWAT}, {158, CATWED}};
// The classes of this table and the ones below reach their rules through cases of the switch, so a
// new class needs a case as well as a row.
const ClassAttribute kRule21[] = {{19, FUNCTN}, {101, CATPLE}, {131, CATSLC}};
const ClassAttribute kRule25[] = {{94, CATMOR}, {97, CATOFP}};
const ClassAttribute kRule28[] = {{96, CATOBS}, {159, CATWRK}};
// Gives the second attribute of the phrase; whether the phrase is used at all depends on RESTRN.
const ClassAttribute kRule33[] = {{1, CATACH}, {92, CATMFA}, {93, CATMPA}, {99, CATPRA}, {120, CATREA}};
// Must list the same classes as kRule34Unit: this one gives the number, the other its unit. Class
// 75, for example, pairs ELEVAT with HUNITS.
const ClassAttribute kRule34Value[] = {{42, VALDCO}, {75, ELEVAT}, {141, XP_DRVAL1}};
const ClassAttribute kRule34Unit[] = {{42, DUNITS}, {75, HUNITS}, {141, DUNITS}};

template <size_t N>
uint16_t Lookup(const ClassAttribute (&table)[N], uint32_t c)
{
  for (const ClassAttribute &e : table)
    if (e.objectClass == c) return e.attribute;
  // 0 stands for a class that isn't listed, and the callers use it as a test.
  return 0;
}

// The constructor of a slot in the current language; the English one
// where the current language has none yet.
XP_PhraseConstructor Slot(int32_t slot)
{
  if (pfPhraseConstr != nullptr && pfPhraseConstr[slot] != nullptr) return pfPhraseConstr[slot];
  // There is no further fallback, so the English table must fill each slot the rules run.
  return Eng_PhraseConstr[slot];
}

// A constructor may return without writing, as eng09 does without a category, so text should be
// initialised before the call.
void RunSlot(int32_t slot, const ObjectInfoRecord *r, char *text) { Slot(slot)(r, text); }

// The input of a phrase: the class, the record, the name and the listed
// attributes looked up under the class.
struct Input {
  // Zeroing matters: a null name and a found flag of 0 are how a missing name or attribute is
  // told.
  XP_PhraseInput in{};
  char name[XP_SENTENCE] = {};
  // The phrase gets the attributes by position, so the order of codes is part of the agreement
  // with the phrase function. The lists in these rules have at most three entries.
  Input(uint32_t c, const ObjectInfoRecord *r, std::initializer_list<uint16_t> codes)
  {
    in.objectClass = c;
    in.record = r;
    int32_t i = 0, found = 0;
    xp_search_attrib_code(c, XP_OBJNAM, r, &i, &found);
    if (found) {
      xp_GetResourceText(c, r->values[i].value, name);
      in.name = name;
    }
    int32_t k = 0;
    for (uint16_t code : codes) {
      in.code[k] = code;
      // A code of 0 isn't searched but still uses up its position, so the attributes after it keep
      // theirs and this one stays not found.
      if (code != 0) xp_search_attrib_code(c, code, r, &in.index[k], &in.found[k]);
      ++k;
    }
  }
  // A copy's in.name would still point into the name buffer of the object it was copied from.
  Input(const Input &) = delete;
  bool Has(int32_t k) const { return in.found[k] != 0; }
  const XP_PhraseInput *operator->() const { return &in; }
  const XP_PhraseInput *get()
  {
    if (in.name != nullptr) in.name = name;
    return &in;
  }
};

// 1 when the class's COLOUR list has at least one value.
bool HasColours(uint32_t c, const ObjectInfoRecord *r)
{
  int32_t i = 0, found = 0;
  xp_search_attrib_code(c, XP_COLOUR, r, &i, &found);
  // An attribute that is there with the value 0 counts as no colours, which is stricter than Has
  // below.
  return found && r->values[i].value > 0;
}

bool Has(uint32_t c, uint16_t attribute, const ObjectInfoRecord *r)
{
  int32_t i = 0, found = 0;
  xp_search_attrib_code(c, attribute, r, &i, &found);
  return found != 0;
}

}  // namespace

// ---- Single-object rules ----------------------------------------------------------------------

QMX_Status xp_single_object_rule36(uint32_t c, const ObjectInfoRecord *r, char *text)
{
  // The fallback of most rules. It lists no attributes, so the phrase has just the class, the
  // record and the name to work with.
  Input in(c, r, {});
  return xp_lang_idependent_phrase09(in.get(), text);
}

// Rules 01-05 and 18: one constructor slot when the required attributes are there.
static QMX_Status SlotOrFallback(bool ok, int32_t slot, uint32_t c, const ObjectInfoRecord *r, char *text)
{
  if (!ok) return xp_single_object_rule36(c, r, text);
  RunSlot(slot, r, text);
  return QMX_SUCCESS;
}

QMX_Status xp_single_object_rule06_15(const ObjectInfoRecord *r, char *text)
{
  // The slot is chosen from the found flags, the low byte of the character and the colour value;
  // the period and range numbers themselves aren't read here.
  int32_t litchrFound, colourFound, sigperFound, valnmrFound;
  uint32_t litchr = 0;
  AttributeValue colour{};
  double sigper, valnmr;
  xp_get_light_attrib_values(&litchrFound, &litchr, &colourFound, &colour, &sigperFound, &sigper, &valnmrFound, &valnmr,
                             r);
  int32_t slot;
  // Without a character slot 20 says just "light", even when colours, period or range are there.
  if (!litchrFound)
    slot = 20;
  else if ((litchr & 0xFF) == 1) {
    // A colour attribute that is present but 0 gives the class-and-name sentence, unlike a missing
    // one, which leads to a slot without colours.
    if (colourFound && colour.value == 0) return xp_single_object_rule36(XP_LIGHTS, r, text);
    // A fixed light's period plays no part. Colours and range give slot 7, colours alone slot 8,
    // and no colours slot 19, where a range is dropped.
    slot = colourFound ? (valnmrFound ? 7 : 8) : 19;
  } else {
    if (colourFound && colour.value == 0) return xp_single_object_rule36(XP_LIGHTS, r, text);
    // With colours and a period but no range the slot is 4; the same light without colours takes
    // 17.
    if (colourFound)
      slot = sigperFound ? (valnmrFound ? 3 : 4) : (valnmrFound ? 5 : 6);
    else
      slot = sigperFound ? 17 : 18;
  }
  RunSlot(slot, r, text);
  return QMX_SUCCESS;
}

QMX_Status xp_single_object_rule16_17(const ObjectInfoRecord *r, char *text)
{
  // Slot 9 writes nothing without a category, so slot 21 steps in with the bare words for a fog
  // signal.
  RunSlot(Has(XP_FOGSIG, XP_CATFOG, r) ? 9 : 21, r, text);
  return QMX_SUCCESS;
}

QMX_Status xp_single_object_rule19_20(const ObjectInfoRecord *r, char *text)
{
  // With CATLMK the function goes second, behind the category; without it, it moves to the first
  // position of another phrase.
  if (Has(76, CATLMK, r)) {
    Input in(76, r, {CATLMK, FUNCTN});
    return xp_lang_idependent_phrase10(in.get(), text);
  }
  Input in(76, r, {FUNCTN});
  // FUNCTN isn't tested first, so this phrase may be handed an attribute that wasn't found.
  return xp_lang_idependent_phrase05(in.get(), text);
}

// A category attribute chooses between a phrase and the class-and-name sentence.
static QMX_Status CategoryRule(uint32_t c, uint16_t category, const ObjectInfoRecord *r, char *text,
                               QMX_Status (*phrase)(const XP_PhraseInput *, char *))
{
  // The test for 0 covers a class without a row in the rule's table, so that no search is made for
  // code 0.
  if (category == 0 || !Has(c, category, r)) return xp_single_object_rule36(c, r, text);
  Input in(c, r, {category});
  return phrase(in.get(), text);
}

QMX_Status xp_process_rule21_22_Objects(uint32_t c, const ObjectInfoRecord *r, char *text)
{
  return CategoryRule(c, Lookup(kRule21, c), r, text, xp_lang_idependent_phrase05);
}

QMX_Status xp_single_object_rule23_24(const ObjectInfoRecord *r, char *text)
{
  // The vertical clearance decides; the horizontal one may be missing and is then passed on as not
  // found.
  if (!Has(17, VERCLR, r)) return xp_single_object_rule36(17, r, text);
  Input in(17, r, {VERCLR, HORCLR});
  return xp_lang_idependent_phrase02(in.get(), text);
}

QMX_Status xp_process_rule25_26_Objects(uint32_t c, const ObjectInfoRecord *r, char *text)
{
  return CategoryRule(c, Lookup(kRule25, c), r, text, xp_lang_idependent_phrase04);
}

QMX_Status xp_process_rule28_Objects(uint32_t c, const ObjectInfoRecord *r, char *text)
{
  uint16_t category = Lookup(kRule28, c);
  // No test for 0 as in CategoryRule: the dispatcher sends classes 96 and 159 here, and both have
  // a row.
  if (!Has(c, category, r)) return xp_single_object_rule36(c, r, text);
  Input in(c, r, {category, VALSOU, XP_WATLEV});
  return xp_lang_idependent_phrase01(in.get(), text);
}

QMX_Status xp_single_object_rule29(uint32_t c, const ObjectInfoRecord *r, char *text)
{
  if (!Has(c, VERCLR, r)) return xp_single_object_rule36(c, r, text);
  Input in(c, r, {VERCLR, HORCLR});
  return xp_lang_idependent_phrase02(in.get(), text);
}

QMX_Status xp_single_object_rule30(uint32_t c, const ObjectInfoRecord *r, char *text)
{
  if (!Has(c, XP_DRVAL1, r)) return xp_single_object_rule36(c, r, text);
  // Only the first value has been checked; the second value and the unit may arrive as not found.
  Input in(c, r, {XP_DRVAL1, XP_DRVAL2, DUNITS});
  return xp_lang_idependent_phrase03(in.get(), text);
}

QMX_Status xp_process_rule31_Objects(uint32_t c, const ObjectInfoRecord *r, char *text)
{
  return CategoryRule(c, Lookup(kRule31, c), r, text, xp_lang_idependent_phrase04);
}

QMX_Status xp_process_rule32_Objects(uint32_t c, const ObjectInfoRecord *r, char *text)
{
  return CategoryRule(c, Lookup(kRule32, c), r, text, xp_lang_idependent_phrase05);
}

QMX_Status xp_process_rule33_Objects(uint32_t c, const ObjectInfoRecord *r, char *text)
{
  if (!Has(c, RESTRN, r)) return xp_single_object_rule36(c, r, text);
  // RESTRN comes first because it is the attribute known to be there; the category behind it may
  // be missing.
  Input in(c, r, {RESTRN, Lookup(kRule33, c)});
  return xp_lang_idependent_phrase06(in.get(), text);
}

QMX_Status xp_process_rule34_Objects(uint32_t c, const ObjectInfoRecord *r, char *text)
{
  uint16_t value = Lookup(kRule34Value, c);
  if (!Has(c, value, r)) return xp_single_object_rule36(c, r, text);
  // For class 42 this passes VALDCO with DUNITS. A missing unit doesn't stop the phrase.
  Input in(c, r, {value, Lookup(kRule34Unit, c)});
  return xp_lang_idependent_phrase07(in.get(), text);
}

QMX_Status xp_single_object_rule37(const ObjectInfoRecord *r, char *text)
{
  // There is no fallback here: the phrase runs even when the water level is missing.
  Input in(154, r, {XP_WATLEV});
  return xp_lang_idependent_phrase11(in.get(), text);
}

QMX_Status xp_single_object_rule38(const ObjectInfoRecord *r, char *text)
{
  char out[XP_SENTENCE] = {};
  Input in(XP_PORT_GUIDE, r, {});
  // in->name is the pointer, null without an object name, while in.name on the next line is the
  // text buffer itself.
  if (in->name != nullptr) {
    xp_Append(out, in.name);
    xp_Append(out, " ");
  }
  // Appends one attribute with its separator, or neither when it is missing, so gaps in the
  // address leave no stray separators between the parts. The attribute is looked up alone, at
  // position 0.
  auto value = [&](uint16_t code, const char *after) {
    Input a(XP_PORT_GUIDE, r, {code});
    if (!a.Has(0)) return;
    char v[XP_SENTENCE] = {};
    xp_lang_idependent_phrase12(a.get(), v);
    xp_Append(out, v);
    xp_Append(out, after);
  };
  value(TELNUM, " - ");
  // The order of this list is the order in the text: the state comes before the county although
  // its code is higher.
  for (uint16_t code : {STRNAM, CITYNM, STANAM, COUNTY, NATION}) value(code, " ");
  value(ZIPCDE, "");
  // Copies the whole buffer, so text must have room for XP_SENTENCE bytes.
  std::memcpy(text, out, XP_SENTENCE);
  return QMX_SUCCESS;
}

QMX_Status xp_IdentifyTextStringRule(uint32_t objectClass, const ObjectInfoRecord *r, char *text)
{
  // Codes that differ above the low byte fall on the same class: 0x10C is treated as class 12.
  uint32_t c = objectClass & 0xFF;
  switch (c) {
  case 12:
  case 13:
  case 14:
  case 15:
  case 16: return SlotOrFallback(HasColours(c, r), 1, c, r, text);
  case 6:
  case 7:
  case 8:
  case 9: return SlotOrFallback(HasColours(c, r), 2, c, r, text);
  case XP_DAYMAR: return SlotOrFallback(HasColours(c, r), 11, c, r, text);
  case XP_BOYCAR: return SlotOrFallback(Has(c, XP_CATCAM, r), 12, c, r, text);
  case XP_BCNCAR: return SlotOrFallback(Has(c, XP_CATCAM, r), 13, c, r, text);
  case XP_LIGHTS: return xp_single_object_rule06_15(r, text);
  case XP_FOGSIG: return xp_single_object_rule16_17(r, text);
  // A topmark needs both its shape and its colours for slot 10; with one of them missing it gets
  // the class-and-name sentence.
  case XP_TOPMAR: return SlotOrFallback(Has(c, XP_TOPSHP, r) && HasColours(c, r), 10, c, r, text);
  case 76: return xp_single_object_rule19_20(r, text);
  case 19:
  case 101:
  case 131: return xp_process_rule21_22_Objects(c, r, text);
  case 17: return xp_single_object_rule23_24(r, text);
  case 94:
  case 97: return xp_process_rule25_26_Objects(c, r, text);
  // Gives what these classes would get after the switch as well, since neither has a row in
  // kRule31 or kRule32.
  case 72:
  case 73: return xp_single_object_rule36(c, r, text);
  case 96:
  case 159: return xp_process_rule28_Objects(c, r, text);
  case 25:
  case 103: return xp_single_object_rule29(c, r, text);
  case 26:
  case 41:
  case 46:
  case 104: return xp_single_object_rule30(c, r, text);
  case 1:
  case 92:
  case 93:
  case 99:
  case 120: return xp_process_rule33_Objects(c, r, text);
  case 42:
  case 75:
  case 141: return xp_process_rule34_Objects(c, r, text);
  case 154: return xp_single_object_rule37(r, text);
  case XP_PORT_GUIDE: return xp_single_object_rule38(r, text);
  default: break;
  }
  if (c >= 81 && c <= 90) {
    Input in(c, r, {});
    return xp_lang_idependent_phrase08(in.get(), text);
  }
  // The table lookup doubles as the membership test, so adding a row is enough to move a class
  // from the fallback to one of these rules.
  if (Lookup(kRule31, c) != 0) return xp_process_rule31_Objects(c, r, text);
  if (Lookup(kRule32, c) != 0) return xp_process_rule32_Objects(c, r, text);
  return xp_single_object_rule36(c, r, text);
}

// ---- Sentences ----------------------------------------------------------------------------

QMX_Status xp_GetNaturalLanguageString_SingleObject(const ObjectInfoRecord *r, char *text)
{
  // The end mark is appended even when the status is fatal; the status goes back unchanged for the
  // caller to test.
  QMX_Status s = xp_IdentifyTextStringRule(r->codes[0], r, text);
  char end[XP_SENTENCE] = {};
  RunSlot(16, r, end);
  xp_Append(text, end);
  return s;
}

QMX_Status xp_GetNaturalLanguageString_MasterSlaveObject(const ObjectInfoRecord *r, char *text)
{
  // The parts of the sentence: M, L, F, T, S (class 213) and the joining words.
  enum Part { M, L, F, T, S, HAVING, AND, END, SPACE };
  // Rows shorter than 12 are filled up with 0, which is M, so reading past a row's length would
  // repeat the master's phrase.
  static const Part kRules[9][12] = {
      {M, SPACE, HAVING, SPACE, L, SPACE, AND, SPACE, F, END, SPACE, T},
      {M, SPACE, HAVING, SPACE, L, END, SPACE, T},
      {M, SPACE, HAVING, SPACE, F, END, SPACE, T},
      {M, SPACE, HAVING, SPACE, L, SPACE, AND, SPACE, F, END},
      {M, SPACE, HAVING, SPACE, L, END},
      {M, SPACE, HAVING, SPACE, F, END},
      {M, END, SPACE, T},
      {M, END},
      {M, END, SPACE, S},
  };
  // Each entry counts the parts written out in the row of the same number above; a row and its
  // length must be changed together.
  static const int32_t kLengths[9] = {12, 8, 8, 10, 6, 6, 4, 2, 4};
  const int32_t n = r->slaves;
  const bool l = r->lightSeen, f = r->fogSeen, t = r->topmarkSeen;
  int32_t rule = -1;
  // The slave count must agree with the flags: 2 slaves with light and topmark give rule 1, but 2
  // slaves with just a light match no rule. A count of 0 gives rule 7 whatever the flags say.
  if (n == 3 && l && f && t)
    rule = 0;
  else if (n == 2 && l && t && !f)
    rule = 1;
  else if (n == 2 && f && t && !l)
    rule = 2;
  else if (n == 2 && l && f && !t)
    rule = 3;
  else if (n == 1 && l && !f && !t)
    rule = 4;
  else if (n == 1 && f && !l && !t)
    rule = 5;
  else if (n == 1 && t && !l && !f)
    rule = 6;
  else if (n == 0)
    rule = 7;
  else if (n == 1 && !l && !f && !t)
    rule = 8;
  // Success without a sentence: text keeps what the caller had in it, and
  // xp_GetNaturalLanguageString goes on to format that.
  if (rule < 0) return QMX_SUCCESS;

  char out[XP_SENTENCE] = {};
  for (int32_t k = 0; k < kLengths[rule]; ++k) {
    char part[XP_SENTENCE] = {};
    QMX_Status s = QMX_SUCCESS;
    switch (kRules[rule][k]) {
    case M: s = xp_IdentifyTextStringRule(r->codes[0], r, part); break;
    // The same record is used with another class, so the slave's attributes must be found in the
    // master's record under XP_LIGHTS. The fog signal and the topmark work the same way.
    case L: s = xp_IdentifyTextStringRule(XP_LIGHTS, r, part); break;
    case F: s = xp_IdentifyTextStringRule(XP_FOGSIG, r, part); break;
    case T:
      s = xp_IdentifyTextStringRule(XP_TOPMAR, r, part);
      // T follows an end mark and a blank, so it is a sentence of its own and is formatted apart
      // from the rest, as is S below.
      xp_FormatTextString(part);
      break;
    case S:
      s = xp_IdentifyTextStringRule(XP_CLASS_213, r, part);
      xp_FormatTextString(part);
      break;
    case HAVING: RunSlot(14, r, part); break;
    case AND: RunSlot(15, r, part); break;
    case END: RunSlot(16, r, part); break;
    case SPACE: std::strcpy(part, " "); break;
    }
    // Leaves before the copy at the end, so a fatal status never leaves half a sentence in text.
    if (qmx_IsFatal(s)) return s;
    xp_Append(out, part);
  }
  std::memcpy(text, out, XP_SENTENCE);
  return QMX_SUCCESS;
}

QMX_Status xp_add_abbrvstr_and_format(const ObjectInfoRecord *r, char *text, int32_t *abbreviation)
{
  *abbreviation = 0;
  xp_FormatTextString(text);
  int32_t i = 0, found = 0;
  // Looked up under the class of the object itself, not under one of its slaves.
  xp_search_attrib_code(r->codes[0], XP_ABRCHR, r, &i, &found);
  if (!found) return QMX_SUCCESS;
  *abbreviation = 1;
  char out[XP_SENTENCE] = {};
  xp_GetResourceText(r->codes[0], r->values[i].value, out);
  // The abbreviation is padded before the sentence is appended, so the spacing is worked out on
  // the abbreviation alone.
  xp_InsertSpaces(out, ObjInfo_GetHorzViewSize());
  xp_Append(out, text);
  std::memcpy(text, out, XP_SENTENCE);
  return QMX_SUCCESS;
}

QMX_Status xp_GetNaturalLanguageString(const ObjectInfoRecord *r, char *text, int32_t *abbreviation)
{
  *abbreviation = 0;
  QMX_Status s = r->master ? xp_GetNaturalLanguageString_MasterSlaveObject(r, text)
                           : xp_GetNaturalLanguageString_SingleObject(r, text);
  // A fatal status returns before the formatting, with the abbreviation flag still 0.
  if (qmx_IsFatal(s)) return s;
  return xp_add_abbrvstr_and_format(r, text, abbreviation);
}
