// The front end's colours: the fixed 16-colour palette in which routes,
// tracks, marks and 4-bit bitmaps are coloured, the transparent colour of
// the chart window, and the recolouring of 4-bit and 16-bit bitmaps.
//
// 4-bit bitmaps hold two pixels a byte, the left one in the high nibble;
// 1-bit bitmaps have an 8-byte header before their bits, the leftmost pixel
// in the most significant bit; 16-bit pixels are written high byte first.
//
//   uint16_t red = fe_GetColorvalue(9);          // 0xF800
//   int32_t index = fe_GetColorIndex(0x000E);    // 4
#pragma once

#include <cstdint>

#include "frontend/settings/fe_constdb.h"
#include "kernel/utilities/qmx_status.h"

enum { FE_PALETTE_COLOURS = 16 };

// RGB565 of each colour index.
extern const uint16_t Col_16[FE_PALETTE_COLOURS];

// RGB565 of palette entry index & 15.
uint16_t fe_GetColorvalue(int32_t index);
// The first palette index whose colour is rgb; 0 when none is.
int32_t fe_GetColorIndex(uint16_t rgb);
// The palette colour of index(rgbA) XOR index(rgbB).
uint16_t fe_ComposeXoredColors(uint16_t rgbA, uint16_t rgbB);

// The colour index kept in the top 4 bits of a 16-bit properties word (of a
// route, marker set or track line, or of a track point's pen-down record);
// the low 12 bits are left as they are.
uint16_t fe_SetColorIndexInProperties(uint16_t properties, uint16_t rgb);
int32_t fe_GetColorIndexOfProperties(uint16_t properties);

// ---- Display mode ------------------------------------------------------------------------

// The colour of the chart window treated as transparent.
void fe_SetTransparentColor(uint16_t rgb);
uint16_t fe_GetTransparentColor(void);

// ---- Bitmap recolouring ------------------------------------------------------------------
// `n` counts pixels; rows/bytesPerRow describe a 1-bit source.

// 1-bit to 4-bit: set bits become `index`, clear bits 0.
void fe_ExpandBitmapToColor(const uint8_t *bitmap, uint8_t *out, int32_t index, int32_t rows, int32_t bytesPerRow);
// 1-bit to 4-bit: set bits fg, clear bits bg.
void COL_ExpandBitmap(const uint8_t *bitmap, uint8_t *out, int32_t fg, int32_t bg, int32_t rows, int32_t bytesPerRow);
// 4-bit to 4-bit: non-zero pixels become (b XOR c) & 15, zero stays 0.
void fe_FilterBitmapWithColor(const uint8_t *in, uint8_t *out, int32_t n, int32_t b, int32_t c);
// 4-bit to 4-bit: pixels equal to b become 0, all others a.
void COL_FilterBitmap(const uint8_t *in, uint8_t *out, int32_t n, int32_t a, int32_t b);
// 4-bit to 4-bit: pixels equal to b become a, others unchanged.
void COL_ChangeBitmapColor(const uint8_t *in, uint8_t *out, int32_t n, int32_t a, int32_t b);
// 4-bit to 16-bit: non-zero pixels become the colour b XOR c (RGB565 values),
// zero pixels 0.
void fe_FilterBitmapWithColorValue(const uint8_t *in, uint8_t *out, int32_t n, uint16_t b, uint16_t c);
// 4-bit to 16-bit: pixels equal to index b become rgb, others their palette
// colour.
void COL_ChangeBitmapColorValue(const uint8_t *in, uint8_t *out, int32_t n, uint16_t rgb, int32_t b);
// 4-bit to 16-bit: the palette colour of each pixel, XOR-ed with x unless it
// equals keep.
void COL_XORBitmapColorValue(const uint8_t *in, uint8_t *out, int32_t n, uint16_t x, uint16_t keep);
// 16-bit to 16-bit: pixels equal to key become rgb.
void COL_Change16BitmapColorValue(const uint8_t *in, uint8_t *out, int32_t n, uint16_t rgb, uint16_t key);
// 16-bit to 16-bit greyed copy: in rows 1 to height-2 every second pixel,
// from pixel 1 on odd rows and pixel 2 on even rows, up to the second-last
// pixel, becomes rgb; every other pixel is copied.
void COL_GrayOut16Bitmap(const uint8_t *in, uint8_t *out, int32_t width, int32_t height, uint16_t rgb);
