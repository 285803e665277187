// Frame rate of the 3D view on one core: the demonstration card of
// make-terrain in texture mode 1, the world round the camera filled by the
// real loader thread through the 3D loop's own calls and every world
// texture resident before timing; the boat sailing a five-leg route that
// turns 90 degrees from the simulator's start, the chart's signs in mode 3,
// the camera following the boat 1540 m behind and 15 degrees down, 300
// frames. Each frame: a refinement at the screen error steered toward
// 2700..3300 vertices, then RendererPerFrameOps at 480 x 234 (terrain,
// boat, route, signs, compass). The process is pinned to one core. Prints
// frames a second, milliseconds of refinement and of drawing a frame,
// vertices and triangles a frame, the signs drawn and the drawing's own
// frame rate. Target: at least 30 frames a second.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>

#include "view3d/render/tests/render_scene.h"

namespace {

constexpr int32_t kFrames = 300;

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
  RenderCard card;
  if (!card.Write(false)) {
    state.SkipWithError(card.error.c_str());
    return;
  }
  RenderScene scene;
  scene.Init(RenderCard::kCharts);
  std::strcpy(GetDdsnameList()[0], card.card.name.c_str());
  char name[DDS_NAME_SIZE];
  const RenderRoute route = {card.card.originX + RenderCard::kSide / 2.0,
                             card.card.originY + RenderCard::kSide * 5.0 / 8.0};
  if (UpdateDdsRects(1) != 0 || LookForValidDds(route.x0, route.y0, name) != 0) {
    state.SkipWithError("dataset not opened");
    return;
  }
  double points[RenderRoute::kLegs + 1][2];
  route.Points(points);
  RenderScene::SetDatasetContent(points, RenderRoute::kLegs + 1);
  const double length = 1200.0 * RenderRoute::kLegs;
  auto pose = [&](int32_t frame) {
    double x, y;
    float cog;
    route.At(length * frame / kFrames, &x, &y, &cog);
    RenderScene::Place(x, y, cog, 1);
  };
  // The world round the middle of the route, every texture resident.
  pose(kFrames / 2);
  if (!scene.Settle(false)) {
    state.SkipWithError("the world did not settle");
    return;
  }
  // Settle the screen error and fill the block cache on the first poses.
  for (int32_t k = 0; k < 40; ++k) {
    pose(k % 10);
    RenderScene::Signs();
    scene.Refine();
  }
  using Clock = std::chrono::steady_clock;
  double refineMs = 0, drawMs = 0;
  int64_t frames = 0, vertices = 0, triangles = 0, signs = 0;
  for (auto _ : state) {
    for (int32_t f = 0; f < kFrames; ++f) {
      pose(f);
      RenderScene::Signs();
      const auto t0 = Clock::now();
      vertices += scene.Refine();
      triangles += gRefinerGeoDataPtr->indexCount / 3;
      Refiner_SwapHalves();
      const auto t1 = Clock::now();
      RenderScene::Draw(1);
      const auto t2 = Clock::now();
      refineMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
      drawMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
      signs += gSignsMgr.inUse;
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
  state.counters["signs"] = static_cast<double>(signs) / n;
  state.counters["world"] = gTileResMgr.world.count;
  scene.Shut();
}
BENCHMARK(BM_FollowRoute)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
