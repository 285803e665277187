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

// A plain decimal number.
inline bool Usable(const char *f) { return ut_NMEAValidNum(f) == 1; }

// A letter field: exactly one character.
inline bool OneChar(const char *f) { return f[0] != '\0' && f[1] == '\0'; }

inline bool Is(const char *f, char c) { return f[0] == c && f[1] == '\0'; }

// The value of a numeric field, or `absent` when it is not usable.
inline double Num(const char *f, double absent = 0.0) { return Usable(f) ? ut_atof(f) : absent; }

// Integer fields: "7.0" reads as 0.
inline int32_t Int(const char *f) { return Usable(f) ? ut_atoi(f) : 0; }

// A time field hhmmss[.ss] into `time`; the seconds' fraction is dropped,
// or rounded when `round` is set. A rounded 60th second is carried into the
// minutes and hours, never into the day: 23:59:59.5 stays 23:59:59.
inline QMX_Status Time(const char *f, NmeaTime *time, bool round = false)
{
  if (!Usable(f)) return NM_EMPTY;
  if (ut_ValidTime(f, 1) != 1) return NM_INVALID;
  double t = ut_atof(f);
  double sec = std::fmod(t, 100.0);
  uint32_t h = (uint32_t)(t / 10000.0);
  uint32_t m = (uint32_t)(std::fmod(t, 10000.0) / 100.0);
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

inline void SetTime(NmeaTime *dst, QMX_Status *status, const char *f, bool round = false)
{
  NmeaTime t;
  QMX_Status st = Time(f, &t, round);
  if (st == NM_VALID) *dst = t;
  *status = st;
}

// Position from latitude, N/S, longitude, E/W (fields f[0]-f[3]); the
// longitude's degrees must stay below `lonLimit` (180), or at most 180
// when `lonLimitIncluded`.
inline void SetPosition(NmeaDB *db, const NmeaField *f, bool lonLimitIncluded)
{
  if (!Usable(f[0]) || !Usable(f[2]) || !OneChar(f[1]) || !OneChar(f[3])) {
    db->positionStatus = NM_EMPTY;
    return;
  }
  double lat = ut_atof(f[0]) / 100.0;
  double lon = ut_atof(f[2]) / 100.0;
  double latDeg = std::trunc(lat), lonDeg = std::trunc(lon);
  double latMin = (lat - latDeg) * 100.0, lonMin = (lon - lonDeg) * 100.0;
  char ns = f[1][0], ew = f[3][0];
  bool ok = latDeg >= 0 && latDeg < 90 && (ns == 'N' || ns == 'S') && lonDeg >= 0 &&
            (lonLimitIncluded ? lonDeg <= 180 : lonDeg < 180) && (ew == 'E' || ew == 'W') &&
            latMin < 60 && lonMin < 60;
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
inline void SetMode(NmeaDB *db, const char *f, bool gns)
{
  if (!OneChar(f)) { db->modeIndicatorStatus = NM_EMPTY; return; }
  char c = f[0];
  bool ok = c == 'A' || c == 'D' || c == 'E' || c == 'M' || c == 'N' || c == 'S' ||
            (gns && (c == 'F' || c == 'P' || c == 'R'));
  if (!ok) { db->modeIndicatorStatus = NM_INVALID; return; }
  db->modeIndicator = c;
  db->modeIndicatorStatus = NM_VALID;
}

// Number of data fields the sentence carries (its commas behind the
// identifier, plus one): tells a field left out from a field sent empty,
// which the split does not.
inline int FieldCount(const char *sentence)
{
  const char *s = nm_SkipTagBlock(sentence);
  for (int i = 0; i < 7; i++) {
    if (s[i] == '\0') return 0;
  }
  int n = 1;
  for (int i = 7; i < NM_LINE_CHARS && s[i] != '\0' && s[i] != '*' && s[i] != '\r'; i++) {
    if (s[i] == ',') n++;
  }
  return n;
}

// A status letter 'A' or 'V'.
inline void SetStatusLetter(char *value, QMX_Status *status, const char *f)
{
  if (!OneChar(f)) { *status = NM_EMPTY; return; }
  if (f[0] != 'A' && f[0] != 'V') { *status = NM_INVALID; return; }
  *value = f[0];
  *status = NM_VALID;
}

}  // namespace nm_fields
