// The record format: streams written from pages equal the golden files
// made from the record tables by tests/data/make_record_golden.py, read
// back into fresh pages, and malformed records are refused.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "userdata/records/mtf_record.h"
#include "userdata/memory/tests/rtm_test_page.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A file that cannot be opened gives an empty vector and no error, so a wrong path shows as a
// stream that differs. Binary mode keeps the bytes from being translated.
Bytes Golden(const std::string &name)
{
  std::ifstream in(std::string(PLOTTER_TEST_DATA) + "/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The side tables of the tests.
struct Tables {
  // Indexed by the marker's sequential index, in the order the points were appended.
  MarkerAddInfo markers[RTM_MARKER_INFO_COUNT] = {};
  // One entry per segment.
  TrackInfo tracks[RTM_TRACK_INFO_COUNT] = {};
  // Indexed through the whole track, start points included: if segment 0 has three points, segment
  // 1 begins at entry 3.
  TrackPointInfo points[RTM_TRACK_POINT_INFO_COUNT] = {};
};

// A route or marker stream: header, points, and for markers the closing
// extended attributes; protect byte 1 as a complete card file has it.
Bytes WritePoints(RTMPage *page, const RTMShapePoint *target, uint8_t flag, const MarkerAddInfo *table)
{
  // The vector's zero fill meets the writers' demand for a zeroed record.
  Bytes out(MTF_RM_HEADER_BYTES);
  uint32_t words = 0;
  EXPECT_EQ(SetRecordHeaderRM(out.data(), page, target, flag, &words), QMX_SUCCESS);
  mtf_SetProtect(out.data(), 1);
  int16_t count = page->line.count;
  // The header is 36 bytes or 9 words and each point 48 bytes or 12 words. The extended record
  // that closes a marker stream is not counted in this length.
  EXPECT_EQ(words, 12u * count + 9);
  // One buffer for all points, because the child writers place each record themselves at 48 * slot
  // from the pointer they get.
  Bytes points(MTF_POINT_BYTES * count);
  for (int16_t i = 0; i < count; ++i) {
    RTMShapePoint *p;
    EXPECT_EQ(rtm_SHSI_GetPointHandle(page, i, &p), QMX_SUCCESS);
    EXPECT_EQ(page->line.kind == RTM_KIND_ROUTE ? SetRecordChildR(points.data(), page, p, i)
                                                : SetRecordChildM(points.data(), page, p, i, table),
              QMX_SUCCESS);
  }
  out.insert(out.end(), points.begin(), points.end());
  if (page->line.kind == RTM_KIND_MARKERS) {
    Bytes ext(MTF_MARKER_EXT_BYTES);
    EXPECT_EQ(SetMarkerNewest(ext.data()), QMX_SUCCESS);
    mtf_SetProtect(ext.data(), 1);
    out.insert(out.end(), ext.begin(), ext.end());
  }
  return out;
}

// Puts each segment record directly before its own track points, then closes with the extended
// record. SetRecordSeg has to come before the points because it supplies their number.
Bytes WriteTrack(RTMPage *page, const Tables &t, int32_t segments)
{
  Bytes out(MTF_TRACK_HEADER_BYTES);
  EXPECT_EQ(SetRecordHeaderT(out.data(), page, segments), QMX_SUCCESS);
  mtf_SetProtect(out.data(), 1);
  for (int32_t s = 0; s < segments; ++s) {
    Bytes seg(MTF_SEGMENT_BYTES);
    int32_t n = 0;
    EXPECT_EQ(SetRecordSeg(seg.data(), page, s, &n, t.tracks, t.points), QMX_SUCCESS);
    out.insert(out.end(), seg.begin(), seg.end());
    for (int32_t k = 0; k < n; ++k) {
      Bytes p(MTF_TRACK_POINT_BYTES);
      // The start point is already in the segment record, so k = 0 writes the segment's second
      // point.
      EXPECT_EQ(SetRecordTpoint(p.data(), page, s, k, t.points), QMX_SUCCESS);
      out.insert(out.end(), p.begin(), p.end());
    }
  }
  Bytes ext(MTF_TRACK_EXT_BYTES);
  EXPECT_EQ(SetTrackNewest(ext.data()), QMX_SUCCESS);
  mtf_SetProtect(ext.data(), 1);
  out.insert(out.end(), ext.begin(), ext.end());
  return out;
}

// Reads a route or marker stream into a formatted page; the first refusal.
QMX_Status ReadPoints(const Bytes &in, RTMPage *page, uint8_t type, MtfRMHeaderInfo *info, MarkerAddInfo *table)
{
  // The capacity of 100 is what makes the stream with 101 points fail in the malformed cases
  // below.
  QMX_Status st = GetRecordHeaderRM(in.data(), page, info, type, 100);
  // A stream without points is complete as it stands, so this status does not count as a refusal
  // here.
  if (st == MTF_NO_POINTS) return QMX_SUCCESS;
  if (st != QMX_SUCCESS) return st;
  for (uint32_t i = 0; i < info->points; ++i) {
    // The pointer stays at the first child; the reader finds the record from the slot number. The
    // children carry no type of their own, so their kind follows from the header type.
    st = GetRecordChildRM(in.data() + MTF_RM_HEADER_BYTES, page, (int32_t)i,
                          type == MTF_TYPE_ROUTE ? MTF_TYPE_ROUTE_POINT : MTF_TYPE_MARKER, info->childLength, table);
    if (st != QMX_SUCCESS) return st;
  }
  return QMX_SUCCESS;
}

// Walks the stream with a running offset, since the place of a segment depends on how many points
// the earlier ones have. Stops at the first status that is not success, leaving on the page what
// was read so far.
QMX_Status ReadTrack(const Bytes &in, RTMPage *page, Tables *t)
{
  MtfTrackHeaderInfo h;
  QMX_Status st = GetRecordHeaderT(in.data(), page, &h);
  if (st != QMX_SUCCESS) return st;
  size_t at = MTF_TRACK_HEADER_BYTES;
  for (int32_t s = 0; s < h.segments; ++s) {
    int32_t n = 0, closed = 0;
    st = GetRecordHeaderS(in.data() + at, page, s, h.segmentLength, &n, &closed, t->tracks, t->points);
    if (st != QMX_SUCCESS) return st;
    // Steps by the full record size even where the header gives a shorter length: the lengths
    // limit which fields are read, not where the next record starts.
    at += MTF_SEGMENT_BYTES;
    for (int32_t k = 0; k < n; ++k, at += MTF_TRACK_POINT_BYTES) {
      st = GetRecordHeaderTP(in.data() + at, page, s, k, h.pointLength, t->points);
      if (st != QMX_SUCCESS) return st;
    }
    // Ends the segment before the next GetRecordHeaderS opens another one. The round-trip test
    // relies on this when it expects segment 1 to be frozen.
    st = rtm_TRAK_BreakTracking(page);
    if (st != QMX_SUCCESS) return st;
  }
  return QMX_SUCCESS;
}

// Returns the handle of the new point, or null if appending failed. It uses EXPECT because the
// ASSERT macros need a function that returns void.
RTMShapePoint *AddPoint(RTMPage *page, MeterPos pos, uint8_t props, uint16_t attribute, const RTMDate &date,
                        const RTMTime &time, const char *name)
{
  RTMShapePoint *h = nullptr;
  EXPECT_EQ(rtm_SHPH_AppendPoint(page, pos.x, pos.y, &date, &time, &props, &attribute, name, &h), QMX_SUCCESS);
  return h;
}

const RTMDate kNoDate{RTM_UNKNOWN, RTM_UNKNOWN, RTM_UNKNOWN};
const RTMTime kNoTime{RTM_UNKNOWN, RTM_UNKNOWN, RTM_UNKNOWN};

// The contents of the golden files, in memory.
RTMShapePoint *MakeRoute(RTMPage *page)
{
  rtm_SetPropertiesOfLine(page, 0x5000);
  // Longer than the 8 characters of the record, so the stream can only carry LONGROUT.
  rtm_SetCommentOfLine(page, "LONGROUTENAME");
  AddPoint(page, {1000, 2000}, 1, 0, {14, 12, 26}, {15, 4, 12}, "WP1");
  // The second point, so the header must hold target index 1. Its name is cut to WAYPOINT in the
  // record.
  RTMShapePoint *target = AddPoint(page, {-3000, 4000}, 0, 0, kNoDate, kNoTime, "WAYPOINT12");
  // An edge case in several fields: y is the last value before the refused 15433200 in size, the
  // name is empty, and midnight as 0:0:0 must stay a known time.
  AddPoint(page, {20038300, -15433199}, 2, 0, {1, 1, 0}, {0, 0, 0}, "");
  return target;
}

void MakeMarkers(RTMPage *page, MarkerAddInfo *table)
{
  rtm_SetCommentOfLine(page, "MARKS");
  AddPoint(page, {500, 600}, 0x10, 0xA003, kNoDate, kNoTime, "HOME");
  AddPoint(page, {-700, 800}, 0, 0x2001, {7, 3, 5}, {12, 34, 56}, "MARK2");
  // The entries match the order of the AddPoint calls above; the second marker has neither depth
  // nor temperature.
  table[0] = {25, 150};
  table[1] = {RTM_NO_DEPTH, RTM_NO_TEMPERATURE};
}

// Builds two segments, of three points and of two. That makes five points but only three
// displacements, as each start point belongs to its segment record.
void MakeTrack(RTMPage *page, Tables *t)
{
  rtm_SetCommentOfLine(page, "MYTRACK");
  // 0xB000 does not fit a signed 16-bit value, and without the cast the braces would reject it as
  // narrowing.
  const int16_t props[2] = {(int16_t)0xB000, 0x3000};
  ASSERT_EQ(
      rtm_TRAK_StartTracking(page, 0, 0, nullptr, nullptr, &props[0], nullptr, nullptr, nullptr, nullptr, nullptr),
      QMX_SUCCESS);
  ASSERT_EQ(rtm_TRAK_AppendPoint(page, 50, 0, nullptr, nullptr, nullptr, nullptr, nullptr), QMX_SUCCESS);
  ASSERT_EQ(rtm_TRAK_AppendPoint(page, 50, 100, nullptr, nullptr, nullptr, nullptr, nullptr), QMX_SUCCESS);
  ASSERT_EQ(rtm_TRAK_BreakTracking(page), QMX_SUCCESS);
  ASSERT_EQ(rtm_TRAK_StartTracking(page, 1000, 1000, nullptr, nullptr, &props[1], nullptr, nullptr, nullptr, nullptr,
                                   nullptr),
            QMX_SUCCESS);
  ASSERT_EQ(rtm_TRAK_AppendPoint(page, 1005, 1000, nullptr, nullptr, nullptr, nullptr, nullptr), QMX_SUCCESS);
  ASSERT_EQ(rtm_TRAK_BreakTracking(page), QMX_SUCCESS);
  t->tracks[0] = {"SEG ONE", {1, 2}, {7, 8}, {3, 4, 5, 6}};
  // Cut at eight characters this becomes "SEGMENT " with the space kept, which the read-back
  // checks.
  t->tracks[1] = {"SEGMENT TWO", {9, 10}, {15, 16}, {11, 12, 13, 14}};
  // Entry 0 is the start point of segment 0. The segment record has room only for its time, so
  // nothing else is set here or in entry 3.
  t->points[0].time = 1000;
  t->points[1] = {1001, 12, 180, 90, 5, 270, 60, {}};
  // The 0xFFFF entries have to pass the reader and come back unchanged, since the copy must write
  // the same stream.
  t->points[2] = {1002, 13, 181, 0xFFFF, 6, 0xFFFF, 0xFFFF, {}};
  t->points[3].time = 2000;
  // As 16 bits, -5 is 65531. The record's temperature has 32 bits and 30001 is already refused, so
  // the sign has to survive the widening.
  t->points[4] = {2001, 14, (uint16_t)-5, 0, 0, 0, 0, {}};
}

std::string Comment(RTMPage *page)
{
  char c[20];
  EXPECT_EQ(rtm_GetCommentOfLine(page, c), QMX_SUCCESS);
  return c;
}

}  // namespace

TEST(RecordFormat, RouteStreamEqualsTheGoldenFileAndComesBack)
{
  TestPage buf(4460);
  RTMPage *page = buf.format(RTM_KIND_ROUTE);
  RTMShapePoint *target = MakeRoute(page);
  Bytes written = WritePoints(page, target, 1, nullptr);
  // 36 + 3 * 48; a route has no closing record.
  ASSERT_EQ(written.size(), 180u);
  EXPECT_EQ(written[3], 1);
  EXPECT_EQ(written, Golden("route.rec"));

  TestPage back(4460);
  RTMPage *copy = back.format(RTM_KIND_ROUTE);
  MtfRMHeaderInfo info;
  // Reads the golden file, not the bytes just written, so an error shared by writer and reader
  // cannot cancel itself out.
  ASSERT_EQ(ReadPoints(Golden("route.rec"), copy, MTF_TYPE_ROUTE, &info, nullptr), QMX_SUCCESS);
  EXPECT_EQ(info.target, 1);
  EXPECT_EQ(info.targetFlag, 1);
  EXPECT_EQ(Comment(copy), "LONGROUT");  // the first 8 characters
  int16_t props = 0;
  ASSERT_EQ(rtm_GetPropertiesOfLine(copy, &props), QMX_SUCCESS);
  EXPECT_EQ((uint16_t)props, 0x5000);
  ASSERT_EQ(copy->line.count, 3);
  RTMShapePoint *p;
  ASSERT_EQ(rtm_SHSI_GetPointHandle(copy, 1, &p), QMX_SUCCESS);
  EXPECT_STREQ(p->name, "WAYPOINT");
  EXPECT_EQ(p->date.day, RTM_UNKNOWN);  // a date that is not known comes back so
  ASSERT_EQ(rtm_SHSI_GetPointHandle(copy, 0, &p), QMX_SUCCESS);
  EXPECT_EQ(p->date.month, 12);
  EXPECT_EQ(p->time.minutes, 4);
  EXPECT_EQ(p->properties, 1);
  ASSERT_EQ(rtm_SHSI_GetPointHandle(copy, 2, &p), QMX_SUCCESS);
  EXPECT_EQ(p->position.y, -15433199);
  // Written again, the copy gives the same bytes.
  ASSERT_EQ(rtm_SHSI_GetPointHandle(copy, info.target, &p), QMX_SUCCESS);
  EXPECT_EQ(WritePoints(copy, p, info.targetFlag, nullptr), Golden("route.rec"));
}

TEST(RecordFormat, MarkerStreamEqualsTheGoldenFileAndComesBack)
{
  TestPage buf(132060);
  RTMPage *page = buf.format(RTM_KIND_MARKERS);
  // Static because the tables are sized for the full capacity, which is a lot for the stack.
  static Tables t;
  MakeMarkers(page, t.markers);
  Bytes written = WritePoints(page, nullptr, 0, t.markers);
  // 12:34:56 on 7 March 2005: time word bytes 56, 34, 12, 0; date 5, 3, 7, 0.
  const uint8_t *second = written.data() + 36 + 48;
  EXPECT_EQ(Bytes(second + 16, second + 24), (Bytes{5, 3, 7, 0, 56, 34, 12, 0}));
  EXPECT_EQ(written, Golden("markers.rec"));

  TestPage back(132060);
  RTMPage *copy = back.format(RTM_KIND_MARKERS);
  static Tables u;
  MtfRMHeaderInfo info;
  ASSERT_EQ(ReadPoints(Golden("markers.rec"), copy, MTF_TYPE_MARKERS, &info, u.markers), QMX_SUCCESS);
  ASSERT_EQ(copy->line.count, 2);
  EXPECT_EQ(u.markers[0].depth, 25);
  EXPECT_EQ(u.markers[0].temperature, 150);
  EXPECT_EQ(u.markers[1].depth, -1);
  RTMShapePoint *p;
  ASSERT_EQ(rtm_SHSI_GetPointHandle(copy, 1, &p), QMX_SUCCESS);
  EXPECT_EQ(p->attribute, 0x2001);
  EXPECT_EQ(p->time.hours, 12);
  EXPECT_EQ(p->time.seconds, 56);
  EXPECT_EQ(p->date.year, 5);
  EXPECT_EQ(WritePoints(copy, nullptr, 0, u.markers), Golden("markers.rec"));
}

TEST(RecordFormat, TrackStreamEqualsTheGoldenFileAndComesBack)
{
  TestPage buf(rtm_TrackPageSize(4999));
  RTMPage *page = buf.format(RTM_KIND_FIFO_TRACK);
  // Both track pages are initialised after formatting and before any segment is started.
  ASSERT_EQ(rtm_TRAK_InitTrack(page), QMX_SUCCESS);
  static Tables t;
  MakeTrack(page, &t);
  Bytes written = WriteTrack(page, t, 2);
  // Three displacements of 28 bytes, two segments of 60, and 64 for the 24-byte header with the
  // 40-byte extended record: 268 in all.
  EXPECT_EQ(written.size(), 28u * 3 + 60 * 2 + 64);
  EXPECT_EQ(written, Golden("track.rec"));

  TestPage back(rtm_TrackPageSize(4999));
  RTMPage *copy = back.format(RTM_KIND_FIFO_TRACK);
  ASSERT_EQ(rtm_TRAK_InitTrack(copy), QMX_SUCCESS);
  static Tables u;
  ASSERT_EQ(ReadTrack(Golden("track.rec"), copy, &u), QMX_SUCCESS);
  // Two start points and three displacements.
  EXPECT_EQ(copy->line.count, 5);
  EXPECT_EQ(Comment(copy), "MYTRACK");
  EXPECT_STREQ(u.tracks[1].name, "SEGMENT ");
  EXPECT_EQ(u.points[4].waterTemperature, (uint16_t)-5);
  EXPECT_EQ(u.points[3].time, 2000u);
  int32_t frozen = 0;
  ASSERT_EQ(rtm_TKSD_IsSegmentFrozen(copy, 1, &frozen), QMX_SUCCESS);
  EXPECT_EQ(frozen, 1);
  // The copy writes the same stream.
  EXPECT_EQ(WriteTrack(copy, u, 2), Golden("track.rec"));
}

TEST(RecordFormat, ShortChildrenKeepWhatTheirLengthCovers)
{
  // Child lengths in words: 6 covers positions, attributes, dates and
  // times; 8 the names as well; 4 no date; markers need 10 for the depth.
  struct Case {
    uint8_t words;
    bool dated, named, depth;
  };
  for (const Case &c : {Case{4, false, false, false}, Case{6, true, false, false}, Case{8, true, true, false},
                        Case{10, true, true, true}}) {
    SCOPED_TRACE((int)c.words);
    Bytes in = Golden("markers.rec");
    // Changes only the low byte of the child length; the records themselves stay 48 bytes apart.
    // With 4 words, 16 bytes are read, up to the attribute and properties, yet the second marker
    // must still be found at its old place.
    in[4] = c.words;
    TestPage buf(4460);
    RTMPage *page = buf.format(RTM_KIND_MARKERS);
    static Tables t;
    // A mark that shows whether the reader wrote the entry. The table is static and keeps its
    // contents between passes, so the mark is set again each time.
    t.markers[1] = {7, 7};
    MtfRMHeaderInfo info;
    ASSERT_EQ(ReadPoints(in, page, MTF_TYPE_MARKERS, &info, t.markers), QMX_SUCCESS);
    RTMShapePoint *p;
    ASSERT_EQ(rtm_SHSI_GetPointHandle(page, 1, &p), QMX_SUCCESS);
    EXPECT_EQ(p->position.x, -700);
    EXPECT_EQ(p->attribute, 0x2001);
    EXPECT_EQ(p->date.day, c.dated ? 7 : RTM_UNKNOWN);  // no date: not known
    EXPECT_STREQ(p->name, c.named ? "MARK2" : "");
    // The depth lies at bytes 32-35, so 8 words stop just short of it and 10 words reach it.
    EXPECT_EQ(t.markers[1].depth, c.depth ? -1 : 7);
  }
}

TEST(RecordFormat, MalformedRecordsAreRefused)
{
  struct Case {
    const char *what;
    const char *file;
    size_t offset;  // the bytes changed
    Bytes bytes;
    QMX_Status st;
  };
  // Splits values into little-endian bytes by hand, so the patches do not depend on the host.
  auto le16 = [](uint16_t v) { return Bytes{(uint8_t)v, (uint8_t)(v >> 8)}; };
  auto le32 = [](uint32_t v) { return Bytes{(uint8_t)v, (uint8_t)(v >> 8), (uint8_t)(v >> 16), (uint8_t)(v >> 24)}; };
  // Offsets of the first point, the first segment and the first track point, each behind the
  // records before it.
  const size_t p0 = 36, seg0 = 24, tp0 = 24 + 60;
  // Several values sit one past a limit: 101 points for a capacity of 100, 1112 segments for 1111,
  // 5001 points for 5000. 65535 would turn into -1 if the segment count were taken as signed
  // 16-bit. The case without bytes leaves the file as it is; there the wrong reader is the fault.
  const Case cases[] = {
      {"101 points", "route.rec", 8, le32(101), MTF_OVER_CAPACITY},
      {"unknown type", "route.rec", 2, {3}, MTF_UNKNOWN_TYPE},
      {"markers in a route", "markers.rec", 0, {}, MTF_UNKNOWN_TYPE},
      {"length 0", "route.rec", 0, le16(0), MTF_ZERO_LENGTH},
      {"child length 0", "route.rec", 4, le16(0), MTF_ZERO_LENGTH},
      {"precision 0", "route.rec", 6, le16(0), MTF_ZERO_PRECISION},
      {"month 13", "route.rec", p0 + 16 + 1, {13}, MTF_BAD_DATE_TIME},
      {"hour 24", "route.rec", p0 + 20 + 2, {24}, MTF_BAD_DATE_TIME},
      {"y out of range", "route.rec", p0 + 4, le32((uint32_t)15433200), MTF_Y_RANGE},
      {"marker temperature", "markers.rec", p0 + 36, le32(30001), MTF_TEMPERATURE},
      {"2501 segments", "track.rec", 12, le16(2501), MTF_BAD_SEGMENTS},
      {"1112 segments", "track.rec", 12, le16(1112), MTF_BAD_SEGMENTS},
      {"65535 segments", "track.rec", 12, le16(65535), MTF_BAD_SEGMENTS},
      {"track flag 2", "track.rec", 14, {2}, MTF_BAD_SEGMENTS},
      {"segment length 0", "track.rec", 8, le16(0), MTF_ZERO_LENGTH},
      {"5001 points", "track.rec", seg0 + 8, le16(5001), MTF_TOO_MANY_POINTS},
      {"segment without time", "track.rec", seg0 + 48, le32(0), MTF_ZERO_DATE_TIME},
      {"point without time", "track.rec", tp0 + 8, le32(0), MTF_ZERO_DATE_TIME},
      {"point temperature", "track.rec", tp0 + 16, le32(30001), MTF_TEMPERATURE},
      {"wind direction 361", "track.rec", tp0 + 22, le16(361), MTF_DIRECTION},
      {"current direction 400", "track.rec", tp0 + 26, le16(400), MTF_DIRECTION},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Bytes in = Golden(c.file);
    // Overwrites bytes in place, so the stream keeps its size and everything else stays valid;
    // only the patched field can cause the refusal.
    std::copy(c.bytes.begin(), c.bytes.end(), in.begin() + (long)c.offset);
    static Tables t;
    if (std::string(c.file) == "track.rec") {
      TestPage buf(rtm_TrackPageSize(4999));
      RTMPage *page = buf.format(RTM_KIND_FIFO_TRACK);
      ASSERT_EQ(rtm_TRAK_InitTrack(page), QMX_SUCCESS);
      EXPECT_EQ(ReadTrack(in, page, &t), c.st);
    } else {
      TestPage buf(4460);
      // Goes by the expected status and not by the file name, because "markers in a route" must
      // give markers.rec to the route reader. A new marker case that expects another status needs
      // this condition extended.
      bool markers = c.st == MTF_TEMPERATURE;
      RTMPage *page = buf.format(markers ? RTM_KIND_MARKERS : RTM_KIND_ROUTE);
      MtfRMHeaderInfo info;
      EXPECT_EQ(ReadPoints(in, page, markers ? MTF_TYPE_MARKERS : MTF_TYPE_ROUTE, &info, t.markers), c.st);
    }
  }
}
