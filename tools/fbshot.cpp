// Writes the host tree's frame buffer as a PNG picture.
//
//   fbshot OUT.png            (the tree is PLOTTER_ROOT; OUT's folder is made)
//
// The frame buffer "/dev/fb" holds RGB565 pixels row after row, in the mode
// that the tree states (dev/fb.mode, 480 x 234 x 16 by default).

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "kernel/devices/sys_path.h"
#include "tools/common/tl_framebuffer.h"
#include "tools/common/tl_png.h"

int main(int argc, char **argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: fbshot OUT.png   (reads $PLOTTER_ROOT/dev/fb)\n");
    return 2;
  }
  std::string path = sys_HostPath("/dev/fb");
  TlPicture picture;
  switch (tl_FB_Read(&picture)) {
    case TL_FB_OK: break;
    case TL_FB_MISSING:
      std::fprintf(stderr, "fbshot: %s: %s\n", path.c_str(), std::strerror(errno));
      return 1;
    case TL_FB_BAD_MODE:
      std::fprintf(stderr, "fbshot: %s: no 16-bit frame-buffer mode\n", path.c_str());
      return 1;
    case TL_FB_SHORT:
      std::fprintf(stderr, "fbshot: %s is shorter than %u x %u pixels\n", path.c_str(),
                   picture.width, picture.height);
      return 1;
  }
  const uint32_t w = picture.width, h = picture.height;
  std::filesystem::path folder = std::filesystem::path(argv[1]).parent_path();
  std::error_code made;
  if (!folder.empty()) std::filesystem::create_directories(folder, made);
  const auto pixel = [&](int32_t x, int32_t y) { return picture.pixels[y * w + x]; };
  if (made || !tl_png_Write(argv[1], static_cast<int32_t>(w), static_cast<int32_t>(h), pixel)) {
    std::fprintf(stderr, "fbshot: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
