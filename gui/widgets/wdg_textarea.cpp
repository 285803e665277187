// Text area: frame, clearing and printing at the cursor.
#include "gui/widgets/wdg_textarea.h"

#include "gui/graphics/gr_text.h"
#include "gui/widgets/wdg_area.h"

namespace TE = ToolkitEvent;

namespace {

TextAreaObject *wta_SUB_Obj(WidgetHandle *h) { return wdg_Object<TextAreaObject>(h); }

enum class Op { ClearAll, ClearArea, Print };
// Travels as the void pointer of win_UpdRefreshWithData to wta_SUB_OpDraw. What `in` points at
// depends on `op`: a RectRecord for ClearArea, the characters for Print, and it is not read for
// ClearAll.
struct OpData {
  Op op;
  const void *in;
};

QMX_Status wta_SUB_Fill(GrContext *gc, const TextAreaObject *o, int32_t x, int32_t y, int32_t w, int32_t h)
{
  // Transparency and drawing mode are set on each call, so the fill does not depend on what
  // earlier drawing left in the context.
  gr_SetTranspAttr(gc, 0, gc->transpColour);
  gr_SetGMode(gc, GR_MODE_COPY);
  gr_SetColor(gc, o->clearColour);
  return gr_DrawRectangle(gc, x, y, w, h);
}

// Carries out one operation on one target. Without a target there is nothing to draw and the call
// still succeeds.
QMX_Status wta_SUB_OpDraw(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen, void *data)
{
  TextAreaObject *o = wta_SUB_Obj(h);
  const OpData *d = static_cast<const OpData *>(data);
  WdgTarget t;
  if (!wdg_Target(h, window, screen, &t)) return QMX_SUCCESS;
  GrContext *gc = t.gc;
  QMX_Status s = QMX_SUCCESS;
  switch (d->op) {
  case Op::ClearAll: {
    // The fill covers the rectangle that wdg_AreaInside derives from the target and the attribute,
    // not the whole target.
    const WdgTarget in = wdg_AreaInside(t, o->core.attribute);
    s = wta_SUB_Fill(gc, o, in.x, in.y, in.w, in.h);
    break;
  }
  case Op::ClearArea: {
    const RectRecord *r = static_cast<const RectRecord *>(d->in);
    // The rectangle is relative to the widget's corner: with t.x = 100 and r->x = 5 the fill
    // starts at 105.
    s = wta_SUB_Fill(gc, o, t.x + r->x, t.y + r->y, r->width, r->height);
    break;
  }
  case Op::Print: {
    WdgAreaTextState saved;
    s = wdg_AreaTextOn(gc, t, o, &saved);
    if (qmx_IsFatal(s)) return s;
    s = gr_PrintString(gc, static_cast<const char *>(d->in));
    if (qmx_IsFatal(s)) return s;
    wdg_AreaTextOff(gc, saved);
    break;
  }
  }
  if (qmx_IsFatal(s)) return s;
  // Propagation comes after the drawing. Its status replaces that of the drawing when it is fatal;
  // otherwise a non-fatal status of the drawing reaches the caller.
  const QMX_Status p = wdg_Propagate(h, window, screen);
  return qmx_IsFatal(p) ? p : s;
}

// One handler per operation, fixed at compile time. NeedsInput refuses a null input before
// wta_SUB_OpDraw would read through it. The OpData lives on this stack frame, so nothing may keep
// its address after the return.
template <Op K, bool NeedsInput>
QMX_Status wta_SUB_OpHandler(WidgetHandle *h, void *in, void *, ScreenContext *s)
{
  if (NeedsInput && !in) return WTK_ERR_CLASS;
  OpData d = {K, in};
  return win_UpdRefreshWithData(h, s, wta_SUB_OpDraw, &d);
}

// Changes the object alone; nothing is redrawn.
QMX_Status wta_SUB_SetGMode(WidgetHandle *h, void *in, void *, ScreenContext *)
{
  if (!in) return WTK_ERR_CLASS;
  wta_SUB_Obj(h)->gMode = static_cast<uint8_t>(*static_cast<const int32_t *>(in));
  return QMX_SUCCESS;
}

QMX_Status wta_SUB_Init(WidgetHandle *h, WidgetHandle *window, void *object, const void *init)
{
  TextAreaObject *o = static_cast<TextAreaObject *>(object);
  const TextAreaInitRecord *r = static_cast<const TextAreaInitRecord *>(init);
  *o = {};
  // The init record has no zoom, so both start at 1. This must follow the clearing of the object,
  // which would reset them to 0.
  o->fontZoomX = o->fontZoomY = 1;
  QMX_Status s = win_WidgetInitCommon(h, WidgetClass::TextArea, window, &o->core, &r->head);
  if (qmx_IsFatal(s)) return s;
  o->frameColour6 = r->frame6;
  o->frameColour5 = r->frame5;
  o->frameColour4 = r->frame4;
  o->frameColour3 = r->frame3;
  o->clearColour = r->clearColour;
  o->drawColour = r->drawColour;
  return s;
}

const WtkEventTable kTextAreaTable = [] {
  WtkEventTable t = wdg_BaseTable();
  wdg_SetDrawSlots<wgl_DrawOnTextArea, 0x01000001u>(t);
  // An event's handler sits at its number minus one. Slots not set here keep what wdg_BaseTable
  // put there.
  t[TE::SetColor - 1] = wdg_AreaSetColor<wta_SUB_Obj>;
  t[TE::SetCurPos - 1] = wdg_AreaSetCurPos<wta_SUB_Obj>;
  t[TE::SetFont - 1] = wdg_AreaSetFont<wta_SUB_Obj>;
  t[TE::SetGMode - 1] = wta_SUB_SetGMode;
  t[TE::SetTransp - 1] = wdg_AreaSetTransp<wta_SUB_Obj>;
  t[TE::SetFilling - 1] = wdg_AreaSetFilling<wta_SUB_Obj>;
  t[TE::ClearAll - 1] = wta_SUB_OpHandler<Op::ClearAll, false>;
  t[TE::ClearArea - 1] = wta_SUB_OpHandler<Op::ClearArea, true>;
  t[TE::PrintString - 1] = wta_SUB_OpHandler<Op::Print, true>;
  return t;
}();

}  // namespace

QMX_Status wgl_DrawOnTextArea(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen)
{
  return wdg_AreaDrawFrame(h, window, screen, wta_SUB_Obj(h));
}

const WidgetClassDef TextAreaClass = {kTextAreaTable.data(),
                                      wta_SUB_Init,
                                      sizeof(TextAreaObject),
                                      sizeof(TextAreaInitRecord),
                                      wgl_DrawOnTextArea,
                                      nullptr,
                                      nullptr};
