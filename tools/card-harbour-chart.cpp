// Puts the harbour chart of the object-information tests on the card of a
// host tree, with its photo and port-guide companions, placed at sea off
// Genoa: the simulator's start (44 23.3' N, 8 56' E, a kilometre south of
// the breakwater of Genoa's harbour on the card's coast) lies 120 grid pixels
// east and 40 north of the harbour entrance, each grid pixel 5 (Mercator)
// metres, so that the running plotter at the chart's closest range of its
// own (1/2 NM) shows the buoys, lights, wrecks and depth areas of the tests
// around its ship as the tests draw them, a grid pixel to a screen pixel.
// (A grid pixel of 5 metres puts that range on a whole step of the range
// scale, 1/2 NM; one of 4 metres gave 0.4 NM, which the plotter cannot
// show as a step and zoom from.)
//
//   card-harbour-chart TREE
//
// Writes TREE/mnt/CF/OSTRANDI/CHARTS/HARBOUR.kt2, HARBOUR.pp and
// HARBOUR.krm with the chart writer of the tests, and HARBOUR.sx2, a port
// database of one port south-west of the entrance ("MARINA SUD", shown
// below 8 NM), whose icon opens the port-name pop-up under the cursor; and
// HARBOUR.ap, an aerial-photo index of one photo, TOPDOWN/HARBOUR.jpg (a
// test pattern of four plain quarters), 800 x 600 metres round the ship.
// The harbour lies in the middle of the chart's fine map (ranges 1/2 to
// 32 NM), so that the view can be centred on the ship at each of them; a
// second, wide map (about 10 m a unit, 1 to 64 NM, over 7.3-10.3 E and
// 43.2-45.4 N) takes the widest. Both carry the coast of the default card
// (land areas and shorelines of its coast charts, taken from the tree's
// card before they go, or from chart/data/coast), so that every range shows
// the coast north of the harbour. The card's other charts are taken off.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "chart/tests/chart_writer_maps.h"
#include "chart/tests/chart_writer_portdb.h"
#include "chartdraw/objinfo/tests/xp_harbour_chart.h"
#include "imaging/tests/jpg_test_streams.h"
#include "tools/common/tl_card_coast.h"

#ifndef PLOTTER_SOURCE_DIR
#define PLOTTER_SOURCE_DIR "."
#endif

namespace {

constexpr int32_t kUnit = 5;  // metres a grid pixel
constexpr int32_t kShipX = harbourchart::ENTRANCE_X + 120, kShipY = harbourchart::ENTRANCE_Y + 40;
constexpr int32_t kPortX = harbourchart::ENTRANCE_X - 100, kPortY = harbourchart::ENTRANCE_Y - 50;
// Stored units of the fine map west and south of the chart's grid origin:
// the harbour lies near the map's middle.
constexpr int32_t kMargin = 16000;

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
  const std::string tree = argv[1], dir = tree + "/mnt/CF/OSTRANDI/CHARTS";
  std::filesystem::create_directories(dir + "/TOPDOWN");
  const MeterPos ship = chartwriter::Metres(44.0 + 23.3 / 60.0, 8.0 + 56.0 / 60.0);
  harbourchart::Placement at = harbourchart::PlacedAt(ship.x - kShipX * kUnit, ship.y - kShipY * kUnit, kUnit);
  // The map reaches kMargin units west and south of the grid origin; the
  // point objects stand in metres, the lines and areas move with the map.
  at.map.x1 -= kMargin * kUnit, at.map.y1 -= kMargin * kUnit;
  at.map.x2 -= kMargin * kUnit, at.map.y2 -= kMargin * kUnit;
  chartwriter::ContentChart harbour = harbourchart::Harbour(at);
  for (std::vector<chartwriter::Pt> &segment : harbour.segments)
    for (chartwriter::Pt &p : segment) p.x += kMargin, p.y += kMargin;
  harbour.maps.push_back({chartwriter::MapOverDegrees(43.2, 7.3, 45.4, 10.3, 20), {}});
  const std::string coast = tl_coast_Folder(tree, PLOTTER_SOURCE_DIR "/chart/data/coast");
  std::string error;
  for (chartwriter::ContentMap &map : harbour.maps)
    if (!tl_coast_AddToMap(coast, map.map, &harbour, &map.layers, &error)) {
      std::fprintf(stderr, "card-harbour-chart: %s\n", error.c_str());
      return 1;
    }
  // The chart is alone on the card: other charts there (the default tree's
  // coast charts) are taken off, so that the ranges, the map choice and the
  // objects shown are this chart's.
  std::vector<std::filesystem::path> others;
  for (const auto &e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() == ".kt2" && e.path().filename() != "HARBOUR.kt2") others.push_back(e.path());
  for (const auto &f : others) std::filesystem::remove(f);
  const struct {
    const char *name;
    std::vector<uint8_t> bytes;
  } files[] = {{"HARBOUR.kt2", chartwriter::BuildContentChart(harbour)},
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
