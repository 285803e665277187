// Drawing target, propagation and the base event table of the widgets.
#include "gui/wdg_common.h"

#include <cstring>

bool wdg_Target(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen, WdgTarget *t)
{
  RefreshPrep p;
  wgl_UpdateAndRefreshPrep(h, window, screen, &p);
  *t = {};
  if (!p.source) return false;
  // Drawing straight onto the display is refused by the graphics library;
  // the caller gets that status from its first drawing call.
  const ControlCore *c = win_WidgetGetCtrlCore(h);
  t->gc = p.source;
  t->x = p.areaX;
  t->y = p.areaY;
  // An own context holds the whole widget (a chart area's whole picture).
  const bool own = c && c->gc && c->gc == p.source;
  t->w = own ? c->width : p.width;
  t->h = own ? c->height : p.height;
  return true;
}

QMX_Status wdg_Propagate(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen)
{
  return wgl_RefreshOnWidget(h, window, screen, 0);
}

WtkEventTable wdg_BaseTable(void)
{
  WtkEventTable t = win_GenericCtrlEventTable();
  for (int32_t e : {ToolkitEvent::Draw, ToolkitEvent::Refresh, ToolkitEvent::SetAttrib,
                    ToolkitEvent::ResetAttrib, ToolkitEvent::SetColor})
    t[e - 1] = win_EventFilter;
  return t;
}

void wdg_CopyText(char *destination, const char *source, int32_t capacity)
{
  if (capacity <= 0) return;
  int32_t n = 0;
  if (source)
    while (n < capacity - 1 && source[n]) ++n;
  std::memcpy(destination, source ? source : "", static_cast<size_t>(n));
  destination[n] = '\0';
}
