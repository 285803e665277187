// The front end's set-up shared by the test worlds and the benchmarks: the
// heap, the settings, the toolkit on a 480 x 234 display in memory and the
// front end's tables; the chart windows over the base map; the context's
// words as the start-up leaves them. The caller makes the kernel objects
// (queues, semaphores, mutexes) first. Each step answers the first fatal
// status and names the step that gave it.
#pragma once

#include <cstdint>
#include <cstring>

#include "chart/slots/cha_files.h"
#include "chartdraw/objinfo/xp_infowin.h"
#include "frontend/task/fd_heap.h"
#include "frontend/status/fe_coding.h"
#include "frontend/settings/fe_colours.h"
#include "frontend/defaults/fe_nvram.h"
#include "frontend/defaults/fe_colour_config.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/keys/fe_keys.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/status/fe_status.h"
#include "frontend/status/fe_status_services.h"
#include "frontend/settings/fe_tables.h"
#include "gui/gui.h"
#include "kernel/kernel.h"
#include "kernel/utilities/smartcpy.h"

namespace feworld {

struct Failure {
  QMX_Status status = QMX_SUCCESS;
  const char *step = "";
};

// True while no step has failed; records the first fatal status.
inline bool Ok(Failure *f, QMX_Status st, const char *step)
{
  if (qmx_IsFatal(f->status)) return false;
  if (qmx_IsFatal(st)) *f = {st, step};
  return !qmx_IsFatal(st);
}

// The heap, a fresh context with its settings, the toolkit drawing into
// `frame` (480 x 234 pixels) and the front end's tables. FrontEndDBase is
// the context.
inline Failure Screen(uint16_t *frame)
{
  Failure f;
  if (!Ok(&f, fd_Alloc_Frontend_Heap(), "heap")) return f;
  std::memset(QMXPage_ConstPageID, 0, sizeof QMXPage_ConstPageID);
  FrontEndDBase = FrontEndDB{};
  if (!Ok(&f, fd_InitConstantMemory(&FrontEndDBase), "settings")) return f;
  wtk_ProcessEvent(nullptr, ToolkitEvent::Init, nullptr, nullptr, nullptr);
  cl_Reset();
  if (!Ok(&f, fe_CreateAllTables(0), "tables")) return f;
  Smartcpy_SetFrameBuffer(frame, 480, 234, 16);
  VideoModeRecord mode = {480, 234, nullptr};
  Ok(&f, wtk_ProcessEvent(nullptr, ToolkitEvent::SetVideoMode, &mode, nullptr, &scrfull), "video mode");
  return f;
}

// The colours, the chart windows and rotation, the redraw state and the
// base map's view of the whole display.
inline Failure ChartWindows(FrontEndDB *ctx)
{
  Failure f;
  if (!Ok(&f, COL_SetObjectsColorConfig(ctx->constDB), "colours")) return f;
  if (!Ok(&f, fe_InitChartLayoutWin(), "chart windows")) return f;
  // The information windows and the pop-ups over the chart, as at start.
  for (QMX_Status (*init)(void) :
       {ObjInfo_Init, Details_Init, AbbrvStingWin_Init, OperationInProgress_Init, Ports_PopUPWin_Init})
    if (!Ok(&f, init(), "information windows")) return f;
  if (!Ok(&f, fe_InitRotContext(ctx), "rotation")) return f;
  if (!Ok(&f, fe_setChartAreaDim(1, 1), "chart area")) return f;
  fe_UpdateRotCharVar(1);
  fe_Init_RedrawStatus();
  cha_InitChartFile();
  double range = 0.0;
  cha_InitView(480, 234, &range);
  return f;
}

// The context's words that the start-up sets before the first chart; the
// caller adds status, range and fix.
inline void StartWords(FrontEndDB *ctx)
{
  ctx->event = ME_NONE;
  ctx->zoomRequest = 1;
  ctx->scrAmp = FeScrAmp{1, 0.0, 0, 0};
  ctx->gn.searchFrom = 1;
  ctx->gotoKind = 1;
  ctx->outlineMode = 1;
  ctx->displaySizeChange = 1;
  ctx->manualCursor = 1;
  ctx->fullChartDisplay = 2;
  ctx->followMode = 1;
  ctx->portDbPresent = 1;
  ctx->chartDetail = 2;
  ctx->navWinId = 1;
  ctx->routeEditState = 1;
  ctx->splitWinId[0] = ctx->splitWinId[1] = 1;
  // The key table as the start-up leaves it (all keys up): zero-filled,
  // a cursor key would count as held and the zoom keys be ignored.
  fe_InitializeKeyboardInfo(&ctx->keys);
}

}  // namespace feworld
