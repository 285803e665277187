// Storage and registration of the front end's shared pages.
#include "frontend/task/fd_heap.h"

#include "kernel/kernel.h"

// Static storage, zeroed at load and never freed, so the page table may keep these addresses. The
// alignment allows records with 8-byte members to be laid over the byte arrays.
alignas(8) uint8_t QMXPage_RTMRoutePageID[FD_ROUTE_PAGE_SIZE];
alignas(8) uint8_t QMXPage_RTMMarkerPageID[FD_MARKER_PAGE_SIZE];
alignas(8) uint8_t QMXPage_RTMTrackPageID[FD_TRACK_PAGE_SIZE];
alignas(8) uint8_t QMXPage_ConstPageID[FD_CONST_PAGE_SIZE];
alignas(8) uint8_t QMXPage_ExtraPageID[FD_EXTRA_PAGE_SIZE];
alignas(8) uint8_t QMXPage_AUTOTrackPageID[FD_AUTOTRACK_PAGE_SIZE];

// Registers the pages in table order and returns the first failure; pages registered before it
// stay registered.
QMX_Status fd_Alloc_Frontend_Heap(void)
{
  struct Made {
    int page;
    pthread_mutex_t *mutex;
    void *data;
    int32_t size;
    uint32_t capacity;
  };
  // Settings and automatic track pass their byte size and no mutex. The other four pass -1 and a
  // mutex, with the capacity as a record count: 3000 markers * 44 + 60 = 132060 bytes.
  const Made made[] = {
      {QMX_PAGE_SETTINGS, nullptr, QMXPage_ConstPageID, FD_CONST_PAGE_SIZE, 1},
      {QMX_PAGE_ROUTE, &QMX_Mutexes_Table[QMX_MUTEX_ROUTE], QMXPage_RTMRoutePageID, -1, 100},
      {QMX_PAGE_MARKS, &QMX_Mutexes_Table[QMX_MUTEX_MARKS], QMXPage_RTMMarkerPageID, -1, 3000},
      {QMX_PAGE_TRACKS, &QMX_Mutexes_Table[QMX_MUTEX_TRACKS], QMXPage_RTMTrackPageID, -1, 4999},
      {QMX_PAGE_SIDE_TABLES, &QMX_Mutexes_Table[QMX_MUTEX_SIDE_TABLES], QMXPage_ExtraPageID, -1, 0},
      {QMX_PAGE_AUTO_TRACK, nullptr, QMXPage_AUTOTrackPageID, FD_AUTOTRACK_PAGE_SIZE, 1},
  };
  for (const Made &m : made) {
    QMX_Status st = qmx_InitPage(&QMX_Pages_Table[m.page], m.mutex, m.data, m.size, m.capacity);
    if (st != QMX_SUCCESS) return st;
  }
  return QMX_SUCCESS;
}
