// The rasteriser's single camera: position, pitch and yaw with their Q9
// rotation matrix, field of view, focal length and near plane.
#include <cmath>
#include <mutex>

#include "view3d/tre_raster.h"

// rot is derived from pitch and yaw, and focal from fov and the frame height; change them through
// the setters so that they stay in step.
TreCamera gTreCamera;

// The position is set by the 3D view's own thread and read by the front
// end (the camera's pose on the chart) from another.
static std::mutex sPositionLock;

// Focal length in pixels: half the frame height over the tangent of half the vertical field of
// view. A height of 480 and 30 degrees give 240 / 0.577, truncated to 415.
static int32_t Tre_FocalLength(double halfAngle)
{
  const float h = static_cast<float>(gFrameBuffer.height >> 1);
  return static_cast<int32_t>(h / static_cast<float>(std::tan(halfAngle)));
}

// The rows are the camera's axes in world space, the third pointing backwards, so the camera looks
// down -z at zero angles. Products of two Q9 factors are shifted by 9 to return to Q9.
static void Tre_BuildCameraMatrix(void)
{
  const int32_t ip = Tre_AngleIndex(gTreCamera.pitch);
  const int32_t iy = Tre_AngleIndex(gTreCamera.yaw);
  const int32_t sp = gSin[ip], cp = gCos[ip], sy = gSin[iy], cy = gCos[iy];
  int32_t *r = gTreCamera.rot;
  r[0] = cy;
  r[1] = 0;
  r[2] = sy;
  r[3] = -((sp * sy) >> 9);
  r[4] = cp;
  r[5] = (sp * cy) >> 9;
  r[6] = -((cp * sy) >> 9);
  r[7] = -sp;
  r[8] = (cp * cy) >> 9;
}

void Tre_InitCamera(void)
{
  gTreCamera.fov = 60.0f;
  gTreCamera.focal = Tre_FocalLength(M_PI / 6.0);
  // Held negated, because points in front of the camera have negative z; the setter and getter
  // flip the sign.
  gTreCamera.nearPlane = -8;
  gTreCamera.position = {0, 0, 2000};
  gTreCamera.pitch = 0;
  gTreCamera.yaw = 0;
  Tre_BuildCameraMatrix();
}

void Tre_SetCameraPosition(const TreVec3 *pos)
{
  std::lock_guard<std::mutex> hold(sPositionLock);
  gTreCamera.position = *pos;
}

void Tre_GetCameraPosition(TreVec3 *pos)
{
  std::lock_guard<std::mutex> hold(sPositionLock);
  *pos = gTreCamera.position;
}

void Tre_SetCameraRotation(int32_t pitch, int32_t yaw)
{
  // Angles count 8192 to the turn, and the mask wraps negative ones too: -2048 becomes 6144.
  gTreCamera.pitch = pitch & 8191;
  gTreCamera.yaw = yaw & 8191;
  Tre_BuildCameraMatrix();
}

void Tre_GetCameraRotation(int32_t *pitch, int32_t *yaw)
{
  *pitch = gTreCamera.pitch;
  *yaw = gTreCamera.yaw;
}

void Tre_GetCameraRotMatrix(int32_t matrix[9])
{
  for (int32_t i = 0; i < 9; i++) matrix[i] = gTreCamera.rot[i];
}

void Tre_GetViewDirection(TreVec3 *dir) { *dir = {-gTreCamera.rot[6], -gTreCamera.rot[7], -gTreCamera.rot[8]}; }

void Tre_CameraPointAt(const TreVec3 *target)
{
  // Differences are taken in double, so far-apart coordinates cannot overflow 32 bits.
  const double dx = static_cast<double>(target->x) - gTreCamera.position.x;
  const double dy = static_cast<double>(target->y) - gTreCamera.position.y;
  const double dz = static_cast<double>(target->z) - gTreCamera.position.z;
  const double turn = 2.0 * M_PI;
  const int32_t pitch = static_cast<int32_t>(std::atan2(dy, std::sqrt(dx * dx + dz * dz)) / turn * 8192.0);
  // Measured from -z towards +x, matching the matrix: a target straight along +x gives a quarter
  // turn, 2048.
  const int32_t yaw = static_cast<int32_t>(std::atan2(dx, -dz) / turn * 8192.0);
  Tre_SetCameraRotation(pitch, yaw);
}

void Tre_SetCameraNearPlane(int32_t distance) { gTreCamera.nearPlane = -distance; }
int32_t Tre_GetCameraNearPlane(void) { return -gTreCamera.nearPlane; }

void Tre_SetFOV(float degrees)
{
  gTreCamera.fov = degrees;
  Tre_ComputeScreeDist();
}

float Tre_GetFOV(void) { return gTreCamera.fov; }

// Has to run again whenever the frame buffer's height changes, since the focal length is computed
// from it.
void Tre_ComputeScreeDist(void)
{
  const float half = gTreCamera.fov * 0.5f;
  gTreCamera.focal = Tre_FocalLength(static_cast<double>(half) * M_PI / 180.0);
}
