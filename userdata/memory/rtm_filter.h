// The track filters in front of the track store, one family a tracking
// mode: distance interval (TFDS, mode 1), automatic smoothing (SMDS, mode 2)
// and time interval (TFTM, mode 3). Each family has a start (opens a
// segment), an append (filters, then perhaps stores) and a fix (stores
// unconditionally). Their state lives in the track header, so it survives
// between fixes; an append or fix of another family resets it.
//
// Every call checks the page and needs a track line with its header; the
// output pairs and results are those of userdata/memory/rtm_track.h, plus
// 0x1000400A (not kept), 0x1000400B (first smoothing candidate) and
// 0x1000400C (too close to the candidate).
//
//   static const int32_t legs[4] = {20, 70, 930, 0};
//   static const double turns[4] = {180, 40, 10, 0};
//   rtm_TOLK_SetDistFilterCoeff(page, 9260, 5, legs, turns, 4);
//   rtm_SMDS_TRAK_StartTracking(page, x, y, nullptr, nullptr, nullptr, nullptr,
//                               nullptr, nullptr, nullptr, nullptr);
//   rtm_SMDS_TRAK_AppendPoint(page, x2, y2, nullptr, nullptr, nullptr, nullptr, nullptr);
#pragma once

#include <cstdint>

#include "userdata/memory/rtm_track.h"

// The filter tags, the four characters in memory order.
constexpr uint32_t RTM_TAG_SMOOTH = 'S' | 'M' << 8 | 'T' << 16 | (uint32_t)'H' << 24;
constexpr uint32_t RTM_TAG_DISTANCE = 'F' | 'D' << 8 | 'I' << 16 | (uint32_t)'S' << 24;
constexpr uint32_t RTM_TAG_TIME = 'F' | 'T' << 8 | 'I' << 16 | (uint32_t)'M' << 24;

constexpr int32_t RTM_MAX_THRESHOLDS = 5;
constexpr double RTM_METRES_PER_MILE = 1852.27;

// Writes the tag "SMTH", interval, minimum and count, then for each of the
// first count (at most 5) entries the threshold and the cosine of its
// angle (degrees): a threshold above 20038300 m or negative gives 0x400A,
// an angle above 180 gives 0x400B (earlier entries stay written). Clears
// the candidate.
QMX_Status rtm_TOLK_SetDistFilterCoeff(RTMPage *page, int32_t interval, int32_t minimum, const int32_t *thresholds,
                                       const double *angles, int32_t count);
// The same in seconds: a negative threshold gives 0x400C.
QMX_Status rtm_TOLK_SetTimeFilterCoeff(RTMPage *page, int32_t interval, int32_t minimum, const int32_t *thresholds,
                                       const double *angles, int32_t count);

// rtm_TRAK_StartTracking, then the family's state is reset; with both date
// and time, they become the last kept ones.
QMX_Status rtm_SMDS_TRAK_StartTracking(RTMPage *page, int32_t x, int32_t y, const RTMDate *date, const RTMTime *time,
                                       const int16_t *props, int32_t *index, int32_t *count1, MeterPos *positions1,
                                       int32_t *count2, MeterPos *positions2);
QMX_Status rtm_TFDS_TRAK_StartTracking(RTMPage *page, int32_t x, int32_t y, const RTMDate *date, const RTMTime *time,
                                       const int16_t *props, int32_t *index, int32_t *count1, MeterPos *positions1,
                                       int32_t *count2, MeterPos *positions2);
QMX_Status rtm_TFTM_TRAK_StartTracking(RTMPage *page, int32_t x, int32_t y, const RTMDate *date, const RTMTime *time,
                                       const int16_t *props, int32_t *index, int32_t *count1, MeterPos *positions1,
                                       int32_t *count2, MeterPos *positions2);

// Automatic smoothing: with L the last stored point and C the candidate, a
// point P too close to L (no candidate) or to C is dropped or ignored; P
// replaces C while the leg L-C is shorter than the minimum, or shorter
// than a threshold with a turn no sharper than its angle; otherwise C is
// stored and P becomes the candidate.
QMX_Status rtm_SMDS_TRAK_AppendPoint(RTMPage *page, int32_t x, int32_t y, int32_t *index, int32_t *count1,
                                     MeterPos *positions1, int32_t *count2, MeterPos *positions2);
// Distance interval: kept when farther than the interval from L.
QMX_Status rtm_TFDS_TRAK_AppendPoint(RTMPage *page, int32_t x, int32_t y, int32_t *index, int32_t *count1,
                                     MeterPos *positions1, int32_t *count2, MeterPos *positions2);
// Time interval: kept when more than the interval after the last kept
// point; a time that cannot be compared with it (clock set back, unknown
// date or time, a gap of more than a year) keeps the point and restarts
// the interval from it.
QMX_Status rtm_TFTM_TRAK_AppendPoint(RTMPage *page, int32_t x, int32_t y, const RTMDate *date, const RTMTime *time,
                                     int32_t *index, int32_t *count1, MeterPos *positions1, int32_t *count2,
                                     MeterPos *positions2);

// Store the point whatever the filter says; the smoothing fix then clears
// the candidate, the time fix first makes its time the last kept one.
QMX_Status rtm_SMDS_TRAK_FixPoint(RTMPage *page, int32_t x, int32_t y, int32_t *index, int32_t *count1,
                                  MeterPos *positions1, int32_t *count2, MeterPos *positions2);
QMX_Status rtm_TFDS_TRAK_FixPoint(RTMPage *page, int32_t x, int32_t y, int32_t *index, int32_t *count1,
                                  MeterPos *positions1, int32_t *count2, MeterPos *positions2);
QMX_Status rtm_TFTM_TRAK_FixPoint(RTMPage *page, int32_t x, int32_t y, const RTMDate *date, const RTMTime *time,
                                  int32_t *index, int32_t *count1, MeterPos *positions1, int32_t *count2,
                                  MeterPos *positions2);

// The smoothing decision for P without storing or changing anything:
// *flag 1 and *position the candidate when it would be stored (success),
// else *flag 0 and the append's own result.
QMX_Status rtm_SMDS_TRAK_SmoothPoint(RTMPage *page, int32_t x, int32_t y, MeterPos *position, int32_t *flag);

// Seconds from the first instant to the second (dates day, month 1-12,
// two-digit year); -1 when the second year is neither the first nor the
// next, or a field is out of range or not known.
int32_t rtm_SUB_GetIntervalOfTime(const RTMDate *date1, const RTMTime *time1, const RTMDate *date2,
                                  const RTMTime *time2);
// Rhumb-line distance in whole metres (0 when it cannot be computed).
int32_t rtm_SUB_GetDistanceBetween(const MeterPos *a, const MeterPos *b);
// Cosine of the turn at C from the leg L-C to the leg C-P (Mercator
// metres); 0 for a leg of no length.
double rtm_SUB_CalcFilterAngle(const MeterPos *l, const MeterPos *c, const MeterPos *p);
