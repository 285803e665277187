// The port guide over a chart's port database and service objects from the
// card: the input is a 4-byte little-endian length n, n bytes of the chart's
// port-database companion (PORTS.sx2) and the rest its ".krm" service objects
// (PORTS.krm), beside a fixed chart (PORTS.kt2). For each of the first sites
// the guide is opened as ENTER on the port opens it and walked: the port
// list down, by pages and back, the service information's icons and type
// lines, ENTER into the details with their moves and pages, left again;
// then the details of every service type gathered and drawn, with the
// dockage texts.
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/slots/cha_files.h"
#include "chart/slots/cdt_context.h"
#include "chart/ports/sx_context.h"
#include "chart/tests/chart_writer.h"
#include "chartdraw/objinfo/xp_infowin.h"
#include "frontend/chartscreen/fe_chart_services.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/settings/fe_constdb.h"
#include "fuzz/guide_screen.h"
#include "kernel/startup/startup.h"
#include "kernel/tasks/qmx.h"
#include "portguide/guide/krm_details.h"
#include "portguide/guide/krm_info.h"
#include "portguide/guide/krm_service_table.h"
#include "portguide/krm_guide_control.h"

namespace {

constexpr const char *kFolder = "/mnt/CF/OSTRANDI/CHARTS/";
constexpr int32_t kSites = 4;  // sites walked, bounded

void Keys(FrontEndDB *ctx, int32_t direction, int32_t count)
{
  for (int32_t i = 0; i < count && krm_GuideIsOpen(); ++i) fuzz_GuideMove(ctx, direction);
}

void Walk(FrontEndDB *ctx)
{
  // The port list: down past a page, the range keys, up to the menu.
  Keys(ctx, 2, 12);
  Keys(ctx, 5, 2);
  Keys(ctx, 6, 1);
  Keys(ctx, 1, 14);
  // To the service information; into the icons, across them, into the
  // type lines, down them and ENTER into the details.
  if (ctx->dialog.id != 31 || !krm_GuideIsOpen()) return;
  Keys(ctx, 3, 1);
  Keys(ctx, 2, 1);
  Keys(ctx, 4, 3);
  Keys(ctx, 2, 3);
  if (ctx->dialog.id == 39) krm_SelectEvent(ctx);
  if (ctx->dialog.id == 40) {
    Keys(ctx, 2, 12);
    Keys(ctx, 5, 2);
    Keys(ctx, 6, 1);
    Keys(ctx, 1, 2);
    krm_LeaveEvent(ctx, 0);
  }
  Keys(ctx, 1, 12);
}

}  // namespace

extern "C" int FUZZ_ENTRY(const uint8_t *data, size_t size)
{
  static ConstDB settings;
  static const bool ready = [] {
    FrontEndDB *ctx = fuzz_GuideScreen();
    const std::string &root = fuzz_HostTree();
    mkdir((root + "/mnt/NAND").c_str(), 0755);
    Create_QMX_Semaphore(CFINT_SEM, "CFINT_SEM", 0);
    SetFEthreadID(pthread_self());
    CF_Status = CFA_MOUNTED;
    cha_CloseChartFile();
    cha_InitChartFile();
    chartwriter::ChartSpec base;
    base.maps.push_back({-20000000, -15000000, 20000000, 15000000, 100, 100});
    chartwriter::WriteFile(root + "/mnt/NAND/plani.kt2", chartwriter::BuildChart(base));
    double range = 0;
    if (cha_InitView(480, 234, &range) != QMX_SUCCESS) return false;
    if (fe_InitChartLayoutWin() != QMX_SUCCESS || OperationInProgress_Init() != QMX_SUCCESS) return false;
    chartwriter::ChartSpec chart;
    chart.maps.push_back({-20000000, -15000000, 20000000, 15000000, 100, 100});
    chart.languages.push_back({"EN", 0, {{10, "Harbour"}, {11, "H"}}});
    chartwriter::WriteFile(root + kFolder + "PORTS.kt2", chartwriter::BuildChart(chart));
    settings = ConstDB{};
    ctx->constDB = &settings;
    return true;
  }();
  if (!ready || size < 4) return 0;
  uint32_t n = 0;
  std::memcpy(&n, data, 4);
  data += 4;
  size -= 4;
  if (n > size) n = static_cast<uint32_t>(size);
  FrontEndDB *ctx = fuzz_GuideScreen();
  ctx->constDB = &settings;
  fe_PCONST_SetDepthUnit(ctx->constDB, 1 + static_cast<uint32_t>(size % 3));
  fe_PCONST_SetMDistUnit(ctx->constDB, 1 + static_cast<uint32_t>(size % 4));

  cha_CloseChartFile();
  cha_InitChartFile();
  for (int32_t level = 0; level < 3; ++level) cdt_initMapdir(level);
  fuzz_WriteFile((std::string(kFolder) + "PORTS.sx2").c_str(), data, n);
  fuzz_WriteFile((std::string(kFolder) + "PORTS.krm").c_str(), data + n, size - n);
  if (cha_OpenChartFile("PORTS", 0) == QMX_SUCCESS && cha_IsChartLoaded(151) == 1) {
    sx_ResetSXTable(&ctx->sxDraw);
    sx_SetSerrindexStatus(&ctx->sxDraw, SX_FORM_COMPANION, 0);
    if (sx_ReadSXTableAddr(&ctx->sxDraw, 151) == QMX_SUCCESS && sx_SetLanguage(&ctx->sxDraw, 1) == QMX_SUCCESS) {
      ctx->serrindexChart = 1;
      for (int32_t site = 1; site <= kSites; ++site) {
        ctx->drawnPorts.count = 1;
        ctx->drawnPorts.entry[0].code = site;
        ctx->pickedPort = 0;
        ctx->status = FE_ST_PLAN;
        ctx->prevStatus = FE_ST_PLAN;
        ctx->dialog.id = 31;
        if (krm_OpenKRMIIIMenu(ctx) == QMX_SUCCESS && krm_GuideIsOpen()) {
          ctx->status = FE_ST_DIALOG;
          Walk(ctx);
          // Every type's details, gathered and drawn, and the dockage texts.
          char lines[KRM_DOCKAGE_TOKENS][64];
          krm_DockageLines(ctx, lines, KRM_DOCKAGE_TOKENS);
          for (int32_t type = 0; type < KRM_SERVICE_TYPES && krm_GuideIsOpen(); ++type) {
            const QMX_Status st = krm_SelectOptEvent(ctx, type);
            if (qmx_IsFatal(st) || krm_GetTotalDetailServices() == 0) continue;
            krm_DisplayDetails(ctx);
            char name[50];
            for (int32_t k = 0; k < krm_GetTotalDetailServices(); ++k) krm_GiveServiceName(k, name, sizeof name);
            krm_CloseDetail(ctx, 0);
          }
        }
        if (krm_GuideIsOpen()) krm_ProcessLeaveKRMIIIMenu(ctx);
        ctx->dialog.id = 0;
      }
    }
    sx_ResetSXTable(&ctx->sxDraw);
  }
  ctx->serrindexChart = -1;
  cha_CloseChartFile();
  return 0;
}
