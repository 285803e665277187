// The echo-sounder page: the ring of samples, the window that follows the
// depth, the profile with its no-depth columns, the depth and temperature
// fields; and the page drawn from the recorded depth-sounder and lake logs.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "backend/nmea/nm_decode.h"
#include "backend/nmea/nm_db.h"
#include "frontend/settings/fe_constdb.h"
#include "shell/ui/fe_page_open.h"
#include "frontend/pages/fe_pages.h"
#include "menus/datawindows/mm_datawin_internal.h"
#include "menus/datawindows/mm_depth_graph.h"
#include "shell/ui/tests/mm_screen_fixture.h"

namespace {

// A window with the two fields, as the fishfinder page would give them.
MmDataWin TestValWD({"TestValWD",
                     10,
                     10,
                     120,
                     60,
                     {MdwItem{70, 30, 30, 20, 3, 50, 0, 0}},
                     {MdwItem{70, 4, 20, 20, 3, 58, 0, 0}, MdwItem{90, 4, 20, 20, 3, 58, 0, 0}},
                     {MdwItem{2, 30, 66, 20, 3, 17, 4, 1}, MdwItem{2, 4, 66, 20, 3, 18, 4, 1}},
                     {},
                     {}});

class DepthGraph : public ScreenFixture {
 protected:
  void Start()
  {
    StartScreen();
    fe_InitESGraph(nullptr);
    fe_PCONST_SetDepthUnit(ctx.constDB, 1);
    fe_PCONST_SetTempUnit(ctx.constDB, 2);
    // Both values from the NMEA instruments.
    cdb_SetU32(ctx.constDB, CDB_FISHFINDER + FFDB_DEPTH_SOURCE, 0);
    cdb_SetU32(ctx.constDB, CDB_FISHFINDER + FFDB_TEMP_SOURCE, 0);
    ASSERT_EQ(QMX_SUCCESS, mdw_Create(&TestValWD));
  }
  static std::string Field(int32_t i)
  {
    std::string s = TestValWD.fieldO[i].badValue ? "bad" : TestValWD.fieldO[i].text;
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    return s;
  }
};

TEST_F(DepthGraph, TheWindowFollowsTheDepth)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  struct Case {
    double top, depth, newTop;
  } cases[] = {
      {0.0, 19.6, 20.0 / 7.0},     // deeper than the window: six steps above
      {20.0 * 3 / 7.0, 3.0, 0.0},  // shallower than the top: one step above, not below 0
      {0.0, 10.0, 0.0},            // inside: the window stays
  };
  for (const Case &c : cases) {
    fe_InitESGraph(nullptr);
    ESWin_Info.top = c.top;
    fe_AddValESGraph(c.depth);
    ASSERT_EQ(QMX_SUCCESS, fe_UpdateWinESGraph(&ctx, 0));
    EXPECT_NEAR(c.newTop, ESWin_Info.top, 1e-9) << c.depth;
    EXPECT_NEAR(c.newTop + 20.0, ESWin_Info.bottom, 1e-9) << c.depth;
  }
  // Feet: the window is 60 ft high; 19.6 m is 64.3 ft.
  fe_InitESGraph(nullptr);
  fe_PCONST_SetDepthUnit(ctx.constDB, 2);
  fe_AddValESGraph(19.6);
  ASSERT_EQ(QMX_SUCCESS, fe_UpdateWinESGraph(&ctx, 0));
  EXPECT_NEAR((std::floor(64.304 / (60.0 / 7) + 0.5) - 6) * 60.0 / 7, ESWin_Info.top, 1e-3);
  // An unknown unit is a warning, never a stop.
  fe_PCONST_SetDepthUnit(ctx.constDB, 9);
  const QMX_Status st = fe_UpdateWinESGraph(&ctx, 0);
  EXPECT_FALSE(qmx_IsFatal(st));
  EXPECT_NE(QMX_SUCCESS, st);
}

TEST_F(DepthGraph, TheRingKeepsThe37NewestAndPixelsSnapToTicks)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  for (int32_t i = 0; i < 38; ++i) fe_AddValESGraph(i);
  EXPECT_EQ(37, ESWin_Info.count);
  EXPECT_EQ(1.0, ESWin_Info.samples[ESWin_Info.start]) << "the first sample was dropped";
  EXPECT_EQ(37.0, ESWin_Info.samples[(ESWin_Info.next + 36) % 37]);
  // 20 m over 218 pixels; within 0.1 of a tick (20/14) the tick's pixel.
  EXPECT_EQ(218, fe_SUB_GetPixelsDepth(20.0));
  EXPECT_EQ(fe_SUB_GetPixelsDepth(20.0 / 14), fe_SUB_GetPixelsDepth(20.0 / 14 + 0.09));
  EXPECT_EQ(static_cast<int32_t>(std::floor(5.2 * 218 / 20 + 0.5)), fe_SUB_GetPixelsDepth(5.2));
}

TEST_F(DepthGraph, FieldsShowDepthTemperatureAndTheirMarkers)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  ToolkitWindow *w = &TestValWD.win;
  fe_AddValESGraph(12.34);
  ctx.live.waterTemp = 38.0;
  fe_PCONST_SetTempUnit(ctx.constDB, 1);
  ASSERT_EQ(QMX_SUCCESS, fe_UpdateDepth(&ctx, 0, w, 0, 0));
  ASSERT_EQ(QMX_SUCCESS, fe_UpdateWaterTemp(&ctx, 0, w, 1, 0));
  EXPECT_EQ("12.3", Field(0));
  EXPECT_EQ(50, TestValWD.langO[0].id) << "m";
  EXPECT_EQ("100", Field(1)) << "38 C is 100.4 F, whole above 100";
  EXPECT_EQ(59, TestValWD.textO[0].id) << "F";
  for (uint32_t unit : {1u, 2u}) {
    fe_PCONST_SetTempUnit(ctx.constDB, unit);
    ctx.live.waterTemp = 99.5;
    fe_AddValESGraph(-1.0);
    ASSERT_EQ(QMX_SUCCESS, fe_UpdateWaterTemp(&ctx, 0, w, 1, 0));
    EXPECT_EQ("bad", Field(1)) << unit;
    ASSERT_EQ(QMX_SUCCESS, fe_UpdateDepth(&ctx, 0, w, 0, 0));
    EXPECT_EQ("bad", Field(0)) << "a message without depth";
  }
  ctx.live.waterTemp = 21.5;
  fe_PCONST_SetTempUnit(ctx.constDB, 2);
  fe_AddValESGraph(3.0);
  ASSERT_EQ(QMX_SUCCESS, fe_UpdateWaterTemp(&ctx, 0, w, 1, 0));
  EXPECT_EQ("21.5", Field(1));
  EXPECT_EQ(58, TestValWD.textO[0].id) << "C";
  // Without a new value nothing changes.
  ctx.live.waterTemp = 30.0;
  ASSERT_EQ(QMX_SUCCESS, fe_UpdateWaterTemp(&ctx, 0, w, 1, 0));
  EXPECT_EQ("21.5", Field(1));
}

TEST_F(DepthGraph, PageFromTheRecordedLogs)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  NmeaDB db;
  nm_InitStruct(&db);
  // The depth sounder's depths, then the lake plotter's with its water
  // temperature (empty in that log: the marker).
  std::vector<double> depths;
  double temperature = -1000.0;
  for (const char *log : {"depth-sounder-2012.log", "plotter-output-lake-2018.log"}) {
    const std::filesystem::path source =
        std::filesystem::path(PLOTTER_TEST_DATA).parent_path().parent_path().parent_path();
    std::ifstream in(source / "backend/tests/data/nmea" / log);
    for (std::string line; std::getline(in, line);) {
      while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
      if (line.size() < 7 || line[0] != '$') continue;
      const std::string kind = line.substr(3, 3);
      if (kind == "DBT" && nm_DecodeDBT(&db, line.c_str()) == QMX_SUCCESS) {
        double m = 0, f = 0, fa = 0;
        depths.push_back(nm_GetDepthsToTrans(&db, &m, &f, &fa) == NM_VALID ? m : -1.0);
      } else if (kind == "MTW") {
        temperature = nm_DecodeMTW(&db, line.c_str()) == QMX_SUCCESS && db.waterTempStatus == NM_VALID
                          ? static_cast<double>(db.waterTemp)
                          : -1000.0;
      }
    }
  }
  ASSERT_GT(depths.size(), 60u);
  // The last 37 messages: the depth sounder's end and the lake's.
  for (size_t i = depths.size() - 60; i < depths.size(); ++i) {
    ctx.live.depth = depths[i];
    ctx.live.waterTemp = temperature;
    fe_AddValESGraph(depths[i]);
  }
  ctx.tempStatus = ctx.prevTempStatus = 2;
  ASSERT_EQ(QMX_SUCCESS, fe_OpenNavPage(&ctx, FE_PAGE_DEPTH_GRAPH));
  // The screen shows the profile of the previous drawing: the next pass.
  ASSERT_EQ(QMX_SUCCESS, fe_UpdateWinESGraph(&ctx, 1));
  Save("echo-sounder.png");
  // The profile fills the graph from its foot up to the depth line.
  int32_t filled = 0;
  for (int32_t x = 400; x < 436; ++x) filled += Pixel(x, 220) == 0x000E;
  EXPECT_GT(filled, 30);
}

TEST_F(DepthGraph, AMessageWithoutDepthIsAYellowColumn)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  for (double d : {5.0, 6.0, 7.0, -1.0, 7.0, 6.0}) fe_AddValESGraph(d);
  ASSERT_EQ(QMX_SUCCESS, fe_OpenNavPage(&ctx, FE_PAGE_DEPTH_GRAPH));
  ASSERT_EQ(QMX_SUCCESS, fe_UpdateWinESGraph(&ctx, 1));
  Save("echo-sounder-no-depth.png");
  int32_t yellow = 0;
  for (int32_t x = 255; x < 480; ++x) yellow += Pixel(x, 30) == 0xFFE0;
  EXPECT_GE(yellow, 8) << "both segments beside the missing depth, full height";
}

}  // namespace
