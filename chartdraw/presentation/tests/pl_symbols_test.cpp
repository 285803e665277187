// Line and point symbolisation: the symbol-choice tables, and a written
// chart with coastline, depth contours, spot soundings and point objects of
// every point group and rule drawn in normal and large-symbol mode, by day
// and in the dark scheme. Pictures go to chartdraw_pictures/ for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "chart/tests/chart_writer_attributes.h"
#include "chartdraw/presentation/pl_collect.h"
#include "chartdraw/presentation/pl_icons.h"
#include "chartdraw/presentation/pl_lines.h"
#include "chartdraw/presentation/pl_point_rules.h"
#include "chartdraw/presentation/pl_points.h"
#include "chartdraw/presentation/tests/pl_draw_fixture.h"
#include "chartdraw/presentation/tests/png_writer.h"
#include "kernel/startup/tests/test_pictures.h"
#include "chartdraw/objinfo/xp_lang_tables.h"

using chartwriter::AttrValue;
using chartwriter::Feature;
using chartwriter::LayerItem;
using chartwriter::Pt;

namespace {

constexpr int32_t kUnit = 16384;  // metres a view pixel at the test view

// ---- Symbol-choice tables --------------------------------------------------------------

TEST(PlSymbolTables, LabelAlignmentsMoveTheStartPoint)
{
  // Font 6 wide, 11 high, descender 2; a 4-character label: w = 24.
  const struct {
    int32_t alignment, dx, dy;
  } cases[] = {{0, 0, -11}, {1, -12, -11}, {2, -24, -11}, {3, 0, -6},    {4, -12, -6},  {5, -24, -6}, {6, 0, 0},
               {7, -12, 0}, {8, -24, 0},   {9, 0, -2},    {10, -12, -2}, {11, -24, -2}, {12, 0, 0},   {-1, 0, 0}};
  for (const auto &c : cases) {
    const GrPoint p = pl_AlignLabel(c.alignment, {100, 50}, 4, 6, 11, 2);
    EXPECT_EQ(100 + c.dx, p.x) << c.alignment;
    EXPECT_EQ(50 + c.dy, p.y) << c.alignment;
  }
}

TEST(PlSymbolTables, WreckSchemePanoramicAndPortServiceIcons)
{
  const struct {
    double range;
    int32_t large;
    uint8_t set, index;
  } scheme[] = {{1.0, 1, PL_SET_WRO, 12},
                {4.0, 1, PL_SET_SMALL_WRO, 11},
                {1.0, 2, PL_SET_WRO_LARGE, 12},
                {4.0, 2, PL_SET_WRO, 12},
                {2.0, 1, PL_SET_WRO, 12}};
  for (const auto &c : scheme) {
    uint8_t set = 0, index = 0;
    pl_WreckScheme(c.range, c.large, 12, 11, &set, &index);
    EXPECT_EQ(c.set, set) << c.range;
    EXPECT_EQ(c.index, index) << c.range;
  }
  const struct {
    double orientation, rotation;
    uint8_t icon;
  } pano[] = {{15, 0, 0},   {30, 0, 1},         {350, 0, 0},           {-1, 0, 0},
              {180, 0, 8},  {100, M_PI / 2, 0}, {90, 3 * M_PI / 2, 8}, {359.9, 0, 0},
              {33.75, 0, 2}};
  for (const auto &c : pano) EXPECT_EQ(c.icon, pl_PanoramicIcon(c.orientation, c.rotation)) << c.orientation;
  const struct {
    uint32_t catser;
    uint8_t icon;
  } services[] = {{1, 14}, {2, 14},  {3, 1},   {12, 21}, {14, 0}, {21, 11}, {23, 24}, {24, 24}, {26, 1},  {31, 16},
                  {44, 1}, {45, 15}, {47, 15}, {49, 28}, {51, 9}, {52, 20}, {53, 8},  {0, 255}, {54, 255}};
  for (const auto &c : services) EXPECT_EQ(c.icon, pl_PortServiceIcon(c.catser)) << c.catser;
}

TEST(PlSymbolTables, GroupDefaultsOfLinesAndPoints)
{
  const struct {
    uint8_t code;
    uint16_t colour;
    uint8_t pattern;
  } lines[] = {{9, 0xF81F, 0},   {13, 0x07E0, 0},  {25, 0xF800, 4},  {45, 0xF81F, 3},
               {61, 0x0000, 0},  {85, 0x0000, 2},  {113, 0xDEDB, 0}, {173, 0x001F, 0},
               {177, 0x0000, 4}, {141, 0xF800, 8}, {1, 0xF800, 8},   {181, 0xF800, 8}};
  for (const auto &c : lines) {
    EXPECT_EQ(c.colour, LineDrawData[c.code >> 2].colour) << int(c.code);
    EXPECT_EQ(c.pattern, LineDrawData[c.code >> 2].pattern) << int(c.code);
  }
  const uint16_t lake = LineDrawData[14].colour;
  plt_SetLineLayerColor(57, 0x1234);
  EXPECT_EQ(lake, LineDrawData[14].colour);
  plt_SetLineLayerColor(56, 0x07FF);
  EXPECT_EQ(0x07FF, LineDrawData[14].colour);
  plt_SetLineLayerColor(56, lake);

  const struct {
    int group, kind, icon;
  } points[] = {{3, 1, 0},   {4, 1, 10},  {5, 1, 2},   {7, 1, 8},   {8, 1, 9},   {12, 1, 16}, {15, 1, 20}, {16, 1, 21},
                {17, 1, 22}, {20, 1, 18}, {21, 1, 37}, {22, 1, 17}, {24, 1, 32}, {31, 1, 1},  {32, 1, 38}, {34, 1, 27},
                {36, 1, 49}, {37, 1, 25}, {42, 1, 19}, {43, 1, 12}, {0, 0, 0},   {35, 0, 0},  {44, 0, 0}};
  for (const auto &c : points) {
    EXPECT_EQ(c.kind, PointDrawData[c.group].kind) << c.group;
    if (c.kind) {
      EXPECT_EQ(c.icon, PointDrawData[c.group].icon) << c.group;
    }
  }
}

// ---- A written chart ----------------------------------------------------------------------

std::vector<Pt> Rect(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
}

LayerItem Layer(uint8_t code, std::vector<Feature> features, int32_t b = 0)
{
  LayerItem item;
  item.layer.code = code;
  item.layer.second = static_cast<uint32_t>(b);
  item.layer.valueB = b;
  item.layer.features = std::move(features);
  return item;
}

Feature Point(uint8_t cls, int32_t x, int32_t y)
{
  Feature f;
  f.type = 40, f.cls = cls, f.x = x * kUnit, f.y = y * kUnit;
  return f;
}

Feature Line(uint8_t cls, uint32_t segment)
{
  Feature f;
  f.type = 32, f.cls = cls, f.outline = {{segment, true}};
  return f;
}

// Gives every feature of the layer its values (one class per layer).
void WithValues(LayerItem *item, const std::vector<std::vector<AttrValue>> &values)
{
  for (size_t i = 0; i < item->layer.features.size(); ++i) {
    chartwriter::MaskEntry mask;
    Feature &f = item->layer.features[i];
    f.attrs = chartwriter::EncodeAttributes(f.cls, values[i], &mask);
    if (i == 0) item->layer.masks.push_back(mask);
  }
}

std::vector<DisplayControlEntry> Display(uint8_t alignment, int8_t dx, int8_t dy, bool big = false)
{
  DisplayControlEntry e = {alignment, static_cast<uint32_t>(big ? 1u << 9 : 0u), static_cast<uint8_t>(dx),
                           static_cast<uint8_t>(dy)};
  return std::vector<DisplayControlEntry>(16, e);
}

AttrValue DisplayValue(std::vector<DisplayControlEntry> entries)
{
  AttrValue v;
  v.code = 164;
  v.entries = std::move(entries);
  return v;
}

// Point layers of the groups with a default symbol, and of the rules: one
// object each along rows of 40 pixels.
struct SymbolChart {
  MapHeader header;
  ResourceContext rc;

  SymbolChart()
  {
    chartwriter::ContentChart c;
    c.maps.push_back({{0, 0, 1000 * kUnit, 1000 * kUnit, 1000, 1000}, {}});
    c.segments.push_back(Rect(0, 0, 60, 512));                 // 0 land
    c.segments.push_back({{60, 0}, {60, 512}});                // 1 coastline
    c.segments.push_back({{90, 0}, {110, 250}, {90, 512}});    // 2 5 m contour
    c.segments.push_back({{140, 0}, {150, 250}, {140, 512}});  // 3 10 m
    c.segments.push_back({{190, 0}, {200, 250}, {190, 512}});  // 4 15 m
    c.segments.push_back({{240, 0}, {250, 250}, {240, 512}});  // 5 20 m
    c.segments.push_back({{70, 470}, {500, 470}});             // 6 submarine cable
    c.segments.push_back({{70, 490}, {500, 490}});             // 7 navigation line
    c.languages.push_back({"EN", 0, {{{10, "Port Test"}, {11, "Fl(2)R.6s"}, {12, "A"}, {13, "Abc"}}}});
    std::vector<LayerItem> &layers = c.maps[0].layers;

    LayerItem land = Layer(62, {});
    Feature area;
    area.type = 24, area.cls = 74, area.outline = {{0, true}};
    land.layer.features = {area};
    layers.push_back(land);
    layers.push_back(Layer(61, {Line(29, 1)}));
    LayerItem contours = Layer(37, {Line(42, 2), Line(42, 3), Line(42, 4), Line(42, 5)});
    WithValues(&contours, {{chartwriter::Real(138, 5)},
                           {chartwriter::Real(138, 10)},
                           {chartwriter::Real(138, 15)},
                           {chartwriter::Real(138, 20)}});
    layers.push_back(contours);
    layers.push_back(Layer(25, {Line(26, 6)}));
    layers.push_back(Layer(149, {Line(95, 7)}));

    // Soundings: 12.3, 4, a drying 1.2, 35.6 (no fraction), 40.0.
    const struct {
      uint16_t word;
      int32_t x, y;
    } soundings[] = {{123, 100, 420}, {40, 130, 400}, {0x3FF4, 160, 420}, {356, 200, 400}, {400, 230, 420}};
    LayerItem s = Layer(140, {});
    for (const auto &d : soundings) {
      Feature f = Point(136, d.x, d.y);
      f.type = 44, f.depth = d.word;
      s.layer.features.push_back(f);
    }
    layers.push_back(s);

    // Group defaults, by layer code: anchorage, annotation-group classes,
    // buildings, control point, cultural, fish area, group, land, landmark,
    // magnetic, manoeuvre, military, seabed, navaids, obstruction (rule),
    // offshore, port, relief, rocks (rule), services, settlement,
    // shoreline, tides, track routes, transportation, various, vegetation,
    // waste, water lines, wrecks (rule).
    const struct {
      uint8_t code, cls;
    } groups[] = {{12, 2},    {20, 19},  {28, 35},   {32, 17},   {48, 92},   {52, 0},    {60, 75},
                  {64, 76},   {68, 78},  {72, 206},  {80, 93},   {84, 126},  {88, 14},   {96, 97},
                  {104, 10},  {112, 75}, {128, 27},  {132, 209}, {136, 131}, {144, 144}, {148, 100},
                  {152, 211}, {160, 75}, {164, 155}, {168, 44},  {172, 138}};
    int32_t n = 0;
    for (const auto &g : groups) {
      layers.push_back(Layer(g.code, {Point(g.cls, 300 + (n % 5) * 42, 480 - (n / 5) * 42)}));
      ++n;
    }
    LayerItem rocks =
        Layer(124, {Point(154, 300, 200), Point(154, 340, 200), Point(154, 380, 200), Point(154, 420, 200)});
    WithValues(&rocks, {{chartwriter::Integer(151, 3)},
                        {chartwriter::Integer(151, 4)},
                        {chartwriter::Integer(151, 5)},
                        {chartwriter::Integer(151, 1)}});
    layers.push_back(rocks);
    LayerItem wrecks = Layer(176, {Point(159, 300, 160), Point(159, 350, 160), Point(159, 400, 160)});
    WithValues(&wrecks, {{chartwriter::Integer(70, 2)}, {chartwriter::Integer(70, 5)}, {chartwriter::Integer(70, 1)}});
    layers.push_back(wrecks);
    layers.push_back(Layer(92, {Point(96, 450, 160)}));

    // Annotations: labels placed by their display control (class LIGHTS
    // carries dspcnt): centred, right of the point, big, text off.
    LayerItem notes = Layer(
        16, {Point(71, 120, 300), Point(71, 120, 250), Point(71, 120, 200), Point(71, 120, 150), Point(201, 120, 110)});
    WithValues(&notes, {{chartwriter::Integer(109, 10), DisplayValue(Display(4, 0, 0))},
                        {chartwriter::Integer(109, 12), DisplayValue(Display(3, 8, 0))},
                        {chartwriter::Integer(109, 13), DisplayValue(Display(4, 0, -10, true))},
                        {chartwriter::Integer(109, 10), DisplayValue(Display(0x14, 0, 0))},
                        {chartwriter::Integer(109, 10)}});
    layers.push_back(notes);
    header = contenttest::LoadChart(chartwriter::BuildContentChart(c));
    ctk2r_InitResourceContext(&rc);
    rc.chart = 0;  // the test chart is loaded as chart 0
    uint32_t count = 0;
    ch2_LoadLanguageDirectory(0, &rc, &count);
  }

  void View(MapContext *map) const { chartview::SetView(map, header, 14, 0, 0, 512, 512, 5); }
};

std::string Picture(const std::string &name) { return test_PicturePath(name + ".png"); }

// Every layer of the map drawn, pauses passed.

bool Drawn(const pltest::ChartArea &a, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour)
{
  for (int32_t y = y0; y <= y1; ++y)
    for (int32_t x = x0; x <= x1; ++x)
      if (a.At(x, y) == colour) return true;
  return false;
}

class PlSymbolChart : public ::testing::Test {
 protected:
  void SetUp() override { xp_SetLanguage(XP_ENGLISH); }
  SymbolChart chart;
  pltest::ChartArea area;
};

TEST_F(PlSymbolChart, LineStylesOfTheWrittenFeatures)
{
  MapContext map;
  chart.View(&map);
  LineParams p = {0, 1, 10, 1, 1};
  LayerInfo layer;
  FeatureInfo f;
  std::vector<std::vector<uint8_t>> counts;
  for (QMX_Status s = ch2_GetLayer(&map, &layer, 1); s == QMX_SUCCESS; s = ch2_GetLayer(&map, &layer, 0)) {
    if (layer.code != 61 && layer.code != 37 && layer.code != 25 && layer.code != 149) continue;
    p.layerCode = layer.code;
    while (ch2_GetFeature(&map, &layer, &f, CH2_FILTER_VIEW) == QMX_SUCCESS) {
      LineStyle style;
      for (int mode : {1, 2}) {
        p.displayMode = mode;
        ASSERT_EQ(QMX_SUCCESS, pl_ProcessLineData(&map, &f, &p, &style));
        if (layer.code == 61) {
          EXPECT_EQ(mode == 2 ? 0xFFFF : 0x0000, uint16_t(style.stroke[0].colour));
        }
      }
      p.displayMode = 1;
      pl_ProcessLineData(&map, &f, &p, &style);
      std::vector<uint8_t> c = {layer.code, style.count, style.count ? style.stroke[0].linePattern : uint8_t(99)};
      counts.push_back(c);
      if (layer.code == 37) {
        p.depthContour = 255;
        pl_ProcessLineData(&map, &f, &p, &style);
        EXPECT_EQ(1, style.count);
        EXPECT_EQ(0x8412, uint16_t(style.stroke[0].colour));
        p.photoMode = 3;
        pl_ProcessLineData(&map, &f, &p, &style);
        EXPECT_EQ(0xE380, uint16_t(style.stroke[0].colour));
        p.photoMode = 1, p.depthContour = 10;
      }
    }
  }
  // Coastline; contours 5 and 10 m drawn with the setting 10, 15 and 20 not;
  // the submarine cable with its (empty) pattern 15; the navigation line dashed.
  const std::vector<std::vector<uint8_t>> expected = {{61, 1, 0},  {37, 1, 0},  {37, 1, 0}, {37, 0, 99},
                                                      {37, 0, 99}, {25, 1, 15}, {149, 1, 3}};
  EXPECT_EQ(expected, counts);
}

TEST_F(PlSymbolChart, PointSymbolsOfTheRules)
{
  MapContext map;
  chart.View(&map);
  LayerInfo layer;
  FeatureInfo f;
  PointSymbol sym;
  std::vector<std::pair<int, int>> got;
  for (QMX_Status s = ch2_GetLayer(&map, &layer, 1); s == QMX_SUCCESS; s = ch2_GetLayer(&map, &layer, 0)) {
    if (layer.code != 124 && layer.code != 176 && layer.code != 16 && layer.code != 64) continue;
    while (ch2_GetFeature(&map, &layer, &f, CH2_FILTER_VIEW) == QMX_SUCCESS) {
      ASSERT_EQ(QMX_SUCCESS, pl_GetPointData(&map, &chart.rc, &f, layer.code, 1, 0, &sym, 2, 1, 1));
      got.push_back({sym.iconSet, sym.iconIndex});
      if (layer.code == 16 && got.size() == 9) {
        EXPECT_STREQ("Port Test", sym.label);
      }
    }
  }
  // Landmark (a landmark without a category), rocks by
  // WATLEV, wrecks by CATWRK, annotations: icon 10 for other classes, none
  // for an annota outside category 208.
  const std::vector<std::pair<int, int>> expected = {{55, 21}, {58, 3},  {58, 4},  {58, 5},  {58, 2},
                                                     {58, 7},  {58, 8},  {58, 6},  {55, 10}, {55, 10},
                                                     {55, 10}, {55, 10}, {55, 255}};
  EXPECT_EQ(expected, got);
}

TEST_F(PlSymbolChart, ChartDrawnInNormalAndLargeModeByDayAndNight)
{
  pl_InitializeNavaidAbbrvInfoArray(0, 0);
  pl_InitializePhotoInfoArray(0, 0);
  for (int32_t large : {PL_LARGE_SYMBOLS_OFF, PL_LARGE_SYMBOLS_ON}) {
    for (int32_t mode : {1, 2}) {
      area.Bind(mode, large);
      area.settings.depthContour = 10;
      area.settings.presentation = 2;
      MapContext map;
      chart.View(&map);
      ASSERT_EQ(QMX_SUCCESS, area.DrawAllLayers(&map, &chart.rc));
      const std::string name =
          std::string("symbols_mode") + std::to_string(mode) + (large == PL_LARGE_SYMBOLS_ON ? "_large" : "");
      EXPECT_TRUE(pngw::WriteContext(area.gc, Picture(name)));
      const int32_t k = large == PL_LARGE_SYMBOLS_ON ? 2 : 1;
      const uint16_t ink = mode == 2 ? 0xFFFF : 0x0000;
      // Coastline, the 10 m contour but not the 15 m one.
      EXPECT_TRUE(Drawn(area, 59 * k, 100 * k, 61 * k, 100 * k, ink)) << name;
      const uint16_t contour = mode == 2 ? 0xFFFF : 0x8412;
      EXPECT_TRUE(Drawn(area, 140 * k, 10 * k, 143 * k, 10 * k, contour)) << name;
      EXPECT_FALSE(Drawn(area, 188 * k, 10 * k, 194 * k, 10 * k, contour)) << name;
      // A sounding's digits around its position, an icon at a group point.
      EXPECT_TRUE(Drawn(area, 90 * k, 412 * k, 110 * k, 428 * k, ink)) << name;
      EXPECT_TRUE(Drawn(area, 290 * k, 470 * k, 310 * k, 490 * k, 0xC819)) << name;  // anchorage
    }
  }
}

// Labels beside their icons: the annotations of the symbol chart (centred,
// right of the point, big) and a channel label, alone on a chart. Annotation
// labels take the photo colour over a photo while their icon stays black;
// the channel label is black and its icon magenta.
struct LabelChart {
  MapHeader header;
  ResourceContext rc;

  LabelChart()
  {
    chartwriter::ContentChart c;
    c.maps.push_back({{0, 0, 1000 * kUnit, 1000 * kUnit, 1000, 1000}, {}});
    c.languages.push_back({"EN", 0, {{{10, "Port Test"}, {12, "A"}, {13, "Abc"}, {14, "Ch 16"}}}});
    LayerItem notes = Layer(16, {Point(71, 120, 300), Point(71, 120, 250), Point(71, 120, 200)});
    WithValues(&notes, {{chartwriter::Integer(109, 10), DisplayValue(Display(4, 0, 0))},
                        {chartwriter::Integer(109, 12), DisplayValue(Display(3, 8, 0))},
                        {chartwriter::Integer(109, 13), DisplayValue(Display(4, 0, -10, true))}});
    LayerItem channel = Layer(148, {Point(GetS57CodeNumberFromText("RDOCAL"), 350, 100)});
    WithValues(&channel, {{chartwriter::Integer(74, 14)}});
    c.maps[0].layers = {notes, channel};
    header = contenttest::LoadChart(chartwriter::BuildContentChart(c));
    ctk2r_InitResourceContext(&rc);
    rc.chart = 0;
    uint32_t count = 0;
    ch2_LoadLanguageDirectory(0, &rc, &count);
  }
};

TEST(PlLabels, ALabelMovesOffTheInkOfItsIcon)
{
  const PlBox dot = {136, 297, 140, 301};  // a small icon right of the point
  const struct {
    GrPoint start;
    int32_t width;
    GrPoint expected;
  } cases[] = {
      {{93, 295}, 54, {81, 295}},    // centred over the icon, whose middle is right: left of it
      {{120, 295}, 54, {142, 295}},  // its middle right of the icon's: right of it
      {{127, 295}, 23, {142, 295}},  // the middles meet: to the right
      {{70, 295}, 64, {70, 295}},    // ends before the ink, a column apart: unchanged
      {{142, 295}, 30, {142, 295}},  // starts two pixels after it
      {{93, 302}, 54, {93, 302}},    // above the ink
      {{93, 286}, 54, {93, 286}},    // its top row (286 + 11 - 1) below the ink
  };
  for (const auto &c : cases) {
    const GrPoint p = pl_ClearLabelOfIcon(c.start, c.width, 11, dot);
    EXPECT_EQ(c.expected.x, p.x) << c.start.x << "," << c.start.y;
    EXPECT_EQ(c.expected.y, p.y) << c.start.x << "," << c.start.y;
  }
}

TEST(PlLabels, EveryLabelOnTheChartIsClearOfItsIconsInk)
{
  xp_SetLanguage(XP_ENGLISH);
  LabelChart chart;
  pltest::ChartArea area;
  const struct {
    int32_t x, y;  // the object
    uint16_t label, icon;
  } objects[] = {
      {120, 300, 0xE380, 0x0000}, {120, 250, 0xE380, 0x0000}, {120, 190, 0xE380, 0x0000}, {350, 100, 0x0000, 0xC819}};
  for (int32_t large : {PL_LARGE_SYMBOLS_OFF, PL_LARGE_SYMBOLS_ON}) {
    area.Bind(1, large);
    area.settings.photoMode = 3;
    area.settings.photoDrawn = 1;
    MapContext map;
    chartview::SetView(&map, chart.header, 14, 0, 0, 512, 512, 5);
    ASSERT_EQ(QMX_SUCCESS, area.DrawAllLayers(&map, &chart.rc));
    const std::string name = large == PL_LARGE_SYMBOLS_ON ? "labels_large" : "labels";
    EXPECT_TRUE(pngw::WriteContext(area.gc, Picture(name)));
    const int32_t k = large == PL_LARGE_SYMBOLS_ON ? 2 : 1;
    for (const auto &o : objects) {
      // The label's rectangle: the box of the label's ink near its object.
      PlBox box = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
      int32_t iconInk = 0;
      for (int32_t y = (o.y - 20) * k; y <= (o.y + 20) * k; ++y)
        for (int32_t x = (o.x - 70) * k; x <= (o.x + 70) * k; ++x) {
          const uint16_t c = area.At(x, y);
          iconInk += c == o.icon ? 1 : 0;
          if (c != o.label) continue;
          box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x), std::max(box.y1, y)};
        }
      ASSERT_LE(box.x0, box.x1) << name << ": no label at " << o.x << "," << o.y;
      EXPECT_GT(iconInk, 0) << name << ": no icon at " << o.x << "," << o.y;
      int32_t under = 0;
      for (int32_t y = box.y0; y <= box.y1; ++y)
        for (int32_t x = box.x0; x <= box.x1; ++x) under += area.At(x, y) == o.icon ? 1 : 0;
      EXPECT_EQ(0, under) << name << ": icon ink in the label of " << o.x << "," << o.y;
    }
  }
}

}  // namespace
