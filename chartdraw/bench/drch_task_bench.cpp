// The world base map drawn through the drawing task at three ranges: the
// time from the drawing request on DRAWCH to the chart-drawn notice 85 on
// MERGE, in milliseconds per picture.
//
// The process moves into an IPC namespace of its own first, so that its
// queues never meet those of a running plotter or of parallel tests.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "chart/slots/cdt_context.h"
#include "chart/slots/cha_files.h"
#include "chart/tests/chart_view_fixture.h"
#include "chartdraw/chartdraw.h"
#include "frontend/settings/fe_scheme.h"
#include "kernel/kernel.h"

namespace {

namespace fs = std::filesystem;

struct Range {
  const char *name;
  double west, south;
  int32_t zoom;
  double range;
};
const Range kRanges[] = {
    {"world", -180.0, -79.8, 21, 4096.0},
    {"europe", -15.0, 30.0, 18, 512.0},
    {"channel", -7.0, 47.5, 15, 64.0},
};

void Fail(const char *what)
{
  std::fprintf(stderr, "drawing-task benchmark: %s\n", what);
  std::exit(1);
}

void Check(QMX_Status s, const char *what)
{
  if (qmx_IsFatal(s)) Fail(what);
}

// Own IPC namespace, a host tree holding the base map, the kernel objects,
// the base map in the front end's contexts and the two tasks.
void StartWorld()
{
  static bool started = false;
  if (started) return;
  started = true;
  if (unshare(CLONE_NEWIPC | (geteuid() == 0 ? 0 : CLONE_NEWUSER)) != 0) Fail("no IPC namespace");

  char pattern[] = "/tmp/drawtask-bench-XXXXXX";
  if (!mkdtemp(pattern)) Fail("no host tree");
  const fs::path root = pattern;
  fs::create_directories(root / "mnt/NAND");
  fs::create_directories(root / "mnt/CF/log");
  fs::copy_file(fs::path(PLOTTER_SOURCE_DIR) / "chart/data/plani.kt2", root / "mnt/NAND/plani.kt2");
  setenv("PLOTTER_ROOT", root.c_str(), 1);

  const struct {
    int n;
    unsigned count;
  } sems[] = {{DRC_INT, 0}, {CDR_INT, 0}, {PCAS_FL, 1}, {FZ_STR, 1}, {TCL_SEM, 1}, {FEQ_REC, 0}};
  for (auto s : sems) Check(Create_QMX_Semaphore(s.n, "S", s.count), "semaphore");
  Check(Frontend_Queues_Create(), "front-end queues");
  Check(Create_QMX_Queue(QMX_QUEUE_DRAWCH, "DRAWCH", 364, 5), "DRAWCH");
  wtk_SystemInit();
  fe_SetSchemeColours(3, 0);
  cha_InitChartFile();
  double range = 0.0;
  cha_InitView(480, 234, &range);  // the view is set by each range
  if (KT2MapDirectory.count < 1) Fail("base map");
  Check(Create_QMX_Task(DRAWCH, "DRAWCH", Task_DrawChart, DRAWCH, nullptr, 16384, 45, DRC_INT), "DRAWCH");
  Check(Create_QMX_Task(CNTDRCH, "CNTDRCH", Task_ControlDrawChart, CNTDRCH, nullptr, 4096, 60, CDR_INT), "CNTDRCH");
}

void ShowView(const Range &r)
{
  const MapHeader &h = KT2MapDirectory.map[0];
  const double metresPerPixel = double(h.x2 - h.x1) / h.width;
  DegrPos sw{r.south, r.west};
  MeterPos m{};
  nv_DegrToMeter(&sw, &m);
  chartview::SetView(&KT2MapContext, h, r.zoom, static_cast<int32_t>(std::lround((m.x - h.x1) / metresPerPixel)),
                     static_cast<int32_t>(std::lround((m.y - h.y1) / metresPerPixel)), 512, 512, 10);
  KT2MapContext.range = r.range;
  ch2_CountLayers(&KT2MapContext);
}

// One full picture: request sent, notices read until the complete one.
void DrawOnce(double range)
{
  DrwMessage m{};
  m.type = 1;
  m.data.command = DRCH_CMD_DRAW;
  drch_PutDouble(&m.data.zoomRange, range);
  RotContext rot{};
  gr_ResetRotationContext(&rot);
  std::memcpy(m.data.rotContext, &rot, sizeof rot);
  m.data.depthUnit = 1;
  m.data.displayMode = 3;
  m.data.chartDetail = 2;
  m.data.largeSymbols = 1;
  m.data.photoMode = 1;
  Check(Send_To_Queue(QMX_QUEUE_DRAWCH, &m, 0), "request");
  for (;;) {
    DrchNotice n{};
    // A blocking wait: a polling one would count in whole ticks.
    if (Receive_From_Queue(QMX_QUEUE_MERGE, &n, -1) != QMX_SUCCESS) Fail("no notice");
    if (n.code == DRCH_PICTURE_COMPLETE) return;
  }
}

void BM_DrawBaseMapThroughTask(benchmark::State &state)
{
  StartWorld();
  const Range &r = kRanges[state.range(0)];
  state.SetLabel(r.name);
  ShowView(r);
  DrawOnce(r.range);  // settings taken once
  for (auto _ : state) DrawOnce(r.range);
}
BENCHMARK(BM_DrawBaseMapThroughTask)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
