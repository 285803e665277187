// Three small settings with their own windows: the cross-track alarm limit
// (one number field, 0.1 to 0.9 NM shown in the distance unit), the range
// up to which the chart turns with the ship, and the ship icon of the
// display page.
#include <cstdio>
#include <cstring>

#include "frontend/bitmaps/generated/fe_bitmaps.h"
#include "frontend/status/fe_coding.h"
#include "frontend/settings/fe_colours.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/settings/fe_main.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/chartscreen/fe_ship.h"
#include "frontend/status/fe_status.h"
#include "kernel/navmaths/nv_units.h"
#include "kernel/utilities/ut_string.h"
#include "menus/datawindows/mm_datawin.h"
#include "menus/menubar/mm_display_setup.h"
#include "menus/menubar/mm_handlers.h"
#include "menus/menubar/mm_setup.h"
#include "menus/menubar/mm_setup_internal.h"
#include "menus/mm_status_services.h"
#include "menus/mm_window.h"
#include "menus/menubar/mm_dialog.h"
#include "frontend/task/fe_dialog_ids.h"

namespace {

constexpr uint16_t kWhite = 0xFFFF, kBlack = 0x0000, kRed = 0xF800;

constexpr int32_t kRotRangeX = 352, kRotRangeY = 55;

MmWinSpec AreaSpec(int32_t x, int32_t y, int32_t w, int32_t h)
{
  MmWinSpec s{};
  s.x = x;
  s.y = y;
  s.w = w;
  s.h = h;
  s.kind = MM_WIN_AREA;
  s.font = 4;
  return s;
}

// The position 167, 87 is repeated in the mm_OpenWindow call of mm_XTDLimitSet, and DrawXtd lays
// out its items for an area of 145 by 60, so all of these have to change together.
MmSetupWin XTDLmtWD(AreaSpec(167, 87, 145, 60));
// Right of the page, under the "On..."/"Off" choice it was opened from,
// so that no item of the Display page is covered.
MmSetupWin RotRangeWD(AreaSpec(kRotRangeX, kRotRangeY, 120, 20));
bool gXtdBuilt = false, gRotBuilt = false;

// Relies on the order of the WidgetState values: DrawnOnScreen and whatever ranks above it count
// as shown. The move, confirm and abort handlers ask this first, because their keys can arrive
// while the window is closed.
bool IsShown(MmSetupWin *w) { return w->win.core.state >= WidgetState::DrawnOnScreen; }

// Builds a window on its first use. The flag is set after the build has gone through, so a failed
// build is tried again at the next opening.
QMX_Status Build(MmSetupWin *w, bool *built)
{
  if (*built) return QMX_SUCCESS;
  MM_TRY(mm_BuildSetupWindow(w));
  *built = true;
  return QMX_SUCCESS;
}

QMX_Status Colour(ToolkitWindow *w, int32_t selector, uint16_t c)
{
  const ColorRecord r = {selector, c};
  return WN_DASetColor(w, 0, &r, &scrfull);
}

// Only the glyphs' own pixels are written: black text keeps the white
// ground and white text the box drawn under it.
QMX_Status Print(ToolkitWindow *w, int32_t font, int32_t x, int32_t y, const char *text)
{
  const FontRecord f = {font, 1, 1, 0};
  const PointRecord at = {x, y};
  const TranspRecord on = {1, 0}, off = {0, 0};
  MM_TRY(WN_DASetTransparency(w, 0, &on));
  // The status is kept instead of being returned at once, so that transparency is switched off
  // again even when the print fails.
  const QMX_Status st = WN_DAPrintString(w, 0, &f, &at, text, &scrfull);
  MM_TRY(WN_DASetTransparency(w, 0, &off));
  return st;
}

// Turns a text with a leading length byte into a terminated string. A null pointer gives an empty
// string, and a text too long for the buffer is cut: with a size of 8, at most 7 characters are
// copied. The size must be at least 1.
void StringOf(const uint8_t *s, char *out, size_t size)
{
  out[0] = '\0';
  if (!s) return;
  size_t n = s[0] < size - 1 ? s[0] : size - 1;
  std::memcpy(out, s + 1, n);
  out[n] = '\0';
}

// ---- XTD field ----
int32_t OldStat = 0;
// Copy of the dialog taken by mm_XTDLimitSet before it overwrites the fields. mm_XTDLimitAbort
// puts id, mode and word4 back from it when the window was opened from navigation.
FeDialog OldDialog{};
// Limits and value are held in the distance unit on display, not in nautical miles. The conversion
// happens in mm_XTDLimitSet on the way in and in mm_XTDLimitConfirm on the way out.
double gLow = 0.1, gHigh = 0.9, gValue = 0.1;
int32_t gCursor = 0;  // character of the field under the cursor
int32_t gUnitCode = 16;
char gText[16] = "0.10";

constexpr double kNmLow = 0.1, kNmHigh = 0.9;

// Unit 4 is converted to kilometres and unit 3 by nv_NMilesTMiles; any other unit leaves the value
// in nautical miles. The last argument gives the direction, 0 from nautical miles and 1 back to
// them, as in FromUnit.
double ToUnit(double nm, uint32_t unit)
{
  if (unit == 4) return nv_NMilesKilometers(nm, 0);
  if (unit == 3) return nv_NMilesTMiles(nm, 0);
  return nm;
}
double FromUnit(double v, uint32_t unit)
{
  if (unit == 4) return nv_NMilesKilometers(v, 1);
  if (unit == 3) return nv_NMilesTMiles(v, 1);
  return v;
}

// Rounds the text but not gValue. The lower limit of 0.1 NM is 0.1852 km, which is shown as "0.19"
// while gValue keeps 0.1852. It must run after each change of gValue, because both the drawing and
// the confirm step read the text.
void FormatField(void) { std::snprintf(gText, sizeof gText, "%.2f", gValue); }

// Redraws the whole window from gText, gCursor and gUnitCode, so callers change those first and
// then call this. Nothing is drawn incrementally, which is why the old cursor cell needs no
// erasing.
QMX_Status DrawXtd(void)
{
  ToolkitWindow *w = &XTDLmtWD.win;
  MM_TRY(WN_DAClearAll(w, 0, &scrfull));
  char title[64];
  StringOf(cl_GetLangString(202), title, sizeof title);
  MM_TRY(Colour(w, WDA_DRAW, 0x000E));
  const RectRecord head = {0, 40, 145, 20};
  MM_TRY(WN_DADrawRectangle(w, 0, &head, &scrfull));
  MM_TRY(Colour(w, WDA_DRAW, kWhite));
  MM_TRY(Print(w, 4, 6, 43, title));
  MM_TRY(Colour(w, WDA_DRAW, kBlack));
  const RectRecord box = {42, 7, 56, 22};
  MM_TRY(WN_DADrawHollowRect(w, 0, &box, &scrfull));
  // The digit under the cursor is shown inverted.
  const int32_t cw = 10;
  for (int32_t i = 0; gText[i]; ++i) {
    const char c[2] = {gText[i], 0};
    if (i == gCursor) {
      // Each character has a cell 10 wide, starting at 44 inside the box. The character at
      // position 2 gets its cell at x 64 and is printed at 65. The black cell has to be filled
      // before the white character goes over it.
      const RectRecord cell = {44 + cw * i, 9, cw, 18};
      MM_TRY(WN_DADrawRectangle(w, 0, &cell, &scrfull));
      MM_TRY(Colour(w, WDA_DRAW, kWhite));
      MM_TRY(Print(w, 4, 45 + cw * i, 11, c));
      MM_TRY(Colour(w, WDA_DRAW, kBlack));
    } else {
      MM_TRY(Print(w, 4, 45 + cw * i, 11, c));
    }
  }
  char unit[8];
  StringOf(cl_GetCodeString(gUnitCode), unit, sizeof unit);
  MM_TRY(Print(w, 4, 104, 11, unit));
  return WN_DARefresh(w, 0, &scrfull);
}

// Step of the digit at character `pos` of "d.dd".
double DigitStep(int32_t pos) { return pos == 0 ? 1.0 : pos == 2 ? 0.1 : 0.01; }

// ---- Rotation range ----
QMX_Status ShowRange(FrontEndDB *ctx)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  double range = fe_PROTMODE_GetUserRange(fe_PCONST_GetRotModePtr(hdr->constDB));
  // The halving applies to the figure on display; the stored user range is left as it is.
  if (fe_PCONST_GetOldEyes(hdr->constDB) == 2) range /= 2.0;
  char text[16] = {};
  int32_t unitCode = 16, width = 0;
  fe_RngFieldConvertFromActToNMFT(range, text, &unitCode, &width);
  ToolkitWindow *w = &RotRangeWD.win;
  MM_TRY(WN_DAClearAll(w, 0, &scrfull));
  const TranspRecord t = {1, 0};
  MM_TRY(WN_DASetTransparency(w, 0, &t));
  MM_TRY(WN_DASetGMode(w, 0, 0, &scrfull));
  MM_TRY(Colour(w, WDA_DRAW, fe_GetColorvalue(14)));
  // Centres the digits in the 84 pixels left of the unit, which starts at 88. With a font 12 wide
  // and a text of four characters, x is (84 - 48) / 2 = 18. A text wider than 84 would give a
  // negative x and starts at 0 instead.
  int32_t x = (84 - gr_GetFontWidth(8) * static_cast<int32_t>(std::strlen(text))) / 2;
  if (x < 0) x = 0;
  MM_TRY(Print(w, 8, x, 2, text));
  char unit[8];
  StringOf(cl_GetCodeString(unitCode), unit, sizeof unit);
  MM_TRY(Colour(w, WDA_DRAW, kBlack));
  MM_TRY(Print(w, 4, 88, 2, unit));
  // The height comes from the spec and not from a constant, because mm_RotationModeSet may have
  // raised it above 20 to fit the font.
  const RectRecord frame = {0, 0, 120, RotRangeWD.spec.h};
  MM_TRY(WN_DADrawHollowRect(w, 0, &frame, &scrfull));
  return WN_DARefresh(w, 0, &scrfull);
}

// Common end of confirm and abort. The rotation switch and the maximum range are written to the
// database first, then the window goes, and the chart rotation starts last, when settings and
// dialog state are already in place.
QMX_Status EndRotation(FrontEndDB *ctx, bool backup)
{
  CDBRotMode *rot = fe_PCONST_GetRotModePtr(fe_CtxHeader(ctx)->constDB);
  fe_PROTMODE_SetRotationON(rot);
  fe_PROTMODE_SetMaxRange(rot, fe_PROTMODE_GetUserRange(rot));
  MM_TRY(mm_HideRotationMode(ctx));
  MM_TRY(fe_StartChartRotation(ctx));
  return backup ? fe_FlashBackup(0) : QMX_SUCCESS;
}

// ---- Ship icons ----
constexpr int32_t kIconBytes = 288, kIconPixels = 576;

ToolkitWindow *IconWin() { return mm_Window(&SetupDisplayshipiconWD); }

QMX_Status DrawIcon(int32_t slot, int32_t index, int32_t y)
{
  const PointRecord at = {-2, y};
  const BitmapBytes b = {static_cast<uint8_t>(slot), static_cast<uint8_t>(index), 1, 1};
  return WN_DADrawBitmap(IconWin(), 0, &at, &b, &scrfull);
}

// An icon has 24 by 24 = 576 pixels at half a byte each, hence 288 bytes. The four ship icons are
// images 10 to 13 of the set, so icon 2 starts at byte 12 * 288 = 3456. The argument must be 0 to
// 3.
const uint8_t *Icon(int32_t i) { return Bitmap_24x24CS + (10 + i) * kIconBytes; }

// The working set holds two images (0 and 1); the recoloured icon is its
// last one.
constexpr int32_t kWorkImage = 1;
// One buffer shared by all four icons. Each recolouring overwrites the one before, so an icon has
// to be drawn before the next one is prepared.
uint8_t *Work() { return Bitmap_24x24R + kWorkImage * kIconBytes; }

}  // namespace

// ---- XTD limit --------------------------------------------------------------------------------

const char *mm_XTDFieldText(void) { return gText; }
void mm_XTDFieldLimits(double *low, double *high)
{
  *low = gLow;
  *high = gHigh;
}

// Opens the limit window from navigation or from a dialog. In any other status it switches the
// limit off and opens nothing. The stored limit is converted to the display unit, brought within
// the limits and written to gText, which the move and confirm handlers then work on.
QMX_Status mm_XTDLimitSet(const FeKeyEvent *, FrontEndDB *ctx, int32_t *)
{
  FeCtxHeader *hdr = fe_CtxHeader(ctx);
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  CDBXTDLimit *xtd = fe_PCONST_GetXTDLimPtr(hdr->constDB);
  if (hdr->status != FE_ST_NAVIGATION && hdr->status != FE_ST_DIALOG) {
    fe_PXTDLIM_SetXTDLimOFF(xtd);
    return QMX_SUCCESS;
  }
  MM_TRY(Build(&XTDLmtWD, &gXtdBuilt));
  // Status and dialog are saved before the lines below change them; mm_XTDLimitAbort uses the
  // saved status to decide where to return.
  OldStat = hdr->status;
  OldDialog = wins->dialog;
  wins->dialog.id = FE_DLG_XTD_LIMIT;
  if (hdr->status == FE_ST_NAVIGATION) hdr->prevStatus = FE_ST_NAVIGATION;
  hdr->status = FE_ST_DIALOG;
  wins->dialog.mode = 6;
  wins->dialog.word5 = 0;
  wins->dialog.word4 = 0;
  const uint32_t unit = fe_PCONST_GetMDistUnit(hdr->constDB);
  gUnitCode = unit == 4 ? 17 : unit == 3 ? 18 : 16;
  gLow = ToUnit(kNmLow, unit);
  gHigh = ToUnit(kNmHigh, unit);
  gValue = ToUnit(fe_PXTDLMT_GetXTDLimValue(xtd), unit);
  // Written as a negated comparison so that a stored value that is not a number also becomes the
  // lower limit; a plain "less than" would let it through.
  if (!(gValue >= gLow)) gValue = gLow;
  if (gValue > gHigh) gValue = gHigh;
  FormatField();
  gCursor = 0;
  MM_TRY(mm_OpenWindow(&XTDLmtWD.win, 167, 87));
  return DrawXtd();
}

// Moves 1 and 2 raise and lower the digit under the cursor, moves 3 and 4 take the cursor left and
// right. The step is added to the whole value and then limited: from 0.50 with the cursor on the
// first decimal, move 1 gives 0.60, while on the whole digit it gives 1.50, cut to 0.90 when the
// unit is nautical miles.
QMX_Status mm_XTDLimitMove(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  if (!IsShown(&XTDLmtWD)) return QMX_SUCCESS;
  const int32_t move = wins->dialog.moveDir;
  const int32_t length = static_cast<int32_t>(std::strlen(gText));
  if (move == 1 || move == 2) {
    // The whole part may have one digit (up to 1.67 km).
    double v = gValue + (move == 1 ? DigitStep(gCursor) : -DigitStep(gCursor));
    if (v < gLow) v = gLow;
    if (v > gHigh) v = gHigh;
    gValue = v;
    FormatField();
  } else if (move == 3 || move == 4) {
    int32_t c = gCursor + (move == 3 ? -1 : 1);
    // Steps over the decimal point: from position 0 to the right, 1 is the point and the cursor
    // lands on 2, and from 2 to the left it lands on 0. A step beyond either end leaves the cursor
    // where it was.
    if (c >= 0 && c < length && gText[c] == '.') c += move == 3 ? -1 : 1;
    if (c >= 0 && c < length) gCursor = c;
    wins->dialog.word5 = gCursor;
  } else {
    return MM_UNKNOWN_MOVE;
  }
  return DrawXtd();
}

// Closes the window and returns to where it was opened: to navigation with the saved dialog
// fields, or to the alarm on/off choice. mm_XTDLimitConfirm ends through here too, after storing
// its value.
QMX_Status mm_XTDLimitAbort(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  FeCtxHeader *hdr = fe_CtxHeader(ctx);
  // Without the dialog on screen there is nothing to go back to.
  if (!IsShown(&XTDLmtWD)) return mm_LeaveOneLevel(ctx);
  MM_TRY(mm_CloseWindow(&XTDLmtWD.win));
  if (OldStat == FE_ST_NAVIGATION) {
    wins->dialog.id = OldDialog.id;
    wins->dialog.mode = OldDialog.mode;
    wins->dialog.word4 = OldDialog.word4;
    hdr->status = FE_ST_NAVIGATION;
    return QMX_SUCCESS;
  }
  wins->dialog.id = FE_DLG_XTD_ALARM;
  // Read from the database at this moment, so after a confirm the highlight shows the limit as
  // switched on. The stored value 2 selects element 0, any other element 1.
  const uint32_t on = fe_PXTDLMT_GetXTDLimOnOff(fe_PCONST_GetXTDLimPtr(hdr->constDB));
  const int32_t element = on == 2 ? 0 : 1;
  MM_TRY(mm_SetListElem(&XTDOnOffWD, element));
  return mm_MENU_DrawHilightBorder(57, element, 1);
}

QMX_Status mm_XTDLimitConfirm(FrontEndDB *ctx)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  if (!IsShown(&XTDLmtWD)) return mm_LeaveOneLevel(ctx);
  CDBXTDLimit *xtd = fe_PCONST_GetXTDLimPtr(hdr->constDB);
  // The limit is taken from the text, so what is stored is what was shown. An upper limit of
  // 1.6668 km reads "1.67", which converts back to about 0.902 NM and is cut to 0.9 below.
  double nm = FromUnit(ut_atof(gText), fe_PCONST_GetMDistUnit(hdr->constDB));
  // The two-decimal text may round just outside the limits.
  if (nm < kNmLow) nm = kNmLow;
  if (nm > kNmHigh) nm = kNmHigh;
  fe_PXTDLIM_SetXTDLimON(xtd);
  fe_PXTDLIM_SetXTDLimValue(xtd, nm);
  MM_TRY(fe_SetXTEAlarmVal(nm, 1));
  return mm_XTDLimitAbort(ctx);
}

// ---- Chart rotation ---------------------------------------------------------------------------

QMX_Status mm_EnableOrDisableRotationMode(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  // Must come before mm_RotationModeSet: that function takes a rotation that is still on as a
  // request to switch it off, and would return without opening the range window.
  fe_PROTMODE_SetRotationOFF(fe_PCONST_GetRotModePtr(fe_CtxHeader(ctx)->constDB));
  int32_t element = 0;
  MM_TRY(mm_GetListElem(&SetupDisplaychartrotWD, &element));
  if (element == 0) return mm_RotationModeSet(ctx);
  MM_TRY(fe_StopChartRotation(ctx));
  MM_TRY(WN_TLSetTextCode(mm_Window(&SetupDisplayWD), 5, 12, &scrfull));
  MM_TRY(mm_MENU_DrawHilightBorder(1, 5, 1));
  MM_TRY(mm_MENU_DrawHilightBorder(10, element, 0));
  wins->dialog.id = FE_DLG_DISPLAY_PAGE;
  wins->dialog.subState = FE_DLG_DISPLAY_MODE;
  return QMX_SUCCESS;
}

// Acts as a toggle. A rotation that is on is stopped and no window opens; otherwise the range
// window is opened, and rotation starts when that window is left through EndRotation.
QMX_Status mm_RotationModeSet(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  CDBRotMode *rot = fe_PCONST_GetRotModePtr(fe_CtxHeader(ctx)->constDB);
  if (fe_PROTMODE_GetRotationOn(rot) == 2) {
    fe_PROTMODE_SetRotationOFF(rot);
    return fe_StopChartRotation(ctx);
  }
  if (!gRotBuilt) {
    // As high as the range digits.
    const int32_t h = gr_GetFontHeight(8) + 4;
    // The height has to be settled before Build creates the window from the spec, and so is worked
    // out once. A font height of 18 gives 22; one of 14 would give 18 and is raised to 20.
    RotRangeWD.spec.h = h > 20 ? h : 20;
  }
  MM_TRY(Build(&RotRangeWD, &gRotBuilt));
  MM_TRY(mm_OpenWindow(&RotRangeWD.win, kRotRangeX, kRotRangeY));
  MM_TRY(ShowRange(ctx));
  wins->dialog.word5 = 0;
  wins->dialog.id = FE_DLG_ROTATION_MODE;
  wins->dialog.mode = 7;
  wins->dialog.word4 = 0;
  return QMX_SUCCESS;
}

QMX_Status mm_RotationModeMove(FrontEndDB *ctx)
{
  if (!IsShown(&RotRangeWD)) return QMX_SUCCESS;
  CDBRotMode *rot = fe_PCONST_GetRotModePtr(fe_CtxHeader(ctx)->constDB);
  double range = fe_PROTMODE_GetUserRange(rot);
  const int32_t move = fe_CtxWindows(ctx)->dialog.moveDir;
  if (move == 2) {
    if (range <= 0.125) return QMX_SUCCESS;
    range /= 2.0;
  } else if (move == 1) {
    if (range >= 64.0) return QMX_SUCCESS;
    range *= 2.0;
  } else {
    return QMX_SUCCESS;
  }
  // Stored at each key press, not at the confirm. This is why mm_RotationModeAbort keeps the
  // changed range as well.
  fe_PROTMODE_SetUserRange(rot, range);
  return ShowRange(ctx);
}

QMX_Status mm_RotationModeConfirm(FrontEndDB *ctx)
{
  return IsShown(&RotRangeWD) ? EndRotation(ctx, true) : mm_LeaveOneLevel(ctx);
}

// Leaving the range window switches rotation on just as ENTER does, only
// without asking for a backup.
QMX_Status mm_RotationModeAbort(FrontEndDB *ctx)
{
  return IsShown(&RotRangeWD) ? EndRotation(ctx, false) : mm_LeaveOneLevel(ctx);
}

// Returns from the range window to the Display page. Element 5 is selected again and word5 is set
// to the same 5, so that the page and the dialog state agree about the current item.
QMX_Status mm_HideRotationMode(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  MM_TRY(mm_CloseWindow(&RotRangeWD.win));
  wins->dialog.mode = 2;
  ToolkitWindow *page = mm_Window(&SetupDisplayWD);
  MM_TRY(WN_TXSetElem(page, 0, 5, &scrfull));
  MM_TRY(WN_TXSelect(page, 0, 1, &scrfull));
  MM_TRY(WN_TLSetTextCode(page, 5, 12, &scrfull));
  MM_TRY(mm_MENU_DrawHilightBorder(1, 5, 1));
  MM_TRY(mm_MENU_DrawHilightBorder(10, 0, 0));
  wins->dialog.word4 = 0;
  wins->dialog.word5 = 5;
  wins->dialog.id = FE_DLG_DISPLAY_PAGE;
  wins->dialog.subState = FE_DLG_DISPLAY_MODE;
  return QMX_SUCCESS;
}

// ---- Ship icons -------------------------------------------------------------------------------

QMX_Status mm_DisplayShipIcons(FrontEndDB *ctx)
{
  for (int32_t i = 0; i < 4; ++i) {
    COL_ChangeBitmapColor(Icon(i), Work(), kIconPixels, 15, 7);
    MM_TRY(DrawIcon(6, 10 + i, 24 * i));
    MM_TRY(DrawIcon(5, kWorkImage, 24 * i));
  }
  const uint8_t icon = fe_PCONST_GetShipIcon(fe_CtxHeader(ctx)->constDB);
  // A stored number above 2 counts as icon 3, the same reading as in mm_ShipIconMoveOptEvent.
  return mm_SelectShipIcon(icon <= 2 ? icon : 3, 1, 0);
}

// Draws one icon in its selected or unselected colours, with a frame on request. An icon number
// outside 0 to 3 is taken as 3. The frame uses the current drawing colour, which the selected
// branch sets to red and the other branch leaves alone.
QMX_Status mm_SelectShipIcon(int32_t a, int32_t selected, int32_t frame)
{
  if (a < 0 || a > 3) a = 3;
  uint8_t *work = Work();
  ToolkitWindow *w = IconWin();
  if (selected) {
    COL_ChangeBitmapColor(Icon(a), work, kIconPixels, 11, 9);
    // The second colour change works on the result of the first, in place. Starting from Icon(a)
    // again would lose the first change.
    COL_ChangeBitmapColor(work, work, kIconPixels, 0, 7);
    MM_TRY(DrawIcon(5, kWorkImage, 24 * a));
    MM_TRY(Colour(w, WDA_DRAW, kRed));
  } else {
    COL_ChangeBitmapColor(Icon(a), work, kIconPixels, 15, 7);
    MM_TRY(DrawIcon(6, 10 + a, 24 * a));
    MM_TRY(DrawIcon(5, kWorkImage, 24 * a));
  }
  if (frame) {
    // Two rectangles one pixel apart make a frame two pixels thick. For icon 2 they start at y 48
    // and 49.
    const RectRecord outer = {0, 24 * a, 23, 24}, inner = {1, 24 * a + 1, 21, 22};
    MM_TRY(WN_DADrawHollowRect(w, 0, &outer, &scrfull));
    MM_TRY(WN_DADrawHollowRect(w, 0, &inner, &scrfull));
  }
  return WN_DARefresh(w, 0, &scrfull);
}

// Takes the frame and selection off the stored icon, steps to the next or previous one with
// wrap-around (3 to 0 and 0 to 3), stores it and draws it selected and framed. Any other move
// draws the same icon again.
QMX_Status mm_ShipIconMoveOptEvent(FrontEndDB *ctx)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  uint8_t stored = fe_PCONST_GetShipIcon(hdr->constDB);
  int32_t icon = stored <= 2 ? stored : 3;
  // The unselected icon drawn again covers the frame around it.
  MM_TRY(Colour(IconWin(), WDA_DRAW, kWhite));
  const RectRecord outer = {0, 24 * icon, 23, 24}, inner = {1, 24 * icon + 1, 21, 22};
  MM_TRY(WN_DADrawHollowRect(IconWin(), 0, &outer, &scrfull));
  MM_TRY(WN_DADrawHollowRect(IconWin(), 0, &inner, &scrfull));
  MM_TRY(mm_SelectShipIcon(icon, 0, 0));
  // Asked once and kept, so that cancelling the ship cursor before the change and placing it after
  // the change go together, even if the fix state changes in between.
  const bool fix = fe_HasFix(ctx);
  if (fix) MM_TRY(fe_CancelShipCursor(ctx));
  const int32_t move = fe_CtxWindows(ctx)->dialog.moveDir;
  if (move == 1)
    icon = icon == 3 ? 0 : icon + 1;
  else if (move == 2)
    icon = icon == 0 ? 3 : icon - 1;
  fe_PCONST_SetShipIcon(hdr->constDB, static_cast<uint8_t>(icon));
  MM_TRY(mm_SelectShipIcon(icon, 1, 1));
  if (fix) MM_TRY(fe_PlaceShipCursor(ctx));
  return QMX_SUCCESS;
}

// ---- Filter value dialogs ---------------------------------------------------------------------

// No operation opens the two filter value dialogs; their cursor keys change
// nothing.
QMX_Status mm_FilterMove(FrontEndDB *ctx)
{
  const int32_t move = fe_CtxWindows(ctx)->dialog.moveDir;
  return move >= 1 && move <= 4 ? QMX_SUCCESS : MM_UNKNOWN_MOVE;
}
