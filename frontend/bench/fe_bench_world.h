// The front end of the benchmarks in a world of its own: an IPC namespace,
// a host tree with the base map, the kernel objects, the front end's tables
// and chart windows, a 480 x 234 display in memory. Plan and navigation
// benchmarks set the status they need; the drawing task is started only by
// the benchmarks that time it.
#pragma once

#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "chart/slots/cha_files.h"
#include "frontend/task/fd_heap.h"
#include "frontend/bedata/fe_bedata.h"
#include "frontend/status/fe_coding.h"
#include "frontend/settings/fe_colours.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/keys/fe_keys.h"
#include "frontend/alarms/fe_message_window.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/chartscreen/fe_ship.h"
#include "frontend/status/fe_status.h"
#include "frontend/status/fe_status_services.h"
#include "frontend/settings/fe_tables.h"
#include "frontend/task/tests/fe_world_setup.h"
#include "gui/gui.h"
#include "kernel/kernel.h"
#include "kernel/utilities/smartcpy.h"

namespace febench {

inline std::vector<uint16_t> gFrame(480 * 234);

inline void Check(QMX_Status st, const char *what)
{
  if (qmx_IsFatal(st)) {
    std::fprintf(stderr, "set-up failed: %s 0x%08x\n", what, st);
    std::exit(1);
  }
}

inline void Check(const feworld::Failure &f, const char *what)
{
  if (qmx_IsFatal(f.status)) {
    std::fprintf(stderr, "set-up failed: %s (%s) 0x%08x\n", what, f.step, f.status);
    std::exit(1);
  }
}

// The kernel objects, a host tree with the base map, the front end's
// tables and chart windows, the ship at Genoa with a fix.
inline FrontEndDB *World()
{
  static FrontEndDB *ctx = nullptr;
  if (ctx != nullptr) return ctx;
  if (unshare(CLONE_NEWIPC | (geteuid() == 0 ? 0 : CLONE_NEWUSER)) != 0) {
    std::fprintf(stderr, "no IPC namespace of its own\n");
    std::exit(1);
  }
  // __FILE__ is relative to the build folder, where the program lies.
  std::string here = __FILE__;
  std::string source = here.substr(0, here.rfind("/frontend/bench/"));
  if (source.empty() || source[0] != '/') {
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) > 0) {
      const std::string exe = self;
      source = exe.substr(0, exe.rfind('/')) + "/" + source;
    }
  }
  char tree[] = "/tmp/fe-bench-XXXXXX";
  if (mkdtemp(tree) == nullptr) std::exit(1);
  const std::string make = source + "/tools/make-host-tree " + tree + " >/dev/null";
  if (std::system(make.c_str()) != 0) std::exit(1);
  setenv("PLOTTER_ROOT", tree, 1);
  static std::string made = tree;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(made, ec);
  });

  for (int s : {NE_INIT, EO_INIT, EI1_INT, EI2_INT, EI3_INT, FE_INT, KBD_INT, DGN_END, DRC_INT, CDR_INT, CFINT_SEM})
    Check(Create_QMX_Semaphore(s, "S", 0), "semaphore");
  for (int s : {BKP_INT, BKP_SEM, PCAS_FL, FZ_STR, TCL_SEM, TIME}) Check(Create_QMX_Semaphore(s, "S", 1), "semaphore");
  Check(Create_QMX_Queue(QMX_QUEUE_COMMAND, "COMMAND", 40, 20), "COMMAND");
  Check(Create_QMX_Queue(QMX_QUEUE_DRAWCH, "DRAWCH", 364, 5), "DRAWCH");
  Check(Create_QMX_Queue(QMX_QUEUE_BACKUP, "BACKUP", 4, 15), "BACKUP");
  Check(Frontend_Queues_Create(), "front-end queues");
  for (int g : {GPS_SRC, RTM_MGT}) Check(Create_QMX_Event_Group(g, "G"), "event group");
  for (int m : {QMX_MUTEX_ROUTE, QMX_MUTEX_MARKS, QMX_MUTEX_TRACKS, QMX_MUTEX_SIDE_TABLES})
    Check(Create_QMX_Mutex(m, QMX_MUTEX_RECURSIVE), "mutex");
  Check(feworld::Screen(gFrame.data()), "screen");
  ctx = &FrontEndDBase;
  Check(feworld::ChartWindows(ctx), "chart windows");
  // The alarm message window, as the start-up builds it: the view closer
  // than the base map's own ranges shows its alarm there.
  Check(fe_CreateMessageWindow(), "message window");
  // The status words as the start sets them: no fix, no input, no source.
  ctx->inputStatus = ctx->prevInputStatus = ctx->fixState = ctx->prevFixState = ctx->fixLost = 1;
  for (int32_t &s : ctx->sourceStatus) s = 1;
  ctx->depthStatus = ctx->prevDepthStatus = ctx->tempStatus = ctx->prevTempStatus = 1;
  ctx->windStatus = ctx->prevWindStatus = WindDisplay = 1;
  ctx->live.firstCog = ctx->live.firstSog = ctx->live.runwayAlarmState = 1;
  ctx->live.ttg = -1.0;
  Check(fe_OpenChartLayoutWin(&scrfull), "open chart");

  feworld::StartWords(ctx);
  ctx->nav.range = 8.0;
  ctx->fixState = ctx->prevFixState = 4;
  ctx->inputStatus = ctx->prevInputStatus = 2;
  return ctx;
}

inline void Drain()
{
  uint8_t m[QMX_MESSAGE_MAX];
  while (Receive_From_Queue(QMX_QUEUE_DRAWCH, m, 0) == QMX_SUCCESS) {}
  while (Receive_From_Queue(QMX_QUEUE_COMMAND, m, 0) == QMX_SUCCESS) {}
  int q = 0;
  while (Frontend_Queues_Receive(&q, m, 0) == QMX_SUCCESS) {}
}

}  // namespace febench
