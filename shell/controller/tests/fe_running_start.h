// The start of a whole plotter by the loader on a host tree, up to the
// warning window with no message over it, and key presses on its keyboard
// queue, for the tests that run the plotter.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "frontend/alarms/fe_alarm_table.h"
#include "frontend/task/fe_context.h"
#include "frontend/keys/fe_keys.h"
#include "frontend/task/tests/fe_running.h"
#include "kernel/kernel.h"
#include "shell/startup/sh_task_loader.h"

namespace fe_running {

// The front end on the warning window (page 31) after the welcome screen,
// once no message is on the screen that a key would only close; null (and
// a failure) when it does not get there.
inline FrontEndDB *StartToTheWarning(const std::string &root)
{
  setenv("PLOTTER_ROOT", root.c_str(), 1);
  if (Smartcpy_Init() != QMX_SUCCESS || Task_Loader(nullptr) != nullptr) {
    ADD_FAILURE() << "the loader did not start";
    return nullptr;
  }
  FrontEndDB *fe = fe_GetFrontendDB();
  if (!WaitFor([&] { return fe->status == FE_ST_ENTRY && fe->navWinId == 31; }, 6000)) {
    ADD_FAILURE() << "no warning window, status " << fe->status;
    return nullptr;
  }
  if (!WaitFor([] { return AlarmDescr.pending == 0 && AlarmDescr.shown == FE_ALARM_NONE; }, 8000)) {
    ADD_FAILURE() << "a message stays on the screen";
    return nullptr;
  }
  Qmx_Sleep(200);
  return fe;
}

// A press and its release.
inline void Key(uint8_t code)
{
  FeKbdMsg key = {1, code, 0, {0, 0}};
  ASSERT_EQ(Frontend_Queues_Send(QMX_QUEUE_KBD, &key), QMX_SUCCESS);
  key.code = static_cast<uint8_t>(code | KC_RELEASED);
  ASSERT_EQ(Frontend_Queues_Send(QMX_QUEUE_KBD, &key), QMX_SUCCESS);
}

}  // namespace fe_running
