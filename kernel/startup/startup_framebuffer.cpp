// The start-up mapping of the display's frame buffer.
#include <fcntl.h>
#include <linux/fb.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "kernel/devices/sys_board.h"
#include "kernel/utilities/smartcpy.h"
#include "kernel/devices/sys_io.h"

// Device code of a frame buffer that cannot be opened, queried or mapped.
static const QMX_Status FB_FATAL = 11u | QMX_DEVICE_LAYER;

QMX_Status Smartcpy_Init(void)
{
  int fd = sys_OpenPath("/dev/fb", O_RDWR);
  if (fd < 0) {
    std::printf("Fb open call failed\n");
    return FB_FATAL;
  }

  fb_var_screeninfo vinfo{};
  if (sys_FB_GetMode(fd, &vinfo) != 0) {
    std::printf("ioctl call to get vinfo failed\n");
    close(fd);
    return FB_FATAL;
  }
  // Rows of a device may be longer than the visible width; a plain file in
  // a host tree has no padding.
  size_t row = (size_t)vinfo.xres * (vinfo.bits_per_pixel / 8);
  fb_fix_screeninfo finfo{};
  if (ioctl(fd, FBIOGET_FSCREENINFO, &finfo) == 0 && finfo.line_length > row) {
    row = finfo.line_length;
  }
  size_t bytes = row * vinfo.yres;

  // A frame buffer that is a plain file must hold the whole screen: pixels
  // past its end would fault at the first copy.
  struct stat st;
  const bool plain = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  bool short_file = plain && (size_t)st.st_size < bytes;
  void *pixels =
      bytes == 0 || short_file ? MAP_FAILED : mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  close(fd);
  if (pixels == MAP_FAILED) {
    std::printf("Fb mmap call failed\n");
    return FB_FATAL;
  }
  // A plain file still holds the last picture of the run before; a new
  // run starts on a dark screen, as the board's display after power-up.
  if (plain) std::memset(pixels, 0, bytes);
  Smartcpy_SetFrameBuffer((uint16_t *)pixels, (int32_t)vinfo.xres, (int32_t)vinfo.yres, (int32_t)vinfo.bits_per_pixel,
                          (int32_t)row);
  FrameBuffer.fd = -1;
  return QMX_SUCCESS;
}
