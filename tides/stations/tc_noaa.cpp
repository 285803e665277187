// Harmonic-method front ends over the core bridge.
#include "tides/stations/tc_noaa.h"

#include <cstdlib>
#include <initializer_list>

#include "kernel/utilities/ut_calendar.h"

namespace {

// The kind of a sampled value comes from the sign of its height alone: -0.2 gives 3, while 0.0 and
// 1.4 give 2.
uint8_t tide_kind(double height) { return height < 0.0 ? 3 : 2; }

// Seconds rounded to the minute: a remainder of 30 s or less is dropped.
int32_t round_minute(int32_t s)
{
  // In C++ the remainder of a negative number is negative or zero, so r is first lifted into
  // 0..59. Then 90 s (r = 30) goes down to 60, 91 s goes up to 120, and -20 s (r = 40) becomes 0.
  int32_t r = s % 60;
  if (r < 0) r += 60;
  return r <= 30 ? s - r : s - r + 60;
}

// The larger in magnitude of two time differences in minutes, as seconds
// (the first wins a tie; a missing one counts as 0).
int32_t larger_magnitude(double a, double b)
{
  // The cast cuts toward zero after the change to seconds, so -12.5 minutes give -750. The sign is
  // kept; a caller that wants a distance takes the absolute value itself.
  int32_t x = IsNaF(a) ? 0 : (int32_t)(a * 60.0), y = IsNaF(b) ? 0 : (int32_t)(b * 60.0);
  return std::abs(y) > std::abs(x) ? y : x;
}

// Time of day HHMMSS of local seconds when they fall on `date`, else -1.
QMX_Status time_of_date(int32_t local, int32_t date, int32_t *time, bool *same_day)
{
  int32_t d, t;
  // The time is stored even when the day differs, so a caller must test same_day before it treats
  // the time as one on the requested date.
  if (ut_time2date(local, &d, &t, 0) != UT_TIME_OK) return TC_BAD_DATE;
  *same_day = d == date;
  *time = t;
  return TC_OK;
}

// Stepped HHMMSS times of a series: the request time plus k steps.
template <typename Value>
void series_times(int32_t time, int32_t step_seconds, int count, Value *out)
{
  // The records get a time of day but no date, so in a series that runs past midnight the day has
  // to be worked out from the index k and the step.
  int32_t offset = ut_secstotimeofs(step_seconds);
  int32_t t = time;
  for (int k = 0; k < count; ++k) {
    out[k].time = t;
    t = ut_addtimeofs(t, offset);
  }
}

}  // namespace

// Callers size their output array by this count. The start is counted and the end is not: 24 hours
// at step 10 (30 minutes) give 480 / 10 = 48 records, the last at 23 h 30 min after the start. A
// division with a remainder is cut, so step 7 gives 68.
int tc_SeriesCount(int32_t span_hours, uint32_t step)
{
  // The low 16 bits alone carry the step. The callers mask in the same way, so that the count and
  // the step length agree.
  uint32_t s = step & 0xFFFF;
  if (s == 0 || span_hours <= 0) return 0;
  return (int)((span_hours * 20) / (int32_t)s);
}

// Event searches and samples share this time base: the seconds returned by ut_date2time with the
// meridian added to them.
QMX_Status tc_LocalSeconds(const TcStationRecord *st, int32_t date, int32_t time, int32_t *seconds)
{
  int32_t s;
  if (ut_date2time(st->meridian, date, time, &s) != UT_TIME_OK) return TC_BAD_DATE;
  // The sum is formed in 64 bits so that adding the meridian near the end of the int32_t range
  // cannot wrap before the range test.
  int64_t local = (int64_t)s + st->meridian;
  if (local < 0 || local > INT32_MAX) return TC_BAD_DATE;
  *seconds = (int32_t)local;
  return TC_OK;
}

QMX_Status tc_NOAATide(TcStationRecord *st, int reference, int32_t date, int32_t time, TideValue *out,
                       TcScratch *scratch)
{
  // The subordinate path needs its full set of corrections, so an incomplete station is turned
  // away before out is touched.
  if (!reference && !tc_TideSubordinateComplete(st)) return TC_NO_DATA;
  int32_t local;
  QMX_Status s = tc_LocalSeconds(st, date, time, &local);
  if (s != TC_OK) return s;
  // A single value is a series of one sample with step 0, which lets it share the array routines
  // with tc_NOAATides.
  if (reference)
    s = TC_compute_primary_tide_array(&st->tide, local, 0, 1, out, scratch->values);
  else
    s = TC_compute_secondary_tide_array(&st->secondary_tide, local, 0, 1, out, scratch->values, scratch->ratios);
  if (s != TC_OK) return s;
  out->kind = tide_kind(out->height);
  out->time = time;
  return TC_OK;
}

QMX_Status tc_NOAATides(TcStationRecord *st, int reference, int32_t date, int32_t time, int32_t span_hours,
                        uint32_t step, TideValue *out, TcScratch *scratch)
{
  if ((step & 0xFFFF) == 0) return TC_STEP_ZERO;
  if (!reference && !tc_TideSubordinateComplete(st)) return TC_NO_DATA;
  int32_t local;
  QMX_Status s = tc_LocalSeconds(st, date, time, &local);
  if (s != TC_OK) return s;
  int count = tc_SeriesCount(span_hours, step);
  // One step unit is 180 s. The largest step, 65535, gives 11796300 s, which still fits int32_t.
  int32_t step_seconds = (int32_t)(step & 0xFFFF) * 180;
  if (reference)
    s = TC_compute_primary_tide_array(&st->tide, local, step_seconds, count, out, scratch->values);
  else
    s = TC_compute_secondary_tide_array(&st->secondary_tide, local, step_seconds, count, out, scratch->values,
                                        scratch->ratios);
  if (s != TC_OK) return s;
  for (int k = 0; k < count; ++k) out[k].kind = tide_kind(out[k].height);
  series_times(time, step_seconds, count, out);
  return TC_OK;
}

QMX_Status tc_NOAADailyTides(TcStationRecord *st, int reference, int32_t date, TideValue out[5], TcScratch *scratch)
{
  for (int i = 0; i < 5; ++i) out[i] = {6, 0, 0.0};
  int32_t midnight;
  QMX_Status s = tc_LocalSeconds(st, date, 0, &midnight);
  if (s != TC_OK) return s;
  // The search begins 15 minutes before midnight. For a subordinate station it begins earlier
  // still by the larger time difference, so that a reference event of the evening before that is
  // shifted into the day is found. With differences of 50 and -65 minutes the start is 900 + 3900
  // = 4800 s before midnight.
  int32_t start = midnight - 900;
  if (!reference) start -= std::abs(larger_magnitude(st->lw_time, st->hw_time));
  bool complete = !reference && tc_TideSubordinateComplete(st);
  TideValue ev[5];
  if (complete) {
    s = TC_next_secondary_tides(&st->secondary_tide, start, ev, 5, scratch->ratios);
  } else {
    // The reference station's events, the start counted on its meridian.
    int32_t ref_start = start;
    // This moves the same instant to the reference station's clock. With a meridian of -21600 and
    // a reference meridian of -18000, 3600 s are added: midnight here is 01:00 there.
    if (!reference) ref_start += st->ref_meridian - st->meridian;
    s = TC_next_primary_tides(&st->tide, ref_start, ev, 5, scratch->ratios);
  }
  if (s != TC_OK) return s;
  // 0.3048 turns feet into metres. It scales the additive height difference alone; the ratio has
  // no unit and the event height is used as it comes.
  double factor = (st->format & 3) == 1 ? 0.3048 : 1.0;
  for (int i = 0; i < 5; ++i) {
    if (!reference && !complete) {
      double dt, ratio, dh;
      if (ev[i].kind == TC_HIGH_WATER) {
        dt = st->hw_time;
        ratio = st->hw_ratio;
        dh = st->hw_height;
      } else if (ev[i].kind == TC_LOW_WATER) {
        dt = st->lw_time;
        ratio = st->lw_ratio;
        dh = st->lw_height;
      } else {
        // Here an event that is neither high nor low water ends the whole call, because no
        // correction can be picked for it. On the other two paths such an event just leaves an
        // empty slot.
        return TC_BAD_EVENT;
      }
      if (IsNaF(dt) || IsNaF(ratio) || IsNaF(dh)) {
        out[i].kind = 6;
        continue;
      }
      // The difference is in minutes and is added before rounding and before the day test, so the
      // corrected time decides the date. For the height, 2.0 with ratio 0.9 and a difference of
      // 0.5 feet gives 1.8 + 0.1524 = 1.9524.
      ev[i].time += (int32_t)(dt * 60.0);
      ev[i].height = ev[i].height * ratio + dh * factor;
    }
    if (ev[i].kind != TC_HIGH_WATER && ev[i].kind != TC_LOW_WATER) {
      out[i].kind = 6;
      continue;
    }
    int32_t t;
    bool same;
    s = time_of_date(round_minute(ev[i].time), date, &t, &same);
    if (s != TC_OK) return s;
    // An event on another day gets kind 6 but keeps its time and height, so readers must go by the
    // kind and not by zero fields.
    out[i] = {same ? ev[i].kind : (uint8_t)6, t, ev[i].height};
  }
  return TC_OK;
}

QMX_Status tc_NOAACurrent(TcStationRecord *st, int reference, int32_t date, int32_t time, CurrentValue *out,
                          TcScratch *scratch)
{
  // Set before the first test, so that each early return leaves a record marked as empty.
  out->kind = 8;
  if (!reference && !tc_CurrentSubordinateComplete(st)) return TC_NO_DATA;
  int32_t local;
  QMX_Status s = tc_LocalSeconds(st, date, time, &local);
  if (s != TC_OK) return s;
  // There is no rotary branch here: a rotary station must be sent to tc_RotaryCurrent by the
  // caller, as harmonic_current does.
  if (reference)
    s = TC_compute_primary_current_array(&st->current, local, 0, 1, out, scratch->values);
  else
    s = TC_compute_secondary_current_array(&st->secondary_current, local, 0, 1, out, scratch->values, scratch->ratios);
  if (s != TC_OK) return s;
  // The core's direction is divided by 60 to give degrees: 5400 becomes 90.0.
  out->direction /= 60.0;
  out->time = time;
  return TC_OK;
}

QMX_Status tc_NOAACurrents(TcStationRecord *st, int reference, int32_t date, int32_t time, int32_t span_hours,
                           uint32_t step, CurrentValue *out, TcScratch *scratch)
{
  if ((step & 0xFFFF) == 0) return TC_STEP_ZERO;
  if (!reference && !tc_CurrentSubordinateComplete(st)) return TC_NO_DATA;
  // Bit 0x08 decides first, so a format with both 0x08 and 0x04 set is treated as rotary; 0x04 by
  // itself is refused.
  bool rotary = (st->format & 0x08) != 0;
  if (!rotary && (st->format & 0x04) != 0) return TC_BAD_EVENT;
  int32_t local;
  QMX_Status s = tc_LocalSeconds(st, date, time, &local);
  if (s != TC_OK) return s;
  int count = tc_SeriesCount(span_hours, step);
  int32_t step_seconds = (int32_t)(step & 0xFFFF) * 180;
  if (rotary && reference)
    s = TC_compute_primary_rotary_array(&st->rotary, local, step_seconds, count, out, scratch->pairs, scratch->ratios);
  else if (rotary)
    s = TC_compute_secondary_rotary_array(&st->secondary_current, local, step_seconds, count, out, scratch->pairs,
                                          scratch->kinds, scratch->ratios);
  else if (reference)
    s = TC_compute_primary_current_array(&st->current, local, step_seconds, count, out, scratch->values);
  else
    s = TC_compute_secondary_current_array(&st->secondary_current, local, step_seconds, count, out, scratch->values,
                                           scratch->ratios);
  if (s != TC_OK) return s;
  for (int k = 0; k < count; ++k) out[k].direction /= 60.0;
  series_times(time, step_seconds, count, out);
  return TC_OK;
}

QMX_Status tc_NOAADailyCurrents(TcStationRecord *st, int reference, int32_t date, CurrentValue out[11],
                                TcScratch *scratch)
{
  for (int i = 0; i < 11; ++i) out[i] = {8, 0, 0.0, 0.0};
  if ((st->format & 0x0C) == 0x04) return TC_BAD_FORMAT;
  bool rotary = (st->format & 0x08) != 0;
  int32_t midnight;
  QMX_Status s = tc_LocalSeconds(st, date, 0, &midnight);
  if (s != TC_OK) return s;
  bool complete = !reference && tc_CurrentSubordinateComplete(st);
  int32_t start = midnight - 900;
  if (!reference) {
    int32_t m = 0;
    // Unlike the tide differences, these are used as seconds without a factor of 60, here and
    // again in tc_NOAADailySecondaryCurrents. With -1800 and 2400 present, m is 2400 and the
    // search starts 3300 s before midnight.
    for (double d : {st->slack_flood_time, st->flood_time, st->slack_ebb_time, st->ebb_time})
      if (!IsNaF(d) && std::abs((int32_t)d) > std::abs(m)) m = (int32_t)d;
    start -= std::abs(m);
  }
  CurrentValue ev[11];
  if (complete) {
    s = rotary ? TC_next_secondary_rotaries(&st->secondary_current, start, ev, 11, scratch->ratios)
               : TC_next_secondary_currents(&st->secondary_current, start, ev, 11, scratch->ratios);
  } else {
    // The reference station's events, the start counted on its meridian.
    if (!reference) start += st->ref_meridian - st->meridian;
    s = rotary ? TC_next_primary_rotaries(&st->rotary, start, ev, 11, scratch->ratios)
               : TC_next_primary_currents(&st->current, start, ev, 11, scratch->ratios);
  }
  if (s != TC_OK) return s;
  for (int i = 0; i < 11; ++i) {
    // Kinds 0 to 3 are the usable events; for others the slot keeps its preset kind 8.
    if (ev[i].kind > 3) continue;
    int32_t rounded = round_minute(ev[i].time);
    int32_t t;
    bool same;
    s = time_of_date(rounded, date, &t, &same);
    if (s != TC_OK) return s;
    if (!reference && !complete) {
      // Kept as an offset from midnight so that the correction may cross it.
      out[i] = {ev[i].kind, ut_secstotimeofs(rounded - midnight), ev[i].direction / 60.0, ev[i].speed};
    } else if (same) {
      out[i] = {ev[i].kind, t, ev[i].direction / 60.0, ev[i].speed};
    }
  }
  return tc_NOAADailySimpleCurrents(st, reference, date, out);
}

// When a correction is due, the times in out must be offsets from midnight, as
// tc_NOAADailyCurrents stores them, and not times of day.
QMX_Status tc_NOAADailySimpleCurrents(const TcStationRecord *st, int reference, int32_t date, CurrentValue out[11])
{
  if (reference || tc_CurrentSubordinateComplete(st)) return TC_OK;
  return tc_NOAADailySecondaryCurrents(st, date, out);
}

// Works in place and must run once per set of records: it scales the speeds and replaces the
// offsets with times of day, so a second pass would correct them again.
QMX_Status tc_NOAADailySecondaryCurrents(const TcStationRecord *st, int32_t date, CurrentValue out[11])
{
  int32_t midnight;
  QMX_Status s = tc_LocalSeconds(st, date, 0, &midnight);
  if (s != TC_OK) return s;
  for (int i = 0; i < 11; ++i) {
    CurrentValue &v = out[i];
    if (v.kind == 8) continue;
    // An event 600 s before midnight with a difference of 1200 s lands at 00:10 of the day and is
    // kept, which is why the day test waits until the difference is added.
    int32_t instant = midnight + ut_timeofstosecs(v.time);
    double dt = 0, ratio = 1.0;
    bool present = true;
    switch (v.kind) {
    case TC_MAX_FLOOD:
      dt = st->flood_time;
      ratio = st->flood_ratio;
      present = !IsNaF(dt) && !IsNaF(ratio);
      // The time and the ratio are needed together; if either is missing the event is dropped
      // rather than half corrected. A speed of 2.0 with ratio 0.6 becomes 1.2, and the direction
      // is the station's own, not the reference's.
      if (present) {
        v.speed *= ratio;
        v.direction = st->flood_direction;
      }
      break;
    case TC_MAX_EBB:
      dt = st->ebb_time;
      ratio = st->ebb_ratio;
      present = !IsNaF(dt) && !IsNaF(ratio);
      if (present) {
        v.speed *= ratio;
        v.direction = st->ebb_direction;
      }
      break;
    case TC_SLACK_BEFORE_FLOOD:
    case TC_SLACK_BEFORE_EBB:
      dt = v.kind == TC_SLACK_BEFORE_FLOOD ? st->slack_flood_time : st->slack_ebb_time;
      present = !IsNaF(dt);
      // A slack takes a time difference only: its speed stays as it was, and -1.0 stands in the
      // direction field.
      if (present) v.direction = -1.0;
      break;
    default: return TC_BAD_EVENT;
    }
    if (!present) {
      v.kind = 8;
      continue;
    }
    int32_t t;
    bool same;
    s = time_of_date(instant + (int32_t)dt, date, &t, &same);
    if (s != TC_OK) return s;
    if (!same)
      v.kind = 8;
    else
      v.time = t;
  }
  return TC_OK;
}
