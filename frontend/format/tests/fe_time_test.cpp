// Time and date arithmetic: the edge cases as a table, and random dates,
// times and offsets against Python's datetime.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_context.h"
#include "frontend/format/fe_format.h"
#include "frontend/format/fe_time.h"
#include "frontend/task/tests/fe_python_oracle.h"

namespace {

// Checks the calendar arithmetic on time, date and offset doubles: sums with their day carry,
// dates moved by days, zones from longitudes, and the ship's time in the user's time mode. Chosen
// cases cover the borders, such as midnight, leap years and unreadable fields. The last test takes
// random dates and offsets from Python's datetime and compares the same functions with it. The
// test of the time mode sets up its own settings and context records, and its steps build on one
// another.
TEST(TimeArithmetic, OffsetToTimeCarriesIntoTheDay)
{
  struct Case {
    double time, offset, want;
    int32_t carry;
  } cases[] = {
      {235930, 45, 15, 1},         // 23:59:30 + 00:00:45
      {1000, -10000, 231000, -1},  // 00:10:00 - 1 h
      {120000, -53000, 63000, 0},  // minus 5 h 30 min, fields carry the sign
      {0, 0, 0, 0},
      {235959, 1, 0, 1},
      {0, -1, 235959, -1},
  };
  for (const Case &c : cases) {
    // Neither start value is expected by a case, so an output left unwritten fails the comparison.
    double t = -1;
    int32_t carry = 99;
    EXPECT_EQ(QMX_SUCCESS, TD_AddTimeOffsetToTime(c.time, c.offset, &t, &carry));
    EXPECT_EQ(c.want, t) << c.time << " + " << c.offset;
    EXPECT_EQ(c.carry, carry) << c.time << " + " << c.offset;
  }
  double t;
  int32_t carry;
  // The offsets are summed first, to 1:30; 23:30 and 1:30 make 25:00, which is 01:00 with a carry
  // of one day.
  TD_ClockCounter(233000, 3000, 10000, &t, &carry);  // 23:30 + 0:30 + 1:00
  EXPECT_EQ(10000, t);
  EXPECT_EQ(1, carry);
  EXPECT_EQ(-3000, TD_AddTimeOffsets(-53000, 50000));  // -5:30 + 5:00 = -0:30
  // 59 s + 1 s carries a minute, then 59 + 30 + 1 = 90 minutes carries an hour: 1:30:00.
  EXPECT_EQ(13000, TD_AddTimeOffsets(5959, 3001));     // seconds and minutes carry
}

TEST(TimeArithmetic, MovingADateByDays)
{
  // The 17 days from 15 March reach day 32 of a month of 31, so the result is 1 April. The 366
  // days from 1 January 20 span a whole leap year and end on 1 January 21.
  struct Case {
    double date;
    int32_t n;
    double want;
  } cases[] = {
      {311299, 1, 10100},                        // 31 Dec 99 + 1 = 1 Jan 00
      {10100, -1, 311299},                       // and back
      {280204, 1, 290204},                       // leap year 04
      {280203, 1, 10303},  {280200, 1, 290200},  // year 00 has a 29 February
      {10303, -1, 280203},                       // last day of February
      {10304, -1, 290204}, {150303, 17, 10403},  // lands exactly on the next month
      {150303, 0, 150303}, {303, 1, 20303},      // day 0 reads as day 1
      {320103, 1, 20103},                        // day past the month reads as day 1
      {151303, 1, 160103},                       // month 13 reads as January
      {10120, 366, 10121}, {10121, -366, 10120},
  };
  for (const Case &c : cases) {
    // The date is changed in place, so a copy is moved and the table's value stays for the
    // message.
    double d = c.date;
    fe_ApplyDaysToDate(&d, c.n);
    EXPECT_EQ(c.want, d) << c.date << " + " << c.n;
  }
  double date, time;
  // 23:30 plus an hour is 00:30 of the next day, and that carry takes the date from year 99 to 00.
  TD_CalcLocalTimeAndDate(311299, 233000, 10000, &date, &time);
  EXPECT_EQ(10100, date);
  EXPECT_EQ(3000, time);
}

TEST(TimeArithmetic, ZonesMinutesAndBuilders)
{
  EXPECT_EQ(0, TD_GetTimeZoneOffset(180.0));
  EXPECT_EQ(120000, TD_GetTimeZoneOffset(359.9));
  EXPECT_EQ(-120000, TD_GetTimeZoneOffset(0.0));
  EXPECT_EQ(0, TD_GetTimeZoneOffset(187.5));  // the border is the western zone's
  EXPECT_EQ(10000, TD_GetTimeZoneOffset(187.6));
  // Every row and its borders against ceil((lon - 7.5) / 15) hours.
  for (int k = 0; k <= 24; ++k) {
    // Each round tries a point just inside the zone, its middle, its eastern border and a point
    // just past it. For k = 12 the border is 187.5, still zone 0, while 187.501 is already zone
    // +1.
    double bound = 7.5 + 15.0 * k;
    for (double x : {bound - 15.0 + 0.001, bound - 7.5, bound, bound + 0.001}) {
      // The first and last zones are only half inside 0-360, so some of their points fall outside
      // the input range.
      if (x < 0.0 || x > 360.0) continue;
      double want = std::max(-12.0, std::ceil((x - 180.0 - 7.5) / 15.0));
      EXPECT_EQ(want * 10000.0, TD_GetTimeZoneOffset(x)) << "x " << x;
    }
  }
  // The seconds are dropped: 14:35:12 gives 875 minutes, which turn back into 14:35:00.
  EXPECT_EQ(14 * 60 + 35, fe_FETimeMins(143512));
  EXPECT_EQ(143500, fe_MinsFETime(14 * 60 + 35));
  EXPECT_EQ(143512, TD_BuildTime(14, 35, 12));
  EXPECT_EQ(251208, TD_BuildDate(25, 12, 8));
}

TEST(TimeArithmetic, ShipTimeInTheUsersTimeMode)
{
  static ConstDB db{};
  static FrontEndDB fe{};
  fe.constDB = &db;
  fe.utcDate = 311299;
  fe.utcTime = 233000;
  cdb_SetDouble(&db, CDB_LOCAL_TIME_OFFSET, 10000);
  double date, time;
  // Mode 1 hands the UTC values through although an offset is set.
  fe_PCONST_SetTimeMode(&db, 1);
  EXPECT_EQ(0, fe_LocalDateTime(&fe, &date, &time));
  EXPECT_EQ(311299, date);
  EXPECT_EQ(233000, time);
  fe_PCONST_SetTimeMode(&db, 2);
  EXPECT_EQ(1, fe_LocalDateTime(&fe, &date, &time));
  EXPECT_EQ(10100, date);
  EXPECT_EQ(3000, time);
  EXPECT_EQ(1, fe.dateChanged);
  // The flag stays set from the call before; without clearing it the last check of it could not
  // tell whether this call set it.
  fe.dateChanged = 0;
  fe.utcDate = 0;  // no date known yet: not a change
  EXPECT_EQ(0, fe_LocalDateTime(&fe, &date, &time));
  EXPECT_EQ(0, fe.dateChanged);

  // With the setting off, the status alone decides: the request is 0 in navigation and 1 in
  // FE_ST_MOB.
  fe_PCONST_OverzoomOFF(&db);
  fe.status = FE_ST_NAVIGATION;
  EXPECT_EQ(0, fe_GetOverZoomReq(&fe));
  fe.status = FE_ST_MOB;
  EXPECT_EQ(1, fe_GetOverZoomReq(&fe));
}

TEST(TimeArithmetic, AgreesWithPythonDatetime)
{
  // The dates start in 2002 and run to 2097, and moves of at most 700 days keep them within
  // 2000-2099, so a two-digit year is never ambiguous.
  auto lines = fe_PythonLines(R"PY(
import calendar, datetime, random
random.seed(27)
def dd(d): return d.day * 10000 + d.month * 100 + d.year % 100
def tt(t): return t.hour * 10000 + t.minute * 100 + t.second
for y in range(2000, 2100):
    print("L", y % 100, 1 if calendar.isleap(y) else 0)
for _ in range(400):
    d = datetime.date(2002, 1, 1) + datetime.timedelta(random.randrange(0, 35000))
    n = random.randrange(-700, 701)
    print("D", dd(d), n, dd(d + datetime.timedelta(n)))
for _ in range(400):
    a = datetime.datetime(2002, 1, 1) + datetime.timedelta(days=random.randrange(0, 35000), seconds=random.randrange(0, 86400))
    sign = random.choice([-1, 1])
    h, m, s = random.randrange(0, 24), random.randrange(0, 60), random.randrange(0, 60)
    off = sign * (h * 10000 + m * 100 + s)
    b = a + sign * datetime.timedelta(hours=h, minutes=m, seconds=s)
    print("T", dd(a), tt(a), off, dd(b), tt(b), (b.date() - a.date()).days)
)PY");
  if (lines.empty()) GTEST_SKIP() << "python3 not available";
  int checked = 0;
  for (const std::string &line : lines) {
    std::istringstream in(line);
    std::string kind;
    in >> kind;
    if (kind == "L") {
      int y, leap;
      in >> y >> leap;
      EXPECT_EQ(28 + leap, td_LastDayOfMonth(2, y)) << "year " << y;
    } else if (kind == "D") {
      double date, want;
      int n;
      in >> date >> n >> want;
      double d = date;
      fe_ApplyDaysToDate(&d, n);
      EXPECT_EQ(want, d) << date << " + " << n;
    } else {
      double date, time, offset, wantDate, wantTime;
      int wantDays;
      in >> date >> time >> offset >> wantDate >> wantTime >> wantDays;
      double t, d;
      // The script's offsets stay below 24 hours, so the carry is -1, 0 or +1.
      int32_t days;
      TD_AddTimeOffsetToTime(time, offset, &t, &days);
      EXPECT_EQ(wantTime, t) << time << " + " << offset;
      EXPECT_EQ(wantDays, days) << time << " + " << offset;
      TD_CalcLocalTimeAndDate(date, time, offset, &d, &t);
      EXPECT_EQ(wantDate, d) << date << " " << time << " + " << offset;
    }
    ++checked;
  }
  // 100 leap years, 400 moved dates and 400 offset times.
  EXPECT_EQ(900, checked);
}

}  // namespace
