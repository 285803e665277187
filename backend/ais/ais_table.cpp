// The target table and the plain interface of the AIS decoder.
#include "backend/ais/ais_table.h"

#include <bit>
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

void InitEntry(aisTargetINFO &t)
{
  std::memset(&t, 0, sizeof t);
  t.inUse = 0;
  t.navStatus = AIS_NAVSTATUS_NOT_DEFINED;
  t.rot = 0.0;
  t.sog = -1.0;
  t.posAccuracy = AIS_ACCURACY_HIGH;
  t.latitude = 0.0;
  t.longitude = 0.0;
  t.cog = 360.0;
  t.draught = 0.0;
  t.cpa = 0.0;
  t.tcpa = 0.0;
}

void PutEntry(AISPOOL *pool, unsigned index, const aisTargetINFO &record, uint32_t tick)
{
  ais_CopyTarget(&pool->target[index].info, &record);
  pool->target[index].updateTick = tick;
}

// A full table measures all its targets from the ship for every new one; the
// results are remembered per entry with their exact inputs, so a target that
// has not moved since is not measured again. Each input task has its own
// memory; a result is only ever reused for the very same positions. The
// ship's position is the same for every entry of one search, so it is
// compared once a search: when it moved, nothing remembered is used.
struct DistanceMemo {
  uint64_t shipLatitude = 0, shipLongitude = 0;
  bool shipSet = false;
  // The ship on the chart's grid, as the bearing of every distance needs it.
  MeterPos shipMeters{};
  QMX_Status shipStatus = QMX_SUCCESS;
  // Per entry (the last one for the new target): the target's position as
  // measured (its stored words), the distance and whether it could be
  // computed.
  uint64_t latitude[NUM_TARGETS + 1];
  uint64_t longitude[NUM_TARGETS + 1];
  double distance[NUM_TARGETS + 1];
  bool ok[NUM_TARGETS + 1];
  bool used[NUM_TARGETS + 1];
};

uint64_t Bits(double a) { return std::bit_cast<uint64_t>(a); }

// Distance in nautical miles from the ship to `to` along the rhumb line of
// the bearing between their grid positions; false when the bearing or the
// distance cannot be computed.
bool Distance(const DistanceMemo &m, const DegrPos &ship, const DegrPos &to, double *distance)
{
  if (m.shipStatus != QMX_SUCCESS) return false;
  MeterPos target;
  if (nv_DegrToMeter(&to, &target) != QMX_SUCCESS) return false;
  double bearing = 0.0;
  if (nv_RouteAngle(&m.shipMeters, &target, &bearing) != QMX_SUCCESS) return false;
  return nv_CalcDistance(&ship, &to, bearing, distance) == QMX_SUCCESS;
}

DistanceMemo &Memo(const DegrPos &ship)
{
  thread_local DistanceMemo memo;
  if (!(memo.shipSet && memo.shipLatitude == Bits(ship.latitude) && memo.shipLongitude == Bits(ship.longitude))) {
    memo.shipSet = true;
    memo.shipLatitude = Bits(ship.latitude);
    memo.shipLongitude = Bits(ship.longitude);
    memo.shipStatus = nv_DegrToMeter(&ship, &memo.shipMeters);
    std::memset(memo.used, 0, sizeof memo.used);
  }
  return memo;
}

// The distance from the ship to `t`, remembered in `slot`.
inline bool DistanceTo(DistanceMemo &m, const DegrPos &ship, const aisTargetINFO &t, unsigned slot, double *distance)
{
  // The stored words as they lie, one load each: the same value for the
  // same double.
  uint64_t latitude, longitude;
  std::memcpy(&latitude, &t.latitude, sizeof latitude);
  std::memcpy(&longitude, &t.longitude, sizeof longitude);
  if (!(m.used[slot] && m.latitude[slot] == latitude && m.longitude[slot] == longitude)) {
    m.used[slot] = true;
    m.latitude[slot] = latitude;
    m.longitude[slot] = longitude;
    m.ok[slot] = Distance(m, ship, DegrPos{t.latitude, t.longitude}, &m.distance[slot]);
  }
  *distance = m.distance[slot];
  return m.ok[slot];
}

// A full table: the record takes the place of the target farthest from the
// last own-ship position, unless it is farther itself.
void ReplaceFarthest(AISPOOL *pool, const aisTargetINFO &record, uint32_t tick)
{
  const DegrPos ship = ais_LastSavedShipPosition();
  DistanceMemo &memo = Memo(ship);
  // A record whose own distance cannot be computed takes no entry: the
  // table need not be searched for it.
  double newDistance;
  if (!DistanceTo(memo, ship, record, NUM_TARGETS, &newDistance)) return;
  int farthest = -1;
  double maxDistance = 0.0;
  for (unsigned i = 0; i < NUM_TARGETS && pool->target[i].info.inUse == 1; ++i) {
    double d;
    if (!DistanceTo(memo, ship, pool->target[i].info, i, &d)) continue;
    if (d >= maxDistance) {
      maxDistance = d;
      farthest = static_cast<int>(i);
    }
  }
  if (farthest < 0 || newDistance > maxDistance) return;
  sys_Log(SYS_LOG_DEBUG, "ais: full table, farthest target replaced (%f <= %f)", newDistance, maxDistance);
  PutEntry(pool, static_cast<unsigned>(farthest), record, tick);
}

}  // namespace

QMX_Status ais_InitStruct(AISPOOL *pool)
{
  if (pool == nullptr) return AIS_NULL_LINE;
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
  for (unsigned i = 0; i < count; ++i) {
    AisTargetEntry &e = pool->target[i];
    if (e.info.mmsi == record.mmsi && e.info.mmsiValid == 1) {
      AISManager::UpdateData(type, record, e.info);
      e.updateTick = tick;
      return QMX_SUCCESS;
    }
  }

  // A target is only ever created by a position report.
  if (type == 5) return QMX_SUCCESS;

  if (count == 0) {
    PutEntry(pool, 0, record, tick);
    pool->targetCount = 1;
  } else if (count < NUM_TARGETS) {
    unsigned place = count;
    for (unsigned i = 0; i < count; ++i) {
      if (pool->target[i].info.mmsi >= record.mmsi) {
        place = i;
        break;
      }
    }
    if (place == NUM_TARGETS - 1)
      sys_Log(SYS_LOG_DEBUG, "ais: new target in the last place (%d)", static_cast<int>(place));
    for (unsigned i = count; i > place; --i) {
      ais_CopyTarget(&pool->target[i].info, &pool->target[i - 1].info);
      pool->target[i].updateTick = pool->target[i - 1].updateTick;
    }
    PutEntry(pool, place, record, tick);
    pool->targetCount = count + 1;
  } else {
    ReplaceFarthest(pool, record, tick);
  }
  return QMX_SUCCESS;
}
