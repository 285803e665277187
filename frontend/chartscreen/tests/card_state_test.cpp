// The card state: insertion and removal, again and again, with the drawing
// task restarted and the chart files closed on removal. Runs in an IPC
// namespace of its own (the drawing task's queue has a fixed key).
#include <gtest/gtest.h>

#include "chart/tests/card_fixture.h"
#include "frontend/chartscreen/tests/fe_chart_slots.h"
#include "frontend/chartscreen/fe_chart_services.h"
#include "frontend/task/fe_context.h"
#include "kernel/tasks/qmx_queue.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"

namespace {

// Tests how the card state follows the device file as it comes and goes, how card statuses turn
// into alarms, and how card paths are built. The state tests enter their own IPC namespace, create
// the semaphores and the drawing queue with this helper, and only then call cfa_Init. After that
// they write or remove /dev/hda and poll cfa_CheckStatus, which reports each change once.
// ipc_EndRun closes such a run.
void MakeKernelObjects()
{
  ASSERT_EQ(Create_QMX_Semaphore(DRC_INT, "DRC_INT", 0), QMX_SUCCESS);
  ASSERT_EQ(Create_QMX_Semaphore(CFINT_SEM, "CFINT_SEM", 0), QMX_SUCCESS);
  ASSERT_EQ(Create_QMX_Queue(QMX_QUEUE_DRAWCH, "DRAWCH", 364, 10), QMX_SUCCESS);
}

}  // namespace

class CardStateTest : public CardTest {
 private:
  FeChartSlots slots_;  // the front end answers the chart and the card
};

TEST_F(CardStateTest, InsertionAndRemovalEveryTime)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  MakeKernelObjects();
  WriteChart("HARBOUR.kt2", Chart("Harbour", "H"));
  ASSERT_EQ(cfa_Init(), QMX_SUCCESS);
  // 99 is none of the expected states, so a poll that failed to write its result would show.
  int32_t state = 99;

  // First poll with the card in: -1 -> 1 -> 2.
  EXPECT_EQ(cfa_CheckStatus(0, &state), CFA_CARD_INSERTED);
  EXPECT_EQ(state, CFA_MOUNTED);
  EXPECT_EQ(cfa_IsPresent(), 1);
  EXPECT_EQ(cfa_CheckStatus(0, &state), QMX_SUCCESS);  // nothing changed
  EXPECT_EQ(state, CFA_MOUNTED);

  // Each round starts and ends with the card mounted, so the next one can load the charts again;
  // anything left over from a removal would show in a later round.
  for (int round = 0; round < 3; ++round) {
    ASSERT_EQ(fe_LoadAllCharts(fe_GetFrontendDB()), QMX_SUCCESS) << round;
    EXPECT_EQ(cha_IsChartLoaded(1), 1);

    tree_.remove("/dev/hda");
    // The poll that notices the removal also closes the charts, as the checks below show before
    // any unload is asked for.
    EXPECT_EQ(cfa_CheckStatus(0, &state), CFA_CARD_REMOVED) << round;
    EXPECT_EQ(state, CFA_REMOVED);
    EXPECT_EQ(cfa_IsPresent(), 0);
    EXPECT_EQ(cha_IsChartLoaded(1), 0);
    EXPECT_EQ(fe_GetNumLoadedCharts(), 0);
    // Unloading with nothing loaded is still a success.
    EXPECT_EQ(fe_UnLoadAllCharts(fe_GetFrontendDB()), QMX_SUCCESS);
    EXPECT_EQ(cfa_CheckStatus(0, &state), QMX_SUCCESS);
    EXPECT_EQ(state, CFA_REMOVED);

    tree_.write("/dev/hda", "");
    EXPECT_EQ(cfa_CheckStatus(0, &state), CFA_CARD_INSERTED) << round;
    EXPECT_EQ(state, CFA_MOUNTED);
  }
  ipc_EndRun();
}

TEST_F(CardStateTest, StartWithoutACardThenInsertIt)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  MakeKernelObjects();
  tree_.remove("/dev/hda");
  ASSERT_EQ(cfa_Init(), QMX_SUCCESS);
  int32_t state = 99;
  EXPECT_EQ(cfa_CheckStatus(0, &state), QMX_SUCCESS);
  // A card that was never there leaves the state unknown; CFA_REMOVED appears in the test above
  // only after a card had been mounted.
  EXPECT_EQ(state, CFA_UNKNOWN);
  EXPECT_EQ(cfa_IsPresent(), 0);
  tree_.write("/dev/hda", "");
  EXPECT_EQ(cfa_CheckStatus(0, &state), CFA_CARD_INSERTED);
  EXPECT_EQ(state, CFA_MOUNTED);
  ipc_EndRun();
}

// Several statuses share an alarm: 0x18000107, 0x18000118 and 0x18000119 all raise 37, and
// 0x80000000 raises 36 just as 0x18000105 does.
TEST(CardAlarms, StatusToAlarm)
{
  struct Case {
    QMX_Status status;
    int32_t alarm;
  } cases[] = {{0x18000102u, 34}, {0x18000104u, 35}, {0x18000107u, 37}, {0x18000118u, 37}, {0x18000119u, 37},
               {0x1800011Au, 41}, {0x1800011Bu, 43}, {0x1800011Cu, 42}, {0x18000105u, 36}, {0x80000000u, 36}};
  FeChartSlots slots;  // the card's warnings raise the front end's alarms
  for (const Case &c : cases) {
    // Cleared for each case, or an alarm left by the case before could satisfy the check, as with
    // the three that raise 37.
    fe_ResetAlarmTable();
    cfa_WarningManager(c.status);
    EXPECT_TRUE(fe_IsAlarmRaised(c.alarm)) << std::hex << c.status;
  }
}

TEST(CardPaths, DirectoriesAndFullPaths)
{
  Create_QMX_Semaphore(CFINT_SEM, "CFINT_SEM", 0);
  cfa_Init();
  char path[CFA_PATH_MAX];
  EXPECT_EQ(cfa_MakeFullPath("ROUTE001", ".rut", CFA_DIR_ROUTES, path), QMX_SUCCESS);
  EXPECT_STREQ(path, "/mnt/CF/TALVOR/DATA/ROUTES/ROUTE001.rut");
  EXPECT_EQ(cfa_MakeFullPath("page", ".htm", CFA_DIR_PILOT_BOOK, path), QMX_SUCCESS);
  // The pilot book directory ends in the file prefix PB, so the name follows it without a slash.
  EXPECT_STREQ(path, "/mnt/CF/OSTRANDI/CHARTS/PBpage.htm");
  EXPECT_EQ(cfa_MakeFullPath("x", "", CFA_DIR_ROOT, path), QMX_SUCCESS);
  EXPECT_STREQ(path, "/mnt/CF/x");
  // The name alone has CFA_PATH_MAX characters, leaving no room for the directory. The call fails
  // with an empty path and doesn't cut the name.
  std::string huge(CFA_PATH_MAX, 'a');
  EXPECT_EQ(cfa_MakeFullPath(huge.c_str(), ".rut", CFA_DIR_ROUTES, path), CFA_FILE_FAILURE);
  EXPECT_STREQ(path, "");
  // A name with a slash or two dots in a row is refused, even "x..y", where the dots lead nowhere.
  // The path is emptied, so the one from an earlier call can't be used by mistake.
  for (const char *hostile : {"../../NAND/plani", "a/b", "..", "x..y"}) {
    EXPECT_EQ(cfa_MakeFullPath(hostile, ".jpg", CFA_DIR_PHOTOS, path), CFA_FILE_FAILURE) << hostile;
    EXPECT_STREQ(path, "");
  }
  // Behind the prefix this would be the plain name "PB..", but the name is refused all the same.
  EXPECT_EQ(cfa_MakeFullPath("..", "", CFA_DIR_PILOT_BOOK, path), CFA_FILE_FAILURE);
  // Directory -1 isn't an error: it succeeds and gives an empty path.
  EXPECT_EQ(cfa_GetPath(-1, path), QMX_SUCCESS);
  EXPECT_STREQ(path, "");
  EXPECT_EQ(cfa_GetPath(CFA_DIR_PHOTOS, path), QMX_SUCCESS);
  EXPECT_STREQ(path, "/mnt/CF/OSTRANDI/CHARTS/TOPDOWN");
  EXPECT_EQ(cfa_GetPath(CFA_DIR_3D, path), QMX_SUCCESS);
  EXPECT_STREQ(path, "/mnt/CF/OSTRANDI/CHARTS");
  EXPECT_EQ(CF_Control.count, 10);
}
