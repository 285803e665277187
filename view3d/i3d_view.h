// The 3D view's interface to the front end: start and stop, the frame
// buffer it renders into, what it shows (safety contour, texture, names,
// navaids, boat, route) and the camera.
//
// Least form (i3d_view_least.cpp) until the 3D view is built: a frame
// buffer of sea blue is kept at the requested size and nothing is
// rendered; I3D_Start3D answers what I3D_SetStartResult last set (0 at
// first), so that a caller can be tried without terrain data (-25).
#pragma once

#include <cstdint>

struct I3DPoint {
  int32_t x, y;  // Mercator metres
};

int32_t I3D_Init(const char *path, void *memory, uint32_t size);
int32_t I3D_Start3D(void *unused, int32_t flags);
int32_t I3D_Stop3D(void);
int32_t I3D_Flush(void);
int32_t I3D_StopMoving(void);
int32_t I3D_LinkCameraToGps(void);
int32_t I3D_SetCameraStartingPose(int32_t x, int32_t y, int32_t heading);
// The RGB565 frame buffer, locked while the caller reads it.
uint16_t *I3D_LockFramebuffer(void);
void I3D_UnlockFramebuffer(void);
// At most 480 x 234.
int32_t I3D_ResizeFramebuffer(int32_t width, int32_t height, int32_t mode);
int32_t I3D_3DWindowUpdated(void);
int32_t I3D_SetSafety(int32_t contour, int32_t displayMode, int32_t depthUnit);
int32_t I3D_SetTextureMode(int32_t mode);
int32_t I3D_SetAnnotationsVisible(int32_t on);
int32_t I3D_SetNavaidsVisible(int32_t on);
int32_t I3D_SetFixStatus(int32_t valid);
int32_t I3D_SetGpsPosition(int32_t x, int32_t y);
int32_t I3D_SetGpsCOG(float degrees);
int32_t I3D_SetRoute(const I3DPoint *points, int32_t count);
int32_t I3D_SetTargetWaypoint(int32_t index);
// 0 foreground, 1 background, 2 idle, 3 no split screen.
int32_t I3D_SetSplitScreenStatus(int32_t status);
int32_t I3D_StartMoveCamera(int32_t motion);
int32_t I3D_StopMoveCamera(int32_t motion);
int32_t I3D_StepMoveCamera(int32_t motion);

// The answer of the next I3D_Start3D calls.
void I3D_SetStartResult(int32_t result);
// The frame buffer's size as last resized (480 x 234 at first).
void I3D_GetFramebufferSize(int32_t *width, int32_t *height);
// The motion of the last camera step (0 before any).
int32_t I3D_GetLastStep(void);
// The number of resizes so far.
int32_t I3D_GetResizeCount(void);
// The split-screen status last set.
int32_t I3D_GetSplitScreenStatus(void);
