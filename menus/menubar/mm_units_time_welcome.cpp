// Three setting dialogs of the setup pages: the unit system for distances
// and speeds (dialog 80), the time reference with its local time (dialog
// 25), which also sets the time base of the tide and current predictions,
// and the welcome message text shown at start (dialog 53).
#include <algorithm>
#include <cstring>
#include <vector>

#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_nav.h"
#include "frontend/task/fe_ctx_pointers.h"
#include "frontend/task/fe_ctx_portdb.h"
#include "frontend/task/fe_ctx_redraw.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/format/fe_time.h"
#include "gui/gui.h"
#include "menus/datawindows/mm_datawin.h"
#include "menus/menubar/mm_handlers.h"
#include "menus/menubar/mm_setup.h"
#include "menus/menubar/mm_setup_internal.h"
#include "menus/menubar/mm_setup_items.h"
#include "menus/mm_status_services.h"
#include "menus/mm_upcalls.h"
#include "menus/mm_window.h"
#include "frontend/task/fe_dialog_ids.h"

namespace {

// Lets the user change the units, the local time offset and the welcome text. Each dialog follows
// one pattern: an opening function fills a window and sets dialog.id, a move function handles the
// direction keys, and a closing function hands dialog and highlight back to the page or item
// before it. Units and offset go into the constant database at each step, so leaving does not undo
// them, while the welcome text is stored only on confirmation. The two text-field windows are
// built on first use and then kept.
constexpr uint16_t kWhite = 0xFFFF, kBlack = 0x0000, kBlue = 0x000E;
constexpr int32_t kUnitsFrame = 22, kGeneralFrame = 4, kTimeFrame = 21, kWelcomeFrame = 56;
// Offsets are packed as hhmmss: 120000 is 12 hours and 3000 is 30 minutes. Plain addition does not
// work on them, since 3000 + 3000 gives 6000 where one hour is 10000.
constexpr double kMaxOffset = 120000.0, kStep = 3000.0;
constexpr int32_t kWelcomeLength = 15;

// A dialog of one text field over a white ground.
struct FieldWin {
  FieldWin(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t kind, int32_t length)
      : x(x), y(y), w(w), h(h), kind(kind), length(length)
  {}
  int32_t x, y, w, h;
  uint8_t kind;
  int32_t length;
  // Create puts the addresses of these members into info, so a FieldWin must stay where it is, and
  // pixels must keep its size, once the window exists.
  std::vector<uint32_t> pixels;
  WinInit init{};
  DrawAreaInitRecord area{};
  DrawAreaObject areaObject{};
  WidgetHandle areaHandle{};
  TextFieldInitRecord field{};
  TextFieldObject fieldObject{};
  WidgetHandle fieldHandle{};
  WindowInfo info{};
  ToolkitWindow win{};
  bool created = false;
};

// Right of the General page, under the "Local..."/"GMT" choice, so that
// no item of the page is covered.
FieldWin gLocalTime(309, 89, 76, 24, TextFieldKind::ClockTime, 5);
FieldWin gWelcomeText(300, 38, 150, 24, TextFieldKind::Text, kWelcomeLength);

QMX_Status Create(FieldWin *f)
{
  // Openers may call this each time; after the first success it does nothing, so the window and
  // its field live on.
  if (f->created) return QMX_SUCCESS;
  f->pixels.assign(static_cast<size_t>((f->w + 1) / 2 * f->h), 0);
  f->init = WinInit{f->x, f->y, f->w, f->h, 1, 0,
                    83,   0,    0,    0,    0, {kWhite, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack}};
  f->area = DrawAreaInitRecord{{0, 0, f->w, f->h, 0, kWhite, kBlack}, 0, 0, 0, 0, kWhite, kBlack};
  f->field = TextFieldInitRecord{};
  // A margin of 3 on each side leaves a field of 70 by 18 in a window of 76 by 24.
  f->field.head = WidgetInit{3, 3, f->w - 6, f->h - 6, 0, kWhite, kBlack};
  f->field.font = 4;
  f->field.kind = f->kind;
  f->field.length = f->length;
  f->field.cursorColour = kBlue;
  f->field.cursorTextColour = kWhite;
  f->info = WindowInfo{};
  f->info.pixels = f->pixels.data();
  f->info.init = &f->init;
  // The info arrays are indexed by widget class less two, and count, init, handle and object of a
  // widget have to share that index.
  constexpr int kDA = WidgetClass::DrawArea - 2, kTF = WidgetClass::TextField - 2;
  f->info.counts[kDA] = 1;
  f->info.inits[kDA] = &f->area;
  f->info.handles[kDA] = &f->areaHandle;
  f->info.objects[kDA] = &f->areaObject;
  f->info.counts[kTF] = 1;
  f->info.inits[kTF] = &f->field;
  f->info.handles[kTF] = &f->fieldHandle;
  f->info.objects[kTF] = &f->fieldObject;
  f->win = ToolkitWindow{};
  MM_TRY(WN_WinCreate(&f->win, &f->info));
  f->created = true;
  return QMX_SUCCESS;
}

// Set by the cursor keys of the units dialog; a chart redraw follows when
// the dialog is left.
int32_t gUnitChanged = 0;
// 1: the next up or down in the welcome text first blanks the field.
int32_t MsgClear = 0;
// The welcome-message status; no operation changes it.
QMX_Status WMRefStatus = 0;

// Elements of the units list: distance and speed units.
constexpr uint32_t kDistUnit[4] = {1, 2, 4, 3};
// Paired with kDistUnit by list position: element 2 stores distance unit 4 with speed unit 3,
// while elements 0 and 1 share speed unit 1.
constexpr uint32_t kSpeedUnit[4] = {1, 1, 3, 2};

// The inverse of kDistUnit, to be changed together with it: unit 4 gives element 2 and unit 3
// gives element 3. An unknown unit falls back to element 0.
int32_t UnitElement(uint32_t unit) { return unit == 3 ? 3 : unit == 4 ? 2 : unit == 2 ? 1 : 0; }

double LocalOffset(const ConstDB *db) { return cdb_GetDouble(db, CDB_LOCAL_TIME_OFFSET); }

// The offset stored and handed to the predictions of both port-database
// contexts.
QMX_Status StoreOffset(FrontEndDB *ctx, double offset)
{
  FeCtxPortDb *portDb = fe_CtxPortDb(ctx);
  cdb_SetDouble(fe_CtxHeader(ctx)->constDB, CDB_LOCAL_TIME_OFFSET, offset);
  const int32_t hhmmss = static_cast<int32_t>(offset);
  // Both contexts need the same offset, or their predictions would be in different times. The
  // results of these calls are not passed on.
  for (SerrindexContext *sx : {&portDb->sxSearch, &portDb->sxDraw})
    ut_CallSlot(mm_GetUpcalls()->setTideTimeOffset, QMX_SUCCESS, sx, hhmmss);
  return QMX_SUCCESS;
}

// Sun and moon shown in the new time at the next update of the tide
// information page.
QMX_Status ResetSunMoon(void) { return ut_CallSlot(mm_GetUpcalls()->resetSunMoon, QMX_SUCCESS); }

QMX_Status ShowLocalTime(FrontEndDB *ctx, double offset)
{
  double local = 0.0;
  int32_t carry = 0;
  // The field shows UTC plus the offset as a time only; the carry is taken from the call but not
  // used.
  MM_TRY(TD_AddTimeOffsetToTime(fe_CtxNav(ctx)->utcTime, offset, &local, &carry));
  return WN_TFSetValue(&gLocalTime.win, 0, &local, &scrfull);
}

QMX_Status UnitsBackToPage(FrontEndDB *ctx, bool enter)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  int32_t element = 0;
  MM_TRY(mm_GetListElem(&SetupDistWD, &element));
  wins->dialog.mode = 2;
  wins->dialog.id = MM_DLG_GENERAL_PAGE;
  wins->dialog.subState = FE_DLG_DISTANCE_UNITS;
  wins->dialog.word4 = mm_GetTLIndexFromSetupItem(1, MM_DLG_GENERAL_PAGE);
  // The flag is cleared as it is used, so each setting of it raises the redraw request once.
  if (gUnitChanged) {
    gUnitChanged = 0;
    fe_CtxRedraw(ctx)->redrawRequest |= 0x10;
  }
  int32_t row = 0;
  MM_TRY(mm_GetListElem(&SetupGeneralWD, &row));
  wins->dialog.word5 = row;
  // Both ways out make the same two updates: confirming makes them before the highlight moves,
  // leaving makes them after.
  if (enter) {
    MM_TRY(fe_RefreshViewRange(ctx, 1));
    MM_TRY(mm_ChangeAnchorAlarmCL(ctx));
  }
  MM_TRY(mm_MENU_DrawHilightBorder(kUnitsFrame, element, 0));
  MM_TRY(mm_MENU_DrawHilightBorder(kGeneralFrame, row, 1));
  if (enter) return QMX_SUCCESS;
  MM_TRY(fe_RefreshViewRange(ctx, 1));
  return mm_ChangeAnchorAlarmCL(ctx);
}

QMX_Status WelcomeBackToItem(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  wins->dialog.mode = 2;
  wins->dialog.word4 = 0;
  wins->dialog.id = FE_DLG_WELCOME_ON_OFF;
  wins->dialog.subState = FE_DLG_WELCOME_TEXT;
  MM_TRY(mm_SetListElem(&WelcomeOnOffWD, 1));
  MM_TRY(mm_MENU_DrawHilightBorder(kWelcomeFrame, 1, 1));
  return mm_CloseWindow(&gWelcomeText.win);
}

}  // namespace

// ---- Distance units -----------------------------------------------------------------------------

QMX_Status mm_ShowDistanceUnit(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  MM_TRY(mm_SetListElem(&SetupDistWD, UnitElement(fe_PCONST_GetMDistUnit(fe_CtxHeader(ctx)->constDB))));
  wins->dialog.id = FE_DLG_DISTANCE_UNITS;
  wins->dialog.mode = 2;
  wins->dialog.word4 = 0;
  return mm_OpenWindow(mm_Window(&SetupDistWD), -1, -1);
}

QMX_Status mm_DistUnitsMoveOptEvent(FrontEndDB *ctx)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  const int32_t move = fe_CtxWindows(ctx)->dialog.moveDir;
  if (move == 3) {
    MM_TRY(mm_DistUnitsLeaveEvent(ctx));
    gUnitChanged = 1;
    return QMX_SUCCESS;
  }
  // Set before the end-of-list test, so a key that cannot move any further still counts as a
  // change.
  gUnitChanged = 1;
  if (move != 1 && move != 2) return QMX_SUCCESS;
  int32_t element = 0;
  MM_TRY(mm_GetListElem(&SetupDistWD, &element));
  // The list does not wrap: direction 1 stops at element 0 and direction 2 at 3, the last index of
  // the unit tables.
  if ((move == 1 && element == 0) || (move == 2 && element == 3)) return QMX_SUCCESS;
  MM_TRY(mm_MENU_DrawHilightBorder(kUnitsFrame, element, 0));
  element += move == 1 ? -1 : 1;
  MM_TRY(mm_SetListElem(&SetupDistWD, element));
  MM_TRY(mm_MENU_DrawHilightBorder(kUnitsFrame, element, 1));
  fe_CtxRedraw(ctx)->redrawRequest |= 0x01;
  // Stored at every step: going from element 1 to 2 writes distance unit 4 and speed unit 3
  // without waiting for a confirmation.
  fe_PCONST_SetMDistUnit(hdr->constDB, kDistUnit[element]);
  fe_PCONST_SetSpeedUnit(hdr->constDB, kSpeedUnit[element]);
  return QMX_SUCCESS;
}

QMX_Status mm_DistUnitsLeaveEvent(FrontEndDB *ctx) { return UnitsBackToPage(ctx, false); }
QMX_Status mm_DistUnitsSelectEvent(FrontEndDB *ctx) { return UnitsBackToPage(ctx, true); }

// ---- Time reference -----------------------------------------------------------------------------

double mm_StepLocalOffset(double offset, int32_t move)
{
  // The limit is tested before the step, so 113000 goes to 120000 and then stays there. Without a
  // step the argument itself comes back, which mm_TimeRefMove uses to see that nothing changed.
  if (move == 1 && offset < kMaxOffset) return TD_AddTimeOffsets(offset, kStep);
  if (move == 2 && offset > -kMaxOffset) return TD_AddTimeOffsets(offset, -kStep);
  return offset;
}

QMX_Status mm_TimeRefSet(FrontEndDB *ctx, int32_t element)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  ConstDB *db = fe_CtxHeader(ctx)->constDB;
  // For GMT no local time dialog opens, so sun and moon are reset here and not in
  // mm_TimeRefConfirm.
  if (element == 1) {
    fe_PCONST_SetTimeMode(db, 1);
    MM_TRY(StoreOffset(ctx, 0.0));
    return ResetSunMoon();
  }
  if (element != 0) return QMX_SUCCESS;
  double offset = LocalOffset(db);
  // From GMT the zone of the ship's longitude; a local time kept otherwise.
  if (fe_PCONST_GetTimeMode(db) != 2) offset = TD_GetTimeZoneOffset(fe_CtxPointers(ctx)->ship.longitude + 180.0);
  // Has to come after the mode test above. Set earlier, that test would find mode 2 each time and
  // the zone would not be computed from the longitude.
  fe_PCONST_SetTimeMode(db, 2);
  MM_TRY(StoreOffset(ctx, offset));
  MM_TRY(Create(&gLocalTime));
  // The field is not selected again after filling, because the keys change the offset through
  // mm_TimeRefMove and not the digits themselves.
  MM_TRY(WN_TFSelect(&gLocalTime.win, 0, 0, &scrfull));
  MM_TRY(ShowLocalTime(ctx, offset));
  MM_TRY(WN_TFSetElem(&gLocalTime.win, 0, 0, &scrfull));
  MM_TRY(mm_OpenWindow(&gLocalTime.win, gLocalTime.x, gLocalTime.y));
  wins->dialog.word4 = 0;
  wins->dialog.id = FE_DLG_LOCAL_TIME;
  wins->dialog.mode = 6;
  wins->dialog.word5 = 0;
  return QMX_SUCCESS;
}

QMX_Status mm_TimeRefMove(FrontEndDB *ctx)
{
  const int32_t move = fe_CtxWindows(ctx)->dialog.moveDir;
  if (move != 1 && move != 2) return QMX_SUCCESS;
  const double before = LocalOffset(fe_CtxHeader(ctx)->constDB);
  const double offset = mm_StepLocalOffset(before, move);
  // An exact comparison is enough, as an offset at its limit comes back unaltered; it is then
  // neither stored nor redrawn.
  if (offset == before) return QMX_SUCCESS;
  MM_TRY(StoreOffset(ctx, offset));
  return gLocalTime.created ? ShowLocalTime(ctx, offset) : QMX_SUCCESS;
}

QMX_Status mm_TimeRefConfirm(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  if (gLocalTime.created) MM_TRY(mm_CloseWindow(&gLocalTime.win));
  // Done once at the end instead of at every step. The offset needs no storing here, as each move
  // has already stored it.
  MM_TRY(ResetSunMoon());
  int32_t element = 0;
  MM_TRY(mm_GetListElem(&setupgenwindowTimeWD, &element));
  MM_TRY(mm_MENU_DrawHilightBorder(kTimeFrame, element, 0));
  MM_TRY(mm_MENU_DrawHilightBorder(kGeneralFrame, 0, 1));
  wins->dialog.id = MM_DLG_GENERAL_PAGE;
  wins->dialog.mode = 2;
  return QMX_SUCCESS;
}

// ---- Welcome message ----------------------------------------------------------------------------

QMX_Status wm_WELMSG_GetStatus(void) { return WMRefStatus; }

QMX_Status mm_InitWelcomeMsg(FrontEndDB *ctx)
{
  MM_TRY(Create(&gWelcomeText));
  fe_CtxWindows(ctx)->dialog.id = FE_DLG_WELCOME_TEXT;
  // Sixteen zeroed bytes, of which at most 15 are filled: strncpy adds no terminator to a message
  // of full length, so the last zero serves as one.
  char text[kWelcomeLength + 1] = {};
  std::strncpy(text, fe_PCONST_GetWelcomeMessage(fe_CtxHeader(ctx)->constDB), kWelcomeLength);
  ToolkitWindow *w = &gWelcomeText.win;
  // The field is deselected while text and position are set, then selected again with the cursor
  // at character 0.
  MM_TRY(WN_TFSelect(w, 0, 0, &scrfull));
  MM_TRY(WN_TFSetTextString(w, 0, text, &scrfull));
  MM_TRY(WN_TFSetElem(w, 0, 0, &scrfull));
  MM_TRY(WN_TFSelect(w, 0, 1, &scrfull));
  MM_TRY(mm_OpenWindow(w, gWelcomeText.x, gWelcomeText.y));
  MsgClear = 1;
  return QMX_SUCCESS;
}

QMX_Status mm_ChangeWelcomeMsg(int32_t code)
{
  ToolkitWindow *w = &gWelcomeText.win;
  switch (code) {
  // Codes 1 and 2 change the character and 3 and 4 move the cursor. The window must exist, which
  // the move handler tests first.
  case 1: return WN_TFKbdUp(w, 0, &scrfull);
  case 2: return WN_TFKbdDown(w, 0, &scrfull);
  case 3: return WN_TFKbdLeft(w, 0, &scrfull);
  case 4: return WN_TFKbdRight(w, 0, &scrfull);
  default: return QMX_SUCCESS;  // a move the text does not know: ignored
  }
}

QMX_Status mm_ProcessWlMsgMoveOptEvent(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  const int32_t move = wins->dialog.moveDir;
  if (!gWelcomeText.created || move < 1 || move > 4) return QMX_SUCCESS;
  if (move == 3 || move == 4) {
    // Moving the cursor first means the old text is being edited, so it must not be blanked any
    // more.
    MsgClear = 0;
    wins->dialog.word4 += move == 3 ? -1 : 1;
    return mm_ChangeWelcomeMsg(move);
  }
  if (MsgClear == 1) {
    // The first character typed starts a new text.
    ToolkitWindow *w = &gWelcomeText.win;
    MM_TRY(WN_TFSelect(w, 0, 0, &scrfull));
    MM_TRY(WN_TFSetTextString(w, 0, "              ", &scrfull));
    MM_TRY(WN_TFSelect(w, 0, 1, &scrfull));
    MsgClear = 0;
  }
  // The key that caused the blanking is still carried out, so it already sets the first character.
  return mm_ChangeWelcomeMsg(move);
}

QMX_Status mm_ProcessWlMsgSelectEvent(FrontEndDB *ctx)
{
  if (!gWelcomeText.created) return WelcomeBackToItem(ctx);
  char text[WTF_TEXT_SIZE] = {};
  MM_TRY(WN_TFKbdConfirm(&gWelcomeText.win, 0, text, &scrfull));
  // Cuts the text to the 15 characters of the message. WTF_TEXT_SIZE has to be larger than 15 for
  // this index to be valid.
  text[kWelcomeLength] = '\0';
  fe_PCONST_SetWelcomeMessage(fe_CtxHeader(ctx)->constDB, text);
  return WelcomeBackToItem(ctx);
}

// Nothing is stored, so the edits are dropped; the next opening reads the message from the
// database again.
QMX_Status mm_ProcessWlMsgLeaveEvent(FrontEndDB *ctx) { return WelcomeBackToItem(ctx); }
