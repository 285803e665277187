// Choice list: layouts, highlight and the stepping keys.
#include "gui/widgets/wdg_choicelist.h"

#include "gui/graphics/gr_figure.h"
#include "gui/graphics/gr_text.h"
#include "gui/toolkit/wtk_lang.h"

namespace TE = ToolkitEvent;

namespace {

// Draws a list of up to ten language strings with one current item and moves the highlight between
// them. The handlers change currentItem and then ask the toolkit for a redraw; both drawing entry
// points end in wcl_SUB_Paint, which either repaints the whole list or just swaps the old
// highlight for the new one. drawnItem records what the last drawing showed, so the swap knows
// which box to undo, while confirmedItem is the value an abort returns to. Text in the row and
// column layouts is printed in XOR mode, so its colours are passed as differences from the
// background.
ChoiceListObject *wcl_SUB_Obj(WidgetHandle *h) { return wdg_Object<ChoiceListObject>(h); }

// Insets of the items inside the widget: b is 1 for the border unless the border code is 4, and m
// is a margin of 1 that disappears when attribute bits 28 and 29 are both set.
struct Geometry {
  int32_t b, m;
};

Geometry wcl_SUB_Geometry(const ChoiceListObject *o)
{
  const uint32_t attr = o->core.attribute;
  return {wdg_BorderCode(attr) != 4 ? 1 : 0, (attr & 0x30000000u) == 0x30000000u ? 0 : 1};
}

// Item 0 of a column lies on top although y grows upward, hence the n - 1 - i. With three items,
// height 10, spacing 2 and both insets 1, item 0 starts at t.y + 26 and item 2 at t.y + 2.
void wcl_SUB_TextPos(const WdgTarget &t, const ChoiceListObject *o, int32_t i, int32_t *x, int32_t *y)
{
  const Geometry g = wcl_SUB_Geometry(o);
  const int32_t n = o->itemCount;
  if ((o->core.attribute & WCL_LAYOUT_MASK) == WCL_COLUMN) {
    *x = t.x + g.b + g.m;
    *y = t.y + g.b + g.m + (n - 1 - i) * (o->itemHeight + o->itemSpacing);
  } else {
    *x = t.x + g.b + g.m + i * (o->itemWidth + o->itemSpacing);
    *y = t.y + g.b;
  }
}

// Steps from item to item exactly as wcl_SUB_TextPos does, but starts before the margin so that
// the box surrounds the text; the two must be changed together.
void wcl_SUB_Box(const WdgTarget &t, const ChoiceListObject *o, int32_t i, int32_t box[4])
{
  const Geometry g = wcl_SUB_Geometry(o);
  const int32_t n = o->itemCount;
  if ((o->core.attribute & WCL_LAYOUT_MASK) == WCL_COLUMN) {
    box[0] = t.x + g.b;
    box[1] = t.y + g.b + (n - 1 - i) * (o->itemHeight + o->itemSpacing) + o->boxDrop;
    // boxDrop raises the bottom edge and is taken off the height again, so of the two offsets only
    // boxRise moves the top edge. Height 10, margin 1, rise 3 and drop 2 give a height of 13.
    box[3] = o->itemHeight + 2 * g.m + o->boxRise - o->boxDrop;
  } else {
    box[0] = t.x + g.b + i * (o->itemWidth + o->itemSpacing);
    box[1] = t.y + g.b + o->boxDrop;
    box[3] = o->itemHeight + o->boxRise - o->boxDrop;
  }
  box[2] = o->itemWidth + 2 * g.m;
}

// XORs the text onto what is already there: colour is the difference between the wanted text
// colour and the background, so a second print with another difference recolours the same pixels.
// An index out of range or an item without a string counts as success with nothing drawn.
QMX_Status wcl_SUB_PrintItem(GrContext *gc, const WdgTarget &t, const ChoiceListObject *o, int32_t i, uint16_t colour)
{
  if (i < 0 || i >= o->itemCount || !o->itemStrings[i]) return QMX_SUCCESS;
  int32_t x, y;
  wcl_SUB_TextPos(t, o, i, &x, &y);
  gr_SetGMode(gc, GR_MODE_XOR);
  gr_SetColor(gc, colour);
  gr_SetAbsPenPos(gc, x, y);
  const QMX_Status s = gr_PrintLangString(gc, o->itemStrings[i]);
  gr_SetGMode(gc, GR_MODE_COPY);
  return s;
}

QMX_Status wcl_SUB_FillBox(GrContext *gc, const WdgTarget &t, const ChoiceListObject *o, int32_t i, uint16_t colour,
                           uint8_t mode)
{
  int32_t box[4];
  wcl_SUB_Box(t, o, i, box);
  gr_SetGMode(gc, mode);
  gr_SetColor(gc, colour);
  // Bit 29 set with bit 28 clear selects an outlined box instead of a filled one.
  const bool outline = (o->core.attribute & 0x30000000u) == 0x20000000u;
  const QMX_Status s = outline ? gr_DrawBorder(gc, box[0], box[1], box[2], box[3])
                               : gr_DrawRectangle(gc, box[0], box[1], box[2], box[3]);
  gr_SetGMode(gc, GR_MODE_COPY);
  return s;
}

// Prints at a fixed inset of 1 and leaves the drawing mode alone: both call sites have switched to
// copy mode and cleared the background, so colour 1 can be used directly and not as a difference.
QMX_Status wcl_SUB_Single(GrContext *gc, const WdgTarget &t, const ChoiceListObject *o)
{
  if (o->currentItem < 0 || o->currentItem >= o->itemCount || !o->itemStrings[o->currentItem]) return QMX_SUCCESS;
  gr_SetTranspAttr(gc, 1, gc->transpColour);
  gr_SetColor(gc, o->core.colour1);
  gr_SetAbsPenPos(gc, t.x + 1, t.y + 1);
  const QMX_Status s = gr_PrintLangString(gc, o->itemStrings[o->currentItem]);
  gr_SetTranspAttr(gc, 0, gc->transpColour);
  return s;
}

// Whole list (all) or the moved highlight.
QMX_Status wcl_SUB_Paint(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen, bool all)
{
  ChoiceListObject *o = wcl_SUB_Obj(h);
  const uint32_t layout = o->core.attribute & WCL_LAYOUT_MASK;
  if (layout == 0) return WTK_ERR_LAYOUT;
  WdgTarget t;
  if (!wdg_Target(h, window, screen, &t)) return QMX_SUCCESS;
  GrContext *gc = t.gc;
  const int32_t oldFont = gc->fontType;
  QMX_Status s = gr_SetFontType(gc, o->font);
  if (qmx_IsFatal(s)) return s;
  gr_SetTranspAttr(gc, 0, gc->transpColour);
  // onBox turns the highlight colour into the highlight text colour, plain turns colour 0 into
  // colour 1.
  const uint16_t onBox = o->highlightTextColour ^ o->highlightColour;
  const uint16_t plain = o->core.colour1 ^ o->core.colour0;
  // Only fatal statuses reach s; warnings from the drawing calls are dropped and the drawing goes
  // on.
  auto check = [&s](QMX_Status st) {
    if (qmx_IsFatal(st)) s = st;
    return !qmx_IsFatal(st);
  };
  if (all) {
    gr_SetGMode(gc, GR_MODE_COPY);
    gr_SetColor(gc, o->core.colour0);
    if (check(gr_DrawRectangle(gc, t.x, t.y, t.w, t.h)) && wdg_BorderCode(o->core.attribute) != 4) {
      gr_SetColor(gc, o->frameColour);
      check(gr_DrawBorder(gc, t.x, t.y, t.w, t.h));
    }
    if (!qmx_IsFatal(s)) {
      if (layout == WCL_SINGLE) {
        check(wcl_SUB_Single(gc, t, o));
      } else if (check(wcl_SUB_FillBox(gc, t, o, o->currentItem, o->highlightColour, GR_MODE_COPY))) {
        for (int32_t i = 0; i < o->itemCount && !qmx_IsFatal(s); ++i)
          check(wcl_SUB_PrintItem(gc, t, o, i, i == o->currentItem ? onBox : plain));
      }
    }
  } else if (layout == WCL_SINGLE) {
    gr_SetGMode(gc, GR_MODE_COPY);
    gr_SetColor(gc, o->core.colour0);
    // The clearing stays 1 inside the widget on each side, so the frame survives.
    if (check(gr_DrawRectangle(gc, t.x + 1, t.y + 1, t.w - 2, t.h - 2))) check(wcl_SUB_Single(gc, t, o));
  } else if (o->drawnItem != o->currentItem) {
    // The old box goes back to the background, its text back to colour 1.
    if (check(wcl_SUB_FillBox(gc, t, o, o->drawnItem, o->core.colour0 ^ o->highlightColour, GR_MODE_XOR))) {
      // XORing a filled box has also changed its text pixels, to highlightTextColour ^
      // highlightColour ^ colour 0, and diff takes them on to colour 1. With colour 0 and the
      // highlight text at 0 and the other two at 0xFFFF, diff is 0 and the box alone has already
      // done the job.
      const uint16_t diff = onBox ^ plain;
      if (diff != 0) check(wcl_SUB_PrintItem(gc, t, o, o->drawnItem, diff));
    }
    if (!qmx_IsFatal(s) && check(wcl_SUB_FillBox(gc, t, o, o->currentItem, o->highlightColour, GR_MODE_COPY)))
      check(wcl_SUB_PrintItem(gc, t, o, o->currentItem, onBox));
  }
  gr_SetFontType(gc, oldFont);
  if (qmx_IsFatal(s)) return s;
  // Recorded only after a successful drawing, because the next move undoes the box at drawnItem.
  o->drawnItem = o->currentItem;
  return wdg_Propagate(h, window, screen);
}

QMX_Status wcl_SUB_DrawMove(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen)
{
  return wcl_SUB_Paint(h, window, screen, false);
}

QMX_Status wcl_SUB_SetColor(WidgetHandle *h, void *in, void *, ScreenContext *)
{
  ChoiceListObject *o = wcl_SUB_Obj(h);
  return wdg_SetColour(in, {{0, &o->core.colour0},
                            {1, &o->core.colour1},
                            {2, &o->frameColour},
                            {11, &o->highlightColour},
                            {12, &o->highlightTextColour}});
}

// Takes the rise first, then the drop. The box rectangle changes with them, so the highlight swap
// could no longer hit the old box and the whole list is redrawn.
QMX_Status wcl_SUB_SetOffset(WidgetHandle *h, void *in, void *, ScreenContext *s)
{
  if (!in) return WTK_ERR_CLASS;
  ChoiceListObject *o = wcl_SUB_Obj(h);
  o->boxRise = static_cast<const int32_t *>(in)[0];
  o->boxDrop = static_cast<const int32_t *>(in)[1];
  return win_UpdRefreshNoData(h, s, wgl_DrawOnChoiceList);
}

QMX_Status wcl_SUB_LangChange(WidgetHandle *h, void *, void *, ScreenContext *s)
{
  ChoiceListObject *o = wcl_SUB_Obj(h);
  // The strings are cached pointers into the language texts, so they are looked up again from the
  // kept ids.
  for (int32_t i = 0; i < o->itemCount; ++i) o->itemStrings[i] = cl_GetLangString(o->itemIds[i]);
  return win_UpdRefreshNoData(h, s, wgl_DrawOnChoiceList);
}

QMX_Status wcl_SUB_GetElement(WidgetHandle *h, void *, void *out, ScreenContext *)
{
  if (out) *static_cast<int32_t *>(out) = wcl_SUB_Obj(h)->currentItem;
  return QMX_SUCCESS;
}

QMX_Status wcl_SUB_SetElement(WidgetHandle *h, void *in, void *, ScreenContext *s)
{
  if (!in) return WTK_ERR_CLASS;
  ChoiceListObject *o = wcl_SUB_Obj(h);
  const int32_t item = *static_cast<const int32_t *>(in);
  if (item < 0 || item >= o->itemCount) return WTK_ERR_INDEX;
  // Confirmed at once, so a later abort returns to this item and not to an earlier one.
  o->currentItem = o->confirmedItem = item;
  return win_UpdRefreshNoData(h, s, wcl_SUB_DrawMove);
}

// Movement keys: Step -1 previous, +1 next; with Report the key result.
template <int32_t Step, bool Report>
QMX_Status wcl_SUB_Move(WidgetHandle *h, void *, void *out, ScreenContext *s)
{
  ChoiceListObject *o = wcl_SUB_Obj(h);
  // Also keeps the modulo below from dividing by 0.
  if (o->itemCount < 2) return WTK_ERR_STATE;
  // Adding itemCount keeps the operand from going negative: with 3 items, stepping back from item
  // 0 gives (0 - 1 + 3) % 3 = 2.
  o->currentItem = (o->currentItem + Step + o->itemCount) % o->itemCount;
  if (Report && out) *static_cast<KeyResult *>(out) = {WDG_KEY_CHANGED, o->currentItem};
  return win_UpdRefreshNoData(h, s, wcl_SUB_DrawMove);
}

// No redraw, since confirming leaves the highlighted item as it is.
QMX_Status wcl_SUB_KbdConfirm(WidgetHandle *h, void *, void *out, ScreenContext *)
{
  ChoiceListObject *o = wcl_SUB_Obj(h);
  wdg_KeyConfirm(o->currentItem, &o->confirmedItem, out);
  return QMX_SUCCESS;
}

QMX_Status wcl_SUB_KbdAbort(WidgetHandle *h, void *, void *out, ScreenContext *s)
{
  ChoiceListObject *o = wcl_SUB_Obj(h);
  wdg_KeyAbort(&o->currentItem, o->confirmedItem, out);
  return win_UpdRefreshNoData(h, s, wcl_SUB_DrawMove);
}

QMX_Status wcl_SUB_Init(WidgetHandle *h, WidgetHandle *window, void *object, const void *init)
{
  ChoiceListObject *o = static_cast<ChoiceListObject *>(object);
  const ChoiceListInitRecord *r = static_cast<const ChoiceListInitRecord *>(init);
  *o = {};
  o->frameColour = o->highlightColour = 0xFFFF;
  // A fatal status leaves before the record is copied, so the object then has no items.
  QMX_Status s = win_WidgetInitCommon(h, WidgetClass::ChoiceList, window, &o->core, &r->head);
  if (qmx_IsFatal(s)) return s;
  o->font = r->font;
  o->word1 = r->word1;
  o->word2 = r->word2;
  o->byte1 = r->byte1;
  // The object holds ten items; more in a description are not shown.
  o->itemCount = r->itemCount < 0 ? 0 : (r->itemCount > WCL_MAX_ITEMS ? WCL_MAX_ITEMS : r->itemCount);
  o->itemWidth = r->itemWidth;
  o->itemHeight = r->itemHeight;
  o->itemSpacing = r->itemSpacing;
  // The current, confirmed and drawn items stay at the 0 set above, so the list starts on its
  // first item.
  for (int32_t i = 0; i < o->itemCount; ++i) {
    o->itemIds[i] = r->itemIds[i];
    o->itemStrings[i] = cl_GetLangString(r->itemIds[i]);
  }
  o->frameColour = r->frameColour;
  o->highlightColour = r->highlightColour;
  o->highlightTextColour = r->highlightTextColour;
  return s;
}

// Event numbers start at 1, hence the - 1 on each slot. The table has to stand before
// ChoiceListClass, which takes its data pointer.
const WtkEventTable kChoiceListTable = [] {
  WtkEventTable t = wdg_BaseTable();
  wdg_SetDrawSlots<wgl_DrawOnChoiceList, 0x11010004u>(t);
  t[TE::SetColor - 1] = wcl_SUB_SetColor;
  t[TE::SetOffset - 1] = wcl_SUB_SetOffset;
  t[TE::LangChange - 1] = wcl_SUB_LangChange;
  wdg_SetKeySlots(t, {wcl_SUB_GetElement, wcl_SUB_SetElement, wcl_SUB_Move<-1, false>, wcl_SUB_Move<1, false>,
                      wcl_SUB_Move<-1, false>, wcl_SUB_Move<1, false>, wcl_SUB_KbdConfirm, wcl_SUB_KbdAbort});
  // Select steps forward like down and right, but is the one key that also reports the new item to
  // the caller.
  t[TE::KbdSelect - 1] = wcl_SUB_Move<1, true>;
  return t;
}();

}  // namespace

QMX_Status wgl_DrawOnChoiceList(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen)
{
  return wcl_SUB_Paint(h, window, screen, true);
}

const WidgetClassDef ChoiceListClass = {kChoiceListTable.data(),
                                        wcl_SUB_Init,
                                        sizeof(ChoiceListObject),
                                        sizeof(ChoiceListInitRecord),
                                        wgl_DrawOnChoiceList,
                                        nullptr,
                                        nullptr};
