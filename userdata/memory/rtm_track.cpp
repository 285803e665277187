// The track store: header, segments and 5-m displacements in a packed
// stream, with the FIFO drops of a full page.
#include "userdata/memory/rtm_track.h"

#include <cstdlib>
#include <cstring>

#include "userdata/memory/rtm_internal.h"
#include "userdata/memory/rtm_track_internal.h"

// The % operator keeps the sign of x, so the remainder lies less than one turn from 0 on either
// side. One correction each way is then enough, however many turns x had run up.
int32_t rtm_WrapX(int64_t x)
{
  x %= NV_MERC_TURN;
  if (x > NV_MERC_X_MAX) x -= NV_MERC_TURN;
  if (x < -NV_MERC_X_MAX) x += NV_MERC_TURN;
  return (int32_t)x;
}

// The gate the page calls pass first: it accepts both track kinds. With needHeader false, a page
// without a header passes too, and the segment lookups then find nothing because line.first is 0.
QMX_Status rtm_TrackLine(RTMPage *page, bool needHeader)
{
  QMX_Status st = rtm_SUB_GetCheckPageContent(page, nullptr, RTM_KIND_TRACK, RTM_KIND_FIFO_TRACK);
  if (st != QMX_SUCCESS) return st;
  if (needHeader && page->line.first == 0) return RTM_ERR_NO_HEADER;
  return QMX_SUCCESS;
}

RTMTrackHeader *rtm_TrackHeader(RTMPage *page) { return rtm_At<RTMTrackHeader>(page, page->line.first); }

// Segments carry no links, so the walk starts behind the track header and steps over each one by
// the size its count gives. firstIndex is the sum of count + 1 over the segments passed: with
// counts 3 and 5, segment 1 starts at index 4. The pointer leads into the page itself, so a
// Compact can leave it on other data.
RTMPenDown *rtm_Segment(RTMPage *page, int32_t segment, int32_t *firstIndex)
{
  const RTMLine &line = page->line;
  if (line.first == 0 || segment < 0) return nullptr;
  uint32_t off = line.first + RTM_TRACK_HEADER_SIZE;
  int32_t index = 0;
  for (int32_t n = 0; off + RTM_PEN_DOWN_SIZE <= line.free; ++n) {
    RTMPenDown *seg = rtm_At<RTMPenDown>(page, off);
    if (n == segment) {
      if (firstIndex != nullptr) *firstIndex = index;
      return seg;
    }
    index += seg->count + 1;
    off += rtm_SegmentSize(seg);
  }
  return nullptr;
}

// Uses the same walk as rtm_Segment, but spends the index on the way. With counts 3 and 5, index 6
// is past the four points of segment 0, becomes 2, and ends as segment 1, k 2.
RTMPenDown *rtm_SegmentOfIndex(RTMPage *page, int32_t index, int32_t *segment, int32_t *k)
{
  const RTMLine &line = page->line;
  if (line.first == 0 || index < 0 || index >= line.count) return nullptr;
  uint32_t off = line.first + RTM_TRACK_HEADER_SIZE;
  for (int32_t n = 0; off + RTM_PEN_DOWN_SIZE <= line.free; ++n) {
    RTMPenDown *seg = rtm_At<RTMPenDown>(page, off);
    // The comparison includes count itself, since a segment with count displacements has count + 1
    // points, the start being k 0.
    if (index <= seg->count) {
      if (segment != nullptr) *segment = n;
      if (k != nullptr) *k = index;
      return seg;
    }
    index -= seg->count + 1;
    off += rtm_SegmentSize(seg);
  }
  return nullptr;
}

// Only the start is stored as a position, so point k is the start plus the first k displacements:
// x 1000 with dx 3 and -1 gives 1010 for k 2. The caller keeps k within 0..count; it is not
// checked here.
MeterPos rtm_PointOfSegment(const RTMPenDown *seg, int32_t k)
{
  const RTMTrackPoint *pts = rtm_PointsOf(seg);
  int64_t x = seg->x, y = seg->y;
  for (int32_t i = 0; i < k; ++i) {
    // Wrapped at each step, so a segment may cross the end of the x range and still give valid
    // positions.
    x = rtm_WrapX(x + (int64_t)RTM_UNIT * pts[i].dx);
    y += (int64_t)RTM_UNIT * pts[i].dy;
  }
  return {(int32_t)x, (int32_t)y};
}

// Both halves of each pair or neither; the given arrays start as "none".
QMX_Status rtm_InitPairs(int32_t *count1, MeterPos *positions1, int32_t *count2, MeterPos *positions2)
{
  // Checked before anything is written, so a refused call leaves the caller's arrays as they were.
  // Report relies on this check when it tests the count alone.
  if ((count1 == nullptr) != (positions1 == nullptr) || (count2 == nullptr) != (positions2 == nullptr))
    return RTM_ERR_PAIR;
  for (int32_t i = 0; i < RTM_DRAWN_MAX; ++i) {
    if (positions1 != nullptr) positions1[i] = {RTM_NO_POSITION, RTM_NO_POSITION};
    if (positions2 != nullptr) positions2[i] = {RTM_NO_POSITION, RTM_NO_POSITION};
  }
  if (count1 != nullptr) *count1 = 0;
  if (count2 != nullptr) *count2 = 0;
  return QMX_SUCCESS;
}

namespace {

// Range in nautical miles between two points, 0 when it cannot be computed.
double Range(const MeterPos &a, const MeterPos &b)
{
  RangeBearing rb;
  QMX_Status st = nv_CalcRngBrg(&a, &b, 0.0, &rb);
  // Only a fatal status discards the range; other statuses still let it count towards the segment
  // length.
  return qmx_IsFatal(st) ? 0.0 : std::abs(rb.range);
}

// Counts a point even when there is no room to store it, so the count tells how many there were. A
// null count means the caller did not ask for this pair.
void Report(int32_t *count, MeterPos *positions, int32_t room, const MeterPos &p)
{
  if (count == nullptr) return;
  if (*count < room) positions[*count] = p;
  ++*count;
}

// Moves the stream after byte `at` down by `bytes`, and the line's links
// that lie behind it.
void Compact(RTMPage *page, uint32_t at, uint32_t bytes)
{
  // Works on bytes and offsets only; the callers correct the point counts themselves. line.first
  // needs no change, because the cuts are made behind the track header.
  RTMLine &line = page->line;
  uint8_t *base = rtm_Bytes(page);
  // Source and target overlap whenever the tail is longer than the gap, hence memmove. Cutting the
  // newest segment leaves a tail of 0 bytes.
  std::memmove(base + at, base + at + bytes, line.free - (at + bytes));
  // A current segment that starts before the cut stays where it is. This covers displacements cut
  // from the current segment itself, whose record lies in front of them.
  if (line.last >= at + bytes) line.last -= bytes;
  line.free -= bytes;
  page->freeBytes += bytes;
}

// Drops the first n displacements of the oldest segment: its start moves
// to its point n. The dropped points go to pair 2.
void DropPoints(RTMPage *page, RTMPenDown *oldest, int32_t n, int32_t *count2, MeterPos *positions2, int32_t room)
{
  // Points 0 to n - 1 go and point n becomes the new start, so n must not exceed the count. The
  // positions have to be worked out before x, y and the displacements change, since each depends
  // on them.
  MeterPos start{oldest->x, oldest->y};
  for (int32_t k = 0; k < n; ++k) Report(count2, positions2, room, rtm_PointOfSegment(oldest, k));
  MeterPos moved = rtm_PointOfSegment(oldest, n);
  oldest->x = moved.x;
  oldest->y = moved.y;
  oldest->length = (double)oldest->length - Range(start, moved);
  oldest->count = (int16_t)(oldest->count - n);
  Compact(page, rtm_OffsetOf(page, rtm_PointsOf(oldest)), (uint32_t)n * sizeof(RTMTrackPoint));
  page->line.count = (int16_t)(page->line.count - n);
}

// Drops the oldest segment whole, all its points to pair 2.
void DropSegment(RTMPage *page, RTMPenDown *oldest, int32_t *count2, MeterPos *positions2, int32_t room)
{
  RTMLine &line = page->line;
  for (int32_t k = 0; k <= oldest->count; ++k) Report(count2, positions2, room, rtm_PointOfSegment(oldest, k));
  uint32_t at = rtm_OffsetOf(page, oldest);
  // The oldest segment may also be the newest. The link is cleared then, as it would otherwise
  // point at bytes that no longer hold a segment.
  if (line.last == at) line.last = 0;
  // The count is read before Compact, which moves the following segments over this record.
  line.count = (int16_t)(line.count - (oldest->count + 1));
  Compact(page, at, rtm_SegmentSize(oldest));
}

// Room for one point on a full FIFO page.
QMX_Status DropForPoint(RTMPage *page, int32_t *count2, MeterPos *positions2)
{
  RTMPenDown *oldest = rtm_Segment(page, 0, nullptr);
  if (oldest == nullptr) return RTM_ERR_ROOM;
  // One displacement is 4 bytes, exactly the space of the point to be stored. A start-only segment
  // has none to give, so it goes as a whole and frees 32 bytes.
  if (oldest->count > 0) {
    DropPoints(page, oldest, 1, count2, positions2, RTM_DRAWN_MAX);
    return RTM_DROPPED_POINTS;
  }
  // The current segment alone cannot make room for its own point.
  if (rtm_OffsetOf(page, oldest) == page->line.last) return RTM_ERR_ROOM;
  DropSegment(page, oldest, count2, positions2, RTM_DRAWN_MAX);
  return RTM_DROPPED_SEGMENT;
}

// Room for a segment start on a full FIFO page.
QMX_Status DropForSegment(RTMPage *page, int32_t *count2, MeterPos *positions2)
{
  RTMPenDown *oldest = rtm_Segment(page, 0, nullptr);
  if (oldest == nullptr) return RTM_ERR_ROOM;
  // A segment start needs 32 bytes, which is 8 displacements of 4. With 9 or more, at least one
  // displacement stays behind the new start; with 8 or fewer the whole segment goes, at most 9
  // points, which is what RTM_DROPPED_MAX holds.
  if (oldest->count < 9) {
    DropSegment(page, oldest, count2, positions2, RTM_DROPPED_MAX);
    return RTM_DROPPED_SEGMENT;
  }
  DropPoints(page, oldest, 8, count2, positions2, RTM_DROPPED_MAX);
  return RTM_DROPPED_POINTS;
}

// One axis of a displacement in 5-m units; the rest joins the remainder.
int64_t Units(int64_t d, int64_t *remainder)
{
  // Division truncates towards zero, so the rest has the sign of d and is at most 4 metres: -13
  // gives -2 units and a rest of -3.
  int64_t u = d / RTM_UNIT;
  *remainder += d - RTM_UNIT * u;
  return u;
}

// The stored unit must fit 16 bits (+163840 m is 32768 units); what does
// not waits in the remainder and is folded in by later points.
int64_t FitUnits(int64_t u, int64_t *remainder)
{
  int64_t fitted = u > INT16_MAX ? INT16_MAX : u < INT16_MIN ? INT16_MIN : u;
  *remainder += RTM_UNIT * (u - fitted);
  return fitted;
}

}  // namespace

QMX_Status rtm_TRAK_InitTrack(RTMPage *page)
{
  QMX_Status st = rtm_TrackLine(page, false);
  if (st != QMX_SUCCESS) return st;
  RTMLine &line = page->line;
  // A track that still has points is left alone; its segments must be removed before the header
  // can be reset.
  if (line.count != 0) return RTM_HEADER_NOT_EMPTY;
  if (line.first != 0) {
    // An emptied track keeps its header and its filter coefficients.
    RTMTrackHeader *h = rtm_TrackHeader(page);
    h->lastX = h->lastY = h->codedX = h->codedY = 0;
    h->remainderX = h->remainderY = 0;
    return QMX_SUCCESS;
  }
  if (page->freeBytes < RTM_TRACK_HEADER_SIZE) return RTM_ERR_ROOM;
  // The header takes the first free bytes, and line.first becomes non-zero, which is how the other
  // calls recognise that it exists.
  line.first = line.free;
  std::memset(rtm_Ref<RTMTrackHeader>(page, line.first), 0, RTM_TRACK_HEADER_SIZE);
  line.free += RTM_TRACK_HEADER_SIZE;
  page->freeBytes -= RTM_TRACK_HEADER_SIZE;
  return QMX_SUCCESS;
}

QMX_Status rtm_TRAK_StartTracking(RTMPage *page, int32_t x, int32_t y, const RTMDate *date, const RTMTime *time,
                                  const int16_t *props, int32_t *index, int32_t *count1, MeterPos *positions1,
                                  int32_t *count2, MeterPos *positions2)
{
  QMX_Status st = rtm_TrackLine(page, true);
  if (st != QMX_SUCCESS) return st;
  st = rtm_InitPairs(count1, positions1, count2, positions2);
  if (st != QMX_SUCCESS) return st;
  RTMLine &line = page->line;
  // Refused before anything is dropped.
  RTMPenDown *current = rtm_At<RTMPenDown>(page, line.last);
  // Only one segment can be open at a time, so rtm_TRAK_BreakTracking has to come before the next
  // start.
  if (line.count != 0 && current != nullptr && current->status != RTM_SEGMENT_FROZEN) return RTM_SEGMENT_OPEN;

  QMX_Status result = QMX_SUCCESS;
  if (page->freeBytes < RTM_PEN_DOWN_SIZE) {
    if (line.kind != RTM_KIND_FIFO_TRACK) return RTM_ERR_ROOM;
    // The drop status is not an error: it is kept and returned at the end, so the caller learns
    // that earlier sequential indexes have shifted.
    result = DropForSegment(page, count2, positions2);
    if (qmx_IsFatal(result)) return result;
  }

  // line.free is read after the drop, which may have lowered it.
  RTMPenDown *seg = rtm_Ref<RTMPenDown>(page, line.free);
  // Clears the count and also the time and date, which stay zero when the caller gives none.
  std::memset(seg, 0, sizeof *seg);
  seg->x = x;
  seg->y = y;
  seg->length = 0.0;
  seg->status = RTM_SEGMENT_OPEN_STATUS;
  if (time != nullptr) seg->time = *time;
  if (date != nullptr) seg->date = *date;
  seg->properties = props != nullptr ? *props : 0;
  line.last = line.free;
  line.free += RTM_PEN_DOWN_SIZE;
  page->freeBytes -= RTM_PEN_DOWN_SIZE;

  RTMTrackHeader *h = rtm_TrackHeader(page);
  // Real and coded position start out equal with nothing left over, so no rest of the previous
  // segment leaks into this one.
  h->lastX = h->codedX = x;
  h->lastY = h->codedY = y;
  h->remainderX = h->remainderY = 0;
  Report(count1, positions1, RTM_DRAWN_MAX, {x, y});
  if (index != nullptr) *index = line.count;
  line.count++;
  return result;
}

QMX_Status rtm_TRAK_AppendPoint(RTMPage *page, int32_t x, int32_t y, int32_t *index, int32_t *count1,
                                MeterPos *positions1, int32_t *count2, MeterPos *positions2)
{
  QMX_Status st = rtm_TrackLine(page, true);
  if (st != QMX_SUCCESS) return st;
  RTMLine &line = page->line;
  RTMTrackHeader *h = rtm_TrackHeader(page);

  int64_t dx = (int64_t)x - h->lastX;
  // A difference above NV_MERC_X_MAX means that the short way crosses the wrap of x, so it is
  // taken again from the nv_AllAround values.
  if (std::llabs(dx) > NV_MERC_X_MAX) dx = (int64_t)nv_AllAround(x) - nv_AllAround(h->lastX);
  int64_t dy = (int64_t)y - h->lastY;
  // Each axis is tested on its own. The limit is 32768 units, and the test comes before the output
  // pairs are touched.
  if (std::llabs(dx) > RTM_MAX_DISPLACEMENT || std::llabs(dy) > RTM_MAX_DISPLACEMENT) return RTM_TOO_FAR;

  st = rtm_InitPairs(count1, positions1, count2, positions2);
  if (st != QMX_SUCCESS) return st;
  // Refused before anything is dropped.
  RTMPenDown *current = rtm_At<RTMPenDown>(page, line.last);
  if (current == nullptr || current->status == RTM_SEGMENT_FROZEN) return RTM_SEGMENT_CLOSED;

  QMX_Status result = QMX_SUCCESS;
  if (page->freeBytes < sizeof(RTMTrackPoint)) {
    if (line.kind != RTM_KIND_FIFO_TRACK) return RTM_ERR_ROOM;
    result = DropForPoint(page, count2, positions2);
    if (qmx_IsFatal(result)) return result;
    // Dropping data in front of the current segment moves its record, so the pointer is fetched
    // again from the corrected link.
    current = rtm_At<RTMPenDown>(page, line.last);
  }

  int64_t rx = h->remainderX, ry = h->remainderY;
  int64_t ux = Units(dx, &rx), uy = Units(dy, &ry);
  // Keeps coded position plus remainder equal to the real one, apart from the wrap of x. With a
  // remainder of 3 and dx 13, Units gives 2 and the remainder becomes 6; one more unit is stored,
  // 15 m in all, and 1 m is left. An axis still within 4 m is unchanged by the fold.
  if (rx < -4 || rx > 4 || ry < -4 || ry > 4) {
    ux += rx / RTM_UNIT;
    rx -= RTM_UNIT * (rx / RTM_UNIT);
    uy += ry / RTM_UNIT;
    ry -= RTM_UNIT * (ry / RTM_UNIT);
  }
  // Limited only after the fold, because the extra unit can itself push the value past 16 bits.
  ux = FitUnits(ux, &rx);
  uy = FitUnits(uy, &ry);

  RTMTrackPoint *p = rtm_Ref<RTMTrackPoint>(page, line.free);
  p->dx = (int16_t)ux;
  p->dy = (int16_t)uy;
  line.free += sizeof(RTMTrackPoint);
  page->freeBytes -= sizeof(RTMTrackPoint);
  h->codedX = rtm_WrapX((int64_t)h->codedX + RTM_UNIT * ux);
  h->codedY = (int32_t)(h->codedY + RTM_UNIT * uy);
  h->remainderX = (int16_t)rx;
  h->remainderY = (int16_t)ry;

  MeterPos last{h->lastX, h->lastY}, now{x, y};
  // The length is measured between the real positions, before lastX and lastY move on, so rounding
  // to 5 m does not build up in it.
  current->length = (double)current->length + Range(last, now);
  current->count++;
  h->lastX = x;
  h->lastY = y;
  // Reports the coded position, the one later reads of the stream give, not the x and y passed in.
  Report(count1, positions1, RTM_DRAWN_MAX, {h->codedX, h->codedY});
  if (index != nullptr) *index = line.count;
  line.count++;
  return result;
}

QMX_Status rtm_TRAK_BreakTracking(RTMPage *page)
{
  QMX_Status st = rtm_TrackLine(page, false);
  if (st != QMX_SUCCESS) return st;
  RTMPenDown *current = rtm_At<RTMPenDown>(page, page->line.last);
  if (current == nullptr || current->status == RTM_SEGMENT_FROZEN) return RTM_SEGMENT_CLOSED;
  // The points stay and line.last still names this segment; the status alone makes appends fail
  // and allows a new start.
  current->status = RTM_SEGMENT_FROZEN;
  return QMX_SUCCESS;
}

QMX_Status rtm_TRAK_RemoveSegment(RTMPage *page, int32_t segment)
{
  QMX_Status st = rtm_TrackLine(page, false);
  if (st != QMX_SUCCESS) return st;
  RTMLine &line = page->line;
  if (line.count == 0) return RTM_EMPTY;
  RTMPenDown *seg = rtm_Segment(page, segment, nullptr);
  if (seg == nullptr) return RTM_ERR_RANGE;
  uint32_t at = rtm_OffsetOf(page, seg);
  line.count = (int16_t)(line.count - (seg->count + 1));
  if (at == line.last) {
    // The newest: the one before it becomes current.
    RTMPenDown *prev = segment > 0 ? rtm_Segment(page, segment - 1, nullptr) : nullptr;
    // The link is set before Compact runs. The previous segment lies in front of the cut, so its
    // offset stays valid.
    line.last = rtm_OffsetOf(page, prev);
    RTMTrackHeader *h = rtm_TrackHeader(page);
    // The remainders belonged to the points being removed.
    h->remainderX = h->remainderY = 0;
  }
  Compact(page, at, rtm_SegmentSize(seg));
  return QMX_SUCCESS;
}

QMX_Status rtm_TRAK_ScanTrackSegment(RTMPage *page, int32_t segment, uint32_t *cursor, int32_t *step, int16_t *count,
                                     MeterPos *position)
{
  QMX_Status st = rtm_TrackLine(page, false);
  if (st != QMX_SUCCESS) return st;
  const RTMLine &line = page->line;
  if (*cursor == 0) {
    // A zero cursor with a non-zero step is a walk already finished, so further calls keep
    // answering the end. With count 2 the calls give the start, point 1, point 2, then the end.
    if (*step != 0) return RTM_END_OF_SEGMENT;
    RTMPenDown *seg = rtm_Segment(page, segment, nullptr);
    if (seg == nullptr) return RTM_ERR_RANGE;
    *position = {seg->x, seg->y};
    *count = seg->count;
    // A start-only segment ends at once, but its position and count have been delivered by now.
    if (seg->count == 0) return RTM_END_OF_SEGMENT;
    *cursor = rtm_OffsetOf(page, rtm_PointsOf(seg));
    *step = 1;
    return QMX_SUCCESS;
  }
  if (*step > *count) {
    *cursor = 0;
    return RTM_END_OF_SEGMENT;
  }
  // A cursor must point at a displacement of the stream.
  if (line.first == 0 || *cursor < line.first + RTM_TRACK_HEADER_SIZE + RTM_PEN_DOWN_SIZE ||
      *cursor + sizeof(RTMTrackPoint) > line.free)
    return RTM_ERR_RANGE;
  const RTMTrackPoint *p = rtm_At<RTMTrackPoint>(page, *cursor);
  // The displacement is added to what the caller passes in, so position must come back unchanged
  // between calls. The cursor is a byte offset, so the page must not be changed during a walk
  // either.
  position->x = rtm_WrapX((int64_t)position->x + (int64_t)RTM_UNIT * p->dx);
  position->y = (int32_t)(position->y + (int64_t)RTM_UNIT * p->dy);
  *cursor += sizeof(RTMTrackPoint);
  ++*step;
  return QMX_SUCCESS;
}

QMX_Status rtm_TRAK_CheckRoomForPenDown(RTMPage *page, int32_t *out)
{
  QMX_Status st = rtm_TrackLine(page, true);
  // Looks at free bytes only. On a FIFO page 0 does not mean that a start would fail, as it can
  // drop old data.
  if (st == QMX_SUCCESS) *out = page->freeBytes >= RTM_PEN_DOWN_SIZE ? 1 : 0;
  return st;
}

QMX_Status rtm_TRAK_CheckRoomForTrackPoint(RTMPage *page, int32_t *out)
{
  QMX_Status st = rtm_TrackLine(page, false);
  if (st == QMX_SUCCESS) *out = page->freeBytes >= sizeof(RTMTrackPoint) ? 1 : 0;
  return st;
}

QMX_Status rtm_TRAK_GetPercentUsed(RTMPage *page, int32_t *out)
{
  QMX_Status st = rtm_TrackLine(page, true);
  if (st != QMX_SUCCESS) return st;
  *out = 0;
  // The bytes left for segments and points. The result is rounded down: with 400 such bytes and 1
  // free it is 99, and 100 needs a page with none free.
  uint32_t b = page->size - RTM_HEADERS - RTM_TRACK_HEADER_SIZE;
  if (page->line.count == 0 || b == 0) return QMX_SUCCESS;
  *out = (int32_t)(((uint64_t)b - page->freeBytes) * 100 / b);
  return QMX_SUCCESS;
}
