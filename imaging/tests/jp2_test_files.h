// JPEG 2000 files and codestreams written with OpenJPEG's encoder for the
// tests, losslessly, so a decoded sample equals the one written.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include <openjpeg.h>

namespace jp2_test {

struct Spec {
  int width, height, components;
  int bits;        // per sample
  int tile;        // tile side, 0 untiled
  bool fileBoxes;  // a JP2 file; a bare codestream otherwise
  bool sign = false;
  int resolutions = 4;
  bool smooth = false;           // red across, green down, blue half: for pictures scaled
  const uint8_t *rgb = nullptr;  // width x height RGB pixels to write instead, when given
};

// The sample written at x, y of component k.
inline int32_t Sample(const Spec &s, int x, int y, int k)
{
  if (s.rgb != nullptr) return s.rgb[(static_cast<size_t>(y) * s.width + x) * 3 + k];
  if (s.smooth) return k == 0 ? x * 255 / (s.width - 1) : k == 1 ? y * 255 / (s.height - 1) : 128;
  int32_t v = (x * 7 + y * 13 + k * 85) & ((1 << s.bits) - 1);
  return s.sign ? v - (1 << (s.bits - 1)) : v;
}

struct Sink {
  std::vector<uint8_t> bytes;
  size_t offset = 0;
};

inline OPJ_SIZE_T SinkWrite(void *buffer, OPJ_SIZE_T n, void *user)
{
  auto *s = static_cast<Sink *>(user);
  if (s->bytes.size() < s->offset + n) s->bytes.resize(s->offset + n);
  std::memcpy(s->bytes.data() + s->offset, buffer, n);
  s->offset += n;
  return n;
}

inline OPJ_OFF_T SinkSkip(OPJ_OFF_T n, void *user)
{
  auto *s = static_cast<Sink *>(user);
  s->offset += static_cast<size_t>(n);
  if (s->bytes.size() < s->offset) s->bytes.resize(s->offset);
  return n;
}

inline OPJ_BOOL SinkSeek(OPJ_OFF_T n, void *user)
{
  static_cast<Sink *>(user)->offset = static_cast<size_t>(n);
  return OPJ_TRUE;
}

// The encoded image of s, empty when the encoder refused it.
inline std::vector<uint8_t> Encode(const Spec &s)
{
  std::vector<opj_image_cmptparm_t> parts(static_cast<size_t>(s.components));
  for (auto &p : parts) {
    std::memset(&p, 0, sizeof p);
    p.dx = p.dy = 1;
    p.w = static_cast<OPJ_UINT32>(s.width);
    p.h = static_cast<OPJ_UINT32>(s.height);
    p.prec = static_cast<OPJ_UINT32>(s.bits);
    p.sgnd = s.sign ? 1 : 0;
  }
  opj_image_t *image = opj_image_create(static_cast<OPJ_UINT32>(s.components), parts.data(),
                                        s.components == 3 ? OPJ_CLRSPC_SRGB : OPJ_CLRSPC_GRAY);
  image->x0 = image->y0 = 0;
  image->x1 = static_cast<OPJ_UINT32>(s.width);
  image->y1 = static_cast<OPJ_UINT32>(s.height);
  for (int k = 0; k < s.components; ++k)
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x) image->comps[k].data[y * s.width + x] = Sample(s, x, y, k);

  opj_cparameters_t params;
  opj_set_default_encoder_parameters(&params);
  params.tcp_numlayers = 1;
  params.tcp_rates[0] = 0;
  params.cp_disto_alloc = 1;
  params.numresolution = s.resolutions;
  params.tcp_mct = s.components == 3 ? 1 : 0;
  if (s.tile > 0) {
    params.tile_size_on = OPJ_TRUE;
    params.cp_tdx = params.cp_tdy = s.tile;
  }
  opj_codec_t *codec = opj_create_compress(s.fileBoxes ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K);
  Sink sink;
  opj_stream_t *stream = opj_stream_create(64 * 1024, OPJ_FALSE);
  opj_stream_set_user_data(stream, &sink, nullptr);
  opj_stream_set_write_function(stream, SinkWrite);
  opj_stream_set_skip_function(stream, SinkSkip);
  opj_stream_set_seek_function(stream, SinkSeek);
  bool ok = opj_setup_encoder(codec, &params, image) && opj_start_compress(codec, image, stream) &&
            opj_encode(codec, stream) && opj_end_compress(codec, stream);
  opj_stream_destroy(stream);
  opj_destroy_codec(codec);
  opj_image_destroy(image);
  if (!ok) sink.bytes.clear();
  return sink.bytes;
}

}  // namespace jp2_test
