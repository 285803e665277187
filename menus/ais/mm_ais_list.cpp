// The AIS target list (dialog 177): every target the front end knows,
// sorted by MMSI, nine to a page, reloaded every 10 s while open; ENTER
// puts the chart cursor on the selected target. The target details
// (dialog 178): every field of the target last picked under the cursor.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "frontend/alarms/fe_alarms.h"
#include "frontend/bedata/fe_bedata.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_fix.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_nav.h"
#include "frontend/task/fe_ctx_pointers.h"
#include "frontend/task/fe_ctx_route_edit.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/format/fe_format.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/status/fe_status.h"
#include "frontend/keys/fe_steering.h"
#include "gui/graphics/gr_text.h"
#include "kernel/tasks/qmx.h"
#include "menus/ais/mm_ais.h"
#include "menus/ais/mm_ais_windows.h"
#include "menus/menubar/mm_menubar.h"
#include "menus/mm_services.h"
#include "menus/menubar/mm_setup.h"
#include "menus/menubar/mm_setup_internal.h"
#include "menus/mm_status_services.h"
#include "menus/menubar/mm_handlers.h"
#include "userdata/routes/mk_goto.h"
#include "userdata/ud_menu_services.h"
#include "userdata/ud_status_services.h"

// Holds a sorted copy of the targets, and drawing, key moves and ENTER work on this copy, not on
// the live table. The selected target is page * rowsPerPage + selectedRow and is valid only below
// count. Opening the window and the timed update refill it; a count of 0 makes the key handlers do
// nothing.
ListTarInfo target_info;

namespace {

constexpr uint16_t kWhite = 0xFFFF, kBlack = 0x0000, kBlue = 0x000E;
// Rows go down the window as y falls: row 0 lies at 166, row 3 at 106 and the ninth row at 6.
constexpr int32_t kFirstRowY = 166, kRowStep = 20;
constexpr uint32_t kRefreshTicks = 1030;

// The pen shared by the drawing functions. fe_PrintRecord moves x from column to column and leaves
// it at the last one, so x must be set back to 2 before a row is drawn.
PointRecord pos = {2, kFirstRowY};
int32_t listOpen = 0;
// The clock value of the last load or check; UpdateListTarWin measures its interval from here.
uint32_t LTStartTime = 0;
uint32_t LTfeTimeValue = 0;

bool AisOn(const FrontEndDB *ctx) { return fe_PCONST_GetAisActivateOn(fe_CtxHeader(ctx)->constDB) == 2; }

QMX_Status ClearRows(void) { return WN_DAClearAll(&ListTarWinWD.win, 0, &scrfull); }

// Row `row` of the shown page at the pen, highlighted or not.
QMX_Status fe_PrintRecord(int32_t row, int32_t highlight)
{
  const ListTarInfo &l = target_info;
  // Row 4 of page 2 is target 22 with nine rows to a page. An index outside the list draws nothing
  // and is no error.
  const int32_t i = l.page * l.rowsPerPage + row;
  if (i < 0 || i >= l.count) return QMX_SUCCESS;
  const aisTargetINFO &t = l.targets[i].info;
  const uint16_t ink = highlight ? kWhite : kBlack;
  // The bar is filled before the texts, which wipes the old ink. That is how the same row can be
  // drawn again in the other colours.
  MM_TRY(aisw_Fill(&ListTarWinWD, 0, RectRecord{pos.x, pos.y, 478, 11}, highlight ? kBlue : kWhite));
  char text[64];
  MM_TRY(aisw_Print(&ListTarWinWD, 0, 2, pos.x, pos.y, ink, t.name));
  pos.x += 110;
  std::snprintf(text, sizeof text, "%d", static_cast<int32_t>(t.imo));
  MM_TRY(aisw_Print(&ListTarWinWD, 0, 2, pos.x, pos.y, ink, text));
  pos.x += 70;
  std::snprintf(text, sizeof text, "%d", static_cast<int32_t>(t.mmsi));
  MM_TRY(aisw_Print(&ListTarWinWD, 0, 2, pos.x, pos.y, ink, text));
  pos.x += 70;
  // Cut to 17 characters to stay within its column of 110: "St Vincent Grenadines" shows as "St
  // Vincent Grenad".
  std::snprintf(text, sizeof text, "%.17s", GetRegInfoFromMMSI(t.mmsi));
  MM_TRY(aisw_Print(&ListTarWinWD, 0, 2, pos.x, pos.y, ink, text));
  pos.x += 110;
  ComposeDateTimeString(l.targets[i].receivedTime, l.targets[i].receivedDate, text);
  return aisw_Print(&ListTarWinWD, 0, 2, pos.x, pos.y, ink, text);
}

QMX_Status DisplayPage(int32_t page)
{
  MM_TRY(ClearRows());
  const ListTarInfo &l = target_info;
  const int32_t first = page * l.rowsPerPage;
  // Tested after the clearing, so an empty list also removes rows drawn earlier.
  if (first < 0 || first > l.count || l.count == 0) return QMX_SUCCESS;
  pos = PointRecord{2, kFirstRowY};
  for (int32_t i = 0; first + i < l.count && i < l.rowsPerPage; ++i) {
    pos.x = 2;
    MM_TRY(fe_PrintRecord(i, 0));
    pos.y -= kRowStep;
  }
  return QMX_SUCCESS;
}

// Highlights the selected row of the shown page.
QMX_Status HighlightSelected(void)
{
  pos = PointRecord{2, kFirstRowY - kRowStep * target_info.selectedRow};
  return fe_PrintRecord(target_info.selectedRow, 1);
}

QMX_Status Unhighlight(void)
{
  // Finds the row through page and selectedRow, so it has to run before either of them changes;
  // otherwise the old row would stay blue.
  pos = PointRecord{2, kFirstRowY - kRowStep * target_info.selectedRow};
  return fe_PrintRecord(target_info.selectedRow, 0);
}

// The last page and its last row.
void GoToLastRow(ListTarInfo &l)
{
  // With nine rows, 20 targets end on page 2 at row 1, while 18 fill their pages and end on page 1
  // at row 8. The list must not be empty, and rowsPerPage must be set, since it is the divisor.
  const int32_t r = l.count % l.rowsPerPage;
  if (r > 0) {
    l.page = l.count / l.rowsPerPage;
    l.selectedRow = r - 1;
  } else {
    l.page = l.count / l.rowsPerPage - 1;
    l.selectedRow = l.rowsPerPage - 1;
  }
}

// Drawing is framed by two calls: mode 0 before the first change and mode 1 after the last.
QMX_Status Refresh(int32_t mode) { return WN_WinRefresh(&ListTarWinWD.win, mode, &scrfull); }

// An empty list says why on its first row: AIS is off (as it is on a new
// plotter) and where it is switched on, or there is no fix.
constexpr int32_t kTxtAisOff = 796, kTxtNoFix = 422;

QMX_Status ShowWhyEmpty(const FrontEndDB *ctx)
{
  MM_TRY(ClearRows());
  // AIS being off is named before the missing fix, which fixState 6 stands for. With neither
  // reason the id is 0 and the list stays blank.
  const int32_t id = !AisOn(ctx) ? kTxtAisOff : fe_CtxFix(ctx)->fixState == 6 ? kTxtNoFix : 0;
  if (id == 0) return QMX_SUCCESS;
  char text[64];
  if (fe_NullEndedString(cl_GetLangString(id), text, sizeof text) != QMX_SUCCESS) return QMX_SUCCESS;
  return aisw_Print(&ListTarWinWD, 0, 2, 2, kFirstRowY, kBlack, text);
}

}  // namespace

// ---- Loading ------------------------------------------------------------------------------------

void ResetListTarInfo(ListTarInfo *list)
{
  list->page = 0;
  // Zero until LoadTargetInfo sets it, so nothing may divide by it between the two calls. The old
  // targets stay in the array but are out of reach with count at 0.
  list->rowsPerPage = 0;
  list->selectedRow = 0;
  list->count = 0;
}

void SortTargetsByMMSI(FeAisTarget *targets, int32_t n)
{
  // After each round of i the smallest remaining MMSI stands at i: 3, 1, 2 becomes 1, 3, 2 and
  // then 1, 2, 3. Equal numbers are swapped too, so their order is not kept. With no target or
  // one, the loop does not run.
  for (int32_t i = 0; i + 1 < n; ++i)
    for (int32_t j = i + 1; j < n; ++j)
      if (targets[i].info.mmsi >= targets[j].info.mmsi) {
        const FeAisTarget t = targets[i];
        targets[i] = targets[j];
        targets[j] = t;
      }
}

void LoadTargetInfo(FrontEndDB *ctx, ListTarInfo *list)
{
  const FeCtxNav *nav = fe_CtxNav(ctx);
  int32_t n = 0;
  // The table is read up to its first free slot, so targets in use must lie together from index 0.
  // The size is tested first, which keeps the read inside the array when it is full.
  while (n < FE_AIS_TARGETS && nav->live.ais[n].info.inUse == 1) {
    list->targets[n] = nav->live.ais[n];
    ++n;
  }
  SortTargetsByMMSI(list->targets, n);
  list->page = 0;
  list->rowsPerPage = AIS_ROWS_PER_PAGE;
  list->selectedRow = 0;
  list->count = n;
}

int32_t fe_IsListTarWinOpen(void) { return listOpen; }

// ---- The list window ------------------------------------------------------------------------------

QMX_Status fe_OpenCloseListTarWin(FrontEndDB *ctx, int32_t open)
{
  if (open != 1) {
    listOpen = 0;
    return aisw_Close(&ListTarWinWD);
  }
  MM_TRY(aisw_Create(&ListTarWinWD));
  listOpen = 1;
  // Empties the list before the test for AIS and a fix, so the keys find no targets from an
  // earlier opening when only the reason is shown.
  ResetListTarInfo(&target_info);
  // Starts the interval anew, so the first reload comes a full period after opening.
  LTStartTime = Qmx_Retrieve_Clock();
  if (fe_CtxFix(ctx)->fixState != 6 && AisOn(ctx)) {
    LoadTargetInfo(ctx, &target_info);
    MM_TRY(Refresh(0));
    MM_TRY(DisplayPage(0));
    if (target_info.count > 0) MM_TRY(HighlightSelected());
    MM_TRY(Refresh(1));
    return aisw_Open(&ListTarWinWD);
  }
  // Said on the list's first row for as long as it is open, not by an
  // alarm window over the list's header.
  MM_TRY(ShowWhyEmpty(ctx));
  return aisw_Open(&ListTarWinWD);
}

QMX_Status fe_moveListTar(FrontEndDB *ctx)
{
  ListTarInfo &l = target_info;
  // Leaves before the first Refresh, so that a mode 0 call is not left without its mode 1. It also
  // keeps GoToLastRow from an empty list.
  if (l.count < 1) return QMX_SUCCESS;
  MM_TRY(Refresh(0));
  switch (fe_CtxWindows(ctx)->dialog.moveDir) {
  case 1:
    MM_TRY(Unhighlight());
    // Up from the first row goes to the last row of the page before, and from the first page to
    // the end of the list.
    if (--l.selectedRow < 0) {
      if (l.page - 1 >= 0) {
        --l.page;
        l.selectedRow = l.rowsPerPage - 1;
      } else {
        GoToLastRow(l);
      }
      MM_TRY(DisplayPage(l.page));
    }
    MM_TRY(HighlightSelected());
    break;
  case 2:
    MM_TRY(Unhighlight());
    ++l.selectedRow;
    // The row was already counted up. With 20 targets, row 8 of page 0 steps to page 1, and row 1
    // of page 2 gives index 20, which is past the end and returns to the first target.
    if (l.selectedRow < l.rowsPerPage && l.selectedRow + l.page * l.rowsPerPage < l.count) {
      // Still on the page.
    } else if (l.selectedRow >= l.rowsPerPage && l.selectedRow + l.page * l.rowsPerPage < l.count) {
      ++l.page;
      l.selectedRow = 0;
      MM_TRY(DisplayPage(l.page));
    } else {
      // On page 0 the rows are still drawn and the old one has lost its highlight, so a new
      // drawing is needed only when coming from another page.
      const bool redraw = l.page != 0;
      l.page = 0;
      l.selectedRow = 0;
      if (redraw) MM_TRY(DisplayPage(0));
    }
    MM_TRY(HighlightSelected());
    break;
  case 5:
    MM_TRY(Unhighlight());
    // The next page exists if its first index is below count: from page 1 of 20 targets 18 is,
    // from page 2 27 is not, and the list starts over.
    l.page = (l.page + 1) * l.rowsPerPage < l.count ? l.page + 1 : 0;
    l.selectedRow = 0;
    MM_TRY(DisplayPage(l.page));
    MM_TRY(HighlightSelected());
    break;
  case 6:
    MM_TRY(Unhighlight());
    if (l.page - 1 >= 0) {
      --l.page;
      // A page before the shown one is full, so its last row exists.
      l.selectedRow = l.rowsPerPage - 1;
    } else {
      GoToLastRow(l);
      if (l.count % l.rowsPerPage == 0) l.selectedRow = 0;
    }
    MM_TRY(DisplayPage(l.page));
    MM_TRY(HighlightSelected());
    break;
  default: break;
  }
  return Refresh(1);
}

QMX_Status fe_ListTarSelectOptEvent(FrontEndDB *ctx)
{
  const ListTarInfo &l = target_info;
  if (l.count == 0) return QMX_SUCCESS;
  const int32_t i = l.page * l.rowsPerPage + l.selectedRow;
  if (i < 0 || i >= l.count) return QMX_SUCCESS;
  const aisTargetINFO &t = l.targets[i].info;
  // AIS marks a missing position with 91 and 181 degrees, which these bounds turn away. The alarm
  // is raised with the list still open, so another row can be picked.
  if (t.latitude > 90.0 || t.latitude < -90.0 || t.longitude > 180.0 || t.longitude < -180.0)
    return fe_SetAlarmToShow(101);
  const DegrPos d{t.latitude, t.longitude};
  MeterPos m{};
  // A position the chart's projection cannot show is not one to jump to.
  if (nv_DegrToMeter(&d, &m) != QMX_SUCCESS) return fe_SetAlarmToShow(101);
  // The picked row is the target of the information window, whatever the
  // search at the cursor meets first (it may run before the view has
  // moved, or find a neighbour within its few pixels).
  const int32_t mmsi = static_cast<int32_t>(t.mmsi);
  MM_TRY(fe_PDLOGWID_SetType(&fe_CtxWindows(ctx)->dialog.id, MM_DLG_SETUP_MENU));
  MM_TRY(fe_OpenCloseListTarWin(ctx, 0));
  MM_TRY(fe_CloseDialogMenu(ctx, 1));
  MM_TRY(gm_JumpToSelectedPoint(ctx, m.x, m.y, 1));
  // Set after the jump, whose search would otherwise have the last word. Despite its name it holds
  // an MMSI here, and fe_PrintTargetDetails finds the target by it.
  ArpaIdx = mmsi;
  return QMX_SUCCESS;
}

QMX_Status fe_ListTarLeaveOptEvent(FrontEndDB *ctx)
{
  MM_TRY(fe_OpenCloseListTarWin(ctx, 0));
  // Row 3 of the AIS page is the one mm_OpenListTargetWin starts from and whose border it takes
  // away.
  MM_TRY(mm_MENU_DrawHilightBorder(59, 3, 1));
  return fe_PDLOGWID_SetType(&fe_CtxWindows(ctx)->dialog.id, MM_DLG_AIS_PAGE);
}

QMX_Status UpdateListTarWin(FrontEndDB *ctx)
{
  LTfeTimeValue = Qmx_Retrieve_Clock();
  // The unsigned difference stays right when the clock passes its largest value: from 0xFFFFFF00
  // to 0x400 it is 1280 ticks.
  if (static_cast<uint32_t>(LTfeTimeValue - LTStartTime) < kRefreshTicks) return QMX_SUCCESS;
  LTStartTime = LTfeTimeValue;
  if (!listOpen) return QMX_SUCCESS;
  ListTarInfo &l = target_info;
  // Kept aside because the reset and the load both set them to 0.
  const int32_t page = l.page, row = l.selectedRow;
  ResetListTarInfo(&l);
  if (fe_CtxFix(ctx)->fixState == 6 || !AisOn(ctx) || IsInputAISOK() != 1) {
    MM_TRY(Refresh(0));
    MM_TRY(ShowWhyEmpty(ctx));
    return Refresh(1);
  }
  LoadTargetInfo(ctx, &l);
  // Counts the full pages only. With 20 targets these are 0 and 1, where the old row surely still
  // exists; from page 2 on the selection goes to the last row. It is kept by place and not by
  // MMSI.
  const int32_t pages = l.count / l.rowsPerPage;
  if (l.count == 0) {
    l.page = 0;
    l.selectedRow = 0;
  } else if (page < pages) {
    l.page = page;
    l.selectedRow = row;
  } else {
    GoToLastRow(l);
  }
  MM_TRY(Refresh(0));
  MM_TRY(DisplayPage(l.page));
  if (l.count > 0) MM_TRY(HighlightSelected());
  return Refresh(1);
}

QMX_Status gm_JumpToSelectedPoint(FrontEndDB *ctx, int32_t x, int32_t y, int32_t pick)
{
  FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  ptrs->cursor.x = x;
  ptrs->cursor.y = y;
  const MeterPos m{x, y};
  DegrPos d{};
  // The cursor holds its place in metres and in degrees. Both must name the same point, so the
  // degrees are worked out from the metres just set.
  MM_TRY(nv_MeterToDegr(&m, &d));
  ptrs->cursor.latitude = d.latitude;
  ptrs->cursor.longitude = d.longitude;
  // A jump needs a chart that does not follow the ship, so navigation is first switched to route
  // planning. In another status only the window to show is chosen.
  if (fe_CtxHeader(ctx)->status == FE_ST_NAVIGATION) {
    MM_TRY(fe_SettingForPlanStatus(ctx));
    MM_TRY(fd_StartRoutePlanningMode(ctx));
  } else {
    MM_TRY(fe_ChooseWhichWindowToSwap(ctx));
  }
  MM_TRY(fe_DisableItemSelection(ctx));
  const int32_t empty = fe_IsRouteEmpty();
  edit->spotState = 1;
  // Ends a route edit in state 2 that has no points yet; a route with points is left as it is.
  if (edit->routeEditState == 2 && empty) {
    MM_TRY(fe_PrepareForRouteEditAbort(ctx));
    MM_TRY(fe_ProcessRouteEditAbort(ctx));
  }
  if (fe_CtxNav(ctx)->nav.range != 4.0) MM_TRY(fe_ZoomUpDownRequest(ctx, 4, 4.0));
  // Asked for only when no redraw is pending, as one may be after the zoom request.
  if (!REDRAW_IsPending()) MM_TRY(fe_PanScrollRequest(ctx, 4, 1));
  if (pick == 1) MM_TRY(fe_SearchingForItems(ctx, ptrs->cursor.screenX, ptrs->cursor.screenY));
  return QMX_SUCCESS;
}

// ---- The details window ---------------------------------------------------------------------------

namespace {

// A value and, after it, its unit in font 11.
QMX_Status ValueWithUnit(int32_t area, int32_t y, const char *value, const char *unit, int32_t gap = 5)
{
  MM_TRY(aisw_Print(&TargetWinWD, area, 2, 2, y, kBlack, value));
  // The unit starts behind the value: its left edge of 2, one font 2 width for each character, and
  // the gap. This holds only if the characters of font 2 are equally wide.
  const int32_t x = 2 + static_cast<int32_t>(std::strlen(value)) * gr_GetFontWidth(2) + gap;
  return aisw_Print(&TargetWinWD, area, 11, x, y, kBlack, unit);
}

QMX_Status fe_PrintTargetDetails(FrontEndDB *ctx)
{
  const FeCtxNav *nav = fe_CtxNav(ctx);
  const FeAisTarget *found = nullptr;
  // Reads the live table and ends at the first free slot, as LoadTargetInfo does.
  for (int32_t i = 0; i < FE_AIS_TARGETS && nav->live.ais[i].info.inUse == 1; ++i)
    if (static_cast<int32_t>(nav->live.ais[i].info.mmsi) == ArpaIdx) {
      found = &nav->live.ais[i];
      break;
    }
  // Cleared before the test for a missing target, so that one no longer in the table leaves empty
  // areas and not the values of the one before.
  for (int32_t a = 0; a < 3; ++a) MM_TRY(WN_DAClearAll(&TargetWinWD.win, a, &scrfull));
  if (found == nullptr) return QMX_SUCCESS;
  const aisTargetINFO &t = found->info;
  char text[64], unit[16], na[32];
  if (fe_NullEndedString(cl_GetLangString(631), na, sizeof na) != QMX_SUCCESS) na[0] = 0;

  MM_TRY(aisw_Fill(&TargetWinWD, 2, RectRecord{0, 0, 302, 25}, kBlue));
  std::snprintf(text, sizeof text, "%d", static_cast<int32_t>(t.mmsi));
  MM_TRY(aisw_Print(&TargetWinWD, 2, 4, 1, 0, kWhite, text));

  int32_t y = 173;
  // Gives the current height and then moves 14 down: 173, 159, 145 and so on, with the thirteenth
  // line at 5. The order of the prints is thus their place, and a line put in between shifts those
  // below it.
  auto next = [&y] { return (y -= 14) + 14; };
  // One test decides for both lines. Without a position text is not filled here, so the prints
  // must choose na by the same flag.
  const bool position = t.latitude <= 90.0 && t.latitude >= -90.0 && t.longitude <= 180.0 && t.longitude >= -180.0;
  if (position) MM_TRY(fe_FormatLatitude(text, t.latitude));
  MM_TRY(aisw_Print(&TargetWinWD, 0, 2, 2, next(), kBlack, position ? text : na));
  if (position) MM_TRY(fe_FormatLongitude(text, t.longitude));
  MM_TRY(aisw_Print(&TargetWinWD, 0, 2, 2, next(), kBlack, position ? text : na));
  FormatHeading(ctx, static_cast<uint32_t>(t.trueHeading), text);
  MM_TRY(aisw_Print(&TargetWinWD, 0, 2, 2, next(), kBlack, text));
  FormatCog(ctx, t.cog, text);
  MM_TRY(aisw_Print(&TargetWinWD, 0, 2, 2, next(), kBlack, text));
  FormatSog(ctx, t.sog, text);
  GetUnitsStringLiteral(ctx, 2, unit);
  MM_TRY(ValueWithUnit(0, next(), text, unit));
  FormatAltitude(ctx, t.altitude, text);
  GetUnitsStringLiteral(ctx, 3, unit);
  MM_TRY(ValueWithUnit(0, next(), text, unit));
  std::snprintf(text, sizeof text, "%d", static_cast<int32_t>(t.mmsi));
  MM_TRY(aisw_Print(&TargetWinWD, 0, 2, 2, next(), kBlack, text));
  MM_TRY(aisw_Print(&TargetWinWD, 0, 11, 2, next(), kBlack, t.name));
  GetShipType(t.shipType, text);
  MM_TRY(aisw_Print(&TargetWinWD, 0, 2, 2, next(), kBlack, text));
  std::snprintf(text, sizeof text, "%d", static_cast<int32_t>(t.imo));
  MM_TRY(aisw_Print(&TargetWinWD, 0, 2, 2, next(), kBlack, text));
  MM_TRY(aisw_Print(&TargetWinWD, 0, 11, 2, next(), kBlack, t.callSign));
  MM_TRY(aisw_Print(&TargetWinWD, 0, 11, 2, next(), kBlack, GetRegInfoFromMMSI(t.mmsi)));
  MM_TRY(aisw_Print(&TargetWinWD, 0, 11, 2, next(), kBlack, GetStatus(t.navStatus)));

  // The second area starts again at the top.
  y = 173;
  MM_TRY(aisw_Print(&TargetWinWD, 1, 11, 2, next(), kBlack, t.destination));
  ComposeDateTimeString(t.etaTime, t.etaDate, text);
  MM_TRY(aisw_Print(&TargetWinWD, 1, 2, 2, next(), kBlack, text));
  FormatDraught(ctx, t.draught, text);
  GetUnitsStringLiteral(ctx, 4, unit);
  MM_TRY(ValueWithUnit(1, next(), text, unit));
  FormatShipDimension(ctx, t.dimA, t.dimB, t.dimC, t.dimD, text);
  GetUnitsStringLiteral(ctx, 3, unit);
  MM_TRY(ValueWithUnit(1, next(), text, unit));
  // A CPA the engine never computed is not available either.
  const bool collision = t.cpaValid == 1;
  // The engine's flag and the sign are both asked. CPA and TCPA are tested one by one, so one can
  // show its value while the other shows the text for not available.
  if (collision && t.cpa >= 0.0) FormatCPA(ctx, t.cpa, text);
  MM_TRY(aisw_Print(&TargetWinWD, 1, 2, 2, next(), kBlack, collision && t.cpa >= 0.0 ? text : na));
  if (collision && t.tcpa >= 0.0) FormatTCPA(t.tcpa, text);
  MM_TRY(aisw_Print(&TargetWinWD, 1, 2, 2, next(), kBlack, collision && t.tcpa >= 0.0 ? text : na));
  std::snprintf(text, sizeof text, "%d", t.utcSec);
  MM_TRY(ValueWithUnit(1, next(), text, "s", 2));
  std::snprintf(text, sizeof text, "%0.1f\x7F/", 4.733 * std::sqrt(std::fmax(0.0, static_cast<double>(t.rot))));
  return ValueWithUnit(1, next(), text, "min", 2);
}

}  // namespace

QMX_Status fe_OpenCloseTargetWin(FrontEndDB *ctx, int32_t open)
{
  if (open != 1) return aisw_Close(&TargetWinWD);
  MM_TRY(aisw_Create(&TargetWinWD));
  // Mode 0 comes before the drawing and mode 1 after it, and the window opens only once its
  // contents are complete.
  MM_TRY(WN_WinRefresh(&TargetWinWD.win, 0, &scrfull));
  MM_TRY(fe_PrintTargetDetails(ctx));
  MM_TRY(WN_WinRefresh(&TargetWinWD.win, 1, &scrfull));
  return aisw_Open(&TargetWinWD);
}

QMX_Status fe_TargetWinLeaveOptEvent(FrontEndDB *ctx)
{
  FeCtxHeader *hdr = fe_CtxHeader(ctx);
  // Read before the close calls, so that prevStatus gets the status the window was left from even
  // if one of them changes it.
  const int32_t from = hdr->status;
  MM_TRY(fe_OpenCloseTargetWin(ctx, 0));
  // The window is opened from the chart; a menu left open under it goes too.
  if (mm_IsMenuBarOpen()) MM_TRY(fe_CloseDialogMenu(ctx, 1));
  hdr->prevStatus = from;
  hdr->status = FE_ST_PLAN;
  return fe_PDLOGWID_SetType(&fe_CtxWindows(ctx)->dialog.id, FE_DLG_NONE);
}

QMX_Status fe_ProcessLeaveTargetInfo(FrontEndDB *ctx)
{
  FeCtxHeader *hdr = fe_CtxHeader(ctx);
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  hdr->event = ME_NONE;
  MM_TRY(fe_PDLOGWID_SetType(&fe_CtxWindows(ctx)->dialog.id, FE_DLG_NONE));
  hdr->status = FE_ST_PLAN;
  // Here the previous status is fixed as the dialog, where fe_TargetWinLeaveOptEvent keeps the one
  // it found.
  hdr->prevStatus = FE_ST_DIALOG;
  MM_TRY(fe_OpenCloseTargetWin(ctx, 0));
  // Uses the cursor's place on the screen, in pixels, not its chart position.
  MM_TRY(fe_ShuttleCentering(ctx, ptrs->cursor.screenX, ptrs->cursor.screenY));
  return fe_EnableCoordsWindows(ctx);
}

QMX_Status fe_OpenAISTargetInfo(FrontEndDB *ctx) { return fe_OpenCloseTargetWin(ctx, 1); }
QMX_Status fe_LeaveAISTargetInfo(FrontEndDB *ctx) { return fe_ProcessLeaveTargetInfo(ctx); }

QMX_Status mm_OpenListTargetWin(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  int32_t index = 0, row = 0;
  // Without a setup page in front there is nothing to open, and this counts as success.
  if (mm_GetSetupSubWinIndex(ctx, &index) != QMX_SUCCESS) return QMX_SUCCESS;
  // A page whose list cannot be read has no current row to act on.
  if (qmx_IsFatal(WN_TXGetElem(&SetupSubWin[index].window->win, wins->dialog.word4, &row, &scrfull)) || row != 3)
    return QMX_SUCCESS;
  // Takes the border off the page's row; fe_ListTarLeaveOptEvent draws it again on the way back.
  MM_TRY(mm_MENU_DrawHilightBorder(59, 3, 0));
  MM_TRY(fe_OpenCloseListTarWin(ctx, 1));
  wins->dialog.subState = MM_DLG_AIS_PAGE;
  // Set last, so the keys go to the list only after it has opened.
  return fe_PDLOGWID_SetType(&wins->dialog.id, FE_DLG_AIS_LIST);
}
