// A front-end context for the key coders, the status machines and the
// transitions: factory settings, the key table, the test clock, and the
// front-end and COMMAND queues of an IPC namespace of the test's own.
//
//   TEST_F(StatusFixture, Something)
//   {
//     RUN_IN_OWN_IPC_NAMESPACE();
//     Begin();
//     ctx.status = FE_ST_PLAN;
//     EXPECT_EQ(ME_RANGE, Key(KC_ZOOM_IN));
//   }
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "backend/engine/be_engine.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/settings/fe_backlight.h"
#include "frontend/status/fe_coding.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_context.h"
#include "frontend/keys/fe_keys.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/status/fe_status.h"
#include "frontend/settings/fe_tables.h"
#include "frontend/chartscreen/fe_windows.h"
#include "kernel/kernel.h"
#include "kernel/utilities/smartcpy.h"
#include "frontend/status/tests/fe_test_setup.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "shell/ui/fe_event_coding.h"

// The test clock set by hand.
struct HandClock {
  HandClock() { qmx_TestClockEnable(1000); }
  ~HandClock() { qmx_TestClockDisable(); }
  void now(uint32_t tick) { qmx_TestClockEnable(tick); }
};

class StatusFixture : public ::testing::Test {
 protected:
  // Inside the namespace: the queues and a fresh context.
  void Begin()
  {
    ASSERT_TRUE(fe_TestQueuesAndDisplay());
    Reset();
  }
  void Reset()
  {
    fe_TestFreshContext(&ctx);
    ctx.event = ME_NONE;
    ctx.fixState = 1;
    ctx.cursorDir = 1;
    ctx.routeEditState = 1;
    ctx.spotState = 1;
    ctx.stdWinMode = 2;
    ctx.chartBoundary = 2;
    REDRAW_SetLandDrawn(1);
    fe_ResetAlarmTable();
    if (wm_LCDSET_IsOpen()) wm_LCDSET_Close();
    uint32_t backup[2];
    while (Receive_From_Queue(QMX_QUEUE_BACKUP, backup, 0) == QMX_SUCCESS) {}
    keyPress = NavkeyEnter = MarkInsertDone = 0;
    Commands();
  }
  QMX_Status Prepare(uint8_t code, FeKeyEvent *e)
  {
    FeKbdMsg m = {1, code, 0, {0, 0}};
    return fe_PrepareKeyEventForDecoding(&m, &ctx.keys, ctx.status, e);
  }
  // The event a key message gives in the current status.
  int32_t Key(uint8_t code)
  {
    FeKbdMsg m = {1, code, 0, {0, 0}};
    return fe_EventCoding(FE_QUEUE_KBD, &m, &ctx);
  }
  static std::vector<int32_t> Fields(const FeKeyEvent &e) { return {e.index, e.state, e.pressTick, e.repeatCount}; }
  // The data requests waiting on COMMAND, as {kind, period, enable}; other
  // commands as {-command}.
  std::vector<std::vector<int32_t>> Commands()
  {
    std::vector<std::vector<int32_t>> got;
    BackEndCommandMsg m;
    while (Receive_From_Queue(QMX_QUEUE_COMMAND, &m, 0) == QMX_SUCCESS) {
      if (m.id == 6)
        got.push_back({(int32_t)m.p[0], (int32_t)m.p[1], (int32_t)m.p[2]});
      else
        got.push_back({-(int32_t)m.id});
    }
    return got;
  }

  FrontEndDB &ctx = FrontEndDBase;
  HandClock clock;
};
