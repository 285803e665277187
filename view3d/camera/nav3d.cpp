// The 3D camera: motions, speeds by height, the height band, following
// the boat and the forward offset of the world's centre.
#include "view3d/camera/nav3d.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "view3d/i3d_config.h"
#include "view3d/state/i3d_state.h"
#include "view3d/tiles/tile_res_mgr.h"
#include "view3d/tiles/tile_world.h"

// Keeps the camera's pose in gNav3D and hands it to the rasteriser. Setters place the camera,
// limit its height or record motions, and Nav3DUpdatePose turns the recorded motions into one new
// pose per pass. For a linked camera the offset is held in the boat's frame, and
// SetNav3DGpsIconTransform turns it back into a world position when the boat moves. The last
// functions work out how far ahead of the camera the tile world is centred.
Nav3DState gNav3D;
int32_t sStoneFactor = 4960;
int32_t sNormDirSq = 262144;
int32_t sMaxForward, sSinFov_2, sCosFov_2;

namespace {

constexpr int32_t kSquare = 4194295;                   // |x|, |z| at most
constexpr int32_t kMinPitch = 6166, kMaxPitch = 8191;  // exclusive bounds

// The mode is read by the front end's thread (I3D_IsCameraLinked) while the
// 3D view's thread sets it.
void setMode(int32_t mode) { __atomic_store_n(&gNav3D.mode, mode, __ATOMIC_RELAXED); }

// One turn is 1024 entries of Q9 values. The mask wraps negative angles too: -2048 becomes 6144,
// entry 768.
int32_t sinOf(int32_t angle) { return gSin[(angle & 8191) >> 3]; }
int32_t cosOf(int32_t angle) { return gCos[(angle & 8191) >> 3]; }

int64_t milliseconds(void)
{
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

int32_t watchReading(void) { return static_cast<int32_t>(milliseconds() - gNav3D.watchStart); }

// Both limits are exclusive, as in Nav3DUpdatePose: with terrain 0 and limits 641 and 15500, a
// height of 641 becomes 642 and 15500 becomes 15499. The caller still has to call giveCamera.
void keepInBand(void)
{
  Nav3DState &n = gNav3D;
  if (n.y3 <= n.terrainHeight + n.minHeight) n.y3 = n.terrainHeight + n.minHeight + 1;
  if (n.y3 >= n.terrainHeight + n.maxHeight) n.y3 = n.terrainHeight + n.maxHeight - 1;
}

void giveCamera(void)
{
  const TreVec3 p = {gNav3D.x3, gNav3D.y3, gNav3D.z3};
  Tre_SetCameraPosition(&p);
}

// out = m x v >> 9 (the rotation of a transform).
void rotate(const int32_t m[9], const int64_t v[3], int64_t out[3])
{
  for (int i = 0; i < 3; i++) out[i] = (m[3 * i] * v[0] + m[3 * i + 1] * v[1] + m[3 * i + 2] * v[2]) >> 9;
}

// The transposed rotation.
void rotateBack(const int32_t m[9], const int64_t v[3], int64_t out[3])
{
  // The transpose of a rotation is its inverse, so this undoes rotate up to rounding.
  for (int i = 0; i < 3; i++) out[i] = (m[i] * v[0] + m[3 + i] * v[1] + m[6 + i] * v[2]) >> 9;
}

void followInBoatFrame(void)
{
  Nav3DState &n = gNav3D;
  const int64_t d[3] = {static_cast<int64_t>(n.x3) - n.boat.position.x, static_cast<int64_t>(n.y3) - n.boat.position.y,
                        static_cast<int64_t>(n.z3) - n.boat.position.z};
  int64_t f[3];
  rotateBack(n.boat.m, d, f);
  n.boatFrameX = static_cast<int32_t>(f[0]);
  n.boatFrameY = static_cast<int32_t>(f[1]);
  n.boatFrameZ = static_cast<int32_t>(f[2]);
}

int32_t bitLength(uint32_t v)
{
  int32_t n = 0;
  while (v) {
    n++;
    v >>= 1;
  }
  return n;
}

// The order must match currentValue and the factor arrays, with the four speeds first:
// ComputeSpeedByHeight picks the cap by i < 4.
int32_t *baseValue(int32_t i)
{
  Nav3DState &n = gNav3D;
  int32_t *values[8] = {&n.baseSpeedX, &n.baseSpeedVert, &n.baseSpeedZ, &n.baseSpeedView,
                        &n.baseStepX,  &n.baseStepVert,  &n.baseStepZ,  &n.baseStepView};
  return values[i];
}

int32_t *currentValue(int32_t i)
{
  Nav3DState &n = gNav3D;
  int32_t *values[8] = {&n.speedX, &n.speedVert, &n.speedZ, &n.speedView, &n.stepX, &n.stepVert, &n.stepZ, &n.stepView};
  return values[i];
}

}  // namespace

// Prepares a straight line that gives the base value at h0 and twice that at h2. With base 4, h0
// 640 and hRange 2560 the intercept is 4 - 1 = 3, so height 3200 gives 3 + 4 * 3200 / 2560 = 8.
void ComputeSpeedLinearFactors(void)
{
  Nav3DState &n = gNav3D;
  for (int32_t i = 0; i < 8; i++) {
    const int32_t v = *baseValue(i);
    const int32_t bits = bitLength(static_cast<uint32_t>(v));
    n.shift[i] = bits >= 16 ? bits - 15 : 0;
    n.normalised[i] = v >> n.shift[i];
    n.intercept[i] =
        n.hRange != 0 ? static_cast<int32_t>(static_cast<float>(v) + static_cast<float>(v) * static_cast<float>(-n.h0) /
                                                                         static_cast<float>(n.hRange))
                      : v;
  }
}

void ComputeSpeedByHeight(void)
{
  Nav3DState &n = gNav3D;
  const int32_t y = n.y3;
  if (y <= n.h0 || n.hRange <= 0) {
    for (int32_t i : {0, 1, 2, 4, 5, 6}) *currentValue(i) = *baseValue(i);
    return;
  }
  int64_t yy = y, e = 0;
  if (y >= 0x400000) {
    yy = y >> 8;
    e = 8;
  }
  for (int32_t i = 0; i < 8; i++) {
    int64_t v = n.intercept[i] + (((n.normalised[i] * yy) / n.hRange) << (n.shift[i] + e));
    v = std::min<int64_t>(v, i < 4 ? 1024 : 8192);
    *currentValue(i) = static_cast<int32_t>(v);
  }
}

// Speeds become units a millisecond with 3 fraction bits: 62.5 m/s is half a unit, stored as 4.
// Steps and heights become eighths of a metre, so 5 m is 40.
void SetNav3DSpeedBounds(float speedX, float speedVert, float speedZ, float stepX, float stepVert, float stepZ,
                         float viewSpeed, float viewStep, float minSpeedHeight, float doubleSpeedHeight)
{
  Nav3DState &n = gNav3D;
  const auto speed = [](float v) { return I3D_Round(static_cast<double>(v) * 8.0 / 1000.0 * 8.0); };
  const auto step = [](float v) { return I3D_Round(static_cast<double>(v) * 8.0); };
  n.baseSpeedX = speed(speedX);
  n.baseSpeedVert = speed(speedVert);
  n.baseSpeedZ = speed(speedZ);
  n.baseStepX = step(stepX);
  n.baseStepVert = step(stepVert);
  n.baseStepZ = step(stepZ);
  n.baseSpeedView = speed(viewSpeed);
  n.baseStepView = step(viewStep);
  n.h0 = step(minSpeedHeight);
  n.h2 = step(doubleSpeedHeight);
  n.hRange = n.h2 - n.h0;
  // At or below h0 ComputeSpeedByHeight leaves the view speed and step alone, so they have to get
  // their base values here.
  n.speedX = n.baseSpeedX, n.speedVert = n.baseSpeedVert, n.speedZ = n.baseSpeedZ, n.speedView = n.baseSpeedView;
  n.stepX = n.baseStepX, n.stepVert = n.baseStepVert, n.stepZ = n.baseStepZ, n.stepView = n.baseStepView;
  ComputeSpeedLinearFactors();
  ComputeSpeedByHeight();
}

void InitNav3D(void)
{
  Nav3DState &n = gNav3D;
  std::memset(&n, 0, sizeof n);
  setMode(NAV3D_FREE);
  n.yawSpeed = n.pitchSpeed = 9;
  n.yawStep = n.pitchStep = 96;
  n.pitch = 6167;
  n.yaw = 0;
  n.x3 = 0, n.y3 = 641, n.z3 = 0;
  n.maxHeight = 15500;
  n.minHeight = 641;
  n.terrainHeight = 0;
  SetNav3DSpeedBounds(62.5f, 112.5f, 62.5f, 5, 9, 5, 112.5f, 9, 80, 400);
  n.watchStart = milliseconds();
  n.lastReading = 0;
  giveCamera();
  Tre_SetCameraRotation(n.pitch, n.yaw);
}

void SetNav3DMaxHeight(float metres)
{
  Nav3DState &n = gNav3D;
  n.maxHeight = std::min(I3D_Round(static_cast<double>(metres) * 8.0), 128000);
  if (n.y3 > n.terrainHeight + n.maxHeight) n.y3 = n.terrainHeight + n.maxHeight - 1;
}

void SetNav3DMinHeight(float metres)
{
  Nav3DState &n = gNav3D;
  n.minHeight = I3D_Round(static_cast<double>(metres) * 8.0);
  if (n.minHeight <= 640) n.minHeight = 640;
  if (n.y3 < n.terrainHeight + n.minHeight) n.y3 = n.terrainHeight + n.minHeight + 1;
}

void SetNav3DTerrainHeight(int32_t height)
{
  Nav3DState &n = gNav3D;
  if (height == n.terrainHeight) return;
  n.terrainHeight = height;
  keepInBand();
  giveCamera();
  ComputeSpeedByHeight();
}

// The position is not clamped. If it lies outside the band or the world square, Nav3DUpdatePose
// refuses each pass that does not bring it inside.
void SetNav3DPosition(int32_t x3, int32_t y3, int32_t z3)
{
  Nav3DState &n = gNav3D;
  n.x3 = x3, n.y3 = y3, n.z3 = z3;
  giveCamera();
  ComputeSpeedByHeight();
  setMode(NAV3D_FREE);
  n.poseChanged = 1;
}

void SetNav3DOrientation(int32_t yaw, int32_t pitch)
{
  Nav3DState &n = gNav3D;
  n.yaw = yaw;
  n.pitch = pitch;
  Tre_SetCameraRotation(pitch, yaw);
  setMode(NAV3D_FREE);
}

void Nav3DPointAt(const TreVec3 *point)
{
  Nav3DState &n = gNav3D;
  Tre_CameraPointAt(point);
  Tre_GetCameraRotation(&n.pitch, &n.yaw);
  setMode(NAV3D_FREE);
}

// Scales x and z by the level view direction, which is (0, -1) at yaw 0: x 100 and z 100 become 0
// and -100. The height stays.
void Nav3DMultiplyProjectedViewDir(TreVec3 *v)
{
  v->x = static_cast<int32_t>((static_cast<int64_t>(v->x) * sinOf(gNav3D.yaw)) >> 9);
  v->z = static_cast<int32_t>((static_cast<int64_t>(-cosOf(gNav3D.yaw)) * v->z) >> 9);
}

void SetNav3DRotSpeed(float yaw, float pitch)
{
  // Degrees a second into angle units a millisecond with 3 fraction bits.
  gNav3D.yawSpeed = I3D_Round(static_cast<double>(yaw) * 8192.0 / 360.0 / 1000.0 * 8.0);
  gNav3D.pitchSpeed = I3D_Round(static_cast<double>(pitch) * 8192.0 / 360.0 / 1000.0 * 8.0);
}

void SetNav3DRotStep(float yaw, float pitch)
{
  gNav3D.yawStep = I3D_Round(static_cast<double>(yaw) * 8192.0 / 360.0);
  gNav3D.pitchStep = I3D_Round(static_cast<double>(pitch) * 8192.0 / 360.0);
}

void Nav3DSetMotion(int32_t motion, int32_t on)
{
  if (motion >= 1 && motion <= NAV3D_MOTIONS) gNav3D.motion[motion - 1] = on ? 1 : 0;
}

// Steps add up until the next Nav3DUpdatePose, which applies them together and clears them.
void Nav3DStepMotion(int32_t motion)
{
  if (motion >= 1 && motion <= NAV3D_MOTIONS) gNav3D.steps[motion - 1]++;
}

// Steps already counted stay and are still applied by the next pass.
void Nav3DStopMoving(void)
{
  for (int32_t &m : gNav3D.motion) m = 0;
}

// Adds the motions to 64-bit copies of the pose and stores them only if all limits hold. A refused
// pass is dropped whole: a camera climbing into the ceiling while flying forward does neither.
int32_t Nav3DUpdatePose(void)
{
  Nav3DState &n = gNav3D;
  const Nav3DState saved = n;
  const int32_t reading = watchReading();
  // The mask keeps a pass below 4096 ms, and longer gaps wrap: 5000 ms counts as 904.
  const int64_t dt = (reading - n.lastReading) & 0xFFF;
  n.lastReading = reading;
  TreVec3 D;
  Tre_GetViewDirection(&D);
  const int64_t sn = sinOf(n.yaw), cs = cosOf(n.yaw);
  int64_t x = n.x3, y = n.y3, z = n.z3, pitch = n.pitch, yaw = n.yaw;
  bool moved = false, turned = false;
  const auto on = [&](int32_t m) { return n.motion[m - 1] != 0; };
  const auto k = [&](int32_t m) { return static_cast<int64_t>(n.steps[m - 1]); };

  // Vertical motions.
  for (int32_t m : {7, 8}) {
    const int64_t sign = m == 7 ? 1 : -1;
    if (on(m)) y += sign * ((n.speedVert * dt) >> 3), moved = true;
    if (k(m)) y += sign * ((n.stepVert * k(m)) >> 3), moved = true;
    // Climbing and sinking keep the link to the boat, while the level motions below end it.
    if ((on(m) || k(m)) && n.mode != NAV3D_LINKED) setMode(NAV3D_FREE);
  }
  // Horizontal motions: 5 left, 6 right, 4 backward, 3 forward.
  const struct {
    int32_t motion;
    int64_t ax, az;  // direction of x and z per unit of speed, Q9
  } flat[] = {{5, -cs, -sn}, {6, cs, sn}, {4, -sn, cs}, {3, sn, -cs}};
  for (const auto &f : flat) {
    // 9 fraction bits of direction and 3 of speed make the shift 12: forward at yaw 0 with speed 4
    // for 100 ms moves z by -512 * 400 >> 12 = -50, or 6.25 m.
    if (on(f.motion)) {
      x += (f.ax * n.speedX * dt) >> 12;
      z += (f.az * n.speedZ * dt) >> 12;
    }
    if (k(f.motion)) {
      x += (f.ax * n.stepX * k(f.motion)) >> 9;
      z += (f.az * n.stepZ * k(f.motion)) >> 9;
    }
    if (on(f.motion) || k(f.motion)) moved = true, setMode(NAV3D_FREE);
  }
  // Along the view direction.
  for (int32_t m : {1, 2}) {
    // These motions leave the mode alone, so a linked camera can move nearer or farther and stay
    // linked.
    const int64_t sign = m == 1 ? 1 : -1;
    if (on(m)) {
      x += sign * ((D.x * (n.speedView * dt)) >> 12);
      y += sign * ((D.y * (n.speedView * dt)) >> 12);
      z += sign * ((D.z * (n.speedView * dt)) >> 12);
      moved = true;
    }
    if (k(m)) {
      x += sign * ((D.x * (n.stepView * k(m))) >> 9);
      y += sign * ((D.y * (n.stepView * k(m))) >> 9);
      z += sign * ((D.z * (n.stepView * k(m))) >> 9);
      moved = true;
    }
  }
  // Rotations: 11 and 12 pitch, 9 and 10 yaw.
  const struct {
    int32_t motion;
    int64_t *angle;
    int64_t sign;
    int32_t speed, step;
  } turns[] = {{11, &pitch, 1, n.pitchSpeed, n.pitchStep},
               {12, &pitch, -1, n.pitchSpeed, n.pitchStep},
               {9, &yaw, -1, n.yawSpeed, n.yawStep},
               {10, &yaw, 1, n.yawSpeed, n.yawStep}};
  for (const auto &t : turns) {
    if (on(t.motion)) *t.angle += t.sign * ((t.speed * dt) >> 3), turned = true;
    if (k(t.motion)) *t.angle += t.sign * t.step * k(t.motion), turned = true;
  }
  for (int32_t &s : n.steps) s = 0;

  const bool valid = y > n.terrainHeight + n.minHeight && y < static_cast<int64_t>(n.terrainHeight) + n.maxHeight &&
                     std::llabs(x) <= kSquare && std::llabs(z) <= kSquare && pitch > kMinPitch && pitch < kMaxPitch &&
                     yaw >= INT32_MIN && yaw <= INT32_MAX;
  if (!valid) {
    // Reading and mode survive the roll-back: the refused time is not counted again, and a camera
    // freed by a level motion stays free.
    const int32_t lastReading = n.lastReading;
    const int32_t mode = n.mode;
    n = saved;
    n.lastReading = lastReading;
    setMode(mode);
    // The saved state still holds the counted steps, which would otherwise be tried again in the
    // next pass.
    for (int32_t &s : n.steps) s = 0;
    return 0;
  }
  const bool xzChanged = x != n.x3 || z != n.z3;
  n.x3 = static_cast<int32_t>(x), n.y3 = static_cast<int32_t>(y), n.z3 = static_cast<int32_t>(z);
  n.pitch = static_cast<int32_t>(pitch), n.yaw = static_cast<int32_t>(yaw);
  const bool flags = n.transformChanged || n.poseChanged;
  int32_t result = 0;
  if (turned || flags) {
    Tre_SetCameraRotation(n.pitch, n.yaw);
    result = 1;
  }
  if (moved || flags) {
    giveCamera();
    ComputeSpeedByHeight();
    result = 1;
  }
  // Stores the new offset, or the next move of the boat would put the camera back at its old
  // place.
  if (n.mode == NAV3D_LINKED && xzChanged) followInBoatFrame();
  n.transformChanged = n.poseChanged = 0;
  return result;
}

// A linked camera swings round with the boat: x and z come from the stored offset turned by the
// new rotation, while the height only follows the boat's rise, so a climb made by hand is kept
// within the band. Yaw runs against heading: 100 more heading turns it by -100.
void SetNav3DGpsIconTransform(const TreTransform *transform, int32_t heading)
{
  Nav3DState &n = gNav3D;
  n.previousBoat = n.boat;
  n.boat = *transform;
  const bool changed = std::memcmp(&n.previousBoat, &n.boat, sizeof n.boat) != 0;
  n.transformChanged = changed ? 1 : 0;
  if (changed && n.mode == NAV3D_LINKED) {
    const int64_t f[3] = {n.boatFrameX, n.boatFrameY, n.boatFrameZ};
    int64_t r[3];
    rotate(n.boat.m, f, r);
    n.x3 = static_cast<int32_t>(n.boat.position.x + r[0]);
    n.z3 = static_cast<int32_t>(n.boat.position.z + r[2]);
    n.y3 += n.boat.position.y - n.previousBoat.position.y;
    keepInBand();
    n.yaw += n.previousHeading - heading;
    giveCamera();
    Tre_SetCameraRotation(n.pitch, n.yaw);
  }
  n.previousHeading = heading;
}

void SetNav3DMode(int32_t mode)
{
  Nav3DState &n = gNav3D;
  setMode(mode);
  if (mode == NAV3D_FREE) {
    keepInBand();
    giveCamera();
    return;
  }
  if (mode != NAV3D_LINKED) return;
  // In metres, with minHeight / 8 cut to a whole number: 641 gives 80 * 2.236 = 178.88, so the
  // distance is 1540 m, or 12320 units.
  const double fromMinimum = n.minHeight / 8 * 2.236;
  const double distance = fromMinimum < 1500 ? 1540 : fromMinimum + 40;
  n.followDistance = I3D_Round(distance * 8.0);
  n.followPitch = 344;
  n.followYaw = 4096;
  const int64_t t = static_cast<int64_t>(gCos[43]) * n.followDistance;
  // Both branches give t * table / 2^18 up to rounding; for a large t the shift comes first and
  // keeps the product small. Entries 43 and 512 are followPitch and followYaw divided by 8: about
  // 15 degrees up and half a turn round.
  const auto scaled = [&](int32_t table) -> int64_t {
    if (t >= 0x400000) return ((t >> 9) * table) / 512;
    return (t * table) / (int64_t{1} << 18);
  };
  const int64_t offset[3] = {scaled(gCos[512]), (static_cast<int64_t>(gSin[43]) * n.followDistance) >> 9,
                             -scaled(gSin[512])};
  int64_t r[3];
  rotate(n.boat.m, offset, r);
  n.x3 = static_cast<int32_t>(n.boat.position.x + r[0]);
  n.y3 = static_cast<int32_t>(n.boat.position.y + r[1]);
  n.z3 = static_cast<int32_t>(n.boat.position.z + r[2]);
  keepInBand();
  giveCamera();
  // Comes after giveCamera, because the angles depend on where the rasteriser's camera stands.
  Tre_CameraPointAt(&n.boat.position);
  Tre_GetCameraRotation(&n.pitch, &n.yaw);
  ComputeSpeedByHeight();
  n.followYaw = (n.yaw - n.previousHeading) & 8191;
  n.followDx = n.x3 - n.boat.position.x;
  n.followDy = n.y3 - n.boat.position.y;
  n.followDz = n.z3 - n.boat.position.z;
  n.boatFrameX = static_cast<int32_t>(offset[0]);
  n.boatFrameY = static_cast<int32_t>(offset[1]);
  n.boatFrameZ = static_cast<int32_t>(offset[2]);
  n.poseChanged = 1;
}

// Takes half the field of view as a table index: 40 degrees gives 40 * 1024 / 720 = 56.9, entry
// 57.
void InitForwardFactor(float fov)
{
  const int32_t i = I3D_Round(static_cast<double>(fov) * 1024.0 / 720.0) & 1023;
  sSinFov_2 = gSin[i];
  sCosFov_2 = gCos[i];
  const int32_t maxHeight = I3D_Round(static_cast<double>(gConfigData[CFG_MAX_HEIGHT].floatValue) * 8.0);
  sMaxForward = 6 * std::min(maxHeight, 128000);
}

// Tilts the view direction down by half the field of view and finds where that lower edge meets
// height 0. For a level 40-degree view from y3 = 8000, d1 is -175 and h1 is 481, so it lies 8000 *
// 481 / 175 = 21988 units ahead.
int32_t ComputeForwardFactor(int32_t y3, int32_t dy)
{
  if (gAverageTerrainHeight == static_cast<int32_t>(0x80000000u) ||
      static_cast<int64_t>(y3) - gAverageTerrainHeight < 1)
    return sStoneFactor;
  const int64_t d = std::clamp<int64_t>(dy, -512, 512);
  const int64_t h = I3D_Round(std::sqrt(static_cast<double>(sNormDirSq - d * d)));
  const int64_t d1 = (d * sCosFov_2 - sSinFov_2 * h) >> 9;
  if (d1 >= 0) return sMaxForward >> 3;  // the view's lower edge never meets the ground
  const int64_t h1 = I3D_Round(std::sqrt(static_cast<double>(std::max<int64_t>(sNormDirSq - d1 * d1, 0))));
  const int64_t m = static_cast<int64_t>(gTileResMgr.worldDim >> 2) * gTileResMgr.subtileSide + (-y3 * h1) / d1;
  // Can happen when y3 is negative, over terrain that lies below zero.
  if (m < 1) return 0;
  return static_cast<int32_t>(std::min<int64_t>(m, sMaxForward) >> 3);
}

int32_t Nav3DWorldFollowsCamera(const TreVec3 &eye, const TreVec3 &dir)
{
  const int32_t f = ComputeForwardFactor(eye.y, dir.y);
  gTileResMgr.cameraX = eye.x;
  gTileResMgr.cameraY = -eye.z;
  gTileResMgr.cameraZ = eye.y;
  return TileResMgr_UpdatePosition(eye.x + static_cast<int32_t>((static_cast<int64_t>(dir.x) * f) >> 6),
                                   -(eye.z + static_cast<int32_t>((static_cast<int64_t>(dir.z) * f) >> 6)));
}
