// Node streams decoded field by field, and damaged streams giving leaves.
#include "imaging/terrain/tests/terrain_fixture.h"

namespace {

using namespace dam;

class NodeTest : public ::testing::Test {
 protected:
  DamTile tile;

  void SetUp() override
  {
    DamTile_DamTile(&tile, 0);
    tile.gridSize = 9;
    tile.levelCount = 6;
    tile.scale = 64;
    tile.blockSize = 4096;
    tile.tree0->levelCount = 6;
    DamNode &root = tile.tree0->nodes[1];
    root.apexX = 0, root.apexY = 0, root.apexZ = 0;
    root.v0X = 8, root.v0Y = 0, root.v0Z = 80;
    root.v1X = 0, root.v1Y = 8, root.v1Z = 40;
  }
  void TearDown() override { DamTile_Destructor(&tile); }

  DamNode *Root(const std::vector<uint8_t> &bytes)
  {
    DamNode *root = &tile.tree0->nodes[1];
    DamNode_InitBlockNode(root, nullptr, 0, bytes.data(), bytes.data() + bytes.size());
    return root;
  }
};

TEST_F(NodeTest, FieldsByFlags)
{
  struct Case {
    std::vector<uint8_t> bytes;
    int32_t midZ, error, midWater, layout;
  } cases[] = {
      // Fine, 2-byte delta 20 (stored 40), 2-byte error 6 (stored 12).
      {{0x00, 40, 0, 12, 0}, 60 + 20, 6, 0, 0},
      // 0x70: water 2 bytes (stored -10: -5), delta 1 byte, error 2 bytes.
      {{0x70, 0xF6, 0xFF, 6, 8, 0}, 60 + 3, 4, -5, 0},
      // Fine 0xFF delta: -1; coarse: -4.
      {{0x30, 0xFF, 4}, 59, 2, 0, 0},
      {{0xB0, 0xFF, 4}, 56, 16, 0, 0},
      // Bit 6 at the root still reads the error.
      {{0x50, 2, 0x34, 0x12}, 61, 0x1234 >> 1, 0, 0},
  };
  for (const Case &c : cases) {
    DamNode *n = Root(c.bytes);
    EXPECT_EQ(c.midZ, n->midZ) << int(c.bytes[0]);
    EXPECT_EQ(c.error, n->error) << int(c.bytes[0]);
    EXPECT_EQ(c.midWater, n->midWater) << int(c.bytes[0]);
    EXPECT_EQ(4, n->midX);
    EXPECT_EQ(4, n->midY);
  }
}

TEST_F(NodeTest, ChildLayouts)
{
  // Layout 3 with L = 10: child 1 ten bytes after child 0.
  std::vector<uint8_t> b = {0x33, 0, 0, 10, 0};
  b.resize(40, 0x30);
  DamNode *n = Root(b);
  EXPECT_EQ(b.data() + 5, n->child0);
  EXPECT_EQ(b.data() + 15, n->child1);
  // References 0x23 0xC1 0x00: block 3, offset 0x123.
  n = Root({0x35, 0, 0, 0x23, 0xC1, 0x00});
  EXPECT_EQ(3, n->child0Block);
  EXPECT_EQ(0x123, n->child0Offset);
  EXPECT_EQ(nullptr, n->child0);
  EXPECT_EQ(-1, n->child1Block);
  // Layout 7: child 0 elsewhere, child 1 inline after the reference.
  std::vector<uint8_t> seven = {0x37, 0, 0, 0x10, 0x40, 0x00, 0x30, 0, 0};
  n = Root(seven);
  EXPECT_EQ(1, n->child0Block);
  EXPECT_EQ(0x10, n->child0Offset);
  EXPECT_EQ(seven.data() + 6, n->child1);
  for (uint8_t layout : {4, 6, 8, 9, 12, 13, 14}) {
    std::vector<uint8_t> leaf = {static_cast<uint8_t>(0x30 | layout), 0, 0, 1, 2, 3, 4, 5, 6};
    n = Root(leaf);
    EXPECT_EQ(nullptr, n->child0) << int(layout);
    EXPECT_EQ(nullptr, n->child1) << int(layout);
    EXPECT_EQ(-1, n->child0Block) << int(layout);
    EXPECT_EQ(-1, n->child1Block) << int(layout);
  }
  // Children's geometry alternates with the level.
  DamNode child = tile.tree0->nodes[2];
  const std::vector<uint8_t> one = {0x31, 0, 0, 0x30, 0, 0};
  n = Root(one);
  tile.tree0->depth = 1;
  ASSERT_EQ(1, DamNode_DecodeChild(n, 0, &child));
  EXPECT_EQ(2, child.level);
  EXPECT_EQ(4, child.apexX);  // the parent's midpoint
  EXPECT_EQ(0, child.v0X);    // odd level, child 0: (second, apex)
  EXPECT_EQ(8, child.v0Y);
  EXPECT_EQ(0, child.v1X);
  EXPECT_EQ(0, child.v1Y);
}

TEST_F(NodeTest, DamagedStreamsGiveLeaves)
{
  struct Case {
    const char *what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"no bytes at all", {}},
      {"delta cut", {0x01, 5}},
      {"error cut", {0x11, 5, 1}},
      {"reference cut", {0x35, 0, 0, 0x23, 0xC1}},
      {"inline child at the end", {0x31, 0, 0}},
      {"layout 3 length past the block", {0x33, 0, 0, 200, 0, 0x30, 0, 0}},
      {"layout 3 length cut", {0x33, 0, 0, 5}},
  };
  for (const Case &c : cases) {
    DamNode *n = Root(c.bytes);
    EXPECT_EQ(nullptr, n->child0) << c.what;
    EXPECT_EQ(nullptr, n->child1) << c.what;
    EXPECT_EQ(-1, n->child0Block) << c.what;
    EXPECT_EQ(-1, n->child1Block) << c.what;
  }
  // A node at the tree's last level has no children whatever it says.
  tile.tree0->levelCount = 1;
  std::vector<uint8_t> b = {0x33, 0, 0, 3, 0, 0x30, 0, 0, 0x30, 0, 0};
  DamNode *n = Root(b);
  EXPECT_EQ(nullptr, n->child0);
  // Offsets past the block are never fetched.
  tile.tree0->levelCount = 6;
  n = Root({0x35, 0, 0, 0xFF, 0x3F, 0x00});  // offset 16383 in block 0
  EXPECT_EQ(0, DamNode_FetchChild(n, 0, true));
}

}  // namespace
