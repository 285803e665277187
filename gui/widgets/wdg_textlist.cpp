// Text list: grid layout, items, highlight and the keys.
#include "gui/widgets/wdg_textlist.h"

#include <algorithm>

#include "gui/graphics/gr_figure.h"
#include "gui/graphics/gr_text.h"
#include "gui/toolkit/wtk_lang.h"

namespace TE = ToolkitEvent;

namespace {

// Lays out strings and bitmaps in cells, paints them and moves a highlight over them on key
// events. A handler that moves the current item stores it in currentItem and asks for a Move
// repaint through wtx_SUB_Redraw, which hands wtx_SUB_Paint to the toolkit's refresh. The painter
// compares currentItem with drawnItem, the item last painted as current, and repaints those two
// cells. confirmedItem is the item an abort goes back to. Item texts are drawn in XOR, as is the
// highlight without WTX_BOX_HIGHLIGHT, so a second drawing removes the first and drawnItem has to
// stay true to the screen.
TextListObject *wtx_SUB_Obj(WidgetHandle *h) { return wdg_Object<TextListObject>(h); }

enum Layout { kOneRow = 1, kOneColumn = 2, kGrid = 4 };

// A list with fewer than two columns counts as one column, even with a single row; one row needs
// at least two columns.
int32_t wtx_SUB_Layout(const TextListObject *o)
{
  if (o->rows > 1 && o->columns > 1) return kGrid;
  if (o->columns < 2) return kOneColumn;
  return kOneRow;
}

// Never below 1, because the callers divide by it.
int32_t wtx_SUB_Cols(const TextListObject *o) { return std::max(o->columns, 1); }
// An index without an item, such as an empty place in the last row, counts as a string, so its
// cell still gets a size.
bool wtx_SUB_IsBitmap(const TextListObject *o, int32_t i) { return i >= 0 && i < o->itemCount && o->itemKinds[i] != 0; }
int32_t wtx_SUB_B(const TextListObject *o) { return wdg_BorderCode(o->core.attribute) != 4 ? 1 : 0; }
// Grid lines also get the gap of 1: the line is drawn in that pixel.
int32_t wtx_SUB_G(const TextListObject *o) { return (o->core.attribute & WTX_GRID_MASK) == WTX_NO_GAP ? 0 : 1; }

// Cells share a size across the direction in which they must line up. With strings of 40x12 and
// bitmaps of 16x20, a string's cell is 40x20 in one row, 40x12 in one column and 40x20 in a grid.
void wtx_SUB_CellSize(const TextListObject *o, int32_t i, int32_t *w, int32_t *h)
{
  const bool bmp = wtx_SUB_IsBitmap(o, i);
  const int32_t maxW = std::max(o->stringCellWidth, o->bitmapCellWidth);
  const int32_t maxH = std::max(o->stringCellHeight, o->bitmapCellHeight);
  switch (wtx_SUB_Layout(o)) {
  case kOneRow:
    *w = bmp ? o->bitmapCellWidth : o->stringCellWidth;
    *h = maxH;
    break;
  case kOneColumn:
    *w = maxW;
    *h = bmp ? o->bitmapCellHeight : o->stringCellHeight;
    break;
  default:
    *w = maxW;
    *h = maxH;
    break;
  }
}

// Lower-left corner of item i's cell.
void wtx_SUB_CellPos(const WdgTarget &t, const TextListObject *o, int32_t i, int32_t *x, int32_t *y)
{
  // y grows upwards while row 0 is the top row, so the offset counts the rows below the item. In a
  // grid of 3 rows and 2 columns with cells of 30x10 and a gap of 1, item 3 has r = 1 and k = 1,
  // which gives dx = 31 and dy = 11.
  const int32_t cols = wtx_SUB_Cols(o), r = i / cols, k = i % cols, b = wtx_SUB_B(o), g = wtx_SUB_G(o);
  int32_t dx = 0, dy = 0, w, h;
  switch (wtx_SUB_Layout(o)) {
  case kGrid:
    wtx_SUB_CellSize(o, i, &w, &h);
    dx = k * (g + w);
    dy = (o->rows - r - 1) * (g + h);
    break;
  case kOneRow:
    // Widths differ by kind here, so the cells to the left are added up one by one.
    for (int32_t j = 0; j < i; ++j) {
      wtx_SUB_CellSize(o, j, &w, &h);
      dx += g + w;
    }
    break;
  default:
    // Adds the heights of the rows below, up to o->rows; a row without an item counts with the
    // string height.
    for (int32_t j = r + 1; j < o->rows; ++j) {
      wtx_SUB_CellSize(o, j, &w, &h);
      dy += g + h;
    }
    break;
  }
  *x = t.x + b + dx;
  *y = t.y + b + dy;
}

// Pen of item i as the whole drawing places it: rows from the top.
void wtx_SUB_PenPos(GrContext *gc, const WdgTarget &t, const TextListObject *o, int32_t i, int32_t *x, int32_t *y)
{
  const int32_t cols = wtx_SUB_Cols(o), r = i / cols, k = i % cols, b = wtx_SUB_B(o), g = wtx_SUB_G(o);
  const int32_t descender = gr_GetFontDescender(o->fontType);
  // The row's first item decides its height. A bitmap row is taller by the font's descender.
  auto rowHeight = [&](int32_t first) {
    int32_t w, h;
    wtx_SUB_CellSize(o, first, &w, &h);
    return h + (wtx_SUB_IsBitmap(o, first) ? descender : 0);
  };
  // Counted from the top edge down, whereas wtx_SUB_CellPos counts up from the bottom edge; text
  // and highlight line up only when the list's height fits its rows.
  int32_t py = t.y + t.h - b - rowHeight(0);
  for (int32_t rr = 1; rr <= r; ++rr) py -= g + rowHeight(rr * cols);
  int32_t px = t.x + b + 4;
  if (o->core.attribute & WTX_INDENT) {
    const int32_t font = gc->fontType;
    // The space has to be measured in the list's own font, so the context's font is switched and
    // then put back.
    gr_SetFontType(gc, o->fontType);
    px += gr_GetPStrLen(gc, " ", 'S');
    gr_SetFontType(gc, font);
  }
  for (int32_t kk = 0; kk < k; ++kk) {
    int32_t w, h;
    wtx_SUB_CellSize(o, r * cols + kk, &w, &h);
    px += g + w;
  }
  // A string in a cell taller than its font stands in the middle of the
  // cell, not on its floor, so that the lowest row keeps the same margin
  // from the list's edge as every row from the one below it.
  if (!wtx_SUB_IsBitmap(o, i)) {
    int32_t w, h;
    wtx_SUB_CellSize(o, i, &w, &h);
    // A cell of 20 with a font of 12 lifts the string by 4; a cell no taller than the font leaves
    // it where it is.
    const int32_t fontHeight = gr_GetFontHeight(o->fontType);
    if (h > fontHeight) py += (h - fontHeight) / 2;
  }
  // Both bits must be set: the upper one alone is WTX_BOX_HIGHLIGHT, so a plain test for non-zero
  // would raise those lists too.
  if ((o->core.attribute & WTX_RAISED) == WTX_RAISED) py += 2;
  *x = px;
  *y = py;
}

// The colour is an XOR mask, wanted text colour ^ colour already in the cell. On 0x001F the mask
// 0xFFE0 gives 0xFFFF. An index out of range or a null string prints nothing and succeeds.
QMX_Status wtx_SUB_PrintItem(GrContext *gc, const WdgTarget &t, const TextListObject *o, int32_t i, uint16_t colour)
{
  if (i < 0 || i >= o->itemCount) return QMX_SUCCESS;
  int32_t x, y;
  wtx_SUB_PenPos(gc, t, o, i, &x, &y);
  gr_SetGMode(gc, GR_MODE_XOR);
  gr_SetColor(gc, colour);
  gr_SetAbsPenPos(gc, x, y);
  QMX_Status s = QMX_SUCCESS;
  if (wtx_SUB_IsBitmap(o, i))
    s = gr_PrintBitmapWithType(gc, o->bitmapType, o->itemIds[i]);
  else if (o->itemStrings[i])
    s = gr_PrintLangString(gc, o->itemStrings[i]);
  // Left in copy mode, which the plain fills of wtx_SUB_Paint count on, since they don't set the
  // mode themselves.
  gr_SetGMode(gc, GR_MODE_COPY);
  return s;
}

QMX_Status wtx_SUB_FillCell(GrContext *gc, const WdgTarget &t, const TextListObject *o, int32_t i, uint16_t colour,
                            uint8_t mode)
{
  if (i < 0 || i >= o->itemCount) return QMX_SUCCESS;
  int32_t x, y, w, h;
  wtx_SUB_CellPos(t, o, i, &x, &y);
  wtx_SUB_CellSize(o, i, &w, &h);
  gr_SetGMode(gc, mode);
  gr_SetColor(gc, colour);
  const QMX_Status s = gr_DrawRectangle(gc, x, y, w, h);
  gr_SetGMode(gc, GR_MODE_COPY);
  return s;
}

// The highlight of item i drawn (on) or removed.
QMX_Status wtx_SUB_Highlight(GrContext *gc, const WdgTarget &t, const TextListObject *o, int32_t i, bool on)
{
  // Inverting is its own undo, so `on` plays no part here: the calls for a cell must strictly
  // alternate between drawing and removing.
  if (!(o->core.attribute & WTX_BOX_HIGHLIGHT)) return wtx_SUB_FillCell(gc, t, o, i, 0xFFFF, GR_MODE_XOR);
  // The box variant wipes the cell first and then prints the item anew, since the fill covers the
  // old text. The text mask must match the fill just made.
  QMX_Status s = wtx_SUB_FillCell(gc, t, o, i, on ? o->highlightColour : o->core.colour0, GR_MODE_COPY);
  if (qmx_IsFatal(s)) return s;
  return wtx_SUB_PrintItem(gc, t, o, i,
                           on ? o->highlightTextColour ^ o->highlightColour : o->core.colour1 ^ o->core.colour0);
}

// All repaints the whole list, Move shifts the highlight between two cells, and Select shows or
// hides it on the current item.
enum class Paint { All, Move, Select };

QMX_Status wtx_SUB_Paint(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen, void *data)
{
  TextListObject *o = wtx_SUB_Obj(h);
  const Paint what = *static_cast<const Paint *>(data);
  WdgTarget t;
  // Without a target nothing is drawn, and drawnItem keeps its value.
  if (!wdg_Target(h, window, screen, &t)) return QMX_SUCCESS;
  GrContext *gc = t.gc;
  const int32_t oldFont = gc->fontType;
  const uint8_t oldType = gc->patternType, oldIndex = gc->patternIndex;
  const int32_t oldStatus = gc->patternStatus;
  QMX_Status s = gr_SetFontType(gc, o->fontType);
  if (qmx_IsFatal(s)) return s;
  gr_SetGMode(gc, GR_MODE_COPY);
  gr_SetTranspAttr(gc, 0, gc->transpColour);
  const uint32_t attr = o->core.attribute;
  const bool selected = o->selected == 1;
  // Keeps a fatal status in s, so that a later success can't hide it and the context is still
  // restored at the end. Statuses that aren't fatal are dropped.
  auto ok = [&s](QMX_Status st) {
    if (qmx_IsFatal(st)) s = st;
    return !qmx_IsFatal(st);
  };
  if (what == Paint::All) {
    const bool patterns = wdg_PatternsOn(attr);
    const int32_t b = wtx_SUB_B(o);
    if (b) {
      gr_SetColor(gc, o->lineColour);
      ok(gr_DrawBorder(gc, t.x, t.y, t.w, t.h));
    }
    const int32_t ix = t.x + b, iy = t.y + b, iw = t.w - 2 * b, ih = t.h - 2 * b;
    if (!qmx_IsFatal(s)) {
      gr_SetColor(gc, o->core.colour0);
      if (patterns) {
        gr_SetPatternStatus(gc, 1);
        gr_SetPatternType(gc, o->fillPatternType);
        gr_SetPatternIndex(gc, o->fillPatternIndex);
        ok(gr_DrawRectWithPttrn(gc, ix, iy, iw, ih));
      } else {
        ok(gr_DrawRectangle(gc, ix, iy, iw, ih));
      }
    }
    if (!qmx_IsFatal(s) && (attr & WTX_GRID_MASK) == WTX_GRID_LINES) {
      gr_SetColor(gc, o->lineColour);
      const int32_t cols = wtx_SUB_Cols(o);
      const int32_t layout = wtx_SUB_Layout(o);
      if (layout != kOneRow)
        for (int32_t r = 1; r < o->rows; ++r) {
          // The line of row r fills the gap pixel just above its cell. A single row has no such
          // gap, hence the layout test.
          int32_t x, y;
          wtx_SUB_CellPos(t, o, r * cols, &x, &y);
          int32_t w, hh;
          wtx_SUB_CellSize(o, r * cols, &w, &hh);
          ok(gr_DrawRectangle(gc, ix, y + hh, iw, 1));
        }
      if (layout != kOneColumn)
        for (int32_t k = 1; k < cols; ++k) {
          int32_t x, y;
          wtx_SUB_CellPos(t, o, k, &x, &y);
          ok(gr_DrawRectangle(gc, x - 1, iy, 1, ih));
        }
    }
    const bool box = attr & WTX_BOX_HIGHLIGHT;
    for (int32_t i = 0; i < o->itemCount && !qmx_IsFatal(s); ++i) {
      // The highlighted item is printed by wtx_SUB_Highlight instead of the plain print, not after
      // it: its box would cover a text printed earlier.
      if (box && selected && i == o->currentItem)
        ok(wtx_SUB_Highlight(gc, t, o, i, true));
      else
        ok(wtx_SUB_PrintItem(gc, t, o, i, o->core.colour0 ^ o->core.colour1));
    }
    // Inversion has to come last, as it works on the finished cell with its text.
    if (!qmx_IsFatal(s) && !box && selected) ok(wtx_SUB_Highlight(gc, t, o, o->currentItem, true));
  } else if (what == Paint::Move) {
    // When both items are the same the step is skipped; inverting one cell twice would lose the
    // highlight.
    if (selected && o->drawnItem != o->currentItem) {
      if (ok(wtx_SUB_Highlight(gc, t, o, o->drawnItem, false))) ok(wtx_SUB_Highlight(gc, t, o, o->currentItem, true));
    }
  } else {
    // Relies on currentItem being the highlighted cell when the selection is taken away, which
    // Move ensures while the list is selected.
    ok(wtx_SUB_Highlight(gc, t, o, o->currentItem, selected));
  }
  gr_SetPatternType(gc, oldType);
  gr_SetPatternIndex(gc, oldIndex);
  gr_SetPatternStatus(gc, oldStatus);
  gr_SetFontType(gc, oldFont);
  if (qmx_IsFatal(s)) return s;
  // A move in an unselected list draws nothing, so drawnItem stays behind until the next Select or
  // All repaint brings it up to date.
  if (what != Paint::Move || selected) o->drawnItem = o->currentItem;
  return wdg_Propagate(h, window, screen);
}

QMX_Status wtx_SUB_Redraw(WidgetHandle *h, ScreenContext *s, Paint what)
{
  // Passes the address of a parameter, so the painter must read it before this call returns.
  return win_UpdRefreshWithData(h, s, wtx_SUB_Paint, &what);
}

QMX_Status wtx_SUB_DrawAll(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen)
{
  Paint all = Paint::All;
  return wtx_SUB_Paint(h, window, screen, &all);
}

// Stores the colour without a repaint; the new one shows when something is next drawn.
QMX_Status wtx_SUB_SetColor(WidgetHandle *h, void *in, void *, ScreenContext *)
{
  TextListObject *o = wtx_SUB_Obj(h);
  return wdg_SetColour(in, {{0, &o->core.colour0},
                            {1, &o->core.colour1},
                            {2, &o->lineColour},
                            {11, &o->highlightColour},
                            {12, &o->highlightTextColour}});
}

QMX_Status wtx_SUB_LangChange(WidgetHandle *h, void *, void *, ScreenContext *s)
{
  TextListObject *o = wtx_SUB_Obj(h);
  // The string pointers are cached in the object, so they are fetched again by id. Bitmap entries
  // stay null.
  for (int32_t i = 0; i < o->itemCount; ++i)
    if (!wtx_SUB_IsBitmap(o, i)) o->itemStrings[i] = cl_GetLangString(o->itemIds[i]);
  return wtx_SUB_Redraw(h, s, Paint::All);
}

QMX_Status wtx_SUB_Select(WidgetHandle *h, void *in, void *, ScreenContext *s)
{
  const QMX_Status taken = wdg_TakeSelect(in, &wtx_SUB_Obj(h)->selected);
  // Repaints only on a real change: a second Select with the same state would invert the highlight
  // away.
  return taken == WDG_SELECT_CHANGED ? wtx_SUB_Redraw(h, s, Paint::Select) : taken;
}

QMX_Status wtx_SUB_GetElement(WidgetHandle *h, void *, void *out, ScreenContext *)
{
  return wdg_PutElement(wtx_SUB_Obj(h)->currentItem, out);
}

QMX_Status wtx_SUB_SetElement(WidgetHandle *h, void *in, void *, ScreenContext *s)
{
  if (!in) return WTK_ERR_CLASS;
  TextListObject *o = wtx_SUB_Obj(h);
  const int32_t item = *static_cast<const int32_t *>(in);
  // Checked before anything is stored, so a refused index leaves the list as it was. An empty list
  // refuses every index.
  if (item < 0 || item >= o->itemCount) return WTK_ERR_INDEX;
  // Moves confirmedItem as well, so that a later abort returns to the item set here and not to an
  // older one.
  o->confirmedItem = o->currentItem = item;
  return wtx_SUB_Redraw(h, s, Paint::Move);
}

enum class Key { Up, Down, Left, Right };

template <Key K>
QMX_Status wtx_SUB_Key(WidgetHandle *h, void *, void *out, ScreenContext *s)
{
  TextListObject *o = wtx_SUB_Obj(h);
  const bool vertical = K == Key::Up || K == Key::Down;
  // Arrow keys need a selected list with at least one item and two rows or columns in the key's
  // direction.
  if (o->selected != 1 || (vertical ? o->rows < 2 : o->columns < 2) || o->itemCount < 1) return WTK_ERR_STATE;
  const int32_t n = o->itemCount, cols = wtx_SUB_Cols(o);
  int32_t c = o->currentItem;
  switch (K) {
  case Key::Down:
    // Past the end it returns to the top of the same column: with 3 columns and 7 items, 5 goes to
    // 8 and then to 2.
    c += cols;
    if (c >= n) c %= cols;
    break;
  case Key::Up:
    c -= cols;
    if (c < 0) {
      // Wraps to the bottom row of the same column, or one row higher if that place is empty. With
      // 3 rows, 3 columns and 7 items, 2 goes to -1, 8 and then 5.
      c += o->rows * cols;
      if (c >= n) c -= cols;
    }
    break;
  // Right and left follow the item order, so they run on from one row into the next and wrap at
  // the ends of the list.
  case Key::Right: c = c + 1 >= n ? 0 : c + 1; break;
  case Key::Left: c = c - 1 < 0 ? n - 1 : c - 1; break;
  }
  // A description whose grid holds fewer cells than items stays in range.
  o->currentItem = std::clamp(c, 0, n - 1);
  if (out) *static_cast<KeyResult *>(out) = {WDG_KEY_CHANGED, o->currentItem};
  return wtx_SUB_Redraw(h, s, Paint::Move);
}

QMX_Status wtx_SUB_KbdConfirm(WidgetHandle *h, void *, void *out, ScreenContext *)
{
  TextListObject *o = wtx_SUB_Obj(h);
  // Hands over currentItem by value and confirmedItem by address, so the highlight can't move and
  // no repaint is needed.
  wdg_KeyConfirm(o->currentItem, &o->confirmedItem, out);
  return QMX_SUCCESS;
}

QMX_Status wtx_SUB_KbdAbort(WidgetHandle *h, void *, void *out, ScreenContext *s)
{
  TextListObject *o = wtx_SUB_Obj(h);
  // The reverse of the confirmation: currentItem is the one that may change, and the Move repaint
  // then shifts the highlight.
  wdg_KeyAbort(&o->currentItem, o->confirmedItem, out);
  return wtx_SUB_Redraw(h, s, Paint::Move);
}

QMX_Status wtx_SUB_Init(WidgetHandle *h, WidgetHandle *window, void *object, const void *init)
{
  TextListObject *o = static_cast<TextListObject *>(object);
  const TextListInitRecord *r = static_cast<const TextListInitRecord *>(init);
  *o = {};
  // The list starts selected with item 0 current, confirmed and drawn, the latter three from the
  // zeroing above.
  o->selected = 1;
  o->lineColour = o->highlightColour = 0xFFFF;
  QMX_Status s = win_WidgetInitCommon(h, WidgetClass::TextList, window, &o->core, &r->head);
  if (qmx_IsFatal(s)) return s;
  o->fontType = r->font;
  o->word1 = r->word1;
  o->word2 = r->word2;
  o->fillPatternType = r->fillPatternType;
  o->fillPatternIndex = r->fillPatternIndex;
  o->extra1 = r->extra1;
  o->extra2 = r->extra2;
  // The object holds 40 items; more in a description are not shown.
  o->itemCount = std::clamp(r->itemCount, 0, static_cast<int32_t>(WTX_MAX_ITEMS));
  o->rows = r->rows;
  o->columns = r->columns;
  o->stringCellWidth = r->stringCellWidth;
  o->stringCellHeight = r->stringCellHeight;
  o->bitmapCellWidth = r->bitmapCellWidth;
  o->bitmapCellHeight = r->bitmapCellHeight;
  o->bitmapType = r->bitmapType;
  for (int32_t i = 0; i < o->itemCount; ++i) {
    o->itemKinds[i] = r->itemKinds[i];
    o->itemIds[i] = r->itemIds[i];
    // Only the id of a bitmap is kept; its string pointer is null, and wtx_SUB_PrintItem picks the
    // branch by kind.
    o->itemStrings[i] = r->itemKinds[i] == 0 ? cl_GetLangString(r->itemIds[i]) : nullptr;
  }
  o->lineColour = r->lineColour;
  o->highlightColour = r->highlightColour;
  o->highlightTextColour = r->highlightTextColour;
  return s;
}

const WtkEventTable kTextListTable = [] {
  WtkEventTable t = wdg_BaseTable();
  wdg_SetDrawSlots<wtx_SUB_DrawAll, 0x41040404u>(t);
  // Events are numbered from 1 and the slots from 0, hence the - 1.
  t[TE::SetColor - 1] = wtx_SUB_SetColor;
  t[TE::LangChange - 1] = wtx_SUB_LangChange;
  t[TE::Select - 1] = wtx_SUB_Select;
  // The order of this list decides which key runs which handler.
  wdg_SetKeySlots(t, {wtx_SUB_GetElement, wtx_SUB_SetElement, wtx_SUB_Key<Key::Up>, wtx_SUB_Key<Key::Down>,
                      wtx_SUB_Key<Key::Left>, wtx_SUB_Key<Key::Right>, wtx_SUB_KbdConfirm, wtx_SUB_KbdAbort});
  return t;
}();

}  // namespace

QMX_Status wgl_DrawOnTextList(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen)
{
  return wtx_SUB_DrawAll(h, window, screen);
}

const WidgetClassDef TextListClass = {kTextListTable.data(),
                                      wtx_SUB_Init,
                                      sizeof(TextListObject),
                                      sizeof(TextListInitRecord),
                                      wgl_DrawOnTextList,
                                      nullptr,
                                      nullptr};
