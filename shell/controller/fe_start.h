// The front end's start sequence and the network start with the starter
// handshake.
#pragma once

#include <cstdint>

#include "frontend/task/fe_context.h"
#include "kernel/utilities/qmx_status.h"

// The 22-step start; the status of its last step (each step's fatal status
// already went to Handle_Error).
QMX_Status fe_TaskInitialize(FrontEndDB *ctx);

// Network start: daemon address range and own address, then the starter
// handshake (SysV semaphores key 1 and 2), bounded by FE_HANDSHAKE_TICKS
// (without an answer the front end goes on without network), then
// the route-sharing file.
QMX_Status fe_InitNETUserID_Task(FrontEndDB *ctx);
enum : uint32_t { FE_HANDSHAKE_TICKS = 515 };  // 5 s
// Sets the handshake bound (tests); 0 restores FE_HANDSHAKE_TICKS.
void fe_SetHandshakeTicks(uint32_t ticks);

// The view the start asks for (step 18): cha_InitView on 512 x 512 with the
// range of the context. See fe_start.cpp for the choice made about 0x810F.
enum : int32_t { FE_INIT_VIEW_SIDE = 512 };
