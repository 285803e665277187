// The automatic zoom of the route view keeps the next route point on the
// screen once the target is less than an hour away at the ship's speed.
#include <gtest/gtest.h>

#include "frontend/chartscreen/fe_screen.h"
#include "frontend/chartscreen/fe_view_request.h"
#include "shell/ui/tests/wm_pages_fixture.h"

namespace {

class AutoZoomNextPoint : public PageFixture {};

TEST_F(AutoZoomNextPoint, TheNextPointJoinsWithinTheHourAtTheShipsSpeed)
{
  PAGE_START();
  const struct {
    double targetLat, sog;
    int32_t sogValid, points;
  } cases[] = {
      {44.3833, 10.0, 1, 3},  // 5 NM at 10 kn: 30 minutes
      {44.4667, 10.0, 1, 3},  // 10 NM: 1 h 0 min
      {44.6333, 10.0, 1, 2},  // 20 NM: 2 hours
      {44.3016, 10.0, 1, 2},  // 0.1 NM: under a minute
      {44.3833, 10.0, 0, 2},  // no valid speed: no time to go
  };
  for (const auto &c : cases) {
    Fix(44.30, 8.80, 0.0, c.sog);
    ctx.nav.last[BE_KIND_FIX].fix.sogFlag = static_cast<uint32_t>(c.sogValid);
    RTMShapePoint *target = Point(c.targetLat, 8.80);
    Point(c.targetLat, 9.00);
    ctx.route.RouteTarget = target;
    MeterPos points[FE_VIEW_POINTS]{};
    int32_t count = 0;
    ASSERT_EQ(QMX_SUCCESS, fe_SUB_LoadAutoZoomArgs(&ctx, 1, points, &count));
    EXPECT_EQ(c.points, count) << "target at " << c.targetLat << ", speed valid " << c.sogValid;
  }
}

}  // namespace
