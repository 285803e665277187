// A demonstration card for the 3D view: a terrain dataset of 8 x 8 tiles of
// 4096 m (129 points a tile) with embedded height maps and hill shading,
// tiled-JPEG top-down textures of three levels with their texture link
// index, the height colour map and a small premium chart with buoys, lights
// and named places over the same square, all written under a host tree.
//
//   TlTerrainCard card;
//   tl_terrain_Genoa(coastPath, &card);          // or tl_terrain_Grid(npz, &card)
//   tl_terrain_Write(tree, card, &error);
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t TL_TERRAIN_TILES = 8;     // tiles a side
constexpr int32_t TL_TERRAIN_POINTS = 129;  // grid points a tile side
constexpr int32_t TL_TERRAIN_TILE_METRES = 4096;
constexpr int32_t TL_TERRAIN_SIDE = TL_TERRAIN_TILES * (TL_TERRAIN_POINTS - 1) + 1;    // 1025 points
constexpr int32_t TL_TERRAIN_STEP = TL_TERRAIN_TILE_METRES / (TL_TERRAIN_POINTS - 1);  // 32 m

struct TlTerrainMark {
  int32_t kind;      // 0 buoy, 1 light, 2 name
  int32_t x, y;      // metres east and north of the dataset's south-west corner
  std::string name;  // names only
};

struct TlTerrainCard {
  std::string name;                  // dataset and chart base name (at most 8 characters)
  std::string tilePrefix;            // tile files <prefix>0000.dam ...
  int32_t originX = 0, originY = 0;  // Mercator metres of the south-west corner
  // Heights in metres, TL_TERRAIN_SIDE^2 points, x + y side, y northward.
  std::vector<float> heights;
  std::vector<TlTerrainMark> marks;
  // Land (1) and sea (0) of the coast chart on a wider grid of the same
  // step round the square, for the chart's map, which reaches beyond it
  // (empty: sea there).
  std::vector<uint8_t> landAround;
};

// The land (1) and sea (0) at every grid point of the square of `side`
// points of TL_TERRAIN_STEP whose south-west corner is (x0, y0) Mercator
// metres, from the land areas of the chart at `chartPath` (its maps that
// reach the square); empty when the chart cannot be read or none of its
// maps reaches the square.
std::vector<uint8_t> tl_terrain_ChartLand(const std::string &chartPath, int32_t x0, int32_t y0,
                                          int32_t side = TL_TERRAIN_SIDE);

// The default card round the simulator's start off Genoa: land and sea as
// the card's detailed coast chart has them (`coastPath`, the 1 NM level,
// LIG001.kt2), sea bed to about -1500 m and hills to about 1200 m of
// seeded fractal relief. false when the chart cannot be read.
bool tl_terrain_Genoa(const std::string &coastPath, TlTerrainCard *card, std::string *error);

// Reads a stored zip of .npy arrays ("topo" float32 rows x columns,
// "longitude" columns, "latitude" rows, ascending): false with a reason
// when it is not one.
struct TlTopoGrid {
  int32_t rows = 0, columns = 0;
  std::vector<float> topo, longitude, latitude;
};
bool tl_terrain_ReadNpz(const std::vector<uint8_t> &bytes, TlTopoGrid *grid, std::string *error);
// The height of the grid at (latitude, longitude) degrees, interpolated
// through its points (exact at them); false outside the grid.
bool tl_terrain_GridHeight(const TlTopoGrid &grid, double latitude, double longitude, double *metres);

// The card of the sample grid: a 32 km window over the Strait of
// Georgia off the Gulf Islands.
bool tl_terrain_Grid(const std::vector<uint8_t> &npz, TlTerrainCard *card, std::string *error);

// The card's chart: land areas and coastline where the heights pass 0 m,
// buoys, lights and names (what tl_terrain_Write puts in NAME.kt2).
std::vector<uint8_t> tl_terrain_Chart(const TlTerrainCard &card);

// Writes the card under TREE/mnt/CF/OSTRANDI/CHARTS: NAME.dds, 3D/<tiles>,
// 3D/hmap.raw, NAME.d2t, Topdown/NAME1.tpg .. NAME3.tpg and NAME.kt2.
bool tl_terrain_Write(const std::string &tree, const TlTerrainCard &card, std::string *error);
