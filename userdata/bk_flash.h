// The settings half of the flash backup blocks.
#pragma once

#include <cstdint>

#include "kernel/qmx_status.h"

struct ConstDB;

// Tag of block n (0-9): 0 free ... 8 obsolete, 100 unknown, -1 unreadable.
int32_t bkm_GetFlashTag(int n);
QMX_Status bkm_SetFlashTag(int n, int32_t tag);
// Writes a new settings block (tag 1) with the record, carrying the route
// and automatic-track regions over from the current one, which becomes
// obsolete (tag 8).
QMX_Status bkm_WriteSettingsBlock(const ConstDB *record);
