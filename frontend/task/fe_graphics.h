// The front end's graphics contexts and the one-shot refresh of a window.
#pragma once

#include <cstdint>

#include "gui/gui.h"

// A context over a caller-owned RGB565 buffer (ceil(width / 2) words a row)
// with the front end's defaults: font 2, direction 0, zooms 1 x 1, pattern
// type and index 0, bitmap type 0, copy mode, patterns off. The first fatal
// status is returned.
QMX_Status fe_InitGC(GrContext *context, int32_t width, int32_t height, uint32_t *pixels);
// Refresh mode 1, a refresh, refresh mode 0 again.
QMX_Status fe_RefreshWindow(ToolkitWindow *window);

// A text area that stands on its own (no window), over a context and a
// buffer of its own, shown straight on the screen.
struct FeTextArea {
  WidgetHandle handle;
  TextAreaObject object;
  GrContext gc;
  uint32_t *pixels;  // room for the area's size
};
// Builds the area at x, y (lower-left corner), clears it, draws it, sets its
// font, shows it and puts the cursor at 0, 0.
QMX_Status fe_OpenTextArea(FeTextArea *area, int32_t x, int32_t y, int32_t width, int32_t height, uint16_t textColour,
                           int32_t font);
// Prints text at the cursor, with transparency {on, colour} around it when
// transparent is set.
QMX_Status fe_TextAreaPrint(FeTextArea *area, const char *text, bool transparent, uint16_t colour);
QMX_Status fe_TextAreaPrintAt(FeTextArea *area, int32_t x, int32_t y, const char *text);
QMX_Status fe_TextAreaTransparency(FeTextArea *area, int32_t on, uint16_t colour);
// Hides the area; an area never opened is left alone.
QMX_Status fe_HideTextArea(FeTextArea *area);
