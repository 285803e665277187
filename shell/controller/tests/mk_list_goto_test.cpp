// ENTER on a row of the goto-mark list: the menu closes and the goto to the
// marker starts from the status the list was opened from.
#include <gtest/gtest.h>

#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "menus/menubar/mm_dialog.h"
#include "userdata/marks/mk_editor.h"
#include "userdata/marks/mk_marks.h"
#include "userdata/routes/tests/rt_route_world.h"
#include "userdata/ud_menu_services.h"
#include "userdata/ud_status_services.h"

TEST(MarkListGoto, EnterOnAMarkerGoesBackToPlanningAndFollowsALegToIt)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  RouteWorld w;
  FrontEndDB *ctx = w.ctx;
  ctx->routeEditState = 1;
  ctx->prevRouteEditState = 1;
  fe_MarkerInfoInit();
  ASSERT_EQ(QMX_SUCCESS, fe_InitMarkerAddInfo());
  ctx->markerDisplay = 2;
  int32_t placed = 0;
  ASSERT_EQ(QMX_SUCCESS, mk_PlaceMarker(ctx, MeterPos{1000, 0}, "HOME    ", MK_SHAPE_HOME, MK_HOME_COLOUR, &placed));
  ASSERT_EQ(QMX_SUCCESS, mk_PlaceMarker(ctx, MeterPos{5000, 3000}, "MARK0001", 1, 9, &placed));
  ASSERT_EQ(1, placed);
  RouteWorld::Backups();

  // The list opened from the plan status; down to the first row (HOME),
  // down to MARK0001, ENTER.
  ctx->prevStatus = FE_ST_PLAN;
  ctx->status = FE_ST_DIALOG;
  ctx->dialog.id = 1;
  ASSERT_EQ(QMX_SUCCESS, gm_MARK_Open(ctx));
  for (int i = 0; i < 2; ++i) {
    ctx->dialog.moveDir = 2;
    ASSERT_EQ(QMX_SUCCESS, gm_MARK_Move(ctx));
  }
  ASSERT_EQ(QMX_SUCCESS, gm_MARK_Confirm(ctx));
  EXPECT_EQ(FE_ST_PLAN, ctx->status);
  EXPECT_EQ(FE_ST_DIALOG, ctx->prevStatus);
  EXPECT_EQ(0, ctx->dialog.id);
  ASSERT_EQ(2, rt_PointCount());
  EXPECT_EQ(5000, rt_Point(1)->position.x);
  EXPECT_EQ(3000, rt_Point(1)->position.y);
  EXPECT_EQ(1, w.TargetIndex());
  ipc_EndRun();
}
