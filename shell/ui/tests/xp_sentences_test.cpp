// Object descriptions from hand-built records: units and value texts, the
// English phrases, the sentence rules and the language-independent phrases.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "chart/slots/cdt_context.h"
#include "chartdraw/objinfo/tests/xp_record_builder.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_context.h"

using xptest::Record;
using xptest::Sentence;
using xptest::Slot;

namespace {

// Attribute codes are 16 bits wide and class codes 8, and the two number ranges overlap. 42 is
// CATOBS as an attribute here, but as a class it reads "Depth contour" in SingleObjectRules, so a
// bare number means something only together with the Record call it is passed to.
enum : uint16_t { CATOBS = 42, CATWRK = 70, HORCLR = 92, VALSOU = 143, VERCLR = 146 };
enum : uint8_t { OBSTRN = 96, WRECKS = 159, DEPARE = 41, UWTROC = 154, BRIDGE = 17 };

// Points the global database and chart handle at known values around each test, because the text
// functions read both from globals instead of taking them as arguments. gtest builds a new fixture
// object per test, so a depth unit changed in one test cannot reach the next.
class XpSentences : public ::testing::Test {
 protected:
  void SetUp() override
  {
    xp_SetLanguage(XP_ENGLISH);
    // Both globals must be saved before the lines below overwrite them; otherwise TearDown would
    // put the test's own values back.
    savedDB_ = FrontEndDBase.constDB;
    savedRc_ = KT2ResourceContext.chart;
    FrontEndDBase.constDB = &db_;
    // Metres is the baseline that expected texts such as "5-10 m" rely on. The setting goes into
    // db_, so the real database is left as it was.
    SetDepthUnit(XP_DEPTH_METRES);
    // No chart: a chart text reads empty, the built-in texts (ids 0-8) stay.
    KT2ResourceContext.chart = 0;
  }
  void TearDown() override
  {
    // db_ is destroyed with the fixture right after TearDown. Without this line the global would
    // keep pointing at freed memory for whatever runs next.
    FrontEndDBase.constDB = savedDB_;
    KT2ResourceContext.chart = savedRc_;
  }
  void SetDepthUnit(uint32_t unit) { fe_PCONST_SetDepthUnit(&db_, unit); }

  ConstDB db_{};
  ConstDB *savedDB_ = nullptr;
  int32_t savedRc_ = -1;
};

TEST_F(XpSentences, StoredRealsAreConvertedToTheDepthUnitSetting)
{
  // Stored units 2, 3 and 4 behave as metres, feet and fathoms: 12.5 feet * 0.3048 gives 3.81 m,
  // and 2 fathoms give 12 ft. Unit 8 ignores the depth setting, so 4.5 stays "4.50" with "kt".
  // Whole results may drop their decimals ("12"), yet 6 feet is expected as "1.00" fathoms. A
  // setting of 7 matches no unit and yields "0" with an empty unit text.
  const struct {
    double value;
    uint8_t stored;
    uint32_t setting;
    const char *number, *unit;
  } cases[] = {
      {10, 2, XP_DEPTH_FEET, "32.81", "ft"},
      {10, 2, XP_DEPTH_FATHOMS, "5.47", "fms"},
      {2, 4, XP_DEPTH_FEET, "12", "ft"},
      {10, 2, XP_DEPTH_METRES, "10", "m"},
      {12.5, 3, XP_DEPTH_METRES, "3.81", "m"},
      {3, 4, XP_DEPTH_METRES, "5.49", "m"},
      {6, 3, XP_DEPTH_FATHOMS, "1.00", "fms"},
      {4.5, 8, XP_DEPTH_FEET, "4.50", "kt"},
      {10, 2, 7, "0", ""},
  };
  for (const auto &c : cases) {
    SetDepthUnit(c.setting);
    Record r;
    r.Class(DEPARE).Real(XP_DRVAL1, c.value, c.stored);
    char number[64] = {}, unit[16] = {};
    // Index 1 is the real value, since the class entry takes index 0. The unknown setting also has
    // to report success, so a caller cannot detect it from the result code.
    EXPECT_EQ(QMX_SUCCESS, xp_ConvertUnits(&r, 1, number, unit));
    EXPECT_STREQ(c.number, number) << c.value << " unit " << int(c.stored) << " shown " << c.setting;
    EXPECT_STREQ(c.unit, unit);
  }
}

TEST_F(XpSentences, AttributesAreFoundUnderTheirOwnObject)
{
  Record r;
  r.Class(XP_BOYLAT).List(XP_COLOUR, {3}).Class(XP_LIGHTS).List(XP_COLOUR, {4}).Enum(XP_LITCHR, 2);
  int32_t index = -1, found = 0;
  xp_search_attrib_code(XP_LIGHTS, XP_COLOUR, &r, &index, &found);
  EXPECT_EQ(1, found);
  // The index counts the entries of the whole record, class entries included: buoy 0, its colour
  // 1, light 2, the light's colour 3. A search that stopped at the first colour would return 1.
  EXPECT_EQ(3, index);
  xp_search_attrib_code(XP_BOYLAT, XP_LITCHR, &r, &index, &found);
  EXPECT_EQ(0, found);  // the light's, not the buoy's
  // The topmark is the last entry and has no attributes, so the search runs into the end of the
  // record. It must neither read on nor fall back to the buoy's colour.
  Record last;
  last.Class(XP_BOYLAT).List(XP_COLOUR, {3}).Class(XP_TOPMAR);
  xp_search_attrib_code(XP_TOPMAR, XP_COLOUR, &last, &index, &found);
  EXPECT_EQ(0, found);
  // An attribute whose code equals a class code is not taken for that class.
  Record wreck;
  wreck.Class(WRECKS).Real(VALSOU, 4.0, 2).Class(XP_TOPMAR).List(XP_COLOUR, {2});
  xp_search_attrib_code(XP_TOPMAR, XP_COLOUR, &wreck, &index, &found);
  EXPECT_EQ(1, found);
  EXPECT_EQ(3, index);
}

TEST_F(XpSentences, ValueTexts)
{
  char text[XP_SENTENCE];
  // The value's fields are kind, number or count, and bytes. Kind 2 is a list, and only its first
  // element is turned into text here: {3, 1} gives "red". Kind 5 is read back as signed, so the
  // cast -3 prints as "-3". Kind 7 takes as many characters as the count and lowers the first one.
  // The port guide class has its own capitalised colour words.
  const struct {
    uint32_t cls;
    uint16_t code;
    AttributeValue value;
    const char *expected;
  } cases[] = {
      {XP_BOYLAT, XP_COLOUR, {2, 2, {3, 1}}, "red"},
      {XP_BOYLAT, XP_LITCHR, {1, 2, {}}, "flashing"},
      {XP_PORT_GUIDE, XP_COLOUR, {1, 3, {}}, "Red"},
      {XP_BOYLAT, 200, {5, static_cast<uint32_t>(-3), {}}, "-3"},
      {XP_BOYLAT, 200, {7, 4, {'A', 'b', 'c', 'd'}}, "abcd"},
  };
  for (const auto &c : cases) {
    xp_getstring_from_attrib_value(c.cls, c.code, &c.value, text);
    EXPECT_STREQ(c.expected, text);
  }
  AttributeValue real{};
  // Reals of kind 4 print two decimals unless they are whole, so 2.5 becomes "2.50" and 7.0
  // becomes "7". The light phrases format periods differently and show 2.5.
  real.kind = 4;
  xp_SetRealValue(&real, 2.5);
  xp_getstring_from_attrib_value(XP_LIGHTS, XP_SIGPER, &real, text);
  EXPECT_STREQ("2.50", text);
  xp_SetRealValue(&real, 7.0);
  xp_getstring_from_attrib_value(XP_LIGHTS, XP_SIGPER, &real, text);
  EXPECT_STREQ("7", text);
}

TEST_F(XpSentences, EnglishPhrases)
{
  // Each row runs one slot on one record. In slot 3, colours {1, 3} join to "white-red", LITCHR 2
  // adds "flashing", then period and range follow. Periods get at most one decimal, and 2.25 must
  // give "2.3": the tie rounds up, where printf's "%.1f" would normally give 2.2. Colours without
  // a word vanish together with their hyphen, so {3, 0, 14, 1} reads "red-white".
  const struct {
    int slot;
    Record r;
    const char *expected;
  } cases[] = {
      {1, Record().Class(XP_BOYLAT), "lateral buoy"},
      {1, Record().Class(XP_BOYLAT).List(XP_COLOUR, {4}).Enum(XP_BOYSHP, 3), "green lateral buoy (shape: spherical)"},
      {1, Record().Class(XP_BOYLAT).List(XP_COLOUR, {3, 1}).Enum(XP_BOYSHP, 2),
       "red-white lateral buoy (can, i.e. cylindrical shape)"},
      {2, Record().Class(XP_BCNLAT).List(XP_COLOUR, {4}).Enum(XP_BCNSHP, 1),
       "green lateral beacon (stake, pole, perch or post)"},
      {3, Record().Class(XP_LIGHTS).List(XP_COLOUR, {1, 3}).Enum(XP_LITCHR, 2).Real(XP_SIGPER, 5).Real(XP_VALNMR, 10),
       "white-red flashing light with a period of 5 seconds and a range of 10 miles"},
      {4, Record().Class(XP_LIGHTS).List(XP_COLOUR, {4}).Enum(XP_LITCHR, 4).Real(XP_SIGPER, 2.5),
       "green quick-flashing light with a period of 2.5 seconds"},
      {5, Record().Class(XP_LIGHTS).List(XP_COLOUR, {3}).Enum(XP_LITCHR, 7).Real(XP_VALNMR, 3),
       "red isophase light with a range of 3 miles"},
      {6, Record().Class(XP_LIGHTS).List(XP_COLOUR, {6}).Enum(XP_LITCHR, 2), "yellow flashing light"},
      {7, Record().Class(XP_LIGHTS).List(XP_COLOUR, {1}).Enum(XP_LITCHR, 1).Real(XP_VALNMR, 8),
       "white fixed light with a range of 8 miles"},
      {8, Record().Class(XP_LIGHTS).List(XP_COLOUR, {3}).Enum(XP_LITCHR, 1), "red fixed light"},
      {9, Record().Class(XP_FOGSIG).Enum(XP_CATFOG, 10), "a horn as fog signal"},
      {10, Record().Class(XP_TOPMAR).List(XP_COLOUR, {2}).Enum(XP_TOPSHP, 11),
       "black topmark; shape: two cones, base to base."},
      {10, Record().Class(XP_TOPMAR).List(XP_COLOUR, {3}), "red topmark."},
      {10, Record().Class(XP_TOPMAR).List(XP_COLOUR, {3}).Enum(XP_TOPSHP, 3), "red topmark; shape: sphere."},
      {11, Record().Class(XP_DAYMAR).List(XP_COLOUR, {3, 1}), "red-white daymark"},
      {12, Record().Class(XP_BOYCAR).Enum(XP_CATCAM, 1), "North cardinal buoy"},
      {12, Record().Class(XP_BOYCAR), " cardinal buoy"},
      {13, Record().Class(XP_BCNCAR).Enum(XP_CATCAM, 4), "West cardinal beacon"},
      {14, Record(), "having"},
      {15, Record(), "and"},
      {16, Record(), "."},
      {17, Record().Class(XP_LIGHTS).Enum(XP_LITCHR, 2).Real(XP_SIGPER, 4),
       "flashing light with a period of 4 seconds"},
      {17, Record().Class(XP_LIGHTS).Enum(XP_LITCHR, 2).Real(XP_SIGPER, 2.0),
       "flashing light with a period of 2 seconds"},
      {17, Record().Class(XP_LIGHTS).Enum(XP_LITCHR, 2).Real(XP_SIGPER, 2.25),
       "flashing light with a period of 2.3 seconds"},
      {17, Record().Class(XP_LIGHTS).Enum(XP_LITCHR, 2).Real(XP_SIGPER, 0.5),
       "flashing light with a period of 0.5 seconds"},
      {18, Record().Class(XP_LIGHTS).Enum(XP_LITCHR, 8), "occulting light"},
      {18, Record().Class(XP_LIGHTS).Enum(XP_LITCHR, 25), "quick-flashing plus long flashing light"},
      {18, Record().Class(XP_LIGHTS).Enum(XP_LITCHR, 20), "group alternating light"},
      {19, Record(), "fixed light"},
      {20, Record(), "light"},
      {21, Record(), "fog signal"},
      // Values beyond the word table give no word.
      {1, Record().Class(XP_BOYLAT).List(XP_COLOUR, {215}).Enum(XP_BOYSHP, 107), "lateral buoy"},
      {1, Record().Class(XP_BOYLAT).List(XP_COLOUR, {3, 0, 14, 1}), "red-white lateral buoy"},
      {18, Record().Class(XP_LIGHTS).Enum(XP_LITCHR, 168), "light"},
      {9, Record().Class(XP_FOGSIG).Enum(XP_CATFOG, 200), " fog signal"},
  };
  for (const auto &c : cases) EXPECT_EQ(c.expected, Slot(c.slot, c.r)) << "slot " << c.slot;
  // A missing category leaves the buffer untouched, unlike the unknown category 200 above, which
  // still writes " fog signal". A caller must therefore initialise the buffer.
  EXPECT_EQ("untouched", Slot(9, Record().Class(XP_FOGSIG), "untouched"));
  EXPECT_STREQ("Lateral buoy", (Slot(0, Record().Class(XP_BOYLAT))).c_str());
}

TEST_F(XpSentences, LightRuleChoosesTheSlotFromTheAttributes)
{
  // LITCHR decides first. Without it slot 20 is used, whatever else is set; value 1 leads to 7, 8
  // or 19. For flashing, colour picks the group 3 to 6, split by period and range, while without
  // colour only the period matters: 17 with it, 18 without.
  const struct {
    int litchr;  // 0 absent
    bool colour, sigper, valnmr;
    int slot;
  } cases[] = {
      {0, true, true, true, 20},  {1, true, false, true, 7},   {1, true, false, false, 8}, {1, false, true, true, 19},
      {2, true, true, true, 3},   {2, true, true, false, 4},   {2, true, false, true, 5},  {2, true, false, false, 6},
      {2, false, true, true, 17}, {2, false, false, true, 18},
  };
  for (const auto &c : cases) {
    Record r;
    r.Class(XP_LIGHTS);
    // Zero adds no entry at all, which is a different case from a LITCHR entry holding the value
    // 0.
    if (c.litchr) r.Enum(XP_LITCHR, c.litchr);
    if (c.colour) r.List(XP_COLOUR, {3});
    if (c.sigper) r.Real(XP_SIGPER, 6);
    if (c.valnmr) r.Real(XP_VALNMR, 9);
    char text[XP_SENTENCE] = {};
    xp_IdentifyTextStringRule(XP_LIGHTS, &r, text);
    // The expected text comes from the same record, so this checks only which slot was chosen. The
    // wording itself is fixed in EnglishPhrases.
    EXPECT_EQ(Slot(c.slot, r), text) << "expected slot " << c.slot;
  }
  // An empty colour list falls back to the class text.
  Record empty;
  empty.Class(XP_LIGHTS).Enum(XP_LITCHR, 2).List(XP_COLOUR, {});
  // The fallback drops the characteristic as well: LITCHR 2 with no colour entry would have given
  // "flashing light".
  EXPECT_EQ("Light.", Sentence(empty));
}

TEST_F(XpSentences, SingleObjectRules)
{
  // Sentences start with a capital and end with a full stop, even when the class gives no text
  // (XP_M_SDAT yields "."). Details go in brackets only where the class's rule has something to
  // show: water level 3 is shown for rocks, level 2 is not. A depth range names its unit once,
  // "5-10 m", and a single bound stands alone.
  const struct {
    Record r;
    const char *expected;
  } cases[] = {
      {Record().Class(XP_BOYLAT), "Lateral buoy."},
      {Record().Class(XP_BOYLAT).List(XP_COLOUR, {}), "Lateral buoy."},
      {Record().Class(XP_BOYLAT).List(XP_COLOUR, {3}), "Red lateral buoy."},
      {Record().Class(XP_BOYCAR).Enum(XP_CATCAM, 3), "South cardinal buoy."},
      {Record().Class(XP_TOPMAR).List(XP_COLOUR, {3}), "Topmark."},
      {Record().Class(XP_FOGSIG), "Fog signal."},
      {Record().Class(WRECKS).Enum(CATWRK, 2), "Wreck (dangerous wreck)."},
      {Record().Class(WRECKS).Enum(CATWRK, 2).Real(VALSOU, 10, 2).Enum(XP_WATLEV, 3),
       "Wreck (dangerous wreck, Value of sounding:10 m, always under water/submerged)."},
      {Record().Class(OBSTRN).Real(VALSOU, 3.5, 2), "Obstruction."},
      {Record().Class(DEPARE).Real(XP_DRVAL1, 5, 2).Real(XP_DRVAL2, 10, 2), "Depth area (5-10 m)."},
      {Record().Class(DEPARE).Real(XP_DRVAL1, 5, 2), "Depth area (5 m)."},
      {Record().Class(BRIDGE).Real(VERCLR, 12.5, 2).Real(HORCLR, 20, 2),
       "Bridge (Vertical clearance:12.50 m, Horizontal clearance:20 m)."},
      {Record().Class(BRIDGE), "Bridge."},
      {Record().Class(UWTROC).Enum(XP_WATLEV, 2), "Rocks."},
      {Record().Class(UWTROC).Enum(XP_WATLEV, 3), "Rocks (always under water/submerged)."},
      {Record().Class(XP_M_SDAT), "."},
      {Record().Class(4).List(8, {1}), "Military aeroplane airport."},  // rule 31: category only
      {Record().Class(22).Enum(12, 1), "Canal (transportation)."},      // rule 32: class and category
      {Record().Class(94).Enum(39, 1), "Dolphin."},                     // rule 25
      {Record().Class(94), "Mooring/Warping facility."},
      {Record().Class(72), "Light float."},                                     // rule 27
      {Record().Class(19).List(89, {33}), "Single building (light support)."},  // rule 21
      {Record().Class(10), "Berth."},                                           // fallback
      {Record().Class(42).Real(138, 20, 2).Enum(84, 1),
       "Depth contour (20 metres m)."},  // rule 34 with its unit attribute
  };
  for (const auto &c : cases) EXPECT_EQ(c.expected, Sentence(c.r));
}

TEST_F(XpSentences, PortGuideObjectListsItsAddress)
{
  // Built-in texts stand in for the chart texts: 1 "Data not available", 2 "Unknown".
  const int32_t saved = KRMResourceContext.chart;
  // This is a second resource context that the fixture does not save. It is restored by hand at
  // the end, so keep to EXPECT checks here: a failing ASSERT would return before the restore.
  KRMResourceContext.chart = 0;
  Record r;
  // Text ids 2 and 1 alternate through the fields, so exchanging two neighbouring parts of the
  // address changes the expected sentence.
  r.Class(XP_PORT_GUIDE).TextId(XP_OBJNAM, 2).TextId(221, 1).TextId(223, 2).TextId(224, 1).TextId(202, 2);
  EXPECT_EQ("Unknown Data not available - Unknown Data not available Unknown.", Sentence(r));
  Record nameOnly;
  nameOnly.Class(XP_PORT_GUIDE).TextId(XP_OBJNAM, 2);
  // With the name alone the dash disappears, but the space after the name stays in front of the
  // full stop.
  EXPECT_EQ("Unknown .", Sentence(nameOnly));
  KRMResourceContext.chart = saved;
}

TEST_F(XpSentences, MasterAndSlaveSentences)
{
  auto buoy = [] { return Record().Class(XP_BOYLAT).List(XP_COLOUR, {3}); };
  auto light = [](Record &r) { r.Class(XP_LIGHTS).List(XP_COLOUR, {3}).Enum(XP_LITCHR, 2); };
  auto fog = [](Record &r) { r.Class(XP_FOGSIG).Enum(XP_CATFOG, 7); };
  auto top = [](Record &r) { r.Class(XP_TOPMAR).List(XP_COLOUR, {3}).Enum(XP_TOPSHP, 5); };
  Record all = buoy(), lt = buoy(), ft = buoy(), lf = buoy(), l = buoy(), f = buoy(), t = buoy(), none = buoy(),
         s213 = buoy();
  // The comma operator runs left to right, so the slaves are appended in the order light, fog
  // signal, topmark.
  light(all), fog(all), top(all);
  light(lt), top(lt);
  fog(ft), top(ft);
  light(lf), fog(lf);
  light(l);
  fog(f);
  top(t);
  s213.Class(XP_CLASS_213);
  // The record member is a reference, so the rows refer to the named records above, which have to
  // outlive the table. Light and fog signal are joined to the master by "having" and to each other
  // by "and"; a topmark gets a sentence of its own, so a buoy with only a topmark has no "having".
  const struct {
    Record &r;
    const char *expected;
  } cases[] = {
      {all.Group(),
       "Red lateral buoy having red flashing light and a bell as fog signal. Red topmark; shape: "
       "cylinder (can)."},
      {lt.Group(), "Red lateral buoy having red flashing light. Red topmark; shape: cylinder (can)."},
      {ft.Group(), "Red lateral buoy having a bell as fog signal. Red topmark; shape: cylinder (can)."},
      {lf.Group(), "Red lateral buoy having red flashing light and a bell as fog signal."},
      {l.Group(), "Red lateral buoy having red flashing light."},
      {f.Group(), "Red lateral buoy having a bell as fog signal."},
      {t.Group(), "Red lateral buoy. Red topmark; shape: cylinder (can)."},
      {none.Group(), "Red lateral buoy."},
      {s213.Group(), "Red lateral buoy. Point of Interest - Wreck "},
  };
  for (const auto &c : cases) EXPECT_EQ(c.expected, Sentence(c.r));
  // Two lights and a class-213 slave: no rule, the text stays as it was.
  Record odd = buoy();
  light(odd);
  odd.Class(XP_CLASS_213);
  odd.Group();
  char text[XP_SENTENCE] = "as it was";
  // The record holds the buoy, one light and the class-213 object. Success is returned although
  // nothing was written, so only the preset text shows that no rule matched.
  EXPECT_EQ(QMX_SUCCESS, xp_GetNaturalLanguageString_MasterSlaveObject(&odd, text));
  EXPECT_STREQ("as it was", text);
}

TEST_F(XpSentences, AbbreviationLineIsPaddedToTheListWidth)
{
  Record r;
  r.Class(XP_BOYLAT).List(XP_COLOUR, {4}).TextId(XP_ABRCHR, 2);  // built-in text "Unknown"
  int32_t flag = 0;
  std::string s = Sentence(r, &flag);
  EXPECT_EQ(1, flag);
  const size_t width = static_cast<size_t>(ObjInfo_GetHorzViewSize());
  // The padding length below is width - 7 in unsigned arithmetic. A width under 7 would wrap to a
  // huge count, hence ASSERT, which stops the test, and not EXPECT.
  ASSERT_GT(width, 7u);
  EXPECT_EQ("Unknown" + std::string(width - 7, ' ') + "Green lateral buoy.", s);
  Record plain;
  plain.Class(XP_BOYLAT);
  // The flag still holds 1 from the first record, so reading 0 afterwards proves that it is
  // cleared and not merely left alone.
  Sentence(plain, &flag);
  EXPECT_EQ(0, flag);
}

TEST_F(XpSentences, LongTextsAreCutAt255Characters)
{
  const std::string longName(255, 'N');
  XP_PhraseInput in{};
  Record r;
  r.Class(XP_BOYLAT);
  in.objectClass = XP_BOYLAT;
  in.record = &r;
  in.name = longName.c_str();
  char text[XP_SENTENCE];
  // The opening `Lateral buoy "` takes 14 characters and the closing quote one, which leaves 240
  // of the 255 for the name. The name is shortened, not the finished phrase, so the quote survives
  // as the last character.
  xp_lang_idependent_phrase09(&in, text);
  EXPECT_EQ(255u, std::strlen(text));
  EXPECT_EQ(0, std::strncmp(text, "Lateral buoy \"NNN", 17));
  EXPECT_EQ('"', text[254]);
  // The text now holds exactly 255 characters plus the terminator, so appending and padding both
  // start with no room left and must not lengthen it.
  std::strcpy(text, longName.c_str());
  xp_Append(text, "more");
  EXPECT_EQ(255u, std::strlen(text));
  xp_InsertSpaces(text, 400);
  EXPECT_EQ(255u, std::strlen(text));
  // The attribute name that fills the whole entry is cut, not refused.
  EXPECT_EQ(49u, std::strlen(xp_GetExtendS57AttributeEncodingText(XP_ABRCHR)));
  EXPECT_STREQ("", xp_GetExtendS57AttributeEncodingText(400));
  // The first byte is the text's length and the last argument the room including the terminator.
  // Length 50 would need 51 bytes and is refused, while 49 just fits. The 60-byte arrays keep the
  // test itself within bounds.
  uint8_t entry[60] = {50};
  char out[60];
  EXPECT_EQ(XP_TEXT_TOO_LONG, xp_NullEndedString(entry, out, 50));
  entry[0] = 49;
  EXPECT_EQ(QMX_SUCCESS, xp_NullEndedString(entry, out, 50));
}

TEST_F(XpSentences, LayerCodesAndClassLists)
{
  // 255 means that the class has no layer. The rows probe both sides of the gaps: 158 has a layer
  // and 160 none, 200 none and 201 one, 215 one and 216 none.
  const struct {
    uint32_t cls;
    uint8_t layer;
  } cases[] = {{XP_BOYLAT, 88}, {212, 76},  {XP_M_SDAT, 76}, {0, 255},   {160, 255}, {200, 255},
               {216, 255},      {255, 255}, {201, 16},       {10, 104},  {150, 148}, {213, 176},
               {214, 188},      {215, 184}, {DEPARE, 36},    {154, 124}, {3, 8},     {158, 84}};
  for (const auto &c : cases) EXPECT_EQ(c.layer, xp_GetLayerCodeFromS57Code(c.cls)) << c.cls;
  EXPECT_EQ(1, xp_SearchMasterObjectInList(WRECKS));
  EXPECT_EQ(0, xp_SearchMasterObjectInList(XP_LIGHTS));
  EXPECT_EQ(1, xp_SearchSlaveObjectInList(213));
  EXPECT_EQ(0, xp_SearchSlaveObjectInList(XP_BOYLAT));
  // Starting at -1 shows that the flag is really written. The return value says whether the class
  // carries a depth value, and the flag is 1 for XP_SOUNDG but 0 for a wreck, which has one too.
  int32_t sounding = -1;
  EXPECT_EQ(1, xp_IsVerdatAttributePresent(XP_SOUNDG, &sounding));
  EXPECT_EQ(1, sounding);
  EXPECT_EQ(1, xp_IsVerdatAttributePresent(WRECKS, &sounding));
  EXPECT_EQ(0, sounding);
  EXPECT_EQ(0, xp_IsVerdatAttributePresent(1, &sounding));
}

}  // namespace
