// Admiralty-type tidal streams: values, series and the day's events.
#include "tides/stations/tc_ba_stream.h"

#include <algorithm>
#include <cmath>

#include "kernel/utilities/ut_calendar.h"
#include "tides/stations/tc_interface.h"
#include "tides/stations/tc_noaa.h"

namespace {

// Turns a stream station's thirteen hourly rows, counted from high water at its standard port,
// into single values, evenly spaced series and a day's slacks and maxima. The calculations mix
// spring and neap rates by the moon's phase, find the high water an instant belongs to and look up
// the rows around it. The kind field of a CurrentValue first carries the signed hour stored by
// tc_BADayCurrent; tc_BACurrentType then overwrites it with an event type, so it must run after
// that call and once per record.
constexpr int32_t kHour = 3600;
constexpr int32_t kDay = 86400;
constexpr int32_t kWindow = 18000;     // a value is referred to a high water this close
constexpr int32_t kReference = 21600;  // events are referred to a high water this close
constexpr int kDailyRecords = 27;

int row_of(int hour) { return std::clamp(hour, -6, 6) + 6; }
int hour_of(const CurrentValue &v) { return (int8_t)v.kind; }
// Rounds down also before high water: -5400 s gives -2, where integer division would give -1.
int floor_hours(double seconds) { return (int)std::floor(seconds / kHour); }

// The ratio is the share of the phase interval still ahead. With 0.25, spring 4 and neap 2, the
// rate is 2.5 toward neaps and 3.5 toward springs.
double mixed_rate(const TcBAStreamEntry &e, int kind, double ratio)
{
  // Heading for neaps (a quarter next) the rate falls from spring to neap.
  if (kind == 1 || kind == 3) return ratio * e.spring + (1.0 - ratio) * e.neap;
  return (1.0 - ratio) * e.spring + ratio * e.neap;
}

// The high waters a stream is referred to: the previous day's last two,
// the day's, the next day's first two (UTC seconds).
struct HighWaters {
  int32_t date;
  int n;
  int32_t day[3];
  int32_t before[2];  // the previous day's last, and the one before it
  int32_t after[2];   // the next day's first, and its second
};

QMX_Status day_high_waters(TcBATideRecord *tide, int32_t offset, int32_t date, int days, int *n, int32_t h[3])
{
  int32_t d = date, t = 0;
  QMX_Status s = subtract_days(offset, &d, &t, -days);
  if (s != TC_OK) return s;
  return tc_GetHWTides(tide, d, n, h);
}

QMX_Status high_waters(TcBATideRecord *tide, int32_t offset, int32_t date, HighWaters *hw)
{
  hw->date = date;
  int pn, fn;
  int32_t p[3], f[3];
  QMX_Status s = day_high_waters(tide, offset, date, 0, &hw->n, hw->day);
  if (s == TC_OK) s = day_high_waters(tide, offset, date, -1, &pn, p);
  if (s == TC_OK) s = day_high_waters(tide, offset, date, 1, &fn, f);
  if (s != TC_OK) return s;
  // Both neighbouring days need at least one high water. If a day has just one, the second is set
  // 44714 s (12 h 25 min 14 s) from it.
  hw->before[0] = p[pn - 1];
  hw->before[1] = pn > 1 ? p[pn - 2] : p[pn - 1] - 44714;
  hw->after[0] = f[0];
  hw->after[1] = fn > 1 ? f[1] : f[0] + 44714;
  return TC_OK;
}

// The high water an instant is referred to; `daily` skips a neighbouring
// day's high water that is the same tide as the day's first or last.
int32_t reference_of(const HighWaters &hw, int32_t t, bool daily)
{
  int32_t hp = hw.before[0], hf = hw.after[0];
  if (daily && hw.day[0] - hp < kHour) hp = hw.before[1];
  if (daily && hf - hw.day[hw.n - 1] < kHour) hf = hw.after[1];
  // More than six hours after one high water, an instant goes to the next, even if that is over
  // six hours away: with high waters at 0 h and 13 h, 6.5 h becomes hour -7 of the second. Callers
  // have to handle such hours.
  if (t <= hw.day[0] - kReference) return hp;
  for (int k = 0; k < hw.n; ++k)
    if (t <= hw.day[k] + kReference) return hw.day[k];
  return hf;
}

QMX_Status time_of_day(int32_t offset, int32_t t, int32_t *date, int32_t *time)
{
  return ut_time2date(t, date, time, offset) == UT_TIME_OK ? TC_OK : TC_BAD_DATE;
}

void blend(const CurrentValue &a, const CurrentValue &b, double w, CurrentValue *out)
{
  out->direction = tc_BAInterpolateDirection(a.direction, b.direction, w);
  out->speed = (1.0 - w) * a.speed + w * b.speed;
}

}  // namespace

// The turn is reduced to at most 180 degrees either way: 350 to 10 becomes +20, and halfway is 0.
double tc_BAInterpolateDirection(double a, double b, double frac)
{
  double d = std::fmod(b - a, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d < -180.0) d += 360.0;
  double r = std::fmod(a + frac * d, 360.0);
  return r < 0.0 ? r + 360.0 : r;
}

QMX_Status tc_CheckBACurrent(const TcBAStreamRecord *st)
{
  for (const TcBAStreamEntry &e : st->entries)
    if (e.direction < 0) return TC_NO_DATA;
  for (const TcBAStreamEntry &e : st->entries)
    if (e.spring != st->entries[0].spring) return TC_OK;
  // Equal spring rates are not fatal: the value and series functions go on and return this status
  // with their results, while the daily list stops.
  return TC_EQUAL_RATES;
}

QMX_Status tc_DaySpringNeapRatio(const TcBAStreamRecord *st, int32_t date, int32_t time, int *kind, double *ratio)
{
  ut_DateTime now, prev, next;
  if (ut_mkdatetime(&now, date, time) != 0) return TC_BAD_DATE;
  prev = next = now;
  int pk;
  QMX_Status s = tc_GetPrevMoonPhase(st->offset, &prev, &pk);
  if (s == TC_OK) s = tc_GetNextMoonPhase(st->offset, &next, kind);
  if (s != TC_OK) return s;
  int32_t pd, pt, nd, nt, since, until;
  ut_getdate(prev, &pd);
  ut_gettime(prev, &pt);
  ut_getdate(next, &nd);
  ut_gettime(next, &nt);
  // Both counts are whole days rounded up; 2 days since the last phase and 5 to the next give a
  // ratio of 5 / 7.
  if ((s = ddays(st->offset, date, time, pd, pt, &since)) != TC_OK) return s;
  if ((s = ddays(st->offset, nd, nt, date, time, &until)) != TC_OK) return s;
  *ratio = since + until > 0 ? (double)until / (since + until) : 0.5;
  return TC_OK;
}

QMX_Status tc_BADayCurrent(const TcBAStreamRecord *st, int hour, int kind, double ratio, CurrentValue *out)
{
  const TcBAStreamEntry &e = st->entries[row_of(hour)];
  // The unclamped hour is stored, so hour 8 gets the +6 row yet matches no event later.
  out->kind = (uint8_t)(int8_t)hour;
  out->direction = e.direction;
  out->speed = mixed_rate(e, kind, ratio);
  return TC_OK;
}

QMX_Status tc_FindBACurrentOffsets(const TcBAStreamRecord *st, int kind, double ratio, TcBAEventHours *h)
{
  double r[13];
  for (int i = 0; i < 13; ++i) r[i] = mixed_rate(st->entries[i], kind, ratio);
  // Slack before flood: late in the table, or early when lower there.
  int c = r[10] <= r[11] ? 10 : r[11] <= r[12] ? 11 : 12;
  int p = c - 6, n = 0;
  double m = r[c];
  for (int i = 0; i <= 5; ++i) {
    if (r[i] > m) continue;
    m = r[i];
    if (i - n > 4) break;
    n = i;
    p = i - 6;
  }
  // Maximum flood.
  int q = n - 6;
  m = r[n];
  // With the slack late in the table the flood peak is sought up to row p - 1; with an early one,
  // up to six rows past it, but not beyond row 9.
  int bound = std::min(p > 0 ? p - 1 : std::min(n, 3) + 6, 12);
  for (int j = n + 1; j <= bound; ++j)
    if (r[j] > m) m = r[j], q = j - 6, n = j;
  // A rate still rising at the bound means the peak lies beyond, so the search follows it until it
  // falls.
  if (n == bound)
    while (n < 12 && r[n + 1] >= m) m = r[++n], q = n - 6;
  auto bound_from = [&](int at) {
    int b = at > 6 ? 12 : at + 6;
    if (p > 0) b += p - 6;
    return std::min(b, 12);
  };
  // Slack before ebb, then maximum ebb.
  int rr = n - 6;
  m = r[n];
  bound = bound_from(n);
  for (int j = n + 1; j <= bound; ++j)
    if (r[j] < m) m = r[j], rr = j - 6, n = j;
  int s = n - 6;
  m = r[n];
  bound = bound_from(n);
  for (int j = n + 1; j <= bound; ++j)
    if (r[j] > m) m = r[j], s = j - 6;
  // With an early slack before flood, the ebb peak may instead stand in the rows ahead of it; the
  // slack before ebb is then also sought ahead of that peak.
  if (p < 0) {
    for (int j = 0; j <= p + 5; ++j)
      if (r[j] > m) m = r[j], s = j - 6;
    if (s < 0) {
      m = r[rr + 6];
      for (int j = 0; j <= s + 5; ++j)
        if (r[j] < m) m = r[j], rr = j - 6;
    }
  }
  *h = {p, q, rr, s};
  // The hours are filled in even when two coincide, so callers can go on with this status.
  if (p == q || q == rr || rr == s || p == s) return TC_EVENTS_COINCIDE;
  return TC_OK;
}

void tc_BACurrentType(CurrentValue *rec, CurrentValue *prev, const TcBAEventHours *e)
{
  int h = hour_of(*rec);
  if (std::abs(h) != 6) {
    // 2 is slack before flood, 0 maximum flood, 3 slack before ebb, 1 maximum ebb and 6 none of
    // them.
    rec->kind = h == e->p ? 2 : h == e->q ? 0 : h == e->r ? 3 : h == e->s ? 1 : 6;
    return;
  }
  // Hours -6 and +6 are nearly the same instant of two tides: of two
  // records of one kind in a row only the more telling stays.
  rec->kind = std::abs(e->p) == 6 ? 2 : std::abs(e->q) == 6 ? 0 : std::abs(e->r) == 6 ? 3 : std::abs(e->s) == 6 ? 1 : 6;
  if (prev == nullptr || prev->kind != rec->kind || rec->kind == 6) return;
  bool slack = rec->kind == 2 || rec->kind == 3;
  // Of two slacks the slower stays, of two maxima the faster; at equal speed the earlier goes.
  bool prev_goes = slack ? prev->speed >= rec->speed : prev->speed <= rec->speed;
  (prev_goes ? prev : rec)->kind = 6;
}

QMX_Status tc_BACurrent(TcBATideRecord *tide, const TcBAStreamRecord *st, int32_t date, int32_t time, CurrentValue *out)
{
  QMX_Status check = tc_CheckBACurrent(st);
  if (check == TC_NO_DATA) return check;
  int kind;
  double ratio;
  int32_t t;
  QMX_Status s = tc_DaySpringNeapRatio(st, date, time, &kind, &ratio);
  if (s != TC_OK) return s;
  if (ut_date2time(st->offset, date, time, &t) != UT_TIME_OK) return TC_BAD_DATE;
  int n;
  int32_t h[3];
  if ((s = day_high_waters(tide, st->offset, date, 0, &n, h)) != TC_OK) return s;
  // The one or two high waters the instant lies after or between.
  int32_t a = h[0], b = 0;
  bool two = false;
  auto neighbour = [&](int days, int32_t *at) {
    int m;
    int32_t x[3];
    QMX_Status r = day_high_waters(tide, st->offset, date, days, &m, x);
    if (r == TC_OK) *at = days < 0 ? x[m - 1] : x[0];
    return r;
  };
  int32_t last = h[n - 1];
  // Within five hours of a high water that one alone is the reference; farther out the instant
  // lies between two, a before and b after it.
  if (t < h[0] - kWindow) {
    b = h[0], two = true;
    s = neighbour(-1, &a);
  } else if (t > last + kWindow) {
    a = last, two = true;
    s = neighbour(1, &b);
  } else if (n == 1 || t < h[0] + kWindow) {
    a = h[0];
  } else if (t <= h[1] - kWindow) {
    a = h[0], b = h[1], two = true;
  } else if (n == 2 || t <= h[1] + kWindow) {
    a = h[1];
  } else if (t > h[2] - kWindow) {
    a = h[2];
  } else {
    a = h[1], b = h[2], two = true;
  }
  if (s != TC_OK) return s;
  double u = (double)(t - a) / kHour;
  int f = (int)std::floor(u), g = (int)std::floor(u + 1);
  // Past hour 6 of a the rows of b take over. With a at 0 h and b at 12.5 h, 7 h is hour -5.5 of
  // b, giving rows -6 and -5 and frac 0.5; 6.25 h mixes row 6 of a with row -6 of b.
  if (two && f > 6) {
    u = (double)(t - b) / kHour;
    f = (int)std::floor(u);
  }
  if (two && g > 6) g = (int)std::floor((double)(t - b) / kHour + 1);
  double frac = u - std::floor(u);
  CurrentValue rf, rg;
  tc_BADayCurrent(st, f, kind, ratio, &rf);
  tc_BADayCurrent(st, g, kind, ratio, &rg);
  blend(rf, rg, frac, out);
  out->kind = TC_BA_NONE;
  out->time = time;
  return check;
}

QMX_Status tc_BACurrents(TcBATideRecord *tide, const TcBAStreamRecord *st, int32_t date, int32_t time,
                         int32_t span_hours, uint32_t step, CurrentValue *out)
{
  if ((step & 0xFFFF) == 0) return TC_STEP_ZERO;
  // The low 16 bits count units of 180 s: step 5 is 900 s, four samples an hour, 96 for a span of
  // 24.
  int32_t step_s = (int32_t)(step & 0xFFFF) * 180;
  int per_hour = std::max(1, 20 / (int)(step & 0xFFFF));
  int count = span_hours > 0 ? (int)((int64_t)span_hours * 3600 / step_s) : 0;
  for (int k = 0; k < count; ++k) out[k] = {TC_BA_NO_VALUE, 0, 0.0, 0.0};
  QMX_Status check = tc_CheckBACurrent(st);
  if (check == TC_NO_DATA) return check;
  int kind;
  double ratio;
  TcBAEventHours ev;
  QMX_Status s = tc_DaySpringNeapRatio(st, date, time, &kind, &ratio);
  if (s != TC_OK) return s;
  QMX_Status offsets = tc_FindBACurrentOffsets(st, kind, ratio, &ev);
  if (offsets != TC_OK && offsets != TC_EVENTS_COINCIDE) return offsets;
  int32_t t0, midnight;
  if (ut_date2time(st->offset, date, time, &t0) != UT_TIME_OK ||
      ut_date2time(st->offset, date, 0, &midnight) != UT_TIME_OK)
    return TC_BAD_DATE;
  int32_t end = t0 + span_hours * 3600;
  HighWaters hw;
  if ((s = high_waters(tide, st->offset, date, &hw)) != TC_OK) return s;
  auto offset_of = [&](int32_t t) { return tc_SecondsOffset(t - midnight); };

  // B0: the table row at or before the start.
  int32_t ref = reference_of(hw, t0, false);
  int f = std::min(floor_hours(t0 - ref), 6);
  CurrentValue b0, b1;
  tc_BADayCurrent(st, f, kind, ratio, &b0);
  int32_t b0_at = ref + f * kHour;
  b0.time = offset_of(b0_at);
  tc_BACurrentType(&b0, nullptr, &ev);
  // Slot of the next row: starting 20 min after b0 with 900 s steps, floor(-1200 / 900) + 4 is 2,
  // the sample at or before the row's instant 40 min on.
  int idx = (int)std::floor((double)(f * kHour - (t0 - ref)) / step_s) + per_hour;
  int32_t at = ref + (f + 1) * kHour;
  ++f;
  int placed[512], np = 0;
  int32_t day_end = midnight + kDay;
  for (int guard = 0; at < end && idx < count && guard < 1000; ++guard) {
    while (f >= -6 && f <= 6 && idx < count) {
      if (idx >= 0) {
        tc_BADayCurrent(st, f, kind, ratio, &out[idx]);
        out[idx].time = offset_of(at);
        tc_BACurrentType(&out[idx], np > 0 ? &out[placed[np - 1]] : nullptr, &ev);
        if (np < 512) placed[np++] = idx;
      }
      idx += per_hour;
      at += kHour;
      ++f;
    }
    if (at >= day_end) {
      // A new day: its high waters and place in the spring-neap cycle.
      int32_t d = hw.date, tm = 0;
      if ((s = subtract_days(st->offset, &d, &tm, -1)) != TC_OK) return s;
      if ((s = high_waters(tide, st->offset, d, &hw)) != TC_OK) return s;
      if ((s = tc_DaySpringNeapRatio(st, d, 0, &kind, &ratio)) != TC_OK) return s;
      day_end += kDay;
    }
    ref = reference_of(hw, at, false);
    f = floor_hours(at - ref);
    // The next tide's row can lie before at. With high waters 12 h 25 min apart, hour 7 of one
    // tide falls in hour -6 of the next, whose row is 35 min back, so with 900 s steps idx drops
    // by 3.
    int32_t back = ref + f * kHour;
    idx += (int)std::floor((double)(back - at) / step_s);
    at = back;
    // Hours ahead of the table and slots ahead of the start are skipped by whole hours: f of -8
    // moves on two hours to -6.
    if (std::abs(f) > 6 || idx < 0) {
      int d = std::max(std::abs(f) - 6, idx < 0 ? (-idx + per_hour - 1) / per_hour : 0);
      idx += per_hour * d;
      at += d * kHour;
      f += f < 0 ? d : -d;
    }
    // The new tide is joined after its slack before flood, so the last row placed stands in for
    // that slack.
    if (ev.p < f && f < ev.q) (np > 0 ? out[placed[np - 1]] : b0).kind = TC_BA_SLACK_FLOOD;
  }
  int last_hour = std::max(floor_hours(at - ref), -6);
  tc_BADayCurrent(st, last_hour, kind, ratio, &b1);
  int32_t b1_at = ref + last_hour * kHour;
  b1.time = offset_of(b1_at);
  tc_BACurrentType(&b1, np > 0 ? &out[placed[np - 1]] : nullptr, &ev);

  // Flood and ebb from the slacks.
  if (check == TC_OK && offsets == TC_OK) {
    int first_slack = -1;
    for (int i = 0; i < np && first_slack < 0; ++i)
      if (out[placed[i]].kind == 2 || out[placed[i]].kind == 3) first_slack = placed[i];
    auto flow = [](uint8_t k) -> uint8_t { return k == 0 || k == 2 ? TC_BA_FLOOD : TC_BA_EBB; };
    if (b0.kind == TC_BA_NONE) {
      // Ahead of a slack before flood the stream ebbs, ahead of the other slack it floods.
      if (first_slack >= 0) b0.kind = out[first_slack].kind == 2 ? TC_BA_EBB : TC_BA_FLOOD;
    } else {
      b0.kind = flow(b0.kind);
    }
    // Only slacks switch the flow; 0 means none has been met, and rows until then take b0's.
    uint8_t last = 0;
    for (int i = 0; i < np; ++i) {
      CurrentValue &r = out[placed[i]];
      if (r.kind == 2 || r.kind == 3)
        last = r.kind = flow(r.kind);
      else
        r.kind = last ? last : b0.kind;
    }
    b1.kind = b1.kind == TC_BA_NONE ? (last ? last : b0.kind) : flow(b1.kind);
  } else {
    for (int i = 0; i < np; ++i) out[placed[i]].kind = TC_BA_NONE;
    b0.kind = b1.kind = TC_BA_NONE;
  }

  // The samples between the table rows, linearly; B0 and B1 are placed by
  // their instants relative to the start.
  double b0_idx = (double)(b0_at - t0) / step_s, b1_idx = (double)(b1_at - t0) / step_s;
  auto fill = [&](int k, const CurrentValue &a, double ai, const CurrentValue &b, double bi, uint8_t k_kind) {
    double w = bi == ai ? 0.0 : std::clamp((k - ai) / (bi - ai), 0.0, 1.0);
    blend(a, b, w, &out[k]);
    out[k].kind = k_kind;
    out[k].time = offset_of(t0 + k * step_s);
  };
  // With no row placed, the first loop alone covers the series, straight from b0 to b1.
  int first = np > 0 ? placed[0] : count;
  for (int k = 0; k < first && k < count; ++k)
    fill(k, b0, b0_idx, np > 0 ? out[first] : b1, np > 0 ? first : b1_idx, b0.kind);
  for (int i = 0; i + 1 < np; ++i)
    for (int k = placed[i] + 1; k < placed[i + 1]; ++k)
      fill(k, out[placed[i]], placed[i], out[placed[i + 1]], placed[i + 1], out[placed[i]].kind);
  if (np > 0)
    for (int k = placed[np - 1] + 1; k < count; ++k) fill(k, out[placed[np - 1]], placed[np - 1], b1, b1_idx, b1.kind);
  // The samples are filled in either way; a status other than TC_OK here means that flood and ebb
  // were not marked.
  return check != TC_OK ? check : offsets;
}

QMX_Status tc_BADailyCurrents(TcBATideRecord *tide, const TcBAStreamRecord *st, int32_t date, CurrentValue out[11])
{
  for (int i = 0; i < 11; ++i) out[i] = {TC_BA_NO_VALUE, 0, 0.0, 0.0};
  QMX_Status s = tc_CheckBACurrent(st);
  if (s != TC_OK) return s;
  int kind;
  double ratio;
  TcBAEventHours ev;
  if ((s = tc_DaySpringNeapRatio(st, date, 0, &kind, &ratio)) != TC_OK) return s;
  QMX_Status offsets = tc_FindBACurrentOffsets(st, kind, ratio, &ev);
  if (offsets != TC_OK && offsets != TC_EVENTS_COINCIDE) return offsets;
  int32_t midnight;
  if (ut_date2time(st->offset, date, 0, &midnight) != UT_TIME_OK) return TC_BAD_DATE;
  HighWaters hw;
  if ((s = high_waters(tide, st->offset, date, &hw)) != TC_OK) return s;
  auto today = [&](int32_t t) { return t >= midnight && t < midnight + kDay; };
  CurrentValue rec[kDailyRecords];
  int n = 0;
  int32_t t = midnight;
  // t falls back to the row at or before it: with high water at 04:30, midnight gives 23:30, which
  // is not today, so the first record is 00:30. After hour 6 the next pass moves to the following
  // tide.
  for (int guard = 0; n < kDailyRecords && guard < 200; ++guard) {
    int32_t ref = reference_of(hw, t, true);
    int h = floor_hours(t - ref);
    t = ref + h * kHour;
    if (!today(t)) {
      t += kHour;
      if (n == 0) continue;
      break;
    }
    if (std::abs(h) > 6) {
      t += kHour;
      continue;
    }
    bool ended = false;
    while (h >= -6 && h <= 6 && n < kDailyRecords) {
      int32_t d, tm;
      if ((s = time_of_day(st->offset, t, &d, &tm)) != TC_OK) return s;
      tc_BADayCurrent(st, h, kind, ratio, &rec[n]);
      rec[n].time = tm;
      tc_BACurrentType(&rec[n], n > 0 ? &rec[n - 1] : nullptr, &ev);
      ++n;
      t += kHour;
      ++h;
      if (!today(t)) {
        ended = true;
        break;
      }
    }
    if (ended) break;
  }
  // Copying waits until the whole day is typed, because tc_BACurrentType may still strip the kind
  // of the record before.
  int copied = 0;
  uint8_t last = 0xFF;
  for (int i = 0; i < n && copied < 11; ++i) {
    uint8_t k = rec[i].kind;
    if (k == TC_BA_NONE || k == last) continue;
    // With coinciding events only maximum flood and slack before flood are listed.
    if (offsets == TC_EVENTS_COINCIDE && k != 0 && k != 2) continue;
    out[copied++] = rec[i];
    last = k;
  }
  return TC_OK;
}
