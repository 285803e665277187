// Generic control handlers shared by the widget classes, the common drawing
// of bordered rectangles and aligned strings, and small numeric helpers.
#pragma once

#include "gui/graphics/gr_screen.h"
#include "gui/toolkit/wtk_core.h"

// ---- Generic handlers (handle, input, output, screen) -------------------------------------

// {context pointer}: state 1 -> 2, 3 -> 4.
QMX_Status win_GenCtrlAttachGC(WidgetHandle *h, void *in, void *out, ScreenContext *s);
// State 2 -> 1, 4 -> 3; output (optional): the detached context pointer.
QMX_Status win_GenCtrlDetachGC(WidgetHandle *h, void *in, void *out, ScreenContext *s);
// {window handle}: state 1 -> 3, 2 -> 4, appended to the window's list.
QMX_Status win_GenCtrlAttachWin(WidgetHandle *h, void *in, void *out, ScreenContext *s);
// State 3 -> 1, 4 -> 2, removed from the window's list.
QMX_Status win_GenCtrlDetachWin(WidgetHandle *h, void *in, void *out, ScreenContext *s);
QMX_Status win_GenCtrlHide(WidgetHandle *h, void *in, void *out, ScreenContext *s);
QMX_Status win_GenCtrlShow(WidgetHandle *h, void *in, void *out, ScreenContext *s);
// {x, y}
QMX_Status win_GenCtrlSetPosition(WidgetHandle *h, void *in, void *out, ScreenContext *s);
// {mode}; mode 1 also clears the refresh-pending flag.
QMX_Status win_GenCtrlSetRefreshMode(WidgetHandle *h, void *in, void *out, ScreenContext *s);
// Output {refresh-pending flag}.
QMX_Status win_GenCtrlRefreshReq(WidgetHandle *h, void *in, void *out, ScreenContext *s);
QMX_Status win_GenCtrlGetPosition(WidgetHandle *h, void *in, void *out, ScreenContext *s);
QMX_Status win_GenCtrlGetDimension(WidgetHandle *h, void *in, void *out, ScreenContext *s);
// Output word 0; WTK_KEY_IGNORED.
QMX_Status win_GenCtrlKbdIgnore(WidgetHandle *h, void *in, void *out, ScreenContext *s);
// {flag}: attribute bits 24-25 become "patterns on" for 1, else "off".
QMX_Status win_GenCtrlSetUsePttrnFlag(WidgetHandle *h, void *in, void *out, ScreenContext *s);

// The class-specific slots of classes without their own file: Draw and
// Refresh through the class's drawing function, SetAttrib, ResetAttrib and
// SetColor (selectors 0 and 1) on the ControlCore.
QMX_Status win_GenCtrlDrawHandler(WidgetHandle *h, void *in, void *out, ScreenContext *s);
QMX_Status win_GenCtrlRefreshHandler(WidgetHandle *h, void *in, void *out, ScreenContext *s);
QMX_Status win_GenCtrlSetAttribHandler(WidgetHandle *h, void *in, void *out, ScreenContext *s);
QMX_Status win_GenCtrlResetAttribHandler(WidgetHandle *h, void *in, void *out, ScreenContext *s);
QMX_Status win_GenCtrlSetColorHandler(WidgetHandle *h, void *in, void *out, ScreenContext *s);

// Sends the class's Draw handler (classes 2-15, else WTK_ERR_CLASS).
QMX_Status win_GenCtrlDraw(WidgetHandle *h, ScreenContext *screen);

// ---- ControlCore ---------------------------------------------------------------------------

void win_ControlCoreReset(ControlCore *core);
QMX_Status win_ControlCoreInit(ControlCore *core, int32_t cls, const WidgetInit *init);
// Keeps the bits of the class mask; WTK_ATTR_DROPPED when others were set.
QMX_Status win_CtrlCoreSetAttrib(ControlCore *core, int32_t cls, uint32_t attribute);
uint32_t win_ClassAttribMask(int32_t cls);
// Attribute 0 does nothing; otherwise set it and refresh the widget.
QMX_Status win_GenCtrlSetAttrib(WidgetHandle *h, uint32_t attribute, WtkDrawFn drawFn, ScreenContext *screen);
void win_GenCtrlAttachWinNucleus(ControlCore *core, WidgetHandle *h, WidgetHandle *window);
void win_GenCtrlDetachWinNucleus(ControlCore *core, WidgetHandle *h);

// ---- Common drawing --------------------------------------------------------------------------

// Shapes of wgl_DrawRectAreaWithBorder: WTK_SHAPE_RECT, or a rounded shape
// of radius value / 64 (the window frame uses 960).
enum : int32_t { WTK_SHAPE_RECT = 1024, WTK_SHAPE_ROUND15 = 960 };
enum : int32_t { WTK_NO_PATTERN_INDEX = 8 };  // fill or border pattern index 8: not drawn

int32_t wgl_GetBorderWidth(int32_t code);
int32_t wgl_GetBorderHeight(int32_t code);
// A rectangle filled with f and framed by border `code` in colours g, h, l
// and m; with patternUse WTK_ATTR_PATTERNS_ON the fill goes through pattern
// (fillType, fillIndex) and the border through pattern (0, borderIndex).
QMX_Status wgl_DrawRectAreaWithBorder(GrContext *gc, int32_t x, int32_t y, int32_t width, int32_t height, int32_t code,
                                      int32_t shape, uint32_t patternUse, int32_t borderIndex, int32_t fillType,
                                      int32_t fillIndex, uint16_t f, uint16_t g, uint16_t hc, uint16_t l, uint16_t m);

// String kinds of the print helpers.
enum : int32_t { WTK_STR_TERMINATED = 0, WTK_STR_LANG = 1, WTK_STR_LANG2 = 2 };
// Alignment values in attribute words and print calls.
enum : uint32_t { WTK_ALIGN_MASK = 0x300000u, WTK_ALIGN_RIGHT = 0x100000u, WTK_ALIGN_CENTRE = 0x300000u };

int32_t wgl_ComputeXAlignOffset(GrContext *gc, const void *text, int32_t width, int32_t kind, uint32_t alignment);
QMX_Status wgl_PrintStringWithGL(GrContext *gc, const void *text, int32_t kind);
uint16_t wgl_AdjColForFastCharPrint(uint16_t background, uint16_t foreground, int32_t order);
// Prints text in font `font` at (x + alignment offset, y) so that its pixels
// come out in the foreground over the background (colour order 2 swaps
// them); fill 1 first fills (x, y, width, height) with the background.
QMX_Status wgl_PrintGenericString(GrContext *gc, const void *text, int32_t x, int32_t y, int32_t width, int32_t height,
                                  int32_t font, int32_t order, uint32_t alignment, int32_t fill, uint16_t background,
                                  uint16_t foreground, int32_t kind);

// ---- Numeric helpers ---------------------------------------------------------------------------

// Keeps value within what `width` characters with `decimals` decimals (and
// a sign when signedValue is 1) can show; WTK_VALUE_CLIPPED when it moved.
QMX_Status win_BoundNumericValue(int32_t width, int32_t decimals, int32_t signedValue, double *value);
int32_t win_CondAngle0To359(int32_t angle);
// The point (through the rotation when one is given: mode 1 rotated from
// the centre, else straightened to it) tested against the area, bounds
// included; WTK_OUTSIDE with flag 0 when outside.
QMX_Status win_CheckPoint(const int32_t areaPos[2], const int32_t areaSize[2], const RotContext *rot, int32_t mode,
                          const int32_t point[2], int32_t outPoint[2], int32_t *inside);
QMX_Status win_CheckRectArea(const int32_t areaPos[2], const int32_t areaSize[2], const RotContext *rot, int32_t mode,
                             const int32_t rectPos[2], const int32_t rectSize[2], int32_t flags[4]);
QMX_Status win_RoundsDegMin(double degrees, double minutes, int32_t decimals, double *outDegrees, double *outMinutes);
