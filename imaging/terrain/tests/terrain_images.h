// The terrain writer's embedded tile images: square pictures compressed with
// libjpeg's compressor (format 2) or OpenJPEG's (format 1, a lossless bare
// codestream), ready for TileSpec::rgb, heightMap and shading.
//
//   t.heightMap = terrainwriter::J2kImage(pixels, 256, 256, 1);
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include <openjpeg.h>

extern "C" {
#include <jpeglib.h>
}

#include "imaging/terrain/tests/terrain_writer.h"

namespace terrainwriter {

// w x h pixels of `components` interleaved bytes as a baseline JPEG.
inline std::vector<uint8_t> EncodeJpeg(const std::vector<uint8_t> &pixels, int32_t w, int32_t h, int32_t components,
                                       int32_t quality = 90)
{
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  FILE *f = std::tmpfile();
  jpeg_stdio_dest(&c, f);
  c.image_width = static_cast<JDIMENSION>(w);
  c.image_height = static_cast<JDIMENSION>(h);
  c.input_components = components;
  c.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, quality, TRUE);
  jpeg_start_compress(&c, TRUE);
  for (int32_t y = 0; y < h; ++y) {
    JSAMPROW row = const_cast<uint8_t *>(pixels.data()) + static_cast<size_t>(y) * w * components;
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::vector<uint8_t> bytes(static_cast<size_t>(std::ftell(f)));
  std::rewind(f);
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
  std::fclose(f);
  return bytes;
}

namespace j2k {

struct Sink {
  std::vector<uint8_t> bytes;
  size_t offset = 0;
};

inline OPJ_SIZE_T Write(void *buffer, OPJ_SIZE_T n, void *user)
{
  auto *s = static_cast<Sink *>(user);
  if (s->bytes.size() < s->offset + n) s->bytes.resize(s->offset + n);
  std::memcpy(s->bytes.data() + s->offset, buffer, n);
  s->offset += n;
  return n;
}

inline OPJ_OFF_T Skip(OPJ_OFF_T n, void *user)
{
  auto *s = static_cast<Sink *>(user);
  s->offset += static_cast<size_t>(n);
  if (s->bytes.size() < s->offset) s->bytes.resize(s->offset);
  return n;
}

inline OPJ_BOOL Seek(OPJ_OFF_T n, void *user)
{
  static_cast<Sink *>(user)->offset = static_cast<size_t>(n);
  return OPJ_TRUE;
}

}  // namespace j2k

// The same as a lossless JPEG 2000 codestream with `resolutions` levels
// (empty when the encoder refuses it).
inline std::vector<uint8_t> EncodeJ2k(const std::vector<uint8_t> &pixels, int32_t w, int32_t h, int32_t components,
                                      int32_t resolutions = 5)
{
  std::vector<opj_image_cmptparm_t> parts(static_cast<size_t>(components));
  for (auto &p : parts) {
    std::memset(&p, 0, sizeof p);
    p.dx = p.dy = 1;
    p.w = static_cast<OPJ_UINT32>(w);
    p.h = static_cast<OPJ_UINT32>(h);
    p.prec = 8;
  }
  opj_image_t *image = opj_image_create(static_cast<OPJ_UINT32>(components), parts.data(),
                                        components == 3 ? OPJ_CLRSPC_SRGB : OPJ_CLRSPC_GRAY);
  image->x1 = static_cast<OPJ_UINT32>(w);
  image->y1 = static_cast<OPJ_UINT32>(h);
  for (int32_t k = 0; k < components; ++k)
    for (int32_t i = 0; i < w * h; ++i) image->comps[k].data[i] = pixels[static_cast<size_t>(i * components + k)];
  opj_cparameters_t params;
  opj_set_default_encoder_parameters(&params);
  params.tcp_numlayers = 1;
  params.tcp_rates[0] = 0;
  params.cp_disto_alloc = 1;
  params.numresolution = resolutions;
  params.tcp_mct = components == 3 ? 1 : 0;
  opj_codec_t *codec = opj_create_compress(OPJ_CODEC_J2K);
  j2k::Sink sink;
  opj_stream_t *stream = opj_stream_create(64 * 1024, OPJ_FALSE);
  opj_stream_set_user_data(stream, &sink, nullptr);
  opj_stream_set_write_function(stream, j2k::Write);
  opj_stream_set_skip_function(stream, j2k::Skip);
  opj_stream_set_seek_function(stream, j2k::Seek);
  const bool ok = opj_setup_encoder(codec, &params, image) && opj_start_compress(codec, image, stream) &&
                  opj_encode(codec, stream) && opj_end_compress(codec, stream);
  opj_stream_destroy(stream);
  opj_destroy_codec(codec);
  opj_image_destroy(image);
  if (!ok) sink.bytes.clear();
  return sink.bytes;
}

enum : uint16_t { IMAGE_J2K = 1, IMAGE_JPEG = 2 };

// An embedded image of a square picture (side w; a non-square one only for
// tests of damaged tiles, with its width recorded).
inline Image JpegImage(const std::vector<uint8_t> &pixels, int32_t w, int32_t h, int32_t components)
{
  return {EncodeJpeg(pixels, w, h, components), static_cast<uint16_t>(w), IMAGE_JPEG};
}
inline Image J2kImage(const std::vector<uint8_t> &pixels, int32_t w, int32_t h, int32_t components,
                      int32_t resolutions = 5)
{
  return {EncodeJ2k(pixels, w, h, components, resolutions), static_cast<uint16_t>(w), IMAGE_J2K};
}

// The bytes of a texture link index (`.d2t`): `resolutions` tables of one
// entry a tile, each entry (name, x, y, width, height).
struct TextureLink {
  std::string name;
  int32_t x = 0, y = 0, width = 0, height = 0;
};
inline std::vector<uint8_t> BuildTextureIndex(const std::vector<std::vector<TextureLink>> &tables)
{
  const uint32_t entries = tables.empty() ? 0 : static_cast<uint32_t>(tables[0].size());
  Bytes b;
  b.u32(static_cast<uint32_t>(tables.size())).u32(entries);
  for (uint32_t k = 0; k < 5; ++k) b.u32(k < tables.size() ? 28 + k * entries * 32 : 0);
  for (const auto &table : tables)
    for (uint32_t i = 0; i < entries; ++i) {
      const TextureLink e = i < table.size() ? table[i] : TextureLink{};
      b.chars(e.name, 16).s32(e.x).s32(e.y).s32(e.width).s32(e.height);
    }
  return b.b;
}

}  // namespace terrainwriter
