// Chart texts and source data: the text-block index and its binary search,
// the linear search beyond a full index, languages with the fallback to the
// first one, system texts, buffer sizes, 16-bit texts, more languages than
// the context holds, and source records with their covered areas.
#include <gtest/gtest.h>

#include <string>

#include "chart/records/ch2_source.h"
#include "chart/records/ch2_text.h"
#include "chart/tests/content_test_util.h"

using chartwriter::LanguageBlocks;
using chartwriter::TextEntry;

namespace {

std::string Text(uint32_t id, const ResourceContext *rc, QMX_Status *status, uint32_t size = 64)
{
  char buffer[256];
  uint32_t length = size;
  *status = ch2_GetResourceText(id, rc, buffer, &length);
  return std::string(buffer, *status == QMX_SUCCESS || *status == CH2_SYSTEM_TEXT ? length : 0);
}

// Blocks of three texts each: block b holds ids 100 + 10b .. 102 + 10b.
std::vector<std::vector<TextEntry>> Blocks(int n, const std::string &tag)
{
  std::vector<std::vector<TextEntry>> blocks;
  for (int b = 0; b < n; ++b) {
    std::vector<TextEntry> block;
    for (int k = 0; k < 3; ++k) {
      uint16_t id = static_cast<uint16_t>(100 + 10 * b + k);
      block.push_back({id, tag + std::to_string(id)});
    }
    blocks.push_back(block);
  }
  return blocks;
}

ResourceContext &Context()
{
  static ResourceContext rc;
  return rc;
}

}  // namespace

// Two languages: the second selected by its code; its texts through the
// index, a text only in the first through the fallback; an unknown code.
TEST(ChartTextIndex, LanguagesIndexAndFallback)
{
  chartwriter::ContentChart c;
  LanguageBlocks en{"EN", 0, Blocks(40, "en"), true};
  en.blocks.push_back({{5000, "only in English"}});
  LanguageBlocks it{"IT", 0, Blocks(40, "it")};
  it.blocks[7].erase(it.blocks[7].begin() + 1);  // id 171 missing in Italian
  c.languages = {en, it};
  contenttest::LoadChart(chartwriter::BuildContentChart(c));
  ResourceContext &rc = Context();
  ctk2r_InitResourceContext(&rc);
  uint32_t count = 0;
  ASSERT_EQ(ctk2r_LoadResourceContext(&rc, 0, &count), QMX_SUCCESS);
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(rc.blockCount, 41u);                                      // the record between blocks is passed over
  EXPECT_EQ(ctk2r_LoadResourceContext(&rc, 0, &count), QMX_SUCCESS);  // same chart: kept

  QMX_Status s;
  for (int b = 0; b < 40; ++b) {
    for (int k = 0; k < 3; ++k) {
      uint32_t id = 100 + 10 * b + k;
      EXPECT_EQ(Text(id, &rc, &s), "en" + std::to_string(id));
      EXPECT_EQ(s, QMX_SUCCESS);
    }
  }
  EXPECT_EQ(Text(105, &rc, &s), "");  // between two ids of the index
  EXPECT_EQ(s, CH2_TEXT_NOT_FOUND);
  EXPECT_EQ(Text(6000, &rc, &s), "");
  EXPECT_EQ(s, CH2_TEXT_NOT_FOUND);

  EXPECT_EQ(ch2_SetLanguage("IT", &rc), QMX_SUCCESS);
  EXPECT_EQ(rc.language, 1);
  char code[2];
  ASSERT_EQ(ch2_GetLanguage(code, &rc), QMX_SUCCESS);
  EXPECT_EQ(std::string(code, 2), "IT");
  EXPECT_EQ(Text(100, &rc, &s), "it100");
  EXPECT_EQ(Text(172, &rc, &s), "it172");
  EXPECT_EQ(Text(171, &rc, &s), "en171");  // fallback to the first language
  EXPECT_EQ(s, QMX_SUCCESS);
  EXPECT_EQ(Text(5000, &rc, &s), "only in English");
  EXPECT_EQ(ch2_SetLanguage("FR", &rc), CH2_NO_LANGUAGE);
  EXPECT_EQ(rc.language, 1);

  rc.language = 5;
  EXPECT_EQ(ch2_LoadTextResourceTable(&rc), CH2_ERR_LANGUAGE);
}

// System texts for ids up to 8 without reading the chart; buffers shorter
// than the text; a 16-bit text of odd length reports the bytes copied.
TEST(ChartTextIndex, SystemTextsBuffersAndWideTexts)
{
  chartwriter::ContentChart c;
  std::string long25 = "Twenty-five characters!!!";
  LanguageBlocks wide{"DE", 1, {{{20, "Hafen"}, {21, long25}}}};
  LanguageBlocks odd{"XX", 1, {{{30, "1234567"}}}, false, true};
  c.languages = {wide, odd};
  contenttest::LoadChart(chartwriter::BuildContentChart(c));
  ResourceContext &rc = Context();
  ctk2r_InitResourceContext(&rc);
  uint32_t count = 0;
  ASSERT_EQ(ctk2r_LoadResourceContext(&rc, 0, &count), QMX_SUCCESS);

  QMX_Status s;
  EXPECT_EQ(Text(5, &rc, &s), "Beacon tower");
  EXPECT_EQ(s, CH2_SYSTEM_TEXT);
  EXPECT_EQ(Text(1, &rc, &s, 4), "Data");
  EXPECT_EQ(s, CH2_SYSTEM_TEXT);

  EXPECT_EQ(Text(20, &rc, &s), std::string("H\0a\0f\0e\0n\0", 10));
  char buffer[64];
  uint32_t length = 10;
  ASSERT_EQ(ch2_GetResourceText(21, &rc, buffer, &length), QMX_SUCCESS);
  EXPECT_EQ(length, 10u);
  EXPECT_EQ(std::string(buffer, 10), std::string("T\0w\0e\0n\0t\0", 10));

  ASSERT_EQ(ch2_SetLanguage("XX", &rc), QMX_SUCCESS);
  length = 64;
  ASSERT_EQ(ch2_GetResourceText(30, &rc, buffer, &length), QMX_SUCCESS);
  EXPECT_EQ(length, 6u);  // seven stored bytes: three whole units
  EXPECT_EQ(std::string(buffer, 6), "123456");
}

// More than 4500 text blocks: the first 4500 are indexed, the others are
// found by the linear search that starts at the first block not indexed.
TEST(ChartTextIndex, FullIndexSearchesTheRestLinearly)
{
  chartwriter::ContentChart c;
  std::vector<std::vector<TextEntry>> blocks;
  for (int b = 0; b < 4503; ++b) blocks.push_back({{static_cast<uint16_t>(10 + b), "t" + std::to_string(b)}});
  c.languages = {{"EN", 0, blocks}};
  std::vector<uint8_t> bytes = chartwriter::BuildContentChart(c);
  ASSERT_LT(bytes.size(), static_cast<size_t>(CHA_PLANI_SIZE));
  contenttest::LoadChart(bytes);
  ResourceContext &rc = Context();
  ctk2r_InitResourceContext(&rc);
  uint32_t count = 0;
  EXPECT_EQ(ctk2r_LoadResourceContext(&rc, 0, &count), CH2_TEXT_INDEX_FULL);
  EXPECT_EQ(rc.blockCount, 4500u);
  QMX_Status s;
  for (int b : {0, 2250, 4499, 4500, 4501, 4502}) {
    EXPECT_EQ(Text(10 + b, &rc, &s), "t" + std::to_string(b)) << b;
    EXPECT_EQ(s, QMX_SUCCESS);
  }
  EXPECT_EQ(Text(9000, &rc, &s), "");
  EXPECT_EQ(s, CH2_TEXT_NOT_FOUND);
}

// A directory of twelve languages keeps the first ten.
TEST(ChartTextIndex, MoreThanTenLanguagesAreCut)
{
  chartwriter::ContentChart c;
  for (int i = 0; i < 12; ++i) {
    std::string code = {static_cast<char>('A' + i), 'L'};
    c.languages.push_back({code, 0, {{{static_cast<uint16_t>(50 + i), code}}}});
  }
  contenttest::LoadChart(chartwriter::BuildContentChart(c));
  ResourceContext &rc = Context();
  ctk2r_InitResourceContext(&rc);
  uint32_t count = 0;
  ASSERT_EQ(ctk2r_LoadResourceContext(&rc, 0, &count), QMX_SUCCESS);
  EXPECT_EQ(count, 10u);
  EXPECT_EQ(rc.languageCount, 10u);
  EXPECT_EQ(ch2_SetLanguage("JL", &rc), QMX_SUCCESS);
  EXPECT_EQ(ch2_SetLanguage("KL", &rc), CH2_NO_LANGUAGE);
}

// Source records: walked in order, found by id, the covered area of 130
// pairs in batches of 64, 64 and 2; the end repeats until a restart.
TEST(SourceData, RecordsAndCoveredAreas)
{
  chartwriter::ContentChart c;
  c.withSources = true;
  auto source = [](uint16_t id, uint16_t text, const char *chars) {
    chartwriter::SourceSpec s;
    s.id = id, s.identText = text, s.authorityText = text + 1, s.editionText = text + 2, s.chars8 = chars;
    return s;
  };
  chartwriter::SourceSpec a = source(7, 100, "SRC-0007");
  chartwriter::SourceSpec b = source(9, 200, "SRC-0009");
  b.withArea = true;
  for (int i = 0; i < 130; ++i) b.area.push_back({1000 * i, -500 * i});
  chartwriter::SourceSpec d = source(12, 300, "SRC-0012");
  c.sources = {a, b, d};
  contenttest::LoadChart(chartwriter::BuildContentChart(c));

  SourceDataContext sc;
  ASSERT_EQ(ch2_LoadSourceDataContext(0, &sc), QMX_SUCCESS);
  SourceDataInfo info;
  std::vector<uint16_t> ids;
  QMX_Status s;
  for (s = ch2_GetSourceData(&sc, &info, 1); s == QMX_SUCCESS; s = ch2_GetSourceData(&sc, &info, 0))
    ids.push_back(info.id);
  EXPECT_EQ(s, CH2_NO_MORE_SOURCES);
  EXPECT_EQ(ids, (std::vector<uint16_t>{7, 9, 12}));
  EXPECT_EQ(ch2_GetSourceData(&sc, &info, 0), CH2_NO_MORE_SOURCES);
  EXPECT_EQ(ch2_GetSourceData(&sc, &info, 1), QMX_SUCCESS);
  EXPECT_EQ(info.id, 7);
  EXPECT_EQ(info.identificationText, 100);
  EXPECT_STREQ(info.chars27, "SRC-0007");
  EXPECT_EQ(info.kept[3], 4u);
  EXPECT_EQ(info.areaFlag, 0);

  ASSERT_EQ(ch2_GetSpecificSourceData(&sc, &info, 9), QMX_SUCCESS);
  EXPECT_EQ(info.authorityText, 201);
  EXPECT_EQ(info.areaLength, 1040);
  int32_t points[2 + CH2_AREA_BATCH_WORDS];
  std::vector<std::pair<int32_t, int32_t>> area;
  std::vector<int32_t> counts;
  std::vector<QMX_Status> statuses;
  do {
    s = ch2_GetSourceCoveredArea(&sc, points);
    statuses.push_back(s);
    counts.push_back(points[0] / 2);
    for (int32_t i = 0; i < points[0]; i += 2) area.push_back({points[2 + i], points[3 + i]});
  } while (s == 0x10008103u && statuses.size() < 10);
  EXPECT_EQ(counts, (std::vector<int32_t>{64, 64, 2}));
  EXPECT_EQ(statuses, (std::vector<QMX_Status>{0x10008103u, 0x10008103u, QMX_SUCCESS}));
  EXPECT_EQ(area, b.area);

  EXPECT_EQ(ch2_GetSpecificSourceData(&sc, &info, 12), QMX_SUCCESS);
  EXPECT_EQ(ch2_GetSpecificSourceData(&sc, &info, 13), CH2_NO_MORE_SOURCES);
  EXPECT_EQ(ch2_GetSpecificSourceData(&sc, &info, 0), CH2_ERR_NO_SOURCE);

  // A chart without source data.
  c.withSources = false;
  contenttest::LoadChart(chartwriter::BuildContentChart(c));
  EXPECT_EQ(ch2_LoadSourceDataContext(0, &sc), CH2_NO_SOURCE_DATA);
  EXPECT_EQ(sc.chart, -1);
  EXPECT_EQ(ch2_GetSourceData(&sc, &info, 1), CH2_NO_SOURCE_DATA);
  EXPECT_EQ(ch2_GetSourceCoveredArea(&sc, points), CH2_ERR_NO_SOURCE);
}
