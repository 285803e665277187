// Shared pages of the QMX kernel: the 14 data areas through which tasks
// share their large records, each with an optional mutex. A descriptor only
// points to its data, which belongs to the page's owner.
//
//   void *data;
//   Handle_Error(qmx_LockAndGetPage(&QMX_Pages_Table[QMX_PAGE_NAVDATA], &data));
//   ... work on data ...
//   Handle_Error(qmx_UnlockPage(&QMX_Pages_Table[QMX_PAGE_NAVDATA]));
#pragma once

#include <pthread.h>

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

enum QMX_PageIndex {
  QMX_PAGE_NMEA_INPUT1 = 0,  // input pages of EXT_IN1-EXT_IN3 (mutexes 0-2)
  QMX_PAGE_NMEA_INPUT2 = 1,
  QMX_PAGE_NMEA_INPUT3 = 2,
  QMX_PAGE_PRIVATE_INPUT1 = 3,  // private input pages, no lock
  QMX_PAGE_PRIVATE_INPUT2 = 4,
  QMX_PAGE_NMEA_OUTPUT = 5,   // NMEA output page (mutex 9)
  QMX_PAGE_BKEND = 6,         // back-end page (mutex 3)
  QMX_PAGE_NAVDATA = 7,       // navigation data (mutex 4)
  QMX_PAGE_ROUTE = 8,         // route (mutex 5)
  QMX_PAGE_MARKS = 9,         // markers (mutex 6)
  QMX_PAGE_TRACKS = 10,       // tracks (mutex 7)
  QMX_PAGE_SETTINGS = 11,     // settings record, no lock
  QMX_PAGE_SIDE_TABLES = 12,  // side tables (mutex 8)
  QMX_PAGE_AUTO_TRACK = 13,   // automatic track, no lock
  QMX_PAGE_COUNT = 14
};

// Byte sizes of the pages made at start-up: pages 0-6 hold NMEA pools,
// page 7 the navigation data.
inline constexpr int32_t QMX_NMEA_POOL_PAGE_SIZE = 47764;
inline constexpr int32_t QMX_NAVDATA_PAGE_SIZE = 168;

struct QMX_Page {
  pthread_mutex_t *mutex;  // none for a page without lock
  void *data;
  int32_t size;       // bytes, -1 when not given
  uint32_t capacity;  // items, 0 when not used
};

extern QMX_Page QMX_Pages_Table[QMX_PAGE_COUNT];

// Fills the descriptor. 0x80000000; 0x04000010 when the page or the data
// is missing (the descriptor is then left as it was).
QMX_Status qmx_InitPage(QMX_Page *page, pthread_mutex_t *mutex, void *data, int32_t size, uint32_t capacity);

// Locks the page's mutex, if it has one; a lock refused because the caller
// already holds it counts as locked. 0x80000000; 0x04000010 page missing;
// 0x0400001D lock failed.
QMX_Status qmx_LockPage(QMX_Page *page);

// As qmx_LockPage, then gives the data pointer (none after a failed lock).
// 0x04000010 when the page or the out pointer is missing.
QMX_Status qmx_LockAndGetPage(QMX_Page *page, void **data);

// Unlocks the page's mutex, if any. 0x80000000; 0x04000010; 0x0400001D.
QMX_Status qmx_UnlockPage(QMX_Page *page);
