// The track density bar below the track list: the automatic item, the
// distance and time fields with their digit editing, the choice stored in
// the settings and the occupation read-out of the track store.
#include <cstdio>
#include <cstring>

#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/task/fe_dialog_ids.h"
#include "frontend/settings/fe_main.h"
#include "frontend/pages/fe_menu_calls.h"
#include "frontend/status/fe_status.h"
#include "gui/gui.h"
#include "userdata/windows/mk_window.h"
#include "userdata/tracks/tk_density.h"
#include "userdata/tracks/tk_list.h"
#include "userdata/tracks/trk_internal.h"
#include "userdata/ud_upcalls.h"
#include "userdata/ud_menu_services.h"

int32_t ItemSelected = 2;

namespace {

// Leaves the calling function on a fatal status only; other statuses let the drawing go on.
// Because it returns, it must not stand between tk_Lock and tk_Unlock.
#define TD_TRY(expr)                  \
  do {                                \
    const QMX_Status st_ = (expr);    \
    if (qmx_IsFatal(st_)) return st_; \
  } while (0)

constexpr int32_t kWidth = 480, kHeight = 19, kFont = 2;
constexpr uint16_t kPaper = 0xFFFF, kInk = 0x0000, kBack = 0x000E, kFocus = 0xF800;
constexpr int32_t kModeDist = 1, kModeAuto = 2, kModeTime = 3;
// Item boxes: automatic, distance, time; the occupation at the right.
struct Box {
  int32_t x, w;
};
// The boxes leave two pixels between neighbours: the automatic item ends at 109 and distance
// starts at 111. The last one ends at 479, inside the width of 480.
constexpr Box kAuto = {1, 108}, kDist = {111, 150}, kTime = {263, 120}, kOccupation = {385, 94};
constexpr int32_t kAutoText = 640, kDistText = 641, kTimeText = 642, kTracksText = 643;
// The help line just above the bar (window places count from the screen's
// foot) while a field is edited: which keys do what.
constexpr int32_t kHelpText = 289, kHelpY = kHeight;
// Indexed by the distance unit of the settings, 0 to 4; DrawItem uses entry 1 for a larger unit.
constexpr int32_t kUnitCode[5] = {16, 16, 16, 18, 17};

// The shown flag of each window decides whether it is opened, drawn or closed, so it has to change
// together with WN_WinOpen and WN_WinClose.
MkDrawWindow gBar, gHelp;
int32_t gFocus = 0;    // item with the focus frame: 0 none, 1 distance, 2 automatic, 3 time
int32_t gEditing = 0;  // field being edited: 0 none, 1 distance, 3 time
// The values being edited, in field form: 3 is 0.03 and 100 is 01:00. They differ from the
// settings until a confirm stores them. Both fields share the cursor, which counts characters 0 to
// 4 and skips the separator at 2.
int32_t gDist = 3, gTime = 100, gCursor = 0;

CDBTracking *Tracking(FrontEndDB *ctx) { return fe_PCONST_GetTrackingDataPtr(fe_CtxHeader(ctx)->constDB); }
uint32_t Mode(FrontEndDB *ctx) { return fe_TRACK_GetTrackingMode(Tracking(ctx)); }
uint32_t Unit(FrontEndDB *ctx) { return fe_PCONST_GetMDistUnit(fe_CtxHeader(ctx)->constDB); }

QMX_Status Fill(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t colour)
{
  const ColorRecord c = {WDA_DRAW, colour};
  TD_TRY(WN_DASetColor(&gBar.win, 0, &c, &scrfull));
  const RectRecord r = {x, y, w, h};
  return WN_DADrawRectangle(&gBar.win, 0, &r, &scrfull);
}

QMX_Status Frame(const Box &b, uint16_t colour)
{
  const RectRecord r = {b.x, 0, b.w, kHeight};
  return ud_SetFocus(&gBar.win, 0, &r, colour);
}

QMX_Status Text(int32_t x, const char *text, uint16_t colour)
{
  const ColorRecord c = {WDA_DRAW, colour};
  TD_TRY(WN_DASetColor(&gBar.win, 0, &c, &scrfull));
  return mk_PrintOnDrawWindow(&gBar, kFont, x, 4, text);
}

// The stored intervals back into both fields.
void LoadFields(FrontEndDB *ctx)
{
  gDist = tk_DensityDistToField(fe_TRACK_GetDistTracking(Tracking(ctx)), Unit(ctx));
  // A stored interval under the minimum is raised in the field only, the settings keep theirs:
  // 0.001 NM rounds to 0 and is shown as 0.03.
  if (gDist < tk_DensityDistMinimum(Unit(ctx))) gDist = tk_DensityDistMinimum(Unit(ctx));
  gTime = tk_DensityTimeToField(fe_TRACK_GetTimeTracking(Tracking(ctx)));
}

// One item: filled while its mode is in force, the field's digit under
// the cursor marked while it is edited, the focus frame in red.
QMX_Status DrawItem(FrontEndDB *ctx, const Box &b, int32_t mode, int32_t label, const char *value, int32_t field)
{
  // The fill follows the mode in the settings, not the focus, so moving along the bar changes no
  // item's fill until a choice is confirmed.
  const bool inForce = static_cast<int32_t>(Mode(ctx)) == mode;
  const uint16_t ink = inForce ? kPaper : kInk;
  TD_TRY(Fill(b.x, 0, b.w, kHeight, inForce ? kBack : kPaper));
  char text[40];
  tk_LangText(label, text, sizeof text);
  TD_TRY(Text(b.x + 5, text, ink));
  if (value) {
    const int32_t cw = gr_GetFontWidth(kFont);
    // The value starts one blank after the label. This has to be worked out before the unit text
    // overwrites the label in the same buffer.
    const int32_t x = b.x + 5 + cw * (static_cast<int32_t>(std::strlen(text)) + 1);
    // The mark goes down before the digits, which it would otherwise cover.
    if (gEditing == field) TD_TRY(Fill(x + cw * gCursor, 1, cw, kHeight - 2, kFocus));
    TD_TRY(Text(x, value, ink));
    if (field == kModeDist) {
      tk_CodeText(kUnitCode[Unit(ctx) <= 4 ? Unit(ctx) : 1], text, sizeof text);
      // Five characters of value and one blank put the unit six character widths on.
      TD_TRY(Text(x + cw * 6, text, ink));
    }
  }
  // The frame comes last because the item's own fill covers the whole box.
  return gFocus == mode ? Frame(b, kFocus) : QMX_SUCCESS;
}

QMX_Status DrawOccupation()
{
  int32_t percent = 0, tracks = 0;
  {
    // The page and the track count are read under the lock, which is released before any drawing:
    // the drawing steps below can return early and would leave it held.
    TD_TRY(tk_Lock());
    int16_t lines = 0;
    rtm_GetCountOfLine(tk_Page(), &lines);
    // With no line in the store both figures stay 0.
    if (lines > 0) {
      tracks = TrackCount;
      rtm_TRAK_GetPercentUsed(tk_Page(), &percent);
    }
    tk_Unlock();
  }
  char label[24], text[48];
  tk_LangText(kTracksText, label, sizeof label);
  std::snprintf(text, sizeof text, "%s%d %d%%", label, (int)tracks, (int)percent);
  TD_TRY(Fill(kOccupation.x, 0, kOccupation.w, kHeight, kPaper));
  return Text(kOccupation.x + 3, text, kInk);
}

// The help line goes with the editing of a field: shown while a field is
// edited, closed as soon as none is.
QMX_Status ShowHelp(bool show)
{
  if (!show) {
    if (!gHelp.shown) return QMX_SUCCESS;
    // Cleared before the close, so the window counts as closed even when the close fails.
    gHelp.shown = 0;
    return WN_WinClose(&gHelp.win, 0, 0, &scrfull);
  }
  TD_TRY(mk_MakeDrawWindow(&gHelp, kWidth, kHeight));
  // Opened once per edit, but the band and text below are painted again on each call.
  if (!gHelp.shown) {
    TD_TRY(WN_WinOpen(&gHelp.win, 0, kHelpY, &scrfull));
    gHelp.shown = 1;
  }
  const ColorRecord band = {WDA_DRAW, kBack}, ink = {WDA_DRAW, kPaper};
  const RectRecord all = {0, 0, kWidth, kHeight};
  TD_TRY(WN_DASetColor(&gHelp.win, 0, &band, &scrfull));
  TD_TRY(WN_DADrawRectangle(&gHelp.win, 0, &all, &scrfull));
  char text[96];
  tk_LangText(kHelpText, text, sizeof text);
  TD_TRY(WN_DASetColor(&gHelp.win, 0, &ink, &scrfull));
  TD_TRY(mk_PrintOnDrawWindow(&gHelp, kFont, 5, 4, text));
  return WN_WinRefresh(&gHelp.win, 1, &scrfull);
}

// Repaints the whole bar from the module state and the settings; the functions here change that
// state first and then call it.
QMX_Status Draw(FrontEndDB *ctx)
{
  // Comes before the check of the bar, so a hidden bar also takes its help line away.
  TD_TRY(ShowHelp(gBar.shown && gEditing != 0));
  if (!gBar.shown) return QMX_SUCCESS;
  TD_TRY(WN_DAClearAll(&gBar.win, 0, &scrfull));
  char value[8];
  TD_TRY(DrawItem(ctx, kAuto, kModeAuto, kAutoText, nullptr, 0));
  tk_DensityDistText(gDist, value);
  TD_TRY(DrawItem(ctx, kDist, kModeDist, kDistText, value, kModeDist));
  tk_DensityTimeText(gTime, value);
  TD_TRY(DrawItem(ctx, kTime, kModeTime, kTimeText, value, kModeTime));
  TD_TRY(DrawOccupation());
  return WN_WinRefresh(&gBar.win, 1, &scrfull);
}

// The focus back on the track menu's strip.
QMX_Status ToMenu(FrontEndDB *ctx)
{
  // Focus and edit are cleared before the redraw, which then drops the frame and the digit mark
  // and closes the help line. The field values are left alone, so callers that discard an edit
  // reload them first.
  gFocus = 0;
  gEditing = 0;
  TD_TRY(mm_SetSelectionOnTrackDensityBar(ctx, -1, 0));
  fe_CtxWindows(ctx)->dialog.id = FE_DLG_RTM_MENU;
  return fe_SetFocusToSaveAll(ctx, MM_ITEM_TRACK);
}

// Puts the cursor into one field and sets the dialog id that mm_TrackDensityMove reads to choose
// the value. The values are not reloaded, so digits changed in one field survive a move into the
// other.
QMX_Status EditField(FrontEndDB *ctx, int32_t field, int32_t cursor)
{
  gFocus = field;
  gEditing = field;
  gCursor = cursor;
  ItemSelected = field;
  fe_CtxWindows(ctx)->dialog.id = field == kModeDist ? FE_DLG_TRACK_DENSITY_DISTANCE : FE_DLG_TRACK_DENSITY_TIME;
  return Draw(ctx);
}

QMX_Status FocusAuto(FrontEndDB *ctx)
{
  gFocus = kModeAuto;
  gEditing = 0;
  ItemSelected = kModeAuto;
  fe_CtxWindows(ctx)->dialog.id = MM_DLG_TRACK_DENSITY;
  return Draw(ctx);
}

// Callers have already written the mode and interval to the settings, so the backup asked for here
// comes after the change. A fatal status returns before the focus goes back to the menu.
QMX_Status Store(FrontEndDB *ctx)
{
  TD_TRY(fe_ActivateTrackingMode(ctx));
  TD_TRY(fe_FlashBackup(FE_BKP_SETTINGS));
  return ToMenu(ctx);
}

}  // namespace

TkDensityEdit tk_DensityEditState(void)
{
  // With no field being edited the value reported is the time field's.
  return {gEditing, gEditing == kModeDist ? gDist : gTime, gCursor, gHelp.shown};
}

QMX_Status fe_OpenTrackDensity(FrontEndDB *ctx)
{
  TD_TRY(mk_MakeDrawWindow(&gBar, kWidth, kHeight));
  // Opening starts from the stored intervals, also when the bar is already shown; leftover edits
  // are dropped.
  LoadFields(ctx);
  gFocus = 0;
  gEditing = 0;
  if (!gBar.shown) TD_TRY(WN_WinOpen(&gBar.win, 0, 0, &scrfull));
  gBar.shown = 1;
  return Draw(ctx);
}

QMX_Status fd_CloseTDensityMenu(FrontEndDB *)
{
  gFocus = 0;
  gEditing = 0;
  // Closed before the early return below, so the help line goes even if the bar is not shown.
  TD_TRY(ShowHelp(false));
  if (!gBar.shown) return QMX_SUCCESS;
  gBar.shown = 0;
  return WN_WinClose(&gBar.win, 0, 0, &scrfull);
}

QMX_Status fd_SelectTDensityMenu(FrontEndDB *ctx)
{
  return mm_SetFocusOnTrackDensityBar(ctx, fe_CtxWindows(ctx)->dialog.id);
}

QMX_Status mm_SetSelectionOnTrackDensityBar(FrontEndDB *ctx, int32_t which, int32_t frame)
{
  if (which == -1) {
    // With frame 0 the focus stays as it was, which is why ToMenu sets it to 0 beforehand. An
    // explicit item ignores frame.
    if (frame) gFocus = static_cast<int32_t>(Mode(ctx));
  } else {
    gFocus = which;
  }
  return Draw(ctx);
}

// The dialog number is not used: the mode in the settings picks the item, and a mode other than
// time or distance lands on automatic.
QMX_Status mm_SetFocusOnTrackDensityBar(FrontEndDB *ctx, int32_t)
{
  if (!gBar.shown) return QMX_SUCCESS;
  switch (Mode(ctx)) {
  case kModeTime: return EditField(ctx, kModeTime, 0);
  case kModeDist: return EditField(ctx, kModeDist, 0);
  default: return FocusAuto(ctx);
  }
}

QMX_Status mm_UpdateTrackOccupation(FrontEndDB *ctx) { return Draw(ctx); }

// Moves from the automatic item: 2 goes to the menu strip, 4 to the first digit of the distance, 1
// to the track list; 3 does nothing.
QMX_Status fd_TDensityMenuMoveOptEvent(FrontEndDB *ctx)
{
  switch (fe_CtxWindows(ctx)->dialog.moveDir) {
  case 2: return ToMenu(ctx);
  case 4: return EditField(ctx, kModeDist, 0);
  case 1:
    gFocus = 0;
    TD_TRY(mm_SetSelectionOnTrackDensityBar(ctx, -1, 0));
    return gm_TRACK_SetFocus(ctx, 1, 0);
  default: return QMX_SUCCESS;
  }
}

QMX_Status mm_TrackDensityMove(FrontEndDB *ctx)
{
  const FeCtxWindows *wins = fe_CtxWindows(ctx);
  const bool dist = wins->dialog.id == FE_DLG_TRACK_DENSITY_DISTANCE;
  const uint32_t unit = Unit(ctx);
  // A reference, so the steps below change the module's field directly; the settings stay
  // untouched until the confirm.
  int32_t &value = dist ? gDist : gTime;
  switch (wins->dialog.moveDir) {
  case 1:
    if (dist)
      tk_DensityDistUp(&value, gCursor, unit);
    else
      tk_DensityTimeStep(&value, gCursor, 1);
    return Draw(ctx);
  case 2:
    if (dist)
      tk_DensityDistDown(&value, gCursor, unit);
    else
      tk_DensityTimeStep(&value, gCursor, 0);
    return Draw(ctx);
  case 3:
    // Left of the first digit lies the neighbouring item: automatic for the distance, the last
    // distance digit for the time.
    if (gCursor == 0) return dist ? FocusAuto(ctx) : EditField(ctx, kModeDist, 4);
    // From position 3 the cursor goes to 1, over the separator at 2.
    gCursor -= gCursor == 3 ? 2 : 1;
    return Draw(ctx);
  case 4:
    // Right of the last distance digit the time field begins; on the last time digit the key does
    // nothing.
    if (gCursor == 4) return dist ? EditField(ctx, kModeTime, 0) : QMX_SUCCESS;
    gCursor += gCursor == 1 ? 2 : 1;
    return Draw(ctx);
  default: return QMX_SUCCESS;
  }
}

QMX_Status mm_AutoTrackConfirm(FrontEndDB *ctx)
{
  fe_TRACK_SetAUTOTrackingMode(Tracking(ctx));
  // Digits changed in either field without a confirm are dropped here.
  LoadFields(ctx);
  return Store(ctx);
}

QMX_Status mm_DistTrackConfirm(FrontEndDB *ctx)
{
  if (fe_CtxHeader(ctx)->prevStatus == FE_ST_NAVIGATION) fe_EnableEblVrmFlag();
  const uint32_t unit = Unit(ctx);
  // A value loaded as 3 under miles is below the minimum of 6 once the unit is kilometres. It is
  // raised and stays in the editor for another confirm, with nothing stored.
  if (gDist < tk_DensityDistMinimum(unit)) {
    gDist = tk_DensityDistMinimum(unit);
    return EditField(ctx, kModeDist, gCursor);
  }
  // The filter works in nautical miles: a distance typed in kilometres is
  // converted before it is kept.
  fe_TRACK_SetDISTTrackingMode(Tracking(ctx));
  fe_TRACK_SetDistTracking(Tracking(ctx), tk_DensityFieldToMiles(gDist, unit));
  // Read back so the field shows what was kept: 0.08 km becomes 0.04 NM, which returns as 0.07 km.
  LoadFields(ctx);
  return Store(ctx);
}

QMX_Status mm_TimeTrackConfirm(FrontEndDB *ctx)
{
  fe_TRACK_SetTIMETrackingMode(Tracking(ctx));
  // The setting is in seconds: a field of 130 is stored as 90.
  fe_TRACK_SetTimeTracking(Tracking(ctx), tk_DensityFieldToSeconds(gTime));
  LoadFields(ctx);
  return Store(ctx);
}

QMX_Status mm_DistTrackAbort(FrontEndDB *ctx)
{
  // Reloaded before ToMenu, whose redraw would otherwise still show the abandoned digits.
  LoadFields(ctx);
  return ToMenu(ctx);
}

QMX_Status mm_TimeTrackAbort(FrontEndDB *ctx)
{
  LoadFields(ctx);
  return ToMenu(ctx);
}

QMX_Status fd_TDensityMenuLeaveEvent(FrontEndDB *ctx)
{
  // Leaving stores nothing, exactly like the two aborts above.
  LoadFields(ctx);
  return ToMenu(ctx);
}
