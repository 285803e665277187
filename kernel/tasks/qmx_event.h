// Event groups of the QMX kernel: 32-bit flag words that tasks set and other
// tasks poll for, with any-bit or all-bits matching and optional clearing.
//
// Polls take `tries`: 0 one test, k > 0 a wait of up to k ticks, blocked
// until a flag is set (on the test clock: up to k tests with a 1-tick sleep
// after each failed one); a negative count makes one test. There is no
// unlimited wait; a very large k stands for one.
//
//   uint32_t flags;
//   if (Retrieve_Event(NMEA_EV, 0x307, &flags, 103) == QMX_SUCCESS) ...
#pragma once

#include <pthread.h>

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

enum QMX_EventGroupIndex {
  NMEA_EV = 0,          // 0x1/0x2/0x4 input 1-3 updated; 0x100 sensor box; 0x200 box command
  SHUT_MGT = 1,         // 0x1 shutdown asked; 0x2 final backup done
  RTM_MGT = 2,          // 0x1 routes, 0x2 marks, 0x4 tracks stored
  GPS_SRC = 3,          // one bit for the input that is the GPS source
  DEPTHSOURCE_EVT = 4,  // 0x1 depth from NMEA, 0x2 from the fishfinder
  TEMPSOURCE_EVT = 5,   // 0x1 water temperature from NMEA, 0x2 from the fishfinder
  QMX_EVENT_GROUP_COUNT = 6
};

// Matching options of Retrieve_Events_WithOption.
enum {
  QMX_EVENT_ANY = 0,        // any mask bit set, nothing cleared
  QMX_EVENT_ANY_CLEAR = 1,  // any mask bit set, the mask bits cleared
  QMX_EVENT_ALL = 2,        // all mask bits set, nothing cleared
  QMX_EVENT_ALL_CLEAR = 3,  // all mask bits set, the mask bits cleared
};

struct QMX_EventGroup {
  pthread_mutex_t lock;
  pthread_cond_t changed;  // signalled when flags are set (monotonic clock)
  uint32_t flags;
  char name[16];  // a label, never read
  // Receives waiting on each kernel queue that this group's flags also end
  // (Receive_From_Queue_Or_Event): a set nudges those queues.
  uint16_t watchers[9];
};

extern QMX_EventGroup QMX_Event_Groups_Table[QMX_EVENT_GROUP_COUNT];

// Initialises the group's mutex, clears its flags and keeps its name.
// 0x80000000 (0x04000018 for a group number outside 0-5).
QMX_Status Create_QMX_Event_Group(int n, const char *name);

// ORs the bits into the flags and wakes their waiters, also the receives
// watching the group. 0x80000000.
QMX_Status Set_Event(int n, uint32_t bits);

// Clears every flag. 0x80000000.
QMX_Status Reset_Events(int n);

// Succeeds when any bit of the mask is set: writes the flag word as it was
// to *flags, clears the mask bits, 0x80000000; else 0x14000001.
QMX_Status Retrieve_Event(int n, uint32_t mask, uint32_t *flags, int tries);

// The test and the clearing happen together under the group's mutex, so
// two clearing waiters never take the same bits. On success writes the flag
// word as it was before clearing and returns 0x80000000; 0x14000001 when
// the condition did not hold in time; 0x04000018 for an option outside 0-3
// (or a group number outside 0-5).
QMX_Status Retrieve_Events_WithOption(int n, uint32_t mask, int option, uint32_t *flags, int tries);

// For Receive_From_Queue_Or_Event: counts (delta 1) or uncounts (-1) a
// receive on kernel queue `queue` that a set of group n must wake.
// 0x80000000; 0x04000018 for a group outside 0-5 or a queue outside 0-8.
QMX_Status qmx_WatchEvents(int n, int queue, int delta);
