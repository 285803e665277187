// Puts a chart with a port database of tide and current stations on the card
// of a host tree, around the simulator's waters off Genoa, so that a running
// plotter has stations for its tide windows, its chart icons and the
// general-information page.
//
//   card-tide-chart TREE [--strip]
//
// Writes TREE/mnt/CF/OSTRANDI/CHARTS/GENOA.kt2, the port database inside it,
// with the chart writer of the tests, and takes the card's other charts off.
// The chart's map carries the coast of the default card (land areas and
// shorelines of its coast charts, taken from the tree's card before they
// go, or from chart/data/coast), so that every range shows a coast. With
// --strip the chart's map is a strip from 7.9 E to 9.7 E, narrower than the
// screen at 64 NM, so that the world base map shows beside it.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "chartdraw/task/tests/drch_genoa_card_chart.h"
#include "tools/common/tl_card_coast.h"

#ifndef PLOTTER_SOURCE_DIR
#define PLOTTER_SOURCE_DIR "."
#endif

int main(int argc, char **argv)
{
  const bool strip = argc == 3 && std::string(argv[2]) == "--strip";
  if (argc != 2 && !strip) {
    std::fprintf(stderr, "usage: card-tide-chart TREE [--strip]\n");
    return 2;
  }
  const std::string tree = argv[1], dir = tree + "/mnt/CF/OSTRANDI/CHARTS";
  std::filesystem::create_directories(dir);
  const chartwriter::ChartSpec spec = tcworld::GenoaChart(strip ? tcworld::kGenoaStrip : tcworld::kGenoaSquare);
  chartwriter::ContentChart c;
  c.info = spec;
  for (const chartwriter::Language &l : spec.languages) c.languages.push_back({l.code, l.encoding, {l.texts}});
  c.maps.push_back({spec.maps.front(), {}});
  std::string error;
  if (!tl_coast_AddToMap(tl_coast_Folder(tree, PLOTTER_SOURCE_DIR "/chart/data/coast"), spec.maps.front(), &c,
                         &c.maps.back().layers, &error)) {
    std::fprintf(stderr, "card-tide-chart: %s\n", error.c_str());
    return 1;
  }
  uint32_t base = 0;
  const std::vector<uint8_t> bytes = sxwriter::StoreInContentChart(sxwriter::Build(tcworld::GenoaDatabase()), &base, c);
  // The chart is alone on the card: other charts there (the default tree's
  // coast charts) are taken off, so that the ranges, the map choice and the
  // objects shown are this chart's.
  std::vector<std::filesystem::path> others;
  for (const auto &e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() == ".kt2" && e.path().filename() != "GENOA.kt2") others.push_back(e.path());
  for (const auto &f : others) std::filesystem::remove(f);
  if (!chartwriter::WriteFile(dir + "/GENOA.kt2", bytes)) {
    std::fprintf(stderr, "card-tide-chart: cannot write into %s\n", dir.c_str());
    return 1;
  }
  std::printf("%s/GENOA.kt2 written\n", dir.c_str());
  return 0;
}
