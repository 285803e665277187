// The extended-attribute records (track, marker, goto ports, wind history)
// and the field accessors of the record format.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "userdata/records/mtf_record.h"
#include "userdata/memory/tests/rtm_test_page.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Builds the value byte by byte, so the test does not depend on the host's byte order. The top
// byte is cast first because shifting a byte of 0x80 or more left by 24 as an int would run into
// the sign bit. The caller keeps at + 3 inside the record.
uint32_t Word(const Bytes &b, size_t at)
{
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | (uint32_t)b[at + 3] << 24;
}

}  // namespace

// Names filling their room (no terminator in the record), goto lists of handles turned into indexes, and
// the readers' rules for the caller's goto count.
TEST(ExtendedRecords, TrackAndMarkerAttributesComeBack)
{
  // The ten characters fill the record's name field, so the reader has to add the terminator
  // itself. All four goto entries are set but the count is 3, which shows whether the writer goes
  // by the count.
  MtfTrackAttributes track = {"LONGTRACKN", {1, 2, 3}, {4, 5, 6, 7}, 3};
  Bytes t(MTF_TRACK_EXT_BYTES);
  ASSERT_EQ(SetTrackNewest(t.data(), &track), QMX_SUCCESS);
  // 40 bytes are 10 words; the length leaves out the header word, hence 9. The protect byte stays
  // 0 until mtf_SetProtect is called.
  EXPECT_EQ(Word(t, 0), 9u | 12u << 16);
  // Entry 3 starts at 20 + 2 * 3 = 26, so byte 27 is its high byte. MTF_NONE_INDEX, 0x7FFF, is
  // stored as FF 7F; the source's 7 must not appear.
  EXPECT_EQ(t[27], 0x7F);  // the fourth entry is past the count: none
  MtfTrackAttributes back = {};
  back.gotoCount = 4;
  ASSERT_EQ(GetTrackNewest(t.data(), &back), QMX_SUCCESS);
  EXPECT_STREQ(back.name, "LONGTRACKN");
  EXPECT_EQ(back.properties[2], 3);
  EXPECT_EQ(back.gotoList[1], 5);
  EXPECT_EQ(back.gotoCount, 3);  // lowered to the stored one
  back.gotoCount = 1;
  ASSERT_EQ(GetTrackNewest(t.data(), &back), QMX_SUCCESS);
  EXPECT_EQ(back.gotoCount, 1);  // not raised

  TestPage buf(132060);
  RTMPage *page = buf.format(RTM_KIND_MARKERS);
  ASSERT_NE(page, nullptr);
  RTMShapePoint *points[3];
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(rtm_SHPH_AppendPoint(page, i, i, nullptr, nullptr, nullptr, nullptr, "M", &points[i]), QMX_SUCCESS);
  const RTMDate date = {7, 3, 5};
  const RTMTime time = {12, 34, 56};
  // The home of 0 and the empty goto list in the attributes are placeholders: the writer takes
  // these from the handles after them. points[2] has to come back as index 2, and the null entries
  // as MTF_NONE_INDEX.
  MtfMarkerSource source = {{"MARKERNAM", 2, {1, 0, 1}, 3, 4, 0, {}, 2, date, date, time, time},
                            points[2],
                            {points[1], points[0], nullptr, nullptr}};
  Bytes m(MTF_MARKER_EXT_BYTES);
  ASSERT_EQ(SetMarkerNewest(m.data(), page, &source), QMX_SUCCESS);
  // Memory order is hours, minutes, seconds, but the word has the seconds lowest. Dates are turned
  // round in the same way, with the year in the lowest byte.
  EXPECT_EQ(Word(m, 68), 56u | 34u << 8 | 12u << 16);
  EXPECT_EQ(Word(m, 72), 5u | 3u << 8 | 7u << 16);
  // Zeroed on purpose: the marker reader only raises the caller's goto count, so starting from 0
  // lets the stored 2 through.
  MtfMarkerAttributes out = {};
  ASSERT_EQ(GetMarkerNewest(m.data(), &out), QMX_SUCCESS);
  EXPECT_STREQ(out.name, "MARKERNAM");
  EXPECT_EQ(out.home, 2);
  EXPECT_EQ(out.gotoList[0], 1);
  EXPECT_EQ(out.gotoList[1], 0);
  EXPECT_EQ(out.gotoList[2], MTF_NONE_INDEX);
  EXPECT_EQ(out.gotoCount, 2);  // raised to the stored one
  EXPECT_EQ(out.date2.day, 7);
  EXPECT_EQ(out.time1.seconds, 56);

  // The fixed records of the backup read back as such.
  ASSERT_EQ(SetMarkerNewest(m.data()), QMX_SUCCESS);
  // out still holds the previous marker's values, so the checks below pass only if this read
  // replaces them.
  ASSERT_EQ(GetMarkerNewest(m.data(), &out), QMX_SUCCESS);
  EXPECT_EQ(out.editPhase, 1);
  EXPECT_EQ(out.home, MTF_NONE_INDEX);
  EXPECT_EQ(out.date1.day, 'N');
}

// What a reader refuses, and a short record read only as far as it goes.
TEST(ExtendedRecords, ReadersRefuseAndStopAtTheRecordLength)
{
  Bytes m(MTF_MARKER_EXT_BYTES);
  ASSERT_EQ(SetMarkerNewest(m.data()), QMX_SUCCESS);
  MtfMarkerAttributes out = {};
  MtfTrackAttributes track = {};
  EXPECT_EQ(GetTrackNewest(m.data(), &track), MTF_UNKNOWN_TYPE);
  Bytes bad = m;
  // The first date starts at byte 72 with its year; the month is the byte after it.
  bad[72 + 1] = 13;  // month 13
  EXPECT_EQ(GetMarkerNewest(bad.data(), &out), MTF_BAD_EXT_DATE_TIME);
  bad = m;
  bad[0] = 0;
  EXPECT_EQ(GetMarkerNewest(bad.data(), &out), MTF_ZERO_LENGTH);
  // Length 4: name and edit phase only.
  bad = m;
  // Four words after the header word cover bytes 4-19: the name at 4 and the edit phase at 16. The
  // properties at 20, the home at 28 and the dates lie beyond, so the month of 13 must go
  // unnoticed this time.
  bad[0] = 4;
  bad[72 + 1] = 13;
  out = {};
  // A value the record does not hold (its home is MTF_NONE_INDEX), so finding 5 afterwards proves
  // that the field was not touched.
  out.home = 5;
  ASSERT_EQ(GetMarkerNewest(bad.data(), &out), QMX_SUCCESS);
  EXPECT_EQ(out.editPhase, 1);
  EXPECT_EQ(out.properties[0], 0);
  EXPECT_EQ(out.home, 5);
}

TEST(ExtendedRecords, GotoPortsAndWindHistory)
{
  MtfGotoPorts ports = {};
  // The writer is expected to limit the count to the 8 ports there is room for, not to refuse the
  // source.
  ports.count = 9;  // one more than the record holds
  for (int i = 0; i < MTF_GOTO_PORTS; ++i) {
    ports.ports[i] = {1000 * i, -1000 * i, ""};
    // Fills 50 of the 51 bytes; the last stays 0 from the initialisation and ends the string in
    // memory.
    std::memset(ports.ports[i].name, 'A' + i, 50);  // the whole field
  }
  Bytes p(MTF_GOTO_PORT_EXT_BYTES);
  ASSERT_EQ(SetGotoPortNewest(p.data(), &ports), QMX_SUCCESS);
  // 488 bytes are 122 words, less the header word.
  EXPECT_EQ(Word(p, 0), 121u | 14u << 16);
  MtfGotoPorts back = {};
  ASSERT_EQ(GetGotoPortNewest(p.data(), &back), QMX_SUCCESS);
  EXPECT_EQ(back.count, 8);
  EXPECT_EQ(back.ports[7].y, -7000);
  EXPECT_EQ(std::strlen(ports.ports[3].name), 50u);
  EXPECT_STREQ(back.ports[3].name, ports.ports[3].name);

  const uint16_t ring[5] = {10, 11, 12, 13, 14};
  Bytes w(MTF_WIND_HISTORY_BYTES);
  // Starting at slot 3, the unrolling takes 13 and 14, then wraps to slot 0 for 10, 11 and 12. The
  // number 70305 is 07 03 05 without its leading zero, which would make the literal octal.
  ASSERT_EQ(SetStoricWind(w.data(), ring, 5, 3, 5, 70305), QMX_SUCCESS);
  EXPECT_EQ(Word(w, 0), 131u | 15u << 16);
  EXPECT_EQ(Word(w, 12), 5u | 3u << 8 | 7u << 16);  // 07/03/05
  EXPECT_EQ(Word(w, 36), 13u | 14u << 16);          // unrolled from the start
  MtfWindHistory history = {};
  ASSERT_EQ(GetStoricWind(w.data(), &history), QMX_SUCCESS);
  EXPECT_EQ(history.count, 5);
  EXPECT_EQ(std::vector<uint16_t>(history.values, history.values + 5), (std::vector<uint16_t>{13, 14, 10, 11, 12}));
  EXPECT_EQ(history.date.month, 3);
}

// Each setter writes its field and nothing else; a kind without the field
// says so.
TEST(FieldAccessors, EachFieldAlone)
{
  // offset and size give the only bytes the setter may change. The lambdas capture nothing, so
  // they convert to plain function pointers.
  struct Case {
    const char *field;
    uint8_t kind;
    size_t offset, size;
    QMX_Status (*set)(uint8_t *record, uint8_t kind);
    bool (*check)(const uint8_t *record, uint8_t kind);
  };
  const Case cases[] = {
      {"precision", 2, 6, 2, [](uint8_t *r, uint8_t k) { return mtf_SetPrecision(r, k, 10); },
       [](const uint8_t *r, uint8_t k) {
         uint16_t p;
         return mtf_GetPrecision(r, k, &p) == QMX_SUCCESS && p == 10;
       }},
      {"segment length", 5, 8, 2, [](uint8_t *r, uint8_t k) { return mtf_SetLengthWord(r, k, 2, 15); },
       [](const uint8_t *r, uint8_t k) {
         uint32_t w;
         return mtf_GetLengthWord(r, k, 2, &w) == QMX_SUCCESS && w == 15;
       }},
      {"marker date", 9, 16, 4,
       [](uint8_t *r, uint8_t k) {
         RTMDate d = {7, 3, 5};
         return mtf_SetDate(r, k, 0, &d);
       },
       [](const uint8_t *r, uint8_t k) {
         RTMDate d;
         return mtf_GetDate(r, k, 0, &d) == QMX_SUCCESS && d.month == 3;
       }},
      {"second date", 13, 80, 4,
       [](uint8_t *r, uint8_t k) {
         RTMDate d = {7, 3, 5};
         return mtf_SetDate(r, k, 1, &d);
       },
       [](const uint8_t *r, uint8_t k) {
         RTMDate d;
         return mtf_GetDate(r, k, 1, &d) == QMX_SUCCESS && d.day == 7;
       }},
      {"segment name", 11, 52, 8, [](uint8_t *r, uint8_t k) { return mtf_SetName(r, k, "SEGMENTNAME"); },
       [](const uint8_t *r, uint8_t k) {
         // The setter cuts the eleven characters to the eight of the field; nine bytes leave room
         // for the terminator that the getter adds.
         char n[9];
         return mtf_GetName(r, k, n, sizeof n) == QMX_SUCCESS && std::strcmp(n, "SEGMENTN") == 0;
       }},
      {"track point water", 8, 12, 8, [](uint8_t *r, uint8_t k) { return mtf_SetWaterData(r, k, -3, 2000); },
       [](const uint8_t *r, uint8_t k) {
         int32_t d, t;
         return mtf_GetWaterData(r, k, &d, &t) == QMX_SUCCESS && d == -3 && t == 2000;
       }},
      {"route point current", 7, 44, 4, [](uint8_t *r, uint8_t k) { return mtf_SetCurrent(r, k, 12, 270); },
       [](const uint8_t *r, uint8_t k) {
         uint16_t s, d;
         return mtf_GetCurrent(r, k, &s, &d) == QMX_SUCCESS && s == 12 && d == 270;
       }},
      {"segment properties", 11, 44, 2, [](uint8_t *r, uint8_t k) { return mtf_SetProperties(r, k, 9, 0x1234); },
       [](const uint8_t *r, uint8_t k) {
         // A segment has no attribute, so the 9 given to the setter is dropped and the getter
         // answers 0.
         uint16_t a, p;
         return mtf_GetProperties(r, k, &a, &p) == QMX_SUCCESS && a == 0 && p == 0x1234;
       }},
      {"track flag", 4, 12, 3, [](uint8_t *r, uint8_t k) { return mtf_SetTrackInfo(r, k, 300, 1); },
       [](const uint8_t *r, uint8_t k) {
         // 300 is 0x012C, so both bytes of the segment count matter; the flag follows at byte 14.
         uint16_t s;
         uint8_t f;
         return mtf_GetTrackInfo(r, k, &s, &f) == QMX_SUCCESS && s == 300 && f == 1;
       }},
      {"wind point", 0, 20, 16,
       [](uint8_t *r, uint8_t) -> QMX_Status {
         const uint32_t w[4] = {1, 2, 3, 4};
         SetWindPoint(r, w);
         return QMX_SUCCESS;
       },
       [](const uint8_t *r, uint8_t) {
         uint32_t w[4];
         GetWindPoint(r, w);
         return w[3] == 4u;
       }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.field);
    // Large enough for the second date at bytes 80-83, the furthest field tested. The non-zero
    // fill also shows up a setter that clears neighbouring bytes.
    Bytes record(MTF_MARKER_EXT_BYTES, 0xAA);
    ASSERT_EQ(c.set(record.data(), c.kind), QMX_SUCCESS);
    EXPECT_TRUE(c.check(record.data(), c.kind));
    for (size_t i = 0; i < record.size(); ++i) {
      if (i >= c.offset && i < c.offset + c.size) continue;
      ASSERT_EQ(record[i], 0xAA) << "byte " << i;
    }
  }

  // A single zeroed buffer serves for several layouts, since the accessors go by the kind passed
  // and not by a type in the record.
  Bytes record(MTF_POINT_BYTES);
  uint16_t a, b;
  int32_t d, t;
  uint16_t precision;
  uint32_t index;
  EXPECT_EQ(mtf_GetWind(record.data(), 11, &a, &b), MTF_NO_WATER_DATA);
  EXPECT_EQ(mtf_GetWaterData(record.data(), 1, &d, &t), MTF_NO_WATER_DATA);
  EXPECT_EQ(mtf_GetPrecision(record.data(), 1, &precision), MTF_ZERO_PRECISION);
  EXPECT_EQ(mtf_GetIndex(record.data(), 8, &index), MTF_UNKNOWN_TYPE);
}
