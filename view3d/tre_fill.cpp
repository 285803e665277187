// Polygon fillers: each clipped edge is walked into the left and right ends
// of the rows it crosses, then every touched row is filled between its ends
// with depth, shade and texture coordinates interpolated and each pixel
// tested against the depth buffer. Long textured edges are corrected for
// perspective every 32 rows at most.
#include <algorithm>
#include <bit>
#include <cstdlib>

#include "view3d/tre_arith.h"
#include "view3d/tre_bresenham.h"
#include "view3d/tre_raster.h"

namespace {

constexpr int32_t kSegmentRows = 32;

// Keeps the outermost pixels of a row with their interpolated values. A row starts with leftX at
// the maximum width and rightX at -1, so its first pixel sets both ends. Only y is checked here: x
// must already be on screen, as the filler writes from leftX to rightX without a test.
void Tre_MarkRow(int32_t x, int32_t y, const TreRowEnd &end)
{
  if (y < 0 || y >= gFrameBuffer.height) return;
  if (x < gFrameBuffer.leftX[y]) {
    gFrameBuffer.leftX[y] = x;
    gFrameBuffer.leftEnd[y] = end;
  }
  if (x > gFrameBuffer.rightX[y]) {
    gFrameBuffer.rightX[y] = x;
    gFrameBuffer.rightEnd[y] = end;
  }
}

// Clamped so that the filler's row loop stays inside the per-row arrays even when an edge ends off
// screen. Rows included without being marked are skipped there as empty.
void Tre_WidenDirtyRows(int32_t y)
{
  y = std::clamp(y, 0, std::max(gFrameBuffer.height - 1, 0));
  gFrameBuffer.firstRow = std::min(gFrameBuffer.firstRow, y);
  gFrameBuffer.lastRow = std::max(gFrameBuffer.lastRow, y);
}

// The number of steps Tre_WalkLine takes between the two ends; 0 when they are the same pixel,
// which callers must allow for when dividing.
int32_t Tre_MajorLength(const TreEdgePoint &a, const TreEdgePoint &b)
{
  return static_cast<int32_t>(std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)));
}

// Untextured edges: everything linear from the first to the second end.
void Tre_WalkShadedEdge(const TreEdgePoint &a, const TreEdgePoint &b)
{
  const int32_t L = Tre_MajorLength(a, b);
  // Depth carries 7 fraction bits along edges and rows; Tre_FillRows shifts them out again.
  int32_t z = Tre_Mul(a.z, 128), shade = a.shade;
  const int32_t zStep = L ? Tre_Sub(Tre_Mul(b.z, 128), z) / L : 0;
  const int32_t shadeStep = L ? Tre_Sub(b.shade, shade) / L : 0;
  Tre_WalkLine(a.x, a.y, b.x, b.y, [&](int32_t x, int32_t y) {
    Tre_MarkRow(x, y, {0, 0, shade, z});
    z = Tre_Add(z, zStep);
    shade = Tre_Add(shade, shadeStep);
  });
}

// Texture coordinate and shade at some row of a long edge.
struct TreEdgeValues {
  int32_t u, v, shade;
};

// Textured edges, walked from top to bottom (u and v already halved).
template <bool kShade>
void Tre_WalkTexturedEdge(const TreEdgePoint &a, const TreEdgePoint &b)
{
  // Walking downwards whatever the order of the ends gives a sloping edge shared by two polygons
  // the same pixels in both, and lets the segments below count rows from the top.
  const TreEdgePoint &top = b.y < a.y ? b : a, &bottom = b.y < a.y ? a : b;
  const int32_t L = Tre_MajorLength(top, bottom);
  const int32_t dx = std::abs(bottom.x - top.x), dy = bottom.y - top.y;
  int32_t z = Tre_Mul(top.z, 128);
  const int32_t zStep = L ? Tre_Sub(Tre_Mul(bottom.z, 128), z) / L : 0;
  int32_t u = top.u << 12, v = top.v << 12, shade = top.shade;

  // Short edges are interpolated linearly, without perspective correction.
  if (dy < kSegmentRows) {
    const int32_t uStep = Float16_Divide(bottom.u - top.u, L, 12);
    const int32_t vStep = Float16_Divide(bottom.v - top.v, L, 12);
    const int32_t shadeStep = kShade ? Float16_Divide((bottom.shade - top.shade) >> 4, L, 4) : 0;
    Tre_WalkLine(top.x, top.y, bottom.x, bottom.y, [&](int32_t x, int32_t y) {
      Tre_MarkRow(x, y, {u, v, shade, z});
      z = Tre_Add(z, zStep);
      u += uStep;
      v += vStep;
      shade += shadeStep;
    });
    return;
  }

  // A long edge in segments of at most 32 rows, each starting from the
  // perspective-correct values at its first row.
  const int32_t segments = (dy + kSegmentRows - 1) / kSegmentRows;
  // The first r segments get one extra row, so lengths differ by at most one. For dy = 70 there
  // are 3 segments with q = 23 and r = 1, starting at rows 0, 24 and 47 and ending at 70.
  const int32_t q = dy / segments, r = dy % segments;
  auto startRow = [&](int32_t k) { return top.y + k * q + std::min(k, r); };
  const uint64_t dTop = Tre_Abs(top.z), dBottom = Tre_Abs(bottom.z);
  const uint64_t larger = uint64_t(dy) * std::max(dTop, dBottom);
  // Scales the weights to at most 16 bits, so their products with the coordinates fit 64 bits.
  // With dy = 100 and a depth of 5000 the largest is 500000, 19 bits wide; shifted by 3 it becomes
  // 62500.
  const int32_t sh = larger >= 0x10000u ? std::bit_width(larger) - 16 : 0;
  auto valuesAt = [&](int32_t k) -> TreEdgeValues {
    if (k == 0) return {top.u, top.v, top.shade};
    if (k == segments) return {bottom.u, bottom.v, bottom.shade};
    // Each end is weighted by its row distance from the other end times the other end's depth,
    // which is interpolation in 1/z. Halfway between depths 100 at the top and 300 at the bottom,
    // the weights are 300 for the top and 100 for the bottom, so the value has moved only a
    // quarter of the way.
    const int64_t wT = static_cast<int64_t>((uint64_t(startRow(k) - top.y) * dTop) >> sh);
    const int64_t wB = static_cast<int64_t>((uint64_t(bottom.y - startRow(k)) * dBottom) >> sh);
    // Zero depths, or weights shifted away entirely, would otherwise divide by zero.
    if (wT + wB == 0) return {top.u, top.v, top.shade};
    return {static_cast<int32_t>((wB * top.u + wT * bottom.u) / (wT + wB)),
            static_cast<int32_t>((wB * top.v + wT * bottom.v) / (wT + wB)),
            static_cast<int32_t>((wB * top.shade + wT * bottom.shade) / (wT + wB))};
  };
  int32_t segment = 0, uStep = 0, vStep = 0, shadeStep = 0;
  // Reloads the exact values at the start of a segment, so rounding errors of the steps do not
  // build up from one segment to the next.
  auto enter = [&](int32_t k) {
    segment = k;
    const TreEdgeValues start = valuesAt(k);
    u = start.u << 12;
    v = start.v << 12;
    // Three fraction bits for shade within long edges, removed again when the row is marked.
    shade = start.shade << 3;
    uStep = vStep = shadeStep = 0;
    if (k == segments) return;  // the bottom row keeps the end's values
    const TreEdgeValues end = valuesAt(k + 1);
    const int32_t rows = startRow(k + 1) - startRow(k);
    // The steps are added per visited pixel, not per row, and a flat edge visits several pixels in
    // a row: 25 rows with dx = 200 and dy = 100 take 50 steps.
    const uint32_t steps = static_cast<uint32_t>(dx > dy ? int64_t{rows} * dx / dy : rows);
    uStep = Float16_Divide(end.u - start.u, steps, 12);
    vStep = Float16_Divide(end.v - start.v, steps, 12);
    if (kShade) shadeStep = Float16_Divide(end.shade - start.shade, steps, 3);
  };
  enter(0);
  Tre_WalkLine(top.x, top.y, bottom.x, bottom.y, [&](int32_t x, int32_t y) {
    // y grows by at most one per pixel, so no start row can be jumped over; advancing the segment
    // keeps further pixels of the same row from entering it again.
    if (segment < segments && y == startRow(segment + 1)) enter(segment + 1);
    Tre_MarkRow(x, y, {u, v, shade >> 3, z});
    // Depth runs linearly over the whole edge and is not reloaded at segment starts.
    z = Tre_Add(z, zStep);
    u += uStep;
    v += vStep;
    shade += shadeStep;
  });
}

// Scales the three RGB565 channels by s / 262144, rounding to nearest: a channel of 31 at s =
// 131072 becomes 16. Results are not clamped before packing, so s must stay within 0..262144 or a
// channel would spill into its neighbour.
uint16_t Tre_Shade(uint16_t c, int32_t s)
{
  const int64_t r = (int64_t{c >> 11} * s + 0x20000) >> 18;
  const int64_t g = (int64_t{(c >> 5) & 63} * s + 0x20000) >> 18;
  const int64_t b = (int64_t{c & 31} * s + 0x20000) >> 18;
  return static_cast<uint16_t>(b + (g << 5) + (r << 11));
}

template <bool kTexture, bool kShade>
void Tre_FillRows(const TreTexture *texture)
{
  const int32_t width = gFrameBuffer.width;
  const int32_t wb = kTexture ? texture->widthBits : 0, hb = kTexture ? texture->heightBits : 0;
  // The masks make coordinates wrap, so a texture repeats; this relies on sides of exactly 1 <<
  // widthBits and 1 << heightBits texels.
  const int32_t uMask = (1 << wb) - 1, vMask = (1 << hb) - 1;
  for (int32_t y = gFrameBuffer.firstRow; y <= gFrameBuffer.lastRow; y++) {
    const int32_t xL = gFrameBuffer.leftX[y], xR = gFrameBuffer.rightX[y];
    if (xR >= xL) {
      const TreRowEnd &l = gFrameBuffer.leftEnd[y], &r = gFrameBuffer.rightEnd[y];
      const uint32_t n = static_cast<uint32_t>(xR - xL);
      const int32_t zStep = n ? Tre_Sub(r.z, l.z) / static_cast<int32_t>(n) : 0;
      const int32_t uStep = Float16_Divide(r.u - l.u, n, 0);
      const int32_t vStep = Float16_Divide(r.v - l.v, n, 0);
      const int32_t shadeStep = Float16_Divide(r.shade - l.shade, n, 0);
      int32_t z = l.z, u = l.u, v = l.v, shade = l.shade;
      uint16_t *pixel = gFrameBuffer.pixels + y * width + xL;
      uint32_t *depthWord = gZBuffer + y * width + xL;
      for (int32_t x = xL; x <= xR; x++, pixel++, depthWord++) {
        // Same scale as the billboards' depth, -3z, so both can share the depth buffer: z = -1000
        // is carried as -128000 and gives 3000. The product is taken in 64 bits because tripling
        // could overflow 32.
        const uint32_t depth = static_cast<uint32_t>(-((int64_t{z} * 3) >> 7));
        // On equal depth the pixel drawn earlier stays.
        if (depth < *depthWord) {
          uint16_t c = gTreLibState.color;
          // After halving and the 12-bit shift, the full width of the texture spans 1 << 27. A
          // halved u of 16384 is 1 << 26 here, and with widthBits 8 the shift by 19 selects column
          // 128 of 256.
          if constexpr (kTexture) c = texture->texels[((u >> (27 - wb)) & uMask) + (((v >> (27 - hb)) & vMask) << wb)];
          *pixel = kShade ? Tre_Shade(c, shade) : c;
          *depthWord = depth;
        }
        z = Tre_Add(z, zStep);
        u += uStep;
        v += vStep;
        shade += shadeStep;
      }
    }
    // Every visited row is left empty again, as are the row bounds after the loop; the next
    // polygon's edges depend on finding them so.
    gFrameBuffer.leftX[y] = gTreMaxFBufferWidth;
    gFrameBuffer.rightX[y] = -1;
  }
  gFrameBuffer.firstRow = gTreMaxFBufferHeight;
  gFrameBuffer.lastRow = -1;
}

template <bool kTexture, bool kShade>
void Tre_QuadIdxDrawFill(const TreQuadIdx *poly)
{
  const TreTexture *texture = gTreLibState.texture;
  // These exits come before any edge is walked, so the row ends stay in their empty state.
  if (kTexture && (texture == nullptr || texture->texels == nullptr)) return;
  if (gFrameBuffer.pixels == nullptr) return;
  TreEdgeList list;
  if constexpr (!kTexture)
    Tre_QuadIdxClip_TxtOff_ShdOn(poly, &list);
  else if constexpr (kShade)
    Tre_QuadIdxClip_TxtOn_ShdOn(poly, &list);
  else
    Tre_QuadIdxClip_TxtOn_ShdOff(poly, &list);
  // The clipper's points are taken in pairs, each pair being one edge to walk.
  for (int32_t i = 0; i + 1 < list.count; i += 2) {
    TreEdgePoint a = list.points[i], b = list.points[i + 1];
    Tre_WidenDirtyRows(a.y);
    Tre_WidenDirtyRows(b.y);
    if constexpr (kTexture) {
      // Halving the local copies gives the 12-bit shift in the edge walk one more bit before
      // overflow.
      a.u >>= 1;
      a.v >>= 1;
      b.u >>= 1;
      b.v >>= 1;
      Tre_WalkTexturedEdge<kShade>(a, b);
    } else {
      Tre_WalkShadedEdge(a, b);
    }
  }
  // Without a texture the fill is always shaded, starting from the library state's current colour.
  Tre_FillRows<kTexture, kShade || !kTexture>(texture);
}

}  // namespace

void Tre_QuadIdxDrawFill_TxtOff_ShdOn(const TreQuadIdx *poly) { Tre_QuadIdxDrawFill<false, true>(poly); }
void Tre_QuadIdxDrawFill_TxtOn_ShdOff(const TreQuadIdx *poly) { Tre_QuadIdxDrawFill<true, false>(poly); }
void Tre_QuadIdxDrawFill_TxtOn_ShdOn(const TreQuadIdx *poly) { Tre_QuadIdxDrawFill<true, true>(poly); }
