// The manual cursor of the plan status and its latitude and longitude
// windows, and the return to the navigation status.
//
//   ctx->cursorDir = 5; ctx->cursorStep = 3;
//   fe_ProcessCursorMovEvent(ctx);   // 3 pixels right, the chart slides under it
#pragma once

#include <cstdint>

#include "frontend/task/fe_ctx.h"
#include "frontend/chartscreen/fe_screen.h"
#include "gui/gui.h"
#include "kernel/navmaths/nv_position.h"

enum { FE_COORDS_WIN_W = 116, FE_COORDS_WIN_H = 17 };

extern ToolkitWindow LatitudeWindow, LongitudeWindow;
extern int32_t glCoordsWinStatus;  // 1 while the coordinate windows are shown
extern int32_t SearchEnable;       // 1 after a cursor move: picking allowed again
extern int32_t Abbrv_CursorCounter;
// The direction words of the last move: x 1 none, 4 left, 5 right; y 1
// none, 2 y increasing, 3 y decreasing.
extern int32_t CursorDirX, CursorDirY;

// XOR-draws the cursor at `pixel` (stored) or, with null, at the stored
// pixel: drawing it twice erases it.
QMX_Status fe_DrawManualCursor(FrontEndDB *ctx, const GrPoint *pixel, ToolkitWindow *window, uint16_t a, uint16_t b);
// Shows cursor picture n (1 the pointer, 2 inserting on a leg, 3 moving a
// point) in place of the one shown, once the overlays have reached the
// route stage.
QMX_Status fe_SUB_ChangeCursorBitmap(FrontEndDB *ctx, ToolkitWindow *window, int32_t n);
QMX_Status fe_PlaceManualCursor(FrontEndDB *ctx);
QMX_Status fe_DisableManualCursor(FrontEndDB *ctx);
// 1 when the pixel was pulled back onto the area's last row (latitude
// above 75) or its first row (below -60).
int32_t fe_SUB_BackToValidCursPos(double latitude, GrPoint *pixel);
// Chart-area pixel to Mercator metres and (when degrees is given) degrees;
// a pixel off the map gives the chart layer's warning.
QMX_Status fe_ViewPixelToGeoCoord(int32_t x, int32_t y, MeterPos *metres, DegrPos *degrees);
// The direction words and pixel steps of a key coder's direction code.
void fe_SUB_CursorDirectionWords(int32_t code, int32_t *xWord, int32_t *yWord, int32_t *dx, int32_t *dy);
QMX_Status fe_ActivateCoordsWindows(FrontEndDB *ctx);
QMX_Status fe_RemoveCoordsWindows(void);
// The windows' colours for a display mode: white on black in the night
// mode (2), black on white in the others.
QMX_Status fe_SetCoordsWindowsPalette(uint32_t displayMode);
// Window positions (screen) of the latitude and longitude windows; *lift
// (when given) the open track-point window they would cover, to be shown
// again over them, else null.
void fe_SetCoordsWindowsPosition(FrontEndDB *ctx, GrPoint *latitude, GrPoint *longitude, ToolkitWindow **lift);
// The windows on screen placed again (after the chart area changed).
QMX_Status fe_RefreshCoordsWindows(FrontEndDB *ctx);
