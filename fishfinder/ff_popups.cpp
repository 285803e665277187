// The first-start pop-ups: after the start warning of a plotter that had no
// settings backup yet, and with a sonar answering, the user gives the
// transducer depth below the water line (keel offset) and the shallow-water
// alarm, one small window after the other.
#include "fishfinder/ff_popups.h"

#include <cmath>
#include <cstdio>

#include "fishfinder/ff_dialog_services.h"
#include "fishfinder/ff_settings.h"
#include "fishfinder/ff_setup_services.h"
#include "fishfinder/ff_status_services.h"
#include "fishfinder/ff_values.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ids.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/task/fe_types.h"
#include "gui/gui.h"
#include "kernel/navmaths/nv_units.h"
#include "kernel/tasks/qmx.h"
#include "menus/datawindows/mm_datawin_internal.h"

namespace {

// Leaves the enclosing function with the status when a call fails fatally, so the steps after it
// do not run; a non-fatal status is dropped and the function goes on. The do/while makes it one
// statement, so it can stand as the body of a loop without braces.
#define FF_TRY(call)                  \
  do {                                \
    QMX_Status st_ = (call);          \
    if (qmx_IsFatal(st_)) return st_; \
  } while (0)

constexpr int32_t kFont = 4;
constexpr int32_t kTxtTransducerDepth = 737, kTxtShallowAlarm = 778;
constexpr uint16_t kHighlight = 0x000E, kPaper = 0xFFFF, kInk = 0x0000, kTick = 0xFFE0;
enum : int32_t { kUp = 1, kDown = 2, kLeft = 3, kRight = 4 };

// The pop-ups: caption, unit label; 72 the value in area 0, 73 the on/off
// box in area 0 and the value in area 1.
constexpr MdwItem L(int32_t x, int32_t y, int32_t w, int32_t h, int32_t id)
{
  return MdwItem{x, y, w, h, kFont, id, 0, 0};
}
constexpr MdwItem A(int32_t x, int32_t y, int32_t w, int32_t h) { return MdwItem{x, y, w, h, 0, 0, 0, 0}; }

// Bounds in the unit of the depth setting: the keel offset runs from -keelMax to +keelMax, and
// alarmStep is what one key press adds to or takes from the alarm depth.
struct Limits {
  double keelMax;
  int32_t alarmStep;
};
Limits UnitLimits(uint32_t unit)
{
  // Unit 2 is feet, 3 fathoms, and the rest metres. The keel ranges are of like size: 17.9 feet
  // are about 5.5 m and 2.9 fathoms about 5.3 m, against 5.9 m.
  if (unit == 2) return {17.9, 10};
  if (unit == 3) return {2.9, 1};
  return {5.9, 1};
}

// Working state.
double gKeel = 0.0;
// The edited alarm depth, in the unit of the settings. It reaches the settings only when the
// pop-up is confirmed.
int32_t gAlarmDepth = 0;
int32_t gFocus = 0;
// The engine's deepest alarm in each unit, kept after the first successful query; gMaxMetres at 0
// means it is still to be asked for.
int32_t gMaxFeet = 0, gMaxMetres = 0, gMaxFathoms = 0;

// A stored unit outside 1 to 3 counts as 1 (metres), which also keeps the result a valid index for
// the label table in SetUnitLabel.
uint32_t DepthUnit(const FrontEndDB *ctx)
{
  const uint32_t u = fe_PCONST_GetDepthUnit(fe_CtxHeader(ctx)->constDB);
  return u >= 1 && u <= 3 ? u : 1;
}

// Both pop-ups must keep their unit label as the second text item, index 1, because this replaces
// the text there. The id 50 in the window tables is only the metre label they start with.
QMX_Status SetUnitLabel(MmDataWin *w, const FrontEndDB *ctx)
{
  static const int32_t kUnit[4] = {50, 50, 51, 52};
  return WN_LLSetLangCode(&w->win, 1, kUnit[DepthUnit(ctx)], &scrfull);
}

// A value printed in a draw area, highlighted (white on blue) or not.
QMX_Status DrawValue(MmDataWin *w, int32_t area, const char *text, bool highlight)
{
  // The area is cleared, filled and then printed on, and the refresh comes last so that it covers
  // the finished drawing. The fill takes its size from the window's own area table.
  ToolkitWindow *win = &w->win;
  FF_TRY(WN_DAClearAll(win, area, &scrfull));
  const MdwItem &a = w->areas[area];
  ColorRecord back = {WDA_DRAW, highlight ? kHighlight : kPaper};
  FF_TRY(WN_DASetColor(win, area, &back, &scrfull));
  const RectRecord all = {0, 0, a.w, a.h};
  FF_TRY(WN_DADrawRectangle(win, area, &all, &scrfull));
  ColorRecord ink = {WDA_DRAW, highlight ? kPaper : kInk};
  FF_TRY(WN_DASetColor(win, area, &ink, &scrfull));
  // The digits only, over the fill: an opaque print paints its cells in the
  // text background, which would hide black digits on the white fill.
  const TranspRecord on = {1, highlight ? kHighlight : kPaper}, off = {0, highlight ? kHighlight : kPaper};
  FF_TRY(WN_DASetTransparency(win, area, &on));
  const FontRecord font = {kFont, 1, 1, 0};
  const PointRecord at = {4, 4};
  // The print status is held back until transparency is switched off again; returning at once on a
  // failed print would leave the area transparent for later drawing.
  const QMX_Status printed = WN_DAPrintString(win, area, &font, &at, text, &scrfull);
  FF_TRY(WN_DASetTransparency(win, area, &off));
  FF_TRY(printed);
  return WN_DARefresh(win, area, &scrfull);
}

QMX_Status DrawKeel(void)
{
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", gKeel);
  return DrawValue(&TransDepthPopUpWD, 0, text, true);
}

// Area 1 holds the number in this window, since area 0 is the on/off box; in the keel pop-up the
// value itself is area 0.
QMX_Status DrawAlarmDepth(bool highlight)
{
  return ff_UpdateValueForInt(&ShallowAlarmPopUpWD.win, 1, gAlarmDepth, highlight ? 1 : 0);
}

}  // namespace

MmDataWin TransDepthPopUpWD({"TransDepthPopUpWD",
                             120,
                             97,
                             240,
                             39,
                             {L(6, 12, 140, 16, kTxtTransducerDepth), L(206, 12, 30, 16, 50)},
                             {},
                             {},
                             {A(148, 8, 56, 24)},
                             {}});
MmDataWin ShallowAlarmPopUpWD({"ShallowAlarmPopUpWD",
                               120,
                               97,
                               240,
                               39,
                               {L(24, 12, 120, 16, kTxtShallowAlarm), L(206, 12, 30, 16, 50)},
                               {},
                               {},
                               {A(6, 13, 13, 13), A(148, 8, 56, 24)},
                               {}});

// Both openers call this, so the shallow-alarm pop-up does not rely on the keel pop-up having been
// opened before it.
QMX_Status ff_CreateFirstStartPopUps(void)
{
  FF_TRY(mdw_Create(&TransDepthPopUpWD));
  return mdw_Create(&ShallowAlarmPopUpWD);
}

double ff_PopUpKeelOffset(void) { return gKeel; }
int32_t ff_PopUpAlarmDepth(void) { return gAlarmDepth; }
int32_t ff_PopUpFocus(void) { return gFocus; }

// ---- Transducer depth ------------------------------------------------------------------

QMX_Status ff_OpenTransDepthPopUp(FrontEndDB *ctx, int32_t *opened)
{
  *opened = 0;
  // The caller sees *opened at 1 only when the window was made, opened and drawn; on a fatal
  // status at any of these steps it stays 0.
  fe_CtxWindows(ctx)->dialog.id = FE_DLG_FF_KEEL_POPUP;
  FF_TRY(ff_CreateFirstStartPopUps());
  FF_TRY(mdw_Open(&TransDepthPopUpWD));
  FF_TRY(ff_InitTransDepthPopUp(ctx));
  *opened = 1;
  return QMX_SUCCESS;
}

// Loads the stored offset into the edit copy and brings it into the range of the current unit.
// With metres a stored 6.5 becomes 5.9 and -7.0 becomes -5.9. The settings are not changed here,
// but a clamped value differs from the stored one, so confirming it writes it back.
QMX_Status ff_InitTransDepthPopUp(FrontEndDB *ctx)
{
  FF_TRY(SetUnitLabel(&TransDepthPopUpWD, ctx));
  const double max = UnitLimits(DepthUnit(ctx)).keelMax;
  gKeel = ff_GetDouble(ctx, FFDB_KEEL_OFFSET);
  if (gKeel > max - 0.05)
    gKeel = max;
  else if (gKeel < -max + 0.05)
    gKeel = -max;
  return DrawKeel();
}

// The ends are tested with half a step of tolerance because tenths are not exact in binary. With
// max 5.9, going up from 5.9 passes the 5.85 test and gives -5.9, and going down from -5.9 gives
// 5.9.
double ff_StepKeelOffset(double offset, double max, int32_t up)
{
  if (up) return offset > max - 0.05 ? -max : std::round((offset + 0.1) * 10.0) / 10.0;
  if (offset < -max + 0.05) return max;
  // From 0.1 the offset goes on to the least one, not to none.
  if (offset > 0.05 && offset < 0.15) return -max;
  // Rounding to whole tenths at each step keeps small binary errors from adding up over many key
  // presses: 1.2 down gives 1.1 and 0.0 down gives -0.1.
  return std::round((offset - 0.1) * 10.0) / 10.0;
}

// Only up and down change the offset; other directions just redraw it. Nothing is stored or sent
// to the engine until the select event.
QMX_Status ff_TransDepthPopUpMoveOptEvent(FrontEndDB *ctx)
{
  const int32_t move = fe_CtxWindows(ctx)->dialog.moveDir;
  if (move == kUp || move == kDown)
    gKeel = ff_StepKeelOffset(gKeel, UnitLimits(DepthUnit(ctx)).keelMax, move == kUp ? 1 : 0);
  return DrawKeel();
}

QMX_Status ff_TransDepthPopUpSelectOptEvent(FrontEndDB *ctx)
{
  // An unchanged offset or one of exactly 0.0 is neither stored nor sent; the pop-up then simply
  // closes. Otherwise the setting is written in any case, while the engine receives it in
  // millimetres only when FFDB_SIMULATION_OFF is 1.
  if (gKeel != ff_GetDouble(ctx, FFDB_KEEL_OFFSET) && gKeel != 0.0) {
    ff_SetField(ctx, FFDB_KEEL_MODE, 0);
    ff_SetDouble(ctx, FFDB_KEEL_OFFSET, gKeel);
    if (ff_GetField(ctx, FFDB_SIMULATION_OFF) == 1)
      Handle_FF_Error(FFI_SetCalibrationParameter(0, ff_KeelOffsetMillimetres(gKeel, DepthUnit(ctx))));
  }
  return ff_CloseTransDepthPopUp(ctx);
}

// Closing this window is what opens the shallow-alarm pop-up, so confirming and plain closing both
// lead on to the second question. If the close fails fatally, the second one is not opened.
QMX_Status ff_CloseTransDepthPopUp(FrontEndDB *ctx)
{
  FF_TRY(mdw_Close(&TransDepthPopUpWD));
  return ff_OpenShallowAlarmPopUp(ctx);
}

// ---- Shallow alarm ---------------------------------------------------------------------

QMX_Status ff_DA_CheckSelect(FrontEndDB *ctx, ToolkitWindow *win, int32_t area, int32_t highlight)
{
  FF_TRY(WN_DAClearAll(win, area, &scrfull));
  ColorRecord fill = {WDA_DRAW, highlight ? kHighlight : kPaper};
  FF_TRY(WN_DASetColor(win, area, &fill, &scrfull));
  const RectRecord box = {1, 1, 11, 11};
  FF_TRY(WN_DADrawRectangle(win, area, &box, &scrfull));
  // The stored field is inverted: 0 means the alarm is on and draws the tick, 1 means off. The
  // tick colour changes with the highlight so that it stands out from the fill.
  if (ff_GetField(ctx, FFDB_SHALLOW_ALARM) == 0) {
    ColorRecord tick = {WDA_DRAW, highlight ? kTick : kHighlight};
    FF_TRY(WN_DASetColor(win, area, &tick, &scrfull));
    FF_TRY(ff_PrintArrow(win, area));
  }
  return WN_DARefresh(win, area, &scrfull);
}

// Sets no colour and does not refresh; the caller chooses the colour before the call and refreshes
// the area afterwards.
QMX_Status ff_PrintArrow(ToolkitWindow *win, int32_t area)
{
  static const DrawLineRecord kTickLines[2] = {{5, 2, 5, 9}, {4, 3, -1, 3}};
  for (const DrawLineRecord &line : kTickLines) FF_TRY(WN_DADrawLine(win, area, &line, &scrfull));
  return QMX_SUCCESS;
}

QMX_Status ff_OpenShallowAlarmPopUp(FrontEndDB *ctx)
{
  fe_CtxWindows(ctx)->dialog.id = FE_DLG_FF_SHALLOW_POPUP;
  FF_TRY(ff_CreateFirstStartPopUps());
  FF_TRY(mdw_Open(&ShallowAlarmPopUpWD));
  return ff_InitShallowAlarmPopUp(ctx);
}

// Focus starts on the box, so the box is drawn highlighted and the value plain. This pairing must
// hold whenever gFocus changes, as the highlight is the user's only sign of where the keys act.
QMX_Status ff_InitShallowAlarmPopUp(FrontEndDB *ctx)
{
  gFocus = 0;
  FF_TRY(ff_DA_CheckSelect(ctx, &ShallowAlarmPopUpWD.win, 0, 1));
  FF_TRY(SetUnitLabel(&ShallowAlarmPopUpWD, ctx));
  gAlarmDepth = ff_GetField(ctx, FFDB_SHALLOW_LIMIT);
  return DrawAlarmDepth(false);
}

// Returns the stepped value without storing it. With a limit of 100 feet, 95 up gives 105 and
// wraps to 0, while 5 down gives -5 and wraps to 100; a wrapped value lands on the end itself, not
// on the remainder.
int32_t ff_UpdateAlarmValue(FrontEndDB *ctx, int32_t value, int32_t up)
{
  // The limit is asked for again on each call until an answer is kept. Until then the maxima are 0
  // and every step yields 0.
  if (gMaxMetres == 0) {
    FF_AlarmStatus upper{};
    if (FFI_GetAlarmLimits(1, &upper) == FFI_OK) {
      gMaxFeet = static_cast<int32_t>(upper.w[FFAS_DEEP].f);
      // The engine's limit is taken as feet and each conversion drops the fraction, so the derived
      // limits never lie above it: 300 feet give 91 m (from 91.44), and 91 m give 49 fathoms (from
      // 49.76).
      gMaxMetres = static_cast<int32_t>(nv_FeetMeters(gMaxFeet, 1));
      gMaxFathoms = static_cast<int32_t>(nv_FathomsMeters(gMaxMetres, 0));
    }
  }
  const uint32_t unit = DepthUnit(ctx);
  const int32_t max = unit == 2 ? gMaxFeet : unit == 3 ? gMaxFathoms : gMaxMetres;
  value += up == 1 ? UnitLimits(unit).alarmStep : -UnitLimits(unit).alarmStep;
  if (value > max) return 0;
  if (value < 0) return max;
  return value;
}

// What up and down do depends on the focus: on the box either key flips the alarm, on the value
// they step the depth. Right moves from box to value and left moves back; any other key has no
// effect.
QMX_Status ff_ShallowAlarmPopUpMoveOptEvent(FrontEndDB *ctx)
{
  const int32_t move = fe_CtxWindows(ctx)->dialog.moveDir;
  ToolkitWindow *win = &ShallowAlarmPopUpWD.win;
  if ((move == kUp || move == kDown) && gFocus == 0) {
    // The switch sends the stored depth; the edited one waits for ENTER.
    const int32_t on = ff_GetField(ctx, FFDB_SHALLOW_ALARM) == 1 ? 1 : 0;
    // `on` is the new state and the field holds its inverse. A stored 1 (off) gives on = 1, so 0
    // is stored and the engine is told to switch the alarm on. This takes effect at once, without
    // a confirmation.
    ff_SetField(ctx, FFDB_SHALLOW_ALARM, on ? 0 : 1);
    Handle_FF_Error(
        FFI_SetDepthAlarm(1, on, static_cast<float>(static_cast<uint32_t>(ff_GetField(ctx, FFDB_SHALLOW_LIMIT)))));
    return ff_DA_CheckSelect(ctx, win, 0, 1);
  }
  if (move == kUp || move == kDown) {
    gAlarmDepth = ff_UpdateAlarmValue(ctx, gAlarmDepth, move == kUp ? 1 : 0);
    return DrawAlarmDepth(true);
  }
  if (move == kRight && gFocus == 0) {
    gFocus = 1;
    // The area losing the focus is redrawn plain before the other is highlighted, so the two are
    // not shown highlighted together.
    FF_TRY(ff_DA_CheckSelect(ctx, win, 0, 0));
    return DrawAlarmDepth(true);
  }
  if (move == kLeft && gFocus == 1) {
    gFocus = 0;
    FF_TRY(DrawAlarmDepth(false));
    return ff_DA_CheckSelect(ctx, win, 0, 1);
  }
  return QMX_SUCCESS;
}

// The depth is stored even while the alarm is off, and the engine hears of it only when the alarm
// is on. Switching the alarm on later sends the stored depth. Closing without this step drops the
// edited depth but keeps a changed switch.
QMX_Status ff_ShallowAlarmPopUpSelectOptEvent(FrontEndDB *ctx)
{
  ff_SetField(ctx, FFDB_SHALLOW_LIMIT, gAlarmDepth);
  if (ff_GetField(ctx, FFDB_SHALLOW_ALARM) == 0)
    Handle_FF_Error(FFI_SetDepthAlarm(1, 1, static_cast<float>(gAlarmDepth)));
  return ff_CloseShallowAlarmPopUp(ctx);
}

QMX_Status ff_CloseShallowAlarmPopUp(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  FeCtxHeader *hdr = fe_CtxHeader(ctx);
  FF_TRY(mdw_Close(&ShallowAlarmPopUpWD));
  wins->dialog.id = FE_DLG_NONE;
  // The window to return to must be read before returnWinId is cleared on the next line.
  wins->navWinId = wins->returnWinId;
  wins->returnWinId = FE_PAGE_NONE;
  // The old status is saved before it is overwritten. Going back to the start-up status with a
  // fresh tick makes its timing count from now, not from before the pop-ups.
  hdr->prevStatus = hdr->status;
  hdr->status = FE_ST_STARTUP;
  hdr->initTick = Qmx_Retrieve_Clock();
  return QMX_SUCCESS;
}
