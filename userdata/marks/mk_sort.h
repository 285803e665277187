// Sort indexes of the goto-mark list and the goto-track list.
//
// MarkersSortArrayIndex holds the sequential indexes of the markers after
// HOME in display order, TracksSortArrayIndex the track numbers; -1 in the
// unused entries. Each builder starts from an empty index and inserts the
// elements one by one in line order, each at its place found by binary
// search: direction 1 keeps line order among equal keys, direction 0
// reverses it; elements without a value for the column come after every
// valued one, in line order.
//
//   fe_GenarateMarkersSortArray(page, MK_SORT_DEPTH, count, 1);  // shallowest first
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"
#include "userdata/memory/rtm_page.h"
#include "userdata/memory/rtm_side_tables.h"

constexpr int32_t MK_SORT_ENTRIES = 3000;
constexpr int32_t TK_SORT_ENTRIES = 4999;

extern int16_t MarkersSortArrayIndex[MK_SORT_ENTRIES];
extern int16_t TracksSortArrayIndex[TK_SORT_ENTRIES];

// Marker columns: shape, name, date, latitude, longitude, depth, temperature.
enum : int32_t {
  MK_SORT_SHAPE = 0,
  MK_SORT_NAME = 1,
  MK_SORT_DATE = 2,
  MK_SORT_LATITUDE = 3,
  MK_SORT_LONGITUDE = 4,
  MK_SORT_DEPTH = 5,
  MK_SORT_TEMPERATURE = 6,
  MK_SORT_COLUMNS = 7,
};
// Track columns: colour, name, start date, duration, length.
enum : int32_t {
  TK_SORT_COLOUR = 0,
  TK_SORT_NAME = 1,
  TK_SORT_DATE = 2,
  TK_SORT_DURATION = 3,
  TK_SORT_LENGTH = 4,
  TK_SORT_COLUMNS = 5,
};

void fe_InitMarkersSortArray(void);
void fe_InitTracksSortArray(void);

// Builds MarkersSortArrayIndex from the marker line (count markers, HOME
// first when present), with the side table of page 12. 0x04000012 for an
// unknown column.
QMX_Status fe_GenarateMarkersSortArray(RTMPage *page, int32_t column, int32_t count, int32_t direction);
// Builds TracksSortArrayIndex from the track page and the track side tables.
QMX_Status fe_GenerateTracksSortArray(RTMPage *page, int32_t column, int32_t count, int32_t direction);

// One marker (sequential index) into the first `filled` entries of the
// index; the name insert is by name, which the builder does not need (the
// line is kept sorted by name).
QMX_Status fe_InsertIndexMarkersByShape(RTMPage *page, int16_t marker, int32_t filled, int32_t direction);
QMX_Status fe_InsertIndexMarkersByName(RTMPage *page, int16_t marker, int32_t filled, int32_t direction);
QMX_Status fe_InsertIndexMarkersByDate(RTMPage *page, int16_t marker, int32_t filled, int32_t direction);
QMX_Status fe_InsertIndexMarkersByLatitude(RTMPage *page, int16_t marker, int32_t filled, int32_t direction);
QMX_Status fe_InsertIndexMarkersByLongitude(RTMPage *page, int16_t marker, int32_t filled, int32_t direction);
QMX_Status fe_InsertIndexMarkersByDepth(RTMPage *page, int16_t marker, int32_t filled, int32_t direction);
QMX_Status fe_InsertIndexMarkersByTemp(RTMPage *page, int16_t marker, int32_t filled, int32_t direction);
QMX_Status fe_InsertIndexTracksByColor(RTMPage *page, int16_t track, int32_t filled, int32_t direction);
QMX_Status fe_InsertIndexTracksByName(RTMPage *page, int16_t track, int32_t filled, int32_t direction);
QMX_Status fe_InsertIndexTracksByDate(RTMPage *page, int16_t track, int32_t filled, int32_t direction);
QMX_Status fe_InsertIndexTracksByTrackTime(RTMPage *page, int16_t track, int32_t filled, int32_t direction);
QMX_Status fe_InsertIndexTracksByLenght(RTMPage *page, int16_t track, int32_t filled, int32_t direction);

// The date key of a marker: year·10000 + month·100 + day (years below 70
// are 20xx) then the time, as one number; 0 without date.
int64_t mk_DateKey(const RTMDate &date, const RTMTime &time);
