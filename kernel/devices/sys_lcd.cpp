// Console mode, LCD power and the device layer's frame buffer.
#include <fcntl.h>
#include <linux/kd.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "kernel/utilities/qmx_clock.h"
#include "kernel/devices/sys_board.h"
#include "kernel/devices/sys_io.h"
#include "kernel/devices/sys_path.h"

// A descriptor of -1 marks the buffer as closed. sys_FB_Open fills every field in one assignment
// and sys_FB_Close resets them together, so the other functions test fd before using the mapping.
sys_FrameBuffer framebuffer = {-1, nullptr, 0, 0, 0, 0, 0};

namespace {

const char kConsole[] = "/dev/tty0";
const char kLcdPower[] = "/sys/devices/platform/s3c2410-lcd/power/state";
const char kFrameBuffer[] = "/dev/fb";
const char kFrameBufferMode[] = "/dev/fb.mode";

// Mode of a console that is a plain file: kept, not switched.
int console_mode = 0;

}  // namespace

// ---- Console and LCD --------------------------------------------------------------

int sys_Set_LCD_mode(int mode)
{
  int fd = sys_OpenPath(kConsole, O_RDONLY);
  if (fd < 0) return SYS_ERR_LCD;
  int r = 0;
  // Only a terminal understands the console mode request, so for a plain file the mode is stored
  // and sys_Get_LCD_mode hands it back.
  if (isatty(fd))
    r = ioctl(fd, KDSETMODE, mode);
  else
    console_mode = mode;
  if (close(fd) != 0) r = -1;
  return r == 0 ? 0 : SYS_ERR_LCD;
}

int sys_Get_LCD_mode(int *out)
{
  if (out == nullptr) return SYS_ERR_LCD;
  int fd = sys_OpenPath(kConsole, O_RDONLY);
  if (fd < 0) return SYS_ERR_LCD;
  int r = 0;
  if (isatty(fd)) {
    int mode = 0;
    r = ioctl(fd, KDGETMODE, &mode);
    if (r == 0) *out = mode;
  } else {
    *out = console_mode;
  }
  close(fd);
  return r == 0 ? 0 : SYS_ERR_LCD;
}

int sys_LCD_On_Off(int on)
{
  // The power file counts the other way round: on = 1 writes "0" and on = 0 writes "1". Only the
  // low byte matters, so 256 also switches off.
  unsigned value = (static_cast<unsigned>(on) & 0xFF) ^ 1u;
  char text[8];
  int n = std::snprintf(text, sizeof text, "%u", value);
  if (value == 1) {  // switching off: backlight first
    if (sys_LCD_DriveBackLight(0) != 0) return SYS_ERR_LCD;
    return sys_WriteAttrFile(kLcdPower, text, static_cast<size_t>(n)) == 0 ? 0 : SYS_ERR_LCD;
  }
  // Switching on runs in the opposite order: panel power, a pause, then the backlight. If the
  // power write fails, the backlight is not touched.
  if (sys_WriteAttrFile(kLcdPower, text, static_cast<size_t>(n)) != 0) return SYS_ERR_LCD;
  Qmx_Sleep(1);  // 10 ms for the panel
  return sys_LCD_DriveBackLight(1) == 0 ? 0 : SYS_ERR_LCD;
}

// ---- Frame buffer --------------------------------------------------------------

int sys_FB_GetMode(int fd, struct fb_var_screeninfo *mode)
{
  if (mode == nullptr) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0) return -1;
  // A character device is asked for its own mode; anything else takes it from the mode file below.
  if (S_ISCHR(st.st_mode)) return ioctl(fd, FBIOGET_VSCREENINFO, mode) == 0 ? 0 : -1;

  // These defaults hold only when the mode file cannot be opened. A file that opens must supply
  // all three numbers, such as "800 480 16", or the call fails.
  unsigned width = 480, height = 234, bpp = 16;
  int mf = sys_OpenPath(kFrameBufferMode, O_RDONLY);
  if (mf >= 0) {
    char text[64] = {};
    ssize_t n = read(mf, text, sizeof text - 1);
    close(mf);
    if (n <= 0 || std::sscanf(text, "%u %u %u", &width, &height, &bpp) != 3) return -1;
  }
  // With these limits the largest picture, 8192 * 8192 * 32 = 2^31 bits, still fits the 32-bit
  // product that sys_FB_Open may form.
  if (width == 0 || height == 0 || width > 8192 || height > 8192 || (bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32))
    return -1;
  std::memset(mode, 0, sizeof *mode);
  mode->xres = mode->xres_virtual = width;
  mode->yres = mode->yres_virtual = height;
  mode->bits_per_pixel = bpp;
  return 0;
}

// Maps the frame buffer shared, so stores through *pixels reach the device or file. The caller's
// pointer is cleared first and stays null on every failure, and a second open is refused until
// sys_FB_Close.
int sys_FB_Open(uint32_t width, uint32_t height, uint32_t bpp, int, int rotation, uint16_t **pixels)
{
  if (pixels != nullptr) *pixels = nullptr;
  if (framebuffer.fd >= 0) return SYS_ERR_FB;
  int fd = sys_OpenPath(kFrameBuffer, O_RDWR | O_EXCL);
  if (fd < 0) return SYS_ERR_FB;
  struct fb_var_screeninfo mode;
  if (sys_FB_GetMode(fd, &mode) != 0) {
    close(fd);
    return SYS_ERR_FB;
  }
  // The mode is compared, not set: the caller must ask for exactly what the device reports.
  if (mode.xres != width || mode.yres != height || mode.bits_per_pixel != bpp) {
    close(fd);
    return SYS_ERR_FB_MODE;
  }
  // For 480 x 234 at 16 bits this gives 224640 bytes.
  size_t length = static_cast<size_t>(width) * height * bpp / 8;
  // A plain file must hold the whole picture: a mapping past its end would
  // fault at the first pixel written there.
  struct stat st;
  if (fstat(fd, &st) != 0 || (S_ISREG(st.st_mode) && static_cast<size_t>(st.st_size) < length)) {
    close(fd);
    return SYS_ERR_FB;
  }
  void *map = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (map == MAP_FAILED) {
    close(fd);
    return SYS_ERR_FB;
  }
  framebuffer = {fd, static_cast<uint16_t *>(map), static_cast<uint32_t>(length), width, height, bpp, rotation};
  if (pixels != nullptr) *pixels = framebuffer.pixels;
  return 0;
}

int sys_FB_Close(void)
{
  if (framebuffer.fd < 0) return SYS_ERR_FB;
  int u = munmap(framebuffer.pixels, framebuffer.length);
  int c = close(framebuffer.fd);
  // Reset even when unmapping or closing failed, so a later sys_FB_Open is not refused.
  framebuffer = {-1, nullptr, 0, 0, 0, 0, 0};
  return (u == 0 && c == 0) ? 0 : SYS_ERR_FB;
}

int sys_GetLCDInformation(sys_LCDInformation *record)
{
  if (record == nullptr) return SYS_ERR_LCD;
  // An open frame buffer lends its descriptor, which must stay open; one opened just for this
  // query is closed again and reports rotation 0.
  bool opened_here = framebuffer.fd < 0;
  int fd = opened_here ? sys_OpenPath(kFrameBuffer, O_RDONLY) : framebuffer.fd;
  if (fd < 0) return SYS_ERR_LCD;
  struct fb_var_screeninfo mode;
  int r = sys_FB_GetMode(fd, &mode);
  if (opened_here) close(fd);
  if (r != 0) return SYS_ERR_LCD;
  record->width = mode.xres;
  record->height = mode.yres;
  record->bpp = mode.bits_per_pixel;
  record->reserved = 0;
  record->rotation = opened_here ? 0 : framebuffer.rotation;
  return 0;
}

int sys_LCD_Clear(void)
{
  if (framebuffer.fd < 0 || framebuffer.pixels == nullptr) return SYS_ERR_LCD;
  std::memset(framebuffer.pixels, 0, framebuffer.length);
  return 0;
}

int sys_FB_Write(uint32_t width, uint32_t height, uint32_t bpp, int, int rotation, const void *pixels)
{
  if (framebuffer.fd < 0 || framebuffer.pixels == nullptr) return SYS_ERR_FB;
  // The picture must match the open buffer in size, depth and rotation; an odd address is refused
  // because the pixels are read as 16-bit values.
  if (bpp != 16 || framebuffer.bpp != 16 || width != framebuffer.width || height != framebuffer.height ||
      rotation != framebuffer.rotation || pixels == nullptr || (reinterpret_cast<uintptr_t>(pixels) & 1) != 0)
    return SYS_ERR_FB_MODE;

  const uint16_t *src = static_cast<const uint16_t *>(pixels);
  uint16_t *dst = framebuffer.pixels;
  // Quarter turns copy only the square that fits both ways. At 480 x 234, side is 234: source
  // columns from 234 on are left out.
  const uint32_t w = width, h = height, side = w < h ? w : h;
  switch (rotation) {
  case 0: std::memcpy(dst, src, static_cast<size_t>(w) * h * 2); break;
  // Source row i becomes column w - 1 - i, so at 480 x 234 the first pixel lands at the top right
  // and columns 0 to 245 keep their old content.
  case 1:
    for (uint32_t i = 0; i < side; ++i)
      for (uint32_t j = 0; j < side; ++j) dst[j * w + (w - 1 - i)] = src[i * w + j];
    break;
  case 2:
    // A half turn keeps the dimensions, so the whole picture is copied, its first pixel going to
    // the last position.
    for (uint32_t i = 0; i < h; ++i)
      for (uint32_t j = 0; j < w; ++j) dst[(h - 1 - i) * w + (w - 1 - j)] = src[i * w + j];
    break;
  case 3:
    // Source row i becomes column i, read from the bottom up: the first pixel lands at the bottom
    // left.
    for (uint32_t i = 0; i < side; ++i)
      for (uint32_t j = 0; j < side; ++j) dst[(h - 1 - j) * w + i] = src[i * w + j];
    break;
  default: return SYS_ERR_FB_MODE;
  }
  return 0;
}

// Always null, so callers must not draw through it; the mapped pixels come from sys_FB_Open.
void *hw_GetVideoBufferAddress(void) { return nullptr; }
void hw_SetVideoGraphMode(void) {}
void hw_ResetVideoGraphMode(void) {}
void hw_SetPaletteEntry(uint32_t, uint32_t) {}
