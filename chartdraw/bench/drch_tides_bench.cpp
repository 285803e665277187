// A tide and current refresh ('R') served by the drawing task for a view of
// 100 tide and 100 current stations: the lists rebuilt, every station
// evaluated (96 quarter-hour values and the day's events each) and both
// lists published, in milliseconds.
//
// The process moves into an IPC namespace of its own first, so that its
// queue and semaphore never meet those of a running plotter or of tests.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "chartdraw/chartdraw.h"
#include "chartdraw/task/drch_state.h"
#include "chartdraw/task/drch_tides.h"
#include "chartdraw/task/tests/drch_tides_world.h"
#include "kernel/kernel.h"

namespace {

void Start()
{
  static bool started = false;
  if (started) return;
  started = true;
  if (unshare(CLONE_NEWIPC | (geteuid() == 0 ? 0 : CLONE_NEWUSER)) != 0) {
    std::fprintf(stderr, "station benchmark: no IPC namespace\n");
    std::exit(1);
  }
  if (Create_QMX_Semaphore(TCL_SEM, "TCL", 1) != QMX_SUCCESS ||
      Create_QMX_Queue(QMX_QUEUE_DRAWCH, "DRAWCH", 364, 5) != QMX_SUCCESS) {
    std::fprintf(stderr, "station benchmark: no kernel objects\n");
    std::exit(1);
  }
  tcworld::MakeChart(100, 100, false, &CurrentMapContext2[0]);
  timeOffs = 0;
}

void BM_RefreshOfTheStations(benchmark::State &state)
{
  Start();
  for (auto _ : state) {
    drch_InitTCDataAvailableStructure();
    pDrwData->command = DRCH_CMD_NONE;
    QMX_Status s = drch_ReadNewTCInformation(1.0, 150619, 123456, 0, 1);
    if (s != QMX_SUCCESS || PublicTideStations.count != 100 || PublicCurrStations.count != 100) {
      state.SkipWithError("the stations were not all published");
      return;
    }
  }
}
BENCHMARK(BM_RefreshOfTheStations)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
