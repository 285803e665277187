// An alarm sent on the real ALARM queue to a front end started by the
// loader: the message window on the frame buffer and the tone in tty1.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/alarms/fe_alarms.h"
#include "frontend/task/fe_context.h"
#include "frontend/keys/fe_keys.h"
#include "frontend/task/tests/fe_png.h"
#include "frontend/task/tests/fe_running.h"
#include "kernel/kernel.h"
#include "shell/startup/sh_task_loader.h"
#include "kernel/startup/tests/startup_host_tree.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"

using namespace fe_running;

TEST(RunningFrontEnd, NoWindInputOnTheAlarmQueue)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  const std::string root = startup_NewTree("fe-alarm");
  ASSERT_FALSE(root.empty());
  setenv("PLOTTER_ROOT", root.c_str(), 1);
  ASSERT_EQ(Smartcpy_Init(), QMX_SUCCESS);
  ASSERT_EQ(nullptr, Task_Loader(nullptr));
  FrontEndDB *fe = fe_GetFrontendDB();
  // The warning window of the entry status, once the card's messages have
  // timed out.
  ASSERT_TRUE(WaitFor([&] { return fe->status == FE_ST_ENTRY; }, 3000)) << fe->status;
  // The simulator's first fix withdraws the instrument alarms: it comes first.
  ASSERT_TRUE(WaitFor([&] { return fe->fixLost == 0; }, 8000));
  ASSERT_TRUE(WaitFor([] { return AlarmDescr.pending == 0 && AlarmDescr.shown == FE_ALARM_NONE; }, 3000));

  AlarmMsg alarm = {};
  alarm.code = 0x1003;  // no wind input
  ASSERT_EQ(Send_Alarm(alarm, 1), QMX_SUCCESS);
  ASSERT_TRUE(WaitFor([] { return AlarmDescr.shown == FE_ALARM_NO_WIND; }, 500));
  Qmx_Sleep(20);

  const std::vector<uint16_t> px = Screen(root);
  fe_test_SavePng(px.data(), W, H, PLOTTER_SOURCE_DIR "/build/alarm-53.png");
  // The window: 256 x 48, centred, against the top of the screen.
  int32_t paper = 0, ink = 0;
  for (int32_t y = 0; y < 48; ++y)
    for (int32_t x = 112; x < 112 + 256; ++x) {
      paper += px[y * W + x] == 0xFFFF;
      ink += px[y * W + x] == 0x0000;
    }
  EXPECT_GT(paper, 256 * 48 / 2);
  EXPECT_GT(ink, 300);
  EXPECT_NE(ReadFile(root + "/dev/tty1").find("sound 4395"), std::string::npos);

  // A key (RIGHT) closes it and stops the tone.
  FeKbdMsg right = {1, 1, 0, {0, 0}};
  ASSERT_EQ(Frontend_Queues_Send(QMX_QUEUE_KBD, &right), QMX_SUCCESS);
  EXPECT_TRUE(WaitFor([] { return AlarmDescr.shown == FE_ALARM_NONE; }, 500));
  const std::string tones = ReadFile(root + "/dev/tty1");
  EXPECT_EQ(tones.substr(tones.rfind("sound")), "sound 0\n");
  EXPECT_EQ(fe->status, FE_ST_ENTRY) << "the key went to the message, not to the warning";

  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  ipc_EndRun();
}
