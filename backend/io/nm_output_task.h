// NMEA output task EXT_OUT: supervises the sources (source alarms on the
// ALARM queue when a kind of data stops), merges the three input pages into
// the NMEA output page (5) and the back-end page (6), sends the output
// sentences for autopilots and repeaters on port 3, the own position and
// the pending commands to the sensor box on port 4.
//
// Task_External_Output is the task entry (backend/be_tasks.h names it too,
// for the loader); it waits on NMEA_EV and runs txo_Pass. A test may drive
// txo_Pass itself.
#pragma once

#include <cstdint>

#include "backend/engine/be_nmea_page.h"
#include "backend/nmea/nm_db.h"
#include "kernel/tasks/qmx_page.h"
#include "kernel/utilities/qmx_status.h"

void *Task_External_Output(void *argument);

enum : uint32_t {
  TXO_FRESH_TIMEOUT = 1545,      // ticks (15 s): fresh -> stale, data reset
  TXO_LOST_TIMEOUT = 3090,       // ticks (30 s): stale -> lost, alarm on
  TXO_AIS_LOST_TIMEOUT = 80340,  // ticks (780 s) for AIS
  TXO_ROWS = 7,
  TXO_OUT_ROWS = 9,
  TXO_EVENT_MASK = 0x307,  // input bits 0x7, sensor data 0x100, command 0x200
  TXO_SENSOR_DATA = 0x100,
  TXO_SENSOR_COMMAND = 0x200,
  FifteenMin = 92700,  // ticks (900 s): refresh of the box's position
  TXO_NOTHING_BUILT = 0x14000097u,
  TXO_NMEA_PORT = 3,
  TXO_SENSOR_PORT = 4,
};

// Source rows.
enum {
  TXO_ROW_POSITION = 0,
  TXO_ROW_DEPTH,
  TXO_ROW_TEMPERATURE,
  TXO_ROW_WIND,
  TXO_ROW_SPEED_HEADING,
  TXO_ROW_SENSOR,
  TXO_ROW_AIS,
};

// Row states.
enum { TXO_LOST = 0, TXO_STALE = 1, TXO_FRESH = 2 };

struct InputFreshness {
  uint32_t freshTimeout;
  uint32_t lostTimeout;
  uint32_t inputBit;  // the input's NMEA_EV bit 0x1, 0x2, 0x4
  int32_t state;      // 2 fresh, 1 stale, 0 lost
  uint32_t lastFreshTick;
};

// One kind of data supervised and merged.
struct SourceStatusRow {
  uint32_t mask;        // sentence bits (aisReceivedMask bits for the AIS row)
  uint32_t sensorMask;  // sensor row: the sensor sentences merged with it
  uint32_t alarmCode;
  InputFreshness input[3];
  int32_t state;  // highest state of the three inputs
};
static_assert(sizeof(SourceStatusRow) == 76);

// One output sentence.
struct OutputSentenceEntry {
  int32_t sentence;  // NmeaSentenceId
  int32_t kind;      // 1 always built; 2 only while no input echoes it
  int32_t portCount;
  int32_t port;
  uint32_t period;        // ticks
  uint32_t lastSentTick;  // tick at which the row was last due
};

// Rows of the output sentence table.
enum {
  TXO_OUT_APB = 0,
  TXO_OUT_APA,
  TXO_OUT_BWC,
  TXO_OUT_XTE,
  TXO_OUT_GLL,
  TXO_OUT_VTG,
  TXO_OUT_RMB,
  TXO_OUT_GGA_SENSOR,
  TXO_OUT_RMC_SENSOR,
};

struct OutputTaskState {
  SourceStatusRow rows[TXO_ROWS];
  OutputSentenceEntry out[TXO_OUT_ROWS];
  uint32_t rmcGgaFlags;  // 0x1 send RMC to the box, 0x2 GGA as well
  uint32_t v;            // NMEA_EV bits of the current pass
};

// Clock of the last sentence written to the sensor box; 0 also while the
// fix mode is not suitable.
extern volatile uint32_t Time_MesToSen;

typedef QMX_Status (*NmeaCopyFunc)(const NmeaDB *src, NmeaDB *dst);
typedef QMX_Status (*NmeaResetGroupFunc)(NmeaDB *db);
// The 19 copy and reset operations in sentence-bit order (RMA, RMC, GGA,
// GLL, DBK, DBS, DBT, DPT, MTW, VTG, ZDA, GSV, GSA, VWR, MWV, VHW, HDM, GNS,
// DTM).
extern const NmeaCopyFunc CopyFuncTable[19];
extern const NmeaResetGroupFunc ResetFuncTable[19];

// The magnetic heading group (heading and status). QMX_SUCCESS.
QMX_Status nm_CopyHDMFields(const NmeaDB *src, NmeaDB *dst);

// ---- The output page's lock ---------------------------------------------------------

// Page 5 is written by this task and, for the depth and water-temperature
// records, by the fishfinder: its resets (ff_ResetDepthNMEADB,
// ff_ResetTempNMEADB) in the front-end task and its engine's callbacks in
// the engine's thread, both locking page 6 and then page 5. Every write
// holds the page's lock, always taken last: after the input page it copies
// from or the back-end page (6), never the other way round, so no two
// holders can wait on each other. The task reads without the lock only the
// parts nobody else writes.
//
// txo_OnOutputPage runs `work` (returning a status) holding the lock of
// page `outer` (none when negative) and then the output page's, and gives
// the work's status: its own warnings and negative outcomes pass through.
// A fatal status comes first: that of a lock (the work is not run), of the
// work, or of an unlock, in that order.
//   txo_OnOutputPage(QMX_PAGE_BKEND, [&] { return nm_CopyData(&out->db, &bk->db); });
template <typename Work>
QMX_Status txo_OnOutputPage(int outer, Work work)
{
  QMX_Page *first = outer < 0 ? nullptr : &QMX_Pages_Table[outer], *out = &QMX_Pages_Table[QMX_PAGE_NMEA_OUTPUT];
  QMX_Status r = first ? qmx_LockPage(first) : QMX_SUCCESS;
  if (qmx_IsFatal(r)) return r;
  r = qmx_LockPage(out);
  if (qmx_IsFatal(r)) {
    if (first) qmx_UnlockPage(first);
    return r;
  }
  const QMX_Status s = work();
  const QMX_Status unlockOut = qmx_UnlockPage(out);
  const QMX_Status unlockFirst = first ? qmx_UnlockPage(first) : QMX_SUCCESS;
  if (qmx_IsFatal(s)) return s;
  if (qmx_IsFatal(unlockOut)) return unlockOut;
  if (qmx_IsFatal(unlockFirst)) return unlockFirst;
  return s;
}

// ---- Supervision and merge ---------------------------------------------------------

void txo_InitInputStatusItem(SourceStatusRow *row, uint32_t freshTimeout, uint32_t lostTimeout, int32_t state,
                             uint32_t tick, uint32_t mask, uint32_t sensorMask, uint32_t alarmCode);
// *isNew = 1 when flag is not 0 and the page's receivedMask (sensorMask,
// aisReceivedMask) has a bit of mask, read under the page's lock.
QMX_Status txo_GetNewSourceData(int *isNew, uint32_t flag, uint32_t mask, int page);
QMX_Status txo_GetNewSensorSourceData(int *isNew, uint32_t flag, uint32_t mask, int page);
QMX_Status txo_GetNewAisSourceData(int *isNew, uint32_t flag, uint32_t mask, int page);
// Under the page lock, the reset of every sentence of `mask` on its db.
QMX_Status txo_ResetSourceData(int page, uint32_t mask);
QMX_Status txo_InitNmeaPool(int page);
QMX_Status txo_InitSensorPool(int page);
QMX_Status txo_InitAisPool(int page);
QMX_Status txo_UpdateAllNmeaPools(SourceStatusRow *rows, int count, uint32_t v);
QMX_Status txo_UpdateAllSensorPools(SourceStatusRow *rows);
QMX_Status txo_UpdateAllAisPools(SourceStatusRow *rows, int count, uint32_t v);

// Start: output table, rows, page initialisation (pages 5 and 6). Does not
// post the init semaphore.
QMX_Status txo_InitTask(OutputTaskState *s, uint32_t now);
// One pass with the NMEA_EV bits `v` at `now`: supervision, merges, sensor
// commands and the sentences that are due. The first fatal status, else
// success.
QMX_Status txo_Pass(OutputTaskState *s, uint32_t v, uint32_t now);

// ---- Output sentences -------------------------------------------------------------

void txo_SetOutTableItem(OutputSentenceEntry *row, int32_t sentence, int32_t kind, const int32_t *ports,
                         int32_t portCount, uint32_t period, uint32_t tick);
void txo_SetSensorOutTableItem(OutputSentenceEntry *row, int32_t sentence, int32_t kind, int32_t port,
                               int32_t portCount, uint32_t period, uint32_t tick);
// The port-3 sentences that are due, in the order GLL, VTG, BWC, XTE, APB,
// APA, RMB.
QMX_Status txo_BuildAndSendNmeaStrings(OutputSentenceEntry *table, uint32_t now);
// RMB into `buffer` (NM_ENCODE_BUFFER bytes); TXO_NOTHING_BUILT when no
// destination is followed or a man-overboard goto is active.
QMX_Status txo_BuildRMBString(OutputSentenceEntry *row, uint32_t now, char *buffer);
// Writes the buffer to each port; nothing for TXO_NOTHING_BUILT.
QMX_Status txo_EchoNmeaStrings(const char *buffer, int32_t portCount, const int32_t *ports, QMX_Status status);
// Position sentences for the box from page 5's GSA fix mode: '3' RMC and
// GGA, '2' RMC only, else Time_MesToSen = 0.
QMX_Status txo_SetRMCGGAMask(uint32_t *flags);
QMX_Status txo_BuildAndSendSensorNmeaStr(OutputSentenceEntry *table, uint32_t now, uint32_t *flags);
// Moves the pending sensor-box commands from page 6 to page 5 and writes
// them to the box (HDF, HDA, MDR).
QMX_Status txo_SendSensorCommands(void);
