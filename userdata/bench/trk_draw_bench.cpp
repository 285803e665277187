// A full track page drawn on the chart window with fe_DisplayTrack, in
// milliseconds per drawing: one track of 4999 points, and as many short
// tracks as the page holds. The points zig-zag about ten pixels apart, so
// nearly every point gives a leg.
//
// The process moves into an IPC namespace of its own first, so that its
// objects never meet those of a running plotter or of parallel tests.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "chart/slots/cdt_context.h"
#include "chart/slots/cha_files.h"
#include "chart/tests/chart_view_fixture.h"
#include "frontend/task/fd_heap.h"
#include "frontend/settings/fe_colours.h"
#include "frontend/defaults/fe_nvram.h"
#include "frontend/defaults/fe_colour_config.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/task/fe_context.h"
#include "frontend/settings/fe_tables.h"
#include "gui/gui.h"
#include "kernel/kernel.h"
#include "kernel/utilities/smartcpy.h"
#include "userdata/tracks/trk_track.h"

namespace {

namespace fs = std::filesystem;

FrontEndDB gCtx{};
std::vector<uint16_t> gFrame(480 * 234);

void Fail(const char *what)
{
  std::fprintf(stderr, "track drawing benchmark: %s\n", what);
  std::exit(1);
}

void Check(QMX_Status s, const char *what)
{
  if (qmx_IsFatal(s)) Fail(what);
}

// Own IPC namespace, a host tree with the base map, the track page and its
// lock, the settings, the chart windows and a view of about 230 m a pixel.
void StartWorld()
{
  static bool started = false;
  if (started) return;
  started = true;
  if (unshare(CLONE_NEWIPC | (geteuid() == 0 ? 0 : CLONE_NEWUSER)) != 0) Fail("no IPC namespace");
  char pattern[] = "/tmp/track-bench-XXXXXX";
  if (!mkdtemp(pattern)) Fail("no host tree");
  const fs::path root = pattern;
  fs::create_directories(root / "mnt/NAND");
  fs::create_directories(root / "mnt/CF/log");
  // The source path is relative to the build folder, which holds this program.
  fs::path source = fs::path(__FILE__).parent_path();
  if (source.is_relative()) source = fs::read_symlink("/proc/self/exe").parent_path() / source;
  fs::copy_file(source / "../../chart/data/plani.kt2", root / "mnt/NAND/plani.kt2");
  setenv("PLOTTER_ROOT", root.c_str(), 1);

  Check(Create_QMX_Queue(QMX_QUEUE_BACKUP, "BACKUP", 4, 15), "BACKUP");
  Check(Create_QMX_Event_Group(RTM_MGT, "RTM_MGT"), "RTM_MGT");
  for (int m : {QMX_MUTEX_ROUTE, QMX_MUTEX_MARKS, QMX_MUTEX_TRACKS, QMX_MUTEX_SIDE_TABLES})
    Check(Create_QMX_Mutex(m, QMX_MUTEX_RECURSIVE), "mutex");
  Check(fd_Alloc_Frontend_Heap(), "pages");
  std::memset(QMXPage_ConstPageID, 0, sizeof QMXPage_ConstPageID);
  Check(fd_InitConstantMemory(&gCtx), "settings");

  wtk_ProcessEvent(nullptr, ToolkitEvent::Init, nullptr, nullptr, nullptr);
  cl_Reset();
  Check(fe_CreateAllTables(0), "tables");
  Smartcpy_SetFrameBuffer(gFrame.data(), 480, 234, 16);
  VideoModeRecord mode = {480, 234, nullptr};
  Check(wtk_ProcessEvent(nullptr, ToolkitEvent::SetVideoMode, &mode, nullptr, &scrfull), "video mode");
  Check(COL_SetObjectsColorConfig(gCtx.constDB), "colours");
  Check(fe_InitChartLayoutWin(), "chart windows");
  Check(fe_InitRotContext(&gCtx), "rotation");
  Check(fe_setChartAreaDim(1, 1), "chart area");
  fe_UpdateRotCharVar(1);
  Check(fe_Init_RedrawStatus(), "redraw state");
  cha_InitChartFile();
  double range = 0.0;
  cha_InitView(480, 234, &range);
  if (KT2MapDirectory.count < 1) Fail("base map");
  Check(fe_OpenChartLayoutWin(&scrfull), "chart window");

  const MapHeader &h = KT2MapDirectory.map[0];
  const double metresPerPixel = double(h.x2 - h.x1) / h.width;
  DegrPos sw{47.5, -7.0};
  MeterPos m{};
  nv_DegrToMeter(&sw, &m);
  chartview::SetView(&KT2MapContext, h, 15, static_cast<int32_t>(std::lround((m.x - h.x1) / metresPerPixel)),
                     static_cast<int32_t>(std::lround((m.y - h.y1) / metresPerPixel)), 512, 512, 10);
  KT2MapContext.range = 64.0;
  REDRAW_SetStatus(18);
  fe_PCONST_SetTrackStat(gCtx.constDB, 3);
}

// The middle of the view, Mercator metres.
MeterPos Centre()
{
  return {(KT2MapContext.metresWest + KT2MapContext.metresEast) / 2,
          (KT2MapContext.metresSouth + KT2MapContext.metresNorth) / 2};
}

// Fills the track page with tracks of `points` points each until the store
// starts dropping; the page then holds as many as fit.
void FillPage(int32_t points)
{
  RTMPage *page = reinterpret_cast<RTMPage *>(QMXPage_RTMTrackPageID);
  Check(rtm_InitPage(page, FD_TRACK_PAGE_SIZE), "page");
  Check(rtm_InitLine(page, RTM_KIND_FIFO_TRACK), "line");
  Check(rtm_TRAK_InitTrack(page), "header");
  fe_InitializeTkPntInfo();
  const MeterPos c = Centre();
  constexpr int32_t kStep = 2500, kRow = 40;  // metres, points a row
  int32_t n = 0;
  for (int32_t track = 0; track < RTM_TRACK_INFO_COUNT; ++track) {
    for (int32_t k = 0; k < points; ++k, ++n) {
      const int32_t row = n / kRow % 40, col = n % kRow;
      const int32_t x = c.x + (row % 2 ? kRow - col : col) * kStep - kRow * kStep / 2;
      const int32_t y = c.y + row * kStep / 2 - 25000 + (col % 2) * 1000;
      const QMX_Status st = k == 0 ? rtm_TRAK_StartTracking(page, x, y, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                            nullptr, nullptr, nullptr)
                                   : rtm_TRAK_AppendPoint(page, x, y, nullptr, nullptr, nullptr, nullptr, nullptr);
      Check(st, "store");
      if (st == 0x10004005u || st == 0x10004006u) {
        rtm_TRAK_BreakTracking(page);
        Check(fe_InitTrackCount(&gCtx), "count");
        return;
      }
    }
    rtm_TRAK_BreakTracking(page);
  }
  Check(fe_InitTrackCount(&gCtx), "count");
}

void BM_DisplayFullTrackPage(benchmark::State &state)
{
  StartWorld();
  FillPage(static_cast<int32_t>(state.range(0)));
  int16_t points = 0;
  rtm_GetCountOfLine(reinterpret_cast<RTMPage *>(QMXPage_RTMTrackPageID), &points);
  char label[64];
  std::snprintf(label, sizeof label, "%d points in %d tracks", points, TrackCount);
  state.SetLabel(label);
  for (auto _ : state) Check(fe_DisplayTrack(&gCtx), "drawing");
}
BENCHMARK(BM_DisplayFullTrackPage)->Arg(6000)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
