// Damaged dataset and tile files: each open, load or block read fails with
// its code and reads nothing outside the file or the tables.
#include <algorithm>
#include <functional>

#include "imaging/terrain/tests/terrain_fixture.h"

namespace {

using namespace dam;
using Patch = std::function<void(std::vector<uint8_t> &)>;

// A 2 x 2 dataset in two supertiles, tiles with variable zlib blocks.
tw::DatasetSpec SupertileDataset()
{
  tw::DatasetSpec d = tw::GridDataset(2, 2, 1024, 9, 0, 0);
  for (tw::TileSpec &t : d.tiles) {
    t.layout = tw::ZLIB;
    t.blocks.assign(3, std::vector<uint8_t>(4096, 9));
    t.tree0Blocks = 2;
  }
  // The patches below address supertile records 0 and 1 and record 3, at 64 bytes a record, so a
  // change to this grouping has to keep those records in place.
  tw::GroupIntoSupertiles(&d, 2, 2, 1);
  return d;
}

class DamagedTest : public TerrainTest {};

TEST_F(DamagedTest, DatasetFilesAreRefusedAtOpen)
{
  tw::DatasetSpec d = SupertileDataset();
  tw::DatasetLayout at;
  // BuildDataset also fills in where each table starts, so the patches follow the tables if the
  // layout of the file moves. The header fields are patched at fixed offsets instead.
  const std::vector<uint8_t> good = tw::BuildDataset(d, {}, &at);
  struct Case {
    const char *what;
    Patch patch;
  } cases[] = {
      {"F1 supertiles 65 x 64",
       [](auto &b) {
         // Two 16-bit counts side by side: 65 x 64 = 4160 supertiles. The next case fills both
         // with 65535 through one 32-bit write at 96.
         tw::PutU16(b, 96, 65);
         tw::PutU16(b, 98, 64);
       }},
      {"F1 supertiles 65535 x 65535", [](auto &b) { tw::PutU32(b, 96, 0xFFFFFFFF); }},
      {"F2 supertile past the tiles", [&](auto &b) { tw::PutU16(b, at.supertileRecords + 64 * 3 + 58, 2); }},
      {"F2 supertile base negative", [&](auto &b) { tw::PutU32(b, at.supertileRecords + 64 + 60, 0x80000000u); }},
      {"F2 supertile base huge", [&](auto &b) { tw::PutU32(b, at.supertileRecords + 60, 0x7FFFFFFF); }},
      {"F2 index supertile number", [&](auto &b) { tw::PutU16(b, at.tileIndex + 8 + 2, 4); }},
      {"F3 tile count -1", [](auto &b) { tw::PutU32(b, 88, 0xFFFFFFFF); }},
      {"F3 tile count -16384", [](auto &b) { tw::PutU32(b, 88, static_cast<uint32_t>(-16384)); }},
      {"tile count past the records", [](auto &b) { tw::PutU32(b, 88, 100); }},
      {"records offset past the end", [](auto &b) { tw::PutU32(b, 100, 100000); }},
      {"records offset negative", [](auto &b) { tw::PutU32(b, 100, 0xFFFFFF00u); }},
      {"index offset past the end", [](auto &b) { tw::PutU32(b, 104, 100000); }},
      {"supertile offset negative", [](auto &b) { tw::PutU32(b, 108, 0x80000000u); }},
      {"magic", [](auto &b) { b[40] = 'x'; }},
  };
  for (const Case &c : cases) {
    // Each case starts from a fresh copy of the good bytes, so a refusal is due to that one patch
    // and not to an earlier one.
    std::vector<uint8_t> bad = good;
    c.patch(bad);
    WriteBytes(Board("bad.dds"), bad);
    EXPECT_EQ(0, OpenDataset(Board("bad.dds").c_str())) << c.what;
    // A refused file must also leave the manager closed, not half open with tables from the bad
    // file.
    EXPECT_EQ(0, DatasetIsOpen()) << c.what;
    EXPECT_EQ(0, gDatasetMgr.open) << c.what;
  }
  // Cut at every header field and inside every table.
  const size_t cuts[] = {0,
                         8,
                         16,
                         24,
                         32,
                         40,
                         48,
                         56,
                         64,
                         68,
                         72,
                         76,
                         80,
                         88,
                         92,
                         94,
                         96,
                         98,
                         100,
                         104,
                         108,
                         at.tileRecords + 79,
                         at.tileIndex + 7,
                         at.supertileRecords + 63,
                         good.size() - 1};
  for (size_t cut : cuts) {
    // A cut of 0 gives an empty file and the last cut drops a single byte, so even the smallest
    // loss inside a table is noticed at opening.
    WriteBytes(Board("bad.dds"), std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(cut)));
    EXPECT_EQ(0, OpenDataset(Board("bad.dds").c_str())) << "cut at " << cut;
    DamRect r;
    // The last header field patched above starts at 108 and takes 4 bytes, so the header is
    // incomplete below 112. For longer files the test makes no claim about the extents.
    if (cut < 112) {
      EXPECT_EQ(0, ReadDatasetExtents(Board("bad.dds").c_str(), &r)) << cut;
    }
  }
  // The unpatched bytes open under the same name, which shows that the refusals came from the
  // damage and that they do not block a later opening.
  WriteBytes(Board("bad.dds"), good);
  EXPECT_NE(0, OpenDataset(Board("bad.dds").c_str()));
}

TEST_F(DamagedTest, TileHeadersAreRefusedAtLoad)
{
  tw::DatasetSpec d = tw::GridDataset(1, 1, 1024, 9, 0, 0);
  tw::TileSpec &t = d.tiles[0];
  // The tile gets blocks, a stage and auxiliary data, so that the offsets damaged below belong to
  // tables that are in use.
  t.layout = tw::ZLIB;
  t.blocks.assign(2, std::vector<uint8_t>(4096, 3));
  t.stages = {{0, 1, 1, 1}};
  t.aux = {tw::WaterLevels(2, 2, 2, 2)};
  const std::string dds = Write(d);
  const std::vector<uint8_t> good = ReadBytes(Board("T0000.dam"));
  struct Case {
    const char *what;
    Patch patch;
  } cases[] = {
      {"F4 grid size 0", [](auto &b) { tw::PutU16(b, 104, 0); }},
      {"F4 grid size 1", [](auto &b) { tw::PutU16(b, 104, 1); }},
      {"F4 grid size 2", [](auto &b) { tw::PutU16(b, 104, 2); }},
      {"F4 grid size 10", [](auto &b) { tw::PutU16(b, 104, 10); }},
      {"F4 grid size 65535", [](auto &b) { tw::PutU16(b, 104, 65535); }},
      {"F4 grid size 8193", [](auto &b) { tw::PutU16(b, 104, 8193); }},
      {"F5 level count 24", [](auto &b) { b[106] = 24; }},
      {"F5 level count 255", [](auto &b) { b[106] = 255; }},
      {"F6 block size 8192", [](auto &b) { tw::PutU16(b, 124, 8192); }},
      {"F6 block size 2048", [](auto &b) { tw::PutU16(b, 124, 2048); }},
      {"F8 1024 blocks",
       [](auto &b) {
         // The two block counts are added: 1000 + 24 = 1024 blocks. Neither field reaches that
         // number alone, so the sum has to be checked.
         tw::PutU16(b, 116, 1000);
         tw::PutU16(b, 118, 24);
       }},
      {"F8 65535 blocks", [](auto &b) { tw::PutU16(b, 116, 65535); }},
      {"17 stages", [](auto &b) { b[127] = 17; }},
      {"stage table past the end", [](auto &b) { tw::PutU32(b, 128, 100000); }},
      {"block table past the end", [](auto &b) { tw::PutU32(b, 120, 100000); }},
      {"block table negative", [](auto &b) { tw::PutU32(b, 120, 0x80000000u); }},
      {"corner V1 far east of the tile", [](auto &b) { tw::PutU32(b, 68, 0x40000000u); }},
      {"corner V1 one past the grid", [](auto &b) { tw::PutU32(b, 68, 9); }},
      {"corner V2 north of the tile", [](auto &b) { tw::PutU32(b, 84, 0x7FFFFFF0u); }},
      {"corner V3 west of the tile", [](auto &b) { tw::PutU32(b, 92, 0xFFFFFFFFu); }},
      {"corner V0 south of the tile", [](auto &b) { tw::PutU32(b, 60, 0x80000000u); }},
  };
  for (const Case &c : cases) {
    std::vector<uint8_t> bad = good;
    c.patch(bad);
    WriteBytes(Board("T0000.dam"), bad);
    // The dataset file is intact, so it opens even though its tile is damaged; tile headers are
    // only examined by LoadTile. Opening again for each case also starts with no tile loaded.
    ASSERT_NE(0, OpenDataset(dds.c_str()));
    EXPECT_EQ(0, LoadTile(0)) << c.what;
    // A refused tile must not stay behind as an entry in the table of loaded tiles.
    EXPECT_EQ(0, gDatasetMgr.loadedCount) << c.what;
  }
  // Lengths 0, 4, 8 and so on up to 188, each too short for the tile to load.
  for (size_t cut = 0; cut < 192; cut += 4) {
    WriteBytes(Board("T0000.dam"), std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(cut)));
    ASSERT_NE(0, OpenDataset(dds.c_str()));
    EXPECT_EQ(0, LoadTile(0)) << "cut at " << cut;
  }
  // Auxiliary data pointing anywhere is read where it can be, or skipped.
  for (uint32_t aux : {100000u, 0x80000000u, 191u}) {
    std::vector<uint8_t> bad = good;
    // Unlike the stage and block tables, a bad auxiliary offset does not cost the tile: it still
    // loads. The second value is negative when read as a signed number.
    tw::PutU32(bad, 132, aux);
    WriteBytes(Board("T0000.dam"), bad);
    ASSERT_NE(0, OpenDataset(dds.c_str()));
    EXPECT_EQ(1, LoadTile(0)) << aux;
  }
}

// A tile file the library refuses is counted and logged once while the
// dataset is open, however often the view asks for the tile again; the
// count starts afresh with the next opening.
TEST_F(DamagedTest, ARefusedTileIsCountedAndLoggedOnce)
{
  // Two tiles, so that the intact second one can show that a good load adds neither to the count
  // nor to the log.
  const std::string dds = Write(tw::GridDataset(2, 1, 1024, 9, 0, 0));
  std::vector<uint8_t> bad = ReadBytes(Board("T0000.dam"));
  tw::PutU32(bad, 68, 0x40000000u);  // corner V1 far east of the tile
  WriteBytes(Board("T0000.dam"), bad);
  ASSERT_NE(0, OpenDataset(dds.c_str()));
  // Capturing starts after the opening, so only output from the loads is counted below.
  testing::internal::CaptureStderr();
  for (int pass = 0; pass < 3; ++pass) EXPECT_EQ(0, LoadTile(0));
  EXPECT_EQ(1, LoadTile(1));
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(1, GetRefusedTileCount());
  // One newline means one message for three refused attempts and one good load.
  EXPECT_EQ(1, std::count(log.begin(), log.end(), '\n')) << log;
  EXPECT_NE(std::string::npos, log.find("tile T0000 refused")) << log;
  // Opening the same dataset again resets the count, although the damaged tile file is still
  // there.
  ASSERT_NE(0, OpenDataset(dds.c_str()));
  EXPECT_EQ(0, GetRefusedTileCount());
}

TEST_F(DamagedTest, BlockTablesAreCheckedAtEveryRead)
{
  // from and to replace the first two entries of the block table, and block 0 is the bytes between
  // them: 400 and 300 give a length of -100. For the extreme pair the difference is 4294967295,
  // which does not fit in 32 bits, so it must not be computed as a plain int32_t. The pair 10 and
  // 100 lies inside the file, so there zlib itself reports the error.
  struct Case {
    const char *what;
    uint8_t layout;
    int32_t from, to;  // block 0's positions
    int32_t code;
  } cases[] = {
      {"F7 compressed length 0", tw::ZLIB, 400, 400, DAM_ERR_SHORT_READ},
      {"F7 compressed length negative", tw::ZLIB, 400, 300, DAM_ERR_SHORT_READ},
      {"F7 compressed length 16385", tw::ZLIB, 400, 400 + 16385, DAM_ERR_SHORT_READ},
      {"F7 compressed length 2^31", tw::ZLIB, -2147483647 - 1, 2147483647, DAM_ERR_SHORT_READ},
      {"compressed past the end", tw::ZLIB, 400, 400 + 16384, DAM_ERR_SHORT_READ},
      {"F6 raw length 4097", 0, 400, 400 + 4097, DAM_ERR_SHORT_READ},
      {"F6 raw length negative", 0, 400, 399, DAM_ERR_SHORT_READ},
      {"raw position negative", 0, -100, 10, DAM_ERR_SHORT_READ},
      {"compressed garbage", tw::ZLIB, 10, 100, Z_DATA_ERROR},
  };
  for (const Case &c : cases) {
    tw::DatasetSpec d = tw::GridDataset(1, 1, 1024, 9, 0, 0);
    d.tiles[0].layout = c.layout;
    d.tiles[0].blocks.assign(2, std::vector<uint8_t>(4096, 5));
    std::string dds = Write(d);
    std::vector<uint8_t> tile = ReadBytes(Board("T0000.dam"));
    // The table's offset is stored at byte 120, lowest byte first: bytes 0, 1, 0, 0 would mean
    // 256.
    const uint32_t table = tile[120] | (tile[121] << 8) | (tile[122] << 16) | (tile[123] << 24);
    tw::PutU32(tile, table, static_cast<uint32_t>(c.from));
    // This entry is the end of block 0 and also the start of block 1, so only block 0 is read
    // afterwards.
    tw::PutU32(tile, table + 4, static_cast<uint32_t>(c.to));
    WriteBytes(Board("T0000.dam"), tile);
    ASSERT_NE(0, OpenDataset(dds.c_str()));
    // The tile loads in spite of the bad positions: the entries are checked when a block is read,
    // not when the tile is loaded.
    ASSERT_EQ(1, LoadTile(0)) << c.what;
    EXPECT_EQ(c.code, DamTile_LoadBlock(gDatasetMgr.loaded[0], 0)) << c.what;
    // The failed block keeps its slot and stays in BLOCK_READING, so it is not counted as loaded.
    EXPECT_EQ(BLOCK_READING, gBlockCache.blocks[gDatasetMgr.loaded[0]->slots[0]].state) << c.what;
    EXPECT_EQ(0, GetTileLoadedBlocks(0));
  }
  // A fixed block cut short by the end of the file.
  tw::DatasetSpec d = tw::GridDataset(1, 1, 1024, 9, 0, 0);
  d.tiles[0].layout = tw::FIXED;
  d.tiles[0].blocks.assign(2, std::vector<uint8_t>(4096, 5));
  std::string dds = Write(d);
  std::vector<uint8_t> tile = ReadBytes(Board("T0000.dam"));
  // Losing one byte hits only the last block: block 0 still reads in full, and block 1 comes up
  // short.
  tile.resize(tile.size() - 1);
  WriteBytes(Board("T0000.dam"), tile);
  ASSERT_NE(0, OpenDataset(dds.c_str()));
  ASSERT_EQ(1, LoadTile(0));
  EXPECT_EQ(0, DamTile_LoadBlock(gDatasetMgr.loaded[0], 0));
  EXPECT_EQ(DAM_ERR_SHORT_READ, DamTile_LoadBlock(gDatasetMgr.loaded[0], 1));
  // The tile file gone between load and read.
  std::filesystem::remove(Host(Board("T0000.dam")));
  // The short read left block 1 in BLOCK_READING, where a request returns 0 without reading.
  // Setting it to BLOCK_FREE makes the next call go to the file again, which is now missing
  // although the tile is still loaded.
  gBlockCache.blocks[gDatasetMgr.loaded[0]->slots[1]].state = BLOCK_FREE;
  EXPECT_EQ(DAM_ERR_BLOCK_FILE, DamTile_LoadBlock(gDatasetMgr.loaded[0], 1));
}

}  // namespace
