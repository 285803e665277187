// The marker set: default names, sorted places, HOME, the side table kept
// in step, the newest-goto list and its restore after a restart.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frontend/alarms/fe_alarms.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_context.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "kernel/devices/tests/sys_test_tree.h"
#include "userdata/backup/bk_task.h"
#include "userdata/marks/mk_editor.h"
#include "userdata/marks/mk_marks.h"
#include "userdata/routes/rt_route.h"
#include "userdata/backup/tests/ud_test_backup_objects.h"
#include "userdata/ud_frontend_calls.h"
#include "userdata/ud_status_services.h"

namespace {

class Marks : public ::testing::Test {
 protected:
  // Inside the test's own IPC namespace: pages, locks, the backup queue.
  void Make()
  {
    MakeBackupObjects();
    ctx_.constDB = reinterpret_cast<ConstDB *>(QMXPage_ConstPageID);
    ctx_.markerDisplay = 2;
    fe_MarkerInfoInit();
    ASSERT_EQ(QMX_SUCCESS, fe_InitMarkerAddInfo());
    fe_InitMrkGotoList(ctx_.constDB);
  }
  // The depth and temperature the next marker takes.
  void Sensor(double depth, double temperature)
  {
    ctx_.depthStatus = ctx_.tempStatus = 2;
    ctx_.nav.last[BE_KIND_SENSOR].sensor.depthTrans = depth;
    ctx_.nav.last[BE_KIND_SENSOR].sensor.waterTemp = temperature;
  }
  void Place(const char *name, int32_t shape = 1, int32_t x = 0)
  {
    int32_t placed = 0;
    ASSERT_EQ(QMX_SUCCESS, mk_PlaceMarker(&ctx_, MeterPos{x, 100}, name, shape, 3, &placed));
    ASSERT_EQ(1, placed) << name;
  }
  // "NAME:depth" for every marker in line order.
  static std::string Line()
  {
    std::string out;
    RTMPage *page = mk_MarkerPage();
    RTMShapePoint *p = nullptr;
    int i = 0;
    for (QMX_Status st = rtm_GetFirstOfLine(page, &p); st == QMX_SUCCESS && p; st = rtm_SHPH_GetNext(page, p, &p))
      out += std::string(out.empty() ? "" : " ") + std::string(p->name, strnlen(p->name, 8)) + ":" +
             std::to_string(mk_SideTable()[i++].depth);
    return out;
  }
  static RTMShapePoint *At(int16_t index)
  {
    RTMShapePoint *p = nullptr;
    EXPECT_EQ(QMX_SUCCESS, rtm_SHSI_GetPointHandle(mk_MarkerPage(), index, &p));
    return p;
  }
  static std::string DefaultName()
  {
    char name[12];
    mk_DefaultName(mk_MarkerPage(), 1, name);
    return name;
  }

  TestTree tree_;
  FrontEndDB ctx_{};
};

TEST_F(Marks, DefaultNamesSkipNamesInUseAndHomeComesFirst)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Make();
  ASSERT_EQ(QMX_SUCCESS, fe_AddNewMarker(&ctx_, 10, 10));
  ASSERT_EQ(QMX_SUCCESS, fe_AddNewMarker(&ctx_, 20, 20));
  ASSERT_EQ(QMX_SUCCESS, fe_AddNewMarker(&ctx_, 30, 30));
  EXPECT_EQ("HOME    :-1 MARK0001:-1 MARK0002:-1", Line());
  EXPECT_EQ("MARK0003", DefaultName());
  // A gap: with MARK0001, MARK0002 and MARK0004 the count gives 4, taken.
  Place("MARK0004");
  EXPECT_EQ("MARK0005", DefaultName());
  // Names made by the user sort among the others; HOME stays first.
  Place("ALPHA");
  Place("ZULU");
  EXPECT_EQ("HOME    :-1 ALPHA:-1 MARK0001:-1 MARK0002:-1 MARK0004:-1 ZULU:-1", Line());
  char home[12];
  mk_DefaultName(mk_MarkerPage(), MK_SHAPE_HOME, home);
  EXPECT_STREQ("HOME    ", home);
}

TEST_F(Marks, AFullSetAndTakenNamesRaiseTheirAlarmsAndChangeNothing)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Make();
  Place("HOME    ", MK_SHAPE_HOME);
  Place("B");
  int32_t placed = 1;
  ASSERT_EQ(QMX_SUCCESS, mk_PlaceMarker(&ctx_, MeterPos{1, 1}, "B", 2, 4, &placed));
  EXPECT_EQ(0, placed);
  EXPECT_TRUE(fe_IsAlarmRaised(MK_ALARM_ALREADY_PRESENT));
  EXPECT_EQ("HOME    :-1 B:-1", Line());

  // Filled to 3000 markers straight through the page: no more may be placed.
  for (int i = 2; i < MK_CAPACITY; ++i) {
    char name[12];
    std::snprintf(name, sizeof name, "M%05d", i);
    ASSERT_EQ(QMX_SUCCESS,
              rtm_SHPH_AppendPoint(mk_MarkerPage(), i, i, nullptr, nullptr, nullptr, nullptr, name, nullptr));
  }
  EXPECT_FALSE(fe_IsAlarmRaised(MK_ALARM_NO_MORE));
  EXPECT_EQ(QMX_SUCCESS, fe_AddNewMarker(&ctx_, 5, 5));
  EXPECT_TRUE(fe_IsAlarmRaised(MK_ALARM_NO_MORE));
  int16_t count = 0;
  rtm_GetCountOfLine(mk_MarkerPage(), &count);
  EXPECT_EQ(MK_CAPACITY, count);
}

TEST_F(Marks, EachDepthStaysWithItsMarkerThroughInsertsAndDeletes)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Make();
  // Depth i metres for marker Mi, inserted out of name order.
  for (int i : {9, 3, 7, 1, 5, 0, 8, 2, 6, 4}) {
    Sensor(i + 0.5, -1.5);
    Place(("M" + std::to_string(i)).c_str());
  }
  EXPECT_EQ("M0:50 M1:150 M2:250 M3:350 M4:450 M5:550 M6:650 M7:750 M8:850 M9:950", Line());
  EXPECT_EQ(-150, mk_SideTable()[0].temperature);
  ASSERT_EQ(QMX_SUCCESS, mk_RemoveMarker(&ctx_, At(5), nullptr));
  EXPECT_EQ("M0:50 M1:150 M2:250 M3:350 M4:450 M6:650 M7:750 M8:850 M9:950", Line());
  EXPECT_EQ(RTM_NO_DEPTH, mk_SideTable()[9].depth);
  // Renaming moves the marker with its record.
  int32_t edited = 0;
  RTMShapePoint *out = nullptr;
  ASSERT_EQ(QMX_SUCCESS, mk_EditMarker(&ctx_, At(0), "M99", 1, 3, &edited, &out));
  EXPECT_EQ(1, edited);
  EXPECT_EQ("M1:150 M2:250 M3:350 M4:450 M6:650 M7:750 M8:850 M9:950 M99:50", Line());
}

TEST_F(Marks, SideRecordValuesFromTheSensors)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Make();
  struct Case {
    int32_t depthStatus, tempStatus;
    double depth, temperature;
    int32_t wantDepth, wantTemperature;
  } cases[] = {
      {2, 2, 12.345, -1.5, 1234, -150},
      {2, 2, -1.0, -1000.0, RTM_NO_DEPTH, RTM_NO_TEMPERATURE},
      {1, 3, 5.0, 20.0, RTM_NO_DEPTH, RTM_NO_TEMPERATURE},
      {2, 2, 0.0, 0.004, 0, 0},
  };
  for (const Case &c : cases) {
    Sensor(c.depth, c.temperature);
    ctx_.depthStatus = c.depthStatus;
    ctx_.tempStatus = c.tempStatus;
    const MarkerAddInfo r = mk_CurrentSideRecord(&ctx_);
    EXPECT_EQ(c.wantDepth, r.depth) << c.depth;
    EXPECT_EQ(c.wantTemperature, r.temperature) << c.temperature;
  }
}

TEST_F(Marks, RenamingOntoATakenNameAndTurningAMarkerIntoHome)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Make();
  Sensor(1.0, 10.0);
  Place("HOME    ", MK_SHAPE_HOME, 1);
  Sensor(2.0, 10.0);
  Place("A", 1, 2);
  Sensor(3.0, 10.0);
  Place("B", 1, 3);
  int32_t edited = 1;
  RTMShapePoint *out = nullptr;
  ASSERT_EQ(QMX_SUCCESS, mk_EditMarker(&ctx_, At(2), "A", 1, 3, &edited, &out));
  EXPECT_EQ(0, edited);
  EXPECT_TRUE(fe_IsAlarmRaised(MK_ALARM_ALREADY_PRESENT));
  EXPECT_EQ("HOME    :100 A:200 B:300", Line());

  // B becomes HOME while a HOME exists: the HOME node takes B's position,
  // name and record; A stays.
  ASSERT_EQ(QMX_SUCCESS, mk_EditMarker(&ctx_, At(2), "NEWHOME", MK_SHAPE_HOME, 5, &edited, &out));
  EXPECT_EQ(1, edited);
  EXPECT_EQ("NEWHOME:300 A:200", Line());
  EXPECT_EQ(3, At(0)->position.x);
  EXPECT_EQ(MK_SHAPE_HOME, mk_Shape(At(0)->attribute));
  EXPECT_EQ(5, mk_ColourIndex(At(0)->attribute));

  // HOME becomes a normal marker and sorts after A.
  ASSERT_EQ(QMX_SUCCESS, mk_EditMarker(&ctx_, At(0), "C", 2, 5, &edited, &out));
  EXPECT_EQ("A:200 C:300", Line());
}

TEST_F(Marks, NewestGotoListAndItsRestoreAfterARestart)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Make();
  Sensor(4.0, 12.0);
  Place("HOME    ", MK_SHAPE_HOME);
  for (const char *n : {"A", "B", "C", "D", "E"}) Place(n);
  // Goto A, B, C, D, E, then B again: B on top, A dropped; HOME never enters.
  for (int16_t i : {1, 2, 3, 4, 5, 2, 0}) mk_PushNewestGoto(At(i));
  ASSERT_EQ(4, MarkerAttr.newestCount);
  std::string names;
  for (int i = 0; i < 4; ++i) names += MarkerAttr.newest[i]->name;
  EXPECT_EQ("BEDC", names);
  ASSERT_EQ(QMX_SUCCESS, fe_UpdateMrkGotoList(&ctx_));

  // Deleting D takes it out of the list and rewrites the stored copy.
  ASSERT_EQ(QMX_SUCCESS, mk_RemoveMarker(&ctx_, At(4), nullptr));
  EXPECT_EQ(3, fe_PCONST_GetNrNewestGotoMarker(ctx_.constDB));

  // The settings reach the flash with their next backup (the automatic
  // one, or the shutdown's); then the pages are wiped and restored.
  ASSERT_EQ(QMX_SUCCESS, fe_FlashBackup(FE_BKP_SETTINGS));
  BackupCyclic cyclic = {0, 0, 0};
  int32_t leave = -1;
  for (int i = 0; i < 64; ++i) {
    if (bk_TaskPass(&cyclic, 0, &leave) != QMX_SUCCESS) break;
  }
  const std::string before = Line();
  FormatPages();
  fe_MarkerInfoInit();
  std::memset(QMXPage_ConstPageID, 0, sizeof QMXPage_ConstPageID);
  ASSERT_EQ(QMX_SUCCESS, bkm_FlashRestore(2 | 8));
  ASSERT_EQ(QMX_SUCCESS, fe_RestoreMrkGotoList(&ctx_));
  EXPECT_EQ(before, Line());
  EXPECT_EQ(1200, mk_SideTable()[3].temperature);
  ASSERT_EQ(3, MarkerAttr.newestCount);
  names.clear();
  for (int i = 0; i < 3; ++i) names += MarkerAttr.newest[i]->name;
  EXPECT_EQ("BEC", names);
}

TEST_F(Marks, StoredGotoEntriesNamingNoMarkerAreDropped)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Make();
  Place("HOME    ", MK_SHAPE_HOME);
  Place("A");
  Place("B");
  // Entries 2 (B), 7 (beyond the line), 0 (HOME) and 1 (A).
  ConstDB *db = ctx_.constDB;
  const uint16_t stored[] = {2, 7, 0, 1};
  for (int i = 0; i < 4; ++i) fe_PCONST_SetNewestGotoMarker(db, i, stored[i]);
  fe_PCONST_SetNrNewestGotoMarker(db, 9);
  ASSERT_EQ(QMX_SUCCESS, fe_RestoreMrkGotoList(&ctx_));
  ASSERT_EQ(2, MarkerAttr.newestCount);
  EXPECT_STREQ("B", MarkerAttr.newest[0]->name);
  EXPECT_STREQ("A", MarkerAttr.newest[1]->name);
  EXPECT_EQ(2, fe_PCONST_GetNrNewestGotoMarker(db));
  EXPECT_EQ(1, fe_PCONST_GetNewestGotoMarker(db, 1));
}

TEST_F(Marks, DeleteAllEmptiesTheSetAndKeepsTheLastColour)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Make();
  Sensor(2.0, 1.0);
  Place("HOME    ", MK_SHAPE_HOME);
  Place("A");
  mk_PushNewestGoto(At(1));
  MarkerAttr.lastColour = 7;
  ASSERT_EQ(QMX_SUCCESS, fe_DeleteAllMarkers(&ctx_));
  EXPECT_EQ("", Line());
  EXPECT_EQ(0, MarkerAttr.newestCount);
  EXPECT_EQ(7, MarkerAttr.lastColour);
  EXPECT_EQ(RTM_NO_DEPTH, mk_SideTable()[0].depth);
  ASSERT_EQ(QMX_SUCCESS, fe_AddNewMarker(&ctx_, 1, 1));
  EXPECT_EQ("HOME    :200", Line());
}

// A route point placed on a marker (a goto-marker point, shown without its
// number) gets its number back when that marker is deleted (a HOME replaced
// by a new one included), and every such point when all markers are: the
// other points keep theirs.
TEST_F(Marks, DeletingAMarkerGivesTheRoutePointOnItItsNumberBack)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Make();
  Place("HOME    ", MK_SHAPE_HOME, 300);
  Place("A", 1, 0);
  Place("B", 1, 500);
  for (int32_t x : {300, 0, 500, 900}) {
    ASSERT_EQ(QMX_SUCCESS,
              rtm_SHPH_AppendPoint(rt_RoutePage(), x, 100, nullptr, nullptr, nullptr, nullptr, "WP", nullptr));
    RTMShapePoint *p = rt_Point(rt_PointCount() - 1);
    ASSERT_EQ(QMX_SUCCESS, rtm_SHPH_SetProperties(rt_RoutePage(), p, x == 900 ? 2 : 1, p->attribute));
  }
  auto properties = [] {
    std::string out;
    for (int32_t i = 0; i < rt_PointCount(); ++i) out += std::to_string(rt_Point(i)->properties);
    return out;
  };
  PickedMarker = At(1);
  ASSERT_EQ(QMX_SUCCESS, fe_EditMarkerClearOptEvent(&ctx_));
  EXPECT_EQ(std::string::npos, Line().find("A:"));
  EXPECT_EQ("1012", properties());
  Place("HOME    ", MK_SHAPE_HOME, 700);
  EXPECT_EQ("0012", properties());
  ASSERT_EQ(QMX_SUCCESS, fe_DeleteAllMarkers(&ctx_));
  EXPECT_EQ("0002", properties());
}

}  // namespace
