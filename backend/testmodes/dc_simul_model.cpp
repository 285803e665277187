// The simulator's ship and world: dead reckoning on a sphere, the clock and
// calendar, the swinging values and the apparent wind.
#include <cmath>

#include "backend/testmodes/dc_simul.h"
#include "kernel/navmaths/nv_wind.h"
#include "kernel/tasks/qmx.h"

namespace {

const double kDegPerRad = 57.29577951289617;
const double kEarthRadiusNm = 3444.0;
// Degrees of arc per knot and second on a sphere of radius 1 nm.
const double kArcPerKnotSecond = 0.015915494309137825;
const double kTwoPi = 6.2831853072;

bool clockFirstCall = true;

// The script's degrees and minutes as signed degrees within `limit`: a
// negative number of degrees counts towards the other hemisphere, and a
// value beyond the limit goes round the globe (longitudes) or stops at the
// pole (latitudes), so later sums and splits stay within 16-bit degrees.
double Signed(const SimLatLon *v, char negative, double limit)
{
  double d = v->degrees + v->minutes / 60.0;
  if (!std::isfinite(d)) d = 0;
  if (v->hemisphere == negative) d = -d;
  if (limit >= 180) {
    d = std::fmod(d, 360.0);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
  } else if (d > limit) {
    d = limit;
  } else if (d < -limit) {
    d = -limit;
  }
  return d;
}

void Split(double value, char positive, char negative, SimLatLon *out)
{
  double m = std::fabs(value);
  double whole = std::floor(m);
  out->degrees = (int16_t)whole;
  out->minutes = (m - whole) * 60.0;
  out->hemisphere = value < 0 ? negative : positive;
}

bool Leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

double dc_LatToDouble(const SimLatLon *lat) { return Signed(lat, 'S', 90); }
double dc_LongToDouble(const SimLatLon *lon) { return Signed(lon, 'W', 180); }

void dc_Get_Latitude(SimulationScenario *sc, const SimulationParameters *p)
{
  double phi = dc_LatToDouble(&sc->latitude);
  double next = phi + std::cos(p->heading / kDegPerRad) * kArcPerKnotSecond * p->shipSpeed / kEarthRadiusNm;
  if (!std::isfinite(next)) next = phi;  // a speed or heading beyond reason
  if (next > 75) {
    sc->latitude = {75, 0.0, 'N'};
  } else if (next < -60) {
    sc->latitude = {60, 0.0, 'S'};
  } else {
    Split(next, 'N', 'S', &sc->latitude);
  }
}

void dc_Get_Longitude(SimulationScenario *sc, const SimulationParameters *p)
{
  double phi = dc_LatToDouble(&sc->latitude);
  double lambda = dc_LongToDouble(&sc->longitude);
  double next = lambda + std::sin(p->heading / kDegPerRad) * kArcPerKnotSecond * p->shipSpeed / kEarthRadiusNm /
                             std::cos(phi / kDegPerRad);
  if (!std::isfinite(next)) next = lambda;
  next = std::fmod(next, 360.0);
  if (next > 180) next -= 360;
  if (next < -180) next += 360;
  Split(next, 'E', 'W', &sc->longitude);
}

int32_t dc_UTC_Sub_TimeToSec(const SimTime *time) { return time->hours * 3600 + time->minutes * 60 + time->seconds; }

namespace {

// A script time outside the day (a negative hour, 99:99:99) is taken
// round the clock; 24:00:00 stays, for the one step that turns the date.
int32_t WithinDay(int32_t total)
{
  if (total >= 0 && total <= 86400) return total;
  total %= 86400;
  return total < 0 ? total + 86400 : total;
}

}  // namespace

void dc_Reset_Clock(void) { clockFirstCall = true; }

void dc_Get_UTC_Time(SimulationScenario *sc)
{
  int32_t total = dc_UTC_Sub_TimeToSec(&sc->time);
  if (!clockFirstCall) total += 1;
  clockFirstCall = false;
  // Past 24:00:00 with no sentence having brought the hour back: the
  // date has already moved on, the clock goes on from midnight.
  if (total > 86400) total -= 86400;
  total = WithinDay(total);
  sc->time.hours = (int16_t)(total / 3600);
  sc->time.minutes = (int16_t)(total % 3600 / 60);
  sc->time.seconds = (int16_t)(total % 60);
}

void dc_Get_Date(SimulationScenario *sc)
{
  if (sc->time.hours != 24 || sc->time.minutes != 0 || sc->time.seconds != 0) return;
  SimDate *d = &sc->date;
  int last;
  switch (d->month) {
  case 4:
  case 6:
  case 9:
  case 11: last = 30; break;
  case 2: last = Leap(2000 + d->year) ? 29 : 28; break;
  default: last = 31; break;
  }
  if (d->day < last) {
    d->day++;
    return;
  }
  d->day = 1;
  if (d->month < 12) {
    d->month++;
    return;
  }
  d->month = 1;
  d->year = d->year >= 99 ? 0 : d->year + 1;
}

NmeaTime dc_TimeToGPtime(SimulationScenario *sc)
{
  int32_t total = WithinDay(dc_UTC_Sub_TimeToSec(&sc->time));
  sc->time.hours = (int16_t)(total / 3600 % 24);
  sc->time.minutes = (int16_t)(total % 3600 / 60);
  sc->time.seconds = (int16_t)(total % 60);
  NmeaTime t;
  t.hours = (uint32_t)sc->time.hours;
  t.minutes = (uint8_t)sc->time.minutes;
  t.seconds = (uint8_t)sc->time.seconds;
  return t;
}

NmeaDate dc_DateToGPdate(const SimulationScenario *sc)
{
  NmeaDate d;
  d.day = (uint8_t)sc->date.day;
  d.month = (uint8_t)sc->date.month;
  d.year = (uint8_t)sc->date.year;
  return d;
}

double dc_Wave(double value, WaveFactor wave)
{
  if (wave.period == 0) return value;  // no swing rather than a division by 0
  double t = (double)(Qmx_Retrieve_Clock() / 103);
  return value * (1.0 + std::sin(kTwoPi * t / wave.period) * wave.amplitude / 100.0);
}

double dc_Get_WaterDepth(const SimulationParameters *p) { return dc_Wave(p->depth, p->depthWave); }

double dc_Get_WaterTemperature(const SimulationParameters *p) { return dc_Wave(p->temperature, p->temperatureWave); }

double dc_Get_MagneticVariation(const SimulationParameters *p)
{
  return dc_Wave(p->magneticVariation, p->variationWave);
}

double dc_Get_COG(const SimulationParameters *p) { return p->heading; }
double dc_Get_SOG(const SimulationParameters *p) { return p->shipSpeed; }

void dc_Get_WindData(const SimulationParameters *p, double *angle, double *speed)
{
  double direction = dc_Wave(p->windDirection, p->windDirectionWave);
  if (direction >= 360) direction -= 360;
  if (direction <= 0) direction += 360;
  double trueSpeed = dc_Wave(p->windSpeed, p->windSpeedWave);
  double heading = dc_Get_COG(p);
  double appAngle, appDirection;
  nv_CalcAppWind(direction - heading, trueSpeed, heading, dc_Get_SOG(p), speed, &appAngle, &appDirection);
  *angle = appAngle < 0 ? appAngle + 360 : appAngle;
  if (*angle >= 360) *angle -= 360;
}
