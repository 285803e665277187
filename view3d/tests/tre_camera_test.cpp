// The rasteriser's camera, projection, object transforms and vertex light.
#include <cstdlib>

#include "view3d/tests/tre_fixture.h"

class TreCameraTest : public TreLib {
 protected:
  void SetUp() override
  {
    TreLib::SetUp();
    Tre_SetCameraNearPlane(400);
    Tre_SetFOV(40.0f);
  }
};

TEST_F(TreCameraTest, AnglesWrapAndTheResetMatrixIsNearlyTheIdentity)
{
  int32_t m[9];
  Tre_SetCameraRotation(0, 0);
  Tre_GetCameraRotMatrix(m);
  const int32_t reset[9] = {511, 0, 0, 0, 511, 0, 0, 0, 510};
  for (int32_t i = 0; i < 9; i++) EXPECT_EQ(reset[i], m[i]) << i;

  Tre_SetCameraRotation(8192 + 10, -10);
  int32_t pitch, yaw;
  Tre_GetCameraRotation(&pitch, &yaw);
  EXPECT_EQ(10, pitch);
  EXPECT_EQ(8182, yaw);

  // A quarter turn of yaw looks along +x.
  Tre_SetCameraRotation(0, 2048);
  TreVec3 dir;
  Tre_GetViewDirection(&dir);
  EXPECT_EQ(510, dir.x);
  EXPECT_EQ(0, dir.y);
  EXPECT_EQ(0, dir.z);
  EXPECT_EQ(400, Tre_GetCameraNearPlane());
  EXPECT_FLOAT_EQ(40.0f, Tre_GetFOV());
  EXPECT_EQ(321, gTreCamera.focal);
}

TEST_F(TreCameraTest, WorldPointsGoIntoCameraSpace)
{
  const TreVec3 camera = {1000, 50, 5000};
  Tre_SetCameraPosition(&camera);
  const struct {
    int32_t yaw;
    TreVec3 world, expected;
  } cases[] = {
      // Straight ahead, to the right, above, behind; 511/512 and 510/512
      // with the floor of the shift.
      {0, {1000, 50, 4000}, {0, 0, -997}},
      {0, {2024, 50, 5000}, {1022, 0, 0}},
      {0, {1000, 562, 5000}, {0, 511, 0}},
      {0, {1000, 50, 6000}, {0, 0, 996}},
      // Looking along +x: a point on +x is ahead, one on -z to the left.
      {2048, {3000, 50, 5000}, {0, 0, -1993}},
      {2048, {1000, 50, 3000}, {-1997, 0, 0}},
  };
  for (const auto &c : cases) {
    Tre_SetCameraRotation(0, c.yaw);
    TreVec3 out;
    Tre_WorldToCamera(&c.world, &out);
    EXPECT_EQ(c.expected, out) << "yaw " << c.yaw;
  }
  TreVec3 back;
  Tre_GetCameraPosition(&back);
  EXPECT_EQ(camera.z, back.z);
}

TEST_F(TreCameraTest, ProjectionPlacesCameraPointsOnPixels)
{
  // x f / d truncated towards zero, with f = 321; the table division may
  // lose one more pixel.
  const struct {
    TreVec3 camera;
    int32_t px, py;
  } cases[] = {
      {{0, 0, -1000}, 240, 117},  {{1000, 0, -1000}, 561, 117}, {{-500, 0, -1000}, 80, 117},
      {{0, 300, -2000}, 240, 69}, {{0, -300, -2000}, 240, 165}, {{70000, 0, -100000}, 464, 117},
      {{0, 0, -400}, 240, 117},
  };
  gVertexCount = 0;
  for (const auto &c : cases) gVertexBuffer[gVertexCount++] = c.camera;
  gVertexBuffer[gVertexCount++] = {10, 20, -399};  // one unit behind the plane
  Tre_ProjectOnScreen();
  for (int32_t i = 0; i < 7; i++) {
    EXPECT_NEAR(cases[i].px, gVertexBuffer[i].x, 1) << i;
    EXPECT_NEAR(cases[i].py, gVertexBuffer[i].y, 1) << i;
    EXPECT_EQ(cases[i].camera.z, gVertexBuffer[i].z) << i;
  }
  EXPECT_EQ(10, gVertexBuffer[7].x);
  EXPECT_EQ(20, gVertexBuffer[7].y);

  // A plane at the camera projects a vertex there to the centre; a plane set
  // behind the camera leaves vertices behind the camera as they are.
  Tre_SetCameraNearPlane(0);
  gVertexBuffer[0] = {50, 60, 0};
  gVertexCount = 1;
  Tre_ProjectOnScreen();
  EXPECT_EQ((TreVec3{240, 117, 0}), gVertexBuffer[0]);
  Tre_SetCameraNearPlane(-20);
  gVertexBuffer[0] = {5, 5, 10};
  Tre_ProjectOnScreen();
  EXPECT_EQ((TreVec3{5, 5, 10}), gVertexBuffer[0]);
}

TEST_F(TreCameraTest, ScreenCoordinatesOfWorldPoints)
{
  const TreVec3 camera = {0, 0, 0};
  Tre_SetCameraPosition(&camera);
  int32_t xy[2];
  const TreVec3 ahead = {0, 0, -5000};
  Tre_GetScreenCoord(&ahead, xy);
  EXPECT_EQ(240, xy[0]);
  EXPECT_EQ(117, xy[1]);
  EXPECT_EQ(1, gVertexCount);

  // Whole units are eighths of the world's.
  const TreVec3 units = {1, 2, 3}, eighths = {8, 16, 24};
  Tre_GetScreenCoordi(&units, xy);
  TreVec3 expected;
  Tre_WorldToCamera(&eighths, &expected);
  EXPECT_EQ(expected.z, gVertexBuffer[0].z);
  EXPECT_EQ(expected.x, xy[0]);  // behind the near plane: camera x, y
  EXPECT_EQ(expected.y, xy[1]);

  // The array form stops at the capacity.
  TreVec3 many[kTreVertices + 5] = {};
  Tre_WorldToCameraArray(many, kTreVertices + 5);
  EXPECT_EQ(kTreVertices, gVertexCount);
  Tre_WorldToCameraArray(many, -1);
  EXPECT_EQ(0, gVertexCount);
}

TEST_F(TreCameraTest, AimingAtAPointSetsPitchAndYaw)
{
  const TreVec3 camera = {100, 200, 300};
  Tre_SetCameraPosition(&camera);
  const struct {
    TreVec3 target;
    int32_t pitch, yaw;
  } cases[] = {
      {{100, 200, -700}, 0, 0},    {{1100, 200, 300}, 0, 2048},  {{-900, 200, 300}, 0, 6144},
      {{100, 200, 1300}, 0, 4096}, {{100, 1200, -700}, 1024, 0}, {{100, 85, -99700}, 8191, 0},
  };
  for (const auto &c : cases) {
    Tre_CameraPointAt(&c.target);
    int32_t pitch, yaw;
    Tre_GetCameraRotation(&pitch, &yaw);
    SCOPED_TRACE(::testing::PrintToString(c.target));
    EXPECT_EQ(c.pitch, pitch);
    EXPECT_EQ(c.yaw, yaw);
    // The target then lies straight ahead.
    TreVec3 seen;
    Tre_WorldToCamera(&c.target, &seen);
    EXPECT_LT(seen.z, 0);
    EXPECT_LE(std::abs(seen.x), -seen.z / 100 + 2);
  }
}

TEST_F(TreCameraTest, ObjectTransformsRotateAboutXThenY)
{
  TreTransform t;
  const TreVec3 pos = {1000, 2000, 3000};
  Tre_SetTransformPosition(&t, &pos);
  const struct {
    int32_t a1, a2;
    TreVec3 in, rotated;
  } cases[] = {
      {0, 2048, {512, 0, 0}, {0, 0, -511}},           // a quarter turn about y
      {2048, 0, {0, 512, 0}, {0, 0, 510}},            // a quarter turn about x
      {2048, 8192 + 2048, {0, 512, 0}, {510, 0, 0}},  // x first, then y
      {0, 0, {512, -512, 1024}, {511, -511, 1020}},
  };
  for (const auto &c : cases) {
    Tre_SetTransformRotation(&t, c.a1, c.a2);
    TreVec3 rotated, moved, shifted;
    Tre_ApplyRotation(&t, &c.in, &rotated, 1);
    Tre_ApplyTransform(&t, &c.in, &moved, 1);
    Tre_ApplyTranslation(&t, &c.in, &shifted, 1);
    EXPECT_EQ(c.rotated, rotated) << c.a1 << " " << c.a2;
    EXPECT_EQ((TreVec3{pos.x + rotated.x, pos.y + rotated.y, pos.z + rotated.z}), moved);
    EXPECT_EQ((TreVec3{c.in.x + pos.x, c.in.y + pos.y, c.in.z + pos.z}), shifted);
  }
}

TEST_F(TreCameraTest, VertexShadingFromTheLight)
{
  const TreVec3 light = {0, 0, -512};
  Tre_SetLightDirection(&light);
  Tre_SetAmbientLight(0.5f);
  const TreVec3 normals[] = {{0, 0, 512}, {0, 0, -512}, {512, 0, 0}, {0, 362, 362}};
  Tre_CalcVertexShading(normals, 4);
  EXPECT_EQ(131072 + 256 * 512, gShadeBuffer[0]);  // facing the light
  EXPECT_EQ(131072, gShadeBuffer[1]);              // facing away
  EXPECT_EQ(131072, gShadeBuffer[2]);              // edge on
  EXPECT_EQ(131072 + ((256 * 362 * 512) >> 9), gShadeBuffer[3]);

  // With the default light a lit unit normal reaches about full intensity.
  Tre_LibStateInit();
  const TreVec3 up = {296, 296, 296};
  Tre_CalcVertexShading(&up, 1);
  EXPECT_NEAR(TRE_FULL_SHADE, gShadeBuffer[0], TRE_FULL_SHADE / 50);

  Tre_CalcFlatShading(kTreVertices + 10);  // stops at the capacity
  EXPECT_EQ(TRE_FULL_SHADE, gShadeBuffer[kTreVertices - 1]);
}
