// The terrain camera: position, view direction, field of view and the
// level-of-detail tuning, with four frustum planes in integer arithmetic and
// the visibility tests of tiles and supertiles.
#include <cmath>
#include <cstdlib>

#include "imaging/terrain/dam_bytes.h"
#include "imaging/terrain/dam_records.h"

namespace dam {

DamCamera gDamCamera;
// A full turn is 512 steps and 64 stands for 1.0, so entry 128 (90 degrees) has sine 64 and cosine
// 0.
int32_t sinTable[512];
int32_t cosTable[512];

namespace {

bool sTablesBuilt = false;

// Halves go away from zero, 2.5 to 3 and -2.5 to -3, which keeps the tables symmetric about zero.
int32_t RoundAway(double v) { return (int32_t)(v >= 0 ? std::floor(v + 0.5) : std::ceil(v - 0.5)); }

// A unit-vector component in sixty-fourths (single precision product).
int32_t Sixtyfourths(float v)
{
  float p = v * 64.0f;
  return p > 0 ? dam_TruncSat(p + 0.5f) : dam_TruncSat(p - 0.5f);
}

void Normalise(float *x, float *y, float *z)
{
  double length = std::sqrt((double)*x * *x + (double)*y * *y + (double)*z * *z);
  // A zero vector has no direction and is left as it is, which also avoids dividing by zero.
  if (length == 0.0 || length == 1.0) return;
  float k = (float)(1.0 / length);
  *x *= k;
  *y *= k;
  *z *= k;
}

}  // namespace

// Must run before DamCamera_SetViewDirection: with empty tables all four planes would be zero.
// Later calls return at once.
void InitCosSinTables(void)
{
  if (sTablesBuilt) return;
  for (int32_t i = 0; i < 512; i++) {
    double a = 2.0 * M_PI * i / 512.0;
    sinTable[i] = RoundAway(64.0 * std::sin(a));
    cosTable[i] = RoundAway(64.0 * std::cos(a));
  }
  sTablesBuilt = true;
}

void DamCamera_DamCamera(DamCamera *c)
{
  c->posX = 0;
  c->posY = 0;
  c->posZ = 2000;
  c->relX = c->relY = c->relZ = 0;
  c->dirX = 0;
  c->dirY = 64;
  c->dirZ = 0;
  // Half angles in table steps: 43 is about 30.2 degrees and 21 about 14.8.
  c->halfH = 43;
  c->halfV = 21;
  c->exaggeration = 64;
  c->screenError = 24;
  c->projection = 4800;
  c->light[0] = 1.0f;
  c->light[1] = -1.0f;
  c->light[2] = 1.0f;
  Normalise(&c->light[0], &c->light[1], &c->light[2]);
  c->worldScale = 256;
}

// Builds four outward plane normals through the camera position from the view direction d, the
// level side vector s and their cross product u. The half angles are read here, so a change to
// them takes effect with the next call. Looking along +y with the default angles, s is (64, 0, 0),
// u is (0, 0, 64) and the side planes become (-14, -8, 0) and (13, -8, 0).
void DamCamera_SetViewDirection(DamCamera *c, float x, float y, float z)
{
  float dx = x, dy = y, dz = z;
  Normalise(&dx, &dy, &dz);
  const int32_t d[3] = {Sixtyfourths(dx), Sixtyfourths(dy), Sixtyfourths(dz)};
  c->dirX = d[0];
  c->dirY = d[1];
  c->dirZ = d[2];
  float sx = y, sy = -x, sz = 0.0f;
  Normalise(&sx, &sy, &sz);
  const int32_t s[3] = {Sixtyfourths(sx), Sixtyfourths(sy), 0};
  // The product of two values in sixty-fourths is shifted by 6 to be in sixty-fourths again.
  const int32_t u[3] = {(s[1] * d[2]) >> 6, (-s[0] * d[2]) >> 6, (s[0] * d[1] - s[1] * d[0]) >> 6};
  const int32_t h = c->halfH & 511, v = c->halfV & 511;
  const int32_t sh = sinTable[h], ch = cosTable[h], sv = sinTable[v], cv = cosTable[v];
  for (int32_t k = 0; k < 3; k++) {
    // Shifting by 8 leaves normals about 16 long (64 x 64 / 256); the radius in
    // DamCamera_BoxIsInViewFrustum carries the same factor.
    c->planes[0][k] = (-sh * d[k] - ch * s[k]) >> 8;
    c->planes[1][k] = (-sh * d[k] + ch * s[k]) >> 8;
    c->planes[2][k] = (-sv * d[k] + cv * u[k]) >> 8;
    c->planes[3][k] = (-sv * d[k] - cv * u[k]) >> 8;
  }
}

void DamCamera_SetLightDir(DamCamera *c, float x, float y, float z)
{
  c->light[0] = x;
  c->light[1] = y;
  c->light[2] = z;
  double length = std::sqrt((double)(x * x) + (double)(y * y) + (double)(z * z));
  if (length == 0.0 || length == 1.0) return;
  float k = (float)(1.0 / length);
  for (float &l : c->light) l *= k;
}

// Tests a sphere around the box, so a box near an edge can pass although it is outside. The radius
// is 16 times its true scale, like the normals: 91 / 4 is about 16 times the square root of 2, and
// hx 100 with hz 0 gives 2275.
int32_t DamCamera_BoxIsInViewFrustum(const DamCamera *c, const int32_t centre[3], int32_t hx, int32_t hy, int32_t hz,
                                     int32_t limit)
{
  // A box without area is not visible, and hx is a divisor below.
  if (hx == 0 || hy == 0) return 0;
  // The bounding radius of a damaged tile's box (heights near 2^31) runs
  // past 64 bits: it is taken in 128 and held to +-2^62, beyond any
  // distance between two 32-bit positions.
  const __int128 wide = ((__int128)hx + 128 * ((__int128)hz * hz / hx)) * 91 >> 2;
  constexpr int64_t kFar = (int64_t)1 << 62;
  const int64_t r = wide > kFar ? kFar : wide < -kFar ? -kFar : (int64_t)wide;
  const int64_t delta[3] = {(int64_t)centre[0] - c->posX, (int64_t)centre[1] - c->posY, (int64_t)centre[2] - c->posZ};
  for (const auto &plane : c->planes) {
    int64_t dot = plane[0] * delta[0] + plane[1] * delta[1] + plane[2] * delta[2];
    // Normals point outward, so the box is rejected once its whole sphere lies beyond one plane.
    if (dot > r) return 0;
  }
  // Distance is the sum of the three axis differences; a limit of 0 or less turns this test off.
  if (limit > 0 && std::llabs(delta[0]) + std::llabs(delta[1]) + std::llabs(delta[2]) - r > limit) return 0;
  return 1;
}

namespace {

int32_t ExtentIsInViewFrustum(const DamCamera *c, const DamExtentFix &e, int32_t limit)
{
  const int64_t ex = c->exaggeration;
  const int32_t centre[3] = {(int32_t)(((int64_t)e.x0 + e.x1) >> 1), (int32_t)(((int64_t)e.y0 + e.y1) >> 1),
                             dam_TruncSat((double)((ex * ((int64_t)e.minZ + e.maxZ)) >> 4))};
  const int32_t hx = (int32_t)(((int64_t)e.x1 - e.x0) >> 1);
  const int32_t hy = (int32_t)(((int64_t)e.y1 - e.y0) >> 1);
  // hz is a sixteenth of the half height in the scale of the centre, which the factor 128 in the
  // radius makes up for. With exaggeration 64 and heights 80 to 240 the centre is at 1280, the
  // half height is 640 and hz is 40.
  const int32_t hz = dam_TruncSat((double)((((int64_t)e.maxZ - e.minZ) * ex) >> 8));
  return DamCamera_BoxIsInViewFrustum(c, centre, hx, hy, hz, limit);
}

}  // namespace

int32_t DamCamera_TileIsInViewFrustum(const DamCamera *c, int32_t tile, int32_t limit)
{
  if (!DatasetMgr_ValidTile(&gDatasetMgr, tile)) return 0;
  // Integer extents are worked out on first use and kept until a dataset is opened again.
  if (!gDatasetMgr.tileFix[tile].ready) DatasetMgr_InitTileInfoFix(&gDatasetMgr, tile);
  return ExtentIsInViewFrustum(c, gDatasetMgr.tileFix[tile], limit);
}

int32_t DamCamera_SuperTileIsInViewFrustum(const DamCamera *c, int32_t supertile, int32_t limit)
{
  if (supertile < 0 || supertile >= gDatasetMgr.supertileCount) return 0;
  if (!gDatasetMgr.supertileFix[supertile].ready) DatasetMgr_InitSupertileInfoFix(&gDatasetMgr, supertile);
  return ExtentIsInViewFrustum(c, gDatasetMgr.supertileFix[supertile], limit);
}

// Returns the number of tiles written. It stops quietly at max, so a result equal to max may be
// incomplete. With supertiles, a rejected one skips the tests of all its tiles.
int32_t DamCamera_GetTilesInViewFrustum(const DamCamera *c, int32_t limit, int32_t out[], int32_t max)
{
  const DatasetMgr *m = &gDatasetMgr;
  int32_t written = 0;
  if (max <= 0) return 0;
  if (m->supertileCount == 0) {
    for (int32_t t = 0; t < m->tileCount && written < max; t++)
      if (DamCamera_TileIsInViewFrustum(c, t, limit)) out[written++] = t;
    return written;
  }
  for (int32_t s = 0; s < m->supertileCount && written < max; s++) {
    const DamSupertileRecord &st = m->supertiles[s];
    if (st.tileCount == 0 || !DamCamera_SuperTileIsInViewFrustum(c, s, limit)) continue;
    // The supertile's range was checked against the tile count at open.
    const int32_t first = st.firstTileBase + st.firstTileOffset;
    for (int32_t k = 0; k < st.tileCount && written < max; k++)
      if (DamCamera_TileIsInViewFrustum(c, first + k, limit)) out[written++] = first + k;
  }
  return written;
}

}  // namespace dam
