// Port database services: tokens and icons, the catalogue, the service tree
// of a site with shared groups and small node arrays, item ids, service data
// records and common data.
#include <gtest/gtest.h>

#include <cstring>

#include "chart/ports/sx_services.h"
#include "chart/ports/sx_sites.h"
#include "chart/tests/sx_fixture.h"

namespace {

// A list holds its count and then pairs of kind and code, where kind 0 is a group and 1 an item.
// Going by the count leaves out whatever an earlier, longer answer left behind it.
std::vector<std::pair<int32_t, int32_t>> Pairs(const std::vector<int32_t> &list)
{
  std::vector<std::pair<int32_t, int32_t>> out;
  for (int32_t k = 0; k < list[0]; ++k) out.push_back({list[1 + 2 * k], list[2 + 2 * k]});
  return out;
}

using P = std::vector<std::pair<int32_t, int32_t>>;

// Item code 13 (tides) is item 4, stored in section 13 with two records; the
// second has 100 data bytes.
sxwriter::Database WithData()
{
  sxwriter::Database db = Catalogue();
  std::vector<uint8_t> hundred(100);
  // Each byte equals its own position, so a value read back shows where the copy started.
  for (size_t k = 0; k < hundred.size(); ++k) hundred[k] = static_cast<uint8_t>(k);
  // Item code 14 leads to item 1, for which no table is stored. That gives the case of a known
  // code without data. These codes must stay first in extra, since a test erases the first element
  // to remove them.
  db.extra.push_back(sxwriter::ItemCodes({{13, 4}, {14, 1}}));
  db.extra.push_back(sxwriter::RecordTable(13, {{7, 0x21, 0x12345678, {1, 2, 3}}, {8, 0x22, 99, hundred}}));
  db.extra.push_back(sxwriter::CommonData({{0, {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}}, {5, {9, 9}}}));
  db.sites.push_back(PortSite("STATION", 0, 0, 17));
  // Offset 18 is the second record: entries start at 12 and are 6 bytes long. Item 1 has offset 0,
  // listed but without data.
  db.sites[0].services = {{4, 18}, {1, 0}};
  db.sites.push_back(PortSite("PORT", 10, 0));
  return db;
}

}  // namespace

TEST(SxServices, TokensAndIcons)
{
  SerrindexContext ctx;
  ASSERT_EQ(BindAsFile(&ctx, Catalogue()), QMX_SUCCESS);
  char text[32];
  EXPECT_EQ(sx_GetToken(&ctx, 1, 2, text, sizeof text), SX_NO_SECTION);  // no language bound
  ASSERT_EQ(sx_SetLanguage(&ctx, 1), QMX_SUCCESS);
  EXPECT_EQ(sx_GetToken(&ctx, 1, 2, text, sizeof text), QMX_SUCCESS);
  EXPECT_STREQ(text, "Diesel");
  // The size counts the terminator, so 4 leaves three characters. A cut text is still a success.
  EXPECT_EQ(sx_GetToken(&ctx, 0, 2, text, 4), QMX_SUCCESS);
  EXPECT_STREQ(text, "Eng");
  // Codes count from 1. The first argument chooses between groups, 0, and items, 1, and each has
  // its own upper limit.
  EXPECT_EQ(sx_GetToken(&ctx, 1, 0, text, sizeof text), SX_CODE_RANGE);
  EXPECT_EQ(sx_GetToken(&ctx, 0, 3, text, sizeof text), SX_CODE_RANGE);
  ASSERT_EQ(sx_SetLanguage(&ctx, 2), QMX_SUCCESS);
  EXPECT_EQ(sx_GetToken(&ctx, 1, 2, text, sizeof text), QMX_SUCCESS);
  EXPECT_STREQ(text, "Gasolio");
  EXPECT_EQ(sx_GetTokenStringById(&ctx, 7, text, sizeof text), QMX_SUCCESS);
  EXPECT_STREQ(text, "Telefono");
  EXPECT_EQ(sx_GetTokenStringById(&ctx, 9, text, sizeof text), SX_CODE_RANGE);

  int32_t token = 0, iconNumber = 0;
  EXPECT_EQ(sx_GetTokenCode(&ctx, 1, 3, &token), QMX_SUCCESS);
  EXPECT_EQ(token, 5);
  EXPECT_EQ(sx_GetIconCode(&ctx, 0, 2, &iconNumber), QMX_SUCCESS);
  EXPECT_EQ(iconNumber, 2);
  EXPECT_EQ(sx_GetIconCode(&ctx, 1, 6, &iconNumber), SX_CODE_RANGE);

  static SxIcon icon;
  EXPECT_EQ(sx_GetIcon(&ctx, 1, 1, &icon), SX_NO_SECTION);  // no graphic mode bound
  ASSERT_EQ(sx_SetGrphMode(&ctx, 1), QMX_SUCCESS);
  // Item 1 leads to icon number 3, and that entry of the bound graphic mode has code 103.
  // sx_GetStandardIcon below skips this step and looks for the code itself.
  ASSERT_EQ(sx_GetIcon(&ctx, 1, 1, &icon), QMX_SUCCESS);  // icon number 3
  EXPECT_EQ(icon.code, 103);
  ASSERT_EQ(icon.count, 8);
  EXPECT_EQ(icon.bytes[0], 7);
  EXPECT_EQ(icon.bytes[1], 0);
  ASSERT_EQ(sx_GetStandardIcon(&ctx, 102, &icon), QMX_SUCCESS);
  EXPECT_EQ(icon.bytes[1], 9);
  EXPECT_EQ(sx_GetStandardIcon(&ctx, 104, &icon), SX_NO_ICON);
}

TEST(SxServices, CatalogueScans)
{
  SerrindexContext ctx;
  ASSERT_EQ(BindAsFile(&ctx, Catalogue()), QMX_SUCCESS);
  std::vector<int32_t> list(1 + 2 * 4);
  // The limit counts pairs, so 4 needs 1 + 2 * 4 numbers. Principal services are the groups and
  // items with no group above them: items 2, 3 and 5 lie under groups and are left out.
  ASSERT_EQ(sx_GetAllPrincipalServices(&ctx, list.data(), 4), QMX_SUCCESS);
  EXPECT_EQ(Pairs(list), (P{{0, 1}, {1, 1}, {1, 4}}));
  EXPECT_EQ(sx_GetAllPrincipalServices(&ctx, list.data(), 2), SX_LIST_FULL);
  // A full list still holds the pairs that fitted, with a matching count.
  EXPECT_EQ(Pairs(list), (P{{0, 1}, {1, 1}}));
  ASSERT_EQ(sx_GetAllSubServices(&ctx, 0, 1, list.data(), 4), QMX_SUCCESS);
  // Direct children only: item 2 is under group 2, so it does not show under group 1.
  EXPECT_EQ(Pairs(list), (P{{0, 2}, {1, 3}, {1, 5}}));
  EXPECT_EQ(sx_GetAllSubServices(&ctx, 1, 1, list.data(), 4), SX_NOT_A_GROUP);
  EXPECT_EQ(sx_GetAllSubServices(&ctx, 0, 9, list.data(), 4), SX_GROUP_EMPTY);
}

TEST(SxServices, ServiceTreeWithSharedGroups)
{
  sxwriter::Database db = Catalogue();
  db.sites.push_back(PortSite("TWO OF A GROUP", 0, 0));
  db.sites[0].services = {{3, 0}, {5, 0}, {1, 0}};
  db.sites.push_back(PortSite("SHARED CHAIN", 1, 0));
  db.sites[1].services = {{2, 0}, {3, 0}};
  db.sites.push_back(PortSite("DEEP", 2, 0));
  db.sites[2].services = {{2, 0}};
  db.sites.push_back(PortSite("NONE", 3, 0));
  db.sites.push_back(PortSite("TIDE", 4, 0, 17));
  db.sites[4].services = {{4, 0}};
  SerrindexContext ctx;
  ASSERT_EQ(BindAsFile(&ctx, db), QMX_SUCCESS);
  ServiceTreeNode nodes[16];
  std::vector<int32_t> list(1 + 2 * 8);

  // Two items of group 1 and one item without a group.
  ASSERT_EQ(sx_GetPortSXServices(&ctx, 1, nodes, 16), QMX_SUCCESS);
  ASSERT_EQ(sx_GetPortPrincipalServices(&nodes[0], list.data(), 8), QMX_SUCCESS);
  // What was added last comes first. The site lists items 3, 5 and 1; item 3 brings in group 1,
  // item 5 joins it and item 1 goes in front of the group. Under group 1, item 5 comes before item
  // 3 for the same reason.
  EXPECT_EQ(Pairs(list), (P{{1, 1}, {0, 1}}));
  ASSERT_EQ(sx_GetPortSubServices(&nodes[0], 0, 1, list.data(), 8), QMX_SUCCESS);
  EXPECT_EQ(Pairs(list), (P{{1, 5}, {1, 3}}));
  EXPECT_EQ(sx_GetPortPrincipalServices(&nodes[0], list.data(), 1), SX_LIST_FULL);

  // Item 2 brings the chain group 2 - group 1; item 3 joins group 1.
  ASSERT_EQ(sx_GetPortSXServices(&ctx, 2, nodes, 16), QMX_SUCCESS);
  ASSERT_EQ(sx_GetPortPrincipalServices(&nodes[0], list.data(), 8), QMX_SUCCESS);
  EXPECT_EQ(Pairs(list), (P{{0, 1}}));
  ASSERT_EQ(sx_GetPortSubServices(&nodes[0], 0, 1, list.data(), 8), QMX_SUCCESS);
  EXPECT_EQ(Pairs(list), (P{{1, 3}, {0, 2}}));
  ASSERT_EQ(sx_GetPortSubServices(&nodes[0], 0, 2, list.data(), 8), QMX_SUCCESS);
  EXPECT_EQ(Pairs(list), (P{{1, 2}}));
  // An item has nothing below it, and group 7 is not in this site's tree; both give the same
  // answer.
  EXPECT_EQ(sx_GetPortSubServices(&nodes[0], 1, 2, list.data(), 8), SX_NO_SUBSERVICES);
  EXPECT_EQ(sx_GetPortSubServices(&nodes[0], 0, 7, list.data(), 8), SX_NO_SUBSERVICES);

  // One item under a two-level chain needs 3 nodes besides the root.
  ASSERT_EQ(sx_GetPortSXServices(&ctx, 3, nodes, 3), SX_LIST_FULL);
  // With 3 nodes in all, two are left after the root and item 2 needs three: itself and groups 2
  // and 1. None of the chain is linked, so the tree has no group without its item.
  EXPECT_EQ(nodes[0].firstChild, nullptr);
  EXPECT_EQ(sx_GetPortPrincipalServices(&nodes[0], list.data(), 8), SX_NO_SUBSERVICES);
  EXPECT_EQ(sx_GetPortSXServices(&ctx, 3, nodes, 4), QMX_SUCCESS);
  // Dropping one service keeps the ones that fit.
  EXPECT_EQ(sx_GetPortSXServices(&ctx, 2, nodes, 3), SX_LIST_FULL);
  ASSERT_EQ(sx_GetPortPrincipalServices(&nodes[0], list.data(), 8), QMX_SUCCESS);
  EXPECT_EQ(Pairs(list), (P{{0, 1}}));
  ASSERT_EQ(sx_GetPortSubServices(&nodes[0], 0, 1, list.data(), 8), QMX_SUCCESS);
  EXPECT_EQ(Pairs(list), (P{{1, 3}}));

  EXPECT_EQ(sx_GetPortSXServices(&ctx, 4, nodes, 16), SX_NO_SERVICES);
  EXPECT_EQ(sx_GetPortSXServices(&ctx, 5, nodes, 16), SX_OTHER_QUALIFIER);
}

TEST(SxServices, ServiceDataRecordsAndCommonData)
{
  SerrindexContext ctx;
  ASSERT_EQ(BindAsFile(&ctx, WithData()), QMX_SUCCESS);
  // A binding starts with the ports filter, under which the tide station would be refused.
  ASSERT_EQ(sx_SetFilterQualifier(&ctx, SX_QUALIFIER_TIDES), QMX_SUCCESS);
  int32_t item = 0;
  ASSERT_EQ(sx_GetItemId(&ctx, SX_ITEM_TIDES, &item), QMX_SUCCESS);
  EXPECT_EQ(item, 4);
  EXPECT_EQ(sx_GetItemId(&ctx, 99, &item), SX_UNKNOWN_ITEM);
  uint32_t table = 0;
  EXPECT_EQ(sx_GetServiceTableAddr(&ctx, 4, &table), QMX_SUCCESS);
  EXPECT_NE(table, 0u);
  EXPECT_EQ(sx_GetServiceTableAddr(&ctx, 1, &table), SX_NO_SECTION);  // code 14 has no table
  EXPECT_EQ(sx_GetServiceTableAddr(&ctx, 3, &table), SX_NO_ENTRY);

  uint32_t offset = 0;
  ASSERT_EQ(sx_CheckPortDataService(&ctx, 1, 4, &offset), QMX_SUCCESS);
  EXPECT_EQ(offset, 18u);
  // Two ways of having no data: an item listed with offset 0 gives SX_NO_DATA, while one the site
  // does not list gives success with offset 0. A caller has to check the offset as well as the
  // status.
  EXPECT_EQ(sx_CheckPortDataService(&ctx, 1, 1, &offset), SX_NO_DATA);
  EXPECT_EQ(sx_CheckPortDataService(&ctx, 1, 3, &offset), QMX_SUCCESS);
  EXPECT_EQ(offset, 0u);  // not listed: no data
  EXPECT_EQ(sx_CheckPortDataService(&ctx, 2, 3, &offset), SX_OTHER_QUALIFIER);

  uint32_t format = 0, length = 0, word = 0, value = 0;
  ASSERT_EQ(sx_GetPortServiceDataInfo(&ctx, 4, 12, &format, &length, &word, &value), QMX_SUCCESS);
  EXPECT_EQ(format, 7u);
  EXPECT_EQ(length, 3u);
  EXPECT_EQ(word, 0x21u);
  EXPECT_EQ(value, 0x12345678u);
  // The two entries take up bytes 12 to 23, so 0 and 11 fall before them, 24 just after the last
  // and 1000 far outside.
  for (uint32_t bad : {0u, 11u, 24u, 1000u})
    EXPECT_EQ(sx_GetPortServiceDataInfo(&ctx, 4, bad, &format, &length, &word, &value), SX_BAD_DATA_OFFSET) << bad;

  // A buffer of 4 on a record of 100 data bytes, into the tide engine's area.
  ASSERT_EQ(sx_GetPortServiceData(&ctx, 4, 18, &length, &ctx.tide.recordCount, 4), QMX_SUCCESS);
  EXPECT_EQ(length, 100u);
  EXPECT_EQ(ctx.tide.recordCount, 4u);
  EXPECT_EQ(ctx.tide.record[3], 3);
  // From 97 only 3 of the 50 bytes asked for remain. The start moves on to 100, the record length,
  // ready for a next call.
  uint32_t start = 97;
  ASSERT_EQ(sx_GetPortServiceDataOffset(&ctx, 4, 18, &start, &ctx.tide.recordCount, 50), QMX_SUCCESS);
  EXPECT_EQ(start, 100u);
  EXPECT_EQ(ctx.tide.recordCount, 3u);
  EXPECT_EQ(ctx.tide.record[0], 97);

  uint8_t counted[4 + 16];
  ASSERT_EQ(sx_GetCommonData(&ctx, 0, counted, 12), QMX_SUCCESS);
  uint32_t n;
  std::memcpy(&n, counted, 4);
  EXPECT_EQ(n, 12u);
  EXPECT_EQ(counted[4 + 8], 3);
  // Starts at byte 4 of the 12, so 8 are copied though 16 would fit, and the first of them is the
  // 2.
  ASSERT_EQ(sx_GetnCommonData(&ctx, 0, 4, 16, counted), QMX_SUCCESS);
  std::memcpy(&n, counted, 4);
  EXPECT_EQ(n, 8u);
  EXPECT_EQ(counted[4], 2);
  EXPECT_EQ(sx_GetCommonData(&ctx, 3, counted, 12), SX_NO_ENTRY);

  // Without section 11.
  sxwriter::Database db = WithData();
  // The database binds without item codes, but the lookups that go through them fail. That
  // includes common data, though its own section is still stored.
  db.extra.erase(db.extra.begin());
  ASSERT_EQ(BindAsFile(&ctx, db), QMX_SUCCESS);
  EXPECT_EQ(sx_GetItemId(&ctx, SX_ITEM_TIDES, &item), SX_NO_ITEM_SECTION);
  EXPECT_EQ(sx_CheckPortDataService(&ctx, 1, 4, &offset), SX_NO_ITEM_SECTION);
  EXPECT_EQ(sx_GetCommonData(&ctx, 0, counted, 12), SX_NO_ITEM_SECTION);
}
