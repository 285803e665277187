// The tide and current interface over a port database written by the chart
// writer: stations named by port code and by name, the preparation steps
// and their statuses, the method chosen by the format, and the finishing of
// current results.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "chart/ports/sx_services.h"
#include "chart/tests/sx_fixture.h"
#include "chartdraw/task/tests/drch_tides_world.h"
#include "tides/tides.h"

namespace {

using tcworld::F32;

// Asks for tides and currents by port code and port name, with stations read from a port database
// that each test builds and binds anew. Db writes the records, item codes and sites, then binds
// them to its context, and the tests call the interface on that context after setting a local
// offset or variation where they need one. Because both settings live in the context, they affect
// the later calls of the same test but no other test. Results are compared between the single,
// series, daily and by-name calls as well as with fixed numbers.
std::vector<uint8_t> Tide() { return tcworld::TideRecord(); }
std::vector<uint8_t> Current() { return tcworld::CurrentRecord(); }

// An admiralty-type standard port (short form).
std::vector<uint8_t> Admiralty()
{
  const double levels[4] = {4.6, 3.6, 1.6, 0.6};
  // The mean level, then six pairs of phase and amplitude. With the 16-byte header and four levels
  // this makes 16 + 16 + 52 = 84 bytes, the short form without monthly values.
  const double groups[13] = {2.6, 120, 1.5, 160, 0.5, 20, 0.1, 350, 0.08, 40, 0.02, 0, 0};
  chartwriter::Bytes b;
  b.u16(0).u16(0).zeros(12);
  for (double l : levels) F32(b, l);
  for (double g : groups) F32(b, g);
  return b.b;
}

// Sites: 1 HARBOUR (tide), 2 NARROWS (current), 3 DRY (tide, no data),
// 4 ADMIRALTY (tide, format 0x80), 5 BAD STREAM (current, format 0x90),
// 6 HALF ROTARY (current, format 0x04), 7 SLACK (current, no data).
// Tide item 4, current item 1.
struct Db {
  SerrindexContext ctx;
  Db()
  {
    sxwriter::Database db = Catalogue();
    db.extra.push_back(sxwriter::ItemCodes({{13, 4}, {14, 1}}));
    db.extra.push_back(sxwriter::RecordTable(13, {{0x00, 0, 0, Tide()}, {0x80, 0, 0, Admiralty()}}));
    db.extra.push_back(
        sxwriter::RecordTable(14, {{0x00, 0, 0, Current()}, {0x90, 0, 0, Current()}, {0x04, 0, 0, Current()}}));
    db.extra.push_back(sxwriter::CommonData({{0, {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}}}));
    // The order of the calls below fixes the port codes the tests use. An offset of 0 adds no
    // service entry, which leaves a site that is found but has no data.
    auto site = [&](const char *name, uint32_t kind, uint16_t item, uint32_t offset) {
      sxwriter::Site s = PortSite(name, 1000 * (int32_t)db.sites.size(), 0, kind);
      if (offset != 0) s.services.push_back({item, offset});
      db.sites.push_back(s);
    };
    site("HARBOUR", 17, 4, 12);
    site("NARROWS", 25, 1, 12);
    site("DRY", 17, 4, 0);
    // Record offsets start at 12 and go up by 6, so 18 is the second record of the item's table
    // and 24 the third.
    site("ADMIRALTY", 17, 4, 18);
    site("BAD STREAM", 25, 1, 18);
    site("HALF ROTARY", 25, 1, 24);
    site("SLACK", 25, 1, 0);
    // EXPECT is used because a gtest ASSERT returns from the function, which a constructor does
    // not allow. A failed bind therefore shows up again in the calls that follow.
    EXPECT_EQ(BindAsFile(&ctx, db), QMX_SUCCESS);
  }
};

ut_DateTime At(int32_t date, int32_t time)
{
  ut_DateTime dt;
  EXPECT_EQ(ut_mkdatetime(&dt, date, time), 0);
  return dt;
}

TEST(TcPortCode, TideStationByCodeAndByName)
{
  Db db;
  // Packed hhmmss: 2 hours ahead of UTC.
  tc_SetLocalTimeOffset(&db.ctx, 20000);
  TideValue day[96], one, byName[96];
  ASSERT_EQ(tc_GetTidesByPortCode(&db.ctx, 1, At(150619, 0), 24, 5, day), TC_OK);
  EXPECT_EQ(day[0].time, 0);
  EXPECT_EQ(day[95].time, 234500);
  double lo = 1e9, hi = -1e9;
  for (const TideValue &v : day) {
    lo = std::min(lo, v.height);
    hi = std::max(hi, v.height);
    // Kind 2 is a plain value of the curve, while 0 and 1 are high and low water in the daily
    // events.
    EXPECT_EQ(v.kind, 2);
  }
  EXPECT_NEAR(hi, 4.0, 0.1);
  EXPECT_NEAR(lo, 2.0, 0.1);
  ASSERT_EQ(tc_GetTideByPortCode(&db.ctx, 1, At(150619, 123000), &one), TC_OK);
  // Index 50 at 15 minutes a step is 12:30, the time of the single call.
  EXPECT_NEAR(one.height, day[50].height, 1e-3);
  // Past midnight the times run on as 24xxxx.
  TideValue late[8];
  ASSERT_EQ(tc_GetTidesByPortCode(&db.ctx, 1, At(150619, 230000), 2, 5, late), TC_OK);
  // Eight values from 23:00 end 7 * 15 minutes later, at 00:45 of the next day. That is written as
  // 24:45, so the times of a series keep rising.
  EXPECT_EQ(late[7].time, 244500);

  TideValue events[5];
  ASSERT_EQ(tc_DailyTidesByPortCode(&db.ctx, 1, 150619, events), TC_OK);
  int highs = 0, lows = 0;
  for (const TideValue &e : events) {
    highs += e.kind == 0;
    lows += e.kind == 1;
    if (e.kind == 0) {
      EXPECT_NEAR(e.height, 4.0, 0.05);
    }
  }
  EXPECT_GE(highs, 1);
  EXPECT_GE(lows, 1);
  EXPECT_GE(highs + lows, 3);

  ASSERT_EQ(tc_GetTidesByPortName(&db.ctx, "harb", At(150619, 0), 24, 5, byName), TC_OK);
  // Compares the bits, not a tolerance: the search by name accepts a lower-case beginning of the
  // name and must lead to the very same computation.
  EXPECT_EQ(std::memcmp(&byName[37].height, &day[37].height, sizeof(double)), 0);
  EXPECT_EQ(tc_GetTideByPortName(&db.ctx, "ZZZ", At(150619, 0), &one), SX_NO_NAME);
  // A current station is not found by the tide search.
  EXPECT_NE(tc_DailyTidesByPortName(&db.ctx, "NARR", 150619, events), TC_OK);

  // The local offset moves the curve: two hours later in local time.
  TideValue utc[96];
  tc_SetLocalTimeOffset(&db.ctx, 0);
  ASSERT_EQ(tc_GetTidesByPortCode(&db.ctx, 1, At(150619, 0), 24, 5, utc), TC_OK);
  // Index 10 is 02:30 UTC and index 18 is 04:30 local time, the same instant at an offset of two
  // hours.
  EXPECT_NEAR(utc[10].height, day[18].height, 1e-3);
}

TEST(TcPortCode, PreparationStatuses)
{
  Db db;
  TideValue t[100];
  CurrentValue c[100];
  struct Case {
    const char *what;
    QMX_Status status;
    QMX_Status want;
  } cases[] = {
      {"step 0", tc_GetTidesByPortCode(&db.ctx, 1, At(150619, 0), 24, 0, t), TC_STEP_ZERO},
      {"step 65536", tc_GetCurrentsByPortCode(&db.ctx, 2, At(150619, 0), 24, 65536, c), TC_STEP_ZERO},
      {"step 0 before the date", tc_GetTidesByPortCode(&db.ctx, 1, At(310100, 0), 24, 0, t), TC_STEP_ZERO},
      {"31 January 2000", tc_GetTideByPortCode(&db.ctx, 1, At(310100, 120000), t), TC_DATE_TOO_EARLY},
      {"1 February 2000", tc_GetTideByPortCode(&db.ctx, 1, At(10200, 0), t), TC_OK},
      {"span below a step", tc_GetTidesByPortCode(&db.ctx, 1, At(150619, 0), 0, 5, t), TC_OK},
      {"no tide item", tc_GetTideByPortCode(&db.ctx, 3, At(150619, 0), t), TC_NO_DATA},
      {"daily currents, no current item", tc_DailyCurrentsByPortCode(&db.ctx, 7, 150619, c), TC_NO_CURRENT_ITEM},
      {"a tide station asked for currents", tc_GetCurrentByPortCode(&db.ctx, 1, At(150619, 0), c), SX_OTHER_QUALIFIER},
      {"admiralty-type tide", tc_DailyTidesByPortCode(&db.ctx, 4, 150619, t), TC_OK},
      {"current of format 0x90", tc_GetCurrentByPortCode(&db.ctx, 5, At(150619, 0), c), TC_BAD_FORMAT},
      {"current of format 0x04", tc_GetCurrentByPortCode(&db.ctx, 6, At(150619, 0), c), TC_BAD_FORMAT},
  };
  for (const Case &k : cases) EXPECT_EQ(k.status, k.want) << k.what;
  // Result slots are prepared so that a failure shows no value.
  EXPECT_EQ(c[0].kind, 8);
  CurrentValue day[11];
  // Set to a valid kind beforehand, so the check below proves that the call cleared even the last
  // of the 11 slots.
  day[10].kind = 0;
  EXPECT_EQ(tc_DailyCurrentsByPortCode(&db.ctx, 7, 150619, day), TC_NO_CURRENT_ITEM);
  EXPECT_EQ(day[10].kind, 8);

  // Past the end of the tables every entry answers with a soft status.
  int32_t offset;
  EXPECT_EQ(tc_GetTimeMeridian(&db.ctx, 1, 0, &offset), TC_OK);
  for (int32_t date : {10145, 311299, 10240}) {
    QMX_Status all[] = {tc_GetTideByPortCode(&db.ctx, 1, At(date, 0), t),
                        tc_GetTidesByPortCode(&db.ctx, 1, At(date, 0), 24, 5, t),
                        tc_DailyTidesByPortCode(&db.ctx, 1, date, t),
                        tc_GetCurrentByPortCode(&db.ctx, 2, At(date, 0), c),
                        tc_GetCurrentsByPortCode(&db.ctx, 2, At(date, 0), 24, 5, c),
                        tc_DailyCurrentsByPortCode(&db.ctx, 2, date, c)};
    for (QMX_Status s : all) {
      EXPECT_NE(s, TC_OK) << date;
      // A date out of range must give a status that a caller can carry on from, not a fatal one.
      EXPECT_FALSE(tc_IsFatal(s)) << date;
    }
  }
}

TEST(TcPortCode, CurrentsWithMagneticVariation)
{
  Db db;
  // A new context has no variation, so directions come back unchanged.
  EXPECT_DOUBLE_EQ(tc_MagneticVariation(&db.ctx, 2.0), 2.0);
  tc_SetMagneticVariation(&db.ctx, -5.0);
  EXPECT_DOUBLE_EQ(tc_MagneticVariation(&db.ctx, 2.0), 357.0);
  EXPECT_DOUBLE_EQ(tc_MagneticVariation(&db.ctx, 0.0), 0.0);
  EXPECT_DOUBLE_EQ(tc_MagneticVariation(&db.ctx, -1.0), -1.0);

  CurrentValue series[96], day[11], one;
  ASSERT_EQ(tc_GetCurrentsByPortCode(&db.ctx, 2, At(150619, 0), 24, 5, series), TC_OK);
  int flood = 0, ebb = 0;
  for (const CurrentValue &v : series) {
    EXPECT_GE(v.speed, 0.0);
    // Weak values carry no usable direction and would match neither side.
    if (v.speed < 0.1) continue;
    flood += std::fabs(v.direction - 40.0) < 1e-6;
    // The variation of -5 is already included, so 40 and 220 stand for 45 and 225 before it.
    ebb += std::fabs(v.direction - 220.0) < 1e-6;
  }
  EXPECT_GT(flood, 20);
  EXPECT_GT(ebb, 20);
  ASSERT_EQ(tc_GetCurrentByPortCode(&db.ctx, 2, At(150619, 123000), &one), TC_OK);
  // Compared without its sign, since the series gives speeds as magnitudes.
  EXPECT_NEAR(std::fabs(one.speed), series[50].speed, 1e-3);
  EXPECT_DOUBLE_EQ(one.direction, series[50].direction);
  ASSERT_EQ(tc_DailyCurrentsByPortCode(&db.ctx, 2, 150619, day), TC_OK);
  int maxima = 0;
  for (const CurrentValue &e : day) {
    if (e.kind == 0 || e.kind == 1) {
      ++maxima;
      EXPECT_NEAR(e.speed, 2.0, 0.05);
      EXPECT_DOUBLE_EQ(e.direction, e.kind == 0 ? 40.0 : 220.0);
    }
  }
  EXPECT_GE(maxima, 3);
  CurrentValue named[11];
  ASSERT_EQ(tc_DailyCurrentsByPortName(&db.ctx, "narrows", 150619, named), TC_OK);
  EXPECT_EQ(named[0].time, day[0].time);
}

TEST(TcPortCode, TimeMeridianTellsWhetherTheStationHasData)
{
  Db db;
  tc_SetLocalTimeOffset(&db.ctx, -33000);  // -3:30:00
  int32_t offset = 0;
  EXPECT_EQ(tc_GetTimeMeridian(&db.ctx, 1, 0, &offset), TC_OK);
  // The offset comes back in seconds although it was set as packed hhmmss: -(3 * 3600 + 1800) =
  // -12600.
  EXPECT_EQ(offset, -(3 * 3600 + 1800));
  // The lookup leaves the context open to every kind of station, not narrowed to the kind it has
  // just searched for.
  EXPECT_EQ(db.ctx.qualifier, SX_QUALIFIER_ALL);
  // The third argument picks the service, 0 for tides and 1 for currents. HARBOUR has no currents
  // and NARROWS has them.
  EXPECT_EQ(tc_GetTimeMeridian(&db.ctx, 1, 1, &offset), TC_NO_DATA);
  EXPECT_EQ(tc_GetTimeMeridian(&db.ctx, 2, 1, &offset), TC_OK);
  EXPECT_EQ(tc_GetTimeMeridian(&db.ctx, 3, 0, &offset), TC_NO_DATA);
}

}  // namespace
