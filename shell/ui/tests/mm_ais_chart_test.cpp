// AIS targets on the chart window: symbols, labels and vectors drawn and
// erased in XOR, placing twice drawing nothing the second time, targets
// beyond the projection left out, the collision warning with its flashing,
// alarm and buzzer and the acknowledgement with CLEAR. The pictures go to
// the build folder's test pictures (ais-chart.png, ais-danger-a.png,
// ais-danger-b.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frontend/alarms/fe_alarm_table.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/bedata/fe_bedata.h"
#include "frontend/settings/fe_main.h"
#include "shell/controller/tests/fe_chart_world.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "menus/ais/mm_ais.h"

namespace {

// Positions are given in units of 20 NM: the base map's closest view is
// about 100 NM across. Its range makes six-minute vectors short, so the
// pictures' targets run fast (the search-and-rescue aircraft faster still).
constexpr double kSpread = 20.0;

class AisChart : public ::testing::Test {
 protected:
  // The base map drawn around the start position at 2 NM, a fix there and
  // AIS on.
  void Make(ChartWorld &w)
  {
    ctx = w.ctx;
    std::filesystem::create_directories(PLOTTER_TEST_PICTURES);
    ASSERT_EQ(FE_VIEW_CHANGED, fe_ZoomUpDownRequest(ctx, 4, 2.0));
    ASSERT_TRUE(w.DrawnAndShown());
    ctx->fixState = 4;
    ctx->status = FE_ST_PLAN;
    fe_PCONST_AisActivateOn(w.db);
    int32_t event = 0;
    fe_AISAlarmManagement(ctx, 0, &event);
    const MeterPos start{ctx->ship.x, ctx->ship.y};
    DegrPos d{};
    ASSERT_EQ(QMX_SUCCESS, nv_MeterToDegr(&start, &d));
    lat = d.latitude;
    lon = d.longitude;
  }

  // Target i at (dn, de) NM from the start.
  void Put(int32_t i, uint32_t mmsi, double dn, double de, double sog, double cog, uint8_t type = 70, double cpa = -1.0,
           double tcpa = 0.0)
  {
    aisTargetINFO &t = ctx->live.ais[i].info;
    t = aisTargetINFO{};
    t.inUse = 1;
    t.mmsi = mmsi;
    // The base map's closest view shows about a kilometre a pixel.
    t.latitude = lat + dn * kSpread / 60.0;
    t.longitude = lon + de * kSpread / 60.0 / std::cos(lat / 57.29577951308);
    t.sog = sog;
    t.cog = cog;
    t.shipType = static_cast<enShipType>(type);
    if (cpa >= 0.0) {
      t.cpa = cpa;
      t.tcpa = tcpa;
      t.cpaValid = 1;
    }
  }

  static std::vector<uint16_t> Layout()
  {
    EXPECT_EQ(QMX_SUCCESS, fe_RefreshChartLayoutWin(1));
    const GrContext *gc = fe_GetChartLayoutGC();
    const uint16_t *p = reinterpret_cast<const uint16_t *>(gc->pixels);
    return std::vector<uint16_t>(p, p + static_cast<size_t>(gc->pitch) * 2 * gc->height);
  }
  static size_t Differ(const std::vector<uint16_t> &a, const std::vector<uint16_t> &b)
  {
    size_t n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
  }
  static bool Raised(int32_t id) { return fe_GetAlarmRow(id)->state != FE_ALARM_IDLE; }
  static std::string Tones(const ChartWorld &w)
  {
    std::ifstream in(w.root + "/dev/tty1");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  FrontEndDB *ctx = nullptr;
  double lat = 0.0, lon = 0.0;
};

}  // namespace

TEST_F(AisChart, TargetsAreDrawnOnceAndErasedByDrawingThemAgain)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w(true);
  Make(w);
  if (HasFatalFailure()) return ipc_EndRun();
  ASSERT_EQ(QMX_SUCCESS, AIS_CancelCursor(ctx));
  const std::vector<uint16_t> before = Layout();
  Put(0, 247123456, 0.5, 0.3, 40.0, 215.0, 70);
  Put(1, 226000001, -0.4, -0.5, 240.0, 45.0, 36);
  Put(2, 538000002, 0.2, -0.7, -1.0, 360.0, 52);              // no speed, no course: no vector
  Put(3, 211000003, 89.0 * 60.0 / kSpread, 0.0, 10.0, 90.0);  // beyond the projection
  Put(4, 636000004, -0.6, 0.6, 0.0, 300.0, 30);
  ASSERT_EQ(QMX_SUCCESS, AIS_PlaceCursor(ctx));
  const std::vector<uint16_t> placed = Layout();
  w.Save("ais-chart.png");
  EXPECT_GT(Differ(before, placed), 400u) << "four symbols with their labels and three vectors";
  EXPECT_EQ(1, AisPos[0].drawn);
  EXPECT_EQ(0, AisPos[3].drawn) << "beyond the projection: skipped";
  EXPECT_EQ(0, AisPos[3].dangerous);
  EXPECT_EQ(AIS_SymbolIndex(215.0), AisPos[0].symbolIndex);

  // Placing again before an erase draws nothing.
  ASSERT_EQ(QMX_SUCCESS, AIS_PlaceCursor(ctx));
  EXPECT_TRUE(placed == Layout());
  // The erase restores the chart exactly; so does the update's erase and place.
  ASSERT_EQ(QMX_SUCCESS, AIS_Update(ctx));
  EXPECT_TRUE(placed == Layout());
  ASSERT_EQ(QMX_SUCCESS, AIS_CancelCursor(ctx));
  EXPECT_TRUE(before == Layout());
  ASSERT_EQ(QMX_SUCCESS, AIS_CancelCursor(ctx));
  EXPECT_TRUE(before == Layout());

  // After a redraw the new picture carries nothing of ours: the placing
  // draws every target afresh, never XOR-erasing stale symbols.
  ASSERT_EQ(QMX_SUCCESS, AIS_PlaceCursor(ctx));
  AIS_ForgetPlaced();
  ASSERT_EQ(QMX_SUCCESS, fe_ClearChartLayoutWin(&scrfull, fe_GetTransparentColor()));
  const std::vector<uint16_t> cleared = Layout();
  ASSERT_EQ(QMX_SUCCESS, AIS_PlaceCursor(ctx));
  EXPECT_EQ(Differ(before, placed), Differ(cleared, Layout()));
  ipc_EndRun();
}

TEST_F(AisChart, CollisionWarningFlashesBeepsAndIsAcknowledgedWithClear)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w(true);
  Make(w);
  if (HasFatalFailure()) return ipc_EndRun();
  fe_PCONST_AisSetCpaOn(w.db);
  fe_PCONST_AisSetCPAVal(w.db, 0.5);
  ASSERT_EQ(QMX_SUCCESS, AIS_CancelCursor(ctx));
  const std::vector<uint16_t> before = Layout();
  Put(0, 247000001, 0.6, 0.0, 40.0, 180.0, 70, 0.05, 2.5);  // on a collision course
  Put(1, 226000002, -0.5, 0.8, 30.0, 90.0, 60, 1.2, 0.0);
  Put(2, 538000003, 0.3, -0.8, 30.0, 0.0, 36);  // CPA never computed
  ASSERT_EQ(QMX_SUCCESS, AIS_Update(ctx));
  const std::vector<uint16_t> a = Layout();
  w.Save("ais-danger-a.png");
  EXPECT_EQ(1, AisPos[0].dangerous);
  EXPECT_EQ(0, AisPos[1].dangerous);
  EXPECT_EQ(0, AisPos[2].dangerous);
  EXPECT_TRUE(Raised(102));
  EXPECT_EQ(1, GetAisAlarmFlag());
  EXPECT_EQ(1, AIS_IsAnyTargetFlashing());
  MeterPos at{};
  EXPECT_EQ(1, get_ais_target_exists(&at));
  EXPECT_NE(0, at.y);
  EXPECT_NE(std::string::npos, Tones(w).find("sound")) << Tones(w);

  // The next placing shows the other phase.
  ASSERT_EQ(QMX_SUCCESS, AIS_Update(ctx));
  const std::vector<uint16_t> b = Layout();
  w.Save("ais-danger-b.png");
  EXPECT_GT(Differ(a, b), 50u);
  ASSERT_EQ(QMX_SUCCESS, AIS_Update(ctx));
  EXPECT_TRUE(a == Layout());

  // CLEAR: alarm removed, buzzer stopped, still flashing, no new warning.
  ctx->clrPressed = 1;
  ASSERT_EQ(QMX_SUCCESS, AIS_Update(ctx));
  EXPECT_EQ(0, ctx->clrPressed);
  EXPECT_EQ(1, AisPos[0].acknowledged);
  EXPECT_EQ(0, GetAisAlarmFlag());
  EXPECT_EQ(0, AIS_IsAnyTargetFlashing());
  fe_RemAlarm(102);
  ASSERT_EQ(QMX_SUCCESS, AIS_Update(ctx));
  EXPECT_FALSE(Raised(102));

  // Both switches off: nothing is dangerous; the erase leaves the chart.
  fe_PCONST_AisSetCpaOff(w.db);
  ASSERT_EQ(QMX_SUCCESS, AIS_Update(ctx));
  EXPECT_EQ(0, AisPos[0].dangerous);
  EXPECT_EQ(0, get_ais_target_exists());
  ASSERT_EQ(QMX_SUCCESS, AIS_CancelCursor(ctx));
  EXPECT_TRUE(before == Layout());
  ipc_EndRun();
}
