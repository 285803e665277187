// The front end's chart contexts on a card with written charts: hand-out of
// the level objects, the view choice of the three levels for a view request,
// and the map outlines drawn on the chart area (also written as a PNG
// picture for a visual check: $PLOTTER_PICTURES or the test temp folder).

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "chart/maps/ch2_convert.h"
#include "chart/maps/ch2_mapchoice.h"
#include "chart/tests/card_fixture.h"
#include "frontend/chartscreen/tests/fe_chart_slots.h"
#include "chart/tests/chart_writer_maps.h"
#include "frontend/chartscreen/fe_view_request.h"
#include "kernel/startup/tests/test_pictures.h"
#include "tools/common/tl_png.h"

using chartwriter::MapGrid;
using chartwriter::MapOverDegrees;
using chartwriter::Metres;

namespace {

class ChartGlueTest : public CardTest {
 protected:
  void SetUp() override
  {
    CardTest::SetUp();
    // The companions' directories are forgotten with the charts.
    cdt_initMapdir(1);
    cdt_initMapdir(2);
  }

  // A chart of an overview map and detailed maps, opened as chart 1.
  void OpenChart(const std::string &name, const std::vector<chartwriter::MapSpec> &maps, bool companion = false)
  {
    chartwriter::ChartSpec spec;
    spec.maps = maps;
    spec.languages.push_back({"EN", 0, {{10, name}, {11, "Test waters"}}});
    WriteChart(name + ".kt2", spec);
    if (companion) WriteChart(name + ".pp", spec);
    ASSERT_EQ(cha_OpenChartFile(name.c_str(), 0), QMX_SUCCESS);
  }

  static ViewRequest Request(int32_t mode, double range, std::initializer_list<MeterPos> points)
  {
    ViewRequest r;
    std::memset(&r, 0, sizeof r);
    r.count = 0;
    for (const MeterPos &p : points) r.points[r.count++] = p;
    r.centreMode = mode;
    r.range = range;
    r.minimumRange = 1.0 / 32;
    r.course = 90.0;
    r.freeSide = 480;
    r.selector = 2;
    return r;
  }

  static std::vector<chartwriter::MapSpec> Waters()
  {
    std::vector<chartwriter::MapSpec> maps = {MapOverDegrees(42.9, 4.9, 44.6, 7.1, 18)};
    for (const auto &m : MapGrid(43, 5, 0.25, 6, 8, 16)) maps.push_back(m);
    return maps;
  }

 private:
  FeChartSlots slots_;  // the front end answers the chart and the card
};

int32_t CountColour(uint16_t colour)
{
  int32_t n = 0;
  const uint16_t *p = reinterpret_cast<const uint16_t *>(ChartAreaVS);
  for (size_t i = 0; i < sizeof ChartAreaVS / 2; ++i) n += p[i] == colour;
  return n;
}

bool WritePng(const std::string &path, const GrContext &gc)
{
  return tl_png_Write(path.c_str(), gc.width, gc.height, [&](int32_t x, int32_t y) { return gf_GetPixel(&gc, x, y); });
}

}  // namespace

TEST_F(ChartGlueTest, LevelObjectsAreHandedOut)
{
  MapContext *map = nullptr;
  MapDirectory *dir = nullptr;
  ResourceContext *rc = nullptr;
  for (int32_t level = 0; level < 3; ++level) {
    EXPECT_EQ(fe_GetMapContext(&map, level), QMX_SUCCESS);
    EXPECT_EQ(fe_GetMapDirectory(&dir, level), QMX_SUCCESS);
    EXPECT_EQ(fe_GetResourceContext(&rc, level), QMX_SUCCESS);
  }
  EXPECT_EQ(map, &KRMMapContext);
  EXPECT_EQ(dir, &KRMMapDirectory);
  EXPECT_EQ(rc, &KRMResourceContext);
  EXPECT_EQ(fe_GetMapContext(&map, 3), QMX_SUCCESS);
  EXPECT_EQ(fe_GetMapDirectory(&dir, -1), QMX_SUCCESS);
  EXPECT_EQ(map, &KRMMapContext);
  EXPECT_EQ(dir, &KRMMapDirectory);
  ToolkitWindow *window = nullptr;
  EXPECT_EQ(fe_GetChartLayoutWin(&window), QMX_SUCCESS);
  EXPECT_EQ(window, &ChartLayoutWin);
}

TEST_F(ChartGlueTest, PlainChoiceWithoutCompanionsTouchesOnlyLevelZero)
{
  OpenChart("ALPHA", Waters());
  ASSERT_EQ(KT2MapDirectory.count, 1 + 49);  // the base map's first
  MapContext pp = PPMapContext;
  ResourceContext ppTexts = PPResourceContext;
  ViewRequest r = Request(2, 2.0, {Metres(43.6, 5.6)});
  int32_t amp = 0, autoFailed = 0, kind = 0;
  QMX_Status status = cdt_SelectMap(&r, &amp, &autoFailed, &kind);
  EXPECT_FALSE(qmx_IsFatal(status));
  EXPECT_EQ(KT2MapContext.header.chart, 1);
  EXPECT_GT(KT2MapContext.header.index, 0);  // a detailed map
  EXPECT_EQ(kind, CDT_VIEW_PLAIN);
  EXPECT_EQ(amp, 0);
  EXPECT_EQ(autoFailed, 0);
  EXPECT_EQ(KT2ResourceContext.chart, 1);
  EXPECT_EQ(KT2ResourceContext.languageCount, 1u);
  EXPECT_EQ(std::memcmp(&pp, &PPMapContext, sizeof pp), 0);
  EXPECT_EQ(std::memcmp(&ppTexts, &PPResourceContext, sizeof ppTexts), 0);
  // The same request again: the view did not change, and the chart's texts
  // stay as they were (with the language chosen for them).
  KT2ResourceContext.language = 3;
  EXPECT_EQ(cdt_SelectMap(&r, &amp, &autoFailed, &kind), CH2_VIEW_UNCHANGED);
  EXPECT_EQ(KT2ResourceContext.language, 3);
}

TEST_F(ChartGlueTest, AutoZoomDropsThePointsThatDoNotFit)
{
  OpenChart("ALPHA", Waters());
  // Points 4 and 5 lie beyond every map, the base map's too.
  ViewRequest r = Request(FE_CENTRE_AUTO_ZOOM, 2.0,
                          {Metres(43.6, 5.6), Metres(43.7, 5.8), Metres(43.5, 5.7), {0, 15300000}, {100, 15300000}});
  int32_t amp = 0, autoFailed = 0, kind = 0;
  ASSERT_EQ(cdt_SelectMap(&r, &amp, &autoFailed, &kind), QMX_SUCCESS);
  EXPECT_EQ(autoFailed, 1);
  EXPECT_EQ(kind, 3);
  EXPECT_EQ(r.count, 3);
  EXPECT_EQ(amp, 0);
  for (int i = 0; i < 3; ++i) {
    PixelPos px;
    int32_t inside = 0;
    ch2_MeterToPixel(&KT2MapContext, &r.points[i], &px);
    ch2_IsPointInsideView(&KT2MapContext, &px, 0, &inside);
    EXPECT_EQ(inside, 1) << i;
  }
}

TEST_F(ChartGlueTest, ScreenAmplifierAndItsFallback)
{
  OpenChart("ALPHA", Waters());
  ViewRequest r = Request(2, 2.0, {Metres(43.6, 5.6)});
  int32_t amp = 0, autoFailed = 0, kind = 0;
  ASSERT_FALSE(qmx_IsFatal(cdt_SelectMap(&r, &amp, &autoFailed, &kind)));

  r.centreMode = FE_CENTRE_AMPLIFIER;
  ASSERT_FALSE(qmx_IsFatal(cdt_SelectMap(&r, &amp, &autoFailed, &kind)));
  EXPECT_EQ(kind, CDT_VIEW_AMPLIFIED);
  EXPECT_EQ(amp, 0);

  // A ship outside the map shown: the plain choice, and the failure flag.
  r.points[0] = Metres(40, 3);
  ASSERT_FALSE(qmx_IsFatal(cdt_SelectMap(&r, &amp, &autoFailed, &kind)));
  EXPECT_EQ(kind, CDT_VIEW_PLAIN);
  EXPECT_EQ(amp, 1);

  // A selector below 2 asks for the plain choice in the amplifier's mode.
  amp = 0;
  r.selector = 1;
  ASSERT_FALSE(qmx_IsFatal(cdt_SelectMap(&r, &amp, &autoFailed, &kind)));
  EXPECT_EQ(kind, CDT_VIEW_AMPLIFIED);
  EXPECT_EQ(amp, 0);
}

TEST_F(ChartGlueTest, CompanionFollowsTheChartOrIsSetAside)
{
  // The ".pp" companion holds the same maps as its chart.
  OpenChart("BETA", Waters(), true);
  ASSERT_TRUE(cha_IsChartLoaded(51));
  ASSERT_EQ(PPMapDirectory.count, 49);
  ViewRequest r = Request(2, 2.0, {Metres(43.6, 5.6)});
  int32_t amp = 0, autoFailed = 0, kind = 0;
  QMX_Status status = cdt_SelectMap(&r, &amp, &autoFailed, &kind);
  ASSERT_FALSE(qmx_IsFatal(status));
  EXPECT_EQ(PPMapContext.header.chart, 51);
  EXPECT_EQ(PPMapContext.header.index,
            KT2MapContext.header.index);  // the same map of its file  // no base map at level 1
  EXPECT_EQ(PPMapContext.zoomShift, KT2MapContext.zoomShift);
  EXPECT_EQ(PPResourceContext.chart, 51);

  // Outside the chart's maps level 0 falls back to the base map, whose
  // chart has no companion: the companion context is left alone.
  MapContext pp = PPMapContext;
  r = Request(2, 256.0, {Metres(10, 10)});
  ASSERT_FALSE(qmx_IsFatal(cdt_SelectMap(&r, &amp, &autoFailed, &kind)));
  EXPECT_EQ(KT2MapContext.header.chart, 0);
  EXPECT_EQ(std::memcmp(&pp, &PPMapContext, sizeof pp), 0);
}

TEST_F(ChartGlueTest, CompanionThatCannotShowTheViewIsReset)
{
  // The companion covers only the chart's south-west corner.
  chartwriter::ChartSpec chart, pp;
  chart.maps = Waters();
  pp.maps = {MapOverDegrees(43, 5, 43.25, 5.25, 16)};
  WriteChart("GAMMA.kt2", chart);
  WriteChart("GAMMA.pp", pp);
  ASSERT_EQ(cha_OpenChartFile("GAMMA", 0), QMX_SUCCESS);
  ViewRequest r = Request(2, 2.0, {Metres(44.1, 6.6)});
  int32_t amp = 0, autoFailed = 0, kind = 0;
  ASSERT_FALSE(qmx_IsFatal(cdt_SelectMap(&r, &amp, &autoFailed, &kind)));
  EXPECT_EQ(KT2MapContext.header.chart, 1);
  EXPECT_EQ(PPMapContext.header.chart, -1);
  EXPECT_EQ(PPMapContext.screenWidth, 512);
  EXPECT_EQ(PPResourceContext.chart, -1);
}

TEST_F(ChartGlueTest, MapOutlinesOnTheChartArea)
{
  // 39 maps in the chart and the base map: 40 outlines, in batches of 31 and 9.
  std::vector<chartwriter::MapSpec> maps = {MapOverDegrees(42.9, 4.9, 44.9, 6.9, 18),
                                            MapOverDegrees(43.52, 5.86, 43.6, 5.98, 14),
                                            MapOverDegrees(43.05, 6.1, 43.15, 6.3, 14)};
  for (const auto &m : MapGrid(43, 5, 0.3, 6, 6, 16)) maps.push_back(m);
  OpenChart("DELTA", maps);
  ASSERT_EQ(KT2MapDirectory.count, 40);
  ASSERT_EQ(cdt_Init(FE_CHART_AREA_SIZE, FE_CHART_AREA_SIZE, 1), QMX_SUCCESS);

  // The whole overview map on the 1024 x 1024 area: one zoom shift below
  // its coarsest, 1024 screen pixels hold its height.
  const double wholeMap = static_cast<float>(KT2MapDirectory.map[1].lengthAtZmax / CH2_RANGE_FACTOR) / 2;
  ViewRequest r = Request(2, wholeMap, {Metres(43, 5), Metres(44.8, 6.8)});
  int32_t amp = 0, autoFailed = 0, kind = 0;
  ASSERT_FALSE(qmx_IsFatal(cdt_SelectMap(&r, &amp, &autoFailed, &kind)));
  ASSERT_EQ(KT2MapContext.header.chart, 1);
  ASSERT_EQ(KT2MapContext.header.index, 0);
  ASSERT_EQ(KT2MapContext.zoomShift, KT2MapContext.header.zmax - 1);

  MapCornerBatch batch;
  EXPECT_EQ(ctk2r_GetMapCorners(&KT2MapContext, &KT2MapDirectory, 1, &batch), CH2_MORE_FOLLOWS);
  EXPECT_EQ(batch.count, 31);
  EXPECT_EQ(ctk2r_GetMapCorners(&KT2MapContext, &KT2MapDirectory, 0, &batch), QMX_SUCCESS);
  EXPECT_EQ(batch.count, 9);

  gr_InitGC(&ChartAreaGC, FE_CHART_AREA_SIZE, FE_CHART_AREA_SIZE, ChartAreaVS);
  std::memset(ChartAreaVS, 0xFF, sizeof ChartAreaVS);
  ASSERT_EQ(cdt_DrawMapContours(), QMX_SUCCESS);

  // The south-west corner of the grid's first map is drawn where the
  // conversions put it, in the outline colour.
  MeterPos sw = Metres(43, 5);
  PixelPos a, v;
  ch2_MeterToPixel(&KT2MapContext, &sw, &a);
  ch2_RelativePixels(&KT2MapContext, &a, &v);
  ASSERT_GE(v.x, 0);
  ASSERT_LT(v.y, FE_CHART_AREA_SIZE);
  EXPECT_EQ(gf_GetPixel(&ChartAreaGC, v.x, gr_RowOf(&ChartAreaGC, v.y)), 0x8010);
  EXPECT_EQ(gf_GetPixel(&ChartAreaGC, v.x + 5, gr_RowOf(&ChartAreaGC, v.y + 3)), 0xFFFF);
  int32_t drawn = CountColour(0x8010);
  EXPECT_GT(drawn, 6 * 1024);  // the grid's lines run across the area
  EXPECT_EQ(drawn + CountColour(0xFFFF), FE_CHART_AREA_SIZE * FE_CHART_AREA_SIZE);

  std::string path = test_PicturePath("map_outlines.png");
  EXPECT_TRUE(WritePng(path, ChartAreaGC)) << path;
  std::printf("map outlines written to %s\n", path.c_str());
}
