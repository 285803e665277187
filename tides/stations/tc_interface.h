// The tide and current interface: settings, station predictions in local
// dates and times, sunrise and sunset, moonrise and moonset, moon phases.
//
// Station calls take the station's service data directly (format word,
// record bytes and, for a subordinate station, its reference's record);
// reading them from the port database is the caller's part.
#pragma once

#include <cstdint>

#include "kernel/utilities/ut_calendar.h"
#include "tides/stations/tc_noaa.h"

enum : QMX_Status {
  TC_NO_SUNRISE = 0x10010018u,
  TC_NO_SUNSET = 0x10010019u,
  TC_NO_SUN_EVENT = 0x1001001Au,
  TC_MOONRISE_OTHER_DAY = 0x1001001Bu,
  TC_MOONSET_OTHER_DAY = 0x1001001Cu,
  TC_MOON_BOTH_OTHER_DAY = 0x1001001Du,
};

// The engine's part of the caller's context: the two settings and the
// scratch arrays of the prediction core.
struct TcContext {
  int32_t local_offset;  // seconds east of UTC
  double variation;      // magnetic variation, degrees
  TcScratch scratch;
};

// A station's service data as the port database gives it.
struct TcServiceRecord {
  uint16_t format;
  const uint8_t *record;
  uint32_t length;
  // Subordinate stations: the reference station's service data.
  uint16_t ref_format;
  const uint8_t *ref_record;
  uint32_t ref_length;
};

QMX_Status tc_SetLocalTimeOffset(TcContext *ctx, int32_t offset_hhmmss);
QMX_Status tc_SetMagneticVariation(TcContext *ctx, double variation);
double tc_MagneticVariation(const TcContext *ctx, double direction);

// Shared by the record and the port-code calls: the date check (a soft
// status before 1 February 2000 and past the end of the tables), one value
// of a rotary current, the variation added to a direction, and the
// finishing of current results (variation, absolute speeds).
QMX_Status tc_CheckDate(int32_t date);
QMX_Status tc_RotaryCurrent(TcScratch *scratch, TcStationRecord *st, int reference, int32_t date, int32_t time,
                            CurrentValue *out);
double tc_VariedDirection(double variation, double direction);
void tc_FinishCurrents(double variation, CurrentValue *out, int count);

QMX_Status tc_GetTideByRecord(TcContext *ctx, const TcServiceRecord *station, ut_DateTime when, TideValue *out);
QMX_Status tc_GetTidesByRecord(TcContext *ctx, const TcServiceRecord *station, ut_DateTime when, int32_t span_hours,
                               uint32_t step, TideValue *out);
QMX_Status tc_DailyTidesByRecord(TcContext *ctx, const TcServiceRecord *station, int32_t date, TideValue out[5]);
QMX_Status tc_GetCurrentByRecord(TcContext *ctx, const TcServiceRecord *station, ut_DateTime when, CurrentValue *out);
QMX_Status tc_GetCurrentsByRecord(TcContext *ctx, const TcServiceRecord *station, ut_DateTime when, int32_t span_hours,
                                  uint32_t step, CurrentValue *out);
QMX_Status tc_DailyCurrentsByRecord(TcContext *ctx, const TcServiceRecord *station, int32_t date, CurrentValue out[11]);

QMX_Status tc_GetSunriseSunset(int32_t offset, int32_t date, double latitude, double longitude, int32_t *rise,
                               int32_t *set);
QMX_Status tc_GetMoonriseMoonset(int32_t offset, int32_t date, double latitude, double longitude, int32_t *rise,
                                 int32_t *set);
QMX_Status tc_GetMoonPhase(int32_t offset, ut_DateTime when, int *kind);
QMX_Status tc_GetNextMoonPhase(int32_t offset, ut_DateTime *when, int *kind);
QMX_Status tc_GetPrevMoonPhase(int32_t offset, ut_DateTime *when, int *kind);
