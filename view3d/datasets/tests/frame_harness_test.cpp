// The first 3D frames, headless: the refiner thread and the renderer over
// two adjacent written datasets, with the boat following its route, then
// without a fix, with no tile loaded, after crossing into the second
// dataset and outside both (the placeholder). The frames are written to
// build/test-pictures/view3d/ for a look by eye.
#include <gtest/gtest.h>
#include <pthread.h>
#include <stdlib.h>

#include <filesystem>

#include "kernel/startup/tests/test_pictures.h"
#include "tools/common/tl_png.h"
#include "view3d/render/tests/render_scene.h"

namespace {

constexpr double kWestX = 500000.0, kEastX = 508192.0, kY = 4000000.0;

void Save(const char *name)
{
  tl_png_Write(test_PicturePath(std::string("../view3d/") + name).c_str(), I3D_FB_WIDTH, I3D_FB_HEIGHT,
               [](int32_t x, int32_t y) { return g3dFrameBuffer.pixels[y * I3D_FB_WIDTH + x]; }, 2);
}

// Pixels in the colours of the scene's sea and land textures (shading is
// off for the terrain, so texels show as they are).
int32_t TerrainPixels()
{
  int32_t n = 0;
  for (uint16_t p : g3dFrameBuffer.pixels) {
    const int32_t r = p >> 11, g = (p >> 5) & 63, b = p & 31;
    const bool sea = r >= 3 && r <= 7 && g >= 22 && g <= 33 && b >= 20 && b <= 26;
    const bool land = r >= 10 && r <= 17 && g >= 37 && g <= 48 && b >= 10 && b <= 15;
    n += sea || land;
  }
  return n;
}

int32_t PixelsOf(uint16_t colour)
{
  int32_t n = 0;
  for (uint16_t p : g3dFrameBuffer.pixels) n += p == colour;
  return n;
}

TEST(FrameHarness, FollowNoFixEmptySwitchedAndPlaceholder)
{
  char pattern[] = "/tmp/frames-XXXXXX";
  const std::string root = mkdtemp(pattern);
  std::filesystem::create_directories(root + "/mnt/CF/3D");
  setenv("PLOTTER_ROOT", root.c_str(), 1);
  RenderWriteDataset(root + "/mnt/CF/3D", "WEST", RenderHillyDataset(2, 2, 4096.0, 129, kWestX, kY), "W");
  RenderWriteDataset(root + "/mnt/CF/3D", "EAST", RenderHillyDataset(2, 2, 4096.0, 129, kEastX, kY), "E");

  RenderScene scene;
  scene.Init("/mnt/CF/3D");
  std::strcpy(GetDdsnameList()[0], "WEST");
  std::strcpy(GetDdsnameList()[1], "EAST");
  ASSERT_EQ(0, UpdateDdsRects(2));
  pthread_t refiner;
  ASSERT_EQ(0, pthread_create(&refiner, nullptr, Refiner_ThreadFunc, nullptr));
  pthread_detach(refiner);  // parked on its semaphore at the end

  char name[DDS_NAME_SIZE];
  const RenderRoute route = {kWestX + 1200.0, kY + 2500.0};
  double x, y;
  float cog;
  route.At(900.0, &x, &y, &cog);
  ASSERT_EQ(0, LookForValidDds(x, y, name));
  EXPECT_STREQ("WEST", name);
  scene.FillWorld(true);
  dam::SetScreenError(3.0f);
  auto frame = [&](int32_t fix) {
    RenderScene::Place(x, y, cog, fix);
    RenderScene::RefineByThread();
    RenderScene::Draw(fix);
  };

  frame(1);
  Save("frame-follow.png");
  EXPECT_GT(TerrainPixels(), I3D_FB_WIDTH * 80);
  EXPECT_GT(PixelsOf(0xF800), 20);  // compass (and a shallow label)
  EXPECT_GT(gRendererGeoDataPtr->itemCount, 0);

  frame(0);
  Save("frame-nofix.png");
  EXPECT_GT(TerrainPixels(), I3D_FB_WIDTH * 80);

  // The same world with no dataset tile loaded: sky, boat and compass.
  scene.EmptyWorld();
  ASSERT_EQ(0, M3dOpenDataset("EAST"));
  ASSERT_EQ(0, M3dOpenDataset("WEST"));
  scene.FillWorld(false);
  frame(1);
  Save("frame-empty.png");
  EXPECT_EQ(0, gRendererGeoDataPtr->itemCount);
  EXPECT_LT(TerrainPixels(), 100);  // the boat's shades at most

  // The boat crosses into the second dataset.
  scene.EmptyWorld();
  x = kEastX + 1500.0;
  y = kY + 3000.0;
  cog = 45.0f;
  ASSERT_EQ(0, LookForValidDds(x, y, name));
  EXPECT_STREQ("EAST", gCurrentDDS);
  EXPECT_EQ(static_cast<int32_t>(kEastX), gDDSorigin[0]);
  scene.FillWorld(true);
  frame(1);
  Save("frame-switched.png");
  EXPECT_GT(TerrainPixels(), I3D_FB_WIDTH * 80);

  // Outside both: the placeholder, and the view runs on without terrain.
  scene.EmptyWorld();
  x = kWestX - 30000.0;
  EXPECT_EQ(DDS_ERR_NONE, LookForValidDds(x, y, name));
  gDb3d.boatX = static_cast<int32_t>(x);
  gDb3d.boatY = static_cast<int32_t>(y);
  M3dOpenDummyDataset();
  gDummyDDS = 1;
  EXPECT_STREQ("DUMMY", gCurrentDDS);
  frame(1);
  Save("frame-dummy.png");
  EXPECT_LT(TerrainPixels(), 100);  // the boat's shades at most
  EXPECT_GT(PixelsOf(0xF800), 20);
  gDummyDDS = 0;

  scene.Shut();
  unsetenv("PLOTTER_ROOT");
  std::filesystem::remove_all(root);
}

}  // namespace
