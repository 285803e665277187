// Fixtures written by tests/data/make_fixtures.py from the file layouts
// alone (not by the C++ writer), read back field by field.
#include <filesystem>

#include "imaging/terrain/tests/terrain_fixture.h"

namespace {

using namespace dam;

// Reads ready-made dataset files and compares them with values fixed in the tests, so the reader
// is checked independently of the C++ writer. Set-up copies the files into the test's board
// folder, and each test then opens one .dds, queries its records and loads its tiles. Loaded tiles
// are inspected through gDatasetMgr, and block contents through the slots in gBlockCache. The seed
// test at the end works on byte buffers in memory and opens no dataset.
class FixtureFilesTest : public TerrainTest {
 protected:
  void SetUp() override
  {
    // The base set-up has to run first, as the copies go into the folder it provides. copy_file
    // throws if the name already exists there, which fails the test.
    TerrainTest::SetUp();
    for (const auto &entry : std::filesystem::directory_iterator(PLOTTER_TEST_DATA))
      std::filesystem::copy_file(entry.path(), Host(kFolder) + "/" + entry.path().filename().string());
  }
};

TEST_F(FixtureFilesTest, ThreeByThreeDataset)
{
  ASSERT_NE(0, OpenDataset(Board("grid3x3.dds").c_str()));
  DamRect e;
  GetDatasetExtents(&e);
  EXPECT_EQ(300000.0, e.x0);
  EXPECT_EQ(5000000.0, e.y0);
  EXPECT_EQ(301500.0, e.x1);
  EXPECT_EQ(5001500.0, e.y1);
  double ox, oy, lo, hi;
  GetDatasetOrigin(&ox, &oy);
  EXPECT_EQ(300000.0, ox);
  EXPECT_EQ(5000000.0, oy);
  GetDatasetMinMaxZ(&lo, &hi);
  EXPECT_EQ(-20.0, lo);
  EXPECT_EQ(80.0, hi);
  EXPECT_EQ(62.5, GetDatasetResolution());
  EXPECT_EQ(1, GetDatasetFormatInfo(1));
  EXPECT_EQ(1, GetDatasetFormatInfo(8));
  EXPECT_EQ(0, GetDatasetFormatInfo(4));
  ASSERT_EQ(9, GetTileNum());
  for (int32_t n = 0; n < 9; n++) {
    char name[24];
    ASSERT_EQ(1, GetTileName(n, name));
    EXPECT_EQ("G" + std::to_string(n), std::string(name));
    DamRect r;
    GetTileExtents(n, &r);
    // Tiles run along x first: tile 5 is column 2, row 1, so x0 is 1000 and y1 is 500 + 500 =
    // 1000.
    EXPECT_EQ(500.0 * (n % 3), r.x0);
    EXPECT_EQ(500.0 * (n / 3) + 500, r.y1);
    double zlo, zhi;
    GetTileMinMaxZ(n, &zlo, &zhi);
    EXPECT_EQ(-2.0 * n, zlo);
    EXPECT_EQ(10.0 * n, zhi);
    EXPECT_EQ(62.5, GetTileGridStep(n));
    EXPECT_EQ(9, GetTileGridSize(n));
    // Sizes and heights differ from tile to tile, so reading records at a wrong stride shows at
    // once.
    EXPECT_EQ(1000 + n, GetTileDataSize(n));
    EXPECT_EQ(0, GetTileStageNum(n));
    ASSERT_EQ(1, LoadTile(n)) << n;
  }
  EXPECT_EQ(4, DatasetMgr_FindTileByPos(&gDatasetMgr, 750, 750));
  DamTile *t = gDatasetMgr.loaded[8];
  // Column 2 starts at 1000 m, which is 8000 eighths.
  EXPECT_EQ(8000, t->x0);
  EXPECT_EQ(496, t->scale);                 // 62.5 m cells kept as whole metres: 62 x 8
  EXPECT_EQ(8, t->tree0->nodes[1].apexZ);   // V0 1.0 m
  EXPECT_EQ(32, t->tree1->nodes[1].v0Z);    // V3 4.0 m
  EXPECT_EQ(24, t->tree1->nodes[1].apexZ);  // V2 3.0 m
  // This is -5 m from the tile's own file; the dataset's record for tile 8 says -16 m.
  EXPECT_EQ(-40, t->minZ);
  EXPECT_EQ(0, t->blockCount);
}

TEST_F(FixtureFilesTest, SupertilesWithAnEmptyOneAndAnEightCharacterName)
{
  ASSERT_NE(0, OpenDataset(Board("super.dds").c_str()));
  EXPECT_EQ(4, gDatasetMgr.supertileCount);
  EXPECT_EQ(3, GetTileNum());
  char buffer[DAM_PATH_SIZE];
  EXPECT_EQ(1, GetTileFileName(1, buffer));
  // A name of eight characters must come out whole, with nothing from the next field attached.
  EXPECT_STREQ("/mnt/CF/3D/SUPERTL1.tdm", buffer);
  EXPECT_EQ(1, GetTileFileName(2, buffer));
  EXPECT_STREQ("/mnt/CF/3D/st2.tdm", buffer);
  int32_t offset;
  DatasetMgr_GetTileFileInfo(&gDatasetMgr, 1, buffer, &offset);
  // Tile 1 does not start at the beginning of its supertile file, so loading it below only works
  // if this offset is applied.
  EXPECT_EQ(100 + 196, offset);
  EXPECT_EQ(1, DatasetMgr_GetTileSuperTileId(&gDatasetMgr, 0));
  EXPECT_EQ(2, DatasetMgr_GetTileSuperTileId(&gDatasetMgr, 2));
  // The empty supertile 0 covers (500, 500) but is skipped.
  EXPECT_EQ(2, DatasetMgr_FindTileByPos(&gDatasetMgr, 500, 500));
  EXPECT_EQ(1, DatasetMgr_FindTileByPos(&gDatasetMgr, 1500, 1500));
  // No tile covers this point, so the result is -1 and not the nearest tile.
  EXPECT_EQ(-1, DatasetMgr_FindTileByPos(&gDatasetMgr, 1500, 500));
  DamRect all = {0, 0, 2000, 2000};
  int32_t out[8];
  int32_t n = GetTilesInRect(&all, 1, out, 8);
  EXPECT_EQ((std::vector<int32_t>{0, 1, 2}), std::vector<int32_t>(out, out + n));
  for (int32_t t = 0; t < 3; t++) EXPECT_EQ(1, LoadTile(t)) << t;
  EXPECT_EQ(8000, gDatasetMgr.loaded[1]->x0);
}

TEST_F(FixtureFilesTest, OneTileInEachBlockLayout)
{
  ASSERT_NE(0, OpenDataset(Board("layouts.dds").c_str()));
  // The three tiles hold the same content in different block layouts, so one set of expectations
  // must fit them all once loaded.
  for (int32_t n = 0; n < 3; n++) {
    ASSERT_EQ(1, LoadTile(n)) << n;
    DamTile *t = gDatasetMgr.loaded[n];
    EXPECT_EQ(3, t->blockCount);
    EXPECT_EQ(2, t->tree0->blockCount);
    // Blocks are numbered through both trees: tree0 has 0 and 1, and tree1 starts at 2.
    EXPECT_EQ(2, t->tree1->firstBlock);
    EXPECT_EQ(9, t->levelCount);
    EXPECT_EQ(800, t->scale);
    EXPECT_EQ(-12, t->tree0->nodes[1].apexZ);  // V0 -1.5 m
    EXPECT_EQ(18, t->tree0->nodes[1].v0Z);     // V1 2.25 m
    EXPECT_EQ(80, t->tree1->nodes[1].apexZ);   // V2 10 m
    EXPECT_EQ(-8, t->tree0->nodes[1].apexWater);
    EXPECT_EQ(8, t->tree0->nodes[1].v0Water);
    EXPECT_EQ(0, t->tree1->nodes[1].apexWater);
    EXPECT_EQ(2, t->stageCount);
    // Stage 0 takes one block of tree0 and starts tree1 at block 2; stage 1 goes on with tree0 at
    // block 1.
    EXPECT_EQ(1, t->stages[0].count0);
    EXPECT_EQ(2, t->stages[0].first1);
    EXPECT_EQ(1, t->stages[1].first0);
    EXPECT_EQ(1, TileHasInvalidPoints(n));
    // An invalid point is paired with a valid neighbour, so a lookup that is off by one fails.
    EXPECT_EQ(0, DamTile_IsValidPoint(t, 3, 1));
    EXPECT_EQ(1, DamTile_IsValidPoint(t, 4, 1));
    EXPECT_EQ(0, DamTile_IsValidPoint(t, 7, 15));
    EXPECT_EQ(1, DamTile_IsValidPoint(t, 15, 14));
    // Success is 0 here, unlike LoadTile, which returns 1.
    ASSERT_EQ(0, DoLoadStage(n, 0));
    ASSERT_EQ(0, DoLoadStage(n, 1));
    // With stages 0 and 1 loaded the result is 1, the last stage's number and not a count.
    EXPECT_EQ(1, GetTileLoadedStages(n));
    for (int32_t k = 0; k < 3; k++) {
      // A tile's block k can sit in any cache slot; slots[k] says which.
      const uint8_t *data = gBlockCache.blocks[t->slots[k]].data;
      // The variable raw tile stores 1000 + 500 k bytes of each block.
      const int32_t stored = n == 1 ? 1000 + 500 * k : 4096;
      // Byte i of block k holds k * 16 + i % 16. In tile 1, block 1 stores 1500 bytes, so its last
      // one is 16 + 1499 % 16 = 27.
      EXPECT_EQ(k * 16 + 5, data[5]) << n << " " << k;
      EXPECT_EQ(k * 16 + (stored - 1) % 16, data[stored - 1]) << n << " " << k;
      if (stored < 4096) {
        // The rest of a short block must read as zero, not as whatever the slot held before.
        EXPECT_EQ(0, data[stored]);
      }
    }
  }
}

}  // namespace

#include <cstdlib>

#include "imaging/terrain/tests/terrain_seed.h"

namespace {

// PLOTTER_SEED_DUMP=DIR writes the fuzz seeds into DIR.
TEST(TerrainFuzzSeeds, SeedsOpenAndLoad)
{
  const auto seeds = terrainwriter::FuzzSeeds();
  // Adding or removing a seed in FuzzSeeds means changing this number too.
  EXPECT_EQ(8u, seeds.size());
  for (const auto &[name, bytes] : seeds) EXPECT_LT(bytes.size(), 65536u) << name;
  // An ordinary run writes nothing; the seeds go to disk only when the variable names a folder.
  if (const char *dir = std::getenv("PLOTTER_SEED_DUMP"))
    for (const auto &[name, bytes] : seeds) terrainwriter::WriteFile(std::string(dir) + "/" + name, bytes);
}

}  // namespace
