// Opening and closing the display page of the navigation status, with the
// fall-backs for pages that are switched off, the fix bar's width and the
// depth graph page.
#include "shell/ui/fe_page_open.h"
#include "menus/datawindows/mm_range_group.h"
#include "frontend/pages/fe_page_windows.h"

#include "fishfinder/ff_services.h"
#include "fishfinder/ff_status_services.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/pages/fe_pages.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/status/fe_status.h"
#include "frontend/status/fe_status_services.h"
#include "frontend/keys/fe_steering.h"
#include "shell/ui/fe_fixbar.h"
#include "shell/ui/fe_manual_steering.h"
#include "shell/ui/fe_standard_display.h"
#include "shell/ui/fe_view3d_page.h"
#include "gui/gui.h"
#include "kernel/tasks/qmx.h"
#include "menus/mm_page_services.h"
#include "menus/datawindows/mm_datawin.h"
#include "menus/datawindows/mm_depth_graph.h"
#include "tides/windows/wm_general_info.h"

namespace {

constexpr QMX_Status kUnknownPage = 0x04000012u;

bool ActiveHalfShows(const FrontEndDB *ctx, int32_t view)
{
  return ctx->activeHalf >= 0 && ctx->activeHalf <= 1 && ctx->splitWinId[ctx->activeHalf] == view;
}

// Without a constant database every page counts as switched off, which sends OpenResolved down its
// fall-backs.
bool Enabled(const FrontEndDB *ctx, int32_t page)
{
  return ctx->constDB != nullptr && fe_PCONST_GetWindowStatus(ctx->constDB, page) == 1;
}

// The next page of the order 22, 23, 24, 25, 26, 28, 29.
int32_t NextInOrder(int32_t page)
{
  // The order does not wrap around: the default, reached from the 3D page, leads to the
  // fishfinder, so a search through switched-off pages always comes to an end.
  switch (page) {
  case FE_PAGE_TRIP: return FE_PAGE_SATELLITES;
  case FE_PAGE_SATELLITES: return FE_PAGE_SHIP_INFO;
  case FE_PAGE_SHIP_INFO: return FE_PAGE_TIDE_INFO;
  case FE_PAGE_TIDE_INFO: return FE_PAGE_RUNWAY;
  case FE_PAGE_RUNWAY: return FE_PAGE_3D;
  default: return FE_PAGE_FISHFINDER;
  }
}

// The default stands for the 3D page, opened at the ship's position; the caller passes only the
// six pages that share this path.
QMX_Status OpenSimple(FrontEndDB *ctx, int32_t page)
{
  switch (page) {
  case FE_PAGE_TRIP: return wm_OpenTripData(ctx);
  case FE_PAGE_SATELLITES: return fe_OpenSatellitesWindow(ctx);
  case FE_PAGE_SHIP_INFO: return wm_OpenShipInfo(ctx);
  case FE_PAGE_TIDE_INFO: return wm_OpenGeneralInfo(ctx);
  case FE_PAGE_RUNWAY: return wm_OpenRunway(ctx);
  default: return wm_Open3DWindow(ctx, ctx->ship.x, ctx->ship.y, 1);
  }
}

// Opens `page` or the page it falls back to; the page shown comes back in
// *shown.
QMX_Status OpenResolved(FrontEndDB *ctx, int32_t page, int32_t *shown)
{
  // Kept because page changes on the way through the fall-backs, while the split window at the end
  // of the chain has to be told what was asked for at first.
  const int32_t requested = page;
  // Each turn either returns or moves on to a later page, and *shown is rewritten every time, so
  // it names the last page tried. Example: with trip and satellites off and ship info on, a
  // request for trip opens ship info and reports that page.
  for (;;) {
    *shown = page;
    switch (page) {
    case FE_PAGE_SAILING:
      // The sailing page needs wind status 2 and a fix state other than 6; otherwise the
      // navigation page takes its place, which may in turn give way to the standard page.
      if (ctx->fixState != 6 && ctx->windStatus == 2) return wm_SLCFGWND_Open(ctx, 1);
      page = FE_PAGE_NAVIGATION;
      continue;
    case FE_PAGE_NAVIGATION:
      // The navigation page is not opened while the active half of a split screen shows 3D or the
      // fishfinder; the standard page is used there.
      if (!ActiveHalfShows(ctx, FE_PAGE_3D) && !ActiveHalfShows(ctx, FE_PAGE_FISHFINDER))
        return wm_SLCFGWNDEND_Open(ctx);
      page = FE_PAGE_STANDARD;
      continue;
    case FE_PAGE_TRIP:
    case FE_PAGE_SATELLITES:
    case FE_PAGE_SHIP_INFO:
    case FE_PAGE_TIDE_INFO:
    case FE_PAGE_RUNWAY:
    case FE_PAGE_3D: {
      if (!Enabled(ctx, page)) {
        page = NextInOrder(page);
        continue;
      }
      const QMX_Status st = OpenSimple(ctx, page);
      // Only these two answers, no terrain or no 3D view, lead on to the fishfinder. Any other
      // result goes back to the caller as it is.
      if (page == FE_PAGE_3D && (st == FE_NO_TERRAIN || st == FE_NO_3D_VIEW)) {
        page = FE_PAGE_FISHFINDER;
        continue;
      }
      return st;
    }
    case FE_PAGE_FISHFINDER:
      if (Enabled(ctx, page)) {
        wm_OpenFFWindow(ctx, 1);  // its outcome does not stop the page
        return QMX_SUCCESS;
      }
      return wm_OpenSplitWindow(ctx, requested);
    case FE_PAGE_STANDARD: {
      const QMX_Status st = wm_STWNDOpen(ctx);
      if (qmx_IsFatal(st)) return st;
      // The range display is switched on only after the standard window is open; ClosePage takes
      // the two down in the reverse order.
      return fe_DisplayRangeOVZ(nullptr, 1);
    }
    case FE_PAGE_SPLIT_2D3D:
    case FE_PAGE_SPLIT_2DFF:
    case FE_PAGE_SPLIT_3DFF: return wm_OpenSplitWindow(ctx, page);
    case FE_PAGE_BAROMETER: return wm_OpenBarometerWindow(ctx);
    case FE_PAGE_DEPTH_GRAPH: return fe_OpenWinESGraph(ctx);
    default: return kUnknownPage;
    }
  }
}

// A page without a case here, FE_PAGE_NONE among them, closes with success and no action, so
// callers need not test for it.
QMX_Status ClosePage(FrontEndDB *ctx, int32_t page)
{
  switch (page) {
  case FE_PAGE_DEPTH_GRAPH: return fe_CloseWinESGraph(ctx);
  case FE_PAGE_SAILING: return wm_SLCFGWND_Close(ctx);
  case FE_PAGE_NAVIGATION: return wm_SLCFGWNDEND_Close(ctx);
  case FE_PAGE_TRIP: return wm_CloseTripData(ctx);
  case FE_PAGE_SATELLITES: return fe_CloseSatellitesWindow(ctx);
  case FE_PAGE_SHIP_INFO: return wm_CloseShipInfo();
  case FE_PAGE_TIDE_INFO: return wm_CloseGeneralInfo(ctx);
  case FE_PAGE_RUNWAY: return wm_CloseRunway(ctx);
  case FE_PAGE_3D: return wm_Close3DWindow(ctx);
  case FE_PAGE_FISHFINDER: return wm_CloseFFWindow();
  case FE_PAGE_STANDARD: {
    // The standard page normally gives up its display configuration on closing; the don't-reset
    // setting keeps it for the next opening.
    QMX_Status st = fe_GetDontReset() ? QMX_SUCCESS : fe_ResetSTWDisplayConfig(ctx);
    if (qmx_IsFatal(st)) return st;
    if (qmx_IsFatal(st = fe_DisplayRangeOVZ(nullptr, 0))) return st;
    return wm_STWNDClose();
  }
  case FE_PAGE_SPLIT_2D3D:
  case FE_PAGE_SPLIT_2DFF:
  case FE_PAGE_SPLIT_3DFF: return wm_CloseSplitWindow(ctx);
  case FE_PAGE_BAROMETER: return wm_CloseBarometerWindow(ctx);
  default: return QMX_SUCCESS;
  }
}

// ---- The depth graph page ----------------------------------------------------------------

constexpr uint16_t kGraphPaper = 0xFFFF, kGraphInk = 0x0000;
// 1 while the temperature window has been opened with the graph. Closing looks at it because the
// temperature status may have changed in the meantime.
int32_t TempOpen = 0;
// Set only after all three windows have been created, so a failed initialisation is run again from
// the start at the next opening. Until then closing the graph and showing the temperature do
// nothing.
bool gGraphCreated = false;

// A window's rows are whole words: an odd width has a pad pixel on each row.
constexpr int32_t kGraphW = 225, kGraphH = 234;
// Two 16-bit pixels share a word. The odd width of 225 is rounded up to 113 words a row, and 234
// rows make 26442 words.
uint32_t graphPixels[(kGraphW + 1) / 2 * kGraphH];
const WinInit kGraphInit = {
    255,     0, kGraphW,
    kGraphH, 0, 0,
    0,       0, 0,
    0,       0, {kGraphPaper, kGraphPaper, kGraphPaper, kGraphInk, kGraphPaper, kGraphPaper, kGraphPaper, kGraphPaper}};
// The profile (draw area 0) and its depth scale (draw area 1).
DrawAreaInitRecord graphAreas[2] = {
    {{4, 7, 182, 220, 0, kGraphPaper, kGraphInk},
     kGraphPaper,
     kGraphPaper,
     kGraphPaper,
     kGraphPaper,
     kGraphPaper,
     kGraphInk},
    {{190, 6, 31, 222, 0, kGraphPaper, kGraphInk},
     kGraphPaper,
     kGraphPaper,
     kGraphPaper,
     kGraphPaper,
     kGraphPaper,
     kGraphInk},
};
WidgetHandle graphHandles[2];
DrawAreaObject graphObjects[2];
const WindowInfo ESGraphInfo = {
    {0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    graphPixels,
    &kGraphInit,
    {nullptr, nullptr, nullptr, graphAreas},
    {nullptr, nullptr, nullptr, graphHandles},
    {nullptr, nullptr, nullptr, graphObjects},
};

// The newest depth (update field, format 17) with its unit, and the water
// temperature (format 18) with the degree sign and "C" or "F", over the
// graph's upper and lower left corners.
constexpr WinInit ValueWindowInit(int32_t x, int32_t y, int32_t w, int32_t h)
{
  return {x, y, w,
          h, 0, 0,
          0, 0, 0,
          0, 0, {kGraphPaper, kGraphPaper, kGraphPaper, kGraphInk, kGraphPaper, kGraphPaper, kGraphPaper, kGraphPaper}};
}
uint32_t lastValPixels[98 * 30 / 2], tempPixels[60 * 23 / 2 + 1];
const WinInit kLastValInit = ValueWindowInit(264, 194, 98, 30), kTempInit = ValueWindowInit(261, 6, 60, 23);
UpdFieldInitRecord lastValField[1] = {{{2, 4, 64, 22, 0, kGraphPaper, kGraphInk}, 5, 0, 0, 17, 0, 4, 1}};
LabelInitRecord lastValUnit[1] = {{{68, 4, 28, 22, 0, kGraphPaper, kGraphInk}, 3, 1, 1, 0, 50}};
UpdFieldInitRecord tempField[1] = {{{1, 2, 38, 19, 0, kGraphPaper, kGraphInk}, 3, 0, 0, 18, 0, 4, 1}};
LabelInitRecord tempLabels[2] = {{{39, 8, 8, 13, 0, kGraphPaper, kGraphInk}, 2, 1, 1, 0, 35},
                                 {{47, 2, 12, 19, 0, kGraphPaper, kGraphInk}, 3, 1, 1, 0, 58}};
// One slot for the update field and one for each label: 1 + 1 for the depth window, 1 + 2 for the
// temperature. BindValueWindows hands out the slots in that order.
WidgetHandle lastValHandles[2], tempHandles[3];
UpdFieldObject lastValFieldObject[1], tempFieldObject[1];
LabelObject lastValLabelObject[1], tempLabelObjects[2];
// Fills in only the pixels and the initial record and leaves the widget lists empty, so
// BindValueWindows has to run before a window is created from the result.
WindowInfo ValueWindowInfo(uint32_t *pixels, const WinInit *init)
{
  WindowInfo info{};
  info.pixels = pixels;
  info.init = init;
  return info;
}
WindowInfo ESLastValInfo = ValueWindowInfo(lastValPixels, &kLastValInit);
WindowInfo WaterTempInfo = ValueWindowInfo(tempPixels, &kTempInit);
void BindValueWindows()
{
  wtk_BindClass(&ESLastValInfo, WidgetClass::UpdField, 1, lastValField, &lastValHandles[0], lastValFieldObject);
  wtk_BindClass(&ESLastValInfo, WidgetClass::LangLabel, 1, lastValUnit, &lastValHandles[1], lastValLabelObject);
  wtk_BindClass(&WaterTempInfo, WidgetClass::UpdField, 1, tempField, &tempHandles[0], tempFieldObject);
  wtk_BindClass(&WaterTempInfo, WidgetClass::TextLabel, 2, tempLabels, &tempHandles[1], tempLabelObjects);
}

// Safe to repeat: a window already drawn on screen is left alone and reported as success. Hide
// does the same for one that is not drawn.
QMX_Status Show(ToolkitWindow *w)
{
  if (w->core.state >= WidgetState::DrawnOnScreen) return QMX_SUCCESS;
  return WN_WinOpen(w, -1, -1, &scrfull);
}

QMX_Status Hide(ToolkitWindow *w)
{
  if (w->core.state < WidgetState::DrawnOnScreen) return QMX_SUCCESS;
  return WN_WinClose(w, -1, -1, &scrfull);
}

// With source 0 both the present and the previous temperature status must be 2, so one good status
// alone does not bring the window up. With source 1 the fishfinder must be free of a critical
// error. A missing database reads as source 0, and other values show nothing.
bool TemperatureShown(const FrontEndDB *ctx)
{
  const uint32_t source = ctx->constDB != nullptr ? cdb_GetU32(ctx->constDB, CDB_FISHFINDER + FFDB_TEMP_SOURCE) : 0;
  const bool present = ctx->tempStatus == 2 && ctx->prevTempStatus == 2;
  return (present && source == 0) || (feFFIsInCriticalError() == 0 && source == 1);
}

}  // namespace

// Here the page asked for equals navWinId, so fe_OpenNavPage takes it as not yet open and leaves
// returnWinId unchanged.
QMX_Status fe_OpenCurrentNavWindow(FrontEndDB *ctx) { return fe_OpenNavPage(ctx, ctx->navWinId); }

QMX_Status fe_OpenNavPage(FrontEndDB *ctx, int32_t page)
{
  // Locked, or no page asked for (the chart alone): nothing to open.
  if (ctx->pageOpenLock != 0 || page == FE_PAGE_NONE) return QMX_SUCCESS;
  // The caller may have written the page into the current page already.
  const int32_t current = ctx->navWinId == page ? FE_PAGE_NONE : ctx->navWinId;
  // The page shown may differ from the one requested, and from here on only the shown page is
  // recorded. Nothing in the context changes before the opening has succeeded, so a fatal status
  // leaves the old page numbers in place.
  int32_t shown = page;
  const QMX_Status st = OpenResolved(ctx, page, &shown);
  if (qmx_IsFatal(st)) return st;
  // Beside a 2D half the page goes into the second slot and the main page stays. The two split
  // pages with a 2D half are themselves main pages and take the other branch.
  if (ActiveHalfShows(ctx, FE_PAGE_2D) && shown != FE_PAGE_SPLIT_2D3D && shown != FE_PAGE_SPLIT_2DFF) {
    ctx->returnWinId = ctx->route.secondDataPage;
    ctx->route.secondDataPage = shown;
  } else {
    // With no current page the old returnWinId is kept. After fe_CloseNavPage, which has just
    // stored the closed page there, the way back is therefore not lost.
    if (current != FE_PAGE_NONE) ctx->returnWinId = current;
    ctx->navWinId = shown;
    QMX_Status ship = fe_UpdateShipCursor(ctx);
    if (qmx_IsFatal(ship)) return ship;
  }
  // Must follow the change of the page numbers, since the width of the bar is worked out from both
  // slots.
  fe_UpdateFixBarWindow(ctx);
  QMX_Status windows = MNMOD_OpenWindows(ctx);
  if (qmx_IsFatal(windows)) return windows;
  // A status that is not fatal but carries a message from the opening still reaches the caller.
  return st;
}

QMX_Status fe_CloseCurrentNavWindow(FrontEndDB *ctx) { return fe_CloseNavPage(ctx, 1); }

QMX_Status fe_CloseNavPage(FrontEndDB *ctx, int32_t which)
{
  // 1 means the main page and any other value the second data page. Only closing the main page
  // cancels the ship cursor and records the page in returnWinId.
  const int32_t page = which == 1 ? ctx->navWinId : ctx->route.secondDataPage;
  if (which == 1) {
    QMX_Status ship = fe_CancelShipCursor(ctx);
    if (qmx_IsFatal(ship)) return ship;
  }
  const QMX_Status st = ClosePage(ctx, page);
  if (qmx_IsFatal(st)) return st;
  // The bearing and range windows belong to the page and go with it; fe_OpenNavPage brings them
  // back for the next one.
  QMX_Status windows = MNMOD_CloseWindows();
  if (qmx_IsFatal(windows)) return windows;
  if (which == 1) {
    ctx->returnWinId = page;
    ctx->navWinId = FE_PAGE_NONE;
  } else {
    ctx->route.secondDataPage = FE_PAGE_NONE;
  }
  fe_UpdateFixBarWindow(ctx);
  return st;
}

// Pages that count as beside give 400 whatever the second slot holds, and so does a second page
// other than 1, 4 or 6. What remains is 380 for trip and 480 for the others. Example: the 3D page
// gives 400 in the navigation status, but 480 in another status with second page 4.
int32_t fe_FixBarWidth(const FrontEndDB *ctx)
{
  const int32_t page = ctx->navWinId, second = ctx->route.secondDataPage;
  const bool beside = page == FE_PAGE_PLANNING_BASE || page == FE_PAGE_PLANNING || page == FE_PAGE_SAILING ||
                      page == FE_PAGE_NAVIGATION || page == FE_PAGE_FISHFINDER || page == FE_PAGE_NEAREST ||
                      page == FE_PAGE_CALIBRATION || (page == FE_PAGE_3D && ctx->status == FE_ST_NAVIGATION);
  if (beside || (second != 1 && second != 4 && second != 6)) return 400;
  return page == FE_PAGE_TRIP ? 380 : 480;
}

QMX_Status fe_UpdateFixBarWindow(FrontEndDB *ctx)
{
  // On the barometer and satellites pages the bar is left exactly as it is, neither closed nor
  // resized.
  if (ctx->fixBarShown != 1 || ctx->navWinId == FE_PAGE_BAROMETER || ctx->navWinId == FE_PAGE_SATELLITES)
    return QMX_SUCCESS;
  fe_CloseFixBarWindow();  // closing and reopening: their results do not count
  // The new width is set between closing and showing. If that fails fatally the bar stays closed.
  const QMX_Status st = fe_SetFixBarWidth(fe_FixBarWidth(ctx));
  if (qmx_IsFatal(st)) return st;
  fe_ShowFixBarWindow();
  return QMX_SUCCESS;
}

QMX_Status fe_InitWinESGraph(void)
{
  // The window objects are cleared first, so a second run after a failed one starts from a defined
  // state.
  ESGraphWD = ToolkitWindow{};
  ESLastValWD = ToolkitWindow{};
  WaterTempWD = ToolkitWindow{};
  QMX_Status st = WN_WinCreate(&ESGraphWD, &ESGraphInfo);
  if (qmx_IsFatal(st)) return st;
  for (int32_t area = 0; area < 2; ++area) {
    // The refresh mode event names no widget of its own, so each draw area is given the focus
    // before it is sent.
    if (qmx_IsFatal(st = WN_SetFocus(&ESGraphWD, FOCUS_WIDGET, WidgetClass::DrawArea, area))) return st;
    int32_t mode = 0;
    if (qmx_IsFatal(st = wtk_ProcessEvent(&ESGraphWD, ToolkitEvent::SetRefreshMode, &mode, nullptr, &scrfull)))
      return st;
  }
  // Creation reads the widget lists, so the fields and labels must be bound before the two value
  // windows are created.
  BindValueWindows();
  if (qmx_IsFatal(st = WN_WinCreate(&ESLastValWD, &ESLastValInfo))) return st;
  if (qmx_IsFatal(st = WN_WinCreate(&WaterTempWD, &WaterTempInfo))) return st;
  gGraphCreated = true;
  return st;
}

// The windows are created on first use and then only shown and hidden. The graph comes before the
// small value windows, which lie over its corners, and the contents are updated once they are on
// screen.
QMX_Status fe_OpenWinESGraph(FrontEndDB *ctx)
{
  QMX_Status st = gGraphCreated ? QMX_SUCCESS : fe_InitWinESGraph();
  if (qmx_IsFatal(st)) return st;
  if (qmx_IsFatal(st = Show(&ESGraphWD))) return st;
  if (qmx_IsFatal(st = Show(&ESLastValWD))) return st;
  if (TemperatureShown(ctx)) {
    if (qmx_IsFatal(st = Show(&WaterTempWD))) return st;
    TempOpen = 1;
  }
  if (qmx_IsFatal(st = fe_UpdateWinESGraph(ctx, 1))) return st;
  ESWin_Info.openTick = Qmx_Retrieve_Clock();
  if (qmx_IsFatal(st = fe_DisplayRangeOVZ(&ESGraphWD, 1))) return st;
  // 225 is the graph's width and 20 the room for the fix bar; fe_CloseWinESGraph makes the same
  // call with a width of 0 to give the space back.
  return fe_ShuttleRescaling(ctx, 0, 225, 0, ctx->fixBarShown == 1 ? 20 : 0);
}

QMX_Status fe_ShowWaterTempWindow(const FrontEndDB *ctx, int32_t on)
{
  if (!gGraphCreated) return QMX_SUCCESS;
  // Clear of the fix bar while the bar is shown.
  QMX_Status st = QMX_SUCCESS;
  // A window already on screen is not moved, so its place follows the fix bar only at the moment
  // of opening: 26 with the bar, 6 without, the same 20 that the graph page allows for the bar.
  if (on && WaterTempWD.core.state < WidgetState::DrawnOnScreen)
    st = WN_WinOpen(&WaterTempWD, kTempInit.x, ctx->fixBarShown == 1 ? 26 : kTempInit.y, &scrfull);
  else if (!on)
    st = Hide(&WaterTempWD);
  if (qmx_IsFatal(st)) return st;
  TempOpen = on ? 1 : 0;
  return QMX_SUCCESS;
}

QMX_Status fe_CloseWinESGraph(FrontEndDB *ctx)
{
  // If the graph was never created, the range display and the scaling were not changed for it
  // either, so there is nothing to undo.
  if (!gGraphCreated) return QMX_SUCCESS;
  QMX_Status st = Hide(&ESGraphWD);
  if (qmx_IsFatal(st)) return st;
  if (qmx_IsFatal(st = Hide(&ESLastValWD))) return st;
  // Either sign is enough to try: the recorded opening or a temperature that is present now. Hide
  // ignores a window that is not drawn, so an extra attempt does no harm.
  if (TempOpen == 1 || (ctx->tempStatus == 2 && ctx->prevTempStatus == 2)) {
    if (qmx_IsFatal(st = Hide(&WaterTempWD))) return st;
  }
  TempOpen = 0;
  if (qmx_IsFatal(st = fe_DisplayRangeOVZ(&ESGraphWD, 0))) return st;
  return fe_ShuttleRescaling(ctx, 0, 0, 0, ctx->fixBarShown == 1 ? 20 : 0);
}
