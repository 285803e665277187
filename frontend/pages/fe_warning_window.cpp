// The warning window: description and opening.
#include "frontend/pages/fe_warning_window.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include "frontend/pages/fe_pages.h"
#include "frontend/task/fe_context.h"

namespace {

constexpr int32_t kLabels = 13;
constexpr uint16_t kPaper = 0xFFFF, kInk = 0x0000;

uint32_t warningPixels[234 * 480 / 2];
const WinInit kWarningInit = {0, 0, 480, 234, 0, 0,
                              0, 0, 0,   0,   0, {kPaper, kPaper, kPaper, kInk, kPaper, kPaper, kPaper, kPaper}};

constexpr LangLabelInitRecord Label(int32_t x, int32_t y, int32_t font, int32_t height, int32_t id)
{
  return LangLabelInitRecord{{x, y, 440, height, 0, kPaper, kInk}, font, 1, 1, 0, id};
}

// "WARNING !" at the top, the disclaimer below it every 15 pixels, the two
// prompts at the bottom (y counts up from the bottom of the screen).
const LangLabelInitRecord kWarningLabels[kLabels] = {
    Label(70, 205, 5, 18, 2),  Label(70, 190, 3, 13, 3), Label(70, 175, 3, 13, 4), Label(70, 160, 3, 13, 5),
    Label(70, 145, 3, 13, 6),  Label(70, 130, 3, 13, 7), Label(70, 115, 3, 13, 8), Label(70, 100, 3, 13, 9),
    Label(70, 85, 3, 13, 10),  Label(70, 70, 3, 13, 11), Label(70, 55, 3, 13, 12), Label(18, 33, 4, 15, 116),
    Label(18, 14, 3, 13, 119),
};
WidgetHandle warningHandles[kLabels];
LangLabelObject warningObjects[kLabels];

// Once hidden, the window's picture goes back to the kernel (it is shown
// again only after the demonstration): its whole pages then read as zero,
// so the window is made anew before it shows again.
bool pictureGivenBack = false;

void GiveBackPicture()
{
  const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t start = reinterpret_cast<uintptr_t>(warningPixels);
  const uintptr_t from = (start + page - 1) / page * page, to = (start + sizeof warningPixels) / page * page;
  if (to > from && madvise(reinterpret_cast<void *>(from), to - from, MADV_DONTNEED) == 0) pictureGivenBack = true;
}

}  // namespace

const WindowInfo WarningInfo = {
    {0, kLabels, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    warningPixels,
    &kWarningInit,
    {nullptr, kWarningLabels},
    {nullptr, warningHandles},
    {nullptr, warningObjects},
};

ToolkitWindow WarningWD;

QMX_Status fe_CreateWarningWindow(void)
{
  WarningWD = ToolkitWindow{};
  return WN_WinCreate(&WarningWD, &WarningInfo);
}

QMX_Status fe_OpenMainWarningWindow(FrontEndDB *ctx)
{
  if (pictureGivenBack) {
    const QMX_Status made = fe_CreateWarningWindow();
    if (qmx_IsFatal(made)) return made;
    pictureGivenBack = false;
  }
  fe_SetCurrentPage(ctx, FE_PAGE_WARNING);
  QMX_Status s = WN_SetFocus(&WarningWD, FOCUS_WINDOW, WidgetClass::Window, 0);
  if (qmx_IsFatal(s)) return s;
  if (qmx_IsFatal(s = wtk_ProcessEvent(&WarningWD, ToolkitEvent::GetGCControl, nullptr, nullptr, &scrfull))) return s;
  return wtk_ProcessEvent(&WarningWD, ToolkitEvent::Show, nullptr, nullptr, &scrfull);
}

QMX_Status fe_CloseMainWarningWindow(FrontEndDB *ctx)
{
  const QMX_Status s = wtk_ProcessEvent(&WarningWD, ToolkitEvent::Hide, nullptr, nullptr, &scrfull);
  if (qmx_IsFatal(s)) return s;
  GiveBackPicture();
  fe_SetCurrentPage(ctx, FE_PAGE_CHART);
  fe_SetPreviousPage(ctx, FE_PAGE_WARNING);
  return s;
}
