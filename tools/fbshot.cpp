// Writes the host tree's frame buffer as a PNG picture.
//
//   fbshot OUT.png            (the tree is PLOTTER_ROOT; OUT's folder is made)
//
// The frame buffer "/dev/fb" holds RGB565 pixels row after row, in the mode
// that the tree states (dev/fb.mode, 480 x 234 x 16 by default).
#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "kernel/sys_board.h"
#include "kernel/sys_path.h"

namespace {

bool read_all(int fd, std::vector<uint8_t> &bytes)
{
  size_t got = 0;
  while (got < bytes.size()) {
    ssize_t n = pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  return true;
}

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
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    std::fprintf(stderr, "fbshot: %s: %s\n", path.c_str(), std::strerror(errno));
    return 1;
  }
  struct fb_var_screeninfo mode;
  if (sys_FB_GetMode(fd, &mode) != 0 || mode.bits_per_pixel != 16) {
    std::fprintf(stderr, "fbshot: %s: no 16-bit frame-buffer mode\n", path.c_str());
    close(fd);
    return 1;
  }
  const uint32_t w = mode.xres, h = mode.yres;
  std::vector<uint8_t> raw(static_cast<size_t>(w) * h * 2);
  bool ok = read_all(fd, raw);
  close(fd);
  if (!ok) {
    std::fprintf(stderr, "fbshot: %s is shorter than %u x %u pixels\n", path.c_str(), w, h);
    return 1;
  }
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) {
    unsigned p = raw[2 * i] | (raw[2 * i + 1] << 8);  // little-endian RGB565
    unsigned r = (p >> 11) & 0x1F, g = (p >> 5) & 0x3F, b = p & 0x1F;
    rgb[3 * i] = static_cast<uint8_t>((r << 3) | (r >> 2));
    rgb[3 * i + 1] = static_cast<uint8_t>((g << 2) | (g >> 4));
    rgb[3 * i + 2] = static_cast<uint8_t>((b << 3) | (b >> 2));
  }
  std::filesystem::path folder = std::filesystem::path(argv[1]).parent_path();
  std::error_code made;
  if (!folder.empty()) std::filesystem::create_directories(folder, made);
  if (made || !write_png(argv[1], w, h, rgb)) {
    std::fprintf(stderr, "fbshot: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
