// The settings record ConstDB: 1244 bytes at fixed offsets,
// the data of shared page 11, written byte for byte into the first flash
// backup block. The record is a plain byte image: every field is read and
// written at its offset (little-endian words; a double most significant
// 32-bit word first, each word little-endian), never through the host's
// alignment. Reserved and padding bytes keep what the image holds.
//
// Every setting goes through its accessor (fe_PCONST_ and the block
// families). Fields without an accessor (backlight 0x4D8, trip block,
// local time offset 0x01C, angle sub-mode 0x06C, fishfinder block) are read
// and written with the cdb_ helpers at the CDB_ offsets.
//
//   ConstDB *db = fe_GetFrontendDB()->constDB;
//   if (fe_PCONST_GetDepthUnit(db) == 2) ...           // feet
//   fe_PCONST_SetMDistUnit(db, 2); fe_FlashBackup(0);  // a change that must survive
//   uint32_t level = cdb_GetU32(db, CDB_BACKLIGHT);
#pragma once

#include <cstdint>

#include "kernel/navmaths/nv_position.h"
#include "kernel/utilities/qmx_status.h"

// Defines the byte layout of the settings record and the functions that work on it. A caller gets
// the record pointer, then uses a named accessor or, for a field that has none, a cdb_ helper with
// a CDB_ offset. Grouped settings take one more step: an accessor returns a block pointer, and the
// functions of that block type take it. The offsets are a storage format, since the same bytes go
// to flash, so moving or resizing a field changes how saved data is read. Plain setters change
// just the record, and a change that must last needs a backup request afterwards.
struct FrontEndDB;

// Equals 0x4DC, the end of the last word, the backlight at 0x4D8. A field added behind it needs a
// larger size, and the shared page size must then change too, as fe_constdb.cpp asserts that they
// match.
inline constexpr uint32_t CONSTDB_SIZE = 1244;
// Spans 0x3EC to 0x4AC, exactly the room between CDB_FISHFINDER and CDB_RECENT_SELECTION.
inline constexpr uint32_t FISHFINDER_DB_SIZE = 192;

// A bare byte array on purpose: real members would bring in padding and host byte order, and many
// doubles here start at offsets that are not multiples of 8.
struct ConstDB {
  uint8_t bytes[CONSTDB_SIZE];
};
// The size check guards the stored format; the alignment of 1 is what lets a ConstDB pointer refer
// to any byte address.
static_assert(sizeof(ConstDB) == CONSTDB_SIZE && alignof(ConstDB) == 1);

// The record of page 11 (QMXPage_ConstPageID).
ConstDB *fe_GetConstDB(void);

// Field offsets.
inline constexpr uint32_t CDB_LANGUAGE = 0x000;
// First of four doubles in a row, 0x004 to 0x023. Each takes eight bytes and must go through the
// double helpers because of its word order.
inline constexpr uint32_t CDB_MAGVAR = 0x004;
inline constexpr uint32_t CDB_BOAT_SPEED = 0x00C;
inline constexpr uint32_t CDB_ENGINE_POWER = 0x014;
inline constexpr uint32_t CDB_LOCAL_TIME_OFFSET = 0x01C;  // double HHMMSS
inline constexpr uint32_t CDB_START_X = 0x024;
inline constexpr uint32_t CDB_START_Y = 0x028;
// This byte and the next share one 32-bit slot; 0x02E and 0x02F are padding and keep their
// content.
inline constexpr uint32_t CDB_SAFETY_CONTOUR = 0x02C;  // uint8
inline constexpr uint32_t CDB_DEPTH_CONTOUR = 0x02D;   // uint8
inline constexpr uint32_t CDB_LIGHT_SECTORS = 0x030;
inline constexpr uint32_t CDB_USER_LIGHT_SEC = 0x034;
inline constexpr uint32_t CDB_HIGHWAYS = 0x038;
inline constexpr uint32_t CDB_OTHER_ROADS = 0x03C;
inline constexpr uint32_t CDB_NAMES = 0x040;
inline constexpr uint32_t CDB_SPOT_SOUNDINGS = 0x044;
inline constexpr uint32_t CDB_MARKERS_DISP = 0x048;
inline constexpr uint32_t CDB_CHART_DETAIL = 0x04C;
inline constexpr uint32_t CDB_ROAD_NAMES = 0x050;
inline constexpr uint32_t CDB_CITY_NAMES = 0x054;
inline constexpr uint32_t CDB_SCREEN_AMP = 0x058;
inline constexpr uint32_t CDB_OVERZOOM = 0x05C;
inline constexpr uint32_t CDB_DEPTH_CONT_ON_FLY = 0x060;
inline constexpr uint32_t CDB_PRESENTATION = 0x064;
inline constexpr uint32_t CDB_TIME_MODE = 0x068;
// Sits in front of the angle mode, not behind it, and is a separate word: setting the mode leaves
// it as it was.
inline constexpr uint32_t CDB_ANGLE_SUBMODE = 0x06C;
inline constexpr uint32_t CDB_ANGLE_MODE = 0x070;
inline constexpr uint32_t CDB_TRACK_STATUS = 0x074;
inline constexpr uint32_t CDB_DIST_UNIT = 0x078;
inline constexpr uint32_t CDB_DEPTH_UNIT = 0x07C;
inline constexpr uint32_t CDB_FLUID_UNIT = 0x080;
inline constexpr uint32_t CDB_SPEED_UNIT = 0x084;
inline constexpr uint32_t CDB_TEMP_UNIT = 0x088;
// The trip block starts with four doubles up to 0x0AB, then has seven 32-bit words up to 0x0C7.
// Use the helper of the right width, since the offsets carry no type.
inline constexpr uint32_t CDB_TRIP_TOTAL = 0x08C;      // double
inline constexpr uint32_t CDB_TRIP_DISTANCE = 0x094;   // double
inline constexpr uint32_t CDB_TRIP_AVG_SPEED = 0x09C;  // double
inline constexpr uint32_t CDB_TRIP_MAX_SPEED = 0x0A4;  // double
inline constexpr uint32_t CDB_TRIP_LEG_TIME = 0x0AC;
inline constexpr uint32_t CDB_TRIP_TIME = 0x0B0;
inline constexpr uint32_t CDB_TRIP_RUNNING = 0x0B4;
inline constexpr uint32_t CDB_TRIP_ROLLBACKS = 0x0B8;
inline constexpr uint32_t CDB_TRIP_ROLLBACK_SEEN = 0x0BC;
inline constexpr uint32_t CDB_TRIP_LAST_SAMPLE = 0x0C0;
inline constexpr uint32_t CDB_TRIP_SAMPLES = 0x0C4;
// Both filter blocks are 8 bytes long, with the value at block offset 4, so 0x0CC here and 0x0D4
// for the speed filter.
inline constexpr uint32_t CDB_HEAD_FILTER = 0x0C8;   // block: uint32 on/off, int32 value
inline constexpr uint32_t CDB_SPEED_FILTER = 0x0D0;  // block: uint32 on/off, int32 value
// 20 bytes: the switch at 0x0D8, latitude at 0x0DC and longitude at 0x0E4, ending where the
// tracking block starts at 0x0EC.
inline constexpr uint32_t CDB_CALIB = 0x0D8;         // block: uint32 on/off, double lat, double lon
// 16 bytes: mode at 0x0EC, time at 0x0F0 and distance at 0x0F4. Time and distance have their own
// places, so changing the mode loses neither.
inline constexpr uint32_t CDB_TRACKING = 0x0EC;      // block: uint32 mode, int32 time, double distance
inline constexpr uint32_t CDB_ITEM_TO_COLOR = 0x0FC;
inline constexpr uint32_t CDB_EDIT_COLOR = 0x100;  // uint16 colours from here to 0x11E
// An unused slot within the run of 16-bit colours; it keeps the sea colour at 0x104.
inline constexpr uint32_t CDB_RESERVED_102 = 0x102;
inline constexpr uint32_t CDB_SEA_COLOR = 0x104;
inline constexpr uint32_t CDB_COAST_COLOR = 0x106;
inline constexpr uint32_t CDB_GEO_NAMES_COLOR = 0x108;
inline constexpr uint32_t CDB_MAP_CONT_COLOR = 0x10A;
inline constexpr uint32_t CDB_SHIP_CURS_COLOR = 0x10C;
inline constexpr uint32_t CDB_MAN_CURS_COLOR = 0x10E;
inline constexpr uint32_t CDB_HIGHWAYS_COLOR = 0x110;
inline constexpr uint32_t CDB_OTHER_ROADS_COLOR = 0x112;
inline constexpr uint32_t CDB_ROUTE_COLOR = 0x114;
inline constexpr uint32_t CDB_TRACK_COLOR = 0x116;
inline constexpr uint32_t CDB_DEFAULT_TRACK_COLOR = 0x118;
inline constexpr uint32_t CDB_MARKER_COLOR = 0x11A;
inline constexpr uint32_t CDB_MARINE_ICON_COLOR = 0x11C;
inline constexpr uint32_t CDB_PORT_SERV_ICON_COLOR = 0x11E;
inline constexpr uint32_t CDB_DISP_MODE = 0x120;
inline constexpr uint32_t CDB_GPS_MODE = 0x124;
// 20 bytes: the switch at 0x128, the maximum range at 0x12C and the user range at 0x134.
inline constexpr uint32_t CDB_ROTATION = 0x128;    // block: uint32 on/off, double max, double user
// The 12 bytes include the NUL, which leaves 11 characters for the name.
inline constexpr uint32_t CDB_CHART_NAME = 0x13C;  // 12 bytes
inline constexpr uint32_t CDB_TWD = 0x148;
inline constexpr uint32_t CDB_RESERVED_14C = 0x14C;
// Four 16-bit slots fill 0x150 to 0x157, with the matching count right behind them; the tracks
// below repeat the pattern.
inline constexpr uint32_t CDB_NEWEST_MARKERS = 0x150;  // 4 x uint16
inline constexpr uint32_t CDB_NR_NEWEST_MARKERS = 0x158;
inline constexpr uint32_t CDB_NEWEST_TRACKS = 0x15C;  // 4 x int16
inline constexpr uint32_t CDB_NR_NEWEST_TRACKS = 0x164;
inline constexpr uint32_t CDB_LOCK_MODE = 0x168;
inline constexpr uint32_t CDB_WELCOME = 0x16C;       // 16 bytes
inline constexpr uint32_t CDB_NEWEST_PORTS = 0x17C;  // 244 bytes (NewestGPListRec)
// One bit for each page, with page 0 in the lowest bit, so 32 pages fit in the word.
inline constexpr uint32_t CDB_PAGE_MASK = 0x270;
// Start of the whole tag area and equal to CDB_TAG_LANG. Nine pairs take 18 bytes and end at
// 0x286.
inline constexpr uint32_t CDB_TAGS = 0x274;  // nine pairs of uint8 tags
inline constexpr uint32_t CDB_TAG_LANG = 0x274;
inline constexpr uint32_t CDB_TAG_DEPTH_CONT = 0x276;
inline constexpr uint32_t CDB_TAG_SAFETY_CONT = 0x278;
inline constexpr uint32_t CDB_TAG_DISPLAY_MODE = 0x27A;
inline constexpr uint32_t CDB_TAG_TRACKING_MODE = 0x27C;
inline constexpr uint32_t CDB_TAG_3D_TEXTURE = 0x27E;
inline constexpr uint32_t CDB_TAG_SAT_OVERLAY = 0x280;
inline constexpr uint32_t CDB_TAG_OTHER_GPS = 0x282;
inline constexpr uint32_t CDB_TAG_ANCHOR_ALARM = 0x284;
// Two bytes that bring the next block to 0x288, a multiple of 4.
inline constexpr uint32_t CDB_RESERVED_286 = 0x286;
// 12 bytes: the switch at 0x288 and the limit as a double at 0x28C.
inline constexpr uint32_t CDB_XTD_LIMIT = 0x288;  // block: uint32 on/off, double limit
inline constexpr uint32_t CDB_NORMAL_SHUTDOWN = 0x294;
inline constexpr uint32_t CDB_SHIP_ICON = 0x298;  // uint8
inline constexpr uint32_t CDB_OLD_EYES = 0x29C;
inline constexpr uint32_t CDB_AERIAL_PHOTOS = 0x2A0;
// Three sets of 25 ticks lie back to back, 100 bytes (0x64) each: 0x2A4, 0x308 and 0x36C, ending
// at the IP address at 0x3D0.
inline constexpr uint32_t CDB_CD_USER_TICKS = 0x2A4;  // 25 x int32
inline constexpr uint32_t CDB_CD_STD_TICKS = 0x308;
inline constexpr uint32_t CDB_CD_ALL_TICKS = 0x36C;
// Single bytes in reading order, so the address must not be handled as one 32-bit number without
// regard to byte order.
inline constexpr uint32_t CDB_IP_ADDRESS = 0x3D0;  // 4 x uint8, first byte first
inline constexpr uint32_t CDB_NET_MODE = 0x3D4;
inline constexpr uint32_t CDB_3D_TEXTURE = 0x3D8;
inline constexpr uint32_t CDB_3D_NAMES = 0x3DC;
inline constexpr uint32_t CDB_3D_NAVAIDS = 0x3E0;
// A different word from CDB_3D_NAMES: that one is the display status, this one the option, and
// writing one leaves the other alone.
inline constexpr uint32_t CDB_3D_NAMES_OPTION = 0x3E4;
inline constexpr uint32_t CDB_3D_NAVAIDS_OPTION = 0x3E8;
inline constexpr uint32_t CDB_FISHFINDER = 0x3EC;        // FishFinderDBase, 192 bytes
inline constexpr uint32_t CDB_RECENT_SELECTION = 0x4AC;  // block of four uint32
// Deliberately equal to CDB_RECENT_SELECTION: this is the first of the four words of that block,
// which runs on to 0x4BB.
inline constexpr uint32_t CDB_PREV_FF_STATUS = 0x4AC;
inline constexpr uint32_t CDB_PREV_ZIRCONEL = 0x4B0;
inline constexpr uint32_t CDB_RECENT_ONE = 0x4B4;
inline constexpr uint32_t CDB_PAGE23_POSITION = 0x4B8;
inline constexpr uint32_t CDB_AIS_ON = 0x4BC;
inline constexpr uint32_t CDB_AIS_CPA_ON = 0x4C0;
inline constexpr uint32_t CDB_AIS_TCPA_ON = 0x4C4;
// The two AIS doubles follow their on/off words, so a limit keeps its value while its check is
// switched off.
inline constexpr uint32_t CDB_AIS_CPA = 0x4C8;   // double
inline constexpr uint32_t CDB_AIS_TCPA = 0x4D0;  // double
// The last word of the record, ending at byte 1243.
inline constexpr uint32_t CDB_BACKLIGHT = 0x4D8;

// Offsets inside the fishfinder block FishFinderDBase (add CDB_FISHFINDER
// for the record offset).
inline constexpr uint32_t FFDB_GAIN_MODE = 0x00;
// FFDB_ offsets count from the start of the fishfinder block, so the gain is at record offset
// 0x3EC + 0x04 = 0x3F0. Passing the bare 0x04 to a cdb_ helper would hit the magnetic variation
// instead.
inline constexpr uint32_t FFDB_GAIN = 0x04;
inline constexpr uint32_t FFDB_PRESET_GAIN = 0x08;
inline constexpr uint32_t FFDB_COLOR_LINE = 0x0C;
inline constexpr uint32_t FFDB_RANGE_MODE = 0x10;
// The range start and end are eight bytes apart, not four like the words before them; the keel and
// temperature offsets at 0x80 and 0x88 have the same spacing.
inline constexpr uint32_t FFDB_RANGE_START = 0x14;
inline constexpr uint32_t FFDB_RANGE_END = 0x1C;
inline constexpr uint32_t FFDB_UPPER_LIMIT_INDEX = 0x24;
inline constexpr uint32_t FFDB_LOWER_LIMIT_INDEX = 0x28;
inline constexpr uint32_t FFDB_CHART_SPEED = 0x2C;
inline constexpr uint32_t FFDB_CURSOR_MODE = 0x30;
inline constexpr uint32_t FFDB_DISPLAY_MODE = 0x34;
inline constexpr uint32_t FFDB_NOISE_FILTER = 0x38;
inline constexpr uint32_t FFDB_CLUTTER = 0x3C;
inline constexpr uint32_t FFDB_DEPTH_CLUTTER = 0x40;
inline constexpr uint32_t FFDB_PING_MODE = 0x44;
inline constexpr uint32_t FFDB_PING_RATE = 0x48;
inline constexpr uint32_t FFDB_TX_MODE = 0x4C;
inline constexpr uint32_t FFDB_TX_PARAM0 = 0x50;
inline constexpr uint32_t FFDB_TX_PARAM1 = 0x54;
inline constexpr uint32_t FFDB_RESERVED_58 = 0x58;
inline constexpr uint32_t FFDB_FISH_SYMBOL = 0x5C;
inline constexpr uint32_t FFDB_FISH_ALARM = 0x60;
inline constexpr uint32_t FFDB_SHALLOW_ALARM = 0x64;
inline constexpr uint32_t FFDB_DEEP_ALARM = 0x68;
inline constexpr uint32_t FFDB_KEEL_MODE = 0x6C;
inline constexpr uint32_t FFDB_TEMP_OFFSET_OFF = 0x70;
inline constexpr uint32_t FFDB_FISH_ALARM_TYPE = 0x74;
inline constexpr uint32_t FFDB_SHALLOW_LIMIT = 0x78;
inline constexpr uint32_t FFDB_DEEP_LIMIT = 0x7C;
inline constexpr uint32_t FFDB_KEEL_OFFSET = 0x80;
inline constexpr uint32_t FFDB_TEMP_OFFSET = 0x88;
inline constexpr uint32_t FFDB_WATER_TYPE = 0x90;
inline constexpr uint32_t FFDB_SIMULATION_OFF = 0x94;
inline constexpr uint32_t FFDB_RESTORE_CHOICE = 0x98;
inline constexpr uint32_t FFDB_RESTORE_DONE = 0x9C;
inline constexpr uint32_t FFDB_RESERVED_A0 = 0xA0;
inline constexpr uint32_t FFDB_RESERVED_A4 = 0xA4;
inline constexpr uint32_t FFDB_RESERVED_A8 = 0xA8;
inline constexpr uint32_t FFDB_DEPTH_SOURCE = 0xAC;
inline constexpr uint32_t FFDB_TEMP_SOURCE = 0xB0;
// The tag entries are two bytes apart, so a 32-bit write to one would also overwrite the next.
inline constexpr uint32_t FFDB_TAG_DEPTH_RANGE = 0xB4;
inline constexpr uint32_t FFDB_TAG_CHART_SPEED = 0xB6;
inline constexpr uint32_t FFDB_TAG_DISPLAY_MODE = 0xB8;
inline constexpr uint32_t FFDB_TAG_FISH_ALARM = 0xBA;
inline constexpr uint32_t FFDB_TAG_WATER_TYPE = 0xBC;
// Earlier names of the same fields, still used by some callers.
inline constexpr uint32_t FFDB_ECHO_MODE = FFDB_DISPLAY_MODE;
// An alias and not a second field: both names mean block offset 0x94, record offset 0x480, so a
// store through one changes what is read through the other.
inline constexpr uint32_t FFDB_SONAR_INITIALISED = FFDB_SIMULATION_OFF;
inline constexpr uint32_t FFDB_CALIB4 = FFDB_WATER_TYPE;
inline constexpr uint32_t FFDB_SETTING_24 = FFDB_UPPER_LIMIT_INDEX;
inline constexpr uint32_t FFDB_SETTING_28 = FFDB_LOWER_LIMIT_INDEX;
inline constexpr uint32_t FFDB_SETTING_44 = FFDB_PING_MODE;
inline constexpr uint32_t FFDB_SETTING_48 = FFDB_PING_RATE;
inline constexpr uint32_t FFDB_SETTING_70 = FFDB_TEMP_OFFSET_OFF;

// ---- Raw field helpers (any offset, no alignment needed) -------------------

uint8_t cdb_GetU8(const ConstDB *db, uint32_t offset);
// No cdb_ helper checks its offset. The offset plus the field width must not exceed 1244, or the
// access leaves the record.
void cdb_SetU8(ConstDB *db, uint32_t offset, uint8_t v);
uint16_t cdb_GetU16(const ConstDB *db, uint32_t offset);
void cdb_SetU16(ConstDB *db, uint32_t offset, uint16_t v);
uint32_t cdb_GetU32(const ConstDB *db, uint32_t offset);
// Changes four bytes. On a 16-bit or 8-bit field it would also overwrite the neighbours, so choose
// the helper by the width noted at the offset.
void cdb_SetU32(ConstDB *db, uint32_t offset, uint32_t v);
// Signed words share the unsigned byte order; the cast just gives the bits their sign again, so
// 0xFFFFFFFF reads as -1.
inline int32_t cdb_GetI32(const ConstDB *db, uint32_t offset) { return (int32_t)cdb_GetU32(db, offset); }
inline void cdb_SetI32(ConstDB *db, uint32_t offset, int32_t v) { cdb_SetU32(db, offset, (uint32_t)v); }
double cdb_GetDouble(const ConstDB *db, uint32_t offset);  // high word first
// Takes eight bytes from the offset and pairs with cdb_GetDouble; a double stored here is not
// meaningful as two separate settings words.
void cdb_SetDouble(ConstDB *db, uint32_t offset, double v);

// Byte copies through a 60-byte buffer; count is 8-bit, at most 60.
void fe_ReadFromNvram(uint8_t count, void *destination, const void *source);
// Mind the argument order: here the source comes before the destination, while fe_ReadFromNvram
// takes the destination first. A count above 60 is cut without notice.
void fe_WriteInNvram(uint8_t count, const void *source, void *destination);

// ---- Blocks ----------------------------------------------------------------
// A block accessor returns the address of the block inside the record; the
// block families take that address.
struct CDBHeadFilter;   // 0x0C8
// These block types are declared but not defined here, so their pointers can't be dereferenced or
// indexed. They exist to let the compiler reject a pointer to the wrong block, which matters
// because each family subtracts its own fixed offset.
struct CDBSpeedFilter;  // 0x0D0
struct CDBCalib;        // 0x0D8
struct CDBTracking;     // 0x0EC
struct CDBRotMode;      // 0x128
struct CDBXTDLimit;     // 0x288

// ---- Accessors -------------------------------------------------------------

uint32_t fe_PCONST_GetLanguage(const ConstDB *db);
// Stores the word as given, without a range check; like the other plain setters it doesn't request
// a backup.
void fe_PCONST_SetLanguage(ConstDB *db, uint32_t v);
double fe_PCONST_GetMagVar(const ConstDB *db);
void fe_PCONST_SetMagVar(ConstDB *db, double v);
double fe_PCONST_GetBoatSpeed(const ConstDB *db);
void fe_PCONST_SetBoatSpeed(ConstDB *db, double v);
double fe_PCONST_GetEnginePower(const ConstDB *db);
void fe_PCONST_SetEnginePower(ConstDB *db, double v);
MeterPos fe_PCONST_GetStartPos(const ConstDB *db);
int32_t fe_PCONST_GetStartPosX(const ConstDB *db);
int32_t fe_PCONST_GetStartPosY(const ConstDB *db);
// Sets both coordinates in one call; the two setters below change one and keep the other.
void fe_PCONST_SetStartPos(ConstDB *db, MeterPos p);
void fe_PCONST_SetStartPosX(ConstDB *db, int32_t x);
void fe_PCONST_SetStartPosY(ConstDB *db, int32_t y);
uint8_t fe_PCONST_GetSafetyContour(const ConstDB *db);
void fe_PCONST_SetSafetyContour(ConstDB *db, uint8_t v);
uint8_t fe_PCONST_GetDepthContour(const ConstDB *db);
void fe_PCONST_SetDepthContour(ConstDB *db, uint8_t v);
// Returns 1 for off, 2 for on and 3 for automatic.
uint32_t fe_PCONST_GetLightSectors(const ConstDB *db);
void fe_PCONST_LightSectorsOFF(ConstDB *db);
void fe_PCONST_LightSectorsON(ConstDB *db);
void fe_PCONST_LightSectorsAUTO(ConstDB *db);
uint32_t fe_PCONST_GetUserLightSecOption(const ConstDB *db);
// Kept in its own word, so the user option survives when the light sector state is switched.
void fe_PCONST_SetUserLightSecOption(ConstDB *db, uint32_t v);
// Returns 1 for off and 2 for on. The same coding holds for the other settings with an OFF and ON
// pair here, apart from the lock mode; compare with 2, since off is not zero.
uint32_t fe_PCONST_GetHighWaysOn(const ConstDB *db);
void fe_PCONST_HighWaysOFF(ConstDB *db);
void fe_PCONST_HighWaysON(ConstDB *db);
uint32_t fe_PCONST_GetOtherRoadsOn(const ConstDB *db);
void fe_PCONST_OtherRoadsOFF(ConstDB *db);
void fe_PCONST_OtherRoadsON(ConstDB *db);
uint32_t fe_PCONST_GetNamesOn(const ConstDB *db);
void fe_PCONST_NamesOFF(ConstDB *db);
void fe_PCONST_NamesON(ConstDB *db);
uint32_t fe_PCONST_GetSpotSoundingsOn(const ConstDB *db);
void fe_PCONST_SpotSoundingsOFF(ConstDB *db);
void fe_PCONST_SpotSoundingsON(ConstDB *db);
uint32_t fe_PCONST_GetMarkersDispOn(const ConstDB *db);
void fe_PCONST_MarkersDispOff(ConstDB *db);
void fe_PCONST_MarkersDispOn(ConstDB *db);
// Returns 1 for standard, 2 for detail and 3 for user.
uint32_t fe_PCONST_GetChartDetail(const ConstDB *db);
void fe_PCONST_ChartDtStd(ConstDB *db);
void fe_PCONST_ChartDtDetail(ConstDB *db);
void fe_PCONST_ChartDtUser(ConstDB *db);
uint32_t fe_PCONST_GetRoadNamesOn(const ConstDB *db);
void fe_PCONST_RoadNamesOFF(ConstDB *db);
void fe_PCONST_RoadNamesON(ConstDB *db);
uint32_t fe_PCONST_GetCityNamesOn(const ConstDB *db);
void fe_PCONST_CityNamesOFF(ConstDB *db);
void fe_PCONST_CityNamesON(ConstDB *db);
uint32_t fe_PCONST_GetScreenAmpOn(const ConstDB *db);
void fe_PCONST_ScreenAmpOFF(ConstDB *db);
void fe_PCONST_ScreenAmpON(ConstDB *db);
uint32_t fe_PCONST_GetOverzoomOn(const ConstDB *db);
void fe_PCONST_OverzoomOFF(ConstDB *db);
void fe_PCONST_OverzoomON(ConstDB *db);
uint32_t fe_PCONST_GetDepthContOnFly(const ConstDB *db);
// Takes whatever value the caller passes; no function here fixes which codes are allowed.
void fe_PCONST_SetDepthContOnFly(ConstDB *db, uint32_t v);
uint32_t fe_PCONST_GetPresentationINT(const ConstDB *db);  // 1 US, 2 international
void fe_PCONST_PresentationUS(ConstDB *db);
void fe_PCONST_PresentationINT(ConstDB *db);
uint32_t fe_PCONST_GetTimeMode(const ConstDB *db);
void fe_PCONST_SetTimeMode(ConstDB *db, uint32_t v);
uint32_t fe_PCONST_GetAngleMode(const ConstDB *db);
void fe_PCONST_SetAngleMode(ConstDB *db, uint32_t v);
uint32_t fe_PCONST_GetTrackStat(const ConstDB *db);
// Stores the status, then requests a settings backup (fe_FlashBackup(0));
// that request's status goes to Handle_Error.
void fe_PCONST_SetTrackStat(ConstDB *db, uint32_t v);
// The five unit settings are independent words, and changing a unit converts no stored value.
uint32_t fe_PCONST_GetMDistUnit(const ConstDB *db);
uint32_t fe_PCONST_GetDepthUnit(const ConstDB *db);
uint32_t fe_PCONST_GetFluidUnit(const ConstDB *db);
uint32_t fe_PCONST_GetSpeedUnit(const ConstDB *db);
uint32_t fe_PCONST_GetTempUnit(const ConstDB *db);
void fe_PCONST_SetMDistUnit(ConstDB *db, uint32_t v);
void fe_PCONST_SetDepthUnit(ConstDB *db, uint32_t v);
void fe_PCONST_SetFluidUnit(ConstDB *db, uint32_t v);
void fe_PCONST_SetSpeedUnit(ConstDB *db, uint32_t v);
void fe_PCONST_SetTempUnit(ConstDB *db, uint32_t v);

// The pointer stays tied to the record it came from. Pass it only to the fe_PHEADF_ functions,
// which find the record again by subtracting 0x0C8.
CDBHeadFilter *fe_PCONST_GetHeadFilterPtr(ConstDB *db);
uint32_t fe_PHEADF_GetHeadFilterOnOff(const CDBHeadFilter *b);
int32_t fe_PHEADF_GetHeadFilterValue(const CDBHeadFilter *b);
// Changes the switch and leaves the filter value, so switching on again brings back the same
// strength.
void fe_PHEADF_SetHeadFilterOFF(CDBHeadFilter *b);
void fe_PHEADF_SetHeadFilterON(CDBHeadFilter *b);
void fe_PHEADF_SetHeadFilterValue(CDBHeadFilter *b, int32_t v);
// Has the same shape as the head filter but its own type and offset, so the two pointers can't be
// swapped by mistake.
CDBSpeedFilter *fe_PCONST_GetSpeedFilterPtr(ConstDB *db);
uint32_t fe_PSPDF_GetSpeedFilterOnOff(const CDBSpeedFilter *b);
int32_t fe_PSPDF_GetSpeedFilterValue(const CDBSpeedFilter *b);
void fe_PSPDF_SetSpeedFilterOFF(CDBSpeedFilter *b);
void fe_PSPDF_SetSpeedFilterON(CDBSpeedFilter *b);
void fe_PSPDF_SetSpeedFilterValue(CDBSpeedFilter *b, int32_t v);
// Leads to the calibration switch and two offsets. The setters store the offsets even while
// calibration is off.
CDBCalib *fe_PCONST_GetCalibDataPtr(ConstDB *db);
uint32_t fe_PCALIB_GetCalibOnOff(const CDBCalib *b);
double fe_PCALIB_GetCalibLatOfs(const CDBCalib *b);
double fe_PCALIB_GetCalibLonOfs(const CDBCalib *b);
void fe_PCALIB_SetCalibOFF(CDBCalib *b);
void fe_PCALIB_SetCalibON(CDBCalib *b);
void fe_PCALIB_SetCalibLatOfs(CDBCalib *b, double v);
void fe_PCALIB_SetCalibLonOfs(CDBCalib *b, double v);
CDBTracking *fe_PCONST_GetTrackingDataPtr(ConstDB *db);
// Returns 1 for distance, 2 for automatic and 3 for time.
uint32_t fe_TRACK_GetTrackingMode(const CDBTracking *b);
int32_t fe_TRACK_GetTimeTracking(const CDBTracking *b);
double fe_TRACK_GetDistTracking(const CDBTracking *b);
void fe_TRACK_SetDISTTrackingMode(CDBTracking *b);
void fe_TRACK_SetAUTOTrackingMode(CDBTracking *b);
void fe_TRACK_SetTIMETrackingMode(CDBTracking *b);
// Stores the interval and doesn't select time mode; fe_TRACK_SetTIMETrackingMode does that
// separately.
void fe_TRACK_SetTimeTracking(CDBTracking *b, int32_t v);
void fe_TRACK_SetDistTracking(CDBTracking *b, double v);

uint32_t fe_PCONST_GetItemToColor(const ConstDB *db);
void fe_PCONST_SetItemToColor(ConstDB *db, uint32_t v);
// Declares the getter and setter for one colour by pasting Name into both, so a search for a full
// function name won't find its declaration. The list must match the CDB_COLOR list in
// fe_constdb.cpp, or a call to a missing one fails at link time.
#define FE_PCONST_COLOR(Name)                             \
  uint16_t fe_PCONST_Get##Name##Color(const ConstDB *db); \
  void fe_PCONST_Set##Name##Color(ConstDB *db, uint16_t v);
FE_PCONST_COLOR(Edit)
FE_PCONST_COLOR(Sea)
FE_PCONST_COLOR(Coast)
FE_PCONST_COLOR(GeoNames)
FE_PCONST_COLOR(MapCont)
FE_PCONST_COLOR(ShipCurs)
FE_PCONST_COLOR(ManCurs)
FE_PCONST_COLOR(Highways)
FE_PCONST_COLOR(OtherRoads)
FE_PCONST_COLOR(Route)
FE_PCONST_COLOR(Track)
FE_PCONST_COLOR(DefaultTrack)
FE_PCONST_COLOR(Marker)
FE_PCONST_COLOR(MarineIcon)
FE_PCONST_COLOR(PortServIcon)
#undef FE_PCONST_COLOR
uint8_t *fe_PCONST_GetRouteColorPtr(ConstDB *db);  // address of the 2-byte field
// Points at two bytes, low byte first, as the route pointer does. It may be used as long as the
// record itself exists.
uint8_t *fe_PCONST_GetTrackColorPtr(ConstDB *db);

uint32_t fe_PCONST_GetDispMode(const ConstDB *db);
void fe_PCONST_SetDispMode(ConstDB *db, uint32_t v);
uint32_t fe_PCONST_GetOtherGpsMode(const ConstDB *db);
void fe_PCONST_SetOtherGpsMode(ConstDB *db, uint32_t v);
CDBRotMode *fe_PCONST_GetRotModePtr(ConstDB *db);
// Returns 1 for off and 2 for on, read from the first word of the block.
uint32_t fe_PROTMODE_GetRotationOn(const CDBRotMode *b);
double fe_PROTMODE_GetMaxRange(const CDBRotMode *b);
double fe_PROTMODE_GetUserRange(const CDBRotMode *b);
void fe_PROTMODE_SetRotationOFF(CDBRotMode *b);
void fe_PROTMODE_SetRotationON(CDBRotMode *b);
// The maximum and user ranges are stored independently; neither setter compares one with the
// other.
void fe_PROTMODE_SetMaxRange(CDBRotMode *b, double v);
void fe_PROTMODE_SetUserRange(CDBRotMode *b, double v);

// Address of the NUL-terminated chart name (12-byte field).
char *fe_PCONST_GetChartName(ConstDB *db);
// Copies at most 11 characters and ends the text with a NUL.
void fe_PCONST_SetChartName(ConstDB *db, const char *name);
int32_t fe_PCONST_GetTWD(const ConstDB *db);
void fe_PCONST_SetTWD(ConstDB *db, int32_t v);
// Indexes outside 0-3 wrap by their low two bits, so 4 reads slot 0 again.
uint16_t fe_PCONST_GetNewestGotoMarker(const ConstDB *db, int32_t i);  // i 0-3
void fe_PCONST_SetNewestGotoMarker(ConstDB *db, int32_t i, uint16_t v);
int32_t fe_PCONST_GetNrNewestGotoMarker(const ConstDB *db);
// Has to be updated by the caller, because the slot setters don't count. The value isn't limited
// to 4.
void fe_PCONST_SetNrNewestGotoMarker(ConstDB *db, int32_t v);
// Signed, unlike the marker slots, so a negative number can be stored and read back.
int16_t fe_PCONST_GetNewestGotoTrack(const ConstDB *db, int32_t i);  // i 0-3
void fe_PCONST_SetNewestGotoTrack(ConstDB *db, int32_t i, int16_t v);
int32_t fe_PCONST_GetNrNewestGotoTrack(const ConstDB *db);
void fe_PCONST_SetNrNewestGotoTrack(ConstDB *db, int32_t v);
// Returns 0 or 1 as stored by the two setters, so a plain truth test works here.
uint32_t fe_PCONST_GetLockMode(const ConstDB *db);
void fe_PCONST_SetLockModeON(ConstDB *db);   // 1
void fe_PCONST_SetLockModeOFF(ConstDB *db);  // 0
// Address of the NUL-terminated welcome text (16-byte field).
char *fe_PCONST_GetWelcomeMessage(ConstDB *db);
// Copies at most 15 characters and ends the text with a NUL.
void fe_PCONST_SetWelcomeMessage(ConstDB *db, const char *text);
// Copies the 244 bytes of the newest go-to port list out / in (in chunks of
// 25 bytes); a non-zero flag then requests a settings backup.
void fe_PCONST_GetNewestGotoPortList(const ConstDB *db, void *list);
// Both buffers must be 244 bytes long. A status from the backup request goes to Handle_Error and
// is not returned.
void fe_PCONST_SetNewestGotoPortList(ConstDB *db, const void *list, int32_t flag);
// 1 when the bit of the page is set (page off), else 2; 2 for page >= 32.
int32_t fe_PCONST_GetWindowStatus(const ConstDB *db, int32_t page);
// value 1 sets the bit, any other clears it; page >= 32 changes nothing.
void fe_PCONST_SetWindowStatus(ConstDB *db, int32_t page, int32_t value);
// The value argument is ignored; pages read as 2 afterwards.
void fe_PCONST_ResetAllWinStatus(ConstDB *db, int32_t value);  // clears the mask

// Declares four functions for one pair of tag bytes. Selected and Fst are stored side by side but
// set separately, so a caller that changes both needs two calls.
#define FE_PCONST_TAG(Name)                                      \
  uint8_t fe_PCONST_GetSelected##Name##Tag(const ConstDB *db);   \
  uint8_t fe_PCONST_GetFst##Name##Tag(const ConstDB *db);        \
  void fe_PCONST_SetSelected##Name##Tag(ConstDB *db, uint8_t v); \
  void fe_PCONST_SetFst##Name##Tag(ConstDB *db, uint8_t v);
FE_PCONST_TAG(Lang)
FE_PCONST_TAG(DepthCont)
FE_PCONST_TAG(SafetyCont)
FE_PCONST_TAG(DisplayMode)
FE_PCONST_TAG(TrackingMode)
FE_PCONST_TAG(3DTextureMode)
FE_PCONST_TAG(SatelliteOverlay)
FE_PCONST_TAG(OtherGps)
FE_PCONST_TAG(AnchorAlarm)
#undef FE_PCONST_TAG

CDBXTDLimit *fe_PCONST_GetXTDLimPtr(ConstDB *db);
// Returns 1 for off and 2 for on; the limit is kept in either state.
uint32_t fe_PXTDLMT_GetXTDLimOnOff(const CDBXTDLimit *b);
double fe_PXTDLMT_GetXTDLimValue(const CDBXTDLimit *b);
void fe_PXTDLIM_SetXTDLimOFF(CDBXTDLimit *b);
void fe_PXTDLIM_SetXTDLimON(CDBXTDLimit *b);
void fe_PXTDLIM_SetXTDLimValue(CDBXTDLimit *b, double v);

uint32_t fe_PCONST_GetNormalShutdownFlag(const ConstDB *db);
// A raw word with no meaning attached here; it reaches flash only with a later backup.
void fe_PCONST_SetNormalShutdownFlag(ConstDB *db, uint32_t v);
uint8_t fe_PCONST_GetShipIcon(const ConstDB *db);
void fe_PCONST_SetShipIcon(ConstDB *db, uint8_t v);
uint32_t fe_PCONST_GetOldEyes(const ConstDB *db);
void fe_PCONST_SetOldEyes(ConstDB *db, uint32_t v);
// Returns the codes 0 to 2 noted below, where zero is a real choice and not off.
uint32_t fe_PCONST_GetAerialPhotos(const ConstDB *db);
void fe_PCONST_AerialPhotosLAND(ConstDB *db);  // 0
void fe_PCONST_AerialPhotosFULL(ConstDB *db);  // 1
void fe_PCONST_AerialPhotosOFF(ConstDB *db);   // 2
// Tick i (only its low 8 bits count; must then be below 25) of a set.
int32_t fe_PCONST_GetCDUserTick(const ConstDB *db, int32_t i);
int32_t fe_PCONST_GetCDStdTick(const ConstDB *db, int32_t i);
int32_t fe_PCONST_GetCDAllTick(const ConstDB *db, int32_t i);
// Uses the same index rule as the getters: an index of 25 to 255 wraps modulo 25, so 30 writes
// tick 5.
void fe_PCONST_SetCDUserTick(ConstDB *db, int32_t i, int32_t v);
void fe_PCONST_SetCDStdTick(ConstDB *db, int32_t i, int32_t v);
void fe_PCONST_SetCDAllTick(ConstDB *db, int32_t i, int32_t v);
// The four parts are the address bytes from first to last, in the order Class, Octet2, Subnet,
// Host.
uint8_t fe_PCONST_GetPlotterIPaddrClassNumber(const ConstDB *db);
uint8_t fe_PCONST_GetPlotterIPaddrOctet2Number(const ConstDB *db);
uint8_t fe_PCONST_GetPlotterIPaddrSubnetNumber(const ConstDB *db);
uint8_t fe_PCONST_GetPlotterIPaddrHostNumber(const ConstDB *db);
// Changes one byte, so a new address takes four calls and is a mix of old and new until the last
// one.
void fe_PCONST_SetPlotterIPaddrClassNumber(ConstDB *db, uint8_t v);
void fe_PCONST_SetPlotterIPaddrOctet2Number(ConstDB *db, uint8_t v);
void fe_PCONST_SetPlotterIPaddrSubnetNumber(ConstDB *db, uint8_t v);
void fe_PCONST_SetPlotterIPaddrHostNumber(ConstDB *db, uint8_t v);
uint32_t fe_PCONST_GetNetWorkAutoManual(const ConstDB *db);
void fe_PCONST_SetNetWorkAutoManual(ConstDB *db, uint32_t v);
uint32_t fe_PCONST_Get3DTextureMode(const ConstDB *db);
void fe_PCONST_Set3DTextureMode(ConstDB *db, uint32_t v);
uint32_t fe_PCONST_Get3DDisplayStatus(const ConstDB *db, int32_t i);  // 0 names, else navaids
// Selects the word by the same rule as its getter, so an index of 2 or -1 also writes the navaids
// status.
void fe_PCONST_Set3DDisplayStatus(ConstDB *db, int32_t i, uint32_t v);
// Together with the function below it sets the option words, which have no named getter here; read
// them with cdb_GetU32 at CDB_3D_NAMES_OPTION and CDB_3D_NAVAIDS_OPTION.
void fe_PCONST_Set3DName(ConstDB *db, uint32_t v);
void fe_PCONST_Set3DNaviod(ConstDB *db, uint32_t v);
// Address of four consecutive little-endian words, 16 bytes in all. The first two can also be
// reached through the PrevFF and PrevZirconel accessors.
uint8_t *fe_PCONST_GetRecentSelectionInfo(ConstDB *db);
uint32_t fe_PCONST_GetPrevFFStatus(const ConstDB *db);
uint32_t fe_PCONST_GetPrevZirconelStatus(const ConstDB *db);
void fe_PCONST_SetPrevFFStatus(ConstDB *db, uint32_t v);
void fe_PCONST_SetPrevZirconelStatus(ConstDB *db, uint32_t v);
// The three AIS switches return 1 for off and 2 for on and don't depend on each other.
uint32_t fe_PCONST_GetAisActivateOn(const ConstDB *db);
uint32_t fe_PCONST_GetAisSetCpaOn(const ConstDB *db);
uint32_t fe_PCONST_GetAisSetTcpaOn(const ConstDB *db);
double fe_PCONST_AisGetCPAVal(const ConstDB *db);
double fe_PCONST_AisGetTCPAVal(const ConstDB *db);
void fe_PCONST_AisActivateOff(ConstDB *db);
void fe_PCONST_AisActivateOn(ConstDB *db);
void fe_PCONST_AisSetCpaOff(ConstDB *db);
void fe_PCONST_AisSetCpaOn(ConstDB *db);
void fe_PCONST_AisSetTcpaOff(ConstDB *db);
void fe_PCONST_AisSetTcpaOn(ConstDB *db);
// Stores the value without looking at the CPA switch, so a limit can be prepared before the check
// is turned on.
void fe_PCONST_AisSetCPAVal(ConstDB *db, double v);
void fe_PCONST_AisSetTCPAVal(ConstDB *db, double v);
