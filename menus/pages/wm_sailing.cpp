// The sailing page's windows: the target-waypoint column on the right
// (speed and velocity made good, range and time to go, bearing with the
// steering arrow) and the wind column on the left (true wind, the
// wind-shift bar, the next leg), their opening, closing and refresh.
#include "menus/pages/wm_sailing.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "frontend/alarms/fe_alarms.h"
#include "menus/datawindows/mm_range_group.h"
#include "frontend/task/fe_ids.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_fix.h"
#include "frontend/task/fe_ctx_follow.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_nav.h"
#include "frontend/task/fe_ctx_pointers.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/chartscreen/fe_wind.h"
#include "kernel/tasks/qmx.h"
#include "menus/datawindows/mm_datawin_internal.h"
#include "menus/pages/wm_sailing_internal.h"

namespace {

constexpr int32_t kSmall = 3, kMid = 4, kBig = 5;
constexpr int32_t kAlarmWindRef = 38;
// The caption's text: its usual id holds the network address label here.
constexpr int32_t kTxtTrueWind = 715;
constexpr uint32_t kShiftAlarmTicks = 3090;  // 30 seconds
constexpr double kDegPerRad = 57.29577951;

constexpr MdwItem L(int32_t x, int32_t y, int32_t w, int32_t h, int32_t font, int32_t id)
{
  return MdwItem{x, y, w, h, font, id, 0, 0};
}
constexpr MdwItem F(int32_t x, int32_t y, int32_t w, int32_t h, int32_t font, int32_t format, int32_t width = 3)
{
  return MdwItem{x, y, w, h, font, format, width, 0};
}
constexpr MdwItem A(int32_t x, int32_t y, int32_t w, int32_t h) { return MdwItem{x, y, w, h, 0, 0, 0, 0}; }

}  // namespace

// Right-hand column.
MmDataWin VmgSogSailingWD({"VmgSogSailingWD",
                           400,
                           156,
                           80,
                           78,
                           {L(4, 60, 72, 16, kMid, MDW_TXT_SPEED)},
                           {L(53, 34, 26, 12, 2, 19)},
                           {F(4, 32, 46, 19, kBig, 9)},
                           {A(1, 2, 78, 26)},
                           {}});
// With SailBrngWD above it (y 0 to 86) and VmgSogSailingWD below (y 156 to 234), this window fills
// the 80 pixel column at x 400; a changed height must be matched by its neighbours.
MmDataWin WindWptSailingWD({"WindWptSailingWD",
                            400,
                            86,
                            80,
                            70,
                            {},
                            {L(56, 26, 22, 14, kSmall, 16), L(20, 4, 9, 16, kMid, 13), L(47, 4, 9, 16, kMid, 14)},
                            {F(2, 24, 54, 19, kBig, 3), F(2, 4, 45, 16, kMid, 11)},
                            {A(30, 46, 48, 20), A(2, 44, 24, 24)},
                            {}});
MmDataWin SailBrngWD({"SailBrngWD",
                      400,
                      0,
                      80,
                      86,
                      {L(60, 46, 18, 14, kSmall, 712)},
                      {L(4, 66, 40, 16, kMid, 52)},
                      {F(4, 44, 54, 19, kBig, 4), F(32, 10, 44, 19, kBig, 4)},
                      {A(4, 8, 24, 24)},
                      {}});
// Left-hand column.
MmDataWin TrueWindDataWD({"TrueWindDataWD",
                          0,
                          117,
                          100,
                          117,
                          {L(4, 98, 92, 16, kMid, kTxtTrueWind), L(64, 50, 34, 14, kSmall, 53),
                           L(70, 76, 20, 14, kSmall, 712)},
                          {},
                          {F(4, 74, 60, 19, kBig, 4), F(4, 48, 58, 19, kBig, 9), F(34, 24, 36, 16, kMid, 4)},
                          {},
                          {}});
// Lies within the rectangle of TrueWindDataWD, which is opened before it. Each half is 45 pixels
// wide, one pixel per degree of shift, with zero where the halves meet.
MmDataWin WindDabWD({"WindDabWD", 4, 119, 92, 15, {}, {}, {}, {A(1, 1, 45, 13), A(46, 1, 45, 13)}, {}});
MmDataWin WindNextWD({"WindNextWD",
                      0,
                      0,
                      100,
                      118,
                      {L(80, 3, 18, 14, kSmall, 712)},
                      {L(2, 3, 28, 14, kSmall, 52)},
                      {F(30, 2, 48, 16, kMid, 4)},
                      {A(8, 38, 84, 77), A(24, 18, 74, 20), A(2, 18, 22, 20)},
                      {}});
// Covers the same rectangle as WindNextWD with one empty area, for when there is no next leg to
// show.
MmDataWin WindNoNextWD({"WindNoNextWD", 0, 0, 100, 118, {}, {}, {}, {A(0, 0, 100, 118)}, {}});

int32_t DabValue[4] = {0, 0, 0, 0};

namespace {

// Set while the right-hand column is up, so a repeated wm_SLCFGWND_Open does not build it again.
int32_t WindWpOpenFlag = 0;
// 1 between wm_OpenWindWindows and wm_CloseWindWindows; it also decides whether the wind column's
// 100 pixels are reserved on the left.
int32_t WindLegFlag = 0;
int32_t DabOpenFlag = 0;
// Clock value at which the shift reached 45 degrees; 0 means the timer is not running.
uint32_t ShiftTimer = 0;
// Points at WindNextWD or at the empty WindNoNextWD, and is null while the wind windows are
// closed.
MmDataWin *NextForm = nullptr;  // the form of WindNextWD that is open

// Gives -1 without a settings database, the same value the callers take for "no reference stored".
int32_t Reference(const FrontEndDB *ctx)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  return hdr->constDB ? fe_PCONST_GetTWD(hdr->constDB) : -1;
}

// Does the target have a point after it? (route page locked here)
QMX_Status TargetHasNext(FrontEndDB *ctx, bool *has)
{
  const FeCtxFollow *follow = fe_CtxFollow(ctx);
  *has = false;
  RTMPage *page = mdw_RoutePage();
  // No route page or no target is a normal state, not an error: the answer is simply false.
  if (!page || !follow->route.RouteTarget) return QMX_SUCCESS;
  MDW_TRY(mdw_LockRoute());
  RTMShapePoint *next = nullptr;
  // The status is kept and tested only after the unlock, so a failed lookup does not leave the
  // route page locked.
  const QMX_Status st = rtm_SHPH_GetNext(page, follow->route.RouteTarget, &next);
  MDW_TRY(mdw_UnlockRoute());
  MDW_TRY(st);
  *has = next != nullptr;
  return QMX_SUCCESS;
}

// Ticks and labels of one half of the shift bar; right: the right half.
QMX_Status DrawScale(ToolkitWindow *w, int32_t area, bool right)
{
  const ColorRecord black{10, 0x0000};
  MDW_TRY(WN_DASetGMode(w, area, GR_MODE_COPY, &scrfull));
  MDW_TRY(WN_DASetColor(w, area, &black, &scrfull));
  // Ticks stand every 5 pixels, that is 5 degrees, from 5 to 40; every third one, at 15 and 30, is
  // taller to go with the labels. The left half is mirrored: the 15 degree tick is at x 30 there
  // and at x 15 on the right.
  for (int32_t k = 1; k <= 8; ++k) {
    const int32_t height = k % 3 == 0 ? 6 : 4;
    const int32_t x = right ? 5 * k : 45 - 5 * k;
    const DrawLineRecord tick{x, 15 - height, 0, height};
    MDW_TRY(WN_DADrawLine(w, area, &tick, &scrfull));
  }
  // Transparent printing keeps the coloured bar visible behind the digits; it is switched off
  // again below so that later drawing in this area is not affected.
  const TranspRecord on{1, 0xFFFF}, off{0, 0};
  MDW_TRY(WN_DASetTransparency(w, area, &on));
  const FontRecord font{0, 1, 1, 0};
  const PointRecord at15{right ? 12 : 28, 0}, at30{right ? 27 : 11, 0};
  MDW_TRY(WN_DAPrintString(w, area, &font, &at15, "15", &scrfull));
  MDW_TRY(WN_DAPrintString(w, area, &font, &at30, "30", &scrfull));
  MDW_TRY(WN_DASetTransparency(w, area, &off));
  // The zero line belongs to the right half alone, at its left edge where the two halves meet.
  if (!right) return QMX_SUCCESS;
  const DrawLineRecord centre{0, 0, 0, 13};
  return WN_DADrawLine(w, area, &centre, &scrfull);
}

// Paints the difference between the drawn and the new length of one half.
QMX_Status PaintHalf(ToolkitWindow *w, int32_t area, int32_t drawn, int32_t now, bool right)
{
  if (now == drawn) return QMX_SUCCESS;
  // A growing bar is painted green on the right and red on the left; a shrinking one is wiped with
  // white.
  const uint16_t colour = now > drawn ? (right ? 0x07E0 : 0xF800) : 0xFFFF;
  // Only the strip between the old and the new end is painted. Left half growing from 10 to 25: lo
  // 10, hi 25, so the rectangle starts at x 20 and is 15 wide, next to the part already drawn from
  // x 35. On the right the same change starts at x 10.
  const int32_t lo = now > drawn ? drawn : now, hi = now > drawn ? now : drawn;
  const RectRecord r{right ? lo : 45 - hi, 0, hi - lo, 13};
  const ColorRecord c{10, colour};
  MDW_TRY(WN_DASetGMode(w, area, GR_MODE_COPY, &scrfull));
  MDW_TRY(WN_DASetColor(w, area, &c, &scrfull));
  MDW_TRY(WN_DADrawRectangle(w, area, &r, &scrfull));
  // The strip has painted over ticks and labels, so the scale is drawn again on top.
  return DrawScale(w, area, right);
}

// Draws the arrow picture for the side (1 or 2) only when the angle exceeds half a degree, then
// writes the number. Callers pass angle 0 with angleBad set to get no arrow.
QMX_Status ShowSteering(ToolkitWindow *w, double angle, int32_t side, int32_t angleBad)
{
  if (angle > 0.5) {
    // The arrows' pictures have a black ground.
    MDW_TRY(mdw_DrawIcon(w, 0, PointRecord{0, 0}, BitmapBytes{4, static_cast<uint8_t>(side), 1, 1}, 0x0000));
    MDW_TRY(WN_DARefresh(w, 0, &scrfull));
  }
  return wu_UpdateValAndLabel(w, 1, -1, angle, 0, WU_LABEL_LANG, angleBad);
}

}  // namespace

// Gives null while the wind windows are closed or the empty form is up, so callers must test the
// result before drawing the next leg.
ToolkitWindow *wm_SLNXL_Window(void) { return NextForm == &WindNextWD && WindNextWD.open ? &WindNextWD.win : nullptr; }

// ---- The set -------------------------------------------------------------------------------

QMX_Status wm_SLCFGWND_Create(void)
{
  // WindWptSailingWD and SailBrngWD are not in this list; wm_SLCFGWND_Open creates them.
  // WindNextWD is created by wm_OpenWindWindows when a next leg exists.
  for (MmDataWin *w : {&VmgSogSailingWD, &TrueWindDataWD, &RangeDataWD, &NavSTW4WD, &OvzmDataWD, &EvWinWD, &WindDabWD})
    MDW_TRY(mdw_Create(w));
  return QMX_SUCCESS;
}

// A nonzero flag builds both columns, once until the next close; with flag 0 only the range
// display at the end is switched on.
QMX_Status wm_SLCFGWND_Open(FrontEndDB *ctx, int32_t flag)
{
  if (flag != 0 && WindWpOpenFlag == 0) {
    WindWpOpenFlag = 1;
    // The windows are created first because mdw_ShowWaypoint writes into them before they are
    // opened.
    for (MmDataWin *w : {&VmgSogSailingWD, &WindWptSailingWD, &SailBrngWD}) MDW_TRY(mdw_Create(w));
    MDW_TRY(mdw_ShowWaypoint(ctx, &VmgSogSailingWD, &WindWptSailingWD, 0));
    for (MmDataWin *w : {&VmgSogSailingWD, &WindWptSailingWD, &SailBrngWD}) MDW_TRY(mdw_Open(w));
    MDW_TRY(wm_SLVMGSOG_Update(ctx));
    MDW_TRY(fe_ShuttleRescaling(ctx, 0, 80, 0, 0));
    MDW_TRY(wm_OpenWindWindows(ctx));
    MDW_TRY(wm_SLTWD_Update(ctx));
    MDW_TRY(fe_UpdateNextLegWindow(ctx));
    MDW_TRY(wm_SLBRG_Update(ctx, 1));
    // Repeated because only after wm_OpenWindWindows is it known whether the left column is there:
    // 100 pixels are reserved for it if so, none otherwise.
    MDW_TRY(fe_ShuttleRescaling(ctx, WindLegFlag ? 100 : 0, 80, 0, 0));
  }
  return fe_DisplayRangeOVZ(nullptr, 1);
}

// The true wind, bearing and shift bar updates return at once while their windows are closed, so a
// page without the wind column needs no special case here.
QMX_Status wm_SLCFGWND_Update(FrontEndDB *ctx)
{
  MDW_TRY(mdw_ShowWaypoint(ctx, &VmgSogSailingWD, &WindWptSailingWD, 0));
  MDW_TRY(wm_SLVMGSOG_Update(ctx));
  MDW_TRY(wm_SLTWD_Update(ctx));
  MDW_TRY(fe_UpdateNextLegWindow(ctx));
  MDW_TRY(wm_SLBRG_Update(ctx, 1));
  return wm_SLDAB_Update(ctx);
}

QMX_Status wm_SLCFGWND_Close(FrontEndDB *ctx)
{
  MDW_TRY(fe_DisplayRangeOVZ(nullptr, 0));
  if (WindWpOpenFlag == 1) {
    WindWpOpenFlag = 0;
    // The windows are closed only while the sailing page is still the current one; the open flag
    // is cleared in either case, so the next opening builds the column again.
    if (fe_CtxWindows(ctx)->navWinId == FE_PAGE_SAILING) {
      for (MmDataWin *w : {&VmgSogSailingWD, &WindWptSailingWD, &SailBrngWD}) MDW_TRY(mdw_Close(w));
    }
  }
  MDW_TRY(wm_CloseWindWindows());
  return fe_ShuttleRescaling(ctx, 0, 0, 0, 0);
}

QMX_Status wm_SLVMGSOG_Update(FrontEndDB *ctx)
{
  const FeCtxFix *fix = fe_CtxFix(ctx);
  // Tests for created, not open, so values can be written before the window is shown, as
  // wm_SLCFGWND_Create and other pages allow.
  if (!VmgSogSailingWD.created) return QMX_SUCCESS;
  int32_t valid = 0;
  const double sog = mdw_Sog(ctx, &valid);
  // In this fix state an invalid speed leaves the last figures standing instead of marking them
  // bad.
  if (fix->fixState == 4 && !valid) return QMX_SUCCESS;
  ToolkitWindow *w = &VmgSogSailingWD.win;
  MDW_TRY(mdw_ShowSpeed(w, 0, 0, sog, mdw_SpeedUnit(ctx), fix->inputStatus == 3 || !valid ? 1 : 0));
  // Other pages that show this window get the speed only; the velocity made good below is for the
  // sailing page.
  if (fe_CtxWindows(ctx)->navWinId != FE_PAGE_SAILING) return QMX_SUCCESS;
  // This is the speed component along the wind axis, not towards the waypoint. The absolute value
  // makes upwind and downwind both positive: speed 6.0 at a wind angle of 120 degrees gives 6.0 *
  // -0.5, shown as 3.0.
  const double vmg = std::fabs(sog * std::cos(std::fabs(WindItems.wind.angle) / kDegPerRad));
  char value[16];
  if (!valid || vmg < 0.0005)
    std::snprintf(value, sizeof value, "--.-");
  else
    std::snprintf(value, sizeof value, "%4.1f", vmg);
  // The text is printed transparently, so without clearing the new digits would mix with the old
  // ones.
  MDW_TRY(WN_DAClearAll(w, 0, &scrfull));
  const TranspRecord on{1, 0xFFFF}, off{0, 0};
  MDW_TRY(WN_DASetTransparency(w, 0, &on));
  const FontRecord small{12, 1, 1, 0}, big{4, 1, 1, 0};
  const PointRecord label{4, 4}, at{34, 4};
  MDW_TRY(WN_DAPrintString(w, 0, &small, &label, "VMG", &scrfull));
  MDW_TRY(WN_DAPrintString(w, 0, &big, &at, value, &scrfull));
  MDW_TRY(WN_DASetTransparency(w, 0, &off));
  return WN_DARefresh(w, 0, &scrfull);
}

// ---- Wind windows ---------------------------------------------------------------------------

int32_t wm_SLWIND_IsOpen(void) { return WindLegFlag; }

QMX_Status wm_OpenWindWindows(FrontEndDB *ctx)
{
  if (WindLegFlag) return QMX_SUCCESS;
  bool hasNext = false;
  MDW_TRY(TargetHasNext(ctx, &hasNext));
  // Without this wind status nothing is opened and WindLegFlag stays 0, so a later call can try
  // again.
  if (fe_CtxFix(ctx)->windStatus != 2) return QMX_SUCCESS;
  // Set before the windows are opened, so that wm_CloseWindWindows still does its work after an
  // opening that failed part way.
  WindLegFlag = 1;
  MDW_TRY(mdw_Open(&TrueWindDataWD));
  MDW_TRY(wm_SLDAB_Open());
  if (hasNext && fe_IsOpenNextLeg() == 0) {
    fe_SetNextLegStatus(1);
    wm_SetRecreateNextLegWinFlag(1);
    NextForm = &WindNextWD;
    MDW_TRY(mdw_Create(&WindNextWD));
    // Cleared before the window is opened, so that a drawing left from an earlier leg does not
    // appear.
    for (int32_t area : {0, 2, 1}) MDW_TRY(WN_DAClearAll(&WindNextWD.win, area, &scrfull));
  } else {
    wm_SetRecreateNextLegWinFlag(0);
    NextForm = &WindNoNextWD;
  }
  return mdw_Open(NextForm);
}

QMX_Status wm_CloseWindWindows(void)
{
  if (!WindLegFlag) return QMX_SUCCESS;
  WindLegFlag = 0;
  MDW_TRY(mdw_Close(&TrueWindDataWD));
  MDW_TRY(wm_SLDAB_Close());
  if (fe_IsOpenNextLeg()) fe_SetNextLegStatus(2);
  // Both forms are closed, whichever of them NextForm points at.
  MDW_TRY(mdw_Close(&WindNextWD));
  MDW_TRY(mdw_Close(&WindNoNextWD));
  NextForm = nullptr;
  return QMX_SUCCESS;
}

QMX_Status wm_SLTWD_Update(FrontEndDB *ctx)
{
  if (!TrueWindDataWD.open) return QMX_SUCCESS;
  ToolkitWindow *w = &TrueWindDataWD.win;
  const WindValues &wind = WindItems.wind;
  int32_t varValid = 0;
  const double variation = mdw_MagVar(ctx, &varValid);
  // A speed of -1 or less and a direction of -1000 or less stand for unknown values.
  const int32_t speedBad = wind.speed <= -1.0 ? 1 : 0, dirBad = wind.direction <= -1000.0 ? 1 : 0;
  const WuSpeedDescr speed{w, wind.speed, mdw_SpeedUnit(ctx), 1, 53, 424, 423, 1, WU_LABEL_LANG};
  MDW_TRY(wu_UpdateSpeed(&speed, speedBad));
  MDW_TRY(mdw_ShowBearing(w, 0, 2, wind.direction, variation, mdw_AngleMode(ctx), dirBad));
  const int32_t reference = Reference(ctx);
  return wu_UpdateValAndLabel(w, 2, -1, reference, 0, WU_LABEL_LANG, reference == -1 ? 1 : 0);
}

// ---- Wind-shift bar -------------------------------------------------------------------------

double wm_SLDAB_Deviation(double windDirection, int32_t reference)
{
  // Both directions are brought to the range -180 to 180 before subtracting. Wind 350 against
  // reference 10 becomes -10 - 10 = -20, a shift of 20 degrees to the left.
  double wind = windDirection > 180.0 ? windDirection - 360.0 : windDirection;
  double ref = reference;
  // With no reference the wind is compared with itself, so the shift is 0 and the bar stays empty.
  if (reference == -1)
    ref = wind;
  else if (ref > 180.0)
    ref -= 360.0;
  // The difference can still leave the range: wind 170 against reference 190 gives 170 + 170 =
  // 340, which the loops bring to -20.
  double d = wind - ref;
  while (d > 180.0) d -= 360.0;
  while (d <= -180.0) d += 360.0;
  return d;
}

QMX_Status wm_SLDAB_Open(void)
{
  if (DabOpenFlag) return QMX_SUCCESS;
  DabOpenFlag = 1;
  // The areas are cleared below, so the drawn lengths must start at 0; otherwise PaintHalf would
  // paint only the difference to a bar that is no longer there.
  DabValue[2] = DabValue[3] = 0;
  MDW_TRY(mdw_Open(&WindDabWD));
  ToolkitWindow *w = &WindDabWD.win;
  for (int32_t area : {0, 1}) {
    MDW_TRY(WN_DAClearAll(w, area, &scrfull));
    MDW_TRY(DrawScale(w, area, area == 1));
  }
  return WN_WinRefresh(w, 1, &scrfull);
}

QMX_Status wm_SLDAB_Close(void)
{
  if (!DabOpenFlag) return QMX_SUCCESS;
  DabOpenFlag = 0;
  return mdw_Close(&WindDabWD);
}

QMX_Status wm_SLDAB_Update(FrontEndDB *ctx)
{
  if (!DabOpenFlag) return QMX_SUCCESS;
  const int32_t reference = Reference(ctx);
  // A missing reference raises the alarm on each update, without the delay used for a large shift.
  if (reference == -1) MDW_TRY(fe_SetAlarmToShow(kAlarmWindRef));
  double d = wm_SLDAB_Deviation(WindItems.wind.direction, reference);
  // Any reading inside 45 degrees restarts the wait, so the alarm needs a shift that lasts without
  // a break.
  if (d > -45.0 && d < 45.0) {
    ShiftTimer = 0;
  } else {
    // The bar ends at 45 pixels, so larger shifts are held at its end.
    d = d > 0 ? 45.0 : -45.0;
    // The elapsed time is an unsigned difference and stays right when the clock wraps round.
    const uint32_t now = Qmx_Retrieve_Clock();
    if (ShiftTimer == 0) {
      ShiftTimer = now;
    } else if (now - ShiftTimer > kShiftAlarmTicks) {
      MDW_TRY(fe_SetAlarmToShow(kAlarmWindRef));
      // Stopping the timer makes the next update start a new wait, so the alarm comes again if the
      // shift persists.
      ShiftTimer = 0;
    }
  }
  // Fractions are cut off: a shift of -12.9 gives 12 pixels on the left and 0 on the right. When
  // the sign changes, one half is wiped and the other grows in the same update.
  const int32_t whole = static_cast<int32_t>(std::fabs(d));
  DabValue[0] = d < 0 ? whole : 0;
  DabValue[1] = d >= 0 ? whole : 0;
  ToolkitWindow *w = &WindDabWD.win;
  MDW_TRY(PaintHalf(w, 0, DabValue[2], DabValue[0], false));
  // Taken over only after the half was painted, so after a failure the next update still knows
  // what is on the screen.
  DabValue[2] = DabValue[0];
  MDW_TRY(PaintHalf(w, 1, DabValue[3], DabValue[1], true));
  DabValue[3] = DabValue[1];
  return WN_WinRefresh(w, 1, &scrfull);
}

// ---- Bearing and steering -------------------------------------------------------------------

QMX_Status wm_SLBRG_Update(FrontEndDB *ctx, int32_t force)
{
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  if (!SailBrngWD.open) return QMX_SUCCESS;
  RTMPage *page = mdw_RoutePage();
  double bearing = 0, steer = 0;
  int32_t side = 1, steerBad = 0, bearingBad = 0;
  MDW_TRY(mdw_LockRoute());
  int16_t count = 0;
  // From here to the unlock errors are collected in st instead of returning, because an early
  // return would leave the route page locked.
  QMX_Status st = page ? rtm_GetCountOfLine(page, &count) : QMX_SUCCESS;
  const FeLiveData &v = fe_CtxNav(ctx)->live;
  if (!qmx_IsFatal(st) && count > 0 && fe_CtxFollow(ctx)->route.RouteTarget) {
    if (force || v.htsValid) {
      steer = v.hts;
      // The angle runs from 0 to 360. Above 180 the shorter turn is the other way: 350 becomes 10
      // with side 2. The small margin keeps a rounded 180 on side 1.
      if (steer > 180.0005) {
        steer = 360.0 - steer;
        side = 2;
      }
      steerBad = v.htsValid ? 0 : 1;
    } else {
      steerBad = 1;
    }
    bearing = v.brg;
    bearingBad = v.brgValid ? 0 : 1;
  } else if (!qmx_IsFatal(st) && count > 0) {
    // No target: straight to the route's end.
    RTMShapePoint *last = nullptr;
    MeterPos to{};
    st = rtm_GetLastOfLine(page, &last);
    if (!qmx_IsFatal(st)) st = rtm_SHPH_GetPosition(page, last, &to);
    RangeBearing rb{};
    TimeToGoParts t{};
    int32_t valid = 0;
    const MeterPos ship{ptrs->ship.x, ptrs->ship.y};
    // Only the bearing from the ship to the route's last point is used from this result.
    if (!qmx_IsFatal(st)) st = fe_CalcsDistAndTimeToGo(&ship, &to, 0.0, &rb, &t, &valid);
    int32_t cogValid = 0;
    const double cog = mdw_Cog(ctx, &cogValid);
    bearing = rb.bearing;
    // Adding 360 keeps the argument of fmod from going negative. Bearing 10 on course 350 gives
    // 20, side 1; bearing 350 on course 10 gives 340, turned below into 20 with side 2.
    steer = std::fmod(bearing - cog + 360.0, 360.0);
    if (steer > 180.0005) {
      steer = 360.0 - steer;
      side = 2;
    }
    steerBad = cogValid ? 0 : 1;
  }
  MDW_TRY(mdw_UnlockRoute());
  MDW_TRY(st);
  ToolkitWindow *w = &SailBrngWD.win;
  // An invalid angle is passed as 0 so that ShowSteering draws no arrow for it.
  MDW_TRY(ShowSteering(w, steerBad ? 0.0 : steer, side, steerBad));
  int32_t varValid = 0;
  const double variation = mdw_MagVar(ctx, &varValid);
  return mdw_ShowBearing(w, 0, 0, bearing, variation, mdw_AngleMode(ctx), bearingBad);
}
