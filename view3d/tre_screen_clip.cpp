// Projected polygons clipped to the drawing area into lists of edges for the
// fillers, and the wireframe outline. Border crossings are found by halving
// in pixel coordinates; textured crossings then get their attributes
// perspective-correctly from where the crossing lies along the edge.
#include <algorithm>
#include <bit>

#include "view3d/tre_arith.h"
#include "view3d/tre_bresenham.h"
#include "view3d/tre_raster.h"

namespace {

template <bool kAlongY>
int32_t Tre_Coord(const TreEdgePoint &p)
{
  return kAlongY ? p.y : p.x;
}

int32_t Tre_Half(int32_t a, int32_t b) { return static_cast<int32_t>((int64_t{a} + b) >> 1); }

// Halves between an outside and an inside point until the midpoint lies on
// the border line `target`; `lowBorder` for column or row 0. Untextured
// variants carry z and the shade along with the position.
template <bool kTexture, bool kAlongY>
TreEdgePoint Tre_Bisect(TreEdgePoint outside, TreEdgePoint inside, int32_t target, bool lowBorder)
{
  if (lowBorder && Tre_Coord<kAlongY>(inside) == target) return inside;
  for (;;) {
    TreEdgePoint m = inside;
    m.x = Tre_Half(outside.x, inside.x);
    m.y = Tre_Half(outside.y, inside.y);
    if constexpr (!kTexture) {
      m.z = Tre_Half(outside.z, inside.z);
      m.shade = Tre_Half(outside.shade, inside.shade);
    }
    const int32_t c = Tre_Coord<kAlongY>(m);
    if (c == target) return m;
    if ((c < target) == lowBorder)
      outside = m;
    else
      inside = m;
  }
}

// Texture coordinate, shade and depth at a crossing a fraction
// distA / distAB of the way (on screen) from a to b.
template <bool kShade>
void Tre_CrossingAttributes(TreEdgePoint *m, const TreEdgePoint &a, const TreEdgePoint &b, int64_t distA,
                            int64_t distAB)
{
  while (distAB > INT32_MAX) {
    distA >>= 1;
    distAB >>= 1;
  }
  const int64_t s =
      std::clamp<int64_t>(Float16_Divide(static_cast<int32_t>(distA), static_cast<uint32_t>(distAB), 10), 0, 1024);
  const uint64_t dA = Tre_Abs(a.z), dB = Tre_Abs(b.z);
  const uint64_t fullB = static_cast<uint64_t>(s) * dA, fullA = static_cast<uint64_t>(1024 - s) * dB;
  if (fullA + fullB == 0) {
    m->z = a.z;
    m->u = a.u;
    m->v = a.v;
    m->shade = a.shade;
    return;
  }
  const int32_t bits = std::bit_width(std::max(fullA, fullB));
  const int32_t shift = bits >= 16 ? bits - 15 : 0;
  int64_t wA = static_cast<int64_t>(fullA >> shift), wB = static_cast<int64_t>(fullB >> shift);
  if (wA + wB == 0) wA = 1;  // both tiny after the shift: the nearer end wins
  m->u = static_cast<int32_t>((wB * b.u + wA * a.u) / (wA + wB));
  m->v = static_cast<int32_t>((wB * b.v + wA * a.v) / (wA + wB));
  if constexpr (kShade) m->shade = static_cast<int32_t>(((wB * (b.shade >> 2) + wA * (a.shade >> 2)) / (wA + wB)) * 4);
  m->z = -static_cast<int32_t>(dA * dB * 1024 / (fullA + fullB));
}

// Clips a segment to columns (rows) 0 to size - 1; P is the end of smaller
// coordinate, the second end when both are equal.
template <bool kTexture, bool kShade, bool kAlongY>
int32_t Tre_Line2DClip(TreEdgePoint **p0, TreEdgePoint **p1, int32_t *replacedFirst)
{
  static TreEdgePoint clipped[2];
  const int32_t size = kAlongY ? gFrameBuffer.height : gFrameBuffer.width;
  const bool firstIsP = Tre_Coord<kAlongY>(**p0) < Tre_Coord<kAlongY>(**p1);
  TreEdgePoint **pp = firstIsP ? p0 : p1, **qq = firstIsP ? p1 : p0;
  if (replacedFirst) *replacedFirst = 0;
  if (Tre_Coord<kAlongY>(**pp) >= size || Tre_Coord<kAlongY>(**qq) < 0) return 0;
  if (Tre_Coord<kAlongY>(**pp) < 0) {
    const TreEdgePoint out = **pp, in = **qq;
    clipped[0] = Tre_Bisect<kTexture, kAlongY>(out, in, 0, true);
    if constexpr (kTexture)
      Tre_CrossingAttributes<kShade>(&clipped[0], out, in, -int64_t{Tre_Coord<kAlongY>(out)},
                                     int64_t{Tre_Coord<kAlongY>(in)} - Tre_Coord<kAlongY>(out));
    *pp = &clipped[0];
    if (pp == p0 && replacedFirst) *replacedFirst = 1;
  }
  if (Tre_Coord<kAlongY>(**qq) >= size) {
    const TreEdgePoint in = **pp, out = **qq;
    clipped[1] = Tre_Bisect<kTexture, kAlongY>(out, in, size - 1, false);
    if constexpr (kTexture)
      Tre_CrossingAttributes<kShade>(&clipped[1], in, out, int64_t{size - 1} - Tre_Coord<kAlongY>(in),
                                     int64_t{Tre_Coord<kAlongY>(out)} - Tre_Coord<kAlongY>(in));
    *qq = &clipped[1];
    if (qq == p0 && replacedFirst) *replacedFirst = 1;
  }
  return 1;
}

bool Tre_Inside(const TreEdgePoint &p)
{
  return p.x >= 0 && p.x < gFrameBuffer.width && p.y >= 0 && p.y < gFrameBuffer.height;
}

template <bool kTexture, bool kShade>
void Tre_QuadIdxClip(const TreQuadIdx *poly, TreEdgeList *out)
{
  out->count = 0;
  const int32_t corners = poly->idx[3] < 0 ? 3 : 4;
  TreEdgePoint v[4] = {};
  for (int32_t i = 0; i < corners; i++) {
    const int32_t k = poly->idx[i];
    v[i].x = gVertexBuffer[k].x;
    v[i].y = gVertexBuffer[k].y;
    v[i].z = gVertexBuffer[k].z;
    if constexpr (kTexture) {
      v[i].u = gUserTextCoordBuffer[k].u;
      v[i].v = gUserTextCoordBuffer[k].v;
    }
    if constexpr (kShade) v[i].shade = gShadeBuffer[k];
  }
  // The common case: a triangle wholly on screen needs no clipping.
  if (corners == 3 && Tre_Inside(v[0]) && Tre_Inside(v[1]) && Tre_Inside(v[2])) {
    const int32_t order[6] = {0, 1, 1, 2, 2, 0};
    for (int32_t i = 0; i < 6; i++) out->points[i] = v[order[i]];
    out->count = 6;
    return;
  }
  // Left and right borders together: the polygon clipped to the columns.
  TreEdgePoint ring[9];
  int32_t n = 0;
  for (int32_t e = 0; e < corners; e++) {
    TreEdgePoint a = v[e], b = v[(e + 1) % corners];
    TreEdgePoint *pa = &a, *pb = &b;
    int32_t replacedFirst = 0;
    if (!Tre_Line2DClip<kTexture, kShade, false>(&pa, &pb, &replacedFirst)) continue;
    if (replacedFirst) ring[n++] = *pa;
    ring[n++] = *pb;
  }
  if (n == 0) return;
  ring[n++] = ring[0];
  // Rows: edges wholly above or below are dropped; every row is still
  // bounded by the edges that cross it.
  for (int32_t i = 0; i + 1 < n; i++) {
    TreEdgePoint a = ring[i], b = ring[i + 1];
    TreEdgePoint *pa = &a, *pb = &b;
    if (!Tre_Line2DClip<kTexture, kShade, true>(&pa, &pb, nullptr)) continue;
    out->points[out->count++] = *pa;
    out->points[out->count++] = *pb;
  }
}

}  // namespace

void Tre_QuadIdxClip_TxtOff_ShdOn(const TreQuadIdx *poly, TreEdgeList *out) { Tre_QuadIdxClip<false, true>(poly, out); }
void Tre_QuadIdxClip_TxtOn_ShdOff(const TreQuadIdx *poly, TreEdgeList *out) { Tre_QuadIdxClip<true, false>(poly, out); }
void Tre_QuadIdxClip_TxtOn_ShdOn(const TreQuadIdx *poly, TreEdgeList *out) { Tre_QuadIdxClip<true, true>(poly, out); }

int32_t Tre_Line2DXClip_TxtOff_ShdOff(TreEdgePoint **p0, TreEdgePoint **p1, int32_t *replacedFirst)
{
  return Tre_Line2DClip<false, false, false>(p0, p1, replacedFirst);
}
int32_t Tre_Line2DXClip_TxtOff_ShdOn(TreEdgePoint **p0, TreEdgePoint **p1, int32_t *replacedFirst)
{
  return Tre_Line2DClip<false, true, false>(p0, p1, replacedFirst);
}
int32_t Tre_Line2DXClip_TxtOn_ShdOff(TreEdgePoint **p0, TreEdgePoint **p1, int32_t *replacedFirst)
{
  return Tre_Line2DClip<true, false, false>(p0, p1, replacedFirst);
}
int32_t Tre_Line2DXClip_TxtOn_ShdOn(TreEdgePoint **p0, TreEdgePoint **p1, int32_t *replacedFirst)
{
  return Tre_Line2DClip<true, true, false>(p0, p1, replacedFirst);
}
int32_t Tre_Line2DYClip_TxtOff_ShdOff(TreEdgePoint **p0, TreEdgePoint **p1)
{
  return Tre_Line2DClip<false, false, true>(p0, p1, nullptr);
}
int32_t Tre_Line2DYClip_TxtOff_ShdOn(TreEdgePoint **p0, TreEdgePoint **p1)
{
  return Tre_Line2DClip<false, true, true>(p0, p1, nullptr);
}
int32_t Tre_Line2DYClip_TxtOn_ShdOff(TreEdgePoint **p0, TreEdgePoint **p1)
{
  return Tre_Line2DClip<true, false, true>(p0, p1, nullptr);
}
int32_t Tre_Line2DYClip_TxtOn_ShdOn(TreEdgePoint **p0, TreEdgePoint **p1)
{
  return Tre_Line2DClip<true, true, true>(p0, p1, nullptr);
}

void Tre_LineDraw_TxtOff_ShdOff(const TreEdgePoint *p, const TreEdgePoint *q)
{
  const int32_t w = gFrameBuffer.width, h = gFrameBuffer.height;
  const uint16_t color = gTreLibState.color;
  Tre_WalkLine(p->x, p->y, q->x, q->y, [&](int32_t x, int32_t y) {
    if (x >= 0 && x < w && y >= 0 && y < h) gFrameBuffer.pixels[y * w + x] = color;
  });
}

void Tre_QuadIdxDrawWire(const TreQuadIdx *poly)
{
  const int32_t corners = poly->idx[3] < 0 ? 3 : 4;
  for (int32_t e = 0; e < corners; e++) {
    const TreVec3 &va = gVertexBuffer[poly->idx[e]], &vb = gVertexBuffer[poly->idx[(e + 1) % corners]];
    TreEdgePoint a = {va.x, va.y, va.z, 0, 0, 0}, b = {vb.x, vb.y, vb.z, 0, 0, 0};
    TreEdgePoint *pa = &a, *pb = &b;
    int32_t replacedFirst = 0;
    if (Tre_Line2DXClip_TxtOff_ShdOff(&pa, &pb, &replacedFirst) && Tre_Line2DYClip_TxtOff_ShdOff(&pa, &pb))
      Tre_LineDraw_TxtOff_ShdOff(pa, pb);
  }
}
