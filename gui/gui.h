// Graphics and window toolkit: what the rest of the plotter may use.
//
// Drawing goes on a context over a pixel buffer (RGB565, two pixels a word):
//
//   static uint32_t pixels[(480 + 1) / 2 * 272];
//   GrContext gc;
//   gr_InitGC(&gc, 480, 272, pixels);
//   gr_SetColor(&gc, 0xF800);               // red
//   gr_SetAbsPenPos(&gc, 10, 20);
//   gr_DrawAbsLine(&gc, 200, 20);
//   gr_PrintString(&gc, "N 44 23.450");     // in the context's font slot
//
// Windows are described statically (a WindowInfo and its widgets), made once
// and then shown, sent events and hidden on a screen:
//
//   QMX_Status st = WN_WinCreate(&win, &winInfo);
//   if (!qmx_IsFatal(st)) st = WN_WinShowAt(&win, 0, 0, &scrfull);
//   WN_SetFocus(&win, FOCUS_WIDGET, WidgetClass::DrawArea, 0);
//   WN_WinHide(&win, &scrfull);
#pragma once

#include "gui/graphics/gr_context.h"
#include "gui/graphics/gr_screen.h"
#include "gui/graphics/gr_line.h"
#include "gui/graphics/gr_figure.h"
#include "gui/graphics/gr_text.h"
#include "gui/graphics/gr_polyfill.h"
#include "gui/toolkit/wtk_core.h"
#include "gui/toolkit/wtk_screen.h"
#include "gui/toolkit/wtk_lang.h"
#include "gui/toolkit/wtk_window.h"
#include "gui/toolkit/wtk_control.h"
#include "gui/widgets/wdg_common.h"
#include "gui/widgets/wdg_classes.h"
#include "gui/api/wn_api.h"
