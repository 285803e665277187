// The status word that nearly every operation of the plotter returns.
//
//   0x80000000               success
//   0x10000000..0x7FFFFFFF   warnings and negative outcomes, tested by value
//   below 0x10000000         fatal: passed up and finally to Handle_Error
//
// The second nibble names the layer: 0x04 the kernel, 0x08 the device layer
// (a device code c is passed on as c | 0x08000000).
#pragma once

#include <cstdint>

typedef uint32_t QMX_Status;

enum : QMX_Status {
  QMX_SUCCESS = 0x80000000u,
  QMX_WARNING_FLOOR = 0x10000000u,  // lowest non-fatal value

  // Kernel warnings.
  QMX_NOTHING = 0x14000001u,        // nothing there, timed out, or queue full
  QMX_FEQ_EMPTY = 0x14000003u,      // front-end semaphore taken, no message
  QMX_LINE_TOO_LONG = 0x14000004u,  // serial line longer than the buffer
  QMX_PORT_DROPPED = 0x14000000u,   // a failed serial write: device code c as c | this
  FE_NOT_MINE = 0x14000092u,        // event not handled by this coder

  // Kernel fatal codes.
  QMX_ERR_SEND = 0x04000002u,
  QMX_ERR_RECEIVE = 0x04000003u,
  QMX_ERR_SEM_WAIT = 0x04000004u,
  QMX_ERR_SEM_POST = 0x04000005u,
  QMX_ERR_SUSPEND = 0x04000008u,
  QMX_ERR_RESUME = 0x04000009u,
  QMX_ERR_TASK_CREATE = 0x0400000Bu,
  QMX_ERR_QUEUE_CREATE = 0x0400000Du,
  QMX_ERR_SEM_CREATE = 0x0400000Eu,
  QMX_ERR_PAGE = 0x04000010u,
  QMX_ERR_FEQ = 0x04000012u,
  QMX_ERR_QUEUE_NUMBER = 0x04000015u,
  QMX_ERR_PORT_NUMBER = 0x04000016u,
  QMX_ERR_EVENT_OPTION = 0x04000018u,
  QMX_ERR_MUTEX_CREATE = 0x0400001Cu,
  QMX_ERR_PAGE_LOCK = 0x0400001Du,
  QMX_ERR_KEYPAD_OPEN = 0x04000031u,
  QMX_ERR_PORT_LOCK = 0x04000064u,
  QMX_ERR_PORT_UNLOCK = 0x04000065u,
  QMX_ERR_3D_BASE = 0x04001090u,  // + diagnostic number of the 3D module
  QMX_ERR_FF_BASE = 0x04002090u,  // + diagnostic number of the fishfinder

  QMX_DEVICE_LAYER = 0x08000000u,  // device code c travels as c | this
};

// True for a word that must go to Handle_Error.
inline bool qmx_IsFatal(QMX_Status s) { return s < QMX_WARNING_FLOOR; }
