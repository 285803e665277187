// Pilot books from the card: the input is cut at its NUL bytes into the
// pages T/1.htm and T/2.htm (the tagged book of MARINA NORD), S/index.htm,
// S/1.htm and S/2.htm (the numbered book of PORTO SUD). For each port the
// book is found as the guide's opening finds it and walked in the pilot-book
// window: Next and Previous to both ends, the index with its links, the page
// scrolled by lines and windows, its links stepped and followed, then left.
#include <algorithm>
#include <string>

#include "fuzz/guide_screen.h"
#include "portguide/krm_services.h"
#include "portguide/pilot/pg_pilot.h"

namespace {

constexpr int kSteps = 24;  // keys of each kind, bounded
const char *const kPages[] = {"T/1.htm", "T/2.htm", "S/index.htm", "S/1.htm", "S/2.htm"};

void Select(FrontEndDB *ctx, int32_t item)
{
  ctx->dialog.id = 34;
  for (int i = 0; i < 3 && krm_GetPilotIndex() != item; i++) fuzz_GuideMove(ctx, 4);
}

void Walk(FrontEndDB *ctx)
{
  // Next to the end, then Previous back (the selection turns at each end).
  Select(ctx, 1);
  for (int i = 0; i < 2 * kSteps && ctx->dialog.id == 34; i++) krm_SelectEvent(ctx);
  // The index, its lines and a link.
  Select(ctx, 0);
  krm_SelectEvent(ctx);
  if (ctx->dialog.id == 37) {
    for (int i = 0; i < 4; i++) fuzz_GuideMove(ctx, 2);
    fuzz_GuideMove(ctx, 4);
    krm_SelectEvent(ctx);
    if (ctx->dialog.id == 37) krm_LeaveEvent(ctx, 0);
  }
  // The page: lines, windows and links.
  ctx->dialog.id = 34;
  fuzz_GuideMove(ctx, 2);
  if (ctx->dialog.id == 38) {
    for (int i = 0; i < kSteps; i++) fuzz_GuideMove(ctx, 2);
    for (int i = 0; i < 4; i++) fuzz_GuideMove(ctx, 5);
    for (int i = 0; i < kSteps; i++) fuzz_GuideMove(ctx, 1);
    fuzz_GuideMove(ctx, 6);
    for (int i = 0; i < 3; i++) fuzz_GuideMove(ctx, 4);
    fuzz_GuideMove(ctx, 3);
    krm_SelectEvent(ctx);
    for (int i = 0; i < 4; i++) fuzz_GuideMove(ctx, 2);
    krm_LeaveEvent(ctx, 0);
  }
}

}  // namespace

extern "C" int FUZZ_ENTRY(const uint8_t *data, size_t size)
{
  static const bool ready = [] {
    fuzz_GuideScreen();
    return krm_InitHTMLToolkit() == QMX_SUCCESS;
  }();
  if (!ready) return 0;
  FrontEndDB *ctx = fuzz_GuideScreen();
  size_t at = 0;
  for (const char *page : kPages) {
    const uint8_t *end = static_cast<const uint8_t *>(at < size ? std::memchr(data + at, 0, size - at) : nullptr);
    const size_t n = end != nullptr ? static_cast<size_t>(end - (data + at)) : size - std::min(at, size);
    const std::string path = std::string(kFuzzPilotDir) + page;
    if (at < size)
      fuzz_WriteFile(path.c_str(), data + at, n);
    else
      std::remove((fuzz_HostTree() + path).c_str());
    at = std::min(size, at + n + 1);
  }
  for (int32_t site : {1, 2}) {
    fuzz_GuidePort(ctx, site);
    pag_InitPilotMenu(ctx);
    krm_KRMIIIOpenPilotWin();
    ctx->dialog.id = 31;
    ctx->dialog.moveDir = 2;
    krm_KRMIIIPilotProcessEvent(ctx, &ctx->dialog);
    Walk(ctx);
    krm_KRMIIIClosePilotWin();
    ctx->dialog.id = 0;
  }
  return 0;
}
