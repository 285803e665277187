// Harmonic stations read from a port database written by the chart writer:
// the same stations as from their bytes, the reference of a subordinate
// station, the second component of a rotary record, and the refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "chart/ports/sx_services.h"
#include "chart/tests/sx_fixture.h"
#include "tides/tides.h"

namespace {

std::vector<uint8_t> Floats(int meridian, std::initializer_list<std::pair<size_t, float>> at, size_t size)
{
  std::vector<uint8_t> b(size, 0);
  b[2] = (uint8_t)(meridian & 0xFF);
  b[3] = (uint8_t)((meridian >> 8) & 0xFF);
  for (auto [offset, v] : at) std::memcpy(&b[offset], &v, 4);
  return b;
}

// Tide item: 0 a reference in feet, 1 its subordinate, 2 a reference of
// method 4, 3 a subordinate of it. Current item: 0 a rotary record on
// along/across axes with 100 pairs a component (longer than the record
// buffer), 1 a record of current kind 0x04, 2 a rotary record of 151 pairs.
struct Fixture {
  SerrindexContext ctx;
  int32_t tides = 0, currents = 0;
  std::vector<uint8_t> tide, rotary;
  Fixture()
  {
    tide = Floats(-300, {{32, 3.0f}, {36, 1.0f}, {40, 180.0f}, {36 + 8 * 3, 0.5f}, {40 + 8 * 3, -90.0f}}, 36 + 8 * 4);
    auto sub = Floats(-300, {{4, 30.0f}, {8, 1.1f}, {12, 0.5f}, {16, -20.0f}, {20, 0.9f}, {24, -0.25f}}, 28);
    rotary = Floats(120,
                    {{20, 90.0f},
                     {36, 270.0f},
                     {40, 0.2f},
                     {44, 1.5f},
                     {48, 30.0f},
                     {44 + 800, 0.1f},
                     {48 + 800, 0.75f},
                     {52 + 800, 120.0f}},
                    48 + 16 * 100);
    sxwriter::Database db = Catalogue();
    db.extra.push_back(sxwriter::ItemCodes({{13, 4}, {14, 1}}));
    db.extra.push_back(
        sxwriter::RecordTable(13, {{0x01, 0, 0, tide}, {0x01, 0, 12, sub}, {0x41, 0, 0, tide}, {0x01, 0, 24, sub}}));
    db.extra.push_back(sxwriter::RecordTable(
        14, {{0x0C, 0, 0, rotary}, {0x04, 0, 0, rotary}, {0x08, 0, 0, std::vector<uint8_t>(48 + 16 * 151)}}));
    db.extra.push_back(sxwriter::CommonData({{0, {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}}}));
    db.sites.push_back(PortSite("STATION", 0, 0, 17));
    EXPECT_EQ(BindAsFile(&ctx, db), QMX_SUCCESS);
    EXPECT_EQ(sx_GetItemId(&ctx, SX_ITEM_TIDES, &tides), QMX_SUCCESS);
    EXPECT_EQ(sx_GetItemId(&ctx, SX_ITEM_CURRENTS, &currents), QMX_SUCCESS);
  }
  QMX_Status Load(TcStationRecord *st, int32_t item, int k, uint16_t *format)
  {
    uint32_t f = 0, length = 0, word = 0, reference = 0, entry = 12 + 6 * k;
    QMX_Status s = sx_GetPortServiceDataInfo(&ctx, item, entry, &f, &length, &word, &reference);
    if (s != QMX_SUCCESS) return s;
    tc_InitGlobalsStruct(st, 7200);
    *format = (uint16_t)f;
    return item == tides ? tc_NOAATideDataLoad(st, &ctx, item, entry, reference, length, format)
                         : tc_NOAACurrentDataLoad(st, &ctx, item, entry, reference, length, format);
  }
};

TEST(TcStationDatabase, TideStationsAsFromTheirBytes)
{
  Fixture fx;
  TcStationRecord db, bytes;
  uint16_t format;
  ASSERT_EQ(fx.Load(&db, fx.tides, 0, &format), TC_OK);
  tc_InitGlobalsStruct(&bytes, 7200);
  ASSERT_EQ(tc_NOAATideRecordLoad(&bytes, fx.tide.data(), (uint32_t)fx.tide.size(), 0x01, nullptr, 0), TC_OK);
  ASSERT_EQ(db.tide.h.count, 2);
  EXPECT_EQ(db.terms[0].amplitude, 304);  // one foot
  EXPECT_EQ(db.tide.h.mean, bytes.tide.h.mean);
  EXPECT_EQ(db.tide.shift, 7200 + 300 * 60);
  for (uint32_t t : {1000000u, 300000000u})
    EXPECT_EQ(compute_primary_tide(&db.tide.h, t), compute_primary_tide(&bytes.tide.h, t));

  // The subordinate station: its corrections, then its reference in place.
  ASSERT_EQ(fx.Load(&db, fx.tides, 1, &format), TC_OK);
  EXPECT_EQ(format, 0x01);
  EXPECT_TRUE(tc_TideSubordinateComplete(&db));
  EXPECT_EQ(db.secondary_tide.s.high_time, 1800);
  EXPECT_EQ(db.secondary_tide.s.low_time, -1200);
  EXPECT_EQ(db.secondary_tide.s.high_height, 152);  // half a foot
  EXPECT_EQ(db.secondary_tide.s.low_height, -76);
  EXPECT_EQ(db.tide.h.count, 2);

  // A reference of another method; a bad entry passes the database's word.
  EXPECT_EQ(fx.Load(&db, fx.tides, 3, &format), TC_WRONG_REFERENCE);
  tc_InitGlobalsStruct(&db, 0);
  format = 0x01;
  EXPECT_EQ(tc_NOAATideDataLoad(&db, &fx.ctx, fx.tides, 1000, 0, 32, &format), SX_BAD_DATA_OFFSET);

  ASSERT_EQ(tc_GetGlobalCommonConstituents(&fx.ctx), TC_OK);
  EXPECT_EQ(fx.ctx.tide.constituentHeader[2], 3u);
}

TEST(TcStationDatabase, RotaryRecordsAndRefusals)
{
  Fixture fx;
  TcStationRecord st;
  uint16_t format;
  ASSERT_EQ(fx.Load(&st, fx.currents, 0, &format), TC_OK);
  // Both components, the second read beyond the record buffer.
  ASSERT_EQ(st.current.c.h.count, 1);
  ASSERT_EQ(st.minor.c.h.count, 1);
  EXPECT_EQ(st.terms[0].amplitude, 1500);
  EXPECT_EQ(st.terms[TC_MAX_TERMS].amplitude, 750);
  EXPECT_EQ(st.minor.c.h.mean, 100);
  // Along and across the flood direction: the angles turn from it.
  EXPECT_EQ(st.rotary.r.direction_offset, 5400u);
  EXPECT_EQ(st.rotary.r.ebb_direction, 16200u);
  EXPECT_EQ(st.rotary.shift, 7200 - 120 * 60);
  TcRotaryValue v;
  compute_primary_rotary(&st.rotary.r, 5000000, &v);
  EXPECT_GT(v.speed, 0u);

  EXPECT_EQ(fx.Load(&st, fx.currents, 1, &format), TC_BAD_FORMAT);
  EXPECT_EQ(fx.Load(&st, fx.currents, 2, &format), TC_TOO_MANY_CONSTITUENTS);
}

}  // namespace
