// The goto-nearest menu (dialog 4): a column of service icons above the
// menu bar, the label naming the selected service beside it, and the
// "other services" list (dialog 41) of premium charts.
#include <algorithm>
#include <cstring>

#include "frontend/task/fe_ctx_portdb.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/task/fe_dialog_ids.h"
#include "frontend/settings/fe_main.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/task/fe_types.h"
#include "gui/toolkit/wtk_lang.h"
#include "userdata/nearest/gn_services.h"
#include "userdata/windows/mk_window.h"
#include "userdata/ud_upcalls.h"

namespace {

// Eight rows of 26 make the tallest menu 208 high, which puts its window at y 214 - 208 = 6.
constexpr int32_t kRows = 8, kRowPitch = 26, kMenuX = 152, kMenuWidth = 28, kMenuBottom = 214;
constexpr int32_t kLabelX = 179, kLabelWidth = 130, kLabelHeight = 20, kMessageWidth = 220;
constexpr int32_t kOtherRows = 11, kOtherPitch = 18, kOtherWidth = 460, kOtherHeight = 205;
constexpr int32_t kOtherX = 10, kOtherY = 8;
constexpr uint16_t kPaper = 0xFFFF, kInk = 0x0000, kFrame = 0xF800, kDark = 0x0010;
constexpr int32_t kMessageNoDatabase = 109;
constexpr int32_t kFontDatabase = 13, kFontBuiltIn = 4;

// Each window is kept between openings and its shown flag decides whether Show opens or closes it,
// so the flag has to follow the real state.
MkDrawWindow gMenu, gLabel, gOther, gMessage;
// Stays 0 until the menu has first been opened with services; fe_GotoNearWindows takes 0 as
// nothing to show.
int32_t gMenuHeight = 0;
int32_t gOtherFirst = 0;  // first row of the other-services page shown

// Serves two decisions: which rows look for a database icon while other services are present, and
// whether the last menu row is a service of its own or the way into the longer list.
bool IsPremiumRow(int32_t key)
{
  return key == GN_KEY_PORT || key == GN_KEY_FUEL || key == GN_KEY_REPAIR || key == GN_KEY_FIRST_AID ||
         key == GN_KEY_28 || key == GN_KEY_TIDE || key == GN_KEY_CURRENT;
}

// The draw colour belongs to the draw area and remains set afterwards, so each helper here sets
// its own colour before it draws.
QMX_Status Fill(MkDrawWindow *w, int32_t x, int32_t y, int32_t width, int32_t height, uint16_t colour)
{
  ColorRecord c = {WDA_DRAW, colour};
  MM_TRY(WN_DASetColor(&w->win, 0, &c, &scrfull));
  const RectRecord r = {x, y, width, height};
  return WN_DADrawRectangle(&w->win, 0, &r, &scrfull);
}

QMX_Status Frame(MkDrawWindow *w, int32_t x, int32_t y, int32_t width, int32_t height, uint16_t colour)
{
  ColorRecord c = {WDA_DRAW, colour};
  MM_TRY(WN_DASetColor(&w->win, 0, &c, &scrfull));
  const RectRecord r = {x, y, width, height};
  return WN_DADrawHollowRect(&w->win, 0, &r, &scrfull);
}

QMX_Status Text(MkDrawWindow *w, int32_t font, int32_t x, int32_t y, const char *text, uint16_t colour)
{
  ColorRecord c = {WDA_DRAW, colour};
  MM_TRY(WN_DASetColor(&w->win, 0, &c, &scrfull));
  return mk_PrintOnDrawWindow(w, font, x, y, text);
}

// Opening a window that is already shown does nothing, not even move it, so callers that need a
// new place set the position themselves. Closing ignores x and y, and closing a hidden window is a
// plain success.
QMX_Status Show(MkDrawWindow *w, int32_t open, int32_t x, int32_t y)
{
  if (open) {
    if (!w->shown) MM_TRY(WN_WinOpen(&w->win, x, y, &scrfull));
    w->shown = 1;
    return QMX_SUCCESS;
  }
  if (!w->shown) return QMX_SUCCESS;
  w->shown = 0;
  return WN_WinClose(&w->win, -1, -1, &scrfull);
}

// The shown name of an entry and the font it is printed with.
int32_t EntryName(const GNServiceEntry &e, char *out, int32_t size)
{
  // An id other than 0 means the label comes from the language strings; 0 means the name stored in
  // the entry is used, with the database font. The same id later picks the font returned to the
  // caller.
  const int32_t id = GN_BuiltInName(e.key, fe_OtherServicePresent());
  char raw[64];
  if (id != 0) {
    mk_LangText(id, raw, sizeof raw);
  } else {
    // strncpy leaves no end mark when the name fills the space, hence the explicit zero in the
    // last byte.
    std::strncpy(raw, e.name, sizeof raw - 1);
    raw[sizeof raw - 1] = '\0';
  }
  fe_PrintServiceName(id == 0, raw, out, size);
  return id == 0 ? kFontDatabase : kFontBuiltIn;
}

// A database icon: 1 bit a pixel, rows of 3 bytes, 24 x 24.
QMX_Status DrawDatabaseIcon(MkDrawWindow *w, const SxIcon &icon, int32_t x, int32_t y, uint16_t ink)
{
  // The leftmost pixel is the highest bit. Row 2, column 10 reads byte 2 * 3 + 1 = 7 with mask
  // 0x80 >> 2 = 0x20. Data shorter than 72 bytes ends the drawing early without an error, and
  // clear bits leave the paper untouched.
  for (int32_t row = 0; row < 24; ++row)
    for (int32_t col = 0; col < 24; ++col) {
      const int32_t byte = row * 3 + col / 8;
      if (byte >= icon.count) return QMX_SUCCESS;
      if (icon.bytes[byte] & (0x80 >> (col % 8))) MM_TRY(Fill(w, x + col, y + row, 1, 1, ink));
    }
  return QMX_SUCCESS;
}

// Paints one cell with paper and ink swapped when selected. Port, tide and current have fixed
// bitmaps; other keys may take an icon from the database, and the general bitmap remains the
// fallback.
QMX_Status DrawIcon(int32_t entry, int32_t y, bool selected)
{
  const GNServiceEntry &e = GN_ServicesList.entry[entry];
  const bool premium = fe_OtherServicePresent() == 1;
  const uint16_t paper = selected ? kInk : kPaper, ink = selected ? kPaper : kInk;
  MM_TRY(Fill(&gMenu, 1, y, 26, 25, paper));
  const PointRecord at = {3, y + 2};
  BitmapBytes bitmap = {5, 1, 1, 1};  // other services
  // Turns false once a database icon was drawn, which both ends the search loop and skips the
  // bitmap below.
  bool builtIn = true;
  if (e.key == GN_KEY_PORT)
    bitmap = {15, 0, 1, 1};
  else if (e.key == GN_KEY_TIDE)
    bitmap = {17, 0, 1, 1};
  else if (e.key == GN_KEY_CURRENT)
    bitmap = {17, 1, 1, 1};
  else if (!premium || IsPremiumRow(e.key)) {
    // Without other services any remaining key is looked up here. With them only the keys of
    // IsPremiumRow are, so the row that leads to the list keeps the general bitmap. A key with no
    // icon in the list falls back to it too.
    for (int32_t k = 0; k < GN_IconList.count && builtIn; ++k)
      if (GN_IconList.entry[k].number == e.key) {
        MM_TRY(DrawDatabaseIcon(&gMenu, GN_IconList.entry[k].icon, 2, y + 1, ink));
        builtIn = false;
      }
  }
  if (builtIn) {
    ColorRecord c = {WDA_DRAW, ink};
    MM_TRY(WN_DASetColor(&gMenu.win, 0, &c, &scrfull));
    MM_TRY(WN_DADrawBitmap(&gMenu.win, 0, &at, &bitmap, &scrfull));
  }
  if (!selected) return QMX_SUCCESS;
  // Two nested frames give a border two pixels thick. They come last because the cell's fill and
  // icon would cover them.
  MM_TRY(Frame(&gMenu, 0, y - 1, 28, 27, kFrame));
  return Frame(&gMenu, 1, y, 26, 25, kFrame);
}

// Repaints the full column from the list's state, so callers change selected and firstVisible
// first and then call this. Row 0 has the largest y: a menu of four rows is 104 high and its rows
// lie at 79, 53, 27 and 1.
QMX_Status DrawMenu()
{
  const GNServicesList &l = GN_ServicesList;
  if (!gMenu.made) return QMX_SUCCESS;
  MM_TRY(Fill(&gMenu, 0, 0, kMenuWidth, gMenuHeight, kPaper));
  const int32_t rows = std::min(l.shown, kRows);
  for (int32_t r = 0; r < rows; ++r) {
    const int32_t entry = l.firstVisible + r;
    if (entry >= l.shown || entry >= l.count) break;
    MM_TRY(DrawIcon(entry, gMenuHeight - 25 - kRowPitch * r, entry == l.selected));
  }
  return WN_WinRefresh(&gMenu.win, 1, &scrfull);
}

QMX_Status CloseLabel() { return Show(&gLabel, 0, 0, 0); }

// The list's entries: from the last shown row of the menu to the end.
int32_t OtherFirstEntry() { return std::max(GN_ServicesList.shown - 1, 0); }

// Shows one page of eleven rows. Indexes are added up from the first entry of the list, the page
// offset and the row, so selected stays an index into the full service list and can be compared
// directly.
QMX_Status DrawOther()
{
  if (!gOther.made) return QMX_SUCCESS;
  const GNServicesList &l = GN_ServicesList;
  const int32_t first = OtherFirstEntry(), total = l.count - first;
  MM_TRY(Fill(&gOther, 0, 0, kOtherWidth, kOtherHeight, kDark));
  for (int32_t r = 0; r < kOtherRows; ++r) {
    const int32_t entry = first + gOtherFirst + r;
    if (entry >= l.count) break;
    // Row 0 lies at 185 and row 10 at 5, so the eleven rows just fit the window.
    const int32_t y = 185 - kOtherPitch * r;
    const bool on = entry == l.selected;
    if (on) MM_TRY(Fill(&gOther, 0, y - 1, 455, 17, kPaper));
    char name[GN_NAME_CHARS + 8];
    fe_PrintServiceName(1, l.entry[entry].name, name, sizeof name);
    MM_TRY(Text(&gOther, kFontDatabase, 3, y, name, on ? kInk : kPaper));
  }
  // A list that fits on one page needs no bar; the test also keeps the divisor below above zero.
  if (total > kOtherRows) {
    // The scroll bar: the part of the list the page shows.
    const int32_t track = kOtherRows * kOtherPitch;
    // For 30 entries the length is 198 * 11 / 30 = 72 pixels. The minimum of 4 keeps the mark
    // visible in a very long list.
    const int32_t top = track * gOtherFirst / total, length = std::max(track * kOtherRows / total, 4);
    MM_TRY(Fill(&gOther, kOtherWidth - 4, 4, 3, track, kInk));
    MM_TRY(Fill(&gOther, kOtherWidth - 4, 4 + top, 3, length, kPaper));
  }
  return WN_WinRefresh(&gOther.win, 1, &scrfull);
}

}  // namespace

// Names the selected service next to the menu. With nothing selected, as when the keys are on the
// menu bar, it does nothing, so it can follow any move.
QMX_Status fe_OpenNameServiceWD(FrontEndDB *)
{
  const GNServicesList &l = GN_ServicesList;
  if (l.selected < 0 || l.selected >= l.count) return QMX_SUCCESS;
  MM_TRY(mk_MakeDrawWindow(&gLabel, kLabelWidth, kLabelHeight));
  MM_TRY(Fill(&gLabel, 0, 0, kLabelWidth, kLabelHeight, kDark));
  char name[64];
  const int32_t font = EntryName(l.entry[l.selected], name, sizeof name);
  MM_TRY(Text(&gLabel, font, 3, 2, name, kPaper));
  const int32_t y = 27 * l.firstVisible - 26 * l.selected + 192;
  // An open label has to be moved here because Show leaves a shown window where it is.
  if (gLabel.shown) MM_TRY(WN_WinSetPos(&gLabel.win, kLabelX, y, &scrfull));
  MM_TRY(Show(&gLabel, 1, kLabelX, y));
  return WN_WinRefresh(&gLabel.win, 1, &scrfull);
}

// Hides or brings back the menu without touching its contents or the selection. That lets the
// other-services list cover it and fe_ProcessLeaveToNear restore it.
QMX_Status fe_GotoNearWindows(int32_t open)
{
  if (!open) return Show(&gMenu, 0, 0, 0);
  if (gMenuHeight == 0) return QMX_SUCCESS;
  return Show(&gMenu, 1, kMenuX, kMenuBottom - gMenuHeight);
}

// Starts with no service selected, which is how fd_GotoNearestMoveOptEvent knows that the keys are
// still on the menu bar. When the port database is not ready or there are no services, a message
// window takes the menu's place and the dialog mode records that.
QMX_Status fe_OpenGotoNearestWindow(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  GNServicesList &l = GN_ServicesList;
  l.firstVisible = 0;
  l.selected = -1;
  if (fe_CtxPortDb(ctx)->portDbPresent != 2 || l.shown <= 0) {
    wins->dialog.mode = MM_ITEM_MESSAGE;
    char text[64];
    mk_LangText(kMessageNoDatabase, text, sizeof text);
    MM_TRY(mk_MakeDrawWindow(&gMessage, kMessageWidth, kLabelHeight + 4));
    MM_TRY(Fill(&gMessage, 0, 0, kMessageWidth, kLabelHeight + 4, kPaper));
    MM_TRY(Frame(&gMessage, 0, 0, kMessageWidth, kLabelHeight + 4, kInk));
    MM_TRY(Text(&gMessage, kFontBuiltIn, 6, 4, text, kInk));
    MM_TRY(Show(&gMessage, 1, kMenuX, kMenuBottom - kLabelHeight - 4));
    return WN_WinRefresh(&gMessage.win, 1, &scrfull);
  }
  wins->dialog.mode = MM_ITEM_SHOWN;
  // Three services give 78, twelve give 8 * 26 = 208. The height must be set before
  // fe_GotoNearWindows, which derives the position from it.
  gMenuHeight = kRowPitch * std::min(l.shown, kRows);
  // The window is made once for the tallest menu and sized for this one.
  MM_TRY(mk_MakeDrawWindow(&gMenu, kMenuWidth, kRowPitch * kRows));
  MM_TRY(WN_WinSetDimension(&gMenu.win, kMenuWidth, gMenuHeight, &scrfull));
  MM_TRY(fe_GotoNearWindows(1));
  if (gMenu.shown) MM_TRY(WN_WinSetPos(&gMenu.win, kMenuX, kMenuBottom - gMenuHeight, &scrfull));
  return DrawMenu();
}

// Takes down label, message and menu, whichever of them are shown. The selected index is left
// alone, and the other-services list has to be closed by the caller.
QMX_Status fe_CloseGotoNearestWindow(FrontEndDB *)
{
  GN_ServicesList.barShown = 0;
  MM_TRY(CloseLabel());
  MM_TRY(Show(&gMessage, 0, 0, 0));
  return fe_GotoNearWindows(0);
}

// The selection runs through the services and the menu bar as one ring: selected -1 stands for the
// bar, 0 to n - 1 for the services. Left and right are handed to the menu bar only while no
// service is selected.
QMX_Status fd_GotoNearestMoveOptEvent(FrontEndDB *ctx)
{
  GNServicesList &l = GN_ServicesList;
  FeDialog &d = fe_CtxWindows(ctx)->dialog;
  const int32_t n = l.shown, move = d.moveDir;
  if (n <= 0) return QMX_SUCCESS;
  if (move == 3 || move == 4) return l.selected < 0 ? ud_MenuMoveEvent(ctx) : QMX_SUCCESS;
  if (move != 1 && move != 2) return QMX_SUCCESS;
  if (l.selected >= 0) MM_TRY(CloseLabel());
  bool toBar = false;
  if (move == 1) {
    if (l.selected < 0) {
      // Entering from the bar in direction 1 starts at the last service with the last rows in
      // view: of twelve services, 11 is selected and 4 is the first visible.
      l.selected = n - 1;
      l.firstVisible = std::max(n - kRows, 0);
    } else if (l.selected == 0) {
      toBar = true;
    } else {
      --l.selected;
      // Scrolls one row early so that the neighbour before the selection stays in view. With
      // twelve services and row 4 first, moving from 6 to 5 makes row 3 the first.
      if (n > kRows && l.firstVisible > 0 && l.selected == l.firstVisible + 1) --l.firstVisible;
    }
  } else {
    if (l.selected >= n - 1) {
      toBar = true;
      l.firstVisible = 0;
    } else {
      ++l.selected;
      // The same look-ahead the other way: with twelve services and row 0 first, reaching 7 makes
      // row 1 the first. Scrolling stops once the last service is visible, at first row 4.
      if (n > kRows && l.selected == l.firstVisible + kRows - 1 && l.firstVisible + kRows < n) ++l.firstVisible;
    }
  }
  // Back on the bar the menu stays open but loses its highlight, so it is redrawn after selected
  // became -1.
  if (toBar) {
    l.selected = -1;
    l.barShown = 0;
    MM_TRY(DrawMenu());
    d.id = FE_DLG_MENU_BAR;
    return ud_UpdateMenuList(MM_ITEM_NEAR, 1, 1);
  }
  l.barShown = 1;
  d.id = FE_DLG_NEAREST_MENU;
  MM_TRY(DrawMenu());
  return fe_OpenNameServiceWD(ctx);
}

QMX_Status fe_CheckforOtherServ(FrontEndDB *ctx, int32_t *otherServices)
{
  const GNServicesList &l = GN_ServicesList;
  *otherServices = 0;
  // The last row leads to the list only when it is the "Other..." row.
  if (fe_OtherServicePresent() && l.selected == l.shown - 1 && l.selected >= 0 && l.selected < l.count &&
      !IsPremiumRow(l.entry[l.selected].key)) {
    *otherServices = 1;
    // The dialog changes here as well as the answer, so this is more than a query.
    fe_CtxWindows(ctx)->dialog.id = FE_DLG_OTHER_SERVICES;
  }
  return QMX_SUCCESS;
}

// Puts the list in place of the menu and its label. The selection starts at the entry the last
// menu row stood for, which is also the list's first row.
QMX_Status fe_OpenOtherService(FrontEndDB *ctx)
{
  GNServicesList &l = GN_ServicesList;
  MM_TRY(CloseLabel());
  MM_TRY(fe_GotoNearWindows(0));
  l.selected = OtherFirstEntry();
  gOtherFirst = 0;
  fe_CtxWindows(ctx)->dialog.id = FE_DLG_OTHER_SERVICES;
  MM_TRY(mk_MakeDrawWindow(&gOther, kOtherWidth, kOtherHeight));
  MM_TRY(Show(&gOther, 1, kOtherX, kOtherY));
  return DrawOther();
}

// Works on a row number counted from the list's first entry and turns it back into a full index at
// the end. Single steps and page steps both wrap around.
QMX_Status fe_OtherServMoveOpt(FrontEndDB *ctx)
{
  GNServicesList &l = GN_ServicesList;
  const int32_t first = OtherFirstEntry(), total = l.count - first;
  if (!gOther.shown || total <= 0) return QMX_SUCCESS;
  // The clamp needs at least one row, which the test above ensures.
  int32_t row = std::clamp(l.selected - first, 0, total - 1);
  switch (fe_CtxWindows(ctx)->dialog.moveDir) {
  case 1: row = row == 0 ? total - 1 : row - 1; break;
  case 2: row = row == total - 1 ? 0 : row + 1; break;
  case 5:
    // Goes to the first row of the next page: from row 13 of 30 to 22, and from there past the
    // end, so to 0.
    row = (row / kOtherRows + 1) * kOtherRows;
    if (row >= total) row = 0;
    break;
  // Goes to the first row of the previous page, from row 13 to 0; from the first page it wraps to
  // the last row.
  case 6: row = row < kOtherRows ? total - 1 : (row / kOtherRows - 1) * kOtherRows; break;
  default: return QMX_SUCCESS;
  }
  l.selected = first + row;
  // Integer division finds the page's first row: row 29 gives 29 / 11 * 11 = 22.
  gOtherFirst = row / kOtherRows * kOtherRows;
  return DrawOther();
}

QMX_Status fe_CloseOtherServ(FrontEndDB *ctx)
{
  if (!gOther.shown) return QMX_SUCCESS;
  MM_TRY(Show(&gOther, 0, 0, 0));
  // Closing the menu requests the settings backup and, in plan status,
  // brings the coordinate windows back.
  return ud_CloseSimpleMenu(ctx);
}

// With the list open, one level back means the menu with its last row selected, the row the list
// was entered from. Without it the general leave handling applies.
QMX_Status fe_ProcessLeaveToNear(FrontEndDB *ctx)
{
  GNServicesList &l = GN_ServicesList;
  if (!gOther.shown) return ud_LeaveOneLevel(ctx);
  MM_TRY(Show(&gOther, 0, 0, 0));
  fe_CtxWindows(ctx)->dialog.id = FE_DLG_NEAREST_MENU;
  l.selected = std::max(l.shown - 1, 0);
  l.firstVisible = std::max(l.shown - kRows, 0);
  // Relies on the menu height left from the last opening.
  MM_TRY(fe_GotoNearWindows(1));
  MM_TRY(DrawMenu());
  return fe_OpenNameServiceWD(ctx);
}

QMX_Status fe_OtherServNoCFEvent(FrontEndDB *ctx)
{
  // The entries the list showed belong to the old charts: the list goes and
  // the menu opens again on the services of the charts now loaded.
  if (gOther.shown) MM_TRY(Show(&gOther, 0, 0, 0));
  // The dialog is set before the reopening, which then picks menu or message from the new services
  // and clears the old selection.
  fe_CtxWindows(ctx)->dialog.id = FE_DLG_NEAREST_MENU;
  MM_TRY(fe_CloseGotoNearestWindow(ctx));
  return fe_OpenGotoNearestWindow(ctx);
}

// An index into the full service list, whether it was chosen in the menu or in the longer list; -1
// while nothing is selected.
int32_t GN_SelectedEntry(void) { return GN_ServicesList.selected; }
