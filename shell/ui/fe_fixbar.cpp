// The fix status bar: one line at the top of the screen saying why there
// is no usable position ("NO GPS INPUT", "NO GPS FIX", "INVALID GPS FIX").
// Opening it pushes the chart area down by its 20 pixels; closing it gives
// them back.
#include "shell/ui/fe_fixbar.h"
#include <cstring>

#include "fishfinder/menu/ff_menu.h"
#include "frontend/alarms/fe_alarms.h"
#include "shell/ui/fe_page_open.h"
#include "frontend/pages/fe_pages.h"
#include "frontend/status/fe_status.h"
#include "frontend/chartscreen/fe_screen.h"
#include "tides/windows/tca_windows.h"
#include "userdata/ud_status_services.h"
#include "menus/pick/mm_pick_hint.h"
#include "menus/mm_status_services.h"
#include "portguide/gotoport/pg_gotoport.h"
#include "portguide/guide/krm_details.h"
#include "portguide/guide/krm_guide.h"
#include "portguide/krm_guide_control.h"
#include "portguide/photos/pg_photos.h"
#include "portguide/pilot/pg_pilot.h"

namespace {

constexpr int32_t kHeight = 20;
constexpr uint16_t kBack = 0xF800, kText = 0xFFFF;
constexpr int32_t kAlarmInvalidFix = 52;

uint32_t barPixels[480 * kHeight / 2];
const WinInit kBarInit = {
    0, 234 - kHeight, 480, kHeight, 0, 0, 0, 0, 0, 0, 0, {kBack, kBack, kBack, kText, kBack, kBack, kBack, kBack}};
DrawAreaInitRecord barArea = {{0, 0, 480, kHeight, 0, kBack, kText}, kBack, kBack, kBack, kBack, kBack, kText};
WidgetHandle barHandle;
DrawAreaObject barObject;
const WindowInfo FixStatusBarInfo = {
    {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    barPixels,
    &kBarInit,
    {nullptr, nullptr, nullptr, &barArea},
    {nullptr, nullptr, nullptr, &barHandle},
    {nullptr, nullptr, nullptr, &barObject},
};
bool gCreated = false;
int32_t gWidth = 480;

int32_t TextOf(int32_t message)
{
  switch (message) {
  case FE_FIXBAR_NO_INPUT: return 764;
  case FE_FIXBAR_NO_FIX: return 765;
  case FE_FIXBAR_INVALID: return 767;
  default: return 83;
  }
}

QMX_Status Create()
{
  if (gCreated) return QMX_SUCCESS;
  FixStatusBarWD = ToolkitWindow{};
  const QMX_Status st = WN_WinCreate(&FixStatusBarWD, &FixStatusBarInfo);
  if (!qmx_IsFatal(st)) gCreated = true;
  return st;
}

bool Shown() { return gCreated && FixStatusBarWD.core.state >= WidgetState::DrawnOnScreen; }

// The bar's text line: cleared, then the message's text.
QMX_Status DrawText(int32_t message)
{
  QMX_Status st = Create();
  if (qmx_IsFatal(st)) return st;
  if (qmx_IsFatal(st = WN_DAClearAll(&FixStatusBarWD, 0, &scrfull))) return st;
  char text[41] = "";
  const uint8_t *s = cl_GetLangString(TextOf(message));
  if (s != nullptr) {
    const size_t n = s[0] < 40 ? s[0] : 40;
    std::memcpy(text, s + 1, n);
    text[n] = '\0';
  }
  const ColorRecord ink = {WDA_DRAW, kText};
  if (qmx_IsFatal(st = WN_DASetColor(&FixStatusBarWD, 0, &ink, &scrfull))) return st;
  const TranspRecord transparent = {1, kBack};
  if (qmx_IsFatal(st = WN_DASetTransparency(&FixStatusBarWD, 0, &transparent))) return st;
  const FontRecord font = {4, 1, 1, 0};
  const int32_t width = (int32_t)std::strlen(text) * gr_GetFontWidth(4);
  const PointRecord at = {(gWidth - width) / 2 > 4 ? (gWidth - width) / 2 : 4, 3};
  return WN_DAPrintString(&FixStatusBarWD, 0, &font, &at, text, &scrfull);
}

QMX_Status ShowMessage(FrontEndDB *ctx, int32_t message)
{
  if (ctx->fixBarMessage == message) return QMX_SUCCESS;
  const QMX_Status st = DrawText(message);
  if (qmx_IsFatal(st)) return st;
  ctx->fixBarMessage = message;
  return QMX_SUCCESS;
}

// Width of the bar as it opens, for the page on screen; 0 on the
// satellites page, where it is not shown.
int32_t OpeningWidth(const FrontEndDB *ctx)
{
  const int32_t page = ctx->navWinId, set = ctx->route.secondDataPage;
  if (page == FE_PAGE_SATELLITES) return 0;
  if (page == FE_PAGE_PLANNING || page == FE_PAGE_BAROMETER || page == FE_PAGE_SAILING || page == FE_PAGE_NAVIGATION)
    return 400;
  if (page == FE_PAGE_3D && ctx->status == FE_ST_NAVIGATION) return 400;
  if (set != 1 && set != 4 && set != 6) return 400;
  if (page == FE_PAGE_PLANNING_BASE || page == FE_PAGE_FISHFINDER || page == FE_PAGE_NEAREST ||
      page == FE_PAGE_CALIBRATION)
    return 400;
  return page == FE_PAGE_TRIP ? 380 : 480;
}

// The dialog's windows that the bar would cover: taken off the screen
// before the bar is shown and put back after it, so that they stay on top.
struct CoveredWindows {
  enum { kMax = 16 };
  WidgetHandle *handle[kMax];
  int32_t count = 0;
};

QMX_Status Send(WidgetHandle *h, int32_t event, void *out)
{
  return FunCallProcessEventTable[h->cls](h, event, nullptr, out, &scrfull);
}

// Shown windows of the open dialog overlapping the bar's rectangle, in
// their order on the screen; the chart and the bar themselves are not.
void FindCovered(const FrontEndDB *ctx, int32_t width, CoveredWindows *c)
{
  if (ctx->status != FE_ST_DIALOG) return;
  int32_t bar[2] = {0, 0};
  if (qmx_IsFatal(Send(&FixStatusBarWD.handle, ToolkitEvent::GetPosition, bar))) return;
  const WtkRect barRect = {bar[0], bar[1], width, kHeight};
  for (WidgetHandle *h = scrfull.shown; h != nullptr && c->count < CoveredWindows::kMax; h = h->next) {
    if (h->cls != WidgetClass::Window || h == &FixStatusBarWD.handle || h == &ChartLayoutWin.handle) continue;
    int32_t pos[2] = {0, 0}, size[2] = {0, 0};
    if (Send(h, ToolkitEvent::GetPosition, pos) != QMX_SUCCESS ||
        Send(h, ToolkitEvent::GetDimension, size) != QMX_SUCCESS)
      continue;
    // A window as tall as the chart is a page or the chart itself, below
    // the bar by design.
    if (size[1] > 200) continue;
    const WtkRect r = {pos[0], pos[1], size[0], size[1]};
    if (wgl_RectsOverlap(&r, &barRect)) c->handle[c->count++] = h;
  }
}

// The go-to-port dialog and the port guide's dialogs take their windows
// off the screen before the bar opens and put them back after it through
// their own steps, which know which of their windows are up (the guide's
// menu hands over to the item it is on).
QMX_Status PortGuideWindows(const FrontEndDB *ctx, int32_t show)
{
  if (ctx->status != FE_ST_DIALOG) return QMX_SUCCESS;
  switch (ctx->dialog.id) {
  case FE_DLG_GOTO_PORT: return show ? fe_PORT_ShowWindows() : fe_PORT_HideWindows();
  case FE_DLG_GUIDE_MENU: return show ? krm_MenuOpenforNoFix() : krm_MenuCloseforNoFix();
  case FE_DLG_GUIDE_PILOT_MENU:
  case FE_DLG_GUIDE_PILOT_INDEX:
  case FE_DLG_GUIDE_PILOT_PAGE: return show ? krm_PilotOpenforNoFix() : krm_PilotCloseforNoFix();
  case FE_DLG_GUIDE_CATEGORIES:
  case FE_DLG_GUIDE_TYPES: return show ? krm_InfoOpenforNoFix() : krm_InfoCloseforNoFix();
  case FE_DLG_GUIDE_PHOTO: return show ? krm_PhotoOpenforNoFix() : krm_PhotoCloseforNoFix();
  case FE_DLG_GUIDE_DETAILS: return show ? krm_DetailOpenforNoFix() : krm_DetailCloseforNoFix();
  default: return QMX_SUCCESS;
  }
}

// The help window of a picked port, tide or current station (selection
// modes 5-7).
bool PortHelpShown(const FrontEndDB *ctx) { return ctx->spotState >= 5 && ctx->spotState <= 7; }
bool LoadChartOpen(const FrontEndDB *ctx) { return ctx->status == FE_ST_DIALOG && ctx->dialog.id == FE_DLG_LOAD_CHART; }

QMX_Status OpenBar(FrontEndDB *ctx)
{
  if (ctx->fixBarShown == 1) return QMX_SUCCESS;
  QMX_Status st = Create();
  if (qmx_IsFatal(st)) return st;
  if (qmx_IsFatal(st = fe_CloseTempInsertMark(ctx))) return st;
  // The hint of a picked port or station goes down with the chart's top.
  if (PortHelpShown(ctx) && qmx_IsFatal(st = krm_MoveHint(-kHeight))) return st;
  ctx->fixBarShown = 1;
  // The chart area keeps its bottom edge and starts below the bar (window
  // positions count from the bottom of the screen); the load-chart list is
  // put back over it afterwards.
  const bool loadList = LoadChartOpen(ctx);
  if (loadList && qmx_IsFatal(st = wm_LDCHA_Hide())) return st;
  if (qmx_IsFatal(st = fe_ShuttleRescaling(ctx, -1, -1, 0, kHeight))) return st;
  const int32_t width = OpeningWidth(ctx);
  if (width > 0) {
    if (qmx_IsFatal(st = fe_SetFixBarWidth(width))) return st;
    // The fishfinder's depth-limit window goes and comes back filled from
    // the settings (a no-op unless it is the open dialog).
    const bool limits = ctx->status == FE_ST_DIALOG;
    if (limits && qmx_IsFatal(st = ff_OpenFFwindow(ctx, 0))) return st;
    if (qmx_IsFatal(st = PortGuideWindows(ctx, 0))) return st;
    CoveredWindows covered;
    FindCovered(ctx, width, &covered);
    // Set Date over a tide or current window: both go and come back, the
    // date window opened again over its window.
    ToolkitWindow *tide = tca_WindowUnderSetDate(ctx);
    if (tide != nullptr) {
      if (qmx_IsFatal(st = tca_SUB_CloseSetDateWindow())) return st;
      if (qmx_IsFatal(st = tca_SUB_CloseTideCurrentWindow(tide))) return st;
    }
    for (int32_t i = covered.count - 1; i >= 0; --i)
      if (qmx_IsFatal(st = Send(covered.handle[i], ToolkitEvent::Hide, nullptr))) return st;
    if (qmx_IsFatal(st = fe_ShowFixBarWindow())) return st;
    // Putting them back is best effort: the bar is up either way.
    for (int32_t i = 0; i < covered.count; ++i) Send(covered.handle[i], ToolkitEvent::Show, nullptr);
    PortGuideWindows(ctx, 1);
    if (limits && qmx_IsFatal(st = ff_OpenFFwindow(ctx, 1))) return st;
    if (tide != nullptr && !qmx_IsFatal(tca_ShowTideCurrentWindow(tide))) tca_OpenSetDateWindow(ctx, 0);
  }
  if (qmx_IsFatal(st = fe_ReOpenTempInsertMark(ctx))) return st;
  if (loadList && qmx_IsFatal(st = wm_LDCHA_Show())) return st;
  if (ctx->fixState == 5) return fe_SetAlarmToShow(kAlarmInvalidFix);
  return QMX_SUCCESS;
}

QMX_Status CloseBar(FrontEndDB *ctx)
{
  if (ctx->fixBarShown != 1) return QMX_SUCCESS;
  QMX_Status st = fe_CloseFixBarWindow();
  if (qmx_IsFatal(st)) return st;
  ctx->fixBarShown = 0;
  if (PortHelpShown(ctx) && qmx_IsFatal(st = krm_MoveHint(kHeight))) return st;
  const bool loadList = LoadChartOpen(ctx);
  if (loadList && qmx_IsFatal(st = wm_LDCHA_Hide())) return st;
  if (qmx_IsFatal(st = fe_ShuttleRescaling(ctx, -1, -1, 0, 0))) return st;
  return loadList ? wm_LDCHA_Show() : st;
}

}  // namespace

ToolkitWindow FixStatusBarWD;

QMX_Status fe_StatusBarInit(FrontEndDB *ctx)
{
  ctx->fixBarShown = 0;
  ctx->fixBarMessage = FE_FIXBAR_BLANK;
  return QMX_SUCCESS;
}

QMX_Status fe_FixStatusBarUpdate(FrontEndDB *ctx)
{
  const int32_t status = ctx->status;
  if ((status == FE_ST_PLAN || status == FE_ST_NAVIGATION) &&
      (ctx->navWinId == FE_PAGE_PLAN_5 || ctx->navWinId == FE_PAGE_PLAN_7))
    return QMX_SUCCESS;
  if (status == FE_ST_DIALOG && (ctx->dialog.id == FE_DLG_FF_KEEL_POPUP || ctx->dialog.id == FE_DLG_FF_SHALLOW_POPUP))
    return QMX_SUCCESS;
  if (status != FE_ST_PLAN && status != FE_ST_NAVIGATION && status != FE_ST_DIALOG && status != FE_ST_CALIBRATION)
    return QMX_SUCCESS;
  int32_t message = 0;
  if (ctx->inputStatus == 3) {
    message = FE_FIXBAR_NO_INPUT;
  } else {
    switch (ctx->fixState) {
    case 1:
    case 6: message = FE_FIXBAR_NO_FIX; break;
    case 5: message = FE_FIXBAR_INVALID; break;
    case 4: {
      const QMX_Status st = ShowMessage(ctx, FE_FIXBAR_BLANK);
      if (qmx_IsFatal(st)) return st;
      return CloseBar(ctx);
    }
    default: return QMX_SUCCESS;
    }
  }
  QMX_Status st = OpenBar(ctx);
  if (qmx_IsFatal(st)) return st;
  const QMX_Status shown = ShowMessage(ctx, message);
  return qmx_IsFatal(shown) ? shown : st;
}

QMX_Status fe_CloseFixBarWindow(void)
{
  if (!Shown()) return QMX_SUCCESS;
  return WN_WinClose(&FixStatusBarWD, -1, -1, &scrfull);
}

QMX_Status fe_SetFixBarWidth(int32_t width)
{
  QMX_Status st = Create();
  if (qmx_IsFatal(st)) return st;
  gWidth = width;
  return WN_WinSetDimension(&FixStatusBarWD, width, kHeight, &scrfull);
}

QMX_Status fe_ShowFixBarWindow(void)
{
  if (Shown()) return QMX_SUCCESS;
  const QMX_Status st = WN_WinOpen(&FixStatusBarWD, -1, -1, &scrfull);
  return st;
}
