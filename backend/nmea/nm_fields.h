// Field rules shared by the NMEA decoders: usable numbers and letters,
// time and position fields, the mode indicator and the unit constants.
// Internal to the NMEA library.
#pragma once

#include <cmath>
#include <cstdint>

#include "backend/nmea/nm_db.h"
#include "backend/nmea/nm_sentence.h"
#include "kernel/utilities/ut_calendar.h"
#include "kernel/utilities/ut_string.h"

namespace nm_fields {

// Unit factors: single-precision constants widened to double, as the
// instruments' own firmware computes them.
inline const double kKmhPerKnot = 1.852f;
inline const double kMsPerKmh = 0.27778f;
inline const double kKmhPerMs = 3.6f;
inline const double kMetresPerFoot = 0.3048f;
inline const double kMetresPerFathom = 1.8281f;

// A field of a sentence in its line, with its number read at most once:
// the first question about it reads it, later ones get the answer kept.
class Field {
 public:
  const char *text;
  int32_t length;

  // The character at `k`, or NUL behind the field's end.
  char operator[](int k) const { return k < length ? text[k] : '\0'; }

  // A plain decimal number: an optional '-', digits, optionally '.' and
  // digits.
  __attribute__((always_inline)) bool Usable() const
  {
    if (state_ == kUnread) Read();
    return state_ == kNumber;
  }
  // The number, read as ut_atof reads it; only for a usable field.
  __attribute__((always_inline)) double Value() const { return Usable() ? value_ : 0.0; }
  // The number read as ut_atoi reads it ("7.0" reads as 0).
  __attribute__((always_inline)) int32_t Integer() const { return Usable() ? integer_ : 0; }

 private:
  enum : uint8_t { kUnread, kNumber, kNotNumber };
  // Behind `length`, where a span holds its `zero`.
  mutable uint8_t state_;
  mutable int32_t integer_;
  mutable double value_;

  friend class Fields;
  // A field of `n` characters from `t`, not read yet.
  void Set(const char *t, int32_t n)
  {
    text = t;
    length = n;
    state_ = kUnread;
  }
  // The field of a span: its text and length, and its `zero` over state_
  // (kUnread) and the bytes behind it, in one copy of 16 bytes.
  void Set(const NmeaSpan &span)
  {
    static_assert(sizeof(NmeaSpan) == 16 && kUnread == 0);
    __builtin_memcpy(static_cast<void *>(this), &span, sizeof span);
  }

  // The digits from `i` on joined to `*value`, two characters at a time
  // while both are digits: the position of the first character that is not
  // a digit, or `end`. At most 15 digits, so the value stays exact.
  static int32_t Digits(const char *text, int32_t i, int32_t end, uint64_t *value)
  {
    uint64_t v = *value;
    for (; i + 1 < end; i += 2) {
      const unsigned a = (unsigned)(text[i] - '0'), b = (unsigned)(text[i + 1] - '0');
      if ((a > 9u) | (b > 9u)) break;
      v = v * 100u + (a * 10u + b);
    }
    if (i < end) {
      const unsigned a = (unsigned)(text[i] - '0');
      if (a <= 9u) {
        v = v * 10u + a;
        i++;
      }
    }
    *value = v;
    return i;
  }

  // Fields of up to 15 characters behind the sign (nearly all): the whole
  // part's digits are exact in an integer, the fraction's are kept the
  // same way and read as below.
  void Read() const
  {
    state_ = kNotNumber;
    const bool negative = length > 0 && text[0] == '-';
    const int32_t from = negative ? 1 : 0;
    if (length - from > 15) return ReadLong();
    // At most 15 digits: converted as a signed number (the same value,
    // without the test for the top bit that an unsigned one needs).
    uint64_t whole = 0;
    const int32_t dot = Digits(text, from, length, &whole);
    if (dot == from) return;
    const double sign = negative ? -1.0 : 1.0;
    if (dot == length) {
      value_ = (double)(int64_t)whole * sign;
      integer_ = (int32_t)(negative ? 0u - (uint32_t)whole : (uint32_t)whole);
      state_ = kNumber;
      return;
    }
    if (text[dot] != '.') return;
    uint64_t digits = 0;
    if (Digits(text, dot + 1, length, &digits) != length) return;
    const int32_t tail = length - dot - 1;
    const double fraction =
        tail <= 3 ? FractionTails().of[kTailStart[tail] + digits] : Fraction(text + dot + 1, text + length);
    value_ = ((double)(int64_t)whole + fraction) * sign;
    integer_ = 0;
    state_ = kNumber;
  }

  // Any field, digit by digit: the first 15 digits of the whole part exact
  // in an integer, the rest as ut_atof and ut_atoi take them.
  void ReadLong() const
  {
    state_ = kNotNumber;
    const char *p = text, *end = text + length;
    const bool negative = p < end && *p == '-';
    if (negative) p++;
    const char *digits = p;
    // Up to 15 digits are exact in an integer and in a double alike; the
    // digits behind them go on as ut_atof and ut_atoi take them.
    const char *exact = end - p > 15 ? p + 15 : end;
    uint64_t whole = 0;
    unsigned d;
    for (; p < exact && (d = (unsigned)(*p - '0')) <= 9u; p++) whole = whole * 10u + d;
    if (p == digits) return;
    double v = (double)(int64_t)whole;
    uint32_t u = (uint32_t)whole;
    for (; p < end && (d = (unsigned)(*p - '0')) <= 9u; p++) {
      v = v * 10.0 + d;
      u = u * 10u + d;
    }
    double sign = negative ? -1.0 : 1.0;
    if (p == end) {
      value_ = v * sign;
      integer_ = (int32_t)(negative ? 0u - u : u);
      state_ = kNumber;
      return;
    }
    if (*p != '.') return;
    const char *first = ++p;
    unsigned tail = 0;
    for (; p < end && (d = (unsigned)(*p - '0')) <= 9u; p++) tail = tail * 10u + d;
    if (p != end) return;
    const double fraction = p - first <= 3 ? FractionTails().of[kTailStart[p - first] + tail] : Fraction(first, end);
    value_ = (v + fraction) * sign;
    integer_ = 0;
    state_ = kNumber;
  }

  // The fraction of the digits from `first` to `end`, built from the last
  // digit forward as (f + digit) * 0.1 at each step. The value after the
  // last three digits (or fewer) comes from a table made by the same
  // steps, so the result is the same to the last bit.
  static double Fraction(const char *first, const char *end)
  {
    const long n = end - first;
    const int tail = n < 3 ? (int)n : 3;
    unsigned digits = 0;
    for (const char *q = end - tail; q != end; q++) digits = digits * 10u + (unsigned)(*q - '0');
    double fraction = FractionTails().of[kTailStart[tail] + digits];
    for (const char *q = end - tail; q != first;) {
      --q;
      fraction = (fraction + (*q - '0')) * 0.1;
    }
    return fraction;
  }

  // Fractions of no, one, two and three digits, each length after the
  // last: ".", ".0" to ".9", ".00" to ".99", ".000" to ".999".
  static constexpr int kTailStart[4] = {0, 1, 11, 111};
  struct Tails {
    double of[1111];
  };
  static const Tails &FractionTails()
  {
    static const Tails tails = [] {
      Tails t{};
      for (int length = 1; length <= 3; length++) {
        const int count = length == 1 ? 10 : length == 2 ? 100 : 1000;
        for (int value = 0; value < count; value++) {
          double fraction = 0.0;
          int rest = value;
          for (int k = 0; k < length; k++, rest /= 10) fraction = (fraction + rest % 10) * 0.1;
          t.of[kTailStart[length] + value] = fraction;
        }
      }
      return t;
    }();
    return tails;
  }
};

// The fields of one sentence, split in place; the sentence must outlive
// them. A field behind the last one sent reads as empty.
class Fields {
 public:
  explicit Fields(const char *sentence)
  {
    NmeaSpan spans[NM_FIELD_COUNT];
    count_ = nm_SplitFields(sentence, spans);
    for (int i = 0; i < count_; i++) field_[i].Set(spans[i].text, spans[i].length);
    empty_.Set("", 0);
  }
  // The fields a check cut.
  explicit Fields(const NmeaSplit &split)
  {
    count_ = split.count;
    for (int i = 0; i < count_; i++) field_[i].Set(split.field[i]);
    empty_.Set("", 0);
  }
  const Field &operator[](int i) const { return i < count_ ? field_[i] : empty_; }
  int Count() const { return count_; }

 private:
  int count_;
  // Only the first count_ entries are set: the rest are never looked at.
  Field field_[NM_FIELD_COUNT];
  Field empty_;
};

// A plain decimal number.
inline bool Usable(const Field &f) { return f.Usable(); }

// A letter field: exactly one character.
inline bool OneChar(const Field &f) { return f.length == 1; }

inline bool Is(const Field &f, char c) { return f.length == 1 && f.text[0] == c; }

// The value of a numeric field, or `absent` when it is not usable.
inline double Num(const Field &f, double absent = 0.0) { return f.Usable() ? f.Value() : absent; }

// Integer fields: "7.0" reads as 0.
__attribute__((always_inline)) inline int32_t Int(const Field &f) { return f.Integer(); }

// The field as terminated text in `out` (NM_FIELD_CHARS + 1 bytes).
inline const char *Text(const Field &f, char *out)
{
  for (int i = 0; i < f.length; i++) out[i] = f.text[i];
  out[f.length] = '\0';
  return out;
}

// Two digits of a usable field from `k` on, the first at most `first`.
inline bool Pair(const Field &f, int k, char first)
{
  return f.text[k] >= '0' && f.text[k] <= first && (unsigned)(f.text[k + 1] - '0') <= 9u;
}

// A usable field that is a time: "hhmmss" with hours 00-23, minutes and
// seconds 00-59, then nothing or '.' and digits; what ut_ValidTime(text, 1)
// accepts, read in the line without a copy.
inline bool TimeText(const Field &f)
{
  if (f.length < 6 || (f.length > 6 && f.text[6] != '.') || !Pair(f, 0, '2') || !Pair(f, 2, '5') || !Pair(f, 4, '5'))
    return false;
  return f.text[0] != '2' || f.text[1] <= '3';
}

// A usable field that is a date "ddmmyy" (day 01-31, month 01-12): what
// ut_ValidDate(text, 1) accepts, read in the line without a copy.
inline bool DateText(const Field &f)
{
  if (f.length != 6 || !Pair(f, 0, '3') || !Pair(f, 2, '1') || !Pair(f, 4, '9')) return false;
  const char *t = f.text;
  if ((t[0] == '0' && t[1] == '0') || (t[0] == '3' && t[1] > '1')) return false;
  return !(t[2] == '0' && t[3] == '0') && !(t[2] == '1' && t[3] > '2');
}

// std::fmod(t, m) for a whole m, without the library call where the
// quotient is a small whole number: t - q * m is then exact (and so the same
// as fmod's), and a quotient rounded up by the division is corrected.
inline double Remainder(double t, double m)
{
  if (!(t > 0.0 && t < 4e15)) return std::fmod(t, m);
  const double q = std::trunc(t / m);
  const double r = t - q * m;
  return r < 0.0 ? r + m : r;
}

// A time field hhmmss[.ss] into `time`; the seconds' fraction is dropped,
// or rounded when `round` is set. A rounded 60th second is carried into the
// minutes and hours, never into the day: 23:59:59.5 stays 23:59:59.
inline QMX_Status Time(const Field &f, NmeaTime *time, bool round = false)
{
  if (!Usable(f)) return NM_EMPTY;
  if (!TimeText(f)) return NM_INVALID;
  // Hours and minutes are the field's digits: the value lies between
  // hhmmss and hhmmss + 1, so its quotients by 10,000 and by 100 truncate
  // to them. The seconds with their fraction are the value less hhmm00,
  // which is exact (what the remainder by 100 gives); a long fraction may
  // have rounded the value up to the next whole second.
  uint32_t h = (uint32_t)(f.text[0] - '0') * 10u + (uint32_t)(f.text[1] - '0');
  uint32_t m = (uint32_t)(f.text[2] - '0') * 10u + (uint32_t)(f.text[3] - '0');
  const double sec = f.Value() - (double)((h * 100u + m) * 100u);
  uint32_t s = (uint32_t)sec;
  if (round && sec - s >= 0.5 && ++s == 60) {
    if (h == 23 && m == 59) {
      s = 59;
    } else {
      s = 0;
      if (++m == 60) {
        m = 0;
        h++;
      }
    }
  }
  time->hours = h;
  time->minutes = (uint8_t)m;
  time->seconds = (uint8_t)s;
  return NM_VALID;
}

inline void SetTime(NmeaTime *dst, QMX_Status *status, const Field &f, bool round = false)
{
  NmeaTime t;
  QMX_Status st = Time(f, &t, round);
  if (st == NM_VALID) *dst = t;
  *status = st;
}

// Position from latitude, N/S, longitude, E/W (fields `first` to
// `first` + 3); the
// longitude's degrees must stay below `lonLimit` (180), or at most 180
// when `lonLimitIncluded`.
inline void SetPosition(NmeaDB *db, const Fields &all, int first, bool lonLimitIncluded)
{
  const Field *f = &all[first];
  if (first + 3 >= all.Count()) {
    db->positionStatus = NM_EMPTY;
    return;
  }
  if (!Usable(f[0]) || !Usable(f[2]) || !OneChar(f[1]) || !OneChar(f[3])) {
    db->positionStatus = NM_EMPTY;
    return;
  }
  double lat = f[0].Value() / 100.0;
  double lon = f[2].Value() / 100.0;
  double latDeg = std::trunc(lat), lonDeg = std::trunc(lon);
  double latMin = (lat - latDeg) * 100.0, lonMin = (lon - lonDeg) * 100.0;
  char ns = f[1][0], ew = f[3][0];
  bool ok = latDeg >= 0 && latDeg < 90 && (ns == 'N' || ns == 'S') && lonDeg >= 0 &&
            (lonLimitIncluded ? lonDeg <= 180 : lonDeg < 180) && (ew == 'E' || ew == 'W') && latMin < 60 && lonMin < 60;
  if (!ok) {
    db->positionStatus = NM_INVALID;
    return;
  }
  double la = latDeg + latMin / 60.0, lo = lonDeg + lonMin / 60.0;
  db->latitude = ns == 'S' ? -la : la;
  db->longitude = ew == 'W' ? -lo : lo;
  db->positionStatus = NM_VALID;
}

// Mode indicator A, D, E, M, N, S (and F, P, R when `gns`).
inline void SetMode(NmeaDB *db, const Field &f, bool gns)
{
  if (!OneChar(f)) {
    db->modeIndicatorStatus = NM_EMPTY;
    return;
  }
  char c = f[0];
  bool ok = c == 'A' || c == 'D' || c == 'E' || c == 'M' || c == 'N' || c == 'S' ||
            (gns && (c == 'F' || c == 'P' || c == 'R'));
  if (!ok) {
    db->modeIndicatorStatus = NM_INVALID;
    return;
  }
  db->modeIndicator = c;
  db->modeIndicatorStatus = NM_VALID;
}

// Number of data fields the sentence carries (its commas behind the
// identifier, plus one): tells a field left out from a field sent empty,
// which the split does not. None when the sentence ends before them.
inline int FieldCount(const char *sentence)
{
  const char *s = nm_SkipTagBlock(sentence);
  for (int i = 0; i < 7; i++) {
    if (s[i] == '\0') return 0;
  }
  if (nm_EndsBeforeFields(sentence)) return 0;
  int n = 1;
  for (int i = 7; i < NM_LINE_CHARS && s[i] != '\0' && s[i] != '*' && s[i] != '\r'; i++) {
    if (s[i] == ',') n++;
  }
  return n;
}

// A decoder of split fields run on a line: the line is split first.
inline QMX_Status DecodeLine(NmeaDB *db, const char *line, QMX_Status (*decode)(NmeaDB *, const NmeaSplit *))
{
  NmeaSplit split;
  nm_SplitLine(line, &split);
  return decode(db, &split);
}

// A status letter 'A' or 'V'.
inline void SetStatusLetter(char *value, QMX_Status *status, const Field &f)
{
  if (!OneChar(f)) {
    *status = NM_EMPTY;
    return;
  }
  if (f[0] != 'A' && f[0] != 'V') {
    *status = NM_INVALID;
    return;
  }
  *value = f[0];
  *status = NM_VALID;
}

}  // namespace nm_fields
