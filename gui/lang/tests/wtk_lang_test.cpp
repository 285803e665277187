// Language and code string tables; font, pattern and bitmap registration.
#include <string>

#include "gui/toolkit/tests/wtk_test_util.h"

namespace {

std::string Text(const uint8_t *s) { return s ? std::string(reinterpret_cast<const char *>(s + 1), s[0]) : "<none>"; }

class LangTables : public ::testing::Test {
 protected:
  // LookUpByIdInTheActiveLanguage expects null before it registers anything, and
  // RegisterHoldsFifteenLanguages needs all slots free, so neither may see tables left by an
  // earlier test.
  void SetUp() override { cl_Reset(); }
  void TearDown() override { cl_Reset(); }

  static QMX_Status AddAll()
  {
    // The position in LanguageTables becomes the language number: English is 0, French 1 and
    // German 3, which the cl_SetLanguage calls below rely on. The first refused table ends the
    // loop and its status is returned.
    for (const uint8_t *table : LanguageTables) {
      LangTableRecord r = {table, WTK_LANG_STRINGS};
      QMX_Status s = wtk_ProcessEvent(nullptr, ToolkitEvent::AddLangTable, &r, nullptr, nullptr);
      if (s != QMX_SUCCESS) return s;
    }
    // The code table has its own event and takes no language slot, so the installed count after
    // AddAll is still WTK_LANGUAGES.
    LangTableRecord code = {CodeTable, WTK_CODE_STRINGS};
    return wtk_ProcessEvent(nullptr, ToolkitEvent::SetCodeTable, &code, nullptr, nullptr);
  }
};

TEST_F(LangTables, EveryTableHoldsItsStringsBackToBack)
{
  for (const uint8_t *table : LanguageTables) {
    // 840 strings, each a length byte and its characters.
    const uint8_t *last = cl_FindString(table, WTK_LANG_STRINGS, WTK_LANG_STRINGS);
    ASSERT_NE(nullptr, last);
    EXPECT_FALSE(Text(last).empty()) << "840 is the setup menu's \"2D Display\"";
    // The format has no offsets, so finding id 839 means stepping over the 838 strings before it.
    // One wrong length byte among them would give another text.
    EXPECT_EQ("AIS Off!", Text(cl_FindString(table, WTK_LANG_STRINGS, 839)));
  }
  EXPECT_EQ("2D Display", Text(cl_FindString(EnglishTable, WTK_LANG_STRINGS, WTK_LANG_STRINGS)));
  EXPECT_EQ("2D-Anzeige", Text(cl_FindString(GermanTable, WTK_LANG_STRINGS, WTK_LANG_STRINGS)));
  EXPECT_EQ("Rev. 2.4 - 04/12/2007", Text(cl_FindString(EnglishTable, WTK_LANG_STRINGS, 1)));
  EXPECT_EQ("Done", Text(cl_FindString(FrenchTable, WTK_LANG_STRINGS, 1)));
  EXPECT_EQ("ATTENTION !", Text(cl_FindString(FrenchTable, WTK_LANG_STRINGS, 2)));
  // Id 91 is the last code string and its text is empty. The lookup must return a pointer to its
  // zero length byte, not null.
  const uint8_t *last = cl_FindString(CodeTable, WTK_CODE_STRINGS, 91);
  ASSERT_NE(nullptr, last);
  EXPECT_EQ(0, last[0]);  // an empty string is a string
  EXPECT_EQ("\x7F", Text(cl_FindString(CodeTable, WTK_CODE_STRINGS, 35)));
  EXPECT_EQ("\"", Text(cl_FindString(CodeTable, WTK_CODE_STRINGS, 36)));
  EXPECT_EQ("Last Msg", Text(cl_FindString(CodeTable, WTK_CODE_STRINGS, 90)));
}

TEST_F(LangTables, LookUpByIdInTheActiveLanguage)
{
  EXPECT_EQ(nullptr, cl_GetLangString(2));  // nothing registered
  EXPECT_EQ(nullptr, cl_GetCodeString(1));
  ASSERT_EQ(QMX_SUCCESS, AddAll());
  EXPECT_EQ(WTK_LANGUAGES, cl_GetInstalledLangs());
  EXPECT_EQ(0, cl_GetLanguage());  // the first registration made English active
  // Valid ids run from 1 to 840; the cases take both ends and the ids just outside them, 0 and
  // 841, which give null.
  const struct {
    int32_t id;
    const char *text;
  } cases[] = {{0, "<none>"}, {1, "Rev. 2.4 - 04/12/2007"}, {2, "WARNING !"}, {840, "2D Display"}, {841, "<none>"},
               {-1, "<none>"}};
  for (const auto &c : cases) EXPECT_EQ(c.text, Text(cl_GetLangString(c.id))) << c.id;
  EXPECT_EQ("N", Text(cl_GetCodeString(1)));
  EXPECT_EQ("<none>", Text(cl_GetCodeString(92)));
  // Id 16 is "NM", so the length counts the two characters and not the length byte.
  EXPECT_EQ(2, cl_CodeStringLen(cl_GetCodeString(16)));

  ASSERT_EQ(QMX_SUCCESS, cl_SetLanguage(1));
  EXPECT_EQ("Done", Text(cl_GetLangString(1)));
  ASSERT_EQ(QMX_SUCCESS, cl_SetLanguage(3));
  EXPECT_EQ("ACHTUNG !", Text(cl_GetLangString(2)));
  // A language that was never registered is refused.
  EXPECT_EQ(WTK_ERR_INDEX, cl_SetLanguage(11));
  // The refused call must leave the earlier choice, German, in force.
  EXPECT_EQ(3, cl_GetLanguage());
  EXPECT_EQ(QMX_SUCCESS, cl_SetLanguage(256));  // taken modulo 256: English
  EXPECT_EQ(0, cl_GetLanguage());
}

TEST_F(LangTables, RegisterHoldsFifteenLanguages)
{
  LangTableRecord r = {EnglishTable, WTK_LANG_STRINGS};
  // The same table may be registered again and again; each registration takes a slot of its own.
  for (int i = 0; i < WTK_LANG_SLOTS; ++i)
    ASSERT_EQ(QMX_SUCCESS, wtk_ProcessEvent(nullptr, ToolkitEvent::AddLangTable, &r, nullptr, nullptr));
  EXPECT_EQ(WTK_ERR_INDEX, wtk_ProcessEvent(nullptr, ToolkitEvent::AddLangTable, &r, nullptr, nullptr));
  EXPECT_EQ(WTK_LANG_SLOTS, cl_GetInstalledLangs());
  // Registering more left English active.
  EXPECT_EQ(0, cl_GetLanguage());
}

TEST_F(LangTables, ResourceRegistrations)
{
  // The checks compare addresses and sizes, so the contents of this buffer do not matter.
  static const uint8_t data[64] = {};
  FontDescriptor font{};
  AddFontRecord f = {5, &font};
  EXPECT_EQ(QMX_SUCCESS, wtk_ProcessEvent(nullptr, ToolkitEvent::AddFont, &f, nullptr, nullptr));
  EXPECT_EQ(&font, FontsRack[5]);
  f.slot = 70;
  EXPECT_EQ(GR_ERR_FONT_SLOT, wtk_ProcessEvent(nullptr, ToolkitEvent::AddFont, &f, nullptr, nullptr));
  // The slot points at a local FontDescriptor, so it is emptied before that object goes out of
  // scope.
  FontsRack[5] = nullptr;

  // The record carries no depth, so it is set beforehand to show that registering leaves it alone.
  BitmapInfo[7].depth = 4;
  // Slot 263 lands in entry 7, as 263 modulo 256 is 7. The sizes fit a depth of 4 bits: 8 pixels
  // take 4 bytes a row, and 8 rows take 32 bytes.
  AddBitmapRecord b = {256 + 7, data, 8, 8, 32, 4};
  EXPECT_EQ(QMX_SUCCESS, wtk_ProcessEvent(nullptr, ToolkitEvent::AddGBitmapTable, &b, nullptr, nullptr));
  EXPECT_EQ(data, BitmapInfo[7].data);
  EXPECT_EQ(32, BitmapInfo[7].bytesPerImage);
  EXPECT_EQ(4, BitmapInfo[7].bytesPerRow);
  EXPECT_EQ(4, BitmapInfo[7].depth);  // kept as the graphics library holds it
  b.slot = 100;
  EXPECT_EQ(GR_ERR_BITMAP_SLOT, wtk_ProcessEvent(nullptr, ToolkitEvent::AddGBitmapTable, &b, nullptr, nullptr));
  BitmapInfo[7] = {};

  AddPatternRecord p = {3, data, 8, 8, 8};
  EXPECT_EQ(QMX_SUCCESS, wtk_ProcessEvent(nullptr, ToolkitEvent::AddPatternTable, &p, nullptr, nullptr));
  EXPECT_EQ(data, PatternInfo[3].data);
  p.slot = 50;
  // A bad pattern slot gives the toolkit's index error, while bad font and bitmap slots give
  // graphics errors of their own.
  EXPECT_EQ(WTK_ERR_INDEX, wtk_ProcessEvent(nullptr, ToolkitEvent::AddPatternTable, &p, nullptr, nullptr));
  PatternInfo[3] = {};
}

}  // namespace
