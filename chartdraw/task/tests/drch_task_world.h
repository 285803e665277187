// The drawing task and its controller started the way the loader starts
// them, in a host tree of their own, with the world base map loaded and a
// test playing the front end: it sets the view, sends the requests on
// DRAWCH and reads the notices on MERGE.
//
// Every test using it runs in its own IPC namespace (RUN_IN_OWN_IPC_NAMESPACE)
// and ends its run with ipc_EndRun, the tasks still running.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "chart/slots/cdt_context.h"
#include "chart/slots/cha_files.h"
#include "chart/tests/chart_view_fixture.h"
#include "chartdraw/presentation/tests/pl_scheme.h"
#include "chartdraw/chartdraw.h"
#include "gui/toolkit/wtk_core.h"
#include "kernel/kernel.h"
#include "kernel/startup/tests/startup_host_tree.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"

namespace drchtest {

// The loader's semaphores with their first counts.
inline void CreateKernelObjects()
{
  struct Made {
    int n;
    unsigned count;
  };
  static const Made made[] = {{NE_INIT, 0}, {EO_INIT, 0}, {EI1_INT, 0}, {EI2_INT, 0},   {EI3_INT, 0}, {FE_INT, 0},
                              {KBD_INT, 0}, {DGN_END, 0}, {BKP_INT, 1}, {BKP_SEM, 1},   {DRC_INT, 0}, {CDR_INT, 0},
                              {PCAS_FL, 1}, {FZ_STR, 1},  {TCL_SEM, 1}, {CFINT_SEM, 0}, {TIME, 1}};
  for (const Made &m : made) ASSERT_EQ(QMX_SUCCESS, Create_QMX_Semaphore(m.n, "S", m.count));
  ASSERT_EQ(QMX_SUCCESS, Create_QMX_Queue(QMX_QUEUE_COMMAND, "COMMAND", 40, 5));
  ASSERT_EQ(QMX_SUCCESS, Frontend_Queues_Create());
  ASSERT_EQ(QMX_SUCCESS, Create_QMX_Queue(QMX_QUEUE_DRAWCH, "DRAWCH", 364, 5));
}

// A view of the base map: south-west corner at the longitude and latitude,
// on a 512 x 512 chart area at zoom shift `zoom`, with the range it stands
// for.
struct View {
  const char *name;
  double west, south;
  int32_t zoom;
  double range;
};
inline const View kWorld = {"world", -180.0, -79.8, 21, 4096.0};
inline const View kAtlantic = {"atlantic", -80.0, -10.0, 19, 1024.0};
inline const View kEurope = {"europe", -15.0, 30.0, 18, 512.0};
inline const View kChannel = {"channel", -7.0, 47.5, 15, 64.0};

// The front end's level-0 context shows the view.
inline void ShowView(const View &v)
{
  const MapHeader &h = KT2MapDirectory.map[0];
  const double metresPerPixel = double(h.x2 - h.x1) / h.width;
  DegrPos sw{v.south, v.west};
  MeterPos m{};
  nv_DegrToMeter(&sw, &m);
  const int32_t ox = static_cast<int32_t>(std::lround((m.x - h.x1) / metresPerPixel));
  const int32_t oy = static_cast<int32_t>(std::lround((m.y - h.y1) / metresPerPixel));
  chartview::SetView(&KT2MapContext, h, v.zoom, ox, oy, 512, 512, 10);
  KT2MapContext.range = v.range;
  ch2_CountLayers(&KT2MapContext);
}

// A drawing request as the front end fills it.
inline DrwMessage DrawRequest(double range, int32_t displayMode, int32_t time)
{
  DrwMessage m{};
  m.type = 1;
  DrwData &d = m.data;
  d.command = DRCH_CMD_DRAW;
  drch_PutDouble(&d.zoomRange, range);
  RotContext rot{};
  gr_ResetRotationContext(&rot);
  std::memcpy(d.rotContext, &rot, sizeof rot);
  d.depthUnit = 1;
  d.displayMode = static_cast<uint8_t>(displayMode);
  d.chartDetail = 2;
  d.largeSymbols = 1;
  drch_PutDouble(&d.maxRotRange, 4096.0);
  d.photoMode = 1;
  d.letterL = 'L';
  d.date = 141226;
  d.time = time;
  return m;
}

inline DrwMessage Command(uint8_t command, double range = 0.0)
{
  DrwMessage m{};
  m.type = 1;
  m.data.command = command;
  drch_PutDouble(&m.data.zoomRange, range);
  return m;
}

inline void Send(const DrwMessage &m) { ASSERT_EQ(QMX_SUCCESS, Send_To_Queue(QMX_QUEUE_DRAWCH, &m, 0)); }

// Notices on MERGE until one with code 85 (or none for `ticks`).
inline std::vector<int> NoticesUntilComplete(int ticks = 103 * 20)
{
  std::vector<int> codes;
  for (;;) {
    DrchNotice n{};
    if (Receive_From_Queue(QMX_QUEUE_MERGE, &n, ticks) != QMX_SUCCESS) return codes;
    codes.push_back(n.code);
    EXPECT_EQ(n.type, 1u);
    EXPECT_EQ(n.slot, 0);
    if (n.code == DRCH_PICTURE_COMPLETE) return codes;
  }
}

// Everything that is on MERGE now.
inline std::vector<int> WaitingNotices()
{
  std::vector<int> codes;
  DrchNotice n{};
  while (Receive_From_Queue(QMX_QUEUE_MERGE, &n, 0) == QMX_SUCCESS) codes.push_back(n.code);
  return codes;
}

// The world: host tree, kernel objects, toolkit, scheme colours, the base
// map in the front end's contexts, then DRAWCH and CNTDRCH created as the
// loader creates them.
inline std::string StartWorld(const char *prefix)
{
  std::string root = startup_NewTree(prefix);
  EXPECT_FALSE(root.empty());
  setenv("PLOTTER_ROOT", root.c_str(), 1);
  CreateKernelObjects();
  wtk_SystemInit();
  pltest::SetScheme(3);
  cha_InitChartFile();
  double range = 0.0;
  // The base map in memory and its maps in the level-0 directory; the view
  // is set by each test (ShowView).
  cha_InitView(480, 234, &range);
  EXPECT_TRUE(cha_IsChartLoaded(0));
  EXPECT_GT(KT2MapDirectory.count, 0);
  EXPECT_EQ(QMX_SUCCESS, Create_QMX_Task(DRAWCH, "DRAWCH", Task_DrawChart, DRAWCH, nullptr, 16384, 45, DRC_INT));
  EXPECT_EQ(QMX_SUCCESS,
            Create_QMX_Task(CNTDRCH, "CNTDRCH", Task_ControlDrawChart, CNTDRCH, nullptr, 4096, 60, CDR_INT));
  return root;
}

inline void EndWorld(const std::string &root)
{
  unsetenv("PLOTTER_ROOT");
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  ipc_EndRun();
}

// The published picture (under PCAS_FL): pixels of its context.
struct Published {
  uint8_t status = 0;
  GrContext gc{};
  std::vector<uint32_t> pixels;
};

inline Published TakePublished()
{
  Published p;
  EXPECT_EQ(QMX_SUCCESS, Obtain_Semaphore(PCAS_FL, -1));
  p.status = drch_GetPublicChartAreaStatus();
  p.gc = PublicChartAreaGC;
  p.pixels.assign(PublicChartAreaVS, PublicChartAreaVS + DRCH_AREA_WORDS);
  Release_Semaphore(PCAS_FL);
  p.gc.pixels = p.pixels.data();
  return p;
}

}  // namespace drchtest
