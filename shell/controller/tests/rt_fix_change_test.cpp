// The route on a change of the fix: planning from the ship starts with the
// fix and ends without it, the followed leg is withdrawn with the target
// kept, and a tide or current spot window goes with the ship.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "frontend/bedata/fe_bedata.h"
#include "frontend/status/fe_status.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "shell/controller/fe_fix_status.h"
#include "userdata/routes/tests/rt_route_world.h"

namespace {

TEST(RouteOnFixChange, PlanningTargetAndSpotFollowTheFix)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  struct Case {
    const char *what;
    int32_t status, prevStatus, editState, spot;
    bool route;  // a route of three points, following point 1
    int32_t fixBefore, fixAfter;
    int32_t wantEditState, wantFollow, wantSpot;
    bool wantNoLeg;  // the engine told to follow no leg
  };
  const Case cases[] = {
      {"planning from the ship ends", FE_ST_PLAN, FE_ST_NAVIGATION, 2, 1, false, 4, 6, 1, 1, 1, false},
      {"a dialog over the plan starts it", FE_ST_DIALOG, FE_ST_PLAN, 1, 1, false, 6, 4, 2, 1, 1, false},
      {"a dialog over navigation waits", FE_ST_DIALOG, FE_ST_NAVIGATION, 1, 1, false, 6, 4, 1, 1, 1, false},
      {"the leg goes, the target stays", FE_ST_PLAN, FE_ST_NAVIGATION, 2, 1, true, 4, 6, 2, 3, 1, true},
      {"the tide spot closes", FE_ST_PLAN, FE_ST_NAVIGATION, 1, 6, false, 5, 6, 1, 1, 1, false},
      {"the current spot closes", FE_ST_PLAN, FE_ST_NAVIGATION, 1, 7, false, 4, 1, 1, 1, 1, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    RouteWorld w;
    FrontEndDB *ctx = w.ctx;
    if (c.route) {
      w.Plan({{10000, 0}, {20000, 0}});
      ASSERT_EQ(1, w.TargetIndex());
      ASSERT_EQ(2, ctx->followMode);
    }
    w.Follows();
    ctx->status = c.status;
    ctx->prevStatus = c.prevStatus;
    ctx->routeEditState = c.editState;
    ctx->spotState = c.spot;
    ctx->inputStatus = ctx->prevInputStatus = 2;
    ctx->prevFixState = c.fixBefore;
    ctx->fixState = c.fixAfter;
    ASSERT_FALSE(qmx_IsFatal(fe_GpsStatusVarMgm(ctx)));
    EXPECT_EQ(c.wantEditState, ctx->routeEditState);
    EXPECT_EQ(c.wantFollow, ctx->followMode);
    EXPECT_EQ(c.wantSpot, ctx->spotState);
    if (c.route) {
      EXPECT_EQ(1, w.TargetIndex());
    }
    const auto follows = w.Follows();
    if (c.wantNoLeg) {
      EXPECT_EQ((std::vector<std::array<int32_t, 10>>{w.NoLeg()}), follows);
    }
  }
}

}  // namespace
