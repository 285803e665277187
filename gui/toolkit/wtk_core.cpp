// Toolkit core: dispatch, window creation, focus, GC control and the
// state-driven drawing helpers.
#include "gui/toolkit/wtk_core.h"

#include <cstring>
#include <string_view>

#include "gui/toolkit/wtk_control.h"
#include "gui/toolkit/wtk_lang.h"
#include "gui/toolkit/wtk_screen.h"
#include "gui/toolkit/wtk_window.h"

// ---- Event names and their order -------------------------------------------------------

namespace {

// Compares each name with the one before it, so the whole list is checked in one pass. The
// comparison is strict, which means a duplicated name fails as well as a misplaced one. It goes by
// character codes, so capitals come before small letters: "SetGBitmap" precedes "SetGMode" because
// B is below M.
constexpr bool wtk_SUB_NamesInAsciiOrder()
{
  for (size_t i = 1; i < sizeof ToolkitEventNames / sizeof ToolkitEventNames[0]; ++i)
    if (!(std::string_view(ToolkitEventNames[i - 1]) < std::string_view(ToolkitEventNames[i]))) return false;
  return true;
}
}  // namespace

static_assert(sizeof ToolkitEventNames / sizeof ToolkitEventNames[0] == WTK_EVENTS);
// Checks the order of the name list while compiling. Too few names would leave null entries at the
// end, and building a string_view from those cannot be evaluated at compile time, so that also
// stops the build.
static_assert(wtk_SUB_NamesInAsciiOrder(), "events are numbered in the ASCII order of their names");
// The enum and the name list are written separately, and the order check sees only the names.
// These spot checks tie the two together: an event added to one list alone shifts the numbers
// after it and breaks one of the fixed pairs.
static_assert(std::string_view(ToolkitEventNames[ToolkitEvent::AttachChartGC - 1]) == "AttachChartGC");
static_assert(ToolkitEvent::AttachGC == 8 && ToolkitEvent::Draw == 18);
static_assert(ToolkitEvent::FocusCommand == 27 && ToolkitEvent::GetGCControl == 30);
static_assert(ToolkitEvent::Init == 35 && ToolkitEvent::LangChange == 44);
static_assert(ToolkitEvent::SetCodeTable == 62 && ToolkitEvent::SetDimension == 65);
static_assert(ToolkitEvent::SetPosition == 78 && ToolkitEvent::SetShuttle == 82);
static_assert(ToolkitEvent::SetVideoMode == 92 && ToolkitEvent::Show == 93);
// The last enumerator must equal the event count, since the handler tables have WTK_EVENTS slots
// and are indexed with event - 1.
static_assert(ToolkitEvent::UsePttrnFlag == WTK_EVENTS);

// ---- Dispatch ------------------------------------------------------------------------------

QMX_Status win_EventFilter(WidgetHandle *, void *, void *, ScreenContext *) { return WTK_ERR_EVENT; }

// Event n lives in slot n - 1, so 0 would index slot -1 and 96 would run past the 95 entries. Both
// table lookups below depend on this check being made first.
static inline bool wtk_SUB_EventOk(int32_t event) { return event >= 1 && event <= WTK_EVENTS; }

// Common body of the class dispatchers: checks the event number, then the class, then calls the
// handler in slot event - 1. The handler's status goes back unchanged, so a caller cannot tell a
// WTK_ERR_EVENT from an unhandled slot apart from one for a bad number.
static QMX_Status wtk_SUB_Dispatch(int32_t cls, WidgetHandle *h, int32_t event, void *in, void *out, ScreenContext *s)
{
  if (!wtk_SUB_EventOk(event)) return WTK_ERR_EVENT;
  // The System is handled before the handle checks because it has no widget object. A handle
  // passed in by the caller is dropped and the handler receives null.
  if (cls == WidgetClass::System) return SystemProcessEventTable[event - 1](nullptr, in, out, s);
  // A handle of another class would be read as an object it is not.
  if (cls < 1 || cls >= WTK_CLASSES || !h || h->cls != cls) return WTK_ERR_CLASS;
  // The class was checked to be 1-15, so the entry exists and slot 0, which belongs to the System,
  // is not read here.
  const WidgetClassDef *def = WidgetClassTable[cls];
  return def->events[event - 1](h, in, out, s);
}

// Makes one plain function per class, because the function table needs pointers of the same
// signature with the class already fixed. The order of that table must follow the class numbers: a
// swapped pair would send a handle to the wrong dispatcher, whose class check would then refuse
// it.
#define WTK_DISPATCHER(name, cls)                                                        \
  QMX_Status name(WidgetHandle *h, int32_t event, void *in, void *out, ScreenContext *s) \
  {                                                                                      \
    return wtk_SUB_Dispatch(cls, h, event, in, out, s);                                  \
  }
WTK_DISPATCHER(win_ProcessEventOnSystem, WidgetClass::System)
WTK_DISPATCHER(win_ProcessEventOnWindow, WidgetClass::Window)
WTK_DISPATCHER(win_ProcessEventOnTextLabel, WidgetClass::TextLabel)
WTK_DISPATCHER(win_ProcessEventOnLangLabel, WidgetClass::LangLabel)
WTK_DISPATCHER(win_ProcessEventOnTextArea, WidgetClass::TextArea)
WTK_DISPATCHER(win_ProcessEventOnDrawArea, WidgetClass::DrawArea)
WTK_DISPATCHER(win_ProcessEventOnChartArea, WidgetClass::ChartArea)
WTK_DISPATCHER(win_ProcessEventOnTextList, WidgetClass::TextList)
WTK_DISPATCHER(win_ProcessEventOnGBitmap, WidgetClass::GBitmap)
WTK_DISPATCHER(win_ProcessEventOnLine, WidgetClass::Line)
WTK_DISPATCHER(win_ProcessEventOnRectangle, WidgetClass::Rectangle)
WTK_DISPATCHER(win_ProcessEventOnUpdField, WidgetClass::UpdField)
WTK_DISPATCHER(win_ProcessEventOnProgBar, WidgetClass::ProgBar)
WTK_DISPATCHER(win_ProcessEventOnTextField, WidgetClass::TextField)
WTK_DISPATCHER(win_ProcessEventOnChoiceList, WidgetClass::ChoiceList)
WTK_DISPATCHER(win_ProcessEventOnMenuList, WidgetClass::MenuList)
#undef WTK_DISPATCHER

const WtkDispatchFn FunCallProcessEventTable[WTK_CLASSES] = {
    win_ProcessEventOnSystem,   win_ProcessEventOnWindow,    win_ProcessEventOnTextLabel,  win_ProcessEventOnLangLabel,
    win_ProcessEventOnTextArea, win_ProcessEventOnDrawArea,  win_ProcessEventOnChartArea,  win_ProcessEventOnTextList,
    win_ProcessEventOnGBitmap,  win_ProcessEventOnLine,      win_ProcessEventOnRectangle,  win_ProcessEventOnUpdField,
    win_ProcessEventOnProgBar,  win_ProcessEventOnTextField, win_ProcessEventOnChoiceList, win_ProcessEventOnMenuList,
};

// Shared by both window types, which differ only in the number of class arrays. It routes by the
// window's current focus, so the same event can reach a different handler after a focus command.
template <class W>
static QMX_Status wtk_SUB_SendToLowLevel(W *win, int32_t event, void *in, void *out, ScreenContext *s)
{
  if (!wtk_SUB_EventOk(event)) return WTK_ERR_EVENT;
  // No window means the event is meant for the System. The number is checked before this branch,
  // so a bad event gives the same status with and without a window.
  if (!win) return FunCallProcessEventTable[WidgetClass::System](nullptr, event, in, out, s);
  const int32_t cls = win->focusClass;
  // A zero-filled window that has not been through Init has focus class 0 and no focus handle, so
  // its events end here with WTK_ERR_CLASS instead of reaching the System or a null handle.
  if (cls < 1 || cls >= WTK_CLASSES || !win->focus) return WTK_ERR_CLASS;
  // The dispatcher compares the handle's own class with focusClass once more, so the focus pointer
  // and the focus class must be changed together.
  return FunCallProcessEventTable[cls](win->focus, event, in, out, s);
}

// Skips the window-level handling of wtk_ProcessEvent: FocusCommand, GetGCControl and Init sent
// through here are looked up in the focused widget's class table like any other event.
QMX_Status wtk_SendToLowLevel(ToolkitWindow *w, int32_t event, void *in, void *out, ScreenContext *s)
{
  return wtk_SUB_SendToLowLevel(w, event, in, out, s);
}

QMX_Status wfr_SendToLowLevel(WinFrame *w, int32_t event, void *in, void *out, ScreenContext *s)
{
  return wtk_SUB_SendToLowLevel(w, event, in, out, s);
}

// The window-level rows: the focus command, GC control and Init are the
// window's own; every other event goes to the focused widget.
template <class W>
static QMX_Status wtk_SUB_ProcessEvent(W *win, int32_t event, void *in, void *out, ScreenContext *s,
                                       QMX_Status (*focus)(W *, void *, void *, ScreenContext *),
                                       QMX_Status (*gcControl)(W *, void *, void *, ScreenContext *),
                                       QMX_Status (*init)(W *, void *, void *, ScreenContext *))
{
  switch (event) {
  // Focus and GC control need a window to work on, so without one they fail here and are not
  // passed to the System.
  case ToolkitEvent::FocusCommand: return win ? focus(win, in, out, s) : WTK_ERR_CLASS;
  case ToolkitEvent::GetGCControl: return win ? gcControl(win, in, out, s) : WTK_ERR_CLASS;
  // No null check here, since Init without a window is a valid call that starts the System.
  case ToolkitEvent::Init: return init(win, in, out, s);
  default: return wtk_SUB_SendToLowLevel(win, event, in, out, s);
  }
}

QMX_Status wtk_ProcessEvent(ToolkitWindow *w, int32_t event, void *in, void *out, ScreenContext *s)
{
  return wtk_SUB_ProcessEvent(w, event, in, out, s, wtk_FocusCommand, wtk_GetGCControl, wtk_Init);
}

QMX_Status wfr_ProcessEvent(WinFrame *w, int32_t event, void *in, void *out, ScreenContext *s)
{
  return wtk_SUB_ProcessEvent(w, event, in, out, s, wfr_FocusCommand, wfr_GetGCControl, wfr_Init);
}

// ---- Contexts ------------------------------------------------------------------------------

QMX_Status wtk_InitGC(GrContext *gc, int32_t width, int32_t height, uint32_t *pixels)
{
  // The setters below work on a context that has already been set up, so a fatal status here ends
  // the function before any of them runs.
  QMX_Status s = gr_InitGC(gc, width, height, pixels);
  if (qmx_IsFatal(s)) return s;
  // The calls in the braces run from left to right while the array is built, so all of them are
  // made even when an early one fails. The loop afterwards only picks the first fatal status to
  // return; milder ones are dropped.
  const QMX_Status steps[] = {
      gr_SetFontType(gc, 0),         gr_SetFontDirection(gc, 0), gr_SetFontZoom(gc, 1, 1),   gr_SetPatternType(gc, 0),
      gr_SetPatternZoom(gc, 1, 1),   gr_SetPatternIndex(gc, 0),  gr_SetBitmapType(gc, 0),    gr_SetBitmapZoom(gc, 1, 1),
      gr_SetGMode(gc, GR_MODE_COPY), gr_SetColor(gc, 0),         gr_SetPatternStatus(gc, 0),
  };
  for (QMX_Status step : steps)
    if (qmx_IsFatal(step)) return step;
  return QMX_SUCCESS;
}

// ---- System start and window creation ---------------------------------------------------------

QMX_Status wtk_SystemInit(void)
{
  // This runs on every Init without a window, not just the first, so a later call resets the
  // string tables again.
  cl_Reset();
  return gr_InitPattern(pattern8x8, 0, 8, 8, 8);
}

// Widgets are created class by class in this order, so that it is also the
// drawing order of the window's list.
static const int32_t kCreationOrder[WTK_FRAME_CLASSES] = {
    WidgetClass::Rectangle, WidgetClass::TextArea,  WidgetClass::DrawArea,   WidgetClass::ChartArea,
    WidgetClass::TextList,  WidgetClass::ProgBar,   WidgetClass::ChoiceList, WidgetClass::GBitmap,
    WidgetClass::TextField, WidgetClass::TextLabel, WidgetClass::LangLabel,  WidgetClass::Line,
    WidgetClass::UpdField,  WidgetClass::MenuList,
};

template <class W, int N>
static QMX_Status wtk_SUB_Init(W *win, const WindowInfoT<N> *info)
{
  // A description without pixel memory would leave the window drawing
  // through a null buffer.
  if (!info || !info->init || !info->pixels) return WTK_ERR_CLASS;
  // A window on the screen is linked into the shown list through its
  // handle; binding it anew would cut that list.
  if (win->core.state == WidgetState::DrawnOnScreen || win->core.state == WidgetState::ShownOwnGC) return WTK_ERR_STATE;
  // Init clears the sharing links and the control flag, so the owner has to set the links after
  // Init. Links set before it are lost.
  win->gcLink1 = nullptr;
  win->gcLink2 = nullptr;
  win->gcControl = 0;
  const WinInit *wi = info->init;
  QMX_Status s = wtk_InitGC(&win->gc, wi->width, wi->height, info->pixels);
  if (qmx_IsFatal(s)) return s;
  // Counts and handle arrays are copied into the window because focus commands use them later as
  // their bounds and targets without going back to the description. The handle arrays themselves
  // are not copied and must outlive the window.
  for (int i = 0; i < N; ++i) {
    win->counts[i] = info->counts[i];
    win->handles[i] = info->handles[i];
  }
  s = win_WindowInit(&win->handle, &win->core, wi);
  if (qmx_IsFatal(s)) return s;
  // Context and state are written after win_WindowInit, so they hold whatever that call puts into
  // the core. The window is then in the state that wtk_GetGCControl and the drawing helpers treat
  // as ready but not shown.
  win->core.gc = &win->gc;
  win->core.state = WidgetState::OwnGC;
  // For a ToolkitWindow N is 13, so the loop stops before MenuList, the last entry of the order.
  // This is why MenuList must stay at the end: a ToolkitWindow has no array for it.
  for (int k = 0; k < N; ++k) {
    const int32_t cls = kCreationOrder[k];
    // The order table holds class numbers while the arrays start at class 2. Rectangle is class
    // 10, so it comes first in the order but uses index 8.
    const int i = cls - 2;
    const WidgetClassDef *def = WidgetClassTable[cls];
    for (int32_t n = 0; n < info->counts[i]; ++n) {
      // The arrays are untyped here, so the step comes from the class definition. With an
      // objectSize of 200, widget 3 starts 600 bytes in. objectSize and initSize must match the
      // real element types, or every widget after the first is read from the wrong place.
      void *object = static_cast<char *>(info->objects[i]) + n * def->objectSize;
      const void *init = static_cast<const char *>(info->inits[i]) + n * def->initSize;
      s = def->init(&info->handles[i][n], &win->handle, object, init);
      // A fatal status leaves the window half built: earlier widgets are already attached and the
      // focus is not yet set. A milder status is overwritten by the next widget, so the caller
      // sees only the last one.
      if (qmx_IsFatal(s)) return s;
    }
  }
  win->focus = &win->handle;
  win->focusClass = WidgetClass::Window;
  win->focusIndex = 0;
  return s;
}

QMX_Status wtk_Init(ToolkitWindow *w, void *in, void *, ScreenContext *)
{
  if (!w) return wtk_SystemInit();
  return wtk_SUB_Init(w, static_cast<const WindowInfo *>(in));
}

QMX_Status wfr_Init(WinFrame *w, void *in, void *, ScreenContext *)
{
  if (!w) return wtk_SystemInit();
  return wtk_SUB_Init(w, static_cast<const WinFrameInfo *>(in));
}

// ---- GC control ---------------------------------------------------------------------------

template <class W>
static QMX_Status wtk_SUB_GetGCControl(W *win, ScreenContext *screen)
{
  // The picture is already this window's, so nothing is drawn. A caller that wants a redraw has to
  // ask for it separately.
  if (win->gcControl == 1) return WTK_GC_ALREADY;
  QMX_Status result = QMX_SUCCESS;
  bool found = false;
  // The links are set by the windows' owner; a ring that does not come back
  // to this window is followed a bounded number of steps.
  constexpr int kMaxSteps = 1024;
  // Follows the first link chain, then the second, until the holder is found. Each chain is
  // followed through the same link of every window on it and ends at null, back at this window, or
  // at the step limit.
  for (int link = 0; link < 2 && !found; ++link) {
    int steps = 0;
    for (W *o = link == 0 ? win->gcLink1 : win->gcLink2; o && o != win && steps < kMaxSteps;
         o = link == 0 ? o->gcLink1 : o->gcLink2, ++steps) {
      // The old value is kept before the flag is cleared, because it decides whether this window
      // was the holder. The search stops at the first holder, as only one window can own the
      // picture in the shared memory.
      const int32_t had = o->gcControl;
      o->gcControl = 0;
      if (had == 1) {
        found = true;
        // Control is taken even from a window that is on the screen. The caller only learns it
        // from the status and can then deal with the display, whose memory now holds another
        // picture.
        if (o->core.state == WidgetState::DrawnOnScreen || o->core.state == WidgetState::ShownOwnGC)
          result = WTK_GC_TAKEN_SHOWN;
        break;
      }
    }
  }
  win->gcControl = 1;
  // Draw goes straight to the window's handle. Sent through wtk_ProcessEvent it would reach the
  // focused widget instead.
  QMX_Status s = win_ProcessEventOnWindow(&win->handle, ToolkitEvent::Draw, nullptr, nullptr, screen);
  if (qmx_IsFatal(s)) return s;
  // A non-fatal status from Draw is dropped here in favour of the result of the takeover.
  return result;
}

QMX_Status wtk_GetGCControl(ToolkitWindow *w, void *, void *, ScreenContext *s) { return wtk_SUB_GetGCControl(w, s); }

QMX_Status wfr_GetGCControl(WinFrame *w, void *, void *, ScreenContext *s) { return wtk_SUB_GetGCControl(w, s); }

// ---- Focus --------------------------------------------------------------------------------

template <class W, int N>
static QMX_Status wtk_SUB_FocusCommand(W *win, void *in, void *out)
{
  const FocusCommandRecord *cmd = static_cast<const FocusCommandRecord *>(in);
  if (!cmd) return WTK_FOCUS_COMMAND;
  auto focusWindow = [win]() {
    win->focus = &win->handle;
    win->focusClass = WidgetClass::Window;
    win->focusIndex = 0;
  };
  // A refused command returns before the focus is touched, so the old focus stays valid. The three
  // focus fields are otherwise kept in step: pointer, class and index name the same widget.
  switch (cmd->command) {
  case FOCUS_NEXT:
  case FOCUS_PREVIOUS: {
    const int32_t cls = win->focusClass;
    // Stepping works only within a widget class. With the focus on the window itself, class 1,
    // there is no array to step through.
    if (cls < 2 || cls - 2 >= N) return WTK_FOCUS_CLASS;
    const int32_t index = win->focusIndex + (cmd->command == FOCUS_NEXT ? 1 : -1);
    // There is no wrap-around. With three widgets and index 2, FOCUS_NEXT gives 3, which is
    // refused and leaves the focus on the last one.
    if (index < 0 || index >= win->counts[cls - 2]) return WTK_FOCUS_INDEX;
    win->focus = &win->handles[cls - 2][index];
    win->focusIndex = index;
    return QMX_SUCCESS;
  }
  case FOCUS_WINDOW:
    // A missing target or one of another class leaves the focus as it was, and the command still
    // returns success.
    if (cmd->target && cmd->target->cls == WidgetClass::Window) focusWindow();
    return QMX_SUCCESS;
  case FOCUS_WIDGET: {
    if (!cmd->target || cmd->target->cls == WidgetClass::System) return WTK_FOCUS_CLASS;
    const int32_t cls = cmd->target->cls, index = cmd->target->index;
    if (cls == WidgetClass::Window) {
      focusWindow();
      return QMX_SUCCESS;
    }
    // A class outside the window's classes, or an index beyond the
    // class's count, would point outside the description's arrays.
    if (cls < 2 || cls - 2 >= N || index < 0 || index >= win->counts[cls - 2]) return WTK_FOCUS_INDEX;
    win->focus = &win->handles[cls - 2][index];
    win->focusClass = cls;
    win->focusIndex = index;
    return QMX_SUCCESS;
  }
  case FOCUS_GET:
    // The output is optional; without it the command succeeds and writes nothing.
    if (out) *static_cast<FocusTarget *>(out) = {win->focusClass, win->focusIndex};
    return QMX_SUCCESS;
  default: return WTK_FOCUS_COMMAND;
  }
}

QMX_Status wtk_FocusCommand(ToolkitWindow *w, void *in, void *out, ScreenContext *)
{
  return wtk_SUB_FocusCommand<ToolkitWindow, WTK_WIN_CLASSES>(w, in, out);
}

QMX_Status wfr_FocusCommand(WinFrame *w, void *in, void *out, ScreenContext *)
{
  return wtk_SUB_FocusCommand<WinFrame, WTK_FRAME_CLASSES>(w, in, out);
}

// ---- Object access -------------------------------------------------------------------------

ControlCore *win_WidgetGetCtrlCore(const WidgetHandle *h)
{
  if (!h || h->cls < 2 || h->cls >= WTK_CLASSES) return nullptr;
  // The cast relies on ControlCore being the head of each widget object. The result can still be
  // null when no object has been set.
  return static_cast<ControlCore *>(h->object);
}

GrContext *win_WidgetGetGC(const WidgetHandle *h)
{
  if (!h || h->cls < 1 || h->cls >= WTK_CLASSES || !h->object) return nullptr;
  // Reads the first word of the object as the context pointer, which serves both windows and
  // widgets because gc is the first member of WindowCore and of ControlCore. Moving that member in
  // either struct would break this.
  return *static_cast<GrContext *const *>(h->object);
}

void *win_GetDrawAreaPointer(const WidgetHandle *h)
{
  if (!h || (h->cls != WidgetClass::DrawArea && h->cls != WidgetClass::ChartArea)) return nullptr;
  return h->object;
}

WindowCore *win_WindowGetCore(const WidgetHandle *h)
{
  if (!h || h->cls != WidgetClass::Window) return nullptr;
  return static_cast<WindowCore *>(h->object);
}

int32_t win_GetState(const WidgetHandle *h)
{
  if (WindowCore *w = win_WindowGetCore(h)) return w->state;
  if (ControlCore *c = win_WidgetGetCtrlCore(h)) return c->state;
  return 0;
}

void win_SetState(WidgetHandle *h, int32_t state)
{
  // Only stores the value; no transition is checked, so callers must have chosen a valid next
  // state. A null or System handle is ignored.
  if (WindowCore *w = win_WindowGetCore(h))
    w->state = state;
  else if (ControlCore *c = win_WidgetGetCtrlCore(h))
    c->state = state;
}

WidgetHandle *win_GetWindow(const WidgetHandle *h)
{
  ControlCore *c = win_WidgetGetCtrlCore(h);
  return c ? c->window : nullptr;
}

int32_t win_GetWindowState(const WidgetHandle *h)
{
  WidgetHandle *w = win_GetWindow(h);
  // A widget without a window reports Detached, which matches none of the window states that the
  // drawing helpers act on.
  return w ? win_GetState(w) : WidgetState::Detached;
}

// ---- State-driven drawing -------------------------------------------------------------------

static inline bool wtk_SUB_OnScreen(int32_t state)
{
  return state == WidgetState::DrawnOnScreen || state == WidgetState::ShownOwnGC;
}

// Picks the drawing target from the widget's state and its window's state, and moves the state on
// only after drawing has not failed fatally. A widget already on the screen by itself, state 5 or
// 6, gets WTK_ERR_STATE; win_RefreshObject is the way to redraw it.
QMX_Status win_DrawObject(WidgetHandle *h, ScreenContext *screen, WtkDrawFn drawFn)
{
  const int32_t state = win_GetState(h), winState = win_GetWindowState(h);
  WidgetHandle *win = win_GetWindow(h);
  QMX_Status s = QMX_SUCCESS;
  switch (state) {
  case WidgetState::Detached:
    s = drawFn(h, nullptr, screen);
    if (qmx_IsFatal(s)) return s;
    win_SetState(h, WidgetState::DrawnOnScreen);
    return s;
  // Draws into the widget's own context only. The state stays OwnGC, since showing the result is
  // the separate step made by win_ShowObject.
  case WidgetState::OwnGC: return drawFn(h, nullptr, nullptr);
  case WidgetState::InWindow:
    // A window on the screen gets the widget in its context and on the screen at once; a window
    // with only its own context gets it in that context, to appear when the window is shown. In
    // both cases the widget goes from state 3 to 7.
    if (wtk_SUB_OnScreen(winState))
      s = drawFn(h, win, screen);
    else if (winState == WidgetState::OwnGC)
      s = drawFn(h, win, nullptr);
    else
      return WTK_ERR_STATE;
    if (qmx_IsFatal(s)) return s;
    win_SetState(h, WidgetState::DrawnInWindow);
    return s;
  case WidgetState::OwnGCInWindow: return drawFn(h, win, nullptr);
  case WidgetState::DrawnInWindow:
  case WidgetState::ShownInWindow:
    // Redrawing is needed only while the window is being prepared off the screen. Once it is
    // shown, a second Draw does nothing and returns success.
    if (winState == WidgetState::OwnGC) return drawFn(h, win, nullptr);
    return QMX_SUCCESS;
  default: return WTK_ERR_STATE;
  }
}

// Changes no state. Widgets that were never drawn or shown fall to the default and return success,
// so a refresh can be sent without checking first. States with an own context on display use
// refreshFn; those drawn directly use drawFn.
QMX_Status win_RefreshObject(WidgetHandle *h, ScreenContext *screen, WtkRefreshFn refreshFn, WtkDrawFn drawFn)
{
  const int32_t state = win_GetState(h), winState = win_GetWindowState(h);
  WidgetHandle *win = win_GetWindow(h);
  switch (state) {
  case WidgetState::DrawnOnScreen: return drawFn(h, nullptr, screen);
  case WidgetState::ShownOwnGC: return refreshFn(h, nullptr, screen, 0);
  case WidgetState::DrawnInWindow:
    // How a drawn widget is brought up to date depends on its window: one drawn straight onto the
    // screen needs the widget drawn again, while one shown from its own context goes through the
    // refresh function.
    if (winState == WidgetState::DrawnOnScreen) return drawFn(h, win, screen);
    if (winState == WidgetState::ShownOwnGC) return refreshFn(h, win, screen, 0);
    if (winState == WidgetState::OwnGC) return drawFn(h, win, nullptr);
    return WTK_ERR_STATE;
  case WidgetState::ShownInWindow:
    if (wtk_SUB_OnScreen(winState)) return refreshFn(h, win, screen, 0);
    if (winState == WidgetState::OwnGC) return refreshFn(h, win, nullptr, 0);
    return WTK_ERR_STATE;
  default: return QMX_SUCCESS;
  }
}

QMX_Status win_ShowObject(WidgetHandle *h, ScreenContext *screen, WtkShowFn showFn)
{
  if (WindowCore *w = win_WindowGetCore(h)) {
    // A prepared window may have been drawn in another language than the present one. The language
    // change is run before showing, so that the old texts do not appear; a window drawn for no
    // language yet, lastLang -1, takes the same path.
    if (w->state == WidgetState::OwnGC && w->lastLang != cl_GetLanguage()) {
      QMX_Status s = win_WindowLangChange(h, nullptr, nullptr, nullptr);
      if (qmx_IsFatal(s)) return s;
    }
  }
  QMX_Status s;
  // Showing needs a context of its own, so only states 2 and 4 are accepted, becoming 6 and 8. A
  // second Show without a return to one of them is refused.
  switch (win_GetState(h)) {
  case WidgetState::OwnGC:
    s = showFn(h, nullptr, screen);
    if (qmx_IsFatal(s)) return s;
    win_SetState(h, WidgetState::ShownOwnGC);
    return s;
  case WidgetState::OwnGCInWindow:
    s = showFn(h, win_GetWindow(h), screen);
    if (qmx_IsFatal(s)) return s;
    win_SetState(h, WidgetState::ShownInWindow);
    return s;
  default: return WTK_ERR_STATE;
  }
}

// Chooses the window and screen to pass on and leaves the drawing to the callback. Unlike
// win_RefreshObject it also covers states 2 and 4, so a change reaches a context that is not shown
// yet. Where there is nothing drawn to update, it returns success without a call.
template <class Call>
static QMX_Status wtk_SUB_UpdRefresh(WidgetHandle *h, ScreenContext *screen, Call call)
{
  const int32_t winState = win_GetWindowState(h);
  WidgetHandle *win = win_GetWindow(h);
  switch (win_GetState(h)) {
  case WidgetState::OwnGC: return call(nullptr, nullptr);
  case WidgetState::OwnGCInWindow: return call(win, nullptr);
  case WidgetState::DrawnOnScreen:
  case WidgetState::ShownOwnGC: return call(nullptr, screen);
  case WidgetState::DrawnInWindow:
  case WidgetState::ShownInWindow:
    if (wtk_SUB_OnScreen(winState)) return call(win, screen);
    if (winState == WidgetState::OwnGC) return call(win, nullptr);
    return QMX_SUCCESS;
  default: return QMX_SUCCESS;
  }
}

QMX_Status win_UpdRefreshNoData(WidgetHandle *h, ScreenContext *screen, WtkDrawFn drawFn)
{
  return wtk_SUB_UpdRefresh(h, screen, [&](WidgetHandle *w, ScreenContext *s) { return drawFn(h, w, s); });
}

QMX_Status win_UpdRefreshWithData(WidgetHandle *h, ScreenContext *screen, WtkDataDrawFn drawFn, void *data)
{
  return wtk_SUB_UpdRefresh(h, screen, [&](WidgetHandle *w, ScreenContext *s) { return drawFn(h, w, s, data); });
}

// ---- Common widget init -----------------------------------------------------------------------

QMX_Status win_WidgetInitCommon(WidgetHandle *h, int32_t cls, WidgetHandle *window, ControlCore *core,
                                const WidgetInit *init)
{
  // Class and object are set before any check, so the handle is already filled in when a later
  // step fails. The object must have its ControlCore at the start, as the accessors cast to it.
  h->cls = cls;
  h->object = core;
  h->next = nullptr;
  win_ControlCoreReset(core);
  QMX_Status s = win_ControlCoreInit(core, cls, init);
  if (qmx_IsFatal(s)) return s;
  // Without a window the widget is left out of any list and can be attached later. With one,
  // attaching and the move to state 3 happen together, so the list and the state agree.
  if (window) {
    if (window->cls != WidgetClass::Window) return WTK_ERR_CLASS;
    if (core->state != WidgetState::Detached) return WTK_ERR_STATE;
    win_GenCtrlAttachWinNucleus(core, h, window);
    core->state = WidgetState::InWindow;
  }
  // This is the status of win_ControlCoreInit, so a warning about dropped attribute bits reaches
  // the caller although the widget was attached.
  return s;
}
