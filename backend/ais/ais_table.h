// The AIS decoder as the rest of the plotter sees it: plain ais_ functions on
// a target table (AISPOOL). None takes a lock: the caller holds the lock of
// the page that holds the table. None throws.
//
// Use, per AIS line of an input:
//   enCode_ais kind;
//   if (ais_MsgCheck(line, &kind) == QMX_SUCCESS && kind >= AIS_CODE_VDM)
//     ais_DecodeVDM(&page->aisPool, &total, &number, line, &now);
#pragma once

#include <cstdint>

#include "backend/ais/ais_target.h"
#include "kernel/navmaths/nv_position.h"

// Puts every entry in its initial state (navStatus 15, sog -1.0, cog 360.0,
// posAccuracy 1, all validity words 0) and empties the table; writes
// "INIT NUM_TARGETS (150)" on standard error.
QMX_Status ais_InitStruct(AISPOOL *pool);
// The same; the last three arguments are not used.
QMX_Status ais_ResetABM(AISPOOL *pool, unsigned *, unsigned *, char *);

// Copies a target record. An unused source only clears the destination's
// inUse. The entry's update tick is not part of the record.
QMX_Status ais_CopyTarget(aisTargetINFO *dst, const aisTargetINFO *src);
// Removes the target at `index` (below targetCount): later targets move down
// one entry with their ticks. QMX_NOTHING, changing nothing, for an index at
// or beyond the count.
QMX_Status ais_RemoveTarget(AISPOOL *pool, unsigned index);
// Copies the whole table, source first.
QMX_Status ais_CopyData(const AISPOOL *src, AISPOOL *dst);

// Checks one received line and gives its kind (1 ABM, 2 BBM, 3 VDM, 4 VDO).
// QMX_SUCCESS (with or without checksum), AIS_MALFORMED, AIS_BAD_CHECKSUM,
// or AIS_NULL_LINE. On a checksum mismatch every '?' of the payload is
// turned into '<' in `sentence` and the check repeated; the line stays so.
QMX_Status ais_MsgCheck(char *sentence, enCode_ais *kind);

// Addressed and broadcast binary messages: split only; the table, `total`
// and `number` are left alone. AIS_MALFORMED for nine or more fields.
QMX_Status ais_DecodeABM(AISPOOL *pool, unsigned *total, unsigned *number, char *sentence);
QMX_Status ais_DecodeBBM(AISPOOL *pool, unsigned *total, unsigned *number, char *sentence);

// Decodes one checked VDM or VDO sentence (own-ship reports enter the table
// like any target) and applies a message it completes to the table: a held
// MMSI is merged, a new one inserted in MMSI order; in a full table it
// replaces the target farthest from the last own-ship position if it is not
// farther itself. `total` and `number` receive the part count and number.
// `now` points to the current tick. AIS_MALFORMED or AIS_BAD_FIELD for a bad
// sentence; otherwise QMX_SUCCESS, whatever became of the message.
//
// Multi-sentence messages are joined per calling thread (each input task has
// its own), by channel and sequential identifier, parts strictly in order.
QMX_Status ais_DecodeVDM(AISPOOL *pool, unsigned *total, unsigned *number, char *sentence, const unsigned *now);

// Drops the partly joined messages of the calling thread.
void ais_ResetAssembly(void);

// Computes cpa (nautical miles) and tcpa (minutes) of every target from the
// own course and speed over ground and position, and keeps the position as
// the last own-ship position. A table whose entry 0 is unused is left alone.
QMX_Status ais_Calculate_CollisionValue(double ownCog, double ownSog, DegrPos ownPosition, AISPOOL *pool);

// The own-ship position of the last collision computation (zero at start).
DegrPos ais_LastSavedShipPosition(void);
