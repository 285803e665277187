// Bitmaps, fonts and text.
//
// Bitmap images are stored bottom row first; pixels of 1, 2 and 4 bits are
// packed from the most significant bits of each byte, 8-bit pixels are one
// byte, 16-bit pixels two bytes, high byte first. Pixels below 16 bits go
// through the colour correspondence tables (one set for all contexts).
//
// Text is either NUL-terminated (kind 'S') or a LangString (kind 'L': one
// length byte, then the characters). The pen marks the bottom-left pixel of
// a character cell.
#pragma once

#include "gui/graphics/gr_context.h"
#include "gui/graphics/gr_screen.h"

extern uint32_t BmpCorrespandanceTable1bpp[2];
extern uint32_t BmpCorrespandanceTable2bpp[4];
extern uint32_t BmpCorrespandanceTable4bpp[16];
extern uint32_t BmpCorrespandanceTable8bpp[256];

// count 2, 4, 16 or 256 fills the table of 1, 2, 4 or 8 bits per pixel;
// any other count does nothing.
QMX_Status gf_SetBmpCorresponceTable(const uint32_t *entries, int32_t count);
void gf_GetBmpCorresponceTable1bpp(uint32_t **out);
void gf_GetBmpCorresponceTable2bpp(uint32_t **out);
void gf_GetBmpCorresponceTable4bpp(uint32_t **out);
void gf_GetBmpCorresponceTable8bpp(uint32_t **out);
void gf_ResetBmpCorresponceTable(void);

// Draws image `image` of bitmap slot `slot` at the pen with the context's
// bitmap direction (0 upright, 1 turned 90 degrees clockwise, 2 180, 3 90
// counter-clockwise), zoom, transparency and drawing mode. The pen stays.
// GR_CLIPPED when pixels fell outside the clip, GR_ERR_BITMAP_DEPTH above 16
// bits per pixel, GR_ERR_BITMAP_SLOT above slot 99.
QMX_Status gr_PrintBitmapWithType(GrContext *ctx, int32_t slot, int32_t image);
QMX_Status gf_PrintBitmap(GrContext *ctx, int32_t image);
// The image turned by rot's angle about rot's centre (in image pixels),
// placed relative to the pen; no zoom, no direction.
QMX_Status gr_PrintRotatedBitmap(GrContext *ctx, RotContext *rot, int32_t slot, int32_t image);

int32_t gr_GetFontWidth(int32_t n);
int32_t gr_GetFontHeight(int32_t n);
int32_t gr_GetFontDescender(int32_t n);

// One character at the pen; the pen advances. Codes outside the font's
// range draw the font's '?' (or its first glyph when it has no '?').
QMX_Status gr_PrintChar(GrContext *ctx, uint8_t code);
QMX_Status gf_PrintChar(GrContext *ctx, uint8_t code);
QMX_Status gf_PrintFastChar(GrContext *ctx, uint8_t code);
// Strings; with font direction 0 and a printing direction of 90 to 269
// degrees the characters are drawn last first.
QMX_Status gr_PrintString(GrContext *ctx, const char *text);
QMX_Status gr_PrintLangString(GrContext *ctx, const uint8_t *text);
QMX_Status gr_PrintCenteredLangString(GrContext *ctx, int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t *text);
// out[0] = width, out[1] = height in pixels (zoom included); only for
// straight horizontal text (else GR_ERR_DIRECTION).
QMX_Status gr_StringPixelDim(GrContext *ctx, const char *text, int32_t out[2]);
QMX_Status gr_LangStringPixelDim(GrContext *ctx, const uint8_t *text, int32_t out[2]);
QMX_Status gf_LangStringPixelDim(GrContext *ctx, const uint8_t *text, const FontDescriptor *font, int32_t out[2]);
// Sum of the glyph widths for kind 'S'/'s' or 'L'/'l'; -1 for another kind.
int32_t gf_GetPStrLen(const GrContext *ctx, const FontDescriptor *font, const void *text, char kind);
int32_t gr_GetPStrLen(const GrContext *ctx, const void *text, char kind);
// Pen step along an inclined printing direction: from the cell's corner to
// the border of the cell rectangle (dy upward).
void gf_ComputeNewCurPosInHorMode(uint32_t angle, int32_t width, int32_t height, int32_t zoomX, int32_t zoomY,
                                  int32_t *dx, int32_t *dy);
