// Moving, turning and drawing the boat icon, and its depth label.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "imaging/terrain/terrain.h"
#include "view3d/boat/gps_icon.h"
#include "view3d/ut_draw_text.h"

namespace {

// What GpsIconSetZValue reported last: the depth line and the unit (6, no
// unit's value, so that the first call reports a change).
int32_t sLastDepthLine = 0;
int32_t sLastUnit = 6;

// Manhattan distance from the rasteriser camera to the icon, in 64 bits.
int64_t cameraDistance(const GpsIconState &icon)
{
  TreVec3 cam;
  Tre_GetCameraPosition(&cam);
  // Each coordinate is widened before the subtraction, since two far apart 32-bit values can
  // differ by more than 32 bits hold.
  return std::llabs(static_cast<int64_t>(cam.x) - icon.x) + std::llabs(static_cast<int64_t>(cam.y) - icon.y) +
         std::llabs(static_cast<int64_t>(cam.z) - icon.z);
}

// Needed after every change of x, y or z: the meshes are placed by the transform, not by these
// fields.
void setTransformFromPosition(GpsIconState *icon)
{
  const TreVec3 p = {icon->x, icon->y, icon->z};
  Tre_SetTransformPosition(&icon->transform, &p);
}

// Draws a texture as a billboard in front of everything, keeping the
// current texture.
void drawLabel(TreTexture *texture, int32_t x, int32_t y, int32_t z)
{
  TreTexture *previous = Tre_GetTexture();
  Tre_SetTexture(texture);
  Tre_DrawBillBoardWithTrasp(x, y, z, 0, 20, 0);
  Tre_SetTexture(previous);
}

}  // namespace

void GpsIconResetReported(void)
{
  sLastDepthLine = 0;
  sLastUnit = 6;
}

void GpsIconUpdatePos(int32_t x, int32_t y, int32_t z, float course, int32_t fix, int32_t delta[3])
{
  GpsIconState *icon = &gGpsIcon;
  if (!fix) return;
  // GpsIconSetZValue writes icon->y as well, so y is compared with whichever of the two set it
  // last. Without a move delta is left untouched, and the caller must give it a starting value.
  if (x != icon->x || y != icon->y || z != icon->z) {
    delta[0] = x - icon->x;
    delta[1] = y - icon->y;
    delta[2] = z - icon->z;
    icon->x = x;
    icon->y = y;
    icon->z = z;
    setTransformFromPosition(icon);
  }
  if (course != icon->course) {
    // Turns a compass course (clockwise from north) into an angle counted the other way from east,
    // where the model's bow points, in 8192 steps a turn. Course 90 gives 0 and course 0 gives
    // 2048, a quarter turn.
    const int32_t a = GpsIconRoundF((90.0f - course) * 1024.0f / 360.0f * 8.0f);
    Tre_SetTransformRotation(&icon->transform, 0, a);
    icon->course = course;
  }
}

// Without found the line is dropped; with found but no fix the earlier line, label and height stay
// as they were.
int32_t GpsIconSetZValue(int32_t fix, float depth, float height, int32_t found)
{
  GpsIconState *icon = &gGpsIcon;
  if (!found) {
    icon->depthLine = GPS_ICON_NO_LINE;
  } else if (fix) {
    const float e = dam::GetVerticalExageration();
    // Bottom height plus depth is the water surface: height -10 and depth 12 at exaggeration 1 put
    // y at 2 * 8 = 16.
    icon->y = GpsIconRoundF((height + depth) * e * 8.0f);
    icon->waterDepth = depth;
    if (depth < 0.0f || depth > 1000.0f) {
      icon->depthLine = GPS_ICON_NO_LINE;
    } else {
      char text[32];
      if (icon->depthUnit == 2)
        std::snprintf(text, sizeof text, "%.1fft", depth * 3.28);
      else if (icon->depthUnit == 3)
        std::snprintf(text, sizeof text, "%.1ffa", depth * 0.546);
      else  // metres, also for a unit the safety record never holds
        std::snprintf(text, sizeof text, "%.1fm", static_cast<double>(depth));
      // Negative because the line runs down from y: a depth of 10 m at exaggeration 1 gives -80,
      // which ends on the terrain.
      icon->depthLine = GpsIconRoundF(-depth * e * 8.0f);
      // A depth equal to the safety depth is still red.
      const uint16_t colour = depth > icon->safetyDepth ? 0x0780 : 0xF800;
      ut_DrawText(text, 1, colour, 0, icon->labelPixels, 2048, &icon->labelTexture.width, &icon->labelTexture.height);
    }
  }
  setTransformFromPosition(icon);
  // Only the rounded line and the unit count as a change; a new y or label colour alone returns 0.
  const int32_t changed = icon->depthLine != sLastDepthLine || icon->depthUnit != sLastUnit;
  sLastDepthLine = icon->depthLine;
  sLastUnit = icon->depthUnit;
  return changed;
}

void GpsIconSetUnit(int32_t unit)
{
  // The label still shows the old unit, so it stays hidden until GpsIconSetZValue draws it again.
  gGpsIcon.depthLine = GPS_ICON_NO_LINE;
  gGpsIcon.depthUnit = unit;
}

// Converts to metres with the unit set at this moment, so GpsIconSetUnit has to come first: 10 is
// stored as 3.05 in feet but as 18.3 in fathoms.
void GpsIconSetSafetyInCurrentUnit(int32_t safety)
{
  const float s = static_cast<float>(safety);
  if (gGpsIcon.depthUnit == 2)
    gGpsIcon.safetyDepth = s / 3.28f;
  else if (gGpsIcon.depthUnit == 3)
    gGpsIcon.safetyDepth = s / 0.546f;
  else
    gGpsIcon.safetyDepth = s;
}

void GpsIconDraw(int32_t fix)
{
  GpsIconState *icon = &gGpsIcon;
  const int64_t distance = cameraDistance(*icon);
  if (distance > GPS_ICON_SAFE_RANGE) return;
  // Each mesh sets its own ambient light, so the scene's value is kept here and put back after the
  // loop.
  const float ambient = Tre_GetAmbientLight();
  Tre_EnableShading();
  Tre_DisableTexture();
  for (int32_t m = 0; m < icon->meshCount; ++m) {
    GpsIconMesh &mesh = icon->meshes[m];
    Tre_SetColor(fix ? mesh.colourFix : mesh.colourNoFix);
    Tre_SetAmbientLight(mesh.ambient);
    // The model vertices are only read and the result goes to separate arrays, so rounding errors
    // do not build up from frame to frame. Normals are directions and get the rotation without the
    // position.
    Tre_ApplyTransform(&icon->transform, mesh.vertices, mesh.transVertices, mesh.vertexCount);
    Tre_ApplyRotation(&icon->transform, mesh.normals, mesh.transNormals, mesh.vertexCount);
    Tre_DrawTriangles(mesh.transVertices, mesh.vertexCount, nullptr, mesh.transNormals, mesh.indices, mesh.indexCount);
  }
  Tre_SetAmbientLight(ambient);
  if (distance <= GPS_ICON_LABEL_RANGE && fix && icon->depthLine != GPS_ICON_NO_LINE) {
    Tre_SetColor(Tre_RgbToColor(240, 240, 0));
    const TreVec3 line[2] = {{icon->x, icon->y, icon->z}, {icon->x, icon->y + icon->depthLine, icon->z}};
    Tre_Draw3DLine_Solid(line);
  }
}

void GpsIconPostClearZBufferDraw(int32_t fix)
{
  GpsIconState *icon = &gGpsIcon;
  if (cameraDistance(*icon) > GPS_ICON_LABEL_RANGE) return;
  if (fix) {
    if (icon->depthLine == GPS_ICON_NO_LINE) return;
    // The label hangs a quarter of the way down the line, but not below -600: with y 0 and a line
    // of -8000, -2000 becomes -600.
    drawLabel(&icon->labelTexture, icon->x, std::max(icon->y + (icon->depthLine >> 2), -600), icon->z);
  } else {
    // The exaggeration is cut to a whole number, so 1.5 puts the label 20 units below the water,
    // as 1 does.
    const int32_t e = static_cast<int32_t>(dam::GetVerticalExageration());
    drawLabel(&icon->noFixTexture, icon->x, icon->y - 20 * e, icon->z);
  }
}

void GpsIconNormalCalculate(int32_t triangles, const int32_t *indices, const float *vertices, float *normals,
                            TreVec3 *q9Normals, int32_t mode)
{
  // The vertex count is not passed in, so it is taken from the highest index; normals and
  // q9Normals need room for highest + 1 vertices. An empty list returns with both untouched.
  int32_t highest = -1;
  for (int32_t i = 0; i < 3 * triangles; ++i) highest = std::max(highest, indices[i]);
  if (highest < 0) return;
  // Mode 1 adds to the normals below, so they must start at zero; other modes overwrite them.
  if (mode == 1)
    for (int32_t i = 0; i < 3 * (highest + 1); ++i) normals[i] = 0.0f;
  for (int32_t t = 0; t < triangles; ++t) {
    const float *a = vertices + 3 * indices[3 * t];
    const float *b = vertices + 3 * indices[3 * t + 1];
    const float *c = vertices + 3 * indices[3 * t + 2];
    const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const float v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    // Cross product of two edges, so the winding decides the side: (0,0,0), (0,0,1), (1,0,0) gives
    // (0,1,0), up.
    float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // A triangle without area keeps a zero normal instead of dividing by zero. Scaling to length 1
    // before the sum gives large and small triangles equal weight.
    if (length > 0.0f)
      for (float &f : n) f /= length;
    for (int32_t k = 0; k < 3; ++k) {
      float *out = normals + 3 * indices[3 * t + k];
      // Outside mode 1 a vertex shared by several triangles ends with the normal of the last one.
      for (int32_t j = 0; j < 3; ++j) out[j] = mode == 1 ? out[j] + n[j] : n[j];
    }
  }
  for (int32_t i = 0; i <= highest; ++i) {
    float *n = normals + 3 * i;
    if (mode == 1) {  // the mean direction of the gathered normals
      const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
      if (length > 0.0f)
        for (int32_t j = 0; j < 3; ++j) n[j] /= length;
    }
    // Q9 means 512 for 1.0, so 0.7071 becomes 362.
    q9Normals[i] = {GpsIconRoundF(n[0] * 512.0f), GpsIconRoundF(n[1] * 512.0f), GpsIconRoundF(n[2] * 512.0f)};
  }
}
