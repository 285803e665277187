// The settings record: the factory image byte for byte against the image
// written from the record's table alone, a foreign record read back field by
// field, the accessor edge cases, the check of a restored record and the
// round trip through the settings block of the flash.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <iterator>
#include <vector>

#include "frontend/task/fd_heap.h"
#include "frontend/pages/fe_pages.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/defaults/fe_nvram.h"
#include "frontend/task/fe_context.h"
#include "frontend/settings/fe_init.h"
#include "frontend/settings/fe_main.h"
#include "frontend/hooks/fe_answers.h"
#include "frontend/hooks/fe_hooks.h"
#include "frontend/fe_upcalls.h"
#include "userdata/memory/rtm_page.h"
#include "kernel/tasks/qmx.h"
#include "kernel/startup/startup.h"
#include "kernel/devices/tests/sys_test_tree.h"
#include "userdata/backup/bk_flash.h"
#include "userdata/ud_frontend_calls.h"

namespace {

// Checks the settings record from both sides: bytes written at fixed offsets are read through the
// accessors, and values set through the accessors are read back raw. Each test starts from a
// factory record that the fixture builds in the global constant page, with db pointing into that
// page. Golden loads the expected factory image from the test data. Later tests damage the record
// and count the repairs of fd_CheckRestoredConstDB, and the last one sends it through the flash
// settings block and back.
std::vector<uint8_t> Golden()
{
  std::ifstream in(std::string(PLOTTER_TEST_DATA) + "/constdb_factory.bin", std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Gives each test a factory record with a fixed page list and the line page formatter in place.
// The upcalls and hooks are global to the program, so TearDown puts back what it found for the
// tests that follow.
class Settings : public ::testing::Test {
 protected:
  void SetUp() override
  {
    for (int m : {QMX_MUTEX_ROUTE, QMX_MUTEX_MARKS, QMX_MUTEX_TRACKS, QMX_MUTEX_SIDE_TABLES}) {
      ASSERT_EQ(QMX_SUCCESS, Create_QMX_Mutex(m, QMX_MUTEX_RECURSIVE));
    }
    ASSERT_EQ(QMX_SUCCESS, fd_Alloc_Frontend_Heap());
    std::memset(QMXPage_ConstPageID, 0, sizeof QMXPage_ConstPageID);  // as at program start
    // The page list of a plotter without fishfinder or premium chart, as the
    // factory image was written, whatever an earlier test of this program built:
    // the fishfinder's page answers that it is in fault.
    fe_HookSetAside();
    // The answer is written for the fishfinder page alone; for other pages the caller's value
    // stays untouched. It must be registered before the selection list is built, or the list would
    // not see the fault.
    ASSERT_EQ(QMX_SUCCESS, fe_AnswerAdd(FE_ASK_PAGE_IN_FAULT, [](FrontEndDB *, int32_t page, void *answer) {
                if (page == FE_PAGE_FISHFINDER) *static_cast<int32_t *>(answer) = 1;
                return static_cast<QMX_Status>(QMX_SUCCESS);
              }));
    fe_SUB_BuildSelectionList(0, 0);
    // The route, marker and track pages formatted as the start formats them.
    upcalls.formatLinePage = rtm_FormatLinePage;
    // Set before fd_InitConstantMemory, so that the formatter is available while the record and
    // its pages are initialised.
    fe_SetUpcalls(&upcalls);
    fe = FrontEndDB{};
    ASSERT_EQ(QMX_SUCCESS, fd_InitConstantMemory(&fe));
    db = fe.constDB;
  }
  void TearDown() override
  {
    fe_SetUpcalls(found);
    fe_HookRestore();
  }
  FeUpcalls upcalls{};
  // Read while the fixture is constructed, hence before SetUp installs its own table; TearDown
  // hands this pointer back.
  const FeUpcalls *found = fe_GetUpcalls();
  FrontEndDB fe{};
  ConstDB *db = nullptr;
};

// The record as raw bytes in the stored form: little-endian words, doubles
// most significant word first.
void PutWord(ConstDB *d, uint32_t off, uint32_t v)
{
  // Low byte first whatever the host's byte order: -1234567 is 0xFFED2979 and is stored as 79 29
  // ED FF.
  for (int i = 0; i < 4; ++i) d->bytes[off + i] = (uint8_t)(v >> (8 * i));
}
// Takes the two halves of the double as bit patterns. For -2.5 they are 0xC0040000 and 0, stored
// as 00 00 04 C0 00 00 00 00; a plain copy of a little-endian double would have the halves the
// other way round.
void PutStoredDouble(ConstDB *d, uint32_t off, uint32_t hi, uint32_t lo)
{
  PutWord(d, off, hi);
  PutWord(d, off + 4, lo);
}

}  // namespace

TEST_F(Settings, FactoryRecordEqualsTheImageWrittenFromTheTable)
{
  std::vector<uint8_t> golden = Golden();
  // Golden returns an empty vector when the file cannot be opened, so this stops the test before
  // the loop indexes the image.
  ASSERT_EQ(CONSTDB_SIZE, golden.size());
  EXPECT_EQ(db, fe_GetConstDB());
  // The record is the page itself and not a copy, which is why other tests may write to the page
  // and read through db.
  EXPECT_EQ(reinterpret_cast<ConstDB *>(QMXPage_ConstPageID), db);
  for (uint32_t i = 0; i < CONSTDB_SIZE; ++i) {
    // An assertion that ends the test, so a shifted field gives one report at its first byte
    // instead of one for each byte after it.
    ASSERT_EQ(golden[i], db->bytes[i]) << "first difference at offset 0x" << std::hex << i;
  }
}

TEST_F(Settings, AFreshRecordReadsItsFactoryValues)
{
  EXPECT_EQ(0u, fe_PCONST_GetLanguage(db));
  for (uint32_t unit : {fe_PCONST_GetMDistUnit(db), fe_PCONST_GetSpeedUnit(db), fe_PCONST_GetDepthUnit(db),
                        fe_PCONST_GetFluidUnit(db)}) {
    EXPECT_EQ(1u, unit);
  }
  EXPECT_EQ(2u, fe_PCONST_GetTempUnit(db));
  EXPECT_EQ(3u, fe_PCONST_GetDispMode(db));
  EXPECT_EQ(3u, fe_PCONST_GetLightSectors(db));
  EXPECT_EQ(5, fe_PCONST_GetSafetyContour(db));
  EXPECT_EQ(10, fe_PCONST_GetDepthContour(db));
  CDBTracking *t = fe_PCONST_GetTrackingDataPtr(db);
  EXPECT_EQ(2u, fe_TRACK_GetTrackingMode(t));
  EXPECT_EQ(1, fe_TRACK_GetTimeTracking(t));
  EXPECT_DOUBLE_EQ(0.51, fe_TRACK_GetDistTracking(t));
  CDBXTDLimit *x = fe_PCONST_GetXTDLimPtr(db);
  EXPECT_EQ(1u, fe_PXTDLMT_GetXTDLimOnOff(x));
  EXPECT_DOUBLE_EQ(0.9, fe_PXTDLMT_GetXTDLimValue(x));
  EXPECT_DOUBLE_EQ(0.25, fe_PCONST_AisGetCPAVal(db));
  EXPECT_EQ(11u, cdb_GetU32(db, CDB_BACKLIGHT));
  EXPECT_STREQ("  TALVOR 5R  ", fe_PCONST_GetWelcomeMessage(db));
  EXPECT_EQ(1141227, fe_PCONST_GetStartPos(db).x);
  EXPECT_EQ(5416633, fe_PCONST_GetStartPos(db).y);
  EXPECT_EQ(-1, fe_PCONST_GetTWD(db));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(-1, fe_PCONST_GetNewestGotoTrack(db, i));
  // Status 1 means off and 2 means on. The loop runs past page 31 on purpose: pages 32 to 39 have
  // to read as on.
  for (int page = 0; page < 40; ++page) {
    bool off = page == 20 || page == 22 || (page >= 23 && page <= 26) || page == 28;
    EXPECT_EQ(off ? 1 : 2, fe_PCONST_GetWindowStatus(db, page)) << "page " << page;
  }
}

// Writes at literal offsets instead of the CDB_ names, so an accessor or a name that moved to
// another offset is caught. The record starts as a copy of the factory bytes, which keeps the
// untouched fields valid for the check.
TEST_F(Settings, AForeignRecordReadsBackFieldByField)
{
  ConstDB foreign;
  std::memcpy(foreign.bytes, db->bytes, CONSTDB_SIZE);
  const uint8_t ip[4] = {192, 168, 1, 42};
  std::memcpy(foreign.bytes + 0x3D0, ip, 4);
  PutWord(&foreign, 0x2A4 + 4 * 8, 0);                     // user tick 8
  // The tick blocks start 0x64 bytes apart, which is 25 words each. Standard tick 24 lies at 0x308
  // + 0x60 = 0x368, the last word before the full ticks at 0x36C.
  PutWord(&foreign, 0x308 + 4 * 24, 1);                    // standard tick 24
  PutWord(&foreign, 0x36C + 4 * 3, 0);                     // full tick 3
  PutStoredDouble(&foreign, 0x004, 0xC0040000, 0);         // magnetic variation -2.5
  PutStoredDouble(&foreign, 0x4C8, 0x3FE00000, 0);         // CPA 0.5
  // 0x40468000 has the exponent for 32 and the fraction 1.40625, and 32 * 1.40625 = 45.0.
  PutStoredDouble(&foreign, 0x3EC + 0x1C, 0x40468000, 0);  // fishfinder range end 45.0
  PutWord(&foreign, 0x3EC + 0x3C, 9);                      // clutter
  foreign.bytes[0x3EC + 0xB8] = 2;                         // display-mode tags
  foreign.bytes[0x3EC + 0xB9] = 1;
  PutWord(&foreign, 0x024, (uint32_t)-1234567);  // start X
  // Eleven letters and the NUL make 12 bytes, the full length of the field.
  std::memcpy(foreign.bytes + 0x13C, "CHARTNAME11", 12);

  std::memcpy(QMXPage_ConstPageID, foreign.bytes, CONSTDB_SIZE);
  // The result is the number of fields that were put back, so 0 together with the equal bytes
  // below means that nothing was touched.
  EXPECT_EQ(0, fd_CheckRestoredConstDB(db)) << "a valid record is kept as it is";
  EXPECT_EQ(0, std::memcmp(foreign.bytes, db->bytes, CONSTDB_SIZE));

  EXPECT_EQ(192, fe_PCONST_GetPlotterIPaddrClassNumber(db));
  EXPECT_EQ(168, fe_PCONST_GetPlotterIPaddrOctet2Number(db));
  EXPECT_EQ(1, fe_PCONST_GetPlotterIPaddrSubnetNumber(db));
  EXPECT_EQ(42, fe_PCONST_GetPlotterIPaddrHostNumber(db));
  // The first octet becomes the most significant byte: 192, 168, 1, 42 are C0, A8, 01, 2A.
  EXPECT_EQ(0xC0A8012Au, fe_GetPlotterIPAddress(db));
  EXPECT_EQ(0, fe_PCONST_GetCDUserTick(db, 8));
  EXPECT_EQ(1, fe_PCONST_GetCDStdTick(db, 24));
  EXPECT_EQ(0, fe_PCONST_GetCDAllTick(db, 3));
  EXPECT_DOUBLE_EQ(-2.5, fe_PCONST_GetMagVar(db));
  EXPECT_DOUBLE_EQ(0.5, fe_PCONST_AisGetCPAVal(db));
  EXPECT_DOUBLE_EQ(45.0, cdb_GetDouble(db, CDB_FISHFINDER + FFDB_RANGE_END));
  EXPECT_EQ(9, cdb_GetI32(db, CDB_FISHFINDER + FFDB_CLUTTER));
  EXPECT_EQ(2, cdb_GetU8(db, CDB_FISHFINDER + FFDB_TAG_DISPLAY_MODE));
  EXPECT_EQ(-1234567, fe_PCONST_GetStartPosX(db));
  EXPECT_STREQ("CHARTNAME11", fe_PCONST_GetChartName(db));
}

TEST_F(Settings, AccessorEdgeCases)
{
  // Pages of 32 and above are never off and cannot be switched.
  uint32_t mask = cdb_GetU32(db, CDB_PAGE_MASK);
  fe_PCONST_SetWindowStatus(db, 32, 1);
  fe_PCONST_SetWindowStatus(db, 40, 1);
  EXPECT_EQ(mask, cdb_GetU32(db, CDB_PAGE_MASK));
  EXPECT_EQ(2, fe_PCONST_GetWindowStatus(db, 33));
  fe_PCONST_SetWindowStatus(db, 5, 1);
  EXPECT_EQ(1, fe_PCONST_GetWindowStatus(db, 5));
  // The 7 is not kept as a number: a page has one bit in the mask, so the status reads back as
  // either 1 or 2.
  fe_PCONST_SetWindowStatus(db, 5, 7);
  EXPECT_EQ(2, fe_PCONST_GetWindowStatus(db, 5));
  // Status 2 for all pages clears the mask, including the pages that are off in the factory
  // record; a set bit therefore means off.
  fe_PCONST_ResetAllWinStatus(db, 2);
  EXPECT_EQ(0u, cdb_GetU32(db, CDB_PAGE_MASK));

  // Tick indexes use their low 8 bits.
  fe_PCONST_SetCDUserTick(db, 0, 2);
  EXPECT_EQ(2, fe_PCONST_GetCDUserTick(db, 256));
  // 256 + 3 = 259 has the low 8 bits 3, so this writes tick 3.
  fe_PCONST_SetCDStdTick(db, 256 + 3, 1);
  EXPECT_EQ(1, fe_PCONST_GetCDStdTick(db, 3));

  // Any 3D index other than 0 is the navaids switch.
  fe_PCONST_Set3DDisplayStatus(db, 0, 1);
  fe_PCONST_Set3DDisplayStatus(db, 7, 5);
  EXPECT_EQ(1u, fe_PCONST_Get3DDisplayStatus(db, 0));
  EXPECT_EQ(5u, fe_PCONST_Get3DDisplayStatus(db, 1));
  EXPECT_EQ(5u, fe_PCONST_Get3DDisplayStatus(db, -3));

  // Texts: the longest fits with its NUL; longer ones are cut, and the
  // fields after them stay untouched.
  uint32_t twd = cdb_GetU32(db, CDB_TWD);
  uint32_t newest = cdb_GetU32(db, CDB_NEWEST_PORTS);
  // Fifteen letters plus the NUL fill the 16 bytes of the message exactly; the chart name below
  // does the same with 11 letters in 12 bytes.
  fe_PCONST_SetWelcomeMessage(db, "ABCDEFGHIJKLMNO");
  EXPECT_STREQ("ABCDEFGHIJKLMNO", fe_PCONST_GetWelcomeMessage(db));
  EXPECT_EQ(0, db->bytes[CDB_WELCOME + 15]);
  fe_PCONST_SetWelcomeMessage(db, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_STREQ("ABCDEFGHIJKLMNO", fe_PCONST_GetWelcomeMessage(db));
  EXPECT_EQ(newest, cdb_GetU32(db, CDB_NEWEST_PORTS));
  fe_PCONST_SetChartName(db, "ABCDEFGHIJK");
  EXPECT_STREQ("ABCDEFGHIJK", fe_PCONST_GetChartName(db));
  fe_PCONST_SetChartName(db, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_STREQ("ABCDEFGHIJK", fe_PCONST_GetChartName(db));
  EXPECT_EQ(twd, cdb_GetU32(db, CDB_TWD));

  // Block families address their own block.
  fe_PHEADF_SetHeadFilterON(fe_PCONST_GetHeadFilterPtr(db));
  fe_PHEADF_SetHeadFilterValue(fe_PCONST_GetHeadFilterPtr(db), -7);
  // On is stored as 2 in the head filter's block, while the speed filter still reads 1 two lines
  // below.
  EXPECT_EQ(2u, cdb_GetU32(db, CDB_HEAD_FILTER));
  EXPECT_EQ(-7, cdb_GetI32(db, CDB_HEAD_FILTER + 4));
  EXPECT_EQ(1u, fe_PSPDF_GetSpeedFilterOnOff(fe_PCONST_GetSpeedFilterPtr(db)));
  fe_PROTMODE_SetUserRange(fe_PCONST_GetRotModePtr(db), 2.0);
  // The user range lies 12 bytes into the rotation block; the maximum range keeps its 0.5 beside
  // it.
  EXPECT_DOUBLE_EQ(2.0, cdb_GetDouble(db, CDB_ROTATION + 12));
  EXPECT_DOUBLE_EQ(0.5, fe_PROTMODE_GetMaxRange(fe_PCONST_GetRotModePtr(db)));
}

// Spoils eight fields and changes a ninth to another valid value. The repair has to count exactly
// the eight and leave the speed unit at 3, so a check that resets the whole record would fail
// here.
TEST_F(Settings, ARestoredRecordWithCodedFieldsOutOfRangeGetsTheirFactoryValues)
{
  fe_PCONST_SetShipIcon(db, 9);  // would stop every ship draw
  fe_PCONST_SetDepthUnit(db, 77);
  fe_PCONST_SetDispMode(db, 0);
  fe_PCONST_SetLanguage(db, 200);
  cdb_SetU32(db, CDB_BACKLIGHT, 40);
  cdb_SetU32(db, CDB_NEWEST_PORTS, 1000);
  fe_PCONST_SetCDAllTick(db, 4, 99);
  std::memset(db->bytes + CDB_WELCOME, 'x', 16);  // no NUL left
  fe_PCONST_SetSpeedUnit(db, 3);                  // in range: kept
  EXPECT_EQ(8, fd_CheckRestoredConstDB(db));
  EXPECT_EQ(1, fe_PCONST_GetShipIcon(db));
  EXPECT_EQ(1u, fe_PCONST_GetDepthUnit(db));
  EXPECT_EQ(3u, fe_PCONST_GetDispMode(db));
  EXPECT_EQ(0u, fe_PCONST_GetLanguage(db));
  EXPECT_EQ(11u, cdb_GetU32(db, CDB_BACKLIGHT));
  EXPECT_EQ(0u, cdb_GetU32(db, CDB_NEWEST_PORTS));
  EXPECT_EQ(1, fe_PCONST_GetCDAllTick(db, 4));
  // The factory text has 13 characters, so a length of 15 shows that the message was closed with a
  // NUL in its last byte and not replaced. Without that NUL, strlen would run on into the next
  // field.
  EXPECT_EQ(15u, std::strlen(fe_PCONST_GetWelcomeMessage(db)));
  EXPECT_EQ(3u, fe_PCONST_GetSpeedUnit(db));
}

// Numbers out of range (a record with a good checksum but bad contents):
// each goes back to its factory value with one log line, the rest stays.
TEST_F(Settings, ARestoredRecordWithNumbersOutOfRangeGetsTheirFactoryValues)
{
  // Two valid values that differ from the factory ones, 1 for the time, so that a reset of the
  // whole record cannot pass for the repair of one field.
  fe_TRACK_SetTimeTracking(fe_PCONST_GetTrackingDataPtr(db), 7);
  fe_PCONST_SetMagVar(db, -3.5);
  ConstDB good;
  std::memcpy(good.bytes, db->bytes, CONSTDB_SIZE);

  // One damaged field per case. The offset and size mark the only bytes that may differ from the
  // good record afterwards; spoil does the damage and factory tells whether the field has its
  // factory value again.
  struct Case {
    const char *field;
    uint32_t offset, size;
    std::function<void(ConstDB *)> spoil;
    std::function<bool(ConstDB *)> factory;
  };
  // The values lie far outside a sensible range or are no number at all. NaN needs its own case
  // because ordered comparisons with it are false, so a test such as value < low || value > high
  // lets it through.
  const Case cases[] = {
      {"TRACKING_TIME", CDB_TRACKING + 4, 4, [](ConstDB *d) { cdb_SetU32(d, CDB_TRACKING + 4, 0x80000000u); },
       [](ConstDB *d) { return fe_TRACK_GetTimeTracking(fe_PCONST_GetTrackingDataPtr(d)) == 1; }},
      {"TRACKING_DISTANCE", CDB_TRACKING + 8, 8, [](ConstDB *d) { cdb_SetDouble(d, CDB_TRACKING + 8, 1e300); },
       [](ConstDB *d) { return fe_TRACK_GetDistTracking(fe_PCONST_GetTrackingDataPtr(d)) == 0.51; }},
      {"AIS_TCPA", CDB_AIS_TCPA, 8, [](ConstDB *d) { cdb_SetDouble(d, CDB_AIS_TCPA, std::nan("")); },
       [](ConstDB *d) { return fe_PCONST_AisGetTCPAVal(d) == 0.0; }},
      {"START_X", CDB_START_X, 4, [](ConstDB *d) { cdb_SetI32(d, CDB_START_X, INT32_MIN); },
       [](ConstDB *d) { return fe_PCONST_GetStartPosX(d) == 1141227; }},
      {"TWD", CDB_TWD, 4, [](ConstDB *d) { fe_PCONST_SetTWD(d, 400); },
       [](ConstDB *d) { return fe_PCONST_GetTWD(d) == -1; }},
      {"FISHFINDER_RANGE_END", CDB_FISHFINDER + FFDB_RANGE_END, 8,
       [](ConstDB *d) { cdb_SetDouble(d, CDB_FISHFINDER + FFDB_RANGE_END, -1e9); },
       [](ConstDB *d) { return cdb_GetDouble(d, CDB_FISHFINDER + FFDB_RANGE_END) == 30.0; }},
      {"TRIP_ROLLBACKS", CDB_TRIP_ROLLBACKS, 4, [](ConstDB *d) { cdb_SetI32(d, CDB_TRIP_ROLLBACKS, 1 << 30); },
       [](ConstDB *d) { return cdb_GetI32(d, CDB_TRIP_ROLLBACKS) == 0; }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.field);
    // Starting again from the good record keeps the cases apart; the count of 1 below depends on
    // it.
    std::memcpy(db->bytes, good.bytes, CONSTDB_SIZE);
    c.spoil(db);
    testing::internal::CaptureStderr();
    EXPECT_EQ(1, fd_CheckRestoredConstDB(db));
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(c.factory(db));
    // The space after the name keeps a longer field name that begins with the same letters from
    // matching.
    EXPECT_NE(std::string::npos, log.find(std::string("settings: ") + c.field + " ")) << log;
    EXPECT_EQ(1, std::count(log.begin(), log.end(), '\n')) << log;
    // Nothing else changes.
    EXPECT_EQ(0, std::memcmp(db->bytes, good.bytes, c.offset));
    // Compares the tail behind the field, after the line above has compared everything in front of
    // it; together they cover the whole record except the field.
    EXPECT_EQ(0, std::memcmp(db->bytes + c.offset + c.size, good.bytes + c.offset + c.size,
                             CONSTDB_SIZE - c.offset - c.size));
  }
  // The counterpart without damage: no repair is counted, and both of the values set at the start
  // survive.
  std::memcpy(db->bytes, good.bytes, CONSTDB_SIZE);
  EXPECT_EQ(0, fd_CheckRestoredConstDB(db));
  EXPECT_EQ(7, fe_TRACK_GetTimeTracking(fe_PCONST_GetTrackingDataPtr(db)));
  EXPECT_DOUBLE_EQ(-3.5, fe_PCONST_GetMagVar(db));
}

TEST_F(Settings, TheSettingsBlockRestoresTheRecordByteForByte)
{
  TestTree tree;
  ASSERT_EQ(QMX_SUCCESS, sys_FlashInit());
  fe_PCONST_SetPlotterIPaddrHostNumber(db, 77);
  fe_PCONST_SetMDistUnit(db, 2);
  // The block is written from this snapshot and not from the live record, so later changes in db
  // do not reach the flash by themselves.
  fe_SnapshotConstDB();
  ConstDB saved;
  fe_GetConstDBSnapshot(&saved);
  EXPECT_EQ(0, std::memcmp(saved.bytes, db->bytes, CONSTDB_SIZE));
  ASSERT_EQ(QMX_SUCCESS, bkm_WriteSettingsBlock(&saved));
  fe_PCONST_SetMDistUnit(db, 3);  // a later change, not stored
  // Writing a second time must leave one valid block, with the earlier one marked obsolete. The
  // data is the same snapshot, so the distance unit in it is still 2.
  ASSERT_EQ(QMX_SUCCESS, bkm_WriteSettingsBlock(&saved));
  int settingsBlocks = 0, obsolete = 0;
  for (int n = 0; n < 10; ++n) {
    // Each comparison adds 0 or 1: tag 1 marks a settings block and tag 8 an obsolete one.
    settingsBlocks += bkm_GetFlashTag(n) == 1;
    obsolete += bkm_GetFlashTag(n) == 8;
  }
  EXPECT_EQ(1, settingsBlocks);
  EXPECT_EQ(1, obsolete);

  // Goes back to factory values first; otherwise the comparison below could succeed without the
  // restore having written anything.
  ASSERT_EQ(QMX_SUCCESS, fd_InitConstantMemory(&fe));
  ASSERT_EQ(QMX_SUCCESS, bkm_FlashRestore(31));
  EXPECT_EQ(0, std::memcmp(saved.bytes, db->bytes, CONSTDB_SIZE));
  // The three possible sources can be told apart: 1 would be the factory value, 3 the change that
  // was not stored, and 2 is the stored one.
  EXPECT_EQ(2u, fe_PCONST_GetMDistUnit(db));
  EXPECT_EQ(77, fe_PCONST_GetPlotterIPaddrHostNumber(db));
}
