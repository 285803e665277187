// The track store: displacements and their remainders, the date line, the
// FIFO drops, segment removal, scans and the index conversions.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "userdata/memory/rtm_track.h"
#include "userdata/memory/tests/rtm_test_page.h"

namespace {

constexpr int32_t kNone = RTM_NO_POSITION;

// A formatted track page with its header.
struct Track {
  // The page is sized for one segment with that many points: 176 bytes of headers, 32 for the
  // start and 4 for each further point. Every additional segment costs another 32, so a track of
  // several segments holds fewer points.
  explicit Track(uint32_t points, uint32_t kind = RTM_KIND_FIFO_TRACK) : buf(rtm_TrackPageSize(points))
  {
    page = buf.format(kind);
    // A page whose track header could not be made becomes null, so a test can check the whole
    // setup with one assertion.
    if (page != nullptr && rtm_TRAK_InitTrack(page) != QMX_SUCCESS) page = nullptr;
  }
  TestPage buf;
  RTMPage *page = nullptr;
};

// What a start or append reported besides its result.
struct Pairs {
  // The -1 values tell an output that was not written from a reported count or index of 0.
  int32_t count1 = -1, count2 = -1, index = -1;
  MeterPos drawn[RTM_DRAWN_MAX];
  MeterPos dropped[RTM_DROPPED_MAX];
  // The count is limited to the array, so a reported count above RTM_DROPPED_MAX cannot make the
  // copy read past dropped.
  std::vector<MeterPos> droppedList() const { return {dropped, dropped + std::min(count2, RTM_DROPPED_MAX)}; }
};

QMX_Status Start(RTMPage *page, int32_t x, int32_t y, Pairs *p = nullptr)
{
  // Without a Pairs from the caller a local one takes the outputs. The store thus gets both halves
  // of each pair in every call made through this helper, and RTM_ERR_PAIR cannot arise here.
  Pairs local;
  if (p == nullptr) p = &local;
  return rtm_TRAK_StartTracking(page, x, y, nullptr, nullptr, nullptr, &p->index, &p->count1, p->drawn, &p->count2,
                                p->dropped);
}

QMX_Status Append(RTMPage *page, int32_t x, int32_t y, Pairs *p = nullptr)
{
  Pairs local;
  if (p == nullptr) p = &local;
  // The outputs are passed in the same way as in Start; the point itself has no date, time or
  // properties.
  return rtm_TRAK_AppendPoint(page, x, y, &p->index, &p->count1, p->drawn, &p->count2, p->dropped);
}

// Every position of a segment, by scanning it.
std::vector<MeterPos> Scan(RTMPage *page, int32_t segment)
{
  std::vector<MeterPos> out;
  // Cursor and step both start at 0 and are then carried by the store from call to call; resetting
  // them begins a new scan.
  uint32_t cursor = 0;
  int32_t step = 0;
  int16_t count = 0;
  MeterPos pos{};
  for (;;) {
    QMX_Status st = rtm_TRAK_ScanTrackSegment(page, segment, &cursor, &step, &count, &pos);
    // A start without displacements comes with RTM_END_OF_SEGMENT on the very first call, while
    // step is still 0. In a longer segment the end comes after the last point was already
    // returned, and step is then no longer 0, so that position is not added twice. A segment out
    // of range yields an empty vector.
    if (st == RTM_END_OF_SEGMENT && step == 0) out.push_back(pos);  // a start alone
    if (st != QMX_SUCCESS) break;
    out.push_back(pos);
  }
  return out;
}

int32_t Segments(RTMPage *page)
{
  // The segments are counted by asking for one start after another until the store refuses the
  // number. This checks the chain itself and not a stored count.
  int32_t n = 0;
  MeterPos pos;
  while (rtm_TKSD_GetPenDownPos(page, n, &pos) == QMX_SUCCESS) ++n;
  return n;
}

int16_t Count(RTMPage *page)
{
  int16_t n = -1;
  EXPECT_EQ(rtm_GetCountOfLine(page, &n), QMX_SUCCESS);
  return n;
}

// The tests write EXPECT_TRUE(a == b) for positions, because the comparison inside EXPECT_EQ would
// not find an operator that lives in an unnamed namespace.
bool operator==(const MeterPos &a, const MeterPos &b) { return a.x == b.x && a.y == b.y; }

std::vector<RTMTrackPoint> Displacements(RTMPage *page, int32_t segment)
{
  std::vector<MeterPos> pos = Scan(page, segment);
  std::vector<RTMTrackPoint> d;
  // Differences of scanned positions are turned back into the 5-m units of the store. This holds
  // for a segment that stays on one side of the date line; across it the difference of two x
  // values is nearly a whole turn.
  for (size_t i = 1; i < pos.size(); ++i)
    d.push_back({(int16_t)((pos[i].x - pos[i - 1].x) / 5), (int16_t)((pos[i].y - pos[i - 1].y) / 5)});
  return d;
}

}  // namespace

TEST(RtmTrack, PageAccounting)
{
  Track t(4999);
  ASSERT_NE(t.page, nullptr);
  // 176 bytes of headers, 32 for the start and 4998 displacements of 4 bytes make 20200.
  EXPECT_EQ(t.buf.size(), 20200u);
  int32_t percent = -1;
  ASSERT_EQ(rtm_TRAK_GetPercentUsed(t.page, &percent), QMX_SUCCESS);
  // The track header is already in place, yet the share is 0: the percentage is about the room for
  // segments, not the page as a whole.
  EXPECT_EQ(percent, 0);
  ASSERT_EQ(Start(t.page, 0, 0), QMX_SUCCESS);
  // The start is the first of the 4999 points, so 4998 appends follow. Each moves by 5 m, the
  // smallest displacement that can be stored.
  for (int i = 1; i < 4999; ++i) ASSERT_EQ(Append(t.page, 5 * i, 0), QMX_SUCCESS) << i;
  EXPECT_EQ(Count(t.page), 4999);
  EXPECT_EQ(t.page->freeBytes, 0u);
  ASSERT_EQ(rtm_TRAK_GetPercentUsed(t.page, &percent), QMX_SUCCESS);
  EXPECT_EQ(percent, 100);
  int32_t room = -1;
  ASSERT_EQ(rtm_TRAK_CheckRoomForTrackPoint(t.page, &room), QMX_SUCCESS);
  EXPECT_EQ(room, 0);
  ASSERT_EQ(rtm_TRAK_CheckRoomForPenDown(t.page, &room), QMX_SUCCESS);
  EXPECT_EQ(room, 0);
  EXPECT_TRUE(t.buf.guardsIntact());

  // A kind-4 track refuses the point after the last.
  Track plain(3, RTM_KIND_TRACK);
  ASSERT_NE(plain.page, nullptr);
  ASSERT_EQ(Start(plain.page, 0, 0), QMX_SUCCESS);
  ASSERT_EQ(Append(plain.page, 5, 0), QMX_SUCCESS);
  ASSERT_EQ(Append(plain.page, 10, 0), QMX_SUCCESS);
  EXPECT_EQ(Append(plain.page, 15, 0), RTM_ERR_ROOM);
  // The break works on a full page since it needs no room. The start after it needs 32 bytes, and
  // a track of this kind refuses it where a FIFO track would drop old points.
  ASSERT_EQ(rtm_TRAK_BreakTracking(plain.page), QMX_SUCCESS);
  EXPECT_EQ(Start(plain.page, 15, 0), RTM_ERR_ROOM);
  EXPECT_EQ(Count(plain.page), 3);
  EXPECT_TRUE(plain.buf.guardsIntact());
}

TEST(RtmTrack, HeaderAndSegmentStates)
{
  TestPage buf(rtm_TrackPageSize(10));
  RTMPage *page = buf.format(RTM_KIND_FIFO_TRACK);
  ASSERT_NE(page, nullptr);
  int32_t out;
  Pairs p;
  EXPECT_EQ(Start(page, 0, 0), RTM_ERR_NO_HEADER);
  EXPECT_EQ(Append(page, 0, 0), RTM_ERR_NO_HEADER);
  EXPECT_EQ(rtm_TRAK_CheckRoomForPenDown(page, &out), RTM_ERR_NO_HEADER);
  EXPECT_EQ(rtm_TRAK_GetPercentUsed(page, &out), RTM_ERR_NO_HEADER);
  ASSERT_EQ(rtm_TRAK_InitTrack(page), QMX_SUCCESS);
  // The track header takes 116 bytes after the page's 60, so the first segment begins at byte 176.
  EXPECT_EQ(page->freeBytes, rtm_TrackPageSize(10) - 176);

  // Pairs are given whole or not at all.
  EXPECT_EQ(
      rtm_TRAK_StartTracking(page, 0, 0, nullptr, nullptr, nullptr, nullptr, &p.count1, nullptr, nullptr, nullptr),
      RTM_ERR_PAIR);
  EXPECT_EQ(
      rtm_TRAK_StartTracking(page, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, p.dropped),
      RTM_ERR_PAIR);

  // The two calls with half a pair were refused before they opened a segment, otherwise this
  // append would have succeeded.
  EXPECT_EQ(Append(page, 0, 0), RTM_SEGMENT_CLOSED);  // no segment yet
  EXPECT_EQ(rtm_TRAK_BreakTracking(page), RTM_SEGMENT_CLOSED);
  ASSERT_EQ(Start(page, 100, 200, &p), QMX_SUCCESS);
  EXPECT_EQ(p.index, 0);
  ASSERT_EQ(p.count1, 1);
  EXPECT_TRUE(p.drawn[0] == (MeterPos{100, 200}));
  // The unused entries of the drawn positions are set to "none", so a caller that ignores the
  // count still sees where the list ends.
  EXPECT_TRUE(p.drawn[1] == (MeterPos{kNone, kNone}));
  EXPECT_EQ(p.count2, 0);
  // A header cannot be set up again while the track has points, and a second start needs a break
  // first. Neither refusal disturbs the open segment, as the append that follows shows.
  EXPECT_EQ(rtm_TRAK_InitTrack(page), RTM_HEADER_NOT_EMPTY);
  EXPECT_EQ(Start(page, 0, 0), RTM_SEGMENT_OPEN);
  ASSERT_EQ(Append(page, 110, 200, &p), QMX_SUCCESS);
  EXPECT_EQ(p.index, 1);
  EXPECT_TRUE(p.drawn[0] == (MeterPos{110, 200}));
  ASSERT_EQ(rtm_TRAK_BreakTracking(page), QMX_SUCCESS);
  EXPECT_EQ(rtm_TRAK_BreakTracking(page), RTM_SEGMENT_CLOSED);
  EXPECT_EQ(Append(page, 120, 200), RTM_SEGMENT_CLOSED);
  int32_t frozen = 0;
  ASSERT_EQ(rtm_TKSD_IsSegmentFrozen(page, 0, &frozen), QMX_SUCCESS);
  EXPECT_EQ(frozen, 1);
  EXPECT_EQ(Count(page), 2);
  // 176 bytes of headers, 32 for the start and 4 for the one displacement are gone; the break took
  // nothing.
  EXPECT_EQ(page->freeBytes, rtm_TrackPageSize(10) - 176 - 36);
}

TEST(RtmTrack, DisplacementLimit)
{
  struct Case {
    int32_t dx, dy;
    QMX_Status st;
  };
  // The limit is 32768 units of 5 m = 163840 m on each axis, in both directions. One metre more on
  // a single axis is refused, even when the other axis hardly moves.
  const Case cases[] = {
      {163840, 0, QMX_SUCCESS}, {-163840, 0, QMX_SUCCESS}, {0, 163840, QMX_SUCCESS},  {0, -163840, QMX_SUCCESS},
      {163841, 0, RTM_TOO_FAR}, {0, -163841, RTM_TOO_FAR}, {-163841, 5, RTM_TOO_FAR},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << " " << c.dy);
    Track t(10);
    ASSERT_EQ(Start(t.page, 1000000, 2000000), QMX_SUCCESS);
    Pairs p;
    EXPECT_EQ(Append(t.page, 1000000 + c.dx, 2000000 + c.dy, &p), c.st);
    std::vector<MeterPos> pos = Scan(t.page, 0);
    if (c.st != QMX_SUCCESS) {
      // A refused point leaves the segment as it was, with its start alone.
      EXPECT_EQ(pos.size(), 1u);
      EXPECT_EQ(Count(t.page), 1);
      continue;
    }
    // The full range does not fit 16 bits of 5-m units by one unit: the
    // point is within one unit, and the next point makes it up.
    ASSERT_EQ(pos.size(), 2u);
    // In 16 bits the units run from -32768 to 32767. So -163840 is exact, while +163840 is stored
    // as 32767 units, 163835 m, with 5 m left over.
    EXPECT_LE(std::abs(pos[1].x - (1000000 + c.dx)), 5);
    EXPECT_LE(std::abs(pos[1].y - (2000000 + c.dy)), 5);
    // The same target again: now just the remainder is to be stored, one unit at most, and the
    // position becomes exact.
    ASSERT_EQ(Append(t.page, 1000000 + c.dx, 2000000 + c.dy), QMX_SUCCESS);
    pos = Scan(t.page, 0);
    EXPECT_TRUE(pos[2] == (MeterPos{1000000 + c.dx, 2000000 + c.dy}));
  }
}

TEST(RtmTrack, RemaindersAreFoldedSoTheCodedPositionNeverDrifts)
{
  Track t(100);
  ASSERT_EQ(Start(t.page, 0, 0), QMX_SUCCESS);
  // Whole units are stored and the rest is carried over. For x = 7, 14, 21, 28, 35 the coded
  // positions are 5, 10, 20, 25, 35, so the steps are 1 1 2 1 2 units and the error stays at 4 m
  // or less. At every fifth point both axes are multiples of 5 and the error is 0.
  for (int i = 1; i <= 20; ++i) {
    Pairs p;
    ASSERT_EQ(Append(t.page, 7 * i, -3 * i, &p), QMX_SUCCESS);
    EXPECT_LE(std::abs(p.drawn[0].x - 7 * i), 4) << i;
    EXPECT_LE(std::abs(p.drawn[0].y + 3 * i), 4) << i;
    if (i % 5 == 0) {
      EXPECT_TRUE(p.drawn[0] == (MeterPos{7 * i, -3 * i})) << i;
    }
  }
  std::vector<RTMTrackPoint> d = Displacements(t.page, 0);
  const int16_t xs[5] = {1, 1, 2, 1, 2};
  ASSERT_EQ(d.size(), 20u);
  for (size_t i = 0; i < d.size(); ++i) EXPECT_EQ(d[i].dx, xs[i % 5]) << i;
  // The scan agrees with the coded positions.
  MeterPos last;
  ASSERT_EQ(rtm_TKSD_GetLastTrkPointPos(t.page, 0, &last), QMX_SUCCESS);
  // Twenty steps of 7 and -3 m end at 140 and -60. Had each step been cut to whole units by
  // itself, x would have reached just 100 and y would have stayed at 0.
  EXPECT_TRUE(last == (MeterPos{140, -60}));
}

TEST(RtmTrack, CrossingTheDateLine)
{
  Track t(10);
  ASSERT_EQ(Start(t.page, 20038000, 500), QMX_SUCCESS);
  // The turn is 40076600 m long, so -20038000 is the same place as 20038600, 600 m beyond the
  // start. The store must take this short way, since the plain difference is far over the
  // displacement limit.
  ASSERT_EQ(Append(t.page, -20038000, 500), QMX_SUCCESS);  // 600 m east
  ASSERT_EQ(Append(t.page, 20038200, 500), QMX_SUCCESS);   // and 400 m back west
  std::vector<RTMTrackPoint> d = Displacements(t.page, 0);
  std::vector<MeterPos> pos = Scan(t.page, 0);
  ASSERT_EQ(pos.size(), 3u);
  EXPECT_TRUE(pos[1] == (MeterPos{-20038000, 500}));
  EXPECT_TRUE(pos[2] == (MeterPos{20038200, 500}));
  // The stored units are read straight from the page, behind the headers and the first segment's
  // 32 bytes: 600 / 5 = 120 and -400 / 5 = -80. The scanned positions could not show this, as they
  // are wrapped to the valid range.
  const RTMTrackPoint *raw = reinterpret_cast<const RTMTrackPoint *>(t.buf.data() + 176 + 32);
  EXPECT_EQ(raw[0].dx, 120);
  EXPECT_EQ(raw[1].dx, -80);
  double length = 0;
  ASSERT_EQ(rtm_TKSD_GetSegmentLength(t.page, 0, &length), QMX_SUCCESS);
  EXPECT_NEAR(length, 1000.0 / 1855.3, 0.01);  // about 1000 m, not a turn
}

TEST(RtmTrack, FifoDropsAtASegmentStart)
{
  // Page for 12 points: 3 displacements (segment 0), then 8 more in
  // segment 1, full after both.
  struct Case {
    int oldestDisplacements;
    QMX_Status st;
    int dropped;
  };
  for (const Case &c : {Case{3, RTM_DROPPED_SEGMENT, 4}, Case{0, RTM_DROPPED_SEGMENT, 1},
                        Case{9, RTM_DROPPED_POINTS, 8}, Case{12, RTM_DROPPED_POINTS, 8}}) {
    SCOPED_TRACE(c.oldestDisplacements);
    // The page holds exactly the oldest segment, then a second one with its 32-byte start and 5
    // displacements, so nothing is free when the third segment starts.
    TestPage buf(rtm_TrackPageSize(c.oldestDisplacements + 1) + 32 + 4 * 5);
    RTMPage *page = buf.format(RTM_KIND_FIFO_TRACK);
    ASSERT_EQ(rtm_TRAK_InitTrack(page), QMX_SUCCESS);
    ASSERT_EQ(Start(page, 0, 0), QMX_SUCCESS);
    for (int i = 1; i <= c.oldestDisplacements; ++i) ASSERT_EQ(Append(page, 10 * i, 0), QMX_SUCCESS);
    ASSERT_EQ(rtm_TRAK_BreakTracking(page), QMX_SUCCESS);
    ASSERT_EQ(Start(page, 0, 1000), QMX_SUCCESS);
    for (int i = 1; i <= 5; ++i) ASSERT_EQ(Append(page, 10 * i, 1000), QMX_SUCCESS);
    ASSERT_EQ(page->freeBytes, 0u);
    ASSERT_EQ(rtm_TRAK_BreakTracking(page), QMX_SUCCESS);
    int16_t before = Count(page);

    Pairs p;
    // A start needs 32 bytes, as much as 8 displacements. An oldest segment with fewer than 9
    // displacements goes as a whole: with 3 it loses 4 points and frees 44 bytes. With 9 or 12 it
    // loses its first 8 points, and its ninth becomes the start.
    ASSERT_EQ(Start(page, 0, 2000, &p), c.st);
    EXPECT_EQ(p.count2, c.dropped);
    std::vector<MeterPos> expected;
    for (int k = 0; k < c.dropped; ++k) expected.push_back({10 * k, 0});
    EXPECT_EQ(p.droppedList().size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) EXPECT_TRUE(p.droppedList()[k] == expected[k]) << k;
    EXPECT_EQ(Count(page), before - c.dropped + 1);
    // The new start is the last point of the line, so its index is the new count less one: before
    // - dropped + 1 - 1.
    EXPECT_EQ(p.index, before - c.dropped);
    bool whole = c.st == RTM_DROPPED_SEGMENT;
    EXPECT_EQ(Segments(page), whole ? 2 : 3);
    std::vector<MeterPos> first = Scan(page, 0);
    // The ninth point of the oldest segment lies at 10 * 8 = 80. When that segment is gone, the
    // one at y = 1000 has become number 0.
    EXPECT_TRUE(first[0] == (whole ? MeterPos{0, 1000} : MeterPos{80, 0}));
    EXPECT_TRUE(Scan(page, whole ? 1 : 2)[0] == (MeterPos{0, 2000}));
    EXPECT_TRUE(buf.guardsIntact());
  }
}

TEST(RtmTrack, FifoDropsOnAppend)
{
  // Oldest segment with a displacement: its start moves on by one point.
  Track t(4);
  ASSERT_EQ(Start(t.page, 0, 0), QMX_SUCCESS);
  for (int i = 1; i < 4; ++i) ASSERT_EQ(Append(t.page, 100 * i, 0), QMX_SUCCESS);
  double before = 0, after = 0;
  ASSERT_EQ(rtm_TKSD_GetSegmentLength(t.page, 0, &before), QMX_SUCCESS);
  Pairs p;
  // The page was full with its four points. An append needs 4 bytes, just what one displacement
  // gives back when the start moves from 0 to 100. The point is stored all the same; the status
  // tells that something old went.
  ASSERT_EQ(Append(t.page, 400, 0, &p), RTM_DROPPED_POINTS);
  EXPECT_EQ(p.count2, 1);
  EXPECT_TRUE(p.dropped[0] == (MeterPos{0, 0}));
  EXPECT_EQ(p.index, 3);
  EXPECT_EQ(Count(t.page), 4);
  std::vector<MeterPos> pos = Scan(t.page, 0);
  ASSERT_EQ(pos.size(), 4u);
  EXPECT_TRUE(pos[0] == (MeterPos{100, 0}));
  EXPECT_TRUE(pos[3] == (MeterPos{400, 0}));
  ASSERT_EQ(rtm_TKSD_GetSegmentLength(t.page, 0, &after), QMX_SUCCESS);
  EXPECT_NEAR(after, before, 1e-9);  // one leg dropped, one added, all equal

  // Oldest segment a start alone: dropped whole.
  TestPage buf(rtm_TrackPageSize(1) + 32 + 4);
  RTMPage *page = buf.format(RTM_KIND_FIFO_TRACK);
  ASSERT_EQ(rtm_TRAK_InitTrack(page), QMX_SUCCESS);
  ASSERT_EQ(Start(page, 7, 7), QMX_SUCCESS);
  ASSERT_EQ(rtm_TRAK_BreakTracking(page), QMX_SUCCESS);
  ASSERT_EQ(Start(page, 0, 0), QMX_SUCCESS);
  ASSERT_EQ(Append(page, 5, 0), QMX_SUCCESS);
  ASSERT_EQ(Append(page, 10, 0, &p), RTM_DROPPED_SEGMENT);
  EXPECT_TRUE(p.dropped[0] == (MeterPos{7, 7}));
  EXPECT_EQ(Segments(page), 1);
  EXPECT_EQ(Count(page), 3);
  // Once full again, the only segment is the current one and gives its
  // oldest displacement.
  for (int x = 15; x <= 45; x += 5) ASSERT_EQ(Append(page, x, 0), QMX_SUCCESS) << x;
  // The points 0 to 45 are ten. One is dropped and one added, so the count stays at 10 and the
  // segment now starts at 5.
  ASSERT_EQ(Append(page, 50, 0, &p), RTM_DROPPED_POINTS);
  EXPECT_TRUE(p.dropped[0] == (MeterPos{0, 0}));
  EXPECT_TRUE(Scan(page, 0)[0] == (MeterPos{5, 0}));
  EXPECT_EQ(Count(page), 10);
  EXPECT_TRUE(buf.guardsIntact());
}

TEST(RtmTrack, RefusalsDropNothing)
{
  // A full FIFO page: an open segment refuses a new one and a closed one
  // refuses a point before anything is dropped.
  Track t(3);
  ASSERT_EQ(Start(t.page, 0, 0), QMX_SUCCESS);
  ASSERT_EQ(Append(t.page, 5, 0), QMX_SUCCESS);
  ASSERT_EQ(Append(t.page, 10, 0), QMX_SUCCESS);
  EXPECT_EQ(Start(t.page, 0, 0), RTM_SEGMENT_OPEN);
  ASSERT_EQ(rtm_TRAK_BreakTracking(t.page), QMX_SUCCESS);
  EXPECT_EQ(Append(t.page, 15, 0), RTM_SEGMENT_CLOSED);
  // The distance is checked before the state of the segment: this one is closed, yet the answer is
  // RTM_TOO_FAR.
  EXPECT_EQ(Append(t.page, 200000, 0), RTM_TOO_FAR);
  EXPECT_EQ(Count(t.page), 3);
  EXPECT_EQ(Scan(t.page, 0).size(), 3u);

  // A page that holds only the current segment's start cannot drop it.
  TestPage buf(rtm_TrackPageSize(1) + 3);
  RTMPage *page = buf.format(RTM_KIND_FIFO_TRACK);
  ASSERT_EQ(rtm_TRAK_InitTrack(page), QMX_SUCCESS);
  ASSERT_EQ(Start(page, 0, 0), QMX_SUCCESS);
  EXPECT_EQ(Append(page, 5, 0), RTM_ERR_ROOM);
  EXPECT_EQ(Count(page), 1);
}

TEST(RtmTrack, RemovingSegments)
{
  Track t(100);
  for (int s = 0; s < 3; ++s) {
    ASSERT_EQ(Start(t.page, 0, 1000 * s), QMX_SUCCESS);
    for (int i = 1; i <= s + 1; ++i) ASSERT_EQ(Append(t.page, 5 * i, 1000 * s), QMX_SUCCESS);
    ASSERT_EQ(rtm_TRAK_BreakTracking(t.page), QMX_SUCCESS);
  }
  // Segments of 2, 3 and 4 points.
  uint32_t free0 = t.page->freeBytes;
  EXPECT_EQ(rtm_TRAK_RemoveSegment(t.page, 3), RTM_ERR_RANGE);
  EXPECT_EQ(rtm_TRAK_RemoveSegment(t.page, -1), RTM_ERR_RANGE);
  ASSERT_EQ(rtm_TRAK_RemoveSegment(t.page, 1), QMX_SUCCESS);
  EXPECT_EQ(Count(t.page), 6);
  // The removed segment had three points, a start of 32 bytes and two displacements of 4. The one
  // behind it moves up and is now number 1.
  EXPECT_EQ(t.page->freeBytes, free0 + 32 + 8);
  EXPECT_EQ(Scan(t.page, 1)[0].y, 2000);
  // The current one: the one before becomes current, and it is closed.
  ASSERT_EQ(rtm_TRAK_RemoveSegment(t.page, 1), QMX_SUCCESS);
  EXPECT_EQ(Append(t.page, 0, 0), RTM_SEGMENT_CLOSED);
  ASSERT_EQ(rtm_TRAK_RemoveSegment(t.page, 0), QMX_SUCCESS);
  EXPECT_EQ(Count(t.page), 0);
  // With no segments left the answer is RTM_EMPTY, not out of range as for a wrong number above.
  EXPECT_EQ(rtm_TRAK_RemoveSegment(t.page, 0), RTM_EMPTY);
  EXPECT_EQ(t.page->freeBytes, rtm_TrackPageSize(100) - 176);
  // An emptied track starts again, and its header is not taken twice.
  ASSERT_EQ(rtm_TRAK_InitTrack(t.page), QMX_SUCCESS);
  EXPECT_EQ(t.page->freeBytes, rtm_TrackPageSize(100) - 176);
  ASSERT_EQ(Start(t.page, 5, 5), QMX_SUCCESS);
  EXPECT_EQ(Count(t.page), 1);
}

TEST(RtmTrack, ScanAndIndexes)
{
  Track t(100);
  ASSERT_EQ(Start(t.page, 0, 0), QMX_SUCCESS);  // segment 0: a start alone
  ASSERT_EQ(rtm_TRAK_BreakTracking(t.page), QMX_SUCCESS);
  ASSERT_EQ(Start(t.page, 1000, 0), QMX_SUCCESS);  // segment 1: 3 points
  ASSERT_EQ(Append(t.page, 1010, 0), QMX_SUCCESS);
  ASSERT_EQ(Append(t.page, 1020, 5), QMX_SUCCESS);

  uint32_t cursor = 0;
  int32_t step = 0;
  int16_t count = -1;
  MeterPos pos{};
  EXPECT_EQ(rtm_TRAK_ScanTrackSegment(t.page, 0, &cursor, &step, &count, &pos), RTM_END_OF_SEGMENT);
  EXPECT_TRUE(pos == (MeterPos{0, 0}));
  // The count is that of displacements, so a start alone has 0.
  EXPECT_EQ(count, 0);
  // Cursor and step carry the state of the previous scan and must be set back before another
  // segment is scanned.
  step = 0;
  cursor = 0;
  EXPECT_EQ(rtm_TRAK_ScanTrackSegment(t.page, 2, &cursor, &step, &count, &pos), RTM_ERR_RANGE);
  std::vector<MeterPos> s1 = Scan(t.page, 1);
  ASSERT_EQ(s1.size(), 3u);
  EXPECT_TRUE(s1[2] == (MeterPos{1020, 5}));

  // Sequential indexes: 0 | 1 2 3.
  int32_t index = -1, segment = -1, k = -1;
  ASSERT_EQ(rtm_TK_GetSequentialIndex(t.page, 1, 0, &index), QMX_SUCCESS);
  EXPECT_EQ(index, 1);
  // The place within a segment runs from 0 for the start up to the number of displacements.
  // Segment 1 has two of them, so 2 is its last place and 3 is refused.
  EXPECT_EQ(rtm_TK_GetSequentialIndex(t.page, 1, 3, &index), RTM_ERR_RANGE);
  EXPECT_EQ(rtm_TK_GetSequentialIndex(t.page, 2, 0, &index), RTM_ERR_RANGE);
  const int32_t segs[4] = {0, 1, 1, 1}, ks[4] = {0, 0, 1, 2};
  // Each index goes to segment and place and back again, and the position must be the same by
  // either way of addressing.
  for (int32_t i = 0; i < 4; ++i) {
    ASSERT_EQ(rtm_TK_GetSegmentIndex(t.page, i, &segment, &k), QMX_SUCCESS);
    EXPECT_EQ(segment, segs[i]);
    EXPECT_EQ(k, ks[i]);
    ASSERT_EQ(rtm_TK_GetSequentialIndex(t.page, segment, k, &index), QMX_SUCCESS);
    EXPECT_EQ(index, i);
    ASSERT_EQ(rtm_TKSI_GetTrkPointPos(t.page, i, &pos), QMX_SUCCESS);
    MeterPos direct;
    ASSERT_EQ(rtm_TKSD_GetTrkPointPos(t.page, segment, k, &direct), QMX_SUCCESS);
    EXPECT_TRUE(pos == direct);
  }
  EXPECT_EQ(rtm_TK_GetSegmentIndex(t.page, 4, &segment, &k), RTM_ERR_RANGE);
  EXPECT_EQ(rtm_TKSI_GetTrkPointPos(t.page, 4, &pos), RTM_ERR_RANGE);
  EXPECT_EQ(rtm_TKSD_GetTrkPointPos(t.page, 1, 3, &pos), RTM_ERR_RANGE);
  EXPECT_EQ(rtm_TKSI_GetPenDownPos(t.page, 1, &pos), QMX_SUCCESS);
  // Index 3 lies within segment 1, whose start has index 1, so it is a valid point but not a
  // start.
  EXPECT_EQ(rtm_TKSI_GetPenDownPos(t.page, 3, &pos), RTM_NOT_SEGMENT_START);
  EXPECT_TRUE(pos == (MeterPos{1000, 0}));
  int16_t n = -1;
  // Here any point of the segment will do. The result is again the number of displacements, 2, not
  // the 3 points.
  ASSERT_EQ(rtm_TKSI_GetPenDownCount(t.page, 3, &n), QMX_SUCCESS);
  EXPECT_EQ(n, 2);
}

TEST(RtmTrack, SegmentFields)
{
  Track t(10);
  const RTMDate date{14, 12, 26};
  const RTMTime time{15, 4, 12};
  const int16_t props = (int16_t)0xA000;
  ASSERT_EQ(rtm_TRAK_StartTracking(t.page, 0, 0, &date, &time, &props, nullptr, nullptr, nullptr, nullptr, nullptr),
            QMX_SUCCESS);
  int16_t p = 0;
  ASSERT_EQ(rtm_TKSD_GetPenDownProps(t.page, 0, &p), QMX_SUCCESS);
  EXPECT_EQ(p, props);
  ASSERT_EQ(rtm_TKSD_SetPenDownProps(t.page, 0, 3), QMX_SUCCESS);
  ASSERT_EQ(rtm_TKSD_GetPenDownProps(t.page, 0, &p), QMX_SUCCESS);
  EXPECT_EQ(p, 3);
  RTMDate d{};
  RTMTime tm{};
  ASSERT_EQ(rtm_TKSD_GetPenDownTimeDate(t.page, 0, &tm, &d), QMX_SUCCESS);
  EXPECT_EQ(d.month, 12);
  EXPECT_EQ(tm.minutes, 4);
  const RTMDate later{15, 12, 26};
  // Time and date can be set and read one without the other; a null stands for the half that is
  // not wanted.
  ASSERT_EQ(rtm_TKSD_SetPenDownTimeDate(t.page, 0, nullptr, &later), QMX_SUCCESS);
  ASSERT_EQ(rtm_TKSD_GetPenDownTimeDate(t.page, 0, nullptr, &d), QMX_SUCCESS);
  EXPECT_EQ(d.day, 15);
  // The length is stored most significant word first.
  ASSERT_EQ(Append(t.page, 18553, 0), QMX_SUCCESS);  // about 10 miles east
  double length = 0;
  ASSERT_EQ(rtm_TKSD_GetSegmentLength(t.page, 0, &length), QMX_SUCCESS);
  EXPECT_NEAR(length, 10.0, 0.01);
  const RTMPenDown *seg = reinterpret_cast<const RTMPenDown *>(t.buf.data() + 176);
  // The double is kept as two 32-bit halves, and hi must hold its upper 32 bits whatever the byte
  // order of the machine.
  EXPECT_EQ(seg->length.hi, (uint32_t)(std::bit_cast<uint64_t>(length) >> 32));
  uint32_t status = 9;
  ASSERT_EQ(rtm_TKSD_GetSegmentStatus(seg, &status), QMX_SUCCESS);
  EXPECT_EQ(status, RTM_SEGMENT_OPEN_STATUS);
}

// Long random sequences on a small full FIFO page against a plain model: a
// list of segments of points with the same drop rules. Points lie on the
// 5-m grid, so every stored position is exact.
TEST(RtmTrack, RandomSequencesAgreeWithAModel)
{
  struct Segment {
    std::vector<MeterPos> points;
    bool closed = false;
  };
  struct Model {
    std::vector<Segment> segs;
    uint32_t capacity;
    // This mirrors the byte costs of the store, 32 for a segment with its start and 4 for each
    // further point. A segment of the model has at least one point, so the subtraction cannot
    // wrap.
    uint32_t used() const
    {
      uint32_t u = 0;
      for (const Segment &s : segs) u += 32 + 4 * (uint32_t)(s.points.size() - 1);
      return u;
    }
    int count() const
    {
      int n = 0;
      for (const Segment &s : segs) n += (int)s.points.size();
      return n;
    }
    void dropPoints(size_t n, std::vector<MeterPos> *dropped)
    {
      // The points are copied out before they are erased, oldest first, which is the order in
      // which the store must report them.
      auto &pts = segs.front().points;
      dropped->insert(dropped->end(), pts.begin(), pts.begin() + (long)n);
      pts.erase(pts.begin(), pts.begin() + (long)n);
    }
    void dropSegment(std::vector<MeterPos> *dropped)
    {
      dropped->insert(dropped->end(), segs.front().points.begin(), segs.front().points.end());
      segs.erase(segs.begin());
    }
  };

  // TRACK_MODEL_SEED=n repeats a run.
  const char *given = std::getenv("TRACK_MODEL_SEED");
  // A run without a given seed takes a new one each time. The seed is printed and also attached to
  // failures, so a failing sequence can be repeated.
  const uint32_t seed = given != nullptr ? (uint32_t)std::strtoul(given, nullptr, 10) : std::random_device{}();
  std::printf("track model seed %u (TRACK_MODEL_SEED=%u repeats it)\n", seed, seed);
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  std::mt19937 rng(seed);
  Track t(120);
  Model m;
  // 32 + 119 * 4 = 508 bytes for segments, little enough that the page fills soon and the drop
  // rules come into play.
  m.capacity = rtm_TrackPageSize(120) - 176;
  MeterPos last{0, 0};
  int drops[2][2] = {};  // [append][whole segment]
  auto pick = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };

  for (int stepNo = 0; stepNo < 20000; ++stepNo) {
    SCOPED_TRACE(stepNo);
    // Of 100 numbers 80 append, 10 start a segment, 6 break and 4 remove one. With so many appends
    // the page fills up in spite of the removals.
    int op = pick(0, 99);
    Pairs p;
    QMX_Status st, expected;
    std::vector<MeterPos> dropped;
    if (op < 80) {  // append
      // A step is at most 300 units, 1500 m, on each axis, so RTM_TOO_FAR cannot occur. The x is
      // wrapped because a track may cross the date line.
      MeterPos next{rtm_WrapX((int64_t)last.x + 5 * pick(-300, 300)), last.y + 5 * pick(-300, 300)};
      bool open = !m.segs.empty() && !m.segs.back().closed;
      expected = QMX_SUCCESS;
      if (!open)
        expected = RTM_SEGMENT_CLOSED;
      else if (m.used() + 4 > m.capacity) {
        // An append needs 4 bytes. The oldest segment gives its first point if another remains to
        // become its start; a lone start goes as a whole, but not when it belongs to the current
        // segment.
        if (m.segs.front().points.size() > 1) {
          m.dropPoints(1, &dropped);
          expected = RTM_DROPPED_POINTS;
        } else if (m.segs.size() > 1) {
          m.dropSegment(&dropped);
          expected = RTM_DROPPED_SEGMENT;
        } else {
          expected = RTM_ERR_ROOM;
        }
      }
      st = Append(t.page, next.x, next.y, &p);
      // The statuses for drops are not fatal: the new point was stored and the model must take it
      // too.
      if (!qmx_IsFatal(expected) && expected != RTM_SEGMENT_CLOSED) {
        m.segs.back().points.push_back(next);
        last = next;
      }
    } else if (op < 90) {  // new segment
      MeterPos start{5 * pick(-4000000, 4000000), 5 * pick(-2000000, 2000000)};
      expected = QMX_SUCCESS;
      if (!m.segs.empty() && !m.segs.back().closed)
        expected = RTM_SEGMENT_OPEN;
      else if (m.used() + 32 > m.capacity) {
        // The same limit as in the FIFO test: with 8 displacements or fewer the whole segment
        // goes. From 9 on at least two points are left after the first 8 are dropped.
        if (m.segs.front().points.size() - 1 < 9) {
          m.dropSegment(&dropped);
          expected = RTM_DROPPED_SEGMENT;
        } else {
          m.dropPoints(8, &dropped);
          expected = RTM_DROPPED_POINTS;
        }
      }
      st = Start(t.page, start.x, start.y, &p);
      if (expected != RTM_SEGMENT_OPEN) {
        m.segs.push_back({{start}, false});
        last = start;
        EXPECT_EQ(p.index, m.count() - 1);
      }
    } else if (op < 96) {  // break
      expected = !m.segs.empty() && !m.segs.back().closed ? QMX_SUCCESS : RTM_SEGMENT_CLOSED;
      st = rtm_TRAK_BreakTracking(t.page);
      // A start is accepted only after a break, so in the model just the last segment can be open.
      // If a removal takes that one, the new last segment is closed and appends are refused, as in
      // the store.
      if (expected == QMX_SUCCESS) m.segs.back().closed = true;
    } else {  // removal
      // The number may equal the count of segments, one past the last, so that the refusal is met
      // as well.
      int32_t n = m.segs.empty() ? 0 : pick(0, (int)m.segs.size());
      expected = m.segs.empty() ? RTM_EMPTY : n == (int)m.segs.size() ? RTM_ERR_RANGE : QMX_SUCCESS;
      st = rtm_TRAK_RemoveSegment(t.page, n);
      if (expected == QMX_SUCCESS) m.segs.erase(m.segs.begin() + n);
    }
    ASSERT_EQ(st, expected) << "op " << op;
    if (st == RTM_DROPPED_POINTS || st == RTM_DROPPED_SEGMENT) ++drops[op < 80][st == RTM_DROPPED_SEGMENT];
    // The dropped points are compared only when the call stored something. Breaks and removals do
    // not fill the pairs.
    if (op < 90 && !qmx_IsFatal(st) && st != RTM_SEGMENT_CLOSED && st != RTM_SEGMENT_OPEN) {
      ASSERT_EQ(p.count2, (int32_t)dropped.size());
      for (size_t i = 0; i < dropped.size(); ++i) ASSERT_TRUE(p.dropped[i] == dropped[i]) << i;
    }

    // After each step the whole track is compared with the model, so a broken chain shows at the
    // step that caused it and not thousands of steps later.
    ASSERT_EQ(Count(t.page), m.count());
    ASSERT_EQ(t.page->freeBytes, m.capacity - m.used());
    ASSERT_EQ(Segments(t.page), (int32_t)m.segs.size());
    for (size_t s = 0; s < m.segs.size(); ++s) {
      std::vector<MeterPos> scanned = Scan(t.page, (int32_t)s);
      ASSERT_EQ(scanned.size(), m.segs[s].points.size()) << "segment " << s;
      for (size_t i = 0; i < scanned.size(); ++i) ASSERT_TRUE(scanned[i] == m.segs[s].points[i]) << s << " " << i;
    }
    ASSERT_TRUE(t.buf.guardsIntact());
  }
  // Every kind of drop was met.
  for (auto &byOp : drops)
    for (int n : byOp) EXPECT_GT(n, 0);
}
