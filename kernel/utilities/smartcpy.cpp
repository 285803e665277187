// The frame buffer record and the rectangle copy into it.
#include "kernel/utilities/smartcpy.h"

#include <cstddef>
#include <cstring>

FrameBufferRecord FrameBuffer = {-1, nullptr, {}};
int32_t FrameBufferXRES = 0;
int32_t FrameBufferYRES = 0;
int32_t FrameBufferBPP = 0;
int32_t FrameBufferLineBytes = 0;

void Smartcpy_SetFrameBuffer(uint16_t *pixels, int32_t width, int32_t height, int32_t bpp, int32_t lineBytes)
{
  FrameBuffer.pixels = pixels;
  FrameBuffer.palette.first = 0;
  FrameBuffer.palette.count = 256;
  FrameBufferXRES = pixels ? width : 0;
  FrameBufferYRES = pixels ? height : 0;
  FrameBufferBPP = pixels ? bpp : 0;
  // A pixel takes 2 bytes, so a shorter line length is raised to width * 2: for width 800, 0
  // becomes 1600 while 1664 is kept.
  FrameBufferLineBytes = !pixels ? 0 : (lineBytes >= width * 2 ? lineBytes : width * 2);
}

void _Smartcpy_Copy(const SmartcpyArea *area)
{
  if (!FrameBuffer.pixels || FrameBufferBPP != 16 || !area || !area->pixels) return;
  int32_t x0 = area->x0, x1 = area->x1, dx = area->dstX;
  if (dx < 0) {
    // Skips the source columns that fall left of the screen: dstX -3 starts 3 columns further
    // right.
    x0 -= dx;
    dx = 0;
  }
  // x1 is inclusive, hence the -1. With 800 columns, dx 790 and source columns 0 to 19, x1 becomes
  // 9 and ten columns remain.
  if (dx + (x1 - x0) >= FrameBufferXRES) x1 = x0 + FrameBufferXRES - 1 - dx;
  if (x1 < x0) return;
  const size_t bytes = static_cast<size_t>(x1 - x0 + 1) * 2;
  const unsigned char *src = reinterpret_cast<const unsigned char *>(area->pixels);
  unsigned char *fb = reinterpret_cast<unsigned char *>(FrameBuffer.pixels);
  const size_t pixels = bytes / 2;
  for (int32_t y = area->y0, row = area->dstRow; y <= area->y1; ++y, ++row) {
    // Skips instead of stopping, since rows above the top may be followed by visible ones.
    if (row < 0 || row >= FrameBufferYRES) continue;
    const unsigned char *s = src + static_cast<ptrdiff_t>(y) * area->stride + x0 * 2;
    unsigned char *d = fb + static_cast<ptrdiff_t>(row) * FrameBufferLineBytes + dx * 2;
    // Only the pixels that change are written: the display's memory is
    // slower than the pictures', and a mapped frame buffer's pages stay
    // clean where nothing changed.
    if (std::memcmp(d, s, bytes) == 0) continue;
    // The rows are known to differ, so both searches stop at a changed pixel inside the row and
    // need no bounds check.
    size_t first = 0, last = pixels - 1;
    while (std::memcmp(d + first * 2, s + first * 2, 2) == 0) ++first;
    while (std::memcmp(d + last * 2, s + last * 2, 2) == 0) --last;
    std::memcpy(d + first * 2, s + first * 2, (last - first + 1) * 2);
  }
}
