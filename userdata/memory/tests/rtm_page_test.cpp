// Route/track memory pages: formatting, the page checks, and the point
// nodes of route and marker lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "userdata/memory/rtm_page.h"
#include "userdata/memory/rtm_track.h"
#include "userdata/memory/tests/rtm_test_page.h"

namespace {

// The x of every point, walking the line from its first node by handle.
std::vector<int32_t> Xs(RTMPage *page)
{
  std::vector<int32_t> xs;
  RTMShapePoint *p = nullptr;
  // An empty line gives an empty vector, because rtm_GetFirstOfLine answers RTM_EMPTY there and
  // not QMX_SUCCESS. Otherwise the walk goes on until rtm_SHPH_GetNext hands back null after the
  // last node.
  if (rtm_GetFirstOfLine(page, &p) != QMX_SUCCESS) return xs;
  while (p != nullptr) {
    MeterPos pos;
    EXPECT_EQ(rtm_SHPH_GetPosition(page, p, &pos), QMX_SUCCESS);
    xs.push_back(pos.x);
    EXPECT_EQ(rtm_SHPH_GetNext(page, p, &p), QMX_SUCCESS);
  }
  return xs;
}

// The same backwards from the last node.
std::vector<int32_t> XsBackwards(RTMPage *page)
{
  std::vector<int32_t> xs;
  RTMShapePoint *p = nullptr;
  if (rtm_GetLastOfLine(page, &p) != QMX_SUCCESS) return xs;
  while (p != nullptr) {
    // Each x goes in at the front, so a walk from the last node still yields the list in line
    // order. A test can then compare it directly with Xs, which proves that the backward links
    // mirror the forward ones.
    xs.insert(xs.begin(), p->position.x);
    EXPECT_EQ(rtm_SHPH_GetPrev(page, p, &p), QMX_SUCCESS);
  }
  return xs;
}

QMX_Status Append(RTMPage *page, int32_t x, RTMShapePoint **out = nullptr)
{
  // The y is 0 and the optional fields are null, so a point is known by its x alone. The new
  // node's handle goes to out when the caller wants it.
  return rtm_SHPH_AppendPoint(page, x, 0, nullptr, nullptr, nullptr, nullptr, nullptr, out);
}

QMX_Status Insert(RTMPage *page, int16_t index, int32_t x)
{
  return rtm_SHPH_InsertPoint(page, index, x, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

int16_t Count(RTMPage *page)
{
  // Starting from -1 means that a getter that wrote nothing cannot pass for an empty line.
  int16_t n = -1;
  EXPECT_EQ(rtm_GetCountOfLine(page, &n), QMX_SUCCESS);
  return n;
}

}  // namespace

// A page has 60 bytes of header and then 44 bytes for each node. So 103 bytes are one short of a
// first node, 104 hold exactly one, 147 still hold one with 43 left over, and 4460 hold (4460 -
// 60) / 44 = 100.
TEST(RtmPage, CapacitiesFollowFromTheNodeSize)
{
  struct Case {
    uint32_t size;
    uint32_t kind;
    QMX_Status format;
    int points;
  };
  const Case cases[] = {
      {60, RTM_KIND_ROUTE, RTM_ERR_ROOM, 0},    {103, RTM_KIND_ROUTE, RTM_ERR_ROOM, 0},  // formats, but no node fits
      {104, RTM_KIND_ROUTE, QMX_SUCCESS, 1},    {147, RTM_KIND_ROUTE, QMX_SUCCESS, 1},
      {4460, RTM_KIND_ROUTE, QMX_SUCCESS, 100}, {132060, RTM_KIND_MARKERS, QMX_SUCCESS, 3000},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.size);
    TestPage buf(c.size);
    // The two steps are called here directly, not through format(), so that the exact status of
    // the refusal can be compared.
    QMX_Status st = rtm_InitPage(buf.page(), c.size);
    if (st == QMX_SUCCESS) st = rtm_InitLine(buf.page(), c.kind);
    ASSERT_EQ(st, c.format);
    if (st != QMX_SUCCESS) continue;
    // The free bytes count the whole rest of the page, with the tail too short for a node: 87 for
    // a page of 147, of which one node takes 44.
    EXPECT_EQ(buf.page()->freeBytes, c.size - 60);
    for (int i = 0; i < c.points; ++i) ASSERT_EQ(Append(buf.page(), i), QMX_SUCCESS) << i;
    // The full page refuses the next point and keeps its line.
    EXPECT_EQ(Append(buf.page(), -1), RTM_ERR_ROOM);
    EXPECT_EQ(Insert(buf.page(), 0, -1), RTM_ERR_ROOM);
    EXPECT_EQ(Count(buf.page()), c.points);
    EXPECT_EQ(Xs(buf.page()).size(), (size_t)c.points);
    // The refused points carry x = -1, so finding points - 1 at the end shows that neither of them
    // was linked in.
    EXPECT_EQ(Xs(buf.page()).back(), c.points - 1);
    EXPECT_TRUE(buf.guardsIntact());
  }
}

TEST(RtmPage, ChecksOnBadPages)
{
  TestPage buf(4460);
  RTMPage *page = buf.page();
  int16_t count;
  uint32_t kind;
  RTMShapePoint *p;
  // The list captures by reference, so each call to every() tests the page as it stands at that
  // moment. It mixes line getters, point operations and track operations, which must all agree on
  // the same page check.
  auto every = [&]() {
    return std::vector<QMX_Status>{rtm_GetCountOfLine(page, &count),
                                   rtm_GetTypeOfLine(page, &kind),
                                   rtm_SetPropertiesOfLine(page, 1),
                                   rtm_GetFirstOfLine(page, &p),
                                   Append(page, 1),
                                   rtm_SHPH_ReverseLine(page),
                                   rtm_SHSI_GetPointHandle(page, 0, &p),
                                   rtm_TRAK_InitTrack(page),
                                   rtm_TRAK_BreakTracking(page)};
  };
  // An all-zero buffer: the magic.
  for (QMX_Status st : every()) EXPECT_EQ(st, RTM_ERR_MAGIC);
  // rtm_InitLine needs a page that rtm_InitPage has formatted; it does not format one by itself.
  EXPECT_EQ(rtm_InitLine(page, RTM_KIND_ROUTE), RTM_ERR_MAGIC);
  int32_t scratched = 0;
  EXPECT_EQ(rtm_IsPageScratched(page, &scratched), QMX_SUCCESS);
  EXPECT_EQ(scratched, 1);

  // Magic with state 0: not formatted; state 1 has no line; state 3 is bad.
  page->magic = RTM_MAGIC;
  for (QMX_Status st : every()) EXPECT_EQ(st, RTM_ERR_UNFORMATTED);
  page->state = 3;
  for (QMX_Status st : every()) EXPECT_EQ(st, RTM_ERR_MAGIC);
  // For a bad state rtm_InitLine has its own code, while the other calls report the same
  // RTM_ERR_MAGIC as for a missing magic.
  EXPECT_EQ(rtm_InitLine(page, RTM_KIND_ROUTE), RTM_ERR_STATE);

  // rtm_InitPage accepts the page in spite of its bad state. The page is then formatted but holds
  // no line, and until rtm_InitLine has run the other calls still answer RTM_ERR_MAGIC.
  ASSERT_EQ(rtm_InitPage(page, 4460), QMX_SUCCESS);
  for (QMX_Status st : every()) EXPECT_EQ(st, RTM_ERR_MAGIC);
  // An unknown kind leaves the page as it was, which is why the next rtm_InitLine succeeds. A
  // further one is refused with RTM_ERR_STATE, since the page already has its line.
  EXPECT_EQ(rtm_InitLine(page, 3), RTM_ERR_KIND);
  ASSERT_EQ(rtm_InitLine(page, RTM_KIND_ROUTE), QMX_SUCCESS);
  EXPECT_EQ(rtm_InitLine(page, RTM_KIND_ROUTE), RTM_ERR_STATE);
  EXPECT_EQ(rtm_IsPageScratched(page, &scratched), QMX_SUCCESS);
  EXPECT_EQ(scratched, 0);

  // Scratched: an erased page again.
  ASSERT_EQ(rtm_ScratchPage(page), QMX_SUCCESS);
  EXPECT_EQ(rtm_IsPageScratched(page, &scratched), QMX_SUCCESS);
  EXPECT_EQ(scratched, 1);
  for (QMX_Status st : every()) EXPECT_EQ(st, RTM_ERR_MAGIC);

  // A track line needs room for its header and one segment.
  TestPage small(60 + 147);
  ASSERT_EQ(rtm_InitPage(small.page(), small.size()), QMX_SUCCESS);
  EXPECT_EQ(rtm_InitLine(small.page(), RTM_KIND_FIFO_TRACK), RTM_ERR_ROOM);
  // The refused track line has not changed the page's state, so the same page can still take a
  // marker line.
  EXPECT_EQ(rtm_InitLine(small.page(), RTM_KIND_MARKERS), QMX_SUCCESS);
}

TEST(RtmPage, PointOperationsNeedARouteOrMarkerLine)
{
  TestPage buf(rtm_TrackPageSize(10));
  RTMPage *page = buf.format(RTM_KIND_FIFO_TRACK);
  ASSERT_NE(page, nullptr);
  RTMShapePoint *p;
  MeterPos pos;
  EXPECT_EQ(Append(page, 1), RTM_ERR_KIND);
  EXPECT_EQ(rtm_GetFirstOfLine(page, &p), RTM_ERR_KIND);
  EXPECT_EQ(rtm_SHSI_GetPosition(page, 0, &pos), RTM_ERR_KIND);
  // The outputs are all null here, and the answer is still the wrong kind.
  EXPECT_EQ(rtm_SHPH_CutPoint(page, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), RTM_ERR_KIND);
  // The line getters take any kind.
  EXPECT_EQ(Count(page), 0);
  uint32_t kind = 0;
  EXPECT_EQ(rtm_GetTypeOfLine(page, &kind), QMX_SUCCESS);
  EXPECT_EQ(kind, RTM_KIND_FIFO_TRACK);
}

TEST(RtmPage, LineFields)
{
  TestPage buf(4460);
  RTMPage *page = buf.format(RTM_KIND_ROUTE);
  ASSERT_NE(page, nullptr);
  // 0xB000 has its top bit set and comes back through a signed 16-bit output as a negative number.
  // The comparison casts it to unsigned to see the same bits.
  ASSERT_EQ(rtm_SetPropertiesOfLine(page, 0xB000), QMX_SUCCESS);
  int16_t props = 0;
  ASSERT_EQ(rtm_GetPropertiesOfLine(page, &props), QMX_SUCCESS);
  EXPECT_EQ((uint16_t)props, 0xB000);

  char comment[20];
  // The comment field gives back 19 characters and a closing zero, which fill the 20 bytes of the
  // buffer exactly.
  ASSERT_EQ(rtm_SetCommentOfLine(page, "A COMMENT LONGER THAN NINETEEN"), QMX_SUCCESS);
  ASSERT_EQ(rtm_GetCommentOfLine(page, comment), QMX_SUCCESS);
  EXPECT_STREQ(comment, "A COMMENT LONGER TH");
}

TEST(RtmPage, InsertAndRemoveKeepTheChainInOrder)
{
  TestPage buf(4460);
  RTMPage *page = buf.format(RTM_KIND_ROUTE);
  ASSERT_NE(page, nullptr);
  // Insert at 0 on an empty line, at count (append), at the front, inside.
  ASSERT_EQ(Insert(page, 0, 20), QMX_SUCCESS);
  ASSERT_EQ(Insert(page, 1, 40), QMX_SUCCESS);
  ASSERT_EQ(Insert(page, 0, 10), QMX_SUCCESS);
  ASSERT_EQ(Insert(page, 2, 30), QMX_SUCCESS);
  EXPECT_EQ(Insert(page, 5, 99), RTM_ERR_RANGE);
  EXPECT_EQ(Insert(page, -1, 99), RTM_ERR_RANGE);
  EXPECT_EQ(Xs(page), (std::vector<int32_t>{10, 20, 30, 40}));
  EXPECT_EQ(XsBackwards(page), Xs(page));
  EXPECT_EQ(page->freeBytes, 4400u - 4 * 44);

  MeterPos pos;
  // A removal needs an existing point, so index 4 is out of range here although an insert would
  // take it. The three removals below then cover a middle node, the first and the last, each of
  // which mends different links.
  EXPECT_EQ(rtm_SHPH_RemovePoint(page, 4, &pos, nullptr, nullptr, nullptr, nullptr, nullptr), RTM_ERR_RANGE);
  ASSERT_EQ(rtm_SHPH_RemovePoint(page, 1, &pos, nullptr, nullptr, nullptr, nullptr, nullptr), QMX_SUCCESS);
  EXPECT_EQ(pos.x, 20);
  ASSERT_EQ(rtm_SHPH_RemovePoint(page, 0, &pos, nullptr, nullptr, nullptr, nullptr, nullptr), QMX_SUCCESS);
  EXPECT_EQ(pos.x, 10);
  ASSERT_EQ(rtm_SHPH_CutPoint(page, &pos, nullptr, nullptr, nullptr, nullptr, nullptr), QMX_SUCCESS);
  EXPECT_EQ(pos.x, 40);
  EXPECT_EQ(Xs(page), (std::vector<int32_t>{30}));
  EXPECT_EQ(XsBackwards(page), (std::vector<int32_t>{30}));

  // Removing the only point empties the line.
  ASSERT_EQ(rtm_SHPH_RemovePoint(page, 0, &pos, nullptr, nullptr, nullptr, nullptr, nullptr), QMX_SUCCESS);
  // An offset of 0 in first and last stands for no node, and the freed bytes are all back.
  EXPECT_EQ(page->line.first, 0u);
  EXPECT_EQ(page->line.last, 0u);
  EXPECT_EQ(Count(page), 0);
  EXPECT_EQ(page->freeBytes, 4400u);
  RTMShapePoint *p;
  // On an empty line these calls answer RTM_EMPTY, and so does a removal at index 0, which is not
  // reported as out of range.
  EXPECT_EQ(rtm_GetLastOfLine(page, &p), RTM_EMPTY);
  EXPECT_EQ(rtm_GetFirstOfLine(page, &p), RTM_EMPTY);
  EXPECT_EQ(rtm_SHPH_CutPoint(page, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), RTM_EMPTY);
  EXPECT_EQ(rtm_SHPH_RemovePoint(page, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), RTM_EMPTY);
  EXPECT_EQ(rtm_SHPH_ReverseLine(page), RTM_EMPTY);
}

TEST(RtmPage, FreedNodesAreTakenAgain)
{
  // The page has exactly three nodes and all are in use. Each insert in the rounds below can
  // therefore succeed only with the node that the removal just gave back, and the append after it
  // finds no room.
  TestPage buf(60 + 3 * 44);
  RTMPage *page = buf.format(RTM_KIND_MARKERS);
  ASSERT_NE(page, nullptr);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(Append(page, i), QMX_SUCCESS);
  for (int round = 0; round < 5; ++round) {
    ASSERT_EQ(rtm_SHPH_RemovePoint(page, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), QMX_SUCCESS);
    ASSERT_EQ(Insert(page, 1, 100 + round), QMX_SUCCESS);
    ASSERT_EQ(Append(page, 9), RTM_ERR_ROOM);
  }
  // Round 4 is the last, so the middle point is 100 + 4.
  EXPECT_EQ(Xs(page), (std::vector<int32_t>{0, 104, 2}));
  EXPECT_TRUE(buf.guardsIntact());
}

TEST(RtmPage, ReverseTwiceRestoresTheOrder)
{
  TestPage buf(4460);
  RTMPage *page = buf.format(RTM_KIND_ROUTE);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(Append(page, 1), QMX_SUCCESS);
  // With a single point, first and last are the same node, and reversing must leave it linked to
  // nothing.
  ASSERT_EQ(rtm_SHPH_ReverseLine(page), QMX_SUCCESS);
  EXPECT_EQ(Xs(page), (std::vector<int32_t>{1}));
  for (int x : {2, 3, 4}) ASSERT_EQ(Append(page, x), QMX_SUCCESS);
  ASSERT_EQ(rtm_SHPH_ReverseLine(page), QMX_SUCCESS);
  EXPECT_EQ(Xs(page), (std::vector<int32_t>{4, 3, 2, 1}));
  EXPECT_EQ(XsBackwards(page), Xs(page));
  // Appending after a reverse goes to the new end.
  ASSERT_EQ(Append(page, 0), QMX_SUCCESS);
  ASSERT_EQ(rtm_SHPH_ReverseLine(page), QMX_SUCCESS);
  EXPECT_EQ(Xs(page), (std::vector<int32_t>{0, 1, 2, 3, 4}));
}

TEST(RtmPage, HandlesAndIndexes)
{
  TestPage buf(4460);
  RTMPage *page = buf.format(RTM_KIND_ROUTE);
  ASSERT_NE(page, nullptr);
  RTMShapePoint *h = nullptr;
  int16_t index = -1;
  // The pointer names the place of the first node, but the line has no points yet. That case has a
  // code of its own, RTM_ERR_EMPTY_LINE, distinct from the RTM_EMPTY of the getters.
  EXPECT_EQ(rtm_SHPH_GetSequentialIndex(page, reinterpret_cast<RTMShapePoint *>(buf.data() + 60), &index),
            RTM_ERR_EMPTY_LINE);
  // After the loop h is the handle of the last append, x = 30, whose index is 2.
  for (int x : {10, 20, 30}) ASSERT_EQ(Append(page, x, &h), QMX_SUCCESS);
  ASSERT_EQ(rtm_SHPH_GetSequentialIndex(page, h, &index), QMX_SUCCESS);
  EXPECT_EQ(index, 2);
  ASSERT_EQ(rtm_SHSI_GetPointHandle(page, 1, &h), QMX_SUCCESS);
  EXPECT_EQ(h->position.x, 20);
  EXPECT_EQ(rtm_SHSI_GetPointHandle(page, 3, &h), RTM_ERR_RANGE);

  // A node still on the free list, a pointer between nodes, one past the
  // buffer and a pointer before it are not points of the line.
  RTMShapePoint *spare = reinterpret_cast<RTMShapePoint *>(buf.data() + 60 + 50 * 44);
  EXPECT_EQ(rtm_SHPH_GetSequentialIndex(page, spare, &index), RTM_ERR_RANGE);
  MeterPos pos;
  // These are one byte into the first node, the first byte after the page, and the page header.
  // The setter must refuse them as well as the getter, since it would write through the pointer.
  for (uint8_t *bad : {buf.data() + 61, buf.data() + 4460, buf.data()}) {
    RTMShapePoint *p = reinterpret_cast<RTMShapePoint *>(bad);
    EXPECT_EQ(rtm_SHPH_GetPosition(page, p, &pos), RTM_ERR_RANGE);
    EXPECT_EQ(rtm_SHPH_SetPosition(page, p, 1, 1), RTM_ERR_RANGE);
  }
  EXPECT_TRUE(buf.guardsIntact());

  ASSERT_EQ(rtm_SHSI_SetPosition(page, 0, 11, 12), QMX_SUCCESS);
  ASSERT_EQ(rtm_SHSI_GetPosition(page, 0, &pos), QMX_SUCCESS);
  EXPECT_EQ(pos.x, 11);
  EXPECT_EQ(pos.y, 12);
  EXPECT_EQ(rtm_SHSI_SetPosition(page, -1, 0, 0), RTM_ERR_RANGE);
}

TEST(RtmPage, PointFields)
{
  TestPage buf(4460);
  RTMPage *page = buf.format(RTM_KIND_MARKERS);
  ASSERT_NE(page, nullptr);
  const RTMDate date{31, 12, 99};
  const RTMTime time{23, 59, 58};
  // Both values have their top bit set, so a sign extension or a lost high byte on the way would
  // show.
  const uint8_t props = 0x81;
  const uint16_t attribute = 0xF003;
  RTMShapePoint *h;
  ASSERT_EQ(rtm_SHPH_AppendPoint(page, 5, 6, &date, &time, &props, &attribute, "A NAME TOO LONG", &h), QMX_SUCCESS);

  RTMTime t;
  RTMDate d;
  ASSERT_EQ(rtm_SHPH_GetTimeDate(page, h, &t, &d), QMX_SUCCESS);
  EXPECT_EQ(t.hours, 23);
  EXPECT_EQ(t.seconds, 58);
  EXPECT_EQ(d.day, 31);
  EXPECT_EQ(d.year, 99);
  // A point's name keeps 11 characters and a closing zero. The cut falls just after the third
  // word, so the space there is kept.
  char name[12];
  ASSERT_EQ(rtm_SHPH_GetComment(page, h, name), QMX_SUCCESS);
  EXPECT_STREQ(name, "A NAME TOO ");
  uint8_t p = 0;
  uint16_t a = 0;
  ASSERT_EQ(rtm_SHPH_GetProperties(page, h, &p, &a), QMX_SUCCESS);
  EXPECT_EQ(p, 0x81);
  EXPECT_EQ(a, 0xF003);
  ASSERT_EQ(rtm_SHPH_GetProperties(page, h, nullptr, nullptr), QMX_SUCCESS);

  // Packed low byte first: hours, minutes, seconds and day, month, year.
  ASSERT_EQ(rtm_SHPH_SetTimeDate(page, h, 0x4E4E4E, 0x180C1F), QMX_SUCCESS);
  ASSERT_EQ(rtm_SHPH_GetTimeDate(page, h, &t, nullptr), QMX_SUCCESS);
  EXPECT_EQ(t.hours, RTM_UNKNOWN);
  ASSERT_EQ(rtm_SHPH_GetTimeDate(page, h, nullptr, &d), QMX_SUCCESS);
  EXPECT_EQ(d.day, 31);
  EXPECT_EQ(d.month, 12);
  EXPECT_EQ(d.year, 24);

  ASSERT_EQ(rtm_SHSI_SetProperties(page, 0, 2, 7), QMX_SUCCESS);
  ASSERT_EQ(rtm_SHSI_GetProperties(page, 0, &p, &a), QMX_SUCCESS);
  EXPECT_EQ(p, 2);
  EXPECT_EQ(a, 7);

  // Cut gives every field back; a missing output is skipped.
  MeterPos pos;
  // The year is 24 from the packed setter above, not the 99 given at the append, so the cut
  // returns the current fields.
  ASSERT_EQ(rtm_SHPH_CutPoint(page, &pos, &d, nullptr, &p, nullptr, name), QMX_SUCCESS);
  EXPECT_EQ(pos.x, 5);
  EXPECT_EQ(d.year, 24);
  EXPECT_STREQ(name, "A NAME TOO ");

  // Without optional fields: props, attribute 0, the name empty.
  ASSERT_EQ(rtm_SHPH_AppendPoint(page, 1, 1, nullptr, nullptr, nullptr, nullptr, nullptr, &h), QMX_SUCCESS);
  // Before these calls p, a and name still hold values of the earlier point, so the zeros and the
  // empty name must have been written by the getters.
  ASSERT_EQ(rtm_SHPH_GetProperties(page, h, &p, &a), QMX_SUCCESS);
  EXPECT_EQ(p, 0);
  EXPECT_EQ(a, 0);
  ASSERT_EQ(rtm_SHPH_GetComment(page, h, name), QMX_SUCCESS);
  EXPECT_STREQ(name, "");
}
