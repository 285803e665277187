// Hot paths of the graphics library: lines, the mask fill of a large
// polygon and the screen copy, on a picture of the display's size.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "gui/gui.h"
#include "kernel/utilities/smartcpy.h"

namespace {

// Size shared by the benchmarks, apart from BM_ClearPicture, which takes its side from its
// argument.
constexpr int32_t kWidth = 480, kHeight = 234;

struct Picture {
  std::vector<uint32_t> words;
  GrContext gc{};
  // Two 16-bit pixels share a word and an odd width is rounded up: 480 columns take 240 words a
  // row, 481 would take 241.
  Picture() : words(static_cast<size_t>(kHeight) * ((kWidth + 1) / 2))
  {
    // The context is given the address of the buffer, so words must not be resized afterwards.
    gr_InitGC(&gc, kWidth, kHeight, words.data());
  }
};

void BM_SolidLines(benchmark::State &state)
{
  Picture p;
  int64_t pixels = 0;
  for (auto _ : state) {
    for (int32_t i = 0; i < 64; ++i) {
      // Both ends stay inside the picture, so no line needs clipping: i = 0 runs from (0, 0) to
      // (479, 233), i = 63 from (441, 0) to (164, 233).
      gr_SetAbsPenPos(&p.gc, i * 7 % kWidth, 0);
      gr_DrawAbsLine(&p.gc, kWidth - 1 - i * 5 % kWidth, kHeight - 1);
      pixels += kHeight;
    }
  }
  // kIsRate divides by the measured time, so the value has to be the total over all iterations.
  state.counters["pixels/s"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolidLines);

void BM_ClippedLongLines(benchmark::State &state)
{
  Picture p;
  gr_SetClipArea(&p.gc, 20, 20, kWidth - 40, kHeight - 40);
  for (auto _ : state) {
    for (int32_t i = 0; i < 64; ++i) {
      // Both ends lie outside the picture while the line crosses it, so each line is cut twice; i
      // = 0 runs from (-500, -300) to (880, 434).
      gr_SetAbsPenPos(&p.gc, -500 + i, -300);
      gr_DrawAbsLine(&p.gc, kWidth + 400, kHeight + 200 - i);
    }
  }
  state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_ClippedLongLines);

void BM_PatternedLines(benchmark::State &state)
{
  Picture p;
  gr_SetPatternType(&p.gc, 0);
  gr_SetPatternIndex(&p.gc, 13);
  gr_SetPatternStatus(&p.gc, 1);
  for (auto _ : state) {
    for (int32_t i = 0; i < 64; ++i) {
      // The lines cross like a fan: i = 0 goes from row 0 to row 233, i = 63 from row 189 to row
      // 44, so both slopes are covered.
      gr_SetAbsPenPos(&p.gc, 0, i * 3);
      gr_DrawAbsLine(&p.gc, kWidth - 1, kHeight - 1 - i * 3);
    }
  }
  state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_PatternedLines);

// A star of n vertices over the whole picture (or, with a second argument
// of 1, a disc of n vertices: long runs). The scan conversion and the
// draw pass are timed apart; the draw pass is set beside a memset of the
// same number of pixels in the same run (draw_vs_memset: how many times
// slower), and scan_us_per_1k_vertices shows how the scan conversion grows.
void BM_MaskFillLargePolygon(benchmark::State &state)
{
  std::vector<GrPoint> ring;
  const int32_t n = static_cast<int32_t>(state.range(0));
  // The n + 1 points repeat the first one at the end, because gr_PolyFillAddVertices joins only
  // neighbouring points and does not close the ring. It refuses the whole ring if its points
  // exceed GR_POLYFILL_EDGES_MAX, so larger arguments must respect that limit.
  for (int32_t i = 0; i <= n; ++i) {
    const double a = 2 * M_PI * (i % n) / n;
    // The star alternates radii of 240 and 144 and so reaches above and below the picture; the
    // disc's 115.2 fits within the half height of 117. The star needs an even n, or its closing
    // point would get the other radius.
    const double r = state.range(1) ? 0.24 * kWidth : (i % 2 ? 0.3 : 0.5) * kWidth;
    ring.push_back(
        {static_cast<int32_t>(kWidth / 2 + r * std::cos(a)), static_cast<int32_t>(kHeight / 2 + r * std::sin(a))});
  }
  Picture p;
  auto pf = std::make_unique<PolyFillContext>();
  // One bit a pixel: 480 columns give 15 words a row. gr_PolyFillInit clears the mask.
  std::vector<uint32_t> mask(static_cast<size_t>(kHeight) * ((kWidth + 31) / 32));
  gr_PolyFillInit(pf.get(), kWidth, kHeight, mask.data());
  std::vector<uint16_t> plain(static_cast<size_t>(kWidth) * kHeight);
  double scan = 0, draw = 0, fill = 0;
  int64_t pixels = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    // Clearing is needed on each pass because spans toggle bits: the same polygon scanned over its
    // old mask would erase itself. With no box given, the scan builds one from its spans, and the
    // next clear wipes just that box.
    gr_PolyFillStart(pf.get(), nullptr, 1);
    gr_PolyFillAddVertices(pf.get(), ring.data(), static_cast<int32_t>(ring.size()));
    gr_PolyFillProcess(pf.get());
    const auto t1 = Clock::now();
    gr_PolyFillDraw(pf.get(), &p.gc, 0x07E0);
    // Makes the compiler finish the writes to memory before the clock is read.
    benchmark::ClobberMemory();
    const auto t2 = Clock::now();
    // The pixels the draw pass wrote, counted once.
    if (pixels == 0)
      for (uint32_t w : mask) pixels += __builtin_popcount(w);
    // Two bytes a pixel; the mask has exactly 480 bits a row, so the count cannot exceed what
    // plain holds.
    std::memset(plain.data(), static_cast<int>(state.iterations() & 0xFF), static_cast<size_t>(pixels) * 2);
    benchmark::ClobberMemory();
    const auto t3 = Clock::now();
    scan += std::chrono::duration<double>(t1 - t0).count();
    draw += std::chrono::duration<double>(t2 - t1).count();
    fill += std::chrono::duration<double>(t3 - t2).count();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["scan_us"] = scan / runs * 1e6;
  state.counters["scan_us_per_1k_vertices"] = scan / runs * 1e6 * 1000 / n;
  // pixels holds the count of a single pass, so it is multiplied by the runs to match the summed
  // time.
  state.counters["draw_px/s"] = static_cast<double>(pixels) * runs / draw;
  state.counters["memset_px/s"] = static_cast<double>(pixels) * runs / fill;
  state.counters["draw_vs_memset"] = draw / fill;
}
BENCHMARK(BM_MaskFillLargePolygon)->ArgsProduct({{250, 1000, 4000, 8000}, {0, 1}});

// Clearing a picture with a rectangle fill against a memset of its bytes.
void BM_ClearPicture(benchmark::State &state)
{
  const int32_t side = static_cast<int32_t>(state.range(0));
  std::vector<uint32_t> words(static_cast<size_t>(side) * ((side + 1) / 2));
  GrContext gc{};
  gr_InitGC(&gc, side, side, words.data());
  const uint16_t colour = static_cast<uint16_t>(state.range(1));
  gr_SetColor(&gc, colour);
  double rect = 0, plain = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    gr_DrawRectangle(&gc, 0, 0, side, side);
    benchmark::ClobberMemory();
    const auto t1 = Clock::now();
    // For the even sides used, this is exactly the picture: 512 * 256 words of 4 bytes equal 512 *
    // 512 pixels of 2.
    std::memset(words.data(), static_cast<int>(state.iterations() & 0xFF), words.size() * 4);
    benchmark::ClobberMemory();
    const auto t2 = Clock::now();
    rect += std::chrono::duration<double>(t1 - t0).count();
    plain += std::chrono::duration<double>(t2 - t1).count();
  }
  state.counters["rect_vs_memset"] = rect / plain;
}
// The two bytes of 0x0000 and 0xFFFF are equal, so a bytewise fill could produce them; 0x07E0 can
// only be written as whole pixels.
BENCHMARK(BM_ClearPicture)->Args({512, 0x0000})->Args({512, 0x07E0})->Args({480, 0xFFFF});

// A rectangle that does not cover whole rows: every row is a span.
void BM_SpanRectangle(benchmark::State &state)
{
  Picture p;
  gr_SetColor(&p.gc, 0x1234);
  for (auto _ : state) {
    // Columns 3 to 476 are filled, so each row begins in the middle of a two-pixel word and leaves
    // three columns free on either side.
    gr_DrawRectangle(&p.gc, 3, 0, kWidth - 6, kHeight);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * (kWidth - 6) * kHeight * 2);
}
BENCHMARK(BM_SpanRectangle);

void BM_CopyScreen(benchmark::State &state)
{
  Picture src, dst;
  const int32_t shift = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    // The width is two short of the picture so that a shift of 1 still reads inside the source,
    // columns 1 to 478.
    gr_CopyScreen(&src.gc, shift, 0, kWidth - 2, kHeight, &dst.gc, 0, 0);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * (kWidth - 2) * kHeight * 2);
}
// With 0, source and target pixels sit in the same half of their words; with 1 they sit in
// opposite halves.
BENCHMARK(BM_CopyScreen)->Arg(0)->Arg(1);

void BM_CopyToFrameBuffer(benchmark::State &state)
{
  std::vector<uint16_t> fb(static_cast<size_t>(kWidth) * kHeight);
  Smartcpy_SetFrameBuffer(fb.data(), kWidth, kHeight, 16);
  Picture src, screen;
  gr_SetVideoGraphMode(&screen.gc);
  for (auto _ : state) {
    gr_CopyScreen(&src.gc, 0, 0, kWidth, kHeight, &screen.gc, 0, 0);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 2);
  // The frame buffer setting outlives this function but fb does not, so it is withdrawn before the
  // vector is freed.
  Smartcpy_SetFrameBuffer(nullptr, 0, 0, 0);
}
BENCHMARK(BM_CopyToFrameBuffer);

void BM_RotateScreen(benchmark::State &state)
{
  Picture src, dst;
  RotContext rot;
  // rot is declared without a value, so the reset comes before the source, centre and angle are
  // set.
  gr_ResetRotationContext(&rot);
  gr_SetRotationAreaSource(&rot, &src.gc);
  gr_SetCenterOfRotation(&rot, kWidth / 2, kHeight / 2);
  gr_SetRotationAngle(&rot, 30);
  for (auto _ : state) gr_RotateScreen(&dst.gc, &rot);
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_RotateScreen);

}  // namespace
