// The goto-track list (dialog 2): the sort bar over the table of tracks,
// eight rows a page with the newest-goto tracks framed on top, the keys of
// the rows and of the bar, the jump to a track's start and its deletion.
#include <cstdio>
#include <cstring>

#include "frontend/task/fe_types.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/bitmaps/generated/fe_bitmaps.h"
#include "frontend/settings/fe_colours.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_pointers.h"
#include "frontend/task/fe_ctx_route_edit.h"
#include "frontend/task/fe_ctx_view.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/chartscreen/fe_cursor.h"
#include "frontend/task/fe_dialog_ids.h"
#include "frontend/settings/fe_main.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/status/fe_status.h"
#include "gui/gui.h"
#include "kernel/navmaths/nv_position.h"
#include "kernel/tasks/qmx.h"
#include "userdata/routes/mk_goto.h"
#include "userdata/marks/mk_sort.h"
#include "userdata/windows/mk_window.h"
#include "userdata/tracks/tk_density.h"
#include "userdata/tracks/tk_list.h"
#include "userdata/tracks/trk_internal.h"
#include "userdata/ud_frontend_calls.h"
#include "userdata/ud_upcalls.h"
#include "userdata/ud_menu_services.h"
#include "userdata/ud_status_services.h"

// Runs the list as a small state machine: page, row, focus and sort order live in the variables
// below, the key handlers change them, and Draw repaints the whole window from them. Opening
// restores the newest list from the settings, sorts, picks the first page and draws. Anything that
// changes the tracks or the newest list has to rebuild the order and settle page and row before
// the next Draw, because rows are turned into track indexes only at that moment. ENTER on a row
// puts its track on top of the newest list, closes the dialog and moves the cursor to the track's
// start.
TkNewest Track_Attr = {{-1, -1, -1, -1}, 0};
int32_t TrkCount = 0;
int32_t GotoTrackOpen = 0;
int32_t TrackFocus = 0;
TkSortState TrackSort = {1, {1, 1, 1, 1, 1}, 0};
// Set to 1 by each completed repaint up to the final refresh, and back to 0 when the list closes,
// a track is picked or one is deleted.
int32_t GotoTrkInfo = 0;

namespace {

constexpr int32_t kWidth = 480, kHeight = 176, kFont = 2;
constexpr int32_t kX = 0, kY = 19, kMessageY = 178;
constexpr int32_t kBarY = 153, kRowBase = 114, kRowPitch = 16, kRowHeight = 14;
constexpr uint16_t kPaper = 0xFFFF, kInk = 0x0000, kShade = 0x87DF, kSelect = 0x000E, kBorder = 0x000E;
constexpr int32_t kCellX[5] = {2, 50, 150, 296, 380};
constexpr int32_t kCellLabel[5] = {0, 825, 826, 638, 639};
constexpr int32_t kNoTrackText = 773;
constexpr int32_t kAlarmDeleteTrack = 6;
constexpr QMX_Status kNothingToDo = FE_NOTHING_TO_DO;
constexpr int32_t kPickedTrack = 8;

MkDrawWindow gList;
MkDrawWindow gMessage;  // "No User Track Present !" in place of the list
// Becomes 1 when the user moves up out of row 0 or takes the previous-page key in the rows.
// ChangePage then lands on the bottom row of the previous page instead of its first.
int32_t TrackOldFocus = 2;
// gPages is a stored count, renewed by ChangePage(0) and gm_TRACK_OldestTrackDropped; the page
// keys wrap on it. gBarOn tells whether row gRow is drawn highlighted.
int32_t gPage = 0, gPages = 1, gRow = 0, gBarOn = 0;

// Leaves the calling function on a fatal status only; any other status is dropped and the work
// goes on. The expression is evaluated once.
#define TL_TRY(expr)                  \
  do {                                \
    const QMX_Status st_ = (expr);    \
    if (qmx_IsFatal(st_)) return st_; \
  } while (0)

// The track page's lock for one scope.
class Lock {
 public:
  Lock() : status_(tk_Lock()) {}
  ~Lock()
  {
    if (!qmx_IsFatal(status_)) tk_Unlock();
  }
  QMX_Status status() const { return status_; }

 private:
  QMX_Status status_;
};

QMX_Status Colour(uint16_t colour)
{
  const ColorRecord c = {WDA_DRAW, colour};
  return WN_DASetColor(&gList.win, 0, &c, &scrfull);
}

QMX_Status Fill(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t colour)
{
  TL_TRY(Colour(colour));
  const RectRecord r = {x, y, w, h};
  return WN_DADrawRectangle(&gList.win, 0, &r, &scrfull);
}

QMX_Status Text(int32_t x, int32_t y, const char *text, uint16_t colour, int32_t font = kFont)
{
  TL_TRY(Colour(colour));
  return mk_PrintOnDrawWindow(&gList, font, x, y, text);
}

// A newest track counts twice because it also has its sorted row: 5 tracks with 2 newest make 7
// rows.
int32_t Rows() { return gm_TRACK_TotalRows(TrackCount, Track_Attr.count); }

// The track shown in row r of the current page, or -1.
int32_t RowTrack(int32_t row)
{
  // Sorted rows go through TracksSortArrayIndex, so the answer is only as fresh as the last
  // BuildOrder.
  const TkListRow r = gm_TRACK_Row(gPage, row, Track_Attr.count, Rows());
  if (r.kind == TK_ROW_NEWEST) return Track_Attr.entry[r.entry];
  if (r.kind == TK_ROW_SORTED && r.entry >= 0 && r.entry < TK_SORT_ENTRIES) return TracksSortArrayIndex[r.entry];
  return -1;
}

// The colour symbol: the track glyph of the 16 x 16 set in the track's colour.
QMX_Status Symbol(int32_t x, int32_t y, int32_t track)
{
  int16_t props = 0;
  rtm_TKSD_GetPenDownProps(tk_Page(), track, &props);
  const int32_t index = fe_GetColorIndexOfProperties(static_cast<uint16_t>(props));
  uint16_t colour = fe_GetColorvalue(index);
  // A colour without a palette entry is replaced by the fallback colour before the glyph is
  // filtered.
  if (fd_GetColorpadId(colour) == PALETTE_NOT_FOUND) colour = fe_GetColorvalue(TK_FALLBACK_COLOUR);
  // The background given to the filter and the transparent colour set below must be the same, or
  // the glyph's box would show; index 0 uses paper for both, the others ink.
  fe_FilterBitmapWithColorValue(Bitmap_16x16CS + 9 * 128, Bitmap_16x16_16, 256, colour, index == 0 ? kPaper : kInk);
  const TranspRecord transparent = {1, index == 0 ? kPaper : kInk}, opaque = {0, kPaper};
  TL_TRY(WN_DASetTransparency(&gList.win, 0, &transparent));
  const PointRecord at = {x, y};
  const BitmapBytes bitmap = {30, 0, 1, 1};
  const QMX_Status st = WN_DADrawBitmap(&gList.win, 0, &at, &bitmap, &scrfull);
  // The window is made opaque again before the drawing status is looked at, so a failed symbol
  // does not leave later drawing transparent.
  const QMX_Status back = WN_DASetTransparency(&gList.win, 0, &opaque);
  return qmx_IsFatal(st) ? st : back;
}

// One row's record: symbol, name, start, moving time, length.
QMX_Status PrintRecord(FrontEndDB *ctx, int32_t track, int32_t x, int32_t y, uint16_t ink)
{
  // Held until the return, so the name, the first point and the totals are read under one lock.
  Lock lock;
  TL_TRY(lock.status());
  // A row without a track (-1 from RowTrack) ends here as a success and stays without text.
  if (track < 0 || track >= TrackCount || track >= RTM_TRACK_INFO_COUNT) return QMX_SUCCESS;
  const TrackInfo &info = tk_Extra()->tracks[track];
  TL_TRY(Symbol(x, y - 1, track));
  char text[40] = {};
  // The name is copied at its full array size and ended by hand, so it may fill the array without
  // a terminator.
  std::memcpy(text, info.name, sizeof info.name);
  text[sizeof info.name] = '\0';
  TL_TRY(Text(x + 44, y + 1, text, ink));
  uint32_t start = TK_NO_TIME;
  int32_t first = 0;
  // The point index has to lie within the array and below the points in use; otherwise start stays
  // TK_NO_TIME.
  if (rtm_TK_GetSequentialIndex(tk_Page(), track, 0, &first) == QMX_SUCCESS && first >= 0 &&
      first < RTM_TRACK_POINT_INFO_COUNT && static_cast<uint32_t>(first) < tk_Extra()->pointCount)
    start = tk_Extra()->points[first].time;
  gm_TRACK_StartText(start, text);
  TL_TRY(Text(x + 144, y + 1, text, ink));
  int32_t shift = 0, overflow = 0;
  gm_TRACK_MovingTimeText(info.segment[0], text, &shift, &overflow);
  // With x 6 the time stands at 320, or at 309 once hours are shown. The overflow form is put
  // together from three texts: "999" at 309, the small "H" at 342 and "99'" at 352.
  TL_TRY(Text(x + 314 - shift, y + 1, text, ink));
  if (overflow) {
    TL_TRY(Text(x + 314 - shift + 33, y + 8, "H", ink, 1));
    TL_TRY(Text(x + 314 - shift + 43, y + 1, "99'", ink));
  }
  TL_TRY(gm_TRACK_LengthText(info.segment[1], fe_PCONST_GetMDistUnit(fe_CtxHeader(ctx)->constDB), text));
  return Text(380, y + 1, text, ink);
}

QMX_Status DrawSortBar()
{
  // The whole strip is filled with the border colour first; what the cells leave uncovered forms
  // the lines between them.
  TL_TRY(Fill(0, kBarY - 2, kWidth, kHeight - kBarY + 2, kBorder));
  for (int32_t c = 0; c < 5; ++c) {
    // TrackFocus is also 0 while the menu or the density bar has the keys, so CtrlOnSortBar must
    // be set as well before a cell is highlighted.
    const bool on = TrackFocus == 0 && CtrlOnSortBar && TrackSort.order == c;
    if (c == 0) {
      TL_TRY(Fill(kCellX[0], kBarY, 26, 20, on ? kSelect : kPaper));
      TL_TRY(Fill(kCellX[0] + 5, kBarY + 8, 16, 4, on ? kPaper : kSelect));
      continue;
    }
    TL_TRY(Fill(kCellX[c], kBarY, on ? 63 : 65, 20, on ? kSelect : kPaper));
    char label[24];
    tk_LangText(kCellLabel[c], label, sizeof label);
    TL_TRY(Text(kCellX[c] + 5, kBarY + 4, label, on ? kPaper : kSelect));
  }
  return QMX_SUCCESS;
}

QMX_Status DrawRow(FrontEndDB *ctx, int32_t row)
{
  const TkListRow r = gm_TRACK_Row(gPage, row, Track_Attr.count, Rows());
  if (r.kind == TK_ROW_NONE) return QMX_SUCCESS;
  // The y axis points up: row 0 lies at 114 and row 7 at 114 - 112 = 2, with the sort bar above
  // them at 153.
  const int32_t y = kRowBase - kRowPitch * row;
  const bool selected = gBarOn && TrackFocus == 1 && row == gRow;
  if (r.kind == TK_ROW_NEWEST)
    TL_TRY(Fill(2, y, 473, kRowHeight, kPaper));
  else if ((row - (gPage == 0 ? Track_Attr.count : 0)) % 2 == 1)
    TL_TRY(Fill(4, y, 475, kRowHeight, kShade));
  // The bar begins at 25, right of the 16-pixel symbol at 6, so the track's colour stays visible
  // on a selected row.
  if (selected) TL_TRY(Fill(25, y, 448, kRowHeight, kSelect));
  return PrintRecord(ctx, RowTrack(row), 6, y, selected ? kPaper : kInk);
}

// The frame around the newest rows of page 0.
QMX_Status DrawBorder()
{
  if (gPage != 0 || Track_Attr.count == 0) return QMX_SUCCESS;
  TL_TRY(Colour(kBorder));
  // For 2 newest rows h is 32 and the frame runs from y 97 to 129, just around the rows at 98 and
  // 114. It is drawn after the rows so that their fills cannot cover it.
  const int32_t h = kRowPitch * Track_Attr.count;
  const RectRecord r = {1, kRowBase + kRowHeight + 1 - h, 476, h + 1};
  return WN_DADrawHollowRect(&gList.win, 0, &r, &scrfull);
}

QMX_Status Draw(FrontEndDB *ctx)
{
  // A closed window makes this a successful no-op, so callers may redraw without checking first.
  if (!gList.shown) return QMX_SUCCESS;
  TL_TRY(WN_DAClearAll(&gList.win, 0, &scrfull));
  TL_TRY(DrawSortBar());
  for (int32_t row = 0; row < TK_LIST_ROWS; ++row) TL_TRY(DrawRow(ctx, row));
  TL_TRY(DrawBorder());
  GotoTrkInfo = 1;
  return WN_WinRefresh(&gList.win, 1, &scrfull);
}

// The display order of the current sort.
QMX_Status BuildOrder()
{
  Lock lock;
  TL_TRY(lock.status());
  // The order must be 0 to 4, as it also picks the direction. The page is locked for the sort
  // alone and free again before anything is drawn.
  TL_TRY(fe_GenerateTracksSortArray(tk_Page(), TrackSort.order, TrackCount, TrackSort.direction[TrackSort.order]));
  TrkCount = Rows();
  return QMX_SUCCESS;
}

// Page kinds: 0 first, 1 next, 2 previous, 3 same, 4 last.
void ChangePage(int32_t kind)
{
  const int32_t rows = Rows();
  if (kind == 0) gPages = gm_TRACK_PageCount(rows);
  const int32_t pages = gPages > 0 ? gPages : 1;
  bool wrapped = false;
  switch (kind) {
  case 0: gPage = 0; break;
  case 1: gPage = (gPage + 1) % pages; break;
  case 2:
    wrapped = gPage == 0;
    // Adding pages - 1 steps back without going negative: page 0 of 3 becomes page 2.
    gPage = (gPage + pages - 1) % pages;
    break;
  case 4: gPage = pages - 1; break;
  default: break;
  }
  const int32_t onPage = gm_TRACK_RowsOnPage(gPage, rows);
  if (kind == 3) {
    // The same page keeps its row number unless the page has become shorter; then the last row
    // left is taken.
    if (gRow >= onPage) gRow = onPage > 0 ? onPage - 1 : 0;
  } else if (kind == 4) {
    gRow = onPage - 1;
  } else if (kind == 2 && TrackOldFocus == 1) {
    // Wrapping back from page 0 reaches the last page, which may be short: with 13 rows it holds
    // 5, so the row is 4. An unwrapped step lands on row 7.
    gRow = wrapped ? onPage - 1 : TK_LIST_ROWS - 1;
    if (gRow >= onPage) gRow = onPage - 1;
  } else {
    gRow = 0;
  }
  // An empty page gives onPage - 1 = -1, which must not stay as a row.
  if (gRow < 0) gRow = 0;
  TkNewValueFlag = 0;
}

QMX_Status Show(int32_t open)
{
  if (open) {
    TL_TRY(mk_MakeDrawWindow(&gList, kWidth, kHeight));
    if (!gList.shown) TL_TRY(WN_WinOpen(&gList.win, kX, kY, &scrfull));
    gList.shown = 1;
    return QMX_SUCCESS;
  }
  if (!gList.shown) return QMX_SUCCESS;
  // Marked closed before the call, so Draw stays away from the window even when closing fails.
  gList.shown = 0;
  return WN_WinClose(&gList.win, kX, kY, &scrfull);
}

// The row is taken as given. One past the end of the page highlights nothing, and RowTrack answers
// -1 for it.
QMX_Status FocusRows(FrontEndDB *ctx, int32_t row)
{
  TrackFocus = 1;
  CtrlOnSortBar = 0;
  gRow = row;
  gBarOn = 1;
  return Draw(ctx);
}

// TrackSort.order follows the highlight at once, but the rows keep their present order until the
// next BuildOrder, normally by ENTER on the bar.
QMX_Status FocusBar(FrontEndDB *ctx, int32_t order)
{
  TrackFocus = 0;
  CtrlOnSortBar = 1;
  FirstEntry = 1;
  TrackSort.order = order;
  InitialMkrSortBarFcsTime = Qmx_Retrieve_Clock();
  gBarOn = 0;
  return Draw(ctx);
}

QMX_Status ShowMessage(int32_t open)
{
  if (!open) {
    if (!gMessage.shown) return QMX_SUCCESS;
    gMessage.shown = 0;
    return WN_WinClose(&gMessage.win, 0, kMessageY, &scrfull);
  }
  TL_TRY(mk_MakeDrawWindow(&gMessage, kWidth, 18));
  if (!gMessage.shown) TL_TRY(WN_WinOpen(&gMessage.win, 0, kMessageY, &scrfull));
  gMessage.shown = 1;
  TL_TRY(WN_DAClearAll(&gMessage.win, 0, &scrfull));
  char text[48];
  tk_LangText(kNoTrackText, text, sizeof text);
  const ColorRecord c = {WDA_DRAW, kInk};
  TL_TRY(WN_DASetColor(&gMessage.win, 0, &c, &scrfull));
  // Centring multiplies one character width by the length; a text 200 pixels wide starts at (480 -
  // 200) / 2 = 140.
  const int32_t width = gr_GetFontWidth(4) * static_cast<int32_t>(std::strlen(text));
  TL_TRY(mk_PrintOnDrawWindow(&gMessage, 4, (kWidth - width) / 2, 2, text));
  return WN_WinRefresh(&gMessage.win, 1, &scrfull);
}

// The focus goes back to the track menu's strip.
QMX_Status ToMenu(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  TrackFocus = 0;
  CtrlOnSortBar = 0;
  gBarOn = 0;
  TL_TRY(Draw(ctx));
  wins->dialog.id = FE_DLG_RTM_MENU;
  TL_TRY(fe_SetFocusToSaveAll(ctx, MM_ITEM_TRACK));
  wins->dialog.mode = MM_ITEM_SHOWN;
  return QMX_SUCCESS;
}

// The cursor on the first point of track k, the chart centred there.
QMX_Status JumpToStart(FrontEndDB *ctx, int32_t k)
{
  FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  MeterPos start{};
  {
    // The lock ends with this block: the position is copied out, and the chart is moved without
    // holding the track page.
    Lock lock;
    TL_TRY(lock.status());
    TL_TRY(rtm_TKSD_GetPenDownPos(tk_Page(), k, &start));
  }
  DegrPos degrees{};
  nv_MeterToDegr(&start, &degrees);
  ptrs->cursor.x = start.x;
  ptrs->cursor.y = start.y;
  ptrs->cursor.latitude = degrees.latitude;
  ptrs->cursor.longitude = degrees.longitude;
  if (fe_CtxHeader(ctx)->status == FE_ST_NAVIGATION) TL_TRY(fe_SettingForPlanStatus(ctx));
  return fe_CenterViewPoints(ctx, 4);
}

}  // namespace

QMX_Status gm_TRACK_Open(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  // Without tracks only the message opens. The list window stays closed, and the key handlers that
  // test gList.shown then do nothing.
  if (TrackCount < 1) {
    wins->dialog.mode = MM_ITEM_MESSAGE;
    return ShowMessage(1);
  }
  // The newest list must be back before BuildOrder and ChangePage, since both count its entries as
  // rows.
  TL_TRY(fe_RestoreTrkGotoList(ctx));
  gPage = 0;
  GotoTrackOpen = 1;
  TrackSort.sorted = 0;
  // Each opening starts by name with direction 1, so the first ENTER on that cell turns it to 0.
  TrackSort.order = 1;
  TrackSort.direction[1] = 1;
  TL_TRY(BuildOrder());
  gRow = 0;
  gBarOn = 0;
  TrackFocus = 0;
  CtrlOnSortBar = 0;
  wins->dialog.mode = MM_ITEM_SHOWN;
  TL_TRY(Show(1));
  ChangePage(0);
  TL_TRY(Draw(ctx));
  return fe_OpenTrackDensity(ctx);
}

// Serves both forms of the dialog: closing the message or the list does nothing for the one that
// is not open.
QMX_Status gm_TRACK_Close(FrontEndDB *ctx, int32_t)
{
  TL_TRY(ShowMessage(0));
  GotoTrackOpen = 0;
  if (gPage != 0 || TrackSort.sorted) TL_TRY(gm_TRACK_Reset());
  GotoTrkInfo = 0;
  TkNewValueFlag = 1;
  TrackFocus = 0;
  CtrlOnSortBar = 0;
  TL_TRY(Show(0));
  return fd_CloseTDensityMenu(ctx);
}

QMX_Status gm_TRACK_SetFocus(FrontEndDB *ctx, int32_t focus, int32_t index)
{
  // The dialog id is claimed even when no list is shown; only the focus change depends on the
  // window.
  fe_CtxWindows(ctx)->dialog.id = FE_DLG_GOTO_TRACK;
  if (!gList.shown) return QMX_SUCCESS;
  return focus == 1 ? FocusRows(ctx, index) : FocusBar(ctx, index);
}

// Directions 1 and 2 are up and down, 3 and 4 left and right along the sort bar, 5 and 6 the next
// and previous page. Up and down stop at the ends of the list and hand over to the sort bar or the
// density bar, while 5 and 6 wrap around.
QMX_Status gm_TRACK_Move(FrontEndDB *ctx)
{
  const int32_t move = fe_CtxWindows(ctx)->dialog.moveDir;
  if (!gList.shown) return QMX_SUCCESS;
  const int32_t onPage = gm_TRACK_RowsOnPage(gPage, Rows());
  if (TrackFocus == 1) {
    switch (move) {
    case 1:
      if (gRow > 0) return FocusRows(ctx, gRow - 1);
      if (gPage > 0) {
        TrackOldFocus = 1;
        ChangePage(2);
        return FocusRows(ctx, gRow);
      }
      TrackOldFocus = 1;
      return FocusBar(ctx, TK_SORT_NAME);
    case 2:
      if (gRow + 1 < onPage) return FocusRows(ctx, gRow + 1);
      if (gPage + 1 < gPages) {
        ChangePage(1);
        return FocusRows(ctx, 0);
      }
      // The row bar is removed and drawn away before the density bar takes the keys, so two
      // highlights never show together.
      gBarOn = 0;
      TrackFocus = 0;
      TL_TRY(Draw(ctx));
      return mm_SetFocusOnTrackDensityBar(ctx, FE_DLG_GOTO_TRACK);
    case 5: ChangePage(1); return FocusRows(ctx, 0);
    case 6:
      TrackOldFocus = 1;
      ChangePage(2);
      return FocusRows(ctx, gRow);
    default: return QMX_SUCCESS;
    }
  }
  switch (move) {
  case 1:
    // On a later page, after an earlier upward move, up goes on to the previous page; otherwise it
    // leaves the list for the menu.
    if (TrackOldFocus == 1 && gPage > 0) {
      ChangePage(2);
      return FocusRows(ctx, gRow);
    }
    return ToMenu(ctx);
  case 2: return FocusRows(ctx, 0);
  case 3:
  // Adding 4 modulo 5 is one step left: from order 0 it gives 4.
  case 4: return FocusBar(ctx, (TrackSort.order + (move == 4 ? 1 : 4)) % 5);
  default: return QMX_SUCCESS;
  }
}

QMX_Status gm_TRACK_SortConfirm(FrontEndDB *ctx)
{
  int32_t &direction = TrackSort.direction[TrackSort.order];
  // Toggled before the sort, so the new direction applies at once. The selected row keeps its
  // number, not its track.
  direction = direction == 0 ? 1 : 0;
  FirstEntry = 0;
  TrackSort.sorted = 1;
  TL_TRY(BuildOrder());
  ChangePage(3);
  TL_TRY(Draw(ctx));
  return kNothingToDo;
}

QMX_Status gm_TRACK_Confirm(FrontEndDB *ctx)
{
  if (!gList.shown) return QMX_SUCCESS;
  if (TrackFocus == 0) return gm_TRACK_SortConfirm(ctx);
  // The track is looked up before the push, which reorders the top rows: with newest {5, 3}, row 1
  // is track 3, but after pushing 3 that row is track 5.
  const int32_t k = RowTrack(gRow);
  if (k < 0) return QMX_SUCCESS;
  gm_TRACK_NewestPush(&Track_Attr, static_cast<int16_t>(k));
  TL_TRY(fe_UpdateTrkGotoList(ctx));
  TL_TRY(ud_CloseDialogMenu(ctx, 1));
  SearchEnable = 0;
  TL_TRY(JumpToStart(ctx, k));
  fe_CtxView(ctx)->selectedTrack = k;
  fe_CtxRouteEdit(ctx)->spotState = kPickedTrack;
  GotoTrkInfo = 0;
  TL_TRY(fe_FlashBackup(FE_BKP_TRACKS));
  return gm_TRACK_Reset();
}

// Only raises the alarm. gRow has to stay on the same track until gm_TRACK_Clear runs, because
// that looks the track up again.
QMX_Status gm_TRACK_ClearConfirm(FrontEndDB *ctx)
{
  if (TrackFocus == 0) return ToMenu(ctx);
  return fe_SetAlarmToShow(kAlarmDeleteTrack);
}

QMX_Status gm_TRACK_Clear(FrontEndDB *ctx)
{
  const int32_t k = RowTrack(gRow);
  if (k < 0) return QMX_SUCCESS;
  fe_CtxView(ctx)->selectedTrack = k;
  TL_TRY(fe_DeleteSingleTrack(ctx, 0, k));
  // The newest list follows the deletion before it is saved: {4, 2} without track 2 becomes {3}.
  // Saving earlier would store old indexes.
  gm_TRACK_DelNewest(static_cast<int16_t>(k));
  TL_TRY(fe_UpdateTrkGotoList(ctx));
  GotoTrkInfo = 0;
  TL_TRY(gm_TRACK_Reset());
  if (!gList.shown) return QMX_SUCCESS;
  if (TrackCount < 1) {
    TL_TRY(Show(0));
    fe_CtxWindows(ctx)->dialog.mode = MM_ITEM_MESSAGE;
    TL_TRY(ShowMessage(1));
    return ToMenu(ctx);
  }
  // The sort index still holds the numbering from before the deletion, so it is rebuilt before a
  // row is drawn; ChangePage(0) then counts the pages anew.
  TL_TRY(BuildOrder());
  ChangePage(0);
  return FocusRows(ctx, 0);
}

int32_t gm_TRACK_IsActive(FrontEndDB *ctx) { return fe_CtxWindows(ctx)->dialog.id == FE_DLG_GOTO_TRACK ? 1 : 0; }

QMX_Status gm_TRACK_RefreshActiveTrack(FrontEndDB *ctx)
{
  if (!gList.shown || TrackCount < 1) return QMX_SUCCESS;
  const int32_t current = TrackCount - 1;
  for (int32_t row = 0; row < TK_LIST_ROWS; ++row) {
    const int32_t k = RowTrack(row);
    // One matching row is enough, since Draw repaints the whole page; the loop ends there.
    if (k == current || k == 0) {
      TL_TRY(Draw(ctx));
      break;
    }
  }
  if (TrackFocus == 1 && fe_CtxWindows(ctx)->dialog.id != FE_DLG_MENU_BAR) return FocusRows(ctx, 0);
  return QMX_SUCCESS;
}

// Unlike a confirmed sort, this leaves the direction and the user-sorted mark as they are.
QMX_Status gm_TRACK_SortAgain(FrontEndDB *ctx)
{
  if (GotoTrackOpen != 1) return QMX_SUCCESS;
  TL_TRY(BuildOrder());
  ChangePage(3);
  return Draw(ctx);
}

QMX_Status gm_TRACK_OldestTrackDropped(FrontEndDB *ctx)
{
  // The oldest track has index 0, and the list follows even while the window is closed: {3, 0, 1}
  // becomes {2, 0}. Removal comes first because renumbering leaves an entry of 0 alone.
  gm_TRACK_NewestRemove(&Track_Attr, 0);
  gm_TRACK_NewestRenumber(&Track_Attr, 0);
  if (GotoTrackOpen != 1) return QMX_SUCCESS;
  // Orders that the dropped track's totals may have shaped fall back to
  // the names, in their first direction.
  if (TrackSort.order == TK_SORT_COLOUR || TrackSort.order == TK_SORT_DURATION || TrackSort.order == TK_SORT_LENGTH) {
    TrackSort.order = TK_SORT_NAME;
    TrackSort.direction[TK_SORT_NAME] = 0;
  }
  // TrackCount must already be lowered here. From 17 rows to 16 the pages drop from 3 to 2, and
  // page 2 becomes page 1.
  gPages = gm_TRACK_PageCount(Rows());
  if (gPage >= gPages) gPage = gPages - 1;
  TkNewValueFlag = 1;
  TL_TRY(BuildOrder());
  const int32_t onPage = gm_TRACK_RowsOnPage(gPage, Rows());
  if (gRow >= onPage) gRow = onPage > 0 ? onPage - 1 : 0;
  TL_TRY(Draw(ctx));
  TL_TRY(mm_UpdateTrackOccupation(ctx));
  if (TrackFocus == 1 && fe_CtxWindows(ctx)->dialog.id == FE_DLG_GOTO_TRACK) return FocusRows(ctx, 0);
  return QMX_SUCCESS;
}

// Draws nothing and leaves the page alone; TkNewValueFlag stays 1 until the next ChangePage clears
// it.
QMX_Status gm_TRACK_Reset(void)
{
  gRow = 0;
  gBarOn = 0;
  TkNewValueFlag = 1;
  return QMX_SUCCESS;
}

// Includes the renumbering, so gm_TRACK_AdjNewest must not be called again for the same deletion;
// later entries would drop by two.
void gm_TRACK_DelNewest(int16_t k)
{
  gm_TRACK_NewestRemove(&Track_Attr, k);
  gm_TRACK_AdjNewest(k);
}

void gm_TRACK_AdjNewest(int16_t k)
{
  if (TrkCount > 0) --TrkCount;
  gm_TRACK_NewestRenumber(&Track_Attr, k);
}

// Clears memory only; the settings keep their list until fe_UpdateTrkGotoList writes it.
void gm_TRACK_DelAllNewest(void)
{
  gm_TRACK_NewestClear(&Track_Attr);
  TrkCount = 0;
  TkNewValueFlag = 1;
}

QMX_Status gm_InitTrackNewest(FrontEndDB *)
{
  gm_TRACK_DelAllNewest();
  return QMX_SUCCESS;
}

// Changes the settings only: Track_Attr is untouched, and no backup is started here.
void fe_InitTrkGotoList(ConstDB *db)
{
  fe_PCONST_SetNrNewestGotoTrack(db, 0);
  for (int32_t i = 0; i < TK_NEWEST_MAX; ++i) fe_PCONST_SetNewestGotoTrack(db, i, -1);
}

QMX_Status fe_RestoreTrkGotoList(FrontEndDB *ctx)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  int16_t stored[TK_NEWEST_MAX];
  for (int32_t i = 0; i < TK_NEWEST_MAX; ++i) stored[i] = fe_PCONST_GetNewestGotoTrack(hdr->constDB, i);
  // Entries beyond the present tracks are filtered out in memory; the stored list is not rewritten
  // here.
  gm_TRACK_NewestRestore(&Track_Attr, stored, fe_PCONST_GetNrNewestGotoTrack(hdr->constDB), TrackCount);
  TrkCount = Rows();
  return QMX_SUCCESS;
}

QMX_Status fe_UpdateTrkGotoList(FrontEndDB *ctx)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  fe_PCONST_SetNrNewestGotoTrack(hdr->constDB, Track_Attr.count);
  // All four slots are written, so the unused ones overwrite older stored entries with -1.
  for (int32_t i = 0; i < TK_NEWEST_MAX; ++i) fe_PCONST_SetNewestGotoTrack(hdr->constDB, i, Track_Attr.entry[i]);
  return fe_FlashBackup(FE_BKP_SETTINGS);
}

// Switching the bar on also gives the rows the focus, as DrawRow needs both; switching it off
// leaves TrackFocus alone.
QMX_Status wm_DisplaySelectBar(FrontEndDB *ctx, int32_t on)
{
  gBarOn = on ? 1 : 0;
  if (on) TrackFocus = 1;
  return Draw(ctx);
}

QMX_Status fe_DisplaySelectBar(FrontEndDB *ctx)
{
  // Both flags are cleared before the redraw, or a sort cell could light up once the row bar is
  // gone.
  TrackFocus = 0;
  CtrlOnSortBar = 0;
  return wm_DisplaySelectBar(ctx, 0);
}
