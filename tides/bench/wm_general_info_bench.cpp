// Speed of the general-information page: one update with a new search of the
// two nearest tide stations over 10 charts loaded from the card (each with a
// port database of three tide stations), their two days of heights predicted
// and the curve drawn. Prints milliseconds per update; target under 20 ms.
// Runs in an IPC namespace of its own, on a card in a throw-away host tree.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "chart/card/cfa_card.h"
#include "chart/slots/cha_files.h"
#include "chart/tests/chart_writer.h"
#include "chart/tests/chart_writer_portdb.h"
#include "chart/tests/sx_fixture.h"
#include "chartdraw/task/tests/drch_tides_world.h"
#include "frontend/task/fd_heap.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_context.h"
#include "frontend/chartscreen/fe_portdb.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/status/fe_status.h"
#include "frontend/settings/fe_tables.h"
#include "frontend/task/tests/fe_world_setup.h"
#include "gui/gui.h"
#include "kernel/kernel.h"
#include "kernel/navmaths/nv_position.h"
#include "kernel/utilities/smartcpy.h"
#include "kernel/startup/startup.h"
#include "kernel/devices/tests/sys_test_tree.h"
#include "tides/windows/tca_window_desc.h"
#include "tides/windows/tca_windows.h"
#include "tides/windows/wm_general_info.h"

namespace {

constexpr int kCharts = 10;
std::vector<uint16_t> gFrame(480 * 234);

void Check(QMX_Status st, const char *what)
{
  if (qmx_IsFatal(st)) {
    std::fprintf(stderr, "set-up failed: %s 0x%08x\n", what, st);
    std::exit(1);
  }
}

// A port database of three tide stations around (x, y), all predicting from
// the one tide record.
std::vector<uint8_t> TideDatabase(const std::string &name, int32_t x, int32_t y)
{
  sxwriter::Database db = Catalogue();
  db.extra.push_back(sxwriter::ItemCodes({{13, 4}}));
  db.extra.push_back(sxwriter::RecordTable(13, {{0x00, 0, 0, tcworld::TideRecord()}}));
  db.extra.push_back(sxwriter::CommonData({{0, {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}}}));
  for (int k = 0; k < 3; ++k) {
    sxwriter::Site s = PortSite(name + static_cast<char>('A' + k), x + 900 * k, y - 700 * k, 17);
    s.services.push_back({4, 12});
    db.sites.push_back(s);
  }
  return sxwriter::StoreAsCompanion(db);
}

FrontEndDB *World()
{
  static FrontEndDB *ctx = nullptr;
  if (ctx != nullptr) return ctx;
  if (unshare(CLONE_NEWIPC | (geteuid() == 0 ? 0 : CLONE_NEWUSER)) != 0) {
    std::fprintf(stderr, "no IPC namespace of its own\n");
    std::exit(1);
  }
  static TestTree tree;
  tree.write("/dev/hda", "");
  const std::string charts = tree.path("/mnt/CF/OSTRANDI/CHARTS");
  std::filesystem::create_directories(charts);
  chartwriter::ChartSpec base;
  base.maps.push_back({-20000000, -15000000, 20000000, 15000000, 100, 100});
  chartwriter::WriteFile(tree.path("/mnt/NAND/plani.kt2"), chartwriter::BuildChart(base));

  // The ship off Genoa; each chart's stations a few miles from it.
  const DegrPos at = {44.3, 8.8};
  MeterPos ship{};
  Check(nv_DegrToMeter(&at, &ship), "ship");
  for (int i = 0; i < kCharts; ++i) {
    const std::string name = "TIDE" + std::to_string(i);
    chartwriter::ChartSpec spec;
    spec.maps.push_back({ship.x - 50000, ship.y - 50000, ship.x + 50000, ship.y + 50000, 4, 4});
    spec.languages.push_back({"EN", 0, {{10, name}, {11, name}}});
    chartwriter::WriteFile(charts + "/" + name + ".kt2", chartwriter::BuildChart(spec));
    chartwriter::WriteFile(charts + "/" + name + ".sx2",
                           TideDatabase(name, ship.x + 2000 + 1500 * i, ship.y + 3000 - 1100 * i));
  }

  for (int s : {PCAS_FL, FZ_STR, TCL_SEM}) Check(Create_QMX_Semaphore(s, "S", 1), "semaphore");
  Check(Create_QMX_Semaphore(CFINT_SEM, "CFINT_SEM", 0), "card semaphore");
  Check(Create_QMX_Queue(QMX_QUEUE_BACKUP, "BACKUP", 4, 15), "BACKUP");
  Check(Frontend_Queues_Create(), "front-end queues");
  SetFEthreadID(pthread_self());
  const feworld::Failure screen = feworld::Screen(gFrame.data());
  Check(screen.status, screen.step);
  ctx = &FrontEndDBase;

  cfa_Init();
  CF_Status = CFA_MOUNTED;
  cha_CloseChartFile();
  cha_InitChartFile();
  double range = 0.0;
  Check(cha_InitView(480, 234, &range), "view");
  Check(fe_ResetBuffer(ctx), "port buffer");
  Check(fe_LoadAllCharts(ctx), "charts");
  if (fe_GetNumLoadedCharts() < kCharts) {
    std::fprintf(stderr, "only %d charts loaded\n", fe_GetNumLoadedCharts());
    std::exit(1);
  }

  ctx->ship.x = ship.x;
  ctx->ship.y = ship.y;
  ctx->ship.latitude = at.latitude;
  ctx->ship.longitude = at.longitude;
  ctx->fixState = 4;
  ctx->inputStatus = 2;
  ctx->live.dateValid = ctx->live.timeValid = 1;
  ctx->utcDate = 150626;
  ctx->utcTime = 101500;
  Check(tca_InitGraph(), "graphs");
  Check(tca_InitAllObjects(), "tide windows");
  Check(wm_OpenGeneralInfo(ctx), "general information");
  return ctx;
}

// Every update finds the ship moved by a metre, so the stations are
// searched again over all charts.
void BM_GeneralInfoUpdateWithNewSearch(benchmark::State &state)
{
  FrontEndDB *ctx = World();
  const int32_t x = ctx->ship.x;
  const double lon = ctx->ship.longitude;
  int32_t step = 0;
  for (auto _ : state) {
    step ^= 1;
    ctx->ship.x = x + step;
    ctx->ship.longitude = lon + step * 1e-5;
    Check(wm_UpdateGeneralInfo(ctx), "update");
  }
  state.counters["charts"] = fe_GetNumLoadedCharts();
  // 1 when the stations were found and the curve drawn ("Now" over it).
  state.counters["curve"] = GInfoWD.langO[5].id == TCA_TXT_NOW ? 1 : 0;
}
BENCHMARK(BM_GeneralInfoUpdateWithNewSearch)->Unit(benchmark::kMillisecond);

}  // namespace
