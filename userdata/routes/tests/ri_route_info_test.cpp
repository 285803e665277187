// The route information page: the leg table (pages of eight, the 9999.0
// cap, times and fuel without a boat speed, the distance unit), its texts
// against Python's own % formatting, the keys of the list, CLEAR on a line,
// the speed field's editing, and the picture routeinfo.png.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/settings/fe_constdb.h"
#include "frontend/settings/fe_tables.h"
#include "frontend/chartscreen/fe_windows.h"
#include "frontend/task/tests/fe_png.h"
#include "gui/gui.h"
#include "kernel/utilities/smartcpy.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "kernel/devices/tests/sys_test_tree.h"
#include "userdata/routes/ri_route_info.h"
#include "userdata/routes/tests/rt_route_world.h"
#include "userdata/ud_menu_services.h"
#include "userdata/ud_status_services.h"

namespace {

constexpr int32_t W = 480, H = 234;

class InfoWorld {
 public:
  InfoWorld() : ctx(w.ctx)
  {
    fb.assign(W * H, 0);
    Smartcpy_SetFrameBuffer(fb.data(), W, H, 16);
    wtk_ProcessEvent(nullptr, ToolkitEvent::Init, nullptr, nullptr, nullptr);
    cl_Reset();
    EXPECT_EQ(QMX_SUCCESS, fe_CreateAllTables(0));
    EXPECT_EQ(QMX_SUCCESS, fe_InitializeGraphicItems());
    ctx->status = FE_ST_DIALOG;
    ctx->prevStatus = FE_ST_NAVIGATION;
    ctx->navWinId = 1;
    fe_PCONST_SetBoatSpeed(ctx->constDB, 10.0);
    fe_PCONST_SetEnginePower(ctx->constDB, 20.0);
    fe_PCONST_SetMDistUnit(ctx->constDB, 1);
  }
  // The ship's start and n waypoints 10 NM (600 minutes of latitude / 60) apart going north.
  void NorthLegs(int n)
  {
    for (int i = 1; i <= n; ++i) {
      DegrPos d = {i / 6.0, 0.0};
      MeterPos m{};
      ASSERT_EQ(QMX_SUCCESS, nv_DegrToMeter(&d, &m));
      ASSERT_EQ(QMX_SUCCESS, fd_GenerateNewWaypoint(ctx, m.x, m.y));
    }
    RouteWorld::Backups();
  }
  std::vector<RouteInfoRowText> Rows()
  {
    std::vector<RouteInfoRowText> v;
    EXPECT_EQ(QMX_SUCCESS, fd_SUB_GetRouteInfo(ctx, &RouteInfo));
    for (int32_t i = 0; i < RouteInfo.legs; ++i) {
      RouteInfoRowText t;
      ri_RowTexts(&RouteInfo, i, &t);
      v.push_back(t);
    }
    return v;
  }
  QMX_Status Move(int32_t dir)
  {
    ctx->dialog.moveDir = dir;
    return ctx->dialog.id == 9 ? mm_InputSpeedMove(ctx) : fd_RouteInfoMoveOptEvent(ctx);
  }
  void Save(const std::string &name) const
  {
    std::filesystem::create_directories(PLOTTER_TEST_PICTURES);
    fe_test_SavePng(fb.data(), W, H, std::string(PLOTTER_TEST_PICTURES) + "/" + name);
  }

  RouteWorld w;
  FrontEndDB *ctx;
  std::vector<uint16_t> fb;
};

std::string Python(const std::string &expression)
{
  const char *python = ::access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
  std::string out;
  FILE *p = ::popen((std::string(python) + " -S -c '" + expression + "'").c_str(), "r");
  char line[4096];
  while (p != nullptr && std::fgets(line, sizeof line, p) != nullptr) out += line;
  if (p != nullptr) ::pclose(p);
  return out;
}

}  // namespace

TEST(RouteInfoPage, NineLegsMakeTwoPagesWithTheKeysOfTheList)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  TestTree tree;
  InfoWorld s;
  s.NorthLegs(9);
  ASSERT_EQ(QMX_SUCCESS, fd_DrawRouteInfo(s.ctx));
  EXPECT_EQ(8, s.ctx->dialog.subState);
  EXPECT_EQ(9, RouteInfo.legs);
  EXPECT_EQ(2, ri_PageCount(RouteInfo.legs));
  EXPECT_EQ(1, RtInfoWinOpen);
  ASSERT_EQ(QMX_SUCCESS, fe_rtInfo_SetFocus(s.ctx));
  for (int i = 0; i < 3; ++i) ASSERT_EQ(QMX_SUCCESS, s.Move(2));
  s.Save("routeinfo.png");
  // Down from the last line of page 0: line 0 of page 1, the only row; on
  // past it: the speed field.
  for (int i = 0; i < 5; ++i) ASSERT_EQ(QMX_SUCCESS, s.Move(2));
  EXPECT_EQ((std::array<int32_t, 2>{1, 0}), (std::array<int32_t, 2>{InfoPage, SelectEle}));
  int32_t index = 0;
  fd_GetWayPoint(s.ctx, &index);
  EXPECT_EQ(9, index);
  s.Save("routeinfo-page2.png");
  ASSERT_EQ(QMX_SUCCESS, s.Move(2));
  EXPECT_EQ(9, s.ctx->dialog.id);
  // Up from the speed field: the last line of the list; page keys wrap.
  ASSERT_EQ(QMX_SUCCESS, s.Move(1));
  EXPECT_EQ(7, s.ctx->dialog.id);
  ASSERT_EQ(QMX_SUCCESS, s.Move(5));
  EXPECT_EQ((std::array<int32_t, 2>{0, 0}), (std::array<int32_t, 2>{InfoPage, SelectEle}));
  ASSERT_EQ(QMX_SUCCESS, s.Move(6));
  EXPECT_EQ(1, InfoPage);
  ASSERT_EQ(QMX_SUCCESS, s.Move(6));
  // Up from line 0 of page 0: the focus goes back to the route menu.
  ASSERT_EQ(QMX_SUCCESS, s.Move(1));
  EXPECT_EQ(-1, SelectEle);
  EXPECT_NE(7, s.ctx->dialog.id);

  // CLEAR on line 2 of page 0 removes point 3 and closes the page.
  ASSERT_EQ(QMX_SUCCESS, fe_rtInfo_SetFocus(s.ctx));
  ASSERT_EQ(QMX_SUCCESS, s.Move(2));
  ASSERT_EQ(QMX_SUCCESS, s.Move(2));
  const auto before = RouteWorld::Points();
  ASSERT_EQ(QMX_SUCCESS, fd_RouteInfoClearOptEvent(s.ctx));
  auto expected = before;
  expected.erase(expected.begin() + 3);
  EXPECT_EQ(expected, RouteWorld::Points());
  ASSERT_EQ(QMX_SUCCESS, fd_RouteInfoLeaveEvent(s.ctx));
  EXPECT_EQ(0, RtInfoWinOpen);
}

TEST(RouteInfoPage, TextsFollowSpeedUnitsAndTheCap)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  TestTree tree;
  InfoWorld s;
  s.NorthLegs(3);
  const auto nm = s.Rows();
  ASSERT_EQ(3u, nm.size());
  // 10 NM legs (a hair under) at 10 kn, 20 units an hour.
  EXPECT_EQ(
      (std::vector<std::string>{" 10.0", " 20.0", "59'59\"", " 1h59'", "  40", "  0\x7F"}),
      (std::vector<std::string>{nm[1].leg, nm[1].total, nm[1].legTime, nm[1].totalTime, nm[1].fuel, nm[1].bearing}));
  EXPECT_EQ((std::vector<std::string>{"WP 2", "000\x7F 20.000N", "000\x7F 0.000E"}),
            (std::vector<std::string>{nm[1].name, nm[1].latitude, nm[1].longitude}));

  // Kilometres: the distance columns only.
  fe_PCONST_SetMDistUnit(s.ctx->constDB, 4);
  const auto km = s.Rows();
  EXPECT_EQ((std::vector<std::string>{" 18.5", " 37.0", "59'59\"", "  40", "  0\x7F"}),
            (std::vector<std::string>{km[1].leg, km[1].total, km[1].legTime, km[1].fuel, km[1].bearing}));

  // No boat speed: no times and no fuel.
  fe_PCONST_SetBoatSpeed(s.ctx->constDB, 0.0);
  for (const RouteInfoRowText &t : s.Rows())
    EXPECT_EQ((std::vector<std::string>{"----", "----", "----"}),
              (std::vector<std::string>{t.legTime, t.totalTime, t.fuel}));

  // A unit outside 1-4 is refused.
  fe_PCONST_SetMDistUnit(s.ctx->constDB, 5);
  EXPECT_EQ(0x04000012u, fd_SUB_GetRouteInfo(s.ctx, &RouteInfo));
}

TEST(RouteInfoPage, LongRoutesAreCappedAndMatchPythonFormatting)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  TestTree tree;
  InfoWorld s;
  // Across most of the world and back: more than 12000 NM in all.
  for (int32_t x : {19000000, 1000000, 18000000}) ASSERT_EQ(QMX_SUCCESS, fd_GenerateNewWaypoint(s.ctx, x, 200000));
  const auto rows = s.Rows();
  ASSERT_EQ(3u, rows.size());
  EXPECT_GT(RouteInfo.totals[2].distance, 12000.0);
  EXPECT_EQ(" 9999.0", std::string(rows[2].total));
  std::string values, ours;
  for (int32_t i = 0; i < RouteInfo.legs; ++i) {
    char v[128];
    std::snprintf(v, sizeof v, "(%.17g,%.17g,%.17g,%.17g),", RouteInfo.legDistances[i], RouteInfo.totals[i].distance,
                  RouteInfo.fuel[i], RouteInfo.totals[i].bearing);
    values += v;
    ours += std::string(rows[i].leg) + "|" + rows[i].total + "|" + rows[i].fuel + "|" + rows[i].bearing + "\n";
  }
  const std::string expression =
      "c=lambda v: min(v, 9999.0)\n"
      "for l,t,f,b in [" +
      values + "]: print(\"% 4.1f|% 4.1f|% 4.0f|% 3.0f\\x7f\" % (c(l), c(t), c(f), b))";
  EXPECT_EQ(Python(expression), ours);
}

TEST(RouteInfoPage, SpeedFieldEditsInItsUnitAndStoresKnots)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  TestTree tree;
  InfoWorld s;
  s.NorthLegs(2);
  fe_PCONST_SetSpeedUnit(s.ctx->constDB, 3);  // km/h
  ASSERT_EQ(QMX_SUCCESS, fd_DrawRouteInfo(s.ctx));
  ASSERT_EQ(QMX_SUCCESS, fe_rtInfo_SetFocus(s.ctx));
  ASSERT_EQ(QMX_SUCCESS, s.Move(2));
  ASSERT_EQ(QMX_SUCCESS, s.Move(2));
  ASSERT_EQ(9, s.ctx->dialog.id);
  ASSERT_EQ(QMX_SUCCESS, mm_InputSpeedConfirm(s.ctx));  // "018.5" km/h
  EXPECT_EQ(1, SpeedFlag);
  ASSERT_EQ(QMX_SUCCESS, s.Move(1));  // "118.5"
  ASSERT_EQ(QMX_SUCCESS, s.Move(4));
  ASSERT_EQ(QMX_SUCCESS, s.Move(2));  // "108.5"
  s.Save("routeinfo-speed.png");
  RouteWorld::Backups();
  ASSERT_EQ(QMX_SUCCESS, mm_InputSpeedConfirm(s.ctx));
  EXPECT_NEAR(108.5 / 1.8522700032, fe_PCONST_GetBoatSpeed(s.ctx->constDB), 1e-9);
  EXPECT_NEAR(108.5 / 1.8522700032, RouteInfo.boatSpeed, 1e-9);
  EXPECT_EQ(0, SpeedFlag);
  EXPECT_EQ(10, s.ctx->dialog.id);
  BackupRequest r;
  ASSERT_EQ(QMX_SUCCESS, Receive_From_Queue(QMX_QUEUE_BACKUP, &r, 0));
  EXPECT_EQ(FE_BKP_SETTINGS, (int32_t)r.kind);
}
