// The frame renderer: the sky around the horizon, the compass's tilt
// limit, the refiner's pass over the world of sub-tiles and a frame
// without terrain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "view3d/boat/gps_icon.h"
#include "view3d/render/renderer.h"
#include "view3d/render/tests/render_fixture.h"
#include "view3d/state/i3d_state.h"
#include "view3d/tiles/tile_res_mgr.h"
#include "view3d/tiles/txt_cache.h"

namespace {

// The blue is the gradient's first colour; kGround is the background left below the band under the
// horizon.
constexpr uint16_t kSkyBlue = 0x061D, kGround = 0x4108;

// Packs 5 bits of red, 6 of green and 5 of blue. The parts are not masked, so each must be within
// its range.
uint16_t Rgb(int32_t r, int32_t g, int32_t b) { return static_cast<uint16_t>((r << 11) | (g << 5) | b); }

class Renderer : public ::testing::Test {
 protected:
  void SetUp() override
  {
    RenderTestFonts();
    ASSERT_EQ(0, RendererInit());
    ASSERT_EQ(0, Refiner_Init());
    GpsIconInit(&gGpsIcon);
  }
  void TearDown() override { RendererShutDown(); }

  static uint16_t Pixel(int32_t x, int32_t y) { return g3dFrameBuffer.pixels[y * I3D_FB_WIDTH + x]; }
  // A copy, so that later drawing does not change the picture being examined.
  static std::vector<uint16_t> Pixels()
  {
    return std::vector<uint16_t>(g3dFrameBuffer.pixels, g3dFrameBuffer.pixels + I3D_FB_WIDTH * I3D_FB_HEIGHT);
  }
};

TEST_F(Renderer, SkyAroundTheHorizon)
{
  // The gradient takes the 32 rows above the horizon. At row 10 its first 22 fall above the frame,
  // so row 0 shows step 22: Rgb(21, 58, 30).
  RendererDrawSkyAt(10);
  for (int32_t r = 0; r < 10; ++r) {  // the gradient from j = 22
    const int32_t j = r + 22;
    EXPECT_EQ(Rgb(31 * j / 32, (1536 + 15 * j) / 32, (928 + 2 * j) / 32), Pixel(7, r)) << r;
  }
  for (int32_t r = 10; r < 30; ++r) {  // the band below the horizon
    // The band's 20 rows fade downward: t = 20 at the horizon gives white, Rgb(31, 63, 31), and t
    // = 1 in row 29 gives Rgb(3, 10, 9).
    const int32_t t = 30 - r;
    EXPECT_EQ(Rgb((29 * t + 40) / 20, (55 * t + 160) / 20, (23 * t + 160) / 20), Pixel(479, r)) << r;
  }
  EXPECT_EQ(kGround, Pixel(0, 30));
  EXPECT_EQ(kGround, Pixel(0, 233));
  // The gradient now fits whole, from row 100 - 32 = 68 to row 99.
  RendererDrawSkyAt(100);
  EXPECT_EQ(kSkyBlue, Pixel(3, 68));  // the gradient starts at the sky's blue
  EXPECT_EQ(Rgb(30, 62, 30), Pixel(3, 99));
  // The 20 rows of the band end above row 0, so even the top row is background.
  RendererDrawSkyAt(-21);  // looking down steeply: background only
  EXPECT_EQ(kGround, Pixel(0, 0));
  // Expected as for a horizon just below the last row: the gradient fills rows 202 to 233, with
  // plain blue above.
  RendererDrawSkyAt(1 << 20);  // looking up steeply: sky, whitening at the bottom
  EXPECT_EQ(kSkyBlue, Pixel(0, 201));
  EXPECT_EQ(Rgb(30, 62, 30), Pixel(0, 233));
}

TEST_F(Renderer, HorizonRowWhereTheFarLevelProjects)
{
  const TreVec3 eye = {0, 4000, 0};
  Tre_SetCameraPosition(&eye);
  // 683 is about 30 degrees, and values just under 8192 look down. The list thus covers level,
  // three views downward and one upward.
  for (int32_t pitch : {0, 8192 - 683, 8192 - 200, 300, 8192 - 1200}) {
    Tre_SetCameraRotation(pitch, 0);
    const TreVec3 far = {0, 4000, -2000000};  // straight ahead, level with the eye
    int32_t xy[2];
    Tre_GetScreenCoord(&far, xy);
    EXPECT_NEAR(xy[1], RendererHorizonRow(), 2) << pitch;
  }
}

TEST_F(Renderer, CompassSeenFromAtMostTheTiltLimit)
{
  auto draw = [](int32_t pitch) {
    Tre_SetCameraRotation(pitch, 1000);
    // The depth is cleared as well, or the compass drawn before could hide parts of this one.
    Tre_ClearBuffer(TRE_CLEAR_PIXELS | TRE_CLEAR_DEPTH);
    Compass3DDraw();
    return std::vector<uint16_t>(g3dFrameBuffer.pixels, g3dFrameBuffer.pixels + I3D_FB_WIDTH * I3D_FB_HEIGHT);
  };
  // 7655 is about 24 degrees down and 8000 only about 8, so the flatter view must look like the
  // one at 7655, while the steeper 7000 must differ. 7000 has to be drawn last, as the check of
  // the camera below expects it.
  const std::vector<uint16_t> at8000 = draw(8000), at7655 = draw(7655), at7000 = draw(7000);
  EXPECT_EQ(at7655, at8000);
  EXPECT_NE(at7000, at8000);
  int32_t red = 0, outside = 0;
  for (int32_t y = 0; y < I3D_FB_HEIGHT; ++y)
    for (int32_t x = 0; x < I3D_FB_WIDTH; ++x)
      if (at8000[static_cast<size_t>(y * I3D_FB_WIDTH + x)] == 0xF800) {
        red++;
        outside += x > 30 || y < I3D_FB_HEIGHT - 30;  // the lower left corner
      }
  EXPECT_GT(red, 20);
  EXPECT_EQ(0, outside);
  int32_t pitch, yaw;
  Tre_GetCameraRotation(&pitch, &yaw);
  EXPECT_EQ(7000, pitch);  // the camera is given back
}

TEST_F(Renderer, FrameWithoutTerrain)
{
  ASSERT_EQ(0, GeoBuffer_Init(8));
  // The frame reads the renderer's half, so the halves must exist though they hold no items.
  GeoBuffer_EmptyHalves();
  // 250 m up and 750 m south of the boat at the origin, looking north about 13 degrees down, which
  // brings the boat into view.
  const TreVec3 eye = {0, 2000, 6000};
  Tre_SetCameraPosition(&eye);
  Tre_SetCameraRotation(8192 - 300, 0);
  int32_t delta[3];
  GpsIconUpdatePos(0, 0, 0, 0.0f, 1, delta);
  RendererPerFrameOps(1);
  int32_t sky = 0, other = 0, compass = 0;
  for (uint16_t p : Pixels()) {
    if (p == kSkyBlue || p == kGround)
      sky++;
    else if (p == 0xF800)
      compass++;
    else
      other++;
  }
  // Limits in whole rows: at least 150 of the 234 in plain sky or background.
  EXPECT_GT(sky, I3D_FB_WIDTH * 150);
  EXPECT_GT(compass, 20);
  EXPECT_GT(other, I3D_FB_WIDTH * 20);  // the gradient and the boat
  GeoBuffer_Release();
}

// A small world of sub-tiles filled by hand with AddToWorld, without the loader, so that each test
// decides what a refiner pass finds.
class RefinerPass : public ::testing::Test {
 protected:
  std::string root;
  void SetUp() override
  {
    char pattern[] = "/tmp/refiner-test-XXXXXX";
    root = mkdtemp(pattern);
    std::filesystem::create_directories(root + "/mnt/CF/3D");
    setenv("PLOTTER_ROOT", root.c_str(), 1);
    ASSERT_EQ(1, dam::InitDamLib(65536, nullptr, 512, 4096, nullptr));
    tw::WriteDataset(root + "/mnt/CF/3D", "hills", RenderHillyDataset(2, 1, 2048.0, 65, 500000.0, 4000000.0));
    ASSERT_NE(0, dam::OpenDataset("/mnt/CF/3D/hills.dds"));
    static const char *const kNames[] = {"RES1", "RES2", "RES3", "RES4", ""};
    TileResMgr_Init(8192, 1, "/mnt/CF/3D/Topdown", "g1", 0, 5, kNames, 0);
    ASSERT_EQ(0, TileResMgr_SetupResParam(8192, TileResMgr_Threshold(8192), 3));
    ASSERT_EQ(0, GeoBuffer_Init(gTileResMgr.listCapacity));
    ASSERT_EQ(0, Refiner_Init());
    dam::SetFieldOfViewParams(40.0f * 480 / 234, 44.0f, 480);
    dam::SetScreenError(4.0f);
    // 2048 m east, on the seam of the two tiles, 1000 m south of the dataset's origin and 300 m
    // up, looking north and somewhat down.
    dam::SetCameraPos_Fix(8 * 2048, -8 * 1000, 8 * 300);
    dam::SetCameraViewDirection(0.0f, 0.9f, -0.4f);
  }
  void TearDown() override
  {
    // The items come from AddToWorld and belong to the fixture.
    for (TxtItem *item : items) TxtItem_Delete(item);
    GeoBuffer_Release();
    TileResMgr_ReleaseTables();
    dam::ShutDownDamLib();
    unsetenv("PLOTTER_ROOT");
    std::filesystem::remove_all(root);
  }
  std::vector<TxtItem *> items;

  // Puts a sub-tile into the world list with an item of its own.
  TxtItem *AddToWorld(uint32_t key)
  {
    TxtItem *item = TxtItem_New();
    items.push_back(item);
    item->key = static_cast<int32_t>(key);
    // A sub-tile needs both its key in the list, which gives the order, and its handle in the
    // table, which leads from the key to the item.
    gTileResMgr.world.keys[gTileResMgr.world.count++] = static_cast<int32_t>(key);
    VirtualTab_Set(&gTileResMgr.world.table, key, item->handle);
    return item;
  }
};

TEST_F(RefinerPass, RefinesLoadedWorldSubTilesWithoutPendingRelease)
{
  ASSERT_EQ(1, dam::LoadTile(0));  // tile 1 stays unloaded
  const uint32_t keys[] = {0x00000, 0x10000, 0x20000, 0x30000, 0x00001};
  for (uint32_t key : keys) AddToWorld(key);
  // Sub-tile 3 of tile 0 waits for its release.
  TxtItem *leaving = items[3];
  // A pending release is held in three places: the item's flag, the releasing list and its table.
  // The pass answers by setting the flag back to 0.
  leaving->release = 1;
  gTileResMgr.releasing.keys[gTileResMgr.releasing.count++] = 0x30000;
  VirtualTab_Set(&gTileResMgr.releasing.table, 0x30000, leaving->handle);

  Refiner_Pass();
  const GeoDataBuffer &b = *gRefinerGeoDataPtr;
  // Of the five sub-tiles 0x30000 is leaving and 0x00001 belongs to the unloaded tile, so three
  // remain, in the world list's order.
  ASSERT_EQ(3, b.itemCount);
  int32_t vertices = 0, indices = 0;
  for (int32_t i = 0; i < 3; ++i) {
    const GeoTileItem &item = b.items[i];
    EXPECT_EQ(keys[i], item.key);
    // The items lie end to end in the half's shared arrays, so each starts at the sum of the
    // counts before it.
    EXPECT_EQ(&b.vertices[vertices], item.vertices);
    EXPECT_EQ(&b.indices[indices], item.indices);
    EXPECT_GT(item.vertexCount, 3);
    EXPECT_EQ(0, item.indexCount % 3);
    // Sub-tile column 1 lies in the east half of the tile (1024 m = 8192).
    const int32_t column = static_cast<int32_t>(item.key >> 16) & 1;
    for (int32_t v = 0; v < item.vertexCount; ++v) {
      // Both limits are inclusive, as neighbouring columns share the vertices at x = 8192.
      EXPECT_GE(item.vertices[v].x, column * 8192);
      EXPECT_LE(item.vertices[v].x, (column + 1) * 8192);
    }
    vertices += item.vertexCount;
    indices += item.indexCount;
  }
  EXPECT_EQ(vertices, b.vertexCount);
  EXPECT_EQ(indices, b.indexCount);
  EXPECT_EQ(0, leaving->release);  // confirmed

  // A half whose space runs out keeps what fitted.
  Refiner_DoRefine(reinterpret_cast<const int32_t *>(keys), 1, gRefinerGeoDataPtr);
  EXPECT_LE(gRefinerGeoDataPtr->vertexCount, GEO_MAX_VERTICES);
}

TEST_F(RefinerPass, ThreadHandsTheTokenBack)
{
  ASSERT_EQ(1, dam::LoadTile(0));
  AddToWorld(0x00000);
  pthread_t refiner;
  ASSERT_EQ(0, pthread_create(&refiner, nullptr, Refiner_ThreadFunc, nullptr));
  pthread_detach(refiner);
  for (int32_t frame = 0; frame < 3; ++frame) {
    // Holding the token means the refiner is idle; only then may the halves change places.
    sem_wait(&gRefinerReadySem);  // the idle token
    Refiner_SwapHalves();
    // The first swap comes before any request and shows an empty half. Each later one shows the
    // sub-tile refined for the request of the frame before.
    EXPECT_EQ(frame == 0 ? 0 : 1, gRendererGeoDataPtr->itemCount);
    sem_post(&gRefinerGoSem);
  }
  // Waits for the third refinement to end, since TearDown releases the buffers and the terrain
  // library it works on.
  sem_wait(&gRefinerReadySem);
  // The refiner stays parked on gRefinerGoSem for the rest of the program.
}

}  // namespace
