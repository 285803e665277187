// The coast charts of the default card (chart/data/coast) drawn through the
// drawing task, one full 480 x 234 picture at each level's range round the
// simulator's start off Genoa: the time from the drawing request on DRAWCH
// to the chart-drawn notice 85 on MERGE, in milliseconds per picture.
// Target: under 10 ms at every level.
//
// The process moves into an IPC namespace of its own first, so that its
// queues never meet those of a running plotter or of parallel tests.
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "chart/slots/cdt_context.h"
#include "chart/card/cfa_card.h"
#include "chart/slots/cha_files.h"
#include "chart/files/cha_reader.h"
#include "chart/slots/ctk2r_view.h"
#include "chartdraw/chartdraw.h"
#include "frontend/settings/fe_scheme.h"
#include "kernel/kernel.h"

namespace {

namespace fs = std::filesystem;

const char *const kCharts[] = {"LIG001", "LIG002", "LIG004", "LIG008", "LIG016", "LIG032", "LIG064", "LIG256"};
const double kRanges[] = {1, 2, 4, 8, 16, 32, 64, 256};

void Fail(const char *what)
{
  std::fprintf(stderr, "coast drawing benchmark: %s\n", what);
  std::exit(1);
}

void Check(QMX_Status s, const char *what)
{
  if (qmx_IsFatal(s)) Fail(what);
}

// Own IPC namespace, a host tree with the base map and the coast charts on
// its card, the charts opened, and the two drawing tasks.
void StartWorld()
{
  static bool started = false;
  if (started) return;
  started = true;
  if (unshare(CLONE_NEWIPC | (geteuid() == 0 ? 0 : CLONE_NEWUSER)) != 0) Fail("no IPC namespace");

  char pattern[] = "/tmp/coast-bench-XXXXXX";
  if (!mkdtemp(pattern)) Fail("no host tree");
  const fs::path root = pattern;
  const fs::path data = fs::path(PLOTTER_SOURCE_DIR) / "chart/data";
  fs::create_directories(root / "mnt/NAND");
  fs::create_directories(root / "mnt/CF/log");
  fs::create_directories(root / "mnt/CF/OSTRANDI/CHARTS");
  fs::create_directories(root / "dev");
  {
    std::FILE *f = std::fopen((root / "dev/hda").c_str(), "w");
    if (f) std::fclose(f);
  }
  fs::copy_file(data / "plani.kt2", root / "mnt/NAND/plani.kt2");
  for (const char *c : kCharts)
    fs::copy_file(data / "coast" / (std::string(c) + ".kt2"),
                  root / "mnt/CF/OSTRANDI/CHARTS" / (std::string(c) + ".kt2"));
  setenv("PLOTTER_ROOT", root.c_str(), 1);
  static std::string made = root;
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(made, ec);
  });

  const struct {
    int n;
    unsigned count;
  } sems[] = {{DRC_INT, 0}, {CDR_INT, 0}, {PCAS_FL, 1}, {FZ_STR, 1}, {TCL_SEM, 1}, {FEQ_REC, 0}, {CFINT_SEM, 0}};
  for (auto s : sems) Check(Create_QMX_Semaphore(s.n, "S", s.count), "semaphore");
  Check(Frontend_Queues_Create(), "front-end queues");
  Check(Create_QMX_Queue(QMX_QUEUE_DRAWCH, "DRAWCH", 364, 5), "DRAWCH");
  wtk_SystemInit();
  fe_SetSchemeColours(3, 0);
  SetFEthreadID(pthread_self());
  cfa_Init();
  CF_Status = CFA_MOUNTED;
  cha_InitChartFile();
  double range = 0.0;
  Check(cha_InitView(480, 234, &range), "base map");
  for (const char *c : kCharts)
    if (cha_OpenChartFile(c, 0) != QMX_SUCCESS) Fail("a coast chart does not open");
  Check(Create_QMX_Task(DRAWCH, "DRAWCH", Task_DrawChart, DRAWCH, nullptr, 16384, 45, DRC_INT), "DRAWCH");
  Check(Create_QMX_Task(CNTDRCH, "CNTDRCH", Task_ControlDrawChart, CNTDRCH, nullptr, 4096, 60, CDR_INT), "CNTDRCH");
}

// The view of `range` round the simulator's start (44 23.3' N, 8 56' E);
// false when the map chosen is not one of the coast charts.
bool ShowView(double range)
{
  DegrPos start{44.0 + 23.3 / 60.0, 8.0 + 56.0 / 60.0};
  MeterPos at{};
  nv_DegrToMeter(&start, &at);
  int32_t centred = 0;
  Check(ctk2r_ChooseView(&KT2MapContext, &KT2MapDirectory, &at, 1, range, 0, 0, &centred), "view");
  KT2MapContext.range = range;
  ch2_CountLayers(&KT2MapContext);
  return KT2MapContext.header.chart > 0;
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

void BM_DrawCoastLevel(benchmark::State &state)
{
  StartWorld();
  const double range = kRanges[state.range(0)];
  state.SetLabel(kCharts[state.range(0)]);
  if (!ShowView(range)) {
    state.SkipWithError("the view is not on a coast chart");
    return;
  }
  DrawOnce(range);  // settings taken once, caches filled
  for (auto _ : state) DrawOnce(range);
  state.counters["range_nm"] = range;
  state.counters["zoom"] = KT2MapContext.zoomShift;
}
BENCHMARK(BM_DrawCoastLevel)->DenseRange(0, 7)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
