// The simulator's sentences, talker "SW", and its ZDA decoder.
#include <cmath>
#include <cstring>

#include "backend/testmodes/dc_simul.h"
#include "backend/nmea/nm_decode.h"
#include "backend/nmea/nm_encode.h"
#include "backend/nmea/nm_sentence.h"
#include "kernel/utilities/ut_string.h"

namespace {

const double kKmhPerKnot = 1.8519999980926514;

// The sentence being written and the first field left empty. Every piece
// is bounded by the buffer (DC_SENTENCE_BUFFER bytes, with room kept for
// "*hh" CR LF and the terminator): a field that does not fit is left empty
// instead of running past it.
struct Writer {
  char *out;
  char *p;
  char *limit;  // from here on only "*hh" CR LF NUL fits
  int field = 0;
  int firstEmpty = 0;

  Writer(char *buffer, const char *head) : out(buffer), p(buffer), limit(buffer + DC_SENTENCE_BUFFER - 6)
  {
    Put(head, strlen(head));
  }
  void Put(const char *s, size_t n)
  {
    if (n > (size_t)(limit - p)) {
      Empty();
      return;
    }
    memcpy(p, s, n);
    p += n;
  }
  void Sep()
  {
    Put(",", 1);
    ++field;
  }
  void Char(char c) { Put(&c, 1); }
  void Text(const char *s) { Put(s, strlen(s)); }
  void Number(const char *format, double v)
  {
    char text[64];  // ut_sprintf writes at most 44 characters of a number
    Put(text, (size_t)ut_sprintf(text, format, v));
  }
  void Empty()
  {
    if (firstEmpty == 0) firstEmpty = field + 1;
  }
  void Time(NmeaTime t) { Number("%09.2", t.hours * 10000.0 + t.minutes * 100.0 + t.seconds); }
  void Position(double latitude, double longitude)
  {
    int ok;
    char text[64];
    char *end = nm_FIELD_EncodeLatLon(text, latitude, longitude, &ok);
    if (!ok) Empty();
    Put(text, (size_t)(end - text));
    field += 3;
  }
  QMX_Status End()
  {
    nm_FillMessagePostFix(out, p);
    return firstEmpty == 0 ? QMX_SUCCESS : 0x10000800u | (uint32_t)firstEmpty;
  }
};

int Full(QMX_Status s) { return s == QMX_SUCCESS ? 1 : 0; }

double Latitude(const SimulationScenario *sc) { return dc_LatToDouble(&sc->latitude); }
double Longitude(const SimulationScenario *sc) { return dc_LongToDouble(&sc->longitude); }

}  // namespace

QMX_Status dc_EncodeGLL(char *out, double latitude, double longitude, NmeaTime time)
{
  Writer w(out, "$SWGLL,");
  w.Position(latitude, longitude);
  w.Sep();
  w.Time(time);
  w.Sep();
  w.Char('A');
  w.Sep();
  w.Char('S');
  return w.End();
}

QMX_Status dc_EncodeGGA(char *out, double latitude, double longitude, NmeaTime time)
{
  Writer w(out, "$SWGGA,");
  w.Time(time);
  w.Sep();
  w.Position(latitude, longitude);
  w.Sep();
  w.Char('2');  // differential fix
  w.Sep();
  w.Text("04");  // satellites in use
  w.Sep();
  w.Number("%07.2", 0.5);  // HDOP
  w.Sep();
  w.Number("%07.2", 0.0);  // antenna altitude
  w.Sep();
  w.Char('M');
  w.Sep();
  w.Number("%07.2", 0.0);  // geoidal separation
  w.Sep();
  w.Char('M');
  w.Sep();
  w.Number("%07.2", 0.0);  // age of differential data
  w.Sep();
  w.Char('0');  // station
  w.Sep();
  return w.End();
}

QMX_Status dc_EncodeRMC(char *out, NmeaTime time, double latitude, double longitude, double sog, double course,
                        NmeaDate date, double variation)
{
  Writer w(out, "$SWRMC,");
  w.Time(time);
  w.Sep();
  w.Char('A');
  w.Sep();
  w.Position(latitude, longitude);
  w.Sep();
  if (sog >= 0)
    w.Number("%05.1", sog > 999 ? 999.0 : sog);
  else
    w.Empty();
  w.Sep();
  if (course >= 0 && course < 360)
    w.Number("%07.3", course);
  else
    w.Empty();
  w.Sep();
  w.Number("%06.0", date.day * 10000.0 + date.month * 100.0 + date.year);
  w.Sep();
  if (std::fabs(variation) <= 180) {
    w.Number("%07.3", std::fabs(variation));
    w.Sep();
    w.Char(variation > 0 ? 'E' : 'W');
  } else {
    w.Empty();
    w.Sep();
  }
  w.Sep();
  w.Char('S');
  return w.End();
}

QMX_Status dc_EncodeGSA(char *out)
{
  Writer w(out, "$SWGSA,");
  w.Char('A');  // automatic selection
  w.Sep();
  w.Char('3');                           // three-dimensional fix
  for (int i = 0; i < 12; ++i) w.Sep();  // no satellite numbers
  w.Sep();
  w.Number("%04.2", 0.9);  // PDOP
  w.Sep();
  w.Number("%04.2", 0.5);  // HDOP, as in the GGA
  w.Sep();
  w.Number("%04.2", 0.7);  // VDOP
  return w.End();
}

QMX_Status dc_EncodeZDA(char *out, NmeaTime time, NmeaDate date)
{
  Writer w(out, "$SWZDA,");
  w.Time(time);
  w.Sep();
  w.Number("%02.0", date.day);
  w.Sep();
  w.Number("%02.0", date.month);
  w.Sep();
  w.Number("%04.0", 2000.0 + date.year);  // the full year: 09 is 2009
  w.Sep();
  w.Sep();  // no time zone
  return w.End();
}

QMX_Status dc_EncodeDPT(char *out, double depth)
{
  Writer w(out, "$SWDPT,");
  if (depth > 0)
    w.Number("%06.2", depth);
  else
    w.Empty();
  w.Sep();  // offset: empty
  w.Sep();  // range: empty
  w.Sep();
  return w.End();
}

QMX_Status dc_EncodeMTW(char *out, double temperature)
{
  Writer w(out, "$SWMTW,");
  w.Number("%07.2", temperature);
  w.Sep();
  w.Char('C');
  return w.End();
}

QMX_Status dc_EncodeMWV(char *out, double angle, double speed)
{
  Writer w(out, "$SWMWV,");
  if (angle >= 0 && angle < 360)
    w.Number("%07.2", angle);
  else
    w.Empty();
  w.Sep();
  w.Char('R');
  w.Sep();
  if (speed > 0)
    w.Number("%07.2", speed);
  else
    w.Empty();
  w.Sep();
  w.Char('N');
  w.Sep();
  w.Char('A');
  return w.End();
}

int dc_BulidGLL(SimulationScenario *sc, char *out)
{
  NmeaTime t = dc_TimeToGPtime(sc);
  return Full(dc_EncodeGLL(out, Latitude(sc), Longitude(sc), t));
}

int dc_BulidVTG(const SimulationParameters *p, char *out)
{
  double knots = dc_Get_SOG(p);
  double course = dc_Get_COG(p);
  double variation = dc_Get_MagneticVariation(p);
  // The magnetic course is the true course less the (east-positive)
  // variation; left empty when either is out of range.
  double magnetic = -1.0;
  if (course >= 0 && course < 360 && std::fabs(variation) <= 180) {
    magnetic = std::fmod(course - variation + 360.0, 360.0);
  }
  QMX_Status s = nm_EncodeVTG(out, course, magnetic, knots, knots * kKmhPerKnot, 'S');
  // The library writes the output talker; the simulator's is "SW".
  out[1] = 'S';
  out[2] = 'W';
  char *star = strchr(out, '*');
  if (star != nullptr) nm_FillMessagePostFix(out, star);
  return Full(s);
}

int dc_BulidGGA(SimulationScenario *sc, char *out)
{
  NmeaTime t = dc_TimeToGPtime(sc);
  return Full(dc_EncodeGGA(out, Latitude(sc), Longitude(sc), t));
}

int dc_BulidGSA(char *out) { return Full(dc_EncodeGSA(out)); }

int dc_BulidRMC(SimulationScenario *sc, const SimulationParameters *p, char *out)
{
  NmeaTime t = dc_TimeToGPtime(sc);
  return Full(dc_EncodeRMC(out, t, Latitude(sc), Longitude(sc), dc_Get_SOG(p), dc_Get_COG(p), dc_DateToGPdate(sc),
                           dc_Get_MagneticVariation(p)));
}

int dc_BulidZDA(SimulationScenario *sc, char *out)
{
  NmeaTime t = dc_TimeToGPtime(sc);
  return Full(dc_EncodeZDA(out, t, dc_DateToGPdate(sc)));
}

int dc_BulidDPT(const SimulationParameters *p, char *out) { return Full(dc_EncodeDPT(out, dc_Get_WaterDepth(p))); }

int dc_BulidMTW(const SimulationParameters *p, char *out)
{
  return Full(dc_EncodeMTW(out, dc_Get_WaterTemperature(p)));
}

int dc_BulidMWV(const SimulationParameters *p, char *out)
{
  double angle, speed;
  dc_Get_WindData(p, &angle, &speed);
  return Full(dc_EncodeMWV(out, angle, speed));
}

QMX_Status dc_DecodeZDA(NmeaDB *db, const char *line)
{
  // Cut the seconds' fraction off the time field; the library's decoder
  // then has nothing to round.
  char copy[DC_SENTENCE_BUFFER];
  ut_strncpy(copy, line, sizeof copy - 1);
  char *time = strchr(copy, ',');
  if (time != nullptr) {
    char *end = time + 1 + strcspn(time + 1, ",*\r\n");
    char *dot = (char *)memchr(time + 1, '.', (size_t)(end - time - 1));
    if (dot != nullptr) memmove(dot, end, strlen(end) + 1);
  }
  // Logs of earlier versions wrote the year within the century as four
  // digits ("0009" for 2009): read it as the full year.
  char *year = copy;
  for (int i = 0; i < 4 && year != nullptr; i++) {
    year = strchr(year + 1, ',');
  }
  if (year != nullptr && strspn(year + 1, "0123456789") == 4 && year[1] == '0' && year[2] == '0') {
    year[1] = '2';
  }
  return nm_DecodeZDA(db, copy);
}
