// SensorBoxPool: the sensor-box values and the pending sensor-box commands
// held in every NMEA page, with the pool operations the navigation engine
// uses (set-up, command requests, log reset and the getters).
//
// Numbers from the box are 32-bit signed hundredths (value x 100, truncated
// towards zero), each followed by its status word: SB_VALID, SB_NO_FIELD
// (field of the last sentence missing or not numeric) or SB_NEVER_SET
// (initial state, emptied log). None of these functions locks: the caller
// holds the lock of the page that holds the pool.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/utilities/qmx_status.h"

enum : QMX_Status {
  SB_VALID = 0x80000000u,
  SB_NO_FIELD = 0x11000007u,
  SB_NEVER_SET = 0x11000009u,
};

enum {
  SB_SENSORS = 4,        // output-rate sensors 0-3
  SB_REQUESTS = 17,      // request flags; 0 barometer data, 1 barometric log
  SB_LOG_RECORDS = 105,  // 15 strings of 7 pressure records
  SB_LOG_STRINGS = 15,
  SB_TEST_TEXT = 700,
  SB_INFO_TEXT = 100,
};

struct SensorValue {
  int32_t value;  // hundredths
  QMX_Status status;
};

struct SensorLogTime {
  int32_t hours;
  uint8_t minutes;
  uint8_t seconds;
};
static_assert(sizeof(SensorLogTime) == 8);

struct SensorLogDate {
  uint8_t day, month, year;
};

struct SensorRate {
  int32_t rate;   // hundredths
  uint32_t send;  // 1: an HDF sentence is pending
};

struct SensorBoxPool {
  SensorValue hpa[4];  // HPA fields 1-4; field 1 the altitude
  SensorValue baroAltitude;
  SensorValue pressure;
  SensorValue weather;  // 1 storm, 2 rain, 3 cloudy, 4 partly cloudy, 5 sunny
  SensorValue pitch;
  SensorValue roll;
  int32_t hdaAltitude;  // altitude setting
  uint32_t hdaUnit;     // 0: the HDA sentence carries "M"
  uint32_t hdaSend;     // 1: an HDA sentence is pending
  SensorRate rate[SB_SENSORS];
  uint32_t request[SB_REQUESTS];
  SensorValue logTotal;     // total number of strings of the log
  SensorValue logStringId;  // number of the last string received
  SensorLogTime logTime;    // acquisition time
  QMX_Status logTimeStatus;
  SensorLogDate logDate;  // acquisition date
  QMX_Status logDateStatus;
  int32_t logRecord[SB_LOG_RECORDS];  // pressures, hundredths
  QMX_Status logRecordStatus[SB_LOG_RECORDS];
  SensorValue compassCalib;  // 1 "P", 2 "E"
  uint8_t reserved[5316];    // room for HDS, SRT and SRA data (not decoded)
  char testText[SB_TEST_TEXT];
  int32_t testLength;
  char infoText[SB_INFO_TEXT];
  int32_t infoLength;
};
static_assert(offsetof(SensorBoxPool, hdaAltitude) == 72);
static_assert(offsetof(SensorBoxPool, request) == 116);
static_assert(offsetof(SensorBoxPool, logRecord) == 220);
static_assert(offsetof(SensorBoxPool, compassCalib) == 1060);
static_assert(sizeof(SensorBoxPool) == 7192);

// Every value 0, every status SB_NEVER_SET, send and request flags 0,
// texts empty. 0x80000000.
QMX_Status sb_InitStruct(SensorBoxPool *pool);
// Output rate of a sensor 0-3 and its send flag; other numbers change
// nothing. 0x80000000.
QMX_Status sb_SetSesorFrequency(SensorBoxPool *pool, int32_t sensor, int32_t rate);
// Altitude setting, unit flag and send flag 1. 0x80000000.
QMX_Status sb_SetHDAFields(SensorBoxPool *pool, int32_t altitude, uint32_t unit);
// Request flag n (0-16) := 1; other numbers change nothing. 0x80000000.
QMX_Status sb_SetSensorRequest(SensorBoxPool *pool, int32_t n);
// The barometric log group: values 0, statuses SB_NEVER_SET. 0x80000000.
QMX_Status sb_ResetBarometerLogData(SensorBoxPool *pool);

// Getters: copy the value, return its status word.
QMX_Status sb_GetAltitude(const SensorBoxPool *pool, int32_t *value);
QMX_Status sb_GetPressureData(const SensorBoxPool *pool, int32_t *value);
QMX_Status sb_GetWeatherCondition(const SensorBoxPool *pool, int32_t *value);
QMX_Status sb_GetBarometerAltitude(const SensorBoxPool *pool, int32_t *value);
QMX_Status sb_GetPitchData(const SensorBoxPool *pool, int32_t *value);
QMX_Status sb_GetRollData(const SensorBoxPool *pool, int32_t *value);
QMX_Status sb_GetCompassCalibStatus(const SensorBoxPool *pool, int32_t *value);
QMX_Status sb_GetLogTotalNumberOfStrings(const SensorBoxPool *pool, int32_t *value);
QMX_Status sb_GetLogStringID(const SensorBoxPool *pool, int32_t *value);
QMX_Status sb_GetLogAcqTime(const SensorBoxPool *pool, SensorLogTime *value);
QMX_Status sb_GetLogAcqDate(const SensorBoxPool *pool, SensorLogDate *value);
// Record 0-104; SB_NEVER_SET with value 0 for an index outside.
QMX_Status sb_GetLogPressRec(const SensorBoxPool *pool, int32_t *value, int32_t index);
