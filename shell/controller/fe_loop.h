// The front-end task: its entry, its start, one pass of its main loop, the
// event processing and the periodic jobs.
#pragma once

#include <cstdint>

#include "frontend/task/fe_context.h"
#include "kernel/utilities/qmx_status.h"

// FR_END (slot 7, priority 50): records its thread for the chart readers,
// posts FE_INT, then takes the messages of the front-end queues in their
// priority order, waiting up to 103 ticks for each. The program lives as
// long as this task.
void *Task_Frontend(void *argument);

enum : uint32_t {
  FE_RECEIVE_WAIT = 103,         // ticks of one receive
  FE_AUTO_BACKUP_TICKS = 61800,  // ten minutes
  FE_FF_CONFIRM_TICKS = 103,
};

// Stores the event into ctx->event and runs the event processing loop
// while an event is pending or a redraw is pending. The last status.
QMX_Status fe_SUB_EventProcessing(int32_t event, FrontEndDB *ctx);
// The 14 periodic jobs; the first fatal status, else the last job's.
QMX_Status fe_SUB_CommonProcessing(FrontEndDB *ctx);

// One pass of the main loop (steps 1-6 of), for the task and
// for tests; the first pass also takes the card status. `message` holds
// QMX_MESSAGE_MAX bytes.
void fe_MainLoopPass(FrontEndDB *ctx, uint8_t *message);

// Steps 1-6 of the task's start (thread, backup look-up, initialisation,
// FE_INT, event 6); the task then loops on fe_MainLoopPass.
void fe_TaskStart(FrontEndDB *ctx);
