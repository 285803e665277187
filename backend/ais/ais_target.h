// The AIS target record, the target table and the status words of the AIS
// decoder. One table lives in each NMEA page; its owner holds the page lock
// around every call that touches it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "backend/nmea/nm_db.h"  // NmeaDouble: doubles as our records store them
#include "kernel/utilities/qmx_status.h"

// ---- Status words of the AIS decoder (all non-fatal except AIS_NULL_LINE,
//      which no caller ever provokes) --------------------------------------

enum : QMX_Status {
  AIS_NOT_UPDATED = 0x10000801u,   // a merge copied no field group
  AIS_MALFORMED = 0x10000804u,     // framing, unknown kind, too many fields
  AIS_BAD_CHECKSUM = 0x10000805u,  // checksum wrong (after the '?' repair)
  AIS_NO_CHECKSUM = 0x10000806u,   // no checksum: inside the check only
  AIS_BAD_FIELD = 0x10000830u,     // a VDM/VDO field wrong, or no message read
  AIS_NULL_LINE = 0x801u,          // null line / kind outside 1-4
};

// Kind of an AIS sentence as the check finds it; 0 before a check.
enum enCode_ais : int32_t {
  AIS_CODE_NONE = 0,
  AIS_CODE_ABM = 1,
  AIS_CODE_BBM = 2,
  AIS_CODE_VDM = 3,
  AIS_CODE_VDO = 4,
};

enum enNavStatus : int32_t { AIS_NAVSTATUS_NOT_DEFINED = 15 };
enum enPosAccuracy : int32_t { AIS_ACCURACY_LOW = 0, AIS_ACCURACY_HIGH = 1 };
enum enShipType : uint8_t { AIS_SHIPTYPE_NOT_AVAILABLE = 0 };

enum {
  AIS_NAME_SIZE = 21,         // 20 characters and the NUL
  AIS_CALLSIGN_SIZE = 8,      // 7 characters and the NUL
  AIS_DESTINATION_SIZE = 21,  // 20 characters and the NUL
};

// One AIS target. A field whose validity word is 0 keeps its last value;
// cpa and tcpa are 0 until the first computation, which sets cpaValid.
struct aisTargetINFO {
  uint32_t inUse;             // 1: the entry holds a target
  uint32_t mmsi;              // 30 bits as received
  uint8_t lastMsg;            // type of the last accepted message
  uint8_t cpaValid;           // 1 once cpa and tcpa were computed
  enNavStatus navStatus;      // 0-15 as received
  NmeaDouble rot;             // degrees per minute, positive to starboard
  uint32_t rotSet;            // 1 once rot received a value
  NmeaDouble sog;             // knots; -1.0 initially
  enPosAccuracy posAccuracy;  // 1 high, 0 low
  NmeaDouble latitude;        // degrees, north positive
  NmeaDouble longitude;       // degrees, east positive
  NmeaDouble cog;             // degrees; 360.0 initially
  int32_t trueHeading;        // degrees 0-359
  uint8_t utcSec;             // 0-59
  int32_t altitude;           // metres 0-4094 (SAR aircraft)
  char name[AIS_NAME_SIZE];
  enShipType shipType;  // 1-99
  int32_t dimA;         // metres to the bow, 0-511
  int32_t dimB;         // to the stern, 0-511
  int32_t dimC;         // to port, 0-63
  int32_t dimD;         // to starboard, 0-63
  uint32_t imo;         // 1-999999999
  char callSign[AIS_CALLSIGN_SIZE];
  int32_t etaDate;  // day*10000 + month*100
  int32_t etaTime;  // hour*10000 + minute*100
  char destination[AIS_DESTINATION_SIZE];
  NmeaDouble draught;  // metres
  NmeaDouble cpa;      // nautical miles
  NmeaDouble tcpa;     // minutes

  // Validity words: 1 valid, 0 not available.
  uint32_t mmsiValid;
  uint32_t lastMsgValid;
  uint32_t navStatusValid;
  uint32_t rotValid;  // rot and rotSet
  uint32_t sogValid;
  uint32_t cogValid;
  uint32_t posAccuracyValid;
  uint32_t positionValid;  // latitude and longitude
  uint32_t shipTypeValid;
  uint32_t dimensionValid;  // dimA-dimD
  uint32_t trueHeadingValid;
  uint32_t utcSecValid;
  uint32_t altitudeValid;
  uint32_t nameValid;
  uint32_t imoValid;
  uint32_t destinationValid;
  uint32_t etaValid;  // etaDate and etaTime
  uint32_t callSignValid;
  uint32_t draughtValid;
};
static_assert(offsetof(aisTargetINFO, lastMsg) == 8);
static_assert(offsetof(aisTargetINFO, cpaValid) == 9);
static_assert(offsetof(aisTargetINFO, navStatus) == 12);
static_assert(offsetof(aisTargetINFO, rot) == 16);
static_assert(offsetof(aisTargetINFO, sog) == 28);
static_assert(offsetof(aisTargetINFO, latitude) == 40);
static_assert(offsetof(aisTargetINFO, trueHeading) == 64);
static_assert(offsetof(aisTargetINFO, utcSec) == 68);
static_assert(offsetof(aisTargetINFO, name) == 76);
static_assert(offsetof(aisTargetINFO, shipType) == 97);
static_assert(offsetof(aisTargetINFO, dimA) == 100);
static_assert(offsetof(aisTargetINFO, callSign) == 120);
static_assert(offsetof(aisTargetINFO, destination) == 136);
static_assert(offsetof(aisTargetINFO, draught) == 160);
static_assert(offsetof(aisTargetINFO, tcpa) == 176);
static_assert(offsetof(aisTargetINFO, mmsiValid) == 184);
static_assert(offsetof(aisTargetINFO, draughtValid) == 256);
static_assert(sizeof(aisTargetINFO) == 260);

enum { NUM_TARGETS = 150 };

// One entry of the table: the target and the tick of its last update.
struct AisTargetEntry {
  aisTargetINFO info;
  uint32_t updateTick;
};
static_assert(sizeof(AisTargetEntry) == 264);

// The target table. Targets occupy entries 0 to targetCount-1 (inUse 1);
// the entry behind them, if any, has inUse 0. At most one entry with
// mmsiValid 1 holds a given MMSI.
struct AISPOOL {
  AisTargetEntry target[NUM_TARGETS];
  uint32_t targetCount;
};
static_assert(sizeof(AISPOOL) == 150 * 264 + 4);
