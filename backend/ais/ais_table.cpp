// The target table and the plain interface of the AIS decoder.
#include "backend/ais/ais_table.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "backend/ais/ais_manager.h"
#include "kernel/utilities/qmx_status.h"
#include "kernel/devices/sys_log.h"

using ais_manager::AISManager;

namespace {

// Each input task joins its multi-sentence messages in its own manager, so
// two ports never mix their parts.
AISManager &Manager()
{
  thread_local AISManager manager;
  return manager;
}

// An entry in its initial state, bytes between the fields included: a
// constant the decoder copies for every sentence, where clearing the record
// and setting its fields cost more.
constexpr aisTargetINFO MakeInitialEntry()
{
  aisTargetINFO t{};
  t.inUse = 0;
  t.navStatus = AIS_NAVSTATUS_NOT_DEFINED;
  t.sog.hi = 0xBFF00000u;  // -1.0
  t.sog.lo = 0;
  t.posAccuracy = AIS_ACCURACY_HIGH;
  t.cog.hi = 0x40768000u;  // 360.0
  t.cog.lo = 0;
  return t;
}
constexpr aisTargetINFO kInitialEntry = MakeInitialEntry();

void InitEntry(aisTargetINFO &t) { std::memcpy(&t, &kInitialEntry, sizeof t); }

void PutEntry(AISPOOL *pool, unsigned index, const aisTargetINFO &record, uint32_t tick)
{
  ais_CopyTarget(&pool->target[index].info, &record);
  pool->target[index].updateTick = tick;
}

// A full table measures all its targets from the ship for every new one.
// Each entry's grid position (the tangent and logarithm of the projection)
// is remembered with the exact position it was computed from, and its
// distance with the ship's position it was measured from, so only what
// moved is computed again; the memory moves with the entries when a target
// is inserted or removed, and a result is only ever reused for the very
// same positions (the stored words are compared). Each input task has its
// own memory; the last slot is the new target's.
// What is remembered of one entry: the target's position as measured (its
// stored words; `used` once set), its grid position and whether it could be
// computed, its distance, whether that could be computed, and the ship's
// move it was measured at (0: none).
struct MemoSlot {
  uint64_t latitude, longitude;
  double distance;
  double farness;  // the distance, or -infinity when it cannot be computed
  MeterPos meters;
  uint32_t measuredAt;
  bool used, metersOk, ok;
};

struct DistanceMemo {
  uint64_t shipLatitude = 0, shipLongitude = 0;
  bool shipSet = false;
  // Counts the ship's moves: a distance measured at another count is old.
  uint32_t shipMove = 1;
  // The ship on the chart's grid, as the bearing of every distance needs it.
  MeterPos shipMeters{};
  QMX_Status shipStatus = QMX_SUCCESS;
  MemoSlot slot[NUM_TARGETS + 1];
};

uint64_t Bits(double a) { return std::bit_cast<uint64_t>(a); }

DistanceMemo &Memo()
{
  thread_local DistanceMemo memo;
  return memo;
}

DistanceMemo &Memo(const DegrPos &ship)
{
  DistanceMemo &memo = Memo();
  if (!(memo.shipSet && memo.shipLatitude == Bits(ship.latitude) && memo.shipLongitude == Bits(ship.longitude))) {
    memo.shipSet = true;
    memo.shipLatitude = Bits(ship.latitude);
    memo.shipLongitude = Bits(ship.longitude);
    memo.shipStatus = nv_DegrToMeter(&ship, &memo.shipMeters);
    memo.shipMove++;
  }
  return memo;
}

// Moves the memory of entries `from` to `to` - 1 by `by` entries (up for
// 1, down for -1), as the table moves its entries.
template <typename T>
void ShiftSlots(T *a, unsigned from, unsigned to, int by)
{
  if (to > from) std::memmove(a + (int)from + by, a + from, (to - from) * sizeof *a);
}

// The distance in nautical miles from the ship to `t` along the rhumb line
// of the bearing between their grid positions, computed again into `s` as
// far as `t` or the ship moved; false when the bearing or the distance
// cannot be computed.
bool Measure(DistanceMemo &m, const DegrPos &ship, const aisTargetINFO &t, MemoSlot &s, uint64_t latitude,
             uint64_t longitude)
{
  const DegrPos to{t.latitude, t.longitude};
  if (!(s.used && s.latitude == latitude && s.longitude == longitude)) {
    s.used = true;
    s.latitude = latitude;
    s.longitude = longitude;
    s.metersOk = nv_DegrToMeter(&to, &s.meters) == QMX_SUCCESS;
  }
  s.measuredAt = m.shipMove;
  double bearing = 0.0;
  s.ok = m.shipStatus == QMX_SUCCESS && s.metersOk &&
         nv_RouteAngle(&m.shipMeters, &s.meters, &bearing) == QMX_SUCCESS &&
         nv_CalcDistance(&ship, &to, bearing, &s.distance) == QMX_SUCCESS;
  s.farness = s.ok ? s.distance : -HUGE_VAL;
  return s.ok;
}

// The distance of `t` remembered in `slot`, or measured: -infinity when it
// cannot be computed.
inline double DistanceTo(DistanceMemo &m, const DegrPos &ship, const aisTargetINFO &t, unsigned slot)
{
  // The stored words as they lie, one load each: the same value for the
  // same double.
  uint64_t latitude, longitude;
  std::memcpy(&latitude, &t.latitude, sizeof latitude);
  std::memcpy(&longitude, &t.longitude, sizeof longitude);
  MemoSlot &s = m.slot[slot];
  // One test of all the words, which a full table makes for every entry.
  const bool known =
      s.used & (((s.latitude ^ latitude) | (s.longitude ^ longitude) | (uint64_t)(s.measuredAt ^ m.shipMove)) == 0);
  if (!known) Measure(m, ship, t, s, latitude, longitude);
  return s.farness;
}

// The MMSIs of the table the calling thread last decoded into, in flat
// arrays beside the entries: a held target is found without reading the
// 264-byte records. The index follows the changes this thread makes; a table
// whose count changed otherwise (emptied by another task) is read again. An
// entry it finds is checked against its record, and an MMSI it does not
// find is looked for in the records too, in the pass that also finds the
// new target's place, so a table changed behind its back is never wrong,
// only slower.
enum { kHashSlots = 512, kHashMapped = 300 };
struct MmsiIndex {
  const AISPOOL *pool = nullptr;
  unsigned count = 0;
  uint32_t key[NUM_TARGETS];  // the MMSI when valid, else kNoMmsi
  // The entries by MMSI, open addressing (-1: empty). An entry whose MMSI
  // changed keeps its old place until the table is hashed again; a look-up
  // passes over it.
  int16_t slot[kHashSlots];
  unsigned mapped;  // places taken since the table was hashed
};

// Never an MMSI: they have 30 bits.
constexpr uint32_t kNoMmsi = 0xFFFFFFFFu;

unsigned HashOf(uint32_t mmsi) { return (mmsi * 2654435761u) >> 23; }

void Place(MmsiIndex &x, unsigned i)
{
  unsigned h = HashOf(x.key[i]);
  while (x.slot[h] >= 0) h = (h + 1) & (kHashSlots - 1);
  x.slot[h] = static_cast<int16_t>(i);
  x.mapped++;
}

// Hashes the index's entries afresh.
void Rehash(MmsiIndex &x)
{
  std::memset(x.slot, 0xFF, sizeof x.slot);
  x.mapped = 0;
  for (unsigned i = 0; i < x.count; ++i) {
    if (x.key[i] != kNoMmsi) Place(x, i);
  }
}

MmsiIndex &Index()
{
  thread_local MmsiIndex index;
  return index;
}

// Entry `i` of the index read again from its record (its place in the
// hash taken when its MMSI changed; `hash` 0 leaves the hash to the caller).
void IndexEntry(MmsiIndex &x, const AISPOOL *pool, unsigned i, bool hash = true)
{
  const aisTargetINFO &t = pool->target[i].info;
  const uint32_t key = t.mmsiValid == 1 ? t.mmsi : kNoMmsi;
  if (key == x.key[i]) return;
  x.key[i] = key;
  if (!hash || key == kNoMmsi) return;
  if (x.mapped >= kHashMapped)
    Rehash(x);
  else
    Place(x, i);
}

// The index of `pool` with `count` targets, read again when it is not.
MmsiIndex &IndexOf(const AISPOOL *pool, unsigned count)
{
  MmsiIndex &x = Index();
  if (x.pool != pool || x.count != count) {
    x.pool = pool;
    x.count = count;
    for (unsigned i = 0; i < count; ++i) {
      const aisTargetINFO &t = pool->target[i].info;
      x.key[i] = t.mmsiValid == 1 ? t.mmsi : kNoMmsi;
    }
    Rehash(x);
  }
  return x;
}

// The table changed in a way the index does not follow.
void ForgetIndex(const AISPOOL *pool)
{
  if (Index().pool == pool) Index().pool = nullptr;
}

// The entry holding `mmsi` (valid) as the index has it, or -1 (maybe held
// all the same).
int FindMmsi(const AISPOOL *pool, unsigned count, uint32_t mmsi)
{
  MmsiIndex &x = IndexOf(pool, count);
  for (unsigned h = HashOf(mmsi);; h = (h + 1) & (kHashSlots - 1)) {
    const int i = x.slot[h];
    if (i < 0) return -1;
    if (x.key[i] != mmsi) continue;
    const aisTargetINFO &t = pool->target[i].info;
    if (t.mmsi == mmsi && t.mmsiValid == 1) return static_cast<int>(i);
    // The record changed behind the index: read the table again.
    x.pool = nullptr;
    return FindMmsi(pool, count, mmsi);
  }
}

// The first entry holding `mmsi` (valid) in the records, or -1; `*place`
// gets the first entry whose MMSI is not below it (or `count`).
int ScanRecords(const AISPOOL *pool, unsigned count, uint32_t mmsi, unsigned *place)
{
  *place = count;
  for (unsigned i = 0; i < count; ++i) {
    const aisTargetINFO &t = pool->target[i].info;
    if (t.mmsi == mmsi && t.mmsiValid == 1) return static_cast<int>(i);
    if (*place == count && t.mmsi >= mmsi) *place = i;
  }
  return -1;
}

// A full table and a position report of an MMSI the index does not hold:
// in one pass over the records, the entry that holds it after all (then
// `*held` gets it and nothing is replaced), or else the record takes the
// place of the target farthest from the last own-ship position, unless it
// is farther itself. The entry taken, or -1.
int ReplaceFarthest(AISPOOL *pool, const aisTargetINFO &record, uint32_t tick, int *held)
{
  *held = -1;
  const DegrPos ship = ais_LastSavedShipPosition();
  DistanceMemo &memo = Memo(ship);
  // A record whose own distance cannot be computed takes no entry: the
  // distances need not be measured for it.
  const double newDistance = DistanceTo(memo, ship, record, NUM_TARGETS);
  const bool measure = memo.slot[NUM_TARGETS].ok;
  int farthest = -1;
  double maxDistance = 0.0;
  unsigned i = 0;
  for (; i < NUM_TARGETS; ++i) {
    const aisTargetINFO &t = pool->target[i].info;
    if (t.mmsi == record.mmsi && t.mmsiValid == 1) {
      *held = static_cast<int>(i);
      return -1;
    }
    // The search for the farthest ends at the first entry not in use.
    if (t.inUse != 1) break;
    if (!measure) continue;
    // A distance that cannot be computed is never the farthest.
    const double d = DistanceTo(memo, ship, t, i);
    const bool farther = d >= maxDistance;
    maxDistance = farther ? d : maxDistance;
    farthest = farther ? static_cast<int>(i) : farthest;
  }
  for (; i < NUM_TARGETS; ++i) {
    const aisTargetINFO &t = pool->target[i].info;
    if (t.mmsi == record.mmsi && t.mmsiValid == 1) {
      *held = static_cast<int>(i);
      return -1;
    }
  }
  if (farthest < 0 || newDistance > maxDistance) return -1;
  sys_Log(SYS_LOG_DEBUG, "ais: full table, farthest target replaced (%f <= %f)", newDistance, maxDistance);
  PutEntry(pool, static_cast<unsigned>(farthest), record, tick);
  // The new target's memory is the entry's now.
  memo.slot[farthest] = memo.slot[NUM_TARGETS];
  return farthest;
}

}  // namespace

QMX_Status ais_InitStruct(AISPOOL *pool)
{
  if (pool == nullptr) return AIS_NULL_LINE;
  ForgetIndex(pool);
  pool->targetCount = 0;
  sys_Log(SYS_LOG_DEBUG, "ais: table of %d targets", static_cast<int>(NUM_TARGETS));
  for (AisTargetEntry &e : pool->target) {
    InitEntry(e.info);
    e.updateTick = 0;
  }
  return QMX_SUCCESS;
}

QMX_Status ais_ResetABM(AISPOOL *pool, unsigned *, unsigned *, char *) { return ais_InitStruct(pool); }

QMX_Status ais_CopyTarget(aisTargetINFO *dst, const aisTargetINFO *src)
{
  if (dst == nullptr || src == nullptr) return AIS_NULL_LINE;
  if (src->inUse == 0) {
    dst->inUse = 0;
    return QMX_SUCCESS;
  }
  if (dst != src) *dst = *src;
  dst->inUse = 1;
  return QMX_SUCCESS;
}

QMX_Status ais_RemoveTarget(AISPOOL *pool, unsigned index)
{
  if (pool == nullptr) return AIS_NULL_LINE;
  unsigned count = pool->targetCount;
  if (count > NUM_TARGETS) count = NUM_TARGETS;
  if (index >= count) return QMX_NOTHING;
  MmsiIndex &x = Index();
  if (x.pool == pool && x.count == count) {
    ShiftSlots(x.key, index + 1, count, -1);
    x.count = count - 1;
    Rehash(x);
  } else {
    ForgetIndex(pool);
  }
  ShiftSlots(Memo().slot, index + 1, count, -1);
  for (unsigned i = index; i + 1 < count; ++i) {
    ais_CopyTarget(&pool->target[i].info, &pool->target[i + 1].info);
    pool->target[i].updateTick = pool->target[i + 1].updateTick;
  }
  pool->target[count - 1].info.inUse = 0;
  pool->targetCount = count - 1;
  return QMX_SUCCESS;
}

QMX_Status ais_CopyData(const AISPOOL *src, AISPOOL *dst)
{
  if (src == nullptr || dst == nullptr) return AIS_NULL_LINE;
  if (src != dst) std::memcpy(dst, src, sizeof *dst);
  ForgetIndex(dst);
  return QMX_SUCCESS;
}

QMX_Status ais_MsgCheck(char *sentence, enCode_ais *kind)
{
  enCode_ais found = AIS_CODE_NONE;
  if (kind) *kind = AIS_CODE_NONE;
  QMX_Status r = AISManager::ais_MsgCheck(sentence, found);
  if (r != AIS_BAD_CHECKSUM) {
    if (kind) *kind = found;
    return r;
  }

  // Some receivers send '<' as '?': try the payload with the '?' turned back.
  char *payload = nullptr;
  if (AISManager::ais_GetEncaplsulatedString(sentence, payload) != QMX_SUCCESS) return AIS_BAD_CHECKSUM;
  if (*payload == ',' || *payload == '\n') return AIS_BAD_CHECKSUM;
  bool repaired = false;
  for (char *p = payload; *p != '\0' && *p != ',' && *p != '\n'; ++p) {
    if (*p == '?') {
      *p = '<';
      repaired = true;
    }
  }
  if (!repaired) return AIS_BAD_CHECKSUM;
  r = AISManager::ais_MsgCheck(sentence, found);
  if (r != QMX_SUCCESS) return AIS_BAD_CHECKSUM;
  if (kind) *kind = found;
  return QMX_SUCCESS;
}

QMX_Status ais_DecodeABM(AISPOOL *, unsigned *, unsigned *, char *sentence)
{
  if (sentence == nullptr) return AIS_NULL_LINE;
  unsigned total = 0;
  unsigned number = 0;
  ais_manager::aisDataABM abm;
  return AISManager::ais_DecodeSentence(sentence, total, number, abm);
}

QMX_Status ais_DecodeBBM(AISPOOL *, unsigned *, unsigned *, char *sentence)
{
  if (sentence == nullptr) return AIS_NULL_LINE;
  unsigned total = 0;
  unsigned number = 0;
  ais_manager::aisDataBBM bbm;
  return AISManager::ais_DecodeSentence(sentence, total, number, bbm);
}

void ais_ResetAssembly(void) { Manager().ResetAssembly(); }

QMX_Status ais_DecodeVDM(AISPOOL *pool, unsigned *total, unsigned *number, char *sentence, const unsigned *now)
{
  if (sentence == nullptr || pool == nullptr) return AIS_NULL_LINE;
  unsigned totalOut = total ? *total : 0;
  unsigned numberOut = number ? *number : 0;
  ais_manager::aisDataVDM vdm;
  QMX_Status r = Manager().ais_DecodeSentence(sentence, totalOut, numberOut, vdm);
  if (total) *total = totalOut;
  if (number) *number = numberOut;
  if (r != QMX_SUCCESS) return r;
  if (std::holds_alternative<std::monostate>(vdm.message)) return QMX_SUCCESS;

  aisTargetINFO record;
  InitEntry(record);
  if (AISManager::DecodeData(vdm.message, record) != QMX_SUCCESS) return QMX_SUCCESS;
  record.inUse = 1;
  uint32_t tick = now ? *now : 0;
  int type = record.lastMsg;

  unsigned count = pool->targetCount;
  if (count > NUM_TARGETS) count = NUM_TARGETS;
  // A held target is merged.
  auto merge = [&](int held) {
    AisTargetEntry &e = pool->target[held];
    AISManager::UpdateData(type, record, e.info);
    e.updateTick = tick;
    IndexEntry(Index(), pool, static_cast<unsigned>(held));
    return QMX_SUCCESS;
  };
  int held = FindMmsi(pool, count, record.mmsi);
  if (held >= 0) return merge(held);
  // Not in the index: the records are looked at, in the pass that finds the
  // new target's place, or its place in a full table.
  unsigned place = count;
  if (count < NUM_TARGETS || type == 5) {
    held = ScanRecords(pool, count, record.mmsi, &place);
    if (held >= 0) return merge(held);
  }

  // A target is only ever created by a position report.
  if (type == 5) return QMX_SUCCESS;

  MmsiIndex &x = Index();
  if (count == 0) {
    PutEntry(pool, 0, record, tick);
    pool->targetCount = 1;
    x.count = 1;
    x.key[0] = kNoMmsi;
    IndexEntry(x, pool, 0);
  } else if (count < NUM_TARGETS) {
    if (place == NUM_TARGETS - 1)
      sys_Log(SYS_LOG_DEBUG, "ais: new target in the last place (%d)", static_cast<int>(place));
    for (unsigned i = count; i > place; --i) {
      ais_CopyTarget(&pool->target[i].info, &pool->target[i - 1].info);
      pool->target[i].updateTick = pool->target[i - 1].updateTick;
    }
    PutEntry(pool, place, record, tick);
    pool->targetCount = count + 1;
    ShiftSlots(x.key, place, count, 1);
    x.count = count + 1;
    x.key[place] = kNoMmsi;
    IndexEntry(x, pool, place, false);
    Rehash(x);
    ShiftSlots(Memo().slot, place, count, 1);
  } else {
    const int taken = ReplaceFarthest(pool, record, tick, &held);
    if (held >= 0) return merge(held);
    if (taken >= 0) IndexEntry(x, pool, static_cast<unsigned>(taken));
  }
  return QMX_SUCCESS;
}
