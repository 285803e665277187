// Navigation maths: time to go, fuel, powers of two and unit conversions.
#pragma once

#include <cstdint>

#include "kernel/navmaths/nv_position.h"

struct TimeToGoParts {
  int32_t hours;
  uint8_t minutes;
  uint8_t seconds;
};

// Time to run *distance nautical miles at |speed| knots. The output is
// zeroed first. |speed| < 0.1: 0x10002001. Distance < 0: 0x2004. A distance
// above 21600 is computed and answered with 0x10002002.
QMX_Status nv_CalcTimeToGo(const double *distance, double speed, TimeToGoParts *out);

// *out = the nearest whole exponent e with 2^e close to n (n >= 1), else 0.
QMX_Status nv_ExpOfTwo(int32_t n, int32_t *out);

// Unit conversions: direction 0 multiplies by the factor, any other divides.
double nv_FeetMeters(double value, int direction);        // metres to feet
double nv_FathomsMeters(double value, int direction);     // metres to fathoms
double nv_NMilesKilometers(double value, int direction);  // NM to km
double nv_NMilesTMiles(double value, int direction);      // NM to statute mi
double nv_LitersGallons(double value, int direction);     // gallons to litres

// Diesel used over a distance: floor(distance / |speed| x rate x 0.19 + 0.5).
// Distance < 0: 0x2004. Speed about 0: *out 0, 0x10002001. Rate about 0:
// *out 0, 0x2006. Distance above 21600: the value and 0x10002002.
QMX_Status nv_DieselConsumption(double distance, double speed, double rate, double *out);
