// The route information page: the leg table window, its paging and
// selection, the boat speed and fuel-per-hour fields, and the dialog
// handlers of the route menu's information page.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/task/fe_dialog_ids.h"
#include "frontend/settings/fe_main.h"
#include "gui/gui.h"
#include "userdata/windows/mk_window.h"
#include "userdata/routes/ri_route_info.h"
#include "userdata/routes/rt_route.h"
#include "userdata/ud_upcalls.h"
#include "userdata/ud_menu_services.h"
#include "userdata/ud_status_services.h"

// Draws and steers the table of route legs together with its boat speed and fuel fields.
// fd_DrawRouteInfo fills RouteInfo, fe_ShowRouteInfoPage1 opens the windows, and
// fe_PrintRouteInfoPage1 paints one page from InfoPage and SelectEle, both counted from 0, with -1
// for no selected row. The move and confirm handlers change this state and dialog.id, then redraw.
// Drawing reads dialog.id for the column layout and the unit highlight, so it has to be set before
// a redraw. A confirmed speed, fuel value or unit goes into the settings, and Recompute rebuilds
// the table from them.
int32_t InfoPage = 0, SelectEle = -1, CurrentScroll = 0, RtInfoWinOpen = 0, SpeedFlag = 0, PowerFlag = 0, CapacUnit = 1;

namespace {

// Leaves the calling function on a fatal status, skipping its remaining steps; a status that is
// not fatal is dropped and the work goes on.
#define RI_TRY(expr)                  \
  do {                                \
    const QMX_Status st_ = (expr);    \
    if (qmx_IsFatal(st_)) return st_; \
  } while (0)

constexpr int32_t kTableW = 477, kTableH = 176, kFieldH = 19, kFont = 2;
constexpr uint16_t kPaper = 0xFFFF, kInk = 0x0000, kBand = 0x87DF, kSelect = 0x000E, kEditing = 0xFFE0;
constexpr int32_t kSeparators[] = {55, 155, 255, 300, 335};
// Factors from knots to the speed shown for units 2 and 3; mm_InputSpeedConfirm divides by the
// same factors, so a value survives the round trip.
constexpr double kStatute = 1.1511900425, kKilometre = 1.8522700032;
// Indexed by speed unit - 1, each limit in its own unit. SpeedUnit keeps the index within 0 to 2.
constexpr double kSpeedLimit[] = {538.9, 619.9, 997.9};
constexpr double kFuelLimit = 999.9;
enum { kSpeedField = 0, kFuelField = 1 };

// The shown mark of these windows is kept by Show and Hide; the page and field drawing return
// early with success when it is clear.
MkDrawWindow gTable, gSpeed, gFuel, gMessage;
// Filled by StartEditing and drawn while SpeedFlag or PowerFlag is 1; otherwise DrawField takes
// the value from the settings.
char gEdit[2][8];    // the value being edited, "000.0"
int32_t gCursor[2];  // the edited character
int32_t gLook[2];    // caption looks

// The source strings carry their length in the first byte and the text after it. The copy is cut
// to size - 1 characters so the terminator fits, and a null string gives an empty text.
void Lang(int32_t id, char *out, size_t size, bool code = false)
{
  const uint8_t *s = code ? cl_GetCodeString(id) : cl_GetLangString(id);
  const size_t n = s == nullptr ? 0 : (s[0] < size ? s[0] : size - 1);
  if (n > 0) std::memcpy(out, s + 1, n);
  out[n] = '\0';
}

// The fallbacks of 12 and 7 keep the row and column sums usable when the font reports no size.
int32_t FontH() { return gr_GetFontHeight(kFont) > 0 ? gr_GetFontHeight(kFont) : 12; }
int32_t FontW() { return gr_GetFontWidth(kFont) > 0 ? gr_GetFontWidth(kFont) : 7; }

QMX_Status Fill(MkDrawWindow *w, int32_t x, int32_t y, int32_t width, int32_t height, uint16_t colour)
{
  ColorRecord c = {WDA_DRAW, colour};
  RI_TRY(WN_DASetColor(&w->win, 0, &c, &scrfull));
  const RectRecord r = {x, y, width, height};
  return WN_DADrawRectangle(&w->win, 0, &r, &scrfull);
}

// The print call takes no colour, so the draw colour has to be set on the window first.
QMX_Status Text(MkDrawWindow *w, int32_t x, int32_t y, const char *text, uint16_t colour)
{
  ColorRecord c = {WDA_DRAW, colour};
  RI_TRY(WN_DASetColor(&w->win, 0, &c, &scrfull));
  return mk_PrintOnDrawWindow(w, kFont, x, y, text);
}

// A position text set close: points and blanks take half a character, so
// a latitude and a longitude fit the position column side by side.
QMX_Status Tight(MkDrawWindow *w, int32_t x, int32_t y, const char *text, uint16_t colour)
{
  // With a character width of 7 a half step is 3, so "12.5" takes 7 + 7 + 3 + 7 = 24 pixels
  // instead of 28. Blanks move x without being printed.
  for (const char *c = text; *c != '\0'; ++c) {
    const char one[2] = {*c, '\0'};
    if (*c != ' ') RI_TRY(Text(w, x, y, one, colour));
    x += *c == '.' || *c == ' ' ? FontW() / 2 : FontW();
  }
  return QMX_SUCCESS;
}

QMX_Status Centred(MkDrawWindow *w, int32_t from, int32_t to, int32_t y, const char *text, uint16_t colour)
{
  const int32_t width = (int32_t)std::strlen(text) * FontW();
  return Text(w, from + (to - from - width) / 2, y, text, colour);
}

// Can be repeated: a window already shown is not opened again, and shown is set after the open
// went through, so a failed open is tried again by the next call.
QMX_Status Show(MkDrawWindow *w, int32_t width, int32_t height, int32_t x, int32_t y)
{
  RI_TRY(mk_MakeDrawWindow(w, width, height));
  if (!w->shown) RI_TRY(WN_WinOpen(&w->win, x, y, &scrfull));
  w->shown = 1;
  return QMX_SUCCESS;
}

QMX_Status Hide(MkDrawWindow *w)
{
  if (!w->shown) return QMX_SUCCESS;
  // Cleared before the close, so a close that fails is not repeated by the next Hide.
  w->shown = 0;
  return WN_WinClose(&w->win, -1, -1, &scrfull);
}

// ri_PageCount gives at least 1, so this is 0 even for a route without legs.
int32_t LastPage() { return ri_PageCount(RouteInfo.legs) - 1; }
// With 19 legs pages 0 and 1 have 8 rows and page 2 has 19 - 16 = 3; a page past the end has 0.
int32_t RowsOn(int32_t page)
{
  const int32_t rows = RouteInfo.legs - page * RI_LINES;
  return rows < 0 ? 0 : rows > RI_LINES ? RI_LINES : rows;
}
int32_t RowY(int32_t line) { return kTableH - 19 - (line + 3) * FontH() - 4 * line; }

// One leg row: its band and its texts.
QMX_Status DrawRow(FrontEndDB *ctx, int32_t line, bool selected)
{
  const int32_t leg = InfoPage * RI_LINES + line, y = RowY(line), h = FontH();
  const uint16_t back = selected ? kSelect : line % 2 == 1 ? kBand : kPaper, ink = selected ? kPaper : kInk;
  RI_TRY(Fill(&gTable, 0, y - 2, kTableW, h + 4, back));
  // The band has just painted over the column lines, so they are drawn again inside it.
  for (int32_t x : kSeparators) RI_TRY(Fill(&gTable, x, y - 2, 1, h + 4, kInk));
  // Lines past the last leg keep their band and separators but get no text, which also wipes what
  // a longer page left there.
  if (leg >= RouteInfo.legs) return QMX_SUCCESS;
  RouteInfoRowText t;
  RI_TRY(ri_RowTexts(&RouteInfo, leg, &t));
  RI_TRY(Text(&gTable, 5, y, t.name, ink));
  // The row layout follows dialog.id, as in DrawHeadings; both must see the same id or the texts
  // stand under the wrong headings.
  if (fe_CtxWindows(ctx)->dialog.id == FE_DLG_ROUTE_INFO_POSITIONS) {
    RI_TRY(Text(&gTable, 190, y, (std::string(t.latitude) + "      " + t.longitude).c_str(), ink));
    return Text(&gTable, 350, y, t.bearing, ink);
  }
  RI_TRY(Text(&gTable, 63, y, t.leg, ink));
  RI_TRY(Text(&gTable, 113, y, t.total, ink));
  RI_TRY(Text(&gTable, 159, y, t.legTime, ink));
  RI_TRY(Text(&gTable, 207, y, t.totalTime, ink));
  RI_TRY(Text(&gTable, 259, y, t.fuel, ink));
  RI_TRY(Text(&gTable, 303, y, t.bearing, ink));
  RI_TRY(Tight(&gTable, 338, y, t.latitude, ink));
  return Tight(&gTable, 408, y, t.longitude, ink);
}

QMX_Status DrawHeadings(FrontEndDB *ctx)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  // With a font height of 12 the two heading lines are at 161 and 147 and the rule at 143, above
  // the band of row 0, which ends at 135.
  const int32_t h = FontH(), y1 = kTableH - 3 - h, y2 = y1 - h - 2, line = y2 - 4;
  char a[32], b[32], c[32];
  const bool positions = fe_CtxWindows(ctx)->dialog.id == FE_DLG_ROUTE_INFO_POSITIONS;
  Lang(22, a, sizeof a, true);
  RI_TRY(Text(&gTable, 5, y1, a, kInk));
  Lang(779, a, sizeof a);
  RI_TRY(Text(&gTable, 5, y2, a, kInk));
  Lang(52, a, sizeof a, true);
  RI_TRY(Text(&gTable, positions ? 350 : 303, y1, a, kInk));
  Lang(fe_PCONST_GetAngleMode(hdr->constDB) == 1 ? 418 : 36, a, sizeof a);
  RI_TRY(Text(&gTable, positions ? 350 : 303, y2, a, kInk));
  if (positions) {
    Lang(783, a, sizeof a);
    RI_TRY(Text(&gTable, 190, y1, a, kInk));
    Lang(356, a, sizeof a);
    RI_TRY(Text(&gTable, 190, y2, a, kInk));
    Lang(357, a, sizeof a);
    RI_TRY(Text(&gTable, 270, y2, a, kInk));
  } else {
    const uint32_t unit = fe_PCONST_GetMDistUnit(hdr->constDB);
    Lang(552, a, sizeof a);
    Lang(unit == 3 ? 18 : unit == 4 ? 17 : 16, b, sizeof b, true);
    RI_TRY(Text(&gTable, 63, y1, (std::string(a) + " " + b).c_str(), kInk));
    Lang(780, a, sizeof a);
    Lang(781, b, sizeof b);
    // Cut to the column: seven characters of width 7 from 63 end at 112, just before the total
    // heading at 113.
    std::snprintf(c, sizeof c, "%.7s", a);
    RI_TRY(Text(&gTable, 63, y2, c, kInk));
    RI_TRY(Text(&gTable, 159, y2, c, kInk));
    std::snprintf(c, sizeof c, "%.6s", b);
    RI_TRY(Text(&gTable, 113, y2, c, kInk));
    RI_TRY(Text(&gTable, 207, y2, c, kInk));
    Lang(40, a, sizeof a);
    RI_TRY(Centred(&gTable, 155, 255, y1, a, kInk));
    Lang(84, a, sizeof a);
    RI_TRY(Text(&gTable, 257, y1, a, kInk));
    Lang(fe_PCONST_GetFluidUnit(hdr->constDB) == 2 ? 750 : 774, a, sizeof a);
    RI_TRY(Text(&gTable, 257, y2, a, kInk));
    Lang(782, a, sizeof a);
    RI_TRY(Centred(&gTable, 335, 480, y1, a, kInk));
  }
  for (int32_t x : kSeparators) RI_TRY(Fill(&gTable, x, line, 1, kTableH - line, kInk));
  return Fill(&gTable, 0, line, kTableW, 1, kInk);
}

// ---- the fields ----------------------------------------------------------------------------

uint32_t SpeedUnit(FrontEndDB *ctx)
{
  // A stored unit outside 1 to 3 counts as 1, knots, which keeps the limit lookup and the
  // conversion valid.
  const uint32_t u = fe_PCONST_GetSpeedUnit(fe_CtxHeader(ctx)->constDB);
  return u >= 1 && u <= 3 ? u : 1;
}

double SpeedShown(FrontEndDB *ctx)
{
  const double kn = fe_PCONST_GetBoatSpeed(fe_CtxHeader(ctx)->constDB);
  const uint32_t u = SpeedUnit(ctx);
  return u == 2 ? kn * kStatute : u == 3 ? kn * kKilometre : kn;
}

void ValueText(double v, double limit, char *out)
{
  // Written as a negated test so that a NaN also becomes 0.
  if (!(v >= 0.0)) v = 0.0;
  if (v > limit) v = limit;
  // Five characters with leading zeros, 7.5 giving "007.5". The limits stay below 1000, so the
  // width holds and EditDigit finds the point at index 3.
  std::snprintf(out, 8, "%05.1f", v);
}

QMX_Status DrawField(FrontEndDB *ctx, int32_t field)
{
  MkDrawWindow *w = field == kSpeedField ? &gSpeed : &gFuel;
  if (!w->shown) return QMX_SUCCESS;
  RI_TRY(WN_DAClearAll(&w->win, 0, &scrfull));
  char caption[32], value[8], unit[16];
  Lang(field == kSpeedField ? 746 : 761, caption, sizeof caption);
  const int32_t look = gLook[field];
  const int32_t boxW = 11 * FontW();
  RI_TRY(Fill(w, 2, 1, boxW, kFieldH - 2, look == 1 ? kSelect : look == 2 ? kEditing : kPaper));
  RI_TRY(Text(w, 6, 4, caption, look == 1 ? kPaper : kInk));
  // While editing, the typed text is shown in place of the stored value, so the flag must be
  // cleared before a redraw that should show the settings.
  const bool editing = field == kSpeedField ? SpeedFlag == 1 : PowerFlag == 1;
  if (editing)
    std::memcpy(value, gEdit[field], sizeof value);
  else if (field == kSpeedField)
    ValueText(SpeedShown(ctx), kSpeedLimit[SpeedUnit(ctx) - 1], value);
  else
    ValueText(fe_PCONST_GetEnginePower(fe_CtxHeader(ctx)->constDB), kFuelLimit, value);
  const int32_t vx = boxW + 12;
  // Drawn before the value, since the cursor block would otherwise cover the digit. With a width
  // of 7 the value starts at 89, and cursor 2 puts the block at 102.
  if (editing) RI_TRY(Fill(w, vx + gCursor[field] * FontW() - 1, 1, FontW() + 1, kFieldH - 2, kEditing));
  RI_TRY(Text(w, vx, 4, value, kInk));
  if (field == kSpeedField) {
    const uint32_t u = SpeedUnit(ctx);
    Lang(u == 2 ? 21 : u == 3 ? 20 : 19, unit, sizeof unit, true);
    RI_TRY(Text(w, vx + 7 * FontW(), 4, unit, kInk));
  } else {
    Lang(CapacUnit == 2 ? 49 : 55, unit, sizeof unit, true);
    const int32_t ux = vx + 7 * FontW();
    // The unit box is highlighted by dialog.id alone, not by gLook, so moving onto it needs just
    // the new id and a redraw.
    const bool onUnit = fe_CtxWindows(ctx)->dialog.id == FE_DLG_ROUTE_INFO_CAPACITY;
    ColorRecord c = {WDA_DRAW, kInk};
    RI_TRY(WN_DASetColor(&w->win, 0, &c, &scrfull));
    if (onUnit) RI_TRY(Fill(w, ux, 2, 27, 15, kSelect));
    const RectRecord box = {ux, 2, 27, 15};
    RI_TRY(WN_DADrawHollowRect(&w->win, 0, &box, &scrfull));
    RI_TRY(Text(w, ux + 3, 4, unit, onUnit ? kPaper : kInk));
  }
  return WN_WinRefresh(&w->win, 1, &scrfull);
}

// Up and down change the digit under the cursor, left and right move it
// (the point is stepped over).
void EditDigit(int32_t field, int32_t move)
{
  char *s = gEdit[field];
  int32_t &at = gCursor[field];
  // In "000.0" the cursor runs over 0, 1, 2 and 4: right from 2 adds 2 and left from 4 takes 2,
  // because index 3 is the point. Digits wrap without a carry, 9 up to 0 and 0 down to 9. The
  // limit is not checked here but on confirming.
  const int32_t n = (int32_t)std::strlen(s);
  if (move == 3 && at > 0)
    at -= s[at - 1] == '.' ? 2 : 1;
  else if (move == 4 && at < n - 1)
    at += s[at + 1] == '.' ? 2 : 1;
  else if ((move == 1 || move == 2) && s[at] >= '0' && s[at] <= '9')
    s[at] = (char)('0' + (s[at] - '0' + (move == 1 ? 1 : 9)) % 10);
}

QMX_Status StartEditing(FrontEndDB *ctx, int32_t field, double shown, double limit)
{
  (field == kSpeedField ? SpeedFlag : PowerFlag) = 1;
  ValueText(shown, limit, gEdit[field]);
  gCursor[field] = 0;
  gLook[field] = 2;
  return DrawField(ctx, field);
}

QMX_Status FocusField(FrontEndDB *ctx, int32_t field, int32_t dialog)
{
  // The row is unmarked while dialog.id still names the list, because DrawRow picks its columns by
  // that id; SelectEle is dropped afterwards, as it says which row to repaint.
  RI_TRY(fe_RINFO1_SetFocusOnMnuLstItem(SelectEle, 1));
  SelectEle = -1;
  gLook[kSpeedField] = field == kSpeedField ? 1 : 0;
  gLook[kFuelField] = field == kFuelField ? 1 : 0;
  fe_CtxWindows(ctx)->dialog.id = dialog;
  RI_TRY(DrawField(ctx, kSpeedField));
  return DrawField(ctx, kFuelField);
}

QMX_Status Recompute(FrontEndDB *ctx)
{
  RI_TRY(fd_SUB_GetRouteInfo(ctx, &RouteInfo));
  // Keeps the page in range in case the rebuilt table has fewer pages.
  if (InfoPage > LastPage()) InfoPage = LastPage();
  return fe_PrintRouteInfoPage1(ctx, InfoPage);
}

QMX_Status BackToList(FrontEndDB *ctx)
{
  gLook[kSpeedField] = gLook[kFuelField] = 0;
  fe_CtxWindows(ctx)->dialog.id = FE_DLG_ROUTE_INFO;
  InfoPage = LastPage();
  SelectEle = RowsOn(InfoPage) - 1;
  RI_TRY(fe_PrintRouteInfoPage1(ctx, InfoPage));
  return fe_UpdateSpeedFuel(ctx);
}

QMX_Status ToMenu(FrontEndDB *ctx)
{
  gLook[kSpeedField] = gLook[kFuelField] = 0;
  // The fields are redrawn plain before the focus is handed over, so no caption stays marked.
  RI_TRY(fe_UpdateSpeedFuel(ctx));
  return fe_RTM_SetFocus(ctx, 5);
}

}  // namespace

// ---- the page --------------------------------------------------------------------------------

QMX_Status fd_DrawRouteInfo(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  RI_TRY(fd_SUB_GetRouteInfo(ctx, &RouteInfo));
  InfoPage = 0;
  SelectEle = -1;
  // Without legs a message window replaces the table, and subState 9 instead of 8 records which of
  // the two is up.
  if (RouteInfo.legs == 0) {
    RI_TRY(Show(&gMessage, 240, 18, 0, 178));
    RI_TRY(WN_DAClearAll(&gMessage.win, 0, &scrfull));
    char text[40];
    Lang(87, text, sizeof text);
    RI_TRY(Text(&gMessage, 6, 3, text, kInk));
    RI_TRY(WN_WinRefresh(&gMessage.win, 1, &scrfull));
    wins->dialog.subState = 9;
    return QMX_SUCCESS;
  }
  wins->dialog.subState = 8;
  return fe_ShowRouteInfoPage1(ctx, 0);
}

QMX_Status fe_ShowRouteInfoPage1(FrontEndDB *ctx, int32_t page)
{
  if (!RtInfoWinOpen) {
    RI_TRY(Show(&gTable, kTableW, kTableH, 0, 19));
    RI_TRY(Show(&gSpeed, 240, kFieldH, 0, 0));
    RI_TRY(Show(&gFuel, 239, kFieldH, 241, 0));
    // Set after all three windows are open; if one fails, the next call runs the sequence again
    // and Show passes over those already open.
    RtInfoWinOpen = 1;
  }
  return fe_PrintRouteInfoPage1(ctx, page);
}

QMX_Status fe_PrintRouteInfoPage1(FrontEndDB *ctx, int32_t page)
{
  // Set before the shown test, so the page is remembered even with the table closed. The page is
  // not checked here: callers pass 0 to LastPage.
  InfoPage = page;
  if (!gTable.shown) return QMX_SUCCESS;
  RI_TRY(WN_DAClearAll(&gTable.win, 0, &scrfull));
  RI_TRY(DrawHeadings(ctx));
  for (int32_t line = 0; line < RI_LINES; ++line) RI_TRY(DrawRow(ctx, line, line == SelectEle));
  RI_TRY(WN_WinRefresh(&gTable.win, 1, &scrfull));
  return fe_UpdateSpeedFuel(ctx);
}

QMX_Status fe_RINFO1_SetFocusOnMnuLstItem(int32_t line, int32_t focus)
{
  // A line of -1, no selection, is accepted and does nothing, so callers can unmark SelectEle
  // without testing it.
  if (line < 0 || line >= RI_LINES || !gTable.shown) return QMX_SUCCESS;
  // focus 0 marks the row and any other value unmarks it, the reverse of what the parameter name
  // suggests.
  RI_TRY(DrawRow(fe_GetFrontendDB(), line, focus == 0));
  return WN_WinRefresh(&gTable.win, 1, &scrfull);
}

QMX_Status fe_RINFO1_KeyDownEvent(FrontEndDB *ctx)
{
  if (SelectEle + 1 < RowsOn(InfoPage)) {
    RI_TRY(fe_RINFO1_SetFocusOnMnuLstItem(SelectEle, 1));
    ++SelectEle;
    return fe_RINFO1_SetFocusOnMnuLstItem(SelectEle, 0);
  }
  if (InfoPage < LastPage()) {
    SelectEle = 0;
    return fe_PrintRouteInfoPage1(ctx, InfoPage + 1);
  }
  return FocusField(ctx, kSpeedField, FE_DLG_ROUTE_INFO_SPEED);
}

QMX_Status fd_RouteInfoMoveOptEvent(FrontEndDB *ctx)
{
  const FeCtxWindows *wins = fe_CtxWindows(ctx);
  switch (wins->dialog.moveDir) {
  case 1:
    if (SelectEle > 0) {
      RI_TRY(fe_RINFO1_SetFocusOnMnuLstItem(SelectEle, 1));
      --SelectEle;
      return fe_RINFO1_SetFocusOnMnuLstItem(SelectEle, 0);
    }
    if (InfoPage > 0) {
      // A page before another one is full, so its last row is RI_LINES - 1.
      SelectEle = RI_LINES - 1;
      return fe_PrintRouteInfoPage1(ctx, InfoPage - 1);
    }
    SelectEle = -1;
    RI_TRY(fe_RTM_SetFocus(ctx, 5));
    return fe_PrintRouteInfoPage1(ctx, 0);
  case 2: return fe_RINFO1_KeyDownEvent(ctx);
  case 5:
  case 6: {
    const int32_t pages = LastPage() + 1;
    SelectEle = 0;
    // Paging wraps round: with 3 pages, forward from 2 gives 0 and back from 0 gives (0 + 2) % 3 =
    // 2. Adding pages - 1 rather than subtracting 1 keeps the remainder from going negative.
    return fe_PrintRouteInfoPage1(ctx, (InfoPage + (wins->dialog.moveDir == 5 ? 1 : pages - 1)) % pages);
  }
  default: return QMX_SUCCESS;
  }
}

QMX_Status fd_GetWayPoint(FrontEndDB *ctx, int32_t *index)
{
  const FeCtxWindows *wins = fe_CtxWindows(ctx);
  const int32_t line = SelectEle < 0 ? 0 : SelectEle;
  const int32_t k = wins->dialog.id == FE_DLG_ROUTE_INFO_POSITIONS ? 1
                    : wins->dialog.id == FE_DLG_ROUTE_INFO_LIST3   ? 2
                    : wins->dialog.id == FE_DLG_ROUTE_INFO_LIST4   ? 3
                                                                   : 0;
  *index = line + (InfoPage - k * ri_PageCount(RouteInfo.legs)) * RI_LINES + 1;
  return QMX_SUCCESS;
}

QMX_Status fd_RouteInfoClearOptEvent(FrontEndDB *ctx)
{
  int32_t index = 0;
  RI_TRY(fd_GetWayPoint(ctx, &index));
  RI_TRY(fe_ClearSelectedWaypoint(ctx, index));
  return ud_CloseDialogMenu(ctx, 1);
}

QMX_Status fe_rtInfo_RemoveFocus(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  if (wins->dialog.id == FE_DLG_ROUTE_INFO || wins->dialog.id == FE_DLG_ROUTE_INFO_POSITIONS) {
    // Repainted before dialog.id changes, so that the row keeps the columns of the list it belongs
    // to.
    RI_TRY(fe_RINFO1_SetFocusOnMnuLstItem(SelectEle, 1));
    SelectEle = -1;
  }
  wins->dialog.id = FE_DLG_MENU_BAR;
  return QMX_SUCCESS;
}

QMX_Status fe_rtInfo_SetFocus(FrontEndDB *ctx)
{
  SelectEle = 0;
  // Returns to the leg list layout even if the position list was showing, so the whole page with
  // its headings is printed, not just one row.
  fe_CtxWindows(ctx)->dialog.id = FE_DLG_ROUTE_INFO;
  return fe_PrintRouteInfoPage1(ctx, InfoPage);
}

QMX_Status fe_HideRouteInfoPage(FrontEndDB *)
{
  RI_TRY(Hide(&gTable));
  RI_TRY(Hide(&gSpeed));
  RI_TRY(Hide(&gFuel));
  RI_TRY(Hide(&gMessage));
  InfoPage = 0;
  SelectEle = -1;
  CurrentScroll = 0;
  SpeedFlag = PowerFlag = 0;
  gLook[kSpeedField] = gLook[kFuelField] = 0;
  // Has to go back to 0 with the windows closed; otherwise fe_ShowRouteInfoPage1 would skip
  // opening them and the printing would return without drawing.
  RtInfoWinOpen = 0;
  return QMX_SUCCESS;
}

QMX_Status fd_RouteInfoLeaveEvent(FrontEndDB *ctx)
{
  if (RecallOpenFlag == 1) RI_TRY(mm_CloseRecallWindow(ctx));
  return fe_HideRouteInfoPage(ctx);
}

// ---- speed and fuel fields ------------------------------------------------------------------

QMX_Status fe_UpdateSpeedFuel(FrontEndDB *ctx)
{
  RI_TRY(DrawField(ctx, kSpeedField));
  return DrawField(ctx, kFuelField);
}

QMX_Status mm_DrawLabel(int32_t field, int32_t look)
{
  // field indexes gLook, so other values are turned away before the write.
  if (field != kSpeedField && field != kFuelField) return QMX_SUCCESS;
  gLook[field] = look;
  return DrawField(fe_GetFrontendDB(), field);
}

QMX_Status mm_ShowInputSpeed(FrontEndDB *ctx) { return DrawField(ctx, kSpeedField); }
QMX_Status mm_HideInputSpeed(void) { return Hide(&gSpeed); }
QMX_Status mm_ShowInputPower1(FrontEndDB *ctx)
{
  // Takes the unit from the settings again, which drops a choice made in the unit box but not
  // confirmed.
  CapacUnit = fe_PCONST_GetFluidUnit(fe_CtxHeader(ctx)->constDB) == 2 ? 2 : 1;
  return DrawField(ctx, kFuelField);
}

QMX_Status mm_InputSpeedMove(FrontEndDB *ctx)
{
  const int32_t move = fe_CtxWindows(ctx)->dialog.moveDir;
  // While a value is edited, the moves belong to the digits and the focus cannot leave the field.
  if (SpeedFlag == 1) {
    EditDigit(kSpeedField, move);
    return DrawField(ctx, kSpeedField);
  }
  if (move == 1) return BackToList(ctx);
  if (move == 2) return ToMenu(ctx);
  if (move == 4) return FocusField(ctx, kFuelField, FE_DLG_ROUTE_INFO_FUEL);
  return QMX_SUCCESS;
}

QMX_Status mm_InputSpeedConfirm(FrontEndDB *ctx)
{
  const uint32_t unit = SpeedUnit(ctx);
  // The first confirm opens the editor on the shown value; the next one stores it.
  if (SpeedFlag != 1) return StartEditing(ctx, kSpeedField, SpeedShown(ctx), kSpeedLimit[unit - 1]);
  double v = std::strtod(gEdit[kSpeedField], nullptr);
  // The text holds just digits and a point, so there is no negative value to catch. The limit
  // applies in the shown unit, before the conversion: in unit 2, "700.0" becomes 619.9 and is
  // stored as about 538.5 knots.
  if (v > kSpeedLimit[unit - 1]) v = kSpeedLimit[unit - 1];
  const double knots = unit == 2 ? v / kStatute : unit == 3 ? v / kKilometre : v;
  fe_PCONST_SetBoatSpeed(fe_CtxHeader(ctx)->constDB, knots);
  // Cleared before Recompute, whose redraw would otherwise still show the editor text.
  SpeedFlag = 0;
  RI_TRY(fe_FlashBackup(FE_BKP_SETTINGS));
  RI_TRY(Recompute(ctx));
  return FocusField(ctx, kFuelField, FE_DLG_ROUTE_INFO_FUEL);
}

QMX_Status mm_InputSpeedAbort(FrontEndDB *ctx)
{
  const bool editing = SpeedFlag == 1;
  // Clearing the flag is enough to discard the typed text, as DrawField then reads the settings.
  // Aborting an edit keeps the focus on the field; a second abort goes to the menu.
  SpeedFlag = 0;
  gLook[kSpeedField] = editing ? 1 : 0;
  RI_TRY(fe_ShowRouteInfoPage1(ctx, 0));
  return editing ? QMX_SUCCESS : ToMenu(ctx);
}

QMX_Status mm_InputPowerMove(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  const int32_t move = wins->dialog.moveDir;
  if (PowerFlag == 1) {
    EditDigit(kFuelField, move);
    return DrawField(ctx, kFuelField);
  }
  if (move == 1) return BackToList(ctx);
  if (move == 2) return ToMenu(ctx);
  if (move == 3) return FocusField(ctx, kSpeedField, FE_DLG_ROUTE_INFO_SPEED);
  if (move == 4) {
    wins->dialog.id = FE_DLG_ROUTE_INFO_CAPACITY;
    return DrawField(ctx, kFuelField);
  }
  return QMX_SUCCESS;
}

QMX_Status mm_InputCapacityMove(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  const int32_t move = wins->dialog.moveDir;
  // Sideways moves switch between the two units in CapacUnit; the setting is written on
  // confirming. Other moves return to the fuel value.
  if (move == 3 || move == 4) return mm_SetCapacityUnit(ctx, CapacUnit == 1 ? 2 : 1);
  wins->dialog.id = FE_DLG_ROUTE_INFO_FUEL;
  return DrawField(ctx, kFuelField);
}

QMX_Status mm_SetCapacityUnit(FrontEndDB *ctx, int32_t unit)
{
  CapacUnit = unit == 2 ? 2 : 1;
  return DrawField(ctx, kFuelField);
}

QMX_Status mm_InputCapacityConfirm(FrontEndDB *ctx)
{
  fe_PCONST_SetFluidUnit(fe_CtxHeader(ctx)->constDB, (uint32_t)CapacUnit);
  RI_TRY(fe_FlashBackup(FE_BKP_SETTINGS));
  RI_TRY(Recompute(ctx));
  fe_CtxWindows(ctx)->dialog.id = FE_DLG_ROUTE_INFO_FUEL;
  // Recompute drew the fields while dialog.id still named the unit box; this second drawing
  // removes its highlight.
  return fe_UpdateSpeedFuel(ctx);
}

QMX_Status mm_InputPowerConfirm(FrontEndDB *ctx)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  // The unit box shares this handler, so its confirm is sorted out before PowerFlag is looked at.
  if (fe_CtxWindows(ctx)->dialog.id == FE_DLG_ROUTE_INFO_CAPACITY) return mm_InputCapacityConfirm(ctx);
  if (PowerFlag != 1) return StartEditing(ctx, kFuelField, fe_PCONST_GetEnginePower(hdr->constDB), kFuelLimit);
  double v = std::strtod(gEdit[kFuelField], nullptr);
  if (v > kFuelLimit) v = kFuelLimit;
  fe_PCONST_SetEnginePower(hdr->constDB, v);
  // The unit is stored along with the value, so one switched in the unit box and left unconfirmed
  // takes effect here. The value itself is not converted.
  fe_PCONST_SetFluidUnit(hdr->constDB, (uint32_t)CapacUnit);
  PowerFlag = 0;
  gLook[kFuelField] = 1;
  RI_TRY(Recompute(ctx));
  RI_TRY(fe_UpdateSpeedFuel(ctx));
  // The backup comes last here, so a fatal status from the recomputing or drawing leaves the new
  // values in the settings without a backup.
  return fe_FlashBackup(FE_BKP_SETTINGS);
}

QMX_Status mm_InputPowerAbort(FrontEndDB *ctx)
{
  const bool editing = PowerFlag == 1;
  PowerFlag = 0;
  // As for the speed: an aborted edit leaves the caption focused and shows the stored value again,
  // and without an edit the focus goes to the menu.
  gLook[kFuelField] = editing ? 1 : 0;
  RI_TRY(fe_ShowRouteInfoPage1(ctx, 0));
  return editing ? QMX_SUCCESS : ToMenu(ctx);
}
