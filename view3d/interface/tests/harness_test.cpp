// The 3D view as the front end drives it, headless: I3D_Init and
// I3D_Start3D on the demonstration card of make-terrain, boat positions fed
// along a route, and a picture saved at each 3D update notice
// (build/test-pictures/view3d/3d-seq-000.png on), then the safety colours
// of texture mode 2 (3d-safety.png), the dynamic contours of the 2D chart
// from the same dataset (contours-harness.png) and the stop; and the way
// from the 3D page to the 2D+3D split (3d-page-harness.png,
// 3d-split-harness.png).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "chart/card/cfa_card.h"
#include "chart/slots/cdt_context.h"
#include "chart/tests/chart_test_util.h"
#include "chartdraw/task/drch_split.h"
#include "gui/graphics/gr_context.h"
#include "kernel/devices/tests/sys_test_tree.h"
#include "kernel/kernel.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "kernel/startup/tests/test_pictures.h"
#include "tools/common/tl_png.h"
#include "tools/common/tl_terrain_card.h"
#include "view3d/datasets/dds_list.h"
#include "view3d/i3d_config.h"
#include "view3d/i3d_contours.h"
#include "view3d/i3d_view.h"
#include "view3d/interface/hmap.h"
#include "view3d/interface/main3d.h"
#include "view3d/render/tests/render_fixture.h"
#include "view3d/state/i3d_state.h"
#include "view3d/tiles/txt_cache.h"

namespace {

constexpr int32_t kSide = TL_TERRAIN_TILES * TL_TERRAIN_TILE_METRES;

void Save(const std::string &name)
{
  const int32_t w = g3dFrameBuffer.width, h = g3dFrameBuffer.height;
  tl_png_Write(
      test_PicturePath("../view3d/" + name).c_str(), w, h,
      [w](int32_t x, int32_t y) { return g3dFrameBuffer.pixels[y * w + x]; }, 2);
}

// Waits (at most 10 s) for the next 3D update notice and takes it.
bool NextNotice()
{
  for (int32_t i = 0; i < 2000; ++i) {
    if (FEQ_GetNumberOfMessages(QMX_QUEUE_3DMERGE) == 1) {
      uint8_t message[QMX_MESSAGE_MAX] = {};
      return Receive_From_Queue(QMX_QUEUE_3DMERGE, message, 0) == QMX_SUCCESS;
    }
    usleep(5000);
  }
  return false;
}

// Pixels of the ramp's and the safety map's water colours: blue above red
// and green.
int32_t Bluish()
{
  int32_t n = 0;
  const int32_t count = g3dFrameBuffer.width * g3dFrameBuffer.height;
  for (int32_t i = 0; i < count; ++i) {
    const uint16_t p = g3dFrameBuffer.pixels[i];
    const int32_t r = p >> 11, g = (p >> 6) & 31, b = p & 31;
    n += b > r + 6 && b > g;
  }
  return n;
}

// The queues of the front end and make-terrain's card on a mounted card.
void LayTheCard(TestTree *tree, TlTerrainCard *card)
{
  for (int n = 0; n < QMX_SEMAPHORE_COUNT; ++n) ASSERT_EQ(QMX_SUCCESS, Create_QMX_Semaphore(n, "S", 0));
  ASSERT_EQ(QMX_SUCCESS, Frontend_Queues_Create());
  std::string error;
  ASSERT_TRUE(tl_terrain_Genoa(PLOTTER_SOURCE_DIR "/chart/data/coast/LIG001.kt2", card, &error)) << error;
  ASSERT_TRUE(tl_terrain_Write(tree->root(), *card, &error)) << error;
  tree->write("/dev/hda", "");
  cfa_Init();
  CF_Status = CFA_MOUNTED;
}

TEST(Harness, TheViewFollowsTheBoatOnTheToolsCard)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  TestTree tree;
  TlTerrainCard card;
  ASSERT_NO_FATAL_FAILURE(LayTheCard(&tree, &card));
  {
    std::ifstream in(tree.path("/mnt/CF/OSTRANDI/CHARTS/" + card.name + ".kt2"), std::ios::binary);
    LoadAsBaseMap({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    ch2_ClearMapDirectory(&KT2MapDirectory);
    int32_t maps = 0;
    ASSERT_EQ(QMX_SUCCESS, ch2_LoadMapDirectory(0, &KT2MapDirectory, &maps));
  }
  RenderTestFonts();

  char path[CFA_PATH_MAX] = "";
  ASSERT_EQ(QMX_SUCCESS, cfa_GetPath(0, path));
  static std::vector<uint8_t> textures(0x4000000);
  ASSERT_EQ(0, I3D_Init(path, textures.data(), static_cast<uint32_t>(textures.size())));
  EXPECT_TRUE(I3D_IsInitialized());
  int32_t x = 0, y = 0;
  I3D_GetCameraPose(&x, &y);
  EXPECT_EQ(0x7FFFFFFF, x) << "no dataset open yet";

  // A route across the bay from the simulator's start, turning north-east.
  const double sx = card.originX + kSide / 2.0, sy = card.originY + kSide * 5.0 / 8.0;
  const I3DPoint route[] = {{static_cast<int32_t>(sx), static_cast<int32_t>(sy)},
                            {static_cast<int32_t>(sx + 1500), static_cast<int32_t>(sy - 2500)},
                            {static_cast<int32_t>(sx + 4000), static_cast<int32_t>(sy - 3000)}};
  I3D_SetSplitScreenStatus(3);
  I3D_SetSafety(10, 3, 1);
  I3D_SetTextureMode(1);
  I3D_SetAnnotationsVisible(1);
  I3D_SetNavaidsVisible(1);
  I3D_SetFixStatus(1);
  I3D_SetGpsPosition(route[0].x, route[0].y);
  I3D_SetGpsCOG(150.0f);
  I3D_LinkCameraToGps();
  I3D_SetRoute(route, 3);
  I3D_SetTargetWaypoint(1);
  I3D_Flush();
  ASSERT_EQ(0, I3D_Start3D(nullptr, 0));
  EXPECT_STREQ(card.name.c_str(), gCurrentDDS);
  EXPECT_EQ(0, gDummyDDS);

  // The boat sails the first leg; a picture at each notice.
  const int32_t kFrames = 16;
  int32_t bluish = 0;
  for (int32_t k = 0; k < kFrames; ++k) {
    const double t = k / static_cast<double>(kFrames - 1);
    I3D_SetGpsPosition(static_cast<int32_t>(sx + 1500 * t), static_cast<int32_t>(sy - 2500 * t));
    ASSERT_TRUE(NextNotice()) << "frame " << k;
    char name[32];
    std::snprintf(name, sizeof name, "3d-seq-%03d.png", k);
    I3D_LockFramebuffer();
    Save(name);
    bluish = Bluish();
    I3D_UnlockFramebuffer();
    I3D_3DWindowUpdated();
  }
  EXPECT_GT(bluish, g3dFrameBuffer.width * 20) << "the sea in the ramp's blues";
  I3D_GetCameraPose(&x, &y);
  EXPECT_LT(std::abs(x - (sx + 1500)), 5000);
  EXPECT_LT(std::abs(y - (sy - 2500)), 5000);

  // The safety colours: texture mode 2, which the menus do not offer.
  // Nothing is drawn while nothing changes: the boat sails on.
  I3D_SetTextureMode(2);
  for (int32_t k = 1; k <= 12; ++k) {
    I3D_SetGpsPosition(static_cast<int32_t>(sx + 1500 + 100 * k), static_cast<int32_t>(sy - 2500 - 20 * k));
    ASSERT_TRUE(NextNotice());
    I3D_3DWindowUpdated();
  }
  EXPECT_EQ(2, gLastTextMode);
  I3D_SetGpsPosition(static_cast<int32_t>(sx + 2800), static_cast<int32_t>(sy - 2760));
  ASSERT_TRUE(NextNotice());
  I3D_LockFramebuffer();
  Save("3d-safety.png");
  I3D_UnlockFramebuffer();

  // A free camera, a resize keeping the focal length, the stop.
  // A motion frees the camera: a pass that began before the message may
  // still draw the linked camera.
  I3D_StartMoveCamera(3);
  I3D_3DWindowUpdated();
  for (int32_t k = 0; k < 5 && I3D_IsCameraLinked(); ++k) {
    ASSERT_TRUE(NextNotice());
    I3D_3DWindowUpdated();
  }
  EXPECT_EQ(0, I3D_IsCameraLinked());
  I3D_StopMoving();
  EXPECT_EQ(0, I3D_ResizeFramebuffer(240, 118, 3));
  EXPECT_NEAR(2.0 * std::atan(118.0 / (2.0 * 321.0)) * 180.0 / M_PI, g3dFrameBuffer.fov, 0.01);
  I3D_3DWindowUpdated();
  ASSERT_TRUE(NextNotice());
  // The dynamic contours of the 2D chart while the view runs: from its
  // open dataset, at 15 m for a range of 0.5.
  MapContext map{};
  map.header.chart = 0;
  map.range = 0.5;
  map.metresWest = static_cast<int32_t>(sx) - 3000;
  map.metresEast = static_cast<int32_t>(sx) + 3000;
  map.metresSouth = static_cast<int32_t>(sy) - 3510;
  map.metresNorth = static_cast<int32_t>(sy) + 0;
  static uint32_t chart[200 * 234];
  for (uint32_t &p : chart) p = 0xFFFFFFFFu;
  GrContext gc{};
  ASSERT_EQ(QMX_SUCCESS, gr_InitGC(&gc, 400, 234, chart));
  EXPECT_EQ(I3D_CONTOURS_DRAWN, fe_DrawContours(&map, &gc, 0x8412, I3D_CONTOUR_AUTO));
  const uint16_t *px = reinterpret_cast<const uint16_t *>(chart);
  int32_t lines = 0;
  for (int32_t i = 0; i < 400 * 234; ++i) lines += px[i] == 0x8412;
  EXPECT_GT(lines, 200);
  tl_png_Write(
      test_PicturePath("../view3d/contours-harness.png").c_str(), 400, 234,
      [px](int32_t x, int32_t y) { return px[y * 400 + x]; }, 2);
  map.metresWest += 200000;
  map.metresEast += 200000;
  EXPECT_EQ(I3D_CONTOURS_NONE, fe_DrawContours(&map, &gc, 0x8412, 50)) << "outside the open dataset";
  EXPECT_STREQ(card.name.c_str(), gCurrentDDS) << "the running view's dataset stays";

  I3D_Stop3D();
  I3D_Stop3D();
  ipc_EndRun();
}

// The front end's way from the 3D page to the 2D+3D split: the page closes
// (the view stops), the split resizes the picture to its 200 pixels and
// starts the view again with the boat where it was. The tiles the last run
// left in the world must still be drawn: the lower half of the picture
// (sea and land within a few kilometres of the boat) shows no background.
TEST(Harness, TheSplitScreenShowsTheTerrainDownToTheBoat)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  TestTree tree;
  TlTerrainCard card;
  ASSERT_NO_FATAL_FAILURE(LayTheCard(&tree, &card));
  char path[CFA_PATH_MAX] = "";
  ASSERT_EQ(QMX_SUCCESS, cfa_GetPath(0, path));
  static std::vector<uint8_t> textures(0x4000000);
  ASSERT_EQ(0, I3D_Init(path, textures.data(), static_cast<uint32_t>(textures.size())));

  // At sea in the middle of a tile, south of the simulator's start, heading
  // east along the coast.
  const double bx = card.originX + kSide / 2.0 + 1000, by = card.originY + kSide * 5.0 / 8.0 - 1500;
  const auto open = [&](int32_t status) {
    I3D_SetSplitScreenStatus(status);
    I3D_SetSafety(10, 3, 1);
    I3D_SetTextureMode(1);
    I3D_LinkCameraToGps();
    I3D_SetFixStatus(1);
    I3D_SetGpsPosition(static_cast<int32_t>(bx), static_cast<int32_t>(by));
    I3D_SetGpsCOG(90.0f);
    I3D_Flush();
    return I3D_Start3D(nullptr, 0);
  };
  // Background pixels in the lower half of each picture, the most of the
  // last frames (the first ones may still show the last run's meshes).
  const auto sail = [&](int32_t frames, const char *name) {
    int32_t worst = 0;
    for (int32_t k = 0; k < frames; ++k) {
      I3D_SetGpsPosition(static_cast<int32_t>(bx + 20 * k), static_cast<int32_t>(by));
      if (!NextNotice()) return -1;
      I3D_LockFramebuffer();
      const int32_t w = g3dFrameBuffer.width, h = g3dFrameBuffer.height;
      int32_t ground = 0;
      for (int32_t i = w * (h / 2); i < w * h; ++i) ground += g3dFrameBuffer.pixels[i] == 0x4108;
      if (k >= frames - 4) worst = std::max(worst, ground);
      if (k == frames - 1) Save(name);
      I3D_UnlockFramebuffer();
      I3D_3DWindowUpdated();
    }
    return worst;
  };

  ASSERT_EQ(0, open(3));
  EXPECT_LT(sail(8, "3d-page-harness.png"), I3D_FB_WIDTH * I3D_FB_HEIGHT / 200);
  I3D_StopMoving();
  I3D_Stop3D();
  I3D_SetSplitScreenStatus(2);

  I3D_SetSplitScreenStatus(1);
  ASSERT_EQ(0, I3D_ResizeFramebuffer(200, I3D_FB_HEIGHT, 3));
  ASSERT_EQ(0, open(1));
  const int32_t ground = sail(12, "3d-split-harness.png");
  ASSERT_GE(ground, 0) << "no 3D update notice";
  EXPECT_LT(ground, 200 * I3D_FB_HEIGHT / 200) << "background below the horizon, near the boat";
  I3D_Stop3D();
  ipc_EndRun();
}

// A conf3D.txt that reads well but asks for textures the texture memory
// cannot hold (every key 1) is refused when it is read: one line, the
// defaults, and the view starts (the whole program halted before). Texture
// memory handed over later that cannot be carved refuses that start with
// its code; the program goes on and a usable memory starts the view.
TEST(Harness, AConfigurationTheTexturesCannotHoldIsRefusedWhenRead)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  TestTree tree;
  for (int n = 0; n < QMX_SEMAPHORE_COUNT; ++n) ASSERT_EQ(QMX_SUCCESS, Create_QMX_Semaphore(n, "S", 0));
  ASSERT_EQ(QMX_SUCCESS, Frontend_Queues_Create());
  const char *path = "/mnt/CF/3D";
  std::string conf;
  for (const ConfigDataEntry &e : gConfigData) conf += std::string(e.key) + " 1\n";
  tree.write(std::string(path) + "/conf3D.txt", conf);

  static std::vector<uint8_t> textures(0x4000000);
  testing::internal::CaptureStderr();
  ASSERT_EQ(0, I3D_Init(path, textures.data(), static_cast<uint32_t>(textures.size())));
  const std::string log = testing::internal::GetCapturedStderr();
  const size_t said = log.find("3D configuration");
  ASSERT_NE(std::string::npos, said) << log;
  EXPECT_EQ(std::string::npos, log.find("3D configuration", said + 1)) << "said once: " << log;
  EXPECT_NE(std::string::npos, log.find("TILESIZE 1 with SUBTILE_FACTOR 1")) << log;
  EXPECT_NE(std::string::npos, log.find("the defaults are used")) << log;
  EXPECT_EQ(512, gConfigData[CFG_TILESIZE].intValue);
  EXPECT_EQ(1, IsTileTxtInitialized());
  I3D_SetSplitScreenStatus(3);
  I3D_Flush();
  ASSERT_EQ(0, I3D_Start3D(nullptr, 0));

  I3D_Stop3D();
  Main3d_WaitParked();
  ASSERT_EQ(0, I3D_ReleaseTxtMemory());
  testing::internal::CaptureStderr();
  EXPECT_EQ(I3D_ERR_TEXTURE_MEMORY, I3D_Start3D(textures.data(), 0x100000));
  EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find("cannot be carved"));
  EXPECT_EQ(0, IsTileTxtInitialized());
  EXPECT_EQ(0, I3D_Start3D(textures.data(), static_cast<uint32_t>(textures.size())));
  EXPECT_EQ(1, IsTileTxtInitialized());
  I3D_Stop3D();
  Main3d_WaitParked();
}

}  // namespace
