// The start sequence on a host tree with the base map: a fresh start, and
// a start from a stored record of a unit that was not shut down in order
// while tracking.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "frontend/settings/fe_init.h"
#include "frontend/settings/fe_main.h"
#include "frontend/task/tests/fe_world.h"
#include "kernel/utilities/smartcpy.h"
#include "menus/datawindows/mm_depth_graph.h"
#include "shell/controller/fe_start.h"
#include "tides/windows/tca_windows.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "kernel/devices/tests/sys_test_tree.h"
#include "userdata/backup/bk_flash.h"
#include "userdata/ud_frontend_calls.h"
#include "view3d/i3d_view.h"

namespace {

void CopyBaseMap(const TestTree &tree)
{
  std::filesystem::copy_file(std::string(PLOTTER_SOURCE_DIR) + "/chart/data/plani.kt2",
                             tree.path("/mnt/NAND/plani.kt2"));
}

std::vector<uint32_t> BackupKinds()
{
  std::vector<uint32_t> kinds;
  BackupRequest r;
  while (Receive_From_Queue(QMX_QUEUE_BACKUP, &r, 0) == QMX_SUCCESS) kinds.push_back(r.kind);
  return kinds;
}

}  // namespace

TEST(StartSequence, AFreshStart)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  TestTree tree;
  CopyBaseMap(tree);
  FrontEndWorld w;
  FrontEndDB ctx{};
  // Depth samples of an earlier run in the graph's record.
  for (int i = 0; i < 3; ++i) fe_AddValESGraph(40.0);
  ESWin_Info.top = 30.0;
  EXPECT_EQ(QMX_SUCCESS, fe_TaskInitialize(&ctx));
  ConstDB *db = ctx.constDB;
  ASSERT_EQ(fe_GetConstDB(), db);
  EXPECT_EQ(FE_ST_WELCOME, ctx.status);
  EXPECT_EQ(0, ESWin_Info.count) << "the depth graph starts empty";
  EXPECT_EQ(0.0, ESWin_Info.top);
  EXPECT_EQ(20.0, ESWin_Info.bottom);
  EXPECT_EQ(ME_NONE, ctx.event);
  EXPECT_EQ(ctx.initTick, ctx.autoBackupStamp) << "the backup period runs from the start";
  EXPECT_EQ(0, ctx.dialog.id);
  EXPECT_EQ(1, ctx.dialog.mode);
  EXPECT_EQ(1, ctx.fixState);
  EXPECT_EQ(1, ctx.splitWinId[0]);
  EXPECT_EQ(1, ctx.chartBoundary);
  EXPECT_EQ(1, ctx.cardInitialised);
  EXPECT_EQ(1, ctx.nav.rangeSet);
  EXPECT_GT(ctx.nav.range, 0.0);
  EXPECT_EQ(3u, fe_PCONST_GetTrackStat(db)) << "never started becomes stopped";
  EXPECT_EQ(0u, fe_PCONST_GetNormalShutdownFlag(db));
  EXPECT_EQ(2, ctx.markerDisplay);
  EXPECT_EQ(1141227, ctx.cursor.x);
  EXPECT_EQ(5416633, ctx.ship.y);
  EXPECT_NEAR(10.25, ctx.ship.longitude, 0.1);
  EXPECT_NEAR(43.7, ctx.ship.latitude, 0.3);
  EXPECT_EQ(2, ctx.cursor.state[0]);
  EXPECT_EQ(2, ctx.keys.slot[0].state);
  EXPECT_EQ(12, ctx.keys.lastReleasedKey);
  EXPECT_TRUE(BackupKinds().empty());
  for (int n = 0; n < 10; ++n) EXPECT_EQ(0, bkm_GetFlashTag(n)) << "blocks made erased";
}

TEST(StartSequence, AStartAfterAnInterruptedRunWhileTracking)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  TestTree tree;
  CopyBaseMap(tree);
  FrontEndWorld w;
  ASSERT_EQ(QMX_SUCCESS, sys_FlashInit());
  ConstDB stored = *w.db;
  cdb_SetU32(&stored, CDB_TRACK_STATUS, 2);
  fe_PCONST_SetNormalShutdownFlag(&stored, 0);
  fe_PCONST_OverzoomON(&stored);
  cdb_SetU32(&stored, CDB_TRIP_RUNNING, 1);
  fe_PCONST_SetSelectedAnchorAlarmTag(&stored, 3);
  fe_PCONST_SetFstAnchorAlarmTag(&stored, 4);
  fe_PCONST_ChartDtDetail(&stored);
  fe_PCONST_MarkersDispOff(&stored);
  fe_PCONST_SetStartPos(&stored, MeterPos{-500000, 6000000});
  fe_PCONST_SetOtherGpsMode(&stored, 3);
  ASSERT_EQ(QMX_SUCCESS, bkm_WriteSettingsBlock(&stored));

  FrontEndDB ctx{};
  EXPECT_EQ(QMX_SUCCESS, fe_TaskInitialize(&ctx));
  ConstDB *db = ctx.constDB;
  EXPECT_EQ(4u, fe_PCONST_GetTrackStat(db)) << "tracking becomes start pending";
  EXPECT_EQ(std::vector<uint32_t>{FE_BKP_TRACK_CYCLE_START}, BackupKinds());
  EXPECT_EQ(1u, fe_PCONST_GetOverzoomOn(db));
  EXPECT_EQ(0u, cdb_GetU32(db, CDB_TRIP_RUNNING));
  EXPECT_EQ(0, fe_PCONST_GetSelectedAnchorAlarmTag(db));
  EXPECT_EQ(0, fe_PCONST_GetFstAnchorAlarmTag(db));
  EXPECT_EQ(2, ctx.chartBoundary) << "full detail draws the chart boundaries";
  EXPECT_EQ(2, ctx.chartDetail);
  EXPECT_EQ(1, ctx.markerDisplay);
  EXPECT_EQ(-500000, ctx.ship.x);
  EXPECT_EQ(6000000, ctx.cursor.y);
  EXPECT_EQ(1u, QMX_Event_Groups_Table[GPS_SRC].flags);
}

// The tide and current windows and the 3D view are not made at the start
// (their pictures and buffers stay out of memory until then). The tide
// window, made when first shown, after the language
// tables and the drawing of the windows are set up, it shows every label and
// its pictures.
TEST(StartSequence, TheTideWindowMadeWhenFirstShownShowsItsLabelsAndPictures)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  TestTree tree;
  CopyBaseMap(tree);
  FrontEndWorld w;
  FrontEndDB ctx{};
  ASSERT_EQ(QMX_SUCCESS, fe_TaskInitialize(&ctx));
  EXPECT_EQ(0, TideWD.created) << "made at the start";
  EXPECT_EQ(0, CurrentWD.created) << "made at the start";
  EXPECT_EQ(0, I3D_IsInitialized()) << "the 3D view made at the start";
  static std::vector<uint16_t> fb(480 * 234, 0x1234);
  Smartcpy_SetFrameBuffer(fb.data(), 480, 234, 16);
  ASSERT_EQ(QMX_SUCCESS, tca_ShowTideCurrentWindow(&TideWD.win));
  for (int32_t i = 0; i < TideWD.n[WidgetClass::LangLabel - 2]; ++i)
    EXPECT_NE(nullptr, TideWD.langO[i].text) << "label " << i << " id " << TideWD.lang[i].id;
  int dark = 0;
  for (int y = 234 - 45; y < 234 - 10; ++y)
    for (int x = 175; x < 210; ++x) dark += fb[y * 480 + x] != 0xFFFF;
  EXPECT_GT(dark, 100) << "moon icon";
  tca_SUB_CloseTideCurrentWindow(&TideWD.win);
}
