// The route drawer: points, leg clipping, target picture and drawing.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "kernel/tasks/qmx.h"
#include "view3d/route/r3d_route.h"
#include "view3d/state/i3d_state.h"

// Keeps the active route as points with an outcode each against the terrain rectangle, and derives
// from them the clipped legs that get drawn. A new route or a new rectangle sets the outcodes
// first and then the legs, since clipping reads the codes. GetCurrentRoute turns metres from the
// shared record into such points and passes the target on. All of it works on this one unlocked
// object, and R3DDrawRoute draws nothing until R3DInit has run.
Route3D gRoute3D;

namespace {

constexpr uint16_t kTargetBlue = 0x001F, kWhite = 0xFFFF;

void Log(int32_t index)
{
  char text[96];
  std::snprintf(text, sizeof text, "*** Error R3DSetTarget: invalid input target index: %d\n", index);
  ut_PrintError(0, 1, 0, text);
}

// Exponent of the largest power of two not above `side`: 16 gives 4, 32 gives 5.
int32_t Bits(int32_t side)
{
  int32_t b = 0;
  while ((2 << b) <= side) ++b;
  return b;
}

void InitTexture(TreTexture *t, uint16_t *texels)
{
  t->width = R3D_MARKER_WIDTH;
  t->height = R3D_MARKER_HEIGHT;
  t->widthBits = Bits(R3D_MARKER_WIDTH);
  t->heightBits = Bits(R3D_MARKER_HEIGHT);
  t->texels = texels;
  t->mask = nullptr;
}

int32_t Axis(const TreVec3 &p, uint8_t bit) { return bit & (R3D_OUT_MIN_X | R3D_OUT_MAX_X) ? p.x : p.z; }

// Moves *end onto the boundary of `bit` by bisection between the leg's two
// current ends (the boundary lies between them, or on one of them).
void MoveOnto(TreVec3 *end, const TreVec3 &a, const TreVec3 &b, uint8_t bit)
{
  const Route3D &r = gRoute3D;
  const int32_t value = bit == R3D_OUT_MIN_X   ? r.minX
                        : bit == R3D_OUT_MAX_X ? r.maxX
                        : bit == R3D_OUT_MAX_Z ? r.maxZ
                                               : r.minZ;
  // Copies, because `end` points at one of the two leg ends that `a` and `b` refer to.
  TreVec3 low = Axis(a, bit) <= Axis(b, bit) ? a : b;
  TreVec3 high = Axis(a, bit) <= Axis(b, bit) ? b : a;
  if (Axis(low, bit) == value) {
    *end = low;
    return;
  }
  if (Axis(high, bit) == value) {
    *end = high;
    return;
  }
  // The boundary now lies strictly between the ends, so the midpoint does too and the span shrinks
  // until it hits. From -1600 to 1600 with the boundary at -800 the midpoints are 0, then -800. A
  // boundary outside the span would loop forever; ClipEnd's test rules that out.
  TreVec3 m{};
  for (;;) {
    // Sums in 64 bits: points far off the origin never wrap.
    m.x = static_cast<int32_t>((static_cast<int64_t>(low.x) + high.x) >> 1);
    m.z = static_cast<int32_t>((static_cast<int64_t>(low.z) + high.z) >> 1);
    const int32_t at = Axis(m, bit);
    if (at == value) break;
    if (at < value)
      low = m;
    else
      high = m;
  }
  *end = {m.x, high.y, m.z};
}

// Cuts one end side by side, taking its outcode anew after each move because it may still be out
// on the other axis. With bounds of 800, the leg (-1600, 0) to (0, 2400) in x, z has its first end
// moved to (-800, 1200), beyond max z like the other end, and clipping stops there.
void ClipEnd(R3DLeg *leg, int32_t which, uint8_t *code, uint8_t other)
{
  for (uint8_t bit : {R3D_OUT_MIN_X, R3D_OUT_MAX_X, R3D_OUT_MAX_Z, R3D_OUT_MIN_Z}) {
    if (!(*code & bit) || (*code & other)) continue;
    MoveOnto(&leg->end[which], leg->end[0], leg->end[1], bit);
    *code = R3DOutcode(&leg->end[which]);
  }
}

}  // namespace

uint8_t R3DOutcode(const TreVec3 *p)
{
  const Route3D &r = gRoute3D;
  uint8_t c = 0;
  // Strict comparisons: a point on the boundary counts as inside.
  if (p->z > r.maxZ)
    c = R3D_OUT_MAX_Z;
  else if (p->z < r.minZ)
    c = R3D_OUT_MIN_Z;
  if (p->x > r.maxX)
    c |= R3D_OUT_MAX_X;
  else if (p->x < r.minX)
    c |= R3D_OUT_MIN_X;
  return c;
}

void R3DClipRoute(void)
{
  Route3D &r = gRoute3D;
  for (int32_t i = 0; i + 1 < r.count; ++i) {
    uint8_t c0 = r.outcodes[i], c1 = r.outcodes[i + 1];
    r.legVisible[i] = 0;
    // Both ends beyond the same side: the leg can't cross the rectangle. Its old ends stay in
    // `legs`, so readers must test legVisible first.
    if (c0 & c1) continue;
    R3DLeg &leg = r.legs[i];
    leg.end[0] = r.points[i];
    leg.end[1] = r.points[i + 1];
    if (c0 | c1) {
      ClipEnd(&leg, 0, &c0, c1);
      ClipEnd(&leg, 1, &c1, c0);
    }
    r.legVisible[i] = (c0 == 0 && c1 == 0) ? 1 : 0;
  }
}

void R3DCreateTargetTxt(void)
{
  Route3D &r = gRoute3D;
  const uint16_t *marker = R3DMarkerPicture(r.target);
  const int16_t *mask = R3DMarkerInvMask();
  for (int32_t p = 0; p < R3D_MARKER_PIXELS; ++p) {
    // The white disc turns blue and the digits white; outside the disc, rows 0 to 16 become
    // background and the pin below is kept.
    const uint16_t inverted = marker[p] == kWhite ? kTargetBlue : kWhite;
    if (mask[p] == -1)
      r.targetPicture[p] = inverted;
    else
      r.targetPicture[p] = p < 17 * R3D_MARKER_WIDTH ? 0 : marker[p];
  }
  for (int32_t x = 0; x < R3D_MARKER_WIDTH; ++x) {
    r.targetPicture[x] = kTargetBlue;
    r.targetPicture[16 * R3D_MARKER_WIDTH + x] = kTargetBlue;
  }
  for (int32_t y = 0; y <= 16; ++y) {
    r.targetPicture[y * R3D_MARKER_WIDTH] = kTargetBlue;
    r.targetPicture[y * R3D_MARKER_WIDTH + R3D_MARKER_WIDTH - 1] = kTargetBlue;
  }
}

int32_t R3DInit(void)
{
  Route3D &r = gRoute3D;
  std::memset(r.points, 0, sizeof r.points);
  r.count = 0;
  r.target = 0;
  r.minZ = r.maxZ = r.maxX = r.minX = 0;
  r.status = R3D_STATUS_NONE;
  std::memset(r.legVisible, 0, sizeof r.legVisible);
  for (int32_t i = 0; i < R3D_POINTS; ++i) InitTexture(&r.markers[i], const_cast<uint16_t *>(R3DMarkerPicture(i)));
  InitTexture(&r.targetTexture, r.targetPicture);
  R3DCreateTargetTxt();
  r.initialised = 1;
  return 0;
}

void R3DSetRoute(const TreVec3 *points, int32_t n)
{
  Route3D &r = gRoute3D;
  r.count = n < 0 ? 0 : n > R3D_POINTS ? R3D_POINTS : n;
  for (int32_t i = 0; i < r.count; ++i) {
    r.points[i] = points[i];
    r.outcodes[i] = R3DOutcode(&points[i]);
  }
  R3DClipRoute();
}

void R3DSetBounds(int32_t maxX, int32_t minZ, int32_t minX, int32_t maxZ)
{
  Route3D &r = gRoute3D;
  // Metres to eighths: 100 becomes 800.
  const int32_t v[4] = {minZ * 8, maxZ * 8, maxX * 8, minX * 8};
  if (v[0] == r.minZ && v[1] == r.maxZ && v[2] == r.maxX && v[3] == r.minX) return;
  r.minZ = v[0], r.maxZ = v[1], r.maxX = v[2], r.minX = v[3];
  for (int32_t i = 0; i < r.count; ++i) r.outcodes[i] = R3DOutcode(&r.points[i]);
  // Legs are cut again from the full points, not from earlier cuts, so a grown rectangle brings
  // back what was clipped.
  R3DClipRoute();
}

void R3DChangeRouteHeight(int32_t height)
{
  Route3D &r = gRoute3D;
  // Outcodes ignore y, so a new height needs no clipping, only the visible legs' copies changed.
  for (int32_t i = 0; i < r.count; ++i) r.points[i].y = height;
  for (int32_t i = 0; i + 1 < r.count; ++i)
    if (r.legVisible[i]) r.legs[i].end[0].y = r.legs[i].end[1].y = height;
}

void R3DSetStatus(int32_t status) { gRoute3D.status = status; }

void R3DSetTarget(int32_t index)
{
  // Stored even when out of range: drawing compares it with points 1 to 99, so 0 or 100 highlights
  // nothing.
  gRoute3D.target = index;
  if (index >= 1 && index <= R3D_POINTS - 1 && gRoute3D.initialised)
    R3DCreateTargetTxt();
  else
    Log(index);
}

void R3DGoToNext(void)
{
  const int32_t old = gRoute3D.target;
  gRoute3D.target = old + 1;
  if (old >= 0 && old <= R3D_POINTS - 2 && gRoute3D.initialised)
    R3DCreateTargetTxt();
  else
    Log(gRoute3D.target);
}

void R3DDrawRoute(int32_t fix)
{
  Route3D &r = gRoute3D;
  if (!r.initialised) return;
  Tre_SetColor(kTargetBlue);
  if (r.count == 0) return;
  TreTexture *bound = Tre_GetTexture();
  const bool targeted = r.status == R3D_STATUS_TARGET && fix;
  if (r.outcodes[0] == 0) {
    Tre_SetTexture(&r.markers[0]);
    Tre_DrawBillBoardWithTrasp(r.points[0].x, r.points[0].y, r.points[0].z, 0, 0, 0);
  }
  for (int32_t i = 0; i + 1 < r.count; ++i) {
    if (!r.legVisible[i]) continue;
    // Leg i ends at point i + 1, so target 3 thickens leg 2.
    if (targeted && i + 1 == r.target)
      Tre_Draw3DLine2_Solid(r.legs[i].end);
    else
      Tre_Draw3DLine_Solid(r.legs[i].end);
  }
  for (int32_t i = 1; i < r.count; ++i) {
    if (r.outcodes[i] != 0) continue;
    Tre_SetTexture(targeted && i == r.target ? &r.targetTexture : &r.markers[i]);
    Tre_DrawBillBoardWithTrasp(r.points[i].x, r.points[i].y, r.points[i].z, 0, 0, -7);
  }
  Tre_SetTexture(bound);
}

int32_t GetCurrentRoute(int32_t originX, int32_t originY, int32_t force, int32_t routeHeight)
{
  int32_t applied = 0;
  static int32_t points[I3D_ROUTE_POINTS][2];
  int32_t count = 0;
  if (Db3dGetRoute(&count, points, force)) {
    TreVec3 route[R3D_POINTS];
    // `route` holds R3D_POINTS entries, so the count is cut before the loop fills it.
    if (count > R3D_POINTS) count = R3D_POINTS;
    for (int32_t i = 0; i < count; ++i) {
      const int32_t x = I3D_DateLineX(points[i][0]);
      // z runs south: from origin (1000, 2000), a point at (1010, 1990) becomes x 80, z 80. The
      // height is in eighths already.
      route[i] = {(x - originX) * 8, routeHeight, (originY - points[i][1]) * 8};
    }
    R3DSetRoute(route, count);
    applied = 1;
  }
  int32_t target = -1;
  if (Db3dGetTargetWaypoint(&target, force)) {
    // -1 means no target; the old index stays, and the status alone stops the highlight.
    if (target == -1) {
      R3DSetStatus(R3D_STATUS_NONE);
    } else {
      R3DSetStatus(R3D_STATUS_TARGET);
      R3DSetTarget(target);
    }
    applied = 1;
  }
  return applied;
}
