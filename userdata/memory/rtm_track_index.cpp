// The track store by segment number and by sequential point index.
#include "userdata/memory/rtm_internal.h"
#include "userdata/memory/rtm_track.h"
#include "userdata/memory/rtm_track_internal.h"

namespace {

// Turns a segment number into its record for the calls below. The kind check comes first, and a
// missing header, a negative number and one past the last segment all end as RTM_ERR_RANGE. The
// record is the one in the page, so the setters write through it directly.
QMX_Status FindSegment(RTMPage *page, int32_t segment, RTMPenDown **out)
{
  QMX_Status st = rtm_TrackLine(page, false);
  if (st != QMX_SUCCESS) return st;
  *out = rtm_Segment(page, segment, nullptr);
  return *out != nullptr ? (QMX_Status)QMX_SUCCESS : RTM_ERR_RANGE;
}

// The counterpart for sequential indexes; k receives the point's place within its segment, 0 for
// the start.
QMX_Status FindIndex(RTMPage *page, int32_t index, RTMPenDown **out, int32_t *k)
{
  QMX_Status st = rtm_TrackLine(page, false);
  if (st != QMX_SUCCESS) return st;
  *out = rtm_SegmentOfIndex(page, index, nullptr, k);
  return *out != nullptr ? (QMX_Status)QMX_SUCCESS : RTM_ERR_RANGE;
}

}  // namespace

QMX_Status rtm_TKSD_GetPenDownPos(RTMPage *page, int32_t segment, MeterPos *out)
{
  RTMPenDown *seg;
  QMX_Status st = FindSegment(page, segment, &seg);
  // After a FIFO drop of points, the start of the oldest segment is the first point kept.
  if (st == QMX_SUCCESS) *out = {seg->x, seg->y};
  return st;
}

QMX_Status rtm_TKSD_GetPenDownCount(RTMPage *page, int32_t segment, int16_t *out)
{
  RTMPenDown *seg;
  QMX_Status st = FindSegment(page, segment, &seg);
  // This counts displacements; the segment has one point more.
  if (st == QMX_SUCCESS) *out = seg->count;
  return st;
}

QMX_Status rtm_TKSD_GetPenDownProps(RTMPage *page, int32_t segment, int16_t *out)
{
  RTMPenDown *seg;
  QMX_Status st = FindSegment(page, segment, &seg);
  if (st == QMX_SUCCESS) *out = seg->properties;
  return st;
}

QMX_Status rtm_TKSD_SetPenDownProps(RTMPage *page, int32_t segment, int16_t props)
{
  RTMPenDown *seg;
  QMX_Status st = FindSegment(page, segment, &seg);
  // Written in place, for open and closed segments alike; sizes and offsets do not change.
  if (st == QMX_SUCCESS) seg->properties = props;
  return st;
}

QMX_Status rtm_TKSD_GetPenDownTimeDate(RTMPage *page, int32_t segment, RTMTime *time, RTMDate *date)
{
  RTMPenDown *seg;
  QMX_Status st = FindSegment(page, segment, &seg);
  if (st != QMX_SUCCESS) return st;
  if (time != nullptr) *time = seg->time;
  if (date != nullptr) *date = seg->date;
  return st;
}

QMX_Status rtm_TKSD_SetPenDownTimeDate(RTMPage *page, int32_t segment, const RTMTime *time, const RTMDate *date)
{
  RTMPenDown *seg;
  QMX_Status st = FindSegment(page, segment, &seg);
  if (st != QMX_SUCCESS) return st;
  // A null argument leaves the stored value as it is, so time and date can be set separately.
  if (time != nullptr) seg->time = *time;
  if (date != nullptr) seg->date = *date;
  return st;
}

QMX_Status rtm_TKSD_GetSegmentLength(RTMPage *page, int32_t segment, double *out)
{
  RTMPenDown *seg;
  QMX_Status st = FindSegment(page, segment, &seg);
  // Read from the record, where appends and drops keep it up to date, so no points are walked.
  if (st == QMX_SUCCESS) *out = seg->length;
  return st;
}

QMX_Status rtm_TKSD_IsSegmentFrozen(RTMPage *page, int32_t segment, int32_t *out)
{
  RTMPenDown *seg;
  QMX_Status st = FindSegment(page, segment, &seg);
  if (st == QMX_SUCCESS) *out = seg->status == RTM_SEGMENT_FROZEN ? 1 : 0;
  return st;
}

QMX_Status rtm_TKSD_GetTrkPointPos(RTMPage *page, int32_t segment, int32_t k, MeterPos *out)
{
  RTMPenDown *seg;
  QMX_Status st = FindSegment(page, segment, &seg);
  if (st != QMX_SUCCESS) return st;
  // k equal to the count is valid and names the last point, because 0 is the start.
  if (k < 0 || k > seg->count) return RTM_ERR_RANGE;
  *out = rtm_PointOfSegment(seg, k);
  return st;
}

QMX_Status rtm_TKSD_GetLastTrkPointPos(RTMPage *page, int32_t segment, MeterPos *out)
{
  RTMPenDown *seg;
  QMX_Status st = FindSegment(page, segment, &seg);
  // Rebuilt from the stored displacements, so it can differ from the position last appended by the
  // metres still waiting in the header's remainder. On a start-only segment it is the start.
  if (st == QMX_SUCCESS) *out = rtm_PointOfSegment(seg, seg->count);
  return st;
}

// Takes a record already at hand, so no page or kind is checked here.
QMX_Status rtm_TKSD_GetSegmentStatus(const RTMPenDown *segment, uint32_t *out)
{
  *out = segment->status;
  return QMX_SUCCESS;
}

QMX_Status rtm_TKSI_GetPenDownPos(RTMPage *page, int32_t index, MeterPos *out)
{
  RTMPenDown *seg;
  int32_t k;
  QMX_Status st = FindIndex(page, index, &seg, &k);
  if (st != QMX_SUCCESS) return st;
  *out = {seg->x, seg->y};
  // The start is delivered in both cases; the status only tells whether the index was that start.
  return k == 0 ? (QMX_Status)QMX_SUCCESS : RTM_NOT_SEGMENT_START;
}

QMX_Status rtm_TKSI_GetTrkPointPos(RTMPage *page, int32_t index, MeterPos *out)
{
  RTMPenDown *seg;
  int32_t k;
  QMX_Status st = FindIndex(page, index, &seg, &k);
  if (st == QMX_SUCCESS) *out = rtm_PointOfSegment(seg, k);
  return st;
}

QMX_Status rtm_TKSI_GetPenDownCount(RTMPage *page, int32_t index, int16_t *out)
{
  RTMPenDown *seg;
  int32_t k;
  QMX_Status st = FindIndex(page, index, &seg, &k);
  if (st == QMX_SUCCESS) *out = seg->count;
  return st;
}

// Adds k to the index of the segment's start: with counts 3 and 5, segment 1 and k 2 give 4 + 2 =
// 6. The index holds only until points in front of it are dropped or removed.
QMX_Status rtm_TK_GetSequentialIndex(RTMPage *page, int32_t segment, int32_t k, int32_t *index)
{
  QMX_Status st = rtm_TrackLine(page, false);
  if (st != QMX_SUCCESS) return st;
  int32_t first = 0;
  RTMPenDown *seg = rtm_Segment(page, segment, &first);
  if (seg == nullptr || k < 0 || k > seg->count) return RTM_ERR_RANGE;
  *index = first + k;
  return QMX_SUCCESS;
}

// The inverse: 6 gives segment 1 and k 2 again. Either output may be null, as rtm_SegmentOfIndex
// skips it, and neither is written when the index is out of range.
QMX_Status rtm_TK_GetSegmentIndex(RTMPage *page, int32_t index, int32_t *segment, int32_t *k)
{
  QMX_Status st = rtm_TrackLine(page, false);
  if (st != QMX_SUCCESS) return st;
  return rtm_SegmentOfIndex(page, index, segment, k) != nullptr ? (QMX_Status)QMX_SUCCESS : RTM_ERR_RANGE;
}
