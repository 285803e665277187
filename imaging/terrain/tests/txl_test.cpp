// The texture link index: creation, lookups, sub-tiles, updates, raising the
// resolution count and damaged indexes.
#include <cstring>

#include "imaging/terrain/dam_bytes.h"
#include "imaging/terrain/tests/terrain_encoder.h"
#include "imaging/terrain/tests/terrain_fixture.h"

namespace {

using namespace dam;

// The tests create an index file, fill entries through the global gTxtLinkMgr, then look them up
// by tile and resolution or damage the bytes and expect a refusal. An entry is 32 bytes: a
// 16-character name, then x, y, width and height. The header is 28 bytes, with the resolution
// count, the entry count and five table offsets, and one table per resolution follows it.
// Resolutions count from 1 and tiles from 0. Since the manager is shared, an index opened for
// updates is closed before its file is read back.
std::vector<uint8_t> Entry(const std::string &name, int32_t x, int32_t y, int32_t w, int32_t h)
{
  tw::Bytes b;
  b.chars(name, 16).s32(x).s32(y).s32(w).s32(h);
  return b.b;
}

// Gives each test a path for its index and closes whatever index the test left open.
class TxlTest : public TerrainTest {
 protected:
  std::string path;

  void SetUp() override
  {
    TerrainTest::SetUp();
    path = Board("area.d2t");
  }
  void TearDown() override
  {
    // The index is closed before the base class tears down, so that no open file or manager state
    // passes to the next test.
    CloseTextureLinkFile();
    TerrainTest::TearDown();
  }
};

TEST_F(TxlTest, CreateLookUpAndUpdate)
{
  ASSERT_EQ(1, DamTxl_CreateIndexFile(path.c_str(), 3, 100));
  std::vector<uint8_t> file = ReadBytes(path);
  // 28 + 3 * 100 * 32 = 9628. The tables follow each other 3200 bytes apart, and the offset of a
  // resolution that isn't there stays 0.
  ASSERT_EQ(9628u, file.size());
  EXPECT_EQ(28, le_I32(&file[8]));
  EXPECT_EQ(3228, le_I32(&file[12]));
  EXPECT_EQ(6428, le_I32(&file[16]));
  EXPECT_EQ(0, le_I32(&file[20]));
  // Fill the last entry of the file and one with a 16-character name.
  ASSERT_EQ(1, DamTxl_OpenTxlMgr(&gTxtLinkMgr, path.c_str(), 1));
  EXPECT_EQ(1, DamTxl_UpdateEntry(&gTxtLinkMgr, 3, 99, Entry("LAST", 1, 2, 3, 4).data()));
  EXPECT_EQ(1, DamTxl_UpdateEntry(&gTxtLinkMgr, 2, 0, Entry("ABCDEFGHIJKLMNOP", 0, 512, 1024, 1024).data()));
  // Resolution 0 and entry 100 lie just outside the ranges 1 to 3 and 0 to 99. Both are refused,
  // and the file keeps its size.
  EXPECT_EQ(0, DamTxl_UpdateEntry(&gTxtLinkMgr, 0, 0, Entry("HEADER", 0, 0, 0, 0).data()));
  EXPECT_EQ(0, DamTxl_UpdateEntry(&gTxtLinkMgr, 1, 100, Entry("PAST", 0, 0, 0, 0).data()));
  CloseTextureLinkFile();
  file = ReadBytes(path);
  ASSERT_EQ(9628u, file.size());
  // Resolution 3 starts at 6428, so its entry 99 is at 6428 + 99 * 32 = 9596, the last 32 bytes of
  // the file.
  EXPECT_EQ(0, std::memcmp(&file[9596], "LAST", 4));
  EXPECT_EQ(0, std::memcmp(&file[3228], "ABCD", 4));

  // One more than the field in the file, because a name of 16 characters fills the field and
  // leaves no room there for the terminator.
  char name[17];
  int32_t x, y, w, h;
  EXPECT_EQ(0, GetTextureLink(0, 1, name, &x, &y, &w, &h));  // nothing open
  ASSERT_EQ(1, OpenTextureLinkFile(path.c_str()));
  struct Case {
    int32_t tile, resolution, result;
  } cases[] = {{99, 3, 1}, {0, 2, 1}, {0, 0, 0}, {0, 4, 0}, {100, 1, 0}, {-1, 1, 0}};
  for (const Case &c : cases) EXPECT_EQ(c.result, GetTextureLink(c.tile, c.resolution, name, &x, &y, &w, &h)) << c.tile;
  ASSERT_EQ(1, GetTextureLink(99, 3, name, &x, &y, &w, &h));
  EXPECT_STREQ("LAST", name);
  EXPECT_EQ(1, x);
  EXPECT_EQ(4, h);
  ASSERT_EQ(1, GetTextureLink(0, 2, name, &x, &y, &w, &h));
  EXPECT_STREQ("ABCDEFGHIJKLMNOP", name);
  // An entry that was never filled is still found and returns 1, so a caller has to look at the
  // name or the size to tell that it holds no texture.
  ASSERT_EQ(1, GetTextureLink(1, 1, name, &x, &y, &w, &h));
  EXPECT_STREQ("", name);
  EXPECT_EQ(0, w);
  // Updates need an index opened for them.
  EXPECT_EQ(0, DamTxl_UpdateEntry(&gTxtLinkMgr, 1, 0, Entry("X", 0, 0, 0, 0).data()));
  ShutDownDamLib();
  EXPECT_EQ(nullptr, gTxtLinkMgr.file);
  // The library is started again so that TearDown doesn't run on one that is shut down.
  ASSERT_EQ(1, InitDamLib(65536, nullptr, 64, 4096, nullptr));
}

// Level 2 splits the 2560 m tile into 4 x 4 squares of 640 m, and the entry's 1024 pixels into 256
// each. Column 3 gives x = 0 + 3 * 256 = 768, and row 1 gives y = 512 + 256 = 768.
TEST_F(TxlTest, SubTileOfAnEntry)
{
  tw::DatasetSpec d = tw::GridDataset(1, 1, 2560, 257, 0, 0);
  tw::EncodeHeights(&d.tiles[0], std::vector<int32_t>(257 * 257, 0));
  ASSERT_NE(0, OpenDataset(Write(d).c_str()));
  ASSERT_EQ(1, DamTxl_CreateIndexFile(path.c_str(), 1, 1));
  ASSERT_EQ(1, DamTxl_OpenTxlMgr(&gTxtLinkMgr, path.c_str(), 1));
  ASSERT_EQ(1, DamTxl_UpdateEntry(&gTxtLinkMgr, 1, 0, Entry("TEX", 0, 512, 1024, 1024).data()));
  char name[17];
  int32_t x, y, w, h;
  // Level 2, column 3, row 1: the 640 m square at (1920, 640).
  const int32_t rect[4] = {1920 * 8, 640 * 8, 2560 * 8, 1280 * 8};
  EXPECT_EQ(0, GetSubTileTextureLink(0, 1, name, rect, &x, &y, &w, &h));  // tile not loaded
  ASSERT_EQ(1, LoadTile(0));
  int32_t level, column, row;
  ASSERT_EQ(1, DamTile_GetSubTileIndices(gDatasetMgr.loaded[0], rect, &level, &column, &row));
  ASSERT_EQ(2, level);
  ASSERT_EQ(3, column);
  ASSERT_EQ(1, row);
  ASSERT_EQ(1, GetSubTileTextureLink(0, 1, name, rect, &x, &y, &w, &h));
  EXPECT_EQ(768, x);
  EXPECT_EQ(768, y);
  EXPECT_EQ(256, w);
  EXPECT_EQ(256, h);
  // Without a rectangle the whole entry comes back unchanged.
  ASSERT_EQ(1, GetSubTileTextureLink(0, 1, name, nullptr, &x, &y, &w, &h));
  EXPECT_EQ(1024, w);
  EXPECT_EQ(512, y);
}

// New tables are added at the end, so the old ones keep their offsets: the fourth starts at the
// old size, 9628, and the fifth 3200 bytes later.
TEST_F(TxlTest, RaiseTheResolutionCount)
{
  ASSERT_EQ(1, DamTxl_CreateIndexFile(path.c_str(), 3, 100));
  // A count below the present one is a success that leaves the file as it was; the call never
  // lowers the count.
  EXPECT_EQ(1, DamTxl_ResizeResolutionCount(path.c_str(), 2));  // nothing to do
  EXPECT_EQ(9628u, ReadBytes(path).size());
  EXPECT_EQ(1, DamTxl_ResizeResolutionCount(path.c_str(), 5));
  std::vector<uint8_t> file = ReadBytes(path);
  EXPECT_EQ(5, le_I32(&file[0]));
  EXPECT_EQ(9628, le_I32(&file[20]));
  EXPECT_EQ(12828, le_I32(&file[24]));
  EXPECT_EQ(28u + 5 * 100 * 32, file.size());  // the new tables zeroed
  // The header has room for five table offsets, so a sixth resolution is refused here and at
  // creation.
  EXPECT_EQ(0, DamTxl_ResizeResolutionCount(path.c_str(), 6));
  EXPECT_EQ(0, DamTxl_ResizeResolutionCount(Board("none.d2t").c_str(), 4));
  ASSERT_EQ(1, OpenTextureLinkFile(path.c_str()));
  char name[17];
  int32_t x, y, w, h;
  // The last entry of the last new table ends exactly at the end of the file, so this lookup fails
  // if the file is one entry short.
  EXPECT_EQ(1, GetTextureLink(99, 5, name, &x, &y, &w, &h));
  EXPECT_EQ(0, DamTxl_CreateIndexFile(path.c_str(), 6, 1));
  EXPECT_EQ(0, DamTxl_CreateIndexFile(path.c_str(), 0, 1));
}

// Each case starts from a good index, overwrites one header field and, if cut isn't 0, shortens
// the file to that many bytes. The two cut cases write the count 3 that is already there, so only
// the length is wrong.
TEST_F(TxlTest, DamagedIndexesAreRefused)
{
  ASSERT_EQ(1, DamTxl_CreateIndexFile(path.c_str(), 3, 100));
  const std::vector<uint8_t> good = ReadBytes(path);
  struct Case {
    const char *what;
    size_t at;
    int32_t value;
    size_t cut;
  } cases[] = {
      {"six resolutions", 0, 6, 0},        {"no resolution", 0, 0, 0},
      {"negative entries", 4, -1, 0},      {"a table past the end", 16, 9000, 0},
      {"a table in the header", 12, 4, 0}, {"cut short", 0, 3, 9627},
      {"short header", 0, 3, 20},
  };
  for (const Case &c : cases) {
    std::vector<uint8_t> b = good;
    tw::PutU32(b, c.at, static_cast<uint32_t>(c.value));
    if (c.cut != 0) b.resize(c.cut);
    WriteBytes(path, b);
    EXPECT_EQ(0, OpenTextureLinkFile(path.c_str())) << c.what;
    // A refused open must not leave a file in the manager, or later lookups would take the index
    // for open.
    EXPECT_EQ(nullptr, gTxtLinkMgr.file) << c.what;
  }
  EXPECT_EQ(0, OpenTextureLinkFile(Board("none.d2t").c_str()));
  // The good file is put back first, so the refusal of mode 2 can't come from damage.
  WriteBytes(path, good);
  EXPECT_EQ(0, DamTxl_OpenTxlMgr(&gTxtLinkMgr, path.c_str(), 2));
  EXPECT_EQ(1, OpenTextureLinkFile(path.c_str()));
}

}  // namespace
