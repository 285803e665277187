// The display's frame buffer and the one routine that copies a rectangle of
// pixels into it. Every screen update of the graphics library ends here.
//
// The frame buffer holds 16-bit RGB565 pixels, row after row, FrameBufferXRES
// pixels a row. Start-up maps the device and records it with
// Smartcpy_SetFrameBuffer; a test may hand it any memory the same way.
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

// The display record: the device descriptor (-1 once the mapping exists or
// when there is none), the mapped pixels (null when nothing is mapped) and
// the palette description, prepared and never sent to the device.
struct FrameBufferRecord {
  int fd;
  uint16_t *pixels;
  struct {
    uint32_t first;  // 0
    uint32_t count;  // 256
    uint16_t red[256];
    uint16_t green[256];
    uint16_t blue[256];
  } palette;
};

extern FrameBufferRecord FrameBuffer;
extern int32_t FrameBufferXRES;       // visible width in pixels
extern int32_t FrameBufferYRES;       // visible height in rows
extern int32_t FrameBufferBPP;        // bits per pixel the device reports
extern int32_t FrameBufferLineBytes;  // bytes from one frame-buffer row to the next

// One rectangle-copy request. Both corners are inclusive, in source pixels.
struct SmartcpyArea {
  int32_t x0;              // source left column
  int32_t y0;              // source top row
  int32_t x1;              // source right column
  int32_t y1;              // source bottom row
  int32_t stride;          // source row length in bytes
  const uint16_t *pixels;  // source pixels
  int32_t dstX;            // destination column in the frame buffer
  int32_t dstRow;          // destination row in the frame buffer
};

// Records the frame buffer that _Smartcpy_Copy writes: `pixels` of
// width x height at `bpp` bits per pixel, rows `lineBytes` apart (0: width
// pixels; start-up passes the line length the device reports). Null forgets
// it. Also prepares the palette description. Start-up calls it once the
// device is mapped.
void Smartcpy_SetFrameBuffer(uint16_t *pixels, int32_t width, int32_t height, int32_t bpp, int32_t lineBytes = 0);

// Copies rows y0..y1 of the source, each (x1 - x0 + 1) pixels from column
// x0, to the frame buffer from (dstX, dstRow) on; the source row advances by
// `stride` bytes, the destination row by one frame-buffer line. Pixels the
// frame buffer already holds are not written again: a row that is the same
// is left alone, and of a changed row only the run from its first to its
// last changed pixel is written.
// The caller keeps the rectangle inside both buffers; as a last guard, rows
// and columns that would fall outside the frame buffer are left out, and
// nothing is written while no 16-bit frame buffer is recorded.
//
//   SmartcpyArea a = {0, 0, w - 1, h - 1, pitch * 4, pixels, 0, 0};
//   _Smartcpy_Copy(&a);
void _Smartcpy_Copy(const SmartcpyArea *area);
