// NMEA sentence encoders: APA, APB, BWC, GGA, GLL, RMB, RMC, VTG and XTE
// with the talker "EC", for autopilots, repeaters and the sensor box.
//
// Each encoder writes one complete sentence into `out`, from "$EC..." to
// the checksum, CR, LF and a NUL; every sentence stays within 82
// characters, so `out` needs NM_ENCODE_BUFFER bytes. A value that cannot be
// written leaves its field (and its unit letter) empty and is reported in
// the result: unless an encoder says otherwise, the code of the first
// faulty field in sentence order, QMX_SUCCESS when every field was written.
// Nothing is fatal.
//
// Positions are degrees, north and east positive; cross-track errors are
// nautical miles, positive when the boat must steer right; the magnetic
// variation is east positive. Status characters are written when 'A' or
// 'V', modes when one of A, D, E, M, N, S. Waypoint identifiers are texts
// of at most 20 characters, written in the '^' escape form.
//
//   char out[NM_ENCODE_BUFFER];
//   nm_EncodeGLL(out, -33.5, 151.25, fixTime, 'A', 'A');
//   // "$ECGLL,3330.000,S,15115.000,E,hhmmss,A,A*hh\r\n"
#pragma once

#include <cstdint>

#include "backend/nmea/nm_db.h"
#include "kernel/utilities/qmx_status.h"

enum { NM_ENCODE_BUFFER = 83 };

// Field codes of the encoders (warnings).
enum : QMX_Status {
  NM_ENC_GGA_FIELD = 0x10000801u,  // GGA quality, satellites, HDOP, ...
  NM_ENC_TOO_LONG = 0x10000802u,   // sentence beyond its length budget
  NM_ENC_ARRIVAL = 0x10000808u,
  NM_ENC_PERPENDICULAR = 0x10000809u,
  NM_ENC_STATUS1 = 0x1000080Cu,
  NM_ENC_STATUS2 = 0x1000080Du,
  NM_ENC_BEARING_ORIGIN = 0x1000080Eu,
  NM_ENC_BEARING_PRESENT = 0x1000080Fu,
  NM_ENC_HEADING_STEER = 0x10000810u,
  NM_ENC_BWC_MAG_BEARING = 0x10000811u,
  NM_ENC_BWC_TRUE_BEARING = 0x10000812u,
  NM_ENC_TIME = 0x10000815u,
  NM_ENC_WPT_POSITION = 0x10000816u,  // BWC, RMB
  NM_ENC_BWC_RANGE = 0x10000817u,
  NM_ENC_POSITION = 0x10000818u,  // GGA, GLL, RMC
  NM_ENC_GLL_STATUS = 0x10000819u,
  NM_ENC_RMB_STATUS = 0x1000081Au,
  NM_ENC_RMB_RANGE = 0x1000081Bu,
  NM_ENC_RMC_STATUS = 0x1000081Cu,
  NM_ENC_SPEED_KNOTS = 0x1000081Du,
  NM_ENC_SPEED_KMH = 0x1000081Eu,
  NM_ENC_TRUE_COURSE = 0x1000081Fu,
  NM_ENC_MAG_COURSE = 0x10000820u,
  NM_ENC_DATE = 0x10000821u,
  NM_ENC_VARIATION = 0x10000822u,
  NM_ENC_ID_ESCAPED_TOO_LONG = 0x10000833u,
  NM_ENC_ID_TOO_LONG = 0x10000835u,
  NM_ENC_ID_EMPTY = 0x10000837u,
  NM_ENC_MODE = 0x1000083Fu,
};

// Writes latitude, N/S, longitude, E/W with their three inner separators
// ("%08.3" and "%09.3" of ddmm.mmm), `*ok` = 1; or three bare separators
// and `*ok` = 0 when the latitude's degrees reach 90 or the longitude's
// exceed 180. Returns the position just behind what it wrote.
char *nm_FIELD_EncodeLatLon(char *out, double latitude, double longitude, int *ok);

QMX_Status nm_EncodeAPA(char *out, char status1, char status2, double xte, char arrival, char perpendicular,
                        double bearingOriginToDest, const char *destId);

QMX_Status nm_EncodeAPB(char *out, char status1, char status2, double xte, char arrival, char perpendicular,
                        double bearingOriginToDest, char originRef, const char *destId, double bearingPresentToDest,
                        char presentRef, double headingToSteer, char steerRef, char mode);

QMX_Status nm_EncodeBWC(char *out, NmeaTime fixTime, double wptLatitude, double wptLongitude, double trueBearing,
                        double magBearing, double range, const char *wptId, char mode);

// GGA: the result is NM_ENC_POSITION for a refused position and
// NM_ENC_GGA_FIELD for a refused satellites, HDOP, altitude, separation,
// age or station field, whatever came before. HDOP (0-99.9), altitude
// (0-99999.9 m), separation (0-9999.9 m) and age (0-999.9 s) beyond their
// field widths are refused, so that the sentence keeps to 82 characters.
QMX_Status nm_EncodeGGA(char *out, double latitude, double longitude, NmeaTime fixTime, char quality,
                        int32_t satellites, double hdop, double altitude, double separation, double age,
                        int32_t station);

QMX_Status nm_EncodeGLL(char *out, double latitude, double longitude, NmeaTime fixTime, char status, char mode);

QMX_Status nm_EncodeRMB(char *out, char status, double xte, const char *originId, const char *destId,
                        double destLatitude, double destLongitude, double range, double bearingToDest, char arrival,
                        char mode);

QMX_Status nm_EncodeRMC(char *out, NmeaTime fixTime, char status, double latitude, double longitude, double sogKnots,
                        double trueCourse, NmeaDate date, double variation, char mode);

QMX_Status nm_EncodeVTG(char *out, double trueCourse, double magCourse, double knots, double kmh, char mode);

QMX_Status nm_EncodeXTE(char *out, char status1, char status2, double xte, char mode);
