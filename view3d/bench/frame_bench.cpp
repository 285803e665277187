// Frame rate of the 3D view on one core: a written terrain card (sea in the
// west, hills in the east), every world sub-tile loaded with its texture
// resident before timing, the boat sailing a five-leg route that turns 90
// degrees and the camera following it 1540 m behind and 15 degrees down,
// 300 frames. Each frame: a refinement at the screen error steered toward
// 2700..3300 vertices, then RendererPerFrameOps at 480 x 234 (terrain,
// boat, compass). The process is pinned to one core. Prints frames a
// second, milliseconds of refinement and of drawing a frame, vertices and
// triangles a frame, and the drawing's own frame rate. Target: at least 30
// frames a second.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "view3d/render/tests/render_scene.h"

namespace {

constexpr int32_t kFrames = 300;
constexpr double kX0 = 500000.0, kY0 = 4000000.0;

struct Card {
  std::string root;
  Card()
  {
    char pattern[] = "/tmp/view3d-bench-XXXXXX";
    root = mkdtemp(pattern);
    std::filesystem::create_directories(root + "/mnt/CF/3D");
    setenv("PLOTTER_ROOT", root.c_str(), 1);
    RenderWriteDataset(root + "/mnt/CF/3D", "BENCH", RenderHillyDataset(4, 2, 4096.0, 257, kX0, kY0), "B");
  }
  ~Card()
  {
    unsetenv("PLOTTER_ROOT");
    std::filesystem::remove_all(root);
  }
};

void PinToOneCore()
{
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &set)) {
      CPU_ZERO(&set);
      CPU_SET(c, &set);
      sched_setaffinity(0, sizeof set, &set);
      return;
    }
}

void BM_FollowRoute(benchmark::State &state)
{
  PinToOneCore();
  Card card;
  RenderScene scene;
  scene.Init("/mnt/CF/3D");
  if (M3dOpenDataset("BENCH") != 0) {
    state.SkipWithError("dataset not opened");
    return;
  }
  scene.FillWorld(true);
  const RenderRoute route = {kX0 + 1500.0, kY0 + 1500.0};
  const double length = 1200.0 * RenderRoute::kLegs;
  auto pose = [&](int32_t frame) {
    double x, y;
    float cog;
    route.At(length * frame / kFrames, &x, &y, &cog);
    RenderScene::Place(x, y, cog, 1);
  };
  // Settle the screen error and fill the block cache on the first poses.
  for (int32_t k = 0; k < 40; ++k) {
    pose(k % 10);
    scene.Refine();
  }
  using Clock = std::chrono::steady_clock;
  double refineMs = 0, drawMs = 0;
  int64_t frames = 0, vertices = 0, triangles = 0;
  for (auto _ : state) {
    for (int32_t f = 0; f < kFrames; ++f) {
      pose(f);
      const auto t0 = Clock::now();
      vertices += scene.Refine();
      triangles += gRefinerGeoDataPtr->indexCount / 3;
      Refiner_SwapHalves();
      const auto t1 = Clock::now();
      RenderScene::Draw(1);
      const auto t2 = Clock::now();
      refineMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
      drawMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
      frames++;
    }
  }
  const double n = static_cast<double>(frames);
  state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
  state.counters["refine_ms"] = refineMs / n;
  state.counters["draw_ms"] = drawMs / n;
  state.counters["raster_fps"] = 1000.0 / (drawMs / n);
  state.counters["vertices"] = static_cast<double>(vertices) / n;
  state.counters["triangles"] = static_cast<double>(triangles) / n;
  state.counters["screen_error"] = scene.screenError;
  scene.Shut();
}
BENCHMARK(BM_FollowRoute)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
