// The goto-mark list (dialog 1): the sort bar over the table of markers,
// eight rows a page, the keys of the list and of the bar, the goto to the
// chosen marker and its deletion.
#include <cstdio>
#include <cstring>

#include "frontend/task/fe_types.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/settings/fe_colours.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_chart.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/format/fe_format.h"
#include "frontend/task/fe_dialog_ids.h"
#include "frontend/settings/fe_main.h"
#include "frontend/chartscreen/fe_screen.h"
#include "gui/gui.h"
#include "userdata/windows/mk_window.h"
#include "kernel/tasks/qmx.h"
#include "userdata/routes/mk_goto.h"
#include "userdata/marks/mk_list.h"
#include "userdata/marks/mk_marks.h"
#include "userdata/marks/mk_sort.h"
#include "userdata/ud_upcalls.h"
#include "userdata/ud_menu_services.h"
#include "userdata/ud_status_services.h"

// Shows the markers as a paged table under a bar of sort columns and handles moving, sorting,
// going to a marker and deleting one. Opening counts the markers, builds the sort index by name
// and draws the window without a selection; gm_MARK_SetFocus then puts the keys on the first row.
// Key handlers change the shared page, sort and focus state and then repaint the whole window from
// it. Rows are resolved to markers anew at each use, so counts and sort index must be rebuilt
// after markers change; gm_MARK_Reset requests that.
int32_t CtrlOnSortBar = 0;
// Set to 1 by each move on the sort bar and to 0 once a sort is confirmed there.
int32_t FirstEntry = 1;
uint32_t InitialMkrSortBarFcsTime = 0;

namespace {

// Only fatal statuses return; warnings let the caller carry on. The do-while form keeps the macro
// one statement, so it also works after an if without braces.
#define MK_TRY(expr)                  \
  do {                                \
    QMX_Status st_ = (expr);          \
    if (qmx_IsFatal(st_)) return st_; \
  } while (0)

constexpr int32_t kWidth = 480, kHeight = 180, kFont = 2;
// y grows upwards: the bar lies above row 0 at 136, and row 7 is at 136 - 7 * 16 = 24, which
// leaves the bottom for the counts.
constexpr int32_t kBarY = 158, kRowTop = 136, kRowPitch = 16;
constexpr uint16_t kPaper = 0xFFFF, kInk = 0x0000, kShade = 0x87DF, kSelect = 0x000E, kFrameColour = 0x8410;
constexpr int32_t kColumnX[MK_SORT_COLUMNS] = {2, 30, 95, 195, 270, 350, 420};
constexpr int32_t kColumnLabel[MK_SORT_COLUMNS] = {0, 825, 826, 827, 828, 829, 830};
constexpr int32_t kCountLabel = 831, kFreeLabel = 832, kDisabledText = 404, kEmptyText = 107;

MkDrawWindow gList;

struct SortBarState {
  int32_t column;
  // 1 once a sort was confirmed on the bar, 0 again when the list is opened.
  int32_t applied;
  // The direction last used for each column. Confirming flips it before sorting, so from the
  // initial 1 the first sort of a column runs with 0.
  int32_t direction[MK_SORT_COLUMNS];
};
SortBarState MarkSort = {1, 0, {1, 1, 1, 1, 1, 1, 1}};
int32_t MarkFocus = 0;     // 1 the list, 0 the sort bar
// Also set when up crosses to an earlier page. It stays 1 until the list gets the focus anew, and
// makes a step to the previous page select its last row.
int32_t MarkOldFocus = 2;  // 1 when the bar was reached with up from the first row
int32_t MarkCount = 0;
int32_t SortBarOpenFlag = 0;
int32_t gMessage = 0;  // language string shown instead of the list

struct PageState {
  int32_t opened;  // 0: to be rebuilt
  // Computed only when going to the first page, so it stays fixed while paging.
  int32_t pages;
  int32_t page;
  int32_t rows;  // rows on the current page
  int32_t row;   // the selected row
  int32_t highlighted;
};
PageState gPage = {0, 0, 0, 0, 0, 0};
int32_t gHome = 0;
// Table rows, which exceed the marker count by the newest-goto rows.
int32_t gTotal = 0;

QMX_Status Make() { return mk_MakeDrawWindow(&gList, kWidth, kHeight); }

void Lang(int32_t id, char *out, size_t size)
{
  const uint8_t *s = cl_GetLangString(id);
  // Same clipping as for the row texts, but without a fallback table: a missing string gives an
  // empty text.
  const size_t n = s == nullptr ? 0 : (s[0] < size ? s[0] : size - 1);
  if (n > 0) std::memcpy(out, s + 1, n);
  out[n] = '\0';
}

QMX_Status Fill(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t colour)
{
  // The drawing colour stays set in the window, so each helper sets its own before drawing.
  ColorRecord c = {WDA_DRAW, colour};
  MK_TRY(WN_DASetColor(&gList.win, 0, &c, &scrfull));
  const RectRecord r = {x, y, w, h};
  return WN_DADrawRectangle(&gList.win, 0, &r, &scrfull);
}

QMX_Status Text(int32_t x, int32_t y, const char *text, uint16_t colour)
{
  ColorRecord c = {WDA_DRAW, colour};
  MK_TRY(WN_DASetColor(&gList.win, 0, &c, &scrfull));
  return mk_PrintOnDrawWindow(&gList, kFont, x, y, text);
}

QMX_Status Shape(int32_t x, int32_t y, int32_t shape, uint16_t colour)
{
  ColorRecord c = {WDA_DRAW, colour};
  MK_TRY(WN_DASetColor(&gList.win, 0, &c, &scrfull));
  const PointRecord at = {x, y};
  // The mask limits the bitmap number to 1 to 8 whatever the shape value.
  const BitmapBytes bitmap = {2, (uint8_t)(1 + (shape & 7)), 1, 1};
  return WN_DADrawBitmap(&gList.win, 0, &at, &bitmap, &scrfull);
}

// The sort bar: the labels on white, the column under the bar inverted
// while the bar has the focus.
QMX_Status DrawSortBar()
{
  MK_TRY(Fill(0, kBarY, kWidth, kHeight - kBarY, kFrameColour));
  for (int32_t c = 0; c < MK_SORT_COLUMNS; ++c) {
    // Each cell ends two pixels before the next column, which lets the frame colour show as a
    // divider: column 1 is 95 - 30 - 2 = 63 wide. The last cell is measured from the window edge.
    const int32_t x = kColumnX[c], w = (c + 1 < MK_SORT_COLUMNS ? kColumnX[c + 1] : kWidth) - x - 2;
    // MarkFocus is 0 while the menu has the focus too, so CtrlOnSortBar must also be set before a
    // column is inverted.
    const bool on = MarkFocus == 0 && CtrlOnSortBar && MarkSort.column == c;
    MK_TRY(Fill(x, kBarY + 3, w, 18, on ? kSelect : kPaper));
    if (c == 0) {
      MK_TRY(Shape(x + 4, kBarY + 4, 1, on ? kPaper : kInk));
      continue;
    }
    char label[24];
    Lang(kColumnLabel[c], label, sizeof label);
    MK_TRY(Text(x + (c == MK_SORT_LONGITUDE ? 1 : 5), kBarY + 6, label, on ? kPaper : kInk));
  }
  return QMX_SUCCESS;
}

RTMShapePoint *RowMarker(const MkListRow &r)
{
  RTMShapePoint *p = nullptr;
  switch (r.kind) {
  // HOME is the first point of the marker line.
  case MK_ROW_HOME: rtm_GetFirstOfLine(mk_MarkerPage(), &p); return p;
  case MK_ROW_NEWEST: return r.entry < MarkerAttr.newestCount ? MarkerAttr.newest[r.entry] : nullptr;
  case MK_ROW_SORTED:
    // The range is tested before the index is read, and a negative index marks an entry without a
    // marker.
    if (r.entry < 0 || r.entry >= MK_SORT_ENTRIES || MarkersSortArrayIndex[r.entry] < 0) return nullptr;
    rtm_SHSI_GetPointHandle(mk_MarkerPage(), MarkersSortArrayIndex[r.entry], &p);
    return p;
  default: return nullptr;
  }
}

// One row: shape, name, date, position, depth and temperature.
QMX_Status DrawRow(FrontEndDB *ctx, int32_t row)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  const MkListRow r = gm_MARK_Row(gPage.page, row, gHome, MarkerAttr.newestCount, gTotal);
  const int32_t y = kRowTop - kRowPitch * row;
  const bool selected = gPage.highlighted && row == gPage.row;
  uint16_t back = kPaper;
  // The shading follows the sort entry and not the screen row, so the HOME and newest rows above
  // do not shift it. The selection colour is applied last and wins.
  if (r.kind == MK_ROW_SORTED && r.entry % 2 == 1) back = kShade;
  if (selected) back = kSelect;
  MK_TRY(Fill(1, y - 1, kWidth - 2, kRowPitch, back));
  if (r.kind == MK_ROW_HOME || r.kind == MK_ROW_NEWEST) {
    ColorRecord c = {WDA_DRAW, kFrameColour};
    MK_TRY(WN_DASetColor(&gList.win, 0, &c, &scrfull));
    const RectRecord frame = {1, y - 1, kWidth - 2, kRowPitch};
    MK_TRY(WN_DADrawHollowRect(&gList.win, 0, &frame, &scrfull));
  }
  RTMShapePoint *p = RowMarker(r);
  // Rows past the end of the list stop here, after their background has been painted.
  if (p == nullptr) return QMX_SUCCESS;
  // Depth and temperature are not in the point itself but in a side table, indexed by the point's
  // place in the marker line.
  const int32_t index = [&] {
    int16_t i = 0;
    rtm_SHPH_GetSequentialIndex(mk_MarkerPage(), p, &i);
    return (int32_t)i;
  }();
  const uint16_t ink = selected ? kPaper : kInk;
  MK_TRY(Shape(kColumnX[0], y, mk_Shape(p->attribute), fe_GetColorvalue(mk_ColourIndex(p->attribute))));
  char text[32] = {};
  // The buffer is zeroed and longer than the 11 bytes copied, so the name is terminated even when
  // it fills its field.
  std::memcpy(text, p->name, 11);
  MK_TRY(Text(kColumnX[1], y + 2, text, ink));
  gm_MARK_DateText(p->date, p->time, text);
  MK_TRY(Text(kColumnX[2], y + 2, text, ink));
  DegrPos d{};
  nv_MeterToDegr(&p->position, &d);
  fe_FormatLatitude(text, d.latitude);
  MK_TRY(Text(kColumnX[3], y + 2, text, ink));
  fe_FormatLongitude(text, d.longitude);
  MK_TRY(Text(kColumnX[4], y + 2, text, ink));
  const MarkerAddInfo &side = mk_SideTable()[index];
  MK_TRY(gm_MARK_DepthText(side.depth, fe_PCONST_GetDepthUnit(hdr->constDB), text));
  MK_TRY(Text(kColumnX[5], y + 2, text, ink));
  MK_TRY(gm_MARK_TempText(side.temperature, fe_PCONST_GetTempUnit(hdr->constDB), text));
  return Text(kColumnX[6], y + 2, text, ink);
}

// The count fields: markers and free places.
QMX_Status DrawCounts()
{
  char label[24], text[48];
  Lang(kCountLabel, label, sizeof label);
  std::snprintf(text, sizeof text, "%s %d", label, (int)MarkCount);
  MK_TRY(Text(8, 6, text, kInk));
  Lang(kFreeLabel, label, sizeof label);
  std::snprintf(text, sizeof text, "%s %d", label, (int)(MK_CAPACITY - MarkCount));
  return Text(200, 6, text, kInk);
}

QMX_Status Draw(FrontEndDB *ctx)
{
  // Callers may repaint at any time; nothing happens while the window is closed.
  if (!gList.shown) return QMX_SUCCESS;
  MK_TRY(WN_DAClearAll(&gList.win, 0, &scrfull));
  // A message replaces the bar, the rows and the counts.
  if (gMessage != 0) {
    char text[48];
    Lang(gMessage, text, sizeof text);
    MK_TRY(Text(150, 90, text, kInk));
    return WN_WinRefresh(&gList.win, 1, &scrfull);
  }
  MK_TRY(DrawSortBar());
  for (int32_t row = 0; row < MK_LIST_ROWS; ++row) MK_TRY(DrawRow(ctx, row));
  MK_TRY(DrawCounts());
  return WN_WinRefresh(&gList.win, 1, &scrfull);
}

QMX_Status Show(int32_t open)
{
  if (open) {
    MK_TRY(Make());
    // The window is opened only once, so showing it again while it is up is harmless.
    if (!gList.shown) MK_TRY(WN_WinOpen(&gList.win, 0, 16, &scrfull));
    gList.shown = 1;
    SortBarOpenFlag = 1;
    return QMX_SUCCESS;
  }
  SortBarOpenFlag = 0;
  if (!gList.shown) return QMX_SUCCESS;
  // Cleared before the close call, so the list counts as closed even if that call fails.
  gList.shown = 0;
  return WN_WinClose(&gList.win, 0, 16, &scrfull);
}

// Page kinds: 0 first, 1 next, 2 previous, 3 same, 4 last.
void ChangePage(int32_t kind)
{
  // The newest-goto list can grow between calls, so the total is taken again for every kind.
  gTotal = gm_MARK_TotalRows(MarkCount, MarkerAttr.newestCount);
  if (kind == 0) gPage.pages = gm_MARK_PageCount(gTotal);
  // At least 1, since the page steps below divide by it.
  const int32_t pages = gPage.pages > 0 ? gPage.pages : 1;
  switch (kind) {
  case 0: gPage.page = 0; break;
  case 1: gPage.page = (gPage.page + 1) % pages; break;
  // Adding pages first avoids a negative remainder: from page 0 of 3, (0 + 3 - 1) % 3 = 2, the
  // last page.
  case 2: gPage.page = (gPage.page + pages - 1) % pages; break;
  case 4: gPage.page = pages - 1; break;
  default: break;
  }
  // With 19 rows, page 2 holds 19 - 16 = 3, while page 0 is cut from 19 to 8.
  gPage.rows = gTotal - gPage.page * MK_LIST_ROWS;
  if (gPage.rows > MK_LIST_ROWS) gPage.rows = MK_LIST_ROWS;
  if (gPage.rows < 0) gPage.rows = 0;
  if (kind == 2 && MarkOldFocus == 1)
    gPage.row = gPage.rows - 1;
  else if (kind == 4)
    gPage.row = gPage.rows - 1;
  else
    gPage.row = 0;
}

// Counts, the index by name and page 0.
QMX_Status Rebuild(FrontEndDB *)
{
  int32_t count = 0, home = 0;
  MK_TRY(mk_CountMarkers(&count, &home));
  MarkCount = count;
  gHome = home;
  MK_TRY(mk_LockMarkers());
  // The status is tested only after unlocking, because an early return here would leave the
  // markers locked.
  QMX_Status st = fe_GenarateMarkersSortArray(mk_MarkerPage(), MK_SORT_NAME, count, 1);
  mk_UnlockMarkers();
  MK_TRY(st);
  // Needs the new MarkCount, from which it derives the total and the page count.
  ChangePage(0);
  gPage.opened = 1;
  // Cleared last, so a rebuild that failed is tried again at the next focus.
  MarkListRebuild = 0;
  return QMX_SUCCESS;
}

// The focus leaves the list for the route, track and mark menu.
QMX_Status ToMenu(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  // Redraws the list without its selection before the menu takes over the keys.
  MK_TRY(wm_DeselectGotoMark(ctx));
  wins->dialog.id = FE_DLG_RTM_MENU;
  MK_TRY(fe_SetFocusToSaveAll(ctx, MM_ITEM_MARKER));
  wins->dialog.mode = MM_ITEM_SHOWN;
  return QMX_SUCCESS;
}

QMX_Status FocusBar(FrontEndDB *ctx, int32_t column)
{
  MarkFocus = 0;
  CtrlOnSortBar = 1;
  FirstEntry = 1;
  MarkSort.column = column;
  InitialMkrSortBarFcsTime = Qmx_Retrieve_Clock();
  // The row highlight goes, so that bar and list never show a selection together.
  gPage.highlighted = 0;
  return Draw(ctx);
}

QMX_Status FocusList(FrontEndDB *ctx, int32_t row)
{
  MarkFocus = 1;
  CtrlOnSortBar = 0;
  gPage.row = row;
  gPage.highlighted = 1;
  return Draw(ctx);
}

}  // namespace

QMX_Status gm_MARK_Open(FrontEndDB *ctx)
{
  const FeCtxChart *chart = fe_CtxChart(ctx);
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  int32_t count = 0, home = 0;
  MK_TRY(mk_CountMarkers(&count, &home));
  MarkCount = count;
  gMessage = 0;
  // With markers switched off or none stored, the window opens with a text only and no index is
  // built. Having no markers raises an alarm as well, even when the text shown is the one for
  // switched-off markers.
  if (chart->markerDisplay == 1 || count == 0) {
    gMessage = chart->markerDisplay == 1 ? kDisabledText : kEmptyText;
    if (count == 0) MK_TRY(fe_SetAlarmToShow(1));
    wins->dialog.mode = MM_ITEM_MESSAGE;
    MK_TRY(Show(1));
    return Draw(ctx);
  }
  MarkSort.applied = 0;
  MarkFocus = 0;
  // Neither list nor bar is marked yet; the keys come in through gm_MARK_SetFocus.
  CtrlOnSortBar = 0;
  MK_TRY(Rebuild(ctx));
  gPage.highlighted = 0;
  wins->dialog.mode = MM_ITEM_SHOWN;
  MK_TRY(Show(1));
  return Draw(ctx);
}

QMX_Status gm_MARK_Close(FrontEndDB *, int32_t)
{
  if (!gList.shown) return QMX_SUCCESS;
  gMessage = 0;
  MK_TRY(Show(0));
  if (MarkSort.applied || gPage.page != 0) gPage.highlighted = 0;
  MarkFocus = 0;
  CtrlOnSortBar = 0;
  // Forces a rebuild before the list can take the focus again.
  gPage.opened = 0;
  return QMX_SUCCESS;
}

QMX_Status fd_SortBarClose(int32_t list)
{
  // Clears only the flags of the bar; the window itself stays as it is.
  if (list != FE_DLG_GOTO_MARK) return QMX_SUCCESS;
  SortBarOpenFlag = 0;
  CtrlOnSortBar = 0;
  return QMX_SUCCESS;
}

QMX_Status gm_MARK_SetFocus(FrontEndDB *ctx)
{
  fe_CtxWindows(ctx)->dialog.id = FE_DLG_GOTO_MARK;
  // Taken by reference, so the stored directions themselves go back to 1.
  for (int32_t &d : MarkSort.direction) d = 1;
  // The dialog is already current at this point, but a message has no rows to select.
  if (!gList.shown || gMessage != 0) return QMX_SUCCESS;
  if (!gPage.opened || MarkListRebuild) MK_TRY(Rebuild(ctx));
  MarkOldFocus = 2;
  return FocusList(ctx, 0);
}

int32_t gm_MARK_IsActive(FrontEndDB *ctx)
{
  const FeCtxWindows *wins = fe_CtxWindows(ctx);
  // True while the list has the keys, or while the menu bar stands on the marker item.
  return wins->dialog.id == FE_DLG_GOTO_MARK ||
         (wins->dialog.id == FE_DLG_MENU_BAR && ud_GetMenuItem() == MM_ITEM_MARKER);
}

QMX_Status wm_DeselectGotoMark(FrontEndDB *ctx)
{
  // Page and row are kept; only the marking disappears.
  MarkFocus = 0;
  CtrlOnSortBar = 0;
  gPage.highlighted = 0;
  return Draw(ctx);
}

QMX_Status gm_MARK_Reset(void)
{
  gPage.highlighted = 0;
  gPage.row = 0;
  gPage.opened = 0;
  // Nothing is redrawn here. The flag makes the next gm_MARK_SetFocus count and sort again.
  MarkListRebuild = 1;
  return QMX_SUCCESS;
}

QMX_Status gm_MARK_Move(FrontEndDB *ctx)
{
  const int32_t move = fe_CtxWindows(ctx)->dialog.moveDir;
  // Moves 1 and 2 are up and down, 3 and 4 step through the sort columns, 5 and 6 turn to the next
  // and previous page.
  if (move < 1 || move > 6) return 0x04000012u;
  if (MarkFocus == 1) {
    switch (move) {
    case 1:
      if (gPage.row > 0) return FocusList(ctx, gPage.row - 1);
      if (gPage.page > 0) {
        // Must be set before the page changes, since ChangePage reads it to select the last row,
        // the one just above the row left.
        MarkOldFocus = 1;
        ChangePage(2);
        return FocusList(ctx, gPage.row);
      }
      MarkOldFocus = 1;
      return FocusBar(ctx, MK_SORT_NAME);
    case 2:
      if (gPage.row + 1 < gPage.rows) return FocusList(ctx, gPage.row + 1);
      if (gPage.page + 1 < gPage.pages) {
        ChangePage(1);
        return FocusList(ctx, 0);
      }
      // Down from the very last row returns to the first page and hands the keys to the menu.
      ChangePage(0);
      MK_TRY(Draw(ctx));
      return ToMenu(ctx);
    // Unlike up and down, the page keys wrap round between the last and the first page.
    case 5: ChangePage(1); return FocusList(ctx, 0);
    case 6: ChangePage(2); return FocusList(ctx, gPage.row);
    default: return QMX_SUCCESS;
    }
  }
  FirstEntry = 1;
  switch (move) {
  case 3:
  case 4: {
    // Wraps at both ends: left from column 0 gives (0 + 6) % 7 = 6, right from 6 gives 7 % 7 = 0.
    const int32_t c = (MarkSort.column + (move == 4 ? 1 : MK_SORT_COLUMNS - 1)) % MK_SORT_COLUMNS;
    return FocusBar(ctx, c);
  }
  case 2: return FocusList(ctx, 0);
  case 1:
    if (MarkOldFocus == 1 && gPage.page > 0) {
      ChangePage(2);
      return FocusList(ctx, gPage.row);
    }
    CtrlOnSortBar = 0;
    return ToMenu(ctx);
  default: return QMX_SUCCESS;
  }
}

QMX_Status gm_MARK_Confirm(FrontEndDB *ctx)
{
  if (!gList.shown || gMessage != 0) return QMX_SUCCESS;
  if (MarkFocus == 0) {
    FirstEntry = 0;
    MarkSort.applied = 1;
    int32_t &direction = MarkSort.direction[MarkSort.column];
    // Confirming the same column again reverses the order.
    direction = direction == 1 ? 0 : 1;
    MK_TRY(mk_LockMarkers());
    QMX_Status st = fe_GenarateMarkersSortArray(mk_MarkerPage(), MarkSort.column, MarkCount, direction);
    mk_UnlockMarkers();
    MK_TRY(st);
    // Stays on the same page but moves the row back to 0, as other markers now stand there.
    ChangePage(3);
    MK_TRY(Draw(ctx));
    return FE_NOTHING_TO_DO;
  }
  RTMShapePoint *p = RowMarker(gm_MARK_Row(gPage.page, gPage.row, gHome, MarkerAttr.newestCount, gTotal));
  if (p == nullptr) return QMX_SUCCESS;
  // Changes the newest-goto rows, so p must be found from the old row numbers first.
  mk_PushNewestGoto(p);
  MK_TRY(fe_UpdateMrkGotoList(ctx));
  // Name and position are copied, so the goto does not depend on the list's rows, which are closed
  // before it starts.
  GotoTargetPoint target{};
  std::memcpy(target.name, p->name, 11);
  target.x = p->position.x;
  target.y = p->position.y;
  MK_TRY(fe_FlashBackup(FE_BKP_MARKERS));
  // The menu closes and leaves the status to the goto, which goes back to
  // the status the list was opened from.
  MK_TRY(ud_CloseSimpleMenu(ctx));
  MK_TRY(gm_MARK_Close(ctx, 0));
  MK_TRY(fe_GotoSelectedPoint(ctx, 3, &target));
  // The newest rows have shifted, so the list is built afresh next time.
  return gm_MARK_Reset();
}

QMX_Status gm_MARK_ClearConfirm(FrontEndDB *ctx)
{
  // On the bar no marker is selected, so the key leads back to the menu instead of asking about a
  // deletion.
  if (MarkFocus == 0) return ToMenu(ctx);
  return fe_SetAlarmToShow(MK_ALARM_DELETE_MARKER);
}

QMX_Status gm_MARK_Clear(FrontEndDB *ctx)
{
  if (MarkCount == 0) return QMX_SUCCESS;
  // Uses the row still selected from before the question, so it must be read before gm_MARK_Reset
  // sets it to 0.
  RTMShapePoint *p = RowMarker(gm_MARK_Row(gPage.page, gPage.row, gHome, MarkerAttr.newestCount, gTotal));
  if (p == nullptr) return QMX_SUCCESS;
  MK_TRY(mk_RemoveMarker(ctx, p, nullptr));
  MK_TRY(gm_MARK_Reset());
  // The counts and the sort index still include the removed marker, so they are renewed before
  // drawing.
  if (gList.shown) MK_TRY(Rebuild(ctx));
  if (!gList.shown) return QMX_SUCCESS;
  MK_TRY(Draw(ctx));
  return ud_UpdateMenuList(MM_ITEM_MARKER, 1, 0);
}

QMX_Status gm_MARK_LastPage(FrontEndDB *ctx)
{
  // Relies on the page count of the last rebuild.
  ChangePage(4);
  return Draw(ctx);
}
