// AIS input: sentence table, presence and age sweeps, and the handling of one
// AIS line of an input task.
#include "backend/ais/ais_input.h"

#include "backend/ais/ais_table.h"

namespace {

// True when `now` lies more than `limit` ticks after `tick` (the clock may
// wrap).
inline bool Later(uint32_t now, uint32_t tick, uint32_t limit) { return now - tick > limit; }

// The functions below that take a page check it here before touching its masks or pool. All three
// pointers must be set even where a function uses only one of them.
bool SoundPage(const AisInputPage *page)
{
  return page != nullptr && page->aisReceivedMask != nullptr && page->echoedMask != nullptr && page->aisPool != nullptr;
}

}  // namespace

void txi_InitInputTableItem_AIS(AisInputEntry *row, enCode_ais kind, uint32_t bit, int32_t echo, int32_t portCount,
                                const int32_t *ports, uint32_t timeout, uint32_t lastEchoTick,
                                uint32_t lastReceivedTick, int32_t received)
{
  row->sentence = kind;
  row->bit = bit;
  row->echo = echo;
  row->echoTimeout = timeout;
  row->echoPortCount = portCount;
  // A null or empty list gives port 0. echoPortCount keeps the count as passed, so it can be
  // larger than the single port held.
  row->echoPort = (ports != nullptr && portCount > 0) ? ports[0] : 0;
  row->timeout = timeout;
  row->lastEchoTick = lastEchoTick;
  row->lastReceivedTick = lastReceivedTick;
  row->received = received;
}

void txi_InitTable_AIS(int32_t portCount, const int32_t *ports, AisInputEntry table[AIS_INPUT_ROWS])
{
  for (uint32_t i = 0; i < AIS_INPUT_ROWS; ++i) {
    table[i] = AisInputEntry{};
    // Zeroing alone would leave 0 here, but the lookup and the presence sweep skip a row only when
    // it holds -1.
    table[i].sentence = -1;
  }
  txi_InitInputTableItem_AIS(&table[0], AIS_CODE_ABM, 0x1, 0, portCount, ports, AIS_SENTENCE_TIMEOUT, 0, 0, 0);
  txi_InitInputTableItem_AIS(&table[1], AIS_CODE_BBM, 0x2, 0, portCount, ports, AIS_SENTENCE_TIMEOUT, 0, 0, 0);
  txi_InitInputTableItem_AIS(&table[2], AIS_CODE_VDM, 0x4, 0, portCount, ports, AIS_SENTENCE_TIMEOUT, 0, 0, 0);
  txi_InitInputTableItem_AIS(&table[3], AIS_CODE_VDO, 0x8, 0, portCount, ports, AIS_SENTENCE_TIMEOUT, 0, 0, 0);
}

QMX_Status txi_InitAISPool(AisInputPage *page)
{
  if (!SoundPage(page)) return AIS_NULL_LINE;
  QMX_Status r = ais_InitStruct(page->aisPool);
  // The masks are cleared only after the table was emptied; on failure they keep their bits and
  // the caller gets the status.
  if (r == QMX_SUCCESS) {
    *page->aisReceivedMask = 0;
    *page->echoedMask = 0;
  }
  return r;
}

QMX_Status txi_CheckMessage_AIS(char *line, enCode_ais *kind) { return ais_MsgCheck(line, kind); }

int txi_StringIsConfigured_AIS(const AisInputEntry *table, enCode_ais kind, int *row)
{
  for (uint32_t i = 0; i < AIS_INPUT_ROWS; ++i) {
    // Without the -1 test, a kind of -1 would match a free row.
    if (table[i].sentence != -1 && table[i].sentence == kind) {
      if (row) *row = static_cast<int>(i);
      return 1;
    }
  }
  if (row) *row = -1;
  return 0;
}

QMX_Status txi_Decoder_AIS(AisInputPage *page, const AisInputEntry *table, int row, char *line, uint32_t now)
{
  // Row -1, as a failed lookup leaves it, is refused before it can index the table. The table
  // itself must not be null.
  if (!SoundPage(page) || row < 0 || row >= static_cast<int>(AIS_INPUT_ROWS)) return AIS_NULL_LINE;
  unsigned total = 0;
  unsigned number = 0;
  switch (table[row].sentence) {
  case AIS_CODE_ABM: return ais_DecodeABM(page->aisPool, &total, &number, line);
  case AIS_CODE_BBM: return ais_DecodeBBM(page->aisPool, &total, &number, line);
  case AIS_CODE_VDM:
  case AIS_CODE_VDO: return ais_DecodeVDM(page->aisPool, &total, &number, line, &now);
  default: return AIS_MALFORMED;  // a free row decodes nothing
  }
}

QMX_Status txi_MarkReceivedList_AIS(AisInputPage *page, AisInputEntry *table, int row, uint32_t now)
{
  if (!SoundPage(page) || row < 0 || row >= static_cast<int>(AIS_INPUT_ROWS)) return AIS_NULL_LINE;
  *page->aisReceivedMask |= table[row].bit;
  table[row].lastReceivedTick = now;
  table[row].received = 1;
  return QMX_SUCCESS;
}

void txi_ResetPresenceFlags_AIS(AisInputPage *page, AisInputEntry *table, uint32_t now)
{
  if (!SoundPage(page)) return;
  for (uint32_t i = 0; i < AIS_INPUT_ROWS; ++i) {
    AisInputEntry &r = table[i];
    if (r.sentence == -1) continue;
    // The limit is exclusive: with a time-out of 1545 and a decode at tick 1000, the kind still
    // counts at 2545 and is dropped at 2546.
    if (r.received == 1 && Later(now, r.lastReceivedTick, r.timeout)) {
      r.received = 0;
      *page->aisReceivedMask &= ~r.bit;
    }
  }
}

QMX_Status txi_handle_timeout_AIS(AisInputPage *page, uint32_t now)
{
  if (!SoundPage(page)) return AIS_NULL_LINE;
  AISPOOL *pool = page->aisPool;
  if (pool->targetCount == 0) return QMX_SUCCESS;
  unsigned i = 0;
  while (i < NUM_TARGETS) {
    AisTargetEntry &e = pool->target[i];
    // A target exactly 80340 ticks old stays; at 80341 it goes.
    if (e.info.inUse == 1 && i < pool->targetCount && Later(now, e.updateTick, AIS_TARGET_AGE_LIMIT)) {
      ais_RemoveTarget(pool, i);  // the next target is now at i: look again
    } else {
      ++i;
    }
  }
  return QMX_SUCCESS;
}

QMX_Status txi_ProcessLine_AIS(AisInputPage *page, AisInputEntry *table, char *line, uint32_t now,
                               uint32_t *lastEventTick, int *signal)
{
  // Cleared before the first check, so that an early return never leaves an old 1 behind.
  if (signal) *signal = 0;
  if (!SoundPage(page) || table == nullptr) return AIS_NULL_LINE;

  enCode_ais kind = AIS_CODE_NONE;
  QMX_Status r = txi_CheckMessage_AIS(line, &kind);
  if (r != QMX_SUCCESS) {
    txi_ResetPresenceFlags_AIS(page, table, now);
    return r;
  }
  int row = -1;
  if (!txi_StringIsConfigured_AIS(table, kind, &row)) return QMX_NOTHING;
  // Sweeping before decoding lets an overdue kind lose its bit even if this line then fails to
  // decode; a good decode sets it again below.
  txi_ResetPresenceFlags_AIS(page, table, now);

  r = txi_Decoder_AIS(page, table, row, line, now);
  // Only the top four bits decide. A status that differs from success in its lower bits alone
  // still marks the kind as received, and is returned unchanged at the end.
  if ((r & 0xF0000000u) != QMX_SUCCESS) return r;

  // Marking comes first in the condition, so it happens even without an event tick. The tick moves
  // only when a signal is due: after one at tick 1000, lines up to 1103 stay silent and one at
  // 1104 signals again, however dense the traffic.
  if (txi_MarkReceivedList_AIS(page, table, row, now) == QMX_SUCCESS && lastEventTick != nullptr &&
      Later(now, *lastEventTick, AIS_EVENT_SPACING)) {
    *lastEventTick = now;
    if (signal) *signal = 1;
  }
  return r;
}
