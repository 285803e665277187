// The drawing of one chart picture by the drawing task and the handling of
// the requests of the DRAWCH queue.
//
// A picture is drawn in small steps (one layer, one photo or one dredged-
// area pass) with a queue poll between them: a newer 'A', 'S' or 'Z' ends
// the current work at the next step. pltkFEDrchMutex is held around each
// presentation call and never across a poll; PCAS_FL, FZ_STR and TCL_SEM
// are each taken alone.
#pragma once

#include <cstdint>

#include "chartdraw/presentation/pl_geometry.h"
#include "chartdraw/presentation/pl_layers.h"
#include "chartdraw/presentation/plt_constdb.h"
#include "gui/graphics/gr_polyfill.h"
#include "kernel/utilities/qmx_status.h"

enum : int32_t { DRCH_POLYFILL_BYTES = 131072 };

// The presentation settings the task builds from each 'A' request.
extern PltConstDB pltConstDB;
extern uint32_t PolyFillMem[DRCH_POLYFILL_BYTES / 4];
extern PolyFillContext PolyFillDescr;
// Layer progress of the level being drawn, per fast-zoom slot.
extern PlLayerProgress gPreviousInfo[1];

// Draws one picture (state 0) or continues an interrupted one (state 2) for
// the slot. Success also when a new request stopped it (the request is then
// in pDrwData).
QMX_Status CartDraw(PltConstDB *settings, int32_t slot, int32_t state);

// Posts the chart-drawn notice {code, slot} on MERGE without waiting: the
// send status (0x14000001 when a full queue dropped it; fatal when the
// queue could not be used).
QMX_Status drch_MergeAndSendtoFE(int32_t slot, uint8_t code);

// The task's start-up: state reset, caches, the private chart area, the
// large-symbol record; then DRC_INT; then the public chart area under
// PCAS_FL. A fatal status stops the system.
void drch_StartUp(void);
// One pass of the task's loop: a pending command is handled, else the
// newest waiting request, else the drawing goes on or the task waits idle.
void drch_ServeOnce(void);
// Handles the command in pDrwData and runs the end-of-command step.
void drch_Dispatch(void);
