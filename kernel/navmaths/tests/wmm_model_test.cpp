/*
 * Checks the magnetic model against its coefficient data file, published declinations and a
 * reference computed here. loadReference parses the data file, potential sums the series at a
 * point, and referenceField differentiates that sum into north, east and down, sharing no code
 * with the model under test. The model keeps coefficients and last inputs between calls. geomag
 * and wmm_GetMagVariation reload it and arm a date check, which the first evaluation with a valid
 * date clears, so the order of calls matters in the tests that use geomg1.
 */
#include "kernel/navmaths/wmm_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// ---- An independent reference --------------------------------------------
// Double precision, a different formulation from the product: the scalar
// potential with Schmidt semi-normalised functions from their own
// recursion, the field as minus its gradient by central differences in
// earth-centred Cartesian coordinates, projected on the local north, east
// and down of the WGS-84 ellipsoid.

struct Reference {
  double epoch = 0;
  // Indexed by degree n, then order m; 13 makes room for index 12. Cells the data file does not
  // fill must stay zero, because potential sums them all from degree 1 up.
  double g[13][13] = {}, h[13][13] = {}, dg[13][13] = {}, dh[13][13] = {};
};

std::string readFile(const std::string &path)
{
  // Binary mode keeps the line ends byte for byte, which the comparison with WMM_COF needs. A file
  // that cannot be opened gives an empty string, not an error.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

Reference loadReference()
{
  Reference ref;
  std::istringstream in(readFile(std::string(PLOTTER_TEST_DATA) + "/WMM2010.COF"));
  std::string line;
  std::getline(in, line);
  // std::stod takes the leading number and ignores the rest of the header. On an empty file it
  // throws, so a missing data file cannot pass as a model of zeros.
  ref.epoch = std::stod(line);
  while (std::getline(in, line) && line.rfind("9999", 0) != 0) {
    int n, m;
    double g, h, dg, dh;
    if (std::sscanf(line.c_str(), "%d %d %lf %lf %lf %lf", &n, &m, &g, &h, &dg, &dh) != 6) continue;
    ref.g[n][m] = g, ref.h[n][m] = h, ref.dg[n][m] = dg, ref.dh[n][m] = dh;
  }
  return ref;
}

// Takes earth-centred coordinates in km and a decimal year. The result is in nT km, so its slope
// per km is directly a field in nT.
double potential(const Reference &ref, double t, double x, double y, double z)
{
  const double a = 6371.2;
  double r = std::sqrt(x * x + y * y + z * z);
  double c = z / r, s = std::hypot(x, y) / r, lon = std::atan2(y, x);
  double P[13][13] = {};
  P[0][0] = 1;
  for (int n = 1; n <= 12; ++n) {
    // The diagonal grows from the previous degree, and the other orders from the two degrees
    // before, so n must rise. With c and s the cosine and sine of the colatitude, P[1][1] = s,
    // P[2][2] = 0.866 s * s and P[2][0] = (3 c * c - 1) / 2.
    P[n][n] = (n == 1 ? 1.0 : std::sqrt((2.0 * n - 1) / (2.0 * n))) * s * P[n - 1][n - 1];
    for (int m = 0; m < n; ++m) {
      double prev2 = n >= 2 && m <= n - 2 ? P[n - 2][m] : 0.0;
      P[n][m] = ((2.0 * n - 1) * c * P[n - 1][m] - std::sqrt((n - 1.0) * (n - 1.0) - m * m) * prev2) /
                std::sqrt(1.0 * n * n - m * m);
    }
  }
  double v = 0, dt = t - ref.epoch;
  for (int n = 1; n <= 12; ++n) {
    double sum = 0;
    for (int m = 0; m <= n; ++m)
      sum += ((ref.g[n][m] + dt * ref.dg[n][m]) * std::cos(m * lon) +
              (ref.h[n][m] + dt * ref.dh[n][m]) * std::sin(m * lon)) *
             P[n][m];
    v += std::pow(a / r, n + 1) * sum;
  }
  return a * v;
}

struct Field {
  double north, east, down, declination;
};

Field referenceField(const Reference &ref, double latDeg, double lonDeg, double altKm, double t)
{
  const double A = 6378.137, B = 6356.7523142, e2 = 1 - B * B / (A * A);
  const double d2r = M_PI / 180;
  double phi = latDeg * d2r, lam = lonDeg * d2r;
  double N = A / std::sqrt(1 - e2 * std::sin(phi) * std::sin(phi));
  // Geodetic to Cartesian: N is the ellipsoid's radius of curvature at this latitude, and the
  // factor 1 - e2 on the z axis accounts for the flattening.
  double p[3] = {(N + altKm) * std::cos(phi) * std::cos(lam), (N + altKm) * std::cos(phi) * std::sin(lam),
                 (N * (1 - e2) + altKm) * std::sin(phi)};
  double grad[3];
  // One metre: the error of a central difference grows with the square of the step, but a much
  // smaller step would lose digits in subtracting two nearly equal potentials.
  const double step = 1e-3;  // km
  for (int i = 0; i < 3; ++i) {
    double hi[3] = {p[0], p[1], p[2]}, lo[3] = {p[0], p[1], p[2]};
    hi[i] += step;
    lo[i] -= step;
    grad[i] = (potential(ref, t, hi[0], hi[1], hi[2]) - potential(ref, t, lo[0], lo[1], lo[2])) / (2 * step);
  }
  double bx = -grad[0], by = -grad[1], bz = -grad[2];
  Field f;
  // At a pole the longitude still decides which way counts as north, so a declination there can be
  // compared only for the same longitude.
  f.north = -std::sin(phi) * std::cos(lam) * bx - std::sin(phi) * std::sin(lam) * by + std::cos(phi) * bz;
  f.east = -std::sin(lam) * bx + std::cos(lam) * by;
  f.down = -std::cos(phi) * std::cos(lam) * bx - std::cos(phi) * std::sin(lam) * by - std::sin(phi) * bz;
  f.declination = std::atan2(f.east, f.north) / d2r;
  return f;
}

// ---- The coefficient text ----------------------------------------------------

TEST(WmmText, HeldExactlyAsPublished)
{
  std::string file = readFile(std::string(PLOTTER_TEST_DATA) + "/WMM2010.COF");
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(file, std::string(WMM_COF));
}

TEST(WmmText, ReadCofStringCopiesOneLineWithoutTerminator)
{
  char out[16];
  // The filler shows any write past the copied characters: after "abc\n" the fifth byte must still
  // be '#', so neither a terminator nor the next line was written.
  std::memset(out, '#', sizeof out);
  EXPECT_EQ(4u, ReadCofString("abc\ndef", out, '\n'));
  EXPECT_EQ(0, std::memcmp(out, "abc\n#", 5));
  std::memset(out, '#', sizeof out);
  EXPECT_EQ(3u, ReadCofString("xyz", out, '\n'));  // to the end of the source
  EXPECT_EQ(0, std::memcmp(out, "xyz#", 4));
  EXPECT_EQ(0u, ReadCofString("", out, '\n'));
}

// ---- Declination ---------------------------------------------------------------

// The test values published with WMM-2010 (declination to 0.01 degree).
TEST(WmmDeclination, MatchesThePublishedTestValues)
{
  struct Case {
    float year, altKm, lat, lon;
    double decl;
  };
  const Case cases[] = {
      {2010.0f, 0, 80, 0, -6.13},   {2010.0f, 0, 0, 120, 0.97},   {2010.0f, 0, -80, -120, 70.21},
      {2010.0f, 100, 80, 0, -6.57}, {2010.0f, 100, 0, 120, 0.94}, {2010.0f, 100, -80, -120, 69.62},
      {2012.5f, 0, 80, 0, -5.21},   {2012.5f, 0, 0, 120, 0.88},   {2012.5f, 0, -80, -120, 70.04},
      {2012.5f, 100, 80, 0, -5.63}, {2012.5f, 100, 0, 120, 0.86}, {2012.5f, 100, -80, -120, 69.45},
  };
  for (const Case &c : cases) {
    double v = 999;
    ASSERT_EQ(QMX_SUCCESS, wmm_GetMagVariation(c.lat, c.lon, c.altKm * 1000, c.year, &v));
    // The published values are rounded to 0.01, which alone allows 0.005 of difference; the last
    // 0.0001 is left for single precision.
    EXPECT_NEAR(c.decl, v, 0.0051) << c.year << " " << c.altKm << " km " << c.lat << " " << c.lon;
  }
}

// A grid of places, heights and dates against the double-precision
// reference; the model runs in single precision.
TEST(WmmDeclination, AgreesWithIndependentReferenceOverTheGlobe)
{
  Reference ref = loadReference();
  double worst = 0, worstDip = 0, worstTotal = 0;
  for (float year : {2010.0f, 2011.3f, 2013.75f, 2015.0f})
    for (float altKm : {0.0f, 3.0f, 350.0f})
      for (int lat = -85; lat <= 85; lat += 17)
        for (int lon = -180; lon < 180; lon += 30) {
          Field f = referenceField(ref, lat, lon, altKm, year);
          double v;
          ASSERT_EQ(QMX_SUCCESS, wmm_GetMagVariation((float)lat, (float)lon, altKm * 1000, year, &v));
          worst = std::max(worst, std::fabs(v - f.declination));

          float dec, dip, total, grid;
          // wmm_GetMagVariation ends with an evaluation one year later, for the yearly change.
          // Reloading here makes geomg1 start afresh at each grid point, with the date check armed
          // again.
          ASSERT_EQ(QMX_SUCCESS, geomag(12));
          ASSERT_EQ(QMX_SUCCESS, geomg1(altKm, (float)lat, (float)lon, year, &dec, &dip, &total, &grid));
          double h = std::hypot(f.north, f.east);
          worstDip = std::max(worstDip, std::fabs(dip - std::atan2(f.down, h) * 180 / M_PI));
          worstTotal = std::max(worstTotal, std::fabs(total - std::hypot(h, f.down)));
        }
  EXPECT_LT(worst, 0.01);
  EXPECT_LT(worstDip, 0.01);
  EXPECT_LT(worstTotal, 5.0);  // nT, of 20000-67000
}

TEST(WmmDeclination, RepeatedAndInterleavedCallsGiveTheSameValue)
{
  double first, again, other, back;
  ASSERT_EQ(QMX_SUCCESS, wmm_GetMagVariation(43.5f, 7.25f, 20, 2012.4f, &first));
  ASSERT_EQ(QMX_SUCCESS, wmm_GetMagVariation(43.5f, 7.25f, 20, 2012.4f, &again));
  // Exact equality is right: each call reloads the model and repeats the same arithmetic, so a
  // different place in between must leave no trace.
  EXPECT_EQ(first, again);
  ASSERT_EQ(QMX_SUCCESS, wmm_GetMagVariation(-33.0f, 151.0f, 0, 2014.0f, &other));
  EXPECT_NE(first, other);
  ASSERT_EQ(QMX_SUCCESS, wmm_GetMagVariation(43.5f, 7.25f, 20, 2012.4f, &back));
  EXPECT_EQ(first, back);

  // geomg1 reuses the place between calls: only the time changes here.
  Reference ref = loadReference();
  float dec, dip, total, grid;
  geomag(12);
  // Returning to 2010.5 on the third pass shows that the coefficients for a date are rebuilt from
  // the epoch values, not accumulated from the previous date.
  for (float year : {2010.5f, 2014.5f, 2010.5f}) {
    ASSERT_EQ(QMX_SUCCESS, geomg1(0, 43.5f, 7.25f, year, &dec, &dip, &total, &grid));
    EXPECT_NEAR(referenceField(ref, 43.5, 7.25, 0, year).declination, dec, 0.01);
  }
}

TEST(WmmDeclination, VoidNearThePoles)
{
  // 89.9995 is 0.0005 degree from the pole, inside the 0.001 margin; 89.99 below is outside it.
  // The status is success in both cases, so a caller must test the value for NaN.
  for (float lat : {89.9995f, -89.9995f, 90.0f, -90.0f}) {
    double v = 0;
    ASSERT_EQ(QMX_SUCCESS, wmm_GetMagVariation(lat, 10.0f, 0, 2012.0f, &v));
    EXPECT_TRUE(std::isnan(v)) << lat;
  }
  double v;
  ASSERT_EQ(QMX_SUCCESS, wmm_GetMagVariation(89.99f, 10.0f, 0, 2012.0f, &v));
  EXPECT_FALSE(std::isnan(v));

  // At the pole itself the field is still whole (only its direction in
  // the horizontal has no meaning).
  Reference ref = loadReference();
  float dec, dip, total, grid;
  geomag(12);
  for (float lat : {90.0f, -90.0f}) {
    // geomg1 has no pole margin of its own. It divides the east component by the sine of the
    // colatitude, or uses a separate sum when that sine is exactly zero.
    ASSERT_EQ(QMX_SUCCESS, geomg1(0, lat, 0, 2012.0f, &dec, &dip, &total, &grid));
    Field f = referenceField(ref, lat, 0, 0, 2012.0);
    EXPECT_NEAR(std::sqrt(f.north * f.north + f.east * f.east + f.down * f.down), total, 5.0) << lat;
    EXPECT_NEAR(f.declination, dec, 0.01) << lat;
  }
}

TEST(WmmDeclination, GridVariationBeyondFiftyFiveDegrees)
{
  float dec, dip, total, grid;
  geomag(12);
  // The table above gives 70.21 for this place, so the grid variation is about 70.21 - 120 =
  // -49.79.
  ASSERT_EQ(QMX_SUCCESS, geomg1(0, -80, -120, 2010.0f, &dec, &dip, &total, &grid));
  EXPECT_NEAR(dec - 120.0f, grid, 1e-3);  // D + longitude
  ASSERT_EQ(QMX_SUCCESS, geomg1(0, 80, 30, 2010.0f, &dec, &dip, &total, &grid));
  EXPECT_NEAR(dec - 30.0f, grid, 1e-3);  // D - longitude
  ASSERT_EQ(QMX_SUCCESS, geomg1(0, 40, 30, 2010.0f, &dec, &dip, &total, &grid));
  EXPECT_TRUE(std::isnan(grid));
}

// ---- Dates outside the model ---------------------------------------------------

TEST(WmmDates, ValidFromTheEpochForFiveYears)
{
  double v = 0;
  EXPECT_EQ(QMX_SUCCESS, wmm_GetMagVariation(50, -5, 0, 2010.0f, &v));
  // The upper limit is inclusive. The yearly change also evaluates 2016.0, which passes because
  // the first evaluation has already cleared the date check.
  EXPECT_EQ(QMX_SUCCESS, wmm_GetMagVariation(50, -5, 0, 2015.0f, &v));

  // Outside, the warning comes back and the output keeps what the caller
  // had: never the value of an earlier call.
  struct Case {
    float year;
    QMX_Status want;
  };
  for (Case c : {Case{2015.01f, WMM_MODEL_EXPIRED}, Case{2030.0f, WMM_MODEL_EXPIRED}, Case{2009.99f, WMM_BEFORE_EPOCH},
                 Case{2000.0f, WMM_BEFORE_EPOCH}, Case{NAN, WMM_BEFORE_EPOCH}}) {
    // A valid call first leaves a real result in the module, so a stale value leaking into out
    // would show. NaN fails every comparison and is caught by the model's negated test for dates
    // before the epoch.
    ASSERT_EQ(QMX_SUCCESS, wmm_GetMagVariation(50, -5, 0, 2012.0f, &v));
    double out = -1234.5;
    EXPECT_EQ(c.want, wmm_GetMagVariation(50, -5, 0, c.year, &out)) << c.year;
    EXPECT_EQ(-1234.5, out) << c.year;
  }
}

TEST(WmmDates, Geomg1ChecksTheFirstEvaluationAfterGeomag)
{
  float dec, dip, total, grid;
  geomag(12);
  // A refused date leaves the check armed, so the second call is tested too. Only the success at
  // 2012.0 clears it, and 2015.5 must therefore come last.
  EXPECT_EQ(WMM_BEFORE_EPOCH, geomg1(0, 10, 10, 2009.5f, &dec, &dip, &total, &grid));
  EXPECT_EQ(WMM_MODEL_EXPIRED, geomg1(0, 10, 10, 2016.0f, &dec, &dip, &total, &grid));
  EXPECT_EQ(QMX_SUCCESS, geomg1(0, 10, 10, 2012.0f, &dec, &dip, &total, &grid));
  // Checked once: the next year of a late date is still evaluated (the
  // yearly change needs time + 1).
  EXPECT_EQ(QMX_SUCCESS, geomg1(0, 10, 10, 2015.5f, &dec, &dip, &total, &grid));
}

}  // namespace
