// Inside the track store: finding segments and points in the stream.
#pragma once

#include <cstdint>

#include "userdata/memory/rtm_track.h"

// The page check for a track line; with needHeader, 0x4009 without header.
QMX_Status rtm_TrackLine(RTMPage *page, bool needHeader);
RTMTrackHeader *rtm_TrackHeader(RTMPage *page);

inline uint32_t rtm_SegmentSize(const RTMPenDown *seg)
{
  return RTM_PEN_DOWN_SIZE + (uint32_t)seg->count * (uint32_t)sizeof(RTMTrackPoint);
}
inline RTMTrackPoint *rtm_PointsOf(RTMPenDown *seg) { return reinterpret_cast<RTMTrackPoint *>(seg + 1); }
inline const RTMTrackPoint *rtm_PointsOf(const RTMPenDown *seg)
{
  return reinterpret_cast<const RTMTrackPoint *>(seg + 1);
}

// Segment number n (null when there is none); *firstIndex, when given, the
// sequential index of its start.
RTMPenDown *rtm_Segment(RTMPage *page, int32_t segment, int32_t *firstIndex);
// The segment holding a sequential index, its number and the point's place
// in it (null past the line).
RTMPenDown *rtm_SegmentOfIndex(RTMPage *page, int32_t index, int32_t *segment, int32_t *k);
// Point k of a segment: its start plus the first k displacements.
MeterPos rtm_PointOfSegment(const RTMPenDown *seg, int32_t k);
// Both halves of each output pair or neither (0x4008); the given counts
// become 0 and the first 8 positions "none".
QMX_Status rtm_InitPairs(int32_t *count1, MeterPos *positions1, int32_t *count2, MeterPos *positions2);
