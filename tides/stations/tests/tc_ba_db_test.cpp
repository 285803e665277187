// Admiralty-type stations written into a port database by the chart writer
// and predicted from there: standard ports in short and long form,
// secondary ports with full and partial differences, and tidal streams
// including all-equal spring rates and a negative direction.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "chart/ports/sx_services.h"
#include "chart/tests/sx_fixture.h"
#include "tides/tides.h"

namespace {

chartwriter::Bytes &F32(chartwriter::Bytes &b, double v)
{
  float f = (float)v;
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return b.u32(u);
}

constexpr double kMissing = -1e30;  // written as the bytes FF FF FF FF

chartwriter::Bytes &Value(chartwriter::Bytes &b, double v) { return v == kMissing ? b.u32(0xFFFFFFFFu) : F32(b, v); }

const double kLevels[4] = {4.6, 3.6, 1.6, 0.6};
// Mean level, then {phase, amplitude} of M2, S2, K1, O1, the two
// shallow-water terms.
const double kGroups[13] = {2.6, 120, 1.5, 160, 0.5, 20, 0.1, 350, 0.08, 40, 0.02, 0, 0};

chartwriter::Bytes Head()
{
  chartwriter::Bytes b;
  b.u16(0).u16(0).zeros(12);
  for (double l : kLevels) F32(b, l);
  return b;
}

std::vector<uint8_t> ShortForm()
{
  chartwriter::Bytes b = Head();
  for (double v : kGroups) F32(b, v);
  return b.b;
}

// The same port in long form, each group given once; the thirteenth
// parameter by month, all 0.
std::vector<uint8_t> LongForm()
{
  chartwriter::Bytes b = Head();
  for (double v : kGroups) F32(b.u8(1), v);
  b.u8(12);
  for (int m = 0; m < 12; ++m) F32(b, 0.0);
  return b.b;
}

std::vector<uint8_t> Secondary(const double heights[4])
{
  chartwriter::Bytes b;
  b.u16(0).u16(0).zeros(12);
  const double times[8] = {0, 20, 360, 40, 0, 20, 360, 40};
  for (double t : times) F32(b, t);
  for (int i = 0; i < 4; ++i) Value(b, heights[i]);
  return b.b;
}

std::vector<uint8_t> Stream(bool equal, bool negative)
{
  const double rates[13] = {0.1, 1, 2, 3, 2, 1, 0.1, 1, 2, 3, 2, 1, 0.2};
  chartwriter::Bytes b;
  b.u16(0).u16(0).u32(0);
  for (int i = 0; i < 13; ++i) {
    int direction = negative && i == 4 ? -1 : i < 6 ? 45 : 225;
    b.u8((uint8_t)(int8_t)(i - 6)).u16((uint16_t)(int16_t)direction);
    F32(b, equal ? 1.5 : rates[i]).u16(0);
    F32(b, (equal ? 1.5 : rates[i]) / 2);
  }
  return b.b;
}

struct Db {
  SerrindexContext ctx;
  Db()
  {
    const double full[4] = {0.3, 0.1, 0.0, -0.1}, partial[4] = {0.3, kMissing, kMissing, -0.1};
    sxwriter::Database db = Catalogue();
    db.extra.push_back(sxwriter::ItemCodes({{13, 4}, {14, 1}}));
    db.extra.push_back(sxwriter::RecordTable(13, {{0x80, 0, 0, ShortForm()},
                                                  {0x90, 0, 0, LongForm()},
                                                  {0x88, 0, 12, Secondary(full)},
                                                  {0x80, 0, 12, Secondary(partial)}}));
    db.extra.push_back(sxwriter::RecordTable(14, {{0x20, 13, 12, Stream(false, false)},
                                                  {0x20, 13, 12, Stream(true, false)},
                                                  {0x20, 13, 12, Stream(false, true)}}));
    db.extra.push_back(sxwriter::CommonData({{0, {7, 0, 0, 0, 8, 0, 0, 0, 9, 0, 0, 0}}}));
    db.sites.push_back(PortSite("PORT", 0, 0, 17));
    EXPECT_EQ(BindAsFile(&ctx, db), QMX_SUCCESS);
  }
  // The tide station of entry k (table offset 12 + 6k).
  QMX_Status Tide(uint32_t k, TcBATideRecord *r)
  {
    uint32_t format, length, word, reference;
    QMX_Status s = sx_GetPortServiceDataInfo(&ctx, 4, 12 + 6 * k, &format, &length, &word, &reference);
    if (s != QMX_SUCCESS) return s;
    tc_BAInitTideRecord(r, 0);
    uint16_t f = (uint16_t)format;
    return tc_BATideDataLoad(r, &ctx, 4, 12 + 6 * k, reference, length, &f);
  }
  QMX_Status Current(uint32_t k, TcBATideRecord *r, TcBAStreamRecord *st)
  {
    uint32_t format, length, word, reference;
    QMX_Status s = sx_GetPortServiceDataInfo(&ctx, 1, 12 + 6 * k, &format, &length, &word, &reference);
    if (s != QMX_SUCCESS) return s;
    tc_BAInitTideRecord(r, 0);
    uint16_t f = (uint16_t)format;
    return tc_BACurrentDataLoad(r, st, &ctx, 1, 12 + 6 * k, (int32_t)word, reference, length, &f);
  }
};

int Events(const TideValue day[5])
{
  int n = 0;
  for (int i = 0; i < 5; ++i) n += day[i].kind != 6;
  return n;
}

TEST(TcBADatabase, StationsPredictedFromThePortDatabase)
{
  Db db;
  TcBATideRecord shortform, longform, full, partial;
  ASSERT_EQ(db.Tide(0, &shortform), TC_OK);
  ASSERT_EQ(db.Tide(1, &longform), TC_OK);
  ASSERT_EQ(db.Tide(2, &full), TC_OK);
  ASSERT_EQ(db.Tide(3, &partial), TC_OK);
  TideValue a[5], b[5], c[5], d[5];
  ASSERT_EQ(tc_BADailyTides(&shortform, 0, 150619, a), TC_OK);
  ASSERT_EQ(tc_BADailyTides(&longform, 0, 150619, b), TC_OK);
  EXPECT_GE(Events(a), 3);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(a[i].kind, b[i].kind);
    EXPECT_EQ(a[i].time, b[i].time);
    EXPECT_DOUBLE_EQ(a[i].height, b[i].height);
  }
  // The full secondary port has every water; the partial one is completed
  // from its two spring differences and keeps them all too.
  ASSERT_EQ(tc_BADailyTides(&full, 0, 150619, c), TC_OK);
  ASSERT_EQ(tc_BADailyTides(&partial, 0, 150619, d), TC_OK);
  EXPECT_GE(Events(c), 3);
  EXPECT_GE(Events(d), 3);
  EXPECT_NEAR(partial.height_differences[1], -0.1, 1e-6);
  TideValue v;
  ASSERT_EQ(tc_BASecondaryTide(&full, 150619, 120000, &v), TC_OK);

  TcBATideRecord port;
  TcBAStreamRecord st;
  CurrentValue day[11];
  ASSERT_EQ(db.Current(0, &port, &st), TC_OK);
  EXPECT_EQ(tc_BADailyCurrents(&port, &st, 150619, day), TC_OK);
  EXPECT_LE(day[0].kind, 3);
  ASSERT_EQ(db.Current(1, &port, &st), TC_OK);
  EXPECT_EQ(tc_BADailyCurrents(&port, &st, 150619, day), TC_EQUAL_RATES);
  EXPECT_EQ(db.Current(2, &port, &st), TC_NO_DATA);
}

}  // namespace
