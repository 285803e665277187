// NMEA input tasks: tables, time-out sweeps, decoding, echo and the task
// loop of EXT_IN1-EXT_IN3.
#include "backend/io/nm_input_task.h"

#include <cstring>
#include <mutex>

#include "backend/nmea/nm_decode.h"
#include "backend/nmea/nm_sentence.h"
#include "backend/engine/sb_protocol.h"
#include "kernel/kernel.h"

// The sentence checks read as far as a received line can reach.
static_assert(TXI_LINE - 1 == NM_LINE_CHARS);

// Atomic because the tasks of ports 3 and 1 both write and read these without a common lock.
// ProcessNmea12 sets them when a depth or temperature line arrives, and txi_ResetPresenceFlags
// reads them to decide whether a silent row is switched off.
std::atomic<int32_t> FFDepthSource{0};
std::atomic<int32_t> FFTempSource{0};

namespace {

const int32_t kEchoPorts[1] = {TXI_ECHO_PORT};
// Index 0 serves private page 3 and index 1 private page 4. These mutexes are not recursive, so a
// task must not lock a page it already holds.
std::mutex privateLocks[2];

// True when `now` lies more than `limit` ticks after `tick` (wrap-safe).
inline bool Later(uint32_t now, uint32_t tick, uint32_t limit) { return now - tick > limit; }

QMX_Page *PageDesc(int page) { return &QMX_Pages_Table[page]; }

QMX_Status Lock(int page) { return qmx_LockPage(PageDesc(page)); }
QMX_Status Unlock(int page) { return qmx_UnlockPage(PageDesc(page)); }

// Private page of input page 0 or 1; -1 for the others.
int PrivatePage(int page)
{
  if (page == QMX_PAGE_NMEA_INPUT1) return QMX_PAGE_PRIVATE_INPUT1;
  if (page == QMX_PAGE_NMEA_INPUT2) return QMX_PAGE_PRIVATE_INPUT2;
  return -1;
}

// Relies on DBK, DBS, DBT and DPT being neighbours in the row enum (8 to 11). A row inserted
// between them would be treated as a depth row.
bool IsDepthRow(int row) { return row >= TXI_ROW_DBK && row <= TXI_ROW_DPT; }

// True when the event group has every bit of `bits` (no wait, no clear).
bool EventSet(int group, uint32_t bits)
{
  uint32_t flags = 0;
  // The wait time of 0 makes this a poll: missing bits give a result other than QMX_SUCCESS at
  // once, which reads as false.
  return Retrieve_Events_WithOption(group, bits, QMX_EVENT_ALL, &flags, 0) == QMX_SUCCESS;
}

// Bundles pointers into the page rather than copies, so the result may be used only while that
// page's lock is held. AIS and NMEA rows share the one echoedMask.
AisInputPage AisPage(NmeaPoolPage *p) { return AisInputPage{&p->aisReceivedMask, &p->echoedMask, &p->aisPool}; }

// The AIS presence sweep of the task's page, under its lock.
QMX_Status AisSweep(InputTaskState *s, uint32_t now)
{
  QMX_Status r = Lock(s->page);
  if (qmx_IsFatal(r)) return r;
  AisInputPage ap = AisPage(txi_Page(s->page));
  txi_ResetPresenceFlags_AIS(&ap, s->aisTable, now);
  return Unlock(s->page);
}

// One line that is not an acceptable NMEA sentence, as AIS.
QMX_Status AisLine(InputTaskState *s, uint32_t now)
{
  QMX_Status r = Lock(s->page);
  if (qmx_IsFatal(r)) return r;
  AisInputPage ap = AisPage(txi_Page(s->page));
  int signal = 0;
  QMX_Status d = txi_ProcessLine_AIS(&ap, s->aisTable, s->line, now, &s->lastEventTick, &signal);
  r = Unlock(s->page);
  // The status of the decoding is looked at only after the unlock, so a fatal line cannot leave
  // the page locked. The event also waits for the unlock, so that a woken task does not run
  // straight into the held lock.
  if (qmx_IsFatal(d)) return d;
  if (qmx_IsFatal(r)) return r;
  if (signal) return Set_Event(NMEA_EV, s->taskBit);
  return QMX_SUCCESS;
}

// The target age sweep of the task's page.
QMX_Status AisAgeSweep(InputTaskState *s, uint32_t now)
{
  QMX_Status r = Lock(s->page);
  if (qmx_IsFatal(r)) return r;
  AisInputPage ap = AisPage(txi_Page(s->page));
  QMX_Status a = txi_handle_timeout_AIS(&ap, now);
  r = Unlock(s->page);
  return qmx_IsFatal(a) ? a : r;
}

// The rule a depth or temperature row returns to when NMEA is the source.
int32_t TableRule(int row) { return (row == TXI_ROW_DPT || row == TXI_ROW_MTW) ? 1 : 2; }

}  // namespace

// Where both locks are needed, the kernel page lock is taken first and this one inside it, as in
// txi_ResetPresenceFlags. Taking them in the opposite order elsewhere could deadlock with that
// sweep.
void txi_LockPrivatePage(int page)
{
  if (page == QMX_PAGE_PRIVATE_INPUT1 || page == QMX_PAGE_PRIVATE_INPUT2)
    privateLocks[page - QMX_PAGE_PRIVATE_INPUT1].lock();
}

void txi_UnlockPrivatePage(int page)
{
  if (page == QMX_PAGE_PRIVATE_INPUT1 || page == QMX_PAGE_PRIVATE_INPUT2)
    privateLocks[page - QMX_PAGE_PRIVATE_INPUT1].unlock();
}

// Takes no lock and checks no range. The pointer itself may be kept across an unlock, but the
// contents of a page with a kernel lock should be touched only while holding it.
NmeaPoolPage *txi_Page(int page) { return static_cast<NmeaPoolPage *>(QMX_Pages_Table[page].data); }

// ---- Table rows ------------------------------------------------------------------

void txi_InitInputTableItem(InputSentenceEntry *row, int32_t sentence, uint32_t bit, int32_t echo, int32_t portCount,
                            const int32_t *ports, int32_t rule, uint32_t timeout, int32_t yield1, int32_t yield2,
                            int32_t yield3, NmeaDecodeFunc decode, NmeaResetFunc reset, uint32_t tick, int32_t received)
{
  row->sentence = sentence;
  row->bit = bit;
  row->echo = echo;
  // The single timeout argument feeds both the echo and the receive time-out, which run from
  // separate ticks.
  row->echoTimeout = timeout;
  row->echoPortCount = portCount;
  // One port is stored whatever portCount says, namely the first. A null list or a count of 0
  // gives port 0.
  row->echoPort = (ports != nullptr && portCount > 0) ? ports[0] : 0;
  row->decodeRule = rule;
  row->timeout = timeout;
  row->yieldTo[0] = yield1;
  row->yieldTo[1] = yield2;
  row->yieldTo[2] = yield3;
  row->decode = decode;
  row->reset = reset;
  row->lastEchoTick = tick;
  row->lastReceivedTick = tick;
  row->received = received;
}

void txi_InitSensorInputTableItem(SensorInputEntry *row, int32_t sentence, uint32_t bit, int32_t echo,
                                  int32_t portCount, const int32_t *ports, int32_t rule, uint32_t timeout,
                                  int32_t yield1, int32_t yield2, int32_t yield3, uint32_t tick, int32_t received)
{
  row->sentence = sentence;
  row->bit = bit;
  row->echo = echo;
  row->echoTimeout = timeout;
  row->echoPortCount = portCount;
  row->echoPort = (ports != nullptr && portCount > 0) ? ports[0] : 0;
  row->decodeRule = rule;
  row->timeout = timeout;
  row->yieldTo[0] = yield1;
  row->yieldTo[1] = yield2;
  row->yieldTo[2] = yield3;
  row->lastEchoTick = tick;
  row->lastReceivedTick = tick;
  row->received = received;
}

void txi_ResetInputTableItem(InputSentenceEntry *row)
{
  *row = InputSentenceEntry{};
  // Zero is not a neutral value here: yieldTo 0 would mean the RMA row, and free rows are
  // recognised by sentence -1. These fields therefore need -1 after the clearing.
  row->sentence = -1;
  row->yieldTo[0] = row->yieldTo[1] = row->yieldTo[2] = -1;
}

void txi_InitInputTable(InputSentenceEntry table[TXI_ROWS], bool sensorBoxPort)
{
  struct RowSpec {
    int32_t sentence;
    uint32_t bit;
    int32_t echo;
    int32_t rule;
    int32_t y1, y2, y3;
    NmeaDecodeFunc decode;
    NmeaResetFunc reset;
  };
  // The order must follow the TXI_ROW_ enum, because rows are addressed by position both in
  // yieldTo and in the task steps. The bits do not follow that order: VTG is row 4 with bit 0x200,
  // DBK is row 8 with bit 0x10.
  static const RowSpec kRows[TXI_ROWS] = {
      {NM_SENTENCE_RMA, 0x1, 0, 2, TXI_ROW_RMC, TXI_ROW_GGA, -1, nm_DecodeSplitRMA, nm_ResetRMAFields},
      {NM_SENTENCE_RMC, 0x2, 1, 1, -1, -1, -1, nm_DecodeSplitRMC, nm_ResetRMCFields},
      {NM_SENTENCE_GGA, 0x4, 1, 1, -1, -1, -1, nm_DecodeSplitGGA, nm_ResetGGAFields},
      {NM_SENTENCE_GLL, 0x8, 1, 2, TXI_ROW_RMC, TXI_ROW_GGA, -1, nm_DecodeSplitGLL, nm_ResetGLLFields},
      {NM_SENTENCE_VTG, 0x200, 1, 2, TXI_ROW_RMC, -1, -1, nm_DecodeSplitVTG, nm_ResetVTGFields},
      {NM_SENTENCE_ZDA, 0x400, 1, 2, -1, -1, -1, nm_DecodeSplitZDA, nm_ResetZDAFields},
      {NM_SENTENCE_GSV, 0x800, 0, 1, -1, -1, -1, nm_DecodeSplitGSV, nm_ResetGSVFields},
      {NM_SENTENCE_GSA, 0x1000, 0, 1, -1, -1, -1, nm_DecodeSplitGSA, nm_ResetGSAFields},
      {NM_SENTENCE_DBK, 0x10, 0, 2, TXI_ROW_DPT, TXI_ROW_DBT, -1, nm_DecodeSplitDBK, nm_ResetDBKFields},
      {NM_SENTENCE_DBS, 0x20, 0, 2, TXI_ROW_DPT, TXI_ROW_DBT, TXI_ROW_DBK, nm_DecodeSplitDBS, nm_ResetDBSFields},
      {NM_SENTENCE_DBT, 0x40, 0, 2, TXI_ROW_DPT, -1, -1, nm_DecodeSplitDBT, nm_ResetDBTFields},
      {NM_SENTENCE_DPT, 0x80, 0, 1, -1, -1, -1, nm_DecodeSplitDPT, nm_ResetDPTFields},
      {NM_SENTENCE_MTW, 0x100, 0, 1, -1, -1, -1, nm_DecodeSplitMTW, nm_ResetMTWFields},
      {NM_SENTENCE_VWR, 0x2000, 0, 2, TXI_ROW_MWV, -1, -1, nm_DecodeSplitVWR, nm_ResetVWRFields},
      {NM_SENTENCE_MWV, 0x4000, 0, 1, -1, -1, -1, nm_DecodeSplitMWV, nm_ResetMWVFields},
      {NM_SENTENCE_VHW, 0x8000, 0, 1, -1, -1, -1, nm_DecodeSplitVHW, nm_ResetVHWFields},
      {NM_SENTENCE_HDM, 0x10000, 0, 2, TXI_ROW_VHW, -1, -1, nm_DecodeSplitHDM, nm_ResetHDMFields},
      {NM_SENTENCE_GNS, 0x20000, 1, 2, TXI_ROW_GLL, -1, -1, nm_DecodeSplitGNS, nm_ResetGNSFields},
      {NM_SENTENCE_DTM, 0x40000, 1, 1, -1, -1, -1, nm_DecodeSplitDTM, nm_ResetDTMFields},
  };
  for (int i = 0; i < TXI_ROWS; ++i) {
    txi_ResetInputTableItem(&table[i]);
    // The skipped rows stay free, so on the sensor box port VHW can never count as received. HDM,
    // which yields to VHW, is therefore decoded there whenever it arrives.
    if (sensorBoxPort && i != TXI_ROW_HDM) continue;
    const RowSpec &r = kRows[i];
    txi_InitInputTableItem(&table[i], r.sentence, r.bit, r.echo, 1, kEchoPorts, r.rule, TXI_TIMEOUT, r.y1, r.y2, r.y3,
                           r.decode, r.reset, 0, 0);
  }
}

int txi_StringIsConfigured(const InputSentenceEntry *table, int32_t sentence, int *row)
{
  for (int i = 0; i < TXI_ROWS; ++i) {
    // Testing for -1 first keeps a search for sentence -1 from matching a free row.
    if (table[i].sentence != -1 && table[i].sentence == sentence) {
      *row = i;
      return 1;
    }
  }
  *row = -1;
  return 0;
}

int txi_StringToBeDecoded(const InputSentenceEntry *table, int row)
{
  const InputSentenceEntry &r = table[row];
  if (r.decodeRule == 1) return 1;
  if (r.decodeRule != 2) return 0;
  // A rule 2 row gives way while one of its preferred rows counts as received. GLL, for example,
  // is refused while RMC or GGA has received 1, and accepted once the sweep has cleared both. The
  // result is thus only as fresh as the last txi_ResetPresenceFlags.
  for (int32_t y : r.yieldTo) {
    if (y >= 0 && y < TXI_ROWS && table[y].received == 1) return 0;
  }
  return 1;
}

QMX_Status txi_CheckMessage(const char *line, int *sentence)
{
  QMX_Status r = nm_MsgCheck(line, sentence);
  return r == NM_NO_CHECKSUM ? QMX_SUCCESS : r;
}

QMX_Status txi_CheckSplitMessage(const char *line, int *sentence, NmeaSplit *split)
{
  QMX_Status r = nm_MsgCheckSplit(line, sentence, split);
  return r == NM_NO_CHECKSUM ? QMX_SUCCESS : r;
}

QMX_Status txi_MarkEchoedList(int page, InputSentenceEntry *table, int row, uint32_t now)
{
  QMX_Status r = Lock(page);
  if (qmx_IsFatal(r)) return r;
  // The bit stays up until the sweep finds the last echo more than echoTimeout ticks old, so
  // lastEchoTick must be renewed together with it.
  txi_Page(page)->echoedMask |= table[row].bit;
  table[row].lastEchoTick = now;
  return Unlock(page);
}

QMX_Status txi_MarkReceivedList(int page, InputSentenceEntry *table, int row, uint32_t now)
{
  QMX_Status r = Lock(page);
  if (qmx_IsFatal(r)) return r;
  // The mask in the page is what other tasks can see, while the row's received flag is the task's
  // own copy used for precedence. Both are set here and cleared together in the sweep, so they
  // stay in step.
  txi_Page(page)->receivedMask |= table[row].bit;
  table[row].lastReceivedTick = now;
  table[row].received = 1;
  return Unlock(page);
}

QMX_Status txi_ResetPresenceFlags(int page, InputSentenceEntry *table, uint32_t now)
{
  QMX_Status r = Lock(page);
  if (qmx_IsFatal(r)) return r;
  NmeaPoolPage *p = txi_Page(page);
  for (int i = 0; i < TXI_ROWS; ++i) {
    InputSentenceEntry &row = table[i];
    if (row.sentence == -1) continue;
    // The limit itself still counts as received. With a time-out of 1545 and a last reception at
    // tick 400, the row is alive at 1945 and expires from 1946 on. Rows with rule 0 are passed
    // over.
    if (row.decodeRule != 0 && Later(now, row.lastReceivedTick, row.timeout)) {
      // With the fishfinder as source, a silent depth or temperature row is switched off
      // altogether. ProcessNmea12 restores its rule when such a line arrives and NMEA is the
      // source again.
      if ((IsDepthRow(i) && FFDepthSource == 1) || (i == TXI_ROW_MTW && FFTempSource == 1)) row.decodeRule = 0;
      // The reset runs once per expiry, since received drops to 0 here and rises again only after
      // another decode.
      if (row.received == 1) {
        row.received = 0;
        p->receivedMask &= ~row.bit;
        QMX_Status s = row.reset != nullptr ? row.reset(&p->db) : QMX_SUCCESS;
        if (qmx_IsFatal(s)) {
          Unlock(page);
          return s;
        }
        int priv = PrivatePage(page);
        // GSV lines are gathered in the private page until the cycle is complete, so a
        // half-finished cycle there has to go as well. Otherwise old satellites could mix with
        // those of a later cycle.
        if (i == TXI_ROW_GSV && priv >= 0) {
          txi_LockPrivatePage(priv);
          row.reset(&txi_Page(priv)->db);
          txi_UnlockPrivatePage(priv);
        }
      }
    }
    // Echo expiry is independent of decoding: it applies to rows with rule 0 too, and clears only
    // the mask bit.
    if (row.echo == 1 && Later(now, row.lastEchoTick, row.echoTimeout)) p->echoedMask &= ~row.bit;
  }
  return Unlock(page);
}

QMX_Status txi_ResetSensorPresence(InputTaskState *s, uint32_t now, int *changed)
{
  *changed = 0;
  QMX_Status r = Lock(s->page);
  if (qmx_IsFatal(r)) return r;
  NmeaPoolPage *p = txi_Page(s->page);
  for (SensorInputEntry &row : s->sensorTable) {
    // The test for a negative sentence comes first because the number later indexes
    // SensorIoMaskTable.
    if (row.sentence < 0 || row.received != 1 || !Later(now, row.lastReceivedTick, row.timeout)) continue;
    row.received = 0;
    switch (row.sentence) {
    case SB_TYPE_HPA: sb_ResetHPAFields(&p->sensorPool); break;
    case SB_TYPE_BDA: sb_ResetBDAFields(&p->sensorPool); break;
    case SB_TYPE_PRA: sb_ResetPRAFields(&p->sensorPool); break;
    // This continue belongs to the for loop, so it skips the mask bit and *changed below. The log
    // row merely stops counting as received, and its values remain.
    default: continue;  // a delivered log stays what it is
    }
    // The same bit that announces new values announces expired ones, so the merge picks up the
    // cleared group in the same way.
    p->sensorMask |= SensorIoMaskTable[row.sentence];
    *changed = 1;
  }
  return Unlock(s->page);
}

// Runs the row's decoder on the task's page under its lock, with a detour for satellites on tasks
// 1 and 2. Task 3 has no private page and takes the plain path. A decoder status that is not fatal
// is handed back, and the callers still mark the row as received.
QMX_Status txi_Decoder(int n, InputSentenceEntry *table, int row, const NmeaSplit *line)
{
  const int page = n - 1;
  const int priv = PrivatePage(page);
  const int32_t sentence = table[row].sentence;

  if (sentence == NM_SENTENCE_GSV && priv >= 0) {
    NmeaDB *work = &txi_Page(priv)->db;
    SatellitesInView sats;
    txi_LockPrivatePage(priv);
    QMX_Status r = nm_DecodeSplitGSV(work, line);
    // Copies the satellites out while the private lock is held, so that this lock is free again
    // before the page lock is taken. Nothing else can then change the copy being published.
    nm_GetSatellites(work, &sats);
    txi_UnlockPrivatePage(priv);
    if (r != QMX_SUCCESS) return r;
    // Readers of the shared page see whole GSV cycles only. A line in mid-cycle changes just the
    // private page and returns success, so the caller still renews the row's time-out.
    if (nm_SatsCycleComplete(&sats)) {
      r = Lock(page);
      if (qmx_IsFatal(r)) return r;
      nm_SetSatsInfo(&sats, &txi_Page(page)->db.satsInView);
      r = Unlock(page);
    }
    return r;
  }
  // Unlike GSV, a GSA line is decoded twice: here into the private page, then below into the
  // shared page. Only a fatal status stops the second decoding.
  if (sentence == NM_SENTENCE_GSA && priv >= 0) {
    txi_LockPrivatePage(priv);
    QMX_Status r = nm_DecodeSplitGSA(&txi_Page(priv)->db, line);
    txi_UnlockPrivatePage(priv);
    if (qmx_IsFatal(r)) return r;
  }

  QMX_Status r = Lock(page);
  if (qmx_IsFatal(r)) return r;
  QMX_Status d = table[row].decode != nullptr ? table[row].decode(&txi_Page(page)->db, line) : QMX_SUCCESS;
  r = Unlock(page);
  return qmx_IsFatal(r) ? r : d;
}

// Clears the page's db and masks but not the task's table, whose received flags and ticks live on.
// The AIS and sensor parts of the page are untouched; txi_InitTask sets those up itself.
QMX_Status txi_InitNmeaPool(int page)
{
  QMX_Status r = Lock(page);
  if (qmx_IsFatal(r)) return r;
  NmeaPoolPage *p = txi_Page(page);
  QMX_Status s = nm_InitStruct(&p->db);
  p->receivedMask = 0;
  p->echoedMask = 0;
  r = Unlock(page);
  if (qmx_IsFatal(s)) return s;
  if (qmx_IsFatal(r)) return r;
  int priv = PrivatePage(page);
  if (priv >= 0) {
    NmeaPoolPage *q = txi_Page(priv);
    txi_LockPrivatePage(priv);
    s = nm_InitStruct(&q->db);
    q->receivedMask = 0;
    q->echoedMask = 0;
    txi_UnlockPrivatePage(priv);
  }
  return s;
}

// ---- Task steps ------------------------------------------------------------------

QMX_Status txi_InitTask(InputTaskState *s, int n, uint32_t now)
{
  // Indexed by task number, so entry 0 is only a filler and n must be 1 to 3. The task bits follow
  // as 1, 2 and 4.
  static const int kPorts[4] = {0, 3, 1, 4};
  std::memset(s, 0, sizeof *s);
  s->n = n;
  s->port = kPorts[n];
  s->page = n - 1;
  s->taskBit = 1u << (n - 1);
  // Counting from the start makes the first NMEA signal of task 1 or 2 wait until more than
  // TXI_EVENT_SPACING ticks have passed.
  s->lastEventTick = now;

  txi_InitInputTable(s->table, n == 3);
  txi_InitTable_AIS(1, kEchoPorts, s->aisTable);

  QMX_Status r = txi_InitNmeaPool(s->page);
  if (qmx_IsFatal(r)) return r;
  r = Lock(s->page);
  if (qmx_IsFatal(r)) return r;
  NmeaPoolPage *p = txi_Page(s->page);
  QMX_Status i = sb_InitStruct(&p->sensorPool);
  p->sensorMask = 0;
  r = Unlock(s->page);
  if (qmx_IsFatal(i)) return i;
  if (qmx_IsFatal(r)) return r;
  r = Lock(s->page);
  if (qmx_IsFatal(r)) return r;
  AisInputPage ap = AisPage(p);
  i = txi_InitAISPool(&ap);
  r = Unlock(s->page);
  if (qmx_IsFatal(i)) return i;
  if (qmx_IsFatal(r)) return r;

  // Row k serves sensor type k, which lets the sentence number double as index into the mask and
  // decode tables. Tasks 1 and 2 fill these rows too but do not use them.
  for (int k = 0; k < TXI_SENSOR_ROWS; ++k) {
    txi_InitSensorInputTableItem(&s->sensorTable[k], k, SensorIoMaskTable[k], 0, 1, kEchoPorts, 2, TXI_TIMEOUT, k, -1,
                                 -1, 0, 0);
  }
  return QMX_SUCCESS;
}

// The sawSource flags turn a steady event bit into a single action per change. On a switch from
// source 1 to 2, task 2 clears page 1 and becomes the source, while task 1 drops its source flag;
// both set resetPending once. If both bits are set, source 1 wins, and with neither set the last
// choice stays.
QMX_Status txi_SelectGpsSource(InputTaskState *s)
{
  if (EventSet(GPS_SRC, 0x1)) {
    s->isGpsSource = s->n == 1;
    if (s->sawSource1 == 0) {
      if (s->n == 1) {
        QMX_Status r = txi_InitNmeaPool(QMX_PAGE_NMEA_INPUT1);
        if (qmx_IsFatal(r)) return r;
      }
      s->resetPending = 1;
      s->sawSource1 = 1;
      s->sawSource2 = 0;
    }
  } else if (EventSet(GPS_SRC, 0x2)) {
    s->isGpsSource = s->n == 2;
    if (s->sawSource2 == 0) {
      if (s->n == 2) {
        QMX_Status r = txi_InitNmeaPool(QMX_PAGE_NMEA_INPUT2);
        if (qmx_IsFatal(r)) return r;
      }
      s->resetPending = 1;
      s->sawSource2 = 1;
      s->sawSource1 = 0;
    }
  }
  return QMX_SUCCESS;
}

QMX_Status txi_ReadLine(InputTaskState *s)
{
  // The scan below finds the end of the received bytes by the first zero, so leftovers of a longer
  // earlier line would be taken for new data.
  std::memset(s->line, 0, sizeof s->line);
  // One byte stays free, so the line is always terminated.
  const uint32_t room = TXI_LINE - 1;
  uint32_t j = 0;
  for (;;) {
    QMX_Status r = Read_Port(s->port, s->line + j, room - j);
    if (r == QMX_SUCCESS) {
      while (j < room && s->line[j] != '\0' && s->line[j] != '\n') ++j;
      // A line that fills all 511 bytes without a line feed is given up. QMX_NOTHING makes the
      // caller run its sweeps and ignore the buffer.
      if (j >= room) return QMX_NOTHING;
      if (s->line[j] == '\n' && j > 1 && s->line[j - 1] == '\r') return QMX_SUCCESS;
      std::memset(s->line + j, 0, TXI_LINE - j);  // read on over a lone LF
      continue;
    }
    if (r == QMX_NOTHING) {
      // A silent second: the pass goes on to its sweeps, so that data of a
      // quiet port expires. A line begun waits for its end.
      if (j == 0) return QMX_NOTHING;
      // Waits about a tenth of a second, given that 1545 ticks are 15 s, before asking again for
      // the rest of the line. The bytes read so far stay in place, and j marks where the next ones
      // go.
      Qmx_Sleep(10);
      continue;
    }
    s->line[room] = '\0';
    return r;
  }
}

namespace {

// One pass of task 1 or 2. A valid NMEA line goes through sweep, echo, source choice, decoding and
// signal in that order; a line that fails the check is tried as AIS. Sweeps also run when nothing
// was read, so values expire on a silent port.
QMX_Status ProcessNmea12(InputTaskState *s, QMX_Status readStatus, uint32_t now)
{
  // When port 1 is not the GPS source, task 2 ignores its lines entirely, AIS included. A pending
  // reset is let through once, so that the sweep still runs after the change.
  if (s->n == 2 && s->isGpsSource != 1 && s->resetPending != 1) return QMX_SUCCESS;

  // A pending reset uses up the whole pass: a line read in it is dropped, not decoded.
  if (s->resetPending == 1 || readStatus == QMX_NOTHING) {
    QMX_Status r = txi_ResetPresenceFlags(s->page, s->table, now);
    if (qmx_IsFatal(r)) return r;
    r = AisSweep(s, now);
    s->resetPending = 0;
    return r;
  }

  int sentence = -1;
  if (txi_CheckSplitMessage(s->line, &sentence, &s->split) != QMX_SUCCESS) {
    QMX_Status r = txi_ResetPresenceFlags(s->page, s->table, now);
    if (qmx_IsFatal(r)) return r;
    return AisLine(s, now);
  }

  int row = -1;
  if (!txi_StringIsConfigured(s->table, sentence, &row)) return AisSweep(s, now);
  InputSentenceEntry &e = s->table[row];
  // Sweeping before the precedence check lets stale preferred rows step aside. If RMC last came
  // 1600 ticks ago, a GLL line arriving now finds it expired and, with GGA silent too, is decoded
  // at once.
  if (e.decodeRule != 0) {
    QMX_Status r = txi_ResetPresenceFlags(s->page, s->table, now);
    if (qmx_IsFatal(r)) return r;
  }

  // Rows 0 to 7, RMA to GSA, count only from the GPS source; later rows pass regardless. Task 2
  // gets this far only as the source, so in effect this gate restrains task 1.
  int allowed = (row > TXI_ROW_GSA || s->isGpsSource == 1) ? 1 : 0;
  if (allowed && e.echo == 1) {
    // The line goes out as received, before the precedence check, so a sentence that yields to a
    // better one is still repeated.
    QMX_Status r = Write_Port(e.echoPort, s->line, static_cast<uint32_t>(std::strlen(s->line)));
    if (qmx_IsFatal(r)) return r;
    r = txi_MarkEchoedList(s->page, s->table, row, now);
    if (qmx_IsFatal(r)) return r;
  }

  if (IsDepthRow(row)) {
    // Bit 0x1 means that NMEA supplies the depth. Without it the line is discarded, so
    // lastReceivedTick ages, and after the time-out the sweep resets the values and sets the rule
    // to 0. Restoring the rule here has to come before txi_StringToBeDecoded, which refuses rule
    // 0.
    if (EventSet(DEPTHSOURCE_EVT, 0x1)) {
      e.decodeRule = TableRule(row);
      FFDepthSource = 0;
      allowed = 1;
    } else {
      FFDepthSource = 1;
      allowed = 0;
    }
  } else if (row == TXI_ROW_MTW) {
    if (EventSet(TEMPSOURCE_EVT, 0x1)) {
      e.decodeRule = TableRule(row);
      FFTempSource = 0;
      allowed = 1;
    } else {
      FFTempSource = 1;
      allowed = 0;
    }
  }

  if (allowed && txi_StringToBeDecoded(s->table, row)) {
    QMX_Status d = txi_Decoder(s->n, s->table, row, &s->split);
    if (qmx_IsFatal(d)) return d;
    QMX_Status m = txi_MarkReceivedList(s->page, s->table, row, now);
    if (qmx_IsFatal(m)) return m;
    // Signals are spaced by more than 51 ticks, about half a second, to spare the receiver a
    // wake-up per sentence. A signal left out loses no data: the page is already updated, and a
    // later signal covers it.
    if (m == QMX_SUCCESS && Later(now, s->lastEventTick, TXI_EVENT_SPACING)) {
      m = Set_Event(NMEA_EV, s->taskBit);
      if (qmx_IsFatal(m)) return m;
      s->lastEventTick = now;
    }
  }
  return AisSweep(s, now);
}

// One pass of task 3. Each line is tried first as a sensor sentence and then as NMEA, where HDM is
// the one configured row. Signals are not spaced here as they are for tasks 1 and 2.
QMX_Status ProcessSensorBox(InputTaskState *s, QMX_Status readStatus, uint32_t now)
{
  const uint32_t signal = s->taskBit | TXI_SENSOR_EVENT;
  // Both sweeps run on every pass, so that a heading that stopped expires
  // while the box goes on sending other sentences, and the box's values
  // expire like any other data.
  QMX_Status r = txi_ResetPresenceFlags(s->page, s->table, now);
  if (qmx_IsFatal(r)) return r;
  int expired = 0;
  r = txi_ResetSensorPresence(s, now, &expired);
  if (qmx_IsFatal(r)) return r;
  if (expired) {
    r = Set_Event(NMEA_EV, TXI_SENSOR_EVENT);  // a merge, not new input data
    if (qmx_IsFatal(r)) return r;
  }

  if (readStatus == QMX_NOTHING) return QMX_SUCCESS;

  int type = SB_TYPE_NONE;
  r = sb_MsgCheck(s->line, &type);
  if (r == QMX_SUCCESS || r == SB_NO_CHECKSUM) {
    for (SensorInputEntry &row : s->sensorTable) {
      // Besides finding the row, the match limits type to 0 to 3 before it indexes the decode and
      // mask tables.
      if (row.sentence != type) continue;
      r = Lock(s->page);
      if (qmx_IsFatal(r)) return r;
      NmeaPoolPage *p = txi_Page(s->page);
      SensorDecodeFuncTable[type](&p->sensorPool, s->line);
      r = Unlock(s->page);
      if (qmx_IsFatal(r)) return r;
      r = Lock(s->page);
      if (qmx_IsFatal(r)) return r;
      // The bit is set only after the decoding, so a task that finds it raised also finds the new
      // values in place.
      p->sensorMask |= SensorIoMaskTable[type];
      row.received = 1;
      row.lastReceivedTick = now;
      r = Unlock(s->page);
      if (qmx_IsFatal(r)) return r;
      break;
    }
    s->lastEventTick = now;
    return Set_Event(NMEA_EV, signal);
  }

  int sentence = -1;
  if (txi_CheckSplitMessage(s->line, &sentence, &s->split) != QMX_SUCCESS) return QMX_SUCCESS;  // dropped
  int row = -1;
  if (txi_StringIsConfigured(s->table, sentence, &row)) {
    // HDM is never echoed; its row says so.
    if (txi_StringToBeDecoded(s->table, row)) {
      r = txi_Decoder(s->n, s->table, row, &s->split);
      if (qmx_IsFatal(r)) return r;
      r = txi_MarkReceivedList(s->page, s->table, row, now);
      if (qmx_IsFatal(r)) return r;
    }
  }
  // Raised for any line that passes the NMEA check, even if no row took it.
  return Set_Event(NMEA_EV, signal);
}

}  // namespace

QMX_Status txi_ProcessLine(InputTaskState *s, QMX_Status readStatus, uint32_t now)
{
  if (s->n == 3) return ProcessSensorBox(s, readStatus, now);
  QMX_Status r = ProcessNmea12(s, readStatus, now);
  if (qmx_IsFatal(r)) return r;
  // Every input that takes AIS lines ages the targets of its own page.
  return AisAgeSweep(s, now);
}

void *Task_External_Input(void *argument)
{
  // Read the number first: the loader reuses its storage for the next task.
  const int n = *(const int *)argument;
  // The whole state, tables and line buffer included, lies on the task's stack, which must be
  // large enough for it. It stays valid because the loop does not end.
  InputTaskState state;
  InputTaskState *s = &state;

  Handle_Error(txi_InitTask(s, n, Qmx_Retrieve_Clock()));
  // Posted only after txi_InitTask, so whoever waits on it finds the task's pages initialised. The
  // three semaphores must have consecutive numbers.
  Handle_Error(Release_Semaphore(EI1_INT + (n - 1)));
  for (;;) {
    Handle_Error(txi_SelectGpsSource(s));
    QMX_Status r = txi_ReadLine(s);
    Handle_Error(r);
    // The clock is read after txi_ReadLine, which may wait a long time. An earlier reading would
    // date the line too old and shorten its time-out.
    Handle_Error(txi_ProcessLine(s, r, Qmx_Retrieve_Clock()));
  }
  return nullptr;
}
