// Harmonic station records: reading, unit conversion and missing values.
#include "tides/stations/tc_station.h"

#include "chart/ports/sx_services.h"

#include <cmath>
#include <cstring>

namespace {

// Bytes before the constituent pairs of a tide record: the meridian at 2, four heights from 16 and
// the mean level at 32, so the pairs start at 36.
constexpr int kHeadTide = 36;
// A current record keeps its flood direction at 20, its ebb direction at 36 and the first mean at
// 40; the pairs follow at 44.
constexpr int kHeadCurrent = 44;

uint16_t read_u16(const uint8_t *p) { return (uint16_t)(p[0] | p[1] << 8); }

// The stored meridian is a signed count of minutes: bytes D4 FE read as -300 and give -18000
// seconds.
int32_t meridian_seconds(const uint8_t *rec) { return (int16_t)read_u16(rec + 2) * 60; }

// Reads `count` constituent pairs at p into terms; amplitude 0 adds no term.
QMX_Status read_pairs(const uint8_t *p, int count, double factor, TcTerm *terms, int *added)
{
  int n = 0;
  // A pair's position is its constituent number, so a skipped pair still advances i and the terms
  // after it keep their numbers. The caller has to limit count to TC_MAX_TERMS first, as nothing
  // here checks the room in terms.
  for (int i = 0; i < count; ++i, p += 8) {
    double amplitude = tc_ReadFloat(p), phase = tc_ReadFloat(p + 4);
    // This test precedes the table check, so empty pairs past the last known constituent are
    // accepted as padding. It also means that a missing phase matters only where there is an
    // amplitude.
    if (IsNaF(amplitude) || amplitude == 0.0) continue;
    // A constituent number beyond the table names no constituent.
    if (i >= TC_CONSTITUENTS) return TC_BAD_FORMAT;
    if (IsNaF(phase)) return TC_NO_DATA;
    double a = amplitude * factor;
    // The amplitude is stored in 16 bits with its fraction cut off: 1.5 m times 1000 becomes 1500,
    // and more than 65535 units is refused rather than wrapped.
    if (a < 0 || a > 65535.0) return TC_BAD_FORMAT;
    // A phase is an angle: whole turns beyond it change nothing.
    terms[n++] = {tc_ToFixed(std::fmod(phase, 360.0) / 360.0), (uint16_t)a, (uint16_t)i};
  }
  *added = n;
  return TC_OK;
}

}  // namespace

double tc_MissingValue()
{
  double d;
  std::memset(&d, 0xFF, sizeof d);
  return d;
}

// The mark is a NaN and so never equals itself; only a comparison of the bits finds it. Any other
// NaN does not count as missing.
bool IsNaF(double value)
{
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits == ~0ULL;
}

double tc_ReadFloat(const uint8_t *p)
{
  uint32_t bits = (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
  int exponent = (int)((bits >> 23) & 0xFF);
  if (exponent == 0) return 0.0;
  // Accepted magnitudes run from 2^-32 to just below 2^33. Infinities, NaNs and the all-FF bytes
  // have exponent field 255, unbiased 128, and become the mark here, so callers get either the
  // mark or a finite number.
  if (exponent - 127 < -32 || exponent - 127 > 32) return tc_MissingValue();
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return (double)f;
}

// Rounds to the nearest step, halves away from zero: 0.5 gives 32768 and -0.5 gives -32768. The
// caller makes sure that the scaled value fits 32 bits.
int32_t tc_ToFixed(double x) { return (int32_t)(x > 0 ? x * 65536.0 + 0.5 : x * 65536.0 - 0.5); }

// Has to run before each load: the loaders read local_offset from the record and set subordinate
// without ever clearing it, so a reused record would otherwise keep its old corrections.
void tc_InitGlobalsStruct(TcStationRecord *r, int32_t local_offset)
{
  std::memset(r, 0, sizeof *r);
  r->local_offset = local_offset;
  r->hw_time = r->hw_ratio = r->hw_height = tc_MissingValue();
  r->lw_time = r->lw_ratio = r->lw_height = tc_MissingValue();
}

QMX_Status tc_NOAATideRecordLoad(TcStationRecord *r, const uint8_t *ref, uint32_t ref_length, uint16_t ref_format,
                                 const uint8_t *sub, uint32_t sub_length)
{
  if (sub != nullptr) {
    // The meridian and six 4-byte values from offset 4 end at byte 28.
    if (sub_length < 28) return TC_BAD_FORMAT;
    if ((ref_format >> 4) != 0) return TC_WRONG_REFERENCE;
    r->subordinate = 1;
    r->meridian = meridian_seconds(sub);
    r->hw_time = tc_ReadFloat(sub + 4);
    r->hw_ratio = tc_ReadFloat(sub + 8);
    r->hw_height = tc_ReadFloat(sub + 12);
    r->lw_time = tc_ReadFloat(sub + 16);
    r->lw_ratio = tc_ReadFloat(sub + 20);
    r->lw_height = tc_ReadFloat(sub + 24);
  }
  if (ref_length < (uint32_t)kHeadTide) return TC_BAD_FORMAT;
  double factor = (ref_format & 3) == 1 ? 304.8 : 1000.0;
  // A trailing piece shorter than a pair is ignored: 52 to 59 bytes all give 2 pairs.
  int count = (int)((ref_length - kHeadTide) / 8);
  if (count > TC_MAX_TERMS) return TC_TOO_MANY_CONSTITUENTS;
  r->format = ref_format;
  r->ref_meridian = meridian_seconds(ref);
  if (sub == nullptr) r->meridian = r->ref_meridian;
  for (int i = 0; i < 4; ++i) r->heights[i] = tc_ReadFloat(ref + 16 + 4 * i) * factor;
  double mean = tc_ReadFloat(ref + 32);
  if (IsNaF(mean)) return TC_NO_DATA;
  r->mean = mean * factor;
  // The mean level is added as a 16.16 fixed-point value.
  if (!tc_FitsInt(r->mean * TC_ONE)) return TC_BAD_FORMAT;
  int added = 0;
  QMX_Status st = read_pairs(ref + kHeadTide, count, factor, r->terms, &added);
  if (st != TC_OK) return st;
  // The component refers to the terms inside this same record, so a plain copy of the record would
  // still point into the original.
  r->tide.h = {(int32_t)r->mean, added, r->terms, r->ref_meridian};
  // Both offsets are in seconds from UTC: a user at +3600 and a reference at -18000 give a shift
  // of 21600.
  r->tide.shift = r->local_offset - r->ref_meridian;
  if (r->subordinate) {
    // A value that cannot be converted counts as missing, as the mark does.
    auto seconds = [](double minutes) {
      return IsNaF(minutes) || !tc_FitsInt(minutes * 60.0) ? 0 : (int32_t)(minutes * 60.0);
    };
    auto fixed = [](double v) { return IsNaF(v) || !tc_FitsInt(v * 65536.0) ? 0 : tc_ToFixed(v); };
    // Rounds to the nearest millimetre: -0.1 m becomes -100, and 0.3 ft, 91.44 mm, becomes 91.
    auto mm = [factor](double v) {
      const double x = v * factor + (v >= 0 ? 0.5 : -0.5);
      return IsNaF(v) || !tc_FitsInt(x) ? 0 : (int32_t)(int16_t)(int32_t)x;
    };
    // Missing corrections turn into 0 in this structure, while the hw_ and lw_ fields keep the
    // mark. Completeness can therefore be judged only from those fields.
    TcSecondary &s = r->secondary_tide.s;
    s = {};
    s.primary = &r->tide.h;
    s.high_time = seconds(r->hw_time);
    s.high_height = mm(r->hw_height);
    s.high_ratio = fixed(r->hw_ratio);
    s.low_time = seconds(r->lw_time);
    s.low_height = mm(r->lw_height);
    s.low_ratio = fixed(r->lw_ratio);
    s.meridian = r->meridian;
    // The corrected station uses its own meridian here, which may differ from the reference's.
    r->secondary_tide.shift = r->local_offset - r->meridian;
  }
  return TC_OK;
}

namespace {

uint16_t minutes_of_arc(double deg)
{
  if (IsNaF(deg)) deg = 0.0;
  // Brings any angle into one turn, negative ones included: -90 becomes 270, or 16200 minutes.
  deg -= 360.0 * std::floor(deg / 360.0);
  uint32_t m = (uint32_t)(deg * 60.0 + 0.5);
  // Rounding can reach a full turn, which must read as 0: 359.995 degrees rounds to 21600 minutes.
  return (uint16_t)(m >= 21600 ? m - 21600 : m);
}

// A current station; `minor` holds a rotary record's second component (its
// mean, then its pairs), null to take it from the record itself.
QMX_Status load_current(TcStationRecord *r, const uint8_t *ref, uint32_t ref_length, uint16_t ref_format,
                        const uint8_t *minor, const uint8_t *sub, uint32_t sub_length)
{
  uint32_t kind = ref_format & 0x0C;
  if (kind == 0x04) return TC_BAD_FORMAT;
  bool rotary = kind != 0;
  if (sub != nullptr) {
    if (sub_length < 28) return TC_BAD_FORMAT;
    if ((ref_format >> 4) != 0) return TC_WRONG_REFERENCE;
    r->subordinate = 1;
    r->meridian = meridian_seconds(sub);
    // The mark is passed through untouched so that tc_CurrentSubordinateComplete can still find it
    // after the change to seconds.
    auto seconds = [](double m) { return IsNaF(m) ? m : m * 60.0; };
    r->slack_flood_time = seconds(tc_ReadFloat(sub + 4));
    r->flood_time = seconds(tc_ReadFloat(sub + 8));
    r->slack_ebb_time = seconds(tc_ReadFloat(sub + 12));
    r->ebb_time = seconds(tc_ReadFloat(sub + 16));
    r->flood_ratio = tc_ReadFloat(sub + 20);
    r->ebb_ratio = tc_ReadFloat(sub + 24);
    // The directions are optional: a record too short to hold one, or holding the mark, gives 0
    // and is not refused.
    r->flood_direction = sub_length >= 48 ? tc_ReadFloat(sub + 44) : 0.0;
    r->ebb_direction = sub_length >= 64 ? tc_ReadFloat(sub + 60) : 0.0;
    if (IsNaF(r->flood_direction)) r->flood_direction = 0.0;
    if (IsNaF(r->ebb_direction)) r->ebb_direction = 0.0;
  }
  uint32_t head = rotary ? 48 : kHeadCurrent;
  if (ref_length < head) return TC_BAD_FORMAT;
  double factor = (ref_format & 3) == 2 ? 100.0 : 1000.0;
  // A rotary constituent takes 8 bytes in each component. With 112 bytes, (112 - 48) / 16 gives 4
  // constituents; the second mean then lies at 44 + 32 = 76 and its pairs at 80.
  uint32_t count = (ref_length - head) / (rotary ? 16 : 8);
  if (count > (uint32_t)TC_MAX_TERMS) return TC_TOO_MANY_CONSTITUENTS;
  r->format = ref_format;
  r->ref_meridian = meridian_seconds(ref);
  if (sub == nullptr) r->meridian = r->ref_meridian;
  double mean = tc_ReadFloat(ref + 40);
  if (IsNaF(mean)) return TC_NO_DATA;
  r->mean = mean * factor;
  int added = 0;
  QMX_Status st = read_pairs(ref + kHeadCurrent, (int)count, factor, r->terms, &added);
  if (st != TC_OK) return st;
  uint16_t flood = minutes_of_arc(tc_ReadFloat(ref + 20)), ebb = minutes_of_arc(tc_ReadFloat(ref + 36));
  int32_t square_root = (ref_format & 3) == 2 ? 1 : 0;
  int32_t shift = r->local_offset - r->ref_meridian;
  if (!tc_FitsInt(r->mean * TC_ONE)) return TC_BAD_FORMAT;
  r->current.c = {{(int32_t)r->mean, added, r->terms, r->ref_meridian}, flood, ebb, square_root};
  r->current.shift = shift;
  if (rotary) {
    // Without a separate minor, ref must hold the whole record, as the second component is read
    // straight after the first one's pairs.
    if (minor == nullptr) minor = ref + kHeadCurrent + 8 * count;
    double minor_mean = tc_ReadFloat(minor);
    if (IsNaF(minor_mean)) return TC_NO_DATA;
    if (!tc_FitsInt(minor_mean * factor * TC_ONE)) return TC_BAD_FORMAT;
    int minor_added = 0;
    // The second component fills the upper half of terms, so the two never overwrite each other.
    st = read_pairs(minor + 4, (int)count, factor, r->terms + TC_MAX_TERMS, &minor_added);
    if (st != TC_OK) return st;
    r->minor.c = {{(int32_t)(minor_mean * factor), minor_added, r->terms + TC_MAX_TERMS, r->ref_meridian},
                  flood,
                  ebb,
                  square_root};
    r->minor.shift = shift;
    // Kind 0x0C passes the flood direction as the axis of the first component, 0x08 passes 0. The
    // rotary refers to both components inside this record.
    r->rotary.r = {&r->current.c, &r->minor.c, kind == 0x0C ? flood : 0u, flood, ebb};
    r->rotary.shift = shift;
  }
  if (r->subordinate) {
    // A value that cannot be converted counts as missing, as the mark does.
    auto seconds = [](double v) { return IsNaF(v) || !tc_FitsInt(v) ? 0 : (int32_t)v; };
    auto fixed = [](double v) { return IsNaF(v) || !tc_FitsInt(v * 65536.0) ? 0 : tc_ToFixed(v); };
    TcSecondary &s = r->secondary_current.s;
    s = {};
    s.primary = &r->current.c.h;
    s.high_time = seconds(r->flood_time);
    s.high_ratio = fixed(r->flood_ratio);
    s.low_time = seconds(r->ebb_time);
    s.low_ratio = fixed(r->ebb_ratio);
    s.slack_flood_time = seconds(r->slack_flood_time);
    s.slack_ebb_time = seconds(r->slack_ebb_time);
    s.meridian = r->meridian;
    s.current = &r->current.c;
    s.rotary = rotary ? &r->rotary.r : nullptr;
    s.flood_direction = minutes_of_arc(r->flood_direction);
    s.ebb_direction = minutes_of_arc(r->ebb_direction);
    r->secondary_current.shift = r->local_offset - r->meridian;
  }
  return TC_OK;
}

// Reads a service record into the context's record buffer.
QMX_Status read_record(SerrindexContext *ctx, int32_t item, uint32_t entry, uint32_t *got)
{
  uint32_t length = 0;
  // The service stores a byte count and then the data, so the address of the count is passed while
  // the size covers the data alone. The count may be below the record's full length, which callers
  // must check.
  QMX_Status s = sx_GetPortServiceData(ctx, item, entry, &length, &ctx->tide.recordCount, SX_TIDE_RECORD_BYTES);
  *got = ctx->tide.recordCount;
  return s;
}

// For a subordinate station (reference entry non-zero): its record copied
// aside, then the reference's entry, format and length in place of its own.
QMX_Status read_subordinate(SerrindexContext *ctx, int32_t item, uint32_t *entry, uint32_t reference, uint8_t *sub,
                            uint32_t *sub_length, uint32_t *format, uint32_t *length)
{
  if (reference == 0) return TC_OK;
  uint32_t got = 0;
  QMX_Status s = read_record(ctx, item, *entry, &got);
  if (s != QMX_SUCCESS) return s;
  *sub_length = got < 64 ? got : 64;
  // The copy is needed because the caller next reads the reference into the same record buffer.
  std::memcpy(sub, ctx->tide.record, *sub_length);
  uint32_t word = 0, ref_reference = 0;
  s = sx_GetPortServiceDataInfo(ctx, item, reference, format, length, &word, &ref_reference);
  if (s != QMX_SUCCESS) return s;
  // A reference has to be a method 0 station itself; entry is replaced only after this check.
  if ((*format >> 4) != 0) return TC_WRONG_REFERENCE;
  *entry = reference;
  return TC_OK;
}

}  // namespace

QMX_Status tc_NOAACurrentRecordLoad(TcStationRecord *r, const uint8_t *ref, uint32_t ref_length, uint16_t ref_format,
                                    const uint8_t *sub, uint32_t sub_length)
{
  return load_current(r, ref, ref_length, ref_format, nullptr, sub, sub_length);
}

QMX_Status tc_NOAATideDataLoad(TcStationRecord *r, SerrindexContext *ctx, int32_t item, uint32_t entry,
                               uint32_t reference, uint32_t length, uint16_t *format)
{
  uint8_t sub[64];
  // Work goes on in a local format word, so the caller's stays as it was on any failure.
  uint32_t sub_length = 0, fmt = *format;
  QMX_Status s = read_subordinate(ctx, item, &entry, reference, sub, &sub_length, &fmt, &length);
  if (s != TC_OK) return s;
  uint32_t got = 0;
  if ((s = read_record(ctx, item, entry, &got)) != QMX_SUCCESS) return s;
  // A record longer than the buffer holds more constituents than allowed.
  if (length > got) return length >= 36 + 8 * (TC_MAX_TERMS + 1) ? TC_TOO_MANY_CONSTITUENTS : TC_BAD_FORMAT;
  // The values are converted into r and nothing in r points to the buffer or to sub, so both may
  // be reused afterwards.
  s = tc_NOAATideRecordLoad(r, ctx->tide.record, length, (uint16_t)fmt, reference != 0 ? sub : nullptr, sub_length);
  if (s == TC_OK) *format = (uint16_t)fmt;
  return s;
}

QMX_Status tc_NOAACurrentDataLoad(TcStationRecord *r, SerrindexContext *ctx, int32_t item, uint32_t entry,
                                  uint32_t reference, uint32_t length, uint16_t *format)
{
  uint8_t sub[64];
  uint32_t sub_length = 0, fmt = *format;
  QMX_Status s = read_subordinate(ctx, item, &entry, reference, sub, &sub_length, &fmt, &length);
  if (s != TC_OK) return s;
  bool rotary = (fmt & 0x0C) != 0;
  uint32_t head = rotary ? 48 : kHeadCurrent;
  // The limits are checked before load_current repeats them, because count sets the place and size
  // of the read into minor below.
  if ((fmt & 0x0C) == 0x04 || length < head) return TC_BAD_FORMAT;
  uint32_t count = (length - head) / (rotary ? 16 : 8);
  if (count > (uint32_t)TC_MAX_TERMS) return TC_TOO_MANY_CONSTITUENTS;
  // The second component of a rotary record is read on its own: the whole
  // record may not fit the record buffer.
  struct {
    uint32_t count;
    uint8_t bytes[4 + 8 * TC_MAX_TERMS];
  } minor{};
  if (rotary) {
    uint32_t start = kHeadCurrent + 8 * count;
    s = sx_GetPortServiceDataOffset(ctx, item, entry, &start, &minor, sizeof minor.bytes);
    if (s != QMX_SUCCESS) return s;
    if (minor.count < 4 + 8 * count) return TC_BAD_FORMAT;
  }
  uint32_t got = 0;
  if ((s = read_record(ctx, item, entry, &got)) != QMX_SUCCESS) return s;
  // Only the first component has to be in the buffer; for a rotary record the rest is already in
  // minor.
  if (got < kHeadCurrent + 8 * count) return TC_BAD_FORMAT;
  // The full length is passed even if the buffer holds less, since load_current derives the same
  // count from it.
  s = load_current(r, ctx->tide.record, length, (uint16_t)fmt, rotary ? minor.bytes : nullptr,
                   reference != 0 ? sub : nullptr, sub_length);
  if (s == TC_OK) *format = (uint16_t)fmt;
  return s;
}

QMX_Status tc_GetGlobalCommonConstituents(SerrindexContext *ctx)
{
  struct {
    uint32_t count;
    uint8_t bytes[12];
  } data{};
  QMX_Status s = sx_GetCommonData(ctx, 0, &data, sizeof data.bytes);
  if (s != QMX_SUCCESS) return s;
  // The words are put together byte by byte, low byte first, whatever the host's byte order: 07 00
  // 00 00 gives 7.
  for (int i = 0; i < 3; ++i)
    ctx->tide.constituentHeader[i] = (uint32_t)data.bytes[4 * i] | (uint32_t)data.bytes[4 * i + 1] << 8 |
                                     (uint32_t)data.bytes[4 * i + 2] << 16 | (uint32_t)data.bytes[4 * i + 3] << 24;
  return TC_OK;
}

bool tc_TideSubordinateComplete(const TcStationRecord *r)
{
  // A correction of 0 counts as present; one mark among the six is enough for false.
  return !IsNaF(r->hw_time) && !IsNaF(r->hw_ratio) && !IsNaF(r->hw_height) && !IsNaF(r->lw_time) &&
         !IsNaF(r->lw_ratio) && !IsNaF(r->lw_height);
}

bool tc_CurrentSubordinateComplete(const TcStationRecord *r)
{
  // The directions are left out, as a missing one was already replaced by 0 on loading.
  return !IsNaF(r->slack_flood_time) && !IsNaF(r->flood_time) && !IsNaF(r->slack_ebb_time) && !IsNaF(r->ebb_time) &&
         !IsNaF(r->flood_ratio) && !IsNaF(r->ebb_ratio);
}
