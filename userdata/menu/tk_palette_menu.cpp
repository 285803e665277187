// The colour palette menu (dialog 24): ten colour pads, side by side for a
// track segment (from the track information, 45) and for the marker and
// track sub-menus (94, 98), one above the other under the track menu's
// colour cell (82). The cursor keys move a frame over the pads, ENTER
// stores the framed colour, exit leaves it unchanged.
#include "frontend/settings/fe_colours.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_pointers.h"
#include "frontend/task/fe_ctx_view.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/task/fe_dialog_ids.h"
#include "frontend/settings/fe_main.h"
#include "frontend/pages/fe_menu_calls.h"
#include "frontend/status/fe_status.h"
#include "gui/gui.h"
#include "userdata/marks/mk_marks.h"
#include "userdata/windows/mk_window.h"
#include "userdata/windows/palette_pads.h"
#include "userdata/tracks/trk_internal.h"
#include "userdata/ud_upcalls.h"
#include "userdata/ud_menu_services.h"
#include "userdata/menu/ud_rtm_menu.h"
#include "userdata/ud_status_services.h"

namespace {

// Runs the palette in one of two windows, PaletteMenuWD or PaletteMenuWD2, with at most one pad
// recorded as framed in gFramed. Opening saves the calling dialog in dialog.subState and makes the
// palette the current dialog; the move, select and leave events then branch on that saved caller.
// The colour being chosen is kept in the ConstDB as the edit colour: moves change it, and only the
// select event copies it to a segment, the marker colour or the default track colour.
#define PM_TRY(expr)                  \
  do {                                \
    const QMX_Status st_ = (expr);    \
    if (qmx_IsFatal(st_)) return st_; \
  } while (0)

// Values for fe_PCONST_SetItemToColor, which is told what the palette is colouring before the edit
// colour is set.
constexpr int32_t kItemTrack = 2, kItemMarker = 3;
constexpr QMX_Status kNoPadColour = 0x04000093u;
constexpr uint16_t kWhite = 0xFFFF, kBlack = 0x0000, kBlue = 0x001F, kRed = 0xF800;
// Each pad takes 17 pixels plus 3 over, so ten pads give a window 173 wide. BesideCursor uses the
// same sizes to place it.
constexpr int32_t kHWidth = 17 * PALETTE_PADS + 3, kHHeight = 22;
constexpr int32_t kVWidth = 26, kVHeight = 16 * PALETTE_PADS;

MkDrawWindow PaletteMenuWD;   // pads side by side
MkDrawWindow PaletteMenuWD2;  // pads one above the other
// Pad framed in whichever palette is up, -1 for none. Both windows share it, so closing either one
// resets it.
int32_t gFramed = -1;

// The draw colour belongs to the window and stays set, so it is set anew before each rectangle.
QMX_Status Fill(MkDrawWindow *w, int32_t x, int32_t y, int32_t width, int32_t height, uint16_t colour)
{
  const ColorRecord c = {WDA_DRAW, colour};
  PM_TRY(WN_DASetColor(&w->win, 0, &c, &scrfull));
  const RectRecord r = {x, y, width, height};
  return WN_DADrawRectangle(&w->win, 0, &r, &scrfull);
}

QMX_Status Hollow(MkDrawWindow *w, int32_t x, int32_t y, int32_t width, int32_t height, uint16_t colour)
{
  const ColorRecord c = {WDA_DRAW, colour};
  PM_TRY(WN_DASetColor(&w->win, 0, &c, &scrfull));
  const RectRecord r = {x, y, width, height};
  return WN_DADrawHollowRect(&w->win, 0, &r, &scrfull);
}

// Goes through two tables: the pad gives a colour index, the index gives the 16-bit colour. There
// is no range check, so the pad must be from 0 to PALETTE_PADS - 1.
uint16_t PadColour(int32_t pad) { return Col_16[PaletteConfig[pad]]; }

// The frame of the horizontal palette: blue on, white (erased) off.
QMX_Status DrawSelector(int32_t pad, int32_t on)
{
  if (pad < 0) return QMX_SUCCESS;
  // The frame starts two pixels left of and below the pad that DrawPads fills. For pad 2 the frame
  // begins at x 35 and the pad at x 37, so erasing a frame in white leaves the pad itself intact.
  PM_TRY(Hollow(&PaletteMenuWD, 17 * pad + 1, 2, 17, 18, on ? kBlue : kWhite));
  gFramed = on ? pad : -1;
  return WN_WinRefresh(&PaletteMenuWD.win, 1, &scrfull);
}

QMX_Status DrawPads(int32_t pad, int32_t dialog)
{
  PM_TRY(WN_DAClearAll(&PaletteMenuWD.win, 0, &scrfull));
  for (int32_t i = 0; i < PALETTE_PADS; ++i) PM_TRY(Fill(&PaletteMenuWD, 17 * i + 3, 4, 14, 14, PadColour(i)));
  // For the two sub-menus the frame and the refresh are left to the DrawSelector call that follows
  // in fd_OpenPaletteMenu.
  if (dialog != MM_DLG_TRACK_OPTIONS && dialog != MM_DLG_MARK_OPTIONS) return DrawSelector(pad, 1);
  return QMX_SUCCESS;
}

// The vertical palette: a row per pad, pad 0 on top; the row of `pad`
// framed in red and black (-1 frames nothing).
QMX_Status DrawSelector2(int32_t pad)
{
  MkDrawWindow *w = &PaletteMenuWD2;
  PM_TRY(WN_DAClearAll(&w->win, 0, &scrfull));
  for (int32_t i = 0; i < PALETTE_PADS; ++i) {
    // y grows upwards, so pad 0 has the highest y. Pad 3 gives 144 - 48 = 96: white from 96, its
    // colour from 100 and the black dividing line at 111. The 144 is 16 * 9 and is tied to a
    // palette of ten pads.
    const int32_t y = 144 - 16 * i;
    PM_TRY(Fill(w, 0, y, 26, 15, kWhite));
    PM_TRY(Fill(w, 4, y + 4, 18, 7, PadColour(i)));
    PM_TRY(Fill(w, 0, y + 15, 26, 1, kBlack));
  }
  if (pad >= 0) {
    const int32_t y = 144 - 16 * pad;
    // Four nested outlines, each one pixel further in and two pixels smaller, make a band two red
    // and two black pixels thick around the colour field. No old frame has to be erased, because
    // the whole window was just redrawn.
    PM_TRY(Hollow(w, 0, y, 25, 15, kRed));
    PM_TRY(Hollow(w, 1, y + 1, 23, 13, kRed));
    PM_TRY(Hollow(w, 2, y + 2, 21, 11, kBlack));
    PM_TRY(Hollow(w, 3, y + 3, 19, 9, kBlack));
  }
  gFramed = pad;
  return WN_WinRefresh(&w->win, 1, &scrfull);
}

QMX_Status Open(MkDrawWindow *w, int32_t width, int32_t height, int32_t x, int32_t y)
{
  PM_TRY(mk_MakeDrawWindow(w, width, height));
  // An open window is not opened twice. The flag is set only after the open succeeded, so a fatal
  // status leaves the window counted as closed.
  if (!w->shown) PM_TRY(WN_WinOpen(&w->win, x, y, &scrfull));
  w->shown = 1;
  return QMX_SUCCESS;
}

QMX_Status Close(MkDrawWindow *w)
{
  // Closing a window that is not shown does nothing, which lets callers close a palette without
  // knowing whether it is up.
  if (!w->shown) return QMX_SUCCESS;
  w->shown = 0;
  return WN_WinClose(&w->win, -1, -1, &scrfull);
}

// The colour a track segment is drawn in (index 13 when it is no pad's).
uint16_t SegmentColour(int32_t track)
{
  int16_t props = 0;
  rtm_TKSD_GetPenDownProps(tk_Page(), track, &props);
  const uint16_t colour = fe_GetColorvalue(fe_GetColorIndexOfProperties(static_cast<uint16_t>(props)));
  // A segment may have a colour that no pad offers. It is replaced here because fd_OpenPaletteMenu
  // gives up with kNoPadColour when it finds no pad.
  return fd_GetColorpadId(colour) == PALETTE_NOT_FOUND ? fe_GetColorvalue(TK_FALLBACK_COLOUR) : colour;
}

// The route, track and marker strips share one dialog id, so the menu bar item has to tell the
// marker strip from the track strip.
bool MarkStrip(int32_t dialog) { return dialog == FE_DLG_RTM_MENU && ud_GetMenuItem() == MM_ITEM_MARKER; }

// The position of the horizontal palette for a track segment: beside the
// cursor, inside the screen.
void BesideCursor(const FrontEndDB *ctx, int32_t *x, int32_t *y)
{
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  *x = ptrs->cursor.screenX + 12;
  *y = ptrs->cursor.screenY - kHHeight / 2;
  // Too close to the right edge, the palette flips to the left of the cursor. With the cursor at x
  // 400, 412 + 173 passes 480, so x becomes 400 - 12 - 173 = 215.
  if (*x + kHWidth > 480) *x = ptrs->cursor.screenX - 12 - kHWidth;
  if (*x < 0) *x = 0;
  if (*y < 0) *y = 0;
}

// A new colour for a track segment: the tracks erased, the segment
// recoloured, the tracks drawn again.
QMX_Status RecolourSegment(FrontEndDB *ctx, int32_t track, uint16_t colour)
{
  // Has to run while the segment still has its old properties, since this first call takes the old
  // drawing away and the one after the change puts the new one up.
  PM_TRY(tk_DrawCompletedTracks(ctx));
  {
    PM_TRY(tk_Lock());
    int16_t props = 0;
    // The status is kept in st instead of returned at once, so that tk_Unlock also runs when
    // reading or writing the properties fails. The current properties are read first because only
    // their colour index is to be replaced.
    QMX_Status st = rtm_TKSD_GetPenDownProps(tk_Page(), track, &props);
    if (!qmx_IsFatal(st))
      st = rtm_TKSD_SetPenDownProps(
          tk_Page(), track, static_cast<int16_t>(fe_SetColorIndexInProperties(static_cast<uint16_t>(props), colour)));
    tk_Unlock();
    PM_TRY(st);
  }
  TkNewValueFlag = 1;
  PM_TRY(tk_DrawCompletedTracks(ctx));
  return fe_FlashBackup(FE_BKP_TRACKS);
}

}  // namespace

int32_t fd_PaletteFramedPad(void) { return gFramed; }

QMX_Status fd_OpenPaletteMenu(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  ConstDB *db = fe_CtxHeader(ctx)->constDB;
  // Taken before dialog.id is overwritten below; it decides the colour, the window and its
  // position.
  const int32_t dialog = wins->dialog.id;
  uint16_t colour = 0;
  switch (dialog) {
  case FE_DLG_TRACK_INFO:
    fe_PCONST_SetItemToColor(db, kItemTrack);
    colour = SegmentColour(fe_CtxView(ctx)->selectedTrack);
    break;
  case FE_DLG_RTM_MENU:
    PM_TRY(fe_DoSelectEffect());
    if (MarkStrip(dialog)) {
      fe_PCONST_SetItemToColor(db, kItemMarker);
      colour = fe_PCONST_GetMarkerColor(db);
    } else {
      fe_PCONST_SetItemToColor(db, kItemTrack);
      colour = fe_PCONST_GetDefaultTrackColor(db);
    }
    break;
  case MM_DLG_MARK_OPTIONS:
    fe_PCONST_SetItemToColor(db, kItemMarker);
    colour = fe_PCONST_GetMarkerColor(db);
    break;
  default:
    fe_PCONST_SetItemToColor(db, kItemTrack);
    colour = fe_PCONST_GetDefaultTrackColor(db);
    break;
  }
  fe_PCONST_SetEditColor(db, colour);
  // The caller is remembered here because dialog.id now names the palette. Select and leave find
  // their way back through it.
  wins->dialog.subState = dialog;
  wins->dialog.id = MM_DLG_PALETTE;
  const int32_t pad = fd_GetColorpadId(colour);
  if (pad == PALETTE_NOT_FOUND) return kNoPadColour;
  // Under the track strip the palette opens without a frame, as the keys stay on the strip. The
  // frame appears when DOWN leads to fd_SetFocustoTrackColorWin.
  if (dialog == FE_DLG_RTM_MENU && !MarkStrip(dialog)) {
    int32_t x = 0, y = 0, w = 0, h = 0;
    fe_RTMCellBox(MM_ITEM_TRACK, 3, &x, &y, &w, &h);
    PM_TRY(Open(&PaletteMenuWD2, kVWidth, kVHeight, x, y - kVHeight));
    return DrawSelector2(-1);
  }
  int32_t x = 140, y = 70;
  // Only the marker strip gets here with this dialog id; the track strip has returned above.
  if (dialog == FE_DLG_RTM_MENU) {
    x = 120;
    y = 148;
  } else if (dialog == FE_DLG_TRACK_INFO) {
    BesideCursor(ctx, &x, &y);
  }
  PM_TRY(Open(&PaletteMenuWD, kHWidth, kHHeight, x, y));
  PM_TRY(DrawPads(pad, dialog));
  return DrawSelector(pad, 1);
}

// Moves the keys from the colour cell into the vertical palette. The edit colour starts again from
// the stored default track colour, so a choice abandoned earlier is forgotten. The window is
// normally open already through MoveAlong and is opened here only if it is not.
QMX_Status fd_SetFocustoTrackColorWin(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  wins->dialog.subState = FE_DLG_RTM_MENU;
  wins->dialog.id = MM_DLG_PALETTE;
  const uint16_t colour = fe_PCONST_GetDefaultTrackColor(hdr->constDB);
  fe_PCONST_SetEditColor(hdr->constDB, colour);
  if (!PaletteMenuWD2.shown) {
    int32_t x = 0, y = 0, w = 0, h = 0;
    fe_RTMCellBox(MM_ITEM_TRACK, 3, &x, &y, &w, &h);
    PM_TRY(Open(&PaletteMenuWD2, kVWidth, kVHeight, x, y - kVHeight));
  }
  return DrawSelector2(fd_GetColorpadId(colour));
}

QMX_Status fd_PaletteMenuMoveOptEvent(FrontEndDB *ctx)
{
  const FeCtxWindows *wins = fe_CtxWindows(ctx);
  const int32_t move = wins->dialog.moveDir;
  ConstDB *db = fe_CtxHeader(ctx)->constDB;
  int32_t pad = fd_GetColorpadId(fe_PCONST_GetEditColor(db));
  if (pad == PALETTE_NOT_FOUND) pad = 0;
  // Both tests are needed: the marker strip also has this subState but uses the horizontal
  // palette.
  if (wins->dialog.subState == FE_DLG_RTM_MENU && PaletteMenuWD2.shown) {
    if (move != 1 && move != 2) return QMX_SUCCESS;
    const int32_t next = fd_PaletteVerticalStep(pad, move);
    // A step off the palette removes the frame but keeps the window open, and the focus goes back
    // to the colour cell above it.
    if (next == PALETTE_NOT_FOUND) {
      PM_TRY(DrawSelector2(-1));
      return fe_SetFocusOnTrkColor(ctx);
    }
    fe_PCONST_SetEditColor(db, PadColour(next));
    return DrawSelector2(next);
  }
  if (move != 3 && move != 4) return QMX_SUCCESS;
  // Unlike the vertical palette, this one is not redrawn on a move, so the old frame must be
  // erased before the next is drawn.
  PM_TRY(DrawSelector(pad, 0));
  const int32_t next = fd_PaletteHorizontalStep(pad, move);
  fe_PCONST_SetEditColor(db, PadColour(next));
  return DrawSelector(next, 1);
}

QMX_Status fd_PaletteMenuSelOptEvent(FrontEndDB *ctx)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  ConstDB *db = hdr->constDB;
  if (hdr->prevStatus == FE_ST_NAVIGATION) fe_EnableEblVrmFlag();
  // Colour and caller are read first, because the closing and leaving calls below change the
  // dialog state.
  const uint16_t colour = fe_PCONST_GetEditColor(db);
  const int32_t caller = wins->dialog.subState;
  switch (caller) {
  case FE_DLG_TRACK_INFO:
    PM_TRY(RecolourSegment(ctx, fe_CtxView(ctx)->selectedTrack, colour));
    PM_TRY(fd_ClosePaletteMenu(ctx));
    return fe_ProcessTrackInfoLeaveEvent(ctx);
  case FE_DLG_RTM_MENU:
    if (MarkStrip(caller)) {
      fe_PCONST_SetMarkerColor(db, colour);
      MarkerAttr.lastColour = static_cast<uint8_t>(fe_GetColorIndex(colour));
    } else {
      fe_PCONST_SetDefaultTrackColor(db, colour);
    }
    PM_TRY(fe_FlashBackup(FE_BKP_SETTINGS));
    PM_TRY(fd_PaletteMenuLeaveEvent(ctx));
    // Leaving has moved the focus to another cell, so this repaints the colour cell without focus
    // and in the new default colour.
    PM_TRY(mm_ColorBox(ctx));
    wins->dialog.id = FE_DLG_RTM_MENU;
    return QMX_SUCCESS;
  case MM_DLG_MARK_OPTIONS:
  case MM_DLG_TRACK_OPTIONS:
    if (caller == MM_DLG_MARK_OPTIONS) {
      fe_PCONST_SetMarkerColor(db, colour);
      MarkerAttr.lastColour = static_cast<uint8_t>(fe_GetColorIndex(colour));
    } else {
      fe_PCONST_SetDefaultTrackColor(db, colour);
    }
    PM_TRY(fe_FlashBackup(FE_BKP_SETTINGS));
    PM_TRY(fd_ClosePaletteMenu(ctx));
    // The sub-menu is made the current dialog again before ud_CloseDialogMenu is called.
    wins->dialog.id = caller;
    return ud_CloseDialogMenu(ctx, 1);
  default: return QMX_SUCCESS;
  }
}

// Stores nothing: the edit colour is simply dropped. The select event also uses this for the
// strips, after it has stored the colour.
QMX_Status fd_PaletteMenuLeaveEvent(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  const int32_t caller = wins->dialog.subState;
  switch (caller) {
  case FE_DLG_RTM_MENU:
    PM_TRY(fd_ClosePaletteMenu2(ctx));
    ColorFlag = 0;
    wins->dialog.id = FE_DLG_RTM_MENU;
    return fe_SetFocusToSaveAll(ctx, ud_GetMenuItem());
  case FE_DLG_TRACK_INFO:
    // Leaving the palette (still the open dialog) brings the track-info
    // menu back.
    PM_TRY(fd_ClosePaletteMenu(ctx));
    return fe_ProcessTrackInfoLeaveEvent(ctx);
  case MM_DLG_MARK_OPTIONS:
  case MM_DLG_TRACK_OPTIONS:
    PM_TRY(fd_ClosePaletteMenu(ctx));
    wins->dialog.id = caller;
    return QMX_SUCCESS;
  // With an unknown caller either palette could be up, so both are closed; the one not shown is
  // skipped.
  default:
    PM_TRY(fd_ClosePaletteMenu(ctx));
    PM_TRY(fd_ClosePaletteMenu2(ctx));
    return ud_LeaveOneLevel(ctx);
  }
}

QMX_Status fd_ClosePaletteMenu(FrontEndDB *)
{
  gFramed = -1;
  return Close(&PaletteMenuWD);
}

QMX_Status fd_ClosePaletteMenu2(FrontEndDB *)
{
  gFramed = -1;
  return Close(&PaletteMenuWD2);
}
