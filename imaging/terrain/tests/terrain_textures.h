// The terrain writer's external textures: the files of a dataset's texture
// folder that the 3D view reads beside the textures embedded in the tiles,
// one JPEG (".g1") or JPEG 2000 (".g2") file a tile and level, tiled-JPEG
// (".tpg") files a level, and the texture link index (".d2t") that says
// where each tile's picture lies in them.
//
//   namespace tw = terrainwriter;
//   std::vector<uint8_t> px = tw::TexturePicture(0, 1, 256);
//   tw::WriteFile(folder + "/RES1/T0000.g1", tw::EncodeJpeg(px, 256, 256, 3));
//   tw::WriteFile(folder + "/RES1/L1.tpg", tw::TpgFile(1024, 1024, 256));
//   tw::WriteFile(dds + ".d2t" ..., tw::BuildTextureIndex(tables));
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/terrain/tests/terrain_images.h"
#include "imaging/tests/tpg_test_files.h"

namespace terrainwriter {

// A colour picture of side w for a tile and level: a smooth gradient whose
// hue tells the tile and level apart, with a light grid every w / 8 pixels
// so a misplaced or mirrored part shows.
inline std::vector<uint8_t> TexturePicture(int32_t tile, int32_t level, int32_t w)
{
  std::vector<uint8_t> px(static_cast<size_t>(w) * w * 3);
  const int32_t cell = w >= 8 ? w / 8 : 1;
  for (int32_t y = 0; y < w; y++)
    for (int32_t x = 0; x < w; x++) {
      uint8_t *p = &px[(static_cast<size_t>(y) * w + x) * 3];
      const bool line = x % cell == 0 || y % cell == 0;
      p[0] = static_cast<uint8_t>(line ? 250 : (40 + 37 * tile + x * 100 / w) & 0xFF);
      p[1] = static_cast<uint8_t>(line ? 250 : 30 + 35 * level + y * 60 / w);
      p[2] = static_cast<uint8_t>(line ? 250 : 200 - 30 * level);
    }
  return px;
}

// A tiled-JPEG file of width x height pixels in tiles of tileSide (the TPG
// tests' block pattern).
inline std::vector<uint8_t> TpgFile(int32_t width, int32_t height, int32_t tileSide)
{
  tpg_test::Recipe recipe;
  recipe.width = width;
  recipe.height = height;
  recipe.tileSide = tileSide;
  return tpg_test::Build(recipe);
}

}  // namespace terrainwriter
