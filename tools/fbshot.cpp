// Writes the host tree's frame buffer as a PNG picture.
//
//   fbshot OUT.png            (the tree is PLOTTER_ROOT)
//
// The frame buffer "/dev/fb" holds RGB565 pixels row after row, in the mode
// that the tree states (dev/fb.mode, 480 x 234 x 16 by default).
#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/sys_path.h"
#include "tools/common/tl_framebuffer.h"

namespace {

bool write_png(const char *out, uint32_t width, uint32_t height, const std::vector<uint8_t> &rgb)
{
  FILE *f = std::fopen(out, "wb");
  if (f == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (uint32_t y = 0; y < height; ++y)
    png_write_row(png, const_cast<png_bytep>(rgb.data() + static_cast<size_t>(y) * width * 3));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

}  // namespace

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
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (size_t i = 0; i < picture.pixels.size(); ++i) tl_RGB565Expand(picture.pixels[i], &rgb[3 * i]);
  if (!write_png(argv[1], w, h, rgb)) {
    std::fprintf(stderr, "fbshot: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
