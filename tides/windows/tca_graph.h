// The 24-hour graph of the tide, current and general-information windows:
// a day of samples with their range and display state, added and
// interpolated, converted to the user's unit and drawn with its hour and
// value scales, a cursor the user walks along the day and the 'now' line
// with its "Now" label at the present quarter hour. The cursor and the
// 'now' line are drawn in exclusive-or mode, so each flag always matches
// what is on screen. Front-end task only; the three records are static.
//
//   tca_ResetValGraph(&TideGraph);
//   for (...) tca_AddValGraph(ctx, height, &TideGraph);
//   tca_UpdateWinGraph(5, window, &scrfull, &TideGraph);   // metres
#pragma once

#include <cstdint>

#include "gui/gui.h"
#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;

enum { TCA_GRAPH_SLOTS = 480, TCA_DAY_SLOTS = 96, TCA_GINFO_SLOTS = 384 };
inline constexpr double TCA_MISSING = -1000.0;

// Graph kinds and display units.
enum : int32_t { TCA_KIND_TIDE = 1, TCA_KIND_CURRENT = 2 };
enum : int32_t {
  TCA_UNIT_KNOTS = 2,
  TCA_UNIT_MPH = 3,
  TCA_UNIT_KMH = 4,
  TCA_UNIT_METRES = 5,
  TCA_UNIT_FEET = 6,
  TCA_UNIT_FATHOMS = 7,
};
// Cursor step kinds.
enum : int32_t { TCA_STEP_RIGHT = 2, TCA_STEP_LEFT = 3 };

inline constexpr QMX_Status TCA_BAD_CODE = 0x04000012u;
inline constexpr QMX_Status TCA_BAD_WINDOW = 0x04000094u;

struct GraphImage {
  int32_t capacity;                // 96 or 384 plotted samples
  double sample[TCA_GRAPH_SLOTS];  // base units; TCA_MISSING none
  double extra[TCA_GRAPH_SLOTS];   // current direction, degrees
  int32_t fillIndex;
  int32_t extraCount;
  double maximum, minimum;  // after drawing: display units with margins
  int32_t width, height;
  uint16_t graphArea, xScaleArea, yScaleArea;
  int16_t labelArea;  // text area of the "Now" label
  FontRecord scaleFont;
  int32_t kind;
  int32_t displayUnit;
  uint16_t yDivisions;
  int32_t cursorIndex;
  int32_t cursorShown;
  int32_t nowSlot;  // minutes since local midnight / 15
  int32_t nowShown;
  double nowTime;      // HHMMSS, a whole quarter hour
  double cursorTime;   // HHMMSS
  double cursorValue;  // base units
  double cursorExtra;  // degrees
};

extern GraphImage TideGraph, CurrentGraph, GInfoGphImage;

QMX_Status tca_InitGraph(void);
QMX_Status tca_InitGraphImage(GraphImage *graph, uint16_t graphArea, uint16_t yScaleArea, uint16_t xScaleArea,
                              int16_t labelArea, int32_t width, int32_t height, const FontRecord *scaleFont,
                              uint16_t yDivisions, int32_t kind);
QMX_Status tca_ResetValGraph(GraphImage *graph);
// The graph of the station's kind, with its cursor and 'now' state.
QMX_Status tca_ResetAllValGraph(void);
QMX_Status tca_AddValGraph(FrontEndDB *frontEnd, double value, GraphImage *graph);
QMX_Status tca_AddExtraValGraph(double value, GraphImage *graph);
QMX_Status tca_AddInterValGraph(GraphImage *graph);

// A value in base units in the graph's display unit.
double tca_SUB_ConvertValue(const GraphImage *graph, double value);
QMX_Status tca_UpdateWinGraph(int32_t displayUnit, ToolkitWindow *window, ScreenContext *screen, GraphImage *graph);
QMX_Status tca_DrawGraph(ToolkitWindow *window, ScreenContext *screen, GraphImage *graph);
QMX_Status tca_DrawYScale(ToolkitWindow *window, ScreenContext *screen, GraphImage *graph);
QMX_Status tca_SUB_DrawXScale(ToolkitWindow *window, ScreenContext *screen, GraphImage *graph);
QMX_Status tca_ClearGraph(ToolkitWindow *window, GraphImage *graph, ScreenContext *screen);
// The text of a value-scale label: 4 characters of the integer part, "."
// and two digits of hundredths ("  -1" "." "25"); `out` holds 8 bytes.
void tca_SUB_ScaleLabel(double value, char *integerPart, char *hundredths);

// The cursor line.
QMX_Status tca_LineCursor(ToolkitWindow *window, GraphImage *graph, ScreenContext *screen);
QMX_Status tca_MoveCursor(FrontEndDB *frontEnd, ToolkitWindow *window, ScreenContext *screen, GraphImage *graph,
                          int32_t stepKind);
QMX_Status tca_SUB_WinCursor(ToolkitWindow *window, ScreenContext *screen, GraphImage *graph, int32_t stepKind,
                             int32_t steps);
QMX_Status tca_DeleteCursor(FrontEndDB *frontEnd, ToolkitWindow *window, GraphImage *graph, ScreenContext *screen);
// today 1: the 'now' line at the present time; 0: the cursor at noon.
QMX_Status tca_UpdateCursorNow(FrontEndDB *frontEnd, ToolkitWindow *window, ScreenContext *screen, GraphImage *graph,
                               int32_t today);

// The 'now' line: slot := local minutes / 15, time := slot x 15 minutes.
QMX_Status tca_NewSpostTime(FrontEndDB *frontEnd, double *time, int32_t *slot);
QMX_Status tca_LineNow(ToolkitWindow *window, ScreenContext *screen, GraphImage *graph);
QMX_Status tca_PrintLabelNow(FrontEndDB *frontEnd, ScreenContext *screen);
QMX_Status tca_DeleteLabelNow(ToolkitWindow *window, GraphImage *graph, ScreenContext *screen);
QMX_Status tca_DeleteNow(ToolkitWindow *window, GraphImage *graph, ScreenContext *screen);
QMX_Status tca_DrawEvenNow(FrontEndDB *frontEnd, ToolkitWindow *window, ScreenContext *screen, GraphImage *graph);
QMX_Status tca_MoveNow(FrontEndDB *frontEnd, ToolkitWindow *window, ScreenContext *screen, GraphImage *graph);

// The time HHMMSS of a quarter-hour slot.
double tca_SlotTime(int32_t slot);
