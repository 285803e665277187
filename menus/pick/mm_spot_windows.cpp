// The spot window of the item picked under the cursor: which window
// belongs to which kind, where it goes beside the cursor, and how it
// follows the pick (opened, moved, refreshed, replaced or closed).
#include "chartdraw/objinfo/xp_infowin.h"
#include "frontend/task/fe_ctx_fix.h"
#include "frontend/task/fe_ctx_follow.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_pointers.h"
#include "frontend/task/fe_ctx_route_edit.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/chartscreen/fe_cursor.h"
#include "frontend/keys/fe_steering.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/status/fe_status.h"
#include "menus/datawindows/mm_datawin_internal.h"
#include "menus/pick/mm_pick.h"
#include "menus/pick/mm_pick_hint.h"
#include "menus/pick/mm_pick_internal.h"
#include "userdata/marks/mk_editor.h"
#include "userdata/marks/mk_spot_window.h"
#include "userdata/routes/rt_route.h"
#include "userdata/tracks/trk_spot_windows.h"

namespace {

// The rubber band of route drawing is hidden while a leg or a point is
// picked.
bool BandShown(int32_t kind) { return kind != SPOT_ROUTE_LEG && kind != SPOT_WAYPOINT; }

// The same call hides the band and brings it back, so calls must come in pairs; mm_SpotTransition
// makes one when a pick enters a leg or waypoint and one when it leaves.
QMX_Status ToggleBand(FrontEndDB *ctx)
{
  int32_t from = 0;
  return fe_DisplayRubberBand(ctx, 0, &from);
}

// Serves opening and following alike: the window is opened or moved as needed, and the marker text
// is printed every time. That is why mm_SpotTransition calls it without checking whether the
// marker changed.
QMX_Status ShowMarkSpot(FrontEndDB *ctx)
{
  PK_TRY(mk_MakeDrawWindow(&wnMarkSpot, MK_SPOT_W, MK_SPOT_H));
  GrPoint at{};
  PK_TRY(fe_GetSpotWindowPosition(ctx, MK_SPOT_W, MK_SPOT_H, 0, &at));
  if (wnMarkSpot.shown) {
    PK_TRY(WN_WinSetPos(&wnMarkSpot.win, at.x, at.y, &scrfull));
  } else {
    PK_TRY(WN_WinOpen(&wnMarkSpot.win, at.x, at.y, &scrfull));
    wnMarkSpot.shown = 1;
  }
  return fe_PrintMarkerInfo(PickedMarker, &wnMarkSpot);
}

// A data window of the route help placed beside the cursor (opened when
// closed, moved when open).
QMX_Status PlaceDataWin(FrontEndDB *ctx, MmDataWin *w)
{
  GrPoint at{};
  PK_TRY(fe_GetSpotWindowPosition(ctx, w->w, w->h, 0, &at));
  // A closed window only gets its place stored here; fe_OpenSpotWindow calls the function that
  // opens it right afterwards.
  w->x = at.x;
  w->y = at.y;
  if (w->open) return WN_WinSetPos(&w->win, at.x, at.y, &scrfull);
  return QMX_SUCCESS;
}

QMX_Status ShowTrackInfo(FrontEndDB *ctx)
{
  int32_t w = 0, h = 0;
  fe_TrackInfoSpotSize(&w, &h);
  GrPoint at{};
  PK_TRY(fe_GetSpotWindowPosition(ctx, w, h, 0, &at));
  return fe_ShowTrackInfoSpot(ctx, &at);
}

QMX_Status ClosePopUps(void)
{
  PK_TRY(AbbrvStingWin_Close());
  return Ports_PopUPWin_Close();
}

QMX_Status CloseTC(int32_t kind)
{
  // Both kinds share one window but have a flag each. A flag that is not 1 means this kind has no
  // pop-up, which makes a repeated close harmless; the flag is cleared only once the close went
  // through.
  int32_t &flag = kind == SPOT_TIDE ? DTCSptTideWinOpen : DTCSptCurrWinOpen;
  if (flag != 1) return QMX_SUCCESS;
  PK_TRY(mm_CloseTCSpot());
  flag = 0;
  return QMX_SUCCESS;
}

}  // namespace

// Screen and chart-area pixels run upward from the bottom line; a window
// is placed by its lower-left corner. "Below the cursor" is therefore the
// lower side of the screen.
QMX_Status fe_GetSpotWindowPosition(FrontEndDB *ctx, int32_t w, int32_t h, int32_t extra, GrPoint *position)
{
  // Places for the status in force now; fe_GetSpotWindowPositionFor takes the status as an
  // argument for callers that need another one.
  return fe_GetSpotWindowPositionFor(ctx, fe_CtxHeader(ctx)->status, w, h, extra, position);
}

// Tries below the anchor point first, then above it, and last beside it at the top of the chart.
// In navigation the anchor is the ship with a gap of 20 pixels, otherwise the cursor with a gap of
// 10. The extra height counts only towards the vertical fit.
QMX_Status fe_GetSpotWindowPositionFor(FrontEndDB *ctx, int32_t status, int32_t w, int32_t h, int32_t extra,
                                       GrPoint *position)
{
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  const FeCtxFix *fix = fe_CtxFix(ctx);
  const int32_t gap = status == FE_ST_NAVIGATION ? 20 : 10;
  const PointingRecord &p = status == FE_ST_NAVIGATION ? ptrs->ship : ptrs->cursor;
  int32_t left, bottom, right, top, sx, sy, sw, sh;
  fe_GetVisibleChartArea(&left, &bottom, &right, &top);
  fe_GetMergedChartArea(&sx, &sy, &sw, &sh);
  const int32_t cx = left + p.screenX - sx, cy = bottom + p.screenY - sy;
  const int32_t height = h + extra;
  // Centred on the anchor, or flush with the right edge when it would reach it: with w 52 and
  // right 320, an anchor at 100 gives 74 and one at 300 gives 268.
  int32_t x = cx + w / 2 >= right ? right - w : cx - w / 2;
  if (x < 0) x = 0;
  const bool fishfinder =
      fe_CtxWindows(ctx)->navWinId == FE_PAGE_FISHFINDER && fix->fixState != 4 && fix->fixState != 5;
  if ((status == FE_ST_PLAN || fishfinder) && glCoordsWinStatus == 1) {
    // The coordinate windows take a band at the top or the bottom.
    int32_t lx = 0, ly = 0;
    PK_TRY(WN_WinGetPos(&LongitudeWindow, &lx, &ly, &scrfull));
    // The longitude window's height on the screen tells which band is taken; 18 pixels are cut
    // from that side so that the spot window keeps clear of it.
    if (ly >= 216)
      top -= 18;
    else
      bottom += 18;
  }
  int32_t y;
  // With bottom 0, gap 10 and height 51, an anchor at 100 puts the window at 39, ending 10 pixels
  // under it. An anchor at 50 would give -11, so the window goes above, to 60.
  if (cy - gap - height >= bottom) {
    y = cy - gap - height;
  } else {
    y = cy + gap;
    if (y + height > top) {
      // Fits neither below nor above: pinned to the top, beside the cursor.
      y = top - height;
      // Here x + w / 2 is about the anchor. For an anchor at 100 and w 52, x is 74: the right-hand
      // place starts at 110 and needs right to be at least 162, otherwise the left-hand one runs
      // from 38 to 90.
      if (x + w / 2 + gap + w <= right)
        x = x + w / 2 + gap;
      else if (x > right - w)
        x = right - w;
      else
        x = x - w / 2 - gap;
      // The place to the left can fall below 0 again, so the earlier clamp is repeated.
      if (x < 0) x = 0;
    }
  }
  *position = GrPoint{x, y};
  return QMX_SUCCESS;
}

// Works from the pick stored in the context, so the new pick must be in place before the call.
QMX_Status fe_OpenSpotWindow(FrontEndDB *ctx)
{
  switch (fe_CtxRouteEdit(ctx)->spotState) {
  case SPOT_ROUTE_LEG:
    PK_TRY(ClosePopUps());
    PK_TRY(fe_ChangeCursorGraphics(ctx, 1));
    PK_TRY(fe_ChangeSegmentThickness(ctx, fe_CtxFollow(ctx)->route.PickedRoutePoint, 1));
    PK_TRY(PlaceDataWin(ctx, &HelpInsWpWD));
    return wm_OpenInsertWPWindow(ctx);
  case SPOT_WAYPOINT:
    PK_TRY(ClosePopUps());
    PK_TRY(fe_ChangeCursorGraphics(ctx, 1));
    PK_TRY(PlaceDataWin(ctx, &HelpDelMoveWpWD));
    return wm_OpenDelMoveWPWindow(ctx);
  case SPOT_MARK: return ShowMarkSpot(ctx);
  case SPOT_PORT: return fe_OpenHlpPortServWindow(ctx, 2);
  // The hint line opens even when mm_OpenTCSpot then declines to show a pop-up for the station.
  case SPOT_TIDE: PK_TRY(fe_OpenHlpPortServWindow(ctx, 3)); return mm_OpenTCSpot(ctx, SPOT_TIDE);
  case SPOT_CURRENT: PK_TRY(fe_OpenHlpPortServWindow(ctx, 4)); return mm_OpenTCSpot(ctx, SPOT_CURRENT);
  case SPOT_TRACK: return ShowTrackInfo(ctx);
  case SPOT_TRACK_LEG: return fe_OpenTrackPointInf(ctx);
  case SPOT_AUTO_TRACK_LEG: return fe_OpenAutoTrackPointInf(ctx);
  case SPOT_AIS: return fe_OpenHlpPortServWindow(ctx, 6);
  default: return QMX_SUCCESS;
  }
}

// Takes the pick as an argument because during a transition the context already holds the new one.
// The old route point is needed to draw its leg thin again.
QMX_Status fe_CloseSpotWindow(FrontEndDB *ctx, const SpotPick *pick)
{
  PK_TRY(ClosePopUps());
  switch (pick->kind) {
  case SPOT_ROUTE_LEG:
    PK_TRY(fe_ChangeCursorGraphics(ctx, 1));
    PK_TRY(fe_ChangeSegmentThickness(ctx, pick->point, 0));
    return wm_CloseInsertWPWindow();
  case SPOT_WAYPOINT: PK_TRY(fe_ChangeCursorGraphics(ctx, 1)); return wm_CloseDelMoveWPWindow();
  case SPOT_MARK: return fe_RemoveMrkInfoWindow();
  case SPOT_PORT: return fe_CloseHlpPortServWindow(ctx, 1);
  case SPOT_TIDE:
  case SPOT_CURRENT: PK_TRY(fe_CloseHlpPortServWindow(ctx, 1)); return CloseTC(pick->kind);
  case SPOT_TRACK: return fe_CloseTrackInfoSpot();
  case SPOT_TRACK_LEG:
  case SPOT_AUTO_TRACK_LEG: return fe_CloseTrackPointInf();
  case SPOT_AIS: return fe_CloseHlpPortServWindow(ctx, 6);
  default: return QMX_SUCCESS;
  }
}

QMX_Status fe_CloseSpotWindow(FrontEndDB *ctx)
{
  // Reads the pick from the context, so call this before spotState is cleared or replaced.
  const SpotPick pick = mm_CurrentPick(ctx);
  return fe_CloseSpotWindow(ctx, &pick);
}

// Closes only the help window of a leg or waypoint, and only after route edit state 1 or 2; cursor
// graphics and leg thickness stay as they are.
QMX_Status fe_CloseEditSpotWindow(FrontEndDB *ctx)
{
  const FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  if (edit->prevRouteEditState != 1 && edit->prevRouteEditState != 2) return QMX_SUCCESS;
  if (edit->spotState == SPOT_ROUTE_LEG) return wm_CloseInsertWPWindow();
  if (edit->spotState == SPOT_WAYPOINT) return wm_CloseDelMoveWPWindow();
  return QMX_SUCCESS;
}

// Compares the pick saved by the caller with the one now in the context and opens, closes, swaps
// or refreshes accordingly. The rubber band is hidden before any window changes and shown again
// after them; moving between a leg and a waypoint toggles nothing.
QMX_Status mm_SpotTransition(FrontEndDB *ctx, const SpotPick *old)
{
  const SpotPick now = mm_CurrentPick(ctx);
  const bool drawing = fe_CtxRouteEdit(ctx)->routeEditState == 2;
  if (drawing && BandShown(old->kind) && !BandShown(now.kind)) PK_TRY(ToggleBand(ctx));
  if (old->kind == SPOT_NONE) {
    if (now.kind != SPOT_NONE) PK_TRY(fe_OpenSpotWindow(ctx));
  } else if (now.kind == SPOT_NONE) {
    PK_TRY(fe_CloseSpotWindow(ctx, old));
  } else if (old->kind != now.kind) {
    // Needed for moves among port, tide and current, where the close below is skipped and the old
    // station's pop-up would stay. When that close does run as well, CloseTC finds the flag
    // already 0.
    if (DTCSptTideWinOpen == 1) PK_TRY(fe_CloseSpotWindow(ctx, old));
    if (DTCSptCurrWinOpen == 1) PK_TRY(fe_CloseSpotWindow(ctx, old));
    // The port, tide and current stations share the hint line: it stays
    // and only changes its hint.
    const bool shared =
        old->kind >= SPOT_PORT && old->kind <= SPOT_CURRENT && now.kind >= SPOT_PORT && now.kind <= SPOT_CURRENT;
    // The range test relies on the port, tide and current kinds being consecutive in the
    // enumeration.
    if (!shared) PK_TRY(fe_CloseSpotWindow(ctx, old));
    PK_TRY(fe_OpenSpotWindow(ctx));
  } else {
    // Leg, waypoint and mark windows follow the cursor even when this is false; it decides only
    // whether the contents are renewed. A SPOT_TRACK window has no case below and stays where it
    // was opened.
    const bool changed = old->point != now.point || old->mark != now.mark || old->handle != now.handle;
    switch (now.kind) {
    case SPOT_ROUTE_LEG:
      PK_TRY(PlaceDataWin(ctx, &HelpInsWpWD));
      if (changed) {
        // The old leg goes thin before the new one goes thick, so only one stands out.
        PK_TRY(fe_ChangeSegmentThickness(ctx, old->point, 0));
        PK_TRY(fe_ChangeSegmentThickness(ctx, now.point, 1));
        PK_TRY(fe_UpdateInsertWPWindow(ctx));
      }
      break;
    case SPOT_WAYPOINT:
      PK_TRY(PlaceDataWin(ctx, &HelpDelMoveWpWD));
      if (changed) PK_TRY(fe_UpdateDelMoveWPWindow(ctx));
      break;
    case SPOT_MARK: PK_TRY(ShowMarkSpot(ctx)); break;
    case SPOT_TRACK_LEG:
      if (changed) {
        // Closed and opened again rather than updated, and only for another point, so the window
        // keeps still while the cursor stays on the same one.
        PK_TRY(fe_CloseTrackPointInf());
        PK_TRY(fe_OpenTrackPointInf(ctx));
      }
      break;
    case SPOT_AUTO_TRACK_LEG:
      if (changed) {
        PK_TRY(fe_CloseTrackPointInf());
        PK_TRY(fe_OpenAutoTrackPointInf(ctx));
      }
      break;
    case SPOT_TIDE:
    case SPOT_CURRENT:
      // The hint line stays unless a coordinate window came over it.
      PK_TRY(fe_OpenHlpPortServWindow(ctx, now.kind == SPOT_TIDE ? 3 : 4));
      // Another station under the cursor: its own pop-up.
      if (changed) {
        // Closed first because the new station may have no prediction; mm_OpenTCSpot would then
        // return without touching the old station's values.
        PK_TRY(CloseTC(now.kind));
        PK_TRY(mm_OpenTCSpot(ctx, now.kind));
      }
      break;
    case SPOT_PORT:
    case SPOT_AIS:
      // The same item: its hint line stays unless a coordinate window
      // came over it since (the cursor stopped again low on the chart).
      PK_TRY(fe_OpenHlpPortServWindow(ctx, now.kind == SPOT_PORT ? 2 : 6));
      break;
    default: break;
    }
  }
  if (drawing && !BandShown(old->kind) && BandShown(now.kind)) PK_TRY(ToggleBand(ctx));
  return QMX_SUCCESS;
}

QMX_Status fe_DisableItemSelection(FrontEndDB *ctx)
{
  FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  FeCtxHeader *hdr = fe_CtxHeader(ctx);
  if (edit->routeEditState != 1 && edit->routeEditState != 2) return QMX_SUCCESS;
  // Copied before the context is cleared below, since the closing steps still need the kind and
  // the route point.
  const SpotPick pick = mm_CurrentPick(ctx);
  if (pick.kind == SPOT_ROUTE_LEG) PK_TRY(fe_ChangeSegmentThickness(ctx, pick.point, 0));
  edit->spotState = SPOT_NONE;
  edit->spotHandle = 0;
  switch (pick.kind) {
  case SPOT_ROUTE_LEG: PK_TRY(fe_ChangeCursorGraphics(ctx, 1)); return wm_CloseInsertWPWindow();
  case SPOT_WAYPOINT: PK_TRY(fe_ChangeCursorGraphics(ctx, 1)); return wm_CloseDelMoveWPWindow();
  case SPOT_MARK: return fe_RemoveMrkInfoWindow();
  case SPOT_PORT: return fe_CloseHlpPortServWindow(ctx, 1);
  case SPOT_TIDE:
  case SPOT_CURRENT:
    PK_TRY(fe_CloseHlpPortServWindow(ctx, 1));
    return fe_CtxFix(ctx)->fixState != 6 ? CloseTC(pick.kind) : QMX_SUCCESS;
  case SPOT_TRACK:
    PK_TRY(fe_CloseTrackInfoSpot());
    // A track pick also returns the screen to planning when that was the previous status, and
    // clears the dialog type.
    if (hdr->prevStatus == FE_ST_PLAN) hdr->status = FE_ST_PLAN;
    return fe_PDLOGWID_SetType(&fe_CtxWindows(ctx)->dialog.id, FE_DLG_NONE);
  case SPOT_TRACK_LEG:
  case SPOT_AUTO_TRACK_LEG: return fe_CloseTrackPointInf();
  default: return QMX_SUCCESS;
  }
}
