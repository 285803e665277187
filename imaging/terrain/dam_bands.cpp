// Contour bands and lines in 16-bit images: mesh triangles rasterised into a
// grid of band numbers (height / interval, rounded down), and the lower
// side of every band boundary marked in the image, once an interval, the
// grid requantized in place from the finest interval to the coarsest.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "imaging/terrain/dam_bytes.h"
#include "imaging/terrain/dam_records.h"

namespace dam {

namespace {

// Turns mesh triangles into contour lines by way of a grid of band numbers. The DrawContourBands
// functions fill the grid at the finest interval, then the DrawContourLines functions mark its
// boundaries in the image and coarsen it between intervals. The grid is the shared state and is
// used up: afterwards it holds the coarsest bands and must be filled again before the next
// drawing. It needs one column and one row more than the image. InitDamTexture makes 3-byte
// textures, which the 16-bit functions here turn away.
inline int16_t *Cells(const DamTexture *t) { return reinterpret_cast<int16_t *>(t->data); }

inline int32_t Sign(int64_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

inline int32_t Log2Floor(int64_t v)
{
  int32_t b = 0;
  while (v > 1) {
    v >>= 1;
    b++;
  }
  return b;
}

// Heights are in eighths of the interval's unit: the shift drops 3 bits for those and 14 for the
// scale c. With interval 10, c is 1638 and z = 200 (25 units) gives 327600 >> 17 = 2. The shift
// rounds down, so heights just below zero land in band -1, not 0.
inline int16_t Band(int32_t c, int64_t z) { return (int16_t)((c * z) >> 17); }

inline void Put(DamTexture *g, int32_t x, int32_t y, int16_t v)
{
  if (x >= 0 && y >= 0 && x < g->width && y < g->height) Cells(g)[(int64_t)y * g->width + x] = v;
}

bool Usable16(const DamTexture *t)
{
  return t != nullptr && t->data != nullptr && t->bytesPerPixel == 2 && t->width > 0 && t->height > 0;
}

// Splits a triangle whose hypotenuse (P1-P2) is axis-parallel at the
// midpoint m given, into two with axis-parallel legs.
void Split(DamTexture *g, const int32_t *p0, const int32_t *p1, const int32_t *p2, const int32_t m[3], int32_t c)
{
  // The midpoint becomes the right-angle corner of both halves. For p0 (4,4), p1 (0,0), p2 (8,0)
  // it is (4,0), and each half has legs of 4.
  DamTexture_RasterizeTriangleInside(g, m, p0, p1, c);
  DamTexture_RasterizeTriangleInside(g, m, p2, p0, c);
}

}  // namespace

// 1 / interval with 14 fractional bits, rounded to nearest: interval 5 gives 3276.8, so 3277.
int32_t DamTexture_BandScale(float interval) { return dam_TruncSat(16384.0f / interval + 0.5f); }

// p0 must be the right-angle corner, with axis-parallel legs of equal length, a power of two,
// since heights are interpolated by a shift. Rows run from p0 along the vertical leg, each one
// cell shorter than the last. Cells on the hypotenuse are included, so where triangles share an
// edge the later one wins.
void DamTexture_RasterizeTriangleInside(DamTexture *g, const int32_t p0[3], const int32_t p1[3], const int32_t p2[3],
                                        int32_t c)
{
  if (!Usable16(g)) return;
  const int32_t *h = p1, *v = p2;  // the ends of the horizontal and the vertical leg
  if (p0[1] != p1[1]) {
    h = p2;
    v = p1;
  }
  const int64_t L = std::llabs((int64_t)h[0] - p0[0]);
  if (L == 0) {
    Put(g, p0[0], p0[1], Band(c, p0[2]));
    return;
  }
  // Just the three corners, with their own heights. Put does the clipping, as these return before
  // the ranges below are worked out.
  if (L == 1) {
    Put(g, p0[0], p0[1], Band(c, p0[2]));
    Put(g, p1[0], p1[1], Band(c, p1[2]));
    Put(g, p2[0], p2[1], Band(c, p2[2]));
    return;
  }
  const int32_t o = Sign((int64_t)h[0] - p0[0]), r = Sign((int64_t)v[1] - p0[1]);
  const int64_t hz = (int64_t)h[2] - p0[2], vz = (int64_t)v[2] - p0[2];
  const int32_t B = Log2Floor(L);
  int16_t *cells = Cells(g);
  // Only the rows inside the grid (a triangle without height has one).
  int64_t kFirst = 0, kLast = r == 0 ? 0 : L;
  // With p0 at y = -3, legs of 8 going down and a grid 4 high, k runs from 3 to 6, which is y 0 to
  // 3.
  if (r > 0) {
    if (p0[1] < 0) kFirst = -(int64_t)p0[1];
    if (p0[1] + kLast >= g->height) kLast = g->height - 1 - (int64_t)p0[1];
  } else if (r < 0) {
    if (p0[1] >= g->height) kFirst = (int64_t)p0[1] - (g->height - 1);
    if (p0[1] - kLast < 0) kLast = p0[1];
  }
  for (int64_t k = kFirst; k <= kLast; k++) {
    const int64_t y = p0[1] + r * k;
    if (y < 0 || y >= g->height) continue;
    int16_t *row = cells + y * g->width;
    // Only the columns inside the grid.
    int64_t first = 0, last = L - k;
    // row[x] is written unchecked, so this range must keep x inside the grid. A row wholly outside
    // gets first > last and is skipped.
    if (o > 0) {
      if (p0[0] < 0) first = -(int64_t)p0[0];
      if (p0[0] + last >= g->width) last = g->width - 1 - (int64_t)p0[0];
    } else if (o < 0) {
      if (p0[0] >= g->width) first = (int64_t)p0[0] - (g->width - 1);
      if (p0[0] - last < 0) last = p0[0];
    }
    for (int64_t m = first; m <= last; m++) {
      const int64_t x = p0[0] + o * m;
      // B is log2 of the leg: with legs of 4 and a rise of 80 along the horizontal one, the cell
      // at m = 1 is 80 >> 2 = 20 higher.
      row[x] = Band(c, p0[2] + ((vz * k + hz * m) >> B));
    }
  }
}

void DamTexture_RasterizeTriangle(DamTexture *g, const int32_t p0[3], const int32_t p1[3], const int32_t p2[3],
                                  int32_t c)
{
  // Triangles are clipped here too: a triangle outside the grid costs
  // nothing and writes nothing.
  DamTexture_RasterizeTriangleInside(g, p0, p1, p2, c);
}

void DamTexture_DrawContourBandsRect(DamTexture *g, const int32_t *tri, int32_t vertexCount, float interval)
{
  if (!Usable16(g) || tri == nullptr) return;
  const int32_t c = DamTexture_BandScale(interval);
  // Three ints a vertex, three vertices a triangle; an incomplete group at the end is ignored.
  for (int32_t k = 0; k + 2 < vertexCount; k += 3) {
    const int32_t *p0 = tri + 3 * k, *p1 = p0 + 3, *p2 = p0 + 6;
    // The first vertex is taken as the right-angle corner. If its leg to p1 is axis-parallel the
    // triangle is drawn as it is, otherwise it is split.
    if (p0[0] == p1[0] || p0[1] == p1[1]) {
      DamTexture_RasterizeTriangleInside(g, p0, p1, p2, c);
    } else {
      const int32_t m[3] = {(int32_t)(((int64_t)p1[0] + p2[0]) / 2), (int32_t)(((int64_t)p1[1] + p2[1]) / 2),
                            (int32_t)(((int64_t)p1[2] + p2[2]) >> 1)};
      Split(g, p0, p1, p2, m, c);
    }
  }
}

void DamTexture_DrawContourBands(DamTexture *g, const int32_t *tri, int32_t vertexCount, float interval)
{
  if (!Usable16(g) || tri == nullptr) return;
  const int32_t c = DamTexture_BandScale(interval);
  for (int32_t k = 0; k + 2 < vertexCount; k += 3) {
    const int32_t *p0 = tri + 3 * k, *p1 = p0 + 3, *p2 = p0 + 6;
    if (p0[0] == p1[0] || p0[1] == p1[1]) {
      DamTexture_RasterizeTriangle(g, p0, p1, p2, c);
    } else {
      // The shift rounds down where the division in DamTexture_DrawContourBandsRect rounds towards
      // zero: a sum of -3 gives -2 here and -1 there.
      const int32_t m[3] = {(int32_t)(((int64_t)p1[0] + p2[0]) >> 1), (int32_t)(((int64_t)p1[1] + p2[1]) >> 1),
                            (int32_t)(((int64_t)p1[2] + p2[2]) >> 1)};
      DamTexture_RasterizeTriangle(g, m, p0, p1, c);
      DamTexture_RasterizeTriangle(g, m, p2, p0, c);
    }
  }
}

void DamTexture_DrawBandBounds(const DamTexture *g, DamTexture *image, int16_t noData, uint16_t colour)
{
  if (!Usable16(g) || !Usable16(image) || g->width < image->width + 1 || g->height < image->height + 1) return;
  const int16_t *cells = Cells(g);
  uint16_t *out = reinterpret_cast<uint16_t *>(image->data);
  const int64_t gw = g->width;
  for (int64_t r = 0; r < image->height; r++)
    for (int64_t c = 0; c < image->width; c++) {
      const int16_t *p = cells + r * gw + c;
      const int16_t v = *p;
      if (v == noData) continue;
      // The right and lower neighbours exist thanks to the grid's extra column and row; the left
      // and upper ones need the tests. A noData neighbour is a very low number, so data beside it
      // gets no line.
      if (v < p[1] || v < p[gw] || (c >= 1 && v < p[-1]) || (r >= 1 && v < p[-gw])) out[r * image->width + c] = colour;
    }
}

void DamTexture_DrawBandBoundsInvert(const DamTexture *g, DamTexture *image, uint16_t colour)
{
  if (!Usable16(g) || !Usable16(image) || g->width < image->width + 1 || g->height < image->height + 1) return;
  const int16_t *cells = Cells(g);
  uint16_t *out = reinterpret_cast<uint16_t *>(image->data);
  const int64_t gw = g->width;
  for (int64_t r = 0; r < image->height; r++)
    for (int64_t c = 0; c < image->width; c++) {
      const int16_t *p = cells + r * gw + c;
      // Any difference to the right or lower neighbour counts, whichever side is lower, and there
      // is no noData test, so the edge of the data is drawn too. Grid row 0 goes to the last image
      // row.
      if (p[1] != p[0] || p[gw] != p[0]) out[(image->height - 1 - r) * image->width + c] = colour;
    }
}

void DamTexture_Requantize(DamTexture *g, float ratio, int16_t *value)
{
  // Only to a coarser scale: a ratio below 1 has no power of two to use.
  if (!(ratio >= 1.0f) || !Usable16(g)) return;
  const int64_t n = dam_TruncSat(ratio);
  const int32_t B = Log2Floor(n);
  const int64_t count = (int64_t)g->width * g->height;
  int16_t *cells = Cells(g);
  // A power of two is an exact shift, rounding down for negative bands too: at ratio 2, band 5
  // becomes 2 and -1 stays -1.
  if (ratio == (float)(1 << B)) {
    for (int64_t i = 0; i < count; i++) cells[i] = (int16_t)(cells[i] >> B);
    if (value != nullptr) *value = (int16_t)(*value >> B);
    return;
  }
  // Other ratios multiply by a 14-bit reciprocal: for 2.5, q is 6554 and band 5 gives 32771 >> 14
  // = 2. *value takes the same formula as the cells, so it still matches those that held it.
  const int32_t q = dam_TruncSat(16384.0f / ratio + 0.5f);
  for (int64_t i = 0; i < count; i++) cells[i] = (int16_t)(((int64_t)q * cells[i] + 1) >> 14);
  if (value != nullptr) *value = (int16_t)(((int64_t)q * *value + 1) >> 14);
}

// The intervals must be positive and ascending (finest first): else the
// requantizing would have no coarser scale to go to.
static bool IntervalsAscend(int32_t count, const float *intervals)
{
  // The negated comparisons refuse NaN as well. Equal intervals pass: the ratio is 1, the grid
  // stays as it is and the later colour covers the earlier.
  if (count < 1 || intervals == nullptr || !(intervals[0] > 0.0f)) return false;
  for (int32_t i = 1; i < count; i++)
    if (!(intervals[i] >= intervals[i - 1])) return false;
  return true;
}

int32_t DamTexture_DrawContourLines(DamTexture *g, DamTexture *image, int32_t count, const float *intervals,
                                    const uint16_t *colours)
{
  if (!IntervalsAscend(count, intervals) || colours == nullptr) return DAM_ERR_RECT;
  // -32640 as a signed cell; cells that no triangle covers must hold it before the call.
  int16_t noData = (int16_t)0x8080;
  DamTexture_DrawBandBounds(g, image, noData, colours[0]);
  // Coarser lines go over finer ones. From 5 to 10, neighbouring bands 1 and 2 become 0 and 1 and
  // keep their line, while 0 and 1 both become 0 and lose it.
  for (int32_t i = 1; i < count; i++) {
    DamTexture_Requantize(g, intervals[i] / intervals[i - 1], &noData);
    DamTexture_DrawBandBounds(g, image, noData, colours[i]);
  }
  return 0;
}

int32_t DamTexture_DrawContourLinesInvert(DamTexture *g, DamTexture *image, int32_t count, const float *intervals,
                                          const uint16_t *colours)
{
  if (!IntervalsAscend(count, intervals) || colours == nullptr) return DAM_ERR_RECT;
  DamTexture_DrawBandBoundsInvert(g, image, colours[0]);
  for (int32_t i = 1; i < count; i++) {
    DamTexture_Requantize(g, intervals[i] / intervals[i - 1], nullptr);
    DamTexture_DrawBandBoundsInvert(g, image, colours[i]);
  }
  return 0;
}

int32_t InitDamTexture(DamTexture *t, int32_t width, int32_t height)
{
  // n & (n - 1) is zero only for powers of two: 16 passes, 12 leaves 8 and is refused.
  if (width <= 0 || height <= 0 || (width & (width - 1)) != 0 || (height & (height - 1)) != 0) return -4;
  const size_t size = (size_t)width * (size_t)height * 3;
  uint8_t *data = (uint8_t *)std::malloc(size);
  if (data == nullptr) return DAM_ERR_MEMORY;
  std::memset(data, 0xFF, size);
  // The texture is written only once the allocation has succeeded. The caller owns the data and
  // gives it back through ReleaseDamTexture.
  t->lead = 0;
  t->width = width;
  t->height = height;
  t->data = data;
  t->bytesPerPixel = 3;
  return 0;
}

void ReleaseDamTexture(DamTexture *t)
{
  // The data must come from malloc, not from a caller's own buffer. It is null afterwards, so a
  // second call frees nothing.
  std::free(t->data);
  t->lead = 0;
  t->width = 0;
  t->height = 0;
  t->data = nullptr;
}

}  // namespace dam
