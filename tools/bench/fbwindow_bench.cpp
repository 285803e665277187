// The window tool on a virtual X server: the delay from a change of the
// frame buffer to its picture in the window (read back from the X server),
// and the processor time the tool takes while the picture is still.
//
//   build/tools_bench      (needs Xvfb and xdotool, as setup.sh installs)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "tools/common/tl_framebuffer.h"
#include "tools/tests/x_display.h"

namespace {

using namespace xtest;

constexpr uint32_t kWidth = 480, kHeight = 234;

// One virtual display, tree and window for all the benchmarks.
struct Bench {
  std::unique_ptr<VirtualDisplay> display;
  std::unique_ptr<HostTree> tree;
  int keypad = -1, encoder = -1;  // read, as by a plotter: no notice in the window
  pid_t tool = -1;
  Display *x = nullptr;
  Window window = 0;
  std::string error;

  Bench()
  {
    if (!OnPath({"Xvfb", "xdotool"})) {
      error = "no Xvfb or xdotool";
      return;
    }
    display = std::make_unique<VirtualDisplay>();
    tree = std::make_unique<HostTree>();
    if (!display->ready() || !tree->ready()) {
      error = "no virtual display or tree";
      return;
    }
    keypad = open(tree->path("dev/keypad").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    encoder = open(tree->path("dev/encoder").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    tree->fill(kWidth, kHeight, 7, 0);
    tool = Spawn({BuiltProgram("fbwindow"), "--scale", "1"});
    std::string id = WindowOfProcess(tool);
    x = XOpenDisplay(nullptr);
    if (id.empty() || x == nullptr) {
      error = "no window";
      return;
    }
    window = static_cast<Window>(std::stoul(id));
  }
  ~Bench()
  {
    if (x != nullptr) XCloseDisplay(x);
    Stop(tool);
    if (keypad >= 0) close(keypad);
    if (encoder >= 0) close(encoder);
  }

  // The window's pixel at (px, py) as 0xRRGGBB.
  unsigned long pixel(int px, int py)
  {
    XImage *image = XGetImage(x, window, px, py, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return ~0ul;
    unsigned long p = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return p;
  }

  // Processor time of the tool so far, in clock ticks.
  long cpu_ticks() const
  {
    std::ifstream in("/proc/" + std::to_string(tool) + "/stat");
    std::string line;
    std::getline(in, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
      if (i == 14) utime = std::stol(field);
      if (i == 15) stime = std::stol(field);
    }
    return utime + stime;
  }
};

Bench &Shared()
{
  static Bench bench;
  return bench;
}

// Every iteration paints the whole frame buffer in a new colour at some
// moment and waits until the window's centre shows it.
void BM_DisplayDelay(benchmark::State &state)
{
  Bench &b = Shared();
  if (!b.error.empty()) {
    state.SkipWithError(b.error.c_str());
    return;
  }
  const int fd = open(b.tree->path("dev/fb").c_str(), O_WRONLY | O_CLOEXEC);
  std::vector<uint16_t> frame(kWidth * kHeight);
  uint16_t colour = 0x0841;
  double worst = 0;
  for (auto _ : state) {
    colour = static_cast<uint16_t>(colour * 5 + 0x1863);
    uint8_t rgb[3];
    tl_RGB565Expand(colour, rgb);
    const unsigned long want = static_cast<unsigned long>(rgb[0]) << 16 | rgb[1] << 8 | rgb[2];
    std::fill(frame.begin(), frame.end(), colour);
    // Changes come at any moment, not just after the window has caught up.
    std::this_thread::sleep_for(std::chrono::milliseconds(colour % 37));
    auto start = std::chrono::steady_clock::now();
    if (pwrite(fd, frame.data(), frame.size() * 2, 0) < 0) state.SkipWithError("cannot write dev/fb");
    double seconds = 0;
    while (b.pixel(kWidth / 2, kHeight / 2) != want && seconds < 2) {
      std::this_thread::sleep_for(std::chrono::microseconds(500));
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    worst = std::max(worst, seconds);
    state.SetIterationTime(seconds);
  }
  close(fd);
  state.counters["worst_ms"] = worst * 1000;
}
BENCHMARK(BM_DisplayDelay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

// The tool's processor time over five seconds of a still picture, in per
// cent of one core.
void BM_IdleCpu(benchmark::State &state)
{
  Bench &b = Shared();
  if (!b.error.empty()) {
    state.SkipWithError(b.error.c_str());
    return;
  }
  const double period = 5.0;
  for (auto _ : state) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the last change shown
    long before = b.cpu_ticks();
    std::this_thread::sleep_for(std::chrono::duration<double>(period));
    long used = b.cpu_ticks() - before;
    state.SetIterationTime(period);
    state.counters["cpu_percent"] = 100.0 * static_cast<double>(used) / sysconf(_SC_CLK_TCK) / period;
  }
}
BENCHMARK(BM_IdleCpu)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
