// Least form of the 3D view: a frame buffer of sea blue, nothing rendered.
#include "view3d/i3d_view.h"

#include <mutex>

namespace {

// Stands in for the 3D view with one frame of a single colour; nothing is drawn into it. Calls
// that would steer a renderer accept their arguments and return 0, while a resize, the
// split-screen status and the last camera step are kept in file-level variables that the extra
// accessors hand back. I3D_SetStartResult chooses what a later I3D_Start3D returns.
// I3D_LockFramebuffer and the resize share gLock, so the pixels are not refilled while a caller
// reads them.
constexpr uint16_t kSea = 0x435C;
uint16_t gFrame[480 * 234];
int32_t gWidth = 480, gHeight = 234;
int32_t gStartResult = 0;
int32_t gResizes = 0;
int32_t gSplit = 2;
int32_t gLastStep = 0;
std::mutex gLock;

void Fill()
{
  for (uint16_t &p : gFrame) p = kSea;
}

}  // namespace

int32_t I3D_Init(const char *, void *, uint32_t)
{
  Fill();
  return 0;
}
int32_t I3D_Start3D(void *, int32_t) { return gStartResult; }
int32_t I3D_Stop3D(void) { return 0; }
int32_t I3D_Flush(void) { return 0; }
int32_t I3D_StopMoving(void) { return 0; }
int32_t I3D_LinkCameraToGps(void) { return 0; }
int32_t I3D_SetCameraStartingPose(int32_t, int32_t, int32_t) { return 0; }
uint16_t *I3D_LockFramebuffer(void)
{
  // The mutex stays held after the return. The same thread must call I3D_UnlockFramebuffer before
  // it locks again or resizes.
  gLock.lock();
  return gFrame;
}
void I3D_UnlockFramebuffer(void) { gLock.unlock(); }
int32_t I3D_ResizeFramebuffer(int32_t width, int32_t height, int32_t)
{
  // A refused size leaves the old size and the resize count as they were.
  if (width < 1 || height < 1 || width > 480 || height > 234) return -1;
  std::lock_guard<std::mutex> hold(gLock);
  gWidth = width;
  gHeight = height;
  ++gResizes;
  Fill();
  return 0;
}
int32_t I3D_3DWindowUpdated(void) { return 0; }
int32_t I3D_SetSafety(int32_t, int32_t, int32_t) { return 0; }
int32_t I3D_SetTextureMode(int32_t) { return 0; }
int32_t I3D_SetAnnotationsVisible(int32_t) { return 0; }
int32_t I3D_SetNavaidsVisible(int32_t) { return 0; }
int32_t I3D_SetFixStatus(int32_t) { return 0; }
int32_t I3D_SetGpsPosition(int32_t, int32_t) { return 0; }
int32_t I3D_SetGpsCOG(float) { return 0; }
int32_t I3D_SetRoute(const I3DPoint *, int32_t) { return 0; }
int32_t I3D_SetTargetWaypoint(int32_t) { return 0; }
int32_t I3D_SetSplitScreenStatus(int32_t status)
{
  gSplit = status;
  return 0;
}
int32_t I3D_StartMoveCamera(int32_t) { return 0; }
int32_t I3D_StopMoveCamera(int32_t) { return 0; }
int32_t I3D_StepMoveCamera(int32_t motion)
{
  gLastStep = motion;
  return 0;
}
int32_t I3D_GetLastStep(void) { return gLastStep; }

void I3D_SetStartResult(int32_t result) { gStartResult = result; }
void I3D_GetFramebufferSize(int32_t *width, int32_t *height)
{
  *width = gWidth;
  *height = gHeight;
}
int32_t I3D_GetResizeCount(void) { return gResizes; }
int32_t I3D_GetSplitScreenStatus(void) { return gSplit; }
