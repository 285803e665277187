// Puts a chart with a port database of tide and current stations on the card
// of a host tree, around the simulator's waters off Genoa, so that a running
// plotter has stations for its tide windows, its chart icons and the
// general-information page.
//
//   card-tide-chart TREE
//
// Writes TREE/mnt/CF/OSTRANDI/CHARTS/GENOA.kt2, the port database inside it,
// with the chart writer of the tests.
#include <cstdio>
#include <filesystem>
#include <string>

#include "chartdraw/task/tests/drch_genoa_card_chart.h"

int main(int argc, char **argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: card-tide-chart TREE\n");
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/mnt/CF/OSTRANDI/CHARTS";
  std::filesystem::create_directories(dir);
  if (!chartwriter::WriteFile(dir + "/GENOA.kt2", tcworld::GenoaChartFile())) {
    std::fprintf(stderr, "card-tide-chart: cannot write into %s\n", dir.c_str());
    return 1;
  }
  std::printf("%s/GENOA.kt2 written\n", dir.c_str());
  return 0;
}
