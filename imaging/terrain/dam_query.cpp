// Heights under a point, meshes of a rectangle down to an error bound, and
// polylines resampled evenly, from a tile's triangle trees.
#include <cmath>
#include <cstdlib>

#include "imaging/terrain/dam_bytes.h"
#include "imaging/terrain/dam_records.h"

namespace dam {

namespace {

DamFaceCorner CornerOf(int32_t x, int32_t y, int32_t z, int32_t water) { return {x, y, z, water}; }

// Whether all three corners lie on one outer side of the rectangle.
bool OutsideRect(const int32_t *rect, const int32_t xs[3], const int32_t ys[3])
{
  // Without a rectangle nothing is outside, and the whole tree is meshed.
  if (rect == nullptr) return false;
  bool left = true, right = true, below = true, above = true;
  for (int32_t k = 0; k < 3; k++) {
    left = left && xs[k] < rect[0];
    right = right && xs[k] > rect[2];
    below = below && ys[k] < rect[1];
    above = above && ys[k] > rect[3];
  }
  return left || right || below || above;
}

// Walks down to the finest face under the point, one child a level, decoding each child into the
// next slot of the node stack. When a deeper level can't fetch its block, the level above answers
// with its own coarser half. The result is therefore 0 only when the fetch fails at the node the
// walk began with, and then no output is written.
int32_t RefineZValue(DamNode *n, int32_t px, int32_t py, int32_t *z, int32_t *waterDepth, int32_t face[9])
{
  const int64_t ax = 8LL * n->apexX, ay = 8LL * n->apexY;
  // The sign tells on which side of the line from the apex to the middle of v0-v1 the point lies.
  // With apex (0,0), v0 (2,0) and v1 (0,2), the point (8,0) gives 8 * 8 * 2 = 128, so side is 1,
  // the v0 half. A point on the line gives 0 and goes to the v1 half.
  const __int128 cross = (__int128)(px - ax) * 8 * ((int64_t)n->v0Y + n->v1Y - 2LL * n->apexY) -
                         (__int128)(py - ay) * 8 * ((int64_t)n->v0X + n->v1X - 2LL * n->apexX);
  const int32_t side = cross > 7 ? 1 : 0;
  const int32_t parity = n->level & 1;
  // Which child covers the v0 half swaps with each level: child 0 on even levels, child 1 on odd
  // ones. GetSubVerticesZero uses the same rule, and the two must agree.
  const int32_t child = side != parity ? 0 : 1;
  DamTree *tree = n->tree;
  const bool elsewhere = (child == 0 ? n->child0Block : n->child1Block) >= 0;
  if (elsewhere && !DamNode_FetchChild(n, child, true)) return 0;
  DamNode *next = &DamNode_sDamNodes[tree->depth + 1];
  if (DamNode_DecodeChild(n, child, next)) {
    // The depth moves with the recursion so that deeper nodes don't overwrite this one, whose
    // corners are still needed if the deeper walk fails.
    tree->depth++;
    const int32_t done = RefineZValue(next, px, py, z, waterDepth, face);
    tree->depth--;
    if (done) return 1;
  }
  DamFaceCorner f[3];
  f[0] = CornerOf(n->midX, n->midY, n->midZ, n->midWater);
  if (side) {
    f[1] = CornerOf(n->apexX, n->apexY, n->apexZ, n->apexWater);
    f[2] = CornerOf(n->v0X, n->v0Y, n->v0Z, n->v0Water);
  } else {
    f[1] = CornerOf(n->v1X, n->v1Y, n->v1Z, n->v1Water);
    f[2] = CornerOf(n->apexX, n->apexY, n->apexZ, n->apexWater);
  }
  *z = DamNode_GetFaceValue(f, px, py, waterDepth);
  if (face != nullptr)
    for (int32_t k = 0; k < 3; k++) {
      face[3 * k] = (int32_t)((uint32_t)f[k].x * 8u);  // a damaged tile's corners wrap
      face[3 * k + 1] = (int32_t)((uint32_t)f[k].y * 8u);
      face[3 * k + 2] = f[k].z;
    }
  return 1;
}

// Here `at` counts vertices of three ints each: at = 6 fills ints 18 to 26.
int32_t AppendTriangle(int32_t *vertices, int32_t at, const int32_t c[3][3])
{
  for (int32_t k = 0; k < 3; k++)
    for (int32_t l = 0; l < 3; l++) vertices[3 * (at + k) + l] = c[k][l];
  return 3;
}

// Appends the implicit child triangle of the rectangle mesh.
int32_t GetSubVerticesZero(const DamNode *n, int32_t child, int32_t *vertices, int32_t at)
{
  const bool odd = n->level & 1;
  const int32_t M[3] = {n->midX, n->midY, n->midZ}, A[3] = {n->apexX, n->apexY, n->apexZ};
  const int32_t V1[3] = {n->v0X, n->v0Y, n->v0Z}, V2[3] = {n->v1X, n->v1Y, n->v1Z};
  int32_t c[3][3];
  const int32_t *order[3];
  if ((child == 1 && odd) || (child == 0 && !odd)) {
    order[0] = M, order[1] = A, order[2] = V1;
  } else {
    order[0] = M, order[1] = V2, order[2] = A;
  }
  for (int32_t k = 0; k < 3; k++)
    for (int32_t l = 0; l < 3; l++) c[k][l] = order[k][l];
  return AppendTriangle(vertices, at, c);
}

// Goes depth first and returns the number of vertices written from `at` on. A node within the
// error bound is written whole; otherwise each half is refined, or written as it is when its child
// has no data.
int32_t RefineMeshNode(DamNode *n, const int32_t *rect, int32_t errorBound, int32_t *vertices, int32_t at,
                       int32_t budget)
{
  if (errorBound >= n->error) {
    // A triangle takes 3 vertices but is written only while at least 4 remain: a budget of 7 gives
    // two triangles (7, 4, 1), a budget of 6 gives one.
    if (budget < 4) return 0;
    const int32_t c[3][3] = {{n->apexX, n->apexY, n->apexZ}, {n->v0X, n->v0Y, n->v0Z}, {n->v1X, n->v1Y, n->v1Z}};
    return AppendTriangle(vertices, at, c);
  }
  DamTree *tree = n->tree;
  int32_t result = 0;
  for (int32_t child = 0; child < 2; child++) {
    int32_t r = 0;
    // Doesn't wait for the block. If the child has no data yet, the decode below fails and the
    // implicit half stands in for it, without a rectangle test.
    DamNode_FetchChild(n, child, false);
    DamNode *next = &DamNode_sDamNodes[tree->depth + 1];
    if (DamNode_DecodeChild(n, child, next)) {
      const int32_t xs[3] = {next->apexX, next->v0X, next->v1X}, ys[3] = {next->apexY, next->v0Y, next->v1Y};
      if (!OutsideRect(rect, xs, ys)) {
        tree->depth++;
        r = RefineMeshNode(next, rect, errorBound, vertices, at + result, budget);
        tree->depth--;
      }
    } else if (budget > 3) {
      r = GetSubVerticesZero(n, child, vertices, at + result);
    }
    // The second child gets only what the first left over.
    budget -= r;
    result += r;
  }
  return result;
}

// The floor of the square root of v, two bits a step over 16 steps.
uint32_t ISqrt(uint32_t v)
{
  uint32_t root = 0, rem = 0;
  for (int32_t i = 0; i < 16; i++) {
    rem = (rem << 2) | (v >> 30);
    v <<= 2;
    root <<= 1;
    // The amount by which the square grows when the root's new low bit is set: 2 * root + 1. For v
    // = 10 the last two steps try 1 against 2, then 5 against 6, which gives root 3 and remainder
    // 1.
    const uint32_t trial = (root << 1) | 1;
    if (rem >= trial) {
      rem -= trial;
      root |= 1;
    }
  }
  return root;
}

}  // namespace

// Walks the edges apex, v0, v1 and back. The corners must run counterclockwise (y up), or inner
// points are refused. Points on an edge count as inside, so neighbouring triangles both hold a
// shared edge.
int32_t DamNode_Contains(const DamNode *n, int32_t x, int32_t y)
{
  const int32_t vx[3] = {n->apexX, n->v0X, n->v1X}, vy[3] = {n->apexY, n->v0Y, n->v1Y};
  for (int32_t k = 0; k < 3; k++) {
    // Edges and offsets of a damaged tile reach 2^35: their products are
    // taken in 128 bits.
    const int64_t ex = (int64_t)vx[(k + 1) % 3] - vx[k], ey = (int64_t)vy[(k + 1) % 3] - vy[k];
    if ((__int128)ey * (x - 8LL * vx[k]) - (__int128)ex * (y - 8LL * vy[k]) > 0) return 0;
  }
  return 1;
}

// Evaluates the plane through the three corners. Corners (0,0), (2,0) and (0,2) with z 80, 80 and
// 88 give 10.5 at the point (8,8), which is 84 eighths. Corners in one line have no such plane and
// give 0.
int32_t DamNode_GetFaceValue(const DamFaceCorner f[3], int32_t x, int32_t y, int32_t *waterDepth)
{
  const float px = x / 8.0f, py = y / 8.0f;
  auto plane = [&](float h0, float h1, float h2) {
    const float e1[3] = {(float)(f[1].x - f[0].x), (float)(f[1].y - f[0].y), h1 - h0};
    const float e2[3] = {(float)(f[2].x - f[0].x), (float)(f[2].y - f[0].y), h2 - h0};
    const float n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
    const float F = n[0] * f[0].x + n[1] * f[0].y + n[2] * h0;
    return n[2] != 0.0f ? (F - n[0] * px - n[1] * py) / n[2] : 0.0f;
  };
  const int32_t z = dam_ToEighths(plane(f[0].z / 8.0f, f[1].z / 8.0f, f[2].z / 8.0f));
  if (waterDepth != nullptr) {
    // Equal corner levels are used directly, without a float round trip. Water at 100 over a
    // height of 84 gives a depth of 16; water below the ground gives 0.
    int32_t level = f[0].water;
    if (f[1].water != level || f[2].water != level)
      level = dam_ToEighths(plane(f[0].water / 8.0f, f[1].water / 8.0f, f[2].water / 8.0f));
    *waterDepth = level > z ? level - z : 0;
  }
  return z;
}

int32_t DamTree_GetMeshValue(DamTree *tree, int32_t x, int32_t y, int32_t *z, int32_t *waterDepth, int32_t face[9])
{
  if (!DamTree_StartTraversal(tree, true)) return 0;
  int32_t result = 0;
  if (DamNode_Contains(&tree->nodes[1], x, y)) result = RefineZValue(&tree->nodes[1], x, y, z, waterDepth, face);
  tree->depth = 0;
  return result;
}

int32_t DamTree_GetTreeMesh(DamTree *tree, const int32_t *rect, int32_t errorBound, int32_t *vertices, int32_t budget)
{
  // Doesn't wait for the first block, so 0 can also mean that the tree is not loaded yet.
  if (budget <= 0 || !DamTree_StartTraversal(tree, false)) return 0;
  const DamNode *root = &tree->nodes[1];
  const int32_t xs[3] = {root->apexX, root->v0X, root->v1X}, ys[3] = {root->apexY, root->v0Y, root->v1Y};
  int32_t result = 0;
  if (!OutsideRect(rect, xs, ys)) result = RefineMeshNode(&tree->nodes[1], rect, errorBound, vertices, 0, budget);
  tree->depth = 0;
  return result;
}

// The outputs must not overlap the inputs, because the end points are written before the inner
// input points are read.
int32_t InterpPolyLine(const double *xs, const double *ys, int32_t n, double *outX, double *outY, int32_t m)
{
  if (n <= 0 || m <= 0) return 0;
  outX[0] = xs[0];
  outY[0] = ys[0];
  outX[m - 1] = xs[n - 1];
  outY[m - 1] = ys[n - 1];
  if (m <= 2) return 0;
  double *c = (double *)std::malloc(sizeof(double) * (size_t)n);
  // The two end points are already written at this time.
  if (c == nullptr) return -1;
  c[0] = 0;
  for (int32_t k = 1; k < n; k++) c[k] = c[k - 1] + std::hypot(xs[k] - xs[k - 1], ys[k] - ys[k - 1]);
  const double total = c[n - 1];
  // A line of no length stays as it is: every point at its start.
  const float s = 1.0f / (float)(m - 1);
  int32_t seg = 0;
  for (int32_t j = 1; j <= m - 2; j++) {
    // Targets only grow, so seg never moves back and one pass over the line serves every output
    // point. It stops at n - 2 to keep seg + 1 a valid index.
    const double target = j * total * s;
    while (seg < n - 2 && target > c[seg + 1]) seg++;
    const double length = n > 1 ? c[seg + 1] - c[seg] : 0.0;
    if (length <= 0.0) {
      outX[j] = xs[seg];
      outY[j] = ys[seg];
      continue;
    }
    const double f = (target - c[seg]) / length;
    outX[j] = xs[seg] + f * (xs[seg + 1] - xs[seg]);
    outY[j] = ys[seg] + f * (ys[seg + 1] - ys[seg]);
  }
  std::free(c);
  return 0;
}

int32_t InterpPolyLine_Fix(const int32_t *xs, const int32_t *ys, int32_t n, int32_t *outX, int32_t *outY, int32_t m)
{
  if (n <= 0 || m <= 0) return 0;
  outX[0] = xs[0];
  outY[0] = ys[0];
  outX[m - 1] = xs[n - 1];
  outY[m - 1] = ys[n - 1];
  if (m <= 2) return 0;
  int64_t *c = (int64_t *)std::malloc(sizeof(int64_t) * (size_t)n);
  if (c == nullptr) return -1;
  c[0] = 0;
  for (int32_t k = 1; k < n; k++) {
    const int64_t dx = (int64_t)xs[k] - xs[k - 1], dy = (int64_t)ys[k] - ys[k - 1];
    const uint64_t sq = (uint64_t)(dx * dx + dy * dy);
    // ISqrt takes 32 bits, so longer segments use the double root. Each length is cut to a whole
    // number: a step of (1,1) counts as 1.
    c[k] = c[k - 1] + (sq > 0xFFFFFFFFu ? (int64_t)std::sqrt((double)sq) : ISqrt((uint32_t)sq));
  }
  const int64_t total = c[n - 1];
  int32_t seg = 0;
  for (int32_t j = 1; j <= m - 2; j++) {
    // For (0,0), (3,4), (3,10) and m = 4 the total is 11 and the targets are 3 and 7, giving the
    // points (1,2) and (3,6).
    const int64_t target = (j * total) / (m - 1);
    while (seg < n - 2 && target > c[seg + 1]) seg++;
    const int64_t length = n > 1 ? c[seg + 1] - c[seg] : 0;
    // Guards the divisions below against a single point or a segment of no length.
    if (length <= 0) {
      outX[j] = xs[seg];
      outY[j] = ys[seg];
      continue;
    }
    outX[j] = (int32_t)(xs[seg] + (((int64_t)xs[seg + 1] - xs[seg]) * (target - c[seg])) / length);
    outY[j] = (int32_t)(ys[seg] + (((int64_t)ys[seg + 1] - ys[seg]) * (target - c[seg])) / length);
  }
  std::free(c);
  return 0;
}

}  // namespace dam
