// The front end's route as the front-end task keeps it, in a test's own IPC
// namespace: the kernel objects of the front end and BKP_SEM, the pages
// formatted empty, FrontEndDBase in the plan status with a fix, the ship at (0, 0).
// A display in memory takes the plan windows; the chart is not drawn (the
// overlay redraw has not reached the route stage).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "frontend/settings/fe_main.h"
#include "frontend/settings/fe_tables.h"
#include "frontend/task/tests/fe_world.h"
#include "gui/gui.h"
#include "kernel/utilities/smartcpy.h"
#include "kernel/devices/tests/sys_test_tree.h"
#include "userdata/backup/bk_task.h"
#include "userdata/routes/rt_route.h"
#include "userdata/memory/tests/ud_test_pages.h"

class RouteWorld {
 public:
  RouteWorld()
  {
    // A target change writes the route-sharing file: into a tree of the
    // test's own when the test has none; the file's image is taken under
    // BKP_SEM.
    if (std::getenv("PLOTTER_ROOT") == nullptr) tree_.emplace();
    EXPECT_EQ(QMX_SUCCESS, Create_QMX_Semaphore(BKP_SEM, "BKP_SEM", 1));
    FormatPages();
    ctx = &FrontEndDBase;
    *ctx = world_.ctx;
    rt_InitRouteFields(ctx);
    ctx->status = FE_ST_PLAN;
    ctx->fixState = 4;
    ctx->followMode = 1;
    ctx->routeEditState = 2;
    ctx->prevRouteEditState = 1;
    ctx->spotState = 1;
    ctx->gn.searchFrom = 1;
    ctx->planWinId = 1;
    // A display in memory for the plan windows.
    fb_.assign(480 * 234, 0);
    Smartcpy_SetFrameBuffer(fb_.data(), 480, 234, 16);
    wtk_ProcessEvent(nullptr, ToolkitEvent::Init, nullptr, nullptr, nullptr);
    cl_Reset();
    EXPECT_EQ(QMX_SUCCESS, fe_CreateAllTables(0));
    VideoModeRecord mode = {480, 234, nullptr};
    EXPECT_EQ(QMX_SUCCESS, wtk_ProcessEvent(nullptr, ToolkitEvent::SetVideoMode, &mode, nullptr, &scrfull));
  }
  ~RouteWorld() { Smartcpy_SetFrameBuffer(nullptr, 0, 0, 0); }
  RouteWorld(const RouteWorld &) = delete;
  RouteWorld &operator=(const RouteWorld &) = delete;

  // The display's pixels (RGB565, row after row from the top).
  const std::vector<uint16_t> &Display() const { return fb_; }

  void Cursor(int32_t x, int32_t y)
  {
    ctx->cursor.x = x;
    ctx->cursor.y = y;
  }

  // Start at the ship and one waypoint at each position, as planning makes them.
  void Plan(std::initializer_list<std::array<int32_t, 2>> points)
  {
    for (const auto &p : points) {
      ASSERT_EQ(QMX_SUCCESS, fd_GenerateNewWaypoint(ctx, p[0], p[1]));
      Backups();
    }
  }

  // The route backups requested since the last call.
  static int Backups()
  {
    int n = 0;
    BackupRequest r;
    while (Receive_From_Queue(QMX_QUEUE_BACKUP, &r, 0) == QMX_SUCCESS) n += r.kind == FE_BKP_ROUTE;
    return n;
  }

  static std::vector<std::array<int32_t, 2>> Points()
  {
    std::vector<std::array<int32_t, 2>> v;
    for (int32_t i = 0; i < rt_PointCount(); ++i) {
      MeterPos p{};
      rtm_SHSI_GetPosition(Route(), (int16_t)i, &p);
      v.push_back({p.x, p.y});
    }
    return v;
  }

  static int32_t TargetIndex() { return rt_IndexOf(FrontEndDBase.route.RouteTarget); }

  // The follow-mode commands sent since the last call, as their ten words.
  static std::vector<std::array<int32_t, 10>> Follows()
  {
    std::vector<std::array<int32_t, 10>> v;
    for (const BackEndCommandMsg &m : FrontEndWorld::Commands())
      if (m.id == BE_CMD_FOLLOW_MODE) v.push_back(Words(m));
    return v;
  }
  // The ten words of a command message.
  static std::array<int32_t, 10> Words(const BackEndCommandMsg &m)
  {
    std::array<int32_t, 10> w{};
    w[0] = (int32_t)m.type;
    w[1] = (int32_t)m.id;
    for (int i = 0; i < 8; ++i) w[2 + i] = (int32_t)m.p[i];
    return w;
  }
  static std::array<int32_t, 10> Leg(int32_t index, int32_t px, int32_t py, int32_t tx, int32_t ty)
  {
    return {1, 4, 1, index, px, py, tx, ty, 0, 0};
  }
  static std::array<int32_t, 10> NoLeg() { return {1, 4, 0, -1, 0, 0, 0, 0, 0, 0}; }

  // The sum of the legs of the route, nautical miles.
  double Length() const
  {
    const auto p = Points();
    double sum = 0;
    for (size_t i = 1; i < p.size(); ++i)
      sum += rt_Range(ctx, MeterPos{p[i - 1][0], p[i - 1][1]}, MeterPos{p[i][0], p[i][1]});
    return sum;
  }

  FrontEndDB *ctx = nullptr;

 private:
  std::optional<TestTree> tree_;
  std::vector<uint16_t> fb_;
  FrontEndWorld world_;
};
