// The real loader thread, headless, while the camera flies across a 6 x 6-
// tile dataset with per-tile JPEG, tiled-JPEG and embedded textures: after
// each leg the lists keep their invariants and the world has no hole; a
// reset midway leaves none either. A stand-in refiner thread takes the
// world and confirms releases with the real hand-over.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <set>
#include <thread>

#include "tools/common/tl_png.h"
#include "view3d/camera/nav3d.h"
#include "view3d/loader/tests/loader_fixture.h"
#include "view3d/state/terrain_lock.h"

namespace {

sem_t sGoSem;
std::atomic<bool> sStop;

void StandInRefiner()
{
  std::vector<int32_t> keys(static_cast<size_t>(gTileResMgr.listCapacity));
  for (;;) {
    sem_wait(&sGoSem);
    if (sStop) return;
    const int32_t n = TileResMgr_RefinerTakeWorld(keys.data(), gTileResMgr.listCapacity);
    for (int32_t i = 0; i < n; i++) {
      TerrainHold hold;
      dam::GetTileStatus(keys[static_cast<size_t>(i)] & 0xFFFF);
    }
    TileResMgr_RefinerConfirmReleases();
    sem_post(&gRefinerReadySem);
  }
}

class Flight : public LoaderTest {
 protected:
  int32_t Columns() const override { return 6; }

  // 24 MiB: a world of 17 x 17 sub-tiles, level-3 pictures in the work
  // image.
  size_t MemoryBytes() const override { return 0x1800000; }

  void SetUp() override
  {
    LoaderTest::SetUp();
    for (int32_t t = 0; t < 36; t++) Embed(t, 512);
    // Two tiles in three with per-tile JPEG files: level 1, level 2 only as
    // JPEG 2000 (read through the missing .g1), level 3; none finer, so
    // that the nearest sub-tiles reach their ceiling at level 3.
    for (int32_t t = 0; t < 36; t++) {
      if (t % 3 == 2) continue;
      WriteG1(t, 1, 256);
      WriteG2(t, 2, 512);
      WriteG1(t, 3, 1024);
    }
    // Tiled-JPEG levels 1 to 3 for the lower three rows of tiles.
    std::vector<std::vector<tw::TextureLink>> tables;
    for (int32_t level = 1; level <= 3; level++) {
      const int32_t side = Side(level) * 4;
      tw::WriteFile(LevelFile(level, "S.tpg"), tw::TpgFile(6 * side, 3 * side, 256));
      std::vector<tw::TextureLink> table(36);
      for (int32_t t = 0; t < 18; t++)
        table[static_cast<size_t>(t)] = {"S", (t % 6) * side, (2 - t / 6) * side, side, side};
      tables.push_back(table);
    }
    tw::WriteFile(Host("/mnt/CF/3D/area.d2t"), tw::BuildTextureIndex(tables));
    OpenDataset();
    ASSERT_EQ(1, dam::OpenTextureLinkFile("/mnt/CF/3D/area.d2t"));
    TileResMgr_AlignToDataset();
    Tre_InitSinCosTable();
    Tre_InitCamera();
    InitNav3D();
    dam::SetFieldOfViewParams(60.0f, 40.0f, 480);
    sem_init(&sGoSem, 0, 0);
    sStop = false;
    refiner = std::thread(StandInRefiner);
    ASSERT_EQ(0, LoaderInit(2, 48));
  }

  void TearDown() override
  {
    sStop = true;
    sem_post(&sGoSem);
    refiner.join();
    sem_destroy(&sGoSem);
    TileResMgr_Reset();
    LoaderShutDown();
    LoaderTest::TearDown();
  }

  std::thread refiner;

  // One pass of the 3D loop: with the refiner parked, results in, the
  // world moved to the camera, textures looked at; then a refinement.
  void Frame(bool textures)
  {
    TileResMgr &m = gTileResMgr;
    sem_wait(&gRefinerReadySem);
    Nav3DUpdatePose();
    const int32_t x = gNav3D.x3, y = -gNav3D.z3;
    {
      // The terrain library's camera: (x3, -z3, y3), looking where the
      // rasteriser camera looks.
      TreVec3 d;
      Tre_GetViewDirection(&d);
      TerrainHold hold;
      dam::SetCameraPos_Fix(x, y, gNav3D.y3);
      dam::SetCameraViewDirection(d.x / 512.0f, -d.z / 512.0f, d.y / 512.0f);
    }
    m.cameraX = x, m.cameraY = y, m.cameraZ = gNav3D.y3;
    TileResMgr_ProcessLoadedTiles();
    TileResMgr_ProcessLoadedTextures();
    TileResMgr_UpdatePosition(x, y);
    if (textures) TileResMgr_UpdateTextures();
    sem_post(&sGoSem);
  }

  // Frames until the loader has nothing left and every wanted sub-tile is
  // in the world.
  bool Settle()
  {
    // A texture that comes in lets a later frame that looks at the textures
    // ask for the next finer level, so on a busy machine the loader can
    // stand idle for a moment between two steps: the world is settled once
    // it is idle and its textures have stayed the same over three such
    // frames.
    const TileResMgr &m = gTileResMgr;
    uint64_t levels = ~0ull;
    int32_t since = 0;
    for (int32_t i = 0; i < 2000; i++) {
      if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Frame(i % 4 == 0);
      int units = 0;
      sem_getvalue(&gLoaderInSem, &units);
      if (units != 0 || m.loading.count != 0 || m.pendingTxtCount != 0 || Loader_GetTileUnderLoading() != -1 ||
          Loader_GetTextureUnderLoading() != -1)
        continue;
      uint64_t now = static_cast<uint64_t>(m.world.count);
      for (int32_t k = 0; k < m.world.count; k++) {
        const TxtItem *item = TileResMgr_WorldItem(m.world.keys[k]);
        now = now * 31 + static_cast<uint32_t>(m.world.keys[k]) * 7u +
              static_cast<uint32_t>(item ? item->resolution + 1 : 0);
      }
      if (now != levels) {
        levels = now;
        since = i;
      } else if (i - since >= 12) {
        return true;
      }
    }
    return false;
  }

  void ExpectWhole()
  {
    sem_wait(&gRefinerReadySem);
    const TileResMgr &m = gTileResMgr;
    std::set<int32_t> world(m.world.keys, m.world.keys + m.world.count);
    EXPECT_EQ(static_cast<int32_t>(world.size()), m.world.count);
    for (int32_t i = 0; i < m.wanted.count; i++) EXPECT_EQ(world.count(m.wanted.keys[i]), 1u) << "a hole";
    for (int32_t k : world) {
      TxtItem *item = TileResMgr_WorldItem(k);
      ASSERT_NE(item, nullptr);
      TerrainHold hold;
      EXPECT_EQ(dam::GetTileStatus(k & 0xFFFF), 1);
    }
    EXPECT_EQ(m.releasing.count, static_cast<int32_t>(world.size()) - m.wanted.count);
    sem_post(&gRefinerReadySem);
  }

  // The finest and coarsest texture levels of the world.
  void Levels(int32_t *finest, int32_t *coarsest)
  {
    const TileResMgr &m = gTileResMgr;
    *finest = -1;
    *coarsest = 99;
    for (int32_t i = 0; i < m.world.count; i++) {
      const TxtItem *item = TileResMgr_WorldItem(m.world.keys[i]);
      if (!item) continue;
      *finest = std::max(*finest, item->resolution);
      *coarsest = std::min(*coarsest, item->resolution);
    }
  }

  // The world's textures as a mosaic, each sub-tile's texels scaled to a
  // 32-pixel cell at its place (north up).
  void Picture(const std::string &name)
  {
    const TileResMgr &m = gTileResMgr;
    const int32_t cells = 24, cell = 32;
    std::vector<uint16_t> px(static_cast<size_t>(cells * cell) * cells * cell, 0x18E3);
    for (int32_t i = 0; i < m.world.count; i++) {
      const int32_t key = m.world.keys[i];
      TxtItem *item = TileResMgr_WorldItem(key);
      if (!item || !item->texture.texels) continue;
      const int32_t tile = key & 0xFFFF, sub = static_cast<int32_t>(static_cast<uint32_t>(key) >> 16);
      const int32_t gx = (tile % 6) * 4 + (sub & 3), gy = (tile / 6) * 4 + (sub >> 2);
      const int32_t w = item->texture.width;
      const bool flip = item->source == 0;  // tiled-JPEG parts have row 0 at the bottom
      for (int32_t y = 0; y < cell; y++)
        for (int32_t x = 0; x < cell; x++) {
          int32_t ty = y * w / cell;
          if (flip) ty = w - 1 - ty;
          const int32_t sy = (cells - 1 - gy) * cell + (cell - 1 - y);
          px[static_cast<size_t>(sy * cells * cell + gx * cell + x)] = item->texture.texels[ty * w + x * w / cell];
        }
      // The cell's top edge shows the level: a bar longer for finer
      // levels, red 0, orange 1, yellow 2, white 3 and finer.
      static const uint16_t kLevel[] = {0xF800, 0xFC00, 0xFFE0, 0xFFFF};
      const uint16_t mark = kLevel[std::clamp(item->resolution, 0, 3)];
      for (int32_t y = 0; y < 3; y++)
        for (int32_t x = 0; x < (item->resolution + 1) * 7 && x < cell; x++)
          px[static_cast<size_t>(((cells - 1 - gy) * cell + y) * cells * cell + gx * cell + x)] = mark;
    }
    const std::string dir = std::string(PLOTTER_TEST_PICTURES) + "/../view3d";
    std::filesystem::create_directories(dir);
    tl_png_Write((dir + "/" + name).c_str(), cells * cell, cells * cell,
                 [&](int32_t x, int32_t y) { return px[static_cast<size_t>(y * cells * cell + x)]; });
  }
};

}  // namespace

TEST_F(Flight, TwoLegsAndAResetLeaveNoHole)
{
  const int32_t baseline = TxtItem_Count();
  // Leg 1: low over the south-west, heading north-east, JPEG and embedded;
  // fine textures near the camera, coarse far away.
  SetNav3DPosition(3 * 8192, 650, -3 * 8192);
  SetNav3DOrientation(1024, 7700);
  for (int32_t i = 0; i < 60; i++) {
    for (int32_t k = 0; k < 20; k++) Nav3DStepMotion(3);
    Frame(i % 3 == 0);
  }
  ASSERT_TRUE(Settle());
  ExpectWhole();
  int32_t finest, coarsest;
  Levels(&finest, &coarsest);
  EXPECT_EQ(3, finest) << "the level-3 files near the camera, none finer";
  EXPECT_EQ(0, coarsest);
  Picture("resident-textures-1.png");

  // A reset midway, while requests are out.
  for (int32_t i = 0; i < 10; i++) {
    Nav3DStepMotion(3);
    Frame(false);
  }
  TileResMgr_Reset();
  EXPECT_EQ(gTileResMgr.world.count, 0);
  int32_t loaded[64];
  EXPECT_EQ(dam::GetLoadedTiles(loaded, 64), 0);

  // Leg 2: tiled-JPEG textures, turning east and climbing.
  gTileResMgr.useTpg = 1;
  SetNav3DOrientation(2048, 7000);
  for (int32_t i = 0; i < 30; i++) {
    for (int32_t k = 0; k < 20; k++) Nav3DStepMotion(3);
    Nav3DStepMotion(7);
    Frame(i % 3 == 0);
  }
  ASSERT_TRUE(Settle());
  ExpectWhole();
  Levels(&finest, &coarsest);
  std::printf("texture levels after the second leg: %d to %d\n", coarsest, finest);
  Picture("resident-textures-2.png");

  TileResMgr_Reset();
  EXPECT_EQ(TxtItem_Count(), baseline) << "every item freed once";
  EXPECT_EQ(dam::GetLoadedTiles(loaded, 64), 0);
}
