// Fonts and text: character drawing in four directions, inclined printing,
// strings and their measuring.
#include <cmath>
#include <cstring>

#include "gui/graphics/gr_text.h"

// The glyph record of `code`. Codes outside the font's range take the
// font's '?', or its first glyph when '?' is outside the range too, so that
// text from the card never reads past the offset table.
static const uint8_t *gf_SUB_Glyph(const FontDescriptor *font, uint8_t code)
{
  uint8_t c = code;
  if (c < font->firstCode || c > font->lastCode)
    c = ('?' >= font->firstCode && '?' <= font->lastCode) ? '?' : font->firstCode;
  // Offsets count bytes from the start of the table itself, so the glyph records lie in the same
  // block as the table. A record is one width byte followed by its rows.
  const uint32_t offset = font->glyphs[(c - font->firstCode) & 0xFF];
  return reinterpret_cast<const uint8_t *>(font->glyphs) + offset;
}

int32_t gr_GetFontWidth(int32_t n)
{
  return (n >= 0 && n < GR_FONT_SLOTS && FontsRack[n]) ? FontsRack[n]->maxWidth : 0;
}

int32_t gr_GetFontHeight(int32_t n) { return (n >= 0 && n < GR_FONT_SLOTS && FontsRack[n]) ? FontsRack[n]->height : 0; }

int32_t gr_GetFontDescender(int32_t n)
{
  return (n >= 0 && n < GR_FONT_SLOTS && FontsRack[n]) ? FontsRack[n]->descender : 0;
}

void gf_ComputeNewCurPosInHorMode(uint32_t angle, int32_t width, int32_t height, int32_t zoomX, int32_t zoomY,
                                  int32_t *dx, int32_t *dy)
{
  // The products are formed in double, so a large size times a large zoom cannot overflow int32_t.
  const double W = static_cast<double>(width) * zoomX, Hc = static_cast<double>(height) * zoomY;
  const double toRad = M_PI / 180.0;
  const double delta = std::atan2(Hc, W) / toRad;  // corner direction from the x axis
  const double a = angle % 360;
  double fx, fy;
  if (a < 90) {
    // Below the diagonal the ray leaves through the vertical side, above it through the horizontal
    // one. With W = 10 and Hc = 20 delta is 63.4, so an angle of 30 gives fx = 10, fy = 5.77 and a
    // step of (10, 6).
    if (a < delta) {
      fx = W;
      fy = W * std::tan(a * toRad);
    } else {
      fy = Hc;
      fx = Hc / std::tan(a * toRad);
    }
  } else if (a < 180) {
    // Measuring from the y axis swaps the roles of the sides, hence the limit 90 - delta. With W =
    // 10 and Hc = 20, angle 120 gives b = 30, above 26.6, so the step is (-10, 17).
    const double b = a - 90;  // measured from the y axis
    if (b < 90 - delta) {
      fy = Hc;
      fx = -Hc * std::tan(b * toRad);
    } else {
      fx = -W;
      fy = W / std::tan(b * toRad);
    }
  } else if (a < 270) {
    const double b = a - 180;
    if (b < delta) {
      fx = -W;
      fy = -W * std::tan(b * toRad);
    } else {
      fy = -Hc;
      fx = -Hc / std::tan(b * toRad);
    }
  } else {
    const double b = a - 270;
    if (b < 90 - delta) {
      fy = -Hc;
      fx = Hc * std::tan(b * toRad);
    } else {
      fx = W;
      fy = -W / std::tan(b * toRad);
    }
  }
  // Rounded half away from zero, so that the steps to the left and down are
  // as long as those to the right and up.
  *dx = static_cast<int32_t>(fx >= 0 ? fx + 0.5 : fx - 0.5);
  *dy = static_cast<int32_t>(fy >= 0 ? fy + 0.5 : fy - 0.5);
}

QMX_Status gf_PrintChar(GrContext *ctx, uint8_t code)
{
  const FontDescriptor *font = ctx->font;
  if (!font || !font->glyphs) return GR_ERR_FONT_SLOT;
  const uint8_t *glyph = gf_SUB_Glyph(font, code);
  const int32_t n = glyph[0] < font->maxWidth ? glyph[0] : font->maxWidth;
  ctx->lastGlyphWidth = static_cast<uint8_t>(n);
  // Glyph rows are padded to whole bytes: a width of 10 takes 2 bytes per row.
  const int32_t bytesPerRow = (n + 7) / 8;
  // A zoom of 0 counts as 1, so the character is still drawn and the pen still moves.
  const int32_t zx = ctx->fontZoomX ? ctx->fontZoomX : 1, zy = ctx->fontZoomY ? ctx->fontZoomY : 1;
  const int32_t px = ctx->penX, prow = ctx->penRow;
  const uint8_t dir = ctx->fontDirection;
  bool clipped = false;
  // Glyph row 0 is the bottom one. Buffer rows grow downward, so upright text subtracts r from the
  // pen's row.
  for (int32_t r = 0; r < font->height; ++r) {
    const uint8_t *bits = glyph + 1 + r * bytesPerRow;
    for (int32_t j = 0; j < n; ++j) {
      // The leftmost pixel is the lowest bit of its byte, the reverse of the bitmap images.
      const bool set = (bits[j >> 3] >> (j & 7)) & 1;
      const uint16_t colour = set ? ctx->colour : 0;
      // Directions 2 and 3 skip by colour, the others by glyph bit. Transparent text in colour 0
      // therefore draws its strokes in directions 0 and 1 but nothing in 2 and 3.
      if (ctx->transparent && ((dir == 2 || dir == 3) ? colour == 0 : !set)) continue;
      for (int32_t k = 0; k < zy; ++k)
        for (int32_t l = 0; l < zx; ++l) {
          int32_t c, row;
          // Direction 2 runs up the screen with the glyph's top to the left, direction 3 runs down
          // with its top to the right. Direction 1 shares the upright case and differs only in how
          // the pen advances.
          if (dir == 2) {
            row = prow - (j * zx + l);
            c = px - (r * zy + k);
          } else if (dir == 3) {
            row = prow + (j * zx + l);
            c = px + (r * zy + k);
          } else {
            c = px + j * zx + l;
            row = prow - (r * zy + k);
          }
          // A pixel outside the clip is dropped on its own. The rest of the character is still
          // drawn and the pen advances as usual.
          if (gf_InClip(ctx, c, row))
            gf_PutPixelColour(ctx, c, row, colour);
          else
            clipped = true;
        }
    }
  }
  // An inclined step applies to font direction 0 only; the other directions ignore printDirection.
  // dy points upward, so it is subtracted from the row.
  if (ctx->printDirection != 0 && dir == 0) {
    int32_t dx, dy;
    gf_ComputeNewCurPosInHorMode(ctx->printDirection, n, font->height, zx, zy, &dx, &dy);
    ctx->penX += dx;
    ctx->penRow -= dy;
  } else {
    switch (dir) {
    case 0: ctx->penX += n * zx; break;
    case 1: ctx->penRow += font->height * zy; break;
    case 2: ctx->penRow -= n * zx; break;
    case 3: ctx->penRow += n * zx; break;
    // Any other direction draws upright and leaves the pen where it was.
    default: break;
    }
  }
  return clipped ? GR_CLIPPED : QMX_SUCCESS;
}

QMX_Status gf_PrintFastChar(GrContext *ctx, uint8_t code) { return gf_PrintChar(ctx, code); }

QMX_Status gr_PrintChar(GrContext *ctx, uint8_t code)
{
  // Only the gr_ entry refuses display contexts; gf_PrintChar draws without asking.
  if (ctx->isDisplay) return GR_ERR_DISPLAY;
  return gf_PrintChar(ctx, code);
}

// Draws `len` characters in order, or last first when the line runs from
// right to left on the screen.
static QMX_Status gr_SUB_PrintChars(GrContext *ctx, const uint8_t *chars, size_t len, bool inOrder)
{
  if (ctx->isDisplay) return GR_ERR_DISPLAY;
  // From 90 to 269 degrees the pen does not move right, so starting with the last character keeps
  // the text readable from left to right. inOrder switches this off.
  const bool reversed = !inOrder && ctx->fontDirection == 0 && ctx->printDirection >= 90 && ctx->printDirection <= 269;
  const bool fast = ctx->fontDirection == 0 && ctx->fontZoomX == 1 && ctx->fontZoomY == 1 && !ctx->transparent;
  QMX_Status status = QMX_SUCCESS;
  for (size_t i = 0; i < len; ++i) {
    const uint8_t c = chars[reversed ? len - 1 - i : i];
    status = fast ? gf_PrintFastChar(ctx, c) : gf_PrintChar(ctx, c);
    if (qmx_IsFatal(status)) return status;
  }
  // This is the status of the last character drawn, or QMX_SUCCESS for empty text.
  return status;
}

QMX_Status gr_PrintString(GrContext *ctx, const char *text)
{
  return gr_SUB_PrintChars(ctx, reinterpret_cast<const uint8_t *>(text), std::strlen(text), false);
}

QMX_Status gr_PrintLangString(GrContext *ctx, const uint8_t *text)
{
  return gr_SUB_PrintChars(ctx, text + 1, text[0], false);
}

int32_t gf_GetPStrLen(const GrContext * /*ctx*/, const FontDescriptor *font, const void *text, char kind)
{
  const uint8_t *s = static_cast<const uint8_t *>(text);
  size_t len;
  if (kind == 'S' || kind == 's')
    len = std::strlen(static_cast<const char *>(text));
  else if (kind == 'L' || kind == 'l')
    len = *s++;
  else
    return -1;
  // The kind is checked before the font, so an unknown kind gives -1 even without a font, while a
  // valid kind without a font measures 0.
  if (!font || !font->glyphs) return 0;
  int32_t sum = 0;
  // The lookup is the one used for drawing, so a code outside the range is measured as its
  // substitute. Zoom is not included.
  for (size_t i = 0; i < len; ++i) sum += gf_SUB_Glyph(font, s[i])[0];
  return sum;
}

int32_t gr_GetPStrLen(const GrContext *ctx, const void *text, char kind)
{
  return gf_GetPStrLen(ctx, ctx->font, text, kind);
}

static QMX_Status gr_SUB_Dim(GrContext *ctx, const void *text, char kind, const FontDescriptor *font, int32_t out[2])
{
  // This must come first: gf_GetPStrLen accepts a missing font, but the height below is read
  // through the pointer. On any error out stays unwritten.
  if (!font) return GR_ERR_FONT_SLOT;
  const int32_t width = gf_GetPStrLen(ctx, font, text, kind);
  if (width < 0) return GR_ERR_STRING_KIND;
  out[0] = width * ctx->fontZoomX;
  out[1] = ctx->fontZoomY * font->height;
  return QMX_SUCCESS;
}

QMX_Status gf_LangStringPixelDim(GrContext *ctx, const uint8_t *text, const FontDescriptor *font, int32_t out[2])
{
  // The font may differ from the context's, but the zoom still comes from the context, and no
  // direction is checked.
  return gr_SUB_Dim(ctx, text, 'L', font, out);
}

QMX_Status gr_StringPixelDim(GrContext *ctx, const char *text, int32_t out[2])
{
  if (ctx->fontDirection != 0 || ctx->printDirection != 0) return GR_ERR_DIRECTION;
  return gr_SUB_Dim(ctx, text, 'S', ctx->font, out);
}

QMX_Status gr_LangStringPixelDim(GrContext *ctx, const uint8_t *text, int32_t out[2])
{
  if (ctx->fontDirection != 0 || ctx->printDirection != 0) return GR_ERR_DIRECTION;
  return gr_SUB_Dim(ctx, text, 'L', ctx->font, out);
}

QMX_Status gr_PrintCenteredLangString(GrContext *ctx, int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t *text)
{
  if (ctx->isDisplay) return GR_ERR_DISPLAY;
  int32_t dim[2];
  // Measuring first means that inclined or turned text is refused before the pen moves.
  QMX_Status status = gr_LangStringPixelDim(ctx, text, dim);
  if (status != QMX_SUCCESS) return status;
  // Text larger than the box sticks out on both sides: w = 10 and a width of 15 give -5 >> 1 = -3,
  // so it starts 3 pixels left of x.
  ctx->penX = x + ((w - dim[0]) >> 1);
  ctx->penRow = gr_RowOf(ctx, y + ((h - dim[1]) >> 1));
  return gr_SUB_PrintChars(ctx, text + 1, text[0], true);
}
