// Sort indexes of the mark and track lists, checked against Python's sorted
// on the same keys, and the worked cases of the list.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/task/fd_heap.h"
#include "userdata/marks/mk_sort.h"
#include "userdata/memory/rtm_track.h"
#include "userdata/memory/tests/ud_test_pages.h"

namespace {

// The same rules written with Python's stable sorted, one line a column
// and direction: the indexes in display order.
const char kChecker[] = R"(
import sys
rows = [l.split() for l in open(sys.argv[1])]
home = 1 if rows and rows[0][1] == '0' else 0
m = [(int(r[0]), int(r[1]), r[2], int(r[3]), int(r[4]), int(r[5]), int(r[6]), int(r[7])) for r in rows[home:]]
cols = {0: (lambda e: e[1], None, 1), 2: (lambda e: e[3], 0, -1), 3: (lambda e: abs(e[4]), None, 1),
        4: (lambda e: abs(e[5]), None, 1), 5: (lambda e: e[6], 4294967295, 1), 6: (lambda e: e[7], 30000, 1)}
for col in range(7):
    for d in (1, 0):
        if col == 1:
            out = [e[0] for e in m]
            if d == 0: out.reverse()
        else:
            key, none, sign = cols[col]
            valued = [e for e in m if key(e) != none]
            rest = [e for e in m if key(e) == none]
            s = sorted(valued, key=lambda e: sign * key(e))
            if d == 0: s.reverse()
            out = [e[0] for e in s + rest]
        print(col, d, ' '.join(map(str, out)))
)";

RTMPage *Markers() { return reinterpret_cast<RTMPage *>(QMXPage_RTMMarkerPageID); }

// Each test starts from a freshly formatted marker page. Add fills the line and its side table
// together, and Index turns the result array into text that can be compared in one go.
class SortIndex : public ::testing::Test {
 protected:
  void SetUp() override
  {
    ASSERT_EQ(QMX_SUCCESS, rtm_InitPage(Markers(), FD_MARKER_PAGE_SIZE));
    ASSERT_EQ(QMX_SUCCESS, rtm_InitLine(Markers(), RTM_KIND_MARKERS));
  }
  // The count read before the append is the index the new point will have, so the depth and
  // temperature go to the entry beside it. The function returns void because ASSERT_EQ needs that,
  // and a failure in it leaves Add but not the calling test.
  void Add(const char *name, int32_t shape, int32_t x, int32_t y, RTMDate date, RTMTime time, int32_t depth,
           int32_t temperature)
  {
    int16_t count = 0;
    rtm_GetCountOfLine(Markers(), &count);
    const uint16_t attribute = (uint16_t)shape;
    const uint8_t props = 0;
    ASSERT_EQ(QMX_SUCCESS, rtm_SHPH_AppendPoint(Markers(), x, y, &date, &time, &props, &attribute, name, nullptr));
    Extra()->markers[count] = {depth, temperature};
  }
  // Joins the first n entries with single spaces, the form in which the Python script prints its
  // lists, so entries 2, 0 and 1 become "2 0 1".
  static std::string Index(int32_t n)
  {
    std::string out;
    for (int32_t i = 0; i < n; ++i) out += (i ? " " : "") + std::to_string(MarkersSortArrayIndex[i]);
    return out;
  }
  static int16_t Count()
  {
    int16_t count = 0;
    rtm_GetCountOfLine(Markers(), &count);
    return count;
  }
};

constexpr RTMDate kNoDate = {RTM_UNKNOWN, RTM_UNKNOWN, RTM_UNKNOWN};
constexpr RTMTime kNoTime = {RTM_UNKNOWN, RTM_UNKNOWN, RTM_UNKNOWN};

TEST_F(SortIndex, EveryColumnAndDirectionAgreesWithPythonSorted)
{
  // Markers with few distinct keys, so that equal keys and missing values
  // are common; HOME first.
  std::mt19937 rng(7);
  // The remainder is taken unsigned before the cast, so the result lies in 0 to n - 1 and is not
  // negative; n must be above zero.
  auto pick = [&](int n) { return (int32_t)(rng() % (uint32_t)n); };
  // HOME has shape 0, which makes the checker leave the first row out. The expected lists
  // therefore hold one entry less than the line.
  Add("HOME", 0, 0, 0, kNoDate, kNoTime, 100, 200);
  for (int i = 1; i < 400; ++i) {
    char name[12];
    // Zero padding makes the names rise with the line index, in step with the line order that the
    // checker expects for column 1.
    std::snprintf(name, sizeof name, "M%04d", i);
    const RTMDate date =
        pick(5) == 0 ? kNoDate : RTMDate{(uint8_t)(1 + pick(3)), (uint8_t)(1 + pick(2)), (uint8_t)(pick(2) ? 69 : 70)};
    const RTMTime time = {(uint8_t)pick(2), (uint8_t)(pick(2) * 30), 0};
    // Depth 0 is among the real values, so a sort that took zero for a missing depth would
    // disagree with the checker.
    const int32_t depth = pick(4) == 0 ? RTM_NO_DEPTH : pick(6) * 50;
    const int32_t temperature = pick(4) == 0 ? RTM_NO_TEMPERATURE : (pick(7) - 3) * 50;
    // The compiler chooses the order in which these arguments are evaluated, so one seed can give
    // different marks under another compiler. The test still holds, because the checker gets the
    // values read back from the page. Positions such as -1000 and 1000 give equal keys once the
    // sign is dropped.
    Add(name, 1 + pick(7), (pick(5) - 2) * 1000, (pick(5) - 2) * 1000, date, time, depth, temperature);
  }
  const std::string dir = ::testing::TempDir();
  const std::string data = dir + "/marks.txt", script = dir + "/check.py";
  {
    // The inner block closes both streams, and so flushes them, before Python opens the files.
    std::ofstream out(data), py(script);
    py << kChecker;
    RTMShapePoint *p = nullptr;
    int i = 0;
    // The counter i must move with the point, since it also picks the side entry. Depth is printed
    // unsigned because the checker knows a missing one as 4294967295.
    for (QMX_Status st = rtm_GetFirstOfLine(Markers(), &p); st == QMX_SUCCESS && p;
         st = rtm_SHPH_GetNext(Markers(), p, &p), ++i)
      out << i << " " << (p->attribute & 0xFF) << " " << p->name << " " << mk_DateKey(p->date, p->time) << " "
          << p->position.y << " " << p->position.x << " " << (uint32_t)Extra()->markers[i].depth << " "
          << Extra()->markers[i].temperature << "\n";
  }
  FILE *pipe = popen(("python3 " + script + " " + data).c_str(), "r");
  ASSERT_NE(nullptr, pipe);
  std::string answer;
  char buf[4096];
  while (fgets(buf, sizeof buf, pipe)) answer += buf;
  // A script that stops with an error exits with a nonzero status and fails here, before its
  // partial output is compared.
  ASSERT_EQ(0, pclose(pipe));
  std::istringstream lines(answer);
  std::string line;
  int checked = 0;
  while (std::getline(lines, line)) {
    int col = 0, d = 0;
    std::sscanf(line.c_str(), "%d %d", &col, &d);
    ASSERT_EQ(QMX_SUCCESS, fe_GenarateMarkersSortArray(Markers(), col, Count(), d));
    // The first four characters are the column, a space, the direction and a space: "5 0 12 7"
    // leaves "12 7".
    EXPECT_EQ(line.substr(4), Index(Count() - 1)) << "column " << col << " direction " << d;
    // With 400 points and HOME left out, entries 0 to 398 are indexes and entry 399 must be the
    // end mark.
    EXPECT_EQ(-1, MarkersSortArrayIndex[Count() - 1]);
    ++checked;
  }
  // Seven columns in two directions make 14 lines. Without this count, empty output would pass the
  // loop unnoticed.
  EXPECT_EQ(14, checked);
}

TEST_F(SortIndex, DepthTwiceGivesDeepestThenShallowestWithValuelessLast)
{
  Add("A", 1, 0, 0, kNoDate, kNoTime, 505, 0);
  Add("B", 1, 0, 0, kNoDate, kNoTime, RTM_NO_DEPTH, 0);
  Add("C", 1, 0, 0, kNoDate, kNoTime, 1200, 0);
  Add("D", 1, 0, 0, kNoDate, kNoTime, 30, 0);
  Add("E", 1, 0, 0, kNoDate, kNoTime, RTM_NO_DEPTH, 0);
  // Directions start at 1 and the first ENTER toggles to 0.
  ASSERT_EQ(QMX_SUCCESS, fe_GenarateMarkersSortArray(Markers(), MK_SORT_DEPTH, 5, 0));
  // Depths 1200, 505 and 30 are points 2, 0 and 3. Points 1 and 4 have no depth and keep their
  // line order at the end in both directions.
  EXPECT_EQ("2 0 3 1 4", Index(5));
  ASSERT_EQ(QMX_SUCCESS, fe_GenarateMarkersSortArray(Markers(), MK_SORT_DEPTH, 5, 1));
  EXPECT_EQ("3 0 2 1 4", Index(5));
  // 10 N and 10 S give the same latitude key: line order, reversed in 0.
  Add("F", 1, 0, -1118890, kNoDate, kNoTime, 0, 0);
  Add("G", 1, 0, 1118890, kNoDate, kNoTime, 0, 0);
  ASSERT_EQ(QMX_SUCCESS, fe_GenarateMarkersSortArray(Markers(), MK_SORT_LATITUDE, 7, 1));
  EXPECT_EQ("0 1 2 3 4 5 6", Index(7));
  ASSERT_EQ(QMX_SUCCESS, fe_GenarateMarkersSortArray(Markers(), MK_SORT_LATITUDE, 7, 0));
  EXPECT_EQ("6 5 4 3 2 1 0", Index(7));
  EXPECT_EQ(0x04000012u, fe_GenarateMarkersSortArray(Markers(), 7, 7, 1));
}

TEST(TrackSortIndex, ColumnsOfTheTrackList)
{
  RTMPage *track = reinterpret_cast<RTMPage *>(QMXPage_RTMTrackPageID);
  ASSERT_EQ(QMX_SUCCESS, rtm_InitPage(track, FD_TRACK_PAGE_SIZE));
  ASSERT_EQ(QMX_SUCCESS, rtm_InitLine(track, RTM_KIND_FIFO_TRACK));
  ASSERT_EQ(QMX_SUCCESS, rtm_TRAK_InitTrack(track));
  ExtraPage *extra = reinterpret_cast<ExtraPage *>(QMXPage_ExtraPageID);
  struct T {
    const char *name;
    int16_t colour;
    uint32_t start, moving, length;
  } tracks[] = {{"TRK00003", 2, 300, 0xFFFFFFFFu, 50},
                {"TRK00001", 9, 0xFFFFFFFFu, 60, 70},
                {"TRK00002", 2, 100, 60, 10},
                {"ALPHA", 5, 300, 5, 70}};
  // Index of the current track's first point in the side table; it grows by two because each track
  // here gets a start and one append.
  int32_t seq = 0;
  for (int t = 0; t < 4; ++t) {
    // The colour sits in the top four bits. Colour 9 becomes 0x9000, negative as int16_t, yet the
    // cases below expect it above 5, so the sign must not reach the sort key.
    const int16_t props = (int16_t)(tracks[t].colour << 12);
    int32_t index = 0, c1 = 0, c2 = 0;
    MeterPos p1[8], p2[8];
    ASSERT_EQ(QMX_SUCCESS,
              rtm_TRAK_StartTracking(track, t * 100, 0, nullptr, nullptr, &props, &index, &c1, p1, &c2, p2));
    ASSERT_EQ(QMX_SUCCESS, rtm_TRAK_AppendPoint(track, t * 100 + 10, 0, &index, &c1, p1, &c2, p2));
    ASSERT_EQ(QMX_SUCCESS, rtm_TRAK_BreakTracking(track));
    std::strcpy(extra->tracks[t].name, tracks[t].name);
    extra->tracks[t].segment[0] = tracks[t].moving;
    extra->tracks[t].segment[1] = tracks[t].length;
    extra->points[seq].time = tracks[t].start;
    seq += 2;
  }
  // Direction 1 means ascending for names but largest or latest first for the other columns.
  // Direction 0 also reverses equal keys: lengths 70 and 70 give 1 3, then 3 1. Missing dates and
  // durations stay last in both.
  struct Case {
    int32_t column, direction;
    const char *want;
  } cases[] = {
      {TK_SORT_COLOUR, 1, "1 3 0 2"},   {TK_SORT_COLOUR, 0, "2 0 3 1"},   {TK_SORT_NAME, 1, "3 1 2 0"},
      {TK_SORT_NAME, 0, "0 2 1 3"},     {TK_SORT_DATE, 1, "0 3 2 1"},     {TK_SORT_DATE, 0, "2 3 0 1"},
      {TK_SORT_DURATION, 1, "1 2 3 0"}, {TK_SORT_DURATION, 0, "3 2 1 0"}, {TK_SORT_LENGTH, 1, "1 3 0 2"},
      {TK_SORT_LENGTH, 0, "2 0 3 1"},
  };
  for (const Case &c : cases) {
    ASSERT_EQ(QMX_SUCCESS, fe_GenerateTracksSortArray(track, c.column, 4, c.direction));
    std::string got;
    for (int i = 0; i < 4; ++i) got += (i ? " " : "") + std::to_string(TracksSortArrayIndex[i]);
    EXPECT_EQ(c.want, got) << "column " << c.column << " direction " << c.direction;
    EXPECT_EQ(-1, TracksSortArrayIndex[4]);
  }
}

}  // namespace
