// The messages of the chart drawing task: the drawing request DrwData that
// the front end puts on DRAWCH and the chart-drawn notice the task posts on
// MERGE.
//
// Doubles in both are stored most significant 32-bit word first, each word
// in the machine's order (DrchDouble).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// A double as queue messages hold it.
struct DrchDouble {
  uint32_t hi;
  uint32_t lo;
};
static_assert(sizeof(DrchDouble) == 8);

inline double drch_GetDouble(const DrchDouble &d)
{
  uint64_t bits = (static_cast<uint64_t>(d.hi) << 32) | d.lo;
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

inline void drch_PutDouble(DrchDouble *d, double v)
{
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  d->hi = static_cast<uint32_t>(bits >> 32);
  d->lo = static_cast<uint32_t>(bits);
}

// Commands of a request; the task itself writes 'N' for "nothing pending".
enum : uint8_t {
  DRCH_CMD_DRAW = 'A',
  DRCH_CMD_REFRESH_TC = 'R',
  DRCH_CMD_STOP = 'S',
  DRCH_CMD_FAST_ZOOM = 'Z',
  DRCH_CMD_NONE = 'N',
};

enum { DRCH_USER_GROUPS = 25, DRCH_ROT_STATE_BYTES = 72, DRCH_ROT_CONTEXT_BYTES = 104 };

// The 364-byte payload of a drawing request. An 'R' request fills only the
// command, the zoom range, the date, the time and the time offset; an 'S'
// request only the command.
struct DrwData {
  uint8_t command;
  uint8_t reserved1[3];
  DrchDouble zoomRange;                        // range of the view, nautical miles
  int32_t viewX, viewY;                        // the front end's view point (not read)
  uint8_t rotState[DRCH_ROT_STATE_BYTES];      // the front end's rotation state
  uint8_t rotContext[DRCH_ROT_CONTEXT_BYTES];  // its chart rotation context
  uint8_t reserved2[8];
  uint8_t depthUnit;
  uint8_t depthContour;
  uint8_t safetyContour;
  uint8_t displayMode;  // 2 the dark scheme
  uint8_t presentation;
  uint8_t reserved3[3];
  int32_t lightSectors;
  uint8_t chartDetail;  // 1 basic, 2 full, 3 user selection
  uint8_t reserved4[3];
  int32_t largeSymbols;     // 2 on
  uint8_t dynamicContours;  // 0 none, 1-5
  uint8_t reserved5[7];
  int32_t userGroups[DRCH_USER_GROUPS];
  uint8_t reserved6[4];
  DrchDouble maxRotRange;
  int32_t photoMode;  // 1 off, 2 over land, 3 everywhere
  uint8_t letterL;    // 'L' (not read)
  uint8_t reserved7[3];
  int32_t date;
  int32_t time;  // HHMMSS
  int32_t timeOffset;
};
static_assert(sizeof(DrwData) == 364, "DRAWCH payload is 364 bytes");
static_assert(offsetof(DrwData, zoomRange) == 4);
static_assert(offsetof(DrwData, rotState) == 20);
static_assert(offsetof(DrwData, rotContext) == 92);
static_assert(offsetof(DrwData, depthUnit) == 204);
static_assert(offsetof(DrwData, presentation) == 208);
static_assert(offsetof(DrwData, lightSectors) == 212);
static_assert(offsetof(DrwData, chartDetail) == 216);
static_assert(offsetof(DrwData, largeSymbols) == 220);
static_assert(offsetof(DrwData, dynamicContours) == 224);
static_assert(offsetof(DrwData, userGroups) == 232);
static_assert(offsetof(DrwData, maxRotRange) == 336);
static_assert(offsetof(DrwData, photoMode) == 344);
static_assert(offsetof(DrwData, letterL) == 348);
static_assert(offsetof(DrwData, date) == 352);
static_assert(offsetof(DrwData, time) == 356);
static_assert(offsetof(DrwData, timeOffset) == 360);

// The rotation angle inside the rotation state (payload offset 44).
enum { DRCH_ROT_ANGLE_OFFSET = 44 - 20 };

// A DRAWCH message: message type 1, then the payload.
struct DrwMessage {
  uint32_t type;
  DrwData data;
};
static_assert(sizeof(DrwMessage) == 4 + 364);

// Codes of the chart-drawn notice.
enum : uint8_t { DRCH_PICTURE_COMPLETE = 85, DRCH_PICTURE_PARTIAL = 170 };

// The MERGE message: type 1, then the 8-byte notice.
struct DrchNotice {
  uint32_t type;
  uint8_t code;  // 85 complete, 170 intermediate picture
  uint8_t reserved[3];
  int32_t slot;  // fast-zoom slot, always 0
};
static_assert(sizeof(DrchNotice) == 4 + 8, "MERGE payload is 8 bytes");

// The rotation angle a request carries (degrees, as the front end keeps it).
inline double drch_AngleOfRequest(const DrwData &d)
{
  DrchDouble angle;
  std::memcpy(&angle, d.rotState + DRCH_ROT_ANGLE_OFFSET, sizeof angle);
  return drch_GetDouble(angle);
}
