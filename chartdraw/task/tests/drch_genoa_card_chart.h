// The chart with tide and current stations off Genoa that build/card-tide-chart
// puts on a host tree's card, for a running plotter's tide windows, station
// icons and general-information page: two tide stations (3 m mean, 1 m of
// M2) and a reversing current station a few miles from the simulator's start.
// Its one map reaches down to ranges of about a mile, where the chart shows
// the stations' icons, and the port database lies inside the chart file,
// where the drawing task reads the stations of its icons.
#pragma once

#include <string>
#include <vector>

#include "chart/tests/chart_writer_maps.h"
#include "chart/tests/chart_writer_portdb.h"
#include "chartdraw/task/tests/drch_tides_world.h"

namespace tcworld {

struct GenoaStation {
  const char *name;
  double latitude, longitude;
  uint32_t kind;  // 17 tide, 25 current
  uint16_t item;
};

inline constexpr GenoaStation kGenoaStations[] = {
    {"GENOVA", 44.40, 8.92, 17, 4},
    {"SAVONA", 44.30, 8.48, 17, 4},
    {"PORTOFINO", 44.29, 9.22, 25, 1},
};

// Display class of the stations: shown at ranges below 2^(class - 4) miles,
// here below 8.
inline constexpr uint16_t kGenoaStationClass = 7;

// The map's west and east edges: about 130 by 130 miles around 44.3 N 8.8 E,
// or a strip of 80 miles across from 7.9 E to 9.7 E, narrower than the
// screen at its widest range, so that the world base map shows east of it.
struct GenoaExtent {
  double west, east;
};
inline constexpr GenoaExtent kGenoaSquare = {7.3, 10.3};
inline constexpr GenoaExtent kGenoaStrip = {7.9, 9.7};

// The coarsest zoom shift 20 gives the map ranges from about 1 to 64 miles.
inline chartwriter::ChartSpec GenoaChart(GenoaExtent extent = kGenoaSquare)
{
  chartwriter::ChartSpec spec;
  spec.maps.push_back(chartwriter::MapOverDegrees(43.2, extent.west, 45.4, extent.east, 20));
  spec.languages.push_back({"EN", 0, {{10, "GENOA"}, {11, "Tides off Genoa"}}});
  return spec;
}

inline sxwriter::Database GenoaDatabase()
{
  sxwriter::Database db = Catalogue();
  db.extra.push_back(sxwriter::RecordTable(13, {{0x00, 0, 0, TideRecord()}}));
  db.extra.push_back(sxwriter::RecordTable(14, {{0x00, 0, 0, CurrentRecord()}}));
  for (const GenoaStation &g : kGenoaStations) {
    const MeterPos at = chartwriter::Metres(g.latitude, g.longitude);
    sxwriter::Site s;
    s.name = g.name;
    s.x = at.x;
    s.y = at.y;
    s.word = sxwriter::SiteWord(g.kind, kGenoaStationClass);
    s.services.push_back({g.item, 12});
    db.sites.push_back(s);
  }
  return db;
}

// The chart file with its port database.
inline std::vector<uint8_t> GenoaChartFile(GenoaExtent extent = kGenoaSquare)
{
  uint32_t base = 0;
  return sxwriter::StoreInChart(sxwriter::Build(GenoaDatabase()), &base, GenoaChart(extent));
}

}  // namespace tcworld
