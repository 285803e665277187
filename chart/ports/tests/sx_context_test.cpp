// Port database: the three storage forms, binding, malformed directories,
// filters, languages and graphic modes.
#include <gtest/gtest.h>

#include "chart/tests/sx_fixture.h"

namespace {

// Site numbers count from 1 in the order pushed here, so Marina is site 2 and names PORTO, site 1,
// as its main port. The fourth argument of PortSite is the site kind; 17 makes TIDE POINT a tide
// station. The item codes are added last, and tests clear extra to get a database without them.
sxwriter::Database ThreeSites()
{
  sxwriter::Database db = Catalogue();
  db.sites.push_back(PortSite("PORTO", 1000, 2000));
  db.sites.push_back(PortSite("Marina", 500, 800));
  db.sites.push_back(PortSite("TIDE POINT", 3000, 100, 17));
  db.sites[1].mainSite = 1;
  db.extra.push_back(sxwriter::ItemCodes({{13, 4}}));
  return db;
}

// Holds for a fresh binding of ThreeSites under any storage form. A start of 0 marks a section as
// not bound. The item codes must be there, so a database without them does not pass this check,
// nor does a context on which a language was set.
void ExpectBound(const SerrindexContext &ctx, int32_t chart)
{
  EXPECT_EQ(ctx.chart, chart);
  EXPECT_EQ(ctx.qualifier, SX_QUALIFIER_PORTS);
  for (int32_t slot : {SX_SLOT_LANGUAGES, SX_SLOT_MODES, SX_SLOT_ITEMS, SX_SLOT_GROUPS, SX_SLOT_POSITIONS,
                       SX_SLOT_NAMES, SX_SLOT_SITES, SX_SLOT_ITEM_CODES})
    EXPECT_NE(ctx.section[slot].start, 0u) << slot;
  EXPECT_EQ(ctx.section[SX_SLOT_SITES].count, 3u);
  EXPECT_EQ(ctx.section[SX_SLOT_COMMON].start, 0u);
  EXPECT_EQ(ctx.section[SX_SLOT_TOKENS].start, 0u);  // no language bound yet
}

}  // namespace

TEST(SxBinding, EveryStorageFormBinds)
{
  std::vector<uint8_t> image = sxwriter::Build(ThreeSites());
  SerrindexContext ctx;

  ASSERT_EQ(BindInMemory(&ctx, sxwriter::StoreAsFile(image), SX_FORM_FILE, 0), QMX_SUCCESS);
  ExpectBound(ctx, 0);
  // The file header takes 58 bytes and the database follows it directly.
  EXPECT_EQ(ctx.base, 58u);

  uint32_t base = 0;
  // StoreInChart reports through base where it put the database, and the chart form cannot be
  // bound without that position.
  std::vector<uint8_t> chart = sxwriter::StoreInChart(image, &base);
  ASSERT_EQ(BindInMemory(&ctx, chart, SX_FORM_CHART, base), QMX_SUCCESS);
  ExpectBound(ctx, 0);
  EXPECT_EQ(sx_GetChartFormat(&ctx), SX_FORM_CHART);

  // Form 3 with and without the leading chart-information record.
  ASSERT_EQ(BindInMemory(&ctx, sxwriter::StoreAsCompanion(ThreeSites(), true, 140), SX_FORM_COMPANION, 0), QMX_SUCCESS);
  ExpectBound(ctx, 0);
  ASSERT_EQ(BindInMemory(&ctx, sxwriter::StoreAsCompanion(ThreeSites(), false), SX_FORM_COMPANION, 0), QMX_SUCCESS);
  ExpectBound(ctx, 0);

  uint32_t at = 0;
  EXPECT_EQ(sx_GetTableAddr(&ctx, SX_SEC_ITEM_CODES, &at, 0), QMX_SUCCESS);
  EXPECT_EQ(at, ctx.section[SX_SLOT_ITEM_CODES].start);
  // Asking for a section the database does not hold also sets the output to 0, so the address left
  // by the call before is not taken for a tide table.
  EXPECT_EQ(sx_GetTableAddr(&ctx, SX_SEC_TIDES, &at, 0), SX_NO_SECTION);
  EXPECT_EQ(at, 0u);
}

TEST(SxBinding, MalformedStorageGivesWarnings)
{
  std::vector<uint8_t> image = sxwriter::Build(ThreeSites());
  SerrindexContext ctx;

  std::vector<uint8_t> file = sxwriter::StoreAsFile(image);
  file[0] = 57;  // header length
  EXPECT_EQ(BindInMemory(&ctx, file, SX_FORM_FILE, 0), SX_BAD_HEADER);
  file = sxwriter::StoreAsFile(image);
  // The base drops from 58 to 10, which lies inside the header itself.
  file[54] = 10;  // base below the header
  EXPECT_EQ(BindInMemory(&ctx, file, SX_FORM_FILE, 0), SX_BAD_HEADER);
  file = sxwriter::StoreAsFile(image);
  // A wrong magic counts as no database at all, not as a damaged one, and leaves the context
  // unbound with chart at -1.
  file[4] ^= 1;  // magic
  EXPECT_EQ(BindInMemory(&ctx, file, SX_FORM_FILE, 0), SX_NOT_PRESENT);
  EXPECT_EQ(ctx.chart, -1);

  // A form-2 database in a file that is not a chart.
  EXPECT_EQ(BindInMemory(&ctx, sxwriter::StoreAsFile(image), SX_FORM_CHART, 58), SX_NOT_PRESENT);

  // Nine sections listed, section 8 missing: the listed ones stay recorded.
  sxwriter::Database db = ThreeSites();
  // Section 8 is the one behind the positions slot. Binding fails, yet the names and item codes
  // that were listed keep their addresses, so a caller must go by the status and not by a slot
  // that is filled.
  db.omit = {8};
  db.extraDirectory = {0x7FFFFFF0u};  // a tenth entry pointing out of the file
  EXPECT_EQ(BindAsFile(&ctx, db), SX_BAD_DIRECTORY);
  EXPECT_EQ(ctx.section[SX_SLOT_POSITIONS].start, 0u);
  EXPECT_NE(ctx.section[SX_SLOT_NAMES].start, 0u);
  EXPECT_NE(ctx.section[SX_SLOT_ITEM_CODES].start, 0u);
  EXPECT_TRUE(sx_IsDataError(SX_BAD_DIRECTORY));
  // SX_MORE is not success either, but it reports a list that goes on, so it must not be counted
  // among the data errors.
  EXPECT_FALSE(sx_IsDataError(SX_MORE));

  // Eight sections or fewer.
  db = ThreeSites();
  db.extra.clear();
  db.omit = {8, 9};
  EXPECT_EQ(BindAsFile(&ctx, db), SX_BAD_DIRECTORY);
}

TEST(SxBinding, RebindingClearsEverySection)
{
  SerrindexContext ctx;
  ASSERT_EQ(BindAsFile(&ctx, ThreeSites()), QMX_SUCCESS);
  // Setting a language is what fills the tokens slot. It is done here so that the second binding
  // has something left over to clear.
  ASSERT_EQ(sx_SetLanguage(&ctx, 2), QMX_SUCCESS);
  EXPECT_NE(ctx.section[SX_SLOT_TOKENS].start, 0u);
  EXPECT_EQ(sx_ItemToDataPresence(&ctx), QMX_SUCCESS);

  sxwriter::Database other = ThreeSites();
  other.extra.clear();
  std::vector<uint8_t> file = sxwriter::StoreAsFile(sxwriter::Build(other));
  LoadAsBaseMap(file);
  // The used context goes straight into the second read with no reset between, so the clearing has
  // to come from sx_ReadSXTableAddr. An address kept from the first database would point into the
  // wrong file.
  ASSERT_EQ(sx_ReadSXTableAddr(&ctx, 0), QMX_SUCCESS);
  EXPECT_EQ(ctx.section[SX_SLOT_TOKENS].start, 0u);
  EXPECT_EQ(ctx.section[SX_SLOT_ITEM_CODES].start, 0u);
  EXPECT_EQ(sx_ItemToDataPresence(&ctx), SX_NO_ITEM_SECTION);

  // Reset: unbound, queries answer "not present".
  sx_ResetSXTable(&ctx);
  uint16_t word = 0;
  EXPECT_EQ(sx_GetPortFlag(&ctx, 1, &word), SX_NOT_PRESENT);
  EXPECT_EQ(ctx.siteType, SX_SITE_ALL);
  EXPECT_EQ(ctx.form, SX_FORM_CHART);
}

TEST(SxSites, QualifiersAndSiteWords)
{
  SerrindexContext ctx;
  ASSERT_EQ(BindAsFile(&ctx, ThreeSites()), QMX_SUCCESS);
  int32_t code = 0, qualifier = 0;
  uint32_t offset = 0;
  // The site section has a 12-byte header and 12-byte records, so site 3 starts at 12 + 2 * 12 =
  // 36. sx_CalcPortCode goes the other way, from that offset back to site 3.
  EXPECT_EQ(sx_GetPortHeaderPos(&ctx, 3, &offset), QMX_SUCCESS);
  EXPECT_EQ(offset, 12u + 2 * 12);
  EXPECT_EQ(sx_CalcPortCode(&ctx, offset, &code, &qualifier), QMX_SUCCESS);
  EXPECT_EQ(code, 3);
  EXPECT_EQ(qualifier, SX_QUALIFIER_TIDES);

  // The kind sits above the low five bits of the site word, which do not count: 57 << 5 | 31 is
  // 1855 and still gives qualifier 10. Kinds 3 and 127 are unknown; they set the qualifier to 0,
  // so no value from the case before survives.
  struct Case {
    uint16_t word;
    int32_t qualifier;
    QMX_Status status;
  } cases[] = {
      {0 << 5, 1, QMX_SUCCESS},        {1 << 5, 2, QMX_SUCCESS},      {2 << 5, 4, QMX_SUCCESS},
      {9 << 5, 3, QMX_SUCCESS},        {17 << 5, 5, QMX_SUCCESS},     {25 << 5, 6, QMX_SUCCESS},
      {33 << 5, 7, QMX_SUCCESS},       {41 << 5, 8, QMX_SUCCESS},     {49 << 5, 9, QMX_SUCCESS},
      {57 << 5 | 31, 10, QMX_SUCCESS}, {3 << 5, 0, SX_BAD_SITE_KIND}, {127 << 5, 0, SX_BAD_SITE_KIND},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(sx_ConvertSiteQualifier(c.word, &qualifier), c.status) << c.word;
    EXPECT_EQ(qualifier, c.qualifier) << c.word;
  }

  uint16_t word = 0;
  EXPECT_EQ(sx_GetPortFlag(&ctx, 1, &word), QMX_SUCCESS);
  EXPECT_EQ(word, sxwriter::SiteWord(0, 5));
  // The word is delivered even when the status refuses the site.
  EXPECT_EQ(sx_GetPortFlag(&ctx, 3, &word), SX_OTHER_QUALIFIER);  // tide site, ports filter
  EXPECT_EQ(word, sxwriter::SiteWord(17, 5));
  ASSERT_EQ(sx_SetFilterQualifier(&ctx, SX_QUALIFIER_TIDES), QMX_SUCCESS);
  EXPECT_EQ(sx_GetPortFlag(&ctx, 1, &word), QMX_SUCCESS);  // filter 5 is not compared
  // Unlike sx_GetPortFlag, this query does compare a tide filter, so the port site is refused.
  EXPECT_EQ(sx_GetSiteQualifier(&ctx, 1, &qualifier), SX_OTHER_QUALIFIER);
  EXPECT_EQ(sx_GetSiteQualifier(&ctx, 3, &qualifier), QMX_SUCCESS);

  int32_t pass = 0;
  ctx.siteType = SX_SITE_PRIMARY;
  // The answer is in pass; the status stays success for a site that is filtered out. Sites 1 and 2
  // are ports while the filter is still set to tides, so the type is judged without the qualifier.
  EXPECT_EQ(sx_SelectSiteByType(&ctx, 2, &pass), QMX_SUCCESS);
  EXPECT_EQ(pass, 0);  // Marina has a main port
  EXPECT_EQ(sx_SelectSiteByType(&ctx, 1, &pass), QMX_SUCCESS);
  EXPECT_EQ(pass, 1);
  ctx.siteType = SX_SITE_SECONDARY;
  EXPECT_EQ(sx_SelectSiteByType(&ctx, 2, &pass), QMX_SUCCESS);
  EXPECT_EQ(pass, 1);
}

TEST(SxSites, FiltersPositionTheNameScan)
{
  // Names in index order: Alpha(1), Bravo(2, tide), Charlie(3), Delta(4, tide).
  sxwriter::Database db = Catalogue();
  db.sites = {PortSite("Alpha", 1, 1), PortSite("Bravo", 2, 2, 17), PortSite("Charlie", 3, 3),
              PortSite("Delta", 4, 4, 17)};
  SerrindexContext ctx;
  ASSERT_EQ(BindAsFile(&ctx, db), QMX_SUCCESS);

  // Without a caller's state the result goes to ctx.scan. Positions count from 0 in name order:
  // Bravo is 1 and Delta 3. A forward walk starts at the first match and a backward walk at the
  // last.
  ASSERT_EQ(sx_SetSiteFilters(&ctx, SX_QUALIFIER_TIDES, SX_SITE_ALL, nullptr), QMX_SUCCESS);
  EXPECT_EQ(ctx.scan.first, 1);
  EXPECT_EQ(ctx.scan.last, 3);
  EXPECT_EQ(ctx.scan.forward, 1);
  EXPECT_EQ(ctx.scan.backward, 3);

  // The sevens show that all four fields are written.
  SxNameScan state{7, 7, 7, 7};
  ASSERT_EQ(sx_SetSiteFilters(&ctx, SX_QUALIFIER_PORTS, SX_SITE_ALL, &state), QMX_SUCCESS);
  EXPECT_EQ(state.first, 0);
  EXPECT_EQ(state.last, 2);
  // A qualifier that no site has leaves a caller's state at zeros.
  state = {7, 7, 7, 7};
  // Success does not mean that a site matched.
  ASSERT_EQ(sx_SetSiteFilters(&ctx, 8, SX_SITE_ALL, &state), QMX_SUCCESS);
  EXPECT_EQ(state.first, 0);
  EXPECT_EQ(state.last, 0);
  EXPECT_EQ(state.backward, 0);
  EXPECT_EQ(state.forward, 0);

  // A site of unknown kind fails every query that visits it.
  db.sites[2].word = sxwriter::SiteWord(3, 5);
  ASSERT_EQ(BindAsFile(&ctx, db), QMX_SUCCESS);
  EXPECT_EQ(sx_SetSiteFilters(&ctx, SX_QUALIFIER_PORTS, SX_SITE_ALL, nullptr), SX_BAD_SITE_KIND);
}

TEST(SxLanguages, LanguagesAndGraphicModes)
{
  sxwriter::Database db = ThreeSites();
  db.languages.push_back({9, std::string(40, 'x'), {"a"}});
  SerrindexContext ctx;
  ASSERT_EQ(BindAsFile(&ctx, db), QMX_SUCCESS);

  // Room for the count and three entries of at most 33 numbers: a code, 31 characters and the
  // terminator. Entries are packed, not spaced 33 apart. English fills list[2] to list[8], its
  // zero is at 9 and the next code at 10. The second name has 8 characters, which puts the third
  // code at 20 and its name at 21.
  std::vector<int32_t> list(1 + 3 * 33, -1);
  ASSERT_EQ(sx_GetSupportedLanguage(&ctx, list.data(), 3), QMX_SUCCESS);
  ASSERT_EQ(list[0], 3);
  EXPECT_EQ(list[1], 1);
  std::string name;
  size_t w = 2;
  while (list[w] != 0) name += static_cast<char>(list[w++]);
  EXPECT_EQ(name, "English");
  EXPECT_EQ(list[w + 1], 2);
  // The third name is cut to 31 characters and terminated.
  size_t third = w + 12;
  EXPECT_EQ(list[third - 1], 9);
  EXPECT_EQ(list[third + 31], 0);
  // With room for two languages the list holds two complete entries, and SX_MORE tells that others
  // exist.
  EXPECT_EQ(sx_GetSupportedLanguage(&ctx, list.data(), 2), SX_MORE);
  EXPECT_EQ(list[0], 2);

  EXPECT_EQ(sx_SetLanguage(&ctx, 5), SX_UNKNOWN_LANGUAGE);
  EXPECT_EQ(sx_SetLanguage(&ctx, 2), QMX_SUCCESS);
  EXPECT_EQ(ctx.section[SX_SLOT_TOKENS].count, 8u);

  int32_t modes[3];
  // The first number is the count, so a limit of 2 needs an array of three.
  EXPECT_EQ(sx_GetSupportedGrphMode(&ctx, modes, 2), QMX_SUCCESS);
  EXPECT_EQ(modes[0], 2);
  EXPECT_EQ(modes[1], 1);
  EXPECT_EQ(modes[2], 2);
  EXPECT_EQ(sx_GetSupportedGrphMode(&ctx, modes, 1), SX_MORE);
  EXPECT_EQ(sx_SetGrphMode(&ctx, 3), SX_UNKNOWN_GRAPHIC_MODE);
  EXPECT_EQ(sx_SetGrphMode(&ctx, 2), QMX_SUCCESS);
  EXPECT_EQ(ctx.section[SX_SLOT_ICONS].entrySize, 6u);

  // A language name that runs past the end of section 2.
  std::vector<uint8_t> file = sxwriter::StoreAsFile(sxwriter::Build(db));
  LoadAsBaseMap(file);
  SerrindexContext cut = ctx;
  // The section now ends 39 bytes in: the 12-byte header, three 8-byte language entries and 3
  // bytes of names, too few for English with its end. The change is made on a copy so that ctx
  // keeps its true bounds.
  cut.section[SX_SLOT_LANGUAGES].end = cut.section[SX_SLOT_LANGUAGES].start + 12 + 3 * 8 + 3;
  EXPECT_EQ(sx_GetSupportedLanguage(&cut, list.data(), 3), SX_LIST_OVERRUN);
}
