// The whole guide on a display in memory, over a card in a throw-away host
// tree holding a chart with its port-database companion and ".krm" service
// objects (60 fuel docks within 4 NM of the port) and the port's tagged
// pilot book of three 100 KB page files:
// - ENTER on the port to the drawn guide (database, service table, service
//   objects, pilot book, photo index, header and menu bar);
// - a key in the port list, in the service type lines and in the details.
// Targets on one core: 100 ms for the opening (200 ms with the book), 20 ms
// a key.
#include <benchmark/benchmark.h>

#include <string>

#include "chart/card/cfa_card.h"
#include "chart/chart.h"
#include "chart/slots/cha_files.h"
#include "chart/slots/cdt_context.h"
#include "chart/ports/sx_context.h"
#include "chart/tests/chart_writer.h"
#include "chartdraw/objinfo/xp_infowin.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_context.h"
#include "frontend/task/fe_types.h"
#include "kernel/devices/tests/sys_test_tree.h"
#include "kernel/startup/startup.h"
#include "kernel/tasks/qmx.h"
#include "portguide/bench/pg_bench_screen.h"
#include "portguide/guide/krm_details.h"
#include "portguide/guide/krm_guide.h"
#include "portguide/guide/krm_info.h"
#include "portguide/guide/tests/krm_guide_card.h"
#include "portguide/krm_guide_control.h"
#include "portguide/krm_services.h"
#include "portguide/krm_status_services.h"
#include "portguide/pilot/tests/pg_pilot_fixture.h"

namespace {

const std::string kCharts = "/mnt/CF/OSTRANDI/CHARTS/";

std::string Tagged100K(int32_t file, int32_t own)
{
  std::string body;
  for (int32_t k = 0; k < own; ++k)
    body += pilotbook::Section("PORTO GRANDE part " + std::to_string(file) + "." + std::to_string(k),
                               "END PORTO GRANDE", 60);
  for (int32_t k = 0; body.size() < 100000; ++k)
    body += pilotbook::Section("CALA " + std::to_string(k), "END CALA", 20);
  return pilotbook::Page(body);
}

// The card written and its chart opened; the front end bound to the
// companion as the chart view binds it. The caller's binding is given back
// by Restore.
class GuideCard {
 public:
  GuideCard()
  {
    ctx_ = fe_GetFrontendDB();
    saved_ = *ctx_;
    static TestTree *tree = nullptr;
    if (tree == nullptr) {
      tree = new TestTree();
      tree->write("/dev/hda", "");
      pg_BenchScreen();
      Create_QMX_Semaphore(CFINT_SEM, "CFINT_SEM", 0);
      SetFEthreadID(pthread_self());
      cfa_Init();
      CF_Status = CFA_MOUNTED;
      krm_InitHTMLToolkit();
      chartwriter::ChartSpec base;
      base.maps.push_back({-20000000, -15000000, 20000000, 15000000, 100, 100});
      chartwriter::WriteFile(tree->path("/mnt/NAND/plani.kt2"), chartwriter::BuildChart(base));
      cha_CloseChartFile();
      cha_InitChartFile();
      double range = 0;
      cha_InitView(480, 234, &range);
      fe_InitChartLayoutWin();
      OperationInProgress_Init();
      krmcard::Guide g;
      g.chart = "GUIDE";
      krmcard::Port port{"PORTO GRANDE",
                         0,
                         0,
                         {{"FUEL", {"DIESEL", "GASOLINE"}}, {"REPAIR", {"BOATYARD"}}},
                         {{"Tel.", "+39 010 1"}, {"Address", "Yes"}, {"Street name", "Calata Gadda"}}};
      for (int32_t k = 0; k < 60; ++k)
        port.objects.push_back({21, -3000 + 100 * k, (k % 5 - 2) * 400, "Fuel dock " + std::to_string(k),
                                "+39 010 " + std::to_string(1000 + k), "Molo " + std::to_string(k), "Genova", "16126",
                                "GE"});
      port.pages = {"\\GUIDE\\1.htm", "\\GUIDE\\2.htm", "\\GUIDE\\3.htm"};
      g.ports = {port};
      for (int32_t k = 0; k < 8; ++k) g.ports.push_back({"CALA " + std::to_string(k), 1500 * (k + 1), 0});
      for (int32_t f = 1; f <= 3; ++f)
        tree->write(kCharts + "PB/GUIDE/" + std::to_string(f) + ".htm", Tagged100K(f, f == 2 ? 0 : 3));
      chartwriter::ChartSpec chart;
      chart.maps.push_back({krmcard::kPortX - 100000, krmcard::kPortY - 100000, krmcard::kPortX + 100000,
                            krmcard::kPortY + 100000, 4, 4});
      chart.languages.push_back({"EN", 0, {{10, "Harbour"}, {11, "H"}}});
      chartwriter::WriteFile(tree->path(kCharts + "GUIDE.kt2"), chartwriter::BuildChart(chart));
      chartwriter::WriteFile(tree->path(kCharts + "GUIDE.sx2"), sxwriter::StoreAsCompanion(krmcard::Database(g)));
      chartwriter::WriteFile(tree->path(kCharts + "GUIDE.krm"), krmcard::ServiceObjects(g));
    }
    static ConstDB settings;
    settings = ConstDB{};
    ctx_->constDB = &settings;
    fe_PCONST_SetDepthUnit(ctx_->constDB, 2);
    fe_PCONST_SetMDistUnit(ctx_->constDB, 1);
    cha_CloseChartFile();
    cha_InitChartFile();
    for (int32_t level = 0; level < 3; ++level) cdt_initMapdir(level);
    ok_ = cha_OpenChartFile("GUIDE", 0) == QMX_SUCCESS && cha_IsChartLoaded(151) == 1;
    sx_ResetSXTable(&ctx_->sxDraw);
    sx_SetSerrindexStatus(&ctx_->sxDraw, SX_FORM_COMPANION, 0);
    ok_ =
        ok_ && sx_ReadSXTableAddr(&ctx_->sxDraw, 151) == QMX_SUCCESS && sx_SetLanguage(&ctx_->sxDraw, 1) == QMX_SUCCESS;
    ctx_->serrindexChart = 1;
    ctx_->drawnPorts.count = 1;
    ctx_->drawnPorts.entry[0].code = 1;
    ctx_->pickedPort = 0;
  }
  ~GuideCard()
  {
    if (krm_GuideIsOpen()) krm_ProcessLeaveKRMIIIMenu(ctx_);
    cha_CloseChartFile();
    *ctx_ = saved_;
  }
  bool Ok() const { return ok_; }
  FrontEndDB *Ctx() { return ctx_; }
  // ENTER on the port: the guide opened and drawn (dialog 31).
  bool Open()
  {
    ctx_->status = FE_ST_PLAN;
    ctx_->prevStatus = FE_ST_PLAN;
    ctx_->dialog.id = 31;
    if (krm_OpenKRMIIIMenu(ctx_) != QMX_SUCCESS) return false;
    ctx_->status = FE_ST_DIALOG;
    return krm_GuideIsOpen() != 0;
  }
  void Move(int32_t direction)
  {
    ctx_->dialog.moveDir = direction;
    krm_MoveOptEvent(ctx_, 0);
  }

 private:
  FrontEndDB *ctx_ = nullptr;
  FrontEndDB saved_{};
  bool ok_ = false;
};

void BM_GuideEnterToDrawn60Objects(benchmark::State &state)
{
  GuideCard card;
  if (!card.Ok()) return state.SkipWithError("card not opened");
  for (auto _ : state) {
    if (!card.Open()) return state.SkipWithError("guide not opened");
    state.PauseTiming();
    krm_ProcessLeaveKRMIIIMenu(card.Ctx());
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GuideEnterToDrawn60Objects)->Unit(benchmark::kMillisecond)->UseRealTime();

// A key in one of the guide's lists: `dialog` 32 the port list, 39 the
// service type lines, 40 the details (60 objects).
void BM_GuideListKey(benchmark::State &state)
{
  const int32_t dialog = static_cast<int32_t>(state.range(0));
  GuideCard card;
  if (!card.Ok() || !card.Open()) return state.SkipWithError("guide not opened");
  FrontEndDB *ctx = card.Ctx();
  if (dialog == FE_DLG_GUIDE_PORTS) {
    card.Move(2);  // into the port list
  } else {
    card.Move(3);  // the service information
    card.Move(2);  // the icons, on the dockage icon
    card.Move(4);  // the fuel icon
    card.Move(2);  // its type lines
    if (dialog == FE_DLG_GUIDE_DETAILS) krm_SelectEvent(ctx);
  }
  if (ctx->dialog.id != dialog)
    return state.SkipWithError(("list not reached: dialog " + std::to_string(ctx->dialog.id)).c_str());
  // Down and up in turn, so that the highlight stays in the list.
  int32_t k = 0;
  for (auto _ : state) card.Move(k++ % 2 == 0 ? 2 : 1);
  if (ctx->dialog.id != dialog) state.SkipWithError("left the list");
}
BENCHMARK(BM_GuideListKey)->Arg(32)->Arg(39)->Arg(40)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
