// The data intake of the navigation engine's bodies and the fix transitions:
// latitude limits, dropped positions, filters, the clock set from the GPS
// time (checked against Python's calendar.timegm), the magnetic model's
// decimal year (against datetime), satellites, time to go, AIS and the
// no-fix and fix transitions with their alarms and tide refresh.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

#include "chartdraw/task/drch_request.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/alarms/fe_alarm_table.h"
#include "frontend/bedata/fe_bedata.h"
#include "frontend/pages/fe_pages.h"
#include "frontend/chartscreen/fe_ship.h"
#include "frontend/chartscreen/fe_wind.h"
#include "frontend/task/tests/fe_python_oracle.h"
#include "frontend/task/tests/fe_world.h"
#include "kernel/devices/sys_clock.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "kernel/navmaths/wmm_model.h"
#include "shell/controller/fe_fix_status.h"
#include "userdata/tracks/trk_track.h"

namespace {

struct Intake : FrontEndWorld {
  Intake()
  {
    fe_InitInputAndFixStatus(&ctx);
    fe_ResetAlarmTable();
  }
  int32_t Take(const BackEndDataMsg &m)
  {
    int32_t event = 0;
    static const FeBeDataHandler kByKind[BE_KIND_COUNT] = {fe_FixDataManagement,
                                                           fe_SignalQualDataManagement,
                                                           fe_SatellitesDataManagement,
                                                           fe_SensorDataManagement,
                                                           fe_TimeDataManagement,
                                                           fe_VHW_DataManagement,
                                                           fe_UsualNavDataManagement,
                                                           fe_SpecialNavDataManagement,
                                                           nullptr,
                                                           fe_WindDataManagement,
                                                           nullptr,
                                                           fe_SpecialSensorDataManagement,
                                                           fe_BarometerLogDataManagement,
                                                           fe_TargetDataManagement};
    EXPECT_EQ(QMX_SUCCESS, kByKind[m.kind](&m, &ctx, &event));
    return event;
  }
  int32_t Fix(double lat, double lon, bool latValid = true, bool lonValid = true)
  {
    BackEndDataMsg m{1, BE_KIND_FIX, {}};
    m.body.fix.latitude = lat;
    m.body.fix.longitude = lon;
    m.body.fix.latFlag = latValid;
    m.body.fix.lonFlag = lonValid;
    return Take(m);
  }
  int32_t Time(int day, int month, int year, int h, int mi, int s)
  {
    BackEndDataMsg m{1, BE_KIND_TIME, {}};
    m.body.time.date = {(uint8_t)day, (uint8_t)month, (uint8_t)year};
    m.body.time.utcTime = {(uint32_t)h, (uint8_t)mi, (uint8_t)s};
    m.body.time.dateFlag = m.body.time.utcTimeFlag = 1;
    return Take(m);
  }
};

bool Raised(int32_t id) { return fe_GetAlarmRow(id)->state != FE_ALARM_IDLE; }

int64_t PythonTimegm(const std::string &tuple)
{
  auto lines = fe_PythonLines("import calendar\nprint(calendar.timegm(" + tuple + "))\n");
  return lines.empty() ? -1 : std::stoll(lines[0]);
}

TEST(DataIntake, FixLatitudeLimitsAndPartialOrBadPositions)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Intake w;
  // Latitude in, latitude stored.
  for (auto [in, stored] : {std::tuple{80.0, 75.0}, {-70.0, -60.0}, {75.0, 75.0}, {43.5, 43.5}}) {
    EXPECT_EQ(ME_NEW_DATA, w.Fix(in, 9.0));
    EXPECT_EQ(stored, w.ctx.live.latitude) << in;
    EXPECT_EQ(stored, w.ctx.ship.latitude) << in;
  }
  const int32_t x = w.ctx.ship.x, y = w.ctx.ship.y;
  const MeterPos start = fe_PCONST_GetStartPos(w.db);
  EXPECT_EQ(x, start.x);
  EXPECT_EQ(y, start.y);

  // Only the latitude: stored, but the ship and the start position stay.
  EXPECT_EQ(ME_NEW_DATA, w.Fix(44.0, 0.0, true, false));
  EXPECT_EQ(44.0, w.ctx.live.latitude);
  EXPECT_EQ(y, w.ctx.ship.y);
  EXPECT_EQ(y, fe_PCONST_GetStartPos(w.db).y);

  // A longitude the Mercator conversion refuses drops the whole position.
  EXPECT_EQ(ME_NONE, w.Fix(44.5, 200.0));
  EXPECT_EQ(9.0, w.ctx.ship.longitude);
  EXPECT_EQ(x, w.ctx.ship.x);

  // Nothing valid: no event; positions in fix states 2 and 3 give 4 and 5.
  EXPECT_EQ(ME_NONE, w.Fix(1.0, 1.0, false, false));
  for (auto [before, after] : {std::pair{2, 4}, {3, 5}, {6, 6}}) {
    w.ctx.fixState = before;
    w.ctx.fixRegained = 0;
    w.Fix(43.0, 9.0);
    EXPECT_EQ(after, w.ctx.fixState);
    EXPECT_EQ(before != 6, w.ctx.fixRegained == 1);
  }
}

TEST(DataIntake, FirstCourseUnfilteredThenSmoothed)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Intake w;
  CDBHeadFilter *head = fe_PCONST_GetHeadFilterPtr(w.db);
  fe_PHEADF_SetHeadFilterON(head);
  fe_PHEADF_SetHeadFilterValue(head, 2);
  BackEndDataMsg m{1, BE_KIND_FIX, {}};
  m.body.fix.cogFlag = 1;
  m.body.fix.cog = 350.0;
  EXPECT_EQ(ME_NEW_DATA, w.Take(m));
  EXPECT_DOUBLE_EQ(350.0, w.ctx.live.cog);
  // 30 degrees across north, factor 2: a third of the way.
  m.body.fix.cog = 20.0;
  w.Take(m);
  EXPECT_NEAR(0.0, std::fmod(w.ctx.live.cog + 360.0, 360.0), 1e-9);
}

TEST(DataIntake, TimeSetsTheClockOnlyWhenThirtySecondsOff)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Intake w;
  // Date and fix time without UTC time: the time comes from the fix time.
  BackEndDataMsg m{1, BE_KIND_TIME, {}};
  m.body.time.date = {14, 12, 26};
  m.body.time.fixTime = {10, 20, 30};
  m.body.time.dateFlag = m.body.time.fixTimeFlag = 1;
  EXPECT_EQ(ME_NEW_DATA, w.Take(m));
  EXPECT_EQ(102030.0, w.ctx.utcTime);
  EXPECT_EQ(141226.0, w.ctx.utcDate);

  const int64_t utc = PythonTimegm("(2026, 12, 14, 23, 30, 0)");
  if (utc < 0) GTEST_SKIP() << "no python3";
  // Local time one hour ahead of UTC, across midnight.
  fe_PCONST_SetTimeMode(w.db, 2);
  cdb_SetDouble(w.db, CDB_LOCAL_TIME_OFFSET, 10000.0);
  w.ctx.inputStatus = 2;
  fe_SetSystemDateTimeFlag(1);
  sys_SetTimeOfDay(0);
  w.Time(14, 12, 26, 23, 30, 0);
  EXPECT_NEAR((double)PythonTimegm("(2026, 12, 15, 0, 30, 0)"), (double)sys_GetTimeOfDay(), 1.0);
  // A clock 29 s off is left alone; without the set-clock flag nothing moves.
  sys_SetTimeOfDay(utc + 3600 + 29);
  w.Time(14, 12, 26, 23, 30, 0);
  EXPECT_NEAR((double)(utc + 3600 + 29), (double)sys_GetTimeOfDay(), 1.0);
  fe_SetSystemDateTimeFlag(0);
  sys_SetTimeOfDay(0);
  w.Time(14, 12, 26, 23, 30, 0);
  EXPECT_LT(sys_GetTimeOfDay(), 10);
  // Years below 70 are 20xx, the others 19xx.
  fe_SetSystemDateTimeFlag(1);
  fe_PCONST_SetTimeMode(w.db, 1);
  w.Time(1, 1, 69, 0, 0, 0);
  EXPECT_NEAR((double)PythonTimegm("(2069, 1, 1, 0, 0, 0)"), (double)sys_GetTimeOfDay(), 1.0);
  w.Time(1, 1, 70, 0, 0, 0);
  EXPECT_NEAR(0.0, (double)sys_GetTimeOfDay(), 1.0);
  fe_SetSystemDateTimeFlag(0);
}

TEST(DataIntake, MagneticModelYearAndExpiry)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Intake w;
  auto lines = fe_PythonLines(
      "import datetime\n"
      "d = datetime.date(2012, 6, 15)\n"
      "n = (datetime.date(2013, 1, 1) - datetime.date(2012, 1, 1)).days\n"
      "print(repr(2012 + (d.timetuple().tm_yday) / n))\n");
  if (lines.empty()) GTEST_SKIP() << "no python3";
  WmmValidity = 1;
  w.ctx.fixState = 4;
  w.ctx.live.fixMode = '3';
  w.ctx.live.fixModeValid = 1;
  w.ctx.live.altitude = 12.0;
  w.ctx.live.altitudeValid = 1;
  w.ctx.utcDate = 150612.0;
  BackEndDataMsg m{1, BE_KIND_FIX, {}};
  m.body.fix.latitude = 43.5;
  m.body.fix.longitude = 7.2;
  m.body.fix.latFlag = m.body.fix.lonFlag = m.body.fix.altitudeFlag = 1;
  m.body.fix.altitude = 12.0;
  w.Take(m);
  double expected = 0.0;
  ASSERT_EQ(QMX_SUCCESS, wmm_GetMagVariation(43.5f, 7.2f, 12.0f, (float)std::stod(lines[0]), &expected));
  EXPECT_EQ(1, w.ctx.live.magVarValid);
  EXPECT_DOUBLE_EQ(expected, w.ctx.live.magVar);

  // A date after the model's validity: alarm 105, the model no longer used.
  w.ctx.utcDate = 150626.0;
  w.Take(m);
  EXPECT_EQ(0, w.ctx.live.magVarValid);
  EXPECT_EQ(0, WmmValidity);
  EXPECT_TRUE(Raised(FE_ALARM_WMM_EXPIRED));
  WmmValidity = 1;
}

TEST(DataIntake, SatellitesTimeToGoAndAis)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Intake w;
  // A burst of 8 satellites, the third with an invalid value: 7 shown.
  for (int32_t i = 1; i <= 8; ++i) {
    BackEndDataMsg m{1, BE_KIND_SATELLITES, {}};
    SatelliteBody &s = m.body.satellite;
    s.sequence = i;
    s.inView = 8;
    s.number = 10 + i;
    s.numberFlag = s.elevationFlag = s.azimuthFlag = s.usedFlag = 1;
    s.snrFlag = i == 3 ? 0 : 1;
    EXPECT_EQ(i == 8 ? ME_NEW_DATA : ME_NONE, w.Take(m));
  }
  EXPECT_EQ(7, w.ctx.satellites[1].count);
  EXPECT_EQ(14, w.ctx.satellites[1].entry[2][0]);

  // Time to go missing: -1 once, reported once.
  BackEndDataMsg nav{1, BE_KIND_USUAL_NAV, {}};
  nav.body.usualNav.ttg = {1, 2, 3};
  nav.body.usualNav.ttgFlag = 1;
  EXPECT_EQ(ME_NEW_DATA, w.Take(nav));
  EXPECT_EQ(10203.0, w.ctx.live.ttg);
  nav.body.usualNav.ttgFlag = 0;
  EXPECT_EQ(ME_NEW_DATA, w.Take(nav));
  EXPECT_EQ(-1.0, w.ctx.live.ttg);
  EXPECT_EQ(ME_NONE, w.Take(nav));

  // The first heading to steer of a followed leg is data, not an arrival:
  // no "Proximity to waypoint !" (it once came with the first leg followed
  // after the start, the waypoint miles away; the engine's own alarm tells
  // the arrival).
  BackEndDataMsg special{1, BE_KIND_SPECIAL_NAV, {}};
  special.body.specialNav.hts = 12.0;
  special.body.specialNav.htsFlag = 1;
  EXPECT_EQ(ME_NEW_DATA, w.Take(special));
  EXPECT_EQ(12.0, w.ctx.live.hts);
  EXPECT_FALSE(Raised(FE_ALARM_PROXIMITY));

  // AIS targets are ignored until the AIS input is reported present.
  InputAIS = 0;
  BackEndDataMsg ais{1, BE_KIND_AIS, {}};
  EXPECT_EQ(ME_NONE, w.Take(ais));
  int32_t event = 0;
  fe_AISAlarmManagement(&w.ctx, 0, &event);
  EXPECT_EQ(1, IsInputAISOK());
  fe_AISAlarmManagement(&w.ctx, 1, &event);
  EXPECT_EQ(0, IsInputAISOK());
  EXPECT_EQ(15, w.ctx.live.ais[0].info.navStatus);
  EXPECT_EQ(-1.0, (double)w.ctx.live.ais[0].info.sog);
  // No position until one is received: the AIS "not available" values.
  EXPECT_EQ(91.0, (double)w.ctx.live.ais[0].info.latitude);
  EXPECT_EQ(181.0, (double)w.ctx.live.ais[0].info.longitude);
}

TEST(DataIntake, SensorValuesMakeTheDepthAndTemperaturePresentOrAbsent)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Intake w;
  EXPECT_EQ(1, w.ctx.depthStatus);
  struct Case {
    uint32_t depthFlag, tempFlag;
    int32_t depthStatus, tempStatus;
    double depth, temperature;
  };
  for (const Case &c : {Case{1, 0, 2, 3, 12.5, -1000.0}, Case{0, 1, 3, 2, -1.0, 14.5}, Case{1, 1, 2, 2, 12.5, 14.5}}) {
    BackEndDataMsg m{1, BE_KIND_SENSOR, {}};
    m.body.sensor.depthTrans = 12.5;
    m.body.sensor.waterTemp = 14.5;
    m.body.sensor.depthTransFlag = c.depthFlag;
    m.body.sensor.waterTempFlag = c.tempFlag;
    EXPECT_EQ(ME_NEW_DATA, w.Take(m));
    EXPECT_EQ(c.depthStatus, w.ctx.depthStatus) << c.depthFlag;
    EXPECT_EQ(c.tempStatus, w.ctx.tempStatus) << c.tempFlag;
    EXPECT_EQ(c.depth, w.ctx.live.depth);
    EXPECT_EQ(c.temperature, w.ctx.live.waterTemp);
  }
}

// The sailing page is offered only while the wind is present: a true wind
// worked out by the back end makes it present, a message without one absent.
// The wind status pass marks the wind data available or not for the
// sailing page's wind items.
TEST(DataIntake, TrueWindMakesTheWindPresentOrAbsentAndOffersTheSailingPage)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Intake w;
  EXPECT_EQ(1, w.ctx.windStatus);
  w.ctx.fixState = 4;
  fe_SUB_BuildSelectionList(0, 0);
  auto sailingOffered = [&]() {
    fe_SUB_UpdateSelectionInfo(&w.ctx, 0, 0);
    const FeSelectionInfo *list = fe_GetSelectionInfo();
    for (int32_t i = 0; i < list->count; ++i)
      if (list->item[i].page == FE_PAGE_SAILING) return list->item[i].enabled;
    return -1;
  };
  EXPECT_EQ(0, sailingOffered());
  struct Case {
    uint32_t speedFlag, dirFlag, angleFlag;
    int32_t status, event, offered;
  };
  for (const Case &c : {Case{1, 1, 1, 2, ME_NEW_DATA, 1}, Case{0, 1, 1, 3, ME_NONE, 0},
                        Case{1, 1, 1, 2, ME_NEW_DATA, 1}, Case{1, 0, 1, 3, ME_NONE, 0}, Case{1, 1, 0, 3, ME_NONE, 0}}) {
    BackEndDataMsg m{1, BE_KIND_TRUE_REL_WIND, {}};
    m.body.trueRelWind.trueSpeed = 14.0;
    m.body.trueRelWind.trueDir = 250.0 + c.dirFlag + c.angleFlag;
    m.body.trueRelWind.trueAngle = 35.0;
    m.body.trueRelWind.trueSpeedFlag = c.speedFlag;
    m.body.trueRelWind.trueDirFlag = c.dirFlag;
    m.body.trueRelWind.trueAngleFlag = c.angleFlag;
    EXPECT_EQ(c.event, w.Take(m)) << c.speedFlag << c.dirFlag << c.angleFlag;
    EXPECT_EQ(c.status, w.ctx.windStatus) << c.speedFlag << c.dirFlag << c.angleFlag;
    EXPECT_EQ(c.offered, sailingOffered()) << c.speedFlag << c.dirFlag << c.angleFlag;
    ASSERT_EQ(QMX_SUCCESS, fe_WindStatusVarMgm(&w.ctx));
    EXPECT_EQ(c.status == 2 ? 1 : 0, WindDisplay) << c.speedFlag << c.dirFlag << c.angleFlag;
    EXPECT_EQ(c.status, w.ctx.prevWindStatus);
    if (c.status == 2) {
      EXPECT_EQ(252.0, WindItems.wind.direction);
    }
  }
  WindDisplay = 1;
}

TEST(FixStatus, TransitionsOncePerChangeWithAlarmsAndRefresh)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Intake w;
  w.ctx.status = FE_ST_DIALOG;  // no status change on the way
  w.ctx.prevStatus = FE_ST_DIALOG;
  w.ctx.inputStatus = w.ctx.prevInputStatus = 2;
  w.ctx.fixState = w.ctx.prevFixState = 6;
  w.ctx.fixLost = 1;
  FrontEndWorld::Commands();
  // 6 -> 2 -> 4: one transition, on the fix.
  w.ctx.fixState = 2;
  ASSERT_EQ(QMX_SUCCESS, fe_GpsStatusVarMgm(&w.ctx));
  EXPECT_EQ(6, w.ctx.prevFixState);
  EXPECT_EQ(1, w.ctx.fixLost);
  w.Fix(43.0, 9.0);
  EXPECT_EQ(4, w.ctx.fixState);
  fe_SetAlarmToShow(FE_ALARM_NO_FIX);
  ASSERT_EQ(QMX_SUCCESS, fe_GpsStatusVarMgm(&w.ctx));
  EXPECT_EQ(0, w.ctx.fixLost);
  EXPECT_EQ(1, SetSystemDate);
  EXPECT_EQ(4, w.ctx.prevFixState);
  DrwMessage r;
  ASSERT_EQ(QMX_SUCCESS, Receive_From_Queue(QMX_QUEUE_DRAWCH, &r, 0));
  EXPECT_EQ('R', r.data.command);

  // Lost while tracking, with the no-depth alarm on screen: that alarm
  // cleared, alarm 30 raised, the track pending, the refresh dated 010102.
  // The track pages formatted empty, as at start.
  fe_InitializeTkPntInfo();
  ASSERT_EQ(QMX_SUCCESS, fe_InitTrackCount(&w.ctx));
  ASSERT_EQ(QMX_SUCCESS, fe_InitializeTrackVolatile(&w.ctx));
  ASSERT_EQ(QMX_SUCCESS, fe_InitializeAutoTrackPage());
  ASSERT_EQ(QMX_SUCCESS, fe_InitializeTrack(&w.ctx));
  fe_PCONST_SetTrackStat(w.db, 2);
  fe_SetAlarmToShow(FE_ALARM_NO_DEPTH);
  int32_t shownBefore = 0;
  ASSERT_EQ(FE_ALARM_DO_OPEN, fe_AlarmDecide(&shownBefore));
  ASSERT_EQ(FE_ALARM_SHOWN, fe_GetAlarmRow(FE_ALARM_NO_DEPTH)->state);
  w.ctx.utcDate = 141226.0;
  w.ctx.fixState = 6;
  ASSERT_EQ(QMX_SUCCESS, fe_GpsStatusVarMgm(&w.ctx));
  EXPECT_EQ(1, w.ctx.fixLost);
  EXPECT_EQ(0, SetSystemDate);
  EXPECT_EQ(4u, fe_PCONST_GetTrackStat(w.db));
  ASSERT_EQ(QMX_SUCCESS, Receive_From_Queue(QMX_QUEUE_DRAWCH, &r, 0));
  EXPECT_EQ(10102, r.data.date);
  EXPECT_EQ(0, r.data.time);
  EXPECT_FALSE(Raised(FE_ALARM_NO_DEPTH)) << "the alarm on screen cleared";
  EXPECT_TRUE(Raised(FE_ALARM_NO_FIX));
  // The same state again: nothing more.
  ASSERT_EQ(QMX_SUCCESS, fe_GpsStatusVarMgm(&w.ctx));
  EXPECT_NE(QMX_SUCCESS, Receive_From_Queue(QMX_QUEUE_DRAWCH, &r, 0));

  // The fix back through the status event (no fix-regained pass): the
  // pending track starts and its alarm 46 is withdrawn.
  fe_SetAlarmToShow(46);
  w.ctx.fixState = 4;
  ASSERT_EQ(QMX_SUCCESS, fe_GpsStatusVarMgm(&w.ctx));
  EXPECT_EQ(0, w.ctx.fixLost);
  EXPECT_EQ(2u, fe_PCONST_GetTrackStat(w.db)) << "the pending track started";
  EXPECT_FALSE(Raised(46));
  EXPECT_FALSE(Raised(FE_ALARM_NO_FIX));
  ASSERT_EQ(QMX_SUCCESS, Receive_From_Queue(QMX_QUEUE_DRAWCH, &r, 0));

  // The refresh date: a fix date outside the years 02-37 is replaced.
  for (auto [state, date, expected] : {std::tuple{4, 141226.0, 141226}, {4, 10140.0, 10102}, {5, 141226.0, 10102}}) {
    int32_t d = 0, t = 0;
    fe_SUB_TideRefreshDateTime(state, date, 120000.0, &d, &t);
    EXPECT_EQ(expected, d) << date;
  }
}

}  // namespace
