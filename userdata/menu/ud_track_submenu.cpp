// The track menu's first level (dialog 97: "Stop", "Current", "Old...")
// and the ENTER key of its option level (dialog 98), whose other keys are
// the menus' own; the two sub-menu windows opened and closed by dialog.
//
//   97 UP     Stop: back to the menu bar; Current: onto Stop, the option
//             level closes; Old...: onto Current, the track list and the
//             option level shown again
//   97 DOWN   Stop: onto Current with the option level; Current: onto
//             Old..., the card's track files listed
//   97 L/R    Current: into the option level; Old...: the card's files
//   97 ENTER  Stop starts or stops tracking, Current enters the option
//             level, Old... lists the card's files
#include "chart/card/cfa_card.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/pages/fe_menu_calls.h"
#include "frontend/status/fe_status.h"
#include "frontend/task/fe_dialog_ids.h"
#include "userdata/menu/cat_catalogue.h"
#include "userdata/tracks/tk_list.h"
#include "userdata/tracks/trk_track.h"
#include "userdata/ud_upcalls.h"
#include "userdata/ud_menu_services.h"
#include "userdata/menu/ud_rtm_menu.h"

int32_t CurrentTrackMenu = 0;

namespace {

// The track menu's first level and its sub-menu (none while the menus are
// not there).
MmSubWin *TrackMenu(void) { return ud_GetUpcalls()->trackMenu; }
MmSubWin *TrackSubMenu(void) { return ud_GetUpcalls()->trackSubMenu; }

#define TS_TRY(expr)                  \
  do {                                \
    const QMX_Status st_ = (expr);    \
    if (qmx_IsFatal(st_)) return st_; \
  } while (0)

constexpr int32_t kStop = 0, kCurrent = 1, kOld = 2;
constexpr int32_t kAlarmNoCard = 34, kAlarmDeleteTracks = 7, kAlarmNoTrack = 72;
// The first level's highlight while tracking (or waiting for a fix) and
// otherwise.
constexpr uint16_t kRecordingBack = 0xF800, kIdleBack = 0x000E, kText = 0xFFFF;

QMX_Status Go(int32_t item)
{
  CurrentTrackMenu = item;
  return ud_SubWinSetElem(TrackMenu(), 0, item);
}

// The card's track files in the recall list; the first level stays the
// dialog when nothing is listed.
QMX_Status OldTracks(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  if (cfa_IsPresent() != 1) return fe_SetAlarmToShow(kAlarmNoCard);
  const int32_t dialog = wins->dialog.id;
  TS_TRY(fd_OpenRecallCatalogue(ctx, MM_ITEM_TRACK));
  if (RecallOpenFlag != 1) {
    wins->dialog.id = dialog;
    return QMX_SUCCESS;
  }
  return ud_SubWinShow(TrackMenu(), 0);
}

}  // namespace

QMX_Status fe_ShowSubTrackWindow(FrontEndDB *ctx, int32_t open)
{
  FeDialog &d = fe_CtxWindows(ctx)->dialog;
  if (open) {
    switch (d.id) {
    case FE_DLG_GOTO_TRACK:
      TS_TRY(ud_SubWinShow(TrackMenu(), 1));
      TS_TRY(ud_SubWinShow(TrackSubMenu(), 1));
      d.id = MM_DLG_TRACK_OPTIONS;
      return QMX_SUCCESS;
    case FE_DLG_MENU_BAR: TS_TRY(ud_SubWinShow(TrackMenu(), 1)); return ud_SubWinSelect(TrackMenu(), 0, 0);
    case MM_DLG_TRACK_MENU:
      TS_TRY(ud_SubWinShow(TrackSubMenu(), 1));
      TS_TRY(ud_SubWinSelect(TrackSubMenu(), 0, 0));
      return ud_SubWinSelect(TrackSubMenu(), 1, 0);
    default: return QMX_SUCCESS;
    }
  }
  switch (d.id) {
  case MM_DLG_TRACK_OPTIONS:
    TS_TRY(ud_SubWinShow(TrackSubMenu(), 0));
    d.subState = MM_DLG_TRACK_OPTIONS;
    d.id = MM_DLG_TRACK_MENU;
    return QMX_SUCCESS;
  case FE_DLG_MENU_BAR:
  case MM_DLG_TRACK_MENU: return ud_SubWinShow(CurrentTrackMenu == kCurrent ? TrackSubMenu() : TrackMenu(), 0);
  default: return QMX_SUCCESS;
  }
}

QMX_Status fe_SubTrack1Move(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  int32_t item = 0;
  TS_TRY(ud_SubWinGetElem(TrackMenu(), 0, &item));
  switch (wins->dialog.moveDir) {
  case 1:
    if (item == kStop) {
      TS_TRY(ud_SubWinShow(TrackSubMenu(), 0));
      TS_TRY(ud_SubWinShow(TrackMenu(), 0));
      TS_TRY(ud_UpdateMenuList(MM_ITEM_TRACK, 1, 1));
      wins->dialog.id = FE_DLG_MENU_BAR;
      return QMX_SUCCESS;
    }
    if (item == kCurrent) {
      CurrentTrackMenu = kCurrent;
      TS_TRY(fe_ShowSubTrackWindow(ctx, 0));
      return Go(kStop);
    }
    if (TrackCount > 0) TS_TRY(gm_TRACK_Open(ctx));
    if (RecallOpenFlag == 1) TS_TRY(fd_CloseRecallTracks(ctx));
    TS_TRY(Go(kCurrent));
    return fe_ShowSubTrackWindow(ctx, 1);
  case 2:
    if (item == kStop) {
      TS_TRY(fe_ShowSubTrackWindow(ctx, 1));
      return Go(kCurrent);
    }
    if (item != kCurrent) return QMX_SUCCESS;
    TS_TRY(ud_SubWinShow(TrackSubMenu(), 0));
    TS_TRY(Go(kOld));
    if (TrackCount > 0) TS_TRY(gm_TRACK_Close(ctx, 2));
    if (cfa_IsPresent() != 1) return fe_SetAlarmToShow(kAlarmNoCard);
    return OldTracks(ctx);
  case 3:
  case 4:
    if (item == kCurrent) return ud_TrackCurrentSelect(ctx);
    if (item == kOld) return OldTracks(ctx);
    return QMX_SUCCESS;
  default: return QMX_SUCCESS;
  }
}

QMX_Status fe_SubTrack1SelectEvent(FrontEndDB *ctx)
{
  int32_t item = 0;
  TS_TRY(ud_SubWinGetElem(TrackMenu(), 0, &item));
  switch (item) {
  case kStop:
    if (fe_CtxHeader(ctx)->prevStatus == FE_ST_NAVIGATION) fe_EnableEblVrmFlag();
    TS_TRY(fe_ToggleTracking(ctx));
    TS_TRY(ud_CloseDialogMenu(ctx, 1));
    return fe_SetTrackLabel(ctx);
  case kCurrent: return ud_TrackCurrentSelect(ctx);
  default: return OldTracks(ctx);
  }
}

QMX_Status fe_SubTrack2SelectEvent(FrontEndDB *ctx)
{
  FeDialog &d = fe_CtxWindows(ctx)->dialog;
  if (d.word4 == 1) {
    int32_t option = 0;
    TS_TRY(ud_SubWinGetElem(TrackSubMenu(), 1, &option));
    if (option != 1) return QMX_SUCCESS;  // Delete All
    if (fe_CtxHeader(ctx)->prevStatus == FE_ST_NAVIGATION) fe_EnableEblVrmFlag();
    d.subState = MM_DLG_TRACK_OPTIONS;
    return fe_SetAlarmToShow(TrackCount < 1 ? kAlarmNoTrack : kAlarmDeleteTracks);
  }
  // Row 0: the keys go to the track list's rows.
  TS_TRY(fe_Set_TXList_DeSelects(ctx, 1));
  TS_TRY(ud_SubWinShow(TrackSubMenu(), 0));
  TS_TRY(ud_SubWinShow(TrackMenu(), 0));
  d.mode = MM_ITEM_SHOWN;
  d.id = FE_DLG_GOTO_TRACK;
  return gm_TRACK_SetFocus(ctx, 1, 0);
}

QMX_Status fe_Set_TXList_Highlight(FrontEndDB *ctx, int32_t)
{
  const uint32_t status = fe_PCONST_GetTrackStat(fe_CtxHeader(ctx)->constDB);
  const uint16_t back = status == 2 || status == 4 ? kRecordingBack : kIdleBack;
  TS_TRY(ud_SubWinSetColours(TrackMenu(), 0, back, kText));
  return ud_SubWinSelect(TrackMenu(), 0, 1);
}

QMX_Status fe_Set_TXList_DeSelects(FrontEndDB *, int32_t)
{
  TS_TRY(ud_SubWinSelect(TrackMenu(), 0, 0));
  TS_TRY(ud_SubWinSelect(TrackSubMenu(), 0, 0));
  return ud_SubWinSelect(TrackSubMenu(), 1, 0);
}
