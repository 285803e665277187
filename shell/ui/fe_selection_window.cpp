// The page selection window (item "Win" of the menu bar, dialog 166): a
// grid of page icons, 6 a row, with a label under each; pages that cannot
// be shown are greyed and skipped by the highlight.
#include "shell/ui/fe_selection_window.h"
#include "shell/ui/fe_page_open.h"
#include "shell/ui/fe_plan_windows.h"

#include <algorithm>
#include <cstring>

#include "fishfinder/ff_dialog_services.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/settings/fe_main.h"
#include "frontend/pages/fe_pages.h"
#include "frontend/status/fe_status.h"
#include "frontend/status/fe_status_services.h"
#include "frontend/keys/fe_steering.h"
#include "gui/gui.h"
#include "menus/menubar/mm_menubar.h"
#include "userdata/ud_status_services.h"

namespace {

// Turns moves and selections on a grid of pages into drawing, page changes or a return to the menu
// bar. fe_OpenSelectionWin creates the window on first use, updates the page table and draws the
// cells plain; fe_ActivateSelectionWin must follow, as it places the highlight and makes the
// window the current dialog. The move, select and leave handlers share SelectionHiLightNdx, whose
// index is 6 * row + column, or -1 once the focus is back on the menu bar. Cells are drawn by
// fe_SUB_DrawSelectionCell, which does nothing while the window is not open.
constexpr int32_t kColumns = 6;
constexpr uint16_t kPaper = 0xFFFF, kInk = 0x0000, kGreyInk = 0x8412, kGrey = 0xDEDB;
// An icon plus the 3 pixel border of SelectionRect on both sides gives the cell of 72 x 46; change
// these sizes together.
constexpr int32_t kIconW = 66, kIconH = 40;

// Two 16-bit pixels share a 32-bit word, hence the division by 2. The size must follow the width
// and height in kSelectionInit.
uint32_t selectionPixels[480 * 214 / 2];
const WinInit kSelectionInit = {0, 0, 480, 214, 0, 0,
                                0, 0, 0,   0,   0, {kPaper, kPaper, kPaper, kInk, kPaper, kPaper, kPaper, kPaper}};
// The draw area lies one pixel inside the window on all sides: 478 x 212 in 480 x 214.
DrawAreaInitRecord selectionAreaInit = {
    {1, 1, 478, 212, 0, kPaper, kInk}, kPaper, kPaper, kPaper, kPaper, kPaper, kInk};
WidgetHandle selectionAreaHandle;
DrawAreaObject selectionAreaObject;
const WindowInfo SelectionWinInitInfo = {
    {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    selectionPixels,
    &kSelectionInit,
    {nullptr, nullptr, nullptr, &selectionAreaInit},
    {nullptr, nullptr, nullptr, &selectionAreaHandle},
    {nullptr, nullptr, nullptr, &selectionAreaObject},
};

bool gCreated = false;

// The window is on screen (moves and selections draw only then).
bool Open() { return gCreated && SelectionWinWD.core.state >= WidgetState::DrawnOnScreen; }

QMX_Status Refresh() { return Open() ? WN_WinRefresh(&SelectionWinWD, 1, &scrfull) : QMX_SUCCESS; }

// The index is not checked here, so callers keep it within 0 to Count() - 1.
const FeSelectionItem &Item(int32_t index) { return fe_GetSelectionInfo()->item[index]; }
int32_t Count() { return fe_GetSelectionInfo()->count; }
// Rounds up, so a partly filled row counts: 13 pages give (13 + 5) / 6 = 3 rows.
int32_t Rows() { return (Count() + kColumns - 1) / kColumns; }
// The last row may be short: with 13 pages row 2 ends at column 13 - 1 - 12 = 0, while the rows
// above end at column 5.
int32_t LastColumn(int32_t row) { return row == Rows() - 1 ? Count() - 1 - kColumns * row : kColumns - 1; }
bool Enabled(int32_t row, int32_t col) { return Item(kColumns * row + col).enabled == 1; }

// The nearest enabled cell of a row: left and right of the column, both
// inclusive; the right one only when strictly nearer. -1 when none.
int32_t Nearest(int32_t row, int32_t col)
{
  // The column must exist in the row, because the scan to the left reads it first. With columns 1
  // and 4 enabled, column 3 gives 4 (distance 1 against 2); with 0 and 4 enabled, column 2 is a
  // tie and gives 0.
  int32_t left = -1, right = -1;
  for (int32_t c = col; c >= 0; --c)
    if (Enabled(row, c)) {
      left = c;
      break;
    }
  for (int32_t c = col; c <= LastColumn(row); ++c)
    if (Enabled(row, c)) {
      right = c;
      break;
    }
  if (left >= 0 && right >= 0) return right - col < col - left ? right : left;
  return left >= 0 ? left : right;
}

QMX_Status Colour(int32_t selector, uint16_t c)
{
  const ColorRecord r = {selector, c};
  return WN_DASetColor(&SelectionWinWD, 0, &r, &scrfull);
}

// Leaves the draw colour changed, so whatever is drawn next has to set its own.
QMX_Status FillRect(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t c)
{
  QMX_Status st = Colour(WDA_DRAW, c);
  if (qmx_IsFatal(st)) return st;
  const RectRecord r = {x, y, w, h};
  return WN_DADrawRectangle(&SelectionWinWD, 0, &r, &scrfull);
}

// The page icons are drawn from a few shapes: a chart part (sea blue with
// a land patch), a data part (lines of figures), a 3D part (a slope), a
// fishfinder part (an echo trace), a graph (columns), a dial, a sky (the
// satellites' positions over the cross of the four points), signal bars
// (the satellites' signal strengths) and a pressure curve (the barometer's
// log). Greyed icons use greys of the same brightness steps.
enum Part { kChart, kData, k3D, kEcho, kGraph, kDial, kSky, kBars, kPressure };

QMX_Status DrawPart(int32_t x, int32_t y, int32_t w, int32_t h, Part part, bool grey)
{
  // One set of colours serves all shapes, so greying an icon changes no geometry. In the steps
  // below a fatal status skips the remaining drawing and is returned.
  const uint16_t sea = grey ? 0xBDF7 : 0x9E7F, land = grey ? 0x9CD3 : 0xEF2C, dark = grey ? 0x8410 : 0x0010,
                 back = grey ? kGrey : 0xFFFF, red = grey ? 0x7BEF : 0xF800;
  QMX_Status st = QMX_SUCCESS;
  switch (part) {
  case kChart:
    st = FillRect(x, y, w, h, sea);
    if (!qmx_IsFatal(st)) st = FillRect(x + w / 2, y + h / 2, w / 2, h / 2, land);
    if (!qmx_IsFatal(st)) st = FillRect(x + w / 4, y + h / 4, 4, 4, red);
    break;
  case kData:
    st = FillRect(x, y, w, h, back);
    // In a part 38 high the lines start at 4, 13, 22 and 31 and the last ends at 34, inside the
    // part.
    for (int32_t i = 0; i < 4 && !qmx_IsFatal(st); ++i) st = FillRect(x + 3, y + 4 + 9 * i, w - 6, 3, dark);
    break;
  case k3D:
    st = FillRect(x, y, w, h, sea);
    for (int32_t i = 0; i < h / 2 && !qmx_IsFatal(st); i += 2) st = FillRect(x, y + i, w - 2 * i, 2, land);
    break;
  case kEcho:
    st = FillRect(x, y, w, h, dark);
    // The offset runs 6 to 10 and starts again after five steps, which makes a sawtooth. The steps
    // of 4 fill the echo widths in use, 64 and 32, exactly.
    for (int32_t i = 0; i < w && !qmx_IsFatal(st); i += 4) st = FillRect(x + i, y + 6 + (i / 4) % 5, 4, 3, red);
    break;
  case kGraph:
    st = FillRect(x, y, w, h, back);
    // The remainder scatters the column heights without a table: for h = 38 they run 8, 15, 22,
    // 29, 10 and stay at or below 33. The height must be more than 12, or the divisor is no longer
    // positive.
    for (int32_t i = 0; i < w && !qmx_IsFatal(st); i += 3) st = FillRect(x + i, y, 3, 8 + (i * 7 / 3) % (h - 12), sea);
    break;
  case kDial:
    st = FillRect(x, y, w, h, back);
    if (!qmx_IsFatal(st)) st = FillRect(x + w / 2 - 12, y + h / 2 - 12, 24, 24, dark);
    // The pointer starts 2 pixels left of the centre and is 14 long, so it ends at the right edge
    // of the 24 pixel square.
    if (!qmx_IsFatal(st)) st = FillRect(x + w / 2 - 2, y + h / 2 - 2, 14, 4, red);
    break;
  case kSky: {
    // Dots at four places round the cross.
    static const int32_t kDots[4][2] = {{5, 8}, {18, 27}, {24, 12}, {9, 22}};
    // The dot positions are measured in a part of 31 x 38, the size DrawIcon gives for a split of
    // 33, and are scaled for other sizes.
    st = FillRect(x, y, w, h, dark);
    if (!qmx_IsFatal(st)) st = FillRect(x, y + h / 2, w, 1, sea);
    if (!qmx_IsFatal(st)) st = FillRect(x + w / 2, y, 1, h, sea);
    for (const auto &d : kDots)
      if (!qmx_IsFatal(st)) st = FillRect(x + d[0] * w / 31, y + d[1] * h / 38, 4, 4, land);
    break;
  }
  case kBars:
    st = FillRect(x, y, w, h, back);
    // For a part of 32 x 38 the bars are 5 apart and 3 wide, with heights 6, 19, 32, 17, 30 and
    // 15; bars 0 and 3 are red.
    for (int32_t i = 0; i < 6 && !qmx_IsFatal(st); ++i)
      st = FillRect(x + 2 + i * (w - 2) / 6, y + 3, (w - 2) / 6 - 2, 6 + (i * 13) % (h - 10), i % 3 ? dark : red);
    break;
  case kPressure:
    // A falling then rising log over its time axis.
    st = FillRect(x, y, w, h, back);
    if (!qmx_IsFatal(st)) st = FillRect(x + 2, y + 3, w - 4, 1, dark);
    if (!qmx_IsFatal(st)) st = FillRect(x + 2, y + 3, 1, h - 6, dark);
    // t runs from -8 upwards across the width and its square gives the curve. For 42 x 38, i = 0
    // gives t = -8 and a height of 8 + 64 * 22 / 64 = 30, i = 21 gives t = 0 and 8, and i = 33
    // gives t = 5 and 16.
    for (int32_t i = 0; i + 3 < w - 4 && !qmx_IsFatal(st); i += 3) {
      const int32_t t = i * 16 / (w - 4) - 8;
      st = FillRect(x + 4 + i, y + 8 + (t * t * (h - 16)) / 64, 3, 3, red);
    }
    break;
  }
  return st;
}

// Icon `icon` with its lower left corner at x, y of the draw area.
QMX_Status DrawIcon(int32_t x, int32_t y, int32_t icon, bool grey)
{
  // How an icon is put together: one shape over the full width, or two side by side. When split
  // equals kIconW the right shape is not drawn, though the table still names one.
  struct Look {
    Part left, right;
    int32_t split;  // width of the left part, kIconW for one part
  };
  // Icons 0-11 in the order of the page table; 5 the satellites (their sky
  // and signal bars), 24 the barometer (its pressure log beside figures).
  static const Look kLooks[] = {
      {kChart, kData, 44}, {kData, kData, kIconW}, {kData, kDial, 33},     {kGraph, kGraph, kIconW},
      {kGraph, kData, 44}, {kSky, kBars, 33},      {kDial, kData, 33},     {kChart, k3D, 33},
      {kChart, kEcho, 33}, {k3D, kEcho, 33},       {kEcho, kEcho, kIconW}, {k3D, k3D, kIconW},
  };
  constexpr int32_t kBarometerIcon = 24;
  // An icon number outside the table, other than the barometer's, gets a full-width dial, so the
  // table is never read out of range.
  const Look look = icon >= 0 && icon < 12   ? kLooks[icon]
                    : icon == kBarometerIcon ? Look{kPressure, kData, 44}
                                             : Look{kDial, kDial, kIconW};
  // This fill stays visible as a one pixel frame and as the line between two parts. With a split
  // of 44 the left part covers columns 1 to 42, column 43 is the line and the right part covers 44
  // to 64.
  QMX_Status st = FillRect(x, y, kIconW, kIconH, grey ? 0x8410 : 0x0000);
  if (!qmx_IsFatal(st)) st = DrawPart(x + 1, y + 1, look.split - 2, kIconH - 2, look.left, grey);
  if (!qmx_IsFatal(st) && look.split < kIconW)
    st = DrawPart(x + look.split, y + 1, kIconW - look.split - 1, kIconH - 2, look.right, grey);
  return st;
}

}  // namespace

// Picks the font for a label and returns how many characters of it to print; the text itself is
// not changed, so the caller must cut it. If font 3 were 8 pixels wide, 9 characters (72) would
// fit into 74 and 10 would go to the small font.
int32_t fe_SelectionLabelLayout(const char *text, int32_t *font)
{
  // Room under a cell: the column pitch less a gap to the next label; in
  // the small font, whose cells carry their own blank column, the pitch.
  constexpr int32_t kPitch = 78, kLabelFont = 3, kSmallFont = 2;
  const int32_t n = static_cast<int32_t>(std::strlen(text));
  if (n * gr_GetFontWidth(kLabelFont) <= kPitch - 4) {
    *font = kLabelFont;
    return n;
  }
  *font = kSmallFont;
  // The lower bound of 1 prevents a division by zero should the font report no width. Text too
  // long even for the small font is cut: at 6 pixels a character, 13 remain.
  return std::min(n, kPitch / std::max(gr_GetFontWidth(kSmallFont), 1));
}

namespace {

QMX_Status DrawLabel(int32_t index)
{
  const int32_t row = index / kColumns, col = index % kColumns;
  const FeSelectionItem &it = Item(index);
  char text[51] = "";
  const uint8_t *s = cl_GetLangString(fe_PageLabelId(it.page));
  // The string carries its length in the first byte. At most 50 characters are copied, which
  // leaves room for the closing zero in text; without a string the label stays empty.
  if (s != nullptr) {
    const size_t n = s[0] < 50 ? s[0] : 50;
    std::memcpy(text, s + 1, n);
    text[n] = '\0';
  }
  // A failing colour or mode call only loses this label.
  const TranspRecord on = {1, kPaper};
  if (qmx_IsFatal(WN_DASetTransparency(&SelectionWinWD, 0, &on))) return QMX_SUCCESS;
  if (qmx_IsFatal(Colour(WDA_DRAW, it.enabled == 1 ? kInk : kGreyInk))) return QMX_SUCCESS;
  // Centred under the icon's cell.
  int32_t f = 3;
  const int32_t n = fe_SelectionLabelLayout(text, &f);
  // Cut to the length used for centring, so that the text printed is as wide as the width computed
  // below.
  text[n] = '\0';
  const FontRecord font = {f, 1, 1, 0};
  // 46 is the middle of a cell in column 0: its left edge 10 plus half of 72. The lower bound of 1
  // keeps a wide label from starting left of the draw area, and 148 lies 12 below the cell's lower
  // edge at 160.
  const PointRecord at = {std::max(78 * col + 46 - n * gr_GetFontWidth(f) / 2, 1), 148 - 64 * row};
  QMX_Status st = WN_DAPrintString(&SelectionWinWD, 0, &font, &at, text, &scrfull);
  const TranspRecord off = {0, kPaper};
  // Transparency is switched off before the print status is looked at, so a failed print does not
  // leave it on for later drawing.
  WN_DASetTransparency(&SelectionWinWD, 0, &off);
  return qmx_IsFatal(st) ? st : QMX_SUCCESS;
}

// Gives the lower left corner of a cell; y grows upwards, so the rows descend by 64. Index 8 is
// row 1, column 2, at x = 166 and y = 96.
void CellOrigin(int32_t index, int32_t *x, int32_t *y)
{
  *x = 78 * (index % kColumns) + 10;
  *y = 160 - 64 * (index / kColumns);
}

// The focus back on the menu bar.
QMX_Status BackToMenuBar(FrontEndDB *ctx)
{
  FeSelectionHighlight &h = SelectionHiLightNdx;
  // With -1 the select handler ignores a selection and no cell is drawn highlighted, until
  // fe_ActivateSelectionWin chooses a cell again.
  h.index = -1;
  ctx->dialog.id = FE_DLG_MENU_BAR;
  // Over the fishfinder page the window is the Win tab of its own menu.
  if (ff_IsMenuOpen()) return fe_UpdateFFMenuList(2, 1, 1);
  return fe_UpdateMenuList(4, 1, 1);
}

// The menu the window belongs to closes: the fishfinder's over its page.
QMX_Status CloseMenu(FrontEndDB *ctx, int32_t restore)
{
  // The fishfinder's menu takes no restore flag, so `restore` matters just for the ordinary dialog
  // menu.
  if (ff_IsMenuOpen()) return ff_CloseFFDialogMenu(ctx);
  return fe_CloseDialogMenu(ctx, restore);
}

}  // namespace

ToolkitWindow SelectionWinWD;
FeSelectionHighlight SelectionHiLightNdx = {-1, 0, 0, 0, kColumns};
GenericRect SelectionRect = {&SelectionWinWD, 0, 0, 0xFFFF, 0xF800, 3, 72, 46, nullptr};

// Fills the whole cell, which removes a highlight frame but also the icon, so the icon has to be
// drawn again afterwards.
QMX_Status fe_GenericRect_DrawWithoutHighLight(const GenericRect *r, int32_t x, int32_t y)
{
  const ColorRecord c = {WDA_DRAW, r->cellColour};
  QMX_Status st = WN_DASetColor(r->window, r->area, &c, &scrfull);
  if (qmx_IsFatal(st)) return st;
  const RectRecord rect = {x, y, r->width, r->height};
  return WN_DADrawRectangle(r->window, r->area, &rect, &scrfull);
}

// The frame is what remains of a full fill in the highlight colour after the inside is filled in
// the cell colour: 72 x 46 outside, 66 x 40 inside, 3 pixels all round.
QMX_Status fe_GenericRect_DrawWithHighLight(const GenericRect *r, int32_t x, int32_t y)
{
  const ColorRecord hi = {WDA_DRAW, r->highlightColour};
  QMX_Status st = WN_DASetColor(r->window, r->area, &hi, &scrfull);
  if (qmx_IsFatal(st)) return st;
  const RectRecord outer = {x, y, r->width, r->height};
  if (qmx_IsFatal(st = WN_DADrawRectangle(r->window, r->area, &outer, &scrfull))) return st;
  const ColorRecord cell = {WDA_DRAW, r->cellColour};
  if (qmx_IsFatal(st = WN_DASetColor(r->window, r->area, &cell, &scrfull))) return st;
  const int32_t b = r->border;
  const RectRecord inner = {x + b, y + b, r->width - 2 * b, r->height - 2 * b};
  return WN_DADrawRectangle(r->window, r->area, &inner, &scrfull);
}

QMX_Status fe_GenericRect_DrawBmp(const GenericRect *r, int32_t x, int32_t y, int32_t icon, int32_t grey)
{
  const int32_t at = r->margin + r->border;
  return DrawIcon(x + at, y + at, icon, grey != 0);
}

QMX_Status fe_GenericRect_DrawBMPWithHighLight(const GenericRect *r, int32_t x, int32_t y, int32_t icon, int32_t grey)
{
  QMX_Status st = fe_GenericRect_DrawWithHighLight(r, x, y);
  return qmx_IsFatal(st) ? st : fe_GenericRect_DrawBmp(r, x, y, icon, grey);
}

QMX_Status fe_GenericRect_DrawBMPWithoutHighLight(const GenericRect *r, int32_t x, int32_t y, int32_t icon,
                                                  int32_t grey)
{
  QMX_Status st = fe_GenericRect_DrawWithoutHighLight(r, x, y);
  return qmx_IsFatal(st) ? st : fe_GenericRect_DrawBmp(r, x, y, icon, grey);
}

QMX_Status fe_SUB_DrawSelectionCell(int32_t index, int32_t highlight)
{
  // An index of -1 or a closed window counts as success, so callers can wipe the old highlight
  // without checking for one.
  if (index < 0 || index >= Count() || !Open()) return QMX_SUCCESS;
  int32_t x = 0, y = 0;
  CellOrigin(index, &x, &y);
  const FeSelectionItem &it = Item(index);
  const int32_t icon = fe_PageIconIndex(it.page), grey = it.enabled == 1 ? 0 : 1;
  return highlight ? fe_GenericRect_DrawBMPWithHighLight(&SelectionRect, x, y, icon, grey)
                   : fe_GenericRect_DrawBMPWithoutHighLight(&SelectionRect, x, y, icon, grey);
}

// Returns 0 with the new cell in row and col, or 1 when the focus leaves the grid for the menu
// bar; then row and col keep their old values. An unknown move returns 0 and changes nothing.
int32_t fe_SUB_SelectionMove(int32_t move, int32_t *row, int32_t *col)
{
  const int32_t rows = Rows();
  int32_t r = *row, c = *col;
  switch (move) {
  case 1:  // up
  case 2:  // down
    if (move == 2 && (r == rows - 1 || Count() == 1)) return 1;
    // Rows with no enabled cell are passed over; past the grid's edge the
    // focus goes back to the menu bar.
    for (;;) {
      r += move == 1 ? -1 : 1;
      if (r < 0 || r > rows - 1) return 1;
      // Must come before the cell is read, since a short last row lacks the higher columns. With
      // 14 pages, moving down from row 1, column 4 lands on column 1 of row 2 if that page is
      // enabled.
      if (c > LastColumn(r)) c = LastColumn(r);
      if (Enabled(r, c)) break;
      const int32_t n = Nearest(r, c);
      if (n >= 0) {
        c = n;
        break;
      }
    }
    break;
  case 3: {  // left, wrapping to the row's last cell
    // Starts at the neighbour, scans to column 0, then once more from the row's end. With columns
    // 2 and 5 enabled, left from 2 finds nothing in 1 and 0 and lands on 5; a sole enabled cell is
    // found again by the second scan.
    c = c == 0 ? LastColumn(r) : c - 1;
    int32_t found = -1;
    for (int32_t k = c; k >= 0 && found < 0; --k)
      if (Enabled(r, k)) found = k;
    for (int32_t k = LastColumn(r); k >= 0 && found < 0; --k)
      if (Enabled(r, k)) found = k;
    if (found >= 0) c = found;
    break;
  }
  case 4: {  // right, wrapping to column 0
    // The mirror of the left move: with columns 0 and 3 enabled, right from 3 finds nothing in 4
    // and 5 and the second scan lands on 0. The row does not change.
    c = c >= LastColumn(r) ? 0 : c + 1;
    int32_t found = -1;
    for (int32_t k = c; k <= LastColumn(r) && found < 0; ++k)
      if (Enabled(r, k)) found = k;
    for (int32_t k = 0; k <= LastColumn(r) && found < 0; ++k)
      if (Enabled(r, k)) found = k;
    if (found >= 0) c = found;
    break;
  }
  default: break;
  }
  *row = r;
  *col = c;
  return 0;
}

QMX_Status fe_CreateSelectionWin(void)
{
  // Overwrites the window's whole record, so this must not run while the window is open.
  SelectionWinWD = ToolkitWindow{};
  gCreated = true;
  return WN_WinCreate(&SelectionWinWD, &SelectionWinInitInfo);
}

QMX_Status fe_OpenSelectionWin(FrontEndDB *ctx)
{
  if (!gCreated) {
    QMX_Status st = fe_CreateSelectionWin();
    if (qmx_IsFatal(st)) return st;
  }
  SelectionRect.gc = nullptr;
  SelectionHiLightNdx = {-1, 0, 0, Count(), kColumns};
  fe_ResetRecentSelectionInfo(ctx->constDB);
  // The enabled flags must be current before the cells and labels are drawn, because both take
  // their greying from them.
  fe_UpdateSelectionInfo(ctx);
  QMX_Status st = WN_WinOpen(&SelectionWinWD, 0, 0, &scrfull);
  if (qmx_IsFatal(st)) return st;
  int32_t mode = 0;
  if (qmx_IsFatal(st = wtk_ProcessEvent(&SelectionWinWD, ToolkitEvent::SetRefreshMode, &mode, nullptr, &scrfull)))
    return st;
  if (qmx_IsFatal(st = WN_DAClearAll(&SelectionWinWD, 0, &scrfull))) return st;
  // This has to follow WN_WinOpen, as cells are skipped while the window is not open. No cell is
  // highlighted yet; that is left to fe_ActivateSelectionWin.
  for (int32_t i = 0; i < Count(); ++i) {
    if (qmx_IsFatal(st = fe_SUB_DrawSelectionCell(i, 0))) return st;
    if (qmx_IsFatal(st = DrawLabel(i))) return st;
  }
  return WN_WinRefresh(&SelectionWinWD, 1, &scrfull);
}

QMX_Status fe_ActivateSelectionWin(FrontEndDB *ctx, int32_t)
{
  FeSelectionHighlight &h = SelectionHiLightNdx;
  // Falls back to the first cell when no page is enabled. Otherwise the first enabled page gets
  // the focus: index 8 becomes row 1, column 2.
  h.index = 0;
  for (int32_t i = 0; i < Count(); ++i)
    if (Item(i).enabled == 1) {
      h.index = i;
      break;
    }
  h.row = h.index / kColumns;
  h.column = h.index % kColumns;
  QMX_Status st = fe_SUB_DrawSelectionCell(h.index, 1);
  if (qmx_IsFatal(st)) return st;
  if (qmx_IsFatal(st = Refresh())) return st;
  // The dialog changes last, so a fatal error while drawing leaves the previous dialog in charge.
  return fe_PDLOGWID_SetType(&ctx->dialog.id, FE_DLG_SELECTION);
}

QMX_Status fe_CloseSelectionWin(FrontEndDB *)
{
  // Closing a window that is not open succeeds, which lets fe_OpenSelectWinInTransition close
  // without asking first.
  if (!Open()) return QMX_SUCCESS;
  return WN_WinClose(&SelectionWinWD, -1, -1, &scrfull);
}

QMX_Status fe_ProcessSelectionWinMoveOptEvent(FrontEndDB *ctx)
{
  FeSelectionHighlight &h = SelectionHiLightNdx;
  // The old cell is wiped before the move, while index still names it.
  QMX_Status st = fe_SUB_DrawSelectionCell(h.index, 0);
  if (qmx_IsFatal(st)) return st;
  if (fe_SUB_SelectionMove(ctx->dialog.moveDir, &h.row, &h.column) != 0) {
    // Shows the wiped highlight before the focus goes to the menu bar.
    if (qmx_IsFatal(st = Refresh())) return st;
    return BackToMenuBar(ctx);
  }
  h.index = kColumns * h.row + h.column;
  if (ctx->dialog.id == FE_DLG_SELECTION && qmx_IsFatal(st = fe_SUB_DrawSelectionCell(h.index, 1))) return st;
  return Refresh();
}

QMX_Status fe_ProcessSelectionWinSelectOptEvent(FrontEndDB *ctx)
{
  FeSelectionHighlight &h = SelectionHiLightNdx;
  if (h.index < 0 || h.index >= Count()) return QMX_SUCCESS;
  // The page number is copied before the selection is recorded and the menu closed, so the later
  // steps do not depend on the highlight or the table.
  const int32_t page = Item(h.index).page;
  fe_SUB_RecordRecentSelection(ctx->constDB, h.index);
  QMX_Status st = fe_SUB_DrawSelectionCell(h.index, 0);
  if (qmx_IsFatal(st)) return st;
  // Asked before the menu closes; the answer decides below whether the page on screen must be
  // closed first.
  const bool ffShown = fe_WindowShown(ctx, FE_PAGE_FISHFINDER);
  if (qmx_IsFatal(st = CloseMenu(ctx, 0))) return st;
  if (ffShown) {
    // Choosing the page already shown needs no closing and reopening. For another page the current
    // one is closed first, by the navigation or the plan routine according to the status.
    if (page == ctx->navWinId) return fe_FlashBackup(0);
    st = ctx->status == FE_ST_NAVIGATION ? fe_CloseCurrentNavWindow(ctx) : fe_ClosePlanWindow(ctx);
    if (qmx_IsFatal(st)) return st;
  }
  if (ctx->status == FE_ST_NAVIGATION) {
    // Has to be set before the call, because fe_OpenCurrentNavWindow takes the wanted page from
    // this field.
    ctx->navWinId = page;
    st = fe_OpenCurrentNavWindow(ctx);
  } else if (ctx->fixState == 6) {
    // The navigation and planning pages are not opened under their own numbers here; both are
    // passed on as 3.
    st = fe_OpenPlanWindow(ctx, page == FE_PAGE_NAVIGATION || page == FE_PAGE_PLANNING ? 3 : page);
  } else {
    // From other states the navigation status is entered first, then the page is opened in it, and
    // the route edit is aborted last. The value returned in `reopened` is not used.
    int32_t reopened = 0;
    st = fe_JumpToNavStatus(ctx, &reopened);
    if (qmx_IsFatal(st)) return st;
    ctx->navWinId = page;
    if (qmx_IsFatal(st = fe_OpenCurrentNavWindow(ctx))) return st;
    if (qmx_IsFatal(st = fe_PrepareForRouteEditAbort(ctx))) return st;
    st = fe_ProcessRouteEditAbort(ctx);
  }
  // Stricter than the fatal checks above: a status that is not fatal but not success either is
  // also returned, and fe_FlashBackup is then not called.
  if (st != QMX_SUCCESS) return st;
  return fe_FlashBackup(0);
}

QMX_Status fe_ProcessSelectionWinLeaveOptEvent(FrontEndDB *ctx)
{
  QMX_Status st = fe_SUB_DrawSelectionCell(SelectionHiLightNdx.index, 0);
  if (qmx_IsFatal(st)) return st;
  // Leaving passes 1 for restore, where a selection passes 0 because it opens a page itself.
  return CloseMenu(ctx, 1);
}

QMX_Status fe_OpenSelectWinInTransition(FrontEndDB *ctx)
{
  // With the focus in the grid the window is closed and built anew, so the highlight returns to
  // the first enabled page and not to the cell it was on.
  if (ctx->dialog.id == FE_DLG_SELECTION) {
    QMX_Status st = fe_CloseSelectionWin(ctx);
    if (qmx_IsFatal(st)) return st;
    if (qmx_IsFatal(st = fe_OpenSelectionWin(ctx))) return st;
    return fe_ActivateSelectionWin(ctx, 2);
  }
  // With the focus on the menu bar's Win item the bar is closed as well. The item is selected
  // again before the dialog menu opens.
  if (ctx->dialog.id == FE_DLG_MENU_BAR && fe_GetMenuItem() == MM_ITEM_WIN) {
    QMX_Status st = fe_CloseSelectionWin(ctx);
    if (qmx_IsFatal(st)) return st;
    if (qmx_IsFatal(st = mm_CloseMenuBarWindow())) return st;
    fe_SelectMenuItem(ctx, MM_ITEM_WIN);
    return fe_OpenDialogMenu(ctx, 1);
  }
  return QMX_SUCCESS;
}
