// TPG files written for the tests: a header, an optional stored shared
// header, tiles compressed with libjpeg from a known pattern with their
// common prefix cut off, and the directory; the offsets of each part are
// returned so a test can make the file lie about itself.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

namespace tpg_test {

// The pattern: blocks of 64 pixels of plain colours, different in every
// block of the image, so a pixel put in the wrong place shows.
inline void PatternPixel(int x, int y, uint8_t rgb[3])
{
  int bx = x / 64, by = y / 64;
  rgb[0] = (uint8_t)(20 + 14 * (bx % 16));
  rgb[1] = (uint8_t)(20 + 20 * (by % 11));
  rgb[2] = (uint8_t)(220 - 20 * ((bx + by) % 10));
}

// The colour of the pixel at column x, row y of the whole image.
using PixelFn = std::function<void(int x, int y, uint8_t rgb[3])>;

// A baseline colour stream of the w x h pixels from (x0, y0) (of the
// pattern unless a pixel source is given), without chroma subsampling so
// block edges stay sharp, unless `subsampled` asks for the 2 x 2 chroma of
// a camera's photo.
inline std::vector<uint8_t> EncodeTile(int x0, int y0, int w, int h, const PixelFn &pixel = PatternPixel,
                                       int quality = 95, bool subsampled = false)
{
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char *out = nullptr;
  unsigned long outSize = 0;
  jpeg_mem_dest(&c, &out, &outSize);
  c.image_width = (JDIMENSION)w;
  c.image_height = (JDIMENSION)h;
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, quality, TRUE);
  for (int i = 0; i < 3; i++) c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
  if (subsampled) c.comp_info[0].h_samp_factor = c.comp_info[0].v_samp_factor = 2;
  jpeg_start_compress(&c, TRUE);
  std::vector<uint8_t> row((size_t)w * 3);
  for (int y = 0; y < h; y++) {
    for (int x = 0; x < w; x++) pixel(x0 + x, y0 + y, &row[(size_t)x * 3]);
    JSAMPROW p = row.data();
    jpeg_write_scanlines(&c, &p, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::vector<uint8_t> bytes(out, out + outSize);
  free(out);
  return bytes;
}

enum class Shared { kNone, kDefault, kStored };

struct Recipe {
  int width = 1000;
  int height = 700;
  int tileSide = 256;
  Shared shared = Shared::kStored;
  std::string version = "TPG100a0";
  // Tiles for which this answers false are written without data.
  std::function<bool(int column, int row)> hasData = [](int, int) { return true; };
  size_t trailingBytes = 0;      // zeros after the directory
  PixelFn pixel = PatternPixel;  // the image's pixels
  int quality = 95;
  bool subsampled = false;  // 2 x 2 chroma, as a camera writes
};

// Where the parts of a written file lie.
struct Layout {
  uint32_t sharedOffset = 0, sharedLength = 0, directoryOffset = 0;
  int across = 0, down = 0;
  uint32_t EntryOffset(int column, int row) const { return directoryOffset + 24u * (uint32_t)(column + row * across); }
};

inline void Put32(std::vector<uint8_t> &bytes, size_t at, uint32_t value)
{
  for (int i = 0; i < 4; i++) bytes[at + i] = (uint8_t)(value >> (8 * i));
}
inline uint32_t Get32(const std::vector<uint8_t> &bytes, size_t at)
{
  return (uint32_t)bytes[at] | (uint32_t)bytes[at + 1] << 8 | (uint32_t)bytes[at + 2] << 16 |
         (uint32_t)bytes[at + 3] << 24;
}

inline std::vector<uint8_t> Build(const Recipe &recipe, Layout *layout = nullptr)
{
  Layout l;
  int t = recipe.tileSide;
  l.across = (recipe.width + t - 1) / t;
  l.down = (recipe.height + t - 1) / t;
  struct Tile {
    int x, y, w, h;
    std::vector<uint8_t> stream;
  };
  std::vector<Tile> tiles;
  for (int r = 0; r < l.down; r++)
    for (int c = 0; c < l.across; c++) {
      Tile tile{c * t, r * t, std::min(t, recipe.width - c * t), std::min(t, recipe.height - r * t), {}};
      if (recipe.hasData(c, r))
        tile.stream = EncodeTile(tile.x, tile.y, tile.w, tile.h, recipe.pixel, recipe.quality, recipe.subsampled);
      tiles.push_back(tile);
    }

  // The prefix every stream shares.
  std::vector<uint8_t> prefix;
  if (recipe.shared == Shared::kDefault) {
    prefix.assign({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 0x4A, 0x46, 0x49, 0x46});
  } else if (recipe.shared == Shared::kStored) {
    const std::vector<uint8_t> *first = nullptr;
    size_t length = 0;
    for (const Tile &tile : tiles) {
      if (tile.stream.empty()) continue;
      if (first == nullptr) {
        first = &tile.stream;
        length = first->size();
      }
      size_t n = 0;
      while (n < length && n < tile.stream.size() && tile.stream[n] == (*first)[n]) n++;
      length = n;
    }
    if (first != nullptr) prefix.assign(first->begin(), first->begin() + (long)length);
  }

  // The header, then the stored shared header.
  std::vector<uint8_t> file(52, 0);
  memcpy(file.data(), recipe.version.data(), std::min<size_t>(8, recipe.version.size()));
  l.sharedLength = (uint32_t)prefix.size();
  if (recipe.shared == Shared::kStored && !prefix.empty()) {
    l.sharedOffset = 52;
    file.resize(52 + prefix.size());
    std::copy(prefix.begin(), prefix.end(), file.begin() + 52);
  }
  Put32(file, 8, (uint32_t)t);
  Put32(file, 20, (uint32_t)recipe.width);
  Put32(file, 24, (uint32_t)recipe.height);
  Put32(file, 28, (uint32_t)l.across);
  Put32(file, 32, (uint32_t)l.down);
  Put32(file, 40, l.sharedOffset);
  Put32(file, 44, l.sharedLength);

  std::vector<uint32_t> offsets, sizes;
  for (const Tile &tile : tiles) {
    if (tile.stream.empty()) {
      offsets.push_back(0);
      sizes.push_back(0);
      continue;
    }
    if (!std::equal(prefix.begin(), prefix.end(), tile.stream.begin())) abort();
    offsets.push_back((uint32_t)file.size());
    sizes.push_back((uint32_t)(tile.stream.size() - prefix.size()));
    file.insert(file.end(), tile.stream.begin() + (long)prefix.size(), tile.stream.end());
  }
  l.directoryOffset = (uint32_t)file.size();
  Put32(file, 36, l.directoryOffset);
  for (size_t i = 0; i < tiles.size(); i++) {
    size_t at = file.size();
    file.resize(at + 24);
    Put32(file, at, (uint32_t)tiles[i].x);
    Put32(file, at + 4, (uint32_t)tiles[i].y);
    Put32(file, at + 8, (uint32_t)tiles[i].w);
    Put32(file, at + 12, (uint32_t)tiles[i].h);
    Put32(file, at + 16, offsets[i]);
    Put32(file, at + 20, sizes[i]);
  }
  file.resize(file.size() + recipe.trailingBytes, 0);
  if (layout != nullptr) *layout = l;
  return file;
}

}  // namespace tpg_test
