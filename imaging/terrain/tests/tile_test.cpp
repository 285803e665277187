// The tile header and object: levels and radii, corner water levels, the
// validity map, stages.
#include <cmath>
#include <filesystem>

#include "imaging/terrain/tests/terrain_fixture.h"
#include "tools/common/tl_png.h"

namespace {

using namespace dam;

// Each test builds a dataset spec in memory, writes it out, opens it and loads tile 0, then checks
// the loaded tile's fields or the calls that read it. The open dataset and its tiles sit in the
// global gDatasetMgr, so a test that loads a second time closes the dataset first. Load returns a
// pointer into that manager, which the tests never free.
class TileTest : public TerrainTest {
 protected:
  DamTile *Load(const tw::DatasetSpec &d, int32_t tile = 0)
  {
    // A failed open is recorded without stopping, and the load that follows decides the result.
    // LoadTile must return exactly 1, otherwise the caller gets nullptr.
    EXPECT_NE(0, OpenDataset(Write(d).c_str()));
    if (LoadTile(tile) != 1) return nullptr;
    return gDatasetMgr.loaded[tile];
  }
};

// The level count plus the scale level may reach 23 but not 24. A step of 187.5 gives 1.5, which
// rounds up to 2, so 22 levels make 24 and the load fails. A step of 375 gives 3, and 20 + 3 = 23
// still loads.
TEST_F(TileTest, LevelCountAndScaleLevelLimit)
{
  struct Case {
    uint8_t levels;
    double gridStep;  // scale level = step / 125 rounded
    int32_t loads;
  } cases[] = {{23, 0.0, 1}, {24, 0.0, 0}, {22, 125.0, 1}, {22, 187.5, 0}, {20, 375.0, 1}, {20, 437.5, 0}};
  for (const Case &c : cases) {
    tw::DatasetSpec d = tw::GridDataset(1, 1, 1000, 9, 0, 0);
    d.tiles[0].levelCount = c.levels;
    d.tiles[0].gridStep = c.gridStep;
    EXPECT_EQ(c.loads, Load(d) != nullptr) << int(c.levels) << " " << c.gridStep;
    CloseDataset();
  }
}

// Radii are whole eighths of a metre, rounded up. A level's radius is its own distance plus the
// radius of the next finer level, so it also covers everything nested below it.
TEST_F(TileTest, RadiusTable)
{
  tw::DatasetSpec d = tw::GridDataset(1, 1, 1024, 9, 0, 0);  // 128 m cells
  d.tiles[0].gridStep = 0;                                   // scale level 0
  DamTile *t = Load(d);
  ASSERT_NE(nullptr, t);
  // r = 128 x 0.70710677 = 90.5097 m at the last level: ceil(724.08)
  const int32_t L = t->levelCount;
  ASSERT_EQ(6, L);
  const double rL = 128.0 * 0.70710677f;
  EXPECT_EQ(static_cast<int32_t>(std::ceil(rL * 8)), t->radius[L]);
  // One level up the distance grows by the square root of 2, to about 128 m or 1024 eighths. With
  // the 725 of the last level the sum rounds up to 1749.
  const double r5 = rL * 1.4142135381698608;
  EXPECT_EQ(static_cast<int32_t>(std::ceil(r5 * 8 + t->radius[L])), t->radius[L - 1]);
  for (int32_t i = 1; i < L; i++) EXPECT_GT(t->radius[i], t->radius[i + 1]);
}

// Corner heights are stored in eighths of a metre: -2.5 becomes -20 and 7 becomes 56. Each corner
// takes a different place in the two trees, so a mix-up in the order shows in the values below.
TEST_F(TileTest, CornersTreesAndWaterLevels)
{
  tw::DatasetSpec d = tw::GridDataset(1, 1, 1024, 9, 0, 0);
  tw::TileSpec &spec = d.tiles[0];
  spec.corners[0].z = -2.5f;
  spec.corners[2].z = 7.0f;
  spec.normals[1] = 0x1234;
  tw::AuxEntry other2{2, {1, 2, 3, 4, 5, 6, 7, 8}}, other3{3, {9, 9, 9, 9}};
  // The water levels stand between two entries of other types, so they have to be found by type
  // and not by position. The tile keeps half of each value with the fraction dropped: 17 becomes 8
  // and 1 becomes 0.
  spec.aux = {other2, tw::WaterLevels(-16, 17, 0, 1), other3};
  DamTile *t = Load(d);
  ASSERT_NE(nullptr, t);
  const DamNode &r0 = t->tree0->nodes[1], &r1 = t->tree1->nodes[1];
  // Tree 0 is (V0, V1, V3), tree 1 (V2, V3, V1).
  EXPECT_EQ(-20, r0.apexZ);
  EXPECT_EQ(8, r0.v0X);
  EXPECT_EQ(8, r0.v1Y);
  EXPECT_EQ(56, r1.apexZ);
  // rootNormals follows the order apex, v0, v1. V1 is second in tree 0 and third in tree 1, so its
  // one normal turns up at index 1 and at index 2.
  EXPECT_EQ(0x1234, t->tree0->rootNormals[1]);
  EXPECT_EQ(0x1234, t->tree1->rootNormals[2]);
  EXPECT_EQ(-8, r0.apexWater);  // V0
  EXPECT_EQ(8, r0.v0Water);     // V1
  EXPECT_EQ(0, r0.v1Water);     // V3
  EXPECT_EQ(0, r1.apexWater);   // V2
  EXPECT_EQ(0, r1.v0Water);     // V3
  EXPECT_EQ(8, r1.v1Water);     // V1
  EXPECT_EQ(1, t->tree1->zeroCorner);
}

// 257 points a side make 256 x 256 cells, numbered x + y * 256 from the first row. Cell (3, 1) is
// therefore 259.
TEST_F(TileTest, ValidityMapBitsAndPictures)
{
  tw::DatasetSpec d = tw::GridDataset(1, 1, 1024, 257, 0, 0);
  std::vector<bool> cells(256 * 256, true);
  // Holes: a disc, a band and cell (3, 1).
  for (int32_t y = 0; y < 256; y++)
    for (int32_t x = 0; x < 256; x++)
      if ((x - 170) * (x - 170) + (y - 90) * (y - 90) < 40 * 40 || (y > 200 && y < 215 && x > 30))
        cells[static_cast<size_t>(x + y * 256)] = false;
  cells[259] = false;
  d.tiles[0].validity = cells;
  DamTile *t = Load(d);
  ASSERT_NE(nullptr, t);
  // The tile knows that it has holes before the map is decoded; the first DamTile_IsValidPoint
  // call does the decoding.
  EXPECT_EQ(1, TileHasInvalidPoints(0));
  EXPECT_EQ(nullptr, t->validity);  // on first use
  EXPECT_EQ(0, DamTile_IsValidPoint(t, 3, 1));
  ASSERT_NE(nullptr, t->validity);
  // The first cell of a byte is its highest bit, so cell 3 of the byte is 0x80 >> 3. The other
  // seven cells are valid and keep their bits.
  EXPECT_EQ(0xFF & ~0x10, t->validity[32]);  // bit 259: byte 32, mask 0x10
  EXPECT_EQ(1, DamTile_IsValidPoint(t, 4, 1));
  EXPECT_EQ(0, DamTile_IsValidPoint(t, 170, 90));
  EXPECT_EQ(0, DamTile_IsValidPoint(t, 256, 0));  // outside the cells

  // The filler is neither 0 nor 0xFF, so a byte that GetValidityMap failed to write would show.
  // With two bytes a pixel, both must be set.
  std::vector<uint8_t> pixels(256 * 256 * 2, 0x55);
  DamTexture image = {0, 256, 256, pixels.data(), 2};
  EXPECT_EQ(1, GetValidityMap(0, &image));
  EXPECT_EQ(0xFF, pixels[0]);
  EXPECT_EQ(0, pixels[259 * 2]);
  EXPECT_EQ(0, pixels[259 * 2 + 1]);
  EXPECT_EQ(0xFF, pixels[260 * 2 + 1]);
  // The image must match the cell count exactly; one column less is refused.
  DamTexture wrong = {0, 255, 256, pixels.data(), 2};
  EXPECT_EQ(0, GetValidityMap(0, &wrong));

  std::vector<uint8_t> grey(256 * 256);
  DamTexture picture = {0, 256, 256, grey.data(), 1};
  ASSERT_EQ(1, GetValidityMap(0, &picture));
  std::string dir = std::string(PLOTTER_TEST_PICTURES) + "/../imaging";
  std::filesystem::create_directories(dir);
  // North up: map row 0 is the south edge.
  EXPECT_TRUE(tl_png_Write((dir + "/validity-holes.png").c_str(), 256, 256,
                           [&](int32_t x, int32_t y) {
                             return grey[static_cast<size_t>(x + (255 - y) * 256)] ? uint16_t{0x07E0}
                                                                                   : uint16_t{0x0010};
                           },
                           2));
}

// A tile without a map counts as valid everywhere, while a tile whose map can't be decoded counts
// as invalid everywhere.
TEST_F(TileTest, ValidityMapMissingTooLargeOrDamaged)
{
  tw::DatasetSpec d = tw::GridDataset(1, 1, 1024, 9, 0, 0);
  DamTile *t = Load(d);
  ASSERT_NE(nullptr, t);
  EXPECT_EQ(0, TileHasInvalidPoints(0));
  EXPECT_EQ(1, DamTile_IsValidPoint(t, 0, 0));
  std::vector<uint8_t> px(64);
  DamTexture image = {0, 8, 8, px.data(), 1};
  EXPECT_EQ(0, GetValidityMap(0, &image));
  CloseDataset();

  d.tiles[0].validity.assign(64, true);
  std::vector<uint8_t> tile = tw::BuildTile(d.tiles[0]);
  struct Case {
    uint32_t size;
    int32_t code;
  } cases[] = {{32769, DAM_ERR_MAP_SIZE}, {3, DAM_ERR_LEVELS}, {0, DAM_ERR_LEVELS}};
  for (const Case &c : cases) {
    std::vector<uint8_t> bad = tile;
    // Offset 152 of the tile file holds the size of the map. Only this field changes, so the error
    // code depends on it alone.
    tw::PutU32(bad, 152, c.size);
    Write(d);
    // Write(d) puts a good tile file in place, so the damaged one has to be written after it and
    // before the open.
    WriteBytes(Board("T0000.dam"), bad);
    ASSERT_NE(0, OpenDataset(Board("area.dds").c_str()));
    // The tile still loads; the damage comes to light only when the map is asked for.
    ASSERT_EQ(1, LoadTile(0));
    t = gDatasetMgr.loaded[0];
    EXPECT_EQ(c.code, DamTile_LoadValidityMap(t)) << c.size;
    EXPECT_EQ(nullptr, t->validity);
    EXPECT_EQ(0, DamTile_IsValidPoint(t, 1, 1));
    CloseDataset();
  }
}

TEST_F(TileTest, StagesLoadInOrderAndRelease)
{
  tw::DatasetSpec d = tw::GridDataset(1, 1, 1024, 9, 0, 0);
  tw::TileSpec &spec = d.tiles[0];
  spec.layout = tw::FIXED;
  spec.blocks.assign(6, std::vector<uint8_t>(16, 1));
  spec.tree0Blocks = 3;
  // Each stage is a first block and a count for tree 0, then the same for tree 1, whose blocks
  // start at 3. Stage 0 takes blocks 0 and 3, stage 1 takes 1, 2, 4 and 5.
  spec.stages = {{0, 1, 3, 1}, {1, 2, 4, 2}, {5, 9, 0, 0}};
  std::string path = Write(d);
  ASSERT_NE(0, OpenDataset(path.c_str()));
  // Asking for stage 1 loads stage 0 as well, which is why all six blocks are counted below.
  // LoadTileStage returns 1 on success, whereas DoLoadStage returns 0 or an error code.
  EXPECT_EQ(1, LoadTileStage(0, 1));
  EXPECT_EQ(0, LoadTileStage(0, 1));  // the tile is loaded already
  EXPECT_EQ(1, GetTileLoadedStages(0));
  EXPECT_EQ(6, GetTileLoadedBlocks(0));
  EXPECT_EQ(1, DatasetMgr_GetTileLastUsedStage(&gDatasetMgr, 0));
  EXPECT_EQ(DAM_ERR_RANGE, DoLoadStage(0, 2));  // blocks 5..13 of 6
  EXPECT_EQ(DAM_ERR_RANGE, DoLoadStage(0, 3));
  // A failed stage leaves the earlier ones loaded. The value is the index of the highest loaded
  // stage, not a count.
  EXPECT_EQ(1, GetTileLoadedStages(0));
  // Releasing stage 0 also drops stage 1 above it, which leaves -1 for no stage; a second release
  // then finds nothing to do and returns 0.
  EXPECT_EQ(1, ReleaseTileStage(0, 0));
  EXPECT_EQ(-1, GetTileLoadedStages(0));
  EXPECT_EQ(0, ReleaseTileStage(0, 0));
  EXPECT_EQ(0, DoLoadStage(0, 0));
  EXPECT_EQ(0, GetTileLoadedStages(0));
  // A stage being loaded keeps the tile.
  gDatasetMgr.loaded[0]->stageStates[1] = STAGE_LOADING;
  EXPECT_EQ(0, ReleaseTile(0));
  CloseDataset();
  // Closing the dataset leaves the busy tile in the manager, so the state has to be put back
  // before the tile can be released.
  EXPECT_EQ(1, gDatasetMgr.loadedCount);
  gDatasetMgr.loaded[0]->stageStates[1] = STAGE_NOT_LOADED;
  EXPECT_EQ(1, ReleaseTile(0));
}

}  // namespace
