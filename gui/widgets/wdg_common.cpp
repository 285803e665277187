// Drawing target, propagation and the base event table of the widgets.
#include "gui/widgets/wdg_common.h"

#include <cstring>

// Gives the widget classes their common groundwork: finding the context and rectangle to draw
// into, passing a finished drawing on towards the screen, and building event tables. A drawing
// function calls wdg_Target first, draws, and ends with wdg_Propagate. The remaining functions are
// the shared bodies of colour, selection and key handlers; they change the fields they are given
// and leave any redraw to the caller.
bool wdg_Target(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen, WdgTarget *t)
{
  RefreshPrep p;
  wgl_UpdateAndRefreshPrep(h, window, screen, &p);
  *t = {};
  if (!p.source) return false;
  // Drawing straight onto the display is refused by the graphics library;
  // the caller gets that status from its first drawing call.
  const ControlCore *c = win_WidgetGetCtrlCore(h);
  t->gc = p.source;
  t->x = p.areaX;
  t->y = p.areaY;
  // An own context holds the whole widget (a chart area's whole picture).
  const bool own = c && c->gc && c->gc == p.source;
  // The prepared area may be smaller than the widget, so an own context takes its size from the
  // control core instead.
  t->w = own ? c->width : p.width;
  t->h = own ? c->height : p.height;
  return true;
}

QMX_Status wdg_Propagate(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen)
{
  return wgl_RefreshOnWidget(h, window, screen, 0);
}

WtkEventTable wdg_BaseTable(void)
{
  WtkEventTable t = win_GenericCtrlEventTable();
  // These slots are class-specific; until a class fills them, the filter answers.
  for (int32_t e : {ToolkitEvent::Draw, ToolkitEvent::Refresh, ToolkitEvent::SetAttrib, ToolkitEvent::ResetAttrib,
                    ToolkitEvent::SetColor})
    t[e - 1] = win_EventFilter;
  return t;
}

void wdg_CopyText(char *destination, const char *source, int32_t capacity)
{
  if (capacity <= 0) return;
  int32_t n = 0;
  if (source)
    while (n < capacity - 1 && source[n]) ++n;
  // The empty string stands in for a null source, because memcpy must not be given a null pointer
  // even for 0 bytes. Capacity 4 turns "abcd" into "abc".
  std::memcpy(destination, source ? source : "", static_cast<size_t>(n));
  destination[n] = '\0';
}

QMX_Status wdg_SetColour(const void *in, std::initializer_list<WdgColourSlot> slots)
{
  const ColorRecord *r = static_cast<const ColorRecord *>(in);
  if (!r) return WTK_ERR_CLASS;
  for (const WdgColourSlot &slot : slots) {
    // The first slot with a matching selector wins; the colour is cut to 16 bits.
    if (slot.selector != r->selector) continue;
    *slot.field = static_cast<uint16_t>(r->colour);
    return QMX_SUCCESS;
  }
  return WTK_ERR_COLOUR;
}

QMX_Status wdg_TakeSelect(const void *in, int32_t *selected)
{
  if (!in) return WTK_ERR_CLASS;
  const int32_t on = *static_cast<const int32_t *>(in) == 1 ? 1 : 0;
  if (on == *selected) return QMX_SUCCESS;
  *selected = on;
  // Tells the caller that a redraw is due.
  return WDG_SELECT_CHANGED;
}

void wdg_KeyConfirm(int32_t current, int32_t *confirmed, void *out)
{
  *confirmed = current;
  if (out) *static_cast<KeyResult *>(out) = {WDG_KEY_CONFIRMED, current};
}

void wdg_KeyAbort(int32_t *current, int32_t confirmed, void *out)
{
  *current = confirmed;
  if (out) *static_cast<KeyResult *>(out) = {WDG_KEY_ABORTED, confirmed};
}

QMX_Status wdg_PutElement(int32_t value, void *out)
{
  if (out) *static_cast<int32_t *>(out) = value;
  return QMX_SUCCESS;
}

// Overwrites all eight slots, so a class with a special handler for one must set it afterwards.
void wdg_SetKeySlots(WtkEventTable &t, const WdgKeySlots &k)
{
  t[ToolkitEvent::GetElement - 1] = k.getElement;
  t[ToolkitEvent::SetElement - 1] = k.setElement;
  t[ToolkitEvent::KbdUp - 1] = k.up;
  t[ToolkitEvent::KbdDown - 1] = k.down;
  t[ToolkitEvent::KbdLeft - 1] = k.left;
  t[ToolkitEvent::KbdRight - 1] = k.right;
  t[ToolkitEvent::KbdConfirm - 1] = k.confirm;
  t[ToolkitEvent::KbdAbort - 1] = k.abort;
}
