// Inputs of the `terrain` fuzz target built with the terrain writer: a
// 2-byte length, the dataset file, then the one tile file every tile of the
// dataset is read from (and that is read as a texture link index too).
#pragma once

#include <string>
#include <vector>

#include "imaging/terrain/tests/terrain_encoder.h"
#include "imaging/terrain/tests/terrain_images.h"

namespace terrainwriter {

inline std::vector<uint8_t> FuzzInput(const std::vector<uint8_t> &dds, const std::vector<uint8_t> &tile)
{
  std::vector<uint8_t> in = {static_cast<uint8_t>(dds.size()), static_cast<uint8_t>(dds.size() >> 8)};
  in.insert(in.end(), dds.begin(), dds.end());
  in.insert(in.end(), tile.begin(), tile.end());
  return in;
}

// A small set of inputs: one tile in each block layout with stages, water
// levels and a validity map, a dataset with supertiles, a tile with
// embedded images of both formats, and a texture link index.
inline std::vector<std::pair<std::string, std::vector<uint8_t>>> FuzzSeeds()
{
  std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds;
  const struct {
    const char *name;
    uint8_t layout;
  } layouts[] = {{"fixed", FIXED}, {"variable", 0}, {"zlib", ZLIB}};
  for (const auto &l : layouts) {
    DatasetSpec d = GridDataset(2, 1, 1024, 17, 0, 0);
    TileSpec &t = d.tiles[0];
    t.layout = l.layout;
    for (int k = 0; k < 3; ++k) t.blocks.emplace_back(l.layout == 0 ? 200u : 4096u, static_cast<uint8_t>(k * 40 + 1));
    t.tree0Blocks = 2;
    t.stages = {{0, 1, 2, 1}, {1, 1, 0, 0}};
    t.aux = {WaterLevels(-16, 17, 0, 1)};
    t.validity.assign(16 * 16, true);
    t.validity[17] = false;
    seeds.push_back({std::string("writer-") + l.name, FuzzInput(BuildDataset(d, {}), BuildTile(t))});
  }
  // Node streams of a small hill, zlib and raw.
  for (uint8_t layout : {uint8_t{ZLIB}, uint8_t{0}}) {
    DatasetSpec h = GridDataset(1, 1, 320, 33, 0, 0);
    std::vector<int32_t> z(33 * 33);
    for (int y = 0; y < 33; ++y)
      for (int x = 0; x < 33; ++x)
        z[static_cast<size_t>(x + 33 * y)] = 400 - (x - 16) * (x - 16) - (y - 12) * (y - 12) * 2;
    h.tiles[0].blockSize = 4096;
    EncodeHeights(&h.tiles[0], z, layout);
    h.tiles[0].aux = {WaterLevels(16, 16, 0, 8)};
    seeds.push_back({std::string("writer-hill-") + (layout ? "zlib" : "raw"),
                     FuzzInput(BuildDataset(h, {}), BuildTile(h.tiles[0]))});
  }
  DatasetSpec s = GridDataset(2, 2, 1000, 9, 0, 0);
  GroupIntoSupertiles(&s, 2, 2, 1);
  std::vector<uint8_t> tile(16, 0);
  std::vector<uint8_t> body = BuildTile(s.tiles[0]);
  tile.insert(tile.end(), body.begin(), body.end());
  seeds.push_back({"writer-supertiles", FuzzInput(BuildDataset(s, std::vector<uint32_t>(4, 16)), tile)});
  // Small pictures: a JPEG colour texture, a JPEG 2000 height map and a
  // JPEG shading of half its side.
  DatasetSpec e = GridDataset(1, 1, 320, 33, 0, 0);
  std::vector<uint8_t> colour(32 * 32 * 3), grey(32 * 32);
  for (size_t i = 0; i < colour.size(); ++i) colour[i] = static_cast<uint8_t>(i * 7);
  for (size_t i = 0; i < grey.size(); ++i) grey[i] = static_cast<uint8_t>(i % 32 * 8);
  e.tiles[0].rgb = JpegImage(colour, 32, 32, 3);
  e.tiles[0].heightMap = J2kImage(grey, 32, 32, 1, 3);
  e.tiles[0].heightLow = -20;
  e.tiles[0].heightHigh = 40;
  e.tiles[0].shading = JpegImage(std::vector<uint8_t>(grey.begin(), grey.begin() + 256), 16, 16, 1);
  seeds.push_back({"writer-textures", FuzzInput(BuildDataset(e, {}), BuildTile(e.tiles[0]))});
  // A texture link index of two resolutions in place of the tile file.
  DatasetSpec x = GridDataset(2, 1, 1024, 17, 0, 0);
  seeds.push_back(
      {"writer-index", FuzzInput(BuildDataset(x, {}),
                                 BuildTextureIndex({{{"TEXA", 0, 0, 256, 256}, {"TEXB", 256, 0, 256, 256}},
                                                    {{"TEXA", 0, 0, 512, 512}, {"ABCDEFGHIJKLMNOP", 1, 2, 3, 4}}}))});
  return seeds;
}

}  // namespace terrainwriter
