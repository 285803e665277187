// Frames a second of the 3D view through its real main loop: the main 3D
// thread with its refiner and texture loader threads on the demonstration
// card of make-terrain, the boat sailing a route and the camera following
// it, the pacing sleeps left out. Each iteration moves the boat, waits for
// the 3D update notice and acknowledges it as the window does, a fixed
// number of frames. Run it on one core to compare with the target of 30
// frames a second:
//
//   taskset -c 2 build/view3d_interface_bench
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <sched.h>

#include <cmath>
#include <string>
#include <vector>

#include "chart/card/cfa_card.h"
#include "chartdraw/task/drch_split.h"
#include "kernel/devices/tests/sys_test_tree.h"
#include "kernel/kernel.h"
#include "tools/common/tl_terrain_card.h"
#include "view3d/i3d_view.h"
#include "view3d/interface/main3d.h"
#include "view3d/render/renderer.h"
#include "view3d/render/tests/render_fixture.h"
#include "view3d/state/i3d_state.h"

namespace {

constexpr int32_t kSide = TL_TERRAIN_TILES * TL_TERRAIN_TILE_METRES;

// The next 3D update notice, waited for as the front end waits for it;
// false when none comes within `ms` milliseconds (the loop draws a frame
// only when something changed).
bool NextNotice(int32_t ms)
{
  uint8_t message[QMX_MESSAGE_MAX] = {};
  return Receive_From_Queue(QMX_QUEUE_3DMERGE, message, ms / 10) == QMX_SUCCESS;
}

void BM_MainLoopFollowRoute(benchmark::State &state)
{
  static TestTree *tree = nullptr;
  static TlTerrainCard card;
  static std::vector<uint8_t> textures;
  if (tree == nullptr) {
    tree = new TestTree;
    std::string error;
    if (!tl_terrain_Genoa(PLOTTER_SOURCE_DIR "/chart/data/coast/LIG001.kt2", &card, &error) ||
        !tl_terrain_Write(tree->root(), card, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    tree->write("/dev/hda", "");
    for (int n = 0; n < QMX_SEMAPHORE_COUNT; ++n) Create_QMX_Semaphore(n, "S", 0);
    Frontend_Queues_Create();
    cfa_Init();
    CF_Status = CFA_MOUNTED;
    RenderTestFonts();
    char path[CFA_PATH_MAX] = "";
    cfa_GetPath(0, path);
    textures.resize(0x4000000);
    if (I3D_Init(path, textures.data(), static_cast<uint32_t>(textures.size())) != 0) {
      state.SkipWithError("I3D_Init");
      return;
    }
  }
  Main3d_SetPacing(0);
  const double sx = card.originX + kSide / 2.0, sy = card.originY + kSide * 5.0 / 8.0;
  const double course = 150.0 * M_PI / 180.0;
  double s = 0;
  // The boat 8 m further a frame: 15 knots at 30 frames a second.
  auto sail = [&]() {
    s += 8.0;
    I3D_SetGpsPosition(static_cast<int32_t>(sx + s * std::sin(course)),
                       static_cast<int32_t>(sy + s * std::cos(course)));
  };
  I3D_SetSplitScreenStatus(3);
  I3D_SetSafety(10, 3, 1);
  I3D_SetTextureMode(1);
  I3D_SetFixStatus(1);
  I3D_SetGpsPosition(static_cast<int32_t>(sx), static_cast<int32_t>(sy));
  I3D_SetGpsCOG(150.0f);
  I3D_LinkCameraToGps();
  I3D_Flush();
  I3D_Start3D(nullptr, 0);
  // The 3D threads time-shared, as on a host that refuses real-time
  // priorities: with the pacing sleeps out, the main thread at its real-time
  // priority (above its refiner's and loader's, which only its sleeps let
  // run) would keep a single core to itself. Nothing changes them again
  // until the stop: the loop swaps priorities only in its pacing.
  const sched_param timeShared{};
  for (pthread_t t : {gMain3dTid, gRefinerTid, gTxtLoaderTid}) pthread_setschedparam(t, SCHED_OTHER, &timeShared);
  // The first tiles and textures come in while the boat already sails (a
  // still boat gives a frame only when something loaded).
  for (int32_t k = 0; k < 60; ++k) {
    sail();
    NextNotice(2000);
    I3D_3DWindowUpdated();
  }
  int64_t frames = 0, vertices = 0;
  for (auto _ : state) {
    sail();
    if (!NextNotice(5000)) {
      state.SkipWithError("no frame within 5 s");
      break;
    }
    vertices += gRendererVertexCount;
    I3D_3DWindowUpdated();
    ++frames;
  }
  I3D_Stop3D();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["vertices"] = frames ? static_cast<double>(vertices) / static_cast<double>(frames) : 0.0;
  Main3d_SetPacing(1);
}
BENCHMARK(BM_MainLoopFollowRoute)->Iterations(300)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
