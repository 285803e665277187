// Navigation maths: positions on the Mercator sphere and in degrees, angles,
// rhumb-line bearings and distances, positions at a range and bearing.
//
// Every stored position (route, mark and track points, chart coordinates,
// the ship) is a MeterPos: Mercator metres on a sphere of radius 6378388 m.
// Latitude and longitude are DegrPos doubles. One nautical mile is one
// minute of latitude. All functions are stateless double arithmetic on
// caller-owned records and may be called from any task.
//
// One latitude limit holds for both directions of the metre conversion:
// |y| <= NV_MERC_Y_MAX (just under 79.9 degrees). A latitude that would map
// beyond it is refused by nv_DegrToMeter, so every MeterPos made here also
// converts back and is accepted by the metre-based functions.
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

// ---- Status words ----------------------------------------------------------
// Values below 0x10000000 are fatal by the status convention; callers decide
// which of them to pass on.
// Fatal: latitude (or Mercator y), longitude (or x), Mercator position out
// of range; distance negative or above 21600; angle out of range; zero
// consumption rate; leg of zero length; negative speed; more than 100 spline
// points (or none); two spline abscissae equal.
constexpr QMX_Status NV_ERR_LATITUDE = 0x2001u;
constexpr QMX_Status NV_ERR_LONGITUDE = 0x2002u;
constexpr QMX_Status NV_ERR_MERCATOR = 0x2003u;
constexpr QMX_Status NV_ERR_DISTANCE = 0x2004u;
constexpr QMX_Status NV_ERR_ANGLE = 0x2005u;
constexpr QMX_Status NV_ERR_RATE = 0x2006u;
constexpr QMX_Status NV_ERR_ZERO_LEG = 0x2008u;
constexpr QMX_Status NV_ERR_SPEED = 0x2009u;
constexpr QMX_Status NV_ERR_SPLINE_SIZE = 0x200Au;
constexpr QMX_Status NV_ERR_SPLINE_X = 0x200Bu;

// Warnings.
constexpr QMX_Status NV_SPEED_NEAR_ZERO = 0x10002001u;
constexpr QMX_Status NV_DISTANCE_LONG = 0x10002002u;  // distance above 21600
constexpr QMX_Status NV_ANGLE_OUTSIDE_POLAR = 0x10002003u;
constexpr QMX_Status NV_WIND_BELOW_POLAR = 0x10002004u;
constexpr QMX_Status NV_TRUE_WIND_ZERO = 0x10002005u;
constexpr QMX_Status NV_TRUE_WIND_UNDEFINED = 0x10002006u;
constexpr QMX_Status NV_SAME_POINTS = 0x10002007u;

// ---- Constants (as used throughout, not rounded further) ------------------
constexpr double NV_RADIUS = 6378388.0;  // sphere radius, metres
constexpr double NV_DEG_PER_RAD = 57.29577951308;
constexpr double NV_HALF_PI = 1.570796327;
constexpr double NV_PI = 3.141592654;
constexpr double NV_TWO_PI = 6.283185308;
constexpr double NV_LAT_FACTOR = 1.0067642927;  // K
constexpr double NV_TOLERANCE = 2.220446049250313e-16;
constexpr double NV_MAX_DISTANCE = 21600.0;  // nautical miles
constexpr double NV_MAX_LATITUDE = 80.0;     // degrees, degree inputs
constexpr int32_t NV_MERC_X_MAX = 20038300;  // half a turn, metres
constexpr int32_t NV_MERC_TURN = 40076600;   // one turn, metres
constexpr int32_t NV_MERC_Y_MAX = 15433198;  // the latitude limit

// ---- Records ---------------------------------------------------------------

struct MeterPos {
  int32_t x;  // easting, metres, -20038300..20038300
  int32_t y;  // northing, metres
};
static_assert(sizeof(MeterPos) == 8, "MeterPos layout");

struct DegrPos {
  double latitude;   // degrees, north positive
  double longitude;  // degrees, east positive, -180..180
};
static_assert(sizeof(DegrPos) == 16, "DegrPos layout");

struct GeoDegMinSec {
  double latDegrees, latMinutes, latSeconds;
  double lonDegrees, lonMinutes, lonSeconds;
};
static_assert(sizeof(GeoDegMinSec) == 48, "GeoDegMinSec layout");

struct RangeBearing {
  double range;    // nautical miles
  double bearing;  // degrees
};

// Mercator distance correction (true distance over Mercator distance) for
// whole degrees of latitude 0..87.
extern const double KlatTable[88];

// ---- Conversions -------------------------------------------------------------

// Degrees to Mercator metres. |latitude| > 80, or a latitude whose y would
// pass NV_MERC_Y_MAX: y := 0, 0x2001. |longitude| > 180: x := 0, 0x2002
// (y stays set). x is clamped to +-20038300.
QMX_Status nv_DegrToMeter(const DegrPos *in, MeterPos *out);

// Mercator metres to degrees. |y| > NV_MERC_Y_MAX: latitude := 0, 0x2001
// (longitude untouched). |x| > 20038300: longitude := 0, 0x2002.
QMX_Status nv_MeterToDegr(const MeterPos *in, DegrPos *out);

// Metres to whole degrees and signed decimal minutes (seconds 0).
QMX_Status nv_MetersToGeographic(const MeterPos *in, GeoDegMinSec *out);

// Degrees, minutes and seconds to metres. Minutes or seconds of 60 or more
// in size: 0x2001 for the latitude, 0x2002 for the longitude.
QMX_Status nv_GeographicToMeters(MeterPos *out, const GeoDegMinSec *in);

// Whole degrees, minutes, seconds to decimal degrees. A negative part makes
// the whole value negative. Minutes or seconds above 59, degrees above 360,
// or 360 with minutes or seconds: *out := 0, 0x2005.
QMX_Status nv_SessToDecm(int32_t degrees, int32_t minutes, int32_t seconds, double *out);

// ---- Middle points -----------------------------------------------------------

// Mean latitude and longitude; a pair across the date line meets on the
// date line side. 0x2001 / 0x2002 for a latitude / longitude out of range.
QMX_Status nv_MiddlePosition(const DegrPos *a, const DegrPos *b, DegrPos *out);
QMX_Status nv_MiddleMMPosition(const MeterPos *a, const MeterPos *b, MeterPos *out);

// ---- Angles ------------------------------------------------------------------

double nv_RoundTo360(double angle);  // into [0, 360)
double nv_Coangle(double angle);     // into [-180, 180]
// A Mercator x into one turn: 0..40076600 (-40076600 gives 40076600).
int32_t nv_AllAround(int32_t x);
double nv_MagHead(double trueHeading, double variation);
double nv_TrueHead(double magneticHeading, double variation);

// Rhumb-line bearing (degrees, [0, 360)) from one Mercator point to another,
// the short way across the date line. Out-of-range point: bearing 0, 0x2003.
// Equal points: bearing 0, 0x10002007.
QMX_Status nv_RouteAngle(const MeterPos *from, const MeterPos *to, double *bearing);
QMX_Status nv_GeoRouteAngle(const DegrPos *from, const DegrPos *to, double *bearing);

// ---- Distances -----------------------------------------------------------------

// Rhumb-line distance (nautical miles, never negative) between two positions
// along a known course (degrees). Distance 0 on every failure.
QMX_Status nv_CalcDistance(const DegrPos *from, const DegrPos *to, double course, double *distance);

// Range (nautical miles) and bearing (degrees, reduced by the variation)
// between two Mercator points. |variation| > 360: 0x2005. On a failure the
// output is zero.
QMX_Status nv_CalcRngBrg(const MeterPos *from, const MeterPos *to, double variation, RangeBearing *out);

// The Mercator point at a range (0..21600 nautical miles) and bearing
// (-360..360 degrees) from an origin along the rhumb line.
QMX_Status nv_PolarToGeographic(const MeterPos *origin, double range, double bearing, MeterPos *out);

// The corners of the square of +-halfSize/60 degrees of latitude and
// longitude around a point. The high corner is made only when the low one
// succeeded.
QMX_Status nv_CenteredSquare(const MeterPos *centre, double halfSize, MeterPos *low, MeterPos *high);

// The KlatTable factor at the nearest whole degree. |latitude| > 80:
// factor 0, 0x2001.
QMX_Status nv_DistCorrection(double latitude, double *factor);
