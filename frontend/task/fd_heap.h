// The front end's shared pages (8-13): their storage and their registration
// at start-up.
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

// Byte sizes of the storage behind pages 8-13.
enum : int32_t {
  FD_ROUTE_PAGE_SIZE = 4460,       // 100 route points of 44 bytes + 60
  FD_MARKER_PAGE_SIZE = 132060,    // 3000 markers of 44 bytes + 60
  FD_TRACK_PAGE_SIZE = 20200,      // FIFO track of up to 4999 points
  FD_CONST_PAGE_SIZE = 1244,       // the settings record
  FD_EXTRA_PAGE_SIZE = 172868,     // side tables of markers and tracks
  FD_AUTOTRACK_PAGE_SIZE = 19212,  // automatic track
};

alignas(8) extern uint8_t QMXPage_RTMRoutePageID[FD_ROUTE_PAGE_SIZE];
alignas(8) extern uint8_t QMXPage_RTMMarkerPageID[FD_MARKER_PAGE_SIZE];
alignas(8) extern uint8_t QMXPage_RTMTrackPageID[FD_TRACK_PAGE_SIZE];
alignas(8) extern uint8_t QMXPage_ConstPageID[FD_CONST_PAGE_SIZE];
alignas(8) extern uint8_t QMXPage_ExtraPageID[FD_EXTRA_PAGE_SIZE];
alignas(8) extern uint8_t QMXPage_AUTOTrackPageID[FD_AUTOTRACK_PAGE_SIZE];

// fd_Alloc_Frontend_Heap, which the loader calls, is in fe_tasks.h.
#include "frontend/task/fe_tasks.h"
