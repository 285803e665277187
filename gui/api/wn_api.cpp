// The WN_ calls: focus, then one or a few toolkit events.
#include "gui/api/wn_api.h"

#include "gui/widgets/wdg_textfield.h"

namespace TE = ToolkitEvent;

namespace {

// Sends the event to whatever the window's focus is on at that moment; nothing here names the
// target. Callers therefore put the focus on their object first, except for Init in WN_WinCreate,
// which goes out before any focus step. The event decides what record `in` and `out` must point
// to, and the compiler cannot check it, since both are plain void pointers.
inline QMX_Status wn_SUB_Send(ToolkitWindow *w, int32_t event, void *in, void *out, ScreenContext *s)
{
  return wtk_ProcessEvent(w, event, in, out, s);
}

// Focus on the window or a widget; the status when it failed fatally.
inline bool wn_SUB_Focus(ToolkitWindow *w, int32_t cls, int32_t index, QMX_Status *st)
{
  *st = WN_SetFocus(w, cls == WidgetClass::Window ? FOCUS_WINDOW : FOCUS_WIDGET, cls, index);
  // Anything short of a fatal status counts as focused, so the caller goes on to its events.
  return !qmx_IsFatal(*st);
}

// One event to a widget (or the window, class 1).
inline QMX_Status wn_SUB_One(ToolkitWindow *w, int32_t cls, int32_t index, int32_t event, void *in, void *out,
                             ScreenContext *s)
{
  // A non-fatal focus status is lost here: once the event is sent, its status is the one returned.
  QMX_Status st;
  if (!wn_SUB_Focus(w, cls, index, &st)) return st;
  return wn_SUB_Send(w, event, in, out, s);
}

// The event gets the address of this function's own copy of `word`, which is gone after the
// return, so the value has to be read while the event is processed.
inline QMX_Status wn_SUB_Word(ToolkitWindow *w, int32_t cls, int32_t index, int32_t event, int32_t word,
                              ScreenContext *s)
{
  return wn_SUB_One(w, cls, index, event, &word, nullptr, s);
}

// SetRefreshMode 1, Refresh, and SetRefreshMode 0 again when `back`.
QMX_Status wn_SUB_Refresh(ToolkitWindow *w, int32_t cls, int32_t index, ScreenContext *s, bool back)
{
  QMX_Status st;
  if (!wn_SUB_Focus(w, cls, index, &st)) return st;
  // One variable serves both mode events. It is sent by address, so it must hold the wanted value
  // at the time of each send.
  int32_t mode = 1;
  st = wn_SUB_Send(w, TE::SetRefreshMode, &mode, nullptr, nullptr);
  if (qmx_IsFatal(st)) return st;
  st = wn_SUB_Send(w, TE::Refresh, nullptr, nullptr, s);
  // With `back` false the call ends here with the status of Refresh, and the object stays in mode
  // 1.
  if (qmx_IsFatal(st) || !back) return st;
  mode = 0;
  // The result is now that of the mode reset, so a non-fatal status from Refresh does not reach
  // the caller.
  return wn_SUB_Send(w, TE::SetRefreshMode, &mode, nullptr, nullptr);
}

// The string event carries only the text, so the font and the position are set by events of their
// own beforehand. All three go to the one focus set at the start. Draw areas and text areas share
// this sequence and differ only in `checkFont`.
QMX_Status wn_SUB_Print(ToolkitWindow *w, int32_t cls, int32_t index, const FontRecord *font, const PointRecord *pos,
                        const char *text, ScreenContext *s, bool checkFont)
{
  QMX_Status st;
  if (!wn_SUB_Focus(w, cls, index, &st)) return st;
  st = wn_SUB_Send(w, TE::SetFont, const_cast<FontRecord *>(font), nullptr, s);
  // With `checkFont` false a fatal SetFont is passed over: the position is still set, the string
  // still printed, and the font's status is dropped. A fatal SetCurPos stops the call in both
  // cases.
  if (checkFont && qmx_IsFatal(st)) return st;
  st = wn_SUB_Send(w, TE::SetCurPos, const_cast<PointRecord *>(pos), nullptr, s);
  if (qmx_IsFatal(st)) return st;
  return wn_SUB_Send(w, TE::PrintString, const_cast<char *>(text), nullptr, s);
}

}  // namespace

// Class and index name the target, `command` says whether it is the window or a widget. No call in
// this file puts the focus back afterwards, so it stays on the last object addressed, and code
// that sends events directly must set it anew.
QMX_Status WN_SetFocus(ToolkitWindow *window, int32_t command, int32_t cls, int32_t index)
{
  // The command record points to `t`, so both must live until the event returns; they are locals
  // and serve for this one call.
  FocusTarget t = {cls, index};
  FocusCommandRecord f = {command, &t};
  return wtk_ProcessEvent(window, TE::FocusCommand, &f, nullptr, nullptr);
}

// For events that need no result: the output pointer is null, so an event that answers through it
// needs one of the calls that supply a buffer, such as WN_WinGetPos.
QMX_Status WN_Send(ToolkitWindow *window, int32_t cls, int32_t index, int32_t event, void *in, ScreenContext *screen)
{
  return wn_SUB_One(window, cls, index, event, in, nullptr, screen);
}

// ---- Windows ------------------------------------------------------------------------------

QMX_Status WN_WinCreate(ToolkitWindow *window, const WindowInfo *info)
{
  // Init is the one event sent without a focus step, because it is what sets the window up. The
  // focus goes on the window only after it, and GetGCControl follows the focus.
  QMX_Status st = wn_SUB_Send(window, TE::Init, const_cast<WindowInfo *>(info), nullptr, nullptr);
  if (qmx_IsFatal(st)) return st;
  if (!wn_SUB_Focus(window, WidgetClass::Window, 0, &st)) return st;
  return wn_SUB_Send(window, TE::GetGCControl, nullptr, nullptr, nullptr);
}

QMX_Status WN_WinOpen(ToolkitWindow *window, int32_t x, int32_t y, ScreenContext *screen)
{
  QMX_Status st;
  if (!wn_SUB_Focus(window, WidgetClass::Window, 0, &st)) return st;
  // GetGCControl is sent at each opening, not just at creation, and a fatal answer stops the call
  // before the window is moved or shown.
  st = wn_SUB_Send(window, TE::GetGCControl, nullptr, nullptr, nullptr);
  if (qmx_IsFatal(st)) return st;
  // Both coordinates must differ from -1 for a move. With (10, -1) nothing is moved, not even in
  // x, so -1 cannot be used here as a real coordinate.
  if (x != -1 && y != -1) {
    // The position is set before Show, so the window appears at its new place instead of being
    // shown at the old one and then moved.
    int32_t pos[2] = {x, y};
    st = wn_SUB_Send(window, TE::SetPosition, pos, nullptr, screen);
    if (qmx_IsFatal(st)) return st;
  }
  return wn_SUB_Send(window, TE::Show, nullptr, nullptr, screen);
}

QMX_Status WN_WinClose(ToolkitWindow *window, int32_t x, int32_t y, ScreenContext *screen)
{
  QMX_Status st;
  if (!wn_SUB_Focus(window, WidgetClass::Window, 0, &st)) return st;
  // The order is the reverse of WN_WinOpen: the window is hidden first, so the move that may
  // follow applies to a hidden window.
  st = wn_SUB_Send(window, TE::Hide, nullptr, nullptr, screen);
  // A -1 in either coordinate ends the call after Hide, and the status of Hide is the result.
  if (qmx_IsFatal(st) || x == -1 || y == -1) return st;
  int32_t pos[2] = {x, y};
  return wn_SUB_Send(window, TE::SetPosition, pos, nullptr, screen);
}

// There is no keep-in-place value here: a -1 goes to the event as a coordinate like any other.
QMX_Status WN_WinSetPos(ToolkitWindow *window, int32_t x, int32_t y, ScreenContext *screen)
{
  int32_t pos[2] = {x, y};
  return wn_SUB_One(window, WidgetClass::Window, 0, TE::SetPosition, pos, nullptr, screen);
}

QMX_Status WN_WinGetPos(ToolkitWindow *window, int32_t *x, int32_t *y, ScreenContext *screen)
{
  // Starts at zero, so a non-fatal event that writes nothing yields 0 and not stray memory.
  int32_t out[2] = {0, 0};
  QMX_Status st = wn_SUB_One(window, WidgetClass::Window, 0, TE::GetPosition, nullptr, out, screen);
  // On a fatal status the caller's variables keep their old values. Either pointer may be null
  // when only one coordinate is wanted.
  if (!qmx_IsFatal(st)) {
    if (x) *x = out[0];
    if (y) *y = out[1];
  }
  return st;
}

QMX_Status WN_WinGetDimension(ToolkitWindow *window, int32_t *width, int32_t *height, ScreenContext *screen)
{
  int32_t out[2] = {0, 0};
  QMX_Status st = wn_SUB_One(window, WidgetClass::Window, 0, TE::GetDimension, nullptr, out, screen);
  // Same rule as in WN_WinGetPos: the results are stored only when the status is not fatal, and a
  // null pointer skips its half.
  if (!qmx_IsFatal(st)) {
    if (width) *width = out[0];
    if (height) *height = out[1];
  }
  return st;
}

QMX_Status WN_WinSetDimension(ToolkitWindow *window, int32_t width, int32_t height, ScreenContext *screen)
{
  int32_t size[2] = {width, height};
  return wn_SUB_One(window, WidgetClass::Window, 0, TE::SetDimension, size, nullptr, screen);
}

QMX_Status WN_WinRefresh(ToolkitWindow *window, int32_t mode, ScreenContext *screen)
{
  QMX_Status st;
  if (!wn_SUB_Focus(window, WidgetClass::Window, 0, &st)) return st;
  // Unlike wn_SUB_Refresh, the mode given here remains in force after the call; nothing sets it
  // back to 0.
  st = wn_SUB_Send(window, TE::SetRefreshMode, &mode, nullptr, nullptr);
  // Only mode 1 goes on to Refresh. For any other value the status of the mode event is the
  // result.
  if (qmx_IsFatal(st) || mode != 1) return st;
  return wn_SUB_Send(window, TE::Refresh, nullptr, nullptr, screen);
}

QMX_Status WN_WinGetGcControl(ToolkitWindow *window)
{
  return wn_SUB_One(window, WidgetClass::Window, 0, TE::GetGCControl, nullptr, nullptr, nullptr);
}

QMX_Status WN_WinDraw(ToolkitWindow *window, ScreenContext *screen)
{
  return wn_SUB_One(window, WidgetClass::Window, 0, TE::Draw, nullptr, nullptr, screen);
}

QMX_Status WN_WinSetTitle(ToolkitWindow *window, int32_t titleId, ScreenContext *screen)
{
  return wn_SUB_Word(window, WidgetClass::Window, 0, TE::SetTitle, titleId, screen);
}

// Compares by rank, so it depends on the order of the WidgetState values: each state from
// DrawnOnScreen upward counts as shown. It reads the state directly and sends no event, so the
// focus stays where it was. The window must not be null.
bool WN_WinIsShown(const ToolkitWindow *window) { return window->core.state >= WidgetState::DrawnOnScreen; }

QMX_Status WN_WinShowAt(ToolkitWindow *window, int32_t x, int32_t y, ScreenContext *screen)
{
  // On this path -1 is an ordinary coordinate; it means "stay in place" only on the WN_WinOpen
  // path below. For (-1, -1), a shown window is sent that position, while a hidden one opens where
  // it last was.
  if (WN_WinIsShown(window)) return WN_WinSetPos(window, x, y, screen);
  return WN_WinOpen(window, x, y, screen);
}

QMX_Status WN_WinHide(ToolkitWindow *window, ScreenContext *screen)
{
  // A window not on the screen is a success without any event, so the call can be repeated, and
  // the focus is not touched.
  if (!WN_WinIsShown(window)) return QMX_SUCCESS;
  // The two -1 values make WN_WinClose stop after Hide, which keeps the position for the next
  // opening.
  return WN_WinClose(window, -1, -1, screen);
}

// ---- Chart areas --------------------------------------------------------------------------

QMX_Status WN_CAShowPicture(ToolkitWindow *w, int32_t index, ScreenContext *screen)
{
  QMX_Status st;
  if (!wn_SUB_Focus(w, WidgetClass::ChartArea, index, &st)) return st;
  // `w->focus` is the chart area only because the focus step above succeeded, so the state must be
  // read after it. The test is for exactly one state, not a rank as in WN_WinIsShown; an area in
  // any other state gets no event and the call reports success.
  if (win_GetState(w->focus) != WidgetState::OwnGCInWindow) return QMX_SUCCESS;
  return wn_SUB_Send(w, TE::Show, nullptr, nullptr, screen);
}

// ---- Draw areas ----------------------------------------------------------------------------

#define WN_DA WidgetClass::DrawArea

QMX_Status WN_DASetGMode(ToolkitWindow *w, int32_t i, int32_t mode, ScreenContext *s)
{
  return wn_SUB_Word(w, WN_DA, i, TE::SetGMode, mode, s);
}
QMX_Status WN_DASetColor(ToolkitWindow *w, int32_t i, const ColorRecord *c, ScreenContext *s)
{
  return wn_SUB_One(w, WN_DA, i, TE::SetColor, const_cast<ColorRecord *>(c), nullptr, s);
}
// Sent without a screen, as no drawing is asked for by this call.
QMX_Status WN_DASetTransparency(ToolkitWindow *w, int32_t i, const TranspRecord *t)
{
  return wn_SUB_One(w, WN_DA, i, TE::SetTransp, const_cast<TranspRecord *>(t), nullptr, nullptr);
}
QMX_Status WN_DARefresh(ToolkitWindow *w, int32_t i, ScreenContext *s) { return wn_SUB_Refresh(w, WN_DA, i, s, true); }
QMX_Status WN_DAClearAll(ToolkitWindow *w, int32_t i, ScreenContext *s)
{
  return wn_SUB_One(w, WN_DA, i, TE::ClearAll, nullptr, nullptr, s);
}
QMX_Status WN_DAClearArea(ToolkitWindow *w, int32_t i, const RectRecord *r, ScreenContext *s)
{
  return wn_SUB_One(w, WN_DA, i, TE::ClearArea, const_cast<RectRecord *>(r), nullptr, s);
}
QMX_Status WN_DADrawArrow(ToolkitWindow *w, int32_t i, const ArrowRecord *r, ScreenContext *s)
{
  return wn_SUB_One(w, WN_DA, i, TE::DrawArrow, const_cast<ArrowRecord *>(r), nullptr, s);
}
QMX_Status WN_DADrawBitmap(ToolkitWindow *w, int32_t i, const PointRecord *pos, const BitmapBytes *b, ScreenContext *s)
{
  QMX_Status st;
  if (!wn_SUB_Focus(w, WN_DA, i, &st)) return st;
  // DrawGBitmap takes only the bitmap, so the place must be set first with SetCurPos. A fatal
  // status there stops the call before anything is drawn.
  st = wn_SUB_Send(w, TE::SetCurPos, const_cast<PointRecord *>(pos), nullptr, s);
  if (qmx_IsFatal(st)) return st;
  return wn_SUB_Send(w, TE::DrawGBitmap, const_cast<BitmapBytes *>(b), nullptr, s);
}
QMX_Status WN_DADrawLine(ToolkitWindow *w, int32_t i, const DrawLineRecord *r, ScreenContext *s)
{
  return wn_SUB_One(w, WN_DA, i, TE::DrawLine, const_cast<DrawLineRecord *>(r), nullptr, s);
}
QMX_Status WN_DADrawRectangle(ToolkitWindow *w, int32_t i, const RectRecord *r, ScreenContext *s)
{
  return wn_SUB_One(w, WN_DA, i, TE::DrawRectangle, const_cast<RectRecord *>(r), nullptr, s);
}
QMX_Status WN_DADrawHollowRect(ToolkitWindow *w, int32_t i, const RectRecord *r, ScreenContext *s)
{
  // The rectangle is read right here to work out its sides, so null has to be caught before that,
  // and no event is sent for it.
  if (!r) return WTK_ERR_CLASS;
  // Each side is a start point followed by its extent in x and y, one of them zero. For x 10, y
  // 20, width 30, height 5 the sides are {10, 20, 30, 0}, {40, 20, 0, 5}, {10, 24, 30, 0} and {10,
  // 20, 0, 5}.
  const DrawLineRecord sides[4] = {{r->x, r->y, r->width, 0},
                                   {r->x + r->width, r->y, 0, r->height},
                                   {r->x, r->y + r->height - 1, r->width, 0},
                                   {r->x, r->y, 0, r->height}};
  QMX_Status st = QMX_SUCCESS;
  for (const DrawLineRecord &side : sides) {
    // Goes through the public call, so each side sets the focus again and sends its own DrawLine.
    // A fatal status leaves out the remaining sides, while those sent before it are not undone.
    st = WN_DADrawLine(w, i, &side, s);
    if (qmx_IsFatal(st)) return st;
  }
  return st;
}
QMX_Status WN_DAPrintString(ToolkitWindow *w, int32_t i, const FontRecord *font, const PointRecord *pos,
                            const char *text, ScreenContext *s)
{
  return wn_SUB_Print(w, WN_DA, i, font, pos, text, s, true);
}
// The caller's array goes straight to the event, with no zeroed copy in between as in
// WN_WinGetPos, so it must have room for two values and its content is to be used only after
// checking the status.
QMX_Status WN_DAGetDim(ToolkitWindow *w, int32_t i, int32_t out[2], ScreenContext *s)
{
  return wn_SUB_One(w, WN_DA, i, TE::GetDimension, nullptr, out, s);
}
QMX_Status WN_DASetDim(ToolkitWindow *w, int32_t i, const int32_t size[2], ScreenContext *s)
{
  return wn_SUB_One(w, WN_DA, i, TE::SetDimension, const_cast<int32_t *>(size), nullptr, s);
}
QMX_Status WN_DAUsePattern(ToolkitWindow *w, int32_t i, int32_t flag)
{
  return wn_SUB_Word(w, WN_DA, i, TE::UsePttrnFlag, flag, nullptr);
}

// ---- Text areas ----------------------------------------------------------------------------

#define WN_TA WidgetClass::TextArea

QMX_Status WN_TASetGMode(ToolkitWindow *w, int32_t i, int32_t mode, ScreenContext *s)
{
  return wn_SUB_Word(w, WN_TA, i, TE::SetGMode, mode, s);
}
QMX_Status WN_TASetColor(ToolkitWindow *w, int32_t i, const ColorRecord *c, ScreenContext *s)
{
  return wn_SUB_One(w, WN_TA, i, TE::SetColor, const_cast<ColorRecord *>(c), nullptr, s);
}
QMX_Status WN_TASetTransparency(ToolkitWindow *w, int32_t i, const TranspRecord *t)
{
  return wn_SUB_One(w, WN_TA, i, TE::SetTransp, const_cast<TranspRecord *>(t), nullptr, nullptr);
}
QMX_Status WN_TARefresh(ToolkitWindow *w, int32_t i, ScreenContext *s) { return wn_SUB_Refresh(w, WN_TA, i, s, true); }
QMX_Status WN_TAClearAll(ToolkitWindow *w, int32_t i, ScreenContext *s)
{
  return wn_SUB_One(w, WN_TA, i, TE::ClearAll, nullptr, nullptr, s);
}
QMX_Status WN_TAClearArea(ToolkitWindow *w, int32_t i, const RectRecord *r, ScreenContext *s)
{
  return wn_SUB_One(w, WN_TA, i, TE::ClearArea, const_cast<RectRecord *>(r), nullptr, s);
}
QMX_Status WN_TAPrintString(ToolkitWindow *w, int32_t i, const FontRecord *font, const PointRecord *pos,
                            const char *text, ScreenContext *s)
{
  // The last argument is false, unlike in WN_DAPrintString: a fatal SetFont does not keep the text
  // from being positioned and printed.
  return wn_SUB_Print(w, WN_TA, i, font, pos, text, s, false);
}

// ---- Text fields ---------------------------------------------------------------------------

#define WN_TF WidgetClass::TextField

QMX_Status WN_TFSetTextString(ToolkitWindow *w, int32_t i, const char *text, ScreenContext *s)
{
  return wn_SUB_One(w, WN_TF, i, TE::SetTextString, const_cast<char *>(text), nullptr, s);
}
QMX_Status WN_TFSetValue(ToolkitWindow *w, int32_t i, const void *value, ScreenContext *s)
{
  return wn_SUB_One(w, WN_TF, i, TE::SetTextFromVal, const_cast<void *>(value), nullptr, s);
}
QMX_Status WN_TFGetElem(ToolkitWindow *w, int32_t i, int32_t *out, ScreenContext *s)
{
  return wn_SUB_One(w, WN_TF, i, TE::GetElement, nullptr, out, s);
}
QMX_Status WN_TFSetElem(ToolkitWindow *w, int32_t i, int32_t element, ScreenContext *s)
{
  return wn_SUB_Word(w, WN_TF, i, TE::SetElement, element, s);
}
QMX_Status WN_TFSelect(ToolkitWindow *w, int32_t i, int32_t on, ScreenContext *s)
{
  return wn_SUB_Word(w, WN_TF, i, TE::Select, on, s);
}
QMX_Status WN_TFKbdConfirm(ToolkitWindow *w, int32_t i, char *text, ScreenContext *s)
{
  // The text pointer starts as null so that a confirmation which supplies no text can be told
  // apart below.
  TextKeyResult r = {0, 0, nullptr};
  QMX_Status st = wn_SUB_One(w, WN_TF, i, TE::KbdConfirm, nullptr, &r, s);
  // The copy needs full success, a null-tolerant destination and a text from the field; otherwise
  // the caller's buffer is left untouched. WTF_TEXT_SIZE is passed as the size whatever the real
  // size of `text`, so a shorter buffer must not be given.
  if (wdg_IsSuccess(st) && text && r.text) wdg_CopyText(text, r.text, WTF_TEXT_SIZE);
  return st;
}
// Shared by the four direction keys. The event is given a result record to fill, but its content
// is dropped, so callers learn only the status. WN_TFKbdConfirm is the key call that hands the
// text back.
static QMX_Status wn_SUB_TFKey(ToolkitWindow *w, int32_t i, int32_t event, ScreenContext *s)
{
  TextKeyResult r = {0, 0, nullptr};
  return wn_SUB_One(w, WN_TF, i, event, nullptr, &r, s);
}
QMX_Status WN_TFKbdUp(ToolkitWindow *w, int32_t i, ScreenContext *s) { return wn_SUB_TFKey(w, i, TE::KbdUp, s); }
QMX_Status WN_TFKbdDown(ToolkitWindow *w, int32_t i, ScreenContext *s) { return wn_SUB_TFKey(w, i, TE::KbdDown, s); }
QMX_Status WN_TFKbdLeft(ToolkitWindow *w, int32_t i, ScreenContext *s) { return wn_SUB_TFKey(w, i, TE::KbdLeft, s); }
QMX_Status WN_TFKbdRight(ToolkitWindow *w, int32_t i, ScreenContext *s) { return wn_SUB_TFKey(w, i, TE::KbdRight, s); }
QMX_Status WN_TFSetCharSet(ToolkitWindow *w, int32_t i, const char *charSet, ScreenContext *s)
{
  return wn_SUB_One(w, WN_TF, i, TE::SetCharSet, const_cast<char *>(charSet), nullptr, s);
}
QMX_Status WN_TFSetLimitValue(ToolkitWindow *w, int32_t i, const LimitRecord *limits, ScreenContext *s)
{
  return wn_SUB_One(w, WN_TF, i, TE::SetLimitValues, const_cast<LimitRecord *>(limits), nullptr, s);
}
// Passes false for `back`, so a text field stays in mode 1 after the refresh, where draw areas and
// text areas are returned to mode 0.
QMX_Status WN_TFRefresh(ToolkitWindow *w, int32_t i, ScreenContext *s) { return wn_SUB_Refresh(w, WN_TF, i, s, false); }

// ---- Text lists ----------------------------------------------------------------------------

#define WN_TX WidgetClass::TextList

QMX_Status WN_TXGetElem(ToolkitWindow *w, int32_t i, int32_t *out, ScreenContext *s)
{
  return wn_SUB_One(w, WN_TX, i, TE::GetElement, nullptr, out, s);
}
QMX_Status WN_TXSetElem(ToolkitWindow *w, int32_t i, int32_t element, ScreenContext *s)
{
  return wn_SUB_Word(w, WN_TX, i, TE::SetElement, element, s);
}
QMX_Status WN_TXSelect(ToolkitWindow *w, int32_t i, int32_t on, ScreenContext *s)
{
  return wn_SUB_Word(w, WN_TX, i, TE::Select, on, s);
}
// Shared by the four direction keys of a list. The caller learns the outcome through `item` alone,
// as the status of the event is not passed on.
static QMX_Status wn_SUB_TXKey(ToolkitWindow *w, int32_t i, int32_t event, int32_t *item, ScreenContext *s)
{
  KeyResult r = {0, 0};
  QMX_Status st = wn_SUB_One(w, WN_TX, i, event, nullptr, &r, s);
  // Anything but success gives 0, including a focus step that failed fatally, so `item` never
  // keeps an old value. A null `item` is allowed, but then the outcome is not reported at all.
  if (item) *item = wdg_IsSuccess(st) ? r.value : 0;
  return QMX_SUCCESS;
}
QMX_Status WN_TXKbdUp(ToolkitWindow *w, int32_t i, int32_t *item, ScreenContext *s)
{
  return wn_SUB_TXKey(w, i, TE::KbdUp, item, s);
}
QMX_Status WN_TXKbdDown(ToolkitWindow *w, int32_t i, int32_t *item, ScreenContext *s)
{
  return wn_SUB_TXKey(w, i, TE::KbdDown, item, s);
}
QMX_Status WN_TXKbdLeft(ToolkitWindow *w, int32_t i, int32_t *item, ScreenContext *s)
{
  return wn_SUB_TXKey(w, i, TE::KbdLeft, item, s);
}
QMX_Status WN_TXKbdRight(ToolkitWindow *w, int32_t i, int32_t *item, ScreenContext *s)
{
  return wn_SUB_TXKey(w, i, TE::KbdRight, item, s);
}

// ---- Progress bars ---------------------------------------------------------------------------

#define WN_PB WidgetClass::ProgBar

// The value is passed on as given, with no range check at this level.
QMX_Status WN_PBSetValue(ToolkitWindow *w, int32_t i, int32_t value, ScreenContext *s)
{
  return wn_SUB_Word(w, WN_PB, i, TE::SetValue, value, s);
}
static QMX_Status wn_SUB_PBKey(ToolkitWindow *w, int32_t i, int32_t event, int32_t *value, ScreenContext *s)
{
  KeyResult r = {0, 0};
  QMX_Status st = wn_SUB_One(w, WN_PB, i, event, nullptr, &r, s);
  // Differs from the list keys in two ways: the caller's value is written only on success, so it
  // can hold the current value beforehand, and the real status is returned.
  if (wdg_IsSuccess(st) && value) *value = r.value;
  return st;
}
QMX_Status WN_PBKbdUp(ToolkitWindow *w, int32_t i, int32_t *v, ScreenContext *s)
{
  return wn_SUB_PBKey(w, i, TE::KbdUp, v, s);
}
QMX_Status WN_PBKbdDown(ToolkitWindow *w, int32_t i, int32_t *v, ScreenContext *s)
{
  return wn_SUB_PBKey(w, i, TE::KbdDown, v, s);
}
QMX_Status WN_PBKbdLeft(ToolkitWindow *w, int32_t i, int32_t *v, ScreenContext *s)
{
  return wn_SUB_PBKey(w, i, TE::KbdLeft, v, s);
}
QMX_Status WN_PBKbdRight(ToolkitWindow *w, int32_t i, int32_t *v, ScreenContext *s)
{
  return wn_SUB_PBKey(w, i, TE::KbdRight, v, s);
}

// ---- Labels, update fields, choice lists -------------------------------------------------------

QMX_Status WN_TLSetTextCode(ToolkitWindow *w, int32_t i, int32_t id, ScreenContext *s)
{
  return wn_SUB_Word(w, WidgetClass::TextLabel, i, TE::SetTextCode, id, s);
}
QMX_Status WN_TLSetAttrib(ToolkitWindow *w, int32_t i, uint32_t attribute, ScreenContext *s)
{
  // The attribute is unsigned, so its own address is sent and not a signed copy through
  // wn_SUB_Word. As there, the pointer is good only during the call.
  return wn_SUB_One(w, WidgetClass::TextLabel, i, TE::SetAttrib, &attribute, nullptr, s);
}
QMX_Status WN_TLDraw(ToolkitWindow *w, int32_t i, int32_t value, ScreenContext *s)
{
  // Draw takes a word as input for a label, while WN_WinDraw sends the same event to the window
  // with no input.
  return wn_SUB_Word(w, WidgetClass::TextLabel, i, TE::Draw, value, s);
}
QMX_Status WN_LLSetLangCode(ToolkitWindow *w, int32_t i, int32_t id, ScreenContext *s)
{
  return wn_SUB_Word(w, WidgetClass::LangLabel, i, TE::SetLangCode, id, s);
}
QMX_Status WN_LLSetAttrib(ToolkitWindow *w, int32_t i, uint32_t attribute, ScreenContext *s)
{
  return wn_SUB_One(w, WidgetClass::LangLabel, i, TE::SetAttrib, &attribute, nullptr, s);
}
QMX_Status WN_LLLangChange(ToolkitWindow *w, int32_t i, int32_t value, ScreenContext *s)
{
  return wn_SUB_Word(w, WidgetClass::LangLabel, i, TE::LangChange, value, s);
}
QMX_Status WN_UFUpdate(ToolkitWindow *w, int32_t i, const void *value, ScreenContext *s)
{
  // The pointer is untyped and passed on unchecked, so a record that does not match the field's
  // format is not noticed here.
  return wn_SUB_One(w, WidgetClass::UpdField, i, TE::UpdateField, const_cast<void *>(value), nullptr, s);
}
QMX_Status WN_UFBadValue(ToolkitWindow *w, int32_t i, ScreenContext *s)
{
  // Carries no value: the event alone marks the field, so no record of the field's format is
  // needed.
  return wn_SUB_One(w, WidgetClass::UpdField, i, TE::SetBadValue, nullptr, nullptr, s);
}
QMX_Status WN_CLGetElem(ToolkitWindow *w, int32_t i, int32_t *out, ScreenContext *s)
{
  // `out` goes directly to the event; a focus step that fails fatally leaves it unwritten, so set
  // or check it accordingly.
  return wn_SUB_One(w, WidgetClass::ChoiceList, i, TE::GetElement, nullptr, out, s);
}
QMX_Status WN_CLSetElem(ToolkitWindow *w, int32_t i, int32_t element, ScreenContext *s)
{
  return wn_SUB_Word(w, WidgetClass::ChoiceList, i, TE::SetElement, element, s);
}
