// The front end's side of the 3D page (28), the split screens (37 2D/3D,
// 38 2D/fishfinder, 39 3D/fishfinder) and the standard window (35): the
// window over the 3D view's frame buffer sized to the free screen, what
// the 3D view is told (settings, boat, route), the split halves and their
// separators, and the standard display configuration.
#pragma once

#include <cstdint>

#include "frontend/keys/fe_keys.h"
#include "frontend/task/fe_context.h"
#include "frontend/pages/fe_page_windows.h"
#include "gui/gui.h"

extern ToolkitWindow Win3D;

// The 3D view's texture memory (64 MiB), given to it when it is made.
extern uint8_t TextureMemoryBuffer[];
// At start: the page's window is not made yet (its view keeps the split
// status 2, idle, until then).
void wm_Forget3DWindow(void);
// On the page's first opening: the 3D view initialised over the card (once
// for the program's life) and its window made.
QMX_Status wm_Create3DWindow(void);
// Shows the 3D view, the camera linked to the boat or starting at x, y;
// 0x14000191 when there is no terrain data for it.
QMX_Status wm_Open3DWindow(FrontEndDB *ctx, int32_t x, int32_t y, int32_t linked);
QMX_Status wm_Close3DWindow(FrontEndDB *ctx);
// Fits the 3D window to the free screen (rightMargin below 1: the page
// decides).
QMX_Status wm_Resize3DWindow(FrontEndDB *ctx, int32_t rightMargin);
// The last 3D window geometry: width, height, x, y.
void wm_Get3DGeometry(int32_t out[4]);
// The 3D navigation data window on or off: the waypoint set with a route,
// the generic set without one (only with a fix).
QMX_Status wm_NavWinData3DActivate(FrontEndDB *ctx, int32_t on);
// Whether it is shown and its kind (1 waypoint, 0 generic).
void wm_Get3DDataWindow(int32_t *shown, int32_t *kind);
// The fix came or went: the 3D view told, the data window shown or
// removed, the route sent again and the window refitted.
QMX_Status wm_MngFixChange3DWindow(FrontEndDB *ctx);
// Knob mode of the 3D camera (0-2).
int32_t wm_Get3DKnobMode(void);
// The 3D page's keys (`step`: the encoder's direction of a knob turn, +1 up,
// -1 down), its data windows refreshed on new data, and the view itself
// refreshed.
QMX_Status wm_MngKeyboard3DWindow(const FeKeyEvent *key, FrontEndDB *ctx, int32_t step);
QMX_Status wm_MngNewData3DWindow(FrontEndDB *ctx);
QMX_Status wm_Update3DWindow(void);
// The view's last frame into its window when the page is shown, and the
// view told that the window has it: it draws no other frame until then, so
// each of its notices must come here (the state machines through
// wm_Update3DWindow, a chart walk between its stages too).
QMX_Status wm_Show3DFrame(void);
// Lets the 3D view redraw a changed route. Its status.
QMX_Status wm_MngRouteChange3DWindow(FrontEndDB *ctx, int32_t a);

// Split screens.
QMX_Status wm_CreateSplitWindow(void);
QMX_Status wm_OpenSplitWindow(FrontEndDB *ctx, int32_t page);
QMX_Status wm_CloseSplitWindow(FrontEndDB *ctx);
// The keys to the other half (long PAGE).
QMX_Status wm_SwitchSplitWindow(FrontEndDB *ctx);
// The fix came or went while a split screen shows the 3D view.
QMX_Status wm_MngFixChangeSplitWindow(FrontEndDB *ctx);

// The standard window.
QMX_Status wm_STWND_Create(void);
QMX_Status wm_STWNDOpen(FrontEndDB *ctx);
QMX_Status wm_STWNDClose(void);
// The small parts: all closed but the calibration mark (shown while
// position calibration is on), or the zoom hint shown as well.
QMX_Status wm_winZHide(FrontEndDB *ctx);
QMX_Status wm_winZShow(FrontEndDB *ctx);
// With every data-window update: the zoom hint goes once the next range
// can be asked.
QMX_Status wm_STWND_Update(FrontEndDB *ctx);
// Bits of the parts shown: 2 the zoom hint, 8 the calibration mark.
int32_t wm_STWND_PartsShown(void);
extern ToolkitWindow NavSTW0WD, NavSTW1WD, NavSTW2WD, NavSTW3WD;
