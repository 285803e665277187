// The object-information key coder of the plan status: the joystick's ENTER
// opens the list under the cursor, the open boxes take the keys, and a key
// the list does not take closes it and goes on to the plan status; every key
// the coder sees stops the plan status's quiet period.
#include <gtest/gtest.h>

#include "chartdraw/objinfo/xp_infowin.h"
#include "frontend/chartscreen/fe_cursor.h"
#include "frontend/keys/fe_keys.h"
#include "frontend/chartscreen/fe_objinfo_settings.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/status/fe_status.h"
#include "shell/controller/tests/fe_chart_world.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "shell/ui/fe_keycoders.h"

TEST(ObjectInfoKeys, JoystickEnterOpensTheListWhichKeepsItsKeysUntilAnotherKeyClosesIt)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  ASSERT_EQ(FE_VIEW_CHANGED, fe_ZoomUpDownRequest(ctx, 4, 4.0));
  ChartWorld::Requests();
  ASSERT_EQ(QMX_SUCCESS, fe_PlaceManualCursor(ctx));
  for (QMX_Status (*init)(void) : {ObjInfo_Init, Details_Init, AbbrvStingWin_Init, OperationInProgress_Init})
    ASSERT_FALSE(qmx_IsFatal(init()));
  struct Step {
    int32_t index, state;
    QMX_Status answer;
    int32_t box;  // WhichTBox afterwards
  };
  const Step steps[] = {
      {KI_UP, 1, FE_NOT_MINE, 0},      // no box: the cursor key is the plan status's
      {KI_JENTER, 1, QMX_SUCCESS, 1},  // the list opens
      {KI_CLR, 1, QMX_SUCCESS, 1},     // swallowed while a box is open
      {KI_DOWN, 2, QMX_SUCCESS, 1},    // releases too
      {KI_DOWN, 1, QMX_SUCCESS, 1},    // the list moves its bar
      {KI_ENTER, 1, FE_NOT_MINE, 0},   // closes the list, goes on
  };
  for (const Step &s : steps) {
    const FeKeyEvent key = {s.index, s.state, 0, 0};
    int32_t event = ME_NEW_DATA;
    Plan_Info[PLAN_INFO_RUNNING] = 1;
    EXPECT_EQ(s.answer, cdt_GOI_KeyProcess(&key, ctx, &event)) << s.index;
    EXPECT_EQ(s.box, WhichTBox) << s.index;
    EXPECT_EQ(0u, Plan_Info[PLAN_INFO_RUNNING]) << s.index;
    if (s.answer == QMX_SUCCESS) {
      EXPECT_EQ(ME_NONE, event) << s.index;
    }
  }
  // Not in the plan status: never this coder's.
  ctx->status = FE_ST_NAVIGATION;
  const FeKeyEvent open = {KI_JENTER, 1, 0, 0};
  int32_t event = ME_NONE;
  Plan_Info[PLAN_INFO_RUNNING] = 1;
  EXPECT_EQ(FE_NOT_MINE, cdt_GOI_KeyProcess(&open, ctx, &event));
  EXPECT_EQ(0, WhichTBox);
  EXPECT_EQ(1u, Plan_Info[PLAN_INFO_RUNNING]);
  ipc_EndRun();
}
