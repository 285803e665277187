// Window class and System object.
#include "gui/toolkit/wtk_window.h"

#include "gui/graphics/gr_text.h"
#include "gui/toolkit/wtk_control.h"
#include "gui/toolkit/wtk_lang.h"
#include "gui/toolkit/wtk_screen.h"

// ---- Init and frame ---------------------------------------------------------------------------

void wgl_ConvertWinBorderType(int32_t style, int32_t *code, int32_t *shape)
{
  *shape = WTK_SHAPE_RECT;
  // Each style selects a border code and, through shape, the corner form. Style 4 shares code 8
  // with style 1 and differs only in its rounded corners. An unknown style such as 9 ends up as
  // code 8 with square corners, the same as style 1, so both outputs are set for any input.
  switch (style) {
  case 0: *code = 4; break;
  case 1: *code = 8; break;
  case 2: *code = 12; break;
  case 3: *code = 20; break;
  case 4:
    *code = 8;
    *shape = WTK_SHAPE_ROUND15;
    break;
  case 5: *code = 36; break;
  default: *code = 8; break;
  }
}

// Clears the whole core before giving the fields that must not be zero their defaults. lastLang -1
// means that no language has been recorded yet, and win_WindowDraw then skips its language
// comparison.
static void win_SUB_WindowReset(WindowCore *w)
{
  *w = {};
  w->state = WidgetState::Detached;
  w->refreshMode = 1;
  w->usePattern = 1;
  w->lastLang = -1;
  w->fillColour = 0x0000;
  w->colour1 = 0xFFFF;
  w->titleBackground = 0xFFFF;
  w->titleText = 0x0000;
  w->borderColour4 = 0x0000;
  w->borderColour3 = 0x0000;
  w->borderColour2 = 0xFFFF;
  w->borderColour1 = 0xFFFF;
}

// Binds handle and core by pointer, so the core has to live as long as the handle is used. The
// window starts Detached, without a context or widgets, and nothing is drawn here.
QMX_Status win_WindowInit(WidgetHandle *h, WindowCore *w, const WinInit *init)
{
  h->cls = WidgetClass::Window;
  h->object = w;
  h->next = nullptr;
  win_SUB_WindowReset(w);
  w->x = init->x;
  w->y = init->y;
  w->width = init->width;
  w->height = init->height;
  w->borderStyle = init->borderStyle;
  w->titleStyle = init->titleStyle;
  w->titleId = init->titleId;
  w->title = cl_GetLangString(init->titleId);
  w->titleFont = init->titleFont;
  w->extra1 = init->extra1;
  w->extra2 = init->extra2;
  w->usePattern = init->usePattern;
  w->fillColour = init->colours[0];
  w->colour1 = init->colours[1];
  w->titleBackground = init->colours[2];
  w->titleText = init->colours[3];
  // The border colours arrive in descending order: colours[4] is borderColour4 and colours[7] is
  // borderColour1. win_WindowSetColor counts the other way, with selector 3 for borderColour1 and
  // selector 6 for borderColour4.
  w->borderColour4 = init->colours[4];
  w->borderColour3 = init->colours[5];
  w->borderColour2 = init->colours[6];
  w->borderColour1 = init->colours[7];
  w->lastLang = cl_GetLanguage();
  return QMX_SUCCESS;
}

// Paints the title bar inside the border, at the high-y end of the given area. The font, colour,
// pattern and transparency settings of the context are saved first and put back at the end, since
// the widgets and the window share this context. Title style 0 has no bar and leaves the context
// untouched.
QMX_Status wgl_DrawWindowTitle(WindowCore *w, GrContext *gc, int32_t x, int32_t y, int32_t width, int32_t height)
{
  if (w->titleStyle == 0) return QMX_SUCCESS;
  const int32_t oldFont = gc->fontType;
  const uint16_t oldColour = gc->colour;
  const uint8_t oldType = gc->patternType, oldIndex = gc->patternIndex;
  const int32_t oldStatus = gc->patternStatus;
  const uint32_t oldTransparent = gc->transparent;
  QMX_Status s = gr_SetFontType(gc, w->titleFont);
  if (qmx_IsFatal(s)) return s;
  int32_t code, shape;
  wgl_ConvertWinBorderType(w->borderStyle, &code, &shape);
  const int32_t barHeight = gr_GetFontHeight(w->titleFont) + 4;
  const int32_t bw = wgl_GetBorderWidth(code), bh = wgl_GetBorderHeight(code);
  // The bar ends just before the far border. With a window height of 100, a font height of 16 and
  // a border height of 4, barHeight is 20 and by is y + 76, so the bar covers rows 76 to 95 and
  // the border keeps 96 to 99.
  const int32_t bx = x + bw, by = y + height - barHeight - bh;
  // Border code 36, which comes from style 5, takes 3 more pixels off the bar's width. At width
  // 200 and border width 5 the bar is 187 wide instead of 190.
  const int32_t barWidth = width - 2 * bw - (code == 36 ? 3 : 0);
  gr_SetGMode(gc, GR_MODE_COPY);
  uint16_t textColour;
  // Style 2 lays a pattern in the title text colour over a plain bar and writes the text in
  // titleBackground, so the two title colours swap roles. Any other non-zero style gives a solid
  // bar in titleBackground with text in titleText.
  if (w->titleStyle == 2) {
    gr_SetColor(gc, 0xFFFF);
    s = gr_DrawRectangle(gc, bx, by, barWidth, barHeight);
    // A fatal status is kept in s rather than returned at once, so that the restoring steps at the
    // end still run.
    if (!qmx_IsFatal(s)) {
      gr_SetPatternType(gc, 0);
      gr_SetPatternIndex(gc, 14);
      gr_SetPatternStatus(gc, 1);
      gr_SetColor(gc, w->titleText);
      s = gr_DrawRectWithPttrn(gc, bx, by, barWidth, barHeight);
    }
    textColour = w->titleBackground;
  } else {
    gr_SetColor(gc, w->titleBackground);
    s = gr_DrawRectangle(gc, bx, by, barWidth, barHeight);
    textColour = w->titleText;
  }
  // Without a title string or a loaded font the bar is still drawn, only without text.
  if (!qmx_IsFatal(s) && w->title && gc->font) {
    gr_SetColor(gc, textColour);
    gr_SetTranspAttr(gc, 1, gc->transpColour);
    s = gr_PrintCenteredLangString(gc, bx, by, barWidth, barHeight, w->title);
  }
  gr_SetGMode(gc, GR_MODE_COPY);
  gr_SetFontType(gc, oldFont);
  gr_SetColor(gc, oldColour);
  gr_SetPatternType(gc, oldType);
  gr_SetPatternIndex(gc, oldIndex);
  gr_SetPatternStatus(gc, oldStatus);
  gr_SetTranspAttr(gc, oldTransparent, gc->transpColour);
  // The clip is not restored to an earlier value but opened to the whole window area, and the
  // drawing mode likewise stays at copy. Callers that need another clip must set it again
  // afterwards.
  gr_SetClipArea(gc, x, y, width, height);
  return qmx_IsFatal(s) ? s : QMX_SUCCESS;
}

// Draws frame, fill and title into the source chosen by wgl_UpdateAndRefreshPrep. With a null
// screen only the window's own context can be the source; a window without one then draws nothing
// and still reports success, which win_WindowSetDimension relies on.
QMX_Status wgl_DrawOnW(WidgetHandle *h, WidgetHandle *, ScreenContext *screen)
{
  WindowCore *w = win_WindowGetCore(h);
  if (!w) return WTK_ERR_CLASS;
  RefreshPrep p;
  wgl_UpdateAndRefreshPrep(h, nullptr, screen, &p);
  if (!p.source) return QMX_SUCCESS;
  gr_SetClipArea(p.source, p.areaX, p.areaY, w->width, w->height);
  int32_t code, shape;
  wgl_ConvertWinBorderType(w->borderStyle, &code, &shape);
  QMX_Status s = wgl_DrawRectAreaWithBorder(p.source, p.areaX, p.areaY, w->width, w->height, code, shape,
                                            WTK_ATTR_PATTERNS_OFF, 0, 0, 0, w->fillColour, w->borderColour1,
                                            w->borderColour2, w->borderColour3, w->borderColour4);
  if (qmx_IsFatal(s)) return s;
  s = wgl_DrawWindowTitle(w, p.source, p.areaX, p.areaY, w->width, w->height);
  if (qmx_IsFatal(s)) return s;
  // The picture in the source is already up to date here; in any mode but 1 only the copy onto the
  // screen is put off, and refreshPending records that it is due.
  if (w->refreshMode != 1) {
    w->refreshPending = 1;
    return QMX_SUCCESS;
  }
  return screen ? wgl_RefreshAll(h, nullptr, screen, 0) : QMX_SUCCESS;
}

QMX_Status wgl_SetTitleOnW(WidgetHandle *h, ScreenContext *screen)
{
  WindowCore *w = win_WindowGetCore(h);
  if (!w) return WTK_ERR_CLASS;
  const int32_t state = w->state;
  // In the remaining states there is no picture to correct. The call succeeds without drawing, and
  // the stored title or colours appear with the next full draw.
  if (state != WidgetState::OwnGC && state != WidgetState::DrawnOnScreen && state != WidgetState::ShownOwnGC)
    return QMX_SUCCESS;
  RefreshPrep p;
  // The screen is passed on only when the window was drawn straight onto it. A window with its own
  // context is changed there first, and the copy to the screen follows below if it is shown.
  wgl_UpdateAndRefreshPrep(h, nullptr, state == WidgetState::DrawnOnScreen ? screen : nullptr, &p);
  if (!p.source) return QMX_SUCCESS;
  QMX_Status s = wgl_DrawWindowTitle(w, p.source, p.areaX, p.areaY, w->width, w->height);
  if (qmx_IsFatal(s)) return s;
  if (state == WidgetState::ShownOwnGC && screen) return wgl_RefreshAll(h, nullptr, screen, 0);
  return QMX_SUCCESS;
}

QMX_Status wgl_LangChangeOnW(WidgetHandle *h, ScreenContext *screen) { return wgl_SetTitleOnW(h, screen); }

// ---- Window-class handlers ---------------------------------------------------------------------

static inline bool win_SUB_HasLangChange(int32_t cls)
{
  return cls == WidgetClass::LangLabel || cls == WidgetClass::TextList || cls == WidgetClass::ChoiceList ||
         cls == WidgetClass::MenuList;
}

// The class's language change, when the class has one.
static QMX_Status win_SUB_WidgetLangChange(WidgetHandle *g, ScreenContext *s)
{
  if (!win_SUB_HasLangChange(g->cls)) return QMX_SUCCESS;
  // Event numbers start at 1, hence the minus one in the table index. The class test above has to
  // come first, because it limits the index to the four classes that take part.
  const WtkHandler handler = WidgetClassTable[g->cls]->events[ToolkitEvent::LangChange - 1];
  // win_EventFilter in the slot stands for a class that does not handle the event, which is no
  // error here.
  if (handler == win_EventFilter) return QMX_SUCCESS;
  return handler(g, nullptr, nullptr, s);
}

QMX_Status win_WindowLangChange(WidgetHandle *h, void *, void *, ScreenContext *s)
{
  WindowCore *w = win_WindowGetCore(h);
  if (!w) return WTK_ERR_CLASS;
  // Only title style 1 fetches its text again by titleId; other styles keep the string they have.
  // When the lookup fails, the return comes before lastLang is updated, so the window still counts
  // as being in the old language.
  if (w->titleStyle == 1) {
    const uint8_t *title = cl_GetLangString(w->titleId);
    if (!title) return WTK_ERR_LANG_ID;
    w->title = title;
    QMX_Status st = wgl_SetTitleOnW(h, s);
    if (qmx_IsFatal(st)) return st;
  }
  w->lastLang = cl_GetLanguage();
  for (WidgetHandle *g = w->widgets; g; g = g->next) {
    QMX_Status st = win_SUB_WidgetLangChange(g, s);
    if (qmx_IsFatal(st)) return st;
  }
  return QMX_SUCCESS;
}

// Keeps the caller's context by pointer without copying it, so it must stay valid until
// win_WindowDetachGC. Only a Detached window accepts one, which rules out replacing a context that
// is in use.
QMX_Status win_WindowAttachGC(WidgetHandle *h, void *in, void *, ScreenContext *)
{
  WindowCore *w = win_WindowGetCore(h);
  if (!w) return WTK_ERR_CLASS;
  if (w->state != WidgetState::Detached) return WTK_ERR_STATE;
  w->gc = static_cast<GrContext *>(in);
  w->state = WidgetState::OwnGC;
  return QMX_SUCCESS;
}

QMX_Status win_WindowDetachGC(WidgetHandle *h, void *, void *out, ScreenContext *)
{
  WindowCore *w = win_WindowGetCore(h);
  if (!w) return WTK_ERR_CLASS;
  // A shown window is refused and has to be hidden first, which brings it back to OwnGC. The
  // context is handed back through out, not released; with a null out the caller needs its own
  // pointer to it.
  if (w->state != WidgetState::OwnGC) return WTK_ERR_STATE;
  if (out) *static_cast<GrContext **>(out) = w->gc;
  w->gc = nullptr;
  w->state = WidgetState::Detached;
  for (WidgetHandle *g = w->widgets; g; g = g->next) win_SetState(g, WidgetState::InWindow);
  return QMX_SUCCESS;
}

// A window with its own context is composed there and reaches the display only through a later
// show. A Detached window is drawn directly on the screen and becomes DrawnOnScreen. Windows
// already drawn or shown are refused with WTK_ERR_STATE.
QMX_Status win_WindowDraw(WidgetHandle *h, void *, void *, ScreenContext *s)
{
  WindowCore *w = win_WindowGetCore(h);
  if (!w) return WTK_ERR_CLASS;
  if (w->state != WidgetState::OwnGC && w->state != WidgetState::Detached) return WTK_ERR_STATE;
  if (w->lastLang != -1 && w->lastLang != cl_GetLanguage()) {
    // Brings the texts up to date when the language changed since the last draw. The null screen
    // keeps this step off the display, as the full draw below paints the new title anyway.
    QMX_Status st = win_WindowLangChange(h, nullptr, nullptr, nullptr);
    if (qmx_IsFatal(st)) return st;
  }
  w->lastLang = cl_GetLanguage();
  QMX_Status st;
  if (w->state == WidgetState::OwnGC) {
    st = wgl_DrawOnW(h, nullptr, nullptr);
    if (qmx_IsFatal(st)) return st;
  } else {
    st = wgl_DrawOnW(h, nullptr, s);
    if (qmx_IsFatal(st)) return st;
    w->state = WidgetState::DrawnOnScreen;
  }
  // A failing widget does not stop the others.
  for (WidgetHandle *g = w->widgets; g; g = g->next) win_GenCtrlDraw(g, s);
  return QMX_SUCCESS;
}

QMX_Status win_WindowGetDimension(WidgetHandle *h, void *, void *out, ScreenContext *)
{
  WindowCore *w = win_WindowGetCore(h);
  if (!w) return WTK_ERR_CLASS;
  if (out) {
    static_cast<int32_t *>(out)[0] = w->width;
    static_cast<int32_t *>(out)[1] = w->height;
  }
  return QMX_SUCCESS;
}

QMX_Status win_WindowGetPosition(WidgetHandle *h, void *, void *out, ScreenContext *)
{
  WindowCore *w = win_WindowGetCore(h);
  if (!w) return WTK_ERR_CLASS;
  if (out) {
    static_cast<int32_t *>(out)[0] = w->x;
    static_cast<int32_t *>(out)[1] = w->y;
  }
  return QMX_SUCCESS;
}

QMX_Status win_WindowHide(WidgetHandle *h, void *, void *, ScreenContext *s)
{
  WindowCore *w = win_WindowGetCore(h);
  if (!w) return WTK_ERR_CLASS;
  // The picture survives in the window's own context, so the window can be shown again without a
  // redraw. The result of wgl_HideOnWidget is ignored because it always succeeds.
  if (w->state == WidgetState::ShownOwnGC) {
    wgl_HideOnWidget(h, nullptr, w->gc, s);
    w->state = WidgetState::OwnGC;
    return QMX_SUCCESS;
  }
  if (w->state == WidgetState::DrawnOnScreen) {
    // Here the widgets are hidden before the area of the window itself. A fatal failure of one
    // stops the loop and leaves the window DrawnOnScreen. After success no picture is kept, so the
    // window must be drawn again to reappear.
    for (WidgetHandle *g = w->widgets; g; g = g->next) {
      QMX_Status st = FunCallProcessEventTable[g->cls](g, ToolkitEvent::Hide, nullptr, nullptr, s);
      if (qmx_IsFatal(st)) return st;
    }
    wgl_HideOnWidget(h, nullptr, nullptr, s);
    w->state = WidgetState::Detached;
    return QMX_SUCCESS;
  }
  return WTK_ERR_STATE;
}

QMX_Status win_WindowKbdIgnore(WidgetHandle *, void *, void *out, ScreenContext *)
{
  if (out) *static_cast<int32_t *>(out) = 0;
  return WTK_KEY_IGNORED;
}

QMX_Status win_WindowRefresh(WidgetHandle *h, void *, void *, ScreenContext *s)
{
  return win_RefreshObject(h, s, wgl_RefreshOnWidget, wgl_DrawOnW);
}

QMX_Status win_WindowRefreshReq(WidgetHandle *h, void *, void *out, ScreenContext *)
{
  WindowCore *w = win_WindowGetCore(h);
  if (!w) return WTK_ERR_CLASS;
  if (out) *static_cast<int32_t *>(out) = w->refreshPending;
  return QMX_SUCCESS;
}

QMX_Status win_WindowSetColor(WidgetHandle *h, void *in, void *, ScreenContext *s)
{
  WindowCore *w = win_WindowGetCore(h);
  const ColorRecord *r = static_cast<const ColorRecord *>(in);
  if (!w || !r) return WTK_ERR_CLASS;
  // Only the low 16 bits count: 0x1F800 is stored as 0xF800.
  const uint16_t c = static_cast<uint16_t>(r->colour);
  switch (r->selector) {
  case 0: w->fillColour = c; break;
  case 1: w->colour1 = c; break;
  case 3: w->borderColour1 = c; break;
  case 4: w->borderColour2 = c; break;
  case 5: w->borderColour3 = c; break;
  case 6: w->borderColour4 = c; break;
  case 7: w->titleBackground = c; break;
  case 8: w->titleText = c; break;
  default: return WTK_ERR_COLOUR;
  }
  // Only the title bar is redrawn at once; new fill and border colours become visible with the
  // next full draw.
  return wgl_SetTitleOnW(h, s);
}

QMX_Status win_WindowSetDimension(WidgetHandle *h, void *in, void *, ScreenContext *s)
{
  WindowCore *w = win_WindowGetCore(h);
  const int32_t *size = static_cast<const int32_t *>(in);
  if (!w || !size) return WTK_ERR_CLASS;
  // The window's context keeps the size of its pixel memory: a larger
  // window would draw outside it.
  if (size[0] < 1 || size[1] < 1) return WTK_TOO_LARGE;
  // With a context of 320 by 240, a size of 320 by 200 passes and 321 by 200 is refused. The test
  // precedes wgl_PrepareForAdjust, so a refused size changes nothing.
  if (w->gc && (size[0] > w->gc->width || size[1] > w->gc->height)) return WTK_TOO_LARGE;
  QMX_Status st = wgl_PrepareForAdjust(h, s);
  if (qmx_IsFatal(st)) return st;
  w->width = size[0];
  w->height = size[1];
  const int32_t state = w->state;
  // During the redraw the window counts as not shown. The real state is put back right after the
  // draw and before its status is tested, so a failure cannot leave the temporary state behind.
  if (state == WidgetState::DrawnOnScreen || state == WidgetState::ShownOwnGC)
    w->state = state == WidgetState::DrawnOnScreen ? WidgetState::Detached : WidgetState::OwnGC;
  st = wgl_DrawOnW(h, nullptr, nullptr);
  w->state = state;
  if (qmx_IsFatal(st)) return st;
  for (WidgetHandle *g = w->widgets; g; g = g->next) {
    const int32_t gs = win_GetState(g);
    // Widgets that were not drawn before the resize stay undrawn. The others are set back to their
    // state before drawing and then drawn again into the resized window.
    if (gs != WidgetState::DrawnInWindow && gs != WidgetState::ShownInWindow) continue;
    win_SetState(g, gs == WidgetState::DrawnInWindow ? WidgetState::InWindow : WidgetState::OwnGCInWindow);
    win_GenCtrlDraw(g, nullptr);
  }
  return wgl_ResetAfterAdjust(h, s);
}

QMX_Status win_WindowSetPosition(WidgetHandle *h, void *in, void *, ScreenContext *s)
{
  WindowCore *w = win_WindowGetCore(h);
  const int32_t *pos = static_cast<const int32_t *>(in);
  if (!w || !pos) return WTK_ERR_CLASS;
  if (pos[0] == w->x && pos[1] == w->y) return QMX_SUCCESS;
  // The bracket must enclose the assignment: the preparation has to run while x and y still hold
  // the old place, and the reset once they hold the new one.
  QMX_Status st = wgl_PrepareForAdjust(h, s);
  if (qmx_IsFatal(st)) return st;
  w->x = pos[0];
  w->y = pos[1];
  return wgl_ResetAfterAdjust(h, s);
}

QMX_Status win_WindowSetRefreshMode(WidgetHandle *h, void *in, void *, ScreenContext *)
{
  WindowCore *w = win_WindowGetCore(h);
  const int32_t *mode = static_cast<const int32_t *>(in);
  if (!w || !mode) return WTK_ERR_CLASS;
  w->refreshMode = *mode;
  // Leaving deferred mode drops the pending mark without copying the window to the screen.
  if (*mode == 1) w->refreshPending = 0;
  for (WidgetHandle *g = w->widgets; g; g = g->next) win_GenCtrlSetRefreshMode(g, in, nullptr, nullptr);
  return QMX_SUCCESS;
}

QMX_Status win_WindowSetTitle(WidgetHandle *h, void *in, void *, ScreenContext *s)
{
  WindowCore *w = win_WindowGetCore(h);
  const uint32_t *words = static_cast<const uint32_t *>(in);
  if (!w || !words) return WTK_ERR_CLASS;
  int32_t id = -1;
  // Two input forms are accepted: a plain title id in the first word, or WTK_TITLE_MARK followed
  // by a kind and a value. {WTK_TITLE_MARK, 0, 57} sets title 57, and {WTK_TITLE_MARK, 1, 2} sets
  // title style 2, but only on a window that already has a title bar.
  if (words[0] != WTK_TITLE_MARK) {
    id = static_cast<int32_t>(words[0]);
  } else if (words[1] == 0) {
    id = static_cast<int32_t>(words[2]);
  } else if (words[1] == 1) {
    if (w->titleStyle != 0) w->titleStyle = static_cast<int32_t>(words[2]);
  } else {
    return WTK_ERR_CLASS;
  }
  // An id of -1 means no new text, as after a style change. The lookup comes before both
  // assignments, so an unknown id leaves the old title and titleId in place.
  if (id != -1) {
    const uint8_t *title = cl_GetLangString(id);
    if (!title) return WTK_ERR_LANG_ID;
    w->titleId = id;
    w->title = title;
  }
  return wgl_SetTitleOnW(h, s);
}

QMX_Status win_WindowShow(WidgetHandle *h, void *, void *, ScreenContext *s)
{
  return win_ShowObject(h, s, wgl_ShowOnWidget);
}

QMX_Status win_WindowSetUsePttrnFlag(WidgetHandle *h, void *in, void *, ScreenContext *)
{
  WindowCore *w = win_WindowGetCore(h);
  const int32_t *flag = static_cast<const int32_t *>(in);
  if (!w || !flag) return WTK_ERR_CLASS;
  w->usePattern = *flag;
  for (WidgetHandle *g = w->widgets; g; g = g->next) win_GenCtrlSetUsePttrnFlag(g, in, nullptr, nullptr);
  return QMX_SUCCESS;
}

// ---- System ---------------------------------------------------------------------------------

QMX_Status win_SystemLangChange(WidgetHandle *, void *in, void *, ScreenContext *s)
{
  const uint8_t *lang = static_cast<const uint8_t *>(in);
  if (!lang) return WTK_ERR_CLASS;
  if (*lang == cl_GetLanguage()) return QMX_SUCCESS;
  // The language has to change before the walk, since the handlers fetch their texts in the
  // current one.
  QMX_Status st = cl_SetLanguage(*lang);
  if (st != QMX_SUCCESS) return st;
  if (!s) return QMX_SUCCESS;
  // Only objects in the shown list are reached. A window outside it catches up in win_WindowDraw,
  // which compares lastLang with the current language.
  for (WidgetHandle *g = s->shown; g; g = g->next) {
    st = g->cls == WidgetClass::Window ? win_WindowLangChange(g, nullptr, nullptr, s) : win_SUB_WidgetLangChange(g, s);
    if (qmx_IsFatal(st)) return st;
  }
  return QMX_SUCCESS;
}

QMX_Status win_ProcessPolygonCmd(WidgetHandle *h, PolygonCommand *cmd, ScreenContext *screen)
{
  if (!cmd) return WTK_ERR_CLASS;
  switch (cmd->command) {
  case 0: return gr_PolygonReset(&cmd->polygon);
  case 1: return gr_PolygonAddVertex(&cmd->polygon, cmd->vertex);
  case 2:
  case 3: {
    // Commands 0 and 1 work on the vertex list inside the command and need no object. Commands 2
    // and 3 go to the object's class, which must provide a polygon function.
    if (!h) return WTK_ERR_POLYGON_SYSTEM;
    const WidgetClassDef *def = h->cls > 0 && h->cls < WTK_CLASSES ? WidgetClassTable[h->cls] : nullptr;
    if (!def || !def->polygon) return WTK_ERR_EVENT;
    return win_UpdRefreshWithData(h, screen, def->polygon, cmd);
  }
  default: return WTK_ERR_POLYGON_CMD;
  }
}

QMX_Status win_SystemPolygonOp(WidgetHandle *, void *in, void *, ScreenContext *s)
{
  PolygonCommand *cmd = static_cast<PolygonCommand *>(in);
  if (!cmd) return WTK_ERR_CLASS;
  // Without an object only resetting and adding a vertex are possible, so the null handle passed
  // below is never used. An unknown command such as 7 gets this same error here.
  if (cmd->command != 0 && cmd->command != 1) return WTK_ERR_POLYGON_SYSTEM;
  return win_ProcessPolygonCmd(nullptr, cmd, s);
}

QMX_Status win_SystemResetVideoMode(WidgetHandle *, void *in, void *, ScreenContext *s)
{
  return win_ResetVideoGraphMode(s, in);
}

QMX_Status win_SystemSetVideoMode(WidgetHandle *, void *in, void *, ScreenContext *s)
{
  const VideoModeRecord *r = static_cast<const VideoModeRecord *>(in);
  // Only the record itself is required; null pixels inside it are valid and select the frame
  // buffer.
  if (!r) return WTK_ERR_CLASS;
  return win_SetVideoGraphMode(s, r->width, r->height, r->pixels);
}
