// Route/track memory: one route, one marker set or one track kept inside a
// caller-owned byte buffer (the data of shared page 8, 9 or 10).
//
// The buffer starts with the page header and its one line; the rest is the
// data area. Route and marker lines cut the data area into 44-byte point
// nodes chained on a free list; track lines keep a packed stream of a track
// header and segments (userdata/memory/rtm_track.h). All links inside the buffer are
// 32-bit byte offsets from the start of the page (0: none), so a page has
// the same bytes and the same capacity on the board and on this host.
//
// There is no lock here: callers lock the shared page around every sequence
// of calls. Nothing allocates.
//
//   alignas(8) static uint8_t buf[FD_ROUTE_PAGE_SIZE];
//   RTMPage *page = reinterpret_cast<RTMPage *>(buf);
//   rtm_InitPage(page, sizeof buf);
//   rtm_InitLine(page, RTM_KIND_ROUTE);
//   RTMShapePoint *wp;
//   rtm_SHPH_AppendPoint(page, x, y, nullptr, nullptr, nullptr, nullptr, "WP1", &wp);
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/navmaths/nv_position.h"
#include "kernel/utilities/qmx_status.h"

// ---- Status words of the whole route/track memory ------------------------
// Fatal for a caller that does not test them.
constexpr QMX_Status RTM_ERR_RANGE = 0x4001u;        // index, handle or segment out of range
constexpr QMX_Status RTM_ERR_KIND = 0x4002u;         // wrong line kind
constexpr QMX_Status RTM_ERR_ROOM = 0x4003u;         // no room
constexpr QMX_Status RTM_ERR_UNFORMATTED = 0x4004u;  // page state 0
constexpr QMX_Status RTM_ERR_STATE = 0x4005u;        // line creation on a page not in state 1
constexpr QMX_Status RTM_ERR_MAGIC = 0x4006u;        // not a page, or a bad state
constexpr QMX_Status RTM_ERR_PAIR = 0x4008u;         // output pair given by half
constexpr QMX_Status RTM_ERR_NO_HEADER = 0x4009u;    // track header missing
constexpr QMX_Status RTM_ERR_DIST_COEFF = 0x400Au;   // distance threshold above 20038300 m
constexpr QMX_Status RTM_ERR_ANGLE_COEFF = 0x400Bu;  // turn angle above 180 degrees
constexpr QMX_Status RTM_ERR_TIME_COEFF = 0x400Cu;   // negative time threshold
constexpr QMX_Status RTM_ERR_EMPTY_LINE = 0x400Du;   // handle operation on an empty line
constexpr QMX_Status RTM_ERR_LINKS = 0x4010u;        // first and last links disagree
// Tested by value.
constexpr QMX_Status RTM_EMPTY = 0x10004001u;             // line empty
constexpr QMX_Status RTM_HEADER_NOT_EMPTY = 0x10004002u;  // track header on a non-empty track
constexpr QMX_Status RTM_SEGMENT_CLOSED = 0x10004003u;    // current segment already closed
constexpr QMX_Status RTM_SEGMENT_OPEN = 0x10004004u;      // new segment while one is open
constexpr QMX_Status RTM_DROPPED_POINTS = 0x10004005u;    // stored, oldest point(s) dropped
constexpr QMX_Status RTM_DROPPED_SEGMENT = 0x10004006u;   // stored, oldest segment dropped
constexpr QMX_Status RTM_TOO_FAR = 0x10004007u;           // displacement above 163840 m
constexpr QMX_Status RTM_END_OF_SEGMENT = 0x10004008u;    // segment scan done
constexpr QMX_Status RTM_NOT_SEGMENT_START = 0x10004009u;
constexpr QMX_Status RTM_FILTERED = 0x1000400Au;        // point filtered out
constexpr QMX_Status RTM_CANDIDATE = 0x1000400Bu;       // first smoothing candidate
constexpr QMX_Status RTM_NEAR_CANDIDATE = 0x1000400Cu;  // too close to the candidate

// ---- Records -------------------------------------------------------------

constexpr uint32_t RTM_MAGIC = 0x30305452u;  // "RT00"

enum : uint32_t {
  RTM_STATE_UNFORMATTED = 0,
  RTM_STATE_FORMATTED = 1,
  RTM_STATE_LINE = 2,
};

enum : uint32_t {
  RTM_KIND_ROUTE = 1,
  RTM_KIND_MARKERS = 2,
  RTM_KIND_TRACK = 4,
  RTM_KIND_FIFO_TRACK = 5,  // drops its oldest points when full
};

// Three bytes 'N' in a time or a date mean "not known".
constexpr uint8_t RTM_UNKNOWN = 0x4E;

struct RTMTime {
  uint8_t hours, minutes, seconds;
};
struct RTMDate {
  uint8_t day, month, year;  // month 1-12, year 0-99
};
static_assert(sizeof(RTMTime) == 3 && sizeof(RTMDate) == 3);

struct RTMLine {
  uint32_t kind;
  uint16_t properties;  // the front end keeps the line colour in the top 4 bits
  char comment[20];     // 19 characters and a terminator; a track's name
  uint8_t spare[2];
  uint32_t first;  // first point node, or the track header
  uint32_t last;   // last point node, or the current track segment
  int16_t count;   // points (tracks: stored points plus segment starts)
  uint8_t spare2[2];
  uint32_t free;  // head of the node free list, or a track's next free byte
};
static_assert(sizeof(RTMLine) == 44);
static_assert(offsetof(RTMLine, comment) == 6 && offsetof(RTMLine, first) == 28);
static_assert(offsetof(RTMLine, count) == 36 && offsetof(RTMLine, free) == 40);

struct RTMPage {
  uint32_t size;       // buffer size given at formatting
  uint32_t freeBytes;  // bytes still available in the data area
  uint32_t magic;      // RTM_MAGIC
  uint32_t state;      // RTM_STATE_*
  RTMLine line;
  // the data area follows
};
static_assert(sizeof(RTMPage) == 60 && offsetof(RTMPage, line) == 16);
constexpr uint32_t RTM_HEADERS = sizeof(RTMPage);

// A point of a route or marker line; its address is the point handle.
struct RTMShapePoint {
  MeterPos position;
  uint8_t properties;  // route: waypoint flags; markers: symbol flags
  uint8_t spare;
  uint16_t attribute;  // markers: shape in the low bits, colour in the top 4
  char name[12];       // 11 characters and a terminator
  RTMTime time;
  RTMDate date;
  uint8_t spare2[2];
  uint32_t next, prev, freeLink;
};
static_assert(sizeof(RTMShapePoint) == 44);
static_assert(offsetof(RTMShapePoint, name) == 12 && offsetof(RTMShapePoint, time) == 24);
static_assert(offsetof(RTMShapePoint, date) == 27 && offsetof(RTMShapePoint, next) == 32);
constexpr uint32_t RTM_NODE_SIZE = sizeof(RTMShapePoint);

// ---- Page and line -------------------------------------------------------

// size <= 60 (or no buffer): 0x4003. Else size, free bytes size - 60,
// magic, state 1.
QMX_Status rtm_InitPage(RTMPage *page, uint32_t size);
// Needs magic (0x4006) and state 1 (0x4005); kind 1, 2, 4 or 5 (0x4002);
// 44 free bytes for a route or marker line, 148 for a track (0x4003).
// Route and marker lines cut the data area into nodes on the free list.
QMX_Status rtm_InitLine(RTMPage *page, uint32_t kind);
// rtm_InitPage, rtm_InitLine and rtm_SetPropertiesOfLine in turn, up to
// the first fatal status; the status of the last step taken.
QMX_Status rtm_FormatLinePage(RTMPage *page, uint32_t size, uint32_t kind, uint16_t properties);
// Marks the buffer as erased; rtm_IsPageScratched: *out 1 when the magic is
// 0 or all ones.
QMX_Status rtm_ScratchPage(RTMPage *page);
QMX_Status rtm_IsPageScratched(const RTMPage *page, int32_t *out);

// After the page check, any kind.
QMX_Status rtm_GetTypeOfLine(const RTMPage *page, uint32_t *kind);
QMX_Status rtm_GetCountOfLine(const RTMPage *page, int16_t *count);
QMX_Status rtm_GetPropertiesOfLine(const RTMPage *page, int16_t *properties);
QMX_Status rtm_SetPropertiesOfLine(RTMPage *page, uint16_t properties);
// out has room for 20 bytes; at most 19 characters are stored.
QMX_Status rtm_GetCommentOfLine(const RTMPage *page, char *out);
QMX_Status rtm_SetCommentOfLine(RTMPage *page, const char *comment);
// First or last node; 0x10004001 when the line is empty. The first needs
// a route or marker line; the last is read without the page check.
QMX_Status rtm_GetFirstOfLine(RTMPage *page, RTMShapePoint **out);
QMX_Status rtm_GetLastOfLine(RTMPage *page, RTMShapePoint **out);

// ---- Points of route and marker lines (0x4002 on other kinds) ------------

QMX_Status rtm_SHSI_GetPointHandle(RTMPage *page, int16_t index, RTMShapePoint **out);
QMX_Status rtm_SHPH_GetSequentialIndex(RTMPage *page, const RTMShapePoint *point, int16_t *index);
// Handle reads and writes: 0x400D on an empty line, 0x4001 for a handle
// that is not a node of the page. Each output may be null.
QMX_Status rtm_SHPH_GetPosition(RTMPage *page, const RTMShapePoint *point, MeterPos *out);
QMX_Status rtm_SHPH_SetPosition(RTMPage *page, RTMShapePoint *point, int32_t x, int32_t y);
QMX_Status rtm_SHPH_GetTimeDate(RTMPage *page, const RTMShapePoint *point, RTMTime *time, RTMDate *date);
// time and date: the three bytes packed low byte first.
QMX_Status rtm_SHPH_SetTimeDate(RTMPage *page, RTMShapePoint *point, uint32_t time, uint32_t date);
QMX_Status rtm_SHPH_GetProperties(RTMPage *page, const RTMShapePoint *point, uint8_t *props, uint16_t *attribute);
QMX_Status rtm_SHPH_SetProperties(RTMPage *page, RTMShapePoint *point, uint8_t props, uint16_t attribute);
// out has room for 12 bytes; at most 11 characters are stored.
QMX_Status rtm_SHPH_GetComment(RTMPage *page, const RTMShapePoint *point, char *out);
QMX_Status rtm_SHPH_SetComment(RTMPage *page, RTMShapePoint *point, const char *name);
// Null at the ends of the line.
QMX_Status rtm_SHPH_GetNext(RTMPage *page, const RTMShapePoint *point, RTMShapePoint **out);
QMX_Status rtm_SHPH_GetPrev(RTMPage *page, const RTMShapePoint *point, RTMShapePoint **out);

// By 0-based index: 0x4001 when index is outside the line.
QMX_Status rtm_SHSI_GetPosition(RTMPage *page, int16_t index, MeterPos *out);
QMX_Status rtm_SHSI_SetPosition(RTMPage *page, int16_t index, int32_t x, int32_t y);
QMX_Status rtm_SHSI_GetProperties(RTMPage *page, int16_t index, uint8_t *props, uint16_t *attribute);
QMX_Status rtm_SHSI_SetProperties(RTMPage *page, int16_t index, uint8_t props, uint16_t attribute);

// Appends a node after the last one (0x4003 when fewer than 44 bytes are
// free). date, time, props, attribute, name and out may be null: a missing
// time or date keeps the node's bytes, props and attribute become 0, the
// name empty.
QMX_Status rtm_SHPH_AppendPoint(RTMPage *page, int32_t x, int32_t y, const RTMDate *date, const RTMTime *time,
                                const uint8_t *props, const uint16_t *attribute, const char *name, RTMShapePoint **out);
// Inserts before the node at index (index = count appends); 0x4001 when
// index is outside 0..count.
QMX_Status rtm_SHPH_InsertPoint(RTMPage *page, int16_t index, int32_t x, int32_t y, const RTMDate *date,
                                const RTMTime *time, const uint8_t *props, const uint16_t *attribute, const char *name,
                                RTMShapePoint **out);
// Removes the last node (0x10004001 when empty) or the node at index
// (0x4001 outside the line) and returns its fields; each output may be
// null, name has room for 12 bytes.
QMX_Status rtm_SHPH_CutPoint(RTMPage *page, MeterPos *position, RTMDate *date, RTMTime *time, uint8_t *props,
                             uint16_t *attribute, char *name);
QMX_Status rtm_SHPH_RemovePoint(RTMPage *page, int16_t index, MeterPos *position, RTMDate *date, RTMTime *time,
                                uint8_t *props, uint16_t *attribute, char *name);
// Reverses the order of the line; 0x10004001 when empty.
QMX_Status rtm_SHPH_ReverseLine(RTMPage *page);

// ---- Checks shared by the whole layer --------------------------------------

// Magic not "RT00": 0x4006; state 0 (or no buffer): 0x4004; state 2
// passes; any other state 0x4006.
QMX_Status rtm_SUB_CheckPage(const RTMPage *page);
// The page check, then the line kind must be a or b (0: none), else 0x4002.
QMX_Status rtm_SUB_GetCheckPageContent(RTMPage *page, RTMLine **line, uint32_t a, uint32_t b);
// First and last both set or both none, else 0x4010.
QMX_Status rtm_SUB_CheckLinksAccordance(const RTMLine *line);
