// The first stage of the triangle pipeline: triangles that face away from
// the camera or lie wholly behind the near plane are dropped, the others are
// clipped against the near plane into polygons of three or four working
// vertices in gQuadIdxBuffer. Clip vertices are appended to gVertexBuffer
// with their texture coordinates and shades interpolated.
#include <algorithm>

#include "view3d/tre_arith.h"
#include "view3d/tre_raster.h"

namespace {

// Scales a vector down by its size |x| + |y| + |z| so that the products of
// the facing test stay within 32 bits.
void Tre_ScaleBySize(TreVec3 &v)
{
  const uint32_t size = Tre_Abs(v.x) + Tre_Abs(v.y) + Tre_Abs(v.z);
  const int32_t shift = size >= (1u << 24) ? 17 : size >= 0x8000u ? 9 : 0;
  v = {v.x >> shift, v.y >> shift, v.z >> shift};
}

// True when the triangle's vertices run counter-clockwise as the camera
// sees them (+y up); edge-on triangles face away.
bool Tre_FacesCamera(const TreVec3 &p0, const TreVec3 &p1, const TreVec3 &p2)
{
  TreVec3 e1 = {Tre_Sub(p1.x, p0.x), Tre_Sub(p1.y, p0.y), Tre_Sub(p1.z, p0.z)};
  TreVec3 e2 = {Tre_Sub(p2.x, p0.x), Tre_Sub(p2.y, p0.y), Tre_Sub(p2.z, p0.z)};
  TreVec3 p = p1;
  Tre_ScaleBySize(e1);
  Tre_ScaleBySize(e2);
  Tre_ScaleBySize(p);
  TreVec3 n = {Tre_Sub(Tre_Mul(e1.y, e2.z), Tre_Mul(e1.z, e2.y)), Tre_Sub(Tre_Mul(e1.z, e2.x), Tre_Mul(e1.x, e2.z)),
               Tre_Sub(Tre_Mul(e1.x, e2.y), Tre_Mul(e1.y, e2.x))};
  Tre_ScaleBySize(n);
  const int32_t dot = Tre_Add(Tre_Add(Tre_Mul(p.x, n.x), Tre_Mul(p.y, n.y)), Tre_Mul(p.z, n.z));
  return dot < 0;
}

// Where the edge from the dropped vertex O to the kept vertex I crosses the
// plane: c' = O.c - delta for every attribute. A ratio in Q15 when one
// vertex is in front and O lies close behind, else a direct division; the
// products are 64-bit, which leaves every result as the 32-bit form gives
// it where that does not overflow.
struct TreClipStep {
  bool byRatio;
  int64_t ratio, k, den;

  int32_t At(int32_t o, int32_t i) const
  {
    const int64_t diff = int64_t{o} - i;
    const int64_t delta = byRatio ? (diff * ratio) >> 15 : diff * k / den;
    return static_cast<int32_t>(o - delta);
  }
};

// The polygon of each near-plane code, in drawing order: a kept vertex of
// the triangle {v, kKept}, or the clip vertex on the edge from the dropped
// vertex to a kept one {dropped, kept}; {kNone, kNone} ends a triangle.
constexpr int8_t kKept = -1, kNone = -2;
struct TreClipEntry {
  int8_t from, to;
};
constexpr TreClipEntry kClipPolygons[8][4] = {
    {},                                                    // 0: wholly behind
    {{2, kKept}, {0, 2}, {1, 2}, {kNone, kNone}},          // P2 in front
    {{1, kKept}, {2, 1}, {0, 1}, {kNone, kNone}},          // P1
    {{1, kKept}, {2, kKept}, {0, 2}, {0, 1}},              // P1, P2
    {{0, kKept}, {1, 0}, {2, 0}, {kNone, kNone}},          // P0
    {{2, kKept}, {0, kKept}, {1, 0}, {1, 2}},              // P0, P2
    {{0, kKept}, {1, kKept}, {2, 1}, {2, 0}},              // P0, P1
    {{0, kKept}, {1, kKept}, {2, kKept}, {kNone, kNone}},  // all in front
};

template <bool kTexture, bool kShade>
int32_t Tre_FillPolyBuffer(const int32_t *indices, int32_t triangles, const TreTexCoord *coords, const int32_t *shades)
{
  gQuadIdxCount = 0;
  const int32_t zNear = gTreCamera.nearPlane;
  const int32_t submitted = gVertexCount;
  const int32_t count = std::clamp(triangles, 0, gTreMaxTriangles);
  for (int32_t t = 0; t < count; t++) {
    const int32_t idx[3] = {indices[3 * t], indices[3 * t + 1], indices[3 * t + 2]};
    // An index from a damaged mesh names no vertex: the triangle is skipped.
    if (std::any_of(idx, idx + 3, [&](int32_t i) { return i < 0 || i >= submitted; })) continue;
    const TreVec3 p[3] = {gVertexBuffer[idx[0]], gVertexBuffer[idx[1]], gVertexBuffer[idx[2]]};
    if (!Tre_FacesCamera(p[0], p[1], p[2])) continue;
    const int32_t code = (p[0].z < zNear) << 2 | (p[1].z < zNear) << 1 | (p[2].z < zNear);
    if (code == 0) continue;
    const bool oneInFront = code == 1 || code == 2 || code == 4;
    if (code != 7 && gVertexCount >= gTreMaxVertices - 1) return 0;

    TreQuadIdx &quad = gQuadIdxBuffer[gQuadIdxCount++];
    for (int32_t e = 0; e < 4; e++) {
      const TreClipEntry entry = kClipPolygons[code][e];
      if (entry.to < 0) {
        quad.idx[e] = entry.to == kKept ? idx[entry.from] : -1;
        continue;
      }
      const int32_t o = idx[entry.from], in = idx[entry.to];
      const TreVec3 &po = gVertexBuffer[o], &pi = gVertexBuffer[in];
      TreClipStep step;
      step.k = int64_t{po.z} - zNear;
      step.den = int64_t{po.z} - pi.z;
      step.byRatio = oneInFront && step.k <= 65535;
      step.ratio = step.byRatio ? (step.k << 15) / step.den : 0;
      const int32_t v = gVertexCount++;
      gVertexBuffer[v] = {step.At(po.x, pi.x), step.At(po.y, pi.y), zNear};
      if constexpr (kTexture)
        gUserTextCoordBuffer[v] = {step.At(coords[o].u, coords[in].u), step.At(coords[o].v, coords[in].v)};
      if constexpr (kShade) gShadeBuffer[v] = step.At(shades[o], shades[in]);
      quad.idx[e] = v;
    }
  }
  return 1;
}

}  // namespace

int32_t Tre_FillPolyBuffer_TxtOff_ShdOff(const int32_t *indices, int32_t triangles)
{
  return Tre_FillPolyBuffer<false, false>(indices, triangles, nullptr, nullptr);
}

int32_t Tre_FillPolyBuffer_TxtOff_ShdOn(const int32_t *indices, int32_t triangles, const int32_t *shades)
{
  return Tre_FillPolyBuffer<false, true>(indices, triangles, nullptr, shades);
}

int32_t Tre_FillPolyBuffer_TxtOn_ShdOff(const int32_t *indices, int32_t triangles, const TreTexCoord *coords)
{
  return Tre_FillPolyBuffer<true, false>(indices, triangles, coords, nullptr);
}

int32_t Tre_FillPolyBuffer_TxtOn_ShdOn(const int32_t *indices, int32_t triangles, const TreTexCoord *coords,
                                       const int32_t *shades)
{
  return Tre_FillPolyBuffer<true, true>(indices, triangles, coords, shades);
}
