// Position calibration: the user puts the cursor where the ship really is
// on the chart, and the difference cursor - fix becomes the latitude and
// longitude offsets the navigation engine adds to every fix. The UI status
// 11 with its window at the right edge of the screen.
#include <cmath>

#include "frontend/alarms/fe_alarms.h"
#include "frontend/fe_upcalls.h"
#include "frontend/status/fe_coding.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_fix.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_nav.h"
#include "frontend/task/fe_ctx_pointers.h"
#include "frontend/task/fe_ctx_redraw.h"
#include "frontend/task/fe_ctx_route_edit.h"
#include "frontend/task/fe_ctx_screen.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/chartscreen/fe_cursor.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/chartscreen/fe_ship.h"
#include "frontend/status/fe_status.h"
#include "frontend/status/fe_status_services.h"
#include "menus/datawindows/mm_datawin_internal.h"
#include "menus/mm_services.h"
#include "menus/menubar/mm_setup_items.h"
#include "menus/mm_status_services.h"
#include "userdata/routes/rt_route.h"

// Runs a position calibration from entry to exit. Entry puts the cursor on the ship and opens the
// window; each window update made with a fix measures the range from ship to cursor and leaves it
// in mmCalibDistance. Switching on tests that stored range, not a new one, so a window update has
// to come first; it then stores the offsets in the constant database and sends them on as GPS
// trim. Exit closes the window and goes on to navigation or planning, depending on the status
// recorded at entry.
double mmCalibDistance = 0.0;

namespace {

constexpr int32_t kAlarmTooFar = 28, kAlarmNoFix = 30;
constexpr int32_t kCalibSlot = FE_PAGE_CALIBRATION;
constexpr int32_t kWindowWidth = 90;
constexpr int32_t kTiny = 2, kMid = 4, kBig = 5;

// Shown on the next update even when the distance did not change.
int32_t gShowDistance = 1;
// Set back to 0 at each update that gets past the opening checks, so without a fix the angle
// display is handed 0 and not an old bearing.
double gBearing = 0.0;

constexpr MdwItem L(int32_t x, int32_t y, int32_t w, int32_t h, int32_t font, int32_t id)
{
  return MdwItem{x, y, w, h, font, id, 0, 0};
}
constexpr MdwItem F(int32_t x, int32_t y, int32_t w, int32_t h, int32_t font, int32_t format)
{
  return MdwItem{x, y, w, h, font, format, 3, 0};
}

// Stricter than the test in mm_CalibrationSet, which turns away only state 6. In a state such as 3
// calibration starts, but the window shows a bad value in place of the range.
bool HasFix(const FrontEndDB *ctx)
{
  const FeCtxFix *fix = fe_CtxFix(ctx);
  return fix->fixState == 4 || fix->fixState == 5;
}

}  // namespace

// Language labels: title, "DISTANCE", "SHIP-CURSOR", the bearing caption
// (3, relabelled by the angle mode), "Move to your" / "Position", "Max
// Distance =" / "2NM"; the distance unit is text label 0.
MmDataWin CalibWD({"CalibWD",
                   390,
                   0,
                   kWindowWidth,
                   234,
                   {L(2, 214, 86, 16, kMid, 568), L(2, 190, 86, 16, kMid, 700), L(2, 174, 86, 14, kTiny, 569),
                    L(2, 124, 86, 16, kMid, 551), L(2, 50, 86, 14, kTiny, 565), L(2, 36, 86, 14, kTiny, 570),
                    L(2, 16, 86, 14, kTiny, 563), L(2, 2, 86, 14, kTiny, 564)},
                   {L(62, 152, 26, 14, kTiny, 16)},
                   {F(2, 150, 58, 19, kBig, 3), F(14, 100, 62, 19, kBig, 4)},
                   {{37, 74, 16, 16, 0, 0, 0, 0}},
                   {}});

void mm_UpdateCalibWindow(FrontEndDB *ctx)
{
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  if (!CalibWD.created || !CalibWD.open) return;
  ToolkitWindow *w = &CalibWD.win;
  // This refresh with 0 and the one with 1 at the end enclose the drawing. A new early return
  // between them would skip the closing call.
  if (qmx_IsFatal(WN_WinRefresh(w, 0, &scrfull))) return;
  const bool fix = HasFix(ctx);
  double distance = 0.0;
  gBearing = 0.0;
  if (fix) {
    const MeterPos ship{ptrs->ship.x, ptrs->ship.y}, cursor{ptrs->cursor.x, ptrs->cursor.y};
    RangeBearing rb{};
    TimeToGoParts t{};
    int32_t valid = 0;
    if (!qmx_IsFatal(fe_CalcsDistAndTimeToGo(&ship, &cursor, 0.0, &rb, &t, &valid))) {
      distance = rb.range;
      gBearing = rb.bearing;
    }
    // An exact comparison is enough here, as it only asks whether the number differs from the one
    // shown last. The flag is cleared after drawing, so a forced display happens once.
    if (distance != mmCalibDistance) gShowDistance = 1;
    wu_UpdateDistance(distance, fe_GetCurrentDistUnit(ctx), gShowDistance, w, 0, 0, WU_LABEL_TEXT, 0);
    gShowDistance = 0;
    mmCalibDistance = distance;
  } else {
    WN_UFBadValue(w, 0, &scrfull);
  }
  // The ship symbol: a small filled mark in the ship's colour.
  const RectRecord mark{4, 4, 8, 8};
  WN_DAClearAll(w, 0, &scrfull);
  WN_DADrawRectangle(w, 0, &mark, &scrfull);
  int32_t varValid = 0;
  const WuAngleDescr angle{w,
                           gBearing,
                           mdw_MagVar(ctx, &varValid),
                           static_cast<int32_t>(fe_PCONST_GetAngleMode(fe_CtxHeader(ctx)->constDB)),
                           1,
                           551,
                           36,
                           3,
                           WU_LABEL_LANG};
  wu_UpdateAngle(&angle, fix ? 0 : 1);
  WN_WinRefresh(w, 1, &scrfull);
}

QMX_Status mm_ActivateCalibWindow(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  // The page shown so far must be saved before the slot is overwritten; the other way round
  // returnWinId would name the calibration page itself.
  wins->returnWinId = wins->navWinId;
  wins->navWinId = kCalibSlot;
  MDW_TRY(mdw_Open(&CalibWD));
  mm_UpdateCalibWindow(ctx);
  // The window starts at x 390 and is 90 wide, so it ends at 480. The same width goes to the
  // rescaling here, and mm_CloseCalibWindow passes 0 to undo it.
  return fe_ShuttleRescaling(ctx, 0, kWindowWidth, 0, 0);
}

QMX_Status mm_CloseCalibWindow(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  // Cleared only while the slot still holds this page, so a page that has taken it over in the
  // meantime stays registered.
  if (wins->navWinId == kCalibSlot) wins->navWinId = FE_PAGE_NONE;
  mdw_Close(&CalibWD);
  return fe_ShuttleRescaling(ctx, 0, 0, 0, 0);
}

// Enters the calibration status from the present one. That status is kept in prevStatus, where
// mm_ExitFromCalibStatus later reads it to choose the way back.
QMX_Status mm_CalibStatusTransition(FrontEndDB *ctx)
{
  FeCtxHeader *hdr = fe_CtxHeader(ctx);
  FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  const int32_t from = hdr->status;
  hdr->prevStatus = from;
  hdr->status = FE_ST_CALIBRATION;
  MDW_TRY(fe_SelectBackEndDataMessages(from, FE_ST_CALIBRATION));
  MDW_TRY(fe_DisableAutoZoom(ctx));
  // Only planning has route editing to suspend. Its edit state is saved before 1 replaces it, and
  // the manual cursor and spot window of planning are closed before calibration creates its own
  // cursor below.
  if (from == FE_ST_PLAN) {
    MDW_TRY(fe_DrawRouteEditGraphic(ctx));
    edit->prevRouteEditState = edit->routeEditState;
    edit->routeEditState = 1;
    MDW_TRY(fe_DisableManualCursor(ctx));
    fe_CtxScreen(ctx)->manualCursor = 1;
    MDW_TRY(fe_CloseSpotWindow(ctx));
    edit->spotState = 1;
  }
  // The cursor starts on the ship.
  fe_PutCursorOnShip(fe_CtxPointers(ctx));
  fe_CtxNav(ctx)->shipMoved = 1;
  // Must be set before the window opens. With the cursor on the ship the first range can be 0.0,
  // equal to the stored 0.0, and then only this flag gets it displayed.
  gShowDistance = 1;
  MDW_TRY(mm_ActivateCalibWindow(ctx));
  MDW_TRY(fe_CreateManualCursor(ctx));
  MDW_TRY(fe_StopChartRotation(ctx));
  // The bit is added with OR so that redraw requests already pending are kept.
  fe_CtxRedraw(ctx)->redrawRequest |= 0x10;
  return QMX_SUCCESS;
}

QMX_Status mm_CalibrationSet(FrontEndDB *ctx, int32_t off)
{
  FeCtxHeader *hdr = fe_CtxHeader(ctx);
  if (off == 1) return mm_SetCalibrationOff(ctx);
  // The status is put back first because mm_CalibStatusTransition takes hdr->status as the status
  // it came from and records it for the exit.
  hdr->status = hdr->prevStatus;
  hdr->prevStatus = FE_ST_DIALOG;
  if (fe_CtxFix(ctx)->fixState != 6) return mm_CalibStatusTransition(ctx);
  // Without a fix calibration does not start.
  MDW_TRY(fd_ResetCalibOnSetupMenu(ctx));
  MDW_TRY(fe_CancelShipCursor(ctx));
  MDW_TRY(fe_SetAlarmToShow(kAlarmNoFix));
  // From navigation the change to planning is left to the upcall. From another status the rest of
  // this function makes the change itself.
  if (hdr->status == FE_ST_NAVIGATION) return fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_PLAN_STATUS, 0);
  hdr->status = FE_ST_PLAN;
  fe_CtxNav(ctx)->shipMoved = 1;
  gShowDistance = 1;
  MDW_TRY(fe_OpenCurrentPlanWindow(ctx, FE_PAGE_PLANNING_BASE));
  return fe_EnableCoordsWindows(ctx);
}

QMX_Status mm_SetCalibrationOn(FrontEndDB *ctx)
{
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  // Refused before anything is written, so an earlier calibration stays as it was. A range exactly
  // at the limit is accepted.
  if (mmCalibDistance > MM_CALIB_MAX_NM) {
    MDW_TRY(fe_SetAlarmToShow(kAlarmTooFar));
    return MM_CALIB_REFUSED;
  }
  // Cursor minus ship, because the offset is added to the fix: a ship at 10.0 with the cursor at
  // 10.5 gives +0.5.
  const double lat = ptrs->cursor.latitude - ptrs->ship.latitude;
  const double lon = ptrs->cursor.longitude - ptrs->ship.longitude;
  CDBCalib *calib = fe_PCONST_GetCalibDataPtr(hdr->constDB);
  fe_PCALIB_SetCalibON(calib);
  fe_PCALIB_SetCalibLatOfs(calib, lat);
  fe_PCALIB_SetCalibLonOfs(calib, lon);
  // The stored offsets and the trim sent out must be the same pair, so change them together.
  return fe_SendGpsTrim(hdr->constDB, lat, lon);
}

QMX_Status mm_SetCalibrationOff(FrontEndDB *ctx)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  CDBCalib *calib = fe_PCONST_GetCalibDataPtr(hdr->constDB);
  fe_PCALIB_SetCalibOFF(calib);
  // The offsets are zeroed as well as the flag, which keeps the stored values equal to the zero
  // trim sent below.
  fe_PCALIB_SetCalibLatOfs(calib, 0.0);
  fe_PCALIB_SetCalibLonOfs(calib, 0.0);
  return fe_SendGpsTrim(hdr->constDB, 0.0, 0.0);
}

QMX_Status mm_ExitFromCalibStatus(FrontEndDB *ctx)
{
  FeCtxHeader *hdr = fe_CtxHeader(ctx);
  // In another status there is nothing to leave, so the call succeeds without touching windows or
  // status.
  if (hdr->status != FE_ST_CALIBRATION) return QMX_SUCCESS;
  MDW_TRY(mm_CloseCalibWindow(ctx));
  if (hdr->prevStatus != FE_ST_PLAN) {
    hdr->prevStatus = FE_ST_CALIBRATION;
    int32_t done = 0;
    MDW_TRY(fe_JumpToNavStatus(ctx, &done));
    // The status itself tells whether the jump reached navigation. If it did not, the ship cursor
    // is cancelled and planning is opened instead.
    if (hdr->status == FE_ST_NAVIGATION) return QMX_SUCCESS;
    MDW_TRY(fe_CancelShipCursor(ctx));
  }
  return mm_FromCalibToPlanStatus(ctx);
}

QMX_Status mm_FromCalibToPlanStatus(FrontEndDB *ctx)
{
  FeCtxHeader *hdr = fe_CtxHeader(ctx);
  FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  hdr->status = FE_ST_PLAN;
  hdr->prevStatus = FE_ST_CALIBRATION;
  MDW_TRY(fe_OpenCurrentPlanWindow(ctx, FE_PAGE_PLANNING_BASE));
  edit->prevRouteEditState = edit->routeEditState;
  // Set before the route graphic is drawn, with the former state saved in prevRouteEditState.
  edit->routeEditState = 2;
  MDW_TRY(fe_DrawRouteEditGraphic(ctx));
  // Searches at the screen position where calibration left the cursor.
  return fe_SearchingForItems(ctx, ptrs->cursor.screenX, ptrs->cursor.screenY);
}
