// The AIS targets on the chart window: 150 targets erased and placed again
// (symbols, labels and vectors in XOR), as every AIS update does. Prints
// microseconds per pass; target under 2 ms. Runs in an IPC namespace of its
// own, on the base map's view without a drawing task.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "chart/cha_files.h"
#include "frontend/fd_heap.h"
#include "frontend/fe_bedata.h"
#include "frontend/fe_colours.h"
#include "frontend/fe_constdb.h"
#include "frontend/fe_cursor.h"
#include "frontend/fe_screen.h"
#include "frontend/fe_status.h"
#include "frontend/fe_tables.h"
#include "gui/gui.h"
#include "kernel/kernel.h"
#include "kernel/smartcpy.h"
#include "menus/mm_ais.h"

namespace {

std::vector<uint16_t> gFrame(480 * 234);

void Check(QMX_Status st, const char *what)
{
  if (qmx_IsFatal(st)) {
    std::fprintf(stderr, "set-up failed: %s 0x%08x\n", what, st);
    std::exit(1);
  }
}

// The front end's tables and chart windows on the base map's first view,
// AIS on with its alarms, 150 moving targets spread over the view.
FrontEndDB *World()
{
  static FrontEndDB *ctx = nullptr;
  if (ctx != nullptr) return ctx;
  if (unshare(CLONE_NEWIPC | (geteuid() == 0 ? 0 : CLONE_NEWUSER)) != 0) {
    std::fprintf(stderr, "no IPC namespace of its own\n");
    std::exit(1);
  }
  for (int s : {PCAS_FL, FZ_STR, TCL_SEM}) Check(Create_QMX_Semaphore(s, "S", 1), "semaphore");
  Check(Create_QMX_Queue(QMX_QUEUE_BACKUP, "BACKUP", 4, 15), "BACKUP");
  Check(Frontend_Queues_Create(), "front-end queues");
  Check(fd_Alloc_Frontend_Heap(), "heap");
  std::memset(QMXPage_ConstPageID, 0, sizeof QMXPage_ConstPageID);
  ctx = &FrontEndDBase;
  *ctx = FrontEndDB{};
  Check(fd_InitConstantMemory(ctx), "settings");
  wtk_ProcessEvent(nullptr, ToolkitEvent::Init, nullptr, nullptr, nullptr);
  cl_Reset();
  Check(fe_CreateAllTables(0), "tables");
  Smartcpy_SetFrameBuffer(gFrame.data(), 480, 234, 16);
  VideoModeRecord mode = {480, 234, nullptr};
  Check(wtk_ProcessEvent(nullptr, ToolkitEvent::SetVideoMode, &mode, nullptr, &scrfull), "video mode");
  Check(COL_SetObjectsColorConfig(ctx->constDB), "colours");
  Check(fe_InitChartLayoutWin(), "chart windows");
  Check(fe_InitRotContext(ctx), "rotation");
  Check(fe_setChartAreaDim(1, 1), "chart area");
  fe_UpdateRotCharVar(1);
  fe_Init_RedrawStatus();
  cha_InitChartFile();
  double range = 0.0;
  cha_InitView(480, 234, &range);
  Check(fe_OpenChartLayoutWin(&scrfull), "open chart");
  ctx->nav.range = 4.0;
  ctx->fixState = 4;
  ctx->status = FE_ST_PLAN;
  fe_PCONST_AisActivateOn(ctx->constDB);
  fe_PCONST_AisSetCpaOn(ctx->constDB);
  fe_PCONST_AisSetCPAVal(ctx->constDB, 0.5);
  for (int32_t i = 0; i < FE_AIS_TARGETS; ++i) {
    aisTargetINFO &t = ctx->live.ais[i].info;
    MeterPos m{};
    DegrPos d{};
    Check(fe_ViewPixelToGeoCoord(20 + (i * 37) % 440, 20 + (i * 53) % 190, &m, &d), "target position");
    t.inUse = 1;
    t.mmsi = 247000000u + static_cast<uint32_t>(i);
    t.latitude = d.latitude;
    t.longitude = d.longitude;
    t.sog = 5.0 + i % 20;
    t.cog = (i * 23) % 360;
    t.shipType = static_cast<enShipType>(i % 100);
    t.cpa = 0.1 * (i % 30);
    t.cpaValid = 1;
  }
  return ctx;
}

void BM_EraseAndPlace150Targets(benchmark::State &state)
{
  FrontEndDB *ctx = World();
  Check(AIS_PlaceCursor(ctx), "first placing");
  for (auto _ : state) Check(AIS_Update(ctx), "update");
  int32_t drawn = 0;
  for (const AisPosSlot &s : AisPos) drawn += s.drawn;
  state.counters["drawn"] = drawn;
}
BENCHMARK(BM_EraseAndPlace150Targets)->Unit(benchmark::kMicrosecond);

}  // namespace
