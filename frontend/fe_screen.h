// The chart screen as the front-end loop uses it: layout and rotation,
// view choice, coordinate windows, redraw state, staged overlays, wind
// items and the manual steering coding.
#pragma once

#include <cstdint>

#include "frontend/fe_context.h"
#include "frontend/fe_keys.h"
#include "gui/gr_context.h"

// ---- redraw state -------------------------------------------------
QMX_Status fe_Init_RedrawStatus(void);
int32_t REDRAW_IsPending(void);
int32_t REDRAW_GetStatus(void);          // overlay stage 0-18
void REDRAW_SetLockRefreshFlag(int32_t on);
int32_t REDRAW_GetLockRefreshFlag(void);
int32_t REDRAW_GetCursorMoving(void);
int32_t REDRAW_IsLandDrawn(void);
void REDRAW_SetLandDrawn(int32_t on);
int32_t fe_GetMergeRequired(void);
void fe_SetMergeRequired(int32_t on);
QMX_Status fe_Redraw(FrontEndDB *ctx, int32_t mode, char kind, int32_t full);

// ---- staged overlays --------------------------------------------
QMX_Status cdt_DrawAll(FrontEndDB *ctx, int32_t *next, int32_t a, char kind);
// Draws the cursor; *shown is 1 when the coordinate windows must be shown.
QMX_Status fe_SUB_DrawCursor(FrontEndDB *ctx, int32_t *shown);
QMX_Status cdt_GOI_KeyProcess(const FeKeyEvent *key, FrontEndDB *ctx, int32_t *event);
QMX_Status fe_DisplayTideIcons(FrontEndDB *ctx);
QMX_Status fe_DisplayCurrIcons(FrontEndDB *ctx);
QMX_Status fe_GNDrawServiceIcons(FrontEndDB *ctx);

// ---- layout and rotation ------------------------------------------
int32_t fe_GetChartRotRedraw(void);
void fe_SetChartRotRedraw(int32_t on);
// Refreshes the chart layout window on the screen (merging through
// MergeShow); then the caller clears the changed flags.
QMX_Status fe_RefreshChartLayoutWin(int32_t scrfull);
int32_t fe_GetChartLayoutChanged(void);   // changed flag of the layout or merged window
void fe_ClearChartLayoutChanged(void);
uint32_t fe_GetLayoutRefreshCount(void);  // refreshes so far (tests)
QMX_Status fe_InitRotContext(FrontEndDB *ctx);
QMX_Status fe_setChartAreaDim(uint32_t largeDisplay, int32_t a);
QMX_Status fe_UpdateRotCharVar(FrontEndDB *ctx);
// The merged chart window's area (x, y, w, h) and the contexts MergeShow
// works on: the chart layout window's, the published chart window's and
// the rotated merged area's.
void fe_GetMergedChartArea(int32_t *x, int32_t *y, int32_t *w, int32_t *h);
GrContext *fe_GetChartLayoutGC(void);
GrContext *fe_GetPublishedChartGC(void);
extern GrContext MergedChRotAreaGC;

// ---- view choice ------------------------------------------------
QMX_Status fe_ChooseCorrectView(FrontEndDB *ctx, int32_t redraw);
int32_t fe_GetCurrentNavMode(FrontEndDB *ctx);
// Rounds the range to the nearest offered range.
double fe_RoundActualRange(double range);

// ---- Coordinate windows, wind items, manual steering ----------------------------------------------
QMX_Status fe_EnableCoordsWindows(FrontEndDB *ctx);
QMX_Status fe_InitWindData(FrontEndDB *ctx);
QMX_Status fe_ManualModeCoding(const FeKeyEvent *key, FrontEndDB *ctx, int32_t *event);
