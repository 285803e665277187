// Refinement speed: a written 4 x 4-tile dataset of 257-point tiles (hills
// and a sea bed) refined along a fixed path of 200 camera poses, each pose's
// visible sub-tiles through RefineSubTileStrip_Fix at the screen error that
// gives about 3000 vertices a pose. Prints poses and vertices a second on
// one core; the 3D view needs at least 100 poses a second.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "imaging/terrain/dam_records.h"
#include "imaging/terrain/terrain.h"
#include "imaging/terrain/tests/terrain_encoder.h"

namespace {

namespace tw = terrainwriter;

constexpr int32_t kTiles = 4, kGrid = 257, kPoses = 200;
constexpr double kSide = 2560.0;  // 10 m cells

struct Pose {
  float x, y, z, dx, dy, dz;
};

struct Scene {
  std::string root;
  std::vector<Pose> poses;
  std::vector<int32_t> vertices, indices;

  Scene()
  {
    char pattern[] = "/tmp/terrain-bench-XXXXXX";
    root = mkdtemp(pattern);
    tw::DatasetSpec d = tw::GridDataset(kTiles, kTiles, kSide, kGrid, 0, 0);
    for (int32_t t = 0; t < kTiles * kTiles; t++) {
      const int32_t tx = t % kTiles, ty = t / kTiles;
      std::vector<int32_t> z(static_cast<size_t>(kGrid) * kGrid);
      for (int32_t y = 0; y < kGrid; y++)
        for (int32_t x = 0; x < kGrid; x++) {
          const double wx = (tx * (kGrid - 1) + x) * 10.0, wy = (ty * (kGrid - 1) + y) * 10.0;
          // Hills in the north-west, a sea bed falling to the south-east.
          const double hills = 120 * std::sin(wx / 700) * std::cos(wy / 500) + 60 * std::sin(wx / 170 + wy / 230);
          const double bed = -0.004 * (wx + 10240 - wy) * 10;
          z[static_cast<size_t>(x + y * kGrid)] = static_cast<int32_t>(8 * (hills + bed));
        }
      tw::EncodeHeights(&d.tiles[static_cast<size_t>(t)], z);
    }
    tw::WriteDataset(root, "bench", d);
    dam::InitDamLib(3145728, nullptr, 2000, 4096, nullptr);
    dam::OpenDataset((root + "/bench.dds").c_str());
    for (int32_t t = 0; t < kTiles * kTiles; t++) dam::LoadTile(t);
    dam::SetFieldOfViewParams(62, 32, 480);
    dam::SetVerticalExageration(1.5f);
    for (int32_t k = 0; k < kPoses; k++) {
      const double a = 2 * M_PI * k / kPoses;
      const float x = static_cast<float>(5120 + 3200 * std::cos(a)), y = static_cast<float>(5120 + 3200 * std::sin(a));
      poses.push_back({x, y, 400, static_cast<float>(-std::sin(a)), static_cast<float>(std::cos(a)), -0.25f});
    }
    vertices.resize(3 * 30000);
    indices.resize(90000);
  }
  ~Scene()
  {
    dam::ShutDownDamLib();
    std::filesystem::remove_all(root);
  }

  // Refines one pose: its vertex count.
  int32_t Refine(const Pose &p)
  {
    dam::SetCameraPos(p.x, p.y, p.z);
    dam::SetCameraViewDirection(p.dx, p.dy, p.dz);
    dam::BeginNewRefinement();
    int32_t tiles[16], total = 0, indexTotal = 0;
    const int32_t n = dam::GetTilesInViewFrustum(0, tiles, 16);
    const int32_t cells = 64;  // level-2 sub-tiles of 640 m
    for (int32_t k = 0; k < n; k++) {
      const dam::DamTile *t = dam::gDatasetMgr.loaded[tiles[k]];
      const int32_t side8 = cells * t->scale;
      for (int32_t j = 0; j < 4; j++)
        for (int32_t i = 0; i < 4; i++) {
          const int32_t centre[3] = {t->x0 + i * side8 + side8 / 2, t->y0 + j * side8 + side8 / 2, 0};
          if (!dam::DamCamera_BoxIsInViewFrustum(&dam::gDamCamera, centre, side8 / 2, side8 / 2, 400 * 8, 0)) continue;
          const int32_t r[4] = {t->x0 + i * side8, t->y0 + j * side8, t->x0 + (i + 1) * side8, t->y0 + (j + 1) * side8};
          int32_t count = 0;
          total += dam::RefineSubTileStrip_Fix(tiles[k], r, vertices.data() + 3 * total, nullptr, nullptr, 0,
                                               30000 - total, indices.data() + indexTotal, 90000 - indexTotal, &count);
          indexTotal += count;
        }
    }
    dam::DiscardUnusedBlocks(200);
    return total;
  }

  // The screen error whose poses give about `target` vertices on average.
  float Calibrate(int32_t target)
  {
    float lo = 0.25f, hi = 64.0f;
    for (int32_t step = 0; step < 14; step++) {
      const float mid = std::sqrt(lo * hi);
      dam::SetScreenError(mid);
      int64_t sum = 0;
      for (int32_t k = 0; k < kPoses; k += 20) sum += Refine(poses[static_cast<size_t>(k)]);
      if (sum / (kPoses / 20) > target)
        lo = mid;
      else
        hi = mid;
    }
    return std::sqrt(lo * hi);
  }
};

void BM_RefinePath(benchmark::State &state)
{
  Scene scene;
  const float error = scene.Calibrate(3000);
  dam::SetScreenError(error);
  int64_t vertices = 0, poses = 0;
  for (auto _ : state) {
    for (const Pose &p : scene.poses) vertices += scene.Refine(p);
    poses += kPoses;
  }
  state.counters["poses/s"] = benchmark::Counter(static_cast<double>(poses), benchmark::Counter::kIsRate);
  state.counters["vertices/s"] = benchmark::Counter(static_cast<double>(vertices), benchmark::Counter::kIsRate);
  state.counters["vertices/pose"] = static_cast<double>(vertices) / static_cast<double>(poses);
  state.counters["screen error"] = error;
}
BENCHMARK(BM_RefinePath)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
