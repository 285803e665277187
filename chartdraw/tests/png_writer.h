// Writes RGB565 pictures as PNG files for a look by eye: uncompressed
// deflate blocks, so that the tests need no image library.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "gui/gr_context.h"

namespace pngw {

// Turns an RGB565 picture into a PNG built wholly in memory, then written in one go. WriteContext
// expands the pixels to RGB rows, wraps them in a zlib stream and hands the parts to Chunk, which
// frames each with its length and checksum. Crc returns the running value without the closing
// inversion, so Chunk applies it.
inline uint32_t Crc(const uint8_t *p, size_t n, uint32_t c = 0xFFFFFFFFu)
{
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return c;
}

inline void Put32(std::vector<uint8_t> &v, uint32_t x)
{
  v.push_back(x >> 24); v.push_back(x >> 16); v.push_back(x >> 8); v.push_back(x);
}

inline void Chunk(std::vector<uint8_t> &out, const char *type, const std::vector<uint8_t> &data)
{
  Put32(out, static_cast<uint32_t>(data.size()));
  // The checksum covers the type and the data but not the length, so these two are joined first.
  std::vector<uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  Put32(out, Crc(body.data(), body.size()) ^ 0xFFFFFFFFu);
}

// The picture of gc (row 0 at the top) as an RGB PNG.
inline bool WriteContext(const GrContext &gc, const std::string &path)
{
  std::vector<uint8_t> raw;
  for (int32_t r = 0; r < gc.height; ++r) {
    // Each row starts with its filter byte; 0 means the samples are stored unfiltered.
    raw.push_back(0);
    for (int32_t c = 0; c < gc.width; ++c) {
      const uint16_t p = gf_GetPixel(&gc, c, r);
      raw.push_back(static_cast<uint8_t>(((p >> 11) & 31) * 255 / 31));
      raw.push_back(static_cast<uint8_t>(((p >> 5) & 63) * 255 / 63));
      raw.push_back(static_cast<uint8_t>((p & 31) * 255 / 31));
    }
  }
  std::vector<uint8_t> z = {0x78, 0x01};
  uint32_t a = 1, b = 0;
  for (uint8_t x : raw) { a = (a + x) % 65521; b = (b + a) % 65521; }
  // A stored block's length has 16 bits, hence the 65535 step: 140634 bytes give blocks of 65535,
  // 65535 and 9564. The i == 0 test still writes one final block for an empty picture.
  for (size_t i = 0; i < raw.size() || i == 0; i += 65535) {
    const size_t n = std::min<size_t>(65535, raw.size() - i);
    z.push_back(i + n >= raw.size() ? 1 : 0);
    z.push_back(n & 0xFF); z.push_back(n >> 8);
    z.push_back(~n & 0xFF); z.push_back((~n >> 8) & 0xFF);
    z.insert(z.end(), raw.begin() + i, raw.begin() + i + n);
    if (n == 0) break;
  }
  Put32(z, (b << 16) | a);
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> hdr;
  Put32(hdr, gc.width); Put32(hdr, gc.height);
  hdr.insert(hdr.end(), {8, 2, 0, 0, 0});
  Chunk(out, "IHDR", hdr);
  Chunk(out, "IDAT", z);
  Chunk(out, "IEND", {});
  FILE *f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  // fclose comes first so that the file is closed even after a short write.
  return std::fclose(f) == 0 && ok;
}

}  // namespace pngw
