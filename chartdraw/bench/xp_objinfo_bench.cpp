// The object list opened at a dense harbour spot (30 buoy groups with
// lights, fog signals and topmarks under the cursor, over a depth area) until
// the window is drawn, and one move of its highlight: milliseconds each.
#include <benchmark/benchmark.h>

#include <vector>

#include "chart/slots/cdt_context.h"
#include "chartdraw/presentation/tests/pl_symbol_chart.h"
#include "chartdraw/objinfo/xp_infowin.h"
#include "chartdraw/objinfo/xp_lang_tables.h"
#include "chartdraw/objinfo/xp_objinfo.h"
#include "frontend/chartscreen/fe_objinfo_settings.h"
#include "frontend/settings/fe_tables.h"
#include "gui/toolkit/wtk_lang.h"

using namespace symchart;

namespace {

std::vector<chartwriter::LayerItem> Spot()
{
  std::vector<Member> groups;
  for (int i = 0; i < 30; ++i) {
    std::vector<Member> g = {M("BOYLAT", {Enum("BOYSHP", 1 + i % 5), Colours({i % 2 ? 3 : 4})}),
                             M("LIGHTS", {Colours({i % 2 ? 3 : 4}), Enum("LITCHR", 2), Real("SIGPER", 5)}), M("FOGSIG"),
                             M("TOPMAR", {Enum("TOPSHP", 1), Colours({3})})};
    g = symchart::Group(g, 100, 100);
    groups.insert(groups.end(), g.begin(), g.end());
  }
  return {symchart::MakeLayer(88, groups)};
}

struct World {
  symchart::WrittenChart chart{Spot()};
  std::vector<uint32_t> screen = std::vector<uint32_t>(480 * 234 / 2);
  MeterPos cursor{100 * kUnit, 100 * kUnit};

  World()
  {
    wtk_ProcessEvent(nullptr, ToolkitEvent::Init, nullptr, nullptr, nullptr);
    cl_Reset();
    fe_CreateAllTables(0);
    win_SetVideoGraphMode(&scrfull, 480, 234, screen.data());
    xp_SetLanguage(XP_ENGLISH);
    chart.View(&KT2MapContext, 2.0);
    ch2_CountLayers(&KT2MapContext);
    KT2ResourceContext = chart.rc;
    ObjInfo_Init();
    Details_Init();
    AbbrvStingWin_Init();
    OperationInProgress_Init();
  }
};

World &TheWorld()
{
  static World w;
  return w;
}

void BM_ObjInfoOpen(benchmark::State &state)
{
  World &w = TheWorld();
  for (auto _ : state) {
    ObjInfo_Close();
    const QMX_Status s = ObjInfo_Open(w.cursor);
    if (qmx_IsFatal(s)) state.SkipWithError("opening failed");
  }
  state.counters["objects"] = ObjectInfoListCtx.count;
}
BENCHMARK(BM_ObjInfoOpen)->Unit(benchmark::kMillisecond);

void BM_ObjInfoMove(benchmark::State &state)
{
  World &w = TheWorld();
  ObjInfo_Close();
  ObjInfo_Open(w.cursor);
  int32_t key = 7;
  for (auto _ : state) {
    // Down to the last object, then up to the first, one key a step.
    const int32_t before = ObjectInfoHighlightStatus;
    ObjInfo_KeyProcess(w.cursor, key);
    if (ObjectInfoHighlightStatus == before) {
      key = key == 7 ? 6 : 7;
      ObjInfo_KeyProcess(w.cursor, key);
    }
  }
}
BENCHMARK(BM_ObjInfoMove)->Unit(benchmark::kMillisecond);

}  // namespace
