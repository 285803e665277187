// Progress bar: value, limits, wrap-around steps and the bar drawing.
#include "gui/widgets/wdg_progbar.h"

#include "gui/graphics/gr_figure.h"

namespace TE = ToolkitEvent;

namespace {

ProgBarObject *wpb_SUB_Obj(WidgetHandle *h) { return wdg_Object<ProgBarObject>(h); }

// Attribute bits 11 to 13 become a number: 0x800 gives 1, 0x1000 gives 2, 0x1800 gives 3 and
// 0x2000 gives 4. The values 0 and 5 to 7 name no side; they get a scale of 0, and the cursor keys
// refuse them.
int32_t wpb_SUB_Direction(const ProgBarObject *o)
{
  return static_cast<int32_t>((o->core.attribute & WPB_DIR_MASK) >> 11);
}

// Must run again whenever the limits change, because drawing relies on the stored factor. A
// bordered bar 102 pixels wide with limits 0 and 50 gets 100 / 50 = 2.0 pixels per unit.
void wpb_SUB_Scale(ProgBarObject *o)
{
  const int32_t dir = wpb_SUB_Direction(o);
  // A border takes one pixel on each side, so the span matches the inner rectangle that
  // wpb_SUB_Bar fills. Border code 4 means no border.
  const int32_t inset = wdg_BorderCode(o->core.attribute) == 4 ? 0 : 2;
  int32_t span = 0;
  if (dir == 1 || dir == 2)
    span = o->core.width - inset;
  else if (dir == 3 || dir == 4)
    span = o->core.height - inset;
  // Equal limits leave nothing to scale: such a bar stays empty.
  const int32_t range = o->maxValue - o->minValue;
  o->pixelScale = (span > 0 && range != 0) ? static_cast<double>(span) / range : 0.0;
}

// The bar alone (inner rectangle, then the filled part).
QMX_Status wpb_SUB_Bar(GrContext *gc, const WdgTarget &t, ProgBarObject *o)
{
  const bool border = wdg_BorderCode(o->core.attribute) != 4;
  const int32_t x = t.x + (border ? 1 : 0), y = t.y + (border ? 1 : 0);
  const int32_t w = t.w - (border ? 2 : 0), h = t.h - (border ? 2 : 0);
  gr_SetGMode(gc, GR_MODE_COPY);
  // The whole inner rectangle is cleared to colour 0 first, so a shrinking value leaves nothing of
  // the longer bar behind.
  gr_SetColor(gc, o->core.colour0);
  QMX_Status s = gr_DrawRectangle(gc, x, y, w, h);
  if (qmx_IsFatal(s)) return s;
  // Adding 0.5 rounds to the nearest pixel: 4 units above the minimum at a scale of 0.4 make 1.6,
  // which becomes 2 pixels.
  int32_t n = static_cast<int32_t>((o->value - o->minValue) * o->pixelScale + 0.5);
  // A value outside the limits is drawn as an empty or a full bar.
  const int32_t dir = wpb_SUB_Direction(o);
  const int32_t length = (dir == 1 || dir == 2) ? w : h;
  n = n < 0 ? 0 : (n > length ? length : n);
  int32_t fx = x, fy = y, fw = 0, fh = 0;
  switch (dir) {
  case 1:
    fw = n;
    fh = h;
    break;
  case 2:
    // The start moves so that the bar ends at the far edge: with w = 100 and n = 30 it covers x +
    // 70 to x + 100.
    fx = x + w - n;
    fw = n;
    fh = h;
    break;
  case 3:
    fw = w;
    fh = n;
    break;
  case 4:
    fy = y + h - n;
    fw = w;
    fh = n;
    break;
  default: o->drawnValue = o->value; return WTK_ATTR_DROPPED;
  }
  // An empty bar skips the fill and still counts as drawn.
  if (fw > 0 && fh > 0) {
    s = wgl_DrawRectAreaWithBorder(gc, fx, fy, fw, fh, 4, WTK_SHAPE_RECT, o->core.attribute & 0x3000000u, 0,
                                   o->fillPatternType, o->fillPatternIndex, o->core.colour1, 0, 0, 0, 0);
    if (qmx_IsFatal(s)) return s;
  }
  o->drawnValue = o->value;
  return QMX_SUCCESS;
}

// Refresh callback for value changes: it repaints the inside only and leaves the border alone,
// unlike wgl_DrawOnProgBar.
QMX_Status wpb_SUB_BarFn(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen)
{
  WdgTarget t;
  if (!wdg_Target(h, window, screen, &t)) return QMX_SUCCESS;
  gr_SetTranspAttr(t.gc, 0, t.gc->transpColour);
  const QMX_Status s = wpb_SUB_Bar(t.gc, t, wpb_SUB_Obj(h));
  if (qmx_IsFatal(s)) return s;
  const QMX_Status p = wdg_Propagate(h, window, screen);
  // A non-fatal status from the bar, such as a dropped attribute, survives the propagation unless
  // that fails fatally.
  return qmx_IsFatal(p) ? p : s;
}

QMX_Status wpb_SUB_Redraw(WidgetHandle *h, ScreenContext *s) { return win_UpdRefreshNoData(h, s, wpb_SUB_BarFn); }

// Only stores the colours (0 background, 1 bar, 2 border); they show at the next drawing.
QMX_Status wpb_SUB_SetColor(WidgetHandle *h, void *in, void *, ScreenContext *)
{
  ProgBarObject *o = wpb_SUB_Obj(h);
  return wdg_SetColour(in, {{0, &o->core.colour0}, {1, &o->core.colour1}, {2, &o->borderColour}});
}

// A value outside the limits is clamped, stored and drawn, and the caller learns of it through
// WTK_TOO_LARGE, on the low side too. With limits 0 and 100, 130 is stored as 100.
QMX_Status wpb_SUB_SetValue(WidgetHandle *h, void *in, void *, ScreenContext *s)
{
  if (!in) return WTK_ERR_CLASS;
  ProgBarObject *o = wpb_SUB_Obj(h);
  int32_t v = *static_cast<const int32_t *>(in);
  QMX_Status r = QMX_SUCCESS;
  if (v > o->maxValue) {
    v = o->maxValue;
    r = WTK_TOO_LARGE;
  } else if (v < o->minValue) {
    v = o->minValue;
    r = WTK_TOO_LARGE;
  }
  // The confirmed value moves along, so a later KbdAbort returns to this value and not to one from
  // before the call.
  o->value = o->confirmedValue = v;
  const QMX_Status d = wpb_SUB_Redraw(h, s);
  return qmx_IsFatal(d) ? d : r;
}

// Returns the current value, which may include key steps not yet confirmed.
QMX_Status wpb_SUB_GetValue(WidgetHandle *h, void *, void *out, ScreenContext *)
{
  if (out) *static_cast<int32_t *>(out) = wpb_SUB_Obj(h)->value;
  return QMX_SUCCESS;
}

QMX_Status wpb_SUB_SetStep(WidgetHandle *h, void *in, void *, ScreenContext *)
{
  if (!in) return WTK_ERR_CLASS;
  wpb_SUB_Obj(h)->step = *static_cast<const int32_t *>(in);
  return QMX_SUCCESS;
}

// Takes two integers, the maximum first. The current value is not adjusted to the new limits;
// until it is set or stepped again, the drawing merely shows it clamped.
QMX_Status wpb_SUB_SetLimitValues(WidgetHandle *h, void *in, void *, ScreenContext *s)
{
  if (!in) return WTK_ERR_CLASS;
  ProgBarObject *o = wpb_SUB_Obj(h);
  o->maxValue = static_cast<const int32_t *>(in)[0];
  o->minValue = static_cast<const int32_t *>(in)[1];
  wpb_SUB_Scale(o);
  return wpb_SUB_Redraw(h, s);
}

// Key events: `vertical` keys belong to the directions 3 and 4; `grows`
// is the direction in which the key increases the value.
template <bool Vertical, int32_t IncreasesIn>
QMX_Status wpb_SUB_Key(WidgetHandle *h, void *, void *out, ScreenContext *s)
{
  ProgBarObject *o = wpb_SUB_Obj(h);
  const int32_t dir = wpb_SUB_Direction(o);
  const bool vertical = dir == 3 || dir == 4, horizontal = dir == 1 || dir == 2;
  // A key of the other axis is refused before the value or the key result is touched.
  if (Vertical ? !vertical : !horizontal) return WTK_ERR_STATE;
  // 64 bits, so that a step past the limits cannot overflow.
  int64_t v = o->value;
  // A step past a limit lands exactly on the opposite one and the excess is dropped. With limits 0
  // and 100 and step 30, 90 goes to 0 upwards and 10 goes to 100 downwards.
  if (dir == IncreasesIn) {
    v += o->step;
    if (v > o->maxValue) v = o->minValue;
  } else {
    v -= o->step;
    if (v < o->minValue) v = o->maxValue;
  }
  // Only the current value moves here; confirmedValue stays behind so that KbdAbort can undo any
  // number of steps.
  o->value = static_cast<int32_t>(v);
  if (out) *static_cast<KeyResult *>(out) = {WDG_KEY_CHANGED, o->value};
  return wpb_SUB_Redraw(h, s);
}

// No redraw is needed, since the displayed value stays the same.
QMX_Status wpb_SUB_KbdConfirm(WidgetHandle *h, void *, void *out, ScreenContext *)
{
  ProgBarObject *o = wpb_SUB_Obj(h);
  wdg_KeyConfirm(o->value, &o->confirmedValue, out);
  return QMX_SUCCESS;
}

QMX_Status wpb_SUB_KbdAbort(WidgetHandle *h, void *, void *out, ScreenContext *s)
{
  ProgBarObject *o = wpb_SUB_Obj(h);
  wdg_KeyAbort(&o->value, o->confirmedValue, out);
  return wpb_SUB_Redraw(h, s);
}

QMX_Status wpb_SUB_Init(WidgetHandle *h, WidgetHandle *window, void *object, const void *init)
{
  ProgBarObject *o = static_cast<ProgBarObject *>(object);
  const ProgBarInitRecord *r = static_cast<const ProgBarInitRecord *>(init);
  *o = {};
  // Set before the common initialisation, which may fail and leave the rest of the record
  // uncopied.
  o->borderColour = 0xFFFF;
  QMX_Status s = win_WidgetInitCommon(h, WidgetClass::ProgBar, window, &o->core, &r->head);
  if (qmx_IsFatal(s)) return s;
  o->fillPatternType = r->fillPatternType;
  o->fillPatternIndex = r->fillPatternIndex;
  o->extra1 = r->extra1;
  o->extra2 = r->extra2;
  o->maxValue = r->maxValue;
  o->minValue = r->minValue;
  o->step = r->step;
  o->borderColour = r->borderColour;
  // Needs the size and attribute from the common initialisation as well as the limits, so it comes
  // last. The value and the confirmed value start at 0 from the clearing above, whatever the
  // limits are.
  wpb_SUB_Scale(o);
  return s;
}

// Starts from the common handlers and replaces those the bar treats differently. Event numbers
// start at 1, hence the - 1 in each index.
const WtkEventTable kProgBarTable = [] {
  WtkEventTable t = wdg_BaseTable();
  wdg_SetDrawSlots<wgl_DrawOnProgBar, 0x01000800u>(t);
  t[TE::SetColor - 1] = wpb_SUB_SetColor;
  t[TE::SetValue - 1] = wpb_SUB_SetValue;
  t[TE::GetValue - 1] = wpb_SUB_GetValue;
  t[TE::SetStep - 1] = wpb_SUB_SetStep;
  t[TE::SetLimitValues - 1] = wpb_SUB_SetLimitValues;
  // Each key names the direction in which it increases the value; in the opposite direction of the
  // same axis it decreases it.
  t[TE::KbdUp - 1] = wpb_SUB_Key<true, 3>;
  t[TE::KbdDown - 1] = wpb_SUB_Key<true, 4>;
  t[TE::KbdRight - 1] = wpb_SUB_Key<false, 1>;
  t[TE::KbdLeft - 1] = wpb_SUB_Key<false, 2>;
  t[TE::KbdConfirm - 1] = wpb_SUB_KbdConfirm;
  t[TE::KbdAbort - 1] = wpb_SUB_KbdAbort;
  return t;
}();

}  // namespace

QMX_Status wgl_DrawOnProgBar(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen)
{
  ProgBarObject *o = wpb_SUB_Obj(h);
  WdgTarget t;
  if (!wdg_Target(h, window, screen, &t)) return QMX_SUCCESS;
  GrContext *gc = t.gc;
  gr_SetTranspAttr(gc, 0, gc->transpColour);
  gr_SetGMode(gc, GR_MODE_COPY);
  if (wdg_BorderCode(o->core.attribute) != 4) {
    gr_SetColor(gc, o->borderColour);
    const QMX_Status s = gr_DrawBorder(gc, t.x, t.y, t.w, t.h);
    if (qmx_IsFatal(s)) return s;
  }
  // The bar keeps one pixel inside the border, so drawing it second does not overwrite the frame.
  const QMX_Status s = wpb_SUB_Bar(gc, t, o);
  if (qmx_IsFatal(s)) return s;
  const QMX_Status p = wdg_Propagate(h, window, screen);
  return qmx_IsFatal(p) ? p : s;
}

const WidgetClassDef ProgBarClass = {kProgBarTable.data(),
                                     wpb_SUB_Init,
                                     sizeof(ProgBarObject),
                                     sizeof(ProgBarInitRecord),
                                     wgl_DrawOnProgBar,
                                     nullptr,
                                     nullptr};
