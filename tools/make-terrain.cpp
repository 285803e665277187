// Puts a 3D demonstration card on a host tree: a terrain dataset of 8 x 8
// tiles of 4096 m with embedded height maps and hill shading, tiled-JPEG
// top-down textures of levels 1 to 3 with their texture link index, the
// height colour map, and a small premium chart with buoys, lights and named
// places over the same square (the premium chart is what offers the 3D page).
//
//   make-terrain TREE               the simulator's start off Genoa: land and
//                                   sea as the card's detailed coast chart
//                                   has them, seeded fractal hills and sea
//                                   bed
//   make-terrain TREE --grid FILE   real heights from a topography and
//                                   bathymetry sample grid (a stored zip of
//                                   topo, longitude and latitude arrays), a
//                                   32 km window over the Strait of
//                                   Georgia off the Gulf Islands
//
// Everything goes under TREE/mnt/CF/OSTRANDI/CHARTS: NAME.dds, NAME.d2t,
// NAME.kt2, 3D/<tiles>.dam, 3D/hmap.raw and Topdown/NAME1..3.tpg. The coast
// is that of the card's 1 NM coast chart, TREE/mnt/CF/OSTRANDI/CHARTS/LIG001.kt2
// (tools/make-host-tree puts it there), or the repository's copy when the
// tree has none.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/common/tl_terrain_card.h"

#ifndef PLOTTER_SOURCE_DIR
#define PLOTTER_SOURCE_DIR "."
#endif

int main(int argc, char **argv)
{
  const bool grid = argc == 4 && std::strcmp(argv[2], "--grid") == 0;
  if (argc != 2 && !grid) {
    std::fprintf(stderr, "usage: make-terrain TREE [--grid FILE]\n");
    return 2;
  }
  const std::string tree = argv[1];
  TlTerrainCard card;
  std::string error;
  bool made;
  if (grid) {
    std::ifstream in(argv[3], std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    made = !bytes.empty() && tl_terrain_Grid(bytes, &card, &error);
    if (bytes.empty()) error = std::string("cannot read ") + argv[3];
  } else {
    std::string coast = tree + "/mnt/CF/OSTRANDI/CHARTS/LIG001.kt2";
    if (!std::filesystem::exists(coast)) coast = PLOTTER_SOURCE_DIR "/chart/data/coast/LIG001.kt2";
    made = tl_terrain_Genoa(coast, &card, &error);
  }
  if (!made || !tl_terrain_Write(tree, card, &error)) {
    std::fprintf(stderr, "make-terrain: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s/mnt/CF/OSTRANDI/CHARTS/%s.dds, its tiles, textures and chart written\n", tree.c_str(),
              card.name.c_str());
  return 0;
}
