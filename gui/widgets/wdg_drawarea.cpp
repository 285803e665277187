// Draw area: drawing events on the area's own drawing state.
#include "gui/widgets/wdg_drawarea.h"

#include "gui/graphics/gr_line.h"
#include "gui/graphics/gr_text.h"
#include "gui/widgets/wdg_area.h"
#include "gui/toolkit/wtk_lang.h"
#include "gui/toolkit/wtk_window.h"

namespace TE = ToolkitEvent;

namespace {

// Carries out drawing events on an area whose pen, colours, patterns and position are kept in its
// DrawAreaObject. The setters mostly just store state; a drawing event is packed as an Op with its
// input record and goes through the toolkit's update rules to wda_SUB_OpDraw, which finds the
// target, lets wda_SUB_Run draw and then propagates the result. wda_SUB_Run loads the stored state
// into the shared graphics context and puts the context back to its resting values afterwards.
// Polygons take a separate way through win_ProcessPolygonCmd and wda_PolygonDraw.
enum class Op {
  ClearAll,
  ClearArea,
  Arrow,
  Circle,
  Bitmap,
  Line,
  Polyline,
  SafePolyline,
  Rectangle,
  Fill,
  SafeFill,
  Print,
  PrintLang,
  PutPixel,
  RotateArea,
  RotateBitmap,
};

// The op decides which record type the untyped pointer is cast to in wda_SUB_Run, so the two must
// match.
struct OpData {
  Op op;
  void *in;
};

// What the pen set-up changed, to be put back.
struct PenSave {
  // type and index are saved in any case, but put back only when patterns is set.
  bool patterns;
  uint8_t type, index;
};

// Loads the area's pen into the context and fills sv for wda_SUB_PenRestore. Without full,
// transparency, drawing tool and pixel size stay as the context has them, so a stored brush or a
// wide pixel does not apply.
void wda_SUB_PenSetup(GrContext *gc, const DrawAreaObject *o, PenSave *sv, uint8_t type, uint8_t index, bool full)
{
  sv->patterns = wdg_PatternsOn(o->core.attribute);
  sv->type = gc->patternType;
  sv->index = gc->patternIndex;
  if (sv->patterns) {
    gr_SetPatternStatus(gc, 1);
    gr_SetPatternType(gc, type);
    gr_SetPatternIndex(gc, index);
  }
  if (full) gr_SetTranspAttr(gc, 0, gc->transpColour);
  gc->gMode = o->gMode;
  if (full) {
    gc->drawingTool = static_cast<uint32_t>(o->drawingTool);
    gr_SetPixelSize(gc, o->pixelSize);
  }
  gr_SetColor(gc, o->drawColour);
}

// Only the pattern comes back from the saved values; mode, tool and pixel size go to fixed resting
// values: copy, pen and 1.
void wda_SUB_PenRestore(GrContext *gc, const PenSave &sv)
{
  if (sv.patterns) {
    gr_SetPatternType(gc, sv.type);
    gr_SetPatternIndex(gc, sv.index);
    gr_SetPatternStatus(gc, 0);
  }
  gr_SetGMode(gc, GR_MODE_COPY);
  gc->drawingTool = GR_TOOL_PEN;
  gr_SetPixelSize(gc, 1);
}

// An area without a rotation context counts as not turned, which makes the safe operations behave
// like the plain ones.
double wda_SUB_Angle(const DrawAreaObject *o) { return o->rotContext ? o->rotContext->angle : 0.0; }

// Polyline walk; `safe` thickens it for a rotated picture.
QMX_Status wda_SUB_Polyline(GrContext *gc, const DrawAreaObject *o, PolylineRecord *r, bool safe)
{
  safe = safe && wda_SUB_Angle(o) != 0.0;
  // The words are relative dx, dy pairs; a 0, 0 pair opens a five-word move whose last two words
  // are an absolute position. From (10, 10) the words 5, 0, 0, 0, 7, 20, 30, 0, 4 draw to (15,
  // 10), jump to (20, 30) and draw to (20, 34). The third word of a move is not read.
  const int32_t n = r->count;
  const int32_t *w = r->words;
  int32_t cx = r->curX, cy = r->curY;
  int32_t lastDx = 0, lastDy = 0;
  bool any = false;
  QMX_Status result = QMX_SUCCESS;
  // A fatal status stops the walk; of the others the last one that is not plain success is what
  // the caller gets.
  auto keep = [&result](QMX_Status s) {
    if (qmx_IsFatal(s)) return false;
    if (s != QMX_SUCCESS) result = s;
    return true;
  };
  // Zero counts as positive, so a vertical or horizontal line is still shifted both ways when it
  // is thickened.
  auto sign = [](int32_t v) { return v >= 0 ? 1 : -1; };
  // Sets the three neighbours of a point that lie along the direction of travel, or against it
  // with e = -1. At (20, 30) with dx 0, dy 4 and e -1 these are (19, 30), (20, 29) and (19, 29).
  auto extraPixels = [&](int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t e) {
    const int32_t ex = dx >= 0 ? e : -e, ey = dy >= 0 ? e : -e;
    gr_SetPixel(gc, x + ex, y);
    gr_SetPixel(gc, x, y + ey);
    gr_SetPixel(gc, x + ex, y + ey);
  };
  gr_SetAbsPenPos(gc, cx, cy);
  int32_t i = 0;
  // Both words of a pair must be there, so a single word left at the end is ignored, and without
  // words nothing is drawn.
  while (w && i + 1 < n) {
    const int32_t dx = w[i], dy = w[i + 1];
    if (dx != 0 || dy != 0) {
      gr_SetAbsPenPos(gc, cx, cy);
      const QMX_Status ls = gr_DrawAbsLine(gc, cx + dx, cy + dy);
      if (!keep(ls)) return ls;
      // Draws the line twice more, shifted by 1 in x and by 1 in y; the status of these extra
      // lines is not looked at.
      if (safe) {
        gr_SetAbsPenPos(gc, cx + sign(dx), cy);
        gr_DrawAbsLine(gc, cx + sign(dx) + dx, cy + dy);
        gr_SetAbsPenPos(gc, cx, cy + sign(dy));
        gr_DrawAbsLine(gc, cx + dx, cy + sign(dy) + dy);
      }
      cx += dx;
      cy += dy;
      lastDx = dx;
      lastDy = dy;
      i += 2;
    } else {
      if (i + 4 >= n) break;  // a move element needs its five words
      // Closes the stroke before the jump by setting its end point. Moves set any too, so a move
      // followed directly by another move leaves a dot at its target.
      if (any) {
        gr_SetPixel(gc, cx, cy);
        if (safe) extraPixels(cx, cy, lastDx, lastDy, 1);
      }
      cx = w[i + 3];
      cy = w[i + 4];
      gr_SetAbsPenPos(gc, cx, cy);
      i += 5;
      if (safe) {
        gr_SetPixel(gc, cx, cy);
        // Looks ahead to the next pair for the direction, since no line has been drawn from the
        // new position yet.
        if (i + 1 < n) extraPixels(cx, cy, w[i], w[i + 1], -1);
      }
    }
    any = true;
  }
  if (any) {
    gr_SetPixel(gc, cx, cy);
    if (safe) extraPixels(cx, cy, lastDx, lastDy, 1);
  }
  // Written back so that the next polyline with this record goes on from here. A fatal line status
  // has returned earlier and leaves the record as it was.
  r->curX = cx;
  r->curY = cy;
  return result;
}

QMX_Status wda_SUB_ClearRect(GrContext *gc, const DrawAreaObject *o, int32_t x, int32_t y, int32_t w, int32_t h)
{
  // Transparency off and copy mode make the clear colour replace what is there, whatever mode the
  // area has stored. Both are the context's resting values, so nothing has to be put back.
  gr_SetTranspAttr(gc, 0, gc->transpColour);
  gr_SetGMode(gc, GR_MODE_COPY);
  gr_SetColor(gc, o->clearColour);
  return gr_DrawRectangle(gc, x, y, w, h);
}

// The operations that draw into the target; the caller propagates.
QMX_Status wda_SUB_Run(GrContext *gc, const WdgTarget &t, DrawAreaObject *o, const OpData &d)
{
  // Filled only by the cases that end in break and so reach wda_SUB_PenRestore. A case that does
  // not call wda_SUB_PenSetup has to return by itself, or the restore would read an uninitialised
  // record.
  PenSave sv;
  QMX_Status s = QMX_SUCCESS;
  switch (d.op) {
  // Clears the inside rectangle that wdg_AreaInside derives from the attribute word. d.in may be
  // null here, as this event needs no input.
  case Op::ClearAll: {
    const WdgTarget in = wdg_AreaInside(t, o->core.attribute);
    return wda_SUB_ClearRect(gc, o, in.x, in.y, in.w, in.h);
  }
  case Op::ClearArea: {
    const RectRecord *r = static_cast<const RectRecord *>(d.in);
    return wda_SUB_ClearRect(gc, o, t.x + r->x, t.y + r->y, r->width, r->height);
  }
  case Op::Arrow: {
    const ArrowRecord *r = static_cast<const ArrowRecord *>(d.in);
    wda_SUB_PenSetup(gc, o, &sv, 0, o->linePattern, true);
    gr_SetAbsPenPos(gc, t.x + r->startX, t.y + r->startY);
    const ArrowShape shape = {t.x + r->endX, t.y + r->endY, r->headLength, r->headWidth, r->headStyle};
    s = gr_DrawArrow(gc, &shape);
    break;
  }
  case Op::Circle: {
    const CircleRecord *r = static_cast<const CircleRecord *>(d.in);
    wda_SUB_PenSetup(gc, o, &sv, 0, o->linePattern, true);
    gr_SetAbsPenPos(gc, t.x, t.y);
    s = gr_DrawCircle(gc, r->x, r->y, r->radius);
    break;
  }
  // The record holds a start and a length, not two points: with t.x 100, x 5 and dx 10 the line
  // runs from 105 to 115.
  case Op::Line: {
    const DrawLineRecord *r = static_cast<const DrawLineRecord *>(d.in);
    wda_SUB_PenSetup(gc, o, &sv, 0, o->linePattern, true);
    gr_SetAbsPenPos(gc, t.x + r->x, t.y + r->y);
    s = gr_DrawAbsLine(gc, t.x + r->x + r->dx, t.y + r->y + r->dy);
    break;
  }
  case Op::Polyline:
  case Op::SafePolyline: {
    const bool safe = d.op == Op::SafePolyline;
    // The safe form asks for the reduced set-up, even when the angle is 0 and the walk itself is
    // the plain one.
    wda_SUB_PenSetup(gc, o, &sv, 0, o->linePattern, !safe);
    s = wda_SUB_Polyline(gc, o, static_cast<PolylineRecord *>(d.in), safe);
    break;
  }
  case Op::Rectangle: {
    const RectRecord *r = static_cast<const RectRecord *>(d.in);
    // A rectangle is filled, so it takes the fill pattern where the line shapes take the line
    // pattern with type 0.
    wda_SUB_PenSetup(gc, o, &sv, o->fillPatternType, o->fillPatternIndex, true);
    s = sv.patterns ? gr_DrawRectWithPttrn(gc, t.x + r->x, t.y + r->y, r->width, r->height)
                    : gr_DrawRectangle(gc, t.x + r->x, t.y + r->y, r->width, r->height);
    break;
  }
  // Loads the fill pattern whether or not the attribute turns patterns on, and so does its own
  // saving instead of using wda_SUB_PenSetup. The context is put back before the status is
  // returned, also after a failure.
  case Op::Fill:
  case Op::SafeFill: {
    const PointRecord *r = static_cast<const PointRecord *>(d.in);
    const uint8_t type = gc->patternType, index = gc->patternIndex;
    gr_SetPatternType(gc, o->fillPatternType);
    gr_SetPatternIndex(gc, o->fillPatternIndex);
    gc->gMode = o->gMode;
    gr_SetColor(gc, o->drawColour);
    s = (d.op == Op::SafeFill && wda_SUB_Angle(o) != 0.0) ? gr_SafeFillSeed(gc, t.x + r->x, t.y + r->y)
                                                          : gr_FillSeed(gc, t.x + r->x, t.y + r->y);
    gr_SetPatternType(gc, type);
    gr_SetPatternIndex(gc, index);
    gr_SetGMode(gc, GR_MODE_COPY);
    return s;
  }
  case Op::Print:
  case Op::PrintLang: {
    WdgAreaTextState saved;
    // Pairs with wdg_AreaTextOff below, which needs the state saved here. The printing direction
    // is set in between and goes back to 0 first.
    s = wdg_AreaTextOn(gc, t, o, &saved);
    if (qmx_IsFatal(s)) return s;
    gr_SetPrintingDirection(gc, static_cast<uint32_t>(o->printDir));
    if (d.op == Op::Print) {
      s = gr_PrintString(gc, static_cast<const char *>(d.in));
    } else {
      const uint8_t *text = cl_GetLangString(*static_cast<const int32_t *>(d.in));
      // An id without a text is reported here, so the print function does not get a null pointer.
      s = text ? gr_PrintLangString(gc, text) : WTK_ERR_LANG_ID;
    }
    if (qmx_IsFatal(s)) return s;
    gr_SetPrintingDirection(gc, 0);
    wdg_AreaTextOff(gc, saved);
    return s;
  }
  // Uses colour 1 of the control core, not the drawColour that lines and fills use.
  case Op::PutPixel: {
    const PointRecord *r = static_cast<const PointRecord *>(d.in);
    gr_SetTranspAttr(gc, 0, gc->transpColour);
    gc->gMode = o->gMode;
    gr_SetColor(gc, o->core.colour1);
    s = gr_SetPixel(gc, t.x + r->x, t.y + r->y);
    gr_SetGMode(gc, GR_MODE_COPY);
    return s;
  }
  case Op::Bitmap:
  case Op::RotateBitmap: {
    const BitmapBytes *b = static_cast<const BitmapBytes *>(d.in);
    // The record has no position; the bitmap goes to the area's current position, counted from the
    // corner of the target.
    gr_SetAbsPenPos(gc, t.x + o->curX, t.y + o->curY);
    gc->gMode = o->gMode;
    gr_SetTranspAttr(gc, o->transpOn == 1 ? 1 : 0, o->transpOn == 1 ? o->transpColour : gc->transpColour);
    // A zoom of 0 in the record is taken as 1.
    gr_SetBitmapZoom(gc, b->zoomX ? b->zoomX : 1, b->zoomY ? b->zoomY : 1);
    if (d.op == Op::Bitmap)
      s = gr_PrintBitmapWithType(gc, b->type, b->index);
    else
      s = o->rotContext ? gr_PrintRotatedBitmap(gc, o->rotContext, b->type, b->index)
                        : gr_PrintBitmapWithType(gc, b->type, b->index);
    gr_SetBitmapZoom(gc, 1, 1);
    gr_SetTranspAttr(gc, 0, gc->transpColour);
    gr_SetGMode(gc, GR_MODE_COPY);
    return s;
  }
  case Op::RotateArea: {
    const RotContext *rot = o->rotContext;
    if (!rot || !rot->source) return QMX_SUCCESS;  // nothing to turn
    gr_SetTranspAttr(gc, o->transpOn == 1 ? 1 : 0, o->transpOn == 1 ? o->transpColour : gc->transpColour);
    // An angle of 0 needs no turning, so the whole source is copied to the target's corner.
    if (rot->angle != 0.0)
      s = gr_RotateScreen(gc, rot);
    else
      s = gr_CopyScreen(rot->source, 0, 0, rot->source->width, rot->source->height, gc, t.x, t.y);
    gr_SetTranspAttr(gc, 0, gc->transpColour);
    return s;
  }
  }
  if (qmx_IsFatal(s)) return s;
  wda_SUB_PenRestore(gc, sv);
  return s;
}

// Having nothing to draw into is a success. Otherwise the drawing is propagated unless it failed
// fatally; a fatal propagation status wins, and in its absence the operation's own status,
// warnings included, goes back to the caller.
QMX_Status wda_SUB_OpDraw(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen, void *data)
{
  DrawAreaObject *o = wdg_Object<DrawAreaObject>(h);
  WdgTarget t;
  if (!wdg_Target(h, window, screen, &t)) return QMX_SUCCESS;
  const QMX_Status s = wda_SUB_Run(t.gc, t, o, *static_cast<const OpData *>(data));
  if (qmx_IsFatal(s)) return s;
  const QMX_Status p = wdg_Propagate(h, window, screen);
  return qmx_IsFatal(p) ? p : s;
}

// A drawing event: the operation through the update rules.
template <Op K, bool NeedsInput = true>
QMX_Status wda_SUB_OpHandler(WidgetHandle *h, void *in, void *, ScreenContext *s)
{
  if (NeedsInput && !in) return WTK_ERR_CLASS;
  // Lives on this stack frame, so the pointer handed on is good only until the call returns.
  OpData d = {K, in};
  return win_UpdRefreshWithData(h, s, wda_SUB_OpDraw, &d);
}

DrawAreaObject *wda_SUB_Obj(WidgetHandle *h) { return static_cast<DrawAreaObject *>(win_GetDrawAreaPointer(h)); }

template <class T>
const T *wda_SUB_In(void *in)
{
  return static_cast<const T *>(in);
}

// Stores the caller's pointer, not a copy, so the context must live as long as it is attached.
// Null detaches it.
QMX_Status wda_SUB_AttachRotContext(WidgetHandle *h, void *in, void *, ScreenContext *)
{
  wda_SUB_Obj(h)->rotContext = static_cast<RotContext *>(in);
  return QMX_SUCCESS;
}

QMX_Status wda_SUB_CheckPoint(WidgetHandle *h, void *in, void *out, ScreenContext *)
{
  DrawAreaObject *o = wda_SUB_Obj(h);
  const PointRecord *p = wda_SUB_In<PointRecord>(in);
  int32_t flag = 1;
  QMX_Status s = QMX_SUCCESS;
  if (!p) return WTK_ERR_CLASS;
  // Points count from the area's own corner and the far edges are outside: with width 100, x 99 is
  // in and x 100 is out. Inside points are then tested with the rotation context.
  if (p->x < 0 || p->y < 0 || p->x >= o->core.width || p->y >= o->core.height) {
    flag = 0;
    s = WTK_OUTSIDE;
  } else {
    const int32_t pos[2] = {0, 0}, size[2] = {o->core.width, o->core.height}, pt[2] = {p->x, p->y};
    s = win_CheckPoint(pos, size, o->rotContext, 0, pt, nullptr, &flag);
  }
  if (out) *static_cast<int32_t *>(out) = flag;
  return s;
}

QMX_Status wda_SUB_RotatePoint(WidgetHandle *h, void *in, void *out, ScreenContext *)
{
  DrawAreaObject *o = wda_SUB_Obj(h);
  const RotatePointIn *p = wda_SUB_In<RotatePointIn>(in);
  if (!p) return WTK_ERR_CLASS;
  const int32_t pos[2] = {0, 0}, size[2] = {o->core.width, o->core.height}, pt[2] = {p->x, p->y};
  int32_t mapped[2], flag = 0;
  // Direction 1 is passed on as 1, any other value as 0.
  QMX_Status s = win_CheckPoint(pos, size, o->rotContext, p->direction == 1 ? 1 : 0, pt, mapped, &flag);
  if (out) *static_cast<RotatePointOut *>(out) = {flag, mapped[0], mapped[1]};
  return s;
}

QMX_Status wda_SUB_SetDrawingTool(WidgetHandle *h, void *in, void *, ScreenContext *)
{
  if (!in) return WTK_ERR_CLASS;
  DrawAreaObject *o = wda_SUB_Obj(h);
  o->drawingTool = *static_cast<const int32_t *>(in);
  // A brush together with XOR mode is stored all the same; the status only warns. wda_SUB_SetGMode
  // tests the same pair, so the warning comes whichever of the two is set last.
  return (o->drawingTool == 1 && o->gMode == GR_MODE_XOR) ? WDA_BRUSH_WITH_XOR : QMX_SUCCESS;
}

QMX_Status wda_SUB_SetGMode(WidgetHandle *h, void *in, void *, ScreenContext *)
{
  if (!in) return WTK_ERR_CLASS;
  DrawAreaObject *o = wda_SUB_Obj(h);
  o->gMode = static_cast<uint8_t>(*static_cast<const int32_t *>(in));
  return (o->gMode == GR_MODE_XOR && o->drawingTool == 1) ? WDA_XOR_WITH_BRUSH : QMX_SUCCESS;
}

QMX_Status wda_SUB_SetLinetype(WidgetHandle *h, void *in, void *, ScreenContext *)
{
  const LinetypeRecord *r = wda_SUB_In<LinetypeRecord>(in);
  if (!r) return WTK_ERR_CLASS;
  DrawAreaObject *o = wda_SUB_Obj(h);
  // Becomes the pattern index of the line shapes the next time wda_SUB_PenSetup runs with patterns
  // on.
  o->linePattern = r->index;
  o->lineZoomX = r->zoomX;
  o->lineZoomY = r->zoomY;
  return QMX_SUCCESS;
}

QMX_Status wda_SUB_SetPixelSize(WidgetHandle *h, void *in, void *, ScreenContext *)
{
  if (!in) return WTK_ERR_CLASS;
  // Reaches the context with the next full pen set-up; nothing is redrawn here.
  wda_SUB_Obj(h)->pixelSize = *static_cast<const int32_t *>(in);
  return QMX_SUCCESS;
}

QMX_Status wda_SUB_SetPrintingDir(WidgetHandle *h, void *in, void *, ScreenContext *)
{
  if (!in) return WTK_ERR_CLASS;
  // The stored angle is used by the two print operations only.
  wda_SUB_Obj(h)->printDir = win_CondAngle0To359(*static_cast<const int32_t *>(in));
  return QMX_SUCCESS;
}

QMX_Status wda_SUB_PolygonOp(WidgetHandle *h, void *in, void *, ScreenContext *s)
{
  return win_ProcessPolygonCmd(h, static_cast<PolygonCommand *>(in), s);
}

QMX_Status wda_SUB_Init(WidgetHandle *h, WidgetHandle *window, void *object, const void *init)
{
  return wda_Init(h, WidgetClass::DrawArea, window, static_cast<DrawAreaObject *>(object),
                  static_cast<const DrawAreaInitRecord *>(init));
}

}  // namespace

QMX_Status wda_PolygonDraw(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen, void *data)
{
  DrawAreaObject *o = wdg_Object<DrawAreaObject>(h);
  const PolygonCommand *cmd = static_cast<const PolygonCommand *>(data);
  WdgTarget t;
  if (!wdg_Target(h, window, screen, &t)) return QMX_SUCCESS;
  GrContext *gc = t.gc;
  Polygon moved;
  // Works on a shifted copy, so the caller's polygon stays in the area's own coordinates and can
  // be drawn again.
  gr_PolygonTranslate(&cmd->polygon, &moved, t.x, t.y);
  QMX_Status s;
  // Command 2 fills the polygon with the fill pattern; any other command that arrives here draws
  // its border with the line pattern.
  if (cmd->command == 2) {
    const uint8_t type = gc->patternType, index = gc->patternIndex;
    gr_SetPatternType(gc, o->fillPatternType);
    gr_SetPatternIndex(gc, o->fillPatternIndex);
    gc->gMode = o->gMode;
    gr_SetColor(gc, o->drawColour);
    s = gr_PolygonDraw(gc, &moved);
    gr_SetPatternType(gc, type);
    gr_SetPatternIndex(gc, index);
    gr_SetGMode(gc, GR_MODE_COPY);
  } else {
    PenSave sv;
    wda_SUB_PenSetup(gc, o, &sv, 0, o->linePattern, true);
    s = gr_PolygonDrawBorder(gc, &moved);
    if (!qmx_IsFatal(s)) wda_SUB_PenRestore(gc, sv);
  }
  if (qmx_IsFatal(s)) return s;
  const QMX_Status p = wdg_Propagate(h, window, screen);
  return qmx_IsFatal(p) ? p : s;
}

QMX_Status wgl_DrawOnDrawArea(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen)
{
  return wdg_AreaDrawFrame(h, window, screen, wdg_Object<DrawAreaObject>(h));
}

// Changes the size of an area, then has the shown widgets of its window draw themselves again and
// refreshes the window once at the end.
QMX_Status win_AreaSetDimension(WidgetHandle *h, void *in, void *, ScreenContext *s)
{
  ControlCore *c = win_WidgetGetCtrlCore(h);
  const int32_t *size = static_cast<const int32_t *>(in);
  if (!c || !size) return WTK_ERR_CLASS;
  WindowCore *w = win_WindowGetCore(c->window);
  if (!w) return WTK_ERR_STATE;
  // The area must stay smaller than its window in both directions: in a window 320 wide, 319 is
  // accepted and 320 is not.
  if (size[0] >= w->width || size[1] >= w->height) return WTK_TOO_LARGE;
  // An unchanged size saves the redraw of the whole window.
  if (size[0] == c->width && size[1] == c->height) return QMX_SUCCESS;
  c->width = size[0];
  c->height = size[1];
  for (WidgetHandle *g = w->widgets; g; g = g->next) {
    // Here gc is a control core, not a graphics context.
    ControlCore *gc = win_WidgetGetCtrlCore(g);
    if (gc->state != WidgetState::DrawnInWindow && gc->state != WidgetState::ShownInWindow) continue;
    // Each state goes back to its counterpart before drawing: DrawnInWindow to InWindow,
    // ShownInWindow to OwnGCInWindow. Widgets in other states are skipped.
    gc->state = gc->state == WidgetState::DrawnInWindow ? WidgetState::InWindow : WidgetState::OwnGCInWindow;
    // The Draw event goes out without a screen; the refresh after the loop is the one that gets
    // it.
    QMX_Status st = FunCallProcessEventTable[g->cls](g, TE::Draw, nullptr, nullptr, nullptr);
    if (qmx_IsFatal(st)) return st;
  }
  return win_RefreshObject(c->window, s, wgl_RefreshOnWidget, wgl_DrawOnW);
}

QMX_Status wda_Init(WidgetHandle *h, int32_t cls, WidgetHandle *window, DrawAreaObject *o, const DrawAreaInitRecord *r)
{
  *o = {};
  // The record has no zooms and no pixel size, so these stay at 1 until an event sets them; a 0
  // from the clearing above would not be a usable scale.
  o->fontZoomX = o->fontZoomY = o->lineZoomX = o->lineZoomY = o->fillZoomX = o->fillZoomY = 1;
  o->pixelSize = 1;
  o->frameColour4 = o->frameColour3 = 0xFFFF;
  o->drawColour = 0xFFFF;
  QMX_Status s = win_WidgetInitCommon(h, cls, window, &o->core, &r->head);
  // After a fatal status the colours of the record are not taken over and the defaults above
  // remain.
  if (qmx_IsFatal(s)) return s;
  o->frameColour6 = r->frame6;
  o->frameColour5 = r->frame5;
  o->frameColour4 = r->frame4;
  o->frameColour3 = r->frame3;
  o->clearColour = r->clearColour;
  o->drawColour = r->drawColour;
  // Dropped attribute bits are not reported for areas.
  return s == WTK_ATTR_DROPPED ? QMX_SUCCESS : s;
}

// Returns the table by value, so a caller can replace single slots in its own copy. Slots not set
// here keep the generic handlers of wdg_BaseTable.
WtkEventTable wda_EventTable(void)
{
  WtkEventTable t = wdg_BaseTable();
  wdg_SetDrawSlots<wgl_DrawOnDrawArea, 0x01000001u>(t);
  t[TE::AttachRotContext - 1] = wda_SUB_AttachRotContext;
  t[TE::CheckPoint - 1] = wda_SUB_CheckPoint;
  // Clearing everything and turning the area are registered as needing no input; the other
  // operations answer a null input with WTK_ERR_CLASS.
  t[TE::ClearAll - 1] = wda_SUB_OpHandler<Op::ClearAll, false>;
  t[TE::ClearArea - 1] = wda_SUB_OpHandler<Op::ClearArea>;
  t[TE::DrawArrow - 1] = wda_SUB_OpHandler<Op::Arrow>;
  t[TE::DrawCircle - 1] = wda_SUB_OpHandler<Op::Circle>;
  t[TE::DrawGBitmap - 1] = wda_SUB_OpHandler<Op::Bitmap>;
  // Draw and set share one handler, as do the language and code strings below.
  t[TE::SetGBitmap - 1] = wda_SUB_OpHandler<Op::Bitmap>;
  t[TE::DrawLine - 1] = wda_SUB_OpHandler<Op::Line>;
  t[TE::DrawPolyline - 1] = wda_SUB_OpHandler<Op::Polyline>;
  t[TE::DrawRectangle - 1] = wda_SUB_OpHandler<Op::Rectangle>;
  t[TE::DrawSafePolyline - 1] = wda_SUB_OpHandler<Op::SafePolyline>;
  t[TE::FillArea - 1] = wda_SUB_OpHandler<Op::Fill>;
  t[TE::SafeFillArea - 1] = wda_SUB_OpHandler<Op::SafeFill>;
  t[TE::PolygonOp - 1] = wda_SUB_PolygonOp;
  t[TE::PrintString - 1] = wda_SUB_OpHandler<Op::Print>;
  t[TE::PrintLangString - 1] = wda_SUB_OpHandler<Op::PrintLang>;
  t[TE::PrintCodeString - 1] = wda_SUB_OpHandler<Op::PrintLang>;
  t[TE::PutPixel - 1] = wda_SUB_OpHandler<Op::PutPixel>;
  t[TE::RotateArea - 1] = wda_SUB_OpHandler<Op::RotateArea, false>;
  t[TE::RotateGBitmap - 1] = wda_SUB_OpHandler<Op::RotateBitmap>;
  t[TE::RotatePoint - 1] = wda_SUB_RotatePoint;
  // The shared area handlers get the object through the accessor given as template argument, so
  // they also fit other area classes.
  t[TE::SetColor - 1] = wdg_AreaSetColor<wda_SUB_Obj>;
  t[TE::SetCurPos - 1] = wdg_AreaSetCurPos<wda_SUB_Obj>;
  t[TE::SetDimension - 1] = win_AreaSetDimension;
  t[TE::SetDrawingTool - 1] = wda_SUB_SetDrawingTool;
  t[TE::SetFilling - 1] = wdg_AreaSetFilling<wda_SUB_Obj>;
  t[TE::SetFont - 1] = wdg_AreaSetFont<wda_SUB_Obj>;
  t[TE::SetGMode - 1] = wda_SUB_SetGMode;
  t[TE::SetLinetype - 1] = wda_SUB_SetLinetype;
  t[TE::SetPixelSize - 1] = wda_SUB_SetPixelSize;
  t[TE::SetPrintingDir - 1] = wda_SUB_SetPrintingDir;
  t[TE::SetTransp - 1] = wdg_AreaSetTransp<wda_SUB_Obj>;
  return t;
}

// Defined before DrawAreaClass, which points into it; the table must therefore live as long as the
// class definition.
static const WtkEventTable kDrawAreaTable = wda_EventTable();
const WidgetClassDef DrawAreaClass = {
    kDrawAreaTable.data(), wda_SUB_Init, sizeof(DrawAreaObject), sizeof(DrawAreaInitRecord),
    wgl_DrawOnDrawArea,    nullptr,      wda_PolygonDraw};
