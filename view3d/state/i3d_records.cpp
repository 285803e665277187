// The boat, safety and frame buffer records and their readers.
#include <cmath>
#include <cstring>

#include "view3d/state/i3d_state.h"

// Holds the boat, safety chart and frame buffer records with the functions that reset and read
// them. A function that touches a record locks that record's mutex through a Hold, so the values
// copied in one call belong together. The changed flags of the boat and safety records are
// read-once marks: init sets them, and the reader that returns a flag clears it under the same
// lock, so one reader uses it up for all. The mutexes are statically initialised, which lets the
// init functions lock them straight away.
Db3dRecord gDb3d = {PTHREAD_MUTEX_INITIALIZER, 0, 0, 0.0f, 0, {}, 0, 1, -1, 1, 1, 1};
SafetyChartRecord gSafetyChartDb = {PTHREAD_MUTEX_INITIALIZER, 5, 3, 1, 1};
FrameBuffer3d g3dFrameBuffer = {PTHREAD_MUTEX_INITIALIZER, {}, I3D_FB_WIDTH, I3D_FB_HEIGHT, 40.0f, 321, 1, 1};

namespace {

// Unlocks in its destructor, so the early return in Db3dGetRoute releases the mutex too, and a
// returned field is copied before the unlock.
struct Hold {
  pthread_mutex_t *m;
  explicit Hold(pthread_mutex_t *mutex) : m(mutex) { pthread_mutex_lock(m); }
  ~Hold() { pthread_mutex_unlock(m); }
};

}  // namespace

void Db3dInit(void)
{
  Hold hold(&gDb3d.mutex);
  gDb3d.boatX = gDb3d.boatY = 0;
  gDb3d.cog = 0.0f;
  gDb3d.fixValid = 0;
  std::memset(gDb3d.route, 0, sizeof gDb3d.route);
  gDb3d.routeCount = 0;
  gDb3d.routeChanged = 1;
  gDb3d.targetWaypoint = -1;
  gDb3d.targetChanged = 1;
  gDb3d.textureMode = 1;
  gDb3d.textureModeChanged = 1;
}

void Db3dGetBoatPosition(int32_t *x, int32_t *y)
{
  Hold hold(&gDb3d.mutex);
  *x = gDb3d.boatX;
  *y = gDb3d.boatY;
}

float Db3dGetCOG(void)
{
  Hold hold(&gDb3d.mutex);
  return gDb3d.cog;
}

int32_t Db3dGetFixStatus(void)
{
  Hold hold(&gDb3d.mutex);
  return gDb3d.fixValid;
}

int32_t Db3dGetText3DMode(int32_t *mode)
{
  Hold hold(&gDb3d.mutex);
  *mode = gDb3d.textureMode;
  int32_t changed = gDb3d.textureModeChanged;
  gDb3d.textureModeChanged = 0;
  return changed;
}

int32_t Db3dGetRoute(int32_t *count, int32_t (*points)[2], int32_t force)
{
  Hold hold(&gDb3d.mutex);
  if (!force && !gDb3d.routeChanged) return 0;
  int32_t n = gDb3d.routeCount;
  // The count is held to 0..100 before the copy: 500 becomes 100, and a negative count would turn
  // into a huge size_t in the memcpy below.
  if (n < 0) n = 0;
  if (n > I3D_ROUTE_POINTS) n = I3D_ROUTE_POINTS;
  *count = n;
  std::memcpy(points, gDb3d.route, sizeof gDb3d.route[0] * static_cast<size_t>(n));
  gDb3d.routeChanged = 0;
  return 1;
}

int32_t Db3dGetTargetWaypoint(int32_t *index, int32_t force)
{
  Hold hold(&gDb3d.mutex);
  *index = gDb3d.targetWaypoint;
  int32_t changed = force || gDb3d.targetChanged ? 1 : 0;
  gDb3d.targetChanged = 0;
  return changed;
}

void InitSafetyChartDb(void)
{
  Hold hold(&gSafetyChartDb.mutex);
  gSafetyChartDb.depth = 5;
  gSafetyChartDb.displayMode = 3;
  gSafetyChartDb.depthUnit = 1;
  gSafetyChartDb.changed = 1;
}

int32_t GetSafetyChartDb(int32_t *depth, int32_t *displayMode, int32_t *depthUnit)
{
  Hold hold(&gSafetyChartDb.mutex);
  *depth = gSafetyChartDb.depth;
  *displayMode = gSafetyChartDb.displayMode;
  *depthUnit = gSafetyChartDb.depthUnit;
  int32_t changed = gSafetyChartDb.changed;
  gSafetyChartDb.changed = 0;
  return changed;
}

uint32_t I3D_FocalLength(int32_t height, float fov)
{
  const double half = static_cast<double>(fov) * 0.5 * M_PI / 180.0;
  // For 234 pixels and 40 degrees this is 117 / tan(20 degrees) = 321.4, cut to 321. The halving
  // is in integers, so an odd height loses half a pixel.
  return static_cast<uint32_t>((height / 2) / std::tan(half));
}

void FrameBuffer3dInit(void)
{
  Hold hold(&g3dFrameBuffer.mutex);
  std::memset(g3dFrameBuffer.pixels, 0, sizeof g3dFrameBuffer.pixels);
  g3dFrameBuffer.width = I3D_FB_WIDTH;
  g3dFrameBuffer.height = I3D_FB_HEIGHT;
  g3dFrameBuffer.fov = 40.0f;
  g3dFrameBuffer.focal = I3D_FocalLength(I3D_FB_HEIGHT, 40.0f);
  g3dFrameBuffer.windowUpdated = 1;
  g3dFrameBuffer.fovChanged = 1;
}
