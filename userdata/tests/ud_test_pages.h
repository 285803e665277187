// The route, marker and track pages of the front end's storage, formatted
// empty as the factory defaults leave them, for the backup tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "frontend/fd_heap.h"
#include "userdata/rtm_side_tables.h"
#include "userdata/rtm_track.h"

inline RTMPage *Route() { return reinterpret_cast<RTMPage *>(QMXPage_RTMRoutePageID); }
inline RTMPage *Markers() { return reinterpret_cast<RTMPage *>(QMXPage_RTMMarkerPageID); }
inline RTMPage *Track() { return reinterpret_cast<RTMPage *>(QMXPage_RTMTrackPageID); }
inline ExtraPage *Extra() { return reinterpret_cast<ExtraPage *>(QMXPage_ExtraPageID); }
inline AutoTrackPage *Auto() { return reinterpret_cast<AutoTrackPage *>(QMXPage_AUTOTrackPageID); }

// Empty pages as the factory defaults leave them.
inline void FormatPages()
{
  ASSERT_EQ(rtm_InitPage(Route(), FD_ROUTE_PAGE_SIZE), QMX_SUCCESS);
  ASSERT_EQ(rtm_InitLine(Route(), RTM_KIND_ROUTE), QMX_SUCCESS);
  ASSERT_EQ(rtm_InitPage(Markers(), FD_MARKER_PAGE_SIZE), QMX_SUCCESS);
  ASSERT_EQ(rtm_InitLine(Markers(), RTM_KIND_MARKERS), QMX_SUCCESS);
  ASSERT_EQ(rtm_InitPage(Track(), FD_TRACK_PAGE_SIZE), QMX_SUCCESS);
  ASSERT_EQ(rtm_InitLine(Track(), RTM_KIND_FIFO_TRACK), QMX_SUCCESS);
  ASSERT_EQ(rtm_TRAK_InitTrack(Track()), QMX_SUCCESS);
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
    std::snprintf(line, sizeof line, "%d,%d %.8s %d %d %d.%d.%d %d:%d:%d", p->position.x, p->position.y, p->name,
                  p->properties, p->attribute, p->date.day, p->date.month, p->date.year, p->time.hours,
                  p->time.minutes, p->time.seconds);
    out += line;
    if (page == Markers()) out += " d" + std::to_string(Extra()->markers[index].depth);
    out += "\n";
  }
  return out;
}

inline std::string TrackText()
{
  std::string out;
  for (int32_t s = 0;; ++s) {
    MeterPos start;
    if (rtm_TKSD_GetPenDownPos(Track(), s, &start) != QMX_SUCCESS) break;
    int16_t n = 0, props = 0;
    int32_t frozen = 0;
    rtm_TKSD_GetPenDownCount(Track(), s, &n);
    rtm_TKSD_GetPenDownProps(Track(), s, &props);
    rtm_TKSD_IsSegmentFrozen(Track(), s, &frozen);
    out += "segment " + std::to_string(props) + (frozen ? " closed" : " open");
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
