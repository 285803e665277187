// The flash backup blocks: rebuilding the pages at start from the newest
// copy of each item that passes its checks. Nothing here is fatal: an item
// without such a copy keeps what the factory defaults gave it. A damaged
// copy is said in the log and on screen, with what took its place: an
// older copy, or nothing.
#include <cstdio>
#include <cstring>

#include "frontend/alarms/fe_alarms.h"
#include "frontend/task/fd_heap.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/defaults/fe_nvram.h"
#include "userdata/backup/bkm_internal.h"
#include "userdata/records/mtf_record.h"

namespace {

uint8_t gSettings[BKM_SETTINGS_END + sizeof(BkmSeal)];
uint8_t gStream[BKM_STREAM_MAX];

RTMPage *Page(uint8_t *storage) { return reinterpret_cast<RTMPage *>(storage); }
ExtraPage *Extra() { return reinterpret_cast<ExtraPage *>(QMXPage_ExtraPageID); }

// An empty page of the kind, keeping the line properties (colour).
void Empty(uint8_t *storage, uint32_t size, uint32_t kind, uint16_t properties)
{
  RTMPage *page = Page(storage);
  rtm_InitPage(page, size);
  rtm_InitLine(page, kind);
  rtm_SetPropertiesOfLine(page, properties);
  if (kind == RTM_KIND_FIFO_TRACK) rtm_TRAK_InitTrack(page);
}

uint16_t Properties(uint8_t *storage)
{
  int16_t props = 0;
  rtm_GetPropertiesOfLine(Page(storage), &props);
  return (uint16_t)props;
}

// A route or marker stream into its page; a refused record leaves the
// page empty.
QMX_Status ReadPoints(const uint8_t *stream, int32_t length, uint8_t *storage, uint32_t size, uint8_t type,
                      int32_t capacity, MarkerAddInfo *table)
{
  uint32_t kind = type == MTF_TYPE_ROUTE ? RTM_KIND_ROUTE : RTM_KIND_MARKERS;
  uint16_t colour = Properties(storage);
  Empty(storage, size, kind, colour);
  RTMPage *page = Page(storage);
  MtfRMHeaderInfo info;
  QMX_Status st = GetRecordHeaderRM(stream, page, &info, type, capacity);
  if (st == QMX_SUCCESS && (int32_t)(MTF_RM_HEADER_BYTES + info.points * MTF_POINT_BYTES) > length)
    st = MTF_NOT_COMPLETE;
  for (uint32_t i = 0; st == QMX_SUCCESS && i < info.points; ++i)
    st = GetRecordChildRM(stream + MTF_RM_HEADER_BYTES, page, (int32_t)i,
                          type == MTF_TYPE_ROUTE ? MTF_TYPE_ROUTE_POINT : MTF_TYPE_MARKER, info.childLength, table);
  if (st == MTF_NO_POINTS) return QMX_SUCCESS;
  if (st != QMX_SUCCESS) Empty(storage, size, kind, colour);
  return st;
}

QMX_Status ReadTrack(const uint8_t *stream, int32_t length, uint8_t *storage, ExtraPage *extra)
{
  uint16_t colour = Properties(storage);
  Empty(storage, FD_TRACK_PAGE_SIZE, RTM_KIND_FIFO_TRACK, colour);
  RTMPage *page = Page(storage);
  MtfTrackHeaderInfo h;
  QMX_Status st = GetRecordHeaderT(stream, page, &h);
  int32_t at = MTF_TRACK_HEADER_BYTES;
  for (int32_t s = 0; st == QMX_SUCCESS && s < h.segments; ++s) {
    int32_t n = 0, closed = 0;
    if (at + (int32_t)MTF_SEGMENT_BYTES > length) st = MTF_NOT_COMPLETE;
    if (st == QMX_SUCCESS)
      st = GetRecordHeaderS(stream + at, page, s, h.segmentLength, &n, &closed, extra->tracks, extra->points);
    at += MTF_SEGMENT_BYTES;
    for (int32_t k = 0; st == QMX_SUCCESS && k < n; ++k, at += MTF_TRACK_POINT_BYTES) {
      if (at + (int32_t)MTF_TRACK_POINT_BYTES > length) st = MTF_NOT_COMPLETE;
      if (st == QMX_SUCCESS) st = GetRecordHeaderTP(stream + at, page, s, k, h.pointLength, extra->points);
    }
    if (st == QMX_SUCCESS) st = rtm_TRAK_BreakTracking(page);
  }
  // A track is kept whole or not at all.
  if (st != QMX_SUCCESS)
    Empty(storage, FD_TRACK_PAGE_SIZE, RTM_KIND_FIFO_TRACK, colour);
  else
    extra->pointCount = (uint32_t)page->line.count;
  return st;
}

// The automatic-track page, when its ring indexes make sense.
bool AutoTrackHolds(const AutoTrackPage &p)
{
  return p.oldest < RTM_AUTO_TRACK_SLOTS && p.newest < RTM_AUTO_TRACK_SLOTS && p.count <= RTM_AUTO_TRACK_SLOTS;
}

}  // namespace

QMX_Status bkm_ReadItem(int32_t flags, const uint8_t *stream, int32_t length, uint8_t *storage, ExtraPage *extra)
{
  switch (flags) {
  case 1: return ReadPoints(stream, length, storage, FD_ROUTE_PAGE_SIZE, MTF_TYPE_ROUTE, 100, nullptr);
  case 2: return ReadPoints(stream, length, storage, FD_MARKER_PAGE_SIZE, MTF_TYPE_MARKERS, 3000, extra->markers);
  case 4: return ReadTrack(stream, length, storage, extra);
  default: return MTF_NOT_COMPLETE;
  }
}

namespace {

// Says once what became of an item whose newest copy is damaged.
void TellDamage(const char *item, bool damaged, bool older, int32_t block, int32_t lostAlarm)
{
  if (older) {
    std::printf("Flash backup: the newest copy of the %s is damaged; the older copy in Backup_block_%d restored\n",
                item, (int)block + 1);
    fe_SetAlarmToShow(FE_ALARM_BACKUP_OLDER);
  } else if (damaged) {
    std::printf("Flash backup: the copy of the %s is damaged and no older copy is left; the %s are lost\n", item, item);
    fe_SetAlarmToShow(lostAlarm);
  }
}

// The newest marker or track set that passes its checks, read into its
// page; an item without one keeps its page and the status so far.
QMX_Status RestoreStream(int32_t firstTag, QMX_Status last)
{
  BkmSet sets[BKM_MAX_SETS];
  int32_t damaged = 0, count = bkm_ListSets(firstTag, sets, &damaged);
  bool marks = firstTag == BKM_TAG_MARKERS;
  TellDamage(marks ? "marks" : "tracks", damaged > 0, count > 0 && (sets[0].older || damaged > 0),
             count > 0 ? sets[0].blocks[0] : -1, marks ? FE_ALARM_MARKS_LOST : FE_ALARM_TRACKS_LOST);
  if (count == 0) return last;
  bkm_CopySet(sets[0], gStream);
  if (marks)
    return ReadPoints(gStream, sets[0].length, QMXPage_RTMMarkerPageID, FD_MARKER_PAGE_SIZE, MTF_TYPE_MARKERS, 3000,
                      Extra()->markers);
  return ReadTrack(gStream, sets[0].length, QMXPage_RTMTrackPageID, Extra());
}

}  // namespace

QMX_Status bkm_FlashRestore(uint32_t what)
{
  QMX_Status last = QMX_SUCCESS;
  BkmCopy copies[SYS_FLASH_BLOCKS];
  int32_t damaged = 0, count = bkm_ListSettingsCopies(copies, &damaged);
  int32_t settings = count > 0 ? copies[0].block : -1;
  if (settings >= 0) bkm_CopySettings(copies[0], gSettings);
  if ((what & (1 | 8 | 16)) != 0)
    TellDamage("settings and route", damaged > 0, count > 0 && (copies[0].older || damaged > 0), settings,
               FE_ALARM_SETTINGS_LOST);
  if (settings >= 0 && copies[0].generation == 0 && !copies[0].older)
    printf("Backup_block_%d: settings block without seal, restored as written\n", (int)settings + 1);
  if ((what & 1) != 0 && settings >= 0) {
    // Up to the route region's end; a region never written restores empty.
    last = ReadPoints(gSettings + BKM_ROUTE_AT, BKM_ROUTE_BYTES, QMXPage_RTMRoutePageID, FD_ROUTE_PAGE_SIZE,
                      MTF_TYPE_ROUTE, 100, nullptr);
  }
  if ((what & 2) != 0) last = RestoreStream(BKM_TAG_MARKERS, last);
  if ((what & 4) != 0) last = RestoreStream(BKM_TAG_TRACKS, last);
  if ((what & 8) != 0 && settings >= 0) {
    ConstDB stored;
    std::memcpy(stored.bytes, gSettings + BKM_SETTINGS_AT, CONSTDB_SIZE);
    fd_CheckRestoredConstDB(&stored);
    std::memcpy(QMXPage_ConstPageID, stored.bytes, CONSTDB_SIZE);
  }
  if ((what & 16) != 0 && settings >= 0) {
    AutoTrackPage stored;
    std::memcpy(&stored, gSettings + BKM_AUTO_TRACK_AT, sizeof stored);
    if (AutoTrackHolds(stored)) std::memcpy(QMXPage_AUTOTrackPageID, &stored, sizeof stored);
  }
  bkm_ReleaseBlocks();
  return qmx_IsFatal(last) ? (QMX_Status)QMX_SUCCESS : last;
}
