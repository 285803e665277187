// The screen context, its shown list and the screen refresh.
//
// Windows are composed in their own pixel memory and copied onto the display
// with the screen copy. The screen keeps the shown list (every object with a
// context of its own that is on the screen, in the order shown, the last on
// top) and a tessellation of the screen into at most 100 rectangles, each
// knowing the shown object visible there (top) and the one directly under it.
// Refreshing an object copies only the rectangles where it is on top; hiding
// it repaints its rectangles from the objects under it.
//
// When the 100 rectangles do not suffice, the screen falls back to whole
// repaints: every refresh or hide then copies the shown objects, bottom to
// top, clipped to the area concerned, until a remake fits the pool again.
#pragma once

#include "gui/toolkit/wtk_core.h"

enum { WTK_SCREEN_RECTS = 100 };
enum : int32_t { WTK_RECT_LAST = -2, WTK_RECT_FIRST = -1, WTK_RECT_FREE = -100 };

// One rectangle of the tessellation.
struct ScreenRect {
  int32_t x, y, width, height;
  WidgetHandle *top;       // visible object, none for the bare screen
  int32_t topX, topY;      // where the rectangle is read in the top's context
  WidgetHandle *under;     // object directly under the top, none
  int32_t underX, underY;  // where it is read in the under's context (none: x, y)
  int32_t prev;            // WTK_RECT_FIRST for the first, WTK_RECT_FREE when free
  int32_t next;            // WTK_RECT_LAST for the last, WTK_RECT_FREE when free
};

struct ScreenContext {
  GrContext gc;         // the display
  WidgetHandle *shown;  // shown list, linked through the handles' next field
  int32_t rectCount;
  int32_t firstRect;  // WTK_RECT_LAST when the list is empty
  ScreenRect rects[WTK_SCREEN_RECTS];
  int32_t fullRepaint;  // 1 while the rectangles could not describe the screen
};

// The display as the toolkit sees it.
extern ScreenContext scrfull;

// Input of SetVideoMode: pixel memory none means the display's frame buffer.
struct VideoModeRecord {
  int32_t width, height;
  uint32_t *pixels;
};

// Where an object's picture lies and where it goes (built before every
// show, refresh and drawing of a widget).
struct RefreshPrep {
  WidgetHandle *picture;  // the object, or its window when a window is given
  GrContext *source;      // own context, else the window's, else the screen's
  GrContext *windowGC;    // set when an own context is copied into the window
  GrContext *screenGC;    // set when a screen is given and a source exists
  int32_t areaX, areaY;   // the object's area in the source
  int32_t readX, readY;   // where copies read in the source
  int32_t winX, winY;     // the object in the window's context
  int32_t scrX, scrY;     // the object on the screen
  int32_t width, height;  // area copied
  int32_t clipWidth, clipHeight;
};

// Fills prep and sets the clips: source to the object's area there, window
// and screen contexts to the object's area there.
void wgl_UpdateAndRefreshPrep(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen, RefreshPrep *prep);

// SetVideoMode: empties the shown list, one rectangle covering the screen,
// the screen context on `pixels` (none: the frame buffer) with the toolkit's
// drawing defaults, marked as the display.
QMX_Status win_SetVideoGraphMode(ScreenContext *screen, int32_t width, int32_t height, uint32_t *pixels);
QMX_Status wgl_SetVideoGraphMode(ScreenContext *screen, int32_t width, int32_t height, uint32_t *pixels);
QMX_Status win_ResetVideoGraphMode(ScreenContext *screen, void *data);
QMX_Status wgl_ResetGrContext(GrContext *gc);
// gr_InitGC plus the defaults of wtk_InitGC, drawing tool 0 and pixel size 1.
QMX_Status win_GrContextInit(GrContext *gc, int32_t width, int32_t height, uint32_t *pixels);

// Show function of Show: copies the object into its window (own context)
// and onto the screen, and records it in the shown list.
QMX_Status wgl_ShowOnWidget(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen);
// Refresh function: unless forced, deferred refresh mode only sets the
// refresh-pending flag; otherwise copies into the window and the visible
// rectangles onto the screen.
QMX_Status wgl_RefreshOnWidget(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen, int32_t force);
QMX_Status wgl_ShowAll(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen);
QMX_Status wgl_RefreshAll(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen, int32_t force);
// Hide step: a shown object with its own context on the display is repainted
// from the objects under it and leaves the shown list; otherwise the area is
// saved into the own context and filled on the screen (refused by the
// display context). Always success.
QMX_Status wgl_HideOnWidget(WidgetHandle *h, WidgetHandle *window, GrContext *ownContext, ScreenContext *screen);
// Bracket a change of position or size of an object.
QMX_Status wgl_PrepareForAdjust(WidgetHandle *h, ScreenContext *screen);
QMX_Status wgl_ResetAfterAdjust(WidgetHandle *h, ScreenContext *screen);

int32_t wgl_IsWidgetShown(const WidgetHandle *h);
int32_t wgl_IsWidgetHidden(const WidgetHandle *h);
int32_t wgl_IsInShownList(const ScreenContext *screen, const WidgetHandle *h);

// Rebuilds the rectangles from the shown list.
QMX_Status wgl_RemakeShList(ScreenContext *screen);
// Adds a newly shown object to the rectangles; false when the pool ran out
// (the screen is then in whole-repaint mode).
bool wgl_UpdateTessellation(ScreenContext *screen, WidgetHandle *h);

// Rectangle helpers: (x, y, width, height); a pixel (px, py) lies in one when
// x <= px <= x + width - 1 and y <= py <= y + height - 1.
struct WtkRect {
  int32_t x, y, width, height;
};
bool wgl_RectContainPoint(const WtkRect *r, int32_t px, int32_t py);
bool wgl_RectsOverlap(const WtkRect *a, const WtkRect *b);
// The common part; false (and an empty result) when there is none.
bool wgl_GetRectsInters(const WtkRect *a, const WtkRect *b, WtkRect *out);
// The smallest rectangle holding both.
void wgl_RectsMerge(const WtkRect *a, const WtkRect *b, WtkRect *out);
// a minus its part inside b as up to four pieces (the band beyond b's far
// edge in y, the strips left and right of b at its height, the band before
// b's near edge); returns the count.
int32_t wgl_RectRemaining(const WtkRect *a, const WtkRect *b, WtkRect out[4]);
