// The 3D camera: motions and their limits, speeds by height, following the
// boat and the forward offset.
#include <gtest/gtest.h>

#include "view3d/camera/nav3d.h"
#include "view3d/tiles/tile_res_mgr.h"

namespace {

class Nav3D : public ::testing::Test {
 protected:
  void SetUp() override
  {
    Tre_InitSinCosTable();
    Tre_InitCamera();
    InitNav3D();
  }
};

}  // namespace

TEST_F(Nav3D, StepsAndTheirLimits)
{
  const struct {
    const char *what;
    int32_t pitch, yaw, y3, motion, steps;
    int32_t changed, pitchAfter, x3After, z3After, y3After, modeAfter;
  } cases[] = {
      // At the band's floor, down is refused whole.
      {"down at the floor", 7000, 0, 642, 8, 1, 0, 7000, 0, 0, 642, 1},
      // 96 a step: 8094 + 96 = 8190 accepted, one more is level and refused.
      {"pitch to 8190", 8094, 0, 2000, 11, 1, 1, 8190, 0, 0, 2000, 1},
      {"pitch to 8191", 8095, 0, 2000, 11, 1, 0, 8095, 0, 0, 2000, 1},
      {"pitch below 6167", 6200, 0, 2000, 12, 1, 0, 6200, 0, 0, 2000, 1},
      // Forward at yaw 0 is north (-z); the yaw is not wrapped. Just above
      // H0 a step is the base step, 40 eighths.
      {"forward at yaw 0", 7000, 0, 642, 3, 2, 1, 7000, 0, -80, 642, 1},
      // East: the table's sine of a quarter turn is 511.
      {"forward at yaw 2048", 7000, 2048, 642, 3, 1, 1, 7000, 39, 0, 642, 1},
      {"forward at yaw 8192 + 2048", 7000, 8192 + 2048, 642, 3, 1, 1, 7000, 39, 0, 642, 1},
      {"left at yaw 0", 7000, 0, 642, 5, 1, 1, 7000, -40, 0, 642, 1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    InitNav3D();
    SetNav3DOrientation(c.yaw, c.pitch);
    SetNav3DPosition(0, c.y3, 0);
    Nav3DUpdatePose();
    gNav3D.mode = NAV3D_LINKED;
    for (int32_t i = 0; i < c.steps; i++) Nav3DStepMotion(c.motion);
    EXPECT_EQ(Nav3DUpdatePose(), c.changed);
    EXPECT_EQ(gNav3D.pitch, c.pitchAfter);
    EXPECT_EQ(gNav3D.x3, c.x3After);
    EXPECT_EQ(gNav3D.z3, c.z3After);
    EXPECT_EQ(gNav3D.y3, c.y3After);
    if (c.motion >= 3 && c.motion <= 6 && c.changed) {
      EXPECT_EQ(gNav3D.mode, NAV3D_FREE);
    }
  }
}

TEST_F(Nav3D, SpeedsGrowWithHeight)
{
  // Base step 40 eighths (5 m) sideways; at H2 (400 m) about twice that.
  const int32_t h0 = gNav3D.h0, h2 = gNav3D.h2;
  EXPECT_EQ(h0, 640);
  EXPECT_EQ(h2, 3200);
  SetNav3DPosition(0, h0, 0);
  EXPECT_EQ(gNav3D.stepX, 40);
  SetNav3DPosition(0, h2, 0);
  EXPECT_NEAR(gNav3D.stepX, 80, 1);
  SetNav3DPosition(0, 0x500000, 0);
  EXPECT_EQ(gNav3D.stepX, 8192) << "steps are limited";
  EXPECT_EQ(gNav3D.speedX, 1024) << "speeds are limited";
  // MIN_SPEED 140 m/s gives base speed 9.
  SetNav3DSpeedBounds(140, 140, 140, 5, 5, 5, 140, 5, 80, 400);
  EXPECT_EQ(gNav3D.baseSpeedX, 9);
}

TEST_F(Nav3D, FollowingTheBoat)
{
  TreTransform boat = {{1000, 0, -2000}, {512, 0, 0, 0, 512, 0, 0, 0, 512}};
  SetNav3DGpsIconTransform(&boat, 0);
  SetNav3DMode(NAV3D_LINKED);
  EXPECT_EQ(gNav3D.followDistance, 1540 * 8);
  const int32_t dx = gNav3D.x3 - boat.position.x, dy = gNav3D.y3 - boat.position.y;
  EXPECT_LT(dx, 0);
  EXPECT_GT(dy, 0);
  // The boat moves 800 north: the camera follows.
  boat.position.z -= 800;
  SetNav3DGpsIconTransform(&boat, 0);
  EXPECT_EQ(gNav3D.x3 - boat.position.x, dx);
  EXPECT_EQ(gNav3D.z3 - boat.position.z, gNav3D.boatFrameZ);
  // A horizontal motion frees the camera.
  Nav3DStepMotion(4);
  EXPECT_EQ(Nav3DUpdatePose(), 1);
  EXPECT_EQ(gNav3D.mode, NAV3D_FREE);
}

TEST_F(Nav3D, ForwardFactor)
{
  InitForwardFactor(40.0f);
  gAverageTerrainHeight = 5000;
  // At or below the average terrain the centre goes 4960 m ahead: 39680
  // eighths along a horizontal view direction.
  EXPECT_EQ(ComputeForwardFactor(5000, 0), 4960);
  EXPECT_EQ(ComputeForwardFactor(5000, 0) * 8, 39680);
  gAverageTerrainHeight = static_cast<int32_t>(0x80000000u);
  EXPECT_EQ(ComputeForwardFactor(100000, -300), 4960) << "unknown terrain height";
  gAverageTerrainHeight = 0;
  gTileResMgr.worldDim = 11;
  gTileResMgr.subtileSide = 8192;
  const int32_t f = ComputeForwardFactor(4000, -300);
  EXPECT_GT(f, 0);
  EXPECT_LE(f, sMaxForward >> 3);
  gTileResMgr.worldDim = 0;
}
