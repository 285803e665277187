// The "2D Display" page's value windows: a step in a choice list applies
// the setting at once, ENTER or CLEAR goes back to the page, the lists that
// name depths follow the depth unit, and the answers to the warnings that
// aerial photos raise against chart rotation and the safety contour.
#include "chart/slots/cdt_context.h"
#include "chart/records/ch2_layer.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/settings/fe_colours.h"
#include "frontend/defaults/fe_colour_config.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_chart.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_screen.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/task/fe_locks.h"
#include "frontend/pages/fe_tags.h"
#include "menus/datawindows/mm_datawin.h"
#include "menus/menubar/mm_display_setup.h"
#include "menus/menubar/mm_handlers.h"
#include "menus/menubar/mm_setup.h"
#include "menus/menubar/mm_setup_internal.h"
#include "menus/mm_upcalls.h"
#include "menus/mm_status_services.h"
#include "menus/mm_window.h"
#include "menus/menubar/mm_dialog.h"
#include "frontend/task/fe_dialog_ids.h"

namespace {

// Row 10 is the last of the page's rows and takes its own path through mm_ShipIconMoveOptEvent and
// mm_SelectShipIcon instead of the list stepping.
enum : int32_t { kRowShipIcon = 10, kDepthContourLayer = 37 };

// Depth values of the safety and depth-contour lists, per depth unit
// (metres, feet, fathoms).
constexpr int32_t kSafety[3][5] = {{20, 10, 5, 2, 0}, {60, 30, 18, 6, 0}, {10, 5, 2, 1, 0}};
// The column is the list element, so element 2 in feet stores 30. The 255 at element 0 is the same
// in all units and just fits the uint8_t it is stored in.
constexpr int32_t kContour[3][4] = {{255, 20, 10, 5}, {255, 60, 30, 18}, {255, 10, 5, 2}};
// Their texts, and those of the fishing-bathymetry list.
constexpr int32_t kSafetyIds[3][5] = {{153, 154, 155, 156, 48}, {161, 162, 163, 164, 48}, {165, 166, 167, 347, 48}};
// Text and value share the element index, so a change of order here needs the same change in
// kContour: in feet, element 1 shows text 161 and stores 60.
constexpr int32_t kContourIds[3][4] = {{152, 153, 154, 155}, {152, 161, 162, 163}, {152, 165, 166, 167}};
constexpr int32_t kBathyIds[3][7] = {
    {48, 155, 154, 153, 689, 690, 258}, {48, 163, 162, 161, 692, 693, 258}, {48, 167, 166, 165, 701, 707, 258}};

// The row is not checked here; callers keep it within 0 to MM_PAGE_ROWS_MAX - 1.
const SetupSubItem &Item(int32_t row) { return mm_PageItems(0)[row]; }

int32_t Unit(ConstDB *db)
{
  // The stored unit 2 selects table row 1 (feet) and 3 selects row 2 (fathoms); another value
  // falls back to metres.
  const uint32_t u = fe_PCONST_GetDepthUnit(db);
  return u == 2 ? 1 : u == 3 ? 2 : 0;
}

// The page row of a value window's dialog id, -1 for another id.
int32_t RowOf(int32_t dialog)
{
  for (int32_t r = 0; r < MM_PAGE_ROWS_MAX; ++r)
    if (Item(r).dialogId == dialog) return r;
  return -1;
}

// Replaces the element texts of a choice list.
void SetStrCL(MmSetupWin *w, const int32_t *ids, int32_t count)
{
  // The ids go into both the init record and the live object so that the two agree. Entries from
  // count upward keep their old texts.
  for (int32_t i = 0; i < count && i < WCL_MAX_ITEMS; ++i) {
    w->choiceList.itemIds[i] = ids[i];
    w->choiceListObject.itemIds[i] = ids[i];
    w->choiceListObject.itemStrings[i] = cl_GetLangString(ids[i]);
  }
}

QMX_Status Relabel(MmSetupWin *w, const int32_t *ids, int32_t count)
{
  MM_TRY(WN_SetFocus(&w->win, 3, 14, 0));
  SetStrCL(w, ids, count);
  // The list paints its new texts into its window, shown or not: a window
  // opened next copies what it holds, and must not show the old texts.
  return wtk_ProcessEvent(&w->win, ToolkitEvent::LangChange, nullptr, nullptr, &scrfull);
}

// This moves the list's choice only. A handler that wants the rotation mode itself changed calls
// mm_RotationModeSet afterwards.
QMX_Status SetRotationList(int32_t element) { return mm_SetListElem(&SetupDisplaychartrotWD, element); }

// The satellite-overlay tags: selected and first.
QMX_Status PhotoTags(FrontEndDB *ctx, uint8_t selected, uint8_t first)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  // Both tag settings are stored before fe_InitTagsData and the print, so the tags are rebuilt
  // with the new pair.
  fe_PCONST_SetSelectedSatelliteOverlayTag(hdr->constDB, selected);
  fe_PCONST_SetFstSatelliteOverlayTag(hdr->constDB, first);
  MM_TRY(fe_InitTagsData(ctx));
  return fe_PrintTags(ctx, 4, 1);
}

// The photo tags as the stored photo setting has them.
QMX_Status RestorePhotoTags(FrontEndDB *ctx)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  const uint32_t photos = fe_PCONST_GetAerialPhotos(hdr->constDB);
  // Setting 2 (off) gives tags 2 and 1, setting 0 (land) gives 0 and 0. With another value, such
  // as 1 for full, the tags stay as they are but are still rebuilt and printed.
  if (photos == 2) {
    fe_PCONST_SetSelectedSatelliteOverlayTag(hdr->constDB, 2);
    fe_PCONST_SetFstSatelliteOverlayTag(hdr->constDB, 1);
  } else if (photos == 0) {
    fe_PCONST_SetSelectedSatelliteOverlayTag(hdr->constDB, 0);
    fe_PCONST_SetFstSatelliteOverlayTag(hdr->constDB, 0);
  }
  MM_TRY(fe_InitTagsData(ctx));
  return fe_PrintTags(ctx, 4, 1);
}

// Safety contour off through its tags.
QMX_Status SafetyOff(FrontEndDB *ctx)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  // Tag 4 matches element 4 of the safety list, whose depth is 0 in all three units, the same 0
  // stored below.
  fe_PCONST_SetSelectedSafetyContTag(hdr->constDB, 4);
  fe_PCONST_SetFstSafetyContTag(hdr->constDB, 3);
  MM_TRY(fe_InitTagsData(ctx));
  fe_PCONST_SetSafetyContour(hdr->constDB, 0);
  return fe_PrintTags(ctx, 1, 1);
}

// Photos full through their tag.
QMX_Status PhotosFull(FrontEndDB *ctx)
{
  // The selected tag alone moves; the first tag keeps its value, unlike in PhotoTags.
  fe_PCONST_SetSelectedSatelliteOverlayTag(fe_CtxHeader(ctx)->constDB, 1);
  MM_TRY(fe_InitTagsData(ctx));
  MM_TRY(fe_PrintTags(ctx, 4, 1));
  return mm_SetAerialPhotos(ctx, 1);
}

QMX_Status Close(void) { return fe_SetAlarmToShow(FE_ALARM_NONE); }

// Counts only in state 1. YesKey ignores the state, so a handler that tests Yes first can use
// YesKey to catch the remaining events of the same keys.
bool Yes(const FeKeyEvent *k)
{
  return k->state == 1 && (k->index == KI_ENTER || k->index == KI_GOTO || k->index == KI_JENTER);
}
// The state is not looked at here; the handlers add the test for state 1 before they close the
// warning.
bool NoKey(const FeKeyEvent *k) { return k->index == KI_CLR || k->index == KI_PAGE; }
bool YesKey(const FeKeyEvent *k) { return k->index == KI_ENTER || k->index == KI_GOTO || k->index == KI_JENTER; }

}  // namespace

QMX_Status mm_SetSafetyContour(FrontEndDB *ctx, int32_t element)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  // An element outside the list becomes 4, which stores depth 0 (contour off). The depth is stored
  // as a number of the current unit: element 1 stores 10 in metres but 30 in feet.
  if (element < 0 || element > 4) element = 4;
  fe_PCONST_SetSafetyContour(hdr->constDB, static_cast<uint8_t>(kSafety[Unit(hdr->constDB)][element]));
  return QMX_SUCCESS;
}

QMX_Status mm_SetDepthContour(FrontEndDB *ctx, int32_t element)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  // An element outside the list becomes 0, which stores 255.
  if (element < 0 || element > 3) element = 0;
  MapContext *map = nullptr;
  MM_TRY(fe_GetMapContext(&map, 0));
  // Without a map nothing is stored and no redraw is asked for, yet the caller sees success.
  if (!map) return QMX_SUCCESS;
  {
    // The draw lock covers just the layer switch; the inner block ends it before the settings are
    // written.
    FeDrawLock lock;
    ch2_SetLayerOn(map, kDepthContourLayer);
  }
  const uint8_t value = static_cast<uint8_t>(kContour[Unit(hdr->constDB)][element]);
  fe_PCONST_SetDepthContour(hdr->constDB, value);
  // The chart's own copy must follow the stored setting, so both are written together.
  fe_CtxChart(ctx)->depthContour = value;
  redrawFlag = 1;
  return QMX_SUCCESS;
}

QMX_Status mm_SetAerialPhotos(FrontEndDB *ctx, int32_t element)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  // Element 0 is land, 1 is full and another value means off, the same order in which
  // mm_InitDisplaySetupWindow reads the setting back. The redraw is left to the caller.
  if (element == 0)
    fe_PCONST_AerialPhotosLAND(hdr->constDB);
  else if (element == 1)
    fe_PCONST_AerialPhotosFULL(hdr->constDB);
  else
    fe_PCONST_AerialPhotosOFF(hdr->constDB);
  return QMX_SUCCESS;
}

// Applies whatever element the row's list holds now, so the caller must set the list first. The
// frame is drawn around that element before the setting is stored.
QMX_Status SetDisplayWinItem(int32_t row)
{
  FrontEndDB *ctx = fe_GetFrontendDB();
  FeCtxScreen *screen = fe_CtxScreen(ctx);
  ConstDB *db = fe_CtxHeader(ctx)->constDB;
  if (row < 0 || row >= MM_PAGE_ROWS_MAX) return MM_NOT_A_PAGE;
  const SetupSubItem &item = Item(row);
  int32_t element = 0;
  MM_TRY(mm_GetListElem(item.window, &element));
  if (row != kRowShipIcon) MM_TRY(mm_MENU_DrawHilightBorder(item.hilightWin, element, 1));
  switch (item.dialogId) {
  case 102: {
    // Indexed by element. mm_InitDisplaySetupWindow holds the reverse mapping (mode 3 to element
    // 0, 1 to 1, others to 2), so the two must be changed together.
    static const uint32_t kMode[3] = {3, 1, 2};
    static const uint16_t kBack[3] = {0xFFFF, 0x000E, 0x0000};
    static const uint16_t kFore[3] = {0x0000, 0xFFFF, 0xFFFF};
    const int32_t e = element >= 0 && element < 3 ? element : 0;
    fe_PCONST_SetDispMode(db, kMode[e]);
    // The fishfinder reports its own failures; they never stop the page.
    ut_CallSlot(mm_GetUpcalls()->setFishfinderColours, kBack[e], kFore[e]);
    // The colours are set up from the settings, so the display mode has to be stored before this
    // call.
    MM_TRY(COL_SetObjectsColorConfig(db));
    redrawFlag = 1;
    break;
  }
  case 103:
    MM_TRY(mm_SetSafetyContour(ctx, element));
    redrawFlag = 1;
    break;
  // mm_SetDepthContour raises redrawFlag itself, and only when it has stored a value.
  case 104: MM_TRY(mm_SetDepthContour(ctx, element)); break;
  case 169:
    MM_TRY(mm_ContoursOnFlySet(ctx, element));
    redrawFlag = 1;
    break;
  case 105:
    MM_TRY(mm_SetAerialPhotos(ctx, element));
    redrawFlag = 1;
    break;
  case 109:
    fe_PCONST_SetOldEyes(db, element == 0 ? 2 : 1);
    // Goes 1, 2, 1 and so on, so that the value differs after each step; a value other than 1
    // becomes 1.
    screen->displaySizeChange = screen->displaySizeChange == 1 ? 2 : 1;
    MM_TRY(fe_RefreshViewRange(ctx, 1));
    redrawFlag = 1;
    break;
  case 110: MM_TRY(mm_OverZoomSet(ctx, element)); break;
  case 111: {
    MapContext *map = nullptr;
    MM_TRY(fe_GetMapContext(&map, 0));
    if (element == 0)
      fe_PCONST_PresentationINT(db);
    else
      fe_PCONST_PresentationUS(db);
    MM_TRY(COL_SetObjectsColorConfig(db));
    redrawFlag = 1;
    break;
  }
  default: break;  // rotation and detail: applied by ENTER; the ship icon steps itself
  }
  // One redraw is handed over for the whole step. A case that fails returns earlier and leaves a
  // raised flag pending.
  mm_HandRedrawFlag(ctx);
  return QMX_SUCCESS;
}

QMX_Status fe_DisplaySubWinMoveOptEvent(FrontEndDB *ctx)
{
  const FeCtxWindows *wins = fe_CtxWindows(ctx);
  const int32_t move = wins->dialog.moveDir;
  // Tested before the row lookup, so that a dialog id unknown to this page can still be left.
  if (move == 3) return fe_DisplaySubWinLeaveOptEvent(ctx);
  const int32_t row = RowOf(wins->dialog.id);
  if (row < 0) return MM_NOT_A_PAGE;
  if (row == kRowShipIcon) return mm_ShipIconMoveOptEvent(ctx);
  if (move != 1 && move != 2) return QMX_SUCCESS;
  const SetupSubItem &item = Item(row);
  int32_t element = 0;
  MM_TRY(mm_GetListElem(item.window, &element));
  // The frame is erased while element still names the old choice; SetDisplayWinItem draws the new
  // one.
  MM_TRY(mm_MENU_DrawHilightBorder(item.hilightWin, element, 0));
  element += move == 1 ? -1 : 1;
  // The choice wraps at both ends: with five choices, up from 0 gives 4 and down from 4 gives 0.
  if (element < 0) element = item.choiceCount - 1;
  if (element >= item.choiceCount) element = 0;
  // The list must hold the new element before SetDisplayWinItem, which reads it from there.
  MM_TRY(mm_SetListElem(item.window, element));
  return SetDisplayWinItem(row);
}

QMX_Status fe_DisplaySubWinLeaveOptEvent(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  const int32_t id = wins->dialog.id;
  const int32_t row = RowOf(id);
  if (row < 0) {
    // An id that is no value window of the page: the lists are set again and
    // the dialog is left one level up, so that exits still reach the chart.
    MM_TRY(mm_InitDisplaySetupWindow(ctx));
    return mm_LeaveOneLevel(ctx);
  }
  if (id != FE_DLG_CHART_DETAIL) mm_HandRedrawFlag(ctx);
  const SetupSubItem &item = Item(row);
  int32_t element = 0;
  MM_TRY(mm_GetListElem(item.window, &element));
  // Steps in the rotation list are not stored by SetDisplayWinItem, so leaving puts the list back
  // to the stored state: 2 is element 0, another value element 1.
  if (id == FE_DLG_CHART_ROTATION) {
    MM_TRY(mm_MENU_DrawHilightBorder(item.hilightWin, element, 0));
    const uint32_t on = fe_PROTMODE_GetRotationOn(fe_PCONST_GetRotModePtr(hdr->constDB));
    MM_TRY(SetRotationList(on == 2 ? 0 : 1));
  } else if (id == FE_DLG_OWN_SHIP_ICON) {
    const uint8_t icon = fe_PCONST_GetShipIcon(hdr->constDB);
    // Icons 0 to 2 select themselves and a higher number selects 3. The last argument is 0 on
    // leaving and 1 in mm_DisplaySubWinSetFocus.
    MM_TRY(mm_SelectShipIcon(icon <= 2 ? icon : 3, 1, 0));
  } else {
    MM_TRY(mm_MENU_DrawHilightBorder(item.hilightWin, element, 0));
  }
  MM_TRY(mm_SetHilightOnSetupSubMenuWin(ctx));
  // The id becomes the page's and the window just left is kept in subState, the mirror of what
  // mm_DisplaySubWinSetFocus does on entry.
  wins->dialog.id = FE_DLG_DISPLAY_PAGE;
  wins->dialog.subState = id;
  // Reloading the lists drops a choice that was stepped to but not stored.
  return mm_InitDisplaySetupWindow(ctx);
}

QMX_Status mm_DisplaySubWinSetFocus(FrontEndDB *ctx, int32_t row)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  // The other rows use the pages' common step; the icon row has to select its icon and set the
  // dialog ids itself.
  if (row != kRowShipIcon) return mm_PageItemSetFocus(ctx, 0, row);
  const uint8_t icon = fe_PCONST_GetShipIcon(fe_CtxHeader(ctx)->constDB);
  MM_TRY(mm_SelectShipIcon(icon <= 2 ? icon : 3, 1, 1));
  wins->dialog.subState = FE_DLG_DISPLAY_PAGE;
  wins->dialog.id = FE_DLG_OWN_SHIP_ICON;
  return QMX_SUCCESS;
}

QMX_Status mm_OpenDisplaySubWin(FrontEndDB *ctx, int32_t row, int32_t open)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  if (row < 0 || row >= MM_PAGE_ROWS_MAX) return MM_NOT_A_PAGE;
  MmSetupWin *w = Item(row).window;
  const int32_t u = Unit(hdr->constDB);
  // The three depth lists (rows 1 to 3) are relabelled together, whichever of them opens, so they
  // agree on the unit.
  if (open && row >= 1 && row <= 3) {
    MM_TRY(Relabel(&SetupDisplayContoursOnFlyWD, kBathyIds[u], 7));
    MM_TRY(Relabel(&SetupDisplaydepthWD, kContourIds[u], 4));
    MM_TRY(Relabel(&SetupDisplaysafetyWD, kSafetyIds[u], 5));
  }
  if (open && row == 4) {
    // The land choice reads as the shallow depth the safety contour keeps.
    const int32_t safety = fe_PCONST_GetSafetyContour(hdr->constDB);
    static const int32_t kShallow[3][2] = {{156, 155}, {164, 163}, {347, 167}};
    static const int32_t kShallowDepth[3] = {2, 6, 1};
    int32_t ids[3] = {456, 221, 48};
    // With a contour set, the land text becomes a depth of the safety list. In feet, a contour of
    // 6 shows text 164 (6) and a deeper one such as 30 shows 163 (18). With contour 0 the text
    // stays 456.
    if (safety != 0) ids[0] = kShallow[u][safety == kShallowDepth[u] ? 0 : 1];
    MM_TRY(Relabel(&SetupDisplayphotoWD, ids, 3));
  }
  // The lists take their stored choices before the window opens, so it comes up on the current
  // setting.
  MM_TRY(mm_InitDisplaySetupWindow(ctx));
  MM_TRY(open ? mm_OpenWindow(&w->win, -1, -1) : mm_CloseWindow(&w->win));
  // The icons are drawn once the window has opened, as they are not part of its list.
  if (open && row == kRowShipIcon) MM_TRY(mm_DisplayShipIcons(ctx));
  return QMX_SUCCESS;
}

// Turns the stored settings into list elements and writes no setting, so it can be called whenever
// the lists may differ from what is stored.
QMX_Status mm_InitDisplaySetupWindow(FrontEndDB *ctx)
{
  ConstDB *db = fe_CtxHeader(ctx)->constDB;
  const int32_t u = Unit(db);
  // Searches from..to with both ends included and returns the index of the value, or otherwise
  // when it is not there. In metres a safety contour of 5 gives element 2, while 30 is not in that
  // row and gives 4.
  auto index = [](const int32_t *values, int32_t from, int32_t to, int32_t value, int32_t otherwise) {
    for (int32_t i = from; i <= to; ++i)
      if (values[i] == value) return i;
    return otherwise;
  };
  const uint32_t mode = fe_PCONST_GetDispMode(db);
  const int32_t safety = fe_PCONST_GetSafetyContour(db), contour = fe_PCONST_GetDepthContour(db);
  const uint32_t photos = fe_PCONST_GetAerialPhotos(db), detail = fe_PCONST_GetChartDetail(db);
  const uint32_t bathy = fe_PCONST_GetDepthContOnFly(db);
  // The order is that of page rows 0 to 9; the ship icon, row 10, is left out because
  // mm_SelectShipIcon handles it.
  const int32_t elements[10] = {
      mode == 3   ? 0
      : mode == 1 ? 1
                  : 2,
      index(kSafety[u], 0, 3, safety, 4),
      contour == 255 ? 0 : index(kContour[u], 1, 2, contour, 3),
      bathy <= 6 ? static_cast<int32_t>(bathy) : 0,
      photos == 0   ? 0
      : photos == 1 ? 1
                    : 2,
      fe_PROTMODE_GetRotationOn(fe_PCONST_GetRotModePtr(db)) == 2 ? 0 : 1,
      detail == 1   ? 0
      : detail == 2 ? 1
                    : 2,
      fe_PCONST_GetOldEyes(db) == 2 ? 0 : 1,
      fe_PCONST_GetOverzoomOn(db) == 2 ? 0 : 1,
      fe_PCONST_GetPresentationINT(db) == 1 ? 1 : 0,
  };
  for (int32_t r = 0; r < 10; ++r) MM_TRY(mm_SetListElem(Item(r).window, elements[r]));
  return QMX_SUCCESS;
}

// ---- Warnings against aerial photos ------------------------------------------------------------

QMX_Status mm_HandleChartRotOn(const FeKeyEvent *key, FrontEndDB *ctx)
{
  // Photos go off, in tags and setting, before the rotation is applied. The list is set ahead of
  // mm_RotationModeSet, which is given no element of its own.
  if (Yes(key)) {
    MM_TRY(Close());
    MM_TRY(PhotoTags(ctx, 2, 1));
    MM_TRY(mm_SetAerialPhotos(ctx, 2));
    MM_TRY(SetRotationList(1));
    return mm_RotationModeSet(ctx);
  }
  if (YesKey(key)) return QMX_SUCCESS;  // the release of a yes key
  if (key->state == 1 && NoKey(key)) MM_TRY(Close());
  // Reached by a no key and by other events alike, so the list returns to element 1 even when the
  // warning stays up.
  return SetRotationList(1);
}

QMX_Status mm_HandleSafetyContOn(const FeKeyEvent *key, FrontEndDB *ctx)
{
  if (Yes(key)) {
    MM_TRY(Close());
    MM_TRY(PhotoTags(ctx, 2, 1));
    MM_TRY(mm_SetAerialPhotos(ctx, 2));
    // Starts at 4, the element for contour off; fe_TagMoveOptEvent gets its address and can
    // replace it before it is stored.
    int32_t element = 4;
    MM_TRY(fe_TagMoveOptEvent(ctx, &fe_CtxWindows(ctx)->dialog, 1, &element));
    return mm_SetSafetyContour(ctx, element);
  }
  // No list or tag is put back here; a no key just closes the warning.
  if (key->state == 1 && NoKey(key)) return Close();
  return QMX_SUCCESS;
}

QMX_Status mm_HandleAPOnChartRotOn(const FeKeyEvent *key, FrontEndDB *ctx)
{
  if (Yes(key)) {
    MM_TRY(Close());
    MM_TRY(SetRotationList(1));
    MM_TRY(mm_RotationModeSet(ctx));
    // Here the tag move works on group 4, the number fe_PrintTags takes for the photo tags, and
    // the element it leaves becomes the photo setting.
    int32_t element = 0;
    MM_TRY(fe_TagMoveOptEvent(ctx, &fe_CtxWindows(ctx)->dialog, 4, &element));
    return mm_SetAerialPhotos(ctx, element);
  }
  if (YesKey(key)) return QMX_SUCCESS;
  if (key->state == 1 && NoKey(key)) MM_TRY(Close());
  // The photo setting was not changed on this path, so the tags are brought back in line with it.
  return RestorePhotoTags(ctx);
}

QMX_Status mm_HandleAPOnSafetyContOn(const FeKeyEvent *key, FrontEndDB *ctx)
{
  if (Yes(key)) {
    // The warning is closed last here: if a step fails, it stays on the screen.
    MM_TRY(SafetyOff(ctx));
    MM_TRY(PhotosFull(ctx));
    return Close();
  }
  if (YesKey(key)) return QMX_SUCCESS;
  if (key->state == 1 && NoKey(key)) MM_TRY(Close());
  return RestorePhotoTags(ctx);
}

QMX_Status mm_HandleAPOnBothOn(const FeKeyEvent *key, FrontEndDB *ctx)
{
  if (Yes(key)) {
    MM_TRY(Close());
    // The contour is off before PhotosFull stores the photo setting. A step that fails in between
    // returns early and leaves that setting as it was.
    MM_TRY(SafetyOff(ctx));
    MM_TRY(SetRotationList(0));
    MM_TRY(mm_RotationModeSet(ctx));
    return PhotosFull(ctx);
  }
  if (YesKey(key)) return QMX_SUCCESS;
  if (key->state == 1 && NoKey(key)) MM_TRY(Close());
  // Runs for a no key and for events that leave the warning open, so the tags show the stored
  // photo setting in both cases.
  return RestorePhotoTags(ctx);
}
