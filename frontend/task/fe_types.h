// The front end's vocabulary: UI statuses (FrontEndStatus,) and
// events (MotorEvent,). FE_NOT_MINE (0x14000092, "this coder
// does not handle the input") is in kernel/qmx_status.h.
#pragma once

#include <cstdint>

#include "frontend/task/fe_ids.h"
#include "kernel/utilities/qmx_status.h"

// UI status, the `status` field of FrontEndDB.
enum FrontEndStatus : int32_t {
  FE_ST_WELCOME = 1,
  FE_ST_ENTRY = 2,
  FE_ST_SHUTDOWN = 3,
  FE_ST_STARTUP = 4,
  FE_ST_DEMO = 5,
  FE_ST_TUTORIAL = 6,
  FE_ST_PLAN = 7,  // cursor mode
  FE_ST_NAVIGATION = 8,
  FE_ST_DIALOG = 9,
  FE_ST_MOB = 10,  // man overboard
  FE_ST_CALIBRATION = 11,
};

// One event of the status machines; 1 is "no event". The machine that
// consumes an event sets the context's `event` back to ME_NONE.
enum MotorEvent : int32_t {
  ME_NONE = 1,
  ME_ALARM = 2,         // alarm to show or remove
  ME_NEW_CHART = 3,     // card inserted or removed, chart set changed
  ME_NEW_DATA = 4,      // new back-end data
  ME_START = 6,         // start of the front end; PAGE in the tutorial
  ME_DEMO_NEXT = 9,     // next demo step
  ME_LEAVE_ENTRY = 10,  // leave the entry status
  ME_TO_PLAN = 11,      // go to the plan status (cursor mode)
  ME_TO_NAVIGATION = 13,
  ME_OPEN_DIALOG = 14,  // open the dialog whose id is in the context
  ME_OPTION_UP = 15,    // move the option up/left
  ME_OPTION_DOWN = 16,  // move the option down/right
  ME_SELECT = 17,       // ENTER
  ME_CLEAR = 18,        // CLR
  ME_GOTO = 19,
  ME_LEAVE = 20,         // back out of the dialog or status
  ME_MOB = 21,           // man overboard
  ME_FIX_STATUS = 22,    // input or fix status changed
  ME_NEXT_PAGE = 23,     // next page of data windows
  ME_ROUTE_EDIT = 24,    // route-edit step
  ME_CURSOR_MOVED = 25,  // direction and step in the context
  ME_RANGE = 27,         // change the range (zoom request in the context)
  ME_PORT_KEY_RELEASE = 30,
  ME_CLOSE_FOR_CHART = 31,
  ME_STANDARD_WINDOW = 32,  // GOTO+PAGE chord
  ME_IP_EDIT = 33,          // GOTO+ENTER chord
  ME_PING = 34,             // GOTO+ENTER chord in dialog 58
  ME_FF_UPDATED = 35,       // FFMERGE notice
  ME_3D_UPDATED = 36,       // 3DMERGE notice
};

// Front-end queue numbers as Frontend_Queues_Receive reports them.
enum : int32_t {
  FE_QUEUE_ALARM = 1,
  FE_QUEUE_KBD = 2,
  FE_QUEUE_ANSWER = 3,
  FE_QUEUE_MERGE = 5,
  FE_QUEUE_FFMERGE = 7,
  FE_QUEUE_3DMERGE = 8,
};

// Status words tested by value across the front end.
enum : QMX_Status {
  FE_NOTHING_TO_DO = 0x140000A4u,
  FE_PORTDB_MISSING = 0x10010013u,
  FE_CHART_MISSING = 0x1000810Du,
};
