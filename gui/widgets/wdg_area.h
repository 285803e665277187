// The event handlers the draw area and the text area share: both keep
// their colours, text cursor, font, transparency and fill pattern in fields
// of the same names, set by the same events.
//
//   t[TE::SetColor - 1] = wdg_AreaSetColor<wta_SUB_Obj>;
#pragma once

#include "gui/graphics/gr_text.h"
#include "gui/widgets/wdg_drawarea.h"

// `Obj` gives the class's object of a handle.
template <auto Obj>
QMX_Status wdg_AreaSetColor(WidgetHandle *h, void *in, void *, ScreenContext *)
{
  auto *o = Obj(h);
  return wdg_SetColour(in, {{WDA_COLOUR0, &o->core.colour0},
                            {WDA_COLOUR1, &o->core.colour1},
                            {WDA_FRAME3, &o->frameColour3},
                            {WDA_FRAME4, &o->frameColour4},
                            {WDA_FRAME5, &o->frameColour5},
                            {WDA_FRAME6, &o->frameColour6},
                            {WDA_CLEAR, &o->clearColour},
                            {WDA_DRAW, &o->drawColour}});
}

template <auto Obj>
QMX_Status wdg_AreaSetCurPos(WidgetHandle *h, void *in, void *, ScreenContext *)
{
  const PointRecord *p = static_cast<const PointRecord *>(in);
  if (!p) return WTK_ERR_CLASS;
  Obj(h)->curX = p->x;
  Obj(h)->curY = p->y;
  return QMX_SUCCESS;
}

template <auto Obj>
QMX_Status wdg_AreaSetFont(WidgetHandle *h, void *in, void *, ScreenContext *)
{
  const FontRecord *r = static_cast<const FontRecord *>(in);
  if (!r) return WTK_ERR_CLASS;
  auto *o = Obj(h);
  o->fontType = r->fontType;
  o->fontZoomX = r->zoomX;
  o->fontZoomY = r->zoomY;
  o->fontExtra = r->extra;
  return QMX_SUCCESS;
}

template <auto Obj>
QMX_Status wdg_AreaSetTransp(WidgetHandle *h, void *in, void *, ScreenContext *)
{
  const TranspRecord *r = static_cast<const TranspRecord *>(in);
  if (!r) return WTK_ERR_CLASS;
  Obj(h)->transpOn = r->on;
  Obj(h)->transpColour = r->colour;
  return QMX_SUCCESS;
}

template <auto Obj>
QMX_Status wdg_AreaSetFilling(WidgetHandle *h, void *in, void *, ScreenContext *)
{
  const FillingRecord *r = static_cast<const FillingRecord *>(in);
  if (!r) return WTK_ERR_CLASS;
  auto *o = Obj(h);
  o->fillPatternType = r->type;
  o->fillPatternIndex = r->index;
  o->fillZoomX = r->zoomX;
  o->fillZoomY = r->zoomY;
  return QMX_SUCCESS;
}

// What a print of an area changes in the graphics context and gives back.
struct WdgAreaTextState {
  int32_t font;
  uint8_t zoomX, zoomY;
};

// Puts the area's font and font zoom, drawing mode, draw colour and
// transparency on gc with the pen at the area's cursor, for a print; the
// font and zoom it replaces go to *saved. A font that cannot be set ends it
// with that status, nothing else changed.
template <class Area>
QMX_Status wdg_AreaTextOn(GrContext *gc, const WdgTarget &t, const Area *o, WdgAreaTextState *saved)
{
  *saved = {gc->fontType, gc->fontZoomX, gc->fontZoomY};
  const QMX_Status s = gr_SetFontType(gc, o->fontType);
  if (qmx_IsFatal(s)) return s;
  gr_SetFontZoom(gc, o->fontZoomX, o->fontZoomY);
  gr_SetAbsPenPos(gc, t.x + o->curX, t.y + o->curY);
  gc->gMode = o->gMode;
  gr_SetColor(gc, o->drawColour);
  gr_SetTranspAttr(gc, o->transpOn == 1 ? 1 : 0, gc->transpColour);
  return s;
}

// Gives back what wdg_AreaTextOn changed: transparency off, copy mode, the
// saved font and zoom.
inline void wdg_AreaTextOff(GrContext *gc, const WdgAreaTextState &saved)
{
  gr_SetTranspAttr(gc, 0, gc->transpColour);
  gr_SetFontType(gc, saved.font);
  gr_SetFontZoom(gc, saved.zoomX, saved.zoomY);
  gr_SetGMode(gc, GR_MODE_COPY);
}

// Draws the area's frame and background (its colour 0, the four frame
// colours, the border code of its attribute word) and propagates it.
template <class Area>
QMX_Status wdg_AreaDrawFrame(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen, const Area *o)
{
  WdgTarget t;
  if (!wdg_Target(h, window, screen, &t)) return QMX_SUCCESS;
  gr_SetTranspAttr(t.gc, 0, t.gc->transpColour);
  const QMX_Status s = wgl_DrawRectAreaWithBorder(t.gc, t.x, t.y, t.w, t.h, wdg_BorderCode(o->core.attribute),
                                                  WTK_SHAPE_RECT, WTK_ATTR_PATTERNS_OFF, 0, 0, 0, o->core.colour0,
                                                  o->frameColour3, o->frameColour4, o->frameColour5, o->frameColour6);
  if (qmx_IsFatal(s)) return s;
  return wdg_Propagate(h, window, screen);
}

// The inside of an area's frame, by the border code of its attribute word.
inline WdgTarget wdg_AreaInside(const WdgTarget &t, uint32_t attribute)
{
  WdgTarget in = t;
  switch (wdg_BorderCode(attribute)) {
  case 8:
    in.x += 1;
    in.y += 1;
    in.w -= 2;
    in.h -= 2;
    break;
  case 12:
  case 16:
    in.x += 2;
    in.y += 2;
    in.w -= 4;
    in.h -= 4;
    break;
  case 36:
    in.y += 4;
    in.w -= 5;
    in.h -= 5;
    break;
  default: break;
  }
  return in;
}
