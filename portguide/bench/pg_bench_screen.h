// The display in memory the guide's benchmarks draw on, made once per
// program with the front end's tables and the menu bar.
#pragma once

#include <cstdint>
#include <vector>

#include "frontend/settings/fe_tables.h"
#include "gui/gui.h"
#include "kernel/utilities/smartcpy.h"
#include "menus/menubar/mm_menubar.h"

inline void pg_BenchScreen()
{
  static std::vector<uint16_t> fb(480 * 234);
  static bool done = false;
  if (done) return;
  done = true;
  wtk_ProcessEvent(nullptr, ToolkitEvent::Init, nullptr, nullptr, nullptr);
  cl_Reset();
  fe_CreateAllTables(0);
  Smartcpy_SetFrameBuffer(fb.data(), 480, 234, 16);
  VideoModeRecord mode = {480, 234, nullptr};
  wtk_ProcessEvent(nullptr, ToolkitEvent::SetVideoMode, &mode, nullptr, &scrfull);
  mm_CreateMenuBar();
}
