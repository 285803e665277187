// The host tree's frame buffer read as a picture (tools/fbshot,
// tools/fbwindow): "/dev/fb" holds RGB565 pixels row after row, in the mode
// that the tree states (dev/fb.mode, 480 x 234 x 16 by default).
//
//   TlPicture p;
//   if (tl_FB_Read(&p) == TL_FB_OK) show(p.width, p.height, p.pixels.data());
#pragma once

#include <cstdint>
#include <vector>

enum TlFrame {
  TL_FB_OK = 0,
  TL_FB_MISSING,   // the file cannot be opened (errno says why)
  TL_FB_BAD_MODE,  // no readable mode, or not 16 bits per pixel
  TL_FB_SHORT,     // the file holds less than width x height pixels
};

struct TlPicture {
  uint32_t width = 0, height = 0;  // the mode, also when the file is short
  std::vector<uint16_t> pixels;    // width x height, row after row
};

// Reads the whole frame buffer into *picture (its buffer is reused).
TlFrame tl_FB_Read(TlPicture *picture);

// The 8-bit channels of an RGB565 pixel, each field's high bits repeated
// into the low bits so that white stays white.
inline void tl_RGB565Expand(uint16_t p, uint8_t rgb[3])
{
  unsigned r = (p >> 11) & 0x1F, g = (p >> 5) & 0x3F, b = p & 0x1F;
  rgb[0] = static_cast<uint8_t>((r << 3) | (r >> 2));
  rgb[1] = static_cast<uint8_t>((g << 2) | (g >> 4));
  rgb[2] = static_cast<uint8_t>((b << 3) | (b >> 2));
}
