// A terrain dataset writer for tests, fuzz seeds, benchmarks and tools (not
// part of the plotter): from a compact description in code it lays out a
// `.dds` dataset file and its `.dam` tiles or `.tdm` supertile files, field by
// field, little-endian, as the terrain library reads them.
//
//   terrainwriter::DatasetSpec d = terrainwriter::GridDataset(3, 3, 1000.0, 9);
//   terrainwriter::WriteDataset(folder, "area", d);   // area.dds + T0000.dam ...
//
// BuildDataset and BuildTile give the bytes instead, so that a test can cut or
// patch a field at its offset (the offsets are those of the file layouts).
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace terrainwriter {

// Little-endian byte sink.
struct Bytes {
  std::vector<uint8_t> b;

  Bytes &u8(uint32_t v)
  {
    b.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  Bytes &u16(uint32_t v) { return u8(v).u8(v >> 8); }
  Bytes &u32(uint32_t v) { return u16(v).u16(v >> 16); }
  Bytes &s32(int32_t v) { return u32(static_cast<uint32_t>(v)); }
  Bytes &f32(float v)
  {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return u32(bits);
  }
  Bytes &f64(double v)
  {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    return u32(static_cast<uint32_t>(bits)).u32(static_cast<uint32_t>(bits >> 32));
  }
  Bytes &chars(const std::string &s, size_t n)
  {
    for (size_t i = 0; i < n; ++i) u8(i < s.size() ? static_cast<uint8_t>(s[i]) : 0);
    return *this;
  }
  Bytes &raw(const std::vector<uint8_t> &v)
  {
    b.insert(b.end(), v.begin(), v.end());
    return *this;
  }
  Bytes &zeros(size_t n)
  {
    b.insert(b.end(), n, 0);
    return *this;
  }
  uint32_t size() const { return static_cast<uint32_t>(b.size()); }
};

inline void PutU16(std::vector<uint8_t> &b, size_t at, uint32_t v)
{
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
inline void PutU32(std::vector<uint8_t> &b, size_t at, uint32_t v)
{
  PutU16(b, at, v);
  PutU16(b, at + 2, v >> 16);
}

inline std::vector<uint8_t> Deflate(const std::vector<uint8_t> &data)
{
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::vector<uint8_t> out(size);
  compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), 9);
  out.resize(size);
  return out;
}

enum : uint8_t { FIXED = 1, ZLIB = 2 };  // block layout flags

struct Corner {
  int32_t x, y;  // grid units
  float z;       // metres
};

struct Stage {
  int32_t first0, count0, first1, count1;
};

struct AuxEntry {
  int32_t type;
  std::vector<uint8_t> data;
};

// An embedded image of the tile header (position and size are filled in).
struct Image {
  std::vector<uint8_t> stream;
  uint16_t width = 0;
  uint16_t format = 0;  // 0 none, 1 JPEG 2000, 2 JPEG
};

struct TileSpec {
  // Dataset record
  std::string name = "T0000";
  double x0 = 0, y0 = 0, x1 = 1024, y1 = 1024;  // dataset frame
  float minZ = -10, maxZ = 10;
  double gridStep = 128;
  uint16_t gridSize = 9;
  uint16_t recordStages = 0;
  int32_t dataSize = 0;
  // Tile header
  double headerMinZ = -10, headerMaxZ = 10;
  Corner corners[4] = {{0, 0, 0}, {8, 0, 0}, {8, 8, 0}, {0, 8, 0}};
  uint8_t levelCount = 7;
  uint8_t normalFlag = 0;
  uint16_t normals[4] = {0, 0, 0, 0};
  uint16_t blockSize = 4096;
  uint8_t layout = 0;
  std::vector<std::vector<uint8_t>> blocks;  // tree 0's first, then tree 1's
  uint16_t tree0Blocks = 0;                  // how many of them are tree 0's
  std::vector<Stage> stages;
  std::vector<AuxEntry> aux;
  std::vector<bool> validity;  // (g - 1)^2 cells, x + y (g - 1); empty: none
  Image rgb, heightMap, shading;
  float heightLow = 0, heightHigh = 0;
};

inline AuxEntry WaterLevels(int32_t v0, int32_t v1, int32_t v2, int32_t v3)
{
  Bytes b;
  b.s32(v0).s32(v1).s32(v2).s32(v3);
  return {1, b.b};
}

inline std::vector<uint8_t> PackValidity(const std::vector<bool> &cells)
{
  std::vector<uint8_t> bytes((cells.size() + 7) / 8, 0);
  for (size_t i = 0; i < cells.size(); ++i)
    if (cells[i]) bytes[i / 8] |= static_cast<uint8_t>(0x80 >> (i % 8));
  return bytes;
}

// The tile's bytes: the 192-byte header at 0, every position relative to it.
inline std::vector<uint8_t> BuildTile(const TileSpec &t)
{
  Bytes body;  // what follows the header, positions counted from 0
  body.zeros(192);
  const uint32_t stageTable = t.stages.empty() ? 0 : body.size();
  for (const Stage &s : t.stages) body.s32(s.first0).s32(0).s32(s.count0).s32(s.first1).s32(0).s32(s.count1).s32(0);
  uint32_t auxPos = 0;
  if (!t.aux.empty()) {
    auxPos = body.size();
    uint32_t data = auxPos + 4 + 12 * static_cast<uint32_t>(t.aux.size());
    body.s32(static_cast<int32_t>(t.aux.size()));
    for (const AuxEntry &e : t.aux) {
      body.s32(e.type).u32(data).u32(static_cast<uint32_t>(e.data.size()));
      data += static_cast<uint32_t>(e.data.size());
    }
    for (const AuxEntry &e : t.aux) body.raw(e.data);
  }
  uint32_t validityPos = 0, validitySize = 0;
  if (!t.validity.empty()) {
    std::vector<uint8_t> z = Deflate(PackValidity(t.validity));
    validityPos = body.size();
    validitySize = static_cast<uint32_t>(z.size());
    body.raw(z);
  }
  struct Placed {
    uint32_t pos = 0, size = 0;
  } images[3];
  const Image *src[3] = {&t.rgb, &t.heightMap, &t.shading};
  for (int i = 0; i < 3; ++i)
    if (!src[i]->stream.empty()) {
      images[i] = {body.size(), static_cast<uint32_t>(src[i]->stream.size())};
      body.raw(src[i]->stream);
    }
  const uint32_t blockTable = body.size();
  const uint32_t n = static_cast<uint32_t>(t.blocks.size());
  if (t.layout & FIXED) {
    body.u32(blockTable + 4);
    for (const auto &block : t.blocks) {
      std::vector<uint8_t> whole = block;
      whole.resize(t.blockSize, 0);
      body.raw(whole);
    }
  } else {
    std::vector<std::vector<uint8_t>> stored;
    for (const auto &block : t.blocks) {
      if (t.layout & ZLIB) {
        std::vector<uint8_t> whole = block;
        whole.resize(t.blockSize, 0);
        stored.push_back(Deflate(whole));
      } else {
        stored.push_back(block);
      }
    }
    uint32_t at = blockTable + 4 * (n + 1);
    for (const auto &s : stored) {
      body.u32(at);
      at += static_cast<uint32_t>(s.size());
    }
    body.u32(at);
    for (const auto &s : stored) body.raw(s);
  }

  Bytes h;
  h.zeros(8).f64(t.x0).f64(t.y0).f64(t.x1).f64(t.y1).f64(t.headerMinZ).f64(t.headerMaxZ);
  for (const Corner &c : t.corners) h.s32(c.x).s32(c.y).f32(c.z);
  h.u16(t.gridSize).u8(t.levelCount).u8(t.normalFlag);
  for (uint16_t nc : t.normals) h.u16(nc);
  h.u16(t.tree0Blocks).u16(n - t.tree0Blocks).u32(blockTable).u16(t.blockSize).u8(t.layout);
  h.u8(static_cast<uint32_t>(t.stages.size())).u32(stageTable).u32(auxPos);
  h.u32(images[0].pos).u32(images[0].size).u16(t.rgb.width).u16(t.rgb.format);
  h.u32(validityPos).u32(validitySize);
  h.u32(images[1].pos).u32(images[1].size).u16(t.heightMap.width).u16(t.heightMap.format);
  h.f32(t.heightLow).f32(t.heightHigh).u32(0);
  h.u32(images[2].pos).u32(images[2].size).u16(t.shading.width).u16(t.shading.format);
  std::memcpy(body.b.data(), h.b.data(), 192);
  return body.b;
}

struct SupertileSpec {
  std::string name;  // at most 8 characters
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float minZ = 0, maxZ = 0;
  std::vector<int32_t> tiles;  // consecutive tile numbers; empty: an empty supertile
};

struct DatasetSpec {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // world extents
  std::string version = "XKT200a0";
  double originX = 0, originY = 0;
  float minZ = -10, maxZ = 10;
  double resolution = 128;
  uint16_t flags1 = 0, flags2 = 0;
  std::vector<TileSpec> tiles;
  uint16_t columns = 0, rows = 0;  // supertiles; 0 x 0: one .dam a tile
  std::vector<SupertileSpec> supertiles;
};

// Where each part of the .dds lies (for tests that patch it).
struct DatasetLayout {
  uint32_t tileRecords, tileIndex, supertileRecords;
};

// The .dds bytes; the tile header offsets inside the .tdm files come from
// `tileOffsets` (zeros without supertiles).
inline std::vector<uint8_t> BuildDataset(const DatasetSpec &d, const std::vector<uint32_t> &tileOffsets,
                                         DatasetLayout *layout = nullptr)
{
  const uint32_t count = static_cast<uint32_t>(d.tiles.size());
  const uint32_t records = 112, index = records + 80 * count, supers = index + 8 * count;
  Bytes b;
  b.zeros(8).f64(d.x0).f64(d.y0).f64(d.x1).f64(d.y1).chars(d.version, 8).f64(d.originX).f64(d.originY);
  b.f32(d.minZ).f32(d.maxZ).u32(0).u32(0).f64(d.resolution).u32(count).u16(d.flags1).u16(d.flags2);
  b.u16(d.columns).u16(d.rows).u32(records).u32(index).u32(supers);
  for (const TileSpec &t : d.tiles) {
    b.chars(t.name, 24).f64(t.x0).f64(t.y0).f64(t.x1).f64(t.y1).f32(t.minZ).f32(t.maxZ);
    b.f64(t.gridStep).u16(t.gridSize).u16(t.recordStages).s32(t.dataSize);
  }
  for (uint32_t i = 0; i < count; ++i) {
    uint16_t super = 0;
    for (size_t s = 0; s < d.supertiles.size(); ++s)
      for (int32_t k : d.supertiles[s].tiles)
        if (k == static_cast<int32_t>(i)) super = static_cast<uint16_t>(s);
    b.u16(0).u16(super).u32(i < tileOffsets.size() ? tileOffsets[i] : 0);
  }
  for (const SupertileSpec &s : d.supertiles) {
    const int32_t first = s.tiles.empty() ? 0 : s.tiles.front();
    // The first tile as a base and an offset, as stored datasets split it.
    b.zeros(8).f64(s.x0).f64(s.y0).f64(s.x1).f64(s.y1).chars(s.name, 8).f32(s.minZ).f32(s.maxZ);
    b.u16(first > 0 ? 1 : 0).u16(static_cast<uint32_t>(s.tiles.size())).s32(first > 0 ? first - 1 : 0);
  }
  if (layout != nullptr) *layout = {records, index, supers};
  return b.b;
}

inline void WriteFile(const std::string &path, const std::vector<uint8_t> &bytes)
{
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Writes <folder>/<name>.dds and the tile files beside it; the .dds path.
inline std::string WriteDataset(const std::string &folder, const std::string &name, const DatasetSpec &d)
{
  std::vector<uint32_t> offsets(d.tiles.size(), 0);
  if (d.supertiles.empty()) {
    for (const TileSpec &t : d.tiles) WriteFile(folder + "/" + t.name + ".dam", BuildTile(t));
  } else {
    for (const SupertileSpec &s : d.supertiles) {
      if (s.tiles.empty()) continue;
      std::vector<uint8_t> file(16, 0);  // tiles need not start at 0
      for (int32_t k : s.tiles) {
        offsets[static_cast<size_t>(k)] = static_cast<uint32_t>(file.size());
        std::vector<uint8_t> tile = BuildTile(d.tiles[static_cast<size_t>(k)]);
        file.insert(file.end(), tile.begin(), tile.end());
      }
      WriteFile(folder + "/" + s.name.substr(0, 8) + ".tdm", file);
    }
  }
  std::string path = folder + "/" + name + ".dds";
  WriteFile(path, BuildDataset(d, offsets));
  return path;
}

// A columns x rows dataset of square tiles of `side` metres with grid size
// g, tile numbers row by row from the south-west, named T0000, T0001, ...;
// the world origin at (originX, originY), extents the tiles' union.
inline DatasetSpec GridDataset(int32_t columns, int32_t rows, double side, uint16_t g, double originX = 500000.0,
                               double originY = 4000000.0)
{
  DatasetSpec d;
  d.originX = originX;
  d.originY = originY;
  d.x0 = originX;
  d.y0 = originY;
  d.x1 = originX + side * columns;
  d.y1 = originY + side * rows;
  d.resolution = side / (g - 1);
  uint8_t levels = 0;  // 2n for a grid of 2^n + 1 points
  for (uint32_t n = g - 1; n > 1; n >>= 1) levels += 2;
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < columns; ++c) {
      TileSpec t;
      char name[16];
      std::snprintf(name, sizeof name, "T%04d", r * columns + c);
      t.name = name;
      t.x0 = side * c;
      t.y0 = side * r;
      t.x1 = t.x0 + side;
      t.y1 = t.y0 + side;
      t.gridStep = side / (g - 1);
      t.gridSize = g;
      t.levelCount = levels;
      const int32_t e = g - 1;
      t.corners[0] = {0, 0, 0};
      t.corners[1] = {e, 0, 0};
      t.corners[2] = {e, e, 0};
      t.corners[3] = {0, e, 0};
      d.tiles.push_back(t);
    }
  return d;
}

// Groups the tiles of a grid dataset into supertiles of k x k tiles (named
// S<column><row>, so names are 8 characters with long prefixes); the tiles
// are renumbered supertile by supertile.
inline void GroupIntoSupertiles(DatasetSpec *d, int32_t columns, int32_t rows, int32_t k,
                                const std::string &prefix = "S")
{
  std::vector<TileSpec> sorted;
  d->supertiles.clear();
  const double side = d->tiles.empty() ? 0 : d->tiles[0].x1 - d->tiles[0].x0;
  for (int32_t sr = 0; sr < (rows + k - 1) / k; ++sr)
    for (int32_t sc = 0; sc < (columns + k - 1) / k; ++sc) {
      SupertileSpec s;
      char name[32];
      std::snprintf(name, sizeof name, "%s%d%d", prefix.c_str(), sc, sr);
      s.name = std::string(name).substr(0, 8);
      s.x0 = side * k * sc;
      s.y0 = side * k * sr;
      s.x1 = s.x0 + side * k;
      s.y1 = s.y0 + side * k;
      s.minZ = d->minZ;
      s.maxZ = d->maxZ;
      for (int32_t r = sr * k; r < (sr + 1) * k && r < rows; ++r)
        for (int32_t c = sc * k; c < (sc + 1) * k && c < columns; ++c) {
          s.tiles.push_back(static_cast<int32_t>(sorted.size()));
          sorted.push_back(d->tiles[static_cast<size_t>(r * columns + c)]);
        }
      d->supertiles.push_back(s);
    }
  d->tiles = sorted;
  d->columns = static_cast<uint16_t>((columns + k - 1) / k);
  d->rows = static_cast<uint16_t>((rows + k - 1) / k);
}

}  // namespace terrainwriter
