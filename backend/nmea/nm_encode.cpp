// NMEA sentence encoders.
#include "backend/nmea/nm_encode.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "backend/nmea/nm_sentence.h"
#include "kernel/utilities/ut_calendar.h"
#include "kernel/utilities/ut_string.h"

namespace {

// Length budgets. An identifier is the one field of unbounded size (up to
// 49 characters once escaped); these limits keep every sentence, with what
// follows the identifier and the 5-character end, within 82 characters.
enum {
  APA_ID_END = 76,      // APA: the identifier is the last field
  APB_ID_END = 75,      // APB: ",m" may follow "id,"
  BWC_ID_END = 75,      // BWC: ",m" follows the identifier
  RMB_ID_END = 75,      // RMB: ",m" may follow "id,"
  RMB_FULL_TAIL = 40,   // RMB: destination position to mode
  APB_SHORT_TAIL = 57,  // APB: beyond this the trailing bearings are left out
};

// The result of one encoder: the first fault in sentence order, unless a
// field's rule says it replaces whatever came before.
struct Result {
  QMX_Status code = QMX_SUCCESS;
  void Fault(QMX_Status c)
  {
    if (code == QMX_SUCCESS) code = c;
  }
  void Replace(QMX_Status c) { code = c; }
};

// The sentence being written.
struct Writer {
  char *out;
  char *p;

  explicit Writer(char *buffer, const char *head) : out(buffer), p(buffer)
  {
    size_t n = strlen(head);
    memcpy(p, head, n);
    p += n;
  }
  int Length() const { return (int)(p - out); }
  void Sep() { *p++ = ','; }
  void Char(char c) { *p++ = c; }
  void Text(const char *s)
  {
    size_t n = strlen(s);
    memcpy(p, s, n);
    p += n;
  }
  void Number(const char *format, double v) { p += ut_sprintf(p, format, v); }
  void End() { nm_FillMessagePostFix(out, p); }
};

bool IsStatus(char c) { return c == 'A' || c == 'V'; }

bool IsMode(char c) { return c == 'A' || c == 'D' || c == 'E' || c == 'M' || c == 'N' || c == 'S'; }

// A status character, or an empty field and `code`.
void Status(Writer &w, Result &r, char c, QMX_Status code)
{
  if (IsStatus(c))
    w.Char(c);
  else
    r.Fault(code);
}

void Mode(Writer &w, Result &r, char c)
{
  if (IsMode(c))
    w.Char(c);
  else
    r.Fault(NM_ENC_MODE);
}

// Cross-track error: magnitude up to 9.99, then R (steer right) or L.
void Xte(Writer &w, double xte)
{
  double m = std::fabs(xte);
  if (!(m <= 9.99)) m = 9.99;
  w.Number("%04.2", m);
  w.Sep();
  w.Char(xte > 0 ? 'R' : 'L');
}

bool BearingOk(double v) { return v >= 0 && v < 360; }

// A bearing or course with "%05.1", or an empty field and `code`.
void Bearing(Writer &w, Result &r, double v, QMX_Status code)
{
  if (BearingOk(v))
    w.Number("%05.1", v);
  else
    r.Fault(code);
}

// A number and its letter as two fields, both written when `ok`, else both
// empty; says whether they were written.
bool ValueWithLetter(Writer &w, bool ok, const char *format, double v, char letter)
{
  if (ok) {
    w.Number(format, v);
    w.Sep();
    w.Char(letter);
  } else {
    w.Sep();
  }
  return ok;
}

// A bearing and its letter: both written, or both empty.
void BearingWithLetter(Writer &w, Result &r, double v, char letter, bool letterOk, QMX_Status code)
{
  if (!ValueWithLetter(w, BearingOk(v) && letterOk, "%05.1", v, letter)) r.Fault(code);
}

// A speed in "%05.1", limited to 999.0; refused when negative.
void Speed(Writer &w, Result &r, double v, char unit, QMX_Status code)
{
  if (!ValueWithLetter(w, v >= 0, "%05.1", v > 999 ? 999.0 : v, unit)) r.Fault(code);
}

// hhmmss when the time passes the time check, else an empty field.
void Time(Writer &w, Result &r, NmeaTime t)
{
  double v = (double)t.hours * 10000.0 + t.minutes * 100.0 + t.seconds;
  char text[48];
  if (v <= 999999 && ut_sprintf(text, "%06.0", v) > 0 && ut_ValidTime(text, 1) == 1)
    w.Text(text);
  else
    r.Fault(NM_ENC_TIME);
}

// A waypoint identifier in its escape form into `esc` (50 bytes); false
// with the field's code when it cannot be written.
bool Identifier(Result &r, const char *id, char *esc)
{
  if (id == nullptr || id[0] == '\0') {
    r.Fault(NM_ENC_ID_EMPTY);
    return false;
  }
  if (nm_IsTooLongText(id, 20)) {
    r.Fault(NM_ENC_ID_TOO_LONG);
    return false;
  }
  QMX_Status s = nm_AsciiToNMEAText(id, esc);
  if (s != QMX_SUCCESS) {
    r.Fault(s);
    return false;
  }
  return true;
}

// The fields the steering sentences (APA, APB, XTE) begin with: the two
// statuses, the cross-track error with its direction and its unit N; each
// followed by its separator.
void SteeringHead(Writer &w, Result &r, char status1, char status2, double xte)
{
  Status(w, r, status1, NM_ENC_STATUS1);
  w.Sep();
  Status(w, r, status2, NM_ENC_STATUS2);
  w.Sep();
  Xte(w, xte);
  w.Sep();
  w.Char('N');
  w.Sep();
}

// A waypoint identifier field that must end by `end`; false, with nothing
// written and the result saying so, when it would not.
bool IdentifierField(Writer &w, Result &r, const char *id, int end)
{
  char esc[NM_TEXT_CHARS + 1];
  if (!Identifier(r, id, esc)) return true;
  if (w.Length() + (int)strlen(esc) > end) {
    r.Replace(NM_ENC_TOO_LONG);
    return false;
  }
  w.Text(esc);
  return true;
}

// Latitude and longitude as four fields; when they cannot be written, four
// empty ones and `code`, which replaces an earlier fault where `replaces`.
void Position(Writer &w, Result &r, double latitude, double longitude, QMX_Status code, bool replaces)
{
  int ok;
  w.p = nm_FIELD_EncodeLatLon(w.p, latitude, longitude, &ok);
  if (ok) return;
  if (replaces)
    r.Replace(code);
  else
    r.Fault(code);
}

// The arrival-circle and perpendicular-passed statuses of APA and APB, each
// followed by its separator.
void ArrivalStatuses(Writer &w, Result &r, char arrival, char perpendicular)
{
  Status(w, r, arrival, NM_ENC_ARRIVAL);
  w.Sep();
  Status(w, r, perpendicular, NM_ENC_PERPENDICULAR);
  w.Sep();
}

// The last field, the mode, then the checksum and the line end; the
// encoder's result.
QMX_Status ModeAndEnd(Writer &w, Result &r, char mode)
{
  Mode(w, r, mode);
  w.End();
  return r.code;
}

// Degrees into whole degrees and minutes, a minutes fraction of 0.999 or
// more carried into the next minute (and 60 minutes into the next degree).
double LatLonField(double magnitude, int *degrees)
{
  double d = std::floor(magnitude);
  double m = (magnitude - d) * 60.0;
  double whole = std::floor(m);
  double frac = m - whole;
  if (frac >= 0.999) {
    whole += 1;
    frac = 0;
    if (whole >= 60) {
      whole = 0;
      d += 1;
    }
  }
  *degrees = (int)d;
  return d * 100.0 + whole + frac;
}

}  // namespace

char *nm_FIELD_EncodeLatLon(char *out, double latitude, double longitude, int *ok)
{
  char *p = out;
  // Magnitudes far beyond the earth are refused before any conversion.
  if (std::fabs(latitude) < 1000 && std::fabs(longitude) < 1000) {
    int latDeg, lonDeg;
    double lat = LatLonField(std::fabs(latitude), &latDeg);
    double lon = LatLonField(std::fabs(longitude), &lonDeg);
    if (latDeg < 90 && lonDeg <= 180) {
      p += ut_sprintf(p, "%08.3", lat);
      *p++ = ',';
      *p++ = latitude < 0 ? 'S' : 'N';
      *p++ = ',';
      p += ut_sprintf(p, "%09.3", lon);
      *p++ = ',';
      *p++ = longitude < 0 ? 'W' : 'E';
      *ok = 1;
      return p;
    }
  }
  *p++ = ',';
  *p++ = ',';
  *p++ = ',';
  *ok = 0;
  return p;
}

QMX_Status nm_EncodeAPA(char *out, char status1, char status2, double xte, char arrival, char perpendicular,
                        double bearingOriginToDest, const char *destId)
{
  Writer w(out, "$ECAPA,");
  Result r;
  SteeringHead(w, r, status1, status2, xte);
  ArrivalStatuses(w, r, arrival, perpendicular);
  BearingWithLetter(w, r, bearingOriginToDest, 'M', true, NM_ENC_BEARING_ORIGIN);
  w.Sep();
  IdentifierField(w, r, destId, APA_ID_END);
  w.End();
  return r.code;
}

QMX_Status nm_EncodeAPB(char *out, char status1, char status2, double xte, char arrival, char perpendicular,
                        double bearingOriginToDest, char originRef, const char *destId, double bearingPresentToDest,
                        char presentRef, double headingToSteer, char steerRef, char mode)
{
  Writer w(out, "$ECAPB,");
  Result r;
  SteeringHead(w, r, status1, status2, xte);
  ArrivalStatuses(w, r, arrival, perpendicular);
  auto refOk = [](char c) { return c == 'T' || c == 'M'; };
  BearingWithLetter(w, r, bearingOriginToDest, originRef, refOk(originRef), NM_ENC_BEARING_ORIGIN);
  w.Sep();
  if (!IdentifierField(w, r, destId, APB_ID_END - 1)) {
    w.End();
    return r.code;
  }
  w.Sep();
  if (w.Length() <= APB_SHORT_TAIL) {
    BearingWithLetter(w, r, bearingPresentToDest, presentRef, refOk(presentRef), NM_ENC_BEARING_PRESENT);
    w.Sep();
    BearingWithLetter(w, r, headingToSteer, steerRef, refOk(steerRef), NM_ENC_HEADING_STEER);
  }
  w.Sep();
  return ModeAndEnd(w, r, mode);
}

QMX_Status nm_EncodeBWC(char *out, NmeaTime fixTime, double wptLatitude, double wptLongitude, double trueBearing,
                        double magBearing, double range, const char *wptId, char mode)
{
  Writer w(out, "$ECBWC,");
  Result r;
  Time(w, r, fixTime);
  w.Sep();
  Position(w, r, wptLatitude, wptLongitude, NM_ENC_WPT_POSITION, true);
  w.Sep();
  BearingWithLetter(w, r, trueBearing, 'T', true, NM_ENC_BWC_TRUE_BEARING);
  w.Sep();
  BearingWithLetter(w, r, magBearing, 'M', true, NM_ENC_BWC_MAG_BEARING);
  w.Sep();
  if (!ValueWithLetter(w, range >= 0, "%05.1", range > 999.9 ? 999.9 : range, 'N')) r.Fault(NM_ENC_BWC_RANGE);
  w.Sep();
  IdentifierField(w, r, wptId, BWC_ID_END);
  w.Sep();
  return ModeAndEnd(w, r, mode);
}

QMX_Status nm_EncodeGGA(char *out, double latitude, double longitude, NmeaTime fixTime, char quality,
                        int32_t satellites, double hdop, double altitude, double separation, double age,
                        int32_t station)
{
  Writer w(out, "$ECGGA,");
  Result r;
  Time(w, r, fixTime);
  w.Sep();
  Position(w, r, latitude, longitude, NM_ENC_POSITION, true);
  w.Sep();
  if (quality >= '0' && quality <= '8')
    w.Char(quality);
  else
    r.Fault(NM_ENC_GGA_FIELD);
  w.Sep();
  if (satellites >= 0 && satellites <= 12)
    w.Number("%02.0", satellites);
  else
    r.Replace(NM_ENC_GGA_FIELD);
  w.Sep();
  // Values beyond their field widths are refused like negative ones.
  if (hdop > 0 && hdop < 99.95)
    w.Number("%05.1", hdop);
  else
    r.Replace(NM_ENC_GGA_FIELD);
  w.Sep();
  if (!ValueWithLetter(w, altitude >= 0 && altitude < 99999.95, "%05.1", altitude, 'M')) r.Replace(NM_ENC_GGA_FIELD);
  w.Sep();
  if (!ValueWithLetter(w, separation >= 0 && separation < 9999.95, "%05.1", separation, 'M'))
    r.Replace(NM_ENC_GGA_FIELD);
  w.Sep();
  if (age >= 0 && age < 999.95)
    w.Number("%05.1", age);
  else
    r.Replace(NM_ENC_GGA_FIELD);
  w.Sep();
  if (station >= 0 && station <= 1023)
    w.Number("%04.0", station);
  else
    r.Replace(NM_ENC_GGA_FIELD);
  w.End();
  return r.code;
}

QMX_Status nm_EncodeGLL(char *out, double latitude, double longitude, NmeaTime fixTime, char status, char mode)
{
  Writer w(out, "$ECGLL,");
  Result r;
  Position(w, r, latitude, longitude, NM_ENC_POSITION, false);
  w.Sep();
  Time(w, r, fixTime);
  w.Sep();
  Status(w, r, status, NM_ENC_GLL_STATUS);
  w.Sep();
  return ModeAndEnd(w, r, mode);
}

QMX_Status nm_EncodeRMB(char *out, char status, double xte, const char *originId, const char *destId,
                        double destLatitude, double destLongitude, double range, double bearingToDest, char arrival,
                        char mode)
{
  Writer w(out, "$ECRMB,");
  Result r;
  Status(w, r, status, NM_ENC_RMB_STATUS);
  w.Sep();
  Xte(w, xte);
  w.Sep();
  for (const char *id : {originId, destId}) {
    if (!IdentifierField(w, r, id, RMB_ID_END - 1)) {
      w.End();
      return r.code;
    }
    w.Sep();
  }
  if (w.Length() + RMB_FULL_TAIL + 5 > NM_MAX_SENTENCE) {
    r.Replace(NM_ENC_TOO_LONG);
    w.Sep();
    Mode(w, r, mode);
    w.End();
    return r.code;
  }
  Position(w, r, destLatitude, destLongitude, NM_ENC_WPT_POSITION, true);
  w.Sep();
  if (range >= 0)
    w.Number("%06.2", range > 999.99 ? 999.99 : range);
  else
    r.Fault(NM_ENC_RMB_RANGE);
  w.Sep();
  Bearing(w, r, bearingToDest, NM_ENC_BEARING_PRESENT);
  w.Sep();
  w.Sep();  // closing velocity: always empty
  Status(w, r, arrival, NM_ENC_ARRIVAL);
  w.Sep();
  return ModeAndEnd(w, r, mode);
}

QMX_Status nm_EncodeRMC(char *out, NmeaTime fixTime, char status, double latitude, double longitude, double sogKnots,
                        double trueCourse, NmeaDate date, double variation, char mode)
{
  Writer w(out, "$ECRMC,");
  Result r;
  Time(w, r, fixTime);
  w.Sep();
  Status(w, r, status, NM_ENC_RMC_STATUS);
  w.Sep();
  Position(w, r, latitude, longitude, NM_ENC_POSITION, true);
  w.Sep();
  if (sogKnots >= 0)
    w.Number("%05.1", sogKnots > 999 ? 999.0 : sogKnots);
  else
    r.Fault(NM_ENC_SPEED_KNOTS);
  w.Sep();
  Bearing(w, r, trueCourse, NM_ENC_TRUE_COURSE);
  w.Sep();
  char text[48];
  double d = date.day * 10000.0 + date.month * 100.0 + date.year;
  if (ut_sprintf(text, "%06.0", d) > 0 && ut_ValidDate(text, 1) == 1)
    w.Text(text);
  else
    r.Fault(NM_ENC_DATE);
  w.Sep();
  if (!ValueWithLetter(w, std::fabs(variation) <= 180, "%05.1", std::fabs(variation), variation > 0 ? 'E' : 'W'))
    r.Fault(NM_ENC_VARIATION);
  w.Sep();
  return ModeAndEnd(w, r, mode);
}

QMX_Status nm_EncodeVTG(char *out, double trueCourse, double magCourse, double knots, double kmh, char mode)
{
  Writer w(out, "$ECVTG,");
  Result r;
  BearingWithLetter(w, r, trueCourse, 'T', true, NM_ENC_TRUE_COURSE);
  w.Sep();
  BearingWithLetter(w, r, magCourse, 'M', true, NM_ENC_MAG_COURSE);
  w.Sep();
  Speed(w, r, knots, 'N', NM_ENC_SPEED_KNOTS);
  w.Sep();
  Speed(w, r, kmh, 'K', NM_ENC_SPEED_KMH);
  w.Sep();
  return ModeAndEnd(w, r, mode);
}

QMX_Status nm_EncodeXTE(char *out, char status1, char status2, double xte, char mode)
{
  Writer w(out, "$ECXTE,");
  Result r;
  SteeringHead(w, r, status1, status2, xte);
  return ModeAndEnd(w, r, mode);
}
