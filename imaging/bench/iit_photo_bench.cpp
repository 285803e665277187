// A 12-megapixel aerial photo (4000 x 3000, textured so that it compresses
// like a real one) shown through the image reader on one core: the whole
// photo into the 480 x 234 screen, and a 1:1 region of 480 x 234 from its
// middle. Both are far larger than the 3 MB load buffer.
#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "imaging/reader/iit_reader.h"
#include "imaging/toolkit/iit_toolkit.h"

namespace {

// Times the image reader on a synthetic photo that is written once and then shared by both
// benchmarks. PhotoPath builds the JPEG on its first call and keeps the path in a static, so Read
// fetches it before its timed loop and encoding is never measured. Read then starts the toolkit,
// reads the chosen source rectangle into a two-byte-a-pixel screen on each iteration, and stops
// the toolkit after the loop.
const std::string &PhotoPath()
{
  static std::string path;
  if (!path.empty()) return path;
  char pattern[] = "/tmp/plotter-photo-XXXXXX";
  const char *dir = mkdtemp(pattern);
  path = std::string(dir != nullptr ? dir : "/tmp") + "/aerial-12mp.jpg";
  FILE *f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return path;
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  jpeg_stdio_dest(&c, f);
  const int w = 4000, h = 3000;
  c.image_width = w;
  c.image_height = h;
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 88, TRUE);
  jpeg_start_compress(&c, TRUE);
  std::vector<uint8_t> row((size_t)w * 3);
  uint32_t seed = 12345;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The seed starts from a constant and wraps modulo 2^32, so each run encodes the same
      // pixels.
      seed = seed * 1103515245u + 12345u;
      // Five bits give 0 to 31, shifted to -16 to 15.
      int noise = (int)((seed >> 16) & 31) - 16;
      int field = ((x / 37 + y / 53) & 1) ? 40 : 0;  // fields and roads
      // Dark pixels need the lower bound: 0 + 0 - 16 would wrap to 240 as a byte.
      auto clamp = [](int v) { return (uint8_t)(v < 0 ? 0 : v > 255 ? 255 : v); };
      row[(size_t)x * 3] = clamp(x * 200 / w + field + noise);
      row[(size_t)x * 3 + 1] = clamp(y * 200 / h + noise);
      row[(size_t)x * 3 + 2] = clamp(((x + y) & 0x7F) + field + noise);
    }
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::fclose(f);
  return path;
}

void Read(benchmark::State &state, itlRect src)
{
  const std::string &path = PhotoPath();
  if (InitializeIIToolkit() != QMX_SUCCESS) {
    state.SkipWithError("toolkit not started");
    return;
  }
  iitSetInterpolationMethod(ITL_BILINEAR);
  std::vector<uint8_t> px(480 * 234 * 2);
  itlImage screen{px.data(), 480, 234, 2, (int32_t)px.size()};
  for (auto _ : state) {
    // Fresh rectangles each time, since the reader takes them by non-const pointer and may change
    // them.
    itlRect s = src, d = {0, 0, 480, 234};
    if (iitReadImage(path.c_str(), &screen, &s, &d) != 0) {
      state.SkipWithError("read failed");
      break;
    }
    benchmark::DoNotOptimize(px.data());
  }
  state.counters["file_MB"] = (double)std::filesystem::file_size(path) / 1e6;
  state.counters["load_buffer_MB"] = gIITLoadBufferSize / 1e6;
  ShutdownIIT();
}

void BM_Photo12MpWholeOnScreen(benchmark::State &state) { Read(state, {0, 0, 4000, 3000}); }
BENCHMARK(BM_Photo12MpWholeOnScreen)->Unit(benchmark::kMillisecond);

// Centred: (4000 - 480) / 2 = 1760 and (3000 - 234) / 2 = 1383.
void BM_Photo12MpRegionOneToOne(benchmark::State &state) { Read(state, {1760, 1383, 480, 234}); }
BENCHMARK(BM_Photo12MpRegionOneToOne)->Unit(benchmark::kMillisecond);

}  // namespace
