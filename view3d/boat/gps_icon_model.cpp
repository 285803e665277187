// The boat model: six meshes of flat triangles, every triangle with three
// vertices of its own, built once into the integer arrays the rasteriser
// draws.
#include <cstring>

#include "view3d/boat/gps_icon.h"
#include "view3d/ut_draw_text.h"

namespace {

// One triangle of the float model: three vertices and their normals.
struct ModelTriangle {
  // Model units, with x toward the bow and y up; buildMesh moves the origin and scales them.
  float v[3][3];
  float n[3][3];
};

// Where a triangle's three normals are equal, one is written three times.
#define N3(a, b, c)                   \
  {                                   \
    {a, b, c}, {a, b, c}, { a, b, c } \
  }

// The hull runs from the stern at x = -10 to the bow at x = 60. Along the sides the three normals
// of a triangle differ, so shading can vary across it; the four stern triangles have one normal
// each.
const ModelTriangle kHull[] = {
    {{{0, 0, 0}, {0, 10, -10}, {20, 10, -10}}, {{0, -0.7071f, -0.7071f}, {0, 0, -1}, {0, 0, -1}}},
    {{{20, 10, -10}, {20, 0, 0}, {0, 0, 0}}, {{0, 0, -1}, {0, 0, -1}, {0, -0.7071f, -0.7071f}}},
    {{{20, 0, 0}, {20, 10, -10}, {40, 10, -10}}, {{0, -0.7071f, -0.7071f}, {0, 0, -1}, {0.7071f, -0.7071f, 0}}},
    {{{20, 0, 0}, {40, 10, -10}, {40, 0, 0}},
     {{0, -0.7071f, -0.7071f}, {0.7071f, 0, -0.7071f}, {0, -0.7071f, -0.7071f}}},
    {{{40, 0, 0}, {40, 10, -10}, {60, 10, 0}},
     {{0.3333f, -0.6667f, -0.6667f}, {0.7071f, 0, -0.7071f}, {0.3333f, -0.6667f, -0.6667f}}},
    {{{40, 0, 0}, {60, 10, 0}, {40, 10, 10}},
     {{0.3333f, -0.6667f, 0.6667f}, {0.3333f, -0.6667f, 0.6667f}, {0.7071f, 0, 0.7071f}}},
    {{{20, 10, 10}, {40, 0, 0}, {40, 10, 10}}, {{0, 0, 1}, {0, -0.7071f, 0.7071f}, {0.7071f, 0, 0.7071f}}},
    {{{20, 10, 10}, {20, 0, 0}, {40, 0, 0}}, {{0, 0, 1}, {0, -0.7071f, 0.7071f}, {0, -0.7071f, 0.7071f}}},
    {{{0, 10, 10}, {20, 0, 0}, {20, 10, 10}}, {{0, 0, 1}, {0, -0.7071f, 0.7071f}, {0, 0, 1}}},
    {{{0, 10, 10}, {0, 0, 0}, {20, 0, 0}}, {{0, 0, 1}, {0, -0.7071f, 0.7071f}, {0, -0.7071f, 0.7071f}}},
    {{{-10, 4, 7}, {0, 0, 0}, {0, 10, 10}}, N3(0.2075f, -0.6917f, 0.6917f)},
    {{{-10, 4, 0}, {0, 0, 0}, {-10, 4, 7}}, N3(-0.3714f, -0.9285f, 0)},
    {{{-10, 4, 0}, {-10, 4, -7}, {0, 0, 0}}, N3(-0.3714f, -0.9285f, 0)},
    {{{-10, 4, -7}, {0, 10, -10}, {0, 0, 0}}, N3(0.2075f, -0.6917f, -0.6917f)},
};

// Five level triangles at y = 10, then two that slope down to the stern at y = 4.
const ModelTriangle kDeck[] = {
    {{{0, 10, -10}, {20, 10, 10}, {20, 10, -10}}, N3(0, 1, 0)},
    {{{0, 10, -10}, {0, 10, 10}, {20, 10, 10}}, N3(0, 1, 0)},
    {{{20, 10, -10}, {40, 10, 10}, {40, 10, -10}}, N3(0, 1, 0)},
    {{{20, 10, -10}, {20, 10, 10}, {40, 10, 10}}, N3(0, 1, 0)},
    {{{40, 10, -10}, {40, 10, 10}, {60, 10, 0}}, N3(0, 1, 0)},
    {{{-10, 4, -7}, {0, 10, 10}, {0, 10, -10}}, N3(-0.3714f, 0.9285f, 0)},
    {{{-10, 4, -7}, {-10, 4, 7}, {0, 10, 10}}, N3(-0.3714f, 0.9285f, 0)},
};

// Sails and mast are two-sided: each face twice, opposite windings.
const ModelTriangle kMainsail[] = {
    {{{28.5f, 13, 0}, {-3, 13, 6}, {29.5f, 80, 0}}, N3(-0.1789f, 0, -0.9839f)},
    {{{28.5f, 13, 0}, {29.5f, 80, 0}, {-3, 13, 6}}, N3(0.1789f, 0, 0.9839f)},
};

// The first three triangles are one side; the last three repeat them in the same order with two
// vertices swapped and the normal negated. A changed corner has to be changed in both halves.
const ModelTriangle kJib[] = {
    {{{30, 70, 0}, {44, 10, 9}, {60, 10, 0}}, N3(0.4762f, 0.2381f, 0.8465f)},
    {{{30, 70, 0}, {36, 10, 12}, {44, 10, 9}}, N3(0.3428f, 0.2171f, 0.914f)},
    {{{30, 70, 0}, {15, 12, 13}, {36, 10, 12}}, N3(0.0658f, 0.202f, 0.9772f)},
    {{{30, 70, 0}, {60, 10, 0}, {44, 10, 9}}, N3(-0.4762f, -0.2381f, -0.8465f)},
    {{{30, 70, 0}, {44, 10, 9}, {36, 10, 12}}, N3(-0.3428f, -0.2171f, -0.914f)},
    {{{30, 70, 0}, {36, 10, 12}, {15, 12, 13}}, N3(-0.0658f, -0.202f, -0.9772f)},
};

// Two narrow blades that share the edge from (31, 10, 0) to the top at y = 79, each given in both
// windings.
const ModelTriangle kMast[] = {
    {{{29, 10, -1}, {31, 10, 0}, {30, 79, 0}}, N3(-0.4472f, -0.0065f, 0.8944f)},
    {{{29, 10, -1}, {30, 79, 0}, {31, 10, 0}}, N3(0.4472f, 0.0065f, -0.8944f)},
    {{{29, 10, 1}, {31, 10, 0}, {30, 79, 0}}, N3(0.4472f, 0.0065f, 0.8944f)},
    {{{29, 10, 1}, {30, 79, 0}, {31, 10, 0}}, N3(-0.4472f, -0.0065f, -0.8944f)},
};

// A shaft 10 wide from the bow at x = 60 to x = 130, then a head 28 wide ending in a point at x =
// 150. It lies flat and has upward faces only.
const ModelTriangle kArrow[] = {
    {{{60, 3, -5}, {130, 3, 5}, {130, 3, -5}}, N3(0, 1, 0)},
    {{{60, 3, -5}, {60, 3, 5}, {130, 3, 5}}, N3(0, 1, 0)},
    {{{130, 3, -14}, {130, 3, 14}, {150, 3, 0}}, N3(0, 1, 0)},
};

#undef N3

// The integer arrays of each mesh, fixed-size globals.
template <int32_t kTriangles>
struct MeshArrays {
  // No vertex is shared, so there are as many indices as vertices and one size serves all the
  // arrays.
  static constexpr int32_t kVertices = 3 * kTriangles;
  TreVec3 vert[kVertices], norm[kVertices], transVert[kVertices], transNorm[kVertices];
  int32_t idx[kVertices];
};

// Each size must equal the triangle count of the kSources entry built into it, as buildMesh writes
// three vertices for every triangle counted there.
MeshArrays<14> car;
MeshArrays<7> tam;
MeshArrays<2> vela;
MeshArrays<6> fio;
MeshArrays<4> alb;
MeshArrays<3> freccia;

// What buildMesh needs for one mesh: the float triangles, how many there are, and the light and
// colour it is drawn with.
struct MeshSource {
  const ModelTriangle *triangles;
  int32_t count;
  float ambient;
  uint8_t rgb[3];
};

// The order is that of the bindMesh calls in GpsIconInit. The counts are written by hand: a
// triangle added to a table also needs a higher count here and a larger array above.
const MeshSource kSources[GPS_ICON_MESHES] = {
    {kHull, 14, 0.4f, {255, 0, 0}},   {kDeck, 7, 0.4f, {255, 193, 109}}, {kMainsail, 2, 0.4f, {255, 255, 255}},
    {kJib, 6, 0.7f, {201, 255, 175}}, {kMast, 4, 0.8f, {0, 0, 0}},       {kArrow, 3, 0.6f, {255, 255, 0}},
};

// Points the mesh at its global arrays, which live as long as the program, so nothing is allocated
// or freed. It must run before buildMesh, which writes through these pointers.
template <int32_t kTriangles>
void bindMesh(GpsIconMesh *mesh, MeshArrays<kTriangles> *a)
{
  mesh->vertexCount = mesh->indexCount = MeshArrays<kTriangles>::kVertices;
  mesh->vertices = a->vert;
  mesh->normals = a->norm;
  mesh->transVertices = a->transVert;
  mesh->transNormals = a->transNorm;
  mesh->indices = a->idx;
}

void buildMesh(GpsIconMesh *mesh, const MeshSource &src)
{
  for (int32_t t = 0; t < src.count; ++t)
    for (int32_t k = 0; k < 3; ++k) {
      // Triangle 2, corner 1 goes to slot 7. The bow tip (60, 10, 0) becomes (300, 100, 0): 30
      // units ahead of the mast, times 10.
      const int32_t i = 3 * t + k;
      const float *v = src.triangles[t].v[k];
      const float *n = src.triangles[t].n[k];
      // The origin is the foot of the mast; one model unit is 10 world units.
      mesh->vertices[i] = {GpsIconRound((static_cast<double>(v[0]) - 30.0) * 10.0), GpsIconRoundF(v[1] * 10.0f),
                           GpsIconRoundF(v[2] * 10.0f)};
      mesh->normals[i] = {GpsIconRoundF(n[0] * 512.0f), GpsIconRoundF(n[1] * 512.0f), GpsIconRoundF(n[2] * 512.0f)};
      // Every corner has its own slot, so the index list simply counts up.
      mesh->indices[i] = i;
    }
  mesh->ambient = src.ambient;
  mesh->colourFix = Tre_RgbToColor(src.rgb[0], src.rgb[1], src.rgb[2]);
  // The same grey for every mesh, so without a fix the whole boat loses its colours.
  mesh->colourNoFix = Tre_RgbToColor(210, 210, 210);
}

}  // namespace

GpsIconMesh ActualGpsMeshes[GPS_ICON_MESHES];
GpsIconState gGpsIcon;

// Adding 1 to positive values and then taking off 0.5 lets the cast, which cuts toward zero, round
// both signs alike: 2.5 gives 3, -2.5 gives -3, 2.4 gives 2 and 0 gives 0. The result must fit 32
// bits.
int32_t GpsIconRound(double v)
{
  const double r = v > 0 ? v + 1.0 : v;
  return static_cast<int32_t>(r - 0.5);
}

// The same steps in single precision.
int32_t GpsIconRoundF(float v)
{
  const float r = v > 0 ? v + 1.0f : v;
  return static_cast<int32_t>(r - 0.5f);
}

// The two values GpsIconSetZValue compares with (gps_icon.cpp).
void GpsIconResetReported(void);

// Binds the arrays, fills them from the float model and sets the starting state. The meshes are
// globals, so every icon passed in shares them.
void GpsIconInit(GpsIconState *icon)
{
  bindMesh(&ActualGpsMeshes[0], &car);
  bindMesh(&ActualGpsMeshes[1], &tam);
  bindMesh(&ActualGpsMeshes[2], &vela);
  bindMesh(&ActualGpsMeshes[3], &fio);
  bindMesh(&ActualGpsMeshes[4], &alb);
  bindMesh(&ActualGpsMeshes[5], &freccia);
  for (int32_t m = 0; m < GPS_ICON_MESHES; ++m) buildMesh(&ActualGpsMeshes[m], kSources[m]);
  icon->meshCount = GPS_ICON_MESHES;
  icon->meshes = ActualGpsMeshes;

  std::memset(icon->labelPixels, 0, sizeof icon->labelPixels);
  // The sizes match the pixel buffers: 128 * 16 = 2048 here and 64 * 16 = 1024 for the no-fix
  // label.
  icon->labelTexture = {128, 16, 0, 0, icon->labelPixels, nullptr};
  icon->noFixTexture = {64, 16, 0, 0, icon->noFixPixels, nullptr};
  // This text is fixed, so it is drawn once here, while GpsIconSetZValue redraws the depth label.
  ut_DrawText("NOFIX", 1, 0xF800, 0, icon->noFixPixels, 1024, &icon->noFixTexture.width, &icon->noFixTexture.height);

  icon->x = icon->y = icon->z = 0;
  const TreVec3 origin = {0, 0, 0};
  Tre_SetTransformPosition(&icon->transform, &origin);
  // Rotation (0, 0), set without the sine tables, which may not be built yet.
  const int32_t identity[9] = {512, 0, 0, 0, 512, 0, 0, 0, 512};
  std::memcpy(icon->transform.m, identity, sizeof identity);
  icon->depthUnit = 1;
  // No line or depth label appears until GpsIconSetZValue has stored a depth.
  icon->depthLine = GPS_ICON_NO_LINE;
  // Far from any real course, so the first GpsIconUpdatePos with a fix sets the rotation.
  icon->course = 268435456.0f;
  icon->waterDepth = 0.0f;
  icon->safetyDepth = 5.0f;
  // The reported unit goes back to 6 while the icon's is 1, so the next GpsIconSetZValue returns 1
  // even if the line has not changed.
  GpsIconResetReported();
}
