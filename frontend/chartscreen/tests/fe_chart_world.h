// The chart screen in a world of its own: a host tree with the world base
// map, the kernel objects the front end and the drawing task use, a 480 x
// 234 display in memory, the front end's tables, colours and chart windows,
// and the base map loaded into the level-0 contexts. FrontEndDBase is the
// context. With `drawingTask` the real drawing task and its controller run;
// without it a test plays the drawing task on DRAWCH and MERGE.
//
// Every test using it runs in its own IPC namespace and ends with EndRun.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "chart/slots/cdt_context.h"
#include "chart/slots/cha_files.h"
#include "chartdraw/chartdraw.h"
#include "chartdraw/task/drch_request.h"
#include "chartdraw/task/tests/drch_task_world.h"
#include "frontend/task/fd_heap.h"
#include "frontend/status/fe_coding.h"
#include "frontend/settings/fe_colours.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/keys/fe_keys.h"
#include "frontend/settings/fe_main.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/settings/fe_tables.h"
#include "frontend/task/tests/fe_png.h"
#include "frontend/task/tests/fe_world_setup.h"
#include "gui/gui.h"
#include "kernel/kernel.h"
#include "kernel/utilities/smartcpy.h"
#include "shell/controller/fe_loop.h"
#include "shell/ui/fe_event_coding.h"

class ChartWorld {
 public:
  explicit ChartWorld(bool drawingTask = false)
  {
    root = startup_NewTree("plotter-chart");
    EXPECT_FALSE(root.empty());
    setenv("PLOTTER_ROOT", root.c_str(), 1);
    drchtest::CreateKernelObjects();
    EXPECT_EQ(QMX_SUCCESS, Create_QMX_Queue(QMX_QUEUE_BACKUP, "BACKUP", 4, 15));
    for (int g : {GPS_SRC, RTM_MGT}) EXPECT_EQ(QMX_SUCCESS, Create_QMX_Event_Group(g, "G"));
    for (int m : {QMX_MUTEX_ROUTE, QMX_MUTEX_MARKS, QMX_MUTEX_TRACKS, QMX_MUTEX_SIDE_TABLES})
      EXPECT_EQ(QMX_SUCCESS, Create_QMX_Mutex(m, QMX_MUTEX_RECURSIVE));
    fb.assign(480 * 234, 0);
    const feworld::Failure screen = feworld::Screen(fb.data());
    EXPECT_EQ(QMX_SUCCESS, screen.status) << screen.step;
    ctx = &FrontEndDBase;
    db = ctx->constDB;
    const feworld::Failure chart = feworld::ChartWindows(ctx);
    EXPECT_EQ(QMX_SUCCESS, chart.status) << chart.step;
    EXPECT_GT(KT2MapDirectory.count, 0);

    // The context as the start-up leaves it: plan status, the cursor and
    // the ship at the settings' start position, no fix.
    const MeterPos start = fe_PCONST_GetStartPos(db);
    for (PointingRecord *p : {&ctx->cursor, &ctx->ship}) {
      p->x = start.x;
      p->y = start.y;
    }
    ctx->status = FE_ST_PLAN;
    ctx->prevStatus = FE_ST_STARTUP;
    feworld::StartWords(ctx);
    ctx->fixState = 1;
    ctx->nav.range = 4096.0;

    if (drawingTask) {
      EXPECT_EQ(QMX_SUCCESS, Create_QMX_Task(DRAWCH, "DRAWCH", Task_DrawChart, DRAWCH, nullptr, 16384, 45, DRC_INT));
      EXPECT_EQ(QMX_SUCCESS,
                Create_QMX_Task(CNTDRCH, "CNTDRCH", Task_ControlDrawChart, CNTDRCH, nullptr, 4096, 60, CDR_INT));
    }
    EXPECT_EQ(QMX_SUCCESS, fe_OpenChartLayoutWin(&scrfull));
  }

  ~ChartWorld()
  {
    Smartcpy_SetFrameBuffer(nullptr, 0, 0, 0);
    unsetenv("PLOTTER_ROOT");
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  // Every request waiting on DRAWCH, oldest first.
  static std::vector<DrwMessage> Requests()
  {
    std::vector<DrwMessage> v;
    DrwMessage m;
    while (Receive_From_Queue(QMX_QUEUE_DRAWCH, &m, 0) == QMX_SUCCESS) v.push_back(m);
    return v;
  }

  // A chart-drawn notice as the drawing task posts it.
  static void Notice(uint8_t code = DRCH_PICTURE_COMPLETE)
  {
    DrchNotice n{1, code, {0, 0, 0}, 0};
    ASSERT_EQ(QMX_SUCCESS, Frontend_Queues_Send(QMX_QUEUE_MERGE, &n));
  }

  // A key on KBD (system code, pressed or released).
  static void Key(uint32_t code, bool release = false)
  {
    FeKbdMsg m = {1, (uint8_t)(release ? code + 128 : code), 0, {0, 0}};
    ASSERT_EQ(QMX_SUCCESS, Frontend_Queues_Send(QMX_QUEUE_KBD, &m));
  }

  // The front end's part of a drawing by the real drawing task: once the
  // task has published the picture, its notices are coded and the periodic
  // refresh shows it. True when the land was drawn and shown.
  bool DrawnAndShown()
  {
    for (int i = 0; i < 3000; ++i) {
      Obtain_Semaphore(PCAS_FL, -1);
      const bool published = drch_GetPublicChartAreaStatus() == DRCH_PUBLIC_FRESH;
      Release_Semaphore(PCAS_FL);
      if (published) break;
      Qmx_Sleep(1);
    }
    uint8_t msg[QMX_MESSAGE_MAX];
    int q = 0;
    for (QMX_Status st; (st = Frontend_Queues_Receive(&q, msg, 20)) == QMX_SUCCESS || st == QMX_FEQ_EMPTY;)
      if (st == QMX_SUCCESS) fe_EventCoding(q, msg, ctx);
    return REDRAW_IsLandDrawn() == 1 && !qmx_IsFatal(fe_SUB_CommonProcessing(ctx));
  }

  // The display as a PNG picture under the build folder's test pictures.
  void Save(const std::string &name) const
  {
    fe_test_SavePng(fb.data(), 480, 234, std::string(PLOTTER_TEST_PICTURES "/") + name);
  }
  uint16_t Fb(int32_t x, int32_t y) const { return fb[y * 480 + x]; }
  int32_t Colours() const
  {
    std::vector<uint16_t> v(fb);
    std::sort(v.begin(), v.end());
    return (int32_t)(std::unique(v.begin(), v.end()) - v.begin());
  }

  std::string root;
  FrontEndDB *ctx = nullptr;
  ConstDB *db = nullptr;
  std::vector<uint16_t> fb;
};
