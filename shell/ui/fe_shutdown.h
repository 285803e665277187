// Shutdown and program switch: holding PWR opens a countdown window and,
// when it runs out, the shutdown sequence stores route, tracks and marks on
// the card, waits for the final flash backup and halts; the "Car
// Navigator" exit waits for the final backup, starts the other navigation
// program and ends the process.
//
//   wm_SHUTDOWN_KeyProcess(&key, ctx, &event);   // first link of the key chain
#pragma once

#include <cstdint>

#include "frontend/task/fe_ctx.h"
#include "frontend/keys/fe_keys.h"
#include "gui/gui.h"

// The countdown window's state.
struct ShutDownDescrRec {
  int32_t open;       // 0 closed
  int32_t countdown;  // 1 when the window opens
  uint32_t stepTick;  // tick of the last countdown step
  uint32_t interval;  // ticks between steps
  int32_t x, y;       // window position, -1 until set
};
extern ShutDownDescrRec ShutDownDescr;
extern ToolkitWindow ShutDownWD;

enum : uint32_t {
  FE_SHUTDOWN_STEP_TICKS = 103,
  FE_SHUTDOWN_HOLD_TICKS = 102,     // PWR held longer than this opens the countdown
  FE_FINAL_BACKUP_WAIT = 30 * 103,  // ticks the halt waits for the final backup
};
// Ticks the shutdown and the program switch wait for the final backup.
extern uint32_t FeFinalBackupWait;

// The other navigation program.
inline constexpr const char *FE_OTHER_PROGRAM = "/mnt/NAND/RDV_start";
// It could not be started (warning: this program goes on).
inline constexpr QMX_Status FE_ERR_OTHER_PROGRAM = 0x140000B0u;

// The shutdown countdown's key handler, first link of the key chain:
// FE_NOT_MINE when it does not take the key; the countdown's end runs the
// shutdown sequence, which halts (a fatal status of a step is returned).
QMX_Status wm_SHUTDOWN_KeyProcess(const FeKeyEvent *key, FrontEndDB *ctx, int32_t *event);
QMX_Status wm_SHUTDOWN_SetPos(int32_t x, int32_t y);
// Stores the route, the tracks and the marks on the card as the first
// backup generation; empty items are not stored.
QMX_Status wm_SHUTDOWN_Backup_RUT_TRK_MRK(FrontEndDB *ctx);
// A stop asked from outside the program (sys_StopRequested): the same
// shutdown sequence as the countdown's end, which halts; success when no
// stop was asked.
QMX_Status wm_SHUTDOWN_OnStopRequest(FrontEndDB *ctx);
// The countdown window without the PWR key (the exit question).
QMX_Status fe_ShutdownDisplay(FrontEndDB *ctx);
// Leaves for the other navigation program: ends the process with status
// 0, or returns the status of the step that failed.
QMX_Status fe_ExitQNB(FrontEndDB *ctx);
