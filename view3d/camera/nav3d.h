// The 3D view's camera: free (flown with the keys and the encoder) or
// linked to the boat (kept behind and above the boat icon, turning with its
// course). Twelve motions are switched on and off or stepped by the camera
// events; each pass of the 3D loop applies them with Nav3DUpdatePose. Speeds
// and steps grow with the camera's height; the camera stays in a height
// band above the terrain, inside the world square and between looking 89
// degrees down and level.
//
//   InitNav3D();
//   SetNav3DSpeedBounds(140, 140, 140, 12, 12, 12, 250, 12, 80, 400);
//   Nav3DSetMotion(3, 1);              // forward, until switched off
//   if (Nav3DUpdatePose()) ...         // the rasteriser camera moved
//
// Positions are 3D world units (eighths of a metre), angles 8192 a turn.
// Only the 3D loop's thread changes the state.
#pragma once

#include <cstdint>

#include "view3d/tre_raster.h"

enum Nav3DMode : int32_t {
  NAV3D_FREE = 1,
  NAV3D_LINKED = 4,
};

constexpr int NAV3D_MOTIONS = 12;

struct Nav3DState {
  int32_t mode;
  int32_t yawSpeed, pitchSpeed;                  // angle units a millisecond, 3 fraction bits
  int32_t speedX, speedVert, speedZ, speedView;  // 3D units a millisecond, 3 fraction bits
  int32_t yawStep, pitchStep;
  int32_t stepX, stepVert, stepZ, stepView;
  int32_t baseSpeedX, baseSpeedVert, baseSpeedZ;
  int32_t baseStepX, baseStepVert, baseStepZ;
  int32_t baseSpeedView, baseStepView;
  int32_t h0, h2, hRange;  // MIN_SPEED_HEIGHT, 2X_SPEED_HEIGHT in eighths, H2 - H0
  // Speeds x, vertical, z, view, then steps x, vertical, z, view.
  int32_t normalised[8], shift[8], intercept[8];
  int32_t pitch, yaw;
  int32_t x3, y3, z3;
  int32_t followDx, followDy, followDz;  // camera minus boat icon
  int32_t followYaw, followPitch, followDistance;
  int32_t boatFrameX, boatFrameY, boatFrameZ;  // the same in the boat's own frame
  int32_t maxHeight, minHeight, terrainHeight;
  int32_t motion[NAV3D_MOTIONS];  // by motion number - 1
  int32_t steps[NAV3D_MOTIONS];
  int64_t watchStart;
  int32_t lastReading;
  TreTransform boat, previousBoat;
  int32_t previousHeading;
  int32_t transformChanged, poseChanged;
};

extern Nav3DState gNav3D;

extern int32_t sStoneFactor;  // 4960
extern int32_t sNormDirSq;    // 512^2
extern int32_t sMaxForward, sSinFov_2, sCosFov_2;

void InitNav3D(void);
// Speeds in m/s, steps in metres, heights in metres.
void SetNav3DSpeedBounds(float speedX, float speedVert, float speedZ, float stepX, float stepVert, float stepZ,
                         float viewSpeed, float viewStep, float minSpeedHeight, float doubleSpeedHeight);
void SetNav3DMaxHeight(float metres);
void SetNav3DMinHeight(float metres);
void SetNav3DTerrainHeight(int32_t height);
void SetNav3DGpsIconTransform(const TreTransform *transform, int32_t heading);
void SetNav3DMode(int32_t mode);
void SetNav3DPosition(int32_t x3, int32_t y3, int32_t z3);
void SetNav3DOrientation(int32_t yaw, int32_t pitch);
void Nav3DPointAt(const TreVec3 *point);
void Nav3DMultiplyProjectedViewDir(TreVec3 *v);
// Degrees a second and degrees.
void SetNav3DRotSpeed(float yaw, float pitch);
void SetNav3DRotStep(float yaw, float pitch);
void ComputeSpeedLinearFactors(void);
void ComputeSpeedByHeight(void);
// Applies the motions; 1 when the camera pose changed.
int32_t Nav3DUpdatePose(void);
// Motion 1..12 on (1) or off (0); one step of a motion.
void Nav3DSetMotion(int32_t motion, int32_t on);
void Nav3DStepMotion(int32_t motion);
// Clears every motion flag.
void Nav3DStopMoving(void);

void InitForwardFactor(float fov);
// How far ahead of the camera (in metres) the world's centre goes, for a
// camera height y3 and the view direction's y component (Q9).
int32_t ComputeForwardFactor(int32_t y3, int32_t dy);
// The world follows the camera, every frame: the camera's place noted for
// the texture levels and the loader, and the world's focus put at the point
// the forward factor gives ahead of it (eye and view direction as the
// rasteriser has them, z southward). 1 when the world's centre moved.
int32_t Nav3DWorldFollowsCamera(const TreVec3 &eye, const TreVec3 &dir);
