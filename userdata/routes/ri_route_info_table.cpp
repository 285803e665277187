// The route information table: legs, distances, times, fuel and bearings
// computed from the route page, and the texts of its rows.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/format/fe_format.h"
#include "frontend/format/fe_time.h"
#include "gui/toolkit/wtk_lang.h"
#include "kernel/navmaths/nv_units.h"
#include "userdata/routes/ri_route_info.h"
#include "userdata/routes/rt_internal.h"

// Turns the route page into numbers for each leg and those into row texts. fd_SUB_GetRouteInfo
// walks neighbouring points under the route lock and fills a table; ri_RowTexts formats one leg
// from that table without touching the page, so its texts are as current as the last fill. Sums,
// times and fuel are worked out in the unit nv_CalcRngBrg returns, and distances are converted
// only as they are stored.
RouteInfoTable RouteInfo;

namespace {

constexpr double kStatute = 1.1511900425, kKilometre = 1.8522700032;
constexpr double kCap = 9999.0;
constexpr QMX_Status kBadUnit = 0x04000012u;

// Units 1 and 2 pass through unchanged; fd_SUB_GetRouteInfo has already refused values outside 1
// to 4.
double ToUnit(double nm, uint32_t unit)
{
  if (unit == 3) return nm * kStatute;
  if (unit == 4) return nm * kKilometre;
  return nm;
}

double Cap(double v) { return v > kCap ? kCap : v; }

// Decimal hhmmss: 2 h 5 min 9 s gives 20000 + 500 + 9 = 20509.
int32_t Packed(const TimeToGoParts &t) { return t.hours * 10000 + t.minutes * 100 + t.seconds; }

// Byte 0 of the string is its length and the text starts at byte 1. A null string gives an empty
// text, a long one is cut to size - 1.
void Code(int32_t id, char *out, size_t size)
{
  const uint8_t *s = cl_GetCodeString(id);
  const size_t n = s == nullptr ? 0 : (s[0] < size ? s[0] : size - 1);
  if (n > 0) std::memcpy(out, s + 1, n);
  out[n] = '\0';
}

void Time(int32_t hhmmss, char *out, size_t size)
{
  if (hhmmss == 0) {
    Code(33, out, size);
    return;
  }
  fe_FormatTime(out, (double)hhmmss);
}

// Degrees, the degree sign, minutes padded with '0' to 10 characters, the
// hemisphere.
void Position(char *out, double value, char plus, char minus)
{
  const double degrees = std::trunc(value);
  const double minutes = (value - degrees) * 60.0;
  char text[32];
  std::snprintf(text, sizeof text, "%03.0f\x7F% 6.3f", std::fabs(degrees), std::fabs(minutes));
  size_t n = std::strlen(text);
  while (n < 10) text[n++] = '0';
  // The minutes are tested too: -0.5 truncates to -0, which is not below zero, but its minutes are
  // -30.
  text[n++] = degrees < 0 || minutes < 0 ? minus : plus;
  text[n] = '\0';
  std::strcpy(out, text);
}

}  // namespace

int32_t ri_PageCount(int32_t legs) { return legs <= 0 ? 1 : (legs + RI_LINES - 1) / RI_LINES; }

QMX_Status fd_SUB_GetRouteInfo(FrontEndDB *ctx, RouteInfoTable *t)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  const uint32_t unit = fe_PCONST_GetMDistUnit(hdr->constDB);
  // Refused before the memset, so the table keeps its former content.
  if (unit < 1 || unit > 4) return kBadUnit;
  RT_LOCK(lock);
  std::memset(t, 0, sizeof *t);
  const int32_t points = rt_PointCount();
  // Leg i runs from point i to point i + 1 and takes the name and position of its far end.
  t->legs = points > 1 ? points - 1 : 0;
  if (t->legs > RI_MAX_LEGS) t->legs = RI_MAX_LEGS;
  t->boatSpeed = fe_PCONST_GetBoatSpeed(hdr->constDB);
  t->fuelPerHour = fe_PCONST_GetEnginePower(hdr->constDB);
  const double variation = fe_PCONST_GetAngleMode(hdr->constDB) == 1 ? fe_PCONST_GetMagVar(hdr->constDB) : 0.0;
  double total = 0.0, totalTime = 0.0;
  for (int32_t i = 0; i < t->legs; ++i) {
    const RTMShapePoint *from = rt_Point(i), *to = rt_Point(i + 1);
    char name[16] = {};
    RT_TRY(fe_GetWaypointName(rt_RoutePage(), to, name, 6, 0, 0));
    std::snprintf(t->names[i], sizeof t->names[i], "%.6s", name);
    nv_MeterToDegr(&to->position, &t->positions[i]);
    RangeBearing rb{};
    nv_CalcRngBrg(&from->position, &to->position, variation, &rb);
    total += rb.range;
    TimeToGoParts parts{};
    // Without a time the leg keeps the 0 of the memset and adds nothing to the total.
    if (nv_CalcTimeToGo(&rb.range, t->boatSpeed, &parts) == QMX_SUCCESS) {
      t->legTimes[i] = Packed(parts);
      // Packed times do not add as plain numbers: 5930 + 45 would give 5975.
      totalTime = TD_AddTimeOffsets(totalTime, (double)t->legTimes[i]);
    }
    t->totalTimes[i] = (int32_t)totalTime;
    // Cumulative, like the totals: 12 miles at speed 6 with 4 an hour gives 8.
    if (t->boatSpeed > 0.0005 && t->fuelPerHour > 0.0005) t->fuel[i] = total / t->boatSpeed * t->fuelPerHour;
    t->legDistances[i] = ToUnit(rb.range, unit);
    t->totals[i].distance = ToUnit(total, unit);
    t->totals[i].bearing = rb.bearing;
  }
  return QMX_SUCCESS;
}

QMX_Status ri_RowTexts(const RouteInfoTable *t, int32_t leg, RouteInfoRowText *out)
{
  std::memset(out, 0, sizeof *out);
  // A line past the last leg is no error; its texts stay empty.
  if (leg < 0 || leg >= t->legs) return QMX_SUCCESS;
  std::snprintf(out->name, sizeof out->name, "%s", t->names[leg]);
  std::snprintf(out->leg, sizeof out->leg, "% 4.1f", Cap(t->legDistances[leg]));
  std::snprintf(out->total, sizeof out->total, "% 4.1f", Cap(t->totals[leg].distance));
  Time(t->legTimes[leg], out->legTime, sizeof out->legTime);
  Time(t->totalTimes[leg], out->totalTime, sizeof out->totalTime);
  if (t->fuel[leg] == 0.0)
    Code(33, out->fuel, sizeof out->fuel);
  else
    std::snprintf(out->fuel, sizeof out->fuel, "% 4.0f", Cap(t->fuel[leg]));
  char degree[4];
  Code(35, degree, sizeof degree);
  std::snprintf(out->bearing, sizeof out->bearing, "% 3.0f%s", t->totals[leg].bearing, degree);
  fe_FormatLat(out->latitude, t->positions[leg].latitude);
  fe_FormatLong(out->longitude, t->positions[leg].longitude);
  return QMX_SUCCESS;
}

QMX_Status fe_FormatLat(char *out, double latitude)
{
  Position(out, latitude, 'N', 'S');
  return QMX_SUCCESS;
}

QMX_Status fe_FormatLong(char *out, double longitude)
{
  Position(out, longitude, 'E', 'W');
  return QMX_SUCCESS;
}
