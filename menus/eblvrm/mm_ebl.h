// The bearing line (EBL): a line from the ship in a bearing turned with the
// encoder. Line 0 is the line being set, line 1 the line being followed as
// a manual route; both are drawn in XOR on the chart layout window, so a
// second draw erases them. Front-end task only.
//
//   en_EBL_Start(ctx, 0);      // first step: line 0 on the ship's course
//   en_EBL_Start(ctx, 5);      // turned by 5 degrees
//   en_EBL_Confirm(ctx);       // line 1 followed, the route frozen
//
// FE_NOTHING_TO_DO answers "no such line / nothing to do"; callers test for it.
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;

enum : uint32_t { EBL_OFF = 0, EBL_SUSPENDED = 1, EBL_SHOWN = 2 };

// One stroke: the start pixel and the screen direction as sine and cosine
// of its angle x 10000 (y grows upward).
struct EblStroke {
  int32_t x, y, sine, cosine;
};

struct ManRoute {
  uint32_t state;            // EBL_OFF, EBL_SUSPENDED, EBL_SHOWN
  uint32_t drawn;            // 1 while on the chart layout
  int32_t originX, originY;  // Mercator metres
  double bearing;            // degrees true; -1.0 before first use
  EblStroke lines[5];
  uint16_t colour;  // RGB565
};

extern ManRoute ManRoutes[2];

// State of line 1 (the followed line); en_EBL_StatusOf(n) of either line.
QMX_Status en_EBL_GetStatus(void);
int32_t en_EBL_StatusOf(int32_t n);
double en_EBL_GetBod(int32_t n);

QMX_Status en_EBL_Start(FrontEndDB *ctx, int32_t degrees);
QMX_Status en_EBL_Update(FrontEndDB *ctx);
QMX_Status en_EBL_Clear(FrontEndDB *ctx);
QMX_Status en_EBL_Confirm(FrontEndDB *ctx);
QMX_Status en_EBL_Stop(FrontEndDB *ctx);
QMX_Status en_EBL_UpdateRemote(FrontEndDB *ctx, int32_t x, int32_t y, double bearing);
QMX_Status en_EBL_Suspend(FrontEndDB *ctx, int32_t index);
QMX_Status en_EBL_Resume(FrontEndDB *ctx, int32_t index);
QMX_Status en_EBL_ChangeTgt(FrontEndDB *ctx);
QMX_Status en_EBL_DisplayAll(FrontEndDB *ctx);
QMX_Status en_EBL_ClearAll(FrontEndDB *ctx);
QMX_Status en_EBL_FreezeRte(FrontEndDB *ctx);
QMX_Status en_EBL_RestartRte(FrontEndDB *ctx);

// Geometry and drawing. Set fills the strokes for the current view;
// Place draws an undrawn line, Cancel erases a drawn one, both only when
// allowed is 1 (overlay stage above 11).
QMX_Status en_EBL_Set(ManRoute *line, int32_t x, int32_t y, double bearing);
QMX_Status en_EBL_Place(FrontEndDB *ctx, ManRoute *line, int32_t allowed);
QMX_Status en_EBL_Cancel(FrontEndDB *ctx, ManRoute *line, int32_t allowed);
QMX_Status en_EBL_DrawLine(FrontEndDB *ctx, uint16_t colour, const EblStroke *strokes, int32_t count);

// Back to the state at power-on (both lines off).
void en_EBL_Reset(void);
