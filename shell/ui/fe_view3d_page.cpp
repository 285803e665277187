// The 3D page, the split screens and the standard window.
#include "shell/ui/fe_view3d_page.h"
#include "menus/datawindows/mm_range_group.h"
#include "frontend/pages/fe_page_windows.h"
#include "shell/ui/fe_plan_windows.h"

#include "chart/card/cfa_card.h"
#include "chartdraw/objinfo/xp_infowin.h"
#include "chartdraw/task/drch_split.h"
#include "fishfinder/engine/ffi.h"
#include "fishfinder/ff_page.h"
#include "fishfinder/ff_status_services.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/settings/fe_main.h"
#include "shell/ui/fe_page_open.h"
#include "frontend/pages/fe_pages.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/status/fe_status.h"
#include "frontend/status/fe_status_services.h"
#include "shell/ui/fe_fixbar.h"
#include "shell/ui/fe_standard_display.h"
#include "frontend/task/fd_heap.h"
#include "kernel/tasks/qmx_page.h"
#include "menus/datawindows/mm_datawin.h"
#include "userdata/memory/rtm_page.h"
#include "userdata/ud_chart_overlays.h"
#include "userdata/ud_frontend_calls.h"
#include "userdata/ud_status_services.h"
#include "view3d/i3d_view.h"

namespace {

namespace TE = ToolkitEvent;

// Shows the frames of the 3D view in a toolkit window and fits that window around the data
// windows, the fix bar and the other half of a split screen. wm_Open3DWindow sizes the window,
// hands settings, ship and route to the view and starts it; wm_Show3DFrame then copies a frame
// under the frame buffer lock. The split functions keep their halves in splitWinId and activeHalf,
// which the 3D functions read to place themselves. Data windows are opened or closed before a
// resize, because the width depends on them. The small parts of the standard window are tracked
// apart, as bits of nStat.
constexpr QMX_Status kBadSettings = 0x04000191u;
constexpr QMX_Status kWrongStatus = 0x040000C1u;
constexpr int32_t kW = 480, kH = 234;

// The 3D view's texture memory.
constexpr uint32_t kTextureMemory = 0x4000000;

// Raw storage handed to the toolkit for the chart area's object; it has to stay large enough and
// aligned for it.
struct alignas(16) AreaObject {
  unsigned char bytes[512];
};
const WinInit kWin3DInit = {0, 0, kW, kH, 0, 0, 0, 0, 0, 0, 0, {}};
const ChartAreaInitRecord kWin3DArea = {{0, 0, kW, kH, 0, 0, 0}, 0, 0, 0, 0, 0, 0};
// Each row is rounded up to whole words of two pixels: (480 + 1) / 2 = 240 words, times 234 rows.
uint32_t win3DPixels[(kW + 1) / 2 * kH];
WidgetHandle win3DHandle;
AreaObject win3DObject;
const WindowInfo Win3DWNInfo =
    wtk_ChartAreaWindowInfo(win3DPixels, &kWin3DInit, &kWin3DArea, &win3DHandle, &win3DObject);
GrContext win3D_ch_GC;
bool g3DCreated = false;
// The last geometry applied; wm_Resize3DWindow compares with it to skip a resize that changes
// nothing.
int32_t gGeometry[4] = {kW, kH, 0, 0};  // width, height, x, y
// What the front end last told the view about the split screen and the
// ship's course: the view is made on the page's first opening and starts
// from its own defaults, so it is given these again then.
int32_t gSplitStatus = 2;
float gCog = 0.0f;

void SplitStatus(int32_t status)
{
  // The copy and the view change together. A status sent straight to the view would be overwritten
  // by this copy at the next wm_Create3DWindow.
  gSplitStatus = status;
  I3D_SetSplitScreenStatus(status);
}

void GpsCOG(double cog)
{
  gCog = static_cast<float>(cog);
  I3D_SetGpsCOG(gCog);
}

// Kind 1 is the waypoint data window, 0 the generic one; the kind is set when the window opens and
// tells which one to close.
int32_t g3DDataShown = 0, g3DDataKind = 0;
// Row of the step table used by the encoder, 0 to 2.
int32_t knobMode = 0;

// Separators: bottom, right, top, left of the active half.
uint32_t splitPixels[4][(kW + 1) / 2 * 3 + kH * 2];
const WinInit kSplitInit[4] = {
    {0, 231, 400, 3, 0, 0, 0, 0, 0, 0, 0, {0xFFE0}},
    {197, 0, 3, kH, 0, 0, 0, 0, 0, 0, 0, {0xFFE0}},
    {0, 0, 400, 3, 0, 0, 0, 0, 0, 0, 0, {0xFFE0}},
    {0, 0, 3, kH, 0, 0, 0, 0, 0, 0, 0, {0xFFE0}},
};
const WindowInfo kSplitInfo[4] = {
    {{}, splitPixels[0], &kSplitInit[0], {}, {}, {}},
    {{}, splitPixels[1], &kSplitInit[1], {}, {}, {}},
    {{}, splitPixels[2], &kSplitInit[2], {}, {}, {}},
    {{}, splitPixels[3], &kSplitInit[3], {}, {}, {}},
};
bool gSplitCreated = false;
int32_t gStdWinOpened = 0;

ToolkitWindow *Separator(int32_t i)
{
  static ToolkitWindow *const kSeps[4] = {&winSPLIT1, &winSPLIT2, &winSPLIT3, &winSPLIT4};
  return kSeps[i];
}

#define FE_TRY(call)                  \
  do {                                \
    QMX_Status st_ = (call);          \
    if (qmx_IsFatal(st_)) return st_; \
  } while (0)

// The chart area shows the frame buffer through the window only once it
// is shown (its own context copied in); until then a refresh copies
// nothing and the window stays black. Made at the start and again after
// every change of the window's size, which leaves its areas undrawn.
QMX_Status ShowFrameInWindow(void)
{
  // The lock is held while the picture is copied, and the status is returned only after the
  // unlock.
  I3D_LockFramebuffer();
  const QMX_Status st = WN_CAShowPicture(&Win3D, 0, &scrfull);
  I3D_UnlockFramebuffer();
  return st;
}

bool NoSplit(const FrontEndDB *ctx) { return ctx->splitWinId[0] == FE_PAGE_NONE && ctx->splitWinId[1] == FE_PAGE_NONE; }

int32_t ActiveView(const FrontEndDB *ctx)
{
  // An activeHalf outside 0 and 1 gives no view instead of reading past the array.
  return ctx->activeHalf >= 0 && ctx->activeHalf <= 1 ? ctx->splitWinId[ctx->activeHalf] : FE_PAGE_NONE;
}

QMX_Status I3DStatus(int32_t rc)
{
  if (rc == 0) return QMX_SUCCESS;
  if (rc == -25) return FE_NO_TERRAIN;
  if (rc == I3D_ERR_TEXTURE_MEMORY) return FE_NO_3D_VIEW;
  // The view's negative codes count up from the base: -3 gives 0x04001093.
  return 0x04001090u - (uint32_t)rc;
}

int32_t RouteCount(void)
{
  int16_t n = 0;
  // A failed read counts as an empty route.
  if (rtm_GetCountOfLine(reinterpret_cast<RTMPage *>(QMXPage_RTMRoutePageID), &n) != QMX_SUCCESS) n = 0;
  return n;
}

// The route and its target, as the 3D view wants them.
void SendRoute(FrontEndDB *ctx)
{
  RTMPage *route = reinterpret_cast<RTMPage *>(QMXPage_RTMRoutePageID);
  // The points are copied to a local array under the page lock, which is released before the view
  // is called.
  if (qmx_IsFatal(qmx_LockPage(&QMX_Pages_Table[QMX_PAGE_ROUTE]))) return;
  int16_t n = 0;
  if (rtm_GetCountOfLine(route, &n) != QMX_SUCCESS) n = 0;
  I3DPoint points[100];
  int32_t count = 0;
  // Positions that cannot be read are left out, and no more than 100 points are sent.
  for (int16_t i = 0; i < n && count < 100; ++i) {
    MeterPos p{};
    if (rtm_SHSI_GetPosition(route, i, &p) == QMX_SUCCESS) points[count++] = {p.x, p.y};
  }
  qmx_UnlockPage(&QMX_Pages_Table[QMX_PAGE_ROUTE]);
  I3D_SetRoute(points, count);
  FeRouteTarget target{};
  int32_t index = -1;
  // A target is marked only in follow mode 2 with a target set; otherwise the view gets -1 for
  // none.
  if (count > 0 && ctx->followMode == 2 && fe_GetRouteTarget(&target) == QMX_SUCCESS && target.set == 1)
    index = target.index;
  I3D_SetTargetWaypoint(index);
}

}  // namespace

// 0x4000000 bytes are 64 MiB, reserved statically and handed to the view at its initialisation.
alignas(64) uint8_t TextureMemoryBuffer[kTextureMemory];
ToolkitWindow Win3D;

// Makes the next opening create the window again, with the geometry back at the full screen that
// creation assumes. The view itself stays initialised.
void wm_Forget3DWindow(void)
{
  g3DCreated = false;
  gGeometry[0] = kW;
  gGeometry[1] = kH;
  gGeometry[2] = gGeometry[3] = 0;
  SplitStatus(2);
}

QMX_Status wm_Create3DWindow(void)
{
  // The 3D view is initialised once for the program's life; a front end
  // made again (the tests make one for each) finds it ready.
  if (!I3D_IsInitialized()) {
    char path[256] = "";
    cfa_GetPath(0, path);
    const int32_t rc = I3D_Init(path, TextureMemoryBuffer, kTextureMemory);
    if (rc != 0) return 0x04001090u - (uint32_t)rc;
    I3D_SetGpsCOG(gCog);
  }
  // Sent on each creation, also when the view was initialised earlier, so both agree on the split
  // status.
  I3D_SetSplitScreenStatus(gSplitStatus);
  Win3D = ToolkitWindow{};
  FE_TRY(wtk_ProcessEvent(&Win3D, TE::Init, const_cast<WindowInfo *>(&Win3DWNInfo), nullptr, nullptr));
  uint16_t *frame = I3D_LockFramebuffer();
  QMX_Status st = gr_InitGC(&win3D_ch_GC, kW, kH, reinterpret_cast<uint32_t *>(frame));
  I3D_UnlockFramebuffer();
  FE_TRY(st);
  // The context, refresh mode and shuttle are sent to the focused chart area, so this focus comes
  // first; it goes back to the window once the picture is shown.
  FE_TRY(WN_SetFocus(&Win3D, FOCUS_WIDGET, WidgetClass::ChartArea, 0));
  FE_TRY(wtk_ProcessEvent(&Win3D, TE::AttachGC, &win3D_ch_GC, nullptr, nullptr));
  int32_t mode = 0;
  FE_TRY(wtk_ProcessEvent(&Win3D, TE::SetRefreshMode, &mode, nullptr, nullptr));
  ShuttleRecord shuttle = {0, 0, kW, kH, 0, 0, 1};
  FE_TRY(wtk_ProcessEvent(&Win3D, TE::SetShuttle, &shuttle, nullptr, nullptr));
  FE_TRY(ShowFrameInWindow());
  FE_TRY(WN_SetFocus(&Win3D, FOCUS_WINDOW, 0, 0));
  st = wtk_ProcessEvent(&Win3D, TE::GetGCControl, nullptr, nullptr, nullptr);
  if (qmx_IsFatal(st)) return st;
  gGeometry[0] = kW;
  gGeometry[1] = kH;
  gGeometry[2] = gGeometry[3] = 0;
  // Set last, so a fatal step before it leaves the window to be created again at the next opening.
  g3DCreated = true;
  return QMX_SUCCESS;
}

void wm_Get3DGeometry(int32_t out[4])
{
  for (int32_t i = 0; i < 4; ++i) out[i] = gGeometry[i];
}

int32_t wm_Get3DKnobMode(void) { return knobMode; }

// Fits the window to what stands around it. A `right` of 1 or more is the width kept free at the
// right; below 1 it is worked out here. With the fix bar and a data window and no split, top is 20
// and right 80, which leaves 400 x 214.
QMX_Status wm_Resize3DWindow(FrontEndDB *ctx, int32_t right)
{
  const int32_t top = ctx->fixBarShown == 1 ? 20 : 0;
  int32_t x = 0;
  if (right < 1) {
    const int32_t second = ctx->route.secondDataPage;
    // No data window takes room at the right: neither the 3D page's own nor another page's, apart
    // from the two plan pages named here.
    if (g3DDataShown == 0 && (second == FE_PAGE_NONE || second == FE_PAGE_PLAN_INSERT || second == FE_PAGE_PLAN_MOVE)) {
      // When the 2D half has the keys, 80 is kept free at the left instead. With the 3D view as
      // second half, x = 80 + 200 = 280 and the width is again 200.
      x = ActiveView(ctx) == FE_PAGE_2D ? 80 : 0;
      right = 0;
    } else {
      right = 80;
    }
  }
  // The other half takes 200 on its side. A first 3D half with a data window gets 480 - (80 + 200)
  // = 200, without one 280.
  if (ctx->splitWinId[1] == FE_PAGE_3D)
    x += 200;
  else if (ctx->splitWinId[0] == FE_PAGE_3D)
    right += 200;
  const int32_t h = kH - top, w = kW - right - x;
  if (ActiveView(ctx) == FE_PAGE_3D && gSplitCreated) {
    // Size and place of the bottom, right, top and left bars, 3 thick, along the inside of the 3D
    // half. For 200 x 234 at 0, 0 the bottom bar is at y 231 and the right one at x 197.
    const int32_t sizes[4][4] = {{w, 3, x, h + top - 3}, {3, h, x + w - 3, top}, {w, 3, x, top}, {3, h, x, top}};
    for (int32_t i = 0; i < 4; ++i) {
      FE_TRY(WN_WinSetDimension(Separator(i), sizes[i][0], sizes[i][1], &scrfull));
      FE_TRY(WN_WinSetPos(Separator(i), sizes[i][2], sizes[i][3], &scrfull));
    }
  }
  // Comes after the separators, which may have to move to this half although its own geometry is
  // unchanged.
  if (w == gGeometry[0] && h == gGeometry[1] && x == gGeometry[2] && top == gGeometry[3]) return QMX_SUCCESS;
  gGeometry[0] = w;
  gGeometry[1] = h;
  gGeometry[2] = x;
  gGeometry[3] = top;
  if (g3DCreated) {
    FE_TRY(WN_SetFocus(&Win3D, FOCUS_WIDGET, WidgetClass::ChartArea, 0));
    ShuttleRecord shuttle = {0, 0, w, h, 0, 0, 1};
    FE_TRY(wtk_ProcessEvent(&Win3D, TE::SetShuttle, &shuttle, nullptr, nullptr));
    uint16_t *frame = I3D_LockFramebuffer();
    // The drawing context is set up anew on the same frame buffer, as its width and height are
    // those of the window.
    const QMX_Status st = gr_InitGC(&win3D_ch_GC, w, h, reinterpret_cast<uint32_t *>(frame));
    I3D_UnlockFramebuffer();
    FE_TRY(st);
    FE_TRY(WN_SetFocus(&Win3D, FOCUS_WINDOW, 0, 0));
    FE_TRY(WN_WinSetPos(&Win3D, x, top, &scrfull));
    FE_TRY(WN_WinSetDimension(&Win3D, w, h, &scrfull));
    FE_TRY(ShowFrameInWindow());
    FE_TRY(WN_SetFocus(&Win3D, FOCUS_WINDOW, 0, 0));
  }
  // Sizes are rounded up to even numbers: 213 becomes 214, while 214 stays.
  const int32_t rc = I3D_ResizeFramebuffer((w + 1) / 2 * 2, (h + 1) / 2 * 2, 3);
  return rc == 0 ? QMX_SUCCESS : 0x04001090u - (uint32_t)rc;
}

QMX_Status wm_NavWinData3DActivate(FrontEndDB *ctx, int32_t on)
{
  // In a split screen this acts only while the 3D half is the active one. A switch of halves
  // therefore has to close the data before activeHalf changes and open them after it.
  if (!NoSplit(ctx) && ActiveView(ctx) != FE_PAGE_3D) return QMX_SUCCESS;
  if (on) {
    // Without a fix no data window opens, and the call still succeeds.
    if (g3DDataShown == 0 && fe_HasFix(ctx)) {
      g3DDataShown = 1;
      // In a split screen the context also records that the 3D half holds the data window, so the
      // other half can tell.
      if (!NoSplit(ctx)) ctx->route.secondDataPage = FE_PAGE_3D;
      g3DDataKind = RouteCount() > 0 ? 1 : 0;
      FE_TRY(g3DDataKind == 1 ? wm_OpenNavWptData(ctx) : wm_OpenNavGenericData(ctx));
    }
  } else if (g3DDataShown == 1) {
    // Goes by the kind stored at opening, not by the route's present count, which may have changed
    // since.
    FE_TRY(g3DDataKind == 1 ? wm_CloseNavWptData(ctx) : wm_CloseNavGenericData(ctx));
    g3DDataShown = 0;
    g3DDataKind = 0;
    if (!NoSplit(ctx)) ctx->route.secondDataPage = FE_PAGE_NONE;
  }
  return QMX_SUCCESS;
}

void wm_Get3DDataWindow(int32_t *shown, int32_t *kind)
{
  *shown = g3DDataShown;
  *kind = g3DDataKind;
}

QMX_Status wm_MngRouteChange3DWindow(FrontEndDB *ctx, int32_t force)
{
  const int32_t points = RouteCount();
  const bool matches = (g3DDataKind == 1 && points > 0) || (g3DDataKind == 0 && points == 0);
  // With a fitting data window only the target is refreshed, not the points. A caller that changed
  // the points of a non-empty route must pass force, or the view keeps the old ones.
  if (!force && matches) {
    FeRouteTarget target{};
    int32_t index = -1;
    if (points > 0 && ctx->followMode == 2 && fe_GetRouteTarget(&target) == QMX_SUCCESS && target.set == 1)
      index = target.index;
    I3D_SetTargetWaypoint(index);
    return QMX_SUCCESS;
  }
  SendRoute(ctx);
  if (g3DDataShown == 1) {
    // Reopens when the route has gone under the waypoint window, when following starts with a
    // route under the generic one, or when follow mode 1 or 3 finds the waypoint window up.
    const bool reopen = (points == 0 && g3DDataKind == 1) || (ctx->followMode == 2 && g3DDataKind == 0 && points > 0) ||
                        ((ctx->followMode == 1 || ctx->followMode == 3) && g3DDataKind == 1);
    if (reopen) {
      // Closing and opening again makes wm_NavWinData3DActivate choose the kind afresh from the
      // route's count.
      FE_TRY(wm_NavWinData3DActivate(ctx, 0));
      FE_TRY(wm_NavWinData3DActivate(ctx, 1));
    }
  }
  return QMX_SUCCESS;
}

QMX_Status wm_MngFixChange3DWindow(FrontEndDB *ctx)
{
  const bool valid = fe_HasFix(ctx);
  if (ctx->inputStatus == 3 || !valid) {
    I3D_SetFixStatus(0);
    // The data windows go with the fix; the resize at the end then gives their room back to the
    // view.
    FE_TRY(wm_NavWinData3DActivate(ctx, 0));
  } else if (ctx->prevFixState != 4 && ctx->prevFixState != 5) {
    // The fix has just come: the camera starts at the cursor's place; the
    // next data bring the ship's.
    I3D_SetGpsPosition(ctx->cursor.x, ctx->cursor.y);
    GpsCOG(ctx->live.cog);
    I3D_SetFixStatus(1);
    I3D_LinkCameraToGps();
    FE_TRY(wm_NavWinData3DActivate(ctx, 1));
  }
  // The route check may exchange the data window, so the resize has to follow it.
  FE_TRY(wm_MngRouteChange3DWindow(ctx, 0));
  return wm_Resize3DWindow(ctx, 0);
}

// In a split screen splitWinId and activeHalf must be set before this call, since the data window
// and the size are worked out from them. A nonzero linked ties the camera to the ship; otherwise
// it starts at x, y.
QMX_Status wm_Open3DWindow(FrontEndDB *ctx, int32_t x, int32_t y, int32_t linked)
{
  if (!g3DCreated) FE_TRY(wm_Create3DWindow());
  g3DDataShown = g3DDataKind = 0;
  // Comes before the resize, which narrows the view when a data window is open.
  FE_TRY(wm_NavWinData3DActivate(ctx, 1));
  if (ctx->fixBarShown == 1) {
    fe_CloseFixBarWindow();
    fe_ShowFixBarWindow();
  }
  FE_TRY(wm_Resize3DWindow(ctx, 0));
  FE_TRY(WN_WinShowAt(&Win3D, gGeometry[2], gGeometry[3], &scrfull));
  // Status 3 is for the page on its own; in a split screen the caller has already sent the status
  // that fits.
  if (NoSplit(ctx)) SplitStatus(3);
  ConstDB *db = ctx->constDB;
  const int32_t display = (int32_t)fe_GetDispModeFromConstDB();
  const int32_t unit = (int32_t)fe_PCONST_GetDepthUnit(db);
  const int32_t texture = (int32_t)fe_PCONST_Get3DTextureMode(db);
  // Each of these settings must be 1 to 3 to be handed to the view.
  if (display < 1 || display > 3 || unit < 1 || unit > 3 || texture < 1 || texture > 3) return kBadSettings;
  I3D_SetSafety(fe_PCONST_GetSafetyContour(db), display, unit);
  I3D_SetTextureMode(texture);
  // The stored setting uses 2 for shown; the view takes 1 or 0.
  I3D_SetAnnotationsVisible(fe_PCONST_Get3DDisplayStatus(db, 0) == 2 ? 1 : 0);
  I3D_SetNavaidsVisible(fe_PCONST_Get3DDisplayStatus(db, 1) == 2 ? 1 : 0);
  if (linked)
    I3D_LinkCameraToGps();
  else
    I3D_SetCameraStartingPose(x, y, 0);
  I3D_SetFixStatus(fe_HasFix(ctx) ? 1 : 0);
  I3D_SetGpsPosition(ctx->ship.x, ctx->ship.y);
  SendRoute(ctx);
  I3D_Flush();
  // FE_NO_TERRAIN is returned with the page left open; of the view's results only FE_NO_3D_VIEW
  // closes it again.
  const QMX_Status st = I3DStatus(I3D_Start3D(nullptr, 0));
  // The view could not start: the page closes again, the program goes on.
  if (st == FE_NO_3D_VIEW) FE_TRY(wm_Close3DWindow(ctx));
  return st;
}

// The window is only hidden and kept for the next opening. The data windows go first, while
// splitWinId still tells which half is active, so the caller clears the split state afterwards.
QMX_Status wm_Close3DWindow(FrontEndDB *ctx)
{
  FE_TRY(wm_NavWinData3DActivate(ctx, 0));
  I3D_StopMoving();
  I3D_Stop3D();
  if (g3DCreated) FE_TRY(WN_WinHide(&Win3D, &scrfull));
  SplitStatus(2);
  return QMX_SUCCESS;
}

QMX_Status wm_Update3DWindow(void)
{
  const QMX_Status st = wm_Show3DFrame();
  if (qmx_IsFatal(st)) return st;
  // The event is taken as dealt with only when showing the frame did not fail fatally.
  fe_GetFrontendDB()->event = ME_NONE;
  return QMX_SUCCESS;
}

QMX_Status wm_Show3DFrame(void)
{
  FrontEndDB *ctx = fe_GetFrontendDB();
  if (g3DCreated && fe_WindowShown(ctx, FE_PAGE_3D) && WN_WinIsShown(&Win3D)) {
    // From here to the unlock the statuses are chained rather than returned at once: an early
    // return would leave the frame buffer locked.
    I3D_LockFramebuffer();
    QMX_Status st = WN_SetFocus(&Win3D, FOCUS_WIDGET, WidgetClass::ChartArea, 0);
    int32_t mode = 1;
    if (!qmx_IsFatal(st)) st = wtk_ProcessEvent(&Win3D, TE::SetRefreshMode, &mode, nullptr, nullptr);
    if (!qmx_IsFatal(st)) st = wtk_ProcessEvent(&Win3D, TE::Refresh, nullptr, nullptr, &scrfull);
    I3D_UnlockFramebuffer();
    // Refresh mode 1 is meant for this one copy, so 0 is set again even when the copy failed.
    mode = 0;
    wtk_ProcessEvent(&Win3D, TE::SetRefreshMode, &mode, nullptr, nullptr);
    if (qmx_IsFatal(st)) return st;
  }
  // Also told when the window is not shown and nothing was copied; only a fatal copy returns
  // before it.
  I3D_3DWindowUpdated();
  return QMX_SUCCESS;
}

QMX_Status wm_MngKeyboard3DWindow(const FeKeyEvent *key, FrontEndDB *ctx, int32_t step)
{
  if (!fe_WindowInFront(ctx, FE_PAGE_3D)) return FE_NOT_MINE;
  // One or two motion codes for a key, 0 for no second one. Diagonals combine the straight ones:
  // left is 5 and up is 3, so left-up is 5 and 3.
  struct Motion {
    int32_t a, b;
  };
  Motion m = {0, 0};
  switch (key->index) {
  case KI_ZOOM_IN: m = {1, 0}; break;
  case KI_ZOOM_OUT: m = {2, 0}; break;
  case KI_UP: m = {3, 0}; break;
  case KI_DOWN: m = {4, 0}; break;
  case KI_LEFT: m = {5, 0}; break;
  case KI_RIGHT: m = {6, 0}; break;
  case KI_LEFT_UP: m = {5, 3}; break;
  case KI_RIGHT_UP: m = {6, 3}; break;
  case KI_LEFT_DOWN: m = {4, 5}; break;
  case KI_RIGHT_DOWN: m = {4, 6}; break;
  case KI_ENCODER: {
    if (key->state != KEY_PRESSED) return FE_NOT_MINE;
    // Rows go by knobMode, columns by direction: mode 0 with step -1 gives 9, mode 1 with step 2
    // gives 12. The size of the step does not count, so an event moves the camera once.
    static const int32_t kSteps[3][2] = {{9, 10}, {11, 12}, {7, 8}};
    I3D_StepMoveCamera(kSteps[knobMode][step < 0 ? 0 : 1]);
    return QMX_SUCCESS;
  }
  case KI_KNOB:
    if (key->state != KEY_PRESSED) return FE_NOT_MINE;
    // Cycles 0, 1, 2 and back to 0, changing what the encoder moves.
    knobMode = (knobMode + 1) % 3;
    return QMX_SUCCESS;
  case KI_PAGE:
    // Taken on release, and only when input status and fix state allow it; otherwise the key is
    // left to the rest of the chain.
    if (key->state != KEY_RELEASED || ctx->inputStatus == 3 || ctx->fixState == 6) return FE_NOT_MINE;
    I3D_LinkCameraToGps();
    return QMX_SUCCESS;
  default: return FE_NOT_MINE;
  }
  // A motion runs from the press until an event with another state. Both codes of a diagonal are
  // stopped, or the camera would go on moving in one direction.
  if (key->state == KEY_PRESSED) {
    I3D_StartMoveCamera(m.a);
    if (m.b) I3D_StartMoveCamera(m.b);
  } else {
    I3D_StopMoveCamera(m.a);
    if (m.b) I3D_StopMoveCamera(m.b);
  }
  return QMX_SUCCESS;
}

QMX_Status wm_MngNewData3DWindow(FrontEndDB *ctx)
{
  if (ctx->inputStatus == 3 || ctx->fixState < 1 || ctx->fixState > 5) return 0x14000192u;
  if (fe_HasFix(ctx)) {
    I3D_SetGpsPosition(ctx->ship.x, ctx->ship.y);
    GpsCOG(ctx->live.cog);
  }
  // The view has its new position by now; this status only says that no data window was there to
  // update.
  if (g3DDataShown == 0) return 0x14000192u;
  if (g3DDataKind == 1) {
    FE_TRY(wm_UpdateNavWptData(ctx, 1));
    return fe_UpdateNavArrWindow(ctx);
  }
  return wm_UpdateNavGenericData(ctx, 1);
}

// ---- Split screens ---------------------------------------------------------------------

QMX_Status wm_CreateSplitWindow(void)
{
  for (int32_t i = 0; i < 4; ++i) {
    *Separator(i) = ToolkitWindow{};
    FE_TRY(WN_WinCreate(Separator(i), &kSplitInfo[i]));
  }
  // The horizontal bars are created 400 wide and cut to 200, the width of a half.
  FE_TRY(WN_WinSetDimension(&winSPLIT1, 200, 3, &scrfull));
  FE_TRY(WN_WinSetDimension(&winSPLIT3, 200, 3, &scrfull));
  gSplitCreated = true;
  return QMX_SUCCESS;
}

QMX_Status wm_OpenSplitWindow(FrontEndDB *ctx, int32_t page)
{
  if (!gSplitCreated) FE_TRY(wm_CreateSplitWindow());
  if (page == FE_PAGE_SPLIT_2D3D || page == FE_PAGE_SPLIT_2DFF || page == FE_PAGE_SPLIT_3DFF) {
    // Checked before the context is changed, so a refusal leaves the split state as it was.
    if (ctx->status != FE_ST_PLAN && ctx->status != FE_ST_NAVIGATION) return kWrongStatus;
    if (page == FE_PAGE_SPLIT_2D3D) {
      ctx->splitWinId[0] = FE_PAGE_2D;
      ctx->splitWinId[1] = FE_PAGE_3D;
      // Status 1 means the other half has the keys, 0 the 3D half. Here the 2D half starts as the
      // active one.
      SplitStatus(1);
    } else if (page == FE_PAGE_SPLIT_2DFF) {
      ctx->splitWinId[0] = FE_PAGE_2D;
      ctx->splitWinId[1] = FE_PAGE_FISHFINDER;
    } else {
      ctx->splitWinId[0] = FE_PAGE_3D;
      ctx->splitWinId[1] = FE_PAGE_FISHFINDER;
      SplitStatus(0);
    }
    // Set before the halves open, because their data windows and sizes depend on the active half.
    ctx->activeHalf = 0;
    if (page != FE_PAGE_SPLIT_3DFF) {
      if (ctx->status == FE_ST_PLAN) {
        FE_TRY(fe_OpenPlanWindow(ctx, FE_PAGE_PLANNING_BASE));
      } else {
        FE_TRY(fe_OpenNavPage(ctx, FE_PAGE_NAVIGATION));
      }
      FE_TRY(fe_ChooseCorrectView(ctx, 1));
      FE_TRY(fe_DisableCoordsWindows(ctx));
    }
    if (page != FE_PAGE_SPLIT_2DFF) {
      // In navigation the camera follows the ship; in the plan status it starts at the cursor.
      const bool nav = ctx->status == FE_ST_NAVIGATION;
      FE_TRY(wm_Open3DWindow(ctx, ctx->cursor.x, ctx->cursor.y, nav ? 1 : 0));
    }
    if (page != FE_PAGE_SPLIT_2D3D) {
      wm_OpenFFWindow(ctx, ctx->route.secondDataPage == FE_PAGE_NONE ? 1 : 0);
      // If still no data window is open after the fishfinder, a 3D first half is measured again
      // and can take the wider 280.
      if (ctx->route.secondDataPage == FE_PAGE_NONE && ctx->splitWinId[0] == FE_PAGE_3D)
        FE_TRY(wm_Resize3DWindow(ctx, 0));
    }
  } else {
    ctx->activeHalf = 0;
  }
  for (int32_t i = 0; i < 4; ++i) FE_TRY(WN_WinShowAt(Separator(i), -1, -1, &scrfull));
  return QMX_SUCCESS;
}

QMX_Status wm_CloseSplitWindow(FrontEndDB *ctx)
{
  bool had2D = false;
  for (int32_t half = 0; half < 2; ++half) {
    const int32_t view = ctx->splitWinId[half];
    if (view == FE_PAGE_3D) {
      FE_TRY(wm_Close3DWindow(ctx));
    } else if (view == FE_PAGE_FISHFINDER) {
      FE_TRY(wm_CloseFFWindow());
    } else if (view == FE_PAGE_2D) {
      // Only noted here: the 2D half is put in order after the loop, once the other windows are
      // gone.
      had2D = true;
    }
  }
  if (had2D) {
    if (ctx->status == FE_ST_PLAN) {
      FE_TRY(fe_ClosePlanWindow(ctx));
    } else if (ctx->route.secondDataPage == FE_PAGE_NAVIGATION) {
      FE_TRY(fe_CloseNavPage(ctx, 0));
    } else {
      FE_TRY(fe_DisplayRangeOVZ(nullptr, 0));
    }
    FE_TRY(fe_ChooseCorrectView(ctx, 1));
  }
  if (gSplitCreated) {
    // Same places as in kSplitInit; wm_Resize3DWindow may have moved the bars.
    static const int32_t kHome[4][2] = {{0, 231}, {197, 0}, {0, 0}, {0, 0}};
    for (int32_t i = 0; i < 4; ++i) {
      FE_TRY(WN_WinHide(Separator(i), &scrfull));
      FE_TRY(WN_WinSetPos(Separator(i), kHome[i][0], kHome[i][1], &scrfull));
    }
  }
  // Cleared last, since closing the 3D half above still reads the halves and the active one.
  ctx->activeHalf = 0;
  ctx->route.secondDataPage = FE_PAGE_NONE;
  ctx->splitWinId[0] = ctx->splitWinId[1] = FE_PAGE_NONE;
  return QMX_SUCCESS;
}

// Long PAGE in a split screen: the keys go to the other half. The half that
// loses them steps back (its data windows go, the 2D half leaves the plan
// status when it can), the other one comes forward with its own.
QMX_Status wm_SwitchSplitWindow(FrontEndDB *ctx)
{
  // Any value but 1 counts as the first half, so the two indexes stay 0 and 1.
  const int32_t from = ctx->activeHalf == 1 ? 1 : 0, to = 1 - from;
  const int32_t losing = ctx->splitWinId[from], gaining = ctx->splitWinId[to];

  // The losing half steps back while activeHalf still names it; wm_NavWinData3DActivate would
  // otherwise do nothing.
  if (losing == FE_PAGE_3D) {
    FE_TRY(wm_NavWinData3DActivate(ctx, 0));
    if (ctx->status == FE_ST_NAVIGATION) I3D_LinkCameraToGps();
    SplitStatus(1);
  } else if (losing == FE_PAGE_FISHFINDER) {
    FE_TRY(ff_CloseFishFinderView());
    FFI_SetSplitScreenStatus(1);
  } else if (losing == FE_PAGE_2D) {
    if (ctx->status == FE_ST_PLAN) {
      if (ctx->routeEditState != 1) FE_TRY(fe_PrepareForRouteEditAbort(ctx));
      // Looks at the state again, as the preparation before it may have changed it.
      if (ctx->routeEditState == 7 || ctx->routeEditState == 8) FE_TRY(fe_ProcessRouteEditAbort(ctx));
      FE_TRY(Details_Close());
      FE_TRY(ObjInfo_Close());
      int32_t reopened = 0;
      FE_TRY(fe_JumpToNavStatus(ctx, &reopened));
      // The jump may leave the status at plan, so it is read again to close the page that is
      // really open.
      if (ctx->status == FE_ST_PLAN) {
        FE_TRY(fe_ClosePlanWindow(ctx));
      } else if (ctx->route.secondDataPage != FE_PAGE_NONE) {
        FE_TRY(fe_CloseNavPage(ctx, 0));
      }
    } else if (ctx->status == FE_ST_NAVIGATION && ctx->route.secondDataPage != FE_PAGE_NONE) {
      FE_TRY(fe_CloseNavPage(ctx, 0));
    }
    FE_TRY(fe_DisplayRangeOVZ(nullptr, 1));
    FE_TRY(I2D_SetSplitScreenStatus(1));
  }

  ctx->activeHalf = to;
  if (gaining == FE_PAGE_3D) {
    SplitStatus(0);
    FE_TRY(wm_NavWinData3DActivate(ctx, 1));
    // The 3D half opened no data window, for instance without a fix, so the fishfinder that just
    // gave up its own gets it back.
    if (ctx->route.secondDataPage == FE_PAGE_NONE && losing == FE_PAGE_FISHFINDER) {
      FE_TRY(ff_OpenFishFinderView(ctx));
      FE_TRY(wm_ResizeFFWindow(ctx, 0));
    }
    FE_TRY(wm_Resize3DWindow(ctx, 0));
  } else if (gaining == FE_PAGE_FISHFINDER) {
    FFI_SetSplitScreenStatus(0);
    FE_TRY(ff_OpenFishFinderView(ctx));
    FE_TRY(wm_ResizeFFWindow(ctx, 0));
  } else if (gaining == FE_PAGE_2D) {
    FE_TRY(I2D_SetSplitScreenStatus(0));
    if (ctx->status == FE_ST_PLAN) {
      FE_TRY(fe_OpenPlanWindow(ctx, FE_PAGE_PLANNING_BASE));
    } else if (ctx->status == FE_ST_NAVIGATION) {
      FE_TRY(fe_OpenNavPage(ctx, FE_PAGE_NAVIGATION));
    }
  }
  return QMX_SUCCESS;
}

// A fix change in a split screen with a 3D half: a fishfinder beside it
// gives up its data windows while the 3D half takes or drops its own, and
// gets them back when the 3D half has none.
QMX_Status wm_MngFixChangeSplitWindow(FrontEndDB *ctx)
{
  // Expects one of the halves to be the 3D view and picks the one beside it.
  const int32_t other = ctx->splitWinId[0] == FE_PAGE_3D ? ctx->splitWinId[1] : ctx->splitWinId[0];
  const bool fishfinder = other == FE_PAGE_FISHFINDER;
  if (fishfinder && ctx->route.secondDataPage == FE_PAGE_FISHFINDER) FE_TRY(ff_CloseFishFinderView());
  FE_TRY(wm_MngFixChange3DWindow(ctx));
  // Tested after the 3D half had its turn: the fishfinder takes the data place only if it was left
  // free, and the 3D half is then sized to match.
  if (fishfinder && ctx->route.secondDataPage == FE_PAGE_NONE) {
    FE_TRY(ff_OpenFishFinderView(ctx));
    FE_TRY(wm_Resize3DWindow(ctx, 0));
  }
  return QMX_SUCCESS;
}

// ---- Standard window -------------------------------------------------------------------

// The four small parts (32 x 25): part 1 the zoom hint, part 3 the mark of
// position calibration; parts 0 and 2 are kept empty.
ToolkitWindow NavSTW0WD, NavSTW1WD, NavSTW2WD, NavSTW3WD;

namespace {

// A part's bit is 1 shifted by its number: part 1 has 2, part 3 has 8, so nStat is 10 with both
// shown.
enum : int32_t { kPartW = 32, kPartH = 25, kPart1Bit = 2, kPart3Bit = 8 };
constexpr uint16_t kPartPaper = 0xFFFF, kPartInk = 0x0000;
uint32_t partPixels[4][kPartW * kPartH / 2];
const WinInit kPartInit = {
    0, 0, kPartW, kPartH, 2, 0,
    0, 0, 0,      0,      0, {kPartPaper, kPartPaper, kPartPaper, kPartInk, kPartInk, kPartInk, kPartInk, kPartInk}};
const LangLabelInitRecord kPartLabels[2] = {
    {{2, 6, kPartW - 4, 11, 0x300000, kPartPaper, kPartInk}, 2, 1, 1, 0, 740},
    {{2, 6, kPartW - 4, 11, 0x300000, kPartPaper, kPartInk}, 2, 1, 1, 0, 741},
};
WidgetHandle partHandles[2];
LabelObject partObjects[2];
const WindowInfo kPartInfo[4] = {
    {{}, partPixels[0], &kPartInit, {}, {}, {}},
    {{0, 1},
     partPixels[1],
     &kPartInit,
     {nullptr, &kPartLabels[0]},
     {nullptr, &partHandles[0]},
     {nullptr, &partObjects[0]}},
    {{}, partPixels[2], &kPartInit, {}, {}, {}},
    {{0, 1},
     partPixels[3],
     &kPartInit,
     {nullptr, &kPartLabels[1]},
     {nullptr, &partHandles[1]},
     {nullptr, &partObjects[1]}},
};
bool gPartsCreated = false;
int32_t nStat = 0;
int32_t posX1 = 0, posY1 = 0, posX2 = 32, posY2 = 0, posX3 = 64, posY3 = 0;

QMX_Status ClosePart(ToolkitWindow *w, int32_t bit)
{
  // A part that is not shown is left alone, so closing twice does no harm.
  if ((nStat & bit) == 0) return QMX_SUCCESS;
  nStat &= ~bit;
  return WN_WinHide(w, &scrfull);
}

// Parts 1 and 3 closed; the y of every part against the top edge or under
// the fix bar; part 3 opened while position calibration is on.
QMX_Status PlaceParts(FrontEndDB *ctx, int32_t x1, int32_t x23)
{
  // Both parts are closed first, because a new position is used only when a part is shown again.
  // The callers open what they need afterwards.
  FE_TRY(ClosePart(&NavSTW1WD, kPart1Bit));
  FE_TRY(ClosePart(&NavSTW3WD, kPart3Bit));
  posX1 = x1;
  posX2 = posX3 = x23;
  posY1 = posY2 = posY3 = ctx->fixBarShown == 1 ? 20 : 0;
  return QMX_SUCCESS;
}

QMX_Status CalibrationPart(FrontEndDB *ctx)
{
  const CDBCalib *calib = ctx->constDB != nullptr ? fe_PCONST_GetCalibDataPtr(ctx->constDB) : nullptr;
  // Leaves part 3 closed without settings or calibration data or when calibration is not 2, and
  // does not show it a second time.
  if (calib == nullptr || fe_PCALIB_GetCalibOnOff(calib) != 2 || (nStat & kPart3Bit) != 0) return QMX_SUCCESS;
  FE_TRY(WN_WinShowAt(&NavSTW3WD, posX3, posY3, &scrfull));
  nStat |= kPart3Bit;
  return QMX_SUCCESS;
}

}  // namespace

QMX_Status wm_STWND_Create(void)
{
  ToolkitWindow *parts[4] = {&NavSTW0WD, &NavSTW1WD, &NavSTW2WD, &NavSTW3WD};
  for (int32_t i = 0; i < 4; ++i) {
    *parts[i] = ToolkitWindow{};
    FE_TRY(WN_WinCreate(parts[i], &kPartInfo[i]));
  }
  nStat = 0;
  gPartsCreated = true;
  return QMX_SUCCESS;
}

QMX_Status wm_winZHide(FrontEndDB *ctx)
{
  if (!gPartsCreated) FE_TRY(wm_STWND_Create());
  // With part 1 gone, part 3 moves to the left edge at x 0.
  FE_TRY(PlaceParts(ctx, posX1, 0));
  return CalibrationPart(ctx);
}

QMX_Status wm_winZShow(FrontEndDB *ctx)
{
  if (!gPartsCreated) FE_TRY(wm_STWND_Create());
  // Part 1 stands at x 0 and is 32 wide, so part 3 goes beside it at x 32.
  FE_TRY(PlaceParts(ctx, 0, 32));
  FE_TRY(WN_WinShowAt(&NavSTW1WD, posX1, posY1, &scrfull));
  nStat |= kPart1Bit;
  return CalibrationPart(ctx);
}

// Can take part 1 away but does not bring it up; wm_winZShow does that.
QMX_Status wm_STWND_Update(FrontEndDB *ctx)
{
  int32_t available = 0;
  if (IsNextOvzAvailable(&available) == QMX_SUCCESS && (nStat & kPart1Bit) != 0) return wm_winZHide(ctx);
  return QMX_SUCCESS;
}

int32_t wm_STWND_PartsShown(void) { return nStat; }

// Opens without part 1, and with part 3 only if calibration is on.
QMX_Status wm_STWNDOpen(FrontEndDB *ctx)
{
  FE_TRY(fe_SetSTWDisplayConfig(ctx));
  FE_TRY(wm_winZHide(ctx));
  FE_TRY(fe_ShuttleRescaling(ctx, 0, 0, 0, 0));
  FE_TRY(fe_InitializeAutoTrackPage());
  gStdWinOpened = 1;
  return QMX_SUCCESS;
}

// The display configuration set at opening is not restored here; fe_ResetSTWDisplayConfig does
// that.
QMX_Status wm_STWNDClose(void)
{
  if (gPartsCreated) {
    FE_TRY(ClosePart(&NavSTW1WD, kPart1Bit));
    FE_TRY(ClosePart(&NavSTW3WD, kPart3Bit));
  }
  gStdWinOpened = 0;
  return fe_InitializeAutoTrackPage();
}
