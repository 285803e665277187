// Menu list: layout, scrolling navigation, item texts and highlight.
#include "gui/widgets/wdg_menulist.h"

#include <algorithm>
#include <cstring>

#include "gui/graphics/gr_figure.h"
#include "gui/graphics/gr_text.h"
#include "gui/toolkit/wtk_lang.h"

namespace TE = ToolkitEvent;

namespace {

MenuListObject *wml_SUB_Obj(WidgetHandle *h) { return wdg_Object<MenuListObject>(h); }

// Border code 4 is the only one that takes no room. With every other code the layout keeps one
// pixel free on each side and the painter draws the border there.
int32_t wml_SUB_B(const MenuListObject *o) { return wdg_BorderCode(o->core.attribute) != 4 ? 1 : 0; }
// One pixel is kept between neighbouring cells unless the grid bits say WML_NO_GAP. The gap is
// there even when no grid lines are drawn in it.
int32_t wml_SUB_G(const MenuListObject *o) { return (o->core.attribute & WML_GRID_MASK) == WML_NO_GAP ? 0 : 1; }
// Item 0 alone decides whether the list is measured by its bitmap size or by its font and recorded
// column widths. An empty list counts as text.
bool wml_SUB_Image0(const MenuListObject *o) { return o->itemCount > 0 && o->itemKinds[0] == WML_ITEM_IMAGE; }

// Computes everything that depends on attribute, font and paddings: cell height, column widths,
// cell origins and, with autoSize 1, the widget's own size. It must run again after a change to
// any of these, as Init and SetAttrib do. Item texts play no part in it, so SetMenuItem can change
// a text without a new layout.
void wml_SUB_Layout(MenuListObject *o)
{
  // This comes before the locals below are read, because they take their values from the fields
  // cleared here. A single cell has no neighbours, so it needs no row spacing or column padding.
  if (o->singleCell) {
    o->rows = o->columns = 1;
    o->lineGap = o->columnPadding = o->rowSpacing = 0;
  }
  const int32_t b = wml_SUB_B(o), g = wml_SUB_G(o), M1 = o->outerMarginY, M2 = o->rowSpacing;
  const int32_t f = wml_SUB_Image0(o) ? o->bitmapHeight : gr_GetFontHeight(o->fontType);
  const int32_t n = o->twoLine == 1 ? 2 : 1;
  // With two lines of a 16 pixel font, lineGap 2 and textPadY 1, H is 32 + 2 + 2 + 2 = 38. The
  // last 2 leaves one pixel above and one below the text.
  const int32_t H = n * f + (n - 1) * o->lineGap + 2 * o->textPadY + 2;
  o->cellHeight = H;
  // The edge and middle heights only feed the automatic height below. An edge row has the outer
  // margin on one side and the row spacing on the other, while a lone row has the outer margin on
  // both sides.
  if (o->rows == 1) {
    o->edgeRowHeight = o->middleRowHeight = 2 * M1 + H;
  } else {
    o->edgeRowHeight = M1 + M2 + H;
    o->middleRowHeight = 2 * M2 + H;
  }
  for (int32_t j = 0; j < o->columns; ++j)
    o->columnWidths[j] = o->columnPadding + (wml_SUB_Image0(o) ? o->bitmapWidth : o->recordWidths[j]);
  for (int32_t r = 0; r < o->rows; ++r) {
    int32_t x = b + o->cellMarginX;
    for (int32_t j = 0; j < o->columns; ++j) {
      const int32_t cell = r * o->columns + j;
      o->cellX[cell] = x;
      // Row 0 gets the largest y and the last row the smallest. With 3 rows, b 1, M1 2, M2 1, H 20
      // and g 1, the rows start at 49, 26 and 3.
      o->cellY[cell] = b + M1 + (o->rows - 1 - r) * (H + 2 * M2 + g);
      x += o->columnWidths[j] + g;
    }
  }
  // Only the value 1 replaces the size from the init record. For the three rows above, the height
  // is 2 + 2 for borders and gaps, plus 23 + 22 + 23 for the rows, which is 72.
  if (o->autoSize == 1) {
    int32_t w = 2 * b + g * (o->columns - 1), h = 2 * b + g * (o->rows - 1);
    for (int32_t j = 0; j < o->columns; ++j) w += o->columnWidths[j];
    for (int32_t r = 0; r < o->rows; ++r)
      h += (o->rows == 1) ? o->edgeRowHeight : ((r == 0 || r == o->rows - 1) ? o->edgeRowHeight : o->middleRowHeight);
    o->core.width = w;
    o->core.height = h;
  }
}

// The box (highlight area) of a cell, in target coordinates.
void wml_SUB_Box(const WdgTarget &t, const MenuListObject *o, int32_t cell, int32_t box[4])
{
  // Cells are numbered row by row, so the remainder gives the column. The max keeps the division
  // valid should columns be 0.
  const int32_t column = cell % std::max(o->columns, 1);
  box[0] = t.x + o->cellX[cell];
  // lowerOffset moves the low edge of the box and upperOffset the high edge, both relative to the
  // cell. With cellHeight 38, lowerOffset 2 and upperOffset -1, the box starts at 2 and is 35
  // high, so it ends at 37.
  box[1] = t.y + o->cellY[cell] + o->lowerOffset;
  box[2] = o->recordWidths[column] - o->cellMarginX;
  box[3] = o->cellHeight - (o->lowerOffset - o->upperOffset);
}

// The item's text as a terminated string (at most 99 characters, the
// bound of one line of a two-line text).
bool wml_SUB_Text(const MenuListObject *o, int32_t item, char text[WML_PART_SIZE])
{
  // The buffer is terminated first, so a caller that gets false still holds a valid empty string.
  // False means that the item has no text pointer, and nothing is drawn for it.
  text[0] = '\0';
  if (o->itemKinds[item] == WML_ITEM_TEXT) {
    if (!o->itemText[item]) return false;
    wdg_CopyText(text, o->itemText[item], WML_PART_SIZE);
    return true;
  }
  // A language string starts with its length byte and needs no terminator: 3, 'A', 'B', 'C'
  // becomes "ABC". The length is cut to leave room for the terminator added here.
  const uint8_t *s = o->itemLang[item];
  if (!s) return false;
  const int32_t n = std::min<int32_t>(s[0], WML_PART_SIZE - 1);
  std::memcpy(text, s + 1, static_cast<size_t>(n));
  text[n] = '\0';
  return true;
}

QMX_Status wml_SUB_PrintLine(GrContext *gc, const char *text, int32_t x, int32_t y)
{
  gr_SetAbsPenPos(gc, x, y);
  return gr_PrintString(gc, text);
}

// Draws item `item` in the cell of `slot` with text colour `colour` (XOR)
// or, for an image, on a rectangle of `under`.
QMX_Status wml_SUB_Item(GrContext *gc, const WdgTarget &t, const MenuListObject *o, int32_t item, int32_t slot,
                        uint16_t colour, uint16_t under)
{
  // An index outside the list draws nothing and is no error, so an empty list can still paint its
  // single cell.
  if (item < 0 || item >= o->itemCount) return QMX_SUCCESS;
  int32_t box[4];
  wml_SUB_Box(t, o, slot, box);
  const int32_t x = t.x + o->cellX[slot], y = t.y + o->cellY[slot], w = box[2], h = box[3];
  const uint32_t align = o->core.attribute & WTK_ALIGN_MASK;
  const int32_t px = o->textPadX, py = o->textPadY;
  // Gives the left edge of a text of the given width. Centred, with w 100, px 4 and width 48, it
  // lies (100 - 8 - 48) / 2 = 22 pixels into the cell.
  auto hpos = [&](int32_t width, bool twoLines) {
    if (align == WTK_ALIGN_RIGHT) return x + w - width - px;
    if (align == WTK_ALIGN_CENTRE) return x + (w - 2 * px - width) / 2;
    return x + px + ((twoLines && align == 0) ? 1 : 0);
  };
  // Gives the low edge of a text or bitmap. vAlign 0 places it against the high y side of the
  // cell, 1 in the middle and any other value against the low y side.
  auto vpos = [&](int32_t height) {
    if (o->vAlign == 0) return y + h - height - py - 1;
    if (o->vAlign == 1) return y + h / 2 - height / 2;
    return y + py + 1;
  };
  if (o->itemKinds[item] == WML_ITEM_IMAGE) {
    const int32_t bw = o->bitmapWidth, bh = o->bitmapHeight;
    int32_t ix = x + px + 1;
    if (align == WTK_ALIGN_CENTRE)
      ix = x + (w - 2 * px - bw) / 2;
    else if (align == WTK_ALIGN_RIGHT)
      ix = x + w - bw - 1;
    const int32_t iy = vpos(bh);
    // Images are copied, not XORed, so the area is first filled with `under`. That colour shows
    // through wherever the bitmap's transparent colour lets it.
    gr_SetGMode(gc, GR_MODE_COPY);
    gr_SetColor(gc, under);
    gr_DrawRectangle(gc, ix, iy, bw, bh);
    gr_SetTranspAttr(gc, o->transpOn == 1 ? 1 : 0, o->transpOn == 1 ? o->transpColour : gc->transpColour);
    gr_SetAbsPenPos(gc, ix, iy);
    const QMX_Status s = gr_PrintBitmapWithType(gc, o->bitmapType, o->itemIds[item]);
    // Transparency is switched off again because the context is shared with the drawing that
    // follows. The colour itself is left as it is.
    gr_SetTranspAttr(gc, 0, gc->transpColour);
    return s;
  }
  char text[WML_PART_SIZE];
  if (!wml_SUB_Text(o, item, text)) return QMX_SUCCESS;
  const int32_t fw = gr_GetFontWidth(o->fontType), fh = gr_GetFontHeight(o->fontType);
  // XOR gives the wanted colour only on a known background, so callers pass wanted ^ background.
  // On 0x000F, a text meant to be 0x00F0 is drawn with 0x00FF. Printing the same text twice would
  // erase it, hence the cell is cleared before an item is drawn again.
  gr_SetGMode(gc, GR_MODE_XOR);
  gr_SetColor(gc, colour);
  QMX_Status s;
  // Only the first "//" splits the text, and only when twoLine is 1: "Main//Menu" prints "Main"
  // over "Menu". Otherwise the slashes are printed like other characters.
  const char *split = o->twoLine == 1 ? std::strstr(text, "//") : nullptr;
  if (!split) {
    const int32_t tw = static_cast<int32_t>(std::strlen(text)) * fw;
    s = wml_SUB_PrintLine(gc, text, hpos(tw, false), vpos(fh));
  } else {
    // Each part is copied into a line buffer of its own, never beyond it.
    char first[WML_PART_SIZE], second[WML_PART_SIZE];
    // split lies inside text, so n1 is below WML_PART_SIZE and the terminator fits.
    const int32_t n1 = static_cast<int32_t>(split - text);
    std::memcpy(first, text, static_cast<size_t>(n1));
    first[n1] = '\0';
    wdg_CopyText(second, split + 2, WML_PART_SIZE);
    const int32_t w1 = n1 * fw, w2 = static_cast<int32_t>(std::strlen(second)) * fw;
    int32_t y1, y2;
    // The first line always gets the larger y. With vAlign 1, h 38, lineGap 2 and a 16 pixel font,
    // y1 is y + 20 and y2 is y + 19 - 1 - 16 = y + 2, which leaves two pixels between the lines.
    if (o->vAlign == 0) {
      y1 = y + h - fh - py - 1;
      y2 = y1 - o->lineGap - fh;
    } else if (o->vAlign == 1) {
      y1 = y + h / 2 + o->lineGap / 2;
      y2 = y + h / 2 - o->lineGap / 2 - fh;
    } else {
      y2 = y + py;
      y1 = y2 + o->lineGap + fh;
    }
    s = wml_SUB_PrintLine(gc, first, hpos(w1, true), y1);
    if (!qmx_IsFatal(s)) s = wml_SUB_PrintLine(gc, second, hpos(w2, true), y2);
  }
  // Copy mode is put back for the fills and borders that callers draw next.
  gr_SetGMode(gc, GR_MODE_COPY);
  return s;
}

// The cell of `slot` drawn plain, or highlighted with item `item`.
QMX_Status wml_SUB_Cell(GrContext *gc, const WdgTarget &t, const MenuListObject *o, int32_t item, int32_t slot,
                        bool highlighted)
{
  int32_t box[4];
  wml_SUB_Box(t, o, slot, box);
  const bool frame = (o->core.attribute & 0x30000000u) == WML_FRAME_HIGHLIGHT;
  // Filling the box with colour0 removes the old text and highlight. Without it the XOR text would
  // be printed over itself.
  gr_SetGMode(gc, GR_MODE_COPY);
  gr_SetColor(gc, o->core.colour0);
  QMX_Status s = gr_DrawRectangle(gc, box[0], box[1], box[2], box[3]);
  if (qmx_IsFatal(s)) return s;
  if (!highlighted) return wml_SUB_Item(gc, t, o, item, slot, o->core.colour1 ^ o->core.colour0, o->core.colour0);
  gr_SetColor(gc, o->highlightColour);
  s = frame ? gr_DrawBorder(gc, box[0], box[1], box[2], box[3]) : gr_DrawRectangle(gc, box[0], box[1], box[2], box[3]);
  if (qmx_IsFatal(s)) return s;
  // The text lies on the highlight colour when the box is filled, but still on colour0 when only a
  // frame is drawn. The XOR value has to be made from the matching one.
  const uint16_t back = frame ? o->core.colour0 : o->highlightColour;
  return wml_SUB_Item(gc, t, o, item, slot, o->highlightTextColour ^ back, o->highlightTextColour);
}

// Turns an item index into the cell it occupies. In a scrolling list with firstVisible 3, item 5
// is in slot 2. The result is a valid cell only for a visible item.
int32_t wml_SUB_SlotOf(const MenuListObject *o, int32_t item)
{
  if (o->singleCell) return 0;
  return o->scrollMode == WML_SCROLL_NONE ? item : item - o->firstVisible;
}

// All repaints border, background, grid and the visible items. Move repaints only the cell that
// lost the highlight and the one that has it now, and so relies on an unchanged window of items.
enum class Paint { All, Move };

// Paints according to the Paint value behind `data`, which must not be null. The font of the
// context is changed for the length of the painting and then restored. Widgets without a target
// are skipped with success.
QMX_Status wml_SUB_Paint(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen, void *data)
{
  MenuListObject *o = wml_SUB_Obj(h);
  const Paint what = *static_cast<const Paint *>(data);
  WdgTarget t;
  if (!wdg_Target(h, window, screen, &t)) return QMX_SUCCESS;
  GrContext *gc = t.gc;
  const int32_t oldFont = gc->fontType;
  QMX_Status s = gr_SetFontType(gc, o->fontType);
  if (qmx_IsFatal(s)) return s;
  gr_SetGMode(gc, GR_MODE_COPY);
  gr_SetTranspAttr(gc, 0, gc->transpColour);
  const bool selected = o->selected == 1;
  // Keeps a fatal status in s while later calls that succeed leave it alone, so a failure in the
  // middle is still returned at the end, after the font is restored.
  auto ok = [&s](QMX_Status st) {
    if (qmx_IsFatal(st)) s = st;
    return !qmx_IsFatal(st);
  };
  if (what == Paint::All || o->singleCell) {
    const uint32_t attr = o->core.attribute;
    const int32_t b = wml_SUB_B(o);
    if (what == Paint::All) {
      if (b) {
        gr_SetColor(gc, o->gridColour);
        ok(gr_DrawBorder(gc, t.x, t.y, t.w, t.h));
      }
      const uint32_t bg = attr & WML_BG_MASK;
      if (bg == WML_BG_COLOUR || (bg == WML_BG_PATTERN && o->bgPatternIndex != WTK_NO_PATTERN_INDEX)) {
        gr_SetColor(gc, o->core.colour0);
        ok(gr_DrawRectangle(gc, t.x + b, t.y + b, t.w - 2 * b, t.h - 2 * b));
      }
      if ((attr & WML_GRID_MASK) == WML_GRID_LINES && !o->singleCell) {
        gr_SetColor(gc, o->gridColour);
        const int32_t P = o->cellHeight + 2 * o->rowSpacing + 1;
        // The line fills the one pixel gap on the high y side of the lower row. In the three row
        // example of the layout, row 1 starts at 26, so the line is at 26 + 20 + 1 = 47, just
        // below the spacing of row 0 at 48.
        for (int32_t r = 0; r + 1 < o->rows; ++r)
          ok(gr_DrawRectangle(gc, t.x + b, t.y + o->cellY[(r + 1) * o->columns] + o->cellHeight + o->rowSpacing,
                              t.w - 2 * b, 1));
        (void)P;
        for (int32_t j = 1; j < o->columns; ++j)
          ok(gr_DrawRectangle(gc, t.x + o->cellX[j] - 1, t.y + b, 1, t.h - 2 * b));
      }
    }
    // A single cell shows the current item, whatever its index, in slot 0. It is also painted here
    // for Move, because the item changes while the slot stays the same.
    if (o->singleCell) {
      ok(wml_SUB_Cell(gc, t, o, o->currentItem, 0, selected));
    } else {
      const int32_t last = o->scrollMode == WML_SCROLL_NONE ? o->itemCount - 1 : o->lastVisible;
      // The second bound keeps the loop inside the item arrays when lastVisible reaches beyond the
      // last item.
      for (int32_t i = o->firstVisible; i <= last && i < o->itemCount && !qmx_IsFatal(s); ++i)
        ok(wml_SUB_Item(gc, t, o, i, wml_SUB_SlotOf(o, i), o->core.colour1 ^ o->core.colour0, o->core.colour0));
      // The current item was just drawn plain. wml_SUB_Cell clears its box first, so drawing it
      // again with the highlight is correct.
      if (!qmx_IsFatal(s) && selected) ok(wml_SUB_Cell(gc, t, o, o->currentItem, o->currentSlot, true));
    }
    // After a full paint no old highlight is left on the screen, so there is no earlier cell for
    // the next Move to restore.
    o->previousSlot = o->currentSlot;
  } else {
    // The old cell is drawn plain before the new one is highlighted. Equal slots mean that there
    // is nothing to restore. When the list is not selected, the current cell is drawn plain, which
    // is how Select removes the highlight.
    if (selected) {
      if (o->previousSlot != o->currentSlot && o->previousItem >= 0)
        ok(wml_SUB_Cell(gc, t, o, o->previousItem, o->previousSlot, false));
      if (!qmx_IsFatal(s)) ok(wml_SUB_Cell(gc, t, o, o->currentItem, o->currentSlot, true));
    } else {
      ok(wml_SUB_Cell(gc, t, o, o->currentItem, o->currentSlot, false));
    }
  }
  gr_SetFontType(gc, oldFont);
  if (qmx_IsFatal(s)) return s;
  return wdg_Propagate(h, window, screen);
}

// The painter receives the address of the parameter `what`, which is valid only until this
// function returns.
QMX_Status wml_SUB_Redraw(WidgetHandle *h, ScreenContext *s, Paint what)
{
  return win_UpdRefreshWithData(h, s, wml_SUB_Paint, &what);
}

QMX_Status wml_SUB_DrawAll(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen)
{
  Paint all = Paint::All;
  return wml_SUB_Paint(h, window, screen, &all);
}

// Makes `item` current: in the scrolling modes the window follows it.
// True when the window scrolled.
bool wml_SUB_MakeCurrent(MenuListObject *o, int32_t item)
{
  o->currentItem = item;
  if (o->singleCell || o->scrollMode == WML_SCROLL_NONE) {
    o->currentSlot = o->singleCell ? 0 : item;
    return false;
  }
  // The window is as long as the scrolling axis: rows for a vertical list, columns for a
  // horizontal one.
  const int32_t size = o->scrollMode == WML_SCROLL_VERTICAL ? o->rows : o->columns;
  bool scrolled = false;
  if (item < o->firstVisible) {
    o->firstVisible = item;
    scrolled = true;
  } else if (item > o->lastVisible) {
    // The window moves just far enough to show the item in its last slot. With size 4 and items 0
    // to 3 visible, item 6 gives firstVisible 3, lastVisible 6 and slot 3.
    o->firstVisible = item - size + 1;
    scrolled = true;
  }
  o->lastVisible = o->firstVisible + size - 1;
  o->currentSlot = item - o->firstVisible;
  return scrolled;
}

// Callers store previousItem and previousSlot before this call, since both current fields are
// overwritten here. After scrolling, every slot holds another item, so the whole list is painted.
QMX_Status wml_SUB_MoveTo(WidgetHandle *h, ScreenContext *s, int32_t item)
{
  MenuListObject *o = wml_SUB_Obj(h);
  const bool scrolled = wml_SUB_MakeCurrent(o, item);
  return wml_SUB_Redraw(h, s, scrolled ? Paint::All : Paint::Move);
}

enum class Key { Up, Down, Left, Right };

// One handler for the four arrow keys. It checks that the key applies to this list, finds the next
// item with wrap-around, moves there and reports the new item if `out` is given.
template <Key K>
QMX_Status wml_SUB_Key(WidgetHandle *h, void *, void *out, ScreenContext *s)
{
  MenuListObject *o = wml_SUB_Obj(h);
  const bool vertical = K == Key::Up || K == Key::Down;
  const bool single = o->singleCell != 0;
  if (o->itemCount < 1) return WTK_ERR_STATE;
  // Up and Down also work on a single cell, selected or not, and step through its items. Left and
  // Right need a selected list with at least two columns.
  if (vertical) {
    if (!(o->selected == 1 || single) || !(o->rows > 1 || single)) return WTK_ERR_STATE;
  } else if (o->selected != 1 || single || o->columns < 2) {
    return WTK_ERR_STATE;
  }
  const int32_t n = o->itemCount, cols = o->columns, c = o->currentItem;
  o->previousItem = c;
  o->previousSlot = o->currentSlot;
  const bool forward = K == Key::Down || K == Key::Right;
  int32_t next = c;
  if (single || (o->scrollMode == WML_SCROLL_VERTICAL && vertical) ||
      (o->scrollMode == WML_SCROLL_HORIZONTAL && !vertical) || (o->scrollMode == WML_SCROLL_NONE && !vertical)) {
    // Steps by one item and wraps at both ends: with 8 items, forward from 7 gives 0 and back from
    // 0 gives 7.
    next = forward ? (c + 1 >= n ? 0 : c + 1) : (c - 1 < 0 ? n - 1 : c - 1);
  } else if (o->scrollMode == WML_SCROLL_NONE) {
    if (forward) {
      next = c + cols;
      // Down past the end returns to the top of the same column. With 8 items in 3 columns, item 6
      // goes to 9, which is too large, and then to 6 % 3 = 0.
      if (next >= n) next = c % cols;
    } else {
      next = c - cols;
      if (next < 0) {
        // Up from the first row goes to the last row of the same column, or one row higher if that
        // place is empty. With 8 items in 3 rows of 3, item 1 goes to -2 + 9 = 7, and item 2 goes
        // to 8, which is empty, and then to 5.
        next += o->rows * cols;
        if (next >= n) next -= cols;
      }
    }
  } else {
    return WTK_ERR_STATE;  // the other axis of a scrolling list
  }
  // One row back is not enough when several rows are empty. With 4 rows of 3 and 5 items, Up from
  // item 1 gives 10, then 7, and the clamp makes it 4.
  next = std::clamp(next, 0, n - 1);
  QMX_Status st;
  if (single) {
    o->currentItem = next;
    st = wml_SUB_Redraw(h, s, Paint::Move);
  } else {
    st = wml_SUB_MoveTo(h, s, next);
  }
  if (out) *static_cast<KeyResult *>(out) = {WDG_KEY_CHANGED, o->currentItem};
  return st;
}

// Makes the item at `in` current. The list must be selected unless it is a single cell, and the
// index is checked before any field changes, so a refused call leaves the list as it was.
QMX_Status wml_SUB_SetElement(WidgetHandle *h, void *in, void *, ScreenContext *s)
{
  if (!in) return WTK_ERR_CLASS;
  MenuListObject *o = wml_SUB_Obj(h);
  if (o->selected != 1 && !o->singleCell) return WTK_ERR_STATE;
  const int32_t item = *static_cast<const int32_t *>(in);
  if (item < 0 || item >= o->itemCount) return WTK_ERR_INDEX;
  o->previousItem = o->currentItem;
  o->previousSlot = o->currentSlot;
  if (o->singleCell) {
    o->currentItem = item;
    return wml_SUB_Redraw(h, s, Paint::Move);
  }
  return wml_SUB_MoveTo(h, s, item);
}

QMX_Status wml_SUB_GetElement(WidgetHandle *h, void *, void *out, ScreenContext *)
{
  return wdg_PutElement(wml_SUB_Obj(h)->currentItem, out);
}

QMX_Status wml_SUB_KbdConfirm(WidgetHandle *h, void *, void *out, ScreenContext *)
{
  MenuListObject *o = wml_SUB_Obj(h);
  wdg_KeyConfirm(o->currentItem, &o->previousItem, out);
  return QMX_SUCCESS;
}

// Goes back to previousItem through SetElement, with the same checks. The result is filled in as
// aborted with the present item first, and its value is replaced only if the move did not fail
// fatally.
QMX_Status wml_SUB_KbdAbort(WidgetHandle *h, void *, void *out, ScreenContext *s)
{
  MenuListObject *o = wml_SUB_Obj(h);
  if (out) *static_cast<KeyResult *>(out) = {WDG_KEY_ABORTED, o->currentItem};
  int32_t back = o->previousItem;
  const QMX_Status st = wml_SUB_SetElement(h, &back, nullptr, s);
  if (out && !qmx_IsFatal(st)) static_cast<KeyResult *>(out)->value = o->currentItem;
  return st;
}

// Any input other than 1 means not selected. Asking for the present state returns at once without
// drawing.
QMX_Status wml_SUB_Select(WidgetHandle *h, void *in, void *, ScreenContext *s)
{
  if (!in) return WTK_ERR_CLASS;
  MenuListObject *o = wml_SUB_Obj(h);
  const int32_t on = *static_cast<const int32_t *>(in) == 1 ? 1 : 0;
  if (on == o->selected) return QMX_SUCCESS;
  o->selected = on;
  // Equal slots make the Move painting touch only the current cell, since no other cell changes.
  o->previousSlot = o->currentSlot;
  return wml_SUB_Redraw(h, s, Paint::Move);
}

// Replaces the text of one item, either by a string or, if r->text is null, by a language text id.
// An image item cannot be turned into text.
QMX_Status wml_SUB_SetMenuItem(WidgetHandle *h, void *in, void *, ScreenContext *s)
{
  const MenuItemRecord *r = static_cast<const MenuItemRecord *>(in);
  if (!r) return WTK_ERR_CLASS;
  MenuListObject *o = wml_SUB_Obj(h);
  if (r->item < 0 || r->item >= o->itemCount) return WTK_ERR_INDEX;
  if (o->itemKinds[r->item] == WML_ITEM_IMAGE) return WTK_ERR_STATE;
  if (r->text) {
    o->itemKinds[r->item] = WML_ITEM_TEXT;
    // Only the pointer is kept, so the caller's string must stay valid and in place as long as the
    // item uses it.
    o->itemText[r->item] = r->text;
  } else {
    o->itemKinds[r->item] = WML_ITEM_LANG;
    o->itemIds[r->item] = r->langId;
    o->itemLang[r->item] = cl_GetLangString(r->langId);
  }
  // A change to an item that is not on the screen needs no drawing. It shows when the list scrolls
  // to it.
  const bool visible =
      o->singleCell ? r->item == o->currentItem
                    : (o->scrollMode == WML_SCROLL_NONE || (r->item >= o->firstVisible && r->item <= o->lastVisible));
  if (!visible) return QMX_SUCCESS;
  return wml_SUB_Redraw(h, s, Paint::All);
}

// Takes two words, the upper offset and then the lower. No new layout is needed, because
// wml_SUB_Box reads the offsets at each painting.
QMX_Status wml_SUB_SetOffset(WidgetHandle *h, void *in, void *, ScreenContext *s)
{
  if (!in) return WTK_ERR_CLASS;
  MenuListObject *o = wml_SUB_Obj(h);
  o->upperOffset = static_cast<const int32_t *>(in)[0];
  o->lowerOffset = static_cast<const int32_t *>(in)[1];
  return wml_SUB_Redraw(h, s, Paint::All);
}

// Fetches the texts of the language items again by their stored ids. Plain strings and images stay
// as they are.
QMX_Status wml_SUB_LangChange(WidgetHandle *h, void *, void *, ScreenContext *s)
{
  MenuListObject *o = wml_SUB_Obj(h);
  for (int32_t i = 0; i < o->itemCount; ++i)
    if (o->itemKinds[i] == WML_ITEM_LANG) o->itemLang[i] = cl_GetLangString(o->itemIds[i]);
  return wml_SUB_Redraw(h, s, Paint::All);
}

// Stores one colour by its selector number and draws nothing. The new colour appears with the next
// painting.
QMX_Status wml_SUB_SetColor(WidgetHandle *h, void *in, void *, ScreenContext *)
{
  MenuListObject *o = wml_SUB_Obj(h);
  return wdg_SetColour(in, {{0, &o->core.colour0},
                            {1, &o->core.colour1},
                            {2, &o->gridColour},
                            {11, &o->highlightColour},
                            {12, &o->highlightTextColour}});
}

// Takes two 32-bit words, the switch and then the colour, of which the low 16 bits are kept. Only
// image items use them, at their next painting.
QMX_Status wml_SUB_SetTransp(WidgetHandle *h, void *in, void *, ScreenContext *)
{
  if (!in) return WTK_ERR_CLASS;
  MenuListObject *o = wml_SUB_Obj(h);
  o->transpOn = static_cast<const int32_t *>(in)[0];
  o->transpColour = static_cast<uint16_t>(static_cast<const uint32_t *>(in)[1]);
  return QMX_SUCCESS;
}

// An attribute of 0 is ignored. Any other value replaces the whole word, and since border and gap
// bits decide where the cells lie, the layout runs before the list is drawn again.
QMX_Status wml_SUB_SetAttrib(WidgetHandle *h, void *in, void *, ScreenContext *s)
{
  if (!in) return WTK_ERR_CLASS;
  const uint32_t attribute = *static_cast<const uint32_t *>(in);
  if (attribute == 0) return QMX_SUCCESS;
  MenuListObject *o = wml_SUB_Obj(h);
  o->core.attribute = attribute;
  wml_SUB_Layout(o);
  return win_RefreshObject(h, s, wgl_RefreshOnWidget, wml_SUB_DrawAll);
}

QMX_Status wml_SUB_ResetAttrib(WidgetHandle *h, void *, void *, ScreenContext *s)
{
  uint32_t attribute = 0x12800004u;
  return wml_SUB_SetAttrib(h, &attribute, nullptr, s);
}

// Fills the object from the init record. Object and handle are linked first, then the counts are
// checked before anything is copied into the arrays, and the layout comes last.
QMX_Status wml_SUB_Init(WidgetHandle *h, WidgetHandle *window, void *object, const void *init)
{
  MenuListObject *o = static_cast<MenuListObject *>(object);
  const MenuListInitRecord *r = static_cast<const MenuListInitRecord *>(init);
  *o = {};
  h->cls = WidgetClass::MenuList;
  h->object = o;
  // Descriptions beyond the object's arrays are refused.
  const int32_t cells = r->rows * r->columns;
  if (r->itemCount < 0 || r->itemCount > WML_MAX_ITEMS || r->columns < 1 || r->columns > WML_MAX_COLUMNS ||
      r->rows < 1 || cells > WML_MAX_CELLS)
    return WTK_ERR_LAYOUT;
  QMX_Status s = win_WidgetInitCommon(h, WidgetClass::MenuList, window, &o->core, &r->head);
  if (qmx_IsFatal(s)) return s;
  o->selected = 1;
  o->fontType = r->fontType;
  o->zoomX = r->zoomX;
  o->zoomY = r->zoomY;
  o->extra = r->extra;
  o->bgPatternType = r->bgPatternType;
  o->bgPatternIndex = r->bgPatternIndex;
  o->itemCount = r->itemCount;
  o->columns = r->columns;
  o->rows = r->rows;
  // A grid of one row and one column is a single cell even if the record does not ask for it.
  o->singleCell = (r->singleCell != 0 || (r->columns == 1 && r->rows == 1)) ? 1 : 0;
  // The size is that of the object's array, so the record's array must be at least as long,
  // whatever the number of columns.
  std::memcpy(o->recordWidths, r->columnWidths, sizeof o->recordWidths);
  o->bitmapWidth = r->bitmapWidth;
  o->bitmapHeight = r->bitmapHeight;
  o->bitmapType = r->bitmapType;
  o->cellMarginX = r->cellMarginX;
  o->outerMarginY = r->outerMarginY;
  o->textPadX = r->textPadX;
  o->textPadY = r->textPadY;
  o->columnPadding = r->columnPadding;
  o->rowSpacing = r->rowSpacing;
  o->upperOffset = r->upperOffset;
  o->lowerOffset = r->lowerOffset;
  o->autoSize = r->autoSize;
  o->vAlign = r->vAlign;
  o->twoLine = r->twoLine;
  o->lineGap = r->lineGap;
  o->gridColour = r->gridColour;
  o->highlightColour = r->highlightColour;
  o->highlightTextColour = r->highlightTextColour;
  // Only a single column or a single row with more items than places scrolls. One column of 4 rows
  // with 10 items scrolls vertically and starts with items 0 to 3 visible.
  if (!o->singleCell && o->columns == 1 && o->rows > 1 && o->rows < o->itemCount)
    o->scrollMode = WML_SCROLL_VERTICAL;
  else if (!o->singleCell && o->rows == 1 && o->columns > 1 && o->columns < o->itemCount)
    o->scrollMode = WML_SCROLL_HORIZONTAL;
  o->firstVisible = 0;
  o->lastVisible = o->scrollMode == WML_SCROLL_VERTICAL     ? o->rows - 1
                   : o->scrollMode == WML_SCROLL_HORIZONTAL ? o->columns - 1
                                                            : o->itemCount - 1;
  for (int32_t i = 0; i < o->itemCount; ++i) {
    o->itemKinds[i] = r->itemKinds[i];
    o->itemIds[i] = r->itemIds[i];
    // Text items get no string here. They stay blank until SetMenuItem supplies one.
    if (r->itemKinds[i] == WML_ITEM_LANG || r->itemKinds[i] == WML_ITEM_IMAGE)
      o->itemLang[i] = r->itemKinds[i] == WML_ITEM_LANG ? cl_GetLangString(r->itemIds[i]) : nullptr;
  }
  // This reads the kinds, sizes and paddings stored above, so it has to come after them. With
  // autoSize 1 it also replaces the width and height in the core.
  wml_SUB_Layout(o);
  return s;
}

// Starts from the common table and replaces the entries this class handles itself. Event numbers
// start at 1, hence the - 1 in each index. The table must stay defined before MenuListClass, which
// takes a pointer to its data.
const WtkEventTable kMenuListTable = [] {
  WtkEventTable t = wdg_BaseTable();
  t[TE::Draw - 1] = wdg_DrawHandler<wml_SUB_DrawAll>;
  t[TE::Refresh - 1] = wdg_RefreshHandler<wml_SUB_DrawAll>;
  t[TE::SetAttrib - 1] = wml_SUB_SetAttrib;
  t[TE::ResetAttrib - 1] = wml_SUB_ResetAttrib;
  t[TE::SetColor - 1] = wml_SUB_SetColor;
  t[TE::SetTransp - 1] = wml_SUB_SetTransp;
  wdg_SetKeySlots(t, {wml_SUB_GetElement, wml_SUB_SetElement, wml_SUB_Key<Key::Up>, wml_SUB_Key<Key::Down>,
                      wml_SUB_Key<Key::Left>, wml_SUB_Key<Key::Right>, wml_SUB_KbdConfirm, wml_SUB_KbdAbort});
  t[TE::Select - 1] = wml_SUB_Select;
  t[TE::SetMenuItem - 1] = wml_SUB_SetMenuItem;
  t[TE::SetOffset - 1] = wml_SUB_SetOffset;
  t[TE::LangChange - 1] = wml_SUB_LangChange;
  return t;
}();

}  // namespace

QMX_Status wgl_DrawOnMenuList(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen)
{
  return wml_SUB_DrawAll(h, window, screen);
}

const WidgetClassDef MenuListClass = {kMenuListTable.data(),
                                      wml_SUB_Init,
                                      sizeof(MenuListObject),
                                      sizeof(MenuListInitRecord),
                                      wgl_DrawOnMenuList,
                                      nullptr,
                                      nullptr};
