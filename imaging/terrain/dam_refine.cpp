// Screen-error refinement of a tile's triangle trees: a node is split while
// the camera lies inside a sphere around it that grows with its error bound
// and it lies in the view; where the stored tree ends above a requested
// sub-tile, the sub-tile's square is filled with interpolated triangles.
// Indexed output reuses the vertices of the triangle just emitted.
#include <cstdlib>
#include <initializer_list>

#include "imaging/terrain/dam_records.h"

namespace dam {

// These two counters are the write positions in the output buffers. They run on from one
// refinement call to the next, so both trees of a tile can append to the same buffers until
// DamNode_ResetCounters is called.
int32_t DamNode_sVertexCount = 0;
int32_t DamNode_sIdxCount = 0;
// Orientation of the node being visited, in quarter turns modulo 4. RefineNode reads it on entry,
// so it must be set just before each descent and put back afterwards.
int32_t DamNode_sZeroCorner = 0;

namespace {

// Scaled x and y of up to three recently used vertices, newest first: slot k belongs to the index
// at sIdxCacheEnd - 1 - k.
int32_t sVertexCache[3][2];
int32_t sVertexCacheDim = 0;
int32_t sIdxCacheEnd = 0;
// Maps a quadrant (i bit + 2 * j bit) to a corner number that runs round the square: (0,1), (1,1),
// (1,0), (0,0) become 0, 1, 2, 3. Neighbouring quadrants differ by one, so turning the square is a
// subtraction modulo 4.
const int32_t sAngCoord[4] = {3, 2, 0, 1};

struct Params {
  const DamRefineOut *out;
  int32_t camera[3];
  int32_t screenError;
  int64_t K;
};

struct Corner {
  int32_t x, y, z;  // grid units, eighths
  uint16_t normal;
  int32_t water;
};

Corner Apex(const DamNode *n) { return {n->apexX, n->apexY, n->apexZ, n->apexNormal, n->apexWater}; }
Corner First(const DamNode *n) { return {n->v0X, n->v0Y, n->v0Z, n->v0Normal, n->v0Water}; }
Corner Second(const DamNode *n) { return {n->v1X, n->v1Y, n->v1Z, n->v1Normal, n->v1Water}; }
Corner Mid(const DamNode *n) { return {n->midX, n->midY, n->midZ, n->midNormal, n->midWater}; }

int32_t IndexRoom(const DamRefineOut *out) { return out->indexCapacity - DamNode_sIdxCount; }

// Must run before each triangle. Freezing sIdxCacheEnd keeps the slots pointing at the same
// indices while EmitCorner appends new ones. List output and an empty index buffer leave no slots,
// so nothing is reused.
void FillVertexCache(const DamRefineOut *out)
{
  sIdxCacheEnd = DamNode_sIdxCount;
  sVertexCacheDim = 0;
  if (out->indices == nullptr) return;
  for (int32_t k = 0; k < 3 && sIdxCacheEnd - 1 - k >= 0; k++) {
    const int32_t v = out->indices[sIdxCacheEnd - 1 - k];
    sVertexCache[k][0] = out->vertices[3 * v];
    sVertexCache[k][1] = out->vertices[3 * v + 1];
    sVertexCacheDim++;
  }
}

// Appends one corner (through the cache when indexed): 1 when a new vertex
// was written.
int32_t EmitCorner(const DamRefineOut *out, const Corner &c)
{
  // Corners of a damaged tile may lie anywhere: their eighths wrap.
  const int32_t x8 = (int32_t)((uint32_t)c.x * 8u), y8 = (int32_t)((uint32_t)c.y * 8u);
  if (out->indices != nullptr) {
    // Only x and y are compared; a match keeps the z, normal and water already stored for that
    // vertex.
    for (int32_t slot = 0; slot < sVertexCacheDim; slot++)
      if (sVertexCache[slot][0] == x8 && sVertexCache[slot][1] == y8) {
        out->indices[DamNode_sIdxCount++] = out->indices[sIdxCacheEnd - 1 - slot];
        return 0;
      }
  }
  const int32_t v = DamNode_sVertexCount++;
  out->vertices[3 * v] = x8;
  out->vertices[3 * v + 1] = y8;
  out->vertices[3 * v + 2] = c.z;
  if (out->normals != nullptr) out->normals[v] = c.normal;
  if (out->water != nullptr) out->water[v] = c.water;
  if (out->indices != nullptr) out->indices[DamNode_sIdxCount++] = v;
  return 1;
}

// One triangle, all or nothing: the buffers never take more than they hold.
int32_t EmitTriangle(const DamRefineOut *out, const Corner &a, const Corner &b, const Corner &c)
{
  // Room for three new vertices is asked for even if some corners would come from the cache. A
  // result of 0 therefore means either a refused triangle or one built wholly from cached
  // vertices.
  if (DamNode_sVertexCount + 3 > out->vertexCapacity) return 0;
  if (out->indices != nullptr && DamNode_sIdxCount + 3 > out->indexCapacity) return 0;
  return EmitCorner(out, a) + EmitCorner(out, b) + EmitCorner(out, c);
}

// A normal code: a 9-bit angle (bits 7-15, 512 steps a turn) and a 7-bit
// value. Weighted mean of three codes, the angle the short way round.
uint16_t MixNormals(uint16_t n0, uint16_t n1, uint16_t n2, int64_t w1, int64_t w2, int32_t shift)
{
  const int32_t a0 = n0 >> 7, b0 = n0 & 0x7F;
  // Takes the short way round the 512-step circle: from angle 500 to angle 10 the difference is
  // -490, which becomes 22. With w1 = 1, w2 = 0 and shift = 1 the mean angle is 500 + 11 = 511.
  auto wrap = [](int32_t d) { return d > 256 ? d - 512 : (d < -256 ? d + 512 : d); };
  const int64_t da = (wrap((n1 >> 7) - a0) * w1 + wrap((n2 >> 7) - a0) * w2) >> shift;
  const int64_t db = (((n1 & 0x7F) - b0) * w1 + ((n2 & 0x7F) - b0) * w2) >> shift;
  // The mask also brings negative sums back into range: -3 becomes 509.
  const int32_t angle = (int32_t)((a0 + da) & 511);
  int32_t value = (int32_t)(b0 + db);
  value = value < 0 ? 0 : (value > 127 ? 127 : value);
  return (uint16_t)((angle << 7) | value);
}

// Rounds down: 8 gives 3. The caller passes only powers of two, so shifting by the result divides
// exactly by b.
int32_t Log2(int32_t b)
{
  int32_t l = 0;
  while ((1 << (l + 1)) <= b && l < 30) l++;
  return l;
}

// A square triangle inside a reference triangle (right-angle vertex first):
// its corners interpolated over the reference.
int32_t AddTriangleToBuffers(const DamRefineOut *out, const int32_t square[3][2], const Corner ref[3])
{
  const Corner &r0 = ref[0];
  // The legs must lie along the axes: X is the corner level with the right angle, Y is the other
  // one.
  const Corner &X = ref[1].y == r0.y ? ref[1] : ref[2];
  const Corner &Y = ref[1].y == r0.y ? ref[2] : ref[1];
  const int32_t b = std::abs(X.x - r0.x);
  // The interpolation divides by shifting, so a leg that is empty or not a power of two is
  // refused.
  if (b <= 0 || (b & (b - 1)) != 0) return 0;
  // The signs turn offsets into distances along the legs, whichever way the reference triangle
  // points.
  const int32_t sx = X.x - r0.x < 0 ? -1 : 1, sy = Y.y - r0.y < 0 ? -1 : 1;
  const int32_t shift = Log2(b);
  Corner c[3];
  for (int32_t k = 0; k < 3; k++) {
    const int64_t u = (int64_t)(square[k][0] - r0.x) * sx, t = (int64_t)(square[k][1] - r0.y) * sy;
    // u + t = b is the long side, and points on the edges count as inside. One corner outside
    // rejects the whole triangle, which lets GetQuadVertices offer every combination and keep
    // those that fit.
    if (u < 0 || t < 0 || u + t > b) return 0;
    c[k].x = square[k][0];
    c[k].y = square[k][1];
    // With b = 4, heights 100 at r0 and Y and 108 at X, a corner at u = 1, t = 0 gets 100 + (8 >>
    // 2) = 102.
    c[k].z = r0.z + (int32_t)((((int64_t)Y.z - r0.z) * t + ((int64_t)X.z - r0.z) * u) >> shift);
    c[k].water = r0.water + (int32_t)((((int64_t)Y.water - r0.water) * t + ((int64_t)X.water - r0.water) * u) >> shift);
    c[k].normal = MixNormals(r0.normal, Y.normal, X.normal, t, u, shift);
  }
  return EmitTriangle(out, c[0], c[1], c[2]);
}

// The implicit child triangle of a node whose child has no data.
int32_t GetSubVertices(const DamRefineOut *out, const DamNode *n, int32_t child)
{
  // Child 0 is the half at V1 on even levels and the half at V2 on odd ones. With M between V1 and
  // V2, the corner orders below keep the turning direction of apex, first, second.
  const bool odd = n->level & 1;
  const Corner A = Apex(n), V1 = First(n), V2 = Second(n), M = Mid(n);
  if (child == 0) return odd ? EmitTriangle(out, V2, A, M) : EmitTriangle(out, V1, M, A);
  return odd ? EmitTriangle(out, M, A, V1) : EmitTriangle(out, M, V2, A);
}

// The requested sub-tile's square inside an implicit child coarser than it.
int32_t GetQuadVertices(const DamRefineOut *out, const DamNode *n, int32_t child, int32_t a, int32_t i, int32_t j)
{
  const int32_t g = n->tree->tile->gridSize;
  // Side of the requested square in grid units: gridSize 257, a = 2 and level 3 give a shift of 3
  // and s = 32. RefineNode takes one from a at even levels, where level / 2 has just grown, so the
  // sum holds down the path if levels count up by one.
  const int32_t shift = a + n->level / 2;
  if (shift >= 31) return 0;
  const int32_t s = (g - 1) >> shift;
  const int32_t x0 = s * i, y0 = s * j;
  const int32_t C[4][2] = {{x0, y0}, {x0 + s, y0}, {x0 + s, y0 + s}, {x0, y0 + s}};
  int32_t T1[3][2], T2[3][2];
  const int32_t *t1[3], *t2[3];
  // The diagonal follows the parity of i + j, so sub-tiles sharing a side are cut along opposite
  // diagonals.
  if ((i & 1) != (j & 1)) {
    t1[0] = C[1], t1[1] = C[2], t1[2] = C[3];
    t2[0] = C[3], t2[1] = C[0], t2[2] = C[1];
  } else {
    t1[0] = C[0], t1[1] = C[1], t1[2] = C[2];
    t2[0] = C[2], t2[1] = C[3], t2[2] = C[0];
  }
  for (int32_t k = 0; k < 3; k++)
    for (int32_t l = 0; l < 2; l++) {
      T1[k][l] = t1[k][l];
      T2[k][l] = t2[k][l];
    }
  const Corner A = Apex(n), V1 = First(n), V2 = Second(n), M = Mid(n);
  Corner refs[2][3];
  int32_t refCount = 1;
  // On even levels the implicit child has its right angle at M and its legs along the axes, so it
  // serves as the reference directly.
  if (!(n->level & 1)) {
    refs[0][0] = M;
    refs[0][1] = child == 0 ? V1 : V2;
    refs[0][2] = A;
  } else {
    // On odd levels the child's legs run diagonally, which AddTriangleToBuffers cannot use.
    // Cutting it at Q, the middle of the side from A to H, gives two triangles with legs along the
    // axes. H must name the same half as in GetSubVertices.
    const Corner &H = child == 0 ? V2 : V1;
    // The mean of two corners is taken wide: a damaged tile's corners come
    // near the int range.
    Corner Q = {(int32_t)(((int64_t)A.x + H.x) >> 1), (int32_t)(((int64_t)A.y + H.y) >> 1),
                (int32_t)(((int64_t)A.z + H.z) >> 1), MixNormals(A.normal, H.normal, A.normal, 1, 0, 1),
                (int32_t)(((int64_t)A.water + H.water) >> 1)};
    refs[0][0] = Q;
    refs[0][1] = H;
    refs[0][2] = M;
    refs[1][0] = Q;
    refs[1][1] = A;
    refs[1][2] = M;
    refCount = 2;
  }
  int32_t result = 0;
  for (int32_t r = 0; r < refCount; r++)
    for (const auto *T : {&T1, &T2}) {
      // Each triangle moves the end of the index buffer, so the cache is reloaded for every
      // attempt.
      FillVertexCache(out);
      result += AddTriangleToBuffers(out, *T, refs[r]);
    }
  return result;
}

int32_t EmitOwn(const Params &p, const DamNode *n, int32_t budget)
{
  // Asks for four places in the budget and, when indexed, in the index buffer, one more than a
  // triangle uses; with less it emits nothing.
  if (budget < 4 || (p.out->indices != nullptr && IndexRoom(p.out) < 4)) return 0;
  FillVertexCache(p.out);
  return EmitTriangle(p.out, Apex(n), First(n), Second(n));
}

// Tests the node's bounding sphere against each plane: it is outside once its centre lies more
// than the radius beyond one of them, and touching still counts as inside. The shift by 4 makes
// the product a distance for plane normals of length 16. Exaggeration is in eighths: 16 turns a
// midZ of 100 into 200.
bool OutsideFrustum(const DamNode *n)
{
  const DamCamera &c = gDamCamera;
  const int64_t k = n->gridStep;
  const int64_t d[3] = {k * n->midX - c.relX, k * n->midY - c.relY,
                        (((int64_t)c.exaggeration * n->midZ) >> 3) - c.relZ};
  for (const auto &plane : c.planes)
    if ((plane[0] * d[0] + plane[1] * d[1] + plane[2] * d[2]) >> 4 > n->radius) return true;
  return false;
}

// Whether the camera is close enough for the node's error to show.
bool NearEnough(const Params &p, const DamNode *n)
{
  const int64_t k = n->gridStep;
  const int64_t dx = std::llabs(k * n->midX - p.camera[0]);
  const int64_t dy = std::llabs(k * n->midY - p.camera[1]);
  const int64_t dz = std::llabs((int64_t)n->midZ - p.camera[2]);
  // Radius 100, error 4 and K = 16 give R = 100 + (64 >> 3) = 108.
  const int64_t R = std::llabs((int64_t)n->radius + (((int64_t)n->error * p.K) >> 3));
  // A cheap test on each axis settles most far nodes before the wide product; a distance equal to
  // R is already too far.
  if (dx >= R || dy >= R || dz >= R) return false;
  // Compared exactly: the squares of 44-bit distances need 128 bits.
  using Wide = __int128;
  return (Wide)dx * dx + (Wide)dy * dy + (Wide)dz * dz < (Wide)R * R;
}

// Descends in two phases. While a > 0 the bits of i and j steer towards the requested sub-tile; at
// a == 0 the view and error tests decide how deep to go. The result counts new vertices, which the
// caller takes off its budget.
int32_t RefineNode(const Params &p, DamNode *n, int32_t a, int32_t i, int32_t j, int32_t budget)
{
  const int32_t zc = DamNode_sZeroCorner;
  bool visit[2] = {false, false};
  int32_t childA = a;
  int32_t childZc[2] = {zc, zc};
  const bool odd = n->level & 1;
  if (a > 0) {
    // The highest remaining bit of i and j picks the quadrant: a = 2, i = 2, j = 1 reads bits 1
    // and 0, which is corner 2. With zc = 3, h is (2 - 3) & 3 = 3.
    const int32_t corner = sAngCoord[((i >> (a - 1)) & 1) + 2 * ((j >> (a - 1)) & 1)];
    const int32_t h = (corner - zc) & 3;
    // An odd level does not use up a bit, since a quadrant is only singled out after two splits.
    // Quadrant 1 lies across the long side, outside the triangle; quadrant 3, at the apex, is
    // shared by both halves.
    if (odd) {
      if (h == 1) return 0;
      visit[0] = h == 0 || h == 3;
      visit[1] = h == 2 || h == 3;
    } else {
      childA = a - 1;
      const bool pathOdd = n->path & 1;
      switch (h) {
      case 0:
        if (pathOdd) return 0;
        visit[0] = true;
        break;
      case 1: return EmitOwn(p, n, budget);
      case 2:
        if (!pathOdd) return 0;
        visit[1] = true;
        break;
      default:
        // The apex quadrant is covered half by each side of the parent, and the triangle found
        // there is turned by a quarter, so the zero corner moves with it.
        if (pathOdd) {
          visit[0] = true;
          childZc[0] = (zc + 3) & 3;
        } else {
          visit[1] = true;
          childZc[1] = (zc + 1) & 3;
        }
        break;
      }
    }
  } else {
    // A screenError of 0 skips both tests and refines as far as the data goes, a negative one
    // tests the view only, a positive one tests both. A rejected node is still drawn as one coarse
    // triangle.
    if (p.screenError != 0 && OutsideFrustum(n)) return EmitOwn(p, n, budget);
    if (p.screenError > 0 && !NearEnough(p, n)) return EmitOwn(p, n, budget);
    visit[0] = visit[1] = true;
  }

  DamTree *tree = n->tree;
  const bool indexed = p.out->indices != nullptr;
  int32_t result = 0;
  for (int32_t child = 0; child < 2; child++) {
    if (!visit[child]) continue;
    int32_t r = 0;
    DamNode_FetchChild(n, child, false);
    // Node records are shared by depth, so decoding the second child overwrites the first. Raising
    // depth around the recursion keeps the deeper calls from writing over this child.
    DamNode *next = &DamNode_sDamNodes[tree->depth + 1];
    if (DamNode_DecodeChild(n, child, next)) {
      tree->depth++;
      DamNode_sZeroCorner = childZc[child];
      r = RefineNode(p, next, childA, i, j, budget);
      tree->depth--;
    } else if (indexed ? (budget >= 5 && IndexRoom(p.out) >= 7) : budget >= 7) {
      // With no quadrant bits left the whole missing half is wanted, otherwise only the sub-tile's
      // square within it.
      if (childA == 0) {
        FillVertexCache(p.out);
        r = GetSubVertices(p.out, n, child);
      } else {
        r = GetQuadVertices(p.out, n, child, childA, i, j);
      }
    }
    DamNode_sZeroCorner = zc;
    // The second child gets only what the first left over.
    budget -= r;
    result += r;
  }
  return result;
}

int32_t RefineTree(DamTree *tree, int32_t a, int32_t i, int32_t j, const int32_t camera[3], int32_t screenError,
                   int32_t K, const DamRefineOut *out, int32_t budget)
{
  if (budget <= 0 || !DamTree_StartTraversal(tree, false)) return 0;
  // The budget becomes a hard limit in a private copy of the output, which EmitTriangle enforces:
  // 100 vertices written and a budget of 50 cap the capacity at 150.
  const int32_t limit = DamNode_sVertexCount + budget;
  DamRefineOut bounded = *out;
  if (bounded.vertexCapacity > limit) bounded.vertexCapacity = limit;
  Params p = {&bounded, {camera[0], camera[1], camera[2]}, screenError, K};
  // The trees start half a turn apart: a zeroCorner of 1 gives corner 2.
  DamNode_sZeroCorner = 2 * tree->zeroCorner;
  const int32_t result = RefineNode(p, &tree->nodes[1], a, i, j, budget);
  tree->depth = 0;
  return result;
}

}  // namespace

// Call before starting on fresh buffers, but not between two trees that share them.
void DamNode_ResetCounters(void)
{
  DamNode_sVertexCount = 0;
  DamNode_sIdxCount = 0;
  sVertexCacheDim = 0;
}

int32_t DamTree_RefineTreeScreenIdx(DamTree *tree, int32_t a, int32_t i, int32_t j, const int32_t camera[3],
                                    int32_t screenError, int32_t K, const DamRefineOut *out, int32_t budget)
{
  return RefineTree(tree, a, i, j, camera, screenError, K, out, budget);
}

int32_t DamTree_RefineTreeScreen(DamTree *tree, int32_t a, int32_t i, int32_t j, const int32_t camera[3],
                                 int32_t screenError, int32_t K, const DamRefineOut *out, int32_t budget)
{
  // Clearing indices in a copy selects list output, where every corner gets its own vertex, and
  // leaves the caller's structure untouched.
  DamRefineOut list = *out;
  list.indices = nullptr;
  return RefineTree(tree, a, i, j, camera, screenError, K, &list, budget);
}

}  // namespace dam
