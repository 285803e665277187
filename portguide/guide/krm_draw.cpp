// Drawing helpers of the guide's windows.
#include "portguide/guide/krm_draw.h"

#include <cstring>

#include "gui/graphics/gr_text.h"

// Makes, shows and paints the guide's windows and cuts their texts to size. A window must be made
// before the other calls have any effect on it. Painting does not need it shown, so callers can
// fill and print first and then show the finished window. Fatal statuses end a call early through
// KRM_TRY.
QMX_Status krm_WinMake(KrmWindow *k, int32_t x, int32_t y, int32_t width, int32_t height)
{
  k->x = x;
  k->y = y;
  k->width = width;
  k->height = height;
  return mk_MakeDrawWindow(&k->w, width, height);
}

QMX_Status krm_WinShow(KrmWindow *k, int32_t show)
{
  if (!k->w.made) return QMX_SUCCESS;
  if (show) {
    // Opened only when not yet shown, so a second show just refreshes the window.
    if (!k->w.shown) KRM_TRY(WN_WinOpen(&k->w.win, k->x, k->y, &scrfull));
    k->w.shown = 1;
    return WN_WinRefresh(&k->w.win, 1, &scrfull);
  }
  if (!k->w.shown) return QMX_SUCCESS;
  k->w.shown = 0;
  return WN_WinClose(&k->w.win, -1, -1, &scrfull);
}

QMX_Status krm_WinRefresh(KrmWindow *k) { return k->w.shown ? WN_WinRefresh(&k->w.win, 1, &scrfull) : QMX_SUCCESS; }

QMX_Status krm_WinFill(KrmWindow *k, int32_t x, int32_t y, int32_t width, int32_t height, uint16_t colour)
{
  if (!k->w.made || width <= 0 || height <= 0) return QMX_SUCCESS;
  ColorRecord c = {WDA_DRAW, colour};
  KRM_TRY(WN_DASetColor(&k->w.win, 0, &c, &scrfull));
  const RectRecord r = {x, y, width, height};
  return WN_DADrawRectangle(&k->w.win, 0, &r, &scrfull);
}

QMX_Status krm_WinFrame(KrmWindow *k, int32_t x, int32_t y, int32_t width, int32_t height, uint16_t colour)
{
  KRM_TRY(krm_WinFill(k, x, y, width, 1, colour));
  // Coordinates run upward, so this is the top edge: y 10 and height 20 put it at 29.
  KRM_TRY(krm_WinFill(k, x, y + height - 1, width, 1, colour));
  KRM_TRY(krm_WinFill(k, x, y, 1, height, colour));
  return krm_WinFill(k, x + width - 1, y, 1, height, colour);
}

QMX_Status krm_WinPrint(KrmWindow *k, int32_t font, int32_t x, int32_t y, const char *text, uint16_t colour)
{
  if (!k->w.made || text == nullptr || text[0] == '\0') return QMX_SUCCESS;
  ColorRecord c = {WDA_DRAW, colour};
  KRM_TRY(WN_DASetColor(&k->w.win, 0, &c, &scrfull));
  return mk_PrintOnDrawWindow(&k->w, font, x, y, text);
}

int32_t krm_TextWidth(int32_t font, int32_t n)
{
  const int32_t w = gr_GetFontWidth(font);
  // A font without a positive width counts as 8 pixels a character.
  return (w > 0 ? w : 8) * n;
}

void krm_LangText(int32_t id, char *out, int32_t size) { mk_LangText(id, out, static_cast<size_t>(size)); }

void krm_Copy(char *out, int32_t size, const char *text)
{
  if (size <= 0) return;
  // Stops one short of size for the terminator: size 5 cuts "Harbour" to "Harb". A null text gives
  // an empty string.
  size_t n = 0;
  while (text != nullptr && n + 1 < (size_t)size && text[n] != '\0') ++n;
  if (n > 0) std::memcpy(out, text, n);
  out[n] = '\0';
}
