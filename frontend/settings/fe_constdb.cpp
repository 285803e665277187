// The settings record: field access at fixed offsets and the accessor
// families.
#include "frontend/settings/fe_constdb.h"

#include <cstring>

#include "frontend/task/fd_heap.h"
#include "frontend/settings/fe_main.h"
#include "kernel/tasks/qmx.h"

// Reads and writes settings in a raw byte image of 1244 bytes that lives in a shared page. Most
// accessors are stamped out by macros and come down to a fixed offset passed to the cdb_ helpers,
// which build each value from single bytes, so host alignment and byte order don't matter. Block
// accessors hand out an address inside the record, and the block families step back from it to the
// record start to reuse the same helpers. Nothing is cached here, so a stored value is what the
// next getter returns. Setters change memory; just the track status and port list setters can also
// request a flash backup.
static_assert(FD_CONST_PAGE_SIZE == CONSTDB_SIZE);

// Gives a typed view of the shared page without copying, so a write through the returned pointer
// changes the page itself. The cast needs no aligned address because ConstDB has an alignment of
// 1.
ConstDB *fe_GetConstDB(void) { return reinterpret_cast<ConstDB *>(QMXPage_ConstPageID); }

// ---- Raw fields ----------------------------------------------------------------

uint8_t cdb_GetU8(const ConstDB *db, uint32_t offset) { return db->bytes[offset]; }
// The offset is not checked, here or in the wider helpers; the caller must keep the whole field
// inside the record.
void cdb_SetU8(ConstDB *db, uint32_t offset, uint8_t v) { db->bytes[offset] = v; }

// The low byte comes first: bytes 34 12 read back as 0x1234, whatever the byte order of the host.
uint16_t cdb_GetU16(const ConstDB *db, uint32_t offset)
{
  const uint8_t *p = db->bytes + offset;
  return (uint16_t)(p[0] | p[1] << 8);
}

// Stores two single bytes, so an odd offset works and the neighbours on both sides stay as they
// are.
void cdb_SetU16(ConstDB *db, uint32_t offset, uint16_t v)
{
  uint8_t *p = db->bytes + offset;
  p[0] = (uint8_t)v;
  // The shift brings the high byte down and the cast drops the rest: 0x1234 puts 0x12 at offset +
  // 1.
  p[1] = (uint8_t)(v >> 8);
}

uint32_t cdb_GetU32(const ConstDB *db, uint32_t offset)
{
  const uint8_t *p = db->bytes + offset;
  // Each byte is widened to uint32_t before its shift. Left as int, a top byte of 0x80 or more
  // shifted by 24 would reach the sign bit.
  return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

void cdb_SetU32(ConstDB *db, uint32_t offset, uint32_t v)
{
  uint8_t *p = db->bytes + offset;
  // Byte i takes bits 8*i to 8*i+7, the mirror of cdb_GetU32: 0x11223344 is stored as 44 33 22 11.
  for (int i = 0; i < 4; ++i) p[i] = (uint8_t)(v >> (8 * i));
}

// Joins two 32-bit words into the bit pattern of the double, with the word at the lower offset as
// the upper half. This differs from a plain little-endian double, so copying the eight bytes
// straight into a double on a little-endian host gives a wrong value.
double cdb_GetDouble(const ConstDB *db, uint32_t offset)
{
  uint64_t bits = (uint64_t)cdb_GetU32(db, offset) << 32 | cdb_GetU32(db, offset + 4);
  double v;
  // Copying the bits avoids the aliasing and alignment trouble a pointer cast would bring; no
  // numeric conversion takes place.
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

// Keeps the word order cdb_GetDouble expects. For 1.0 the bits are 0x3FF0000000000000, so the
// field holds 00 00 F0 3F followed by four zero bytes.
void cdb_SetDouble(ConstDB *db, uint32_t offset, double v)
{
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  cdb_SetU32(db, offset, (uint32_t)(bits >> 32));
  cdb_SetU32(db, offset + 4, (uint32_t)bits);
}

// Copies in two steps through a local buffer, so source and destination may overlap. The
// destination comes before the source, the reverse of fe_WriteInNvram.
void fe_ReadFromNvram(uint8_t count, void *destination, const void *source)
{
  uint8_t buffer[60];
  // A larger count is cut to 60 without any report: asking for 100 copies the first 60 bytes and
  // leaves the other 40 of the destination unchanged. A count of 0 copies nothing.
  if (count > sizeof buffer) count = sizeof buffer;
  std::memcpy(buffer, source, count);
  std::memcpy(destination, buffer, count);
}

// Has the same 60-byte limit as the read side, which is why longer data has to be sent in pieces,
// as fe_PCONST_SetNewestGotoPortList does.
void fe_WriteInNvram(uint8_t count, const void *source, void *destination)
{
  uint8_t buffer[60];
  if (count > sizeof buffer) count = sizeof buffer;
  std::memcpy(buffer, source, count);
  std::memcpy(destination, buffer, count);
}

// ---- Blocks: a block pointer is the address of its first byte -----------------

namespace {

// Turns a block address back into the record address by subtracting the block's own offset. The
// result is right only if the pointer came from the accessor for that same block: a head filter
// pointer is record + 0xC8, and taking 0xC8 off again lets its value be read at record offset 0xC8
// + 4 = 0xCC.
ConstDB *Rec(void *block, uint32_t offset)
{
  return reinterpret_cast<ConstDB *>(static_cast<uint8_t *>(block) - offset);
}
// The const overload lets the block getters accept a pointer to const without casting constness
// away.
const ConstDB *Rec(const void *block, uint32_t offset)
{
  return reinterpret_cast<const ConstDB *>(static_cast<const uint8_t *>(block) - offset);
}

}  // namespace

// Generates a getter and setter for one raw 32-bit word. The value is neither range-checked nor
// translated, so what is stored comes back unchanged.
#define CDB_U32(Get, Set, Off)                                    \
  uint32_t Get(const ConstDB *db) { return cdb_GetU32(db, Off); } \
  void Set(ConstDB *db, uint32_t v) { cdb_SetU32(db, Off, v); }
// The same pair for a double, which takes eight bytes from Off in the high-word-first order.
#define CDB_DBL(Get, Set, Off)                                     \
  double Get(const ConstDB *db) { return cdb_GetDouble(db, Off); } \
  void Set(ConstDB *db, double v) { cdb_SetDouble(db, Off, v); }
// Generates a getter and two setters for a two-state word coded 1 and 2. The first setter name
// stores 1 and the second stores 2, so the order of the arguments decides the meaning. The getter
// returns the raw code: both states are non-zero, so callers must compare with 2 rather than test
// for truth.
#define CDB_ONOFF2(Get, Off1, On2, Off)                           \
  uint32_t Get(const ConstDB *db) { return cdb_GetU32(db, Off); } \
  void Off1(ConstDB *db) { cdb_SetU32(db, Off, 1); }              \
  void On2(ConstDB *db) { cdb_SetU32(db, Off, 2); }

// The language word is followed by doubles at 0x004, 0x00C and 0x014. None of those is a multiple
// of 8, one reason the fields are built from bytes.
CDB_U32(fe_PCONST_GetLanguage, fe_PCONST_SetLanguage, CDB_LANGUAGE)
CDB_DBL(fe_PCONST_GetMagVar, fe_PCONST_SetMagVar, CDB_MAGVAR)
CDB_DBL(fe_PCONST_GetBoatSpeed, fe_PCONST_SetBoatSpeed, CDB_BOAT_SPEED)
CDB_DBL(fe_PCONST_GetEnginePower, fe_PCONST_SetEnginePower, CDB_ENGINE_POWER)

MeterPos fe_PCONST_GetStartPos(const ConstDB *db) { return {cdb_GetI32(db, CDB_START_X), cdb_GetI32(db, CDB_START_Y)}; }
int32_t fe_PCONST_GetStartPosX(const ConstDB *db) { return cdb_GetI32(db, CDB_START_X); }
int32_t fe_PCONST_GetStartPosY(const ConstDB *db) { return cdb_GetI32(db, CDB_START_Y); }
// Writes the two coordinates as separate words, x at 0x024 and then y at 0x028.
void fe_PCONST_SetStartPos(ConstDB *db, MeterPos p)
{
  cdb_SetI32(db, CDB_START_X, p.x);
  cdb_SetI32(db, CDB_START_Y, p.y);
}
// Replaces x alone; the stored y stays, so the pair may describe a mixed position until y is set
// as well.
void fe_PCONST_SetStartPosX(ConstDB *db, int32_t x) { cdb_SetI32(db, CDB_START_X, x); }
void fe_PCONST_SetStartPosY(ConstDB *db, int32_t y) { cdb_SetI32(db, CDB_START_Y, y); }

uint8_t fe_PCONST_GetSafetyContour(const ConstDB *db) { return cdb_GetU8(db, CDB_SAFETY_CONTOUR); }
// Must stay an 8-bit store: the depth contour is the very next byte, 0x02D, and a wider write at
// 0x02C would overwrite it.
void fe_PCONST_SetSafetyContour(ConstDB *db, uint8_t v) { cdb_SetU8(db, CDB_SAFETY_CONTOUR, v); }
uint8_t fe_PCONST_GetDepthContour(const ConstDB *db) { return cdb_GetU8(db, CDB_DEPTH_CONTOUR); }
void fe_PCONST_SetDepthContour(ConstDB *db, uint8_t v) { cdb_SetU8(db, CDB_DEPTH_CONTOUR, v); }

uint32_t fe_PCONST_GetLightSectors(const ConstDB *db) { return cdb_GetU32(db, CDB_LIGHT_SECTORS); }
void fe_PCONST_LightSectorsOFF(ConstDB *db) { cdb_SetU32(db, CDB_LIGHT_SECTORS, 1); }
void fe_PCONST_LightSectorsON(ConstDB *db) { cdb_SetU32(db, CDB_LIGHT_SECTORS, 2); }
// A third state on top of the 1 and 2 of the two-state settings, so code that reads the word must
// handle three values.
void fe_PCONST_LightSectorsAUTO(ConstDB *db) { cdb_SetU32(db, CDB_LIGHT_SECTORS, 3); }
CDB_U32(fe_PCONST_GetUserLightSecOption, fe_PCONST_SetUserLightSecOption, CDB_USER_LIGHT_SEC)
CDB_ONOFF2(fe_PCONST_GetHighWaysOn, fe_PCONST_HighWaysOFF, fe_PCONST_HighWaysON, CDB_HIGHWAYS)
CDB_ONOFF2(fe_PCONST_GetOtherRoadsOn, fe_PCONST_OtherRoadsOFF, fe_PCONST_OtherRoadsON, CDB_OTHER_ROADS)
CDB_ONOFF2(fe_PCONST_GetNamesOn, fe_PCONST_NamesOFF, fe_PCONST_NamesON, CDB_NAMES)
CDB_ONOFF2(fe_PCONST_GetSpotSoundingsOn, fe_PCONST_SpotSoundingsOFF, fe_PCONST_SpotSoundingsON, CDB_SPOT_SOUNDINGS)
CDB_ONOFF2(fe_PCONST_GetMarkersDispOn, fe_PCONST_MarkersDispOff, fe_PCONST_MarkersDispOn, CDB_MARKERS_DISP)
uint32_t fe_PCONST_GetChartDetail(const ConstDB *db) { return cdb_GetU32(db, CDB_CHART_DETAIL); }
void fe_PCONST_ChartDtStd(ConstDB *db) { cdb_SetU32(db, CDB_CHART_DETAIL, 1); }
void fe_PCONST_ChartDtDetail(ConstDB *db) { cdb_SetU32(db, CDB_CHART_DETAIL, 2); }
// Chart detail is a choice of three codes, 1 to 3, and each setter replaces the one before it in
// the same word.
void fe_PCONST_ChartDtUser(ConstDB *db) { cdb_SetU32(db, CDB_CHART_DETAIL, 3); }
CDB_ONOFF2(fe_PCONST_GetRoadNamesOn, fe_PCONST_RoadNamesOFF, fe_PCONST_RoadNamesON, CDB_ROAD_NAMES)
CDB_ONOFF2(fe_PCONST_GetCityNamesOn, fe_PCONST_CityNamesOFF, fe_PCONST_CityNamesON, CDB_CITY_NAMES)
CDB_ONOFF2(fe_PCONST_GetScreenAmpOn, fe_PCONST_ScreenAmpOFF, fe_PCONST_ScreenAmpON, CDB_SCREEN_AMP)
CDB_ONOFF2(fe_PCONST_GetOverzoomOn, fe_PCONST_OverzoomOFF, fe_PCONST_OverzoomON, CDB_OVERZOOM)
CDB_U32(fe_PCONST_GetDepthContOnFly, fe_PCONST_SetDepthContOnFly, CDB_DEPTH_CONT_ON_FLY)
CDB_ONOFF2(fe_PCONST_GetPresentationINT, fe_PCONST_PresentationUS, fe_PCONST_PresentationINT, CDB_PRESENTATION)
CDB_U32(fe_PCONST_GetTimeMode, fe_PCONST_SetTimeMode, CDB_TIME_MODE)
CDB_U32(fe_PCONST_GetAngleMode, fe_PCONST_SetAngleMode, CDB_ANGLE_MODE)

uint32_t fe_PCONST_GetTrackStat(const ConstDB *db) { return cdb_GetU32(db, CDB_TRACK_STATUS); }
// Unlike the plain setters, this one also asks for a backup. The caller gets no status back, since
// Handle_Error receives it.
void fe_PCONST_SetTrackStat(ConstDB *db, uint32_t v)
{
  // The store has to come first, so that a backup taken from the record already holds the new
  // status.
  cdb_SetU32(db, CDB_TRACK_STATUS, v);
  Handle_Error(fe_FlashBackup(FE_BKP_SETTINGS));
}

CDB_U32(fe_PCONST_GetMDistUnit, fe_PCONST_SetMDistUnit, CDB_DIST_UNIT)
CDB_U32(fe_PCONST_GetDepthUnit, fe_PCONST_SetDepthUnit, CDB_DEPTH_UNIT)
CDB_U32(fe_PCONST_GetFluidUnit, fe_PCONST_SetFluidUnit, CDB_FLUID_UNIT)
CDB_U32(fe_PCONST_GetSpeedUnit, fe_PCONST_SetSpeedUnit, CDB_SPEED_UNIT)
CDB_U32(fe_PCONST_GetTempUnit, fe_PCONST_SetTempUnit, CDB_TEMP_UNIT)

// Block families: getter/setters on the block address.
#define CDB_BLOCK(Type, Ptr, Off) \
  Type *Ptr(ConstDB *db) { return reinterpret_cast<Type *>(db->bytes + (Off)); }
CDB_BLOCK(CDBHeadFilter, fe_PCONST_GetHeadFilterPtr, CDB_HEAD_FILTER)
CDB_BLOCK(CDBSpeedFilter, fe_PCONST_GetSpeedFilterPtr, CDB_SPEED_FILTER)
CDB_BLOCK(CDBCalib, fe_PCONST_GetCalibDataPtr, CDB_CALIB)
CDB_BLOCK(CDBTracking, fe_PCONST_GetTrackingDataPtr, CDB_TRACKING)
CDB_BLOCK(CDBRotMode, fe_PCONST_GetRotModePtr, CDB_ROTATION)
CDB_BLOCK(CDBXTDLimit, fe_PCONST_GetXTDLimPtr, CDB_XTD_LIMIT)
#undef CDB_BLOCK

#define B_U32(Type, Get, Off, Field) \
  uint32_t Get(const Type *b) { return cdb_GetU32(Rec(b, Off), (Off) + (Field)); }
#define B_SETC(Type, Set, Off, Field, Code) \
  void Set(Type *b) { cdb_SetU32(Rec(b, Off), (Off) + (Field), Code); }
#define B_I32(Type, Get, Set, Off, Field)                                         \
  int32_t Get(const Type *b) { return cdb_GetI32(Rec(b, Off), (Off) + (Field)); } \
  void Set(Type *b, int32_t v) { cdb_SetI32(Rec(b, Off), (Off) + (Field), v); }
#define B_DBL(Type, Get, Set, Off, Field)                                           \
  double Get(const Type *b) { return cdb_GetDouble(Rec(b, Off), (Off) + (Field)); } \
  void Set(Type *b, double v) { cdb_SetDouble(Rec(b, Off), (Off) + (Field), v); }

B_U32(CDBHeadFilter, fe_PHEADF_GetHeadFilterOnOff, CDB_HEAD_FILTER, 0)
B_SETC(CDBHeadFilter, fe_PHEADF_SetHeadFilterOFF, CDB_HEAD_FILTER, 0, 1)
B_SETC(CDBHeadFilter, fe_PHEADF_SetHeadFilterON, CDB_HEAD_FILTER, 0, 2)
B_I32(CDBHeadFilter, fe_PHEADF_GetHeadFilterValue, fe_PHEADF_SetHeadFilterValue, CDB_HEAD_FILTER, 4)
B_U32(CDBSpeedFilter, fe_PSPDF_GetSpeedFilterOnOff, CDB_SPEED_FILTER, 0)
B_SETC(CDBSpeedFilter, fe_PSPDF_SetSpeedFilterOFF, CDB_SPEED_FILTER, 0, 1)
B_SETC(CDBSpeedFilter, fe_PSPDF_SetSpeedFilterON, CDB_SPEED_FILTER, 0, 2)
B_I32(CDBSpeedFilter, fe_PSPDF_GetSpeedFilterValue, fe_PSPDF_SetSpeedFilterValue, CDB_SPEED_FILTER, 4)
B_U32(CDBCalib, fe_PCALIB_GetCalibOnOff, CDB_CALIB, 0)
B_SETC(CDBCalib, fe_PCALIB_SetCalibOFF, CDB_CALIB, 0, 1)
B_SETC(CDBCalib, fe_PCALIB_SetCalibON, CDB_CALIB, 0, 2)
B_DBL(CDBCalib, fe_PCALIB_GetCalibLatOfs, fe_PCALIB_SetCalibLatOfs, CDB_CALIB, 4)
B_DBL(CDBCalib, fe_PCALIB_GetCalibLonOfs, fe_PCALIB_SetCalibLonOfs, CDB_CALIB, 12)
B_U32(CDBTracking, fe_TRACK_GetTrackingMode, CDB_TRACKING, 0)
B_SETC(CDBTracking, fe_TRACK_SetDISTTrackingMode, CDB_TRACKING, 0, 1)
B_SETC(CDBTracking, fe_TRACK_SetAUTOTrackingMode, CDB_TRACKING, 0, 2)
B_SETC(CDBTracking, fe_TRACK_SetTIMETrackingMode, CDB_TRACKING, 0, 3)
B_I32(CDBTracking, fe_TRACK_GetTimeTracking, fe_TRACK_SetTimeTracking, CDB_TRACKING, 4)
B_DBL(CDBTracking, fe_TRACK_GetDistTracking, fe_TRACK_SetDistTracking, CDB_TRACKING, 8)
B_U32(CDBRotMode, fe_PROTMODE_GetRotationOn, CDB_ROTATION, 0)
B_SETC(CDBRotMode, fe_PROTMODE_SetRotationOFF, CDB_ROTATION, 0, 1)
B_SETC(CDBRotMode, fe_PROTMODE_SetRotationON, CDB_ROTATION, 0, 2)
B_DBL(CDBRotMode, fe_PROTMODE_GetMaxRange, fe_PROTMODE_SetMaxRange, CDB_ROTATION, 4)
B_DBL(CDBRotMode, fe_PROTMODE_GetUserRange, fe_PROTMODE_SetUserRange, CDB_ROTATION, 12)
B_U32(CDBXTDLimit, fe_PXTDLMT_GetXTDLimOnOff, CDB_XTD_LIMIT, 0)
B_SETC(CDBXTDLimit, fe_PXTDLIM_SetXTDLimOFF, CDB_XTD_LIMIT, 0, 1)
B_SETC(CDBXTDLimit, fe_PXTDLIM_SetXTDLimON, CDB_XTD_LIMIT, 0, 2)
B_DBL(CDBXTDLimit, fe_PXTDLMT_GetXTDLimValue, fe_PXTDLIM_SetXTDLimValue, CDB_XTD_LIMIT, 4)

CDB_U32(fe_PCONST_GetItemToColor, fe_PCONST_SetItemToColor, CDB_ITEM_TO_COLOR)
#define CDB_COLOR(Name, Off)                                                             \
  uint16_t fe_PCONST_Get##Name##Color(const ConstDB *db) { return cdb_GetU16(db, Off); } \
  void fe_PCONST_Set##Name##Color(ConstDB *db, uint16_t v) { cdb_SetU16(db, Off, v); }
CDB_COLOR(Edit, CDB_EDIT_COLOR)
CDB_COLOR(Sea, CDB_SEA_COLOR)
CDB_COLOR(Coast, CDB_COAST_COLOR)
CDB_COLOR(GeoNames, CDB_GEO_NAMES_COLOR)
CDB_COLOR(MapCont, CDB_MAP_CONT_COLOR)
CDB_COLOR(ShipCurs, CDB_SHIP_CURS_COLOR)
CDB_COLOR(ManCurs, CDB_MAN_CURS_COLOR)
CDB_COLOR(Highways, CDB_HIGHWAYS_COLOR)
CDB_COLOR(OtherRoads, CDB_OTHER_ROADS_COLOR)
CDB_COLOR(Route, CDB_ROUTE_COLOR)
CDB_COLOR(Track, CDB_TRACK_COLOR)
CDB_COLOR(DefaultTrack, CDB_DEFAULT_TRACK_COLOR)
CDB_COLOR(Marker, CDB_MARKER_COLOR)
CDB_COLOR(MarineIcon, CDB_MARINE_ICON_COLOR)
CDB_COLOR(PortServIcon, CDB_PORT_SERV_ICON_COLOR)
#undef CDB_COLOR
uint8_t *fe_PCONST_GetRouteColorPtr(ConstDB *db) { return db->bytes + CDB_ROUTE_COLOR; }
// Exposes the raw two bytes at 0x116, low byte first. Combine them as cdb_GetU16 does rather than
// reading them through a uint16_t pointer, which would depend on the host.
uint8_t *fe_PCONST_GetTrackColorPtr(ConstDB *db) { return db->bytes + CDB_TRACK_COLOR; }

CDB_U32(fe_PCONST_GetDispMode, fe_PCONST_SetDispMode, CDB_DISP_MODE)
CDB_U32(fe_PCONST_GetOtherGpsMode, fe_PCONST_SetOtherGpsMode, CDB_GPS_MODE)

// Bounded copy into a text field of `size` bytes: at most size - 1
// characters, then the NUL.
static void SetText(ConstDB *db, uint32_t offset, uint32_t size, const char *text)
{
  char *field = reinterpret_cast<char *>(db->bytes + offset);
  // Counts the characters to copy. The limit is n + 1 < size, so with a size of 12 the count stops
  // at 11 and one byte remains for the NUL.
  uint32_t n = 0;
  // A null text skips the copy and leaves n at 0, which stores an empty string.
  if (text != nullptr) {
    while (n + 1 < size && text[n] != '\0') ++n;
    // Copies just the n characters counted, so nothing is read beyond the end of a short source.
    std::memcpy(field, text, n);
  }
  // The index is at most size - 1, so the NUL lands inside the field. Bytes after it keep their
  // former content.
  field[n] = '\0';
}

// The pointer leads into the record itself, so later changes show through it. Writing through it
// bypasses the length limit of SetText.
char *fe_PCONST_GetChartName(ConstDB *db) { return reinterpret_cast<char *>(db->bytes + CDB_CHART_NAME); }
// The 12 is the full width of the field, 0x13C up to CDB_TWD at 0x148; a larger number here would
// let a long name run into that setting.
void fe_PCONST_SetChartName(ConstDB *db, const char *name) { SetText(db, CDB_CHART_NAME, 12, name); }
int32_t fe_PCONST_GetTWD(const ConstDB *db) { return cdb_GetI32(db, CDB_TWD); }
void fe_PCONST_SetTWD(ConstDB *db, int32_t v) { cdb_SetI32(db, CDB_TWD, v); }

// The index is masked with 3, so it wraps instead of leaving the four slots: 5 reads slot 1 and -1
// reads slot 3.
uint16_t fe_PCONST_GetNewestGotoMarker(const ConstDB *db, int32_t i)
{
  return cdb_GetU16(db, CDB_NEWEST_MARKERS + 2 * (uint32_t)(i & 3));
}
void fe_PCONST_SetNewestGotoMarker(ConstDB *db, int32_t i, uint16_t v)
{
  // Slots are two bytes apart: index 3 gives 0x150 + 6 = 0x156, the last one before the count at
  // 0x158.
  cdb_SetU16(db, CDB_NEWEST_MARKERS + 2 * (uint32_t)(i & 3), v);
}
int32_t fe_PCONST_GetNrNewestGotoMarker(const ConstDB *db) { return cdb_GetI32(db, CDB_NR_NEWEST_MARKERS); }
// The count is a word of its own. Storing a marker doesn't change it, so the caller must keep the
// two in step.
void fe_PCONST_SetNrNewestGotoMarker(ConstDB *db, int32_t v) { cdb_SetI32(db, CDB_NR_NEWEST_MARKERS, v); }
int16_t fe_PCONST_GetNewestGotoTrack(const ConstDB *db, int32_t i)
{
  // The cast restores the sign, so a stored 0xFFFF comes back as -1.
  return (int16_t)cdb_GetU16(db, CDB_NEWEST_TRACKS + 2 * (uint32_t)(i & 3));
}
void fe_PCONST_SetNewestGotoTrack(ConstDB *db, int32_t i, int16_t v)
{
  cdb_SetU16(db, CDB_NEWEST_TRACKS + 2 * (uint32_t)(i & 3), (uint16_t)v);
}
int32_t fe_PCONST_GetNrNewestGotoTrack(const ConstDB *db) { return cdb_GetI32(db, CDB_NR_NEWEST_TRACKS); }
void fe_PCONST_SetNrNewestGotoTrack(ConstDB *db, int32_t v) { cdb_SetI32(db, CDB_NR_NEWEST_TRACKS, v); }

uint32_t fe_PCONST_GetLockMode(const ConstDB *db) { return cdb_GetU32(db, CDB_LOCK_MODE); }
// Lock mode is coded 1 and 0, not 2 and 1 like the on/off words generated by CDB_ONOFF2.
void fe_PCONST_SetLockModeON(ConstDB *db) { cdb_SetU32(db, CDB_LOCK_MODE, 1); }
void fe_PCONST_SetLockModeOFF(ConstDB *db) { cdb_SetU32(db, CDB_LOCK_MODE, 0); }
char *fe_PCONST_GetWelcomeMessage(ConstDB *db) { return reinterpret_cast<char *>(db->bytes + CDB_WELCOME); }
// The 16 covers the field from 0x16C up to the port list at 0x17C, NUL included.
void fe_PCONST_SetWelcomeMessage(ConstDB *db, const char *text) { SetText(db, CDB_WELCOME, 16, text); }

// The list fills the gap exactly: 0x17C + 244 = 0x270, where the page mask begins.
enum : uint32_t { NEWEST_PORTS_SIZE = 244 };

// The caller's buffer must hold at least 244 bytes; the list is copied as plain bytes and not
// interpreted.
void fe_PCONST_GetNewestGotoPortList(const ConstDB *db, void *list)
{
  std::memcpy(list, db->bytes + CDB_NEWEST_PORTS, NEWEST_PORTS_SIZE);
}

// Splits the list because one fe_WriteInNvram call copies no more than 60 bytes. The list passed
// in must have all 244 bytes readable.
void fe_PCONST_SetNewestGotoPortList(ConstDB *db, const void *list, int32_t flag)
{
  const uint8_t *from = static_cast<const uint8_t *>(list);
  for (uint32_t done = 0; done < NEWEST_PORTS_SIZE; done += 25) {
    // The last piece is shorter: after nine pieces of 25, done is 225 and 19 bytes remain. Without
    // this the tenth copy would run 6 bytes into the page mask.
    uint32_t n = NEWEST_PORTS_SIZE - done < 25 ? NEWEST_PORTS_SIZE - done : 25;
    fe_WriteInNvram((uint8_t)n, from + done, db->bytes + CDB_NEWEST_PORTS + done);
  }
  // Runs after the loop so the request comes once the whole list is in place. With a flag of 0 the
  // change stays in memory until some other backup.
  if (flag != 0) Handle_Error(fe_FlashBackup(FE_BKP_SETTINGS));
}

int32_t fe_PCONST_GetWindowStatus(const ConstDB *db, int32_t page)
{
  // Rejects negative pages too, since a shift by a negative amount or by 32 and more is undefined.
  // Such pages report 2, the same as a clear bit.
  if (page < 0 || page >= 32) return 2;
  // Page 5 tests bit 0x20: a mask of 0x21 gives 1 for pages 0 and 5 and 2 for the others.
  return (cdb_GetU32(db, CDB_PAGE_MASK) >> page) & 1 ? 1 : 2;
}

void fe_PCONST_SetWindowStatus(ConstDB *db, int32_t page, int32_t value)
{
  if (page < 0 || page >= 32) return;
  // Reads the whole mask, changes one bit and writes it back, so the other 31 pages keep their
  // state.
  uint32_t mask = cdb_GetU32(db, CDB_PAGE_MASK);
  // Clearing is the default: 2, 0 or another value removes the bit, so a status from
  // fe_PCONST_GetWindowStatus can be passed back as it is.
  if (value == 1)
    mask |= 1u << page;
  else
    mask &= ~(1u << page);
  cdb_SetU32(db, CDB_PAGE_MASK, mask);
}

// The unnamed argument has no effect; afterwards fe_PCONST_GetWindowStatus returns 2 for each
// page.
void fe_PCONST_ResetAllWinStatus(ConstDB *db, int32_t) { cdb_SetU32(db, CDB_PAGE_MASK, 0); }

// Each name covers a pair of bytes, the selected tag at Off and the Fst tag at Off + 1. Off is in
// brackets so that an expression passed as the offset still adds up correctly.
#define CDB_TAG(Name, Off)                                                                    \
  uint8_t fe_PCONST_GetSelected##Name##Tag(const ConstDB *db) { return cdb_GetU8(db, Off); }  \
  uint8_t fe_PCONST_GetFst##Name##Tag(const ConstDB *db) { return cdb_GetU8(db, (Off) + 1); } \
  void fe_PCONST_SetSelected##Name##Tag(ConstDB *db, uint8_t v) { cdb_SetU8(db, Off, v); }    \
  void fe_PCONST_SetFst##Name##Tag(ConstDB *db, uint8_t v) { cdb_SetU8(db, (Off) + 1, v); }
CDB_TAG(Lang, CDB_TAG_LANG)
CDB_TAG(DepthCont, CDB_TAG_DEPTH_CONT)
CDB_TAG(SafetyCont, CDB_TAG_SAFETY_CONT)
CDB_TAG(DisplayMode, CDB_TAG_DISPLAY_MODE)
CDB_TAG(TrackingMode, CDB_TAG_TRACKING_MODE)
CDB_TAG(3DTextureMode, CDB_TAG_3D_TEXTURE)
CDB_TAG(SatelliteOverlay, CDB_TAG_SAT_OVERLAY)
CDB_TAG(OtherGps, CDB_TAG_OTHER_GPS)
CDB_TAG(AnchorAlarm, CDB_TAG_ANCHOR_ALARM)
#undef CDB_TAG

CDB_U32(fe_PCONST_GetNormalShutdownFlag, fe_PCONST_SetNormalShutdownFlag, CDB_NORMAL_SHUTDOWN)
uint8_t fe_PCONST_GetShipIcon(const ConstDB *db) { return cdb_GetU8(db, CDB_SHIP_ICON); }
// Writes one byte; the three bytes up to the next field at 0x29C keep what they hold.
void fe_PCONST_SetShipIcon(ConstDB *db, uint8_t v) { cdb_SetU8(db, CDB_SHIP_ICON, v); }
CDB_U32(fe_PCONST_GetOldEyes, fe_PCONST_SetOldEyes, CDB_OLD_EYES)
uint32_t fe_PCONST_GetAerialPhotos(const ConstDB *db) { return cdb_GetU32(db, CDB_AERIAL_PHOTOS); }
void fe_PCONST_AerialPhotosLAND(ConstDB *db) { cdb_SetU32(db, CDB_AERIAL_PHOTOS, 0); }
void fe_PCONST_AerialPhotosFULL(ConstDB *db) { cdb_SetU32(db, CDB_AERIAL_PHOTOS, 1); }
// Off is 2 here and 0 means land, so neither a zero test nor the 1-for-off rule of other settings
// applies.
void fe_PCONST_AerialPhotosOFF(ConstDB *db) { cdb_SetU32(db, CDB_AERIAL_PHOTOS, 2); }

// Only the low 8 bits of the index count; an index of 25-255 would leave
// the set, so it is taken modulo 25 there (no stored value lies outside).
static uint32_t TickOffset(uint32_t set, int32_t i)
{
  // Masking first makes a negative index usable: -1 becomes 255, and 255 % 25 gives tick 5. An
  // index of 256 becomes 0.
  uint32_t k = (uint32_t)i & 0xFF;
  // Ticks are four bytes wide, so the highest offset is set + 96 and a set never reaches the one
  // behind it.
  return set + 4 * (k % 25);
}
// Getter and setter share TickOffset, so an index that wraps leads both to the same tick.
#define CDB_TICK(Name, Set)                                                                                        \
  int32_t fe_PCONST_GetCD##Name##Tick(const ConstDB *db, int32_t i) { return cdb_GetI32(db, TickOffset(Set, i)); } \
  void fe_PCONST_SetCD##Name##Tick(ConstDB *db, int32_t i, int32_t v) { cdb_SetI32(db, TickOffset(Set, i), v); }
CDB_TICK(User, CDB_CD_USER_TICKS)
CDB_TICK(Std, CDB_CD_STD_TICKS)
CDB_TICK(All, CDB_CD_ALL_TICKS)
#undef CDB_TICK

#define CDB_IP(Name, N)                                                                                               \
  uint8_t fe_PCONST_GetPlotterIPaddr##Name##Number(const ConstDB *db) { return cdb_GetU8(db, CDB_IP_ADDRESS + (N)); } \
  void fe_PCONST_SetPlotterIPaddr##Name##Number(ConstDB *db, uint8_t v) { cdb_SetU8(db, CDB_IP_ADDRESS + (N), v); }
CDB_IP(Class, 0)
CDB_IP(Octet2, 1)
CDB_IP(Subnet, 2)
CDB_IP(Host, 3)
#undef CDB_IP

CDB_U32(fe_PCONST_GetNetWorkAutoManual, fe_PCONST_SetNetWorkAutoManual, CDB_NET_MODE)
CDB_U32(fe_PCONST_Get3DTextureMode, fe_PCONST_Set3DTextureMode, CDB_3D_TEXTURE)
uint32_t fe_PCONST_Get3DDisplayStatus(const ConstDB *db, int32_t i)
{
  // Index 0 picks the names word; any other value, negative ones included, picks the navaids word.
  return cdb_GetU32(db, i == 0 ? CDB_3D_NAMES : CDB_3D_NAVAIDS);
}
void fe_PCONST_Set3DDisplayStatus(ConstDB *db, int32_t i, uint32_t v)
{
  cdb_SetU32(db, i == 0 ? CDB_3D_NAMES : CDB_3D_NAVAIDS, v);
}
// Writes the option word at 0x3E4, not the display status at 0x3DC that
// fe_PCONST_Set3DDisplayStatus changes for index 0.
void fe_PCONST_Set3DName(ConstDB *db, uint32_t v) { cdb_SetU32(db, CDB_3D_NAMES_OPTION, v); }
void fe_PCONST_Set3DNaviod(ConstDB *db, uint32_t v) { cdb_SetU32(db, CDB_3D_NAVAIDS_OPTION, v); }
// Returns the start of a 16-byte block whose first two words are also the PrevFF and PrevZirconel
// fields, so bytes written here change what those getters return.
uint8_t *fe_PCONST_GetRecentSelectionInfo(ConstDB *db) { return db->bytes + CDB_RECENT_SELECTION; }
CDB_U32(fe_PCONST_GetPrevFFStatus, fe_PCONST_SetPrevFFStatus, CDB_PREV_FF_STATUS)
CDB_U32(fe_PCONST_GetPrevZirconelStatus, fe_PCONST_SetPrevZirconelStatus, CDB_PREV_ZIRCONEL)

CDB_ONOFF2(fe_PCONST_GetAisActivateOn, fe_PCONST_AisActivateOff, fe_PCONST_AisActivateOn, CDB_AIS_ON)
CDB_ONOFF2(fe_PCONST_GetAisSetCpaOn, fe_PCONST_AisSetCpaOff, fe_PCONST_AisSetCpaOn, CDB_AIS_CPA_ON)
CDB_ONOFF2(fe_PCONST_GetAisSetTcpaOn, fe_PCONST_AisSetTcpaOff, fe_PCONST_AisSetTcpaOn, CDB_AIS_TCPA_ON)
CDB_DBL(fe_PCONST_AisGetCPAVal, fe_PCONST_AisSetCPAVal, CDB_AIS_CPA)
CDB_DBL(fe_PCONST_AisGetTCPAVal, fe_PCONST_AisSetTCPAVal, CDB_AIS_TCPA)
