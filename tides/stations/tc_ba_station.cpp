// Admiralty-type station records: reading, units and the parameters of a date.
#include "tides/stations/tc_ba_station.h"

#include <cmath>
#include <cstring>

#include "chart/ports/sx_services.h"
#include "kernel/utilities/ut_calendar.h"
#include "tides/stations/tc_interface.h"
#include "tides/stations/tc_station.h"

namespace {

// Decodes port and stream records from raw bytes into doubles, then reduces a port's record to the
// integer parameters of one date. The database loaders share the tide buffer in the context, so a
// secondary port's bytes are copied out before its standard port is read. A record has to go
// through tc_BAInitTideRecord before a load, since the loads set the month bits and the secondary
// flag but never clear them. tc_GetTideParamByDate then picks the month's values and, for a
// varying mean level, consults the moon's phases.
constexpr uint32_t kShortLength = 84;        // through the sixth constituent
constexpr uint32_t kShortMonthly = 84 + 48;  // with the thirteenth parameter by month
constexpr uint32_t kSecondaryLength = 64;
constexpr uint32_t kStreamLength = 8 + 13 * 13;

// Low byte first; the cast restores the sign, so C4 FF reads as -60.
int16_t read_s16(const uint8_t *p) { return (int16_t)(p[0] | p[1] << 8); }

int method(uint16_t format) { return format >> 4; }

double zero_if_missing(double v) { return IsNaF(v) ? 0.0 : v; }

// Groups 9-12 (the fifth and sixth constituents) read missing values as 0.
bool optional_group(int g) { return g >= 9 && g <= 12; }

QMX_Status read_head(TcBATideRecord *r, const uint8_t *p, uint32_t length, uint16_t format)
{
  // 36 bytes cover the four levels at 16-31 and the short form's mean level at 32-35.
  if (length < 36) return TC_BAD_FORMAT;
  r->format = format;
  r->meridian = read_s16(p + 2) * 60;
  double feet = (format & 3) == 1 ? 0.3048 : 1.0;
  // Missing levels pass through unscaled, which keeps their mark intact.
  for (int i = 0; i < 4; ++i) {
    double v = tc_ReadFloat(p + 16 + 4 * i);
    r->levels[i] = IsNaF(v) ? v : v * feet;
  }
  return TC_OK;
}

QMX_Status read_short(TcBATideRecord *r, const uint8_t *p, uint32_t length)
{
  // Lengths 84-88 hold no monthly table and 132 or more hold a whole one; 89-131 would cut it off.
  if (length < kShortLength || (length > 88 && length < kShortMonthly)) return TC_BAD_FORMAT;
  r->values[TC_BA_MEAN_LEVEL][0] = tc_ReadFloat(p + 32);
  for (int g = 1; g <= 12; ++g) {
    double v = tc_ReadFloat(p + 36 + 4 * (g - 1));
    r->values[g][0] = optional_group(g) ? zero_if_missing(v) : v;
  }
  if (length > 88) {
    for (int m = 0; m < 12; ++m) r->values[TC_BA_THIRTEENTH][m] = tc_ReadFloat(p + 84 + 4 * m);
    // The bit makes group_value read the month's own slot; without it each month would get the
    // first one's value.
    r->monthly |= 1u << TC_BA_THIRTEENTH;
  }
  return TC_OK;
}

QMX_Status read_standard_port(TcBATideRecord *r, const uint8_t *p, uint32_t length, uint16_t format)
{
  int m = method(format);
  if (m != 8 && m != 9 && m != 2) return TC_BAD_FORMAT;
  QMX_Status s = read_head(r, p, length, format);
  if (s != TC_OK) return s;
  return m == 8 ? read_short(r, p, length) : tc_BAExtraTideDataLoad(r, p, length);
}

// A group's value for month m (1-12).
double group_value(const TcBATideRecord *r, int g, int m)
{
  return (r->monthly & (1u << g)) ? r->values[g][m - 1] : r->values[g][0];
}

}  // namespace

void tc_BAInitTideRecord(TcBATideRecord *r, int32_t local_offset)
{
  std::memset(r, 0, sizeof *r);
  r->local_offset = local_offset;
}

QMX_Status tc_BAExtraTideDataLoad(TcBATideRecord *r, const uint8_t *p, uint32_t length)
{
  // A group is a count byte and that many 4-byte floats, so twelve values take 49 bytes and an
  // empty group one. Slots beyond the count keep what they held, zero after tc_BAInitTideRecord.
  uint32_t at = 32;
  for (int g = 0; g < TC_BA_GROUPS; ++g) {
    // Only the last group may be absent, and it then counts as zero.
    if (g == TC_BA_THIRTEENTH && at >= length) {
      for (double &v : r->values[g]) v = 0.0;
      break;
    }
    // A count above twelve months, or a group that runs past the record,
    // is bad card data.
    if (at >= length) return TC_BAD_FORMAT;
    uint32_t n = p[at];
    if (n > 12 || at + 1 + 4 * n > length) return TC_BAD_FORMAT;
    for (uint32_t k = 0; k < n; ++k) {
      double v = tc_ReadFloat(p + at + 1 + 4 * k);
      r->values[g][k] = optional_group(g) ? zero_if_missing(v) : v;
    }
    if (n >= 2) r->monthly |= (uint16_t)(1u << g);
    at += 1 + 4 * n;
  }
  return TC_OK;
}

QMX_Status tc_BATideRecordLoad(TcBATideRecord *r, const uint8_t *ref, uint32_t ref_length, uint16_t ref_format,
                               const uint8_t *sub, uint32_t sub_length)
{
  if (sub != nullptr) {
    if (method(ref_format) != 8 && method(ref_format) != 9) return TC_WRONG_REFERENCE;
    // Either the bare 64 bytes or at least 112, with twelve monthly corrections; a partial table
    // is refused.
    if (sub_length < kSecondaryLength || (sub_length > kSecondaryLength && sub_length < kSecondaryLength + 48))
      return TC_BAD_FORMAT;
    r->secondary = 1;
    r->secondary_meridian = read_s16(sub + 2) * 60;
    for (int i = 0; i < 4; ++i) {
      double t = tc_ReadFloat(sub + 16 + 8 * i), d = tc_ReadFloat(sub + 20 + 8 * i);
      r->standard_times[i] = IsNaF(t) ? t : t * 60.0;
      r->time_differences[i] = IsNaF(d) ? d : d * 60.0;
    }
    // The unit of the height differences comes from the standard port's format word, not the
    // secondary port's own.
    double feet = (ref_format & 3) == 1 ? 0.3048 : 1.0;
    for (int i = 0; i < 4; ++i) {
      double h = tc_ReadFloat(sub + 48 + 4 * i);
      r->height_differences[i] = IsNaF(h) ? h : h * feet;
    }
    if (sub_length > kSecondaryLength)
      for (int m = 0; m < 12; ++m) r->correction[m] = tc_ReadFloat(sub + 64 + 4 * m);
  }
  return read_standard_port(r, ref, ref_length, ref_format);
}

QMX_Status tc_BAStreamRecordLoad(TcBAStreamRecord *st, const uint8_t *p, uint32_t length)
{
  if (length < kStreamLength) return TC_BAD_FORMAT;
  st->offset = read_s16(p + 2);
  // An entry is 13 packed bytes: hour 1, direction 2, spring rate 4, field 2, neap rate 4. The
  // thirteenth ends at byte 177, which is kStreamLength.
  for (int i = 0; i < 13; ++i) {
    const uint8_t *e = p + 8 + 13 * i;
    TcBAStreamEntry &x = st->entries[i];
    x = {(double)(int8_t)e[0], (double)read_s16(e + 1), tc_ReadFloat(e + 3), (double)read_s16(e + 7),
         tc_ReadFloat(e + 9)};
    if (x.direction < 0 || IsNaF(x.spring) || IsNaF(x.neap)) return TC_NO_DATA;
  }
  return TC_OK;
}

namespace {

QMX_Status read_into_buffer(SerrindexContext *ctx, int32_t item, uint32_t entry, uint32_t *got)
{
  uint32_t length = 0;
  QMX_Status s = sx_GetPortServiceData(ctx, item, entry, &length, &ctx->tide.recordCount, SX_TIDE_RECORD_BYTES);
  *got = ctx->tide.recordCount;
  return s;
}

}  // namespace

QMX_Status tc_BATideDataLoad(TcBATideRecord *r, SerrindexContext *ctx, int32_t item, uint32_t entry, uint32_t reference,
                             uint32_t length, uint16_t *format)
{
  uint8_t sub[kSecondaryLength + 48];
  uint32_t sub_length = 0, fmt = *format, got = 0;
  QMX_Status s;
  r->secondary_format = *format;
  if (reference != 0) {
    if ((s = read_into_buffer(ctx, item, entry, &got)) != QMX_SUCCESS) return s;
    // The cap of 112 bytes is as much as tc_BATideRecordLoad reads from a secondary port.
    sub_length = got < sizeof sub ? got : (uint32_t)sizeof sub;
    std::memcpy(sub, ctx->tide.record, sub_length);
    uint32_t word = 0, ref_reference = 0;
    // From here fmt and length describe the standard port, replacing the caller's values.
    s = sx_GetPortServiceDataInfo(ctx, item, reference, &fmt, &length, &word, &ref_reference);
    if (s != QMX_SUCCESS) return s;
    entry = reference;
  }
  if ((s = read_into_buffer(ctx, item, entry, &got)) != QMX_SUCCESS) return s;
  if (got < length) return TC_BAD_FORMAT;
  s = tc_BATideRecordLoad(r, ctx->tide.record, length, (uint16_t)fmt, reference != 0 ? sub : nullptr, sub_length);
  // The caller's format becomes the standard port's word only on success; the original stays in
  // secondary_format.
  if (s == TC_OK) *format = (uint16_t)fmt;
  return s;
}

QMX_Status tc_BACurrentDataLoad(TcBATideRecord *tide, TcBAStreamRecord *stream, SerrindexContext *ctx, int32_t item,
                                uint32_t entry, int32_t tide_item_code, uint32_t standard_entry, uint32_t length,
                                uint16_t *)
{
  // The database's global constituent data comes first.
  QMX_Status s = tc_GetGlobalCommonConstituents(ctx);
  if (s != TC_OK) return s;
  uint32_t got = 0;
  if ((s = read_into_buffer(ctx, item, entry, &got)) != QMX_SUCCESS) return s;
  if (s != QMX_SUCCESS) return s;
  if ((s = tc_BAStreamRecordLoad(stream, ctx->tide.record, got < length ? got : length)) != TC_OK) return s;
  if (standard_entry == 0) return TC_OK;
  int32_t tide_item = 0;
  if ((s = sx_GetItemId(ctx, tide_item_code, &tide_item)) != QMX_SUCCESS) return s;
  uint32_t fmt = 0, tide_length = 0, word = 0, reference = 0;
  s = sx_GetPortServiceDataInfo(ctx, tide_item, standard_entry, &fmt, &tide_length, &word, &reference);
  if (s != QMX_SUCCESS) return s;
  if (method((uint16_t)fmt) != 8 && method((uint16_t)fmt) != 9) return TC_WRONG_REFERENCE;
  uint16_t f = (uint16_t)fmt;
  // Reference 0 loads the port as a standard one, and the format word written back goes to the
  // local f.
  return tc_BATideDataLoad(tide, ctx, tide_item, standard_entry, 0, tide_length, &f);
}

QMX_Status tc_GetTideParamByDate(const TcBATideRecord *r, int32_t date, int32_t time, TcBATideParams *p)
{
  // DDMMYY: 150724 % 10000 is 724, and 724 / 100 is month 7.
  int m = (date % 10000) / 100;
  if (m < 1 || m > 12) return TC_BAD_DATE;
  p->meridian = r->meridian;
  p->shift = r->local_offset - r->meridian;
  double mean;
  // A mean-level group of two or more values is read as a spring-neap table, not as months.
  if (r->monthly & (1u << TC_BA_MEAN_LEVEL)) {
    QMX_Status s = tc_BA_Mean_Level(r->meridian, date, time, r->values[TC_BA_MEAN_LEVEL], &mean);
    if (s != TC_OK) return s;
  } else {
    mean = group_value(r, TC_BA_MEAN_LEVEL, m);
  }
  if (IsNaF(mean)) return TC_NO_DATA;
  if (!tc_FitsInt(mean * 1000.0)) return TC_BAD_FORMAT;
  // Thousandths, cut toward zero: 1.2345 gives 1234.
  p->mean = (int16_t)(int32_t)(mean * 1000.0);
  for (int k = 0; k < 6; ++k) {
    double amplitude = group_value(r, 2 + 2 * k, m);
    if (IsNaF(amplitude)) return TC_NO_DATA;
    if (!tc_FitsInt(amplitude * 1000.0)) return TC_BAD_FORMAT;
    p->constituents[k].amplitude = (uint16_t)(int32_t)(amplitude * 1000.0);
    p->constituents[k].phase = 0;
    // A constituent whose amplitude cuts to zero needs no phase, so a missing phase is an error
    // only when the amplitude counts.
    if (p->constituents[k].amplitude != 0) {
      double phase = group_value(r, 1 + 2 * k, m);
      if (IsNaF(phase)) return TC_NO_DATA;
      // Degrees become a fraction of a circle: 450 wraps to 90 and gives 0.25.
      p->constituents[k].phase = tc_ToFixed(std::fmod(phase, 360.0) / 360.0);
    }
  }
  double thirteenth = group_value(r, TC_BA_THIRTEENTH, m);
  if (IsNaF(thirteenth)) return TC_NO_DATA;
  if (!tc_FitsInt(thirteenth * 1000.0)) return TC_BAD_FORMAT;
  p->thirteenth = (int16_t)(int32_t)(thirteenth * 1000.0);
  return TC_OK;
}

// The subtraction is done in double, where two 32-bit times cannot overflow. Rounding is upward:
// 36 hours give 2 days, -36 hours give -1.
QMX_Status ddays(int32_t offset, int32_t date1, int32_t time1, int32_t date2, int32_t time2, int32_t *days)
{
  int32_t a, b;
  if (ut_date2time(offset, date1, time1, &a) != UT_TIME_OK) return TC_BAD_DATE;
  if (ut_date2time(offset, date2, time2, &b) != UT_TIME_OK) return TC_BAD_DATE;
  *days = (int32_t)std::ceil(((double)a - b) / 86400.0);
  return TC_OK;
}

QMX_Status tc_BA_Mean_Level(int32_t meridian, int32_t date, int32_t time, const double *table, double *level)
{
  ut_DateTime now, previous, next;
  if (ut_mkdatetime(&now, date, time) != 0) return TC_BAD_DATE;
  int kind;
  // The previous and the next spring: new or full moon.
  previous = now;
  QMX_Status s = tc_GetPrevMoonPhase(meridian, &previous, &kind);
  // Kinds 1 and 3 are the quarters; springs and quarters alternate, so one more step back reaches
  // a spring.
  if (s == TC_OK && (kind == 1 || kind == 3)) s = tc_GetPrevMoonPhase(meridian, &previous, &kind);
  if (s != TC_OK) return s;
  next = now;
  s = tc_GetNextMoonPhase(meridian, &next, &kind);
  if (s == TC_OK && (kind == 1 || kind == 3)) s = tc_GetNextMoonPhase(meridian, &next, &kind);
  if (s != TC_OK) return s;
  if (IsNaF(table[0])) return TC_NO_DATA;
  int32_t age = (int32_t)table[0], since, until, d, t, pd, pt, nd, nt;
  ut_getdate(now, &d);
  ut_gettime(now, &t);
  ut_getdate(previous, &pd);
  ut_gettime(previous, &pt);
  ut_getdate(next, &nd);
  ut_gettime(next, &nt);
  if ((s = ddays(meridian, d, t, pd, pt, &since)) != TC_OK) return s;
  if ((s = ddays(meridian, nd, nt, d, t, &until)) != TC_OK) return s;
  // The age delays the cycle: with age 2, springs 5 days ago and the next in 10 give 3 and 12, so
  // a is 3 and table[5] is used. Through the absolute value, a day before the delayed springs
  // counts like a day after.
  since -= age;
  until += age;
  int32_t a = std::abs(since) < until ? std::abs(since) : until;
  // The table has no entry before springs.
  if (a < 0) return TC_NO_DATA;
  // Indexes 2 to 9 hold days 0 to 7; later days share table[1].
  double v = a <= 7 ? table[2 + a] : table[1];
  if (IsNaF(v)) return TC_NO_DATA;
  *level = v;
  return TC_OK;
}
