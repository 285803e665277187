// The chart areas of the drawing task: the private one it draws into (kept
// with the fast-zoom slot) and the public one the front end merges with its
// overlays. Each is a 480 x 234 toolkit window holding one chart-area widget
// whose graphics context lies on a 1024 x 1024 RGB565 picture.
//
// The public area and PublicChartAreaStatus are shared with the front end
// under the semaphore PCAS_FL; the private area belongs to the drawing task.
#pragma once

#include <cstdint>

#include "gui/graphics/gr_context.h"
#include "gui/toolkit/wtk_core.h"
#include "kernel/utilities/qmx_status.h"

enum : int32_t {
  DRCH_AREA_SIZE = 1024,  // picture width and height
  DRCH_AREA_WORDS = DRCH_AREA_SIZE * DRCH_AREA_SIZE / 2,
  DRCH_WINDOW_WIDTH = 480,
  DRCH_WINDOW_HEIGHT = 234,
  DRCH_NORMAL_SIZE = 512,  // picture size without large symbols
};

// PublicChartAreaStatus while the public area holds a freshly published
// picture; the front end sets 0 when it asks for a new one.
enum : uint8_t { DRCH_PUBLIC_FRESH = 255 };

extern ToolkitWindow PublicChartArea;
extern GrContext PublicChartAreaGC;
extern uint32_t PublicChartAreaVS[DRCH_AREA_WORDS];
extern const WindowInfo PublicChartAreaWinInit;
extern uint8_t PublicChartAreaStatus;

extern GrContext PrivateChartAreaGC;
extern uint32_t PrivateChartAreaVS[DRCH_AREA_WORDS];
extern const WindowInfo PrivateChartAreaWinInit;

// Creates the public area's window (callers hold PCAS_FL). Steps, stopping at
// the first fatal status: Init with the description, the context on the
// picture, focus on the chart-area widget, AttachGC, GetGCControl, focus
// again, refresh mode 0 and the shuttle {0, 0, 480, 234}.
QMX_Status drch_InitPublicChartAreaWin(void);
// The same for the private area of the fast-zoom slot.
QMX_Status drch_InitPrivateChartAreaWin(int32_t slot);

// The slot's private window and its graphics context.
ToolkitWindow *drch_GetPrivateChartArea(int32_t slot);
GrContext *drch_GetPrivateChartAreaGC(int32_t slot);

// Under PCAS_FL (waiting without limit; a fatal status stops the system):
// the slot's context over PublicChartAreaGC, pointed back at
// PublicChartAreaVS, height x ceil(width / 2) words of pixels copied, and
// PublicChartAreaStatus 255.
void drch_CopyPrivateToPublicCA(int32_t slot);
// Under PCAS_FL: only the slot's context over the public one (the pixels
// stay), for a picture whose size or state changed without new pixels.
void drch_CopyPrivateGCToPublicCA(int32_t slot);
// The public area's picture size (SetDimension); callers hold PCAS_FL.
QMX_Status drch_ResizePublicChartArea(int32_t size);

// Background colour (SetColor, selector 9) and ClearAll of the slot's
// private area.
QMX_Status drch_ClearChartRotateWin(ScreenContext *screen, uint16_t colour, int32_t slot);

uint8_t drch_GetPublicChartAreaStatus(void);
void drch_SetPublicChartAreaStatus(uint8_t value);
QMX_Status drch_GetPublicChartArea(ToolkitWindow **window);
