// Decoding the nodes of a tile's triangle trees from their byte streams, and
// fetching the blocks the streams lie in. Every field and child address is
// checked against the end of its block, and no node below the tree's last
// level has children, so the traversals' 25-entry node stack is never
// overrun.
#include "imaging/terrain/dam_bytes.h"
#include "imaging/terrain/dam_records.h"

namespace dam {

// Decodes triangle tree nodes from packed bytes and brings in the blocks that hold them. A
// traversal starts by fetching the tree's first block and decoding the root into entry 1 of the
// tree's node stack, which this pointer then shares. For each step down, DamNode_FetchChild makes
// the child's bytes available and DamNode_DecodeChild unpacks them, deriving the child's corners
// from its parent. Damaged or cut-off data turns a node into a leaf instead of stopping the
// traversal.
DamNode *DamNode_sDamNodes = nullptr;

namespace {

// Reads little-endian fields before `end`; once a field does not fit,
// every later read fails too.
struct Cursor {
  const uint8_t *p;
  const uint8_t *end;
  bool ok;

  // Stores the outcome in ok, so a field that does not fit also blocks smaller ones after it.
  // Failed reads return 0.
  bool Has(int32_t n) { return ok && (ok = end - p >= n); }
  int32_t I8() { return Has(1) ? (int8_t)*p++ : 0; }
  uint32_t U8() { return Has(1) ? *p++ : 0; }
  int32_t I16()
  {
    if (!Has(2)) return 0;
    int32_t v = le_I16(p);
    p += 2;
    return v;
  }
  uint32_t U16()
  {
    if (!Has(2)) return 0;
    uint32_t v = le_U16(p);
    p += 2;
    return v;
  }
  uint32_t U24()
  {
    if (!Has(3)) return 0;
    uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
    p += 3;
    return v;
  }
};

// Coarse values are multiplied by 4 and fine ones halved: a stored 6 means 24 or 3.
int32_t ScaleSigned(int32_t v, bool coarse) { return coarse ? v * 4 : v >> 1; }

// The low 14 bits are the offset in the block and the bits above are the block number: 0x8010 is
// offset 16 in block 2.
void SetReference(DamNode *n, int32_t child, uint32_t ref)
{
  const int32_t offset = (int32_t)(ref & 0x3FFF);
  const int16_t block = (int16_t)(ref >> 14);
  if (child == 0) {
    n->child0Offset = offset;
    n->child0Block = block;
  } else {
    n->child1Offset = offset;
    n->child1Block = block;
  }
}

// A block of -1 makes DamNode_FetchChild refuse the child, and the cleared low flag bits say that
// there are none.
void MakeLeaf(DamNode *n)
{
  n->child0 = n->child1 = nullptr;
  n->child0Offset = n->child1Offset = -1;
  n->child0Block = n->child1Block = -1;
  n->flags &= 0xF0;
}

}  // namespace

// The node's tree must be set beforehand, and for a root its three corner positions too, because
// only the root's normals are filled in here. Null bytes give a leaf at the interpolated height.
void DamNode_InitBlockNode(DamNode *n, DamNode *parent, int32_t child, const uint8_t *bytes, const uint8_t *end)
{
  DamTree *tree = n->tree;
  const DamTile *tile = tree->tile;
  n->parent = parent;
  if (parent != nullptr) {
    const DamNode &p = *parent;
    n->level = (uint16_t)(p.level + 1);
    // The root's path is 1 and each step appends one bit, so child 1 of the root has path 3.
    n->path = p.path * 2 + (uint32_t)child;
    // A triangle is split from its apex to the middle of the opposite edge, and that middle is the
    // apex of both halves.
    n->apexX = p.midX;
    n->apexY = p.midY;
    n->apexZ = p.midZ;
    n->apexWater = p.midWater;
    n->apexNormal = p.midNormal;
    n->midWater = p.midWater;
    // Which half is child 0 alternates with the level. Either way the corners are ordered so that
    // the child turns in the same direction as its parent.
    const bool odd = (p.level & 1) != 0;
    if ((child == 0 && odd) || (child == 1 && !odd)) {
      n->v0X = p.v1X;
      n->v0Y = p.v1Y;
      n->v0Z = p.v1Z;
      n->v0Water = p.v1Water;
      n->v0Normal = p.v1Normal;
      n->v1X = p.apexX;
      n->v1Y = p.apexY;
      n->v1Z = p.apexZ;
      n->v1Water = p.apexWater;
      n->v1Normal = p.apexNormal;
    } else {
      n->v0X = p.apexX;
      n->v0Y = p.apexY;
      n->v0Z = p.apexZ;
      n->v0Water = p.apexWater;
      n->v0Normal = p.apexNormal;
      n->v1X = p.v0X;
      n->v1Y = p.v0Y;
      n->v1Z = p.v0Z;
      n->v1Water = p.v0Water;
      n->v1Normal = p.v0Normal;
    }
  } else {
    n->level = 1;
    n->path = 1;
    n->apexNormal = tree->rootNormals[0];
    n->v0Normal = tree->rootNormals[1];
    n->v1Normal = tree->rootNormals[2];
    n->midWater = n->apexWater;
  }
  // Added in 64 bits, so two large coordinates cannot overflow.
  n->midX = (int32_t)(((int64_t)n->v0X + n->v1X) >> 1);
  n->midY = (int32_t)(((int64_t)n->v0Y + n->v1Y) >> 1);
  n->gridStep = tile->scale;
  n->radius = tile->radius[n->level < 24 ? n->level : 23];
  n->blockEnd = end;
  MakeLeaf(n);
  // The average of the edge's ends is only a prediction; the stream stores the difference from it.
  n->midZ = (int32_t)(((int64_t)n->v0Z + n->v1Z) >> 1);
  n->error = parent != nullptr ? parent->error : 0;
  n->midNormal = 0;
  n->flags = 0;
  if (bytes == nullptr) return;

  Cursor c = {bytes, end, true};
  uint32_t flags = c.U8();
  const bool coarse = (flags & 0x80) != 0;
  // Both bits together mean that a water level follows. They are cleared because each has its own
  // meaning for the error field below.
  if ((flags & 0x60) == 0x60) {
    n->midWater = ScaleSigned(c.I16(), coarse);
    flags &= ~0x60u;
  }
  const int32_t delta = ScaleSigned((flags & 0x10) ? c.I8() : c.I16(), coarse);
  n->midZ = (int32_t)((int64_t)delta + n->midZ);
  // Bit 0x40 keeps the parent's error. A root has no parent and so reads its own, in one byte if
  // bit 0x20 is set and two otherwise.
  if (parent == nullptr || !(flags & 0x40)) {
    const uint32_t raw = (flags & 0x20) ? c.U8() : c.U16();
    n->error = coarse ? (int32_t)(raw * 4) : (int32_t)(raw >> 1);
  }
  // The stream holds a normal only when the tile says so; reading it regardless would shift the
  // fields after it.
  if (tile->normalFlag) n->midNormal = (uint16_t)c.U16();
  n->flags = (uint8_t)flags;

  // The deepest level the stack and the tile allow has no children.
  const int32_t deepest = tree->levelCount < 24 ? tree->levelCount : 24;
  if (!c.ok || n->level >= deepest) {
    MakeLeaf(n);
    return;
  }
  // The low two bits say which children exist; bits 4 and 8 say that child 0 or child 1 is a block
  // reference instead of following inline. So 7 is child 0 by reference and child 1 inline.
  switch (flags & 0x0F) {
  case 1: n->child0 = c.p; break;
  case 2: n->child1 = c.p; break;
  case 3: {
    // The length of child 0's data comes first, so that child 1 can be found behind it.
    const uint32_t length = c.U16();
    n->child0 = c.p;
    if (c.ok && (int64_t)length < end - c.p)
      n->child1 = c.p + length;
    else
      c.ok = false;
    break;
  }
  case 5: SetReference(n, 0, c.U24()); break;
  case 7:
    SetReference(n, 0, c.U24());
    n->child1 = c.p;
    n->child1Offset = 0;
    break;
  case 10: SetReference(n, 1, c.U24()); break;
  case 11:
    SetReference(n, 1, c.U24());
    n->child0 = c.p;
    n->child0Offset = 0;
    break;
  case 15:
    SetReference(n, 0, c.U24());
    SetReference(n, 1, c.U24());
    break;
  default: break;
  }
  // An inline child needs at least its flags byte inside the block.
  if (!c.ok || (n->child0 != nullptr && n->child0 >= end) || (n->child1 != nullptr && n->child1 >= end)) MakeLeaf(n);
}

// Returns null for a block number outside the tile or a block that is not loaded yet, which
// callers treat as a child that is not available now.
const uint8_t *DamTree_FetchBlock(DamTree *tree, int32_t block, bool wait)
{
  DamTile *tile = tree->tile;
  if (block < 0 || block >= tile->blockCount) return nullptr;
  DamBlock *b = DamBlock_Acquire(tile, block);
  if (b->state == BLOCK_FREE) {
    if (wait) {
      b->state = BLOCK_READING;
      DoLoadBlock(tile->number, block);
    } else {
      DamTile_LoadBlock(tile, block);
    }
  }
  if (b->state != BLOCK_LOADED) return nullptr;
  DamBlock_Touch(b);
  return b->data;
}

// Resolves a block reference to a pointer and keeps it in the node, so later calls return 1 at
// once. Returns 0 for a missing child or one whose block is not ready.
int32_t DamNode_FetchChild(DamNode *n, int32_t child, bool wait)
{
  const uint8_t *&data = child == 0 ? n->child0 : n->child1;
  if (data != nullptr) return 1;
  const int16_t block = child == 0 ? n->child0Block : n->child1Block;
  const int32_t offset = child == 0 ? n->child0Offset : n->child1Offset;
  if (block < 0) return 0;
  DamTree *tree = n->tree;
  const int32_t size = tree->tile->blockSize;
  if (offset < 0 || offset >= size) return 0;
  const uint8_t *b = DamTree_FetchBlock(tree, block, wait);
  if (b == nullptr) return 0;
  data = b + offset;
  return 1;
}

// For a referenced child, going back by its offset gives the block's start: with offset 16 and
// block size 4096 the end is data + 4080. The child must have been fetched before.
const uint8_t *DamNode_ChildEnd(const DamNode *n, int32_t child)
{
  const int16_t block = child == 0 ? n->child0Block : n->child1Block;
  const int32_t offset = child == 0 ? n->child0Offset : n->child1Offset;
  const uint8_t *data = child == 0 ? n->child0 : n->child1;
  // Inline children of layouts 7 and 11 keep an offset of 0 but no block.
  if (block < 0) return n->blockEnd;
  return data - offset + n->tree->tile->blockSize;
}

// Does not fetch, so it returns 0 for a child that is not resolved, and also when the stack has no
// room. The target must not be the parent itself, whose fields are read while it is filled.
int32_t DamNode_DecodeChild(DamNode *n, int32_t child, DamNode *into)
{
  const uint8_t *data = child == 0 ? n->child0 : n->child1;
  if (data == nullptr || n->tree->depth + 1 >= kNodeStackSize) return 0;
  DamNode_InitBlockNode(into, n, child, data, DamNode_ChildEnd(n, child));
  return 1;
}

// Returns 0 when the tree has no blocks or its first one is not available; depth and nodes then
// keep their old contents.
int32_t DamTree_StartTraversal(DamTree *tree, bool wait)
{
  DamNode_sDamNodes = tree->nodes;
  if (tree->blockCount == 0) return 0;
  const uint8_t *b = DamTree_FetchBlock(tree, tree->firstBlock, wait);
  if (b == nullptr) return 0;
  tree->depth = 1;
  DamNode_InitBlockNode(&tree->nodes[1], nullptr, 0, b, b + tree->tile->blockSize);
  return 1;
}

}  // namespace dam
