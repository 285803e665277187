#include "kernel/navmaths/wmm_model.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>

namespace {

enum { MAX_DEGREE = 12, SIZE = MAX_DEGREE + 1, LINE_CAP = 128 };

// Constants of the evaluation (single precision, as the model is used).
constexpr float SEMI_MAJOR = 6378.137f;  // WGS-84, km
constexpr float SEMI_MINOR = 6356.7523142f;
constexpr float REF_RADIUS = 6371.2f;  // reference radius, km
constexpr float DTR = 0.017453292f;    // degrees to radians
constexpr float VALIDITY_YEARS = 5.0f;
constexpr float MIN_HORIZONTAL = 100.0f;  // nT; below it no declination
constexpr float POLE_MARGIN = 0.001f;     // degrees

struct Model {
  std::mutex lock;
  bool loaded = false;
  int maxDegree = MAX_DEGREE;
  float epoch = 0.0f;
  char name[32] = {};

  // Schmidt semi-normalised coefficients and their yearly changes, and the
  // coefficients at the time of the last evaluation.
  float g[SIZE][SIZE], h[SIZE][SIZE], dg[SIZE][SIZE], dh[SIZE][SIZE];
  float tg[SIZE][SIZE], th[SIZE][SIZE];
  float k[SIZE][SIZE];  // recursion factors of the Legendre functions

  // State of the last evaluation; unchanged inputs skip the matching work.
  bool checkTime = true;  // the first evaluation after geomag checks time
  float lastTime = 0.0f, lastAltitude = 0.0f, lastLatitude = 0.0f;
  bool haveTime = false, havePlace = false;
  float ct = 0.0f, st = 0.0f, r = 0.0f, ca = 0.0f, sa = 0.0f;
  float p[SIZE][SIZE], dp[SIZE][SIZE], pp[SIZE];

  // Yearly change of declination and inclination (minutes per year) of the
  // last wmm_GetMagVariation.
  float declinationChange = 0.0f, inclinationChange = 0.0f;
};

Model model;

const char *skipSpaces(const char *s, const char *end)
{
  while (s < end && (*s == ' ' || *s == '\t')) ++s;
  return s;
}

// Reads `count` numbers separated by blanks (independent of the locale);
// returns where reading stopped, or nullptr when a number is missing.
template <typename T>
const char *readNumbers(const char *s, const char *end, T *out[], int count)
{
  for (int i = 0; i < count; ++i) {
    s = skipSpaces(s, end);
    auto [next, ec] = std::from_chars(s, end, *out[i]);
    if (ec != std::errc()) return nullptr;
    s = next;
  }
  return s;
}

// Copies one line of the coefficient text (at most LINE_CAP - 1 characters,
// terminated) and returns where the next line begins.
const char *nextLine(const char *text, char line[LINE_CAP])
{
  const char *eol = std::strchr(text, '\n');
  size_t len = eol ? (size_t)(eol - text) + 1 : std::strlen(text);
  if (len >= LINE_CAP) {  // never for the model's text: cut the line
    std::memcpy(line, text, LINE_CAP - 1);
    line[LINE_CAP - 1] = '\0';
    return text + len;
  }
  size_t n = ReadCofString(text, line, '\n');
  line[n] = '\0';
  return text + n;
}

void loadModel(int maxDegree)
{
  Model &md = model;
  md.maxDegree = (maxDegree >= 1 && maxDegree <= MAX_DEGREE) ? maxDegree : MAX_DEGREE;
  std::memset(md.g, 0, sizeof md.g);
  std::memset(md.h, 0, sizeof md.h);
  std::memset(md.dg, 0, sizeof md.dg);
  std::memset(md.dh, 0, sizeof md.dh);

  char line[LINE_CAP];
  const char *text = nextLine(WMM_COF, line);
  {  // header: epoch, model name, release date
    const char *end = line + std::strlen(line);
    float *epoch[] = {&md.epoch};
    if (readNumbers(line, end, epoch, 1) == nullptr) md.epoch = 2010.0f;
    const char *s = skipSpaces(line, end);
    while (s < end && *s != ' ') ++s;
    s = skipSpaces(s, end);
    size_t n = 0;
    while (s < end && *s != ' ' && *s != '\n' && n + 1 < sizeof md.name) md.name[n++] = *s++;
    md.name[n] = '\0';
  }
  while (*text != '\0') {
    text = nextLine(text, line);
    if (std::strncmp(line, "9999", 4) == 0) break;
    const char *end = line + std::strlen(line);
    int n, m;
    int *degree[] = {&n, &m};
    float gnm, hnm, dgnm, dhnm;
    float *values[] = {&gnm, &hnm, &dgnm, &dhnm};
    const char *s = readNumbers(line, end, degree, 2);
    if (s == nullptr || readNumbers(s, end, values, 4) == nullptr) continue;
    if (n < 1 || n > md.maxDegree || m < 0 || m > n) continue;
    md.g[n][m] = gnm;
    md.dg[n][m] = dgnm;
    if (m > 0) {
      md.h[n][m] = hnm;
      md.dh[n][m] = dhnm;
    }
  }

  // Schmidt semi-normalisation of the coefficients, and the factors of the
  // Legendre recursion.
  float snorm[SIZE][SIZE] = {};
  snorm[0][0] = 1.0f;
  for (int n = 1; n <= md.maxDegree; ++n) {
    snorm[n][0] = snorm[n - 1][0] * (float)(2 * n - 1) / (float)n;
    int j = 2;
    for (int m = 0; m <= n; ++m) {
      md.k[n][m] = (float)((n - 1) * (n - 1) - m * m) / (float)((2 * n - 1) * (2 * n - 3));
      if (m > 0) {
        float flnmj = (float)((n - m + 1) * j) / (float)(n + m);
        snorm[n][m] = snorm[n][m - 1] * std::sqrt(flnmj);
        j = 1;
      }
      md.g[n][m] *= snorm[n][m];
      md.dg[n][m] *= snorm[n][m];
      md.h[n][m] *= snorm[n][m];
      md.dh[n][m] *= snorm[n][m];
    }
  }
  md.k[1][0] = md.k[1][1] = 0.0f;

  md.loaded = true;
  md.checkTime = true;
  md.haveTime = false;
  md.havePlace = false;
}

// Geocentric place and Legendre functions for a geodetic latitude and an
// altitude (km).
void preparePlace(float altitude, float latitude)
{
  Model &md = model;
  const float a2 = SEMI_MAJOR * SEMI_MAJOR, b2 = SEMI_MINOR * SEMI_MINOR;
  const float c2 = a2 - b2, a4 = a2 * a2, b4 = b2 * b2, c4 = a4 - b4;
  float rlat = latitude * DTR;
  float srlat = std::sin(rlat), crlat = std::cos(rlat);
  float srlat2 = srlat * srlat, crlat2 = crlat * crlat;

  float q = std::sqrt(a2 - c2 * srlat2);
  float q1 = altitude * q;
  float q2 = ((q1 + a2) / (q1 + b2)) * ((q1 + a2) / (q1 + b2));
  md.ct = srlat / std::sqrt(q2 * crlat2 + srlat2);
  float st2 = 1.0f - md.ct * md.ct;
  md.st = st2 > 0.0f ? std::sqrt(st2) : 0.0f;
  float r2 = altitude * altitude + 2.0f * q1 + (a4 - c4 * srlat2) / (q * q);
  md.r = std::sqrt(r2);
  float d = std::sqrt(a2 * crlat2 + b2 * srlat2);
  md.ca = (altitude + d) / md.r;
  md.sa = c2 * crlat * srlat / (md.r * d);

  // Gauss-normalised associated Legendre functions of cos(colatitude) and
  // their derivatives along the colatitude; pp[n] is P(n,1)/sin for the
  // east component at a pole.
  const float ct = md.ct, st = md.st;
  md.p[0][0] = 1.0f;
  md.dp[0][0] = 0.0f;
  md.pp[0] = 0.0f;
  md.pp[1] = 1.0f;
  for (int n = 1; n <= md.maxDegree; ++n) {
    for (int m = 0; m <= n; ++m) {
      if (n == m) {
        md.p[n][m] = st * md.p[n - 1][m - 1];
        md.dp[n][m] = st * md.dp[n - 1][m - 1] + ct * md.p[n - 1][m - 1];
      } else {
        float p2 = (n >= 2 && m <= n - 2) ? md.p[n - 2][m] : 0.0f;
        float dp2 = (n >= 2 && m <= n - 2) ? md.dp[n - 2][m] : 0.0f;
        md.p[n][m] = ct * md.p[n - 1][m] - md.k[n][m] * p2;
        md.dp[n][m] = ct * md.dp[n - 1][m] - st * md.p[n - 1][m] - md.k[n][m] * dp2;
      }
    }
    if (n >= 2) md.pp[n] = ct * md.pp[n - 1] - md.k[n][1] * md.pp[n - 2];
  }
}

QMX_Status evaluate(float altitude, float latitude, float longitude, float time, float *declination, float *inclination,
                    float *totalIntensity, float *gridVariation)
{
  Model &md = model;
  if (!md.loaded) loadModel(MAX_DEGREE);
  float dt = time - md.epoch;
  if (md.checkTime) {
    if (dt > VALIDITY_YEARS) return WMM_MODEL_EXPIRED;
    if (!(dt >= 0.0f)) return WMM_BEFORE_EPOCH;  // also a time of NaN
    md.checkTime = false;
  }

  if (!md.havePlace || altitude != md.lastAltitude || latitude != md.lastLatitude) {
    preparePlace(altitude, latitude);
    md.lastAltitude = altitude;
    md.lastLatitude = latitude;
    md.havePlace = true;
  }
  if (!md.haveTime || time != md.lastTime) {
    for (int n = 1; n <= md.maxDegree; ++n)
      for (int m = 0; m <= n; ++m) {
        md.tg[n][m] = md.g[n][m] + dt * md.dg[n][m];
        md.th[n][m] = md.h[n][m] + dt * md.dh[n][m];
      }
    md.lastTime = time;
    md.haveTime = true;
  }

  float sp[SIZE], cp[SIZE];
  float rlon = longitude * DTR;
  sp[0] = 0.0f;
  cp[0] = 1.0f;
  sp[1] = std::sin(rlon);
  cp[1] = std::cos(rlon);
  for (int m = 2; m <= md.maxDegree; ++m) {
    sp[m] = sp[1] * cp[m - 1] + cp[1] * sp[m - 1];
    cp[m] = cp[1] * cp[m - 1] - sp[1] * sp[m - 1];
  }

  // Field components along the geocentric radius (outward), colatitude
  // (southward) and longitude (eastward).
  float aor = REF_RADIUS / md.r;
  float ar = aor * aor;
  float br = 0.0f, bt = 0.0f, bp = 0.0f, bpp = 0.0f;
  for (int n = 1; n <= md.maxDegree; ++n) {
    ar *= aor;  // (a/r)^(n+2)
    for (int m = 0; m <= n; ++m) {
      float temp1 = md.tg[n][m] * cp[m] + md.th[n][m] * sp[m];
      float temp2 = md.tg[n][m] * sp[m] - md.th[n][m] * cp[m];
      float par = ar * md.p[n][m];
      bt -= ar * temp1 * md.dp[n][m];
      bp += (float)m * temp2 * par;
      br += (float)(n + 1) * temp1 * par;
      if (m == 1) bpp += temp2 * ar * md.pp[n];
    }
  }
  bp = md.st == 0.0f ? bpp : bp / md.st;

  // Rotate into the geodetic frame: north, east, down.
  float bx = -bt * md.ca - br * md.sa;
  float by = bp;
  float bz = bt * md.sa - br * md.ca;
  float bh = std::sqrt(bx * bx + by * by);
  *totalIntensity = std::sqrt(bh * bh + bz * bz);
  *declination = std::atan2(by, bx) / DTR;
  *inclination = std::atan2(bz, bh) / DTR;

  if (latitude >= 55.0f || latitude <= -55.0f) {
    float gv = latitude > 0.0f ? *declination - longitude : *declination + longitude;
    if (gv > 180.0f) gv -= 360.0f;
    if (gv <= -180.0f) gv += 360.0f;
    *gridVariation = gv;
  } else {
    *gridVariation = std::numeric_limits<float>::quiet_NaN();
  }
  return QMX_SUCCESS;
}

}  // namespace

size_t ReadCofString(const char *source, char *destination, char end)
{
  size_t n = 0;
  while (source[n] != '\0') {
    destination[n] = source[n];
    if (source[n++] == end) break;
  }
  return n;
}

QMX_Status geomag(int maxDegree)
{
  std::lock_guard<std::mutex> hold(model.lock);
  loadModel(maxDegree);
  return QMX_SUCCESS;
}

QMX_Status geomg1(float altitudeKm, float latitude, float longitude, float time, float *declination, float *inclination,
                  float *totalIntensity, float *gridVariation)
{
  std::lock_guard<std::mutex> hold(model.lock);
  return evaluate(altitudeKm, latitude, longitude, time, declination, inclination, totalIntensity, gridVariation);
}

QMX_Status wmm_GetMagVariation(float latitude, float longitude, float altitude, float time, double *variation)
{
  std::lock_guard<std::mutex> hold(model.lock);
  loadModel(MAX_DEGREE);
  float km = altitude / 1000.0f;
  float dec, dip, ti, gv;
  // Before the epoch as after the validity: a warning and no value, never
  // the value of an earlier call.
  QMX_Status s = evaluate(km, latitude, longitude, time, &dec, &dip, &ti, &gv);
  if (s != QMX_SUCCESS) return s;

  float dec2, dip2, ti2, gv2;
  if (evaluate(km, latitude, longitude, time + 1.0f, &dec2, &dip2, &ti2, &gv2) == QMX_SUCCESS) {
    float change = dec2 - dec;
    if (change > 180.0f) change -= 360.0f;
    if (change < -180.0f) change += 360.0f;
    model.declinationChange = change * 60.0f;
    model.inclinationChange = (dip2 - dip) * 60.0f;
  }

  float horizontal = ti * std::cos(dip * DTR);
  if (horizontal < MIN_HORIZONTAL || 90.0f - std::fabs(latitude) <= POLE_MARGIN)
    *variation = std::numeric_limits<double>::quiet_NaN();
  else
    *variation = dec;
  return QMX_SUCCESS;
}
