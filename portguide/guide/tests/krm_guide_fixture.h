// The front end on an in-memory display with a card holding a chart, its
// port-database companion, its ".krm" service objects and, when a port has
// photos, its ".pp" photo objects, for the guide's tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "chart/chart.h"
#include "chart/slots/cdt_context.h"
#include "chart/records/ch2_text.h"
#include "chart/ports/sx_context.h"
#include "chart/tests/chart_writer.h"
#include "chartdraw/objinfo/xp_infowin.h"
#include "frontend/chartscreen/fe_chart_services.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/fe_upcalls.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_context.h"
#include "frontend/task/fe_types.h"
#include "frontend/task/tests/fe_screen_fixture.h"
#include "kernel/startup/startup.h"
#include "kernel/tasks/qmx.h"
#include "portguide/guide/krm_guide.h"
#include "portguide/guide/krm_upcalls.h"
#include "portguide/guide/tests/krm_guide_card.h"
#include "portguide/krm_guide_control.h"
#include "portguide/krm_status_services.h"
#include "userdata/memory/rtm_page.h"

class GuideTest : public FeScreen {
 protected:
  static constexpr const char *kChartDir = "/mnt/CF/OSTRANDI/CHARTS";

  void SetUp() override
  {
    FeScreen::SetUp();
    // Leaving the guide from one of its items closes the whole guide, as
    // the running plotter connects it.
    static const KrmUpcalls leave = {.leaveGuide = krm_ProcessLeaveKRMIIIMenu};
    krm_SetUpcalls(&leave);
    // A test that makes the front end's pages has its route page formatted
    // as the start formats it, so a goto finds a route there.
    static const FeUpcalls pages = [] {
      FeUpcalls u{};
      u.formatLinePage = rtm_FormatLinePage;
      return u;
    }();
    fe_SetUpcalls(&pages);
    tree.write("/dev/hda", "");
    std::filesystem::create_directories(tree.path(kChartDir));
    Create_QMX_Semaphore(CFINT_SEM, "CFINT_SEM", 0);
    SetFEthreadID(pthread_self());
    cfa_Init();
    CF_Status = CFA_MOUNTED;
    cha_CloseChartFile();
    cha_InitChartFile();
    chartwriter::ChartSpec base;
    base.maps.push_back({-20000000, -15000000, 20000000, 15000000, 100, 100});
    chartwriter::WriteFile(tree.path("/mnt/NAND/plani.kt2"), chartwriter::BuildChart(base));
    double range = 0;
    ASSERT_EQ(cha_InitView(480, 234, &range), QMX_SUCCESS);
    // The chart windows, over which the operation-in-progress box opens.
    ASSERT_EQ(fe_InitChartLayoutWin(), QMX_SUCCESS);
    ASSERT_EQ(OperationInProgress_Init(), QMX_SUCCESS);
    std::filesystem::create_directories(PLOTTER_TEST_PICTURES);
    ctx_ = fe_GetFrontendDB();
    saved_ = *ctx_;
    ctx_->planWinId = 1;
    ctx_->status = FE_ST_PLAN;
    ctx_->prevStatus = FE_ST_PLAN;
    static ConstDB settings;
    settings = ConstDB{};
    ctx_->constDB = &settings;
    fe_PCONST_SetLanguage(ctx_->constDB, 0);
    fe_PCONST_SetDepthUnit(ctx_->constDB, 2);
    fe_PCONST_SetMDistUnit(ctx_->constDB, 1);
  }
  void TearDown() override
  {
    if (krm_GuideIsOpen()) krm_ProcessLeaveKRMIIIMenu(ctx_);
    *ctx_ = saved_;
    cha_CloseChartFile();
    CartInfoArray.count = 0;
    krm_SetUpcalls(nullptr);
    fe_SetUpcalls(nullptr);
    FeScreen::TearDown();
  }

  // Writes the card and binds the front end to it, the guide's port the
  // picked one (index into the guide's ports).
  void Load(const krmcard::Guide &g, int32_t picked = 0)
  {
    cha_CloseChartFile();
    chartwriter::ChartSpec chart;
    chart.maps.push_back(
        {krmcard::kPortX - 100000, krmcard::kPortY - 100000, krmcard::kPortX + 100000, krmcard::kPortY + 100000, 4, 4});
    chart.languages.push_back({"EN", 0, {{10, "Harbour"}, {11, "H"}}});
    const std::string dir = std::string(kChartDir) + "/";
    ASSERT_TRUE(chartwriter::WriteFile(tree.path(dir + "HARBOUR.kt2"), chartwriter::BuildChart(chart)));
    ASSERT_TRUE(
        chartwriter::WriteFile(tree.path(dir + "HARBOUR.sx2"), sxwriter::StoreAsCompanion(krmcard::Database(g))));
    ASSERT_TRUE(chartwriter::WriteFile(tree.path(dir + "HARBOUR.krm"), krmcard::ServiceObjects(g)));
    bool photos = false;
    for (const krmcard::Port &p : g.ports) photos = photos || !p.photos.empty();
    if (photos) {
      ASSERT_TRUE(chartwriter::WriteFile(tree.path(dir + "HARBOUR.pp"), krmcard::PhotoObjects(g)));
    }
    ASSERT_EQ(cha_OpenChartFile("HARBOUR", 0), QMX_SUCCESS);
    ASSERT_EQ(cha_IsChartLoaded(151), 1);
    if (photos) {
      // The photo companion's texts, as the chart view loads them when it shows the companion.
      ASSERT_EQ(cha_IsChartLoaded(51), 1);
      ResourceContext *texts = nullptr;
      fe_GetResourceContext(&texts, 1);
      uint32_t languages = 0;
      ctk2r_InitResourceContext(texts);
      ASSERT_EQ(ctk2r_LoadResourceContext(texts, 51, &languages), QMX_SUCCESS);
    }
    sx_ResetSXTable(&ctx_->sxDraw);
    sx_SetSerrindexStatus(&ctx_->sxDraw, SX_FORM_COMPANION, 0);
    ASSERT_EQ(sx_ReadSXTableAddr(&ctx_->sxDraw, 151), QMX_SUCCESS);
    ASSERT_EQ(sx_SetLanguage(&ctx_->sxDraw, 1), QMX_SUCCESS);
    ctx_->serrindexChart = 1;
    ctx_->drawnPorts.count = static_cast<int32_t>(g.ports.size());
    for (size_t k = 0; k < g.ports.size(); ++k) ctx_->drawnPorts.entry[k].code = static_cast<int32_t>(k + 1);
    ctx_->pickedPort = picked;
  }

  // ENTER on the picked port: the guide opened as plan status opens it.
  void Open()
  {
    ctx_->dialog.id = 31;
    ASSERT_EQ(krm_OpenKRMIIIMenu(ctx_), QMX_SUCCESS);
    ctx_->status = FE_ST_DIALOG;
    ctx_->prevStatus = FE_ST_PLAN;
    ASSERT_EQ(ctx_->dialog.id, 31);
  }
  // A move in the current dialog, as the dialog status hands it on.
  void Move(int32_t direction)
  {
    ctx_->dialog.moveDir = direction;
    ASSERT_FALSE(qmx_IsFatal(krm_MoveOptEvent(ctx_, 0)));
  }
  void Enter()
  {
    const QMX_Status st = krm_SelectEvent(ctx_);
    ASSERT_FALSE(qmx_IsFatal(st)) << std::hex << st;
  }
  void Leave(int32_t close) { ASSERT_FALSE(qmx_IsFatal(krm_LeaveEvent(ctx_, close))); }
  void Picture(const std::string &name) { Save(std::string(PLOTTER_TEST_PICTURES) + "/" + name); }

  FrontEndDB *ctx_ = nullptr;
  FrontEndDB saved_{};
};
