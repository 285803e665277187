// Chart texts as the object information shows them.
#pragma once

#include <cstdint>

#include "chart/ch2_text.h"

// Copies text `id` into buffer; *length is in/out (characters wanted, then
// copied). Ids 0-8 are built-in system texts, copied with a terminator and
// the status 0x10008115; higher ids are the chart's own texts
// (ch2_GetResourceText, no terminator) with its status.
QMX_Status xp_ch2_GetResourceText(uint32_t id, const ResourceContext *rc, char *buffer,
                                  uint32_t *length);
