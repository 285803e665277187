// The default card's coast put into the card tools' own maps: land where
// the coast charts have land (the fine chart's, and the wide chart's
// beyond the fine chart's box), sea where they have sea, every point inside
// the map; the tide card's chart keeps its port database with the coast.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/maps/ch2_mapdir.h"
#include "chart/tests/chart_test_util.h"
#include "chart/tests/chart_writer_portdb.h"
#include "chartdraw/task/drch_tides.h"
#include "chartdraw/task/tests/drch_genoa_card_chart.h"
#include "tools/common/tl_card_coast.h"

namespace {

using chartwriter::Pt;

// Even-odd over the rings of one land feature.
bool InFeature(const chartwriter::ContentChart &c, const chartwriter::Feature &f, double x, double y)
{
  bool in = false;
  for (const chartwriter::SegRef &ref : f.outline) {
    const std::vector<Pt> &ring = c.segments[ref.segment];
    for (size_t i = 0; i + 1 < ring.size(); ++i) {
      const Pt &a = ring[i], &b = ring[i + 1];
      if ((a.y > y) != (b.y > y) && x < a.x + double(b.x - a.x) * (y - a.y) / (b.y - a.y)) in = !in;
    }
  }
  return in;
}

bool Land(const chartwriter::ContentChart &c, const chartwriter::LayerItem &land, const chartwriter::MapSpec &map,
          double latitude, double longitude)
{
  const MeterPos m = chartwriter::Metres(latitude, longitude);
  const double x = double(m.x - map.x1) / (map.x2 - map.x1) * map.width;
  const double y = double(m.y - map.y1) / (map.y2 - map.y1) * map.height;
  for (const chartwriter::Feature &f : land.layer.features)
    if (InFeature(c, f, x, y)) return true;
  return false;
}

TEST(CardCoast, TheTideChartsMapCarriesTheCoastsLandAndSea)
{
  const chartwriter::MapSpec map = tcworld::GenoaChart().maps.front();
  chartwriter::ContentChart c;
  c.maps.push_back({map, {}});
  std::string error;
  ASSERT_TRUE(tl_coast_AddToMap(PLOTTER_SOURCE_DIR "/chart/data/coast", map, &c, &c.maps[0].layers, &error)) << error;
  ASSERT_EQ(c.maps[0].layers.size(), 2u);
  const chartwriter::LayerItem &land = c.maps[0].layers[0], &shore = c.maps[0].layers[1];
  EXPECT_EQ(land.layer.code, 62);
  EXPECT_EQ(shore.layer.code, 173);
  EXPECT_GT(land.layer.features.size(), 50u);
  EXPECT_GT(shore.layer.features.size(), 50u);
  for (const std::vector<Pt> &s : c.segments)
    for (const Pt &p : s) {
      ASSERT_GE(p.x, 0);
      ASSERT_LE(p.x, map.width);
      ASSERT_GE(p.y, 0);
      ASSERT_LE(p.y, map.height);
    }
  const struct {
    double latitude, longitude;
    bool land;
    const char *where;
  } places[] = {
      {44.60, 9.00, true, "the hills north of Genoa (1 NM chart)"},
      {44.45, 8.80, true, "Genoa's western shore (1 NM chart)"},
      {45.20, 8.50, true, "Piedmont, north of the 1 NM chart's box (16 NM chart)"},
      {44.80, 10.20, true, "Emilia, north of the 1 NM chart's box (16 NM chart)"},
      {44.38, 8.93, false, "the simulator's start off Genoa"},
      {44.00, 9.00, false, "the Ligurian Sea"},
      {43.30, 7.50, false, "the sea off Nice"},
  };
  for (const auto &p : places) EXPECT_EQ(Land(c, land, map, p.latitude, p.longitude), p.land) << p.where;

  // The chart as card-tide-chart writes it: the drawing task still finds
  // the port database inside it, and the map serves its ranges.
  c.info = tcworld::GenoaChart();
  uint32_t base = 0;
  LoadAsBaseMap(sxwriter::StoreInContentChart(sxwriter::Build(tcworld::GenoaDatabase()), &base, c));
  SerrindexContext sx;
  EXPECT_EQ(drch_initTCSerrindexCtx(&sx, 0), QMX_SUCCESS);
  static MapDirectory dir;
  ch2_ClearMapDirectory(&dir);
  int32_t count = 0;
  ASSERT_EQ(ch2_LoadMapDirectory(0, &dir, &count), QMX_SUCCESS);
  EXPECT_EQ(count, 1);
}

}  // namespace
