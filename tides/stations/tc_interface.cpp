// Tide and current interface: date checks, method choice, station loading
// and the finishing touches shared by the methods.
#include "tides/stations/tc_interface.h"

#include <cmath>

#include "tides/prediction/tc_sunmoon.h"

namespace {

constexpr int32_t kFirstDay = 949363200;  // 1 February 2000, 00:00
// The last local midnight accepted: searches and series reach up to two
// days beyond it, which must stay within 32-bit seconds.
constexpr int32_t kLastDay = 0x7FFFFFFF - 3 * 86400;

QMX_Status check_date(int32_t date) { return tc_CheckDate(date); }

// Loads a tide (is_current 0) or current station; chooses the method.
QMX_Status load(TcContext *ctx, const TcServiceRecord *sv, int is_current, TcStationRecord *st, int *reference)
{
  if (sv->record == nullptr || sv->length == 0) return TC_NO_DATA;
  // The upper four bits of the format are the method: 0x40 gives 4 and passes, 0x20 gives 2 and is
  // refused.
  int method = sv->format >> 4;
  if (method != 0 && method != 4) return TC_BAD_FORMAT;  // admiralty-type not served here
  tc_InitGlobalsStruct(st, ctx->local_offset);
  *reference = sv->ref_record == nullptr ? 1 : 0;
  // Without a reference record the station stands on its own and reference is 1. Otherwise the
  // reference record goes to the loader first, with the station's own record as the second source.
  if (*reference) {
    return is_current ? tc_NOAACurrentRecordLoad(st, sv->record, sv->length, sv->format, nullptr, 0)
                      : tc_NOAATideRecordLoad(st, sv->record, sv->length, sv->format, nullptr, 0);
  }
  return is_current
             ? tc_NOAACurrentRecordLoad(st, sv->ref_record, sv->ref_length, sv->ref_format, sv->record, sv->length)
             : tc_NOAATideRecordLoad(st, sv->ref_record, sv->ref_length, sv->ref_format, sv->record, sv->length);
}

void split(ut_DateTime when, int32_t *date, int32_t *time)
{
  ut_getdate(when, date);
  ut_gettime(when, time);
}

}  // namespace

QMX_Status tc_CheckDate(int32_t date)
{
  int32_t s;
  // Offset 0 makes this a test of the calendar day alone, the same for every station. Both limits
  // are themselves accepted.
  if (ut_date2time(0, date, 0, &s) != UT_TIME_OK) return TC_BAD_DATE;
  if (s < kFirstDay) return TC_DATE_TOO_EARLY;
  if (s > kLastDay) return TC_DATE_TOO_LATE;
  return TC_OK;
}

QMX_Status tc_RotaryCurrent(TcScratch *sc, TcStationRecord *st, int reference, int32_t date, int32_t time,
                            CurrentValue *out)
{
  if (!reference && !tc_CurrentSubordinateComplete(st)) return TC_NO_DATA;
  int32_t local;
  QMX_Status s = tc_LocalSeconds(st, date, time, &local);
  if (s != TC_OK) return s;
  if (reference)
    s = TC_compute_primary_rotary_array(&st->rotary, local, 0, 1, out, sc->pairs, sc->ratios);
  else
    s = TC_compute_secondary_rotary_array(&st->secondary_current, local, 0, 1, out, sc->pairs, sc->kinds, sc->ratios);
  if (s != TC_OK) return s;
  // The engine gives sixtieths of a degree: 5400 becomes 90.
  out->direction /= 60.0;
  out->time = time;
  return TC_OK;
}

// Adds the variation and wraps the sum to one turn: 350 + 15 gives 5, and 10 - 15 gives -5, which
// becomes 355. Directions of 0 or below pass through unchanged.
double tc_VariedDirection(double variation, double direction)
{
  if (direction <= 0.0 || variation == 0.0) return direction;
  double d = direction + variation;
  d -= 360.0 * std::floor(d / 360.0);
  if (d < 0) d += 360.0;
  return d;
}

// Records of kind 8 hold no value and are left alone, so an array can be passed with its empty
// slots. The others get the variation, and their speed loses its sign.
void tc_FinishCurrents(double variation, CurrentValue *out, int count)
{
  for (int i = 0; i < count; ++i) {
    if (out[i].kind == 8) continue;
    out[i].direction = tc_VariedDirection(variation, out[i].direction);
    out[i].speed = std::fabs(out[i].speed);
  }
}

QMX_Status tc_SetLocalTimeOffset(TcContext *ctx, int32_t offset_hhmmss)
{
  // Kept in seconds and handed on by load when a station is set up, so a change takes effect with
  // the next request.
  ctx->local_offset = ut_timeofstosecs(offset_hhmmss);
  return TC_OK;
}

QMX_Status tc_SetMagneticVariation(TcContext *ctx, double variation)
{
  ctx->variation = variation;
  return TC_OK;
}

double tc_MagneticVariation(const TcContext *ctx, double direction)
{
  return tc_VariedDirection(ctx->variation, direction);
}

// The date is checked first, so one outside the range costs no loading. The station is built anew
// for the request, but the work arrays in ctx->scratch are shared, so requests on one context must
// not overlap.
QMX_Status tc_GetTideByRecord(TcContext *ctx, const TcServiceRecord *sv, ut_DateTime when, TideValue *out)
{
  int32_t date, time;
  split(when, &date, &time);
  QMX_Status s = check_date(date);
  if (s != TC_OK) return s;
  TcStationRecord st;
  int reference;
  if ((s = load(ctx, sv, 0, &st, &reference)) != TC_OK) return s;
  return tc_NOAATide(&st, reference, date, time, out, &ctx->scratch);
}

QMX_Status tc_GetTidesByRecord(TcContext *ctx, const TcServiceRecord *sv, ut_DateTime when, int32_t span_hours,
                               uint32_t step, TideValue *out)
{
  if ((step & 0xFFFF) == 0) return TC_STEP_ZERO;
  int32_t date, time;
  split(when, &date, &time);
  QMX_Status s = check_date(date);
  if (s != TC_OK) return s;
  TcStationRecord st;
  int reference;
  if ((s = load(ctx, sv, 0, &st, &reference)) != TC_OK) return s;
  return tc_NOAATides(&st, reference, date, time, span_hours, step, out, &ctx->scratch);
}

QMX_Status tc_DailyTidesByRecord(TcContext *ctx, const TcServiceRecord *sv, int32_t date, TideValue out[5])
{
  QMX_Status s = check_date(date);
  if (s != TC_OK) return s;
  TcStationRecord st;
  int reference;
  if (sv->record == nullptr || sv->length == 0) return TC_NO_DATA;
  // A bad date or an empty record has returned by now with out untouched, while a failed load
  // leaves five slots of kind 6.
  for (int i = 0; i < 5; ++i) out[i] = {6, 0, 0.0};
  if ((s = load(ctx, sv, 0, &st, &reference)) != TC_OK) return s;
  return tc_NOAADailyTides(&st, reference, date, out, &ctx->scratch);
}

QMX_Status tc_GetCurrentByRecord(TcContext *ctx, const TcServiceRecord *sv, ut_DateTime when, CurrentValue *out)
{
  int32_t date, time;
  split(when, &date, &time);
  QMX_Status s = check_date(date);
  if (s != TC_OK) return s;
  // Set before the format test and the loading, so a failure in either leaves a record marked as
  // having no value.
  out->kind = 8;
  // Bit 0x04 without bit 0x08 is refused: 0x04 fails, while 0x08 and 0x0C pass.
  if ((sv->format & 0x0C) == 0x04) return TC_BAD_FORMAT;
  TcStationRecord st;
  int reference;
  if ((s = load(ctx, sv, 1, &st, &reference)) != TC_OK) return s;
  if ((st.format & 0x08) != 0)
    s = tc_RotaryCurrent(&ctx->scratch, &st, reference, date, time, out);
  else
    s = tc_NOAACurrent(&st, reference, date, time, out, &ctx->scratch);
  if (s == TC_OK && out->kind != 8) out->direction = tc_MagneticVariation(ctx, out->direction);
  return s;
}

QMX_Status tc_GetCurrentsByRecord(TcContext *ctx, const TcServiceRecord *sv, ut_DateTime when, int32_t span_hours,
                                  uint32_t step, CurrentValue *out)
{
  if ((step & 0xFFFF) == 0) return TC_STEP_ZERO;
  int32_t date, time;
  split(when, &date, &time);
  QMX_Status s = check_date(date);
  if (s != TC_OK) return s;
  TcStationRecord st;
  int reference;
  if ((s = load(ctx, sv, 1, &st, &reference)) != TC_OK) return s;
  s = tc_NOAACurrents(&st, reference, date, time, span_hours, step, out, &ctx->scratch);
  if (s != TC_OK) return s;
  // The count follows from the same span and step as the series, so out needs room for that many
  // records.
  tc_FinishCurrents(ctx->variation, out, tc_SeriesCount(span_hours, step));
  return TC_OK;
}

QMX_Status tc_DailyCurrentsByRecord(TcContext *ctx, const TcServiceRecord *sv, int32_t date, CurrentValue out[11])
{
  QMX_Status s = check_date(date);
  if (s != TC_OK) return s;
  // Unlike the daily tides, the slots are cleared before the record is checked, so
  // TC_NO_CURRENT_ITEM still comes with eleven slots of kind 8.
  for (int i = 0; i < 11; ++i) out[i] = {8, 0, 0.0, 0.0};
  if (sv->record == nullptr || sv->length == 0) return TC_NO_CURRENT_ITEM;
  TcStationRecord st;
  int reference;
  if ((s = load(ctx, sv, 1, &st, &reference)) != TC_OK) return s;
  s = tc_NOAADailyCurrents(&st, reference, date, out, &ctx->scratch);
  if (s != TC_OK) return s;
  tc_FinishCurrents(ctx->variation, out, 11);
  return TC_OK;
}

// ---- sun and moon ------------------------------------------------------------

namespace {

int32_t time_of_day(int64_t utc, int32_t offset)
{
  int32_t d, t;
  // An instant that cannot be converted gives 0, which is also midnight, so callers go by the
  // status and not by the time.
  if (utc < 0 || utc > 0x7FFFFFFF || ut_time2date((int32_t)utc, &d, &t, offset) != UT_TIME_OK) return 0;
  return t;
}

// Searches from `start` for an event of the wanted kind at or after it
// within the day of t0; false when there is none.
bool find_sun_event(int64_t t0, int64_t start, int wanted, double lat, double lon, int32_t offset, int32_t *out,
                    int64_t *found)
{
  int64_t t = start, previous = 0;
  // Starting with the opposite kind keeps the start instant itself from passing as an event before
  // the first search.
  int kind = 1 - wanted;
  for (;;) {
    if (kind == wanted && t >= start && previous != 0) {
      *found = t;
      return true;
    }
    tc_next_sun_event(&t, lat, lon, 1, &kind);
    *out = time_of_day(t, offset);
    // Ends the walk once events lie more than 24 hours after t0, or when the search no longer
    // moves on and would loop for ever. out has been written by then, so on false it holds the
    // time of a rejected event.
    if (t > t0 + 86400 || t == previous) return false;
    previous = t;
  }
}

}  // namespace

QMX_Status tc_GetSunriseSunset(int32_t offset, int32_t date, double latitude, double longitude, int32_t *rise,
                               int32_t *set)
{
  int32_t s0;
  if (ut_date2time(offset, date, 0, &s0) != UT_TIME_OK) return TC_BAD_DATE;
  int64_t t0 = s0, risen = 0, gone = 0;
  bool has_rise = find_sun_event(t0, t0, 1, latitude, longitude, offset, rise, &risen);
  // The set is looked for from the sunrise on, but the limit stays 24 hours after midnight.
  // Without a sunrise the search starts at midnight.
  bool has_set = find_sun_event(t0, has_rise ? risen : t0, 0, latitude, longitude, offset, set, &gone);
  if (!has_rise && !has_set) return TC_NO_SUN_EVENT;
  if (!has_rise) return TC_NO_SUNRISE;
  return has_set ? (QMX_Status)TC_OK : (QMX_Status)TC_NO_SUNSET;
}

QMX_Status tc_GetMoonriseMoonset(int32_t offset, int32_t date, double latitude, double longitude, int32_t *rise,
                                 int32_t *set)
{
  int32_t s0;
  if (ut_date2time(offset, date, 0, &s0) != UT_TIME_OK) return TC_BAD_DATE;
  int64_t e1 = s0, e2;
  int k1, k2;
  QMX_Status s = tc_next_moon_event(&e1, latitude, longitude, 1, &k1);
  if (s != TC_OK) return s;
  // The second search continues from the first event. The second one's kind then sorts the pair: 1
  // makes it the rise and the first the set.
  e2 = e1;
  if ((s = tc_next_moon_event(&e2, latitude, longitude, 1, &k2)) != TC_OK) return s;
  int64_t r = k2 == 1 ? e2 : e1, t = k2 == 1 ? e1 : e2;
  int32_t rd, rt, sd, st;
  // The instants are 64-bit, so this test has to come before they are narrowed to 32 bits below.
  if (r > 0x7FFFFFFF || t > 0x7FFFFFFF) return TC_BAD_DATE;
  if (ut_time2date((int32_t)r, &rd, &rt, offset) != UT_TIME_OK) return TC_BAD_DATE;
  if (ut_time2date((int32_t)t, &sd, &st, offset) != UT_TIME_OK) return TC_BAD_DATE;
  *rise = rt;
  *set = st;
  bool rise_other = rd / 10000 != date / 10000, set_other = sd / 10000 != date / 10000;
  if (rise_other && set_other) return TC_MOON_BOTH_OTHER_DAY;
  if (rise_other) return TC_MOONRISE_OTHER_DAY;
  if (set_other) return TC_MOONSET_OTHER_DAY;
  return TC_OK;
}

namespace {

// The local date and time go to UTC for the search, and the phase found comes back through the
// same offset into when. That is written last, so an earlier failure leaves it unchanged.
QMX_Status moon_phase(int32_t offset, ut_DateTime *when, int *kind, bool next)
{
  int32_t date, time;
  split(*when, &date, &time);
  QMX_Status s = check_date(date);
  if (s != TC_OK) return s;
  int32_t utc;
  if (ut_date2time(offset, date, time, &utc) != UT_TIME_OK) return TC_BAD_DATE;
  int64_t instant;
  s = next ? TC_next_moon_phase(utc, &instant, kind) : TC_previous_moon_phase(utc, &instant, kind);
  if (s != TC_OK) return s;
  int32_t d, t;
  if (instant > 0x7FFFFFFF || ut_time2date((int32_t)instant, &d, &t, offset) != UT_TIME_OK) return TC_BAD_DATE;
  if (ut_mkdatetime(when, d, t) != 0) return TC_BAD_DATE;
  return TC_OK;
}

}  // namespace

QMX_Status tc_GetNextMoonPhase(int32_t offset, ut_DateTime *when, int *kind)
{
  return moon_phase(offset, when, kind, true);
}

QMX_Status tc_GetPrevMoonPhase(int32_t offset, ut_DateTime *when, int *kind)
{
  return moon_phase(offset, when, kind, false);
}

QMX_Status tc_GetMoonPhase(int32_t offset, ut_DateTime when, int *kind)
{
  // when is a copy here, so the phase's instant is dropped and the caller gets just the kind of
  // the previous phase.
  return moon_phase(offset, &when, kind, false);
}
