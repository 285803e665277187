// The track-info menu beside a picked track and the track name editor.
#include "userdata/tracks/tk_info_menu.h"

#include <cstdio>
#include <cstring>

#include "frontend/alarms/fe_alarms.h"
#include "frontend/fe_upcalls.h"
#include "frontend/task/fe_ctx_chart.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_pointers.h"
#include "frontend/task/fe_ctx_route_edit.h"
#include "frontend/task/fe_ctx_view.h"
#include "frontend/task/fe_dialog_ids.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/settings/fe_main.h"
#include "frontend/task/fe_types.h"
#include "userdata/windows/mk_window.h"
#include "userdata/tracks/tk_list.h"
#include "userdata/tracks/tk_windows.h"
#include "userdata/tracks/trk_internal.h"
#include "userdata/tracks/trk_spot_windows.h"
#include "userdata/ud_upcalls.h"
#include "userdata/ud_menu_services.h"
#include "userdata/ud_status_services.h"

// While 1, the next up or down key in the name editor starts from a blank name; moving the cursor
// first sets it to 0 and keeps the text.
int32_t TkClearName = 0;

namespace {

// Returns from the calling function on a fatal status only. The do-while makes it one statement,
// so it can follow an if without braces.
#define TI_TRY(expr)                  \
  do {                                \
    const QMX_Status st_ = (expr);    \
    if (qmx_IsFatal(st_)) return st_; \
  } while (0)

constexpr int32_t kSpotNone = 1, kSpotTrack = 8;
constexpr int32_t kAlarmDeleteTrack = 6, kAlarmNamePresent = 24;
constexpr int32_t kFont = 4, kPitch = 17;
// One row for the title and one for each item: with four items 17 * 5 + 3 = 88 pixels.
constexpr int32_t kMenuW = 120, kMenuH = kPitch * (TK_MENU_ITEMS + 1) + 3;
constexpr int32_t kNameW = 170, kNameH = 3 * kPitch + 5, kCharW = 10, kFieldX = 34;
constexpr uint16_t kPaper = 0xFFFF, kInk = 0x0000, kBand = 0x000E, kHighlight = 0x000E;
// Item texts: "Rename", "Track Data", "Delete", "Color"; editor title and
// help line.
constexpr int32_t kItemText[TK_MENU_ITEMS] = {763, 759, 756, 274};
constexpr int32_t kNameTitle = 751, kNameHelp = 749;
// The letters UP steps through; DOWN goes back.
constexpr char kLetters[] = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Each window's shown flag guards its drawing and closing, so it is set right after the open and
// cleared with the close.
MkDrawWindow gMenu, gName;
// Closing the window alone keeps this value, which lets Reopen light the same item again; only the
// spot functions reset it to -1.
int32_t gItem = -1;              // highlighted item, -1 none
// Kept by OpenMenuAt, so that the menu can return to its place after the name editor, the track
// data or the palette.
int32_t gMenuX = 0, gMenuY = 0;  // the menu's last place
// The edited name, filled up with blanks to its full length so that each cell holds a character to
// step from.
char gText[TK_NAME_LENGTH + 1] = {};
int32_t gCursor = 0;

QMX_Status Fill(MkDrawWindow *w, uint16_t colour, int32_t x, int32_t y, int32_t width, int32_t height)
{
  ColorRecord c = {WDA_DRAW, colour};
  TI_TRY(WN_DASetColor(&w->win, 0, &c, &scrfull));
  const RectRecord r = {x, y, width, height};
  return WN_DADrawRectangle(&w->win, 0, &r, &scrfull);
}

QMX_Status Print(MkDrawWindow *w, uint16_t colour, int32_t x, int32_t y, const char *text)
{
  ColorRecord c = {WDA_DRAW, colour};
  TI_TRY(WN_DASetColor(&w->win, 0, &c, &scrfull));
  return mk_PrintOnDrawWindow(w, kFont, x, y, text);
}

QMX_Status Frame(MkDrawWindow *w, int32_t width, int32_t height)
{
  ColorRecord c = {WDA_DRAW, kInk};
  TI_TRY(WN_DASetColor(&w->win, 0, &c, &scrfull));
  const RectRecord r = {0, 0, width, height};
  return WN_DADrawHollowRect(&w->win, 0, &r, &scrfull);
}

// The selected track's stored name.
void StoredName(const FrontEndDB *ctx, char *out, size_t size)
{
  // Set first, so a failed lock, a selection of -1 or a track beyond the table yields an empty
  // name.
  out[0] = '\0';
  if (qmx_IsFatal(tk_Lock())) return;
  const int32_t k = fe_CtxView(ctx)->selectedTrack;
  // Both limits are needed: the track count for tracks that exist, the table size for records that
  // exist. The precision in the print stops at the name length even if the stored name fills its
  // field without a terminator.
  if (tk_Extra() != nullptr && k >= 0 && k < TrackCount && k < RTM_TRACK_INFO_COUNT)
    std::snprintf(out, size, "%.*s", TK_NAME_LENGTH, tk_Extra()->tracks[k].name);
  tk_Unlock();
}

QMX_Status DrawMenu(const FrontEndDB *ctx)
{
  if (!gMenu.shown) return QMX_SUCCESS;
  TI_TRY(WN_DAClearAll(&gMenu.win, 0, &scrfull));
  // Heights count from the window's foot, so the title band at 70 to 88 is the top row.
  TI_TRY(Fill(&gMenu, kBand, 0, kMenuH - kPitch - 1, kMenuW, kPitch + 1));
  char name[16];
  StoredName(ctx, name, sizeof name);
  TI_TRY(Print(&gMenu, kPaper, 5, kMenuH - kPitch + 1, name));
  for (int32_t i = 0; i < TK_MENU_ITEMS; ++i) {
    // Items run downwards from the title: in a menu 88 high, item 0 lies at y = 53 and item 3 at y
    // = 2.
    const int32_t y = kMenuH - kPitch * (i + 2) - 1;
    const bool lit = i == gItem;
    // The bar is filled before the text, which is then printed in the paper colour on it.
    if (lit) TI_TRY(Fill(&gMenu, kHighlight, 2, y, kMenuW - 4, kPitch - 1));
    char text[32];
    tk_LangText(kItemText[i], text, sizeof text);
    TI_TRY(Print(&gMenu, lit ? kPaper : kInk, 8, y + 2, text));
  }
  TI_TRY(Frame(&gMenu, kMenuW, kMenuH));
  return WN_WinRefresh(&gMenu.win, 1, &scrfull);
}

QMX_Status OpenMenuAt(const FrontEndDB *ctx, int32_t x, int32_t y)
{
  TI_TRY(mk_MakeDrawWindow(&gMenu, kMenuW, kMenuH));
  gMenuX = x;
  // The place is remembered after this limit, so a reopened menu uses the corrected height.
  gMenuY = y < 0 ? 0 : y;
  // A menu that is already open is moved, not opened a second time.
  if (gMenu.shown) {
    TI_TRY(WN_WinSetPos(&gMenu.win, gMenuX, gMenuY, &scrfull));
  } else {
    TI_TRY(WN_WinOpen(&gMenu.win, gMenuX, gMenuY, &scrfull));
    gMenu.shown = 1;
  }
  return DrawMenu(ctx);
}

QMX_Status CloseWindow(MkDrawWindow *w)
{
  if (!w->shown) return QMX_SUCCESS;
  // Cleared before the close: even if that fails, the window counts as closed and is no longer
  // drawn.
  w->shown = 0;
  return WN_WinClose(&w->win, -1, -1, &scrfull);
}

QMX_Status DrawName(void)
{
  if (!gName.shown) return QMX_SUCCESS;
  TI_TRY(WN_DAClearAll(&gName.win, 0, &scrfull));
  TI_TRY(Fill(&gName, kBand, 0, kNameH - kPitch - 1, kNameW, kPitch + 1));
  char text[40];
  tk_LangText(kNameTitle, text, sizeof text);
  TI_TRY(Print(&gName, kPaper, 5, kNameH - kPitch + 1, text));
  const int32_t y = kPitch + 3;
  // The cell under the cursor is filled first; its character is then printed over it in the paper
  // colour.
  TI_TRY(Fill(&gName, kHighlight, kFieldX + kCharW * gCursor, y - 1, kCharW, kPitch - 2));
  for (int32_t i = 0; i < TK_NAME_LENGTH; ++i) {
    // Characters are printed one by one at a fixed pitch, so each stays inside its cell and lines
    // up with the cursor mark.
    const char one[2] = {gText[i] ? gText[i] : ' ', '\0'};
    TI_TRY(Print(&gName, i == gCursor ? kPaper : kInk, kFieldX + kCharW * i + 1, y, one));
  }
  tk_LangText(kNameHelp, text, sizeof text);
  TI_TRY(mk_PrintOnDrawWindow(&gName, 2, 5, 3, text));
  TI_TRY(Frame(&gName, kNameW, kNameH));
  return WN_WinRefresh(&gName.win, 1, &scrfull);
}

void LoadName(const FrontEndDB *ctx)
{
  char stored[16];
  StoredName(ctx, stored, sizeof stored);
  // Blanks first, then the stored characters over them: a short name leaves blanks behind it, an
  // empty one leaves the whole field blank.
  std::memset(gText, ' ', TK_NAME_LENGTH);
  gText[TK_NAME_LENGTH] = '\0';
  for (int32_t i = 0; i < TK_NAME_LENGTH && stored[i]; ++i) gText[i] = stored[i];
  gCursor = 0;
}

char StepLetter(char c, int32_t by)
{
  // The terminator is not counted: one blank, ten digits and 26 letters make 37.
  constexpr int32_t n = sizeof kLetters - 1;
  int32_t i = 0;
  while (i < n && kLetters[i] != c) ++i;
  // A character outside the list, such as a lower-case letter, counts as the blank, so stepping up
  // from it gives 0.
  if (i == n) i = 0;
  // Adding n keeps the index from going negative: down from the blank is (0 - 1 + 37) % 37 = 36,
  // the Z, and up from Z is the blank again.
  return kLetters[(i + by + n) % n];
}

// The menu back at its last place on the selected track (dialog 45).
QMX_Status Reopen(FrontEndDB *ctx)
{
  // The spot is set again from the selected track because fe_SelTrackMenuOpt cleared its state
  // when it opened the rename, data or colour window.
  FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  edit->spotState = kSpotTrack;
  edit->spotHandle = fe_CtxView(ctx)->selectedTrack;
  fe_CtxWindows(ctx)->dialog.id = FE_DLG_TRACK_INFO;
  if (gItem < 0) gItem = 0;
  return OpenMenuAt(ctx, gMenuX, gMenuY);
}

}  // namespace

// ---- The spot window of a picked track --------------------------------------------------

void fe_TrackInfoSpotSize(int32_t *w, int32_t *h)
{
  *w = kMenuW;
  *h = kMenuH;
}

int32_t TkPickHold = 0;

QMX_Status fe_ShowTrackInfoSpot(FrontEndDB *ctx, const GrPoint *position)
{
  // The picked track becomes the selected one before drawing, since the title is read through the
  // selection.
  fe_CtxView(ctx)->selectedTrack = fe_CtxRouteEdit(ctx)->spotHandle;
  // The menu first appears with no item lit; tk_TrackInfoMenuSelectFirst lights the first one.
  gItem = -1;
  return OpenMenuAt(ctx, position->x, position->y);
}

QMX_Status fe_CloseTrackInfoSpot(void)
{
  // Unlike a plain CloseWindow, the end of the spot also forgets the item, so a later menu starts
  // unlit.
  gItem = -1;
  return CloseWindow(&gMenu);
}

// The result -1 stands both for a closed menu and for an open one with no item lit.
int32_t tk_TrackInfoMenuItem(void) { return gMenu.shown ? gItem : -1; }

QMX_Status tk_TrackInfoMenuSelectFirst(FrontEndDB *ctx)
{
  const FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  // The cursor may have moved from one track start onto another while the
  // menu stayed open: the menu works on the track picked now.
  if (edit->spotState == kSpotTrack) fe_CtxView(ctx)->selectedTrack = edit->spotHandle;
  gItem = 0;
  return DrawMenu(ctx);
}

// ---- Keys of dialogs 45 and 47 ----------------------------------------------------------------

QMX_Status fe_TrackInfoMoveOptEvent(FrontEndDB *ctx, int32_t event)
{
  const FeCtxWindows *wins = fe_CtxWindows(ctx);
  // The name editor reads the direction from the dialog itself, so the event is not passed on.
  if (wins->dialog.id == FE_DLG_TRACK_NAME) return fe_ProcessTrackMoveOptEvent(ctx);
  if (wins->dialog.id != FE_DLG_TRACK_INFO || !gMenu.shown) return QMX_SUCCESS;
  if (event != ME_OPTION_UP && event != ME_OPTION_DOWN) return QMX_SUCCESS;
  const int32_t by = event == ME_OPTION_UP ? -1 : 1;
  // Wraps at both ends: with four items, up from item 0 gives (0 - 1 + 4) % 4 = 3. An unlit menu
  // counts as item 0, so down lights item 1.
  gItem = ((gItem < 0 ? 0 : gItem) + by + TK_MENU_ITEMS) % TK_MENU_ITEMS;
  return DrawMenu(ctx);
}

QMX_Status fe_TrackInfoSelectEvent(FrontEndDB *ctx)
{
  const FeCtxWindows *wins = fe_CtxWindows(ctx);
  if (wins->dialog.id == FE_DLG_TRACK_NAME) return fe_SetTrackNewName(ctx);
  if (wins->dialog.id == FE_DLG_TRACK_INFO) return fe_SelTrackMenuOpt(ctx);
  return QMX_SUCCESS;
}

QMX_Status fe_SelTrackMenuOpt(FrontEndDB *ctx)
{
  FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  const int32_t k = fe_CtxView(ctx)->selectedTrack;
  // Tracks can have been dropped since the pick; a number outside the present count does nothing.
  if (k < 0 || k >= TrackCount) return QMX_SUCCESS;
  // With no item lit the first one is taken.
  switch (gItem < 0 ? 0 : gItem) {
  case TK_MENU_RENAME:
    // Called while the dialog is still the track-info one, because that is what makes it close the
    // menu and ask for a new place. The spot state is cleared only once the editor has opened.
    TI_TRY(fe_InitDefaultTrackName(ctx));
    edit->spotState = kSpotNone;
    return QMX_SUCCESS;
  case TK_MENU_DATA:
    TI_TRY(CloseWindow(&gMenu));
    TI_TRY(wm_TRAK_OpenTrackInfo(ctx, k));
    edit->spotState = kSpotNone;
    return QMX_SUCCESS;
  // Only raises the alarm: the menu stays open and the selection is kept.
  case TK_MENU_DELETE: return fe_SetAlarmToShow(kAlarmDeleteTrack);
  default:
    TI_TRY(CloseWindow(&gMenu));
    TI_TRY(fd_OpenPaletteMenu(ctx));
    edit->spotState = kSpotNone;
    return QMX_SUCCESS;
  }
}

QMX_Status fe_InitDefaultTrackName(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  LoadName(ctx);
  TI_TRY(mk_MakeDrawWindow(&gName, kNameW, kNameH));
  // The menu's last place serves when the editor is started from some other dialog.
  GrPoint at{gMenuX, gMenuY};
  if (wins->dialog.id == FE_DLG_TRACK_INFO) {
    TI_TRY(CloseWindow(&gMenu));
    TI_TRY(ud_SpotWindowPosition(ctx, kNameW, kNameH, 0, &at));
    if (at.y > 30) at.y = 30;
  }
  if (!gName.shown) {
    TI_TRY(WN_WinOpen(&gName.win, at.x, at.y, &scrfull));
    gName.shown = 1;
  }
  // Set on each start, so stepping a letter replaces the stored name while moving the cursor edits
  // it.
  TkClearName = 1;
  // Changed only after the test of the old dialog above; from here on the keys go to the editor.
  wins->dialog.id = FE_DLG_TRACK_NAME;
  return DrawName();
}

QMX_Status fe_ProcessTrackMoveOptEvent(FrontEndDB *ctx)
{
  const FeCtxWindows *wins = fe_CtxWindows(ctx);
  switch (wins->dialog.moveDir) {
  case 1:
  case 2:
    if (TkClearName) {
      // The whole name is blanked before the step, so the first up key leaves a single 0 under the
      // cursor, whatever was stored.
      std::memset(gText, ' ', TK_NAME_LENGTH);
      TkClearName = 0;
    }
    gText[gCursor] = StepLetter(gText[gCursor], wins->dialog.moveDir == 1 ? 1 : -1);
    return DrawName();
  case 3:
  case 4:
    TkClearName = 0;
    gCursor += wins->dialog.moveDir == 4 ? 1 : -1;
    // The cursor stops at both ends and does not wrap; it indexes the name buffer directly, so
    // these limits must hold.
    if (gCursor < 0) gCursor = 0;
    if (gCursor >= TK_NAME_LENGTH) gCursor = TK_NAME_LENGTH - 1;
    return DrawName();
  default: return QMX_SUCCESS;
  }
}

QMX_Status fe_SetTrackNewName(FrontEndDB *ctx)
{
  // Trailing blanks are not part of a name; a name of blanks only is no
  // name and leaves the stored one.
  char name[TK_NAME_LENGTH + 1];
  // A copy is trimmed, the edit buffer keeps its blanks; both have the same size, terminator
  // included.
  std::memcpy(name, gText, sizeof name);
  for (int32_t i = TK_NAME_LENGTH - 1; i >= 0 && name[i] == ' '; --i) name[i] = '\0';
  const int32_t k = fe_CtxView(ctx)->selectedTrack;
  bool used = false, renamed = false;
  {
    // The check for a taken name and the write happen under one lock, so they see the same table.
    // No statement up to the unlock returns early.
    TI_TRY(tk_Lock());
    ExtraPage *extra = tk_Extra();
    if (extra != nullptr && k >= 0 && k < TrackCount && k < RTM_TRACK_INFO_COUNT && name[0] != '\0') {
      for (int32_t i = 0; i < TrackCount && i < RTM_TRACK_INFO_COUNT; ++i)
        if (std::strncmp(extra->tracks[i].name, name, sizeof extra->tracks[i].name) == 0) used = true;
      if (!used) {
        // The whole field is cleared first, otherwise a shorter name would keep the tail of the
        // longer one before it.
        std::memset(extra->tracks[k].name, 0, sizeof extra->tracks[k].name);
        std::memcpy(extra->tracks[k].name, name, std::strlen(name));
        renamed = true;
      }
    }
    tk_Unlock();
  }
  // The editor stays open with the stored name back in it. The alarm appears only for a name
  // already taken; a blank name or a track that is gone just reloads. LoadName takes the lock
  // itself, so it runs after the unlock.
  if (!renamed) {
    LoadName(ctx);
    TkClearName = 1;
    TI_TRY(DrawName());
    return used ? fe_SetAlarmToShow(kAlarmNamePresent) : QMX_SUCCESS;
  }
  TkNewValueFlag = 1;
  // Asked for after the name is in the page and the lock is released.
  TI_TRY(fe_FlashBackup(FE_BKP_TRACKS));
  // The dialog is still the name editor here, so leaving closes it and brings the menu back.
  return fe_ProcessTrackInfoLeaveEvent(ctx);
}

// Closes whichever track-info window is open and ends the dialog without going back to the menu,
// unlike fe_ProcessTrackInfoLeaveEvent, which returns one level.
QMX_Status fe_CheckOpenedWindows(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  FeCtxHeader *hdr = fe_CtxHeader(ctx);
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  const int32_t dialog = wins->dialog.id;
  // The palette serves other dialogs too; the sub-state tells that it belongs to the track menu.
  if (dialog == MM_DLG_PALETTE && wins->dialog.subState == FE_DLG_TRACK_INFO) {
    TI_TRY(fd_ClosePaletteMenu(ctx));
  } else if (dialog == FE_DLG_TRACK_INFO) {
    TI_TRY(CloseWindow(&gMenu));
  } else if (dialog == FE_DLG_TRACK_DATA) {
    TI_TRY(fe_CloseTrackPointInf());
  } else if (dialog == FE_DLG_TRACK_NAME) {
    TI_TRY(CloseWindow(&gName));
  } else {
    // Other dialogs keep their windows, selection and status.
    return QMX_SUCCESS;
  }
  // The track they showed may be gone with the chart: nothing stays picked.
  fe_CtxView(ctx)->selectedTrack = -1;
  fe_CtxRouteEdit(ctx)->spotState = kSpotNone;
  wins->dialog.id = FE_DLG_NONE;
  // The order matters: the earlier status is taken back before its place is overwritten.
  hdr->status = hdr->prevStatus;
  hdr->prevStatus = FE_ST_DIALOG;
  TI_TRY(fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_NO_FIX_CHECK, 0));
  // In plan status the items under the cursor are looked up again, as the spot has just been
  // cleared.
  if (hdr->status == FE_ST_PLAN) TI_TRY(ud_SearchItems(ctx, ptrs->cursor.screenX, ptrs->cursor.screenY));
  return QMX_SUCCESS;
}

// ---- Leaving ------------------------------------------------------------------------------------

QMX_Status fe_ProcessTrackInfoLeaveEvent(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  FeCtxHeader *hdr = fe_CtxHeader(ctx);
  // Taken once at the start, because Reopen and the branches below change the dialog id.
  const int32_t dialog = wins->dialog.id;
  if (dialog == FE_DLG_TRACK_DATA) TI_TRY(fe_CloseTrackPointInf());
  if (dialog == FE_DLG_TRACK_NAME) TI_TRY(CloseWindow(&gName));
  if (dialog == FE_DLG_TRACK_DATA || dialog == FE_DLG_TRACK_NAME || dialog == MM_DLG_PALETTE) {
    // When the chart is being left for the standard window, the menu is not brought back: the pick
    // ends and the status is plan.
    if (fe_CtxChart(ctx)->leavingForStdWin) {
      TI_TRY(CloseWindow(&gMenu));
      edit->spotState = kSpotNone;
      wins->dialog.id = FE_DLG_NONE;
      hdr->status = FE_ST_PLAN;
      return QMX_SUCCESS;
    }
    // From the data, name or palette dialog, leaving goes back one level, to the menu on the same
    // track; a second leave then ends the pick.
    return Reopen(ctx);
  }
  // The menu itself: the pick ends and the status before the dialog comes
  // back; the menu stays closed while the cursor stays on the track start.
  if (edit->spotState == kSpotTrack) TkPickHold = 1;
  TI_TRY(ud_DisableItemSelection(ctx));
  TI_TRY(fe_CloseTrackInfoSpot());
  edit->spotState = kSpotNone;
  edit->spotHandle = 0;
  // With the menu bar open, its own close call takes over; otherwise the status and dialog are put
  // back here, the status before prevStatus is overwritten.
  if (ud_IsMenuBarOpen()) {
    TI_TRY(ud_CloseDialogMenu(ctx, 1));
  } else {
    hdr->status = hdr->prevStatus;
    hdr->prevStatus = FE_ST_DIALOG;
    wins->dialog.id = FE_DLG_NONE;
  }
  return fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_NO_FIX_CHECK, 0);
}
