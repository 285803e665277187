// The track filters: coefficients, the distance and time intervals, the
// automatic smoothing and their helpers. Expected distances, intervals and
// smoothing decisions were worked out apart from this code (calendar
// arithmetic and the rhumb-line formulas on the same sphere).
#include <gtest/gtest.h>

#include <cmath>

#include "userdata/memory/rtm_filter.h"
#include "userdata/memory/tests/rtm_test_page.h"

namespace {

const int32_t kLegs[4] = {20, 70, 930, 0};
const double kTurns[4] = {180, 40, 10, 0};

struct FilteredTrack {
  FilteredTrack() : buf(rtm_TrackPageSize(1000))
  {
    page = buf.format(RTM_KIND_FIFO_TRACK);
    if (page != nullptr && rtm_TRAK_InitTrack(page) != QMX_SUCCESS) page = nullptr;
  }
  TestPage buf;
  RTMPage *page = nullptr;
};

int16_t Count(RTMPage *page)
{
  int16_t n = -1;
  EXPECT_EQ(rtm_GetCountOfLine(page, &n), QMX_SUCCESS);
  return n;
}

RTMTime Time(int seconds) { return {(uint8_t)(seconds / 3600), (uint8_t)(seconds / 60 % 60), (uint8_t)(seconds % 60)}; }

}  // namespace

TEST(RtmFilter, CoefficientLimits)
{
  struct Case {
    bool time;
    int32_t second;  // the threshold at index 1
    double angle;    // the angle at index 1
    QMX_Status st;
  };
  const Case cases[] = {
      {false, 20038300, 180.0, QMX_SUCCESS},  {false, 20038301, 10.0, RTM_ERR_DIST_COEFF},
      {false, -1, 10.0, RTM_ERR_DIST_COEFF},  {false, 70, 180.5, RTM_ERR_ANGLE_COEFF},
      {true, 30000000, 10.0, QMX_SUCCESS},    {true, -1, 10.0, RTM_ERR_TIME_COEFF},
      {true, 70, 180.5, RTM_ERR_ANGLE_COEFF},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.time << " " << c.second << " " << c.angle);
    FilteredTrack t;
    const int32_t legs[2] = {20, c.second};
    const double turns[2] = {40.0, c.angle};
    QMX_Status st = c.time ? rtm_TOLK_SetTimeFilterCoeff(t.page, 60, 1, legs, turns, 2)
                           : rtm_TOLK_SetDistFilterCoeff(t.page, 1852, 5, legs, turns, 2);
    EXPECT_EQ(st, c.st);
    // The entries before the refused one stay written.
    const RTMFilterState &f = reinterpret_cast<const RTMTrackHeader *>(t.buf.data() + 60)->filter;
    EXPECT_EQ(f.tag, RTM_TAG_SMOOTH);
    EXPECT_EQ(f.thresholds[0], 20);
    EXPECT_NEAR((double)f.cosines[0], 0.766044443, 1e-9);
  }

  // A route line, and a track without its header.
  TestPage route(4460);
  ASSERT_NE(route.format(RTM_KIND_ROUTE), nullptr);
  EXPECT_EQ(rtm_TOLK_SetDistFilterCoeff(route.page(), 0, 5, kLegs, kTurns, 4), RTM_ERR_KIND);
  TestPage bare(rtm_TrackPageSize(10));
  ASSERT_NE(bare.format(RTM_KIND_TRACK), nullptr);
  EXPECT_EQ(rtm_TOLK_SetDistFilterCoeff(bare.page(), 0, 5, kLegs, kTurns, 4), RTM_ERR_NO_HEADER);
  EXPECT_EQ(rtm_TFDS_TRAK_AppendPoint(bare.page(), 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr),
            RTM_ERR_NO_HEADER);
}

TEST(RtmFilter, DistancesAndTurns)
{
  struct Case {
    MeterPos a, b;
    int32_t metres;
  };
  const Case cases[] = {
      {{0, 0}, {1856, 0}, 1852}, {{0, 0}, {1857, 0}, 1853},
      {{0, 0}, {0, 1852}, 1861}, {{100000, 3000000}, {100700, 3001900}, 1824},
      {{5, 5}, {5, 5}, 0},
  };
  for (const Case &c : cases) EXPECT_EQ(rtm_SUB_GetDistanceBetween(&c.a, &c.b), c.metres) << c.b.x << " " << c.b.y;

  MeterPos l{0, 0}, c{30, 0}, straight{60, 0}, back{0, 0};
  MeterPos turn50{30 + (int32_t)std::lround(30000 * std::cos(50 / 57.29577951308)),
                  (int32_t)std::lround(30000 * std::sin(50 / 57.29577951308))};
  EXPECT_DOUBLE_EQ(rtm_SUB_CalcFilterAngle(&l, &c, &straight), 1.0);
  EXPECT_DOUBLE_EQ(rtm_SUB_CalcFilterAngle(&l, &c, &back), -1.0);
  EXPECT_NEAR(rtm_SUB_CalcFilterAngle(&l, &c, &turn50), 0.6427876096865394, 1e-4);
  EXPECT_EQ(rtm_SUB_CalcFilterAngle(&l, &l, &c), 0.0);  // a leg of no length
}

TEST(RtmFilter, DistanceInterval)
{
  FilteredTrack t;
  ASSERT_EQ(rtm_TOLK_SetDistFilterCoeff(t.page, 1852, 5, kLegs, kTurns, 4), QMX_SUCCESS);
  ASSERT_EQ(
      rtm_TFDS_TRAK_StartTracking(t.page, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
      QMX_SUCCESS);
  int32_t c1 = -1, c2 = -1;
  MeterPos drawn[8], dropped[8];
  EXPECT_EQ(rtm_TFDS_TRAK_AppendPoint(t.page, 1856, 0, nullptr, &c1, drawn, &c2, dropped), RTM_FILTERED);
  EXPECT_EQ(c1, 0);
  EXPECT_EQ(c2, 0);
  EXPECT_EQ(rtm_TFDS_TRAK_AppendPoint(t.page, 1857, 0, nullptr, &c1, drawn, &c2, dropped), QMX_SUCCESS);
  EXPECT_EQ(c1, 1);
  EXPECT_EQ(rtm_TFDS_TRAK_AppendPoint(t.page, 1857, 0, nullptr, &c1, nullptr, nullptr, nullptr), RTM_ERR_PAIR);
  // The fix stores whatever the distance.
  EXPECT_EQ(rtm_TFDS_TRAK_FixPoint(t.page, 1860, 0, nullptr, nullptr, nullptr, nullptr, nullptr), QMX_SUCCESS);
  EXPECT_EQ(Count(t.page), 3);
}

TEST(RtmFilter, IntervalOfTime)
{
  struct Case {
    RTMDate d1;
    int t1;
    RTMDate d2;
    int t2;
    int32_t seconds;
  };
  const Case cases[] = {
      {{1, 1, 26}, 0, {1, 1, 26}, 60, 60},
      {{28, 2, 24}, 23 * 3600, {1, 3, 24}, 3600, 93600},  // leap year
      {{28, 2, 23}, 12 * 3600, {1, 3, 23}, 12 * 3600, 86400},
      {{31, 12, 26}, 86370, {1, 1, 27}, 31, 61},  // the year change
      {{31, 12, 24}, 0, {1, 1, 25}, 0, 86400},
      {{15, 6, 24}, 43200, {15, 6, 25}, 43200, 31536000},
      {{1, 1, 24}, 0, {1, 1, 25}, 0, 31622400},
      {{10, 3, 26}, 8 * 3600, {9, 3, 26}, 8 * 3600, -86400},  // clock set back
      {{1, 1, 24}, 0, {1, 1, 26}, 0, -1},                     // two years
      {{31, 12, 99}, 86370, {1, 1, 0}, 31, -1},               // 99 to 00
      {{1, 1, 27}, 0, {1, 1, 26}, 0, -1},                     // a year back
      {{RTM_UNKNOWN, RTM_UNKNOWN, RTM_UNKNOWN}, 0, {1, 1, 26}, 0, -1},
      {{1, 13, 26}, 0, {1, 1, 26}, 0, -1},
  };
  for (const Case &c : cases) {
    RTMTime t1 = Time(c.t1), t2 = Time(c.t2);
    EXPECT_EQ(rtm_SUB_GetIntervalOfTime(&c.d1, &t1, &c.d2, &t2), c.seconds)
        << (int)c.d1.day << "." << (int)c.d1.month << "." << (int)c.d1.year;
  }
}

TEST(RtmFilter, TimeInterval)
{
  FilteredTrack t;
  ASSERT_EQ(rtm_TOLK_SetTimeFilterCoeff(t.page, 60, 1, kLegs, kTurns, 4), QMX_SUCCESS);
  const RTMDate day{31, 12, 26};
  RTMTime start = Time(86370 - 61);
  ASSERT_EQ(
      rtm_TFTM_TRAK_StartTracking(t.page, 0, 0, &day, &start, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
      QMX_SUCCESS);
  struct Fix {
    RTMDate date;
    int time;
    QMX_Status st;
  };
  const RTMDate nextYear{1, 1, 27}, later{1, 1, 29}, turn{1, 1, 0}, unknown{RTM_UNKNOWN, RTM_UNKNOWN, RTM_UNKNOWN};
  const Fix fixes[] = {
      {day, 86370 - 1, RTM_FILTERED},  // 60 s after the start
      {day, 86370, QMX_SUCCESS},       // 61 s
      {nextYear, 30, RTM_FILTERED},    // 60 s across the year change
      {nextYear, 31, QMX_SUCCESS},     // 61 s
      // Times that cannot be compared keep the point and restart from it.
      {nextYear, 10, QMX_SUCCESS},   // clock set back
      {nextYear, 40, RTM_FILTERED},  // 30 s after the resync
      {later, 0, QMX_SUCCESS},       // two years on
      {later, 50, RTM_FILTERED},
      {{31, 12, 99}, 86370, QMX_SUCCESS},
      {turn, 31, QMX_SUCCESS},  // 99 to 00
      {turn, 60, RTM_FILTERED},
      {unknown, 0, QMX_SUCCESS},  // an unknown date: kept
      {unknown, 0, QMX_SUCCESS},
      {turn, 3600, QMX_SUCCESS},
  };
  int16_t count = 1;
  int i = 0;
  for (const Fix &f : fixes) {
    RTMTime time = Time(f.time);
    EXPECT_EQ(
        rtm_TFTM_TRAK_AppendPoint(t.page, 5 * ++i, 0, &f.date, &time, nullptr, nullptr, nullptr, nullptr, nullptr),
        f.st)
        << "fix " << i;
    if (f.st == QMX_SUCCESS) ++count;
  }
  EXPECT_EQ(Count(t.page), count);

  // The fix stores and restarts the interval.
  RTMTime time = Time(3601);
  EXPECT_EQ(rtm_TFTM_TRAK_FixPoint(t.page, 0, 0, &turn, &time, nullptr, nullptr, nullptr, nullptr, nullptr),
            QMX_SUCCESS);
  time = Time(3661);
  EXPECT_EQ(rtm_TFTM_TRAK_AppendPoint(t.page, 0, 0, &turn, &time, nullptr, nullptr, nullptr, nullptr, nullptr),
            RTM_FILTERED);
}

TEST(RtmFilter, SmoothingOfAStraightLineAndOfATurn)
{
  FilteredTrack t;
  ASSERT_EQ(rtm_TOLK_SetDistFilterCoeff(t.page, 9260, 5, kLegs, kTurns, 4), QMX_SUCCESS);
  ASSERT_EQ(
      rtm_SMDS_TRAK_StartTracking(t.page, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
      QMX_SUCCESS);
  // 10 m a fix along the equator: the candidate is replaced until it lies
  // 938 m from the start (930 m and more), at the 95th fix.
  int32_t c1 = 0, c2 = 0;
  MeterPos drawn[8], dropped[8];
  for (int i = 1; i <= 95; ++i) {
    MeterPos would{};
    int32_t flag = -1;
    QMX_Status dry = rtm_SMDS_TRAK_SmoothPoint(t.page, 10 * i, 0, &would, &flag);
    QMX_Status st = rtm_SMDS_TRAK_AppendPoint(t.page, 10 * i, 0, nullptr, &c1, drawn, &c2, dropped);
    QMX_Status expected = i == 1 ? RTM_CANDIDATE : i < 95 ? RTM_FILTERED : QMX_SUCCESS;
    ASSERT_EQ(st, expected) << i;
    ASSERT_EQ(dry, expected) << i;
    ASSERT_EQ(flag, i == 95 ? 1 : 0) << i;
    if (i == 95) {
      EXPECT_EQ(would.x, 940);
    }
  }
  EXPECT_EQ(c1, 1);
  EXPECT_EQ(drawn[0].x, 940);
  EXPECT_EQ(Count(t.page), 2);
  // A point within 5 m of the candidate (950, 0) is ignored.
  EXPECT_EQ(rtm_SMDS_TRAK_AppendPoint(t.page, 953, 0, nullptr, nullptr, nullptr, nullptr, nullptr), RTM_NEAR_CANDIDATE);

  // A right angle 80 m after the last stored point stores the candidate.
  FilteredTrack u;
  ASSERT_EQ(rtm_TOLK_SetDistFilterCoeff(u.page, 9260, 5, kLegs, kTurns, 4), QMX_SUCCESS);
  ASSERT_EQ(
      rtm_SMDS_TRAK_StartTracking(u.page, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
      QMX_SUCCESS);
  for (int i = 1; i <= 8; ++i)
    ASSERT_NE(rtm_SMDS_TRAK_AppendPoint(u.page, 10 * i, 0, nullptr, nullptr, nullptr, nullptr, nullptr), QMX_SUCCESS);
  EXPECT_EQ(rtm_SMDS_TRAK_AppendPoint(u.page, 80, 10, nullptr, &c1, drawn, &c2, dropped), QMX_SUCCESS);
  EXPECT_EQ(drawn[0].x, 80);
  EXPECT_EQ(drawn[0].y, 0);
  // The new candidate is the corner's successor; a fix stores the point and
  // forgets it.
  ASSERT_EQ(rtm_SMDS_TRAK_FixPoint(u.page, 80, 30, nullptr, nullptr, nullptr, nullptr, nullptr), QMX_SUCCESS);
  EXPECT_EQ(rtm_SMDS_TRAK_AppendPoint(u.page, 80, 40, nullptr, nullptr, nullptr, nullptr, nullptr), RTM_CANDIDATE);
  EXPECT_EQ(Count(u.page), 3);
}

TEST(RtmFilter, AnotherFamilyResetsTheState)
{
  FilteredTrack t;
  ASSERT_EQ(rtm_TOLK_SetDistFilterCoeff(t.page, 100, 5, kLegs, kTurns, 4), QMX_SUCCESS);
  ASSERT_EQ(
      rtm_SMDS_TRAK_StartTracking(t.page, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
      QMX_SUCCESS);
  ASSERT_EQ(rtm_SMDS_TRAK_AppendPoint(t.page, 10, 0, nullptr, nullptr, nullptr, nullptr, nullptr), RTM_CANDIDATE);
  ASSERT_EQ(rtm_SMDS_TRAK_AppendPoint(t.page, 20, 0, nullptr, nullptr, nullptr, nullptr, nullptr), RTM_FILTERED);
  // A distance append meets the smoothing tag: the candidate goes.
  ASSERT_EQ(rtm_TFDS_TRAK_AppendPoint(t.page, 30, 0, nullptr, nullptr, nullptr, nullptr, nullptr), RTM_FILTERED);
  const RTMFilterState &f = reinterpret_cast<const RTMTrackHeader *>(t.buf.data() + 60)->filter;
  EXPECT_EQ(f.tag, RTM_TAG_DISTANCE);
  EXPECT_EQ(f.candidateX, RTM_NO_POSITION);
  EXPECT_EQ(f.interval, 100);  // coefficients survive
  EXPECT_EQ(rtm_SMDS_TRAK_AppendPoint(t.page, 40, 0, nullptr, nullptr, nullptr, nullptr, nullptr), RTM_CANDIDATE);
}
