// Start-up: the numbering of the kernel objects that the loader makes (the
// loader itself, which calls into every subsystem, is the shell's:
// shell/startup/sh_task_loader.h), and the mapping of the frame buffer.
#pragma once

#include "kernel/utilities/qmx_status.h"

// Task slots of QMX_Task_Table (slot 1 is never used).
enum QMX_TaskIndex {
  LOADER_TASK = 0,
  NAV_ENG = 2,  // navigation engine
  EXT_IN1 = 3,  // NMEA input tasks (in simulation only EXT_IN2, the simulator)
  EXT_IN2 = 4,
  EXT_IN3 = 5,
  EXT_OUT = 6,   // NMEA output
  FR_END = 7,    // front end
  KBD_MGR = 8,   // keyboard
  FL_BKP = 9,    // backup
  DRAWCH = 10,   // chart drawing
  CNTDRCH = 11,  // draw controller
};

// Counting semaphores of QMX_Semaphores_Table.
enum QMX_SemaphoreIndex {
  NE_INIT = 0,     // navigation engine ready
  EO_INIT = 1,     // output task ready
  EI1_INT = 2,     // input task 1 ready
  EI2_INT = 3,     // input task 2 (or the simulator) ready
  EI3_INT = 4,     // input task 3 ready
  FE_INT = 5,      // front end ready
  KBD_INT = 6,     // keyboard task ready
  DGN_END = 7,     // made, not used
  FEQ_REC = 8,     // one count per message on a front-end queue
  BKP_INT = 9,     // backup task's init semaphore (starts at 1)
  BKP_SEM = 10,    // lock of the flash backup store
  DRC_INT = 11,    // chart drawing task ready
  CDR_INT = 12,    // draw controller ready
  PCAS_FL = 13,    // lock around the copy of the chart picture
  FZ_STR = 14,     // fast-zoom hand-over
  TCL_SEM = 15,    // lock of the dynamic tide and current data
  CFINT_SEM = 16,  // card-change hand-over
  TIME = 17,       // made, not used
};

// Mutexes of QMX_Mutexes_Table: plain ones guard pages 0, 1, 2, 5, 6 and
// 7; recursive ones the front end's pages 8, 9, 10 and 12.
enum QMX_MutexIndex {
  QMX_MUTEX_NMEA_INPUT1 = 0,
  QMX_MUTEX_NMEA_INPUT2 = 1,
  QMX_MUTEX_NMEA_INPUT3 = 2,
  QMX_MUTEX_BKEND = 3,
  QMX_MUTEX_NAVDATA = 4,
  QMX_MUTEX_ROUTE = 5,
  QMX_MUTEX_MARKS = 6,
  QMX_MUTEX_TRACKS = 7,
  QMX_MUTEX_SIDE_TABLES = 8,
  QMX_MUTEX_NMEA_OUTPUT = 9,
};

// Maps the display's frame buffer "/dev/fb" for reading and writing with
// the mode the device reports, records it for the screen copy
// (_Smartcpy_Copy) and closes the descriptor. A frame buffer that cannot be
// opened, queried or mapped prints its line on standard output and gives
// 0x0800000B, which stops the start-up: every screen update needs it.
QMX_Status Smartcpy_Init(void);
