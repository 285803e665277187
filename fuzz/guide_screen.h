// The port guide's harnesses: a 480 x 234 display in memory with the front
// end's tables, the card mounted in the fuzz tree, and a port database with
// two ports bound to the front end's context: MARINA NORD (site 1), whose
// pilot book is the tagged pages T/1.htm and T/2.htm, and PORTO SUD (site 2),
// whose book starts at the numbered page S/1.htm.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "chart/card/cfa_card.h"
#include "chart/ports/sx_context.h"
#include "frontend/task/fe_context.h"
#include "frontend/settings/fe_tables.h"
#include "fuzz/chart_memory.h"
#include "fuzz/fuzz_support.h"
#include "gui/gui.h"
#include "kernel/utilities/smartcpy.h"
#include "portguide/guide/krm_guide.h"
#include "portguide/guide/tests/krm_guide_card.h"
#include "portguide/krm_status_services.h"

// The card's pilot-book directory.
inline constexpr const char *kFuzzPilotDir = "/mnt/CF/OSTRANDI/CHARTS/PB/";

inline FrontEndDB *fuzz_GuideScreen()
{
  static FrontEndDB *ctx = nullptr;
  if (ctx != nullptr) return ctx;
  const std::string &root = fuzz_HostTree();
  if (FILE *f = std::fopen((root + "/dev/tty1").c_str(), "w")) std::fclose(f);
  for (const char *d : {"/mnt/CF/OSTRANDI", "/mnt/CF/OSTRANDI/CHARTS", "/mnt/CF/OSTRANDI/CHARTS/PB",
                        "/mnt/CF/OSTRANDI/CHARTS/PB/T", "/mnt/CF/OSTRANDI/CHARTS/PB/S", "/mnt/CF/PHOTOS"})
    mkdir((root + d).c_str(), 0755);
  wtk_ProcessEvent(nullptr, ToolkitEvent::Init, nullptr, nullptr, nullptr);
  cl_Reset();
  fe_CreateAllTables(0);
  static std::vector<uint16_t> fb(480 * 234);
  Smartcpy_SetFrameBuffer(fb.data(), 480, 234, 16);
  VideoModeRecord mode = {480, 234, nullptr};
  wtk_ProcessEvent(nullptr, ToolkitEvent::SetVideoMode, &mode, nullptr, &scrfull);
  cfa_Init();

  ctx = fe_GetFrontendDB();
  return ctx;
}

// The database served and bound again (other harnesses of the replay test
// serve their own charts in the same place), and the guide's port made site
// `site` (1 or 2), as the guide's header takes it.
inline void fuzz_GuidePort(FrontEndDB *ctx, int32_t site)
{
  static const std::vector<uint8_t> db = [] {
    krmcard::Guide g;
    g.ports.push_back({"MARINA NORD", 0, 0, {}, {{"Tel.", "+39 0565 1"}}, {}, {"\\T\\1.htm", "\\T\\2.htm"}});
    g.ports.push_back({"PORTO SUD", 1000, 0, {}, {}, {}, {"\\S\\1.htm"}});
    return sxwriter::StoreAsFile(sxwriter::Build(krmcard::Database(g)));
  }();
  fuzz_ServeAsChart0(db.data(), db.size());
  sx_ResetSXTable(&ctx->sxDraw);
  sx_SetSerrindexStatus(&ctx->sxDraw, SX_FORM_FILE, 0);
  sx_ReadSXTableAddr(&ctx->sxDraw, 0);
  sx_SetLanguage(&ctx->sxDraw, 1);
  ctx->drawnPorts.count = 2;
  ctx->drawnPorts.entry[0].code = 1;
  ctx->drawnPorts.entry[1].code = 2;
  ctx->pickedPort = site - 1;
  fe_KRMIIILoadPortInfo(ctx);
}

// A key of the guide's dialogs as the front end hands it on.
inline void fuzz_GuideMove(FrontEndDB *ctx, int32_t direction)
{
  ctx->dialog.moveDir = direction;
  krm_MoveOptEvent(ctx, 0);
}
