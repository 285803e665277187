// Station records of the harmonic method read from their bytes into the
// engine's units: heights in millimetres, speeds in thousandths of a knot,
// times in seconds, ratios and phases in 16.16.
#pragma once

#include <cstdint>

#include "chart/ports/sx_context.h"
#include "kernel/utilities/qmx_status.h"
#include "tides/prediction/tc_bridge.h"

enum : QMX_Status {
  TC_OK = 0x80000000u,
  TC_BAD_DATE = 0x10021u,
  TC_DATE_TOO_EARLY = 0x1001001Eu,
  TC_DATE_TOO_LATE = 0x1001001Eu,  // beyond the tables or 32-bit seconds (same word)
  TC_STEP_ZERO = 0x10024u,
  TC_NO_DATA = 0x10010017u,
  TC_NO_CURRENT_ITEM = 0x10011u,
  TC_BAD_FORMAT = 0x1001Fu,
  TC_TOO_MANY_CONSTITUENTS = 0x1001Eu,
  TC_WRONG_REFERENCE = 0x10023u,
  TC_BAD_EVENT = 0x1001Du,
};

// The missing-value mark: a double whose eight bytes are all 0xFF.
double tc_MissingValue();
bool IsNaF(double value);
// Little-endian IEEE single at p; the missing-value mark for the bytes
// FF FF FF FF and any unbiased exponent outside -32..+32 (exponent field 0
// reads as 0.0).
double tc_ReadFloat(const uint8_t *p);
int32_t tc_ToFixed(double x);
// True when v converts to an int32_t (card values are checked before they
// are converted: a value beyond the range is bad data).
inline bool tc_FitsInt(double v) { return v > -2147483648.0 && v < 2147483647.0; }

// A harmonic station loaded for one call: the reference component(s) and,
// for a subordinate station, its corrections.
struct TcStationRecord {
  int32_t meridian;      // the station's own time meridian, seconds
  int32_t ref_meridian;  // the reference station's (equal for a reference)
  int32_t local_offset;  // the user's offset from UTC, seconds
  int subordinate;       // non-zero: corrections below apply
  double mean;           // reference mean level, engine units as a double
  double heights[4];
  // Subordinate tide values as read (times in minutes, heights in metres
  // or feet of the reference), each possibly the missing-value mark.
  double hw_time, hw_ratio, hw_height, lw_time, lw_ratio, lw_height;
  // Subordinate current values: time differences in seconds, ratios and
  // directions in degrees as read (possibly missing).
  double slack_flood_time, flood_time, slack_ebb_time, ebb_time, flood_ratio, ebb_ratio;
  double flood_direction, ebb_direction;
  uint16_t format;  // the reference record's format word
  TcPrimaryTide tide;
  TcSecondaryTide secondary_tide;
  TcPrimaryCurrent current;  // a reversing current, or a rotary current's first component
  TcPrimaryCurrent minor;    // a rotary current's second component
  TcPrimaryRotary rotary;
  TcSecondaryCurrent secondary_current;
  TcTerm terms[2 * TC_MAX_TERMS];  // first component's terms, then the second's
};

void tc_InitGlobalsStruct(TcStationRecord *record, int32_t local_offset);

// Loads a harmonic tide station. For a reference station `sub` is null;
// for a subordinate station `sub` holds its record and `ref` the record of
// its reference station (whose format must name the harmonic method 0).
QMX_Status tc_NOAATideRecordLoad(TcStationRecord *record, const uint8_t *ref, uint32_t ref_length, uint16_t ref_format,
                                 const uint8_t *sub, uint32_t sub_length);
// The same for a current station: reversing, square-root (unit code 2) and
// rotary (current kind 0x08 north/east, 0x0C along/across the flood
// direction); a rotary record holds both components.
QMX_Status tc_NOAACurrentRecordLoad(TcStationRecord *record, const uint8_t *ref, uint32_t ref_length,
                                    uint16_t ref_format, const uint8_t *sub, uint32_t sub_length);

// Loading from the port database: the station of the item's service entry,
// and for a subordinate station (reference entry non-zero) its reference
// station. The records pass through the context's record buffer; on
// success *format is the format word of the record whose constants were
// loaded (the reference's for a subordinate station).
QMX_Status tc_NOAATideDataLoad(TcStationRecord *record, SerrindexContext *ctx, int32_t item, uint32_t entry,
                               uint32_t reference, uint32_t length, uint16_t *format);
QMX_Status tc_NOAACurrentDataLoad(TcStationRecord *record, SerrindexContext *ctx, int32_t item, uint32_t entry,
                                  uint32_t reference, uint32_t length, uint16_t *format);
// The database's global constituent data (common data entry 0, three
// words) into the context.
QMX_Status tc_GetGlobalCommonConstituents(SerrindexContext *ctx);

// A subordinate tide station whose six values are all present.
bool tc_TideSubordinateComplete(const TcStationRecord *record);
bool tc_CurrentSubordinateComplete(const TcStationRecord *record);
