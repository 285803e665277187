// The fishfinder page: its window bound to the engine's image, the data
// windows, the layouts of split screen, the merge notice, the cursor keys,
// and what the front end does when the sonar fails.
#include "fishfinder/ff_page.h"

#include <cmath>
#include <initializer_list>

#include "chartdraw/task/drch_split.h"
#include "fishfinder/engine/ff_engine.h"
#include "fishfinder/ff_services.h"
#include "fishfinder/ff_settings.h"
#include "fishfinder/ff_setup_services.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/fe_upcalls.h"
#include "frontend/pages/fe_page_windows.h"
#include "frontend/pages/fe_pages.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/status/fe_status.h"
#include "frontend/status/fe_status_services.h"
#include "frontend/task/fe_ctx_flags.h"
#include "frontend/task/fe_ctx_follow.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_windows.h"
#include "gui/gui.h"
#include "kernel/devices/sys_log.h"
#include "kernel/tasks/qmx.h"
#include "kernel/tasks/qmx_event.h"
#include "kernel/tasks/qmx_queue.h"
#include "menus/datawindows/mm_datawin_internal.h"
#include "menus/datawindows/mm_depth_graph.h"
#include "menus/pages/wm_sailing.h"

namespace {

namespace TE = ToolkitEvent;

// Shows the sonar engine's picture in a toolkit window and keeps the two in step while the page is
// started, opened, resized, split and closed. wm_CreateFFWindow has to succeed first: it starts
// the engine, sends the stored settings and builds the window that wm_OpenFFWindow and
// wm_ShowFFFrame need. The engine's drawing thread writes the image that the window copies, so
// copying is done under the screen bitmap lock. gFFWindowStatus and gGeometry carry the page's
// state from call to call. Settings travel the other way, from the settings fields to the engine,
// in fe_sendRestoreFFsettings.
constexpr int32_t kScreenW = 480, kScreenH = 234;
constexpr int32_t kImageW = 400, kImageH = 234;
// The data column takes 80 of the 480 pixels, which leaves 400 for pictures; a split gives each
// half 200 of them.
constexpr int32_t kColumn = 80, kHalf = 200;
constexpr int32_t kFixBarHeight = 20;
// Sent together with ping mode 0 at start, on restore and on closing; wm_OpenFFWindow then applies
// the user's own ping setting.
constexpr int32_t kPingRateWhenNotOnScreen = 50;
constexpr int32_t kFont = 3, kBigFont = 5;

// Language strings of the mode labels.
enum : int32_t {
  kTxtAutoRange = 730,
  kTxtShiftRange = 731,
  kTxtManualRange = 734,
  kTxtAutoSens = 735,
  kTxtManualSens = 736,
  kTxtDepth = 829,
  kTxtTemp = 830,
};

// Returns from the enclosing function on a fatal status and drops any other. Because it returns at
// once, it must not be used between FFI_LockScreenBitmap and FFI_UnLockScreenBitmap, or the lock
// would stay held.
#define FF_TRY(call)                  \
  do {                                \
    QMX_Status st_ = (call);          \
    if (qmx_IsFatal(st_)) return st_; \
  } while (0)

struct alignas(16) AreaObject {
  unsigned char bytes[512];
};
const WinInit kWinFFInit = {0, 0, kImageW, kImageH, 0, 0, 0, 0, 0, 0, 0, {}};
const ChartAreaInitRecord kWinFFArea = {{0, 0, kScreenW, kScreenH, 0, 0, 0}, 0, 0, 0, 0, 0, 0};
// Two 16-bit pixels share one 32-bit word, with an odd width rounded up: (480 + 1) / 2 = 240 words
// a row, times 234 rows, is 56160 words.
uint32_t winFFPixels[(kScreenW + 1) / 2 * kScreenH];
WidgetHandle winFFHandle;
AreaObject winFFObject;
const WindowInfo WinFFWNInfo =
    wtk_ChartAreaWindowInfo(winFFPixels, &kWinFFInit, &kWinFFArea, &winFFHandle, &winFFObject);
ToolkitWindow WinFF;
GrContext winFF_ch_GC;
// Set as the last step of wm_CreateFFWindow, so a window that failed half way is never opened,
// resized or refreshed.
bool gCreated = false;
int32_t gGeometry[4] = {kImageW, kImageH, 0, 0};  // width, height, x, y

// Item positions are relative to their data window, not to the screen: a label at x 4 and 72 wide
// ends at 76, inside the 80-pixel column.
constexpr MdwItem L(int32_t x, int32_t y, int32_t w, int32_t h, int32_t font, int32_t id)
{
  return MdwItem{x, y, w, h, font, id, 0, 0};
}
constexpr MdwItem F(int32_t x, int32_t y, int32_t w, int32_t h, int32_t font, int32_t format)
{
  return MdwItem{x, y, w, h, font, format, 3, 1};
}
constexpr MdwItem A(int32_t x, int32_t y, int32_t w, int32_t h) { return MdwItem{x, y, w, h, 0, 0, 0, 0}; }

// The mode labels and the gain bar, over the depth and temperature; the
// VMG/SOG window closes the column of 80 pixels at the bottom.
constexpr int32_t kGainArea = 0;

// The range test has to come first, since activeHalf is used as an index and may lie outside 0 to
// 1 when no half is active.
bool NotSplit(const FrontEndDB *ctx)
{
  const FeCtxWindows *wins = fe_CtxWindows(ctx);
  return !(wins->activeHalf >= 0 && wins->activeHalf <= 1) || wins->splitWinId[wins->activeHalf] == FE_PAGE_NONE;
}

// An activeHalf outside 0 to 1 gives FE_PAGE_NONE, the same answer as an active half that holds no
// page.
int32_t ActivePane(const FrontEndDB *ctx)
{
  const FeCtxWindows *wins = fe_CtxWindows(ctx);
  return wins->activeHalf >= 0 && wins->activeHalf <= 1 ? wins->splitWinId[wins->activeHalf] : FE_PAGE_NONE;
}

// The order must match the rows of seps in wm_ResizeFFWindow. The index is not checked and has to
// be 0 to 3.
ToolkitWindow *Separator(int32_t i)
{
  static ToolkitWindow *const kSeps[4] = {&winSPLIT1, &winSPLIT2, &winSPLIT3, &winSPLIT4};
  return kSeps[i];
}

// The context bound to the engine's image, at width x height.
QMX_Status BindImage(int32_t width, int32_t height)
{
  uint16_t *pixels = FFI_LockScreenBitmap();
  // A null image leaves the context as it was and counts as success. The address is fetched and
  // used under the lock because a resize can replace the image.
  const QMX_Status st =
      pixels != nullptr ? gr_InitGC(&winFF_ch_GC, width, height, reinterpret_cast<uint32_t *>(pixels)) : QMX_SUCCESS;
  FFI_UnLockScreenBitmap();
  return st;
}

// The chart area shown in its window (its own context, the image, copied
// in): only then does a refresh copy the image through the window. Made at
// the start and again after every change of the window's size, which
// leaves its areas undrawn.
QMX_Status ShowImageInWindow(void)
{
  FFI_LockScreenBitmap();
  // The status is kept until the lock is released; returning straight from the call would leave
  // the drawing thread shut out.
  const QMX_Status st = WN_CAShowPicture(&WinFF, 0, &scrfull);
  FFI_UnLockScreenBitmap();
  return st;
}

// Null while there is no front-end context or it has no settings database yet; callers have to
// test for it.
ConstDB *Settings(void)
{
  FrontEndDB *ctx = fe_GetFrontendDB();
  return ctx != nullptr ? fe_CtxHeader(ctx)->constDB : nullptr;
}

int32_t Field(uint32_t field) { return ff_GetField(fe_GetFrontendDB(), field); }

// Reports an engine result and carries on, so one refused setting does not stop those after it.
void Ff(uint32_t result) { Handle_FF_Error(result); }

// The calibration notice due when the page opens, 0 none.
int32_t CalibrationNotice(const FrontEndDB *ctx)
{
  // No notice is given during a simulation, nor once IsShown has been set by an earlier opening.
  if (ff_GetField(ctx, FFDB_SIMULATION_OFF) != 1 || IsShown != 0) return 0;
  const bool keelApplied = ff_GetDouble(ctx, FFDB_KEEL_OFFSET) != 0.0 && ff_GetField(ctx, FFDB_KEEL_MODE) == 0;
  const bool tempPending = ff_GetDouble(ctx, FFDB_TEMP_OFFSET) != 0.0 && ff_GetField(ctx, FFDB_TEMP_OFFSET_OFF) == 0;
  // With a keel offset of 0.5 in keel mode 0, the answer is 92 if a temperature offset is also in
  // force and 90 if not. A temperature offset with keel mode 1 gives 91.
  if (keelApplied) return tempPending ? 92 : 90;
  if (ff_GetField(ctx, FFDB_KEEL_MODE) == 1 && tempPending) return 91;
  return 0;
}

}  // namespace

// Sits directly under WindDepTempWD, which ends at 106. The order of the two labels is fixed by
// ff_UpdateModeInfo, which uses 0 for the range and 1 for the sensitivity; the one area, 40 by 8,
// holds the gain bar.
MmDataWin ModeInfoWindowWD({"ModeInfoWindowWD",
                            400,
                            106,
                            80,
                            50,
                            {L(4, 32, 72, 14, kFont, kTxtAutoRange), L(4, 16, 72, 14, kFont, kTxtAutoSens)},
                            {},
                            {},
                            {A(20, 4, 40, 8)},
                            {}});
// Depth is the first number field and temperature the second, matching the 0 and 1 that
// ff_UpdateFishFinderView passes to the update calls.
MmDataWin WindDepTempWD({"WindDepTempWD",
                         400,
                         0,
                         80,
                         106,
                         {L(4, 88, 72, 14, kFont, kTxtDepth), L(56, 64, 22, 22, kFont, 50),
                          L(4, 40, 72, 14, kFont, kTxtTemp)},
                         {L(44, 16, 8, 13, 2, 35), L(52, 10, 12, 19, kFont, 58)},
                         {F(2, 64, 54, 22, kBigFont, 17), F(2, 10, 42, 20, kFont, 18)},
                         {},
                         {}});

// Entry 0 is 1 while the data windows are open, entry 1 while the page itself is open. The two
// differ when the page is opened without its data view.
int32_t gFFWindowStatus[2] = {0, 0};
// The gain last drawn in the bar; -1 makes the first update draw it.
int32_t PrevSens = -1;
int32_t IsShown = 0;
// wm_CreateFFWindow starts the engine through this pointer, so a function assigned here before
// that call is started instead.
uint32_t (*wm_FFInit)(int32_t, int32_t, uint32_t, const char *) = FFI_Init;

// ---- Engine failures -----------------------------------------------------------------

QMX_Status ff_DropFishfinder(FrontEndDB *ctx)
{
  // Reached from the alarm queue when the sonar is lost, and directly from feFFError(4) while
  // FFI_Init is still running. A missing context or settings database therefore counts as nothing
  // to do.
  if (ctx == nullptr) return QMX_SUCCESS;
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  if (hdr->constDB == nullptr) return QMX_SUCCESS;
  FF_TRY(ff_CheckForDepthTempSources(ctx));
  FF_TRY(fe_InitSelectionInfo(ctx));
  FF_TRY(fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_SELECTION_IN_TRANSITION, 0));
  // A fishfinder page on screen gives way to the chart's own screen, as
  // the page selection would open it: the chart over the whole width with
  // its page of data windows and its range, drawn again at once.
  const int32_t page = wins->navWinId;
  const bool onScreen = page == FE_PAGE_FISHFINDER || page == FE_PAGE_SPLIT_2DFF || page == FE_PAGE_SPLIT_3DFF;
  // In other states the sources and the selection have been brought up to date and the visible
  // page is left alone.
  if (!onScreen || (hdr->status != FE_ST_PLAN && hdr->status != FE_ST_NAVIGATION)) return QMX_SUCCESS;
  // The close request goes out while navWinId still names the fishfinder page; it is overwritten
  // afterwards, before the open request.
  FF_TRY(fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_NAV_PAGE_CLOSE, 0));
  if (hdr->status == FE_ST_NAVIGATION) {
    wins->navWinId = fe_CtxFlags(ctx)->stdWinMode == 1 ? FE_PAGE_STANDARD : FE_PAGE_NAVIGATION;
    FF_TRY(fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_NAV_PAGE_OPEN, 0));
  } else {
    FF_TRY(fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_PLAN_PAGE_OPEN, FE_PAGE_PLANNING_BASE));
  }
  return fe_ChooseCorrectView(ctx, 1);
}

QMX_Status ff_EngineAlarmCoding(FrontEndDB *ctx, const AlarmMsg *message, int32_t *event)
{
  *event = ME_NONE;
  // The event has already been set to ME_NONE, so messages in another state are passed over
  // without starting anything.
  if (message->state != 1) return QMX_SUCCESS;
  if (message->code == FF_ALARM_SONAR_LOST) {
    // The page is taken off the screen before alarm 86 is shown; a fatal failure there returns
    // without the alarm.
    FF_TRY(ff_DropFishfinder(ctx));
    return fe_SetAlarmToShow(86);
  }
  const int32_t id = static_cast<int32_t>(message->data[0]);
  // feFFAlarm posts these numbers in data[0]: kind 1, shallow water, arrives as 96. Anything
  // outside 95 to 97 is ignored with success.
  if (message->code == FF_ALARM_RAISE && id >= 95 && id <= 97) return fe_SetAlarmToShow(id);
  return QMX_SUCCESS;
}

// ---- The window ----------------------------------------------------------------------

QMX_Status wm_CreateFFWindow(void)
{
  // There are two ways to end without a fishfinder: a result other than FFI_OK, and FFI_OK with
  // the engine still not initialised because no sonar answered.
  const uint32_t started = wm_FFInit(kImageW, kImageH, FF_MODE_SERIAL, "/dev/ttySAC2");
  gFFWindowStatus[1] = 0;
  ConstDB *db = Settings();
  if (started != FFI_OK) {
    // An engine half started (a thread it could not make) is no fishfinder.
    if (FFI_IsInitialized()) FFI_Shutdown();
    ff_EngineHalt();
    sys_Log(SYS_LOG_ERROR, "fishfinder: the engine did not start (0x%X); the fishfinder is left out", started);
  }
  if (!FFI_IsInitialized()) {
    // No sonar answered: the engine's threads are stopped and joined.
    ff_EngineHalt();
    // Window status 2 marks the page as left out and 1 as available. Success is returned so that
    // the rest of the front end starts without a sonar.
    if (db != nullptr) fe_PCONST_SetWindowStatus(db, FE_PAGE_FISHFINDER, 2);
    return QMX_SUCCESS;
  }
  FF_TRY(fe_SetAlarmToShow(87));
  if (db != nullptr) fe_PCONST_SetWindowStatus(db, FE_PAGE_FISHFINDER, 1);
  fe_sendRestoreFFsettings();
  // The restore returns early without a settings database or during a critical error, so the
  // resting ping mode and rate are set here too, before the I/O starts.
  Ff(FFI_SetPingMode(0));
  Ff(FFI_SetPingRate(kPingRateWhenNotOnScreen));
  Ff(FFI_StartIO());
  FF_TRY(mdw_Create(&ModeInfoWindowWD));
  FF_TRY(mdw_Create(&WindDepTempWD));
  WinFF = ToolkitWindow{};
  FF_TRY(wtk_ProcessEvent(&WinFF, TE::Init, const_cast<WindowInfo *>(&WinFFWNInfo), nullptr, nullptr));
  // The context needs the engine's image before it is attached. The chart area holds the focus for
  // the attach, refresh mode and shuttle events, and the window gets it back afterwards.
  FF_TRY(BindImage(kImageW, kImageH));
  FF_TRY(WN_SetFocus(&WinFF, FOCUS_WIDGET, WidgetClass::ChartArea, 0));
  FF_TRY(wtk_ProcessEvent(&WinFF, TE::AttachGC, &winFF_ch_GC, nullptr, nullptr));
  // Mode 0 is the resting state; wm_ShowFFFrame switches to 1 for the length of one refresh.
  int32_t mode = 0;
  FF_TRY(wtk_ProcessEvent(&WinFF, TE::SetRefreshMode, &mode, nullptr, nullptr));
  ShuttleRecord shuttle = {0, 0, kImageW, kImageH, 0, 0, 1};
  FF_TRY(wtk_ProcessEvent(&WinFF, TE::SetShuttle, &shuttle, nullptr, nullptr));
  FF_TRY(ShowImageInWindow());
  FF_TRY(WN_SetFocus(&WinFF, FOCUS_WINDOW, 0, 0));
  FF_TRY(wtk_ProcessEvent(&WinFF, TE::GetGCControl, nullptr, nullptr, nullptr));
  gGeometry[0] = kImageW;
  gGeometry[1] = kImageH;
  gGeometry[2] = gGeometry[3] = 0;
  gCreated = true;
  return QMX_SUCCESS;
}

// I/O and drawing are stopped before the engine is shut down. Ff returns nothing, so a failing
// stop does not keep the shutdown from running.
void wm_ShutdownFF(void)
{
  if (!FFI_IsInitialized()) return;
  Ff(FFI_StopIO());
  Ff(FFI_StopDraw());
  Ff(FFI_Shutdown());
}

void wm_GetFFGeometry(int32_t out[4])
{
  for (int32_t i = 0; i < 4; ++i) out[i] = gGeometry[i];
}

// Works out the free rectangle, frames the active pane, and then moves the window, resizes the
// image and binds the context again, in that order. A positive rightMargin is taken as it is; 0 or
// less lets the data column decide.
QMX_Status wm_ResizeFFWindow(FrontEndDB *ctx, int32_t rightMargin)
{
  const FeCtxWindows *wins = fe_CtxWindows(ctx);
  if (!FFI_IsInitialized()) return FF_NOT_INITIALISED;
  // With the fix bar shown the picture starts at 20 and is 234 - 20 = 214 high.
  const int32_t top = wins->fixBarShown == 1 ? kFixBarHeight : 0;
  const int32_t height = kScreenH - top;
  int32_t left = 0, right = kColumn;
  if (rightMargin > 0) {
    right = rightMargin;
  } else {
    const int32_t side = fe_CtxFollow(ctx)->route.secondDataPage;
    // With the data windows closed and no other page using the column, the picture may take its 80
    // pixels too. Beside an active 2D pane the margin moves to the left side instead.
    if (gFFWindowStatus[0] == 0 && (side == FE_PAGE_NONE || side == FE_PAGE_PLAN_INSERT || side == FE_PAGE_PLAN_MOVE)) {
      right = 0;
      left = ActivePane(ctx) == FE_PAGE_2D ? kColumn : 0;
    }
  }
  // With the data column kept, half 1 gives left 200 and right 80, half 0 gives left 0 and right
  // 280; both leave a width of 480 - 280 = 200.
  if (wins->splitWinId[1] == FE_PAGE_FISHFINDER)
    left += kHalf;
  else if (wins->splitWinId[0] == FE_PAGE_FISHFINDER)
    right += kHalf;
  const int32_t width = kScreenW - left - right;
  if (ActivePane(ctx) == FE_PAGE_FISHFINDER) {
    const int32_t seps[4][4] = {{width, 3, left, top + height - 3},
                                {3, height, left + width - 3, top},
                                {width, 3, left, top},
                                {3, height, left, top}};
    for (int32_t i = 0; i < 4; ++i) {
      FF_TRY(WN_WinSetDimension(Separator(i), seps[i][0], seps[i][1], &scrfull));
      FF_TRY(WN_WinSetPos(Separator(i), seps[i][2], seps[i][3], &scrfull));
    }
  }
  // An unchanged rectangle ends here, which spares replacing the image and binding the context
  // again.
  if (width == gGeometry[0] && height == gGeometry[1] && left == gGeometry[2] && top == gGeometry[3])
    return QMX_SUCCESS;
  gGeometry[0] = width;
  gGeometry[1] = height;
  gGeometry[2] = left;
  gGeometry[3] = top;
  // Before the window exists the geometry is just remembered.
  if (!gCreated) return QMX_SUCCESS;
  FF_TRY(WN_SetFocus(&WinFF, FOCUS_WIDGET, WidgetClass::ChartArea, 0));
  ShuttleRecord shuttle = {0, 0, width, height, 0, 0, 1};
  FF_TRY(wtk_ProcessEvent(&WinFF, TE::SetShuttle, &shuttle, nullptr, nullptr));
  FF_TRY(WN_SetFocus(&WinFF, FOCUS_WINDOW, 0, 0));
  // Moving and sizing the window redraws its chart area over the engine's
  // image, which the drawing thread writes: under the image's lock.
  FFI_LockScreenBitmap();
  QMX_Status placed = WN_WinSetPos(&WinFF, left, top, &scrfull);
  // The size is set only if the move did not fail, and the status is tested after the unlock so
  // that a failure cannot return with the image locked.
  if (!qmx_IsFatal(placed)) placed = WN_WinSetDimension(&WinFF, width, height, &scrfull);
  FFI_UnLockScreenBitmap();
  FF_TRY(placed);
  // An even image width matches the context's rows, which are whole 32-bit
  // words; a growing resize replaces the image, so the context is bound
  // after it.
  FFI_ResizeFramebuffer(static_cast<uint32_t>((width + 1) / 2 * 2), static_cast<uint32_t>((height + 1) / 2 * 2));
  // The context keeps the true width while the image is rounded up: a right margin of 81 gives a
  // context 399 wide over an image 400 wide.
  FF_TRY(BindImage(width, height));
  FF_TRY(ShowImageInWindow());
  return WN_SetFocus(&WinFF, FOCUS_WINDOW, 0, 0);
}

QMX_Status wm_OpenFFWindow(FrontEndDB *ctx, int32_t withDataView)
{
  if (!FFI_IsInitialized() || !gCreated) return FF_NOT_INITIALISED;
  gFFWindowStatus[1] = 1;
  if (NotSplit(ctx)) {
    Ff(FFI_SetSplitScreenStatus(FF_NO_SPLIT));
    I2D_SetSplitScreenStatus(2);
  }
  // Setting 0 asks for the engine's ping mode 1. Otherwise only the rate is sent, as starting and
  // closing the page leave the engine in mode 0.
  if (ff_GetField(ctx, FFDB_PING_MODE) == 0)
    Ff(FFI_SetPingMode(1));
  else
    Ff(FFI_SetPingRate(ff_GetField(ctx, FFDB_PING_RATE)));
  // Cleared so that ff_OpenFishFinderView, which returns at once for a nonzero entry, really opens
  // the windows.
  gFFWindowStatus[0] = 0;
  // Has to come before the resize, which reads gFFWindowStatus[0] to decide whether the data
  // column stays free.
  if (withDataView) FF_TRY(ff_OpenFishFinderView(ctx));
  if (fe_CtxWindows(ctx)->fixBarShown == 1) {
    // Closed and shown again, so that it stays on top.
    fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_FIX_BAR_CLOSE, 0);
    fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_FIX_BAR_SHOW, 0);
  }
  FF_TRY(wm_ResizeFFWindow(ctx, 0));
  // The position comes from gGeometry, so the resize above must have run first.
  QMX_Status st = WN_WinShowAt(&WinFF, gGeometry[2], gGeometry[3], &scrfull);
  FF_TRY(st);
  const int32_t notice = CalibrationNotice(ctx);
  if (notice != 0) {
    FF_TRY(st = fe_SetAlarmToShow(notice));
    // Set after the alarm was accepted; a fatal failure returns earlier and leaves the notice due
    // for the next opening.
    IsShown = 1;
  }
  // Drawing starts last, when the window is shown and the image has its final size.
  Ff(FFI_StartDraw());
  return st;
}

QMX_Status wm_CloseFFWindow(void)
{
  // Closing a page that is not open is answered with FF_NOT_INITIALISED and changes nothing.
  if (gFFWindowStatus[1] == 0) return FF_NOT_INITIALISED;
  if (FFI_IsInitialized()) {
    // Drawing stops before the window is hidden. This part is skipped if the engine has gone, but
    // the windows below are still closed.
    Ff(FFI_StopDraw());
    Ff(FFI_SetPingMode(0));
    Ff(FFI_SetPingRate(kPingRateWhenNotOnScreen));
    Ff(FFI_SetSplitScreenStatus(FF_IDLE));
  }
  FF_TRY(ff_CloseFishFinderView());
  const QMX_Status st = WN_WinHide(&WinFF, &scrfull);
  // Cleared even when hiding failed; the caller learns of that from the returned status.
  gFFWindowStatus[1] = 0;
  I2D_SetSplitScreenStatus(3);
  return st;
}

QMX_Status wm_UpdateFFWindow(void)
{
  const QMX_Status st = wm_ShowFFFrame();
  // The event is cleared whatever the outcome, so the merge is not handled a second time.
  fe_CtxHeader(fe_GetFrontendDB())->event = ME_NONE;
  return st;
}

QMX_Status wm_ShowFFFrame(void)
{
  FrontEndDB *ctx = fe_GetFrontendDB();
  QMX_Status st = QMX_SUCCESS;
  if (FFI_IsInitialized()) {
    if (gCreated && fe_WindowShown(ctx, FE_PAGE_FISHFINDER)) {
      // Held over the whole refresh, so the drawing thread cannot change the image while it is
      // being copied.
      FFI_LockScreenBitmap();
      st = WN_SetFocus(&WinFF, FOCUS_WIDGET, WidgetClass::ChartArea, 0);
      int32_t mode = 1;
      if (!qmx_IsFatal(st)) st = wtk_ProcessEvent(&WinFF, TE::SetRefreshMode, &mode, nullptr, nullptr);
      if (!qmx_IsFatal(st)) st = wtk_ProcessEvent(&WinFF, TE::Refresh, nullptr, nullptr, &scrfull);
      FFI_UnLockScreenBitmap();
      mode = 0;
      // Runs after a failed refresh too, to bring back the resting mode. Its own status is dropped
      // so that the refresh's status is the one reported.
      wtk_ProcessEvent(&WinFF, TE::SetRefreshMode, &mode, nullptr, nullptr);
      FF_TRY(st);
      // The data windows follow with the image unlocked and are updated only while they are open.
      if (gFFWindowStatus[0] != 0) FF_TRY(st = ff_UpdateFishFinderView(ctx));
    } else {
      st = FF_NOT_INITIALISED;
    }
  }
  // Also called when the page is not on screen or the engine is not running; the returned status
  // tells those cases apart.
  FFI_ScreenBitmapUpdated();
  return st;
}

QMX_Status wm_MngKeyboardFFWindow(FrontEndDB *, const FeKeyEvent *key)
{
  // Releases and other key states are handed back with FE_NOT_MINE for another handler.
  if (key->state != KEY_PRESSED) return FE_NOT_MINE;
  struct Keys {
    int32_t index, first, second;
  };
  // The engine knows four directions, 0 up, 1 down, 2 left and 3 right, so a diagonal is sent as
  // two: left-up queues 2 and then 0. A second value of -1 means there is none.
  static const Keys kKeys[] = {
      {KI_LEFT, 2, -1},   {KI_RIGHT, 3, -1},   {KI_UP, 0, -1},       {KI_DOWN, 1, -1},
      {KI_LEFT_UP, 2, 0}, {KI_RIGHT_UP, 0, 3}, {KI_LEFT_DOWN, 1, 2}, {KI_RIGHT_DOWN, 3, 1},
  };
  for (const Keys &k : kKeys) {
    if (k.index != key->index) continue;
    Ff(FFI_SendKeyboardQueue(k.first));
    if (k.second >= 0) Ff(FFI_SendKeyboardQueue(k.second));
    return QMX_SUCCESS;
  }
  return FE_NOT_MINE;
}

// Gives the gain mode, where 0 is automatic, and not the gain value itself.
int32_t fe_FishfinderGain(FrontEndDB *ctx) { return ff_GetField(ctx, FFDB_GAIN_MODE); }
int32_t fe_FishfinderRangeMode(FrontEndDB *ctx) { return ff_GetField(ctx, FFDB_RANGE_MODE); }

// ---- Data windows --------------------------------------------------------------------

QMX_Status ff_ShowFishFinderView(int32_t show)
{
  // Stops at the first fatal failure, so windows earlier in the list may already have changed.
  for (MmDataWin *w : {&VmgSogSailingWD, &WindDepTempWD, &ModeInfoWindowWD}) FF_TRY(show ? mdw_Open(w) : mdw_Close(w));
  return QMX_SUCCESS;
}

QMX_Status ff_OpenFishFinderView(FrontEndDB *ctx)
{
  if (gFFWindowStatus[0] != 0) return QMX_SUCCESS;
  // Values and mode labels are filled in before the windows are shown, so they do not appear with
  // old contents.
  FF_TRY(ff_UpdateFishFinderView(ctx));
  FF_TRY(ff_UpdateModeInfo(ctx, 1));
  FF_TRY(ff_UpdateModeInfo(ctx, 0));
  FF_TRY(ff_ShowFishFinderView(1));
  if (ff_GetField(ctx, FFDB_DISPLAY_MODE) != 0) {
    // The fraction is cut off before comparing: 2.9 metres becomes 2 and raises alarm 100, while
    // 3.0 does not. In feet 7.9 still raises it and 8 does not.
    const double span = std::fabs(std::trunc(ff_GetDouble(ctx, FFDB_RANGE_START) - ff_GetDouble(ctx, FFDB_RANGE_END)));
    const bool feet = fe_PCONST_GetDepthUnit(fe_CtxHeader(ctx)->constDB) == 2;
    if (span <= (feet ? 7.5 : 2.5)) FF_TRY(fe_SetAlarmToShow(100));
  }
  // Claims the data column for the fishfinder in a split; ff_CloseFishFinderView gives it back
  // with FE_PAGE_NONE.
  if (!NotSplit(ctx)) fe_CtxFollow(ctx)->route.secondDataPage = FE_PAGE_FISHFINDER;
  gFFWindowStatus[0] = 1;
  return QMX_SUCCESS;
}

QMX_Status ff_CloseFishFinderView(void)
{
  if (gFFWindowStatus[0] == 0) return QMX_SUCCESS;
  const QMX_Status st = ff_ShowFishFinderView(0);
  // After a failed close the flag and the column's owner stay as they were, so closing can be
  // tried again.
  if (qmx_IsFatal(st)) return st;
  FrontEndDB *ctx = fe_GetFrontendDB();
  if (!NotSplit(ctx)) fe_CtxFollow(ctx)->route.secondDataPage = FE_PAGE_NONE;
  gFFWindowStatus[0] = 0;
  return st;
}

QMX_Status ff_UpdateFishFinderView(FrontEndDB *ctx)
{
  FF_TRY(mdw_Create(&WindDepTempWD));
  FF_TRY(mdw_Create(&ModeInfoWindowWD));
  FF_TRY(wm_SLVMGSOG_Update(ctx));
  FF_TRY(fe_SetScaleUnit(fe_PCONST_GetDepthUnit(fe_CtxHeader(ctx)->constDB)));
  FF_TRY(fe_UpdateDepth(ctx, 1, &WindDepTempWD.win, 0, 1));
  FF_TRY(fe_UpdateWaterTemp(ctx, 1, &WindDepTempWD.win, 1, 1));
  // In automatic mode the engine picks the gain, so its value is copied into the setting when the
  // status is marked valid. In manual mode the user's setting stands.
  if (ff_GetField(ctx, FFDB_GAIN_MODE) == 0) {
    FF_BlackboxStatus bb{};
    if (FFI_GetBlackboxStatus(&bb) == FFI_OK && bb.w[FFBB_VALID].i == 1) ff_SetField(ctx, FFDB_GAIN, bb.w[FFBB_GAIN].i);
  }
  const int32_t gain = ff_GetField(ctx, FFDB_GAIN);
  // The bar is redrawn only when the gain has changed since the last update.
  if (gain == PrevSens) return QMX_SUCCESS;
  PrevSens = gain;
  ToolkitWindow *w = &ModeInfoWindowWD.win;
  FF_TRY(WN_DAClearAll(w, kGainArea, &scrfull));
  ColorRecord paper = {WDA_DRAW, 0xFFFF};
  FF_TRY(WN_DASetColor(w, kGainArea, &paper, &scrfull));
  static const DrawLineRecord kFrame[4] = {{1, 2, 38, 0}, {1, 4, 38, 0}, {0, 3, 1, 0}, {39, 3, 1, 0}};
  for (const DrawLineRecord &line : kFrame) FF_TRY(WN_DADrawLine(w, kGainArea, &line, &scrfull));
  // A gain of 0 leaves the frame empty.
  if (gain == 0) return QMX_SUCCESS;
  ColorRecord ink = {WDA_DRAW, 0x0000};
  FF_TRY(WN_DASetColor(w, kGainArea, &ink, &scrfull));
  // Each gain step is 0.15 pixel, cut to whole pixels: 50 gives 7.5 and so 7. A gain of 253 gives
  // 37, which still fits the frame's 38.
  const DrawLineRecord bar = {1, 3, static_cast<int32_t>(gain * 0.15), 0};
  return WN_DADrawLine(w, kGainArea, &bar, &scrfull);
}

QMX_Status ff_UpdateModeInfo(FrontEndDB *ctx, int32_t which)
{
  int32_t id = 0;
  // The argument picks the setting and is also the label's index in ModeInfoWindowWD. A range mode
  // outside 0 to 2 keeps the old text, and any other argument is ignored with success.
  if (which == 0) {
    static const int32_t kRange[3] = {kTxtAutoRange, kTxtShiftRange, kTxtManualRange};
    const int32_t mode = ff_GetField(ctx, FFDB_RANGE_MODE);
    if (mode < 0 || mode > 2) return QMX_SUCCESS;
    id = kRange[mode];
  } else if (which == 1) {
    id = ff_GetField(ctx, FFDB_GAIN_MODE) == 0 ? kTxtAutoSens : kTxtManualSens;
  } else {
    return QMX_SUCCESS;
  }
  FF_TRY(mdw_Create(&ModeInfoWindowWD));
  return WN_LLSetLangCode(&ModeInfoWindowWD.win, which, id, &scrfull);
}

// ---- Restore -------------------------------------------------------------------------

QMX_Status fe_sendRestoreFFsettings(void)
{
  FrontEndDB *ctx = fe_GetFrontendDB();
  ConstDB *db = fe_CtxHeader(ctx)->constDB;
  if (db == nullptr) return QMX_SUCCESS;  // no settings to send yet
  const int32_t depthSource = Field(FFDB_DEPTH_SOURCE), tempSource = Field(FFDB_TEMP_SOURCE);
  // The group is emptied first so that one source remains set. Event 2 names the fishfinder, which
  // the engine callbacks look for before writing the navigation pages; event 1 stands for the
  // other source.
  Handle_Error(Reset_Events(DEPTHSOURCE_EVT));
  Handle_Error(Set_Event(DEPTHSOURCE_EVT, depthSource != 0 ? 2 : 1));
  Handle_Error(Reset_Events(TEMPSOURCE_EVT));
  Handle_Error(Set_Event(TEMPSOURCE_EVT, tempSource != 0 ? 2 : 1));
  // The sources are set by now, so they are right even when the engine cannot take the settings
  // below.
  if (feFFIsInCriticalError() == 1) return QMX_SUCCESS;

  // Normal operation as it was on entry decides the steps that a running
  // simulation leaves out.
  const bool normal = Field(FFDB_SIMULATION_OFF) != 0;
  // A simulation is ended here, with clutter 6 and depth clutter 16 stored. The new clutter is
  // sent further down, but the depth clutter, transmit parameters and calibration are left out on
  // this pass.
  if (!normal) {
    ff_SetField(ctx, FFDB_SIMULATION_OFF, 1);
    Ff(FFI_ActivateSimulation(0));
    ff_SetField(ctx, FFDB_CLUTTER, 6);
    ff_SetField(ctx, FFDB_DEPTH_CLUTTER, 16);
  }
  const uint32_t speedUnit = fe_PCONST_GetSpeedUnit(db), depthUnit = fe_PCONST_GetDepthUnit(db);
  Ff(FFI_SetUnit(3, speedUnit == 1 ? 0 : speedUnit == 2 ? 1 : 2));
  // The settings count metres 1, feet 2 and fathoms 3, while the engine uses 1, 0 and 2 for them.
  Ff(FFI_SetUnit(0, depthUnit == 1 ? 1 : depthUnit == 2 ? 0 : 2));
  Ff(FFI_SetUnit(1, fe_PCONST_GetTempUnit(db) == 2 ? 0 : 1));
  const uint32_t colours = fe_PCONST_GetDispMode(db);
  Ff(FFI_SetBackgroundColor(colours == 1 ? 0x000E : colours == 2 ? 0x0000 : 0xFFFF));
  Ff(FFI_SetForegroundColor(colours == 2 ? 0xFFFF : 0x0000));
  // The two sides count in opposite senses: setting 1 is manual and goes out as engine mode 0,
  // followed by the gain. Automatic sends no gain.
  if (Field(FFDB_GAIN_MODE) == 1) {
    Ff(FFI_SetGainMode(0));
    Ff(FFI_SetGain(Field(FFDB_GAIN)));
  } else {
    Ff(FFI_SetGainMode(1));
  }
  Ff(FFI_SetColorline(Field(FFDB_COLOR_LINE)));
  const int32_t range = Field(FFDB_RANGE_MODE);
  // Settings 0 automatic, 1 shift and 2 manual become engine modes 1, 2 and 0; the start and end
  // are sent for manual alone.
  if (range == 0) {
    Ff(FFI_SetRangeMode(1));
  } else if (range == 1) {
    Ff(FFI_SetRangeMode(2));
  } else {
    Ff(FFI_SetRangeMode(0));
    Ff(FFI_SetRange(static_cast<float>(ff_GetDouble(ctx, FFDB_RANGE_START)),
                    static_cast<float>(ff_GetDouble(ctx, FFDB_RANGE_END))));
  }
  const int32_t speed = Field(FFDB_CHART_SPEED);
  // A stored speed outside 0 to 2 is sent as 3.
  Ff(FFI_SetChartSpeed(speed >= 0 && speed <= 2 ? speed : 3));
  Ff(FFI_SetCursorMode(Field(FFDB_CURSOR_MODE) == 1 ? 0 : 1));
  Ff(FFI_SetDisplayMode(ff_EngineDisplayMode(Field(FFDB_DISPLAY_MODE))));
  Ff(FFI_SetNoiseFilter(Field(FFDB_NOISE_FILTER) == 1 ? 0 : 4));
  Ff(FFI_SetClutter(Field(FFDB_CLUTTER)));
  if (normal) Ff(FFI_SetDepthClutter(Field(FFDB_DEPTH_CLUTTER)));
  Ff(FFI_SetPingMode(0));
  Ff(FFI_SetPingRate(kPingRateWhenNotOnScreen));
  const int32_t transmit = Field(FFDB_TX_MODE);
  Ff(FFI_SetTransmitMode(transmit == 0 ? 1 : 0));
  // Setting 1 becomes engine mode 0 and is the one that carries its own two parameters.
  if (transmit == 1 && normal) {
    Ff(FFI_SetTransmitParameter(0, Field(FFDB_TX_PARAM0)));
    Ff(FFI_SetTransmitParameter(1, Field(FFDB_TX_PARAM1)));
  }
  const int32_t symbol = Field(FFDB_FISH_SYMBOL);
  // Any other stored symbol is not sent, so the engine keeps the one it has.
  if (symbol == 0 || symbol == 1) Ff(FFI_SetFishSymbol(symbol));
  const int32_t size = Field(FFDB_FISH_ALARM_TYPE);
  Ff(FFI_SetFishAlarm(Field(FFDB_FISH_ALARM) != 1 ? 1 : 0, size == 1 ? 0 : size == 2 ? 1 : 2));
  const uint32_t shallow = static_cast<uint32_t>(Field(FFDB_SHALLOW_LIMIT));
  const uint32_t deep = static_cast<uint32_t>(Field(FFDB_DEEP_LIMIT));
  // In the settings 0 means switched on, but the engine expects 1 for that. A switched-off alarm
  // is sent with 1.0 in place of its limit.
  Ff(Field(FFDB_SHALLOW_ALARM) == 0 ? FFI_SetDepthAlarm(1, 1, static_cast<float>(shallow))
                                    : FFI_SetDepthAlarm(1, 0, 1.0f));
  Ff(Field(FFDB_DEEP_ALARM) == 0 ? FFI_SetDepthAlarm(2, 1, static_cast<float>(deep)) : FFI_SetDepthAlarm(2, 0, 1.0f));
  if (normal) {
    if (Field(FFDB_KEEL_MODE) != 1)
      Ff(FFI_SetCalibrationParameter(0, ff_KeelOffsetMillimetres(ff_GetDouble(ctx, FFDB_KEEL_OFFSET), depthUnit)));
    // A switched-off temperature offset is sent as none.
    const double offset = Field(FFDB_TEMP_OFFSET_OFF) == 1 ? 0.0 : ff_GetDouble(ctx, FFDB_TEMP_OFFSET);
    // Sent in whole hundredths. The tiny push away from zero makes up for binary fractions: 0.29 *
    // 100 comes out just under 29 and would otherwise be cut to 28.
    Ff(FFI_SetCalibrationParameter(1, static_cast<int32_t>(std::trunc(offset * 100.0 + (offset < 0 ? -1e-9 : 1e-9)))));
    Ff(FFI_SetCalibrationParameter(4, Field(FFDB_WATER_TYPE)));
  }
  Ff(FFI_SetMinimumBottom(15));
  Ff(FFI_SetCPFilter(1));
  Ff(FFI_SetTCFilter(3));
  // Follows the same two source settings as the events set at the top, so the engine's updates and
  // the events agree on who supplies the data.
  Ff(FFI_Depth_DBUpdate(depthSource != 0 ? 1 : 0));
  Ff(FFI_Temp_DBUpdate(tempSource != 0 ? 1 : 0));
  return QMX_SUCCESS;
}
