// What the widget classes share: the drawing target of a widget, the
// propagation of a drawing towards the screen, the key result records and
// the start of every class's event table.
#pragma once

#include "gui/toolkit/wtk_control.h"
#include "gui/toolkit/wtk_screen.h"

#include <initializer_list>

// Result codes of the keyboard events.
enum : int32_t { WDG_KEY_CHANGED = 1, WDG_KEY_CONFIRMED = 2, WDG_KEY_ABORTED = 4 };

// Output of the keyboard events of the selectable widgets: result code and
// the new value, position or item.
struct KeyResult {
  int32_t code;
  int32_t value;
};

// Output of the text field's keyboard events: result code, cursor position
// and the field's text.
struct TextKeyResult {
  int32_t code;
  int32_t cursor;
  const char *text;
};

// Where a widget draws: the context and the widget's rectangle in it
// (logical coordinates, y upward). The context's clip is the rectangle.
struct WdgTarget {
  GrContext *gc;
  int32_t x, y, w, h;
};

// The target for a class drawing function called with (window, screen);
// false when there is nothing to draw into.
bool wdg_Target(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen, WdgTarget *t);

// After a drawing: refresh mode 1 copies the change towards the screen at
// once, refresh mode 0 only sets the refresh-pending flag.
QMX_Status wdg_Propagate(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen);

// The generic handlers of every class; the class puts its own into the
// slots it handles and win_EventFilter into the class-specific slots of
// the generic table it does not answer.
WtkEventTable wdg_BaseTable(void);

// A text of at most `capacity - 1` characters from `source`, terminated.
void wdg_CopyText(char *destination, const char *source, int32_t capacity);

// ---- What the handlers of several classes share ----------------------------------------------

// One colour a class keeps: the SetColor selector that names it and its
// field in the object.
struct WdgColourSlot {
  int32_t selector;
  uint16_t *field;
};

// SetColor: the colour of the ColorRecord `in` goes to the field its
// selector names. WTK_ERR_CLASS without input, WTK_ERR_COLOUR for a
// selector the class does not have; nothing is redrawn.
//   return wdg_SetColour(in, {{0, &o->core.colour0}, {1, &o->core.colour1}});
QMX_Status wdg_SetColour(const void *in, std::initializer_list<WdgColourSlot> slots);

// Select: the 32-bit flag of `in` (1 on, anything else off) into
// `*selected`. WTK_ERR_CLASS without input; QMX_SUCCESS when it changed
// nothing (nothing to redraw); 1 when it changed the selection.
QMX_Status wdg_TakeSelect(const void *in, int32_t *selected);
constexpr QMX_Status WDG_SELECT_CHANGED = 1;

// KbdConfirm and KbdAbort of the lists and value widgets: confirming keeps
// the current value as the one to go back to, aborting goes back to it;
// both report it in the KeyResult `out` (when given).
void wdg_KeyConfirm(int32_t current, int32_t *confirmed, void *out);
void wdg_KeyAbort(int32_t *current, int32_t confirmed, void *out);

// The element and key slots of a selectable class's table: GetElement,
// SetElement, the four arrows, KbdConfirm and KbdAbort.
struct WdgKeySlots {
  WtkHandler getElement, setElement, up, down, left, right, confirm, abort;
};
void wdg_SetKeySlots(WtkEventTable &t, const WdgKeySlots &k);

// GetElement: the value into the 32-bit `out` (when given).
QMX_Status wdg_PutElement(int32_t value, void *out);

// ---- Handlers every class builds from its drawing function ----------------------------------

// Draw and Refresh through the state rules.
template <WtkDrawFn F>
QMX_Status wdg_DrawHandler(WidgetHandle *h, void *, void *, ScreenContext *s)
{
  return win_DrawObject(h, s, F);
}
template <WtkDrawFn F>
QMX_Status wdg_RefreshHandler(WidgetHandle *h, void *, void *, ScreenContext *s)
{
  return win_RefreshObject(h, s, wgl_RefreshOnWidget, F);
}
// SetAttrib: the attribute word through the class mask (0 does nothing),
// then a refresh.
template <WtkDrawFn F>
QMX_Status wdg_SetAttribHandler(WidgetHandle *h, void *in, void *, ScreenContext *s)
{
  if (!in) return WTK_ERR_CLASS;
  return win_GenCtrlSetAttrib(h, *static_cast<const uint32_t *>(in), F, s);
}
// ResetAttrib: the class's reset attribute word, then a refresh.
template <WtkDrawFn F, uint32_t A>
QMX_Status wdg_ResetAttribHandler(WidgetHandle *h, void *, void *, ScreenContext *s)
{
  ControlCore *c = win_WidgetGetCtrlCore(h);
  if (!c) return WTK_ERR_CLASS;
  win_CtrlCoreSetAttrib(c, h->cls, A);
  return win_RefreshObject(h, s, wgl_RefreshOnWidget, F);
}
// A new content drawn through the update rules.
template <WtkDrawFn F>
QMX_Status wdg_Update(WidgetHandle *h, ScreenContext *s)
{
  return win_UpdRefreshNoData(h, s, F);
}

// Fills the four class-specific drawing slots of a table.
template <WtkDrawFn F, uint32_t A>
void wdg_SetDrawSlots(WtkEventTable &t)
{
  t[ToolkitEvent::Draw - 1] = wdg_DrawHandler<F>;
  t[ToolkitEvent::Refresh - 1] = wdg_RefreshHandler<F>;
  t[ToolkitEvent::SetAttrib - 1] = wdg_SetAttribHandler<F>;
  t[ToolkitEvent::ResetAttrib - 1] = wdg_ResetAttribHandler<F, A>;
}

// The object of a handle, as the class's object type.
template <class T>
T *wdg_Object(WidgetHandle *h)
{
  return h ? static_cast<T *>(h->object) : nullptr;
}

// Border code of an attribute word (bits 2-5).
inline int32_t wdg_BorderCode(uint32_t attribute) { return static_cast<int32_t>(attribute & 0x3Cu); }
inline bool wdg_PatternsOn(uint32_t attribute) { return (attribute & 0x3000000u) == WTK_ATTR_PATTERNS_ON; }

// A success status (0x8xxxxxxx).
inline bool wdg_IsSuccess(QMX_Status s) { return (s & 0xF0000000u) == 0x80000000u; }
