// NMEA output task: source supervision, the three merges and the task loop.
#include "backend/io/nm_output_task.h"

#include "backend/ais/ais_table.h"
#include "backend/io/nm_input_task.h"
#include "backend/nmea/nm_sentence.h"
#include "backend/engine/sb_protocol.h"
#include "kernel/kernel.h"

namespace {

inline bool Later(uint32_t now, uint32_t tick, uint32_t limit) { return now - tick > limit; }

NmeaPoolPage *Page(int page) { return static_cast<NmeaPoolPage *>(QMX_Pages_Table[page].data); }
QMX_Status Lock(int page) { return qmx_LockPage(&QMX_Pages_Table[page]); }
QMX_Status Unlock(int page) { return qmx_UnlockPage(&QMX_Pages_Table[page]); }

// Bit 16, the place of HDM in CopyFuncTable and ResetFuncTable.
const uint32_t kHdmBit = 0x10000;
const uint32_t kAisMask = 0xF;
// The index matches the event bit: page i belongs to inputBit 1 << i, as set in
// txo_InitInputStatusItem.
const int kInputPages[3] = {QMX_PAGE_NMEA_INPUT1, QMX_PAGE_NMEA_INPUT2, QMX_PAGE_NMEA_INPUT3};

// A fatal status first, else the second one.
inline QMX_Status Worse(QMX_Status a, QMX_Status b) { return qmx_IsFatal(a) ? a : b; }

// State 1 goes out when a kind of data is lost and 0 when it is fresh again. The message is zeroed
// first, so only the code carries information.
QMX_Status Alarm(uint32_t code, uint32_t state)
{
  AlarmMsg m = {};
  m.code = code;
  return Send_Alarm(m, state);
}

// page 5's echoedMask := OR of the input pages' echoedMask.
QMX_Status MergeEchoed(void)
{
  // Collected in a local with one input lock held at a time and all of them released before the
  // output page is locked. The result replaces the old mask, so a bit disappears once no input has
  // it: 0x8 from one input and 0x200 from another give 0x208.
  uint32_t echoed = 0;
  for (int p : kInputPages) {
    QMX_Status r = Lock(p);
    if (qmx_IsFatal(r)) return r;
    echoed |= Page(p)->echoedMask;
    r = Unlock(p);
    if (qmx_IsFatal(r)) return r;
  }
  return txo_OnOutputPage(-1, [&] {
    Page(QMX_PAGE_NMEA_OUTPUT)->echoedMask = echoed;
    return QMX_SUCCESS;
  });
}

// While the fishfinder is the depth (water-temperature) source it writes
// those groups of the output and back-end pages itself: an NMEA depth that
// came before the switch, or one the simulator still plays, must not stand
// in for it (the page would show a good depth while the sonar is silent).
bool FishfinderOwnsRow(int row)
{
  int group;
  if (row == TXO_ROW_DEPTH)
    group = DEPTHSOURCE_EVT;
  else if (row == TXO_ROW_TEMPERATURE)
    group = TEMPSOURCE_EVT;
  else
    return false;
  uint32_t flags = 0;
  // Any result other than success, an error included, counts as not owned, and the row is then
  // merged from the inputs as usual.
  return Retrieve_Events_WithOption(group, 0x2, QMX_EVENT_ALL, &flags, 0) == QMX_SUCCESS;
}

// The groups of a stale or lost kind become never received in the output,
// back-end and private pages.
QMX_Status ResetRowData(const SourceStatusRow &row)
{
  // The private input pages are cleared too. The three input pages are not touched here.
  for (int p : {QMX_PAGE_NMEA_OUTPUT, QMX_PAGE_BKEND, QMX_PAGE_PRIVATE_INPUT1, QMX_PAGE_PRIVATE_INPUT2}) {
    QMX_Status r = txo_ResetSourceData(p, row.mask);
    if (qmx_IsFatal(r)) return r;
  }
  return QMX_SUCCESS;
}

// Freshness of one row over the three inputs (a step per pass); the row's
// new state.
QMX_Status Freshness(SourceStatusRow *row, bool ais, uint32_t v, uint32_t now, int32_t *state)
{
  // Starts at the lowest state and relies on TXO_LOST < TXO_STALE < TXO_FRESH, so one fresh input
  // keeps the whole row fresh while the others are silent.
  int32_t best = TXO_LOST;
  for (int i = 0; i < 3; ++i) {
    InputFreshness &in = row->input[i];
    int isNew = 0;
    QMX_Status r = ais ? txo_GetNewAisSourceData(&isNew, v & in.inputBit, row->mask, kInputPages[i])
                       : txo_GetNewSourceData(&isNew, v & in.inputBit, row->mask, kInputPages[i]);
    if (qmx_IsFatal(r)) return r;
    if (isNew) {
      in.state = TXO_FRESH;
      // Both limits count from this tick, which going stale does not move. Data at tick 1000 with
      // limits 1545 and 3090 is fresh through 2545, stale from 2546 and lost from 4091. After a
      // longer gap between passes the input still goes stale first and is lost one pass later.
      in.lastFreshTick = now;
    } else if (in.state == TXO_FRESH && Later(now, in.lastFreshTick, in.freshTimeout)) {
      in.state = TXO_STALE;
    } else if (in.state == TXO_STALE && Later(now, in.lastFreshTick, in.lostTimeout)) {
      in.state = TXO_LOST;
    }
    if (in.state > best) best = in.state;
  }
  *state = best;
  return QMX_SUCCESS;
}

QMX_Status Supervise(OutputTaskState *s, int index, uint32_t now)
{
  SourceStatusRow &row = s->rows[index];
  const bool ais = index == TXO_ROW_AIS;
  int32_t state;
  QMX_Status r = Freshness(&row, ais, s->v, now, &state);
  if (qmx_IsFatal(r)) return r;

  // Resets and alarms happen only on a change of state, so a lasting loss sends its alarm once.
  if (state == row.state) {
    // While the position stays fresh, its sending to the sensor box is requested again every
    // FifteenMin ticks, or on every pass as long as Time_MesToSen is 0.
    if (index == TXO_ROW_POSITION && state == TXO_FRESH && (Time_MesToSen == 0 || now - Time_MesToSen >= FifteenMin))
      return txo_SetRMCGGAMask(&s->rmcGgaFlags);
    return QMX_SUCCESS;
  }
  row.state = state;
  switch (state) {
  case TXO_LOST:
    r = Alarm(row.alarmCode, 1);
    if (qmx_IsFatal(r)) return r;
    // The AIS row must not reach ResetRowData: its mask 0xF holds AIS bits, which ResetFuncTable
    // would take for RMA, RMC, GGA and GLL and so wipe the position.
    return ais ? QMX_SUCCESS : ResetRowData(row);
  // Stale data is withdrawn at once, but the alarm waits until the row is lost.
  case TXO_STALE: return ais ? QMX_SUCCESS : ResetRowData(row);
  default:
    // Fresh again: a returning position is sent to the box without waiting for the interval, then
    // the alarm is cleared.
    if (index == TXO_ROW_POSITION) {
      r = txo_SetRMCGGAMask(&s->rmcGgaFlags);
      if (qmx_IsFatal(r)) return r;
    }
    return Alarm(row.alarmCode, 0);
  }
}

// Shared by the three public variants, which differ only in the mask field they pass. The field is
// only tested, not cleared, so the same bits count as new again until something else clears them.
QMX_Status GetNew(int *isNew, uint32_t flag, uint32_t mask, int page, uint32_t NmeaPoolPage::*field)
{
  *isNew = 0;
  // An input whose event bit is not set in this pass is not even locked.
  if (flag == 0) return QMX_SUCCESS;
  QMX_Status r = Lock(page);
  if (qmx_IsFatal(r)) return r;
  *isNew = (Page(page)->*field & mask) != 0;
  return Unlock(page);
}

}  // namespace

// Zero at the start, so the first pass with a fresh position already asks for the box to be
// served.
volatile uint32_t Time_MesToSen = 0;

QMX_Status nm_CopyHDMFields(const NmeaDB *src, NmeaDB *dst)
{
  dst->magHeading = src->magHeading;
  dst->magHeadingStatus = src->magHeadingStatus;
  return QMX_SUCCESS;
}

// The index is the sentence's bit number, and the row masks depend on it: 0xF0 selects entries 4
// to 7, which are DBK, DBS, DBT and DPT. ResetFuncTable must keep the same order, or a stale kind
// would clear another kind's fields.
const NmeaCopyFunc CopyFuncTable[19] = {nm_CopyRMAFields, nm_CopyRMCFields, nm_CopyGGAFields, nm_CopyGLLFields,
                                        nm_CopyDBKFields, nm_CopyDBSFields, nm_CopyDBTFields, nm_CopyDPTFields,
                                        nm_CopyMTWFields, nm_CopyVTGFields, nm_CopyZDAFields, nm_CopyGSVFields,
                                        nm_CopyGSAFields, nm_CopyVWRFields, nm_CopyMWVFields, nm_CopyVHWFields,
                                        nm_CopyHDMFields, nm_CopyGNSFields, nm_CopyDTMFields};

const NmeaResetGroupFunc ResetFuncTable[19] = {
    nm_ResetRMAFields, nm_ResetRMCFields, nm_ResetGGAFields, nm_ResetGLLFields, nm_ResetDBKFields,
    nm_ResetDBSFields, nm_ResetDBTFields, nm_ResetDPTFields, nm_ResetMTWFields, nm_ResetVTGFields,
    nm_ResetZDAFields, nm_ResetGSVFields, nm_ResetGSAFields, nm_ResetVWRFields, nm_ResetMWVFields,
    nm_ResetVHWFields, nm_ResetHDMFields, nm_ResetGNSFields, nm_ResetDTMFields};

void txo_InitInputStatusItem(SourceStatusRow *row, uint32_t freshTimeout, uint32_t lostTimeout, int32_t state,
                             uint32_t tick, uint32_t mask, uint32_t sensorMask, uint32_t alarmCode)
{
  row->mask = mask;
  row->sensorMask = sensorMask;
  row->alarmCode = alarmCode;
  for (int i = 0; i < 3; ++i) {
    // The three inputs start alike except for their event bit, which becomes 0x1, 0x2 and 0x4.
    row->input[i] = InputFreshness{freshTimeout, lostTimeout, 1u << i, state, tick};
  }
  row->state = state;
}

QMX_Status txo_GetNewSourceData(int *isNew, uint32_t flag, uint32_t mask, int page)
{
  return GetNew(isNew, flag, mask, page, &NmeaPoolPage::receivedMask);
}

QMX_Status txo_GetNewSensorSourceData(int *isNew, uint32_t flag, uint32_t mask, int page)
{
  return GetNew(isNew, flag, mask, page, &NmeaPoolPage::sensorMask);
}

QMX_Status txo_GetNewAisSourceData(int *isNew, uint32_t flag, uint32_t mask, int page)
{
  return GetNew(isNew, flag, mask, page, &NmeaPoolPage::aisReceivedMask);
}

QMX_Status txo_ResetSourceData(int page, uint32_t mask)
{
  QMX_Status r = Lock(page);
  if (qmx_IsFatal(r)) return r;
  // Taken after the page lock and released before it. The loop ends at the first fatal reset
  // without returning, so both locks are still released.
  txi_LockPrivatePage(page);
  NmeaDB *db = &Page(page)->db;
  QMX_Status s = QMX_SUCCESS;
  for (int bit = 0; bit < 19 && !qmx_IsFatal(s); ++bit) {
    if (mask & (1u << bit)) s = ResetFuncTable[bit](db);
  }
  txi_UnlockPrivatePage(page);
  return Worse(s, Unlock(page));
}

QMX_Status txo_InitNmeaPool(int page)
{
  QMX_Status r = Lock(page);
  if (qmx_IsFatal(r)) return r;
  QMX_Status s = nm_InitStruct(&Page(page)->db);
  return Worse(s, Unlock(page));
}

QMX_Status txo_InitSensorPool(int page)
{
  QMX_Status r = Lock(page);
  if (qmx_IsFatal(r)) return r;
  QMX_Status s = sb_InitStruct(&Page(page)->sensorPool);
  // Cleared together with the pool, so no sensor sentence is marked as received for data that was
  // just initialised.
  Page(page)->sensorMask = 0;
  return Worse(s, Unlock(page));
}

QMX_Status txo_InitAisPool(int page)
{
  QMX_Status r = Lock(page);
  if (qmx_IsFatal(r)) return r;
  QMX_Status s = ais_InitStruct(&Page(page)->aisPool);
  return Worse(s, Unlock(page));
}

QMX_Status txo_UpdateAllNmeaPools(SourceStatusRow *rows, int count, uint32_t v)
{
  // Without an input bit there is nothing to merge, and page 6 is not refreshed either.
  if ((v & 0x7) == 0) return QMX_SUCCESS;
  NmeaPoolPage *out = Page(QMX_PAGE_NMEA_OUTPUT);
  // Runs from the position row through the sensor row and stops before AIS, whose mask does not
  // hold sentence bits.
  for (int k = 0; k <= static_cast<int>(TXO_ROW_SENSOR) && k < count; ++k) {
    SourceStatusRow &row = rows[k];
    const uint32_t mask = k == TXO_ROW_SENSOR ? kHdmBit : row.mask;
    // Asked once per row, so the answer holds for all three inputs.
    const bool owned = FishfinderOwnsRow(k);
    for (int i = 0; i < 3 && !owned; ++i) {
      int isNew = 0;
      QMX_Status r = txo_GetNewSourceData(&isNew, v & row.input[i].inputBit, mask, kInputPages[i]);
      if (qmx_IsFatal(r)) return r;
      if (!isNew) continue;
      // The input page is locked before the output page, as the lock order requires. Inputs are
      // taken in ascending order, so when several have new data of one kind, input 3 is copied
      // last.
      r = txo_OnOutputPage(kInputPages[i], [&] {
        const NmeaDB *src = &Page(kInputPages[i])->db;
        out->receivedMask |= mask;
        if (k == TXO_ROW_SENSOR) {
          nm_CopyHDMFields(src, &out->db);
        } else {
          for (int bit = 0; bit < 19; ++bit) {
            // One received sentence of the row is enough to copy all groups of its mask, not just
            // the one that arrived.
            if (mask & (1u << bit)) CopyFuncTable[bit](src, &out->db);
          }
        }
        return QMX_SUCCESS;
      });
      if (qmx_IsFatal(r)) return r;
    }
    QMX_Status r = MergeEchoed();
    if (qmx_IsFatal(r)) return r;
  }

  return txo_OnOutputPage(QMX_PAGE_BKEND, [&] {
    // Until something has been merged, page 6 is left as it is. After that the whole db is copied,
    // including rows that had nothing new in this pass.
    if (out->receivedMask != 0) nm_CopyData(&out->db, &Page(QMX_PAGE_BKEND)->db);
    return QMX_SUCCESS;
  });
}

QMX_Status txo_UpdateAllSensorPools(SourceStatusRow *rows)
{
  const SourceStatusRow &row = rows[TXO_ROW_SENSOR];
  NmeaPoolPage *out = Page(QMX_PAGE_NMEA_OUTPUT);
  int isNew = 0;
  // The flag is a constant 1 because txo_Pass has already tested TXO_SENSOR_DATA. Only the third
  // input page is asked for sensor data.
  QMX_Status r = txo_GetNewSensorSourceData(&isNew, 1, row.sensorMask, QMX_PAGE_NMEA_INPUT3);
  if (qmx_IsFatal(r)) return r;
  if (isNew) {
    r = txo_OnOutputPage(QMX_PAGE_NMEA_INPUT3, [&] {
      NmeaPoolPage *in = Page(QMX_PAGE_NMEA_INPUT3);
      out->sensorMask |= row.sensorMask;
      for (SensorCopyFunc copy : SensorCopyFuncTable) copy(&in->sensorPool, &out->sensorPool);
      // Cleared while the input page is still locked, so the same data is not merged twice and a
      // sentence arriving later sets its bit anew.
      in->sensorMask = 0;
      return QMX_SUCCESS;
    });
    if (qmx_IsFatal(r)) return r;
  }
  r = Lock(QMX_PAGE_BKEND);
  if (qmx_IsFatal(r)) return r;
  // Done even when nothing new came in, so page 6 always ends with the output page's sensor
  // values.
  for (SensorCopyFunc copy : SensorCopyFuncTable) copy(&out->sensorPool, &Page(QMX_PAGE_BKEND)->sensorPool);
  return Unlock(QMX_PAGE_BKEND);
}

QMX_Status txo_UpdateAllAisPools(SourceStatusRow *rows, int count, uint32_t v)
{
  if ((v & 0x7) == 0 || count <= static_cast<int>(TXO_ROW_AIS)) return QMX_SUCCESS;
  const SourceStatusRow &row = rows[TXO_ROW_AIS];
  NmeaPoolPage *out = Page(QMX_PAGE_NMEA_OUTPUT);
  for (int i = 0; i < 3; ++i) {
    int isNew = 0;
    QMX_Status r = txo_GetNewAisSourceData(&isNew, v & row.input[i].inputBit, kAisMask, kInputPages[i]);
    if (qmx_IsFatal(r)) return r;
    if (!isNew) continue;
    r = txo_OnOutputPage(kInputPages[i], [&] {
      out->aisReceivedMask |= kAisMask;
      ais_CopyData(&Page(kInputPages[i])->aisPool, &out->aisPool);
      return QMX_SUCCESS;
    });
    if (qmx_IsFatal(r)) return r;
  }
  QMX_Status r = MergeEchoed();
  if (qmx_IsFatal(r)) return r;

  r = Lock(QMX_PAGE_BKEND);
  if (qmx_IsFatal(r)) return r;
  NmeaPoolPage *bk = Page(QMX_PAGE_BKEND);
  QMX_Status s = QMX_SUCCESS;
  if (out->aisReceivedMask != 0) {
    ais_CopyData(&out->aisPool, &bk->aisPool);
    DegrPos own = {0, 0};
    double cog = 0, knots = 0, kmh = 0;
    // Own position, course and speed come from page 6. txo_Pass merges AIS before NMEA, so these
    // are the values of an earlier pass, not the ones arriving in this one.
    nm_GetShipPosition(&bk->db, &own.latitude, &own.longitude);
    nm_GetTrueCOG(&bk->db, &cog);
    nm_GetSOG(&bk->db, &knots, &kmh);
    // Works on page 6's copy of the targets, so the results are not written to page 5. It must
    // follow the copy above, which brings in the current targets.
    s = ais_Calculate_CollisionValue(cog, knots, own, &bk->aisPool);
  }
  return Worse(s, Unlock(QMX_PAGE_BKEND));
}

QMX_Status txo_InitTask(OutputTaskState *s, uint32_t now)
{
  static const int32_t kNmeaPort[1] = {TXO_NMEA_PORT};
  *s = OutputTaskState{};
  // Periods are in ticks, 103 to the second: 206 is two seconds and 309 three. With now as the
  // last tick, nothing is due until a full period after the start.
  txo_SetOutTableItem(&s->out[TXO_OUT_APB], NM_SENTENCE_APB, 1, kNmeaPort, 1, 206, now);
  txo_SetOutTableItem(&s->out[TXO_OUT_APA], NM_SENTENCE_APA, 1, kNmeaPort, 1, 309, now);
  txo_SetOutTableItem(&s->out[TXO_OUT_BWC], NM_SENTENCE_BWC, 1, kNmeaPort, 1, 309, now);
  txo_SetOutTableItem(&s->out[TXO_OUT_XTE], NM_SENTENCE_XTE, 1, kNmeaPort, 1, 206, now);
  txo_SetOutTableItem(&s->out[TXO_OUT_GLL], NM_SENTENCE_GLL, 2, kNmeaPort, 1, 309, now);
  txo_SetOutTableItem(&s->out[TXO_OUT_VTG], NM_SENTENCE_VTG, 2, kNmeaPort, 1, 309, now);
  txo_SetOutTableItem(&s->out[TXO_OUT_RMB], NM_SENTENCE_RMB, 1, kNmeaPort, 1, 206, now);
  txo_SetSensorOutTableItem(&s->out[TXO_OUT_GGA_SENSOR], NM_SENTENCE_GGA, 1, TXO_SENSOR_PORT, 1, 206, now);
  txo_SetSensorOutTableItem(&s->out[TXO_OUT_RMC_SENSOR], NM_SENTENCE_RMC, 1, TXO_SENSOR_PORT, 1, 206, now);

  struct RowSpec {
    uint32_t mask, sensorMask, alarmCode, lostTimeout;
    int32_t state;
  };
  // Position starts fresh, so a receiver that is silent from the start goes stale, then lost, and
  // raises its alarm. The other rows start lost and raise none until their data has been seen
  // once. The position mask 0x61E0F is bits 0-3, 9-12, 17 and 18: RMA, RMC, GGA, GLL, VTG, ZDA,
  // GSV, GSA, GNS and DTM.
  static const RowSpec kRows[TXO_ROWS] = {
      {0x61E0F, 0, 0x1000, TXO_LOST_TIMEOUT, TXO_FRESH}, {0xF0, 0, 0x1001, TXO_LOST_TIMEOUT, TXO_LOST},
      {0x100, 0, 0x1002, TXO_LOST_TIMEOUT, TXO_LOST},    {0x6000, 0, 0x1003, TXO_LOST_TIMEOUT, TXO_LOST},
      {0x18000, 0, 0x1004, TXO_LOST_TIMEOUT, TXO_LOST},  {0x10000, 0x8000000F, 0x800A, TXO_LOST_TIMEOUT, TXO_LOST},
      {0xF, 0, 0x1005, TXO_AIS_LOST_TIMEOUT, TXO_LOST},
  };
  for (int k = 0; k < static_cast<int>(TXO_ROWS); ++k) {
    const RowSpec &r = kRows[k];
    txo_InitInputStatusItem(&s->rows[k], TXO_FRESH_TIMEOUT, r.lostTimeout, r.state, now, r.mask, r.sensorMask,
                            r.alarmCode);
  }

  for (auto init : {txo_InitNmeaPool, txo_InitSensorPool, txo_InitAisPool}) {
    for (int p : {QMX_PAGE_NMEA_OUTPUT, QMX_PAGE_BKEND}) {
      QMX_Status r = init(p);
      if (qmx_IsFatal(r)) return r;
    }
  }
  return QMX_SUCCESS;
}

QMX_Status txo_Pass(OutputTaskState *s, uint32_t v, uint32_t now)
{
  // Must be set before the loop, since Freshness gets the event bits from the state.
  s->v = v;
  // The sensor row is left out, so it keeps its initial state and its alarm code is not sent from
  // here.
  for (int k :
       {TXO_ROW_POSITION, TXO_ROW_DEPTH, TXO_ROW_TEMPERATURE, TXO_ROW_WIND, TXO_ROW_SPEED_HEADING, TXO_ROW_AIS}) {
    QMX_Status r = Supervise(s, k, now);
    if (qmx_IsFatal(r)) return r;
  }
  // The sensor merge writes page 5's pool to page 6, while the commands travel from page 6 to page
  // 5, and the merge comes first.
  if (v & TXO_SENSOR_DATA) {
    QMX_Status r = txo_UpdateAllSensorPools(s->rows);
    if (qmx_IsFatal(r)) return r;
  }
  if (v & TXO_SENSOR_COMMAND) {
    QMX_Status r = txo_SendSensorCommands();
    if (qmx_IsFatal(r)) return r;
  }
  QMX_Status r = txo_UpdateAllAisPools(s->rows, TXO_ROWS, v);
  if (qmx_IsFatal(r)) return r;
  r = txo_UpdateAllNmeaPools(s->rows, TXO_ROWS, v);
  if (qmx_IsFatal(r)) return r;
  if (s->rmcGgaFlags != 0) {
    r = txo_BuildAndSendSensorNmeaStr(s->out, now, &s->rmcGgaFlags);
    // The request lasts for one pass and is dropped even if nothing was due or the write failed.
    // Supervise has to set it again.
    s->rmcGgaFlags = 0;
    if (qmx_IsFatal(r)) return r;
  }
  // Port 3 falls silent as soon as the position is stale. This comes after the merges, so the
  // sentences carry the data of this pass.
  if (s->rows[TXO_ROW_POSITION].state == TXO_FRESH) return txo_BuildAndSendNmeaStrings(s->out, now);
  return QMX_SUCCESS;
}

void *Task_External_Output(void * /*argument*/)
{
  OutputTaskState state;
  Handle_Error(txo_InitTask(&state, Qmx_Retrieve_Clock()));
  // Posted only after the pages and tables are set up, so whoever waits on it finds them
  // initialised.
  Handle_Error(Release_Semaphore(EO_INIT));
  for (;;) {
    uint32_t v = 0;
    // Waits at most 103 ticks, about a second. On a timeout the pass still runs with no bits set,
    // because data going stale or lost and sentences falling due depend on time, not on events.
    if (Retrieve_Event(NMEA_EV, TXO_EVENT_MASK, &v, 103) != QMX_SUCCESS) v = 0;
    v &= TXO_EVENT_MASK;
    Handle_Error(txo_Pass(&state, v, Qmx_Retrieve_Clock()));
  }
  return nullptr;
}
