// The front end as the plotter sets it up before its task runs, for the
// tests and the benchmarks that drive it without the task: its queues and
// the COMMAND, BACKUP and DRAWCH queues, the display in memory with the
// tables and windows of the start, and a fresh context. Call inside an IPC
// namespace of the caller's own (the queues use fixed keys).
#pragma once

#include <cstring>
#include <vector>

#include "frontend/alarms/fe_alarms.h"
#include "frontend/keys/fe_keys.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/defaults/fe_nvram.h"
#include "frontend/status/fe_coding.h"
#include "frontend/task/fe_context.h"
#include "frontend/settings/fe_tables.h"
#include "frontend/chartscreen/fe_windows.h"
#include "kernel/kernel.h"
#include "kernel/utilities/smartcpy.h"

// The queues and the display; false at the first step that fails.
inline bool fe_TestQueuesAndDisplay(void)
{
  if (Frontend_Queues_Create() != QMX_SUCCESS) return false;
  if (Create_QMX_Queue(QMX_QUEUE_COMMAND, "COMMAND", 40, 10) != QMX_SUCCESS) return false;
  // Closing the backlight window asks for a settings backup.
  if (Create_QMX_Queue(QMX_QUEUE_BACKUP, "BACKUP", 4, 15) != QMX_SUCCESS) return false;
  if (Create_QMX_Event_Group(RTM_MGT, "RTM_MGT") != QMX_SUCCESS) return false;
  // The chart request and the pictures shared with the drawing task.
  if (Create_QMX_Queue(QMX_QUEUE_DRAWCH, "DRAWCH", 364, 5) != QMX_SUCCESS) return false;
  for (int s : {PCAS_FL, FZ_STR, TCL_SEM})
    if (Create_QMX_Semaphore(s, "S", 1) != QMX_SUCCESS) return false;
  static std::vector<uint16_t> fb(480 * 234);
  Smartcpy_SetFrameBuffer(fb.data(), 480, 234, 16);
  wtk_ProcessEvent(nullptr, ToolkitEvent::Init, nullptr, nullptr, nullptr);
  cl_Reset();
  if (fe_CreateAllTables(0) != QMX_SUCCESS) return false;
  return fe_InitializeGraphicItems() == QMX_SUCCESS;
}

// A context as at the start, in navigation status, the alarms cleared.
inline void fe_TestFreshContext(FrontEndDB *ctx)
{
  std::memset(ctx, 0, sizeof *ctx);
  fd_InitConstantMemory(ctx);
  ctx->constDB = fe_GetConstDB();
  fe_InitializeKeyboardInfo(&ctx->keys);
  ctx->status = FE_ST_NAVIGATION;
  ctx->prevStatus = FE_ST_STARTUP;
  ctx->navWinId = 1;
  ctx->splitWinId[0] = ctx->splitWinId[1] = 1;
  ctx->planWinId = 1;
  fe_ResetAlarmTable();
}
