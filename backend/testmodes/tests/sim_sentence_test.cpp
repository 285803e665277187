// The simulator's sentences: their exact text, and what the library's
// decoders make of them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "backend/testmodes/dc_simul.h"
#include "backend/nmea/nm_decode.h"
#include "backend/nmea/nm_sentence.h"
#include "kernel/tasks/qmx.h"

namespace {

// Builds NMEA sentences from a fixed scenario and parameter set, then compares their text or feeds
// them to the decoders and reads the values back. Scenario gives the position, date and time,
// Parameters the ship and its surroundings; tests change single fields of their own copies. Body
// checks a sentence's checksum and line end before a test looks at the text. The test clock is set
// before the sentences are built, as it decides where a wave stands.
SimulationScenario Scenario()
{
  SimulationScenario sc = {};
  sc.latitude = {43, 30.5, 'N'};
  sc.longitude = {7, 15.25, 'W'};
  sc.date = {9, 3, 9};
  sc.time = {12, 34, 56};
  return sc;
}

SimulationParameters Parameters()
{
  // Zeroed waves keep the values steady, so the expected texts don't depend on the clock until a
  // test sets a wave.
  SimulationParameters p = {};
  p.heading = 45;
  p.shipSpeed = 12.5;
  p.depth = 12.5;
  p.temperature = 18.25;
  // A negative variation is west: -2.5 comes out as 002.500,W in RMC.
  p.magneticVariation = -2.5;
  p.windDirection = 90;
  p.windSpeed = 10;
  return p;
}

// The sentence without its checksum and line end, after checking both.
std::string Body(const char *line)
{
  uint8_t sum;
  char hex[3];
  nm_CkSumMsg(line, &sum, hex);
  const char *star = strchr(line, '*');
  EXPECT_NE(nullptr, star);
  // EXPECT_NE doesn't end the function, so the null pointer has to be caught before the lines
  // below use it.
  if (star == nullptr) return line;
  // The checksum text can have a single digit while the sentence carries two, so a sum of 7 is
  // compared as 07.
  EXPECT_EQ(std::string(hex).size() == 1 ? "0" + std::string(hex) : std::string(hex), std::string(star + 1, 2));
  EXPECT_EQ("\r\n", std::string(star + 3));
  return std::string(line, star);
}

TEST(SimSentence, EachSentenceHasItsLayoutAndChecksum)
{
  qmx_TestClockEnable(0);
  SimulationScenario sc = Scenario();
  SimulationParameters p = Parameters();
  char out[DC_SENTENCE_BUFFER];

  EXPECT_EQ(1, dc_BulidGLL(&sc, out));
  EXPECT_EQ("$SWGLL,4330.500,N,00715.250,W,123456.00,A,S", Body(out));
  // West variation adds to the true course, 45 + 2.5 = 47.5, and 12.5 knots are 23.15 km/h,
  // written as 023.1.
  EXPECT_EQ(1, dc_BulidVTG(&p, out));
  EXPECT_EQ("$SWVTG,045.0,T,047.5,M,012.5,N,023.1,K,S", Body(out));
  EXPECT_EQ(1, dc_BulidGGA(&sc, out));
  EXPECT_EQ("$SWGGA,123456.00,4330.500,N,00715.250,W,2,04,0000.50,0000.00,M,0000.00,M,0000.00,0,", Body(out));
  EXPECT_EQ(1, dc_BulidRMC(&sc, &p, out));
  EXPECT_EQ("$SWRMC,123456.00,A,4330.500,N,00715.250,W,012.5,045.000,090309,002.500,W,S", Body(out));
  EXPECT_EQ(1, dc_BulidZDA(&sc, out));
  EXPECT_EQ("$SWZDA,123456.00,09,03,2009,,", Body(out));
  EXPECT_EQ(1, dc_BulidDPT(&p, out));
  EXPECT_EQ("$SWDPT,012.50,,,", Body(out));
  EXPECT_EQ(1, dc_BulidMTW(&p, out));
  EXPECT_EQ("$SWMTW,0018.25,C", Body(out));
  // The wind from 90 is 45 degrees off the heading: 7.07 kn ahead plus 12.5 own speed, and 7.07
  // abeam, give 20.81 kn from 19.9 degrees, cut to 19.
  EXPECT_EQ(1, dc_BulidMWV(&p, out));
  // 10 kn from 45 degrees to starboard, 12.5 kn own speed: the apparent
  // wind comes from further ahead (whole degrees) and blows harder.
  EXPECT_EQ("$SWMWV,0019.00,R,0020.81,N,A", Body(out));
  qmx_TestClockDisable();
}

TEST(SimSentence, FieldsOutOfRangeAreLeftEmpty)
{
  qmx_TestClockEnable(0);
  SimulationScenario sc = Scenario();
  SimulationParameters p = Parameters();
  char out[DC_SENTENCE_BUFFER];

  p.magneticVariation = 181;
  // 359 is still a heading but 360 is out of range; the builder then returns 0 and yet writes a
  // complete sentence.
  p.heading = 360;
  EXPECT_EQ(0, dc_BulidRMC(&sc, &p, out));
  EXPECT_EQ("$SWRMC,123456.00,A,4330.500,N,00715.250,W,012.5,,090309,,,S", Body(out));
  p.depth = 0;
  EXPECT_EQ(0, dc_BulidDPT(&p, out));
  EXPECT_EQ("$SWDPT,,,,", Body(out));
  // Without a heading both courses go, and their letters T and M with them, while the speeds stay.
  EXPECT_EQ(0, dc_BulidVTG(&p, out));
  EXPECT_EQ("$SWVTG,,,,,012.5,N,023.1,K,S", Body(out));
  qmx_TestClockDisable();
}

TEST(SimSentence, VtgMagneticCourseFollowsTheVariation)
{
  qmx_TestClockEnable(0);
  struct Case {
    int16_t heading;
    double variation;
    const char *magnetic;
  };
  const Case cases[] = {
      {45, -2.5, "047.5"},                    // west variation: the magnetic course is larger
      {1, 2.5, "358.5"},                      // east, across north
      {359, -2.5, "001.5"},                   // west, across north
      {200, 0.0, "200.0"},  {90, 180.5, ""},  // no usable variation: no magnetic course
  };
  for (const Case &c : cases) {
    SimulationParameters p = Parameters();
    p.heading = c.heading;
    p.magneticVariation = c.variation;
    char out[DC_SENTENCE_BUFFER];
    dc_BulidVTG(&p, out);
    std::string body = Body(out);
    // For an empty course the M is missing as well, so a bare comma follows the T field.
    std::string want = std::string(c.magnetic) + (c.magnetic[0] ? ",M" : ",");
    EXPECT_EQ(want, body.substr(body.find(",T,") + 3, want.size())) << body;
  }
  // The variation's swing moves the magnetic course with it.
  SimulationParameters p = Parameters();
  p.variationWave = {100, 4};  // at t = 1 s: -2.5 * (1 + 1) = -5
  // At 103 ticks a second this is a quarter of the 4 s swing, its peak: the course becomes 45 + 5
  // = 50.
  qmx_TestClockEnable(103);
  char out[DC_SENTENCE_BUFFER];
  dc_BulidVTG(&p, out);
  EXPECT_NE(std::string::npos, Body(out).find(",T,050.0,M,")) << out;
  qmx_TestClockDisable();
}

TEST(SimSentence, DecodedSentencesGiveBackTheScenario)
{
  qmx_TestClockEnable(0);
  SimulationScenario sc = Scenario();
  SimulationParameters p = Parameters();
  char out[DC_SENTENCE_BUFFER];
  NmeaDB db;
  nm_InitStruct(&db);

  double lat, lon;
  dc_BulidRMC(&sc, &p, out);
  ASSERT_EQ(QMX_SUCCESS, nm_DecodeRMC(&db, out));
  ASSERT_EQ(NM_VALID, nm_GetShipPosition(&db, &lat, &lon));
  EXPECT_NEAR(43.0 + 30.5 / 60, lat, 1e-9);
  EXPECT_NEAR(-(7.0 + 15.25 / 60), lon, 1e-9);
  double v;
  ASSERT_EQ(NM_VALID, nm_GetMagVar(&db, &v));
  EXPECT_DOUBLE_EQ(-2.5, v);

  // Emptied again so that the position read next can only come from GGA, not from the RMC before
  // it.
  nm_InitStruct(&db);
  dc_BulidGGA(&sc, out);
  ASSERT_EQ(QMX_SUCCESS, nm_DecodeGGA(&db, out));
  EXPECT_EQ(NM_VALID, nm_GetShipPosition(&db, &lat, &lon));
  EXPECT_NEAR(43.0 + 30.5 / 60, lat, 1e-9);
  char quality;
  EXPECT_EQ(NM_VALID, nm_GetGPSQI(&db, &quality));
  EXPECT_EQ('2', quality);

  dc_BulidZDA(&sc, out);
  ASSERT_EQ(QMX_SUCCESS, dc_DecodeZDA(&db, out));
  uint8_t day, month, year;
  ASSERT_EQ(NM_VALID, nm_GetUTCDate(&db, &day, &month, &year));
  EXPECT_EQ(9, day);
  EXPECT_EQ(3, month);
  EXPECT_EQ(9, year);

  dc_BulidDPT(&p, out);
  ASSERT_EQ(QMX_SUCCESS, nm_DecodeDPT(&db, out));
  double m, ft, fm;
  ASSERT_EQ(NM_VALID, nm_GetDepthsToTrans(&db, &m, &ft, &fm));
  EXPECT_DOUBLE_EQ(12.5, m);

  dc_BulidMTW(&p, out);
  ASSERT_EQ(QMX_SUCCESS, nm_DecodeMTW(&db, out));
  ASSERT_EQ(NM_VALID, nm_GetWaterTemp(&db, &v));
  EXPECT_DOUBLE_EQ(18.25, v);
  qmx_TestClockDisable();
}

TEST(SimSentence, ZdaReaderTakesTheFullYearAndTheOldCenturyForm)
{
  struct Case {
    const char *year;
    int want;
  };
  // Just the last two digits of the year are kept, so 2009 and 0009 both give 9.
  const Case cases[] = {{"2009", 9}, {"0009", 9}, {"2000", 0}, {"0000", 0}, {"2099", 99}};
  for (const Case &c : cases) {
    char line[DC_SENTENCE_BUFFER];
    snprintf(line, sizeof line, "$SWZDA,123456.00,09,03,%s,,", c.year);
    nm_FillMessagePostFix(line, line + strlen(line));
    NmeaDB db;
    nm_InitStruct(&db);
    ASSERT_EQ(QMX_SUCCESS, dc_DecodeZDA(&db, line)) << c.year;
    uint8_t day, month, year;
    ASSERT_EQ(NM_VALID, nm_GetUTCDate(&db, &day, &month, &year)) << c.year;
    EXPECT_EQ(c.want, year) << c.year;
  }
}

TEST(SimSentence, ZdaSecondsFractionIsDroppedNotRounded)
{
  // Rounding 59.75 up would carry through to midnight and so into the next day.
  char line[DC_SENTENCE_BUFFER] = "$SWZDA,235959.75,28,02,0008,,";
  nm_FillMessagePostFix(line, line + strlen(line));
  NmeaDB db;
  nm_InitStruct(&db);
  ASSERT_EQ(QMX_SUCCESS, dc_DecodeZDA(&db, line));
  NmeaTime t;
  ASSERT_EQ(NM_VALID, nm_GetUTCTime(&db, &t));
  EXPECT_EQ(23u, t.hours);
  EXPECT_EQ(59, t.minutes);
  EXPECT_EQ(59, t.seconds);
}

}  // namespace
