// The card catalogue: a route stored under its default name, recalled and
// deleted through the dialogs (catalogue-store.png, catalogue-recall.png);
// the warnings as alarms (no card, blank name, no files, nothing to delete,
// a bad file, a full card) with the route kept; the list's paging and the
// name editing.
#include <gtest/gtest.h>
#include <sched.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

#include "chart/card/cfa_card.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/settings/fe_tables.h"
#include "frontend/chartscreen/fe_windows.h"
#include "frontend/task/tests/fe_png.h"
#include "frontend/task/tests/fe_running.h"
#include "gui/gui.h"
#include "kernel/utilities/smartcpy.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "kernel/tasks/qmx.h"
#include "kernel/devices/tests/sys_test_tree.h"
#include "userdata/backup/bk_task.h"
#include "userdata/cardfiles/bkm_card.h"
#include "userdata/menu/cat_catalogue.h"
#include "userdata/routes/rt_share.h"
#include "kernel/devices/sys_flash.h"
#include "userdata/menu/ud_rtm_menu.h"
#include "userdata/routes/tests/rt_route_world.h"
#include "userdata/ud_menu_services.h"
#include "userdata/marks/mk_goto_waypoint.h"
#include "chartdraw/objinfo/xp_infowin.h"
#include "frontend/settings/fe_colours.h"
#include "frontend/settings/fe_constdb.h"
#include "userdata/ud_status_services.h"
#include "userdata/cardfiles/tests/cat_world.h"

TEST(CardCatalogue, RouteIsStoredUnderItsDefaultNameRecalledAndDeleted)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  CatalogueWorld s;
  s.w.Plan({{10000, 0}, {20000, 5000}});
  const auto planned = RouteWorld::Points();
  // Stored in yellow; this plotter draws routes in red by the time it is
  // recalled.
  // Under the route's lock: the backup task may be reading the page.
  pthread_mutex_lock(&QMX_Mutexes_Table[QMX_MUTEX_ROUTE]);
  const QMX_Status coloured = rtm_SetPropertiesOfLine(Route(), (uint16_t)(fe_GetColorIndex(0xFFE0) << 12));
  pthread_mutex_unlock(&QMX_Mutexes_Table[QMX_MUTEX_ROUTE]);
  ASSERT_EQ(QMX_SUCCESS, coloured);
  fe_PCONST_SetRouteColor(s.ctx->constDB, 0xF800);

  ASSERT_EQ(QMX_SUCCESS, fd_OpenStoreCatalogue(s.ctx, 5));
  EXPECT_EQ(12, s.ctx->dialog.id);
  CatalogueView v = fd_GetCatalogueView();
  EXPECT_EQ("ROUTE001", std::string(v.name, 8));
  EXPECT_EQ(1, v.clearName);
  s.Save("catalogue-store.png");
  ASSERT_EQ(QMX_SUCCESS, fd_StoreCatSelOptEvent(s.ctx));
  EXPECT_TRUE(fe_IsAlarmRaised(23));
  EXPECT_EQ(96, s.ctx->dialog.id);
  EXPECT_TRUE(s.tree.exists(std::string(kRoutes) + "/ROUTE001.rut"));
  EXPECT_EQ(0u, RouteWorld::Points().size());
  EXPECT_EQ(1, s.ctx->followMode);

  ASSERT_EQ(QMX_SUCCESS, fd_OpenRecallCatalogue(s.ctx, 5));
  EXPECT_EQ(13, s.ctx->dialog.id);
  const int32_t row = CatalogueWorld::RowOf("ROUTE001");
  ASSERT_GE(row, 0);
  s.SelectRow(row);
  s.Save("catalogue-recall.png");
  ASSERT_EQ(QMX_SUCCESS, fd_RecallCatSelOptEvent(s.ctx));
  EXPECT_EQ(planned, RouteWorld::Points());
  EXPECT_EQ(1, fe_IsRouteChanged());
  int16_t properties = 0;
  ASSERT_EQ(QMX_SUCCESS, rtm_GetPropertiesOfLine(Route(), &properties));
  EXPECT_EQ(fe_GetColorIndex(0xF800), fe_GetColorIndexOfProperties((uint16_t)properties));
  EXPECT_EQ(0, IsOperWinOpen);
  // With a fix, the recalled route's points are offered to steer to.
  EXPECT_EQ(1, fd_GotoWpGetState()->open);
  EXPECT_EQ(29, s.ctx->dialog.id);

  // Delete: "CURRENT " asks for the route in memory, a file for itself.
  s.ctx->status = FE_ST_DIALOG;
  ASSERT_EQ(QMX_SUCCESS, fd_OpenDeleteCatalogue(s.ctx, 5));
  EXPECT_EQ(99, s.ctx->dialog.id);
  EXPECT_EQ(0, CatalogueWorld::RowOf("CURRENT "));
  ASSERT_EQ(QMX_SUCCESS, fd_DeleteCatSelOptEvent(s.ctx));
  EXPECT_TRUE(fe_IsAlarmRaised(5));
  s.SelectRow(CatalogueWorld::RowOf("ROUTE001"));
  ASSERT_EQ(QMX_SUCCESS, fd_DeleteCatSelOptEvent(s.ctx));
  EXPECT_TRUE(fe_IsAlarmRaised(44));
  ASSERT_EQ(QMX_SUCCESS, fd_DeleteMetaFile(s.ctx));
  EXPECT_FALSE(s.tree.exists(std::string(kRoutes) + "/ROUTE001.rut"));
  EXPECT_EQ(-1, CatalogueWorld::RowOf("ROUTE001"));
  EXPECT_EQ(planned, RouteWorld::Points());
}

TEST(CardCatalogue, WarningsBecomeAlarmsAndKeepTheRoute)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  CatalogueWorld s;
  // No route files yet: the recall list is empty.
  ASSERT_EQ(QMX_SUCCESS, fd_OpenRecallCatalogue(s.ctx, 5));
  EXPECT_TRUE(fe_IsAlarmRaised(70));
  EXPECT_EQ(82, s.ctx->dialog.id);
  // Deleting "CURRENT " without a route asks nothing.
  s.tree.write(std::string(kRoutes) + "/OLD.rut", "x");
  ASSERT_EQ(QMX_SUCCESS, fd_OpenDeleteCatalogue(s.ctx, 5));
  EXPECT_EQ(-1, CatalogueWorld::RowOf("CURRENT "));

  s.w.Plan({{10000, 0}, {20000, 5000}});
  const auto planned = RouteWorld::Points();
  ASSERT_EQ(QMX_SUCCESS, fd_OpenDeleteCatalogue(s.ctx, 5));
  fe_ResetAlarmTable();
  // A bad file on recall: "Bad Cartridge", the route as it was.
  s.tree.write(std::string(kRoutes) + "/BAD.rut", std::string(40, '\x07'));
  ASSERT_EQ(QMX_SUCCESS, fd_OpenRecallCatalogue(s.ctx, 5));
  s.SelectRow(CatalogueWorld::RowOf("BAD"));
  ASSERT_EQ(QMX_SUCCESS, fd_RecallCatSelOptEvent(s.ctx));
  EXPECT_TRUE(fe_IsAlarmRaised(37));
  EXPECT_EQ(planned, RouteWorld::Points());
  EXPECT_EQ(0, fd_GotoWpGetState()->open) << "nothing new to steer to";

  // Name editing: the first key blanks the proposed name; the first
  // character stays a letter, the others take digits and blanks too.
  s.ctx->status = FE_ST_DIALOG;
  ASSERT_EQ(QMX_SUCCESS, fd_OpenStoreCatalogue(s.ctx, 5));
  ASSERT_EQ(QMX_SUCCESS, s.Move(1));
  EXPECT_EQ("A       ", std::string(fd_GetCatalogueView().name, 8));
  ASSERT_EQ(QMX_SUCCESS, s.Move(2));  // not below "A"
  EXPECT_EQ("A       ", std::string(fd_GetCatalogueView().name, 8));
  ASSERT_EQ(QMX_SUCCESS, s.Move(4));
  ASSERT_EQ(QMX_SUCCESS, s.Move(4));  // not past a blank
  ASSERT_EQ(QMX_SUCCESS, s.Move(2));
  EXPECT_EQ("AZ      ", std::string(fd_GetCatalogueView().name, 8));
  ASSERT_EQ(QMX_SUCCESS, s.Move(1));
  ASSERT_EQ(QMX_SUCCESS, s.Move(1));
  EXPECT_EQ("A0      ", std::string(fd_GetCatalogueView().name, 8));
  // A move kind outside 1-6 is a fault of the caller.
  EXPECT_EQ(0x04000012u, s.Move(7));

  // No card: nothing opens.
  CF_Status = CFA_REMOVED;
  fe_ResetAlarmTable();
  s.ctx->dialog.id = 82;
  ASSERT_EQ(QMX_SUCCESS, fd_OpenStoreCatalogue(s.ctx, 5));
  EXPECT_TRUE(fe_IsAlarmRaised(34));
  EXPECT_EQ(82, s.ctx->dialog.id);
}

// Moving onto the route strip's recall cell lists the card's routes beside
// it; down hands the keys to the list's first row, up from there gives them
// back to the cell, and moving on closes the list.
TEST(CardCatalogue, TheRecallCellHandsTheKeysToItsListAndBack)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  CatalogueWorld s;
  s.tree.write(std::string(kRoutes) + "/OLD.rut", "x");
  s.ctx->dialog.id = 82;
  ASSERT_EQ(QMX_SUCCESS, fe_ShowRTMMenu(s.ctx, 5, 1));
  auto strip = [&](int32_t move) {
    s.ctx->dialog.moveDir = move;
    return fe_RTMMenuMoveEvent(s.ctx);
  };
  ASSERT_EQ(QMX_SUCCESS, strip(3));
  EXPECT_EQ(1, CurrentRTMMenu);
  EXPECT_EQ(1, RecallOpenFlag);
  EXPECT_EQ(82, s.ctx->dialog.id);
  EXPECT_EQ(0, fd_GetCatalogueView().focus) << "no row highlighted while the keys are on the strip";
  EXPECT_GE(CatalogueWorld::RowOf("OLD"), 0);

  ASSERT_EQ(QMX_SUCCESS, strip(2));
  EXPECT_EQ(13, s.ctx->dialog.id);
  EXPECT_EQ(82, s.ctx->dialog.subState);
  EXPECT_EQ(1, fd_GetCatalogueView().focus);
  EXPECT_EQ(0, fd_GetCatalogueView().row);
  s.Save("recall-focus.png");

  ASSERT_EQ(QMX_SUCCESS, s.Move(1));
  EXPECT_EQ(82, s.ctx->dialog.id);
  EXPECT_EQ(1, CurrentRTMMenu);
  EXPECT_EQ(0, fd_GetCatalogueView().focus);
  EXPECT_EQ(1, RecallOpenFlag);

  ASSERT_EQ(QMX_SUCCESS, strip(4));
  EXPECT_EQ(2, CurrentRTMMenu);
  EXPECT_EQ(0, RecallOpenFlag);
}

TEST(CardCatalogue, AFullCardSaysSoAndKeepsTheRoute)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  CatalogueWorld s;
  const std::string card = s.tree.path("/mnt/CF");
  if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("card", card.c_str(), "tmpfs", 0, "size=8k") != 0)
    GTEST_SKIP() << "no small file system can be mounted here";
  std::filesystem::create_directories(s.tree.path(kRoutes));
  s.tree.write("/mnt/CF/filler", std::string(8192, 'f'));
  s.w.Plan({{10000, 0}, {20000, 5000}});
  const auto planned = RouteWorld::Points();
  ASSERT_EQ(QMX_SUCCESS, fd_OpenStoreCatalogue(s.ctx, 5));
  ASSERT_EQ(QMX_SUCCESS, fd_StoreCatSelOptEvent(s.ctx));
  EXPECT_TRUE(fe_IsAlarmRaised(35));
  EXPECT_FALSE(fe_IsAlarmRaised(23));
  EXPECT_EQ(planned, RouteWorld::Points());
  umount(card.c_str());
}

TEST(CardCatalogue, WarningTable)
{
  struct Case {
    QMX_Status status;
    int32_t alarm;
  };
  for (const Case c : {Case{0x18000102u, 34}, Case{0x18001101u, 37}, Case{0x18001115u, 37}, Case{0x18001116u, 36},
                       Case{0x18001117u, 35}, Case{0x18001118u, 36}, Case{0x18001119u, 37}, Case{0x1800111Cu, 37},
                       Case{0x1800111Du, 36}, Case{0x18001130u, 37}, Case{0x18001132u, 37}, Case{0x18000105u, 36}}) {
    int32_t alarm = 0, flag = 0;
    ASSERT_EQ(QMX_SUCCESS, fe_StoreRecallWarningManager(c.status, &alarm, &flag));
    EXPECT_EQ((std::array<int32_t, 2>{1, c.alarm}), (std::array<int32_t, 2>{flag, alarm})) << std::hex << c.status;
  }
}

TEST(CardCatalogue, MovingDownFromThePagesLastRowShowsTheNextPage)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  CatalogueWorld s;
  for (int i = 0; i < 12; ++i) s.tree.write(std::string(kRoutes) + "/R" + std::to_string(10 + i) + ".rut", "x");
  ASSERT_EQ(QMX_SUCCESS, fd_OpenRecallCatalogue(s.ctx, 5));
  CatalogueView v = fd_GetCatalogueView();
  ASSERT_EQ(10, v.count);
  for (int i = 0; i < 10; ++i) ASSERT_EQ(QMX_SUCCESS, s.Move(2));
  v = fd_GetCatalogueView();
  EXPECT_EQ((std::array<int32_t, 3>{1, 0, 2}), (std::array<int32_t, 3>{v.page, v.row, v.count}));
  // Up from the first row: the previous page, its last row selected.
  ASSERT_EQ(QMX_SUCCESS, s.Move(1));
  v = fd_GetCatalogueView();
  EXPECT_EQ((std::array<int32_t, 3>{0, 9, 10}), (std::array<int32_t, 3>{v.page, v.row, v.count}));
}

// The notice stays up while the card is read: the route file is a pipe
// that the test keeps open, so the recall waits in its read.
TEST(CardCatalogue, TheNoticeIsShownWhileARecallReadsTheCard)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  CatalogueWorld s;
  s.tree.write(std::string(kRoutes) + "/OLD.rut", "x");
  const std::string pipe = s.tree.path(std::string(kRoutes) + "/SLOW.rut");
  ASSERT_EQ(0, mkfifo(pipe.c_str(), 0600));
  ASSERT_EQ(QMX_SUCCESS, fd_OpenRecallCatalogue(s.ctx, 5));
  const int32_t row = CatalogueWorld::RowOf("SLOW");
  ASSERT_GE(row, 0);
  s.SelectRow(row);
  std::atomic<bool> done{false};
  QMX_Status recalled = QMX_SUCCESS;
  std::thread recall([&] {
    recalled = fd_RecallCatSelOptEvent(s.ctx);
    done = true;
  });
  // The pipe opens for writing once the recall has opened it for reading.
  int writer = -1;
  while (writer < 0 && !done) {
    writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer < 0) sched_yield();
  }
  const bool reading = writer >= 0;
  // The recall thread wrote the flag before it opened the pipe, which the
  // thread checker cannot see as a hand-over: a sample from outside.
  const int32_t shown = fe_running::Peek(IsOperWinOpen);
  if (reading) close(writer);  // an empty file: a failed recall
  recall.join();
  EXPECT_TRUE(reading);
  EXPECT_EQ(1, shown) << "no notice while the card is read";
  EXPECT_EQ(QMX_SUCCESS, recalled);
  EXPECT_EQ(0, IsOperWinOpen) << "taken down after the recall";
}

// A route edit left half done when the route is recalled is given up, in
// each state that holds one, so that it cannot act on the recalled route.
TEST(CardCatalogue, ARouteRecallEndsAnEditInProgress)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  CatalogueWorld s;
  s.w.Plan({{10000, 0}, {20000, 5000}, {30000, 0}});
  const auto planned = RouteWorld::Points();
  ASSERT_EQ(QMX_SUCCESS, fd_OpenStoreCatalogue(s.ctx, 5));
  ASSERT_EQ(QMX_SUCCESS, fd_StoreCatSelOptEvent(s.ctx));
  s.ctx->fixState = 6;  // no go-to-waypoint dialog after the recall
  for (const int32_t state : {3, 4, 5, 6, 7, 8, 10, 12}) {
    s.ctx->status = FE_ST_DIALOG;
    s.ctx->prevStatus = FE_ST_PLAN;
    s.ctx->routeEditState = state;
    s.ctx->prevRouteEditState = 1;
    ASSERT_EQ(QMX_SUCCESS, fd_OpenRecallCatalogue(s.ctx, 5));
    s.SelectRow(CatalogueWorld::RowOf("ROUTE001"));
    ASSERT_EQ(QMX_SUCCESS, fd_RecallCatSelOptEvent(s.ctx));
    EXPECT_EQ(1, s.ctx->routeEditState) << state;
    EXPECT_EQ(planned, RouteWorld::Points()) << state;
  }
}

// The list's rows close up to 16 pixels while the strip's store cell is
// current, and are 19 apart under its recall cell.
TEST(CardCatalogue, RowsAreCloserUnderTheStoreCell)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  CatalogueWorld s;
  for (int i = 0; i < 10; ++i) s.tree.write(std::string(kRoutes) + "/R" + std::to_string(10 + i) + ".rut", "x");
  s.ctx->dialog.id = 82;
  ASSERT_EQ(QMX_SUCCESS, fe_ShowRTMMenu(s.ctx, 5, 1));
  ASSERT_EQ(1, fe_CheckForRTMStoreOption());
  ASSERT_EQ(QMX_SUCCESS, fd_OpenStoreCatalogue(s.ctx, 5));
  EXPECT_EQ(16, fd_GetCatalogueView().pitch);
  s.Save("catalogue-store-rows.png");
  ASSERT_EQ(QMX_SUCCESS, fd_StoreCatLeaveEvent(s.ctx));
  s.ctx->dialog.moveDir = 3;
  ASSERT_EQ(QMX_SUCCESS, fe_RTMMenuMoveEvent(s.ctx));
  ASSERT_EQ(1, RecallOpenFlag);
  EXPECT_EQ(19, fd_GetCatalogueView().pitch);
}
