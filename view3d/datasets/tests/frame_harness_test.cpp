// The first 3D frames, headless: the refiner and texture loader threads
// and the renderer over two adjacent datasets (the demonstration card and
// its mirror image east of it), the world filled by the 3D loop's own
// calls: the boat sailing its route with the chart's signs, then without a
// fix, with no tile loaded, after crossing into the second dataset and
// outside both (the placeholder). The frames are written to
// build/test-pictures/view3d/ for a look by eye.
#include <gtest/gtest.h>
#include <pthread.h>

#include <vector>

#include "kernel/startup/tests/test_pictures.h"
#include "tools/common/tl_png.h"
#include "view3d/render/tests/render_scene.h"

namespace {

void Save(const char *name)
{
  tl_png_Write(
      test_PicturePath(std::string("../view3d/") + name).c_str(), I3D_FB_WIDTH, I3D_FB_HEIGHT,
      [](int32_t x, int32_t y) { return g3dFrameBuffer.pixels[y * I3D_FB_WIDTH + x]; }, 2);
}

// Pixels the frame just drawn owes to the terrain: those that differ from
// the same frame drawn without it. The frame is drawn again after.
int32_t TerrainPixels(int32_t fix)
{
  const std::vector<uint16_t> with(std::begin(g3dFrameBuffer.pixels), std::end(g3dFrameBuffer.pixels));
  const int32_t items = gRendererGeoDataPtr->itemCount;
  gRendererGeoDataPtr->itemCount = 0;
  RenderScene::Draw(fix);
  gRendererGeoDataPtr->itemCount = items;
  int32_t n = 0;
  for (size_t i = 0; i < with.size(); ++i) n += with[i] != g3dFrameBuffer.pixels[i];
  RenderScene::Draw(fix);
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
  RenderCard card;
  ASSERT_TRUE(card.Write(true)) << card.error;
  RenderScene scene;
  scene.Init(RenderCard::kCharts);
  std::strcpy(GetDdsnameList()[0], card.card.name.c_str());
  std::strcpy(GetDdsnameList()[1], card.east.name.c_str());
  ASSERT_EQ(0, UpdateDdsRects(2));
  pthread_t refiner;
  ASSERT_EQ(0, pthread_create(&refiner, nullptr, Refiner_ThreadFunc, nullptr));
  pthread_detach(refiner);  // parked on its semaphore at the end

  // The route from the simulator's start, south-east then south-west.
  char name[DDS_NAME_SIZE];
  const RenderRoute route = {card.card.originX + RenderCard::kSide / 2.0,
                             card.card.originY + RenderCard::kSide * 5.0 / 8.0};
  double points[RenderRoute::kLegs + 1][2];
  route.Points(points);
  double x, y;
  float cog;
  route.At(900.0, &x, &y, &cog);
  ASSERT_EQ(0, LookForValidDds(x, y, name));
  EXPECT_STREQ("GENOA", name);
  RenderScene::SetDatasetContent(points, RenderRoute::kLegs + 1);
  dam::SetScreenError(3.0f);
  auto frame = [&](int32_t fix) {
    RenderScene::Place(x, y, cog, fix);
    RenderScene::Signs();
    RenderScene::RefineByThread();
    RenderScene::Draw(fix);
  };

  // Just opened: no tile loaded yet; sky, route, signs, boat and compass.
  frame(1);
  Save("frame-empty.png");
  EXPECT_EQ(0, gRendererGeoDataPtr->itemCount);
  EXPECT_EQ(0, TerrainPixels(1));

  // The world filled round the camera by the loader thread.
  RenderScene::Place(x, y, cog, 1);
  ASSERT_TRUE(scene.Settle(true));
  EXPECT_EQ(gTileResMgr.world.count, RenderScene::Resident());
  frame(1);
  Save("frame-follow.png");
  EXPECT_GT(gRendererGeoDataPtr->itemCount, 0);
  EXPECT_GT(TerrainPixels(1), I3D_FB_WIDTH * 100);
  EXPECT_GT(gSignsMgr.inUse, 3) << "the chart's signs in mode 3";
  EXPECT_GT(PixelsOf(0xF800), 20);  // compass (and a shallow label)

  // By night the sky and the terrain come down to the night brightness;
  // the boat, route, signs and compass keep their colours. Over the safety
  // map, already in the night colours, only the sky is dimmed.
  const std::vector<uint16_t> day(std::begin(g3dFrameBuffer.pixels), std::end(g3dFrameBuffer.pixels));
  const auto dimmed = [&](int32_t night) {
    RendererSetNight(night);
    RenderScene::Draw(1);
    int32_t n = 0, other = 0;
    for (size_t i = 0; i < day.size(); ++i) {
      const uint16_t p = g3dFrameBuffer.pixels[i];
      if (p != day[i]) (p == RendererNightColour(day[i]) ? n : other)++;
    }
    EXPECT_EQ(0, other) << night;
    return n;
  };
  const int32_t sky = dimmed(RENDER_NIGHT_SKY), all = dimmed(RENDER_NIGHT);
  Save("frame-night.png");
  EXPECT_GT(sky, I3D_FB_WIDTH * 30);
  EXPECT_GT(all - sky, I3D_FB_WIDTH * 100);  // the terrain
  EXPECT_GT(PixelsOf(0xF800), 20);
  RendererSetNight(RENDER_DAY);

  frame(0);
  Save("frame-nofix.png");
  EXPECT_GT(TerrainPixels(0), I3D_FB_WIDTH * 100);

  // The boat crosses into the second dataset: the loop's switch, then the
  // world filled again.
  x = card.east.originX + 3000.0;
  y = card.east.originY + 12000.0;
  cog = 60.0f;
  RenderScene::LeaveDataset();
  ASSERT_EQ(0, LookForValidDds(x, y, name));
  EXPECT_STREQ("GENOAE", gCurrentDDS);
  EXPECT_EQ(card.east.originX, gDDSorigin[0]);
  EXPECT_EQ(0, gTileResMgr.world.count);
  RenderScene::SetDatasetContent(points, RenderRoute::kLegs + 1);
  RenderScene::Place(x, y, cog, 1);
  ASSERT_TRUE(scene.Settle(true));
  frame(1);
  Save("frame-switched.png");
  EXPECT_GT(TerrainPixels(1), I3D_FB_WIDTH * 100);

  // Outside both: the placeholder, and the view runs on without terrain.
  x = card.card.originX - 30000.0;
  RenderScene::LeaveDataset();
  EXPECT_EQ(DDS_ERR_NONE, LookForValidDds(x, y, name));
  gDb3d.boatX = static_cast<int32_t>(x);
  gDb3d.boatY = static_cast<int32_t>(y);
  M3dOpenDummyDataset();
  gDummyDDS = 1;
  EXPECT_STREQ("DUMMY", gCurrentDDS);
  frame(1);
  Save("frame-dummy.png");
  EXPECT_EQ(0, TerrainPixels(1));
  EXPECT_GT(PixelsOf(0xF800), 20);
  gDummyDDS = 0;

  scene.Shut();
}

}  // namespace
