// The main 3D thread: each pass applies the camera messages, follows the
// boat, keeps the open dataset under the boat (or the free camera), hands
// refinements to the refiner thread with a screen error steered to keep
// each between 2700 and 3300 vertices, moves the world of sub-tiles, draws
// a frame when the window has shown the previous one, and paces itself to
// 60 ms, sharing the processor with the 2D chart in a split screen.
//
//   mtThread_Create(&gMain3dTid, 2, 15, main3d, nullptr);  // by I3D_Init
//   ... I3D_Start3D posts gMain3DSwitchSem; I3D_Stop3D posts it again ...
#pragma once

#include <cstdint>

#include "view3d/state/i3d_state.h"

// The screen-error steering of the refinement hand-off.
struct ScreenErrorSteer {
  float error;  // handed to the terrain library
  float step;
  int32_t settle;  // 0..6; 6 settled
  float lastChange;
};
// Error 6.0, unsettled.
void Main3d_SteerInit(ScreenErrorSteer *s);
// One hand-off with the vertex count n of the last refinement: 1 when the
// error changed. Does nothing once settled.
int32_t Main3d_Steer(ScreenErrorSteer *s, int32_t n);

// The 2D chart's share of a pass in status 0: pass milliseconds x the
// background module's share, at least 6 and at most 80 ms.
int32_t Main3d_TwoDShareMs(int32_t passMs, float share);
// The two pacing sleeps of a pass that took passMs: rem / 4 + 6 and
// rem x 3 / 4 + 20 with rem = max(0, 60 - passMs).
void Main3d_PacingSleeps(int32_t passMs, int32_t out[2]);

// The thread body.
void *main3d(void *unused);
// One pass of the loop without its pacing sleeps and its stop check (the
// frame-rate benchmark drives it); 1 when a frame was drawn.
int32_t Main3d_Pass(void);
// Pacing on (the default) or off (benchmarks and harnesses).
void Main3d_SetPacing(int32_t on);
// Frames drawn since the program started.
extern int32_t gMain3dFrames;

void HandleMsg(const Event3dMsg *msg);
void CheckOutOfDDS(int32_t x, int32_t y);
void UpdateTextModeAndHMap(void);
// How the renderer draws in a display mode (2 night) and texture mode: one
// of the renderer's RENDER_DAY, RENDER_NIGHT, RENDER_NIGHT_SKY.
int32_t Main3d_NightRendering(int32_t displayMode, int32_t textureMode);
void ToggleOutOfDDSWindow(int32_t on);
void FramePerSec(void);
int32_t *ConvertBoatFixToDds(void);
// The stop sequence: load queues emptied, every tile released, the texture
// link index closed, the threads idle.
void Stop3d(void);
void SetCpuRequest(void);
int32_t SetRefinerTxtldPriority(int32_t refiner, int32_t loader);
void PrintPriorities(void);
// Waits until the thread is parked, waiting for a start (at once before
// the first start and after each stop sequence).
void Main3d_WaitParked(void);
// Restarts the loop's state for a new start (first frame, pending swap).
void Main3d_Restart(void);
