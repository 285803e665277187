// The record format of routes, markers and tracks outside memory: in the
// flash backup blocks, the user files on the card and the route-sharing
// file. A stream is a header record followed by its children (points,
// segments and track points) at a fixed stride, then an extended-attribute
// record for markers and tracks. All values are little-endian.
//
// A header record starts with a word: bits 0-15 its length in words, bits
// 16-23 its type, bits 24-31 the protect byte. Children have no type word;
// their length in words is in their header. Readers are driven by those
// lengths: a field beyond the recorded length is not read, so shorter
// records written by older writers are still accepted.
//
// Writers fill a record from the route/track memory and its side tables;
// readers append to a freshly formatted page. Callers hold the page locks.
//
//   uint8_t header[MTF_RM_HEADER_BYTES], point[MTF_POINT_BYTES];
//   uint32_t words;
//   SetRecordHeaderRM(header, routePage, target, 1, &words);
//   SetRecordChildR(point, routePage, handle, 0);
#pragma once

#include <cstddef>
#include <cstdint>

#include "userdata/memory/rtm_page.h"
#include "userdata/memory/rtm_side_tables.h"
#include "userdata/memory/rtm_track.h"

// ---- Status words ----------------------------------------------------------
constexpr QMX_Status MTF_ZERO_DATE_TIME = 0x18001101u;
constexpr QMX_Status MTF_UNKNOWN_TYPE = 0x18001102u;
constexpr QMX_Status MTF_ZERO_PRECISION = 0x18001103u;
constexpr QMX_Status MTF_ZERO_LENGTH = 0x18001104u;
constexpr QMX_Status MTF_Y_RANGE = 0x18001105u;
constexpr QMX_Status MTF_TEMPERATURE = 0x18001108u;
constexpr QMX_Status MTF_DIRECTION = 0x18001109u;
constexpr QMX_Status MTF_BAD_DATE_TIME = 0x1800110Eu;
constexpr QMX_Status MTF_TOO_MANY_POINTS = 0x1800110Fu;
constexpr QMX_Status MTF_BAD_SEGMENTS = 0x18001110u;
constexpr QMX_Status MTF_OVER_CAPACITY = 0x18001114u;
constexpr QMX_Status MTF_NOT_COMPLETE = 0x1800111Cu;
constexpr QMX_Status MTF_NO_POINTS = 0x1800111Du;

// ---- Record types and sizes --------------------------------------------------
enum : uint8_t {
  MTF_TYPE_ROUTE = 1,
  MTF_TYPE_MARKERS = 2,
  MTF_TYPE_TRACK = 4,
  MTF_TYPE_FIFO_TRACK = 5,
  MTF_TYPE_ROUTE_POINT = 7,
  MTF_TYPE_TRACK_POINT = 8,
  MTF_TYPE_MARKER = 9,
  MTF_TYPE_SEGMENT = 11,
  MTF_TYPE_TRACK_EXT = 12,
  MTF_TYPE_MARKER_EXT = 13,
  MTF_TYPE_GOTO_PORT_EXT = 14,
  MTF_TYPE_WIND_HISTORY = 15,
};

constexpr uint16_t MTF_PRECISION = 10;
constexpr uint16_t MTF_NONE_INDEX = 0x7FFF;  // an empty goto or home entry
constexpr int32_t MTF_MAX_SEGMENT_POINTS = 5000;
// The header check admits fewer than 2501 segments; the side tables hold
// one TrackInfo record per segment, so a stream may not have more.
constexpr int32_t MTF_MAX_SEGMENTS = RTM_TRACK_INFO_COUNT;

// Route or marker header.
struct MtfRMHeader {
  uint16_t length;  // 9
  uint8_t type;     // 1 route, 2 markers
  uint8_t protect;
  uint16_t childLength;  // 12
  uint16_t precision;    // 10
  uint32_t points;
  int16_t target;  // routes: sequential index of the target waypoint
  uint8_t targetFlag;
  uint8_t zero;
  uint16_t properties;  // of the line
  uint8_t zero2[10];
  char name[8];
};
static_assert(sizeof(MtfRMHeader) == 36 && offsetof(MtfRMHeader, points) == 8);
static_assert(offsetof(MtfRMHeader, properties) == 16 && offsetof(MtfRMHeader, name) == 28);

// Route point or marker.
struct MtfPoint {
  int32_t x, y;
  uint32_t index;  // sequential index, written and not read
  uint16_t attribute;
  uint8_t properties;
  uint8_t zero;
  uint32_t date;  // year, month, day, 0 from the lowest byte
  uint32_t time;  // seconds, minutes, hours, 0
  char name[8];
  int32_t depth;        // markers; -1 none
  int32_t temperature;  // markers; 30000 none
  uint16_t windSpeed, windDirection;
  uint16_t currentSpeed, currentDirection;
};
static_assert(sizeof(MtfPoint) == 48 && offsetof(MtfPoint, date) == 16 && offsetof(MtfPoint, name) == 24);
static_assert(offsetof(MtfPoint, depth) == 32 && offsetof(MtfPoint, windSpeed) == 40);

struct MtfTrackHeader {
  uint16_t length;  // 6
  uint8_t type;     // the track line kind, 4 or 5
  uint8_t protect;
  uint16_t pointLength;    // 7
  uint16_t precision;      // 10
  uint16_t segmentLength;  // 15
  uint16_t totalPoints;    // stored displacements of all segments
  uint16_t segments;
  uint8_t flag;
  uint8_t zero;
  char name[8];
};
static_assert(sizeof(MtfTrackHeader) == 24 && offsetof(MtfTrackHeader, segmentLength) == 8);
static_assert(offsetof(MtfTrackHeader, flag) == 14 && offsetof(MtfTrackHeader, name) == 16);

struct MtfSegment {
  int32_t x, y;
  uint16_t points;  // displacements
  uint16_t closed;  // 1 closed
  uint32_t rate[2];
  uint32_t pointData[4];
  uint32_t information[2];
  uint16_t properties;
  uint16_t zero;
  uint32_t dateTime;  // of the start point
  char name[8];
};
static_assert(sizeof(MtfSegment) == 60 && offsetof(MtfSegment, rate) == 12);
static_assert(offsetof(MtfSegment, pointData) == 20 && offsetof(MtfSegment, information) == 36);
static_assert(offsetof(MtfSegment, properties) == 44 && offsetof(MtfSegment, dateTime) == 48);

struct MtfTrackPoint {
  int32_t x, y;
  uint32_t dateTime;
  int32_t depth;
  int32_t temperature;
  uint16_t windSpeed, windDirection;
  uint16_t currentSpeed, currentDirection;
};
static_assert(sizeof(MtfTrackPoint) == 28 && offsetof(MtfTrackPoint, windSpeed) == 20);

struct MtfTrackExt {
  uint16_t length;  // 9
  uint8_t type;     // 12
  uint8_t protect;
  char name[10];
  uint8_t zero[2];
  uint8_t properties[3];
  uint8_t zero2;
  int16_t gotoList[4];  // track numbers, MTF_NONE_INDEX none
  uint8_t zero3[8];
  int16_t gotoCount;
  uint8_t zero4[2];
};
static_assert(sizeof(MtfTrackExt) == 40 && offsetof(MtfTrackExt, properties) == 16);
static_assert(offsetof(MtfTrackExt, gotoList) == 20 && offsetof(MtfTrackExt, gotoCount) == 36);

struct MtfMarkerExt {
  uint16_t length;  // 20
  uint8_t type;     // 13
  uint8_t protect;
  char name[9];
  uint8_t zero[3];
  uint8_t editPhase;
  uint8_t zero2[3];
  uint8_t properties[3];
  uint8_t zero3;
  uint8_t shape, zero4, shape2, zero5;
  int16_t home;  // marker index, MTF_NONE_INDEX none
  uint8_t zero6[2];
  int32_t gotoList[4];  // marker indexes, MTF_NONE_INDEX none
  uint8_t zero7[16];
  int16_t gotoCount;
  uint8_t zero8[2];
  uint32_t time1, date1, time2, date2;
};
static_assert(sizeof(MtfMarkerExt) == 84 && offsetof(MtfMarkerExt, editPhase) == 16);
static_assert(offsetof(MtfMarkerExt, properties) == 20 && offsetof(MtfMarkerExt, shape) == 24);
static_assert(offsetof(MtfMarkerExt, home) == 28 && offsetof(MtfMarkerExt, gotoList) == 32);
static_assert(offsetof(MtfMarkerExt, gotoCount) == 64 && offsetof(MtfMarkerExt, time1) == 68);

constexpr uint32_t MTF_RM_HEADER_BYTES = sizeof(MtfRMHeader);
constexpr uint32_t MTF_POINT_BYTES = sizeof(MtfPoint);
constexpr uint32_t MTF_TRACK_HEADER_BYTES = sizeof(MtfTrackHeader);
constexpr uint32_t MTF_SEGMENT_BYTES = sizeof(MtfSegment);
constexpr uint32_t MTF_TRACK_POINT_BYTES = sizeof(MtfTrackPoint);
constexpr uint32_t MTF_TRACK_EXT_BYTES = sizeof(MtfTrackExt);
constexpr uint32_t MTF_MARKER_EXT_BYTES = sizeof(MtfMarkerExt);

// ---- Field helpers -----------------------------------------------------------
// Zeroes a record of the given bytes.
void mtf_InitBuffer(uint8_t *record, uint32_t bytes);
// The header word: length in words, type, protect byte.
uint32_t mtf_GetLength(const uint8_t *record);
uint8_t mtf_GetType(const uint8_t *record);
uint8_t mtf_GetProtect(const uint8_t *record);
void mtf_SetProtect(uint8_t *record, uint8_t protect);
// Date and time words from the memory order and back.
uint32_t mtf_DateWord(const RTMDate &date);
uint32_t mtf_TimeWord(const RTMTime &time);
RTMDate mtf_DateOfWord(uint32_t word);
RTMTime mtf_TimeOfWord(uint32_t word);
// A date of 'N' bytes or month 1-12 and day 1-31; a time of 'N' bytes or a
// clock time.
bool mtf_IsValidDate(const RTMDate &date);
bool mtf_IsValidTime(const RTMTime &time);

// ---- Writers (into a zeroed record) ---------------------------------------------
// Route or marker header from the line; a route's target is the sequential
// index of `target` (0 without one) with its flag. *words: the stream
// length in words, 12 n + 9.
QMX_Status SetRecordHeaderRM(uint8_t *record, RTMPage *page, const RTMShapePoint *target, uint8_t flag,
                             uint32_t *words);
// The point record of a node at 48 * slot bytes from record; markers take
// depth and temperature from the table at the point's sequential index.
QMX_Status SetRecordChildR(uint8_t *record, RTMPage *page, const RTMShapePoint *point, int32_t slot);
QMX_Status SetRecordChildM(uint8_t *record, RTMPage *page, const RTMShapePoint *point, int32_t slot,
                           const MarkerAddInfo *table);
// Track header for the first `segments` segments; CalculateTpoint writes
// their total of displacements and gives it.
QMX_Status SetRecordHeaderT(uint8_t *record, RTMPage *page, int32_t segments);
QMX_Status CalculateTpoint(uint8_t *record, RTMPage *page, int32_t segments, int32_t *total);
// A segment record; *points its displacement count.
QMX_Status SetRecordSeg(uint8_t *record, RTMPage *page, int32_t segment, int32_t *points, const TrackInfo *infos,
                        const TrackPointInfo *pointInfos);
// The record of displacement k (0-based) of a segment: the point (segment, k + 1).
QMX_Status SetRecordTpoint(uint8_t *record, RTMPage *page, int32_t segment, int32_t k,
                           const TrackPointInfo *pointInfos);
// The closing extended-attribute records, with the fixed contents that the
// backup writes.
QMX_Status SetTrackNewest(uint8_t *record);
QMX_Status SetMarkerNewest(uint8_t *record);

// ---- Readers (appending to a freshly formatted page) ---------------------------
struct MtfRMHeaderInfo {
  uint32_t length, childLength;  // words
  uint32_t points;
  int16_t target;
  uint8_t targetFlag;
};
// Checks type (0x18001102), precision (0x18001103) and lengths
// (0x18001104); sets the line comment and properties; the point count may
// not pass capacity (0x18001114); no points gives 0x1800111D.
QMX_Status GetRecordHeaderRM(const uint8_t *record, RTMPage *page, MtfRMHeaderInfo *out, uint8_t type,
                             int32_t capacity);
// One point record of child length d words (kind 7 route point or 9 marker).
QMX_Status GetRecordChildRM(const uint8_t *record, RTMPage *page, int32_t slot, uint8_t kind, uint32_t childLength,
                            MarkerAddInfo *table);

struct MtfTrackHeaderInfo {
  uint32_t length, pointLength, segmentLength;  // words
  int32_t segments;
  int32_t totalPoints;
  uint8_t kind;
};
// Checks type, precision and lengths; at most 1111 segments and a flag
// below 2 (0x18001110); sets the line comment.
QMX_Status GetRecordHeaderT(const uint8_t *record, RTMPage *page, MtfTrackHeaderInfo *out);
// Opens segment number `segment` from its record; *points its displacement
// count (more than 5000: 0x1800110F), *closed its flag.
QMX_Status GetRecordHeaderS(const uint8_t *record, RTMPage *page, int32_t segment, uint32_t segmentLength,
                            int32_t *points, int32_t *closed, TrackInfo *infos, TrackPointInfo *pointInfos);
// Appends displacement k of the current segment from its record.
QMX_Status GetRecordHeaderTP(const uint8_t *record, RTMPage *page, int32_t segment, int32_t k, uint32_t pointLength,
                             TrackPointInfo *pointInfos);

// ---- Extended-attribute records ------------------------------------------------
// A marker or track stream closes with its extended-attribute record (the
// backup writes them with fixed contents); records 14 (goto ports) and 15
// (stored wind history) have a layout of their own and are not part of a
// stream. A header length counts the words after the header word.
constexpr QMX_Status MTF_NO_WATER_DATA = 0x18001106u;  // also wind and current
constexpr QMX_Status MTF_BAD_EXT_DATE_TIME = 0x18001132u;

struct MtfTrackAttributes {
  char name[11];  // at most 10 characters
  uint8_t properties[3];
  int16_t gotoList[4];  // track numbers, MTF_NONE_INDEX none
  int16_t gotoCount;
};
struct MtfMarkerAttributes {
  char name[10];  // at most 9 characters
  uint8_t editPhase;
  uint8_t properties[3];
  uint8_t shape, shape2;
  int16_t home;         // marker index, MTF_NONE_INDEX none
  int32_t gotoList[4];  // marker indexes, MTF_NONE_INDEX none
  int16_t gotoCount;
  RTMDate date1, date2;
  RTMTime time1, time2;
};
// The marker writer's source: the home and goto markers as handles of the
// page (null: none); `attributes` gives the other fields.
struct MtfMarkerSource {
  MtfMarkerAttributes attributes;
  const RTMShapePoint *home;
  const RTMShapePoint *gotoList[4];
};

constexpr int MTF_GOTO_PORTS = 8;
struct MtfGotoPort {
  int32_t x, y;
  char name[51];  // at most 50 characters
};
struct MtfGotoPorts {
  int16_t count;
  MtfGotoPort ports[MTF_GOTO_PORTS];
};
constexpr int MTF_WIND_VALUES = 246;
struct MtfWindHistory {
  RTMDate date;
  int16_t count;
  uint16_t values[MTF_WIND_VALUES];
};
constexpr uint32_t MTF_GOTO_PORT_EXT_BYTES = 8 + 60 * MTF_GOTO_PORTS;  // 488, length 121
constexpr uint32_t MTF_WIND_HISTORY_BYTES = 36 + 2 * MTF_WIND_VALUES;  // 528, length 131

// Writers from a source (at most 4 goto entries, 8 ports, 246 values).
QMX_Status SetTrackNewest(uint8_t *record, const MtfTrackAttributes *source);
QMX_Status SetMarkerNewest(uint8_t *record, RTMPage *page, const MtfMarkerSource *source);
QMX_Status SetGotoPortNewest(uint8_t *record, const MtfGotoPorts *source);
// `count` values of a ring of `ringSize` unrolled from `start`; the date
// from a DDMMYY number.
QMX_Status SetStoricWind(uint8_t *record, const uint16_t *ring, int32_t ringSize, int32_t start, int32_t count,
                         uint32_t ddmmyy);
// Readers: each field only when the record's length covers it. The track
// reader lowers out->gotoCount (the caller's) to the stored count when
// that is smaller, the marker reader raises it when the stored one is
// larger. 0x18001102 for another record type, 0x18001104 for length 0,
// 0x18001132 for a marker date or time that is not valid.
QMX_Status GetTrackNewest(const uint8_t *record, MtfTrackAttributes *out);
QMX_Status GetMarkerNewest(const uint8_t *record, MtfMarkerAttributes *out);
QMX_Status GetGotoPortNewest(const uint8_t *record, MtfGotoPorts *out);
QMX_Status GetStoricWind(const uint8_t *record, MtfWindHistory *out);

// ---- Field accessors --------------------------------------------------------------
// One field of a record, read or written alone. `kind` names the record's
// layout, as children carry no type word: 1 route header, 2 marker header,
// 4 and 5 track headers, 7 route point, 8 track point, 9 marker, 11
// segment, 12 and 13 the extended records. A field the kind has not gives
// 0x18001102 (water data, wind and current: 0x18001106).
// Headers; a precision of 0 read gives 0x18001103.
QMX_Status mtf_GetPrecision(const uint8_t *record, uint8_t kind, uint16_t *precision);
QMX_Status mtf_SetPrecision(uint8_t *record, uint8_t kind, uint16_t precision);
// Length words of a header: 0 its own, 1 its children's (points, track
// points), 2 its segments'.
QMX_Status mtf_GetLengthWord(const uint8_t *record, uint8_t kind, int which, uint32_t *words);
QMX_Status mtf_SetLengthWord(uint8_t *record, uint8_t kind, int which, uint32_t words);
// Points (7, 9) and the marker extended record's two dates (which 0, 1).
QMX_Status mtf_GetDate(const uint8_t *record, uint8_t kind, int which, RTMDate *date);
QMX_Status mtf_SetDate(uint8_t *record, uint8_t kind, int which, const RTMDate *date);
// The name with a terminator added (room: its characters + 1 at least).
QMX_Status mtf_GetName(const uint8_t *record, uint8_t kind, char *name, size_t room);
QMX_Status mtf_SetName(uint8_t *record, uint8_t kind, const char *name);
QMX_Status mtf_GetWaterData(const uint8_t *record, uint8_t kind, int32_t *depth, int32_t *temperature);
QMX_Status mtf_SetWaterData(uint8_t *record, uint8_t kind, int32_t depth, int32_t temperature);
QMX_Status mtf_GetWind(const uint8_t *record, uint8_t kind, uint16_t *speed, uint16_t *direction);
QMX_Status mtf_GetCurrent(const uint8_t *record, uint8_t kind, uint16_t *speed, uint16_t *direction);
QMX_Status mtf_SetCurrent(uint8_t *record, uint8_t kind, uint16_t speed, uint16_t direction);
// Route or marker header.
QMX_Status mtf_GetIndex(const uint8_t *record, uint8_t kind, uint32_t *index);
// Points: attribute and property byte; segments: the properties word.
QMX_Status mtf_GetProperties(const uint8_t *record, uint8_t kind, uint16_t *attribute, uint16_t *properties);
QMX_Status mtf_SetProperties(uint8_t *record, uint8_t kind, uint16_t attribute, uint16_t properties);
// Track header: segments and flag.
QMX_Status mtf_GetTrackInfo(const uint8_t *record, uint8_t kind, uint16_t *segments, uint8_t *flag);
QMX_Status mtf_SetTrackInfo(uint8_t *record, uint8_t kind, uint16_t segments, uint8_t flag);
// Four words at bytes 20-35 of a record (no record kind uses them).
void SetWindPoint(uint8_t *record, const uint32_t words[4]);
void GetWindPoint(const uint8_t *record, uint32_t words[4]);
