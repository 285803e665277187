// Heights at a point and along a polyline, answered from the finest mesh
// of the tile that holds them, and the height colour map.
#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "imaging/terrain/dam_bytes.h"
#include "imaging/terrain/dam_records.h"

namespace dam {

// Answers height queries from loaded tile meshes and fills the 256-entry RGB table used for
// colouring heights. Inside, positions and heights are integers in eighths of a unit. A point
// query finds its tile, converts the point to the tile's grid and asks the tile's two trees in
// turn. A profile first resamples a polyline, then walks the samples tile by tile, loading tiles
// that are absent and releasing just those again at the end.
uint8_t gHeightColorMap[768];

namespace {

constexpr int32_t kNoValue = 16777216;  // eighths: no height at a profile point
// Limit on the tiles a profile holds that it loaded itself.
constexpr int32_t kMaxProfileTiles = 64;

// Eighths of the dataset frame to eighths of a grid unit of the tile.
void ToGridEighths(const DamTile *t, int64_t x, int64_t y, int32_t *gx, int32_t *gy)
{
  // The differences are taken in 64 bits, so that the multiplication by 8 below cannot overflow.
  x -= t->x0;
  y -= t->y0;
  // The scale is the grid step in eighths: with a scale of 16, an offset of 40 becomes 40 * 8 / 16
  // = 20, which is 2.5 grid units. A scale of zero or less leaves the offset as it is.
  if (t->scale > 0) {
    x = x * 8 / t->scale;
    y = y * 8 / t->scale;
  }
  *gx = (int32_t)x;
  *gy = (int32_t)y;
}

}  // namespace

// The kind names the frame of x and y: 1 is dataset eighths, 2 is eighths from the tile's corner,
// 3 is eighths of a grid unit. Returns 0 for other kinds or when neither tree holds the point, and
// then height and depth stay unwritten.
int32_t DamTile_GetMeshValue(DamTile *t, int32_t x, int32_t y, int32_t kind, int32_t *height, int32_t *depth,
                             int32_t triangle[9])
{
  int32_t gx, gy;
  switch (kind) {
  case 1: ToGridEighths(t, x, y, &gx, &gy); break;
  // Adding the corner cancels the subtraction in ToGridEighths, so both frames share one
  // conversion.
  case 2: ToGridEighths(t, (int64_t)x + t->x0, (int64_t)y + t->y0, &gx, &gy); break;
  case 3: gx = x, gy = y; break;
  default: return 0;
  }
  int32_t z = 0, w = 0;
  // The second tree is asked only when the first does not hold the point.
  if (!DamTree_GetMeshValue(t->tree0, gx, gy, &z, &w, triangle) &&
      !DamTree_GetMeshValue(t->tree1, gx, gy, &z, &w, triangle))
    return 0;
  if (height != nullptr) *height = z;
  if (depth != nullptr) *depth = w;
  return 1;
}

// The containing triangle of a point in eighths of a grid unit, in grid
// units: corners, edge vectors and bounding box.
int32_t DamTile_GetFace2D(DamTile *t, int32_t x, int32_t y, float face[16])
{
  // Three values per corner, of which only the first two, x and y, are used here.
  int32_t tri[9];
  if (!DamTile_GetMeshValue(t, x, y, 3, nullptr, nullptr, tri)) return 0;
  float c[6];
  for (int32_t k = 0; k < 3; k++) {
    c[2 * k] = tri[3 * k] / 8.0f;
    c[2 * k + 1] = tri[3 * k + 1] / 8.0f;
  }
  for (int32_t k = 0; k < 6; k++) face[k] = c[k];
  // Edge k runs from corner k to the next one, and the modulo closes the loop from corner 2 back
  // to corner 0. Edges fill face[6] to face[11].
  for (int32_t k = 0; k < 3; k++) {
    const int32_t next = (k + 1) % 3;
    face[6 + 2 * k] = c[2 * next] - c[2 * k];
    face[7 + 2 * k] = c[2 * next + 1] - c[2 * k + 1];
  }
  // The box is stored as lowest x, lowest y, highest x, highest y.
  face[12] = std::min(c[0], std::min(c[2], c[4]));
  face[13] = std::min(c[1], std::min(c[3], c[5]));
  face[14] = std::max(c[0], std::max(c[2], c[4]));
  face[15] = std::max(c[1], std::max(c[3], c[5]));
  return 1;
}

// Returns -1 for an unknown kind or a point outside the tiles, 0 when the tile is not loaded or
// its mesh lacks the point, and 1 when a height was found. With -1 the outputs are not written;
// with 0 the height is FLT_MAX.
int32_t GetZValue(double x, double y, int32_t kind, float *height, float *depth, int32_t *tile)
{
  switch (kind) {
  case 0: WorldToDataset(&x, &y); break;
  case 1: break;
  case 3: W3DToDataset(&x, &y); break;
  default: return -1;
  }
  const int32_t t = DatasetMgr_FindTileByPos(&gDatasetMgr, x, y);
  if (t < 0) return -1;
  const int32_t fx = dam_ToEighths(dam_Float(x)), fy = dam_ToEighths(dam_Float(y));
  // Set even if the tile turns out not to be loaded, so a caller can learn which tile the point
  // needs.
  if (tile != nullptr) *tile = t;
  int32_t z = 0, w = 0, found = 0;
  // Unlike a profile, a point query does not load the tile.
  if (DamTile *loaded = gDatasetMgr.loaded[t]) found = DamTile_GetMeshValue(loaded, fx, fy, 1, &z, &w, nullptr);
  *height = found ? z / 8.0f : FLT_MAX;
  if (depth != nullptr) *depth = found ? w / 8.0f : 0.0f;
  return found;
}

// Walks points from `i` while the tile's trees hold them: the next point.
int32_t DamTile_GetZProfile(DamTile *t, const double *xs, const double *ys, int32_t n, int32_t *values, int32_t i)
{
  // Neighbouring samples tend to lie in the same tree, so the tree that answered last is tried
  // first. Two misses in a row mean that both trees refused the same point, which ends the walk.
  int32_t tree = 0, misses = 0;
  while (i < n && misses < 2) {
    int32_t gx, gy, z;
    ToGridEighths(t, dam_ToEighths(dam_Float(xs[i])), dam_ToEighths(dam_Float(ys[i])), &gx, &gy);
    if (DamTree_GetMeshValue(tree == 0 ? t->tree0 : t->tree1, gx, gy, &z, nullptr, nullptr)) {
      values[i++] = z;
      misses = 0;
    } else {
      tree ^= 1;
      misses++;
    }
  }
  return i;
}

// Samples that are not reached after a failed load keep what the caller stored in values, so the
// array must be filled beforehand.
int32_t DatasetMgr_GetZProfile(DatasetMgr *m, const double *xs, const double *ys, int32_t n, int32_t *values)
{
  int32_t list[kMaxProfileTiles], listed = 0;
  int32_t i = 0;
  while (i < n) {
    const int32_t t = DatasetMgr_FindTileByPos(m, xs[i], ys[i]);
    if (t < 0) {
      values[i++] = kNoValue;
      continue;
    }
    if (m->loaded[t] == nullptr) {
      // When the list is full, the tile loaded longest ago is released to make room.
      if (listed == kMaxProfileTiles) {
        DatasetMgr_ReleaseTile(m, list[0]);
        std::memmove(list, list + 1, sizeof(int32_t) * (kMaxProfileTiles - 1));
        listed--;
      }
      if (!DatasetMgr_LoadTile(m, t)) break;
      // Only tiles loaded here are listed; those that were loaded before the call are left alone.
      list[listed++] = t;
    }
    const int32_t next = DamTile_GetZProfile(m->loaded[t], xs, ys, n, values, i);
    // The tile was found but neither tree holds the point. Marking it and stepping on keeps the
    // loop from repeating forever.
    if (next == i)
      values[i++] = kNoValue;
    else
      i = next;
  }
  for (int32_t k = 0; k < listed; k++) DatasetMgr_ReleaseTile(m, list[k]);
  return 0;
}

// Takes count polyline vertices in world coordinates and yields n samples. Mode 0 writes floats
// with -99999 for no height, mode 2 writes 16.16 fixed point (8 eighths << 13 = 65536, or 1.0),
// and other modes write plain eighths. Returns -1 when memory runs out.
int32_t GetZProfile(const double xs[], const double ys[], int32_t count, int32_t n, int32_t mode, void *values,
                    double outXs[], double outYs[])
{
  if (count < 1 || n < 1) return 0;
  double *rx = (double *)std::malloc(sizeof(double) * (size_t)count);
  double *ry = (double *)std::malloc(sizeof(double) * (size_t)count);
  double *px = (double *)std::malloc(sizeof(double) * (size_t)n);
  double *py = (double *)std::malloc(sizeof(double) * (size_t)n);
  int32_t *eighths = (int32_t *)std::malloc(sizeof(int32_t) * (size_t)n);
  int32_t result = 0;
  if (rx == nullptr || ry == nullptr || px == nullptr || py == nullptr || eighths == nullptr) {
    result = -1;
  } else {
    // Converted in copies, so the caller's arrays stay unchanged.
    for (int32_t k = 0; k < count; k++) {
      rx[k] = xs[k];
      ry[k] = ys[k];
      WorldToDataset(&rx[k], &ry[k]);
    }
    result = InterpPolyLine(rx, ry, count, px, py, n);
  }
  if (result == 0) {
    if (outXs != nullptr && outYs != nullptr)
      for (int32_t k = 0; k < n; k++) {
        outXs[k] = px[k];
        outYs[k] = py[k];
        DatasetToWorld(&outXs[k], &outYs[k]);
      }
    // Values a walk that stopped early did not reach keep the marker.
    for (int32_t k = 0; k < n; k++) eighths[k] = kNoValue;
    DatasetMgr_GetZProfile(&gDatasetMgr, px, py, n, eighths);
    for (int32_t k = 0; k < n; k++) {
      if (mode == 0)
        ((float *)values)[k] = eighths[k] == kNoValue ? -99999.0f : eighths[k] / 8.0f;
      else if (mode == 2)
        ((int32_t *)values)[k] = eighths[k] == kNoValue ? kNoValue : (int32_t)((uint32_t)eighths[k] << 13);
      else
        ((int32_t *)values)[k] = eighths[k];
    }
  }
  // Reached on every path after the allocations; free accepts the null pointers of a failed one.
  std::free(rx);
  std::free(ry);
  std::free(px);
  std::free(py);
  std::free(eighths);
  return result;
}

// Returns 0 and leaves the outputs alone when the tile is not loaded, has no height map format or
// has an empty height range.
int32_t GetHMapMinMax(int32_t tile, float *lowest, float *highest)
{
  const DamTile *t = DatasetMgr_LoadedTile(&gDatasetMgr, tile);
  if (t == nullptr || t->heightMap.format == 0 || t->heightLow == t->heightHigh) return 0;
  *lowest = t->heightLow;
  *highest = t->heightHigh;
  return 1;
}

int32_t LoadHeightMap(const char *path)
{
  // Filled with white first, so a file that cannot be opened leaves a white table rather than the
  // old one.
  std::memset(gHeightColorMap, 0xFF, sizeof gHeightColorMap);
  FILE *f = dam_OpenFile(path);
  if (f == nullptr) return 0;
  size_t got = std::fread(gHeightColorMap, 1, sizeof gHeightColorMap, f);
  (void)got;  // a short file leaves the rest white
  std::fclose(f);
  return 1;
}

// The caller must supply all 768 bytes; null leaves the table unchanged.
int32_t SetHeightMapBits(const uint8_t *bytes)
{
  if (bytes == nullptr) return 0;
  std::memcpy(gHeightColorMap, bytes, sizeof gHeightColorMap);
  return 1;
}

// heights: n + 1 ascending values from below sea level to above it;
// colours: n + 1 RGB triplets. The last colour is never drawn: its stop
// index is always 255, where the walk ends.
int32_t SetHeightMap(int32_t n, const float heights[], const uint8_t colours[])
{
  // The negated comparisons also reject NaN, and the limit on n keeps the stops inside their
  // array.
  if (n < 1 || n + 1 > 257 || !(heights[0] < 0) || !(heights[n] > 0)) return 0;
  int32_t stop[257];
  for (int32_t k = 0; k <= n; k++) {
    // Heights below zero spread over 0 to 127 and the rest over 128 to 255, each side with its own
    // scale. Heights of -100, 0 and 200 give stops 0, 128 and 255.
    const double h = heights[k];
    double v = h < 0 ? (h - heights[0]) * 127.0 / std::abs((double)heights[0])
                     : h * 127.0 / std::abs((double)heights[n]) + 128;
    v = (v > 0 ? v + 1.0 : v) - 0.5;
    stop[k] = dam_TruncSat(v) & 0xFF;
  }
  int32_t k = 0, j = 1;
  for (int32_t i = 0; i <= 255; i++) {
    // Moves to the last colour whose stop has been reached, passing over colours that share a
    // stop. With stops 0, 128 and 255, colour 0 covers i from 0 to 127 and colour 1 the rest.
    while (i <= 254 && k < n && stop[j] <= i) {
      k = j;
      j++;
    }
    // The table runs from high to low: the lowest height lands in the last entry.
    std::memcpy(gHeightColorMap + 3 * (255 - i), colours + 3 * k, 3);
  }
  return 1;
}

}  // namespace dam
