// The fishfinder engine's function interface. The engine drives the sonar
// module on its serial port with an I/O thread and draws the echogram with a
// draw thread; everything else reaches it only through these calls.
//
// Every FFI_ call returns one of the codes below. Setters check their
// argument and post a message to the thread that applies it, so the state
// they name changes a little later; a sonar setting also clears the
// status-valid word (FF_BlackboxStatus word 24) until the module confirmed
// it.
//
//   if (FFI_Init(400, 234, FF_MODE_SERIAL, "/dev/ttySAC2") == FFI_OK &&
//       FFI_IsInitialized()) {
//     FFI_StartIO();
//     FFI_StartDraw();
//   }
#pragma once

#include <cstdint>

enum : uint32_t {
  FFI_OK = 0x80000000u,
  FFI_ERROR = 0x40001u,          // not initialised, or a kind not offered
  FFI_OUT_OF_LIMITS = 0x40002u,  // a value outside its limits
  FFI_THREAD_FAILED = 0x40005u,  // a thread could not be made or given its priority
  FFI_EXCEPTION = 0x40007u,      // an exception was caught
  FFI_NOT_STARTED = 0x40008u,    // the engine is not running (lifecycle calls)
};

// FFI_Init modes.
enum : uint32_t { FF_MODE_SERIAL = 0, FF_MODE_FILE = 1 };

// Split-screen status of the fishfinder.
enum : uint32_t { FF_FOREGROUND = 0, FF_BACKGROUND = 1, FF_IDLE = 2, FF_NO_SPLIT = 3 };

// The sonar status record: 25 words of 32 bits (floats in words 2 and 3).
union FF_Word {
  int32_t i;
  float f;
};
struct FF_BlackboxStatus {
  FF_Word w[25];
};
enum {
  FFBB_SIMULATION = 0,
  FFBB_RANGE_MODE = 1,
  FFBB_RANGE_UPPER = 2,
  FFBB_RANGE_LOWER = 3,
  FFBB_PING_MODE = 4,
  FFBB_PING_RATE = 5,
  FFBB_GAIN_MODE = 6,
  FFBB_GAIN = 7,
  FFBB_COLOR_LINE = 8,
  FFBB_SETTING_9 = 9,
  FFBB_SETTING_10 = 10,
  FFBB_TX_MODE = 13,
  FFBB_TX_WIDTH = 14,
  FFBB_TX_DUTY = 15,
  FFBB_DEPTH_UNIT = 16,
  FFBB_TEMP_UNIT = 17,
  FFBB_SPEED_UNIT = 18,
  FFBB_NOISE_FILTER = 19,
  FFBB_WATER_TEMP = 20,
  FFBB_WATER_TYPE = 21,
  FFBB_TEMP_OFFSET = 22,
  FFBB_KEEL = 23,
  FFBB_VALID = 24,
};

// Display status: mode 0-4, cursor, chart speed 0-3, fish symbol 0-3,
// background and foreground colours (RGB565).
struct FF_DisplayStatus {
  int32_t w[6];
};
enum {
  FFDS_MODE = 0,
  FFDS_CURSOR = 1,
  FFDS_CHART_SPEED = 2,
  FFDS_FISH_SYMBOL = 3,
  FFDS_BACKGROUND = 4,
  FFDS_FOREGROUND = 5
};

// Alarm status: words 1 and 2 (shallow and deep depth) are floats.
struct FF_AlarmStatus {
  FF_Word w[10];
};
enum {
  FFAS_FISH_CLASS = 0,
  FFAS_SHALLOW = 1,
  FFAS_DEEP = 2,
  FFAS_RESERVED_3 = 3,
  FFAS_DEPTH_TO_NAV = 4,
  FFAS_TEMP_TO_NAV = 5,
  FFAS_FISH_ON = 6,
  FFAS_SHALLOW_ON = 7,
  FFAS_DEEP_ON = 8,
  FFAS_RESERVED_9 = 9
};

// Latest measurements: validity flags in words 0-3 of the values in words
// 4-7 (depth, water temperature, values B and A).
struct FF_MeasureDB {
  FF_Word w[8];
};
struct FF_Measure {
  int32_t valid;
  float value;
};

// A user marker shown on the echogram: width x height colours, bottom row
// first (the engine copies them).
struct _FF_MarkerIcon {
  int32_t width;
  int32_t height;
  const uint16_t *pixels;
};

// ---- Lifecycle -------------------------------------------------------------

// Starts the engine: queues, the link (mode 0 the sonar on `device`, mode 1
// a recording file), the image of width x height with its charts and both
// threads. FFI_OK also when the sonar does not answer: the engine then
// stays not initialised, with no image and no charts. FFI_ERROR for a mode
// above 1 or a queue failure, FFI_THREAD_FAILED for a thread failure.
uint32_t FFI_Init(int32_t width, int32_t height, uint32_t mode, const char *device);
// Non-zero while the sonar link is connected.
int32_t FFI_IsInitialized(void);
// Stops pinging and drawing, ends both threads (never by a signal) and
// frees the queues; returns within the command time-out even when the I/O
// thread waits on a silent sonar. FFI_NOT_STARTED when not initialised.
uint32_t FFI_Shutdown(void);
uint32_t FFI_StartIO(void);
uint32_t FFI_StopIO(void);
uint32_t FFI_StartDraw(void);
uint32_t FFI_StopDraw(void);
// Kind 1 only: software reset of the module.
uint32_t FFI_ResetFishFinder(int32_t kind);
uint32_t FFI_SetSplitScreenStatus(uint32_t status);
uint32_t SetFFStatus(uint32_t status);
// The draw thread at round-robin `priority`: 0 or the error number.
int SetFFThreadsPriorities(int32_t priority);

// The image: locked while the caller copies it (pixels row after row).
uint16_t *FFI_LockScreenBitmap(void);
void FFI_UnLockScreenBitmap(void);
uint32_t FFI_ScreenBitmapUpdated(void);
uint32_t FFI_ResizeFramebuffer(uint32_t width, uint32_t height);
// Keys 0/1 move the row marker up/down, 2/3 the column marker left/right.
uint32_t FFI_SendKeyboardQueue(int32_t key);
// The keel offset (negative, in the depth unit of the last keel command).
float FFI_GetKeelOffset(void);

// ---- Getters ---------------------------------------------------------------

uint32_t FFI_GetBlackboxStatus(FF_BlackboxStatus *out);
// which: 0 lower, 1 upper limits.
uint32_t FFI_GetBlackboxLimits(int32_t which, FF_BlackboxStatus *out);
uint32_t FFI_GetDisplayStatus(FF_DisplayStatus *out);
uint32_t FFI_GetDisplayLimits(int32_t which, FF_DisplayStatus *out);
// Words 0-5 only.
uint32_t FFI_GetAlarmStatus(FF_AlarmStatus *out);
uint32_t FFI_GetAlarmLimits(int32_t which, FF_AlarmStatus *out);
// kind 0 depth, 1 water temperature, 2 and 3 the further values.
uint32_t FFI_GetMeasure(int32_t kind, FF_Measure *out);
// Both buffers of at least 250 bytes.
uint32_t FFI_GetSWVersion(char *bbVersion, char *sensorVersion);
uint32_t FFI_GetSensorInfo(void);

// ---- Setters ---------------------------------------------------------------

uint32_t FFI_SetPingMode(int32_t mode);
uint32_t FFI_SetPingRate(int32_t rate);
uint32_t FFI_SetRangeMode(int32_t mode);
// Shallow and deep end in the requested depth unit; 1 when a bound was
// clamped to the sonar's limits.
uint32_t FFI_SetRange(float upper, float lower);
uint32_t FFI_SetGainMode(int32_t mode);
uint32_t FFI_SetGain(int32_t gain);
uint32_t FFI_SetColorline(int32_t line);
uint32_t FFI_SetClutter(int32_t index);
uint32_t FFI_SetDepthClutter(int32_t index);
uint32_t FFI_SetTransmitMode(int32_t mode);
uint32_t FFI_SetTransmitParameter(int32_t kind, int32_t value);
// kind 0 depth (0 feet, 1 metres, 2 fathoms), 1 and 2 temperature, 3 speed.
uint32_t FFI_SetUnit(int32_t kind, int32_t unit);
uint32_t FFI_SetNoiseFilter(int32_t filter);
// kind 0 keel (millimetres), 1 and 2 temperature offset, 4 water type.
uint32_t FFI_SetCalibrationParameter(int32_t kind, int32_t value);
uint32_t FFI_SetMinimumBottom(int32_t value);
uint32_t FFI_SetCPFilter(int32_t value);
uint32_t FFI_SetTCFilter(int32_t value);
uint32_t FFI_ActivateSimulation(int32_t on);
uint32_t FFI_SetDisplayMode(int32_t mode);
uint32_t FFI_SetCursorMode(int32_t mode);
uint32_t FFI_SetChartSpeed(int32_t speed);
uint32_t FFI_SetFishSymbol(int32_t symbol);
uint32_t FFI_SetBackgroundColor(uint32_t colour);
uint32_t FFI_SetForegroundColor(uint32_t colour);
// A copy of the marker goes to the draw thread; null does nothing.
uint32_t FFI_SetMarker(const _FF_MarkerIcon *icon);
// kind 1 shallow, 2 deep; the depth travels as its whole part x 100.
uint32_t FFI_SetDepthAlarm(int32_t kind, int32_t on, float depth);
uint32_t FFI_SetFishAlarm(int32_t on, int32_t sizeClass);
uint32_t FFI_Depth_DBUpdate(int32_t on);
uint32_t FFI_Temp_DBUpdate(int32_t on);

// The colours last asked of FFI_SetBackgroundColor and
// FFI_SetForegroundColor, whether or not the engine runs.
uint16_t FFI_GetBackgroundColor(void);
uint16_t FFI_GetForegroundColor(void);

// Thread entry functions.
void *IOMgrMainLoop(void *);
void *DrawMainLoop(void *);
