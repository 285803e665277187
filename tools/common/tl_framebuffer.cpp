/*
 * Takes one picture of the tree's frame buffer. The mode is read from the open descriptor first,
 * since it sizes the pixel buffer; the bytes then go straight into that buffer and are put into
 * host order in place.
 */
#include "tools/common/tl_framebuffer.h"

#include <endian.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "kernel/devices/sys_board.h"
#include "kernel/devices/sys_path.h"

namespace {

bool read_all(int fd, uint8_t *bytes, size_t size)
{
  size_t got = 0;
  while (got < size) {
    // A short read goes on at offset `got`. End of file (0) before `size` bytes is a failure,
    // which tl_FB_Read reports as TL_FB_SHORT.
    ssize_t n = pread(fd, bytes + got, size - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

TlFrame tl_FB_Read(TlPicture *picture)
{
  std::string path = sys_HostPath("/dev/fb");
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return TL_FB_MISSING;
  struct fb_var_screeninfo mode;
  if (sys_FB_GetMode(fd, &mode) != 0 || mode.bits_per_pixel != 16) {
    close(fd);
    return TL_FB_BAD_MODE;
  }
  picture->width = mode.xres;
  picture->height = mode.yres;
  picture->pixels.resize(static_cast<size_t>(mode.xres) * mode.yres);
  bool whole =
      read_all(fd, reinterpret_cast<uint8_t *>(picture->pixels.data()), picture->pixels.size() * sizeof(uint16_t));
  close(fd);
  if (!whole) return TL_FB_SHORT;
  if constexpr (__BYTE_ORDER != __LITTLE_ENDIAN)
    for (uint16_t &p : picture->pixels) p = le16toh(p);
  return TL_FB_OK;
}
