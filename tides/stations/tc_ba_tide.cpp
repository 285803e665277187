// Admiralty-type tides: standard and secondary ports.
#include "tides/stations/tc_ba_tide.h"

#include <cmath>
#include <cstdlib>

#include "kernel/utilities/ut_calendar.h"
#include "tides/stations/tc_interface.h"
#include "tides/prediction/tc_fixed.h"
#include "tides/stations/tc_noaa.h"

namespace {

constexpr int32_t kDay = 86400;
constexpr int32_t kHalfDay = 43200;
enum { HIGH = 0, LOW = 1, NONE = 6 };
enum { MHWS, MHWN, MLWN, MLWS };
enum { DHWS, DHWN, DLWN, DLWS };

uint8_t tide_kind(double h) { return h < 0.0 ? 3 : 2; }

bool missing(double v) { return IsNaF(v); }

// Local seconds of a date and time on the station's meridian.
QMX_Status local_seconds(const TcBATideRecord *st, int32_t date, int32_t time, int32_t *out)
{
  int32_t s;
  if (ut_date2time(st->meridian, date, time, &s) != UT_TIME_OK) return TC_BAD_DATE;
  // ut_date2time gives UTC seconds, so the meridian goes back on for local ones. The sum is 64-bit
  // because it could pass the 32-bit range before the check below.
  int64_t l = (int64_t)s + st->meridian;
  if (l < 0 || l > INT32_MAX) return TC_BAD_DATE;
  // Searches look up to 40 hours ahead and the streams a day either side:
  // refuse instants whose window would pass the end of the node tables or
  // of 32-bit seconds.
  if (l > (int64_t)INT32_MAX - 144000 - 3 * kDay) return TC_DATE_TOO_LATE;
  // The instant relative to TC_EPOCH_2000, tested against both ends of the tables. The margin is
  // 144000 s (40 hours) plus three days, 403200 s in all.
  int64_t core = l - st->local_offset + st->meridian - (int64_t)TC_EPOCH_2000;
  if (core < 0) return TC_DATE_TOO_EARLY;
  if (core > (int64_t)TC_TABLE_END - 144000 - 3 * kDay) return TC_DATE_TOO_LATE;
  *out = (int32_t)l;
  return TC_OK;
}

// Fills st->params for the date. next_extreme and standard_height read those parameters as they
// stand, so this has to run before either of them.
QMX_Status params_of(TcBATideRecord *st, int32_t date, int32_t time)
{
  return tc_GetTideParamByDate(st, date, time, &st->params);
}

// Nearest minute, with 30 seconds going down: 90 gives 60 and 91 gives 120. The remainder is made
// non-negative first, so times before zero round the same way: -20 has remainder 40 and gives 0.
int32_t round_minute(int32_t s)
{
  int32_t r = s % 60;
  if (r < 0) r += 60;
  return r <= 30 ? s - r : s - r + 60;
}

// The next extreme at or after local seconds `from`, its time rounded to
// the minute.
TideValue next_extreme(const TcBATideRecord *st, int32_t from)
{
  TideValue ev;
  TC_ba_next_primary_tides(&st->params, from, &ev, 1);
  // Rounding can put the time up to 30 seconds before `from`. Callers resume an hour or more after
  // an event, which keeps them from finding it again.
  ev.time = round_minute(ev.time);
  return ev;
}

// A group's value for month m (1-12), 0 when missing.
double monthly(const double *v, bool varies, int m)
{
  double x = varies ? v[m - 1] : v[0];
  return missing(x) ? 0.0 : x;
}

int month_of(int32_t date) { return (date % 10000) / 100; }

// Standard height (metres) at local seconds.
double standard_height(const TcBATideRecord *st, int32_t local)
{
  int32_t scratch[1];
  TideValue v;
  TC_ba_compute_primary_tide_array(&st->params, local, 0, 1, &v, scratch);
  return v.height;
}

}  // namespace

int32_t tc_OffsetSeconds(int32_t x)
{
  // The digits are split on the absolute value and the sign is put back, so -13000 gives -5400 s,
  // one and a half hours before midnight. Hours may pass 24: 250000 gives 90000 s.
  int32_t a = std::abs(x);
  int32_t s = a / 10000 * 3600 + a / 100 % 100 * 60 + a % 100;
  return x < 0 ? -s : s;
}

int32_t tc_SecondsOffset(int32_t s)
{
  int32_t a = std::abs(s);
  int32_t x = a / 3600 * 10000 + a / 60 % 60 * 100 + a % 60;
  return s < 0 ? -x : x;
}

QMX_Status subtract_days(int32_t offset, int32_t *date, int32_t *time, int32_t days)
{
  int32_t s, d, t;
  if (ut_date2time(offset, *date, *time, &s) != UT_TIME_OK) return TC_BAD_DATE;
  int64_t n = (int64_t)s - (int64_t)days * kDay;
  if (n < 0 || n > INT32_MAX) return TC_BAD_DATE;
  if (ut_time2date((int32_t)n, &d, &t, offset) != UT_TIME_OK) return TC_BAD_DATE;
  *date = d;
  *time = t;
  return TC_OK;
}

QMX_Status tc_BATide(TcBATideRecord *st, int, int32_t date, int32_t time, TideValue *out)
{
  QMX_Status s = params_of(st, date, time);
  int32_t local;
  if (s == TC_OK) s = local_seconds(st, date, time, &local);
  if (s != TC_OK) return s;
  out->height = standard_height(st, local);
  out->kind = tide_kind(out->height);
  out->time = time;
  return TC_OK;
}

QMX_Status tc_BATides(TcBATideRecord *st, int reference, int32_t date, int32_t time, int32_t span_hours, uint32_t step,
                      TideValue *out)
{
  if ((step & 0xFFFF) == 0) return TC_STEP_ZERO;
  QMX_Status s = params_of(st, date, time);
  if (s != TC_OK) return s;
  if (st->secondary && !reference) return tc_BASecondaryTides(st, date, time, span_hours, step, out);
  int32_t local;
  if ((s = local_seconds(st, date, time, &local)) != TC_OK) return s;
  // out needs room for this many values. The low 16 bits of step count units of 180 seconds, so 20
  // means one value an hour; zero is refused above.
  int count = tc_SeriesCount(span_hours, step);
  int32_t step_seconds = (int32_t)(step & 0xFFFF) * 180;
  int32_t scratch[TC_CHUNK];
  TC_ba_compute_primary_tide_array(&st->params, local, step_seconds, count, out, scratch);
  int32_t offset = ut_secstotimeofs(step_seconds), t = time;
  for (int k = 0; k < count; ++k) {
    out[k].kind = tide_kind(out[k].height);
    out[k].time = t;
    t = ut_addtimeofs(t, offset);
  }
  return TC_OK;
}

QMX_Status tc_BADailyTides(TcBATideRecord *st, int reference, int32_t date, TideValue out[5])
{
  for (int i = 0; i < 5; ++i) out[i] = {NONE, 0, 0.0};
  QMX_Status s = params_of(st, date, 0);
  int32_t midnight;
  if (s == TC_OK) s = local_seconds(st, date, 0, &midnight);
  if (s != TC_OK) return s;
  bool secondary = st->secondary && !reference;
  int32_t max_d = 0;
  if (secondary) {
    for (double d : st->time_differences) {
      if (missing(d)) continue;
      int32_t x = (int32_t)d;
      if (std::abs(x) > std::abs(max_d)) max_d = x;
    }
  }
  // A secondary event comes at the standard time plus its difference. With 3600 s, standard events
  // from 23:00 on fall on the next day, so the window ends there; with -3600 s it runs to 01:00 of
  // the next day. In both cases the search starts at 21:00 the day before.
  int32_t end = midnight + kDay - max_d;
  TideValue cand = next_extreme(st, midnight - 7200 - std::abs(max_d));
  int32_t at[5];
  int n = 0;
  bool more = cand.kind != NONE;
  // cand opens a new event and keep holds the best extreme of its group. The inner loop runs until
  // an extreme of the other kind, or one six hours or more after keep, becomes the next cand. If
  // the search ends first, more stays false and the loop stops after storing keep.
  while (more && n < 5 && cand.time < end) {
    TideValue keep = cand;
    int32_t from = cand.time + 3600;
    more = false;
    for (;;) {
      TideValue next = next_extreme(st, from);
      if (next.kind == NONE || next.time > midnight + 2 * kDay) break;
      if (next.kind != keep.kind || next.time - keep.time > 21599) {
        cand = next;
        more = true;
        break;
      }
      // Two of a kind close together: the higher high or lower low stays.
      if ((keep.kind == HIGH) == (next.height > keep.height)) keep = next;
      from = next.time + 3600;
    }
    at[n] = keep.time - midnight;
    out[n] = {keep.kind, tc_SecondsOffset(at[n]), keep.height};
    ++n;
  }
  // Secondary events are limited to the day after their conversion, as the time difference may
  // shift an event from outside the standard day into it.
  if (secondary) return tc_BASecondaryDailyTides(st, date, out);
  for (int i = 0; i < n; ++i)
    if (at[i] < 0 || at[i] >= kDay) out[i].kind = NONE;
  return TC_OK;
}

QMX_Status tc_GetHWTides(TcBATideRecord *st, int32_t date, int *count, int32_t instants[3])
{
  TideValue day[5];
  QMX_Status s = tc_BADailyTides(st, 1, date, day);
  if (s != TC_OK) return s;
  *count = 0;
  for (int i = 0; i < 5 && *count < 3; ++i) {
    if (day[i].kind != HIGH) continue;
    if (ut_date2time(st->meridian, date, day[i].time, &instants[*count]) != UT_TIME_OK) return TC_BAD_DATE;
    ++*count;
  }
  return *count == 0 ? TC_NO_DATA : TC_OK;
}

// Reads st->params, so the caller computes them first, as around does. Times come back as offsets
// from the date's midnight: for an instant of 03:00, a previous extreme at 22:30 the day before is
// -13000.
QMX_Status tc_GetBABigEvents(TcBATideRecord *st, int32_t date, int32_t time, TideValue *previous, TideValue *next)
{
  int32_t midnight, instant;
  QMX_Status s = local_seconds(st, date, 0, &midnight);
  if (s == TC_OK) s = local_seconds(st, date, time, &instant);
  if (s != TC_OK) return s;
  // Twelve hours back normally holds an extreme; failing that, look further
  // back rather than answer without a previous event.
  for (int32_t back = kHalfDay; back <= 2 * kDay; back += kHalfDay) {
    TideValue last{NONE, 0, 0.0};
    int32_t from = instant - back;
    for (;;) {
      TideValue ev = next_extreme(st, from);
      if (ev.kind == NONE) return TC_NO_DATA;
      // An extreme exactly at the instant counts as the next one. If the walk met none before it,
      // the search restarts twelve hours earlier, up to 48 hours back.
      if (ev.time >= instant) {
        if (last.kind == NONE) break;
        *previous = {last.kind, tc_SecondsOffset(last.time - midnight), last.height};
        *next = {ev.kind, tc_SecondsOffset(ev.time - midnight), ev.height};
        return TC_OK;
      }
      last = ev;
      from = ev.time + 3600;
    }
  }
  return TC_NO_DATA;
}

// A high needs DHWS and DHWN, a low DLWS and DLWN; an event without its pair becomes NONE. The
// exception is a station with DHWS and DLWS alone: the other two are filled in the station record
// itself, so a later call finds four values and changes nothing more.
QMX_Status tc_SetBASecHeight(TcBATideRecord *st, TideValue *ev)
{
  double *d = st->height_differences;
  if (!missing(d[DHWS]) && missing(d[DHWN])) {
    if (!missing(d[DLWS]) && missing(d[DLWN])) {
      // Two differences only: both interpolations run over MLWS-MHWS.
      d[DHWN] = d[DLWS];
      // With the opposite levels moved in as well, both height formulas of tc_GetBABigSec become
      // the same line. For levels 1.0 and 5.0 with differences 0.0 and 0.4, a height of 3.0 gets
      // 0.4 / 4.0 * 2.0 = 0.2, as a high or as a low.
      d[DLWN] = d[DHWS];
      st->levels[MHWN] = st->levels[MLWS];
      st->levels[MLWN] = st->levels[MHWS];
    } else if (!missing(d[DLWS])) {
      if (ev->kind == HIGH) ev->kind = NONE;
    } else {
      ev->kind = NONE;
    }
  }
  if (missing(d[DHWS])) {
    if (ev->kind == HIGH) ev->kind = NONE;
    if (missing(d[DLWS])) ev->kind = NONE;
    if (!missing(d[DLWN])) return TC_OK;
  } else if (!missing(d[DLWN]) && !missing(d[DLWS])) {
    return TC_OK;
  }
  if (ev->kind == LOW) ev->kind = NONE;
  return TC_OK;
}

QMX_Status tc_GetBASecWaterTime(const TcBATideRecord *st, TideValue *ev, int high)
{
  int i = high ? 0 : 2;
  double s1 = st->standard_times[i], s2 = st->standard_times[i + 1];
  double d1 = st->time_differences[i], d2 = st->time_differences[i + 1];
  if (missing(s1) || missing(s2) || missing(d1) || missing(d2)) {
    ev->kind = NONE;
    return TC_OK;
  }
  // v is brought into one day for the table, and shift keeps the days to put back: -5400 becomes
  // 81000 with shift -86400.
  int32_t v = tc_OffsetSeconds(ev->time), shift = 0;
  while (v < 0) v += kDay, shift -= kDay;
  while (v > kDay) v -= kDay, shift += kDay;
  // The tabulated times repeat every twelve hours: S2 - 12h, S1, S2,
  // S1 + 12h, S2 + 12h, S1 + 24h.
  double lo, hi, dlo, dhi;
  if (v < s1)
    lo = s2 - kHalfDay, hi = s1, dlo = d2, dhi = d1;
  else if (v <= s2)
    lo = s1, hi = s2, dlo = d1, dhi = d2;
  else if (v <= s1 + kHalfDay)
    lo = s2, hi = s1 + kHalfDay, dlo = d2, dhi = d1;
  else if (v <= s2 + kHalfDay)
    lo = s1 + kHalfDay, hi = s2 + kHalfDay, dlo = d1, dhi = d2;
  else
    lo = s2 + kHalfDay, hi = s1 + kDay, dlo = d2, dhi = d1;
  if (v < lo || v > hi || hi <= lo) return TC_NO_PLACE;
  // Linear between the two tabulated times. With S1 = 0, S2 = 21600, differences 600 and 1200, and
  // v = 32400 (09:00), the interval is 21600 to 43200 and halfway along it the difference is 900,
  // so the event moves to 091500.
  double diff = dlo + (dhi - dlo) / (hi - lo) * (v - lo);
  ev->time = tc_SecondsOffset((int32_t)(v + diff) + shift);
  return TC_OK;
}

// Converts a standard extreme in place: time first, then height, then the seasonal corrections,
// which need the new time. An event whose data are missing comes back as TC_OK with kind NONE, so
// callers check both status and kind.
QMX_Status tc_GetBABigSec(const TcBATideRecord *st, int32_t date, TideValue *ev)
{
  if (ev->kind == NONE) return TC_NO_DATA;
  if (ev->kind != HIGH && ev->kind != LOW) return TC_BAD_EVENT;
  bool high = ev->kind == HIGH;
  if (st->secondary_format & 0x08) {
    QMX_Status s = tc_GetBASecWaterTime(st, ev, high);
    if (s != TC_OK) return s;
  } else {
    double d = st->time_differences[high ? 0 : 2];
    if (missing(d))
      ev->kind = NONE;
    else
      ev->time = tc_SecondsOffset(tc_OffsetSeconds(ev->time) + (int32_t)d);
  }
  if (ev->kind == NONE) return TC_OK;
  const double *l = st->levels, *d = st->height_differences;
  double h = ev->height;
  if (high) {
    if (missing(l[MHWS]) || missing(l[MHWN]) || missing(d[DHWS]) || missing(d[DHWN])) {
      ev->kind = NONE;
      return TC_OK;
    }
    if (l[MHWS] == l[MHWN]) return TC_BAD_EVENT;
    // The difference is linear in the standard height and carries on beyond both levels. With
    // levels 5.0 and 4.0 and differences 0.5 and 0.3, a high of 4.5 gets 0.4 and becomes 4.9; one
    // of 5.5 gets 0.6.
    h += d[DHWN] + (d[DHWS] - d[DHWN]) / (l[MHWS] - l[MHWN]) * (h - l[MHWN]);
  } else {
    if (missing(l[MLWN]) || missing(l[MLWS]) || missing(d[DLWN]) || missing(d[DLWS])) {
      ev->kind = NONE;
      return TC_OK;
    }
    if (l[MLWN] == l[MLWS]) return TC_BAD_EVENT;
    h += d[DLWS] + (d[DLWN] - d[DLWS]) / (l[MLWN] - l[MLWS]) * (h - l[MLWS]);
  }
  // Seasonal corrections: the standard port's of the requested month out,
  // the secondary port's of the event's own month in.
  int32_t midnight, event_date, event_time;
  // Offset 0 serves both conversions, as this is calendar arithmetic: a time of 240500 on 31
  // January yields 1 February, and the event's month is then February.
  if (ut_date2time(0, date, 0, &midnight) != UT_TIME_OK) return TC_BAD_DATE;
  if (ut_time2date(midnight + tc_OffsetSeconds(ev->time), &event_date, &event_time, 0) != UT_TIME_OK)
    return TC_BAD_DATE;
  h -= monthly(st->values[TC_BA_THIRTEENTH], st->monthly & (1u << TC_BA_THIRTEENTH), month_of(date));
  h += monthly(st->correction, true, month_of(event_date));
  ev->height = h;
  return TC_OK;
}

QMX_Status tc_BASecondaryDailyTides(TcBATideRecord *st, int32_t date, TideValue ev[5])
{
  for (int i = 0; i < 5; ++i) {
    tc_SetBASecHeight(st, &ev[i]);
    if (ev[i].kind == NONE) continue;
    QMX_Status s = tc_GetBABigSec(st, date, &ev[i]);
    if (s != TC_OK) return s;
    if (ev[i].time < 0 || ev[i].time > 239999) ev[i].kind = NONE;
  }
  return TC_OK;
}

namespace {

// A standard event and its secondary conversion.
struct Pair {
  TideValue std, sec;
};

// std is kept because between and secondary_height need both versions. An event that drops out is
// an error here, since the curve needs both its ends.
QMX_Status convert(TcBATideRecord *st, int32_t date, Pair *p)
{
  p->sec = p->std;
  tc_SetBASecHeight(st, &p->sec);
  if (p->sec.kind == NONE) return TC_NO_DATA;
  QMX_Status s = tc_GetBABigSec(st, date, &p->sec);
  if (s == TC_OK && p->sec.kind == NONE) return TC_NO_DATA;
  return s;
}

// Height at t (seconds from midnight) between a previous and a next
// extreme: the standard height at the equivalent time, placed between the
// secondary extremes as it lies between the standard ones.
struct Between {
  double e, l, e2, ratio;  // standard and secondary high-water instants, E'-L' ratio
  bool valid;
};

Between between(const Pair &p, const Pair &n)
{
  const Pair &hw = p.std.kind == HIGH ? p : n, &lw = p.std.kind == HIGH ? n : p;
  Between b{};
  b.e = tc_OffsetSeconds(hw.std.time);
  b.l = tc_OffsetSeconds(lw.std.time);
  b.e2 = tc_OffsetSeconds(hw.sec.time);
  double l2 = tc_OffsetSeconds(lw.sec.time);
  b.valid = b.e2 != l2;
  if (b.valid) b.ratio = std::fabs(b.e - b.l) / std::fabs(b.e2 - l2);
  return b;
}

double secondary_height(const TcBATideRecord *st, int32_t midnight, const Pair &p, const Pair &n, const Between &b,
                        int32_t t)
{
  // Time from secondary high water, scaled to the standard curve; negative when t comes before it.
  // With standard high water at 06:00, the secondary one at 06:30 and ratio 0.8, 10:15 lies 13500
  // s on, which becomes 10800 s, so the standard height is read at 09:00.
  int32_t q = (int32_t)(b.e + b.ratio * (t - b.e2));
  double h = standard_height(st, midnight + q);
  double range = n.std.height - p.std.height;
  // Equal standard extremes: the curve is flat, take the middle.
  double f = range == 0.0 ? 0.5 : std::fabs((h - n.std.height) / range);
  // f is 1 at the previous extreme and 0 at the next. Standard extremes 5.0 and 1.0 with h = 3.0
  // give 0.5, which between secondary extremes 4.6 and 0.8 is 2.7.
  return n.sec.height + (p.sec.height - n.sec.height) * f;
}

// The parameters of the date, its midnight, and the standard extremes
// around the instant with their conversions.
QMX_Status around(TcBATideRecord *st, int32_t date, int32_t time, int32_t *midnight, Pair *p, Pair *n)
{
  QMX_Status s = params_of(st, date, time);
  if (s == TC_OK) s = local_seconds(st, date, 0, midnight);
  if (s == TC_OK) s = tc_GetBABigEvents(st, date, time, &p->std, &n->std);
  if (s == TC_OK) s = convert(st, date, p);
  if (s == TC_OK) s = convert(st, date, n);
  return s;
}

}  // namespace

QMX_Status tc_BASecondaryTide(TcBATideRecord *st, int32_t date, int32_t time, TideValue *out)
{
  int32_t midnight;
  Pair p, n;
  QMX_Status s = around(st, date, time, &midnight, &p, &n);
  if (s != TC_OK) return s;
  Between b = between(p, n);
  if (!b.valid) return TC_BAD_EVENT;
  out->height = secondary_height(st, midnight, p, n, b, tc_OffsetSeconds(time));
  out->kind = tide_kind(out->height);
  out->time = time;
  return TC_OK;
}

QMX_Status tc_BASecondaryTides(TcBATideRecord *st, int32_t date, int32_t time, int32_t span_hours, uint32_t step,
                               TideValue *out)
{
  if ((step & 0xFFFF) == 0) return TC_STEP_ZERO;
  int count = tc_SeriesCount(span_hours, step);
  int32_t step_seconds = (int32_t)(step & 0xFFFF) * 180;
  int32_t midnight;
  Pair p, n;
  QMX_Status s = around(st, date, time, &midnight, &p, &n);
  if (s != TC_OK) return s;
  // t and end count from the first midnight and pass 86400 on longer spans; end itself is
  // excluded. The reported time is taken modulo a day, so 90000 s becomes 10000.
  int32_t t = tc_OffsetSeconds(time), end = t + span_hours * 3600;
  int k = 0;
  for (;;) {
    Between b = between(p, n);
    double later = std::max(tc_OffsetSeconds(p.std.time), tc_OffsetSeconds(n.std.time));
    while (b.valid && t < later && t < end && k < count) {
      double h = secondary_height(st, midnight, p, n, b, t);
      out[k++] = {tide_kind(h), tc_SecondsOffset(t % kDay), h};
      t += step_seconds;
    }
    if (t >= end || k >= count) return TC_OK;
    p = n;
    // The next extreme, at least two hours after the one before.
    int32_t from = midnight + t + 7200;
    // Extremes 7199 s or less after the previous one are passed over. Offsets still count from the
    // first midnight, so extremes of different days can be compared.
    do {
      TideValue ev = next_extreme(st, from);
      if (ev.kind == NONE) return TC_NO_DATA;
      n.std = {ev.kind, tc_SecondsOffset(ev.time - midnight), ev.height};
      from = ev.time + 7200;
    } while (tc_OffsetSeconds(n.std.time) - tc_OffsetSeconds(p.std.time) <= 7199);
    if ((s = convert(st, date, &n)) != TC_OK) return s;
  }
}
