// The card catalogue's world for tests: the front end with its route, the
// flash, the card and the screen, and a backup task that serves the backups
// the dialogs ask for.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "chart/card/cfa_card.h"
#include "frontend/chartscreen/fe_windows.h"
#include "frontend/settings/fe_tables.h"
#include "frontend/task/tests/fe_png.h"
#include "gui/gui.h"
#include "kernel/devices/tests/sys_test_tree.h"
#include "kernel/tasks/qmx.h"
#include "kernel/utilities/smartcpy.h"
#include "userdata/backup/bk_task.h"
#include "kernel/devices/sys_flash.h"
#include "userdata/menu/cat_catalogue.h"
#include "userdata/routes/tests/rt_route_world.h"
#include "userdata/ud_menu_services.h"

constexpr int32_t kCatW = 480, kCatH = 234;
inline const char *const kRoutes = "/mnt/CF/TALVOR/DATA/ROUTES";

// The front end with its route, the flash, the card and the screen; a
// backup task serves the backups the dialogs ask for.
class CatalogueWorld {
 public:
  CatalogueWorld() : ctx(w.ctx)
  {
    EXPECT_EQ(QMX_SUCCESS, Create_QMX_Event_Group(SHUT_MGT, "SHUT_MGT"));
    sys_FlashCutAfter(-1, 0);
    EXPECT_EQ(QMX_SUCCESS, sys_FlashInit());
    tree.write("/dev/hda", "");
    EXPECT_EQ(QMX_SUCCESS, cfa_Init());
    CF_Status = CFA_MOUNTED;
    fb.assign(kCatW * kCatH, 0);
    Smartcpy_SetFrameBuffer(fb.data(), kCatW, kCatH, 16);
    wtk_ProcessEvent(nullptr, ToolkitEvent::Init, nullptr, nullptr, nullptr);
    cl_Reset();
    EXPECT_EQ(QMX_SUCCESS, fe_CreateAllTables(0));
    EXPECT_EQ(QMX_SUCCESS, fe_InitializeGraphicItems());
    // The screen's background, which a closed window uncovers.
    EXPECT_EQ(QMX_SUCCESS, fe_OpenBackgroundWindow(ctx));
    ctx->status = FE_ST_DIALOG;
    ctx->prevStatus = FE_ST_NAVIGATION;
    ctx->navWinId = 1;
    backup = std::thread([this] {
      BackupCyclic cyclic = {0, 0, 0};
      int32_t leave = 0;
      while (!stop) bk_TaskPass(&cyclic, 5, &leave);
    });
  }
  ~CatalogueWorld()
  {
    stop = true;
    backup.join();
  }
  void Save(const std::string &name) const
  {
    std::filesystem::create_directories(PLOTTER_TEST_PICTURES);
    fe_test_SavePng(fb.data(), kCatW, kCatH, std::string(PLOTTER_TEST_PICTURES) + "/" + name);
  }
  // The row of a name on the list's first page, -1 when it is not there.
  static int32_t RowOf(const char *name)
  {
    const CatalogueView v = fd_GetCatalogueView();
    for (int32_t i = 0; i < v.count; ++i)
      if (std::string(v.names[i]) == name) return i;
    return -1;
  }
  QMX_Status Move(int32_t dir)
  {
    ctx->dialog.moveDir = dir;
    return fd_ProcessStRcMoveOptEvent(ctx);
  }
  void SelectRow(int32_t row)
  {
    while (fd_GetCatalogueView().row < row) ASSERT_EQ(QMX_SUCCESS, Move(2));
  }

  TestTree tree;
  RouteWorld w;
  FrontEndDB *ctx;
  std::vector<uint16_t> fb;
  std::atomic<bool> stop{false};
  std::thread backup;
};
