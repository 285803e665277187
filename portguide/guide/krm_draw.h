// Drawing helpers of the guide's windows: one draw area a window, placed by
// its lower-left corner, coordinates upward from the bottom edge.
#pragma once

#include <cstdint>

#include "userdata/windows/mk_window.h"

#define KRM_TRY(expr)                         \
  do {                                        \
    const QMX_Status krm_st_ = (expr);        \
    if (qmx_IsFatal(krm_st_)) return krm_st_; \
  } while (0)

struct KrmWindow {
  MkDrawWindow w;
  int32_t x, y, width, height;
};

QMX_Status krm_WinMake(KrmWindow *k, int32_t x, int32_t y, int32_t width, int32_t height);
QMX_Status krm_WinShow(KrmWindow *k, int32_t show);
QMX_Status krm_WinRefresh(KrmWindow *k);
QMX_Status krm_WinFill(KrmWindow *k, int32_t x, int32_t y, int32_t width, int32_t height, uint16_t colour);
// A one-pixel frame around the rectangle.
QMX_Status krm_WinFrame(KrmWindow *k, int32_t x, int32_t y, int32_t width, int32_t height, uint16_t colour);
QMX_Status krm_WinPrint(KrmWindow *k, int32_t font, int32_t x, int32_t y, const char *text, uint16_t colour);
// Width in pixels of n characters of the font.
int32_t krm_TextWidth(int32_t font, int32_t n);
// The language string, cut to size - 1 characters.
void krm_LangText(int32_t id, char *out, int32_t size);
// Copies text into out, cut to size - 1 characters, terminated.
void krm_Copy(char *out, int32_t size, const char *text);
