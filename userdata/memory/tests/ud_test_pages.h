// The route, marker and track pages of the front end's storage, formatted
// empty as the factory defaults leave them, for the backup tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "frontend/task/fd_heap.h"
#include "userdata/memory/rtm_side_tables.h"
#include "userdata/memory/rtm_track.h"

// Gives the backup tests known contents for the route, marker and track pages and a way to read
// them back as text, so that two states can be compared as strings. The accessors below are typed
// views of the global page buffers, which all the helpers share. FormatPages comes first, because
// the fill helpers append to lines it has set up. Marker depths and track point times sit in the
// extra page, matched to points by sequential index, so filling and printing touch both pages.
inline RTMPage *Route() { return reinterpret_cast<RTMPage *>(QMXPage_RTMRoutePageID); }
inline RTMPage *Markers() { return reinterpret_cast<RTMPage *>(QMXPage_RTMMarkerPageID); }
inline RTMPage *Track() { return reinterpret_cast<RTMPage *>(QMXPage_RTMTrackPageID); }
inline ExtraPage *Extra() { return reinterpret_cast<ExtraPage *>(QMXPage_ExtraPageID); }
inline AutoTrackPage *Auto() { return reinterpret_cast<AutoTrackPage *>(QMXPage_AUTOTrackPageID); }

// Empty pages as the factory defaults leave them.
inline void FormatPages()
{
  // A failed ASSERT returns from this helper only; the calling test goes on unless it checks for
  // the failure itself.
  ASSERT_EQ(rtm_InitPage(Route(), FD_ROUTE_PAGE_SIZE), QMX_SUCCESS);
  ASSERT_EQ(rtm_InitLine(Route(), RTM_KIND_ROUTE), QMX_SUCCESS);
  ASSERT_EQ(rtm_InitPage(Markers(), FD_MARKER_PAGE_SIZE), QMX_SUCCESS);
  ASSERT_EQ(rtm_InitLine(Markers(), RTM_KIND_MARKERS), QMX_SUCCESS);
  ASSERT_EQ(rtm_InitPage(Track(), FD_TRACK_PAGE_SIZE), QMX_SUCCESS);
  ASSERT_EQ(rtm_InitLine(Track(), RTM_KIND_FIFO_TRACK), QMX_SUCCESS);
  ASSERT_EQ(rtm_TRAK_InitTrack(Track()), QMX_SUCCESS);
  // Clears depths and times too, which would otherwise outlast the points they belonged to.
  std::memset(QMXPage_ExtraPageID, 0, sizeof QMXPage_ExtraPageID);
  std::memset(QMXPage_AUTOTrackPageID, 0, sizeof QMXPage_AUTOTrackPageID);
}

// What a route or marker page holds, point by point.
inline std::string PointsText(RTMPage *page)
{
  std::string out;
  RTMShapePoint *p = nullptr;
  for (QMX_Status st = rtm_GetFirstOfLine(page, &p); st == QMX_SUCCESS && p != nullptr;
       st = rtm_SHPH_GetNext(page, p, &p)) {
    int16_t index = 0;
    rtm_SHPH_GetSequentialIndex(page, p, &index);
    char line[160];
    // At most eight characters of the name are printed, so it needs no terminator within them.
    std::snprintf(line, sizeof line, "%d,%d %.8s %d %d %d.%d.%d %d:%d:%d", p->position.x, p->position.y, p->name,
                  p->properties, p->attribute, p->date.day, p->date.month, p->date.year, p->time.hours, p->time.minutes,
                  p->time.seconds);
    out += line;
    if (page == Markers()) out += " d" + std::to_string(Extra()->markers[index].depth);
    out += "\n";
  }
  return out;
}

inline std::string TrackText()
{
  std::string out;
  // No segment count is asked for: the first index without a pen-down position ends the loop.
  for (int32_t s = 0;; ++s) {
    MeterPos start;
    if (rtm_TKSD_GetPenDownPos(Track(), s, &start) != QMX_SUCCESS) break;
    int16_t n = 0, props = 0;
    int32_t frozen = 0;
    rtm_TKSD_GetPenDownCount(Track(), s, &n);
    rtm_TKSD_GetPenDownProps(Track(), s, &props);
    rtm_TKSD_IsSegmentFrozen(Track(), s, &frozen);
    out += "segment " + std::to_string(props) + (frozen ? " closed" : " open");
    // Inclusive, as k = 0 is the pen-down point and the n points after it follow.
    for (int k = 0; k <= n; ++k) {
      MeterPos p;
      rtm_TKSD_GetTrkPointPos(Track(), s, k, &p);
      int32_t index = 0;
      rtm_TK_GetSequentialIndex(Track(), s, k, &index);
      out += " " + std::to_string(p.x) + "," + std::to_string(p.y) + "@" + std::to_string(Extra()->points[index].time);
    }
    out += "\n";
  }
  return out;
}

// A route or marker page of n points made from a seed (marker depths too).
inline void FillPoints(RTMPage *page, int n, int seed)
{
  for (int i = 0; i < n; ++i) {
    char name[24];
    std::snprintf(name, sizeof name, "P%d_%d", seed, i);
    // Days stop at 28, so the date is valid in every month: i = 30 gives day 3, month 7.
    RTMDate date{(uint8_t)(1 + i % 28), (uint8_t)(1 + i % 12), (uint8_t)(seed % 100)};
    RTMTime time{(uint8_t)(i % 24), (uint8_t)(i % 60), (uint8_t)(seed % 60)};
    uint8_t props = (uint8_t)(i + seed);
    uint16_t attribute = (uint16_t)(i * 7 + seed);
    ASSERT_EQ(rtm_SHPH_AppendPoint(page, 1000 * i + seed, -500 * i, &date, &time, &props, &attribute, name, nullptr),
              QMX_SUCCESS);
    // Indexing by i matches the points only when the page was empty before the call.
    if (page == Markers()) Extra()->markers[i] = {i + seed, 100 + i};
  }
}

// Closed track segments of `points` points each made from a seed, with
// their times.
inline void FillTrack(int segments, int points, int seed)
{
  for (int s = 0; s < segments; ++s) {
    const int16_t props = (int16_t)(s + seed);
    ASSERT_EQ(rtm_TRAK_StartTracking(Track(), 100000 * s, 5 * seed, nullptr, nullptr, &props, nullptr, nullptr, nullptr,
                                     nullptr, nullptr),
              QMX_SUCCESS);
    // With seed 2, segment 1 starts at 100000,10 and its third appended point is 100030,25.
    for (int k = 1; k <= points; ++k)
      ASSERT_EQ(rtm_TRAK_AppendPoint(Track(), 100000 * s + 10 * k, 5 * seed + 5 * k, nullptr, nullptr, nullptr, nullptr,
                                     nullptr),
                QMX_SUCCESS);
    ASSERT_EQ(rtm_TRAK_BreakTracking(Track()), QMX_SUCCESS);
  }
  // Times cover the whole line, so a second call also rewrites those of earlier segments; seed 2
  // numbers them from 2001.
  int16_t count = Track()->line.count;
  for (int i = 0; i < count; ++i) Extra()->points[i].time = (uint32_t)(1000 * seed + i + 1);
}
