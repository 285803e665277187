// Locating port-guide objects in the ".pp" and ".krm" companions of a chart
// on the card: one at a time, in batches in an area, and objects whose file
// is not their companion.
#include <gtest/gtest.h>

#include "chart/ports/sx_locate.h"
#include "chart/tests/card_fixture.h"
#include "chart/tests/chart_writer_attributes.h"
#include "chart/tests/sx_fixture.h"

namespace {

constexpr int32_t kUnit = 16384;

// A companion chart of one map whose class-1 points carry the identifiers.
std::vector<uint8_t> Companion(const std::vector<uint32_t> &ids)
{
  chartwriter::ContentChart c;
  c.maps.push_back({{0, 0, 400 * kUnit, 400 * kUnit, 400, 400}, {}});
  std::vector<chartwriter::Feature> fs;
  chartwriter::MaskEntry mask{};
  int32_t at = 100 * kUnit;
  for (uint32_t id : ids) {
    chartwriter::Feature f;
    f.type = 40;
    f.cls = 1;
    f.x = f.y = at;
    at += kUnit;
    f.attrs = chartwriter::EncodeAttributes(1, {chartwriter::Integer(CH2_ATTR_UNIQID, id)}, &mask);
    fs.push_back(f);
  }
  chartwriter::LayerItem item;
  item.layer.code = 40;
  item.layer.features = fs;
  item.layer.masks.push_back(mask);
  c.maps[0].layers = {item};
  return chartwriter::BuildContentChart(c);
}

sxwriter::Database Guide()
{
  sxwriter::Database db = Catalogue();
  db.extra.push_back(sxwriter::ItemCodes({{15, 6}, {16, 7}}));
  db.extra.push_back(sxwriter::FileNames({"harbour.PP", "HARBOUR.krm"}));
  db.extra.push_back(sxwriter::GuideObjects({
      {{215, {{1, 1000}, {1, 1001}}}, {214, {{2, 2000}, {2, 2001}, {2, 2099}}}},
      {{214, {{1, 1000}}}},  // a service object naming the photo-point file
  }));
  db.sites.push_back(PortSite("HARBOUR", 0, 0));
  db.sites[0].services = {{6, 12}};
  db.sites.push_back(PortSite("CROSSED", 1, 0));
  db.sites[1].services = {{6, 16}};
  return db;
}

}  // namespace

TEST_F(CardTest, PortGuideObjectsLocatedInTheirCompanions)
{
  WriteChart("HARBOUR.kt2", Chart("Harbour", "H"));
  WriteBytes("HARBOUR.pp", Companion({1000, 1001}));
  WriteBytes("HARBOUR.krm", Companion({2000, 2001, 2002}));
  WriteBytes("HARBOUR.sx2", sxwriter::StoreAsCompanion(Guide()));
  ASSERT_EQ(cha_OpenChartFile("HARBOUR", 0), QMX_SUCCESS);
  ASSERT_EQ(cha_IsChartLoaded(51), 1);
  ASSERT_EQ(cha_IsChartLoaded(101), 1);

  SerrindexContext ctx;
  sx_ResetSXTable(&ctx);
  sx_SetSerrindexStatus(&ctx, SX_FORM_COMPANION, 0);
  ASSERT_EQ(sx_ReadSXTableAddr(&ctx, 151), QMX_SUCCESS);

  static GuideObjectQuery q;
  q.pp = {51, &PPMapDirectory, "HARBOUR.pp"};
  q.krm = {101, &KRMMapDirectory, "HARBOUR.krm"};
  q.site = 1;
  q.classSelector = 0;
  static GuideObjectList list;
  static MapContext map;
  FeatureInfo f;
  std::vector<int32_t> found;
  QMX_Status s = krm3tk_GetXF2ObjectsByPort(&ctx, &q, 1, &list, &map, &f);
  for (int guard = 0; s == SX_MORE && guard < 10; ++guard) {
    found.push_back(f.objectClass);
    EXPECT_EQ(map.header.chart, f.objectClass == 215 ? 51 : 101);
    s = krm3tk_GetXF2ObjectsByPort(&ctx, &q, 0, &list, &map, &f);
  }
  EXPECT_EQ(found, (std::vector<int32_t>{215, 215, 214, 214}));
  EXPECT_EQ(s, CH2_ID_NOT_FOUND);  // 2099 is not in the ".krm" chart

  // In an area: the first batch holds five objects, four are located.
  const int32_t area[4] = {0, 0, 400 * kUnit, 400 * kUnit};
  static MultipleFindResult result;
  EXPECT_EQ(krm3tk_GetMultipleXF2ObjectsByPortInView(&ctx, area, &q, 1, &list, &result), CH2_FEWER_LOCATED);
  EXPECT_EQ(result.count, 4);
  q.classSelector = 215;
  EXPECT_EQ(krm3tk_GetMultipleXF2ObjectsByPortInView(&ctx, area, &q, 1, &list, &result), QMX_SUCCESS);
  ASSERT_EQ(result.count, 2);
  EXPECT_EQ(result.feature[0].objectClass, 215);
  ASSERT_EQ(krm3tk_GetXF2ObjectsByPortInView(&ctx, area, &q, 1, &list, &map, &f), SX_MORE);
  ASSERT_EQ(krm3tk_GetXF2ObjectsByPortInView(&ctx, area, &q, 0, &list, &map, &f), QMX_SUCCESS);
  const int32_t elsewhere[4] = {300 * kUnit, 300 * kUnit, 400 * kUnit, 400 * kUnit};
  EXPECT_EQ(krm3tk_GetXF2ObjectsByPortInView(&ctx, elsewhere, &q, 1, &list, &map, &f), CH2_ID_NOT_FOUND);

  // A service object whose file is the photo-point companion.
  q.site = 2;
  q.classSelector = 0;
  EXPECT_EQ(krm3tk_GetXF2ObjectsByPort(&ctx, &q, 1, &list, &map, &f), SX_BAD_HEADER);
  EXPECT_EQ(krm3tk_GetMultipleXF2ObjectsByPortInView(&ctx, area, &q, 1, &list, &result), SX_NO_KRM_OBJECT);
}
