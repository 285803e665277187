// The world base map under a card chart whose map covers only part of the
// screen: around the card map the base map's land and sea are drawn, inside
// it only the card chart, by day and by night; the base map's pixels land
// where the same positions lie on the card view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "chart/card/cfa_card.h"
#include "chart/slots/cha_files.h"
#include "chart/files/cha_reader.h"
#include "chart/maps/ch2_convert.h"
#include "chart/tests/chart_writer_content.h"
#include "chart/tests/chart_writer_maps.h"
#include "chartdraw/presentation/tests/png_writer.h"
#include "chartdraw/task/drch_basemap.h"
#include "chartdraw/task/tests/drch_task_world.h"
#include "kernel/startup/tests/test_pictures.h"

namespace {

using namespace drchtest;

// The card chart: a strip from 7.9 E to 9.7 E over 43.2-45.4 N off Genoa,
// its only land a small square island in the Ligurian Sea (43.55-43.75 N,
// 8.3-8.6 E) where the base map has sea, with its shoreline.
constexpr double kSouth = 43.2, kWest = 7.9, kNorth = 45.4, kEast = 9.7;
constexpr double kIsleSouth = 43.55, kIsleWest = 8.3, kIsleNorth = 43.75, kIsleEast = 8.6;

std::vector<uint8_t> StripChart()
{
  const chartwriter::MapSpec map = chartwriter::MapOverDegrees(kSouth, kWest, kNorth, kEast, 20);
  auto unit = [&](double latitude, double longitude) {
    const MeterPos m = chartwriter::Metres(latitude, longitude);
    return chartwriter::Pt{static_cast<int32_t>(std::lround(double(m.x - map.x1) / (map.x2 - map.x1) * map.width)),
                           static_cast<int32_t>(std::lround(double(m.y - map.y1) / (map.y2 - map.y1) * map.height))};
  };
  chartwriter::ContentChart c;
  c.languages.push_back({"EN", 0, {{{10, "Strip off Genoa"}, {11, "Test"}}}});
  c.segments.push_back({unit(kIsleSouth, kIsleWest), unit(kIsleSouth, kIsleEast), unit(kIsleNorth, kIsleEast),
                        unit(kIsleNorth, kIsleWest), unit(kIsleSouth, kIsleWest)});
  chartwriter::Feature isle;
  isle.type = 24, isle.cls = 74, isle.zoom = 0x0F;
  isle.outline = {{0, true, true}};
  chartwriter::LayerItem land;
  land.layer.code = 62;
  land.layer.features = {isle};
  chartwriter::Feature shore;
  shore.type = 32, shore.cls = 29;
  shore.outline = {{0}};
  chartwriter::LayerItem shoreline;
  shoreline.layer.code = 173;
  shoreline.layer.features = {shore};
  c.maps.push_back({map, {land, shoreline}});
  return chartwriter::BuildContentChart(c);
}

// The chart-area pixel (x, y up) of a position on the card view.
struct AreaPoint {
  int32_t x, y;
};

AreaPoint OnCardView(double latitude, double longitude)
{
  const MeterPos m = chartwriter::Metres(latitude, longitude);
  PixelPos absolute{}, relative{};
  ch2_MeterToPixel(&KT2MapContext, &m, &absolute);
  ch2_RelativePixels(&KT2MapContext, &absolute, &relative);
  return {relative.x, relative.y};
}

// The base map's view pixel of a position, as its vectors are placed (from
// the stored-unit origin), through the placement into the card view.
AreaPoint PlacedFromBase(const MapContext &base, const PlMapPlacement &p, double latitude, double longitude)
{
  const MeterPos m = chartwriter::Metres(latitude, longitude);
  PixelPos absolute{};
  ch2_MeterToPixel(&base, &m, &absolute);
  const double step = std::ldexp(1.0, base.zoomShift);
  const double x = (absolute.x - std::ldexp(double(base.storedOriginX), 14)) / step;
  const double y = (absolute.y - std::ldexp(double(base.storedOriginY), 14)) / step;
  return {static_cast<int32_t>(std::lround(p.scaleX * x + p.offsetX)),
          static_cast<int32_t>(std::lround(p.scaleY * y + p.offsetY))};
}

uint16_t PixelAt(const Published &p, AreaPoint a) { return gf_GetPixel(&p.gc, a.x, gr_RowOf(&p.gc, a.y)); }

TEST(DrawTaskBaseMap, TheBaseMapShowsAroundACardChartAndOnlyTheCardChartInsideIt)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  const std::string root = StartWorld("drawtask-basemap");
  ASSERT_EQ(QMX_SUCCESS, cfa_Init());
  int32_t state = 0;
  ASSERT_EQ(CFA_CARD_INSERTED, cfa_CheckStatus(0, &state));
  ASSERT_TRUE(chartwriter::WriteFile(root + "/mnt/CF/OSTRANDI/CHARTS/STRIP.kt2", StripChart()));
  ASSERT_EQ(QMX_SUCCESS, cha_OpenChartFile("STRIP", 0));

  // At 32 NM off Genoa the front end chooses the strip; the view reaches
  // east of it.
  const MeterPos ship = chartwriter::Metres(44.37, 8.87);
  int32_t centred = 0;
  const QMX_Status chosen = ctk2r_ChooseView(&KT2MapContext, &KT2MapDirectory, &ship, 1, 32.0, 0, 0, &centred);
  ASSERT_FALSE(qmx_IsFatal(chosen)) << std::hex << chosen;
  ASSERT_EQ(1, KT2MapContext.header.chart);
  const AreaPoint east = OnCardView(44.0, kEast), west = OnCardView(44.0, kWest);
  ASSERT_GT(east.x, 200);
  ASSERT_LT(east.x, 470) << "the view reaches east of the card map";

  // Land of the base map east of the card map (Emilia, Tuscany), land of
  // the base map inside it (the Apennines north of Genoa), sea of the base
  // map east of it and the card chart's island.
  const AreaPoint baseLand = OnCardView(44.6, 10.1), baseLandInside = OnCardView(44.6, 9.0);
  const AreaPoint baseSea = OnCardView(43.9, 9.85), isle = OnCardView(43.65, 8.45);
  for (const AreaPoint &a : {baseLand, baseLandInside, baseSea, isle}) {
    ASSERT_GE(a.x, 0);
    ASSERT_LT(a.x, 512);
    ASSERT_GE(a.y, 0);
    ASSERT_LT(a.y, 512);
  }
  const AreaPoint isleSw = OnCardView(kIsleSouth, kIsleWest), isleNe = OnCardView(kIsleNorth, kIsleEast);

  int time = 90000;
  for (int32_t displayMode : {3, 2}) {
    SCOPED_TRACE(displayMode == 2 ? "night" : "day");
    const uint16_t land = drch_LandColour(), background = displayMode == 2 ? 0x0000 : 0xFFFF;
    ASSERT_NE(land, background);
    Send(DrawRequest(KT2MapContext.range, displayMode, time++));
    const std::vector<int> codes = NoticesUntilComplete();
    ASSERT_FALSE(codes.empty());
    ASSERT_EQ(DRCH_PICTURE_COMPLETE, codes.back());
    // The card chart's own pause before its first line layer, where depth
    // contours and photos go, comes as after no base map at all.
    EXPECT_GE(codes.size(), 2u) << "an intermediate picture at the card chart's lines";
    const Published p = TakePublished();
    EXPECT_TRUE(pngw::WriteContext(p.gc, test_PicturePath(std::string("basemap/card-chart-basemap-") +
                                                          (displayMode == 2 ? "night" : "day") + ".png")));

    EXPECT_EQ(land, PixelAt(p, baseLand)) << "the base map's land east of the card map";
    EXPECT_EQ(background, PixelAt(p, baseSea)) << "the base map's sea east of the card map";
    EXPECT_EQ(land, PixelAt(p, isle)) << "the card chart's island";
    EXPECT_EQ(background, PixelAt(p, baseLandInside)) << "no base-map land inside the card map";

    // Inside the card map only the island is land; east of it the base
    // map's land covers a good part of the picture.
    int landInside = 0, landEast = 0;
    for (int32_t y = 0; y < 512; ++y)
      for (int32_t x = 0; x < 512; ++x) {
        if (gf_GetPixel(&p.gc, x, gr_RowOf(&p.gc, y)) != land) continue;
        const bool onIsle = x >= isleSw.x - 2 && x <= isleNe.x + 2 && y >= isleSw.y - 2 && y <= isleNe.y + 2;
        if (x > west.x + 1 && x < east.x - 1 && !onIsle) ++landInside;
        if (x > east.x + 1) ++landEast;
      }
    EXPECT_EQ(0, landInside);
    EXPECT_GT(landEast, 5000);
  }

  // The placement of the base map's view: the same positions land on the
  // same chart-area pixels as on the card view, and the base map's pixels
  // are no finer than the card view's (its view covers the card view).
  MapContext base{};
  ResourceContext texts{};
  int32_t under = 0;
  ASSERT_EQ(QMX_SUCCESS, drch_ChooseBaseMapView(&KT2MapContext, &base, &texts, &under));
  ASSERT_EQ(1, under);
  EXPECT_EQ(0, base.header.chart);
  PlMapPlacement placement{};
  drch_BaseMapPlacement(&KT2MapContext, &base, &placement);
  EXPECT_GE(placement.scaleX, 1.0);
  EXPECT_LT(placement.scaleX, 2.0);
  EXPECT_NEAR(placement.scaleX, placement.scaleY, 0.01);
  for (const auto &[latitude, longitude] : {std::pair{44.37, 8.87}, {43.3, 7.95}, {45.3, 10.2}, {44.0, 9.7}}) {
    const AreaPoint card = OnCardView(latitude, longitude),
                    placed = PlacedFromBase(base, placement, latitude, longitude);
    EXPECT_NEAR(card.x, placed.x, 1) << latitude << " " << longitude;
    EXPECT_NEAR(card.y, placed.y, 1) << latitude << " " << longitude;
  }
  // A view of the base map itself gets nothing under it.
  const MapContext baseView = base;
  MapContext none{};
  ASSERT_EQ(QMX_SUCCESS, drch_ChooseBaseMapView(&baseView, &none, &texts, &under));
  EXPECT_EQ(0, under);

  // The base map's maps are read once and kept; another base map put into
  // memory is read again: with the strip itself as base map its one map is
  // the one under the card view, with the world back the world's.
  const uint32_t size = cha_GetFileSize(0);
  const std::vector<uint8_t> world(PlaniMem, PlaniMem + size), strip = StripChart();
  std::copy(strip.begin(), strip.end(), PlaniMem);
  cha_SetFileSize(0, static_cast<uint32_t>(strip.size()));
  ASSERT_EQ(QMX_SUCCESS, drch_ChooseBaseMapView(&KT2MapContext, &base, &texts, &under));
  EXPECT_EQ(1, under);
  EXPECT_EQ(KT2MapContext.header.x1, base.header.x1) << "the strip's map, not the world's";
  EXPECT_EQ(KT2MapContext.header.x2, base.header.x2);
  std::copy(world.begin(), world.end(), PlaniMem);
  cha_SetFileSize(0, size);
  ASSERT_EQ(QMX_SUCCESS, drch_ChooseBaseMapView(&KT2MapContext, &base, &texts, &under));
  EXPECT_EQ(1, under);
  EXPECT_NE(KT2MapContext.header.x1, base.header.x1) << "the world's map again";
  EndWorld(root);
}

}  // namespace
