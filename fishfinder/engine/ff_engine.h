// Inside the fishfinder engine: its queues and message codes, the seven
// locks and the records they guard, the limit records, the tables of the
// setters and the unit helpers.
//
// Locks: one at a time, never nested. gBBMutex guards gBBStatus and the
// posting of a sonar command with the clearing of the status-valid word;
// gDisplayMutex gDisplayStatus; gAlarmMutex gAlarmStatus; gMeasureDBMutex
// gMeasureDB; gColorlineMutex the column hand-over; gScrBitmapMutex the
// image; gScrUpdatedMutex gScrUpdated.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>

#include "fishfinder/engine/ffi.h"
#include "kernel/tasks/qmx_queue.h"

// One message of the two queues. On the host the value cannot hold an
// address, so the marker object of draw code 106 travels in `object`.
struct _SimpleMsg {
  int32_t code;
  int32_t value;
  void *object;
};

// I/O queue codes: below 100 sonar commands (applied under gBBMutex), 100-199
// display settings (gDisplayMutex), 200 and up alarm settings (gAlarmMutex).
enum : int32_t {
  FFIO_PING_MODE = 0,
  FFIO_PING_RATE = 1,
  FFIO_MODE = 2,
  FFIO_RANGE_UPPER = 3,
  FFIO_RANGE_LOWER = 4,
  FFIO_GAIN = 6,
  FFIO_COLOR_LINE = 7,
  FFIO_CLUTTER_START = 8,
  FFIO_CLUTTER_DEPTH = 9,
  FFIO_DEPTH_CLUTTER_START = 10,
  FFIO_DEPTH_CLUTTER_DEPTH = 11,
  FFIO_TX_WIDTH = 13,
  FFIO_TX_DUTY = 14,
  FFIO_DEPTH_UNIT = 16,
  FFIO_TEMP_UNIT = 17,
  FFIO_SPEED_UNIT = 18,
  FFIO_KEEL = 20,
  FFIO_TEMP_OFFSET = 21,
  FFIO_WATER_TYPE = 23,
  FFIO_RESET = 24,
  FFIO_SIMULATION = 25,
  FFIO_MIN_BOTTOM = 26,
  FFIO_CP_FILTER = 27,
  FFIO_TC_FILTER = 28,
  FFIO_CHART_SPEED = 102,
  FFIO_FISH_SYMBOL = 103,
  FFIO_BACKGROUND = 104,
  FFIO_FISH_ALARM = 200,
  FFIO_SHALLOW_ON = 201,
  FFIO_DEEP_ON = 202,
  FFIO_ALARM_9 = 203,
  FFIO_FISH_CLASS = 204,
  FFIO_SHALLOW_DEPTH = 205,
  FFIO_DEEP_DEPTH = 206,
  FFIO_ALARM_3 = 207,
  FFIO_DEPTH_TO_NAV = 208,
  FFIO_TEMP_TO_NAV = 209,
};

// Draw queue codes.
enum : int32_t {
  FFDR_TICKS = 20,
  FFDR_SIMULATION = 25,
  FFDR_MODE = 100,
  FFDR_CURSOR = 101,
  FFDR_BACKGROUND = 104,
  FFDR_FOREGROUND = 105,
  FFDR_MARKER = 106,
  FFDR_SHALLOW_ON = 201,
  FFDR_DEEP_ON = 202,
  FFDR_SHALLOW_DEPTH = 205,
  FFDR_DEEP_DEPTH = 206,
  FFDR_START = 300,
  FFDR_STOP = 301,
  FFDR_COLUMN = 302,
  FFDR_FISH = 303,
  FFDR_QUIT = 400,
  FFDR_COLUMN_MARKER = 1000,
  FFDR_ROW_MARKER = 1001,
};

enum { FF_QUEUE_SLOTS = 1024, FF_VERSION_SIZE = 250 };

// MODE byte bits.
enum : int32_t {
  FF_MODE_AUTO_GAIN = 0x04,
  FF_MODE_RANGE2 = 0x08,
  FF_MODE_RANGE1 = 0x10,
  FF_MODE_AUTO_TX = 0x20,
  FF_MODE_NOISE = 0x40,
  FF_MODE_SIMULATION = 0x80,
};

// The newest echogram column and the fish targets of the newest ping,
// handed from the I/O thread to the draw thread under gColorlineMutex. The
// samples are a copy owned by the record (the parser reuses its buffer for
// the next ping while the draw thread may still read this one).
enum { FF_MAX_SAMPLES = 2048 };
struct _ColorLine {
  int32_t pending;    // 1: a column waits for the draw thread
  uint16_t *samples;  // RGB565, sample 0 at the start of the range
  int32_t count;
  int32_t upper;   // start (shallow end) of the sounded range
  int32_t lower;   // end (deep end)
  int32_t seabed;  // seabed sample, 0 without a valid depth
  float depthPerSample;
  int32_t unit;  // 0 feet, 1 metres, 2 fathoms
  int32_t fishPending;
  int32_t fishCount;
  float *fishDepths;  // owned by the parser, fishCount entries
  int32_t *fishClasses;
};
extern _ColorLine gColorLine;
extern uint16_t gColorLineSamples[FF_MAX_SAMPLES];

extern mqQueue gFFIOQueue;
extern mqQueue gFFDrawQueue;
extern pthread_mutex_t gColorlineMutex, gBBMutex, gDisplayMutex, gAlarmMutex, gMeasureDBMutex, gScrBitmapMutex,
    gScrUpdatedMutex;

extern FF_BlackboxStatus gBBStatus, gBBUpperLimit, gBBLowerLimit;
extern FF_DisplayStatus gDisplayStatus, gDisplayUpperLimit, gDisplayLowerLimit;
extern FF_AlarmStatus gAlarmStatus, gAlarmUpperLimit, gAlarmLowerLimit;
extern FF_MeasureDB gMeasureDB;

extern std::atomic<uint32_t> gFFModuleStatus;
extern std::atomic<int32_t> gDrawCounter;
extern int32_t gScrUpdated;
extern int32_t gDesModeVal;
extern std::atomic<int32_t> gBBRequestedDepthUnit;
extern const int32_t gClutterSensTable[11][2];
extern const int32_t gClutterDepthTable[33][2];
extern char gBBSWVersion[FF_VERSION_SIZE];
extern char gSensSWVersion[FF_VERSION_SIZE];
extern uint16_t gConvCol16bit[16];

// The draw thread's priority as last asked for (the host may have refused
// real-time scheduling, in which case the thread runs with the default).
extern std::atomic<int32_t> gFFDrawPriority;

// Posts a message; the result of the post is not tested (a destroyed queue
// drops it).
void ff_PostIO(int32_t code, int32_t value);
void ff_PostDraw(int32_t code, int32_t value, void *object = nullptr);

// Clears the status-valid word under gBBMutex.
void ff_ClearStatusValid(void);

// Limit records as FFI_Init fills them.
void QD350_InitBlackBoxUpperLimit(void);
void QD350_InitBlackBoxLowerLimit(void);
void QD350_InitDisplayUpperLimit(void);
void QD350_InitDisplayLowerLimit(void);
void QD350_InitAlarmUpperLimit(void);
void QD350_InitAlarmLowerLimit(void);

// Feet to the unit (1 metres, 2 fathoms, other feet) and back.
float FeetToUnit(int32_t unit, float value);
float UnitToFeet(int32_t unit, float value);

// Ends whatever threads and queues the engine still holds, whatever its
// state: the draw thread is told to quit and joined, the I/O thread is
// stopped and joined. FFI_Shutdown's last steps; tests also call it to
// leave a clean engine after an engine that never connected.
void ff_EngineHalt(void);
