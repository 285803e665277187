// Object descriptions in French, Spanish, German and Italian: the tables of
// the five languages side by side, the language constructors with their own
// word order and joining words, and the language switch.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include <sys/wait.h>

#include "chartdraw/fonts/fnt_fonts.h"
#include "chartdraw/objinfo/tests/xp_record_builder.h"
#include "chartdraw/objinfo/xp_chart_texts.h"

using xptest::Record;

namespace {

// The Windows-1252 form of a UTF-8 literal (the accented letters used here
// all lie in the Latin-1 range).
std::string W(const char *utf8)
{
  // Handles one- and two-byte UTF-8 sequences only. A character from U+0800 up takes three or more
  // bytes and would come out garbled, so it must not appear in the expected texts.
  std::string out;
  for (const unsigned char *p = reinterpret_cast<const unsigned char *>(utf8); *p != 0; ++p) {
    if (*p < 0x80) {
      out += static_cast<char>(*p);
    } else {
      // The lead byte gives the upper bits and the next byte the lower six. For é, the bytes C3 A9
      // give (3 << 6) | 0x29 = 0xE9.
      out += static_cast<char>(((p[0] & 0x1F) << 6) | (p[1] & 0x3F));
      // Steps over the second byte of the pair; the loop's own increment then passes the first.
      ++p;
    }
  }
  return out;
}

std::string Entry(const uint8_t *e) { return e ? std::string(reinterpret_cast<const char *>(e + 1), *e) : "<null>"; }

// Slot `slot` of the current language's constructor table.
std::string LangSlot(int slot, const Record &r, const char *before = "")
{
  // The buffer starts out holding `before`, so a constructor that writes nothing can be recognised
  // by the text it leaves. The constructor is taken from the current table, so the language must
  // be set before this call.
  char out[XP_SENTENCE];
  std::snprintf(out, sizeof out, "%s", before);
  pfPhraseConstr[slot](&r, out);
  return out;
}

// The tests here switch languages as they go, and the setting outlives them. Going back to English
// afterwards keeps the last language from reaching later tests.
class XpLanguages : public ::testing::Test {
 protected:
  void TearDown() override { xp_SetLanguage(XP_ENGLISH); }
};

// Gives a light with its colours and character; callers chain period and range onto the result
// where a phrase needs them.
Record Light(std::initializer_list<int> colours, int litchr)
{
  return Record().Class(XP_LIGHTS).List(XP_COLOUR, colours).Enum(XP_LITCHR, litchr);
}

TEST_F(XpLanguages, ConstructorsInEachLanguage)
{
  // The order of the colour list is the order in the phrase: {1, 3} gives "blanc-rouge" and {3, 1}
  // "rouge-blanche". The two also differ in gender, as "feu" is masculine and "bouée" feminine.
  const Record flashing = Light({1, 3}, 2).Real(XP_SIGPER, 5).Real(XP_VALNMR, 10);
  const Record buoy = Record().Class(XP_BOYLAT).List(XP_COLOUR, {3, 1}).Enum(XP_BOYSHP, 2);
  const Record fixed = Light({1}, 1).Real(XP_VALNMR, 8);
  // Slots 3 to 6 describe a light with period and range, with period only, with range only and
  // with neither. Slots 7 and 8 do the same for a fixed light with and without range, and 14 to 16
  // are bare joining words and the full stop.
  const struct {
    uint32_t language;
    // In German the slot also decides the ending of the colour: slot 5 gives "rotem
    // Gleichtaktfeuer" and slot 8 "rotes Festfeuer". A phrase built from the wrong slot thus shows
    // up even when its words are right.
    int slot;
    Record r;
    // Compared byte for byte, so spaces count: the German slot 18 ends its phrase with one, the
    // Spanish does not.
    const char *expected;  // UTF-8
  } cases[] = {
      {XP_FRENCH, 3, flashing, "un feu à éclats blanc-rouge avec une période de 5 secondes et une portée de 10 milles"},
      {XP_SPANISH, 3, flashing, "una luz de destellos blanca-roja con periodo de 5 segundos y alcance de 10 millas"},
      {XP_GERMAN, 3, flashing, "weissem-rotem Blitzfeuer alle 5 Sekunden sichtbar auf 10 Meilen"},
      {XP_ITALIAN, 3, flashing, "luce lampeggiante bianca-rossa di periodo 5 secondi e portata 10 miglia"},
      {XP_FRENCH, 1, buoy, "bouée latérale (forme: cylindrique) rouge-blanche"},
      {XP_SPANISH, 1, buoy, "boya lateral (forma: cilíndrica) roja-blanca"},
      {XP_GERMAN, 1, buoy, "rote-weisse Lateralboje (Form: zylindrisch)"},
      {XP_ITALIAN, 1, buoy, "boa laterale (forma cilindrica) rossa-bianca"},
      // Slot 3 keeps its words without period and range.
      {XP_FRENCH, 3, Light({1, 3}, 2),
       "un feu à éclats blanc-rouge avec une période de secondes et une portée de milles"},
      {XP_SPANISH, 4, Light({4}, 2).Real(XP_SIGPER, 2.5), "luz de destellos verde con periodo de 2.5 segundos"},
      {XP_ITALIAN, 5, Light({3}, 7).Real(XP_VALNMR, 3), "luce isofase rossa di portata 3 miglia"},
      {XP_GERMAN, 5, Light({3}, 7).Real(XP_VALNMR, 3), "rotem Gleichtaktfeuer sichtbar auf 3 Meilen"},
      {XP_GERMAN, 6, Light({6}, 2), "gelbem Blitzfeuer"},
      {XP_FRENCH, 6, Light({6}, 2), "feu à éclats jaune"},
      {XP_GERMAN, 7, fixed, "weisses Festfeuer sichtbar auf 8 Meilen"},
      {XP_ITALIAN, 7, fixed, "luce fissa bianca di portata 8 miglia"},
      {XP_FRENCH, 7, fixed, "feu fixe blanc avec une portée de 8 milles"},
      {XP_FRENCH, 8, Light({3}, 1), "feu fixe rouge"},
      {XP_GERMAN, 8, Light({3}, 1), "rotes Festfeuer"},
      {XP_FRENCH, 9, Record().Class(XP_FOGSIG).Enum(XP_CATFOG, 7), "un signal de brume à cloche"},
      {XP_GERMAN, 9, Record().Class(XP_FOGSIG).Enum(XP_CATFOG, 7), "einer Glocke als Nebelsignal"},
      {XP_ITALIAN, 10, Record().Class(XP_TOPMAR).List(XP_COLOUR, {2}).Enum(XP_TOPSHP, 4),
       "Miraglio nero; forma: due sfere."},
      {XP_SPANISH, 10, Record().Class(XP_TOPMAR).List(XP_COLOUR, {13}), "marca de tope rosa."},
      {XP_GERMAN, 10, Record().Class(XP_TOPMAR).List(XP_COLOUR, {11}), "oranges Toppzeichen."},
      {XP_FRENCH, 11, Record().Class(XP_DAYMAR).List(XP_COLOUR, {3, 1}), "marque de jour rouge-blanche"},
      {XP_FRENCH, 12, Record().Class(XP_BOYCAR).Enum(XP_CATCAM, 1), "bouée cardinale Nord"},
      {XP_GERMAN, 12, Record().Class(XP_BOYCAR).Enum(XP_CATCAM, 3), "Süd KardinalBoje"},
      {XP_ITALIAN, 13, Record().Class(XP_BCNCAR).Enum(XP_CATCAM, 4), "meda cardinale ovest"},
      {XP_FRENCH, 14, Record(), "ayant"},
      {XP_FRENCH, 15, Record(), "et"},
      {XP_GERMAN, 14, Record(), "mit"},
      {XP_GERMAN, 15, Record(), "mit"},
      {XP_ITALIAN, 14, Record(), "con"},
      {XP_ITALIAN, 15, Record(), "e"},
      {XP_SPANISH, 16, Record(), "."},
      {XP_FRENCH, 17, Record().Class(XP_LIGHTS).Enum(XP_LITCHR, 2).Real(XP_SIGPER, 4),
       "feu à éclats avec une période de 4 secondes"},
      {XP_GERMAN, 17, Record().Class(XP_LIGHTS).Enum(XP_LITCHR, 2).Real(XP_SIGPER, 4), "Blitzfeuer alle 4 Sekunden"},
      {XP_ITALIAN, 17, Record().Class(XP_LIGHTS).Enum(XP_LITCHR, 8).Real(XP_SIGPER, 4),
       "luce intermittente di periodo 4 secondi"},
      {XP_GERMAN, 18, Record().Class(XP_LIGHTS).Enum(XP_LITCHR, 2), "Blitzfeuer "},
      {XP_GERMAN, 18, Record().Class(XP_LIGHTS).Enum(XP_LITCHR, 25), "Funkelfeuer und Blinkfeuer "},
      {XP_SPANISH, 18, Record().Class(XP_LIGHTS).Enum(XP_LITCHR, 8), "luz de ocultación"},
      {XP_GERMAN, 19, Record(), "Festfeuer"},
      {XP_GERMAN, 20, Record(), "Feuer"},
      {XP_ITALIAN, 21, Record(), "segnale da nebbia"},
      // Values beyond the word table give no word, in every language.
      {XP_FRENCH, 1, Record().Class(XP_BOYLAT).List(XP_COLOUR, {215}).Enum(XP_BOYSHP, 107), "bouée latérale"},
      {XP_GERMAN, 18, Record().Class(XP_LIGHTS).Enum(XP_LITCHR, 168), ""},
  };
  for (const auto &c : cases) {
    // Must come before LangSlot, which reads the constructor table at the moment of the call.
    xp_SetLanguage(c.language);
    // The tables hold one byte for an accented letter and this source holds two, so the expected
    // text is converted first.
    EXPECT_EQ(W(c.expected), LangSlot(c.slot, c.r)) << "language " << c.language << " slot " << c.slot;
  }
  // The loop ends in German, so French is set again. A fog signal without a category has nothing
  // to name, and the constructor leaves the text already in the buffer as it was.
  xp_SetLanguage(XP_FRENCH);
  EXPECT_EQ("untouched", LangSlot(9, Record().Class(XP_FOGSIG), "untouched"));
}

TEST_F(XpLanguages, EveryLanguageHasFullTablesWithinTheTextLimits)
{
  // A row is a language in the order of its code, and a column is a kind of table. The entry
  // counts and text limits below use the same column index.
  const uint8_t *const tables[5][3] = {{xp_EnglishTable, xp_EnglishAttributeTable, xp_EnglishSystemTextResourcesTable},
                                       {xp_FrenchTable, xp_FrenchAttributeTable, xp_FrenchSystemTextResourcesTable},
                                       {xp_SpanishTable, xp_SpanishAttributeTable, xp_SpanishSystemTextResourcesTable},
                                       {xp_GermanTable, xp_GermanAttributeTable, xp_GermanSystemTextResourcesTable},
                                       {xp_ItalianTable, xp_ItalianAttributeTable, xp_ItalianSystemTextResourcesTable}};
  const int32_t entries[3] = {XP_PHRASE_WORDS, XP_ATTRIBUTE_NAMES, XP_SYSTEM_TEXTS};
  const uint32_t limits[3] = {XP_WORD_LIMIT, XP_TEXT_LIMIT, XP_TEXT_LIMIT};
  for (int l = 0; l < 5; ++l) {
    for (int k = 0; k < 3; ++k) {
      const uint8_t *p = tables[l][k];
      // Stops one short of the count, so that `p` rests on the last entry when the loop ends. A
      // wrong length byte anywhere shifts all entries after it, which the check for the final
      // empty entry is likely to catch.
      for (int32_t id = 1; id < entries[k]; ++id) {
        EXPECT_LE(*p, limits[k]) << "language " << l << " table " << k << " id " << id;
        p += *p + 1;
      }
      EXPECT_EQ(0, *p) << "language " << l << " table " << k << " ends with an empty entry";
    }
  }
}

TEST_F(XpLanguages, SameIdSameMeaningInEveryLanguage)
{
  // The position in these arrays is also the language code given to xp_SetLanguage, so their order
  // must stay English, French, Spanish, German, Italian.
  const char *lateralBuoy[5] = {"lateral buoy", "bouée latérale", "boya lateral", "Lateralboje", "boa laterale"};
  const char *error[5] = {"ERROR TEXT (ENGLISH)", "ERREUR DANS LE TEXTE (FRANÇAIS)", "ERROR TEXTO (ESPAÑOL)",
                          "Fehlerbeschreibung (Deutsch)", "ERRORE NEL TESTO (ITALIANO)"};
  for (uint32_t l = 0; l < 5; ++l) {
    xp_SetLanguage(l);
    EXPECT_EQ(W(lateralBuoy[l]), Entry(xp_GetLangString(131))) << l;
    EXPECT_EQ(W(error[l]), Entry(xp_GetLangSystemTextResourcesString(1))) << l;
    EXPECT_EQ(".", Entry(xp_GetLangString(1))) << l;
    EXPECT_EQ("", Entry(xp_GetLangString(199))) << l;
    // This entry has the same English wording in all five tables, unlike the buoy and the error
    // text.
    EXPECT_EQ("Other Info", Entry(xp_GetLangString(197))) << l;
    EXPECT_EQ("", Entry(xp_GetLangSystemTextResourcesString(XP_TEXT_EMPTY))) << l;
  }
  // German has "mit" at id 13, where the English table has "with", so the joining words keep their
  // ids too.
  xp_SetLanguage(3);
  EXPECT_EQ("-", Entry(xp_GetLangString(12)));
  EXPECT_EQ("mit", Entry(xp_GetLangString(13)));
  xp_SetLanguage(0x101);
  EXPECT_EQ(xp_FrenchTable, xp_CurrentTable);
  EXPECT_EQ(W("bouée latérale"), Entry(xp_GetLangString(131)));
  // 0x100 has the low byte 0 and so names English itself; 5, 10 and 0xFF name no language and fall
  // back to it.
  for (uint32_t code : {5u, 10u, 0x100u, 0xFFu}) {
    xp_SetLanguage(code);
    EXPECT_EQ(xp_EnglishTable, xp_CurrentTable) << code;
    EXPECT_EQ(xp_EnglishSystemTextResourcesTable, xp_CurrentSystemTextResourcesTable) << code;
    // Tables and constructors have to switch together, or one language's words would be put into
    // another's word order.
    EXPECT_EQ(Eng_PhraseConstr, pfPhraseConstr) << code;
  }
}

// Every character of every table can be drawn: the object-information and
// details windows write in the fonts of slots 11-13 (6x11, 7x13, 9x15), the
// chart labels in 6x11, 9x15, 12x21 and 18x29.
TEST_F(XpLanguages, EveryCharacterOfEveryTableHasAGlyph)
{
  int32_t (*const fonts[])(FontDescriptor *) = {fnt_INIT_Ostrandis06x11, fnt_INIT_Ostrandis07x13,
                                                fnt_INIT_Ostrandis09x15, fnt_INIT_Ostrandis12x21_OldEy,
                                                fnt_INIT_Ostrandis18x29_OldEy};
  const uint8_t *const tables[] = {xp_EnglishTable, xp_EnglishAttributeTable, xp_EnglishSystemTextResourcesTable,
                                   xp_FrenchTable,  xp_FrenchAttributeTable,  xp_FrenchSystemTextResourcesTable,
                                   xp_SpanishTable, xp_SpanishAttributeTable, xp_SpanishSystemTextResourcesTable,
                                   xp_GermanTable,  xp_GermanAttributeTable,  xp_GermanSystemTextResourcesTable,
                                   xp_ItalianTable, xp_ItalianAttributeTable, xp_ItalianSystemTextResourcesTable};
  const int32_t entries[3] = {XP_PHRASE_WORDS, XP_ATTRIBUTE_NAMES, XP_SYSTEM_TEXTS};
  // Gathering the distinct characters first means that a character is looked up once per font,
  // however often the texts use it.
  std::set<int> used;
  for (size_t t = 0; t < 15; ++t) {
    const uint8_t *p = tables[t];
    // The tables stand in threes, so t % 3 picks the entry count: t = 5 is the French system
    // texts, 5 % 3 = 2. The final empty entry is visited as well but adds no characters.
    for (int32_t id = 1; id <= entries[t % 3]; ++id, p += *p + 1)
      for (int i = 1; i <= *p; ++i) used.insert(p[i]);
  }
  // Guards against a walk that collected too little, since the glyph checks below would pass on an
  // empty set.
  EXPECT_TRUE(used.count(0xE9) && used.count(0xFC) && used.count(0xF1));  // é, ü, ñ
  for (auto init : fonts) {
    FontDescriptor d;
    // The descriptor is of no use when its setup fails, so the test stops here rather than read
    // it.
    ASSERT_EQ(0, init(&d));
    // A code with this offset counts as having no glyph. It is four bytes for each code in the
    // font's range and four more: a font with codes 32 to 255 would give 4 * (255 - 32 + 2) = 900.
    const uint32_t blank = 4u * (d.lastCode - d.firstCode + 2);
    for (int c : used) {
      // A space has nothing to draw, so a blank glyph is right for it.
      if (c == ' ') continue;
      // Both range checks end the test on failure, because the code less `firstCode` is used as an
      // index just below.
      ASSERT_GE(c, d.firstCode);
      ASSERT_LE(c, d.lastCode);
      // A missing glyph does not stop the loop, so one run lists all the characters that a font
      // lacks.
      EXPECT_NE(blank, d.glyphs[c - d.firstCode]) << d.name << " has no glyph for " << c;
    }
  }
}

// The S-57 lookups follow the language: class names, value names, attribute
// names and the built-in chart texts.
TEST_F(XpLanguages, ChartTextsInTheCurrentLanguage)
{
  // Class names and phrase words are separate texts and may differ: German has "Lateraltonne" here
  // but "Lateralboje" as phrase word 131.
  const struct {
    uint32_t language;
    const char *lateralBuoy, *red, *colour, *unknown, *dangerous;
  } cases[] = {
      {XP_ENGLISH, "Lateral buoy", "Red", "Colour", "Unknown", "Dangerous wreck"},
      {XP_FRENCH, "Bouée latérale", "Rouge", "Couleur", "Inconnu", "Épave dangereuse"},
      {XP_SPANISH, "Boya lateral", "Rojo", "Color", "Desconocido", "Naufragio peligroso"},
      {XP_GERMAN, "Lateraltonne", "Rot", "Farbe", "Unbekannt", "Gefährliches Wrack"},
      {XP_ITALIAN, "Boa laterale", "Rosso", "Colore", "Sconosciuto", "Relitto pericoloso"},
  };
  for (const auto &c : cases) {
    // The checks below carry no message of their own; the trace adds the language code to any
    // failure.
    SCOPED_TRACE(c.language);
    xp_SetLanguage(c.language);
    EXPECT_EQ(W(c.lateralBuoy), xp_ch2_GetS57CodeTextShortDescription(14));
    EXPECT_STREQ("", xp_ch2_GetS57CodeTextDetailedDescription(14));
    EXPECT_EQ(W(c.red), xp_ch2_GetAttributeEnumText(72, 3));
    // Value 255 takes the general text for unknown, the same word that built-in chart text 2 gives
    // at the end of this loop.
    EXPECT_EQ(W(c.unknown), xp_ch2_GetAttributeEnumText(72, 255));
    EXPECT_EQ(W(c.dangerous), xp_ch2_GetAttributeEnumText(70, 2));
    // The empty text and the null result must stay distinct in all the languages, not just in
    // English.
    EXPECT_STREQ("", xp_ch2_GetAttributeEnumText(101, 21));
    EXPECT_EQ(nullptr, xp_ch2_GetAttributeEnumText(109, 1));
    EXPECT_EQ(W(c.colour), Entry(xp_GetLangAttributeString(72 + 1)));
    EXPECT_EQ("", Entry(xp_GetLangAttributeString(1)));
    char text[256];
    // One less than the buffer, which leaves room for the terminator.
    uint32_t length = 255;
    EXPECT_EQ(CH2_SYSTEM_TEXT, xp_ch2_GetResourceText(2, nullptr, text, &length));
    EXPECT_EQ(W(c.unknown), text);
  }
}

// Every topmark shape of every language begins with its own separator, as
// the topmark phrase appends it straight after the preceding word.
TEST_F(XpLanguages, TopmarkShapesBeginWithTheirSeparator)
{
  for (uint32_t l = 0; l < 5; ++l) {
    xp_SetLanguage(l);
    // The shapes take 32 ids, 165 to 196; 197 is already "Other Info". In a phrase the separator
    // closes up to the word before, as in "Miraglio nero; forma: due sfere."
    for (int32_t id = 165; id <= 196; ++id) {
      std::string w = Entry(xp_GetLangString(id));
      // Ensures there is a first character to judge. A missing entry would arrive as "<null>" and
      // fail the separator check instead.
      ASSERT_FALSE(w.empty());
      EXPECT_TRUE(w[0] == ';' || w[0] == ',') << l << " " << id << " " << w;
    }
  }
}

// The translated chart texts against the French, Spanish, German and Italian
// hunspell dictionaries, with the committed list of accepted chart terms.
TEST(XpSpelling, TranslatedTextsPassTheDictionaries)
{
  // Needs no language set, since the script does the checking outside this program; a plain test
  // without the fixture is enough.
  const std::string script = std::string(PLOTTER_SOURCE_DIR) + "/chartdraw/objinfo/texts/check_spelling.py";
  // The result is a wait status and not the exit code itself, so it has to be taken apart with the
  // macros below. -1 means that no child process could be started.
  const int rc = std::system(("python3 " + script).c_str());
  ASSERT_NE(-1, rc);
  // Exit code 77 is the script's sign that a tool is absent, and it skips the test. Without
  // python3 the shell gives 127, which counts as a failure. WEXITSTATUS has a meaning only after a
  // normal exit, so WIFEXITED is asked first.
  if (WIFEXITED(rc) && WEXITSTATUS(rc) == 77) GTEST_SKIP() << "hunspell or a dictionary is missing";
  EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << "unknown words: see the output above";
}

}  // namespace
