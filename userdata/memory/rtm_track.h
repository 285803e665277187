// The track store: a track line (kind 4, or 5 for a FIFO track that drops
// its oldest points when full) in a route/track memory page.
//
// The data area is a packed stream: the 116-byte track header, then the
// segments ("pen downs"), oldest first, each a 32-byte record followed by
// its points as 4-byte displacements of 5 m units from the previous point.
// A segment with n displacements holds n + 1 points; the line count is the
// sum of them. Sequential indexes count points from 0 across all segments,
// segment starts included; segment numbers count from 0, oldest first.
//
// The two optional output pairs of the start and append calls report the
// points to draw (pair 1, at most 8) and the points the FIFO dropped (pair
// 2, at most 8 for an append, 9 for a segment start); a pair is given whole
// or not at all, and unused entries hold RTM_NO_POSITION in x and y.
//
//   rtm_TRAK_InitTrack(page);
//   rtm_TRAK_StartTracking(page, x, y, &date, &time, nullptr, &index,
//                          nullptr, nullptr, nullptr, nullptr);
//   rtm_TRAK_AppendPoint(page, x2, y2, &index, nullptr, nullptr, nullptr, nullptr);
//   rtm_TRAK_BreakTracking(page);
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/utilities/ut_double.h"
#include "userdata/memory/rtm_page.h"

constexpr int32_t RTM_NO_POSITION = 40076600;     // "none" in x and y
constexpr int32_t RTM_MAX_DISPLACEMENT = 163840;  // metres between two points
constexpr int32_t RTM_UNIT = 5;                   // metres of one displacement unit
constexpr int32_t RTM_DRAWN_MAX = 8;              // entries of pair 1, and of pair 2 of an append
constexpr int32_t RTM_DROPPED_MAX = 9;            // entries of pair 2 of a segment start

// The point-filter state (userdata/memory/rtm_filter.h), kept in the track header.
struct RTMFilterState {
  uint32_t tag;                    // "SMTH", "FDIS" or "FTIM" in memory order
  int32_t candidateX, candidateY;  // RTM_NO_POSITION in both: no candidate
  RTMTime candidateTime;
  RTMDate candidateDate;
  RTMTime lastTime;  // of the last kept point (time interval)
  RTMDate lastDate;
  int32_t interval;  // metres or seconds
  int32_t minimum;   // metres or seconds
  int32_t thresholds[5];
  StoredDouble cosines[5];
  int32_t count;  // thresholds in use (at most 5 are read)
};
static_assert(sizeof(RTMFilterState) == 96);
static_assert(offsetof(RTMFilterState, candidateTime) == 12 && offsetof(RTMFilterState, lastTime) == 18);
static_assert(offsetof(RTMFilterState, interval) == 24 && offsetof(RTMFilterState, thresholds) == 32);
static_assert(offsetof(RTMFilterState, cosines) == 52 && offsetof(RTMFilterState, count) == 92);

struct RTMTrackHeader {
  int32_t lastX, lastY;            // the last point appended (real position)
  int32_t codedX, codedY;          // segment start plus all stored displacements
  int16_t remainderX, remainderY;  // metres not yet stored
  RTMFilterState filter;
};
static_assert(sizeof(RTMTrackHeader) == 116 && offsetof(RTMTrackHeader, filter) == 20);
constexpr uint32_t RTM_TRACK_HEADER_SIZE = sizeof(RTMTrackHeader);

enum : uint32_t {
  RTM_SEGMENT_OPEN_STATUS = 0,
  RTM_SEGMENT_FROZEN = 1,  // closed
};

struct RTMPenDown {
  int32_t x, y;   // segment start
  int16_t count;  // stored displacements
  uint8_t spare[2];
  StoredDouble length;  // nautical miles
  uint32_t status;      // RTM_SEGMENT_OPEN_STATUS or RTM_SEGMENT_FROZEN
  RTMTime time;
  RTMDate date;
  int16_t properties;  // the front end keeps the segment colour here
};
static_assert(sizeof(RTMPenDown) == 32);
static_assert(offsetof(RTMPenDown, count) == 8 && offsetof(RTMPenDown, length) == 12);
static_assert(offsetof(RTMPenDown, status) == 20 && offsetof(RTMPenDown, time) == 24);
static_assert(offsetof(RTMPenDown, date) == 27 && offsetof(RTMPenDown, properties) == 30);
constexpr uint32_t RTM_PEN_DOWN_SIZE = sizeof(RTMPenDown);

struct RTMTrackPoint {
  int16_t dx, dy;  // units of 5 m
};
static_assert(sizeof(RTMTrackPoint) == 4);

// A page for n track points: n * 4 + 204 bytes.
constexpr uint32_t rtm_TrackPageSize(uint32_t points) { return points * 4 + 204; }

// ---- Track line ------------------------------------------------------------
// Every call needs kind 4 or 5 (0x4002), and all but the first the header.

// Takes the header from the data area of an empty line (0x10004002 when
// not empty, 0x4003 without 116 free bytes) and clears it; an empty line
// that already has one reuses it.
QMX_Status rtm_TRAK_InitTrack(RTMPage *page);
// Opens a segment at (x, y); date, time, props may be null. 0x10004004
// while the current segment is open; on a full FIFO page the oldest
// segment, or its first 8 displacements, make room (0x10004006,
// 0x10004005); a full kind-4 page gives 0x4003.
QMX_Status rtm_TRAK_StartTracking(RTMPage *page, int32_t x, int32_t y, const RTMDate *date, const RTMTime *time,
                                  const int16_t *props, int32_t *index, int32_t *count1, MeterPos *positions1,
                                  int32_t *count2, MeterPos *positions2);
// Stores (x, y) in the current segment. 0x10004003 when it is closed,
// 0x10004007 for a displacement above 163840 m (nothing stored), 0x4003 on
// a full kind-4 page; on a full FIFO page the oldest point or start-only
// segment is dropped first (0x10004005, 0x10004006).
QMX_Status rtm_TRAK_AppendPoint(RTMPage *page, int32_t x, int32_t y, int32_t *index, int32_t *count1,
                                MeterPos *positions1, int32_t *count2, MeterPos *positions2);
// Closes the current segment; 0x10004003 when it is already closed.
QMX_Status rtm_TRAK_BreakTracking(RTMPage *page);
// Removes a segment and its points; 0x10004001 on an empty line, 0x4001
// for a bad number.
QMX_Status rtm_TRAK_RemoveSegment(RTMPage *page, int32_t segment);
// Walks a segment: start with *cursor 0 and *step 0. The first call gives
// the start and the stored count; each later call the next point; the call
// after the last point (or the first on a start-only segment) 0x10004008.
QMX_Status rtm_TRAK_ScanTrackSegment(RTMPage *page, int32_t segment, uint32_t *cursor, int32_t *step, int16_t *count,
                                     MeterPos *position);
// *out 1 when a segment start (32 bytes), or a point (4 bytes), fits.
QMX_Status rtm_TRAK_CheckRoomForPenDown(RTMPage *page, int32_t *out);
QMX_Status rtm_TRAK_CheckRoomForTrackPoint(RTMPage *page, int32_t *out);
// Percentage of the store in use; 0 for an empty line.
QMX_Status rtm_TRAK_GetPercentUsed(RTMPage *page, int32_t *out);

// ---- By segment number -----------------------------------------------------
QMX_Status rtm_TKSD_GetPenDownPos(RTMPage *page, int32_t segment, MeterPos *out);
QMX_Status rtm_TKSD_GetPenDownCount(RTMPage *page, int32_t segment, int16_t *out);
QMX_Status rtm_TKSD_GetPenDownProps(RTMPage *page, int32_t segment, int16_t *out);
QMX_Status rtm_TKSD_SetPenDownProps(RTMPage *page, int32_t segment, int16_t props);
// Either output may be null.
QMX_Status rtm_TKSD_GetPenDownTimeDate(RTMPage *page, int32_t segment, RTMTime *time, RTMDate *date);
QMX_Status rtm_TKSD_SetPenDownTimeDate(RTMPage *page, int32_t segment, const RTMTime *time, const RTMDate *date);
QMX_Status rtm_TKSD_GetSegmentLength(RTMPage *page, int32_t segment, double *out);
// *out 1 when the segment is closed.
QMX_Status rtm_TKSD_IsSegmentFrozen(RTMPage *page, int32_t segment, int32_t *out);
// The start plus the first k displacements; 0x4001 when k is past the count.
QMX_Status rtm_TKSD_GetTrkPointPos(RTMPage *page, int32_t segment, int32_t k, MeterPos *out);
QMX_Status rtm_TKSD_GetLastTrkPointPos(RTMPage *page, int32_t segment, MeterPos *out);
QMX_Status rtm_TKSD_GetSegmentStatus(const RTMPenDown *segment, uint32_t *out);

// ---- By sequential index (0x4001 past the line count) -------------------------
// The start of the segment holding the point; 0x10004009 (start still
// given) when the index is not that start.
QMX_Status rtm_TKSI_GetPenDownPos(RTMPage *page, int32_t index, MeterPos *out);
QMX_Status rtm_TKSI_GetTrkPointPos(RTMPage *page, int32_t index, MeterPos *out);
QMX_Status rtm_TKSI_GetPenDownCount(RTMPage *page, int32_t index, int16_t *out);

// Point k (0 = the start) of a segment to a sequential index and back.
QMX_Status rtm_TK_GetSequentialIndex(RTMPage *page, int32_t segment, int32_t k, int32_t *index);
QMX_Status rtm_TK_GetSegmentIndex(RTMPage *page, int32_t index, int32_t *segment, int32_t *k);

// A Mercator x brought back into -20038300..20038300.
int32_t rtm_WrapX(int64_t x);
