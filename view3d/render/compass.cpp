// The compass of the 3D view: a red arrow pointing north inside a circle,
// seen at the camera's tilt, small in the lower left corner.
#include <algorithm>
#include <cmath>

#include "view3d/render/renderer.h"

// Models an arrow and a ring once in a flat plane; each frame then turns copies by the scene
// camera's rotation, draws them through a temporary fixed camera and puts the scene's camera back.
// Compass3DInit and CompassSetFbParms must have filled the shared gCompassData before
// Compass3DDraw reads it.
CompassData gCompassData;

namespace {

int32_t roundAway(double v) { return static_cast<int32_t>(v < 0 ? v - 0.5 : v + 0.5); }

}  // namespace

void Compass3DInit(void)
{
  CompassData &c = gCompassData;
  const TreVec3 arrow[4] = {{50, 0, 51}, {0, 0, 19}, {-50, 0, 51}, {0, 0, -70}};
  const int32_t triangles[6] = {1, 0, 3, 3, 2, 1};
  std::copy(arrow, arrow + 4, c.arrow);
  std::copy(triangles, triangles + 6, c.triangles);
  for (int32_t i = 0; i < 25; ++i) {
    // The points lie 15 degrees apart, and i = 24 lands on 360 degrees, repeating point 0 so that
    // 24 segments close the ring.
    const double a = i * 15.0 * M_PI / 180.0;
    c.circle[i] = {roundAway(72.0 * std::cos(a)), 0, roundAway(72.0 * std::sin(a))};
  }
}

void CompassSetFbParms(int32_t width, int32_t height, float fov, int32_t focal)
{
  gCompassData.width = width;
  gCompassData.height = height;
  gCompassData.fov = fov;
  gCompassData.focal = focal;
}

void Compass3DDraw(void)
{
  CompassData &c = gCompassData;
  const TreCamera saved = gTreCamera;
  Tre_SetCameraRotation(std::min(saved.pitch, 7655), saved.yaw);
  TreTransform view;
  view.position = {0, 0, 0};
  Tre_GetCameraRotMatrix(view.m);
  Tre_ApplyRotation(&view, c.arrow, c.arrowRotated, 4);
  Tre_ApplyRotation(&view, c.circle, c.circleRotated, 25);
  Tre_SetCameraRotation(0, 0);
  // At depth 8 * focal one pixel spans 8 units, so the 112 puts the centre 14 pixels from the left
  // and lower edges, and the radius of 72 becomes 9 pixels.
  const TreVec3 eye = {4 * c.width - 112, 4 * c.height - 112, 8 * c.focal};
  Tre_SetCameraPosition(&eye);
  Tre_SetColor(0xF800);
  Tre_DisableShading();
  Tre_DisableTexture();
  Tre_DrawTriangles(c.arrowRotated, 4, nullptr, nullptr, c.triangles, 6);
  for (int32_t i = 0; i < 24; ++i) {
    const TreVec3 segment[2] = {c.circleRotated[i], c.circleRotated[i + 1]};
    Tre_Draw3DLine_Solid(segment);
  }
  gTreCamera = saved;
}
