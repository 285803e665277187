// A 640 x 480 aerial photo (2 x 2 chroma, as a camera writes it) cut into
// TPG tiles of 256 and of 64 pixels, decoded whole at full size on one
// core, beside the same tiles decoded straight by libjpeg from memory (each
// tile's complete stream, default settings, a tile at a time into its place
// in the picture). The ratio of the figures of one run is what the tiled
// path costs over the tiles' own decoding.
//
//   BM_TiledPhotoDecoder/side  TpgOpen, TpgDecompress of the whole picture, TpgClose
//   BM_TiledPhotoReader/side   the image reader's first look at it (tile caches
//                              emptied): decoded and drawn 1:1 into a 640 x 480
//                              RGB565 picture
//   BM_TiledPhotoLibjpeg/side  the reference: the tile streams through libjpeg
//   BM_TiledPhotoOwnProcesses/side  the decoder and the reference each in a
//                              process of its own, three times in turn: the
//                              least CPU time of each a picture, and their ratio
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "imaging/reader/iit_reader.h"
#include "imaging/tests/jpg_test_streams.h"
#include "imaging/tests/tpg_test_files.h"
#include "imaging/toolkit/iit_toolkit.h"
#include "imaging/tpg/tpg_decoder.h"
#include "tools/common/bench_own_process.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;

// Fields, roads and grain, as a photo compresses.
void AerialPixel(int x, int y, uint8_t rgb[3])
{
  uint32_t seed = (uint32_t)(x * 7919 + y * 104729) * 2654435761u;
  int noise = (int)((seed >> 16) & 31) - 16;
  int field = ((x / 37 + y / 53) & 1) ? 40 : 0;
  auto clamp = [](int v) { return (uint8_t)(v < 0 ? 0 : v > 255 ? 255 : v); };
  rgb[0] = clamp(x * 200 / kWidth + field + noise);
  rgb[1] = clamp(y * 200 / kHeight + noise);
  rgb[2] = clamp(((x + y) & 0x7F) + field + noise);
}

struct Photo {
  std::string path;
  struct Tile {
    int x, y, w, h;
    std::vector<uint8_t> stream;  // the whole JPEG stream of the tile
  };
  std::vector<Tile> tiles;
};

const Photo &TiledPhoto(int side)
{
  static jpg_test::TempFolder folder;
  static Photo photos[2];
  Photo &photo = photos[side == 256 ? 0 : 1];
  if (!photo.path.empty()) return photo;
  tpg_test::Recipe recipe;
  recipe.width = kWidth;
  recipe.height = kHeight;
  recipe.tileSide = side;
  recipe.pixel = AerialPixel;
  recipe.quality = 88;
  recipe.subsampled = true;
  photo.path = folder.Write("aerial-" + std::to_string(side) + ".tpg", tpg_test::Build(recipe));
  for (int y = 0; y < kHeight; y += side)
    for (int x = 0; x < kWidth; x += side) {
      int w = std::min(side, kWidth - x), h = std::min(side, kHeight - y);
      photo.tiles.push_back({x, y, w, h, tpg_test::EncodeTile(x, y, w, h, AerialPixel, 88, true)});
    }
  return photo;
}

// TpgOpen, the whole picture decoded, TpgClose; false when it failed.
bool DecodeTiled(const Photo &photo, std::vector<uint8_t> *px)
{
  itlImage image = {px->data(), kWidth, kHeight, 3, (int32_t)px->size()};
  itlRect region = {0, 0, kWidth, kHeight};
  int32_t anyData = 0;
  bool ok = TpgOpen(photo.path.c_str()) && TpgDecompress(&image, &region, 1, &anyData) && anyData;
  TpgClose();
  benchmark::DoNotOptimize(px->data());
  return ok;
}

// The tile streams through libjpeg into their places in the picture.
void DecodeWithLibjpeg(const Photo &photo, std::vector<uint8_t> *px)
{
  const size_t stride = (size_t)kWidth * 3;
  for (const Photo::Tile &tile : photo.tiles) {
    jpeg_decompress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_decompress(&c);
    jpeg_mem_src(&c, tile.stream.data(), (unsigned long)tile.stream.size());
    jpeg_read_header(&c, TRUE);
    jpeg_start_decompress(&c);
    while (c.output_scanline < c.output_height) {
      // As many rows a call as libjpeg gives; rows past the tile's
      // bottom are never written.
      JSAMPROW rows[16];
      int left = (int)(c.output_height - c.output_scanline);
      for (int i = 0; i < 16; i++) {
        int y = tile.y + (int)c.output_scanline + std::min(i, left - 1);
        rows[i] = px->data() + (size_t)y * stride + (size_t)tile.x * 3;
      }
      jpeg_read_scanlines(&c, rows, 16);
    }
    jpeg_finish_decompress(&c);
    jpeg_destroy_decompress(&c);
  }
  benchmark::DoNotOptimize(px->data());
}

void BM_TiledPhotoDecoder(benchmark::State &state)
{
  const Photo &photo = TiledPhoto((int)state.range(0));
  std::vector<uint8_t> px((size_t)kWidth * kHeight * 3);
  for (auto _ : state) {
    if (!DecodeTiled(photo, &px)) {
      state.SkipWithError("decode failed");
      break;
    }
  }
}
BENCHMARK(BM_TiledPhotoDecoder)->Arg(256)->Arg(64)->Unit(benchmark::kMicrosecond);

void BM_TiledPhotoReader(benchmark::State &state)
{
  const int side = (int)state.range(0);
  const Photo &photo = TiledPhoto(side);
  if (InitializeIIToolkit() != QMX_SUCCESS) {
    state.SkipWithError("toolkit not started");
    return;
  }
  std::vector<uint8_t> px((size_t)kWidth * kHeight * 2);
  itlImage screen = {px.data(), kWidth, kHeight, 2, (int32_t)px.size()};
  for (auto _ : state) {
    state.PauseTiming();
    iitEmptyCache(side);
    state.ResumeTiming();
    itlRect s = {0, 0, kWidth, kHeight}, d = s;
    if (iitReadImage(photo.path.c_str(), &screen, &s, &d) != 0) {
      state.SkipWithError("read failed");
      break;
    }
    benchmark::DoNotOptimize(px.data());
  }
  ShutdownIIT();
}
BENCHMARK(BM_TiledPhotoReader)->Arg(256)->Arg(64)->Unit(benchmark::kMicrosecond);

void BM_TiledPhotoLibjpeg(benchmark::State &state)
{
  const Photo &photo = TiledPhoto((int)state.range(0));
  std::vector<uint8_t> px((size_t)kWidth * kHeight * 3);
  for (auto _ : state) DecodeWithLibjpeg(photo, &px);
}
BENCHMARK(BM_TiledPhotoLibjpeg)->Arg(256)->Arg(64)->Unit(benchmark::kMicrosecond);

// The two sides of each tile size, for a process of their own.
[[maybe_unused]] const bool kSides = [] {
  static std::vector<uint8_t> px((size_t)kWidth * kHeight * 3);
  for (int side : {256, 64}) {
    const std::string size = std::to_string(side);
    auto setUp = [side] { return !TiledPhoto(side).tiles.empty(); };
    bench_AddSide({"tiled/tpg/" + size, setUp, [side] { return DecodeTiled(TiledPhoto(side), &px); }, nullptr});
    bench_AddSide({"tiled/libjpeg/" + size, setUp,
                   [side] {
                     DecodeWithLibjpeg(TiledPhoto(side), &px);
                     return true;
                   },
                   nullptr});
  }
  return true;
}();

void BM_TiledPhotoOwnProcesses(benchmark::State &state)
{
  constexpr int kRounds = 300;
  const std::string size = std::to_string(state.range(0));
  std::vector<BenchSideFigures> best;
  for (auto _ : state) {
    if (!bench_BestInOwnProcesses({"tiled/tpg/" + size, "tiled/libjpeg/" + size}, kRounds, 3, false, &best)) {
      state.SkipWithError("a side in a process of its own failed");
      return;
    }
  }
  state.counters["tpg_us_a_picture"] = best[0].cpuSeconds * 1e6 / kRounds;
  state.counters["libjpeg_us_a_picture"] = best[1].cpuSeconds * 1e6 / kRounds;
  state.counters["ratio"] = best[1].cpuSeconds > 0 ? best[0].cpuSeconds / best[1].cpuSeconds : 0;
}
BENCHMARK(BM_TiledPhotoOwnProcesses)->Arg(256)->Arg(64)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
