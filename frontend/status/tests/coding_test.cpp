// Event coding: alarm, key, data and chart-drawn messages by UI status, and
// the commands the front end sends the navigation engine.
#include <gtest/gtest.h>

#include <cstring>
#include <tuple>
#include <vector>

#include "backend/engine/be_engine.h"
#include "backend/engine/be_nmea_page.h"
#include "frontend/bedata/fe_bedata.h"
#include "chartdraw/task/drch_tides.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/status/fe_coding.h"
#include "frontend/keys/fe_keys.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/task/tests/fe_world.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "menus/mm_services.h"
#include "frontend/settings/fe_tables.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/status/fe_status_services.h"
#include "menus/pages/wm_runway.h"
#include "menus/menubar/mm_display_setup.h"
#include "shell/ui/fe_event_coding.h"
#include "menus/datawindows/mm_overzoom.h"
#include "shell/controller/fe_status_machines.h"
#include "tides/windows/tca_window_desc.h"

namespace {

// Wraps the code and state in an alarm message and hands it straight to fe_EventCoding, so no
// queue is read. The group is the code with its low byte cleared: 0x1003 goes out in group 0x1000.
// The result is the event the coder gives in the status ctx holds at that moment.
int32_t Alarm(FrontEndDB *ctx, uint32_t code, uint32_t state)
{
  AlarmMsg m{};
  m.type = 1;
  m.code = code;
  m.group = code & 0xFF00;
  m.state = state;
  return fe_EventCoding(FE_QUEUE_ALARM, &m, ctx);
}

// Codes one keyboard message in the current status. A release is the key's code with 0x80 added,
// so 16 | 0x80 lets go of key 16. Key states are kept in ctx between calls.
int32_t Key(FrontEndDB *ctx, uint8_t code)
{
  FeKbdMsg m = {1, code, 0, {0, 0}};
  return fe_EventCoding(FE_QUEUE_KBD, &m, ctx);
}

// A body of the kind that its handler takes as new data.
int32_t Answer(FrontEndDB *ctx, uint32_t kind)
{
  // The body starts zeroed, so each case below has to set just the flags or counts that make its
  // handler see new data.
  BackEndDataMsg m{};
  m.type = 1;
  m.kind = kind;
  BackEndDataBody &b = m.body;
  switch (kind) {
  case BE_KIND_FIX:
    b.fix.latitude = 44.0;
    b.fix.longitude = 9.0;
    b.fix.latFlag = b.fix.lonFlag = 1;
    break;
  case BE_KIND_SIGNAL_QUALITY: b.signalQuality.satsFlag = 1; break;
  case BE_KIND_SATELLITES: b.satellite.sequence = b.satellite.inView = 1; break;
  case BE_KIND_TIME: b.time.dateFlag = 1; break;
  case BE_KIND_USUAL_NAV: b.usualNav.bodFlag = 1; break;
  case BE_KIND_SPECIAL_NAV: b.specialNav.cmgFlag = 1; break;
  case BE_KIND_TRUE_REL_WIND:
    b.trueRelWind.trueSpeedFlag = b.trueRelWind.trueDirFlag = b.trueRelWind.trueAngleFlag = 1;
    break;
  case BE_KIND_BAROMETRIC_LOG: b.barometricLog.totalFlag = b.barometricLog.dateFlag = 1; break;
  case BE_KIND_AIS: {
    // One target in the engine's pool, with the AIS input present.
    InputAIS = 1;
    // Static because the page table keeps the pointer after this call returns. It is installed
    // only when the page has no storage yet, so an engine page already in place is used as it is.
    static NmeaPoolPage backEnd;
    QMX_Page *page = &QMX_Pages_Table[QMX_PAGE_BKEND];
    if (page->data == nullptr) page->data = &backEnd;
    AISPOOL &pool = ((NmeaPoolPage *)page->data)->aisPool;
    pool.targetCount = 1;
    pool.target[0].info.inUse = 1;
    break;
  }
  // Other kinds go out with an all-zero body. Unknown kinds such as 200 take this path too and
  // must still reach the coder.
  default: break;
  }
  return fe_EventCoding(FE_QUEUE_ANSWER, &m, ctx);
}

// Sends a chart-drawn notice with only its first payload byte chosen. 'U' takes the unlocking
// path, while the tests use 'X' for an ordinary notice.
int32_t Merge(FrontEndDB *ctx, uint8_t first)
{
  MergeNotice n{};
  n.type = 1;
  n.payload[0] = first;
  return fe_EventCoding(FE_QUEUE_MERGE, &n, ctx);
}

// Command parameters are 32-bit words, so a double fills two neighbours: DoubleAt(&p[2]) joins
// p[2] and p[3].
double DoubleAt(const uint32_t *p) { return ut_DoubleFromWords(p[0], p[1]); }

}  // namespace

// Follows a source alarm into its two results, the entry in sourceStatus and the alarm table, and
// checks that neither gives an event. The fix alarm 0x2001 is the contrast: it changes the event
// instead.
TEST(EventCoding, SourceAlarmsFollowTheStatusAndTheDepthSource)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  FrontEndWorld w;
  FrontEndDB &ctx = w.ctx;

  // State 1 writes 3 and raises alarm 53; state 0 writes 2 and clears it again.
  EXPECT_EQ(ME_NONE, Alarm(&ctx, 0x1003, 1));
  EXPECT_EQ(3, ctx.sourceStatus[2]);
  EXPECT_TRUE(fe_IsAlarmRaised(53));
  EXPECT_EQ(ME_NONE, Alarm(&ctx, 0x1003, 0));
  EXPECT_EQ(2, ctx.sourceStatus[2]);
  EXPECT_FALSE(fe_IsAlarmRaised(53));

  // Depth from the fishfinder (factory): the depth input alarm only marks
  // the input present.
  EXPECT_EQ(ME_NONE, Alarm(&ctx, 0x1001, 1));
  EXPECT_EQ(2, ctx.sourceStatus[0]);
  EXPECT_FALSE(fe_IsAlarmRaised(54));
  // With the depth source at 0 the same message is taken as a lost input: the entry goes from 2 to
  // 3 and alarm 54 is raised.
  cdb_SetU32(w.db, CDB_FISHFINDER + FFDB_DEPTH_SOURCE, 0);
  Alarm(&ctx, 0x1001, 1);
  EXPECT_EQ(3, ctx.sourceStatus[0]);
  EXPECT_TRUE(fe_IsAlarmRaised(54));

  // Shutdown, tutorial and man overboard do not take it; an unknown code
  // and an unknown status give no event.
  for (int32_t status : {(int32_t)FE_ST_SHUTDOWN, (int32_t)FE_ST_TUTORIAL, (int32_t)FE_ST_MOB, 0, 99}) {
    ctx.status = status;
    // Starts from 1 because the alarm writes 2 or 3, so a write in one of these statuses could not
    // go unnoticed.
    ctx.sourceStatus[2] = 1;
    EXPECT_EQ(ME_NONE, Alarm(&ctx, 0x1003, 1)) << status;
    EXPECT_EQ(1, ctx.sourceStatus[2]) << status;
  }
  ctx.status = FE_ST_NAVIGATION;
  EXPECT_EQ(ME_NONE, Alarm(&ctx, 0x7777, 1));
  EXPECT_EQ(ME_FIX_STATUS, Alarm(&ctx, 0x2001, 1));
  // Man overboard ignored 0x1003 in the loop above, yet it still has to take the fix alarm, here
  // with state 0.
  ctx.status = FE_ST_MOB;
  EXPECT_EQ(ME_FIX_STATUS, Alarm(&ctx, 0x2001, 0));
}

extern TcaWindow RnwayWD;

TEST(EventCoding, TheCrossTrackAlarmIsShownOnlyWithTheLimitOnOrTheStandardWindow)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  FrontEndWorld w;
  FrontEndDB &ctx = w.ctx;
  ctx.stdWinMode = 2;
  // Neither condition holds yet: the limit has not been switched on and the window mode is 2, so
  // the alarm is dropped.
  Alarm(&ctx, 0x8002, 1);
  EXPECT_FALSE(fe_IsAlarmRaised(56));
  fe_PXTDLIM_SetXTDLimON(fe_PCONST_GetXTDLimPtr(w.db));
  ctx.status = FE_ST_STARTUP;
  Alarm(&ctx, 0x8002, 1);
  EXPECT_FALSE(fe_IsAlarmRaised(56)) << "never in the start-up status";
  ctx.status = FE_ST_NAVIGATION;
  Alarm(&ctx, 0x8002, 1);
  EXPECT_TRUE(fe_IsAlarmRaised(56));
  EXPECT_EQ(ME_NONE, Alarm(&ctx, 0x8002, 0));
  EXPECT_FALSE(fe_IsAlarmRaised(56));

  // The limit goes off again so that window mode 1 alone has to let the alarm through.
  fe_PXTDLIM_SetXTDLimOFF(fe_PCONST_GetXTDLimPtr(w.db));
  ctx.stdWinMode = 1;
  ctx.navWinId = 26;  // the runway page
  ctx.nav.xte = -0.4;
  // The runway page's limit field shows the limit in the distance unit.
  ASSERT_EQ(QMX_SUCCESS, fe_CreateAllTables(0));  // the fonts
  ASSERT_NE(nullptr, wm_RunwayWindow());
  UpdFieldObject &limit = RnwayWD.fieldO[4];
  // The dash is a marker. If the alarm rewrites the field it disappears; if the field is left
  // alone it stays, which is what the second half checks.
  std::strcpy(limit.text, "-");
  Alarm(&ctx, 0x8002, 1);
  EXPECT_TRUE(fe_IsAlarmRaised(56));
  // Leading spaces are skipped, so the check covers the number and not the padding. The offset of
  // -0.4 lies within the limit of 0.9, which is why the field is written here and not at 1.5.
  EXPECT_STREQ("0.9", limit.text + std::strspn(limit.text, " "));
  std::strcpy(limit.text, "-");
  ctx.nav.xte = 1.5;  // beyond the limit: left as it is
  Alarm(&ctx, 0x8002, 1);
  EXPECT_STREQ("-", limit.text);
}

// Runs each key through fe_EventCoding under a given status and compares the event. The same key
// 16 gives a different result by status: it leaves the entry screen but does nothing at welcome or
// shutdown.
TEST(EventCoding, KeysGoThroughTheCoderOfTheStatus)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  FrontEndWorld w;
  FrontEndDB &ctx = w.ctx;
  fe_InitializeKeyboardInfo(&ctx.keys);
  REDRAW_SetLandDrawn(1);  // a range change waits for the land otherwise
  struct Case {
    int32_t status;
    uint8_t code;
    int32_t event;
  } cases[] = {
      {FE_ST_WELCOME, 16, ME_NONE},  // the welcome screen reads its own keys
      {FE_ST_ENTRY, 16, ME_LEAVE_ENTRY},
      {FE_ST_ENTRY, 16 | 0x80, ME_NONE},
      {FE_ST_SHUTDOWN, 16, ME_NONE},  // accepts everything, sets nothing
      {FE_ST_NAVIGATION, 8, ME_RANGE},
      {FE_ST_NAVIGATION, 20, ME_NONE},   // no such key
      {FE_ST_NAVIGATION, 200, ME_NONE},  // no such release
      {99, 16, ME_NONE},
  };
  // The context is not reset between cases, so their order matters: the release of key 16 in the
  // entry status follows its press one row earlier.
  for (const Case &c : cases) {
    ctx.status = c.status;
    EXPECT_EQ(c.event, Key(&ctx, c.code)) << "status " << c.status << " code " << (int)c.code;
  }
  // Read after the loop, so the cases that follow the range key must have left its request alone.
  EXPECT_EQ(3, ctx.zoomRequest);
}

// In each table string the position is the data kind and the digit the expected event. The entry
// status, "44414111111114", takes kinds 0, 1, 2, 4 and 13 as new data and gives no event for the
// rest.
TEST(EventCoding, DataKindsByStatus)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  FrontEndWorld w;
  FrontEndDB &ctx = w.ctx;
  // Event per status for kinds 0-13 (1 none, 4 new data), as the coders take them.
  const std::tuple<int32_t, const char *> table[] = {
      {FE_ST_WELCOME, "11111111111111"}, {FE_ST_ENTRY, "44414111111114"},       {FE_ST_SHUTDOWN, "41414111111111"},
      {FE_ST_STARTUP, "44414111111114"}, {FE_ST_DEMO, "44414111111114"},        {FE_ST_TUTORIAL, "11111111111111"},
      {FE_ST_PLAN, "44444111141444"},    {FE_ST_NAVIGATION, "44444144141444"},  {FE_ST_DIALOG, "44444144141444"},
      {FE_ST_MOB, "41114144111111"},     {FE_ST_CALIBRATION, "44444111141444"},
  };
  // Kind 5 (water speed) is taken and ignored: event 1 wherever it is taken.
  for (const auto &[status, events] : table) {
    for (uint32_t kind = 0; kind < 14; ++kind) {
      // Status and fix state are set again for every kind, because coding a message may change the
      // context and would otherwise alter the conditions of the next one.
      ctx.status = status;
      ctx.fixState = 1;
      EXPECT_EQ(events[kind] - '0', Answer(&ctx, kind)) << "status " << status << " kind " << kind;
    }
  }
  EXPECT_EQ(ME_NONE, Answer(&ctx, 200));

  // A fix in the start-up status resets the route-edit state.
  ctx.status = FE_ST_STARTUP;
  ctx.fixState = 2;
  // The 7 is a marker: the fix must move it to prevRouteEditState and put 1 in its place.
  ctx.routeEditState = 7;
  Answer(&ctx, BE_KIND_FIX);
  EXPECT_EQ(1, ctx.routeEditState);
  EXPECT_EQ(7, ctx.prevRouteEditState);
}

TEST(EventCoding, ChartDrawnNoticesSetTheRedrawFlagsAndTakeTheStations)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  FrontEndWorld w;
  FrontEndDB &ctx = w.ctx;
  // Starts with the land not drawn, the refresh locked and no merge asked for, so each flag that
  // changes below comes from a notice.
  REDRAW_SetLandDrawn(0);
  REDRAW_SetLockRefreshFlag(1);
  fe_SetMergeRequired(0);
  EXPECT_EQ(ME_NONE, Merge(&ctx, 'X'));
  EXPECT_EQ(1, REDRAW_IsLandDrawn());
  EXPECT_EQ(0, fe_GetMergeRequired()) << "locked: no merge";
  // The unlocking notice does both steps in one call: it clears the lock and then asks for the
  // merge. Later notices need no 'U', as the next 'X' shows.
  EXPECT_EQ(ME_NONE, Merge(&ctx, 'U'));
  EXPECT_EQ(0, REDRAW_GetLockRefreshFlag());
  EXPECT_EQ(1, fe_GetMergeRequired());
  fe_SetMergeRequired(0);
  Merge(&ctx, 'X');
  EXPECT_EQ(1, fe_GetMergeRequired());

  // The stations are moved, not just copied: the counts 2 and 1 must appear in the front end's
  // lists and the public ones drop to 0. The fix state of that moment is kept in TC_FixStat.
  PublicTideStations.count = 2;
  PublicCurrStations.count = 1;
  ctx.fixState = 4;
  Merge(&ctx, 'X');
  EXPECT_EQ(2, feTideInfoList.count);
  EXPECT_EQ(1, feCurrInfoList.count);
  EXPECT_EQ(0, PublicTideStations.count);
  EXPECT_EQ(0, PublicCurrStations.count);
  EXPECT_EQ(4, TC_FixStat);
  EXPECT_EQ(1, ctx.tideIconsDrawn);
  EXPECT_EQ(QMX_SUCCESS, Obtain_Semaphore(TCL_SEM, 0)) << "the station lock is given back";
  // The check above took the semaphore itself, so it has to be given back before the next notice
  // needs it.
  Release_Semaphore(TCL_SEM);

  // The standard window (it sets the running front end's flag) leaves the
  // dynamic icons out until it is restored.
  FrontEndDB &live = *fe_GetFrontendDB();
  live.nav.range = ctx.nav.range;
  live.fixState = 4;
  fe_SetDynamicTCIcons(0);
  live.tideIconsDrawn = 0;
  // Each take-over empties the public list, so a station is put back before every further notice.
  PublicTideStations.count = 1;
  Merge(&live, 'X');
  EXPECT_EQ(0, live.tideIconsDrawn);
  fe_SetDynamicTCIcons(1);
  PublicTideStations.count = 1;
  Merge(&live, 'X');
  EXPECT_EQ(1, live.tideIconsDrawn);

  // The payload is the same for all three calls, so the queue number alone decides the event.
  EXPECT_EQ(ME_FF_UPDATED, fe_EventCoding(FE_QUEUE_FFMERGE, "x", &ctx));
  EXPECT_EQ(ME_3D_UPDATED, fe_EventCoding(FE_QUEUE_3DMERGE, "x", &ctx));
  EXPECT_EQ(ME_NONE, fe_EventCoding(4, "x", &ctx));
}

// Compares the commands sent for a status change with a list of {kind, period, enable}. The
// comparison includes the order, and an empty list means that nothing may be sent.
TEST(EngineCommands, DataRequestsOfEachStatusChange)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  FrontEndWorld w;
  using R = std::vector<std::tuple<uint32_t, uint32_t, uint32_t>>;
  // Switching kinds 6 and 7 on asks for a period of 2 seconds; switching them off sends period 0
  // and enable 0.
  const R navOn = {{6, 2, 1}, {7, 2, 1}}, navOff = {{6, 0, 0}, {7, 0, 0}};
  // The row 4 to 8 is the row 4 to 7 with the pair for kinds 6 and 7 put in after kind 2.
  const std::tuple<int32_t, int32_t, R> table[] = {
      {1, 2, {{0, 1, 1}, {1, 10, 1}, {2, 1, 1}, {4, 0, 1}, {3, 1, 1}, {13, 5, 1}}},
      {4, 7, {{2, 10, 1}, {9, 1, 1}, {5, 1, 1}}},
      {4, 8, {{2, 10, 1}, {6, 2, 1}, {7, 2, 1}, {9, 1, 1}, {5, 1, 1}}},
      {7, 8, navOn},
      {7, 10, navOn},
      {8, 7, navOff},
      {8, 11, navOff},
      {7, 9, {}},
      {8, 9, {}},
      {2, 4, {}},
  };
  for (const auto &[from, to, want] : table) {
    EXPECT_EQ(QMX_SUCCESS, fe_SelectBackEndDataMessages(from, to));
    R got;
    for (const BackEndCommandMsg &m : FrontEndWorld::Commands()) {
      EXPECT_EQ(1u, m.type);
      EXPECT_EQ((uint32_t)BE_CMD_DATA_REQUEST, m.id);
      got.emplace_back(m.p[0], m.p[1], m.p[2]);
    }
    EXPECT_EQ(want, got) << from << " to " << to;
  }
  fe_SelectSatellitesData();
  fe_UnSelectSatellitesData();
  std::vector<BackEndCommandMsg> sat = FrontEndWorld::Commands();
  ASSERT_EQ(2u, sat.size());
  EXPECT_EQ(1u, sat[0].p[1]);
  EXPECT_EQ(10u, sat[1].p[1]);

  // A send that fails ends the list and is reported.
  int queue = QMX_Queues_Table[QMX_QUEUE_COMMAND];
  QMX_Queues_Table[QMX_QUEUE_COMMAND] = -1;
  EXPECT_TRUE(qmx_IsFatal(fe_SelectBackEndDataMessages(1, 2)));
  QMX_Queues_Table[QMX_QUEUE_COMMAND] = queue;
}

// Gives each setting its own value and then finds it at its place in the five commands, so two
// exchanged fields would show up.
TEST(EngineCommands, StartUpMessagesCarryTheSettings)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  FrontEndWorld w;
  ConstDB *db = w.db;
  fe_PCALIB_SetCalibLatOfs(fe_PCONST_GetCalibDataPtr(db), 0.01);
  fe_PCALIB_SetCalibLonOfs(fe_PCONST_GetCalibDataPtr(db), -0.02);
  fe_PCONST_SetMagVar(db, 3.5);
  // The offset reads as hhmmss: 123456 is 12 hours, 34 minutes and 56 seconds.
  cdb_SetDouble(db, CDB_LOCAL_TIME_OFFSET, 123456.0);
  cdb_SetU32(db, CDB_ANGLE_SUBMODE, 2);
  ASSERT_EQ(QMX_SUCCESS, fe_BackEndStartupMessages(&w.ctx));
  std::vector<BackEndCommandMsg> c = FrontEndWorld::Commands();
  ASSERT_EQ(5u, c.size());
  EXPECT_EQ((uint32_t)BE_CMD_STARTUP, c[0].id);
  EXPECT_EQ(1u, c[0].p[0]);
  EXPECT_EQ((uint32_t)BE_CMD_NMEA_IO_ENABLE, c[1].id);
  EXPECT_EQ(1u, c[1].p[0]);
  EXPECT_EQ((uint32_t)BE_CMD_GPS_TRIM, c[2].id);
  EXPECT_DOUBLE_EQ(0.01, DoubleAt(&c[2].p[0]));
  EXPECT_DOUBLE_EQ(-0.02, DoubleAt(&c[2].p[2]));
  EXPECT_DOUBLE_EQ(3.5, DoubleAt(&c[2].p[4]));
  EXPECT_EQ(12u, c[2].p[6]);
  // Minutes sit in the low byte and seconds in the next one: 34 + 56 * 256 = 14370. The hours have
  // the word before to themselves.
  EXPECT_EQ(34u | 56u << 8, c[2].p[7]);
  EXPECT_EQ((uint32_t)BE_CMD_MAGVAR_MODE, c[3].id);
  EXPECT_EQ(2u, c[3].p[0]);
  EXPECT_EQ((uint32_t)BE_CMD_SET_ALARM, c[4].id);
  EXPECT_EQ(0x8002u, c[4].p[0]);
  EXPECT_EQ(1u, c[4].p[1]);
  // One limit of 0.9 is sent as a band, lower bound first, from -0.9 to 0.9.
  EXPECT_DOUBLE_EQ(-0.9, DoubleAt(&c[4].p[2]));
  EXPECT_DOUBLE_EQ(0.9, DoubleAt(&c[4].p[4]));

  // True bearings send variation mode 0.
  fe_PCONST_SetAngleMode(db, 2);
  fe_BackEndStartupMessages(&w.ctx);
  c = FrontEndWorld::Commands();
  ASSERT_EQ(5u, c.size());
  EXPECT_EQ(0u, c[3].p[0]);
}

TEST(EngineCommands, GpsSource)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  FrontEndWorld w;
  const std::tuple<int32_t, uint32_t> table[] = {{1, 2}, {2, 2}, {3, 1}, {0, 1}, {7, 1}};
  for (const auto &[source, flags] : table) {
    EXPECT_EQ(QMX_SUCCESS, fe_SetGpsSource(source));
    // Compares the whole flag word, so the earlier source's bit must be gone: going from source 2
    // to 3 has to leave 1, not 3.
    EXPECT_EQ(flags, QMX_Event_Groups_Table[GPS_SRC].flags) << "source " << source;
  }
}

// Each new data keeps an over-zoom switched on in the settings record; the
// standard window asks the automatic zoom back only when it was on.
TEST(StatusWords, TheOverZoomChoiceIsKeptAndTheAutoZoomAskedBack)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  FrontEndWorld w;
  FrontEndDB &ctx = w.ctx;
  // OverZoomStatus is a global outside the test's context, so its value is saved here and restored
  // once the checks are done.
  const int32_t saved = OverZoomStatus;
  fe_PCONST_OverzoomOFF(w.db);
  OverZoomStatus = 1;
  fe_KeepOverZoomStatus(&ctx);
  EXPECT_NE(2u, fe_PCONST_GetOverzoomOn(w.db));
  OverZoomStatus = 2;
  fe_KeepOverZoomStatus(&ctx);
  EXPECT_EQ(2u, fe_PCONST_GetOverzoomOn(w.db));
  OverZoomStatus = saved;
  ctx.autoZoom = 0;
  EXPECT_EQ(0, fe_AutoZoomWanted(&ctx));
  ctx.autoZoom = 1;
  EXPECT_EQ(1, fe_AutoZoomWanted(&ctx));
}
