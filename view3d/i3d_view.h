// The 3D view's interface to the front end: initialisation (once, when the
// front end creates its 3D window), start and stop each time the window
// opens and closes, the frame buffer it renders into, what it shows (safety
// contour, texture mode, names, navaids, boat, route) and the camera.
//
//   I3D_Init(path, TextureMemoryBuffer, 0x4000000);   // once, at start
//   I3D_SetSafety(...); I3D_SetTextureMode(1); ...; I3D_Flush(); I3D_Start3D(nullptr, 0);
//   ... on each 3D update notice:
//   uint16_t *pixels = I3D_LockFramebuffer(); ... copy ...; I3D_UnlockFramebuffer();
//   I3D_3DWindowUpdated();
//   ...
//   I3D_StopMoving(); I3D_Stop3D();
//
// Results are 0 or a negative code; failures of initialisation and start
// are reported as fatal 3D errors first, except I3D_ERR_TEXTURE_MEMORY.
#pragma once

#include <cstdint>

struct I3DPoint {
  int32_t x, y;  // Mercator metres
};

// The texture memory cannot be carved into the view's texture caches: the
// 3D page cannot open (the program goes on).
constexpr int32_t I3D_ERR_TEXTURE_MEMORY = -31;

// A conf3D.txt that cannot be read, or whose sub-tiles and texture levels
// the texture memory cannot hold, gives one console line and the defaults.
int32_t I3D_Init(const char *path, void *memory, uint32_t size);
// 1 once I3D_Init has succeeded.
int32_t I3D_IsInitialized(void);
int32_t I3D_Start3D(void *memory, uint32_t size);
int32_t I3D_Stop3D(void);
int32_t I3D_Flush(void);
// 0 when stopped (tiles, textures and caches released), else -30.
int32_t I3D_ReleaseTxtMemory(void);
int32_t I3D_StopMoving(void);
int32_t I3D_LinkCameraToGps(void);
// 1 unless the camera flies free.
int32_t I3D_IsCameraLinked(void);
int32_t I3D_SetCameraStartingPose(int32_t x, int32_t y, float heading);
// The camera's Mercator position; both 0x7FFFFFFF before a dataset is open.
void I3D_GetCameraPose(int32_t *x, int32_t *y);
// The RGB565 frame buffer (pitch = its width), locked while the caller
// reads it.
uint16_t *I3D_LockFramebuffer(void);
void I3D_UnlockFramebuffer(void);
// At most 480 x 234 (else -10); mode 3 keeps the focal length.
int32_t I3D_ResizeFramebuffer(int32_t width, int32_t height, int32_t mode);
int32_t I3D_3DWindowUpdated(void);
int32_t I3D_SetSafety(int32_t contour, int32_t displayMode, int32_t depthUnit);
// 1 height colours, 2 safety colours, 3 photo textures.
int32_t I3D_SetTextureMode(int32_t mode);
int32_t I3D_SetAnnotationsVisible(int32_t on);
int32_t I3D_SetNavaidsVisible(int32_t on);
int32_t I3D_SetFixStatus(int32_t valid);
int32_t I3D_SetGpsPosition(int32_t x, int32_t y);
int32_t I3D_SetGpsCOG(float degrees);
// At most 100 points are kept.
int32_t I3D_SetRoute(const I3DPoint *points, int32_t count);
int32_t I3D_SetTargetWaypoint(int32_t index);
// 0 foreground, 1 background, 2 idle, 3 no split screen.
int32_t I3D_SetSplitScreenStatus(int32_t status);
int32_t I3D_StartMoveCamera(int32_t motion);
int32_t I3D_StopMoveCamera(int32_t motion);
int32_t I3D_StepMoveCamera(int32_t motion);
