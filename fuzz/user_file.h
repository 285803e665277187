// User files of the card: a route (.rut), marker set (.mrk) or track group
// (.trk) is checked whole as a recall checks it and, when it passes, read
// into its page as the restore reads it; the page is then walked point by
// point (segment by segment for tracks). Used by the routefile, markfile
// and trackfile targets.
#pragma once

#include <cstdint>
#include <cstring>

#include "frontend/task/fd_heap.h"
#include "fuzz/fuzz_support.h"
#include "kernel/kernel.h"
#include "userdata/cardfiles/bkm_card.h"
#include "userdata/backup/bkm_internal.h"
#include "userdata/memory/rtm_page.h"
#include "userdata/memory/rtm_side_tables.h"
#include "userdata/memory/rtm_track.h"

// The pages empty, as the factory defaults leave them.
inline void fuzz_FormatUserPages()
{
  auto *route = reinterpret_cast<RTMPage *>(QMXPage_RTMRoutePageID);
  auto *markers = reinterpret_cast<RTMPage *>(QMXPage_RTMMarkerPageID);
  auto *track = reinterpret_cast<RTMPage *>(QMXPage_RTMTrackPageID);
  rtm_InitPage(route, FD_ROUTE_PAGE_SIZE);
  rtm_InitLine(route, RTM_KIND_ROUTE);
  rtm_InitPage(markers, FD_MARKER_PAGE_SIZE);
  rtm_InitLine(markers, RTM_KIND_MARKERS);
  rtm_InitPage(track, FD_TRACK_PAGE_SIZE);
  rtm_InitLine(track, RTM_KIND_FIFO_TRACK);
  rtm_TRAK_InitTrack(track);
  std::memset(QMXPage_ExtraPageID, 0, sizeof QMXPage_ExtraPageID);
  std::memset(QMXPage_AUTOTrackPageID, 0, sizeof QMXPage_AUTOTrackPageID);
}

// The locks a check takes (all of this process).
inline void fuzz_UserDataObjects()
{
  static const bool made = [] {
    fuzz_HostTree();
    Create_QMX_Semaphore(BKP_SEM, "BKP_SEM", 1);
    for (int m : {QMX_MUTEX_ROUTE, QMX_MUTEX_MARKS, QMX_MUTEX_TRACKS, QMX_MUTEX_SIDE_TABLES})
      Create_QMX_Mutex(m, QMX_MUTEX_RECURSIVE);
    fd_Alloc_Frontend_Heap();
    return true;
  }();
  (void)made;
}

// Every point of a route or marker page, and every segment of the track.
inline void fuzz_WalkUserPages()
{
  for (uint8_t *storage : {QMXPage_RTMRoutePageID, QMXPage_RTMMarkerPageID}) {
    auto *page = reinterpret_cast<RTMPage *>(storage);
    RTMShapePoint *p = nullptr;
    int n = 0;
    for (QMX_Status st = rtm_GetFirstOfLine(page, &p); st == QMX_SUCCESS && p != nullptr && n < 4000;
         st = rtm_SHPH_GetNext(page, p, &p), ++n) {
      int16_t index = 0;
      rtm_SHPH_GetSequentialIndex(page, p, &index);
    }
  }
  auto *track = reinterpret_cast<RTMPage *>(QMXPage_RTMTrackPageID);
  for (int32_t s = 0; s < 64; ++s) {
    MeterPos start;
    if (rtm_TKSD_GetPenDownPos(track, s, &start) != QMX_SUCCESS) break;
    int16_t n = 0;
    rtm_TKSD_GetPenDownCount(track, s, &n);
    for (int32_t k = 0; k <= n && k < 5000; ++k) {
      MeterPos p;
      rtm_TKSD_GetTrkPointPos(track, s, k, &p);
    }
  }
}

// flags: 1 route, 2 markers, 4 tracks.
inline void fuzz_ReadUserFile(int32_t flags, const uint8_t *data, size_t size)
{
  fuzz_UserDataObjects();
  if (size > (size_t)BKM_STREAM_MAX) return;
  int32_t length = (int32_t)size;
  if (bkm_CheckBuffer(flags, data, length) != QMX_SUCCESS) return;
  fuzz_FormatUserPages();
  uint8_t *storage = flags == 1   ? QMXPage_RTMRoutePageID
                     : flags == 2 ? QMXPage_RTMMarkerPageID
                                  : QMXPage_RTMTrackPageID;
  bkm_ReadItem(flags, data, length, storage, reinterpret_cast<ExtraPage *>(QMXPage_ExtraPageID));
  fuzz_WalkUserPages();
}
