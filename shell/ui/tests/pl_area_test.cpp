// Area styles: the group defaults, the rules on classes and attributes of
// written features, the depth colours of the safety contour across units
// and photo modes, and the dark scheme.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "chart/tests/content_test_util.h"
#include "chartdraw/presentation/pl_area.h"
#include "chartdraw/presentation/pl_layers.h"
#include "frontend/settings/fe_scheme.h"

namespace {

// One area feature of class `cls` in layer `code` with the given attribute
// values (codes of the class's list, each value in its storage form),
// written, loaded and delivered by the chart reader.
struct WrittenFeature {
  MapContext map;
  LayerInfo layer;
  FeatureInfo feature{};

  WrittenFeature(uint8_t code, uint8_t cls, const std::map<uint16_t, std::vector<uint8_t>> &values,
                 const std::vector<chartwriter::TextEntry> &texts = {})
  {
    std::vector<std::pair<int32_t, std::vector<uint8_t>>> slots;
    uint32_t low = 0, high = 0;
    for (const auto &[attr, bytes] : values) {
      const int32_t slot = ch2_PositionOfAttributeInList(cls, attr);
      EXPECT_GE(slot, 0) << "attribute " << attr << " of class " << int(cls);
      if (slot < 32)
        low |= 1u << (31 - slot);
      else
        high |= 1u << (63 - slot);
      slots.push_back({slot, bytes});
    }
    std::sort(slots.begin(), slots.end());
    chartwriter::Feature f;
    f.type = 24, f.cls = cls, f.outline = {{0, true}};
    for (const auto &s : slots) f.attrs.insert(f.attrs.end(), s.second.begin(), s.second.end());
    chartwriter::ContentChart c;
    if (!texts.empty()) c.languages.push_back({"EN", 0, {texts}, false});
    c.maps.push_back({{0, 0, 1000 * 16384, 1000 * 16384, 1000, 1000}, {}});
    c.segments.push_back({{10, 10}, {50, 10}, {50, 50}, {10, 50}, {10, 10}});
    chartwriter::LayerItem item;
    item.layer.code = code;
    item.layer.masks = {{cls, low, high}};
    item.layer.features = {f};
    c.maps[0].layers = {item};
    const MapHeader h = contenttest::LoadChart(chartwriter::BuildContentChart(c));
    chartview::SetView(&map, h, 14, 0, 0, 512, 512, 5);
    EXPECT_EQ(QMX_SUCCESS, ch2_GetLayer(&map, &layer, 1));
    EXPECT_EQ(QMX_SUCCESS, ch2_GetFeature(&map, &layer, &feature, 0));
  }
};

std::vector<uint8_t> List(std::vector<uint8_t> v)
{
  v.insert(v.begin(), static_cast<uint8_t>(v.size()));
  return v;
}

std::vector<uint8_t> Word(uint16_t v) { return chartwriter::Bytes().u16(v).b; }

AreaParams Params(uint8_t code, int32_t displayMode = 3)
{
  AreaParams p{};
  p.layerCode = code;
  p.minDepth = p.maxDepth = PL_DEPTH_NONE;
  p.chartUnit = 2;
  p.photoMode = 1;
  p.displayUnit = 1;
  p.displayMode = displayMode;
  return p;
}

std::vector<std::vector<int>> Fills(const AreaStyle &s)
{
  std::vector<std::vector<int>> out;
  for (int i = 0; i < s.fillCount; ++i)
    out.push_back({s.fill[i].colour, s.fill[i].patternType, s.fill[i].patternIndex});
  return out;
}

// Attribute codes and classes of the rules.
enum : uint16_t { CATACH = 7, CATOBS = 42, INFORM = 98, RESTRN = 120 };

TEST(AreaStyles, AnchorageRestrictionsAndCategoriesAddFills)
{
  fe_SetSchemeColours(3, 0);
  WrittenFeature w(14, 1, {{RESTRN, List({1})}, {CATACH, List({4})}});
  AreaParams p = Params(14);
  AreaStyle s;
  ASSERT_EQ(QMX_SUCCESS, pl_ProcessAreaData(&w.map, &w.feature, &p, &s, 0));
  EXPECT_EQ((std::vector<std::vector<int>>{{0xF81F, 3, 0}, {0xF81F, 3, 3}, {0xF81F, 3, 7}}), Fills(s));
  EXPECT_EQ(PL_AREA_FILL_OUTLINE, s.kind);
  EXPECT_EQ(0x07E0, uint16_t(s.outline[0].colour));

  // Fifteen restrictions: fills beyond the tenth are dropped.
  WrittenFeature many(14, 1, {{RESTRN, List(std::vector<uint8_t>(15, 7))}});
  ASSERT_EQ(QMX_SUCCESS, pl_ProcessAreaData(&many.map, &many.feature, &p, &s, 0));
  EXPECT_EQ(PL_AREA_STYLES, s.fillCount);
  EXPECT_EQ((std::vector<int>{0xF800, 3, 5}), Fills(s)[9]);
}

TEST(AreaStyles, TimberObstructionsByTheirInformationTextAndTheDarkScheme)
{
  AreaStyle s;
  AreaParams p;
  p = Params(94);
  const std::vector<chartwriter::TextEntry> texts = {
      {20, "SUBMERGED TIMBER"}, {21, "flooded timber"}, {22, "drift wood"}};
  WrittenFeature timber(94, 96, {{CATOBS, {6}}, {INFORM, Word(20)}}, texts);
  ASSERT_EQ(QMX_SUCCESS, pl_ProcessAreaData(&timber.map, &timber.feature, &p, &s, 0));
  EXPECT_EQ(PL_AREA_FILL_OUTLINE, s.kind);
  EXPECT_EQ((std::vector<std::vector<int>>{{0, 4, 2}}), Fills(s));
  WrittenFeature flooded(94, 96, {{CATOBS, {6}}, {INFORM, Word(21)}}, texts);
  ASSERT_EQ(QMX_SUCCESS, pl_ProcessAreaData(&flooded.map, &flooded.feature, &p, &s, 0));
  EXPECT_EQ((std::vector<std::vector<int>>{{0, 4, 1}}), Fills(s));
  WrittenFeature other(94, 96, {{CATOBS, {6}}, {INFORM, Word(22)}}, texts);
  ASSERT_EQ(QMX_SUCCESS, pl_ProcessAreaData(&other.map, &other.feature, &p, &s, 0));
  EXPECT_EQ(PL_AREA_OUTLINE, s.kind);  // the group's outline
  EXPECT_EQ(0, s.fillCount);

  // In the dark scheme black outlines are drawn white.
  EXPECT_EQ(0, uint16_t(s.outline[0].colour));
  p = Params(94, 2);
  ASSERT_EQ(QMX_SUCCESS, pl_ProcessAreaData(&other.map, &other.feature, &p, &s, 0));
  EXPECT_EQ(0xFFFF, uint16_t(s.outline[0].colour));
}

TEST(AreaStyles, LandBridgesAndUnsurveyedAreas)
{
  AreaStyle s;
  plt_SetAreaLayerColor(62, 0x1234);
  plt_SetAreaLayerColor(58, 0x4321);  // only the land group takes a colour
  EXPECT_EQ(0x1234, plt_GetAreaLayerColor(62));
  EXPECT_EQ(0x001F, plt_GetAreaLayerColor(58));
  WrittenFeature bridge(34, 17, {});
  AreaParams p = Params(34);
  ASSERT_EQ(QMX_SUCCESS, pl_ProcessAreaData(&bridge.map, &bridge.feature, &p, &s, 0));
  EXPECT_EQ(PL_AREA_FILL_OUTLINE, s.kind);
  EXPECT_EQ((std::vector<std::vector<int>>{{0x1234, 1, 99}}), Fills(s));

  WrittenFeature unsurveyed(158, 157, {});
  p = Params(158);
  ASSERT_EQ(QMX_SUCCESS, pl_ProcessAreaData(&unsurveyed.map, &unsurveyed.feature, &p, &s, 0));
  EXPECT_EQ(PL_AREA_OUTLINE, s.kind);  // white fill dropped without photos over land
  p.photoMode = 2;
  ASSERT_EQ(QMX_SUCCESS, pl_ProcessAreaData(&unsurveyed.map, &unsurveyed.feature, &p, &s, 0));
  EXPECT_EQ((std::vector<std::vector<int>>{{0xFFFF, 1, 99}}), Fills(s));
  p.displayMode = 2;
  ASSERT_EQ(QMX_SUCCESS, pl_ProcessAreaData(&unsurveyed.map, &unsurveyed.feature, &p, &s, 0));
  EXPECT_EQ((std::vector<std::vector<int>>{{0, 1, 99}}), Fills(s));
}

// Depth bands (layer 38) by their minimum and maximum depth, chart unit,
// safety contour, display unit, photo mode and display mode.
TEST(AreaStyles, DepthBandColours)
{
  fe_SetSchemeColours(3, 0);
  WrittenFeature band(38, 43, {});
  const uint16_t cyan = __getcyan(), green = __getgreen();
  struct Case {
    int32_t d1, d2;
    uint8_t chartUnit, safety;
    int32_t displayUnit, photoMode, photoDrawn, displayMode;
    int fills;        // expected fill count
    uint16_t colour;  // of fill 0 when there is one
  };
  const Case cases[] = {
      {-20, 0, 2, 10, 1, 1, 0, 3, 1, green},                     // drying
      {-20, 0, 2, 0, 1, 1, 0, 3, 1, green},                      // whatever the contour
      {20, 50, 2, 0, 1, 3, 0, 3, 1, 0xFFFF},                     // no contour: default
      {20, 50, 2, 0, 1, 1, 0, 3, 0, 0},                          // and unpainted, photo 1
      {0, 20, 2, 10, 1, 1, 0, 3, 1, cyan},                       // from 0 m
      {30, 50, 2, 10, 1, 1, 0, 3, 1, pl_GetDepthAreaColor(3)},   // from 3 m
      {100, 200, 2, 10, 1, 1, 0, 3, 0, 0},                       // from 10 m: deep
      {100, 200, 2, 10, 1, 3, 0, 3, 1, 0xFFFF},                  // painted white, photo 3
      {100, 200, 2, 10, 1, 3, 0, 2, 1, 0x0000},                  // black in the dark
      {PL_DEPTH_NONE, 200, 2, 10, 1, 1, 0, 3, 1, cyan},          // no minimum
      {150, 200, 3, 5, 1, 1, 0, 3, 1, pl_GetDepthAreaColor(4)},  // 15 ft below 18 ft
      {180, 300, 3, 5, 1, 1, 0, 3, 0, 0},                        // 18 ft: deep
      {10, 30, 4, 2, 1, 1, 0, 3, 0, 0},                          // 1 fathom: 2 m is deep
      {5, 30, 4, 5, 1, 1, 0, 3, 1, cyan},                        // 0.5 fathom: 0 m, cyan
      {30, 50, 2, 10, 1, 2, 1, 3, 0, 0},                         // photo under: 3 m open
      {60, 100, 2, 10, 1, 2, 1, 3, 1, pl_GetDepthAreaColor(6)},  // 6 m keeps its colour
      {-10, 0, 2, 10, 1, 2, 1, 3, 0, 0},                         // drying over the photo
  };
  for (const Case &c : cases) {
    AreaParams p = Params(38, c.displayMode);
    p.minDepth = c.d1, p.maxDepth = c.d2, p.chartUnit = c.chartUnit, p.safetyContour = c.safety;
    p.displayUnit = c.displayUnit, p.photoMode = c.photoMode;
    AreaStyle s;
    ASSERT_EQ(QMX_SUCCESS, pl_ProcessAreaData(&band.map, &band.feature, &p, &s, c.photoDrawn));
    SCOPED_TRACE(::testing::Message() << "band " << c.d1 << ".." << c.d2 << " unit " << int(c.chartUnit) << " safety "
                                      << int(c.safety));
    ASSERT_EQ(c.fills, s.fillCount);
    if (c.fills) {
      EXPECT_EQ(c.colour, uint16_t(s.fill[0].colour));
    }
  }
}

}  // namespace

namespace {

std::vector<uint8_t> Long(int32_t v) { return chartwriter::Bytes().s32(v).b; }

// Chart-detail groups that look at attributes: drying lines (VALDCO 0),
// anchorages with restriction 1, and shallow obstructions.
TEST(ChartDetail, GroupsThatReadAttributes)
{
  int16_t divisor = 1, sounding = 1;
  uint8_t units[2];
  ch2_GetAttributeDetailsFromAttributeCode(138, &divisor, units);   // VALDCO
  ch2_GetAttributeDetailsFromAttributeCode(143, &sounding, units);  // VALSOU
  struct Case {
    uint8_t code, cls;
    uint16_t attr;
    std::vector<uint8_t> value;
    int group;  // -1: always shown
  };
  const Case cases[] = {
      {37, 42, 138, Long(0), 4},             // drying line
      {37, 42, 138, Long(5 * divisor), -1},  // 5 m contour
      {14, 1, 120, List({3, 1}), 14},        // anchorage, restriction 1
      {14, 1, 120, List({3}), 13},
      {94, 96, 143, Long(20 * sounding), 1},   // obstruction at 20 m
      {94, 96, 143, Long(80 * sounding), 24},  // at 80 m
  };
  for (const Case &c : cases) {
    WrittenFeature w(c.code, c.cls, {{c.attr, c.value}});
    int32_t user[PL_GROUPS];
    for (int on = 0; on <= 1; ++on) {
      for (int32_t &g : user) g = 1 - on;
      if (c.group >= 0) user[c.group] = on;
      plt_SetLayerOnOff(&w.map, PL_DETAIL_USER, user);
      int32_t visible = -1;
      ASSERT_EQ(QMX_SUCCESS, pl_ProcessUserChartDetail(&w.map, &w.feature, c.code, &visible));
      EXPECT_EQ(c.group >= 0 ? on : 1, visible) << int(c.code) << " group " << c.group;
    }
  }
  int32_t full[PL_GROUPS] = {};
  WrittenFeature w(37, 42, {{138, Long(0)}});
  plt_SetLayerOnOff(&w.map, PL_DETAIL_FULL, full);
  int32_t visible = -1;
  ASSERT_EQ(QMX_SUCCESS, pl_ProcessUserChartDetail(&w.map, &w.feature, 37, &visible));
  EXPECT_EQ(1, visible);
}

}  // namespace
