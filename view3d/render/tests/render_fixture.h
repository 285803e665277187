// The 3D frame tests' set-up: the view's four text fonts in their slots,
// hilly terrain datasets written with the terrain writer, and the tile
// resource manager sized as the view sizes it.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "chartdraw/fonts/fnt_fonts.h"
#include "gui/graphics/gr_context.h"
#include "imaging/terrain/terrain.h"
#include "imaging/terrain/tests/terrain_encoder.h"
#include "view3d/ut_draw_text.h"

namespace tw = terrainwriter;

inline void RenderTestFonts()
{
  static FontDescriptor fonts[4];
  static bool done = false;
  if (done) return;
  fnt_INIT_Ostrandis06x11(&fonts[0]);
  fnt_INIT_Ostrandis07x13(&fonts[1]);
  fnt_INIT_Ostrandis09x15(&fonts[2]);
  fnt_INIT_Ostrandis11x18(&fonts[3]);
  for (int i = 0; i < 4; ++i) gr_AddFont(&fonts[i], UT_TEXT_FIRST_SLOT + i);
  done = true;
}

// The scene's ground at a Mercator position (metres): sea in the west,
// rising eastward into hills.
inline double RenderHeight(double wx, double wy)
{
  return -45.0 + 0.012 * (wx - 500000.0) + 30.0 * std::sin(wx / 700.0) * std::cos(wy / 900.0) +
         10.0 * std::sin(wx / 130.0 + wy / 170.0);
}

// A columns x rows dataset of square tiles `side` metres wide with grid g,
// its world origin at (x0, y0): sea in the west rising to hills in the
// east, heights from the world position so that neighbouring datasets
// meet (RenderHeight).
inline tw::DatasetSpec RenderHillyDataset(int32_t columns, int32_t rows, double side, uint16_t g, double x0, double y0)
{
  tw::DatasetSpec d = tw::GridDataset(columns, rows, side, g, x0, y0);
  float lowest = 1e9f, highest = -1e9f;
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < columns; ++c) {
      tw::TileSpec &t = d.tiles[static_cast<size_t>(r * columns + c)];
      std::vector<int32_t> z(static_cast<size_t>(g) * g);
      for (int32_t y = 0; y < g; ++y)
        for (int32_t x = 0; x < g; ++x) {
          const double wx = x0 + side * c + side * x / (g - 1), wy = y0 + side * r + side * y / (g - 1);
          const double h = RenderHeight(wx, wy);
          z[static_cast<size_t>(x + y * g)] = static_cast<int32_t>(h * 8.0);
          lowest = std::min(lowest, static_cast<float>(h));
          highest = std::max(highest, static_cast<float>(h));
        }
      tw::EncodeHeights(&t, z);
    }
  d.minZ = lowest;
  d.maxZ = highest;
  return d;
}

// Writes a dataset as the card holds them: <base>/<name>.dds with its tiles
// in <base>/3D/, the tiles renamed <prefix>0000 ... so that the tiles of
// several datasets share the folder.
inline void RenderWriteDataset(const std::string &hostBase, const std::string &name, tw::DatasetSpec d,
                               const std::string &prefix)
{
  for (size_t i = 0; i < d.tiles.size(); ++i) {
    char tile[16];
    std::snprintf(tile, sizeof tile, "%s%04d", prefix.c_str(), static_cast<int>(i));
    d.tiles[i].name = tile;
  }
  std::filesystem::create_directories(hostBase + "/3D");
  tw::WriteDataset(hostBase + "/3D", name, d);
  std::filesystem::rename(hostBase + "/3D/" + name + ".dds", hostBase + "/" + name + ".dds");
}
