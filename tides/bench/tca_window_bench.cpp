// Speed of the tide window: one cursor step along the day (the cursor line
// moved and the value, trend and time fields refreshed from the station's
// predictions), in milliseconds.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "chart/ports/sx_services.h"
#include "chart/tests/sx_fixture.h"
#include "chartdraw/task/tests/drch_tides_world.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/defaults/fe_nvram.h"
#include "frontend/task/fe_context.h"
#include "frontend/settings/fe_tables.h"
#include "kernel/utilities/smartcpy.h"
#include "tides/windows/tca_windows.h"

namespace {

// Times cursor moves in a tide window over a port database built in memory with one station. The
// constructor binds that database, prepares the frame buffer, front end and station choice, then
// shows and fills the window. The benchmark then sweeps the shared graph's cursor back and forth.
struct World {
  SerrindexContext sx;
  std::vector<uint16_t> fb = std::vector<uint16_t>(480 * 234);
  World()
  {
    sxwriter::Database db = Catalogue();
    db.extra.push_back(sxwriter::ItemCodes({{13, 4}, {14, 1}}));
    db.extra.push_back(sxwriter::RecordTable(13, {{0x00, 0, 0, tcworld::TideRecord()}}));
    db.extra.push_back(sxwriter::CommonData({{0, {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}}}));
    sxwriter::Site s = PortSite("HARBOUR", 0, 0, 17);
    s.services.push_back({4, 12});
    db.sites.push_back(s);
    BindAsFile(&sx, db);
    Smartcpy_SetFrameBuffer(fb.data(), 480, 234, 16);
    wtk_ProcessEvent(nullptr, ToolkitEvent::Init, nullptr, nullptr, nullptr);
    cl_Reset();
    fe_CreateAllTables(0);
    FrontEndDB *fe = fe_GetFrontendDB();
    fd_InitConstantMemory(fe);
    fe->constDB = fe_GetConstDB();
    fe->fixState = 4;
    fe->utcDate = 150619;
    fe->utcTime = 133700;
    // The copy is bytewise, so any pointer inside the context is shared with sx, which must live
    // as long as the copy is used; the static World sees to that.
    std::memcpy(&fe->sxDraw, &sx, sizeof sx);
    tca_InitGraph();
    tca_InitAllObjects();
    tca_STATION_SetSiteQual(TCA_QUAL_TIDE);
    tca_STATION_SetSiteCode(1);
    tca_STATION_SetDate(150619);
    tca_ShowTideCurrentWindow(&TideWD.win);
    tca_UpdateTideOrCurrent(fe);
  }
};

void BM_TideWindowCursorStep(benchmark::State &state)
{
  // Static because the benchmark library may call this function several times while choosing an
  // iteration count: the set-up runs once and the cursor stays where the last call left it.
  static World world;
  FrontEndDB *fe = fe_GetFrontendDB();
  int32_t step = TCA_STEP_RIGHT;
  for (auto _ : state) {
    // Between the limits the last direction holds: the cursor runs right until it reaches 90, then
    // left until 10.
    if (TideGraph.cursorIndex >= 90) step = TCA_STEP_LEFT;
    if (TideGraph.cursorIndex <= 10) step = TCA_STEP_RIGHT;
    benchmark::DoNotOptimize(tca_MoveCursor(fe, &TideWD.win, &scrfull, &TideGraph, step));
  }
}
BENCHMARK(BM_TideWindowCursorStep)->Unit(benchmark::kMillisecond);

}  // namespace
