// Puts the harbour chart of the object-information tests on the card of a
// host tree, with its photo and port-guide companions, placed at sea off
// Genoa: the simulator's start (44 22' N, 8 52' E) lies 120 grid pixels
// east and 40 north of the harbour entrance, each grid pixel 4 metres, so
// that the running plotter at its closest range (1/64 NM) shows the buoys,
// lights, wrecks and depth areas of the tests around its ship as the tests
// draw them, a grid pixel to a screen pixel.
//
//   card-harbour-chart TREE
//
// Writes TREE/mnt/CF/OSTRANDI/CHARTS/HARBOUR.kt2, HARBOUR.pp and
// HARBOUR.krm with the chart writer of the tests, and HARBOUR.sx2, a port
// database of one port south-west of the entrance ("MARINA SUD", shown
// below 8 NM), whose icon opens the port-name pop-up under the cursor; and
// HARBOUR.ap, an aerial-photo index of one photo, TOPDOWN/HARBOUR.jpg (a
// test pattern of four plain quarters), 800 x 600 metres round the ship.
#include <cstdio>
#include <filesystem>
#include <string>

#include "chart/tests/chart_writer_maps.h"
#include "chart/tests/chart_writer_portdb.h"
#include "chartdraw/objinfo/tests/xp_harbour_chart.h"
#include "imaging/tests/jpg_test_streams.h"

namespace {

constexpr int32_t kUnit = 4;  // metres a grid pixel
constexpr int32_t kShipX = harbourchart::ENTRANCE_X + 120, kShipY = harbourchart::ENTRANCE_Y + 40;
constexpr int32_t kPortX = harbourchart::ENTRANCE_X - 100, kPortY = harbourchart::ENTRANCE_Y - 50;

// The port database: one port with its icon at its position.
std::vector<uint8_t> PortDatabase(const harbourchart::Placement &at)
{
  sxwriter::Database db;
  db.languages.push_back({1, "English", {"Ports"}});
  db.modes.push_back({1, 10, {{101, {1, 2}}}});
  db.items = {{101, 1, 0}};
  sxwriter::Site port;
  port.name = "MARINA SUD";
  port.x = at.x0 + kPortX * at.unit;
  port.y = at.y0 + kPortY * at.unit;
  port.word = sxwriter::SiteWord(0, 7);
  db.sites.push_back(port);
  return sxwriter::StoreAsCompanion(db);
}

// The aerial-photo index: one photo of 400 x 300 pixels, 2 metres a
// pixel, centred on the ship, shown at every zoom level.
std::vector<uint8_t> PhotoIndex(const MeterPos &ship)
{
  apwriter::Photo p;
  p.name = "HARBOUR.jpg";
  p.x1 = ship.x - 400, p.y1 = ship.y - 300, p.x2 = ship.x + 400, p.y2 = ship.y + 300;
  p.width = 400;
  p.height = 300;
  p.lowest = -1000;
  p.highest = 1000;
  apwriter::Index ix;
  ix.tree = {apwriter::PhotoNode(p)};
  return apwriter::BuildIndex(ix);
}

}  // namespace

int main(int argc, char **argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: card-harbour-chart TREE\n");
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/mnt/CF/OSTRANDI/CHARTS";
  std::filesystem::create_directories(dir + "/TOPDOWN");
  const MeterPos ship = chartwriter::Metres(44.0 + 22.0 / 60.0, 8.0 + 52.0 / 60.0);
  const harbourchart::Placement at =
      harbourchart::PlacedAt(ship.x - kShipX * kUnit, ship.y - kShipY * kUnit, kUnit);
  const struct {
    const char *name;
    std::vector<uint8_t> bytes;
  } files[] = {{"HARBOUR.kt2", chartwriter::BuildContentChart(harbourchart::Harbour(at))},
               {"HARBOUR.pp", chartwriter::BuildContentChart(harbourchart::Photos(at))},
               {"HARBOUR.krm", chartwriter::BuildContentChart(harbourchart::PortGuide(at))},
               {"HARBOUR.sx2", PortDatabase(at)},
               {"HARBOUR.ap", PhotoIndex(ship)},
               {"TOPDOWN/HARBOUR.jpg", jpg_test::Encode(400, 300, 3)}};
  for (const auto &f : files) {
    const std::string path = dir + "/" + f.name;
    if (!chartwriter::WriteFile(path, f.bytes)) {
      std::fprintf(stderr, "card-harbour-chart: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s written\n", path.c_str());
  }
  return 0;
}
