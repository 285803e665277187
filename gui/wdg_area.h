// The event handlers the draw area and the text area share: both keep
// their colours, text cursor, font, transparency and fill pattern in fields
// of the same names, set by the same events.
//
//   t[TE::SetColor - 1] = wdg_AreaSetColor<wta_SUB_Obj>;
#pragma once

#include "gui/wdg_drawarea.h"

// `Obj` gives the class's object of a handle.
template <auto Obj>
QMX_Status wdg_AreaSetColor(WidgetHandle *h, void *in, void *, ScreenContext *)
{
  auto *o = Obj(h);
  return wdg_SetColour(in, {{WDA_COLOUR0, &o->core.colour0}, {WDA_COLOUR1, &o->core.colour1},
                            {WDA_FRAME3, &o->frameColour3}, {WDA_FRAME4, &o->frameColour4},
                            {WDA_FRAME5, &o->frameColour5}, {WDA_FRAME6, &o->frameColour6},
                            {WDA_CLEAR, &o->clearColour}, {WDA_DRAW, &o->drawColour}});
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
