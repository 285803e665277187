// Puts a chart with a port database of tide and current stations on the card
// of a host tree, around the simulator's waters off Genoa, so that a running
// plotter has stations for its tide windows and general-information page.
//
//   card-tide-chart TREE
//
// Writes TREE/mnt/CF/OSTRANDI/CHARTS/GENOA.kt2 and its companion GENOA.sx2
// with the chart writer of the tests: two tide stations (3 m mean, 1 m of
// M2) and a reversing current station, a few miles from the start.
#include <cstdio>
#include <filesystem>
#include <string>

#include "chart/tests/chart_writer.h"
#include "chart/tests/chart_writer_portdb.h"
#include "chartdraw/tests/drch_tides_world.h"
#include "kernel/nv_position.h"

namespace {

MeterPos Metres(double lat, double lon)
{
  const DegrPos d = {lat, lon};
  MeterPos m{};
  nv_DegrToMeter(&d, &m);
  return m;
}

}  // namespace

int main(int argc, char **argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: card-tide-chart TREE\n");
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/mnt/CF/OSTRANDI/CHARTS";
  std::filesystem::create_directories(dir);

  const MeterPos centre = Metres(44.30, 8.80);
  chartwriter::ChartSpec spec;
  spec.maps.push_back({centre.x - 120000, centre.y - 120000, centre.x + 120000, centre.y + 120000, 4, 4});
  spec.languages.push_back({"EN", 0, {{10, "GENOA"}, {11, "Tides off Genoa"}}});

  sxwriter::Database db = tcworld::Catalogue();
  db.extra.push_back(sxwriter::RecordTable(13, {{0x00, 0, 0, tcworld::TideRecord()}}));
  db.extra.push_back(sxwriter::RecordTable(14, {{0x00, 0, 0, tcworld::CurrentRecord()}}));
  auto site = [&](const char *name, double lat, double lon, uint32_t kind, uint16_t item) {
    const MeterPos at = Metres(lat, lon);
    sxwriter::Site s;
    s.name = name;
    s.x = at.x;
    s.y = at.y;
    s.word = sxwriter::SiteWord(kind, 5);
    s.services.push_back({item, 12});
    db.sites.push_back(s);
  };
  site("GENOVA", 44.40, 8.92, 17, 4);
  site("SAVONA", 44.30, 8.48, 17, 4);
  site("PORTOFINO", 44.29, 9.22, 25, 1);

  const bool ok = chartwriter::WriteFile(dir + "/GENOA.kt2", chartwriter::BuildChart(spec)) &&
                  chartwriter::WriteFile(dir + "/GENOA.sx2", sxwriter::StoreAsCompanion(db));
  if (!ok) {
    std::fprintf(stderr, "card-tide-chart: cannot write into %s\n", dir.c_str());
    return 1;
  }
  std::printf("%s/GENOA.kt2 and GENOA.sx2 written\n", dir.c_str());
  return 0;
}
