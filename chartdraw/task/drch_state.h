// State of the chart drawing task, shared by its parts: the request being
// worked on, the task's own copies of the chart contexts and settings, and
// the queue poll between drawing steps.
//
// Everything here belongs to the drawing task alone; the front end reaches
// it only through drch_GetMapContext and drch_GetResourceContext.
#pragma once

#include <cstdint>

#include "chart/records/ch2_text.h"
#include "chart/maps/ctk2r_context.h"
#include "chartdraw/task/drch_fastzoom.h"
#include "chartdraw/task/drch_request.h"
#include "gui/graphics/gr_screen.h"

// Drawing state.
enum : int32_t { DRCH_STATE_START = 0, DRCH_STATE_CONTINUE = 2, DRCH_STATE_IDLE = 3 };

// The message being worked on (pDrwData is its payload).
extern DrwMessage drchMessage;
extern DrwData *const pDrwData;

// Defined with the chart-area point helpers (drch_point.h).
extern RotContext drch_ChRotContext;
extern double maxRotRange;
struct DrchDateTime {
  int32_t date;
  int32_t time;  // HHMMSS
};
extern DrchDateTime DateTime;
extern int32_t timeOffs;

extern MapContext CurrentMapContext2[DRCH_LEVELS];
extern ResourceContext CurrentResourceContext2[DRCH_LEVELS];
extern char dr_chartCode[DRCH_CHART_CODE];

extern int32_t DrawCurrentView;  // 1 while the picture being drawn is to be published
extern int32_t refresh_tc_data;  // 1 when a tide and current refresh is due
extern int32_t RTC_zoom_level;   // slot of that refresh
extern int32_t drawFlag;         // 1: the end of a command keeps the command
extern int32_t drawState;        // DRCH_STATE_*
// Zoom range and rotation angle of the request being drawn (from 'A' or 'Z').
extern double drch_RequestRange;
extern double drch_RequestAngle;

// Date, time and time offset of pDrwData into DateTime and timeOffs.
void drch_UpdateDateTime(void);
// The message's zoom range.
void drch_GetRequiredZoomRange(const DrwData *message, double *range);

// The task's level-0 map context and resource context.
QMX_Status drch_GetMapContext(MapContext **map);
QMX_Status drch_GetResourceContext(ResourceContext **resources);

// Between drawing steps: lets a pending stop of the thread take effect (no
// lock is held here), sets the command to 'N' and takes one waiting request
// into pDrwData without waiting. A 'R' found is noted (refresh due, date
// and time, slot). Returns the command now in pDrwData; 'A', 'S' and 'Z'
// end the current work. A fatal queue status stops the system.
uint8_t drch_PollRequest(void);
// True for 'A', 'S' and 'Z': a new request that ends the current work.
bool drch_IsNewRequest(uint8_t command);

// The drawing thread can be cancelled only where it holds no lock: its
// cancellation is disabled while it works and enabled at these points.
void drch_CancelPoint(void);
void drch_CancelOff(void);
void drch_CancelOn(void);
