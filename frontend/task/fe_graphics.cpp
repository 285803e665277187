// Graphics contexts of the front end and its stand-alone text areas.
#include "frontend/task/fe_graphics.h"

// The steps form one short-circuit chain: each setter runs only if the status before it was not
// fatal, so s holds the failing step's status when the chain stops.
QMX_Status fe_InitGC(GrContext *context, int32_t width, int32_t height, uint32_t *pixels)
{
  QMX_Status s = gr_InitGC(context, width, height, pixels);
  if (qmx_IsFatal(s) || qmx_IsFatal(s = gr_SetFontType(context, 2)) ||
      qmx_IsFatal(s = gr_SetFontDirection(context, 0)) || qmx_IsFatal(s = gr_SetFontZoom(context, 1, 1)) ||
      qmx_IsFatal(s = gr_SetPatternType(context, 0)) || qmx_IsFatal(s = gr_SetPatternZoom(context, 1, 1)) ||
      qmx_IsFatal(s = gr_SetPatternIndex(context, 0)) || qmx_IsFatal(s = gr_SetBitmapType(context, 0)) ||
      qmx_IsFatal(s = gr_SetBitmapZoom(context, 1, 1)) || qmx_IsFatal(s = gr_SetGMode(context, 0)))
    return s;
  return gr_SetPatternStatus(context, 0);
}

QMX_Status fe_RefreshWindow(ToolkitWindow *window)
{
  // The event takes its mode by address, so this one variable carries 1 into the first call and 0
  // into the last.
  int32_t mode = 1;
  QMX_Status s = wtk_ProcessEvent(window, ToolkitEvent::SetRefreshMode, &mode, nullptr, &scrfull);
  if (qmx_IsFatal(s)) return s;
  if (qmx_IsFatal(s = wtk_ProcessEvent(window, ToolkitEvent::Refresh, nullptr, nullptr, &scrfull))) return s;
  mode = 0;
  return wtk_ProcessEvent(window, ToolkitEvent::SetRefreshMode, &mode, nullptr, &scrfull);
}

// Every event to a stand-alone area goes through here with no output pointer, so it suits only
// events that hand nothing back.
static QMX_Status fe_SUB_AreaEvent(FeTextArea *area, int32_t event, void *in)
{
  return win_ProcessEventOnTextArea(&area->handle, event, in, nullptr, &scrfull);
}

QMX_Status fe_OpenTextArea(FeTextArea *area, int32_t x, int32_t y, int32_t width, int32_t height, uint16_t textColour,
                           int32_t font)
{
  // The assignment below clears the whole record, so the caller's buffer pointer is saved first
  // and put back after it. The caller must set area->pixels before opening, with room for the size
  // asked: 101 x 20 needs 51 words a row, 1020 in all.
  uint32_t *pixels = area->pixels;
  *area = FeTextArea{};
  area->pixels = pixels;
  // fe_HideTextArea tests this class to tell whether the area was opened.
  area->handle.cls = WidgetClass::TextArea;
  area->handle.object = &area->object;
  QMX_Status s = fe_InitGC(&area->gc, width, height, pixels);
  if (qmx_IsFatal(s)) return s;
  TextAreaInitRecord init{};
  init.head = WidgetInit{x, y, width, height, 0x2000005u, 0x0000, textColour};
  init.clearColour = 0x0000;
  init.drawColour = textColour;
  // A widget without a window is initialised by its class directly.
  if (qmx_IsFatal(s = TextAreaClass.init(&area->handle, nullptr, &area->object, &init))) return s;
  if (qmx_IsFatal(s = fe_SUB_AreaEvent(area, ToolkitEvent::AttachGC, &area->gc))) return s;
  if (qmx_IsFatal(s = fe_SUB_AreaEvent(area, ToolkitEvent::ClearAll, nullptr))) return s;
  if (qmx_IsFatal(s = fe_SUB_AreaEvent(area, ToolkitEvent::Draw, nullptr))) return s;
  FontRecord f = {font, 1, 1, 0};
  if (qmx_IsFatal(s = fe_SUB_AreaEvent(area, ToolkitEvent::SetFont, &f))) return s;
  if (qmx_IsFatal(s = fe_SUB_AreaEvent(area, ToolkitEvent::Show, nullptr))) return s;
  PointRecord origin = {0, 0};
  return fe_SUB_AreaEvent(area, ToolkitEvent::SetCurPos, &origin);
}

QMX_Status fe_TextAreaTransparency(FeTextArea *area, int32_t on, uint16_t colour)
{
  TranspRecord t = {on, colour};
  return fe_SUB_AreaEvent(area, ToolkitEvent::SetTransp, &t);
}

// Without transparent, the area's transparency setting is left as it stands and the print's own
// status is returned.
QMX_Status fe_TextAreaPrint(FeTextArea *area, const char *text, bool transparent, uint16_t colour)
{
  QMX_Status s = QMX_SUCCESS;
  if (transparent && qmx_IsFatal(s = fe_TextAreaTransparency(area, 1, colour))) return s;
  // The event's input is a plain void pointer, hence the cast.
  if (qmx_IsFatal(s = fe_SUB_AreaEvent(area, ToolkitEvent::PrintString, const_cast<char *>(text)))) return s;
  return transparent ? fe_TextAreaTransparency(area, 0, colour) : s;
}

// A fatal status from the cursor move returns before anything is printed.
QMX_Status fe_TextAreaPrintAt(FeTextArea *area, int32_t x, int32_t y, const char *text)
{
  PointRecord at = {x, y};
  const QMX_Status s = fe_SUB_AreaEvent(area, ToolkitEvent::SetCurPos, &at);
  if (qmx_IsFatal(s)) return s;
  return fe_SUB_AreaEvent(area, ToolkitEvent::PrintString, const_cast<char *>(text));
}

QMX_Status fe_HideTextArea(FeTextArea *area)
{
  // This reads the handle, so the record must be initialised even if it was never opened.
  if (area->handle.cls != WidgetClass::TextArea) return QMX_SUCCESS;  // never opened
  return fe_SUB_AreaEvent(area, ToolkitEvent::Hide, nullptr);
}
