// The chart-detail level: the default tick tables of the 25 chart-object
// categories, the user page on which 13 of them and the light sectors are
// chosen, and the two switches of the display page (over-zoom and the
// fishing bathymetry), with the load-chart item of the Others page.
#include "chart/card/cfa_card.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_chart.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_redraw.h"
#include "frontend/task/fe_ctx_screen.h"
#include "frontend/task/fe_ctx_windows.h"
#include "menus/menubar/mm_display_setup.h"
#include "menus/menubar/mm_handlers.h"
#include "menus/menubar/mm_menubar.h"
#include "menus/menubar/mm_setup.h"
#include "menus/menubar/mm_setup_internal.h"
#include "menus/mm_status_services.h"
#include "menus/datawindows/mm_overzoom.h"
#include "menus/mm_window.h"

namespace {

// Fills the tick tables in the constant database and runs the page on which the user's ticks are
// edited. Opening the page loads the ticks of its rows into TempValues and marks row 0; a move
// unmarks the current row, changes the row or its value, and marks it again. Select writes
// TempValues back when the user level is chosen, while leaving drops the edits. The light-sector
// row is the exception: its mode goes to the database at the move itself, so leaving does not undo
// it.
enum : int32_t { kRows = 13, kLightRow = 5, kCategories = 25, kRowHeight = 12 };
enum : int32_t { kTitleId = 349 };
constexpr uint16_t kOddBack = 0x87DF, kEvenBack = 0xFFFF, kWhite = 0xFFFF, kBlack = 0x0000;

// Category of each user-page row, and the row's text.
constexpr int32_t kRowCategory[kRows] = {13, 23, 12, 18, 20, 8, 19, 24, 6, 10, 22, 21, 0};
// Runs parallel to kRowCategory: row 2 has category 12 and text 419. A new row needs an entry at
// the same place in both tables, and kLightRow has to follow if row 5 shifts.
constexpr int32_t kRowText[kRows] = {391, 702, 419, 396, 703, 345, 397, 417, 705, 388, 706, 704, 346};

constexpr int32_t kStd[kCategories] = {0, 1, 0, 1, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0, 1, 1, 0, 1, 0, 0, 0, 1, 0, 1, 0};
// Indexed by category, not by row. Category 8, the light-sector row, holds 2 where the others hold
// 0 or 1; the page does not toggle that entry, so it is written back unchanged.
constexpr int32_t kUser[kCategories] = {1, 1, 1, 1, 1, 1, 0, 1, 2, 1, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1, 0, 0, 0, 0};

MmWinSpec PageSpec()
{
  MmWinSpec s{};
  s.x = 0;
  s.y = 0;
  s.w = 185;
  s.h = 234;
  s.kind = MM_WIN_AREA;
  s.font = 13;
  return s;
}
MmSetupWin ChDetWD(PageSpec());
bool gCreated = false;

// Working copy of the user's ticks, indexed by row. It is loaded when the page is drawn and stored
// by fe_SetUserTicks.
int32_t TempValues[kRows] = {};
// Current row, 0 to 12. Box, outline and mark are drawn for this row, so it must be unmarked
// before the number changes.
int32_t DAItem = 0;

ToolkitWindow *Win() { return &ChDetWD.win; }

// y grows upwards, so later rows have smaller values: row 0 is at 198 and row 12 at 198 - 144 =
// 54.
int32_t RowY(int32_t row) { return 198 - kRowHeight * row; }
// The light-sector box starts further left and is wider, as it has to hold the word "Auto".
int32_t BoxX(int32_t row) { return row == kLightRow ? 150 : 170; }
int32_t BoxW(int32_t row) { return row == kLightRow ? 28 : 10; }
uint16_t RowBack(int32_t row) { return row % 2 ? kOddBack : kEvenBack; }

QMX_Status Colour(uint16_t c)
{
  const ColorRecord r = {WDA_DRAW, c};
  return WN_DASetColor(Win(), 0, &r, &scrfull);
}

QMX_Status Print(int32_t font, int32_t x, int32_t y, const char *text)
{
  const FontRecord f = {font, 1, 1, 0};
  const PointRecord at = {x, y};
  return WN_DAPrintString(Win(), 0, &f, &at, text, &scrfull);
}

QMX_Status PrintLang(int32_t font, int32_t x, int32_t y, int32_t id)
{
  const uint8_t *s = cl_GetLangString(id);
  char text[256] = {};
  if (s) {
    // The first byte is the length and the text follows without a terminator. At most 255
    // characters are copied, so the last byte of the zeroed buffer still ends the string. A null
    // string prints as empty text.
    const uint8_t n = s[0];
    for (uint8_t i = 0; i < n; ++i) text[i] = static_cast<char>(s[1 + i]);
  }
  return Print(font, x, y, text);
}

// The row's mark: a tick, or "Auto" for the light sectors on auto.
QMX_Status Mark(int32_t row, uint16_t colour)
{
  // Ordinary ticks are mapped to the light-sector numbering, 2 for a tick and 1 for no mark, so
  // that one test below serves both kinds of row.
  int32_t mark = TempValues[row] ? 2 : 1;
  // The light row is drawn from the stored option and not from TempValues, so a new mode must be
  // stored before the row is marked again.
  if (row == kLightRow) mark = static_cast<int32_t>(fe_PCONST_GetUserLightSecOption(fe_GetConstDB()));
  if (mark != 2 && mark != 3) return QMX_SUCCESS;
  MM_TRY(Colour(colour));
  const int32_t x = BoxX(row), y = RowY(row);
  if (mark == 3) {
    const TranspRecord t = {1, kWhite == colour ? kBlack : kWhite};
    MM_TRY(WN_DASetTransparency(Win(), 0, &t));
    return Print(2, x + 4, y, "Auto");
  }
  // Brings the tick of the wider box into line with the others: 150 + 4 + 20 = 174, the same as
  // 170 + 4 in an ordinary row.
  const int32_t dx = row == kLightRow ? 20 : 0;
  const DrawLineRecord a = {x + 4 + dx, y + 2, 3, 7}, b = {x + 3 + dx, y + 2, -2, 2};
  MM_TRY(WN_DADrawLine(Win(), 0, &a, &scrfull));
  return WN_DADrawLine(Win(), 0, &b, &scrfull);
}

QMX_Status Box(int32_t row, uint16_t colour)
{
  MM_TRY(Colour(colour));
  const RectRecord r = {BoxX(row), RowY(row), row == kLightRow ? 28 : 12, kRowHeight};
  return WN_DADrawRectangle(Win(), 0, &r, &scrfull);
}

// Marks the current row (filled box, white mark) or unmarks it.
QMX_Status LayerSelect(int32_t current)
{
  // The fill comes first because it wipes the old mark. When unmarking it uses the row's own band
  // colour and covers the outline too, so the outline is drawn again before the mark.
  MM_TRY(Box(DAItem, current ? kBlack : RowBack(DAItem)));
  if (!current) {
    MM_TRY(Colour(kBlack));
    const RectRecord box = {BoxX(DAItem), RowY(DAItem), BoxW(DAItem), kRowHeight};
    MM_TRY(WN_DADrawHollowRect(Win(), 0, &box, &scrfull));
  }
  return Mark(DAItem, current ? kWhite : kBlack);
}

QMX_Status CreateChartDetails(void)
{
  // Reloading comes before drawing, since Mark reads TempValues. It also discards edits left from
  // an earlier visit that ended without select.
  fe_GetUserTicks(fe_GetConstDB());
  MM_TRY(WN_DAClearAll(Win(), 0, &scrfull));
  MM_TRY(Colour(0x000E));
  const RectRecord title = {0, 212, 185, 22};
  MM_TRY(WN_DADrawRectangle(Win(), 0, &title, &scrfull));
  MM_TRY(Colour(kWhite));
  MM_TRY(PrintLang(4, 4, 216, kTitleId));
  for (int32_t i = 0; i < kRows; ++i) {
    // Band, text, outline and mark are drawn in this order because the band would cover what was
    // drawn before it. Rows come out unmarked; mm_ShowChartDetails then marks the current one.
    MM_TRY(Colour(RowBack(i)));
    const RectRecord band = {0, RowY(i), 185, kRowHeight};
    MM_TRY(WN_DADrawRectangle(Win(), 0, &band, &scrfull));
    MM_TRY(Colour(kBlack));
    const TranspRecord t = {1, RowBack(i)};
    MM_TRY(WN_DASetTransparency(Win(), 0, &t));
    MM_TRY(PrintLang(13, 3, RowY(i) + 1, kRowText[i]));
    const RectRecord box = {BoxX(i), RowY(i), BoxW(i), kRowHeight};
    MM_TRY(WN_DADrawHollowRect(Win(), 0, &box, &scrfull));
    MM_TRY(Mark(i, kBlack));
  }
  return QMX_SUCCESS;
}

// Back to the chart-detail item of the display page.
QMX_Status BackToItem(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  wins->dialog.mode = 3;
  wins->dialog.id = FE_DLG_CHART_DETAIL;
  // The page closes before the menus reopen, and these go from the outside in: menu bar, display
  // page, then the chart-detail item.
  MM_TRY(mm_CloseWindow(Win()));
  MM_TRY(mm_ShowSetupMenu(-1, 0));
  MM_TRY(mm_OpenWindow(&MenuWD, -1, -1));
  MM_TRY(mm_OpenWindow(mm_Window(&SetupDisplayWD), -1, -1));
  return mm_OpenWindow(mm_Window(&SetupDisplaychartdetailWD), -1, -1);
}

// Mode 2 is on and 3 is auto; other values, 0 and 1 among them, switch the sectors off.
void SetLightSectors(ConstDB *db, int32_t mode)
{
  if (mode == 2)
    fe_PCONST_LightSectorsON(db);
  else if (mode == 3)
    fe_PCONST_LightSectorsAUTO(db);
  else
    fe_PCONST_LightSectorsOFF(db);
}

}  // namespace

// Writes all 25 categories, including the 12 that have no row on the page and so cannot be changed
// there.
void mm_InitUserDetails(ConstDB *db)
{
  for (int32_t i = 0; i < kCategories; ++i) fe_PCONST_SetCDUserTick(db, i, kUser[i]);
}
void mm_InitStdDetails(ConstDB *db)
{
  for (int32_t i = 0; i < kCategories; ++i) fe_PCONST_SetCDStdTick(db, i, kStd[i]);
}
void mm_InitAllDetails(ConstDB *db)
{
  for (int32_t i = 0; i < kCategories; ++i) fe_PCONST_SetCDAllTick(db, i, 1);
}

void fe_GetUserTicks(ConstDB *db)
{
  for (int32_t r = 0; r < kRows; ++r) TempValues[r] = fe_PCONST_GetCDUserTick(db, kRowCategory[r]);
}
// Touches only the categories listed in kRowCategory; the remaining user ticks keep their values.
void fe_SetUserTicks(ConstDB *db)
{
  for (int32_t r = 0; r < kRows; ++r) fe_PCONST_SetCDUserTick(db, kRowCategory[r], TempValues[r]);
}
int32_t mm_UserPageTick(int32_t row) { return row >= 0 && row < kRows ? TempValues[row] : 0; }
int32_t mm_UserPageRow(void) { return DAItem; }
// Returns -1 for a row outside the page because 0 is a real category, that of row 12.
int32_t mm_UserRowCategory(int32_t row) { return row >= 0 && row < kRows ? kRowCategory[row] : -1; }

QMX_Status mm_ShowChartDetails(FrontEndDB *ctx)
{
  // The window is built once and reused on later visits; only its contents are drawn anew.
  if (!gCreated) {
    MM_TRY(mm_BuildSetupWindow(&ChDetWD));
    gCreated = true;
  }
  fe_CtxWindows(ctx)->dialog.id = MM_DLG_CHART_DETAILS;
  DAItem = 0;
  MM_TRY(mm_OpenWindow(Win(), 0, 0));
  MM_TRY(CreateChartDetails());
  MM_TRY(LayerSelect(1));
  return WN_DARefresh(Win(), 0, &scrfull);
}

QMX_Status mm_ChartDetailsMoveOptEvent(FrontEndDB *ctx)
{
  int32_t element = 0;
  MM_TRY(mm_GetListElem(&SetupDisplaychartdetailWD, &element));
  // Moves count only while the user level is the chosen element. On the other levels the page
  // stays as drawn and the event succeeds.
  if (element != 2) return QMX_SUCCESS;
  const int32_t move = fe_CtxWindows(ctx)->dialog.moveDir;
  if (move == 1 || move == 2) {
    // The list does not wrap. This return comes before the unmarking, so the first or last row
    // keeps its mark.
    if ((move == 1 && DAItem == 0) || (move == 2 && DAItem == kRows - 1)) return QMX_SUCCESS;
    MM_TRY(LayerSelect(0));
    DAItem += move == 1 ? -1 : 1;
  } else if (move == 3 || move == 4) {
    MM_TRY(LayerSelect(0));
    if (DAItem == kLightRow) {
      ConstDB *db = fe_CtxHeader(ctx)->constDB;
      const uint32_t mode = fe_PCONST_GetLightSectors(db);
      // right: on -> off -> auto -> on; left the other way round
      uint32_t next = 0;
      if (move == 4)
        next = mode == 2 ? 1 : mode == 1 ? 3 : 2;
      else
        next = mode == 2 ? 3 : mode == 3 ? 1 : 2;
      SetLightSectors(db, static_cast<int32_t>(next));
      // Stored beside the mode in force because this option is what Mark draws and what select
      // applies again.
      fe_PCONST_SetUserLightSecOption(db, next);
    } else {
      // Flips 0 and 1. It would turn the 2 of the light-sector category into -1, which is why that
      // row takes the other branch.
      TempValues[DAItem] = 1 - TempValues[DAItem];
    }
  } else {
    return MM_UNKNOWN_MOVE;
  }
  MM_TRY(LayerSelect(1));
  return WN_DARefresh(Win(), 0, &scrfull);
}

// Applies the chosen level: element 0 gives detail 1 with light sectors off, element 2 the user's
// ticks as detail 3, and the rest detail 2 with light sectors on.
QMX_Status mm_ChartDetailsSelectEvent(FrontEndDB *ctx)
{
  FeCtxRedraw *redraw = fe_CtxRedraw(ctx);
  FeCtxChart *chart = fe_CtxChart(ctx);
  ConstDB *db = fe_CtxHeader(ctx)->constDB;
  int32_t element = 0;
  MM_TRY(mm_GetListElem(&SetupDisplaychartdetailWD, &element));
  if (element == 0) {
    redraw->redrawRequest |= 0x10;
    redraw->chartBoundary = 1;
    chart->chartDetail = 1;
    fe_PCONST_LightSectorsOFF(db);
  } else if (element == 2) {
    fe_PCONST_ChartDtUser(db);
    chart->chartDetail = 3;
    fe_SetUserTicks(db);
    // Reads back what fe_SetUserTicks has just stored, so the order matters. Category 12 is row 2:
    // ticked, it gives boundary 2, otherwise boundary 1.
    if (fe_PCONST_GetCDUserTick(db, 12) == 1) {
      redraw->chartBoundary = 2;
    } else {
      redraw->redrawRequest |= 0x10;
      redraw->chartBoundary = 1;
    }
    SetLightSectors(db, static_cast<int32_t>(fe_PCONST_GetUserLightSecOption(db)));
  } else {
    redraw->chartBoundary = 2;
    chart->chartDetail = 2;
    fe_PCONST_LightSectorsON(db);
  }
  // A boundary redraw is asked for only when no outlines are drawn yet; with boundary 1 the field
  // is left as it was.
  if (redraw->chartBoundary == 2) redraw->boundaryRedraw = fe_CtxScreen(ctx)->outlinesDrawn == 0 ? 1 : 0;
  redraw->redrawRequest |= 0x10;
  return BackToItem(ctx);
}

QMX_Status mm_ChartDetailsLeaveEvent(FrontEndDB *ctx) { return BackToItem(ctx); }

// The argument is inverted: nonzero switches over-zoom off, with status 1, and zero switches it
// on, with status 2. Only switching off raises the view choice request.
QMX_Status mm_OverZoomSet(FrontEndDB *ctx, int32_t off)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  if (off) {
    fe_PCONST_OverzoomOFF(hdr->constDB);
    OverZoomStatus = 1;
    fe_CtxRedraw(ctx)->viewChoiceRequest = 1;
  } else {
    fe_PCONST_OverzoomON(hdr->constDB);
    OverZoomStatus = 2;
  }
  return QMX_SUCCESS;
}

QMX_Status mm_ContoursOnFlySet(FrontEndDB *ctx, int32_t value)
{
  fe_PCONST_SetDepthContOnFly(fe_CtxHeader(ctx)->constDB, static_cast<uint32_t>(value));
  return QMX_SUCCESS;
}

QMX_Status mm_LodiChartSet(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  // The item works as a toggle: when its status is already set, this call only clears it and opens
  // nothing.
  if (wm_LDCHA_GetStatus()) {
    wm_LDCHA_SetStatus(0);
    return QMX_SUCCESS;
  }
  wm_LDCHA_SetStatus(1);
  wins->dialog.word5 = 0;
  wins->dialog.mode = 2;
  wins->dialog.word4 = 0;
  wins->dialog.id = FE_DLG_LOAD_CHART_LIST;
  const QMX_Status st = wm_LDCHA_Open(ctx);
  // Success, fatal errors and this one status go straight to the caller with the dialog left on
  // the chart list. Other results undo the opening first and then go to the warning manager.
  if (st == QMX_SUCCESS || qmx_IsFatal(st) || st == 0x1400009Du) return st;
  MM_TRY(mm_LodiChartAbort(ctx));
  return cfa_WarningManager(st);
}

QMX_Status mm_LodiChartAbort(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  wm_LDCHA_SetStatus(0);
  MM_TRY(wm_LDCHA_Close(ctx));
  wins->dialog.id = FE_DLG_OTHER_PAGE;
  wins->dialog.mode = 2;
  wins->dialog.word4 = 0;
  int32_t element = 0;
  // The element now selected in the Others menu is read back into word5, so the dialog state
  // agrees with the menu after the list closes.
  MM_TRY(WN_TXGetElem(mm_Window(&OTHERMenuWD), 0, &element, &scrfull));
  wins->dialog.word5 = element;
  return QMX_SUCCESS;
}
