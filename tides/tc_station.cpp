// Harmonic station records: reading, unit conversion and missing values.
#include "tides/tc_station.h"

#include <cmath>
#include <cstring>

namespace {

// Each reference record is a fixed head followed by eight-byte amplitude and phase pairs, so
// (length - head) / 8 gives the number of pairs. The tide head ends after the mean at byte 32, the
// current head after the mean at byte 40.
constexpr int kHeadTide = 36;
constexpr int kHeadCurrent = 44;

uint16_t read_u16(const uint8_t *p) { return (uint16_t)(p[0] | p[1] << 8); }

// Bytes 2 and 3 hold signed minutes; the int16_t cast keeps negative offsets, so 0xFFC4 reads as
// -60 and gives -3600 seconds.
int32_t meridian_seconds(const uint8_t *rec) { return (int16_t)read_u16(rec + 2) * 60; }

// Reads `count` constituent pairs at p into terms; amplitude 0 adds no term.
QMX_Status read_pairs(const uint8_t *p, int count, double factor, TcTerm *terms, int *added) {
  int n = 0;
  for (int i = 0; i < count; ++i, p += 8) {
    double amplitude = tc_ReadFloat(p), phase = tc_ReadFloat(p + 4);
    // Skipped pairs still advance i, because a pair's position in the record is its constituent
    // number. Testing this before the table limit lets empty pairs beyond the table pass.
    if (IsNaF(amplitude) || amplitude == 0.0) continue;
    // A constituent number beyond the table names no constituent.
    if (i >= TC_CONSTITUENTS) return TC_BAD_FORMAT;
    if (IsNaF(phase)) return TC_NO_DATA;
    double a = amplitude * factor;
    if (a < 0 || a > 65535.0) return TC_BAD_FORMAT;
    // The phase goes from degrees to turns in 16.16 fixed point: 90 degrees is 0.25 turn, stored
    // as 16384. The amplitude loses its fraction; the range check above keeps it within sixteen
    // bits.
    terms[n++] = {tc_ToFixed(phase / 360.0), (uint16_t)a, (uint16_t)i};
  }
  *added = n;
  return TC_OK;
}

}  // namespace

double tc_MissingValue() {
  double d;
  std::memset(&d, 0xFF, sizeof d);
  return d;
}

// The marker is a NaN, which never equals itself, so the bits are compared instead. Only the
// all-ones pattern counts as missing.
bool IsNaF(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits == ~0ULL;
}

double tc_ReadFloat(const uint8_t *p) {
  uint32_t bits = (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
  int exponent = (int)((bits >> 23) & 0xFF);
  if (exponent == 0) return 0.0;
  // Infinities and NaNs have exponent 255 and so end up here as missing too.
  if (exponent - 127 < -32 || exponent - 127 > 32) return tc_MissingValue();
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return (double)f;
}

// Rounds to nearest, since the cast alone would cut towards zero: -0.3 scales to -19660.8, becomes
// -19661.3 and ends as -19661.
int32_t tc_ToFixed(double x) {
  return (int32_t)(x > 0 ? x * 65536.0 + 0.5 : x * 65536.0 - 0.5);
}

void tc_InitGlobalsStruct(TcStationRecord *r, int32_t local_offset) {
  std::memset(r, 0, sizeof *r);
  r->local_offset = local_offset;
  // Only the tide corrections start as missing. The current corrections stay zero, so
  // tc_CurrentSubordinateComplete says something only after a subordinate record has been loaded.
  r->hw_time = r->hw_ratio = r->hw_height = tc_MissingValue();
  r->lw_time = r->lw_ratio = r->lw_height = tc_MissingValue();
}

// Takes corrections from the subordinate record first, then mean and terms from the reference. A
// refusal can come after fields have been set, so the record is usable only after TC_OK.
QMX_Status tc_NOAATideRecordLoad(TcStationRecord *r, const uint8_t *ref, uint32_t ref_length,
                                 uint16_t ref_format, const uint8_t *sub, uint32_t sub_length) {
  if (sub != nullptr) {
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
  // Heights become millimetres: format 1 is in feet (304.8 mm each), the others are scaled by
  // 1000.
  double factor = (ref_format & 3) == 1 ? 304.8 : 1000.0;
  int count = (int)((ref_length - kHeadTide) / 8);
  if (count > TC_MAX_TERMS) return TC_TOO_MANY_CONSTITUENTS;
  r->format = ref_format;
  r->ref_meridian = meridian_seconds(ref);
  if (sub == nullptr) r->meridian = r->ref_meridian;
  for (int i = 0; i < 4; ++i) r->heights[i] = tc_ReadFloat(ref + 16 + 4 * i) * factor;
  double mean = tc_ReadFloat(ref + 32);
  if (IsNaF(mean)) return TC_NO_DATA;
  r->mean = mean * factor;
  int added = 0;
  QMX_Status st = read_pairs(ref + kHeadTide, count, factor, r->terms, &added);
  if (st != TC_OK) return st;
  r->tide.h = {(int32_t)r->mean, added, r->terms, r->ref_meridian};
  r->tide.shift = r->local_offset - r->ref_meridian;
  if (r->subordinate) {
    // Missing corrections count as zero for the prediction, while the hw_ and lw_ fields keep the
    // marker for tc_TideSubordinateComplete.
    auto seconds = [](double minutes) { return IsNaF(minutes) ? 0 : (int32_t)(minutes * 60.0); };
    auto fixed = [](double v) { return IsNaF(v) ? 0 : tc_ToFixed(v); };
    auto mm = [factor](double v) {
      return IsNaF(v) ? 0 : (int32_t)(int16_t)(int32_t)(v * factor + (v >= 0 ? 0.5 : -0.5));
    };
    // This points back into the record itself, so a loaded record must not be copied or moved
    // without setting the pointer again.
    r->secondary_tide.s = {&r->tide.h,          seconds(r->hw_time), mm(r->hw_height),
                           fixed(r->hw_ratio),  seconds(r->lw_time), mm(r->lw_height),
                           fixed(r->lw_ratio),  0,                   0,
                           r->meridian};
    r->secondary_tide.shift = r->local_offset - r->meridian;
  }
  return TC_OK;
}

QMX_Status tc_NOAACurrentRecordLoad(TcStationRecord *r, const uint8_t *ref, uint32_t ref_length,
                                    uint16_t ref_format, const uint8_t *sub, uint32_t sub_length) {
  if ((ref_format & 0x0C) != 0) return TC_BAD_FORMAT;  // rotary stations are not served here
  if (sub != nullptr) {
    if (sub_length < 28) return TC_BAD_FORMAT;
    if ((ref_format >> 4) != 0) return TC_WRONG_REFERENCE;
    r->subordinate = 1;
    r->meridian = meridian_seconds(sub);
    // A missing time is passed through unscaled so that its exact marker bits survive for IsNaF.
    auto seconds = [](double m) { return IsNaF(m) ? m : m * 60.0; };
    r->slack_flood_time = seconds(tc_ReadFloat(sub + 4));
    r->flood_time = seconds(tc_ReadFloat(sub + 8));
    r->slack_ebb_time = seconds(tc_ReadFloat(sub + 12));
    r->ebb_time = seconds(tc_ReadFloat(sub + 16));
    r->flood_ratio = tc_ReadFloat(sub + 20);
    r->ebb_ratio = tc_ReadFloat(sub + 24);
    // The directions lie beyond the required 28 bytes; shorter records get 0.
    r->flood_direction = sub_length >= 48 ? tc_ReadFloat(sub + 44) : 0.0;
    r->ebb_direction = sub_length >= 64 ? tc_ReadFloat(sub + 60) : 0.0;
    if (IsNaF(r->flood_direction)) r->flood_direction = 0.0;
    if (IsNaF(r->ebb_direction)) r->ebb_direction = 0.0;
  }
  if (ref_length < (uint32_t)kHeadCurrent) return TC_BAD_FORMAT;
  // Format 2 also sets square_root below, so scale and flag must change together.
  double factor = (ref_format & 3) == 2 ? 100.0 : 1000.0;
  int count = (int)((ref_length - kHeadCurrent) / 8);
  if (count > TC_MAX_TERMS) return TC_TOO_MANY_CONSTITUENTS;
  r->format = ref_format;
  r->ref_meridian = meridian_seconds(ref);
  if (sub == nullptr) r->meridian = r->ref_meridian;
  auto minutes_of_arc = [](double deg) {
    if (IsNaF(deg)) deg = 0.0;
    // Wraps into 0-360 first, so -90 gives 270 and 16200. Rounding can still reach a full circle:
    // 359.995 gives 21600, which the last step turns into 0.
    deg -= 360.0 * std::floor(deg / 360.0);
    uint32_t m = (uint32_t)(deg * 60.0 + 0.5);
    return (uint16_t)(m >= 21600 ? m - 21600 : m);
  };
  double mean = tc_ReadFloat(ref + 40);
  if (IsNaF(mean)) return TC_NO_DATA;
  r->mean = mean * factor;
  int added = 0;
  QMX_Status st = read_pairs(ref + kHeadCurrent, count, factor, r->terms, &added);
  if (st != TC_OK) return st;
  r->current.c = {{(int32_t)r->mean, added, r->terms, r->ref_meridian},
                  minutes_of_arc(tc_ReadFloat(ref + 20)),
                  minutes_of_arc(tc_ReadFloat(ref + 36)),
                  (ref_format & 3) == 2 ? 1 : 0};
  r->current.shift = r->local_offset - r->ref_meridian;
  return TC_OK;
}

bool tc_TideSubordinateComplete(const TcStationRecord *r) {
  return !IsNaF(r->hw_time) && !IsNaF(r->hw_ratio) && !IsNaF(r->hw_height) &&
         !IsNaF(r->lw_time) && !IsNaF(r->lw_ratio) && !IsNaF(r->lw_height);
}

// The directions are left out because the loader has already replaced missing ones with 0.
bool tc_CurrentSubordinateComplete(const TcStationRecord *r) {
  return !IsNaF(r->slack_flood_time) && !IsNaF(r->flood_time) && !IsNaF(r->slack_ebb_time) &&
         !IsNaF(r->ebb_time) && !IsNaF(r->flood_ratio) && !IsNaF(r->ebb_ratio);
}
