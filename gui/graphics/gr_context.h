// Graphics contexts and the drawing state.
//
// Every picture is drawn into a GrContext: a buffer of 16-bit RGB565 pixels,
// two to a 32-bit word (the even column in the low half), rows from the top
// of the picture down, `pitch` words a row. The gr_ operations take logical
// coordinates (x to the right, y upward from the bottom line); the gf_
// primitives and the pen and clip fields work in rows (row 0 at the top).
// A rectangle (x, y, w, h) has (x, y) at its bottom-left pixel.
//
// No global current context: every call names its context first. The
// display context is only the target of the screen copy; drawing into it
// is refused with GR_ERR_DISPLAY.
#pragma once

#include <atomic>
#include <cstdint>

#include "kernel/utilities/qmx_status.h"

// ---- Status words of the graphics library -----------------------------------

constexpr QMX_Status GR_CLIPPED = 0x10000401u;            // part lay outside the clip; the rest was done
constexpr QMX_Status GR_SEED_STACK_FULL = 0x10000403u;    // seed fill stopped on its span stack
constexpr QMX_Status GR_XOR_WITH_BRUSH = 0x10000404u;     // XOR set while the brush is selected
constexpr QMX_Status GR_BRUSH_WITH_XOR = 0x10000405u;     // brush set while in XOR mode
constexpr QMX_Status GR_POLYFILL_EMPTY = 0x10000407u;     // mask fill: nothing to process, draw or clear
constexpr QMX_Status GR_ERR_DISPLAY = 0x403u;             // not allowed on the display context
constexpr QMX_Status GR_ERR_FONT_SLOT = 0x404u;           // font slot above 69 (or no font there)
constexpr QMX_Status GR_ERR_BITMAP_SLOT = 0x405u;         // bitmap slot above 99
constexpr QMX_Status GR_ERR_RATIO_A = 0x413u;             // pixel ratio: first term 0
constexpr QMX_Status GR_ERR_RATIO_B = 0x414u;             // pixel ratio: second term 0
constexpr QMX_Status GR_ERR_STRING_KIND = 0x415u;         // measuring: unknown string kind
constexpr QMX_Status GR_ERR_PEN_SIZE = 0x419u;            // pen size below 1
constexpr QMX_Status GR_ERR_ARROW_STYLE = 0x41Au;         // arrow head style above 2
constexpr QMX_Status GR_ERR_ARROW_WIDTH = 0x41Bu;         // arrow head width below 2
constexpr QMX_Status GR_ERR_ARROW_LENGTH = 0x41Cu;        // arrow head length below 2 or too long
constexpr QMX_Status GR_ERR_DIRECTION = 0x41Du;           // printing direction; measuring slanted text
constexpr QMX_Status GR_ERR_TOO_MANY_VERTICES = 0x41Eu;   // polygon above 20 vertices, fill above 9999 edges
constexpr QMX_Status GR_ERR_ODD_CROSSINGS = 0x41Fu;       // filled polygon: odd crossings on a row
constexpr QMX_Status GR_ERR_TOO_MANY_SPANS = 0x420u;      // filled polygon: above 20 spans on a row
constexpr QMX_Status GR_ERR_TOO_MANY_CROSSINGS = 0x421u;  // filled polygon: above 40 crossings on a row
constexpr QMX_Status GR_ERR_BITMAP_DEPTH = 0x422u;        // bitmap above 16 bits per pixel

// Drawing modes: the colour c written over a pixel p gives c, p & c, p | c
// or p ^ c. Any other mode value draws nothing.
enum : uint8_t { GR_MODE_COPY = 0, GR_MODE_AND = 8, GR_MODE_OR = 16, GR_MODE_XOR = 24 };
enum : uint32_t { GR_TOOL_PEN = 0, GR_TOOL_BRUSH = 1 };

// ---- Shared resource tables ---------------------------------------------------

// One bitmap font. Glyph record: one byte of width w, then `height` rows of
// ceil(min(w, maxWidth) / 8) bytes, bottom row first, least significant bit
// of a row's first byte leftmost. The glyph of code c lies at
// (const uint8_t *)glyphs + glyphs[c - firstCode].
struct FontDescriptor {
  char name[20];
  const uint32_t *glyphs;  // offsets from the table's start, one per code
  int32_t maxWidth;        // a glyph is drawn at most this wide
  int32_t height;          // rows of every glyph
  int32_t bytesPerGlyph;
  int32_t bytesPerRow;
  uint8_t firstCode;
  uint8_t lastCode;
  int32_t descender;  // rows of the cell below the base line
};

// A set of same-sized patterns; pattern n starts at data + n * bytesPerPattern.
struct PatternDescriptor {
  const uint8_t *data;
  int32_t width;
  int32_t height;
  int32_t bytesPerPattern;
};

// A set of same-sized images; image n starts at data + n * bytesPerImage,
// rows bottom row first, each bytesPerRow long.
struct BitmapDescriptor {
  const uint8_t *data;
  int32_t width;
  int32_t height;
  int32_t depth;  // bits per pixel: 1, 2, 4, 8 or 16
  int32_t bytesPerImage;
  int32_t bytesPerRow;
};

enum { GR_FONT_SLOTS = 70, GR_BITMAP_SLOTS = 100, GR_PATTERN_SLOTS = 50 };

extern const FontDescriptor *FontsRack[GR_FONT_SLOTS];
extern BitmapDescriptor BitmapInfo[GR_BITMAP_SLOTS];
extern PatternDescriptor PatternInfo[GR_PATTERN_SLOTS];  // slot 0: pattern8x8
extern const uint8_t pattern8x8[16 * 8];

// Pixel aspect correction shared by all contexts: gPixelType 0 none, 1 the
// vertical offsets of arcs and circles, 2 the horizontal ones; a corrected
// offset v becomes v - (v >> gPixelRatio). Atomic, so the drawing task may
// read them while the front end switches them; a caller that switches the
// correction for a moment holds the presentation lock around it.
extern std::atomic<int32_t> gPixelType;
extern std::atomic<int32_t> gPixelRatio;

// ---- The context --------------------------------------------------------------

struct GrContext {
  uint32_t *pixels;
  int32_t bytesPerPixel;  // 2
  int32_t bufferBytes;    // height * pitch * 4
  int32_t penX;
  int32_t penRow;
  uint8_t gMode;
  uint16_t colour;
  int32_t width;
  int32_t height;
  int32_t pitch;                               // words a row: ceil(width / 2)
  int32_t rows;                                // = height
  int32_t clipX0, clipRow0, clipX1, clipRow1;  // inclusive
  int32_t fontType;
  const FontDescriptor *font;
  uint8_t fontDirection;
  uint8_t fontZoomX, fontZoomY;
  uint8_t lastGlyphWidth;
  uint8_t bitmapType;
  uint8_t bitmapIndex;
  const uint8_t *bitmapImage;
  uint8_t bitmapDirection;
  uint8_t bitmapZoomX, bitmapZoomY;
  uint16_t transpColour;
  int32_t patternStatus;
  uint8_t patternType;
  uint8_t patternIndex;
  const uint8_t *pattern;
  uint8_t patByte, patBit;
  uint8_t patZoomX, patZoomY;
  uint8_t patRowCount, patZoomCount;
  uint32_t isDisplay;
  uint32_t transparent;
  int32_t penSize;
  uint32_t drawingTool;
  uint32_t printDirection;
};

// Makes `ctx` a context of width x height on `pixels` (ceil(width / 2) words
// a row): whole-buffer clip, pen (0, 0), copy mode, colour 0xFFFF, font slot
// 0 with no font, zooms 1, pen tool of size 1. Bitmap, pattern and
// transparent-colour fields keep what they held. Always succeeds.
QMX_Status gr_InitGC(GrContext *ctx, int32_t width, int32_t height, uint32_t *pixels);

// ---- Drawing state ---------------------------------------------------------------

QMX_Status gr_SetColor(GrContext *ctx, uint16_t colour);
uint16_t gr_GetColor(const GrContext *ctx);
QMX_Status gr_SetGMode(GrContext *ctx, uint8_t mode);         // XOR with brush: GR_XOR_WITH_BRUSH
QMX_Status gr_SetDrawingTool(GrContext *ctx, uint32_t tool);  // brush in XOR: GR_BRUSH_WITH_XOR
QMX_Status gr_SetPixelSize(GrContext *ctx, int32_t size);     // below 1: GR_ERR_PEN_SIZE
QMX_Status gr_SetFontType(GrContext *ctx, int32_t n);         // above 69: GR_ERR_FONT_SLOT
QMX_Status gr_SetFontDirection(GrContext *ctx, uint8_t direction);
QMX_Status gr_SetFontZoom(GrContext *ctx, uint8_t zx, uint8_t zy);
QMX_Status gr_SetPrintingDirection(GrContext *ctx, uint32_t degrees);  // above 359: GR_ERR_DIRECTION
QMX_Status gr_SetBitmapType(GrContext *ctx, uint8_t n);
QMX_Status gr_SetBitmapDirection(GrContext *ctx, uint8_t direction);
QMX_Status gr_SetBitmapZoom(GrContext *ctx, uint8_t zx, uint8_t zy);
QMX_Status gr_SetTranspAttr(GrContext *ctx, uint32_t on, uint16_t colour);
QMX_Status gr_SetPatternType(GrContext *ctx, uint8_t n);
QMX_Status gr_SetPatternIndex(GrContext *ctx, uint8_t i);
QMX_Status gr_SetPatternZoom(GrContext *ctx, uint8_t zx, uint8_t zy);
QMX_Status gr_SetPatternStatus(GrContext *ctx, int32_t status);
QMX_Status gr_ResetPattern(GrContext *ctx);  // pattern phase back to its start

// ---- Registrations ----------------------------------------------------------------

QMX_Status gr_AddFont(const FontDescriptor *descriptor, int32_t n);
QMX_Status gr_InitPattern(const uint8_t *data, int32_t n, int32_t width, int32_t height, int32_t bytesPerPattern);
// Registers a 16-bit bitmap set in slot n and selects it in ctx.
QMX_Status gr_InitBitmap(GrContext *ctx, const uint8_t *data, int32_t n, int32_t width, int32_t height,
                         int32_t bytesPerImage);
QMX_Status gr_SetBmpColorDepth(int32_t n, int32_t bitsPerPixel);

// ---- Pen, clip, pixel aspect -------------------------------------------------------

// Moves the pen to logical (x, y) even outside the clip (then GR_CLIPPED).
QMX_Status gr_SetAbsPenPos(GrContext *ctx, int32_t x, int32_t y);
QMX_Status gr_SetRelPenPos(GrContext *ctx, int32_t dx, int32_t dy);
// out[0] = pen column, out[1] = pen line (logical).
QMX_Status gr_GetLogicPosition(const GrContext *ctx, int32_t out[2]);
// Clip to the logical rectangle, each side kept inside the buffer (GR_CLIPPED
// when a side had to be moved).
QMX_Status gr_SetClipArea(GrContext *ctx, int32_t x, int32_t y, int32_t w, int32_t h);
QMX_Status gr_SetPixelRatio(uint32_t a, uint32_t b);
// Applies the aspect correction to the offsets of a point from its centre.
void gr_CorrectAspect(int32_t *dx, int32_t *dy);

// ---- Raster primitives (rows; no display check, no clip test) ----------------------

inline bool gf_InClip(const GrContext *ctx, int32_t x, int32_t row)
{
  return x >= ctx->clipX0 && x <= ctx->clipX1 && row >= ctx->clipRow0 && row <= ctx->clipRow1;
}
inline int32_t gr_RowOf(const GrContext *ctx, int32_t y) { return ctx->height - 1 - y; }

// Combines `colour` into the half of *word at bit `shift` (0 or 16) by `mode`.
void gf_SetBit(uint32_t *word, int shift, uint16_t colour, uint8_t mode);
void gf_PutPixel(GrContext *ctx, int32_t x, int32_t row);
void gf_PutPixelColour(GrContext *ctx, int32_t x, int32_t row, uint16_t colour);
uint16_t gf_GetPixel(const GrContext *ctx, int32_t x, int32_t row);
// len >= 0: len pixels from x rightward; len < 0: |len| pixels ending at x.
void gf_HorLine(GrContext *ctx, int32_t x, int32_t row, int32_t len);
// len >= 0: rows row..row+len-1; len < 0: |len| rows ending at row.
void gf_VertLine(GrContext *ctx, int32_t x, int32_t row, int32_t len);
// The pixels of rows r0..r1 whose bits are set in words w0..w1 of a one-bit
// mask of `stride` words a row (row r at mask + r * stride; column c is bit
// c % 32 of word c / 32), in the context's colour and mode; columns from the
// context's width on are left alone.
void gf_MaskRows(GrContext *ctx, int32_t r0, int32_t r1, const uint32_t *mask, int32_t stride, int32_t w0, int32_t w1);
