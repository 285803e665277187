// AIS input: the AIS sentences (ABM, BBM, VDM, VDO) that arrive on the NMEA
// input ports. The input tasks hand every line that is not an acceptable
// NMEA sentence to txi_ProcessLine_AIS, run the presence sweep on every line
// and the target age sweep at the end of every pass.
//
// The functions work on the AIS fields of one input page (AisInputPage) and
// take no lock: the input task holds its page's lock around each call.
#pragma once

#include <cstdint>

#include "backend/ais/ais_target.h"

enum : uint32_t {
  AIS_INPUT_ROWS = 4,
  AIS_SENTENCE_TIMEOUT = 1545,   // ticks (15 s) a kind counts as received
  AIS_TARGET_AGE_LIMIT = 80340,  // ticks (780 s) a target lives unheard
  AIS_EVENT_SPACING = 103,       // ticks (1 s) between two AIS signals
  AIS_ECHO_PORT = 3,
};

// One row of a task's AIS sentence table.
struct AisInputEntry {
  int32_t sentence;  // enCode_ais kind; -1 free
  uint32_t bit;      // its bit in aisReceivedMask
  int32_t echo;      // 1: repeat on the echo port (never set)
  uint32_t echoTimeout;
  int32_t echoPortCount;
  int32_t echoPort;
  uint32_t timeout;  // ticks after the last decode
  uint32_t lastEchoTick;
  uint32_t lastReceivedTick;
  int32_t received;  // 1 while the kind counts as received
};

// The AIS fields of one input page.
struct AisInputPage {
  uint32_t *aisReceivedMask;  // one bit per AIS kind received in time
  uint32_t *echoedMask;       // the page's echo mask, cleared at start
  AISPOOL *aisPool;           // the page's target table
};

// Fills one row; echoTimeout and timeout both receive `timeout`. Only the
// first of `ports` is kept.
void txi_InitInputTableItem_AIS(AisInputEntry *row, enCode_ais kind, uint32_t bit, int32_t echo, int32_t portCount,
                                const int32_t *ports, uint32_t timeout, uint32_t lastEchoTick,
                                uint32_t lastReceivedTick, int32_t received);
// Builds the four rows ABM 0x1, BBM 0x2, VDM 0x4, VDO 0x8, none echoed,
// time-out 1545 ticks.
void txi_InitTable_AIS(int32_t portCount, const int32_t *ports, AisInputEntry table[AIS_INPUT_ROWS]);

// Empties the page's target table, then clears aisReceivedMask and
// echoedMask.
QMX_Status txi_InitAISPool(AisInputPage *page);

// QMX_SUCCESS and the kind when the line is an acceptable AIS sentence.
QMX_Status txi_CheckMessage_AIS(char *line, enCode_ais *kind);
// 1 and the row of the kind, or 0 and row -1.
int txi_StringIsConfigured_AIS(const AisInputEntry *table, enCode_ais kind, int *row);
// Decodes the line by the kind of `table[row]` into the page's target table.
QMX_Status txi_Decoder_AIS(AisInputPage *page, const AisInputEntry *table, int row, char *line, uint32_t now);
// Marks the row's kind received at `now`.
QMX_Status txi_MarkReceivedList_AIS(AisInputPage *page, AisInputEntry *table, int row, uint32_t now);

// Presence sweep: a kind not decoded for more than its time-out stops
// counting as received. No target is touched.
void txi_ResetPresenceFlags_AIS(AisInputPage *page, AisInputEntry *table, uint32_t now);
// Target age sweep: removes every target not updated for more than 80340
// ticks. Every input task that takes AIS lines runs it on its own page.
QMX_Status txi_handle_timeout_AIS(AisInputPage *page, uint32_t now);

// One line that failed the NMEA check: checked as AIS, swept, decoded and
// marked. `*signal` becomes 1 when the task shall set its NMEA_EV bit (at
// most once per second, `*lastEventTick` being the task's tick of its last
// signal, which it then holds), else 0. Returns the decoding's status, or the
// check's for a line that is not an acceptable AIS sentence.
QMX_Status txi_ProcessLine_AIS(AisInputPage *page, AisInputEntry *table, char *line, uint32_t now,
                               uint32_t *lastEventTick, int *signal);
