// Description-language tables: selection, lookups by id, S-57 texts and the
// built-in chart texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include "chartdraw/objinfo/xp_chart_texts.h"
#include "chartdraw/objinfo/xp_lang_tables.h"

namespace {

// An entry is one length byte followed by that many characters with no terminator, so the length
// has to be passed on. A null pointer becomes "<null>", which keeps a missing entry apart from an
// empty one.
std::string Text(const uint8_t *entry)
{
  return entry ? std::string(reinterpret_cast<const char *>(entry + 1), *entry) : "<null>";
}

// Entries of a table up to and including its final empty one.
int32_t CountEntries(const uint8_t *table, int32_t expected, uint32_t *longest)
{
  // Returns `expected` if the entry at that position is empty, otherwise -1. Empty entries before
  // it are stepped over, so they do not end the walk. With the bytes 1 '.' 0 and `expected` 2, the
  // walk goes from the 1 to the 0 and returns 2.
  const uint8_t *p = table;
  *longest = 0;
  for (int32_t n = 1; n <= expected; ++n) {
    if (*p > *longest) *longest = *p;
    if (n == expected) return *p == 0 ? n : -1;
    // The length byte itself is the extra one, so an empty entry still moves the walk on by one
    // byte.
    p += *p + 1;
  }
  // Reached only when `expected` is below 1.
  return -1;
}

// The chosen language is held in globals that outlast a test, so each test starts from English
// whatever ran before it.
class XpLangTables : public ::testing::Test {
 protected:
  void SetUp() override { xp_SetLanguage(XP_ENGLISH); }
};

TEST_F(XpLangTables, TablesHaveTheirEntriesAndNoTextTooLong)
{
  uint32_t longest = 0;
  EXPECT_EQ(XP_PHRASE_WORDS, CountEntries(xp_EnglishTable, XP_PHRASE_WORDS, &longest));
  EXPECT_LE(longest, static_cast<uint32_t>(XP_WORD_LIMIT));
  EXPECT_EQ(XP_ATTRIBUTE_NAMES, CountEntries(xp_EnglishAttributeTable, XP_ATTRIBUTE_NAMES, &longest));
  EXPECT_LE(longest, static_cast<uint32_t>(XP_TEXT_LIMIT));
  EXPECT_EQ(XP_SYSTEM_TEXTS, CountEntries(xp_EnglishSystemTextResourcesTable, XP_SYSTEM_TEXTS, &longest));
  EXPECT_LE(longest, static_cast<uint32_t>(XP_TEXT_LIMIT));
  // The list holds 1-based text ids, so 0 would point at no text and a value above the count would
  // lie beyond the table.
  for (uint32_t id : xp_SystemTextResourcesLL) {
    EXPECT_GE(id, 1u);
    EXPECT_LE(id, static_cast<uint32_t>(XP_SYSTEM_TEXTS));
  }
}

TEST_F(XpLangTables, LanguageCodesSelectTablesByTheirLowByte)
{
  // Codes 0 to 4 have their own language; 5, 10 and the low byte 0xFF fall back to English. 0x101
  // has the low byte 1 and so gives French.
  const struct {
    uint32_t code;
    const XP_PhraseConstructor *constructors;
  } cases[] = {{0, Eng_PhraseConstr},  {1, Fre_PhraseConstr},     {2, Spa_PhraseConstr},
               {3, Ger_PhraseConstr},  {4, Ita_PhraseConstr},     {5, Eng_PhraseConstr},
               {10, Eng_PhraseConstr}, {0x101, Fre_PhraseConstr}, {0xFFFF, Eng_PhraseConstr}};
  for (const auto &c : cases) {
    // A code without a language also returns success, so the result does not tell a caller that
    // English was put in its place.
    EXPECT_EQ(QMX_SUCCESS, xp_SetLanguage(c.code));
    EXPECT_EQ(c.constructors, pfPhraseConstr) << c.code;
    EXPECT_NE(nullptr, xp_CurrentTable);
    EXPECT_NE(nullptr, xp_CurrentAttributeTable);
    EXPECT_NE(nullptr, xp_CurrentSystemTextResourcesTable);
  }
}

TEST_F(XpLangTables, PhraseWordsByIdAndIdsOutsideTheTableGiveNull)
{
  // Ids count from 1. Phrase word 199 is still an entry, though an empty one, while 200 gives
  // null.
  EXPECT_EQ(nullptr, xp_GetLangString(0));
  EXPECT_EQ(nullptr, xp_GetLangString(-3));
  EXPECT_EQ(nullptr, xp_GetLangString(200));
  EXPECT_EQ(nullptr, xp_GetLangAttributeString(230));
  EXPECT_EQ(nullptr, xp_GetLangSystemTextResourcesString(1514));
  EXPECT_EQ(xp_CurrentTable, xp_GetLangString(1));
  // Red is colour 3 in the third run of 13 words after id 15: 13 * 2 + 15 + 3 = 44. White, colour
  // 1 of the first run, is 15 + 1 = 16.
  const struct {
    int32_t id;
    const char *text;
  } words[] = {{1, "."},
               {13, "with"},
               {15, "-"},
               {16, "white"},
               {13 * 2 + 15 + 3, "red"},
               {93, "pink"},
               {94, "flashing"},
               {117, "fixed and alternating flashing"},
               {118, "an explosive"},
               {131, "lateral buoy"},
               {142, "West"},
               {188, "; shape: triangle, point up"},
               {197, "Other Info"},
               {198, "Vertical Soundings"},
               {199, ""}};
  for (const auto &w : words) EXPECT_EQ(w.text, Text(xp_GetLangString(w.id))) << w.id;
  // Attribute codes start at 0 and ids at 1, hence the + 1: code 72 has its name at id 73.
  EXPECT_EQ("Colour", Text(xp_GetLangAttributeString(72 + 1)));
  EXPECT_EQ("Abbreviate characteristic for a  navigational aids", Text(xp_GetLangAttributeString(152 + 1)));
  EXPECT_EQ("", Text(xp_GetLangAttributeString(1)));
  EXPECT_EQ("", Text(xp_GetLangAttributeString(228)));
  EXPECT_EQ("Rocks", Text(xp_GetLangSystemTextResourcesString(XP_TEXT_ROCKS)));
}

TEST_F(XpLangTables, TerminatedStringSharesOneBufferPerThread)
{
  // The returned pointer is good only until the next call on the same thread; the second call
  // turns the text behind `a` into "Unknown".
  const char *a = xp_GetLangSystemTextResourcesTerminatedString(2);
  EXPECT_STREQ("Data not available", a);
  const char *b = xp_GetLangSystemTextResourcesTerminatedString(3);
  EXPECT_EQ(a, b);
  EXPECT_STREQ("Unknown", a);
  const char *other = nullptr;
  // The pointer from the ended thread may be compared but not read. The last check on `a` shows
  // that the other thread's call left this thread's buffer alone.
  std::thread([&] { other = xp_GetLangSystemTextResourcesTerminatedString(2); }).join();
  EXPECT_NE(a, other);
  EXPECT_STREQ("Unknown", a);
  // Id 0 gives an empty string here, where the lookup of counted entries gives null.
  EXPECT_STREQ("", xp_GetLangSystemTextResourcesTerminatedString(0));
}

TEST_F(XpLangTables, ClassNames)
{
  // Known codes stop at 159 and resume at 200, so both ends of the gap are tried. The low byte
  // counts: 0x10E becomes 14, the lateral buoy.
  const struct {
    uint32_t code;
    const char *name;
  } cases[] = {{0, "Invalid feature"},      {14, "Lateral buoy"},     {159, "Wreck"},        {200, "Addresses"},
               {214, "Port Service Guide"}, {215, "Panoramic Photo"}, {216, "Unknown code"}, {160, "Unknown code"},
               {199, "Unknown code"},       {217, "Unknown code"},    {255, "Unknown code"}, {0x10E, "Lateral buoy"}};
  for (const auto &c : cases) {
    EXPECT_STREQ(c.name, xp_ch2_GetS57CodeTextShortDescription(c.code)) << c.code;
    EXPECT_STREQ("", xp_ch2_GetS57CodeTextDetailedDescription(c.code)) << c.code;
  }
}

TEST_F(XpLangTables, AttributeValueNames)
{
  // Null means there is no text to look up, as for value 0 or an attribute without a value list;
  // "" means the value is listed with an empty text. 254 and 255 give general texts in place of a
  // value name.
  const struct {
    uint32_t attribute, value;
    const char *name;  // null: no text
  } cases[] = {{72, 3, "Red"},
               {72, 13, "Pink"},
               {101, 2, "Flashing"},
               {101, 21, ""},
               {101, 25, "Quick-flash plus long-flash"},
               {3, 4, ""},
               {3, 5, "High-rise building"},
               {1, 1, "Stake, pole, perch, post"},
               {135, 33, "Other shape (see INFORM)"},
               {204, 54, "UNKNOWN"},
               {207, 7, "Saturday"},
               {11, 254, "Data not available"},
               {120, 255, "Unknown"},
               {72, 0, nullptr},
               {72, 0x100, nullptr},
               {109, 1, nullptr},  // OBJNAM: a text
               {0, 1, nullptr},
               {227, 1, nullptr},
               {999, 1, nullptr}};
  for (const auto &c : cases) {
    const char *t = xp_ch2_GetAttributeEnumText(c.attribute, c.value);
    if (c.name == nullptr)
      EXPECT_EQ(nullptr, t) << c.attribute << " " << c.value;
    else
      EXPECT_STREQ(c.name, t ? t : "<null>") << c.attribute << " " << c.value;
  }
  // Place 816 + 25 - 1 = 840 holds text id 810, so a place in this list must not be used as a text
  // id.
  EXPECT_EQ(810u, xp_SystemTextResourcesLL[816 + 25 - 1]);
  EXPECT_EQ(573u, xp_SystemTextResourcesLL[598]);
}

TEST_F(XpLangTables, BuiltInChartTextsAreCutToTheWantedLength)
{
  char buffer[256];
  // The filler shows which bytes the call writes. `length` goes in as the most characters wanted,
  // without the terminator, and comes back as the number copied.
  std::memset(buffer, 'x', sizeof buffer);
  uint32_t length = 255;
  EXPECT_EQ(CH2_SYSTEM_TEXT, xp_ch2_GetResourceText(2, nullptr, buffer, &length));
  EXPECT_EQ(7u, length);
  EXPECT_STREQ("Unknown", buffer);

  std::memset(buffer, 'x', sizeof buffer);
  // Three characters fill places 0 to 2 and the terminator place 3, so place 4 must keep its 'x'.
  // A buffer therefore needs `length` + 1 bytes.
  length = 3;
  EXPECT_EQ(CH2_SYSTEM_TEXT, xp_ch2_GetResourceText(2, nullptr, buffer, &length));
  EXPECT_EQ(3u, length);
  EXPECT_STREQ("Unk", buffer);
  EXPECT_EQ('x', buffer[4]);

  // The last call left 3 in `length`; it has to be set again before each call or the next text
  // would be cut as well.
  length = 255;
  EXPECT_EQ(CH2_SYSTEM_TEXT, xp_ch2_GetResourceText(0, nullptr, buffer, &length));
  EXPECT_STREQ("ERROR TEXT (ENGLISH)", buffer);
  length = 255;
  // 8 is the highest id served from the built-in texts, so the chart context may still be null.
  EXPECT_EQ(CH2_SYSTEM_TEXT, xp_ch2_GetResourceText(8, nullptr, buffer, &length));
  EXPECT_STREQ("Cairn", buffer);
}

TEST_F(XpLangTables, ChartTextIdsAboveEightGoToTheChart)
{
  // The context is initialised but no chart is opened, so the test looks only at the kind of
  // result and not at the buffer.
  ResourceContext rc;
  ctk2r_InitResourceContext(&rc);
  char buffer[64];
  uint32_t length = 63;
  EXPECT_NE(CH2_SYSTEM_TEXT, xp_ch2_GetResourceText(9, &rc, buffer, &length));
}

}  // namespace
