// Station records of the admiralty-type method: standard ports (short and
// long forms), secondary ports and tidal-stream stations, read from their
// bytes or from the port database, and the parameters of one date.
#pragma once

#include <cstdint>

#include "chart/ports/sx_context.h"
#include "kernel/utilities/qmx_status.h"
#include "tides/prediction/tc_ba_core.h"

// Parameter groups of a standard port, in record order: the mean level,
// phase and amplitude of six constituents, and the thirteenth parameter.
enum : int {
  TC_BA_MEAN_LEVEL = 0,
  TC_BA_THIRTEENTH = 13,
  TC_BA_GROUPS = 14,
};

// A standard port; with `secondary` set, a secondary port whose standard
// port's values fill the rest. Values are as stored (missing ones keep the
// missing-value mark), the standard levels in metres.
struct TcBATideRecord {
  int32_t meridian;      // the port's time meridian, seconds
  int32_t local_offset;  // the user's offset from UTC, seconds
  uint16_t format;       // the standard port's format word
  double levels[4];
  // Group g, month m (1-12) at values[g][m - 1]; a group that does not vary
  // by month holds its value in month 1.
  double values[TC_BA_GROUPS][12];
  uint16_t monthly;  // bit g: group g varies by month
  int secondary;
  int32_t secondary_meridian;    // seconds
  double standard_times[4];      // seconds
  double time_differences[4];    // seconds
  double height_differences[4];  // metres
  double correction[12];         // monthly correction
  uint16_t secondary_format;     // the secondary port's own format word
  TcBATideParams params;         // the parameters of the date predicted
};

// One hour of a stream table, -6 to +6 about high water at the standard port.
struct TcBAStreamEntry {
  double hour;
  double direction;  // degrees
  double spring;     // rate at springs, knots
  double field;
  double neap;  // rate at neaps, knots
};

struct TcBAStreamRecord {
  int32_t offset;  // the station's offset in seconds, as stored
  TcBAStreamEntry entries[13];
};

void tc_BAInitTideRecord(TcBATideRecord *record, int32_t local_offset);
// A standard port from its bytes (format nibble 8: short form; 9 or 2:
// long form); with `sub`, the secondary port of that standard port.
QMX_Status tc_BATideRecordLoad(TcBATideRecord *record, const uint8_t *ref, uint32_t ref_length, uint16_t ref_format,
                               const uint8_t *sub, uint32_t sub_length);
// The long form's fourteen groups from offset 32.
QMX_Status tc_BAExtraTideDataLoad(TcBATideRecord *record, const uint8_t *bytes, uint32_t length);
QMX_Status tc_BAStreamRecordLoad(TcBAStreamRecord *stream, const uint8_t *bytes, uint32_t length);

// From the port database: the tide item's entry (a secondary port when the
// reference entry is non-zero), and a stream station with its standard port
// (the tide item named by its code; no standard port when its entry is 0).
QMX_Status tc_BATideDataLoad(TcBATideRecord *record, SerrindexContext *ctx, int32_t item, uint32_t entry,
                             uint32_t reference, uint32_t length, uint16_t *format);
QMX_Status tc_BACurrentDataLoad(TcBATideRecord *tide, TcBAStreamRecord *stream, SerrindexContext *ctx, int32_t item,
                                uint32_t entry, int32_t tide_item_code, uint32_t standard_entry, uint32_t length,
                                uint16_t *format);

// The parameters of the date's month (DDMMYY); the mean level of a port
// whose mean-level group varies follows the spring-neap cycle.
QMX_Status tc_GetTideParamByDate(const TcBATideRecord *record, int32_t date, int32_t time, TcBATideParams *params);
// The mean level for the day of the spring-neap cycle from the table
// {age in days, level at 8 or more days from springs, levels at 0-7 days}.
QMX_Status tc_BA_Mean_Level(int32_t meridian, int32_t date, int32_t time, const double *table, double *level);
// Ceiling of (instant 1 - instant 2) / 86400 for local dates and times.
QMX_Status ddays(int32_t offset, int32_t date1, int32_t time1, int32_t date2, int32_t time2, int32_t *days);
