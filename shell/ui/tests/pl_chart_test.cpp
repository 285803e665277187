// The layer framework and the area symbolisation drawing written charts and
// the world base map into a chart area, in each display mode: layer masks
// of the chart-detail modes, pause points of the photo modes, depth bands
// coloured from the safety contour, land, drying areas, dredged areas and a
// land area beyond the polygon filler's edge limit. Pictures go to
// chartdraw_pictures/ for a look by eye.
#include <gtest/gtest.h>

#include <cmath>

#include "chartdraw/task/drch_point.h"
#include "chartdraw/presentation/tests/pl_draw_fixture.h"
#include "chartdraw/presentation/tests/png_writer.h"
#include "frontend/settings/fe_scheme.h"
#include "kernel/startup/tests/test_pictures.h"

using chartwriter::Feature;
using chartwriter::LayerItem;
using chartwriter::Pt;

namespace {

constexpr int32_t kUnit = 16384;  // map pixels a stored unit

LayerItem MakeLayer(uint8_t code, std::vector<Feature> features, int32_t a = 0, int32_t b = 0)
{
  LayerItem item;
  item.layer.code = code;
  item.layer.valueA = a;
  item.layer.valueB = b;
  item.layer.features = std::move(features);
  return item;
}

Feature Area(uint8_t cls, uint32_t segment)
{
  Feature f;
  f.type = 24;
  f.cls = cls;
  f.outline = {{segment, true}};
  return f;
}

std::vector<Pt> Rect(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
}

// Land on the west, then bands of depth eastward: drying (-2..0 m), 0-2,
// 2-5, 5-10, 10-20 and 20-50 m, a dredged area inside the 5-10 m band, an
// area layer of code 54 (never drawn) and a coastline after the land.
struct WrittenChart {
  static constexpr int32_t kEdges[8] = {0, 100, 140, 200, 260, 330, 420, 512};
  MapHeader header;

  WrittenChart()
  {
    chartwriter::ContentChart c;
    c.maps.push_back({{0, 0, 1000 * kUnit, 1000 * kUnit, 1000, 1000}, {}});
    for (int i = 0; i < 7; ++i) c.segments.push_back(Rect(kEdges[i], 0, kEdges[i + 1], 512));
    c.segments.push_back(Rect(280, 200, 310, 300));  // 7 dredged area
    c.segments.push_back(Rect(150, 400, 480, 480));  // 8 layer 54
    c.segments.push_back({{100, 0}, {100, 512}});    // 9 coastline
    const int32_t bands[6][2] = {{-20, 0}, {0, 20}, {20, 50}, {50, 100}, {100, 200}, {200, 500}};
    std::vector<LayerItem> &layers = c.maps[0].layers;
    for (int i = 0; i < 6; ++i) {
      std::vector<Feature> fs = {Area(41, static_cast<uint32_t>(i + 1))};  // DEPARE
      if (i == 3) fs.push_back(Area(46, 7));                               // DRGARE
      layers.push_back(MakeLayer(38, fs, bands[i][0], bands[i][1]));
    }
    layers.push_back(MakeLayer(54, {Area(41, 8)}));
    layers.push_back(MakeLayer(62, {Area(74, 0)}));  // LNDARE
    Feature coast;
    coast.type = 32, coast.cls = 29, coast.outline = {{9, true}};
    layers.push_back(MakeLayer(173, {coast}));
    header = contenttest::LoadChart(chartwriter::BuildContentChart(c));
  }

  void View(MapContext *map) const { chartview::SetView(map, header, 14, 0, 0, 512, 512, 5); }
  static int32_t Middle(int band) { return (kEdges[band] + kEdges[band + 1]) / 2; }
};

std::string Picture(const std::string &name) { return test_PicturePath(name + ".png"); }

// Positions to pixels of the drawing task's view: outside the map, outside
// the view, inside; large symbols and a rotation below one degree.
TEST(TaskPoints, PositionsBecomePixelsOfTheTasksView)
{
  WrittenChart chart;
  chart.View(&CurrentMapContext2[0]);
  gr_ResetRotationContext(&drch_ChRotContext);
  plt_SetOldEyes(PL_LARGE_SYMBOLS_OFF);
  GrPoint out{7, 7};
  int32_t inside = 9;
  const MeterPos offMap = {-5000, 100 * kUnit};
  EXPECT_EQ(QMX_SUCCESS, drch_ConvMeterToRelPixel(&offMap, &out, 0, 1, &inside));
  EXPECT_EQ(0, inside);
  const MeterPos offView = {600 * kUnit, 10 * kUnit};
  EXPECT_EQ(QMX_SUCCESS, drch_ConvMeterToRelPixel(&offView, &out, 0, 1, &inside));
  EXPECT_EQ(0, inside);
  EXPECT_EQ(-1, out.x);
  EXPECT_EQ(-1, out.y);
  const MeterPos in = {100 * kUnit, 50 * kUnit};
  ASSERT_EQ(QMX_SUCCESS, drch_ConvMeterToRelPixel(&in, &out, 0, 1, &inside));
  EXPECT_EQ(1, inside);
  EXPECT_EQ(100, out.x);
  EXPECT_EQ(50, out.y);

  plt_SetOldEyes(PL_LARGE_SYMBOLS_ON);
  gr_SetRotationAngle(&drch_ChRotContext, 0.5);
  ASSERT_EQ(QMX_SUCCESS, drch_ConvMeterToRelPixel(&in, &out, 0, 1, &inside));
  EXPECT_EQ(200, out.x);  // doubled, not turned
  EXPECT_EQ(100, out.y);
  gr_SetRotationAngle(&drch_ChRotContext, 90.0);
  gr_SetCenterOfRotation(&drch_ChRotContext, 512, 512);
  GrPoint back;
  ASSERT_EQ(QMX_SUCCESS, drch_ConvMeterToRelPixel(&in, &out, 0, 1, &inside));
  EXPECT_EQ(924, out.x);  // (200, 100) a quarter turn about (512, 512)
  EXPECT_EQ(200, out.y);
  ASSERT_EQ(QMX_SUCCESS, drch_ManagePointOnChartArea(&out, 0, 0, &back));
  EXPECT_EQ(100, back.x);  // turned back, then halved
  EXPECT_EQ(50, back.y);
  plt_SetOldEyes(PL_LARGE_SYMBOLS_OFF);
}

TEST(LayerMasks, ChartDetailModesSwitchLayersAndGroups)
{
  MapContext map;
  ctk2r_InitMapContext(&map, 512, 512);
  int32_t user[PL_GROUPS] = {};
  user[4] = 1;
  plt_SetLayerOnOff(&map, PL_DETAIL_BASIC, user);
  int on = 0;
  for (int code = 0; code < 256; ++code) on += ch2_IsLayerOn(&map, static_cast<uint8_t>(code));
  EXPECT_EQ(PL_BASIC_LAYERS, on);
  for (int code : {38, 62, 140 - 2, 13, 106}) EXPECT_TRUE(ch2_IsLayerOn(&map, code)) << code;
  for (int code : {54, 173, 140, 60, 9}) EXPECT_FALSE(ch2_IsLayerOn(&map, code)) << code;
  EXPECT_EQ(0, std::memcmp(pltGroupOn, StdGroupOn, sizeof pltGroupOn));
  EXPECT_EQ(PL_DETAIL_BASIC, pltChartDetails);

  plt_SetLayerOnOff(&map, PL_DETAIL_USER, user);
  for (int code = 0; code < 256; ++code) EXPECT_TRUE(ch2_IsLayerOn(&map, static_cast<uint8_t>(code)));
  EXPECT_EQ(1, pltGroupOn[4]);
  EXPECT_EQ(0, pltGroupOn[1]);

  user[1] = 1;
  plt_SetLayerOnOff(&map, PL_DETAIL_FULL, user);  // full keeps the groups in force
  EXPECT_EQ(0, pltGroupOn[1]);
  for (int code = 0; code < 256; ++code) EXPECT_TRUE(ch2_IsLayerOn(&map, static_cast<uint8_t>(code)));
}

TEST(LayerMasks, GroupsDecideObjectsOutsideFullMode)
{
  WrittenChart chart;
  MapContext map;
  chart.View(&map);
  FeatureInfo f{};
  int32_t user[PL_GROUPS] = {};
  struct Case {
    uint8_t code, cls;
    int group;  // -1: always shown
  };
  const Case cases[] = {
      {140, 136, 0}, {98, 100, 1}, {174, 122, 2}, {174, 50, 24}, {150, 52, 3},   {150, 115, 10}, {150, 95, 24},
      {150, 60, 9},  {62, 29, 5},  {62, 74, -1},  {102, 1, 6},   {26, 26, 23},   {26, 25, 6},    {34, 17, 6},
      {34, 18, 24},  {90, 14, 7},  {22, 19, 11},  {14, 2, 13},   {118, 120, 15}, {82, 93, 17},   {10, 3, 18},
      {86, 126, 19}, {66, 75, 20}, {16, 0, -1},   {137, 5, -1},  {106, 105, -1}, {202, 66, -1},  {202, 11, 24},
  };
  for (const Case &c : cases) {
    f.objectClass = c.cls;
    f.attributeLength = 0;
    for (int on = 0; on <= 1; ++on) {
      for (int32_t &g : user) g = 1 - on;
      if (c.group >= 0) user[c.group] = on;
      plt_SetLayerOnOff(&map, PL_DETAIL_USER, user);
      int32_t visible = -1;
      ASSERT_EQ(QMX_SUCCESS, pl_ProcessUserChartDetail(&map, &f, c.code, &visible));
      EXPECT_EQ(c.group >= 0 ? on : 1, visible) << int(c.code) << " class " << int(c.cls);
      plt_SetLayerOnOff(&map, PL_DETAIL_FULL, user);
      ASSERT_EQ(QMX_SUCCESS, pl_ProcessUserChartDetail(&map, &f, c.code, &visible));
      EXPECT_EQ(1, visible);
    }
  }
  // A depth contour whose VALDCO cannot be read is hidden.
  f.objectClass = 42;
  plt_SetLayerOnOff(&map, PL_DETAIL_USER, user);
  int32_t visible = -1;
  ASSERT_EQ(QMX_SUCCESS, pl_ProcessUserChartDetail(&map, &f, 37, &visible));
  EXPECT_EQ(0, visible);
}

TEST(LayerSteps, PhotoModesPauseWhereTheDrawingTaskInsertsPhotosAndContours)
{
  WrittenChart chart;
  pltest::ChartArea ca;
  struct Case {
    int32_t photoMode;
    std::vector<int> pauses;
  };
  const Case cases[] = {{1, {173}}, {2, {54, 173}}, {3, {173}}};
  for (const Case &c : cases) {
    ca.Bind(3);
    ca.settings.photoMode = c.photoMode;
    MapContext map;
    chart.View(&map);
    plt_SetLayerOnOff(&map, PL_DETAIL_FULL, ca.settings.userGroups);
    pltest::DrawResult r = ca.Draw(&map);
    ASSERT_EQ(QMX_SUCCESS, r.status);
    EXPECT_EQ(c.pauses, r.pauses) << "photo mode " << c.photoMode;
    EXPECT_EQ(9, r.layers);  // every layer once, whatever the pauses
    EXPECT_TRUE(r.dredged);
    // Layer 54 (a group layer) is never drawn.
    EXPECT_NE(0xF81F, ca.At(200, 440));
  }
}

TEST(AreaLayers, DepthBandsLandAndDryingAreasInEveryDisplayMode)
{
  WrittenChart chart;
  pltest::ChartArea ca;
  for (int32_t mode = 1; mode <= 3; ++mode) {
    for (uint8_t safety : {0, 5, 10}) {
      ca.Bind(mode);
      ca.settings.safetyContour = safety;
      MapContext map;
      chart.View(&map);
      plt_SetLayerOnOff(&map, PL_DETAIL_FULL, ca.settings.userGroups);
      ASSERT_EQ(QMX_SUCCESS, ca.Draw(&map).status);
      SCOPED_TRACE("display mode " + std::to_string(mode) + " safety " + std::to_string(safety));
      const uint16_t deep = ca.Background();  // photo mode 1: deep water left unpainted
      const int32_t y = 100;
      EXPECT_EQ(__getbrown(), ca.At(50, y));
      EXPECT_EQ(__getgreen(), ca.At(WrittenChart::Middle(1), y));
      EXPECT_EQ(safety ? __getcyan() : deep, ca.At(WrittenChart::Middle(2), y));
      EXPECT_EQ(safety ? pl_GetDepthAreaColor(2) : deep, ca.At(WrittenChart::Middle(3), y));
      EXPECT_EQ(safety == 10 ? pl_GetDepthAreaColor(5) : deep, ca.At(WrittenChart::Middle(4), y));
      EXPECT_EQ(deep, ca.At(WrittenChart::Middle(5), y));
      EXPECT_EQ(deep, ca.At(WrittenChart::Middle(6), y));
      // The dredged area's outline (dashed, black or white in the dark
      // scheme) is drawn by the last pass over the band's fill.
      int outline = 0;
      const uint16_t ink = mode == 2 ? 0xFFFF : 0x0000;
      for (int32_t yy = 200; yy < 300; ++yy) outline += ca.At(280, yy) == ink;
      EXPECT_GT(outline, 20);
      EXPECT_TRUE(pngw::WriteContext(
          ca.gc, Picture("written_mode" + std::to_string(mode) + "_safety" + std::to_string(safety))));
    }
  }
}

TEST(AreaLayers, DepthRampRunsFromCyanToLightCyan)
{
  fe_SetSchemeColours(3, 0);
  EXPECT_EQ(__getcyan(), pl_GetDepthAreaColor(0));
  EXPECT_EQ(__getcyan(), pl_GetDepthAreaColor(1));
  EXPECT_EQ(__getlightcyan(), pl_GetDepthAreaColor(20));
  const uint16_t c3 = pl_GetDepthAreaColor(3), c = __getcyan(), l = __getlightcyan();
  const double t = std::log(3.0) / std::log(20.0);
  EXPECT_EQ(((c >> 11) & 31) + static_cast<int>(t * (((l >> 11) & 31) - ((c >> 11) & 31))), (c3 >> 11) & 31);
  EXPECT_EQ(((c >> 5) & 63) + static_cast<int>(t * (((l >> 5) & 63) - ((c >> 5) & 63))), (c3 >> 5) & 63);
}

// A land area of about 30,000 edges in one ring is filled whole: the
// filler takes it in chunks instead of stopping at its edge limit.
TEST(AreaLayers, LandAreaBeyondTheFillersEdgeLimitIsDrawn)
{
  chartwriter::ContentChart c;
  c.maps.push_back({{0, 0, 1000 * kUnit, 1000 * kUnit, 1000, 1000}, {}});
  std::vector<Pt> ring;
  // A saw-tooth coast from (20, 20) to (492, 20), up and back along y = 480.
  for (int32_t i = 0; i < 15000; ++i) ring.push_back({20 + (i * 472) / 15000, 20 + (i % 2) * 3});
  for (int32_t i = 0; i < 15000; ++i) ring.push_back({492 - (i * 472) / 15000, 480 - (i % 2) * 3});
  ring.push_back(ring.front());
  c.segments.push_back(ring);
  c.maps[0].layers.push_back(MakeLayer(62, {Area(74, 0)}));
  const MapHeader h = contenttest::LoadChart(chartwriter::BuildContentChart(c));
  pltest::ChartArea ca;
  ca.Bind(3);
  MapContext map;
  chartview::SetView(&map, h, 14, 0, 0, 512, 512, 5);
  plt_SetLayerOnOff(&map, PL_DETAIL_FULL, ca.settings.userGroups);
  ASSERT_EQ(QMX_SUCCESS, ca.Draw(&map).status);
  int land = 0, outside = 0;
  for (int32_t y = 30; y < 470; y += 7)
    for (int32_t x = 30; x < 480; x += 7) land += ca.At(x, y) == __getbrown();
  for (int32_t x = 0; x < 512; x += 5) outside += ca.At(x, 10) == __getbrown() || ca.At(x, 500) == __getbrown();
  EXPECT_EQ(63 * 65, land);
  EXPECT_EQ(0, outside);
  EXPECT_TRUE(pngw::WriteContext(ca.gc, Picture("large_land")));
}

TEST(BaseMap, WorldMapDrawnInEveryDisplayModeAndLargeSymbols)
{
  const std::vector<uint8_t> bytes = pltest::ReadBaseMap();
  ASSERT_FALSE(bytes.empty());
  const MapHeader h = contenttest::LoadChart(bytes);
  pltest::ChartArea ca;
  for (int32_t mode = 1; mode <= 3; ++mode) {
    for (int32_t large : {PL_LARGE_SYMBOLS_OFF, PL_LARGE_SYMBOLS_ON}) {
      ca.Bind(mode, large);
      MapContext map;
      pltest::BaseMapView(&map, h, -180.0, -79.8, 21);  // the whole world
      plt_SetLayerOnOff(&map, PL_DETAIL_FULL, ca.settings.userGroups);
      pltest::DrawResult r = ca.Draw(&map);
      ASSERT_EQ(QMX_SUCCESS, r.status);
      EXPECT_EQ(std::vector<int>{173}, r.pauses);
      int land = 0;
      const int32_t size = large == PL_LARGE_SYMBOLS_ON ? 1024 : 512;
      for (int32_t y = 0; y < size; y += 4)
        for (int32_t x = 0; x < size; x += 4) land += ca.At(x, y) == __getbrown();
      const double share = land / double((size / 4) * (size / 4));
      EXPECT_GT(share, 0.15) << "mode " << mode;
      EXPECT_LT(share, 0.45) << "mode " << mode;
      EXPECT_TRUE(pngw::WriteContext(
          ca.gc, Picture("basemap_mode" + std::to_string(mode) + (large == PL_LARGE_SYMBOLS_ON ? "_large" : ""))));
    }
  }
}

// Every range of the benchmark shows land and sea.
TEST(BaseMap, RangesOfTheBenchmarkShowLandAndSea)
{
  const MapHeader h = contenttest::LoadChart(pltest::ReadBaseMap());
  pltest::ChartArea ca;
  for (const pltest::BaseMapRange &r : pltest::kBaseMapRanges) {
    ca.Bind(1);
    MapContext map;
    pltest::BaseMapView(&map, h, r.west, r.south, r.zoom);
    plt_SetLayerOnOff(&map, PL_DETAIL_FULL, ca.settings.userGroups);
    ASSERT_EQ(QMX_SUCCESS, ca.Draw(&map).status);
    int land = 0;
    for (int32_t y = 0; y < 512; y += 4)
      for (int32_t x = 0; x < 512; x += 4) land += ca.At(x, y) == __getbrown();
    EXPECT_GT(land, 128 * 128 / 20) << r.name;
    EXPECT_LT(land, 128 * 128 * 19 / 20) << r.name;
    EXPECT_TRUE(pngw::WriteContext(ca.gc, Picture(std::string("basemap_") + r.name)));
  }
}

}  // namespace
