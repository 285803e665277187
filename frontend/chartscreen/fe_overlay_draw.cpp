// Line, circle and pattern drawing on a chart window's chart area.
#include "frontend/chartscreen/fe_overlay_draw.h"

#include "frontend/chartscreen/fe_screen.h"
#include "gui/api/wn_api.h"

namespace {

namespace TE = ToolkitEvent;

// Passes line, line type and pattern requests on as toolkit events to the chart-area widget of a
// window. Until the chart windows are ready a request is dropped and success is returned.
QMX_Status Send(ToolkitWindow *window, int32_t event, void *in)
{
  if (!fe_ChartWindowsReady()) return QMX_SUCCESS;
  return WN_Send(window, WidgetClass::ChartArea, 0, event, in, &scrfull);
}

}  // namespace

QMX_Status fe_DrawLineOnChartArea(ToolkitWindow *window, const DrawLineRecord *line)
{
  // Raised before the send, so it is set even when the line is dropped.
  fe_SetMergeRequired(1);
  return Send(window, TE::DrawLine, const_cast<DrawLineRecord *>(line));
}

QMX_Status fe_SetChartAreaLinetype(ToolkitWindow *window, const LinetypeRecord *type)
{
  return Send(window, TE::SetLinetype, const_cast<LinetypeRecord *>(type));
}

QMX_Status fe_SetChartAreaPattern(ToolkitWindow *window, int32_t on) { return Send(window, TE::UsePttrnFlag, &on); }
