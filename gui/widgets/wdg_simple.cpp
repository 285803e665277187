// Line, rectangle, text label, language label and bitmap.
#include "gui/widgets/wdg_simple.h"

#include "gui/graphics/gr_figure.h"
#include "gui/graphics/gr_text.h"
#include "gui/widgets/wdg_drawarea.h"
#include "gui/toolkit/wtk_lang.h"

namespace TE = ToolkitEvent;

// ---- Line -----------------------------------------------------------------------------------

static QMX_Status wdg_SUB_Segment(GrContext *gc, uint16_t colour, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
  // The colour and the pen position stay changed in the context afterwards, so each caller passes
  // its colour anew.
  gr_SetColor(gc, colour);
  gr_SetAbsPenPos(gc, x0, y0);
  return gr_DrawAbsLine(gc, x1, y1);
}

// Width and height act as offsets to the end point, so a single line may run diagonally: at 10, 20
// with width 30 and height 5 it is drawn towards 40, 25. Double lines use only one of the two as
// their length.
QMX_Status wgl_DrawOnLine(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen)
{
  LineObject *o = wdg_Object<LineObject>(h);
  WdgTarget t;
  if (!wdg_Target(h, window, screen, &t)) return QMX_SUCCESS;
  GrContext *gc = t.gc;
  const uint32_t attr = o->core.attribute;
  const bool patterns = wdg_PatternsOn(attr);
  // The pattern choice belongs to the context, which other drawing uses too, so it is saved here
  // and put back at the end.
  const uint8_t oldType = gc->patternType, oldIndex = gc->patternIndex;
  gr_SetTranspAttr(gc, 0, gc->transpColour);
  gr_SetGMode(gc, GR_MODE_COPY);
  if (patterns) {
    gr_SetPatternStatus(gc, 1);
    gr_SetPatternType(gc, 0);
    gr_SetPatternIndex(gc, o->pattern);
  }
  QMX_Status s = QMX_SUCCESS;
  const uint16_t c0 = o->core.colour0, c1 = o->core.colour1;
  switch (attr & WDG_LINE_TYPE_MASK) {
  case WDG_LINE_SINGLE: s = wdg_SUB_Segment(gc, c1, t.x, t.y, t.x + t.w, t.y + t.h); break;
  // Two adjacent rows, colour 1 at y and colour 0 at y + 1. The second row is skipped if the first
  // fails fatally.
  case WDG_LINE_HDOUBLE:
    s = wdg_SUB_Segment(gc, c1, t.x, t.y, t.x + t.w, t.y);
    if (!qmx_IsFatal(s)) s = wdg_SUB_Segment(gc, c0, t.x, t.y + 1, t.x + t.w, t.y + 1);
    break;
  // The colours are swapped compared with the horizontal line: colour 0 comes first, colour 1 at x
  // + 1.
  case WDG_LINE_VDOUBLE:
    s = wdg_SUB_Segment(gc, c0, t.x, t.y, t.x, t.y + t.h);
    if (!qmx_IsFatal(s)) s = wdg_SUB_Segment(gc, c1, t.x + 1, t.y, t.x + 1, t.y + t.h);
    break;
  default: break;  // no line type: nothing to draw
  }
  // Reached after a failed segment too, because the switch above never returns. The pattern status
  // is set to 0 rather than to a saved value.
  if (patterns) {
    gr_SetPatternType(gc, oldType);
    gr_SetPatternIndex(gc, oldIndex);
    gr_SetPatternStatus(gc, 0);
  }
  // The propagation runs even if drawing failed, but the drawing error is the one reported.
  const QMX_Status p = wdg_Propagate(h, window, screen);
  return qmx_IsFatal(s) ? s : p;
}

static QMX_Status wdg_SUB_LineInit(WidgetHandle *h, WidgetHandle *window, void *object, const void *init)
{
  LineObject *o = static_cast<LineObject *>(object);
  const LineInitRecord *r = static_cast<const LineInitRecord *>(init);
  // Defaults for the case that the common initialisation fails; the object is not cleared as a
  // whole here, so only these fields and the core are set before the return.
  o->pattern = 0;
  o->zoomX = o->zoomY = 1;
  QMX_Status s = win_WidgetInitCommon(h, WidgetClass::Line, window, &o->core, &r->head);
  if (qmx_IsFatal(s)) return s;
  o->pattern = r->pattern;
  o->zoomX = r->zoomX;
  o->zoomY = r->zoomY;
  // A double line is always two pixels thick, whatever the record says: a horizontal one described
  // with height 10 gets 2. This has to follow the common initialisation, which fills in the core.
  if ((o->core.attribute & WDG_LINE_TYPE_MASK) == WDG_LINE_HDOUBLE) o->core.height = 2;
  if ((o->core.attribute & WDG_LINE_TYPE_MASK) == WDG_LINE_VDOUBLE) o->core.width = 2;
  return s;
}

// Colour changes use the general handler, as a line has no colours beyond the two in its core.
static const WtkEventTable kLineTable = [] {
  WtkEventTable t = wdg_BaseTable();
  wdg_SetDrawSlots<wgl_DrawOnLine, 0x05000000u>(t);
  t[TE::SetColor - 1] = win_GenCtrlSetColorHandler;
  return t;
}();
const WidgetClassDef LineClass = {
    kLineTable.data(), wdg_SUB_LineInit, sizeof(LineObject), sizeof(LineInitRecord), wgl_DrawOnLine, nullptr, nullptr};

// ---- Rectangle ------------------------------------------------------------------------------

QMX_Status wgl_DrawOnRectangle(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen)
{
  RectangleObject *o = wdg_Object<RectangleObject>(h);
  WdgTarget t;
  if (!wdg_Target(h, window, screen, &t)) return QMX_SUCCESS;
  const uint32_t attr = o->core.attribute;
  // Attribute bits 6 to 10 select the corner shape. The value 0x400 is translated to
  // WTK_SHAPE_RECT for the drawing call, and other values are passed on as they are.
  const int32_t corner = static_cast<int32_t>(attr & 0x7C0u);
  gr_SetTranspAttr(t.gc, 0, t.gc->transpColour);
  const QMX_Status s = wgl_DrawRectAreaWithBorder(
      t.gc, t.x, t.y, t.w, t.h, wdg_BorderCode(attr), corner == 0x400 ? WTK_SHAPE_RECT : corner, attr & 0x3000000u,
      o->borderPattern, o->fillType, o->fillIndex, o->core.colour1, o->frame3, o->frame4, o->frame5, o->frame6);
  // Whatever was drawn is propagated even after a fatal error, and that error is then returned in
  // preference to the propagation status.
  const QMX_Status p = wdg_Propagate(h, window, screen);
  return qmx_IsFatal(s) ? s : p;
}

static QMX_Status wdg_SUB_RectangleInit(WidgetHandle *h, WidgetHandle *window, void *object, const void *init)
{
  RectangleObject *o = static_cast<RectangleObject *>(object);
  const RectangleInitRecord *r = static_cast<const RectangleInitRecord *>(init);
  *o = {};
  // These defaults replace the zeros where zero would be a real choice, and hold if the common
  // initialisation fails before the record is copied.
  o->fillIndex = WTK_NO_PATTERN_INDEX;
  o->borderZoomX = o->borderZoomY = o->fillZoomX = o->fillZoomY = 1;
  o->frame4 = o->frame3 = 0xFFFF;
  QMX_Status s = win_WidgetInitCommon(h, WidgetClass::Rectangle, window, &o->core, &r->head);
  if (qmx_IsFatal(s)) return s;
  o->borderPattern = r->borderPattern;
  o->borderZoomX = r->borderZoomX;
  o->borderZoomY = r->borderZoomY;
  o->fillType = r->fillType;
  o->fillIndex = r->fillIndex;
  o->fillZoomX = r->fillZoomX;
  o->fillZoomY = r->fillZoomY;
  o->frame6 = r->frame6;
  o->frame5 = r->frame5;
  o->frame4 = r->frame4;
  o->frame3 = r->frame3;
  return s;
}

// Colour indices 3 to 6 map straight to the fields frame3 to frame6; index 2 has no entry. Nothing
// is redrawn here, so several colours can be set before the next drawing shows them.
static QMX_Status wdg_SUB_RectangleSetColor(WidgetHandle *h, void *in, void *, ScreenContext *)
{
  RectangleObject *o = wdg_Object<RectangleObject>(h);
  return wdg_SetColour(in, {{0, &o->core.colour0},
                            {1, &o->core.colour1},
                            {3, &o->frame3},
                            {4, &o->frame4},
                            {5, &o->frame5},
                            {6, &o->frame6}});
}

// Besides colours, the rectangle replaces the handler for SetDimension, which the other classes
// here leave as the base table has it.
static const WtkEventTable kRectangleTable = [] {
  WtkEventTable t = wdg_BaseTable();
  wdg_SetDrawSlots<wgl_DrawOnRectangle, 0x01000400u>(t);
  t[TE::SetColor - 1] = wdg_SUB_RectangleSetColor;
  t[TE::SetDimension - 1] = win_AreaSetDimension;
  return t;
}();
const WidgetClassDef RectangleClass = {kRectangleTable.data(),
                                       wdg_SUB_RectangleInit,
                                       sizeof(RectangleObject),
                                       sizeof(RectangleInitRecord),
                                       wgl_DrawOnRectangle,
                                       nullptr,
                                       nullptr};

// ---- Labels ---------------------------------------------------------------------------------

static const uint8_t *wdg_SUB_LabelString(int32_t cls, int32_t id)
{
  // The two label classes differ mainly in this lookup: a text label takes its id from the code
  // strings, any other class from the language strings.
  return cls == WidgetClass::TextLabel ? cl_GetCodeString(id) : cl_GetLangString(id);
}

QMX_Status wgl_DrawOnLabel(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen)
{
  LabelObject *o = wdg_Object<LabelObject>(h);
  WdgTarget t;
  if (!wdg_Target(h, window, screen, &t)) return QMX_SUCCESS;
  gr_SetTranspAttr(t.gc, 0, t.gc->transpColour);
  const uint32_t attr = o->core.attribute;
  // Both label classes are printed as WTK_STR_LANG strings, so the code strings must have the same
  // format as the language strings. The low two attribute bits and the alignment bits are passed
  // through unchanged.
  const QMX_Status s =
      wgl_PrintGenericString(t.gc, o->text, t.x, t.y, t.w, t.h, o->font, static_cast<int32_t>(attr & 3u),
                             attr & WTK_ALIGN_MASK, 1, o->core.colour0, o->core.colour1, WTK_STR_LANG);
  // The language label stops at a failed drawing; the text label still
  // copies what was drawn.
  if (qmx_IsFatal(s) && h->cls == WidgetClass::LangLabel) return s;
  // For a text label this also runs after a fatal error, which is still what the caller gets back.
  const QMX_Status p = wdg_Propagate(h, window, screen);
  return qmx_IsFatal(s) ? s : p;
}

// One body serves both label classes. The class is a template argument because it decides both the
// class given to the common initialisation and the string table used for the id.
template <int32_t Cls>
static QMX_Status wdg_SUB_LabelInit(WidgetHandle *h, WidgetHandle *window, void *object, const void *init)
{
  LabelObject *o = static_cast<LabelObject *>(object);
  const LabelInitRecord *r = static_cast<const LabelInitRecord *>(init);
  *o = {};
  QMX_Status s = win_WidgetInitCommon(h, Cls, window, &o->core, &r->head);
  if (qmx_IsFatal(s)) return s;
  o->font = r->font;
  o->zoomX = r->zoomX;
  o->zoomY = r->zoomY;
  o->extra = r->extra;
  o->id = r->id;
  // The string is looked up once and its pointer kept, so drawing needs no lookup. Whatever
  // changes the id or the language therefore has to renew the pointer, as the handlers below do.
  o->text = wdg_SUB_LabelString(Cls, r->id);
  return s;
}

// SetTextCode and SetLangCode: {id}.
static QMX_Status wdg_SUB_LabelSetId(WidgetHandle *h, void *in, void *, ScreenContext *s)
{
  LabelObject *o = wdg_Object<LabelObject>(h);
  if (!in) return WTK_ERR_CLASS;
  const int32_t id = *static_cast<const int32_t *>(in);
  // The handler is shared by both label classes, so the table is chosen by the class of the widget
  // and not by the event.
  const uint8_t *text = wdg_SUB_LabelString(h->cls, id);
  // An unknown id is refused before anything is stored, so the label keeps its old id and text
  // together.
  if (!text) return WTK_ERR_LANG_ID;
  o->id = id;
  o->text = text;
  return wdg_Update<wgl_DrawOnLabel>(h, s);
}

// The id stays the same, but the kept pointer still refers to the string of the previous language,
// so it is fetched again before the redraw.
static QMX_Status wdg_SUB_LangLabelLangChange(WidgetHandle *h, void *, void *, ScreenContext *s)
{
  LabelObject *o = wdg_Object<LabelObject>(h);
  o->text = cl_GetLangString(o->id);
  return wdg_Update<wgl_DrawOnLabel>(h, s);
}

static const WtkEventTable kTextLabelTable = [] {
  WtkEventTable t = wdg_BaseTable();
  wdg_SetDrawSlots<wgl_DrawOnLabel, 0x01200001u>(t);
  t[TE::SetColor - 1] = win_GenCtrlSetColorHandler;
  t[TE::SetTextCode - 1] = wdg_SUB_LabelSetId;
  return t;
}();
// Only the language label reacts to LangChange; the text label table above has no handler of its
// own for it.
static const WtkEventTable kLangLabelTable = [] {
  WtkEventTable t = wdg_BaseTable();
  wdg_SetDrawSlots<wgl_DrawOnLabel, 0x01200001u>(t);
  t[TE::SetColor - 1] = win_GenCtrlSetColorHandler;
  t[TE::SetLangCode - 1] = wdg_SUB_LabelSetId;
  t[TE::LangChange - 1] = wdg_SUB_LangLabelLangChange;
  return t;
}();
const WidgetClassDef TextLabelClass = {kTextLabelTable.data(),
                                       wdg_SUB_LabelInit<WidgetClass::TextLabel>,
                                       sizeof(LabelObject),
                                       sizeof(LabelInitRecord),
                                       wgl_DrawOnLabel,
                                       nullptr,
                                       nullptr};
const WidgetClassDef LangLabelClass = {kLangLabelTable.data(),
                                       wdg_SUB_LabelInit<WidgetClass::LangLabel>,
                                       sizeof(LabelObject),
                                       sizeof(LabelInitRecord),
                                       wgl_DrawOnLabel,
                                       nullptr,
                                       nullptr};

// ---- Bitmap ---------------------------------------------------------------------------------

QMX_Status wgl_DrawOnGBitmap(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen)
{
  GBitmapObject *o = wdg_Object<GBitmapObject>(h);
  WdgTarget t;
  if (!wdg_Target(h, window, screen, &t)) return QMX_SUCCESS;
  GrContext *gc = t.gc;
  // Transparency applies only if transpOn is exactly 1. Otherwise it is switched off and the
  // colour already in the context is passed back, so that it stays as it was.
  gr_SetTranspAttr(gc, o->transpOn == 1 ? 1 : 0, o->transpOn == 1 ? o->transpColour : gc->transpColour);
  gr_SetGMode(gc, GR_MODE_COPY);
  // Zoom and pen position are context state that earlier drawing may have changed, and the bitmap
  // is printed at the pen, so both are set before each print.
  gr_SetBitmapZoom(gc, 1, 1);
  gr_SetAbsPenPos(gc, t.x, t.y);
  QMX_Status s = gr_PrintBitmapWithType(gc, o->bitmap.type, o->bitmap.index);
  // With display mode 2 the image is marked by combining its whole rectangle with colour 1 through
  // XOR. With colour 1 at 0xFFFF, a pixel 0x1234 becomes 0xEDCB. Transparency is switched off
  // first, and the step is skipped if the image could not be printed.
  if (!qmx_IsFatal(s) && (o->core.attribute & 3u) == 2) {
    gr_SetTranspAttr(gc, 0, gc->transpColour);
    gr_SetGMode(gc, GR_MODE_XOR);
    gr_SetColor(gc, o->core.colour1);
    s = gr_DrawRectangle(gc, t.x, t.y, t.w, t.h);
    // Back to copy mode even if the rectangle failed, since later drawing in this context would
    // otherwise be combined with the old pixels.
    gr_SetGMode(gc, GR_MODE_COPY);
  }
  // Placed before the error return so that transparency is off on both ways out.
  gr_SetTranspAttr(gc, 0, gc->transpColour);
  // Unlike the line and the rectangle, a bitmap that failed to draw is not propagated.
  if (qmx_IsFatal(s)) return s;
  return wdg_Propagate(h, window, screen);
}

static QMX_Status wdg_SUB_GBitmapInit(WidgetHandle *h, WidgetHandle *window, void *object, const void *init)
{
  GBitmapObject *o = static_cast<GBitmapObject *>(object);
  const GBitmapInitRecord *r = static_cast<const GBitmapInitRecord *>(init);
  *o = {};
  QMX_Status s = win_WidgetInitCommon(h, WidgetClass::GBitmap, window, &o->core, &r->head);
  if (qmx_IsFatal(s)) return s;
  o->bitmap = r->bitmap;
  o->transpOn = r->transpOn;
  o->transpColour = r->transpColour;
  return s;
}

// Replaces the image and redraws at once. The size of the widget is not adapted to the new image,
// so the XOR marking keeps covering the old rectangle.
static QMX_Status wdg_SUB_GBitmapSet(WidgetHandle *h, void *in, void *, ScreenContext *s)
{
  if (!in) return WTK_ERR_CLASS;
  wdg_Object<GBitmapObject>(h)->bitmap = *static_cast<const BitmapBytes *>(in);
  return wdg_Update<wgl_DrawOnGBitmap>(h, s);
}

// Only stores the setting, without a redraw. Sent before SetGBitmap, it takes effect together with
// the new image.
static QMX_Status wdg_SUB_GBitmapTransp(WidgetHandle *h, void *in, void *, ScreenContext *)
{
  if (!in) return WTK_ERR_CLASS;
  const TranspRecord *r = static_cast<const TranspRecord *>(in);
  GBitmapObject *o = wdg_Object<GBitmapObject>(h);
  o->transpOn = r->on;
  o->transpColour = r->colour;
  return QMX_SUCCESS;
}

// SetGBitmap redraws by itself, whereas SetTransp waits for the next drawing.
static const WtkEventTable kGBitmapTable = [] {
  WtkEventTable t = wdg_BaseTable();
  wdg_SetDrawSlots<wgl_DrawOnGBitmap, 0x01000001u>(t);
  t[TE::SetColor - 1] = win_GenCtrlSetColorHandler;
  t[TE::SetGBitmap - 1] = wdg_SUB_GBitmapSet;
  t[TE::SetTransp - 1] = wdg_SUB_GBitmapTransp;
  return t;
}();
const WidgetClassDef GBitmapClass = {kGBitmapTable.data(),
                                     wdg_SUB_GBitmapInit,
                                     sizeof(GBitmapObject),
                                     sizeof(GBitmapInitRecord),
                                     wgl_DrawOnGBitmap,
                                     nullptr,
                                     nullptr};
