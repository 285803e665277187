// Writes the host tree's frame buffer as a PNG picture.
//
//   fbshot OUT.png            (the tree is PLOTTER_ROOT; OUT's folder is made)
//   fbshot --until X Y COLOUR SECONDS OUT.png
//
// With --until the frame buffer is read again and again (every 0.2 ms) until
// the pixel (X, Y) has the RGB565 colour COLOUR (hex, as 0x000E), and that
// very frame is written: a window that is on the screen for a few
// milliseconds only is caught. Nothing is written and the exit status is 1
// when the colour does not come within SECONDS.
//
// The frame buffer "/dev/fb" holds RGB565 pixels row after row, in the mode
// that the tree states (dev/fb.mode, 480 x 234 x 16 by default).

#include <time.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "kernel/devices/sys_path.h"
#include "tools/common/tl_framebuffer.h"
#include "tools/common/tl_png.h"

namespace {

bool Number(const char *text, int base, long *out)
{
  char *end = nullptr;
  errno = 0;
  *out = std::strtol(text, &end, base);
  return *text != 0 && *end == 0 && errno == 0;
}

double Now()
{
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// No frame buffer: says which tree was looked in and how to name the
// plotter's own (a shell without PLOTTER_ROOT reads the machine's /dev).
void TellMissing(const std::string &path, int error)
{
  const std::string root = sys_RootDir();
  if (root.empty() && std::getenv("PLOTTER_ROOT") == nullptr)
    std::fprintf(stderr,
                 "fbshot: no frame buffer at %s (%s): PLOTTER_ROOT is not set, so the machine's own /dev was read;\n"
                 "  name the plotter's host tree, e.g. PLOTTER_ROOT=$PWD/hosttree build/fbshot OUT.png "
                 "(./hosttree is the tree ./run.sh makes)\n",
                 path.c_str(), std::strerror(error));
  else
    std::fprintf(stderr, "fbshot: no frame buffer at %s (%s): is PLOTTER_ROOT=%s the tree of a running plotter?\n",
                 path.c_str(), std::strerror(error), std::getenv("PLOTTER_ROOT"));
}

}  // namespace

int main(int argc, char **argv)
{
  const bool until = argc == 7 && std::string(argv[1]) == "--until";
  long x = 0, y = 0, colour = 0, seconds = 0;
  if ((argc != 2 && !until) ||
      (until && (!Number(argv[2], 10, &x) || !Number(argv[3], 10, &y) || !Number(argv[4], 16, &colour) ||
                 !Number(argv[5], 10, &seconds) || x < 0 || y < 0 || colour < 0 || colour > 0xFFFF))) {
    std::fprintf(stderr,
                 "usage: fbshot OUT.png   (reads $PLOTTER_ROOT/dev/fb)\n"
                 "       fbshot --until X Y COLOUR SECONDS OUT.png\n");
    return 2;
  }
  const char *out = argv[argc - 1];
  std::string path = sys_HostPath("/dev/fb");
  TlPicture picture;
  const double deadline = Now() + static_cast<double>(seconds);
  for (;;) {
    switch (tl_FB_Read(&picture)) {
    case TL_FB_OK: break;
    case TL_FB_MISSING: TellMissing(path, errno); return 1;
    case TL_FB_BAD_MODE: std::fprintf(stderr, "fbshot: %s: no 16-bit frame-buffer mode\n", path.c_str()); return 1;
    case TL_FB_SHORT:
      std::fprintf(stderr, "fbshot: %s is shorter than %u x %u pixels\n", path.c_str(), picture.width, picture.height);
      return 1;
    }
    if (!until) break;
    if (x >= static_cast<long>(picture.width) || y >= static_cast<long>(picture.height)) {
      std::fprintf(stderr, "fbshot: (%ld, %ld) is off the %u x %u screen\n", x, y, picture.width, picture.height);
      return 2;
    }
    if (picture.pixels[static_cast<size_t>(y) * picture.width + static_cast<size_t>(x)] == colour) break;
    if (Now() > deadline) {
      std::fprintf(stderr, "fbshot: (%ld, %ld) did not turn %04lx within %ld s\n", x, y, colour, seconds);
      return 1;
    }
    const timespec pause = {0, 200000};
    nanosleep(&pause, nullptr);
  }
  const uint32_t w = picture.width, h = picture.height;
  std::filesystem::path folder = std::filesystem::path(out).parent_path();
  std::error_code made;
  if (!folder.empty()) std::filesystem::create_directories(folder, made);
  const auto pixel = [&](int32_t px, int32_t py) { return picture.pixels[py * w + px]; };
  if (made || !tl_png_Write(out, static_cast<int32_t>(w), static_cast<int32_t>(h), pixel)) {
    std::fprintf(stderr, "fbshot: cannot write %s\n", out);
    return 1;
  }
  return 0;
}
