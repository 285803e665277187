// The tile resource manager: configuration, sizing for a world dimension
// and alignment to the open dataset.
#include <gtest/gtest.h>

#include <string>

#include "imaging/terrain/tests/terrain_fixture.h"
#include "view3d/tiles/tests/tiles_fixture.h"

// Checks the numbers the tile resource manager derives from its configuration, the world dimension
// and the open dataset. The tests share the global gTileResMgr, so order matters: TilesConfigure
// drops old tables and sets the built-in values, then TileResMgr_SetupResParam sizes the tables
// for a world. Centring and averaging work on that state, with a dataset open where tile data is
// needed. Tests that set up tables release them at the end, so that the next one starts from a
// plain configuration.
TEST(TileResMgrInit, LevelsAndFolderNames)
{
  const struct {
    int32_t textureLevels, levels;
    std::vector<std::string> folders;
  } cases[] = {
      {5, 6, {"RES1", "RES1", "RES2", "RES3", "RES4", ""}},
      {2, 3, {"RES1", "RES1", "RES2", "", "", ""}},
      {0, 0, {"", "", "", "", "", ""}},
  };
  // Levels 0 and 1 share the first folder name, so five texture levels give six levels; zero
  // texture levels give none, not one.
  for (const auto &c : cases) {
    TilesConfigure(8192, 2, c.textureLevels);
    EXPECT_EQ(gTileResMgr.levels, c.levels) << c.textureLevels;
    for (int i = 0; i < TXT_LEVELS; i++) EXPECT_EQ(gTileResMgr.levelFolder[i], c.folders[size_t(i)]) << i;
  }
  TilesConfigure();
  const TileResMgr &m = gTileResMgr;
  EXPECT_EQ(m.subtilesPerSide, 4);
  const int32_t sides[] = {32, 64, 128, 256, 512, 1024};
  for (int i = 0; i < TXT_LEVELS; i++) EXPECT_EQ(m.txtSide[i], sides[i]);
  EXPECT_EQ(TileResMgr_Threshold(8192), 4710);
  EXPECT_EQ(m.cameraX, 0x7FFFFFFF);

  // Every copy of a name is bounded: 8 characters of a folder name, 259 of
  // the path, 3 of the extension.
  const char *const longNames[] = {"ABCDEFGHIJKL", "B", "C", "D", ""};
  const std::string path(400, 'p');
  TileResMgr_Init(8192, 2, path.c_str(), "jpeg", 1, 5, longNames, 0);
  EXPECT_STREQ(m.levelFolder[0], "ABCDEFGH");
  EXPECT_STREQ(m.levelFolder[1], "ABCDEFGH");
  EXPECT_EQ(std::string(m.txtPath), path.substr(0, TRM_PATH_SIZE - 1));
  EXPECT_STREQ(m.txtExt, "jpe");
  // The manager is global: the long names must not stay behind for later tests.
  TilesConfigure();
}

// Both expected list capacities equal 2 * dim * (dim + 1): 1104 for a world of 23, 264 for one of
// 11.
TEST(TileResMgrSetup, SizesForTheWorldAndKeepsTablesForTheSameOne)
{
  TilesConfigure();
  TileResMgr &m = gTileResMgr;
  ASSERT_EQ(TileResMgr_SetupResParam(8192, 4710, 23), 0);
  EXPECT_EQ(m.listCapacity, 1104);
  EXPECT_EQ(m.radius, 90931);
  EXPECT_EQ(m.worldDim, 23);
  EXPECT_EQ(m.forcedUpdate, 1);
  EXPECT_EQ(m.wanted.table.bucketCount, 4096);
  EXPECT_EQ(m.tileRefTable.bucketCount, 4096);
  EXPECT_EQ(m.tileRefTable.directBits, 0);
  EXPECT_EQ(m.loadTxtTable.directBits, 4);
  EXPECT_EQ(m.sourceTable.bucketCount, 8192);
  EXPECT_EQ(m.sourceTable.capacity, 4096u);
  // A source value holds the source in its upper half and the highest level in its lower half: 5
  // is source 0 up to level 5, 0x10002 source 1 up to level 2.
  EXPECT_EQ(m.sourceTable.defaultValue, 5u) << "external textures, six levels";
  EXPECT_EQ(sDamTilesInRectCount, 575);
  EXPECT_EQ(gAverageTerrainHeight, static_cast<int32_t>(0x80000000u));

  VirtualTab_Set(&m.wanted.table, 0x10005, 1);
  m.wanted.keys[0] = 0x10005;
  m.wanted.count = 1;
  TileResMgr_SourceSet(0x20005, 0x10001);
  VirtualTab_Set(&m.tileRefTable, 5, 3);
  // Cleared so that the check below shows the repeated setup asking for an update again, even
  // though it keeps the tables.
  m.forcedUpdate = 0;
  ASSERT_EQ(TileResMgr_SetupResParam(8192, 4710, 23), 0);
  EXPECT_EQ(m.wanted.count, 1) << "the same world keeps every entry";
  EXPECT_EQ(VirtualTab_Get(&m.wanted.table, 0x10005), 1u);
  EXPECT_EQ(TileResMgr_SourceGet(0x20005), 0x10001u);
  EXPECT_EQ(VirtualTab_Get(&m.tileRefTable, 5), 3u);
  EXPECT_EQ(m.forcedUpdate, 1);

  // Embedded textures: the source default follows the texture type.
  m.textureType = 1;
  ASSERT_EQ(TileResMgr_SetupResParam(8192, 4710, 11), 0);
  EXPECT_EQ(m.listCapacity, 264);
  EXPECT_EQ(m.wanted.count, 0) << "another world empties the tables";
  EXPECT_EQ(VirtualTab_Get(&m.wanted.table, 0x10005), 0u);
  EXPECT_EQ(VirtualTab_Get(&m.tileRefTable, 5), 0u);
  // The entry set to 0x10001 above is gone, so the lookup falls back to the new default.
  EXPECT_EQ(TileResMgr_SourceGet(0x20005), 0x10002u);
  EXPECT_EQ(TileResMgr_SourceDefault(), 0x10002u);
  m.textureType = 0;
  TileResMgr_ReleaseTables();
}

class TileResMgrAlign : public TerrainTest {};

// Lengths are in eighths of a metre, so a sub-tile of 8192 is 1024 m. Three tiles of 4096 m make
// 12 sub-tiles, an even count, and the centre lies half a step off, at 4096; five sub-tiles centre
// on 0.
TEST_F(TileResMgrAlign, CentresFollowTheSubtileCount)
{
  const struct {
    int32_t columns, rows;
    double side;
    int32_t oddX, oddY, centreX, centreY;
  } cases[] = {
      {3, 3, 4096.0, 0, 0, 4096, 4096},  // 12 x 12 sub-tiles: between two
      {11, 2, 1024.0, 1, 0, 0, 4096},    // 11 wide: on a sub-tile's middle
      {1, 1, 5120.0, 1, 1, 0, 0},        // 5 x 5
  };
  TilesConfigure();
  ASSERT_EQ(TileResMgr_SetupResParam(8192, 4710, 11), 0);
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.columns << " x " << c.rows);
    ASSERT_EQ(1, dam::OpenDataset(Write(tw::GridDataset(c.columns, c.rows, c.side, 9)).c_str()));
    TileResMgr_AlignToDataset();
    EXPECT_EQ(gTileResMgr.oddX, c.oddX);
    EXPECT_EQ(gTileResMgr.oddY, c.oddY);
    EXPECT_EQ(gTileResMgr.centreX, c.centreX);
    EXPECT_EQ(gTileResMgr.centreY, c.centreY);
    dam::CloseDataset();
  }
  TileResMgr_ReleaseTables();
}

// An even count rounds down, also below zero, then adds half a step: -100 falls in the cell from
// -8192 to 0 and gives -4096. For INT32_MAX the nearest multiple would be 2^31, so the one before
// it is expected.
TEST(TileResMgrCentre, SnapsToTheGrid)
{
  const int32_t step = 8192;
  const struct {
    int32_t v, odd, expected;
  } cases[] = {
      {12288, 1, 16384},  // 1.5 steps, odd: the nearest multiple (halves away from zero)
      {12288, 0, 12288},  // even: the middle of the cell
      {12287, 1, 8192},  {-12288, 1, -16384}, {-12288, 0, -12288},
      {-100, 0, -4096},  {100, 0, 4096},      {4095, 1, 0},
      {0, 0, 4096},      {0, 1, 0},           {INT32_MAX, 1, 2147483648 - 8192},  // kept inside 32 bits
  };
  for (const auto &c : cases) EXPECT_EQ(TileResMgr_SnapCentre(c.v, c.odd, step), c.expected) << c.v << " " << c.odd;

  TilesConfigure();
  ASSERT_EQ(TileResMgr_SetupResParam(step, 4710, 11), 0);
  gTileResMgr.oddX = 1;
  EXPECT_EQ(TileResMgr_CalcResCenter(12288, 12288), 1);
  EXPECT_EQ(gTileResMgr.centreX, 16384);
  EXPECT_EQ(gTileResMgr.centreY, 12288);
  // 13000 still rounds to 16384 and 10000 still lies in the cell centred on 12288, so the return
  // value reports no move.
  EXPECT_EQ(TileResMgr_CalcResCenter(13000, 10000), 0) << "same cell";
  TileResMgr_ReleaseTables();
}

TEST_F(TileResMgrAlign, AverageHeightOfTheWorldTiles)
{
  tw::DatasetSpec d = tw::GridDataset(2, 1, 4096.0, 9);
  d.tiles[0].headerMinZ = -20;  // centre -5 m: -40 eighths
  d.tiles[0].headerMaxZ = 10;
  d.tiles[1].headerMinZ = 100;  // centre 150 m: 1200 eighths
  d.tiles[1].headerMaxZ = 200;
  ASSERT_EQ(1, dam::OpenDataset(Write(d).c_str()));
  TilesConfigure();
  ASSERT_EQ(TileResMgr_SetupResParam(8192, 4710, 11), 0);
  TileResMgr &m = gTileResMgr;
  TileResMgr_UpdateAverageHeight();
  EXPECT_EQ(gAverageTerrainHeight, static_cast<int32_t>(0x80000000u)) << "an empty world";
  // Three sub-tiles of tile 0 and one of tile 1; only loaded tiles count.
  const int32_t keys[] = {0x00000, 0x10000, 0x20000, 0x00001};
  // The key's lower half is the tile, its upper half the sub-tile within it.
  for (int32_t k : keys) m.world.keys[m.world.count++] = k;
  TileResMgr_UpdateAverageHeight();
  EXPECT_EQ(gAverageTerrainHeight, static_cast<int32_t>(0x80000000u)) << "no tile loaded";
  ASSERT_EQ(dam::LoadTile(0), 1);
  ASSERT_EQ(dam::LoadTile(1), 1);
  gAverageTerrainHeightDirty = 1;
  TileResMgr_UpdateAverageHeight();
  // Weighted by sub-tiles, not by tiles: (-120 + 1200) / 4 = 270 eighths, where a plain mean of
  // the two tiles would give 580.
  EXPECT_EQ(gAverageTerrainHeight, (3 * -40 + 1200) / 4);
  EXPECT_EQ(gAverageTerrainHeightDirty, 0);
  m.world.count = 0;
  dam::CloseDataset();
  TileResMgr_ReleaseTables();
}
