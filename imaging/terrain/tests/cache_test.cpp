// The block cache: slots, the recency list and its marker, and reading
// blocks in the three layouts.
#include <zlib.h>

#include "imaging/terrain/tests/terrain_fixture.h"

namespace {

using namespace dam;

// A tile whose blocks hold their own number in every byte.
tw::DatasetSpec BlockDataset(uint8_t layout, int32_t blocks)
{
  tw::DatasetSpec d = tw::GridDataset(1, 1, 1024, 9, 0, 0);
  tw::TileSpec &t = d.tiles[0];
  t.layout = layout;
  for (int32_t k = 0; k < blocks; k++) {
    // Variable blocks may be shorter than a slot.
    size_t size = (layout == 0) ? 100 + 10 * static_cast<size_t>(k) : 4096;
    // The fill is k + 1 and not k, so block 0 holds ones and cannot be confused with a zeroed
    // slot. With layout 0 block 3 is 130 bytes long; the other layouts get full blocks of 4096.
    t.blocks.emplace_back(size, static_cast<uint8_t>(k + 1));
  }
  // With 5 blocks the first tree takes 5 / 2 = 2, so the second starts at block 2, which the
  // layout test checks through tree1->firstBlock.
  t.tree0Blocks = static_cast<uint16_t>(blocks / 2);
  return d;
}

int32_t gReads = 0;
// Passes the request on to DoLoadBlock, so the block really arrives while gReads counts the calls.
// The counter is shared by the whole process, so a test has to zero it before counting.
int32_t CountingLoad(int32_t tile, int32_t block)
{
  gReads++;
  return DoLoadBlock(tile, block);
}

class CacheTest : public TerrainTest {
 protected:
  // Uses EXPECT because the fatal ASSERT macros only work in functions returning void. A failure
  // here therefore does not stop the calling test.
  DamTile *Open(const tw::DatasetSpec &d)
  {
    EXPECT_NE(0, OpenDataset(Write(d).c_str()));
    EXPECT_EQ(1, LoadTile(0));
    return gDatasetMgr.loaded[0];
  }
};

TEST_F(CacheTest, ThreeLayoutsReadTheirBlocks)
{
  for (uint8_t layout : {uint8_t{tw::FIXED}, uint8_t{0}, uint8_t{tw::ZLIB}}) {
    DamTile *t = Open(BlockDataset(layout, 5));
    ASSERT_NE(nullptr, t);
    EXPECT_EQ(5, GetTileBlocks(0));
    EXPECT_EQ(2, t->tree1->firstBlock);
    // Three of the five blocks, out of order. Their data has to be found through t->slots, since a
    // slot number need not equal the block number.
    for (int32_t k : {3, 0, 4}) {
      ASSERT_EQ(0, DamTile_LoadBlock(t, k)) << int(layout);
      const DamBlock &b = gBlockCache.blocks[t->slots[k]];
      EXPECT_EQ(BLOCK_LOADED, b.state);
      EXPECT_EQ(k + 1, b.data[0]);
      // Index of the last byte stored: for block 3 of layout 0 that is 100 + 30 - 1 = 129.
      size_t last = layout == 0 ? 100 + 10 * static_cast<size_t>(k) - 1 : 4095;
      EXPECT_EQ(k + 1, b.data[last]) << int(layout);
    }
    EXPECT_EQ(3, GetTileLoadedBlocks(0));
    // Blocks run from 0 to 4, so 5 is the first number out of range, both through the tile and
    // through the loader itself.
    EXPECT_EQ(DAM_ERR_RANGE, DamTile_LoadBlock(t, 5));
    EXPECT_EQ(DAM_ERR_RANGE, DoLoadBlock(0, 5));
    EXPECT_EQ(0, DiscardAllTileBlocks(0));
    EXPECT_EQ(0, GetLoadedBlocks());
    EXPECT_EQ(0, GetTileLoadedBlocks(0));
    CloseDataset();
  }
  EXPECT_EQ(DAM_ERR_NOT_LOADED, DoLoadBlock(0, 0));
}

TEST_F(CacheTest, AlreadyRequestedBlocksAreNotReadAgain)
{
  DamTile *t = Open(BlockDataset(tw::FIXED, 3));
  DamLoadBlockFn previous = SetLoadBlockCallback(CountingLoad);
  EXPECT_EQ(DoLoadBlock, previous);
  gReads = 0;
  EXPECT_EQ(0, DamTile_LoadBlock(t, 1));
  EXPECT_EQ(0, DamTile_LoadBlock(t, 1));  // state 3
  // Sets the state by hand to imitate a read still under way. The request must return 0 without
  // calling the loader, so gReads stays at 1.
  gBlockCache.blocks[t->slots[1]].state = BLOCK_READING;
  EXPECT_EQ(0, DamTile_LoadBlock(t, 1));  // state 2
  EXPECT_EQ(1, gReads);
  SetLoadBlockCallback(previous);
}

TEST_F(CacheTest, WrongInflatedSizeLeavesTheBlockBeingRead)
{
  tw::DatasetSpec d = BlockDataset(tw::ZLIB, 2);
  std::vector<uint8_t> bytes = tw::BuildTile(d.tiles[0]);
  // Replace block 1's stream by one of 4095 and then of 4097 bytes.
  for (size_t size : {4095u, 4097u}) {
    tw::TileSpec t = d.tiles[0];
    t.layout = 0;  // raw bytes: the stream is stored as given
    t.blocks[1] = tw::Deflate(std::vector<uint8_t>(size, 7));
    t.blocks[0] = tw::Deflate(std::vector<uint8_t>(4096, 1));
    std::vector<uint8_t> tile = tw::BuildTile(t);
    // BuildTile stored the deflated streams untouched as raw blocks; switching the layout byte
    // afterwards makes the loader inflate them.
    tile[126] = tw::ZLIB;
    WriteBytes(Board("T0000.dam"), tile);
    d.tiles[0].blocks = t.blocks;
    WriteBytes(Board("area.dds"), tw::BuildDataset(d, {}));
    ASSERT_NE(0, OpenDataset(Board("area.dds").c_str()));
    ASSERT_EQ(1, LoadTile(0));
    DamTile *tile0 = gDatasetMgr.loaded[0];
    EXPECT_EQ(0, DamTile_LoadBlock(tile0, 0));
    int32_t result = DamTile_LoadBlock(tile0, 1);
    // The streams are valid but inflate to one byte less or more than the 4096 of a block. Either
    // zlib code is accepted.
    EXPECT_TRUE(result == Z_DATA_ERROR || result == Z_BUF_ERROR) << size << " " << result;
    EXPECT_EQ(BLOCK_READING, gBlockCache.blocks[tile0->slots[1]].state);
    // A result of 0 does not prove that the data is there: after a failed read the block stays in
    // BLOCK_READING, and later requests return 0 at once.
    EXPECT_EQ(0, DamTile_LoadBlock(tile0, 1));  // not asked again
    EXPECT_EQ(1, GetTileLoadedBlocks(0));
    CloseDataset();
  }
}

class TwoSlotCacheTest : public CacheTest {
  int32_t CacheSlots() const override { return 2; }
};

TEST_F(TwoSlotCacheTest, ThirdBlockGetsNoSlot)
{
  DamTile *t = Open(BlockDataset(tw::FIXED, 3));
  EXPECT_EQ(0, DamTile_LoadBlock(t, 0));
  EXPECT_EQ(0, DamTile_LoadBlock(t, 1));
  // A full cache refuses the new block and evicts nothing; blocks 0 and 1 stay loaded, and slot -1
  // shows that block 2 never got a place.
  EXPECT_EQ(DAM_ERR_NO_SLOT, DamTile_LoadBlock(t, 2));
  EXPECT_EQ(DAM_ERR_NO_SLOT, DoLoadBlock(0, 2));
  EXPECT_EQ(-1, t->slots[2]);
  EXPECT_EQ(BLOCK_LOADED, gBlockCache.blocks[t->slots[0]].state);
  EXPECT_EQ(BLOCK_LOADED, gBlockCache.blocks[t->slots[1]].state);
  EXPECT_EQ(2, GetLoadedBlocks());
  // Releasing the tile gives its slots back.
  EXPECT_EQ(1, ReleaseTile(0));
  EXPECT_EQ(0, gBlockCache.usedCount);
  EXPECT_EQ(0, GetLoadedBlocks());
}

class MarkerTest : public CacheTest {
  // Room for the five blocks held at most at one time plus the marker, so only the explicit
  // discards remove anything.
  int32_t CacheSlots() const override { return 8; }
};

TEST_F(MarkerTest, DiscardsOnlyBlocksNotTouchedSinceTheMarker)
{
  DamTile *t = Open(BlockDataset(tw::FIXED, 6));
  for (int32_t k = 0; k < 5; k++) ASSERT_EQ(0, DamTile_LoadBlock(t, k));
  EXPECT_EQ(0, DiscardUnusedBlocks(50));  // no marker yet
  EXPECT_EQ(5, GetLoadedBlocks());
  BeginNewRefinement();
  EXPECT_EQ(6, GetLoadedBlocks());  // the marker counts
  BeginNewRefinement();             // already after the head
  EXPECT_EQ(6, GetLoadedBlocks());
  // After both touches the order from most to least recent is 3, 1, marker, 4, 2, 0. Only the
  // blocks behind the marker may go.
  DamBlock_Touch(&gBlockCache.blocks[t->slots[1]]);  // A
  DamBlock_Touch(&gBlockCache.blocks[t->slots[3]]);  // B
  // Least recently used first: 0, then 2, then 4.
  EXPECT_EQ(1, DiscardUnusedBlocks(1));
  EXPECT_EQ(-1, t->slots[0]);
  EXPECT_NE(-1, t->slots[2]);
  // Asks for ten but gets two, blocks 2 and 4: the discard stops at the marker.
  EXPECT_EQ(2, DiscardUnusedBlocks(10));
  EXPECT_EQ(-1, t->slots[4]);
  EXPECT_NE(-1, t->slots[1]);
  EXPECT_NE(-1, t->slots[3]);
  // Blocks 1 and 3 plus the marker make 3, while the count of the tile below leaves the marker out
  // and gives 2.
  EXPECT_EQ(3, GetLoadedBlocks());
  EXPECT_EQ(2, GetTileLoadedBlocks(0));
  // A new block lands in front of the marker and stays.
  ASSERT_EQ(0, DamTile_LoadBlock(t, 5));
  EXPECT_EQ(0, DiscardUnusedBlocks(10));
  BeginNewRefinement();  // moved: everything behind it now
  // Blocks 1, 3 and 5 are now all behind the marker and go; the 1 still counted is the marker
  // itself.
  EXPECT_EQ(3, DiscardUnusedBlocks(10));
  EXPECT_EQ(1, GetLoadedBlocks());
}

}  // namespace
