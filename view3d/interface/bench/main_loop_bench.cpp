// Frames a second of the 3D view through its real main loop: the main 3D
// thread with its refiner and texture loader threads on the demonstration
// card of make-terrain, the boat sailing a route and the camera following
// it, the pacing sleeps left out. Each iteration moves the boat, waits for
// the 3D update notice and acknowledges it as the window does. Run it on
// one core to compare with the target of 30 frames a second:
//
//   taskset -c 2 build/view3d_interface_bench
#include <benchmark/benchmark.h>
#include <unistd.h>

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

bool NextNotice()
{
  for (int32_t i = 0; i < 2000000; ++i) {
    if (FEQ_GetNumberOfMessages(QMX_QUEUE_3DMERGE) == 1) {
      uint8_t message[QMX_MESSAGE_MAX] = {};
      return Receive_From_Queue(QMX_QUEUE_3DMERGE, message, 0) == QMX_SUCCESS;
    }
    sched_yield();
  }
  return false;
}

void BM_MainLoopFollowRoute(benchmark::State &state)
{
  static TestTree *tree = nullptr;
  static TlTerrainCard card;
  static std::vector<uint8_t> textures;
  if (tree == nullptr) {
    tree = new TestTree;
    std::string error;
    if (!tl_terrain_Genoa(PLOTTER_SOURCE_DIR "/chart/data/plani.kt2", &card, &error) ||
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
  I3D_SetSplitScreenStatus(3);
  I3D_SetSafety(10, 3, 1);
  I3D_SetTextureMode(1);
  I3D_SetFixStatus(1);
  I3D_SetGpsPosition(static_cast<int32_t>(sx), static_cast<int32_t>(sy));
  I3D_SetGpsCOG(150.0f);
  I3D_LinkCameraToGps();
  I3D_Flush();
  I3D_Start3D(nullptr, 0);
  // Let the first tiles and textures come in.
  for (int32_t k = 0; k < 60; ++k) {
    NextNotice();
    I3D_3DWindowUpdated();
  }
  int64_t frames = 0, vertices = 0;
  double s = 0;
  for (auto _ : state) {
    s += 8.0;  // 8 m a frame: 15 knots at 30 frames a second
    const double a = 150.0 * M_PI / 180.0;
    I3D_SetGpsPosition(static_cast<int32_t>(sx + s * std::sin(a)), static_cast<int32_t>(sy + s * std::cos(a)));
    if (!NextNotice()) {
      state.SkipWithError("no frame");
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
