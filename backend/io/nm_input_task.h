// NMEA input tasks EXT_IN1-EXT_IN3: each reads lines from its serial port,
// checks them, repeats selected sentences on the echo port, decodes the
// accepted ones into its input page and tells the output task through
// NMEA_EV. EXT_IN1 and EXT_IN2 also take the AIS sentences of their port;
// EXT_IN3 takes the sensor box's sentences.
//
//   Task  Port  Input page  Private page  NMEA_EV bits
//   1     3     0           3             0x1
//   2     1     1           4             0x2
//   3     4     2           -             0x104 (0x100: sensor data)
//
// Task_External_Input is the task entry (backend/be_tasks.h names it too,
// for the loader). The steps below are what it runs; a test may drive them
// one by one on an InputTaskState.
#pragma once

#include <atomic>
#include <cstdint>

#include "backend/ais/ais_input.h"
#include "backend/engine/be_nmea_page.h"
#include "backend/nmea/nm_sentence.h"
#include "kernel/utilities/qmx_status.h"

void *Task_External_Input(void *argument);

enum {
  TXI_ROWS = 19,           // input sentence rows; row index = position
  TXI_SENSOR_ROWS = 4,     // HPA, BDA, BDL, PRA
  TXI_LINE = 512,          // line buffer; a line keeps at most 511 bytes
  TXI_TIMEOUT = 1545,      // ticks (15 s) a sentence counts as received
  TXI_EVENT_SPACING = 51,  // ticks between two NMEA signals of task 1 or 2
  TXI_ECHO_PORT = 3,
  TXI_SENSOR_EVENT = 0x100,
};

// Rows of the input sentence table (EXT_IN1 and EXT_IN2 use all 19;
// EXT_IN3 only the HDM row).
enum {
  TXI_ROW_RMA = 0,
  TXI_ROW_RMC,
  TXI_ROW_GGA,
  TXI_ROW_GLL,
  TXI_ROW_VTG,
  TXI_ROW_ZDA,
  TXI_ROW_GSV,
  TXI_ROW_GSA,
  TXI_ROW_DBK,
  TXI_ROW_DBS,
  TXI_ROW_DBT,
  TXI_ROW_DPT,
  TXI_ROW_MTW,
  TXI_ROW_VWR,
  TXI_ROW_MWV,
  TXI_ROW_VHW,
  TXI_ROW_HDM,
  TXI_ROW_GNS,
  TXI_ROW_DTM,
};

typedef QMX_Status (*NmeaDecodeFunc)(NmeaDB *db, const NmeaSplit *line);
typedef QMX_Status (*NmeaResetFunc)(NmeaDB *db);

// One row of a task's input sentence table.
struct InputSentenceEntry {
  int32_t sentence;       // NmeaSentenceId; -1 marks a free row
  uint32_t bit;           // its bit in receivedMask and echoedMask
  int32_t echo;           // 1: repeat the received line on the echo port
  uint32_t echoTimeout;   // ticks after the last repetition
  int32_t echoPortCount;  // always 1
  int32_t echoPort;       // always 3
  int32_t decodeRule;     // 0 never, 1 always, 2 unless a yieldTo row is received
  uint32_t timeout;       // ticks after the last decode
  int32_t yieldTo[3];     // row indices taking precedence; -1 none
  NmeaDecodeFunc decode;
  NmeaResetFunc reset;
  uint32_t lastEchoTick;
  uint32_t lastReceivedTick;
  int32_t received;  // 1 while the sentence counts as received
};

// One row of EXT_IN3's sensor sentence table; only number, received and
// lastReceivedTick are used.
struct SensorInputEntry {
  int32_t sentence;  // sensor sentence type 0-3; -1 free
  uint32_t bit;
  int32_t echo;
  uint32_t echoTimeout;
  int32_t echoPortCount;
  int32_t echoPort;
  int32_t decodeRule;
  uint32_t timeout;
  int32_t yieldTo[3];
  uint32_t lastEchoTick;
  uint32_t lastReceivedTick;
  int32_t received;
};

// Everything one input task keeps between lines.
struct InputTaskState {
  int n;             // task number 1-3
  int port;          // 3, 1, 4
  int page;          // input page n - 1
  uint32_t taskBit;  // its NMEA_EV bit
  InputSentenceEntry table[TXI_ROWS];
  AisInputEntry aisTable[AIS_INPUT_ROWS];
  SensorInputEntry sensorTable[TXI_SENSOR_ROWS];
  char line[TXI_LINE];
  NmeaSplit split;  // the fields of `line`, cut by its check
  int isGpsSource;
  int sawSource1;
  int sawSource2;
  int resetPending;
  uint32_t lastEventTick;
};

// 1 while the fishfinder, not NMEA, is the depth (temperature) source, as
// last seen by an input task.
extern std::atomic<int32_t> FFDepthSource;
extern std::atomic<int32_t> FFTempSource;

// Pages 3 and 4 have no kernel mutex. The input task decoding into one and
// the output task resetting its groups hold this lock around the work; for
// any other page these do nothing.
void txi_LockPrivatePage(int page);
void txi_UnlockPrivatePage(int page);

// The NMEA page of kernel page `page` (0-6).
NmeaPoolPage *txi_Page(int page);

// ---- Table rows ------------------------------------------------------------------

void txi_InitInputTableItem(InputSentenceEntry *row, int32_t sentence, uint32_t bit, int32_t echo, int32_t portCount,
                            const int32_t *ports, int32_t rule, uint32_t timeout, int32_t yield1, int32_t yield2,
                            int32_t yield3, NmeaDecodeFunc decode, NmeaResetFunc reset, uint32_t tick,
                            int32_t received);
void txi_InitSensorInputTableItem(SensorInputEntry *row, int32_t sentence, uint32_t bit, int32_t echo,
                                  int32_t portCount, const int32_t *ports, int32_t rule, uint32_t timeout,
                                  int32_t yield1, int32_t yield2, int32_t yield3, uint32_t tick, int32_t received);
void txi_ResetInputTableItem(InputSentenceEntry *row);
// The 19 rows of EXT_IN1 and EXT_IN2, or (sensorBoxPort) only the HDM row.
void txi_InitInputTable(InputSentenceEntry table[TXI_ROWS], bool sensorBoxPort);

// 1 and the first row of the sentence, or 0 and row -1.
int txi_StringIsConfigured(const InputSentenceEntry *table, int32_t sentence, int *row);
// 1 when the row's rule lets it be decoded now, else 0.
int txi_StringToBeDecoded(const InputSentenceEntry *table, int row);
// nm_MsgCheck, with a sentence without checksum accepted as QMX_SUCCESS.
QMX_Status txi_CheckMessage(const char *line, int *sentence);
// txi_CheckMessage that also cuts the line's fields, in the same pass.
QMX_Status txi_CheckSplitMessage(const char *line, int *sentence, NmeaSplit *split);

// Under the page lock: the row's echoed (received) bit, tick and flag.
QMX_Status txi_MarkEchoedList(int page, InputSentenceEntry *table, int row, uint32_t now);
QMX_Status txi_MarkReceivedList(int page, InputSentenceEntry *table, int row, uint32_t now);
// The time-out sweep of the rows, under the page lock. A row not decoded
// for more than its time-out stops counting as received and its groups are
// reset in the page (GSV also in the private page).
QMX_Status txi_ResetPresenceFlags(int page, InputSentenceEntry *table, uint32_t now);
// The time-out sweep of EXT_IN3's sensor rows, under page 2's lock: the
// live values of a sensor sentence not received for more than its time-out
// (HPA, BDA, PRA; not the barometric log, which the box sends on request)
// become never set, and its bit in sensorMask asks the output task to merge
// them. Sets *changed when a group expired.
QMX_Status txi_ResetSensorPresence(InputTaskState *s, uint32_t now, int *changed);
// Decodes one line of row `row`, split by txi_CheckSplitMessage, for task n
// into its page (GSV and GSA through the private page).
QMX_Status txi_Decoder(int n, InputSentenceEntry *table, int row, const NmeaSplit *line);
// nm_InitStruct on the page's db, both masks 0; page 0 (1) also clears
// private page 3 (4).
QMX_Status txi_InitNmeaPool(int page);

// ---- Task steps ------------------------------------------------------------------

// Start of task n: tables, page initialisation (NMEA, sensor, AIS). Does not
// post the init semaphore. Returns the first fatal status, else success.
QMX_Status txi_InitTask(InputTaskState *s, int n, uint32_t now);
// GPS source selection from GPS_SRC, at the top of every pass.
QMX_Status txi_SelectGpsSource(InputTaskState *s);
// Reads one line into s->line (always terminated): QMX_SUCCESS for a line
// ending in CR LF, QMX_NOTHING when no line came (or it was too long), or
// the port's other result.
QMX_Status txi_ReadLine(InputTaskState *s);
// Processes what txi_ReadLine gave at `now` (tasks 1 and 2, or task 3).
// Returns the first fatal status, else success.
QMX_Status txi_ProcessLine(InputTaskState *s, QMX_Status readStatus, uint32_t now);
