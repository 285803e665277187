// The ship's track over the chart: the simulator's ship of the host tree's
// script (101 degrees at 12 knots, then 150 degrees at 9 knots; ten
// minutes of each here), dead-reckoned by the simulator's own model, handed to the front
// end fix by fix in the navigation status with the view following. Its
// place on the chart (chart-area pixel plus the view's origin) must run in
// straight lines along both courses: Mercator is conformal, so a course over
// the ground is the same angle on the chart.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "backend/testmodes/dc_simul.h"
#include "chart/maps/ctk2r_context.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/chartscreen/fe_ship.h"
#include "shell/controller/tests/fe_chart_world.h"
#include "kernel/navmaths/nv_position.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"

namespace {

struct ChartPoint {
  double x, north;  // chart-area pixels (y grows upwards) from a fixed point
};

// Bearing of b from a on the chart, degrees clockwise from north.
double Bearing(const ChartPoint &a, const ChartPoint &b)
{
  const double deg = std::atan2(b.x - a.x, b.north - a.north) * 180.0 / M_PI;
  return deg < 0 ? deg + 360.0 : deg;
}

// Largest distance of the points from the line through the first and last.
double Wander(const std::vector<ChartPoint> &p)
{
  const ChartPoint &a = p.front(), &b = p.back();
  const double len = std::hypot(b.x - a.x, b.north - a.north);
  double worst = 0.0;
  for (const ChartPoint &q : p)
    worst = std::max(worst, std::fabs((b.x - a.x) * (a.north - q.north) - (a.x - q.x) * (b.north - a.north)) / len);
  return worst;
}

TEST(ShipTrack, FollowsTheSimulatorsCoursesOverTheChart)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  // Over-zoom lets the base map show a mile across, so that a minute's run
  // is several pixels.
  fe_PCONST_OverzoomON(w.db);
  SimulationScenario sc{};
  sc.latitude = {44, 23.3, 'N'};
  sc.longitude = {8, 56.0, 'E'};
  SimulationParameters p{};
  const auto place = [&] {
    const DegrPos d = {dc_LatToDouble(&sc.latitude), dc_LongToDouble(&sc.longitude)};
    MeterPos m{};
    ASSERT_EQ(QMX_SUCCESS, nv_DegrToMeter(&d, &m));
    ctx->ship.latitude = d.latitude;
    ctx->ship.longitude = d.longitude;
    ctx->ship.x = m.x;
    ctx->ship.y = m.y;
    ctx->live.cog = p.heading;
  };
  p.heading = 101;
  p.shipSpeed = 12.0;
  place();
  ctx->status = FE_ST_NAVIGATION;
  ctx->prevStatus = FE_ST_PLAN;
  ctx->fixState = 4;
  ctx->live.cogValid = 1;
  const MeterPos anchor = {ctx->ship.x, ctx->ship.y};
  ASSERT_EQ(FE_VIEW_CHANGED, fe_ZoomUpDownRequest(ctx, 2, 1.0));
  ChartWorld::Requests();

  // The ship's place on the chart after each minute's fix.
  const auto onChart = [&] {
    int32_t inside = 0;
    EXPECT_EQ(QMX_SUCCESS, fe_CalcsShipPosition(ctx, &inside));
    EXPECT_EQ(1, inside) << "the view follows the ship";
    // Against a fixed point of the chart drawn the same way: the view may
    // have moved under the ship since the last fix.
    GrPoint fixed{};
    EXPECT_EQ(QMX_SUCCESS, fe_SUB_MeterToRelPixel(&anchor, &fixed));
    return ChartPoint{double(ctx->ship.screenX - fixed.x), double(ctx->ship.screenY - fixed.y)};
  };
  std::vector<ChartPoint> legs[2];
  int32_t pans = 0;
  const int32_t zoom = KT2MapContext.zoomShift;
  for (int leg = 0; leg < 2; ++leg) {
    if (leg == 1) {
      p.heading = 150;
      p.shipSpeed = 9.0;
      legs[1].push_back(legs[0].back());
    } else {
      legs[0].push_back(onChart());
    }
    for (int minute = 0; minute < 10; ++minute) {
      for (int s = 0; s < 60; ++s) {
        dc_Get_Latitude(&sc, &p);
        dc_Get_Longitude(&sc, &p);
      }
      place();
      ASSERT_EQ(QMX_SUCCESS, fe_UpdateShipCursor(ctx, 0));
      pans += ChartWorld::Requests().empty() ? 0 : 1;
      ASSERT_EQ(zoom, KT2MapContext.zoomShift) << "one scale all along";
      legs[leg].push_back(onChart());
    }
  }
  EXPECT_GT(pans, 0) << "the view moved with the ship";
  const double courses[2] = {101.0, 150.0};
  for (int leg = 0; leg < 2; ++leg) {
    const double run =
        std::hypot(legs[leg].back().x - legs[leg].front().x, legs[leg].back().north - legs[leg].front().north);
    EXPECT_GT(run, 100.0) << "leg " << leg;
    EXPECT_NEAR(courses[leg], Bearing(legs[leg].front(), legs[leg].back()), 1.0) << "leg " << leg;
    EXPECT_LT(Wander(legs[leg]), 1.5) << "leg " << leg << ": a straight line";
    for (size_t i = 1; i < legs[leg].size(); ++i)
      EXPECT_NEAR(courses[leg], Bearing(legs[leg][i - 1], legs[leg][i]), 4.0) << "leg " << leg << " minute " << i;
  }
  for (int leg = 0; leg < 2; ++leg)
    std::printf("leg %d: %.2f degrees on the chart over %.0f pixels, %.2f pixels off a straight line\n", leg,
                Bearing(legs[leg].front(), legs[leg].back()),
                std::hypot(legs[leg].back().x - legs[leg].front().x, legs[leg].back().north - legs[leg].front().north),
                Wander(legs[leg]));
  ipc_EndRun();
}

}  // namespace
