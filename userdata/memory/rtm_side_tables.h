// The records kept next to the markers and tracks: the side tables of page
// 12 and the automatic-track page 13. Both are copied byte for byte into
// the flash backup, so their layout is fixed here, whatever the host.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/utilities/ut_double.h"

constexpr int32_t RTM_MARKER_INFO_COUNT = 3000;       // one a marker, by sequential index
constexpr int32_t RTM_TRACK_INFO_COUNT = 1111;        // one a track segment
constexpr int32_t RTM_TRACK_POINT_INFO_COUNT = 4999;  // one a track point, by sequential index
constexpr int32_t RTM_AUTO_TRACK_SLOTS = 600;

constexpr int32_t RTM_NO_DEPTH = -1;
constexpr int32_t RTM_NO_TEMPERATURE = 30000;

struct MarkerAddInfo {
  int32_t depth;        // RTM_NO_DEPTH: none
  int32_t temperature;  // RTM_NO_TEMPERATURE: none
};
static_assert(sizeof(MarkerAddInfo) == 8);

// Copied to and from the segment record of the track files as they are.
struct TrackInfo {
  char name[12];
  uint32_t rate[2];
  uint32_t segment[2];
  uint32_t pointData[4];
};
static_assert(sizeof(TrackInfo) == 44 && offsetof(TrackInfo, rate) == 12);
static_assert(offsetof(TrackInfo, segment) == 20 && offsetof(TrackInfo, pointData) == 28);

struct TrackPointInfo {
  uint32_t time;  // of the fix
  uint32_t depth;
  uint16_t waterTemperature;
  uint16_t windDirection;
  uint16_t windSpeed;
  uint16_t course;  // over ground
  uint16_t speed;   // over ground
  uint8_t spare[2];
};
static_assert(sizeof(TrackPointInfo) == 20 && offsetof(TrackPointInfo, waterTemperature) == 8);
static_assert(offsetof(TrackPointInfo, speed) == 16);

// Page 12.
struct ExtraPage {
  MarkerAddInfo markers[RTM_MARKER_INFO_COUNT];
  TrackInfo tracks[RTM_TRACK_INFO_COUNT];
  TrackPointInfo points[RTM_TRACK_POINT_INFO_COUNT];
  uint32_t pointCount;  // track points described
};
static_assert(sizeof(ExtraPage) == 172868);
static_assert(offsetof(ExtraPage, tracks) == 24000 && offsetof(ExtraPage, points) == 72884);
static_assert(offsetof(ExtraPage, pointCount) == 172864);

struct AutoTrackSlot {
  int32_t x, y;
  StoredDouble date, time;
  uint32_t value[2];
};
static_assert(sizeof(AutoTrackSlot) == 32 && offsetof(AutoTrackSlot, date) == 8);
static_assert(offsetof(AutoTrackSlot, value) == 24);

// Page 13.
struct AutoTrackPage {
  AutoTrackSlot slots[RTM_AUTO_TRACK_SLOTS];
  uint32_t oldest;
  uint32_t newest;
  uint32_t count;  // 0: empty
};
static_assert(sizeof(AutoTrackPage) == 19212 && offsetof(AutoTrackPage, oldest) == 19200);
static_assert(offsetof(AutoTrackPage, newest) == 19204 && offsetof(AutoTrackPage, count) == 19208);
