// The echo-sounder page (nav window 13): a ring of the last 37 depths drawn
// as a filled bottom profile on a window that follows the depth, a depth
// scale, the newest depth and the water temperature. The depth and
// temperature fields serve the fishfinder page too.
#pragma once

#include <cstdint>

#include "gui/gui.h"
#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;

enum { ES_SAMPLES = 37 };

struct ESWinInfo {
  uint32_t openTick;           // clock when the page was opened
  int32_t count;               // samples in the ring, 0-37
  double samples[ES_SAMPLES];  // metres below the transducer, negative: none
  int32_t start, next;         // oldest sample, where the next one goes
  double top, bottom;          // window in the display unit
  double scale[3];             // window height per unit: m, ft, fathoms
  int32_t unit;                // 0 metres, 1 feet, 2 fathoms
};
extern ESWinInfo ESWin_Info;

// Resets the record (the argument is not used).
QMX_Status fe_InitESGraph(uint32_t *record);
// The start's reset of the navigation pages' records: the depth graph's.
QMX_Status fe_InitAllNavWindows(uint32_t *record);
// Appends a sample and marks the depth and the temperature as new.
void fe_AddValESGraph(double depth);
// Depth unit 1, 2, 3 -> scale unit 0, 1, 2; another unit is a warning and
// changes nothing. A change of unit puts the window back at the surface.
QMX_Status fe_SetScaleUnit(uint32_t depthUnit);
int32_t fe_GetScaleUnit(void);
double fe_ConvertDepthValue(double metres);
// Moves the window when the newest depth left it; redraws the graph and
// scale when forced, on a new depth or after a move; then the two fields.
QMX_Status fe_UpdateWinESGraph(FrontEndDB *ctx, int32_t force);
QMX_Status fe_UpdateDepth(FrontEndDB *ctx, int32_t force, ToolkitWindow *w, int32_t field, int32_t label);
QMX_Status fe_UpdateWaterTemp(FrontEndDB *ctx, int32_t force, ToolkitWindow *w, int32_t field, int32_t label);
// Pixels of a depth (display unit, from the window top) on the graph.
int32_t fe_SUB_GetPixelsDepth(double depth);
