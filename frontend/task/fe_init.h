// Front-end initialisation: the start sequence, the network
// start with the starter handshake, and the small set-up helpers.
#pragma once

#include <cstdint>

#include "frontend/task/fe_ctx.h"
#include "frontend/task/fe_ctx_goto_ports.h"
#include "frontend/task/fe_ctx_pointers.h"
#include "frontend/task/fe_ctx_satellites.h"
#include "kernel/tasks/qmx_status.h"

struct ConstDB;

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

uint32_t fe_GetPlotterIPAddress(const ConstDB *db);  // class in the top byte
uint32_t fe_GetPlotterFirstIPAddress(void);          // 0xC0A80000
uint32_t fe_GetPlotterLastIPAddress(void);           // 0xC0A8FFFF
int32_t fe_CheckValidIPAddress(uint32_t address);    // 1 when not 0
// Writes the text of a network-daemon error code on standard error.
void vklTADisplayErrorCode(uint32_t code);
// The text vklTADisplayErrorCode writes (nullptr for a code without one).
const char *vklTAErrorText(uint32_t code);

void fe_SUB_InitPointingDevice(PointingRecord *record, int32_t x, int32_t y, int32_t kind);
void fe_SUB_InitSatellitesList(FeSatelliteList *list);
void fe_SUB_InitGotoPortList(FeGotoPortList *list);
void fe_SUB_InitNewestGPList(NewestGPListRec *list);
void fd_InitNewestGPList(ConstDB *db);

// The view the start asks for (step 18): cha_InitView on 512 x 512 with the
// range of the context. See shell/frontend/fe_start.cpp for the choice made about 0x810F.
enum : int32_t { FE_INIT_VIEW_SIDE = 512 };
