// World-space lines: near-plane clipping by halving in 3D, screen clipping
// by halving with the fraction of the move kept for a perspective-correct
// depth at each moved end, and depth-tested drawing with one perspective
// division per chunk of pixels.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "view3d/tre_arith.h"
#include "view3d/tre_bresenham.h"
#include "view3d/tre_raster.h"

namespace {

// Draws world-space segments into the frame buffer with a depth test. Tre_Draw3DLineAs takes the
// two points through working vertices 0 and 1: to camera space, clipped to the near plane,
// projected, clipped to the screen one axis at a time, then walked pixel by pixel. The near clip
// must come before projection, which leaves vertices behind the plane unprojected. Camera z is
// negative in front of the camera, so the depth sums work on -z.
int32_t Tre_Mid(int32_t a, int32_t b) { return static_cast<int32_t>((int64_t{a} + b) >> 1); }

TreVec3 Tre_MidPoint(const TreVec3 &a, const TreVec3 &b)
{
  return {Tre_Mid(a.x, b.x), Tre_Mid(a.y, b.y), Tre_Mid(a.z, b.z)};
}

template <bool kAlongY>
int32_t &Tre_Axis(TreVec3 &p)
{
  return kAlongY ? p.y : p.x;
}

// Halves between the outside and the inside end on x and y until the
// midpoint lies on `target`, keeping the fraction of the way from p.
// `fromOutside`: the outside end is p (the low border).
template <bool kAlongY>
TreVec3 Tre_BisectToBorder(TreVec3 outside, TreVec3 inside, int32_t target, bool fromOutside, int64_t *frac,
                           int32_t *steps)
{
  // After c halvings the midpoint lies f / 2^c of the way from p. From x = -30 to 10 with target
  // 0, the first midpoint is -10 (1/2); the outside end moves there, f becomes 3, and the next
  // midpoint is 0 at 3/4.
  int64_t f = 1;
  int32_t c = 0;
  for (;;) {
    TreVec3 m = {Tre_Mid(outside.x, inside.x), Tre_Mid(outside.y, inside.y), inside.z};
    c++;
    const int32_t at = Tre_Axis<kAlongY>(m);
    // Midpoints round down, so between -1 and an inside end already on column 0 they stay at -1;
    // the cap ends that case. It also keeps f below 2^62, within 64 bits.
    if (at == target || c >= 62) {
      *frac = f;
      *steps = c;
      return m;
    }
    const bool mInside = fromOutside ? at > target : at < target;
    // The crossing lies in the half nearer p: the fraction goes down.
    f = 2 * f + ((mInside == fromOutside) ? -1 : 1);
    if (mInside)
      inside = m;
    else
      outside = m;
  }
}

template <bool kAlongY>
int32_t Tre_Line3DClip(TreVec3 *p, TreVec3 *q, int64_t frac[2], int32_t steps[2])
{
  const int32_t size = kAlongY ? gFrameBuffer.height : gFrameBuffer.width;
  // A segment touching only the first or only the last column is not drawn.
  if (Tre_Axis<kAlongY>(*p) >= size - 1 || Tre_Axis<kAlongY>(*q) < 1) return 0;
  frac[0] = frac[1] = 1;
  steps[0] = steps[1] = 0;
  if (Tre_Axis<kAlongY>(*p) < 0) {
    // The halving does not interpolate z. The end's own depth is put back because
    // Tre_CorrectDepths needs it together with the fraction.
    const int32_t z = p->z;
    *p = Tre_BisectToBorder<kAlongY>(*p, *q, 0, true, &frac[0], &steps[0]);
    p->z = z;
  }
  // p may have moved already, so this fraction counts from p's new place, not from its first one.
  if (Tre_Axis<kAlongY>(*q) > size - 1) {
    const int32_t z = q->z;
    *q = Tre_BisectToBorder<kAlongY>(*q, *p, size - 1, false, &frac[1], &steps[1]);
    q->z = z;
  }
  return 1;
}

// The perspective-correct depth a fraction f / 2^c of the way on screen
// from an end at depth d0 to one at depth d1.
int64_t Tre_DepthAlong(int64_t d0, int64_t d1, __int128 f, int32_t c)
{
  // On screen 1 / depth changes linearly, not depth itself. Half-way from depth 100 to 300 the
  // divisor is 300 - 100 = 200 and the result 30000 / 200 = 150, where plain averaging would give
  // 200. A divisor that is not positive falls back to d1.
  if (d0 == d1) return d0;
  const __int128 den = d1 - ((f * (d1 - d0)) >> c);
  if (den <= 0) return d1;
  return static_cast<int64_t>((__int128{d0} * d1) / den);
}

// New depths of the moved ends: p first, q from p's new depth.
void Tre_CorrectDepths(TreVec3 *p, TreVec3 *q, const int64_t frac[2], const int32_t steps[2])
{
  const int64_t dp = -int64_t{p->z}, dq = -int64_t{q->z};
  int64_t newP = dp;
  if (steps[0]) newP = Tre_DepthAlong(dp, dq, frac[0], steps[0]);
  // Starts from newP, matching a fraction measured from the moved p; using dp would put q at a
  // wrong depth whenever both ends moved.
  if (steps[1]) q->z = static_cast<int32_t>(-Tre_DepthAlong(newP, dq, frac[1], steps[1]));
  p->z = static_cast<int32_t>(-newP);
}

template <bool kAlongY>
int32_t Tre_ClipAxis(TreVec3 *a, TreVec3 *b)
{
  // The clip tests only p against the high border and only q against the low one, so p must have
  // the smaller coordinate.
  if (Tre_Axis<kAlongY>(*b) < Tre_Axis<kAlongY>(*a)) std::swap(*a, *b);
  int64_t frac[2];
  int32_t steps[2];
  const int32_t kept = kAlongY ? Tre_Line3DClip_Y(a, b, frac, steps) : Tre_Line3DClip_X(a, b, frac, steps);
  if (kept) Tre_CorrectDepths(a, b, frac, steps);
  return kept;
}

enum class TreLineKind { Blend, Solid, Solid2 };

void Tre_LinePixel(int32_t x, int32_t y, uint32_t depth, TreLineKind kind)
{
  // Still needed after clipping: the second pixel of a thick line can fall on row or column -1.
  if (x < 0 || y < 0 || x >= gFrameBuffer.width || y >= gFrameBuffer.height) return;
  const int32_t i = y * gFrameBuffer.width + x;
  if (depth >= gZBuffer[i]) return;
  uint16_t &pixel = gFrameBuffer.pixels[i];
  if (kind == TreLineKind::Blend) {
    // Averages each channel with its maximum, so red 10 becomes 20. As no depth is written, a
    // pixel visited again is brightened again, here to 25.
    const int32_t r = ((pixel >> 11) + 31) >> 1, g = (((pixel >> 5) & 63) + 63) >> 1, b = ((pixel & 31) + 31) >> 1;
    pixel = static_cast<uint16_t>((r << 11) | (g << 5) | b);
    return;
  }
  pixel = gTreLibState.color;
  gZBuffer[i] = depth;
}

int32_t Tre_LineDraw(const TreVec3 &a, const TreVec3 &b, TreLineKind kind)
{
  if (gFrameBuffer.pixels == nullptr) return 1;
  const int64_t L = std::max(std::llabs(int64_t{b.x} - a.x), std::llabs(int64_t{b.y} - a.y));
  const bool xMajor = std::llabs(int64_t{b.x} - a.x) > std::llabs(int64_t{b.y} - a.y);
  // At least 1, so that a segment of a single pixel does not divide by zero.
  const int64_t A = std::max<int64_t>(L, 1);
  const int64_t d0 = -int64_t{a.z}, d1 = -int64_t{b.z};
  const int64_t K = std::max(gTreLibState.lineChunk, 1);
  const int32_t LK = gTreLibState.lineChunkLog2;
  const int64_t lastChunkEnd = (A / K) * K;
  // Z is depth x 3 x 128: the seven extra bits hold the fraction of the step, and Z >> 7 gives the
  // depth-buffer word.
  int64_t Z = d0 * 384, step = 0, zNext = Z, i = 0;
  Tre_WalkLine(a.x, a.y, b.x, b.y, [&](int32_t x, int32_t y) {
    // With 20 steps and chunks of 8, exact depths are computed for pixels 8 and 16 and the rest is
    // interpolated. At 16 no whole chunk remains, so the last four steps run straight to d1.
    // Testing the final pixel first makes it land exactly on d1 and keeps the tail's divisor from
    // being zero.
    if (i == L) {
      Z = d1 * 384;
    } else if (i % K == 0 && i + K <= A) {
      Z = zNext;
      const int64_t V = i + K;
      const int64_t den = d1 - (V * (d1 - d0)) / A;
      zNext = (den > 0 ? (d0 * d1) / den : d1) * 384;
      // The shift stands for a division by K and holds only while K = 2^LK.
      step = (zNext - Z) >> LK;
    } else if (i == lastChunkEnd) {
      Z = zNext;
      step = (d1 * 384 - Z) / (L - lastChunkEnd);
    }
    const uint32_t depth = static_cast<uint32_t>(Z >> 7);
    Tre_LinePixel(x, y, depth, kind);
    if (kind == TreLineKind::Solid2) {
      if (xMajor)
        Tre_LinePixel(x, y - 1, depth, kind);
      else
        Tre_LinePixel(x - 1, y, depth, kind);
    }
    Z += step;
    i++;
  });
  return 1;
}

int32_t Tre_Draw3DLineAs(const TreVec3 *points, TreLineKind kind)
{
  gUserVertBuffer[0] = points[0];
  gUserVertBuffer[1] = points[1];
  gUserVertCount = 2;
  Tre_WorldToCameraArray(gUserVertBuffer, 2);
  if (gVertexCount < 2) return 0;
  TreVec3 *a = &gVertexBuffer[0], *b = &gVertexBuffer[1];
  if (!Tre_Clip3DLine(a, b)) return 0;
  Tre_ProjectOnScreen();
  const bool xMajor = std::llabs(int64_t{b->y} - a->y) < std::llabs(int64_t{b->x} - a->x);
  if (xMajor ? !Tre_ClipAxis<false>(a, b) || !Tre_ClipAxis<true>(a, b)
             : !Tre_ClipAxis<true>(a, b) || !Tre_ClipAxis<false>(a, b))
    return 0;
  return Tre_LineDraw(*a, *b, kind);
}

}  // namespace

int32_t Tre_Clip3DLine(TreVec3 *first, TreVec3 *second)
{
  const int32_t zNear = gTreCamera.nearPlane;
  // In front means z at or below the plane's negative z: with the plane at -400, -400 is in front
  // and -399 behind.
  const bool firstIn = first->z <= zNear, secondIn = second->z <= zNear;
  if (!firstIn && !secondIn) return 0;
  if (firstIn && secondIn) {
    if (first->z < second->z) std::swap(*first, *second);
    return 1;
  }
  if (firstIn) std::swap(*first, *second);
  TreVec3 behind = *first, front = *second;
  // Halves until the midpoint is on the plane: with the plane at -400 and ends at -100 and -500,
  // the midpoints are -300 and then -400. Rounding down guarantees an end, since neighbours at
  // -399 and -400 give -400.
  for (;;) {
    const TreVec3 m = Tre_MidPoint(behind, front);
    if (m.z == zNear) {
      *first = m;
      return 1;
    }
    if (m.z > zNear)
      behind = m;
    else
      front = m;
  }
}

// frac and steps are written only when the result is 1; after a 0 they hold nothing usable.
int32_t Tre_Line3DClip_X(TreVec3 *p, TreVec3 *q, int64_t frac[2], int32_t steps[2])
{
  return Tre_Line3DClip<false>(p, q, frac, steps);
}
int32_t Tre_Line3DClip_Y(TreVec3 *p, TreVec3 *q, int64_t frac[2], int32_t steps[2])
{
  return Tre_Line3DClip<true>(p, q, frac, steps);
}

// Expects projected ends: x and y are taken as pixels, while z must still be camera z.
int32_t Tre_LineDraw_ZBuff(const TreVec3 *first, const TreVec3 *second)
{
  return Tre_LineDraw(*first, *second, TreLineKind::Blend);
}
int32_t Tre_LineDraw_ZBuff_Solid(const TreVec3 *first, const TreVec3 *second)
{
  return Tre_LineDraw(*first, *second, TreLineKind::Solid);
}
int32_t Tre_LineDraw2_ZBuff_Solid(const TreVec3 *first, const TreVec3 *second)
{
  return Tre_LineDraw(*first, *second, TreLineKind::Solid2);
}

// A result of 1 means the segment survived clipping; every pixel may still have failed the depth
// test.
int32_t Tre_Draw3DLine(const TreVec3 *points) { return Tre_Draw3DLineAs(points, TreLineKind::Blend); }
int32_t Tre_Draw3DLine_Solid(const TreVec3 *points) { return Tre_Draw3DLineAs(points, TreLineKind::Solid); }
int32_t Tre_Draw3DLine2_Solid(const TreVec3 *points) { return Tre_Draw3DLineAs(points, TreLineKind::Solid2); }
