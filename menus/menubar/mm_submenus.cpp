// The mark and track sub-menus: their selector windows and the keys of the
// mark sub-menu's list level (93) and option level (94) and of the track
// sub-menu's option level (98).
#include "menus/menubar/mm_submenus.h"

#include <vector>

#include "chart/card/cfa_card.h"
#include "frontend/alarms/fe_alarm_table.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/pages/fe_menu_calls.h"
#include "frontend/status/fe_status.h"
#include "kernel/tasks/qmx_page.h"
#include "menus/menubar/mm_dialog.h"
#include "menus/menubar/mm_menubar.h"
#include "menus/mm_window.h"
#include "userdata/memory/rtm_chart_services.h"
#include "userdata/memory/rtm_page.h"
#include "userdata/ud_menu_services.h"

namespace {

// Runs small selector windows, each row showing one option of a short list, and turns key events
// into changes of row, option and dialog. The handlers read the direction from dialog.moveDir and
// the focused row from dialog.word4, change the window through the mm_SUBW_ functions, and open or
// close the name, palette or density window that goes with an option. Writing dialog.id moves
// between the levels. The windows are file-wide state and have to be created before they are
// shown.
constexpr int32_t kRowPitch = 19, kRowHeight = 18, kFont = 4;
constexpr uint16_t kPaper = 0xFFFF, kInk = 0x0000;
constexpr uint16_t kSelectBack = 0x000E, kSelectText = 0xFFFF;
constexpr uint16_t kActionBack = 0xDEDB, kActionText = 0xFFFF;
constexpr int32_t kAlarmNoCard = 34, kAlarmNoMarks = 74, kAlarmDeleteMarks = 10;
// Positions in the option list of row 1, so they depend on the order of optionIds in Marker2WD and
// TrackMenuWD1. Only the track window has a kDensity entry.
constexpr int32_t kSaveAll = 0, kDeleteAll = 1, kColour = 2, kDensity = 3;

// Storage of the three windows' descriptions.
struct SubWinStore {
  std::vector<uint32_t> pixels;
  WinInit init{};
  DrawAreaInitRecord area{};
  DrawAreaObject object{};
  WidgetHandle handle{};
  WindowInfo info{};
};
SubWinStore gStore[4];

// One pitch per row plus a closing pixel line: two rows give 2 * 19 + 1 = 39.
int32_t Height(const MmSubWin *w) { return w->rows * kRowPitch + 1; }

QMX_Status Create(MmSubWin *w, SubWinStore *s)
{
  const int32_t h = Height(w);
  // Two 16-bit pixels share a 32-bit word and an odd width is rounded up per line, so 130 by 39
  // takes 65 * 39 = 2535 words.
  s->pixels.assign(static_cast<size_t>((w->width + 1) / 2 * h), 0);
  s->init = WinInit{w->x, w->y, w->width, h, 1, 0, 83, 0, 0, 0, 0, {kPaper, kInk, kInk, kInk, kInk, kInk, kInk, kInk}};
  s->area = DrawAreaInitRecord{{0, 0, w->width, h, 0, kPaper, kInk}, 0, 0, 0, 0, kPaper, kInk};
  s->info = WindowInfo{};
  constexpr int kDA = WidgetClass::DrawArea - 2;
  s->info.pixels = s->pixels.data();
  s->info.init = &s->init;
  s->info.counts[kDA] = 1;
  s->info.inits[kDA] = &s->area;
  s->info.handles[kDA] = &s->handle;
  s->info.objects[kDA] = &s->object;
  // Both rows get colours, even in a one-row window. The static initialisers leave them zero,
  // which would paint a selected row black on black.
  for (int32_t r = 0; r < MM_SUBW_ROWS; ++r) {
    w->back[r] = kSelectBack;
    w->text[r] = kSelectText;
  }
  w->win = ToolkitWindow{};
  return WN_WinCreate(&w->win, &s->info);
}

// Every row: its shown option, filled in its colours while selected.
QMX_Status Draw(MmSubWin *w)
{
  // A closed window has nothing to paint, so callers may change elements and selection at any
  // time. Opening starts the elements at 0 again.
  if (!w->shown) return QMX_SUCCESS;
  ToolkitWindow *win = &w->win;
  MM_TRY(WN_WinRefresh(win, 0, &scrfull));
  MM_TRY(WN_DAClearAll(win, 0, &scrfull));
  const FontRecord font = {kFont, 1, 1, 0};
  for (int32_t r = 0; r < w->rows; ++r) {
    // Row 0 gets the highest y: with two rows it starts at 20 and row 1 at 1. A cell of 18 in a
    // pitch of 19 leaves one line between the rows.
    const int32_t y = (w->rows - 1 - r) * kRowPitch + 1;
    const bool selected = w->selected[r] != 0;
    ColorRecord colour = {10, selected ? w->back[r] : kPaper};
    MM_TRY(WN_DASetColor(win, 0, &colour, &scrfull));
    const RectRecord cell = {1, y, w->width - 2, kRowHeight};
    MM_TRY(WN_DADrawRectangle(win, 0, &cell, &scrfull));
    colour.colour = selected ? w->text[r] : kInk;
    MM_TRY(WN_DASetColor(win, 0, &colour, &scrfull));
    const int32_t id = w->optionIds[r][w->element[r]];
    // The string has its length in byte 0 and its characters from byte 1. At most 63 go into the
    // zeroed buffer, so it stays terminated; a null string draws as blank.
    const uint8_t *text = cl_GetLangString(id);
    char buffer[64] = {};
    if (text)
      for (int32_t i = 0; i < text[0] && i < 63; ++i) buffer[i] = static_cast<char>(text[1 + i]);
    const PointRecord at = {5, y + 2};
    const TranspRecord transparent = {1, kPaper}, opaque = {0, kPaper};
    MM_TRY(WN_DASetTransparency(win, 0, &transparent));
    MM_TRY(WN_DAPrintString(win, 0, &font, &at, buffer, &scrfull));
    MM_TRY(WN_DASetTransparency(win, 0, &opaque));
  }
  return WN_WinRefresh(win, 1, &scrfull);
}

// The number of marks in memory, under the marks page's lock.
QMX_Status CountMarks(int16_t *count)
{
  *count = 0;
  QMX_Page *page = &QMX_Pages_Table[QMX_PAGE_MARKS];
  // A fatal lock failure returns with the count at 0 and no unlock. Once locked, the page is
  // unlocked even if counting failed, and a page without data counts as no marks.
  QMX_Status st = qmx_LockPage(page);
  if (qmx_IsFatal(st)) return st;
  if (page->data) st = rtm_GetCountOfLine(static_cast<const RTMPage *>(page->data), count);
  const QMX_Status unlock = qmx_UnlockPage(page);
  return qmx_IsFatal(st) ? st : unlock;
}

// The option of row 1 one up or down, within the row's options.
QMX_Status StepOption(MmSubWin *w, int32_t by)
{
  // Adding n keeps the left side of % from going negative: element 0 stepped by -1 among 3 options
  // gives 2.
  const int32_t n = w->optionCount[1];
  return mm_SUBW_SetElem(w, 1, (w->element[1] + by + n) % n);
}

// Focus onto row `row`, showing option `element`.
QMX_Status FocusRow(FrontEndDB *ctx, MmSubWin *w, int32_t row, int32_t element)
{
  // 1 - row is the other row, so this fits two-row windows only. Deselecting also takes back
  // colours an action gave that row. word4 has to follow the focus, because the move, select and
  // leave handlers read the row from it.
  MM_TRY(mm_SUBW_Select(w, 1 - row, 0));
  fe_CtxWindows(ctx)->dialog.word4 = row;
  MM_TRY(mm_SUBW_SetElem(w, row, element));
  return mm_SUBW_Select(w, row, 1);
}

// A card or palette action chosen on row 1: the row recoloured and selected.
QMX_Status ActionRow(MmSubWin *w, int32_t element)
{
  // The colours go first because setting them does not draw; the next two calls repaint. They last
  // until the row is deselected.
  MM_TRY(mm_SUBW_SetColours(w, 1, kActionBack, kActionText));
  MM_TRY(mm_SUBW_SetElem(w, 1, element));
  return mm_SUBW_Select(w, 1, 1);
}

// "Save All" to the card: the name window's field takes the name.
QMX_Status SaveAllToCard(FrontEndDB *ctx, MmSubWin *w, int32_t storeDialog)
{
  if (cfa_IsPresent() != 1) return fe_SetAlarmToShow(kAlarmNoCard);
  MM_TRY(ActionRow(w, kSaveAll));
  fe_CtxWindows(ctx)->dialog.id = storeDialog;
  return fd_SelectNameField(ctx);
}

}  // namespace

// optionCount has to match the ids listed. mm_SUBW_SetElem checks against the count alone, and an
// unlisted slot holds 0, which Draw would look up as a string id.
MmSubWin Marker2WD = {{}, 140, 115, 130, 2, {1, 3}, {{271}, {272, 273, 274}}, {}, {}, {}, {}, 0};
MmSubWin TrackMenuWD = {{}, 305, 196, 90, 1, {3, 0}, {{277, 278, 279}, {}}, {}, {}, {}, {}, 0};
MmSubWin TrackMenuWD1 = {{}, 140, 115, 130, 2, {1, 4}, {{275}, {272, 273, 274, 276}}, {}, {}, {}, {}, 0};
// Created with the others, but index 2 and 3 of its row 1 are different actions, so kColour and
// kDensity do not apply to it.
MmSubWin ROUTE1MenuWD = {{}, 140, 115, 130, 2, {1, 4}, {{744}, {492, 482, 634, 677}}, {}, {}, {}, {}, 0};

QMX_Status mm_CreateSubMenuWindows(void)
{
  MM_TRY(Create(&Marker2WD, &gStore[0]));
  MM_TRY(Create(&TrackMenuWD, &gStore[1]));
  MM_TRY(Create(&TrackMenuWD1, &gStore[2]));
  return Create(&ROUTE1MenuWD, &gStore[3]);
}

QMX_Status mm_SUBW_Show(MmSubWin *w, int32_t open)
{
  if (!open) {
    if (!w->shown) return QMX_SUCCESS;
    w->shown = 0;
    for (int32_t r = 0; r < MM_SUBW_ROWS; ++r) w->selected[r] = 0;
    return mm_CloseWindow(&w->win);
  }
  for (int32_t r = 0; r < MM_SUBW_ROWS; ++r) w->element[r] = 0;
  MM_TRY(mm_OpenWindow(&w->win, -1, -1));
  // Has to be set before Draw, which returns at once for a window not marked as shown.
  w->shown = 1;
  return Draw(w);
}

QMX_Status mm_SUBW_SetElem(MmSubWin *w, int32_t row, int32_t element)
{
  // The limit depends on the row: element 3 is refused on row 1 of Marker2WD, with three options,
  // and accepted on row 1 of TrackMenuWD1.
  if (row < 0 || row >= w->rows || element < 0 || element >= w->optionCount[row]) return MM_NOT_A_ROW;
  w->element[row] = element;
  return Draw(w);
}

QMX_Status mm_SUBW_GetElem(const MmSubWin *w, int32_t row, int32_t *element)
{
  if (row < 0 || row >= w->rows) return MM_NOT_A_ROW;
  *element = w->element[row];
  return QMX_SUCCESS;
}

QMX_Status mm_SUBW_Select(MmSubWin *w, int32_t row, int32_t on)
{
  if (row < 0 || row >= w->rows) return MM_NOT_A_ROW;
  w->selected[row] = on ? 1 : 0;
  // Deselecting restores the standard colours, so a row recoloured by ActionRow looks normal when
  // next selected. Selecting leaves the colours alone.
  if (!on) {
    w->back[row] = kSelectBack;
    w->text[row] = kSelectText;
  }
  return Draw(w);
}

QMX_Status mm_SUBW_SetColours(MmSubWin *w, int32_t row, uint16_t back, uint16_t text)
{
  if (row < 0 || row >= w->rows) return MM_NOT_A_ROW;
  w->back[row] = back;
  w->text[row] = text;
  return QMX_SUCCESS;
}

// Opened from the goto-mark list (dialog 1, the keys go to it: dialog 94)
// or the mark sub-menu (93); the menu bar's mark strip does without it.
QMX_Status fe_ShowSubMarkWindow(FrontEndDB *ctx, int32_t open)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  const int32_t dialog = wins->dialog.id;
  if (open && dialog != FE_DLG_GOTO_MARK && dialog != MM_DLG_MARK_LIST_LEVEL) return QMX_SUCCESS;
  MM_TRY(mm_SUBW_Show(&Marker2WD, open));
  if (open && dialog == FE_DLG_GOTO_MARK) wins->dialog.id = MM_DLG_MARK_OPTIONS;
  return QMX_SUCCESS;
}

// ---- Mark sub-menu ------------------------------------------------------------------------

QMX_Status mm_SubMark1SelectOptEvent(FrontEndDB *ctx)
{
  int16_t marks = 0;
  MM_TRY(CountMarks(&marks));
  if (marks == 0) return fe_SetAlarmToShow(kAlarmNoMarks);
  FeDialog &d = fe_CtxWindows(ctx)->dialog;
  d.word5 = 0;
  d.word4 = 0;
  // The dialog being left is kept in subState before id is replaced. word4 at 0 matches the
  // selection of row 0 made below.
  d.subState = d.id;
  d.id = MM_DLG_MARK_OPTIONS;
  MM_TRY(mm_SUBW_SetElem(&Marker2WD, 0, 0));
  return mm_SUBW_Select(&Marker2WD, 0, 1);
}

QMX_Status mm_SubMarker1Move(FrontEndDB *ctx)
{
  int16_t marks = 0;
  MM_TRY(CountMarks(&marks));
  FeDialog &d = fe_CtxWindows(ctx)->dialog;
  switch (d.moveDir) {
  case 1:
    MM_TRY(fe_ShowSubMarkWindow(ctx, 0));
    MM_TRY(fe_UpdateMenuList(MM_ITEM_MARKER, 1, 1));
    d.id = FE_DLG_MENU_BAR;
    return QMX_SUCCESS;
  case 2: {
    MM_TRY(fe_ShowSubMarkWindow(ctx, 0));
    if (marks > 0) {
      MM_TRY(gm_MARK_Close(ctx, 2));
      d.mode = MM_ITEM_MESSAGE;
    }
    const QMX_Status st = fd_Marks_GetFromCF(ctx);
    // Warnings become success here; only a fatal status reaches the caller.
    return qmx_IsFatal(st) ? st : QMX_SUCCESS;
  }
  case 3:
  case 4: return marks > 0 ? mm_SubMark1SelectOptEvent(ctx) : fe_SetAlarmToShow(kAlarmNoMarks);
  default: return QMX_SUCCESS;
  }
}

QMX_Status mm_SubMarker2Move(FrontEndDB *ctx)
{
  FeDialog &d = fe_CtxWindows(ctx)->dialog;
  MmSubWin *w = &Marker2WD;
  int32_t e = 0;
  MM_TRY(mm_SUBW_GetElem(w, d.word4, &e));
  const bool row1 = d.word4 == 1;
  // Direction 2 runs from row 0 through Save All, Delete All and Color back to row 0, direction 1
  // the other way round. The name window belongs to Save All, so it is opened on arriving there
  // and closed on leaving.
  switch (d.moveDir) {
  case 1:
    if (!row1) {
      MM_TRY(FocusRow(ctx, w, 1, kColour));  // wraps to the last option; the palette stays shut
      return QMX_SUCCESS;
    }
    if (e == kSaveAll) {
      MM_TRY(FocusRow(ctx, w, 0, 0));
      return fd_CloseDefaultMarkerName(ctx);
    }
    // The step back from Delete All lands on Save All, which needs the name window. The other
    // option left here is Color, whose palette may be open.
    if (e == kDeleteAll)
      MM_TRY(fd_OpenDefaultMarkerName(ctx));
    else
      MM_TRY(fd_ClosePaletteMenu(ctx));
    return StepOption(w, -1);
  case 2:
    if (!row1) {
      MM_TRY(FocusRow(ctx, w, 1, kSaveAll));
      return fd_OpenDefaultMarkerName(ctx);
    }
    if (e == kColour) {
      MM_TRY(mm_SUBW_Select(w, 1, 0));
      MM_TRY(fd_ClosePaletteMenu(ctx));
      return FocusRow(ctx, w, 0, 0);
    }
    if (e == kSaveAll) MM_TRY(fd_CloseDefaultMarkerName(ctx));
    return StepOption(w, 1);
  case 3:
  case 4:
    if (!row1) return QMX_SUCCESS;
    if (e == kSaveAll) return SaveAllToCard(ctx, w, FE_DLG_STORE_MARKS);
    if (e == kColour) {
      MM_TRY(ActionRow(w, kColour));
      return fd_OpenPaletteMenu(ctx);
    }
    return QMX_SUCCESS;
  default: return QMX_SUCCESS;
  }
}

QMX_Status mm_SubMark2SelectOptEvent(FrontEndDB *ctx)
{
  FeDialog &d = fe_CtxWindows(ctx)->dialog;
  if (d.word4 == 0) {
    MM_TRY(fe_ShowSubMarkWindow(ctx, 0));
    d.mode = MM_ITEM_SHOWN;
    return gm_MARK_SetFocus(ctx);
  }
  int32_t e = 0;
  MM_TRY(mm_SUBW_GetElem(&Marker2WD, 1, &e));
  // Save All and Color are started by directions 3 and 4 in mm_SubMarker2Move, so selecting them
  // here does nothing.
  if (e != kDeleteAll) return QMX_SUCCESS;
  if (fe_CtxHeader(ctx)->prevStatus == FE_ST_NAVIGATION) fe_EnableEblVrmFlag();
  int16_t marks = 0;
  MM_TRY(CountMarks(&marks));
  // The status is kept rather than returned at once, so subState is set with or without the alarm.
  // No mark is deleted in this function.
  QMX_Status st = QMX_SUCCESS;
  if (marks > 0) st = fe_SetAlarmToShow(kAlarmDeleteMarks);
  d.subState = MM_DLG_MARK_OPTIONS;  // the answer is handled for this menu
  return st;
}

QMX_Status mm_Submark2WinLeave(FrontEndDB *ctx)
{
  FeDialog &d = fe_CtxWindows(ctx)->dialog;
  // One level back only: the window stays open, with both rows deselected at the end.
  d.id = MM_DLG_MARK_LIST_LEVEL;
  if (d.word4 == 1) {
    int32_t e = 0;
    MM_TRY(mm_SUBW_GetElem(&Marker2WD, 1, &e));
    if (e == kSaveAll) {
      MM_TRY(fd_CloseDefaultMarkerName(ctx));
    } else if (e == kDeleteAll) {
      int16_t marks = 0;
      MM_TRY(CountMarks(&marks));
      // Delete All has no side window of its own; with no marks in memory the dialog menu is
      // closed instead.
      if (marks == 0) MM_TRY(fe_CloseDialogMenu(ctx, 1));
    } else {
      MM_TRY(fd_ClosePaletteMenu(ctx));
    }
  }
  MM_TRY(mm_SUBW_Select(&Marker2WD, 0, 0));
  return mm_SUBW_Select(&Marker2WD, 1, 0);
}

// ---- Track sub-menu -----------------------------------------------------------------------

QMX_Status mm_SubTrack1SelectOptEvent(FrontEndDB *ctx)
{
  int32_t option = 0;
  MM_TRY(mm_SUBW_GetElem(&TrackMenuWD, 0, &option));
  if (option != 1) return QMX_SUCCESS;  // only "Current"
  FeDialog &d = fe_CtxWindows(ctx)->dialog;
  if (TrackCount >= 1) {
    MM_TRY(fe_Set_TXList_Highlight(ctx, 1));
    d.word5 = 0;
    d.word4 = 0;
    d.subState = d.id;
    d.id = MM_DLG_TRACK_OPTIONS;
    MM_TRY(mm_SUBW_SetElem(&TrackMenuWD1, 0, 0));
    return mm_SUBW_Select(&TrackMenuWD1, 0, 1);
  }
  // Without a counted track an automatic one is enough to go on, but focus then starts on row 1 at
  // Save All, with its name window opened at once. With neither, only the alarm comes up.
  if (fe_Check_AutoTrackPresence() == 0) return fe_SetAlarmToShow(FE_ALARM_NO_TRACK);
  MM_TRY(fe_Set_TXList_Highlight(ctx, 1));
  d.word4 = 1;
  d.id = MM_DLG_TRACK_OPTIONS;
  MM_TRY(mm_SUBW_SetElem(&TrackMenuWD1, 1, kSaveAll));
  MM_TRY(mm_SUBW_Select(&TrackMenuWD1, 1, 1));
  return fd_OpenDefaultTrackName(ctx);
}

QMX_Status mm_SubTrack2Move(FrontEndDB *ctx)
{
  FeDialog &d = fe_CtxWindows(ctx)->dialog;
  MmSubWin *w = &TrackMenuWD1;
  int32_t e = 0;
  MM_TRY(mm_SUBW_GetElem(w, d.word4, &e));
  const bool row1 = d.word4 == 1;
  // While no track is counted, Save All answers directions 1 and 2 with an alarm, so focus stays
  // on the option where mm_SubTrack1SelectOptEvent put it.
  const bool noTrack = TrackCount < 1;
  switch (d.moveDir) {
  case 1:
    if (!row1) {
      // Arriving here opens the density window at once, whereas the mark menu leaves its palette
      // shut until direction 3 or 4.
      MM_TRY(FocusRow(ctx, w, 1, kDensity));
      return fe_OpenTrackDensity(ctx);
    }
    switch (e) {
    case kSaveAll:
      if (noTrack) return fe_SetAlarmToShow(FE_ALARM_NO_TRACK);
      MM_TRY(FocusRow(ctx, w, 0, 0));
      return fd_CloseDefaultTrackName(ctx);
    case kDeleteAll: MM_TRY(fd_OpenDefaultTrackName(ctx)); return StepOption(w, -1);
    case kColour: MM_TRY(StepOption(w, -1)); return fd_ClosePaletteMenu(ctx);
    default: MM_TRY(StepOption(w, -1)); return fd_CloseTDensityMenu(ctx);
    }
  case 2:
    if (!row1) {
      MM_TRY(FocusRow(ctx, w, 1, kSaveAll));
      return fd_OpenDefaultTrackName(ctx);
    }
    switch (e) {
    case kDensity:
      MM_TRY(mm_SUBW_Select(w, 1, 0));
      MM_TRY(fd_CloseTDensityMenu(ctx));
      return FocusRow(ctx, w, 0, 0);
    case kSaveAll:
      if (noTrack) return fe_SetAlarmToShow(FE_ALARM_NO_TRACK);
      MM_TRY(fd_CloseDefaultTrackName(ctx));
      return StepOption(w, 1);
    case kDeleteAll: return StepOption(w, 1);
    // Color steps on to Track Density, so the palette closes before the density window opens.
    default:
      MM_TRY(StepOption(w, 1));
      MM_TRY(fd_ClosePaletteMenu(ctx));
      return fe_OpenTrackDensity(ctx);
    }
  case 3:
  case 4:
    if (!row1) return QMX_SUCCESS;
    switch (e) {
    case kSaveAll: return SaveAllToCard(ctx, w, FE_DLG_STORE_TRACKS);
    case kColour: MM_TRY(ActionRow(w, kColour)); return fd_OpenPaletteMenu(ctx);
    case kDensity:
      MM_TRY(ActionRow(w, kDensity));
      MM_TRY(fd_SelectTDensityMenu(ctx));
      d.subState = d.id;
      d.id = MM_DLG_TRACK_DENSITY;
      return QMX_SUCCESS;
    default: return QMX_SUCCESS;
    }
  default: return QMX_SUCCESS;
  }
}

QMX_Status mm_SubTrack2WinLeave(FrontEndDB *ctx)
{
  FeDialog &d = fe_CtxWindows(ctx)->dialog;
  d.id = MM_DLG_TRACK_MENU;
  if (d.word4 == 1) {
    int32_t e = 0;
    MM_TRY(mm_SUBW_GetElem(&TrackMenuWD1, 1, &e));
    switch (e) {
    case kSaveAll: MM_TRY(fd_CloseDefaultTrackName(ctx)); break;
    case kColour: MM_TRY(fd_ClosePaletteMenu(ctx)); break;
    case kDensity: MM_TRY(fd_CloseTDensityMenu(ctx)); break;
    default:
      if (TkNewValueFlag == 1) MM_TRY(fe_CloseDialogMenu(ctx, 1));
      break;
    }
  }
  // Takes back the list highlight set on entering the option level.
  MM_TRY(fe_Set_TXList_DeSelects(ctx, 1));
  MM_TRY(mm_SUBW_Select(&TrackMenuWD1, 0, 0));
  return mm_SUBW_Select(&TrackMenuWD1, 1, 0);
}
