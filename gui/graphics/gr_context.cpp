// Context initialisation, drawing state, registrations, pen, clip and the
// pixel aspect correction.
#include "gui/graphics/gr_context.h"

#include <cmath>

// Slots hold pointers only, so a registered descriptor must outlive its use. Empty slots are null.
const FontDescriptor *FontsRack[GR_FONT_SLOTS];
BitmapDescriptor BitmapInfo[GR_BITMAP_SLOTS];

// Sixteen patterns of 8 bytes each, one byte per row. Pattern i starts at byte 8 * i, which is how
// gr_SetPatternIndex finds it through slot 0.
const uint8_t pattern8x8[16 * 8] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0x11, 0x11, 0x11,
    0x11, 0x11, 0x11, 0x11, 0x11, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xF8, 0xF8, 0xF8, 0xF8, 0xF8, 0xF8,
    0xF8, 0xF8, 0xF0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x00, 0x80, 0x00,
    0x80, 0x00, 0x80, 0x00, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88,
    0x88, 0xA8, 0xA8, 0xA8, 0xA8, 0xA8, 0xA8, 0xA8, 0xA8, 0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11, 0x55, 0xAA,
    0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// Only slot 0 is filled at start; the others are zeroed and have null data until gr_InitPattern is
// called.
PatternDescriptor PatternInfo[GR_PATTERN_SLOTS] = {{pattern8x8, 8, 8, 8}};

std::atomic<int32_t> gPixelType{0};
std::atomic<int32_t> gPixelRatio{0};

// Puts the pattern position back to the first bit of the first byte and clears both zoom counters.
// The selected pattern and its zoom stay as they are.
static void gr_SUB_ResetPhase(GrContext *ctx)
{
  ctx->patByte = 0;
  ctx->patBit = 0;
  ctx->patRowCount = 0;
  ctx->patZoomCount = 0;
}

// Only sets fields: the pixel buffer is neither cleared nor owned, and must hold height * pitch
// words. A width of 5 gives a pitch of 3 words, the last one half used, and 12 bytes a row.
QMX_Status gr_InitGC(GrContext *ctx, int32_t width, int32_t height, uint32_t *pixels)
{
  ctx->pixels = pixels;
  ctx->bytesPerPixel = 2;
  ctx->pitch = (width + 1) / 2;
  ctx->bufferBytes = height * ctx->pitch * 4;
  ctx->penX = 0;
  ctx->penRow = 0;
  ctx->gMode = GR_MODE_COPY;
  ctx->colour = 0xFFFF;
  ctx->width = width;
  ctx->height = height;
  ctx->rows = height;
  ctx->clipX0 = 0;
  ctx->clipRow0 = 0;
  ctx->clipX1 = width - 1;
  ctx->clipRow1 = height - 1;
  ctx->fontType = 0;
  ctx->font = nullptr;
  ctx->fontDirection = 0;
  ctx->fontZoomX = 1;
  ctx->fontZoomY = 1;
  ctx->lastGlyphWidth = 0;
  ctx->transparent = 0;
  ctx->isDisplay = 0;
  ctx->printDirection = 0;
  ctx->penSize = 1;
  ctx->drawingTool = GR_TOOL_PEN;
  return QMX_SUCCESS;
}

// ---- Drawing state --------------------------------------------------------------

QMX_Status gr_SetColor(GrContext *ctx, uint16_t colour)
{
  ctx->colour = colour;
  return QMX_SUCCESS;
}

uint16_t gr_GetColor(const GrContext *ctx) { return ctx->colour; }

// The mode is stored even when the XOR and brush warning is returned. gr_SetDrawingTool makes the
// same check from the other side, so the pair is reported whichever is set last.
QMX_Status gr_SetGMode(GrContext *ctx, uint8_t mode)
{
  ctx->gMode = mode;
  return (mode == GR_MODE_XOR && ctx->drawingTool == GR_TOOL_BRUSH) ? GR_XOR_WITH_BRUSH : QMX_SUCCESS;
}

QMX_Status gr_SetDrawingTool(GrContext *ctx, uint32_t tool)
{
  ctx->drawingTool = tool;
  return (tool == GR_TOOL_BRUSH && ctx->gMode == GR_MODE_XOR) ? GR_BRUSH_WITH_XOR : QMX_SUCCESS;
}

QMX_Status gr_SetPixelSize(GrContext *ctx, int32_t size)
{
  // A refused size leaves the previous pen size in force.
  if (size < 1) return GR_ERR_PEN_SIZE;
  ctx->penSize = size;
  return QMX_SUCCESS;
}

QMX_Status gr_SetFontType(GrContext *ctx, int32_t n)
{
  if (n < 0 || n >= GR_FONT_SLOTS) return GR_ERR_FONT_SLOT;
  ctx->fontType = n;
  // The pointer is taken now, so a later gr_AddFont on this slot is not seen until the type is set
  // again. An empty slot succeeds and leaves a null font.
  ctx->font = FontsRack[n];
  return QMX_SUCCESS;
}

QMX_Status gr_SetFontDirection(GrContext *ctx, uint8_t direction)
{
  ctx->fontDirection = direction;
  return QMX_SUCCESS;
}

QMX_Status gr_SetFontZoom(GrContext *ctx, uint8_t zx, uint8_t zy)
{
  ctx->fontZoomX = zx;
  ctx->fontZoomY = zy;
  return QMX_SUCCESS;
}

QMX_Status gr_SetPrintingDirection(GrContext *ctx, uint32_t degrees)
{
  // The value is unsigned, so a negative angle passed in wraps to a large number and is refused
  // too.
  if (degrees > 359) return GR_ERR_DIRECTION;
  ctx->printDirection = degrees;
  return QMX_SUCCESS;
}

// Does not touch bitmapImage, which keeps its old pointer until a print call works it out from
// slot and image. The slot is not checked here, so n must be below GR_BITMAP_SLOTS.
QMX_Status gr_SetBitmapType(GrContext *ctx, uint8_t n)
{
  ctx->bitmapType = n;
  ctx->bitmapIndex = 0;
  return QMX_SUCCESS;
}

QMX_Status gr_SetBitmapDirection(GrContext *ctx, uint8_t direction)
{
  ctx->bitmapDirection = direction;
  return QMX_SUCCESS;
}

QMX_Status gr_SetBitmapZoom(GrContext *ctx, uint8_t zx, uint8_t zy)
{
  ctx->bitmapZoomX = zx;
  ctx->bitmapZoomY = zy;
  return QMX_SUCCESS;
}

QMX_Status gr_SetTranspAttr(GrContext *ctx, uint32_t on, uint16_t colour)
{
  ctx->transparent = on;
  ctx->transpColour = colour;
  return QMX_SUCCESS;
}

// Selecting a type goes back to its first pattern, zoom 1 and a fresh phase, so index and zoom
// have to be set after the type. n must be below GR_PATTERN_SLOTS.
QMX_Status gr_SetPatternType(GrContext *ctx, uint8_t n)
{
  ctx->patternType = n;
  ctx->patternIndex = 0;
  ctx->pattern = PatternInfo[n].data;
  ctx->patZoomX = 1;
  ctx->patZoomY = 1;
  gr_SUB_ResetPhase(ctx);
  return QMX_SUCCESS;
}

QMX_Status gr_SetPatternIndex(GrContext *ctx, uint8_t i)
{
  const PatternDescriptor &p = PatternInfo[ctx->patternType];
  ctx->patternIndex = i;
  // In slot 0, index 3 points 24 bytes into the table. The index is not compared with the size of
  // the set; the caller must keep it inside.
  ctx->pattern = p.data ? p.data + i * p.bytesPerPattern : nullptr;
  ctx->patZoomX = 1;
  ctx->patZoomY = 1;
  gr_SUB_ResetPhase(ctx);
  return QMX_SUCCESS;
}

QMX_Status gr_SetPatternZoom(GrContext *ctx, uint8_t zx, uint8_t zy)
{
  ctx->patZoomX = zx;
  ctx->patZoomY = zy;
  // Only the repeat counters restart; patByte and patBit keep their place in the pattern.
  ctx->patZoomCount = 0;
  ctx->patRowCount = 0;
  return QMX_SUCCESS;
}

QMX_Status gr_SetPatternStatus(GrContext *ctx, int32_t status)
{
  ctx->patternStatus = status;
  gr_SUB_ResetPhase(ctx);
  return QMX_SUCCESS;
}

QMX_Status gr_ResetPattern(GrContext *ctx)
{
  gr_SUB_ResetPhase(ctx);
  return QMX_SUCCESS;
}

// ---- Registrations --------------------------------------------------------------

QMX_Status gr_AddFont(const FontDescriptor *descriptor, int32_t n)
{
  if (n < 0 || n >= GR_FONT_SLOTS) return GR_ERR_FONT_SLOT;
  FontsRack[n] = descriptor;
  return QMX_SUCCESS;
}

QMX_Status gr_InitPattern(const uint8_t *data, int32_t n, int32_t width, int32_t height, int32_t bytesPerPattern)
{
  PatternInfo[n] = {data, width, height, bytesPerPattern};
  return QMX_SUCCESS;
}

QMX_Status gr_InitBitmap(GrContext *ctx, const uint8_t *data, int32_t n, int32_t width, int32_t height,
                         int32_t bytesPerImage)
{
  // The depth starts at 16, so gr_SetBmpColorDepth has to follow this call for indexed images. The
  // row length comes from the byte counts, not the width, and so stays right after a depth change:
  // 640 bytes over 10 rows is 64 a row. A height of 0 gives 0 instead of a division by zero.
  BitmapInfo[n] = {data, width, height, 16, bytesPerImage, height ? bytesPerImage / height : 0};
  ctx->bitmapType = static_cast<uint8_t>(n);
  ctx->bitmapIndex = 0;
  ctx->bitmapImage = data;
  ctx->bitmapDirection = 0;
  ctx->bitmapZoomX = 1;
  ctx->bitmapZoomY = 1;
  return QMX_SUCCESS;
}

QMX_Status gr_SetBmpColorDepth(int32_t n, int32_t bitsPerPixel)
{
  if (n < 0 || n >= GR_BITMAP_SLOTS) return GR_ERR_BITMAP_SLOT;
  // The depth is stored unchecked; the print functions refuse values above 16.
  BitmapInfo[n].depth = bitsPerPixel;
  return QMX_SUCCESS;
}

// ---- Pen, clip, pixel aspect ------------------------------------------------------

QMX_Status gr_SetAbsPenPos(GrContext *ctx, int32_t x, int32_t y)
{
  if (ctx->isDisplay) return GR_ERR_DISPLAY;
  ctx->penX = x;
  ctx->penRow = gr_RowOf(ctx, y);
  return gf_InClip(ctx, ctx->penX, ctx->penRow) ? QMX_SUCCESS : GR_CLIPPED;
}

QMX_Status gr_SetRelPenPos(GrContext *ctx, int32_t dx, int32_t dy)
{
  if (ctx->isDisplay) return GR_ERR_DISPLAY;
  ctx->penX += dx;
  // dy points upward while rows count downward, hence the subtraction.
  ctx->penRow -= dy;
  return gf_InClip(ctx, ctx->penX, ctx->penRow) ? QMX_SUCCESS : GR_CLIPPED;
}

QMX_Status gr_GetLogicPosition(const GrContext *ctx, int32_t out[2])
{
  if (ctx->isDisplay) return GR_ERR_DISPLAY;
  out[0] = ctx->penX;
  // gr_RowOf is its own inverse: at height 100, y = 10 becomes row 89, and row 89 becomes 10
  // again.
  out[1] = gr_RowOf(ctx, ctx->penRow);
  return QMX_SUCCESS;
}

// Clamps each side on its own. In a 100 x 50 context, x = 90, y = -5, w = 20, h = 20 gives columns
// 90 to 99 and rows 35 to 49, with GR_CLIPPED because the right and bottom sides moved.
QMX_Status gr_SetClipArea(GrContext *ctx, int32_t x, int32_t y, int32_t w, int32_t h)
{
  bool cut = false;
  auto keep = [&cut](int32_t v, int32_t lo, int32_t hi) {
    if (v < lo) {
      cut = true;
      return lo;
    }
    if (v > hi) {
      cut = true;
      return hi;
    }
    return v;
  };
  ctx->clipX0 = keep(x, 0, ctx->width - 1);
  ctx->clipX1 = keep(x + w - 1, 0, ctx->width - 1);
  ctx->clipRow0 = keep(ctx->height - y - h, 0, ctx->height - 1);
  ctx->clipRow1 = keep(ctx->height - 1 - y, 0, ctx->height - 1);
  return cut ? GR_CLIPPED : QMX_SUCCESS;
}

// Finds the shift that best approximates the ratio, since v - (v >> shift) scales v by about 1 -
// 1/2^shift. For 3:4 the quotient is 0.75, 1 - 0.75 is 1/4 and the shift is 2, so a vertical
// offset of 100 becomes 75.
QMX_Status gr_SetPixelRatio(uint32_t a, uint32_t b)
{
  if (a == 0) return GR_ERR_RATIO_A;
  if (b == 0) return GR_ERR_RATIO_B;
  int32_t type = 0, shift = 0;
  // Equal terms must skip the formula, which would take the logarithm of 0.
  if (a != b) {
    double q = a < b ? static_cast<double>(a) / b : static_cast<double>(b) / a;
    shift = static_cast<int32_t>(std::floor(std::fabs(std::log(1.0 - q) / std::log(2.0)) + 0.5));
    // A shift of 0 would reduce every offset to 0, so quotients too small for a shift of 1 switch
    // the correction off.
    type = shift == 0 ? 0 : (a < b ? 1 : 2);
  }
  gPixelRatio.store(shift);
  gPixelType.store(type);
  return QMX_SUCCESS;
}

void gr_CorrectAspect(int32_t *dx, int32_t *dy)
{
  // The shift rounds downward for negative offsets as well: with a shift of 1, 5 becomes 3 and -5
  // becomes -2.
  int32_t type = gPixelType.load(), shift = gPixelRatio.load();
  if (type == 1)
    *dy -= *dy >> shift;
  else if (type == 2)
    *dx -= *dx >> shift;
}
