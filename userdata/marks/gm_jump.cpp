// The range-and-bearing and latitude/longitude dialogs of the goto menu and
// the jump to the point they give.
#include "userdata/marks/gm_jump.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_fix.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_nav.h"
#include "frontend/task/fe_ctx_pointers.h"
#include "frontend/task/fe_ctx_redraw.h"
#include "frontend/task/fe_ctx_route_edit.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/format/fe_format.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/task/fe_dialog_ids.h"
#include "frontend/task/fe_types.h"
#include "gui/gui.h"
#include "gui/toolkit/wtk_lang.h"
#include "kernel/utilities/ut_string.h"
#include "userdata/routes/mk_goto.h"
#include "userdata/windows/mk_window.h"
#include "userdata/ud_upcalls.h"
#include "userdata/ud_menu_services.h"
#include "userdata/ud_status_services.h"

namespace {

// Runs the two goto dialogs that ask for a point, one by range and bearing from the ship and one
// by latitude and longitude, and moves the chart there. Each dialog has one static window, made at
// its first opening and reused afterwards, with labels in a draw area and two text fields. The
// menu opens a dialog, gives it the focus, passes cursor moves and then confirms, exits or closes
// it. Confirming turns the field texts into a position, and both dialogs end in the same jump,
// which puts the cursor there and leaves the dialog status.
constexpr QMX_Status kBadMove = 0x04000012u;
// What one nautical mile is in kilometres and in statute miles; a typed range is divided by these.
constexpr double kKmPerNm = 1.852, kMilesPerNm = 1.150779448;
constexpr int32_t kJumpRange = 4, kZoomMode = 4, kPanMode = 4;
constexpr int32_t kNoFixText = 422, kRangeText = 733, kBearingText = 551, kLatText = 356, kLonText = 357;
constexpr uint16_t kPaper = 0xFFFF, kInk = 0x0000, kCursor = 0x001F;

// A dialog window: a draw area with the labels on the left and two text
// fields on the right.
struct FieldWindow {
  // The window's pixels, owned here and handed to the toolkit as a bare pointer, so the vector
  // must not be resized once the window exists.
  std::vector<uint32_t> memory;
  WinInit init{};
  DrawAreaInitRecord area{};
  DrawAreaObject areaObject{};
  TextFieldInitRecord field[2]{};
  TextFieldObject fieldObject[2]{};
  WidgetHandle areaHandle{}, fieldHandle[2]{};
  // Holds pointers to the members above. A FieldWindow must therefore stay where it is after Make
  // and must not be copied; the two in use are globals.
  WindowInfo info{};
  ToolkitWindow win{};
  // made is set once and stays set. shown follows opening and closing, so that a window is neither
  // opened nor closed twice.
  int32_t made = 0, shown = 0;
  // The selected field, 0 for the upper and 1 for the lower, or -1 for none.
  int32_t focus = -1;
};

FieldWindow gRandB, gLatLon;
MkDrawWindow gNoFix;

// What differs between the fields of the two dialogs. The length counts character cells, so the
// last cursor position is length - 1.
struct FieldSpec {
  uint8_t kind;
  int32_t length, decimals;
};

QMX_Status Make(FieldWindow *w, int32_t width, int32_t height, int32_t fieldX, int32_t fieldWidth,
                const FieldSpec (&spec)[2])
{
  // Later calls return here without looking at the sizes, so the first call must already give
  // sizes that suit every later use. When the creation below fails, made stays 0 and the next
  // opening tries again.
  if (w->made) return QMX_SUCCESS;
  // Two 16-bit pixels share a word, and an odd width is rounded up: 164 by 44 pixels take 82 * 44
  // = 3608 words.
  w->memory.assign((size_t)((width + 1) / 2 * height), 0);
  w->init = WinInit{0, 0, width, height, 1, 0, 83, 0, 0, 0, 0, {kPaper, kInk, kInk, kInk, kInk, kInk, kInk, kInk}};
  // The draw area ends 2 pixels before the fields, so clearing and printing the labels leaves the
  // fields alone.
  w->area = DrawAreaInitRecord{{0, 0, fieldX - 2, height, 0, kPaper, kInk}, 0, 0, 0, 0, kPaper, kInk};
  // Coordinates grow upwards: field 0 is at y 24 and field 1 at y 4, matching the labels at 26 and
  // 6.
  for (int32_t i = 0; i < 2; ++i) {
    TextFieldInitRecord &f = w->field[i];
    f = TextFieldInitRecord{};
    // Field 0 on top. A field prints 2 pixels above its bottom, so it is
    // the font's height and 3 pixels tall: the text's top rows stay inside.
    f.head = WidgetInit{fieldX, 24 - 20 * i, fieldWidth, gr_GetFontHeight(4) + 3, 0, kPaper, kInk};
    f.font = 4;
    f.kind = spec[i].kind;
    f.length = spec[i].length;
    f.decimals = spec[i].decimals;
    f.cursorColour = kCursor;
    f.cursorTextColour = kPaper;
  }
  // The toolkit's arrays have no place for the first two class numbers, hence the shift by 2.
  constexpr int kDA = WidgetClass::DrawArea - 2, kTF = WidgetClass::TextField - 2;
  w->info = WindowInfo{};
  w->info.pixels = w->memory.data();
  w->info.init = &w->init;
  w->info.counts[kDA] = 1;
  w->info.inits[kDA] = &w->area;
  w->info.handles[kDA] = &w->areaHandle;
  w->info.objects[kDA] = &w->areaObject;
  w->info.counts[kTF] = 2;
  w->info.inits[kTF] = w->field;
  w->info.handles[kTF] = w->fieldHandle;
  w->info.objects[kTF] = w->fieldObject;
  MM_TRY(WN_WinCreate(&w->win, &w->info));
  w->made = 1;
  return QMX_SUCCESS;
}

// Prints with a transparent background, so that the text does not paint over what is around it.
QMX_Status Label(FieldWindow *w, int32_t x, int32_t y, const char *text)
{
  const FontRecord font = {4, 1, 1, 0};
  const PointRecord at = {x, y};
  ColorRecord c = {WDA_DRAW, kInk};
  MM_TRY(WN_DASetColor(&w->win, 0, &c, &scrfull));
  const TranspRecord transparent = {1, kPaper}, opaque = {0, kPaper};
  QMX_Status st = WN_DASetTransparency(&w->win, 0, &transparent);
  if (!qmx_IsFatal(st)) st = WN_DAPrintString(&w->win, 0, &font, &at, text, &scrfull);
  // The area is made opaque again even if printing failed; the printing error is still the one
  // reported.
  const QMX_Status back = WN_DASetTransparency(&w->win, 0, &opaque);
  return qmx_IsFatal(st) ? st : back;
}

// The label side cleared to white.
QMX_Status Paper(FieldWindow *w)
{
  ColorRecord c = {WDA_DRAW, kPaper};
  MM_TRY(WN_DASetColor(&w->win, 0, &c, &scrfull));
  const RectRecord all = {0, 0, w->area.head.width, w->area.head.height};
  return WN_DADrawRectangle(&w->win, 0, &all, &scrfull);
}

// Opens the window on the first call and just redraws it on the next. When closing, x and y are
// not used, and a window that is not shown counts as success.
QMX_Status Show(FieldWindow *w, int32_t open, int32_t x, int32_t y)
{
  if (open) {
    if (!w->shown) MM_TRY(WN_WinOpen(&w->win, x, y, &scrfull));
    w->shown = 1;
    return WN_WinRefresh(&w->win, 1, &scrfull);
  }
  if (!w->shown) return QMX_SUCCESS;
  // Cleared before the close, so a failed close is not tried again.
  w->shown = 0;
  return WN_WinClose(&w->win, -1, -1, &scrfull);
}

// When the toolkit refuses, focus keeps its value and still names the selected field.
QMX_Status Deselect(FieldWindow *w)
{
  if (w->focus >= 0) MM_TRY(WN_TFSelect(&w->win, w->focus, 0, &scrfull));
  w->focus = -1;
  return QMX_SUCCESS;
}

// The old field is released first, so at most one is selected. focus is set last: if a step fails
// after the release, it stays at -1.
QMX_Status Focus(FieldWindow *w, int32_t field, int32_t position)
{
  MM_TRY(Deselect(w));
  MM_TRY(WN_TFSelect(&w->win, field, 1, &scrfull));
  MM_TRY(WN_TFSetElem(&w->win, field, position, &scrfull));
  w->focus = field;
  return QMX_SUCCESS;
}

// Gives 0 without a focus, which looks the same as the first cell; callers must check focus as
// well.
int32_t Position(FieldWindow *w)
{
  int32_t element = 0;
  if (w->focus >= 0) WN_TFGetElem(&w->win, w->focus, &element, &scrfull);
  return element;
}

// The focus back on the menu bar when the dialog came from it.
QMX_Status ToMenuBar(FrontEndDB *ctx, FieldWindow *w, int32_t item)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  MM_TRY(Deselect(w));
  // A dialog that was not entered from the menu bar stays current, but its focus is already gone,
  // and further moves do nothing until it is set again.
  if (wins->dialog.subState != FE_DLG_MENU_BAR) return QMX_SUCCESS;
  wins->dialog.id = FE_DLG_MENU_BAR;
  return ud_UpdateMenuList(item, 1, 1);
}

QMX_Status FieldText(FieldWindow *w, int32_t field, char *text)
{
  // Copies at most WTF_TEXT_SIZE - 1 characters and ends them with a zero. The caller's buffer
  // must hold WTF_TEXT_SIZE bytes.
  std::snprintf(text, WTF_TEXT_SIZE, "%.*s", WTF_TEXT_SIZE - 1, w->fieldObject[field].text);
  return QMX_SUCCESS;
}

bool HasFix(const FrontEndDB *ctx)
{
  const FeCtxFix *fix = fe_CtxFix(ctx);
  return fix->fixState == 4 || fix->fixState == 5;
}

QMX_Status Cursor(FieldWindow *w, int32_t move)
{
  switch (move) {
  case 1: return WN_TFKbdUp(&w->win, w->focus, &scrfull);
  case 2: return WN_TFKbdDown(&w->win, w->focus, &scrfull);
  case 3: return WN_TFKbdLeft(&w->win, w->focus, &scrfull);
  case 4: return WN_TFKbdRight(&w->win, w->focus, &scrfull);
  default: return kBadMove;
  }
}

}  // namespace

// Converts the range to nautical miles before the polar calculation: 1.852 typed in unit 4 becomes
// 1. Units other than 3 and 4 are taken as they are. The bearing is read as a whole number.
QMX_Status gm_RandB_Target(const MeterPos *ship, const char *rangeText, const char *bearingText, uint32_t unit,
                           MeterPos *out)
{
  double range = ut_atof(rangeText);
  // The range is typed in the unit the label shows.
  if (unit == 3)
    range /= kMilesPerNm;
  else if (unit == 4)
    range /= kKmPerNm;
  const double bearing = ut_atoi(bearingText);
  return nv_PolarToGeographic(ship, range, bearing, out);
}

// A text that cannot be read ends the call with its own status and leaves out untouched.
QMX_Status gm_LATLON_Target(const char *latitudeText, const char *longitudeText, MeterPos *out)
{
  DegrPos d{};
  MM_TRY(fe_UnformatLatitude(latitudeText, &d.latitude));
  MM_TRY(fe_UnformatLongitude(longitudeText, &d.longitude));
  // A latitude beyond the limits is moved to the nearest one rather than refused; the longitude
  // passes unchanged.
  d.latitude = std::clamp(d.latitude, GM_MIN_LATITUDE, GM_MAX_LATITUDE);
  return nv_DegrToMeter(&d, out);
}

// Shared end of both dialogs; x and y are chart metres. The cursor is set first, since the later
// steps work from the context. The status then changes before the planning or window calls, and
// zoom and pan are asked for last, so that they apply to the new view.
QMX_Status gm_LATLON_JumpToSelectedPoint(FrontEndDB *ctx, int32_t x, int32_t y, int32_t pick)
{
  FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  FeCtxHeader *hdr = fe_CtxHeader(ctx);
  FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  ptrs->cursor.x = x;
  ptrs->cursor.y = y;
  const MeterPos m = {x, y};
  DegrPos d{};
  // If the conversion fails, the cursor keeps its old latitude and longitude while x and y are
  // already new.
  if (nv_MeterToDegr(&m, &d) == QMX_SUCCESS) {
    ptrs->cursor.latitude = d.latitude;
    ptrs->cursor.longitude = d.longitude;
  }
  // The status from before the dialog becomes current again, and the branch below depends on it:
  // from navigation the jump enters route planning, from other states it just chooses the window
  // to swap.
  hdr->status = hdr->prevStatus;
  hdr->prevStatus = FE_ST_DIALOG;
  if (hdr->status == FE_ST_NAVIGATION) {
    MM_TRY(fe_SettingForPlanStatus(ctx));
    MM_TRY(fd_StartRoutePlanningMode(ctx));
  } else {
    MM_TRY(fe_ChooseWhichWindowToSwap(ctx));
  }
  MM_TRY(ud_DisableItemSelection(ctx));
  edit->spotState = 1;
  // A route edit in state 2 is abandoned before the view moves, unless the route is empty.
  if (edit->routeEditState == 2 && !fe_IsRouteEmpty()) MM_TRY(fe_ProcessRouteEditAbort(ctx));
  if (fe_CtxNav(ctx)->nav.range != kJumpRange) MM_TRY(fe_ZoomUpDownRequest(ctx, kZoomMode, kJumpRange));
  // The pan is requested only if no redraw is pending at this point.
  if (fe_CtxRedraw(ctx)->redrawRequest == 0) MM_TRY(fe_PanScrollRequest(ctx, kPanMode, 0));
  if (pick == 1) MM_TRY(ud_SearchItems(ctx, x, y));
  return QMX_SUCCESS;
}

// ---- Range and bearing (dialog 5) ----

QMX_Status gm_RandB_Open(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  // Without a fix there is no ship position to measure from, so a message window opens in place of
  // the fields. dialog.mode records which of the two is up.
  if (!HasFix(ctx)) {
    wins->dialog.mode = MM_ITEM_MESSAGE;
    MM_TRY(mk_MakeDrawWindow(&gNoFix, 160, 24));
    char text[48];
    mk_LangText(kNoFixText, text, sizeof text);
    ColorRecord c = {WDA_DRAW, kPaper};
    MM_TRY(WN_DASetColor(&gNoFix.win, 0, &c, &scrfull));
    const RectRecord all = {0, 0, 160, 24};
    MM_TRY(WN_DADrawRectangle(&gNoFix.win, 0, &all, &scrfull));
    c.colour = kInk;
    MM_TRY(WN_DASetColor(&gNoFix.win, 0, &c, &scrfull));
    MM_TRY(WN_DADrawHollowRect(&gNoFix.win, 0, &all, &scrfull));
    MM_TRY(mk_PrintOnDrawWindow(&gNoFix, 4, 6, 6, text));
    // An already open message is redrawn, not opened a second time.
    if (!gNoFix.shown) MM_TRY(WN_WinOpen(&gNoFix.win, 311, 179, &scrfull));
    gNoFix.shown = 1;
    return WN_WinRefresh(&gNoFix.win, 1, &scrfull);
  }
  const uint32_t unit = fe_PCONST_GetMDistUnit(fe_CtxHeader(ctx)->constDB);
  // Checked before the window is touched, so an unknown unit leaves the dialog as it was.
  if (unit < 1 || unit > 4) return kBadMove;
  static const FieldSpec spec[2] = {{TextFieldKind::Decimal, 4, 2}, {TextFieldKind::Bearing, 3, 0}};
  MM_TRY(Make(&gRandB, 164, 44, 104, 50, spec));
  const double zero = 0.0;
  // The window outlives the dialog, so the values of the last use are cleared at every opening.
  MM_TRY(WN_TFSetValue(&gRandB.win, 0, &zero, &scrfull));
  MM_TRY(WN_TFSetValue(&gRandB.win, 1, &zero, &scrfull));
  // Both fields are released and focus is set to match; the cursor appears with gm_RandB_SetFocus.
  MM_TRY(WN_TFSelect(&gRandB.win, 0, 0, &scrfull));
  MM_TRY(WN_TFSelect(&gRandB.win, 1, 0, &scrfull));
  gRandB.focus = -1;
  char text[32], unitText[8];
  MM_TRY(Paper(&gRandB));
  mk_LangText(kRangeText, text, sizeof text);
  MM_TRY(Label(&gRandB, 4, 26, text));
  mk_LangText(kBearingText, text, sizeof text);
  MM_TRY(Label(&gRandB, 4, 6, text));
  mk_CodeText(unit == 3 ? 18 : unit == 4 ? 17 : 16, unitText, sizeof unitText);
  MM_TRY(Label(&gRandB, 78, 26, unitText));
  wins->dialog.mode = MM_ITEM_SHOWN;
  return Show(&gRandB, 1, 311 - 4, 159);
}

QMX_Status gm_RandB_SetFocus(FrontEndDB *) { return Focus(&gRandB, 0, 0); }

// Handles the moves that leave a field and passes the rest to the toolkit. The range has cells 0
// to 3 and the bearing 0 to 2. Left from the first cell of the range and right from the last of
// the bearing both lead to the menu bar.
QMX_Status gm_RandB_Move(FrontEndDB *ctx)
{
  FieldWindow *w = &gRandB;
  const int32_t move = fe_CtxWindows(ctx)->dialog.moveDir, at = Position(w);
  if (move < 1 || move > 4) return kBadMove;
  if (w->focus < 0) return QMX_SUCCESS;
  if (move == 3 && w->focus == 0 && at == 0) return ToMenuBar(ctx, w, MM_ITEM_RANGE_BEARING);
  if (move == 4 && w->focus == 0 && at == 3) {
    const double zero = 0.0;
    // Entering the bearing from the range starts it at zero again; going back to the range keeps
    // both values.
    MM_TRY(WN_TFSetValue(&w->win, 1, &zero, &scrfull));
    return Focus(w, 1, 0);
  }
  if (move == 3 && w->focus == 1 && at == 0) return Focus(w, 0, 3);
  if (move == 4 && w->focus == 1 && at == 2) return ToMenuBar(ctx, w, MM_ITEM_RANGE_BEARING);
  return Cursor(w, move);
}

void gm_RandB_GetTexts(char *range, char *bearing)
{
  FieldText(&gRandB, 0, range);
  FieldText(&gRandB, 1, bearing);
}

// The target is worked out before anything closes, so on an error the dialog stays open with its
// focus and can be corrected. The ship's position is the one at this moment, not the one at
// opening.
QMX_Status gm_RandB_Confirm(FrontEndDB *ctx)
{
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  char range[WTF_TEXT_SIZE], bearing[WTF_TEXT_SIZE];
  gm_RandB_GetTexts(range, bearing);
  const MeterPos ship = {ptrs->ship.x, ptrs->ship.y};
  MeterPos point{};
  const QMX_Status st =
      gm_RandB_Target(&ship, range, bearing, fe_PCONST_GetMDistUnit(fe_CtxHeader(ctx)->constDB), &point);
  if (st != QMX_SUCCESS) return st;
  MM_TRY(Deselect(&gRandB));
  MM_TRY(ud_CloseSimpleMenu(ctx));
  return gm_LATLON_JumpToSelectedPoint(ctx, point.x, point.y, 1);
}

QMX_Status gm_RandB_Exit(FrontEndDB *ctx)
{
  MM_TRY(Deselect(&gRandB));
  return ud_LeaveOneLevel(ctx);
}

// Takes down whichever of the two windows is up, the message or the fields. Calling it with
// neither shown does no harm.
QMX_Status gm_RandB_Close(FrontEndDB *)
{
  MM_TRY(Deselect(&gRandB));
  if (gNoFix.shown) {
    gNoFix.shown = 0;
    MM_TRY(WN_WinClose(&gNoFix.win, -1, -1, &scrfull));
  }
  return Show(&gRandB, 0, 0, 0);
}

// ---- Latitude and longitude (dialog 6) ----

QMX_Status gm_LATLON_Open(FrontEndDB *ctx)
{
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  static const FieldSpec spec[2] = {{TextFieldKind::Latitude, 11, 0}, {TextFieldKind::Longitude, 12, 0}};
  char latLabel[32], lonLabel[32];
  mk_LangText(kLatText, latLabel, sizeof latLabel);
  mk_LangText(kLonText, lonLabel, sizeof lonLabel);
  // Sized from the font once: the label column for the longest label in any
  // language (the window outlives a change of language), the fields for
  // every cell of a longitude with its hemisphere letter (a text field puts
  // a cell every font width + 3 pixels, 2 pixels in).
  const int32_t fw = std::max(gr_GetFontWidth(4), 1);
  // Starts from the current labels and grows to the longest one found; a language without a table
  // or without the text is passed over.
  int32_t labels = static_cast<int32_t>(std::max(std::strlen(latLabel), std::strlen(lonLabel)));
  for (const uint8_t *table : LanguageTables)
    for (const int32_t id : {kLatText, kLonText}) {
      const uint8_t *text = table ? cl_FindString(table, WTK_LANG_STRINGS, id) : nullptr;
      if (text) labels = std::max<int32_t>(labels, cl_LangStringLen(text));
    }
  // With a font 6 pixels wide and a longest label of 12 characters, fieldX is 4 + 72 + 8 = 84 and
  // the field is 2 + 12 * 9 + 2 = 112 wide. Both fields take the longitude's 12 cells.
  const int32_t fieldX = 4 + labels * fw + 8, fieldWidth = 2 + spec[1].length * (fw + 3) + 2;
  MM_TRY(Make(&gLatLon, fieldX + fieldWidth + 2, 44, fieldX, fieldWidth, spec));
  // prevStatus tells where the dialog was opened from. In planning the fields start at the cursor,
  // otherwise at the ship.
  const bool plan = fe_CtxHeader(ctx)->prevStatus == FE_ST_PLAN;
  const MeterPos from = plan ? MeterPos{ptrs->cursor.x, ptrs->cursor.y} : MeterPos{ptrs->ship.x, ptrs->ship.y};
  DegrPos d{};
  nv_MeterToDegr(&from, &d);
  MM_TRY(WN_TFSetValue(&gLatLon.win, 0, &d.latitude, &scrfull));
  MM_TRY(WN_TFSetValue(&gLatLon.win, 1, &d.longitude, &scrfull));
  MM_TRY(WN_TFSelect(&gLatLon.win, 0, 0, &scrfull));
  MM_TRY(WN_TFSelect(&gLatLon.win, 1, 0, &scrfull));
  gLatLon.focus = -1;
  MM_TRY(Paper(&gLatLon));
  MM_TRY(Label(&gLatLon, 4, 26, latLabel));
  MM_TRY(Label(&gLatLon, 4, 6, lonLabel));
  fe_CtxWindows(ctx)->dialog.mode = MM_ITEM_SHOWN;
  return Show(&gLatLon, 1, 0, 150);
}

QMX_Status gm_LATLON_SetFocus(FrontEndDB *) { return Focus(&gLatLon, 0, 0); }

// The latitude has cells 0 to 10 and the longitude 0 to 11. Unlike the range dialog, right from
// the last cell goes round to the latitude with both values kept, and only left from the first
// cell leads to the menu bar.
QMX_Status gm_LATLON_Move(FrontEndDB *ctx)
{
  FieldWindow *w = &gLatLon;
  const int32_t move = fe_CtxWindows(ctx)->dialog.moveDir, at = Position(w);
  if (move < 1 || move > 4) return kBadMove;
  if (w->focus < 0) return QMX_SUCCESS;
  if (move == 3 && w->focus == 0 && at == 0) return ToMenuBar(ctx, w, MM_ITEM_LATLON);
  if (move == 4 && w->focus == 0 && at == 10) return Focus(w, 1, 0);
  if (move == 3 && w->focus == 1 && at == 0) return Focus(w, 0, 10);
  if (move == 4 && w->focus == 1 && at == 11) return Focus(w, 0, 0);
  return Cursor(w, move);
}

// Copies the texts, then closes the menu, and only then converts. A text that fails therefore
// finds the dialog already closed, which is why the status has to be put back by hand here, while
// on success the jump does it.
QMX_Status gm_LATLON_Confirm(FrontEndDB *ctx)
{
  FeCtxHeader *hdr = fe_CtxHeader(ctx);
  char latitude[WTF_TEXT_SIZE], longitude[WTF_TEXT_SIZE];
  FieldText(&gLatLon, 0, latitude);
  FieldText(&gLatLon, 1, longitude);
  MM_TRY(Deselect(&gLatLon));
  MM_TRY(ud_CloseSimpleMenu(ctx));
  MeterPos point{};
  const QMX_Status st = gm_LATLON_Target(latitude, longitude, &point);
  if (st != QMX_SUCCESS) {
    // Nothing moves; the status the menu came from comes back.
    hdr->status = hdr->prevStatus;
    hdr->prevStatus = FE_ST_DIALOG;
    return st;
  }
  return gm_LATLON_JumpToSelectedPoint(ctx, point.x, point.y, 1);
}

QMX_Status gm_LATLON_Exit(FrontEndDB *ctx)
{
  MM_TRY(Deselect(&gLatLon));
  return ud_LeaveOneLevel(ctx);
}

// The field is released before the window closes, so the next opening does not start with a stale
// focus.
QMX_Status gm_LATLON_Close(FrontEndDB *)
{
  MM_TRY(Deselect(&gLatLon));
  return Show(&gLatLon, 0, 0, 0);
}
