// Contour drawing speed: a written 2 x 2-tile dataset (65-point tiles of
// 20 m cells, hills and a sea bed) drawn whole into a 512 x 512 RGB565 image
// with the caller's own work grid and vertex buffer (65535 vertices), as the
// chart's dynamic contours do, 5 m lines under 10 m lines. Prints
// milliseconds a picture on one core; a redraw needs at most 20 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "imaging/terrain/terrain.h"
#include "imaging/terrain/tests/terrain_encoder.h"

namespace {

namespace tw = terrainwriter;

constexpr int32_t kTiles = 2, kGrid = 65, kSide = 512, kCapacity = 65535;
constexpr double kTileSide = 1280.0;

struct Scene {
  std::string root;
  std::vector<uint16_t> pixels, cells;
  std::vector<int32_t> vertices;
  dam::DamTexture image, grid;

  Scene() : pixels(kSide * kSide), cells((kSide + 1) * (kSide + 1)), vertices(3 * kCapacity)
  {
    char pattern[] = "/tmp/terrain-bench-XXXXXX";
    root = mkdtemp(pattern);
    tw::DatasetSpec d = tw::GridDataset(kTiles, kTiles, kTileSide, kGrid, 0, 0);
    for (int32_t t = 0; t < kTiles * kTiles; t++) {
      const int32_t tx = t % kTiles, ty = t / kTiles;
      std::vector<int32_t> z(static_cast<size_t>(kGrid) * kGrid);
      for (int32_t y = 0; y < kGrid; y++)
        for (int32_t x = 0; x < kGrid; x++) {
          const double wx = (tx * (kGrid - 1) + x) * 20.0, wy = (ty * (kGrid - 1) + y) * 20.0;
          const double hills = 60 * std::sin(wx / 300) * std::cos(wy / 250) + 20 * std::sin(wx / 90 + wy / 120);
          z[static_cast<size_t>(x + y * kGrid)] = static_cast<int32_t>(8 * (hills - 0.01 * (wx - wy)));
        }
      tw::EncodeHeights(&d.tiles[static_cast<size_t>(t)], z);
    }
    tw::WriteDataset(root, "bench", d);
    dam::InitDamLib(3145728, nullptr, 2000, 4096, nullptr);
    dam::OpenDataset((root + "/bench.dds").c_str());
    image = {0, kSide, kSide, reinterpret_cast<uint8_t *>(pixels.data()), 2};
    grid = {0, kSide + 1, kSide + 1, reinterpret_cast<uint8_t *>(cells.data()), 2};
  }
  ~Scene()
  {
    dam::ShutDownDamLib();
    std::filesystem::remove_all(root);
  }
};

void BM_ContourPicture(benchmark::State &state)
{
  Scene scene;
  const dam::DamRect r = {0, 0, kTiles * kTileSide, kTiles * kTileSide};
  const float intervals[] = {5.0f, 10.0f};
  const uint16_t colours[] = {0x001F, 0xF800};
  int32_t result = 0;
  // One iteration a picture: Time and CPU are milliseconds a picture.
  for (auto _ : state)
    result |=
        dam::GetContourLines(&r, &scene.image, 2, intervals, colours, scene.vertices.data(), kCapacity, &scene.grid);
  if (result != 0) state.SkipWithError("contours not drawn");
}
BENCHMARK(BM_ContourPicture)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
