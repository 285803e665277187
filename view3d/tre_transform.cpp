// Points through the rasteriser: world to camera space, perspective
// projection to pixels, object transforms and per-vertex light.
//
// Sums and products are 32-bit and wrap as the board's arithmetic does;
// offsets below 2^31 / 1536 in every coordinate always fit.
#include <algorithm>

#include "view3d/tre_arith.h"
#include "view3d/tre_raster.h"

// (row . (x, y, z)) >> 9 for a Q9 matrix row.
static int32_t Tre_RowDot(const int32_t *row, int32_t x, int32_t y, int32_t z)
{
  // The shift comes after the sum, so the fraction is lost only once, and it rounds down. With row
  // {511, 0, 0}, x = 1000 gives 998 and x = -1000 gives -999.
  return Tre_Add(Tre_Add(Tre_Mul(row[0], x), Tre_Mul(row[1], y)), Tre_Mul(row[2], z)) >> 9;
}

void Tre_WorldToCamera(const TreVec3 *in, TreVec3 *out)
{
  const TreVec3 &pos = gTreCamera.position;
  const int32_t dx = Tre_Sub(in->x, pos.x), dy = Tre_Sub(in->y, pos.y), dz = Tre_Sub(in->z, pos.z);
  const int32_t *r = gTreCamera.rot;
  *out = {Tre_RowDot(r, dx, dy, dz), Tre_RowDot(r + 3, dx, dy, dz), Tre_RowDot(r + 6, dx, dy, dz)};
}

// Overwrites the shared vertex buffer from slot 0 and sets gVertexCount, which tells
// Tre_ProjectOnScreen how many vertices to handle.
void Tre_WorldToCameraArray(const TreVec3 *points, int32_t n)
{
  const int32_t count = std::clamp(n, 0, gTreMaxVertices);
  for (int32_t i = 0; i < count; i++) Tre_WorldToCamera(&points[i], &gVertexBuffer[i]);
  gVertexCount = count;
}

// Works in place: x and y turn from camera coordinates into pixels while z stays the camera depth.
// Run it once per filled buffer, as a second pass would project pixels again. Skipped vertices
// keep their camera x and y.
void Tre_ProjectOnScreen(void)
{
  const int32_t cx = gFrameBuffer.width >> 1, cy = gFrameBuffer.height >> 1;
  const int32_t f = gTreCamera.focal;
  for (int32_t i = 0; i < gVertexCount; i++) {
    TreVec3 &v = gVertexBuffer[i];
    // Behind the near plane, or behind the camera itself when the plane is
    // set behind it: such a depth has no reciprocal.
    if (v.z > gTreCamera.nearPlane || v.z > 0) continue;
    // Visible points have negative z. With f = 400, x = 50 and z = -200 the point lands about 50 *
    // 400 / 200 = 100 columns right of the centre. A depth of 0 picks the zero entry of gInv16, so
    // the offset is 0.
    const uint32_t depth = 0u - static_cast<uint32_t>(v.z);
    v.x = Tre_Add(cx, Float16_Divide(Tre_Mul(v.x, f), depth, 0));
    v.y = Tre_Sub(cy, Float16_Divide(Tre_Mul(v.y, f), depth, 0));
  }
}

// Borrows slot 0 of the vertex buffer and leaves gVertexCount at 1, so it must not run between
// filling the buffer for a mesh and drawing it.
void Tre_GetScreenCoord(const TreVec3 *world, int32_t xy[2])
{
  Tre_WorldToCamera(world, &gVertexBuffer[0]);
  gVertexCount = 1;
  Tre_ProjectOnScreen();
  xy[0] = gVertexBuffer[0].x;
  xy[1] = gVertexBuffer[0].y;
}

void Tre_GetScreenCoordi(const TreVec3 *units, int32_t xy[2])
{
  const TreVec3 world = {Tre_Mul(units->x, 8), Tre_Mul(units->y, 8), Tre_Mul(units->z, 8)};
  Tre_GetScreenCoord(&world, xy);
}

void Tre_SetTransformPosition(TreTransform *t, const TreVec3 *pos) { t->position = *pos; }

void Tre_SetTransformRotation(TreTransform *t, int32_t a1, int32_t a2)
{
  // The mask wraps angles to 0 to 8191, negative ones too: -1 becomes 8191.
  const int32_t i1 = Tre_AngleIndex(a1 & 8191), i2 = Tre_AngleIndex(a2 & 8191);
  const int32_t s1 = gSin[i1], c1 = gCos[i1], s2 = gSin[i2], c2 = gCos[i2];
  int32_t *m = t->m;
  // Row by row, the product of a turn by a1 about x, applied first, and a turn by a2 about y.
  // Multiplying two Q9 factors gives Q18, hence the shifts by 9.
  m[0] = c2;
  m[1] = (s1 * s2) >> 9;
  m[2] = (s2 * c1) >> 9;
  m[3] = 0;
  m[4] = c1;
  m[5] = -s1;
  m[6] = -s2;
  m[7] = (s1 * c2) >> 9;
  m[8] = (c1 * c2) >> 9;
}

void Tre_ApplyRotation(const TreTransform *t, const TreVec3 *in, TreVec3 *out, int32_t count)
{
  for (int32_t i = 0; i < count; i++) {
    // Copied first, so in and out may be the same array.
    const TreVec3 p = in[i];
    out[i] = {Tre_RowDot(t->m, p.x, p.y, p.z), Tre_RowDot(t->m + 3, p.x, p.y, p.z),
              Tre_RowDot(t->m + 6, p.x, p.y, p.z)};
  }
}

void Tre_ApplyTranslation(const TreTransform *t, const TreVec3 *in, TreVec3 *out, int32_t count)
{
  const TreVec3 &pos = t->position;
  for (int32_t i = 0; i < count; i++)
    out[i] = {Tre_Add(in[i].x, pos.x), Tre_Add(in[i].y, pos.y), Tre_Add(in[i].z, pos.z)};
}

void Tre_ApplyTransform(const TreTransform *t, const TreVec3 *in, TreVec3 *out, int32_t count)
{
  // Rotation goes first, so the position itself is not rotated; the translation then works in
  // place on out.
  Tre_ApplyRotation(t, in, out, count);
  Tre_ApplyTranslation(t, out, out, count);
}

void Tre_CalcVertexShading(const TreVec3 *normals, int32_t n)
{
  const int32_t count = std::clamp(n, 0, gTreMaxVertices);
  const TreVec3 &l = gTreLibState.lightDir;
  const int32_t ambient = gTreLibState.ambient, diffuse = gTreLibState.diffuse;
  for (int32_t i = 0; i < count; i++) {
    const TreVec3 &nv = normals[i];
    // Negated because the light direction points away from the light: a normal facing it gives a
    // negative dot product. With ambient 100, diffuse 64 and a dot product of -256, f is 256 and
    // the shade 100 + 32 = 132.
    const int32_t f = Tre_Sub(0, Tre_Add(Tre_Add(Tre_Mul(nv.x, l.x), Tre_Mul(nv.y, l.y)), Tre_Mul(nv.z, l.z)));
    gShadeBuffer[i] = f <= 0 ? ambient : Tre_Add(ambient, Tre_Mul(diffuse, f) >> 9);
  }
}

void Tre_CalcFlatShading(int32_t n)
{
  const int32_t count = std::clamp(n, 0, gTreMaxVertices);
  std::fill(gShadeBuffer, gShadeBuffer + count, TRE_FULL_SHADE);
}
