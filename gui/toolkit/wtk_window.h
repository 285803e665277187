// The Window class (class 1) and the System object (class 0).
//
// A window is itself a widget: its handle and WindowCore live inside the
// ToolkitWindow. The Window class draws the frame (background, border and
// title bar) into the window's pixel memory and carries the window-wide
// events (show, hide, move, resize, title, colours, refresh mode, language)
// to its widgets. The System answers the events sent with no window: the
// table registrations, the video mode, the language change of every shown
// object and the polygon commands that build a polygon outside any window.
#pragma once

#include "gui/graphics/gr_figure.h"
#include "gui/toolkit/wtk_core.h"

// Input of SetTitle: {id}, {WTK_TITLE_MARK, 0, id} or {WTK_TITLE_MARK, 1, title style}.
enum : uint32_t { WTK_TITLE_MARK = 0xCCCCCCCCu };
struct SetTitleRecord {
  uint32_t word0, word1, word2;
};

// Input of PolygonOp: the polygon, a command and one vertex. Commands: 0
// reset, 1 add the vertex, 2 fill, 3 outline (2 and 3 only on draw and chart
// areas).
struct PolygonCommand {
  Polygon polygon;
  int32_t command;
  GrPoint vertex;
};

// Border code and shape of a window's border style.
void wgl_ConvertWinBorderType(int32_t style, int32_t *code, int32_t *shape);

QMX_Status win_WindowInit(WidgetHandle *h, WindowCore *core, const WinInit *init);
// The window's drawing function: frame and title bar into its context (onto
// the screen when it has none), then copied per its refresh mode.
QMX_Status wgl_DrawOnW(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen);
QMX_Status wgl_DrawWindowTitle(WindowCore *core, GrContext *gc, int32_t x, int32_t y, int32_t width, int32_t height);
// Redraws the title bar only: into the context in state 2, and onto the
// screen as well in states 5 and 6.
QMX_Status wgl_SetTitleOnW(WidgetHandle *h, ScreenContext *screen);
QMX_Status wgl_LangChangeOnW(WidgetHandle *h, ScreenContext *screen);

// Window-class handlers.
QMX_Status win_WindowAttachGC(WidgetHandle *h, void *in, void *out, ScreenContext *s);
QMX_Status win_WindowDetachGC(WidgetHandle *h, void *in, void *out, ScreenContext *s);
QMX_Status win_WindowDraw(WidgetHandle *h, void *in, void *out, ScreenContext *s);
QMX_Status win_WindowGetDimension(WidgetHandle *h, void *in, void *out, ScreenContext *s);
QMX_Status win_WindowGetPosition(WidgetHandle *h, void *in, void *out, ScreenContext *s);
QMX_Status win_WindowHide(WidgetHandle *h, void *in, void *out, ScreenContext *s);
QMX_Status win_WindowKbdIgnore(WidgetHandle *h, void *in, void *out, ScreenContext *s);
QMX_Status win_WindowLangChange(WidgetHandle *h, void *in, void *out, ScreenContext *s);
QMX_Status win_WindowRefresh(WidgetHandle *h, void *in, void *out, ScreenContext *s);
QMX_Status win_WindowRefreshReq(WidgetHandle *h, void *in, void *out, ScreenContext *s);
QMX_Status win_WindowSetColor(WidgetHandle *h, void *in, void *out, ScreenContext *s);
// {width, height}; a size that does not fit the window's pixel memory is
// refused with WTK_TOO_LARGE and nothing changes.
QMX_Status win_WindowSetDimension(WidgetHandle *h, void *in, void *out, ScreenContext *s);
QMX_Status win_WindowSetPosition(WidgetHandle *h, void *in, void *out, ScreenContext *s);
QMX_Status win_WindowSetRefreshMode(WidgetHandle *h, void *in, void *out, ScreenContext *s);
QMX_Status win_WindowSetTitle(WidgetHandle *h, void *in, void *out, ScreenContext *s);
QMX_Status win_WindowShow(WidgetHandle *h, void *in, void *out, ScreenContext *s);
QMX_Status win_WindowSetUsePttrnFlag(WidgetHandle *h, void *in, void *out, ScreenContext *s);

// System handlers (no handle).
QMX_Status win_SystemLangChange(WidgetHandle *, void *in, void *out, ScreenContext *s);
QMX_Status win_SystemPolygonOp(WidgetHandle *, void *in, void *out, ScreenContext *s);
QMX_Status win_SystemResetVideoMode(WidgetHandle *, void *in, void *out, ScreenContext *s);
QMX_Status win_SystemSetVideoMode(WidgetHandle *, void *in, void *out, ScreenContext *s);

// Polygon command of a draw or chart area (handle) or of the System (none).
QMX_Status win_ProcessPolygonCmd(WidgetHandle *h, PolygonCommand *cmd, ScreenContext *screen);
