// The library's lifecycle and camera setters, opening datasets, tile lookups
// and the tile file names.
#include <unistd.h>

#include <cmath>
#include <cstring>

#include "imaging/terrain/dam_bytes.h"
#include "imaging/terrain/tests/terrain_fixture.h"

namespace {

using namespace dam;

// Checks the terrain library through its free functions, which share one set of globals: the
// initialised flag, the block cache, the camera and gDatasetMgr. The lifecycle and camera tests
// start and shut down the library themselves, and the string test needs no library at all. The
// DatasetTest cases build a dataset description, change single values in it, write it out, open it
// and compare what the queries return. Several also load tiles and look directly into gDatasetMgr,
// so they depend on its layout as well as on the functions.
TEST(TerrainLifecycle, BlockCountLimitSecondInitAndOpenBeforeInit)
{
  EXPECT_EQ(0, OpenDataset("/nowhere/area.dds"));
  // The limit lies between 32766 and 32767 blocks. The refused call must leave the flag at 0,
  // otherwise the valid call after it would fail as a second init.
  EXPECT_EQ(0, InitDamLib(4096, nullptr, 32767, 16, nullptr));
  EXPECT_EQ(0, gDamLibInitialised);
  EXPECT_EQ(1, InitDamLib(4096, nullptr, 32766, 16, nullptr));
  EXPECT_EQ(0, InitDamLib(4096, nullptr, 10, 16, nullptr));  // already initialised
  // Still 32766 and not 10: the refused second call must not touch the running cache.
  EXPECT_EQ(32766, gBlockCache.slotCount);
  ShutDownDamLib();
  // No load buffer: everything undone.
  EXPECT_EQ(0, InitDamLib(0, nullptr, 10, 16, nullptr));
  EXPECT_EQ(0, gDamLibInitialised);
  EXPECT_EQ(nullptr, gBlockCache.blocks);
  // Caller's memory is used, not freed.
  static uint8_t blocks[4 * 64], load[128];
  // Four blocks of 64 bytes lie back to back in the caller's array, so block 1 starts at byte 64.
  EXPECT_EQ(1, InitDamLib(sizeof load, load, 4, 64, blocks));
  EXPECT_EQ(blocks + 64, gBlockCache.blocks[1].data);
  EXPECT_EQ(load, gLoadBuffer);
  ShutDownDamLib();
}

TEST(TerrainCamera, SettersTablesAndFrames)
{
  ASSERT_EQ(1, InitDamLib(4096, nullptr, 4, 4096, nullptr));
  // The tables hold 64 for 1.0 and use 512 steps a turn, so step 128 is 90 degrees. Step 43 is
  // about 30.2 degrees: 0.503 * 64 rounds to 32.
  EXPECT_EQ(64, sinTable[128]);
  EXPECT_EQ(0, cosTable[128]);
  EXPECT_EQ(32, sinTable[43]);
  EXPECT_EQ(62, cosTable[21]);
  // The factor is held in eighths, so 2.5 becomes 20. The too small 0.05 leaves 8, a factor of 1.
  SetVerticalExageration(0.05f);
  EXPECT_EQ(8, gDamCamera.exaggeration);
  SetVerticalExageration(2.5f);
  EXPECT_EQ(20, gDamCamera.exaggeration);
  EXPECT_FLOAT_EQ(2.5f, GetVerticalExageration());
  // Half of each angle is stored in table steps: 30 degrees * 512 / 360 = 42.7, giving 43, and 15
  // degrees gives 21. The projection is (480 / 2) / tan(30 degrees) = 415.69 in sixteenths, so
  // 6651.
  SetFieldOfViewParams(60, 30, 480);
  EXPECT_EQ(43, gDamCamera.halfH);
  EXPECT_EQ(21, gDamCamera.halfV);
  EXPECT_EQ(6651, gDamCamera.projection);
  // Neither a 170 degree width nor a zero height is accepted. Both calls pass 100 instead of 480,
  // so an accepted one would show up as a changed projection.
  SetFieldOfViewParams(170, 30, 100);
  SetFieldOfViewParams(60, 0, 100);
  EXPECT_EQ(6651, gDamCamera.projection);
  SetScreenError(3.06f);
  EXPECT_EQ(24, gDamCamera.screenError);  // (trunc(48.96) + 1) >> 1
  SetCameraPos(-1.5f, 0.0f, 10.03f);
  int32_t x, y, z;
  GetCameraPos_Fix(&x, &y, &z);
  // The shift rounds -11.5 down to -12, where a division by 2 would give -11.
  EXPECT_EQ(-12, x);  // (-24 + 1) >> 1, arithmetic
  EXPECT_EQ(0, y);
  EXPECT_EQ(80, z);
  // The direction is scaled to length 64, so a vector of length 2 gives 64 and not 128.
  SetCameraViewDirection(0, 2, 0);
  EXPECT_EQ(64, gDamCamera.dirY);
  // Halves and quarters are exact in binary, which lets the round trip be compared without a
  // tolerance.
  double wx = 123456.5, wy = -98765.25;
  WorldToW3D(&wx, &wy);
  W3DToWorld(&wx, &wy);
  EXPECT_EQ(123456.5, wx);
  EXPECT_EQ(-98765.25, wy);
  ShutDownDamLib();
}

class DatasetTest : public TerrainTest {};

TEST_F(DatasetTest, VersionAndMagic)
{
  // The version is compared as bytes, from "200a0" upwards. The backquote comes just before 'a',
  // so that case is one step too low, while "300A0" passes on its first digit despite the capital.
  // The 0xff byte passes only if bytes compare as unsigned.
  struct Case {
    const char *version;
    int32_t opens;
  } cases[] = {{"XKT200a0", 1}, {"XKT200a1", 1}, {"XKT300A0", 1}, {"XKT199z9", 0},
               {"XKT200`9", 0}, {"XKS200a0", 0}, {"ABC300a0", 0}, {"XKT\xff\x01\x01\x01\x01", 1}};
  for (const Case &c : cases) {
    tw::DatasetSpec d = tw::GridDataset(1, 1, 1024, 9);
    d.version = c.version;
    std::string path = Write(d);
    EXPECT_EQ(c.opens, OpenDataset(path.c_str()) != 0) << c.version;
    EXPECT_EQ(c.opens, DatasetIsOpen()) << c.version;
    // Reading the extents straight from a path must accept and refuse the same versions as opening
    // does.
    DamRect r;
    EXPECT_EQ(c.opens, ReadDatasetExtents(path.c_str(), &r)) << c.version;
    CloseDataset();
  }
  EXPECT_EQ(0, OpenDataset(Board("missing.dds").c_str()));
}

TEST_F(DatasetTest, TileCountLimitAndItsMessage)
{
  tw::DatasetSpec one = tw::GridDataset(1, 1, 1024, 9);
  for (int32_t count : {16383, 16384}) {
    tw::DatasetSpec d = one;
    // The same record is repeated, so the two files differ only in their tile count.
    d.tiles.assign(static_cast<size_t>(count), one.tiles[0]);
    std::vector<uint8_t> dds = tw::BuildDataset(d, {});
    WriteBytes(Board("big.dds"), dds);
    // Output is captured around the open call alone, so the accepted count can be required to
    // print nothing.
    testing::internal::CaptureStdout();
    int32_t opened = OpenDataset(Board("big.dds").c_str());
    std::string out = testing::internal::GetCapturedStdout();
    if (count == 16383) {
      EXPECT_NE(0, opened);
      EXPECT_EQ(16383, GetTileNum());
      EXPECT_EQ("", out);
    } else {
      EXPECT_EQ(0, opened);
      EXPECT_EQ(0, GetTileNum());
      EXPECT_EQ("Error: dataset tile number=16384 exceeding MAX_TILENUM=16384\n", out);
    }
  }
}

TEST_F(DatasetTest, HeaderValuesAndRecords)
{
  tw::DatasetSpec d = tw::GridDataset(3, 3, 1000, 9, 612345.5, 4712345.25);
  d.minZ = -55.5f;
  d.maxZ = 321.0f;
  d.flags1 = 0x0102;
  d.flags2 = 0x0014;
  // Only the middle tile gets its own values, so a query that reads a neighbouring record or the
  // dataset's header gives a different answer.
  d.tiles[4].minZ = -3.5f;
  d.tiles[4].dataSize = 777;
  d.tiles[4].recordStages = 3;
  ASSERT_NE(0, OpenDataset(Write(d).c_str()));
  DamRect e;
  GetDatasetExtents(&e);
  EXPECT_EQ(612345.5, e.x0);
  EXPECT_EQ(4712345.25 + 3000, e.y1);
  double ox, oy, lo, hi;
  GetDatasetOrigin(&ox, &oy);
  EXPECT_EQ(612345.5, ox);
  GetDatasetMinMaxZ(&lo, &hi);
  EXPECT_EQ(-55.5, lo);
  EXPECT_EQ(321.0, hi);
  // Nine points a side make eight cells: 1000 m / 8 = 125 m.
  EXPECT_EQ(125.0, GetDatasetResolution());
  EXPECT_EQ(dam_ToEighths(612345.5f), gDatasetMgr.originFixX);
  EXPECT_EQ(1, GetDatasetFormatInfo(1));
  EXPECT_EQ(1, GetDatasetFormatInfo(2));
  EXPECT_EQ(1, GetDatasetFormatInfo(4));
  // 0x14 is 16 + 4, so 8 is the one that is not set. The query for 3 gives 0 although 1 and 2 both
  // give 1: it takes one flag at a time, not a mask.
  EXPECT_EQ(0, GetDatasetFormatInfo(8));
  EXPECT_EQ(1, GetDatasetFormatInfo(16));
  EXPECT_EQ(0, GetDatasetFormatInfo(3));
  EXPECT_EQ(9, GetDatasetTileNum());
  char name[24];
  EXPECT_EQ(1, GetTileName(4, name));
  EXPECT_STREQ("T0004", name);
  DamRect t;
  EXPECT_EQ(1, GetTileExtents(4, &t));
  // Tile extents are metres from the dataset's origin, while the dataset's own extents are world
  // coordinates. Tile 4 is column 1, row 1, and the _Fix form gives the same edges in eighths:
  // 1000 * 8 = 8000.
  EXPECT_EQ(1000.0, t.x0);
  EXPECT_EQ(2000.0, t.y1);
  int32_t fix[4];
  EXPECT_EQ(1, GetTileExtents_Fix(4, fix));
  EXPECT_EQ(8000, fix[0]);
  EXPECT_EQ(16000, fix[3]);
  double zlo, zhi;
  EXPECT_EQ(1, GetTileMinMaxZ(4, &zlo, &zhi));
  EXPECT_EQ(-3.5, zlo);
  EXPECT_EQ(9, GetTileGridSize(4));
  EXPECT_EQ(125.0, GetTileGridStep(4));
  EXPECT_EQ(777, GetTileDataSize(4));
  EXPECT_EQ(3, GetTileStageNum(4));
  // Bad numbers give the neutral results.
  for (int32_t bad : {-1, 9}) {
    // The failure value is -1 here because 0 is a real answer, a tile that is not loaded. The same
    // holds for the stage number, where 0 means a tile without stages.
    EXPECT_EQ(-1, GetTileStatus(bad));
    EXPECT_EQ(0, GetTileName(bad, name));
    EXPECT_EQ(0, GetTileGridSize(bad));
    EXPECT_EQ(0.0, GetTileGridStep(bad));
    EXPECT_EQ(-1, GetTileStageNum(bad));
    EXPECT_EQ(0, LoadTile(bad));
    EXPECT_EQ(-1, GetTileBlocks(bad));
    EXPECT_EQ(-1, DiscardAllTileBlocks(bad));
  }
}

TEST_F(DatasetTest, TileByPositionAndInRectangle)
{
  tw::DatasetSpec d = tw::GridDataset(3, 3, 1000, 9);
  ASSERT_NE(0, OpenDataset(Write(d).c_str()));
  // Tile edges are inclusive and the lowest tile number wins a shared one: x = 1000 belongs to
  // tile 0, and 1000.001 to tile 1.
  struct Pos {
    double x, y;
    int32_t tile;
  } positions[] = {
      {500, 500, 0},   {1000, 500, 0},  {1000, 1000, 0},  {1000.001, 1000, 1},
      {2999, 2999, 8}, {3000, 3000, 8}, {-0.001, 10, -1}, {3000.5, 10, -1},
  };
  for (const Pos &p : positions)
    EXPECT_EQ(p.tile, DatasetMgr_FindTileByPos(&gDatasetMgr, p.x, p.y)) << p.x << "," << p.y;
  // A record outside the dataset extents is not found there.
  gDatasetMgr.tiles[8].x1 = 5000;
  EXPECT_EQ(-1, DatasetMgr_FindTileByPos(&gDatasetMgr, 4000, 2500));

  // Unlike the position lookup, touching an edge does not count as overlap here. Kind 1 takes
  // metres from the origin and kind 0 world coordinates, so 500010 with an origin of 500000 is 10
  // m into tile 0.
  struct Rect {
    DamRect r;
    int32_t kind, max;
    std::vector<int32_t> tiles;
  } rects[] = {
      {{1000, 0, 2000, 1000}, 1, 9, {1}},    // touching 0 and 2: neither
      {{0, 1000, 1000, 1000.5}, 1, 9, {3}},  // touching row 0
      {{10, 10, 2990, 1500}, 1, 2, {0, 1}},  // five... six tiles, max 2
      {{10, 10, 2990, 1500}, 1, 9, {0, 1, 2, 3, 4, 5}},
      {{500010, 4000010, 500020, 4000020}, 0, 9, {0}},  // world
      {{10, 10, 20, 20}, 2, 9, {}},
  };
  for (const Rect &r : rects) {
    int32_t out[16];
    int32_t n = GetTilesInRect(&r.r, r.kind, out, r.max);
    // This must leave the loop before the vector is built, since a count of -1 would make an
    // invalid range.
    if (r.kind == 2) {
      EXPECT_EQ(-1, n);
      continue;
    }
    EXPECT_EQ(r.tiles, std::vector<int32_t>(out, out + n)) << r.r.x0 << "," << r.r.y0;
  }
}

TEST_F(DatasetTest, DataPathsAndTileFileNames)
{
  tw::DatasetSpec d = tw::GridDataset(2, 1, 1000, 9);
  ASSERT_NE(0, OpenDataset(Write(d).c_str()));
  char buffer[DAM_PATH_SIZE];
  GetDataPath(buffer);
  EXPECT_STREQ("/mnt/CF/3D/", buffer);
  EXPECT_EQ(1, GetTileFileName(1, buffer));
  EXPECT_STREQ("/mnt/CF/3D/T0001.dam", buffer);
  // The new folder replaces the one taken from the dataset's path and is joined to the name as it
  // stands, so it needs its closing slash.
  SetDataPath("/mnt/CF/other/");
  GetTileFileName(0, buffer);
  EXPECT_STREQ("/mnt/CF/other/T0000.dam", buffer);
  // A path without a folder: tiles beside the working directory.
  char cwd[1024];
  // The working directory belongs to the whole process, so it is saved here and restored at the
  // end for the tests that follow.
  ASSERT_NE(nullptr, getcwd(cwd, sizeof cwd));
  ASSERT_EQ(0, chdir(Host(kFolder).c_str()));
  EXPECT_NE(0, OpenDataset("area.dds"));
  GetDataPath(buffer);
  EXPECT_STREQ("", buffer);
  GetTileFileName(0, buffer);
  EXPECT_STREQ("T0000.dam", buffer);
  EXPECT_EQ(1, LoadTile(0));
  ASSERT_EQ(0, chdir(cwd));
}

TEST_F(DatasetTest, SupertilesEmptyOnesAndEightCharacterNames)
{
  tw::DatasetSpec d = tw::GridDataset(4, 2, 1000, 9);
  // Grouping makes tile numbers run supertile by supertile: (1500, 1500) is tile 3 here, where
  // plain rows of four would make it 5.
  tw::GroupIntoSupertiles(&d, 4, 2, 2, "ABCDEF");  // ABCDEF00, ABCDEF10
  // A third, empty supertile in front of them.
  tw::SupertileSpec empty;
  empty.name = "EMPTY";
  empty.x0 = 0;
  empty.y0 = 0;
  empty.x1 = 4000;
  empty.y1 = 2000;
  // The empty supertile covers the whole area and comes first, so a search that stops at the first
  // supertile containing the point would find no tile.
  d.supertiles.insert(d.supertiles.begin(), empty);
  // The supertile grid has to match the three entries now in the list.
  d.columns = 3;
  d.rows = 1;
  std::string path = Write(d);
  ASSERT_NE(0, OpenDataset(path.c_str()));
  EXPECT_EQ(3, gDatasetMgr.supertileCount);
  // Tiles 0-3 in supertile 1 (columns 0-1), 4-7 in supertile 2.
  EXPECT_EQ(3, DatasetMgr_FindTileByPos(&gDatasetMgr, 1500, 1500));
  EXPECT_EQ(4, DatasetMgr_FindTileByPos(&gDatasetMgr, 2500, 500));
  EXPECT_EQ(1, DatasetMgr_FindTileByPos(&gDatasetMgr, 2000, 500));  // shared edge: first supertile
  EXPECT_EQ(2, DatasetMgr_GetTileSuperTileId(&gDatasetMgr, 5));
  char buffer[DAM_PATH_SIZE];
  EXPECT_EQ(1, GetTileFileName(5, buffer));
  EXPECT_STREQ("/mnt/CF/3D/ABCDEF10.tdm", buffer);
  DamRect r = {1500, 500, 2500, 600};
  int32_t out[8];
  int32_t n = GetTilesInRect(&r, 1, out, 8);
  EXPECT_EQ((std::vector<int32_t>{1, 4}), std::vector<int32_t>(out, out + n));
  n = GetTilesInRect(&r, 1, out, 1);
  EXPECT_EQ((std::vector<int32_t>{1}), std::vector<int32_t>(out, out + n));
  // Every tile loads from its place inside the supertile file.
  for (int32_t t = 0; t < 8; t++) EXPECT_EQ(1, LoadTile(t)) << t;
  int32_t loaded[8];
  // The result is the number of loaded tiles, even when the caller asks for fewer entries.
  EXPECT_EQ(8, GetLoadedTiles(loaded, 3));
  EXPECT_EQ(2, loaded[2]);
  CloseDataset();
  EXPECT_EQ(0, gDatasetMgr.loadedCount);
  EXPECT_EQ(0, DatasetIsOpen());
}

TEST_F(DatasetTest, LoadReleaseAndTileValues)
{
  tw::DatasetSpec d = tw::GridDataset(2, 1, 1024, 9, 0, 0);
  d.tiles[1].headerMinZ = -12.25;
  d.tiles[1].headerMaxZ = 40.0;
  ASSERT_NE(0, OpenDataset(Write(d).c_str()));
  EXPECT_EQ(0, GetTileStatus(1));
  int32_t lo, hi;
  // The _Fix form needs a loaded tile because its values come from the tile file's header: -12.25
  // * 8 = -98.
  EXPECT_EQ(0, GetTileMinMaxZ_Fix(1, &lo, &hi));
  EXPECT_EQ(1, LoadTile(1));
  EXPECT_EQ(1, LoadTile(1));
  EXPECT_EQ(1, GetTileStatus(1));
  EXPECT_EQ(1, GetTileMinMaxZ_Fix(1, &lo, &hi));
  EXPECT_EQ(-98, lo);
  EXPECT_EQ(320, hi);
  DamTile *t = gDatasetMgr.loaded[1];
  EXPECT_EQ(8192, t->x0);
  EXPECT_EQ(1024, t->scale);  // 1024 m / 8 cells = 128 m
  EXPECT_EQ((8192 + 16384) / 2, t->centreX);
  EXPECT_EQ(0, GetTileTexture(1));
  EXPECT_EQ(1, SetTileTexture(1, 42));
  EXPECT_EQ(42, GetTileTexture(1));
  // A texture can only be set on a loaded tile.
  EXPECT_EQ(0, SetTileTexture(0, 42));
  EXPECT_EQ(1, ReleaseTile(1));
  // Releasing a tile that is not loaded also counts as success, just as loading it twice does.
  EXPECT_EQ(1, ReleaseTile(1));
  EXPECT_EQ(0, GetTileStatus(1));
  // A tile whose file is missing stays unloaded; a later call tries again.
  std::filesystem::remove(Host(Board("T0000.dam")));
  EXPECT_EQ(0, LoadTile(0));
  EXPECT_EQ(0, gDatasetMgr.loadedCount);
}

TEST_F(DatasetTest, FrustumTileListFollowsTheCamera)
{
  tw::DatasetSpec d = tw::GridDataset(4, 4, 1000, 9, 0, 0);
  ASSERT_NE(0, OpenDataset(Write(d).c_str()));
  // The camera stands 500 m south of the grid's middle and looks north, slightly down. With the
  // origin at 0, world and dataset coordinates are the same.
  SetCameraPos(2000, -500, 300);
  SetCameraViewDirection(0, 1, -0.2f);
  int32_t out[16];
  int32_t n = GetTilesInViewFrustum(0, out, 16);
  EXPECT_GT(n, 4);
  EXPECT_EQ(3, GetTilesInViewFrustum(0, out, 3));
  SetCameraViewDirection(0, -1, 0);  // looking away
  EXPECT_EQ(0, GetTilesInViewFrustum(0, out, 16));
}

TEST(TerrainLString, Operations)
{
  LString a, b;
  LString_LString2(&a, "/cf/maps/area.dds");
  LString_LString(&b);
  EXPECT_EQ(0, LString_Length(&b));
  // The result is the offset just after the last match: the slash is at 8, so 9. No match gives 0,
  // which is why splitting a bare file name yields an empty folder.
  EXPECT_EQ(9, LString_OffsetCharEnd(&a, '/'));
  EXPECT_EQ(0, LString_OffsetCharEnd(&a, '#'));
  LString_GetExtension(&a, &b);
  EXPECT_STREQ("dds", LString_StrPtr(&b));
  LString dir, name;
  LString_LString(&dir);
  LString_LString(&name);
  LString_SplitFilePath(&a, &dir, &name);
  EXPECT_STREQ("/cf/maps/", LString_StrPtr(&dir));
  EXPECT_STREQ("area.dds", LString_StrPtr(&name));
  LString_Set(&a, "area.dds");
  LString_SplitFilePath(&a, &dir, &name);
  EXPECT_STREQ("", LString_StrPtr(&dir));
  EXPECT_STREQ("area.dds", LString_StrPtr(&name));
  LString_Set(&a, "name.");
  LString_GetExtension(&a, &b);
  EXPECT_STREQ("", LString_StrPtr(&b));
  LString_Set(&a, "abcdef");
  // Positions count from 1, and the second one is the last character copied, cut to the length: 5
  // to 99 gives "ef". A start beyond the last position is pulled back to it, so 9 to 3 gives the
  // third character.
  LString_CopyChars(&a, 5, 99, &b);
  EXPECT_STREQ("ef", LString_StrPtr(&b));
  LString_CopyChars(&a, 9, 3, &b);
  EXPECT_STREQ("c", LString_StrPtr(&b));
  LString_Set(&b, "ABCDEF");
  // The comparison ignores case.
  EXPECT_EQ(1, LString_IsEqualString(&a, &b));
  // The destructor must leave a usable empty state: b is compared after it and destroyed again in
  // the loop below.
  LString_Destructor(&b);
  EXPECT_EQ(0, LString_IsEqualString(&a, &b));
  for (LString *l : {&a, &b, &dir, &name}) LString_Destructor(l);
}

}  // namespace
