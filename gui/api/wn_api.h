// The application interface of the toolkit: small WN_ calls that put a
// window's focus on the object they address and send it one or a few
// toolkit events.
//
// Every call takes the window first and, for a widget, the widget's index
// within its class (0-based, one of the window's widgets of that class).
// The screen (scrfull) passed last goes on to the events that reach the
// display. When the focus step fails fatally the call returns its status
// and sends nothing; otherwise it returns the status of its last event, an
// earlier event of a sequence stopping the call when it fails fatally.
//
// The life of a window:
//   WN_WinCreate(&win, &info);              // once: drawn into its memory
//   WN_WinOpen(&win, 10, 20, &scrfull);     // shown at (10, 20)
//   WN_PBSetValue(&win, 0, 7, &scrfull);    // widgets updated on the screen
//   WN_WinClose(&win, -1, -1, &scrfull);    // hidden, position kept
#pragma once

#include "gui/widgets/wdg_classes.h"

QMX_Status WN_SetFocus(ToolkitWindow *window, int32_t command, int32_t cls, int32_t index);
// One event (output none) to the window (class 1) or one of its widgets.
QMX_Status WN_Send(ToolkitWindow *window, int32_t cls, int32_t index, int32_t event, void *in, ScreenContext *screen);

// ---- Windows ----------------------------------------------------------------------------

QMX_Status WN_WinCreate(ToolkitWindow *window, const WindowInfo *info);
// x or y -1: the window stays where it was.
QMX_Status WN_WinOpen(ToolkitWindow *window, int32_t x, int32_t y, ScreenContext *screen);
QMX_Status WN_WinClose(ToolkitWindow *window, int32_t x, int32_t y, ScreenContext *screen);
QMX_Status WN_WinSetPos(ToolkitWindow *window, int32_t x, int32_t y, ScreenContext *screen);
QMX_Status WN_WinGetPos(ToolkitWindow *window, int32_t *x, int32_t *y, ScreenContext *screen);
QMX_Status WN_WinGetDimension(ToolkitWindow *window, int32_t *width, int32_t *height, ScreenContext *screen);
QMX_Status WN_WinSetDimension(ToolkitWindow *window, int32_t width, int32_t height, ScreenContext *screen);
// Mode 0: window and widgets deferred, nothing copied; mode 1: immediate
// and the window refreshed.
QMX_Status WN_WinRefresh(ToolkitWindow *window, int32_t mode, ScreenContext *screen);
QMX_Status WN_WinGetGcControl(ToolkitWindow *window);
QMX_Status WN_WinDraw(ToolkitWindow *window, ScreenContext *screen);
QMX_Status WN_WinSetTitle(ToolkitWindow *window, int32_t titleId, ScreenContext *screen);
// True once the window is drawn on the screen.
bool WN_WinIsShown(const ToolkitWindow *window);
// Opens the window at (x, y), or moves it there when it is shown already.
QMX_Status WN_WinShowAt(ToolkitWindow *window, int32_t x, int32_t y, ScreenContext *screen);
// Closes the window where it is, when it is shown.
QMX_Status WN_WinHide(ToolkitWindow *window, ScreenContext *screen);

// ---- Chart areas ---------------------------------------------------------------------------

// A chart area keeps a picture of its own, and a refresh copies nothing
// through its window until the area has been shown there once: this shows
// it when the area has its context in the window, and does nothing
// otherwise. The focus is left on the area.
QMX_Status WN_CAShowPicture(ToolkitWindow *w, int32_t index, ScreenContext *screen);

// ---- Draw areas ----------------------------------------------------------------------------

QMX_Status WN_DASetGMode(ToolkitWindow *w, int32_t index, int32_t mode, ScreenContext *screen);
QMX_Status WN_DASetColor(ToolkitWindow *w, int32_t index, const ColorRecord *colour, ScreenContext *screen);
QMX_Status WN_DASetTransparency(ToolkitWindow *w, int32_t index, const TranspRecord *transp);
// Immediate mode, Refresh, then deferred mode again.
QMX_Status WN_DARefresh(ToolkitWindow *w, int32_t index, ScreenContext *screen);
QMX_Status WN_DAClearAll(ToolkitWindow *w, int32_t index, ScreenContext *screen);
QMX_Status WN_DAClearArea(ToolkitWindow *w, int32_t index, const RectRecord *r, ScreenContext *screen);
QMX_Status WN_DADrawArrow(ToolkitWindow *w, int32_t index, const ArrowRecord *r, ScreenContext *screen);
QMX_Status WN_DADrawBitmap(ToolkitWindow *w, int32_t index, const PointRecord *pos, const BitmapBytes *bitmap,
                           ScreenContext *screen);
QMX_Status WN_DADrawLine(ToolkitWindow *w, int32_t index, const DrawLineRecord *r, ScreenContext *screen);
QMX_Status WN_DADrawRectangle(ToolkitWindow *w, int32_t index, const RectRecord *r, ScreenContext *screen);
QMX_Status WN_DADrawHollowRect(ToolkitWindow *w, int32_t index, const RectRecord *r, ScreenContext *screen);
QMX_Status WN_DAPrintString(ToolkitWindow *w, int32_t index, const FontRecord *font, const PointRecord *pos,
                            const char *text, ScreenContext *screen);
QMX_Status WN_DAGetDim(ToolkitWindow *w, int32_t index, int32_t out[2], ScreenContext *screen);
QMX_Status WN_DASetDim(ToolkitWindow *w, int32_t index, const int32_t size[2], ScreenContext *screen);
QMX_Status WN_DAUsePattern(ToolkitWindow *w, int32_t index, int32_t flag);

// ---- Text areas ----------------------------------------------------------------------------

QMX_Status WN_TASetGMode(ToolkitWindow *w, int32_t index, int32_t mode, ScreenContext *screen);
QMX_Status WN_TASetColor(ToolkitWindow *w, int32_t index, const ColorRecord *colour, ScreenContext *screen);
QMX_Status WN_TASetTransparency(ToolkitWindow *w, int32_t index, const TranspRecord *transp);
QMX_Status WN_TARefresh(ToolkitWindow *w, int32_t index, ScreenContext *screen);
QMX_Status WN_TAClearAll(ToolkitWindow *w, int32_t index, ScreenContext *screen);
QMX_Status WN_TAClearArea(ToolkitWindow *w, int32_t index, const RectRecord *r, ScreenContext *screen);
QMX_Status WN_TAPrintString(ToolkitWindow *w, int32_t index, const FontRecord *font, const PointRecord *pos,
                            const char *text, ScreenContext *screen);

// ---- Text fields ---------------------------------------------------------------------------

QMX_Status WN_TFSetTextString(ToolkitWindow *w, int32_t index, const char *text, ScreenContext *screen);
// The value as the field's kind takes it (see TextFieldKind).
QMX_Status WN_TFSetValue(ToolkitWindow *w, int32_t index, const void *value, ScreenContext *screen);
QMX_Status WN_TFGetElem(ToolkitWindow *w, int32_t index, int32_t *out, ScreenContext *screen);
QMX_Status WN_TFSetElem(ToolkitWindow *w, int32_t index, int32_t element, ScreenContext *screen);
QMX_Status WN_TFSelect(ToolkitWindow *w, int32_t index, int32_t on, ScreenContext *screen);
// On success the field's text is copied into `text` (room for
// WTF_TEXT_SIZE bytes).
QMX_Status WN_TFKbdConfirm(ToolkitWindow *w, int32_t index, char *text, ScreenContext *screen);
QMX_Status WN_TFKbdUp(ToolkitWindow *w, int32_t index, ScreenContext *screen);
QMX_Status WN_TFKbdDown(ToolkitWindow *w, int32_t index, ScreenContext *screen);
QMX_Status WN_TFKbdLeft(ToolkitWindow *w, int32_t index, ScreenContext *screen);
QMX_Status WN_TFKbdRight(ToolkitWindow *w, int32_t index, ScreenContext *screen);
QMX_Status WN_TFSetCharSet(ToolkitWindow *w, int32_t index, const char *charSet, ScreenContext *screen);
QMX_Status WN_TFSetLimitValue(ToolkitWindow *w, int32_t index, const LimitRecord *limits, ScreenContext *screen);
QMX_Status WN_TFRefresh(ToolkitWindow *w, int32_t index, ScreenContext *screen);

// ---- Text lists ----------------------------------------------------------------------------

QMX_Status WN_TXGetElem(ToolkitWindow *w, int32_t index, int32_t *out, ScreenContext *screen);
QMX_Status WN_TXSetElem(ToolkitWindow *w, int32_t index, int32_t element, ScreenContext *screen);
QMX_Status WN_TXSelect(ToolkitWindow *w, int32_t index, int32_t on, ScreenContext *screen);
// *item: the new item when the key was taken, else 0; always success.
QMX_Status WN_TXKbdUp(ToolkitWindow *w, int32_t index, int32_t *item, ScreenContext *screen);
QMX_Status WN_TXKbdDown(ToolkitWindow *w, int32_t index, int32_t *item, ScreenContext *screen);
QMX_Status WN_TXKbdLeft(ToolkitWindow *w, int32_t index, int32_t *item, ScreenContext *screen);
QMX_Status WN_TXKbdRight(ToolkitWindow *w, int32_t index, int32_t *item, ScreenContext *screen);

// ---- Progress bars ---------------------------------------------------------------------------

QMX_Status WN_PBSetValue(ToolkitWindow *w, int32_t index, int32_t value, ScreenContext *screen);
// *value: the new value when the key was taken (left alone otherwise).
QMX_Status WN_PBKbdUp(ToolkitWindow *w, int32_t index, int32_t *value, ScreenContext *screen);
QMX_Status WN_PBKbdDown(ToolkitWindow *w, int32_t index, int32_t *value, ScreenContext *screen);
QMX_Status WN_PBKbdLeft(ToolkitWindow *w, int32_t index, int32_t *value, ScreenContext *screen);
QMX_Status WN_PBKbdRight(ToolkitWindow *w, int32_t index, int32_t *value, ScreenContext *screen);

// ---- Labels, update fields, choice lists -------------------------------------------------------

QMX_Status WN_TLSetTextCode(ToolkitWindow *w, int32_t index, int32_t id, ScreenContext *screen);
QMX_Status WN_TLSetAttrib(ToolkitWindow *w, int32_t index, uint32_t attribute, ScreenContext *screen);
QMX_Status WN_TLDraw(ToolkitWindow *w, int32_t index, int32_t value, ScreenContext *screen);
QMX_Status WN_LLSetLangCode(ToolkitWindow *w, int32_t index, int32_t id, ScreenContext *screen);
QMX_Status WN_LLSetAttrib(ToolkitWindow *w, int32_t index, uint32_t attribute, ScreenContext *screen);
QMX_Status WN_LLLangChange(ToolkitWindow *w, int32_t index, int32_t value, ScreenContext *screen);
// The value record of the field's format (UpdValue).
QMX_Status WN_UFUpdate(ToolkitWindow *w, int32_t index, const void *value, ScreenContext *screen);
QMX_Status WN_UFBadValue(ToolkitWindow *w, int32_t index, ScreenContext *screen);
QMX_Status WN_CLGetElem(ToolkitWindow *w, int32_t index, int32_t *out, ScreenContext *screen);
QMX_Status WN_CLSetElem(ToolkitWindow *w, int32_t index, int32_t element, ScreenContext *screen);
