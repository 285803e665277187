// Admiralty-type tidal streams: a table of spring and neap rates at the
// whole hours from six before to six after high water at a standard port,
// mixed by the day's place between springs and neaps.
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"
#include "tides/stations/tc_ba_tide.h"

enum : QMX_Status {
  TC_EQUAL_RATES = 0x10010021u,      // all spring rates equal: no events
  TC_EVENTS_COINCIDE = 0x1001001Fu,  // two event hours coincide
};

// Event kinds of stream records.
enum : uint8_t {
  TC_BA_MAX_FLOOD = 0,
  TC_BA_MAX_EBB = 1,
  TC_BA_SLACK_FLOOD = 2,
  TC_BA_SLACK_EBB = 3,
  TC_BA_FLOOD = 4,
  TC_BA_EBB = 5,
  TC_BA_NONE = 6,
  TC_BA_NO_VALUE = 8,
};

// The day's event hours: slack before flood, maximum flood, slack before
// ebb, maximum ebb, each -6..+6.
struct TcBAEventHours {
  int p, q, r, s;
};

QMX_Status tc_CheckBACurrent(const TcBAStreamRecord *stream);
QMX_Status tc_DaySpringNeapRatio(const TcBAStreamRecord *stream, int32_t date, int32_t time, int *kind, double *ratio);
// Row of the hour (-6..+6), direction in degrees and mixed rate; the
// record's kind byte carries the hour.
QMX_Status tc_BADayCurrent(const TcBAStreamRecord *stream, int hour, int kind, double ratio, CurrentValue *out);
QMX_Status tc_FindBACurrentOffsets(const TcBAStreamRecord *stream, int kind, double ratio, TcBAEventHours *hours);
// Replaces the hour in the record's kind byte by its event kind; with a
// previous record of the same kind the weaker of the two becomes kind 6.
void tc_BACurrentType(CurrentValue *record, CurrentValue *previous, const TcBAEventHours *h);

QMX_Status tc_BACurrent(TcBATideRecord *tide, const TcBAStreamRecord *stream, int32_t date, int32_t time,
                        CurrentValue *out);
QMX_Status tc_BACurrents(TcBATideRecord *tide, const TcBAStreamRecord *stream, int32_t date, int32_t time,
                         int32_t span_hours, uint32_t step, CurrentValue *out);
QMX_Status tc_BADailyCurrents(TcBATideRecord *tide, const TcBAStreamRecord *stream, int32_t date, CurrentValue out[11]);

// Direction between two directions (degrees) along the shorter arc, 0-360.
double tc_BAInterpolateDirection(double a, double b, double frac);
