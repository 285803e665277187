// The tile world cycle and texture levels with the real loader: the world
// following the focus, two-step release, emptying and reset, and the level
// each sub-tile asks for.
#include <gtest/gtest.h>

#include <set>

#include "view3d/loader/tests/loader_fixture.h"

namespace {

class World : public LoaderTest {
 protected:
  int32_t Columns() const override { return 6; }
  int32_t items = 0;

  void SetUp() override
  {
    LoaderTest::SetUp();
    items = TxtItem_Count();
  }

  void Open()
  {
    for (int32_t t = 0; t < 36; t++) Embed(t, 512);
    OpenDataset();
    TileResMgr_AlignToDataset();
  }

  // Serves every queued request, collects the results.
  void Pump()
  {
    for (;;) {
      int units = 0;
      sem_getvalue(&gLoaderInSem, &units);
      if (units == 0) break;
      LoaderDoLoad();
    }
    TileResMgr_ProcessLoadedTiles();
    TileResMgr_ProcessLoadedTextures();
  }

  // The refiner's pass: confirms the pending releases.
  static void Refine() { TileResMgr_RefinerConfirmReleases(); }

  // The lists' invariants: world and loading disjoint, every world key in
  // tileTable, release requests only for world sub-tiles.
  void ExpectInvariants()
  {
    const TileResMgr &m = gTileResMgr;
    std::set<int32_t> world(m.world.keys, m.world.keys + m.world.count);
    EXPECT_EQ(static_cast<int32_t>(world.size()), m.world.count) << "no duplicate";
    for (int32_t k : world) EXPECT_NE(TileResMgr_WorldItem(k), nullptr);
    for (int32_t i = 0; i < m.loading.count; i++) EXPECT_EQ(world.count(m.loading.keys[i]), 0u);
    for (int32_t i = 0; i < m.releasing.count; i++) EXPECT_EQ(world.count(m.releasing.keys[i]), 1u);
    EXPECT_EQ(VirtualTab_Count(&m.world.table), m.world.count);
  }
};

}  // namespace

TEST_F(World, FocusMovesTheWorldPastTheThreshold)
{
  Open();
  TileResMgr &m = gTileResMgr;
  const int32_t cx = m.centreX, cy = m.centreY;
  EXPECT_EQ(TileResMgr_UpdatePosition(cx, cy), 0);
  EXPECT_GT(m.loading.count, 0) << "the first update is forced";
  const struct {
    int32_t dx, moved;
  } cases[] = {{m.threshold, 0}, {-m.threshold, 0}, {m.threshold + 1, 1}};
  for (const auto &c : cases) {
    m.centreX = cx;
    EXPECT_EQ(TileResMgr_UpdatePosition(cx + c.dx, cy), c.moved) << c.dx;
  }
  EXPECT_EQ(m.centreX, cx + m.step);
  TileResMgr_EmptyLoadTileQueue();
  EXPECT_EQ(m.loading.count, 0);
  EXPECT_EQ(TxtItem_Count(), items);
}

TEST_F(World, TheFarFocusEmptiesTheWorldInTwoSteps)
{
  Open();
  TileResMgr &m = gTileResMgr;
  TileResMgr_UpdatePosition(m.centreX, m.centreY);
  const int32_t wanted = m.wanted.count;
  ASSERT_GT(wanted, 0);
  Pump();
  EXPECT_EQ(m.world.count, wanted);
  EXPECT_EQ(m.loading.count, 0);
  ExpectInvariants();
  int32_t loaded[64];
  EXPECT_GT(dam::GetLoadedTiles(loaded, 64), 0);

  // A second move while tile requests are still queued, then the far focus.
  TileResMgr_UpdatePosition(m.centreX + 3 * m.step, m.centreY);
  EXPECT_GT(m.loading.count, 0);
  TileResMgr_UpdatePosition(0x7FFFFFFF, 0x7FFFFFFF);
  EXPECT_EQ(m.wanted.count, 0);
  EXPECT_EQ(m.loading.count, 0) << "queued requests withdrawn";
  EXPECT_EQ(m.releasing.count, m.world.count) << "every world sub-tile asked to leave";
  ExpectInvariants();
  TileResMgr_UpdatePosition(0x7FFFFFFF, 0x7FFFFFFF);
  EXPECT_GT(m.world.count, 0) << "kept until the refiner confirms";
  Refine();
  TileResMgr_UpdatePosition(0x7FFFFFFF, 0x7FFFFFFF);
  EXPECT_EQ(m.world.count, 0);
  EXPECT_EQ(m.releasing.count, 0);
  EXPECT_EQ(dam::GetLoadedTiles(loaded, 64), 0) << "every dataset tile given back";
  EXPECT_EQ(VirtualTab_Count(&m.tileRefTable), 0);
  EXPECT_EQ(TxtItem_Count(), items);
}

TEST_F(World, ASubTileComingBackKeepsItsItem)
{
  Open();
  TileResMgr &m = gTileResMgr;
  const int32_t cx = m.centreX, cy = m.centreY;
  TileResMgr_UpdatePosition(cx, cy);
  Pump();
  const int32_t before = m.world.count;
  ASSERT_GT(before, 0);
  // Far enough that the world's western columns leave it.
  const int32_t away = (m.radius / m.step + 2) * m.step;
  EXPECT_EQ(TileResMgr_UpdatePosition(cx + away, cy), 1);
  EXPECT_GT(m.releasing.count, 0);
  TileResMgr_UpdatePosition(cx, cy);
  EXPECT_EQ(m.releasing.count, 0) << "the release requests cancelled";
  EXPECT_EQ(m.world.count, before);
  ExpectInvariants();
  TileResMgr_Reset();
  EXPECT_EQ(TxtItem_Count(), items);
}

TEST_F(World, ResetLeavesNoHoleAfterTheNextPass)
{
  Open();
  TileResMgr &m = gTileResMgr;
  const int32_t cx = m.centreX, cy = m.centreY;
  TileResMgr_UpdatePosition(cx, cy);
  Pump();
  const int32_t full = m.world.count;
  TileResMgr_UpdatePosition(cx + 2 * m.step, cy);  // requests out, releases pending
  TileResMgr_Reset();
  int32_t loaded[64];
  EXPECT_EQ(dam::GetLoadedTiles(loaded, 64), 0);
  EXPECT_EQ(VirtualTab_Count(&m.tileRefTable), 0);
  EXPECT_EQ(TxtItem_Count(), items);
  TileResMgr_UpdatePosition(cx, cy);
  Pump();
  EXPECT_EQ(m.world.count, full);
  for (int32_t i = 0; i < m.world.count; i++)
    EXPECT_EQ(dam::GetTileStatus(m.world.keys[i] & 0xFFFF), 1) << "terrain back after the reset";
  TileResMgr_Reset();
}

TEST_F(World, LevelsByDistance)
{
  Open();
  const int32_t key = Key(0, 0, 0);
  ASSERT_EQ(1, dam::LoadTile(0));
  int32_t low, high;
  ASSERT_EQ(1, dam::GetTileMinMaxZ_Fix(0, &low, &high));
  // Footprint f: the camera straight above the sub-tile's centre, f x 321
  // eighths above the tile's top.
  const struct {
    int32_t current, footprint, hysteresis, level;
  } cases[] = {
      {2, 52, 1, 2},  // within a quarter of level 2's texel: kept
      {2, 47, 1, 3},  // beyond it
      {5, 300, 1, 0}, {5, 200, 1, 1}, {5, 100, 1, 2}, {0, 16, 1, 5}, {4, 16, 0, 1},  // hidden: at most level 1
      {0, 300, 0, 0},
  };
  for (const auto &c : cases) {
    dam::SetCameraPos_Fix(4096, 4096, high + c.footprint * 321 + 100);
    EXPECT_EQ(TileResMgr_TxtResFromDistance(key, c.current, c.hysteresis), c.level)
        << c.current << " " << c.footprint << " " << c.hysteresis;
  }
}

TEST_F(World, TexturesFollowTheCamera)
{
  Open();
  TileResMgr &m = gTileResMgr;
  TileResMgr_UpdatePosition(m.centreX, m.centreY);
  Pump();
  // The camera low over the world's centre: visible near sub-tiles ask
  // one level finer a pass; embedded textures stop at level 2.
  int32_t low, high;
  dam::GetTileMinMaxZ_Fix(0, &low, &high);
  dam::SetCameraPos_Fix(m.centreX, m.centreY, high + 2000);
  m.cameraX = m.centreX;
  m.cameraY = m.centreY;
  for (int pass = 0; pass < 4; pass++) {
    TileResMgr_UpdateTextures();
    Pump();
    ExpectInvariants();
  }
  int32_t finest = 0;
  for (int32_t i = 0; i < m.world.count; i++)
    finest = std::max(finest, TileResMgr_WorldItem(m.world.keys[i])->resolution);
  EXPECT_GE(finest, 1);
  EXPECT_LE(finest, 2) << "embedded textures stop at level 2";
  // A hidden sub-tile at level 4 asks for level 1 at once.
  const int32_t key = m.world.keys[0];
  TileResMgr_HandleResolutionDecrease(key, 1);
  const uint32_t handle = VirtualTab_Get(&m.loadTxtTable, static_cast<uint32_t>(key));
  ASSERT_NE(handle, 0u);
  EXPECT_EQ(TxtItem_FromHandle(handle)->resolution, 1);
  EXPECT_EQ(TileResMgr_SetTextureType(0), 0) << "the same type changes nothing";
  EXPECT_GT(m.world.count, 0);
  EXPECT_EQ(TileResMgr_SetTextureType(1), 0);
  EXPECT_EQ(m.world.count, 0) << "another type empties the world";
  EXPECT_EQ(TileResMgr_SourceGet(static_cast<uint32_t>(key)), 0x10002u);
  EXPECT_EQ(TxtItem_Count(), items);
}
