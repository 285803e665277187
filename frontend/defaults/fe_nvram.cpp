// Start-up routines of the settings record: key repeat
// set-up, factory defaults with the formatting of the route, marker and
// track pages, the fishfinder defaults and the check of a restored record.
#include "frontend/defaults/fe_nvram.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "frontend/defaults/fe_colour_config.h"
#include "frontend/task/fd_heap.h"
#include "frontend/settings/fe_colours.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_context.h"
#include "frontend/fe_upcalls.h"
#include "frontend/hooks/fe_hooks.h"
#include "frontend/settings/fe_ff_block.h"
#include "frontend/pages/fe_pages.h"
#include "kernel/tasks/qmx.h"
#include "kernel/tasks/qmx_page.h"
#include "kernel/devices/sys_keypad.h"
#include "frontend/settings/fe_constdb.h"
#include "kernel/devices/sys_log.h"

namespace {

// Fills the settings record with factory values and repairs single fields of a restored one.
// fd_InitConstantMemory writes the defaults, the object colours and the fishfinder block, then
// attaches the record to the context and formats the route, marker and track pages, stopping at
// the first fatal status. fd_CheckRestoredConstDB walks range tables instead and replaces just the
// fields that fail. Most defaults therefore stand twice, in the setter calls and in the tables,
// and a change to one needs the same change in the other. Key repeat is set up separately and does
// not touch the record.
const int32_t kUserTicks[25] = {1, 1, 1, 1, 1, 1, 0, 1, 2, 1, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1, 0, 0, 0, 0};
// The user and standard tick defaults are read both when the record is first filled and when a bad
// tick is restored, so the two paths cannot drift apart here.
const int32_t kStdTicks[25] = {0, 1, 0, 1, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0, 1, 1, 0, 1, 0, 0, 0, 1, 0, 1, 0};

// Colour index of an RGB565 value in the 16-colour table;
// 0 when it is not there.
uint32_t ColourIndex(uint16_t colour)
{
  // The position in this table is the result: 0x000E gives 4 and 0xF81F gives 13.
  static const uint16_t kCol16[16] = {0x0000, 0x8000, 0x5488, 0xF784, 0x000E, 0x8010, 0x87DF, 0xDEDB,
                                      0x8412, 0xF800, 0x07E0, 0xFFE0, 0x001F, 0xF81F, 0x39E7, 0xFFFF};
  for (uint32_t i = 0; i < 16; ++i) {
    if (kCol16[i] == colour) return i;
  }
  // The result 0 is also the index of 0x0000, so a caller cannot tell a missing colour from that
  // entry.
  return 0;
}

// Locks the page, formats it with one line, unlocks it.
QMX_Status FormatPage(int page, uint32_t size, uint32_t kind, uint32_t colour)
{
  QMX_Page *p = &QMX_Pages_Table[page];
  void *data = nullptr;
  // The data pointer comes from the lock, so the page has to stay locked until the formatting
  // upcall has returned.
  QMX_Status st = qmx_LockAndGetPage(p, &data);
  if (qmx_IsFatal(st)) return st;
  // The shift puts the index into the top four bits of the 16-bit word: 4 becomes 0x4000 and 13
  // becomes 0xD000. An index above 15 would lose bits in the cast.
  st = fe_Upcall(&FeUpcalls::formatLinePage, static_cast<RTMPage *>(data), size, kind, (uint16_t)(colour << 12));
  // The page is unlocked before the formatting status is looked at, so a failed format does not
  // leave it locked.
  QMX_Status un = qmx_UnlockPage(p);
  // A fatal formatting status takes precedence over one from the unlock; statuses that are not
  // fatal come back as QMX_SUCCESS.
  if (qmx_IsFatal(st)) return st;
  return qmx_IsFatal(un) ? un : (QMX_Status)QMX_SUCCESS;
}

}  // namespace

// Builds three parallel arrays of 20 entries for sys_KB_Setup, in which entry i of the delays and
// the intervals belongs to kKeys[i]. Reordering the keys is harmless as long as the repeat rule
// goes by key value.
QMX_Status fd_ConfigureKeyboard(void)
{
  static const int kKeys[20] = {8, 10, 1, 2, 3, 4, 9, 5, 7, 6, 11, 12, 13, 17, 14, 15, 255, 1, 16, -1};
  uint32_t delays[20], intervals[20];
  for (int i = 0; i < 20; ++i) {
    // The test is on the key value and not the position: the values 15 and 16 stand at positions
    // 15 and 18, and those two entries get 0 for both times while the others get 300 and 100.
    bool noRepeat = kKeys[i] == 15 || kKeys[i] == 16;
    delays[i] = noRepeat ? 0 : 300;
    intervals[i] = noRepeat ? 0 : 100;
  }
  sys_KB_Setup(delays, intervals, kKeys);
  return QMX_SUCCESS;
}

// Writes the fishfinder part of the record in three passes: the 32-bit words from a table, the
// doubles one by one, then the tags through the block's own accessors. It changes nothing outside
// the record and returns QMX_SUCCESS in every case.
QMX_Status ff_InitFishFinderComponent(ConstDB *db)
{
  // Offsets are relative to the fishfinder block; the loop below adds CDB_FISHFINDER.
  struct Word {
    uint32_t offset;
    int32_t value;
  };
  // restoreDone keeps what it holds: it records the user's last answer.
  static const Word kWords[] = {
      {FFDB_GAIN_MODE, 0},          {FFDB_GAIN, 0},
      {FFDB_PRESET_GAIN, 60},       {FFDB_COLOR_LINE, 3},
      {FFDB_RANGE_MODE, 0},         {FFDB_UPPER_LIMIT_INDEX, 0},
      {FFDB_LOWER_LIMIT_INDEX, 12}, {FFDB_CHART_SPEED, 0},
      {FFDB_CURSOR_MODE, 1},        {FFDB_DISPLAY_MODE, 4},
      {FFDB_NOISE_FILTER, 1},       {FFDB_CLUTTER, 6},
      {FFDB_DEPTH_CLUTTER, 16},     {FFDB_PING_MODE, 0},
      {FFDB_PING_RATE, 0},          {FFDB_TX_MODE, 0},
      {FFDB_TX_PARAM0, 1},          {FFDB_TX_PARAM1, 1},
      {FFDB_RESERVED_58, 1},        {FFDB_FISH_SYMBOL, 2},
      {FFDB_FISH_ALARM, 1},         {FFDB_SHALLOW_ALARM, 1},
      {FFDB_DEEP_ALARM, 1},         {FFDB_KEEL_MODE, 1},
      {FFDB_TEMP_OFFSET_OFF, 1},    {FFDB_FISH_ALARM_TYPE, 0},
      {FFDB_SHALLOW_LIMIT, 0},      {FFDB_DEEP_LIMIT, 0},
      {FFDB_WATER_TYPE, 1},         {FFDB_SIMULATION_OFF, 1},
      {FFDB_RESTORE_CHOICE, 1},     {FFDB_RESERVED_A0, 1},
      {FFDB_RESERVED_A4, 1},        {FFDB_RESERVED_A8, 0},
      {FFDB_DEPTH_SOURCE, 1},       {FFDB_TEMP_SOURCE, 1},
  };
  for (const Word &w : kWords) cdb_SetI32(db, CDB_FISHFINDER + w.offset, w.value);
  // The doubles stand apart because the table above carries int32_t values and is written with
  // cdb_SetI32.
  cdb_SetDouble(db, CDB_FISHFINDER + FFDB_RANGE_START, 0.0);
  cdb_SetDouble(db, CDB_FISHFINDER + FFDB_RANGE_END, 30.0);
  cdb_SetDouble(db, CDB_FISHFINDER + FFDB_KEEL_OFFSET, 0.0);
  cdb_SetDouble(db, CDB_FISHFINDER + FFDB_TEMP_OFFSET, 0.0);
  // The tags have to agree with the words written above: chart speed 0, display mode 4 and water
  // type 1 appear in both places.
  FishFinderDBase *ff = ff_DBASE_Of(db);
  ff_DBASE_SetSelectedDepthRangeTag(ff, 0);
  ff_DBASE_SetFstDepthRangeTag(ff, 0);
  ff_DBASE_SetSelectedChartSpeedTag(ff, 0);
  ff_DBASE_SetFstChartSpeedTag(ff, 0);
  ff_DBASE_SetSelectedDisplayModeTag(ff, 4);
  ff_DBASE_SetFstDisplayModeTag(ff, 4);
  ff_DBASE_SetSelectedFishAlarmTag(ff, 0);
  ff_DBASE_SetFstFishAlarmTag(ff, 0);
  ff_DBASE_SetSelectedWaterTypeTag(ff, 1);
  ff_DBASE_SetFstWaterTypeTag(ff, 1);
  return QMX_SUCCESS;
}

// Works on the record returned by fe_GetConstDB and hands it to the context in step 4. A fatal
// status before that step returns with frontEnd->constDB unchanged; one during the page formatting
// returns with the new record already attached.
QMX_Status fd_InitConstantMemory(FrontEndDB *frontEnd)
{
  ConstDB *db = fe_GetConstDB();

  // 1. Every field with a default, through its accessor.
  fe_PCONST_SetLanguage(db, 0);
  fe_PCONST_SetMagVar(db, 0.0);
  fe_PCONST_SetBoatSpeed(db, 0.0);
  fe_PCONST_SetEnginePower(db, 0.0);
  cdb_SetDouble(db, CDB_LOCAL_TIME_OFFSET, 0.0);
  // The same coordinates are the factory values of START_X and START_Y in the range table further
  // down.
  fe_PCONST_SetStartPos(db, MeterPos{1141227, 5416633});
  fe_PCONST_SetSafetyContour(db, 5);
  fe_PCONST_SetDepthContour(db, 10);
  fe_PCONST_LightSectorsAUTO(db);
  fe_PCONST_SetUserLightSecOption(db, 3);
  fe_PCONST_HighWaysON(db);
  fe_PCONST_OtherRoadsON(db);
  fe_PCONST_MarkersDispOn(db);
  fe_PCONST_ChartDtStd(db);
  fe_PCONST_RoadNamesON(db);
  fe_PCONST_CityNamesON(db);
  fe_PCONST_ScreenAmpON(db);
  fe_PCONST_OverzoomOFF(db);
  fe_PCONST_SetDepthContOnFly(db, 0);
  fe_PCONST_PresentationINT(db);
  fe_PCONST_SetTimeMode(db, 1);
  cdb_SetU32(db, CDB_ANGLE_SUBMODE, 1);
  fe_PCONST_SetAngleMode(db, 1);
  cdb_SetU32(db, CDB_TRACK_STATUS, 1);  // no backup request at start
  fe_PCONST_SetMDistUnit(db, 1);
  fe_PCONST_SetDepthUnit(db, 1);
  fe_PCONST_SetFluidUnit(db, 1);
  fe_PCONST_SetSpeedUnit(db, 1);
  fe_PCONST_SetTempUnit(db, 2);
  // Clears the trip fields as plain words, from CDB_TRIP_TOTAL up to but not including
  // CDB_HEAD_FILTER. Doubles in the range become 0.0, as their bits are all zero. A field placed
  // between these two offsets would be cleared as well.
  for (uint32_t off = CDB_TRIP_TOTAL; off < CDB_HEAD_FILTER; off += 4) cdb_SetU32(db, off, 0);
  fe_PHEADF_SetHeadFilterOFF(fe_PCONST_GetHeadFilterPtr(db));
  fe_PHEADF_SetHeadFilterValue(fe_PCONST_GetHeadFilterPtr(db), 0);
  fe_PSPDF_SetSpeedFilterOFF(fe_PCONST_GetSpeedFilterPtr(db));
  fe_PSPDF_SetSpeedFilterValue(fe_PCONST_GetSpeedFilterPtr(db), 0);
  CDBCalib *calib = fe_PCONST_GetCalibDataPtr(db);
  fe_PCALIB_SetCalibOFF(calib);
  fe_PCALIB_SetCalibLatOfs(calib, 0.0);
  fe_PCALIB_SetCalibLonOfs(calib, 0.0);
  CDBTracking *tracking = fe_PCONST_GetTrackingDataPtr(db);
  fe_TRACK_SetAUTOTrackingMode(tracking);
  fe_TRACK_SetTimeTracking(tracking, 1);
  fe_TRACK_SetDistTracking(tracking, 0.51);
  fe_PCONST_SetItemToColor(db, 0);
  // The colours must be in the record before step 5, which reads the route and track colours back
  // to format their pages.
  QMX_Status st = fe_ResetObjectsColorConfig(db);
  if (qmx_IsFatal(st)) return st;
  // Stores the mode in the record; the scheme colours of the chart follow when
  // COL_SetObjectsColorConfig is called, which does not happen here.
  fe_PCONST_SetDispMode(db, 3);
  fe_PCONST_SetOtherGpsMode(db, 1);
  CDBRotMode *rot = fe_PCONST_GetRotModePtr(db);
  fe_PROTMODE_SetRotationOFF(rot);
  fe_PROTMODE_SetMaxRange(rot, 0.5);
  fe_PROTMODE_SetUserRange(rot, 0.5);
  fe_PCONST_SetTWD(db, -1);
  for (int i = 0; i < 4; ++i) fe_PCONST_SetNewestGotoMarker(db, i, 0);
  fe_PCONST_SetNrNewestGotoMarker(db, 0);
  fd_InitNewestGPList(db);
  // An unused track slot is set to -1, whereas the marker slots above are set to 0; both counts
  // start at 0.
  for (int i = 0; i < 4; ++i) fe_PCONST_SetNewestGotoTrack(db, i, -1);
  fe_PCONST_SetNrNewestGotoTrack(db, 0);
  fe_PCONST_SetLockModeOFF(db);
  fe_PCONST_SetWelcomeMessage(db, "  TALVOR 5R  ");
  // The order matters: this call sets the status of all windows to 2 and the loop then changes
  // seven pages to 1. The other way round those seven would be lost.
  fe_PCONST_ResetAllWinStatus(db, 2);
  for (int page : {23, 24, 25, 26, 20, 22, 28}) fe_PCONST_SetWindowStatus(db, page, 1);
  // Nine byte pairs stored one after the other: pair i goes to CDB_TAGS + 2 * i and the byte
  // behind it, so {2, 2} at index 5 lands at offsets 10 and 11.
  static const uint8_t kTags[9][2] = {{0, 0}, {2, 1}, {2, 1}, {0, 0}, {1, 0}, {2, 2}, {2, 1}, {0, 0}, {0, 0}};
  for (int i = 0; i < 9; ++i) {
    cdb_SetU8(db, CDB_TAGS + 2 * i, kTags[i][0]);
    cdb_SetU8(db, CDB_TAGS + 2 * i + 1, kTags[i][1]);
  }
  CDBXTDLimit *xtd = fe_PCONST_GetXTDLimPtr(db);
  fe_PXTDLIM_SetXTDLimOFF(xtd);
  fe_PXTDLIM_SetXTDLimValue(xtd, 0.9);
  fe_PCONST_SetNormalShutdownFlag(db, 1);
  fe_PCONST_SetShipIcon(db, 1);
  fe_PCONST_SetOldEyes(db, 1);
  fe_PCONST_AerialPhotosOFF(db);
  for (int i = 0; i < 25; ++i) {
    fe_PCONST_SetCDUserTick(db, i, kUserTicks[i]);
    fe_PCONST_SetCDStdTick(db, i, kStdTicks[i]);
    fe_PCONST_SetCDAllTick(db, i, 1);
  }
  fe_PCONST_SetNetWorkAutoManual(db, 3);
  fe_PCONST_Set3DTextureMode(db, 3);
  fe_PCONST_Set3DDisplayStatus(db, 0, 2);
  fe_PCONST_Set3DDisplayStatus(db, 1, 2);
  st = fe_InitRecentSelectionInfo(db);
  if (qmx_IsFatal(st)) return st;
  // 11 is the highest value that the range check accepts for the backlight.
  cdb_SetU32(db, CDB_BACKLIGHT, 11);

  // 2. The fishfinder block.
  st = ff_InitFishFinderComponent(db);
  if (qmx_IsFatal(st)) return st;

  // 3. AIS.
  fe_PCONST_AisActivateOff(db);
  fe_PCONST_AisSetCpaOff(db);
  fe_PCONST_AisSetTcpaOff(db);
  fe_PCONST_AisSetTCPAVal(db, 0.0);
  // Both alarm limits get a value although they are switched off; 0.25 is also the factory value
  // of AIS_CPA in the range table.
  fe_PCONST_AisSetCPAVal(db, 0.25);

  // 4. The record into the context; the marker information cleared.
  frontEnd->constDB = db;
  (void)fe_HookRun(FE_HOOK_SETTINGS_CLEARED, frontEnd, 0);

  // 5. Route, marker and track pages.
  st = FormatPage(QMX_PAGE_ROUTE, FD_ROUTE_PAGE_SIZE, 1, ColourIndex(fe_PCONST_GetRouteColor(db)));
  // Each page must succeed before the next is formatted, so a failure here leaves the marker and
  // track pages as they were.
  if (qmx_IsFatal(st)) return st;
  // The marker page gets colour index 0, while the route and track pages carry the index of their
  // colour in the record.
  st = FormatPage(QMX_PAGE_MARKS, FD_MARKER_PAGE_SIZE, 2, 0);
  if (qmx_IsFatal(st)) return st;
  st = FormatPage(QMX_PAGE_TRACKS, FD_TRACK_PAGE_SIZE, 5, ColourIndex(fe_PCONST_GetTrackColor(db)));
  if (qmx_IsFatal(st)) return st;

  // 6. Side tables and the automatic track.
  (void)fe_HookRun(FE_HOOK_SETTINGS_PAGES, frontEnd, 0);
  // The hook results are discarded, so success here covers the record and the three pages but not
  // what the hooks did.
  return QMX_SUCCESS;
}

namespace {

// One line for each field put back to its factory value.
void Repaired(uint32_t offset, const char *field, const char *held, const char *factory)
{
  // Logs and nothing more; the caller writes the factory value itself. The held value comes in as
  // text because the fields are unsigned, signed, double or string.
  sys_Log(SYS_LOG_WARNING, "settings: %s (offset 0x%03X) held %s, out of range; factory value %s restored", field,
          (unsigned)offset, held, factory);
}

// Both bounds are inclusive. The comparison is unsigned, so a word holding a negative number reads
// as a very large one and fails the upper bound.
struct WordRange {
  uint32_t offset;
  const char *name;
  uint32_t low, high, factory;
};
// The signed form is needed where negative values are legal, such as START_X or the -1 of TWD.
struct IntRange {
  uint32_t offset;
  const char *name;
  int32_t low, high, factory;
};
// Used for the fields of eight bytes, which are read and written with cdb_GetDouble and
// cdb_SetDouble.
struct DoubleRange {
  uint32_t offset;
  const char *name;
  double low, high, factory;
};

// Builds one row from the field's name: W(LANGUAGE, 0, 10, 0) becomes {CDB_LANGUAGE, "LANGUAGE",
// 0, 10, 0}. Pasting the prefix first also lets names that begin with a digit work, as in
// CDB_3D_NAMES.
#define W(field, low, high, factory)        \
  {                                         \
    CDB_##field, #field, low, high, factory \
  }
// All fishfinder words share the wide bounds of -100000 to 100000, so the check catches gross
// damage but not a wrong menu choice. The factory value has to match the one in
// ff_InitFishFinderComponent.
#define FF(field, factory)                                                        \
  {                                                                               \
    CDB_FISHFINDER + FFDB_##field, "FISHFINDER_" #field, -100000, 100000, factory \
  }
// The same bounds as double literals, for the four fishfinder fields that hold doubles.
#define FFD(field, factory)                                                           \
  {                                                                                   \
    CDB_FISHFINDER + FFDB_##field, "FISHFINDER_" #field, -100000.0, 100000.0, factory \
  }

// Coded words: each value the settings menus offer.
const WordRange kWords[] = {
    W(LANGUAGE, 0, 10, 0),
    W(LIGHT_SECTORS, 1, 3, 3),
    W(USER_LIGHT_SEC, 1, 3, 3),
    W(HIGHWAYS, 0, 2, 2),
    W(OTHER_ROADS, 0, 2, 2),
    W(NAMES, 0, 2, 0),
    W(SPOT_SOUNDINGS, 0, 2, 0),
    W(MARKERS_DISP, 1, 2, 2),
    W(CHART_DETAIL, 1, 3, 1),
    W(ROAD_NAMES, 0, 2, 2),
    W(CITY_NAMES, 0, 2, 2),
    W(SCREEN_AMP, 0, 2, 2),
    W(OVERZOOM, 0, 2, 1),
    W(DEPTH_CONT_ON_FLY, 0, 5, 0),
    W(PRESENTATION, 1, 2, 2),
    W(TIME_MODE, 1, 2, 1),
    W(ANGLE_SUBMODE, 1, 2, 1),
    W(ANGLE_MODE, 1, 2, 1),
    W(TRACK_STATUS, 1, 4, 1),
    W(DIST_UNIT, 1, 4, 1),
    W(DEPTH_UNIT, 1, 3, 1),
    W(FLUID_UNIT, 1, 3, 1),
    W(SPEED_UNIT, 1, 3, 1),
    W(TEMP_UNIT, 1, 2, 2),
    W(HEAD_FILTER, 1, 2, 1),
    W(SPEED_FILTER, 1, 2, 1),
    W(CALIB, 1, 2, 1),
    W(TRACKING, 1, 3, 2),
    W(ITEM_TO_COLOR, 0, 15, 0),
    W(DISP_MODE, 1, 3, 3),
    W(GPS_MODE, 1, 3, 1),
    W(ROTATION, 1, 2, 1),
    W(NR_NEWEST_MARKERS, 0, 4, 0),
    W(NR_NEWEST_TRACKS, 0, 4, 0),
    W(LOCK_MODE, 0, 1, 0),
    W(XTD_LIMIT, 1, 2, 1),
    W(NORMAL_SHUTDOWN, 0, 1, 1),
    W(OLD_EYES, 1, 2, 1),
    W(AERIAL_PHOTOS, 0, 2, 2),
    W(NET_MODE, 2, 3, 3),
    W(3D_TEXTURE, 1, 3, 3),
    W(3D_NAMES, 0, 2, 2),
    W(3D_NAVAIDS, 0, 2, 2),
    W(AIS_ON, 1, 2, 1),
    W(AIS_CPA_ON, 1, 2, 1),
    W(AIS_TCPA_ON, 1, 2, 1),
    W(BACKLIGHT, 0, 11, 11),
    W(NEWEST_PORTS, 0, 4, 0),
    W(TRIP_RUNNING, 0, 1, 0),
};

// Numbers: what the menus let a user set, or, where a number is only
// measured, a bound far beyond any real value that keeps the arithmetic
// of its readers inside an int.
const IntRange kInts[] = {
    // Mercator metres of the world's charts.
    W(START_X, -20037509, 20037509, 1141227),
    W(START_Y, -40000000, 40000000, 5416633),
    // Seconds between track points: the Track menu's 00:00 to 99:59.
    {CDB_TRACKING + 4, "TRACKING_TIME", 0, 99 * 60 + 59, 1},
    {CDB_HEAD_FILTER + 4, "HEAD_FILTER_VALUE", 0, 100, 0},
    {CDB_SPEED_FILTER + 4, "SPEED_FILTER_VALUE", 0, 100, 0},
    W(TWD, -1, 359, -1),
    // Trip times as HHMMSS (up to 9999 hours), days run over.
    W(TRIP_LEG_TIME, 0, 99995959, 0),
    W(TRIP_TIME, 0, 99995959, 0),
    W(TRIP_ROLLBACKS, 0, 10000, 0),
    W(TRIP_ROLLBACK_SEEN, 0, 1, 0),
    W(TRIP_LAST_SAMPLE, 0, 235959, 0),
    W(TRIP_SAMPLES, 0, 1000000000, 0),
    W(3D_NAMES_OPTION, 0, 100, 0),
    W(3D_NAVAIDS_OPTION, 0, 100, 0),
    FF(GAIN_MODE, 0),
    FF(GAIN, 0),
    FF(PRESET_GAIN, 60),
    FF(COLOR_LINE, 3),
    FF(RANGE_MODE, 0),
    FF(UPPER_LIMIT_INDEX, 0),
    FF(LOWER_LIMIT_INDEX, 12),
    FF(CHART_SPEED, 0),
    FF(CURSOR_MODE, 1),
    FF(DISPLAY_MODE, 4),
    FF(NOISE_FILTER, 1),
    FF(CLUTTER, 6),
    FF(DEPTH_CLUTTER, 16),
    FF(PING_MODE, 0),
    FF(PING_RATE, 0),
    FF(TX_MODE, 0),
    FF(TX_PARAM0, 1),
    FF(TX_PARAM1, 1),
    FF(RESERVED_58, 1),
    FF(FISH_SYMBOL, 2),
    FF(FISH_ALARM, 1),
    FF(SHALLOW_ALARM, 1),
    FF(DEEP_ALARM, 1),
    FF(KEEL_MODE, 1),
    FF(TEMP_OFFSET_OFF, 1),
    FF(FISH_ALARM_TYPE, 0),
    FF(SHALLOW_LIMIT, 0),
    FF(DEEP_LIMIT, 0),
    FF(WATER_TYPE, 1),
    FF(SIMULATION_OFF, 1),
    FF(RESTORE_CHOICE, 1),
    FF(RESTORE_DONE, 0),
    FF(RESERVED_A0, 1),
    FF(RESERVED_A4, 1),
    FF(RESERVED_A8, 0),
    FF(DEPTH_SOURCE, 1),
    FF(TEMP_SOURCE, 1),
};

// Doubles; not a number is out of every range.
const DoubleRange kDoubles[] = {
    W(MAGVAR, -180.0, 180.0, 0.0),
    W(BOAT_SPEED, 0.0, 1000.0, 0.0),
    W(ENGINE_POWER, 0.0, 100000.0, 0.0),
    W(LOCAL_TIME_OFFSET, -240000.0, 240000.0, 0.0),  // HHMMSS
    W(TRIP_TOTAL, 0.0, 1e9, 0.0),
    W(TRIP_DISTANCE, 0.0, 1e9, 0.0),
    W(TRIP_AVG_SPEED, 0.0, 1e6, 0.0),
    W(TRIP_MAX_SPEED, 0.0, 1e6, 0.0),
    {CDB_CALIB + 4, "CALIB_LATITUDE", -90.0, 90.0, 0.0},
    {CDB_CALIB + 12, "CALIB_LONGITUDE", -180.0, 180.0, 0.0},
    // Nautical miles: the Track menu's 99.99 km or miles at most.
    {CDB_TRACKING + 8, "TRACKING_DISTANCE", 0.0, 100.0, 0.51},
    {CDB_ROTATION + 4, "ROTATION_MAX_RANGE", 0.0, 10000.0, 0.5},
    {CDB_ROTATION + 12, "ROTATION_USER_RANGE", 0.0, 10000.0, 0.5},
    {CDB_XTD_LIMIT + 4, "XTD_LIMIT_VALUE", 0.0, 10000.0, 0.9},
    W(AIS_CPA, 0.0, 10000.0, 0.25),
    W(AIS_TCPA, 0.0, 1e6, 0.0),  // read back as an int
    FFD(RANGE_START, 0.0),
    FFD(RANGE_END, 30.0),
    FFD(KEEL_OFFSET, 0.0),
    FFD(TEMP_OFFSET, 0.0),
};

#undef W
#undef FF
#undef FFD

}  // namespace

// Every coded and numeric field outside its range takes its factory value
// (one log line each); the rest of the record is kept as it is.
int32_t fd_CheckRestoredConstDB(ConstDB *db)
{
  // Counts the fields put back, over all the passes below, and is the return value.
  int32_t repaired = 0;
  char held[48], factory[48];
  for (const WordRange &r : kWords) {
    // A stored LANGUAGE of 11 lies above the limit of 10: it is logged as held 11, factory 0, and
    // the word becomes 0.
    uint32_t v = cdb_GetU32(db, r.offset);
    if (v < r.low || v > r.high) {
      std::snprintf(held, sizeof held, "%u", (unsigned)v);
      std::snprintf(factory, sizeof factory, "%u", (unsigned)r.factory);
      Repaired(r.offset, r.name, held, factory);
      cdb_SetU32(db, r.offset, r.factory);
      ++repaired;
    }
  }
  // The same steps with signed reads: a TWD of 360 is over 359 and goes back to -1, while a stored
  // -1 passes.
  for (const IntRange &r : kInts) {
    int32_t v = cdb_GetI32(db, r.offset);
    if (v < r.low || v > r.high) {
      std::snprintf(held, sizeof held, "%d", (int)v);
      std::snprintf(factory, sizeof factory, "%d", (int)r.factory);
      Repaired(r.offset, r.name, held, factory);
      cdb_SetI32(db, r.offset, r.factory);
      ++repaired;
    }
  }
  for (const DoubleRange &r : kDoubles) {
    double v = cdb_GetDouble(db, r.offset);
    // The condition is written as a negated "inside" test because comparisons with NaN are false.
    // Testing v < low || v > high instead would let a NaN through.
    if (!(v >= r.low && v <= r.high)) {
      std::snprintf(held, sizeof held, "%g", v);
      std::snprintf(factory, sizeof factory, "%g", r.factory);
      Repaired(r.offset, r.name, held, factory);
      cdb_SetDouble(db, r.offset, r.factory);
      ++repaired;
    }
  }
  // Bytes: ship icon 0-3 (a larger one is fatal on every ship draw).
  if (cdb_GetU8(db, CDB_SHIP_ICON) > 3) {
    std::snprintf(held, sizeof held, "%u", (unsigned)cdb_GetU8(db, CDB_SHIP_ICON));
    // The factory icon 1 is written out here and has to stay equal to the one set by
    // fd_InitConstantMemory.
    Repaired(CDB_SHIP_ICON, "SHIP_ICON", held, "1");
    cdb_SetU8(db, CDB_SHIP_ICON, 1);
    ++repaired;
  }
  // Texts: a field without its NUL is cut at its last byte.
  for (uint32_t text : {(uint32_t)CDB_CHART_NAME, (uint32_t)CDB_WELCOME}) {
    // The two text fields differ in size, and the search must not run past its own field, or a NUL
    // in the next one would hide a missing end.
    uint32_t size = text == CDB_CHART_NAME ? 12 : 16;
    if (std::memchr(db->bytes + text, 0, size) == nullptr) {
      Repaired(text, text == CDB_CHART_NAME ? "CHART_NAME" : "WELCOME", "no end", "(cut)");
      // Overwrites the last byte, so a 12-byte chart name without an end keeps its first 11
      // characters.
      db->bytes[text + size - 1] = 0;
      ++repaired;
    }
  }
  for (int i = 0; i < FE_NEWEST_PORTS; ++i) {
    // Four bytes precede the first record, each record takes 60 bytes and the name starts 8 bytes
    // into it: slot 0 has its name at offset 12 from CDB_NEWEST_PORTS and slot 1 at 72. All slots
    // are checked, whatever the stored count says.
    uint32_t name = CDB_NEWEST_PORTS + 4 + 60 * (uint32_t)i + 8;
    if (std::memchr(db->bytes + name, 0, FE_PORT_NAME_SIZE) == nullptr) {
      Repaired(name, "NEWEST_PORT_NAME", "no end", "(cut)");
      db->bytes[name + FE_PORT_NAME_SIZE - 1] = 0;
      ++repaired;
    }
  }
  // Chart-detail ticks: 0, 1 or 2.
  for (uint32_t set : {(uint32_t)CDB_CD_USER_TICKS, (uint32_t)CDB_CD_STD_TICKS, (uint32_t)CDB_CD_ALL_TICKS}) {
    for (int i = 0; i < 25; ++i) {
      uint32_t off = set + 4 * (uint32_t)i;
      // The read is unsigned, so a negative tick fails this test too.
      if (cdb_GetU32(db, off) > 2) {
        // The fallback depends on the set: a bad tick 8 goes back to 2 in the user set, to 0 in
        // the standard set and to 1 in the set with all ticks.
        int32_t value = set == CDB_CD_USER_TICKS ? kUserTicks[i] : set == CDB_CD_STD_TICKS ? kStdTicks[i] : 1;
        std::snprintf(held, sizeof held, "%u", (unsigned)cdb_GetU32(db, off));
        std::snprintf(factory, sizeof factory, "%d", (int)value);
        Repaired(off, "CHART_DETAIL_TICK", held, factory);
        cdb_SetI32(db, off, value);
        ++repaired;
      }
    }
  }
  // Zero means that the record passed every check and was not changed.
  return repaired;
}

void fd_InitNewestGPList(ConstDB *db)
{
  // The braces zero the whole record, so the setter receives an empty list and no leftover stack
  // contents.
  NewestGPListRec empty{};
  fe_PCONST_SetNewestGotoPortList(db, &empty, 0);
}
