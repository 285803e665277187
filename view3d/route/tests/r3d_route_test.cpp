// The route drawer: outcodes, leg clipping, the target picture and the
// feeder from the 3D data record.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "view3d/route/r3d_route.h"
#include "view3d/state/i3d_state.h"

namespace {

// Checks the route drawer through its shared state: each test starts from a fresh R3DInit, sets a
// route, target or rectangle, and reads the results straight out of gRoute3D. Nothing is
// rasterised; the target picture is compared pixel by pixel in memory. The last test fills the 3D
// data record and lets GetCurrentRoute carry it over.
class RouteTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(0, R3DInit()); }
  // A rectangle of -100..100 m each way: -800..800 eighths.
  static void Square() { R3DSetBounds(100, -100, -100, 100); }
};

// R3DInit leaves all four bounds at 0, so the first leg is rejected by its shared max x bit. The
// last leg has no shared bit: its first end is moved onto (0, 0, -8), which is still beyond min z,
// so it stays hidden as well.
TEST_F(RouteTest, BeforeTheFirstRectangleOnlyTheOriginIsInside)
{
  const TreVec3 points[] = {{80, 0, 0}, {80, 0, 80}, {-8, 0, 0}, {0, 0, -8}};
  R3DSetRoute(points, 4);
  EXPECT_EQ(R3D_OUT_MAX_X, gRoute3D.outcodes[0]);
  EXPECT_EQ(R3D_OUT_MAX_X | R3D_OUT_MAX_Z, gRoute3D.outcodes[1]);
  EXPECT_EQ(R3D_OUT_MIN_X, gRoute3D.outcodes[2]);
  EXPECT_EQ(R3D_OUT_MIN_Z, gRoute3D.outcodes[3]);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(0, gRoute3D.legVisible[i]) << i;
  const TreVec3 origin[] = {{0, 0, 0}};
  R3DSetRoute(origin, 1);
  EXPECT_EQ(0, gRoute3D.outcodes[0]);
}

TEST_F(RouteTest, LegsClippedToTheRectangle)
{
  // Cuts fall at 800 eighths either way. A leg that only touches the boundary still counts as
  // visible: from 800 to 1600 it shrinks to a leg with both ends at 800.
  Square();
  const struct {
    const char *what;
    TreVec3 a, b;
    bool visible;
    TreVec3 ca, cb;  // the clipped ends when visible
  } cases[] = {
      {"inside", {-100, 5, 10}, {200, 5, -30}, true, {-100, 5, 10}, {200, 5, -30}},
      {"both beyond max x", {900, 0, 0}, {1600, 0, 400}, false, {}, {}},
      {"cut at both sides", {-1600, 0, 0}, {1600, 0, 0}, true, {-800, 0, 0}, {800, 0, 0}},
      {"cut at both sides in z", {0, 0, 2400}, {0, 0, -1600}, true, {0, 0, 800}, {0, 0, -800}},
      {"end on the boundary", {800, 0, 0}, {1600, 0, 0}, true, {800, 0, 0}, {800, 0, 0}},
      {"cut at one side", {-1600, 0, 400}, {0, 0, 400}, true, {-800, 0, 400}, {0, 0, 400}},
      {"passes beside the corner", {-1600, 0, 0}, {0, 0, 2400}, false, {}, {}},
  };
  for (const auto &c : cases) {
    const TreVec3 points[] = {c.a, c.b};
    R3DSetRoute(points, 2);
    ASSERT_EQ(c.visible, gRoute3D.legVisible[0] != 0) << c.what;
    if (!c.visible) continue;
    for (int e = 0; e < 2; ++e) {
      const TreVec3 &got = gRoute3D.legs[0].end[e], &want = e ? c.cb : c.ca;
      EXPECT_EQ(want.x, got.x) << c.what << " end " << e;
      EXPECT_EQ(want.z, got.z) << c.what << " end " << e;
    }
  }
}

TEST_F(RouteTest, LongRoutesKeepTheirFirstHundredPoints)
{
  std::vector<TreVec3> points(150);
  for (size_t i = 0; i < points.size(); ++i) points[i] = {static_cast<int32_t>(i), 0, 0};
  R3DSetRoute(points.data(), 150);
  EXPECT_EQ(100, gRoute3D.count);
  EXPECT_EQ(99, gRoute3D.points[99].x);
  // The height is taken as it is, in eighths, with no scaling.
  R3DChangeRouteHeight(-24);
  EXPECT_EQ(-24, gRoute3D.points[42].y);
}

TEST_F(RouteTest, TargetPictureInvertedAndFramed)
{
  R3DSetTarget(3);
  const uint16_t *marker = R3DMarkerPicture(3);
  const int16_t *mask = R3DMarkerInvMask();
  int digits = 0;
  for (int p = 0; p < R3D_MARKER_PIXELS; ++p) {
    const int x = p % 16, y = p / 16;
    const uint16_t got = gRoute3D.targetPicture[p];
    // The frame is tested first: its pixels lie off the disc and would otherwise be expected as
    // background.
    if (y <= 16 && (y == 0 || y == 16 || x == 0 || x == 15))
      EXPECT_EQ(0x001F, got) << x << "," << y;
    else if (mask[p] == -1)
      EXPECT_EQ(marker[p] == 0xFFFF ? 0x001F : 0xFFFF, got) << x << "," << y;
    else
      EXPECT_EQ(y <= 16 ? 0 : marker[p], got) << x << "," << y;
    // Dark blue inside the mask can only be a digit, as the outline lies outside it; the 3 has 10
    // such pixels. Without this count a blank disc would pass the comparisons above.
    digits += mask[p] == -1 && marker[p] == 0x0010;
  }
  EXPECT_GT(digits, 5);  // the number is on the disc
  // Invalid targets keep the index but leave the old picture.
  std::vector<uint16_t> before(gRoute3D.targetPicture, gRoute3D.targetPicture + R3D_MARKER_PIXELS);
  // The nearest values on either side of the valid 1 to 99.
  for (int32_t bad : {0, 100}) {
    R3DSetTarget(bad);
    EXPECT_EQ(bad, gRoute3D.target);
    EXPECT_EQ(0, std::memcmp(before.data(), gRoute3D.targetPicture, sizeof gRoute3D.targetPicture)) << bad;
  }
}

TEST_F(RouteTest, FeederHandsOverRouteAndTarget)
{
  Db3dInit();
  gDatasetType = 0;
  const int32_t route[2][2] = {{1000, 2000}, {1010, 1990}};
  // The record is filled under its mutex, which is released again before the feeder runs.
  pthread_mutex_lock(&gDb3d.mutex);
  std::memcpy(gDb3d.route, route, sizeof route);
  gDb3d.routeCount = 2;
  gDb3d.routeChanged = 1;
  gDb3d.targetWaypoint = 1;
  gDb3d.targetChanged = 1;
  pthread_mutex_unlock(&gDb3d.mutex);
  EXPECT_EQ(1, GetCurrentRoute(1000, 2000, 0, 40));
  ASSERT_EQ(2, gRoute3D.count);
  // (1010 - 1000) * 8 in x and (2000 - 1990) * 8 in z, as z grows southwards.
  EXPECT_EQ(80, gRoute3D.points[1].x);
  EXPECT_EQ(40, gRoute3D.points[1].y);
  EXPECT_EQ(80, gRoute3D.points[1].z);
  EXPECT_EQ(R3D_STATUS_TARGET, gRoute3D.status);
  EXPECT_EQ(1, gRoute3D.target);
  EXPECT_EQ(0, GetCurrentRoute(1000, 2000, 0, 40));  // nothing changed
  // An emptied route reaches the drawer empty.
  pthread_mutex_lock(&gDb3d.mutex);
  gDb3d.routeCount = 0;
  gDb3d.routeChanged = 1;
  pthread_mutex_unlock(&gDb3d.mutex);
  // An empty route still counts as applied: the change decides the result, not the number of
  // points.
  EXPECT_EQ(1, GetCurrentRoute(1000, 2000, 0, 40));
  EXPECT_EQ(0, gRoute3D.count);
}

}  // namespace
