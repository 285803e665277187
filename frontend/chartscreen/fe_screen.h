// The chart screen: the chart windows and their rotation, the redraw
// state, the view choice and zoom, the view centring with the automatic
// zoom and the screen amplifier, and the staged drawing of the overlays.
//
// The drawing task paints the chart into its public chart area; the
// overlays are drawn into ChartLayoutWin (ChartAreaGC, never shown);
// MergeShow lays them over the chart into MergedChAreaWD, the window shown
// on the display. Everything here runs in the front-end task.
//
//   fe_ZoomUpDownRequest(ctx, 4, 2.0);   // new view, chart request, overlays
#pragma once

#include <cstdint>

#include "chart/maps/ch2_mapdir.h"
#include "chart/records/ch2_text.h"
#include "chart/maps/ctk2r_context.h"
#include "frontend/chartscreen/fe_view_request.h"
#include "frontend/task/fe_ctx.h"
#include "frontend/task/fe_ctx_screen.h"
#include "frontend/keys/fe_keys.h"
#include "gui/graphics/gr_context.h"
#include "gui/graphics/gr_screen.h"
#include "gui/widgets/wdg_classes.h"
#include "kernel/navmaths/nv_position.h"

// Status words of the view operations.
enum : QMX_Status {
  FE_VIEW_CHANGED = 0x1400009Fu,     // new view, redraw started
  FE_VIEW_SAME = 0x140000A0u,        // view unchanged, nothing redrawn
  FE_VIEW_FAILED = 0x140000A1u,      // the view choice failed (not fatal)
  FE_VIEW_OUTSIDE = 0x140000A2u,     // the centre lies outside the drawn chart
  FE_VIEW_EDGE = 0x140000A3u,        // the shuttle was held at the area's edge
  FE_ERR_CENTRE_MODE = 0x04000012u,  // impossible centring mode or amplifier state
  FE_ERR_ROT_ORIGIN = 0x04000093u,   // rotation origin out of its bounds
};

// Range limits and the tolerance ranges are compared with.
constexpr double FE_RANGE_MIN = 1.0 / 32.0;
constexpr double FE_RANGE_MAX = 4096.0;
constexpr double FE_RANGE_EPS = 0.0005;

// ---- layout and rotation ------------------------------------------------

// The rotation state kept beside ChRotContext.
struct RotInfoRec {
  int32_t on;      // 1 rotation on
  int32_t redraw;  // 1 when a start or stop changed the picture
  int32_t originX, originY;
  int32_t centreX, centreY;
  double angle;  // degrees
  int32_t xStep, xMax, xMin;
  int32_t yStep, yMax, yMin;
  int32_t yLow, yHigh;
  int32_t xLow, xHigh;
};
extern RotInfoRec RotInfo;
extern RotContext ChRotContext;

struct NorthArrowRec {
  int32_t x, y;
  int32_t state;  // 1 not drawn, 2 drawn
};
extern NorthArrowRec NorthArrowDescr;

extern ToolkitWindow MergedChAreaWD;
extern GrContext MergedChRotAreaGC;
extern uint32_t MergedChRotAreaVS[];

QMX_Status fe_InitChartLayoutWin(void);
// 1 once the chart windows are built (nothing is drawn on them before).
int32_t fe_ChartWindowsReady(void);
QMX_Status fe_OpenChartLayoutWin(ScreenContext *screen);
QMX_Status fe_CloseChartLayoutWin(ScreenContext *screen);
QMX_Status fe_ClearChartLayoutWin(ScreenContext *screen, uint16_t colour);
// Merges overlays and chart and shows the merged chart area.
QMX_Status fe_RefreshChartLayoutWin(int32_t scrfull);
int32_t fe_GetChartLayoutChanged(void);  // a chart area changed since the last show
void fe_ClearChartLayoutChanged(void);
uint32_t fe_GetLayoutRefreshCount(void);  // shows so far
// The shuttle of the merged chart area (x, y, w, h) and the contexts
// MergeShow works on: the chart layout window's and the published chart's.
void fe_GetMergedChartArea(int32_t *x, int32_t *y, int32_t *w, int32_t *h);
// The merged window's chart area: its place in the window and its size.
void fe_GetMergedChartAreaRect(int32_t *x0, int32_t *y0, int32_t *w, int32_t *h);
// The part of the chart area the screen shows, in screen pixels with y
// upward from the bottom line; a data window beside the chart begins at
// `right`, so windows kept left of it leave the data visible.
void fe_GetVisibleChartArea(int32_t *left, int32_t *bottom, int32_t *right, int32_t *top);
GrContext *fe_GetChartLayoutGC(void);
GrContext *fe_GetPublishedChartGC(void);
// Composes the merged chart picture: overlays over the published chart.
QMX_Status MergeShow(void);
// Loads the card's charts with the "operation in progress" window.
QMX_Status fe_LoadChartData(FrontEndDB *ctx);
// Takes in a card change that cfa_CheckStatus answered (`card`, `state`):
// an inserted and mounted card's charts and port index are loaded; a
// removed card's charts, chart selection and port index are dropped.
// *changed := 1 for either. The first fatal status, else success.
QMX_Status fe_TakeCardChange(FrontEndDB *ctx, QMX_Status card, int32_t state, int32_t *changed);

QMX_Status fe_PrintStringOnChartArea(ToolkitWindow *window, ScreenContext *screen, int32_t x, int32_t y,
                                     const FontRecord *font, const char *text);
QMX_Status fe_DrawBitmapOnChartArea(ToolkitWindow *window, ScreenContext *screen, const BitmapBytes *bitmap, int32_t x,
                                    int32_t y);
// Drawing mode (0 copy, 24 XOR), transparency and colour (selector 9
// clear, 10 draw) of a chart window's chart area.
QMX_Status fe_SetChartAreaMode(ToolkitWindow *window, int32_t mode);
QMX_Status fe_SetChartAreaTransparency(ToolkitWindow *window, int32_t on, uint16_t colour);
QMX_Status fe_SetChartAreaColour(ToolkitWindow *window, int32_t selector, uint16_t colour);
// Any drawing operation of the toolkit (DrawLine, DrawCircle, ...) on a
// chart window's chart area; nothing before the chart windows are built.
QMX_Status fe_ChartAreaOp(ToolkitWindow *window, int32_t event, void *in);
QMX_Status fe_DrawArrowOnChartArea(ToolkitWindow *window, ScreenContext *screen, uint16_t colour,
                                   const ArrowRecord *arrow);

// Size 2 (large display): 1024 x 1024 and the rotation origin doubled;
// any other size 512 x 512 and the origin halved. `both` also resizes the
// merged window's area.
QMX_Status fe_setChartAreaDim(uint32_t size, int32_t both);
int32_t fe_UpdateRotCharVar(int32_t size);
QMX_Status fe_InitRotContext(FrontEndDB *ctx);
int32_t fe_SetChartRotateCenter(int32_t x, int32_t y);
int32_t fe_SetChartRotateOrig(int32_t x, int32_t y);
int32_t fe_SetChartRotateAngle(double angle);
QMX_Status fe_ChangeChartRotateAngle(double heading, int32_t *changed);
QMX_Status fe_ChangeChartRotateOrig(const GrPoint *point, int32_t *changed);
QMX_Status fe_TranslatePointOnChartArea(GrPoint *point, int32_t apply);
// Direction 1: straight chart to rotated picture; 0 back.
QMX_Status fe_RotatePointOnChartArea(const GrPoint *point, int32_t direction, GrPoint *out);
QMX_Status fe_RotateVectorialData(GrPoint *points, int32_t count, int32_t direction);
QMX_Status fe_ManagePointOnChartArea(const GrPoint *point, int32_t direction, GrPoint *out);
QMX_Status fe_ManageVectorialData(GrPoint *points, int32_t count, int32_t direction);
double fe_GetDirectionAngle(double bearing);
double fe_GetChartRotAngle(void);
int32_t fe_EvaluateRotationStatus(FrontEndDB *ctx);
QMX_Status fe_SetChartRotStatus(FrontEndDB *ctx, int32_t *changed);
int32_t fe_GetChartRotRedraw(void);
void fe_SetChartRotRedraw(int32_t on);
QMX_Status fe_PlaceNorthArrow(FrontEndDB *ctx);
QMX_Status fe_CancelNorthArrow(FrontEndDB *ctx);
QMX_Status fe_StartChartRotation(FrontEndDB *ctx);
QMX_Status fe_StopChartRotation(FrontEndDB *ctx);
QMX_Status fe_OpenChartLayoutWindow(FrontEndDB *ctx);

// ---- redraw state ---------------------------------------------------------
QMX_Status fe_Init_RedrawStatus(void);
void REDRAW_SetPending(void);
void REDRAW_SetFinished(void);
int32_t REDRAW_IsPending(void);
void REDRAW_SetStatus(int32_t stage);
int32_t REDRAW_GetStatus(void);  // overlay stage 0-18
void REDRAW_SetLandDrawn(int32_t on);
int32_t REDRAW_IsLandDrawn(void);
void REDRAW_SetCursorMoving(int32_t on);
int32_t REDRAW_GetCursorMoving(void);
void REDRAW_SetLockRefreshFlag(int32_t on);
int32_t REDRAW_GetLockRefreshFlag(void);
int32_t REDRAW_IsRefreshLocked(void);
int32_t fe_GetMergeRequired(void);
void fe_SetMergeRequired(int32_t on);
// Full redraw: old overlays removed, rotation decided, view centred, the
// chart requested (send 1) and the overlays walked.
QMX_Status fe_Redraw(FrontEndDB *ctx, int32_t viewMode, char command, int32_t send);
double fe_RoundActualRange(double range);

// ---- view choice and zoom ------------------------------------------------
QMX_Status fe_ChooseNewView(FrontEndDB *ctx, int32_t viewMode, double range, int32_t choice);
QMX_Status fe_FindNewView(FrontEndDB *ctx, int32_t viewMode, double range, int32_t choice, int32_t force,
                          char *command);
QMX_Status fe_ZoomUpDownRequest(FrontEndDB *ctx, int32_t viewMode, double range);
QMX_Status fe_ProcessZoomRange(FrontEndDB *ctx);
QMX_Status fe_ChooseCorrectView(FrontEndDB *ctx, int32_t force);
QMX_Status fe_PanScrollRequest(FrontEndDB *ctx, int32_t viewMode, int32_t moveCursor);
// 1 when the fast-zoom cache holds the view of the request (the cached
// contexts are then taken over), else 0.
int32_t FastZoomReady(const ViewRequest *request, MapContext *map, ResourceContext *resources, double range);
QMX_Status IsNextRangeAvailable(FrontEndDB *ctx, int32_t *available);
QMX_Status IsNextOvzAvailable(int32_t *available);
QMX_Status fe_GetMapIndexAtDevicePoint(FrontEndDB *ctx, MapHeader *header);
int32_t PointInMap(const MapHeader *map, const MeterPos *point);
// The smallest range of a map's scale code (-2..15), 0 outside.
double fe_ScaleCodeRange(int32_t scale);

// ---- centring, automatic zoom, screen amplifier --------------------------
QMX_Status fe_GetCurrentNavMode(FrontEndDB *ctx, int32_t *viewMode);
int32_t fe_GetCurrentNavMode(FrontEndDB *ctx);  // the mode; 4 on a fatal status
QMX_Status fe_EnableAutoZoom(FrontEndDB *ctx);
QMX_Status fe_DisableAutoZoom(FrontEndDB *ctx);
int32_t fe_SUB_GetCenterMode(int32_t status, int32_t prevStatus, int32_t searchFrom, int32_t centreOnSelection,
                             int32_t viewMode);
QMX_Status fe_CenterViewPoints(FrontEndDB *ctx, int32_t viewMode);
QMX_Status fe_ShuttleCentering(FrontEndDB *ctx, int32_t x, int32_t y);
QMX_Status fe_ShuttleRescaling(FrontEndDB *ctx, int32_t left, int32_t right, int32_t top, int32_t bottom);
int32_t fe_SUB_ComputeFreeScreenSide(FrontEndDB *ctx, int32_t viewMode, int32_t count);
QMX_Status fe_SUB_LoadAutoZoomArgs(FrontEndDB *ctx, int32_t viewMode, MeterPos *points, int32_t *count);
QMX_Status fe_SUB_LoadScrAmpArgs(FrontEndDB *ctx, MeterPos *points, int32_t *count);
QMX_Status fe_SUB_SetScrAmpProjections(FrontEndDB *ctx, FeScrAmp *amp);
QMX_Status fe_IsInsideCurrentView(const MeterPos *point, int32_t *inside);
QMX_Status fe_IsInsideCurrentShuttle(const MeterPos *point, int32_t *inside);
QMX_Status fe_CalcsShipPosition(FrontEndDB *ctx, int32_t *inside);
QMX_Status fe_MoveCursorOnPoint(FrontEndDB *ctx, int32_t viewMode, int32_t move);
// 1 while a go-to-nearest search is open (opened from status 7 to 10).
int32_t fe_GNSearchOpen(const FrontEndDB *ctx);
// Course and speed over ground of the last fix (0 when not given).
double fe_GetCOG(const FrontEndDB *ctx);
double fe_GetSOG(const FrontEndDB *ctx);
// The view-request module flags set by the chart layer's choice.
extern int32_t BadScreenAmpView, BadAutoZoomView, NrViewPoints;

// ---- staged overlays ----------------------------------------------------
QMX_Status cdt_DrawAll(FrontEndDB *ctx, int32_t *event, int32_t send, char command);
QMX_Status fe_SUB_DrawSuspend(int32_t *event, FrontEndDB *ctx, int32_t wait);
// *shown is 1 when the manual cursor belongs on the picture.
QMX_Status fe_SUB_DrawCursor(FrontEndDB *ctx, int32_t *shown);
QMX_Status REDRAW_PlaceShipAndCursor(FrontEndDB *ctx);
QMX_Status REDRAW_CancelShipAndCursor(FrontEndDB *ctx);
QMX_Status fe_SUB_MeterToRelPixel(const MeterPos *point, GrPoint *pixel);
QMX_Status fe_ConvMeterToRelPixel(const MeterPos *point, GrPoint *pixel, int32_t *inside);
QMX_Status fe_GNDrawServiceIcons(FrontEndDB *ctx);
QMX_Status fe_DisplayTideIcons(FrontEndDB *ctx);
QMX_Status fe_DisplayCurrIcons(FrontEndDB *ctx);
// The DRAWCH date of a fix date and time (DDMMYY and HHMMSS doubles): the
// date and time as integers, or 10240 and 0 without a fix or for a date
// outside the years 2-37.
void fe_SUB_DrawDateTime(int32_t fixState, double date, double time, int32_t *outDate, int32_t *outTime);
// The aerial-photo mode of a request from the photo setting (0 land, 1
// full, 2 off) and the standard-window configuration (1).
int32_t fe_SUB_DrawPhotoMode(uint32_t setting, int32_t fullChartDisplay);

// ---- Coordinate windows, wind items, manual steering ------------------------
QMX_Status fe_EnableCoordsWindows(FrontEndDB *ctx);
QMX_Status fe_InitWindData(FrontEndDB *ctx);
