// The terrain writer's node-stream encoder: a (2^n + 1)^2 height grid turned
// into the two triangle trees of a tile, their nodes packed into blocks,
// children inline while a subtree fits its block and 3-byte references to
// other blocks otherwise. Heights in eighths of a metre, x + y g.
//
//   terrainwriter::TileSpec t = dataset.tiles[0];
//   terrainwriter::EncodeHeights(&t, heights);   // corners, levels, blocks
#pragma once

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "imaging/terrain/tests/terrain_writer.h"

namespace terrainwriter {

namespace encoder {

struct Node {
  std::vector<uint8_t> head;  // flags, z delta, error
  int32_t error = 0;
  std::unique_ptr<Node> child[2];
  size_t inlineSize = 0;
};

struct Vertex {
  int32_t x, y, z;  // grid units, eighths (as the reader decodes them)
};

struct Grid {
  const std::vector<int32_t> *z;
  int32_t g;
  int32_t at(int32_t x, int32_t y) const { return (*z)[static_cast<size_t>(x + y * g)]; }
};

inline bool HasMidpoint(const Vertex &a, const Vertex &b)
{
  const int32_t dx = b.x - a.x, dy = b.y - a.y;
  return (dx % 2 == 0) && (dy % 2 == 0) && std::max(std::abs(dx), std::abs(dy)) >= 2;
}

// Builds a node and its subtree, mirroring how the reader derives geometry.
inline std::unique_ptr<Node> Build(const Grid &grid, const Vertex &apex, const Vertex &first, const Vertex &second,
                                   int32_t level, int32_t levelCount)
{
  auto node = std::make_unique<Node>();
  const int32_t mx = (first.x + second.x) >> 1, my = (first.y + second.y) >> 1;
  const int32_t base = (first.z + second.z) >> 1;
  int32_t delta = grid.at(mx, my) - base;
  bool coarse = delta > 16383 || delta < -16384;
  int32_t stored = coarse ? delta / 4 : delta * 2;
  const int32_t decoded = coarse ? stored * 4 : stored >> 1;
  const Vertex mid = {mx, my, base + decoded};
  int32_t error = std::abs(decoded);
  if (level < levelCount) {
    const bool odd = level & 1;
    for (int c = 0; c < 2; ++c) {
      const bool swap = (c == 0 && odd) || (c == 1 && !odd);
      const Vertex &f = swap ? second : apex;
      const Vertex &s = swap ? apex : first;
      if (HasMidpoint(f, s)) {
        node->child[c] = Build(grid, mid, f, s, level + 1, levelCount);
        error = std::max(error, node->child[c]->error);
      }
    }
  }
  if (!coarse && error > 32767) error = 32767;  // beyond 4 km: not in test data
  const uint32_t storedError = coarse ? static_cast<uint32_t>((error + 3) / 4) : static_cast<uint32_t>(error * 2);
  node->error = coarse ? static_cast<int32_t>(storedError * 4) : error;
  uint8_t flags = coarse ? 0x80 : 0;
  const bool shortDelta = stored >= -128 && stored <= 127;
  const bool shortError = storedError <= 255;
  if (shortDelta) flags |= 0x10;
  if (shortError) flags |= 0x20;
  Bytes h;
  h.u8(flags);
  if (shortDelta)
    h.u8(static_cast<uint32_t>(stored));
  else
    h.u16(static_cast<uint32_t>(stored));
  if (shortError)
    h.u8(storedError);
  else
    h.u16(storedError);
  node->head = h.b;
  return node;
}

inline uint8_t InlineLayout(const Node &n) { return static_cast<uint8_t>((n.child[0] ? 1 : 0) | (n.child[1] ? 2 : 0)); }

inline size_t SizeInline(Node &n)
{
  size_t size = n.head.size();
  for (auto &c : n.child)
    if (c) size += SizeInline(*c);
  if (n.child[0] && n.child[1]) size += 2;
  n.inlineSize = size;
  return size;
}

inline void WriteInline(const Node &n, std::vector<uint8_t> &out)
{
  std::vector<uint8_t> head = n.head;
  head[0] |= InlineLayout(n);
  out.insert(out.end(), head.begin(), head.end());
  if (n.child[0] && n.child[1]) {
    out.push_back(static_cast<uint8_t>(n.child[0]->inlineSize));
    out.push_back(static_cast<uint8_t>(n.child[0]->inlineSize >> 8));
  }
  for (auto &c : n.child)
    if (c) WriteInline(*c, out);
}

struct Packer {
  size_t blockSize;
  int32_t firstBlock;
  std::vector<std::vector<uint8_t>> blocks;

  // Room for `size` bytes: the first block with space, else a new one.
  std::pair<int32_t, size_t> Reserve(size_t size)
  {
    for (size_t b = 0; b < blocks.size(); ++b)
      if (blocks[b].size() + size <= blockSize) {
        size_t at = blocks[b].size();
        blocks[b].resize(at + size);
        return {static_cast<int32_t>(b), at};
      }
    blocks.emplace_back(size);
    return {static_cast<int32_t>(blocks.size() - 1), 0};
  }

  uint32_t Place(const Node &n)
  {
    if (n.inlineSize <= blockSize) {
      std::vector<uint8_t> bytes;
      WriteInline(n, bytes);
      auto [b, at] = Reserve(bytes.size());
      std::copy(bytes.begin(), bytes.end(), blocks[static_cast<size_t>(b)].begin() + static_cast<long>(at));
      return Reference(b, at);
    }
    const size_t refs = (n.child[0] ? 3 : 0) + (n.child[1] ? 3 : 0);
    auto [b, at] = Reserve(n.head.size() + refs);
    std::vector<uint8_t> bytes = n.head;
    bytes[0] |= static_cast<uint8_t>((n.child[0] ? 5 : 0) | (n.child[1] ? 10 : 0));
    for (auto &c : n.child)
      if (c) {
        const uint32_t ref = Place(*c);
        bytes.push_back(static_cast<uint8_t>(ref));
        bytes.push_back(static_cast<uint8_t>(ref >> 8));
        bytes.push_back(static_cast<uint8_t>(ref >> 16));
      }
    std::copy(bytes.begin(), bytes.end(), blocks[static_cast<size_t>(b)].begin() + static_cast<long>(at));
    return Reference(b, at);
  }

  uint32_t Reference(int32_t block, size_t at) const
  {
    return static_cast<uint32_t>(at) | (static_cast<uint32_t>(block + firstBlock) << 14);
  }
};

}  // namespace encoder

// Encodes a g x g grid of heights (eighths, x + y g, g = 2^n + 1) into the
// tile: grid size, level count 2n, corners, the blocks of both trees, its
// height range. The tile keeps its block size and takes `layout`.
inline void EncodeHeights(TileSpec *t, const std::vector<int32_t> &heights, uint8_t layout = ZLIB)
{
  using namespace encoder;
  int32_t g = 1;
  while (static_cast<size_t>(g) * static_cast<size_t>(g) < heights.size()) ++g;
  int32_t n = 0;
  while ((1 << n) < g - 1) ++n;
  const Grid grid = {&heights, g};
  const int32_t e = g - 1;
  const Vertex V0 = {0, 0, grid.at(0, 0)}, V1 = {e, 0, grid.at(e, 0)}, V2 = {e, e, grid.at(e, e)},
               V3 = {0, e, grid.at(0, e)};
  t->gridSize = static_cast<uint16_t>(g);
  t->levelCount = static_cast<uint8_t>(2 * n);
  t->corners[0] = {0, 0, V0.z / 8.0f};
  t->corners[1] = {e, 0, V1.z / 8.0f};
  t->corners[2] = {e, e, V2.z / 8.0f};
  t->corners[3] = {0, e, V3.z / 8.0f};
  t->layout = layout;
  const auto range = std::minmax_element(heights.begin(), heights.end());
  t->headerMinZ = *range.first / 8.0;
  t->headerMaxZ = *range.second / 8.0;
  t->minZ = static_cast<float>(t->headerMinZ);
  t->maxZ = static_cast<float>(t->headerMaxZ);
  t->blocks.clear();
  const Vertex trees[2][3] = {{V0, V1, V3}, {V2, V3, V1}};
  for (int tree = 0; tree < 2; ++tree) {
    std::unique_ptr<Node> root = Build(grid, trees[tree][0], trees[tree][1], trees[tree][2], 1, 2 * n);
    SizeInline(*root);
    Packer packer{t->blockSize, static_cast<int32_t>(t->blocks.size()), {}};
    packer.Place(*root);
    if (tree == 0) t->tree0Blocks = static_cast<uint16_t>(packer.blocks.size());
    for (auto &b : packer.blocks) t->blocks.push_back(b);
  }
}

}  // namespace terrainwriter
