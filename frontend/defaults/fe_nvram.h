// The start-up routines of the settings record: key repeat, the factory
// defaults (which also set the pages' recent selection, the display mode of
// the windows and the user-data pages), the fishfinder defaults, the newest
// go-to-port list and the check of a record restored from flash.
//
//   QMX_Status st = fd_InitConstantMemory(fe_GetFrontendDB());   // once, at start
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

struct ConstDB;
struct FrontEndDB;

// Key repeat set-up of the 19 keys (sys_KB_Setup). Always success.
QMX_Status fd_ConfigureKeyboard(void);
// Factory defaults into page 11, the record's address into frontEnd's
// constDB, and the route, marker and track pages formatted. The first fatal
// status or success.
QMX_Status fd_InitConstantMemory(FrontEndDB *frontEnd);
// Defaults of the fishfinder block. Always success.
QMX_Status ff_InitFishFinderComponent(ConstDB *db);
// Checks a record restored from flash; every coded
// field outside its range gets its factory value. Returns the number of
// fields repaired.
int32_t fd_CheckRestoredConstDB(ConstDB *db);
// The newest go-to-port list of the record emptied.
void fd_InitNewestGPList(ConstDB *db);
