// Front-end initialisation: the small set-up helpers of the start sequence
// and the plotter's network address. (The start sequence itself is the
// controller's: shell/controller/fe_start.h.)
#pragma once

#include <cstdint>

#include "frontend/task/fe_ctx.h"
#include "frontend/task/fe_ctx_goto_ports.h"
#include "frontend/task/fe_ctx_pointers.h"
#include "frontend/task/fe_ctx_satellites.h"
#include "kernel/utilities/qmx_status.h"

struct ConstDB;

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
