// Generic control handlers, common widget drawing and numeric helpers.
#include "gui/toolkit/wtk_control.h"

#include <cmath>

#include "gui/graphics/gr_figure.h"
#include "gui/graphics/gr_text.h"
#include "gui/toolkit/wtk_screen.h"
#include "gui/toolkit/wtk_window.h"

// ---- ControlCore -----------------------------------------------------------------------------

uint32_t win_ClassAttribMask(int32_t cls)
{
  // Gives the attribute bits a class accepts. A class not listed here gets 0, so
  // win_CtrlCoreSetAttrib would drop every bit given for it.
  switch (cls) {
  case WidgetClass::TextLabel:
  case WidgetClass::LangLabel:
  case WidgetClass::UpdField: return 0x03300003u;
  case WidgetClass::TextArea:
  case WidgetClass::DrawArea:
  case WidgetClass::ChartArea: return 0x0300003Fu;
  case WidgetClass::TextList: return 0xC3CC07FCu;
  case WidgetClass::GBitmap: return 0x03000003u;
  case WidgetClass::Line: return 0x0F000000u;
  case WidgetClass::Rectangle: return 0x030007FCu;
  case WidgetClass::ProgBar: return 0x0300383Cu;
  case WidgetClass::TextField: return 0x3300C000u;
  case WidgetClass::ChoiceList: return 0x3303003Cu;
  case WidgetClass::MenuList: return 0x33F0003Cu;
  default: return 0;
  }
}

// Puts a core into the unattached state that the attach handlers expect: no context, no window and
// state Detached.
void win_ControlCoreReset(ControlCore *core)
{
  core->gc = nullptr;
  core->window = nullptr;
  core->x = core->y = core->width = core->height = 0;
  core->attribute = 0;
  core->state = WidgetState::Detached;
  // Mode 1 is the starting mode, with no refresh outstanding.
  core->refreshMode = 1;
  core->refreshPending = 0;
  core->colour0 = 0x0000;
  core->colour1 = 0xFFFF;
}

// Bits outside the class mask are dropped and reported, but the permitted ones are still stored.
// For a Line, 0x0F000001 stores 0x0F000000 and returns WTK_ATTR_DROPPED.
QMX_Status win_CtrlCoreSetAttrib(ControlCore *core, int32_t cls, uint32_t attribute)
{
  const uint32_t mask = win_ClassAttribMask(cls);
  core->attribute = attribute & mask;
  return (attribute & ~mask) ? WTK_ATTR_DROPPED : QMX_SUCCESS;
}

// Copies geometry, colours and attributes only. Context, window, state and refresh mode keep what
// win_ControlCoreReset or an attach gave them, and the status returned is that of the attributes.
QMX_Status win_ControlCoreInit(ControlCore *core, int32_t cls, const WidgetInit *init)
{
  core->x = init->x;
  core->y = init->y;
  core->width = init->width;
  core->height = init->height;
  core->colour0 = init->colour0;
  core->colour1 = init->colour1;
  return win_CtrlCoreSetAttrib(core, cls, init->attribute);
}

// Appends the widget at the end of the window's list. List order is drawing order, which
// win_GenCtrlShow relies on to keep later widgets on top. The widget must not be in a list yet,
// because clearing its next link would cut off whatever followed it. The caller updates the state.
void win_GenCtrlAttachWinNucleus(ControlCore *core, WidgetHandle *h, WidgetHandle *window)
{
  WindowCore *wc = win_WindowGetCore(window);
  // Walking the link fields rather than the widgets makes an empty list the same case as a filled
  // one.
  WidgetHandle **p = &wc->widgets;
  while (*p) p = &(*p)->next;
  *p = h;
  h->next = nullptr;
  core->window = window;
}

void win_GenCtrlDetachWinNucleus(ControlCore *core, WidgetHandle *h)
{
  // A window without a core skips the unlinking, but the widget's own links are still cleared
  // below.
  if (WindowCore *wc = win_WindowGetCore(core->window)) {
    // The pointer refers to the link that leads to the widget, so removing the first one needs no
    // special case. A widget that is not in the list leaves it unchanged.
    for (WidgetHandle **p = &wc->widgets; *p; p = &(*p)->next)
      if (*p == h) {
        *p = h->next;
        break;
      }
  }
  h->next = nullptr;
  core->window = nullptr;
}

static inline QMX_Status win_SUB_ClassEvent(WidgetHandle *h, int32_t event, void *in, void *out, ScreenContext *s)
{
  // The class number indexes the table directly, so the caller must pass a handle whose class is
  // in range.
  return FunCallProcessEventTable[h->cls](h, event, in, out, s);
}

QMX_Status win_GenCtrlDraw(WidgetHandle *h, ScreenContext *screen)
{
  // Classes 0 and 1 and numbers beyond the table are refused before the table is indexed.
  if (!h || h->cls < 2 || h->cls >= WTK_CLASSES) return WTK_ERR_CLASS;
  return win_SUB_ClassEvent(h, ToolkitEvent::Draw, nullptr, nullptr, screen);
}

QMX_Status win_GenCtrlSetAttrib(WidgetHandle *h, uint32_t attribute, WtkDrawFn drawFn, ScreenContext *screen)
{
  // Zero means no change here and causes no redraw. Clearing the attributes is the job of
  // win_GenCtrlResetAttribHandler.
  if (attribute == 0) return QMX_SUCCESS;
  ControlCore *c = win_WidgetGetCtrlCore(h);
  if (!c) return WTK_ERR_CLASS;
  QMX_Status s = win_CtrlCoreSetAttrib(c, h->cls, attribute);
  if (qmx_IsFatal(s)) return s;
  // The caller receives the status of the refresh; a non-fatal one from storing the attributes is
  // not passed on.
  return win_RefreshObject(h, screen, wgl_RefreshOnWidget, drawFn);
}

// ---- Generic handlers -----------------------------------------------------------------------

QMX_Status win_GenCtrlAttachGC(WidgetHandle *h, void *in, void *, ScreenContext *)
{
  ControlCore *c = win_WidgetGetCtrlCore(h);
  if (!c) return WTK_ERR_CLASS;
  // A context can be added to a widget that stands alone or sits undrawn in a window. In any other
  // state, including one already drawn or already owning a context, nothing changes and
  // WTK_ERR_STATE is returned.
  if (c->state == WidgetState::Detached)
    c->state = WidgetState::OwnGC;
  else if (c->state == WidgetState::InWindow)
    c->state = WidgetState::OwnGCInWindow;
  else
    return WTK_ERR_STATE;
  // The pointer is kept as given, so the context must outlive the attachment.
  c->gc = static_cast<GrContext *>(in);
  return QMX_SUCCESS;
}

QMX_Status win_GenCtrlDetachGC(WidgetHandle *h, void *, void *out, ScreenContext *)
{
  ControlCore *c = win_WidgetGetCtrlCore(h);
  if (!c) return WTK_ERR_CLASS;
  // The exact reverse of attaching. A drawn or shown widget is refused, so it has to be hidden
  // first, which brings it back to one of these two states.
  if (c->state == WidgetState::OwnGC)
    c->state = WidgetState::Detached;
  else if (c->state == WidgetState::OwnGCInWindow)
    c->state = WidgetState::InWindow;
  else
    return WTK_ERR_STATE;
  // The context is handed out before the field is cleared, so the caller can attach it again
  // later. A null output is allowed.
  if (out) *static_cast<GrContext **>(out) = c->gc;
  c->gc = nullptr;
  return QMX_SUCCESS;
}

QMX_Status win_GenCtrlAttachWin(WidgetHandle *h, void *in, void *, ScreenContext *)
{
  ControlCore *c = win_WidgetGetCtrlCore(h);
  WidgetHandle *window = static_cast<WidgetHandle *>(in);
  if (!c) return WTK_ERR_CLASS;
  if (!window || window->cls != WidgetClass::Window) return WTK_ERR_CLASS;
  // Only a widget without a window that is not on screen may join one. This check also keeps a
  // widget from being linked into two lists.
  if (c->state != WidgetState::Detached && c->state != WidgetState::OwnGC) return WTK_ERR_STATE;
  win_GenCtrlAttachWinNucleus(c, h, window);
  // The new state records whether the widget brought a context of its own, which later decides how
  // it is shown.
  c->state = c->state == WidgetState::Detached ? WidgetState::InWindow : WidgetState::OwnGCInWindow;
  return QMX_SUCCESS;
}

QMX_Status win_GenCtrlDetachWin(WidgetHandle *h, void *, void *, ScreenContext *)
{
  ControlCore *c = win_WidgetGetCtrlCore(h);
  if (!c) return WTK_ERR_CLASS;
  // A widget drawn in its window must be hidden first, otherwise its picture would stay in the
  // window after it left the list.
  if (c->state != WidgetState::InWindow && c->state != WidgetState::OwnGCInWindow) return WTK_ERR_STATE;
  win_GenCtrlDetachWinNucleus(c, h);
  c->state = c->state == WidgetState::InWindow ? WidgetState::Detached : WidgetState::OwnGC;
  return QMX_SUCCESS;
}

// Drawn widgets of a window go back one step (7 -> 3, 8 -> 4).
static inline int32_t win_SUB_Undrawn(int32_t state)
{
  // Any state other than DrawnInWindow is taken as ShownInWindow, so callers check with
  // win_SUB_Drawn or the state switch before they call.
  return state == WidgetState::DrawnInWindow ? WidgetState::InWindow : WidgetState::OwnGCInWindow;
}
// Covers widgets drawn through a window only. Those drawn straight on the screen or shown alone
// are handled separately.
static inline bool win_SUB_Drawn(int32_t state)
{
  return state == WidgetState::DrawnInWindow || state == WidgetState::ShownInWindow;
}

// Called once after the loops over the widgets, so the window is refreshed a single time however
// many of them were redrawn.
static QMX_Status win_SUB_RefreshWindow(WidgetHandle *window, ScreenContext *s)
{
  return win_RefreshObject(window, s, wgl_RefreshOnWidget, wgl_DrawOnW);
}

// Hiding a widget that stands alone touches just that widget. Inside a window its siblings are
// redrawn as well, because they share the window's picture.
QMX_Status win_GenCtrlHide(WidgetHandle *h, void *, void *, ScreenContext *s)
{
  ControlCore *c = win_WidgetGetCtrlCore(h);
  if (!c) return WTK_ERR_CLASS;
  switch (c->state) {
  case WidgetState::DrawnOnScreen:
    // A widget drawn directly on the screen has no context to pass on, unlike the case below. In
    // both, the hiding is done before the state changes.
    wgl_HideOnWidget(h, nullptr, nullptr, s);
    c->state = WidgetState::Detached;
    return QMX_SUCCESS;
  case WidgetState::ShownOwnGC:
    wgl_HideOnWidget(h, nullptr, c->gc, s);
    // The context stays attached, so the widget can be shown again without a new attach.
    c->state = WidgetState::OwnGC;
    return QMX_SUCCESS;
  case WidgetState::DrawnInWindow:
  case WidgetState::ShownInWindow: {
    WidgetHandle *window = c->window;
    for (WidgetHandle *g = win_WindowGetCore(window)->widgets; g; g = g->next) {
      ControlCore *gc = win_WidgetGetCtrlCore(g);
      if (g == h) {
        // The hidden widget goes back a step and is not drawn again, which leaves it out of the
        // new picture.
        gc->state = win_SUB_Undrawn(gc->state);
      } else if (win_SUB_Drawn(gc->state)) {
        // The state goes back first so that the Draw event starts from an undrawn widget. No
        // screen is passed, as the window refresh at the end takes care of that.
        gc->state = win_SUB_Undrawn(gc->state);
        QMX_Status st = win_SUB_ClassEvent(g, ToolkitEvent::Draw, nullptr, nullptr, nullptr);
        // A fatal draw ends the loop at once: siblings further on are not redrawn and the window
        // is not refreshed.
        if (qmx_IsFatal(st)) return st;
      }
    }
    return win_SUB_RefreshWindow(window, s);
  }
  default: return WTK_ERR_STATE;
  }
}

QMX_Status win_GenCtrlShow(WidgetHandle *h, void *, void *, ScreenContext *s)
{
  ControlCore *c = win_WidgetGetCtrlCore(h);
  if (!c) return WTK_ERR_CLASS;
  // A widget with a context of its own is shown through its window's
  // memory (state 8); the others are drawn into the window.
  if (c->state != WidgetState::InWindow) return win_ShowObject(h, s, wgl_ShowOnWidget);
  WidgetHandle *window = c->window;
  // Widgets earlier in the list lie underneath and are left alone. With A, B and C in the list and
  // B being shown, A is skipped, B is drawn, a drawn C is set back and drawn over it, and the
  // window is then refreshed once.
  bool after = false;
  for (WidgetHandle *g = win_WindowGetCore(window)->widgets; g; g = g->next) {
    ControlCore *gc = win_WidgetGetCtrlCore(g);
    if (g == h) {
      // This widget is still in state InWindow, so unlike its successors it needs no step back
      // before the draw.
      after = true;
    } else if (after && win_SUB_Drawn(gc->state)) {
      gc->state = win_SUB_Undrawn(gc->state);
    } else {
      continue;
    }
    QMX_Status st = win_SUB_ClassEvent(g, ToolkitEvent::Draw, nullptr, nullptr, nullptr);
    if (qmx_IsFatal(st)) return st;
  }
  return win_SUB_RefreshWindow(window, s);
}

QMX_Status win_GenCtrlSetPosition(WidgetHandle *h, void *in, void *, ScreenContext *s)
{
  ControlCore *c = win_WidgetGetCtrlCore(h);
  const int32_t *pos = static_cast<const int32_t *>(in);
  if (!c || !pos) return WTK_ERR_CLASS;
  // An unchanged position returns success before the state is looked at, so nothing is redrawn.
  if (pos[0] == c->x && pos[1] == c->y) return QMX_SUCCESS;
  switch (c->state) {
  case WidgetState::Detached:
  case WidgetState::OwnGC:
  case WidgetState::DrawnOnScreen:
  case WidgetState::ShownOwnGC: {
    // The preparation must see the old coordinates and the reset the new ones, so the assignment
    // has to stay between the two calls.
    QMX_Status st = wgl_PrepareForAdjust(h, s);
    if (qmx_IsFatal(st)) return st;
    c->x = pos[0];
    c->y = pos[1];
    return wgl_ResetAfterAdjust(h, s);
  }
  case WidgetState::InWindow:
  case WidgetState::OwnGCInWindow:
  case WidgetState::DrawnInWindow:
  case WidgetState::ShownInWindow: {
    // The new place is stored before the loop so that the widget's own redraw already uses it.
    c->x = pos[0];
    c->y = pos[1];
    WidgetHandle *window = c->window;
    // Unlike showing, a move goes through the whole list, since the place left behind may uncover
    // widgets both before and after the moved one.
    for (WidgetHandle *g = win_WindowGetCore(window)->widgets; g; g = g->next) {
      ControlCore *gc = win_WidgetGetCtrlCore(g);
      QMX_Status st = QMX_SUCCESS;
      // These two area classes receive a Refresh instead of a Draw, whatever their state, and
      // their state is not set back.
      if (g->cls == WidgetClass::DrawArea || g->cls == WidgetClass::ChartArea) {
        st = win_SUB_ClassEvent(g, ToolkitEvent::Refresh, nullptr, nullptr, s);
      } else if (win_SUB_Drawn(gc->state)) {
        gc->state = win_SUB_Undrawn(gc->state);
        st = win_SUB_ClassEvent(g, ToolkitEvent::Draw, nullptr, nullptr, s);
      }
      if (qmx_IsFatal(st)) return st;
    }
    return win_SUB_RefreshWindow(window, s);
  }
  default: return WTK_ERR_STATE;
  }
}

QMX_Status win_GenCtrlSetRefreshMode(WidgetHandle *h, void *in, void *, ScreenContext *)
{
  ControlCore *c = win_WidgetGetCtrlCore(h);
  const int32_t *mode = static_cast<const int32_t *>(in);
  if (!c || !mode) return WTK_ERR_CLASS;
  c->refreshMode = *mode;
  // Returning to mode 1 forgets a pending refresh without carrying it out, so a caller that needs
  // the new picture must ask for a refresh itself. Other modes keep the pending flag.
  if (*mode == 1) c->refreshPending = 0;
  return QMX_SUCCESS;
}

QMX_Status win_GenCtrlRefreshReq(WidgetHandle *h, void *, void *out, ScreenContext *)
{
  ControlCore *c = win_WidgetGetCtrlCore(h);
  if (!c) return WTK_ERR_CLASS;
  // Reading the flag does not clear it.
  if (out) *static_cast<int32_t *>(out) = c->refreshPending;
  return QMX_SUCCESS;
}

QMX_Status win_GenCtrlGetPosition(WidgetHandle *h, void *, void *out, ScreenContext *)
{
  ControlCore *c = win_WidgetGetCtrlCore(h);
  if (!c) return WTK_ERR_CLASS;
  // The output must have room for two values, x and then y. A null output is accepted and still
  // gives success.
  if (out) {
    static_cast<int32_t *>(out)[0] = c->x;
    static_cast<int32_t *>(out)[1] = c->y;
  }
  return QMX_SUCCESS;
}

QMX_Status win_GenCtrlGetDimension(WidgetHandle *h, void *, void *out, ScreenContext *)
{
  ControlCore *c = win_WidgetGetCtrlCore(h);
  if (!c) return WTK_ERR_CLASS;
  // Writes width and then height, so the output needs room for two values.
  if (out) {
    static_cast<int32_t *>(out)[0] = c->width;
    static_cast<int32_t *>(out)[1] = c->height;
  }
  return QMX_SUCCESS;
}

// Handler for classes that take no keys: it reports 0 and the ignored status, so the caller can
// tell that the key was not used.
QMX_Status win_GenCtrlKbdIgnore(WidgetHandle *, void *, void *out, ScreenContext *)
{
  if (out) *static_cast<int32_t *>(out) = 0;
  return WTK_KEY_IGNORED;
}

QMX_Status win_GenCtrlSetUsePttrnFlag(WidgetHandle *h, void *in, void *, ScreenContext *)
{
  ControlCore *c = win_WidgetGetCtrlCore(h);
  const int32_t *flag = static_cast<const int32_t *>(in);
  if (!c || !flag) return WTK_ERR_CLASS;
  // Both pattern bits are cleared before one is set, so the old choice cannot remain beside the
  // new one. A flag of 1 selects patterns, and any other value turns them off. Nothing is redrawn
  // here.
  c->attribute = (c->attribute & ~(WTK_ATTR_PATTERNS_ON | WTK_ATTR_PATTERNS_OFF)) |
                 (*flag == 1 ? WTK_ATTR_PATTERNS_ON : WTK_ATTR_PATTERNS_OFF);
  return QMX_SUCCESS;
}

// The drawing function comes from the class table, so one handler serves the different widget
// classes.
QMX_Status win_GenCtrlDrawHandler(WidgetHandle *h, void *, void *, ScreenContext *s)
{
  return win_DrawObject(h, s, WidgetClassTable[h->cls]->draw);
}

QMX_Status win_GenCtrlRefreshHandler(WidgetHandle *h, void *, void *, ScreenContext *s)
{
  return win_RefreshObject(h, s, wgl_RefreshOnWidget, WidgetClassTable[h->cls]->draw);
}

QMX_Status win_GenCtrlSetAttribHandler(WidgetHandle *h, void *in, void *, ScreenContext *s)
{
  const uint32_t *attribute = static_cast<const uint32_t *>(in);
  if (!attribute) return WTK_ERR_CLASS;
  // Passes through win_GenCtrlSetAttrib, so an attribute of zero succeeds without any effect.
  return win_GenCtrlSetAttrib(h, *attribute, WidgetClassTable[h->cls]->draw, s);
}

QMX_Status win_GenCtrlResetAttribHandler(WidgetHandle *h, void *, void *, ScreenContext *s)
{
  ControlCore *c = win_WidgetGetCtrlCore(h);
  if (!c) return WTK_ERR_CLASS;
  // Written directly because the setter treats zero as no change.
  c->attribute = 0;
  return win_RefreshObject(h, s, wgl_RefreshOnWidget, WidgetClassTable[h->cls]->draw);
}

// Stores the colour without redrawing, so it appears at the next draw or refresh. Only selectors 0
// and 1 exist here, and the colour is cut to its low 16 bits.
QMX_Status win_GenCtrlSetColorHandler(WidgetHandle *h, void *in, void *, ScreenContext *)
{
  ControlCore *c = win_WidgetGetCtrlCore(h);
  const ColorRecord *r = static_cast<const ColorRecord *>(in);
  if (!c || !r) return WTK_ERR_CLASS;
  if (r->selector == 0)
    c->colour0 = static_cast<uint16_t>(r->colour);
  else if (r->selector == 1)
    c->colour1 = static_cast<uint16_t>(r->colour);
  else
    return WTK_ERR_COLOUR;
  return QMX_SUCCESS;
}

// ---- Rectangles with borders -------------------------------------------------------------------

int32_t wgl_GetBorderWidth(int32_t code)
{
  // The thickness follows the number of levels wgl_SUB_Border draws: 3 for code 20, 2 for 12, 16,
  // 24 and 32, and 1 for 28 and unlisted codes. Code 36 also gives 1, its frame line without the
  // three-pixel strips beside it. A new border code needs an entry in both functions.
  switch (code) {
  case 4: return 0;
  case 12:
  case 16:
  case 24:
  case 32: return 2;
  case 20: return 3;
  default: return 1;
  }
}

int32_t wgl_GetBorderHeight(int32_t code) { return wgl_GetBorderWidth(code); }

// One filled bar of the border in colour c.
static QMX_Status wgl_SUB_Bar(GrContext *gc, int32_t x, int32_t y, int32_t w, int32_t h, uint16_t c, bool patterned)
{
  // Small rectangles leave nothing for some bars of the inner levels; such a bar is skipped and
  // counts as success.
  if (w <= 0 || h <= 0) return QMX_SUCCESS;
  gr_SetColor(gc, c);
  QMX_Status s = patterned ? gr_DrawRectWithPttrn(gc, x, y, w, h) : gr_DrawRectangle(gc, x, y, w, h);
  return qmx_IsFatal(s) ? s : QMX_SUCCESS;
}

// Level i of a bevel (0 outermost): bottom and right in `br`, left and top
// in `lt`; each level one pixel in from the one outside it.
static QMX_Status wgl_SUB_Bevel(GrContext *gc, int32_t x, int32_t y, int32_t w, int32_t h, int32_t i, uint16_t br,
                                uint16_t lt, bool patterned)
{
  // Each level shrinks by one pixel on every side. A 10 by 6 rectangle at level 1 becomes 8 by 4,
  // starting one pixel further in.
  const int32_t X = x + i, Y = y + i, W = w - 2 * i, H = h - 2 * i;
  // The bars are drawn in the order listed, and a failure is looked at after the fourth. The left
  // bar starts one pixel up and the top bar stops one short, so the bottom-left and top-right
  // corners keep the bottom and right colour.
  const QMX_Status steps[] = {
      wgl_SUB_Bar(gc, X, Y, W, 1, br, patterned),
      wgl_SUB_Bar(gc, X + W - 1, Y, 1, H, br, patterned),
      wgl_SUB_Bar(gc, X, Y + 1, 1, H - 1, lt, patterned),
      wgl_SUB_Bar(gc, X, Y + H - 1, W - 1, 1, lt, patterned),
  };
  for (QMX_Status s : steps)
    if (qmx_IsFatal(s)) return s;
  return QMX_SUCCESS;
}

static QMX_Status wgl_SUB_Border(GrContext *gc, int32_t x, int32_t y, int32_t w, int32_t h, int32_t code, uint16_t g,
                                 uint16_t hc, uint16_t l, uint16_t m, bool patterned)
{
  struct Level {
    uint16_t br, lt;
  };
  // Index 0 is the outermost level, and no code uses more than three.
  Level levels[3];
  int32_t n = 0;
  switch (code) {
  case 4: return QMX_SUCCESS;
  // Codes 12 and 16 use the same two colours on opposite sides, so one is the reverse of the
  // other.
  case 12:
    levels[0] = levels[1] = {l, g};
    n = 2;
    break;
  case 16:
    levels[0] = levels[1] = {g, l};
    n = 2;
    break;
  case 20:
    levels[0] = {m, l};
    levels[1] = levels[2] = {l, g};
    n = 3;
    break;
  case 24:
    levels[0] = {g, l};
    levels[1] = {hc, m};
    n = 2;
    break;
  case 28:
    levels[0] = {g, l};
    n = 1;
    break;
  case 32:
    levels[0] = {g, l};
    levels[1] = {l, g};
    n = 2;
    break;
  case 36: {
    // The pieces fit together without overlap. For a 20 by 10 rectangle, the bottom strip is 17 by
    // 3 from x + 3, the right strip is 3 by 4 from y + 3, two 3 by 3 squares fill the bottom-left
    // and top-right corners, and the frame takes the remaining 17 by 7 at y + 3.
    const QMX_Status steps[] = {
        wgl_SUB_Bar(gc, x, y, 3, 3, g, patterned),
        wgl_SUB_Bar(gc, x + w - 3, y + h - 3, 3, 3, g, patterned),
        wgl_SUB_Bar(gc, x + 3, y, w - 3, 3, l, patterned),
        wgl_SUB_Bar(gc, x + w - 3, y + 3, 3, h - 3 - 3, l, patterned),
        wgl_SUB_Bevel(gc, x, y + 3, w - 3, h - 3, 0, m, m, patterned),
    };
    for (QMX_Status s : steps)
      if (qmx_IsFatal(s)) return s;
    return QMX_SUCCESS;
  }
  default:
    // Code 28 aside, unlisted codes get a plain one-pixel line, with the same colour on all four
    // sides.
    levels[0] = {hc, hc};
    n = 1;
    break;
  }
  for (int32_t i = 0; i < n; ++i) {
    QMX_Status s = wgl_SUB_Bevel(gc, x, y, w, h, i, levels[i].br, levels[i].lt, patterned);
    if (qmx_IsFatal(s)) return s;
  }
  return QMX_SUCCESS;
}

QMX_Status wgl_DrawRectAreaWithBorder(GrContext *gc, int32_t x, int32_t y, int32_t width, int32_t height, int32_t code,
                                      int32_t shape, uint32_t patternUse, int32_t borderIndex, int32_t fillType,
                                      int32_t fillIndex, uint16_t f, uint16_t g, uint16_t hc, uint16_t l, uint16_t m)
{
  // The comparison is for equality, so the caller must pass the isolated pattern bit and not a
  // whole attribute word.
  const bool patterns = patternUse == WTK_ATTR_PATTERNS_ON;
  // Pattern type and index are restored at the end. Drawing mode, transparency and colour are left
  // as this function sets them, so callers must not count on their old values.
  const uint8_t oldType = gc->patternType, oldIndex = gc->patternIndex;
  gr_SetGMode(gc, GR_MODE_COPY);
  gr_SetTranspAttr(gc, 0, gc->transpColour);
  if (patterns) gr_SetPatternStatus(gc, 1);
  QMX_Status s = QMX_SUCCESS;
  if (shape == WTK_SHAPE_RECT) {
    // The special index leaves the fill out altogether, even when patterns are off. The border has
    // its own index with the same meaning.
    if (fillIndex != WTK_NO_PATTERN_INDEX) {
      if (patterns) {
        gr_SetPatternType(gc, static_cast<uint8_t>(fillType));
        gr_SetPatternIndex(gc, static_cast<uint8_t>(fillIndex));
      }
      // The fill covers the full rectangle, border area included, so the border has to be drawn
      // after it.
      s = wgl_SUB_Bar(gc, x, y, width, height, f, patterns);
    }
    if (!qmx_IsFatal(s) && borderIndex != WTK_NO_PATTERN_INDEX) {
      if (patterns) {
        // The border uses pattern type 0, while the fill uses the type given by the caller.
        gr_SetPatternType(gc, 0);
        gr_SetPatternIndex(gc, static_cast<uint8_t>(borderIndex));
      }
      s = wgl_SUB_Border(gc, x, y, width, height, code, g, hc, l, m, patterns);
    }
  } else {
    // The library's rounded figures have corners of fixed shape; the
    // border is drawn first and the fill kept inside it.
    const int32_t all = GR_CORNER_BOTTOM_LEFT | GR_CORNER_BOTTOM_RIGHT | GR_CORNER_TOP_LEFT | GR_CORNER_TOP_RIGHT;
    // In this branch hc colours the outline and f the fill. The border code and the colours g, l
    // and m play no part.
    gr_SetColor(gc, hc);
    s = gr_DrawRoundBorder(gc, x, y, width, height, all);
    if (!qmx_IsFatal(s) && fillIndex != WTK_NO_PATTERN_INDEX) {
      gr_SetColor(gc, f);
      s = gr_DrawRoundRectWithPttrn(gc, x + 1, y + 1, width - 2, height - 2, all);
    }
  }
  // Errors are held in s rather than returned early, so the pattern settings are restored after a
  // failed draw too.
  if (patterns) {
    gr_SetPatternType(gc, oldType);
    gr_SetPatternIndex(gc, oldIndex);
    gr_SetPatternStatus(gc, 0);
  }
  return qmx_IsFatal(s) ? s : QMX_SUCCESS;
}

// ---- Aligned strings -----------------------------------------------------------------------------

static inline char wgl_SUB_Kind(int32_t kind)
{
  // Reduces the string kinds to the letter the text library expects. The result 0 marks an unknown
  // kind, which is measured as zero wide and prints nothing.
  return kind == WTK_STR_TERMINATED ? 'S' : (kind == WTK_STR_LANG || kind == WTK_STR_LANG2) ? 'L' : 0;
}

int32_t wgl_ComputeXAlignOffset(GrContext *gc, const void *text, int32_t width, int32_t kind, uint32_t alignment)
{
  const char k = wgl_SUB_Kind(kind);
  // The length depends on the font currently set in the context, so the font must be chosen before
  // this call.
  const int32_t textWidth = (k && text) ? gr_GetPStrLen(gc, text, k) : 0;
  // Text that fills or exceeds the width starts at the left edge, so the offset is never negative.
  // A text of 33 pixels in a width of 50 starts at 17 when aligned right and at 8 when centred.
  if (textWidth >= width) return 0;
  switch (alignment & WTK_ALIGN_MASK) {
  case WTK_ALIGN_RIGHT: return width - textWidth;
  case WTK_ALIGN_CENTRE: return (width - textWidth) / 2;
  default: return 0;
  }
}

// The text is passed on without a null check; wgl_PrintGenericString checks before calling.
QMX_Status wgl_PrintStringWithGL(GrContext *gc, const void *text, int32_t kind)
{
  switch (wgl_SUB_Kind(kind)) {
  case 'S': return gr_PrintString(gc, static_cast<const char *>(text));
  case 'L': return gr_PrintLangString(gc, static_cast<const uint8_t *>(text));
  default: return QMX_SUCCESS;
  }
}

uint16_t wgl_AdjColForFastCharPrint(uint16_t background, uint16_t foreground, int32_t order)
{
  if (order == 2) {
    const uint16_t t = background;
    background = foreground;
    foreground = t;
  }
  // Text printed in XOR mode over the background comes out in the foreground colour. For
  // background 0x07E0 and foreground 0xFFFF the result is 0xF81F, and 0x07E0 XOR 0xF81F gives
  // 0xFFFF. Swapping the two does not alter the result; the reversed look comes from the caller
  // filling with the other colour.
  return static_cast<uint16_t>(foreground ^ background);
}

QMX_Status wgl_PrintGenericString(GrContext *gc, const void *text, int32_t x, int32_t y, int32_t width, int32_t height,
                                  int32_t font, int32_t order, uint32_t alignment, int32_t fill, uint16_t background,
                                  uint16_t foreground, int32_t kind)
{
  const int32_t oldFont = gc->fontType;
  const uint8_t oldMode = gc->gMode;
  const uint16_t oldColour = gc->colour;
  QMX_Status s = gr_SetFontType(gc, font);
  // A font that cannot be set ends the call before the mode or colour is touched.
  if (qmx_IsFatal(s)) return s;
  // Must follow the font change, because the width of the text is measured in that font.
  const int32_t offset = wgl_ComputeXAlignOffset(gc, text, width, kind, alignment);
  const uint16_t bg = order == 2 ? foreground : background;
  const uint16_t fg = wgl_AdjColForFastCharPrint(background, foreground, order);
  // Without the fill, the area must already hold the background colour, since the XOR printing
  // gives the right text colour over that colour alone.
  if (fill == 1) {
    gr_SetGMode(gc, GR_MODE_COPY);
    gr_SetColor(gc, bg);
    s = gr_DrawRectangle(gc, x, y, width, height);
  }
  // A null text still gets its background filled, which blanks the field.
  if (!qmx_IsFatal(s) && text) {
    gr_SetGMode(gc, GR_MODE_XOR);
    gr_SetColor(gc, fg);
    // Alignment is horizontal only: the pen starts at y, and the height serves just the fill.
    gr_SetAbsPenPos(gc, x + offset, y);
    s = wgl_PrintStringWithGL(gc, text, kind);
  }
  // Font, mode and colour are restored after a failed draw as well. The pen position is not.
  gr_SetGMode(gc, oldMode);
  gr_SetFontType(gc, oldFont);
  gr_SetColor(gc, oldColour);
  return qmx_IsFatal(s) ? s : QMX_SUCCESS;
}

// ---- Numeric helpers ---------------------------------------------------------------------------

QMX_Status win_BoundNumericValue(int32_t width, int32_t decimals, int32_t signedValue, double *value)
{
  // Counts the digits left of the decimal point, after taking off the decimals, the point itself
  // and a place for the sign. Width 6 with 2 decimals and a sign leaves 2.
  const int32_t n = width - (decimals > 0 ? decimals + 1 : 0) - (signedValue == 1 ? 1 : 0);
  double maximum = 0.0, minimum = 0.0;
  // With no room for a whole digit both limits stay 0, so any positive or negative value is
  // clipped to 0.
  if (n > 0) {
    // For 2 whole digits and 2 decimals this is 99 plus 0.99, so 99.99. The lower limit is its
    // negative for signed fields and 0 for unsigned ones.
    maximum = std::pow(10.0, n) - 1.0 + (1.0 - std::pow(10.0, -decimals));
    minimum = signedValue == 1 ? -maximum : 0.0;
  }
  if (*value > maximum) {
    *value = maximum;
    return WTK_VALUE_CLIPPED;
  }
  if (*value < minimum) {
    *value = minimum;
    return WTK_VALUE_CLIPPED;
  }
  return QMX_SUCCESS;
}

int32_t win_CondAngle0To359(int32_t angle)
{
  // The remainder keeps the sign of the angle, so negative results are lifted by a full turn: -30
  // becomes 330, -360 becomes 0 and 725 becomes 5.
  int32_t r = angle % 360;
  return r < 0 ? r + 360 : r;
}

QMX_Status win_CheckPoint(const int32_t areaPos[2], const int32_t areaSize[2], const RotContext *rot, int32_t mode,
                          const int32_t point[2], int32_t outPoint[2], int32_t *inside)
{
  // Without a rotation context the point is tested as given. With one, mode 1 and the other modes
  // use different transformations, and the test applies to the transformed point.
  int32_t px = point[0], py = point[1];
  if (rot) {
    QMX_Status s = mode == 1 ? gr_RotatePointFromCenter(rot, point[0], point[1], &px, &py)
                             : gr_PutStraightPointToCenter(rot, point[0], point[1], &px, &py);
    if (qmx_IsFatal(s)) return s;
  }
  // The transformed point is handed out even when it turns out to lie outside.
  if (outPoint) {
    outPoint[0] = px;
    outPoint[1] = py;
  }
  // The far edges belong to the area here: position 0 and size 10 accept 0 to 10.
  const bool in =
      px >= areaPos[0] && px <= areaPos[0] + areaSize[0] && py >= areaPos[1] && py <= areaPos[1] + areaSize[1];
  if (inside) *inside = in ? 1 : 0;
  return in ? QMX_SUCCESS : WTK_OUTSIDE;
}

QMX_Status win_CheckRectArea(const int32_t areaPos[2], const int32_t areaSize[2], const RotContext *rot, int32_t mode,
                             const int32_t rectPos[2], const int32_t rectSize[2], int32_t flags[4])
{
  const int32_t x = rectPos[0], y = rectPos[1], w = rectSize[0], h = rectSize[1];
  // The flags follow this corner order, round from the lower-left corner by way of the upper-left.
  // The far corners are at x + w and y + h, not one pixel less.
  const int32_t corners[4][2] = {{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}};
  bool outside = false;
  for (int i = 0; i < 4; ++i) {
    const int32_t cx = corners[i][0], cy = corners[i][1];
    // The corner is tested before rotation, and here the far edge is excluded, in contrast to
    // win_CheckPoint. In an area from 0 with size 10, a corner at 10 gets flag 0 and is not
    // rotated at all.
    if (cx < areaPos[0] || cy < areaPos[1] || cx >= areaPos[0] + areaSize[0] || cy >= areaPos[1] + areaSize[1]) {
      flags[i] = 0;
      outside = true;
      continue;
    }
    QMX_Status s = win_CheckPoint(areaPos, areaSize, rot, mode, corners[i], nullptr, &flags[i]);
    // A fatal error returns at once, and the flags of the remaining corners are not written.
    if (qmx_IsFatal(s)) return s;
    if (!flags[i]) outside = true;
  }
  return outside ? WTK_OUTSIDE : QMX_SUCCESS;
}

// Works on absolute values, so both results lose their sign and the caller must keep it. The
// minutes already contain half a unit of the last decimal shown, so they are meant to be cut, not
// rounded again: 12.25 with 2 decimals gives about 12.255.
QMX_Status win_RoundsDegMin(double degrees, double minutes, int32_t decimals, double *outDegrees, double *outMinutes)
{
  const double am = std::fabs(minutes);
  double whole = std::floor(am);
  // Half a unit of the last decimal shown, for example 0.05 for 1 decimal and 0.005 for 2.
  const double half = 5.0 * std::pow(10.0, -(decimals + 1));
  // Keeps three decimals of the fraction and cuts the rest.
  double fraction = std::floor((am - whole + half) * 1000.0) / 1000.0;
  double deg = std::fabs(degrees);
  // The half unit is already in the fraction: it carries once it reaches a
  // whole minute (a fraction shown as .99 must not become the next minute).
  if (fraction >= 1.0) {
    fraction = 0.0;
    // Minute 59 carries into the degrees: 12 degrees 59.996 minutes with 2 decimals becomes 13
    // degrees 0 minutes. The degrees are not wrapped at a full turn.
    if (whole >= 59.0) {
      whole = 0.0;
      deg += 1.0;
    } else {
      whole += 1.0;
    }
  }
  *outDegrees = deg;
  *outMinutes = whole + fraction;
  return QMX_SUCCESS;
}
