// Back-face culling and near-plane clipping of the triangle pipeline.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "view3d/tests/tre_fixture.h"

namespace {

// Feeds camera-space triangles straight into the Tre_FillPolyBuffer functions and inspects the
// polygons and vertices they leave behind. TreClip::Load fills the shared vertex, texture
// coordinate and shade buffers and sets gVertexCount; Clip then runs the textured and shaded
// variant, which appends clip vertices after the loaded ones and writes polygons to
// gQuadIdxBuffer. Load therefore has to come before Clip, and again before the next run, since
// clipping changes the count. The camera looks along -z, so the near plane lies at z = -400 and
// kBehind is between it and the camera.
constexpr int32_t kNear = 400, kFront = -2000, kBehind = -100;

class TreClip : public TreLib {
 protected:
  void SetUp() override
  {
    TreLib::SetUp();
    Tre_SetCameraNearPlane(kNear);
  }
  // Camera-space vertices with texture coordinates and shades of their own.
  void Load(std::vector<TreVec3> vertices)
  {
    gVertexCount = static_cast<int32_t>(vertices.size());
    for (int32_t i = 0; i < gVertexCount; i++) {
      gVertexBuffer[i] = vertices[i];
      // Each attribute follows the position with its own slope and offset, so an attribute that is
      // swapped or interpolated along the wrong edge gives a different number. For x = -1000 the u
      // is 2000 and the shade -10000.
      gUserTextCoordBuffer[i] = {vertices[i].x * 3 + 5000, 60000 - vertices[i].y * 7};
      gShadeBuffer[i] = 40000 + vertices[i].x * 50;
    }
  }
  int32_t Clip(const std::vector<int32_t> &indices)
  {
    return Tre_FillPolyBuffer_TxtOn_ShdOn(indices.data(), static_cast<int32_t>(indices.size() / 3),
                                          gUserTextCoordBuffer, gShadeBuffer);
  }
};

// A triangle counter-clockwise as the camera sees it, each vertex in front of
// the near plane or behind it (but still in front of the camera).
std::vector<TreVec3> Triangle(int32_t code)
{
  // Bit 4 of the code puts the first vertex in front, bit 2 the second and bit 1 the third: code 6
  // leaves just the third behind.
  return {{-1000, -1000, code & 4 ? kFront : kBehind},
          {1000, -1000, code & 2 ? kFront : kBehind},
          {0, 1000, code & 1 ? kFront : kBehind}};
}

// Runs from the dropped vertex o at t = 0 to the kept vertex i at t = 1.
int64_t Lerp(int64_t o, int64_t i, double t) { return std::llround(o + (i - o) * t); }

// A Q15 ratio places a clip vertex within one part in 32768 of the edge.
double Slack(int64_t o, int64_t i) { return std::abs(i - o) / 32768.0 + 1.5; }

}  // namespace

TEST_F(TreClip, DropsTrianglesFacingAwayEdgeOnOrWhollyBehind)
{
  const struct {
    const char *what;
    std::vector<TreVec3> vertices;
    std::vector<int32_t> indices;
  } cases[] = {
      {"wholly behind", Triangle(0), {0, 1, 2}},
      {"facing away", Triangle(7), {0, 2, 1}},
      {"edge on", {{0, -1000, -1000}, {0, 0, -2000}, {0, 1000, -1000}}, {0, 1, 2}},
      {"index past the vertices", Triangle(7), {0, 1, 3}},
      {"negative index", Triangle(7), {0, -1, 2}},
      {"on the plane counts as behind", {{-1000, -1000, -400}, {1000, -1000, -400}, {0, 1000, -400}}, {0, 1, 2}},
  };
  for (const auto &c : cases) {
    Load(c.vertices);
    // Dropping a triangle is not a failure: the result stays 1, and no vertices are left behind
    // for it. A bad index costs that triangle alone.
    EXPECT_EQ(1, Clip(c.indices)) << c.what;
    EXPECT_EQ(0, gQuadIdxCount) << c.what;
    EXPECT_EQ(3, gVertexCount) << c.what;
  }
  Load(Triangle(7));
  // The winding matters, not the starting vertex. The polygon keeps the order given, and -1 in the
  // fourth place marks a triangle.
  EXPECT_EQ(1, Clip({1, 2, 0}));
  ASSERT_EQ(1, gQuadIdxCount);
  EXPECT_EQ(1, gQuadIdxBuffer[0].idx[0]);
  EXPECT_EQ(-1, gQuadIdxBuffer[0].idx[3]);
}

TEST_F(TreClip, ClipsEveryCodeOntoThePlaneKeepingTheWinding)
{
  for (int32_t code = 1; code <= 7; code++) {
    SCOPED_TRACE(code);
    const std::vector<TreVec3> tri = Triangle(code);
    Load(tri);
    ASSERT_EQ(1, Clip({0, 1, 2}));
    ASSERT_EQ(1, gQuadIdxCount);
    const TreQuadIdx q = gQuadIdxBuffer[0];
    const int32_t inFront = (code & 1) + (code >> 1 & 1) + (code >> 2 & 1);
    const int32_t corners = q.idx[3] < 0 ? 3 : 4;
    // Cutting off one corner leaves four, cutting off two leaves three. Either way two edges cross
    // the plane, so two vertices are added.
    EXPECT_EQ(inFront == 2 ? 4 : 3, corners);
    EXPECT_EQ(3 + (code == 7 ? 0 : 2), gVertexCount);

    double area = 0;
    for (int32_t e = 0; e < corners; e++) {
      const int32_t v = q.idx[e];
      ASSERT_TRUE(v >= 0 && v < gVertexCount);
      const TreVec3 a = gVertexBuffer[v], b = gVertexBuffer[q.idx[(e + 1) % corners]];
      EXPECT_LE(a.z, -kNear);
      // Twice the signed area of the polygon after division by depth, summed edge by edge. It is
      // positive for counter-clockwise with y up, so corners emitted in the wrong order show up
      // here.
      area += double(a.x) / -a.z * b.y / -b.z - double(b.x) / -b.z * a.y / -a.z;
      if (v < 3) {
        EXPECT_EQ(kFront, a.z) << "a kept vertex is in front";
        continue;
      }
      // A clip vertex lies on the plane, on an edge from a dropped vertex to
      // a kept one, with its attributes at the same place along the edge.
      EXPECT_EQ(-kNear, a.z);
      int32_t found = 0;
      for (int32_t o = 0; o < 3; o++)
        for (int32_t i = 0; i < 3; i++) {
          if (tri[o].z != kBehind || tri[i].z != kFront) continue;
          // With the depths used here t = 300 / 1900, about 0.158. An edge from x = -1000 to x = 0
          // meets the plane near x = -842, and its u goes from 2000 to about 2474.
          const double t = double(tri[o].z + kNear) / (tri[o].z - tri[i].z);
          if (std::abs(a.x - Lerp(tri[o].x, tri[i].x, t)) > 2 || std::abs(a.y - Lerp(tri[o].y, tri[i].y, t)) > 2)
            continue;
          found++;
          const TreTexCoord uo = gUserTextCoordBuffer[o], ui = gUserTextCoordBuffer[i];
          EXPECT_NEAR(Lerp(uo.u, ui.u, t), gUserTextCoordBuffer[v].u, Slack(uo.u, ui.u));
          EXPECT_NEAR(Lerp(uo.v, ui.v, t), gUserTextCoordBuffer[v].v, Slack(uo.v, ui.v));
          EXPECT_NEAR(Lerp(gShadeBuffer[o], gShadeBuffer[i], t), gShadeBuffer[v],
                      Slack(gShadeBuffer[o], gShadeBuffer[i]));
        }
      // Exactly one edge may match; none would mean a misplaced vertex, two an ambiguous test
      // triangle.
      EXPECT_EQ(1, found) << "clip vertex " << v;
    }
    EXPECT_GT(area, 0) << "counter-clockwise as seen";
  }
}

TEST_F(TreClip, FarBehindVertexIsClippedByDirectDivision)
{
  // One vertex in front; the two others 200400 units behind the plane and
  // millions to the side, where a Q15 ratio would be off by about 90 units.
  const std::vector<TreVec3> tri = {{0, 1000, kFront}, {3000000, -1000, 200000}, {-3000000, -1000, 200000}};
  Load(tri);
  ASSERT_EQ(1, Clip({0, 1, 2}));
  ASSERT_EQ(1, gQuadIdxCount);
  // t = 200400 / 202000, so x comes out near 23762 and y near 984. One Q15 step over 3000000 units
  // is already about 92.
  const double t = double(200000 + kNear) / (200000 - kFront);
  // Corner 0 is the kept vertex; corners 1 and 2 lie on the edges to vertices 1 and 2 in that
  // order, so e serves for both lists.
  for (int32_t e = 1; e <= 2; e++) {
    const TreVec3 v = gVertexBuffer[gQuadIdxBuffer[0].idx[e]];
    const TreVec3 o = tri[e];
    EXPECT_NEAR(Lerp(o.x, 0, t), v.x, 1) << e;
    EXPECT_NEAR(Lerp(o.y, 1000, t), v.y, 1) << e;
    EXPECT_EQ(-kNear, v.z);
  }
}

TEST_F(TreClip, StopsWhenTheWorkingVerticesRunOut)
{
  const struct {
    int32_t used;  // working vertices already taken
    std::vector<int32_t> indices;
    int32_t result;
  } cases[] = {
      {kTreVertices - 2, {0, 1, 2}, 1},  // exactly two free
      {kTreVertices - 1, {0, 1, 2}, 0},
      {kTreVertices - 1, {3, 4, 5}, 1},  // no clipping needed
      {kTreVertices - 1, {3, 4, 5, 0, 1, 2}, 0},
  };
  for (const auto &c : cases) {
    std::vector<TreVec3> vertices = Triangle(1);
    // Vertices 0 to 2 need two clip vertices, 3 to 5 need none.
    for (const TreVec3 &v : Triangle(7)) vertices.push_back(v);
    Load(vertices);
    // Pretends the buffer is nearly full: from 62 used, the two new vertices end exactly at the
    // capacity of 64; from 63 the second has no room and the call returns 0, even when an earlier
    // triangle went through.
    gVertexCount = c.used;
    EXPECT_EQ(c.result, Clip(c.indices)) << c.used;
    EXPECT_LE(gVertexCount, kTreVertices);
  }
}

TEST_F(TreClip, ConsidersAtMostTheTriangleCapacity)
{
  Load(Triangle(7));
  std::vector<int32_t> indices;
  // These triangles are wholly in front and need no clip vertices, so the triangle limit is the
  // one reached. The surplus is ignored without an error.
  for (int32_t t = 0; t < gTreMaxTriangles + 8; t++) indices.insert(indices.end(), {0, 1, 2});
  EXPECT_EQ(1, Clip(indices));
  EXPECT_EQ(gTreMaxTriangles, gQuadIdxCount);
}

TEST_F(TreClip, EachVariantCarriesOnlyItsAttributes)
{
  const struct {
    bool texture, shade;
  } variants[] = {{false, false}, {false, true}, {true, false}, {true, true}};
  for (const auto &variant : variants) {
    Load(Triangle(3));
    // Slots 3 and 4 receive the clip vertices. They are marked again for each variant because Load
    // writes just the first three and the previous variant's results would remain.
    for (int32_t i = 3; i < 5; i++) {
      gUserTextCoordBuffer[i] = {-7, -7};
      gShadeBuffer[i] = -7;
    }
    const int32_t idx[3] = {0, 1, 2};
    int32_t result;
    if (variant.texture)
      result = variant.shade ? Tre_FillPolyBuffer_TxtOn_ShdOn(idx, 1, gUserTextCoordBuffer, gShadeBuffer)
                             : Tre_FillPolyBuffer_TxtOn_ShdOff(idx, 1, gUserTextCoordBuffer);
    else
      result = variant.shade ? Tre_FillPolyBuffer_TxtOff_ShdOn(idx, 1, gShadeBuffer)
                             : Tre_FillPolyBuffer_TxtOff_ShdOff(idx, 1);
    ASSERT_EQ(1, result);
    ASSERT_EQ(1, gQuadIdxCount);
    EXPECT_EQ(5, gVertexCount);
    EXPECT_EQ(-kNear, gVertexBuffer[3].z);
    EXPECT_EQ(variant.texture, gUserTextCoordBuffer[3].u != -7) << variant.texture << variant.shade;
    // -7 cannot be a genuine result: the first vertex's shade of -10000 is carried to about 5789
    // on one edge and -2105 on the other.
    EXPECT_EQ(variant.shade, gShadeBuffer[4] != -7) << variant.texture << variant.shade;
  }
}
