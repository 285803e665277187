// Tile meshes: which sub-tile a rectangle means, which trees serve it, the
// camera values handed to them, and the trees' output turned into renderer
// coordinates, texture coordinates and water depths.
#include <cstring>

#include "imaging/terrain/dam_bytes.h"
#include "imaging/terrain/dam_records.h"

namespace dam {

namespace {

// Turns a tile, or a square part of it, into vertices the renderer can use. The entry points look
// up a loaded tile, pack their buffers into a DriveOut and call Drive, which picks the trees, lets
// them refine against the camera and then rewrites their output in place. The trees deliver
// integer grid coordinates in eighths, so water depths and texture coordinates must be worked out
// before the last pass overwrites those. Drive stores the tile-relative camera in the global
// camera and uses shared node counters, so calls must not overlap.
int32_t Bits(int64_t v)
{
  int32_t b = 0;
  while (v > 0) {
    b++;
    v >>= 1;
  }
  return b;
}

// v / s, a shift when s is a power of two (rounding toward minus infinity
// then, as the shift does).
int64_t DivScale(int64_t v, int32_t s)
{
  if (s <= 0) return v;
  // For a power of two, Bits(s - 1) is its exponent: s = 8 gives Bits(7) = 3.
  if ((s & (s - 1)) == 0) return v >> Bits(s - 1);
  return v / s;
}

// Where one refinement writes, and in which form. Vertices take three 4-byte values each, texture
// coordinates two and water one; water and texcoords may be null when not wanted.
struct DriveOut {
  bool floats;
  bool indexed;
  void *vertices;
  void *water;
  void *texcoords;
  // With 1, texture coordinates span the sub-tile; otherwise they span the whole tile.
  int32_t mode;
  int32_t capacity;
  int32_t *indices;
  int32_t indexCapacity;
  int32_t *indexCount;
};

// The same buffer holds integers first and floats later, so values go through memcpy instead of a
// cast pointer. The position counts 4-byte values, not bytes.
void PutFloat(void *buffer, int32_t at, float v) { std::memcpy((uint8_t *)buffer + 4 * at, &v, 4); }
int32_t GetInt(const void *buffer, int32_t at)
{
  int32_t v;
  std::memcpy(&v, (const uint8_t *)buffer + 4 * at, 4);
  return v;
}
void PutInt(void *buffer, int32_t at, int32_t v) { std::memcpy((uint8_t *)buffer + 4 * at, &v, 4); }

// Returns the number of vertices written, or 0 when there is no vertex buffer, no capacity or no
// valid sub-tile. A null rect means the whole tile.
int32_t Drive(DamTile *t, const int32_t *rect, const DriveOut &o)
{
  DamCamera &cam = gDamCamera;
  const int32_t F = cam.worldScale, E = cam.exaggeration, s = t->scale;
  if (o.vertices == nullptr || o.capacity <= 0) return 0;
  int64_t relX = (int64_t)cam.posX - t->x0, relY = (int64_t)cam.posY - t->y0;
  if (o.floats && F != 256) {
    relX = (relX * F) >> 8;
    relY = (relY * F) >> 8;
  }
  cam.relX = (int32_t)relX;
  cam.relY = (int32_t)relY;
  cam.relZ = cam.posZ;
  // Projection times exaggeration over the permitted error: 5120 * 8 / 16 = 2560. An error of 0
  // skips the division. The product is formed in 64 bits because both factors can be large.
  int64_t K = (int64_t)cam.projection * E;
  if (cam.screenError != 0) K /= cam.screenError;
  const int32_t Kc = dam_TruncSat((double)K);

  int32_t level = 0, column = 0, row = 0;
  if (rect != nullptr) {
    if (!DamTile_GetSubTileIndices(t, rect, &level, &column, &row)) return 0;
    // Checked before the shift below, which needs a small non-negative level. The level splits the
    // tile into 2^level columns and rows, and the indices must lie inside them.
    if (level < 0 || level > 15) return 0;
    const int32_t last = (1 << level) - 1;
    if (column < 0 || row < 0 || column > last || row > last) return 0;
  }
  // Both trees add to the same counters, so they are reset once, before the first tree.
  DamNode_ResetCounters();
  t->lastUsedStage = -1;

  DamRefineOut out = {(int32_t *)o.vertices,           nullptr,   (int32_t *)o.water, o.indexed ? o.indices : nullptr,
                      o.indexed ? o.indexCapacity : 0, o.capacity};
  const int32_t camera[3] = {cam.relX, cam.relY, cam.relZ};
  // The trees meet along a diagonal of the tile. At level 2, n is 3: cell (1,1) lies in tree0,
  // (3,2) in tree1, and (1,2) on the diagonal needs both, as does the whole tile at level 0.
  const int32_t n = (1 << level) - 1;
  int32_t count = 0;
  auto refine = o.indexed ? DamTree_RefineTreeScreenIdx : DamTree_RefineTreeScreen;
  if (column + row <= n) count += refine(t->tree0, level, column, row, camera, cam.screenError, Kc, &out, o.capacity);
  if (column + row >= n)
    count += refine(t->tree1, level, column, row, camera, cam.screenError, Kc, &out, o.capacity - count);
  // The loops below run over the shared counter's total.
  count = DamNode_sVertexCount;

  // The water buffer holds surface levels at this point. Level and height are both still
  // unexaggerated eighths, so they can be subtracted: 80 over 56 gives 24, or 3.0. Dry vertices
  // get 0.
  if (o.water != nullptr)
    for (int32_t v = 0; v < count; v++) {
      const int32_t z = GetInt(o.vertices, 3 * v + 2), level8 = GetInt(o.water, v);
      const int32_t depth = level8 > z ? level8 - z : 0;
      if (o.floats)
        PutFloat(o.water, v, depth / 8.0f);
      else
        PutInt(o.water, v, depth);
    }
  if (o.indexed && o.indexCount != nullptr) *o.indexCount = DamNode_sIdxCount;

  if (o.texcoords != nullptr) {
    const int32_t g = t->gridSize, L = t->levelCount;
    const bool sub = o.mode == 1;
    // The width covered by the texture, in eighths of a grid unit. With a grid size of 257 a level
    // 2 sub-tile spans (256 >> 2) * 8 = 512.
    const int32_t c = sub ? ((g - 1) >> level) * 8 : (g - 1) * 8;
    const int32_t ox = sub ? column * c : 0, oy = sub ? row * c : 0;
    // Scales the covered width to 65536. With 16 levels the whole tile is 2048 eighths wide and
    // the shift is 5, so its middle, 1024, becomes 32768. Each sub-tile level halves the width and
    // adds one to the shift.
    const int32_t shift = (sub ? level : 0) - (L >> 1) + 13;
    for (int32_t v = 0; v < count; v++) {
      const int64_t x = (int64_t)GetInt(o.vertices, 3 * v) - ox, y = (int64_t)GetInt(o.vertices, 3 * v + 1) - oy;
      if (o.floats) {
        PutFloat(o.texcoords, 2 * v, c > 0 ? (float)x / c : 0.0f);
        PutFloat(o.texcoords, 2 * v + 1, c > 0 ? (float)y / c : 0.0f);
      } else {
        int64_t uv[2] = {x, y};
        for (int64_t &w : uv) {
          w = shift >= 0 ? (shift < 40 ? w * ((int64_t)1 << shift) : 0) : w >> (-shift < 63 ? -shift : 63);
          // The far edge comes to 65536, one more than 16 bits hold, so it is clamped.
          if (w > 0xFFFF) w = 0xFFFF;
          if (w < 0) w = 0;
        }
        PutInt(o.texcoords, 2 * v, (int32_t)uv[0]);
        PutInt(o.texcoords, 2 * v + 1, (int32_t)uv[1]);
      }
    }
  }

  // For fixed-point output the corner is counted in whole grid steps and multiplied by the scaled
  // step, so corner and vertices use the same rounded step. With world scale 512 and step 16, the
  // step becomes 32 and a corner at 1600 moves to 3200.
  int64_t s2 = s, X0 = t->x0, Y0 = t->y0;
  if (F != 256 && s != 0) {
    s2 = ((int64_t)F * s) >> 8;
    X0 = (X0 / s) * s2;
    Y0 = (Y0 / s) * s2;
  }
  for (int32_t v = 0; v < count; v++) {
    // All three values are read before any is written, since the result replaces them in the same
    // place.
    const int64_t x = GetInt(o.vertices, 3 * v), y = GetInt(o.vertices, 3 * v + 1), z = GetInt(o.vertices, 3 * v + 2);
    if (o.floats) {
      PutFloat(o.vertices, 3 * v, (float)(t->x0 + ((x * s) >> 3)) / 8.0f);
      PutFloat(o.vertices, 3 * v + 1, (float)(t->y0 + ((y * s) >> 3)) / 8.0f);
      // The exaggeration is in eighths too, so the shift removes its factor: 80 * 12 >> 3 = 120,
      // or 15.0.
      PutFloat(o.vertices, 3 * v + 2, (float)((z * E) >> 3) / 8.0f);
    } else {
      PutInt(o.vertices, 3 * v, (int32_t)(X0 + ((x * s2) >> 3)));
      // Fixed-point vertices put the height second and the negated y third, while float vertices
      // keep x, y, height.
      PutInt(o.vertices, 3 * v + 1, (int32_t)((z * E) >> 3));
      PutInt(o.vertices, 3 * v + 2, (int32_t) - (Y0 + ((y * s2) >> 3)));
    }
  }
  return count;
}

void RectToEighths(const DamRect *r, int32_t out[4])
{
  out[0] = dam_TruncSat(r->x0 * 8.0);
  out[1] = dam_TruncSat(r->y0 * 8.0);
  out[2] = dam_TruncSat(r->x1 * 8.0);
  out[3] = dam_TruncSat(r->y1 * 8.0);
}

}  // namespace

// Finds the sub-tile from the rectangle's width and lower corner alone; rect[3] is not read, as
// sub-tiles are square. Returns 0 for an empty width. The level can come out negative for a
// rectangle wider than the tile, so callers must check it.
int32_t DamTile_GetSubTileIndices(const DamTile *t, const int32_t rect[4], int32_t *level, int32_t *column,
                                  int32_t *row)
{
  const int64_t a = DivScale((int64_t)rect[0] - t->x0, t->scale);
  const int64_t b = DivScale((int64_t)rect[2] - t->x0, t->scale);
  const int64_t c = DivScale((int64_t)rect[1] - t->y0, t->scale);
  const int64_t w = b - a;
  // The margin absorbs small errors in the rectangle. With grid size 257, a width of 64 from 64
  // gives 64 + 8 = 72, which has 7 bits, so level 9 - 7 = 2 and column (64 + 8) >> 6 = 1. A width
  // of 60 from 61 gives the same answer.
  const int64_t m = w > 31 ? 8 : w >> 2;
  const int64_t d = w + m;
  if (d <= 0) return 0;
  const int32_t bd = Bits(d);
  *level = Bits(t->gridSize) - bd;
  *column = (int32_t)((a + m) >> (bd - 1));
  *row = (int32_t)((c + m) >> (bd - 1));
  return 1;
}

int32_t DamTile_GetTileMesh_Fix(DamTile *t, const int32_t rect[4], int32_t errorBound, int32_t *vertices,
                                int32_t capacity)
{
  // The rectangle is clipped to the tile first; without any overlap there is no mesh.
  int64_t x0 = rect[0] > t->x0 ? rect[0] : t->x0, y0 = rect[1] > t->y0 ? rect[1] : t->y0;
  int64_t x1 = rect[2] < t->x1 ? rect[2] : t->x1, y1 = rect[3] < t->y1 ? rect[3] : t->y1;
  if (x1 - x0 < 1 || y1 - y0 < 1) return 0;
  const int32_t cells[4] = {(int32_t)DivScale(x0 - t->x0, t->scale), (int32_t)DivScale(y0 - t->y0, t->scale),
                            (int32_t)DivScale(x1 - t->x0, t->scale), (int32_t)DivScale(y1 - t->y0, t->scale)};
  const int32_t first = DamTree_GetTreeMesh(t->tree0, cells, errorBound, vertices, capacity);
  // The second tree continues where the first stopped, three integers per vertex, with the
  // capacity that is left.
  return first + DamTree_GetTreeMesh(t->tree1, cells, errorBound, vertices + 3 * first, capacity - first);
}

// ---- Public entry points ---------------------------------------------------------

int32_t RefineTileMesh(int32_t tile, float *vertices, void *, float *water, float *texcoords, int32_t capacity)
{
  // A tile that is not loaded yields 0 vertices; nothing is loaded here. The unnamed pointer
  // parameter is ignored.
  DamTile *t = DatasetMgr_LoadedTile(&gDatasetMgr, tile);
  return t ? Drive(t, nullptr, {true, false, vertices, water, texcoords, 0, capacity, nullptr, 0, nullptr}) : 0;
}

// As RefineTileMesh, but vertices are joined through indices, whose count goes to indexCount if
// that is not null.
int32_t RefineTileStrip(int32_t tile, float *vertices, void *, float *water, float *texcoords, int32_t capacity,
                        int32_t *indices, int32_t indexCapacity, int32_t *indexCount)
{
  DamTile *t = DatasetMgr_LoadedTile(&gDatasetMgr, tile);
  return t ? Drive(t, nullptr,
                   {true, true, vertices, water, texcoords, 0, capacity, indices, indexCapacity, indexCount})
           : 0;
}

int32_t RefineTileMesh_Fix(int32_t tile, int32_t *vertices, int32_t *water, int32_t *texcoords, int32_t capacity)
{
  DamTile *t = DatasetMgr_LoadedTile(&gDatasetMgr, tile);
  return t ? Drive(t, nullptr, {false, false, vertices, water, texcoords, 0, capacity, nullptr, 0, nullptr}) : 0;
}

int32_t RefineTileStrip_Fix(int32_t tile, int32_t *vertices, int32_t *water, int32_t *texcoords, int32_t capacity,
                            int32_t *indices, int32_t indexCapacity, int32_t *indexCount)
{
  DamTile *t = DatasetMgr_LoadedTile(&gDatasetMgr, tile);
  return t ? Drive(t, nullptr,
                   {false, true, vertices, water, texcoords, 0, capacity, indices, indexCapacity, indexCount})
           : 0;
}

int32_t RefineSubTileMesh(int32_t tile, const DamRect *rect, float *vertices, void *, float *water, float *texcoords,
                          int32_t mode, int32_t capacity)
{
  DamTile *t = DatasetMgr_LoadedTile(&gDatasetMgr, tile);
  if (t == nullptr || rect == nullptr) return 0;
  int32_t r[4];
  RectToEighths(rect, r);
  return Drive(t, r, {true, false, vertices, water, texcoords, mode, capacity, nullptr, 0, nullptr});
}

int32_t RefineSubTileStrip(int32_t tile, const DamRect *rect, float *vertices, void *, float *water, float *texcoords,
                           int32_t mode, int32_t capacity, int32_t *indices, int32_t indexCapacity, int32_t *indexCount)
{
  DamTile *t = DatasetMgr_LoadedTile(&gDatasetMgr, tile);
  if (t == nullptr || rect == nullptr) return 0;
  int32_t r[4];
  RectToEighths(rect, r);
  return Drive(t, r, {true, true, vertices, water, texcoords, mode, capacity, indices, indexCapacity, indexCount});
}

// The rectangle is already in eighths of the dataset frame, so it goes to Drive without
// conversion.
int32_t RefineSubTileMesh_Fix(int32_t tile, const int32_t rect[4], int32_t *vertices, int32_t *water,
                              int32_t *texcoords, int32_t mode, int32_t capacity)
{
  DamTile *t = DatasetMgr_LoadedTile(&gDatasetMgr, tile);
  if (t == nullptr || rect == nullptr) return 0;
  return Drive(t, rect, {false, false, vertices, water, texcoords, mode, capacity, nullptr, 0, nullptr});
}

int32_t RefineSubTileStrip_Fix(int32_t tile, const int32_t rect[4], int32_t *vertices, int32_t *water,
                               int32_t *texcoords, int32_t mode, int32_t capacity, int32_t *indices,
                               int32_t indexCapacity, int32_t *indexCount)
{
  DamTile *t = DatasetMgr_LoadedTile(&gDatasetMgr, tile);
  if (t == nullptr || rect == nullptr) return 0;
  return Drive(t, rect, {false, true, vertices, water, texcoords, mode, capacity, indices, indexCapacity, indexCount});
}

}  // namespace dam
