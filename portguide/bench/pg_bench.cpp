// The go-to-port dialog and the services grid on a display in memory: the
// time from a typed key (ENTER on the highlighted key) to the redrawn
// keyboard and list over 5,000 indexed port names, and the time to build
// and open the services grid of a port with 40 principal services, each
// with sub-services. Target on one core: under 50 ms each.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "chart/tests/sx_fixture.h"
#include "frontend/chartscreen/fe_portdb.h"
#include "frontend/task/fe_context.h"
#include "portguide/bench/pg_bench_screen.h"
#include "portguide/gotoport/pg_gotoport.h"
#include "portguide/grid/pg_services_grid.h"
#include "portguide/grid/tests/pg_grid_database.h"
#include "portguide/krm_menu_services.h"
#include "portguide/krm_status_services.h"

namespace {

// 5,000 names of words from a small syllable set: many share beginnings.
void Index5000(FrontEndDB *ctx)
{
  const char *syllables[] = {"PO", "RTO", "SAN", "MA", "RI", "NA", "GE", "NO", "VA", "LE", "CA", "BO"};
  std::vector<std::string> names;
  for (int32_t i = 0; names.size() < 5000; ++i) {
    std::string n;
    for (int32_t k = i, parts = 0; parts < 4; k /= 12, ++parts) n += syllables[k % 12];
    if (i % 3 == 0) n.insert(4, " ");
    names.push_back(n);
  }
  std::sort(names.begin(), names.end());
  fe_ResetBuffer(ctx);
  std::vector<int32_t> codes(names.size());
  std::vector<char[FE_PORT_NAME_BYTES]> texts(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    codes[i] = static_cast<int32_t>(i) + 1;
    std::snprintf(texts[i], FE_PORT_NAME_BYTES, "%s", names[i].c_str());
  }
  fe_SUB_StorePortBatch(1, codes.data(), texts.data(), static_cast<int32_t>(names.size()));
  fe_MergeSort(ctx);
}

void BM_GotoPortTypedKey(benchmark::State &state)
{
  pg_BenchScreen();
  FrontEndDB *ctx = fe_GetFrontendDB();
  ctx->portDbPresent = 2;
  ctx->status = FE_ST_DIALOG;
  ctx->prevStatus = 9;
  Index5000(ctx);
  NewestGPList = NewestGPListRec{};
  fe_PORT_Open(ctx);
  ctx->dialog.id = 3;
  fe_PORT_SetFocus(ctx);
  for (auto _ : state) {
    // Type the first enabled key, then CLEAR it again: each redraws the
    // keyboard and the list (the figure is two keys).
    PgGoto.highlight = 0;
    fe_GOTOPORT_EnterKeyEvent(ctx);
    if (PgGoto.keyboardActive)
      fe_Keyboard_KeyClearEvent(ctx);
    else
      fe_PORT_KeyboardActivate(ctx, 0);
  }
  fe_PORT_Close(ctx);
}
BENCHMARK(BM_GotoPortTypedKey)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ServicesGrid40(benchmark::State &state)
{
  pg_BenchScreen();
  FrontEndDB *ctx = fe_GetFrontendDB();
  BindAsFile(&ctx->sxDraw, pggrid::Services(std::vector<int32_t>(40, 3), {"PORTO"}));
  sx_SetLanguage(&ctx->sxDraw, 1);
  sx_SetGrphMode(&ctx->sxDraw, 1);
  for (auto _ : state) {
    pg_SetSiteServices(ctx, 1);
    PgGrid.selected = 0;
    fe_SelectPortServ(ctx, 1);
    pg_ShowGrid(1);
    fe_SetSubPortServices(ctx);
    pg_ShowSubServices(1);
  }
  pg_ShowSubServices(0);
  pg_ShowGrid(0);
}
BENCHMARK(BM_ServicesGrid40)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
