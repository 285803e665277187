// The front end's shared pages (8-13): their storage and their registration
// at start-up.
#pragma once

#include <cstdint>

#include "kernel/tasks/qmx_status.h"

// Byte sizes of the storage behind pages 8-13.
enum : int32_t {
  FD_ROUTE_PAGE_SIZE = 4460,      // 100 route points of 44 bytes + 60
  FD_MARKER_PAGE_SIZE = 132060,   // 3000 markers of 44 bytes + 60
  FD_TRACK_PAGE_SIZE = 20200,     // FIFO track of up to 4999 points
  FD_CONST_PAGE_SIZE = 1244,      // the settings record
  FD_EXTRA_PAGE_SIZE = 172868,    // side tables of markers and tracks
  FD_AUTOTRACK_PAGE_SIZE = 19212, // automatic track
};

alignas(8) extern uint8_t QMXPage_RTMRoutePageID[FD_ROUTE_PAGE_SIZE];
alignas(8) extern uint8_t QMXPage_RTMMarkerPageID[FD_MARKER_PAGE_SIZE];
alignas(8) extern uint8_t QMXPage_RTMTrackPageID[FD_TRACK_PAGE_SIZE];
alignas(8) extern uint8_t QMXPage_ConstPageID[FD_CONST_PAGE_SIZE];
alignas(8) extern uint8_t QMXPage_ExtraPageID[FD_EXTRA_PAGE_SIZE];
alignas(8) extern uint8_t QMXPage_AUTOTrackPageID[FD_AUTOTRACK_PAGE_SIZE];

// Registers, in this order, page 11 (settings, no mutex, 1244 bytes,
// capacity 1), 8 (route, mutex 5, capacity 100), 9 (markers, mutex 6,
// 3000), 10 (tracks, mutex 7, 4999), 12 (side tables, mutex 8, 0) and 13
// (automatic track, no mutex, 19212 bytes, capacity 1). Returns the first
// failing status, else 0x80000000.
QMX_Status fd_Alloc_Frontend_Heap(void);
