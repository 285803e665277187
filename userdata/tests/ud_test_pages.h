// The route, marker and track pages of the front end's storage, formatted
// empty as the factory defaults leave them, for the backup tests.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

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

