// Admiralty-type station records: the short and long forms of a standard
// port, secondary ports, stream tables, bad card data, and the parameters
// of a date with the spring-neap mean level.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "chart/ports/sx_services.h"
#include "chart/tests/sx_fixture.h"
#include "tides/tides.h"

namespace {

// Builds raw port records byte by byte and checks what the admiralty-type loaders make of them.
// ShortForm and LongForm fill a Record, whose setters return the record so that calls can be
// chained. The tests hand its bytes to a load function, then ask tc_GetTideParamByDate for the
// values of one date. A tide record is initialised with a local offset before each load that must
// succeed. Later steps repeat the loads through a bound port database and check the mean level by
// days from springs.
struct Record {
  std::vector<uint8_t> b;
  explicit Record(size_t n) : b(n, 0) {}
  Record &f32(size_t at, float v)
  {
    std::memcpy(&b[at], &v, 4);
    return *this;
  }
  Record &s16(size_t at, int16_t v)
  {
    // Low byte first, whatever the host: -60 is 0xFFC4 and is stored as C4 FF.
    b[at] = (uint8_t)(v & 0xFF);
    b[at + 1] = (uint8_t)((v >> 8) & 0xFF);
    return *this;
  }
  Record &missing(size_t at)
  {
    // Four 0xFF bytes read back as a float NaN, which is how a record marks a value it does not
    // have.
    std::memset(&b[at], 0xFF, 4);
    return *this;
  }
};

// Short form: levels, mean level 2.5, four pairs {phase, amplitude}, the
// fifth and sixth constituents missing.
Record ShortForm(size_t length)
{
  Record r(length);
  // The meridian at offset 2 is in minutes, the first level is at 16 and the mean level at 32. The
  // pairs fill 36 to 67 and the missing values 68 to 83, so the short form ends at 84.
  r.s16(2, -60).f32(16, 10.0f).f32(32, 2.5f);
  const float pairs[8] = {180.0f, 1.2f, -90.0f, 0.4f, 45.0f, 0.0f, 10.0f, 0.25f};
  for (int i = 0; i < 8; ++i) r.f32(36 + 4 * i, pairs[i]);
  for (int i = 0; i < 4; ++i) r.missing(68 + 4 * i);
  // Twelve monthly values follow at 84 and end at 132. Any length from 89 to 131 would write past
  // the buffer, so pass 84 or 132.
  if (length > 88)
    for (int m = 0; m < 12; ++m) r.f32(84 + 4 * m, 0.125f * (m + 1));
  return r;
}

// Long form: each group's count and values.
Record LongForm(const std::vector<std::vector<float>> &groups)
{
  std::vector<uint8_t> b(32, 0);
  for (const auto &g : groups) {
    // The count takes one byte, so the floats after it are unaligned and have to be copied
    // bytewise. An empty group still writes its zero count.
    b.push_back((uint8_t)g.size());
    for (float v : g) {
      uint8_t x[4];
      std::memcpy(x, &v, 4);
      b.insert(b.end(), x, x + 4);
    }
  }
  Record r(0);
  r.b = b;
  return r;
}

TEST(TcBAStation, ShortAndLongForms)
{
  TcBATideRecord r;
  TcBATideParams p;
  Record feet = ShortForm(84);
  tc_BAInitTideRecord(&r, 3600);
  ASSERT_EQ(tc_BATideRecordLoad(&r, feet.b.data(), 84, 0x81, nullptr, 0), TC_OK);
  // Format 0x81 gives levels in feet: 10 * 0.3048 = 3.048. The mean level below stays 2500, so it
  // is not scaled.
  EXPECT_NEAR(r.levels[0], 3.048, 1e-6);
  EXPECT_EQ(r.meridian, -3600);
  ASSERT_EQ(tc_GetTideParamByDate(&r, 150619, 0, &p), TC_OK);
  EXPECT_EQ(p.mean, 2500);
  // The shift is the local offset less the meridian: 3600 - (-3600) = 7200.
  EXPECT_EQ(p.shift, 7200);
  EXPECT_EQ(p.constituents[0].amplitude, 1200);
  // A full turn is 0x10000 phase units, so 180 degrees is 0x8000 and -90 degrees is -0x4000.
  EXPECT_EQ(p.constituents[0].phase, 0x8000);
  EXPECT_EQ(p.constituents[1].phase, -0x4000);
  EXPECT_EQ(p.constituents[2].amplitude, 0);
  EXPECT_EQ(p.constituents[2].phase, 0);      // no amplitude, no phase
  EXPECT_EQ(p.constituents[4].amplitude, 0);  // missing fifth constituent reads 0
  EXPECT_EQ(p.thirteenth, 0);
  Record monthly = ShortForm(132);
  tc_BAInitTideRecord(&r, 0);
  ASSERT_EQ(tc_BATideRecordLoad(&r, monthly.b.data(), 132, 0x80, nullptr, 0), TC_OK);
  ASSERT_EQ(tc_GetTideParamByDate(&r, 150619, 0, &p), TC_OK);
  // The date is 15 June as ddmmyy, so the sixth monthly value applies: 0.125 * 6 = 0.75, held in
  // thousandths.
  EXPECT_EQ(p.thirteenth, 750);
  // Only part of the monthly values fits in 100 bytes, and 60 bytes end before the fixed part
  // does. Both are refused.
  EXPECT_EQ(tc_BATideRecordLoad(&r, monthly.b.data(), 100, 0x80, nullptr, 0), TC_BAD_FORMAT);
  EXPECT_EQ(tc_BATideRecordLoad(&r, monthly.b.data(), 60, 0x80, nullptr, 0), TC_BAD_FORMAT);

  // Long form: a count of 1 serves every month; 12 values vary by month;
  // the thirteenth group may be left out.
  std::vector<std::vector<float>> groups = {{1.5f}, {30.0f}, {},     {0.0f}, {0.3f}, {0.0f}, {0.0f},
                                            {0.0f}, {0.0f},  {0.0f}, {0.0f}, {0.0f}, {0.0f}};
  groups[2] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 1.1f, 1.2f};
  Record lf = LongForm(groups);
  tc_BAInitTideRecord(&r, 0);
  ASSERT_EQ(tc_BATideRecordLoad(&r, lf.b.data(), (uint32_t)lf.b.size(), 0x90, nullptr, 0), TC_OK);
  // One bit for each group that varies by month: bit 2 stands for group 2, the first amplitude.
  EXPECT_EQ(r.monthly, 0x0004);
  for (int month : {1, 6, 12}) {
    ASSERT_EQ(tc_GetTideParamByDate(&r, 10000 + month * 100 + 19, 0, &p), TC_OK);
    EXPECT_EQ(p.mean, 1500);
    EXPECT_EQ(p.constituents[0].amplitude, month * 100);
    EXPECT_EQ(p.thirteenth, 0);
  }

  // Bad card data: more than twelve values, or a group past the record.
  std::vector<std::vector<float>> bad = groups;
  bad[4] = std::vector<float>(13, 0.1f);
  Record thirteen = LongForm(bad);
  EXPECT_EQ(tc_BATideRecordLoad(&r, thirteen.b.data(), (uint32_t)thirteen.b.size(), 0x90, nullptr, 0), TC_BAD_FORMAT);
  // The 32-byte header and the first two groups end at 42. The third needs 1 + 12 * 4 bytes, up to
  // 91, so it runs past 80.
  EXPECT_EQ(tc_BATideRecordLoad(&r, lf.b.data(), 80, 0x90, nullptr, 0), TC_BAD_FORMAT);
  // A missing amplitude the date needs.
  Record gap = ShortForm(84);
  // Offset 40 holds the first amplitude. The load still succeeds, and the gap is reported only
  // when a date asks for the value.
  gap.missing(40);
  tc_BAInitTideRecord(&r, 0);
  ASSERT_EQ(tc_BATideRecordLoad(&r, gap.b.data(), 84, 0x80, nullptr, 0), TC_OK);
  EXPECT_EQ(tc_GetTideParamByDate(&r, 150619, 0, &p), TC_NO_DATA);
}

TEST(TcBAStation, SecondaryPortsAndStreams)
{
  TcBATideRecord r;
  Record port = ShortForm(84), sub(64);
  // Pairs of standard time and time difference, in minutes. For i = 2 and 3 they are 120 and 30,
  // which the loader turns into seconds.
  for (int i = 0; i < 8; ++i) sub.f32(16 + 4 * i, (float)(i % 2 ? 10 * i : 60 * i));
  sub.f32(48, 1.0f).missing(52).f32(56, -0.5f).f32(60, 0.25f);
  tc_BAInitTideRecord(&r, 0);
  ASSERT_EQ(tc_BATideRecordLoad(&r, port.b.data(), 84, 0x81, sub.b.data(), 64), TC_OK);
  EXPECT_EQ(r.secondary, 1);
  EXPECT_EQ(r.standard_times[1], 120 * 60.0);
  EXPECT_EQ(r.time_differences[1], 30 * 60.0);
  EXPECT_NEAR(r.height_differences[0], 0.3048, 1e-6);
  EXPECT_TRUE(IsNaF(r.height_differences[1]));
  EXPECT_EQ(r.format, 0x81);
  // The same bytes pass with 0x81, so it is the format alone that makes the port unusable as a
  // reference here.
  EXPECT_EQ(tc_BATideRecordLoad(&r, port.b.data(), 84, 0x41, sub.b.data(), 64), TC_WRONG_REFERENCE);
  EXPECT_EQ(tc_BATideRecordLoad(&r, port.b.data(), 84, 0x21, sub.b.data(), 64), TC_WRONG_REFERENCE);

  Record stream(8 + 13 * 13);
  stream.s16(2, -3600);
  for (int i = 0; i < 13; ++i) {
    // Each entry has 13 bytes: a signed hour from -6 to 6, the direction at 1, the spring rate at
    // 3, a 16-bit value at 7 and a float at 9.
    stream.b[8 + 13 * i] = (uint8_t)(int8_t)(i - 6);
    stream.s16(8 + 13 * i + 1, (int16_t)(i < 6 ? 45 : 225));
    stream.f32(8 + 13 * i + 3, 0.2f * i).s16(8 + 13 * i + 7, 7).f32(8 + 13 * i + 9, 0.1f * i);
  }
  TcBAStreamRecord st;
  ASSERT_EQ(tc_BAStreamRecordLoad(&st, stream.b.data(), (uint32_t)stream.b.size()), TC_OK);
  EXPECT_EQ(st.offset, -3600);  // kept as stored
  EXPECT_EQ(st.entries[0].hour, -6.0);
  EXPECT_EQ(st.entries[12].direction, 225.0);
  EXPECT_NEAR(st.entries[5].spring, 1.0, 1e-6);
  EXPECT_EQ(tc_BAStreamRecordLoad(&st, stream.b.data(), 100), TC_BAD_FORMAT);
  Record negative = stream;
  // A direction of -1 in a single entry is enough to refuse the whole stream.
  negative.s16(8 + 13 * 3 + 1, -1);
  EXPECT_EQ(tc_BAStreamRecordLoad(&st, negative.b.data(), (uint32_t)negative.b.size()), TC_NO_DATA);

  // From the port database: a secondary port and a stream with its port.
  sxwriter::Database db = Catalogue();
  db.extra.push_back(sxwriter::ItemCodes({{13, 4}, {14, 1}}));
  // Entries start at offset 12 and are 6 apart: the port is 12, the secondary port 18. The
  // secondary names 12 as its reference.
  db.extra.push_back(sxwriter::RecordTable(13, {{0x81, 0, 0, port.b}, {0x81, 0, 12, sub.b}}));
  db.extra.push_back(sxwriter::RecordTable(14, {{0x20, 13, 12, stream.b}}));
  db.extra.push_back(sxwriter::CommonData({{0, {7, 0, 0, 0, 8, 0, 0, 0, 9, 0, 0, 0}}}));
  db.sites.push_back(PortSite("STATION", 0, 0, 17));
  SerrindexContext ctx;
  ASSERT_EQ(BindAsFile(&ctx, db), QMX_SUCCESS);
  uint16_t format = 0x81;
  tc_BAInitTideRecord(&r, 0);
  ASSERT_EQ(tc_BATideDataLoad(&r, &ctx, 4, 18, 12, 64, &format), TC_OK);
  EXPECT_EQ(r.secondary, 1);
  EXPECT_EQ(r.time_differences[3], 70 * 60.0);
  tc_BAInitTideRecord(&r, 0);
  format = 0x20;
  // One call fills both records: the stream from item 1, and its port from table 13, entry 12.
  // That is why r has levels again.
  ASSERT_EQ(tc_BACurrentDataLoad(&r, &st, &ctx, 1, 12, 13, 12, (uint32_t)stream.b.size(), &format), TC_OK);
  EXPECT_EQ(st.entries[12].direction, 225.0);
  EXPECT_NEAR(r.levels[0], 3.048, 1e-6);
  EXPECT_EQ(ctx.tide.constituentHeader[0], 7u);
}

TEST(TcBAStation, MeanLevelFollowsTheSpringNeapCycle)
{
  // 3.5 days after a new moon: 4 days since springs (rounded up), less an
  // age of 2, is 2 days from springs: entry 4.
  int64_t new_moon;
  int kind = -1;
  int64_t t = 1559347200;  // 2019-06-01
  do {
    ASSERT_EQ(TC_next_moon_phase(t, &new_moon, &kind), QMX_SUCCESS);
    // Steps past the phase just found, so that the search cannot return it again.
    t = new_moon + 60;
  } while (kind != 0);
  int32_t date, time;
  ut_time2date((int32_t)(new_moon + 84 * 3600), &date, &time, 0);
  // Element 0 is the age in days, and the levels start at element 1.
  const double table[10] = {2, 0.8, 1.0, 1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7};
  double level;
  ASSERT_EQ(tc_BA_Mean_Level(0, date, time, table, &level), TC_OK);
  EXPECT_EQ(level, 1.2);
  int32_t days;
  // Part of a day counts as a whole one: from 1 June 00:00 to 2 June 01:00 is 25 hours, so 2 days.
  // A single second gives 1.
  ASSERT_EQ(ddays(0, 20619, 10000, 10619, 0, &days), TC_OK);
  EXPECT_EQ(days, 2);
  ASSERT_EQ(ddays(0, 10619, 1, 10619, 0, &days), TC_OK);
  EXPECT_EQ(days, 1);
  ASSERT_EQ(ddays(0, 10619, 0, 10619, 0, &days), TC_OK);
  EXPECT_EQ(days, 0);
}

}  // namespace
